// The record editor frame, driven through a small editor on a test table:
// load, new, save, failed save, rights, category, pickers, attachments,
// the message after a save and printing.
#include <QApplication>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <listgestures.h>
#include <lookupfixture.h>
#include <modalscript.h>
#include <moduletraitsregistry.h>
#include <optionaldateedit.h>
#include <recordeditor.h>
#include <session.h>
#include <sqlquery.h>
#include <logwatch.h>
#include <pdftext.h>
#include <testenv.h>
#include <loginuserpicker.h>
#include <recordpicker.h>
#include <rightsstring.h>
#include <shellopener.h>

namespace {
constexpr int kModule = 9902;
constexpr int kOtherModule = 9903;   // numbered with another prefix
const QString kAll = QStringLiteral("111111111111111111111");

void exec(const QString &sql, const QVariantMap &params = {})
{
    QString error;
    if (!SqlQuery::run(sql, params, &error))
        QFAIL(qPrintable(error + " in " + sql));
}

int count(const QString &sql)
{
    return SqlQuery::scalar(sql).toInt();
}

QString today(const char *format)
{
    return QDate::currentDate().toString(QString::fromLatin1(format));
}

// Rights text with one position refused.
QString without(int position)
{
    QString r = kAll;
    r[position - 1] = QLatin1Char('0');
    return r;
}

// A grid's delegate that counts what it is asked to write.
struct CountingDelegate : QStyledItemDelegate
{
    using QStyledItemDelegate::QStyledItemDelegate;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        ++writes;
        QStyledItemDelegate::setModelData(editor, model, index);
    }
    static inline int writes = 0;
};

// A small editor: a name, an amount, a count, a date that may be empty, a
// person, a kind from a lookup list, a link to a customer, remarks,
// attachments and a message to colleagues.
class TestEditor : public RecordEditor
{
public:
    TestEditor()
        : RecordEditor(QStringLiteral("tsteditrec"), kModule)
    {
        setWindowTitle(QStringLiteral("测试记录"));
        auto *form = new QFormLayout(Pnl_Print);
        auto *cat = new QHBoxLayout;
        cat->addWidget(Cbb_sSortName, 1);
        cat->addWidget(Sbtn_sSortName);
        form->addRow(QStringLiteral("类别:"), cat);
        form->addRow(QStringLiteral("编号:"), Edt_sNo);
        Edt_sName = add<QLineEdit>(form, "Edt_sName", "名称:");
        Edt_fMoney = add<QLineEdit>(form, "Edt_fMoney", "金额:");
        SEdt_iCount = add<QSpinBox>(form, "SEdt_iCount", "数量:");
        DTP_dDate = add<OptionalDateEdit>(form, "DTP_dDate", "日期:");
        Edt_sOwner = add<QLineEdit>(form, "Edt_sOwner", "负责人:");
        Cbb_sKind = add<QComboBox>(form, "Cbb_sKind", "种类:");
        Cbb_sKind->setEditable(true);
        Edt_sCustomer = add<QLineEdit>(form, "Edt_sCustomer", "客户:");
        Edt_sCustPhone = add<QLineEdit>(form, "Edt_sCustPhone", "客户电话:");
        Cbb_sMemo = add<QPlainTextEdit>(form, "Cbb_sMemo", "备注:");
        Cbb_sDept = add<QComboBox>(form, "Cbb_sDept", "部门:");
        Cbb_sDept->setEditable(true);
        Cbb_sUser = add<QComboBox>(form, "Cbb_sUser", "用户:");
        Sbtn_sOwner = button(form, Edt_sOwner, "Sbtn_sOwner");
        Sbtn_sKind = button(form, Cbb_sKind, "Sbtn_sKind");
        Sbtn_sCustomer = button(form, Edt_sCustomer, "Sbtn_sCustomer");
        body()->addWidget(Pnl_Print);
        body()->addWidget(attachmentPanel());
        body()->addWidget(recipientsPanel(QStringLiteral("tstedit_msg")));

        field(QStringLiteral("sName"), Edt_sName).title(QStringLiteral("名称"));
        field(QStringLiteral("fMoney"), Edt_fMoney).title(QStringLiteral("金额")).startsAs(QStringLiteral("0")).money();
        field(QStringLiteral("iCount"), SEdt_iCount);
        field(QStringLiteral("dDate"), DTP_dDate).today();
        field(QStringLiteral("sOwner"), Edt_sOwner).currentUser();
        field(QStringLiteral("sKind"), Cbb_sKind);
        field(QStringLiteral("sCustomer"), Edt_sCustomer);
        field(QStringLiteral("sMemo"), Cbb_sMemo);
        lookup(Cbb_sKind, 6580, Sbtn_sKind);
        lookup(Cbb_sDept, 6047, nullptr, true, LookupFill::AllNames);
        userCombo(Cbb_sUser);
        userPicker(Sbtn_sOwner, Edt_sOwner, 1);
        parentLink(6061);
        recordPicker(Sbtn_sCustomer, Edt_sCustomer, {6061, QStringLiteral("单位名称,编号"), QStringLiteral("sName,sNo")});
        linkedField(Edt_sCustPhone, 6061, QStringLiteral("tlcustomercom"), QStringLiteral("sPhone"));
        numericKeys(Edt_fMoney);
        setResultOnSave(true);
    }

