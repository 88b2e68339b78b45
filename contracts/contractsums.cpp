/*
 * Works out a contract's money figures from the typed amount, the editor's line totals and two
 * sums read from the database. It goes in stages: parse the amount, sum the settlements, then, for
 * data that keeps cost figures, sum the contacts' spending and derive the result. Each stage can
 * end the calculation early, so ok and full tell how far the figures reach.
 */
#include "contractsums.h"

#include "contractchildlists.h"
#include "contractkind.h"

#include <moneyamount.h>
#include <sqlquery.h>

namespace {
const int CostFiguresVersion = 1006;   // the cost columns come after it

QString money(MoneyAmount::Cents cents)
{
    return MoneyAmount::text(cents);
}
} // namespace

MoneyAmount::Cents ContractFigures::settled(const ContractKind &kind) const
{
    return kind.sales ? received : paid;
}

// Sales contracts show product cost and margin; purchase contracts show only the gross cost, of
// which productCost is no part.
QString ContractFigures::summary(const ContractKind &kind) const
{
    QString s = QStringLiteral("合同金额：") + amountText + QStringLiteral(" 结算收到：") + money(received)
                + QStringLiteral(" 支出：") + money(paid) + QStringLiteral(" 商务费用：") + money(business);
    if (kind.sales)
        s += QStringLiteral(" 产品成本：") + money(productCost) + QStringLiteral(" 合同毛利：") + money(result);
    else
        s += QStringLiteral(" 合同毛成本：") + money(result);
    return s;
}

ContractFigures ContractSums::recalc(const ContractKind &kind, int id, const QString &amountText,
                                     MoneyAmount::Cents lineCostTotal, MoneyAmount::Cents lineDiscountedTotal, int dataVersion,
                                     const QList<int> &pendingContacts)
{
    ContractFigures f;
    const std::optional<MoneyAmount::Cents> amount = MoneyAmount::parse(amountText);
    if (!amount) {
        f.ok = false;
        f.error = notANumber();
        return f;
    }
    f.amount = *amount;
    f.amountText = amountText.trimmed();
    // Figures read before the failure stay in the result, so ok must be checked before they are
    // used.
    auto failed = [&f] {
        f.ok = false;
        f.error = readFailure();
        return f;
    };
    // Only settled rows count; the index on the link keeps this a short read
    // however many settlements the file holds. The link of a contract not
    // yet saved is that of every row of no contract: nothing is read.
    if (id > 0) {
        SqlQuery settled(QStringLiteral("SELECT MONEYSUM(fPayMoney), MONEYSUM(fGetMoney) FROM ") + kind.settlementTable
                         + QStringLiteral(" WHERE ") + kind.linkColumn() + QStringLiteral("=:id AND sHabitus=:state"));
        settled.bind(QStringLiteral("id"), id);
        settled.bind(QStringLiteral("state"), QStringLiteral("已结算"));
        if (!settled.open())
            return failed();
        if (settled.next()) {
            f.paid = MoneyAmount::fromValue(settled.value(0));
            f.received = MoneyAmount::fromValue(settled.value(1));
        }
    }
    // At version 1006 or below, full stays false and business, productCost and result stay 0.
    if (dataVersion <= CostFiguresVersion)
        return f;
    f.full = true;
    // Stays empty, with ok true, for an unsaved contract without pending contacts: no query runs,
    // and an empty IN list never reaches the database.
    QVariant spent;
    bool ok = true;
    if (id > 0) {
        // Once the contract has an id, the link column alone decides which contacts count, and
        // pendingContacts is ignored.
        spent = SqlQuery::scalar(QStringLiteral("SELECT MONEYSUM(fSpend) FROM tlsalebusin WHERE ") + kind.linkColumn()
                                     + QStringLiteral("=:id"),
                                 {{QStringLiteral("id"), id}}, &ok);
    } else if (!pendingContacts.isEmpty()) {
        spent = SqlQuery::scalar(QStringLiteral("SELECT MONEYSUM(fSpend) FROM tlsalebusin WHERE iID IN (")
                                     + ContractChildLists::idList(pendingContacts) + QLatin1Char(')'),
                                 {}, &ok);
    }
    if (!ok)
        return failed();
    f.business = MoneyAmount::fromValue(spent);
    // With an amount of 100000 cents and 5000 of business cost, a sale whose lines cost 60000
    // leaves a margin of 35000, while a purchase has a gross cost of 105000. The margin goes
    // negative when costs exceed the amount.
    if (kind.sales) {
        f.productCost = lineCostTotal;
        f.result = f.amount - f.productCost - f.business;
    } else {
        f.productCost = lineDiscountedTotal;
        f.result = f.amount + f.business;
    }
    return f;
}
