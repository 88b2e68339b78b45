/*
 * Manages one user's folder of files: rows in tlmyextrafile with the stored files beside them,
 * under a size quota. list shows what visibility lets the user see, while changes to an existing
 * file go through owned first. upload and remove have to keep table and disk in step, so they
 * change rows inside a transaction and order the file steps around its commit. The changing
 * methods report an Outcome; the text of a failed statement goes to m_error, and what blocked a
 * removal to m_blocked.
 */
#include "myfilefolder.h"

#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <attachmentstore.h>
#include <clock.h>
#include <documentnumber.h>
#include <filesaside.h>
#include <inisysrows.h>
#include <modulecounter.h>
#include <sqlident.h>
#include <sqlquery.h>
#include <transactionguard.h>
#include <userdirectory.h>

// These words are stored in sType and compared both in SQL and in code, so changing one would cut
// it off from the rows already saved.
const QString MyFileFolder::Private = QStringLiteral("私有");
const QString MyFileFolder::Shared = QStringLiteral("共享");
const QString MyFileFolder::Public = QStringLiteral("公有");

namespace {
// list and row share this selection, and readRow looks the columns up by these names, so both must
// change together.
const QString kColumns = QStringLiteral("iID,sNo,sName,sOwner,sType,sUserCC,sMemo,isize,dDate");

MyFileRow readRow(const SqlQuery &q)
{
    MyFileRow r;
    r.id = q.integer(QStringLiteral("iID"));
    r.number = q.str(QStringLiteral("sNo"));
    r.name = q.str(QStringLiteral("sName"));
    r.owner = q.str(QStringLiteral("sOwner"));
    r.type = q.str(QStringLiteral("sType"));
    r.userCC = q.str(QStringLiteral("sUserCC"));
    r.memo = q.str(QStringLiteral("sMemo"));
    r.sizeKb = q.integer(QStringLiteral("isize"));
    r.date = q.dateTime(QStringLiteral("dDate"));
    return r;
}
} // namespace

QString MyFileRow::viewers() const
{
    if (type == MyFileFolder::Shared)
        return userCC;
    if (type == MyFileFolder::Public)
        return QStringLiteral("所有用户");
    // Private, and a type not known here, falls back to the owner alone.
    return owner;
}

MyFileFolder::MyFileFolder(const QString &user, const QString &root) : m_user(user), m_root(root)
{
}

QString MyFileFolder::visibility(bool ownOnly, QVariantMap &params) const
{
    params.insert(QStringLiteral("aU"), m_user);
    // Returns before the other parameters are added, since list binds whatever the map holds and
    // this condition names only :aU.
    if (ownOnly)
        return QStringLiteral(" (sOwner=:aU) ");
    // The viewer list holds the user as its first, last, a middle or its
    // only name; a longer name that begins with his does not count.
    const QString u = SqlIdent::escapeLike(m_user);
    // For the user ann the patterns find "ann,bob", "bob,ann" and "bob,ann,cy", and the equality
    // in the condition finds "ann" alone. They expect names parted by a bare comma.
    params.insert(QStringLiteral("aUFirst"), u + QStringLiteral(",%"));
    params.insert(QStringLiteral("aULast"), QStringLiteral("%,") + u);
    params.insert(QStringLiteral("aUMiddle"), QStringLiteral("%,") + u + QStringLiteral(",%"));
    params.insert(QStringLiteral("aShared"), Shared);
    params.insert(QStringLiteral("aPublic"), Public);
    return QStringLiteral(" ((sOwner=:aU) OR ((sType=:aShared) AND ((sUserCC LIKE :aUFirst ESCAPE '\\') "
                          "OR (sUserCC LIKE :aULast ESCAPE '\\') OR (sUserCC LIKE :aUMiddle ESCAPE '\\') "
                          "OR (sUserCC=:aU))) OR (sType=:aPublic)) ");
}

