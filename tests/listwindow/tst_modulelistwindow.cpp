// The generic module list window on the customers: styles, paging, search,
// rights, delete and re-file.
#include "listwindowfixture.h"
#include "modalscript.h"

#include <shippedwindows.h>
#include <listgestures.h>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QHeaderView>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPointer>
#include <combinedsearchswitch.h>
#include <frozencolumnsview.h>
#include <listrecordops.h>
#include <filesaside.h>
#include <killsweep.h>
#include <QProcess>
#include <QSqlQuery>
#include <substringsearch.h>
#include <logwatch.h>
#include <listrowsmodel.h>
#include <listviewitem.h>
#include <relatedpickerdialog.h>
#include <relatedpickersetup.h>
#include <dbconnection.h>
#include <statementcache.h>
#include <statementcounter.h>
#include <turnsizedslice.h>
#include <testenv.h>
#include <shownquestion.h>
#include <usersettings.h>
#include <clock.h>
#include <QAction>
#include <windowregistry.h>

#include <limits>
#include <optional>
#include <QSqlDatabase>
#include <moduledispatcher.h>

using namespace ListWindowFixture;

namespace {
const QStringList kStandIns = {QStringLiteral("TFmMyEditFormModal_f"), QStringLiteral("TFmCustomer_Edit"),
                               QStringLiteral("TFmshowdelete")};
} // namespace

class TestModuleListWindow : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;
    std::unique_ptr<ModalScript> modal;   // every modal window is answered at once

    static int count(const QString &sql)
    {
        return SqlQuery::scalar(sql).toInt();
    }
    // Customers that name the user as salesman or service person (alone or
    // in a list), within a further condition.
    static int ownCount(const QString &user, const QString &within)
    {
        return count(QStringLiteral(
            "SELECT COUNT(*) FROM tlcustomercom WHERE %2 AND (sResponPeople='%1' OR sResponPeople LIKE '%1,%' OR "
            "sResponPeople LIKE '%,%1' OR sResponPeople LIKE '%,%1,%' OR sWritePeople='%1' OR sWritePeople LIKE '%1,%' "
            "OR sWritePeople LIKE '%,%1' OR sWritePeople LIKE '%,%1,%')").arg(user, within));
    }
    // The customers list in the list view after a search of their names
    // for 公司 (every demonstration customer).
    static std::unique_ptr<ModuleListWindow> companiesFound()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        w->FormShow();
        w->CbB_ListTitleTextSet->setCurrentIndex(w->CbB_ListTitleFieldSet->findText(QStringLiteral("sName")));
        w->CbB_SearchTxt->setEditText(QStringLiteral("公司"));
        w->QuickSearch();
        return w;
    }

