// The business journal: its subjects, lists and search on real SQLite, the
// window's save and approval rules, deleting with attachments, and the
// contact review with its import as a byte-aligned text table.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <businessjournalstore.h>
#include <businessjournalwindow.h>
#include <dialogs.h>
#include <editortest.h>
#include <journalcontactreview.h>
#include <listgestures.h>
#include <moduleform.h>
#include <rightsstring.h>
#include <session.h>
#include <shellopener.h>
#include <shippedwindows.h>
#include <sqlquery.h>

namespace {
using Store = BusinessJournalStore;
using Review = JournalContactReview;

// Blanks are spelled as a count in the expected tables, so that a column's padding can be read and
// added up instead of being counted in a literal.
QString sp(int n)
{
    return QString(n, QLatin1Char(' '));
}

// A failing QVERIFY2 returns from this helper only: it marks the test as failed, with the
// statement as its message, but the calling test runs on. Later failures in the same test may
// therefore only follow from the first one.
void exec(const QString &sql, const QVariantMap &params = {})
{
    QVERIFY2(SqlQuery::run(sql, params), qPrintable(sql));
}

// Checks read the tables through this, past the window, so that they see what was stored and not
// what the form happens to show.
QVariant one(const QString &sql, const QVariantMap &params = {})
{
    return SqlQuery::scalar(sql, params);
}

// Entries of a known shape: id, author, approver, type, category, day.
void journalFixture()
{
    // The environment comes with demonstration entries. They go first, so that the ids and counts
    // the tests expect come from these five rows alone.
    exec(QStringLiteral("DELETE FROM tlSalejournal"));
    // The rows differ on purpose: 11 and 12 share a day, 张明 writes 11 and 15 but approves 12, 13
    // alone has type 周报 and category 0002, and 15 lies in February, outside the periods the tests
    // use. Changing one value shifts the expected ids of several tests.
    const struct { int id; const char *author, *approver, *type, *code, *day, *memo; } rows[] = {
        {11, "张明", "admin", "日报", "0001", "2011-03-07", "拜访星湖"},
        {12, "李静", "张明", "日报", "0001", "2011-03-07", ""},
        {13, "李静", "", "周报", "0002", "2011-03-08", "星湖周报"},
        {14, "admin", "", "日报", "0001", "2011-03-09", ""},
        {15, "张明", "", "月报", "0001", "2011-02-28", "星湖"},
    };
    for (const auto &r : rows)
        exec(QStringLiteral("INSERT INTO tlSalejournal (iID, sEmAgent, sConfLm, sType, sSortNo, dDate, sMemo, sName, sHabitus) "
                            "VALUES (:i, :a, :c, :t, :s, :d, :m, :n, '待批示')"),
             {{"i", r.id}, {"a", QString::fromUtf8(r.author)}, {"c", QString::fromUtf8(r.approver)},
              {"t", QString::fromUtf8(r.type)}, {"s", QString::fromLatin1(r.code)},
              {"d", QString::fromLatin1(r.day) + QStringLiteral(" 00:00:00")}, {"m", QString::fromUtf8(r.memo)},
              {"n", QString::fromLatin1(r.day) + QString::fromUtf8(r.type)}});
}

// Keeps the order of the rows, which the callers compare too. A missing result and an empty one
// both give an empty list, so an expected empty list does not tell them apart.
QList<int> ids(const std::optional<QList<Store::Row>> &rows)
{
    QList<int> list;
    if (rows)
        for (const Store::Row &r : *rows)
            list << r.id;
    return list;
}

// The module numbers, the category module and the rights are set before rolesApplied(), and the
// window is shown last, as the tests look at visibility. ModuleNo stays 6089 in either case; 6090
// as the requested number gives the "my journal" view. The caller owns the window, which closes
// with the test's scope.
std::unique_ptr<BusinessJournalWindow> openJournal(int requested)
{
    auto w = std::make_unique<BusinessJournalWindow>();
    w->ModuleNo = 6089;
    w->RequestedModuleNo = requested;
    w->SortTypeNo = 6089;
    w->RightsText = EditorTest::AllRights;
    w->rolesApplied();
    w->show();
    return w;
}

// The day is fixed, so contacts differ by time only. The customer id is the contact's id times
// ten: contact 2 belongs to customer 20, which lets a test tell from a row's customer id which
// contact it was taken from.
Review::Contact contact(int id, const char *company, const char *person, const char *mobile, const char *subject,
                        const char *memo, const QTime &at)
{
    Review::Contact c;
    c.id = id;
    c.company = QString::fromUtf8(company);
    c.contact = QString::fromUtf8(person);
    c.mobile = QString::fromUtf8(mobile);
    c.subject = QString::fromUtf8(subject);
    c.memo = QString::fromUtf8(memo);
    c.begins = QDateTime(QDate(2011, 3, 7), at);
    c.performer = QStringLiteral("张明");
    c.customerId = id * 10;
    return c;
}
} // namespace

