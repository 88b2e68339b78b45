// What the feature folders declare about their modules reaches the shared
// services: number prefixes, duplicate-number texts, personal views, the
// record picker's own searches and partner kinds, and the list commands.
// First with modules made up for the test, then with the shipped folders.
#include <QTest>
#include <dbsnapshot.h>
#include <documentnumber.h>
#include <duplicatenumber.h>
#include <listcommands.h>
#include <moduletraitsregistry.h>
#include <partnerfamily.h>
#include <recordpickerquery.h>
#include <shippedwindows.h>
#include <testenv.h>

namespace {
// The tests share one process-wide registry and nothing here resets it, so whatever one test sets
// on Made is still set in the next. Both numbers must stay clear of the shipped modules' numbers.
constexpr int Made = 9901;      // a module with traits
// Must stay without traits: the tests compare it with Made to show what a module gets when nothing
// is declared.
constexpr int Plain = 9902;     // a module nobody describes
}

// Qt Test runs the slots in the order they are declared and feeds each one from the slot of the
// same name ending in _data, once per row. The made-up modules come first; the shipped
// declarations are loaded only by the last two tests. A test that needs a database starts its own
// TestEnv, but the registry, the partner kinds and the list commands carry over from test to test.
class TestModuleTraits : public QObject
{
    Q_OBJECT
private slots:
    void numberPrefix();
    void duplicateText_data();
    void duplicateText();
    void ownPickerSearch();
    void partnerKinds();
    void listCommandsReplaceByName();
    void shippedFolders_data();
    void shippedFolders();
    void shippedRecordPrefixes_data();
    void shippedRecordPrefixes();
};

void TestModuleTraits::numberPrefix()
{
    // The declared prefix must differ from the typed "AB" below, or the first check could not tell
    // which of the two was used.
    ModuleTraitsRegistry::instance().edit(Made).NumberPrefix = QStringLiteral("ZZ-");
    // Year, month and day all differ, so a swapped order would show: 2026-12-13 becomes 261213,
    // and the running number 5 is padded to 000005.
    const QDate day(2026, 12, 13);
    // A typed prefix wins; a blank one stays blank but for partners and
    // their contacts.
    QCOMPARE(DocumentNumber::make(QStringLiteral("AB"), Made, DocumentNumber::ShortDate, 5, day), QStringLiteral("AB261213-000005"));
    // With no prefix the hyphen before the date is left out as well; only the one between date and
    // running number remains.
    QCOMPARE(DocumentNumber::make(QString(), Plain, DocumentNumber::ShortDate, 5, day), QStringLiteral("261213-000005"));
    // The module's own records take its second prefix where it has one; a
    // number made without a prefix still gets none.
    QCOMPARE(DocumentNumber::recordPrefix(Made), QStringLiteral("ZZ-"));
    // Set only now, because the check above needs the second prefix empty to see recordPrefix fall
    // back to the first.
    ModuleTraitsRegistry::instance().edit(Made).OtherNumberPrefix = QStringLiteral("LM-");
    QCOMPARE(DocumentNumber::recordPrefix(Made), QStringLiteral("LM-"));
    // Made has both prefixes by now, yet make adds neither: a caller that wants the declared
    // prefix has to pass it in.
    QCOMPARE(DocumentNumber::make(QString(), Made, DocumentNumber::ShortDate, 5, day), QStringLiteral("261213-000005"));
    QCOMPARE(DocumentNumber::recordPrefix(Plain), QString());
}

void TestModuleTraits::duplicateText_data()
{
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    // Typed in small letters but stored as NO-1: the lookup ignores case and the text shows the
    // number in capitals.
    QTest::newRow("named") << false << "no-1" << "编号[NO-1]已经存在甲公司";
    // Only the day is shown; the stored 08:00:00 is dropped.
    QTest::newRow("dated") << true << "NO-1" << "编号[NO-1]已经存在2026-03-01";
    // A free number gives an empty text, not a missing one.
    QTest::newRow("free") << true << "NO-2" << "";
}

