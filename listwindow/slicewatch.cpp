#include "slicewatch.h"

#include <ctime>

namespace {
SliceWatch::Observer g_observer;

// The calling thread's processor time; -1 where the system gives none.
qint64 threadCpuNs()
{
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0)
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
#endif
    return -1;
}
} // namespace

void SliceWatch::setObserver(Observer observer)
{
    g_observer = std::move(observer);
}

SliceWatch::SliceWatch(const char *work) : m_work(work)
{
    restart();
}

void SliceWatch::restart()
{
    // The processor time is a call into the system: read only when told.
    m_cpuNs = g_observer ? threadCpuNs() : -1;
    m_took.start();
}

void SliceWatch::done(qint64 size, qint64 nextSize)
{
    if (!g_observer)
        return;
    Slice s;
    s.work = m_work;
    s.size = size;
    s.wallNs = m_took.nsecsElapsed();
    if (m_cpuNs >= 0) {
        const qint64 now = threadCpuNs();
        s.cpuNs = now >= 0 ? now - m_cpuNs : -1;
    }
    s.nextSize = nextSize;
    g_observer(s);
}
