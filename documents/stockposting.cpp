/*
 * Carries a bill's quantities into product stock and the linked sales documents, by the difference
 * between each line's quantity and what it had posted. write() saves the lines, gives back the
 * stock of removed ones, then updates the sales bill and goes line by line through sales line and
 * stock. The resulting texts wait in m_staged, because the caller's transaction may still roll
 * back. finish() must therefore follow each write(), a failed one too, and be told the
 * transaction's real outcome: it either puts the staged values into the lines or restores the
 * state saved at the start.
 */
#include "stockposting.h"

#include "linenumber.h"
#include "productmodules.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSet>
#include <keptstatement.h>
#include <session.h>
#include <sqlquery.h>

using namespace ProductModules;

Q_LOGGING_CATEGORY(lcStockPosting, "quenda.products.stock")

namespace {
// Field names of a line: its quantity and its unshipped quantity. The second is also the column
// name in tlsaleprolit.
const QString kQty = QStringLiteral("iNumber");
const QString kUnshipped = QStringLiteral("funProCout");

// A link to a sales line counts when it names one.
qint64 salesLineOf(const ProductLine &l)
{
    const QString t = l.link.trimmed();
    if (t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("-1"))
        return -1;
    // Text that is no number gives 0 here and not -1, so callers have to test for at least 1.
    return t.toLongLong();
}

// Hands ok through, so a call can be wrapped inside a condition. The statement and the driver's
// text go to the log, while the user gets the caller's shorter message.
bool logged(SqlQuery &q, bool ok)
{
    if (!ok)
        qCWarning(lcStockPosting).noquote() << "statement failed:" << q.sql() << "--" << q.lastError();
    return ok;
}
} // namespace

StockPosting::StockPosting(ProductLineModel *lines) : m_lines(lines) {}

int StockPosting::directionOf(int moduleNo)
{
    if (moduleNo == StockIn)
        return 0;
    if (moduleNo == StockOut)
        return 1;
    return -1;
}

bool StockPosting::extended() const
{
    return m_lines->extended();
}

QString StockPosting::mask() const
{
    return extended() ? session().QuantityFormat : QStringLiteral("0.00");
}

// With posted at 0 the whole quantity counts as change: a line of 5 that had 5 posted would move
// 0, and now moves 5. The counted total has to be reset with it, or the sales bill would get a
// different amount than the lines.
void StockPosting::clearPosted()
{
    QList<std::pair<int, ProductLine>> cleared;
    for (int i = 0; i < m_lines->lineCount(); ++i) {
        ProductLine l = m_lines->line(i);
        l.posted = QStringLiteral("0");
        cleared.append({i, std::move(l)});
    }
    m_lines->replaceLines(cleared);
    CountedQuantity = 0;
}

// Uses one statement for all lines, bound anew for each link. Lines without a link, or whose sales
// line no longer exists, keep the quantity they show.
bool StockPosting::reloadUnshipped(QString *error)
{
    SqlQuery q(QStringLiteral("SELECT funProCout FROM tlsaleprolit WHERE iID=:aiID"));
    // The lines read so far are shown, a failure halfway included.
    QList<std::pair<int, ProductLine>> read;
    for (int i = 0; i < m_lines->lineCount(); ++i) {
        ProductLine l = m_lines->line(i);
        const qint64 link = salesLineOf(l);
        if (link < 1)
            continue;
        q.bind(QStringLiteral("aiID"), link);
        if (!logged(q, q.open())) {
            *error = extended() ? QStringLiteral("读取数据出错-提取销售单未出库明细20100628-03!")
                                : QStringLiteral("读取数据库出错!");
            m_lines->replaceLines(read);
            return false;
        }
        if (q.next()) {
            l.setValue(kUnshipped, LineNumber::exactText(q.value(0).toDouble(), mask()));
            read.append({i, std::move(l)});
        }
        // Ends this result before the next turn binds another id to the same statement.
        q.close();
    }
    m_lines->replaceLines(read);
    return true;
}

