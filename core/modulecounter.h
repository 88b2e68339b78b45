#pragma once
#include <QString>

// The record counters of the module catalogue (TllMyTable_f.iValue): the
// last id handed out for a module.
class ModuleCounter
{
public:
    // Raises the counter and returns the new value, in one transaction (a
    // savepoint inside a caller's transaction), so two callers never get the
    // same id. -1 when the module has no catalogue row or the database
    // refused; the counter is then unchanged.
    static int next(int moduleNo);
    // The value next() would hand out now, without taking it; 0 when the
    // module has no row. ok is false on a database error.
    static int proposal(int moduleNo, bool *ok = nullptr);
    // Proposes prefix + date + "-" + counter (at least six digits). A Counter
    // of 0 or below proposes the module's next id without taking it.
    // DateStyle 0 "yyMMdd", 1 "yyyy-MM-dd"; any other leaves DocNo empty.
    static void documentNo(const QString &Prefix, int ModuleNo, int DateStyle, int Counter, QString &DocNo);
};
