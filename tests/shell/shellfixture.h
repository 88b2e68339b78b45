#pragma once
// Rows and drivers shared by the tests of the main window and the login.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVariantMap>
#include <functional>
#include <modalrunner.h>
#include <modulecatalogue.h>
#include <sqlquery.h>

namespace fixture {

inline void run(const QString &sql, const QVariantMap &params = {})
{
    QString error;
    if (!SqlQuery::run(sql, params, &error))
        qFatal("fixture statement failed: %s: %s", qPrintable(sql), qPrintable(error));
}

// Takes the seeded catalogue, rights and demonstration users away, so that a
// test sees exactly the modules and users it adds (the id counters stay).
inline void bareDatabase()
{
    run(QStringLiteral("DELETE FROM TllMyTable_f WHERE iSerNo NOT IN (-1002,-1004,-1005)"));
    run(QStringLiteral("UPDATE TllMyTable_f SET ishow=0 WHERE iSerNo IN (-1004,-1005)"));
    run(QStringLiteral("DELETE FROM tllSysUserLicense"));
    run(QStringLiteral("DELETE FROM tllSysUser WHERE iUserID<>2"));
    run(QStringLiteral("DELETE FROM tllSysUserGroup WHERE iUserGroupNo<>1"));
}

inline void addModule(int serNo, const QString &code, const QString &caption, const QString &table = QString(),
                      int ishow = 1, int unExtrs = 0, int mgIndex = 0)
{
    run(QStringLiteral("INSERT INTO TllMyTable_f (iSerNo,sOwnerSortNo,sTableNameAli,sTableName,ishow,iUnExtrs,iMgIndex) "
                       "VALUES (:n,:c,:a,:t,:s,:u,:m)"),
        {{"n", serNo}, {"c", code}, {"a", ModuleCatalogue::scramble(caption)},
         {"t", ModuleCatalogue::scramble(table)}, {"s", ishow}, {"u", unExtrs}, {"m", mgIndex}});
}

inline void grant(int group, const QList<int> &modules)
{
    for (int m : modules)
        run(QStringLiteral("INSERT INTO tllSysUserLicense (iSerNo,iUserGroupNo,sPara1) VALUES (:m,:g,'000000000111111')"),
            {{"m", m}, {"g", group}});
}

inline void addGroup(int group, const QString &name)
{
    run(QStringLiteral("INSERT INTO tllSysUserGroup (iUserGroupNo,sUGroupName) VALUES (:g,:n)"), {{"g", group}, {"n", name}});
}

inline void addUser(int id, const QString &name, int group, const QString &password, int allow = 1)
{
    run(QStringLiteral("INSERT INTO tllSysUser (iUserID,iUserGroupNo,sUGroupName,sUserName,iAllow,sPassword) "
                       "VALUES (:i,:g,(SELECT sUGroupName FROM tllSysUserGroup WHERE iUserGroupNo=:g2),:n,:a,:p)"),
        {{"i", id}, {"g", group}, {"g2", group}, {"n", name}, {"a", allow}, {"p", password}});
}

template <typename T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// Drives the login window when it is run modally: each call of the runner
// hands the shown window to act, which types and clicks.
class LoginDriver
{
public:
    explicit LoginDriver(std::function<void(QDialog *)> act)
    {
        ModalRunner::setRunner([act](QDialog *d) {
            d->show();
            act(d);
            return d->result();
        });
    }
    ~LoginDriver() { ModalRunner::setRunner({}); }
};

inline void typeLogin(QDialog *d, const QString &user, const QString &password)
{
    auto *users = child<QComboBox>(d, "CbB_User");
    users->setCurrentIndex(users->findText(user));
    auto *pw = child<QLineEdit>(d, "Edt_PassWord");
    pw->clear();
    QTest::keyClicks(pw, password);
    QTest::mouseClick(child<QPushButton>(d, "BitBtn_Login"), Qt::LeftButton);
}

} // namespace fixture