// The statements of one write, kept prepared from one write to the next,
// and the stock rows of the write's products, read in one statement.
struct StockPosting::Statements
{
    // In both updates adelta stands before aiID, and update() relies on that order because it
    // binds by position.
    explicit Statements(bool extended)
        : extended(extended),
          raise(QStringLiteral("UPDATE qvhproductinfo SET %1 WHERE iID=:aiID")
                    .arg(LineNumber::relativeUpdate(QStringLiteral("fwhnow"), QLatin1Char('+'), QStringLiteral("adelta")))),
          ship(QStringLiteral("UPDATE tlsaleprolit SET %1 WHERE iID=:aiID")
                   .arg(LineNumber::relativeUpdate(QStringLiteral("funProCout"), QLatin1Char('-'), QStringLiteral("adelta"))))
    {
    }
    // Extended lines name their warehouse; classic lines count against the
    // product's first row.
    QString keyOf(const QString &no, const QString &warehouse) const
    {
        // The separator keeps number and warehouse apart: without it "A1" in "2" and "A" in "12"
        // would share the key "A12".
        return extended ? no + QChar(0x1f) + warehouse : no;
    }
    // Reads the stock rows of the product numbers; a row found keeps the
    // lowest id of its number (and warehouse). The numbers go as one list,
    // so that the statement is the same for any count of them.
    bool read(const QStringList &numbers)
    {
        KeptStatement q(QStringLiteral("SELECT iID,fwhnow,sNo,swarehouse FROM qvhproductinfo "
                                       "WHERE sNo IN (SELECT value FROM json_each(:anumbers)) ORDER BY iID"));
        // An empty list becomes [] and matches no row, so a write without products needs no
        // special case.
        q->bindText(0, QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(numbers)).toJson(QJsonDocument::Compact)));
        const bool ok = q->runEach([&] {
            // An empty warehouse of the table is no warehouse a line names.
            if (extended && q->isNullAt(3))
                return true;
            const QString key = keyOf(q->textAt(2), q->textAt(3));
            // The rows come in order of iID, so the first one met wins. If ids 4 and 9 share a
            // key, 4 is kept and 9 is passed over.
            if (!rows.contains(key))
                rows.insert(key, {q->integerAt(0), q->realAt(1)});
            return true;
        });
        if (!ok)
            return false;
        // Numbers without any stock row are noted too, so moveStock reports them as missing
        // without asking the database again.
        for (const QString &no : numbers)
            readNumbers.insert(no);
        return true;
    }
    // A relative update of one row by its id: false (logged) when it
    // failed, or changed no row when one must change.
    static bool update(KeptStatement &q, double delta, qint64 id, bool oneRow)
    {
        q->bindReal(0, delta);
        q->bindInteger(1, id);
        return q->run() && (!oneRow || q->changes() == 1);
    }
    bool extended;
    // The stock in here is a running value: moveStock brings it up to date after each update, and
    // it is not read again during the write.
    QHash<QString, std::pair<qint64, double>> rows;   // key -> id and stock
    QSet<QString> readNumbers;
    KeptStatement raise;
    KeptStatement ship;
};

// Finds the product's stock row, adds delta to it and returns the new stock as text. The row must
// exist even when delta is 0, so an unchanged line of a product without one still fails the bill.
// With a stock of 10, two lines taking 3 and 4 get 7 and 3 as their new stock.
bool StockPosting::moveStock(Statements &sql, const QString &no, const QString &name, const QString &warehouse,
                             double delta, QString *newStock, QString *error)
{
    // write() has normally read all numbers in one go; this reads a number it did not include.
    if (!sql.readNumbers.contains(no) && !sql.read({no})) {
        *error = QStringLiteral("读取数据库出错-0126更新库存!");
        return false;
    }
    const auto found = sql.rows.find(sql.keyOf(no, warehouse));
    if (found == sql.rows.end()) {
        *error = QStringLiteral("产品[") + no + QLatin1Char(' ') + name + QLatin1Char(']')
                 + (extended() ? QStringLiteral("在仓库[") + warehouse + QStringLiteral("]中") : QString())
                 + QStringLiteral("没有库存记录,请先在产品库存中建立该产品,本单没有保存!");
        return false;
    }
    const qint64 id = found->first;
    // A copy from before the update. The text at the end adds delta to this value, so the change
    // is not counted twice although the cached stock has moved on.
    const double stock = found->second;
    if (delta != 0) {
        if (!Statements::update(sql.raise, delta, id, true)) {
            *error = extended() ? QStringLiteral("保存数据出错-更新产品库存20100628-05!")
                                : QStringLiteral("保存数据库出错!");
            return false;
        }
        // A later line of the same product sees this line's change.
        found->second = LineNumber::clean(stock + delta);
    }
    *newStock = LineNumber::exactText(stock + delta, mask());
    return true;
}

