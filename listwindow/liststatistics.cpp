/*
 * Turns the result rows of a grouped query into report rows, running totals and chart texts. The
 * module's sums, looked up at construction, decide which branch the headings, the cells and the
 * title take. columns(), addRow() and chartTitle() each choose by report kind in a chain of their
 * own, so a change to one kind has to be made in all three. addRow() carries the totals forward,
 * rows() makes the closing line from them, and mark() with rewind() undoes rows added too early.
 */
#include "liststatistics.h"

#include "listquerybuilder.h"
#include <moduletraitsregistry.h>
#include <rightsstring.h>

#include <QLocale>
#include <algorithm>

namespace {
QString money(MoneyAmount::Cents c) { return MoneyAmount::text(c); }
// Counts (and the few sums shown so) with one decimal, and with two.
QString qty(double v) { return QString::number(v, 'f', 1); }
QString number(double v) { return QString::number(v, 'f', 2); }
QString qty(MoneyAmount::Cents c) { return qty(MoneyAmount::toStored(c)); }

// The share of an amount a rate text ("70%") names, rounded once to cents.
MoneyAmount::Cents share(MoneyAmount::Cents amount, double percent)
{
    // The percentage goes in as the shortest decimal text that reads back to the same double: 70
    // becomes "0.7", with no binary tail in the product.
    return MoneyAmount::product(MoneyAmount::text(amount), QString::number(percent / 100, 'f', QLocale::FloatingPointShortest));
}
} // namespace

ListStatistics::ListStatistics(const Options &o) : m_o(o)
{
    if (const std::optional<ListSums> &sums = ModuleTraitsRegistry::get(o.moduleNo).Sums)
        m_sums = *sums;
}

// False for each kind when the module has no sums, so callers need no test of their own first.
bool ListStatistics::is(ListSums::Report kind) const
{
    return m_sums && m_sums->Kind == kind;
}

bool ListStatistics::pos(int p) const
{
    return RightsString::granted(m_o.rightsText, p);
}

bool ListStatistics::hasAggregates() const
{
    return !ListQueryBuilder::aggregates(m_o.moduleNo, m_o.dataStructureVersion).isEmpty();
}

// True when the list is grouped by the module's rate column, so that a group's title is itself a
// rate. The empty test is needed because an empty group expression would otherwise match a module
// without a rate column.
bool ListStatistics::chanceRate() const
{
    return m_sums && !m_sums->RateColumn.isEmpty()
           && m_o.groupExpression.compare(m_sums->RateColumn, Qt::CaseInsensitive) == 0;
}

// Row::caption stands under the first heading and Row::cells under the rest, in the order addRow()
// fills them. A heading that depends on a right or on the structure version needs the same
// condition there, or the cells slip sideways.
QList<ListStatistics::Column> ListStatistics::columns() const
{
    static const QStringList byGroup = {QStringLiteral("统计项目"), QStringLiteral("按日统计"),
                                        QStringLiteral("按月统计"), QStringLiteral("按年统计")};
    QList<Column> c = {{QStringLiteral("序号"), 68}, {byGroup.value(m_o.grouping, byGroup.first()), 158},
                       {QStringLiteral("记录数"), 70}};
    using R = ListSums::Report;
    if (!hasAggregates())
        return c;
    if (is(R::Lines)) {
        c << Column{QStringLiteral("产品数合计"), 78} << Column{QStringLiteral("产品额合计"), 82};
    } else if (is(R::SalesBills)) {
        c << Column{QStringLiteral("产品数合计"), 82} << Column{QStringLiteral("销售额合计"), 82}
          << Column{QStringLiteral("折后实销额合计"), 105};
        // The rate has to stay the last heading, since rows() finds it as the last total.
        if (pos(RightsString::SeeCosts))
            c << Column{QStringLiteral("成本额合计"), 82} << Column{QStringLiteral("毛利额合计"), 82}
              << Column{QStringLiteral("销售毛利率(%)"), 95};
    } else if (is(R::Slips)) {
        c << Column{QStringLiteral("收到金额合计"), 92} << Column{QStringLiteral("支出金额合计"), 92};
    } else if (is(R::Goods)) {
        c << Column{QStringLiteral("物品数量"), 78} << Column{QStringLiteral("单价"), 78} << Column{QStringLiteral("金额合计"), 82};
    } else if (is(R::StockBills)) {
        c << Column{QStringLiteral("运费合计"), 78} << Column{QStringLiteral("产品数合计"), 88};
        if (pos(RightsString::SeePrices))
            c << Column{QStringLiteral("产品额合计"), 82};
    } else if (is(R::StaffExtras)) {
        c << Column{QStringLiteral("积分合计"), 88} << Column{QStringLiteral("金额合计"), 88};
    } else if (is(R::Contracts)) {
        c << Column{QStringLiteral("合同金额"), 88};
        // For whole numbers this is the same test as > 1006 in addRow(): version 1006 shows the
        // contract amount alone, 1007 adds three columns.
        if (m_o.dataStructureVersion >= 1007 && pos(RightsString::SeeCosts))
            c << Column{QStringLiteral("产品成本"), 82} << Column{QStringLiteral("商务费用"), 82}
              << Column{m_sums->MarginIsCost ? QStringLiteral("毛成本") : QStringLiteral("毛利"), 88};
    } else if (is(R::Products)) {
        c << Column{QStringLiteral("产品数合计"), 78} << Column{QStringLiteral("销售价值合计"), 90}
          << Column{QStringLiteral("折后价值合计"), 90} << Column{QStringLiteral("成本价值合计"), 90}
          << Column{QStringLiteral("(折-成)价值合计"), 112};
    } else if (is(R::StockLines)) {
        c << Column{QStringLiteral("产品数合计"), 78};
        if (pos(RightsString::SeePrices))
            c << Column{QStringLiteral("产品额合计"), 82};
    } else {
        c << Column{m_sums->AmountTitle, 88};
        if (chanceRate())
            c << Column{QStringLiteral("金额X概率"), 88};
    }
    return c;
}

