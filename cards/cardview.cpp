#include "cardview.h"

#include "cardcodes.h"

#include <QStringList>
#include <sqlident.h>

CardView CardView::category(const QString &code)
{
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

namespace {
const QString Esc = QStringLiteral(" ESCAPE '\\'");

QString dayText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}
} // namespace

QString CardView::condition(const QString &user, QVariantMap *params) const
{
    params->insert(QStringLiteral(":user"), user);
    const QString visible = QStringLiteral("(tComs.sUser=:user OR tComs.iShare=1)");
    QString own;
    switch (kind) {
    case Category:
        if (code == QLatin1String(CardCodes::SearchResult)) {
            own = QString();
        } else if (code == QLatin1String(CardCodes::RecycleBin)) {
            // The bin is its code alone: a category coded "98..." keeps its
            // own cards.
            own = QStringLiteral("tComs.sSortNo=:code");
            params->insert(QStringLiteral(":code"), code);
        } else {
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
        own = sinceOnly ? QStringLiteral("tComs.dtCreate=:day") : QStringLiteral("tComs.dtCreate>=:day");
        params->insert(QStringLiteral(":day"), dayText(since));
        break;
    case Search: {
        params->insert(QStringLiteral(":text"), QLatin1Char('%') + SqlIdent::escapeLike(text) + QLatin1Char('%'));
        const auto tests = [](const QString &table, const QStringList &columns) {
            QStringList t;
            for (const QString &c : columns)
                t << table + QLatin1Char('.') + c + QStringLiteral(" LIKE :text") + Esc;
            return t.join(QStringLiteral(" OR "));
        };
        QStringList cardColumns{QStringLiteral("sName"), QStringLiteral("sCom"), QStringLiteral("sCountry"),
                                QStringLiteral("sProvence"), QStringLiteral("sCity")};
        for (int n = 1; n <= CardCodes::ItemPositions; ++n)
            cardColumns << QStringLiteral("sValue") + QString::number(n);
        const QStringList contactColumns{
            QStringLiteral("sName"), QStringLiteral("sMobel"), QStringLiteral("sPhone"), QStringLiteral("sFax"),
            QStringLiteral("sHome"), QStringLiteral("sTel"), QStringLiteral("sBlood"), QStringLiteral("sMail"),
            QStringLiteral("sICQ"), QStringLiteral("sDept"), QStringLiteral("sDuty"), QStringLiteral("sMemo")};
        // A card is found once however many of its contacts match.
        const QString contacts = QStringLiteral("EXISTS (SELECT 1 FROM tCustoms WHERE tCustoms.icusID=tComs.iID AND (")
                                 + tests(QStringLiteral("tCustoms"), contactColumns) + QStringLiteral("))");
        QStringList any;
        if (scope != ContactsOnly)
            any << tests(QStringLiteral("tComs"), cardColumns);
        if (scope != CardsOnly)
            any << contacts;
        own = any.join(QStringLiteral(" OR "));
        break;
    }
    }
    return own.isEmpty() ? visible : QLatin1Char('(') + own + QStringLiteral(") AND ") + visible;
}
