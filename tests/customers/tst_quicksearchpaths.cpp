// The quick partner search finds its rows through the text indexes in
// several ways, chosen by how many customers and contacts a text may match:
// few are read by id and sorted, more are picked out of the date index
// walked from the newest, a common text walks every customer. Each way must
// give exactly the rows, order and page of the plain statement that reads
// every customer. The generated customers and contacts hold texts of every
// frequency, dates shared by many customers, owners alone, in "a,b" lists
// and in the pool, and texts found only through a contact.
#include <QTest>
#include <customerswindows.h>
#include <quickpartnersearch.h>
#include <sqlquery.h>
#include <substringsearch.h>
#include <testenv.h>

namespace {
constexpr int Customers = 24000;
constexpr int Contacts = 24000;

// One line per hit with every field the list shows.
QStringList lines(const QList<QuickPartnerSearch::Hit> &hits)
{
    QStringList out;
    for (const auto &h : hits)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                   .arg(h.id)
                   .arg(h.name, h.contact, h.sortName, h.salesman, h.lastContact.toString(Qt::ISODate),
                        h.entered.toString(Qt::ISODate));
    return out;
}
} // namespace

class TestQuickSearchPaths : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;

private slots:
    void initTestCase()
    {
        CustomersWindows::registerWindows();
        env = new TestEnv;
        QVERIFY(env->startProgram());
        env->loginAdmin();
        // Every customer's name holds 普通公司 (more than the index narrows);
        // 中等商行 every 4th (thousands), 少见工坊 every 20th (hundreds),
        // 甲乙丙丁 four times. Fifty dates only, so most dates are shared.
        QVERIFY(SqlQuery::run(
            QStringLiteral(
                "INSERT INTO tlcustomercom (iID, sNo, sSortNo, sSortName, sName, sPhone, sResponPeople, sWritePeople, "
                "dDate, dReserve2) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows) "
                "SELECT 1000 + i, 'T-' || i, CASE i % 3 WHEN 0 THEN '0001' WHEN 1 THEN '000201' ELSE '0003' END, '类别', "
                "'普通公司' || CASE WHEN i % 4 = 0 THEN '中等商行' ELSE '' END || CASE WHEN i % 20 = 0 THEN '少见工坊' ELSE '' END "
                "|| CASE WHEN i % 6000 = 0 THEN '甲乙丙丁' ELSE '' END || i, '(021)' || (60000000 + i * 37), "
                "json_extract('[\"张明\",\"王芳\",\"李静\",\"张明,王芳\",\"团队共享\",\"admin\",\"李静,张明,赵磊\"]', '$[' || (i % 7) || ']'), "
                "json_extract('[\"admin\",\"李静\",\"王芳,李静\",\"\"]', '$[' || ((i / 7) % 4) || ']'), "
                "date('2025-01-01', '+' || (i % 50) || ' days') || ' 00:00:00', "
                "CASE WHEN i % 9 = 0 THEN date('2026-01-01', '+' || (i % 30) || ' days') || ' 00:00:00' END FROM n"),
            {{QStringLiteral("rows"), Customers}}));
        // Contacts of every third customer: 众人之友 in every one, 多人联络 in
        // every second, 中等商行 in some of the customers of the newest dates
        // (so they lead the list), 独有联系 every 100th
        // (found only through a contact); each of these customers holds
        // three contacts, some of one name.
        QVERIFY(SqlQuery::run(
            QStringLiteral(
                "INSERT INTO tlcustlm (iID, iFK6061, sName, sMobel, sTel, sICQ) "
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < :rows) "
                "SELECT 5000 + i, 1000 + (i * 7919) % (:customers / 3) * 3 + 1, "
                "'众人之友' || CASE WHEN i % 2 = 0 THEN '多人联络' ELSE '' END || CASE WHEN i % 3 = 0 AND (i * 7919) % (:customers / 3) * 3 % 50 >= 44 THEN '中等商行' ELSE '' END "
                "|| CASE WHEN i % 100 = 0 THEN '独有联系' ELSE '' END || (i % 40), "
                "'139' || substr('00000000' || (i * 104729 % 100000000), -8), '(010)' || (80000000 + i), "
                "CASE WHEN i % 3 = 0 THEN 'qq' || i END FROM n"),
            {{QStringLiteral("rows"), Contacts}, {QStringLiteral("customers"), Customers}}));
        // A few names holding a lone surrogate or a NUL, as pasted text
        // may bring them.
        const QStringList odd{QStringLiteral("代理") + QChar(0xD800) + QStringLiteral("字符商号"),
                              QStringLiteral("空字") + QChar(0) + QStringLiteral("符商号"), QStringLiteral("空字符商号"),
                              QStringLiteral("控制\t字符商号")};
        for (int i = 0; i < odd.size(); ++i) {
            QVERIFY(SqlQuery::run(
                QStringLiteral("INSERT INTO tlcustomercom (iID, sNo, sSortNo, sSortName, sName, dDate) "
                               "VALUES (:id, :no, '0001', '类别', :name, '2025-03-01 00:00:00')"),
                {{QStringLiteral("id"), 90000 + i}, {QStringLiteral("no"), QStringLiteral("S-%1").arg(i)},
                 {QStringLiteral("name"), odd.at(i)}}));
        }
    }
    void cleanupTestCase() { delete env; }

    void sameAsPlain_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("own");
        QTest::addColumn<int>("limit");
        QTest::newRow("common customers' text") << "普通公司" << "" << "" << 10;
        QTest::newRow("common text, own customers") << "普通公司" << "" << "王芳" << 10;
        QTest::newRow("common text, co-owner in a list") << "普通公司" << "" << "赵磊" << 10;
        QTest::newRow("common text, category") << "普通公司" << "0002" << "" << 10;
        QTest::newRow("thousands, with contacts") << "中等商行" << "" << "" << 10;
        QTest::newRow("thousands, own customers") << "中等商行" << "" << "李静" << 10;
        QTest::newRow("thousands, long page") << "中等商行" << "" << "" << 40;
        QTest::newRow("thousands, category of the contacts' customers") << "中等商行" << "0002" << "" << 10;
        QTest::newRow("hundreds") << "少见工坊" << "" << "" << 10;
        QTest::newRow("hundreds, own and category") << "少见工坊" << "0003" << "张明" << 10;
        QTest::newRow("fewer than a page") << "甲乙丙丁" << "" << "" << 10;
        QTest::newRow("only through contacts") << "独有联系" << "" << "" << 10;
        QTest::newRow("only through contacts, own customers") << "独有联系" << "" << "王芳" << 10;
        QTest::newRow("many contacts") << "多人联络" << "" << "" << 10;
        QTest::newRow("many contacts, own customers") << "多人联络" << "" << "admin" << 10;
        QTest::newRow("every contact") << "众人之友" << "" << "" << 25;
        QTest::newRow("every contact, own customers") << "众人之友" << "" << "赵磊" << 10;
        QTest::newRow("a contact's mobile part") << "3900104" << "" << "" << 10;
        QTest::newRow("a customer's phone") << "(021)60000370" << "" << "" << 10;
        QTest::newRow("digits in phones and contacts") << "8000" << "" << "" << 10;
        QTest::newRow("two characters, common") << "中等" << "" << "" << 10;
        QTest::newRow("two characters, own customers") << "少见" << "" << "王芳" << 10;
        QTest::newRow("a contact's two characters") << "独有" << "" << "" << 10;
        QTest::newRow("found nowhere") << "无此单位" << "" << "" << 10;
        QTest::newRow("found nowhere, own customers") << "无此单位" << "" << "王芳" << 10;
        QTest::newRow("a lone surrogate") << QStringLiteral("代理") + QChar(0xD800) + QStringLiteral("字符") << "" << "" << 10;
        QTest::newRow("a lone surrogate alone") << QString(QChar(0xD800)) << "" << "" << 10;
        QTest::newRow("a NUL") << QStringLiteral("空字") + QChar(0) + QStringLiteral("符商") << "" << "" << 10;
        QTest::newRow("a NUL, short") << QStringLiteral("字") + QChar(0) + QStringLiteral("符") << "" << "" << 10;
        QTest::newRow("a tab inside") << "控制\t字符" << "" << "" << 10;
        QTest::newRow("a tab alone") << "\t" << "" << "" << 10;
        QTest::newRow("0x01 alone") << QString(QChar(1)) << "" << "" << 10;
    }
    void sameAsPlain()
    {
        QFETCH(QString, text);
        QFETCH(QString, prefix);
        QFETCH(QString, own);
        QFETCH(int, limit);
        bool ok = false;
        const QStringList plain = lines(QuickPartnerSearch::searchPlainly(text, {prefix, own}, limit, &ok));
        QVERIFY(ok);
        const QStringList indexed = lines(QuickPartnerSearch::search(text, {prefix, own}, limit, &ok));
        QVERIFY(ok);
        QCOMPARE(indexed, plain);
    }

    // The cases above are not vacuous: full pages, rows of one customer
    // with several contacts, customers without contacts, and owner limits.
    void fixtureShape()
    {
        QCOMPARE(QuickPartnerSearch::searchPlainly(QStringLiteral("中等商行"), {}, 10).size(), 10);
        QCOMPARE(QuickPartnerSearch::searchPlainly(QStringLiteral("甲乙丙丁"), {}, 10).size(), 4);
        // A text that no statement can look for as it stands (a lone
        // surrogate, a NUL) finds nothing on either path: the search window
        // refuses it with a message before.
        for (const QString &unsearchable : {QStringLiteral("代理") + QChar(0xD800) + QStringLiteral("字符"),
                                           QStringLiteral("空字") + QChar(0) + QStringLiteral("符商"), QString(QChar(0xD800))}) {
            QVERIFY(!SubstringSearch::searchable(unsearchable));
            QVERIFY(QuickPartnerSearch::searchPlainly(unsearchable, {}, 10).isEmpty());
            QVERIFY(QuickPartnerSearch::search(unsearchable, {}, 10).isEmpty());
        }
        QCOMPARE(QuickPartnerSearch::searchPlainly(QStringLiteral("控制\t字符"), {}, 10).size(), 1);
        const auto viaContacts = QuickPartnerSearch::searchPlainly(QStringLiteral("独有联系"), {}, 10);
        QCOMPARE(viaContacts.size(), 10);
        for (const auto &h : viaContacts)
            QVERIFY(h.contact.contains(QStringLiteral("独有联系")));
        const auto all = QuickPartnerSearch::searchPlainly(QStringLiteral("普通公司"), {}, 40);
        QSet<int> ids;
        bool withoutContact = false;
        for (const auto &h : all) {
            ids.insert(h.id);
            withoutContact = withoutContact || h.contact.isEmpty();
        }
        QVERIFY(ids.size() < all.size());
        QVERIFY(withoutContact);
        for (const auto &h : QuickPartnerSearch::searchPlainly(QStringLiteral("普通公司"), {QString(), QStringLiteral("赵磊")}, 10))
            QVERIFY(h.salesman.contains(QStringLiteral("赵磊")) || h.salesman == QStringLiteral("团队共享"));
    }
};

QTEST_MAIN(TestQuickSearchPaths)
#include "tst_quicksearchpaths.moc"
