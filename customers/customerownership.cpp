/*
 * Writes the owner, stage and next-contact date of customers in tlcustomercom. The methods for a
 * single customer can name the expected owner in the WHERE clause, so an update that comes after
 * somebody else's matches no row and is reported as Changed instead of overwriting it. The methods
 * for lists of ids go through setColumn, which makes no such check and commits only after every
 * statement has succeeded.
 */
#include "customerownership.h"

#include "customermodules.h"

#include <sqlquery.h>
#include <transactionguard.h>

namespace {
// Changed covers an id that does not exist as well as a customer whose owner is no longer the
// expected one.
CustomerOwnership::Outcome outcomeOf(SqlQuery &q)
{
    if (!q.exec())
        return CustomerOwnership::Outcome::Failed;
    return q.numRowsAffected() > 0 ? CustomerOwnership::Outcome::Done : CustomerOwnership::Outcome::Changed;
}

// Ids bound one by one, a few hundred to a statement.
constexpr int IdsPerStatement = 500;
} // namespace

// Of two salesmen taking the same customer, the second no longer finds the pool as owner and gets
// Changed. The stage stays as it was.
CustomerOwnership::Outcome CustomerOwnership::takeFromPool(int id, const QString &user,
                                                           const std::optional<Category> &category)
{
    SqlQuery q(QStringLiteral("UPDATE tlcustomercom SET sResponPeople=:asResponPeople%1 WHERE iID=:id AND sResponPeople=:pool")
                   .arg(category ? QStringLiteral(",sSortNo=:asSortNo,sSortName=:asSortName") : QString()));
    q.bind(QStringLiteral("asResponPeople"), user).bind(QStringLiteral("id"), id).bind(QStringLiteral("pool"), CustomerModules::SharedPool);
    if (category)
        q.bind(QStringLiteral("asSortNo"), category->code).bind(QStringLiteral("asSortName"), category->name);
    return outcomeOf(q);
}

CustomerOwnership::Outcome CustomerOwnership::takeIntoDevelopment(int id, const QString &user, const QString &seenOwner,
                                                                  const QDate &today)
{
    // COALESCE turns a NULL owner into a value that can be compared; NULL itself equals nothing,
    // so a customer without an owner could not be taken.
    SqlQuery q(QStringLiteral("UPDATE tlcustomercom SET sResponPeople=:asResponPeople,sReserve1=:asReserve1,dReserve1=:adReserve1 "
                              "WHERE iID=:id AND COALESCE(sResponPeople,'')=:seen"));
    q.bind(QStringLiteral("asResponPeople"), user)
        .bind(QStringLiteral("asReserve1"), CustomerModules::StageDeveloping)
        .bind(QStringLiteral("adReserve1"), SqlQuery::dateText(today))
        .bind(QStringLiteral("id"), id)
        .bind(QStringLiteral("seen"), seenOwner);
    return outcomeOf(q);
}

// Without seenOwner the customer is released whoever owns it, and without nextContact its date
// stays. The SQL text and the bindings follow the same two conditions and must be changed
// together.
CustomerOwnership::Outcome CustomerOwnership::release(int id, const std::optional<QString> &seenOwner,
                                                      const std::optional<QDate> &nextContact)
{
    QString sql = QStringLiteral("UPDATE tlcustomercom SET sResponPeople=:asResponPeople");
    if (nextContact)
        sql += QStringLiteral(",dReserve1=:adReserve1");
    sql += QStringLiteral(" WHERE iID=:id");
    if (seenOwner)
        sql += QStringLiteral(" AND COALESCE(sResponPeople,'')=:seen");
    SqlQuery q(sql);
    q.bind(QStringLiteral("asResponPeople"), CustomerModules::SharedPool).bind(QStringLiteral("id"), id);
    if (nextContact)
        q.bind(QStringLiteral("adReserve1"), SqlQuery::dateText(*nextContact));
    if (seenOwner)
        q.bind(QStringLiteral("seen"), *seenOwner);
    return outcomeOf(q);
}

bool CustomerOwnership::schedule(const QList<int> &ids, const QDate &date)
{
    return setColumn(ids, QStringLiteral("dReserve1"), SqlQuery::dateText(date));
}

bool CustomerOwnership::assign(const QList<int> &ids, const QString &salesman)
{
    return setColumn(ids, QStringLiteral("sResponPeople"), salesman);
}

bool CustomerOwnership::setStage(const QList<int> &ids, const QString &stage)
{
    return setColumn(ids, QStringLiteral("sReserve1"), stage);
}

// The column name becomes part of the SQL text, as a placeholder cannot stand for it, so callers
// pass fixed names; the value and the ids are bound.
bool CustomerOwnership::setColumn(const QList<int> &ids, const QString &column, const QVariant &value)
{
    if (ids.isEmpty())
        return true;
    TransactionGuard tx;
    if (!tx.active())
        return false;
    // 1200 ids make three statements of 500, 500 and 200. The placeholders start again at :i0 in
    // each.
    for (qsizetype from = 0; from < ids.size(); from += IdsPerStatement) {
        const QList<int> part = ids.mid(from, IdsPerStatement);
        QStringList names;
        for (qsizetype i = 0; i < part.size(); ++i)
            names << QStringLiteral(":i%1").arg(i);
        SqlQuery q(QStringLiteral("UPDATE tlcustomercom SET %1=:value WHERE iID IN (%2)").arg(column, names.join(QLatin1Char(','))));
        q.bind(QStringLiteral("value"), value);
        for (qsizetype i = 0; i < part.size(); ++i)
            q.bind(QStringLiteral("i%1").arg(i), part.at(i));
        if (!q.exec())
            return false;
    }
    return tx.commit();
}
