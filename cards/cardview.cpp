/*
 * Turns a view of the card folder into an SQL condition over tComs together with its bound values.
 * The static constructors fill in the kind and the fields that kind reads, and condition() later
 * switches on the kind to build the view's own test. That test is then joined with the rule on
 * which cards the user may see, so no view gets round it. The searched column lists serve both
 * ensureIndexes() and the LIKE tests of a search, which keeps the trigram indexes and the tests on
 * the same columns.
 */
#include "cardview.h"

#include "cardcodes.h"

#include <QStringList>
#include <sqlident.h>
#include <substringsearch.h>

CardView CardView::category(const QString &code)
{
    // The kind is left at its default, Category.
    return CardView{.code = code};
}

CardView CardView::byLetter(const QString &letter)
{
    return CardView{.kind = Letter, .letter = letter};
}

CardView CardView::byArea(int level, const QString &country, const QString &province, const QString &city)
{
    return CardView{.kind = Area, .areaLevel = level, .country = country, .province = province, .city = city};
}

CardView CardView::createdOn(const QDate &day)
{
    // sinceOnly is what turns the "from this day on" test into an equality test.
    return CardView{.kind = Created, .since = day, .sinceOnly = true};
}

CardView CardView::createdSince(const QDate &day)
{
    return CardView{.kind = Created, .since = day};
}

CardView CardView::search(const QString &text, SearchScope scope)
{
    return CardView{.kind = Search, .text = text, .scope = scope};
}

QStringList CardView::searchedCardColumns()
{
    QStringList c{QStringLiteral("sName"), QStringLiteral("sCom"), QStringLiteral("sCountry"), QStringLiteral("sProvence"),
                  QStringLiteral("sCity")};
    // Adds sValue1, sValue2 and so on up to CardCodes::ItemPositions, so a change of that constant
    // changes both the searched columns and the indexed ones.
    for (int n = 1; n <= CardCodes::ItemPositions; ++n)
        c << QStringLiteral("sValue") + QString::number(n);
    return c;
}

QStringList CardView::searchedContactColumns()
{
    return {QStringLiteral("sName"), QStringLiteral("sMobel"), QStringLiteral("sPhone"), QStringLiteral("sFax"),
            QStringLiteral("sHome"), QStringLiteral("sTel"), QStringLiteral("sBlood"), QStringLiteral("sMail"),
            QStringLiteral("sICQ"), QStringLiteral("sDept"), QStringLiteral("sDuty"), QStringLiteral("sMemo")};
}

// The second index is tried only when the first succeeded, so a failure on tComs ends the upgrade
// step there.
bool CardView::ensureIndexes(QString *error)
{
    return SubstringSearch::ensureIndex(QStringLiteral("tComs"), searchedCardColumns(), error)
           && SubstringSearch::ensureIndex(QStringLiteral("tCustoms"), searchedContactColumns(), error);
}

namespace {
// Above this many candidates a text is common: reading the cards in order
// finds its matches sooner than the index.
constexpr int CommonText = 2000;
// Goes after each LIKE built here: a % or _ escaped with a backslash in the bound pattern then
// counts as a plain character.
const QString Esc = QStringLiteral(" ESCAPE '\\'");

// Gives midnight of the day as text: 5 March 2024 becomes "2024-03-05 00:00:00".
QString dayText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}
} // namespace

