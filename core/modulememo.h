#pragma once
#include <QString>

class QPlainTextEdit;

// A module's notes, kept in its catalogue row and edited in a memo box.
class ModuleMemo
{
public:
    // Mode 0 reads the module's notes into Memo, mode 1 stores Memo's text;
    // a database failure is shown. Text is only cleared.
    static void exchange(QPlainTextEdit *Memo, int ModuleNo, int Mode, QString &Text);
};
