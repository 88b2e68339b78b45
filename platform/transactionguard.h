#pragma once
#include <functional>

// Runs a multi-row write as one unit: rolls back unless commit() was called.
// Guards nest: an inner guard becomes a savepoint of the outer transaction.
//
// A transaction that cannot begin leaves the guard inactive: the caller
// looks at active() before its first write and reports the failure as it
// reports a failed write. Until such a guard ends, the connection takes no
// writes at all, so statements run without looking fail instead of each
// committing on its own.
class TransactionGuard
{
public:
    TransactionGuard();
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] bool commit();
    // The same, with the outermost transaction's COMMIT handed to beside,
    // which runs it (on a thread while a progress goes on) and returns its
    // result; the program's connection must not be used meanwhile. A
    // savepoint is released here as commit() releases it.
    [[nodiscard]] bool commitBeside(const std::function<bool(const std::function<bool()> &)> &beside);
    void rollback();
    static int depth();

private:
    // Ends the guard after its COMMIT or RELEASE ran: rolled back if that
    // failed.
    bool settle(bool committed);
    bool m_active = false;
    bool m_refusing = false;
    int m_level = 0;
};
