/*
 * Drives the staff editor window the way a user would, by filling widgets and clicking buttons,
 * and checks the outcome in the database, the photo store and the recorded messages. Before each
 * test a fresh environment is started and given its lookup entries, one company and a script for
 * modal dialogs. A test then opens the editor on record 0 for a new person or on a saved id, and
 * queues the answers to dialogs before the click that raises them. After the click it reads the
 * stored row back by id. Only one editor exists at a time between steps, and opening another
 * destroys the one before.
 */
#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <attachmentstore.h>
#include <coremodules.h>
#include <listgestures.h>
#include <lookupfixture.h>
#include <modalscript.h>
#include <modulecatalogue.h>
#include <officewindows.h>
#include <testenv.h>
#include <staffeditor.h>
#include <recordpicker.h>
#include <windowregistry.h>

using namespace LookupFixture;

namespace {
// Finds a widget by object name, as a QToolButton unless another type is given. Both name and type
// must match, otherwise the result is null, and the callers use it unchecked.
template <class T = QToolButton>
T *child(QObject *o, const char *name)
{
    return o->findChild<T *>(QLatin1String(name));
}

// Reads one column of a staff row as text. The column name is joined into the SQL, so pass only
// literal names, while the id is bound. NULL and empty text both compare equal to QString() here,
// and both give 0 after toInt.
QString row(int id, const QString &column)
{
    return SqlQuery::scalar("SELECT " + column + " FROM tlhumaninfo WHERE iID=:i", {{"i", id}}).toString();
}
} // namespace

// The slots share the members below, so each test relies on init to fill them and on cleanup to
// empty them again.
class TestStaffEditor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void saveChecks_data();
    void saveChecks();
    void newRecordAndBlanks();
    void companyPick();
    void photoIsReplacedAndLeavesTheStore();
    void photoShownFromAPrivateCopy();
    void newClearsTheCustomValues();
    void pickListsOnDemand();
    void unsavedRecordTakesNoAttachment();

private:
    StaffEditor *open(int recordId);
    QString makePhoto(const QString &folder, const QString &name, QColor colour);
    int saveNew(const QString &name);
    TestEnv *m_env = nullptr;
    // Owned here rather than by the tests. The pointer that open returns is only borrowed and is
    // valid until the next open or cleanup.
    std::unique_ptr<StaffEditor> m_editor;
    std::unique_ptr<ModalScript> m_script;
};

void TestStaffEditor::init()
{
    m_env = new TestEnv;
    QVERIFY(m_env->startProgram());
    m_env->loginAdmin();
    OfficeWindows::registerWindows();
    setRights(1, 6013, 0, "000000000111111000000");
    // These three types are emptied first because the tests count list entries: exactly two under
    // 6065 and two under 6673 must remain after the insert below.
    exec("DELETE FROM TllMyBaseInfo WHERE iTypeID IN (6513,6065,6673)");
    exec("INSERT INTO TllMyBaseInfo (IDinfo,iTypeID,sName,sSortNo) VALUES (9101,6513,'销售部','0001'),"
         "(9102,6513,'财务部','0002'),(9103,6065,'男',''),(9104,6065,'女',''),(9105,6673,'甲',''),(9106,6673,'乙','')");
    exec("CREATE TABLE IF NOT EXISTS tlselfcompany (iID INTEGER PRIMARY KEY, sSortNo TEXT, sNo TEXT, sName TEXT, "
         "sAddoffice TEXT)");
    // OR IGNORE keeps a catalogue row for 6063 that is already there. The table name and title go
    // in through scramble, not as plain text.
    exec("INSERT OR IGNORE INTO TllMyTable_f (iSerNo,sTableName,sTableNameAli,iSortTypeNo,iMysys) VALUES (6063,:t,:a,0,2)",
         {{"t", ModuleCatalogue::scramble("tlselfcompany")}, {"a", ModuleCatalogue::scramble("本单位信息")}});
    // Leaves the company with id 5 as the only row, the one companyPick links to.
    exec("DELETE FROM tlselfcompany");
    exec("INSERT INTO tlselfcompany (iID,sNo,sName,sAddoffice) VALUES (5,'DW-1','华光科技','北京')");
    m_script = std::make_unique<ModalScript>();
}

// Tears down in the reverse order of init: the editor goes while the script and the environment it
// was opened in still exist, and the environment goes last.
void TestStaffEditor::cleanup()
{
    m_editor.reset();
    m_script.reset();
    WindowRegistry::instance().clear();
    delete m_env;
    m_env = nullptr;
}

