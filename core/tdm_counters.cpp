// Record counters and document numbers of TDM. Placeholders until the
// counter services are written.
#include "tdm.h"

int TDM::NextModuleCounter(int)
{
    return -1;
}

void TDM::MakeDocumentNo(const QString &, int, int, int, QString &DocNo)
{
    DocNo.clear();
}