std::optional<QList<MyFileRow>> MyFileFolder::list(bool ownOnly, const QString &search) const
{
    QVariantMap params;
    const QString where = visibility(ownOnly, params);
    QString sql = QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM tlmyextrafile WHERE ");
    if (!search.isEmpty()) {
        // Joined by AND to the visibility condition, so a search narrows the list and cannot bring
        // up files the user may not see.
        sql += QStringLiteral(" ((sName LIKE :asName ESCAPE '\\') OR (sOwner LIKE :asOwner ESCAPE '\\')) AND ");
        // Escaping keeps a typed % or _ from acting as a wildcard.
        const QString pattern = QLatin1Char('%') + SqlIdent::escapeLike(search) + QLatin1Char('%');
        params.insert(QStringLiteral("asName"), pattern);
        params.insert(QStringLiteral("asOwner"), pattern);
    }
    sql += where + QStringLiteral(" ORDER BY dDate DESC, iID DESC");
    SqlQuery q(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    if (!q.open())
        return std::nullopt;
    QList<MyFileRow> rows;
    while (q.next())
        rows << readRow(q);
    return rows;
}

std::optional<MyFileRow> MyFileFolder::row(int id) const
{
    SqlQuery q(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM tlmyextrafile WHERE iID=:aiID"));
    q.bind(QStringLiteral("aiID"), id);
    if (!q.open() || !q.next())
        return std::nullopt;
    return readRow(q);
}

int MyFileFolder::usedKb() const
{
    bool ok = false;
    const QVariant v = SqlQuery::scalar(QStringLiteral("SELECT COALESCE(SUM(isize),0) FROM tlmyextrafile WHERE sOwner=:aU"),
                                           {{QStringLiteral("aU"), m_user}}, &ok);
    // An owner without files sums to 0, so -1 is left to mean that the query failed; upload tests
    // for it before using the figure.
    return ok ? v.toInt() : -1;
}

int MyFileFolder::sizeKb(qint64 bytes)
{
    // A KB is 1000 bytes here, rounded down but at least 1: 2999 bytes count as 2, 300 bytes or an
    // empty file as 1.
    return int(std::max<qint64>(1, bytes / 1000));
}

bool MyFileFolder::fits(int sizeKb, int usedKb)
{
    // Uses the same steps of 1000 as sizeKb; a file that fills the quota exactly still fits.
    return QuotaMb * 1000 - sizeKb - usedKb >= 0;
}

QString MyFileFolder::quotaText(int usedKb)
{
    // The share is usedKb / 1000 / QuotaMb * 100, shortened. If the quota were 100 MB, 25000 KB
    // used would give 75.0 left and 25.0 percent.
    return QStringLiteral("私有空间(%1M)\n    剩余%2M 使用%3%")
        .arg(QuotaMb)
        .arg(QString::number(QuotaMb - usedKb / 1000.0, 'f', 1))
        .arg(QString::number(usedKb * 0.1 / QuotaMb, 'f', 1));
}

QString MyFileFolder::statisticsText(const QList<MyFileRow> &rows)
{
    int counts[3] = {};
    for (const MyFileRow &r : rows) {
        if (r.type == Private)
            ++counts[0];
        else if (r.type == Shared)
            ++counts[1];
        else if (r.type == Public)
            ++counts[2];
    }
    // The total is the number of rows, so a row of another type counts there and in none of the
    // three below.
    return QStringLiteral("信息：\n    共[%1]个附件文档\n      [%2]个私有\n      [%3]个共享\n      [%4]个公有")
        .arg(rows.size())
        .arg(counts[0])
        .arg(counts[1])
        .arg(counts[2]);
}

MyFileFolder::Outcome MyFileFolder::upload(const QString &source, const StoreFile &store, int *newId)
{
    m_error.clear();
    // Storing a file may let events run, and with them another upload,
    // which would measure the room inside this one's transaction before
    // this one's row is written: both would fit, together past the quota.
    // One upload at a time.
    static bool uploading = false;
    // The flag is static, so it holds across all MyFileFolder objects and not just for this one.
    if (uploading)
        return Outcome::Busy;
    // Clears the flag on each way out, the early returns included.
    const QScopedValueRollback<bool> busy(uploading, true);
    const int size = sizeKb(QFileInfo(source).size());
    // The room left is measured inside the transaction that takes it, so
    // that two uploads at once cannot both fit into the same room.
    TransactionGuard tx;
    if (!tx.active())
        return Outcome::DbFailed;
    const int used = usedKb();
    if (used < 0)
        return Outcome::DbFailed;
    if (!fits(size, used))
        return Outcome::TooLarge;
    const int id = ModuleCounter::next(ModuleNo);
    if (id <= 0)
        return Outcome::NoCounter;
    const QString stored = store(source, id);
    if (stored.isEmpty())
        return Outcome::StoreFailed;
    // The store names the file by month and id; its path also needs the module.
    const QString storedPath = AttachmentStore(m_root).attachmentPath(QString::number(ModuleNo) + stored);
    // The transaction cannot take back a file on disk, so from here on a failure must call undo:
    // it rolls back and then deletes the stored file.
    auto undo = [&] {
        tx.rollback();
        if (!storedPath.isEmpty())
            QFile::remove(storedPath);
    };
    QString number = DocumentNumber::make(DocumentNumber::recordPrefix(ModuleNo), ModuleNo, DocumentNumber::ShortDate, id, Clock::today()).trimmed();
    // An empty number falls back to the id, so sNo is filled either way.
    if (number.isEmpty())
        number = QString::number(id);
    // A new file starts private and with no viewers; setVisibility opens it to others later.
    const QVariantMap values{
        {QStringLiteral("aiID"), id},
        {QStringLiteral("asSortNo"), QStringLiteral("0001")},
        {QStringLiteral("asNo"), number},
        {QStringLiteral("asSortName"), QStringLiteral("所有类别")},
        {QStringLiteral("asName"), QFileInfo(source).fileName().trimmed()},
        {QStringLiteral("adDate"), SqlQuery::dateText(Clock::now())},
        {QStringLiteral("asMemo"), QStringLiteral("自定义描述说明(鼠标右键可保存)：")},
        {QStringLiteral("asType"), Private},
        {QStringLiteral("asUserCC"), QString()},
        {QStringLiteral("aisize"), size},
        {QStringLiteral("asOwner"), m_user},
    };
    if (!SqlQuery::run(QStringLiteral("INSERT INTO tlmyextrafile (iID,sSortNo,sNo,sSortName,sName,dDate,sMemo,sType,sUserCC,"
                                         "isize,sOwner) VALUES (:aiID,:asSortNo,:asNo,:asSortName,:asName,:adDate,:asMemo,"
                                         ":asType,:asUserCC,:aisize,:asOwner)"),
                          values, &m_error)) {
        undo();
        return Outcome::DbFailed;
    }
    if (!tx.commit()) {
        undo();
        return Outcome::DbFailed;
    }
    // Written only after the commit, so the caller is not handed the id of a row that was rolled
    // back.
    if (newId)
        *newId = id;
    return Outcome::Ok;
}

bool MyFileFolder::owned(int id) const
{
    bool ok = false;
    const QVariant owner = SqlQuery::scalar(QStringLiteral("SELECT sOwner FROM tlmyextrafile WHERE iID=:aiID"),
                                               {{QStringLiteral("aiID"), id}}, &ok);
    // False for another user's file, a missing row and a failed read alike, which is why callers
    // ask row() as well to tell a missing file from a foreign one.
    return ok && owner.isValid() && owner.toString().trimmed() == m_user;
}

MyFileFolder::Outcome MyFileFolder::remove(int id, bool *fileMissing)
{
    if (fileMissing)
        *fileMissing = false;
    if (!row(id))
        return Outcome::Missing;
    if (!owned(id))
        return Outcome::NotOwner;
    // Read before the rows go, because the file paths are built from this list after the deletes.
    const auto attached = InisysRows::attachments(ModuleNo, id);
    if (!attached)
        return Outcome::DbFailed;
    TransactionGuard tx;
    if (!tx.active())
        return Outcome::DbFailed;
    for (const InisysRows::Row &a : *attached)
        if (!InisysRows::remove(a.id))
            return Outcome::DbFailed;
    if (!SqlQuery::run(QStringLiteral("DELETE FROM tlmyextrafile WHERE iID=:aiID AND sOwner=:aU"),
                          {{QStringLiteral("aiID"), id}, {QStringLiteral("aU"), m_user}}, &m_error))
        return Outcome::DbFailed;
    // The stored files go with the rows, or both stay.
    const AttachmentStore files(m_root);
    QStringList paths;
    bool unnamed = false;
    for (const InisysRows::Row &a : *attached) {
        const QString path = files.attachmentPath(AttachmentStore::storedName(ModuleNo, a.storedPart, a.id));
        if (path.isEmpty())
            unnamed = true;
        else
            paths << path;
    }
    FilesAside aside;
    if (!aside.take(paths)) {
        m_blocked = aside.blocked();
        return Outcome::FileBlocked;
    }
    if (!tx.commit())
        return Outcome::DbFailed;
    // Comes only after the commit: dropping the files earlier would leave rows without them if the
    // commit failed.
    aside.discard();
    // Files that could not be named or found do not stop the removal; it succeeds and the flag
    // reports them.
    if (fileMissing)
        *fileMissing = unnamed || !aside.missing().isEmpty();
    return Outcome::Ok;
}

MyFileFolder::Outcome MyFileFolder::saveMemo(int id, const QString &memo)
{
    if (!owned(id))
        return row(id) ? Outcome::NotOwner : Outcome::Missing;
    return SqlQuery::run(QStringLiteral("UPDATE tlmyextrafile SET sMemo=:asMemo WHERE iID=:aiID"),
                            {{QStringLiteral("asMemo"), memo.trimmed()}, {QStringLiteral("aiID"), id}}, &m_error)
               ? Outcome::Ok
               : Outcome::DbFailed;
}

MyFileFolder::Outcome MyFileFolder::setVisibility(int id, const QString &type, const QString &users)
{
    if (!owned(id))
        return row(id) ? Outcome::NotOwner : Outcome::Missing;
    // The viewer list is kept for the shared type only; another type empties it, so going back to
    // shared needs the names again.
    return SqlQuery::run(QStringLiteral("UPDATE tlmyextrafile SET sType=:asType,sUserCC=:asUserCC WHERE iID=:aiID"),
                            {{QStringLiteral("asType"), type},
                             {QStringLiteral("asUserCC"), type == Shared ? users.trimmed() : QString()},
                             {QStringLiteral("aiID"), id}},
                            &m_error)
               ? Outcome::Ok
               : Outcome::DbFailed;
}

QString MyFileFolder::publicNotice(const QDateTime &when, const QString &user, const QString &name)
{
    return when.toString(QStringLiteral("yy-MM-dd hh:mm")) + QLatin1Char(' ') + user + QStringLiteral(" 公有[") + name
           + QStringLiteral("],您可以在我的文件夹中查看");
}

QString MyFileFolder::shareNotice(const QDateTime &when, const QString &user, const QString &name)
{
    return when.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + user + QStringLiteral("共享[") + name
           + QStringLiteral("]您可以在我的文件夹中查看");
}

std::optional<QStringList> MyFileFolder::otherUsers(const QString &user)
{
    const auto all = UserDirectory::allowed(UserDirectory::Presence::Any);
    if (!all)
        return std::nullopt;
    QStringList names;
    // Names are compared and returned trimmed, while user is taken as given, so he has to be
    // passed without blanks around his name to be left out.
    for (const UserDirectory::Entry &e : *all)
        if (e.name.trimmed() != user && !e.name.trimmed().isEmpty())
            names << e.name.trimmed();
    return names;
}