void TestModuleTraits::duplicateText()
{
    QFETCH(bool, byDate);
    QFETCH(QString, number);
    QFETCH(QString, text);
    TestEnv env;
    QVERIFY(env.startProgram());
    dbcheck::exec("CREATE TABLE tmade (iID INTEGER PRIMARY KEY, sNo TEXT, sName TEXT, dDate TEXT)");
    // The one row has both a name and a date, so the same record serves either setting of byDate.
    dbcheck::exec("INSERT INTO tmade VALUES (1, 'NO-1', '甲公司', '2026-03-01 08:00:00')");
    // Set for each row, since the value from the row before is still in the registry.
    ModuleTraitsRegistry::instance().edit(Made).DuplicateNamesDate = byDate;
    // The expected text is wrapped because QCOMPARE wants equal types. It also makes the "free"
    // row strict: an optional holding "" is not equal to an empty optional.
    QCOMPARE(DuplicateNumber::text(number, QStringLiteral("tmade"), Made), std::optional<QString>(text));
}

void TestModuleTraits::ownPickerSearch()
{
    TestEnv env;
    QVERIFY(env.startProgram());
    dbcheck::exec("CREATE TABLE tcards (iID INTEGER PRIMARY KEY, sNo TEXT, sName TEXT, sCom TEXT)");
    // Each card matches "北" in a different way: card 1 at the start of its company, card 2 in the
    // middle of it, card 3 at the start of its name. "C" finds only the numbers C1 and C2.
    dbcheck::exec("INSERT INTO tcards VALUES (1,'C1','王明','北方贸易'),(2,'C2','李华','南方北方'),(3,'X3','北斗','东方')");
    // Kept as a reference, so the change to the columns further down reaches the next buildSearch.
    ModuleTraits &t = ModuleTraitsRegistry::instance().edit(Made);
    t.PickerSearchTable = QStringLiteral("tcards");
    t.PickerSearchStarts = {QStringLiteral("sNo"), QStringLiteral("sName")};
    t.PickerSearchContains = {QStringLiteral("sCom")};

    RecordPickerQuery q;
    q.moduleNo = Made;
    // This test never creates such a table, so finding any rows proves that the declared table
    // replaced the caller's.
    q.table = QStringLiteral("tnotthisone");
    q.fields = {QStringLiteral("sName"), QStringLiteral("sNo")};
    // Starts of number and name, anywhere in the company.
    QVERIFY(q.buildSearch(QStringLiteral("北")));
    const auto rows = q.candidates();
    QVERIFY(rows.has_value());
    QList<int> ids;
    for (const RecordPickerQuery::Candidate &c : *rows)
        ids << c.id;
    // The order of the candidates is not under test, but comparing lists depends on it.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QList<int>{1, 2, 3}));
    QVERIFY(q.buildSearch(QStringLiteral("C")));
    QCOMPARE(q.candidates()->size(), 2);

    // A declared column that is no plain name builds nothing.
    t.PickerSearchContains = {QStringLiteral("sCom) OR (1=1")};
    // A column name becomes part of the statement itself and cannot be bound like a value, so
    // buildSearch refuses and returns false.
    QVERIFY(!q.buildSearch(QStringLiteral("北")));
}

void TestModuleTraits::partnerKinds()
{
    PartnerFamily::Member m;
    m.ModuleNo = 9911;
    m.ContactModuleNo = 9912;
    m.PersonalModuleNo = 9913;
    // Replaces the Dealer entry for the whole process; nothing here puts the old one back.
    PartnerFamily::setMember(PartnerFamily::Dealer, m);
    QCOMPARE(PartnerFamily::kindOfPartner(9911), PartnerFamily::Dealer);
    QCOMPARE(PartnerFamily::kindOfContact(9912), PartnerFamily::Dealer);
    QCOMPARE(PartnerFamily::kindOfPersonal(9913), PartnerFamily::Dealer);
    // A personal view is no partner module of its own, a contact no partner.
    QVERIFY(!PartnerFamily::isPartner(9913));
    QVERIFY(!PartnerFamily::isPartner(9912));
    // 0 is the module number of a kind that is not there, as the next check shows, so looking it
    // up must not match any kind.
    QCOMPARE(PartnerFamily::kindOfPartner(0), PartnerFamily::NoKind);
    QCOMPARE(PartnerFamily::member(PartnerFamily::NoKind).ModuleNo, 0);
}

