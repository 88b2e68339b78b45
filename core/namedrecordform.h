#pragma once
#include <QString>

// An editor that tells the name of the record it holds (its "Edt_sName"),
// so that an opener can hand back the name of a record just made.
class NamedRecordForm
{
public:
    virtual ~NamedRecordForm() = default;
    virtual QString recordName() const = 0;
};
