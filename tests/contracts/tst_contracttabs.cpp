// The contract's detail tabs on the demonstration contracts: the clause grid
// (load, move, delete, save all or nothing, new numbers for imported rows),
// the refusals of an unsaved or audited contract and of missing rights, the
// four lists with one shown at a time, the child windows they open with the
// contract's link, and business contacts of a contract not yet saved.
#include <shippedwindows.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <clausegrid.h>
#include <contractclauses.h>
#include <contracteditor.h>
#include <contractclausetab.h>
#include <contractlisttabs.h>
#include <contractstore.h>
#include <dbsnapshot.h>
#include <editortest.h>
#include <listgestures.h>
#include <logwatch.h>
#include <modalscript.h>
#include <moduleform.h>
#include <productpicker.h>
#include <productsearch.h>
#include <recordeditor.h>
#include <session.h>
#include <sqlquery.h>
#include <testenv.h>

namespace {
std::unique_ptr<ContractEditor> open(int module, int recordId, const QString &rights = EditorTest::AllRights)
{
    return EditorTest::open<ContractEditor>(module, module == 7001 ? 7001 : 7093, recordId, rights, 0, -1);
}

QStringList shownTexts(const ClauseGrid *g)
{
    QStringList l;
    for (int r = ContractClauses::FirstRow; r <= g->lastRow(); ++r)
        l << g->cell(r, ContractClauses::NumberCell) + QLatin1Char(':') + g->cell(r, ContractClauses::TextCell).left(4);
    return l;
}

// Stored clauses of contract id as "iRowNo:first four characters", in order.
QStringList storedClauses(const QString &table, const QString &link, int id)
{
    QStringList l;
    SqlQuery q(QStringLiteral("SELECT iRowNo, sMemo FROM ") + table + QStringLiteral(" WHERE ") + link
               + QStringLiteral("=:id ORDER BY iRowNo, iID"));
    q.bind(QStringLiteral("id"), id);
    if (q.open()) {
        while (q.next())
            l << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString().left(4);
    }
    return l;
}

QStringList gridColumn(const QTableWidget *g, int column)
{
    QStringList l;
    for (int r = 0; r < g->rowCount(); ++r)
        l << (g->item(r, column) ? g->item(r, column)->text() : QString());
    return l;
}

void addThirdClause(int contract)
{
    dbcheck::exec(QStringLiteral("INSERT INTO tjConItemsLit (iID, iFK7001, iRowNo, sMemo, sName) "
                                 "VALUES (3, :c, 3, '保密条款：双方对合同内容保密。', '保密条款')"),
                  {{QStringLiteral("c"), contract}});
}
} // namespace

class TestContractTabs : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    TestEnv *env = nullptr;
    ModalScript *modal = nullptr;

