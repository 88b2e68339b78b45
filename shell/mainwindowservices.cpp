#include "mainwindowservices.h"

#include "unreadnotes.h"

// The calls below lead to services that arrive with the data modules'
// message, opener and backup sections; until then they do nothing.

int MainWindowServices::loadUnreadMemos(QTreeWidget *, int userId)
{
    return UnreadNotes::count(userId);
}

void MainWindowServices::playMessageSound(const QString &, int) {}
void MainWindowServices::autoBackupStep(int) {}
void MainWindowServices::showAlarmClock(int) {}
void MainWindowServices::showNavigator(int) {}
void MainWindowServices::freeModuleLibraries() {}
void MainWindowServices::editMemoNote(int, int, int) {}
void MainWindowServices::openNoteList(int) {}
void MainWindowServices::openSharedCustomerPool(int) {}
void MainWindowServices::showModuleGroupHelp(const QString &, int) {}
