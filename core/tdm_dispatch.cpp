// Module dispatcher and record opener of TDM. Placeholders until the
// dispatcher is written.
#include "tdm.h"

int TDM::OpenModule(int, int, const QString &, int, int, const QString &, const QString &, int, int, int, int)
{
    return -1;
}

void TDM::OpenRecordEditor(int, int, const QString &, int, int, int, const QString &, const QString &, int,
                           int, int, int)
{
}
