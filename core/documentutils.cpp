/*
 * Holds stateless conversions for showing and printing documents. Amounts in words go through
 * whole cents first, and each digit is then paired with the unit of its place. Period dates are
 * worked out from a numeric code and a reference date. The HTML table builder can translate its
 * captions through the fixed caption list, and it escapes all texts it is given.
 */
#include "documentutils.h"

#include <QHash>
#include <clock.h>
#include <moneyamount.h>

namespace {
const QString kNumerals = QStringLiteral("零壹贰叁肆伍陆柒捌玖");

// Unit of a digit place: -2 分 ... 11 仟. Places from 12 on repeat the
// 万/亿 cycle so that very large amounts still read in full.
QString unitOfPlace(int place)
{
    switch (place) {
    case -2: return QStringLiteral("分");
    case -1: return QStringLiteral("角");
    case 0: return QStringLiteral("元");
    default: break;
    }
    // Places count from the yuan digit at 0. Each group of four repeats 拾, 佰, 仟, and the group's
    // first place carries the larger unit: place 4 gives 万 (4 / 4 is odd), 8 gives 亿, 12 gives 万
    // again.
    switch (place % 4) {
    case 1: return QStringLiteral("拾");
    case 2: return QStringLiteral("佰");
    case 3: return QStringLiteral("仟");
    default: return (place / 4) % 2 == 1 ? QStringLiteral("万") : QStringLiteral("亿");
    }
}
} // namespace

QString DocumentUtils::moneyToChinese(double Amount)
{
    // Cents as every other amount of the program rounds them, so that the
    // words agree with the figures beside them (1.005 is 1.01).
    return centsToChinese(MoneyAmount::fromStored(Amount));
}

QString DocumentUtils::centsToChinese(MoneyAmount::Cents Cents)
{
    // An amount that rounds to zero is not written as negative.
    const QString s = MoneyAmount::digits(Cents).rightJustified(3, QLatin1Char('0'));
    QString text;
    // Walks from the last digit to the first while the place rises from -2, so the digits 12345
    // read 壹佰贰拾叁元肆角伍分. The padding to three digits ensures that 元, 角 and 分 are there for small
    // amounts: 5 becomes 005, 零元零角伍分.
    int place = -2;
    for (qsizetype i = s.size() - 1; i >= 0; --i, ++place)
        text.prepend(kNumerals.at(s.at(i).digitValue()) + unitOfPlace(place));
    // The sign comes from the cents themselves, since the loop above can only turn digits into
    // numerals.
    if (Cents < 0)
        text.prepend(QStringLiteral("负"));
    return text;
}

QDateTime DocumentUtils::periodDate(int Code, const QDateTime &Date)
{
    const QDate d = Date.date();
    const int y = d.year();
    const QTime endOfDay(23, 59, 59, 999);
    auto start = [](const QDate &x) { return QDateTime(x, QTime(0, 0)); };
    auto end = [&](const QDate &x) { return QDateTime(x, endOfDay); };
    switch (Code) {
    // Weeks run from Monday (1) to Sunday (7). For Thursday 5 March 2009, day 4, code 20 goes back
    // 3 days to 2 March and code 21 goes forward 3 to 8 March.
    case 20: return start(d.addDays(1 - d.dayOfWeek()));
    case 21: return end(d.addDays(7 - d.dayOfWeek()));
    case 30: return start(QDate(y, d.month(), 1));
    // The month's length is asked for with its year, so February ends on the 29th in a leap year.
    case 31: return end(QDate(y, d.month(), d.daysInMonth()));
    // Codes 41 to 44 are the first days of the quarters, and the same code with a 0 appended is
    // the quarter's last day. Codes 50 to 53 do the same for the two half-years in turn.
    case 41: return start(QDate(y, 1, 1));
    case 410: return start(QDate(y, 3, 31));
    case 42: return start(QDate(y, 4, 1));
    case 420: return start(QDate(y, 6, 30));
    case 43: return start(QDate(y, 7, 1));
    case 430: return start(QDate(y, 9, 30));
    case 44: return start(QDate(y, 10, 1));
    case 440: return start(QDate(y, 12, 31));
    case 50: return start(QDate(y, 1, 1));
    case 51: return start(QDate(y, 6, 30));
    case 52: return start(QDate(y, 7, 1));
    case 53: return start(QDate(y, 12, 31));
    // Here the date passed in plays no part; the day comes from the program's clock.
    default: return start(Clock::today());
    }
}

QString DocumentUtils::upperAscii(const QString &Text)
{
    QString r = Text;
    for (QChar &c : r) {
        // QString::toUpper would also change letters outside ASCII, such as é. In ASCII a capital
        // lies 32 below its small letter.
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(char16_t(c.unicode() - 32));
    }
    return r;
}

