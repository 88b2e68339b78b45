#pragma once
#include <QString>

class RelatedPickerSetup;

// What the core needs of the record picker window of a linked field (the
// window itself belongs to the module framework and is registered by name
// "TFmMyTableFSelect_f").
class RelatedRecordPicker
{
public:
    virtual ~RelatedRecordPicker() = default;
    virtual void setup(const RelatedPickerSetup &setup) = 0;
    virtual QString chosenText() const = 0;
    virtual int chosenId() const = 0;
    // The source module in use when the picker closed.
    virtual int sourceModule() const = 0;
};
