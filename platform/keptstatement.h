#pragma once
#include "bulkstatement.h"

#include <QString>
#include <memory>

// A statement the program runs on every save of a document (a bill's lines,
// its stock), prepared once in the connection's life and kept prepared
// between saves: preparing the statements of a 200-line bill anew each time
// cost more than a tenth of its save. Unlike StatementCache's, these are
// kept inside a transaction too: SQLite prepares a kept statement again by
// itself when the schema changed, and they carry no column list of their
// own to go stale. While one holder has a text, another taking the same text
// gets a statement of its own, dropped after it. A statement taken starts
// without values. All are dropped when the connection closes. For the
// program's own connection, on the thread that opened it.
class KeptStatement
{
public:
    explicit KeptStatement(const QString &sql);
    ~KeptStatement();
    KeptStatement(const KeptStatement &) = delete;
    KeptStatement &operator=(const KeptStatement &) = delete;

    BulkStatement &operator*() { return *m_statement; }
    BulkStatement *operator->() { return m_statement.get(); }

    // At most this many are kept; the one unused longest goes.
    static constexpr int Most = 32;
    // Drops every kept statement: before the connection closes.
    static void clear();
    static int size();
    // How many statements holders prepared since the process started (a
    // kept one taken again is not prepared).
    static qint64 prepares();

private:
    QString m_sql;
    std::unique_ptr<BulkStatement> m_statement;
};
