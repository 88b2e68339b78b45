/*
 * Builds the SQL for the four child lists of a contract and reads or links their rows. spec()
 * picks table, columns and titles for a list, and load() makes its SELECT from them, so the rows
 * match the grid. An unsaved contract has no id to link to: a caller notes lastContactId(), finds
 * the contacts added since with unlinkedContactsAfter(), shows them as load()'s pending rows and
 * hands them to linkContacts() once the id exists.
 */
#include "contractchildlists.h"

#include <coremodules.h>
#include <sqlquery.h>

namespace {
// Splits at bare commas without trimming, so a blank after a comma would end up in a column name
// or title.
QStringList words(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(','));
}
} // namespace

// An empty list gives an empty string, and IN () is no valid condition in most SQL dialects, so
// both callers rule that out first.
QString ContractChildLists::idList(const QList<int> &ids)
{
    QStringList l;
    for (int id : ids)
        l << QString::number(id);
    return l.join(QLatin1Char(','));
}

ContractChildLists::Spec ContractChildLists::spec(List list, const ContractKind &kind)
{
    switch (list) {
    case Progress:
        return {kind.progressTable, kind.progressModule, QStringLiteral("TFmEdittjConProgress"),
                words("sHabitus,dPlanDate,sName,sResponsePeople,sJudge"), words("状态,进展日期,进展阶段,负责人,审核")};
    case Change:
        return {kind.changeTable, kind.changeModule, QStringLiteral("TFmEdittjConChange"),
                words("sHabitus,dChangeDate,sName,sChangeReason,sResponsePeople,sJudge"),
                words("状态,变更日期,变更主题,变更原因,批准人,审核")};
    case Settlement:
        return {kind.settlementTable, kind.settlementModule, QStringLiteral("TFmEdittjConPay"),
                words("sHabitus,dPayDate,sPaycompany,sGetMonCo,fPayMoney,fGetMoney,sResponsePeople,sJudge"),
                words("状态,结算日期,付款单位,收款单位,支出金额,收到金额,负责人,审核")};
    // Contacts of both contract kinds share one table and differ only in the link column, so
    // nothing is taken from kind here.
    case Business:
        break;
    }
    return {QStringLiteral("tlsalebusin"), Module::BusinessContact, QStringLiteral("TFmEdittlsalebusin"),
            words("sHabitus,dDate,sName,fSpend,sType,performer,sadd"), words("状态,日期,活动主题,活动花费,方式,业务员,活动地点")};
}

std::optional<RowSet> ContractChildLists::load(List list, const ContractKind &kind, int id, const QList<int> &pending,
                                               QString *error)
{
    const Spec s = spec(list, kind);
    const QString select = QStringLiteral("SELECT iID,") + s.columns.join(QLatin1Char(',')) + QStringLiteral(" FROM ")
                           + s.table + QStringLiteral(" WHERE ");
    if (id > 0)
        return RowSet::read(select + kind.linkColumn() + QStringLiteral("=:id ORDER BY iID"), {{QStringLiteral("id"), id}},
                            0, error);
    if (list != Business || pending.isEmpty()) {
        RowSet empty;
        // The fields are filled even without rows, in the SELECT's order with iID first, so the
        // columns are still known.
        empty.fields = QStringList{QStringLiteral("iID")} + s.columns;
        return empty;
    }
    return RowSet::read(select + QStringLiteral("iID IN (") + idList(pending) + QStringLiteral(") ORDER BY iID"), {}, 0,
                        error);
}

int ContractChildLists::lastContactId()
{
    // An empty table gives 0, and "iID>0" then finds the very first contact.
    return SqlQuery::scalar(QStringLiteral("SELECT COALESCE(MAX(iID),0) FROM tlsalebusin")).toInt();
}

QList<int> ContractChildLists::unlinkedContactsAfter(const ContractKind &kind, int afterId)
{
    // A link that is NULL or below 1 counts as no contract; a failed read returns the same empty
    // list as no match.
    QList<int> ids;
    const std::optional<RowSet> rows =
        RowSet::read(QStringLiteral("SELECT iID FROM tlsalebusin WHERE iID>:after AND (") + kind.linkColumn()
                         + QStringLiteral(" IS NULL OR ") + kind.linkColumn() + QStringLiteral("<1) ORDER BY iID"),
                     {{QStringLiteral("after"), afterId}});
    if (rows) {
        for (qsizetype i = 0; i < rows->size(); ++i)
            ids << rows->integer(i, QStringLiteral("iID"));
    }
    return ids;
}

bool ContractChildLists::linkContacts(const ContractKind &kind, int id, const QList<int> &contacts)
{
    if (contacts.isEmpty())
        return true;
    return SqlQuery::run(QStringLiteral("UPDATE tlsalebusin SET ") + kind.linkColumn() + QStringLiteral("=:id WHERE iID IN (")
                             + idList(contacts) + QLatin1Char(')'),
                         {{QStringLiteral("id"), id}});
}
