// The telephone-sales workbench: its list texts, stage lists, resources
// and taking into screening, the one-click contact (all or nothing), the
// work review with its stored journal, and a morning of calls as a
// salesman makes them.
#include <listgestures.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <categorycombobox.h>
#include <customergrid.h>
#include <customermodules.h>
#include <editortest.h>
#include <failingwrites.h>
#include <logwatch.h>
#include <modalscript.h>
#include <optionaldateedit.h>
#include <phonesalesdesk.h>
#include <phonesaleswindow.h>
#include <quickcontact.h>
#include <session.h>
#include <shippedwindows.h>
#include <singlewindows.h>
#include <sqlquery.h>
#include <testenv.h>
#include <usersettings.h>
#include <workreview.h>
#include <windowopeners.h>

namespace {
// Ids of the fixture's customers count up from here. clearDemonstrationOwners() changes the owner
// of customers below 900000, so an id under that limit would lose its salesman if the helper ran
// after the insert.
constexpr int FirstId = 900001;
// The salesman whose desk is tested. Several SQL texts and owner lists below spell 'admin' out, so
// changing this value means changing those as well.
const QString Me = QStringLiteral("admin");

// Date text as the database stores it, counted from today: -1 is yesterday, 3 is in three days.
// The tests compare it with stored columns, so it must come from the same SqlQuery::dateText()
// form.
QString day(int offset)
{
    return SqlQuery::dateText(QDate::currentDate().addDays(offset));
}

// The salesman may be one name, a comma-separated list such as "张明,admin,王芳", or
// CustomerModules::SharedPool. The next and last contact dates stay NULL unless given. QVERIFY
// returns from this helper, not from the case that called it; the case is then marked as failed,
// but its body goes on.
void addCustomer(int id, const QString &name, const QVariant &salesman, const QString &stage = QString(),
                 const QVariant &next = QVariant(), const QVariant &last = QVariant(), const QString &sortNo = "0001")
{
    QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlcustomercom (iID, sNo, sSortNo, sSortName, sName, sMainlm, sPhone, "
                                         "sResponPeople, sReserve1, dDate, dReserve1, dReserve2) VALUES (:id, :no, :sort, "
                                         "'测试类', :name, '刘经理', '010-1234', :s, :stage, '2026-01-01 00:00:00', :next, :last)"),
                          {{"id", id}, {"no", QStringLiteral("T-%1").arg(id)}, {"sort", sortNo}, {"name", name},
                           {"s", salesman}, {"stage", stage}, {"next", next}, {"last", last}}));
}

// Number and memo follow from the id, so contact 900001 reads "内容900001"; the history test relies
// on that text when it copies a colleague's line. The customer's last contact date (dReserve2) is
// not touched, so a case that needs it passes it to addCustomer().
void addContact(int id, int customer, const QString &begun, const QString &performer = Me)
{
    QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlsalebusin (iID, sNo, sName, sMemo, sType, dBegDate, performer, iFK6061) "
                                         "VALUES (:id, :no, '电话联系客户', :memo, '电话', :b, :p, :c)"),
                          {{"id", id}, {"no", QStringLiteral("SW-%1").arg(id)}, {"memo", QStringLiteral("内容%1").arg(id)},
                           {"b", begun}, {"p", performer}, {"c", customer}}));
}

// The column name is put into the SQL text because a name cannot be bound as a value; callers pass
// literals. The id is bound.
QVariant customerColumn(int id, const char *column)
{
    return SqlQuery::scalar(QStringLiteral("SELECT %1 FROM tlcustomercom WHERE iID=:id").arg(QLatin1String(column)), {{"id", id}});
}

// Counts the contacts of every performer, so a colleague's contact raises the number too.
int contactsOf(int customer)
{
    return SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlsalebusin WHERE iFK6061=:c"), {{"c", customer}}).toInt();
}

// The counter behind new contact ids. quickContactAllOrNothing() expects a saved contact to get
// this value plus one, and a refused save to leave it as it was.
int businessCounter()
{
    return SqlQuery::scalar(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6019")).toInt();
}

// Sorted, so comparisons check which rows came back and not their order; the expected lists must
// be written in QString order, where "筛选乙" comes before "筛选甲". An empty optional gives an empty
// list, the same as a read without rows, so a test that cares about the difference checks the
// optional itself.
QStringList names(const std::optional<RowSet> &rows, const char *column = "sName")
{
    QStringList list;
    if (rows)
        for (qsizetype i = 0; i < rows->size(); ++i)
            list << rows->text(i, QLatin1String(column));
    list.sort();
    return list;
}

// Only the fixture's customers are the user's.
void clearDemonstrationOwners()
{
    // The limit on iID leaves customers numbered from FirstId on alone.
    QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sResponPeople='张明' WHERE iID<900000")));
    // Quotes and bills have no such limit: every row changes hands. The helper therefore has to
    // run before a case inserts quotes of its own, or those would go to 张明 as well.
    QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlsalechance SET sEmsale='张明'")));
    QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlsalebill SET sEmSale='张明'")));
}

// Returns the first row whose text in that column is exactly equal, or nullptr; callers check the
// pointer before they use it.
QTreeWidgetItem *rowNamed(QTreeWidget *list, int column, const QString &text)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(column) == text)
            return list->topLevelItem(i);
    return nullptr;
}
} // namespace

// QTest calls init() before and cleanup() after each case, and for a case with a _data slot around
// each of its rows. That is why the cases can use the same ids again and why each builds its
// customers and window from the start.
class TestPhoneSales : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    // A second pointer to run.env, set by init(). cleanup() deletes the object through run.env, so
    // this one is valid just between the two.
    TestEnv *env = nullptr;

