// Catalogue and rights checks of ModuleServices.
#include "moduleservices.h"

#include "formlauncher.h"
#include "groupmoduletree.h"
#include "modulecatalogue.h"
#include "moduledispatcher.h"
#include "modulefields.h"
#include "rightsstring.h"
#include "session.h"
#include "sysuserstore.h"

#include <QPlainTextEdit>
#include <dialogs.h>

// Quiet suppresses only the message; the result is the same. A position without a refusal text is
// refused silently.
bool ModuleServices::CheckRight(const QString &RightsText, int Position, bool Quiet)
{
    if (RightsString::granted(RightsText, Position))
        return true;
    const QString refusal = RightsString::refusalMessage(Position);
    if (!Quiet && !refusal.isEmpty())
        Dialogs::info(refusal);
    return false;
}

bool ModuleServices::ModuleInTree(int ModuleNo, int Warn)
{
    GroupModuleTree &tree = GroupModuleTree::instance();
    // The tree must be prepared for the current user's group before contains() is asked, as the
    // answer depends on that group.
    tree.ensure(session().CurrentUserGroupNo);
    if (tree.contains(ModuleNo))
        return true;
    // Only the value 1 produces a message; any other refuses silently.
    if (Warn != 1)
        return false;
    // No rights screen can grant a module this program does not have.
    if (!ModuleCatalogue::listed(ModuleNo))
        FormLauncher::tellNotAvailable(QStringLiteral("module %1").arg(ModuleNo));
    else
        Dialogs::info(ModuleDispatcher::NoRightsText);
    return false;
}

bool ModuleServices::IsFieldFlagged(const QString &FieldName, int ModuleNo, int)
{
    // No value means the read failed. The user is told, and the field then counts as not flagged.
    const std::optional<bool> flagged = ModuleFields::isFlagged(FieldName, ModuleNo);
    if (!flagged)
        Dialogs::error(QStringLiteral("访问数据出现错误npro20100626-01！"));
    return flagged.value_or(false);
}

// Mode 0 loads the memo into the widget, mode 1 saves the widget's text, and other modes do
// nothing. After a failed load the widget keeps what it showed. Text comes back empty in each
// case.
void ModuleServices::ModuleMemo(QPlainTextEdit *Memo, int ModuleNo, int Mode, QString &Text)
{
    Text.clear();
    if (!Memo)
        return;
    if (Mode == 0) {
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

bool ModuleServices::CheckAdminPassword(const QString &Password)
{
    return SysUserStore::administratorPasswordIs(Password);
}
