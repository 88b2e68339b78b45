#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// Who owns a customer and when he is to be contacted next: taking customers
// from the shared pool or from another page of the development window,
// giving them back to the pool, scheduling the next contact, and the
// manager's allocation and stage changes. Without widgets.
//
// A take or release names the salesman value the user saw on screen; the
// write happens only while the customer still has it, so of two users who
// take the same customer exactly one gets it and the other is told.
class CustomerOwnership
{
public:
    enum class Outcome {
        Done,     // the row was written
        Changed,  // the customer no longer has the salesman seen: nothing written
        Failed,   // the database refused (logged): nothing written
    };

    struct Category
    {
        QString code;
        QString name;
    };

    // The pool window's take: sResponPeople := user (and the category, when
    // one is given), only while the customer is still in the pool.
    static Outcome takeFromPool(int id, const QString &user, const std::optional<Category> &category = std::nullopt);

    // The development window's take: sResponPeople := user, the stage
    // "开发客户" and the next contact today, only while the customer's
    // salesman is still seenOwner (NULL counts as empty).
    static Outcome takeIntoDevelopment(int id, const QString &user, const QString &seenOwner, const QDate &today);

    // Gives the customer back to the pool (its stage stays); with a seen
    // owner only while the customer still has it. With nextContact the next
    // contact date is set in the same write.
    static Outcome release(int id, const std::optional<QString> &seenOwner,
                           const std::optional<QDate> &nextContact = std::nullopt);

    // Sets the next contact date (dReserve1) of the customers.
    static bool schedule(const QList<int> &ids, const QDate &date);

    // The manager's allocation: every customer gets the salesman value
    // (a user name or the pool), or the stage; one transaction, all or none.
    static bool assign(const QList<int> &ids, const QString &salesman);
    static bool setStage(const QList<int> &ids, const QString &stage);

private:
    static bool setColumn(const QList<int> &ids, const QString &column, const QVariant &value);
};
