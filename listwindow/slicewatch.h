#pragma once
#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>

// Work a window does between its events comes in slices, each sized by
// how long the ones before it took. Whoever wants to see that (a trace of
// a slow window, a benchmark) sets an observer, which is told each slice:
// how much it took on, its time, the processor time its thread spent in it
// (the rest it waited for a processor) and how much the next one takes on.
// Without an observer a watch costs one look at the clock.
class SliceWatch
{
public:
    struct Slice
    {
        const char *work = "";   // which work, in a few words
        qint64 size = 0;         // what it took on: keys, days, groups or entries
        qint64 wallNs = 0;
        qint64 cpuNs = -1;       // the thread's processor time; -1: not known
        qint64 nextSize = 0;     // what the next takes on; 0: until its time is spent
    };
    using Observer = std::function<void(const Slice &)>;
    static void setObserver(Observer observer);

    // Starts watching a slice.
    explicit SliceWatch(const char *work);
    // The slice ended, having taken on size; the next takes on nextSize.
    void done(qint64 size, qint64 nextSize);
    // Starts the next slice of the same work from now.
    void restart();

private:
    const char *m_work;
    QElapsedTimer m_took;
    qint64 m_cpuNs = -1;
};
