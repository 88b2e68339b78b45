// The partner records without windows: the demonstration data, numbering,
// short names, the duplicate-number and similar-record tests, the first save
// with its main contact, contacts, the rows of the sales tables a partner
// shows, and the quick partner search.
#include <QTest>
#include <customerswindows.h>
#include <logwatch.h>
#include <partneractivity.h>
#include <partnercontacts.h>
#include <partnerstore.h>
#include <quickpartnersearch.h>
#include <session.h>
#include <sqlquery.h>
#include <testenv.h>

namespace {
// Gives the kind that the customer tests pass to the stores. The number 6061 also keys the
// customer counter in TllMyTable_f and forms the link column iFK6061 in the contact, quote and
// business tables.
const PartnerKind &customers()
{
    return PartnerKind::of(6061);
}

// Reads one number with bound parameters. toInt() turns an invalid or NULL value into 0, so an
// expected 0 does not tell a real zero from a value that is absent.
int count(const QString &sql, const QVariantMap &params = {})
{
    return SqlQuery::scalar(sql, params).toInt();
}

// A customer written straight into the table (the triggers index it).
int addCustomer(int id, const QString &name, const QString &phone, const QString &salesman,
                const QString &service = QString(), const QString &sortNo = QStringLiteral("0001"))
{
    // The number is made from the id, so row 901 is always T-901, which the duplicate and similar
    // tests quote. The day is id % 9 + 1, which keeps it to one digit from 1 to 9: 901 gives 2
    // January, 902 gives 3 January. That makes 902 newer than 901 for the quick search. The
    // category name is fixed, even where a test passes another sort number.
    const bool ok = SqlQuery::run(
        QStringLiteral("INSERT INTO tlcustomercom (iID, sNo, sSortNo, sSortName, sName, sPhone, sFax, sEmail, sWeb, "
                       "sResponPeople, sWritePeople, dDate) VALUES (:id, :no, :sort, '重点客户', :name, :phone, '', '', '', "
                       ":sales, :service, :d)"),
        {{"id", id}, {"no", QStringLiteral("T-%1").arg(id)}, {"sort", sortNo}, {"name", name}, {"phone", phone},
         {"sales", salesman}, {"service", service}, {"d", QStringLiteral("2026-01-0%1 00:00:00").arg(id % 9 + 1)}});
    return ok ? id : 0;
}

// Builds the save of a record that does not exist yet, with the category already chosen. The
// caller still has to set newNumber and alsoWrite when it needs them.
RecordSave newPartner(const QString &name, const QString &mainContact)
{
    // The id 0 marks a record to insert; the save then hands out the id, 361 after the 360
    // demonstration customers.
    RecordSave s;
    s.id = 0;
    s.categoryCode = QStringLiteral("0001");
    s.categoryName = QStringLiteral("重点客户");
    // Every column first gets an empty text, so none is left out of the save. This must come
    // before the inserts below: run afterwards, it would blank the name, main contact and date
    // again.
    for (const RecordField &f : PartnerStore::fields())
        s.values.insert(f.column, QString());
    s.values.insert(QStringLiteral("sName"), name);
    s.values.insert(QStringLiteral("sMainlm"), mainContact);
    s.values.insert(QStringLiteral("dDate"), QDate::currentDate());
    // An empty number stands for a field the user emptied, which is the case where the save asks
    // newNumber for one.
    s.values.insert(QStringLiteral("sNo"), QString());
    return s;
}
} // namespace

// Qt Test finds the private slots by name: initTestCase runs once, init and cleanup run around
// each test and around each row of its _data slot. Each row therefore starts from its own
// environment, so tests may change rows and counters freely and may rely on fixed next ids such as
// 361.
class TestPartnerStore : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;

