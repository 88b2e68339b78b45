#pragma once
#include <QString>

class QTreeWidget;

// The services the main window calls that core provides beside it (memo
// notes, alarm clock, automatic backup, the shared customer pool, the
// start-here window, module libraries). Each call is
// forwarded from here, so the main window names each of them once.
class MainWindowServices
{
public:
    // Unread notes for the user (at most 20).
    static int loadUnreadMemos(QTreeWidget *list, int userId);
    static void playMessageSound(const QString &text, int moduleNo);
    static void autoBackupStep(int mode);
    static void showAlarmClock(int mode);
    static void showNavigator(int mode);
    static void freeModuleLibraries();
    static void editMemoNote(int noteId, int top, int left);
    static void openNoteList(int unreadOnly);
    static void openSharedCustomerPool(int moduleNo);
    static void showModuleGroupHelp(const QString &address, int mode);
};