private slots:
    void init()
    {
        registerShippedWindows();
        QVERIFY(run.start());
        env = run.env;
        modal = run.modal.get();
        session().ExtendedLineMode = 0;
        session().DataStructureVersion = 1012;
    }
    void cleanup() { run.stop(); }

    // The grid shows the contract's clauses in their stored order,
    // numbered from 1; moves swap texts while the numbers stay in place, and
    // a save stores the new order, which a reload shows.
    void clausesMoveAndSave_data()
    {
        QTest::addColumn<int>("row");        // selected grid row
        QTest::addColumn<int>("direction");  // 0 up, 1 down
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("third up") << 6 << 0 << QStringList{"1:验收后三", "2:保密条款", "3:违约责任"};
        QTest::newRow("first down") << 4 << 1 << QStringList{"1:违约责任", "2:验收后三", "3:保密条款"};
        QTest::newRow("first cannot go up") << 4 << 0 << QStringList{"1:验收后三", "2:违约责任", "3:保密条款"};
        QTest::newRow("last cannot go down") << 6 << 1 << QStringList{"1:验收后三", "2:违约责任", "3:保密条款"};
    }
    void clausesMoveAndSave()
    {
        QFETCH(int, row);
        QFETCH(int, direction);
        QFETCH(QStringList, stored);
        addThirdClause(1);
        auto e = open(7001, 1);
        QCOMPARE(shownTexts(e->clauses()->SG_Main), (QStringList{"1:验收后三", "2:违约责任", "3:保密条款"}));
        e->clauses()->SG_Main->setCurrentCell(row, ContractClauses::TextCell);
        QCOMPARE(e->clauses()->ClauseRow, row);
        QCOMPARE(e->clauses()->Mm_sItems->toPlainText(), e->clauses()->SG_Main->cell(row, ContractClauses::TextCell));
        QCOMPARE(e->clauses()->SBtn_MovUp->isEnabled(), row > 4);
        QCOMPARE(e->clauses()->SBtn_MovDown->isEnabled(), row < 6);
        e->clauses()->MoveClause(direction);
        // The numbers stay where they were.
        QCOMPARE(gridColumn(e->clauses()->SG_Main, ContractClauses::NumberCell).mid(4), (QStringList{"1", "2", "3"}));
        env->dialogs.clear();
        e->clauses()->SBtn_ItemsSavClick();
        QVERIFY2(env->dialogs.texts().isEmpty(), qPrintable(env->dialogs.texts().join('|')));
        QCOMPARE(e->findChild<QLabel *>("Lbl_SaveHit")->text(), QStringLiteral("合同条款已保存"));
        QCOMPARE(storedClauses("tjConItemsLit", "iFK7001", 1), stored);
        QCOMPARE(dbcheck::text("SELECT group_concat(DISTINCT sSortinfo) FROM tjConItemsLit WHERE iFK7001=1"),
                 e->findChild<QLineEdit *>("Edt_sNo")->text().trimmed());
        e->clauses()->LoadClauses(1);
        QCOMPARE(shownTexts(e->clauses()->SG_Main), stored);
    }

    // Deleting the middle one of three removes its row at once; the rows
    // below move up with their numbers, and a save keeps the gap.
    void deleteMiddleClause()
    {
        addThirdClause(1);
        auto e = open(7001, 1);
        e->clauses()->SG_Main->setCurrentCell(5, ContractClauses::TextCell);
        env->dialogs.clear();
        env->dialogs.answerNext(DialogCall::Cancel);
        e->clauses()->SBtn_ItemsDelClick();
        // Asked OK/Cancel with the warning icon.
        QCOMPARE(env->dialogs.calls().value(0).kind, DialogCall::OkCancel);
        QVERIFY(env->dialogs.calls().value(0).warningIcon);
        QCOMPARE(dbcheck::number("SELECT COUNT(*) FROM tjConItemsLit WHERE iFK7001=1"), 3);
        QCOMPARE(e->clauses()->SG_Main->clauseCount(), 3);
        env->dialogs.answerNext(DialogCall::Ok);
        e->clauses()->SBtn_ItemsDelClick();
        QCOMPARE(dbcheck::number("SELECT COUNT(*) FROM tjConItemsLit WHERE iID=2"), 0);
        QCOMPARE(shownTexts(e->clauses()->SG_Main), (QStringList{"1:验收后三", "3:保密条款"}));
        e->clauses()->SBtn_ItemsSavClick();
        QCOMPARE(storedClauses("tjConItemsLit", "iFK7001", 1), (QStringList{"1:验收后三", "3:保密条款"}));
    }

    // "新增" with "保留条款新增合同" keeps the clauses shown, as clauses
    // of the new contract; its save asks to store them until the answer is
    // Yes, and they are stored for it while the old contract keeps its own.
    // Without the box the new contract starts without clauses.
    void newContractKeepsClauses_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("kept") << true;
        QTest::newRow("not kept") << false;
    }
    void newContractKeepsClauses()
    {
        QFETCH(bool, keep);
        const QString question = QStringLiteral("您还未保存合同相关条款？选择[Yes]保存，选择[No]放弃");
        auto e = open(7001, 1);
        const QStringList old = storedClauses("tjConItemsLit", "iFK7001", 1);
        QCOMPARE(old.size(), 2);
        e->clauses()->CHB_NewAndConlit->setChecked(keep);
        e->findChild<QToolButton *>(QStringLiteral("SBtn_New"))->click();
        QCOMPARE(e->clauses()->SG_Main->clauseCount(), keep ? 2 : 0);
        if (keep) {
            QCOMPARE(shownTexts(e->clauses()->SG_Main), (QStringList{"1:验收后三", "2:违约责任"}));
            QCOMPARE(e->clauses()->SG_Main->cell(ContractClauses::FirstRow, ContractClauses::IdCell), QStringLiteral("0"));
        }
        e->Edt_sServiceCompany->setText(QStringLiteral("上海瑞丰科技有限公司"));
        e->Cbb_sResponPeople->setCurrentText(QStringLiteral("admin"));
        env->dialogs.clear();
        if (keep)
            env->dialogs.answerNext(DialogCall::No);
        QVERIFY(e->saveClicked());
        const int id = e->RecordId;
        QVERIFY(id > 1);
        QCOMPARE(env->dialogs.texts().contains(question), keep);
        QCOMPARE(storedClauses("tjConItemsLit", "iFK7001", id), QStringList());
        // Refused, the question comes again with the next save.
        env->dialogs.clear();
        QVERIFY(e->saveClicked());
        QCOMPARE(env->dialogs.texts().contains(question), keep);
        QCOMPARE(storedClauses("tjConItemsLit", "iFK7001", id),
                 keep ? QStringList({"1:验收后三", "2:违约责任"}) : QStringList());
        QCOMPARE(storedClauses("tjConItemsLit", "iFK7001", 1), old);
        env->dialogs.clear();
        QVERIFY(e->saveClicked());
        QVERIFY(!env->dialogs.texts().contains(question));
    }

    // Rows added to the grid (as the clause picker adds them) without an id
    // or number are inserted with new ids and take their grid row index as
    // number, so they sort after the stored ones.
    void newRowsTakeRowIndexes()
    {
        auto e = open(7001, 1);
        for (const char *text : {"交货地点：甲方仓库。", "运输费用由乙方承担。"}) {
            ContractClauses::Row r = ContractClauses::emptyRow();
            r[ContractClauses::TextCell] = QString::fromUtf8(text);
            e->clauses()->SG_Main->appendClause(r);
        }
        e->clauses()->SBtn_ItemsSavClick();
        QCOMPARE(storedClauses("tjConItemsLit", "iFK7001", 1),
                 (QStringList{"1:验收后三", "2:违约责任", "6:交货地点", "7:运输费用"}));
        QVERIFY(e->clauses()->SG_Main->cell(6, ContractClauses::IdCell).toInt() > 2);
        QCOMPARE(e->clauses()->SG_Main->cell(6, ContractClauses::NumberCell), QStringLiteral("6"));
        // A second save updates them instead of adding them again.
        e->clauses()->SBtn_ItemsSavClick();
        QCOMPARE(dbcheck::number("SELECT COUNT(*) FROM tjConItemsLit WHERE iFK7001=1"), 4);
    }

    // A clause save whose statement fails writes nothing at all, tells the
    // error, and leaves new rows new.
    void clauseSaveAllOrNothing()
    {
        auto e = open(7001, 1);
        e->clauses()->SG_Main->setCurrentCell(4, 4);
        e->clauses()->MoveClause(1);
        ContractClauses::Row r = ContractClauses::emptyRow();
        r[ContractClauses::TextCell] = QStringLiteral("新条款");
        e->clauses()->SG_Main->appendClause(r);
        const QStringList before = dbcheck::snapshot({"tjConItemsLit"});
        dbcheck::exec(dbcheck::refusing("INSERT ON tjConItemsLit"));
        env->dialogs.clear();
        {
            LogWatch::Expect failed(QStringLiteral("refused"));
            e->clauses()->SBtn_ItemsSavClick();
        }
        dbcheck::exec("DROP TRIGGER qv_fail");
        QCOMPARE(env->dialogs.texts(), QStringList{QStringLiteral("保存数据库出错!")});
        QCOMPARE(dbcheck::snapshot({"tjConItemsLit"}), before);
        QCOMPARE(e->clauses()->SG_Main->cell(6, ContractClauses::IdCell), QString());
        QVERIFY(!e->findChild<QLabel *>("Lbl_SaveHit")->isVisible());
    }

    // What refuses the clause and list commands: an unsaved contract, an
    // audited one (not for the lists), the missing right (edit 12, delete
    // 13), and no selected clause. Nothing is written, no window opens.
    void refusals_data()
    {
        QTest::addColumn<int>("recordId");
        QTest::addColumn<bool>("audited");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        const QString unsaved = QStringLiteral("您的合同还没有保存，请先保存合同！");
        const QString locked = ContractStore::lockMessage();
        const QString all = EditorTest::AllRights;
        QString noEdit = all, noDelete = all;
        noEdit[11] = '0';
        noDelete[12] = '0';
        for (const char *c : {"save", "import", "new", "edit"})
            QTest::addRow("unsaved %s", c) << 0 << false << all << c << unsaved;
        for (const char *c : {"progress", "change", "settlement"})
            QTest::addRow("unsaved %s", c) << 0 << false << all << c << unsaved;
        for (const char *c : {"save", "import", "new", "edit", "delete"})
            QTest::addRow("audited %s", c) << 1 << true << all << c << locked;
        QTest::newRow("save without right 12") << 1 << false << noEdit << "save" << "";
        QTest::newRow("import without right 12") << 1 << false << noEdit << "import" << "";
        // A clause goes at once and for good, so the delete asks for the
        // delete right although nothing else about clauses does.
        QTest::newRow("delete without right 13: a clause removed for good") << 1 << false << noDelete << "delete" << "";
        QTest::newRow("edit, nothing selected") << 1 << false << all << "edit unselected" << "请选择要编辑的条款!";
        QTest::newRow("delete, nothing selected") << 1 << false << all << "delete unselected" << "请选择要删除的条款!";
    }
    void refusals()
    {
        QFETCH(int, recordId);
        QFETCH(bool, audited);
        QFETCH(QString, rights);
        QFETCH(QString, command);
        QFETCH(QString, message);
        if (audited)
            dbcheck::exec("UPDATE tjConBaseInfo SET sJudge='已审核' WHERE iID=1");
        auto e = open(7001, recordId, rights);
        if (!command.endsWith(QLatin1String("unselected")))
            e->clauses()->SG_Main->setCurrentCell(4, 4);
        const QStringList before = dbcheck::snapshot({"tjConItemsLit", "tjConProgress", "tjConChange", "tjConPayCheck"});
        env->dialogs.clear();
        modal->seen.clear();
        const QMap<QString, std::function<void()>> commands{
            {"save", [&] { e->clauses()->SBtn_ItemsSavClick(); }},
            {"import", [&] { e->clauses()->SBtn_ItemsAddClick(); }},
            {"new", [&] { e->clauses()->SBtn_NewItemTKClick(); }},
            {"edit", [&] { e->clauses()->SBtn_EditItemTKClick(); }},
            {"edit unselected", [&] { e->clauses()->SBtn_EditItemTKClick(); }},
            {"delete", [&] { e->clauses()->SBtn_ItemsDelClick(); }},
            {"delete unselected", [&] { e->clauses()->SBtn_ItemsDelClick(); }},
            {"progress", [&] { e->lists()->OpenChildRecord(ContractChildLists::Progress, false); }},
            {"change", [&] { e->lists()->OpenChildRecord(ContractChildLists::Change, false); }},
            {"settlement", [&] { e->lists()->OpenChildRecord(ContractChildLists::Settlement, false); }}};
        commands.value(command)();
        if (message.isEmpty())
            QVERIFY(env->dialogs.texts().value(0).contains(QStringLiteral("权限")));
        else
            QCOMPARE(env->dialogs.texts(), QStringList{message});
        QCOMPARE(modal->seen, QStringList{});
        QCOMPARE(dbcheck::snapshot({"tjConItemsLit", "tjConProgress", "tjConChange", "tjConPayCheck"}), before);
    }

    // "导入条款" takes a clause of the library through the picker and saves
    // it after the contract's own; "编辑条款" opens the selected clause in
    // its editor, and the grid shows what that editor saved.
    void clauseImportAndEdit()
    {
        dbcheck::exec("INSERT INTO tjConBaseItems (iID, sNo, sSortNo, sSortName, sName, sHabitus, sMemo) VALUES "
                      "(950, 'TK-950', '0001', '通用条款', '仲裁', '启用', '争议提交上海仲裁委员会仲裁。')");
        auto e = open(7001, 1);
        const QStringList before = storedClauses(QStringLiteral("tjConItemsLit"), QStringLiteral("iFK7001"), 1);
        int found = -1;
        modal->then([&](QDialog *d) {
            auto *p = static_cast<ProductPicker *>(d);
            p->show();
            found = p->SearchRecords(QStringLiteral("仲裁委员会"), QString(), ProductSearch::ByText);
            p->selectListRow(0);
            p->AddSelectedRecord();
            p->findChild<QToolButton *>(QStringLiteral("sBtn_OK"))->click();
            return p->result();
        });
        e->clauses()->SBtn_ItemsAddClick();
        QCOMPARE(found, 1);
        const QString added = QString::number(before.size() + 1) + QStringLiteral(":争议提交");
        QCOMPARE(storedClauses(QStringLiteral("tjConItemsLit"), QStringLiteral("iFK7001"), 1), before + QStringList{added});
        QCOMPARE(shownTexts(e->clauses()->SG_Main), before + QStringList{added});

        // The contract's first clause, edited in the clause editor.
        const int row = ContractClauses::FirstRow;
        e->clauses()->SG_Main->setCurrentCell(row, ContractClauses::TextCell);
        int opened = 0;
        modal->then([&](QDialog *d) {
            auto *f = dynamic_cast<RecordEditor *>(d);
            opened = f ? f->RecordId : -1;
            if (!f)
                return int(QDialog::Rejected);
            f->show();
            f->findChild<QPlainTextEdit *>(QStringLiteral("CBB_sMemo"))->setPlainText(QStringLiteral("仲裁地点改为北京。"));
            // The clause came with the library's category, none of the
            // contract's: the user picks one of the contract's.
            auto *category = f->findChild<QComboBox *>(QStringLiteral("Cbb_sSortName"));
            if (category->currentText().isEmpty())
                category->setCurrentIndex(0);
            return f->saveClicked() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        e->clauses()->SBtn_EditItemTKClick();
        QCOMPARE(opened, e->clauses()->SG_Main->cell(row, ContractClauses::IdCell).toInt());
        QVERIFY(opened > 0);
        QStringList edited = before + QStringList{added};
        edited[0] = QStringLiteral("1:仲裁地点");
        QCOMPARE(storedClauses(QStringLiteral("tjConItemsLit"), QStringLiteral("iFK7001"), 1), edited);
        QCOMPARE(shownTexts(e->clauses()->SG_Main), edited);
    }

    // Each list tab shows its own rows of the contract and empties the
    // others' grids; a new contract lists nothing, not even rows that
    // belong to no contract.
    void listsOneAtATime_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("firstColumn");
        QTest::newRow("sales progress") << 7001 << "TaS_Progress" << "DBGrd_Progress" << "tjConProgress" << QStringList{"已完成"};
        QTest::newRow("sales changes") << 7001 << "TbS_ConChange" << "DBGrd_Change" << "tjConChange" << QStringList{"已完成"};
        QTest::newRow("sales settlements") << 7001 << "Tas_Pay" << "DBGrd_PayCheck" << "tjConPayCheck" << QStringList{"已结算"};
        QTest::newRow("purchase settlements") << 7015 << "Tas_Pay" << "DBGrd_PayCheck" << "tjBuyConPayCheck"
                                              << QStringList{"已结算"};
        QTest::newRow("purchase progress") << 7015 << "TaS_Progress" << "DBGrd_Progress" << "tjBuyConProgress"
                                           << QStringList{};
    }
    void listsOneAtATime()
    {
        QFETCH(int, module);
        QFETCH(QString, tab);
        QFETCH(QString, grid);
        QFETCH(QString, table);
        QFETCH(QStringList, firstColumn);
        const QString link = QStringLiteral("iFK") + QString::number(module);
        // A row of another contract and an orphan row.
        dbcheck::exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (iID, sHabitus, ") + link
                      + QStringLiteral(") VALUES (91, '他人', 2), (92, '孤儿', 0)"));
        auto e = open(module, 1);
        e->lists()->DBGrd_Business->setRowCount(3);
        auto *page = e->findChild<QWidget *>(tab);
        e->PageContract_Edit->setCurrentWidget(page);
        auto *g = e->findChild<QTableWidget *>(grid);
        QCOMPARE(gridColumn(g, 0), firstColumn);
        QCOMPARE(e->lists()->DBGrd_Business->rowCount(), 0);
        if (!firstColumn.isEmpty())
            QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("contract_tab_") + tab));
        auto n = open(module, 0);
        n->PageContract_Edit->setCurrentWidget(n->findChild<QWidget *>(tab));
        QCOMPARE(n->findChild<QTableWidget *>(grid)->rowCount(), 0);
    }

    // A list that cannot be read says so instead of looking empty.
    void listReadError_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("table");
        QTest::newRow("progress") << "TaS_Progress" << "tjConProgress";
        QTest::newRow("changes") << "TbS_ConChange" << "tjConChange";
        QTest::newRow("business contacts") << "TaS_Business" << "tlsalebusin";
    }
    void listReadError()
    {
        QFETCH(QString, tab);
        QFETCH(QString, table);
        auto e = open(7001, 1);
        dbcheck::exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME TO qv_gone"));
        env->dialogs.clear();
        {
            LogWatch::Expect failed(QStringLiteral("no such table"));
            e->PageContract_Edit->setCurrentWidget(e->findChild<QWidget *>(tab));
        }
        dbcheck::exec(QStringLiteral("ALTER TABLE qv_gone RENAME TO ") + table);
        QVERIFY(env->dialogs.texts().contains(QStringLiteral("读取数据错误！")));
    }

    // "增加" opens the child window of the contract's kind with the contract
    // as its link, the contract's category preset and the child module's
    // rights; the list shows what was added when the window closes. "编辑"
    // opens the current row.
    void childWindows_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("childModule");
        QTest::addColumn<QString>("table");
        QTest::newRow("progress") << int(ContractChildLists::Progress) << 7007 << "tjConProgress";
        QTest::newRow("change") << int(ContractChildLists::Change) << 7006 << "tjConChange";
        QTest::newRow("settlement") << int(ContractChildLists::Settlement) << 7005 << "tjConPayCheck";
    }
    void childWindows()
    {
        QFETCH(int, list);
        QFETCH(int, childModule);
        QFETCH(QString, table);
        auto e = open(7001, 1);
        const auto which = ContractChildLists::List(list);
        QWidget *tab = e->findChild<QWidget *>(list == 0 ? "TaS_Progress" : list == 1 ? "TbS_ConChange" : "Tas_Pay");
        e->PageContract_Edit->setCurrentWidget(tab);
        int linked = 0, recordId = 0;
        QString preset, form;
        modal->then([&](QDialog *d) {
            auto *f = dynamic_cast<RecordEditor *>(d);
            form = d->objectName();
            linked = f ? f->parentId(7001) : 0;
            recordId = f ? f->RecordId : 0;
            preset = f ? f->PresetCategory : QString();
            dbcheck::exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (iID, sHabitus, iFK7001) VALUES (77, '新的', 1)"));
            return int(QDialog::Accepted);
        });
        e->lists()->OpenChildRecord(which, false);
        QCOMPARE(linked, 1);
        QVERIFY(recordId < 1);
        QCOMPARE(preset, e->findChild<QLabel *>("Lbl_sSortNo")->text() + QLatin1Char('|')
                             + e->findChild<QComboBox *>("CBB_sSortName")->currentText());
        QTableWidget *g = e->findChild<QTableWidget *>(list == 0 ? "DBGrd_Progress" : list == 1 ? "DBGrd_Change" : "DBGrd_PayCheck");
        QCOMPARE(g->rowCount(), 2);
        QCOMPARE(g->item(1, 0)->text(), QStringLiteral("新的"));
        // "编辑" opens the selected row.
        g->selectRow(1);
        g->setCurrentCell(1, 0);
        modal->then([&](QDialog *d) {
            recordId = dynamic_cast<ModuleForm *>(d)->RecordId;
            return int(QDialog::Rejected);
        });
        e->lists()->OpenChildRecord(which, true);
        QCOMPARE(recordId, 77);
        QCOMPARE(form.isEmpty(), false);
        QCOMPARE(ContractChildLists::spec(which, e->kind()).childModule, childModule);
    }

    // A double-click anywhere in a list is its "编辑": on a row that row,
    // beside the rows the current one, in an empty list a new record under
    // the contract; the list is read again afterwards.
    void listDoubleClick_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("opened");   // the record the window opened on, -1: a new one
        const struct { const char *tab, *grid, *table; } lists[] = {
            {"TaS_Progress", "DBGrd_Progress", "tjConProgress"},
            {"TbS_ConChange", "DBGrd_Change", "tjConChange"},
            {"Tas_Pay", "DBGrd_PayCheck", "tjConPayCheck"},
            {"TaS_Business", "DBGrd_Business", "tlsalebusin"}};
        for (const auto &l : lists) {
            QTest::addRow("%s, on the second row", l.grid) << l.tab << l.grid << l.table << "row" << 902;
            QTest::addRow("%s, beside the rows", l.grid) << l.tab << l.grid << l.table << "beside" << 901;
            QTest::addRow("%s, empty list", l.grid) << l.tab << l.grid << l.table << "empty" << -1;
        }
    }
    void listDoubleClick()
    {
        QFETCH(QString, tab);
        QFETCH(QString, grid);
        QFETCH(QString, table);
        QFETCH(QString, where);
        QFETCH(int, opened);
        const QString link = table == QLatin1String("tlsalebusin") ? QStringLiteral("iFk7001") : QStringLiteral("iFK7001");
        dbcheck::exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + link + QStringLiteral("=1"));
        if (where != QLatin1String("empty"))
            dbcheck::exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (iID, sHabitus, ") + link
                          + QStringLiteral(") VALUES (901, '一', 1), (902, '二', 1)"));
        auto e = open(7001, 1);
        QVERIFY(QTest::qWaitForWindowExposed(e.get()));
        e->PageContract_Edit->setCurrentWidget(e->findChild<QWidget *>(tab));
        auto *g = e->findChild<QTableWidget *>(grid);
        QCOMPARE(g->rowCount(), where == QLatin1String("empty") ? 0 : 2);
        int recordId = 0;
        modal->seen.clear();
        modal->then([&](QDialog *d) {
            recordId = dynamic_cast<ModuleForm *>(d)->RecordId;
            dbcheck::exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (iID, sHabitus, ") + link
                          + QStringLiteral(") VALUES (903, '三', 1)"));
            return int(QDialog::Rejected);
        });
        env->dialogs.clear();
        if (where == QLatin1String("row"))
            ListGestures::doubleClickRow(g, 1);
        else
            QVERIFY(ListGestures::doubleClickEmpty(g));
        QVERIFY2(env->dialogs.texts().isEmpty(), qPrintable(env->dialogs.texts().join('|')));
        QCOMPARE(modal->seen.size(), 1);
        if (opened > 0)
            QCOMPARE(recordId, opened);
        else
            QVERIFY(recordId < 1);
        // Read again: the row the window added shows.
        QCOMPARE(g->rowCount(), where == QLatin1String("empty") ? 1 : 3);
    }

    // A double-click anywhere in the clause grid is "编辑": on a clause it
    // opens that clause; beside the clauses it works on the clause chosen
    // before, and without one it asks to choose one, as "编辑" does.
    void clauseDoubleClick_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<int>("clauses");
        QTest::addColumn<QString>("message");
        QTest::newRow("on a clause") << "row" << false << 2 << "";
        QTest::newRow("below the clauses, none chosen") << "beside" << false << 2 << "请选择要编辑的条款!";
        QTest::newRow("below the clauses, one chosen") << "beside" << true << 2 << "";
        QTest::newRow("no clauses") << "beside" << false << 0 << "请选择要编辑的条款!";
    }
    void clauseDoubleClick()
    {
        QFETCH(QString, where);
        QFETCH(bool, chosen);
        QFETCH(int, clauses);
        QFETCH(QString, message);
        if (clauses == 0)
            dbcheck::exec("DELETE FROM tjConItemsLit WHERE iFK7001=1");
        auto e = open(7001, 1);
        QVERIFY(QTest::qWaitForWindowExposed(e.get()));
        e->PageContract_Edit->setCurrentWidget(e->clauses()->TaSPayInfo);
        ClauseGrid *g = e->clauses()->SG_Main;
        QCOMPARE(g->clauseCount(), clauses);
        const int second = ContractClauses::FirstRow + 1;
        if (chosen)
            ListGestures::clickAt(g->viewport(), g->visualRect(g->model()->index(second, ContractClauses::TextCell)).center());
        int recordId = 0;
        modal->seen.clear();
        modal->then([&](QDialog *d) {
            recordId = dynamic_cast<ModuleForm *>(d)->RecordId;
            return int(QDialog::Rejected);
        });
        env->dialogs.clear();
        if (where == QLatin1String("row"))
            ListGestures::doubleClickAt(g->viewport(), g->visualRect(g->model()->index(second, ContractClauses::TextCell)).center());
        else
            QVERIFY(ListGestures::doubleClickEmpty(g));
        QCOMPARE(env->dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(modal->seen.size(), message.isEmpty() ? 1 : 0);
        if (message.isEmpty()) {
            QVERIFY(recordId > 0);
            QCOMPARE(recordId, dbcheck::number("SELECT iID FROM tjConItemsLit WHERE iFK7001=1 ORDER BY iRowNo LIMIT 1 OFFSET 1"));
        }
    }

    // A business contact added to a contract not yet saved is listed with
    // it and linked to it by the contract's save; the business cost stored
    // with the contract is what that contact spent, not what the contacts
    // of no contract spent.
    void contactOfUnsavedContract()
    {
        dbcheck::exec("INSERT INTO tlsalebusin (iID, sName, fSpend, iFK7001) VALUES (900500, '孤儿联系', 999, 0)");
        dbcheck::exec("INSERT INTO tlsalebusin (iID, sName, fSpend, iFK7001) VALUES (900499, '无合同联系', 555, -1)");
        auto e = open(7001, 0);
        e->Edt_sServiceCompany->setText(QStringLiteral("上海瑞丰科技有限公司"));
        e->PageContract_Edit->setCurrentWidget(e->lists()->TaS_Business);
        QCOMPARE(e->lists()->DBGrd_Business->rowCount(), 0);
        // "编辑" of the empty list opens nothing for a contract not saved.
        QVERIFY(QTest::qWaitForWindowExposed(e.get()));
        modal->seen.clear();
        QVERIFY(ListGestures::doubleClickEmpty(e->lists()->DBGrd_Business));
        QVERIFY(modal->seen.isEmpty());
        int opened = 99;
        modal->then([&](QDialog *d) {
            opened = dynamic_cast<ModuleForm *>(d)->RecordId;
            dbcheck::exec("INSERT INTO tlsalebusin (iID, sName, fSpend, iFK7001) VALUES (900501, '拜访', 120, 0)");
            return int(QDialog::Accepted);
        });
        e->lists()->SBtn_BusinNewClick();
        QVERIFY(opened < 1);
        QCOMPARE(e->pendingContacts(), QList<int>{900501});
        QCOMPARE(gridColumn(e->lists()->DBGrd_Business, 2), QStringList{"拜访"});
        QCOMPARE(e->findChild<QLabel *>("Lbl_fbusinmoney")->text(), QStringLiteral("120.00"));
        QVERIFY(e->saveClicked());
        QCOMPARE(dbcheck::text("SELECT fbusinmoney FROM tjConBaseInfo WHERE iID=:i", {{"i", e->RecordId}}).toDouble(), 120.0);
        QCOMPARE(dbcheck::number("SELECT iFK7001 FROM tlsalebusin WHERE iID=900501"), e->RecordId);
        QCOMPARE(dbcheck::number("SELECT iFK7001 FROM tlsalebusin WHERE iID=900500"), 0);
        QVERIFY(e->pendingContacts().isEmpty());
    }
};

QTEST_MAIN(TestContractTabs)
#include "tst_contracttabs.moc"
