/*
 * Carries the state of a saved trip or upkeep over to its car with one conditional UPDATE.
 * writer() fixes the car, state and date while the save is prepared, and the function it returns
 * passes them to follow() later.
 */
#include "carstate.h"

#include <sqlquery.h>

StoreResult CarState::follow(int carId, const QString &state, const QVariant &recordDate)
{
    StoreResult r;
    if (carId < 1)
        return r;
    // A record without a date counts as the latest one.
    SqlQuery q(QStringLiteral("UPDATE tlcarmang SET shabitus=:state WHERE iID=:car"
                              " AND NOT EXISTS (SELECT 1 FROM tlcarusemang WHERE iFK6035=:car1 AND dDate>:date1)"
                              " AND NOT EXISTS (SELECT 1 FROM tlcarsupport WHERE iFK6035=:car2 AND dDate>:date2)"));
    // The comparison is strict, so a record of the same date does not block the write: of two
    // trips on one day, the one saved last sets the state.
    q.bind(QStringLiteral("state"), state)
        .bind(QStringLiteral("car"), carId)
        .bind(QStringLiteral("car1"), carId)
        .bind(QStringLiteral("car2"), carId)
        .bind(QStringLiteral("date1"), recordDate)
        .bind(QStringLiteral("date2"), recordDate);
    if (!q.exec()) {
        r.outcome = StoreResult::DbError;
        r.error = q.lastError();
    }
    return r;
}

std::function<StoreResult(int id)> CarState::writer(int carId, const RecordSave &save, const QString &shownState)
{
    QVariant date;
    RecordStore::convert(RecordField(QStringLiteral("dDate")), save.values.value(QStringLiteral("dDate")), &date);
    const QString state = shownState;
    // Captured by value because this runs after writer() has returned. The record id it receives
    // is not needed.
    return [carId, state, date](int) { return follow(carId, state, date); };
}