// After the record count, each figure goes through add() or addCount(), which put its text in the
// row and its number in nums, so that cells and totals keep one order.
void ListStatistics::addRow(const QVariantMap &r)
{
    // Amounts come from the statement as the exact text of their cents;
    // counts as SQL adds them.
    auto v = [&](const char *k) { return r.value(QLatin1String(k)).toDouble(); };
    auto c = [&](const char *k) { return MoneyAmount::fromValue(r.value(QLatin1String(k))); };
    using R = ListSums::Report;
    const int count = r.value(QStringLiteral("amycount")).toInt();
    // Counted before the filter can return: groups and records include what it drops, the sums
    // further down do not.
    ++m_groups;
    m_n += count;
    if (is(R::StockLines) && m_o.filterOn) {
        // With compare 0 and a threshold of 5, a group of 4 stays and a group of 5 is dropped. A
        // compare value other than 0 or 1 means greater.
        const double measure = m_o.filterByProducts ? v("amycount2") : double(count);
        const bool keep = m_o.filterCompare == 0 ? measure < m_o.filterThreshold
                        : m_o.filterCompare == 1 ? measure == m_o.filterThreshold
                                                 : measure > m_o.filterThreshold;
        if (!keep)
            return;
    }
    QString title = r.value(QStringLiteral("amytitle")).toString();
    if (title.trimmed().isEmpty())
        title = QStringLiteral("未填写");
    Row row;
    // Numbered by the rows kept, from "000001", so a dropped group leaves no gap.
    row.caption = QStringLiteral("%1").arg(m_rows.size() + 1, 6, 10, QLatin1Char('0'));
    row.cells << title << QString::number(count);
    // nums starts at the record count, so nums[i] belongs to cells[i + 1]; rows() puts an empty
    // cell before the totals for that reason.
    QList<Figure> nums = {Figure{false, {}, double(count)}};
    QStringList texts;
    auto add = [&](MoneyAmount::Cents x) { nums << Figure{true, x, 0}; texts << money(x); };
    auto addCount = [&](double x, bool oneDecimal = false) { nums << Figure{false, {}, x}; texts << (oneDecimal ? qty(x) : number(x)); };
    QString label;
    // The chart point is this amount unless a branch below sets a count, a quantity or another
    // sum.
    double point = MoneyAmount::toStored(c("amysum"));
    const QString byCount = QString::number(count) + QStringLiteral("笔");
    if (hasAggregates())
        m_a += c("amysum");
    if (is(R::CountedAmount)) {
        add(c("amysum"));
        point = count;
    } else if (is(R::Lines)) {
        addCount(v("amycount2"));
        add(c("amysum"));
        label = QStringLiteral("[数量") + qty(v("amycount2")) + QLatin1Char(']');
        m_bCount += v("amycount2");
    } else if (is(R::SalesBills)) {
        addCount(v("amycount2"));
        add(c("amysum"));
        add(c("amysum2"));
        if (pos(RightsString::SeeCosts)) {
            const MoneyAmount::Cents sold = c("amysum2"), cost = c("amysumcb");
            add(cost);
            add(sold - cost);
            // The margin rate from the cents.
            addCount(sold == 0 ? 0 : MoneyAmount::toStored(sold - cost) * 100 / MoneyAmount::toStored(sold));
        }
        label = byCount;
        // With FRESERVE1 as the search field the chart shows costs instead of discounted sales.
        // chartTitle() makes the same test for its wording, so the two must agree.
        const bool cost = m_o.searchField.toUpper() == QStringLiteral("FRESERVE1");
        m_bMoney += cost ? c("amysumcb") : c("amysum2");
        point = MoneyAmount::toStored(cost ? c("amysumcb") : c("amysum2"));
    } else if (is(R::Slips)) {
        add(c("amysum"));
        add(c("amysum2"));
        label = QStringLiteral("[收") + money(c("amysum")) + QStringLiteral(" 支") + money(c("amysum2")) + QLatin1Char(']');
        m_bMoney += c("amysum2");
        point = count;
    } else if (is(R::Goods)) {
        addCount(v("amycount2"), true);
        add(c("fReserve1"));
        add(c("amysum"));
        label = QStringLiteral("[数量") + qty(v("amycount2")) + QLatin1Char(']');
        m_bCount += v("amycount2");
    } else if (is(R::StockBills)) {
        add(c("amysum"));
        addCount(v("amycount2"));
        if (pos(RightsString::SeePrices))
            add(c("amysum2"));
        label = QStringLiteral("[数量") + qty(v("amycount2")) + QLatin1Char(']');
        m_bCount += v("amycount2");
    } else if (is(R::StaffExtras)) {
        add(c("amysum"));
        add(c("amysum2"));
        label = QStringLiteral("[金额") + qty(c("amysum2")) + QLatin1Char(']');
        m_bMoney += c("amysum2");
    } else if (is(R::Contracts)) {
        add(c("amysum"));
        if (m_o.dataStructureVersion > 1006 && pos(RightsString::SeeCosts)) {
            add(c("amysumcb"));
            // For contracts amycount2 carries an amount, the business expense, and is therefore
            // read and added as money.
            add(c("amycount2"));
            add(c("amysum2"));
        }
        label = byCount;
    } else if (is(R::Products)) {
        addCount(v("amycount2"));
        add(c("amysumxsj"));
        add(c("amysum"));
        add(c("amysum2"));
        add(c("amysum") - c("amysum2"));
        label = QStringLiteral("[折后") + money(c("amysum")) + QStringLiteral(" 成本") + money(c("amysum2")) + QLatin1Char(']');
        m_bMoney += c("amysum2");
        m_q += v("amycount2");
        point = v("amycount2");
    } else if (is(R::StockLines)) {
        addCount(v("amycount2"));
        if (pos(RightsString::SeePrices))
            add(c("amysum"));
        label = QStringLiteral("[数量") + qty(v("amycount2")) + QLatin1Char(']');
        m_bCount += v("amycount2");
        // Without the right to see prices the point falls back to the record count, as the amount
        // has no cell either.
        point = pos(RightsString::SeePrices) ? MoneyAmount::toStored(c("amysum")) : count;
    } else if (hasAggregates()) {
        add(c("amysum"));
        if (chanceRate()) {
            // The title is the rate: blank counts as 0% and 成交 as 100%. The last character is cut
            // before reading, so "70%" gives 70; a title that is no number gives a zero share.
            QString rate = title == QStringLiteral("未填写") ? QStringLiteral("0%")
                         : title == QStringLiteral("成交") ? QStringLiteral("100%") : title;
            bool ok = false;
            const double pct = rate.left(rate.size() - 1).toDouble(&ok);
            add(ok ? share(c("amysum"), pct) : MoneyAmount::Cents{});
        }
        label = byCount;
    } else {
        point = count;
    }
    static const QStringList unit = {QString(), QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("年")};
    row.cells += texts;
    row.chartLabel = title + unit.value(m_o.grouping) + label;
    row.chartValue = point;
    m_rows << row;
    // The first row kept sizes the totals with zero figures. Later rows add to them by position,
    // so a position must hold the same kind of figure in each row.
    m_totals.resize(std::max(m_totals.size(), nums.size()));
    for (qsizetype i = 0; i < nums.size(); ++i) {
        Figure &t = m_totals[i];
        t.money = nums.at(i).money;
        t.cents += nums.at(i).cents;
        t.count += nums.at(i).count;
    }
}