private slots:
    // The program's windows are registered once for every case: the
    // registry is kept between cases, as registering again would change
    // the schema's stamp.
    void initTestCase() { registerShippedWindows(); }
    // If the start fails, QVERIFY returns before env is set and QTest skips the case. The counter
    // row is added with OR IGNORE, so one that exists keeps its value.
    void init()
    {
        QVERIFY(run.start());
        env = run.env;
        // The journal's counter, as the business journal's catalogue has it.
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT OR IGNORE INTO TllMyTable_f (iSerNo, iValue, ishow, iUnExtrs, iMysys) "
                                             "VALUES (6089, 0, 0, 1, 2)")));
    }
    // The order matters: the windows go first, while the environment they work with still exists,
    // then the modal script, and the environment last. run.env is set to null so that run holds no
    // pointer to a deleted object.
    void cleanup()
    {
        SingleWindows::clear();
        run.modal.reset();
        delete run.env;
        run.env = nullptr;
    }

    // The kind column chooses the function listTexts() calls, and second is read for "callback"
    // alone. The distance rows mark the boundary: 3 gives "还有3天", while 0 already counts as passed
    // and gives "已过0天".
    void listTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("offset");      // of the date from today; 99: no date
        QTest::addColumn<int>("second");      // the last contact for the call-back state
        QTest::addColumn<QString>("text");
        QTest::newRow("called today") << "mark" << 0 << 0 << "已联系";
        QTest::newRow("called yesterday") << "mark" << -1 << 0 << "未联系";
        QTest::newRow("never called") << "mark" << 99 << 0 << "未联系";
        QTest::newRow("interval") << "interval" << -12 << 0 << "12天前";
        QTest::newRow("interval without date") << "interval" << 99 << 0 << "";
        QTest::newRow("due in three days") << "distance" << 3 << 0 << "还有3天";
        QTest::newRow("due three days ago") << "distance" << -3 << 0 << "已过3天";
        QTest::newRow("due today") << "distance" << 0 << 0 << "已过0天";
        // The call-back state compares two days: due five days ago and called that same day is
        // "已联系", while a call one day later, -4 against -5, is "未联系".
        QTest::newRow("called the day it was due") << "callback" << -5 << -5 << "已联系";
        QTest::newRow("called the day after") << "callback" << -5 << -4 << "未联系";
        QTest::newRow("never called back") << "callback" << -5 << 99 << "未联系";
    }
    void listTexts()
    {
        QFETCH(QString, kind);
        QFETCH(int, offset);
        QFETCH(int, second);
        QFETCH(QString, text);
        const QDate today = QDate::currentDate();
        // 99 becomes a null QDateTime, the value of a date that was not set. Other offsets get
        // 10:30 and not midnight, so the texts must come out in whole days although the value
        // carries a time.
        const auto at = [&](int o) { return o == 99 ? QDateTime() : QDateTime(today.addDays(o), QTime(10, 30)); };
        QString got;
        if (kind == "mark")
            got = PhoneSalesDesk::contactedMark(at(offset), today);
        else if (kind == "interval")
            got = PhoneSalesDesk::intervalText(at(offset), today);
        else if (kind == "distance")
            got = PhoneSalesDesk::distanceText(at(offset), today);
        else
            got = PhoneSalesDesk::callBackState(at(offset), at(second));
        QCOMPARE(got, text);
        // These three checks do not depend on the row. Today itself still gets a text, with 0
        // days; from yesterday backwards the text is empty.
        QCOMPARE(QuickContact::daysUntilText(today, today), QStringLiteral("0天后回访"));
        QCOMPARE(QuickContact::daysUntilText(today.addDays(4), today), QStringLiteral("4天后回访"));
        QVERIFY(QuickContact::daysUntilText(today.addDays(-1), today).isEmpty());
    }

    // The stage lists hold the user's own customers (a shared salesman text
    // is on none), his quotes and bills in progress, whoever's customer.
    void stageLists()
    {
        // Has to come before the inserts below: it gives every quote to 张明, and BJ-1 must stay
        // with admin.
        clearDemonstrationOwners();
        // Due today and in the following stage, so this customer is expected in two lists,
        // DueToday and Following.
        addCustomer(FirstId, "今日回访", Me, "跟单阶段", day(0));
        // Its category 000101 lies under 0001, which the prefix check below uses, and its next
        // date in five days keeps it out of DueToday.
        addCustomer(FirstId + 1, "筛选甲", Me, "筛选阶段", day(5), QVariant(), "000101");
        addCustomer(FirstId + 2, "筛选乙", Me, "筛选阶段", QVariant(), QVariant(), "0002");
        // Due today, in screening, and admin is among the names, yet the stage lists leave it out:
        // they want the user as the sole salesman. resources() shows the other rule, where such a
        // customer counts as the user's.
        addCustomer(FirstId + 3, "合伙客户", "张明,admin,王芳", "筛选阶段", day(0));
        addCustomer(FirstId + 4, "跟单客户", Me, "跟单阶段", day(2), day(-3));
        addCustomer(FirstId + 5, "别人的客户", "张明", "跟单阶段", day(0));
        // BJ-1 is admin's quote for a customer of 张明 and is in progress, so it is listed: the
        // quote's own salesman decides. BJ-2 is admin's too but "已完成", so it drops out.
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlsalechance (iID, sNo, sCustom, sEmsale, shabitus, fRealTotalMoney, dDate, iFK6061) "
                                             "VALUES (900001, 'BJ-1', '别人的客户', 'admin', '进行中', 1234.5, :d, :c), "
                                             "(900002, 'BJ-2', '跟单客户', 'admin', '已完成', 10, :d, :c2)"),
                              {{"d", day(-1)}, {"c", FirstId + 5}, {"c2", FirstId + 4}}));
        const QDate today = QDate::currentDate();
        using D = PhoneSalesDesk;
        QCOMPARE(names(D::stageList(D::DueToday, Me, today)), QStringList{"今日回访"});
        QCOMPARE(names(D::stageList(D::Screening, Me, today)), (QStringList{"筛选乙", "筛选甲"}));
        // The category works as a prefix: "0001" keeps 筛选甲 with 000101 and drops 筛选乙 with 0002.
        QCOMPARE(names(D::stageList(D::Screening, Me, today, "0001")), QStringList{"筛选甲"});
        QCOMPARE(names(D::stageList(D::Following, Me, today)), (QStringList{"今日回访", "跟单客户"}));
        const auto quotes = D::stageList(D::Quotes, Me, today);
        QCOMPARE(names(quotes, "sCustom"), QStringList{"别人的客户"});
        // Column mycusid carries the customer's id next to the quote's own, so that a quote row
        // can lead to its customer.
        QCOMPARE(quotes->integer(0, "mycusid"), FirstId + 5);
        // Empty because clearDemonstrationOwners() gave every bill to 张明 and the case adds none.
        QVERIFY(names(D::stageList(D::Bills, Me, today), "sCustom").isEmpty());
        // A salesman called O'Brien is a name like any other.
        QVERIFY(D::stageList(D::Screening, "O'Brien", today));
    }

    // A click in a stage list loads the customer of the row under it (and on
    // the quotes' page links the quote); beside the rows, as on an empty
    // list, it chooses none: no customer, no history, no linked quote. A
    // click anywhere in the picked list shows the due-today list's choice,
    // none here. Before each the first screening customer is shown.
    void stageListClicks_data()
    {
        // In the customer and quote columns -1 stands for none, and stageListClicks() turns the
        // customer's -1 into the window's 0. The page column uses -1 for the picked list, which is
        // not a stage page.
        QTest::addColumn<int>("page");        // -1: the picked list of the resources
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("customer");    // offset from FirstId; -1 none
        QTest::addColumn<int>("quote");
        QTest::addColumn<int>("history");
        using D = PhoneSalesDesk;
        QTest::newRow("screening, on a row") << int(D::Screening) << "row" << 1 << -1 << 2;
        QTest::newRow("screening, beside the rows") << int(D::Screening) << "beside" << -1 << -1 << 0;
        // The same customer as in the screening row, reached through its quote: the click must set
        // the customer, its two history lines and the linked quote together.
        QTest::newRow("quotes, on a row") << int(D::Quotes) << "row" << 1 << 900001 << 2;
        QTest::newRow("quotes, beside the rows") << int(D::Quotes) << "beside" << -1 << -1 << 0;
        QTest::newRow("bills, an empty list") << int(D::Bills) << "beside" << -1 << -1 << 0;
        QTest::newRow("picked list, beside the rows") << -1 << "beside" << -1 << -1 << 0;
    }
    void stageListClicks()
    {
        QFETCH(int, page);
        QFETCH(QString, where);
        QFETCH(int, customer);
        QFETCH(int, quote);
        QFETCH(int, history);
        clearDemonstrationOwners();
        addCustomer(FirstId, QStringLiteral("筛选甲"), Me, "筛选阶段");
        addCustomer(FirstId + 1, QStringLiteral("筛选乙"), Me, "筛选阶段");
        // One contact for the first customer and two for the second, so the number of history
        // lines tells which customer is shown: 1, 2, or 0 for none.
        addContact(FirstId, FirstId, day(-1));
        addContact(FirstId + 1, FirstId + 1, day(-2));
        addContact(FirstId + 2, FirstId + 1, day(-3));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlsalechance (iID, sNo, sCustom, sEmsale, shabitus, fRealTotalMoney, dDate, iFK6061) "
                                             "VALUES (900001, 'BJ-1', '筛选乙', :me, '进行中', 100, :d, :c)"),
                              {{"me", Me}, {"d", day(-1)}, {"c", FirstId + 1}}));
        // The window is obtained by its registered name, so initTestCase() must have run. It
        // belongs to SingleWindows, and cleanup() removes it there; the case must not delete it.
        auto *w = qobject_cast<PhoneSalesWindow *>(SingleWindows::obtain("TFmMyNewCustCall", nullptr));
        // The clicks below go to real positions in the lists, so the window needs a size with room
        // below the rows and must be exposed before the first click.
        w->resize(1280, 900);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Rows carry their record id in Qt::UserRole of column 0. Searching by id keeps the test
        // free of the list's sort order.
        const auto rowOf = [w](int p, int id) -> QTreeWidgetItem * {
            QTreeWidget *list = w->stageList(p);
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                if (list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == id)
                    return list->topLevelItem(i);
            }
            return nullptr;
        };
        // The page is brought to the front first, since a row on a hidden page cannot be clicked.
        w->PCtrl_BotCust->setCurrentIndex(PhoneSalesDesk::Screening);
        QTreeWidgetItem *first = rowOf(PhoneSalesDesk::Screening, FirstId);
        QVERIFY(first);
        ListGestures::clickRow(w->stageList(PhoneSalesDesk::Screening), first);
        // The starting state is checked, because a later "no customer" proves something only if
        // one was chosen before.
        QCOMPARE(w->CurrentCustomerId, FirstId);
        QCOMPARE(w->LV_CustBusList->topLevelItemCount(), 1);

        // Starts as the picked list, for the row with page -1; the else branch below replaces it
        // with the list of the stage page.
        QTreeWidget *list = w->LV_CustFP_DXZ;
        if (page < 0) {
            // Tab 1 holds the resources with the picked list; it has to be in front to receive the
            // click.
            w->PCtrl_MyCrmCall->setCurrentIndex(1);
        } else {
            w->PCtrl_BotCust->setCurrentIndex(page);
            list = w->stageList(page);
        }
        // For the click beside the quotes, a quote is linked first. Otherwise LinkedQuoteId would
        // be -1 from the beginning and the last check could not show that the click cleared it.
        if (page == PhoneSalesDesk::Quotes && where == QLatin1String("beside")) {
            ListGestures::clickRow(list, list->topLevelItem(0));
            QCOMPARE(w->LinkedQuoteId, 900001);
        }
        if (where == QLatin1String("row")) {
            // The quotes' page holds just BJ-1, so its row is taken by position; on the other
            // pages the second customer is found by id.
            QTreeWidgetItem *item = page == PhoneSalesDesk::Quotes ? list->topLevelItem(0) : rowOf(page, FirstId + 1);
            QVERIFY(item);
            ListGestures::clickRow(list, item);
        } else {
            QVERIFY(ListGestures::clickEmpty(list));
            // Both are needed: a QTreeWidget keeps a current item apart from its selection, and a
            // leftover current item could still act as the chosen row.
            QVERIFY(!list->currentItem() && list->selectedItems().isEmpty());
        }
        // The window writes "no customer" as 0, but "no linked quote" as -1.
        QCOMPARE(w->CurrentCustomerId, customer < 0 ? 0 : FirstId + customer);
        QCOMPARE(w->LinkedQuoteId, quote);
        QCOMPARE(w->LV_CustBusList->topLevelItemCount(), history);
        // Nothing was typed in the contact text, so changing the customer must not ask whether to
        // save.
        QVERIFY(env->dialogs.calls().isEmpty());
    }

    // "选中" and a double-click append the marked phrase as a line of the
    // contact text and hide the phrases; with no phrase marked (none
    // clicked, the mark taken off, a click beside the phrases) nothing
    // happens.
    void phrasePicks_data()
    {
        // The steps are words separated by spaces and carried out from left to right; N is the row
        // of the phrase, counted from 0. "click1 beside pick" clicks the second phrase, then the
        // empty area, then the button.
        QTest::addColumn<QString>("steps");   // "click<N>", "ctrl<N>", "beside", "dbeside", "dclick<N>", "pick"
        QTest::addColumn<QString>("text");    // the contact text after; "" keeps the panel open
        QTest::newRow("选中 on a clicked phrase") << "click1 pick" << "约下周拜访";
        // Marks the first phrase before double-clicking the second: the phrase under the
        // double-click counts, not the one marked earlier.
        QTest::newRow("a double-click on a phrase") << "click0 dclick1" << "约下周拜访";
        QTest::newRow("选中 after a click beside") << "click1 beside pick" << "";
        QTest::newRow("a double-click beside") << "click1 dbeside" << "";
        // Ctrl and a click on a marked row take its mark off, but the row can remain the current
        // item. This row makes sure that the mark decides.
        QTest::newRow("选中 with the mark taken off") << "click1 ctrl1 pick" << "";
        QTest::newRow("选中 with nothing clicked") << "pick" << "";
    }
    void phrasePicks()
    {
        QFETCH(QString, steps);
        QFETCH(QString, text);
        // The phrases of type 6262 are replaced by two known ones, so that row 1 is "约下周拜访".
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM TllMyBaseInfo WHERE iTypeID=6262")));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sSortNo, sName) VALUES "
                                             "(96201, 6262, '01', '客户不在'), (96202, 6262, '02', '约下周拜访')")));
        auto *w = qobject_cast<PhoneSalesWindow *>(SingleWindows::obtain("TFmMyNewCustCall", nullptr));
        w->resize(1280, 900);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Opens the phrase panel; it stays open until a phrase is taken, which the last check
        // uses.
        QTest::mouseClick(w->Lbl_Sel_BusCYY, Qt::LeftButton);
        QVERIFY(w->Pnl_CYY->isVisible());
        QTreeWidget *list = w->LV_LXCYY;
        QCOMPARE(list->topLevelItemCount(), 2);
        // Emptied so that the text afterwards is the phrase alone, without an earlier line before
        // it.
        w->Memo_LXNR->clear();
        // The last branch takes whatever is left as "click<N>" and reads the number after five
        // characters, so a new step word needs its own branch above it.
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            if (step == QLatin1String("pick"))
                QTest::mouseClick(w->SBtn_SelCYY, Qt::LeftButton);
            else if (step == QLatin1String("beside"))
                QVERIFY(ListGestures::clickEmpty(list));
            else if (step == QLatin1String("dbeside"))
                QVERIFY(ListGestures::doubleClickEmpty(list));
            else if (step.startsWith(QLatin1String("dclick")))
                ListGestures::doubleClickRow(list, list->topLevelItem(step.mid(6).toInt()));
            else if (step.startsWith(QLatin1String("ctrl")))
                ListGestures::clickAt(list->viewport(), list->visualItemRect(list->topLevelItem(step.mid(4).toInt())).center(),
                                      Qt::ControlModifier);
            else
                ListGestures::clickRow(list, list->topLevelItem(step.mid(5).toInt()));
        }
        QCOMPARE(w->Memo_LXNR->toPlainText(), text);
        // One data column serves both checks: an empty text means nothing was taken, and then the
        // panel must still be open.
        QCOMPARE(w->Pnl_CYY->isVisible(), text.isEmpty());
        QVERIFY(env->dialogs.calls().isEmpty());
    }

    // A file made by an earlier version holds indexes of the salesman that
    // repeat what others serve; the start drops them and keeps the others.
    void repeatedSalesmanIndexesGo_data()
    {
        // Rows with columns describe an index the test creates itself and expects to vanish. Rows
        // without columns name an index the test does not create, which must be present after
        // ensureIndexes().
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<bool>("kept");
        QTest::newRow("owner and next date, copy") << "ix_tlcustomercom_due" << "sResponPeople, dReserve1" << false;
        QTest::newRow("owner and stage, copy") << "ix_tlcustomercom_stages" << "sResponPeople, sReserve1" << false;
        QTest::newRow("stage, owner and next date") << "ix_tlcustomercom_develop" << "sReserve1, sResponPeople, dReserve1" << false;
        QTest::newRow("owner and entry date") << "ix_tlcustomercom_owner_date" << "sResponPeople, dDate" << false;
        QTest::newRow("owner and next date") << "ix_tlcustomercom_owner_next" << QString() << true;
        QTest::newRow("stage, owner and entry date") << "ix_tlcustomercom_stagedate" << QString() << true;
        QTest::newRow("owner without letter case") << "ix_tlcustomercom_respon" << QString() << true;
    }
    void repeatedSalesmanIndexesGo()
    {
        QFETCH(QString, index);
        QFETCH(QString, columns);
        QFETCH(bool, kept);
        // Index and column names are put into the statement as text, since SQLite does not bind
        // names. The copy must exist before ensureIndexes() runs, or its absence afterwards would
        // show nothing.
        if (!columns.isEmpty())
            QVERIFY(SqlQuery::run(QStringLiteral("CREATE INDEX %1 ON tlcustomercom (%2)").arg(index, columns)));
        QString error;
        QVERIFY2(PhoneSalesDesk::ensureIndexes(&error), qPrintable(error));
        // Index names are unique within an SQLite schema, so the count is 0 or 1.
        const int present = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND name=:n"),
                                             {{"n", index}}).toInt();
        QCOMPARE(present, kept ? 1 : 0);
    }

    // Resources: the pool under both options; a customer whose salesmen
    // name the user among others under "mine"; a deleted category right
    // lists nothing.
    void resources()
    {
        clearDemonstrationOwners();
        // Run before the fixture's pool customer is added, so that 池中客户 is the sole customer left
        // in the pool.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sResponPeople='李静' WHERE sResponPeople='团队共享'")));
        addCustomer(FirstId, "池中客户", CustomerModules::SharedPool);
        addCustomer(FirstId + 1, "合伙客户", "张明,admin,王芳");
        addCustomer(FirstId + 2, "我的客户", Me);
        // The name contains "admin" as part of a longer one. It must not appear under "mine": the
        // salesmen are compared as whole names and not as pieces of text.
        addCustomer(FirstId + 3, "他人客户", "admin2");
        using D = PhoneSalesDesk;
        QCOMPARE(names(D::resourceRows(D::resources(D::PoolResources, Me, QString()))), QStringList{"池中客户"});
        // "Mine" is wider than the user's own customers: it also holds the shared ones and the
        // pool.
        QCOMPARE(names(D::resourceRows(D::resources(D::MyResources, Me, QString()))), (QStringList{"合伙客户", "我的客户", "池中客户"}));
        // The fixture's customers have category 0001, so a limit to 0002 leaves none.
        QCOMPARE(names(D::resourceRows(D::resources(D::MyResources, Me, "0002"))), QStringList{});
        QCOMPARE(names(D::resourceRows(D::searchResources("我的", Me, QString()))), QStringList{"我的客户"});
        // Gives user group 77 a right to category 999999, which does not exist, as after a
        // category has been deleted.
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iReserve2) VALUES "
                                             "(99001, 6061, 77, 999999)")));
        const D::CategoryRight gone = D::categoryRight(77);
        QVERIFY(gone.deleted);
        QCOMPARE(gone.caption, QStringLiteral("没有任何授权：授权您管理的类别已被删除，请重新授权！"));
        // An empty prefix lists everything, as the calls above show. The prefix of a deleted right
        // must therefore not be empty, or losing the category would open the whole pool to the
        // group.
        QCOMPARE(names(D::resourceRows(D::resources(D::PoolResources, Me, gone.prefix))), QStringList{});
        // Group 78 has no row in the rights table, and no row means no limit: the opposite of a
        // row whose category is gone.
        QCOMPARE(D::categoryRight(78).text, QStringLiteral("可选择[全部类别]"));
    }

    // Taking stops at the customer the database refuses; a customer the
    // user already shares keeps its co-owners.
    void takeIntoScreening()
    {
        addCustomer(FirstId, "甲", CustomerModules::SharedPool, "储备客户");
        addCustomer(FirstId + 1, "乙", "张明,admin", "跟单阶段");
        addCustomer(FirstId + 2, "丙", "王芳");
        const QDate today = QDate::currentDate();
        // Returns how many customers were taken. 甲 comes from the pool, 乙 is already shared by the
        // user.
        QCOMPARE(PhoneSalesDesk::takeIntoScreening({FirstId, FirstId + 1}, Me, today), 2);
        QCOMPARE(customerColumn(FirstId, "sResponPeople").toString(), Me);
        // The owner text stays whole because admin is in it; the stage still moves from following
        // to screening.
        QCOMPARE(customerColumn(FirstId + 1, "sResponPeople").toString(), QStringLiteral("张明,admin"));
        QCOMPARE(customerColumn(FirstId + 1, "sReserve1").toString(), PhoneSalesDesk::StageScreening);
        // Taking also sets the next contact to today, so the customers show up in the due-today
        // list too, as takeFromResources() checks.
        QCOMPARE(customerColumn(FirstId, "dReserve1").toString(), day(0));

        addCustomer(FirstId + 3, "丁", "王芳");
        // The second write to tlcustomercom is refused. With one write for each customer, 丙 goes
        // through and 丁 fails.
        failingwrites::failOnWrite({"tlcustomercom"}, 2);
        {
            // The refusal writes a line to the log. The expectation has to be alive around the
            // call that causes it, hence the block of its own.
            LogWatch::Expect refused(QStringLiteral("refused"));
            QCOMPARE(PhoneSalesDesk::takeIntoScreening({FirstId + 2, FirstId + 3}, Me, today), 1);
        }
        failingwrites::stopFailing({"tlcustomercom"});
        // The customer taken before the refusal stays taken; there is no rollback over the whole
        // selection. As admin was not among its salesmen, 王芳 is replaced.
        QCOMPARE(customerColumn(FirstId + 2, "sResponPeople").toString(), Me);
        QCOMPARE(customerColumn(FirstId + 3, "sResponPeople").toString(), QStringLiteral("王芳"));
    }

    // One click writes the contact and the last contact date together, or
    // neither; a second save rewrites the same contact.
    void quickContactAllOrNothing_data()
    {
        // Counts the writes to tlsalebusin and tlcustomercom together: the first is the contact,
        // the second the customer's last contact date.
        QTest::addColumn<int>("failingWrite");   // 0: none
        QTest::newRow("saved") << 0;
        QTest::newRow("contact refused") << 1;
        QTest::newRow("last contact date refused") << 2;
    }
    void quickContactAllOrNothing()
    {
        QFETCH(int, failingWrite);
        addCustomer(FirstId, "电话客户", Me, "筛选阶段");
        QuickContact::Call call;
        call.customerId = FirstId;
        // The space at the end here, and those around the content, are deliberate: the stored row
        // must have them trimmed.
        call.customerName = "电话客户 ";
        call.mainContact = "刘经理";
        call.content = " 客户有兴趣 ";
        call.categoryCode = "0001";
        call.categoryName = "电话联系";
        call.performer = Me;
        // Read before the save, as both outcomes are measured against it: plus one when saved,
        // unchanged when refused.
        const int counter = businessCounter();
        if (failingWrite)
            failingwrites::failOnWrite({"tlsalebusin", "tlcustomercom"}, failingWrite);
        QuickContact::Saved saved;
        {
            // With a refused write the log line must appear; without one it may be absent, so the
            // same block serves every row.
            LogWatch::Expect refused(QStringLiteral("refused"), failingWrite ? LogWatch::MustAppear : LogWatch::MayAppear);
            // Id 0 asks for a new contact; the later call passes an existing id and rewrites that
            // one.
            saved = QuickContact::save(0, call);
        }
        if (failingWrite) {
            failingwrites::stopFailing({"tlsalebusin", "tlcustomercom"});
            QVERIFY(!saved.ok);
            // The result names the part that failed, so the user can be told whether it was the
            // contact or the customer's date.
            QCOMPARE(saved.failed, failingWrite == 1 ? QStringLiteral("商务联系记录") : QStringLiteral("客户的上次联系日期"));
            QCOMPARE(contactsOf(FirstId), 0);
            // The counter goes back together with the contact, so a refused save uses up no
            // number.
            QCOMPARE(businessCounter(), counter);
            // Still NULL, as addCustomer() left it: with write 1 refused the date is not reached,
            // with write 2 it is the refused one.
            QVERIFY(customerColumn(FirstId, "dReserve2").isNull());
            return;
        }
        QVERIFY(saved.ok);
        QCOMPARE(saved.id, counter + 1);
        // The number is built from the day and the id padded to six digits: id 42 saved on 13
        // December 2026 gives SW-261213-000042.
        QCOMPARE(saved.number, QStringLiteral("SW-%1-%2").arg(QDate::currentDate().toString("yyMMdd")).arg(saved.id, 6, 10, QChar('0')));
        QCOMPARE(customerColumn(FirstId, "dReserve2").toString(), day(0));
        const auto row = RowSet::read("SELECT * FROM tlsalebusin WHERE iID=:id", {{"id", saved.id}});
        QCOMPARE(row->text(0, "sMemo"), QStringLiteral("客户有兴趣"));
        QCOMPARE(row->text(0, "sRelCustom"), QStringLiteral("电话客户"));
        // The name is the category's name followed by "客户": "电话联系" becomes "电话联系客户".
        QCOMPARE(row->text(0, "sName"), QStringLiteral("电话联系客户"));
        QCOMPARE(row->text(0, "sHabitus"), QStringLiteral("已结束"));
        // A link that is not set is stored as -1, not as 0 or NULL, so queries on these columns
        // must expect that value.
        for (const char *link : {"iFK6017", "iFK7001", "iFK6066", "iFK7002", "iFK7015"})
            QCOMPARE(row->integer(0, link), -1);
        QCOMPARE(row->text(0, "sRelChance"), QString());

        // Rewritten with a quote linked: same row, same number.
        call.content = "已报价";
        call.quoteId = 7;
        call.quoteNo = "BJ-7";
        const QuickContact::Saved again = QuickContact::save(saved.id, call);
        QVERIFY(again.ok);
        QCOMPARE(again.id, saved.id);
        QCOMPARE(again.number, saved.number);
        QCOMPARE(contactsOf(FirstId), 1);
        const auto rewritten = RowSet::read("SELECT * FROM tlsalebusin WHERE iID=:id", {{"id", saved.id}});
        QCOMPARE(rewritten->text(0, "sMemo"), QStringLiteral("已报价"));
        QCOMPARE(rewritten->integer(0, "iFK6017"), 7);
        QCOMPARE(rewritten->text(0, "sRelChance"), QStringLiteral("BJ-7"));
        // A contact deleted meanwhile is reported, not silently lost.
        QVERIFY(SqlQuery::run("DELETE FROM tlsalebusin WHERE iID=:id", {{"id", saved.id}}));
        // A save with an id whose row is gone must fail and must not quietly insert a new contact.
        QVERIFY(!QuickContact::save(saved.id, call).ok);
    }

    void periods_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("period");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // 13 December 2026 is a Sunday. Weeks run from Monday to Sunday, so that Sunday still
        // closes the week begun on the 7th, and the Monday before it opens the same range.
        QTest::newRow("day") << QDate(2026, 12, 13) << int(WorkReview::Day) << QDate(2026, 12, 13) << QDate(2026, 12, 13);
        QTest::newRow("week on a Sunday") << QDate(2026, 12, 13) << int(WorkReview::Week) << QDate(2026, 12, 7) << QDate(2026, 12, 13);
        QTest::newRow("week on a Monday") << QDate(2026, 12, 7) << int(WorkReview::Week) << QDate(2026, 12, 7) << QDate(2026, 12, 13);
        // The range covers the whole month, past today's 10th, and 2028 is a leap year, so it ends
        // on the 29th.
        QTest::newRow("month of February") << QDate(2028, 2, 10) << int(WorkReview::Month) << QDate(2028, 2, 1) << QDate(2028, 2, 29);
    }
    void periods()
    {
        QFETCH(QDate, today);
        QFETCH(int, period);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        const WorkReview::Range r = WorkReview::range(WorkReview::Period(period), today);
        QCOMPARE(r.from, from);
        QCOMPARE(r.to, to);
    }

    // The review: a customer with three contacts is listed once, a
    // colleague's contact counts, the journal is stored and read back and
    // its skeleton holds the ten lines of sample text.
    void workReview()
    {
        clearDemonstrationOwners();
        // Removes the contacts admin already has, which could fall into the tested days and change
        // the counts.
        QVERIFY(SqlQuery::run("DELETE FROM tlsalebusin WHERE performer='admin'"));
        addCustomer(FirstId, "三次联系", Me, "跟单阶段", day(3));
        addCustomer(FirstId + 1, "同事联系", Me, "筛选阶段", day(0));
        addCustomer(FirstId + 2, "昨天联系", Me, "筛选阶段");
        // The first ten characters of the date text are the day; the case adds its own hour so
        // that the three contacts of one day differ.
        addContact(900001, FirstId, day(0) .left(10) + " 09:00:00");
        addContact(900002, FirstId, day(0).left(10) + " 10:00:00");
        addContact(900003, FirstId, day(0).left(10) + " 11:00:00");
        addContact(900004, FirstId + 1, day(0).left(10) + " 12:00:00", "张明");
        addContact(900005, FirstId + 2, day(-1).left(10) + " 12:00:00");
        const QDate today = QDate::currentDate();
        // Customers are counted once each, and a call by 张明 to admin's customer counts, so two
        // names come from four contacts.
        QCOMPARE(names(WorkReview::contactedCustomers(Me, {today, today})), (QStringList{"三次联系", "同事联系"}));
        // The records, unlike the customers, are the performer's own: three today without the call
        // by 张明, and four with yesterday's.
        QCOMPARE(WorkReview::contactRecords(Me, {today, today})->size(), 3);
        QCOMPARE(WorkReview::contactRecords(Me, {today.addDays(-1), today})->size(), 4);
        QCOMPARE(*WorkReview::contactedOn(Me, today), (QSet<int>{FirstId, FirstId + 1}));

        // Compared line by line, including leading spaces and empty lines; a changed blank in the
        // skeleton fails here.
        QCOMPARE(WorkReview::skeleton().split('\n'),
                 (QStringList{" 20100525 工作日志总结 业务员：张三", "", "     其中：X各户有价值，安排了再次回访",
                              "         回访客户：X人", "", "    客户商机报价：15 单 ，合计金额：5000元", "",
                              "    客户销售订单：3单：合计金额：2000元", "", " 其他事宜："}));

        // A day without a journal gives a value holding an empty text, not an empty optional; the
        // optional is dereferenced here.
        QCOMPARE(*WorkReview::journal(Me, today), QString());
        QVERIFY(WorkReview::saveJournal(Me, today, "第一稿"));
        QVERIFY(WorkReview::saveJournal(Me, today, "改好的日志"));
        QVERIFY(WorkReview::saveJournal(Me, today.addDays(-1), "昨天的日志"));
        QCOMPARE(*WorkReview::journal(Me, today), QStringLiteral("改好的日志"));
        QCOMPARE(*WorkReview::journal(Me, today.addDays(-1)), QStringLiteral("昨天的日志"));
        QCOMPARE(*WorkReview::journal("张明", today), QString());
        // Three saves leave two rows: there is one journal for a salesman and day, and the second
        // save of today replaced the first.
        QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tlSalejournal WHERE sEmAgent='admin'").toInt(), 2);
    }

    // A morning on the workbench: the screening list stepped through, calls
    // saved with one click, a stage converted, a quote started from the
    // panel, and a look back over yesterday that keeps today's marks.
    void morningOfCalls()
    {
        clearDemonstrationOwners();
        for (int i = 0; i < 10; ++i)
            addCustomer(FirstId + i, QStringLiteral("待筛客户%1").arg(i), Me, "筛选阶段");
        // Obtained before it is opened, so the check after showNewCustomerCall() proves that the
        // opener shows this same window and makes no second one.
        auto *w = qobject_cast<PhoneSalesWindow *>(SingleWindows::obtain("TFmMyNewCustCall", nullptr));
        QVERIFY(w);
        WindowOpeners::showNewCustomerCall(0);
        QCOMPARE(SingleWindows::find("TFmMyNewCustCall"), w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->PCtrl_MyCrmCall->currentIndex(), 2);
        w->PCtrl_BotCust->setCurrentIndex(1);
        QTreeWidget *screening = w->stageList(PhoneSalesDesk::Screening);
        QCOMPARE(screening->topLevelItemCount(), 10);
        QCOMPARE(screening->topLevelItem(0)->text(1), PhoneSalesDesk::NotContacted);

        // "下一个" without a selection lands on the second row.
        w->SBtn_NextCust->click();
        QCOMPARE(w->CurrentCustomerId, screening->topLevelItem(1)->data(0, Qt::UserRole).toInt());
        QCOMPARE(w->Lbl_TodayLinked->text(), QStringLiteral("今日未联系"));
        // Cleared so that lastText() below can only come from the save with an empty contact text.
        env->dialogs.clear();
        w->BitBtn_SaveLXNR->click();
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("请先选择或录入联系内容！"));

        QList<int> called;
        // Starts on row 1 and calls rows 1 to 8. "下一个" is left out after the eighth call, so the
        // step to the last row happens under the checks that follow the loop.
        for (int n = 0; n < 8; ++n) {
            const int customer = w->CurrentCustomerId;
            w->Memo_LXNR->setPlainText(QStringLiteral("第%1个电话").arg(n + 1));
            w->BitBtn_SaveLXNR->click();
            called << customer;
            QCOMPARE(contactsOf(customer), 1);
            // The new contact stands at the top of the history, with its text in column 1.
            QCOMPARE(w->LV_CustBusList->topLevelItem(0)->text(1), QStringLiteral("第%1个电话").arg(n + 1));
            QCOMPARE(w->Lbl_TodayLinked->text(), QStringLiteral("今日已联系"));
            QCOMPARE(screening->currentItem()->text(1), PhoneSalesDesk::Contacted);
            QVERIFY(w->Memo_LXNR->toPlainText().isEmpty());
            if (n < 7)
                w->SBtn_NextCust->click();
        }
        // On the last row "下一个" stops and keeps the customer.
        w->SBtn_NextCust->click();
        const int last = w->CurrentCustomerId;
        QCOMPARE(last, screening->topLevelItem(9)->data(0, Qt::UserRole).toInt());
        w->SBtn_NextCust->click();
        QCOMPARE(w->CurrentCustomerId, last);
        // The button is switched off at the end of the list, so the user sees that there is no
        // further customer.
        QVERIFY(!w->SBtn_NextCust->isEnabled());

        // A second save for the same customer rewrites its contact.
        w->Memo_LXNR->setPlainText("第九个电话");
        w->BitBtn_SaveLXNR->click();
        w->Memo_LXNR->setPlainText("补充：客户要样品");
        w->BitBtn_SaveLXNR->click();
        QCOMPARE(contactsOf(last), 1);
        QCOMPARE(w->LV_CustBusList->topLevelItemCount(), 2);
        called << last;

        // Text typed and the user steps on: asked, and saved on Yes.
        w->SBtn_PreCust->click();
        const int eighth = w->CurrentCustomerId;
        // called.at(7) is the customer of the eighth call, on row 8, one above the last.
        QCOMPARE(eighth, called.at(7));
        w->Memo_LXNR->setPlainText("又打了一次，没点保存");
        env->dialogs.clear();
        // The answer must be lined up before the click, since the question is asked while the
        // click is being handled.
        env->dialogs.answerNext(DialogCall::Yes);
        w->SBtn_PreCust->click();
        QCOMPARE(env->dialogs.calls().size(), 1);
        // Two and not one: the customer was left and chosen again in between, so this save made a
        // new contact instead of rewriting the first.
        QCOMPARE(contactsOf(eighth), 2);
        // Cancel keeps the customer and the text.
        w->Memo_LXNR->setPlainText("第十个");
        const int kept = w->CurrentCustomerId;
        env->dialogs.answerNext(DialogCall::Cancel);
        w->SBtn_PreCust->click();
        QCOMPARE(w->CurrentCustomerId, kept);
        QCOMPARE(w->Memo_LXNR->toPlainText(), QStringLiteral("第十个"));
        // Emptied so that the steps that follow do not meet the question about unsaved text.
        w->Memo_LXNR->clear();

        // Converting to "跟单阶段" proposes a call in three days.
        w->DTP_dCustBegDateNext->clear();
        w->Edt_CustZTJD->setCurrentIndex(1);
        // Qt sends textActivated when the user picks an entry, not when code sets the index, so
        // the test sends it itself to start the proposal.
        emit w->Edt_CustZTJD->textActivated(w->Edt_CustZTJD->currentText());
        QCOMPARE(w->DTP_dCustBegDateNext->optionalDate(), QDate::currentDate().addDays(3));
        env->dialogs.clear();
        w->BitBtn_Cust_ChangeKHJD->click();
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("您的这个客户已经转[跟单阶段]！"));
        QCOMPARE(customerColumn(kept, "sReserve1").toString(), PhoneSalesDesk::StageFollowing);
        // The proposed date is stored together with the stage; the user need not confirm it
        // separately.
        QCOMPARE(customerColumn(kept, "dReserve1").toString(), day(3));
        QCOMPARE(w->Lbl_NextDays->text(), QStringLiteral("3天后回访"));

        // A quote started from the panel is a new quote of this customer.
        int quoteParent = -2;
        QString editor;
        // Set up before the button is pressed, because a modal dialog blocks the click until it
        // closes. The script notes the editor's name and rejects it.
        run.modal->then([&](QDialog *d) {
            editor = d->objectName();
            return int(QDialog::Rejected);
        });
        if (w->BitBtn_Bjd->isVisibleTo(w)) {
            w->BitBtn_Bjd->click();
            quoteParent = kept;
            QVERIFY2(!editor.isEmpty(), "no quote editor was opened");
        }
        Q_UNUSED(quoteParent)

        // The work review lists the nine called customers, every other row
        // grey; a look at yesterday drops them from the list but not from
        // today's marks.
        QCOMPARE(w->LV_TodayLinkCust->topLevelItemCount(), 9);
        // The nine are the eight customers of the loop and the last one; further contacts with the
        // same customer add no row.
        for (const QTreeWidget *review : {w->LV_TodayLinkCust, w->LV_CJKH_Busin}) {
            QVERIFY(review->alternatingRowColors());
            QCOMPARE(review->palette().color(QPalette::AlternateBase), QColor(238, 238, 238));
        }
        w->DTP_YLXKH_From->setDate(QDate::currentDate().addDays(-1));
        w->DTP_YLXKH_To->setDate(QDate::currentDate().addDays(-1));
        w->SBtn_Refresh_ToayOkBusCust->click();
        QCOMPARE(w->LV_TodayLinkCust->topLevelItemCount(), 0);
        // The screening list is read again while the review still shows yesterday. The marks must
        // not be taken from the review's list, which is empty now.
        w->SBtn_RefreshMRCust->click();
        QVERIFY(w->contactedToday(called.first()));
        QTreeWidgetItem *first = nullptr;
        // The row is looked up again by id, since pointers to items from before the refresh may no
        // longer be valid.
        for (int i = 0; i < screening->topLevelItemCount(); ++i)
            if (screening->topLevelItem(i)->data(0, Qt::UserRole).toInt() == called.first())
                first = screening->topLevelItem(i);
        QVERIFY(first);
        QCOMPARE(first->text(1), PhoneSalesDesk::Contacted);
        QVERIFY(!w->Lbl_RightWarning->isVisibleTo(w));
        QVERIFY(TestEnv::lookAt(w, "workbench_calls"));

        // The journal of the day: skeleton, saved, read back by another window.
        w->PCtrl_MyCrmCall->setCurrentIndex(0);
        w->Pctrl_TodayWorkNot->setCurrentIndex(2);
        // "辅助生成日志基础信息>>" answers a double-click (the press, release,
        // double-click and release the user makes) with one skeleton, and a
        // single click with nothing.
        const QString before = w->Memo_MyWorkNote->toPlainText();
        QTest::mouseClick(w->Label33, Qt::LeftButton);
        QCOMPARE(w->Memo_MyWorkNote->toPlainText(), before);
        // The four events of a double-click in the order Qt delivers them. A handler that also
        // reacted to the press or a release would add more than one skeleton.
        QTest::mouseClick(w->Label33, Qt::LeftButton);
        ListGestures::doubleClickAt(w->Label33);
        QTest::mouseRelease(w->Label33, Qt::LeftButton);
        // Counted against the text from before, so the check holds whatever the journal field
        // already contained.
        QCOMPARE(w->Memo_MyWorkNote->toPlainText().count(WorkReview::skeleton()), before.count(WorkReview::skeleton()) + 1);
        QVERIFY(w->Memo_MyWorkNote->toPlainText().endsWith(WorkReview::skeleton()));
        w->SBtn_SaveWorkNote->click();
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("日志已经保存！"));
        QVERIFY(TestEnv::lookAt(w, "workbench_review"));
        const QString journal = w->Memo_MyWorkNote->toPlainText();
        // Yesterday has no journal, so the field must be emptied; going forward again has to bring
        // back the stored text of today.
        w->SBtn_Yesterday->click();
        QVERIFY(w->Memo_MyWorkNote->toPlainText().isEmpty());
        w->SBtn_Tomorrow->click();
        QCOMPARE(w->Memo_MyWorkNote->toPlainText(), journal);
    }

    // "今日联系" says whether the last contact date is today, whoever called;
    // a click in the history edits one's own line, copies a colleague's
    // into a new contact and starts a new one beside the lines; the
    // contacted list shows the customer's source.
    void callsOfTheDayAndTheHistory()
    {
        clearDemonstrationOwners();
        // Carries the time of day, unlike day(0) in other cases, so the mark has to compare the
        // day alone.
        const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
        // This customer has a last contact date but no contact record, which shows that the mark
        // comes from the date on the customer.
        addCustomer(FirstId, QStringLiteral("同事已打"), Me, "筛选阶段", QVariant(), now);
        addCustomer(FirstId + 1, QStringLiteral("昨天打过"), Me, "筛选阶段", QVariant(), day(-1));
        addCustomer(FirstId + 2, QStringLiteral("展会客户"), Me, "筛选阶段");
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sOringal='展会' WHERE iID=:id"), {{"id", FirstId + 2}}));
        // A contact of three days ago by 张明, with the memo "内容900001"; it is the colleague's line
        // clicked further down.
        addContact(FirstId, FirstId + 2, day(-3), QStringLiteral("张明"));
        auto *w = qobject_cast<PhoneSalesWindow *>(SingleWindows::obtain("TFmMyNewCustCall", nullptr));
        w->show();
        w->PCtrl_BotCust->setCurrentIndex(1);
        QTreeWidget *screening = w->stageList(PhoneSalesDesk::Screening);
        QMap<QString, QString> marks;
        QTreeWidgetItem *fair = nullptr;
        for (int i = 0; i < screening->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = screening->topLevelItem(i);
            // Column 2 holds the customer's name and column 1 the mark.
            marks.insert(item->text(2), item->text(1));
            if (item->data(0, Qt::UserRole).toInt() == FirstId + 2)
                fair = item;
        }
        // Comparing the whole map also shows that the page holds these three customers and no
        // others.
        QCOMPARE(marks, (QMap<QString, QString>{{QStringLiteral("同事已打"), PhoneSalesDesk::Contacted},
                                                 {QStringLiteral("昨天打过"), PhoneSalesDesk::NotContacted},
                                                 {QStringLiteral("展会客户"), PhoneSalesDesk::NotContacted}}));

        QVERIFY(fair);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        ListGestures::clickRow(screening, fair);
        QCOMPARE(w->CurrentCustomerId, FirstId + 2);
        QCOMPARE(w->LV_CustBusList->topLevelItemCount(), 1);
        w->Memo_LXNR->setPlainText(QStringLiteral("第一次"));
        w->BitBtn_SaveLXNR->click();
        QCOMPARE(contactsOf(FirstId + 2), 2);
        // The item found before the save is used again, so the save has to update the row in place
        // and not rebuild the screening list.
        QCOMPARE(fair->text(1), PhoneSalesDesk::Contacted);
        // The contacted list shows the customer with its source.
        QTreeWidgetItem *contacted = nullptr;
        for (int i = 0; i < w->LV_TodayLinkCust->topLevelItemCount(); ++i)
            if (w->LV_TodayLinkCust->topLevelItem(i)->data(0, Qt::UserRole).toInt() == FirstId + 2)
                contacted = w->LV_TodayLinkCust->topLevelItem(i);
        QVERIFY(contacted);
        QCOMPARE(contacted->text(8), QStringLiteral("展会"));

        QWidget *history = w->LV_CustBusList->viewport();
        // Without a line it clicks three pixels above the lower edge of the list, which is free as
        // long as the history is short enough not to reach it.
        const auto click = [&](QTreeWidgetItem *line) {
            QTest::mouseClick(history, Qt::LeftButton, {},
                              line ? w->LV_CustBusList->visualItemRect(line).center() : QPoint(5, history->height() - 3));
        };
        // Joins text and performer as "text|name", so one comparison shows both what was stored
        // and whose contact it is.
        const auto memoOf = [](int id) {
            return SqlQuery::scalar(QStringLiteral("SELECT sMemo || '|' || performer FROM tlsalebusin WHERE iID=:id"),
                                    {{"id", id}}).toString();
        };
        // One's own line is edited: a click shows its text, a save rewrites it.
        QTreeWidgetItem *own = rowNamed(w->LV_CustBusList, 1, QStringLiteral("第一次"));
        QVERIFY(own);
        const int ownId = own->data(0, Qt::UserRole).toInt();
        // After the save the window is still on that contact. The click beside the lines brings
        // EditedContactId to 0, so the next click has to set it.
        click(nullptr);
        QCOMPARE(w->EditedContactId, 0);
        click(own);
        QCOMPARE(w->EditedContactId, ownId);
        QCOMPARE(w->Memo_LXNR->toPlainText(), QStringLiteral("第一次"));
        w->Memo_LXNR->setPlainText(QStringLiteral("第一次，补记"));
        w->BitBtn_SaveLXNR->click();
        QCOMPARE(contactsOf(FirstId + 2), 2);
        QCOMPARE(memoOf(ownId), QStringLiteral("第一次，补记|admin"));

        // Typed text is not dropped by a click without the user's word.
        QTreeWidgetItem *colleague = rowNamed(w->LV_CustBusList, 2, QStringLiteral("张明"));
        // Searched by the performer in column 2 after the save, as the history may have been
        // filled anew.
        QVERIFY(colleague);
        w->Memo_LXNR->setPlainText(QStringLiteral("还没保存"));
        env->dialogs.clear();
        env->dialogs.answerNext(DialogCall::Cancel);
        click(colleague);
        QVERIFY(env->dialogs.lastText().endsWith(QStringLiteral("是否先保存？")));
        QCOMPARE(w->Memo_LXNR->toPlainText(), QStringLiteral("还没保存"));
        // Cancel keeps the whole state: the text, and also which contact a save would rewrite.
        QCOMPARE(w->EditedContactId, ownId);

        // A colleague's line shows its text, and a save makes a new contact
        // of the user's own; a click beside the lines starts a new one too.
        env->dialogs.answerNext(DialogCall::No);
        // With No the typed text is dropped and the click goes through.
        click(colleague);
        QCOMPARE(w->Memo_LXNR->toPlainText(), QStringLiteral("内容%1").arg(FirstId));
        // 0 although a line was clicked: the text is copied, but the colleague's contact is not
        // opened for editing.
        QCOMPARE(w->EditedContactId, 0);
        w->BitBtn_SaveLXNR->click();
        QCOMPARE(contactsOf(FirstId + 2), 3);
        // After the save EditedContactId is the new contact's id, and its performer is admin, not
        // 张明.
        QCOMPARE(memoOf(w->EditedContactId), QStringLiteral("内容%1|admin").arg(FirstId));
        click(nullptr);
        w->Memo_LXNR->setPlainText(QStringLiteral("今天的新通话"));
        w->BitBtn_SaveLXNR->click();
        QCOMPARE(contactsOf(FirstId + 2), 4);
        // The colleague's own contact is unchanged after its text was copied and saved.
        QCOMPARE(memoOf(FirstId), QStringLiteral("内容%1|张明").arg(FirstId));
    }

    // Every pool customer is listed, counted and taken by "全选>>>": the
    // resources once stopped at 1,000 rows and said "1000人".
    void theWholePool()
    {
        clearDemonstrationOwners();
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sResponPeople='李静' WHERE sResponPeople='团队共享'")));
        // The recursive query counts from 1 to 1151 and so makes the customers 900001 to 901151 in
        // one statement, more than the former limit of 1,000.
        QVERIFY(SqlQuery::run(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1151) "
            "INSERT INTO tlcustomercom (iID, sNo, sSortNo, sSortName, sName, sResponPeople) "
            "SELECT 900000+i, 'P-' || i, '0001', '测试类', '池客户' || i, '团队共享' FROM n")));
        auto *w = qobject_cast<PhoneSalesWindow *>(SingleWindows::obtain("TFmMyNewCustCall", nullptr));
        w->show();
        w->PCtrl_MyCrmCall->setCurrentIndex(1);
        QVERIFY(w->RB_KHZY_Share->isChecked());
        w->SBtn_KHZY_Refresh->click();
        // The label gives the number in the pool, not the number of rows the grid has loaded so
        // far.
        QCOMPARE(w->Lbl_DSX_Count->text(), QStringLiteral("1151人"));
        // The grid reads a page at a time: scrolling to the end brings the rest.
        QCOMPARE(w->DBGrid_CusInfo->rowCount(), PhoneSalesDesk::ResourcePage);
        QScrollBar *bar = w->DBGrid_CusInfo->verticalScrollBar();
        QCoreApplication::processEvents();   // the grid lays its rows out
        QVERIFY(bar->maximum() > 0);
        // Reaching the end of the scroll bar is what makes the grid load more; without the layout
        // before it the range would not be known.
        bar->setValue(bar->maximum());
        QCOMPARE(w->DBGrid_CusInfo->rowCount(), 1151);
        // Rows count from 0, so 1150 is the last of 1151.
        QCOMPARE(w->DBGrid_CusInfo->rows().text(1150, "sName"), QStringLiteral("池客户1151"));
        // "全选>>>" takes them all, also from a grid that shows the first page.
        w->SBtn_KHZY_Refresh->click();
        w->SBtn_CustFP_QBXZ->click();
        QCOMPARE(w->LV_CustFP_DXZ->topLevelItemCount(), 1151);
        // Column 0 numbers the picked rows from 1, and column 3 holds the name.
        QCOMPARE(w->LV_CustFP_DXZ->topLevelItem(1150)->text(0), QStringLiteral("1151"));
        QCOMPARE(w->LV_CustFP_DXZ->topLevelItem(1150)->text(3), QStringLiteral("池客户1151"));
    }

    // The resources tab: the pool browsed, picked customers taken into
    // screening, and the screening page showing them.
    void takeFromResources()
    {
        clearDemonstrationOwners();
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sResponPeople='李静' WHERE sResponPeople='团队共享'")));
        addCustomer(FirstId, "池甲", CustomerModules::SharedPool);
        addCustomer(FirstId + 1, "池乙", CustomerModules::SharedPool);
        addCustomer(FirstId + 2, "池丙", CustomerModules::SharedPool);
        auto *w = qobject_cast<PhoneSalesWindow *>(SingleWindows::obtain("TFmMyNewCustCall", nullptr));
        w->show();
        w->PCtrl_MyCrmCall->setCurrentIndex(1);
        w->SBtn_KHZY_Refresh->click();
        QCOMPARE(w->DBGrid_CusInfo->rowCount(), 3);
        w->SBtn_CustFP_DGXZ->click();
        // Goes back to the row just picked, so that the next click tries the same customer again.
        w->DBGrid_CusInfo->setCurrentRowIndex(0);
        w->SBtn_CustFP_DGXZ->click();   // already picked: nothing added, the grid moves on
        QCOMPARE(w->LV_CustFP_DXZ->topLevelItemCount(), 1);
        QCOMPARE(w->DBGrid_CusInfo->currentRowIndex(), 1);
        w->SBtn_CustFP_DGXZ->click();
        QCOMPARE(w->LV_CustFP_DXZ->topLevelItemCount(), 2);
        QVERIFY(TestEnv::lookAt(w, "workbench_resources"));
        // Takes the two picked customers into screening and changes to tab 2, where the stage
        // lists are.
        w->SBtn_KhZy_DoLink->click();
        QCOMPARE(w->PCtrl_MyCrmCall->currentIndex(), 2);
        w->PCtrl_BotCust->setCurrentIndex(1);
        QCOMPARE(w->stageList(PhoneSalesDesk::Screening)->topLevelItemCount(), 2);
        w->PCtrl_BotCust->setCurrentIndex(0);
        // The same two customers again: taking sets their next contact to today, so they are due
        // at once.
        QCOMPARE(w->stageList(PhoneSalesDesk::DueToday)->topLevelItemCount(), 2);
        // 池丙 was not picked and stays in the pool.
        QCOMPARE(customerColumn(FirstId + 2, "sResponPeople").toString(), CustomerModules::SharedPool);
        // The default screening category is kept and limits the page.
        w->CBB_Sort_DSX->setCurrentIndex(w->CBB_Sort_DSX->findText("0002|普通客户"));
        // Stores the entry as its whole text, code and name. The page is then limited to 0002, and
        // both customers taken have 0001, so the list is empty.
        w->SBtn_SaveMRCustSort->click();
        QCOMPARE(UserSettings::read(PhoneSalesWindow::DefaultCategoryKey), QStringLiteral("0002|普通客户"));
        QCOMPARE(w->stageList(PhoneSalesDesk::Screening)->topLevelItemCount(), 0);
    }
};

// Creates the application object the widgets need and runs the slots. The moc file is included
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestPhoneSales)
#include "tst_phonesales.moc"
