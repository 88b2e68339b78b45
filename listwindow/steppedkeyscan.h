#pragma once
#include "listquerybuilder.h"

#include <QList>
#include <QString>
#include <memory>

struct sqlite3_stmt;

// The keys of every row a list condition matches, read by one statement
// that is stepped for a given time at a time, so that a search through
// millions of rows goes on between the window's events instead of in one
// of them. The statement stays open from one step to the next; dropping
// the scan closes it.
class SteppedKeyScan
{
public:
    enum class Step { More, Done, Failed };

    SteppedKeyScan();
    ~SteppedKeyScan();
    SteppedKeyScan(const SteppedKeyScan &) = delete;
    SteppedKeyScan &operator=(const SteppedKeyScan &) = delete;

    // Prepares the builder's key statement on the program's connection;
    // false (logged) when it cannot be prepared or bound.
    bool start(const ListQueryBuilder &builder);
    // Reads rows for about budgetNs nanoseconds (at least one row).
    Step step(qint64 budgetNs);
    // The keys found so far, in the order the statement gave them.
    const QList<int> &keys() const { return m_keys; }
    QList<int> takeKeys();

private:
    struct Finalizer
    {
        void operator()(sqlite3_stmt *st) const;
    };
    std::unique_ptr<sqlite3_stmt, Finalizer> m_statement;
    QString m_sql;
    QList<int> m_keys;
};
