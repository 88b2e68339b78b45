/*
 * Answers rights questions from three sources: a rights text, the current group's module tree and
 * the column catalogue. Each check returns a plain yes or no and can show the user a message when
 * the answer is no.
 */
#include "rights.h"

#include "formlauncher.h"
#include "groupmoduletree.h"
#include "modulecatalogue.h"
#include "moduledispatcher.h"
#include "modulefields.h"
#include "rightsstring.h"
#include "session.h"

#include <dialogs.h>

bool Rights::check(const QString &rightsText, int position, bool quiet)
{
    if (RightsString::granted(rightsText, position))
        return true;
    // Positions without a message of their own are refused silently, even when quiet is false.
    const QString refusal = RightsString::refusalMessage(position);
    if (!quiet && !refusal.isEmpty())
        Dialogs::info(refusal);
    return false;
}

bool Rights::inTree(int moduleNo, int warn)
{
    GroupModuleTree &tree = GroupModuleTree::instance();
    // The tree must be loaded for the current user's group before contains() can answer for it.
    tree.ensure(session().CurrentUserGroupNo);
    if (tree.contains(moduleNo))
        return true;
    if (warn != 1)
        return false;
    // No rights screen can grant a module this program does not have.
    if (!ModuleCatalogue::listed(moduleNo))
        FormLauncher::tellNotAvailable(QStringLiteral("module %1").arg(moduleNo));
    else
        Dialogs::info(ModuleDispatcher::NoRightsText);
    return false;
}

bool Rights::fieldFlagged(const QString &fieldName, int moduleNo)
{
    // An empty optional means the read failed, which is told to the user, unlike a plain false.
    const std::optional<bool> flagged = ModuleFields::isFlagged(fieldName, moduleNo);
    if (!flagged)
        Dialogs::dbError(QStringLiteral("访问数据出现错误npro20100626-01！"));
    return flagged.value_or(false);
}
