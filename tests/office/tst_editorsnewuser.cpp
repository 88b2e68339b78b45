// A new user's way through the record editors on the demonstration data:
// from each module's list (opened as the main window opens it) a car is
// added, opened again, given a file and printed, the own-company record is
// edited and a knowledge-base entry is written; each office register gets a
// record, a car trip changes its car's state, and goods are issued and
// returned. Every window is grabbed
// (QUENDA_LOOK_DIR keeps the pictures).
#include <QApplication>
#include <QComboBox>
#include <QSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <shippedwindows.h>
#include <modalscript.h>
#include <officewindows.h>
#include <optionaldateedit.h>
#include <saleswindows.h>
#include <session.h>
#include <sqlquery.h>
#include <testenv.h>
#include <owncompanyeditor.h>
#include <careditor.h>
#include <cartripeditor.h>
#include <goodsissueeditor.h>
#include <editortest.h>
#include <knowledgebaseeditor.h>
#include <modulelistwindow.h>
#include <windowregistry.h>
#include <usersettings.h>
#include <moduledispatcher.h>

namespace {
// Reads the first value of a query as an int, so it serves for ids, sums of rows and stock figures
// alike. A value that is not a number comes out as 0, which is why aCar tests its id with id > 0.
int count(const QString &sql)
{
    return SqlQuery::scalar(sql).toInt();
}

// The module's list as the main window opens it.
ModuleListWindow *openList(int module)
{
    const Session &s = session();
    ModuleDispatcher().open(
        {.ParentId = 0, .UserId = s.LoginUserId, .UserName = s.CurrentUserName, .ModuleNo = module, .ShowMode = 0});
    // The window is found by its object name among the top-level widgets, so module 6035 is looked
    // up as My_Fm6035. A widget of that name which is not a ModuleListWindow gives nullptr too,
    // and the callers verify the pointer before they use it.
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->objectName() == QStringLiteral("My_Fm%1").arg(module))
            return qobject_cast<ModuleListWindow *>(t);
    return nullptr;
}

// Chooses the record in the list view and opens it as a double click does.
bool openFromList(ModuleListWindow *w, int id)
{
    // The first category is made current before the filter runs, because the loop below searches
    // just the rows that the filter leaves in LV_Main. A record that is not among them makes the
    // function return false.
    w->TV_Left->setCurrentItem(w->TV_Left->topLevelItem(0));
    w->FilterByCategory();
    for (int i = 0; i < w->LV_Main->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = w->LV_Main->topLevelItem(i);
        // The record's id is held in the user data of the first column. Callers queue their dialog
        // steps before they call this function, since they read the results as soon as it returns.
        if (it->data(0, Qt::UserRole).toInt() == id) {
            w->LV_Main->setCurrentItem(it);
            it->setSelected(true);
            w->OpenRecord();
            return true;
        }
    }
    return false;
}
} // namespace

// The tests share one course: queue steps in modal for the dialogs to come, press a button or open
// a row in the list, then compare the dialog names in modal->seen and read the result back from
// the database. The steps run while the click or the opening is still in progress, so the checks
// can follow at once.
class TestEditorsNewUser : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;
    // Made anew for each test, so seen starts empty and index 0 is the first dialog of that test.
    std::unique_ptr<ModalScript> modal;

