/*
 * Builds an SQL condition from the rows of a search grid and turns the rows into one text and
 * back. Operator and logic words are mapped to SQL through fixed lists, values become bound
 * parameters, and column names are checked before they enter the SQL text. The first letter of the
 * column name decides which operators fit and how the value is read. restore() is the reverse of
 * conditionText() and has to follow the same quoting.
 */
#include "combinedcondition.h"

#include <QRegularExpression>
#include <sqlquery.h>

namespace {
// The words are data as well as labels: saved texts hold them, so a word renamed here makes
// build() refuse the older rows that use it.
const QStringList kTextOps = {QStringLiteral("全等于"), QStringLiteral("全模糊"), QStringLiteral("右模糊"),
                              QStringLiteral("左模糊")};
const QStringList kValueOps = {QStringLiteral("等于"), QStringLiteral("大于"), QStringLiteral("小于"),
                               QStringLiteral("大于等于"), QStringLiteral("小于等于"), QStringLiteral("不等于")};
// Paired with kValueOps by position: 大于等于 is at place 3 there and gives >= from place 3 here, so
// both lists must change together.
const QStringList kValueSql = {QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"), QStringLiteral(">="),
                               QStringLiteral("<="), QStringLiteral("<>")};

bool needsQuotes(const QString &cell)
{
    for (QChar ch : cell)
        if (ch == QLatin1Char(',') || ch == QLatin1Char('"') || ch.isSpace())
            return true;
    return false;
}

QString rowText(int row) { return QString::number(row); }
} // namespace

QChar CombinedRow::typeLetter() const
{
    const QString f = cell(Field);
    return f.isEmpty() ? QChar() : f.at(0).toLower();
}

QStringList CombinedCondition::operatorsFor(const QString &field)
{
    const QChar t = field.isEmpty() ? QChar() : field.at(0).toLower();
    if (t == QLatin1Char('s'))
        return kTextOps;
    if (t == QLatin1Char('i') || t == QLatin1Char('f') || t == QLatin1Char('d'))
        return kValueOps;
    return {};
}

QString CombinedCondition::operatorSql(const QString &word)
{
    if (kTextOps.contains(word))
        return QStringLiteral("LIKE");
    const qsizetype i = kValueOps.indexOf(word);
    return i < 0 ? QString() : kValueSql.at(i);
}

QString CombinedCondition::logicSql(const QString &word)
{
    if (word == QStringLiteral("并且"))
        return QStringLiteral("AND");
    if (word == QStringLiteral("或者"))
        return QStringLiteral("OR");
    return QStringLiteral(" ");
}

