#pragma once
#include <QString>

// A window whose field labels ("Lbl_" + column) can take the captions the
// users gave their own fields.
class FieldCaptionForm
{
public:
    virtual ~FieldCaptionForm() = default;
    // False when the window has no label for the column.
    virtual bool setFieldCaption(const QString &column, const QString &caption) = 0;
};
