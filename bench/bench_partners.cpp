// Database work of the partner records on 1,000,000 customers and
// 1,000,000 contacts: the similar-record test and the duplicate-number test
// of a save, the quick partner search, opening the partner editor on a
// customer with 50 contacts and 200 business contacts, and saving a new
// customer with its main contact.
// Run: cmake --build build --target bench_partners &&
// QT_QPA_PLATFORM=offscreen build/bench/bench_partners
// Generating the rows takes minutes: QUENDA_BENCH_KEEP=<folder> keeps the
// database in that folder and reuses it on the next run (a kept file gets
// the program's new indexes at start, as a customer's file would).
// QUENDA_BENCH_TRACE=5 also prints the statements slower than 5 ms.
#include "benchsqltrace.h"
#include "benchbare.h"
#include "benchtiming.h"
#include "customergenerator.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <customerswindows.h>
#include <partneractivity.h>
#include <partnercontacts.h>
#include <partnerstore.h>
#include <quickpartnersearch.h>
#include <recordstore.h>
#include <sqlquery.h>
#include <partnereditor.h>
#include <transactionguard.h>
#include <coremodules.h>
#include <lookupcombofill.h>
#include <attachments.h>

namespace {
// The SQL of generateContacts() repeats this figure as plain literals (the modulus 1000000 and the
// ends 1001 and 1000950), so changing the constant alone would make contacts point at customers
// that do not exist.
constexpr int Rows = 1000000;
constexpr int Busy = 777777;   // the customer with 50 contacts and 200 business contacts
using BenchTiming::timeMs;

// The inserts run in one transaction and each depends on the one before through its bool, so
// commit() is reached only when all four statements worked. The customers must exist first,
// because the contacts refer to their ids 1 to 1,000,000.
bool generateContacts()
{
    TransactionGuard tx;
    if (!tx.active())
        return false;
    // 999,950 contacts spread over the customers, 50 more for one of them.
    const bool ok = SqlQuery::run(QStringLiteral(
        "INSERT INTO tlcustlm (iID, iFK6061, sNo, sSortNo, sSortName, sName, sSex, sCompany, sDept, sDuty, sTel, "
        "sFax, sMobel, sMail, sICQ, dDate, sReserve1) "
        "WITH RECURSIVE seq(n) AS (SELECT 1001 UNION ALL SELECT n + 1 FROM seq WHERE n < 1000950) "
        "SELECT n, (n * 7919) % 1000000 + 1, 'LM-260101-' || substr('000000' || n, -6), '0001', '重点客户', "
        "json_extract('[\"王\",\"李\",\"张\",\"刘\",\"陈\",\"杨\",\"赵\",\"黄\",\"周\",\"吴\"]', '$[' || (n % 10) || ']') || "
        "json_extract('[\"建国\",\"秀英\",\"伟\",\"洋\",\"静\",\"磊\",\"敏\",\"勇\",\"芳\",\"强\",\"丽\",\"涛\"]', "
        "'$[' || ((n / 10) % 12) || ']') || (n % 97), "
        "CASE n % 2 WHEN 0 THEN '男' ELSE '女' END, '', '采购部', '经理', '(021)' || (50000000 + n), '', "
        "'13' || substr('000000000' || (n * 104729 % 1000000000), -9), 'c' || n || '@example.cn', "
        "CAST(200000 + n AS TEXT), '2025-06-01 00:00:00', 'admin' FROM seq"));
    // These ids continue the range above, 1000951 to 1001000. generatedBefore() looks for the last
    // of them, so a changed count here must be changed there too.
    const bool busy = ok && SqlQuery::run(QStringLiteral(
        "INSERT INTO tlcustlm (iID, iFK6061, sNo, sName, sDept, sDuty, sTel, sMobel, dDate) "
        "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 50) "
        "SELECT 1000950 + n, :busy, 'LM-' || n, '联系人' || n, '销售部', '主管', '(021)1234', '1390000' || n, "
        "'2025-06-01 00:00:00' FROM seq"), {{QStringLiteral("busy"), Busy}});
    // The first 200 rows go to Busy. The rest go to n * 5, starting at 1005, and since 777777 is
    // not a multiple of five none of them adds to its 200.
    const bool business = busy && SqlQuery::run(QStringLiteral(
        "INSERT INTO tlsalebusin (iID, sName, sType, sRelCuLm, performer, sMemo, dBegDate, iFK6061) "
        "WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < 200200) "
        "SELECT n, '回访' || n, '电话', '联系人1', 'admin', '', "
        "datetime('2025-01-01', '+' || (n % 500) || ' days'), CASE WHEN n <= 200 THEN :busy ELSE n * 5 END FROM seq"),
        {{QStringLiteral("busy"), Busy}});
    // 联系人7 is one of the fifty contacts inserted above; the editor measurement later looks it up
    // by this name.
    const bool main = business && SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sMainlm='联系人7' WHERE iID=:busy"),
                                                   {{QStringLiteral("busy"), Busy}});
    // ANALYZE comes after the commit and gives SQLite's planner statistics on the full tables. The
    // checkpoint has to wait for the commit as well, because SQLite refuses one inside an open
    // write transaction; it moves the large write-ahead log into the database file before anything
    // is timed.
    return main && tx.commit() && SqlQuery::run(QStringLiteral("ANALYZE"))
           && SqlQuery::run(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// The file exists on Linux; where it can't be opened the result is an empty string and the
// benchmark carries on.
QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
}

// Whether the kept database already holds the generated rows.
bool generatedBefore()
{
    bool ok = false;
    // 1001000 is the last contact id that generateContacts() writes. It appears together with the
    // rest of that transaction, so finding it shows that the contacts were committed as a whole.
    const QVariant last = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlcustlm WHERE iID=:last"),
                                              {{QStringLiteral("last"), 1000950 + 50}}, &ok);
    // The highest customer id must be exactly Rows. A customer left over from the save measurement
    // would make this false and start the generation again, which is why main() deletes what it
    // saved.
    return ok && last.toInt() == 1
           && SqlQuery::scalar(QStringLiteral("SELECT MAX(iID) FROM tlcustomercom")).toInt() == Rows;
}
} // namespace

