// The work desk's reminder trees: each section's count and first rows on a
// hand-built day, the sections a user's modules allow, what a click on a
// node opens, and the desk itself as the home page opens it.
#include "workdeskfixture.h"

#include <QCalendarWidget>
#include <pictureprobe.h>
#include <smallimages.h>
#include <QCheckBox>
#include <QImage>
#include <QTreeWidgetItemIterator>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <coremodules.h>
#include <editortest.h>
#include <groupmoduletree.h>
#include <listgestures.h>
#include <moduleform.h>
#include <logwatch.h>
#include <rowset.h>
#include <session.h>
#include <shippedwindows.h>
#include <singlewindows.h>
#include <workdeskaction.h>
#include <workdeskwindow.h>
#include <worksections.h>
#include <usersettings.h>
#include <windowopeners.h>

namespace {
using Modules = QList<int>;

// Builds what the sections need without a login or a window: the chosen day, the day taken as
// today, the user and his rights. Day and Today differ, 2024-02-10 and 2024-02-12, so a section
// that uses the wrong one gives a wrong count.
WorkSections::Context context(const Modules &allowed)
{
    WorkSections::Context c;
    c.day = WorkDeskFixture::Day;
    c.today = WorkDeskFixture::Today;
    c.userName = c.userDbName = WorkDeskFixture::User;
    const QSet<int> set(allowed.begin(), allowed.end());
    // The set is captured by value because the rights go on asking it after this function has
    // returned.
    c.rights = WorkDeskRights([set](int m) { return set.contains(m); });
    return c;
}

// The modules allowed when a test wants the sections complete. A section whose module is missing
// here would be left out or replaced by a refusal, and its data row would fail.
const Modules Everything{6061, 6104, 6066, 6105, 6067, 6017, 6103, 6025, 6102, 7001, 7015, 6012, 6109, 6059, 6076,
                         6019, 6108, 6089, 6090, 6083, 6086, 6092};

// Compares the beginning of the caption, since count and unit follow the title. The first match in
// tree order wins and null means there is none, so the title given must be long enough to tell
// similar sections apart.
const WorkTree::Section *section(const QList<WorkTree::Group> &tree, const QString &title, QString *group = nullptr)
{
    for (const WorkTree::Group &g : tree)
        for (const WorkTree::Section &s : g.sections)
            if (s.node.text.startsWith(title)) {
                if (group)
                    *group = g.node.text;
                return &s;
            }
    return nullptr;
}

// Flattens the tree into lines, with two blanks before a section and none before a group. One list
// comparison then covers order, grouping and counts, and the same lines serve as the failure text
// when a section is missing.
QStringList captions(const QList<WorkTree::Group> &tree)
{
    QStringList list;
    for (const WorkTree::Group &g : tree) {
        list << g.node.text;
        for (const WorkTree::Section &s : g.sections)
            list << QStringLiteral("  ") + s.node.text;
    }
    return list;
}

// Shared by the data functions of both trees, because compareSection() fetches exactly these
// columns whichever test is running.
void sectionColumns()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("module");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("more");   // data of the more node, 0 for none
}

// Looks up the section of the current data row and compares it whole. QFETCH reads the row of the
// running test, so it works in this helper too. A failed check leaves just the helper, which is
// why callers have nothing after the call.
void compareSection(const QList<WorkTree::Group> &tree)
{
    QFETCH(QString, title);
    QFETCH(QString, caption);
    QFETCH(int, module);
    QFETCH(QStringList, rows);
    QFETCH(int, more);
    const WorkTree::Section *s = section(tree, title);
    QVERIFY2(s, qPrintable(captions(tree).join('\n')));
    // A section whose query failed also has no rows; checking this first keeps an error from
    // passing as an empty result.
    QVERIFY(!s->failed);
    QCOMPARE(s->node.text, caption);
    // Section nodes carry the negative module number and record rows a positive id, which is how a
    // double click can later tell them apart.
    QCOMPARE(s->node.data, -module);
    QStringList texts;
    for (const WorkTree::Node &n : s->rows)
        texts << n.text;
    QCOMPARE(texts, rows);
    QCOMPARE(s->hasMore, more != 0);
    if (more != 0) {
        QCOMPARE(s->more.data, more);
        QCOMPARE(s->more.image, WorkTree::MoreImage);
    }
}

// Walks the tree from the top, parents before children, and returns the first node whose text
// begins with start, or null. Collapsed branches are searched too.
QTreeWidgetItem *findNode(QTreeWidget *tree, const QString &start)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0).startsWith(start))
            return *it;
    return nullptr;
}

// Looks the desk up by its registered name after opening it. Opening again has to bring back the
// same window, so a second call returns the same pointer.
WorkDeskWindow *openDesk()
{
    // What the home page's "我的工作台" does.
    WindowOpeners::showWorkbench();
    return qobject_cast<WorkDeskWindow *>(SingleWindows::find(QStringLiteral("TFmRemindCRMWork")));
}

// Both names are replaced together: changing just one would let the desk mix the records of two
// people. Call it before openDesk(), which fills the trees.
void actAs(const QString &user)
{
    session().CurrentUserName = session().CurrentUserDbName = user;
}

// Leaves the user's group only the modules given.
void keepModules(const Modules &kept)
{
    QStringList list;
    for (int m : kept)
        list << QString::number(m);
    // Rows with numbers of 0 or below are left alone. The module numbers are integers and are
    // joined into the text, as a list cannot be bound to one parameter; the group number is bound.
    QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iUserGroupNo=:g AND iSerNo>0 AND iSerNo NOT IN (")
                              + list.join(',') + QStringLiteral(")"),
                          {{"g", session().CurrentUserGroupNo}}));
    // The group's modules are held in memory, so without reloading, the desk would go on with the
    // rights from before the deletion.
    GroupModuleTree::instance().reload(session().CurrentUserGroupNo);
}
} // namespace

// Some tests build the section trees directly from a context, others open the desk and click on
// it. The run object supplies the environment with its dialog recorder, and the script that
// answers modal editors; it is started and stopped around each data row.
class TestWorkDesk : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

