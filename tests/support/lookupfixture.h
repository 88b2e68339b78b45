#pragma once
// Small data helpers for the lookup, picker and message tests.
#include <QTest>
#include <QVariantMap>

#include <groupmoduletree.h>
#include <modulecatalogue.h>
#include <sqlquery.h>

namespace LookupFixture {

inline void exec(const QString &sql, const QVariantMap &params = {})
{
    QString error;
    if (!SqlQuery::run(sql, params, &error))
        QFAIL(qPrintable(error + " in " + sql));
}

// A small customer category tree of its own (type 6511), so that the tests
// do not depend on the demonstration categories.
inline void customerCategories()
{
    exec("DELETE FROM TllMyBaseInfo WHERE iTypeID=6511");
    const char *rows[][3] = {{"5", "重点客户", "0001"}, {"6", "华北区", "000101"}, {"7", "华东区", "000102"},
                             {"8", "华南区", "000103"}, {"9", "普通客户", "0002"}, {"10", "潜在客户", "0003"},
                             {"11", "流失客户", "0004"}};
    for (const auto &r : rows)
        exec("INSERT INTO TllMyBaseInfo (IDinfo,iTypeID,sName,sSortNo) VALUES (:i,6511,:n,:c)",
             {{"i", QString::fromUtf8(r[0]).toInt()}, {"n", QString::fromUtf8(r[1])}, {"c", QString::fromUtf8(r[2])}});
}

// Leaves only the administrator, so tests see exactly the users they add.
inline void onlyAdministrator()
{
    exec("DELETE FROM tllSysUser WHERE iUserID<>2");
    exec("DELETE FROM tllSysUserGroup WHERE iUserGroupNo<>1");
}

inline void addUser(int id, const QString &name, int group = 1, const QString &groupName = "系统管理员",
                    int allow = 1, int online = 0, int no = 0)
{
    exec("INSERT INTO tllSysUser (iUserID,iUserGroupNo,sUGroupName,sUserName,iAllow,iStat,iNo,dLastlogin) "
         "VALUES (:i,:g,:gn,:n,:a,:s,:no,'2026-03-04 08:05:00')",
         {{"i", id}, {"g", group}, {"gn", groupName}, {"n", name}, {"a", allow}, {"s", online},
          {"no", no ? no : id}});
}

// The rights row of a group and module, with its allowed category node.
inline void setRights(int group, int module, int allowedCategory, const QString &rights = "000000000111111000000")
{
    exec("DELETE FROM tllSysUserLicense WHERE iUserGroupNo=:g AND iSerNo=:m", {{"g", group}, {"m", module}});
    exec("INSERT INTO tllSysUserLicense (iSerNo,iUserGroupNo,iReserve2,sPara1) VALUES (:m,:g,:c,:r)",
         {{"m", module}, {"g", group}, {"c", allowedCategory}, {"r", rights}});
    // A rights text counts only for a module of the group's tree.
    exec("INSERT OR IGNORE INTO TllMyTable_f (iSerNo,sOwnerSortNo,ishow,iUnExtrs) VALUES (:m,'9999',1,0)",
         {{"m", module}});
    GroupModuleTree::instance().reload(group);
}

inline int infoId(int type, const QString &code)
{
    return SqlQuery::scalar("SELECT IDinfo FROM TllMyBaseInfo WHERE iTypeID=:t AND sSortNo=:c",
                               {{"t", type}, {"c", code}})
        .toInt();
}

// A module 9901 over its own table of records, categorised by list type
// 6511 (the customer categories of the seed data).
constexpr int PickModule = 9901;

inline void createPickModule(int rows)
{
    exec("CREATE TABLE tstpickrec (iID INTEGER PRIMARY KEY, sNo TEXT, sName TEXT, sCity TEXT, sSortNo TEXT)");
    exec("INSERT INTO TllMyTable_f (iSerNo,sTableName,sTableNameAli,iSortTypeNo,iMysys) VALUES (:m,:t,:a,6511,2)",
         {{"m", PickModule}, {"t", ModuleCatalogue::scramble("tstpickrec")}, {"a", ModuleCatalogue::scramble("测试记录")}});
    const QStringList cities{"北京", "上海", "广州"};
    const QStringList codes{"000101", "000102", "0002"};
    for (int i = 1; i <= rows; ++i) {
        exec("INSERT INTO tstpickrec (iID,sNo,sName,sCity,sSortNo) VALUES (:i,:no,:n,:c,:s)",
             {{"i", i}, {"no", QString("KU-%1").arg(i, 4, 10, QChar('0'))}, {"n", QString("客户%1").arg(i)},
              {"c", cities.at(i % 3)}, {"s", codes.at(i % 3)}});
    }
}

inline void addAnnouncement(int id, const QString &import, const QString &pri, const QString &date,
                            const QString &title, const QString &sortNo = "0001")
{
    exec("INSERT INTO tlannounce (iID,sSortNo,sPri,sImport,stitle,sDeptann,sEmAnn,shabitus,dDate,sMemo) "
         "VALUES (:i,:s,:p,:im,:t,'行政人事部','admin','公告中',:d,:m)",
         {{"i", id}, {"s", sortNo}, {"p", pri}, {"im", import}, {"t", title}, {"d", date + " 00:00:00"},
          {"m", title + "的内容"}});
}

} // namespace LookupFixture
