// The contract editor for both kinds on the demonstration contracts: what
// it loads and how it names itself, a new contract from a partner, the
// checks of the save in their order, the number question, the audit lock
// on every path of the window, "保存产品" keeping the amount in step with
// the lines, the imports, the marketing plan, the centred name, and the
// way of a new user through both kinds of contract.
#include <shippedwindows.h>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <listgestures.h>
#include <QToolButton>
#include <changeeditor.h>
#include <contracteditor.h>
#include <contractparties.h>
#include <contractprints.h>
#include <contractproducttab.h>
#include <contractstore.h>
#include <dbsnapshot.h>
#include <editortest.h>
#include <logwatch.h>
#include <modalscript.h>
#include <optionaldateedit.h>
#include <pdftext.h>
#include <productlineframe.h>
#include <productlinemodel.h>
#include <productgridgestures.h>
#include <progresseditor.h>
#include <QTreeWidget>
#include <recordpicker.h>
#include <rightsstring.h>
#include <session.h>
#include <settlementeditor.h>
#include <sqlquery.h>
#include <stockbilleditor.h>
#include <testenv.h>
#include <unreadable.h>
#include <windowregistry.h>

namespace {
std::unique_ptr<ContractEditor> open(int module, int recordId, int parentModule = 0, int parentId = -1,
                                     const QString &rights = EditorTest::AllRights)
{
    return EditorTest::open<ContractEditor>(module, module == 7001 ? 7001 : 7093, recordId, rights, parentModule,
                                            parentId);
}

// The record picker cancelled.
int cancelled(QDialog *)
{
    return QDialog::Rejected;
}

QString stored(const ContractKind &k, const QString &column, int id)
{
    return dbcheck::text(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + k.table
                             + QStringLiteral(" WHERE iID=:id"),
                         {{QStringLiteral("id"), id}});
}

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyMMdd"));
}
} // namespace

class TestContractEditor : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    TestEnv *env = nullptr;
    ModalScript *modal = nullptr;

