#pragma once
#include "partnerkind.h"

#include <QList>
#include <QString>
#include <optional>

// The contact persons of one partner, without any widget: the contacts page,
// the main-contact field and the contact panel of the partner editor.
class PartnerContacts
{
public:
    struct Contact
    {
        int id = 0;
        QString name, sex, dept, duty, mobile, tel, fax, icq, mail;
    };

    // The partner's contacts in stored order; ok false after a database
    // error (reported with text). A partner not yet saved has none.
    static QList<Contact> list(const PartnerKind &kind, int partnerId, bool *ok = nullptr,
                               const QString &errorText = QString());
    // One contact by id, or by name under the partner; nothing when absent
    // or after an error (reported).
    static std::optional<Contact> byId(const PartnerKind &kind, int contactId);
    static std::optional<Contact> byName(const PartnerKind &kind, int partnerId, const QString &name);
    // Writes the panel's fields into the contact; false (logged) on failure.
    static bool update(const PartnerKind &kind, const Contact &c);
    // Deletes one contact; when the partner names it as main contact, the
    // partner's main contact is cleared in the same transaction.
    static bool remove(const PartnerKind &kind, int partnerId, int contactId);
    // The partner's main contact (sMainlm) := name.
    static bool setMain(const PartnerKind &kind, int partnerId, const QString &name);
};