int main(int argc, char *argv[])
{
    // Declared before the application object, so the folder is removed last, after the application
    // is gone.
    QTemporaryDir dir;
    useBenchFolders(dir);
    // Read after useBenchFolders(), so that the kept folder has the last word on QUENDA_HOME, and
    // before the program starts.
    const QString kept = qEnvironmentVariable("QUENDA_BENCH_KEEP");
    if (!kept.isEmpty())
        qputenv("QUENDA_HOME", kept.toUtf8());
    std::printf("load average at start: %s\n", qPrintable(loadAverage()));
    QApplication app(argc, argv);
    CustomersWindows::registerWindows();
    QElapsedTimer started;
    started.start();
    if (!startBenchProgram())
        return 1;
    std::printf("program started in %.1f s\n", started.elapsed() / 1000.0);
    QElapsedTimer gen;
    gen.start();
    if (generatedBefore()) {
        std::printf("reusing the generated rows in %s\n", qPrintable(kept));
    } else if (!generateCustomers(Rows) || !generateContacts()) {
        std::printf("generating the data failed\n");
        return 1;
    }
    const int contacts = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlcustlm")).toInt();
    std::printf("%d customers and %d contacts (with their search indexes) ready in %.0f s\n", Rows, contacts,
                gen.elapsed() / 1000.0);
    // Started only now, so that the slow generating statements don't fill the trace.
    BenchSqlTrace::startIfAsked();
    const PartnerKind &k = PartnerKind::of(6061);
    // The probes come from fixed ids, so every run on the same rows searches for the same values
    // and the stored cases are sure to have a match.
    const QString someName = SqlQuery::scalar(QStringLiteral("SELECT sName FROM tlcustomercom WHERE iID=123456")).toString();
    const QString somePhone = SqlQuery::scalar(QStringLiteral("SELECT sPhone FROM tlcustomercom WHERE iID=654321")).toString();
    const QString someNo = SqlQuery::scalar(QStringLiteral("SELECT sNo FROM tlcustomercom WHERE iID=333333")).toString();
    std::printf("\n-- similar-record test of a save (a new record) --\n");
    // Only name and phone differ between the cases. Fax, web and email are filled with the same
    // values each time, so a difference in time comes from the name or the phone. The last
    // argument of compare() is the limit in milliseconds.
    const auto similar = [&](const char *what, const QString &name, const QString &phone) {
        PartnerStore::Probe p;
        p.name = name;
        p.phone = phone;
        p.fax = QStringLiteral("(021)99999999");
        p.web = QStringLiteral("www.nowhere.example");
        p.email = QStringLiteral("nobody@nowhere.example");
        BenchBare::compare(what, [&] { PartnerStore::findSimilar(k, 6061, p, QStringLiteral("admin")); }, {}, 50);
    };
    // qPrintable() points into a temporary that lives until the end of this statement, so the
    // title must not be kept beyond the call.
    similar(qPrintable(QStringLiteral("name of a stored customer (%1)").arg(someName)), someName, QString());
    similar("new name found nowhere (杭州湖畔云数据服务有限公司)", QStringLiteral("杭州湖畔云数据服务有限公司"), QString());
    similar("new name, phone of a stored customer", QStringLiteral("杭州湖畔云数据服务有限公司"), somePhone);
    similar("common part of names (科技有限公司)", QStringLiteral("科技有限公司"), QString());
    similar("two-character name (恒信)", QStringLiteral("恒信"), QString());
    std::printf("\n-- duplicate-number test of a save --\n");
    BenchBare::compare("stored number", [&] { PartnerStore::duplicateNumber(k, someNo); }, {}, 50);
    BenchBare::compare("free number", [&] { PartnerStore::duplicateNumber(k, QStringLiteral("KU-991231-999999")); }, {}, 50);
    std::printf("\n-- quick partner search (ten newest matches) --\n");
    const auto search = [](const char *what, const QString &text, const QString &own = QString()) {
        BenchBare::compare(what, [&] { QuickPartnerSearch::search(text, {QString(), own}); }, {}, 50);
    };
    search(qPrintable(QStringLiteral("a customer's phone (%1)").arg(somePhone)), somePhone);
    search("a contact's mobile part (1300104729)", QStringLiteral("1300104729"));
    // A generated name begins like this when n % 10 is 4, n / 10 % 12 is 1 and n % 97 is 4 or 40
    // to 49, which is about 945 contacts.
    search("a contact's name (陈秀英4)", QStringLiteral("陈秀英4"));
    search("words of many names (恒信科技)", QStringLiteral("恒信科技"));
    search("common words (有限公司)", QStringLiteral("有限公司"));
    search("found nowhere (无此单位名)", QStringLiteral("无此单位名"));
    search("two characters (华通)", QStringLiteral("华通"));
    search("two characters found nowhere (镭射)", QStringLiteral("镭射"));
    search("own customers only (恒信科技, 王芳)", QStringLiteral("恒信科技"), QStringLiteral("王芳"));
    search("own customers only, none of his own but the pool's (恒信科技, 新员工)", QStringLiteral("恒信科技"), QStringLiteral("新员工"));
    search("own customers only, a contact's name (陈秀英4, 王芳)", QStringLiteral("陈秀英4"), QStringLiteral("王芳"));
    std::printf("\n-- opening the partner editor on a customer with 50 contacts and 200 business contacts --\n");
    // The widgets are created inside the lambda, so their cost counts in the figure and each run
    // fills empty ones.
    BenchBare::compare("database work (row, contacts twice, business contacts, quotes, files)", [&] {
        QString unused;
        QComboBox categories;
        LookupComboFill::fill(&categories, 6061, 6511, LookupFill::GroupCategories, false, unused);
        PartnerStore::store(k).load(Busy);
        PartnerContacts::byName(k, Busy, QStringLiteral("联系人7"));
        PartnerContacts::list(k, Busy);          // main-contact names
        PartnerContacts::list(k, Busy);          // contacts page
        PartnerActivity::businessContacts(k, Busy);
        bool more = false;
        PartnerActivity::recentQuoteLines(k, Busy, 6, &more);
        QTreeWidget att;
        Attachments::list(&att, 6061, Busy, AttachList::Plain);
    }, {}, 100);
    // The editor is built and destroyed within the timed block. processEvents() handles the events
    // queued by show() and the page changes; without it the painting they cause would fall outside
    // the measurement.
    BenchBare::compare("the whole window (widgets, database, contacts and business pages)", [&] {
        PartnerEditor e;
        e.ModuleNo = 6061;
        e.RecordId = Busy;
        e.RightsText = QStringLiteral("111111111111111111111");
        e.rolesApplied();
        e.show();
        e.PgeCol_Customer->setCurrentIndex(3);
        e.Pctrl_Bottom->setCurrentIndex(2);
        QCoreApplication::processEvents();
    }, {}, 1000);
    std::printf("\n-- saving a new customer with its main contact (last: the rows are removed again) --\n");
    // The generated rows took their ids without the counters.
    SqlQuery::run(QStringLiteral("UPDATE TllMyTable_f SET iValue=(SELECT MAX(iID) FROM tlcustomercom) WHERE iSerNo=6061"));
    // On freshly generated rows this gives 1001000, and the customer counter above gets 1000000.
    // Counters left behind would hand out ids that are already taken.
    SqlQuery::run(QStringLiteral("UPDATE TllMyTable_f SET iValue=(SELECT MAX(iID) FROM tlcustlm) WHERE iSerNo=6067"));
    // Holds the ids of successful saves. Its size numbers the next customer name, and the clean-up
    // at the end goes by it.
    QList<int> saved;
    BenchBare::compare("save: header, main contact, counters, text indexes", [&] {
        RecordSave s;
        s.categoryCode = QStringLiteral("0001");
        s.categoryName = QStringLiteral("重点客户");
        // Every column starts as an empty string and the inserts below replace some of them, so
        // this loop has to come first.
        for (const RecordField &f : PartnerStore::fields())
            s.values.insert(f.column, QString());
        // The number grows with each successful save, so the names differ: 测速保存样本0有限公司, then
        // 测速保存样本1有限公司.
        s.values.insert(QStringLiteral("sName"), QStringLiteral("测速保存样本%1有限公司").arg(saved.size()));
        s.values.insert(QStringLiteral("sPhone"), QStringLiteral("(021)55501234"));
        s.values.insert(QStringLiteral("sMainlm"), QStringLiteral("测速"));
        s.values.insert(QStringLiteral("dDate"), QDate::currentDate());
        // A callback, because the number is made from the record's id, which a new record does not
        // have yet.
        s.newNumber = [&k](int id) { return PartnerStore::number(k, id); };
        PartnerStore::MainContact c;
        c.person.name = QStringLiteral("测速");
        c.person.mobile = QStringLiteral("13955501234");
        c.categoryCode = s.categoryCode;
        c.categoryName = s.categoryName;
        c.salesman = QStringLiteral("admin");
        c.entered = QDate::currentDate();
        int contactId = 0;
        // The writer is given the address of contactId, so that variable has to live until save()
        // has returned.
        s.alsoWrite = PartnerStore::mainContactWriter(k, c, &contactId);
        const StoreResult r = PartnerStore::store(k).save(s);
        // A refused save is reported and the measurement goes on, so compare the printed count of
        // saved rows before trusting the time.
        if (r.ok())
            saved << r.id;
        else
            std::printf("    save refused: %d %s %s\n", int(r.outcome), qPrintable(r.field), qPrintable(r.error));
    }, {.writes = true}, 50);
    std::printf("    (%lld saved)\n", qint64(saved.size()));
    // Contacts go first, and the customer is deleted only if that worked, so no contact is left
    // without its customer. Afterwards the highest customer id is Rows again, as generatedBefore()
    // expects of a kept database.
    for (int id : std::as_const(saved))
        SqlQuery::run(QStringLiteral("DELETE FROM tlcustlm WHERE iFK6061=:id"), {{QStringLiteral("id"), id}})
            && SqlQuery::run(QStringLiteral("DELETE FROM tlcustomercom WHERE iID=:id"), {{QStringLiteral("id"), id}});
    std::printf("\nload average at end: %s\n", qPrintable(loadAverage()));
    ProgramEntry::stop();
    return 0;
}