// Opens the editor on a record, 0 meaning a new one. The number, sort type, record id and rights
// are set before rolesApplied and formShow run, in that order.
StaffEditor *TestStaffEditor::open(int recordId)
{
    // The new editor is built before the old one is deleted, and from then on pointers from an
    // earlier open dangle.
    m_editor = std::make_unique<StaffEditor>();
    m_editor->ModuleNo = 6013;
    m_editor->SortTypeNo = 6513;
    m_editor->RecordId = recordId;
    m_editor->RightsText = "000000000111111000000";
    m_editor->rolesApplied();
    m_editor->formShow();
    return m_editor.get();
}

// Writes a JPEG of one plain colour, so a single pixel later tells which file was stored or shown.
// JPEG is lossy, so the tests ask for a channel above 200 rather than an exact 255.
QString TestStaffEditor::makePhoto(const QString &folder, const QString &name, QColor colour)
{
    QDir().mkpath(folder);
    QImage img(96, 123, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = folder + "/" + name;
    img.save(path, "JPG");
    return path;
}

// Fills in the department and the name, saves, and returns the id the save left in RecordId. It
// works on the current editor, so open must come first; other fields keep what the test has put in
// them.
int TestStaffEditor::saveNew(const QString &name)
{
    StaffEditor *e = m_editor.get();
    child<QComboBox>(e, "Cbb_sSortName")->setCurrentIndex(child<QComboBox>(e, "Cbb_sSortName")->findText("0001|销售部"));
    e->Edt_sName->setText(name);
    // Queued before the click, because the question is asked while the click is still running.
    m_env->dialogs.answerNext(DialogCall::No);  // no company now
    child(e, "SBtn_Save")->click();
    return e->RecordId;
}

void TestStaffEditor::saveChecks_data()
{
    QTest::addColumn<bool>("department");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QString>("message");
    // Each row has a single fault, so the message shows which check refused it. A name of two
    // blanks counts as no name, and the last column need only be part of the message.
    QTest::newRow("no department") << false << "王小明" << "30" << "请您先选择部门";
    QTest::newRow("no name") << true << "  " << "30" << "请您录入人员姓名";
    QTest::newRow("age not a number") << true << "王小明" << "3x" << "年龄";
}

void TestStaffEditor::saveChecks()
{
    QFETCH(bool, department);
    QFETCH(QString, name);
    QFETCH(QString, age);
    QFETCH(QString, message);
    StaffEditor *e = open(0);
    auto *dept = child<QComboBox>(e, "Cbb_sSortName");
    // Index -1 leaves no department selected.
    dept->setCurrentIndex(department ? dept->findText("0002|财务部") : -1);
    e->Edt_sName->setText(name);
    e->Edt_iage->setText(age);
    child(e, "SBtn_Save")->click();
    QVERIFY2(m_env->dialogs.lastText().contains(message), qPrintable(m_env->dialogs.lastText()));
    // Counts the whole table, so it also relies on a fresh environment holding no staff.
    QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tlhumaninfo").toInt(), 0);
}

void TestStaffEditor::newRecordAndBlanks()
{
    StaffEditor *e = open(0);
    QCOMPARE(child<QLineEdit>(e, "Edt_sNo")->text(), "RY-" + QDate::currentDate().toString("yyMMdd") + "-000001");
    QVERIFY(child<QComboBox>(e, "Cbb_sSex")->findText("女") >= 0);
    // Cleared after the number was proposed: the save must store the blank and not propose
    // another.
    child<QLineEdit>(e, "Edt_sNo")->clear();
    e->Edt_fworkpos->clear();
    e->Edt_iage->clear();
    const int id = saveNew("王小明");
    QVERIFY(id > 0);
    QVERIFY(m_env->dialogs.texts().contains("请您先在下面选择【单位】,现在就选择?确定"));
    QCOMPARE(row(id, "sNo"), QString());
    QCOMPARE(row(id, "sName"), QString("王小明"));
    QCOMPARE(row(id, "sSortName"), QString("销售部"));
    QCOMPARE(row(id, "iage").toInt(), 0);
    QCOMPARE(row(id, "fworkpos").toDouble(), 0.0);
    // -1 is the link value of a person without a company.
    QCOMPARE(row(id, "iFK6063").toInt(), -1);
    QCOMPARE(row(id, "sCompany"), QString());
    e->show();
    QCoreApplication::processEvents();
    QVERIFY(m_env->lookAt(e, "staff_editor"));
}

void TestStaffEditor::companyPick()
{
    StaffEditor *e = open(0);
    // The step runs when the click below opens the picker. A dialog of another type is rejected,
    // which leaves the company empty and fails the next comparison.
    m_script->then([](QDialog *d) {
        auto *p = qobject_cast<RecordPicker *>(d);
        if (!p)
            return int(QDialog::Rejected);
        p->PickNames = "华光科技";
        p->PickIds = "5";
        return int(QDialog::Accepted);
    });
    e->SBtn_sCompany->click();
    QCOMPARE(e->Edt_sCompany->text(), QString("华光科技"));
    // A cancelled pick empties the company and unlinks it.
    m_script->answer(QDialog::Rejected);
    e->SBtn_sCompany->click();
    QCOMPARE(e->Edt_sCompany->text(), QString());
    QCOMPARE(e->parentId(6063), -1);
    m_script->then([](QDialog *d) {
        static_cast<RecordPicker *>(d)->PickNames = "华光科技";
        static_cast<RecordPicker *>(d)->PickIds = "5";
        return int(QDialog::Accepted);
    });
    e->SBtn_sCompany->click();
    // The company is picked before the save, so both its name and its id, 5 from init, must reach
    // the row.
    const int id = saveNew("李小红");
    QCOMPARE(row(id, "sCompany"), QString("华光科技"));
    QCOMPARE(row(id, "iFK6063").toInt(), 5);
}

void TestStaffEditor::photoIsReplacedAndLeavesTheStore()
{
    // Both files are called photo.jpg but lie in different folders, so a replacement cannot be
    // recognised by name alone.
    const QString a = makePhoto(m_env->root() + "/a", "photo.jpg", Qt::red);
    const QString b = makePhoto(m_env->root() + "/b", "photo.jpg", Qt::blue);
    StaffEditor *e = open(0);
    m_script->chooseFile(a);
    e->Sbtn_AddEmPhoto->click();
    QVERIFY(e->btnViewTrue->isEnabled());
    const int id = saveNew("赵小刚");
    const QString first = row(id, "sPhotoID");
    QCOMPARE(first.size(), 19);
    QCOMPARE(row(id, "sPhotoName"), QString("photo.jpg"));
    QVERIFY(QFileInfo(StaffPhoto::storePath(first)).isFile());

    // Another file of the same name replaces it; the old copy goes.
    open(id);
    m_script->chooseFile(b);
    // Goes through m_editor because open has just destroyed the editor that e points to.
    m_editor->Sbtn_AddEmPhoto->click();
    child(m_editor.get(), "SBtn_Save")->click();
    const QString second = row(id, "sPhotoID");
    QVERIFY(second != first);
    QVERIFY(QFileInfo(StaffPhoto::storePath(second)).isFile());
    QVERIFY(!QFileInfo::exists(StaffPhoto::storePath(first)));
    // The first photo was red, with hardly any blue, so a high blue value proves the second file's
    // content was stored.
    QCOMPARE(QImage(StaffPhoto::storePath(second)).pixelColor(10, 10).blue() > 200, true);

    // Saving again without a new choice stores nothing.
    child(m_editor.get(), "SBtn_Save")->click();
    QCOMPARE(row(id, "sPhotoID"), second);

    // Clearing the photo empties both columns and the store.
    m_editor->Sbtn_DelEmPhoto->click();
    QVERIFY(!m_editor->btnViewTrue->isEnabled());
    child(m_editor.get(), "SBtn_Save")->click();
    QCOMPARE(row(id, "sPhotoID"), QString());
    QCOMPARE(row(id, "sPhotoName"), QString());
    QVERIFY(!QFileInfo::exists(StaffPhoto::storePath(second)));
}

void TestStaffEditor::photoShownFromAPrivateCopy()
{
    const QString a = makePhoto(m_env->root() + "/a", "face.jpg", Qt::green);
    StaffEditor *e = open(0);
    m_script->chooseFile(a);
    e->Sbtn_AddEmPhoto->click();
    const int id = saveNew("钱小芳");
    // An unrelated file of the same name in the working folder is never shown.
    const QString decoy = makePhoto(QDir::currentPath(), "face.jpg", Qt::black);
    // The black decoy is in place while the record loads and is removed straight after, so that a
    // later failing check does not leave it in the working folder.
    open(id);
    QFile::remove(decoy);
    QVERIFY(m_editor->btnViewTrue->isEnabled());
    const QImage shown = m_editor->imgPhoto->pixmap().toImage();
    // Green stands for the stored photo; the black decoy would give a value near 0.
    QVERIFY(shown.pixelColor(10, 10).green() > 200);
    m_editor->show();
    QCoreApplication::processEvents();
    QVERIFY(m_env->lookAt(m_editor.get(), "staff_editor_photo"));
    // A stored file that is gone: the record loads and says so.
    QFile::remove(StaffPhoto::storePath(row(id, "sPhotoID")));
    // The row still names a photo whose file has been deleted, so the load meets a missing file
    // and must still fill in the other fields.
    open(id);
    QCOMPARE(m_env->dialogs.lastText(), QString("读取照片失败！"));
    QCOMPARE(m_editor->Edt_sName->text(), QString("钱小芳"));
}

// A deliberate departure from keeping the custom values of the record shown
// before: a new person would be saved with another person's blood group or
// badge number without anyone having typed it.
void TestStaffEditor::newClearsTheCustomValues()
{
    StaffEditor *e = open(0);
    e->customCombo(1)->setEditText("甲");
    // No entry inserted by init has this text, so it shows that freely typed values are saved too.
    e->customCombo(10)->setEditText("自填");
    const int id = saveNew("孙小强");
    QCOMPARE(row(id, "sSelf1"), QString("甲"));
    QCOMPARE(row(id, "sSelf10"), QString("自填"));
    child(e, "SBtn_New")->click();
    QVERIFY(e->customCombo(1)->currentText().isEmpty());
    QVERIFY(e->customCombo(10)->currentText().isEmpty());
    // New empties the custom values but keeps the department.
    QCOMPARE(child<QComboBox>(e, "Cbb_sSortName")->currentText(), QString("0001|销售部"));
    // The users' own titles show on the second page.
    exec("UPDATE TllMyFiled_f SET sFieldNameAli='血型' WHERE iSerNo=6013 AND sFieldName='sSelf1'");
    // The title changed while the editor was already open, so it has to be read when the page is
    // switched, not only at opening.
    e->PC_Main->setCurrentIndex(1);
    QCOMPARE(child<QLabel>(e, "Lbl_sSelf1")->text(), QString("血型"));
}

// A new person fills the pick lists once; an opened one shows its stored
// texts in empty lists until "载入可选信息", which never lists an entry
// twice; New fills them when they were never filled.
void TestStaffEditor::pickListsOnDemand()
{
    StaffEditor *e = open(0);
    QVERIFY(e->pickListsLoaded());
    QCOMPARE(child<QComboBox>(e, "Cbb_sSex")->count(), 2);
    child<QComboBox>(e, "Cbb_sSex")->setEditText("女");
    e->customCombo(1)->setEditText("乙");
    const int id = saveNew("周小梅");

    // Takes the new pointer, since the editor e pointed to is gone.
    e = open(id);
    QVERIFY(!e->pickListsLoaded());
    auto *sex = child<QComboBox>(e, "Cbb_sSex");
    QCOMPARE(sex->count(), 0);
    QCOMPARE(sex->currentText(), QString("女"));
    QCOMPARE(e->customCombo(1)->count(), 0);
    // Clicked twice on purpose: a second load that appended would give 4 entries instead of the 2
    // expected below.
    child(e, "Sbtn_InBaInfo")->click();
    child(e, "Sbtn_InBaInfo")->click();
    QVERIFY(e->pickListsLoaded());
    QCOMPARE(sex->count(), 2);
    QCOMPARE(sex->currentText(), QString("女"));
    QCOMPARE(e->customCombo(1)->count(), 2);
    QCOMPARE(e->customCombo(1)->currentText(), QString("乙"));

    // Opened afresh so that the lists are unfilled again when New is clicked.
    e = open(id);
    child(e, "SBtn_New")->click();
    QVERIFY(e->pickListsLoaded());
    QCOMPARE(child<QComboBox>(e, "Cbb_sSex")->count(), 2);
}

// A file cannot be added to a person not saved yet: "添加" says so in the
// staff file's own words; a double-click beside the (empty) list keeps the
// standard text.
void TestStaffEditor::unsavedRecordTakesNoAttachment()
{
    StaffEditor *e = open(0);
    // Shown first because the steps below send real mouse events to its widgets.
    e->show();
    QTest::mouseClick(child<QPushButton>(e, "btnAdd"), Qt::LeftButton);
    QCOMPARE(m_env->dialogs.lastText(), QString("请先[保存]需要添加附件的主记录"));
    child<QAction>(e, "mnuAddAttRi")->trigger();
    // Holds the messages of the button and of the menu action, which must be the same and the only
    // ones so far.
    QCOMPARE(m_env->dialogs.texts(), QStringList(2, "请先[保存]需要添加附件的主记录"));
    QVERIFY(ListGestures::doubleClickEmpty(child<QTreeWidget>(e, "lvAtt")));
    QCOMPARE(m_env->dialogs.texts().size(), 3);
    QCOMPARE(m_env->dialogs.lastText(), QString("请先保存附件相关主记录"));
    // No scripted dialog came up, so the refusal comes before a file is asked for.
    QVERIFY(m_script->seen.isEmpty());
}

// The class is declared in a .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(TestStaffEditor)
#include "tst_staffeditor.moc"
