#include "mainwindowservices.h"

#include <QTreeWidget>
#include <coremodules.h>
#include <moduleservices.h>
#include <sharedservices.h>

int MainWindowServices::loadUnreadMemos(QTreeWidget *list, int)
{
    // Only counts the unread notes other users left (at most 20).
    return DM->LoadMemos(list, MemoList::UnreadCount);
}

void MainWindowServices::playMessageSound(const QString &text, int moduleNo)
{
    dmNormal->PlayMessageSound(text, moduleNo);
}

void MainWindowServices::autoBackupStep(int mode)
{
    dmNormal->AutoBackupStep(mode);
}

void MainWindowServices::showAlarmClock(int mode)
{
    dmNormal->ShowAlarmClock(mode);
}

void MainWindowServices::showNavigator(int mode)
{
    DM->ShowNavigator(mode, 0);
}

void MainWindowServices::freeModuleLibraries()
{
    DM->FreeModuleLibraries();
}

void MainWindowServices::editMemoNote(int noteId, int top, int left)
{
    dmNormal->EditMemoNote(noteId, top, left);
}

void MainWindowServices::openNoteList(int unreadOnly)
{
    DM->OpenNoteList(unreadOnly);
}

void MainWindowServices::openSharedCustomerPool(int moduleNo)
{
    dmNormal->OpenSharedCustomerPool(QString(), QString(), moduleNo, -3);
}

void MainWindowServices::showModuleGroupHelp(const QString &address, int mode)
{
    dmNormal->ShowModuleGroupHelp(address, mode);
}
