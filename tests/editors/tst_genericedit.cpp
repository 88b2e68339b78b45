// The catalogue-driven windows: the generic edit window, the record picker
// of linked fields and the custom field titles.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QSqlRecord>
#include <QTreeWidget>
#include <listgestures.h>
#include <QToolButton>
#include <shippedwindows.h>
#include <lookupfixture.h>
#include <modalscript.h>
#include <modulecatalogue.h>
#include <relatedpickerpages.h>
#include <relatedpickerquery.h>
#include <session.h>
#include <sqlquery.h>
#include <logwatch.h>
#include <QPushButton>
#include <testenv.h>
#include <genericrecordeditor.h>
#include <relatedpickerdialog.h>
#include <customtitlesdialog.h>
#include <unreadable.h>
#include <windowregistry.h>
#include <usersettings.h>
#include <moduledispatcher.h>

namespace {
constexpr int kModule = 9903;
const QString kAll = QStringLiteral("111111111111111111111");

using LookupFixture::exec;

int count(const QString &sql)
{
    return SqlQuery::scalar(sql).toInt();
}

QString without(int position)
{
    QString r = kAll;
    r[position - 1] = QLatin1Char('0');
    return r;
}
} // namespace

class TestGenericEdit : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;
    std::unique_ptr<ModalScript> modal;

    // A module without an editor of its own over table tstgeneric: a number,
    // a name, an amount, a count, a date, a list field, a category field and
    // a link to the customers.
    static void createModule(int module = kModule)
    {
        if (module == kModule)
            exec("CREATE TABLE tstgeneric (iID INTEGER PRIMARY KEY, sSortNo TEXT, sNo TEXT, sName TEXT "
                 "CHECK (sName <> '坏'), fMoney REAL, iCount INTEGER, dDate TEXT, sKind TEXT, sSortName TEXT, "
                 "sCustomer TEXT, iFK6061 INTEGER, sMemo TEXT)");
        exec("INSERT INTO TllMyTable_f (iSerNo,sTableName,sTableNameAli,sIDName,sSortNoName,iValue,iSortTypeNo,iMysys) "
             "VALUES (:m,:t,:a,:k,:s,10,6511,0)",
             {{"m", module}, {"t", ModuleCatalogue::scramble("tstgeneric")}, {"a", ModuleCatalogue::scramble("测试模块")},
              {"k", ModuleCatalogue::scramble("iID")}, {"s", ModuleCatalogue::scramble("sSortNo")}});
        const char *rows[][5] = {{"sNo", "编号", "1", "0", "0"},        {"sName", "名称", "1", "0", "0"},
                                 {"fMoney", "金额", "0", "1", "0"},     {"iCount", "数量", "0", "0", "0"},
                                 {"dDate", "日期", "-1", "0", "0"},     {"sKind", "种类", "2", "6580", "0"},
                                 {"sSortName", "类别", "3", "6511", "0"}, {"sCustomer", "客户", "1", "0", "6061"}};
        int n = 0;
        for (const auto &r : rows) {
            exec("INSERT INTO TllMyFiled_f (iID,iSerNo,sFieldName,sFieldNameAli,iFieldType,iFieldSort,iNo,iRelSrNo) "
                 "VALUES (:i,:m,:f,:a,:t,:s,:n,:r)",
                 {{"i", module * 1000 + n}, {"m", module}, {"f", QString::fromUtf8(r[0])}, {"a", QString::fromUtf8(r[1])},
                  {"t", QString::fromUtf8(r[2]).toInt()}, {"s", QString::fromUtf8(r[3]).toInt()}, {"n", n},
                  {"r", QString::fromUtf8(r[4]).toInt()}});
            ++n;
        }
        if (module == kModule)
            exec("INSERT INTO tstgeneric VALUES (5,'000201','No.1','上海办事处',12.5,3,'2026-03-04 00:00:00','维修',"
                 "'华东区','恒信',7,'原有备注')");
    }

    // The picker of the module's customer field, shown.
    static bool showCustomerPicker(RelatedPickerDialog &p)
    {
        exec("INSERT INTO TllTableReTable (iID,iPKSerNo,iFKSerNo,iNo,sFKField,sPKField) "
             "VALUES (1,6061,9903,1,'sCustomer','sName')");
        RelatedPickerSetup setup;
        if (!setup.load("sCustomer", 0, kModule))
            return false;
        p.setup(setup);
        p.show();
        return true;
    }

    std::unique_ptr<GenericRecordEditor> open(int recordId, const QString &rights = kAll)
    {
        auto w = std::make_unique<GenericRecordEditor>();
        w->ModuleNo = kModule;
        w->TableName = QStringLiteral("tstgeneric");
        w->KeyColumn = QStringLiteral("iID");
        w->SortNoField = QStringLiteral("sSortNo");
        w->RecordId = recordId;
        w->RightsText = rights;
        w->Caption = QStringLiteral("编辑录入[测试模块]");
        w->rolesApplied();
        w->resize(700, 420);
        w->show();
        return w;
    }

