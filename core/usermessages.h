#pragma once
#include <QString>

class QWidget;

// Messages between the program's users: instant messages through the one
// message window, memo notes filed to users, and the message sounds.
class UserMessages
{
public:
    // The user's id, -10 when no user has the name.
    static int userIdByName(const QString &UserName);
    static void userIdsByNames(const QString &Names, QString &Ids);
    // The instant-message window (one for the program), or null before it
    // is created and after it is freed.
    static QWidget *messageWindow();
    // Mode -2 files a memo note to the named users; the other modes hand the
    // text to the instant-message window (receivers by name below 0, or
    // ReceiverId): -3 sends it unseen, -1 and 0 show the window, 1 shows and
    // hides it again.
    static void send(const QString &Ignored, const QString &Text, const QString &ReceiverNames, int ReceiverId,
                     int Mode);
    // Modes -2 and -3 save at once without showing (true when the note was
    // filed), 0 shows the note editor (true when it ended by a save).
    static bool saveMemoNote(const QString &ReceiverIds, const QString &ReceiverNames, const QString &Text, int Mode);
    static int editMemoNote(int NoteId, int TargetTop, int TargetLeft, int Ignored = 0);
    static void playSound(const QString &SoundName, int Kind);
};
