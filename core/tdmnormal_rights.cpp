// The current group's rights text for a module.
#include "tdmnormal.h"

#include "session.h"

#include <tadoqueryex.h>

void TdmNormal::ModuleRightsString(int ModuleNo, QString &Rights)
{
    Rights = QStringLiteral("000000000000000000000");
    TADOQueryEx q(QStringLiteral("SELECT sPara1 FROM tllSysUserLicense WHERE iSerNo=:m AND iUserGroupNo=:g"));
    q.bind(QStringLiteral("m"), ModuleNo).bind(QStringLiteral("g"), session().CurrentUserGroupNo);
    if (q.open() && q.next() && !q.str(QStringLiteral("sPara1")).trimmed().isEmpty())
        Rights = q.str(QStringLiteral("sPara1"));
}

QString TdmNormal::ModuleRightsString(int ModuleNo)
{
    QString r;
    ModuleRightsString(ModuleNo, r);
    return r;
}
