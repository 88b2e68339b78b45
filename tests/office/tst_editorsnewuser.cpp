// A new user's way through the record editors on the demonstration data:
// from each module's list (opened as the main window opens it) a car is
// added, opened again, given a file and printed, the own-company record is
// edited and a knowledge-base entry is written. Every window is grabbed
// (QUENDA_LOOK_DIR keeps the pictures).
#include <QApplication>
#include <QComboBox>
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
#include <moduleservices.h>
#include <testenv.h>
#include <owncompanyeditor.h>
#include <careditor.h>
#include <knowledgebaseeditor.h>
#include <modulelistwindow.h>
#include <windowregistry.h>

namespace {
int count(const QString &sql)
{
    return SqlQuery::scalar(sql).toInt();
}

// The module's list as the main window opens it.
ModuleListWindow *openList(int module)
{
    const Session &s = session();
    DM->OpenModule(0, s.LoginUserId, s.CurrentUserName, module, -1, QString(), QString(), 0, 0, 1, 0);
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->objectName() == QStringLiteral("My_Fm%1").arg(module))
            return qobject_cast<ModuleListWindow *>(t);
    return nullptr;
}

// Chooses the record in the list view and opens it as a double click does.
bool openFromList(ModuleListWindow *w, int id)
{
    w->TV_Left->setCurrentItem(w->TV_Left->topLevelItem(0));
    w->FilterByCategory();
    for (int i = 0; i < w->LV_Main->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = w->LV_Main->topLevelItem(i);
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

class TestEditorsNewUser : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;
    std::unique_ptr<ModalScript> modal;

private slots:
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        env->loginAdmin();
        session().CurrentUserGroupNo = 1;
        registerGenericWindows();
        OfficeWindows::registerWindows();
        SalesWindows::registerWindows();
        DM->WriteRegString(QStringLiteral("qvfListstyle"), QStringLiteral("2"));
        modal = std::make_unique<ModalScript>();
    }
    void cleanup()
    {
        modal.reset();
        for (QWidget *t : QApplication::topLevelWidgets())
            if (auto *list = qobject_cast<ModuleListWindow *>(t))
                QTest::mouseClick(list->SBtn_Close, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowRegistry::instance().clear();
        delete env;
    }

    // Add a car from the car list, open it again, attach its licence,
    // print its panel and change its engine number.
    void aCar()
    {
        QPointer<ModuleListWindow> list = openList(6035);
        QVERIFY(list);
        QVERIFY(QTest::qWaitForWindowExposed(list.data()));
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM tlcarmang"));
        modal->then([](QDialog *d) {
            auto *e = qobject_cast<CarEditor *>(d);
            if (!e)
                return int(QDialog::Rejected);
            e->show();
            e->Edt_sName->setText(QStringLiteral("沪B·66Q88"));
            e->Cbb_sType->setEditText(QStringLiteral("商务车"));
            e->Edt_sComOwner->setText(QStringLiteral("上海瑞丰科技有限公司"));
            e->Edt_fcountra->setText(QStringLiteral("15200"));
            e->DTP_dEndInsur->setDate(QDate::currentDate().addMonths(10));
            TestEnv::lookAt(e, QStringLiteral("newuser_car_new"));
            return e->saveClicked() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        list->TBtn_New->click();
        QCOMPARE(modal->seen.value(0), QStringLiteral("FmEdittlcarmang"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tlcarmang")), before + 1);
        const int id = count(QStringLiteral("SELECT iID FROM tlcarmang WHERE sName='沪B·66Q88'"));
        QVERIFY(id > 0);
        QVERIFY(!SqlQuery::scalar(QStringLiteral("SELECT sNo FROM tlcarmang WHERE iID=%1").arg(id)).toString().isEmpty());

        const QString licence = env->root() + QStringLiteral("/行驶证.txt");
        QFile f(licence);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("licence");
        f.close();
        const QString pdf = env->root() + QStringLiteral("/car.pdf");
        QString shownName;
        modal->then([&](QDialog *d) {
                 auto *e = qobject_cast<CarEditor *>(d);
                 if (!e)
                     return int(QDialog::Rejected);
                 e->show();
                 shownName = e->Edt_sName->text();
                 e->attachmentCommand(1);
                 e->Edt_sNoengine->setText(QStringLiteral("ENG-2026-0815"));
                 e->printPanelToPdf(pdf);
                 TestEnv::lookAt(e, QStringLiteral("newuser_car_edit"));
                 return e->saveClicked() ? int(QDialog::Accepted) : int(QDialog::Rejected);
             })
            .chooseFile(licence)
            .answer(QDialog::Accepted);   // yes, add it to the attachment folder
        QVERIFY(openFromList(list, id));
        QCOMPARE(modal->seen.mid(1), (QStringList{"FmEdittlcarmang", "OpenDiag_Main", "FMMyMessageDlg"}));
        QCOMPARE(shownName, QStringLiteral("沪B·66Q88"));
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT sNoengine FROM tlcarmang WHERE iID=%1").arg(id)).toString(),
                 QStringLiteral("ENG-2026-0815"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM inisys WHERE iflag=6035 AND iPara2=%1").arg(id)), 1);
        QVERIFY(QFile(pdf).size() > 1000);
        TestEnv::lookAt(list, QStringLiteral("newuser_car_list"));
    }

    // The own company: opened from its list, a phone number changed.
    void theOwnCompany()
    {
        QPointer<ModuleListWindow> list = openList(6063);
        QVERIFY(list);
        const int id = count(QStringLiteral("SELECT MIN(iID) FROM tlselfcompany"));
        modal->then([](QDialog *d) {
            auto *e = qobject_cast<OwnCompanyEditor *>(d);
            if (!e)
                return int(QDialog::Rejected);
            e->show();
            e->Edt_sPhone->setText(QStringLiteral("021-66668888"));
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
            e->Edt_fMoney->setText(QStringLiteral("50"));
            e->Cbb_sMemo->setPlainText(QStringLiteral("关机后打开后盖，顺着进纸方向慢慢取出卡住的纸张。"));
            const bool saved = e->saveClicked();
            TestEnv::lookAt(e, QStringLiteral("newuser_knowledge_entry"));
            return saved ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        list->TBtn_New->click();
        QCOMPARE(modal->seen.value(0), QStringLiteral("FmEdittlserhelib"));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tlservhelplib")), before + 1);
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT fmoney FROM tlservhelplib WHERE sName='打印机卡纸'")).toDouble(), 50.0);
        TestEnv::lookAt(list, QStringLiteral("newuser_knowledge_list"));
    }
};

QTEST_MAIN(TestEditorsNewUser)
#include "tst_editorsnewuser.moc"
