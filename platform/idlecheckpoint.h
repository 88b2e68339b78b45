#pragma once
#include <QObject>
#include <QTimer>

struct sqlite3;

// SQLite folds its write-ahead log back into the database file when a commit
// makes the log long: that commit, a user's save, then waits for the copy.
// Here the program's connection does it when nothing else happens instead:
// each commit restarts a short timer, and the log is folded back once no
// commit followed for a moment (between two events of the program, never
// inside a save). Only a log that grew very long without a pause (a batch
// job without an event loop) is folded back at the commit, so it stays
// bounded.
class IdleCheckpoint : public QObject
{
public:
    static constexpr int QuietMs = 400;
    // While a statement keeps reading, each refused try waits twice as long
    // as the last before the next, up to this.
    static constexpr int MaxRetryMs = 6400;
    static constexpr int LongLogPages = 50000;

    // Takes over the connection's checkpoints (after it was opened).
    static void install(sqlite3 *db);
    // Before the connection closes.
    static void remove();
    // Folds the log back now (PASSIVE); false when it could not.
    static bool checkpoint();
    // Log pages written since the last checkpoint, as the last commit said.
    static int pendingPages();
    // The wait before the next try: QuietMs, or longer while a statement
    // kept refusing.
    static int retryMs();

    // While a hold lives, nothing folds the log back: commits only append
    // to the log, and the database file stays as it was when the hold
    // began (a backup reads it meanwhile). The log is folded back soon
    // after the last hold ends.
    class Hold
    {
    public:
        Hold();
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
        // Folds the whole log back into the database file and empties it;
        // false when it could not (a statement still reading, a
        // transaction still open), and the file then lags behind the log.
        bool foldAll();
        // The frames at the start of the log that the database file lacks
        // (up to the last commit): 0 when the file holds every commit, -1
        // when not known (a log left by a program that ended without
        // closing, before its first checkpoint or commit here). While the
        // hold lives, the file and these frames stay as they are, whatever
        // is saved meanwhile.
        int unfoldedFrames() const;
        // True while the connection the hold began on is still open: its
        // close would have folded the log back.
        bool kept() const;

    private:
        quint64 m_installs;
    };

private:
    explicit IdleCheckpoint(sqlite3 *db);
    static int onCommit(void *self, sqlite3 *db, const char *name, int pages);
    sqlite3 *m_db;
    QTimer m_quiet;
    int m_pages = 0;
    // The log's frames up to its last commit, and how many of them the
    // last checkpoint copied into the file; known once a checkpoint or a
    // commit told.
    int m_frames = 0;
    int m_folded = 0;
    bool m_known = true;
    // The last checkpoint was refused while a statement was reading.
    bool m_refusedByReader = false;
    // Restarts the quiet timer with the first wait.
    void restartQuiet();
};
