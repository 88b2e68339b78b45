/*
 * Averages the cost of products from what was received since their last costing and writes it back
 * to the product table. The rows in m_rows carry the data through the calls: fetch() fills them,
 * compute() sets their figures, state and tick, and save() writes the ticked ones. The calls go in
 * that order, because computeRow() needs the last date, stock and cost that fetch() read. m_date
 * is the shared cut: receipts before it enter this cost, receipts from it on are taken off the
 * stock kept for the next one.
 */
#include "productcosting.h"

#include "linenumber.h"

#include <QLoggingCategory>
#include <dbconnection.h>
#include <moneyamount.h>
#include <session.h>
#include <sqlquery.h>
#include <transactionguard.h>

Q_LOGGING_CATEGORY(lcCosting, "quenda.products.costing")

namespace {
// Stock-in lines of posted bills of one product number in a day range.
const QString kReceived = QStringLiteral(
    "SELECT MONEYSUM(l.fRealTotalPrice) AS myfprze, SUM(l.iNumber) AS myfprzs FROM tjInpoProLit l "
    "JOIN tlInpoProMang b ON b.iID=l.iFK6071 WHERE l.sNo=:asNo AND b.shabitus=:aPosted "
    "AND l.dDate>=:adFrom AND l.dDate<:adTo");
// What the stock of a row holds that a costing leaves to the next one.
const QString kLater = QStringLiteral(
    "SELECT SUM(l.iNumber) FROM tjInpoProLit l JOIN tlInpoProMang b ON b.iID=l.iFK6071 "
    "WHERE l.sNo=:asNo AND b.shabitus=:aPosted AND l.dDate>=:adFrom "
    "AND (l.swarehouse=:aswarehouse OR l.swarehouse IS NULL OR l.swarehouse='')");
const QString kPosted = QStringLiteral("已入库");
} // namespace

QString ProductCosting::formulaText()
{
    return QStringLiteral("公式： 核算后平均成本单价=(上次核算库存X当前成本单价+本期入库总额)/(上次核算库存+本期入库总数)");
}

// With 10 in stock at cost 5 and 20 received for 130, the result is (130 + 10 * 5) / 30 = 6. On
// false *newCost is left as it was, so the caller has to set it.
bool ProductCosting::weightedCost(double lastStock, double cost, double amount, double quantity, double *newCost)
{
    // Sums of doubles can miss 0 by a tiny residue, as 0.1 + 0.2 - 0.3 does, so the cleaned sum is
    // both tested and divided by.
    const double divisor = LineNumber::clean(lastStock + quantity);
    if (divisor == 0)
        return false;
    *newCost = LineNumber::roundMoney((amount + lastStock * cost) / divisor);
    return true;
}

ProductCosting::ProductCosting(const QDate &costingDate) : m_date(costingDate) {}

// The old rows go first, so a failed read leaves the list empty. An empty result is a success.
bool ProductCosting::fetch(QString *error)
{
    m_rows.clear();
    SqlQuery q(QStringLiteral("SELECT iID,sNo,sName,swarehouse,fwhnow,fReserve1,fReserve2,dReserve1 FROM qvhproductinfo "
                              "WHERE sSortNo LIKE :asSortNo ORDER BY sSortNo,sNo,iID"));
    q.bind(QStringLiteral("asSortNo"), QStringLiteral("00%"));
    if (!q.open()) {
        *error = QStringLiteral("访问数据出现错误-提取库产品数目101217-01！");
        return false;
    }
    const Session &s = session();
    while (q.next()) {
        Row r;
        r.id = q.value(0).toLongLong();
        r.no = q.str(QStringLiteral("sNo"));
        r.name = q.str(QStringLiteral("sName"));
        r.warehouse = q.str(QStringLiteral("swarehouse"));
        r.stock = q.real(QStringLiteral("fwhnow"));
        // The formula takes the figures as the list shows them.
        r.cost = LineNumber::round(q.real(QStringLiteral("fReserve1")), s.MoneyFormat);
        r.lastStock = LineNumber::round(q.real(QStringLiteral("fReserve2")), s.QuantityFormat);
        const QDateTime last = q.dateTime(QStringLiteral("dReserve1"));
        // A missing date, or one up to the year 1900, counts as never costed and leaves lastDate
        // invalid.
        if (last.isValid() && last.date().year() > 1900)
            r.lastDate = last.date();
        m_rows << r;
    }
    return true;
}

