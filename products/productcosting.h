#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

// The weighted average cost of the products, without widgets:
//   new cost = (stock at last costing × current cost + amount received)
//              / (stock at last costing + quantity received)
// counting the stock-in lines of posted bills ("已入库") dated from the day
// of the last costing up to the day before the costing date. A costing thus
// counts whole days only: lines of the costing day, whenever they are
// entered, belong to the next costing, and the stock kept for that costing
// leaves them out, so that every line is counted exactly once.
class ProductCosting
{
public:
    enum State { Listed, Computed, Unchanged, NoDivisor, Failed, Saved };

    struct Row
    {
        qint64 id = 0;
        QString no, name, warehouse;
        double lastStock = 0;  // fReserve2, rounded as shown
        double cost = 0;       // fReserve1, rounded as shown
        QDate lastDate;        // dReserve1; invalid when never costed
        double amount = 0;     // received since, money
        double quantity = 0;   // received since
        double newCost = 0;
        double stock = 0;      // fwhnow
        bool ticked = false;
        State state = Listed;
    };

    // The formula as the window shows it; it says what compute() does.
    static QString formulaText();
    // The formula itself; false when the divisor is 0.
    static bool weightedCost(double lastStock, double cost, double amount, double quantity, double *newCost);

    explicit ProductCosting(const QDate &costingDate);
    QDate costingDate() const { return m_date; }

    QList<Row> &rows() { return m_rows; }
    // Every product row under the warehouse categories, unticked. False
    // (with the user's message) on a failed read.
    bool fetch(QString *error);
    // Computes every row; progress is told (done, total) and returns false
    // to stop. False when a read failed (the rows that failed are marked
    // Failed, the others computed) or when stopped; *error says which.
    bool compute(const std::function<bool(int, int)> &progress, QString *error);
    bool computeRow(Row &row);
    // Writes the ticked rows in one transaction: the new cost to every row
    // of the product number, each row's own stock less the lines of the
    // costing day and after, and the costing date. Stopped or failed, it
    // writes nothing. The number of rows saved goes to *saved.
    bool save(const std::function<bool(int, int)> &progress, int *saved, QString *error);

private:
    QDate m_date;
    QList<Row> m_rows;
};