private slots:
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        env->loginAdmin();
        session().CurrentUserGroupNo = 1;
        createModule();
        modal = std::make_unique<ModalScript>();
    }
    void cleanup()
    {
        modal.reset();
        delete env;
    }

    // Two fields to a grid row, titles bracketed, values of the record.
    void gridShowsTheRecord()
    {
        auto w = open(5);
        QCOMPARE(w->entries().size(), 8);
        QCOMPARE(w->SG_Main->rowCount(), 4);
        QCOMPARE(w->SG_Main->item(0, 0)->text(), QStringLiteral("[编号]"));
        QCOMPARE(w->SG_Main->item(0, 3)->text(), QStringLiteral("上海办事处"));
        QCOMPARE(w->Value("dDate"), QStringLiteral("2026-03-04"));
        QCOMPARE(w->Mem_Main->toPlainText(), QStringLiteral("原有备注"));
        QCOMPARE(w->CategoryCode, QStringLiteral("000201"));
        QVERIFY(w->ChB_AutoNo->isChecked() && !w->ChB_AutoNo->isEnabled());
        QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("generic_edit")));
    }

    // A new record: the number is generated, the id comes from the counter,
    // a second save updates the same row.
    void newRecordInsertsThenUpdates()
    {
        auto w = open(0);
        QCOMPARE(w->Mem_Main->toPlainText(), QStringLiteral("备注说明："));
        w->SetValue("sNo", "typed");
        w->SetValue("sName", "北京");
        w->SetValue("fMoney", "7.25");
        QVERIFY(w->Save());
        QCOMPARE(w->RecordId, 11);
        const QString no = QStringLiteral("No.") + QDate::currentDate().toString("yyMMdd") + QStringLiteral("-000012");
        QCOMPARE(SqlQuery::scalar("SELECT sNo FROM tstgeneric WHERE iID=11").toString(), no);
        QCOMPARE(w->Value("sNo"), no);
        QCOMPARE(w->Value("iCount"), QStringLiteral("0"));
        QVERIFY(SqlQuery::scalar("SELECT dDate FROM tstgeneric WHERE iID=11").isNull());
        w->SetValue("sName", "天津");
        QVERIFY(w->Save());
        QCOMPARE(count("SELECT COUNT(*) FROM tstgeneric"), 2);
        QCOMPARE(SqlQuery::scalar("SELECT sName FROM tstgeneric WHERE iID=11").toString(), QStringLiteral("天津"));
        QVERIFY(env->dialogs.texts().isEmpty());
    }

    // Rights are checked before saving; failures leave the record new.
    void saveRefusals_data()
    {
        QTest::addColumn<int>("recordId");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("message");
        QTest::newRow("new without 11") << 0 << without(11) << "好" << "1" << "";
        QTest::newRow("edit without 12") << 5 << without(12) << "好" << "1" << "";
        QTest::newRow("database refuses") << 0 << kAll << "坏" << "1" << "保存数据库出现错误！";
        QTest::newRow("amount not a number") << 0 << kAll << "好" << "1-2x" << "[金额]不是有效的数值或日期，请改正后再保存！";
    }
    void saveRefusals()
    {
        // Failures provoked here on purpose are logged; they are expected.
        LogWatch::Expect deliberate(QStringLiteral("statement failed|save failed|save refused"), LogWatch::MayAppear);
        QFETCH(int, recordId);
        QFETCH(QString, rights);
        QFETCH(QString, name);
        QFETCH(QString, money);
        QFETCH(QString, message);
        auto w = open(recordId, rights);
        w->SetValue("sName", name);
        w->SetValue("fMoney", money);
        QVERIFY(!w->Save());
        QCOMPARE(env->dialogs.texts().size(), 1);
        if (!message.isEmpty())
            QCOMPARE(env->dialogs.lastText(), message);
        QCOMPARE(w->RecordId, recordId);
        QCOMPARE(count("SELECT COUNT(*) FROM tstgeneric"), 1);
        QCOMPARE(count("SELECT sName='上海办事处' FROM tstgeneric WHERE iID=5"), 1);
        QCOMPARE(count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=9903"), 10);
        if (recordId == 0 && rights == kAll) {
            // Put right, the same window inserts; it never updates a row
            // that does not exist.
            w->SetValue("sName", "好");
            w->SetValue("fMoney", "2");
            QVERIFY(w->Save());
            QCOMPARE(count("SELECT COUNT(*) FROM tstgeneric"), 2);
        }
    }

    // A record whose row cannot be read shows blank cells: its save is
    // refused with the advice to open the window again, and the stored row
    // stays as it was.
    void unreadRecordNeverSaved()
    {
        auto w = unreadable::openWithout(QStringLiteral("tstgeneric"), [this] { return open(5); });
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("访问数据库出现错误！"));
        QCOMPARE(w->Value("sName"), QString());
        unreadable::refusedUnchanged([&w] { return w->Save(); }, env->dialogs);
        // A new record in the same window saves again.
        w->NewRecord();
        w->SetValue("sName", "北京");
        QVERIFY(w->Save());
        QCOMPARE(count("SELECT COUNT(*) FROM tstgeneric WHERE sName='上海办事处'"), 1);
    }

    // A field emptied keeps its value; a resize keeps what was typed; an
    // untouched date is not written.
    void editsSurvive()
    {
        auto w = open(5);
        w->SetValue("sKind", "  ");
        QCOMPARE(w->Value("sKind"), QStringLiteral("维修"));
        w->SetValue("sName", "改名");
        w->resize(900, 500);
        QCOMPARE(w->Value("sName"), QStringLiteral("改名"));
        QCOMPARE(w->SG_Main->columnWidth(1), (900 - 234) / 2);
        QVERIFY(w->Save());
        QCOMPARE(SqlQuery::scalar("SELECT sKind FROM tstgeneric WHERE iID=5").toString(), QStringLiteral("维修"));
        QCOMPARE(SqlQuery::scalar("SELECT dDate FROM tstgeneric WHERE iID=5").toString(),
                 QStringLiteral("2026-03-04 00:00:00"));
        // Passing through the date cell's editor writes nothing.
        const auto cell = w->ValueCell(4);
        w->SG_Main->setCurrentCell(cell.first, cell.second);
        w->SG_Main->editItem(w->SG_Main->item(cell.first, cell.second));
        w->SG_Main->setCurrentCell(0, 1);
        QCOMPARE(w->Value("dDate"), QStringLiteral("2026-03-04"));
    }

    // A box or list emptied by the user and left keeps the field's value,
    // shown and saved: a field is never emptied through its editor.
    void clearedFieldKeepsItsValue_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("stored");
        QTest::newRow("text box") << 1 << "上海办事处";
        QTest::newRow("number box") << 3 << "3";
        QTest::newRow("list") << 5 << "维修";
        QTest::newRow("category box") << 6 << "华东区";
        QTest::newRow("linked record box") << 7 << "恒信";
    }
    void clearedFieldKeepsItsValue()
    {
        QFETCH(int, entry);
        QFETCH(QString, stored);
        auto w = open(5);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const QString field = w->entries().at(entry).fieldName;
        const auto cell = w->ValueCell(entry);
        QTableWidgetItem *item = w->SG_Main->item(cell.first, cell.second);
        ListGestures::clickAt(w->SG_Main->viewport(), w->SG_Main->visualItemRect(item).center());
        QWidget *box = QApplication::focusWidget();
        QVERIFY(box && w->SG_Main->isAncestorOf(box) && box != w->SG_Main);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        // Left for another field.
        QTableWidgetItem *other = w->SG_Main->item(0, cell.second == 1 ? 3 : 1);
        ListGestures::clickAt(w->SG_Main->viewport(), w->SG_Main->visualItemRect(other).center());
        QCOMPARE(w->Value(field), stored);
        QCOMPARE(item->text(), stored);
        QVERIFY(w->Save());
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT %1 FROM tstgeneric WHERE iID=5").arg(field)).toString(), stored);
    }

    // The window destroyed while shown with a cell editor open: what was
    // typed is dropped, nothing is written, nothing is left pointing into
    // the window.
    void destroyedWithAnOpenCellEditor()
    {
        auto w = open(5);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTableWidgetItem *item = w->SG_Main->item(0, 3);
        ListGestures::clickAt(w->SG_Main->viewport(), w->SG_Main->visualItemRect(item).center());
        QWidget *box = QApplication::focusWidget();
        QVERIFY(box && w->SG_Main->isAncestorOf(box) && box != w->SG_Main);
        QTest::keyClicks(box, QStringLiteral("half"));
        w.reset();
        QCoreApplication::processEvents();
        QCOMPARE(SqlQuery::scalar("SELECT sName FROM tstgeneric WHERE iID=5").toString(), QStringLiteral("上海办事处"));
    }

    // 新增 clears the values and the memo but keeps the category.
    void newKeepsCategory()
    {
        auto w = open(5);
        w->NewRecord();
        QCOMPARE(w->RecordId, 0);
        QCOMPARE(w->Value("sName"), QString());
        QCOMPARE(w->Mem_Main->toPlainText(), QString());
        QCOMPARE(w->CategoryCode, QStringLiteral("000201"));
    }

    // A cancelled record pick changes nothing; a chosen one is linked.
    void relatedPick()
    {
        registerGenericWindows();
        exec("INSERT INTO TllTableReTable (iID,iPKSerNo,iFKSerNo,iNo,sFKField,sPKField) "
             "VALUES (1,6061,9903,1,'sCustomer','sName')");
        auto w = open(5);
        QLineEdit box;
        box.setText(QStringLiteral("恒信"));
        modal->answer(QDialog::Rejected);
        w->PickRelated(7, &box);
        QCOMPARE(box.text(), QStringLiteral("恒信"));
        QCOMPARE(w->entries().at(7).linkId, QString());
        modal->then([](QDialog *d) {
            auto *p = qobject_cast<RelatedPickerDialog *>(d);
            p->show();
            p->ChooseRow(2, true);
            return p->result();
        });
        w->PickRelated(7, &box);
        QVERIFY(!box.text().isEmpty());
        const int id = w->entries().at(7).linkId.toInt();
        QVERIFY(id > 0);
        w->EntryEdited(7, box.text(), false);
        QVERIFY(w->Save());
        QCOMPARE(count("SELECT iFK6061 FROM tstgeneric WHERE iID=5"), id);
        WindowRegistry::instance().clear();
    }

    // The picker's tree lists its chosen node wherever it is clicked and
    // asks for a node when none is chosen; a double click in the list takes
    // the row under the pointer and closes with OK; below the rows it takes
    // the row chosen by the last click, and with none chosen (or in an empty
    // list) it closes with an empty text and id 0.
    void pickerClicks_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("outcome");   // "listed", "asked", "taken", "stays"
        QTest::newRow("tree, on a node") << "tree" << "row" << "listed";
        QTest::newRow("tree, beside, a node chosen") << "tree" << "beside" << "listed";
        QTest::newRow("tree, beside, none chosen") << "tree" << "none" << "asked";
        QTest::newRow("list, on a row") << "list" << "row" << "taken";
        QTest::newRow("list, below the rows") << "list" << "beside" << "taken";
        QTest::newRow("list, below the rows, none chosen") << "list" << "unchosen" << "taken";
        QTest::newRow("list, empty") << "list" << "empty" << "taken";
    }
    void pickerClicks()
    {
        QFETCH(QString, control);
        QFETCH(QString, where);
        QFETCH(QString, outcome);
        RelatedPickerDialog p;
        QVERIFY(showCustomerPicker(p));
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        env->dialogs.clear();
        if (control == "tree") {
            QTreeWidget *tree = p.TV_Left;
            QTreeWidgetItem *root = tree->topLevelItem(0);
            QVERIFY(root);
            if (where == "beside")
                ListGestures::clickRow(tree, root);
            p.Search(QStringLiteral("没有这个名字"), true);
            QCOMPARE(p.MatchingRows, 0);
            if (where == "none") {
                tree->clearSelection();
                tree->setCurrentItem(nullptr);
            }
            if (where == "row")
                ListGestures::clickRow(tree, root);
            else
                QVERIFY(ListGestures::clickEmpty(tree));
            QCOMPARE(p.MatchingRows > 0, outcome == "listed");
            QCOMPARE(env->dialogs.lastText(), outcome == "asked" ? QStringLiteral("请先选中导航树！") : QString());
            return;
        }
        // One record found by the first search column leaves room below the rows.
        QTableView *list = p.DBG_Main;
        QVERIFY(list->model()->rowCount() > 0);
        const QString column = p.Cbb_Field->currentData().toString();
        const QString value = static_cast<const QSqlQueryModel *>(list->model())->record(0).value(column).toString();
        QVERIFY(!value.isEmpty());
        p.Search(where == "empty" ? QStringLiteral("没有这个名字") : value, false);
        const int rows = list->model()->rowCount();
        QCOMPARE(rows > 0, where != "empty");
        const bool chosen = rows > 0 && where != "unchosen";
        if (chosen)
            ListGestures::clickRow(list, 0);
        const auto *model = static_cast<const QSqlQueryModel *>(list->model());
        const int expected = chosen ? model->record(0).value("iID").toInt() : 0;
        if (where == "row")
            ListGestures::doubleClickRow(list, 0);
        else
            QVERIFY(ListGestures::doubleClickEmpty(list));
        QCOMPARE(p.result() == QDialog::Accepted, outcome == "taken");
        QCOMPARE(p.isVisible(), outcome != "taken");
        QCOMPARE(p.chosenId(), expected);
        QCOMPARE(p.chosenText().isEmpty(), !chosen);
        QCOMPARE(env->dialogs.texts(), QStringList());
    }

    // The picker: bound search text, the group's category subtree, pages,
    // and the list colours read without being written.
    void pickerQueries()
    {
        LookupFixture::setRights(1, 6061, LookupFixture::infoId(6511, "0002"), kAll);
        UserSettings::write("qvfListColor", "7");
        RelatedPickerSetup setup;
        exec("INSERT INTO TllTableReTable (iID,iPKSerNo,iFKSerNo,iNo,sFKField,sPKField) "
             "VALUES (1,6061,9903,1,'sCustomer','sName')");
        QVERIFY(setup.load("sCustomer", 0, kModule));
        RelatedPickerDialog p;
        p.setup(setup);
        p.show();
        const int granted = count("SELECT COUNT(*) FROM tlcustomercom WHERE sSortNo LIKE '0002%'");
        QVERIFY(granted > 0);
        QCOMPARE(p.MatchingRows, granted);
        p.Search("x') OR 1=1 OR (sName LIKE '", true);
        QCOMPARE(p.MatchingRows, 0);
        p.Search("", true);
        QCOMPARE(p.MatchingRows, granted);
        p.SetStyle(RelatedPickerDialog::FixedColumns);
        p.SEdt_PageSize->setValue(10);
        p.findChild<QToolButton *>("SBtn_Refresh")->click(); // reads the spins
        p.ShowRecordsOfNode(0);
        QCOMPARE(p.ShownRows, 10);
        p.NextPage();
        QCOMPARE(p.ShownRows, 10);
        QCOMPARE(p.SG_Main->item(0, 0)->text(), QStringLiteral("11"));
        p.ShowRecordsOfNode(-1);
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("请先选中导航树！"));
        QCOMPARE(UserSettings::read("qvfListColor"), QStringLiteral("7"));
        QVERIFY(TestEnv::lookAt(&p, QStringLiteral("record_picker")));
    }

    // As a new user: a record of a module without an editor of its own,
    // opened through the dispatcher, gets a name and a customer chosen in
    // the record picker (through the cell's "选择"), and is saved.
    void aNewUserThroughTheDispatcher()
    {
        // A module the user defined, numbered as the program knows it.
        constexpr int userModule = 6029;
        createModule(userModule);
        registerGenericWindows();
        exec("INSERT INTO TllTableReTable (iID,iPKSerNo,iFKSerNo,iNo,sFKField,sPKField) "
             "VALUES (1,6061,:m,1,'sCustomer','sName')", {{"m", userModule}});
        exec("INSERT INTO tllSysUserLicense (iID,iSerNo,iUserGroupNo,iNew,iEdit,iDelete,iPrint,iExport,sPara1) "
             "VALUES ((SELECT COALESCE(MAX(iID),0)+1 FROM tllSysUserLicense),:m,1,1,1,1,1,1,:r)",
             {{"m", userModule}, {"r", kAll}});
        QString chosen;
        int pickerRows = 0;
        modal->then([&](QDialog *d) {
                 auto *w = qobject_cast<GenericRecordEditor *>(d);
                 if (!w)
                     return int(QDialog::Rejected);
                 w->resize(700, 420);
                 w->show();
                 w->SetValue("sName", "杭州服务点");
                 const auto cell = w->ValueCell(7);
                 w->SG_Main->setCurrentCell(cell.first, cell.second);
                 w->SG_Main->editItem(w->SG_Main->item(cell.first, cell.second));
                 auto *pick = w->SG_Main->findChild<QPushButton *>("Btn_CellPick");
                 if (!pick)
                     return int(QDialog::Rejected);
                 pick->click();
                 w->SG_Main->setCurrentCell(0, 1);   // leaves the cell, as a click elsewhere
                 TestEnv::lookAt(w, QStringLiteral("newuser_generic_edit"));
                 return w->Save() ? int(QDialog::Accepted) : int(QDialog::Rejected);
             })
            .then([&](QDialog *d) {
                auto *p = qobject_cast<RelatedPickerDialog *>(d);
                if (!p)
                    return int(QDialog::Rejected);
                p->show();
                QCoreApplication::processEvents();
                pickerRows = p->MatchingRows;
                TestEnv::lookAt(p, QStringLiteral("newuser_record_picker"));
                p->ChooseRow(1, true);
                chosen = p->chosenText();
                return p->result();
            });
        const Session &s = session();
        ModuleDispatcher().open(
            {.UserId = s.LoginUserId, .UserName = s.CurrentUserName, .ModuleNo = userModule, .RecordId = 0});
        QCOMPARE(modal->seen, (QStringList{"FmMyEditFormModal_f", "FmMyTableFSelect_f"}));
        QVERIFY(pickerRows > 0);
        QVERIFY(!chosen.isEmpty());
        SqlQuery q(QStringLiteral("SELECT * FROM tstgeneric WHERE sName='杭州服务点'"));
        QVERIFY(q.open() && q.next());
        QCOMPARE(q.str("sCustomer"), chosen);
        QCOMPARE(q.integer("iFK6061"), count(QStringLiteral("SELECT iID FROM tlcustomercom WHERE sName='%1'").arg(chosen)));
        WindowRegistry::instance().clear();
    }

    // The search panel's close button hides it for this opening; the tree
    // panel's shrinks the panel to one pixel.
    void pickerPanelsClose()
    {
        RelatedPickerDialog p;
        QVERIFY(showCustomerPicker(p));
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QCOMPARE(p.SBtn_CloseFind->toolTip(), QStringLiteral("关闭查询"));
        QCOMPARE(p.SBtn_CloseTree->toolTip(), QStringLiteral("关闭导航树"));
        QVERIFY(p.Pnl_Find->isVisible());
        QTest::mouseClick(p.SBtn_CloseFind, Qt::LeftButton);
        QVERIFY(!p.Pnl_Find->isVisible());
        QVERIFY(p.TV_Left->isVisible());
        QWidget *left = p.TV_Left->parentWidget();
        QVERIFY(left->width() > 1);
        QTest::mouseClick(p.SBtn_CloseTree, Qt::LeftButton);
        QCOMPARE(left->width(), 1);
        QVERIFY(p.DBG_Main->width() > 600);
        p.reject();
        RelatedPickerDialog again;
        QVERIFY(!again.Pnl_Find->isHidden());
    }

    // A read of the picker that fails is logged with its statement and shown
    // as the database error, never as an empty result.
    void pickerReportsAFailedRead()
    {
        RelatedPickerDialog p;
        QVERIFY(showCustomerPicker(p));
        QVERIFY(p.MatchingRows > 0);
        exec("ALTER TABLE tlcustomercom RENAME TO tlcustomercom_away");
        {
            LogWatch::Expect failed(QStringLiteral("statement failed: no such table: tlcustomercom.*SQL: SELECT COUNT"));
            p.Search("上海", true);
        }
        QCOMPARE(p.MatchingRows, 0);
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("访问数据库出现错误！"));
        // The quick view's read of every row.
        RelatedPickerQuery all;
        all.table = QStringLiteral("tlcustomercom");
        all.keyColumn = QStringLiteral("iID");
        QVERIFY(all.setCondition(QStringLiteral("sName"), QStringLiteral("%")));
        QSqlQueryModel model;
        LogWatch::Expect failed(QStringLiteral("statement failed: no such table: tlcustomercom.*SQL: SELECT .* ORDER BY iID"));
        QVERIFY(!RelatedPickerPages::fillModel(all, &model));
    }

    // Turning pages in the picker gives exactly the rows LIMIT/OFFSET gives
    // at that moment, also when a record was deleted and another added in
    // between (the count stays, every later row moves).
    void pickerPagesAsOffsetWould()
    {
        RelatedPickerDialog p;
        QVERIFY(showCustomerPicker(p));
        p.SetStyle(RelatedPickerDialog::FixedColumns);
        p.SEdt_PageSize->setValue(10);
        p.findChild<QToolButton *>("SBtn_Refresh")->click();
        const auto shown = [&p] {
            QList<int> keys;
            for (int r = 0; r < p.SG_Main->rowCount(); ++r)
                keys << p.SG_Main->item(r, 0)->data(Qt::UserRole).toInt();
            return keys;
        };
        const auto byOffset = [](int offset) {
            SqlQuery q(QStringLiteral("SELECT iID FROM tlcustomercom WHERE sSortNo LIKE '00%' ORDER BY iID LIMIT 10 OFFSET :o"));
            q.bind(QStringLiteral("o"), offset);
            QList<int> keys;
            if (q.open())
                while (q.next())
                    keys << q.integer(QStringLiteral("iID"));
            return keys;
        };
        p.ShowRecordsOfNode(0);
        QCOMPARE(shown(), byOffset(0));
        const struct { bool next; int offset; } turns[] = {{true, 10}, {true, 20}, {true, 30}, {false, 20}, {false, 10}, {true, 20}};
        for (const auto &t : turns) {
            t.next ? p.NextPage() : p.PreviousPage();
            QCOMPARE(shown(), byOffset(t.offset));
        }
        // One record before the page goes, one is added: same count.
        const int before = p.MatchingRows;
        exec("DELETE FROM tlcustomercom WHERE iID=:i", {{"i", byOffset(0).first()}});
        exec("INSERT INTO tlcustomercom (sName, sSortNo) VALUES ('新来的客户', '0001')");
        p.NextPage();
        QCOMPARE(p.MatchingRows, before);
        QCOMPARE(shown(), byOffset(30));
        p.PreviousPage();
        QCOMPARE(shown(), byOffset(20));
    }

    // Custom titles: every custom field is editable; a failed save keeps
    // the window open and saves nothing.
    void customTitles()
    {
        // Failures provoked here on purpose are logged; they are expected.
        LogWatch::Expect deliberate(QStringLiteral("statement failed"), LogWatch::MayAppear);
        for (int i = 0; i < 12; ++i)
            exec("INSERT INTO TllMyFiled_f (iID,iSerNo,sFieldName,sFieldNameAli,iNo,iCustomField) "
                 "VALUES (:i,9903,:f,:a,:n,1)",
                 {{"i", 9903100 + i}, {"f", QString("sSelf%1").arg(i + 1)}, {"a", QString("自定义%1").arg(i + 1)},
                  {"n", 100 + i}});
        CustomTitlesDialog w;
        w.ModuleNo = kModule;
        w.show();
        QCOMPARE(w.SG_Main->rowCount(), 12);
        w.SG_Main->item(11, CustomTitlesDialog::NewColumn)->setText(QStringLiteral("  第十二项 "));
        w.SG_Main->item(0, CustomTitlesDialog::NewColumn)->setText(QStringLiteral("自定义1 "));
        QVERIFY(w.SaveTitles());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(SqlQuery::scalar("SELECT sFieldNameAli FROM TllMyFiled_f WHERE iID=9903111").toString(),
                 QStringLiteral("第十二项"));

        CustomTitlesDialog failing;
        failing.ModuleNo = kModule;
        failing.show();
        exec("CREATE TRIGGER tr_no_title BEFORE UPDATE ON TllMyFiled_f WHEN NEW.sFieldNameAli='坏' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        failing.SG_Main->item(0, CustomTitlesDialog::NewColumn)->setText(QStringLiteral("好"));
        failing.SG_Main->item(1, CustomTitlesDialog::NewColumn)->setText(QStringLiteral("坏"));
        QVERIFY(!failing.SaveTitles());
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("保存出错！"));
        QVERIFY(failing.isVisible());
        QCOMPARE(SqlQuery::scalar("SELECT sFieldNameAli FROM TllMyFiled_f WHERE iID=9903100").toString(),
                 QStringLiteral("自定义1"));
        QVERIFY(TestEnv::lookAt(&failing, QStringLiteral("custom_titles")));
    }
};

QTEST_MAIN(TestGenericEdit)
#include "tst_genericedit.moc"
