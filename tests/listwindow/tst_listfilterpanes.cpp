// The list window's filters and layout on the customers, as a user works
// them: the combined search, column settings, quick views, topics, the
// calendar, the person filter and the heat analysis.
#include "listwindowfixture.h"
#include "modalscript.h"

#include <shippedwindows.h>
#include <listgestures.h>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QRadioButton>
#include <listrowsmodel.h>
#include <windowregistry.h>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QListView>
#include <listiconview.h>
#include <QTableWidget>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <clock.h>
#include <combinedsearchswitch.h>
#include <heatanalysisbar.h>
#include <listappearancepane.h>
#include <listcalendarpane.h>
#include <quickviewranges.h>
#include <testenv.h>
#include <combinedsearchdialog.h>
#include <usersettings.h>

using namespace ListWindowFixture;

namespace {
// A scalar that is no number comes out as 0, so an empty result and a result that cannot be read
// look alike here. Tests that could pass on two zeros therefore check that the expected count is
// above 0 before they compare.
int count(const QString &sql, const QVariantMap &params = {})
{
    return SqlQuery::scalar(sql, params).toInt();
}

// Year first and zero-padded, so dates kept as text sort in the order of the days: "2026-03-05"
// stands before "2026-11-25". Most callers append " 00:00:00" to get the start of the day for
// comparing with a stored date and time.
QString day(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Fills one row of the combined-search window as a user does.
void fillRow(CombinedSearchDialog *d, int row, const QString &title, const QString &op, const QString &value,
             const QString &logic)
{
    // The choose... and typeValue handlers take no row number and work on the grid's current cell,
    // so the row has to be made current before any of them is called.
    d->SG_Main->setCurrentCell(row, 2);
    const int i = d->CbB_ListTitleTextSet->findText(title);
    // A failing QVERIFY2 returns from this helper only. The calling test is marked as failed but
    // runs on with the row half filled.
    QVERIFY2(i >= 0, qPrintable(title));
    d->CbB_ListTitleTextSet->setCurrentIndex(i);
    // Setting a combo box from code does not emit the activated signal that a user's pick gives,
    // so each widget is set first and its handler is then called by hand with the same value.
    d->chooseColumn(i);
    d->CBB_FormulaTxt->setCurrentText(op);
    d->chooseOperator(op);
    // The column chosen above decides which editor is offered, so this must come after
    // chooseColumn. isVisibleTo asks whether the date box would show with the dialog open, which
    // also holds while the dialog itself is not on screen. For a date column the value has to be
    // written as yyyy-MM-dd.
    if (d->DTP_dDate->isVisibleTo(d)) {
        d->DTP_dDate->setDate(QDate::fromString(value, QStringLiteral("yyyy-MM-dd")));
        d->chooseDate(d->DTP_dDate->date());
    } else {
        d->CbB_SearchTxt->setEditText(value);
        d->typeValue(value);
    }
    // The logic word goes last because it changes the number of rows: "并且" on the last row adds an
    // empty row below it, which the next call of fillRow needs, while "结束" cuts off what follows.
    d->CBB_LogicTxt->setCurrentText(logic);
    d->chooseLogic(logic);
}

// Titles come in the order of the model's columns, not in the order of header sections dragged by
// hand. A moved column therefore shows up here only when the list was really rebuilt in the new
// order.
QStringList headers(QTreeWidget *lv)
{
    QStringList out;
    for (int c = 0; c < lv->columnCount(); ++c)
        out << lv->headerItem()->text(c);
    return out;
}
} // namespace

// QTest calls init and cleanup around each test function and around each row of its data, so every
// run has its own program environment and its own dialog script. The tests count the expected rows
// with their own SQL and compare them with MatchingRows of the window.
class TestListFilterPanes : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;
    // Answers the modal dialogs. An answer is handed over before the action that opens the dialog,
    // either as a function that works the dialog and returns its result code, or as a plain result
    // code.
    std::unique_ptr<ModalScript> modal;

private slots:
    // The order matters: the program is started before the login, and the login comes before the
    // session's group is set. When startProgram fails, QVERIFY leaves init and QTest does not run
    // the test function.
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        env->loginAdmin();
        session().CurrentUserGroupNo = 1;
        // A list window takes its person filter from this session value when it opens, as
        // personFilter shows with its second window. A name left in it would narrow the lists of
        // the tests that follow.
        session().CurrentListCondition.clear();
        registerShippedRoutes();
        registerGenericWindows();
        modal = std::make_unique<ModalScript>();
    }
    void cleanup()
    {
        // Taken down in the reverse order of init: the dialog script first, then the environment
        // it was created in. The windows are local to the test functions and are already gone by
        // now.
        modal.reset();
        delete env;
        env = nullptr;
    }

    // Build a condition of two rows, use it on the list, reopen it: the rows
    // come back, values with blanks included.
    void combinedSearchOnTheCustomers()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QDate since = QDate::currentDate().addDays(-400);
        // The script must be in place before trigger() below, which comes back only when the
        // dialog is closed. That is also why capturing the local "since" by reference is sound: it
        // outlives the call.
        modal->then([&](QDialog *dlg) {
            auto *d = qobject_cast<CombinedSearchDialog *>(dlg);
            // A dialog of another type is cancelled, so the test goes on to fail at the check of
            // active() and does not work on a null pointer.
            if (!d)
                return int(QDialog::Rejected);
            d->show();
            // The three rows end in "或者", "并且" and "结束". The first two leave room for a further
            // row and the last one closes the condition, so the rows can only be filled from top
            // to bottom.
            fillRow(d, 0, QStringLiteral("单位名称"), QStringLiteral("全模糊"), QStringLiteral("有限 公司"), QStringLiteral("或者"));
            fillRow(d, 1, QStringLiteral("单位名称"), QStringLiteral("右模糊"), QStringLiteral("上海"), QStringLiteral("并且"));
            fillRow(d, 2, QStringLiteral("录入日期"), QStringLiteral("大于等于"), day(since), QStringLiteral("结束"));
            TestEnv::lookAt(d, QStringLiteral("combined_search"));
            d->SaveClick();
            return d->result();
        });
        w->MMN_S_MultSear->trigger();
        QVERIFY(w->CombinedSearch->active());
        QVERIFY(w->CombinedSearch->CHb_RelMyMutiSql->isChecked());
        QVERIFY(!w->CombinedSearch->sql().contains(QStringLiteral("上海")));   // bound
        w->TV_Left->setCurrentItem(w->TV_Left->topLevelItem(0));
        w->FilterByCategory();
        // No brackets were entered, so SQL's own precedence holds: AND binds before OR. A customer
        // matches by having "有限 公司" in the name whatever its date, or by a name starting with "上海"
        // together with an entry date since the chosen day. "全模糊" puts a wildcard on both sides,
        // "右模糊" only after the text.
        const int expected = count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE (sName LIKE '%有限 公司%' OR "
                                                  "sName LIKE '上海%' AND dDate >= :d)"),
                                   {{QStringLiteral("d"), day(since) + QStringLiteral(" 00:00:00")}});
        // Guards against an empty match: with 0 expected, a list that shows nothing at all would
        // pass the comparison as well.
        QVERIFY(expected > 0);
        QCOMPARE(w->MatchingRows, expected);
        TestEnv::lookAt(w.get(), QStringLiteral("combined_search_list"));

        // Reopened: the same rows, the blank kept.
        QStringList restored;
        // Reads the grid as it stands when the dialog opens and cancels it. Columns 2, 3, 4 and 6
        // hold the title, the operator, the value and the logic word. The texts are gathered in a
        // variable outside, as the comparison has to wait until OpenCombinedSearch has returned.
        modal->then([&](QDialog *dlg) {
            auto *d = qobject_cast<CombinedSearchDialog *>(dlg);
            d->show();
            for (int r = 0; r < d->SG_Main->rowCount(); ++r)
                restored << d->SG_Main->item(r, 2)->text() + QLatin1Char('|') + d->SG_Main->item(r, 3)->text()
                                + QLatin1Char('|') + d->SG_Main->item(r, 4)->text() + QLatin1Char('|')
                                + d->SG_Main->item(r, 6)->text();
            return int(QDialog::Rejected);
        });
        w->OpenCombinedSearch();
        QCOMPARE(restored, (QStringList{QStringLiteral("单位名称|全模糊|有限 公司|或者"), QStringLiteral("单位名称|右模糊|上海|并且"),
                                        QStringLiteral("录入日期|大于等于|") + day(since) + QStringLiteral("|结束")}));
        QVERIFY(w->CombinedSearch->active());   // cancelling keeps the condition

        // Unticking the switch drops the condition.
        QTest::mouseClick(w->CombinedSearch->CHb_RelMyMutiSql, Qt::LeftButton);
        QVERIFY(!w->CombinedSearch->active());
        w->FilterByCategory();
        QCOMPARE(w->MatchingRows, count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom")));
    }

    // The date link's marker shows exactly while the link is ticked: also
    // when the combined search hides the box and keeps the link in force;
    // picking a day unticks it.
    void dateLinkMarker()
    {
        UserSettings::write(QStringLiteral("qvfListsearch"), QStringLiteral("1"));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        showAll(w.get());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // isHidden looks at the marker's own state, not at whether its parents are on screen, so
        // the checks also hold for a marker on a page or panel that is not showing.
        QVERIFY(w->Img_ChB_RelDateSearch->isHidden());
        ListGestures::clickAt(w->ChB_RelDateSearch);
        QVERIFY(w->ChB_RelDateSearch->isChecked());
        QVERIFY(!w->Img_ChB_RelDateSearch->isHidden());
        // The dialog is cancelled, yet opening it is enough to hide the date box. The tick stays
        // set behind the hidden box, and the marker has to follow the tick and not the visibility
        // of the box.
        modal->then([](QDialog *) { return int(QDialog::Rejected); });
        w->OpenCombinedSearch();
        QVERIFY(w->ChB_RelDateSearch->isHidden());
        QVERIFY(w->ChB_RelDateSearch->isChecked());
        QVERIFY(!w->Img_ChB_RelDateSearch->isHidden());
        w->CalendarDay(Clock::today());
        QVERIFY(!w->ChB_RelDateSearch->isChecked());
        QVERIFY(w->Img_ChB_RelDateSearch->isHidden());
    }

    void combinedSearchRefusesIncompleteRows()
    {
        // The dialog is made here directly and SaveClick is called on it, so no modal script is
        // needed. The refusals are read from the messages that env->dialogs has recorded.
        CombinedSearchDialog d;
        // Set before show(), since fillRow looks up the titles of this module's columns right
        // after it.
        d.ModuleNo = 6061;
        d.show();
        fillRow(&d, 0, QStringLiteral("单位名称"), QStringLiteral("全等于"), QStringLiteral("x"), QStringLiteral("并且"));
        // The "并且" on the first row has added an empty second one. The condition is now open at
        // its end, which is what saving has to refuse.
        QCOMPARE(d.SG_Main->rowCount(), 2);
        env->dialogs.clear();
        d.SaveClick();
        // Messages count rows from 1, so grid row 1 is named [2]. value(0) gives an empty entry
        // when no message came, which fails the comparison without reading past the end.
        QCOMPARE(env->dialogs.calls().value(0).text, QStringLiteral("请先将第[2]行选择[结束]"));
        // A logic word on a row without a column is refused.
        d.SG_Main->setCurrentCell(1, 2);
        d.chooseLogic(QStringLiteral("结束"));
        // The record was not cleared in between, so this refusal is the second entry.
        QCOMPARE(env->dialogs.calls().value(1).text, QStringLiteral("请先选择[2]行的[条件]"));
        // "结束" on row 1 of 3 removes the rows below.
        fillRow(&d, 1, QStringLiteral("电话"), QStringLiteral("左模糊"), QStringLiteral("1"), QStringLiteral("并且"));
        QCOMPARE(d.SG_Main->rowCount(), 3);
        // The current cell picks the row that gets the logic word. "结束" on row 0 of three leaves
        // that row alone, with its own values untouched, so the save below goes through.
        d.SG_Main->setCurrentCell(0, 2);
        d.chooseLogic(QStringLiteral("结束"));
        QCOMPARE(d.SG_Main->rowCount(), 1);
        d.SaveClick();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The typed value is not part of the SQL: the text carries a named parameter and the value
        // travels in params. "全等于" becomes an equality without regard to letter case. The blanks
        // before the last bracket belong to the compared text.
        QCOMPARE(d.ResultCondition.sql, QStringLiteral("((sName = :qvMulti1v COLLATE NOCASE)   )"));
        QCOMPARE(d.ResultCondition.params, QVariantMap({{QStringLiteral("qvMulti1v"), QStringLiteral("x")}}));
        // The saved form of one row, its parts separated by commas. Counted from 0, parts 2, 3, 4
        // and 6 are the title, operator, value and logic word, in the same places as in the grid's
        // columns, and part 7 is the field name the condition is built on.
        QCOMPARE(d.ConditionText, QStringLiteral("1,(,单位名称,全等于,x,),结束,sName,0"));
    }

    // Cost and price columns the group may not see are not offered.
    void combinedSearchHidesWhatTheListHides_data()
    {
        // The rights are a string of 17 signs. Here the sixth being 0 takes away the cost right
        // and the last being 0 the price right. What that hides depends on the module: without the
        // sixth, 6025 loses fReserve1 and fReserve2, while 6072 loses fReserve1 and keeps
        // fReserve2. Without the last, 6072 loses fMoney.
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("sales bills without the cost right") << 6025 << "11111011111111111" << QStringList{"sName", "fMoney"};
        QTest::newRow("sales bills with it") << 6025 << "11111111111111111"
                                             << QStringList{"sName", "fMoney", "fReserve1", "fReserve2"};
        QTest::newRow("stock-out without the price right") << 6072 << "11111111111111110"
                                                           << QStringList{"sName", "fReserve1", "fReserve2"};
        QTest::newRow("stock-out without the cost right either") << 6072 << "11111011111111110" << QStringList{"sName", "fReserve2"};
    }
    void combinedSearchHidesWhatTheListHides()
    {
        QFETCH(int, module);
        QFETCH(QString, rights);
        QFETCH(QStringList, offered);
        // The module's own columns are removed first, so that the four inserted below are the
        // whole choice and the offered list can be compared exactly.
        SqlQuery::run(QStringLiteral("DELETE FROM TllMyFiled_f WHERE iSerNo=:m"), {{QStringLiteral("m"), module}});
        // Ten ids are set apart for each module, so the four columns of different modules cannot
        // meet: 6025 starts at 1050250 and 6072 at 1050720.
        int id = 990000 + module * 10;
        int no = 0;
        // The field name is bound to both the name and the title column, and iNo counts up from 0,
        // so the fields are expected back in the order of this list.
        for (const char *f : {"sName", "fMoney", "fReserve1", "fReserve2"})
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, "
                                                    "iFieldType, iFieldSort, iNo, iwidth, iFieldshow, iUnshowD, iFieldInput) "
                                                    "VALUES (:i, :m, :f, :f, 1, 0, :n, 80, 0, 0, 0)"),
                                     {{QStringLiteral("i"), id++}, {QStringLiteral("m"), module},
                                      {QStringLiteral("f"), QString::fromLatin1(f)}, {QStringLiteral("n"), no++}}));
        // The dialog is never shown here. Module and rights are filled in first, and
        // LoadSearchFields is then called by hand to build the choice from them.
        CombinedSearchDialog d;
        d.ModuleNo = module;
        d.RightsText = rights;
        d.LoadSearchFields(module);
        QStringList got;
        for (int i = 0; i < d.CbB_ListTitleFieldSet->count(); ++i)
            got << d.CbB_ListTitleFieldSet->itemText(i);
        QCOMPARE(got, offered);
        // A saved condition naming a hidden column is refused as well.
        if (!offered.contains(QStringLiteral("fReserve1"))) {
            // Stands for a condition saved while the column was still allowed. Its title is just
            // "x" and the message has to name fReserve1, so the refusal must go by the field name
            // in the eighth part and not by the title.
            d.ConditionText = QStringLiteral("1,(,x,大于,0,),结束,fReserve1,0");
            d.RestoreConditionText(d.ConditionText, d.SG_Main);
            QString where;
            env->dialogs.clear();
            // Called directly, so the refusal shows as a false return along with the message,
            // without a list window around it.
            QVERIFY(!d.BuildCondition(d.SG_Main, d.SG_Main2, where));
            QVERIFY(env->dialogs.calls().value(0).text.contains(QStringLiteral("fReserve1")));
        }
    }

    // Reorder, hide and widen columns, save, open the list again.
    void columnSettingsAreKept()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        showAll(w.get());
        QTreeWidget *set = w->LV_ListTitleSet;
        // In this settings list column 0 carries the tick and, as user data, the id of the
        // column's database row, while column 2 carries the title. The order of the entries is the
        // order of the list's columns.
        QTreeWidgetItem *phone = set->findItems(QStringLiteral("电话"), Qt::MatchExactly, 2).value(0);
        QVERIFY(phone);
        set->setCurrentItem(phone);
        // Moves the current entry, so the entry has to be made current first. It stays current
        // after the move, which lets the second call carry the same one further up.
        w->MoveColumnEntry(-1);
        w->MoveColumnEntry(-1);   // 电话 two places up
        set->findItems(QStringLiteral("主联系人"), Qt::MatchExactly, 2).value(0)->setCheckState(0, Qt::Unchecked);
        // The width is set on the list itself and not in the settings, so saving has to pick it up
        // from there. Column 0 is used because neither the move nor the hidden column changes its
        // place.
        w->LV_Main->setColumnWidth(0, 155);   // the first column, 客户编号
        w->show();
        w->MMN_T_Set->trigger();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        TestEnv::lookAt(w.get(), QStringLiteral("column_settings"));
        // One click saves order, visibility and widths and rebuilds the list, so its headers can
        // be read straight afterwards.
        w->AppearancePane->SBtn_TitSet_SaveAll->click();
        const QStringList shown = headers(w->LV_Main);
        QVERIFY(!shown.contains(QStringLiteral("主联系人")));
        // Two places up puts the phone directly behind the name. Had only one of the two moves
        // counted, a column would still stand between them.
        QCOMPARE(shown.indexOf(QStringLiteral("电话")), shown.indexOf(QStringLiteral("单位名称")) + 1);

        // A second window is opened while the first still exists, so what it shows can only come
        // from the stored settings.
        std::unique_ptr<ModuleListWindow> again(openModule(6061, 6061, 2));
        showAll(again.get());
        QCOMPARE(headers(again->LV_Main), shown);
        QCOMPARE(again->LV_Main->columnWidth(0), 155);
        again->show();
        QVERIFY(QTest::qWaitForWindowExposed(again.get()));
        TestEnv::lookAt(again.get(), QStringLiteral("column_settings_reopened"));

        // Hiding every column is refused; the saved layout stays.
        env->dialogs.clear();
        for (int i = 0; i < again->LV_ListTitleSet->topLevelItemCount(); ++i)
            again->LV_ListTitleSet->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        again->AppearancePane->SBtn_TitSet_SaveAll->click();
        QCOMPARE(env->dialogs.calls().size(), 1);
        QCOMPARE(env->dialogs.calls().value(0).title, QStringLiteral("提示"));
        // iFieldshow 0 marks a column that is shown. The count still equals the number of headers
        // saved before, so the refused save has hidden none of them.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TllMyFiled_f WHERE iSerNo=6061 AND iFieldshow=0")),
                 int(shown.size()));

        // A pass that fails ends without a message and writes nothing; the
        // passes after it still run and the list is shown again.
        for (int i = 0; i < again->LV_ListTitleSet->topLevelItemCount(); ++i)
            again->LV_ListTitleSet->topLevelItem(i)->setCheckState(0, Qt::Checked);
        // takeTopLevelItem hands the entry over to the caller and addTopLevelItem gives it back to
        // the list, so the tree owns it again and will delete it.
        QTreeWidgetItem *first = again->LV_ListTitleSet->takeTopLevelItem(0);
        again->LV_ListTitleSet->addTopLevelItem(first);   // the first column moved last
        // The id lets the stored position be read before and after, independent of the entry's new
        // place in the list.
        const int firstId = first->data(0, Qt::UserRole).toInt();
        const int orderBefore = count(QStringLiteral("SELECT iNo FROM TllMyFiled_f WHERE iID=%1").arg(firstId));
        // The window still has an entry for this column, but its database row is now gone. The
        // pass started below meets the missing row and fails.
        SqlQuery::run(QStringLiteral("DELETE FROM TllMyFiled_f WHERE iID=6061006"));
        env->dialogs.clear();
        // Run alone first, the pass reports its failure by the return value only: no message
        // appears and the stored position of the moved column stays as it was. The button
        // afterwards has to behave the same within the full save.
        QVERIFY(!again->SaveColumnSettings(0));
        QVERIFY(env->dialogs.calls().isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT iNo FROM TllMyFiled_f WHERE iID=%1").arg(firstId)), orderBefore);
        again->AppearancePane->SBtn_TitSet_SaveAll->click();
        QVERIFY(env->dialogs.calls().isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT iNo FROM TllMyFiled_f WHERE iID=%1").arg(firstId)), orderBefore);
        // All entries were ticked above, so the rebuilt list must have one column for each of them
        // in spite of the failed pass.
        QCOMPARE(headers(again->LV_Main).size(), again->LV_ListTitleSet->topLevelItemCount());
    }

    // The tree's root lists the customers under its code "00", leaving out
    // those without a category or outside the tree (found by a search); a
    // category lists its own branch only, also as the linked condition of
    // another view.
    void rootAndCategoryRows_data()
    {
        // The codes nest by prefix: 00 is the root, 0002 a category below it and 000201 a leaf
        // below that. LIKE with a trailing % therefore selects a node together with its whole
        // branch.
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("condition");
        QTest::newRow("root") << "所有客户" << "sSortNo LIKE '00%'";
        QTest::newRow("category") << "普通客户" << "sSortNo LIKE '0002%'";
        QTest::newRow("leaf") << "华东区" << "sSortNo LIKE '000201%'";
        QTest::newRow("other branch") << "潜在客户" << "sSortNo LIKE '0003%'";
    }
    void rootAndCategoryRows()
    {
        QFETCH(QString, node);
        QFETCH(QString, condition);
        // With a time of today these rows fall into the calendar's range for today, where they are
        // counted before the tree narrows the list. None matches '00%': a NULL compares as
        // unknown, an empty code has no prefix, and 09 starts differently.
        const QString today = day(QDate::currentDate()) + QStringLiteral(" 09:00:00");
        // No category, an empty one and a code outside the tree.
        for (const QVariant &code : {QVariant(), QVariant(QStringLiteral("")), QVariant(QStringLiteral("09"))})
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlcustomercom (sName, sSortNo, dDate) VALUES ('无类别单位', :c, :d)"),
                                     {{QStringLiteral("c"), code}, {QStringLiteral("d"), today}}));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        // Called by hand, this fills the tree and the list without putting the window on screen.
        w->FormShow();
        // The search has to go through all levels, because apart from the root the nodes lie below
        // other nodes.
        QTreeWidgetItem *item = w->TV_Left->findItems(node, Qt::MatchRecursive | Qt::MatchExactly).value(0);
        QVERIFY(item);
        w->TV_Left->setCurrentItem(item);
        w->FilterByCategory();
        const int expected = count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE ") + condition);
        QCOMPARE(w->MatchingRows, expected);
        QVERIFY(w->LV_Main->topLevelItemCount() > 0);
        // The whole list of today; the tree's node narrows it.
        w->CalendarRange(0);
        const int wholeToday = w->MatchingRows;
        QCOMPARE(wholeToday, count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE dDate >= :a"),
                                   {{QStringLiteral("a"), day(QDate::currentDate())}}));
        w->TV_Left->setCurrentItem(item);
        // With this box ticked the node's condition is joined to the calendar's by AND. The range
        // has to be listed again for the tick to show in MatchingRows.
        w->ChB_RelSortNoSearch->setChecked(true);
        w->CalendarRange(0);
        QCOMPARE(w->MatchingRows, count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE dDate >= :a AND ") + condition,
                                        {{QStringLiteral("a"), day(QDate::currentDate())}}));
        // The three rows inserted at the start are all dated today, so they are in the whole list
        // but not under the root. With 10 customers today, the root would show 7.
        if (node == QStringLiteral("所有客户"))
            QCOMPARE(w->MatchingRows, wholeToday - 3);   // the three without a tree code
    }

    // The icon view is a grid of the list view's own rows: the same records,
    // one selection, a double click opens the record under it.
    void iconView()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        showAll(w.get());
        // Switching the button is all it takes: the view changes, the rows get their pictures and
        // the choice is stored at once.
        w->SBtn_LV_Icon->setChecked(true);
        QVERIFY(w->iconViewShown());
        QCOMPARE(UserSettings::read(QStringLiteral("qvcomLtstyleicon")), QStringLiteral("1"));
        QListView *icons = w->LV_Icons;
        QCOMPARE(icons->viewMode(), QListView::IconMode);
        QCOMPARE(icons->model()->rowCount(), w->LV_Main->topLevelItemCount());
        QVERIFY(icons->model()->rowCount() > 1);
        QVERIFY(!w->LV_Main->topLevelItem(0)->icon(0).isNull());
        // Choosing an icon chooses the record for every command.
        icons->setCurrentIndex(icons->model()->index(1, 0));
        const int key = w->LV_Main->topLevelItem(1)->data(0, Qt::UserRole).toInt();
        QCOMPARE(w->selectedListIds(), QList<int>{key});
        // The next page comes as icons too, with the list's rows.
        w->PageNext();
        QCOMPARE(icons->model()->rowCount(), w->LV_Main->topLevelItemCount());
        QVERIFY(!w->LV_Main->topLevelItem(0)->icon(0).isNull());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        TestEnv::lookAt(w.get(), QStringLiteral("icon_view"));
        // A double click on an icon opens that record (in a stand-in of
        // the customer editor).
        WindowRegistry::instance().registerNamed(QStringLiteral("TFmCustomer_Edit"), [](QWidget *p) {
            return new StandInDialog(QStringLiteral("TFmCustomer_Edit"), p);
        });
        // This list is static and keeps entries from earlier windows, so it is emptied for the
        // comparison with a single entry below.
        StandInDialog::opened.clear();
        // visualRect gives viewport coordinates, so the double click goes to the viewport and not
        // to the list view around it.
        const QRect r = icons->visualRect(icons->model()->index(0, 0));
        ListGestures::doubleClickAt(icons->viewport(), r.center());
        const int first = w->LV_Main->topLevelItem(0)->data(0, Qt::UserRole).toInt();
        QCOMPARE(w->selectedListIds(), QList<int>{first});
        // The entry names the window, the module and the record's id, which shows that the editor
        // was opened for the icon under the mouse and not for the one selected earlier.
        QCOMPARE(StandInDialog::opened, QStringList{QStringLiteral("TFmCustomer_Edit 6061 %1").arg(first)});
        WindowRegistry::instance().clear();
        // Released, the report rows come back without pictures.
        w->SBtn_LV_Icon->setChecked(false);
        QVERIFY(!w->iconViewShown());
        QVERIFY(w->LV_Main->topLevelItem(0)->icon(0).isNull());
        QCOMPARE(UserSettings::read(QStringLiteral("qvcomLtstyleicon")), QStringLiteral("0"));
    }

    void colourSchemeIsRemembered()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        showAll(w.get());
        w->AppearancePane->RBtn_ListOrTreeRed->click();
        // The choice is stored on the click itself, without a separate save, and the stripe colour
        // changes with it. The second window below starts from the stored value.
        QCOMPARE(UserSettings::read(QStringLiteral("qvfListColor")), QStringLiteral("2"));
        QCOMPARE(w->StripeColor, ListRowsModel::fromBgr(0x00CEECFF));
        std::unique_ptr<ModuleListWindow> again(openModule(6061, 6061, 2));
        again->FormShow();
        QVERIFY(again->AppearancePane->RBtn_ListOrTreeRed->isChecked());
        QCOMPARE(again->StripeColor, ListRowsModel::fromBgr(0x00CEECFF));
        again->SBtn_LV_Icon->setChecked(true);
        QCOMPARE(UserSettings::read(QStringLiteral("qvcomLtstyleicon")), QStringLiteral("1"));
    }

    // Every child of a quick view counts from the program's clock: stood
    // at a day of another month, each child of "本月" covers that month.
    void quickViewsFollowTheClock()
    {
        // A February in a leap year: the expected end on the 29th comes out only if the month's
        // real length is used, and no test run today falls into that month by chance.
        Clock::set(QDateTime(QDate(2024, 2, 15), QTime(10, 0)));
        // A failing QCOMPARE returns from the middle of the function. The guard resets the clock
        // on that way out too, so the fixed date cannot reach later tests.
        const auto running = qScopeGuard([] { Clock::set({}); });
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        w->FormShow();
        QTreeWidgetItem *month = w->TV_Left_Usally->topLevelItem(2);
        for (int child : {0, 1, 2}) {
            w->TV_Left_Usally->setCurrentItem(month->child(child));
            w->ShowQuickView();
            // Choosing a quick view also sets the two dates of the calendar pane, so the range can
            // be read there without counting records.
            QCOMPARE(w->CalendarPane->DTP_beginCal->date(), QDate(2024, 2, 1));
            QCOMPARE(w->CalendarPane->DTP_EndCal->date(), QDate(2024, 2, 29));
        }
    }

    // The quick views show their three rows whole at the program's font,
    // without a scroll bar: a partner's three groups closed, another
    // module's three views; opening a group makes room, closing it and
    // leaving the views for the calendar gives the three rows back.
    void quickViewsShowTheirRows_data()
    {
        QTest::addColumn<int>("module");
        QTest::newRow("customers (groups)") << 6061;
        QTest::newRow("cars") << 6035;
        QTest::newRow("stock-out bills") << 6072;
    }
    void quickViewsShowTheirRows()
    {
        QFETCH(int, module);
        std::unique_ptr<ModuleListWindow> w(openModule(module, module, 2));
        // A fixed size makes the room left for the views the same in each run, as their height is
        // what is tested.
        w->resize(1366, 700);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTreeWidget *views = w->TV_Left_Usally;
        // Tells whether exactly this many rows are showing, each one whole. Pending events are
        // handled first so that a new height has taken effect. Children of a closed group have an
        // empty rectangle and are passed over. A row that is cut off by the viewport's edge fails
        // the check at once, and so does a visible scroll bar, even if the number is right.
        const auto allShown = [views](int rows) {
            QCoreApplication::processEvents();
            int shown = 0;
            for (QTreeWidgetItemIterator it(views); *it; ++it) {
                if (views->visualItemRect(*it).isEmpty())
                    continue;
                if (!views->viewport()->rect().contains(views->visualItemRect(*it)))
                    return false;
                ++shown;
            }
            return shown == rows && !views->verticalScrollBar()->isVisible();
        };
        QCOMPARE(views->topLevelItemCount(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY(!views->topLevelItem(i)->isExpanded());
        QVERIFY2(allShown(3), qPrintable(QString::number(views->height())));
        TestEnv::lookAt(w.get(), QStringLiteral("quick_views_%1").arg(module));
        // Only these modules have groups with children here. For the others the three rows are the
        // views themselves and there is nothing to open.
        if (QuickViewRanges::isPartner(module)) {
            // A group opened from the keyboard makes room; closed, the
            // three rows show again.
            QTreeWidgetItem *week = views->topLevelItem(1);
            // The click makes the group current and gives the tree the keyboard, which the two key
            // presses below need. It must not open the group by itself.
            QTest::mouseClick(views->viewport(), Qt::LeftButton, {}, views->visualItemRect(week).center());
            QCOMPARE(views->currentItem(), week);
            QTest::keyClick(views, Qt::Key_Right);
            QVERIFY(week->isExpanded());
            // Three closed rows fit into less than this, so the height shows that the tree has
            // grown for the opened children.
            QVERIFY(views->height() >= 100);
            QTest::keyClick(views, Qt::Key_Left);
            QVERIFY(!week->isExpanded());
            QVERIFY(allShown(3));
        }
        // To the calendar and back: the views are cut to their closed
        // height, which still shows the three rows.
        w->PC_LeftTop->setCurrentIndex(2);
        w->PC_LeftTop->setCurrentIndex(0);
        QVERIFY(allShown(3));
    }

    // The quick views and range buttons list the days they name.
    void quickViewsAndCalendar()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        w->FormShow();
        QCOMPARE(w->TV_Left_Usally->topLevelItemCount(), 3);
        // Counts from the start of the first day up to, but not including, the day after the last.
        // A range ending on 2024-02-29 is cut at 2024-03-01 00:00:00, so a record from late on the
        // last day still counts.
        const auto between = [](const QString &col, const QDate &from, const QDate &to) {
            return count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE %1 >= :a AND %1 < :b").arg(col),
                         {{QStringLiteral("a"), day(from) + QStringLiteral(" 00:00:00")},
                          {QStringLiteral("b"), day(to.addDays(1)) + QStringLiteral(" 00:00:00")}});
        };
        const QDate today = QDate::currentDate();
        for (int span : {0, 1, 2}) {
            QTreeWidgetItem *group = w->TV_Left_Usally->topLevelItem(span);
            // The groups stand in the order of the Span values, so the same number selects the
            // group in the tree and the range to compare with.
            const auto r = QuickViewRanges::range(QuickViewRanges::Span(span), today);
            // Group nodes do nothing.
            w->MatchingRows = -7;
            w->TV_Left_Usally->setCurrentItem(group);
            w->ShowQuickView();
            QCOMPARE(w->MatchingRows, -7);
            // The first child goes by the entry date and the third by dReserve2. The third also
            // has to move the window's own date box to its entry 2, so that box and list agree on
            // the field in use.
            w->TV_Left_Usally->setCurrentItem(group->child(0));
            w->ShowQuickView();
            QCOMPARE(w->DateField, QStringLiteral("DDATE"));
            QCOMPARE(w->MatchingRows, between(QStringLiteral("dDate"), r.from, r.to));
            w->TV_Left_Usally->setCurrentItem(group->child(2));
            w->ShowQuickView();
            QCOMPARE(w->DateField, QStringLiteral("DRESERVE2"));
            QCOMPARE(w->CBB_MyDateCust->currentIndex(), 2);
            QCOMPARE(w->MatchingRows, between(QStringLiteral("dReserve2"), r.from, r.to));
        }
        // The loop has ended on the third child of the third group, and the printed heading must
        // name that view.
        QVERIFY(w->printCaption().startsWith(QStringLiteral("本月已联系\n制表人:")));
        w->TV_Left_Usally->setCurrentItem(w->TV_Left_Usally->topLevelItem(1)->child(0));
        w->ShowQuickView();   // this week's new customers
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        TestEnv::lookAt(w.get(), QStringLiteral("quick_view_week"));
        // The calendar's day.
        const QDate picked = today.addDays(-4);
        w->CalendarPane->Calendar_Main->setSelectedDate(picked);
        w->CalendarDay(picked);
        // A quick view leaves a range behind, while picking a single day has to end the range mode
        // again.
        QVERIFY(!w->CalendarPane->rangeMode());
        QCOMPARE(w->MatchingRows, between(QStringLiteral("dDate"), picked, picked));
        // Built from plain numbers, so month and day carry no leading zeros: 2026-3-5 and not
        // 2026-03-05.
        QCOMPARE(w->CalendarPane->Lbl_Today->text(),
                 QStringLiteral("%1-%2-%3").arg(picked.year()).arg(picked.month()).arg(picked.day()));
    }

    // "刷新" on the calendar tab with "关联[日期]" ticked names what it
    // lists: the calendar's day without leading zeros, or the range.
    void refreshNamesTheDays_data()
    {
        QTest::addColumn<bool>("range");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("caption");
        // The caption of a single day is written without leading zeros, the one of a range with
        // them. The rows for a day leave "to" empty, as it is read for ranges only.
        QTest::newRow("day of one-digit month and day") << false << QDate(2026, 3, 5) << QDate() << "关联[2026-3-5]查看记录";
        QTest::newRow("day of two-digit month and day") << false << QDate(2026, 11, 25) << QDate()
                                                        << "关联[2026-11-25]查看记录";
        QTest::newRow("range") << true << QDate(2026, 3, 5) << QDate(2026, 4, 9) << "关联[2026-03-05至2026-04-09]查看记录";
    }
    void refreshNamesTheDays()
    {
        QFETCH(bool, range);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, caption);
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        w->FormShow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->PC_LeftTop->setCurrentIndex(2);
        w->CalendarPane->Calendar_Main->setSelectedDate(from);
        // Must come before the two steps below: CalendarDay ends the range mode and unticks the
        // date link, so called later it would undo both.
        w->CalendarDay(from);
        if (range) {
            w->CalendarPane->setRangeMode(true);
            w->CalendarPane->DTP_beginCal->setDate(from);
            w->CalendarPane->DTP_EndCal->setDate(to);
        }
        w->ChB_RelDateSearch->setChecked(true);
        // Mode 3 belongs to the calendar page opened above, and the refresh button goes by the
        // mode to decide what to list and name.
        QCOMPARE(w->SearchMode, 3);
        ListGestures::clickAt(w->TBtn_ReFresh);
        QCOMPARE(w->ChB_RelDateSearch->text(), caption);
        // The refresh must also leave the pane in the mode it was in, or the next one would name a
        // day in place of the range.
        QCOMPARE(w->CalendarPane->rangeMode(), range);
    }

    // Topic values list each value once and show their records.
    void topics()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        w->FormShow();
        QStringList values;
        for (int i = 0; i < w->LV_TopicName->topLevelItemCount(); ++i)
            values << w->LV_TopicName->topLevelItem(i)->text(0);
        // COUNT(DISTINCT) leaves NULL out, so customers without a topic are expected to add no
        // entry to the list.
        QCOMPARE(values.size(), count(QStringLiteral("SELECT COUNT(DISTINCT sReserve1) FROM tlcustomercom")));
        QTreeWidgetItem *stage = w->LV_TopicName->findItems(QStringLiteral("跟单阶段"), Qt::MatchExactly).value(0);
        QVERIFY(stage);
        w->PC_LeftTop->setCurrentIndex(1);
        w->ShowTopicValue(stage);
        QCOMPARE(w->SearchMode, 2);
        QCOMPARE(w->MatchingRows, count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sReserve1='跟单阶段'")));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        TestEnv::lookAt(w.get(), QStringLiteral("topics"));
        // A value holding a wildcard matches only itself.
        SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sReserve1='跟单%' WHERE iID IN (1, 2)"));
        // The list of values was read before the update and has to be loaded again for the new one
        // to be found.
        w->LoadTopicValues(QStringLiteral("sReserve1"));
        w->ShowTopicValue(w->LV_TopicName->findItems(QStringLiteral("跟单%"), Qt::MatchExactly).value(0));
        QCOMPARE(w->MatchingRows, 2);
    }

    // The person filter: a salesman picked from the login users, within the
    // module's own condition; cancelling leaves no filter.
    void personFilter()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        w->ModuleFilter = QStringLiteral("(sSortNo LIKE '0002%')");   // a module condition of the catalogue
        // The person filter needs the module's condition on its own, as it joins the person to it
        // and has to give it back unchanged when the box is unticked. It is therefore set before
        // FormShow.
        w->Persons.setModuleCondition(w->ModuleFilter, {});
        w->FormShow();
        QVERIFY(w->Pnl_LeftTop2->isVisibleTo(w.get()));
        // Picks one user the way the keyboard does: the selection is cleared so that just this
        // name is chosen, and Return in the focused list closes the dialog with its own result.
        modal->then([](QDialog *d) {
            d->show();
            auto *users = d->findChild<QTreeWidget *>(QStringLiteral("lvUsers"));
            users->clearSelection();
            users->findItems(QStringLiteral("张明"), Qt::MatchExactly).value(0)->setSelected(true);
            users->setFocus();
            QTest::keyClick(users, Qt::Key_Return);
            return d->result();
        });
        w->Chb_ExtraGL->click();
        QVERIFY(w->Chb_ExtraGL->isChecked());
        QCOMPARE(w->Chb_ExtraGL->text(), QStringLiteral("按[张明]过滤"));
        // The name is kept in the session and not only in the window, which is how the next list
        // window comes to start with it.
        QCOMPARE(session().CurrentListCondition, QStringLiteral("张明"));
        QCOMPARE(w->Pnl_LeftTop2->height(), 76);
        w->TV_Left->setCurrentItem(w->TV_Left->topLevelItem(0));
        w->FilterByCategory();
        // The fields hold names separated by commas, so each is tried alone, first, last and in
        // the middle. A plain '%张明%' would also find a longer name that contains this one. The
        // outer brackets keep the ORs together when the text is joined to another condition by
        // AND.
        const QString mine = QStringLiteral("(sResponPeople='张明' OR sResponPeople LIKE '张明,%' OR sResponPeople LIKE '%,张明' "
                                            "OR sResponPeople LIKE '%,张明,%' OR sWritePeople='张明' OR sWritePeople LIKE '张明,%' "
                                            "OR sWritePeople LIKE '%,张明' OR sWritePeople LIKE '%,张明,%')");
        const int expected = count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sSortNo LIKE '0002%' AND ") + mine);
        QVERIFY(expected > 0);
        QCOMPARE(w->MatchingRows, expected);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        TestEnv::lookAt(w.get(), QStringLiteral("person_filter"));

        // The next list window starts with the same person.
        std::unique_ptr<ModuleListWindow> next(openModule(6061, 6061, 2));
        showAll(next.get());
        QVERIFY(next->Chb_ExtraGL->isChecked());
        QCOMPARE(next->MatchingRows, count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE ") + mine));

        // Unticked, and ticked again with the picker cancelled.
        w->Chb_ExtraGL->click();
        // Unticking takes the person's part away again and leaves exactly the condition set at the
        // start.
        QCOMPARE(w->ModuleFilter, QStringLiteral("(sSortNo LIKE '0002%')"));
        // Cancelling the picker has to undo the tick as well. Box, caption, module condition and
        // session value must all be back at no filter, or the window would show a filter that is
        // not in force.
        modal->answer(QDialog::Rejected);
        w->Chb_ExtraGL->click();
        QVERIFY(!w->Chb_ExtraGL->isChecked());
        QCOMPARE(w->Chb_ExtraGL->text(), QStringLiteral("按业务员等过滤"));
        QCOMPARE(w->ModuleFilter, QStringLiteral("(sSortNo LIKE '0002%')"));
        QVERIFY(session().CurrentListCondition.isEmpty());
    }

    // A group that sees only its own records: the box is off, the module's
    // condition stays.
    void personFilterOfOwnRecordsOnly()
    {
        // Granted before the window is opened, as the window works with the rights it finds then.
        grant(6061, QStringLiteral("11111111111111111"));   // position 5: own records only
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        w->ModuleFilter = QStringLiteral("(sSortNo LIKE '0002%')");
        w->Persons.setModuleCondition(w->ModuleFilter, {});
        showAll(w.get());
        QVERIFY(!w->Chb_ExtraGL->isEnabled());
        const QString me = session().CurrentUserName;
        // The same four places in the comma list as in personFilter, with the current user's name
        // bound as a value: alone, first (:h), last (:t) and in the middle (:m). The brackets keep
        // the module's condition in force for each of them.
        QCOMPARE(w->MatchingRows,
                 count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sSortNo LIKE '0002%' AND (sResponPeople=:u OR "
                                      "sResponPeople LIKE :h OR sResponPeople LIKE :t OR sResponPeople LIKE :m OR sWritePeople=:u "
                                      "OR sWritePeople LIKE :h OR sWritePeople LIKE :t OR sWritePeople LIKE :m)"),
                       {{QStringLiteral("u"), me}, {QStringLiteral("h"), me + QStringLiteral(",%")},
                        {QStringLiteral("t"), QStringLiteral("%,") + me}, {QStringLiteral("m"), QStringLiteral("%,") + me + QStringLiteral(",%")}}));
    }

    // The heat analysis: customers not contacted for the chosen days.
    void heatAnalysis()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        showAll(w.get());
        QVERIFY(w->MMN_T_RDFX->isVisible());
        QCOMPARE(w->MMN_T_RDFX->text(), QStringLiteral("单位[热度]分析(决策支持)"));
        w->MMN_T_RDFX->trigger();
        QVERIFY(w->Pnl_CustAnasi->isVisibleTo(w.get()));
        QVERIFY(w->Pnl_CustAnasi->on());
        // Day count and start date follow each other: 30 here sets the date 30 days back, and
        // further down a date 12 days back sets the count to 12.
        w->Pnl_CustAnasi->CBB_DayCount->setCurrentText(QStringLiteral("30"));
        const QDate start = QDate::currentDate().addDays(-30);
        QCOMPARE(w->Pnl_CustAnasi->DTP_dDate->date(), start);
        w->FilterByCategory();
        // Customers without any contact date have NULL there, which a comparison alone would leave
        // out, so they are asked for separately. The limit is the start of the day: a contact at
        // 09:00 on that day is already too recent to be listed.
        QCOMPARE(w->MatchingRows, count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE dReserve2 <= :d OR dReserve2 IS NULL"),
                                        {{QStringLiteral("d"), day(start) + QStringLiteral(" 00:00:00")}}));
        QCOMPARE(w->Pnl_CustAnasi->LBl_HotAnsiInfo->text(), QStringLiteral("客户单位热度分析：已经30天没有[商务联系]的所有客户"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        TestEnv::lookAt(w.get(), QStringLiteral("heat_analysis"));
        // Changing the date changes the day count.
        w->Pnl_CustAnasi->DTP_dDate->setDate(QDate::currentDate().addDays(-12));
        QCOMPARE(w->Pnl_CustAnasi->CBB_DayCount->currentText(), QStringLiteral("12"));
        w->Pnl_CustAnasi->CHb_Auto_RDFX->click();
        QCOMPARE(UserSettings::read(QStringLiteral("qvcust_autordfx")), QStringLiteral("1"));
        // Turns the analysis off in this window only. The setting ticked just before stays stored,
        // which is why the next window opens with the analysis on.
        w->Pnl_CustAnasi->SBtn_Rdfx->click();
        QVERIFY(!w->Pnl_CustAnasi->on());
        // The list has to be filtered again for the change to show, and without the analysis it
        // holds all customers once more.
        w->FilterByCategory();
        QCOMPARE(w->MatchingRows, count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom")));
        // The next customer list opens with the analysis.
        std::unique_ptr<ModuleListWindow> next(openModule(6061, 6061, 2));
        next->FormShow();
        QVERIFY(next->Pnl_CustAnasi->on());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestListFilterPanes)
#include "tst_listfilterpanes.moc"
