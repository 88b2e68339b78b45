#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <clock.h>
#include <optional>

// The telephone contact of the workbench without widgets: one click
// records what was said as a business contact (tlsalebusin) and the call
// as the customer's last contact, together or not at all; the customer's
// history, the common phrases, and the next call date, stage and category
// written one column at a time.
class QuickContact
{
public:
    struct Call
    {
        int customerId = 0;
        QString customerName;
        QString mainContact;
        QString content;          // trimmed when written
        QString categoryCode;     // the business-contact category
        QString categoryName;
        int quoteId = -1;         // the linked quote; -1 none
        QString quoteNo;
        QString performer;
        QDateTime when = Clock::now();
    };
    // What a save came to; failed names what failed.
    struct Saved
    {
        bool ok = false;
        int id = 0;
        QString number;
        QString failed;
    };
    // A new business contact (editedId 0) numbered from the business
    // contacts' counter, or the rewrite of editedId (keeping its number),
    // with the customer's last contact date set to the call's day: one
    // transaction.
    static Saved save(int editedId, const Call &call);

    // A customer's business contacts, newest first.
    struct Line
    {
        int id = 0;
        QString date;      // "yyyy-MM-dd"
        QString memo;
        QString performer;
    };
    static std::optional<QList<Line>> history(int customerId);

    // The common contact phrases (lookup list 6262), in the list's order.
    static std::optional<QStringList> phrases();

    // One column of the customer: the next call date (an invalid date
    // clears it), the category, the last contact date.
    static bool setNextCall(int customerId, const QDate &date);
    static bool setCategory(int customerId, const QString &code, const QString &name);
    static bool setLastContact(int customerId, const QDate &date);

    // What the days label says of the next call date; empty (label hidden)
    // for a date before today or none.
    static QString daysUntilText(const QDate &nextCall, const QDate &today);
};