// Adds to params without clearing it, so the caller may already hold other values there under
// other names. The text names tComs in full, so the query that uses it must not give that table an
// alias.
QString CardView::condition(const QString &user, QVariantMap *params) const
{
    params->insert(QStringLiteral(":user"), user);
    const QString visible = QStringLiteral("(tComs.sUser=:user OR tComs.iShare=1)");
    QString own;
    switch (kind) {
    case Category:
        // An empty own condition means no narrowing at all: the last line then returns the
        // visibility rule alone.
        if (code == QLatin1String(CardCodes::SearchResult)) {
            own = QString();
        } else if (code == QLatin1String(CardCodes::RecycleBin)) {
            // The bin is its code alone: a category coded "98..." keeps its
            // own cards.
            own = QStringLiteral("tComs.sSortNo=:code");
            params->insert(QStringLiteral(":code"), code);
        } else {
            // A prefix match takes in the categories below this one: code "01" binds "01%" and
            // finds cards coded "01" as well as "0102".
            own = QStringLiteral("tComs.sSortNo LIKE :code") + Esc;
            params->insert(QStringLiteral(":code"), SqlIdent::escapeLike(code) + QLatin1Char('%'));
        }
        break;
    case Letter:
        own = QStringLiteral("tComs.sPinyin LIKE :letter") + Esc;
        params->insert(QStringLiteral(":letter"), SqlIdent::escapeLike(letter) + QLatin1Char('%'));
        break;
    case Area: {
        QStringList parts;
        // Levels must stay in ascending order, as the loop stops at the first one deeper than
        // areaLevel. Level 2 gives country and province; level 0 gives no part, hence every card
        // the user sees.
        const struct { int level; const char *column; const char *name; const QString &value; } levels[] = {
            {1, "tComs.sCountry", ":country", country},
            {2, "tComs.sProvence", ":province", province},
            {3, "tComs.sCity", ":city", city},
        };
        for (const auto &l : levels) {
            if (areaLevel < l.level)
                break;
            parts << QString::fromLatin1(l.column) + QLatin1Char('=') + QString::fromLatin1(l.name);
            params->insert(QString::fromLatin1(l.name), l.value);
        }
        own = parts.join(QStringLiteral(" AND "));
        break;
    }
    case Created:
        // Both forms compare with the midnight text from dayText().
        own = sinceOnly ? QStringLiteral("tComs.dtCreate=:day") : QStringLiteral("tComs.dtCreate>=:day");
        params->insert(QStringLiteral(":day"), dayText(since));
        break;
    case Search: {
        // One bound value serves the tests on both tables, as each of them uses the same :text.
        params->insert(QStringLiteral(":text"), SubstringSearch::containsPattern(text));
        const auto tests = [](const QString &table, const QStringList &columns) {
            QStringList t;
            for (const QString &c : columns)
                t << table + QLatin1Char('.') + c + QStringLiteral(" LIKE :text") + Esc;
            return t.join(QStringLiteral(" OR "));
        };
        // The trigram indexes narrow a rare text to a few rows; the LIKE
        // tests still decide which rows match.
        const QStringList piece{text};
        // Returns a leading "iID IN (...) AND " test, or nothing when the index gives no useful
        // narrowing; the LIKE tests then work alone. Both tables' parameters end up in the same
        // map, so each call passes its own tag.
        const auto narrowed = [&](const QString &table, const QStringList &columns, const QString &tag) {
            const SubstringSearch::Candidates c = SubstringSearch::candidates(table, columns, piece, CommonText, tag);
            if (!c.narrowed())
                return QString();
            // The keys may come with or without the colon; the map here always uses names with it.
            for (auto it = c.params.cbegin(); it != c.params.cend(); ++it)
                params->insert(it.key().startsWith(QLatin1Char(':')) ? it.key() : QLatin1Char(':') + it.key(), it.value());
            return table + QStringLiteral(".iID IN (") + c.sql + QStringLiteral(") AND ");
        };
        QStringList any;
        if (scope != ContactsOnly)
            any << QLatin1Char('(') + narrowed(QStringLiteral("tComs"), searchedCardColumns(), QStringLiteral("k"))
                       + QLatin1Char('(') + tests(QStringLiteral("tComs"), searchedCardColumns()) + QStringLiteral("))");
        if (scope != CardsOnly) {
            // A card is found once however many of its contacts match.
            const QString few = narrowed(QStringLiteral("tCustoms"), searchedContactColumns(), QStringLiteral("p"));
            const QString match = QLatin1Char('(') + tests(QStringLiteral("tCustoms"), searchedContactColumns()) + QLatin1Char(')');
            // Without candidates the contacts are tested card by card through EXISTS; with a few
            // candidates the subquery runs from those contacts to their cards.
            any << (few.isEmpty()
                        ? QStringLiteral("EXISTS (SELECT 1 FROM tCustoms WHERE tCustoms.icusID=tComs.iID AND ") + match + QLatin1Char(')')
                        : QStringLiteral("tComs.iID IN (SELECT tCustoms.icusID FROM tCustoms WHERE ") + few + match + QLatin1Char(')'));
        }
        own = any.join(QStringLiteral(" OR "));
        break;
    }
    }
    // The brackets around own matter: a search joins its parts with OR, and without them AND would
    // bind to the last part only, letting other users' unshared cards through.
    return own.isEmpty() ? visible : QLatin1Char('(') + own + QStringLiteral(") AND ") + visible;
}
