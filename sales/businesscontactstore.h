#pragma once
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <recordstore.h>

// The business contacts (tlsalebusin) without widgets: what the contact
// editor reads of the records it links to, the follow-up contact and the
// partner's last-contact date it writes within the contact's save, and the
// texts it makes. Every writer of the table takes its ids from the business
// contacts' counter (module 6019), so ids never collide.
class BusinessContactStore
{
public:
    // The two states this editor sets; other modules may write others.
    static QString ongoing() { return QStringLiteral("进行中"); }
    static QString ended() { return QStringLiteral("已结束"); }

    // The counter that numbers every business contact.
    static int counterModule();

    // "星期一 2010-05-31".
    static QString caption(const QDate &recordDate);

    // The partner kinds a contact links to: customers 6061, dealers 6066,
    // suppliers 7002; their tables, contact tables and captions.
    static QString partnerTable(int partnerModule);
    static QString contactTable(int partnerModule);
    static QString partnerCaption(int partnerModule);   // "相关客户:"

    // What a related record (a quote 6017, sales bill 6025, partner 6061,
    // 6066, 7002, sales contract 7001, purchase contract 7015) hands the
    // contact; a value left unset changes nothing.
    struct Related
    {
        bool found = false;
        std::optional<QString> quoteText, salesBillText, contractText, company, contact;
        std::optional<int> customerId, dealerId, supplierId;
        QStringList partnerLines;   // the company information memo (partners only)
    };
    // Nothing on a database error (logged).
    static std::optional<Related> related(int module, int id);
    // The names of a partner's contacts; nothing on a database error.
    static std::optional<QStringList> contactNames(int partnerModule, int partnerId);
    // The lines that describe one contact person of a partner (empty when
    // there is no such contact); nothing on a database error.
    static std::optional<QStringList> contactDetails(int partnerModule, int partnerId, const QString &name);

    // The follow-up contact a contact points to.
    struct FollowUp
    {
        int id = -1;
        QString subject;
        QDateTime begins;
    };
    // Nothing when there is no such row or it cannot be read.
    static std::optional<FollowUp> followUp(int id);

    // What a follow-up row copies of its contact.
    struct FollowUpWrite
    {
        int followUpId = -1;        // below 1: a new row
        QString subject;
        QDateTime begins;
        QString categoryCode, categoryName, company, contact, quoteText, contractText, importance, performer;
        QDateTime recordDate;
        QMap<int, int> links;       // module -> id for 6017, 7001, 6061, 6066, 7002, 7015
    };
    // Writes the follow-up row of contact contactId and links the contact to
    // it (fReserve1), inside the caller's transaction. A row that has gone
    // meanwhile is written anew. *followUpId gets the row's id.
    static StoreResult writeFollowUp(int contactId, const FollowUpWrite &w, int *followUpId);

    // Moves the partner's last-contact date (dReserve2) to start when start
    // is later; no partner row: nothing. Failed carries the user's message.
    static StoreResult moveLastContactDate(int partnerModule, int partnerId, const QDate &start);

    // "subject:company:contact:date time", blank parts left out.
    static QString reminderContent(const QString &subject, const QString &company, const QString &contact,
                                   const QString &dateText, const QString &timeText);
    // The memo note that tells colleagues of a saved contact.
    static QString messageText(const QDate &recordDate, const QString &userName, const QString &number,
                               const QString &subject, const QString &company, const QString &performer);

    // Takes back a timed reminder that a contact set and did not keep.
    static bool removeReminder(int reminderId);

    // Deletes a contact with the follow-up row it points to, in one
    // transaction.
    static bool remove(int contactId);
};
