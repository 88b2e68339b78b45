/*
 * Passes the main window's calls on to core's functions and keeps no state. Some calls fix
 * arguments that the main window has no say in.
 */
#include "mainwindowservices.h"

#include <QTreeWidget>
#include <coremodules.h>
#include <modulelibraries.h>
#include <windowopeners.h>
#include <usermessages.h>
#include <lookuplists.h>
#include <autobackup.h>

// The user id is ignored, so the count does not depend on which id the caller passes.
int MainWindowServices::loadUnreadMemos(QTreeWidget *list, int)
{
    // Only counts the unread notes other users left (at most 20).
    return LookupLists::loadMemos(list, MemoList::UnreadCount);
}

void MainWindowServices::playMessageSound(const QString &text, int moduleNo)
{
    UserMessages::playSound(text, moduleNo);
}

void MainWindowServices::autoBackupStep(int mode)
{
    AutoBackup::step(mode);
}

void MainWindowServices::showAlarmClock(int mode)
{
    WindowOpeners::showAlarmClock(mode);
}

void MainWindowServices::showNavigator(int mode)
{
    // The second argument is fixed at 0; callers choose the mode alone.
    WindowOpeners::showNavigator(mode, 0);
}

void MainWindowServices::freeModuleLibraries()
{
    ModuleLibraries::instance().freeAll();
}

void MainWindowServices::editMemoNote(int noteId, int top, int left)
{
    UserMessages::editMemoNote(noteId, top, left);
}

void MainWindowServices::openNoteList(int unreadOnly)
{
    WindowOpeners::openNoteList(unreadOnly);
}

void MainWindowServices::openSharedCustomerPool(int moduleNo)
{
    // Both texts are empty and the last argument is fixed at -3, so the module number is the one
    // thing a caller can vary.
    WindowOpeners::openSharedCustomerPool(QString(), QString(), moduleNo, -3);
}

void MainWindowServices::showModuleGroupHelp(const QString &address, int mode)
{
    WindowOpeners::showModuleGroupHelp(address, mode);
}
