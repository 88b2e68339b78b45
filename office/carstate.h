#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <recordstore.h>

// The state column of a car (tlcarmang.shabitus) shows the state of the
// car's latest trip or upkeep. Saving a trip or an upkeep hands its state to
// its car here, inside the save's transaction, so that the record and the
// car's state are written together or not at all.
class CarState
{
public:
    // Writes state into car carId unless another trip or upkeep of that car
    // is dated later than recordDate (the record's own dDate, as stored), so
    // that an older record saved again leaves the newer state alone (a
    // deliberate departure from writing it after every save: an old trip
    // saved again would put a car in the garage back on the road). Ok
    // also when nothing is written (no car linked, a newer record, a car
    // that is gone); a refusal of the database is DbError.
    static StoreResult follow(int carId, const QString &state, const QVariant &recordDate);
    // The further write of a trip's or an upkeep's save: follow() with the
    // state as its box shows it (untrimmed: the car takes the very text)
    // and the record's date.
    static std::function<StoreResult(int id)> writer(int carId, const RecordSave &save, const QString &shownState);
};