private slots:
    void init()
    {
        registerShippedRoutes();
        QVERIFY(run.start());
        env = run.env;
        modal = run.modal.get();
        session().ExtendedLineMode = 0;
        session().DataStructureVersion = 1012;
    }
    void cleanup() { run.stop(); }

    // One editor, two kinds: the demonstration contract of each loads with
    // its lines, its caption names the counterpart, its parties on the
    // first page, and what only a sales contract has (the plan, the quote
    // import) shows only there.
    void bothKinds_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("summaryEnd");
        QTest::newRow("sales") << 7001 << "销售合同 甲方：" << "7600.00" << " 产品成本：5645.00 合同毛利：1955.00";
        QTest::newRow("purchase") << 7015 << "采购合同 乙方：" << "8820.00" << " 合同毛成本：8820.00";
    }
    void bothKinds()
    {
        QFETCH(int, module);
        QFETCH(QString, caption);
        QFETCH(QString, amount);
        QFETCH(QString, summaryEnd);
        auto e = open(module, 1);
        const bool sales = module == 7001;
        QCOMPARE(e->kind().moduleNo, module);
        QVERIFY2(e->windowTitle().startsWith(caption), qPrintable(e->windowTitle()));
        QVERIFY(e->windowTitle().endsWith(sales ? e->Edt_sConCompany->text() : e->Edt_sServiceCompany->text()));
        QCOMPARE(e->Edt_fMoney->text(), amount);
        QVERIFY(!e->Edt_sBigMoney->text().isEmpty());
        QCOMPARE(e->frame()->lines()->lineCount(), 2);
        QCOMPARE(!e->Edt_sMarketmiss->parentWidget()->isHidden(), sales);
        QCOMPARE(!e->products()->SBtn_AddSelCh->isHidden(), sales);
        QVERIFY(e->products()->SBtn_InportFromSaleBill->isHidden());
        QVERIFY2(e->Lbl_Con_MlR->text().endsWith(summaryEnd), qPrintable(e->Lbl_Con_MlR->text()));
        QVERIFY(!e->hasUnsavedEdits());
        // The pages in their order; the parties' page comes first and shows.
        QStringList pages;
        for (int i = 0; i < e->PageContract_Edit->count(); ++i)
            pages << e->PageContract_Edit->tabText(i);
        QCOMPARE(pages, (QStringList{"甲乙方", "条款", "产品", "进展", "变更", "结算", "自定义", "商务联系"}));
        QCOMPARE(e->PageContract_Edit->currentIndex(), 0);
        for (const QWidget *party : std::initializer_list<const QWidget *>{
                 e->Edt_sConCompany, e->Edt_sServiceCompany, e->Edt_sConsignRepresent, e->DTP_dServiceSignDate})
            QVERIFY(e->PageContract_Edit->widget(0)->isAncestorOf(party));
        QVERIFY(TestEnv::lookAt(e.get(), sales ? QStringLiteral("contract_sales") : QStringLiteral("contract_purchase")));
        e->PageContract_Edit->setCurrentWidget(e->findChild<QWidget *>(QStringLiteral("Tab_Self")));
        QVERIFY(TestEnv::lookAt(e.get(), sales ? QStringLiteral("contract_sales_own") : QStringLiteral("contract_purchase_own")));
    }

    // A new contract opened from its counterpart takes that party with its
    // main contact; the save numbers it with the kind's prefix, links the
    // partner, writes its kind and hands the caller a result.
    // A contract whose lines cannot be read as it opens keeps its stored
    // lines and the figures worked out from them (the product cost, the
    // margin): its save is refused with the advice to open it again.
    void unreadLinesKept_data()
    {
        QTest::addColumn<int>("module");
        QTest::newRow("sales") << 7001;
        QTest::newRow("purchase") << 7015;
    }
    void unreadLinesKept()
    {
        QFETCH(int, module);
        const ContractKind &k = *ContractKind::of(module);
        auto e = unreadable::openWithout(k.lineTable, [module] { return open(module, 1); });
        QCOMPARE(e->frame()->lines()->lineCount(), 0);
        unreadable::refusedUnchanged([&e] { return e->saveClicked(); }, env->dialogs);
    }

    void newContractFromPartner_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("partnerModule");
        QTest::addColumn<QString>("partnerTable");
        QTest::newRow("sales from a customer") << 7001 << 6061 << "tlcustomercom";
        QTest::newRow("purchase from a supplier") << 7015 << 7002 << "tjsupplcust";
    }
    void newContractFromPartner()
    {
        QFETCH(int, module);
        QFETCH(int, partnerModule);
        QFETCH(QString, partnerTable);
        auto e = open(module, 0, partnerModule, 1);
        const ContractKind &k = e->kind();
        const bool sales = k.sales;
        const QString partner = dbcheck::text(QStringLiteral("SELECT sName FROM ") + partnerTable + QStringLiteral(" WHERE iID=1"));
        const QString contact = dbcheck::text(QStringLiteral("SELECT sMainlm FROM ") + partnerTable + QStringLiteral(" WHERE iID=1"));
        QCOMPARE((sales ? e->Edt_sConCompany : e->Edt_sServiceCompany)->text(), partner);
        QCOMPARE((sales ? e->Edt_sConsignRepresent : e->Edt_sServiceRepresent)->currentText(), contact);
        QCOMPARE(e->Edt_sName->text().trimmed(), k.kindText);
        QCOMPARE(e->Cbb_sJudge->currentText(), QStringLiteral("未审核"));
        QVERIFY(e->findChild<QLineEdit *>("Edt_sNo")->text().startsWith(k.prefix + today()));
        // The own company is the other party.
        (sales ? e->Edt_sServiceCompany : e->Edt_sConCompany)->setText(QStringLiteral("上海瑞丰科技有限公司"));
        e->Edt_fMoney->setText(QStringLiteral("1234.5"));
        QCOMPARE(e->Edt_sBigMoney->text(), QStringLiteral("壹仟贰佰叁拾肆元伍角零分"));
        QVERIFY(e->saveClicked());
        const int id = e->RecordId;
        QVERIFY(id > 1);
        QCOMPARE(e->SavedResult, 10);
        QCOMPARE(stored(k, "sNo", id), k.prefix + today() + QStringLiteral("-%1").arg(id, 6, 10, QLatin1Char('0')));
        QCOMPARE(stored(k, "sConType", id), k.kindText);
        QCOMPARE(stored(k, "iFk6061 || ',' || iFk6066 || ',' || iFk7002", id),
                 sales ? QStringLiteral("1,-1,-1") : QStringLiteral("-1,-1,1"));
        QCOMPARE(stored(k, "fMoney", id), QStringLiteral("1234.5"));
        QCOMPARE(stored(k, "dBeginDate IS NULL AND dEndDate IS NULL AND dpaymonylim IS NULL", id), QStringLiteral("1"));
        QCOMPARE(stored(k, "sName", id), e->Edt_sName->text().trimmed());
        QVERIFY(e->windowTitle().startsWith(QStringLiteral("编辑") + k.kindText + (sales ? QStringLiteral(" 甲方：")
                                                                                          : QStringLiteral(" 乙方: "))));
        QVERIFY(e->findChild<QLabel *>(QStringLiteral("Lbl_SaveHit"))->isVisible());
    }

    // The checks of the save, in their order: each stops it with its
    // message and writes nothing.
    void saveChecksInOrder_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("blanked");   // how many of the fields below are blanked
        QTest::addColumn<QString>("message");
        const char *messages[] = {"合同编号不能为空", "合同状态不能为空", "请您录入合同名称，例如：XX公司销售合同",
                                  "合同类别不能为空"};
        for (int module : {7001, 7015}) {
            for (int i = 0; i < 4; ++i)
                QTest::addRow("%d %s", module, messages[i]) << module << (4 - i) << QString::fromUtf8(messages[i]);
            QTest::addRow("%d party", module) << module << 0
                                              << (module == 7001 ? QStringLiteral("请选择合同乙方") : QStringLiteral("请选择合同甲方"));
        }
    }
    void saveChecksInOrder()
    {
        QFETCH(int, module);
        QFETCH(int, blanked);
        QFETCH(QString, message);
        auto e = open(module, 1);
        const QStringList before = dbcheck::snapshot({e->kind().table});
        // The own company's party is what a contract needs besides its head.
        (e->kind().sales ? e->Edt_sServiceCompany : e->Edt_sConCompany)->clear();
        QList<std::function<void()>> blank = {[&] { e->findChild<QComboBox *>("CBB_sSortName")->setCurrentIndex(-1); },
                                              [&] { e->Edt_sName->clear(); },
                                              [&] { e->CBB_shabitus->setCurrentIndex(-1); },
                                              [&] { e->findChild<QLineEdit *>("Edt_sNo")->clear(); }};
        for (int i = 0; i < blanked; ++i)
            blank[i]();
        env->dialogs.clear();
        QVERIFY(!e->saveClicked());
        QCOMPARE(env->dialogs.texts().value(0), message);
        QCOMPARE(dbcheck::snapshot({e->kind().table}), before);
    }

    // A save whose statement fails tells the database error and nothing
    // else: no saved mark, no result for the caller, no caption of a saved
    // contract, and a new contract stays new.
    void failedSaveStopsThere_data()
    {
        QTest::addColumn<int>("recordId");
        QTest::newRow("new contract") << 0;
        QTest::newRow("saved contract") << 1;
    }
    void failedSaveStopsThere()
    {
        QFETCH(int, recordId);
        auto e = open(7001, recordId, 6061, 3);
        e->Edt_sServiceCompany->setText(QStringLiteral("上海瑞丰科技有限公司"));
        const QString title = e->windowTitle();
        dbcheck::exec(dbcheck::refusing(recordId ? QStringLiteral("UPDATE ON tjConBaseInfo")
                                                 : QStringLiteral("INSERT ON tjConBaseInfo")));
        env->dialogs.clear();
        {
            LogWatch::Expect failed(QStringLiteral("refused"));
            QVERIFY(!e->saveClicked());
        }
        dbcheck::exec("DROP TRIGGER qv_fail");
        QCOMPARE(env->dialogs.calls().size(), 1);
        QCOMPARE(env->dialogs.calls().value(0).kind, DialogCall::Error);
        QCOMPARE(e->SavedResult, 0);
        QVERIFY(!e->findChild<QLabel *>("Lbl_SaveHit")->isVisible());
        QCOMPARE(e->windowTitle(), title);
        QCOMPARE(e->RecordId > 0, recordId > 0);
    }

    // A new contract whose number another has: Yes renumbers from the new
    // id with the prefix of its own kind (a purchase contract was given the
    // sales contracts' one), No keeps the duplicate, Cancel saves nothing.
    void duplicateNumber_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("renumber") << 7001 << int(DialogCall::Yes) << "new";
        QTest::newRow("keep") << 7001 << int(DialogCall::No) << "kept";
        QTest::newRow("give up") << 7001 << int(DialogCall::Cancel) << "none";
        QTest::newRow("purchase renumbered") << 7015 << int(DialogCall::Yes) << "new";
    }
    void duplicateNumber()
    {
        QFETCH(int, module);
        QFETCH(int, answer);
        QFETCH(QString, outcome);
        const bool sales = module == 7001;
        auto e = sales ? open(module, 0, 6061, 3) : open(module, 0, 7002, 1);
        const ContractKind &k = e->kind();
        QCOMPARE(k.moduleNo, module);
        const QString taken = stored(k, "sNo", 1);
        e->findChild<QLineEdit *>("Edt_sNo")->setText(taken);
        // The own company is the other party.
        (sales ? e->Edt_sServiceCompany : e->Edt_sConCompany)->setText(QStringLiteral("上海瑞丰科技有限公司"));
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + k.table;
        const int rows = dbcheck::number(count);
        env->dialogs.clear();
        env->dialogs.answerNext(DialogCall::Answer(answer));
        const bool saved = e->saveClicked();
        QVERIFY2(env->dialogs.calls().value(0).title.startsWith(QStringLiteral("提示:")), qPrintable(env->dialogs.texts().join('|')));
        QVERIFY(env->dialogs.texts().value(0).contains(QStringLiteral("重新编号？")));
        QCOMPARE(saved, outcome != QLatin1String("none"));
        QCOMPARE(dbcheck::number(count), rows + (saved ? 1 : 0));
        if (outcome == QLatin1String("new"))
            QCOMPARE(stored(k, "sNo", e->RecordId), k.prefix + today() + QStringLiteral("-%1").arg(e->RecordId, 6, 10, QLatin1Char('0')));
        if (outcome == QLatin1String("kept"))
            QCOMPARE(stored(k, "sNo", e->RecordId), taken);
    }

    // Auditing writes the state at once (without a question when nobody
    // audited before); an audited contract refuses every path that would
    // change it, even for a user with the audit right; setting it back
    // writes at once and opens the paths again.
    void auditLockOnEveryPath_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("path");
        for (int module : {7001, 7015})
            for (const char *path : {"save", "save lines", "add products", "delete line", "quote import"})
                if (module == 7001 || QLatin1String(path) != QLatin1String("quote import"))
                    QTest::addRow("%d %s", module, path) << module << QString::fromLatin1(path);
    }
    void auditLockOnEveryPath()
    {
        QFETCH(int, module);
        QFETCH(QString, path);
        auto e = open(module, 1);
        const ContractKind &k = e->kind();
        env->dialogs.clear();
        e->Cbb_sJudge->setCurrentText(QStringLiteral("已审核"));
        e->Cbb_sJudgeChange();
        QVERIFY2(env->dialogs.calls().isEmpty(), qPrintable(env->dialogs.texts().join('|')));
        QCOMPARE(stored(k, "sJudge || ',' || sReserve2", 1), QStringLiteral("已审核,admin"));
        QVERIFY(e->Img_sJudge->isVisible());
        const QStringList tables{k.table, k.lineTable};
        const QStringList before = dbcheck::snapshot(tables);
        const int lines = e->frame()->lines()->lineCount();
        // The product commands stay clickable on an audited contract.
        e->PageContract_Edit->setCurrentWidget(e->products()->Tab_Products);
        auto click = [&](QWidget *in, const char *name) {
            auto *b = in->findChild<QToolButton *>(QLatin1String(name));
            QVERIFY(b && b->isEnabled());
            QTest::mouseClick(b, Qt::LeftButton);
        };
        auto attempt = [&] {
            if (path == QLatin1String("save"))
                e->saveClicked();
            else if (path == QLatin1String("save lines"))
                click(e->products()->Tab_Products, "SBtn_ProSav");
            else if (path == QLatin1String("add products"))
                click(e->frame(), "SBtn_AddPro");
            else if (path == QLatin1String("delete line")) {
                e->frame()->grid()->setCurrentCell(e->frame()->grid()->rowCount() - 1, 1);
                click(e->frame(), "SBtn_Del");
            } else {
                modal->then(EditorTest::pick(QStringLiteral("BJ"), 1));
                click(e->products()->Tab_Products, "SBtn_AddSelCh");
            }
        };
        env->dialogs.clear();
        attempt();
        QCOMPARE(env->dialogs.texts().value(0), ContractStore::lockMessage());
        QCOMPARE(dbcheck::snapshot(tables), before);
        QCOMPARE(e->frame()->lines()->lineCount(), lines);

        env->dialogs.clear();
        e->Cbb_sJudge->setCurrentText(QStringLiteral("未审核"));
        e->Cbb_sJudgeChange();
        QCOMPARE(env->dialogs.texts(), QStringList{QStringLiteral("已经解除锁定-未审核！")});
        QCOMPARE(stored(k, "sJudge || ',' || COALESCE(sReserve2,'')", 1), QStringLiteral("未审核,"));
        QVERIFY(!e->Img_sJudge->isVisible());
        env->dialogs.clear();
        if (path == QLatin1String("save")) {
            QVERIFY(e->saveClicked());
        } else if (path == QLatin1String("save lines")) {
            e->products()->SBtn_ProSavClick();
            QVERIFY(env->dialogs.texts().isEmpty());
        }
    }

    // Products come by "选择产品" or by a double-click on the lines or beside
    // them, with the same checks on every path: an audited contract, a
    // contract not saved yet and a user without right 12 are refused before
    // the picker opens; the button stays clickable, so that the audited
    // contract tells why.
    void addProductsOnEveryPath_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("recordId");
        QTest::addColumn<bool>("audited");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("picks");
        QString noEdit = EditorTest::AllRights;
        noEdit[11] = QLatin1Char('0');
        for (const char *g : {"button", "on a line", "beside the lines"}) {
            if (QLatin1String(g) != QLatin1String("on a line"))
                QTest::addRow("%s, unsaved", g) << g << 0 << false << EditorTest::AllRights
                                                << "您的合同还没有保存，请先保存合同！" << false;
            QTest::addRow("%s, without 12", g) << g << 1 << false << noEdit << RightsString::refusalMessage(12) << false;
            QTest::addRow("%s, audited", g) << g << 1 << true << EditorTest::AllRights
                                            << ContractStore::lockMessage() << false;
            QTest::addRow("%s, granted", g) << g << 1 << false << EditorTest::AllRights << "" << true;
        }
    }
    void addProductsOnEveryPath()
    {
        QFETCH(QString, gesture);
        QFETCH(int, recordId);
        QFETCH(bool, audited);
        QFETCH(QString, rights);
        QFETCH(QString, message);
        QFETCH(bool, picks);
        ProductGridGestures::registerPickerProbe();
        if (audited)
            dbcheck::exec("UPDATE tjConBaseInfo SET sJudge='已审核' WHERE iID=1");
        auto e = open(7001, recordId, 0, -1, rights);
        e->PageContract_Edit->setCurrentWidget(e->products()->Tab_Products);
        const int lines = e->frame()->lines()->lineCount();
        QCOMPARE(lines > 0, recordId > 0);
        auto *add = e->frame()->findChild<QToolButton *>(QStringLiteral("SBtn_AddPro"));
        QVERIFY(add->isEnabled());
        QVERIFY(e->frame()->findChild<QToolButton *>(QStringLiteral("SBtn_Del"))->isEnabled());
        env->dialogs.clear();
        modal->seen.clear();
        QVERIFY(ProductGridGestures::addProducts(e->frame(), gesture));
        QCOMPARE(env->dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(modal->seen, picks ? QStringList{QStringLiteral("FmCurrency")} : QStringList());
        QCOMPARE(e->frame()->lines()->lineCount(), lines);
    }

    // Lines imported from a quote are stored by the next "选择产品" even when
    // its picker is cancelled, whichever way it was given; with no lines in
    // the grid nothing is stored.
    void cancelledPickStoresTheLines_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("imported");
        for (const char *g : {"button", "on a line", "beside the lines"}) {
            QTest::addRow("%s, imported lines", g) << g << true;
            if (QLatin1String(g) != QLatin1String("on a line"))
                QTest::addRow("%s, no lines", g) << g << false;
        }
    }
    void cancelledPickStoresTheLines()
    {
        QFETCH(QString, gesture);
        QFETCH(bool, imported);
        ProductGridGestures::registerPickerProbe();
        if (!imported)
            dbcheck::exec("DELETE FROM tjConProLit WHERE iFK7001=1");
        auto e = open(7001, 1);
        e->PageContract_Edit->setCurrentWidget(e->products()->Tab_Products);
        const QStringList before = dbcheck::snapshot({QStringLiteral("tjConProLit")});
        if (imported) {
            modal->then(EditorTest::pick(QStringLiteral("BJ"), 1));
            QTest::mouseClick(e->products()->SBtn_AddSelCh, Qt::LeftButton);
        }
        const int lines = e->frame()->lines()->lineCount();
        QCOMPARE(lines > 2, imported);
        QCOMPARE(dbcheck::number("SELECT COUNT(*) FROM tjConProLit WHERE iFK7001=1"), imported ? 2 : 0);
        env->dialogs.clear();
        modal->seen.clear();
        QVERIFY(ProductGridGestures::addProducts(e->frame(), gesture));
        QCOMPARE(modal->seen, QStringList{QStringLiteral("FmCurrency")});
        QVERIFY2(env->dialogs.texts().isEmpty(), qPrintable(env->dialogs.texts().join('|')));
        QCOMPARE(dbcheck::number("SELECT COUNT(*) FROM tjConProLit WHERE iFK7001=1"), lines);
        if (imported)
            QCOMPARE(e->findChild<QLabel *>("Lbl_SaveHit")->text(),
                     QStringLiteral("合同产品已保存 更新金额为：") + e->frame()->lines()->GetTotal(3));
        else
            QCOMPARE(dbcheck::snapshot({QStringLiteral("tjConProLit")}), before);
    }

    // An audit by a second auditor asks first; a user without the audit
    // right cannot audit, and an unsaved contract cannot be audited.
    void auditRefusals()
    {
        auto e = open(7001, 1, 0, -1, QStringLiteral("111011111111111111111"));
        env->dialogs.clear();
        e->Cbb_sJudge->setCurrentText(QStringLiteral("已审核"));
        e->Cbb_sJudgeChange();
        QCOMPARE(env->dialogs.texts(), QStringList{QStringLiteral("您没有合同审核权限，请到辅助系统之用户授权！")});
        QCOMPARE(e->Cbb_sJudge->currentText(), QStringLiteral("未审核"));
        QCOMPARE(stored(ContractKind::salesKind(), "sJudge", 1), QStringLiteral(""));

        auto fresh = open(7001, 0);
        env->dialogs.clear();
        fresh->Cbb_sJudge->setCurrentText(QStringLiteral("已审核"));
        fresh->Cbb_sJudgeChange();
        QCOMPARE(env->dialogs.texts(), QStringList{QStringLiteral("您的合同还没有保存，请先保存合同！")});

        auto again = open(7001, 1);
        again->Edt_sReserve2->setText(QStringLiteral("李静"));
        env->dialogs.clear();
        env->dialogs.answerNext(DialogCall::Cancel);
        again->Cbb_sJudge->setCurrentText(QStringLiteral("已审核"));
        again->Cbb_sJudgeChange();
        QCOMPARE(env->dialogs.calls().value(0).kind, DialogCall::OkCancel);
        QCOMPARE(env->dialogs.calls().value(0).title, QStringLiteral("提示-审核(锁定)?"));
        QCOMPARE(again->Cbb_sJudge->currentText(), QStringLiteral("未审核"));
        QCOMPARE(stored(ContractKind::salesKind(), "COALESCE(sJudge,'')", 1), QStringLiteral(""));
        again->Cbb_sJudge->setCurrentText(QStringLiteral("已审核"));
        again->Cbb_sJudgeChange();
        QCOMPARE(stored(ContractKind::salesKind(), "sJudge || sReserve2", 1), QStringLiteral("已审核李静"));
        QCOMPARE(env->dialogs.texts().last(), QStringLiteral("已经审核(锁定)！"));

        // Opened by a user without the audit right, the audited contract
        // shows its state unasked and cannot be saved or set back.
        env->dialogs.clear();
        auto locked = open(7001, 1, 0, -1, QStringLiteral("111011111111111111111"));
        QVERIFY(env->dialogs.calls().isEmpty());
        QCOMPARE(locked->Cbb_sJudge->currentText(), QStringLiteral("已审核"));
        QVERIFY(!locked->Cbb_sJudge->isEnabled());
        QVERIFY(!locked->findChild<QWidget *>("SBtn_Save")->isEnabled());
        QVERIFY(locked->Img_sJudge->isVisible());
    }

    // Imported lines stay through tab changes; "保存产品" stores them and
    // the amount the window then shows is the stored one.
    void saveLinesKeepsTheAmount()
    {
        auto e = open(7001, 1);
        const ContractKind &k = e->kind();
        e->PageContract_Edit->setCurrentWidget(e->products()->Tab_Products);
        modal->then(EditorTest::pick(QStringLiteral("BJ"), 1));
        e->products()->SBtn_AddSelChClick();
        const int lines = e->frame()->lines()->lineCount();
        QVERIFY(lines > 2);
        e->PageContract_Edit->setCurrentWidget(e->findChild<QWidget *>(QStringLiteral("Tab_Self")));
        e->PageContract_Edit->setCurrentWidget(e->products()->Tab_Products);
        QCOMPARE(e->frame()->lines()->lineCount(), lines);
        env->dialogs.clear();
        e->products()->SBtn_ProSavClick();
        QVERIFY2(env->dialogs.texts().isEmpty(), qPrintable(env->dialogs.texts().join('|')));
        const QString total = e->frame()->lines()->GetTotal(3);
        QCOMPARE(e->Edt_fMoney->text(), total);
        QCOMPARE(QString::number(stored(k, "fMoney", 1).toDouble(), 'f', 2), total);
        QVERIFY(!stored(k, "sBigMoney", 1).isEmpty());
        QCOMPARE(dbcheck::number("SELECT COUNT(*) FROM tjConProLit WHERE iFK7001=1"), lines);
        QCOMPARE(e->findChild<QLabel *>("Lbl_SaveHit")->text(), QStringLiteral("合同产品已保存 更新金额为：") + total);
        QVERIFY(!e->hasUnsavedEdits());
        // Saving the lines of an unsaved contract is refused.
        auto fresh = open(7001, 0);
        env->dialogs.clear();
        fresh->products()->SBtn_ProSavClick();
        QCOMPARE(env->dialogs.texts(), QStringList{QStringLiteral("您的合同还没有保存，请先保存合同！")});
    }

    // With the products tab seen, a save whose amount differs from the
    // lines' total asks which to keep.
    void amountQuestionAtSave_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("amount");
        QTest::newRow("take the total") << int(DialogCall::Yes) << "7600";
        QTest::newRow("keep the amount") << int(DialogCall::No) << "900";
    }
    void amountQuestionAtSave()
    {
        QFETCH(int, answer);
        QFETCH(QString, amount);
        auto e = open(7001, 1);
        e->Edt_fMoney->setText(QStringLiteral("900"));
        e->PageContract_Edit->setCurrentWidget(e->findChild<QWidget *>(QStringLiteral("Tab_Self")));
        e->PageContract_Edit->setCurrentWidget(e->products()->Tab_Products);
        env->dialogs.clear();
        env->dialogs.answerNext(DialogCall::Answer(answer));
        QVERIFY(e->saveClicked());
        QVERIFY(env->dialogs.texts().value(0).startsWith(QStringLiteral("产品折后总额[7600.00]不等于合同金额[900]")));
        QCOMPARE(stored(e->kind(), "fMoney", 1).section('.', 0, 0), amount);
    }

    // The marketing plan of a sales contract: the picker offers the plans in
    // progress, a pick links one by its id with its name, the link is
    // there again when the contract is reopened and saved once more, and a
    // cancelled pick clears it.
    void marketingPlan()
    {
        dbcheck::exec("INSERT INTO tlmarketmiss (iID, sSortNo, sNo, sName, sHabitus) VALUES "
                      "(77, '0001', 'YX-77', '秋季推广华东', '进行中'), (78, '0001', 'YX-78', '秋季推广旧案', '已结束')");
        auto e = open(7001, 1);
        QStringList offered;
        modal->then([&offered](QDialog *d) {
            auto *p = qobject_cast<RecordPicker *>(d);
            if (!p)
                return int(QDialog::Rejected);
            // Shown, it lists the plans its condition lets through.
            p->show();
            auto *list = p->findChild<QTreeWidget *>(QStringLiteral("lvSomeOne"));
            QTreeWidgetItem *autumn = nullptr;
            for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
                QTreeWidgetItem *item = list->topLevelItem(i);
                offered << item->text(1);
                if (item->text(1) == QStringLiteral("秋季推广华东"))
                    autumn = item;
            }
            if (!autumn)
                return int(QDialog::Rejected);
            p->show();
            if (!QTest::qWaitForWindowExposed(p))
                return int(QDialog::Rejected);
            ListGestures::doubleClickRow(list, autumn);
            return p->collectResult() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        e->SBtn_sMarketmissClick();
        QVERIFY2(offered.contains(QStringLiteral("秋季推广华东")), qPrintable(offered.join(QLatin1Char('|'))));
        QVERIFY(!offered.contains(QStringLiteral("秋季推广旧案")));
        QCOMPARE(e->Edt_sMarketmiss->text(), QStringLiteral("秋季推广华东"));
        QCOMPARE(e->parentId(6041), 77);
        QVERIFY(e->saveClicked());
        QCOMPARE(stored(e->kind(), "iFK6041 || '|' || sMarketmiss", 1), QStringLiteral("77|秋季推广华东"));

        e.reset();
        e = open(7001, 1);
        QCOMPARE(e->Edt_sMarketmiss->text(), QStringLiteral("秋季推广华东"));
        QCOMPARE(e->parentId(6041), 77);
        QVERIFY(e->saveClicked());
        QCOMPARE(stored(e->kind(), "iFK6041", 1), QStringLiteral("77"));

        modal->then(cancelled);
        e->SBtn_sMarketmissClick();
        QVERIFY(e->Edt_sMarketmiss->text().isEmpty());
        QVERIFY(e->saveClicked());
        e.reset();
        e = open(7001, 1);
        QCOMPARE(e->parentId(6041), -1);
        QVERIFY(e->Edt_sMarketmiss->text().isEmpty());
        QCOMPARE(stored(e->kind(), "iFK6041 || COALESCE(sMarketmiss,'')", 1), QStringLiteral("-1"));
    }

    // A party pick takes the chosen record's fields whole (a comma in a
    // name included); a cancelled pick keeps the party and its link.
    void partyPicker()
    {
        auto e = open(7001, 1);
        dbcheck::exec("UPDATE tlcustomercom SET sName='恒信科技,上海分公司', sAddress='浦东,张江' WHERE iID=2");
        modal->then(EditorTest::pick(QStringLiteral("恒信科技"), 2));
        e->parties()->SBtn_ConCompanyClick();
        QCOMPARE(e->Edt_sConCompany->text(), QStringLiteral("恒信科技,上海分公司"));
        QCOMPARE(e->findChild<QLineEdit *>("Edt_sConCompAddr")->text(), QStringLiteral("浦东,张江"));
        QCOMPARE(e->parentId(6061), 2);
        QVERIFY(e->windowTitle().endsWith(QStringLiteral("甲方：恒信科技,上海分公司")));
        modal->then(cancelled);
        e->parties()->SBtn_ConCompanyClick();
        QCOMPARE(e->parentId(6061), 2);
        QCOMPARE(e->Edt_sConCompany->text(), QStringLiteral("恒信科技,上海分公司"));
    }

    // The name is centred in 50 bytes, a Chinese character counting two.
    void centredName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("blanks");
        QTest::newRow("three letters") << "abc" << 23;
        QTest::newRow("four Chinese characters") << "销售合同" << 21;
        QTest::newRow("47 bytes") << QString(47, QLatin1Char('x')) << 0;
        QTest::newRow("46 bytes") << QString(46, QLatin1Char('x')) << 2;
    }
    void centredName()
    {
        QFETCH(QString, name);
        QFETCH(int, blanks);
        auto e = open(7001, 1);
        e->Edt_sName->setText(QStringLiteral("  ") + name);
        e->CentreContractName();
        QCOMPARE(e->Edt_sName->text(), blanks ? QString(blanks, QLatin1Char(' ')) + name : QStringLiteral("  ") + name);
    }

    // As a new user would: a sales contract made from a quote, its lines
    // saved, audited, then a settlement, a progress entry and a change
    // recorded under it and seen on the contract, and its print.
    void salesContractFromAQuote()
    {
        auto c = EditorTest::open<ContractEditor>(7001, 7001, 0, EditorTest::AllRights, 6061, 1);
        // The own company is party B.
        modal->then(EditorTest::pick(QStringLiteral("上海瑞丰科技有限公司"), 1));
        c->parties()->SBtn_ServiceConpanyClick();
        const QString own = dbcheck::text("SELECT sName FROM tlselfcompany WHERE iID=1");
        QCOMPARE(c->Edt_sServiceCompany->text(), own);
        QCOMPARE(c->parentId(6063), 1);
        modal->then(EditorTest::pick(QStringLiteral("BJ"), 1));
        c->products()->SBtn_AddSelChClick();
        const int lines = c->frame()->lines()->lineCount();
        QVERIFY(lines > 0);
        env->dialogs.clear();
        QVERIFY2(c->saveClicked(), qPrintable(env->dialogs.texts().join('|')));
        const int id = c->RecordId;
        const QVariantMap p{{QStringLiteral("id"), id}};
        QCOMPARE(dbcheck::number("SELECT COUNT(*) FROM tjConProLit WHERE iFK7001=:id", p), lines);
        c->products()->SBtn_ProSavClick();
        const QString total = c->frame()->lines()->GetTotal(3);
        QCOMPARE(c->Edt_fMoney->text(), total);
        QCOMPARE(QString::number(dbcheck::text("SELECT fMoney FROM tjConBaseInfo WHERE iID=:id", p).toDouble(), 'f', 2), total);
        c->Cbb_sJudge->setCurrentText(QStringLiteral("已审核"));
        c->Cbb_sJudgeChange();
        QCOMPARE(dbcheck::text("SELECT sJudge FROM tjConBaseInfo WHERE iID=:id", p), QStringLiteral("已审核"));
        QVERIFY(TestEnv::lookAt(c.get(), QStringLiteral("walk_contract_audited")));

        // Settlement, progress and change under the audited contract.
        auto s = EditorTest::open<SettlementEditor>(7005, 7001, 0, EditorTest::AllRights, 7001, id);
        QCOMPARE(s->Edt_sPaycompany->text(), c->Edt_sConCompany->text());
        s->Edt_fGetMoney->setText(QStringLiteral("1000"));
        QVERIFY(s->saveClicked());
        QCOMPARE(s->SavedResult, 10);
        QVERIFY(TestEnv::lookAt(s.get(), QStringLiteral("walk_settlement")));
        auto g = EditorTest::open<ProgressEditor>(7007, 7001, 0, EditorTest::AllRights, 7001, id);
        g->Cbb_sProPlan->setPlainText(QStringLiteral("合同产品已全部发货"));
        QVERIFY(g->saveClicked());
        QVERIFY(TestEnv::lookAt(g.get(), QStringLiteral("walk_progress")));
        auto h = EditorTest::open<ChangeEditor>(7006, 7001, 0, EditorTest::AllRights, 7001, id);
        h->Cbb_sChangeEffect->setPlainText(QStringLiteral("交货地点改为南京仓库"));
        QVERIFY(h->saveClicked());
        QVERIFY(TestEnv::lookAt(h.get(), QStringLiteral("walk_change")));
        QCOMPARE(dbcheck::number("SELECT (SELECT COUNT(*) FROM tjConPayCheck WHERE iFK7001=:id) + "
                                 "(SELECT COUNT(*) FROM tjConProgress WHERE iFK7001=:id) + "
                                 "(SELECT COUNT(*) FROM tjConChange WHERE iFK7001=:id)",
                                 p),
                 3);

        // The contract shows what was received, and prints.
        auto again = EditorTest::open<ContractEditor>(7001, 7001, id);
        QVERIFY2(again->Lbl_Con_MlR->text().contains(QStringLiteral("结算收到：1000.00")), qPrintable(again->Lbl_Con_MlR->text()));
        const QString pdf = QDir(env->root()).filePath(QStringLiteral("contract.pdf"));
        QVERIFY(again->prints()->printContract(ContractPrints::PrintForm::ProductList, pdf));
        const QString text = PdfText::read(pdf);
        const QString number = dbcheck::text("SELECT sNo FROM tjConBaseInfo WHERE iID=:id", p);
        QVERIFY2(text.contains(number), qPrintable(text.left(400)));
        QVERIFY(text.contains(own));
    }

    // A purchase contract made from a sales bill's lines and received
    // through a stock-in bill.
    void purchaseContractReceived()
    {
        session().ExtendedLineMode = 1;
        auto c = EditorTest::open<ContractEditor>(7015, 7093, 0, EditorTest::AllRights, 7002, 1);
        QVERIFY(!c->products()->SBtn_InportFromSaleBill->isHidden());
        modal->then(EditorTest::pick(QStringLiteral("own"), 1));
        c->parties()->SBtn_ConCompanyClick();
        QVERIFY(!c->Edt_sConCompany->text().isEmpty());
        modal->then(EditorTest::pick(QStringLiteral("XS"), 1));
        c->products()->SBtn_InportFromSaleBillClick();
        const int lines = c->frame()->lines()->lineCount();
        QVERIFY(lines > 0);
        env->dialogs.clear();
        QVERIFY2(c->saveClicked(), qPrintable(env->dialogs.texts().join('|')));
        const int id = c->RecordId;
        QCOMPARE(dbcheck::number("SELECT COUNT(*) FROM tjBuyConProLit WHERE iFK7015=:id", {{"id", id}}), lines);
        QVERIFY(TestEnv::lookAt(c.get(), QStringLiteral("walk_purchase_contract")));

        session().ExtendedLineMode = 0;
        auto in = std::make_unique<StockBillEditor>(6071);
        in->ModuleNo = 6071;
        in->SortTypeNo = 6540;
        in->RightsText = EditorTest::AllRights;
        in->ParentModuleNo = 7015;
        in->ParentId = id;
        in->rolesApplied();
        in->show();
        QCOMPARE(in->frame()->lines()->lineCount(), lines);
        in->findChild<QLineEdit *>("Edt_sExpoProCom")->setText(QStringLiteral("上海瑞丰科技有限公司"));
        QVERIFY(in->saveClicked());
        QCOMPARE(dbcheck::number("SELECT iFK7015 FROM tlInpoProMang WHERE iID=:i", {{"i", in->RecordId}}), id);
        QVERIFY(TestEnv::lookAt(in.get(), QStringLiteral("walk_stock_in")));
    }
};

QTEST_MAIN(TestContractEditor)
#include "tst_contracteditor.moc"