// The day range is half open: last costed on the 1st and costing on the 11th, it takes the lines
// of the 1st to the 10th.
bool ProductCosting::computeRow(Row &r)
{
    SqlQuery q(kReceived);
    q.bind(QStringLiteral("asNo"), r.no)
        .bind(QStringLiteral("aPosted"), kPosted)
        .bind(QStringLiteral("adFrom"), SqlQuery::dateText(r.lastDate.isValid() ? r.lastDate : QDate(1899, 12, 30)))
        .bind(QStringLiteral("adTo"), SqlQuery::dateText(m_date));
    // A sum without GROUP BY gives one row even when no line matches, so a missing row is a
    // failure and not "nothing received".
    if (!q.open() || !q.next()) {
        r.state = Failed;
        r.ticked = false;
        return false;
    }
    r.amount = MoneyAmount::toStored(MoneyAmount::fromValue(q.value(0)));   // the lines added in exact cents
    r.quantity = LineNumber::clean(q.value(1).toDouble());
    q.close();
    // Nothing received, or receipts that cancel out, keeps the current cost. Unticked, the row is
    // passed over by save(), so its last costing date stays and the next costing starts from the
    // same day.
    if (r.quantity == 0) {
        r.state = Unchanged;
        r.ticked = false;
        r.newCost = r.cost;
    } else if (weightedCost(r.lastStock, r.cost, r.amount, r.quantity, &r.newCost)) {
        r.state = Computed;
        r.ticked = true;
    } else {
        // Received quantities that cancel the stock leave no average to
        // take: the current cost stays.
        r.state = NoDivisor;
        r.ticked = false;
        r.newCost = r.cost;
    }
    return true;
}

bool ProductCosting::compute(const std::function<bool(int, int)> &progress, QString *error)
{
    int failed = 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (progress && !progress(i, int(m_rows.size()))) {
            *error = QStringLiteral("核算已取消");
            return false;
        }
        // A failed row is counted and the loop goes on, so one bad read does not cost the other
        // rows their result.
        if (!computeRow(m_rows[i]))
            ++failed;
    }
    if (failed > 0) {
        *error = QStringLiteral("访问数据出现错误-提取产品入库记统计101217-02！");
        return false;
    }
    return true;
}

bool ProductCosting::save(const std::function<bool(int, int)> &progress, int *saved, QString *error)
{
    *saved = 0;
    const QString failText = QStringLiteral("保存核算结果出错,没有保存任何产品的成本！");
    TransactionGuard tx;
    if (!tx.active()) {
        *error = failText;
        return false;
    }
    SqlQuery later(kLater);
    SqlQuery up(QStringLiteral("UPDATE qvhproductinfo SET fReserve1=:afReserve1,dReserve1=:adReserve1 WHERE sNo=:asNo"));
    // Takes fwhnow from the table at the moment of writing, not r.stock from fetch(). With 50 in
    // stock and 8 received from the costing date on, 42 is kept.
    SqlQuery stock(QStringLiteral("UPDATE qvhproductinfo SET fReserve2=fwhnow-:aLater WHERE iID=:aiID"));
    SqlQuery rowsOfNo(QStringLiteral("SELECT iID,swarehouse FROM qvhproductinfo WHERE sNo=:asNo"));
    QList<int> done;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (progress && !progress(i, int(m_rows.size()))) {
            *error = QStringLiteral("保存已取消,没有保存任何产品的成本");
            return false;
        }
        const Row &r = m_rows.at(i);
        if (!r.ticked)
            continue;
        up.bind(QStringLiteral("afReserve1"), r.newCost)
            .bind(QStringLiteral("adReserve1"), m_date)
            .bind(QStringLiteral("asNo"), r.no);
        // No row touched means the number is no longer in the table, and the whole save is given
        // up.
        if (!up.exec() || up.numRowsAffected() < 1) {
            *error = failText;
            return false;
        }
        // Every row of the number keeps its own stock.
        rowsOfNo.bind(QStringLiteral("asNo"), r.no);
        if (!rowsOfNo.open()) {
            *error = failText;
            return false;
        }
        // The ids are collected and the query closed before the updates for them run.
        QList<QPair<qint64, QString>> ids;
        while (rowsOfNo.next())
            ids.append({rowsOfNo.value(0).toLongLong(), rowsOfNo.value(1).toString()});
        rowsOfNo.close();
        for (const auto &[id, warehouse] : ids) {
            later.bind(QStringLiteral("asNo"), r.no)
                .bind(QStringLiteral("aPosted"), kPosted)
                .bind(QStringLiteral("adFrom"), SqlQuery::dateText(m_date))
                .bind(QStringLiteral("aswarehouse"), warehouse);
            if (!later.open() || !later.next()) {
                *error = failText;
                return false;
            }
            const double laterQty = later.value(0).toDouble();
            later.close();
            stock.bind(QStringLiteral("aLater"), laterQty).bind(QStringLiteral("aiID"), id);
            if (!stock.exec() || stock.numRowsAffected() != 1) {
                *error = failText;
                return false;
            }
        }
        done << i;
    }
    if (!tx.commit()) {
        *error = failText;
        return false;
    }
    // States change after the commit, so a failed save leaves m_rows as they were.
    for (int i : done)
        m_rows[i].state = Saved;
    *saved = int(done.size());
    return true;
}
