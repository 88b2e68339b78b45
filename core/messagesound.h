#pragma once
#include <QString>

class QSoundEffect;

// Plays the short wave sounds of the message services from the folder
// "sound/msg" of the data folder. Playing is asynchronous; a missing file or
// a machine without a sound device stays silent and never blocks.
class MessageSound
{
public:
    // The kinds of sound the callers ask for; a memo reminder passes its
    // module number, which is why that kind has this value.
    enum Kind { NewMessage = 0, Named = 1, MemoReminder = 6075 };

    // The file that Kind would play for SoundName, or empty for none:
    // NewMessage falls back to "newmsg.wav", Named and MemoReminder play
    // only the named file.
    static QString fileFor(const QString &folder, const QString &SoundName, int Kind);
    // True when a file was handed to the player.
    static bool play(const QString &folder, const QString &SoundName, int Kind);
    // The main window's player MP_PhSoun while there is one, else a player
    // of the program's own.
    static QSoundEffect *player();
};
