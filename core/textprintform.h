#pragma once
#include <QString>

// The text print window ("TFmLVDatePrint") as its opener fills it: the text
// of its memo "REM_Date".
class TextPrintForm
{
public:
    virtual ~TextPrintForm() = default;
    virtual QString printText() const = 0;
    virtual void setPrintText(const QString &text) = 0;
};
