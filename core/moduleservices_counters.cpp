// Record counters and document numbers of ModuleServices.
#include "moduleservices.h"

#include "documentnumber.h"
#include "modulecounter.h"

#include <QDate>
#include <clock.h>

int ModuleServices::NextModuleCounter(int ModuleNo)
{
    return ModuleCounter::next(ModuleNo);
}

void ModuleServices::MakeDocumentNo(const QString &Prefix, int ModuleNo, int DateStyle, int Counter, QString &DocNo)
{
    DocNo.clear();
    qint64 counter = Counter;
    if (counter <= 0) {
        // Only a proposal: the editor takes the real id when it saves.
        bool ok = false;
        counter = ModuleCounter::proposal(ModuleNo, &ok);
        if (!ok)
            return;
    }
    DocNo = DocumentNumber::make(Prefix, ModuleNo, DateStyle, counter, Clock::today());
}
