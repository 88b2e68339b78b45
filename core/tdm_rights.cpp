// Catalogue and rights checks of TDM. Placeholders until the rights
// services are written.
#include "tdm.h"

bool TDM::CheckRight(const QString &RightsText, int Position, bool)
{
    return !RightsText.trimmed().isEmpty() && Position >= 1 && RightsText.size() >= Position
           && RightsText.at(Position - 1) == QLatin1Char('1');
}

bool TDM::ModuleInTree(int, int)
{
    return true;
}

bool TDM::CheckAdminPassword(const QString &)
{
    return false;
}
