/*
 * Prepares the database so that records of four other modules can hang on a customer, and inserts
 * sample rows for three of them. The link is the iFK6061 column, which holds the customer's key in
 * each related table. ensureCustomerRelations passes each module's definition to ensureModule,
 * which fills in what is absent; onlyCustomerRelations then narrows the relations catalogue to
 * those modules. The add functions write straight into the tables, so the tables have to exist
 * first. The helpers share no state except the database.
 */
#pragma once
// Related modules of the customers for the related-records tests: the
// tables and catalogue rows are made here when the program has not
// installed them, so the tests run whichever modules are present.
#include <QDate>
#include <QString>
#include <QStringList>
#include <modulecatalogue.h>
#include <sqlquery.h>

namespace RelatedFixture {

// Checks the table, the catalogue row and the field rows separately, so a partly installed module
// gains just the parts it lacks and a second call adds nothing. createSql must create the table
// named in table and must tolerate an existing one, because it runs each time. The table also
// needs iFK6061 for the index, and iID and sSortNo, which the catalogue row names.
inline void ensureModule(int moduleNo, const QString &table, const QString &caption, const QString &createSql,
                         const QStringList &gridColumns)
{
    // Has to be asked before createSql runs: afterwards the table exists in either case and the
    // answer would be lost.
    const bool created = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name=:t"),
                                             {{QStringLiteral("t"), table}}).toInt() == 0;
    SqlQuery::run(createSql);
    // CREATE INDEX has no IF NOT EXISTS here, so it runs just for a new table. The name is spliced
    // in because SQL cannot bind identifiers: tlcustlm gives ix_tlcustlm_customer ON tlcustlm.
    if (created)
        SqlQuery::run(QStringLiteral("CREATE INDEX ix_%1_customer ON %1 (iFK6061)").arg(table));
    // The table, caption and column names go through scramble before they are stored, unlike the
    // field names further down, which are stored as they are.
    if (SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM TllMyTable_f WHERE iSerNo=:m"),
                            {{QStringLiteral("m"), moduleNo}}).toInt() == 0)
        SqlQuery::run(QStringLiteral("INSERT INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, "
                                        "sOwnerSortNo, ishow) VALUES (:m, :t, :c, :i, :s, '9999', 1)"),
                         {{QStringLiteral("m"), moduleNo}, {QStringLiteral("t"), ModuleCatalogue::scramble(table)},
                          {QStringLiteral("c"), ModuleCatalogue::scramble(caption)},
                          {QStringLiteral("i"), ModuleCatalogue::scramble(QStringLiteral("iID"))},
                          {QStringLiteral("s"), ModuleCatalogue::scramble(QStringLiteral("sSortNo"))}});
    // One existing field row is enough to keep the module's own columns; gridColumns is then
    // ignored.
    if (SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM TllMyFiled_f WHERE iSerNo=:m"),
                            {{QStringLiteral("m"), moduleNo}}).toInt() == 0) {
        int n = 0;
        for (const QString &c : gridColumns) {
            // The key is built from the module number: the three columns of 6067 get 6067900,
            // 6067901 and 6067902. n also sets the column order, and the field name doubles as its
            // caption.
            SqlQuery::run(QStringLiteral("INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iFieldType, iNo, "
                                            "iwidth, iFieldshow) VALUES (:id, :m, :f, :a, 1, :n, 90, 0)"),
                             {{QStringLiteral("id"), moduleNo * 1000 + 900 + n}, {QStringLiteral("m"), moduleNo},
                              {QStringLiteral("f"), c}, {QStringLiteral("a"), c}, {QStringLiteral("n"), n}});
            ++n;
        }
    }
}