// The statement subtracts, so a positive delta lowers the unshipped quantity and a negative one
// raises it again. A sales line that no longer exists is no error here, unlike a missing stock
// row.
bool StockPosting::shipSalesLine(Statements &sql, qint64 salesLine, double delta, QString *error)
{
    if (delta == 0)
        return true;
    if (!Statements::update(sql.ship, delta, salesLine, false)) {
        *error = extended() ? QStringLiteral("保存数据出错-更新销售明细未出库数20100628-04!")
                            : QStringLiteral("保存数据库出错!");
        return false;
    }
    return true;
}

// Puts only the amounts that are asked for and not zero into one UPDATE; when none is left, it
// succeeds without a statement. A column that is still NULL counts as 0.
bool StockPosting::postToSaleBill(int saleBillId, int fields, double quantity, double counted, double invoiced,
                                  double received, QString *error)
{
    if (saleBillId < 1)
        return true;
    // Each digit is a switch of its own: 3 means shipped alone, 12 means received and invoiced.
    const QString digits = QString::number(fields);
    QStringList sets;
    QVariantMap values;
    if (digits.contains(QLatin1Char('1')) && received != 0) {
        sets << QStringLiteral("fgetmoney=ROUND(COALESCE(fgetmoney,0)+:areceived,2)");
        values.insert(QStringLiteral("areceived"), LineNumber::roundMoney(received));
    }
    if (digits.contains(QLatin1Char('2')) && invoiced != 0) {
        sets << QStringLiteral("fwritinvo=ROUND(COALESCE(fwritinvo,0)+:ainvoiced,2)");
        values.insert(QStringLiteral("ainvoiced"), LineNumber::roundMoney(invoiced));
    }
    // Rounded before the test against 0, so a tiny floating-point remainder is not posted. A total
    // of 12 with 10 counted adds 2; a total of 8 takes 2 off.
    const double shipped = LineNumber::roundMoney(quantity - counted);
    if (digits.contains(QLatin1Char('3')) && shipped != 0) {
        sets << QStringLiteral("fExpoprocou=ROUND(COALESCE(fExpoprocou,0)+:ashipped,2)");
        values.insert(QStringLiteral("ashipped"), shipped);
    }
    if (sets.isEmpty())
        return true;
    SqlQuery up(QStringLiteral("UPDATE tlsalebill SET ") + sets.join(QLatin1Char(','))
                   + QStringLiteral(" WHERE iID=:aiID"));
    // Only values whose placeholder stands in the statement were collected, so each bind has its
    // match.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        up.bind(it.key(), it.value());
    up.bind(QStringLiteral("aiID"), saleBillId);
    if (!logged(up, up.exec())) {
        *error = QStringLiteral("保存数据库出错!");
        return false;
    }
    return true;
}