// Tests change the session's user, the rights and the tables and do not put them back. They rely
// on the run being started and stopped around each of them: saveAndApprove() ends as 张明, and
// authorApprovesHimself() expects admin again.
class TestBusinessJournal : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

private slots:
    // Qt Test calls this before each test function and again for each data row, so rows of one
    // table do not see each other's changes. If the start fails, the test itself is skipped.
    void init()
    {
        registerShippedWindows();
        QVERIFY(run.start());
    }
    // Runs after a failed test as well, so the environment is taken down even when a check
    // returned early.
    void cleanup() { run.stop(); }

    // The type decides how much of the date goes into the title: the day for 日报, the month for 周报
    // and 月报, the year alone for the longer reports. A type that fits none gives an empty title,
    // which the window takes as "leave the name alone".
    void titles_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("title");
        QTest::newRow("daily") << "日报" << "2011-03-07日报";
        QTest::newRow("weekly") << "周报" << "2011-03周报";
        QTest::newRow("monthly") << "月报" << "2011-03月报";
        QTest::newRow("quarterly") << "季度报告" << "2011季度报告";
        QTest::newRow("half-year: 年 wins") << "半年报告" << "2011半年报告";
        QTest::newRow("yearly") << "年度报告" << "2011年度报告";
        QTest::newRow("none of them") << "其他" << "";
    }
    void titles()
    {
        QFETCH(QString, type);
        QFETCH(QString, title);
        QCOMPARE(Store::title(type, QDate(2011, 3, 7)), title);
    }

    // Period, owner (author or approver), type and category together.
    void lists_data()
    {
        QTest::addColumn<QDate>("begin");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("expected");
        const QDate d7(2011, 3, 7), d9(2011, 3, 9);
        // Entries of the same day come with the higher id first, hence 12 before 11.
        QTest::newRow("one day") << d7 << d7 << "" << "" << "" << QList<int>{12, 11};
        // 所有类型 stands for no type filter, just as the empty text does in the other rows.
        QTest::newRow("end day included, newest first") << d7 << d9 << "" << "所有类型" << "" << QList<int>{14, 13, 12, 11};
        // 张明 wrote 11 and approves 12. His entry 15 is missing because it is of 28 February, so
        // the owner narrows the period and does not replace it.
        QTest::newRow("author or approver") << d7 << d9 << "张明" << "" << "" << QList<int>{12, 11};
        QTest::newRow("type") << d7 << d9 << "" << "周报" << "" << QList<int>{13};
        QTest::newRow("category") << d7 << d9 << "" << "" << "0002" << QList<int>{13};
        // The code for "no rights" must give no entries, whereas an empty code means every
        // category. Mixing up the two would show everything to a user who was granted nothing.
        QTest::newRow("no granted category") << d7 << d9 << "" << "" << Store::noRightsCode() << QList<int>{};
        // The name is compared as a value. Were it pasted into the statement, its OR part would
        // become a condition and entries would come back.
        QTest::newRow("quote in a name is a name") << d7 << d9 << "张明' OR '1'='1" << "" << "" << QList<int>{};
    }
    void lists()
    {
        QFETCH(QDate, begin);
        QFETCH(QDate, end);
        QFETCH(QString, owner);
        QFETCH(QString, type);
        QFETCH(QString, code);
        QFETCH(QList<int>, expected);
        journalFixture();
        // The filter's members are in the order period, type, code, owner, not in the order of the
        // test's columns. Type, code and owner are all strings, so a swap would still compile.
        Store::Filter f{begin, end, type, code, owner};
        QCOMPARE(ids(Store::list(f)), expected);
    }

    // Covers the text matched, the optional period, the order and the limit of the result.
    void search()
    {
        journalFixture();
        Store::Filter f{QDate(2011, 3, 7), QDate(2011, 3, 7), QStringLiteral("日报"), QString(), QString()};
        // The type filter does not apply; the period only when asked.
        QCOMPARE(ids(Store::search(QStringLiteral("星湖"), f, false)), (QList<int>{13, 11, 15}));
        // On 7 March there are 11 and 12, but only the memo of 11 mentions 星湖.
        QCOMPARE(ids(Store::search(QStringLiteral("星湖"), f, true)), (QList<int>{11}));
        // A percent sign is looked for as a character. As a wildcard it would match all five
        // entries; none contains one, so nothing is found.
        QCOMPARE(ids(Store::search(QStringLiteral("%"), f, false)), QList<int>{});
        // These rows have a name and no memo, so they are found by name. Entry 100 is of 1 January
        // 2012 and each next one is a day later, up to 129 on 30 January.
        for (int i = 0; i < 30; ++i)
            exec(QStringLiteral("INSERT INTO tlSalejournal (iID, sName, dDate) VALUES (:i, '大批', :d)"),
                 {{"i", 100 + i}, {"d", SqlQuery::dateText(QDate(2012, 1, 1).addDays(i))}});
        const QList<int> found = ids(Store::search(QStringLiteral("大批"), f, false));
        // Thirty match but 25 come back, and the first is 129: the newest are kept and the oldest
        // five are cut off.
        QCOMPARE(found.size(), 25);
        QCOMPARE(found.first(), 129);
    }

    // The window's save: subjects, states, messages and refusals.
    void saveAndApprove()
    {
        auto w = openJournal(6089);
        // The list's first entry is shown; "新增" starts the user's own.
        QCOMPARE(w->RecordId, 2);
        // Starts a blank entry with the session's user as its author. Without it the save below
        // would go to the demonstration entry 2.
        w->newClicked();
        QCOMPARE(w->Edt_sEmAgent->text(), QStringLiteral("admin"));
        // The date is set before the type, so that the title made on the change of type already
        // has the right month.
        w->DTP_dDate->setDate(QDate(2011, 3, 7));
        w->Cbb_sType->setEditText(QStringLiteral("周报"));
        QCOMPARE(w->Edt_sName->text(), QStringLiteral("2011-03周报"));
        w->Cbb_sType->setEditText(QStringLiteral("其他"));
        // 其他 has no title of its own, so the name made for 周报 stays. The message checked further
        // down therefore carries a weekly title beside the type 其他.
        QCOMPARE(w->Edt_sName->text(), QStringLiteral("2011-03周报"));
        w->Cbb_sMemo->setPlainText(QStringLiteral("本周工作"));
        w->Edt_sConfLm->setEditText(QStringLiteral("张明"));
        QVERIFY(w->saveClicked());
        const int id = w->RecordId;
        QVERIFY(id > 0);
        // An approver other than the author was named, so the saved entry waits for him and he
        // gets one message with its title and type.
        QCOMPARE(one(QStringLiteral("SELECT sHabitus FROM tlSalejournal WHERE iID=:i"), {{"i", id}}).toString(), Store::awaiting());
        QCOMPARE(one(QStringLiteral("SELECT sEmAgent FROM tlSalejournal WHERE iID=:i"), {{"i", id}}).toString(),
                 QStringLiteral("admin"));
        QVERIFY(one(QStringLiteral("SELECT sNo FROM tlSalejournal WHERE iID=:i"), {{"i", id}}).toString().startsWith("YB"));
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tMemos WHERE sEmRece='张明' AND sMemo LIKE '%[业务日志]2011-03周报 类型:其他'")).toInt(), 1);

        // Only the named approver approves, with a text.
        QVERIFY(!w->approveClicked());
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("您不是作者期望的批示人，不能批示"));
        // The user changes while the window stays open. The list is then filled anew, and the
        // entry shown again, so that the buttons are worked out for 张明 and not for admin.
        session().CurrentUserName = QStringLiteral("张明");
        w->LV_Main->clear();
        w->ListJournals(0);
        // The period is the day of the new entry, and the demonstration entries lie outside it, so
        // the one item in the list must be the entry just saved.
        w->setPeriod(QDate(2011, 3, 7), QDate(2011, 3, 7));
        QCOMPARE(w->LV_Main->topLevelItemCount(), 1);
        // ShowSelectedJournal() works on the current item, so the item has to be made current
        // before the call.
        w->LV_Main->setCurrentItem(w->LV_Main->topLevelItem(0));
        w->ShowSelectedJournal();
        QVERIFY(w->Sbtn_SaveConf->isEnabled());
        // The approval button is enabled although the text is still empty: the text is checked
        // only on approving, and the refusal leaves the entry as it was.
        QVERIFY(!w->approveClicked());
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("请您录入批示内容"));
        w->Cbb_sConfirm->setPlainText(QStringLiteral("同意"));
        QVERIFY(w->approveClicked());
        QCOMPARE(one(QStringLiteral("SELECT sHabitus FROM tlSalejournal WHERE iID=:i"), {{"i", id}}).toString(), Store::approved());
        QCOMPARE(one(QStringLiteral("SELECT sConfirm FROM tlSalejournal WHERE iID=:i"), {{"i", id}}).toString(),
                 QStringLiteral("同意"));
        // The approved entry's text is no one's to change but its approval.
        w->ShowSelectedJournal();
        QVERIFY(!w->SBtn_Save->isEnabled());
        // The slot is called directly, past the disabled button, because it has to refuse by
        // itself as well.
        QVERIFY(!w->saveClicked());
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("已批示的日志不能再修改"));
    }

    // An author who names himself as approver needs no second person: the save marks the entry as
    // approved at once.
    void authorApprovesHimself()
    {
        auto w = openJournal(6090);
        w->newClicked();
        w->Edt_sConfLm->setEditText(QStringLiteral("admin"));
        w->Cbb_sMemo->setPlainText(QStringLiteral("自批"));
        // Counted before the save, as the demonstration data may hold messages already. The count
        // must not grow, since the author would only be writing to himself.
        const int notes = one(QStringLiteral("SELECT COUNT(*) FROM tMemos")).toInt();
        QVERIFY(w->saveClicked());
        QCOMPARE(one(QStringLiteral("SELECT sHabitus FROM tlSalejournal WHERE iID=:i"), {{"i", w->RecordId}}).toString(),
                 Store::approved());
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tMemos")).toInt(), notes);
        // Approving by hand is refused even though admin is the named approver. The text differs
        // from the one for a stranger, so the check for the author must come before that for the
        // approver.
        QVERIFY(!w->approveClicked());
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("作者本人不能批示自己的业务日志，不能批示"));
    }

    // The "my journal" view filters by the name entries are stored with.
    void myJournalUsesTheStoredName()
    {
        // Set before the window opens, and unlike the name the entries carry. A view that filtered
        // by 管理员 would come up empty.
        session().CurrentUserDbName = QStringLiteral("管理员");
        auto w = openJournal(6090);
        QCOMPARE(w->JournalOwner, QStringLiteral("admin"));
        QVERIFY(!w->SBtn_ListDel->isVisible());
        // The demonstration entries are dated relative to the current day, so the period has to be
        // as well.
        w->setPeriod(QDate::currentDate().addDays(-1), QDate::currentDate());
        // The demonstration entries admin is to approve: one of yesterday, one of today.
        QCOMPARE(w->LV_Main->topLevelItemCount(), 2);
    }

    void deleteTakesAttachments()
    {
        journalFixture();
        // An attachment is tied to its entry by two values: iflag holds the module, 6089, and
        // iPara2 the entry's id, here 11.
        exec(QStringLiteral("INSERT INTO inisys (iID, iPara1, iPara2, iflag, sPara1) VALUES (9001, 2, 11, 6089, 'a.txt')"));
        auto w = openJournal(6089);
        w->setPeriod(QDate(2011, 3, 7), QDate(2011, 3, 7));
        // The day lists 12 and then 11, so index 1 is entry 11, the one with the attachment. After
        // the delete 12 alone remains.
        w->LV_Main->setCurrentItem(w->LV_Main->topLevelItem(1));
        QVERIFY(w->deleteClicked());
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tlSalejournal WHERE iID=11")).toInt(), 0);
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iID=9001")).toInt(), 0);
        QCOMPARE(w->LV_Main->topLevelItemCount(), 1);
    }

    // The entry's attachment list: a double-click beside the files adds one
    // to a saved entry (not to a new one, nor without right 12); one on a
    // file opens it.
    void attachmentDoubleClicks()
    {
        const QString file = run.env->root() + QStringLiteral("/拜访记录.txt");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("visit");
        f.close();
        // The window opens on an entry that is already saved, whose id is kept to find the same
        // entry again in the second window.
        auto w = openJournal(6089);
        const int shown = w->RecordId;
        QVERIFY(shown > 0);
        QCOMPARE(w->lvAtt->topLevelItemCount(), 0);
        w->newClicked();
        // Both records are emptied right before the double-click, so that the comparisons below
        // see its effects alone: one message, and no file dialog behind it.
        run.env->dialogs.clear();
        run.modal->seen.clear();
        QVERIFY(ListGestures::doubleClickEmpty(w->lvAtt));
        QCOMPARE(run.env->dialogs.texts(), QStringList{QStringLiteral("请先保存附件相关主记录")});
        QVERIFY(run.modal->seen.isEmpty());

        w = openJournal(6089);
        QCOMPARE(w->RecordId, shown);
        // The dialog runs inside the double-click, so the file and the answer must be queued
        // beforehand.
        run.modal->chooseFile(file).answer(QDialog::Accepted);
        QVERIFY(ListGestures::doubleClickEmpty(w->lvAtt));
        QCOMPARE(w->lvAtt->topLevelItemCount(), 1);
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iflag=6089 AND iPara2=:i"), {{"i", shown}}).toInt(), 1);
        QList<QUrl> opened;
        // The handler takes the place of the desktop's opener and holds a reference to the local
        // list. No check stands between setting and clearing it, since a failing one would return
        // and leave the handler with a dead reference.
        ShellOpener::setHandler([&opened](const QUrl &u) {
            opened << u;
            return true;
        });
        run.modal->seen.clear();
        ListGestures::doubleClickRow(w->lvAtt, w->lvAtt->topLevelItem(0));
        ShellOpener::setHandler({});
        QCOMPARE(opened.size(), 1);
        QVERIFY(run.modal->seen.isEmpty());

        // Rights are counted from 1 and the string from 0, so right 12 is the character at index
        // 11.
        w->RightsText[11] = QLatin1Char('0');
        run.env->dialogs.clear();
        QVERIFY(ListGestures::doubleClickEmpty(w->lvAtt));
        QCOMPARE(run.env->dialogs.texts(), QStringList{RightsString::refusalMessage(12)});
        QVERIFY(run.modal->seen.isEmpty());
        QCOMPARE(w->lvAtt->topLevelItemCount(), 1);
    }

    // A click in the journal list shows the entry under the pointer; beside
    // the entries, as on an empty list, it marks none and starts a new
    // entry, which "保存" then adds: the entry shown before stays as it was.
    void journalListClicks_data()
    {
        // The column "shown" is the id expected after the click, with 0 for a new entry.
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("shown");
        QTest::newRow("on an entry") << "row" << 11;
        QTest::newRow("beside the entries") << "beside" << 0;
        QTest::newRow("on an empty list") << "empty" << 0;
    }
    void journalListClicks()
    {
        QFETCH(QString, where);
        QFETCH(int, shown);
        journalFixture();
        auto w = openJournal(6089);
        w->resize(1200, 900);
        // The clicks go to positions on the screen, so the window needs its real size and layout
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // No entry is dated in January 2000, which makes the list empty. The other cases list 7 to
        // 9 March.
        const QDate day = where == QLatin1String("empty") ? QDate(2000, 1, 3) : QDate(2011, 3, 7);
        w->setPeriod(day, day.addDays(2));
        QTreeWidget *list = w->LV_Main;
        QTreeWidgetItem *entry = nullptr;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 11)
                entry = list->topLevelItem(i);
        }
        QCOMPARE(!entry, where == QLatin1String("empty"));
        // Another entry is shown before the click.
        const int before = where == QLatin1String("row") ? 12 : 11;
        if (entry) {
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                if (list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == before)
                    ListGestures::clickRow(list, list->topLevelItem(i));
            }
            QCOMPARE(w->RecordId, before);
        }
        // An unsaved draft in the form. The click must drop it: afterwards the text is that of
        // entry 11 or empty, and the draft must not end up in the entry shown before.
        w->Cbb_sMemo->setPlainText(QStringLiteral("草稿"));

        if (where == QLatin1String("row"))
            ListGestures::clickRow(list, entry);
        else
            QVERIFY(ListGestures::clickEmpty(list));
        // A new entry may have an id of 0 or a negative one; both count as "none" here.
        QCOMPARE(std::max(w->RecordId, 0), shown);
        QCOMPARE(list->currentItem(), shown ? entry : nullptr);
        QCOMPARE(list->selectedItems().size(), shown ? 1 : 0);
        QCOMPARE(w->Cbb_sMemo->toPlainText(), shown ? QStringLiteral("拜访星湖") : QString());
        if (shown)
            return;
        QCOMPARE(w->Edt_sEmAgent->text(), QStringLiteral("admin"));
        // The count tells an added entry from an overwritten one: it must grow by exactly one,
        // while entry 11 keeps its memo.
        const int count = one(QStringLiteral("SELECT COUNT(*) FROM tlSalejournal")).toInt();
        w->Cbb_sMemo->setPlainText(QStringLiteral("新的一天"));
        // A real click, unlike a call of the slot, also needs the button to be visible and enabled
        // for the new entry.
        QTest::mouseClick(w->SBtn_Save, Qt::LeftButton);
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tlSalejournal")).toInt(), count + 1);
        QCOMPARE(one(QStringLiteral("SELECT sMemo FROM tlSalejournal WHERE iID=:i"), {{"i", before}}).toString(),
                 QStringLiteral("拜访星湖"));
        QCOMPARE(one(QStringLiteral("SELECT sMemo FROM tlSalejournal WHERE iID=:i"), {{"i", w->RecordId}}).toString(),
                 QStringLiteral("新的一天"));
    }

    // After a save, a click into the journal text gives "保存" back to those
    // who may save the entry, and to no one else.
    void clickIntoTheTextAfterASave_data()
    {
        // The window has all rights in each row, so only the user's name against the entry's
        // author and approver decides. 李静 is neither for entry 11, which 张明 wrote and admin
        // approves.
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("entry");
        QTest::addColumn<bool>("given");
        QTest::newRow("the author") << "admin" << 14 << true;
        QTest::newRow("the approver") << "admin" << 11 << true;
        QTest::newRow("neither") << "李静" << 11 << false;
        QTest::newRow("the approver of an entry of his") << "张明" << 12 << true;
    }
    void clickIntoTheTextAfterASave()
    {
        QFETCH(QString, user);
        QFETCH(int, entry);
        QFETCH(bool, given);
        journalFixture();
        // The user has to be set before the window opens and works out who may save.
        session().CurrentUserName = user;
        auto w = openJournal(6089);
        w->resize(1200, 900);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->setPeriod(QDate(2011, 3, 7), QDate(2011, 3, 9));
        QTreeWidget *list = w->LV_Main;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->data(0, Qt::UserRole).toInt() == entry)
                ListGestures::clickRow(list, list->topLevelItem(i));
        }
        QCOMPARE(w->RecordId, entry);
        QCOMPARE(w->SBtn_Save->isEnabled(), given);
        if (given) {
            QTest::mouseClick(w->SBtn_Save, Qt::LeftButton);
            // A save disables its own button, which is the state the click into the text has to
            // undo.
            QVERIFY(!w->SBtn_Save->isEnabled());
        }
        // A text edit gets its mouse events through its viewport; a click sent to the widget
        // itself would miss the text.
        QTest::mouseClick(w->Cbb_sMemo->viewport(), Qt::LeftButton);
        QCOMPARE(w->SBtn_Save->isEnabled(), given);
    }

    // A double-click in the review opens the current row's contact, or a new
    // contact of the row's customer on a group or add row, or one without
    // customer on the title row and on an empty row; below the rows it works
    // on the row that stays current.
    void reviewDoubleClicks_data()
    {
        QTest::addColumn<QString>("row");       // the row double-clicked or, "below", made current before
        // In the last two columns, record 0 is a new contact, parent 61 the customer of the group,
        // and parent -1 no customer.
        QTest::addColumn<bool>("below");
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("parent");
        QTest::newRow("a contact") << "contact" << false << 8102 << 61;
        QTest::newRow("a group") << "group" << false << 0 << 61;
        QTest::newRow("an add row") << "add" << false << 0 << 61;
        QTest::newRow("the title") << "title" << false << 0 << -1;
        QTest::newRow("an empty row") << "empty" << false << 0 << -1;
        QTest::newRow("below the rows, a contact current") << "contact" << true << 8102 << 61;
        QTest::newRow("below the rows, an empty row current") << "empty" << true << 0 << -1;
    }
    void reviewDoubleClicks()
    {
        QFETCH(QString, row);
        QFETCH(bool, below);
        QFETCH(int, record);
        QFETCH(int, parent);
        auto w = openJournal(6089);
        w->resize(1200, 900);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        exec(QStringLiteral("DELETE FROM tlsalebusin"));
        // Inserted only now because the category code comes from the open window, and before
        // setPeriod(), which fills the grid. Both contacts belong to customer 61 and so form one
        // group.
        exec(QStringLiteral("INSERT INTO tlsalebusin (iID, sSortNo, sRelCustom, sRelCuLm, sName, performer, dBegDate, iFK6061) VALUES "
                            "(8101, :s, '星湖公司', '', '报价', 'admin', '2011-03-07 09:00:00', 61),"
                            "(8102, :s, '星湖公司', '', '跟单', 'admin', '2011-03-07 10:00:00', 61)"),
             {{"s", w->ContactCategoryCode}});
        w->PageControl_Right->setCurrentIndex(1);
        w->setPeriod(QDate(2011, 3, 7), QDate(2011, 3, 7));
        QTableWidget *grid = w->SG_BusIness;
        // Title, an empty row, the group, its two contacts, its add row.
        QCOMPARE(grid->item(2, 0)->text(), QStringLiteral("1、"));
        QVERIFY(grid->item(4, 1)->text().startsWith(QStringLiteral("  2)")));
        QVERIFY(grid->item(5, 2)->text().endsWith(QStringLiteral("添加>>>")));
        // Row 4 is the second contact of the group, 8102 at 10:00. Row 12 lies past the filled
        // rows and has no items at all.
        const QHash<QString, int> rows{{"title", 0}, {"group", 2}, {"contact", 4}, {"add", 5}, {"empty", 12}};
        const int r = rows.value(row);
        QVERIFY(grid->rowCount() > 12 && !grid->item(12, 1));

        // The value -2 is expected in no case, so a dialog that never opened cannot pass for a new
        // contact (0) or a missing customer (-1).
        int opened = -2, parentId = -2;
        run.modal->seen.clear();
        // The callback stands in for the user: it reads the form's ids while the dialog is open
        // and then rejects it, so nothing is saved.
        run.modal->then([&](QDialog *d) {
            if (auto *f = dynamic_cast<ModuleForm *>(d)) {
                opened = f->RecordId;
                parentId = f->ParentId;
            }
            return int(QDialog::Rejected);
        });
        if (below) {
            grid->setCurrentCell(r, 2);
            QVERIFY(ListGestures::doubleClickEmpty(grid));
        } else {
            // The position is taken from the model index and not from an item, because the empty
            // row has no item to ask.
            ListGestures::doubleClickAt(grid->viewport(), grid->visualRect(grid->model()->index(r, 2)).center());
        }
        QCOMPARE(run.modal->seen, QStringList{QStringLiteral("TFmEdittlsalebusin")});
        QCOMPARE(opened, record);
        QCOMPARE(parentId, parent);
        QVERIFY(run.env->dialogs.calls().isEmpty());
    }

    // The review's rows and its text, against text made by hand.
    void reviewText()
    {
        // Two contacts of one company and one of another, with contact person, mobile and memo
        // partly left out, so that the padding of empty fields shows as well.
        const QList<Review::Contact> contacts{contact(1, "A公司", "王五", "13800000000", "报价", "m1", QTime(9, 5)),
                                              contact(2, "A公司", "", "", "回访", "", QTime(10, 30)),
                                              contact(3, "B厂", "李四", "", "洽谈", "", QTime(14, 0))};
        const QList<Review::Row> rows = Review::rows(contacts, false);
        QList<int> kinds;
        for (const Review::Row &r : rows)
            kinds << r.kind;
        QCOMPARE(kinds, (QList<int>{Review::Title, Review::Blank, Review::Group, Review::ContactRow, Review::ContactRow,
                                    Review::Add, Review::Group, Review::ContactRow, Review::Add}));
        // The add row takes its customer from the last contact of its group: contact 2 gives 20,
        // where contact 1 would give 10.
        QCOMPARE(rows.at(5).customerId, 20);
        QCOMPARE(rows.at(3).contactId, 1);

        // Lines are padded by bytes, a Chinese character counting two. In the first group " 1、
        // 2011-03-07" is 15 wide, 28 blanks make 43, A公司 brings it to 48, and 18 blanks fill the
        // line to 66. B厂 is two narrower and so gets 30 blanks. Add rows leave no line in the
        // text.
        const QString rule(67, QLatin1Char('-'));
        const QStringList expected{
            QString(),
            rule,
            " No.   日期时间" + sp(21) + "业务单位信息 联系主题 备注说明",
            rule,
            " 1、 2011-03-07" + sp(28) + "A公司" + sp(18),
            sp(4) + "   1) 09:05" + sp(17) + "王五 13800000000" + sp(5) + "报价" + sp(7) + "m1",
            sp(4) + "   2) 10:30" + sp(33) + sp(5) + "回访" + sp(9),
            QString(),
            rule,
            " 2、 2011-03-07" + sp(30) + "B厂" + sp(18),
            sp(4) + "   1) 14:00" + sp(28) + "李四 " + sp(5) + "洽谈" + sp(9),
            rule};
        QCOMPARE(Review::text(rows), expected);

        // An empty review: the title between its rules, and the closing rule.
        const QStringList empty = Review::text(Review::rows({}, false));
        QCOMPARE(empty.size(), 5);
        QCOMPARE(empty.at(0), QString());
        QCOMPARE(empty.at(1), empty.at(4));
        // The title line is 66 bytes wide and the rule one longer, 67. Counting characters instead
        // of bytes would come out far shorter.
        QCOMPARE(Review::byteWidth(empty.at(2)) + 1, empty.at(1).size());
    }

    // The period's edges, the performer and the granted category.
    void reviewContacts_data()
    {
        QTest::addColumn<QString>("performer");
        QTest::addColumn<bool>("allView");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("granted");
        QTest::addColumn<QList<int>>("expected");
        // The user's own view needs no granted category: it returns his contacts although
        // "granted" is false. In the view of all, the same value gives nothing.
        QTest::newRow("my view") << "张明" << false << "" << false << QList<int>{901, 903};
        QTest::newRow("all, every category") << "" << true << "" << true << QList<int>{901, 903, 904};
        QTest::newRow("all, one category") << "" << true << "0002" << true << QList<int>{904};
        QTest::newRow("all, nothing granted") << "" << true << "" << false << QList<int>{};
    }
    void reviewContacts()
    {
        QFETCH(QString, performer);
        QFETCH(bool, allView);
        QFETCH(QString, code);
        QFETCH(bool, granted);
        QFETCH(QList<int>, expected);
        exec(QStringLiteral("DELETE FROM tlsalebusin"));
        // 901 and 903 sit on the edges of the day, at 23:59 and at 00:00, and both belong to it;
        // 902 at the next midnight does not. The result is not ordered by time, as 901 comes
        // before 903. The contact person of 901 is taken from the customer's data, so that a
        // mobile number can be found for it.
        exec(QStringLiteral("INSERT INTO tlsalebusin (iID, sSortNo, sRelCustom, sRelCuLm, performer, dBegDate, iFK6061) VALUES "
                            "(901, '0001', 'A', (SELECT sName FROM tlcustlm WHERE iFK6061=5 ORDER BY iID LIMIT 1), '张明', '2011-03-07 23:59:00', 5),"
                            "(902, '0001', 'A', '', '张明', '2011-03-08 00:00:00', 5),"
                            "(903, '0001', 'B', '', '张明', '2011-03-07 00:00:00', -1),"
                            "(904, '0002', 'C', '', '李静', '2011-03-07 08:00:00', -1)"));
        const auto found = Review::contacts({QDate(2011, 3, 7), QDate(2011, 3, 7), performer, allView, code, granted});
        QVERIFY(found);
        QList<int> list;
        for (const Review::Contact &c : *found)
            list << c.id;
        QCOMPARE(list, expected);
        // Only 901 names a contact person. Its mobile is not in the inserted row but looked up by
        // customer and name, so it must equal that of the person the insert picked.
        if (!list.isEmpty() && list.first() == 901)
            QCOMPARE(found->first().mobile,
                     one(QStringLiteral("SELECT sMobel FROM tlcustlm WHERE iFK6061=5 ORDER BY iID LIMIT 1")).toString());
    }

    // The import copies the review into the entry and puts the review's
    // tools away.
    void importIntoTheJournal()
    {
        auto w = openJournal(6089);
        QVERIFY(w->PageControl_Right->isTabVisible(1));
        w->Cbb_sMemo->setPlainText(QStringLiteral("今天"));
        // The import asks a question, so the answer has to be queued before the call.
        run.env->dialogs.answerNext(DialogCall::Yes);
        QVERIFY(w->importContacts());
        const QStringList lines = w->Cbb_sMemo->toPlainText().split(QLatin1Char('\n'));
        // The text already typed stays on top and the review is appended. The empty line and the
        // rule after it are the first two lines that Review::text() produces.
        QCOMPARE(lines.first(), QStringLiteral("今天"));
        QCOMPARE(lines.at(1), QString());
        QVERIFY(lines.at(2).startsWith(QStringLiteral("----")));
        QCOMPARE(w->PageControl_Right->currentIndex(), 0);
        QVERIFY(w->Pnl_Top_YWRZ->isVisible());
        QVERIFY(!w->Pnl_BusTool->isVisible());
        QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("businessjournal")));
    }

    // Deleting from the review needs the user's own delete right and takes
    // the follow-up row along.
    void reviewDelete()
    {
        auto w = openJournal(6089);
        // The demonstration contacts are dated relative to today, so the row is looked up by its
        // text and not by a fixed number. The first row starting with "  1)" is the first contact
        // of the first group.
        w->setPeriod(QDate::currentDate().addDays(-2), QDate::currentDate().addDays(-2));
        w->PageControl_Right->setCurrentIndex(1);
        w->ListContacts();
        int row = -1;
        for (int r = 0; r < w->SG_BusIness->rowCount() && row < 0; ++r)
            if (w->SG_BusIness->item(r, 1) && w->SG_BusIness->item(r, 1)->text().startsWith(QStringLiteral("  1)")))
                row = r;
        QVERIFY(row > 0);
        w->SG_BusIness->setCurrentCell(row, 1);
        // All rights but one, so the refusal can only come from the missing delete right. The
        // refused call leaves the row current, and the second call works on the same contact.
        w->ContactRightsText = QStringLiteral("111111111111011111111");
        QVERIFY(!w->deleteContact());
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("您没有删除商务日程(联系回顾的权限)！"));
        w->ContactRightsText = EditorTest::AllRights;
        QVERIFY(w->deleteContact());
        // The follow-up row is a contact of its own in the same table, so the count covers both
        // ids.
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tlsalebusin WHERE iID IN (1002, 1003)")).toInt(), 0);
    }
};

// Makes the QApplication that the widgets need and runs the slots. The class with Q_OBJECT is
// defined in a .cpp, so its moc output must be included after it, or the link fails.
QTEST_MAIN(TestBusinessJournal)
#include "tst_businessjournal.moc"
