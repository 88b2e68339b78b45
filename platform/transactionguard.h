#pragma once

// Runs a multi-row write as one unit: rolls back unless commit() was called.
// Guards nest: an inner guard becomes a savepoint of the outer transaction.
class TransactionGuard
{
public:
    TransactionGuard();
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard &) = delete;
    TransactionGuard &operator=(const TransactionGuard &) = delete;

    bool active() const { return m_active; }
    bool commit();
    void rollback();
    static int depth();

private:
    bool m_active = false;
    int m_level = 0;
};