    Message afterSaveMessage() const override
    {
        return {QString(), QStringLiteral("测试记录已保存：") + Edt_sName->text(), QStringLiteral("测试"), false};
    }
    bool checkBeforeSave() override
    {
        if (!refuseName.isEmpty() && Edt_sName->text() == refuseName) {
            Dialogs::info(QStringLiteral("名称不能是") + refuseName);
            return false;
        }
        return true;
    }

    template <class W>
    W *add(QFormLayout *form, const char *name, const char *label)
    {
        auto *w = new W(Pnl_Print);
        w->setObjectName(QString::fromLatin1(name));
        auto *l = new QLabel(QString::fromUtf8(label), Pnl_Print);
        l->setObjectName(QStringLiteral("Lbl_") + QString::fromLatin1(name).section(QLatin1Char('_'), 1));
        form->addRow(l, w);
        return w;
    }
    // A "..." button right of a field's control.
    QToolButton *button(QFormLayout *form, QWidget *beside, const char *name)
    {
        auto *b = new QToolButton(Pnl_Print);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("..."));
        int row = 0;
        QFormLayout::ItemRole role;
        form->getWidgetPosition(beside, &row, &role);
        form->takeRow(row);
        QWidget *label = findChild<QLabel *>(QStringLiteral("Lbl_") + beside->objectName().section(QLatin1Char('_'), 1));
        auto *line = new QHBoxLayout;
        line->addWidget(beside, 1);
        line->addWidget(b);
        form->insertRow(row, label, line);
        return b;
    }
    QToolButton *tool(const QString &name) const { return findChild<QToolButton *>(name); }

    QLineEdit *Edt_sName, *Edt_fMoney, *Edt_sOwner, *Edt_sCustomer, *Edt_sCustPhone;
    QSpinBox *SEdt_iCount;
    OptionalDateEdit *DTP_dDate;
    QComboBox *Cbb_sKind, *Cbb_sDept, *Cbb_sUser;
    QPlainTextEdit *Cbb_sMemo;
    QToolButton *Sbtn_sOwner, *Sbtn_sKind, *Sbtn_sCustomer;
    QString refuseName;
    using RecordEditor::Cbb_sSortName;
    using RecordEditor::Edt_sNo;
    using RecordEditor::Lbl_ID;
    using RecordEditor::Lbl_sSortNo;
    using RecordEditor::lvAtt;
    using RecordEditor::Edt_RemdSenPro;
    using RecordEditor::setNumberModule;
    using RecordEditor::useTable;
    using RecordEditor::setLocked;
    using RecordEditor::lockFields;
    using RecordEditor::setCategoryFill;
    using RecordEditor::showLinked;
    using RecordEditor::linkedField;
    using RecordEditor::fillLookups;
    // Follow-up rows written with each save (a batch of the record).
    QStringList followUps;
    void beforeWrite(RecordSave &save) override
    {
        if (followUps.isEmpty())
            return;
        const QStringList names = followUps;
        save.alsoWrite = [names](int id) {
            StoreResult r;
            for (const QString &name : names) {
                r = RecordStore::insertRow(QStringLiteral("tsteditfollow"), 9903,
                                           {{QStringLiteral("iFK9902"), id}, {QStringLiteral("sName"), name}}, nullptr);
                if (!r.ok())
                    break;
            }
            return r;
        };
    }
};
} // namespace

class TestRecordEditor : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;
    std::unique_ptr<ModalScript> modal;

    std::unique_ptr<TestEditor> open(int recordId, const QString &rights = kAll, const QString &preset = QString())
    {
        auto e = std::make_unique<TestEditor>();
        e->ModuleNo = kModule;
        e->SortTypeNo = 6511;
        e->RecordId = recordId;
        e->RightsText = rights;
        e->PresetCategory = preset;
        e->rolesApplied();
        e->formShow();
        return e;
    }
    QStringList messages() const { return env->dialogs.texts(); }

    // A small file to attach, in the test's folder.
    QString contractFile() const
    {
        const QString file = env->root() + QStringLiteral("/合同.txt");
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write("contract") < 0)
            return QString();
        return file;
    }

