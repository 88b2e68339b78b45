// The list window's clicks and double-clicks as the mouse sends them, on a
// row, beside the rows and on an empty list: the three displays open the
// current record or a new one, the category tree and the topics of the
// statistics page run their condition, and the related grid edits its
// current row or adds one.
#include "listwindowfixture.h"
#include "relatedfixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QListView>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <clock.h>
#include <listgestures.h>
#include <listiconview.h>
#include <listrowsmodel.h>
#include <liststatisticspane.h>
#include <modalrunner.h>
#include <moduleform.h>
#include <recordoverviewpane.h>
#include <relatedrecordspanel.h>
#include <shippedwindows.h>
#include <testenv.h>

using namespace ListWindowFixture;
using namespace RelatedFixture;

namespace {

const QString AllRights = QStringLiteral("11110111111111111111111111");

// The editors the list runs, as "module id".
struct Opened
{
    Opened()
    {
        ModalRunner::setRunner([this](QDialog *d) {
            if (const auto *f = dynamic_cast<ModuleForm *>(d))
                editors << QStringLiteral("%1 %2").arg(f->ModuleNo).arg(f->RecordId);
            return int(QDialog::Rejected);
        });
    }
    ~Opened() { ModalRunner::setRunner({}); }
    QStringList editors;
};

QAbstractItemView *display(ModuleListWindow *w, const QString &style)
{
    if (style == QLatin1String("DB grid"))
        return w->DB_Main;
    if (style == QLatin1String("string grid"))
        return w->SG_Main;
    if (style == QLatin1String("icons"))
        return w->LV_Icons;
    return w->LV_Main;
}

// The key of a display's row.
int keyOf(ModuleListWindow *w, QAbstractItemView *view, int row)
{
    if (view == w->DB_Main)
        return w->rowsModel()->keyAt(row);
    if (view == w->SG_Main)
        return w->SG_Main->item(row, 0)->data(Qt::UserRole).toInt();
    return w->LV_Main->topLevelItem(row)->data(0, Qt::UserRole).toInt();
}

QString firstLine(const QString &caption)
{
    return caption.section(QLatin1Char('\r'), 0, 0).section(QLatin1Char('\n'), 0, 0);
}

// The customers' list in a display style, every record listed, on screen.
ModuleListWindow *shownCustomers(int mode)
{
    ModuleListWindow *w = openModule(6061, 6061, mode);
    showAll(w);
    w->show();
    return w;
}

// The customers' list over its contacts, business contacts, quotes and sales
// bills, each granted.
ModuleListWindow *shownWithRelations()
{
    ensureCustomerRelations();
    onlyCustomerRelations();
    for (int m : {6019, 6067, 6017, 6025})
        grant(m, AllRights);
    return shownCustomers(0);
}

void withoutRelatedRecords(int customer)
{
    for (const char *table : {"tlsalebusin", "tlcustlm", "tlsalechance", "tlsalebill"})
        SqlQuery::run(QStringLiteral("DELETE FROM %1 WHERE iFK6061=:c").arg(QLatin1String(table)),
                      {{QStringLiteral("c"), customer}});
}

QTreeWidgetItem *lastNode(QTreeWidget *tree)
{
    QTreeWidgetItem *last = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        last = *it;
    return last;
}

} // namespace

class TestListClicks : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;

