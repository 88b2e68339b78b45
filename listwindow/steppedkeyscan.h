#pragma once
#include "listquerybuilder.h"

#include <QList>
#include <memory>

class SqlQuery;

// The keys of every row a list condition matches, read by one statement
// that is stepped for a given time at a time, so that a search through
// millions of rows goes on between the window's events instead of in one
// of them. The statement stays open from one step to the next, as a query
// of the program's connection (closed with it); dropping the scan closes it.
class SteppedKeyScan
{
public:
    enum class Step { More, Done, Failed };

    SteppedKeyScan();
    ~SteppedKeyScan();
    SteppedKeyScan(const SteppedKeyScan &) = delete;
    SteppedKeyScan &operator=(const SteppedKeyScan &) = delete;

    // Readies the builder's key statement with its values, stepped first by
    // step(); false (logged) when it cannot be built or prepared.
    bool start(const ListQueryBuilder &builder);
    // Reads rows for about budgetNs nanoseconds (at least a few).
    Step step(qint64 budgetNs);
    // The keys found so far, in the order the statement gave them.
    const QList<int> &keys() const { return m_keys; }
    QList<int> takeKeys();

private:
    std::unique_ptr<SqlQuery> m_query;
    QList<int> m_keys;
};