// With 10 rows, first = 8 gives two rows and the total, first = 10 the total alone and first = 11
// nothing.
QList<ListStatistics::Row> ListStatistics::rows(qsizetype first) const
{
    QList<Row> out = m_rows.mid(first);
    if (m_rows.isEmpty() || first > m_rows.size())   // the total is the row after the last
        return out;
    Row total;
    total.caption = QStringLiteral("合计");
    total.cells << QString();
    for (qsizetype i = 0; i < m_totals.size(); ++i) {
        const Figure &t = m_totals.at(i);
        // Rates are averaged, not summed: 25.00 and 35.00 give "均:30.00", each row weighing the
        // same whatever it sold.
        if (is(ListSums::Report::SalesBills) && i == m_totals.size() - 1 && pos(RightsString::SeeCosts))
            total.cells << QStringLiteral("均:") + number(t.count / double(m_rows.size()));
        else
            total.cells << (t.money ? money(t.cents) : number(t.count));
    }
    out << total;
    return out;
}

// Rows are only ever appended, so their number is enough to cut them back; the sums are copied
// whole.
ListStatistics::Mark ListStatistics::mark() const
{
    return Mark{m_rows.size(), m_groups, m_n, m_a, m_bMoney, m_bCount, m_q, m_totals};
}

// The mark must come from this report at its present length or an earlier one, as resize() would
// otherwise add blank rows. Sums are put back from the copy, not subtracted, so those held as
// doubles return exactly.
void ListStatistics::rewind(const Mark &m)
{
    m_rows.resize(m.rows);
    m_groups = m.groups;
    m_n = m.n;
    m_a = m.a;
    m_bMoney = m.bMoney;
    m_bCount = m.bCount;
    m_q = m.q;
    m_totals = m.totals;
}

