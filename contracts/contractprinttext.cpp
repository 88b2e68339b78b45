/*
 * Turns a contract into text lines for a fixed-width font and, separately, fills an HTML template
 * with its data. productLines measures and aligns the product grid and productSummary adds up its
 * figures; combinedLines joins both with the clauses, while contractLines sets the product lines,
 * without that summary, inside the whole contract. Columns line up because widths are counted in
 * GBK bytes, not characters. fillTemplate shares none of this layout: it gets the summary and the
 * product HTML ready made from its caller.
 */
#include "contractprinttext.h"

#include "contracttext.h"

#include <QDateTime>
#include <QRegularExpression>
#include <moneyamount.h>
#include <sqlquery.h>

namespace {
constexpr int FirstColumn = 3;
constexpr int LastColumn = 12;
constexpr int QuantityColumn = 8;
constexpr int DiscountPriceColumn = 10;
constexpr int TotalColumn = 11;
constexpr int DiscountedTotalColumn = 12;

// A row shorter than the asked column gives an empty string, so short rows print as blanks instead
// of reading out of range.
QString cell(const QStringList &row, int column)
{
    return row.value(column);
}

// Without the discount only the discount price (10) and the discounted total (12) are left out;
// the other columns keep their order.
bool written(int column, bool showDiscount)
{
    return showDiscount || (column != DiscountPriceColumn && column != DiscountedTotalColumn);
}

QString oneDecimal(double v)
{
    return QString::number(v, 'f', 1);
}

// Text that can't be parsed as a date gives an empty string, and fillTemplate relies on that to
// tell whether a period has an end.
QString storedDate(const QVariant &v)
{
    const QDateTime d = SqlQuery::parseDate(v);
    return d.isValid() ? d.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Walks the whole map because QVariantMap lookups are case-sensitive while the column names here
// may differ in case from the keys. A missing column gives an invalid QVariant, whose text is
// empty.
QVariant valueOf(const QVariantMap &row, const char *column)
{
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.key().compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}
} // namespace

QString ContractPrintText::padded(const QString &text, int width)
{
    const int n = ContractText::gbkBytes(text);
    // A text exactly width bytes long gets no blank, so callers add their own gap after the padded
    // part. Nothing is cut: a longer text pushes the rest of its line to the right.
    return n <= width - 1 ? text + QString(width - n, QLatin1Char(' ')) : text;
}

QStringList ContractPrintText::productLines(const QList<QStringList> &gridRows, bool showDiscount, bool plain)
{
    // Indexed directly by grid column, so the entries below FirstColumn stay unused. The title row
    // is measured like the others, which keeps a heading wider than its figures aligned.
    int widths[LastColumn + 1] = {};
    int separator = 0;
    for (int c = FirstColumn; c <= LastColumn; ++c) {
        for (const QStringList &r : gridRows)
            widths[c] = qMax(widths[c], ContractText::gbkBytes(cell(r, c)));
        separator += widths[c] + 1;
    }
    const QString line(separator, QLatin1Char('-'));
    QStringList lines;
    if (plain && !gridRows.isEmpty())
        lines << line;
    for (int i = 0; i < gridRows.size(); ++i) {
        QString text;
        for (int c = FirstColumn; c <= LastColumn; ++c) {
            if (!written(c, showDiscount))
                continue;
            const QString t = cell(gridRows[i], c);
            // Right-aligns the cell with at least one blank before it: in a column 6 bytes wide,
            // "12" gets 5 blanks and fills 7 bytes.
            text += QString(qMax(0, widths[c] + 1 - ContractText::gbkBytes(t)), QLatin1Char(' ')) + t;
            if (!plain && c != DiscountedTotalColumn)
                text += QLatin1Char('|');
        }
        lines << text;
        // In plain mode the title row stands between two separator lines; the closing one below is
        // added only when product rows follow, so a lone title isn't underlined twice.
        if (plain && i == 0)
            lines << line;
    }
    if (plain && gridRows.size() > 1)
        lines << line;
    return lines;
}

QString ContractPrintText::productSummary(const QList<QStringList> &gridRows, bool showDiscount)
{
    // The amounts added in exact cents and shown as "0.00".
    double quantity = 0;
    MoneyAmount::Cents total{}, discounted{};
    // Starts at 1 because row 0 holds the titles. A quantity that isn't a number counts as 0, and
    // an amount that can't be read adds zero cents instead of stopping the sum.
    for (int i = 1; i < gridRows.size(); ++i) {
        quantity += cell(gridRows[i], QuantityColumn).toDouble();
        total += MoneyAmount::fromText(cell(gridRows[i], TotalColumn)).value_or(MoneyAmount::Cents{});
        discounted += MoneyAmount::fromText(cell(gridRows[i], DiscountedTotalColumn)).value_or(MoneyAmount::Cents{});
    }
    QString s = QStringLiteral("[合计信息]  总数：") + oneDecimal(quantity) + QStringLiteral("  总额：") + MoneyAmount::text(total);
    if (showDiscount)
        s += QStringLiteral("  折后总额：") + MoneyAmount::text(discounted);
    return s;
}

QStringList ContractPrintText::combinedLines(const QList<QStringList> &gridRows, bool showDiscount, bool plain,
                                             const QList<Clause> &clauses, QString *summary)
{
    QStringList lines = productLines(gridRows, showDiscount, plain);
    const QString s = productSummary(gridRows, showDiscount);
    // The totals line goes into the returned lines in any case; the pointer only hands the caller
    // a second copy and may be null.
    if (summary)
        *summary = s;
    lines << s << QString() << QStringLiteral("-----[相关条款]-----");
    for (const Clause &c : clauses) {
        lines << c.number + QLatin1Char('.') + c.text;
        if (plain)
            lines << QString();
    }
    return lines;
}

QStringList ContractPrintText::contractLines(const Contract &c, const QList<QStringList> &gridRows, bool showDiscount,
                                             const QList<Clause> &clauses)
{
    QStringList l;
    if (c.faxHeader)
        l << c.faxTo << c.faxFrom << QString();
    QString title = c.name.trimmed();
    if (title.isEmpty())
        title = c.kindText;
    // Centres the title on a line of 95 bytes: a title of four Chinese characters takes 8, so k is
    // (95 - 8) / 2 = 43 blanks. For a title near or over 95 bytes k drops to 1 or below, even
    // negative, and the title is put without blanks.
    const int k = (95 - ContractText::gbkBytes(title)) / 2;
    l << (k > 1 ? QString(k, QLatin1Char(' ')) + title : title) << QString() << QString();
    // A period without its end has no "至".
    l << padded(QStringLiteral("合同编号：") + c.number.trimmed(), 27) + QStringLiteral("  有效期从：") + c.beginDate
             + (c.endDate.isEmpty() ? QString() : QStringLiteral(" 至 ") + c.endDate);
    l << padded(QStringLiteral("合同金额：") + c.amount.trimmed(), 27) + QStringLiteral("  金额大写：") + c.capital;
    l << padded(QStringLiteral("付款期限：") + c.payDeadline.trimmed(), 27) + QStringLiteral("  ")
             + padded(QStringLiteral("支付方式：") + c.payWay, 19) + QStringLiteral("  ") + QStringLiteral("  签订地点：")
             + c.signPlace;
    l << QString();
    // The labels and both value arrays run in parallel and are read by the same index, so a new
    // entry must go to the same place in all three and the loop bound of 6 must grow with them.
    const QString labels[] = {QStringLiteral("地址："), QStringLiteral("电话："), QStringLiteral("传真："),
                              QStringLiteral("开户行："), QStringLiteral("账号："), QStringLiteral("税号：")};
    const QString aValues[] = {c.a.address, c.a.phone, c.a.fax, c.a.bank, c.a.account, c.a.tax};
    const QString bValues[] = {c.b.address, c.b.phone, c.b.fax, c.b.bank, c.b.account, c.b.tax};
    l << padded(QStringLiteral("甲方：") + c.a.name.trimmed(), 50) + QStringLiteral("    ") + QStringLiteral("乙方：") + c.b.name;
    for (int i = 0; i < 6; ++i)
        l << padded(labels[i] + aValues[i].trimmed(), 50) + QStringLiteral("    ") + labels[i] + bValues[i];
    l << QString();
    l << QStringLiteral("-----[相关产品]-----");
    // Streaming a QStringList appends its lines one by one. The plain form is fixed here, so the
    // table has separator lines and no bars.
    l << productLines(gridRows, showDiscount, true);
    l << QString() << QString();
    l << QStringLiteral("-----[相关条款]-----");
    for (const Clause &cl : clauses)
        l << cl.number + QLatin1Char('.') + cl.text << QString();
    l << QString();
    l << QStringLiteral("备注：") + c.memo << QString();
    l << padded(QStringLiteral("甲方代表：") + c.representativeA.trimmed(), 56) + QStringLiteral("  乙方代表：")
             + c.representativeB;
    l << padded(QStringLiteral("签订日期：") + c.signDateA.trimmed(), 56) + QStringLiteral("  签订日期：") + c.signDateB;
    l << QString() << QString();
    l << padded(QStringLiteral("签字盖章："), 56) + QStringLiteral("  签字盖章：");
    return l;
}

QString ContractPrintText::fillTemplate(const QString &templateText, const Fill &f)
{
    // Works on a copy that each replacement below changes in turn, so a later step also sees the
    // text put in by earlier ones and the order matters.
    QString html = templateText;
    // A period without its end prints no lone "至".
    if (storedDate(valueOf(f.row, "dEndDate")).isEmpty()) {
        // Has to run before the placeholders are replaced, since it finds the "至" by the "[结束日期]"
        // after it. "2024-01-01 至 [结束日期]" keeps just the first date, along with any blanks around
        // the "至" being dropped.
        static const QRegularExpression to(QStringLiteral("\\s*至\\s*\\[结束日期\\]"));
        html.remove(to);
    }
    // The kind picks the formatting: 'f' as money, 'd' as a date without its time, anything else
    // as the stored text. A column missing from the row under 's' or 'd' empties its placeholder.
    struct Placeholder { const char *text, *column; char kind; };
    const Placeholder placeholders[] = {
        {"[合同编号]", "sNo", 's'},           {"[合同名称]", "sName", 's'},
        {"[签订地点]", "sSignAddress", 's'},   {"[合同金额]", "fMoney", 'f'},
        {"[金额大写]", "sBigMoney", 's'},      {"[付款期限]", "dpaymonylim", 'd'},
        {"[支付方式]", "sPayWay", 's'},        {"[开始日期]", "dBeginDate", 'd'},
        {"[结束日期]", "dEndDate", 'd'},
        // Longer placeholders first: "[甲方]" is the start of none of them,
        // but each is replaced whole.
        {"[甲方电话]", "sConCompPho", 's'},    {"[甲方传真]", "sConCompFax", 's'},
        {"[甲方地址]", "sConCompAddr", 's'},   {"[甲方开户行]", "sBankNameJF", 's'},
        {"[甲方账号]", "sBankNoJF", 's'},      {"[甲方税号]", "sTaxNoJF", 's'},
        {"[甲方代表]", "sConsignRepresent", 's'}, {"[甲方签订日期]", "dConSignDate", 'd'},
        {"[甲方]", "sConCompany", 's'},
        {"[乙方电话]", "sSerCompPho", 's'},    {"[乙方传真]", "sSerCompFax", 's'},
        {"[乙方地址]", "sSerCompAddr", 's'},   {"[乙方开户行]", "sBankNameYF", 's'},
        {"[乙方账号]", "sBankNoYF", 's'},      {"[乙方税号]", "sTaxNoYF", 's'},
        {"[乙方代表]", "sServiceRepresent", 's'}, {"[乙方签订日期]", "dServiceSignDate", 'd'},
        {"[乙方]", "sServiceCompany", 's'},
    };
    for (const Placeholder &p : placeholders) {
        const QVariant v = valueOf(f.row, p.column);
        QString text;
        if (p.kind == 'f')
            text = MoneyAmount::text(MoneyAmount::fromValue(v));
        else if (p.kind == 'd')
            text = storedDate(v);
        else
            text = v.toString();
        html.replace(QString::fromUtf8(p.text), text);
    }
    html.replace(QStringLiteral("[总数]"), f.totalQuantity);
    QStringList clauses;
    for (const Clause &c : f.clauses)
        clauses << c.number + QStringLiteral("、") + c.text;
    // Clauses become "1、text" joined by line breaks, with none after the last; without clauses the
    // placeholder simply disappears.
    html.replace(QStringLiteral("[合同条款]"), clauses.join(QStringLiteral("<br />")));
    html.replace(QStringLiteral("[合计信息]"), f.summary);
    // Comes after the other placeholders, so bracketed words inside the product HTML are left as
    // they are.
    html.replace(QStringLiteral("[产品明细]"), f.productHtml);
    // Empties the title that defaultTemplate writes, and takes the same words out wherever else
    // they stand in the page.
    html.remove(QStringLiteral("无标题文档"));
    return html;
}

// Sales and purchase templates differ only in the HTML comment near the end, which doesn't show on
// the page. The bracketed words must match those in fillTemplate letter for letter, or they stay
// in the output. The page declares utf-8, so its text has to be saved in that encoding.
QString ContractPrintText::defaultTemplate(bool sales)
{
    const QString kind = sales ? QStringLiteral("销售合同") : QStringLiteral("采购合同");
    return QStringLiteral(
               "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n"
               "<title>无标题文档</title>\n</head>\n<body>\n"
               "<h2 align=\"center\">[合同名称]</h2>\n"
               "<p>合同编号：[合同编号]　　签订地点：[签订地点]　　有效期：[开始日期] 至 [结束日期]</p>\n"
               "<table width=\"100%\" border=\"0\">\n"
               "<tr><td>甲方：[甲方]</td><td>乙方：[乙方]</td></tr>\n"
               "<tr><td>地址：[甲方地址]</td><td>地址：[乙方地址]</td></tr>\n"
               "<tr><td>电话：[甲方电话]</td><td>电话：[乙方电话]</td></tr>\n"
               "<tr><td>传真：[甲方传真]</td><td>传真：[乙方传真]</td></tr>\n"
               "<tr><td>开户行：[甲方开户行]</td><td>开户行：[乙方开户行]</td></tr>\n"
               "<tr><td>账号：[甲方账号]</td><td>账号：[乙方账号]</td></tr>\n"
               "<tr><td>税号：[甲方税号]</td><td>税号：[乙方税号]</td></tr>\n"
               "</table>\n"
               "<h3>一、产品明细</h3>\n[产品明细]\n<p>[合计信息]</p>\n"
               "<p>合同金额：[合同金额]（大写：[金额大写]）　付款期限：[付款期限]　支付方式：[支付方式]</p>\n"
               "<h3>二、合同条款</h3>\n<p>[合同条款]</p>\n"
               "<table width=\"100%\" border=\"0\">\n"
               "<tr><td>甲方代表：[甲方代表]</td><td>乙方代表：[乙方代表]</td></tr>\n"
               "<tr><td>签订日期：[甲方签订日期]</td><td>签订日期：[乙方签订日期]</td></tr>\n"
               "<tr><td>签字盖章：</td><td>签字盖章：</td></tr>\n"
               "</table>\n<!-- ")
           + kind + QStringLiteral(" -->\n</body>\n</html>\n");
}
