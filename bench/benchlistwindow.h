#pragma once
// The generic list window over one module, set up from its catalogue row as
// the dispatcher sets it up, for the benchmarks that time its opening, and
// a way to time what it does as a user meets it: started by an event and
// followed through the turns of the event loop it takes.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <modulecatalogue.h>
#include <modulelistsetup.h>
#include <modulelistwindow.h>

#include "benchsqltrace.h"

#include <algorithm>
#include <ctime>
#include <functional>

// The calling thread's processor time in nanoseconds: what it ran, not
// what it waited for a processor.
inline qint64 threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

inline ModuleListWindow *openModuleList(int moduleNo)
{
    const CatalogueRow row = *ModuleCatalogue::read(moduleNo);
    auto *w = new ModuleListWindow;
    w->ModuleNo = w->RequestedModuleNo = moduleNo;
    w->SortTypeNo = row.iSortTypeNo;
    ModuleListSetup s;
    s.TableName = s.DeleteTable = row.sTableName;
    s.SortNoField = row.sSortNoName;
    s.IdColumn = s.KeyColumn = row.sIDName;
    s.ModuleCaption = row.sTableNameAli;
    s.TopicField = row.sTopicName;
    w->setListSetup(s);
    w->resize(1200, 700);
    return w;
}

// One piece of work as the window's loop runs it.
struct LoopRun
{
    double firstMs = 0;         // until the call that began it returned (and shown() held)
    double totalMs = 0;         // until done() said so
    double totalCpuMs = 0;      // the thread's processor time until then (the rest: waiting for one or the disk)
    double longestTurnMs = 0;   // the longest turn of the loop meanwhile, and after it until settled
    double longestTurnCpuMs = 0;   // the thread's processor time in that turn (the rest: waiting for one)
    double settledMs = 0;       // until the window had nothing left to do
};

// Runs start from the event loop, then turns the loop until done() is true;
// with settle, on until the window has nothing left to do: what it draws
// in answer (a layout, a chart, painting) comes in turns after done()
// already holds. Not for work the window goes on with on its own after
// done() (a list reads its ladder ahead). A timer of 0 ms fires once every
// turn: the longest time between two of its ticks is the longest the
// window could not paint or take a click. With shown, the first figure
// waits for it too: a search whose page comes only after its keys are
// found between events shows its page later than the call returns. A
// capture under way notes the statements run until the first figure.
// The longest turn's processor time is the loop thread's own, read at
// each tick beside the clock.
inline LoopRun runInLoop(const std::function<void()> &start, const std::function<bool()> &done, bool settle = false,
                         const std::function<bool()> &shown = {})
{
    LoopRun run;
    QElapsedTimer clock;
    qint64 last = 0, longest = 0, lastCpu = threadCpuNs(), longestCpu = 0;
    // A turn ends at a tick, or at the end of the run.
    const auto turnEnds = [&](qint64 now) {
        const qint64 cpu = threadCpuNs();
        if (now - last > longest) {
            longest = now - last;
            longestCpu = cpu - lastCpu;
        }
        last = now;
        lastCpu = cpu;
    };
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] { turnEnds(clock.nsecsElapsed()); });
    bool started = false;
    const qint64 startCpu = threadCpuNs();
    clock.start();
    ticker.start();
    bool firstSeen = false;
    const auto seeFirst = [&] {
        if (started && !firstSeen && (!shown || shown())) {
            run.firstMs = clock.nsecsElapsed() / 1e6;
            firstSeen = true;
            // A capture of the work (untimed) keeps what came before it.
            BenchSqlTrace::markFirst();
        }
    };
    QTimer::singleShot(0, [&] {
        start();
        started = true;
        seeFirst();
    });
    while (!started || !done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        seeFirst();
    }
    run.totalMs = clock.nsecsElapsed() / 1e6;
    run.totalCpuMs = (threadCpuNs() - startCpu) / 1e6;
    // Idle: twenty turns in a row of under 5 ms each (at most 30 s).
    constexpr qint64 IdleTurnNs = 5000000;
    int idleTurns = 0;
    qint64 turnStart = clock.nsecsElapsed();
    while (settle && idleTurns < 20 && clock.nsecsElapsed() < qint64(run.totalMs * 1e6) + 30000000000LL) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const qint64 now = clock.nsecsElapsed();
        idleTurns = now - turnStart < IdleTurnNs ? idleTurns + 1 : 0;
        turnStart = now;
    }
    const qint64 end = clock.nsecsElapsed();
    run.settledMs = end / 1e6;
    turnEnds(end);
    run.longestTurnMs = longest / 1e6;
    run.longestTurnCpuMs = longestCpu / 1e6;
    return run;
}
