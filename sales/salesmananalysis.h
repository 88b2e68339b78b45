#pragma once
#include <moneyamount.h>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// Sales and collections per salesman, and one salesman's per customer: the
// open sales bills, the bills of a month, or the receipts of a month
// credited to the salesman of their bill. Amounts in cents. No widgets.
class SalesmanAnalysis
{
public:
    enum Kind { OpenBills = 0, MonthSales = 1, MonthReceipts = 2 };

    struct Row
    {
        QString name;        // salesman or customer
        qint64 count = 0;    // bills or receipts (customer rows)
        MoneyAmount::Cents total = 0;    // sales, or receipts for MonthReceipts
        MoneyAmount::Cents received = 0;
        MoneyAmount::Cents open = 0;
    };

    // One row per salesman, the largest total first; ownOnly limits the
    // bills to that salesman's (empty: everybody's). Nothing on a database
    // error (logged).
    static std::optional<QList<Row>> salesmen(Kind kind, const QDate &begin, const QDate &end, const QString &ownOnly = {});
    // One row per customer of the salesman.
    static std::optional<QList<Row>> customers(Kind kind, const QString &salesman, const QDate &begin, const QDate &end);

    // "回款率": received over total as "0.0" and "%"; 0.0 % without sales.
    static QString rate(MoneyAmount::Cents received, MoneyAmount::Cents total);
    static QString money(MoneyAmount::Cents cents);
};
