/*
 * Exercises the fills behind the user, note and announcement lists, the HTML export of a list view
 * and the modal picking of product lines. A new environment is built before each test or data row
 * and torn down after it, so rows inserted by one case do not reach the next. A test seeds tables
 * with exec() or the fixture helpers, runs a fill on a bare widget and compares returned count and
 * cells. The product tests instead register a fake picker under the name the code asks for, and
 * use the callback given to ModalRunner to read what the picker received and to play the user.
 */
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTest>
#include <QVariantMap>
#include <clock.h>

#include <itemroles.h>
#include <logwatch.h>
#include <lookupfixture.h>
#include <modalrunner.h>
#include <moduleform.h>
#include <productpickerform.h>
#include <session.h>
#include <testenv.h>
#include <windowregistry.h>
#include <lookuplists.h>
#include <productlinepicker.h>
#include <listexport.h>

using namespace LookupFixture;

namespace {
// Reads top-level items only, in display order, so a comparison with an expected list checks the
// order as well as the content.
QStringList texts(QTreeWidget &l, int column)
{
    QStringList r;
    for (int i = 0; i < l.topLevelItemCount(); ++i)
        r << l.topLevelItem(i)->text(column);
    return r;
}

// The sender's name is derived from the id: 2 gives admin and any other sender gives 张三. Only
// senders 2 and 10 therefore get a name that agrees with the users init() creates.
void addMemo(int id, int from, int to, int read, const QString &date, const QString &text)
{
    exec("INSERT INTO tMemos (iID,sUser,iUserID,iIDEmRece,iEmRead,dDate,sMemo) VALUES (:i,:u,:f,:t,:r,:d,:m)",
         {{"i", id}, {"u", from == 2 ? "admin" : "张三"}, {"f", from}, {"t", to}, {"r", read}, {"d", date}, {"m", text}});
}

// Stands in for the product and clause picker of the products subsystem.
class FakeProductPicker : public QDialog, public ModuleForm, public ProductPickerForm
{
public:
    // Thirteen columns match the grids the tests hand to pick(), so a cell such as (4, 5) has the
    // same place on both sides.
    FakeProductPicker()
    {
        grid = new QTableWidget(this);
        grid->setObjectName("SG_Main");
        grid->setColumnCount(13);
    }
    // Returns the same table the tests reach through the public field, so they can see the rows
    // copied in and add rows that have to come back.
    QTableWidget *lineGrid() override { return grid; }
    QTableWidget *grid;
};
} // namespace

// Qt Test runs a slot once for each row of its _data partner, with init() before and cleanup()
// after every run. A row can therefore change or drop tables freely.
class TestLists : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void userCombo_data();
    void userCombo();
    void userList_data();
    void userList();
    void memos_data();
    void memos();
    void newestTwentyNotes();
    void memoListFill();
    void announcementsPinnedThenNewest();
    void announcementSearchAndCategory_data();
    void announcementSearchAndCategory();
    void listToHtmlFromListView();
    void pickProductLines_data();
    void pickProductLines();
    void productPickerAbsent();
    void browseProducts();

private:
    // Created in init() and deleted in cleanup(); no test may keep a pointer into it beyond its
    // own run.
    TestEnv *m_env = nullptr;
};

// The last three arguments of addUser() drive the expected lists. 王五 has 0 in the first of them
// and appears in no result, 张三 has 1 in the second and is the online user, and the third is the
// iNo used for sorting.
void TestLists::init()
{
    m_env = new TestEnv;
    QVERIFY(m_env->startProgram());
    m_env->loginAdmin();
    onlyAdministrator();
    addUser(10, "张三", 2, "销售部", 1, 1, 3);
    addUser(11, "李四", 2, "销售部", 1, 0, 1);
    addUser(12, "王五", 3, "财务部", 0, 1, 2);
}

void TestLists::cleanup()
{
    // The runner callbacks capture locals of the test by reference. They must be dropped here, or
    // a later modal call would reach variables that no longer exist.
    WindowRegistry::instance().clear();
    ModalRunner::setRunner({});
    delete m_env;
    m_env = nullptr;
}

