/*
 * Backs the login with static functions that keep no state of their own: users and passwords come
 * through SysUserStore, SqlQuery and UserPassword, and the database versions go into the global
 * session. CheckPassword builds on passwordMatches and, when an old text matched, on SavePassword.
 * readDataVersions has to run before loadProductLineSwitches, which decides by the structure
 * version left in the session.
 */
#include "loginservice.h"

#include <coremodules.h>
#include <userpassword.h>

#include <session.h>
#include <sqlquery.h>
#include <rights.h>

bool LoginService::loadLoginUsers(QList<SysUserRow> &users)
{
    bool ok = false;
    const QList<SysUserRow> rows = SysUserStore::enabledUsers(&ok);
    // The caller's list is replaced only after a successful read; on an error it keeps what it
    // held.
    if (ok)
        users = rows;
    return ok;
}

bool LoginService::passwordMatches(const QString &stored, const QString &typed, bool *rehash)
{
    return UserPassword::verify(stored, typed, rehash);
}

bool LoginService::CheckPassword(int UserId, const QString &Password)
{
    // iAllow=1 makes a disabled user look like an unknown one: no row, so the check fails.
    SqlQuery q(QStringLiteral("SELECT sPassword FROM tllSysUser WHERE iAllow=1 AND iUserID=:id"));
    q.bind(QStringLiteral("id"), UserId);
    if (!q.open() || !q.next())
        return false;
    bool rehash = false;
    if (!passwordMatches(q.str(QStringLiteral("sPassword")), Password, &rehash))
        return false;
    if (rehash)
        SavePassword(Password, UserId); // a failure leaves the old text, which still works
    return true;
}

bool LoginService::SavePassword(const QString &NewPassword, int UserId)
{
    // Only the blank test trims; the password is stored with its outer spaces, just as
    // CheckPassword compares it untrimmed.
    if (NewPassword.trimmed().isEmpty())
        return false;
    return SysUserStore::setPassword(UserId, NewPassword) == SysUserStore::Ok;
}

void LoginService::readDataVersions()
{
    Session &s = session();
    // Zeroed first, so a failed read cannot leave an earlier version standing.
    s.DataStructureVersion = 0;
    SqlQuery q(QStringLiteral("SELECT iPara1,iPara6 FROM Tllistp WHERE iID=-1"));
    if (!q.open() || !q.next())
        return;
    s.DataStructureVersion = q.integer(QStringLiteral("iPara1"));
    // 20089 is the lower limit: a stored 0 becomes 20089, a stored 20100 stays.
    s.DataVersionDate = qMax(q.integer(QStringLiteral("iPara6")), 20089);
}

namespace {
// Whether a product column is switched on in the column catalogue of the
// product module.
bool productFieldOn(const QString &fieldName)
{
    return Rights::fieldFlagged(fieldName, Module::Product);
}
} // namespace

void LoginService::loadProductLineSwitches()
{
    Session &s = session();
    s.ExtendedLineMode = 0;
    // 1010 itself still gets mode 0 and leaves the switches untouched; 1011 is the first version
    // that loads them.
    if (s.DataStructureVersion <= 1010)
        return;
    s.ExtendedLineMode = 1;
    // Switch n of the record belongs to field n of this list; the discount
    // price has two switches (screen and print), both read from one row.
    static const char *const fields[15] = {"sNo",      "fdisprice", "sReserve1", "specif",   "smodel",
                                           "sColor",   "sSize",     "splace",    "sfactory", "sBatchNo",
                                           "svalidity", "sMemo",    "fdisprice", "ssortname", "sBarcode"};
    for (int i = 0; i < 15; ++i)
        s.ProductLineColumns.Switches[size_t(i)] = productFieldOn(QLatin1String(fields[i])) ? 1 : 0;
}

int LoginService::findUser(const QList<SysUserRow> &users, const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return -1;
    // For "Li" and the names "Wang", "Lily", "Li" the result is 1: the first name containing the
    // text wins over a later exact match.
    for (int i = 0; i < users.size(); ++i) {
        if (users.at(i).sUserName.contains(t))
            return i;
    }
    return -1;
}