StoreResult StockPosting::write(const LineSaveArgs &args, bool posted)
{
    QString why;   // a failed statement's message
    // Taken before anything changes, so that finish(false) can undo what the line save does to the
    // model as well.
    m_before = m_lines->saveState();
    m_staged.clear();
    m_posted = posted;
    const int direction = directionOf(ModuleNo);
    // Copied before saveLines runs, so the removed lines are at hand below whatever the save does
    // to the model.
    const QList<ProductLine> removed = m_lines->removedLines();
    const StoreResult lines = m_lines->saveLines(args);
    if (!lines.ok())
        return lines;
    m_quantity = m_lines->quantityTotal();
    // Other documents end here with their lines saved: no stock moves and nothing is staged.
    if (direction < 0)
        return {};

    Statements sql(extended());
    // Every product the write touches, in one read.
    QStringList numbers;
    for (const ProductLine &l : removed)
        numbers << l.value(QStringLiteral("sNo")).trimmed();
    // Lines still on the bill move stock only when it is posted. Removed ones are read in either
    // case, since they may have counted at an earlier posting.
    if (posted) {
        for (int i = 0; i < m_lines->lineCount(); ++i)
            numbers << m_lines->line(i).value(QStringLiteral("sNo")).trimmed();
    }
    numbers.removeAll(QString());
    numbers.removeDuplicates();
    if (!sql.read(numbers))
        return StoreResult::failed(QStringLiteral("读取数据库出错-0126更新库存!"));
    // Lines taken off a bill give back what they had counted.
    for (const ProductLine &l : removed) {
        const double counted = LineNumber::valueOf(l.posted);
        const QString no = l.value(QStringLiteral("sNo")).trimmed();
        if (counted == 0 || no.isEmpty())
            continue;
        QString stock;
        // The reverse of posting: a removed stock-in line that had counted 5 lowers the stock by
        // 5, a stock-out line raises it by 5.
        if (!moveStock(sql, no, l.value(QStringLiteral("sName")), l.value(QStringLiteral("swarehouse")).trimmed(),
                       direction == 0 ? -counted : counted, &stock, &why))
            return StoreResult::failed(why);
    }
    if (!posted)
        return {};

    // The sales bill gets the difference of the whole total at once. Removed lines are covered by
    // it, because they no longer count in m_quantity.
    if (direction == 1
        && !postToSaleBill(SaleBillId, 3, m_quantity, CountedQuantity, 0, 0, &why))
        return StoreResult::failed(why);
    for (int i = 0; i < m_lines->lineCount(); ++i) {
        const ProductLine &l = m_lines->line(i);
        const QString no = l.value(QStringLiteral("sNo")).trimmed();
        // A line without a product number moves nothing and is not staged, so the staged rows can
        // have gaps.
        if (no.isEmpty())
            continue;
        // A quantity of 8 with 5 posted gives 3, and 2 with 5 posted gives -3. A change of 0 still
        // goes on to moveStock, which refreshes the stock text.
        const double change = LineNumber::clean(LineNumber::valueOf(l.value(kQty)) - LineNumber::valueOf(l.posted));
        // Starts from the values the line shows, so what the steps below do not touch, such as the
        // unshipped quantity of an unlinked line, is put back unchanged.
        Staged s{i, l.value(kQty), l.stock, l.value(kUnshipped)};
        if (direction == 1) {
            const qint64 link = salesLineOf(l);
            if (link > 0) {
                if (!shipSalesLine(sql, link, change, &why))
                    return StoreResult::failed(why);
                // Worked out from the line's own figure and not read back: 10 unshipped with a
                // change of 3 becomes 7.
                s.unshipped = LineNumber::exactText(LineNumber::valueOf(l.value(kUnshipped)) - change, mask());
            }
        }
        if (!moveStock(sql, no, l.value(QStringLiteral("sName")), l.value(QStringLiteral("swarehouse")).trimmed(),
                       direction == 0 ? change : -change, &s.stock, &why))
            return StoreResult::failed(why);
        // Kept aside and not set in the line: were the transaction rolled back, a posted quantity
        // already advanced would make the next save find no change and move no stock.
        m_staged << s;
    }
    return {};
}

void StockPosting::finish(bool committed)
{
    if (!committed) {
        m_lines->restoreState(m_before);
        m_staged.clear();
        m_before.reset();
        return;
    }
    // The staged rows stand in the order of the lines.
    qsizetype next = 0;
    m_lines->editLines([&](int row, ProductLine &l) {
        // Steps over lines that were not staged. With rows 0 and 2 staged, row 1 does not match
        // and next stays on the entry for row 2.
        if (next >= m_staged.size() || m_staged.at(next).row != row)
            return false;
        const Staged &s = m_staged.at(next++);
        l.posted = s.posted;
        l.stock = s.stock;
        // An empty text means there was no figure to carry, so the field is left alone.
        if (!s.unshipped.isEmpty())
            l.setValue(kUnshipped, s.unshipped);
        return true;
    });
    // The next posting then sends the sales bill only the difference: 12 counted and a new total
    // of 15 give 3. An unposted save sent nothing, so the counted total stays.
    if (m_posted)
        CountedQuantity = m_quantity;
    m_staged.clear();
    m_before.reset();
}