// The order follows iNo: 李四 has 1, admin is set to 2 by the test and 张三 has 3. That differs from
// the order of the ids, so sorting by id would fail.
void TestLists::userCombo_data()
{
    QTest::addColumn<int>("online");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("all allowed, by iNo") << 0 << QStringList{"李四", "admin", "张三"};
    QTest::newRow("online only") << 1 << QStringList{"张三"};
}

void TestLists::userCombo()
{
    QFETCH(int, online);
    QFETCH(QStringList, names);
    exec("UPDATE tllSysUser SET iNo=2 WHERE iUserID=2");
    QComboBox c;
    c.setEditable(true);
    // Two names joined by a comma match no single entry, so this text is still there afterwards
    // only if the fill keeps it instead of selecting an item.
    c.setEditText("张三,李四");
    LookupLists::fillUserCombo(&c, online);
    QStringList got;
    for (int i = 0; i < c.count(); ++i)
        got << c.itemText(i);
    QCOMPARE(got, names);
    // Each entry carries its user id as item data, which lets a caller get from the chosen name
    // back to the user.
    QCOMPARE(c.itemData(c.findText("张三")).toInt(), 10);
    // Names a caller put in stay.
    QCOMPARE(c.currentText(), QString("张三,李四"));
}

// These rows leave out admin, whom userList() appends for the modes other than 0.
void TestLists::userList_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("second");
    QTest::newRow("0 online") << 0 << QStringList{"张三"} << QStringList{"销售部"};
    QTest::newRow("1 all") << 1 << QStringList{"李四", "张三"} << QStringList{"销售部", "销售部"};
    QTest::newRow("2 offline") << 2 << QStringList{"李四"} << QStringList{"销售部"};
    QTest::newRow("11 with state") << 11 << QStringList{"李四", "张三"} << QStringList{"离线", "在线"};
}

void TestLists::userList()
{
    QFETCH(int, mode);
    QFETCH(QStringList, names);
    QFETCH(QStringList, second);
    exec("UPDATE tllSysUser SET iNo=9 WHERE iUserID=2");
    QTreeWidget l;
    // The fill returns the number of users it listed, which has to agree with the rows in the
    // widget.
    const int n = LookupLists::fillUserList(&l, mode);
    QStringList expectedNames = names;
    QStringList expectedSecond = second;
    if (mode != 0) { // admin (iNo 9, offline) comes last
        expectedNames << "admin";
        // Column 1 changes its meaning with the mode: it holds the online state in mode 11 and the
        // department in the other modes tested.
        expectedSecond << (mode == 11 ? "离线" : "系统管理员");
    }
    if (mode == 2) {
        expectedNames = QStringList{"李四", "admin"};
        expectedSecond = QStringList{"销售部", "系统管理员"};
    }
    QCOMPARE(n, int(expectedNames.size()));
    QCOMPARE(texts(l, 0), expectedNames);
    QCOMPARE(texts(l, 1), expectedSecond);
    QCOMPARE(l.headerItem()->text(2), QString("登陆"));
    QCOMPARE(l.columnWidth(1), 98);
    const QTreeWidgetItem *first = l.topLevelItem(0);
    // Mode 11 is the one where the image differs: its first row is 李四, who is offline, and gets
    // 61. In the other modes the first row gets 2, whether it is the online 张三 or the offline 李四.
    QCOMPARE(first->data(0, ItemRoles::Image).toInt(), mode == 11 ? 61 : 2);
    QCOMPARE(first->text(2), QString("26-03-04 08:05"));
}

