/*
 * Moves a module's notes between a memo box and the module catalogue; without a box, or in a mode
 * other than 0 and 1, only Text is cleared.
 */
#include "modulememo.h"

#include "modulecatalogue.h"

#include <QPlainTextEdit>
#include <dialogs.h>

void ModuleMemo::exchange(QPlainTextEdit *Memo, int ModuleNo, int Mode, QString &Text)
{
    Text.clear();
    if (!Memo)
        return;
    if (Mode == 0) {
        // A failed read leaves the box as it was.
        const std::optional<QString> memo = ModuleCatalogue::memo(ModuleNo);
        if (!memo) {
            Dialogs::dbError();
            return;
        }
        Memo->setPlainText(*memo);
    } else if (Mode == 1) {
        if (!ModuleCatalogue::setMemo(ModuleNo, Memo->toPlainText()))
            Dialogs::dbError();
    }
}