void TestModuleTraits::listCommandsReplaceByName()
{
    // The list may already hold commands, so positions and sizes are counted from here.
    const qsizetype before = ListCommands::all().size();
    ListCommands::add({.Name = QStringLiteral("T_A"), .Text = QStringLiteral("甲")});
    ListCommands::add({.Name = QStringLiteral("T_B"), .Text = QStringLiteral("乙"), .Modules = {Made},
                       .TextFor = [](int m) { return m == Made ? QStringLiteral("乙 of made") : QStringLiteral("乙"); }});
    // The second T_A takes the place of the first: the list grows by two, not three, and T_A stays
    // ahead of T_B.
    ListCommands::add({.Name = QStringLiteral("T_A"), .Text = QStringLiteral("甲2")});
    const QList<ListCommand> &all = ListCommands::all();
    QCOMPARE(all.size(), before + 2);
    QCOMPARE(all.at(before).Text, QStringLiteral("甲2"));
    QCOMPARE(all.at(before + 1).textFor(Made), QStringLiteral("乙 of made"));
    QCOMPARE(all.at(before + 1).textFor(Plain), QStringLiteral("乙"));
    // Without a TextFor function, textFor falls back to Text.
    QCOMPARE(all.at(before).textFor(Made), QStringLiteral("甲2"));
}

void TestModuleTraits::shippedFolders_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<bool>("personal");
    QTest::addColumn<bool>("pickerCreates");
    QTest::newRow("customers") << 6061 << "KU-" << false << false << false;
    // This is the first prefix only. The same module expects "LM-" in the record prefix table
    // below, where a second prefix wins.
    QTest::newRow("dealer contacts") << 6068 << "JXS-" << false << false << false;
    QTest::newRow("suppliers") << 7002 << "GYS-" << false << false << false;
    QTest::newRow("supplier contacts") << 6069 << "GYS-" << false << false << false;
    QTest::newRow("sales bills") << 6025 << "" << true << false << false;
    QTest::newRow("stock-in bills") << 6071 << "" << true << false << false;
    QTest::newRow("stock-out bills") << 6072 << "" << false << false << false;
    QTest::newRow("banks") << 7072 << "" << true << false << false;
    QTest::newRow("my sales bills") << 6102 << "" << false << true << false;
    QTest::newRow("my suppliers") << 6106 << "" << false << true << false;
    QTest::newRow("my business contacts") << 6108 << "" << false << true << false;
    QTest::newRow("my service orders") << 6109 << "" << false << true << false;
    QTest::newRow("own companies") << 6063 << "" << false << false << true;
    QTest::newRow("accounts") << 6028 << "" << false << false << true;
}

void TestModuleTraits::shippedFolders()
{
    QFETCH(int, module);
    QFETCH(QString, prefix);
    QFETCH(bool, byDate);
    QFETCH(bool, personal);
    QFETCH(bool, pickerCreates);
    // Called again for every row, so registering twice must leave the same declarations.
    registerShippedRoutes();
    const ModuleTraits &t = ModuleTraitsRegistry::get(module);
    QCOMPARE(t.NumberPrefix, prefix);
    QCOMPARE(t.DuplicateNamesDate, byDate);
    QCOMPARE(t.PersonalView, personal);
    QCOMPARE(t.PickerCreatesRecord, pickerCreates);
    // The last three checks do not depend on the row and simply repeat with it.
    QCOMPARE(PartnerFamily::member(PartnerFamily::Supplier).ModuleNo, 7002);
    QCOMPARE(PartnerFamily::kindOfPersonal(6104), PartnerFamily::Customer);
    QCOMPARE(ModuleTraitsRegistry::get(-1001).TreeCaption, QStringLiteral("常用信息设置"));
}

