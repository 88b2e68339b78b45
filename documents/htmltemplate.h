#pragma once
#include <QHash>
#include <QString>
#include <QVariantMap>

// The filling of a user's HTML print template ("[销售单号]", "[产品明细]"
// ...), without widgets, for every document that prints one. Every value
// goes in escaped, so typed text never becomes markup; only the tables the
// program builds itself from escaped texts go in as markup. All
// placeholders are replaced in one pass over the page, so a value that
// itself looks like a placeholder (a party named "[总额]") stays as typed.
class HtmlTemplate
{
public:
    // What fills a template beside the saved record's columns.
    struct Totals
    {
        QString quantity;      // [总数]
        QString amount;        // [总额]
        QString discounted;    // [折后总额]
        QString moneyWords;    // [金额大写]
        bool prices = true;    // the user may see prices
        QString linesHtml;     // [产品明细]
        QString linesHtmlBilingual;  // [PRODUCTLIST], [PRODUCT LIST]
    };
    // The totals and the product table; amounts the user may not see read
    // "未授权察看价格". The bilingual table goes in only with bilingual.
    void totals(const Totals &t, bool bilingual = false);

    // A value shown as it is.
    void text(const QString &placeholder, const QString &value);
    // A column of row; trimmed when trim is set. Dates print as
    // "yyyy-MM-dd", money as "0.00".
    void column(const QString &placeholder, const QVariantMap &row, const QString &column, bool trim = false);
    void date(const QString &placeholder, const QVariant &value);
    void money(const QString &placeholder, const QVariant &value);
    // A text of several lines, each line ended by " <br /> ".
    void lines(const QString &placeholder, const QString &value);
    // Markup the program built (the product tables).
    void markup(const QString &placeholder, const QString &html);

    QString fill(const QString &page) const;

    // The template's text; false with the message the user is shown
    // ("未找到打印文件：" + path) when it cannot be read.
    static bool read(const QString &path, QString *page, QString *message);
    // Writes the filled page; false with the message when it cannot.
    static bool write(const QString &path, const QString &html, QString *message);
    // The saved record's row of table (empty when there is none). False on
    // a database error.
    static bool readRow(const QString &table, int id, QVariantMap *row);

private:
    QHash<QString, QString> m_values;
};