// U = admin (2), notes from 张三 (10) and admin's own.
void TestLists::memos_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("texts");
    // Newest first: 自己2 is dated 5 January and 自己1 is dated 1 January.
    QTest::newRow("10 own notes to self") << 10 << QStringList{"自己2", "自己1"};
    QTest::newRow("11 written by the user") << 11 << QStringList{"给张三", "自己2", "自己1"};
    QTest::newRow("20 from others") << 20 << QStringList{"未读新", "已读", "未读旧"};
    QTest::newRow("21 unread from others") << 21 << QStringList{"未读新", "未读旧"};
    QTest::newRow("22 read from others") << 22 << QStringList{"已读"};
    // Unread state outranks the date here. 自己今天 is dated 28 February, later than both unread notes
    // from January, yet it comes last because it is read.
    QTest::newRow("23 unread or today, unread first") << 23 << QStringList{"未读新", "未读旧", "自己今天"};
}

void TestLists::memos()
{
    QFETCH(int, mode);
    QFETCH(QStringList, texts);
    // Just before midnight: "today" is still the day of the clock.
    Clock::set(QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)));
    // Must name the same day as the clock set above, since note 7 is dated with it and mode 23 has
    // to recognise it as today.
    const QString today = "2026-02-28";
    addMemo(1, 2, 2, 1, "2026-01-01 09:00:00", "自己1");
    addMemo(2, 2, 2, 1, "2026-01-05 09:00:00", "自己2");
    addMemo(3, 2, 10, 0, "2026-01-06 09:00:00", "给张三");
    addMemo(4, 10, 2, 0, "2026-01-02 09:00:00", "未读旧");
    addMemo(5, 10, 2, 1, "2026-01-03 09:00:00", "已读");
    addMemo(6, 10, 2, 0, "2026-01-04 09:00:00", "未读新");
    // Mode 23 gets its own data: the old read notes go and one read note of today comes in. Note 3
    // stays in the table; it is unread but addressed to 张三, so it must not show up for admin.
    if (mode == 23) {
        exec("DELETE FROM tMemos WHERE iID IN (1,2,5)");
        addMemo(7, 2, 2, 1, today + " 08:00:00", "自己今天");
    }
    QTreeWidget l;
    l.setColumnCount(3);
    QCOMPARE(LookupLists::loadMemos(&l, mode), int(texts.size()));
    QStringList got;
    // The :: is needed because QFETCH declared a local variable that hides the helper of the same
    // name. Column 0 reads "sender:text", and section(':', 1) keeps what follows the first colon.
    for (const QString &t : ::texts(l, 0))
        got << t.section(':', 1);
    QCOMPARE(got, texts);
}

void TestLists::newestTwentyNotes()
{
    // 30 unread notes, inserted in random date order.
    QList<int> days;
    for (int d = 1; d <= 30; ++d)
        days << d;
    // Mixes the order the same way on every run: day 30 first, then 2 to 5, 25 down to 6, 26 to 29
    // and day 1 last. Neither insertion order nor its reverse gives the right answer, so the load
    // has to sort by date.
    std::reverse(days.begin() + 5, days.end() - 5);
    std::swap(days[0], days[29]);
    // The day is padded to two digits, so that day 5 becomes 05 and the stored text dates sort
    // correctly.
    for (int i = 0; i < days.size(); ++i)
        addMemo(100 + i, 10, 2, 0, QString("2026-01-%1 10:00:00").arg(days.at(i), 2, 10, QChar('0')),
                QString("第%1天").arg(days.at(i)));
    QTreeWidget l;
    l.setColumnCount(3);
    // A marker row: it must survive the counting call and be gone from the top after the real
    // load.
    l.addTopLevelItem(new QTreeWidgetItem(QStringList{"旧"}));
    // A count leaves the list alone.
    QCOMPARE(LookupLists::loadMemos(&l, -21), 20);
    QCOMPARE(texts(l, 0), QStringList{"旧"});
    // Only the 20 newest of the 30 notes are kept, which are days 30 down to 11, so the last row
    // at index 19 shows day 11.
    QCOMPARE(LookupLists::loadMemos(&l, 21), 20);
    QCOMPARE(l.topLevelItem(0)->text(0), QString("张三:第30天"));
    QCOMPARE(l.topLevelItem(19)->text(0), QString("张三:第11天"));
}

