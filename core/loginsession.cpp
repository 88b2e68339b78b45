/*
 * Keeps the session's user data in step with the user table and runs the windows around a login.
 * The methods are static and share the one object behind session(); the address found by
 * localIpAddress goes into the login stamp.
 */
#include "loginsession.h"

#include "hostaddresses.h"
#include "session.h"
#include "sysuserstore.h"
#include "windowregistry.h"

#include <QDialog>
#include <QHostInfo>
#include <QWidget>
#include <modalrunner.h>
#include <optional>

void LoginSession::loadUser(int UserId)
{
    const std::optional<SysUserRow> user = SysUserStore::user(UserId);
    // Both rows are read before the session is touched, so the four fields change together or not
    // at all.
    const std::optional<SysGroupRow> group = user ? SysUserStore::group(user->iUserGroupNo) : std::nullopt;
    if (!group)
        return;
    Session &s = session();
    s.CurrentUserId = UserId;
    s.CurrentUserDbName = user->sUserName;
    s.CurrentUserGroupNo = user->iUserGroupNo;
    s.CurrentUserGroupName = group->sUGroupName;
}

void LoginSession::stampLogin(int UserId, int State)
{
    // A failing stamp is not worth stopping the user for (it is logged).
    if (State == 1 || State == 0)
        SysUserStore::stampLogin(UserId, State == 1, localIpAddress());
}

QString LoginSession::localIpAddress()
{
    return HostAddresses::resolve(QHostInfo::localHostName());
}

void LoginSession::setMainWindow(int Mode)
{
    QWidget *w = session().FmQuendaMain;
    if (!w)
        return;
    if (Mode == 0)
        w->close();
    else if (Mode == 1)
        w->setVisible(true);
}

void LoginSession::showLogin(int LockUser)
{
    const auto factory = WindowRegistry::instance().loginFactory();
    if (!factory)
        return;
    QDialog *dlg = factory(LockUser);
    if (!dlg)
        return;
    // Set only once a dialog exists, so a missing login window leaves the mode alone, and before
    // the modal run, which blocks.
    if (LockUser >= 0)
        session().LockScreenMode = 1;
    ModalRunner::run(dlg);
    delete dlg;
}