private slots:
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        env->loginAdmin();
        session().CurrentUserGroupNo = 1;
        // The prefixes the editor's modules declare.
        ModuleTraitsRegistry::instance().edit(kModule).NumberPrefix = QStringLiteral("TS-");
        ModuleTraitsRegistry::instance().edit(kOtherModule).NumberPrefix = QStringLiteral("CG-");
        exec("CREATE TABLE tsteditrec (iID INTEGER PRIMARY KEY, sSortNo TEXT, sNo TEXT, sSortName TEXT, "
             "sName TEXT CHECK (sName <> '坏'), fMoney REAL, iCount INTEGER, dDate TEXT, sOwner TEXT, sKind TEXT, "
             "sCustomer TEXT, sMemo TEXT, iFK6061 INTEGER)");
        exec("INSERT INTO TllMyTable_f (iSerNo,sTableName,iValue,iSortTypeNo) VALUES (9902,'tsteditrec',40,6511)");
        exec("INSERT INTO tllSysUserLicense (iID,iSerNo,iUserGroupNo,iReserve2,sPara1) VALUES (9999,9902,1,0,:r)",
             {{"r", kAll}});
        exec("INSERT INTO tsteditrec VALUES (7,'000201','TS-7','华东区','上海分公司',8046.5,2,'2026-03-04 00:00:00',"
             "'李静','维修','恒信科技',"
             "'老客户',15)");
        modal = std::make_unique<ModalScript>();
    }
    void cleanup()
    {
        modal.reset();
        delete env;
    }

    // A new record: proposed number, first or preset category, defaults.
    void newRecordDefaults_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("code");
        QTest::newRow("no preset: first category") << "" << "00";
        QTest::newRow("preset") << "000202|华南区" << "000202";
        QTest::newRow("preset not granted") << "9999|无此类别" << "00";
    }
    void newRecordDefaults()
    {
        QFETCH(QString, preset);
        QFETCH(QString, code);
        auto e = open(0, kAll, preset);
        QCOMPARE(e->Edt_sNo->text(), QStringLiteral("TS-") + today("yyMMdd") + QStringLiteral("-000041"));
        QCOMPARE(e->Lbl_sSortNo->text(), code);
        QCOMPARE(e->Lbl_ID->text(), QStringLiteral("0"));
        QCOMPARE(e->RecordId, -1);
        QCOMPARE(e->Edt_fMoney->text(), QStringLiteral("0"));
        QCOMPARE(e->DTP_dDate->optionalDate(), QDate::currentDate());
        QCOMPARE(e->Edt_sOwner->text(), QStringLiteral("admin"));
        QVERIFY(e->Edt_sName->text().isEmpty());
        QCOMPARE(e->parentId(6061), -1);
    }

    void loadShowsTheRow()
    {
        auto e = open(7);
        QCOMPARE(e->Edt_sName->text(), QStringLiteral("上海分公司"));
        QCOMPARE(e->Edt_fMoney->text(), QStringLiteral("8046.50"));
        QCOMPARE(e->SEdt_iCount->value(), 2);
        QCOMPARE(e->DTP_dDate->optionalDate(), QDate(2026, 3, 4));
        QCOMPARE(e->Cbb_sKind->currentText(), QStringLiteral("维修"));
        QCOMPARE(e->Cbb_sSortName->currentText(), QStringLiteral("000201|华东区"));
        QCOMPARE(e->Edt_sNo->text(), QStringLiteral("TS-7"));
        QCOMPARE(e->parentId(6061), 15);
        QVERIFY(messages().isEmpty());
        e->resize(520, 640);
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("editor_frame")));
    }

    // A stored amount shows rounded once to the cent, on the decimal it
    // stands for, and a save that leaves it untouched writes what shows.
    void storedAmountShowsAndSavesAsItStandsFor_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2.675") << 2.675 << "2.68";
        QTest::newRow("1.005") << 1.005 << "1.01";
        QTest::newRow("negative") << -2.675 << "-2.68";
        QTest::newRow("largest") << 9999999999999.99 << "9999999999999.99";
    }
    void storedAmountShowsAndSavesAsItStandsFor()
    {
        QFETCH(double, stored);
        QFETCH(QString, shown);
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tsteditrec SET fMoney=:m WHERE iID=7"), {{"m", stored}}));
        auto e = open(7);
        QCOMPARE(e->Edt_fMoney->text(), shown);
        QVERIFY(e->saveClicked());
        QCOMPARE(SqlQuery::scalar("SELECT fMoney FROM tsteditrec WHERE iID=7").toDouble(), shown.toDouble());
        auto again = open(7);
        QCOMPARE(again->Edt_fMoney->text(), shown);
    }

    // A record whose row has gone says so, and a save does not pretend.
    void vanishedRecord()
    {
        exec("DELETE FROM tsteditrec WHERE iID=7");
        auto e = open(7);
        QVERIFY(messages().last().contains(QStringLiteral("不存在")));
        e->Cbb_sSortName->setCurrentIndex(1);
        QVERIFY(!e->saveClicked());
        QVERIFY(messages().last().contains(QStringLiteral("不存在")));
        QVERIFY(!messages().contains(QStringLiteral("信息已经保存！")));
        QCOMPARE(count("SELECT COUNT(*) FROM tsteditrec"), 0);
    }

    // Saving twice inserts once and then updates the same row; a blank
    // number becomes the id; the opener gets the saved result.
    void saveInsertsThenUpdates()
    {
        auto e = open(0);
        e->Edt_sName->setText(QStringLiteral(" 北京 "));
        e->Edt_fMoney->setText(QStringLiteral("12.5"));
        e->Edt_sNo->clear();
        QVERIFY(e->saveClicked());
        QCOMPARE(messages().last(), QStringLiteral("信息已经保存！"));
        QCOMPARE(e->RecordId, 41);
        QCOMPARE(e->Lbl_ID->text(), QStringLiteral("41"));
        QCOMPARE(e->Edt_sNo->text(), QStringLiteral("41"));
        QCOMPARE(e->SavedResult, 10);
        e->Edt_sName->setText(QStringLiteral("天津"));
        QVERIFY(e->saveClicked());
        QCOMPARE(count("SELECT COUNT(*) FROM tsteditrec WHERE iID<>7"), 1);
        QCOMPARE(SqlQuery::scalar("SELECT sName FROM tsteditrec WHERE iID=41").toString(), QStringLiteral("天津"));
        QCOMPARE(SqlQuery::scalar("SELECT sSortName FROM tsteditrec WHERE iID=41").toString(),
                 QStringLiteral("所有客户"));
        QCOMPARE(SqlQuery::scalar("SELECT fMoney FROM tsteditrec WHERE iID=41").toDouble(), 12.5);
    }

    // A failed insert stays a new record and reports the error; the next
    // save inserts (never an update of a row that does not exist).
    void failedSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("money");
        QTest::addColumn<QString>("message");
        QTest::newRow("database refuses") << "坏" << "1" << "访问数据库出现错误！";
        QTest::newRow("amount not a number") << "好" << "1..2" << "[金额]不是有效的数值或日期，请改正后再保存！";
        QTest::newRow("editor's own check") << "禁止" << "1" << "名称不能是禁止";
    }
    void failedSave()
    {
        // This test makes writes fail on purpose; each failure is logged.
        LogWatch::Expect deliberate(QStringLiteral("statement failed|save failed|save refused|stopped by a further write|no record counter"), LogWatch::MayAppear);
        QFETCH(QString, name);
        QFETCH(QString, money);
        QFETCH(QString, message);
        auto e = open(0);
        e->refuseName = QStringLiteral("禁止");
        e->Edt_sName->setText(name);
        e->Edt_fMoney->setText(money);
        QVERIFY(!e->saveClicked());
        QCOMPARE(messages().last(), message);
        QCOMPARE(e->RecordId, -1);
        QCOMPARE(e->SavedResult, 0);
        QCOMPARE(count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=9902"), 40);
        QCOMPARE(count("SELECT COUNT(*) FROM tMemos"), 0);
        e->Edt_sName->setText(QStringLiteral("改好了"));
        e->Edt_fMoney->setText(QStringLiteral("3"));
        QVERIFY(e->saveClicked());
        QCOMPARE(e->RecordId, 41);
        QCOMPARE(count("SELECT COUNT(*) FROM tsteditrec WHERE sName='改好了'"), 1);
    }

    // What later editors set on the frame: the module whose prefix numbers
    // new records, known after construction, another table of the same
    // editor, a lock that refuses edits and saves, fields a role may not
    // change.
    void laterEditorSettings()
    {
        exec("CREATE TABLE tsteditrec2 AS SELECT * FROM tsteditrec WHERE 0");
        auto e = open(0);
        e->setNumberModule(kOtherModule);
        e->useTable(QStringLiteral("tsteditrec2"));
        e->newRecordDefaults();
        QVERIFY(e->Edt_sNo->text().startsWith(QStringLiteral("CG-") + today("yyMMdd")));
        e->Edt_sName->setText(QStringLiteral("采购"));
        e->lockFields({QStringLiteral("sname")}, true);
        QVERIFY(!e->Edt_sName->isEnabled());
        QVERIFY(e->Edt_fMoney->isEnabled());
        e->setLocked(QStringLiteral("已审核(锁定)，不能修改保存！"));
        QVERIFY(!e->saveClicked());
        QCOMPARE(messages().last(), QStringLiteral("已审核(锁定)，不能修改保存！"));
        QVERIFY(!e->findChild<QWidget *>(QStringLiteral("Pnl_Print"))->isEnabled());
        QCOMPARE(count("SELECT COUNT(*) FROM tsteditrec2"), 0);
        e->setLocked(QString());
        QVERIFY(e->saveClicked());
        QCOMPARE(count("SELECT COUNT(*) FROM tsteditrec2 WHERE sName='采购'"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM tsteditrec WHERE iID<>7"), 0);
    }

    // A group without a rights row for the module gets no category, unless
    // the editor fills the combo with all categories in that case.
    void categoryFillChosenByEditor()
    {
        exec("DELETE FROM tllSysUserLicense WHERE iSerNo=9902");
        auto none = open(0);
        auto all = std::make_unique<TestEditor>();
        all->ModuleNo = kModule;
        all->SortTypeNo = 6511;
        all->RightsText = kAll;
        all->setCategoryFill(LookupFill::GroupCategoriesOrAll);
        all->formShow();
        QVERIFY2(all->Cbb_sSortName->count() > none->Cbb_sSortName->count(),
                 qPrintable(QStringLiteral("%1 / %2").arg(all->Cbb_sSortName->count()).arg(none->Cbb_sSortName->count())));
    }

    // Follow-up rows take fresh ids from their counter inside the record's
    // transaction; one that fails undoes the record and every row and id.
    void followUpRowsInTheSave_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("saved");
        QTest::newRow("two rows") << QStringList{"一", "二"} << true;
        QTest::newRow("second refused") << QStringList{"一", "坏"} << false;
    }
    void followUpRowsInTheSave()
    {
        LogWatch::Expect deliberate(QStringLiteral("statement failed|stopped by a further write"), LogWatch::MayAppear);
        QFETCH(QStringList, names);
        QFETCH(bool, saved);
        exec("CREATE TABLE tsteditfollow (iID INTEGER PRIMARY KEY, iFK9902 INTEGER, sName TEXT CHECK (sName <> '坏'))");
        exec("INSERT INTO TllMyTable_f (iSerNo,sTableName,iValue,iSortTypeNo) VALUES (9903,'tsteditfollow',500,0)");
        auto e = open(0);
        e->Edt_sName->setText(QStringLiteral("主记录"));
        e->followUps = names;
        QCOMPARE(e->saveClicked(), saved);
        QCOMPARE(count("SELECT COUNT(*) FROM tsteditfollow"), saved ? 2 : 0);
        QCOMPARE(count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=9903"), saved ? 502 : 500);
        QCOMPARE(count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=9902"), saved ? 41 : 40);
        if (saved)
            QCOMPARE(count("SELECT COUNT(*) FROM tsteditfollow WHERE iFK9902=41 AND iID IN (501, 502)"), 2);
        else
            QCOMPARE(messages().last(), QStringLiteral("访问数据库出现错误！"));
    }

    // Each command checks its right position and does nothing when refused.
    void rightsRefused_data()
    {
        QTest::addColumn<int>("recordId");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("command");
        QTest::newRow("save new without 11") << 0 << 11 << "save";
        QTest::newRow("save existing without 12") << 7 << 12 << "save";
        QTest::newRow("new without 11") << 7 << 11 << "new";
        QTest::newRow("print without 14") << 7 << 14 << "print";
        QTest::newRow("attach without 12") << 7 << 12 << "attach";
        QTest::newRow("delete attachment without 13") << 7 << 13 << "detach";
    }
    void rightsRefused()
    {
        QFETCH(int, recordId);
        QFETCH(int, position);
        QFETCH(QString, command);
        auto e = open(recordId, without(position));
        e->Edt_sName->setText(QStringLiteral("改过"));
        const int before = count("SELECT COUNT(*) FROM tsteditrec WHERE sName='改过'");
        if (command == "save")
            QVERIFY(!e->saveClicked());
        else if (command == "new")
            e->newClicked();
        else if (command == "print")
            e->printClicked();
        else if (command == "attach")
            e->attachmentCommand(1);
        else
            e->attachmentCommand(4);
        QCOMPARE(messages().size(), 1);
        QVERIFY(!messages().last().isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM tsteditrec WHERE sName='改过'"), before);
        QCOMPARE(e->RecordId, recordId ? recordId : -1);
        QVERIFY(modal->seen.isEmpty());
        if (command == "new")
            QCOMPARE(e->Edt_sName->text(), QStringLiteral("改过"));
    }

    // Without a granted category nothing can be saved; the refusal takes
    // the user to the category.
    void categoryRequired()
    {
        exec("UPDATE tllSysUserLicense SET iReserve2=99999 WHERE iID=9999");
        auto e = open(0);
        QCOMPARE(e->Cbb_sSortName->count(), 0);
        QCOMPARE(e->Lbl_sSortNo->text(), QStringLiteral("0001"));
        e->show();
        e->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        e->Edt_sName->setFocus();
        QTest::mouseClick(e->tool(QStringLiteral("SBtn_Save")), Qt::LeftButton);
        QCOMPARE(messages(), QStringList{QStringLiteral("请您先选择类别")});
        QVERIFY(e->Cbb_sSortName->hasFocus());
        QCOMPARE(count("SELECT COUNT(*) FROM tsteditrec"), 1);
    }

    // New keeps the category, proposes a fresh number and unlinks.
    void newAfterSavedRecord()
    {
        auto e = open(7);
        e->newClicked();
        QCOMPARE(e->RecordId, -1);
        QCOMPARE(e->Cbb_sSortName->currentText(), QStringLiteral("000201|华东区"));
        QCOMPARE(e->Lbl_sSortNo->text(), QStringLiteral("000201"));
        QVERIFY(e->Edt_sName->text().isEmpty());
        QCOMPARE(e->parentId(6061), -1);
        QCOMPARE(e->lvAtt->topLevelItemCount(), 0);
        QVERIFY(e->Edt_sNo->text().endsWith(QStringLiteral("-000041")));
    }

    // Cancelling any picker leaves the field as it was.
    void pickersCancelled_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("user") << "Sbtn_sOwner";
        QTest::newRow("lookup list") << "Sbtn_sKind";
        QTest::newRow("record") << "Sbtn_sCustomer";
        QTest::newRow("category") << "Sbtn_sSortName";
    }
    void pickersCancelled()
    {
        QFETCH(QString, button);
        auto e = open(7);
        const QVariantMap before = e->currentValues();
        const QString category = e->Cbb_sSortName->currentText();
        modal->answer(QDialog::Rejected);
        e->tool(button)->click();
        QCOMPARE(e->currentValues(), before);
        QCOMPARE(e->Cbb_sSortName->currentText(), category);
        QCOMPARE(e->parentId(6061), 15);
    }

    // A picked user and a picked record go into their fields and link.
    void pickersChoose()
    {
        auto e = open(7);
        modal->then([](QDialog *d) {
            static_cast<LoginUserPicker *>(d)->UserNames = QStringLiteral("王芳");
            return int(QDialog::Accepted);
        });
        e->Sbtn_sOwner->click();
        QCOMPARE(e->Edt_sOwner->text(), QStringLiteral("王芳"));
        modal->then([](QDialog *d) {
            static_cast<RecordPicker *>(d)->PickNames = QStringLiteral("东方科技");
            static_cast<RecordPicker *>(d)->PickIds = QStringLiteral("23");
            return int(QDialog::Accepted);
        });
        e->Sbtn_sCustomer->click();
        QCOMPARE(e->Edt_sCustomer->text(), QStringLiteral("东方科技"));
        QCOMPARE(e->parentId(6061), 23);
        QVERIFY(e->saveClicked());
        QCOMPARE(count("SELECT iFK6061 FROM tsteditrec WHERE iID=7"), 23);
    }

    // An editor shown as a module window: not modal, listed for its tab,
    // open beside the others; Ctrl+S saves and it stays open. Closing it
    // with unsaved edits asks, whether by "关闭", Esc or the close box:
    // Cancel keeps it with the edits, No closes and deletes it unsaved.
    void moduleWindow()
    {
        auto *e = new TestEditor;
        e->ModuleNo = kModule;
        e->SortTypeNo = 6511;
        e->RecordId = 7;
        e->RightsText = kAll;
        e->rolesApplied();
        QPointer<TestEditor> window(e);
        session().OpenWindowList.clear();
        e->showAsModuleWindow(QStringLiteral("9902-7"), OpenShow::Plain);
        QVERIFY(QTest::qWaitForWindowActive(e));
        QVERIFY(e->isModuleWindow());
        QVERIFY(!e->isModal());
        QCOMPARE(session().OpenWindowList, QStringList{QStringLiteral("9902-7")});
        QCOMPARE(e->Edt_sName->text(), QStringLiteral("上海分公司"));

        e->Edt_sName->setFocus();
        e->Edt_sName->setText(QStringLiteral("北京分公司"));
        QTest::keyClick(e->Edt_sName, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT sName FROM tsteditrec WHERE iID=7")).toString(),
                 QStringLiteral("北京分公司"));
        QVERIFY(e->isVisible());

        e->Edt_sName->setText(QStringLiteral("广州分公司"));
        env->dialogs.clear();
        for (int way = 0; way < 3; ++way) {
            env->dialogs.answerNext(DialogCall::Cancel);
            if (way == 0)
                e->tool(QStringLiteral("SBtn_Close"))->click();
            else if (way == 1)
                QTest::keyClick(e->Edt_sName, Qt::Key_Escape);
            else
                QVERIFY(!e->close());
            QCOMPARE(env->dialogs.calls().size(), way + 1);
            QVERIFY(window && e->isVisible());
            QCOMPARE(e->Edt_sName->text(), QStringLiteral("广州分公司"));
        }
        env->dialogs.answerNext(DialogCall::No);
        e->tool(QStringLiteral("SBtn_Close"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT sName FROM tsteditrec WHERE iID=7")).toString(),
                 QStringLiteral("北京分公司"));
    }

    // A department list fills with the plain names of the list, in name
    // order, and fills so again; the user combo offers an empty item, then
    // the enabled users' login names in their order.
    void departmentsAndUsers()
    {
        const auto column = [](const QString &sql) {
            QStringList v;
            SqlQuery q(sql);
            if (q.open())
                while (q.next())
                    v << q.value(0).toString();
            return v;
        };
        const auto items = [](const QComboBox *c) {
            QStringList v;
            for (int i = 0; i < c->count(); ++i)
                v << c->itemText(i);
            return v;
        };
        const QStringList departments = column("SELECT sName FROM TllMyBaseInfo WHERE iTypeID=6047 ORDER BY sName");
        QVERIFY(departments.contains(QStringLiteral("销售部")));
        auto e = open(7);
        QCOMPARE(items(e->Cbb_sDept), departments);
        e->Cbb_sDept->setEditText(QStringLiteral("销售部"));
        e->fillLookups(false);
        QCOMPARE(items(e->Cbb_sDept), departments);
        QCOMPARE(e->Cbb_sDept->currentText(), QStringLiteral("销售部"));
        QCOMPARE(items(e->Cbb_sUser),
                 QStringList{QString()} + column("SELECT sUserName FROM tllSysUser WHERE iAllow=1 ORDER BY iNo"));
        QCOMPARE(e->Cbb_sUser->currentIndex(), 0);
    }

    // A linked customer's telephone shows read-only beside the record: read
    // at load and for a new record made from the customer, following every
    // change of the link, empty for no customer or one that is gone, and
    // never written (the table has no such column) nor counted as an edit.
    void linkedRecordShown()
    {
        exec("INSERT OR REPLACE INTO tlcustomercom (iID,sName,sPhone) VALUES (15,'恒信科技','021-5550015'),"
             "(16,'东方科技','010-5550016')");
        exec("DELETE FROM tlcustomercom WHERE iID=99");
        auto e = open(7);
        QCOMPARE(e->Edt_sCustPhone->text(), QStringLiteral("021-5550015"));
        QVERIFY(e->Edt_sCustPhone->isReadOnly());
        QVERIFY(!e->hasUnsavedEdits());

        const QList<std::pair<int, QString>> links{{16, "010-5550016"}, {-1, ""}, {99, ""}, {15, "021-5550015"}};
        for (const auto &[id, phone] : links) {
            e->setParentId(6061, id);
            QCOMPARE(e->Edt_sCustPhone->text(), phone);
        }
        QVERIFY(!e->hasUnsavedEdits());
        e->setParentId(6061, 16);
        QVERIFY(e->saveClicked());
        QCOMPARE(count("SELECT iFK6061 FROM tsteditrec WHERE iID=7"), 16);
        QCOMPARE(messages(), QStringList{QStringLiteral("信息已经保存！")});
        env->dialogs.clear();

        // Shown for a record that is not linked (yet), the link unchanged.
        e->showLinked(6061, 15);
        QCOMPARE(e->Edt_sCustPhone->text(), QStringLiteral("021-5550015"));
        QCOMPARE(e->parentId(6061), 16);

        // A new record opened from the customer shows it; "新增" does not.
        auto fresh = std::make_unique<TestEditor>();
        fresh->ModuleNo = kModule;
        fresh->SortTypeNo = 6511;
        fresh->RecordId = 0;
        fresh->RightsText = kAll;
        fresh->ParentModuleNo = 6061;
        fresh->ParentId = 16;
        fresh->rolesApplied();
        fresh->formShow();
        QCOMPARE(fresh->Edt_sCustPhone->text(), QStringLiteral("010-5550016"));
        fresh->newClicked();
        QVERIFY(fresh->Edt_sCustPhone->text().isEmpty());
        QVERIFY(messages().isEmpty());

        // A linked record that cannot be read is told, and nothing shows.
        auto *broken = new QLineEdit(fresh.get());
        fresh->linkedField(broken, 6061, QStringLiteral("tstnosuchtable"), QStringLiteral("sPhone"));
        {
            LogWatch::Expect failed(QStringLiteral("tstnosuchtable"));
            fresh->setParentId(6061, 15);
        }
        QCOMPARE(messages(), QStringList{QStringLiteral("访问数据库出现错误！")});
        QVERIFY(broken->text().isEmpty());
        QCOMPARE(fresh->Edt_sCustPhone->text(), QStringLiteral("021-5550015"));
    }

    // Attachments need a saved record; after the save a file is stored
    // under the record and listed again when the record is opened.
    void attachments()
    {
        auto e = open(0);
        e->attachmentCommand(1);
        QCOMPARE(messages().last(), QStringLiteral("请先保存附件相关主记录"));
        QVERIFY(modal->seen.isEmpty());
        e->Edt_sName->setText(QStringLiteral("带附件"));
        QVERIFY(e->saveClicked());
        const QString file = contractFile();
        QVERIFY(!file.isEmpty());
        modal->chooseFile(file).answer(QDialog::Accepted);
        e->attachmentCommand(1);
        QCOMPARE(e->lvAtt->topLevelItemCount(), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM inisys WHERE iflag=9902 AND iPara2=41"), 1);
        auto again = open(41);
        QCOMPARE(again->lvAtt->topLevelItemCount(), 1);
        QCOMPARE(again->lvAtt->topLevelItem(0)->text(0), QStringLiteral("合同.txt"));
    }

    // A double-click on the attachment list, as the user gives it: on a file
    // it opens the file; beside the files it adds one, with the checks of
    // "添加" (a saved record, right 12) and the frame's own words for an
    // unsaved record.
    void attachmentDoubleClick_data()
    {
        QTest::addColumn<int>("recordId");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("onFile");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("files");     // listed afterwards
        QTest::addColumn<int>("opened");
        QTest::newRow("beside, unsaved") << 0 << kAll << false << "请先保存附件相关主记录" << 0 << 0;
        QTest::newRow("beside, without 12") << 7 << without(12) << false << RightsString::refusalMessage(12) << 1 << 0;
        QTest::newRow("beside, saved") << 7 << kAll << false << "" << 2 << 0;
        QTest::newRow("on a file") << 7 << kAll << true << "" << 1 << 1;
        QTest::newRow("on a file, without 12") << 7 << without(12) << true << "" << 1 << 1;
    }
    void attachmentDoubleClick()
    {
        QFETCH(int, recordId);
        QFETCH(QString, rights);
        QFETCH(bool, onFile);
        QFETCH(QString, message);
        QFETCH(int, files);
        QFETCH(int, opened);
        const QString file = contractFile();
        QVERIFY(!file.isEmpty());
        if (recordId > 0) {
            auto first = open(recordId);
            modal->chooseFile(file).answer(QDialog::Accepted);
            first->attachmentCommand(1);
            QCOMPARE(first->lvAtt->topLevelItemCount(), 1);
        }
        QList<QUrl> shown;
        ShellOpener::setHandler([&shown](const QUrl &u) {
            shown << u;
            return true;
        });
        auto e = open(recordId, rights);
        e->show();
        env->dialogs.clear();
        modal->seen.clear();
        modal->chooseFile(file).answer(QDialog::Accepted);
        if (onFile)
            ListGestures::doubleClickRow(e->lvAtt, e->lvAtt->topLevelItem(0));
        else
            QVERIFY(ListGestures::doubleClickEmpty(e->lvAtt));
        ShellOpener::setHandler({});
        QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(e->lvAtt->topLevelItemCount(), files);
        QCOMPARE(shown.size(), opened);
        QCOMPARE(modal->seen.isEmpty(), !message.isEmpty() || onFile);
        if (recordId > 0)
            QCOMPARE(count("SELECT COUNT(*) FROM inisys WHERE iflag=9902 AND iPara2=7"), files);
    }

    // The attachment menu works on the file the list marks: a right click
    // on a file marks it, one beside the files marks none, so that "打开"
    // opens nothing.
    void attachmentMenu_data()
    {
        QTest::addColumn<bool>("onFile");
        QTest::newRow("right click on the file") << true;
        QTest::newRow("right click beside the files") << false;
    }
    void attachmentMenu()
    {
        QFETCH(bool, onFile);
        const QString file = contractFile();
        QVERIFY(!file.isEmpty());
        auto e = open(7);
        e->show();
        modal->chooseFile(file).answer(QDialog::Accepted);
        e->attachmentCommand(1);
        QCOMPARE(e->lvAtt->topLevelItemCount(), 1);
        ListGestures::clickRow(e->lvAtt, e->lvAtt->topLevelItem(0));
        QVERIFY(e->lvAtt->topLevelItem(0)->isSelected());
        const QPoint at = onFile ? e->lvAtt->visualItemRect(e->lvAtt->topLevelItem(0)).center()
                                 : ListGestures::emptyPoint(e->lvAtt);
        QVERIFY(onFile || ListGestures::hasEmptyPoint(e->lvAtt));
        QTest::mousePress(e->lvAtt->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(e->lvAtt->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, at, e->lvAtt->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(e->lvAtt->viewport(), &menuAsked);
        auto *menu = e->findChild<QMenu *>(QStringLiteral("pmAtt"));
        QVERIFY(menu && menu->isVisible());
        menu->hide();
        QList<QUrl> shown;
        ShellOpener::setHandler([&shown](const QUrl &u) {
            shown << u;
            return true;
        });
        env->dialogs.clear();
        menu->findChild<QAction *>(QStringLiteral("mnuOpenAtt"))->trigger();
        ShellOpener::setHandler({});
        QCOMPARE(shown.size(), onFile ? 1 : 0);
    }

    // The note to colleagues goes out only after a save that wrote the row.
    void messageAfterSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("receivers");
        QTest::addColumn<int>("notes");
        QTest::newRow("saved") << "好" << "李静" << 2;
        QTest::newRow("save failed") << "坏" << "李静" << 0;
        QTest::newRow("no receivers") << "好" << "" << 0;
    }
    void messageAfterSave()
    {
        // This test makes writes fail on purpose; each failure is logged.
        LogWatch::Expect deliberate(QStringLiteral("statement failed|save failed|save refused|stopped by a further write|no record counter"), LogWatch::MayAppear);
        QFETCH(QString, name);
        QFETCH(QString, receivers);
        QFETCH(int, notes);
        LookupFixture::setRights(1, 6075, 0, kAll); // notes may be filed
        auto e = open(0);
        e->Edt_RemdSenPro->setText(receivers);
        e->Edt_sName->setText(name);
        e->saveClicked();
        QCOMPARE(count("SELECT COUNT(*) FROM tMemos"), notes);
        if (notes)
            QCOMPARE(count("SELECT COUNT(*) FROM tMemos WHERE sMemo LIKE '%测试记录已保存：好%'"), notes);
    }

    // Numeric edits keep digits, one ".", "-" and backspace.
    void numericKeys_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits") << "123" << "123";
        QTest::newRow("letters dropped") << "1a2b" << "12";
        QTest::newRow("second dot dropped") << "1.2.3" << "1.23";
        QTest::newRow("minus") << "-5" << "-5";
    }
    void numericKeys()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto e = open(0);
        e->Edt_fMoney->clear();
        QTest::keyClicks(e->Edt_fMoney, typed);
        QCOMPARE(e->Edt_fMoney->text(), shown);
        QTest::keyClick(e->Edt_fMoney, Qt::Key_Backspace);
        QCOMPARE(e->Edt_fMoney->text(), shown.chopped(1));
    }

    // The panel prints to a PDF with the page footer.
    void printToPdf()
    {
        session().ReportFooterText = QStringLiteral("测试公司");
        auto e = open(7);
        e->resize(520, 640);
        const QString pdf = env->root() + QStringLiteral("/panel.pdf");
        QVERIFY(e->printPanelToPdf(pdf));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("%PDF"));
        const QString printed = PdfText::read(pdf).simplified();
        QVERIFY2(printed.contains(QStringLiteral("测试公司 第1页")), qPrintable(printed));
        e->printClicked();
        QCOMPARE(modal->seen, QStringList{QStringLiteral("ReportPreview")});
    }

    // An editor destroyed while shown, with a cell editor open in one of
    // its grids: what was typed is dropped, and the grid's delegate is not
    // asked to write it as the window hides (its editor's own parts are gone
    // by then).
    void destroyedWithAnOpenCellEditor()
    {
        CountingDelegate::writes = 0;
        auto e = open(7);
        e->show();
        auto *grid = new QTableWidget(2, 2, e.get());
        grid->setItemDelegate(new CountingDelegate(grid));
        grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("原值")));
        grid->setGeometry(0, 0, 240, 120);
        grid->show();
        grid->raise();
        e->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        ListGestures::clickAt(grid->viewport(), grid->visualItemRect(grid->item(0, 0)).center());
        QTest::keyClick(grid, Qt::Key_F2);
        QWidget *box = QApplication::focusWidget();
        QVERIFY(box && grid->isAncestorOf(box));
        QTest::keyClicks(box, QStringLiteral("half"));
        e.reset();
        QCoreApplication::processEvents();
        QCOMPARE(CountingDelegate::writes, 0);
    }
};

QTEST_MAIN(TestRecordEditor)
#include "tst_recordeditor.moc"