void TestLists::memoListFill()
{
    addMemo(1, 10, 2, 1, "2026-01-02 09:00:00", "读过");
    addMemo(2, 10, 2, 0, "2026-01-03 09:00:00", "没读");
    QTreeWidget l;
    l.setColumnCount(3);
    QCOMPARE(LookupLists::loadMemos(&l, 20), 2);
    const QTreeWidgetItem *unread = l.topLevelItem(0);
    // Column 0 carries the note's id under the Data role, and the image tells unread (68) from
    // read (69).
    QCOMPARE(unread->data(0, ItemRoles::Data).toInt(), 2);
    QCOMPARE(unread->data(0, ItemRoles::Image).toInt(), 68);
    QCOMPARE(l.topLevelItem(1)->data(0, ItemRoles::Image).toInt(), 69);
    QCOMPARE(unread->text(1), QString("2026-01-03 09:00:00"));
    QCOMPARE(unread->text(2), QString("张三"));
    // A broken table is -1.
    exec("DROP TABLE tMemos");
    LogWatch::Expect gone(QStringLiteral("statement failed: no such table: tMemos"));
    QCOMPARE(LookupLists::loadMemos(&l, 20), -1);
}

void TestLists::announcementsPinnedThenNewest()
{
    addAnnouncement(1, "置顶", "一般", "2026-01-10", "放假通知");
    addAnnouncement(2, "重要", "一般", "2026-01-02", "制度更新");
    addAnnouncement(3, "一般", "紧急", "2026-01-20", "停电通知");
    addAnnouncement(4, "一般", "加急", "2026-01-05", "会议通知");
    addAnnouncement(5, "一般", "一般", "2026-01-15", "新人入职");
    QTableWidget g;
    // Every announcement takes two grid rows, a heading and its text, while the return value
    // counts announcements: 1 here, with 2 rows.
    QCOMPARE(LookupLists::loadAnnouncements(&g, "", QDateTime(), 600, 0, 10, 0, ""), 1);
    QCOMPARE(g.rowCount(), 2);
    // The second call appends to the grid instead of clearing it: 2 rows plus 3 announcements of 2
    // rows each make 8. The count returned covers only the 3 just added.
    QCOMPARE(LookupLists::loadAnnouncements(&g, "", QDateTime(), 600, 80, 3, 2, ""), 3);
    QCOMPARE(g.rowCount(), 8);
    // Cells without an item read as empty text, so a missing cell fails the comparison instead of
    // crashing the test.
    auto cell = [&](int r, int c) { return g.item(r, c) ? g.item(r, c)->text() : QString(); };
    // Pinned first, then the three newest by date, numbered on.
    QStringList ids, numbers;
    for (int r = 0; r < 8; r += 2) {
        ids << cell(r, 0);
        numbers << cell(r, 6);
        QCOMPARE(cell(r + 1, 0), cell(r, 0));
        QCOMPARE(g.rowHeight(r), 22);
        // The first load passed 0 as the height and got 120; the second passed 80 and got just
        // that.
        QCOMPARE(g.rowHeight(r + 1), r == 0 ? 120 : 80);
    }
    // The limit of 3 cuts off announcement 2, dated 2 January. Being marked 重要 does not lift it
    // above newer ones.
    QCOMPARE(ids, (QStringList{"1", "3", "5", "4"}));
    QCOMPARE(numbers, (QStringList{"1", "2", "3", "4"}));
    QCOMPARE(cell(0, 1), QString("1"));
    QCOMPARE(cell(2, 1), QString("0"));
    // The value 一般 is printed as four blanks, which keeps the headings aligned. With the
    // separators around it that makes six spaces, after 置顶 here and before 紧急 in the next heading.
    QCOMPARE(cell(0, 7), QString("公告中 置顶      2026-01-10 放假通知    发布：行政人事部 admin"));
    QCOMPARE(cell(2, 7), QString("公告中      紧急 2026-01-20 停电通知    发布：行政人事部 admin"));
    QCOMPARE(cell(3, 7), QString("停电通知的内容"));
    QVERIFY(g.isColumnHidden(0) && g.isColumnHidden(4) && !g.isColumnHidden(5));
    QCOMPARE(g.columnWidth(6), 32);
    QCOMPARE(g.columnWidth(7), 600);
}