// m_bMoney means what addRow() put there: money paid out for Slips, cost for Products, cost or
// discounted sales for SalesBills. A Lines module whose title does not name the count drops
// through to the plain total.
QString ListStatistics::chartTitle() const
{
    const QString t = m_o.titleText;
    const QString n = QString::number(m_n);
    using R = ListSums::Report;
    if (is(R::CountedAmount))
        return t + QStringLiteral("统计[共") + n + QStringLiteral("笔]");
    if (is(R::Lines) && m_sums->TitleNamesCount)
        return t + QStringLiteral("总额") + money(m_a) + QStringLiteral("总数") + qty(m_bCount);
    if (is(R::SalesBills))
        return t + QStringLiteral("统计[共") + n
               + (m_o.searchField.toUpper() == QStringLiteral("FRESERVE1") ? QStringLiteral("笔] 销售成本总额：")
                                                                           : QStringLiteral("笔] 折后销售总额："))
               + qty(m_bMoney);
    if (is(R::Slips))
        return t + QStringLiteral("统计[收") + money(m_a) + QStringLiteral(" 支") + money(m_bMoney) + QLatin1Char(']');
    if (is(R::StockBills))
        return t + QStringLiteral("统计[总运费") + money(m_a) + QStringLiteral("总数") + qty(m_bCount) + QLatin1Char(']');
    if (is(R::StaffExtras))
        return t + QStringLiteral("统计[共") + n + QStringLiteral("笔]\n总积分") + money(m_a) + QStringLiteral("总额") + qty(m_bMoney);
    if (is(R::Contracts))
        return t + QStringLiteral("统计[共") + n + QStringLiteral("笔][合同总额") + money(m_a) + QLatin1Char(']');
    if (is(R::Products))
        return t + QStringLiteral("产品总数[") + number(m_q) + QStringLiteral("]\n折后总额[") + money(m_a)
               + QStringLiteral("] 成本总额[") + money(m_bMoney) + QStringLiteral("] [折-成=") + money(m_a - m_bMoney) + QLatin1Char(']');
    if (is(R::StockLines))
        return pos(RightsString::SeePrices) ? t + QStringLiteral("总额") + money(m_a) + QStringLiteral("总数") + qty(m_bCount)
                       : t + QStringLiteral("总数") + qty(m_bCount);
    if (hasAggregates())
        return t + QStringLiteral("统计[总额") + money(m_a) + QLatin1Char(']');
    return t + QStringLiteral("统计[共") + n + QStringLiteral("笔]");
}