QString DocumentUtils::englishCaption(const QString &Caption)
{
    // Built once, on first use. The whole caption has to match a key, so one with an added space
    // or unit stays untranslated.
    static const QHash<QString, QString> english = {
        {QStringLiteral("编号"), QStringLiteral("Item No")},
        {QStringLiteral("名称"), QStringLiteral("Product Name")},
        {QStringLiteral("规格"), QStringLiteral("Specification")},
        {QStringLiteral("型号"), QStringLiteral("Type")},
        {QStringLiteral("单价"), QStringLiteral("Unit price")},
        {QStringLiteral("折扣价"), QStringLiteral("Discount price")},
        {QStringLiteral("单位"), QStringLiteral("Units")},
        {QStringLiteral("数量"), QStringLiteral("Quantity")},
        {QStringLiteral("总数"), QStringLiteral("Total Quantity")},
        {QStringLiteral("总额"), QStringLiteral("Total amount")},
        {QStringLiteral("折后总额"), QStringLiteral("Discount total after")},
        {QStringLiteral("颜色"), QStringLiteral("Colors")},
        {QStringLiteral("尺码"), QStringLiteral("Size")},
        {QStringLiteral("批号"), QStringLiteral("Batch number")},
        {QStringLiteral("有效期"), QStringLiteral("Valid date")},
        {QStringLiteral("产地"), QStringLiteral("Country of origin")},
        {QStringLiteral("厂商品牌"), QStringLiteral("Factory Logo")},
        {QStringLiteral("条码"), QStringLiteral("Bar code")},
        {QStringLiteral("所属仓库"), QStringLiteral("Warehouse")},
        {QStringLiteral("产品分类"), QStringLiteral("Product category")},
        {QStringLiteral("备注"), QStringLiteral("Remarks")},
    };
    return english.value(Caption, Caption);
}

QString DocumentUtils::listToHtml(const QStringList &Captions, const QList<QStringList> &Rows,
                                  int WidthMode, int Bilingual)
{
    const QString crlf = QStringLiteral("\r\n");
    QString html;
    // Mode 0 fills the available width and mode 1 is fixed at 700. With any other mode no opening
    // tag is written and the result starts at the head row.
    if (WidthMode == 0 || WidthMode == 1) {
        html = QStringLiteral("<table width=\"%1\"  border=\"1\" cellspacing=\"0\" cellpadding=\"0\"  "
                              "style=\"border-collapse:collapse;\">")
                   .arg(WidthMode == 0 ? QStringLiteral("100%") : QStringLiteral("700"))
               + crlf;
    }
    html += QStringLiteral("<tr>") + crlf;
    for (const QString &c : Captions) {
        // Translation comes before escaping, because the lookup needs the plain caption.
        html += QStringLiteral("<td bgcolor=\"#D9F5FF\">") + (Bilingual == 1 ? englishCaption(c) : c).toHtmlEscaped()
                + QStringLiteral("</td>") + crlf;
    }
    html += QStringLiteral("</tr>") + crlf;
    for (const QStringList &row : Rows) {
        html += QStringLiteral("<tr>") + crlf;
        // Cell texts are text, not markup: "<5mm" must not swallow the row.
        html += QStringLiteral("<td>") + row.value(0).toHtmlEscaped() + QStringLiteral("</td>") + crlf;
        // The captions set the number of columns, not the row: value() gives an empty text for a
        // missing cell, and cells beyond the last caption are left out.
        for (qsizetype i = 1; i < Captions.size(); ++i)
            html += QStringLiteral("<td>") + row.value(i).toHtmlEscaped() + QStringLiteral(" </td>") + crlf;
        html += QStringLiteral("</tr>") + crlf;
    }
    html += QStringLiteral("</table>");
    return html;
}

QString DocumentUtils::formatNumber(double Value, const QString &Mask)
{
    const qsizetype dot = Mask.indexOf(QLatin1Char('.'));
    // Only the number of characters after the dot counts: "0.00" gives 2 decimals, "0" gives none.
    const int decimals = dot < 0 ? 0 : int(Mask.size() - dot - 1);
    QString s = QString::number(Value, 'f', decimals);
    // Drops the minus from a value that rounds to zero: -0.004 in "0.00" would read "-0.00". With
    // -0.01 a 1 is left after the zeros and dot are removed, so its sign stays.
    if (s.startsWith(QLatin1Char('-')) && s.mid(1).remove(QLatin1Char('0')).remove(QLatin1Char('.')).isEmpty())
        s.remove(0, 1);
    return s;
}