private slots:
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        // Login comes before any list is opened, because openList takes the user's id and name
        // from the session.
        env->loginAdmin();
        session().CurrentUserGroupNo = 1;
        registerGenericWindows();
        OfficeWindows::registerWindows();
        SalesWindows::registerWindows();
        UserSettings::write(QStringLiteral("qvfListstyle"), QStringLiteral("2"));
        modal = std::make_unique<ModalScript>();
    }
    void cleanup()
    {
        modal.reset();
        // The lists are closed by their own button, as a user would do it. topLevelWidgets()
        // returns a copy, so windows may close while the loop runs.
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *list = qobject_cast<ModuleListWindow *>(t))
                QTest::mouseClick(list->SBtn_Close, Qt::LeftButton);
        // A window that ends itself with deleteLater() is destroyed only when its deferred delete
        // event is handled. Sending those events here gets rid of such windows before the registry
        // is cleared and the environment they worked in is deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowRegistry::instance().clear();
        delete env;
    }

    // Add a car from the car list, open it again, attach its licence,
    // print its panel and change its engine number.
    void aCar()
    {
        // The QPointer becomes null if the list is destroyed during the test, where a plain
        // pointer would dangle.
        QPointer<ModuleListWindow> list = openList(6035);
        QVERIFY(list);
        QVERIFY(QTest::qWaitForWindowExposed(list.data()));
        // The demonstration data may hold cars already, so the new one is checked as before + 1
        // and not as a fixed number.
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM tlcarmang"));
        modal->then([](QDialog *d) {
            auto *e = qobject_cast<CarEditor *>(d);
            // The step's return value is the dialog's result. If another dialog turns up, it is
            // rejected, nothing is saved and the checks after the click fail.
            if (!e)
                return int(QDialog::Rejected);
            e->show();
            e->Edt_sName->setText(QStringLiteral("沪B·66Q88"));
            e->Cbb_sType->setEditText(QStringLiteral("商务车"));
            e->Edt_sComOwner->setText(QStringLiteral("上海瑞丰科技有限公司"));
            e->Edt_fcountra->setText(QStringLiteral("15200"));
            // Counted from today, so the date lies ahead on whatever day the test runs.
            e->DTP_dEndInsur->setDate(QDate::currentDate().addMonths(10));
            TestEnv::lookAt(e, QStringLiteral("newuser_car_new"));
            return e->saveClicked() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        list->TBtn_New->click();
        // seen holds the object names of the dialogs in the order they came up.
        QCOMPARE(modal->seen.value(0), QStringLiteral("FmEdittlcarmang"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tlcarmang")), before + 1);
        const int id = count(QStringLiteral("SELECT iID FROM tlcarmang WHERE sName='沪B·66Q88'"));
        QVERIFY(id > 0);
        // No step types a number for the car, so a value in sNo shows that adding the record gave
        // it one.
        QVERIFY(!SqlQuery::scalar(QStringLiteral("SELECT sNo FROM tlcarmang WHERE iID=%1").arg(id)).toString().isEmpty());

        const QString licence = env->root() + QStringLiteral("/行驶证.txt");
        QFile f(licence);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("licence");
        f.close();
        const QString pdf = env->root() + QStringLiteral("/car.pdf");
        QString shownName;
        // Three entries are queued in the order their dialogs appear: the editor, the file dialog,
        // then the question. The lambda holds pdf and shownName by reference, which works because
        // openFromList runs it while both are still alive.
        modal->then([&](QDialog *d) {
                 auto *e = qobject_cast<CarEditor *>(d);
                 if (!e)
                     return int(QDialog::Rejected);
                 e->show();
                 shownName = e->Edt_sName->text();
                 // The file dialog and the question come up inside this call, while the editor's
                 // own step is still running. The two entries queued after this one answer them.
                 e->attachmentCommand(1);
                 e->Edt_sNoengine->setText(QStringLiteral("ENG-2026-0815"));
                 e->printPanelToPdf(pdf);
                 TestEnv::lookAt(e, QStringLiteral("newuser_car_edit"));
                 return e->saveClicked() ? int(QDialog::Accepted) : int(QDialog::Rejected);
             })
            .chooseFile(licence)
            .answer(QDialog::Accepted);   // yes, add it to the attachment folder
        QVERIFY(openFromList(list, id));
        // mid(1) leaves out the editor seen when the car was added, so just the three dialogs of
        // this second opening are compared.
        QCOMPARE(modal->seen.mid(1), (QStringList{"FmEdittlcarmang", "OpenDiag_Main", "FMMyMessageDlg"}));
        QCOMPARE(shownName, QStringLiteral("沪B·66Q88"));
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT sNoengine FROM tlcarmang WHERE iID=%1").arg(id)).toString(),
                 QStringLiteral("ENG-2026-0815"));
        // An attachment is tied to its record by the module number in iflag and the record's id in
        // iPara2.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iflag=6035 AND iPara2=%1").arg(id)), 1);
        // QFile::size() is 0 for a file that does not exist, so this fails for a missing PDF as
        // well as for a nearly empty one.
        QVERIFY(QFile(pdf).size() > 1000);
        TestEnv::lookAt(list, QStringLiteral("newuser_car_list"));
    }

    // The own company: opened from its list, a phone number changed.
    void theOwnCompany()
    {
        QPointer<ModuleListWindow> list = openList(6063);
        QVERIFY(list);
        // The lowest id is looked up, so the test does not depend on a fixed record number.
        const int id = count(QStringLiteral("SELECT MIN(iID) FROM tlselfcompany"));
        modal->then([](QDialog *d) {
            auto *e = qobject_cast<OwnCompanyEditor *>(d);
            if (!e)
                return int(QDialog::Rejected);
            e->show();
            e->Edt_sPhone->setText(QStringLiteral("021-66668888"));
            // The result is kept because the picture is taken after the save, and the dialog's
            // result still has to follow it.
            const bool saved = e->saveClicked();
            TestEnv::lookAt(e, QStringLiteral("newuser_own_company"));
            return saved ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        QVERIFY(openFromList(list, id));
        QCOMPARE(modal->seen.value(0), QStringLiteral("FmEditlselfcompany"));
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT sPhone FROM tlselfcompany WHERE iID=%1").arg(id)).toString(),
                 QStringLiteral("021-66668888"));
    }

    // A knowledge-base entry written from the knowledge-base list.
    void aKnowledgeEntry()
    {
        QPointer<ModuleListWindow> list = openList(6054);
        QVERIFY(list);
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM tlservhelplib"));
        modal->then([](QDialog *d) {
            auto *e = qobject_cast<KnowledgeBaseEditor *>(d);
            if (!e)
                return int(QDialog::Rejected);
            e->show();
            e->Cbb_sName->setEditText(QStringLiteral("打印机卡纸"));
            e->Edt_sKeyWord->setText(QStringLiteral("打印机,卡纸"));
            // Typed as text, and read back from the table as the number 50.0.
            e->Edt_fMoney->setText(QStringLiteral("50"));
            e->Cbb_sMemo->setPlainText(QStringLiteral("关机后打开后盖，顺着进纸方向慢慢取出卡住的纸张。"));
            const bool saved = e->saveClicked();
            TestEnv::lookAt(e, QStringLiteral("newuser_knowledge_entry"));
            return saved ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        list->TBtn_New->click();
        // The editor's name is not built from the table's name: the table is tlservhelplib, the
        // editor FmEdittlserhelib.
        QCOMPARE(modal->seen.value(0), QStringLiteral("FmEdittlserhelib"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tlservhelplib")), before + 1);
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT fmoney FROM tlservhelplib WHERE sName='打印机卡纸'")).toDouble(), 50.0);
        TestEnv::lookAt(list, QStringLiteral("newuser_knowledge_list"));
    }

    // Each office register: New in its list, one field typed, saved.
    void aRecordInEachRegister_data()
    {
        QTest::addColumn<int>("module");
        // Editor and table are separate columns because one cannot be derived from the other:
        // tlmanagedoc goes with FmEdittlmanagedoc, but tlappbuyofpro with FmEditlappbuyofpro.
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("requisition") << 6096 << "FmEditlappbuyofpro" << "tlappbuyofpro" << "Cbb_sName" << "电脑设备采购";
        QTest::newRow("document") << 6016 << "FmEdittlmanagedoc" << "tlmanagedoc" << "Edt_sName" << "费用报销制度";
        QTest::newRow("staff change") << 6095 << "FmEditlhrextra" << "tlhrextra" << "Cbb_sType" << "培训";
        QTest::newRow("certificate") << 6094 << "FmEditlcerthonor" << "tlcerthonor" << "Edt_sName" << "安全生产许可证";
        QTest::newRow("meeting") << 6043 << "FmEdittlmeetimang" << "tlmeetimang" << "Cbb_sName" << "月度经营分析会";
        QTest::newRow("car trip") << 6036 << "FmEdittlcarusemang" << "tlcarusemang" << "Edt_sWhere" << "虹桥火车站";
        QTest::newRow("car upkeep") << 6082 << "FmEditcarsupport" << "tlcarsupport" << "Cbb_stype" << "保养";
        QTest::newRow("goods") << 6032 << "FmEdittlcommomanag" << "tlcommomanag" << "Cbb_sName" << "订书机";
        QTest::newRow("goods issue") << 6033 << "FmEdittlcommoshoin" << "tlcommoshoin" << "Edt_sEmshowin" << "张明";
    }
    void aRecordInEachRegister()
    {
        QFETCH(int, module);
        QFETCH(QString, editor);
        QFETCH(QString, table);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QPointer<ModuleListWindow> list = openList(module);
        QVERIFY(list);
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        modal->then([&](QDialog *d) {
            d->show();
            // The control may be a line edit or a combo box, so both kinds are tried by object
            // name. Edt_sWhere is found as a line edit, Cbb_sName as a combo box whose text is
            // typed freely. If neither is found, nothing is typed and the save goes ahead.
            if (auto *edit = d->findChild<QLineEdit *>(control))
                edit->setText(text);
            else if (auto *combo = d->findChild<QComboBox *>(control))
                combo->setEditText(text);
            // The cast is not checked at run time, so the editor of each data row has to derive
            // from RecordEditor.
            const bool saved = static_cast<RecordEditor *>(d)->saveClicked();
            TestEnv::lookAt(d, QStringLiteral("newuser_") + table);
            return saved ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        list->TBtn_New->click();
        QCOMPARE(modal->seen.value(0), editor);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ") + table), before + 1);
        TestEnv::lookAt(list, QStringLiteral("newuser_list_") + table);
    }

    // A trip of the car picked in the trip's editor: the car is in use.
    void aCarTrip()
    {
        QPointer<ModuleListWindow> list = openList(6036);
        QVERIFY(list);
        // Clicking SBtn_sName opens a picker inside the editor's step, and the second entry
        // answers it. The editor's step then goes on to fill in the state and the destination.
        modal->then([](QDialog *d) {
                 auto *e = qobject_cast<CarTripEditor *>(d);
                 if (!e)
                     return int(QDialog::Rejected);
                 e->show();
                 e->SBtn_sName->click();
                 e->Cbb_sHabitus->setEditText(QStringLiteral("使用中"));
                 e->Edt_sWhere->setText(QStringLiteral("浦东机场"));
                 return e->saveClicked() ? int(QDialog::Accepted) : int(QDialog::Rejected);
             })
            .then(EditorTest::pick(QStringLiteral("沪A·8K236"), 1));
        list->TBtn_New->click();
        QCOMPARE(modal->seen.value(0), QStringLiteral("FmEdittlcarusemang"));
        // The state is read from the car's row, not from the trip's: saving the trip has to carry
        // it over to car 1.
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT shabitus FROM tlcarmang WHERE iID=1")).toString(),
                 QStringLiteral("使用中"));
    }

    // Three pens issued, then given back: the stock goes down and back up.
    void goodsIssuedAndReturned()
    {
        // Queries the table at each call, so the three checks see the stock as it is at that
        // moment.
        const auto stock = [] { return count(QStringLiteral("SELECT icount FROM tlcommomanag WHERE iID=2")); };
        // The later figures rest on this start: 8 - 3 = 5 after the issue, 5 + 3 = 8 after the
        // return.
        QCOMPARE(stock(), 8);
        QPointer<ModuleListWindow> list = openList(6033);
        QVERIFY(list);
        modal->then([](QDialog *d) {
                 auto *e = qobject_cast<GoodsIssueEditor *>(d);
                 if (!e)
                     return int(QDialog::Rejected);
                 e->show();
                 e->Sbtn_SelesName->click();
                 e->Edt_sEmshowin->setText(QStringLiteral("李静"));
                 e->SEdt_icount->setValue(3);
                 return e->saveClicked() ? int(QDialog::Accepted) : int(QDialog::Rejected);
             })
            .then(EditorTest::pick(QStringLiteral("签字笔"), 2));
        list->TBtn_New->click();
        QCOMPARE(stock(), 5);
        // The highest id is taken to be the issue that was just saved.
        const int id = count(QStringLiteral("SELECT MAX(iID) FROM tlcommoshoin"));
        modal->then([](QDialog *d) {
            auto *e = qobject_cast<GoodsIssueEditor *>(d);
            if (!e)
                return int(QDialog::Rejected);
            e->show();
            // The return is entered on the issue's own record, opened again, and not as a new
            // record. All three pens come back, so the stock must reach its first value.
            e->SEdt_iCret->setValue(3);
            e->DTP_dReturn->setDate(QDate::currentDate());
            TestEnv::lookAt(e, QStringLiteral("newuser_goods_returned"));
            return e->saveClicked() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        // The list opened at the start is used again, so the new issue has to show up in it once
        // the category is filtered.
        QVERIFY(openFromList(list, id));
        QCOMPARE(stock(), 8);
    }
};

// Supplies main() with a QApplication. The moc include after it is needed because a class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestEditorsNewUser)
#include "tst_editorsnewuser.moc"
