#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The business contacts of the development window without widgets: the
// quick contact entry that records a call or visit of a developing
// customer, a customer's contact records, and the summary of a won
// customer's quotes, contacts, bills, shipments, receipts, invoices and
// service orders.
class DevelopmentContacts
{
public:
    // The entry's fixed choices.
    static QStringList phrases();
    static QStringList subjects();  // "联系主题"
    static QStringList ways();      // "联系方式"

    // The business-contact category "客户开发" as "code|客户开发"; empty when
    // the list has no such entry; nothing on a database error.
    static std::optional<QString> developmentCategory();

    struct Entry
    {
        int customerId = 0;
        QString customerName;
        QString mainContact;
        QString categoryCode;
        QString categoryName;
        QString subject;
        QString way;
        QString quoteText;      // the picked quote's text, empty when none
        int quoteId = -1;
        QDateTime begun;        // the contact's date and time
        QDateTime ended;        // when it was saved
        QString performer;
        QString content;        // trimmed on save
        std::optional<QDate> nextContact;
    };
    struct Saved
    {
        bool ok = false;
        int id = 0;
        QString number;
    };
    // Inserts the business contact with an id and an "SW-" number from the
    // business contacts' counter and, when asked, sets the customer's next
    // contact date: one transaction, all or nothing.
    static Saved save(const Entry &entry);

    struct Record
    {
        int id = 0;
        // "状态", "联系日期", "对方人员", "主题", "业务员", "联系方式", "内容说明"
        QStringList cells;
    };
    static QStringList recordTitles();
    // The customer's business contacts, oldest first; nothing on a database
    // error (logged).
    static std::optional<QList<Record>> records(int customerId);
    static QString recordsCaption(qsizetype count);

    struct SummaryLine
    {
        QString name;    // "报价", "联系", ...
        qint64 count = 0;
        QString total;   // two decimals and the unit
        QString latest;  // "yyyy-MM-dd", empty when there is none
    };
    struct Summary
    {
        QList<SummaryLine> lines;
        QStringList hints;  // the seven lines of the hint list
    };
    // Nothing when a statement fails (logged).
    static std::optional<Summary> summary(int customerId);
};
