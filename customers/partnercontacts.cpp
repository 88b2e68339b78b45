/*
 * Reads and writes the contact persons of a partner in the contact table that its PartnerKind
 * names. The lookups share one column list and one row reader, which have to stay in step. The
 * partner row refers to its main contact by name (sMainlm) and not by id, so removing a contact
 * compares names and setting the main contact stores text. Lookups return an empty result on
 * failure, while the writing methods return false.
 */
#include "partnercontacts.h"

#include <QLoggingCategory>
#include <dialogs.h>
#include <sqlquery.h>
#include <transactionguard.h>

Q_DECLARE_LOGGING_CATEGORY(lcPartners)

namespace {
// Needs a query already placed on a row by next(). Values are fetched by column name, so the order
// in kColumns is free but each name read here must be selected there.
PartnerContacts::Contact read(const SqlQuery &q)
{
    PartnerContacts::Contact c;
    c.id = q.integer(QStringLiteral("iID"));
    c.name = q.str(QStringLiteral("sName"));
    c.sex = q.str(QStringLiteral("sSex"));
    c.dept = q.str(QStringLiteral("sDept"));
    c.duty = q.str(QStringLiteral("sDuty"));
    c.mobile = q.str(QStringLiteral("sMobel"));
    c.tel = q.str(QStringLiteral("sTel"));
    c.fax = q.str(QStringLiteral("sFax"));
    c.icq = q.str(QStringLiteral("sICQ"));
    c.mail = q.str(QStringLiteral("sMail"));
    return c;
}

// The first row of a contact lookup; nothing when there is none or the
// database refused (reported).
std::optional<PartnerContacts::Contact> first(SqlQuery &q)
{
    if (!q.open()) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误20100120-02！"));
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return read(q);
}

// The table name is appended directly, hence the trailing space.
const QString kColumns = QStringLiteral("SELECT iID,sName,sSex,sDept,sDuty,sMobel,sTel,sFax,sICQ,sMail FROM ");
} // namespace

QList<PartnerContacts::Contact> PartnerContacts::list(const PartnerKind &kind, int partnerId, bool *ok,
                                                      const QString &errorText)
{
    QList<Contact> out;
    if (ok)
        *ok = true;
    // Leaves *ok true: a partner without an id has no contacts yet, which is not an error.
    if (partnerId < 1 || !kind.valid())
        return out;
    SqlQuery q(kColumns + kind.contactTable + QStringLiteral(" WHERE ") + kind.linkColumn
                  + QStringLiteral("=:aiID ORDER BY iID"));
    q.bind(QStringLiteral("aiID"), partnerId);
    if (!q.open()) {
        if (ok)
            *ok = false;
        // Without an error text the failure shows in *ok alone and no dialog appears.
        if (!errorText.isEmpty())
            Dialogs::dbError(errorText);
        return out;
    }
    while (q.next())
        out << read(q);
    return out;
}

std::optional<PartnerContacts::Contact> PartnerContacts::byId(const PartnerKind &kind, int contactId)
{
    if (contactId < 1)
        return std::nullopt;
    SqlQuery q(kColumns + kind.contactTable + QStringLiteral(" WHERE iID=:aiID"));
    q.bind(QStringLiteral("aiID"), contactId);
    return first(q);
}

std::optional<PartnerContacts::Contact> PartnerContacts::byName(const PartnerKind &kind, int partnerId,
                                                                const QString &name)
{
    if (partnerId < 1 || name.trimmed().isEmpty())
        return std::nullopt;
    // Names need not be unique under a partner; of several equal ones the contact with the lowest
    // iID is taken.
    SqlQuery q(kColumns + kind.contactTable + QStringLiteral(" WHERE (") + kind.linkColumn
                  + QStringLiteral("=:aiFK) AND (sName=:asName) ORDER BY iID LIMIT 1"));
    q.bind(QStringLiteral("aiFK"), partnerId);
    q.bind(QStringLiteral("asName"), name);
    return first(q);
}

// Writes the fields the contact panel edits. The sex column is not in the statement and so keeps
// its stored value.
bool PartnerContacts::update(const PartnerKind &kind, const Contact &c)
{
    SqlQuery q(QStringLiteral("UPDATE ") + kind.contactTable
                  + QStringLiteral(" SET sName=:asName,sDept=:asDept,sDuty=:asDuty,sTel=:asTel,sFax=:asFax,"
                                   "sMobel=:asMobel,sICQ=:asICQ,sMail=:asMail WHERE iID=:aiID"));
    q.bind(QStringLiteral("asName"), c.name);
    q.bind(QStringLiteral("asDept"), c.dept.trimmed());
    q.bind(QStringLiteral("asDuty"), c.duty.trimmed());
    q.bind(QStringLiteral("asTel"), c.tel.trimmed());
    q.bind(QStringLiteral("asFax"), c.fax.trimmed());
    q.bind(QStringLiteral("asMobel"), c.mobile.trimmed());
    q.bind(QStringLiteral("asICQ"), c.icq.trimmed());
    q.bind(QStringLiteral("asMail"), c.mail.trimmed());
    q.bind(QStringLiteral("aiID"), c.id);
    // An id that matches no row also counts as failure, although the statement itself succeeds.
    return q.exec() && q.numRowsAffected() > 0;
}

bool PartnerContacts::remove(const PartnerKind &kind, int partnerId, int contactId)
{
    // Opened before the lookup so that reading the name, deleting the contact and clearing the
    // partner's field belong together; the early returns leave without a commit.
    TransactionGuard tx;
    // The name has to be read now, because it is gone with the row once the delete has run.
    const auto doomed = byId(kind, contactId);
    SqlQuery del(QStringLiteral("DELETE FROM ") + kind.contactTable + QStringLiteral(" WHERE iID=:aiID"));
    del.bind(QStringLiteral("aiID"), contactId);
    if (!tx.active() || !del.exec())
        return false;
    // Runs after the delete on purpose: the NOT EXISTS test would otherwise find the contact being
    // removed and keep its name as main contact. With two contacts of the same name, deleting one
    // leaves sMainlm as it is.
    if (doomed && partnerId > 0) {
        // A main contact that is gone is no main contact any more, unless
        // another contact of the partner carries the same name.
        SqlQuery clear(QStringLiteral("UPDATE ") + kind.table
                          + QStringLiteral(" SET sMainlm='' WHERE iID=:aiID AND sMainlm=:asName AND NOT EXISTS "
                                           "(SELECT 1 FROM ")
                          + kind.contactTable + QStringLiteral(" WHERE ") + kind.linkColumn
                          + QStringLiteral("=:aiID AND sName=:asName)"));
        clear.bind(QStringLiteral("aiID"), partnerId);
        clear.bind(QStringLiteral("asName"), doomed->name);
        if (!clear.exec())
            return false;
    }
    return tx.commit();
}

bool PartnerContacts::setMain(const PartnerKind &kind, int partnerId, const QString &name)
{
    SqlQuery q(QStringLiteral("UPDATE ") + kind.table + QStringLiteral(" SET sMainlm=:asMainlm WHERE iID=:aiID"));
    q.bind(QStringLiteral("asMainlm"), name.trimmed());
    q.bind(QStringLiteral("aiID"), partnerId);
    return q.exec() && q.numRowsAffected() > 0;
}