private slots:
    // The program's start-up steps, among them the search indexes.
    void initTestCase() { CustomersWindows::registerWindows(); }
    // The program has to be started before the admin can log in. QVERIFY leaves the method on
    // failure, so no login is tried on a program that did not start.
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        env->loginAdmin();
    }
    void cleanup()
    {
        // init overwrites the pointer without looking at it, so the environment has to be released
        // here after each row.
        delete env;
    }

    // The demonstration rows of every kind, their contacts and counters.
    void demonstrationData()
    {
        // Later tests build on these sizes: 360 customers make 361 the next customer id, and 450
        // contacts make 451 the next contact id.
        QCOMPARE(count("SELECT COUNT(*) FROM tlcustomercom"), 360);
        QCOMPARE(count("SELECT COUNT(*) FROM tlsalecustom"), 6);
        QCOMPARE(count("SELECT COUNT(*) FROM tjsupplcust"), 5);
        QCOMPARE(count("SELECT COUNT(*) FROM tlcustlm"), 450);
        // Every customer's main contact is one of its contacts.
        QCOMPARE(count("SELECT COUNT(*) FROM tlcustomercom AS c WHERE NOT EXISTS (SELECT 1 FROM tlcustlm AS l "
                       "WHERE l.iFK6061 = c.iID AND l.sName = c.sMainlm)"),
                 0);
        // Each counter holds the last number used, equal to the row count of its table: 6067 for
        // customer contacts, 6066 for dealers, 7002 for suppliers.
        QCOMPARE(count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6067"), 450);
        QCOMPARE(count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6066"), 6);
        QCOMPARE(count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=7002"), 5);
        // The search index follows the rows.
        QCOMPARE(count("SELECT COUNT(*) FROM tlcustomercom_fts WHERE tlcustomercom_fts MATCH '\"恒信科\"'"),
                 count("SELECT COUNT(*) FROM tlcustomercom WHERE sName LIKE '%恒信科%' OR sAddress LIKE '%恒信科%'"));
    }

    // A number is the kind's prefix, the date as yyMMdd, a hyphen and the counter padded to six
    // digits. 17 becomes 000017, while 1234567 keeps its seven digits, because padding sets a
    // least width and cuts nothing.
    void numbers_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<qint64>("counter");
        QTest::addColumn<QString>("tail");
        QTest::newRow("customer") << 6061 << qint64(17) << "-000017";
        QTest::newRow("dealer view") << 6105 << qint64(999999) << "-999999";
        QTest::newRow("supplier above six digits") << 7002 << qint64(1234567) << "-1234567";
    }
    void numbers()
    {
        QFETCH(int, module);
        QFETCH(qint64, counter);
        QFETCH(QString, tail);
        const PartnerKind &k = PartnerKind::of(module);
        const QDate day(2026, 3, 5);
        // The prefix is taken from the kind itself, so the rows check only the date part and the
        // tail; 5 March 2026 gives 260305.
        QCOMPARE(PartnerStore::number(k, counter, day), k.prefix + QStringLiteral("260305") + tail);
    }

    // The proposal is the stored counter plus one, 360 giving 000361 for customers and 5 giving
    // 000006 for suppliers. The last check reads the counter again: showing a number in a form
    // must not use it up.
    void proposedNumberTakesNoCounter()
    {
        const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
        QCOMPARE(PartnerStore::proposedNumber(customers()), QStringLiteral("KU-") + today + QStringLiteral("-000361"));
        QCOMPARE(PartnerStore::proposedNumber(PartnerKind::of(7002)), QStringLiteral("GYS-") + today + QStringLiteral("-000006"));
        QCOMPARE(count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6061"), 360);
    }

    void shortNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("spelling");
        // The outer blanks and the company ending are dropped, and the limit counts a Chinese
        // character as two. Six characters fill the twelve places exactly. The spelling takes one
        // letter per Chinese character.
        QTest::newRow("chinese") << " 上海恒信科技有限公司 " << "上海恒信科技" << "SHHXKJ";
        // ABC takes three places and the next four characters eight, eleven together. One more
        // would need thirteen, so the name stops at eleven instead of splitting a character.
        QTest::newRow("mixed, no half character") << "ABC科技公司有限" << "ABC科技公司" << "ABCKJGS";
        // Latin letters take one place each, so twelve of the sixteen stay, and the spelling puts
        // them in capitals.
        QTest::newRow("ascii") << "abcdefghijklmnop" << "abcdefghijkl" << "ABCDEFGHIJKL";
        QTest::newRow("blank") << "   " << "" << "";
    }
    void shortNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, shortName);
        QFETCH(QString, spelling);
        QCOMPARE(PartnerStore::shortName(name), shortName);
        // The spelling is made from the shortened name, so text beyond the limit adds no letters
        // to it.
        QCOMPARE(PartnerStore::spelling(PartnerStore::shortName(name)), spelling);
    }

    void duplicateNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("found");
        QTest::newRow("stored") << "T-901" << true;
        // Numbers that differ only in letter case count as the same number.
        QTest::newRow("other letter case") << "t-901" << true;
        QTest::newRow("free") << "T-902" << false;
        // Put straight into the statement, the apostrophe would end the SQL text early; it has to
        // be compared as an ordinary character.
        QTest::newRow("apostrophe") << "T-9'01" << false;
        // As a LIKE pattern, the underscore would match the 1 of T-901 and report a duplicate that
        // is not there.
        QTest::newRow("wildcards") << "T-90_" << false;
    }
    void duplicateNumber()
    {
        QFETCH(QString, number);
        QFETCH(bool, found);
        addCustomer(901, QStringLiteral("重复编号测试公司"), QString(), QStringLiteral("admin"));
        const QString text = PartnerStore::duplicateNumber(customers(), number).text;
        // The message quotes the stored number, not the typed one: for t-901 it still says T-901.
        // An empty text means the number is free.
        QCOMPARE(text, found ? QStringLiteral("编号[T-901]已经存在重复编号测试公司") : QString());
        QVERIFY(env->dialogs.calls().isEmpty());
    }

    // A read the database refuses comes back in the store's result; the
    // store shows nothing, its window tells it.
    void failedReadsAreReturned()
    {
        // This is a copy, so the changed table name stays in this test and the shared kind keeps
        // its own.
        PartnerKind gone = customers();
        gone.table = QStringLiteral("tlnothere");
        // Declared before the first failing read and kept until the test ends, so it covers both
        // reads below.
        LogWatch::Expect failed(QStringLiteral("tlnothere"));
        const StoreResult taken = PartnerStore::duplicateNumber(gone, QStringLiteral("T-901"));
        QCOMPARE(taken.outcome, StoreResult::Failed);
        QCOMPARE(taken.message(), QStringLiteral("访问数据出现错误940711！"));
        PartnerStore::Probe p;
        p.name = QStringLiteral("星河");
        // The failure has its own flag, so a search that could not run is not taken for one that
        // found nothing.
        QVERIFY(PartnerStore::findSimilar(gone, 6061, p, QStringLiteral("admin")).failed);
        QVERIFY(env->dialogs.calls().isEmpty());
    }

    // One row stands in the table; the probe is compared with it.
    void similar_data()
    {
        // requested is the module the user works from, recordId the record being edited, or 0 for
        // a new one. found is the id of the similar row, 0 for none, or -2 for a match whose
        // details the user may not see.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("recordId");
        QTest::addColumn<int>("found");
        QTest::addColumn<QString>("fax");
        QTest::newRow("part of the name") << "星河电子" << "" << 6061 << 0 << 901 << "";
        QTest::newRow("short part of the name") << "星河" << "" << 6061 << 0 << 901 << "";
        QTest::newRow("other name") << "月亮湾" << "" << 6061 << 0 << 0 << "";
        // A phone has to be equal as a whole, unlike a name, where a part is enough. 5550 stands
        // inside the stored phone and still finds nothing.
        QTest::newRow("part of the phone") << "月亮湾" << "5550" << 6061 << 0 << 0 << "";
        QTest::newRow("equal phone") << "月亮湾" << "(021)55501234" << 6061 << 0 << 901 << "";
        // Rows 902 and 903 have an empty phone. Without the rule that a blank phone is not
        // compared, this probe would match them.
        QTest::newRow("blank phone") << "月亮湾" << "   " << 6061 << 0 << 0 << "";
        // Name and phone both match row 901, but it is the record being edited, so it must not be
        // reported against itself.
        QTest::newRow("itself") << "星河电子" << "(021)55501234" << 6061 << 901 << 0 << "";
        // Row 901 belongs to another salesman than the admin who asks. From module 6104 the match
        // is still reported, but as -2 and with phone and fax hidden.
        QTest::newRow("another salesman's, from my view") << "星河电子" << "" << 6104 << 0 << -2 << "";
        QTest::newRow("wildcards are text") << "%_\\" << "" << 6061 << 0 << 902 << "";
        // Read as a pattern, this would match the stored name of row 901, where one character
        // stands between the two; read as text it is found nowhere.
        QTest::newRow("percent is no wildcard") << "星%电" << "" << 6061 << 0 << 0 << "";
        QTest::newRow("apostrophe") << "O'Neil" << "" << 6061 << 0 << 903 << "";
        QTest::newRow("other letter case") << "o'NEIL tr" << "" << 6061 << 0 << 903 << "";
        QTest::newRow("one character, a wildcard as text") << "%" << "" << 6061 << 0 << 902 << "";
        QTest::newRow("equal fax, other letter case") << "月亮湾" << "" << 6061 << 0 << 903 << "fax-oneil";
        // Rows 901 and 902 have an empty fax, so a blank fax must be left out of the comparison,
        // as a blank phone is.
        QTest::newRow("blank fax") << "月亮湾" << "" << 6061 << 0 << 0 << "  ";
    }
    void similar()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(int, requested);
        QFETCH(int, recordId);
        QFETCH(int, found);
        QFETCH(QString, fax);
        addCustomer(901, QStringLiteral("上海星河电子有限公司"), QStringLiteral("(021)55501234"), QStringLiteral("张明"));
        addCustomer(902, QStringLiteral("百分之%_\\公司"), QString(), QStringLiteral("admin"));
        addCustomer(903, QStringLiteral("O'Neil Trading"), QString(), QStringLiteral("admin"));
        // addCustomer writes an empty fax, so the one fax to be found is set afterwards, in
        // capitals to test the letter case.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sFax='FAX-ONEIL' WHERE iID=903")));
        PartnerStore::Probe p;
        p.fax = fax;
        p.recordId = recordId;
        p.name = name;
        p.phone = phone;
        // Only rows 901-903 can be found: the demonstration names are all
        // Chinese and share nothing with the probes.
        const PartnerStore::Similar s = PartnerStore::findSimilar(customers(), requested, p, QStringLiteral("admin"));
        QCOMPARE(s.foundId, found);
        QVERIFY(!s.failed);
        if (found == 901) {
            QVERIFY(s.text.startsWith(QStringLiteral("【已有相似记录】编号:T-901\r[名称]:上海星河电子有限公司\r")));
            QVERIFY(s.text.contains(QStringLiteral("[电话]:(021)55501234\r[传真]:\r[业务员]:张明\r")));
            // The two texts above account for five line ends: number, name, phone, fax and
            // salesman. The total of seven pins two further lines without fixing their content.
            QCOMPARE(s.text.count(QLatin1Char('\r')), 7);
        }
        if (found == -2)
            QVERIFY(s.text.contains(QStringLiteral("[电话]:保密*****\r[传真]:保密*****")));
    }

    // The first save: number from the new id when emptied, the main contact
    // in the same transaction, and nothing at all when the contact fails.
    void firstSave_data()
    {
        QTest::addColumn<bool>("contactCounter");
        QTest::newRow("written") << true;
        QTest::newRow("contact fails, nothing stays") << false;
    }
    void firstSave()
    {
        QFETCH(bool, contactCounter);
        // Without its counter row the contact gets no number, so the further write fails after the
        // customer itself has been written.
        if (!contactCounter)
            QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM TllMyTable_f WHERE iSerNo=6067")));
        RecordStore store = PartnerStore::store(customers());
        RecordSave s = newPartner(QStringLiteral("杭州湖畔软件有限公司"), QStringLiteral("孙悦"));
        // The number can only be made once the insert has given the id, so it is passed as a
        // function instead of a text.
        s.newNumber = [](int id) { return PartnerStore::number(customers(), id); };
        PartnerStore::MainContact c;
        c.person.name = QStringLiteral("孙悦");
        c.company = QStringLiteral("杭州湖畔软件有限公司");
        c.categoryCode = s.categoryCode;
        c.categoryName = s.categoryName;
        c.salesman = QStringLiteral("admin");
        c.entered = QDate::currentDate();
        c.person.mobile = QStringLiteral(" 13900001111 ");
        int contactId = 0;
        // The writer keeps the address of contactId and fills it while save() runs, so the
        // variable has to live until the save is over.
        s.alsoWrite = PartnerStore::mainContactWriter(customers(), c, &contactId);
        // The expectation is held by a pointer so that it exists only in the failing case and
        // lasts beyond the if, across the save.
        std::unique_ptr<LogWatch::Expect> expect;
        if (!contactCounter)
            expect = std::make_unique<LogWatch::Expect>(QStringLiteral("stopped by a further write"));
        const StoreResult r = store.save(s);
        QCOMPARE(r.ok(), contactCounter);
        if (!contactCounter) {
            // Both the customer row and its counter have to be back at 360; a counter left at 361
            // would show that only part of the save was undone.
            QCOMPARE(count("SELECT COUNT(*) FROM tlcustomercom"), 360);
            QCOMPARE(count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6061"), 360);
            return;
        }
        // The customer takes id 361 and its number ends in 000361. The contact takes 451 from its
        // own counter, but its number begins with the same customer prefix.
        QCOMPARE(r.id, 361);
        const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
        QCOMPARE(r.number, QStringLiteral("KU-") + today + QStringLiteral("-000361"));
        QCOMPARE(contactId, 451);
        SqlQuery q(QStringLiteral("SELECT * FROM tlcustlm WHERE iID=451"));
        QVERIFY(q.open() && q.next());
        QCOMPARE(q.integer("iFK6061"), 361);
        QCOMPARE(q.str("sNo"), QStringLiteral("KU-") + today + QStringLiteral("-000451"));
        // The mobile number was given with blanks around it and is stored trimmed.
        QCOMPARE(q.str("sMobel"), QStringLiteral("13900001111"));
        QCOMPARE(q.str("sCompany"), QStringLiteral("杭州湖畔软件有限公司"));
    }

    // inserted chooses between the words for added and saved. The requested module chooses the
    // noun after them: 6061 says customer, 6066 says dealer, and 6104 has none.
    void noticeTexts_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<bool>("inserted");
        QTest::addColumn<QString>("text");
        QTest::newRow("new customer") << 6061 << true << "2026-03-05 admin[已新增]客户[甲]";
        QTest::newRow("saved dealer") << 6066 << false << "2026-03-05 admin[已保存]经销商[甲]";
        QTest::newRow("from my customers") << 6104 << true << "2026-03-05 admin[已新增][甲]";
    }
    void noticeTexts()
    {
        QFETCH(int, requested);
        QFETCH(bool, inserted);
        QFETCH(QString, text);
        QCOMPARE(PartnerStore::noticeText(requested, inserted, QDate(2026, 3, 5), QStringLiteral("admin"),
                                          QStringLiteral("甲")),
                 text);
    }

    // Customer 4 has two contacts: its main contact and an assistant.
    void contacts()
    {
        // The name is read from the partner's own row, to check that the list puts the main
        // contact first.
        const QString main = SqlQuery::scalar(QStringLiteral("SELECT sMainlm FROM tlcustomercom WHERE iID=4")).toString();
        QList<PartnerContacts::Contact> list = PartnerContacts::list(customers(), 4);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.first().name, main);
        // Partner id 0, a record not saved yet, has no contacts.
        QVERIFY(PartnerContacts::list(customers(), 0).isEmpty());
        QVERIFY(PartnerContacts::byName(customers(), 4, main).has_value());
        // A contact is looked up within its partner, so the assistant of customer 4 is not found
        // under customer 5.
        QVERIFY(!PartnerContacts::byName(customers(), 5, list.last().name).has_value());

        PartnerContacts::Contact c = list.last();
        c.mobile = QStringLiteral(" 18800002222 ");
        c.name = QStringLiteral("新名字 ");
        QVERIFY(PartnerContacts::update(customers(), c));
        QCOMPARE(PartnerContacts::byId(customers(), c.id)->mobile, QStringLiteral("18800002222"));
        // No contact has this id. The update has to report false when it changes no row, even
        // though the statement itself is valid.
        c.id = 99999;
        QVERIFY(!PartnerContacts::update(customers(), c));

        // Deleting the assistant keeps the main contact; deleting the main
        // contact clears the partner's main contact.
        QVERIFY(PartnerContacts::remove(customers(), 4, list.last().id));
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT sMainlm FROM tlcustomercom WHERE iID=4")).toString(), main);
        // The list was read before the deletions, but only its ids are used here, and these do not
        // change.
        QVERIFY(PartnerContacts::remove(customers(), 4, list.first().id));
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT sMainlm FROM tlcustomercom WHERE iID=4")).toString(), QString());
        QVERIFY(PartnerContacts::setMain(customers(), 4, QStringLiteral(" 王五 ")));
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT sMainlm FROM tlcustomercom WHERE iID=4")).toString(),
                 QStringLiteral("王五"));
    }

    void businessContacts()
    {
        // Rows 1 and 2 go to customer 7 and row 3 to customer 8, so two rows are expected. Their
        // dates rise with the number, which puts subject 2 first when the newest leads.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(SqlQuery::run(
                QStringLiteral("INSERT INTO tlsalebusin (iID, sName, sType, sRelCuLm, performer, sMemo, dBegDate, iFK6061) "
                               "VALUES (:id, :n, '电话', '甲', 'admin', '', :d, :c)"),
                {{"id", i}, {"n", QStringLiteral("主题%1").arg(i)}, {"d", QStringLiteral("2026-02-0%1 09:00:00").arg(i)},
                 {"c", i == 3 ? 8 : 7}}));
        const auto rows = PartnerActivity::businessContacts(customers(), 7);
        QCOMPARE(rows.size(), 2);
        // The cells are date without time, contact, type, subject, performer and memo, in that
        // order.
        QCOMPARE(rows.first().cells, (QStringList{"2026-02-02", "甲", "电话", "主题2", "admin", ""}));
        QCOMPARE(PartnerActivity::businessLabel(rows.size()), QStringLiteral("联系记录[2]条"));
        // Customer 7 has rows, but the same id asked for as a supplier must not show them.
        QVERIFY(PartnerActivity::businessContacts(PartnerKind::of(7002), 7).isEmpty());
    }

    void quoteLines_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("label");
        // With no lines the label carries no number. Six lines fit the limit of six exactly and
        // need no hint; with eight, the label says that only the last six are shown.
        QTest::newRow("none") << 0 << 0 << "最近产品报价";
        QTest::newRow("three") << 3 << 3 << "最近3个产品报价";
        QTest::newRow("six") << 6 << 6 << "最近6个产品报价";
        QTest::newRow("eight") << 8 << 6 << "仅显示最近6个产品报价";
    }
    void quoteLines()
    {
        QFETCH(int, lines);
        QFETCH(int, shown);
        QFETCH(QString, label);
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlsalechance (iID, sNo, iFK6061) VALUES (101, 'BJ-1', 9), (102, 'BJ-2', 9)")));
        // 100 + i % 2 + 1 spreads the lines over both quotes: odd ones go to 102, even ones to
        // 101. The dates run from 11 January upwards, so the line added last is the newest
        // whichever quote it belongs to.
        for (int i = 1; i <= lines; ++i)
            QVERIFY(SqlQuery::run(
                QStringLiteral("INSERT INTO tlsalchprolit (iID, iFK6017, sName, iNumber, fEachPrice, dDate) "
                               "VALUES (:id, :q, :n, 2, 10.5, :d)"),
                {{"id", 100 + i}, {"q", 100 + i % 2 + 1}, {"n", QStringLiteral("产品%1").arg(i)},
                 {"d", QStringLiteral("2026-01-%1 00:00:00").arg(10 + i)}}));
        // Set by the search when lines remain beyond the limit. The row count alone cannot tell
        // six of six from six of eight.
        bool more = false;
        const auto rows = PartnerActivity::recentQuoteLines(customers(), 9, 6, &more);
        QCOMPARE(rows.size(), shown);
        QCOMPARE(PartnerActivity::quoteLabel(rows.size(), more), label);
        if (shown) {
            // Newest first means the highest number leads: with eight lines, product 8.
            QCOMPARE(rows.first().cells.first(), QStringLiteral("产品%1").arg(lines));
            QCOMPARE(rows.first().cells.at(3), QStringLiteral("2"));
        }
        QVERIFY(PartnerActivity::recentQuoteLines(PartnerKind::of(7002), 9, 6, &more).isEmpty());
    }

    // Rows 901-904 beside the demonstration customers.
    void quickSearch_data()
    {
        // prefix limits the hits to categories whose number begins with it, own to the partners a
        // user may see as his; empty leaves either limit out. ids are compared in order.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("name, newest first") << "蓝鲸" << "" << "" << QList<int>{902, 901};
        QTest::newRow("long name part") << "蓝鲸数据" << "" << "" << QList<int>{902, 901};
        QTest::newRow("phone part") << "88887766" << "" << "" << QList<int>{901};
        // The mobile number belongs to a contact row, and the hit is the partner that contact is
        // linked to.
        QTest::newRow("contact's mobile") << "13512345678" << "" << "" << QList<int>{903};
        // Row 902 has the sort number 000201, which begins with 0002; row 901 keeps the default
        // 0001.
        QTest::newRow("category") << "蓝鲸" << "0002" << "" << QList<int>{902};
        // Row 901 lists this user second among its salesmen, and row 902 carries the shared-pool
        // name that every user sees.
        QTest::newRow("own: salesman, co-owner, pool") << "蓝鲸" << "" << "李静" << QList<int>{902, 901};
        QTest::newRow("own: another user sees the pool") << "蓝鲸" << "" << "赵磊" << QList<int>{902};
        QTest::newRow("percent as text") << "50%" << "" << "" << QList<int>{904};
        QTest::newRow("two characters ending a name") << "商店" << "" << "" << QList<int>{904};
        QTest::newRow("a contact's two-character name") << "钱七" << "" << "" << QList<int>{903};
        // As a pattern, the underscore would match the percent sign in 50% of row 904; as text it
        // is found nowhere.
        QTest::newRow("underscore as text") << "0_" << "" << "" << QList<int>{};
        QTest::newRow("blank") << "  " << "" << "" << QList<int>{};
        QTest::newRow("very long") << QString(200, QChar(0x9cb8)) << "" << "" << QList<int>{};
    }
    void quickSearch()
    {
        QFETCH(QString, text);
        QFETCH(QString, prefix);
        QFETCH(QString, own);
        QFETCH(QList<int>, ids);
        addCustomer(901, QStringLiteral("蓝鲸数据服务有限公司"), QStringLiteral("(010)88887766"), QStringLiteral("张明,李静"));
        addCustomer(902, QStringLiteral("北京蓝鲸数据"), QString(), QStringLiteral("团队共享"), QString(), QStringLiteral("000201"));
        addCustomer(903, QStringLiteral("无关公司"), QString(), QStringLiteral("admin"));
        addCustomer(904, QStringLiteral("打折50%商店"), QString(), QStringLiteral("admin"));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlcustlm (iID, iFK6061, sName, sMobel) VALUES (9001, 903, '钱七', '13512345678')")));
        bool ok = false;
        // The result holds at most ten hits, and ok tells a failed search from an empty one. Blank
        // and very long texts must leave ok true and simply find nothing.
        const auto hits = QuickPartnerSearch::search(text, {prefix, own}, 10, &ok);
        QVERIFY(ok);
        QList<int> got;
        for (const auto &h : hits)
            got << h.id;
        QCOMPARE(got, ids);
        // When a contact led to the partner, the hit names that contact.
        if (ids == QList<int>{903})
            QCOMPARE(hits.first().contact, QStringLiteral("钱七"));
    }

    void categoryGrant()
    {
        // Arguments are the user group and the module. An empty prefix means that no category
        // limit applies.
        auto g = QuickPartnerSearch::categoryGrant(1, 6061);
        QCOMPARE(g.prefix, QString());
        QCOMPARE(g.windowCaption, QStringLiteral("授权管理[全部类别]"));
        // Points the group's grant for customers at one category; the grant then returns that
        // category's sort number, which the quick search takes as its prefix.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tllSysUserLicense SET iReserve2=5004 WHERE iUserGroupNo=1 AND iSerNo=6061")));
        g = QuickPartnerSearch::categoryGrant(1, 6061);
        QCOMPARE(g.prefix, QStringLiteral("0002"));
        QCOMPARE(g.windowCaption, QStringLiteral(" 您被授权管理[普通客户]"));
        // With the category gone, the grant is marked deleted and its prefix is a fixed text. An
        // empty prefix here would open all categories, as the first check shows.
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM TllMyBaseInfo WHERE IDinfo=5004")));
        g = QuickPartnerSearch::categoryGrant(1, 6061);
        QVERIFY(g.deleted);
        QCOMPARE(g.prefix, QStringLiteral("XTenjMLKtlidl03"));
        g = QuickPartnerSearch::categoryGrant(1, 4242);
        QCOMPARE(g.windowCaption, QStringLiteral("可选择[全部类别]"));
        QVERIFY(QuickPartnerSearch::listsUser(QStringLiteral("张明,李静"), QStringLiteral("李静")));
        // Names in the list are compared whole. The longer name contains the one asked for, so a
        // plain text search would wrongly find it.
        QVERIFY(!QuickPartnerSearch::listsUser(QStringLiteral("张明,李静静"), QStringLiteral("李静")));
    }
};

QTEST_MAIN(TestPartnerStore)
#include "tst_partnerstore.moc"