private slots:
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        env->loginAdmin();
        session().CurrentUserGroupNo = 1;
        modal = std::make_unique<ModalScript>();
        StandInDialog::opened.clear();
        registerShippedRoutes();
        for (const QString &name : kStandIns)
            WindowRegistry::instance().registerNamed(name, [name](QWidget *p) { return new StandInDialog(name, p); });
    }
    void cleanup()
    {
        for (const QString &name : kStandIns)
            WindowRegistry::instance().registerNamed(name, {});
        modal.reset();
        delete env;
        env = nullptr;
    }

    void customersOpenInEachStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("db grid") << 0;
        QTest::newRow("string grid") << 1;
        QTest::newRow("list view") << 2;
    }
    void customersOpenInEachStyle()
    {
        QFETCH(int, style);
        UserSettings::write(QStringLiteral("qvfListstyle"), QString::number(style));
        UserSettings::write(QStringLiteral("qvfListsearch"), QStringLiteral("1"));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061));
        QAbstractItemModelTester tester(w->rowsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->displayMode(), style);
        QCOMPARE(w->windowTitle(), QStringLiteral("客户单位"));
        QCOMPARE(w->TBtn_New->text(), QStringLiteral("添加客户"));
        // The window opens on this week's customers; then the whole tree.
        QTreeWidgetItem *root = w->TV_Left->topLevelItem(0);
        QVERIFY(root);
        QCOMPARE(root->text(0), QStringLiteral("所有客户"));
        w->TV_Left->setCurrentItem(root);
        w->FilterByCategory();
        QCOMPARE(w->MatchingRows, count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom")));
        if (style == 0)
            QVERIFY(w->rowsModel()->rowCount() > 0);
        else if (style == 1)
            QCOMPARE(w->SG_Main->rowCount(), 50);
        else
            QCOMPARE(w->LV_Main->topLevelItemCount(), 50);
        QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("lists_style%1").arg(style)));
    }

    void dbGridFetchesRowsAsTheUserScrolls()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 0));
        QAbstractItemModelTester tester(w->rowsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        showAll(w.get());
        ListRowsModel *m = w->rowsModel();
        QCOMPARE(m->total(), 360);
        QVERIFY(m->rowCount() < 360);
        QCOMPARE(m->rowCount() % ListRowsModel::BatchSize, 0);
        QCOMPARE(m->keyAt(0), 360);   // newest first
        while (m->canFetchMore({}))
            m->fetchMore({});
        QCOMPARE(m->rowCount(), 360);
        QCOMPARE(m->keyAt(359), 1);
    }

    // 95 rows, page size 20: the first list opens on the last page, then
    // first, next, previous and last pages; the "上页" on the first page runs
    // nothing.
    void pagingCommands()
    {
        SqlQuery::run(QStringLiteral("DELETE FROM tlcustomercom WHERE iID>95"));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        w->SEdt_PageListCount->setValue(20);
        w->FormShow();
        w->ReloadColumns(true);
        QCOMPARE(w->Pager.pageSize(), 20);
        auto ids = [&] {
            QList<int> out;
            for (int i = 0; i < w->LV_Main->topLevelItemCount(); ++i)
                out << w->LV_Main->topLevelItem(i)->data(0, Qt::UserRole).toInt();
            return out;
        };
        // The first paged list of the window: the last page (rows 81 to 95).
        w->Pager.setMarker(-1);
        w->TV_Left->setCurrentItem(w->TV_Left->topLevelItem(0));
        w->FilterByCategory();
        QCOMPARE(ids().size(), 15);
        QCOMPARE(ids().first(), 1);
        QCOMPARE(ids().last(), 15);
        QCOMPARE(w->StatusPanels[2]->text(), QStringLiteral("第80-95条"));
        QCOMPARE(w->StatusPanels[3]->text(), QStringLiteral("95条"));
        QVERIFY(!w->SBtn_PageListNext->isEnabled());

        w->PageFirst();
        QCOMPARE(w->StatusPanels[2]->text(), QStringLiteral("第0-20条"));
        QCOMPARE(ids().first(), 76);   // list view: lowest key of the page first
        QCOMPARE(ids().last(), 95);
        QVERIFY(!w->SBtn_PageListPre->isEnabled());
        w->PagePrevious();
        QCOMPARE(w->Pager.pageEnd(), 20);
        w->PageNext();
        QCOMPARE(ids().first(), 56);
        QCOMPARE(ids().last(), 75);
        QVERIFY(w->SBtn_PageListPre->isEnabled());
        w->PagePrevious();
        QCOMPARE(ids().last(), 95);
        w->PageLast();
        QCOMPARE(ids().size(), 15);
        QCOMPARE(ids().first(), 1);
        QVERIFY(!w->SBtn_PageListNext->isEnabled());
        QVERIFY(!w->SBtn_PageListEnd->isEnabled());

        // The string grid shows the same page from the highest key down.
        w->SetDisplayStyle(ModuleListWindow::StringGrid);
        w->PageFirst();
        QCOMPARE(w->SG_Main->rowCount(), 20);
        QCOMPARE(w->SG_Main->item(0, 0)->data(Qt::UserRole).toInt(), 95);
        QCOMPARE(w->SG_Main->item(19, 0)->data(Qt::UserRole).toInt(), 76);
        QCOMPARE(w->SG_Main->item(0, 0)->text(), QStringLiteral("1"));
    }

    // The list window and the record picker page alike: the root node lists
    // the categorised records (codes under "00"; none without a code or
    // outside the tree), a page past the last shows the last rows again,
    // and "下页" stays enabled while the rows fill the page end.
    void listAndPickerTurnPagesAlike_data()
    {
        QTest::addColumn<int>("categorised");
        QTest::addColumn<int>("nexts");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("nextEnabled");
        QTest::addColumn<QString>("status");
        QTest::newRow("first page of 95") << 95 << 0 << 20 << true << "第0-20条";
        QTest::newRow("last page of 95") << 95 << 4 << 15 << false << "第80-95条";
        QTest::newRow("last page of 100 ends on the page end") << 100 << 4 << 20 << true << "第80-100条";
        QTest::newRow("past the last page of 100") << 100 << 5 << 20 << false << "第100-100条";
        QTest::newRow("one full page") << 20 << 0 << 20 << true << "第0-20条";
        QTest::newRow("nothing categorised") << 0 << 0 << 0 << false << "第0-0条";
    }
    void listAndPickerTurnPagesAlike()
    {
        QFETCH(int, categorised);
        QFETCH(int, nexts);
        QFETCH(int, shown);
        QFETCH(bool, nextEnabled);
        QFETCH(QString, status);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sSortNo LIKE '00%'")) >= 100);
        SqlQuery::run(QStringLiteral("DELETE FROM tlcustomercom WHERE iID NOT IN (SELECT iID FROM tlcustomercom "
                                     "WHERE sSortNo LIKE '00%' ORDER BY iID LIMIT :n)"),
                      {{QStringLiteral("n"), categorised}});
        for (const QVariant &code : {QVariant(), QVariant(QStringLiteral("")), QVariant(QStringLiteral("09"))})
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlcustomercom (sName, sSortNo) VALUES ('无类别单位', :c)"),
                                  {{QStringLiteral("c"), code}}));

        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        w->SEdt_PageListCount->setValue(20);
        w->FormShow();
        w->ReloadColumns(true);
        QTreeWidgetItem *root = w->TV_Left->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("所有客户"));
        w->TV_Left->setCurrentItem(root);
        w->Pager.setMarker(0);   // from the first page, as after "首页"
        w->FilterByCategory();
        for (int i = 0; i < nexts; ++i)
            w->PageNext();
        QCOMPARE(w->MatchingRows, categorised);
        QCOMPARE(w->LV_Main->topLevelItemCount(), shown);
        QCOMPARE(w->SBtn_PageListNext->isEnabled(), nextEnabled);
        QCOMPARE(w->StatusPanels[2]->text(), status);

        RelatedPickerSetup setup;
        QVERIFY(setup.load(QStringLiteral("sCustomer"), 6061, 9903));
        RelatedPickerDialog p;
        p.setup(setup);
        p.show();
        QCOMPARE(p.MatchingRows, categorised);   // on opening: every categorised record
        p.SetStyle(RelatedPickerDialog::FixedColumns);
        p.SEdt_PageSize->setValue(20);
        p.findChild<QToolButton *>(QStringLiteral("SBtn_Refresh"))->click();
        QCOMPARE(p.TV_Left->topLevelItem(0)->text(0), root->text(0));
        p.ShowRecordsOfNode(0);
        for (int i = 0; i < nexts; ++i)
            p.NextPage();
        QCOMPARE(p.MatchingRows, categorised);
        QCOMPARE(p.ShownRows, shown);
        QCOMPARE(p.SG_Main->rowCount(), shown);
        QCOMPARE(p.SBtn_Next->isEnabled(), nextEnabled);
        QStringList texts;
        for (const QLabel *l : p.findChildren<QLabel *>())
            texts << l->text();
        QVERIFY2(texts.contains(status), qPrintable(texts.join(QLatin1Char('|'))));
    }

    // Paging a category in the picker needs the node, as in the list window;
    // a search pages with the search controls as they stand.
    void pickerPagesNeedTheirCondition()
    {
        RelatedPickerSetup setup;
        QVERIFY(setup.load(QStringLiteral("sCustomer"), 6061, 9903));
        RelatedPickerDialog p;
        p.setup(setup);
        p.show();
        p.SetStyle(RelatedPickerDialog::FixedColumns);
        const int before = p.MatchingRows;
        p.NextPage();
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("请先选中导航树！"));
        QCOMPARE(p.MatchingRows, before);
        p.Cbb_Field->setCurrentIndex(p.Cbb_Field->findData(QStringLiteral("sName")));
        QVERIFY(p.Cbb_Field->currentIndex() >= 0);
        p.Search(QString(), true);
        const int all = p.MatchingRows;
        QVERIFY(all > p.SEdt_PageSize->value());
        p.Edt_Find->setText(QStringLiteral("没有这样的单位"));
        p.NextPage();
        QCOMPARE(p.MatchingRows, 0);
    }

    // Between two page turns another window deletes one customer and adds
    // another, so the count stays: the page shown is still exactly what
    // LIMIT/OFFSET gives at the moment of the command.
    void pagingFollowsChangesBetweenTurns_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("deleted");   // a key after the pages seen so far, or before them
        QTest::newRow("下页 after a change further on") << "next" << 30;
        QTest::newRow("上页 after a change further on") << "previous" << 30;
        QTest::newRow("首页 after a change further on") << "first" << 30;
        QTest::newRow("下页 after a change on the page before") << "next" << 90;
        QTest::newRow("上页 with nothing changed") << "previous" << 0;
        QTest::newRow("下页 with nothing changed") << "next" << 0;
    }
    void pagingFollowsChangesBetweenTurns()
    {
        QFETCH(QString, command);
        QFETCH(int, deleted);
        SqlQuery::run(QStringLiteral("DELETE FROM tlcustomercom WHERE iID>95"));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 1));
        w->SEdt_PageListCount->setValue(20);
        showAll(w.get());
        w->PageFirst();
        w->PageNext();
        const auto shown = [&] {
            QList<int> out;
            for (int r = 0; r < w->SG_Main->rowCount(); ++r)
                if (QTableWidgetItem *it = w->SG_Main->item(r, 0))
                    out << it->data(Qt::UserRole).toInt();
            return out;
        };
        const auto offsetPage = [&] {
            QList<int> out;
            SqlQuery q(QStringLiteral("SELECT iID FROM tlcustomercom ORDER BY iID DESC LIMIT :l OFFSET :o"));
            q.bind(QStringLiteral("l"), w->Pager.pageSize()).bind(QStringLiteral("o"), w->Pager.pageEnd() - w->Pager.pageSize());
            if (q.open())
                while (q.next())
                    out << q.integer(QStringLiteral("iID"));
            return out;
        };
        QCOMPARE(shown(), offsetPage());
        if (deleted > 0) {
            QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tlcustomercom WHERE iID=:i"), {{QStringLiteral("i"), deleted}}));
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlcustomercom (iID, sName, sSortNo) SELECT 500, '新客户', sSortNo FROM tlcustomercom WHERE iID=95")));
        }
        if (command == QLatin1String("next"))
            w->PageNext();
        else if (command == QLatin1String("previous"))
            w->PagePrevious();
        else
            w->PageFirst();
        QCOMPARE(w->MatchingRows, 95);
        QCOMPARE(shown(), offsetPage());
        if (command != QLatin1String("next") && deleted > 0)
            QCOMPARE(shown().first(), 500);
    }

    // A page turn reads its page without counting the condition again (and
    // a jump far into the list without skipping the rows in front); after
    // any change the count is taken anew, so a kept count is never shown as
    // current.
    void pageTurnsKeepTheCount()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 1));
        w->SEdt_PageListCount->setValue(20);
        showAll(w.get());
        const int before = w->MatchingRows;
        QVERIFY(before > 60);
        StatementCounter counts("SELECT COUNT(*)");
        w->PageNext();
        w->PageNext();
        w->PagePrevious();
        w->PageLast();
        w->PageFirst();
        w->Pager.setPageEnd(60);
        w->RefreshList(0);
        QCOMPARE(counts.seen, 0);
        QCOMPARE(w->MatchingRows, before);
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlcustomercom (iID, sName, sSortNo) VALUES (9001, '新客户', '0003')")));
        w->PageNext();
        QCOMPARE(counts.seen, 1);
        QCOMPARE(w->MatchingRows, before + 1);
        QCOMPARE(w->StatusPanels[3]->text(), QString::number(before + 1) + QStringLiteral("条"));
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sName='改名' WHERE iID=9001")));
        w->PagePrevious();
        QCOMPARE(counts.seen, 2);
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tlcustomercom WHERE iID=9001")));
        w->PageFirst();
        QCOMPARE(counts.seen, 3);
        QCOMPARE(w->MatchingRows, before);
    }

    // After a change a large list shows its page at once and counts again
    // between the window's events: the status never gives the count before
    // the change as current, meanwhile says it is counting, and ends with
    // count(*) of the data as it is then (a change amid the count
    // included); the page is the one LIMIT/OFFSET gives; the last
    // page waits for the count it needs.
    void largeListCountsAgainBetweenEvents_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("turn");   // 0 refresh, 1 next, 2 first, 3 last, 4 next then last
        QTest::addColumn<QString>("whileCounting");
        QTest::addColumn<int>("delta");   // rows more than before in the end
        const QString del = QStringLiteral("DELETE FROM tlcustomercom WHERE iID IN (20001, 30002, 44999)");
        const QString add = QStringLiteral("INSERT INTO tlcustomercom (iID, sName, sSortNo) VALUES (60000, '新客户', '0003')");
        const QString rename = QStringLiteral("UPDATE tlcustomercom SET sName='改名' WHERE iID=30000");
        QTest::newRow("rows deleted, refreshed") << del << 0 << QString() << -3;
        QTest::newRow("a row added, next page") << add << 1 << QString() << 1;
        QTest::newRow("a row renamed, first page") << rename << 2 << QString() << 0;
        QTest::newRow("rows deleted, then one added while counting") << del << 1 << add << -2;
        QTest::newRow("rows deleted, last page") << del << 3 << QString() << -3;
        QTest::newRow("rows deleted, last page while counting") << del << 4 << QString() << -3;
    }
    void largeListCountsAgainBetweenEvents()
    {
        QFETCH(QString, change);
        QFETCH(int, turn);
        QFETCH(QString, whileCounting);
        QFETCH(int, delta);
        QVERIFY(SqlQuery::run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 20001 UNION ALL SELECT i+1 FROM n WHERE i<45000) "
                                             "INSERT INTO tlcustomercom (iID, sName, sSortNo) SELECT i, '客户' || i, '0003' FROM n")));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 1));
        w->SEdt_PageListCount->setValue(20);
        w->pageReader().setSlicedCount(KeysetPageMemo::KeyOrderScanFrom, 4096);   // about eleven slices
        showAll(w.get());
        const int before = w->MatchingRows;
        QCOMPARE(before, count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom")));
        QVERIFY(before > KeysetPageMemo::KeyOrderScanFrom);
        w->PageFirst();
        w->PageNext();
        QVERIFY(SqlQuery::run(change));
        const QString counting = QStringLiteral("…条(计数中)");
        switch (turn) {
        case 0: w->RefreshList(0); break;
        case 1: w->PageNext(); break;
        case 2: w->PageFirst(); break;
        case 3: w->PageLast(); break;
        default:
            w->PageNext();
            w->PageLast();
            break;
        }
        if (turn == 3) {
            QCOMPARE(w->StatusPanels[3]->text(), QString::number(before + delta) + QStringLiteral("条"));
        } else if (turn == 4) {
            // Asked while the count is taken, the last page waits for it.
            QVERIFY(w->placeWaiting());
            QCOMPARE(w->StatusPanels[3]->text(), counting);
            for (int turns = 0; w->placeWaiting() && turns < 1000; ++turns)
                QCoreApplication::processEvents();
            QVERIFY(!w->placeWaiting());
            QCOMPARE(w->StatusPanels[3]->text(), QString::number(before + delta) + QStringLiteral("条"));
        } else {
            QCOMPARE(w->StatusPanels[3]->text(), counting);
            QCOMPARE(w->MatchingRows, -1);
            QVERIFY(w->readingAhead());
        }
        const int offset = w->Pager.pageEnd() - 20;
        const QList<int> expected = [&] {
            QList<int> keys;
            SqlQuery q(QStringLiteral("SELECT iID FROM tlcustomercom ORDER BY iID DESC LIMIT 20 OFFSET :o"));
            q.bind(QStringLiteral("o"), offset);
            if (q.open())
                while (q.next())
                    keys << q.value(0).toInt();
            return keys;
        }();
        QCOMPARE(w->SG_Main->rowCount(), expected.size());
        for (int r = 0; r < expected.size(); ++r)
            QCOMPARE(w->SG_Main->item(r, 0)->data(Qt::UserRole).toInt(), expected.at(r));
        QCOMPARE(w->StatusPanels[2]->text(), QStringLiteral("第%1-%2条").arg(offset).arg(offset + expected.size()));
        for (int turns = 0; w->readingAhead() && turns < 1000; ++turns) {
            if (turns == 2 && !whileCounting.isEmpty()) {
                QCOMPARE(w->MatchingRows, -1);
                QVERIFY(SqlQuery::run(whileCounting));
            }
            QCoreApplication::processEvents();
            const QString shown = w->StatusPanels[3]->text();
            QVERIFY2(shown == counting || shown == QString::number(before + delta) + QStringLiteral("条"), qPrintable(shown));
        }
        QVERIFY(!w->readingAhead());
        QCOMPARE(w->MatchingRows, before + delta);
        QCOMPARE(w->MatchingRows, count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom")));
        QCOMPARE(w->StatusPanels[3]->text(), QString::number(before + delta) + QStringLiteral("条"));
    }

    // A jump far into a large list before its ladder is read does not stop
    // the window: the ladder is read between its events, the status says
    // how far, and the page is then the one LIMIT/OFFSET gives. Esc, a page
    // turn or another list ends the wait; the page shown stays.
    void farJumpWaitsForTheLadderBetweenEvents_data()
    {
        QTest::addColumn<int>("interrupt");   // 0 none, 1 Esc, 2 next page, 3 another list
        QTest::newRow("waited for") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("next page meanwhile") << 2;
        QTest::newRow("another list meanwhile") << 3;
    }
    void farJumpWaitsForTheLadderBetweenEvents()
    {
        QFETCH(int, interrupt);
        QVERIFY(SqlQuery::run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 20001 UNION ALL SELECT i+1 FROM n WHERE i<45000) "
                                             "INSERT INTO tlcustomercom (iID, sName, sSortNo) SELECT i, '客户' || i, '0003' FROM n")));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 1));
        w->SEdt_PageListCount->setValue(20);
        w->pageReader().setLadder(256, KeysetPageMemo::KeyOrderScanFrom, 4096);   // about eleven slices
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        showAll(w.get());
        w->PageFirst();
        const int total = w->MatchingRows;
        QVERIFY(total > KeysetPageMemo::KeyOrderScanFrom);
        const auto shown = [&] {
            QList<int> keys;
            for (int r = 0; r < w->SG_Main->rowCount(); ++r)
                keys << w->SG_Main->item(r, 0)->data(Qt::UserRole).toInt();
            return keys;
        };
        const auto expected = [](int offset) {
            QList<int> keys;
            SqlQuery q(QStringLiteral("SELECT iID FROM tlcustomercom ORDER BY iID DESC LIMIT 20 OFFSET :o"));
            q.bind(QStringLiteral("o"), offset);
            if (q.open())
                while (q.next())
                    keys << q.value(0).toInt();
            return keys;
        };
        const QList<int> first = shown();
        QCOMPARE(first, expected(0));
        const int middle = total / 2 / 20 * 20;
        w->Pager.setPageEnd(middle + 20);
        w->RefreshList(0);
        QVERIFY(w->placeWaiting());
        QVERIFY2(w->StatusPanels[2]->text().startsWith(QStringLiteral("正在定位第%1条").arg(middle + 1)),
                 qPrintable(w->StatusPanels[2]->text()));
        QCOMPARE(shown(), first);
        QCoreApplication::processEvents();   // one slice of the ladder
        QVERIFY(w->placeWaiting());
        switch (interrupt) {
        case 1: QTest::keyClick(w.get(), Qt::Key_Escape); break;
        case 2: w->PageNext(); break;
        case 3: w->CalendarRange(2); break;
        default: break;
        }
        for (int turns = 0; w->placeWaiting() && turns < 1000; ++turns)
            QCoreApplication::processEvents();
        QVERIFY(!w->placeWaiting());
        switch (interrupt) {
        case 0:
            QCOMPARE(shown(), expected(middle));
            QCOMPARE(w->StatusPanels[2]->text(), QStringLiteral("第%1-%2条").arg(middle).arg(middle + 20));
            break;
        case 1:
            QCOMPARE(shown(), first);
            QCOMPARE(w->StatusPanels[2]->text(), QStringLiteral("第0-20条"));
            QCOMPARE(w->Pager.pageEnd(), 20);
            break;
        case 2:
            QCOMPARE(shown(), expected(20));
            QCOMPARE(w->StatusPanels[2]->text(), QStringLiteral("第20-40条"));
            break;
        default:
            QVERIFY(!w->StatusPanels[2]->text().startsWith(QStringLiteral("正在定位")));
            break;
        }
        // The next far jump, with the ladder read meanwhile, shows its page at once.
        for (int turns = 0; w->readingAhead() && turns < 1000; ++turns)
            QCoreApplication::processEvents();
        if (interrupt != 3) {
            w->Pager.setPageEnd(middle + 40);
            w->RefreshList(0);
            QVERIFY(!w->placeWaiting());
            QCOMPARE(shown(), expected(middle + 20));
        }
    }

    // A text common in the names' text index shows its first page at once
    // and is counted between events; its pages, next, last and a far one,
    // are the plain LIKE's.
    void commonTextShowsItsPageBeforeItsCount()
    {
        QVERIFY(SqlQuery::run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 20001 UNION ALL SELECT i+1 FROM n WHERE i<20300) "
                                             "INSERT INTO tlcustomercom (iID, sName, sSortNo) SELECT i, CASE WHEN i % 3 = 0 "
                                             "THEN '恒信客户' || i ELSE '客户' || i END, '0003' FROM n")));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 1));
        w->SEdt_PageListCount->setValue(20);
        w->pageReader().setFewCandidates(30);
        w->pageReader().setSlicedCount(KeysetPageMemo::KeyOrderScanFrom, 4096);
        showAll(w.get());
        w->PageFirst();
        const QList<int> expected = [] {
            QList<int> keys;
            SqlQuery q(QStringLiteral("SELECT iID FROM tlcustomercom WHERE sName LIKE '%恒信%' ORDER BY iID DESC"));
            if (q.open())
                while (q.next())
                    keys << q.value(0).toInt();
            return keys;
        }();
        QVERIFY(expected.size() > 60);
        const auto shown = [&] {
            QList<int> keys;
            for (int r = 0; r < w->SG_Main->rowCount(); ++r)
                keys << w->SG_Main->item(r, 0)->data(Qt::UserRole).toInt();
            return keys;
        };
        w->Pager.restart();
        w->RunListQuery({QStringLiteral("sName"), ListCondition::Contains, QStringLiteral("恒信")}, ModuleListWindow::StringGrid, 0,
                        0, QStringLiteral("DDATE"));
        QCOMPARE(w->StatusPanels[3]->text(), QStringLiteral("…条(计数中)"));
        QCOMPARE(shown(), expected.mid(0, 20));
        for (int turns = 0; w->readingAhead() && turns < 1000; ++turns)
            QCoreApplication::processEvents();
        QCOMPARE(w->MatchingRows, expected.size());
        QCOMPARE(w->StatusPanels[3]->text(), QString::number(expected.size()) + QStringLiteral("条"));
        const auto turnTo = [&](int pageEnd) {
            w->Pager.setPageEnd(pageEnd);
            w->RunListQuery({QStringLiteral("sName"), ListCondition::Contains, QStringLiteral("恒信")},
                            ModuleListWindow::StringGrid, 0, 0, QStringLiteral("DDATE"));
        };
        turnTo(40);
        QCOMPARE(shown(), expected.mid(20, 20));
        turnTo(w->Pager.lastPageEnd(int(expected.size())));
        QCOMPARE(shown(), expected.mid(int((expected.size() - 1) / 20 * 20)));
        turnTo(60);
        QCOMPARE(shown(), expected.mid(40, 20));
    }

    // A filter of a large list reads the table's row number once while the
    // schema stays the same, and the ends of its keys once while no row
    // changes: a change reads them again. Each window counts the list
    // between its events to the same total.
    void largeListAsksTheSchemaOnce_data()
    {
        QTest::addColumn<QByteArray>("statement");
        QTest::addColumn<int>("afterChange");   // in a window after a row was added
        QTest::newRow("row number") << QByteArray("SELECT name, upper(type) AS t FROM pragma_table_info") << 0;
        QTest::newRow("key range") << QByteArray("SELECT (SELECT MIN(iID) FROM tlcustomercom)") << 1;
    }
    void largeListAsksTheSchemaOnce()
    {
        QFETCH(QByteArray, statement);
        QFETCH(int, afterChange);
        QVERIFY(SqlQuery::run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 20001 UNION ALL SELECT i+1 FROM n WHERE i<30000) "
                                             "INSERT INTO tlcustomercom (iID, sName, sSortNo, sCity) SELECT i, '客户' || i, '0003', "
                                             "CASE WHEN i % 2 = 0 THEN '上海' ELSE '北京' END FROM n")));
        // No index holds the city: the count reads every row, between events.
        const int expected = count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sCity='上海'"));
        // The statements seen from the filter to its count, in a window that
        // listed everything first; change runs in between. -1: it failed,
        // -2: the count was not taken between events, -3: nor right.
        const auto filtered = [&](int added, const QString &change = {}) {
            std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 1));
            w->SEdt_PageListCount->setValue(20);
            w->pageReader().setFirstSlicedCount(1000);
            w->pageReader().setSlicedCount(KeysetPageMemo::KeyOrderScanFrom, 4096);
            showAll(w.get());
            for (int turns = 0; w->readingAhead() && turns < 1000; ++turns)
                QCoreApplication::processEvents();
            w->PageFirst();
            if (!change.isEmpty() && !SqlQuery::run(change))
                return -1;
            StatementCounter asked(statement);
            w->RunListQuery({QStringLiteral("sCity"), ListCondition::Exact, QStringLiteral("上海")}, ModuleListWindow::ListView, 0, 0,
                            QStringLiteral("DDATE"));
            if (w->StatusPanels[3]->text() != QStringLiteral("…条(计数中)"))
                return -2;
            for (int turns = 0; w->readingAhead() && turns < 1000; ++turns)
                QCoreApplication::processEvents();
            return w->MatchingRows == expected + added ? asked.seen : -3;
        };
        QCOMPARE(filtered(0), 0);
        QCOMPARE(filtered(0), 0);
        QCOMPARE(filtered(1, QStringLiteral("INSERT INTO tlcustomercom (iID, sName, sSortNo, sCity) VALUES (30002, '新客户', '0003', '上海')")),
                 afterChange);
    }

    // A search of a large table finds its keys between the window's
    // events: the status says so and how many it has found, Esc ends it, a
    // row added meanwhile is among what it finds, and its first page and
    // count are in the end the plain statement's.
    void searchOfALargeTableFindsItsKeysBetweenEvents_data()
    {
        QTest::addColumn<bool>("combined");
        QTest::addColumn<int>("interrupt");   // 0 none, 1 Esc, 2 a matching row added meanwhile
        QTest::newRow("combined condition") << true << 0;
        QTest::newRow("combined condition, Esc") << true << 1;
        QTest::newRow("combined condition, a row added") << true << 2;
        QTest::newRow("substring") << false << 0;
        QTest::newRow("substring, a row added") << false << 2;
    }
    void searchOfALargeTableFindsItsKeysBetweenEvents()
    {
        QFETCH(bool, combined);
        QFETCH(int, interrupt);
        QVERIFY(SqlQuery::run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 20001 UNION ALL SELECT i+1 FROM n WHERE i<22000) "
                                             "INSERT INTO tlcustomercom (iID, sName, sSortNo) SELECT i, CASE WHEN i % 3 = 0 "
                                             "THEN '客户恒信' || i ELSE '客户' || i END, '0003' FROM n")));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 1));
        w->SEdt_PageListCount->setValue(20);
        w->pageReader().setFirstSlicedCount(1000);
        w->pageReader().setSlicedCount(KeysetPageMemo::KeyOrderScanFrom, 4096, 30, 0);   // a row or a few a turn
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        showAll(w.get());
        for (int turns = 0; w->readingAhead() && turns < 1000; ++turns)
            QCoreApplication::processEvents();
        if (combined) {
            w->TV_Left->setCurrentItem(w->TV_Left->topLevelItem(0));
            w->CombinedSearch->setRows(QStringLiteral("1,(,单位名称,右模糊,客户,),结束,sName,0"), {});
            w->FilterByCategory();
        } else {
            w->Pager.restart();
            w->RunListQuery({QStringLiteral("sName"), ListCondition::Contains, QStringLiteral("恒信")}, ModuleListWindow::StringGrid,
                            0, 0, QStringLiteral("DDATE"));
        }
        QVERIFY(w->searching());
        QCOMPARE(w->MatchingRows, -1);
        QCOMPARE(w->StatusPanels[3]->text(), QStringLiteral("…条(查找中)"));
        QVERIFY2(w->StatusPanels[2]->text().startsWith(QStringLiteral("正在查找…")), qPrintable(w->StatusPanels[2]->text()));
        QVERIFY(!w->SG_Main->item(0, 0));   // the list before is not this search's
        QVERIFY(!w->SBtn_PageListNext->isEnabled());
        QCoreApplication::processEvents();
        QVERIFY(w->searching());
        QVERIFY2(w->StatusPanels[2]->text().contains(QStringLiteral("已找到")), qPrintable(w->StatusPanels[2]->text()));
        if (combined && interrupt == 0) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);   // the status laid out for its new text
            QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("lists_searching")));
        }
        if (interrupt == 1) {
            QTest::keyClick(w.get(), Qt::Key_Escape);
            QVERIFY(!w->searching());
            QCOMPARE(w->StatusPanels[2]->text(), QStringLiteral("查找已取消"));
            QCOMPARE(w->StatusPanels[3]->text(), QString());
            QCOMPARE(w->MatchingRows, 0);
            return;
        }
        if (interrupt == 2)
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlcustomercom (iID, sName, sSortNo) VALUES (22001, '客户恒信新', '0003')")));
        // With no time for a slice, each finds a key or a few: the 2,000
        // rows take as many turns.
        for (int turns = 0; w->readingAhead() && turns < 20000; ++turns)
            QCoreApplication::processEvents();
        QVERIFY(!w->searching());
        QList<int> expected;
        SqlQuery q(QStringLiteral("SELECT iID FROM tlcustomercom WHERE sName LIKE :p ORDER BY iID DESC"));
        q.bind(QStringLiteral("p"), combined ? QStringLiteral("客户%") : QStringLiteral("%恒信%"));
        QVERIFY(q.open());
        while (q.next())
            expected << q.value(0).toInt();
        QVERIFY(expected.size() > 600);
        QCOMPARE(expected.first(), interrupt == 2 ? 22001 : combined ? 22000 : 21999);
        QCOMPARE(w->MatchingRows, expected.size());
        QCOMPARE(w->StatusPanels[3]->text(), QString::number(expected.size()) + QStringLiteral("条"));
        QCOMPARE(w->StatusPanels[2]->text(), QStringLiteral("第0-20条"));
        QList<int> shown;
        for (int r = 0; r < w->SG_Main->rowCount(); ++r)
            shown << w->SG_Main->item(r, 0)->data(Qt::UserRole).toInt();
        QCOMPARE(shown, expected.mid(0, 20));
        QVERIFY(w->SBtn_PageListNext->isEnabled());
    }

    // A paging command whose condition is refused ends there: its message
    // under the command's own title, no list, and the page buttons as they
    // were.
    void pagingRefusesWithoutACondition_data()
    {
        QTest::addColumn<int>("searchMode");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const QString tree = QStringLiteral("请先选中导航树！"), topic = QStringLiteral("请先选中主题列表！");
        QTest::newRow("首页 tree") << 0 << 0 << tree << QStringLiteral("提示8");
        QTest::newRow("上页 tree") << 0 << 1 << tree << QStringLiteral("提示4");
        QTest::newRow("下页 tree") << 0 << 2 << tree << QStringLiteral("提示5");
        QTest::newRow("末页 tree") << 0 << 3 << tree << QStringLiteral("提示7");
        QTest::newRow("首页 topic") << 2 << 0 << topic << QStringLiteral("提示");
        QTest::newRow("上页 topic") << 2 << 1 << topic << QStringLiteral("提示");
        QTest::newRow("末页 topic") << 2 << 3 << topic << QStringLiteral("提示");
    }
    void pagingRefusesWithoutACondition()
    {
        QFETCH(int, searchMode);
        QFETCH(int, command);
        QFETCH(QString, text);
        QFETCH(QString, title);
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 1));
        w->SortTypeNo = 0;   // a module without a category tree
        w->FormShow();
        QCOMPARE(w->TV_Left->topLevelItemCount(), 0);
        w->SearchMode = searchMode;
        // The opposite of what the command sets when it runs, so any change
        // shows (the clicked button itself is enabled).
        const bool pre = command < 2, later = command >= 2;
        w->SBtn_PageListPre->setEnabled(pre);
        w->SBtn_PageListNext->setEnabled(later);
        w->SBtn_PageListEnd->setEnabled(later);
        w->Pager.first();
        w->Pager.next();
        const int pageEnd = w->Pager.pageEnd();
        env->dialogs.clear();
        QToolButton *buttons[] = {w->SBtn_PageListFirst, w->SBtn_PageListPre, w->SBtn_PageListNext, w->SBtn_PageListEnd};
        buttons[command]->setEnabled(true);
        buttons[command]->click();
        QCOMPARE(env->dialogs.texts(), QStringList{text});
        QCOMPARE(env->dialogs.calls().at(0).title, title);
        QCOMPARE(w->Pager.pageEnd(), pageEnd);
        QCOMPARE(w->SBtn_PageListPre->isEnabled(), pre || command == 1);
        QCOMPARE(w->SBtn_PageListNext->isEnabled(), later);
        QCOMPARE(w->SBtn_PageListEnd->isEnabled(), later);
    }

    void quickSearchFindsWhatWasTyped_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<int>("expected");
        QTest::newRow("apostrophe") << "O'Brien贸易" << "O'Brien" << false << 1;
        QTest::newRow("percent") << "百分百100%公司" << "100%" << false << 1;
        QTest::newRow("underscore") << "a_b科技" << "a_b" << false << 1;
        QTest::newRow("underscore is no wildcard") << "axb科技" << "a_b" << false << 0;
        QTest::newRow("backslash") << "C:\\目录公司" << "C:\\" << false << 1;
        QTest::newRow("chinese") << "测试专用单位" << "专用" << false << 1;
        QTest::newRow("exact") << "进行中" << "进行中" << true << 1;
        QTest::newRow("exact is not a part") << "进行中公司" << "进行中" << true << 0;
        // Control characters are looked for, not dropped (which left an empty
        // text that listed every record).
        QTest::newRow("a tab alone") << "制表\t符公司" << "\t" << false << 1;
        QTest::newRow("0x01 alone") << QStringLiteral("控制") + QChar(1) + QStringLiteral("符公司") << QString(QChar(1)) << false << 1;
        QTest::newRow("a tab inside") << "制表\t符公司" << "表\t符" << false << 1;
        QTest::newRow("beyond the basic plane") << QString::fromUcs4(U"\U0002000B记公司") << QString::fromUcs4(U"\U0002000B记") << false << 1;
    }

    // A text no statement can look for as it stands (a NUL, a lone
    // surrogate) is refused with a message; the list stays as it was.
    void quickSearchRefusesTextItCannotSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("a NUL inside") << QStringLiteral("公") + QChar(0) + QStringLiteral("司");
        QTest::newRow("a NUL alone") << QString(QChar(0));
        QTest::newRow("a lone high surrogate") << QString(QChar(0xD840));
        QTest::newRow("a lone surrogate inside") << QStringLiteral("公") + QChar(0xDC0B) + QStringLiteral("司");
    }
    void quickSearchRefusesTextItCannotSearch()
    {
        QFETCH(QString, typed);
        std::unique_ptr<ModuleListWindow> w = companiesFound();
        QCOMPARE(w->MatchingRows, 360);
        env->dialogs.clear();
        w->CbB_SearchTxt->setEditText(typed);
        w->QuickSearch();
        QCOMPARE(env->dialogs.calls().size(), 1);
        QCOMPARE(env->dialogs.lastText(), SubstringSearch::UnsearchableMessage);
        QCOMPARE(w->MatchingRows, 360);
        // The box shows the text of the list again, which a refresh reads.
        QCOMPARE(w->CbB_SearchTxt->currentText(), QStringLiteral("公司"));
        env->dialogs.clear();
        w->RefreshList(0);
        QVERIFY(env->dialogs.calls().isEmpty());
        QCOMPARE(w->MatchingRows, 360);
    }
    void quickSearchFindsWhatWasTyped()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(bool, exact);
        QFETCH(int, expected);
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlcustomercom (iID, sName, sSortNo) VALUES (9001, :n, '0003')"),
                                 {{QStringLiteral("n"), name}}));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        w->FormShow();
        w->CbB_ListTitleTextSet->setCurrentIndex(w->CbB_ListTitleFieldSet->findText(QStringLiteral("sName")));
        QCOMPARE(w->CbB_ListTitleFieldSet->currentText(), QStringLiteral("sName"));
        w->CbB_SearchTxt->setEditText(typed);
        (exact ? w->RBtn_SearchJ : w->RBtn_SearchM)->setChecked(true);
        w->QuickSearch();
        QCOMPARE(w->MatchingRows, expected);
        QCOMPARE(w->printCaption().section(QLatin1Char('\n'), 0, 0), QStringLiteral("单位名称查询[客户单位]"));
    }

    // A search run again in a window made anew, as a user searches again,
    // takes the statements the first one prepared instead of preparing them
    // again; a change of the schema or the connection closed and opened
    // again drops them, and the search prepares them anew.
    void searchAgainReusesItsStatements_data()
    {
        QTest::addColumn<int>("between");   // 0 nothing, 1 a table made, 2 the connection opened again
        QTest::newRow("nothing between") << 0;
        QTest::newRow("a table made between") << 1;
        QTest::newRow("the connection opened again between") << 2;
    }
    void searchAgainReusesItsStatements()
    {
        QFETCH(int, between);
        if (SubstringSearch::indexedColumns(QStringLiteral("tlcustomercom")).isEmpty())
            QVERIFY(SubstringSearch::ensureIndex(QStringLiteral("tlcustomercom"), {QStringLiteral("sName")}));
        const QString text = SqlQuery::scalar(QStringLiteral("SELECT substr(sName, 2, 4) FROM tlcustomercom WHERE length(sName) >= 6 "
                                                             "ORDER BY iID LIMIT 1"))
                                 .toString();
        QCOMPARE(text.size(), 4);
        const int expected = count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sName LIKE '%") + text + QStringLiteral("%'"));
        // The prepares of the search alone, in a window made and shown first.
        const auto searched = [&](qint64 *prepared) {
            std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
            w->FormShow();
            w->CbB_ListTitleTextSet->setCurrentIndex(w->CbB_ListTitleFieldSet->findText(QStringLiteral("sName")));
            for (int turns = 0; w->readingAhead() && turns < 1000; ++turns)
                QCoreApplication::processEvents();
            const qint64 before = SqlQuery::prepares();
            w->CbB_SearchTxt->setEditText(text);
            QTest::keyClick(w->CbB_SearchTxt, Qt::Key_Return);
            for (int turns = 0; (w->MatchingRows < 0 || w->readingAhead()) && turns < 1000; ++turns)
                QCoreApplication::processEvents();
            *prepared = SqlQuery::prepares() - before;
            return w->MatchingRows;
        };
        qint64 first = 0, again = 0, after = 0;
        QCOMPARE(searched(&first), expected);
        QVERIFY(StatementCache::size() > 0);
        QCOMPARE(searched(&again), expected);
        // Every statement of the search kept: nothing prepared the second time.
        QVERIFY(first > 0);
        QCOMPARE(again, qint64(0));
        if (between == 1) {
            QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tkeptstatements (i INTEGER)")));
        } else if (between == 2) {
            const QString path = DbConnection::path();
            DbConnection::close();
            QCOMPARE(StatementCache::size(), 0);
            QVERIFY(DbConnection::open(path, true));
        }
        QCOMPARE(searched(&after), expected);
        if (between == 0)
            QCOMPARE(after, again);
        else
            QVERIFY2(after > again, qPrintable(QStringLiteral("%1 then %2").arg(again).arg(after)));
    }

    // A substring search counts and pages from one scan of the keys.
    void substringSearchPages()
    {
        std::unique_ptr<ModuleListWindow> w = companiesFound();
        QCOMPARE(w->MatchingRows, 360);
        auto ids = [&] {
            QList<int> out;
            for (int i = 0; i < w->LV_Main->topLevelItemCount(); ++i)
                out << w->LV_Main->topLevelItem(i)->data(0, Qt::UserRole).toInt();
            return out;
        };
        QCOMPARE(ids().size(), 50);
        QCOMPARE(ids().first(), 311);
        QCOMPARE(ids().last(), 360);
        QCOMPARE(w->LV_Main->topLevelItem(49)->text(1), SqlQuery::scalar(QStringLiteral("SELECT sName FROM tlcustomercom WHERE iID=360")).toString());
        w->PageNext();
        QCOMPARE(ids().first(), 261);
        QCOMPARE(ids().last(), 310);
        w->PageLast();
        QCOMPARE(ids().size(), 10);
        QCOMPARE(ids().first(), 1);
        QCOMPARE(ids().last(), 10);
    }

    // The search box holds no text of its own: "查询内容" is its hint while
    // it is empty. Clicked into and typed in, it holds what was typed and
    // the search finds the record; emptied by hand it shows the hint again
    // and the search lists every record.
    void searchBoxHint()
    {
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlcustomercom (iID, sName, sSortNo) VALUES (990001, '恒信KU-2512', '0001')")));
        UserSettings::write(QStringLiteral("qvfListsearch"), QStringLiteral("1"));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 0));
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QLineEdit *box = w->CbB_SearchTxt->lineEdit();
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QString());
        QCOMPARE(box->placeholderText(), QStringLiteral("查询内容"));
        w->CbB_ListTitleTextSet->setCurrentIndex(w->CbB_ListTitleFieldSet->findText(QStringLiteral("sName")));
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("KU-2512"));
        QCOMPARE(box->text(), QStringLiteral("KU-2512"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(w->SearchMode, 1);
        QCOMPARE(w->MatchingRows, 1);
        QCOMPARE(w->rowsModel()->keyAt(0), 990001);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString());
        QCOMPARE(box->placeholderText(), QStringLiteral("查询内容"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(w->MatchingRows, count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom")));
    }

    // "刷新" after a change of style lists again what the window opened
    // with (this week's records): every style, chosen through either menu,
    // shows the rows its count tells, under its column titles.
    void refreshAfterStyleChange_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("style");
        QTest::newRow("快速查看模式") << "MM_LVS_DB" << 0;
        QTest::newRow("可固定列模式") << "MM_LVS_SG" << 1;
        QTest::newRow("可显提示模式") << "MM_LVS_LV" << 2;
        QTest::newRow("全部显示_不分页") << "MMN_T_XSMS_DB" << 0;
        QTest::newRow("固定列_分页显示") << "MMN_T_XSMS_SG" << 1;
        QTest::newRow("带提示_分页显示") << "MMN_T_XSMS_LV" << 2;
    }
    void refreshAfterStyleChange()
    {
        QFETCH(QString, action);
        QFETCH(int, style);
        const QString today = Clock::today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:00:00");
        for (int id : {990001, 990002})
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlcustomercom (iID, sName, sSortNo, dDate) VALUES (:i, '本周单位', '0001', :d)"),
                                  {{QStringLiteral("i"), id}, {QStringLiteral("d"), today}}));
        // The window opens in another style.
        UserSettings::write(QStringLiteral("qvfListstyle"), QString::number((style + 1) % 3));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const int week = w->MatchingRows;
        QVERIFY(week >= 2);
        QAction *choice = w->findChild<QAction *>(action);
        QVERIFY(choice);
        choice->trigger();
        QCOMPARE(w->displayMode(), style);
        QTest::mouseClick(w->TBtn_ReFresh, Qt::LeftButton);
        QCOMPARE(w->MatchingRows, week);
        QCOMPARE(w->StatusPanels[3]->text(), QStringLiteral("%1条").arg(week));
        const int shown = style == 0 ? week : std::min(week, w->Pager.pageSize());
        if (style == 0) {
            QCOMPARE(w->rowsModel()->rowCount(), shown);
            QVERIFY(w->rowsModel()->columnCount() > 0);
            QVERIFY(w->DB_Main->horizontalHeader()->isVisible());
        } else if (style == 1) {
            QCOMPARE(w->SG_Main->rowCount(), shown);
            QVERIFY(w->SG_Main->columnCount() > 1);
            QVERIFY(w->SG_Main->item(0, 0));
        } else {
            QCOMPARE(w->LV_Main->topLevelItemCount(), shown);
            QVERIFY(w->LV_Main->columnCount() > 0);
        }
    }

    void emptySearchListsEveryRecord()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 1));
        w->FormShow();
        w->CbB_SearchTxt->setEditText(QStringLiteral("查询内容"));
        w->CbB_ListTitleTextSet->setCurrentIndex(1);
        w->QuickSearch();
        QCOMPARE(w->CbB_SearchTxt->currentText(), QString());
        QCOMPARE(w->MatchingRows, 360);
    }

    void personalViewShowsOnlyOwnCustomers()
    {
        session().CurrentUserDbName = QStringLiteral("王芳");
        std::unique_ptr<ModuleListWindow> w(openModule(6104, 6061, 1));
        w->FormShow();
        QCOMPARE(w->objectName(), QStringLiteral("My_Fm6104ex"));
        w->TV_Left->setCurrentItem(w->TV_Left->topLevelItem(0));
        w->FilterByCategory();
        const int own = count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sResponPeople='王芳' OR "
                                             "sResponPeople LIKE '王芳,%' OR sResponPeople LIKE '%,王芳' OR sWritePeople='王芳'"));
        QVERIFY(own > 0);
        QCOMPARE(w->MatchingRows, own);
        // The view says whose records it shows instead of offering a filter.
        QVERIFY(!w->Pnl_LeftTop2->isHidden());
        QVERIFY(w->Chb_ExtraGL->isHidden());
        QVERIFY(!w->Img_ExtraGL->isHidden());
        QCOMPARE(w->Lbl_LeftTop_GL_Emsale->text(), QStringLiteral("[admin]的\n我的客户单位"));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("lists_6104")));
    }

    // A group limited to its own records (rights position 5) or a person
    // filter left by the last list sees only that person's customers.
    void ownRecordsOnly_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("lastPerson");
        QTest::addColumn<QString>("expectedPerson");
        QTest::addColumn<bool>("boxEnabled");
        QTest::newRow("own records only") << "11111111111111111111111111" << "" << "admin" << false;
        QTest::newRow("last person filter") << "11110111111111111111111111" << "王芳" << "王芳" << true;
        QTest::newRow("none") << "11110111111111111111111111" << "" << "" << true;
    }
    void ownRecordsOnly()
    {
        QFETCH(QString, rights);
        QFETCH(QString, lastPerson);
        QFETCH(QString, expectedPerson);
        QFETCH(bool, boxEnabled);
        grant(6061, rights);
        session().CurrentListCondition = lastPerson;
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 1));
        w->FormShow();
        QCOMPARE(w->Chb_ExtraGL->isEnabled(), boxEnabled);
        w->TV_Left->setCurrentItem(w->TV_Left->topLevelItem(0));
        w->FilterByCategory();
        const QString p = expectedPerson;
        const int expected = p.isEmpty() ? 360 : ownCount(p, QStringLiteral("1=1"));
        QVERIFY(expected > 0);
        QCOMPARE(w->MatchingRows, expected);
    }

    // A module given by a complete SQL text still keeps the personal view's
    // owner condition and the group's allowed category.
    void sqlTextModuleKeepsOwnerAndCategory()
    {
        SqlQuery::run(QStringLiteral("UPDATE TllMyTable_f SET iFilterOrSqlTxt=1, sSqlTxt=:s WHERE iSerNo=6061"),
                         {{QStringLiteral("s"), ModuleCatalogue::scramble(QStringLiteral("SELECT * FROM tlcustomercom WHERE (sJudge<>'x')"))}});
        const int node = SqlQuery::scalar(QStringLiteral("SELECT IDinfo FROM TllMyBaseInfo WHERE sSortNo='0002' AND iTypeID=6511")).toInt();
        grant(6104, QStringLiteral("11110111111111111111111111"), 1, 1, 1, node);
        session().CurrentUserDbName = QStringLiteral("admin");
        std::unique_ptr<ModuleListWindow> w(openModule(6104, 6061, 1));
        w->FormShow();
        QCOMPARE(w->Llb_MySQSortNo->text(), QStringLiteral("授权管理[普通客户]"));
        QCOMPARE(w->TV_Left->topLevelItem(0)->text(0), QStringLiteral("普通客户"));
        w->SearchMode = 3;
        w->RefreshList(0);
        const int expected = ownCount(QStringLiteral("admin"), QStringLiteral("sSortNo LIKE '0002%'"));
        QVERIFY(expected > 0);
        QCOMPARE(w->MatchingRows, expected);
    }

    // A group limited to its own records keeps that limit on a module given
    // by an SQL text: the person test is added to the text, not put in its
    // place.
    void sqlTextModuleKeepsOwnRecordsOnly()
    {
        SqlQuery::run(QStringLiteral("UPDATE TllMyTable_f SET iFilterOrSqlTxt=1, sSqlTxt=:s WHERE iSerNo=6061"),
                         {{QStringLiteral("s"), ModuleCatalogue::scramble(QStringLiteral("SELECT * FROM tlcustomercom WHERE (iID<=300)"))}});
        grant(6061, QStringLiteral("11111111111111111111111111"));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 1));
        w->FormShow();
        QVERIFY(!w->Chb_ExtraGL->isEnabled());
        w->SearchMode = 3;
        w->RefreshList(0);
        const int expected = ownCount(QStringLiteral("admin"), QStringLiteral("iID<=300"));
        QVERIFY(expected > 0);
        QVERIFY(expected < 300);
        QCOMPARE(w->MatchingRows, expected);
        w->PageFirst();
        QCOMPARE(w->SG_Main->rowCount(), std::min(expected, 50));
    }

    // An SQL text is paged in its own (ascending) order, a page at a time,
    // and the window still opens on the last page.
    void sqlTextModulePages()
    {
        SqlQuery::run(QStringLiteral("UPDATE TllMyTable_f SET iFilterOrSqlTxt=1, sSqlTxt=:s WHERE iSerNo=6061"),
                         {{QStringLiteral("s"), ModuleCatalogue::scramble(QStringLiteral("SELECT * FROM tlcustomercom WHERE (iID<=120)"))}});
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 1));
        w->FormShow();
        auto keys = [&] {
            return QPair<int, int>(w->SG_Main->item(0, 0)->data(Qt::UserRole).toInt(),
                                   w->SG_Main->item(w->SG_Main->rowCount() - 1, 0)->data(Qt::UserRole).toInt());
        };
        QCOMPARE(w->MatchingRows, 120);
        QCOMPARE(keys(), qMakePair(101, 120));
        w->PageFirst();
        QCOMPARE(keys(), qMakePair(1, 50));
        w->PageNext();
        QCOMPARE(keys(), qMakePair(51, 100));
        QCOMPARE(w->StatusPanels[2]->text(), QStringLiteral("第50-100条"));
    }

    void pageSizeStaysInRange_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << "" << 50;
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("negative") << "-5" << 1;
        QTest::newRow("absurd") << "99999999999" << 1000;
        QTest::newRow("text") << "abc" << 50;
        QTest::newRow("normal") << " 30 " << 30;
    }
    void pageSizeStaysInRange()
    {
        QFETCH(QString, stored);
        QFETCH(int, expected);
        UserSettings::write(QStringLiteral("qvfListCount"), stored);
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 1));
        w->FormShow();
        QCOMPARE(w->Pager.pageSize(), expected);
    }

    void styleChoiceIsRemembered()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061));
        w->FormShow();
        w->MM_LVS_LV->trigger();
        QCOMPARE(UserSettings::read(QStringLiteral("qvfListstyle")), QStringLiteral("2"));
        QCOMPARE(w->displayMode(), 2);
        QVERIFY(!w->Pnl_CenterTop->isHidden());
        w->MMN_T_XSMS_DB->trigger();
        QCOMPARE(UserSettings::read(QStringLiteral("qvfListstyle")), QStringLiteral("0"));
        QVERIFY(w->Pnl_CenterTop->isHidden());
        QCOMPARE(w->LV_Main->topLevelItemCount(), 0);
    }

    // The style a window opens in: ordinary lists read one value, product
    // lists another with a default of their own.
    void styleAtOpening_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("listStyle");
        QTest::addColumn<QString>("productStyle");
        QTest::addColumn<int>("expected");
        QTest::newRow("customers") << 6061 << "2" << "0" << 2;
        QTest::newRow("customers, nothing stored") << 6061 << "" << "2" << 0;
        QTest::newRow("products, nothing stored") << 7003 << "2" << "" << 1;
        QTest::newRow("products") << 7003 << "0" << " 2 " << 2;
        QTest::newRow("unknown value") << 6061 << "7" << "" << 0;
    }
    void styleAtOpening()
    {
        QFETCH(int, module);
        QFETCH(QString, listStyle);
        QFETCH(QString, productStyle);
        QFETCH(int, expected);
        UserSettings::write(QStringLiteral("qvfListstyle"), listStyle);
        UserSettings::write(QStringLiteral("qvproListstyle"), productStyle);
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061));
        w->ModuleNo = module;   // the customers' table stands in for the products'
        w->FormShow();
        QCOMPARE(w->displayMode(), expected);
    }

    // A DB-grid title click sorts by that column, descending first, then
    // ascending, one toggle for the window.
    void dbGridTitleClickSorts()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 0));
        QAbstractItemModelTester tester(w->rowsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        showAll(w.get());
        const int nameCol = 1;
        QCOMPARE(w->rowsModel()->columnName(nameCol), QStringLiteral("sName"));
        const QString maxName = SqlQuery::scalar(QStringLiteral("SELECT MAX(sName) FROM tlcustomercom")).toString();
        const QString minName = SqlQuery::scalar(QStringLiteral("SELECT MIN(sName) FROM tlcustomercom")).toString();
        w->SortByColumn(nameCol);
        QCOMPARE(w->rowsModel()->index(0, nameCol).data().toString(), maxName);
        w->SortByColumn(nameCol);
        QCOMPARE(w->rowsModel()->index(0, nameCol).data().toString(), minName);
        QCOMPARE(w->MatchingRows, 360);
    }

    void listViewHint()
    {
        QTreeWidget lv;
        lv.setHeaderLabels({QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("城市")});
        auto *it = new QTreeWidgetItem(&lv, {QStringLiteral("KU-1"), QStringLiteral("甲公司"), QStringLiteral(" ")});
        QCOMPARE(ModuleListWindow::listViewHint(&lv, it), QStringLiteral("【编号】：KU-1   【名称】：甲公司"));
    }

    void columnListCommands()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        w->FormShow();
        QTreeWidget *lv = w->LV_ListTitleSet;
        auto names = [&] {
            QStringList out;
            for (int i = 0; i < 3; ++i)
                out << lv->topLevelItem(i)->text(5);
            return out;
        };
        QCOMPARE(names(), (QStringList{"sNo", "sName", "sSortName"}));
        w->MoveColumnEntry(1);   // nothing selected: the first entry is selected
        QCOMPARE(lv->currentItem(), lv->topLevelItem(0));
        w->MoveColumnEntry(-1);  // the first entry cannot go up
        QVERIFY(!w->ColumnListButtons[2]->isEnabled());
        w->MoveColumnEntry(1);
        QCOMPARE(names(), (QStringList{"sName", "sNo", "sSortName"}));
        QCOMPARE(lv->currentItem(), lv->topLevelItem(1));
        w->ReloadColumns(true);
        QCOMPARE(w->ColumnList, QStringLiteral(" IID,SNAME,SNO,SSORTNAME,SMAINLM,SPHONE,SPROVINCE,SCITY,SZONE,SRESERVE1,"
                                               "SRESPONPEOPLE,SWRITEPEOPLE,DDATE,DRESERVE1,DRESERVE2 "));
        // A title or width typed into the list is what the next page shows.
        lv->topLevelItem(0)->setText(2, QStringLiteral("名称甲"));
        lv->topLevelItem(0)->setText(4, QStringLiteral("123"));
        QCOMPARE(w->checkedColumns().value(0).sFieldNameAli, QStringLiteral("名称甲"));
        QCOMPARE(w->checkedColumns().value(0).iwidth, 123);
        w->CheckAllColumns(true);   // invert: only the hidden ones
        w->ReloadColumns(true);
        QVERIFY(w->ColumnList.startsWith(QStringLiteral(" IID,SSORTNO,SSIMPLENAME,")));
        w->CheckAllColumns(false);
        int checked = 0;
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            checked += lv->topLevelItem(i)->checkState(0) == Qt::Checked;
        QCOMPARE(checked, lv->topLevelItemCount());
    }

    void refusalsWithoutRights_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        const QString tail = QStringLiteral("\n，请先到辅助系统之[系统用户授权]模块授权后再使用");
        QTest::newRow("new") << "new" << QStringLiteral("您没有被授予新增此记录的权限") + tail;
        QTest::newRow("open nothing") << "open" << QStringLiteral("您没有被授予新增记录的权限") + tail;
        QTest::newRow("delete") << "delete" << QStringLiteral("您没有被授予删除记录的权限") + tail;
        QTest::newRow("move") << "move" << QStringLiteral("您没有被授予编辑记录的权限") + tail;
    }
    void refusalsWithoutRights()
    {
        QFETCH(QString, command);
        QFETCH(QString, message);
        grant(6061, QStringLiteral("00000000000000000000000000"), 0, 0, 0);
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        showAll(w.get());
        w->LV_Main->clearSelection();
        env->dialogs.clear();
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom"));
        if (command == QLatin1String("new"))
            w->NewRecord();
        else if (command == QLatin1String("open"))
            w->OpenRecord();
        else if (command == QLatin1String("delete"))
            w->DeleteSelected(false);
        else {
            w->LV_Main->topLevelItem(0)->setSelected(true);
            w->MoveSelectedToCategory(w->TV_Left->topLevelItem(0));
        }
        QCOMPARE(env->dialogs.calls().size(), 1);
        QCOMPARE(env->dialogs.lastText(), message);
        QCOMPARE(env->dialogs.calls().last().title, QStringLiteral("提示"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom")), before);
    }

    void viewOnlyQuestionWithoutEditRight()
    {
        grant(6061, QStringLiteral("11110111111111111111111111"), 1, 0, 1);
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        showAll(w.get());
        w->LV_Main->topLevelItem(0)->setSelected(true);
        env->dialogs.clear();
        env->dialogs.answerNext(DialogCall::No);
        w->OpenRecord();
        QCOMPARE(env->dialogs.calls().size(), 2);
        QCOMPARE(env->dialogs.calls().at(0).title, QStringLiteral("提示：可以打开察看但[不能保存](无编辑权限)"));
        QCOMPARE(env->dialogs.calls().at(1).text, QStringLiteral("放弃打开察看详细信息！"));
        QVERIFY(StandInDialog::opened.isEmpty());
        // Yes opens the record for viewing (the editor refuses to save it).
        env->dialogs.answerNext(DialogCall::Yes);
        w->OpenRecord();
        QCOMPARE(StandInDialog::opened, QStringList{QStringLiteral("TFmCustomer_Edit 6061 %1").arg(w->currentRecordId())});
    }

    // Deleting from a list of a document's lines first warns, with the
    // warning icon and No preselected, that the document is touched; No
    // stops before anything else is asked or deleted.
    void deleteFromLinesWarnsFirst()
    {
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlpriformprolit (iID, iFK6100, sName) VALUES (9001, 1, '打印机')")));
        std::unique_ptr<ModuleListWindow> w(openModule(6101, 6101, 1));
        showAll(w.get());
        w->PageFirst();
        w->SG_Main->setCurrentCell(0, 1);
        QVERIFY(w->currentRecordId() > 0);
        const int lines = count(QStringLiteral("SELECT COUNT(*) FROM tlpriformprolit"));
        env->dialogs.clear();
        env->dialogs.answerNext(DialogCall::No);
        w->DeleteSelected(true);
        QCOMPARE(env->dialogs.calls().size(), 1);
        QCOMPARE(shownQuestion(env->dialogs.calls().first()),
                 QStringLiteral("警告！ | Yes/No | No preselected | warning icon | "
                                "此处删除产品明细，将影响对应关联的主单据，您确定要删除？确认"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tlpriformprolit")), lines);
    }

    // Deleting from the list removes the row, its attachment rows and files;
    // a refused confirmation or a failure changes nothing.
    void deleteWithAttachments()
    {
        const QString path = ListRecordOps::attachmentPath(6061, QStringLiteral("202405"), 77);
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        { QFile f(path); QVERIFY(f.open(QIODevice::WriteOnly)); f.write("x"); }
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO inisys (iID, iPara2, sPara1, sPara4, iflag) VALUES (77, 360, 'a.txt', '202405', 6061)")));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO inisys (iID, iPara2, sPara1, sPara4, iflag) VALUES (78, 360, 'b.txt', '202405', 6066)")));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 1));
        showAll(w.get());
        w->PageFirst();
        w->SG_Main->setCurrentCell(0, 1);
        QCOMPARE(w->currentRecordId(), 360);
        env->dialogs.clear();
        env->dialogs.answerNext(DialogCall::No);
        w->DeleteSelected(true);
        QCOMPARE(env->dialogs.calls().at(0).title, QStringLiteral("警告！"));
        QVERIFY(env->dialogs.calls().at(0).defaultNo);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE iID=360")), 1);
        QVERIFY(modal->seen.isEmpty());   // no notice without a delete
        env->dialogs.answerNext(DialogCall::Yes);
        w->DeleteSelected(true);
        QCOMPARE(modal->seen, QStringList{QStringLiteral("TFmshowdelete")});
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE iID=360")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iID=77")), 0);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iID=78")), 1);   // another module's
        QVERIFY(!QFile::exists(path));
        QCOMPARE(w->MatchingRows, 359);
    }

    // An attachment file that cannot be removed (here a folder with
    // something in it stands where the file should be, which no user, not
    // even root, removes as a file; a read-only folder does the same for
    // everyone but root): the record keeps its row, its attachment rows and
    // its files, all together, and the message names every such file. In
    // the list view the other records selected still go.
    void deleteKeepsRecordsWhoseAttachmentCannotBeRemoved_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("records");
        QTest::newRow("one record in the grid") << 1 << 1;
        QTest::newRow("two of three records in the list view") << 2 << 3;
    }
    void deleteKeepsRecordsWhoseAttachmentCannotBeRemoved()
    {
        QFETCH(int, style);
        QFETCH(int, records);
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, style));
        QList<int> ids;
        if (style == 1) {
            showAll(w.get());
            w->PageFirst();
            w->SG_Main->setCurrentCell(0, 1);
            ids << w->currentRecordId();
        } else {
            ids = selectFirstRows(w.get(), records);
        }
        // Each record gets a plain file; all but the last of several also
        // one that cannot be removed.
        QStringList stuck, plain;
        const int blockedRecords = ids.size() == 1 ? 1 : int(ids.size()) - 1;
        for (int i = 0; i < ids.size(); ++i) {
            const int attachment = 700 + 2 * i;
            plain << ListRecordOps::attachmentPath(6061, QStringLiteral("202405"), attachment);
            QVERIFY(QDir().mkpath(QFileInfo(plain.last()).absolutePath()));
            QFile f(plain.last());
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
            f.close();
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO inisys (iID, iPara2, sPara1, sPara4, iflag) "
                                                    "VALUES (%1, %2, 'a.txt', '202405', 6061)").arg(attachment).arg(ids.at(i))));
            if (i >= blockedRecords)
                continue;
            const QString path = ListRecordOps::attachmentPath(6061, QStringLiteral("202405"), attachment + 1);
            QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
            stuck << path;
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO inisys (iID, iPara2, sPara1, sPara4, iflag) "
                                                    "VALUES (%1, %2, 'b.txt', '202405', 6061)").arg(attachment + 1).arg(ids.at(i))));
        }
        env->dialogs.clear();
        {
            LogWatch::Expect refused(QStringLiteral("cannot be removed"));
            w->DeleteSelected(false);
        }
        for (int i = 0; i < ids.size(); ++i) {
            const bool kept = i < blockedRecords;
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE iID=%1").arg(ids.at(i))), kept ? 1 : 0);
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iflag=6061 AND iPara2=%1").arg(ids.at(i))),
                     kept ? 2 : 0);
            QCOMPARE(QFile::exists(plain.at(i)), kept);
        }
        for (const QString &path : std::as_const(stuck))
            QVERIFY(QFileInfo(path).isDir());
        // Nothing is left aside in the store's folder.
        const QStringList left = QDir(QFileInfo(plain.first()).absolutePath()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(left.filter(QStringLiteral("removing")), QStringList());
        QCOMPARE(env->dialogs.calls().size(), 1);
        QCOMPARE(env->dialogs.calls().first().title, QStringLiteral("警告！"));
        QCOMPARE(env->dialogs.lastText(), FilesAside::blockedMessage(stuck));
        QVERIFY(env->dialogs.lastText().contains(stuck.last()));
    }

    // A deletion of a record with two attachments killed at every moment it
    // changes a file of the data folder: the next start finds the record
    // with both attachment rows and both files under their names, or none
    // of its rows or files, and no second name either way (a killed removal
    // used to leave its second names, and files, for ever; and when the
    // record stayed, its second names, which every backup carried as
    // copies), and opens normally. A car: few
    // indexes, so few moments, and the same deletion as any module's.
    void killedDeleteKeepsRecordAndFilesTogether()
    {
#ifndef START_CHILD
        QSKIP("the start child program is not built");
#else
        if (!KillSweep::available())
            QSKIP("the kill library is not built");
        const int id = count(QStringLiteral("SELECT MIN(iID) FROM tlcarmang"));
        QStringList files;
        for (int attachment : {700, 701}) {
            files << ListRecordOps::attachmentPath(6035, QStringLiteral("202405"), attachment);
            QVERIFY(QDir().mkpath(QFileInfo(files.last()).absolutePath()));
            QFile f(files.last());
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO inisys (iID, iPara2, sPara1, sPara4, iflag) "
                                                    "VALUES (%1, %2, 'a.txt', '202405', 6035)").arg(attachment).arg(id)));
        }
        env->stopProgram();
        const QString data = env->dataDir();
        const auto folderOf = [&](int k) { return env->root() + "/k" + QString::number(k); };
        const auto child = [&](int k, const QString &record, bool kill) {
            KillSweep::Child c = KillSweep::program(QStringLiteral(START_CHILD), {"tlcarmang", "6035", record}, folderOf(k));
            c.kill = kill;
            return c;
        };
        // The folder as a user's program leaves it: started once on its own
        // settings, so that the sweep counts the deletion's moments and not
        // those of a first start.
        QVERIFY(QProcess::execute("cp", {"-a", data, folderOf(-1)}) == 0);
        QVERIFY(KillSweep::run(child(-1, QStringLiteral("0"), false), 0).exitCode == 0);
        // Each deletion runs on a copy of that folder and its settings.
        const auto deletion = [&](int k, bool kill) {
            QProcess::execute("cp", {"-a", folderOf(-1), folderOf(k)});
            QProcess::execute("cp", {"-a", folderOf(-1) + "-config", folderOf(k) + "-config"});
            return child(k, QString::number(id), kill);
        };
        int total = 0;
        const KillSweep::Result whole = KillSweep::run(deletion(0, false), 0, &total);
        QVERIFY2(whole.exitCode == 0 && whole.out.trimmed().endsWith("\ndeleted"), whole.out.constData());
        QVERIFY2(total >= 4, qPrintable(QString::number(total)));
        QStringList killedAt(total + 1);
        KillSweep::sweep(total, [&](int k) { return deletion(k, true); }, [&](const KillSweep::Result &r) {
            QVERIFY2(r.killed, r.err.constData());
            killedAt[r.killAt] = QString::fromUtf8(r.err.trimmed().split('\n').last());
        });
        // The next start opens each folder as any start does (the record id
        // 0 names no row: nothing is deleted); several at once, as the kills.
        QList<KillSweep::Result> next(total + 1);
        KillSweep::sweep(total, [&](int k) { return child(k, QStringLiteral("0"), false); },
                         [&](const KillSweep::Result &r) { next[r.killAt] = r; });
        for (int k = 1; k <= total; ++k) {
            const QString at = QString::number(k) + ": " + killedAt.at(k);
            const QString folder = folderOf(k);
            QVERIFY2(next.at(k).exitCode == 0 && next.at(k).out.trimmed().endsWith("\ndeleted"), qPrintable(at));
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "killed");
            db.setDatabaseName(folder + "/UXDB.db");
            QVERIFY2(db.open(), qPrintable(at));
            const auto rows = [&](const QString &sql) {
                QSqlQuery q(db);
                return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
            };
            const int record = rows(QStringLiteral("SELECT COUNT(*) FROM tlcarmang WHERE iID=%1").arg(id));
            const int attached = rows(QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iflag=6035 AND iPara2=%1").arg(id));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase("killed");
            int present = 0;
            for (const QString &f : std::as_const(files))
                present += QFileInfo(QString(f).replace(data, folder)).isFile();
            int seconds = 0;
            for (QDirIterator it(folder + QStringLiteral("/qvmyfile"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
                seconds += it.next().contains(QLatin1String(FilesAside::SecondNameMark));
            QVERIFY2(seconds == 0 && ((record == 1 && attached == 2 && present == 2) || (record == 0 && attached == 0 && present == 0)),
                     qPrintable(at + QStringLiteral(": record %1, attachment rows %2, files %3, second names %4")
                                         .arg(record).arg(attached).arg(present).arg(seconds)));
        }
#endif
    }

    void deleteSeveralInTheListView()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        const QList<int> ids = selectFirstRows(w.get(), 3);
        env->dialogs.clear();
        w->DeleteSelected(true);
        QCOMPARE(env->dialogs.calls().at(0).text, QStringLiteral("确定要删除选中记录(可多选批量删除),删除后无法恢复？请确认"));
        QCOMPARE(modal->seen, QStringList{QStringLiteral("TFmshowdelete")});   // once for the lot
        for (int id : ids)
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE iID=%1").arg(id)), 0);
        QCOMPARE(w->MatchingRows, 357);
    }

    void deleteFailureLeavesEverythingAndReports()
    {
        // A trigger makes the attachment step fail after the row was deleted.
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO inisys (iID, iPara2, sPara4, iflag) VALUES (90, 359, '202405', 6061)")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TRIGGER qv_block BEFORE DELETE ON inisys BEGIN SELECT RAISE(ABORT, 'blocked'); END")));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 1));
        showAll(w.get());
        w->PageFirst();
        w->SG_Main->setCurrentCell(1, 1);
        QCOMPARE(w->currentRecordId(), 359);
        env->dialogs.clear();
        LogWatch::Expect blocked(QStringLiteral("statement failed: blocked"));
        w->DeleteSelected(false);
        QCOMPARE(env->dialogs.texts(), QStringList({QStringLiteral("访问数据库出现错误！"), QStringLiteral("删除失败")}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE iID=359")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iID=90")), 1);
    }

    void deleteTakesTheLinesOfADocument()
    {
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tlsaleprolit")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tlsaleprolit (iID INTEGER PRIMARY KEY, iFK6025 INTEGER)")));
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS tlsalebill")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tlsalebill (iID INTEGER PRIMARY KEY, sName TEXT)")));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlsalebill VALUES (57, 'a'), (58, 'b')")));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlsaleprolit VALUES (1, 57), (2, 57), (3, 58)")));
        QVERIFY(ListRecordOps::deleteRecords(QStringLiteral("tlsalebill"), QStringLiteral("iID"), 6025, {57}));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tlsalebill")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tlsaleprolit")), 1);
        // A failing line delete undoes the document's delete too.
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TRIGGER qv_lines BEFORE DELETE ON tlsaleprolit BEGIN SELECT RAISE(ABORT, 'x'); END")));
        ListRecordOps::Failure why = ListRecordOps::None;
        LogWatch::Expect refused(QStringLiteral("statement failed: x"));
        QVERIFY(!ListRecordOps::deleteRecords(QStringLiteral("tlsalebill"), QStringLiteral("iID"), 6025, {58}, &why));
        QCOMPARE(why, ListRecordOps::LineRows);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tlsalebill")), 1);
    }

    void moveToCategoryByDrop()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        const QList<int> ids = selectFirstRows(w.get(), 3);
        QTreeWidgetItem *lost = w->TV_Left->findItems(QStringLiteral("流失客户"), Qt::MatchRecursive).value(0);
        QVERIFY(lost);
        env->dialogs.clear();
        w->MoveSelectedToCategory(lost);
        QCOMPARE(env->dialogs.calls().size(), 1);
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("您真的要修改选中记录的类别为[流失客户]?确定[Yes]"));
        for (int id : ids) {
            SqlQuery q(QStringLiteral("SELECT sSortNo, sSortName FROM tlcustomercom WHERE iID=:i"));
            q.bind(QStringLiteral("i"), id);
            QVERIFY(q.open() && q.next());
            QCOMPARE(q.str(QStringLiteral("sSortNo")), QStringLiteral("0004"));
            QCOMPARE(q.str(QStringLiteral("sSortName")), QStringLiteral("流失客户"));
        }
    }

    // Records move one by one: a failing one is reported, the others move,
    // and the list is reloaded only when the last one went through.
    void moveToCategoryGoesOnAfterAFailure_data()
    {
        QTest::addColumn<int>("failing");   // position in the selection
        QTest::addColumn<bool>("reloaded");
        QTest::newRow("first fails") << 0 << true;
        QTest::newRow("last fails") << 2 << false;
    }
    void moveToCategoryGoesOnAfterAFailure()
    {
        QFETCH(int, failing);
        QFETCH(bool, reloaded);
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        const QList<int> ids = selectFirstRows(w.get(), 3);
        for (int id : ids)
            QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sSortNo='0003' WHERE iID=%1").arg(id)));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TRIGGER qv_stop BEFORE UPDATE ON tlcustomercom WHEN old.iID=%1 "
                                                "BEGIN SELECT RAISE(ABORT, 'x'); END").arg(ids.at(failing))));
        QTreeWidgetItem *lost = w->TV_Left->findItems(QStringLiteral("流失客户"), Qt::MatchRecursive).value(0);
        w->StatusPanels[3]->clear();
        env->dialogs.clear();
        LogWatch::Expect stopped(QStringLiteral("statement failed: x"));
        w->MoveSelectedToCategory(lost);
        QCOMPARE(env->dialogs.texts().mid(1), QStringList{QStringLiteral("访问数据库出现错误！")});
        for (int i = 0; i < ids.size(); ++i)
            QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT sSortNo FROM tlcustomercom WHERE iID=%1").arg(ids.at(i))).toString(),
                     QString::fromLatin1(i == failing ? "0003" : "0004"));
        QCOMPARE(!w->StatusPanels[3]->text().isEmpty(), reloaded);
    }

    void warehouseMoveBindsTheNodeText()
    {
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE IF EXISTS qvhproductinfo")));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE qvhproductinfo (iID INTEGER PRIMARY KEY, sSortNo TEXT, sSortName TEXT, swarehouse TEXT)")));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO qvhproductinfo (iID) VALUES (1), (2), (3)")));
        for (int id : {1, 2, 3})
            QVERIFY(ListRecordOps::setRecordCategory(QStringLiteral("qvhproductinfo"), 7003, id, QStringLiteral("0002"),
                                                     QStringLiteral("O'Neil仓")));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM qvhproductinfo WHERE swarehouse='O''Neil仓' AND sSortName='O''Neil仓' AND sSortNo='0002'")), 3);
    }

    void unknownCatalogueColumnIsReported()
    {
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO TllMyFiled_f (iID, iSerNo, sFieldName, sFieldNameAli, iNo) VALUES (6061099, 6061, 'sNoSuchCol', '没有的列', 99)")));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        env->dialogs.clear();
        w->FormShow();
        QVERIFY(env->dialogs.texts().value(0).contains(QStringLiteral("sNoSuchCol")));
        QCOMPARE(w->CbB_ListTitleFieldSet->findText(QStringLiteral("sNoSuchCol")), -1);
        w->TV_Left->setCurrentItem(w->TV_Left->topLevelItem(0));
        w->FilterByCategory();
        QCOMPARE(w->MatchingRows, 360);
    }

    // The module's own catalogue row names a table or column that does not
    // exist: the window says which when it opens, and lists stay empty.
    void moduleRowNamingAMissingColumnIsReported_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("listsFail");
        QTest::newRow("table") << "sTableName" << "tlnosuchtable" << "tlnosuchtable" << true;
        QTest::newRow("key column") << "sIDName" << "iNoSuchKey" << "iNoSuchKey" << true;
        // The whole list (the tree's root) tests no category column.
        QTest::newRow("category column") << "sSortNoName" << "sNoSuchSort" << "sNoSuchSort" << false;
        QTest::newRow("topic column") << "sTopicName" << "sNoSuchTopic" << "sNoSuchTopic" << true;
    }
    void moduleRowNamingAMissingColumnIsReported()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, named);
        QFETCH(bool, listsFail);
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE TllMyTable_f SET %1=:v WHERE iSerNo=6061").arg(column),
                                 {{QStringLiteral("v"), ModuleCatalogue::scramble(value)}}));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        env->dialogs.clear();
        // What the lists still try fails, and is logged with its statement.
        LogWatch::Expect failing(QStringLiteral("statement failed: no such (table|column): ") + value,
                                 listsFail ? LogWatch::MustAppear : LogWatch::MayAppear);
        w->FormShow();
        QVERIFY(!env->dialogs.texts().isEmpty());
        QVERIFY2(env->dialogs.texts().first().contains(named), qPrintable(env->dialogs.texts().first()));
        if (w->TV_Left->topLevelItemCount() > 0) {
            w->TV_Left->setCurrentItem(w->TV_Left->topLevelItem(0));
            w->FilterByCategory();
        }
        w->PageFirst();   // no crash, whatever the lists can still show
    }

    // New and open go through the dispatcher with the requested module, the
    // record and (for a new one) nothing selected meaning a new record.
    void addAndOpenThroughTheDispatcher()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        showAll(w.get());
        w->PageFirst();
        w->TBtn_New->click();
        QCOMPARE(StandInDialog::opened, QStringList{QStringLiteral("TFmCustomer_Edit 6061 0")});
        w->LV_Main->setCurrentItem(w->LV_Main->topLevelItem(3));
        const int id = w->currentRecordId();
        QVERIFY(id > 0);
        w->TBtn_Edit->click();
        QCOMPARE(StandInDialog::opened.value(1), QStringLiteral("TFmCustomer_Edit 6061 %1").arg(id));
        // A double click on an empty place of the list view means a new record.
        w->LV_Main->clearSelection();
        w->OpenRecord();
        QCOMPARE(StandInDialog::opened.value(2), QStringLiteral("TFmCustomer_Edit 6061 0"));
        QCOMPARE(w->SearchMode, 3);   // and then today's records
        QCOMPARE(w->DTP_beginCal->date(), QDate::currentDate());
        QCOMPARE(w->DTP_EndCal->date(), QDate::currentDate());
    }

    // What a new user does first: open the customers from the dispatcher,
    // list them all, turn a page, search, change the style, add, open,
    // delete with confirmation and close the window.
    void aNewUserWorksThroughTheCustomers()
    {
        registerGenericWindows();
        // The edit windows stay the stand-ins that record their opening.
        for (const QString &name : kStandIns)
            WindowRegistry::instance().registerNamed(name, [name](QWidget *p) { return new StandInDialog(name, p); });
        UserSettings::write(QStringLiteral("qvfListstyle"), QStringLiteral("1"));
        UserSettings::write(QStringLiteral("qvfListsearch"), QStringLiteral("1"));
        const Session &s = session();
        ModuleDispatcher().open(
            {.ParentId = 0, .UserId = s.LoginUserId, .UserName = s.CurrentUserName, .ModuleNo = 6061, .ShowMode = 0});
        QPointer<ModuleListWindow> w;
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("My_Fm6061"))
                w = qobject_cast<ModuleListWindow *>(t);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        QCOMPARE(w->SearchMode, 3);   // this week's customers first

        QTreeWidgetItem *root = w->TV_Left->topLevelItem(0);
        QTest::mouseClick(w->TV_Left->viewport(), Qt::LeftButton, {}, w->TV_Left->visualItemRect(root).center());
        QCOMPARE(w->SearchMode, 0);
        QCOMPARE(w->StatusPanels[3]->text(), QStringLiteral("360条"));
        QCOMPARE(w->StatusPanels[2]->text(), QStringLiteral("第0-50条"));
        QTest::mouseClick(w->SBtn_PageListNext, Qt::LeftButton);
        QCOMPARE(w->StatusPanels[2]->text(), QStringLiteral("第50-100条"));
        QCOMPARE(w->SG_Main->item(0, 0)->data(Qt::UserRole).toInt(), 310);

        w->CbB_ListTitleTextSet->setCurrentText(QStringLiteral("单位名称"));
        w->CbB_SearchTxt->lineEdit()->clear();
        w->CbB_SearchTxt->lineEdit()->insert(QStringLiteral("恒信"));   // typed through an input method
        QTest::keyClick(w->CbB_SearchTxt->lineEdit(), Qt::Key_Return);
        QCOMPARE(w->SearchMode, 1);
        const int found = count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sName LIKE '%恒信%'"));
        QVERIFY(found > 0);
        QCOMPARE(w->MatchingRows, found);

        w->MM_LVS_LV->trigger();
        QCOMPARE(w->LV_Main->topLevelItemCount(), 0);   // a style change runs no query
        QTest::mouseClick(w->TBtn_ReFresh, Qt::LeftButton);
        QCOMPARE(w->LV_Main->topLevelItemCount(), std::min(found, 50));

        QTest::mouseClick(w->TBtn_New, Qt::LeftButton);
        QCOMPARE(StandInDialog::opened.value(0), QStringLiteral("TFmCustomer_Edit 6061 0"));
        QTreeWidgetItem *first = w->LV_Main->topLevelItem(0);
        w->LV_Main->setCurrentItem(first);
        const int id = first->data(0, Qt::UserRole).toInt();
        QTest::mouseClick(w->TBtn_Edit, Qt::LeftButton);
        QCOMPARE(StandInDialog::opened.value(1), QStringLiteral("TFmCustomer_Edit 6061 %1").arg(id));

        QTreeWidgetItem *normal = w->TV_Left->findItems(QStringLiteral("普通客户"), Qt::MatchRecursive).value(0);
        QTest::mouseClick(w->TV_Left->viewport(), Qt::LeftButton, {}, w->TV_Left->visualItemRect(normal).center());
        const int inNormal = count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sSortNo LIKE '0002%'"));
        QCOMPARE(w->MatchingRows, inNormal);
        w->LV_Main->clearSelection();
        w->LV_Main->topLevelItem(0)->setSelected(true);
        const int gone = w->selectedListIds().value(0);
        env->dialogs.clear();
        w->PMN_MainList_Del->trigger();
        QCOMPARE(env->dialogs.calls().value(0).title, QStringLiteral("警告！"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE iID=%1").arg(gone)), 0);
        QCOMPARE(w->MatchingRows, inNormal - 1);

        // The search bar's own close button, found by what it says.
        QToolButton *closeSearch = nullptr;
        for (QToolButton *b : w->Pnl_SearchList->findChildren<QToolButton *>())
            if (b->isVisible() && b->text() == QStringLiteral("关闭查询"))
                closeSearch = b;
        QVERIFY(closeSearch);
        QTest::mouseClick(closeSearch, Qt::LeftButton);
        QVERIFY(w->Pnl_SearchList->isHidden());
        QCOMPARE(UserSettings::read(QStringLiteral("qvfListsearch")), QStringLiteral("0"));

        QTest::mouseClick(w->SBtn_Close, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
    }

    // The string grid keeps its first columns in view ("可固定列模式").
    void stringGridKeepsItsFixedColumns()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 1));
        w->SEdt_ContCols->setValue(3);
        showAll(w.get());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        FrozenColumnsView *fixed = w->SG_MainFixed;
        QCOMPARE(fixed->frozenCount(), 3);
        QVERIFY(fixed->isVisible());
        QCOMPARE(fixed->model(), w->SG_Main->model());
        QVERIFY(!fixed->isColumnHidden(2));
        QVERIFY(fixed->isColumnHidden(3));
        QCOMPARE(fixed->width(), w->SG_Main->columnWidth(0) + w->SG_Main->columnWidth(1) + w->SG_Main->columnWidth(2) + 1);
        // Both parts scroll together and share the current row.
        w->SG_Main->verticalScrollBar()->setValue(10);
        QCOMPARE(fixed->verticalScrollBar()->value(), 10);
        fixed->setCurrentIndex(fixed->model()->index(4, 1));
        QCOMPARE(w->SG_Main->currentRow(), 4);
        // A double click on the fixed part opens that row's record.
        w->SG_Main->verticalScrollBar()->setValue(0);
        const QRect cell = fixed->visualRect(fixed->model()->index(4, 1));
        QTest::mouseClick(fixed->viewport(), Qt::LeftButton, {}, cell.center());
        ListGestures::doubleClickAt(fixed->viewport(), cell.center());
        QCOMPARE(w->SG_Main->currentRow(), 4);
        QCOMPARE(StandInDialog::opened.value(0), QStringLiteral("TFmCustomer_Edit 6061 %1").arg(w->currentRecordId()));
        w->SG_Main->horizontalScrollBar()->setValue(w->SG_Main->horizontalScrollBar()->maximum());
        QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("lists_fixed")));
        // A count as large as the grid fixes nothing.
        w->SEdt_ContCols->setValue(1000);
        w->ReloadColumns(true);
        QVERIFY(!fixed->isVisible());
    }

    // A header click sorts the list view, descending first, then ascending.
    void listViewHeaderSorts()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        showAll(w.get());
        w->PageFirst();
        auto column = [&](int c) {
            QStringList out;
            for (int i = 0; i < w->LV_Main->topLevelItemCount(); ++i)
                out << w->LV_Main->topLevelItem(i)->text(c);
            return out;
        };
        QStringList names = column(1);
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
            return a.compare(b, Qt::CaseInsensitive) > 0;
        });
        // A click on the title of the second column, as a user makes it.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QHeaderView *header = w->LV_Main->header();
        const QPoint title(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
        QCOMPARE(column(1), names);
        QCOMPARE(w->LV_Main->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
        std::reverse(names.begin(), names.end());
        QCOMPARE(column(1), names);
        QCOMPARE(w->LV_Main->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    }

    // A page's row holds its texts as one list; everything an item does
    // with a text still works on them: a text set later, in the list or
    // not, other roles beside them, what a drag carries, a copy.
    void listViewItemsHoldTheirPageTexts()
    {
        QTreeWidget view;
        view.setColumnCount(4);
        auto *item = new ListViewItem;
        item->setData(0, Qt::UserRole + 1, 42);
        item->setTexts({QStringLiteral("甲"), QStringLiteral("乙"), QString()});
        view.addTopLevelItem(item);
        QSignalSpy changed(view.model(), &QAbstractItemModel::dataChanged);
        const auto texts = [&](const QTreeWidgetItem *it) {
            QStringList out;
            for (int c = 0; c < 4; ++c)
                out << it->text(c);
            return out;
        };
        QCOMPARE(texts(item), (QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QString(), QString()}));
        QCOMPARE(item->data(0, Qt::UserRole + 1).toInt(), 42);

        const struct
        {
            int column;
            int role;
            QString value;
            int changes;   // dataChanged the list got
        } sets[] = {
            {1, Qt::DisplayRole, QStringLiteral("丙"), 1},
            {1, Qt::EditRole, QStringLiteral("丙"), 0},   // the same text: nothing changed
            {2, Qt::EditRole, QStringLiteral("丁"), 1},
            {3, Qt::DisplayRole, QStringLiteral("戊"), 1},   // past the page's texts: the item's own store
            {0, Qt::ToolTipRole, QStringLiteral("提示"), 1},
        };
        for (const auto &s : sets) {
            changed.clear();
            item->setData(s.column, s.role, s.value);
            QCOMPARE(changed.size(), s.changes);
            QCOMPARE(item->data(s.column, s.role).toString(), s.value);
        }
        QCOMPARE(texts(item), (QStringList{QStringLiteral("甲"), QStringLiteral("丙"), QStringLiteral("丁"), QStringLiteral("戊")}));
        QCOMPARE(item->toolTip(0), QStringLiteral("提示"));
        QCOMPARE(item->text(0), QStringLiteral("甲"));   // a tool tip leaves the text
        QCOMPARE(view.model()->itemData(view.model()->index(0, 1)).value(Qt::DisplayRole).toString(), QStringLiteral("丙"));

        std::unique_ptr<QTreeWidgetItem> copy(item->clone());
        QVERIFY(dynamic_cast<ListViewItem *>(copy.get()));
        QCOMPARE(texts(copy.get()), texts(item));
        QCOMPARE(copy->data(0, Qt::UserRole + 1).toInt(), 42);
        copy->setText(0, QStringLiteral("己"));
        QCOMPARE(item->text(0), QStringLiteral("甲"));   // a copy's texts are its own
    }

    // After the first change, expanding a category node lists it.
    void expandingANodeListsIt()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        w->FormShow();
        QTreeWidgetItem *root = w->TV_Left->topLevelItem(0);
        QTreeWidgetItem *normal = w->TV_Left->findItems(QStringLiteral("普通客户"), Qt::MatchRecursive).value(0);
        QVERIFY(normal && normal->childCount() > 0);
        w->TV_Left->setCurrentItem(root);   // the first change lists nothing
        QCOMPARE(w->SearchMode, 3);
        normal->setExpanded(true);
        QCOMPARE(w->TV_Left->currentItem(), normal);
        QCOMPARE(w->SearchMode, 0);
        QCOMPARE(w->MatchingRows, count(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE sSortNo LIKE '0002%'")));
    }

    // Statistics by day, month or year of a large table show their first
    // groups at once and the rest between the window's events; in the end
    // they are what reading every group at once gives, records without a
    // date and several times of one day included.
    void statisticsOfALargeTableComeInSlices_data()
    {
        QTest::addColumn<int>("grouping");
        QTest::newRow("by day") << 1;
        QTest::newRow("by month") << 2;
        QTest::newRow("by year") << 3;
    }
    void statisticsOfALargeTableComeInSlices()
    {
        QFETCH(int, grouping);
        QVERIFY(SqlQuery::run(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 20001 UNION ALL SELECT i+1 FROM n WHERE i<20800) "
            "INSERT INTO tlcustomercom (iID, sName, sSortNo, dDate) SELECT i, '客户' || i, '0003', CASE WHEN i % 9 = 0 THEN NULL "
            "ELSE date('2023-11-01', '+' || (i * 7 % 500) || ' days') || printf(' %02d:00:00', i % 24) END FROM n")));
        const auto statistics = [grouping](bool sliced) {
            std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
            w->pageReader().setFirstSlicedCount(sliced ? 1000 : std::numeric_limits<int>::max());
            showAll(w.get());
            for (int turns = 0; w->readingAhead() && turns < 1000; ++turns)
                QCoreApplication::processEvents();
            w->StatGrouping = grouping;
            w->Nb_Main->setCurrentIndex(3);
            QElapsedTimer firstTurn;
            firstTurn.start();
            w->RefreshList(0);
            // A turn held up past its time by a busy machine ends after the
            // first day it read; one within it reads its whole first slice.
            const bool heldUp = firstTurn.nsecsElapsed() >= TurnSizedSlice::TargetNs;
            if (sliced) {
                [&] {
                    QCOMPARE(w->MatchingRows, -1);
                    QCOMPARE(w->StatusPanels[3]->text(), QStringLiteral("…条(统计中)"));
                    QVERIFY2(w->LV_Report->topLevelItemCount() > (heldUp ? 0 : 2),
                             qPrintable(QStringLiteral("%1 rows after %2 ms").arg(w->LV_Report->topLevelItemCount())
                                            .arg(firstTurn.elapsed())));
                    QVERIFY(w->readingAhead());
                }();
            }
            // Rows drawn by a slice stay as they are while later ones come:
            // a slice adds its days to the table, and only the day still
            // being read and the total row are drawn anew.
            const auto drawnBefore = [&] {
                int n = 0;
                while (n < w->LV_Report->topLevelItemCount() && w->LV_Report->topLevelItem(n)->data(0, Qt::UserRole + 1).toBool())
                    ++n;
                return n;
            };
            int slices = 0;
            for (int turns = 0; w->readingAhead() && turns < 5000; ++turns) {
                const int drawn = w->LV_Report->topLevelItemCount();
                for (int i = 0; i < drawn; ++i)
                    w->LV_Report->topLevelItem(i)->setData(0, Qt::UserRole + 1, true);
                QCoreApplication::processEvents();
                if (sliced && w->LV_Report->topLevelItemCount() != drawn)
                    ++slices;
                if (sliced)
                    [&] { QVERIFY2(drawnBefore() >= drawn - 2, qPrintable(QStringLiteral("%1 of %2").arg(drawnBefore()).arg(drawn))); }();
            }
            if (sliced && grouping == 1)
                [&] { QVERIFY(slices > 1); }();
            QStringList shown;
            for (int i = 0; i < w->LV_Report->topLevelItemCount(); ++i) {
                QStringList cells;
                for (int c = 0; c < w->LV_Report->columnCount(); ++c)
                    cells << w->LV_Report->topLevelItem(i)->text(c);
                shown << cells.join(QLatin1Char('|'));
            }
            return std::tuple{shown, w->StatusPanels[3]->text(), w->Lbl_ChartTitle->text(), w->MatchingRows};
        };
        const auto atOnce = statistics(false);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(std::get<3>(atOnce) > 2);
        const auto sliced = statistics(true);
        QVERIFY(!QTest::currentTestFailed());
        QCOMPARE(std::get<0>(sliced), std::get<0>(atOnce));
        QCOMPARE(std::get<1>(sliced), std::get<1>(atOnce));
        QCOMPARE(std::get<2>(sliced), std::get<2>(atOnce));
        QCOMPARE(std::get<3>(sliced), std::get<3>(atOnce));
    }

    void statisticsByMonthKeepsYearsApart()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        showAll(w.get());
        w->StatGrouping = 2;
        w->Nb_Main->setCurrentIndex(3);
        w->RefreshList(0);
        const int months = count(QStringLiteral("SELECT COUNT(DISTINCT substr(dDate,1,7)) FROM tlcustomercom"));
        QVERIFY(months > 12);
        QCOMPARE(w->LV_Report->topLevelItemCount(), months + 1);   // and the "合计" row
        QCOMPARE(w->LV_Report->headerItem()->text(1), QStringLiteral("按月统计"));
        QTreeWidgetItem *total = w->LV_Report->topLevelItem(months);
        QCOMPARE(total->text(0), QStringLiteral("合计"));
        QCOMPARE(total->text(2), QStringLiteral("360.00"));
        QCOMPARE(w->Lbl_ChartTitle->text(), QStringLiteral("所有客户 按月分段统计[共360笔]"));
        QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("lists_stat")));
    }
};

QTEST_MAIN(TestModuleListWindow)
#include "tst_modulelistwindow.moc"
