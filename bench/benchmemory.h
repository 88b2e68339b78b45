#pragma once
// Memory of a benchmark program: the kernel's high-water mark of the
// resident set, set back to the present size before the step it measures.
#include <QByteArray>
#include <QFile>
#include <malloc.h>

namespace BenchMemory {

// Megabytes of the field ("VmRSS", "VmHWM") of /proc/self/status.
inline double statusMb(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The high-water mark starts again from the present size, after the
// memory freed before went back to the system (else a later step that
// reuses it would not show).
inline void resetPeak()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

inline double peakMb() { return statusMb("VmHWM"); }
inline double currentMb() { return statusMb("VmRSS"); }

} // namespace BenchMemory
