#pragma once
#include <QString>
#include <functional>

// Work that may keep the program busy for seconds where the user sees no
// window yet (text indexes and indexes of a large file built at the first
// start of a new version). Whoever does the work says how far it got;
// whoever can show windows sets a reporter that shows it, so a long start
// never looks like a hang. Without a reporter nothing is shown.
class LongWork
{
public:
    // what: the work's caption; done of total (total 0: not known).
    using Reporter = std::function<void(const QString &what, qint64 done, qint64 total)>;
    static void setReporter(Reporter reporter);
    static void report(const QString &what, qint64 done, qint64 total);
    // How often work reports while it goes on, in milliseconds: well inside
    // the tenth of a second a window may go without painting, even when a
    // busy machine wakes the reporting thread late.
    static constexpr int BeatMs = 20;

    // While alive, a single long statement of the program's connection
    // reports its work every BeatMs (done counting up, total 0),
    // so the window that shows it keeps painting.
    class Statement
    {
    public:
        explicit Statement(const QString &what);
        // The same for a statement that is one step of work whose progress
        // is known: each beat reports done of total again, so the window
        // keeps painting the bar where it stands.
        Statement(const QString &what, qint64 done, qint64 total);
        ~Statement();
        Statement(const Statement &) = delete;
        Statement &operator=(const Statement &) = delete;

    private:
        bool m_beating = false;
    };
};