// The prefix each shipped editor and document numbers its records with, as
// the module's folder declares it: a prefix lost from the declarations
// changes the numbers the program proposes.
void TestModuleTraits::shippedRecordPrefixes_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("customers") << 6061 << "KU-";
    QTest::newRow("dealers") << 6066 << "JXS-";
    QTest::newRow("suppliers") << 7002 << "GYS-";
    QTest::newRow("customer contacts") << 6067 << "LM-";
    QTest::newRow("dealer contacts") << 6068 << "LM-";
    QTest::newRow("supplier contacts") << 6069 << "LM-";
    QTest::newRow("call notes") << 6114 << "SJ-";
    QTest::newRow("quotes") << 6017 << "BJ-";
    QTest::newRow("sales bills") << 6025 << "XS-";
    QTest::newRow("business contacts") << 6019 << "SW-";
    QTest::newRow("knowledge base") << 6054 << "FZ-";
    // No hyphen here: it belongs to the declared prefix and is compared with it, so "YB" and "YB-"
    // differ.
    QTest::newRow("business journal") << 6089 << "YB";
    QTest::newRow("invoices") << 6073 << "KP-";
    QTest::newRow("sales receipts") << 6079 << "SK-";
    // Prefixes need not be unique; sales receipts use "SK-" too.
    QTest::newRow("account slips") << 6031 << "SK-";
    QTest::newRow("transfers") << 6099 << "ZZ-";
    QTest::newRow("cash accounts") << 6028 << "ZH-";
    QTest::newRow("staff") << 6013 << "RY-";
    QTest::newRow("staff changes") << 6095 << "RZ-";
    QTest::newRow("certificates") << 6094 << "RZ-";
    QTest::newRow("meetings") << 6043 << "HY-";
    QTest::newRow("work evaluations") << 6052 << "PG-";
    QTest::newRow("managed documents") << 6016 << "WD-";
    QTest::newRow("my folder") << 4990 << "WD-";
    QTest::newRow("letters") << 6034 << "XH-";
    QTest::newRow("vehicle care") << 6082 << "HC-";
    QTest::newRow("own companies") << 6063 << "BD-";
    QTest::newRow("approval documents") << 6015 << "CP-";
    QTest::newRow("vehicles") << 6035 << "CL-";
    QTest::newRow("purchase requests") << 6096 << "QG-";
    QTest::newRow("work assignments") << 6040 << "GZ-";
    QTest::newRow("vehicle use") << 6036 << "YC-";
    QTest::newRow("office goods") << 6032 << "WP-";
    QTest::newRow("work reports") << 6051 << "BB-";
    QTest::newRow("visitors") << 6038 << "LF-";
    QTest::newRow("staff outings") << 6037 << "RD-";
    QTest::newRow("goods issues") << 6033 << "LY-";
    QTest::newRow("cooperation") << 6057 << "XZ-";
    QTest::newRow("service orders") << 6012 << "FW-";
    QTest::newRow("revisits") << 6056 << "HF-";
    QTest::newRow("feedback") << 6022 << "TS-";
    QTest::newRow("market leads") << 6087 << "FZ-";
    QTest::newRow("marketing plans") << 6041 << "YX-";
    QTest::newRow("promotions") << 6064 << "CX-";
    QTest::newRow("gifts") << 6065 << "ZP-";
    QTest::newRow("products") << 7003 << "CP";
    QTest::newRow("price lists") << 6100 << "JG-";
    QTest::newRow("price changes") << 6085 << "TJ-";
    QTest::newRow("goods returns") << 6023 << "TH-";
    QTest::newRow("warehouse transfers") << 6098 << "DB-";
    QTest::newRow("stock-in bills") << 6071 << "RK-";
    QTest::newRow("stock-out bills") << 6072 << "CK-";
    QTest::newRow("sales contracts") << 7001 << "HX-";
    QTest::newRow("purchase contracts") << 7015 << "HC-";
    QTest::newRow("sales settlements") << 7005 << "HZ-";
    QTest::newRow("purchase settlements") << 7017 << "HZ-";
    QTest::newRow("sales progress") << 7007 << "HJ-";
    QTest::newRow("purchase progress") << 7018 << "HJ-";
    QTest::newRow("sales changes") << 7006 << "BG-";
    QTest::newRow("purchase changes") << 7019 << "BG-";
    QTest::newRow("clauses") << 7013 << "TK-";
    QTest::newRow("sales clauses") << 7014 << "TK-";
    QTest::newRow("purchase clauses") << 7020 << "TK-";
    QTest::newRow("announcements") << 6076 << "GG";
}

void TestModuleTraits::shippedRecordPrefixes()
{
    QFETCH(int, module);
    QFETCH(QString, prefix);
    registerShippedRoutes();
    // The expected value may come from either prefix field, as recordPrefix takes the second where
    // there is one.
    QCOMPARE(DocumentNumber::recordPrefix(module), prefix);
}

// The moc file has to be included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestModuleTraits)
#include "tst_moduletraits.moc"
