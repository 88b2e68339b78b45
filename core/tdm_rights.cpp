// Catalogue and rights checks of TDM.
#include "tdm.h"

#include "groupmoduletree.h"
#include "rightsstring.h"
#include "session.h"
#include "sysuserstore.h"
#include "userpassword.h"

#include <QPlainTextEdit>
#include <dbconnection.h>
#include <dialogs.h>
#include <sqlident.h>
#include <tadoqueryex.h>

// Returns whether the right at Position is granted in RightsText. A refusal is shown unless Quiet
// is set, and stays silent as well when the position has no message text.
bool TDM::CheckRight(const QString &RightsText, int Position, bool Quiet)
{
    if (RightsString::granted(RightsText, Position))
        return true;
    const QString refusal = RightsString::refusalMessage(Position);
    if (!Quiet && !refusal.isEmpty())
        Dialogs::info(refusal);
    return false;
}

bool TDM::ModuleInTree(int ModuleNo, int Warn)
{
    GroupModuleTree &tree = GroupModuleTree::instance();
    // The tree has to be brought to the current user's group before contains is asked, otherwise
    // the answer could belong to another group.
    tree.ensure(session().CurrentUserGroupNo);
    if (tree.contains(ModuleNo))
        return true;
    if (Warn == 1)
        Dialogs::info(QStringLiteral("您没有使用该模块的权限，请到[系统功能]用户授权后使用！"));
    return false;
}

// True only when the field's first matching row has iReserve1 equal to 1. No row gives false, and
// so does a failed read, after an error message.
bool TDM::IsFieldFlagged(const QString &FieldName, int ModuleNo, int)
{
    // Field names are matched without regard to letter case: the product
    // settings keep "fdisPrice" where the login asks for "fdisprice".
    TADOQueryEx q(QStringLiteral("SELECT iReserve1 FROM TllMyFiled_f WHERE (iSerNo=:m) AND (")
                  + DbConnection::caseInsensitiveLike(QStringLiteral("sFieldName"), QStringLiteral(":f"))
                  + QStringLiteral(")"));
    // The name is compared with LIKE, so it is escaped first; an underscore in a field name would
    // otherwise match any character.
    q.bind(QStringLiteral("m"), ModuleNo).bind(QStringLiteral("f"), SqlIdent::escapeLike(FieldName));
    if (!q.open()) {
        Dialogs::error(QStringLiteral("访问数据出现错误npro20100626-01！"));
        return false;
    }
    return q.next() && q.integer(QStringLiteral("iReserve1")) == 1;
}

// Mode 0 loads the module's stored memo into the editor, Mode 1 saves the editor's text, and other
// modes leave both alone.
void TDM::ModuleMemo(QPlainTextEdit *Memo, int ModuleNo, int Mode, QString &Text)
{
    Text.clear();
    if (!Memo)
        return;
    if (Mode == 0) {
        TADOQueryEx q(QStringLiteral("SELECT sMemo FROM TllMyTable_f WHERE iSerNo=:n"));
        q.bind(QStringLiteral("n"), ModuleNo);
        if (!q.open()) {
            Dialogs::dbError();
            return;
        }
        // Cleared after a successful open, so a database error keeps the editor's text, while a
        // module without a row shows an empty memo.
        Memo->clear();
        if (q.next())
            Memo->setPlainText(q.str(QStringLiteral("sMemo")));
    } else if (Mode == 1) {
        if (!TADOQueryEx::run(QStringLiteral("UPDATE TllMyTable_f SET sMemo=:asMemo WHERE iSerNo=:n"),
                              {{QStringLiteral("asMemo"), Memo->toPlainText()}, {QStringLiteral("n"), ModuleNo}}))
            Dialogs::dbError();
    }
}

bool TDM::CheckAdminPassword(const QString &Password)
{
    TADOQueryEx q(QStringLiteral("SELECT iUserID,sPassword FROM tllSysUser WHERE iAllow=1 AND sUserName='admin'"));
    // A disabled administrator finds no row here, so every password is refused.
    if (!q.open() || !q.next())
        return false;
    bool rehash = false;
    if (!UserPassword::verify(q.str(QStringLiteral("sPassword")), Password, &rehash))
        return false;
    // A password kept the old, reversible way, or hashed with a lower work
    // factor, is replaced by a current hash now.
    if (rehash)
        SysUserStore::setPassword(q.integer(QStringLiteral("iUserID")), Password);
    return true;
}
