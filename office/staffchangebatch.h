#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <recordstore.h>

// Staff change records (tlhrextra) for several staff members at once: one
// record per member, each with the values typed in the form, the member's
// number, name and link, the member's department as category and the
// form's number; all of them in one transaction, so that a failure adds
// none and the form stays to be saved again.
class StaffChangeBatch
{
public:
    // One member of the staff file as a change record copies it.
    struct Member
    {
        int id = 0;
        QString no;
        QString name;
        QString sortNo;
        QString sortName;
        QString category() const { return sortNo + QLatin1Char('|') + sortName; }
    };

    // The member id of the staff file: Missing when the row is gone.
    static StoreResult readMember(int id, Member *member);

    // Adds a record for each of staffIds through store, from form (the
    // values, category and number of the form). A member whose department
    // is one of categories ("code|name" items the user may use) is filed
    // under it, any other under no category. Every record takes the form's
    // number (a blank one: the first record's id). Members deleted
    // meanwhile are skipped; *added counts the records.
    static StoreResult add(const RecordStore &store, const RecordSave &form, const QList<int> &staffIds,
                           const QStringList &categories, int *added);
};
