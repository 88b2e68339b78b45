#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The contract as fixed-width text lines, measured in GBK bytes (a Chinese
// character takes two), and the HTML template filled with its data; no
// widget. The product table is handed over as the rows of the classic line
// grid from its title row on, each row its cells by grid column (columns 3
// to 12: number, product number, name, model, unit, quantity, unit
// price, discount price, total, discounted total).
class ContractPrintText
{
public:
    struct Party
    {
        QString name, address, phone, fax, bank, account, tax;
    };
    struct Contract
    {
        bool faxHeader = false;
        QString faxTo, faxFrom;
        QString name, kindText;
        QString number, beginDate, endDate;   // dates "yyyy-MM-dd", empty when not set
        QString amount, capital;
        QString payDeadline, payWay, signPlace;
        Party a, b;
        QString memo;
        QString representativeA, representativeB;
        QString signDateA, signDateB;
    };
    struct Clause
    {
        QString number, text;
    };

    // text + blanks up to width bytes when it is shorter; as it is
    // otherwise.
    static QString padded(const QString &text, int width);
    // The product table's lines: plain with separator lines, else with bars.
    static QStringList productLines(const QList<QStringList> &gridRows, bool showDiscount, bool plain);
    // "[合计信息]  总数：..  总额：..[  折后总额：..]" over the line rows.
    static QString productSummary(const QList<QStringList> &gridRows, bool showDiscount);
    // The products with their totals line, then the clauses.
    static QStringList combinedLines(const QList<QStringList> &gridRows, bool showDiscount, bool plain,
                                     const QList<Clause> &clauses, QString *summary = nullptr);
    // The whole contract.
    static QStringList contractLines(const Contract &c, const QList<QStringList> &gridRows, bool showDiscount,
                                     const QList<Clause> &clauses);

    // The template with every placeholder of the stored contract row and
    // the shown figures replaced; unknown bracketed words stay.
    struct Fill
    {
        QVariantMap row;            // the stored contract row, by column
        QString totalQuantity;      // "[总数]"
        QList<Clause> clauses;      // "[合同条款]"
        QString summary;            // "[合计信息]"
        QString productHtml;        // "[产品明细]"
    };
    static QString fillTemplate(const QString &templateText, const Fill &fill);
    // The template a first HTML print puts into the data folder.
    static QString defaultTemplate(bool sales);
};
