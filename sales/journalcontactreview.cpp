/*
 * Turns the contacts of a period into the rows of a review grid, and those rows into a plain-text
 * table. contacts() reads them sorted by company, and rows() relies on that order, since it starts
 * a group wherever the company differs from the one before. text() takes the finished rows,
 * measures each cell with byteWidth() and pads it to its column.
 */
#include "journalcontactreview.h"

#include <QRegularExpression>
#include <QStringEncoder>
#include <sqlquery.h>

namespace {
constexpr int Columns = 5;
const QString addText = QString(25, QLatin1Char(' ')) + QStringLiteral("添加>>>");

// "yyyy-MM-dd hh:mm:ss" as stored, read without the general parser.
QDateTime quickDate(const QString &text)
{
    // Compiled once and kept, as it runs for every contact. The seconds may be missing:
    // "2024-03-05 09:30" leaves group 6 empty, which toInt turns into 0.
    static const QRegularExpression stored(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})[ T](\\d{2}):(\\d{2})(?::(\\d{2}))?"));
    const QRegularExpressionMatch m = stored.match(text);
    if (!m.hasMatch())
        return SqlQuery::parseDate(text);
    return QDateTime(QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()),
                     QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt()));
}

// Starts with five empty cells, so that callers can set a cell by its index.
JournalContactReview::Row row(JournalContactReview::Kind kind, int customerId = -1)
{
    JournalContactReview::Row r;
    r.kind = kind;
    r.cells = QStringList(Columns, QString());
    r.customerId = customerId;
    return r;
}
} // namespace