private slots:
    void init()
    {
        registerShippedWindows();
        QVERIFY(run.start());
        // The row of that name works on the data the program comes with, so the hand-built day is
        // not loaded for it. Tests without data rows have no tag, compare as unequal and get the
        // hand-built day.
        if (QTest::currentDataTag() != QByteArrayLiteral("demonstration data"))
            QVERIFY(WorkDeskFixture::load());
    }
    void cleanup()
    {
        // The windows are dropped before the run stops, while the program they belong to is still
        // there.
        SingleWindows::clear();
        run.stop();
    }

    // The desk as the home page opens it: the chosen day's contacts and
    // trees, the date texts, the button back to today, one desk only.
    void deskOfTheDay()
    {
        actAs(WorkDeskFixture::User);
        WorkDeskWindow *w = openDesk();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->selectedDate(), QDate::currentDate());
        QCOMPARE(w->Lbl_Today->text(), QDate::currentDate().toString("yyyy-MM-dd"));
        // The desk opens on the computer's real date, for which the count is not known, so just
        // the beginning of the title is compared. From the chosen day on, the counts are exact.
        QVERIFY(w->Lbl_BusTit->text().startsWith(QStringLiteral("今日商务日程(")));
        QCOMPARE(w->Calendar_Main->firstDayOfWeek(), Qt::Sunday);

        w->chooseDay(WorkDeskFixture::Day);
        QVERIFY(!w->followsToday());
        QCOMPARE(w->Lbl_Today->text(), QStringLiteral("2024-02-10"));
        QCOMPARE(w->Lbl_BusTit->text(), QStringLiteral("今日商务日程(1)项"));
        QVERIFY2(w->Lbl_TayYl->text().startsWith(QStringLiteral("2024年2月10日 星期六 ")), qPrintable(w->Lbl_TayYl->text()));
        QCoreApplication::processEvents();   // the layout follows the new text
        // The date text changes its length with the day; the label has to grow with it or the end
        // would be cut off.
        QVERIFY(w->Lbl_TayYl->width() >= w->Lbl_TayYl->sizeHint().width());
        QCOMPARE(w->SG_BusIness->rowCount(), 1);
        QCOMPARE(w->businessId(0), 1101);
        QVERIFY(w->SG_BusIness->item(0, 1)->text().startsWith(QStringLiteral("拜访\r\n联系人：王一\r\n甲公司")));
        QTreeWidgetItem *due = findNode(w->TV_MyWork, QStringLiteral("今日需要回访联系的客户"));
        QVERIFY(due);
        QCOMPARE(due->text(0), QStringLiteral("今日需要回访联系的客户  2 个"));
        QCOMPARE(due->childCount(), 2);
        // Groups start unfolded and sections folded, so the desk first shows the counts alone.
        QVERIFY(!due->isExpanded());
        QVERIFY(due->parent()->isExpanded());
        QCOMPARE(w->TV_TeamWork->topLevelItemCount(), 0);   // built when its page is first shown
        QVERIFY(TestEnv::lookAt(w, QStringLiteral("workdesk")));

        // A day without contacts keeps one empty row.
        w->chooseDay(WorkDeskFixture::Day.addDays(-1));
        QCOMPARE(w->Lbl_BusTit->text(), QStringLiteral("今日商务日程(0)项"));
        QCOMPARE(w->SG_BusIness->rowCount(), 1);
        QCOMPARE(w->businessId(0), -1);

        // "今天" goes back to the computer's date and shows it.
        w->backToToday();
        QVERIFY(w->followsToday());
        QCOMPARE(w->selectedDate(), QDate::currentDate());
        QCOMPARE(w->Lbl_Today->text(), QDate::currentDate().toString("yyyy-MM-dd"));
        QVERIFY(w->Lbl_BusTit->text().startsWith(QStringLiteral("今日商务日程(")));

        // The month buttons keep the day of the month, or the month's last.
        w->chooseDay(QDate(2024, 1, 31));
        // 31 January plus a month becomes 29 February, the last day of that leap month. Going back
        // gives 29 January, not the 31st, because the step starts from the day now selected.
        w->nextMonth();
        QCOMPARE(w->selectedDate(), QDate(2024, 2, 29));
        w->previousMonth();
        QCOMPARE(w->selectedDate(), QDate(2024, 1, 29));

        QCOMPARE(openDesk(), w);
        // Opening the desk again brings up the same window, and its entry in the list of open
        // windows must not be doubled.
        QCOMPARE(session().OpenWindowList.count(QStringLiteral("4970")), 1);

        // The auto-open box: stored, and "退出" only while it is off.
        QVERIFY(!w->Sbtn_Close->isHidden());
        // Two clicks switch the box on and off again. Each click stores the setting at once and
        // swaps the state of the exit button with it.
        w->chk_AutoRemind->click();
        QCOMPARE(UserSettings::read(QStringLiteral("myasisremind")), QStringLiteral("1"));
        QVERIFY(w->Sbtn_Close->isHidden());
        w->chk_AutoRemind->click();
        QCOMPARE(UserSettings::read(QStringLiteral("myasisremind")), QStringLiteral("0"));
        QVERIFY(!w->Sbtn_Close->isHidden());
        QVERIFY(run.env->dialogs.calls().isEmpty());
    }

    // A double click on a tree wherever it lands: a row opens its record,
    // "浏览更多" the module's list, a section unfolds and opens nothing;
    // beside the nodes the node chosen before is opened, or nothing when
    // none is.
    void doubleClicksOnTheTrees_data()
    {
        QTest::addColumn<bool>("team");
        QTest::addColumn<QString>("section");
        // Counted from 0 below the section: with three rows shown, 0 to 2 are records and 3 is the
        // "浏览更多" node.
        QTest::addColumn<int>("child");        // -1: the section itself
        QTest::addColumn<QString>("place");    // "node", "beside", "beside, none chosen"
        // What must have opened: "form/record id" for an editor, "list n" for a module window, and
        // an empty text for nothing at all.
        QTest::addColumn<QString>("opened");
        QTest::newRow("my work: a row") << false << "我的进行中商机报价记录" << 0 << "node" << "FmEditSaleChance/405";
        QTest::newRow("my work: more") << false << "我的进行中商机报价记录" << 3 << "node" << "list 6103";
        QTest::newRow("my work: a section") << false << "我的进行中商机报价记录" << -1 << "node" << "";
        // The double click hits no node, so the row chosen beforehand decides and its record
        // opens.
        QTest::newRow("my work: beside, a row chosen")
            << false << "我的进行中商机报价记录" << 0 << "beside" << "FmEditSaleChance/405";
        QTest::newRow("my work: beside, none chosen") << false << "" << -1 << "beside, none chosen" << "";
        QTest::newRow("team work: a row") << true << "所有进行中销售单" << 0 << "node" << "FmEdittlsalebill/503";
        // A node below this section is a record like the others, yet it leads to the module's list
        // and not to an editor.
        QTest::newRow("team work: a receivable opens its list") << true << "销售应收款与开票" << 0 << "node" << "list 6083";
        QTest::newRow("team work: beside, more chosen") << true << "所有跟踪商机报价" << 3 << "beside" << "list 6017";
        QTest::newRow("team work: beside, none chosen") << true << "" << -1 << "beside, none chosen" << "";
    }
    void doubleClicksOnTheTrees()
    {
        QFETCH(bool, team);
        QFETCH(QString, section);
        QFETCH(int, child);
        QFETCH(QString, place);
        QFETCH(QString, opened);
        actAs(WorkDeskFixture::User);
        WorkDeskWindow *w = openDesk();
        QVERIFY(w);
        // High enough that some room stays below the unfolded nodes, which the clicks beside them
        // need.
        w->resize(1100, 1500);
        w->chooseDay(WorkDeskFixture::Day);
        QTreeWidget *tree = team ? w->TV_TeamWork : w->TV_MyWork;
        // The tree's parent is its tab page. The team's tree is empty until that page is shown, so
        // the switch has to come before the search for a node.
        w->Pctrl_Work->setCurrentWidget(tree->parentWidget());
        QCoreApplication::processEvents();
        QTreeWidgetItem *node = nullptr;
        if (!section.isEmpty()) {
            node = findNode(tree, section);
            QVERIFY(node);
            QVERIFY(!node->isExpanded());
            // The section unfolds under a double click, as a tree does.
            ListGestures::doubleClickRow(tree, node);
            QVERIFY(node->isExpanded());
            if (child >= 0)
                node = node->child(child);
        }
        run.modal->seen.clear();
        // Module lists are windows and not dialogs, so the script does not see them. They are
        // found afterwards as the entries missing from this earlier list.
        const QStringList windowsBefore = session().OpenWindowList;
        QStringList editors;
        // Notes the form and the record it was opened with, then rejects it so that no data
        // changes. -2 marks a dialog that is no module form and therefore has no record id.
        run.modal->then([&editors](QDialog *d) {
            auto *f = dynamic_cast<ModuleForm *>(d);
            editors << d->objectName() + "/" + QString::number(f ? f->RecordId : -2);
            return int(QDialog::Rejected);
        });
        if (place == "node") {
            ListGestures::doubleClickRow(tree, node);
        } else {
            if (node)
                ListGestures::clickRow(tree, node);
            QVERIFY(ListGestures::hasEmptyPoint(tree));
            ListGestures::doubleClickAt(tree->viewport(), ListGestures::emptyPoint(tree));
            // The click into the empty area must leave the current node as it was. When none was
            // chosen node is null, and the tree must still have no current item.
            QCOMPARE(tree->currentItem(), node);
        }
        // If nothing opened, the prepared step is still waiting; it is removed so that it cannot
        // answer some later dialog.
        run.modal->steps.clear();
        for (const QString &module : session().OpenWindowList)
            if (!windowsBefore.contains(module))
                editors << "list " + module;
        QCOMPARE(editors.join(','), opened);
        QVERIFY(run.env->dialogs.calls().isEmpty());
    }

    // A double click on the day's contacts: the current row's contact is
    // edited; where the grid holds none (a day without contacts keeps one
    // empty row) a new one is added.
    void doubleClicksOnTheContacts_data()
    {
        QTest::addColumn<int>("dayOffset");
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("opened");   // the editor's record, 0 for a new one
        QTest::newRow("a row with a contact") << 0 << "row" << 1101;
        QTest::newRow("beside the rows, a contact current") << 0 << "beside" << 1101;
        // The day before has no contact and the grid shows its one empty row. Record 0 stands for
        // a new contact, so the empty row acts as an invitation to add one.
        QTest::newRow("a row without a contact") << -1 << "row" << 0;
        QTest::newRow("beside the rows, no contact") << -1 << "beside" << 0;
    }
    void doubleClicksOnTheContacts()
    {
        QFETCH(int, dayOffset);
        QFETCH(QString, place);
        QFETCH(int, opened);
        actAs(WorkDeskFixture::User);
        WorkDeskWindow *w = openDesk();
        QVERIFY(w);
        w->chooseDay(WorkDeskFixture::Day.addDays(dayOffset));
        QCoreApplication::processEvents();
        QCOMPARE(w->SG_BusIness->rowCount(), 1);
        QList<int> records;
        run.modal->then(EditorTest::noteRecord(&records));
        if (place == "row") {
            ListGestures::doubleClickRow(w->SG_BusIness, 0);
        } else {
            // The single click makes row 0 current first; the double click beside the rows then
            // has to fall back on that row.
            ListGestures::clickRow(w->SG_BusIness, 0);
            QVERIFY(ListGestures::doubleClickEmpty(w->SG_BusIness));
        }
        run.modal->steps.clear();
        QCOMPARE(records, QList<int>{opened});
        // One editor per double click: two would mean that the grid and its empty area both
        // reacted to the same event.
        QCOMPARE(run.modal->seen.size(), 1);
        QVERIFY(run.env->dialogs.calls().isEmpty());
    }

    // The team's page is built when first shown.
    void teamPageBuiltWhenShown()
    {
        actAs(WorkDeskFixture::User);
        WorkDeskWindow *w = openDesk();
        QVERIFY(w);
        w->chooseDay(WorkDeskFixture::Day);
        QCOMPARE(w->TV_TeamWork->topLevelItemCount(), 0);
        // Switching the page builds the tree at once, so its nodes can be searched without
        // handling events first. The events are processed further down, before the picture is
        // taken.
        w->Pctrl_Work->setCurrentWidget(w->Pctrl_Work_Teamwork);
        QTreeWidgetItem *bills = findNode(w->TV_TeamWork, QStringLiteral("所有进行中销售单"));
        QVERIFY(bills);
        QCOMPARE(bills->text(0), QStringLiteral("所有进行中销售单  2 笔"));
        QCoreApplication::processEvents();
        QVERIFY(TestEnv::lookAt(w, QStringLiteral("workdesk-team")));
        QVERIFY(run.env->dialogs.calls().isEmpty());
    }

    // A salesman with his own customers and quotes only: the team's page
    // tells him what he may not see, and nothing opens past his rights.
    void salesmanReadsTheTeamPage()
    {
        actAs(WorkDeskFixture::User);
        // Rights are cut down before the desk opens, because the trees are built from them. 4970
        // has to stay in the list, since it is the desk's own module.
        keepModules({4970, 6104, 6103, 6108});
        WorkDeskWindow *w = openDesk();
        QVERIFY(w);
        w->chooseDay(WorkDeskFixture::Day);
        QVERIFY(findNode(w->TV_MyWork, QStringLiteral("我的进行中商机报价记录  5 笔")));
        QVERIFY(!findNode(w->TV_MyWork, QStringLiteral("我的进行中的销售单记录")));
        w->Pctrl_Work->setCurrentWidget(w->Pctrl_Work_Teamwork);
        // In place of the team's customer sections there is a single line naming the missing
        // right.
        QTreeWidgetItem *refused = findNode(w->TV_TeamWork, QStringLiteral("您没有察看所有客户单位信息的权限"));
        QVERIFY(refused);
        QCOMPARE(refused->childCount(), 0);
        // Icons cannot be compared directly. An equal cache key shows that both come from the same
        // cached picture, here the one for refusals.
        QCOMPARE(refused->icon(0).cacheKey(), SmallImages::icon(128).cacheKey());
        QVERIFY(!findNode(w->TV_TeamWork, QStringLiteral("客户资源调度提醒")));
        // The refusal is a section without a record, so a double click opens nothing and brings up
        // no further message.
        ListGestures::doubleClickRow(w->TV_TeamWork, refused);
        QVERIFY(run.modal->seen.isEmpty());
        QVERIFY(run.env->dialogs.calls().isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(TestEnv::lookAt(w, QStringLiteral("workdesk-salesman")));
    }

    // Numbers are padded on the left to three characters so that the captions line up, but longer
    // ones are not cut.
    void countText_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "  0";
        QTest::newRow("one digit") << 7 << "  7";
        QTest::newRow("three digits") << 999 << "999";
        // Kept to three characters, 1005 would read 005: a wrong count.
        QTest::newRow("four digits stay whole") << 1005 << "1005";
        QTest::newRow("five digits") << 20460 << "20460";
    }
    void countText()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(WorkTree::countText(count), text);
    }

    // A row gives the beginning of the title, the full caption with its count, the module, the
    // rows in order and the data of the more node. The texts show the data as stored for the
    // chosen day 2024-02-10, with 2024-02-12 as today.
    void myWork_data()
    {
        sectionColumns();
        QTest::newRow("1 customers due") << "今日需要回访联系的客户" << "今日需要回访联系的客户  2 个" << 6104
            << QStringList{"甲公司 来源：网络 联系人：王一", "丙公司 来源：电话 联系人：王三"} << 0;
        QTest::newRow("2 dealers due") << "今日需回访联系的经销商" << "今日需回访联系的经销商  1 个" << 6105
            << QStringList{"经销甲 来源：介绍 联系人：孙一"} << 0;
        // The month is taken from the chosen day, so in February a birthday on the 25th counts
        // although that day has not come yet.
        QTest::newRow("3 birthdays of the month") << "我的本月过生日的联系人" << "我的本月过生日的联系人  1 人" << 6067
            << QStringList{"生日：02-25 联系人甲 单位：甲公司 电话：139,010"} << 0;
        // Five quotes count, the three newest are shown and the more node leads to the other two.
        // Its data is the negative module number.
        QTest::newRow("4 quotes, three of five and more") << "我的进行中商机报价记录" << "我的进行中商机报价记录  5 笔" << 6103
            << QStringList{"2024-02-20 客户E 联系人：L5 金额：500.00元", "2024-02-04 客户D 联系人：L4 金额：400.00元",
                           "2024-02-03 客户C 联系人：L3 金额：300.00元"} << -6103;
        QTest::newRow("5 sales bills") << "我的进行中的销售单记录" << "我的进行中的销售单记录  1 笔" << 6102
            << QStringList{"2024-02-03 客户一 联系人：A 金额：1200.00元"} << 0;
        QTest::newRow("6 sales contracts") << "我的销售合同（进行中）" << "我的销售合同（进行中）  1 笔" << 7001
            << QStringList{"进行中 甲方:甲方一 金额：10000.00 有效期：2024-01-01至2024-02-29"} << 0;
        QTest::newRow("7 purchase contracts") << "我的采购合同（进行中）" << "我的采购合同（进行中）  1 笔" << 7015
            << QStringList{"进行中 乙方:乙方一 金额：300.00 有效期：2024-02-01至2024-02-29"} << 0;
        // An order may name several people in one field. The user has to be found as a whole name
        // in that list, so a longer name beginning with his does not match.
        QTest::newRow("8 service orders naming him in a list") << "我的受理中的服务单记录" << "我的受理中的服务单记录  1 个" << 6109
            << QStringList{"维修 客户：客户一 联系人：A 受理日期：2024-02-08"} << 0;
        QTest::newRow("9 documents to approve") << "我的等待审核的呈批文件" << "我的等待审核的呈批文件  1 份" << 6059
            << QStringList{"[待审]采购申请 呈批人：张三 初审人：王五 终审人：赵六 2024-02-09"} << 0;
        // The period runs back from the chosen day: 1 February lies 9 days before the 10th and is
        // well inside the 20.
        QTest::newRow("10 announcements of 20 days") << "最近20天发布的公告信息" << "最近20天发布的公告信息  1 份" << 6076
            << QStringList{"【紧急重要公告】：放假通知 2024-02-01 行政部：王五 公告中"} << 0;
        QTest::newRow("11 contacted today") << "今日由我已联系过的客户" << "今日由我已联系过的客户  1 个" << 6061
            << QStringList{"已联系：乙公司 联系人：王二"} << 0;
        QTest::newRow("12 entered today") << "今日由我新增的客户记录" << "今日由我新增的客户记录  1 个" << 6061
            << QStringList{"乙公司 来源：展会 联系人：王二"} << 0;
        QTest::newRow("13 dealers entered today") << "今日由我新增经销商记录" << "今日由我新增经销商记录  1 个" << 6105
            << QStringList{"经销甲 来源：介绍 联系人：孙一"} << 0;
        QTest::newRow("14 business contacts") << "今日由我执行的商务联系" << "今日由我执行的商务联系  1 项" << 6019
            << QStringList{"拜访 客户：甲公司 联系人：王一"} << 0;
        // The journals are listed whole: five rows and no more node, where the quotes stop at
        // three.
        QTest::newRow("15 journal lists all, no more") << "今日  我的业务工作日志" << "今日  我的业务工作日志  5 份" << 6090
            << QStringList{"待批示 日志五", "待批示 日志四", "已批示 日志三", "待批示 日志二", "待批示 日志一"} << 0;
        QTest::newRow("16 shared pool") << "共享客户池中客户" << "共享客户池中客户  1 个" << 6061
            << QStringList{"戊公司 联系人：王五 业务员：团队共享"} << 0;
        // The date in the text is the day the customer was entered, since there is no last contact
        // to show.
        QTest::newRow("17 never contacted") << "从未联系的客户数" << "从未联系的客户数  1 个" << 6061
            << QStringList{"甲公司 联系人：王一 录入：01-05"} << 0;
        // 25 days before 2024-02-12 is 2024-01-18: that whole day counts.
        QTest::newRow("18 overdue") << "过警戒期(25天未联系)" << "过警戒期(25天未联系)  2 个" << 6061
            << QStringList{"丙公司 联系人：王三 上次联系：01-01", "己公司 联系人：王六 上次联系：01-18"} << 0;
    }
    void myWork()
    {
        compareSection(WorkSections::buildMyWork(context(Everything)));
    }

    // The same columns as for the user's own tree. The rows here mostly end with the salesman's
    // name, as records of several people stand together, and the counts take in 李四's records too.
    void teamWork_data()
    {
        sectionColumns();
        QTest::newRow("1 customers due") << "今日需要联系客户" << "今日需要联系客户  3 个" << 6061
            << QStringList{"甲公司 来源：网络 联系人：王一 业务员：张三", "丁公司 来源：网络 联系人：王四 业务员：李四",
                           "丙公司 来源：电话 联系人：王三 业务员：张三"} << 0;
        QTest::newRow("2 dealers due") << "今日需联系经销商" << "今日需联系经销商  2 个" << 6066
            << QStringList{"经销甲 来源：介绍 联系人：孙一 业务员：张三", "经销乙 来源：介绍 联系人：孙二 业务员：李四"} << 0;
        // Six quotes against five in the user's own tree: 李四's quote for 客户G joins them and takes
        // second place by its date, pushing 客户C out of the first three.
        QTest::newRow("3 quotes, more") << "所有跟踪商机报价" << "所有跟踪商机报价  6 笔" << 6017
            << QStringList{"2024-02-20 客户E 联系人：L5 金额：500.00元 业务员：张三",
                           "2024-02-07 客户G 联系人：L7 金额：700.00元 业务员：李四",
                           "2024-02-04 客户D 联系人：L4 金额：400.00元 业务员：张三"} << -6017;
        QTest::newRow("4 sales bills") << "所有进行中销售单" << "所有进行中销售单  2 笔" << 6025
            << QStringList{"2024-02-04 客户三 联系人：C 金额：50.00元 业务员：李四",
                           "2024-02-03 客户一 联系人：A 金额：1200.00元 业务员：张三"} << 0;
        // The month of the chosen day decides: a contract running until 29 February ends within
        // it.
        QTest::newRow("5 sales contracts ending this month") << "本月到期销售合同" << "本月到期销售合同  1 份" << 7001
            << QStringList{"有效期限：2024-02-29 甲方：甲方一 金额：10000.00 生效日期：2024-01-01 状态进行中 业务员：张三"} << 0;
        QTest::newRow("6 purchase contracts, the last day whole") << "本月到期采购合同" << "本月到期采购合同  1 份" << 7015
            << QStringList{"有效期限：2024-02-29 乙方:乙方一 金额：300.00 生效日期：2024-02-01 状态进行中 业务员：张三"} << 0;
        // The amount in brackets is what is still open. The date of 11 February is already past on
        // the 12th, which gives this row its alert picture in rowImages().
        QTest::newRow("7 receivables") << "销售应收款与开票" << "销售应收款与开票  1 笔" << 6083
            << QStringList{"收款期限：2024-02-11：[200.00]元 对方：客户一 业务员：张三"} << 0;
        QTest::newRow("8 to deliver") << "销售应发货的记录" << "销售应发货的记录  1 笔" << 6086
            << QStringList{"交货期限：2024-02-15：未出库数量[6.00] 对方：客户一 业务员：张三"} << 0;
        // Both products lie below their minimum. The one with nothing in stock comes first and is
        // marked by the alert picture.
        QTest::newRow("9 stock below its minimum") << "产品库存不足预警" << "产品库存不足预警  2 笔" << 6092
            << QStringList{"库存量：0.0 P1 产品一 规格一 所属仓库：总仓", "库存量：8.0 P4 产品四  所属仓库：总仓"} << 0;
        // The user's own open orders, as on his own tab: 张三丰's and 李四's are not his.
        QTest::newRow("10 his open service orders") << "受理中的服务单" << "受理中的服务单  1 个" << 6012
            << QStringList{"维修 客户：客户一 联系人：A 受理日期：2024-02-08"} << 0;
        QTest::newRow("11 contacted today") << "今日所有已联系客户" << "今日所有已联系客户  1 个" << 6061
            << QStringList{"已联系：乙公司 联系人：王二 业务员：张三"} << 0;
        QTest::newRow("12 entered today") << "今日所有的新增客户" << "今日所有的新增客户  2 个" << 6061
            << QStringList{"丁公司 来源：网络 联系人：王四 业务员：李四", "乙公司 来源：展会 联系人：王二 业务员：张三"} << 0;
        QTest::newRow("13 dealers entered today") << "今日所有的新经销商" << "今日所有的新经销商  1 个" << 6066
            << QStringList{"经销甲 来源：介绍 联系人：孙一 业务员：张三"} << 0;
        QTest::newRow("14 business contacts") << "今日所有的商务联系" << "今日所有的商务联系  2 项" << 6019
            << QStringList{"拜访 客户：甲公司 联系人：王一 业务员：张三", "电话 经销商：经销甲 联系人：孙一 业务员：李四"} << 0;
        QTest::newRow("15 journals, all") << "今日所有的业务日志" << "今日所有的业务日志  6 份" << 6089
            << QStringList{"待批示 日志六 业务员：李四", "待批示 日志五 业务员：张三", "待批示 日志四 业务员：张三",
                           "已批示 日志三 业务员：张三", "待批示 日志二 业务员：张三", "待批示 日志一 业务员：张三"} << 0;
        // Four customers and three rows, so there is a more node. Several sections share module
        // 6061, and its number would not tell which list to open; the node therefore carries a
        // value of its own.
        QTest::newRow("16 past protection, more") << "过保护期(20天未联系)" << "过保护期(20天未联系)  4 个" << 6061
            << QStringList{"戊公司 联系人：王五 上次联系：11-01", "丙公司 联系人：王三 上次联系：01-01",
                           "己公司 联系人：王六 上次联系：01-18"} << int(WorkSections::TeamOverdue);
        QTest::newRow("17 shared pool") << "共享客户池中客户" << "共享客户池中客户  1 个" << 6061
            << QStringList{"戊公司 联系人：王五 业务员：团队共享"} << 0;
        // Exactly three customers fit without a more node.
        QTest::newRow("18 never contacted") << "从未联系过的客户" << "从未联系过的客户  3 个" << 6061
            << QStringList{"辛公司 联系人： 录入：05-01", "甲公司 联系人：王一 录入：01-05", "丁公司 联系人：王四 录入：02-10"} << 0;
        // The label for the salesman stays in the text with nothing behind it, which shows that
        // the field is empty and not left out.
        QTest::newRow("19 without salesman") << "未分配业务员客户" << "未分配业务员客户  1 个" << 6061
            << QStringList{"辛公司 联系人： 业务员："} << 0;
    }
    void teamWork()
    {
        WorkSections::Context c = context(Everything);
        // The period is part of the context, and the caption "过保护期(20天未联系)" repeats it, so the
        // number has to be set before the tree is built.
        c.protectDays = 20;
        compareSection(WorkSections::buildTeamWork(c));
    }

    // Pictures that mark rows: a quote dated from today on, a receivable or
    // delivery due, a product out of stock; the announcements' own.
    void rowImages()
    {
        const auto mine = WorkSections::buildMyWork(context(Everything));
        const auto team = WorkSections::buildTeamWork(context(Everything));
        const WorkTree::Section *quotes = section(mine, QStringLiteral("我的进行中商机报价记录"));
        // The first quote is dated 20 February, after today's 12th, and gets picture 119. The
        // second, of 4 February, is past and keeps the ordinary one.
        QCOMPARE(quotes->rows.at(0).image, 119);
        QCOMPARE(quotes->rows.at(1).image, WorkTree::RowImage);
        QCOMPARE(quotes->rows.at(1).selectedImage, WorkTree::RowSelectedImage);
        const WorkTree::Section *notes = section(mine, QStringLiteral("最近20天发布的公告信息"));
        QCOMPARE(notes->rows.at(0).image, 51);
        QCOMPARE(notes->rows.at(0).selectedImage, 66);
        // The receivable was due on 11 February, before today, and shows the alert. The delivery
        // below is due on the 15th and still has the plain picture.
        QCOMPARE(section(team, QStringLiteral("销售应收款与开票"))->rows.at(0).image, 45);
        QCOMPARE(section(team, QStringLiteral("销售应发货的记录"))->rows.at(0).image, WorkTree::RowImage);
        const WorkTree::Section *stock = section(team, QStringLiteral("产品库存不足预警"));
        // Stock 0.0 is marked; the second product still has 8.0 and is below its minimum without
        // being out of stock.
        QCOMPARE(stock->rows.at(0).image, 45);
        QCOMPARE(stock->rows.at(1).image, WorkTree::RowImage);
    }

    // Every picture the desk and the assistant name draws something: the
    // nodes of both trees, the alert and announcement rows, the contacts'
    // states and the sort arrows. One pass over the table: each row would
    // start the program again.
    void namedPicturesAreDrawn()
    {
        // The role is printed when a picture draws nothing, so a failure says where the gap would
        // be seen and not just its number.
        const struct { int image; const char *role; } named[] = {
            {0, "sort ascending"}, {1, "sort descending"}, {15, "more rows"}, {24, "contact done"},
            {25, "contact cancelled"}, {40, "contact planned"}, {45, "alert"}, {51, "announcement row"},
            {66, "announcement row chosen"}, {83, "deliveries"}, {115, "team group"}, {119, "quote from today on"},
            {122, "work journal"}, {125, "row"}, {126, "row chosen"}, {128, "refused section"}, {130, "birthdays"},
            {143, "business in progress"}, {144, "announcements"}, {145, "stock warning"}, {155, "partners"},
            {157, "service orders"}, {162, "receivables"}, {163, "awaiting approval"}, {172, "own group"},
        };
        for (const auto &n : named)
            QVERIFY2(PictureProbe::drawsAPicture(SmallImages::icon(n.image)), n.role);
    }

    // Every node of both pages shows its picture, on the hand-built day and
    // on the demonstration data; a chosen row shows its chosen picture. The
    // trees draw no expand buttons and no lines: left of a node there is
    // only background.
    void everyNodeShowsItsPicture_data()
    {
        QTest::addColumn<bool>("handBuilt");
        QTest::newRow("hand-built day") << true;
        // init() recognises this row by its name and then leaves out the hand-built day, so the
        // name has to be the same in both places.
        QTest::newRow("demonstration data") << false;
    }
    void everyNodeShowsItsPicture()
    {
        QFETCH(bool, handBuilt);
        const auto shows = [](const QTreeWidgetItem *item, int image) {
            return item->icon(0).cacheKey() == SmallImages::icon(image).cacheKey();
        };
        // On the demonstration data the user stays the one the run logged in, and the day stays
        // the computer's date.
        if (handBuilt)
            actAs(WorkDeskFixture::User);
        WorkDeskWindow *w = openDesk();
        QVERIFY(w);
        w->resize(1100, 1500);
        if (handBuilt)
            w->chooseDay(WorkDeskFixture::Day);
        // Shows the team's page once so that its tree exists; the loop below goes over both trees.
        w->Pctrl_Work->setCurrentWidget(w->Pctrl_Work_Teamwork);
        for (QTreeWidget *tree : {w->TV_MyWork, w->TV_TeamWork}) {
            QVERIFY(tree->topLevelItemCount() > 0);
            tree->expandAll();
            QSet<qint64> pictures;
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                QVERIFY2(PictureProbe::drawsAPicture((*it)->icon(0)), qPrintable((*it)->text(0)));
                // Collected by cache key while walking, so the presence of a certain picture can
                // be asked afterwards without a second walk.
                pictures << (*it)->icon(0).cacheKey();
            }
            const int group = tree == w->TV_MyWork ? 172 : 115;
            QVERIFY(shows(tree->topLevelItem(0), group));
            // Row and more pictures can be demanded just on the hand-built day, where such nodes
            // are known to exist. What the demonstration data shows depends on today's date.
            if (!handBuilt)
                continue;
            QVERIFY(pictures.contains(SmallImages::icon(125).cacheKey()));
            QVERIFY(pictures.contains(SmallImages::icon(15).cacheKey()));
        }
        if (handBuilt) {
            QTreeWidgetItem *notice = findNode(w->TV_MyWork, QStringLiteral("最近20天发布的公告信息"))->child(0);
            QVERIFY(shows(notice, 51));
            QTreeWidgetItem *due = findNode(w->TV_TeamWork, QStringLiteral("销售应收款与开票"))->child(0);
            QVERIFY(shows(due, 45));
            QTreeWidgetItem *row = findNode(w->TV_MyWork, QStringLiteral("今日需要回访联系的客户"))->child(0);
            QVERIFY(shows(row, 125));
            // Choosing a row changes its picture from 125 to 126. Moving on to the announcement
            // gives that one its own chosen picture 66 and must return the first row to 125.
            w->TV_MyWork->setCurrentItem(row);
            QVERIFY(shows(row, 126));
            w->TV_MyWork->setCurrentItem(notice);
            QVERIFY(shows(notice, 66));
            QVERIFY(shows(row, 125));
        }
        for (QTreeWidget *tree : {w->TV_MyWork, w->TV_TeamWork}) {
            // The page has to be in front and laid out before it is grabbed, or rectangles and
            // pixels would not belong together.
            w->Pctrl_Work->setCurrentWidget(tree->parentWidget());
            QCoreApplication::processEvents();
            const QImage shown = tree->viewport()->grab().toImage();
            for (QTreeWidgetItemIterator it(tree); *it; ++it) {
                const QRect r = tree->visualItemRect(*it);
                if (!(*it)->parent()) {
                    // A top node starting at the very left shows that no space is kept for expand
                    // buttons. There is nothing left of it to examine, so the pixel check is
                    // skipped.
                    QCOMPARE(r.left(), 0);   // no root decoration
                    continue;
                }
                // Nodes reaching below the grabbed picture have no complete pixels to read and are
                // passed over.
                if (r.bottom() >= shown.height())
                    continue;
                // Gathers the colours in the strip between the left edge and the node. A single
                // colour means plain background; a line or an expand button would add a second.
                QSet<QRgb> left;
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = 0; x < r.left(); ++x)
                        left << shown.pixel(x, y);
                QVERIFY2(left.size() == 1, qPrintable((*it)->text(0)));
            }
            QVERIFY(TestEnv::lookAt(w, QStringLiteral("workdesk-pictures-") + (handBuilt ? "day-" : "demo-")
                                           + QString::number(w->Pctrl_Work->currentIndex())));
        }
        QVERIFY(run.env->dialogs.calls().isEmpty());
    }

    // Exactly three rows give no more node, four give one; the stock and
    // money sections never have one.
    void moreNodes()
    {
        // Two of the five quotes go, which leaves exactly the three that fit.
        QVERIFY(SqlQuery::run("DELETE FROM tlsalechance WHERE iID IN (404,405)"));
        auto mine = WorkSections::buildMyWork(context(Everything));
        const WorkTree::Section *three = section(mine, QStringLiteral("我的进行中商机报价记录"));
        QCOMPARE(three->rows.size(), 3);
        QVERIFY(!three->hasMore);
        // The fourth quote. It is too old to be among the three rows, but its existence alone must
        // bring up the more node.
        QVERIFY(SqlQuery::run("INSERT INTO tlsalechance (iID,sEmsale,shabitus,dDate) VALUES (410,'张三','进行中','2024-01-01 00:00:00')"));
        mine = WorkSections::buildMyWork(context(Everything));
        QVERIFY(section(mine, QStringLiteral("我的进行中商机报价记录"))->hasMore);
        // Lifts the minimum of the products that have one to 100, so that all of them run short. A
        // minimum of -1 marks a product without one.
        QVERIFY(SqlQuery::run("UPDATE qvhproductinfo SET fwhmin=100, sReserve2='销售中' WHERE fwhmin<>-1"));
        const auto team = WorkSections::buildTeamWork(context(Everything));
        const WorkTree::Section *stock = section(team, QStringLiteral("产品库存不足预警"));
        QCOMPARE(stock->count, 3);   // the product without a minimum stays out
        QCOMPARE(stock->rows.size(), 3);
        QVERIFY(!stock->hasMore);
    }

    // The groups and sections a user's modules give, and the refusals of
    // the team's tree.
    void groupsByRights_data()
    {
        QTest::addColumn<bool>("team");
        QTest::addColumn<Modules>("allowed");
        QTest::addColumn<QStringList>("tree");
        // Three groups remain although they hold nothing, while "业务跟进" and "客户资源" are left out
        // when no section of theirs is allowed. The next row brings both back.
        QTest::newRow("own tree, no module at all") << false << Modules{}
            << QStringList{"客户提醒", "行政办公", "工作回顾"};
        QTest::newRow("own tree, own customers and quotes only") << false << Modules{6104, 6103}
            << QStringList{"客户提醒", "  今日需要回访联系的客户  2 个", "  我的本月过生日的联系人  1 人", "业务跟进",
                           "  我的进行中商机报价记录  5 笔", "行政办公", "工作回顾", "  今日由我已联系过的客户  1 个",
                           "  今日由我新增的客户记录  1 个", "客户资源", "  共享客户池中客户  1 个", "  从未联系的客户数  1 个",
                           "  过警戒期(25天未联系)  2 个"};
        // The team's tree does not silently leave out a forbidden section but puts a refusal in
        // its place. Without any bills or quotes the group "所有业务跟进" is missing, and the two
        // contract refusals follow directly after those for customers and dealers.
        QTest::newRow("team tree, no module at all") << true << Modules{}
            << QStringList{"所有客户提醒", "  您没有察看所有客户单位信息的权限", "  您没有察看所有经销商信息的权限",
                           "  您没有察看销售合同模块权限", "  您没有察看采购合同模块权限", "进销存管理提醒",
                           "  您没有察看销售应收款的权限", "  您没有察看销售应发货的权限", "  您没有察看产品库存警戒权限",
                           "业务员工作督导"};
        // 6104 covers the user's own customers and does not open the team's, so that refusal
        // stays. 6025 brings the group "所有业务跟进", which now takes in the contract refusals.
        QTest::newRow("team tree, own customers and all bills") << true << Modules{6104, 6025}
            << QStringList{"所有客户提醒", "  您没有察看所有客户单位信息的权限", "  您没有察看所有经销商信息的权限",
                           "所有业务跟进", "  所有进行中销售单  2 笔", "  您没有察看销售合同模块权限",
                           "  您没有察看采购合同模块权限", "进销存管理提醒", "  您没有察看销售应收款的权限",
                           "  您没有察看销售应发货的权限", "  您没有察看产品库存警戒权限", "业务员工作督导"};
    }
    void groupsByRights()
    {
        QFETCH(bool, team);
        QFETCH(Modules, allowed);
        QFETCH(QStringList, tree);
        const auto built = team ? WorkSections::buildTeamWork(context(allowed)) : WorkSections::buildMyWork(context(allowed));
        QCOMPARE(captions(built), tree);
        for (const WorkTree::Group &g : built) {
            QCOMPARE(g.node.image, team ? WorkTree::GroupImageTeamWork : WorkTree::GroupImageMyWork);
            // Refusals are recognised by how their text begins. Such a line must not carry rows or
            // a more node, as those would show data the user may not see.
            for (const WorkTree::Section &s : g.sections)
                if (s.node.text.startsWith(QStringLiteral("您没有")))
                    QVERIFY(s.node.image == WorkTree::RefusedImage && s.rows.isEmpty() && !s.hasMore);
        }
    }

    // The chosen day moves sections 1-3 and 10-15, not the others.
    void earlierDay()
    {
        WorkSections::Context c = context(Everything);
        // Only the chosen day moves; today remains 12 February. A section that follows today must
        // therefore give the same result as before.
        c.day = QDate(2024, 3, 2);
        const auto tree = WorkSections::buildMyWork(c);
        QCOMPARE(section(tree, QStringLiteral("今日需要回访联系的客户"))->count, 0);
        // The birthdays follow into March: the first row is now the one on the 2nd.
        QCOMPARE(section(tree, QStringLiteral("我的本月过生日的联系人"))->rows.at(0).text.left(8), QStringLiteral("生日：03-02"));
        // Twenty days before 2 March is 11 February, so the announcement of the 1st has dropped
        // out.
        QCOMPARE(section(tree, QStringLiteral("最近20天发布的公告信息"))->count, 0);
        QCOMPARE(section(tree, QStringLiteral("我的进行中商机报价记录"))->count, 5);
        // Overdue customers are counted back from today, so both are still there.
        QCOMPARE(section(tree, QStringLiteral("过警戒期"))->count, 2);
    }

    // A customer without salesman has the field empty or unset; both count.
    void unassignedEmptyOrUnset()
    {
        QVERIFY(SqlQuery::run("INSERT INTO tlcustomercom (iID,sName,sMainlm,sResponPeople,dDate,dReserve2) VALUES "
                              "(109,'壬公司','王九',NULL,'2024-02-01 00:00:00','2024-02-09 00:00:00')"));
        const auto tree = WorkSections::buildTeamWork(context(Everything));
        const WorkTree::Section *none = section(tree, QStringLiteral("未分配业务员客户"));
        // One customer of the hand-built day has the field empty, the new one has NULL. A plain
        // comparison with an empty text would miss the second, because NULL equals nothing in SQL.
        QCOMPARE(none->count, 2);
        QCOMPARE(none->rows.size(), 2);
        QCOMPARE(none->rows.at(0).text, QStringLiteral("壬公司 联系人：王九 业务员："));
    }

    // The customers a salesman entered on the day and the shared pool are
    // read through an index comparing without letter case; the salesman
    // must still be the very name, as in every other section.
    void salesmanComparedExactly()
    {
        // Three customers of the same day whose salesmen differ in letter case alone. An index
        // that ignores case finds all three for "Ann", so a second, exact comparison has to leave
        // just 111.
        QVERIFY(SqlQuery::run("INSERT INTO tlcustomercom (iID,sName,sMainlm,sResponPeople,dDate) VALUES "
                              "(111,'大写公司','王十一','Ann','2024-02-10 09:00:00'),"
                              "(112,'小写公司','王十二','ann','2024-02-10 10:00:00'),"
                              "(113,'全大写公司','王十三','ANN','2024-02-10 11:00:00')"));
        WorkSections::Context c = context(Everything);
        c.userName = c.userDbName = QStringLiteral("Ann");
        const WorkTree::Section *entered = section(WorkSections::buildMyWork(c), QStringLiteral("今日由我新增的客户记录"));
        QVERIFY(entered);
        QCOMPARE(entered->count, 1);
        QCOMPARE(entered->rows.size(), 1);
        QCOMPARE(entered->rows.at(0).text, QStringLiteral("大写公司 来源： 联系人：王十一"));
        // The pool by the same index: a customer of "Ann" is nobody's pool.
        const WorkTree::Section *pool = section(WorkSections::buildTeamWork(c), QStringLiteral("共享客户池中客户"));
        QVERIFY(pool);
        QCOMPARE(pool->count, 1);
    }

    // The sections over the large tables read an index made for them,
    // count without a pass over the table and, where the index is in their
    // order, read their first rows without sorting every match. A condition
    // written otherwise than its index would leave the desk slow without
    // any other sign.
    void sectionsReadTheirIndexes_data()
    {
        QTest::addColumn<bool>("team");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("index");   // named in the count's or the rows' plan
        QTest::addColumn<bool>("covering");   // the count reads no row
        QTest::addColumn<bool>("ordered");    // the rows come in the index's order
        // The names are those of the indexes in the database. Renaming one, or wording a section's
        // condition differently from it, makes its row fail.
        QTest::newRow("team: never contacted") << true << "从未联系过的客户" << "ix_tlcustomercom_never" << true << true;
        QTest::newRow("team: without salesman") << true << "未分配业务员客户" << "ix_tlcustomercom_unassigned" << true << true;
        QTest::newRow("team: customers due") << true << "今日需要联系客户" << "ix_tlcustomercom_next" << true << true;
        QTest::newRow("team: receivables") << true << "销售应收款与开票" << "ix_tlsalebill_open_receivable" << true << true;
        QTest::newRow("team: to deliver") << true << "销售应发货的记录" << "ix_tlsalebill_open_delivery" << true << true;
        QTest::newRow("team: sales contracts ending") << true << "本月到期销售合同" << "ix_tjConBaseInfo_running_end" << true
                                                      << true;
        QTest::newRow("team: purchase contracts ending") << true << "本月到期采购合同" << "ix_tjBuyConBaseInfo_running_end"
                                                         << true << true;
        QTest::newRow("team: stock below minimum") << true << "产品库存不足预警" << "ix_qvhproductinfo_short" << true << true;
        QTest::newRow("own: never contacted") << false << "从未联系的客户数" << "ix_tlcustomercom_owner_never" << true << true;
        QTest::newRow("own: entered today") << false << "今日由我新增的客户记录" << "ix_tlcustomercom_respon" << true << true;
        QTest::newRow("own: shared pool") << false << "共享客户池中客户" << "ix_tlcustomercom_respon" << true << true;
        QTest::newRow("team: shared pool") << true << "共享客户池中客户" << "ix_tlcustomercom_respon" << true << true;
        QTest::newRow("own: birthdays") << false << "我的本月过生日的联系人" << "ix_tlcustlm_owner_birthmonth" << true << true;
        // For this section and the next it is enough that the index is used and the table is not
        // read through. Their counts may look into rows, and their results may be sorted.
        QTest::newRow("own: purchase contracts") << false << "我的采购合同" << "ix_tjBuyConBaseInfo_writer_running" << false
                                                 << false;
        QTest::newRow("own: documents to approve") << false << "我的等待审核的呈批文件" << "ix_tloffercondoc_offer" << false
                                                   << false;
    }
    void sectionsReadTheirIndexes()
    {
        QFETCH(bool, team);
        QFETCH(QString, title);
        QFETCH(QString, index);
        QFETCH(bool, covering);
        QFETCH(bool, ordered);
        const WorkSections::Context c = context(Everything);
        // Takes the definitions and not a finished tree, because the SQL text and its parameters
        // are needed here.
        const QList<WorkTree::SectionDef> defs = team ? WorkSections::teamWorkSections(c) : WorkSections::myWorkSections(c);
        const auto def = std::find_if(defs.begin(), defs.end(), [&](const WorkTree::SectionDef &d) { return d.title.startsWith(title); });
        QVERIFY(def != defs.end());
        // Asks SQLite how it would run the statement and returns the steps as lines, with the
        // section's own parameters bound. If the question itself fails the text is empty, and the
        // check for the index name below then fails as well.
        const auto plan = [&](const QString &sql) {
            const std::optional<RowSet> steps = RowSet::read(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, def->params);
            QStringList lines;
            for (qsizetype i = 0; steps && i < steps->size(); ++i)
                lines << steps->text(i, QStringLiteral("detail"));
            return lines.join(QLatin1Char('\n'));
        };
        const QString counted = plan(WorkTree::countSql(*def));
        const QString shown = plan(WorkTree::rowsSql(*def));
        // A step that ends right after the table's name reads the table without an index. "SCAN t
        // USING COVERING INDEX x" goes on after the name and is not matched. The multiline option
        // lets the end mark apply to each step and not just to the last.
        const QRegularExpression tablePass(QStringLiteral("SCAN \\w+$"), QRegularExpression::MultilineOption);
        const QString both = counted + QStringLiteral("\n--\n") + shown;
        QVERIFY2(!both.contains(tablePass), qPrintable(both));
        // The word boundary keeps a name from matching a longer one that begins with it, since an
        // underscore counts as part of a word. It is enough for either statement to name the
        // index.
        QVERIFY2(QRegularExpression(QStringLiteral("INDEX ") + index + QStringLiteral("\\b")).match(both).hasMatch(), qPrintable(both));
        // Reads as "if covering is expected, the count's plan must say so"; rows that expect
        // nothing pass. The next check has the same form.
        QVERIFY2(!covering || counted.contains(QStringLiteral("COVERING INDEX")), qPrintable(counted));
        // SQLite reports a temporary B-tree when it has to sort or group by itself. Its absence
        // shows that the rows already arrive in the order of the index.
        QVERIFY2(!ordered || !shown.contains(QStringLiteral("TEMP B-TREE")), qPrintable(shown));
    }

    // One failing section is shown as failed; the others still fill.
    void failingSection()
    {
        // Without its table the announcements' query is bound to fail, while the other sections do
        // not touch this table.
        QVERIFY(SqlQuery::run("DROP TABLE tlannounce"));
        QList<WorkTree::Group> tree;
        {
            // The expected log line is limited to the building of the tree, which is declared
            // outside so that it can be examined afterwards.
            LogWatch::Expect failed(QStringLiteral("tlannounce"));
            tree = WorkSections::buildMyWork(context(Everything));
        }
        const WorkTree::Section *notes = section(tree, QStringLiteral("最近20天发布的公告信息"));
        QVERIFY(notes && notes->failed);
        QVERIFY(notes->rows.isEmpty());
        // Exactly one message is collected, which shows that the error stayed within its own
        // section.
        QCOMPARE(WorkTree::failures(tree), QStringList{QStringLiteral("访问数据现错误-提供公告20100610-02！")});
        QCOMPARE(section(tree, QStringLiteral("过警戒期"))->count, 2);
        QCOMPARE(section(tree, QStringLiteral("今日由我执行的商务联系"))->count, 1);
    }

    void periodDays_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("logged");
        // An empty setting means that nothing was chosen, so the default of 25 applies without a
        // log line. Text that is no number, or a negative one, also gives 25 but is logged,
        // because somebody entered it.
        QTest::newRow("empty") << "" << 25 << false;
        QTest::newRow("blank") << "  " << 25 << false;
        QTest::newRow("number") << "40" << 40 << false;
        QTest::newRow("number with blanks") << " 7 " << 7 << false;
        QTest::newRow("not a number") << "abc" << 25 << true;
        QTest::newRow("negative") << "-3" << 25 << true;
    }
    void periodDays()
    {
        QFETCH(QString, raw);
        QFETCH(int, days);
        QFETCH(bool, logged);
        // The expectation exists just for rows that must log. It is created inside the optional
        // and lives until the end of the test, so it covers the call below.
        std::optional<LogWatch::Expect> line;
        if (logged)
            line.emplace(QStringLiteral("qvkhdd_qjq"));
        QCOMPARE(WorkSections::periodDays(QStringLiteral("qvkhdd_qjq"), raw, 25), days);
    }

    // What a double-click opens, with the user's rights on every kind of node.
    void actions_data()
    {
        QTest::addColumn<bool>("team");
        // Positive numbers are record ids. Negative ones stand for groups, sections and more
        // nodes, and the parent decides which of these is meant.
        QTest::addColumn<int>("node");
        QTest::addColumn<int>("parent");   // 0: a group without parent
        QTest::addColumn<Modules>("allowed");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("mode");
        using A = WorkDeskAction;
        QTest::newRow("group") << false << -100 << 0 << Everything << int(A::Nothing) << 0 << 0;
        QTest::newRow("section") << false << -6104 << -100 << Everything << int(A::Nothing) << 0 << 0;
        QTest::newRow("refused section") << true << -6061 << -110 << Modules{} << int(A::Nothing) << 0 << 0;
        // A more node carries the same number as the section above it. That is the difference from
        // the section itself, which hangs below a group.
        QTest::newRow("more, allowed") << false << -6103 << -6103 << Modules{6103} << int(A::OpenList) << 6103 << 0;
        QTest::newRow("more, refused") << false << -6103 << -6103 << Modules{6017} << int(A::Refuse) << 0 << 0;
        QTest::newRow("row, allowed") << false << 401 << -6103 << Modules{6103} << int(A::OpenRecord) << 6103 << 0;
        // The module of the section above decides, not any right to similar records: 6103 does not
        // help below section 6017.
        QTest::newRow("row, refused") << false << 401 << -6017 << Modules{6103} << int(A::Refuse) << 0 << 0;
        QTest::newRow("announcement") << false << 1001 << -6076 << Modules{6076} << int(A::ReadAnnouncement) << 6076 << 0;
        // The record is known here, yet journals open as a list. The rows for receivables,
        // deliveries and stock below follow the same way.
        QTest::newRow("own journal row opens the list") << false << 1201 << -6090 << Modules{6090} << int(A::OpenList) << 6090 << 0;
        QTest::newRow("own journal row without the module") << false << 1201 << -6090 << Modules{} << int(A::Refuse) << 0 << 0;
        QTest::newRow("receivable row opens the list") << true << 501 << -6083 << Modules{6083} << int(A::OpenList) << 6083 << 0;
        // The delivery list has its own right; being allowed to see the bills, 6025, is not enough
        // for it.
        QTest::newRow("delivery row without the module") << true << 501 << -6086 << Modules{6025} << int(A::Refuse) << 0 << 0;
        QTest::newRow("stock row") << true << 1301 << -6092 << Modules{6092} << int(A::OpenList) << 6092 << 0;
        QTest::newRow("team journal row") << true << 1201 << -6089 << Modules{6089} << int(A::OpenList) << 6089 << 0;
        QTest::newRow("team customer row") << true << 101 << -6061 << Modules{6061} << int(A::OpenRecord) << 6061 << 0;
        // The own customer sections hang below module 6061 but open the user's customers, 6104.
        // The mode tells the window which selection to show: 0 for the pool, -3 for overdue, -1
        // for never contacted.
        QTest::newRow("own pool") << false << -3104 << -6061 << Everything << int(A::CustomerPool) << 6104 << 0;
        QTest::newRow("own overdue") << false << -3114 << -6061 << Everything << int(A::CustomerPool) << 6104 << -3;
        QTest::newRow("own never contacted") << false << -3124 << -6061 << Everything << int(A::CustomerPool) << 6104 << -1;
        // For the team the same kinds of selection lead to the window for reassigning customers,
        // module 6061. Overdue and never contacted keep the modes -3 and -1, while the pool has -4
        // here and unassigned customers -2.
        QTest::newRow("team never contacted") << true << -3361 << -6061 << Everything << int(A::CustomerReassign) << 6061 << -1;
        QTest::newRow("team pool") << true << -3261 << -6061 << Everything << int(A::CustomerReassign) << 6061 << -4;
        QTest::newRow("team overdue") << true << -3161 << -6061 << Everything << int(A::CustomerReassign) << 6061 << -3;
        QTest::newRow("team unassigned") << true << -3061 << -6061 << Everything << int(A::CustomerReassign) << 6061 << -2;
    }
    void actions()
    {
        QFETCH(bool, team);
        QFETCH(int, node);
        QFETCH(int, parent);
        QFETCH(Modules, allowed);
        QFETCH(int, kind);
        QFETCH(int, module);
        QFETCH(int, mode);
        // Whether there is a parent is passed separately from its number, so 0 in the table means
        // a top node and is not taken for a section.
        const WorkDeskAction a = WorkDeskAction::of(team ? WorkDeskAction::TeamWork : WorkDeskAction::MyWork, node, parent != 0,
                                                    parent, context(allowed).rights);
        QCOMPARE(int(a.kind), kind);
        // Module and mode are compared just for actions that open something; the zeros in the
        // other rows are fillers.
        if (kind != WorkDeskAction::Nothing && kind != WorkDeskAction::Refuse) {
            QCOMPARE(a.module, module);
            QCOMPARE(a.mode, mode);
        }
        // A record row's own number is the id to open, so it has to arrive unchanged.
        if (kind == WorkDeskAction::OpenRecord)
            QCOMPARE(a.recordId, node);
    }
};

QTEST_MAIN(TestWorkDesk)
#include "tst_workdesk.moc"