CombinedCondition::Built CombinedCondition::build(const QList<CombinedRow> &rows, const QSet<QString> &allowed,
                                                  const QString &prefix)
{
    Built b;
    QString body;
    for (int r = 0; r < rows.size(); ++r) {
        const CombinedRow &row = rows.at(r);
        const QString field = row.cell(CombinedRow::Field);
        const QString word = row.cell(CombinedRow::Operator);
        const QString value = row.cell(CombinedRow::Value);
        const QString op = operatorSql(word);
        const QString open = row.cell(CombinedRow::Open), close = row.cell(CombinedRow::Close);
        const QString logic = logicSql(row.cell(CombinedRow::Logic));
        const QChar t = row.typeLetter();
        // Numbered by grid row, so a skipped row leaves a gap: with the default prefix the third
        // row's value is qvMulti3v whatever the rows above gave.
        const QString p = prefix + QString::number(r + 1) + QLatin1Char('v');
        // One bad row voids the whole condition: what earlier rows built is cleared, and the
        // message counts rows from 1 as the grid does.
        const auto refuse = [&](const QString &what) {
            b.error = QStringLiteral("第[") + rowText(r + 1) + QStringLiteral("]行的") + what;
            b.sql.clear();
            b.params.clear();
            return b;
        };
        if (field.isEmpty() || t.isNull() || !QString(QStringLiteral("sifd")).contains(t))
            continue;   // a row on a column of no known type adds nothing
        // A column name cannot be bound as a parameter, so it has to look like a plain identifier
        // before it joins the SQL. The allowed set is asked in lower case and must hold its names
        // that way.
        static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!ident.match(field).hasMatch() || (!allowed.isEmpty() && !allowed.contains(field.toLower())))
            return refuse(QStringLiteral("[条件]不能用于查询：") + field);
        // The word must also fit the column type: 大于 is a valid operator, yet refused on an s
        // column.
        if (op.isEmpty() || !operatorsFor(field).contains(word))
            return refuse(QStringLiteral("[符号]无效"));
        if (t == QLatin1Char('s')) {
            // For the value ab the patterns are %ab%, ab% and %ab, in the order of the cases; 全等于
            // leaves it as it is.
            QString pattern = value;
            if (word == QStringLiteral("全模糊"))
                pattern = QLatin1Char('%') + value + QLatin1Char('%');
            else if (word == QStringLiteral("右模糊"))
                pattern = value + QLatin1Char('%');
            else if (word == QStringLiteral("左模糊"))
                pattern = QLatin1Char('%') + value;
            b.params.insert(p, pattern);
            // A whole value without wildcards is the same test as an equal
            // ignoring case (as LIKE does), which the database can weigh by
            // the column's statistics instead of guessing a range.
            const bool equal = word == QStringLiteral("全等于") && !value.contains(QLatin1Char('%'))
                               && !value.contains(QLatin1Char('_'));
            const QString test = equal ? QStringLiteral(" = :") + p + QStringLiteral(" COLLATE NOCASE")
                                       : QLatin1Char(' ') + op + QStringLiteral(" :") + p;
            body += open + field + test + close + QLatin1Char(' ') + logic + QLatin1Char(' ');
        } else if (t == QLatin1Char('i') || t == QLatin1Char('f')) {
            bool ok = false;
            // An empty value counts as 0. An i column takes whole numbers only, so 2.5 is refused
            // there and accepted on an f column.
            const QString v = value.trimmed().isEmpty() ? QStringLiteral("0") : value.trimmed();
            QVariant bound;
            if (t == QLatin1Char('i'))
                bound = v.toLongLong(&ok);
            else
                bound = v.toDouble(&ok);
            if (!ok)
                return refuse(QStringLiteral("[内容]不是数字：") + value);
            b.params.insert(p, bound);
            body += open + field + QLatin1Char(' ') + op + QStringLiteral(" :") + p + close + QLatin1Char(' ') + logic
                    + QLatin1Char(' ');
        } else {
            // Only the first ten characters are read, so a value with a time of day, such as
            // 2024-03-05 08:30, counts as its day.
            const QDate d = QDate::fromString(value.trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
            if (!d.isValid())
                return refuse(QStringLiteral("[内容]不是日期：") + value);
            b.params.insert(p, SqlQuery::dateText(d));
            if (word == QStringLiteral("等于")) {
                // The whole day, whatever time the stored value carries.
                b.params.insert(p + QStringLiteral("e"), SqlQuery::dateText(d.addDays(1)));
                body += open + field + QStringLiteral(" >= :") + p + QStringLiteral(" AND ") + field + QStringLiteral(" < :")
                        + p + QStringLiteral("e") + close + QLatin1Char(' ') + logic + QLatin1Char(' ');
            } else {
                body += open + field + QLatin1Char(' ') + op + QStringLiteral(" :") + p + close + QLatin1Char(' ')
                        + logic + QLatin1Char(' ');
            }
        }
    }
    // The outer brackets hold an OR between rows together when the text is joined to further
    // conditions; with no usable row sql stays empty instead of becoming ().
    if (!body.isEmpty())
        b.sql = QLatin1Char('(') + body + QLatin1Char(')');
    return b;
}

QString CombinedCondition::conditionText(const QList<CombinedRow> &rows)
{
    QStringList out;
    for (const CombinedRow &row : rows)
        for (int c = 0; c < CombinedRow::CellCount; ++c) {
            QString cell = row.cells.value(c);
            // The cell a"b becomes "a""b", which restore() reads back as a"b.
            if (needsQuotes(cell))
                cell = QLatin1Char('"') + cell.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            out << cell;
        }
    return out.join(QLatin1Char(','));
}

QList<CombinedRow> CombinedCondition::restore(const QString &text)
{
    QList<CombinedRow> rows;
    // Nine joined cells have eight commas at least, so a text without one holds no row.
    if (!text.contains(QLatin1Char(',')))
        return rows;
    // Split at commas outside double quotes; "" inside quotes is one quote.
    QStringList fields;
    QString cur;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    cur += ch;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cur += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char(',')) {
            fields << cur;
            cur.clear();
        } else {
            cur += ch;
        }
    }
    fields << cur;
    // 20 fields give the rows at 0 and 9; the 2 left over do not fill a row.
    for (qsizetype i = 0; i + CombinedRow::CellCount <= fields.size(); i += CombinedRow::CellCount) {
        CombinedRow row;
        for (int c = 0; c < CombinedRow::CellCount; ++c)
            row.cells[c] = fields.at(i + c);
        rows << row;
    }
    return rows;
}
