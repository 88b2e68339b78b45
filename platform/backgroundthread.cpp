#include "backgroundthread.h"

#include "datalog.h"

#include <algorithm>
#include <cerrno>
#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {
#ifdef Q_OS_LINUX
// On Linux a nice value belongs to a thread: set on the thread's own id it
// leaves the rest of the process as it was.
id_t thisThread()
{
    return id_t(syscall(SYS_gettid));
}
#endif
} // namespace

bool BackgroundThread::yieldToWindows()
{
#ifdef Q_OS_LINUX
    const int lowered = std::min(niceOfThisThread() + NiceSteps, 19);
    if (setpriority(PRIO_PROCESS, thisThread(), lowered) == 0)
        return true;
    qCInfo(lcData) << "a background thread keeps its priority:" << errno;
#endif
    return false;
}

int BackgroundThread::niceOfThisThread()
{
#ifdef Q_OS_LINUX
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, thisThread());
    return errno == 0 ? nice : 0;
#else
    return 0;
#endif
}
