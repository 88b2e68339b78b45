#pragma once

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
    void rollback();
    static int depth();

private:
    bool m_active = false;
    bool m_refusing = false;
    int m_level = 0;
};