// The customers' contacts, business contacts, quotes and sales bills.
inline void ensureCustomerRelations()
{
    ensureModule(6067, QStringLiteral("tlcustlm"), QStringLiteral("客户联系人"),
                 QStringLiteral("CREATE TABLE IF NOT EXISTS tlcustlm (iID INTEGER PRIMARY KEY, iFK6061 INTEGER DEFAULT -1, "
                                "sNo TEXT, sSortNo TEXT, sSortName TEXT, sName TEXT, sSex TEXT, sCompany TEXT, sDept TEXT, "
                                "sDuty TEXT, sTel TEXT, sFax TEXT, sMobel TEXT, sMail TEXT, sICQ TEXT, sMemo TEXT, dDate TEXT)"),
                 {QStringLiteral("sName"), QStringLiteral("sDept"), QStringLiteral("dDate")});
    // addContact sets just the customer link, so in a table made here iFK6066 and iFK7002 stay at
    // -1.
    ensureModule(6019, QStringLiteral("tlsalebusin"), QStringLiteral("商务联系"),
                 QStringLiteral("CREATE TABLE IF NOT EXISTS tlsalebusin (iID INTEGER PRIMARY KEY, sSortNo TEXT, sSortName TEXT, "
                                "sNo TEXT, sName TEXT, sType TEXT, sRelCustom TEXT, sRelCuLm TEXT, dBegDate TEXT, "
                                "sHabitus TEXT, performer TEXT, fSpend REAL DEFAULT 0, dDate TEXT, sMemo TEXT, "
                                "iFK6061 INTEGER DEFAULT -1, iFK6066 INTEGER DEFAULT -1, iFK7002 INTEGER DEFAULT -1)"),
                 {QStringLiteral("sName"), QStringLiteral("sType"), QStringLiteral("dDate")});
    ensureModule(6017, QStringLiteral("tlsalechance"), QStringLiteral("报价单(商机)"),
                 QStringLiteral("CREATE TABLE IF NOT EXISTS tlsalechance (iID INTEGER PRIMARY KEY, sSortNo TEXT, sSortName TEXT, "
                                "sNo TEXT, sName TEXT, dDate TEXT, sMemo TEXT, fchancemoney REAL DEFAULT 0, "
                                "iFK6061 INTEGER DEFAULT -1)"),
                 {QStringLiteral("sName"), QStringLiteral("dDate")});
    ensureModule(6025, QStringLiteral("tlsalebill"), QStringLiteral("销售单"),
                 QStringLiteral("CREATE TABLE IF NOT EXISTS tlsalebill (iID INTEGER PRIMARY KEY, sSortNo TEXT, sSortName TEXT, "
                                "sNo TEXT, sName TEXT, dDate TEXT, sMemo TEXT, sCustom TEXT, iFK6061 INTEGER DEFAULT -1, "
                                "iFK6066 INTEGER DEFAULT -1)"),
                 {QStringLiteral("sNo"), QStringLiteral("sName"), QStringLiteral("dDate")});
}

// A customer's related modules as the tests of the panel's workings know
// them: contacts, business contacts, quotes and sales bills, without the
// further documents a new database relates to customers.
inline void onlyCustomerRelations()
{
    // Removes relations but adds none: one of the four that is not in the table stays absent.
    // Relations of other main modules are untouched.
    SqlQuery::run(QStringLiteral("DELETE FROM TllTableReTable WHERE iPKSerNo=6061 AND iFKSerNo NOT IN (6067,6019,6017,6025)"));
}

// Midnight in year-month-day order, so the stored texts sort as the dates do: 5 January 2026
// becomes 2026-01-05 00:00:00.
inline QString day(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"); }

// The id becomes the primary key, so it must not be in use yet. The one date fills both dBegDate
// and dDate.
inline void addContact(int id, int customer, const QString &name, const QDate &date, const QString &type,
                       const QString &memo = QString())
{
    SqlQuery::run(QStringLiteral("INSERT INTO tlsalebusin (iID, sName, sType, dBegDate, dDate, sHabitus, performer, "
                                    "sRelCustom, sRelCuLm, sMemo, iFK6061) VALUES (:i, :n, :t, :d, :d, '进行中', '张明', "
                                    "'某公司', '王经理', :m, :c)"),
                     {{QStringLiteral("i"), id}, {QStringLiteral("n"), name}, {QStringLiteral("t"), type},
                      {QStringLiteral("d"), day(date)}, {QStringLiteral("m"), memo}, {QStringLiteral("c"), customer}});
}

inline void addPerson(int id, int customer, const QString &name, const QString &sex, const QString &dept)
{
    // Here :d is the department; the date is a fixed text, so tests cannot order these people by
    // it.
    SqlQuery::run(QStringLiteral("INSERT INTO tlcustlm (iID, iFK6061, sName, sSex, sDept, sDuty, sMobel, sMail, dDate, sMemo) "
                                    "VALUES (:i, :c, :n, :s, :d, '经理', '13900000000', 'a@b.cn', '2026-01-05 00:00:00', '爱喝茶')"),
                     {{QStringLiteral("i"), id}, {QStringLiteral("c"), customer}, {QStringLiteral("n"), name},
                      {QStringLiteral("s"), sex}, {QStringLiteral("d"), dept}});
}

// The name is derived from the number: no "7" is stored as sNo 7 and sName 销售7.
inline void addBill(int id, int customer, const QString &no, const QDate &date)
{
    SqlQuery::run(QStringLiteral("INSERT INTO tlsalebill (iID, sNo, sName, dDate, iFK6061) VALUES (:i, :no, :n, :d, :c)"),
                     {{QStringLiteral("i"), id}, {QStringLiteral("no"), no}, {QStringLiteral("n"), QStringLiteral("销售") + no},
                      {QStringLiteral("d"), day(date)}, {QStringLiteral("c"), customer}});
}

} // namespace RelatedFixture
