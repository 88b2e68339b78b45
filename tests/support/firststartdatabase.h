#pragma once
#include <QLockFile>
#include <QString>
#include <memory>

// The database a first start makes, kept once per test run and copied into
// the data folder of each test that starts the program on an empty one:
// installing the schema and the demonstration data costs many times the
// copy. A kept database is named after what decides its content: the schema
// scripts, the seed and upgrade steps this test program registered, and the
// day (demonstration records are dated from today).
//
// The kept files live in $QUENDA_FIRST_START_DIR, which ctest empties at the
// start of every run so that no file outlives the build that made it; a test
// program run by hand keeps them in a folder of its own that goes when it
// ends. One lock file per name lets test programs running side by side make
// each kind once.
class FirstStartDatabase
{
public:
    // Takes the lock of this program's kind, waiting while another test
    // program makes it.
    FirstStartDatabase();
    ~FirstStartDatabase();
    FirstStartDatabase(const FirstStartDatabase &) = delete;
    FirstStartDatabase &operator=(const FirstStartDatabase &) = delete;

    // Whether a start on the database file would make a new database: the
    // folder is there and neither the file nor a log beside it.
    static bool wouldBeMade(const QString &path);
    // Copies the kept database to path; false, leaving nothing there, when
    // none is kept yet.
    bool copyTo(const QString &path) const;
    // Keeps the open database, which a first start has just made, page by
    // page as it is.
    bool keepOpenDatabase() const;

private:
    QString m_file;
    std::unique_ptr<QLockFile> m_lock;
};