std::optional<QList<JournalContactReview::Contact>> JournalContactReview::contacts(const Query &q)
{
    if (q.allView && !q.categoryGranted)
        return QList<Contact>();   // no granted category: nothing to list
    // The end is exclusive and one day later: 1 to 31 March asks for dates from 1 March and before
    // 1 April, so contacts at any hour of the 31st count.
    QVariantMap params{{QStringLiteral("b"), SqlQuery::dateText(q.begin)},
                       {QStringLiteral("e"), SqlQuery::dateText(q.end.addDays(1))}};
    // The mobile number comes from a subselect limited to one row, so two people of the same name
    // at a customer do not list the contact twice.
    QString sql = QStringLiteral(
        "SELECT b.iID,b.dBegDate,b.sRelCustom,b.sRelCuLm,b.sName,b.sMemo,b.performer,b.iFK6061,"
        "(SELECT m.sMobel FROM tlcustlm AS m WHERE m.iFK6061=b.iFK6061 AND m.sName=b.sRelCuLm ORDER BY m.iID LIMIT 1) "
        "AS sMobile FROM tlsalebusin AS b WHERE (b.dBegDate>=:b) AND (b.dBegDate<:e)");
    if (!q.performer.isEmpty()) {
        sql += QStringLiteral(" AND (b.performer=:p)");
        params.insert(QStringLiteral("p"), q.performer);
    }
    if (q.allView && !q.categoryCode.trimmed().isEmpty()) {
        // Compared as a prefix that no index serves, so that the period's
        // index picks the rows (most contacts share the category).
        sql += QStringLiteral(" AND (substr(b.sSortNo, 1, length(:code))=:code)");
        params.insert(QStringLiteral("code"), q.categoryCode.trimmed());
    }
    // The id settles equal times, so the order is the same at each reading.
    sql += QStringLiteral(" ORDER BY b.sRelCustom, b.dBegDate, b.iID");
    SqlQuery query(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.bind(it.key(), it.value());
    // No value means that the query failed; an empty list means that the period has no contacts.
    if (!query.open())
        return std::nullopt;
    // Read by position: a month may hold thousands of contacts.
    QList<Contact> list;
    while (query.next()) {
        Contact c;
        c.id = query.value(0).toInt();
        c.begins = quickDate(query.value(1).toString());
        c.company = query.value(2).toString();
        c.contact = query.value(3).toString();
        c.subject = query.value(4).toString();
        c.memo = query.value(5).toString();
        c.performer = query.value(6).toString();
        const QVariant customer = query.value(7);
        // A null would read as 0, so it is turned into the -1 that stands for no customer.
        c.customerId = customer.isNull() ? -1 : customer.toInt();
        c.mobile = query.value(8).toString();
        list << c;
    }
    return list;
}

QStringList JournalContactReview::titles()
{
    return {QStringLiteral("No."), QStringLiteral("日期时间"), QStringLiteral("业务单位信息"), QStringLiteral("联系主题"),
            QStringLiteral("备注说明")};
}

// Needs the contacts sorted by company; otherwise a company would get several groups. Two contacts
// of one company and one of another give nine rows: title, blank, group, two contacts, add, group,
// contact, add.
QList<JournalContactReview::Row> JournalContactReview::rows(const QList<Contact> &contacts, bool showPerformer)
{
    QList<Row> rows;
    Row title = row(Title);
    title.cells = titles();
    rows << title;
    if (contacts.isEmpty()) {
        Row add = row(Add);
        add.cells[2] = addText;
        rows << add;
        return rows;
    }
    rows << row(Blank);
    int group = 0;
    int inGroup = 0;
    for (qsizetype i = 0; i < contacts.size(); ++i) {
        const Contact &c = contacts.at(i);
        if (i == 0 || c.company != contacts.at(i - 1).company) {
            if (i > 0) {
                // The last row is still the previous company's contact here, so the add row
                // closing that group gets its customer.
                Row add = row(Add, rows.last().customerId);
                add.cells[2] = addText;
                rows << add;
            }
            // The group shows the date, customer and performer of its first contact.
            Row g = row(Group, c.customerId);
            g.cells[0] = QString::number(++group) + QStringLiteral("、");
            g.cells[1] = c.begins.toString(QStringLiteral("yyyy-MM-dd"));
            g.cells[2] = c.company;
            if (showPerformer)
                g.cells[4] = QStringLiteral("业务员:") + c.performer;
            rows << g;
            inGroup = 0;
        }
        Row r = row(ContactRow, c.customerId);
        r.contactId = c.id;
        r.cells[1] = QStringLiteral("  ") + QString::number(++inGroup) + QStringLiteral(") ")
                     + c.begins.toString(QStringLiteral("hh:mm"));
        r.cells[2] = QStringLiteral("    ");
        // The number is shown only beside a contact person's name.
        if (!c.contact.trimmed().isEmpty())
            r.cells[2] += c.contact + QLatin1Char(' ') + c.mobile;
        r.cells[3] = c.subject;
        r.cells[4] = c.memo;
        rows << r;
    }
    Row add = row(Add, rows.last().customerId);
    add.cells[2] = addText;
    rows << add;
    return rows;
}

int JournalContactReview::byteWidth(const QString &text)
{
    bool plain = true;
    for (QChar ch : text)
        plain = plain && ch.unicode() < 0x80;
    if (plain)
        return int(text.size());
    // One encoder for every call: making one costs more than the text.
    static QStringEncoder gbk("GBK");
    // Whether GBK is available depends on the codecs Qt finds. Without it each character below
    // 0x80 counts 1 and any other 2.
    if (gbk.isValid())
        return int(QByteArray(gbk.encode(text)).size());
    int width = 0;
    for (QChar ch : text)
        width += ch.unicode() < 0x80 ? 1 : 2;
    return width;
}

QStringList JournalContactReview::text(const QList<Row> &rows)
{
    // Each cell is measured once.
    QList<int> widths(Columns, 0);
    // One flat list: the cell in row r and column c is at r * Columns + c.
    QList<int> cellWidths(rows.size() * Columns, 0);
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (int c = 0; c < Columns; ++c) {
            const int w = byteWidth(rows.at(r).cells.value(c));
            cellWidths[r * Columns + c] = w;
            widths[c] = std::max(widths[c], w);
        }
    // Cells are padded on the left. In a column 10 wide, a cell of width 4 gets 7 spaces, and the
    // widest still gets one. All lines so come out equally wide, which lets the title line set the
    // rule's length.
    const auto line = [&](qsizetype r) {
        QString s;
        for (int c = 0; c < Columns; ++c)
            s += QString(widths[c] + 1 - cellWidths.at(r * Columns + c), QLatin1Char(' ')) + rows.at(r).cells.value(c);
        return s;
    };
    const QString titleLine = rows.isEmpty() ? QString() : line(0);
    const QString rule(byteWidth(titleLine) + 1, QLatin1Char('-'));
    QStringList lines{QString(), rule, titleLine, rule};
    bool firstGroup = true;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const Row &r = rows.at(i);
        // Blank and add rows have nothing in this cell and drop out; group rows hold a date there,
        // contact rows a number and time.
        if (r.cells.value(1).trimmed().isEmpty())
            continue;
        if (r.kind == Group) {
            if (!firstGroup)
                lines << QString() << rule;
            firstGroup = false;
        }
        lines << line(i);
    }
    lines << rule;
    return lines;
}