private slots:
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        env->loginAdmin();
        session().CurrentUserGroupNo = 1;
        registerShippedWindows();
        grant(6061, AllRights);
    }
    void cleanup()
    {
        delete env;
        env = nullptr;
    }

    // A double click anywhere in a display opens its current record: below
    // the rows a grid opens the row it keeps current, a list view marks none
    // and starts a new record; an empty list starts one in every display.
    void displaysDoubleClick_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("row");   // the row whose record opens, -1 a new one
        for (const auto &[mode, style] : {std::pair{0, "DB grid"}, {1, "string grid"}, {2, "list view"}, {2, "icons"}}) {
            const bool grid = mode < 2;
            QTest::addRow("%s, on a row", style) << mode << QString(style) << "row" << 0;
            QTest::addRow("%s, below the rows", style) << mode << QString(style) << "beside" << (grid ? 1 : -1);
            QTest::addRow("%s, below the rows, nothing clicked", style) << mode << QString(style) << "listed"
                                                                         << (grid ? 0 : -1);
            QTest::addRow("%s, empty list", style) << mode << QString(style) << "empty" << -1;
        }
    }
    void displaysDoubleClick()
    {
        QFETCH(int, mode);
        QFETCH(QString, style);
        QFETCH(QString, where);
        QFETCH(int, row);
        // Three customers leave room below the rows; none leaves the list empty.
        if (where == QLatin1String("empty"))
            SqlQuery::run(QStringLiteral("DELETE FROM tlcustomercom"));
        else
            SqlQuery::run(QStringLiteral("DELETE FROM tlcustomercom WHERE iID NOT IN "
                                         "(SELECT iID FROM tlcustomercom ORDER BY iID LIMIT 3)"));
        std::unique_ptr<ModuleListWindow> w(shownCustomers(mode));
        if (style == QLatin1String("icons"))
            w->SBtn_LV_Icon->setChecked(true);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QAbstractItemView *view = display(w.get(), style);
        QVERIFY(view->isVisible());
        Opened opened;
        // The second row is current before the gesture; as listed, a grid
        // has its first row current and the list view none.
        if (where == QLatin1String("row") || where == QLatin1String("beside"))
            ListGestures::clickRow(view, 1);
        const int expected = row < 0 ? 0 : keyOf(w.get(), view, row);
        env->dialogs.clear();
        if (where == QLatin1String("row"))
            ListGestures::doubleClickRow(view, row);
        else
            QVERIFY(ListGestures::doubleClickEmpty(view));
        QCOMPARE(opened.editors, QStringList{QStringLiteral("6061 %1").arg(expected)});
        QCOMPARE(env->dialogs.texts(), QStringList());
        if (where != QLatin1String("row") && mode == 2)
            QVERIFY(w->LV_Main->selectedItems().isEmpty());
    }

    // A grid has its first row current once it lists records, whichever
    // way the list came: a category, "刷新", a page turn, or a style chosen
    // and "刷新". "编辑" and Ctrl+E open that record. The list view marks
    // none, so there they start a new record.
    void firstRowIsCurrent_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("how");
        for (const auto &[mode, style] : {std::pair{0, "DB grid"}, {1, "string grid"}, {2, "list view"}}) {
            QTest::addRow("%s, listed", style) << mode << "listed";
            QTest::addRow("%s, refreshed", style) << mode << "refreshed";
            if (mode > 0)
                QTest::addRow("%s, first page", style) << mode << "page";
            QTest::addRow("%s, style chosen again", style) << mode << "style";
        }
    }
    void firstRowIsCurrent()
    {
        QFETCH(int, mode);
        QFETCH(QString, how);
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, mode));
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        ListGestures::clickRow(w->TV_Left, w->TV_Left->topLevelItem(0));   // every customer
        QVERIFY(w->MatchingRows >= 100);
        if (how == QLatin1String("refreshed")) {
            QTest::mouseClick(w->TBtn_ReFresh, Qt::LeftButton);
        } else if (how == QLatin1String("page")) {
            QTest::mouseClick(w->SBtn_PageListFirst, Qt::LeftButton);
        } else if (how == QLatin1String("style")) {
            const QList<QAction *> styles{w->MM_LVS_DB, w->MM_LVS_SG, w->MM_LVS_LV};
            styles.at((mode + 1) % 3)->trigger();
            styles.at(mode)->trigger();
            QTest::mouseClick(w->TBtn_ReFresh, Qt::LeftButton);
        }
        QAbstractItemView *view = display(w.get(), mode == 0 ? "DB grid" : mode == 1 ? "string grid" : "list view");
        QVERIFY(view->model()->rowCount() >= 10);
        const QString expected = QStringLiteral("6061 %1").arg(mode == 2 ? 0 : keyOf(w.get(), view, 0));
        if (mode < 2)
            QCOMPARE(w->currentRecordId(), keyOf(w.get(), view, 0));
        Opened opened;
        env->dialogs.clear();
        QTest::mouseClick(w->TBtn_Edit, Qt::LeftButton);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(opened.editors, (QStringList{expected, expected}));
        QCOMPARE(env->dialogs.texts(), QStringList());
    }

    // The memo tab shows the memo of the record clicked, on every click, on
    // the record already current too: each showing of a knowledge-base
    // entry counts one reading. A click below a grid's rows shows nothing
    // new.
    void memoShownOnEveryClick_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("DB grid") << 0;
        QTest::newRow("string grid") << 1;
        QTest::newRow("list view") << 2;
    }
    void memoShownOnEveryClick()
    {
        QFETCH(int, mode);
        const QString today = Clock::today().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 09:00:00");
        SqlQuery::run(QStringLiteral("DELETE FROM tlservhelplib"));
        for (const auto &[id, memo] : {std::pair{990001, "答案A"}, {990002, "答案B"}})
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tlservhelplib (iID, sName, dDate, sMemo, iReadCou) "
                                                 "VALUES (:i, '问题', :d, :m, 0)"),
                                  {{QStringLiteral("i"), id}, {QStringLiteral("d"), today}, {QStringLiteral("m"), QString::fromUtf8(memo)}}));
        grant(6054, AllRights);
        // The knowledge base opens on this week's entries.
        std::unique_ptr<ModuleListWindow> w(openModule(6054, 6054, mode));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->MatchingRows, 2);
        QAbstractItemView *view = display(w.get(), mode == 0 ? "DB grid" : mode == 1 ? "string grid" : "list view");
        const int a = keyOf(w.get(), view, 0) == 990001 ? 0 : 1;
        const int b = 1 - a;
        RelatedRecordsPanel *p = w->RelatedPanel;
        QCOMPARE(p->currentTab(), 0);
        QCoreApplication::processEvents();
        SqlQuery::run(QStringLiteral("UPDATE tlservhelplib SET iReadCou=0"));
        const auto reads = [](int id) {
            return SqlQuery::scalar(QStringLiteral("SELECT iReadCou FROM tlservhelplib WHERE iID=:i"), {{QStringLiteral("i"), id}}).toInt();
        };
        const auto click = [view](int row) {
            ListGestures::clickRow(view, row);
            QCoreApplication::processEvents();
        };
        click(a);
        QCOMPARE(p->Memo_CenterBottom->toPlainText(), QStringLiteral("答案A"));
        QCOMPARE(reads(990001), 1);
        click(a);
        QCOMPARE(reads(990001), 2);
        click(b);
        QCOMPARE(p->Memo_CenterBottom->toPlainText(), QStringLiteral("答案B"));
        QCOMPARE(reads(990002), 1);
        click(a);
        QCOMPARE(reads(990001), 3);
        QCOMPARE(reads(990002), 1);
        if (mode < 2) {
            QVERIFY(ListGestures::clickEmpty(view));
            QCoreApplication::processEvents();
            QCOMPARE(reads(990001), 3);
            QCOMPARE(p->Memo_CenterBottom->toPlainText(), QStringLiteral("答案A"));
        }
    }

    // A click in the category tree lists its node the first time after the
    // window opens; on the statistics page every click does, below the
    // nodes too.
    void categoryTreeClicks_data()
    {
        QTest::addColumn<bool>("statistics");
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("lists");
        for (const bool stats : {false, true}) {
            const char *page = stats ? "statistics" : "list";
            QTest::addRow("%s page, first click", page) << stats << "first" << true;
            QTest::addRow("%s page, the node again", page) << stats << "again" << stats;
            QTest::addRow("%s page, below the nodes", page) << stats << "beside" << stats;
        }
    }
    void categoryTreeClicks()
    {
        QFETCH(bool, statistics);
        QFETCH(QString, where);
        QFETCH(bool, lists);
        std::unique_ptr<ModuleListWindow> w(shownCustomers(0));
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        if (statistics)
            w->TabC_ListOrChart->setCurrentIndex(1);
        QTreeWidget *tree = w->TV_Left;
        QTreeWidgetItem *root = tree->topLevelItem(0);
        if (where != QLatin1String("first"))
            ListGestures::clickRow(tree, root);
        w->SearchMode = 9;   // what the click leaves shows whether it listed
        if (where == QLatin1String("beside"))
            QVERIFY(ListGestures::clickEmpty(tree));
        else
            ListGestures::clickRow(tree, root);
        QCOMPARE(w->SearchMode, lists ? 0 : 9);
        QCOMPARE(tree->currentItem(), root);
        QVERIFY(root->isSelected());
    }

    // A click in the tree takes the place of a chosen quick view: it is no
    // longer chosen and its tree is cut back.
    void treeClickLeavesTheQuickView()
    {
        std::unique_ptr<ModuleListWindow> w(shownCustomers(0));
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTreeWidget *quick = w->TV_Left_Usally;
        ListGestures::clickRow(quick, quick->topLevelItem(0));
        QCOMPARE(quick->selectedItems().size(), 1);
        const int open = quick->height();
        QCOMPARE(open, 100);
        QVERIFY(ListGestures::clickEmpty(w->TV_Left));
        QVERIFY(quick->selectedItems().isEmpty());
        QVERIFY(quick->height() < open);
    }

    // Entering the tree with no node chosen chooses its last node, which
    // lists it; with a node chosen it stays.
    void enteringTheTree_data()
    {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("no node chosen") << false;
        QTest::newRow("a node chosen") << true;
    }
    void enteringTheTree()
    {
        QFETCH(bool, chosen);
        std::unique_ptr<ModuleListWindow> w(shownCustomers(0));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTreeWidget *tree = w->TV_Left;
        QTreeWidgetItem *root = tree->topLevelItem(0);
        if (!chosen) {
            tree->clearSelection();
            tree->setCurrentItem(nullptr);
        }
        w->DB_Main->setFocus();
        w->SearchMode = 9;
        tree->setFocus(Qt::TabFocusReason);
        QVERIFY(tree->hasFocus());
        QTreeWidgetItem *expected = chosen ? root : lastNode(tree);
        QVERIFY(expected);
        QCOMPARE(tree->currentItem(), expected);
        QVERIFY(expected->isSelected());
        QCOMPARE(w->SearchMode, chosen ? 9 : 0);
    }

    // A topic chosen on the statistics page groups by itself ("自选", or the
    // grouping list back at its first item when that is already chosen),
    // runs the statistics and names the print; beside the topics none is
    // chosen and nothing runs.
    void statisticsTopic_data()
    {
        QTest::addColumn<QString>("before");   // the grouping chosen before
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("runs");
        QTest::newRow("by day, a topic") << "day" << "row" << true;
        QTest::newRow("own grouping, a topic") << "own" << "row" << true;
        QTest::newRow("by day, beside the topics") << "day" << "beside" << false;
    }
    void statisticsTopic()
    {
        QFETCH(QString, before);
        QFETCH(QString, where);
        QFETCH(bool, runs);
        std::unique_ptr<ModuleListWindow> w(shownCustomers(0));
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->TabC_ListOrChart->setCurrentIndex(1);
        ListStatisticsPane *pane = w->StatisticsPane;
        if (before == QLatin1String("day")) {
            QTest::mouseClick(pane->RBtn_Chart_Day, Qt::LeftButton);
            QVERIFY(!pane->RBtn_Chart_Mr->isChecked());
        } else {
            QVERIFY(pane->RBtn_Chart_Mr->isChecked());
            pane->Cbb_ChartSatType->setCurrentIndex(2);
        }
        const int grouping = pane->Cbb_ChartSatType->currentIndex();
        QTreeWidget *topics = w->LV_Left;
        QVERIFY(topics->topLevelItemCount() > 0);
        QTreeWidgetItem *topic = topics->topLevelItem(0);
        w->SearchMode = 9;
        const QString caption = firstLine(w->printCaption());
        QVERIFY(caption != w->ModuleCaption + QStringLiteral("[%%]"));
        if (where == QLatin1String("row"))
            ListGestures::clickRow(topics, topic);
        else
            QVERIFY(ListGestures::clickEmpty(topics));
        QCOMPARE(w->SearchMode, runs ? 2 : 9);
        QCOMPARE(pane->RBtn_Chart_Mr->isChecked(), runs || before == QLatin1String("own"));
        QCOMPARE(pane->Cbb_ChartSatType->currentIndex(), runs ? 0 : grouping);
        QCOMPARE(firstLine(w->printCaption()), runs ? w->ModuleCaption + QStringLiteral("[%%]") : caption);
        if (runs)
            QCOMPARE(w->TopicField, topic->text(1));
        QCOMPARE(topics->selectedItems().isEmpty(), !runs);
    }

    // The quick views and the topic values act on their chosen row wherever
    // they are clicked: the quick view's tree keeps its row and shows it
    // again below the rows, the topic values mark none there and list
    // nothing.
    void sidePanesClicks_data()
    {
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("mode");   // SearchMode afterwards, 9 when nothing ran
        QTest::newRow("quick view, on a row") << "quick" << "row" << 3;
        QTest::newRow("quick view, below the rows") << "quick" << "beside" << 3;
        QTest::newRow("topic value, on a row") << "topic" << "row" << 2;
        QTest::newRow("topic value, below the rows") << "topic" << "beside" << 9;
    }
    void sidePanesClicks()
    {
        QFETCH(QString, pane);
        QFETCH(QString, where);
        QFETCH(int, mode);
        std::unique_ptr<ModuleListWindow> w(shownCustomers(0));
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTreeWidget *list = w->TV_Left_Usally;
        QTreeWidgetItem *row = nullptr;
        if (pane == QLatin1String("quick")) {
            list->topLevelItem(0)->setExpanded(true);
            row = list->topLevelItem(0)->child(0);   // today's new customers
            list->setFixedHeight(240);   // room below the rows
        } else {
            w->PC_LeftTop->setCurrentIndex(1);
            list = w->LV_TopicName;
            row = list->topLevelItem(0);
        }
        QVERIFY(row);
        ListGestures::clickRow(list, row);
        w->SearchMode = 9;
        if (where == QLatin1String("row"))
            ListGestures::clickRow(list, row);
        else
            QVERIFY(ListGestures::clickEmpty(list));
        QCOMPARE(w->SearchMode, mode);
        QCOMPARE(row->isSelected(), mode != 9);
    }

    // The cards, the attachments and the overview's activities are lists: a
    // double click opens the one under it; beside them none is marked, and
    // the attachments say so.
    void relatedListsDoubleClick_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("editors");
        QTest::addColumn<QString>("said");
        QTest::newRow("card") << "cards" << "row" << QStringList{"6019 900091"} << QString();
        QTest::newRow("beside the cards") << "cards" << "beside" << QStringList() << QString();
        QTest::newRow("beside the attachments") << "attachments" << "beside" << QStringList()
                                                << QStringLiteral("请先选择要打开的附件");
        QTest::newRow("activity") << "activities" << "row" << QStringList{"6019 900091"} << QString();
        QTest::newRow("beside the activities") << "activities" << "beside" << QStringList() << QString();
    }
    void relatedListsDoubleClick()
    {
        QFETCH(QString, list);
        QFETCH(QString, where);
        QFETCH(QStringList, editors);
        QFETCH(QString, said);
        std::unique_ptr<ModuleListWindow> w(shownWithRelations());
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const int customer = w->rowsModel()->keyAt(0);
        withoutRelatedRecords(customer);
        addContact(900091, customer, QStringLiteral("上门拜访"), Clock::today().addDays(2), QStringLiteral("拜访"));
        ListGestures::clickRow(w->DB_Main, 0);
        RelatedRecordsPanel *p = w->RelatedPanel;
        QTreeWidget *activities = nullptr;
        if (list == QLatin1String("cards")) {
            for (int t = 0; t < p->TabCtr_CenterBottom->count(); ++t)
                if (p->TabCtr_CenterBottom->tabData(t).toInt() == 6019)
                    p->setCurrentTab(t);
            p->ToggleView(true);
            QCOMPARE(p->lbDays->count(), 1);
        } else if (list == QLatin1String("attachments")) {
            // The attachments' tab shows for a record that has some.
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO inisys (iID, iPara2, sPara1, sPara4, iflag) "
                                                 "VALUES (900092, %1, 'a.txt', '202405', 6061)").arg(customer)));
            p->setCurrentTab(0);
            w->ShowRelatedPanel(true);
            p->PC_Memo->setCurrentIndex(1);
            QVERIFY(p->lvAtt->isVisible());
        } else {
            QVERIFY(w->Overview->MMN_StViZhClick());
            activities = w->Overview->LV_showinfoClat;
            QVERIFY(activities->topLevelItemCount() > 0);
        }
        Opened opened;
        env->dialogs.clear();
        if (list == QLatin1String("cards")) {
            if (where == QLatin1String("row"))
                ListGestures::doubleClickRow(p->lbDays, p->lbDays->item(0));
            else
                QVERIFY(ListGestures::doubleClickEmpty(p->lbDays));
        } else if (list == QLatin1String("attachments")) {
            QVERIFY(ListGestures::doubleClickEmpty(p->lvAtt));
        } else if (where == QLatin1String("row")) {
            ListGestures::doubleClickRow(activities, activities->topLevelItem(0));
        } else {
            QVERIFY(ListGestures::doubleClickEmpty(activities));
        }
        QCOMPARE(opened.editors, editors);
        QCOMPARE(env->dialogs.lastText(), said);
    }

    // The related grid: a double click is "编辑" of the row under it, of the
    // current row below the rows (the first as listed), and "添加记录" where
    // there is no row; a click below the rows keeps the side memo of the
    // current row. Once the editor closes the grid is read again and its
    // first row is current for "编辑".
    void relatedGridClicks_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("opens");   // the business contact that opens, 0 a new one
        QTest::addColumn<int>("then");    // what "编辑" opens afterwards
        QTest::newRow("on a row") << "row" << 900092 << 900091;
        QTest::newRow("below the rows") << "beside" << 900091 << 900091;
        QTest::newRow("below the rows, as listed") << "listed" << 900091 << 900091;
        QTest::newRow("empty grid") << "empty" << 0 << 0;
    }
    void relatedGridClicks()
    {
        QFETCH(QString, where);
        QFETCH(int, opens);
        QFETCH(int, then);
        std::unique_ptr<ModuleListWindow> w(shownWithRelations());
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const int customer = w->rowsModel()->keyAt(0);
        withoutRelatedRecords(customer);
        if (where != QLatin1String("empty")) {
            addContact(900091, customer, QStringLiteral("上门拜访"), Clock::today(), QStringLiteral("拜访"),
                       QStringLiteral("带样品"));
            addContact(900092, customer, QStringLiteral("电话回访"), Clock::today().addDays(-3), QStringLiteral("电话"),
                       QStringLiteral("再约"));
        }
        ListGestures::clickRow(w->DB_Main, 0);
        QCOMPARE(w->currentRecordId(), customer);
        RelatedRecordsPanel *p = w->RelatedPanel;
        int contacts = -1;
        for (int t = 0; t < p->TabCtr_CenterBottom->count(); ++t)
            if (p->TabCtr_CenterBottom->tabData(t).toInt() == 6019)
                contacts = t;
        QVERIFY(contacts > 0);
        p->setCurrentTab(contacts);
        p->ToggleView(false);
        QTableView *grid = p->DBGrid_CenterBottom;
        QVERIFY(grid->isVisible());
        QCOMPARE(p->rowCount(), where == QLatin1String("empty") ? 0 : 2);
        if (where != QLatin1String("empty")) {
            // The newest contact comes first; it is current.
            QCOMPARE(p->rowId(0), 900091);
            QCOMPARE(grid->currentIndex().row(), 0);
        }
        if (where == QLatin1String("row") || where == QLatin1String("beside")) {
            ListGestures::clickRow(grid, 0);
            QCOMPARE(p->Memo_DBG_CrB_Extra->toPlainText(), QStringLiteral("带样品"));
            QVERIFY(ListGestures::clickEmpty(grid));
            QVERIFY(!p->Pnl_Memo_DBG_CrB_Extra->isHidden());
            QCOMPARE(p->Memo_DBG_CrB_Extra->toPlainText(), QStringLiteral("带样品"));
            QCOMPARE(grid->currentIndex().row(), 0);
        }
        Opened opened;
        env->dialogs.clear();
        if (where == QLatin1String("row"))
            ListGestures::doubleClickRow(grid, 1);
        else
            QVERIFY(ListGestures::doubleClickEmpty(grid));
        QTest::mouseClick(p->Sbtn_Edit, Qt::LeftButton);
        QCOMPARE(opened.editors, (QStringList{QStringLiteral("6019 %1").arg(opens), QStringLiteral("6019 %1").arg(then)}));
        QCOMPARE(env->dialogs.texts(), QStringList());
    }
};

QTEST_MAIN(TestListClicks)
#include "tst_listclicks.moc"
