#include "journalcontactreview.h"

#include <QStringEncoder>
#include <rowset.h>
#include <sqlquery.h>

namespace {
constexpr int Columns = 5;
const QString addText = QString(25, QLatin1Char(' ')) + QStringLiteral("添加>>>");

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
    QVariantMap params{{QStringLiteral("b"), SqlQuery::dateText(q.begin)},
                       {QStringLiteral("e"), SqlQuery::dateText(q.end.addDays(1))}};
    QString sql = QStringLiteral(
        "SELECT b.iID,b.dBegDate,b.sRelCustom,b.sRelCuLm,b.sName,b.sMemo,b.performer,b.iFK6061,"
        "(SELECT m.sMobel FROM tlcustlm AS m WHERE m.iFK6061=b.iFK6061 AND m.sName=b.sRelCuLm ORDER BY m.iID LIMIT 1) "
        "AS sMobile FROM tlsalebusin AS b WHERE (b.dBegDate>=:b) AND (b.dBegDate<:e)");
    if (!q.performer.isEmpty()) {
        sql += QStringLiteral(" AND (b.performer=:p)");
        params.insert(QStringLiteral("p"), q.performer);
    }
    if (q.allView && !q.categoryCode.trimmed().isEmpty()) {
        QString code = q.categoryCode.trimmed();
        code.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        sql += QStringLiteral(" AND (b.sSortNo LIKE :code ESCAPE '\\')");
        params.insert(QStringLiteral("code"), code + QLatin1Char('%'));
    }
    sql += QStringLiteral(" ORDER BY b.sRelCustom, b.dBegDate, b.iID");
    const auto rows = RowSet::read(sql, params);
    if (!rows)
        return std::nullopt;
    QList<Contact> list;
    list.reserve(rows->size());
    for (qsizetype i = 0; i < rows->size(); ++i) {
        Contact c;
        c.id = rows->integer(i, QStringLiteral("iID"));
        c.begins = rows->dateTime(i, QStringLiteral("dBegDate"));
        c.company = rows->text(i, QStringLiteral("sRelCustom"));
        c.contact = rows->text(i, QStringLiteral("sRelCuLm"));
        c.mobile = rows->text(i, QStringLiteral("sMobile"));
        c.subject = rows->text(i, QStringLiteral("sName"));
        c.memo = rows->text(i, QStringLiteral("sMemo"));
        c.performer = rows->text(i, QStringLiteral("performer"));
        const QVariant customer = rows->value(i, QStringLiteral("iFK6061"));
        c.customerId = customer.isNull() ? -1 : customer.toInt();
        list << c;
    }
    return list;
}

QStringList JournalContactReview::titles()
{
    return {QStringLiteral("No."), QStringLiteral("日期时间"), QStringLiteral("业务单位信息"), QStringLiteral("联系主题"),
            QStringLiteral("备注说明")};
}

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
                Row add = row(Add, rows.last().customerId);
                add.cells[2] = addText;
                rows << add;
            }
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
    QStringEncoder gbk("GBK");
    if (gbk.isValid())
        return int(QByteArray(gbk.encode(text)).size());
    int width = 0;
    for (QChar ch : text)
        width += ch.unicode() < 0x80 ? 1 : 2;
    return width;
}

QStringList JournalContactReview::text(const QList<Row> &rows)
{
    QList<int> widths(Columns, 0);
    for (const Row &r : rows)
        for (int c = 0; c < Columns; ++c)
            widths[c] = std::max(widths[c], byteWidth(r.cells.value(c)));
    const auto line = [&widths](const Row &r) {
        QString s;
        for (int c = 0; c < Columns; ++c) {
            const QString cell = r.cells.value(c);
            s += QString(widths[c] + 1 - byteWidth(cell), QLatin1Char(' ')) + cell;
        }
        return s;
    };
    const QString titleLine = rows.isEmpty() ? QString() : line(rows.first());
    const QString rule(byteWidth(titleLine) + 1, QLatin1Char('-'));
    QStringList lines{QString(), rule, titleLine, rule};
    bool firstGroup = true;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const Row &r = rows.at(i);
        if (r.cells.value(1).trimmed().isEmpty())
            continue;
        if (r.kind == Group) {
            if (!firstGroup)
                lines << QString() << rule;
            firstGroup = false;
        }
        lines << line(r);
    }
    lines << rule;
    return lines;
}
