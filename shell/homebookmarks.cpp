/*
 * Stores bookmarks and mail sites through Attachments and looks up the default mail site by query;
 * makeDefault goes through save when the row is not a mail site.
 */
#include "homebookmarks.h"

#include <sqlquery.h>
#include <attachments.h>

QString HomeBookmarks::defaultMailUrl(int userId)
{
    SqlQuery q(QStringLiteral("SELECT sMemo FROM inisys WHERE (iID>0) AND (iPara2=1) AND (iflag=21) AND iPara1=:user "
                                 "ORDER BY iID"));
    q.bind(QStringLiteral("user"), userId);
    if (!q.open() || !q.next())
        return QString();
    // Only the first row is read, so of several matches the one with the lowest iID wins.
    return q.str(QStringLiteral("sMemo")).trimmed();
}

int HomeBookmarks::save(int kind, const QString &name, const QString &address)
{
    QString shown = name.trimmed();
    if (shown.isEmpty())
        shown = kind == MailSite ? QStringLiteral("未命名邮箱") : QStringLiteral("未命名");
    const int max = Attachments::maxRowId();
    if (max < 0)
        return -1;
    const int id = max + 1;
    if (!Attachments::writeRow(shown, address.trimmed(), kind == MailSite ? 1 : 0, id, kind))
        return -1;
    if (kind == MailSite && !Attachments::writeRow(QString(), QString(), 1, id, -21))
        return -1;
    return id;
}

bool HomeBookmarks::makeDefault(int id)
{
    SqlQuery q(QStringLiteral("SELECT iflag,sPara1,sMemo FROM inisys WHERE iID=:id"));
    q.bind(QStringLiteral("id"), id);
    if (!q.open() || !q.next())
        return false;
    if (q.integer(QStringLiteral("iflag")) == MailSite)
        return Attachments::writeRow(QString(), QString(), 1, id, -21);
    // save returns max + 1 with max at least 0, so success gives 1 or more and the test separates
    // it from -1.
    return save(MailSite, q.str(QStringLiteral("sPara1")), q.str(QStringLiteral("sMemo"))) > 0;
}
