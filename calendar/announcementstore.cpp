/*
 * Works out which announcement category a user group may see, deletes an announcement together
 * with its attachments, and lists who is to be told of a new one. The functions share no state and
 * can be called in any order. Deletion spans database rows and files on disk, so it depends on a
 * fixed sequence: collect paths, delete rows in a transaction, take the files aside, commit,
 * discard.
 */
#include "announcementstore.h"
#include "calendarmodules.h"

#include <QList>
#include <attachmentstore.h>
#include <datafolder.h>
#include <filesaside.h>
#include <sqlquery.h>
#include <transactionguard.h>
#include <userdirectory.h>

AnnouncementStore::Grant AnnouncementStore::grantedCategory(int groupNo, int moduleNo)
{
    // Starts as a denial. An empty prefix would mean every category, so the early returns for a
    // failed query, no row or a blank code keep the prefix that matches nothing.
    Grant g;
    g.prefix = noCategoryPrefix();
    g.name = QStringLiteral("没有任何授权");
    g.label = QStringLiteral("没有任何授权管理公告");
    SqlQuery q(QStringLiteral("SELECT a.sSortNo, a.sName, b.iReserve2 FROM tllSysUserLicense AS b "
                                 "LEFT JOIN TllMyBaseInfo AS a ON (a.IDinfo=b.iReserve2) "
                                 "WHERE (b.iUserGroupNo=:g) AND (b.iSerNo=:m)"));
    q.bind(QStringLiteral("g"), groupNo).bind(QStringLiteral("m"), moduleNo);
    if (!q.open()) {
        g.dbError = true;
        return g;
    }
    if (!q.next())
        return g;
    // Must come before the sSortNo check: the LEFT JOIN keeps a licence row that has no matching
    // category, and its blank code would otherwise end as a denial.
    if (q.integer(QStringLiteral("iReserve2")) < 1) {
        g.prefix.clear();
        g.name = QStringLiteral("所有");
        g.label = QStringLiteral("授权管理[所有]类别的 公告");
        return g;
    }
    const QString prefix = q.str(QStringLiteral("sSortNo"));
    if (prefix.trimmed().isEmpty())
        return g;
    g.prefix = prefix;
    g.name = q.str(QStringLiteral("sName"));
    g.label = QStringLiteral("授权管理[") + g.name + QStringLiteral("]类别的 公告");
    return g;
}

bool AnnouncementStore::remove(int id, QString *blockedFile)
{
    QStringList files;
    {
        // The stored names are built from iID and sPara4, so they have to be read before the rows
        // are deleted.
        SqlQuery q(QStringLiteral("SELECT iID, sPara4 FROM inisys WHERE iflag=:k AND iPara2=:o"));
        q.bind(QStringLiteral("k"), CalendarModules::Announcements).bind(QStringLiteral("o"), id);
        if (!q.open())
            return false;
        const AttachmentStore store(DataFolder::path());
        while (q.next())
            files << store.attachmentPath(AttachmentStore::storedName(
                CalendarModules::Announcements, q.str(QStringLiteral("sPara4")), q.integer(QStringLiteral("iID"))));
    }
    TransactionGuard tx;
    if (!tx.active()
        || !SqlQuery::run(QStringLiteral("DELETE FROM tlannounce WHERE iID=:i"), {{QStringLiteral("i"), id}})
        || !SqlQuery::run(QStringLiteral("DELETE FROM inisys WHERE iflag=:k AND iPara2=:o"),
                             {{QStringLiteral("k"), CalendarModules::Announcements}, {QStringLiteral("o"), id}}))
        return false;
    // The files go with the rows, or both stay.
    files.removeAll(QString());
    FilesAside aside;
    if (!aside.take(files)) {
        if (blockedFile)
            *blockedFile = aside.blocked();
        return false;
    }
    // The files are only discarded once the commit has succeeded; until then a failure returns
    // with discard() not called.
    if (!tx.commit())
        return false;
    aside.discard();
    return true;
}

QString AnnouncementStore::noticeReceivers(const QString &publisher)
{
    QStringList names;
    // When no user list is available, value_or supplies an empty one and the result is an empty
    // string.
    for (const UserDirectory::Entry &u : UserDirectory::allowed(UserDirectory::Presence::Any).value_or(QList<UserDirectory::Entry>{})) {
        const QString n = u.name.trimmed();
        if (!n.isEmpty() && n != publisher && !names.contains(n))
            names << n;
    }
    return names.join(QLatin1Char(','));
}