// Mode 1 sorts by date, while the ids in modes 3 and 4 simply fall: 4 (5 January) comes before 3
// (20 January). Mode 3 also leaves out the pinned announcement 1 although its title matches,
// whereas mode 4 lists it.
void TestLists::announcementSearchAndCategory_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("1 since a date") << 1 << "" << "" << QStringList{"3", "5"};
    QTest::newRow("3 search title or text") << 3 << "通知" << "" << QStringList{"4", "3"};
    // The quote has to be treated as part of the text searched for; if it ended the SQL string,
    // the condition would match everything.
    QTest::newRow("3 search with a quote") << 3 << "通知' OR '1'='1" << "" << QStringList{};
    QTest::newRow("3 search in a category") << 3 << "通知" << "0002" << QStringList{"4"};
    // In mode 4 the category code travels in the search argument and the prefix stays empty.
    // Announcement 4 is missing because it is filed under 0002.
    QTest::newRow("4 category") << 4 << "0001" << "" << QStringList{"5", "3", "2", "1"};
}

void TestLists::announcementSearchAndCategory()
{
    QFETCH(int, mode);
    QFETCH(QString, search);
    QFETCH(QString, prefix);
    QFETCH(QStringList, ids);
    addAnnouncement(1, "置顶", "一般", "2026-01-10", "放假通知");
    addAnnouncement(2, "重要", "一般", "2026-01-02", "制度更新");
    addAnnouncement(3, "一般", "紧急", "2026-01-20", "停电通知");
    addAnnouncement(4, "一般", "加急", "2026-01-05", "会议通知", "0002");
    addAnnouncement(5, "一般", "一般", "2026-01-15", "新人入职");
    QTableWidget g;
    // The start date is passed for all rows but filters only in mode 1; mode 3 still finds
    // announcement 4 from 5 January. A limit of 0 does not cut the result.
    const int n = LookupLists::loadAnnouncements(&g, search, QDateTime(QDate(2026, 1, 12), QTime(0, 0)), 500, 0, 0,
                                                 mode, prefix);
    QCOMPARE(n, int(ids.size()));
    QStringList got;
    for (int r = 0; r < g.rowCount(); r += 2)
        got << g.item(r, 0)->text();
    QCOMPARE(got, ids);
}

void TestLists::listToHtmlFromListView()
{
    QTreeWidget l;
    l.setHeaderLabels({"编号", "名称"});
    l.addTopLevelItem(new QTreeWidgetItem(QStringList{"CP01", "打印纸"}));
    const QString html = ListExport::listViewToHtml(&l, 1, 1);
    QVERIFY(html.startsWith("<table width=\"700\""));
    // The export writes its own English captions here, not the labels set on the widget. Markup
    // and line ends are compared exactly.
    QVERIFY(html.contains("<td bgcolor=\"#D9F5FF\">Item No</td>\r\n<td bgcolor=\"#D9F5FF\">Product Name</td>"));
    QVERIFY(html.endsWith("<tr>\r\n<td>CP01</td>\r\n<td>打印纸 </td>\r\n</tr>\r\n</table>"));
}

// An accepted pick returns the index of the last row, 6 for 7 rows. A cancelled one returns -1 and
// leaves the caller's 5 rows alone.
void TestLists::pickProductLines_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("rows");
    QTest::newRow("ok") << true << 6 << 7;
    QTest::newRow("cancel") << false << -1 << 5;
}

