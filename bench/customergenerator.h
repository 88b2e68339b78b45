#pragma once
// Generated customers for the benchmarks: believable names, cities, owners
// (single, shared in a comma list, the shared pool) and dates over five years.
#include <QDate>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <dbconnection.h>
#include <programentry.h>
#include <session.h>
#include <sqlquery.h>
#include <transactionguard.h>
#include <cstdio>
#include <utility>

inline bool generateCustomers(int rows)
{
    static const QStringList cities = {"上海", "北京", "广州", "深圳", "杭州", "南京", "苏州", "成都", "武汉", "天津",
                                       "重庆", "西安", "宁波", "青岛", "厦门", "长沙", "郑州", "济南", "无锡", "合肥"};
    static const QStringList words = {"恒信", "华通", "东方", "瑞丰", "金桥", "宏达", "新世纪", "天元", "永盛", "中联",
                                      "博远", "明辉", "鑫源", "长城", "海纳", "佳和", "正泰", "盛世", "光华", "润发",
                                      "嘉禾", "创新", "联合", "安泰", "汇丰", "百川", "德盛", "利达", "兴业", "远航"};
    static const QStringList trades = {"科技", "机械设备", "电子", "贸易", "建材", "食品", "化工", "物流", "医疗器械", "纺织"};
    static const QStringList suffixes = {"有限公司", "股份有限公司", "有限责任公司", "集团有限公司"};
    static const QStringList sales = {"admin", "张明", "王芳", "李静", "张明,王芳", "团队共享"};
    static const QList<QPair<QString, QString>> cats = {{"000101", "战略合作客户"}, {"000102", "大客户"}, {"000201", "华东区"},
                                                        {"000202", "华南区"}, {"000203", "华北区"}, {"000204", "西部区"},
                                                        {"0003", "潜在客户"}, {"0004", "流失客户"}};
    SqlQuery::run(QStringLiteral("DELETE FROM tlcustomercom"));
    QRandomGenerator rng(20260101);
    const QDate today = QDate::currentDate();
    // Millions of rows in one transaction: their indexes stay in memory
    // until it ends instead of spilling to the log over and over.
    DbConnection::BulkWriteCache cache(rows > 2000000 ? 2048 : 512);
    TransactionGuard tx;
    if (!tx.active())
        return false;
    QSqlQuery q(QSqlDatabase::database());
    q.prepare(QStringLiteral("INSERT INTO tlcustomercom (iID, sNo, sSortNo, sSortName, sName, sPhone, sCity, sMainlm, "
                             "sResponPeople, sWritePeople, sReserve1, dDate) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"));
    for (int i = 1; i <= rows; ++i) {
        const auto &cat = cats.at(int(rng.bounded(cats.size())));
        const QString city = cities.at(int(rng.bounded(cities.size())));
        const QDate d = today.addDays(-qint64(rng.bounded(5 * 365)));
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("KU-%1-%2").arg(d.toString(QStringLiteral("yyMMdd"))).arg(i % 1000000, 6, 10, QLatin1Char('0')));
        q.addBindValue(cat.first);
        q.addBindValue(cat.second);
        q.addBindValue(city + words.at(int(rng.bounded(words.size()))) + words.at(int(rng.bounded(words.size())))
                       + trades.at(int(rng.bounded(trades.size()))) + suffixes.at(int(rng.bounded(suffixes.size()))));
        q.addBindValue(QStringLiteral("(021)%1").arg(60000000 + rng.bounded(39999999)));
        q.addBindValue(city);
        q.addBindValue(QStringLiteral("联系人%1").arg(rng.bounded(5000)));
        q.addBindValue(sales.at(int(rng.bounded(sales.size()))));
        q.addBindValue(sales.at(int(rng.bounded(sales.size()))));
        q.addBindValue(QStringLiteral("跟单阶段"));
        q.addBindValue(SqlQuery::dateText(d));
        if (!q.exec())
            return false;
    }
    // A working database has its log folded back into the file.
    return tx.commit() && SqlQuery::run(QStringLiteral("ANALYZE"))
           && SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// The indexes of a table set aside while millions of rows go in and built
// after them. At ten million rows they outgrow any page cache: inserted
// into row by row, their pages are read and written over and over, and the
// one transaction's log grows as large as the file itself. Built after the
// rows, each is sorted once and the log holds one index at a time.
class IndexesBuiltAfter
{
public:
    explicit IndexesBuiltAfter(const QString &table)
    {
        QSqlQuery q(QSqlDatabase::database());
        q.prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='index' AND tbl_name=? AND sql IS NOT NULL"));
        q.addBindValue(table);
        if (!q.exec())
            std::printf("the indexes of %s could not be read: %s\n", qPrintable(table), qPrintable(q.lastError().text()));
        while (q.next())
            indexes_.append({q.value(0).toString(), q.value(1).toString()});
        for (const auto &[name, sql] : std::as_const(indexes_))
            SqlQuery::run(QStringLiteral("DROP INDEX \"%1\"").arg(name));
    }
    // Builds them again, each with its log folded back before the next; a
    // start after a failure here makes the missing ones.
    bool build() const
    {
        for (const auto &[name, sql] : indexes_) {
            if (!SqlQuery::run(sql) || !SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")))
                return false;
        }
        return SqlQuery::run(QStringLiteral("ANALYZE")) && SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }

private:
    QList<std::pair<QString, QString>> indexes_;
};

// A private data folder for the benchmark (before the application object).
inline void useBenchFolders(const QTemporaryDir &dir)
{
    qputenv("QUENDA_HOME", (dir.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toUtf8());
}

// Starts the program on that folder with the administrator logged in.
inline bool startBenchProgram()
{
    if (!ProgramEntry::start())
        return false;
    Session &s = session();
    s.CurrentUserName = s.CurrentUserDbName = QStringLiteral("admin");
    s.LoginUserId = s.CurrentUserId = 2;
    s.CurrentUserGroupNo = 1;
    s.LoggedIn = 1;
    return true;
}
