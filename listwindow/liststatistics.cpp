#include "liststatistics.h"

#include "listquerybuilder.h"
#include <moduletraitsregistry.h>
#include <rightsstring.h>

#include <algorithm>

namespace {
QString money(double v) { return QString::number(v, 'f', 2); }
QString qty(double v) { return QString::number(v, 'f', 1); }
} // namespace

ListStatistics::ListStatistics(const Options &o) : m_o(o)
{
    if (const std::optional<ListSums> &sums = ModuleTraitsRegistry::get(o.moduleNo).Sums)
        m_sums = *sums;
}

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

bool ListStatistics::chanceRate() const
{
    return m_sums && !m_sums->RateColumn.isEmpty()
           && m_o.groupExpression.compare(m_sums->RateColumn, Qt::CaseInsensitive) == 0;
}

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

void ListStatistics::addRow(const QVariantMap &r)
{
    auto v = [&](const char *k) { return r.value(QLatin1String(k)).toDouble(); };
    using R = ListSums::Report;
    const int count = r.value(QStringLiteral("amycount")).toInt();
    ++m_groups;
    m_n += count;
    if (is(R::StockLines) && m_o.filterOn) {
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
    row.caption = QStringLiteral("%1").arg(m_rows.size() + 1, 6, 10, QLatin1Char('0'));
    row.cells << title << QString::number(count);
    QList<double> nums = {double(count)};
    QStringList texts;
    auto add = [&](double x, bool quantity = false) { nums << x; texts << (quantity ? qty(x) : money(x)); };
    QString label;
    double point = v("amysum");
    const QString byCount = QString::number(count) + QStringLiteral("笔");
    if (hasAggregates())
        m_a += v("amysum");
    if (is(R::CountedAmount)) {
        add(v("amysum"));
        point = count;
    } else if (is(R::Lines)) {
        add(v("amycount2"));
        add(v("amysum"));
        label = QStringLiteral("[数量") + qty(v("amycount2")) + QLatin1Char(']');
        m_b += v("amycount2");
    } else if (is(R::SalesBills)) {
        add(v("amycount2"));
        add(v("amysum"));
        add(v("amysum2"));
        if (pos(RightsString::SeeCosts)) {
            add(v("amysumcb"));
            add(v("amysum2") - v("amysumcb"));
            add(v("amysum2") == 0 ? 0 : (v("amysum2") - v("amysumcb")) * 100 / v("amysum2"));
        }
        label = byCount;
        const bool cost = m_o.searchField.toUpper() == QStringLiteral("FRESERVE1");
        m_b += cost ? v("amysumcb") : v("amysum2");
        point = cost ? v("amysumcb") : v("amysum2");
    } else if (is(R::Slips)) {
        add(v("amysum"));
        add(v("amysum2"));
        label = QStringLiteral("[收") + money(v("amysum")) + QStringLiteral(" 支") + money(v("amysum2")) + QLatin1Char(']');
        m_b += v("amysum2");
        point = count;
    } else if (is(R::Goods)) {
        add(v("amycount2"), true);
        add(v("fReserve1"));
        add(v("amysum"));
        label = QStringLiteral("[数量") + qty(v("amycount2")) + QLatin1Char(']');
        m_b += v("amycount2");
    } else if (is(R::StockBills)) {
        add(v("amysum"));
        add(v("amycount2"));
        if (pos(RightsString::SeePrices))
            add(v("amysum2"));
        label = QStringLiteral("[数量") + qty(v("amycount2")) + QLatin1Char(']');
        m_b += v("amycount2");
    } else if (is(R::StaffExtras)) {
        add(v("amysum"));
        add(v("amysum2"));
        label = QStringLiteral("[金额") + qty(v("amysum2")) + QLatin1Char(']');
        m_b += v("amysum2");
    } else if (is(R::Contracts)) {
        add(v("amysum"));
        if (m_o.dataStructureVersion > 1006 && pos(RightsString::SeeCosts)) {
            add(v("amysumcb"));
            add(v("amycount2"));
            add(v("amysum2"));
        }
        label = byCount;
    } else if (is(R::Products)) {
        add(v("amycount2"));
        add(v("amysumxsj"));
        add(v("amysum"));
        add(v("amysum2"));
        add(v("amysum") - v("amysum2"));
        label = QStringLiteral("[折后") + money(v("amysum")) + QStringLiteral(" 成本") + money(v("amysum2")) + QLatin1Char(']');
        m_b += v("amysum2");
        m_q += v("amycount2");
        point = v("amycount2");
    } else if (is(R::StockLines)) {
        add(v("amycount2"));
        if (pos(RightsString::SeePrices))
            add(v("amysum"));
        label = QStringLiteral("[数量") + qty(v("amycount2")) + QLatin1Char(']');
        m_b += v("amycount2");
        point = pos(RightsString::SeePrices) ? v("amysum") : count;
    } else if (hasAggregates()) {
        add(v("amysum"));
        if (chanceRate()) {
            QString rate = title == QStringLiteral("未填写") ? QStringLiteral("0%")
                         : title == QStringLiteral("成交") ? QStringLiteral("100%") : title;
            bool ok = false;
            const double pct = rate.left(rate.size() - 1).toDouble(&ok);
            add(ok ? v("amysum") * pct / 100 : 0);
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
    m_totals.resize(std::max(m_totals.size(), nums.size()));
    for (qsizetype c = 0; c < nums.size(); ++c)
        m_totals[c] += nums.at(c);
}

QList<ListStatistics::Row> ListStatistics::rows(qsizetype first) const
{
    QList<Row> out = m_rows.mid(first);
    if (m_rows.isEmpty() || first > m_rows.size())   // the total is the row after the last
        return out;
    Row total;
    total.caption = QStringLiteral("合计");
    total.cells << QString();
    for (qsizetype c = 0; c < m_totals.size(); ++c) {
        if (is(ListSums::Report::SalesBills) && c == m_totals.size() - 1 && pos(RightsString::SeeCosts))
            total.cells << QStringLiteral("均:") + money(m_totals.at(c) / double(m_rows.size()));
        else
            total.cells << money(m_totals.at(c));
    }
    out << total;
    return out;
}

ListStatistics::Mark ListStatistics::mark() const
{
    return Mark{m_rows.size(), m_groups, m_n, m_a, m_b, m_q, m_totals};
}

void ListStatistics::rewind(const Mark &m)
{
    m_rows.resize(m.rows);
    m_groups = m.groups;
    m_n = m.n;
    m_a = m.a;
    m_b = m.b;
    m_q = m.q;
    m_totals = m.totals;
}

QString ListStatistics::chartTitle() const
{
    const QString t = m_o.titleText;
    const QString n = QString::number(m_n);
    using R = ListSums::Report;
    if (is(R::CountedAmount))
        return t + QStringLiteral("统计[共") + n + QStringLiteral("笔]");
    if (is(R::Lines) && m_sums->TitleNamesCount)
        return t + QStringLiteral("总额") + money(m_a) + QStringLiteral("总数") + qty(m_b);
    if (is(R::SalesBills))
        return t + QStringLiteral("统计[共") + n
               + (m_o.searchField.toUpper() == QStringLiteral("FRESERVE1") ? QStringLiteral("笔] 销售成本总额：")
                                                                           : QStringLiteral("笔] 折后销售总额："))
               + qty(m_b);
    if (is(R::Slips))
        return t + QStringLiteral("统计[收") + money(m_a) + QStringLiteral(" 支") + money(m_b) + QLatin1Char(']');
    if (is(R::StockBills))
        return t + QStringLiteral("统计[总运费") + money(m_a) + QStringLiteral("总数") + qty(m_b) + QLatin1Char(']');
    if (is(R::StaffExtras))
        return t + QStringLiteral("统计[共") + n + QStringLiteral("笔]\n总积分") + money(m_a) + QStringLiteral("总额") + qty(m_b);
    if (is(R::Contracts))
        return t + QStringLiteral("统计[共") + n + QStringLiteral("笔][合同总额") + money(m_a) + QLatin1Char(']');
    if (is(R::Products))
        return t + QStringLiteral("产品总数[") + money(m_q) + QStringLiteral("]\n折后总额[") + money(m_a)
               + QStringLiteral("] 成本总额[") + money(m_b) + QStringLiteral("] [折-成=") + money(m_a - m_b) + QLatin1Char(']');
    if (is(R::StockLines))
        return pos(RightsString::SeePrices) ? t + QStringLiteral("总额") + money(m_a) + QStringLiteral("总数") + qty(m_b)
                       : t + QStringLiteral("总数") + qty(m_b);
    if (hasAggregates())
        return t + QStringLiteral("统计[总额") + money(m_a) + QLatin1Char(']');
    return t + QStringLiteral("统计[共") + n + QStringLiteral("笔]");
}