void TestLists::pickProductLines()
{
    QFETCH(bool, ok);
    QFETCH(int, result);
    QFETCH(int, rows);
    WindowRegistry::instance().registerNamed("TFmCurrency", [](QWidget *) { return new FakeProductPicker; });
    QVariantMap seen;
    ModalRunner::setRunner([&](QDialog *d) {
        // The cast holds because the only factory registered for this test creates a
        // FakeProductPicker.
        auto *p = static_cast<FakeProductPicker *>(d);
        seen = {{"CustomerId", p->CustomerId}, {"CustomerModuleNo", p->CustomerModuleNo}, {"PickMode", p->PickMode},
                {"SourceTable", p->SourceTable}, {"LineTable", p->LineTable}, {"ShowCost", p->ShowCost},
                {"LastRow", p->LastRow}};
        seen.insert("ModuleNo", p->ModuleNo);
        seen.insert("rows", p->grid->rowCount());
        // Reads the cell while the dialog is open, which shows that the caller's rows were copied
        // in before the picker ran.
        seen.insert("cell", p->grid->item(4, 5)->text());
        // The picker adds two lines.
        p->grid->setRowCount(7);
        p->grid->setItem(6, 5, new QTableWidgetItem("墨盒"));
        return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    QTableWidget grid(5, 13);
    grid.setItem(4, 5, new QTableWidgetItem("打印纸"));
    QCOMPARE(ProductLinePicker::pick(55, 6061, 6025, 0, 0, "qvhproductinfo", "tlsalebillprolit", &grid, 1), result);
    QCOMPARE(seen.value("CustomerId").toInt(), 55);
    QCOMPARE(seen.value("CustomerModuleNo").toInt(), 6061);
    QCOMPARE(seen.value("ModuleNo").toInt(), 6025);
    QCOMPARE(seen.value("SourceTable").toString(), QString("qvhproductinfo"));
    QCOMPARE(seen.value("LineTable").toString(), QString("tlsalebillprolit"));
    QCOMPARE(seen.value("ShowCost").toInt(), 1);
    // LastRow is an index, not a count: 5 rows give 4.
    QCOMPARE(seen.value("LastRow").toInt(), 4);
    QCOMPARE(seen.value("rows").toInt(), 5);
    QCOMPARE(seen.value("cell").toString(), QString("打印纸"));
    // The picker's own grid has 7 rows in both cases, so the 5 expected after a cancel show that
    // nothing was copied back.
    QCOMPARE(grid.rowCount(), rows);
    if (ok)
        QCOMPARE(grid.item(6, 5)->text(), QString("墨盒"));
}

// No factory is registered here, as cleanup() emptied the registry. pick() then gives the same -1
// as a cancel, so a caller cannot tell the two apart by the result.
void TestLists::productPickerAbsent()
{
    QTableWidget grid(5, 13);
    QCOMPARE(ProductLinePicker::pick(0, 0, 6025, 0, 0, "a", "b", &grid, 0), -1);
    ProductLinePicker::browse("打印", 1);
    QCOMPARE(grid.rowCount(), 5);
}

void TestLists::browseProducts()
{
    WindowRegistry::instance().registerNamed("TFmCurrency", [](QWidget *) { return new FakeProductPicker; });
    QVariantMap seen;
    ModalRunner::setRunner([&](QDialog *d) {
        auto *p = static_cast<FakeProductPicker *>(d);
        seen.insert("ModuleNo", p->ModuleNo);
        seen.insert("SourceTable", p->SourceTable);
        seen.insert("LineTable", p->LineTable);
        seen.insert("rows", p->grid->rowCount());
        seen.insert("search", p->SearchText);
        seen.insert("now", p->SearchAtOnce);
        return int(QDialog::Rejected);
    });
    ProductLinePicker::browse("打印纸", 1);
    QCOMPARE(seen.value("ModuleNo").toInt(), 7003);
    QCOMPARE(seen.value("SourceTable").toString(), QString("qvhproductinfo"));
    QCOMPARE(seen.value("LineTable").toString(), QString("tlsalchprolit"));
    QCOMPARE(seen.value("rows").toInt(), 5);
    QCOMPARE(seen.value("search").toString(), QString("打印纸"));
    QCOMPARE(seen.value("now").toInt(), 1);
    // With 0 as second argument the search text is not handed over. insert() replaces the value
    // recorded by the first call, so the empty string really comes from this one.
    ProductLinePicker::browse("打印纸", 0);
    QCOMPARE(seen.value("search").toString(), QString());
}

QTEST_MAIN(TestLists)
#include "tst_lists.moc"
