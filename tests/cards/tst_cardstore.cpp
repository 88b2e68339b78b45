// The business cards without windows: who sees which card in which view,
// saving a card with its free items and own contact, contacts, moving,
// sharing and deleting, the amounts and the detail lists.
#include "cardfixture.h"

#include <QTest>
#include <cardcontactstore.h>
#include <cardgridmodel.h>
#include <cardmoney.h>
#include <cardquery.h>
#include <cardstore.h>
#include <cardswindows.h>
#include <datainitialiser.h>
#include <logwatch.h>
#include <recordpickerquery.h>
#include <session.h>
#include <sqlquery.h>
#include <testenv.h>

namespace {
// The literal 'admin' also stands in the SQL check of newCardAndColleagueSave, so a change here
// has to be made there too.
const QString Me = QStringLiteral("admin");
const QString Colleague = QStringLiteral("王芳");

// Goes through QVariant::toInt(), so a null result counts as 0; a SUM over no rows, which SQL
// gives as null, reads as 0.
int count(const QString &sql, const QVariantMap &params = {})
{
    return SqlQuery::scalar(sql, params).toInt();
}

// Reads the last number given out for a module: a new card gets counter(5001) + 1 and a new
// contact counter(5002) + 1. Tests compare it before and after a save instead of expecting fixed
// numbers.
int counter(int module)
{
    return count(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=:m"), {{"m", module}});
}

// A card written straight into the table; share -1 leaves iShare empty.
void addCard(int id, const QString &owner, int share, const QString &sortNo, const QString &name = QStringLiteral("卡片"),
             const QString &province = QString(), const QString &city = QString(), const QString &created = QString())
{
    // Several columns are derived so that searches have something distinct to hit: id 4 named 远山
    // gets the initials K4, the item value 021-4 and the company 远山有限公司. An empty name leaves the
    // initials empty too. A failing QVERIFY in this helper marks the test as failed but returns
    // only from the helper, so the calling test runs on.
    QVERIFY(SqlQuery::run(
        QStringLiteral("INSERT INTO tComs (iID, sName, sCom, sCountry, sProvence, sCity, sUser, sPinyin, sSortNo, "
                       "sValue1, sDef1, dtCreate, iShare) VALUES (:id, :name, :com, '中国', :prov, :city, :owner, "
                       ":py, :sort, :v, '电话:', :created, :share)"),
        {{"id", id}, {"name", name}, {"com", name + QStringLiteral("有限公司")}, {"prov", province}, {"city", city},
         {"owner", owner}, {"py", name.isEmpty() ? QString() : QStringLiteral("K") + QString::number(id)},
         {"sort", sortNo}, {"v", QStringLiteral("021-%1").arg(id)},
         {"created", created.isEmpty() ? QStringLiteral("2026-01-01 00:00:00") : created},
         {"share", share < 0 ? QVariant() : QVariant(share)}}));
}

// Keeps the order in which the query returns the cards, so comparing with a list checks the order
// and the absence of repeats as well as the members.
QList<int> ids(const CardView &view, const QString &user = Me)
{
    QList<int> out;
    // The limit has to stay above the number of cards a test adds; the largest,
    // gridPagesInAnyOrder, adds 700.
    const auto page = CardQuery::page(view, user, 0, 1000);
    // A failed read must not look like an empty view, which many rows expect; -1 is no card's id,
    // so the comparison fails.
    if (!page)
        return {-1};
    for (const CardQuery::Card &c : *page)
        out << c.id;
    return out;
}

// The contact has no card yet: a test that saves it through CardContactStore sets cardId first,
// while CardStore::save links it to the card itself.
CardContact contactNamed(const QString &name)
{
    CardContact c;
    c.name = name;
    c.pinyin = QStringLiteral("ZS");
    c.mobile = QStringLiteral("13800000000");
    return c;
}
} // namespace

// Lets a CardView travel through a QTest data column and QFETCH in views(). The macro specialises
// a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(CardView)

class TestCardStore : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;

private slots:
    void initTestCase() { CardsWindows::registerWindows(); }
    // Runs before each test function and again before each data row, so every row starts with its
    // own environment and can use card ids from 1 again.
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        env->loginAdmin();
        CardFixture::emptyFolder();
    }
    // Runs after each row, also when a check in it failed, and so pairs with the new in init().
    void cleanup() { delete env; }

    // One card and one view: whether the view lists it for "admin".
    void visibility_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<int>("share");
        QTest::addColumn<QString>("sortNo");
        QTest::addColumn<QString>("node");
        QTest::addColumn<bool>("listed");
        QTest::newRow("own private") << Me << 0 << "0001" << "0001" << true;
        // A category node matches by the beginning of the code: 000101 starts with 0001, so the
        // parent lists it.
        QTest::newRow("own, parent node lists sub-category") << Me << 0 << "000101" << "0001" << true;
        QTest::newRow("colleague's shared") << Colleague << 1 << "0001" << "0001" << true;
        QTest::newRow("colleague's private") << Colleague << 0 << "0001" << "0001" << false;
        // A share of -1 is written as NULL, which has to count as not shared, the same as 0.
        QTest::newRow("colleague's, share empty") << Colleague << -1 << "0001" << "0001" << false;
        QTest::newRow("colleague's private, search node") << Colleague << 0 << "0001" << "ooppp" << false;
        QTest::newRow("own in recycle bin, bin") << Me << 0 << "98" << "98" << true;
        QTest::newRow("own in recycle bin, no category") << Me << 0 << "98" << "0001" << false;
        // The bin is the one exception to matching by beginning: 98 is compared as a whole,
        // otherwise a card in 9801 would show up as deleted.
        QTest::newRow("category 9801 is not the bin") << Me << 0 << "9801" << "98" << false;
        QTest::newRow("category 9801 lists its cards") << Me << 0 << "9801" << "9801" << true;
        // The reverse case: a longer node must not pick up cards whose code is only its beginning.
        QTest::newRow("bin card under category 98x") << Me << 0 << "98" << "9801" << false;
        QTest::newRow("colleague's shared in bin") << Colleague << 1 << "98" << "98" << true;
        // If the node went into a LIKE pattern unescaped, % would match 0001 and list the card.
        QTest::newRow("typed code with a wildcard") << Me << 0 << "0001" << "%" << false;
        // Pasted into the statement, this text would close the string and add a condition that is
        // true for every row; taken as a value it matches no code.
        QTest::newRow("typed code with a quote") << Me << 0 << "0001" << "0' OR '1'='1" << false;
    }
    void visibility()
    {
        QFETCH(QString, owner);
        QFETCH(int, share);
        QFETCH(QString, sortNo);
        QFETCH(QString, node);
        QFETCH(bool, listed);
        addCard(1, owner, share, sortNo);
        // The page and the count are checked against the same expectation, since a view whose
        // count differs from its cards would page wrongly.
        QCOMPARE(ids(CardView::category(node)), listed ? QList<int>{1} : QList<int>{});
        // A failed count becomes -1, so it cannot pass for the 0 of an unlisted card.
        QCOMPARE(CardQuery::count(CardView::category(node), Me).value_or(-1), listed ? 1 : 0);
    }

    // The letter, area, date and search views, each over the same cards.
    void views_data()
    {
        QTest::addColumn<CardView>("view");
        QTest::addColumn<QList<int>>("expected");
        const QDate today = QDate::currentDate();
        // Card 5 has the initials K5 and would match too; it is missing because it is a
        // colleague's private card.
        QTest::newRow("letter") << CardView::byLetter("K") << QList<int>{1, 2, 3, 4};
        QTest::newRow("letter, none") << CardView::byLetter("Z") << QList<int>{};
        // The first argument is the depth of the area node: 0 compares nothing, 1 the country, 2
        // also the province, 3 also the city. Names below the depth are passed empty and must not
        // narrow the result, so depth 2 with 广东 finds both 广州 and 深圳.
        QTest::newRow("area root") << CardView::byArea(0, "", "", "") << QList<int>{1, 2, 3, 4};
        QTest::newRow("area country") << CardView::byArea(1, "中国", "", "") << QList<int>{1, 2, 3, 4};
        QTest::newRow("area province") << CardView::byArea(2, "中国", "广东", "") << QList<int>{2, 3};
        QTest::newRow("area city") << CardView::byArea(3, "中国", "广东", "深圳") << QList<int>{3};
        QTest::newRow("area province with a quote") << CardView::byArea(2, "中国", "广东' OR '1'='1", "")
                                                    << QList<int>{};
        QTest::newRow("created today") << CardView::createdOn(today) << QList<int>{1};
        QTest::newRow("created yesterday") << CardView::createdOn(today.addDays(-1)) << QList<int>{2};
        // The start day is included: with today minus 3, the cards created 0, 1 and 3 days ago are
        // in and the one from 4 days ago is out.
        QTest::newRow("last 3 days: four calendar days") << CardView::createdSince(today.addDays(-3))
                                                         << QList<int>{1, 2, 3};
        QTest::newRow("search card name") << CardView::search("星辰", CardView::CardsAndContacts) << QList<int>{2};
        QTest::newRow("search an item value") << CardView::search("021-4", CardView::CardsOnly) << QList<int>{4};
        // Card 1 has two contacts, 张11 and 张12, that both match; a plain join would list the card
        // twice.
        QTest::newRow("search contact, found once") << CardView::search("张", CardView::CardsAndContacts)
                                                    << QList<int>{1};
        QTest::newRow("contact text, cards only") << CardView::search("张", CardView::CardsOnly) << QList<int>{};
        QTest::newRow("card text, contacts only") << CardView::search("星辰", CardView::ContactsOnly) << QList<int>{};
        QTest::newRow("search quote") << CardView::search("' OR '1'='1", CardView::CardsAndContacts) << QList<int>{};
        // Percent and underscore are LIKE wildcards; unescaped, either would match every visible
        // card instead of none.
        QTest::newRow("search percent") << CardView::search("%", CardView::CardsAndContacts) << QList<int>{};
        QTest::newRow("search underscore") << CardView::search("_", CardView::CardsAndContacts) << QList<int>{};
        QTest::newRow("search bracket") << CardView::search("星辰') OR (1=1", CardView::CardsAndContacts)
                                        << QList<int>{};
        QTest::newRow("colleague's private not found") << CardView::search("秘密", CardView::CardsAndContacts)
                                                       << QList<int>{};
    }
    void views()
    {
        QFETCH(CardView, view);
        QFETCH(QList<int>, expected);
        const QDate today = QDate::currentDate();
        // Gives the stored text of the day that many days ago, so the date views hold whenever the
        // test runs.
        const auto day = [&](int back) { return SqlQuery::dateText(today.addDays(-back)); };
        addCard(1, Me, 0, "0001", "远航", "上海", "上海", day(0));
        addCard(2, Colleague, 1, "0002", "星辰", "广东", "广州", day(1));
        addCard(3, Me, 0, "0001", "深蓝", "广东", "深圳", day(3));
        addCard(4, Me, 0, "0003", "远山", "北京", "北京", day(4));
        // Built to match the letter K, 广东, 深圳 and today's date, so any view that forgets the owner
        // and share rule lists it and fails.
        addCard(5, Colleague, 0, "0001", "秘密", "广东", "深圳", day(0));
        for (int i : {11, 12}) {
            CardContact c = contactNamed(QStringLiteral("张%1").arg(i));
            // Both contacts hang on card 1, whose own name and company contain no 张; the card can
            // therefore be found by that text only through its contacts.
            c.cardId = 1;
            QString error;
            QVERIFY2(CardContactStore::save(c, &error), qPrintable(error));
        }
        QCOMPARE(ids(view), expected);
    }

    // A new card keeps its filled rows at their positions; a second save
    // packs them from position 1 and empties the rest.
    // The grid reads its pages next to the ones it holds or from the nearer
    // end of the view: whichever way the user goes, every cell holds the
    // card that the plain order puts there.
    void gridPagesInAnyOrder_data()
    {
        // The order in which the pages are asked for. The model is new for each row, so this order
        // alone decides which pages it already holds at each step.
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("forwards") << QList<int>{0, 1, 2, 3, 4};
        QTest::newRow("backwards from the last") << QList<int>{4, 3, 2, 1, 0};
        QTest::newRow("jumps") << QList<int>{3, 0, 4, 1, 2};
        // Returns to page 0 after the far end, then lands on page 2, whose neighbours 1 and 3 were
        // not asked for.
        QTest::newRow("far and back") << QList<int>{0, 4, 0, 2};
    }
    void gridPagesInAnyOrder()
    {
        QFETCH(QList<int>, pages);
        // Colleagues' private cards and the bin's are left out between the
        // visible ones, so keys and positions differ.
        for (int id = 1; id <= 700; ++id)
            addCard(id, id % 3 == 0 ? Colleague : Me, id % 6 == 0 ? 1 : 0, id % 7 == 0 ? QStringLiteral("98") : QStringLiteral("0001"));
        const CardView view = CardView::category(QStringLiteral("0001"));
        // The reference order, read in one piece. Of 700 cards, 117 are private to the colleague
        // (multiples of 3 but not of 6) and 100 are in the bin (multiples of 7); 17 are both, so
        // 500 remain.
        const QList<int> all = ids(view);
        // The rows name pages 0 to 4, so the cards must fill four pages and part of a fifth. With
        // 500 cards this holds for a PageSize from 101 to 124; beyond that the number of cards
        // above has to change as well.
        QVERIFY(all.size() > 4 * CardGridModel::PageSize && all.size() < 5 * CardGridModel::PageSize);
        CardGridModel m;
        m.setColumnsPerRow(1);
        QVERIFY(m.load(view, Me));
        QCOMPARE(m.cardCount(), all.size());
        for (int page : pages) {
            const int first = page * CardGridModel::PageSize;
            // The fifth page is not full, so its last position is cut to the last card.
            const int last = qMin(int(all.size()), first + CardGridModel::PageSize) - 1;
            // Both edges and the middle are read, because a page fetched from the wrong end or
            // shifted by one shows at its edges first.
            for (int p : {first, last, (first + last) / 2})
                QCOMPARE(m.data(m.indexOfCard(p), CardGridModel::CardIdRole).toInt(), all.at(p));
        }
    }

    // Saves, loads and saves again. The first save leaves the gaps, the load drops them, and the
    // second save therefore writes the items close together.
    void freeItemsCompaction()
    {
        CardRecord card;
        card.name = QStringLiteral("远航");
        card.sortNo = QStringLiteral("0001");
        card.sortName = QStringLiteral("客户名片");
        // Rows 2 and 4 have no value and row 3 has only spaces, which count as no value; all three
        // are dropped together with their labels. The apostrophe in row 5 checks that values are
        // bound and not pasted into the statement.
        card.items = {{"电话:", "021-1"}, {"传真:", ""}, {"地址:", "  "}, {"邮编:", ""}, {"网址:", "it's.example"}};
        CardContact contact = contactNamed(QStringLiteral("张三"));
        // The save writes the new ids back into card and contact; the checks below rely on both.
        const StoreResult first = CardStore::save(card, contact, Me, QDate(2026, 3, 5));
        QVERIFY(first.ok());
        // Reads the raw row, since CardStore::load would already have closed the gaps and hidden
        // the positions.
        const QVariantMap stored = CardStore::recordStore().load(card.id).row;
        QCOMPARE(stored.value("sValue1").toString(), QString("021-1"));
        QCOMPARE(stored.value("sDef5").toString(), QString("网址:"));
        QCOMPARE(stored.value("sValue5").toString(), QString("it's.example"));
        QCOMPARE(stored.value("sDef3").toString(), QString());

        CardRecord again;
        int contactId = 0;
        QVERIFY(CardStore::load(card.id, &again, &contactId));
        // Item 5 has become item 2 here, before anything is written again.
        QCOMPARE(again.items, (QList<CardItem>{{"电话:", "021-1"}, {"网址:", "it's.example"}}));
        QCOMPARE(contactId, contact.id);
        CardContact same;
        QCOMPARE(CardContactStore::load(contactId, &same), CardContactStore::Outcome::Ok);
        QVERIFY(CardStore::save(again, same, Me, QDate(2026, 3, 6)).ok());
        const QVariantMap packed = CardStore::recordStore().load(card.id).row;
        QCOMPARE(packed.value("sValue2").toString(), QString("it's.example"));
        QCOMPARE(packed.value("sDef2").toString(), QString("网址:"));
        // Starts at 3 to cover the old value in position 5: if the save wrote only the two items
        // it has, 网址 would be stored twice.
        for (int n = 3; n <= 15; ++n)
            QVERIFY(packed.value(QStringLiteral("sValue%1").arg(n)).toString().isEmpty());
        CardRecord third;
        // A null pointer is accepted for the contact id when the caller does not need it.
        QVERIFY(CardStore::load(card.id, &third, nullptr));
        QCOMPARE(third.items.size(), 2);
    }

    // What a new card and a later save by a colleague write.
    void newCardAndColleagueSave()
    {
        CardRecord card;
        card.name = QStringLiteral("远航");
        card.sortNo = QStringLiteral("0001");
        CardContact contact = contactNamed(QStringLiteral("张三"));
        // Taken before the save, because the new ids are expected to be exactly one higher.
        const int cards = counter(5001), contacts = counter(5002);
        QVERIFY(CardStore::save(card, contact, Me, QDate(2026, 3, 5)).ok());
        QCOMPARE(card.id, cards + 1);
        QCOMPARE(contact.id, contacts + 1);
        // The initials, the type and the share flag were never set in the record; the save fills
        // them, YH coming from 远航. ilmID holds the card's own contact.
        QCOMPARE(count("SELECT COUNT(*) FROM tComs WHERE iID=:i AND sUser='admin' AND iShare=0 AND sType='99' "
                       "AND sPinyin='YH' AND dtCreate='2026-03-05 00:00:00' AND ilmID=:c",
                       {{"i", card.id}, {"c", contact.id}}),
                 1);
        // The link runs both ways: the card names its contact in ilmID and the contact names its
        // card in icusID.
        QCOMPARE(count("SELECT icusID FROM tCustoms WHERE iID=:c", {{"c", contact.id}}), card.id);

        QVERIFY(CardStore::setShared(card.id, true, Me).ok());
        card.company = QStringLiteral("远航贸易");
        // The colleague who saves the shared card becomes its owner (the
        // card used to stay its creator's).
        QVERIFY(CardStore::save(card, contact, Colleague, QDate(2026, 4, 1)).ok());
        QCOMPARE(SqlQuery::scalar("SELECT sUser FROM tComs WHERE iID=:i", {{"i", card.id}}).toString(), Colleague);
        // The date given to a save counts only for a new card; the later save passes 1 April and
        // the creation day stays 5 March.
        QCOMPARE(SqlQuery::scalar("SELECT dtCreate FROM tComs WHERE iID=:i", {{"i", card.id}}).toString(),
                 QString("2026-03-05 00:00:00"));
        // The contact still carries its id from the first save, so it is updated: there is one row
        // and the contact counter has not moved on.
        QCOMPARE(count("SELECT COUNT(*) FROM tCustoms WHERE icusID=:i", {{"i", card.id}}), 1);
        QCOMPARE(counter(5002), contacts + 1);
    }

    // A save whose contact cannot be written writes nothing and takes no id.
    void failedSaveBurnsNoCounter()
    {
        // The trigger refuses only the contact, so the card and both counters could be written by
        // themselves; they stay unchanged only if everything is one transaction.
        QVERIFY(SqlQuery::run("CREATE TRIGGER refuse BEFORE INSERT ON tCustoms BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        CardRecord card;
        card.name = QStringLiteral("远航");
        CardContact contact = contactNamed(QStringLiteral("张三"));
        const int cards = counter(5001), contacts = counter(5002);
        {
            // Announces the log messages this failure may cause. The braces end the announcement
            // before the checks below, so it covers just the save.
            LogWatch::Expect deliberate(QStringLiteral("statement failed|stopped by a further write|refused"),
                                        LogWatch::MayAppear);
            QVERIFY(!CardStore::save(card, contact, Me, QDate(2026, 3, 5)).ok());
        }
        // The caller's objects are left as new ones too; an id kept from the failed save would
        // point to a row that does not exist.
        QCOMPARE(card.id, 0);
        QCOMPARE(contact.id, 0);
        QCOMPARE(counter(5001), cards);
        QCOMPARE(counter(5002), contacts);
        QCOMPARE(count("SELECT COUNT(*) FROM tComs"), 0);
    }

    // A contact is changed in place; one that cannot be written keeps the
    // old row; birthdays are eight digits or nothing.
    void contactInPlace()
    {
        addCard(1, Me, 0, "0001");
        CardContact c = contactNamed(QStringLiteral("张三"));
        c.cardId = 1;
        c.birth = QDate(1988, 8, 8);
        QString error;
        QVERIFY(CardContactStore::save(c, &error));
        const int id = c.id;
        // Stored without separators and padded with zeros: 8 August 1988 becomes 19880808.
        QCOMPARE(SqlQuery::scalar("SELECT dtBirth FROM tCustoms WHERE iID=:i", {{"i", id}}).toString(),
                 QString("19880808"));
        // The test never sets the sex, so this is what a contact gets by default.
        QCOMPARE(SqlQuery::scalar("SELECT sSex FROM tCustoms WHERE iID=:i", {{"i", id}}).toString(), QString("男"));

        c.name = QStringLiteral("张三丰");
        // An invalid date is how a birthday is removed; it has to overwrite the old text, not
        // leave it.
        c.birth = QDate();
        QVERIFY(CardContactStore::save(c, &error));
        QCOMPARE(c.id, id);
        CardContact back;
        QCOMPARE(CardContactStore::load(id, &back), CardContactStore::Outcome::Ok);
        QCOMPARE(back.name, QString("张三丰"));
        QCOMPARE(back.cardId, 1);
        QVERIFY(!back.birth.isValid());
        QCOMPARE(SqlQuery::scalar("SELECT dtBirth FROM tCustoms WHERE iID=:i", {{"i", id}}).toString(), QString());

        // Fires on UPDATE only, so the refused save also shows that a known contact is updated and
        // not deleted and inserted again.
        QVERIFY(SqlQuery::run("CREATE TRIGGER refuse BEFORE UPDATE ON tCustoms BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        c.name = QStringLiteral("李四");
        {
            LogWatch::Expect deliberate(QStringLiteral("statement failed|refused"), LogWatch::MayAppear);
            QVERIFY(!CardContactStore::save(c, &error));
        }
        // The name from the last good save is still there; 李四 exists only in the object.
        QCOMPARE(count("SELECT COUNT(*) FROM tCustoms WHERE iID=:i AND sName='张三丰'", {{"i", id}}), 1);
    }

    // An empty message means that the input is accepted. Only the name is required, and month and
    // day may be typed with one digit.
    void contactInput_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("message");
        QTest::newRow("fine") << "张三" << "1988-8-8" << "";
        QTest::newRow("no birthday") << "张三" << "" << "";
        QTest::newRow("no name") << "" << "" << "请输入联系人姓名";
        QTest::newRow("bad birthday") << "张三" << "1988-13-40"
                                      << "无效的生日。格式是  年-月-日，年要用4位表示。例如 1988-8-8";
    }
    void contactInput()
    {
        QFETCH(QString, name);
        QFETCH(QString, birth);
        QFETCH(QString, message);
        QCOMPARE(CardContactStore::checkInput(name, birth), message);
    }

    // Into the bin and back; sharing is the owner's.
    void moveAndShare()
    {
        addCard(1, Me, 0, "0001");
        addCard(2, Colleague, 1, "0002");
        // A move takes no user and here also moves the colleague's shared card into the bin.
        QVERIFY(CardStore::move({1, 2}, "98").ok());
        QCOMPARE(ids(CardView::category("98")), (QList<int>{1, 2}));
        QVERIFY(CardStore::move({2}, "0003").ok());
        QCOMPARE(ids(CardView::category("0003"), Colleague), QList<int>{2});
        // Moving card 2 did not change its owner, so its share flag can still be changed only by
        // the colleague.
        QCOMPARE(CardStore::setShared(2, false, Me).outcome, CardStore::Outcome::NotOwner);
        QVERIFY(CardStore::setShared(1, true, Me).ok());
        // Card 1 is still in the bin and now shared, so the colleague sees it there; card 2 has
        // left for 0003.
        QCOMPARE(ids(CardView::category("98"), Colleague), QList<int>{1});
    }

    // Deleting removes the card and its contact persons, whoever sees it
    // (a colleague's shared card used to be refused), or nothing; its
    // contact log, fees and attachments stay (they used to go with it).
    void deleteCardAndContacts_data()
    {
        // The table whose deletes a trigger refuses; empty means no trigger, and the removal goes
        // through.
        QTest::addColumn<QString>("refusingTable");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("the card and its contacts") << "" << true;
        QTest::newRow("contacts refuse") << "tCustoms" << false;
    }
    void deleteCardAndContacts()
    {
        QFETCH(QString, refusingTable);
        QFETCH(bool, deleted);
        addCard(1, Colleague, 1, "0001");
        addCard(2, Me, 0, "0001");
        for (int card : {1, 2}) {
            // The contacts get the ids 10 and 20, unlike any card id, so deleting by iID instead
            // of icusID would leave them behind and be noticed.
            QVERIFY(SqlQuery::run("INSERT INTO tCustoms (iID, icusID, sName) VALUES (:i, :c, '张')", {{"i", card * 10}, {"c", card}}));
            QVERIFY(SqlQuery::run("INSERT INTO tCustomWork (iID, lmID, sSubject, cFee) VALUES (:i, :c, '拜访', 5)", {{"i", card}, {"c", card}}));
            QVERIFY(SqlQuery::run("INSERT INTO tFee (iID, dtLink, sHint, cPrice) VALUES (:i, :c, '餐费', -30)", {{"i", card}, {"c", card}}));
            QVERIFY(SqlQuery::run("INSERT INTO tAttFiles (fID, tTable, icusID, sFileName) VALUES (:f, 'addr', :c, 'a.txt')",
                                  {{"f", QStringLiteral("202601011200000000%1").arg(card)}, {"c", card}}));
        }
        if (!refusingTable.isEmpty())
            QVERIFY(SqlQuery::run(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON ") + refusingTable
                                  + QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        // Declared outside the block so that the result outlives the log announcement.
        CardStore::Result r;
        {
            LogWatch::Expect deliberate(QStringLiteral("statement failed|refused"), LogWatch::MayAppear);
            r = CardStore::remove(1);
        }
        QCOMPARE(r.ok(), deleted);
        // Card and contacts share one expected number: both gone or both kept, never one without
        // the other.
        const int left = deleted ? 0 : 1;
        QCOMPARE(count("SELECT COUNT(*) FROM tComs WHERE iID=1"), left);
        QCOMPARE(count("SELECT COUNT(*) FROM tCustoms WHERE icusID=1"), left);
        // Expected in both rows of the test, whether the removal succeeded or not.
        for (const char *sql : {"SELECT COUNT(*) FROM tCustomWork WHERE lmID=1", "SELECT COUNT(*) FROM tFee WHERE dtLink=1",
                                "SELECT COUNT(*) FROM tAttFiles WHERE icusID=1"})
            QCOMPARE(count(sql), 1);
        // The other card keeps everything.
        QCOMPARE(count("SELECT COUNT(*) FROM tComs WHERE iID=2") + count("SELECT COUNT(*) FROM tCustoms WHERE icusID=2"), 2);
    }

    // The record picker finds cards by initials or name from the start and
    // by a part of the company name; typed text is a value.
    void pickerSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("initials") << "K2" << QList<int>{2};
        QTest::newRow("name start") << "远" << QList<int>{1, 3};
        QTest::newRow("company part") << "航有限" << QList<int>{1};
        // 航 does not begin any name; card 1 is found through its company 远航有限公司, where a part is
        // enough.
        QTest::newRow("name middle is no start") << "航" << QList<int>{1};
        QTest::newRow("quote") << "远' OR '1'='1" << QList<int>{};
        QTest::newRow("percent") << "%" << QList<int>{};
    }
    void pickerSearch()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, expected);
        addCard(1, Me, 0, "0001", "远航");
        addCard(2, Me, 0, "0001", "星辰");
        addCard(3, Me, 0, "0001", "远山");
        RecordPickerQuery q;
        q.moduleNo = 5001;
        q.table = QStringLiteral("tComs");
        q.fields = {QStringLiteral("sName"), QStringLiteral("sCom")};
        // Prepares the condition from the typed text; candidates() then runs it, so the order of
        // the two calls matters.
        QVERIFY(q.buildSearch(text));
        const auto found = q.candidates();
        QVERIFY(found);
        QList<int> ids;
        for (const auto &c : *found)
            ids << c.id;
        QCOMPARE(ids, expected);
    }

    // Data initialisation of the folder empties the card tables and their
    // counters; attachment rows stay.
    void clearingTheFolder()
    {
        addCard(1, Me, 0, "0001");
        QVERIFY(SqlQuery::run("INSERT INTO tCustoms (iID, icusID, sName) VALUES (1, 1, '张')"));
        QVERIFY(SqlQuery::run("INSERT INTO tFee (iID, dtLink, sHint, cPrice) VALUES (1, 1, '餐费', -5)"));
        QVERIFY(SqlQuery::run("INSERT INTO tCustomWork (iID, lmID, sSubject) VALUES (1, 1, '拜访')"));
        QVERIFY(SqlQuery::run("INSERT INTO tAttFiles (fID, tTable, icusID) VALUES ('1', 'addr', 1)"));
        // Gives the counters a value other than 0, so that the reset is visible: their sum has to
        // fall from 28 to 0.
        QVERIFY(SqlQuery::run("UPDATE TllMyTable_f SET iValue=7 WHERE iSerNo BETWEEN 5001 AND 5004"));
        QList<DataInitModule> rows = DataInitialiser::modules();
        bool found = false;
        for (DataInitModule &m : rows) {
            // Only 5001 is ticked, yet the contacts, fees and log and the counters up to 5004 are
            // expected to be cleared with it.
            m.checked = m.moduleNo == 5001;
            found = found || m.checked;
        }
        // Without this check, a missing module would leave nothing ticked and the failure would
        // show up only later and less clearly.
        QVERIFY(found);
        QCOMPARE(DataInitialiser::clear(rows, env->dataDir()).status, DataInitialiser::Cleared);
        for (const char *table : {"tComs", "tCustoms", "tFee", "tCustomWork"})
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ") + table), 0);
        QCOMPARE(count("SELECT SUM(iValue) FROM TllMyTable_f WHERE iSerNo BETWEEN 5001 AND 5004"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM tAttFiles"), 1);
    }

    // Amounts are whole numbers of ten-thousandths, which keeps sums exact: 12.5 is 125000 units
    // and -0.1 is -1000. Blank input is a valid zero.
    void money_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("shown");
        QTest::newRow("blank") << "  " << true << qint64(0) << "0";
        QTest::newRow("decimal") << "12.5" << true << qint64(125000) << "12.5";
        QTest::newRow("whole") << "30" << true << qint64(300000) << "30";
        QTest::newRow("leading point") << ".25" << true << qint64(2500) << "0.25";
        QTest::newRow("negative") << "-0.1" << true << qint64(-1000) << "-0.1";
        QTest::newRow("two points") << "1.2.3" << false << qint64(0) << "";
        QTest::newRow("letters") << "12元" << false << qint64(0) << "";
        QTest::newRow("lone point") << "." << false << qint64(0) << "";
        // 0.00001 is smaller than one unit; it is refused, not rounded to 0.
        QTest::newRow("five decimals") << "0.00001" << false << qint64(0) << "";
    }
    void money()
    {
        QFETCH(QString, typed);
        QFETCH(bool, valid);
        QFETCH(qint64, units);
        QFETCH(QString, shown);
        const auto parsed = CardMoney::parse(typed);
        QCOMPARE(parsed.has_value(), valid);
        // A refused text has no value to read, so the units and the shown text are compared only
        // for valid rows.
        if (valid) {
            QCOMPARE(*parsed, units);
            QCOMPARE(CardMoney::text(*parsed), shown);
            // The way into the database and back must not change the amount, not even for
            // fractions such as 0.1.
            QCOMPARE(CardMoney::fromStored(CardMoney::toStored(*parsed)), units);
        }
    }

    // The summary counts and the lists with their total rows.
    void details()
    {
        addCard(1, Me, 0, "0001");
        QVERIFY(SqlQuery::run("INSERT INTO tCustoms (iID, icusID, sName, sSex) VALUES (1, 1, '张三', '男'), (2, 1, '李四', '女')"));
        QVERIFY(SqlQuery::run("INSERT INTO tFee (iID, dtLink, sHint, cPrice, dtDate) VALUES "
                              "(1, 1, '餐费', -30.1, '2026-01-02 00:00:00'), (2, 1, '回款', 100.2, '2026-01-03 00:00:00')"));
        // Two of the three links belong to card 1, which gives the 2 in the first summary line;
        // the third must not be counted.
        QVERIFY(SqlQuery::run("INSERT INTO tCancLinks (sUID) VALUES (1), (1), (2)"));
        const auto s = CardQuery::summary(1);
        QVERIFY(s);
        // The fees add up to -30.1 + 100.2 = 70.1. With no log entries the amount before 元 stays
        // empty instead of showing 0.
        QCOMPARE(s->lines(), (QStringList{"日程安排\t2 项", "联 系 人\t2 位", "日常联系\t0 次\t元", "相关费用\t2 项\t70.1元"}));
        const auto fees = CardQuery::rows(CardQuery::List::Fees, 1);
        QVERIFY(fees);
        // Two fees and the total row, which comes last.
        QCOMPARE(fees->size(), 3);
        QCOMPARE(fees->at(0).texts, (QStringList{"餐费", "2026-01-02", "", "-30.1", ""}));
        QCOMPARE(fees->last().texts, (QStringList{"合计", "", "", "70.1", ""}));
        // The total is no record, and its id 0 lets a caller tell it from a fee.
        QCOMPARE(fees->last().id, 0);
        const auto contacts = CardQuery::rows(CardQuery::List::Contacts, 1);
        QVERIFY(contacts);
        // The contact list has no total row, so its size is the number of persons.
        QCOMPARE(contacts->size(), 2);
        QVERIFY(contacts->at(0).male && !contacts->at(1).male);
        // Card 0 stands for no card at all: the fee list still ends with its total row, while the
        // log list is empty.
        const auto noCard = CardQuery::rows(CardQuery::List::Fees, 0);
        QVERIFY(noCard);
        QCOMPARE(noCard->size(), 1);
        QCOMPARE(CardQuery::rows(CardQuery::List::Log, 0)->size(), 0);
    }
};

// Supplies main() and runs the private slots. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCardStore)
#include "tst_cardstore.moc"
