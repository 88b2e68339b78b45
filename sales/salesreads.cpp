/*
 * Builds the SELECT and DELETE statements behind the sales editors' contacts and gifts, choosing
 * link columns and tables by module number while the ids and names are passed as bound values.
 */
#include "salesreads.h"
#include "salesmodules.h"

#include <sqlquery.h>

using namespace SalesModules;

// Any module other than SalesBill is treated as a quote.
std::optional<RowSet> SalesReads::businessContacts(int module, int id)
{
    return RowSet::read(QStringLiteral("SELECT iID,dBegDate,sType,sName,performer,sMemo FROM tlsalebusin WHERE ")
                            + (module == SalesBill ? QStringLiteral("iFK6025") : QStringLiteral("iFK6017"))
                            + QStringLiteral("=:aid ORDER BY dBegDate DESC"),
                        {{QStringLiteral("aid"), id}});
}

std::optional<RowSet> SalesReads::gifts(const QString &buyer, int customerId, int dealerId)
{
    QString link;
    QVariantMap params{{QStringLiteral("abuyer"), buyer}};
    // The customer link wins when both ids are above 0: customer 5 with dealer 7 searches by 5.
    // The id is bound only when the condition names it; otherwise the name alone decides.
    if (customerId > 0 || dealerId > 0) {
        link = customerId > 0 ? QStringLiteral("(iFK6061=:aid) OR ") : QStringLiteral("(iFK6066=:aid) OR ");
        params.insert(QStringLiteral("aid"), customerId > 0 ? customerId : dealerId);
    }
    return RowSet::read(QStringLiteral("SELECT * FROM tlsprofferlit WHERE ") + link
                            + QStringLiteral("(sCustcom=:abuyer) ORDER BY sHabitus"),
                        params);
}

// An id that no longer exists matches no row, which is not an SQL error.
bool SalesReads::deleteGift(int giftId)
{
    SqlQuery q(QStringLiteral("DELETE FROM tlsprofferlit WHERE iID=:aiID"));
    q.bind(QStringLiteral("aiID"), giftId);
    return q.exec();
}

std::optional<RowSet> SalesReads::partnerContact(const QString &name, int partnerId, int partnerModule)
{
    // Other modules have no contact table here, so they get the empty set without a query.
    if (partnerModule != Customer && partnerModule != Dealer)
        return RowSet{};
    return RowSet::read(partnerModule == Dealer
                            ? QStringLiteral("SELECT * FROM tlsalelm WHERE sName=:asName AND iFK6066=:aid")
                            : QStringLiteral("SELECT * FROM tlcustlm WHERE sName=:asName AND iFK6061=:aid"),
                        {{QStringLiteral("asName"), name}, {QStringLiteral("aid"), partnerId}}, 1);
}
