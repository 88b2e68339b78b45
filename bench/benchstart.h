#pragma once
// The start of a benchmark program: the program's start-up steps on the
// data folder, the administrator (whose group may use every category)
// logged in, the statement trace when asked for, and the machine's load.
#include <cstdio>
#include <programentry.h>
#include <session.h>

#include "benchsqltrace.h"
#include "benchtiming.h"

namespace BenchStart {

inline bool asAdministrator()
{
    if (!ProgramEntry::start()) {
        std::printf("cannot start\n");
        return false;
    }
    session().CurrentUserName = QStringLiteral("admin");
    session().CurrentUserGroupNo = 1;
    BenchSqlTrace::startIfAsked();
    std::printf("load average at start: %s\n", qPrintable(BenchTiming::loadAverage()));
    return true;
}

} // namespace BenchStart
