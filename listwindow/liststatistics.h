#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <listsums.h>
#include <moneyamount.h>
#include <optional>

// The statistics report of a module list: one row per group of the
// statistics statement, the module's sums, a "合计" row and the chart title
// and points. Plain data; the window shows it.
class ListStatistics
{
public:
    struct Column { QString title; int width; };
    struct Row { QString caption; QStringList cells; double chartValue = 0; QString chartLabel; };
    struct Options
    {
        int moduleNo = 0;
        int grouping = 0;
        QString rightsText;
        int dataStructureVersion = 1012;
        QString searchField;        // upper-cased tests ("FRESERVE1")
        QString groupExpression;
        QString titleText;          // T of the chart title
        bool filterOn = false;      // chart filter (7011, 7012)
        bool filterByProducts = false;
        int filterCompare = 0;      // 0 less, 1 equal, 2 greater
        double filterThreshold = 5;
    };

    explicit ListStatistics(const Options &o);

    QList<Column> columns() const;
    // Adds one result row (the statistics statement's columns by name).
    void addRow(const QVariantMap &r);
    // The report rows from the first-th on, with the "合计" row last when
    // there are rows (the row after the last group's).
    QList<Row> rows(qsizetype first = 0) const;
    QString chartTitle() const;
    int recordTotal() const { return m_n; }
    qsizetype rowCount() const { return m_rows.size(); }
    // The result rows added, those the chart filter left out included.
    int groupCount() const { return m_groups; }

    // A numeric cell of a row and of the total: an amount in cents, or a
    // count shown with its decimals.
    struct Figure
    {
        bool money = false;
        MoneyAmount::Cents cents{};
        double count = 0;
    };
    // Where the report stands; rewind() takes it back there, dropping the
    // rows added since. A group still being read is added for the time
    // being and dropped when more of it comes.
    struct Mark
    {
        qsizetype rows = 0;
        int groups = 0, n = 0;
        MoneyAmount::Cents a{}, bMoney{};
        double bCount = 0, q = 0;
        QList<Figure> totals;
    };
    Mark mark() const;
    void rewind(const Mark &m);

private:
    bool pos(int p) const;
    bool hasAggregates() const;
    bool chanceRate() const;
    bool is(ListSums::Report kind) const;
    ListStatistics::Options m_o;
    std::optional<ListSums> m_sums;   // the module's, none when it counts only
    QList<Row> m_rows;
    QList<Figure> m_totals;   // the sums of the numeric cells, column by column
    int m_groups = 0;
    int m_n = 0;
    // The chart title's sums: the amounts in cents, the counts as read.
    MoneyAmount::Cents m_a{}, m_bMoney{};
    double m_bCount = 0, m_q = 0;
};
