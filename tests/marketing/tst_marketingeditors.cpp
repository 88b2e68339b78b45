// The editors of market clues, marketing plans, promotions and gifts: their
// new records, the save rules and messages, the links they keep, and the
// gift editor as the sales bill opens it.
#include <listgestures.h>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <dbsnapshot.h>
#include <editortest.h>
#include <gifteditor.h>
#include <logwatch.h>
#include <marketclueeditor.h>
#include <marketingplaneditor.h>
#include <marketingwindows.h>
#include <promotioneditor.h>
#include <salesbilleditor.h>
#include <salesbilltabs.h>
#include <customerswindows.h>
#include <saleswindows.h>
#include <sqlquery.h>

namespace {
const QString Today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));

// An editor of module as the dispatcher opens it, with its category list.
std::unique_ptr<RecordEditor> openEditor(int module, int recordId = 0, int parentModule = 0, int parentId = -1)
{
    static const QHash<int, int> sortTypes{{6087, 6637}, {6041, 6041}, {6064, 6517}, {6065, 6514}};
    WindowRegistry::Factory f = WindowRegistry::instance().editor(module);
    if (!f)
        return nullptr;
    std::unique_ptr<RecordEditor> e(qobject_cast<RecordEditor *>(f(nullptr)));
    e->ModuleNo = module;
    e->SortTypeNo = sortTypes.value(module);
    e->RecordId = recordId;
    e->RightsText = EditorTest::AllRights;
    e->ParentModuleNo = parentModule;
    e->ParentId = parentId;
    e->rolesApplied();
    e->show();
    return e;
}

template <class T = QLineEdit> T *get(QWidget *w, const QString &name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qWarning("no control %s", qPrintable(name));
    return c;
}

QString table(int module)
{
    switch (module) {
    case 6087: return QStringLiteral("tlmarketclue");
    case 6041: return QStringLiteral("tlmarketmiss");
    case 6064: return QStringLiteral("tlpromomang");
    default: return QStringLiteral("tlsprofferlit");
    }
}

int rows(int module)
{
    return dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM ") + table(module));
}
} // namespace

class TestMarketingEditors : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

private slots:
    void init()
    {
        QVERIFY(run.start());
        SalesWindows::registerWindows();
        // A party picked or handed is read from its partner family's table.
        CustomersWindows::registerTraits();
        MarketingWindows::registerWindows();
    }
    void cleanup() { run.stop(); }

    // What each new record starts with.
    void newRecords()
    {
        auto clue = openEditor(6087);
        QCOMPARE(get<QComboBox>(clue.get(), "Cbb_sHabitus")->currentText(), QStringLiteral("进行中"));
        QCOMPARE(get<QComboBox>(clue.get(), "CBB_sPri")->currentText(), QStringLiteral("一般"));
        QCOMPARE(get<QComboBox>(clue.get(), "CBB_sImport")->currentText(), QStringLiteral("一般"));
        QCOMPARE(get(clue.get(), "Edt_sEmOrig")->text(), QStringLiteral("admin"));
        for (const char *d : {"DTP_dBegdate", "DTP_dEndDate", "DTP_dDate", "DTP_dConfirm"})
            QCOMPARE(get<QDateEdit>(clue.get(), d)->date(), QDate::currentDate());
        QCOMPARE(get(clue.get(), "Edt_sNo")->text(), QStringLiteral("FZ-") + Today + QStringLiteral("-000003"));
        QVERIFY(get<QToolButton>(clue.get(), "Sbtn_Print")->isHidden());

        auto plan = openEditor(6041);
        QCOMPARE(get(plan.get(), "Edt_sNo")->text(), QStringLiteral("YX-") + Today + QStringLiteral("-000003"));
        QCOMPARE(get(plan.get(), "Edt_fhowlong")->text(), QStringLiteral("0"));
        auto promotion = openEditor(6064);
        QCOMPARE(get<QComboBox>(promotion.get(), "Cbb_sHabitus")->currentText(), QStringLiteral("进行中"));
        QVERIFY(get(promotion.get(), "CBB_sRemrkmiss")->text().isEmpty());
        auto gift = openEditor(6065);
        QCOMPARE(get<QComboBox>(gift.get(), "Cbb_sHabitus")->currentText(), QStringLiteral("已送出"));
        QVERIFY(get<QComboBox>(gift.get(), "Cbb_sHabitus")->isEnabled());
        QCOMPARE(get(gift.get(), "Edt_sNo")->text(), QStringLiteral("ZP-") + Today + QStringLiteral("-000002"));
    }

    // Amounts are checked before anything is written: blank or not a
    // number is refused naming the field, a number is saved.
    void amounts_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("column");   // empty: refused
        QTest::addColumn<QString>("title");
        QTest::newRow("clue blank") << 6087 << "Edt_fMoney" << "" << "" << "预估价值";
        QTest::newRow("clue letters") << 6087 << "Edt_fMoney" << "十万" << "" << "预估价值";
        QTest::newRow("clue estimate") << 6087 << "Edt_fMoney" << "90000.5" << "fMoney" << "";
        QTest::newRow("plan target blank") << 6041 << "Edt_fspendtarg" << "" << "" << "市场费目标";
        QTest::newRow("plan length letters") << 6041 << "Edt_fhowlong" << "一月" << "" << "计划周期";
        QTest::newRow("plan target") << 6041 << "Edt_fmoneytarg" << "500000" << "fmoneytarg" << "";
        QTest::newRow("promotion planned blank") << 6064 << "Edt_festimoney" << "" << "" << "预计花费";
        QTest::newRow("promotion actual letters") << 6064 << "Edt_factumoney" << "abc" << "" << "实际花费";
        QTest::newRow("promotion cost") << 6064 << "Edt_factumoney" << "1234.56" << "factumoney" << "";
        QTest::newRow("gift value blank") << 6065 << "Edt_fmoeny" << " " << "" << "赠品价值";
        QTest::newRow("gift value") << 6065 << "Edt_fmoeny" << "60" << "fmoeny" << "";
    }
    void amounts()
    {
        QFETCH(int, module);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, column);
        QFETCH(QString, title);
        auto e = openEditor(module);
        const int before = rows(module);
        const int counter = dbcheck::number(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=:m"),
                                            {{QStringLiteral("m"), module}});
        get(e.get(), control)->setText(text);
        run.env->dialogs.clear();
        QCOMPARE(e->saveClicked(), !column.isEmpty());
        if (column.isEmpty()) {
            QCOMPARE(rows(module), before);
            QCOMPARE(dbcheck::number(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=:m"),
                                     {{QStringLiteral("m"), module}}),
                     counter);
            QCOMPARE(run.env->dialogs.calls().size(), 1);
            QVERIFY(run.env->dialogs.lastText().contains(QLatin1Char('[') + title + QLatin1Char(']')));
            return;
        }
        QCOMPARE(rows(module), before + 1);
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table(module)
                                  + QStringLiteral(" WHERE iID=:i"),
                                  {{QStringLiteral("i"), e->RecordId}})
                     .toDouble(),
                 text.toDouble());
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("信息已经保存！"));
    }

    // A new plan starts without a state and is saved so; its length
    // follows the dates and loads with one decimal.
    void plan()
    {
        auto e = openEditor(6041);
        auto *p = static_cast<MarketingPlanEditor *>(e.get());
        p->Cbb_sName->setEditText(QStringLiteral("春季新品推广"));
        p->DTP_dBegdate->setDate(QDate(2024, 3, 1));
        p->DTP_dEnddate->setDate(QDate(2024, 3, 31));
        QCOMPARE(p->Edt_fhowlong->text(), QStringLiteral("30"));
        QCOMPARE(p->Cbb_sHabitus->currentText(), QString());
        QVERIFY(p->saveClicked());
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlmarketmiss WHERE COALESCE(shabitus,'')='' AND iID=:i"),
                                 {{QStringLiteral("i"), p->RecordId}}),
                 1);
        p->DTP_dEnddate->setDate(QDate(2024, 2, 27));
        QCOMPARE(p->Edt_fhowlong->text(), QStringLiteral("-3"));

        auto loaded = openEditor(6041, 2);
        QCOMPARE(get(loaded.get(), "Edt_fhowlong")->text(), QStringLiteral("90.0"));
        QCOMPARE(get(loaded.get(), "Edt_fmoneytarg")->text(), QStringLiteral("120000.00"));
        QCOMPARE(get<QComboBox>(loaded.get(), "Edt_sDeptAct")->currentText(), QStringLiteral("销售一部"));
        QVERIFY(!loaded->hasUnsavedEdits());
    }

    // A promotion made from a plan shows the plan and keeps its id; "新增"
    // starts one without a plan; a loaded promotion shows the plan's name
    // stored with it, even after the plan was renamed; a pick without a
    // choice takes the plan away.
    void promotionPlan()
    {
        auto e = openEditor(6064, 0, 6041, 2);
        auto *p = static_cast<PromotionEditor *>(e.get());
        QCOMPARE(p->CBB_sRemrkmiss->text(), QStringLiteral("耗材年度促销"));
        p->Cbb_sName->setEditText(QStringLiteral("清库存特卖"));
        QVERIFY(p->saveClicked());
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT iFk6041 FROM tlpromomang WHERE iID=:i"),
                                 {{QStringLiteral("i"), p->RecordId}}),
                 2);
        get<QToolButton>(p, "SBtn_New")->click();
        QVERIFY(p->CBB_sRemrkmiss->text().isEmpty());
        QCOMPARE(p->marketingPlanId(), -1);

        dbcheck::exec(QStringLiteral("UPDATE tlmarketmiss SET sName='华东区推广(修订)' WHERE iID=1"));
        auto loaded = openEditor(6064, 1);
        auto *l = static_cast<PromotionEditor *>(loaded.get());
        const QString stored = SqlQuery::scalar(QStringLiteral("SELECT sRemrkmiss FROM tlpromomang WHERE iID=1")).toString();
        QVERIFY(!stored.isEmpty() && stored != QStringLiteral("华东区推广(修订)"));
        QCOMPARE(l->CBB_sRemrkmiss->text(), stored);
        QCOMPARE(l->marketingPlanId(), 1);
        l->SBtn_sRemrkmiss->click();   // the picker is closed without a choice
        QCOMPARE(run.modal->seen.last(), QStringLiteral("frmSelPerson"));
        QVERIFY(l->CBB_sRemrkmiss->text().isEmpty());
        QCOMPARE(l->marketingPlanId(), -1);
    }

    // Opened from a sales bill: the buyer receives the gift, recipient and
    // state cannot change, the new gift is pending, and the bill hears of
    // a save only when it wrote the gift.
    void giftFromBill()
    {
        auto bill = std::make_unique<SalesBillEditor>();
        bill->ModuleNo = 6025;
        bill->SortTypeNo = 6410;
        bill->RecordId = 3;
        bill->RightsText = EditorTest::AllRights;
        bill->rolesApplied();
        bill->show();
        const QString buyer = dbcheck::text(QStringLiteral("SELECT sName FROM tlcustomercom WHERE iID=3"));
        const QString contact = dbcheck::text(QStringLiteral("SELECT sMainlm FROM tlcustomercom WHERE iID=3"));
        const int before = rows(6065);
        QStringList seen;
        run.modal->then([&](QDialog *d) {
            d->show();
            auto *g = qobject_cast<GiftEditor *>(d);
            if (!g)
                return int(QDialog::Rejected);
            seen << g->Edt_sCustcom->text() << g->Edt_sCustLm->text() << g->Cbb_sHabitus->currentText();
            for (QWidget *w : {static_cast<QWidget *>(g->Edt_sCustcom), static_cast<QWidget *>(g->Sbtn_sCustcom),
                               static_cast<QWidget *>(g->Cbb_sHabitus), static_cast<QWidget *>(g->Sbtn_sSertat)})
                seen << (w->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("locked"));
            g->Cbb_sName->setEditText(QStringLiteral("台历"));
            g->SEdt_icount->setValue(3);
            g->Edt_fmoeny->setText(QString());
            g->setResult(-5);
            get<QToolButton>(g, "SBtn_Save")->click();   // refused: no value
            seen << QString::number(g->result());
            g->Edt_fmoeny->setText(QStringLiteral("45"));
            get<QToolButton>(g, "SBtn_Save")->click();
            return g->result();
        });
        QVERIFY(bill->tabs()->OpenGiftEditor(-1));
        QCOMPARE(seen, (QStringList{buyer, contact, QStringLiteral("待处理"), "locked", "locked", "locked", "locked", "-5"}));
        QCOMPARE(rows(6065), before + 1);
        QCOMPARE(dbcheck::text(QStringLiteral("SELECT shabitus || '|' || sCustcom || '|' || iFK6061 || '|' || icount "
                                              "FROM tlsprofferlit ORDER BY iID DESC LIMIT 1")),
                 QStringLiteral("待处理|") + buyer + QStringLiteral("|3|3"));
        // No note question for a pending gift, and none after the refusal.
        for (const DialogCall &c : run.env->dialogs.calls())
            QVERIFY(c.kind != DialogCall::YesNo);
    }

    // The bill's gift list: a double click on a gift edits it, one beside
    // the gifts adds a gift (with a gift selected too); a delete is asked
    // OK/Cancel and only OK removes the gift.
    void giftListOfBill_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("opened");   // the gift editor's record; 0: none opened
        QTest::addColumn<bool>("kept");    // the gift is still stored and listed
        QTest::newRow("double click on the gift") << "on gift" << 60 << true;
        QTest::newRow("double click beside the gifts") << "beside" << -1 << true;
        QTest::newRow("delete, Cancel") << "delete" << 0 << true;
        QTest::newRow("delete, OK") << "delete" << 0 << false;
        QTest::newRow("menu 编辑赠品 on the gift") << "menu on gift" << 60 << true;
        QTest::newRow("menu 编辑赠品 beside the gifts") << "menu beside" << 0 << true;
    }
    void giftListOfBill()
    {
        QFETCH(QString, action);
        QFETCH(int, opened);
        QFETCH(bool, kept);
        const QString buyer = dbcheck::text(QStringLiteral("SELECT sName FROM tlcustomercom WHERE iID=3"));
        dbcheck::exec(QStringLiteral("DELETE FROM tlsprofferlit"));
        SqlQuery add(QStringLiteral("INSERT INTO tlsprofferlit (iID, sName, icount, shabitus, fmoeny, sCustcom, iFK6061) "
                                    "VALUES (60, '茶叶', 1, '待处理', 200, :buyer, 3)"));
        QVERIFY(add.bind(QStringLiteral("buyer"), buyer).exec());
        auto bill = EditorTest::open<SalesBillEditor>(6025, 6410, 3);
        QVERIFY(QTest::qWaitForWindowExposed(bill.get()));
        bill->findChild<QTabWidget *>(QStringLiteral("PCtrl_Botm"))
            ->setCurrentWidget(bill->findChild<QWidget *>(QStringLiteral("Tab_Gifts")));
        auto *list = bill->findChild<QTreeWidget *>(QStringLiteral("LV_profelit"));
        QVERIFY(list);
        QCOMPARE(list->topLevelItemCount(), 1);
        list->setCurrentItem(list->topLevelItem(0));
        int seen = 0;
        run.modal->then([&seen](QDialog *d) {
            auto *g = qobject_cast<GiftEditor *>(d);
            seen = g ? g->RecordId : -99;
            return int(QDialog::Rejected);
        });
        run.env->dialogs.clear();
        if (action == QLatin1String("delete")) {
            run.env->dialogs.answerNext(kept ? DialogCall::Cancel : DialogCall::Ok);
            bill->tabs()->PMN_DelprofelitClick();
            QCOMPARE(run.env->dialogs.calls().size(), 1);
            QCOMPARE(run.env->dialogs.calls().first().kind, DialogCall::OkCancel);
            QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("确认删除选中记录,删除后无法恢复？请确认"));
        } else if (action.startsWith(QLatin1String("menu"))) {
            // A right click selects the gift under it, or none beside the
            // gifts; the menu's "编辑赠品" then edits what is selected.
            const QRect gift = list->visualItemRect(list->topLevelItem(0));
            const QPoint at = action.endsWith(QLatin1String("on gift")) ? gift.center()
                                                                         : QPoint(gift.center().x(), list->viewport()->height() - 3);
            QTest::mousePress(list->viewport(), Qt::RightButton, {}, at);
            QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
            QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
            QCoreApplication::sendEvent(list->viewport(), &menuAsked);
            auto *menu = bill->findChild<QMenu *>(QStringLiteral("PMN_profelit"));
            QVERIFY(menu && menu->isVisible());
            menu->hide();
            for (QAction *a : menu->actions())
                if (a->text() == QStringLiteral("编辑赠品"))
                    a->trigger();
            QCOMPARE(run.env->dialogs.texts(), opened ? QStringList() : QStringList{QStringLiteral("请先选择要编辑的赠品记录")});
        } else {
            const QRect gift = list->visualItemRect(list->topLevelItem(0));
            const QPoint at = action == QLatin1String("on gift")
                                  ? gift.center()
                                  : QPoint(gift.center().x(), list->viewport()->height() - 3);
            QVERIFY(action == QLatin1String("on gift") || !list->itemAt(at));
            ListGestures::doubleClickAt(list->viewport(), at);
            QCOMPARE(run.env->dialogs.texts(), QStringList());
        }
        QCOMPARE(seen, opened);
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM tlsprofferlit WHERE iID=60")), kept ? 1 : 0);
        QCOMPARE(list->topLevelItemCount(), kept ? 1 : 0);
    }

    // The note question follows only a save that wrote the gift: a note
    // about a gift that was never stored would tell of something that did
    // not happen.
    void giftNote()
    {
        auto e = openEditor(6065);
        auto *g = static_cast<GiftEditor *>(e.get());
        get(g, "Edt_RemdSenPro")->setText(QStringLiteral("张明"));
        g->Edt_sCustcom->setText(QStringLiteral("华远"));
        g->Cbb_sName->setEditText(QStringLiteral("台历"));
        g->Edt_fmoeny->setText(QStringLiteral("abc"));
        run.env->dialogs.clear();
        QVERIFY(!g->saveClicked());
        QCOMPARE(run.env->dialogs.calls().size(), 1);
        QCOMPARE(run.env->dialogs.calls().first().kind, DialogCall::Info);
        g->Edt_fmoeny->setText(QStringLiteral("30"));
        run.env->dialogs.clear();
        run.env->dialogs.answerNext(DialogCall::Ok);
        run.env->dialogs.answerNext(DialogCall::No);
        QVERIFY(g->saveClicked());
        QCOMPARE(run.env->dialogs.calls().size(), 2);
        QCOMPARE(run.env->dialogs.calls().last().text, QStringLiteral("需要向[张明]发送[已送赠品]提示消息?确定"));
        // Not opened from a bill: the window stays open after the save.
        QVERIFY(g->isVisible());
    }

    // A new gift of a promotion or a partner shows what it is linked to;
    // the partner picker's list decides the link.
    void giftLinks()
    {
        auto e = openEditor(6065, 0, 6064, 1);
        auto *g = static_cast<GiftEditor *>(e.get());
        QCOMPARE(g->Edt_sRepromang->text(), QStringLiteral("买耗材送纸"));
        QCOMPARE(g->parentId(6064), 1);
        g->Edt_sCustcom->setText(QStringLiteral("手填单位"));
        g->setParentId(6061, 3);
        g->Sbtn_sCustcom->click();   // closed without a choice
        QCOMPARE(g->Edt_sCustcom->text(), QStringLiteral("手填单位"));
        for (int m : {6061, 6066, 7002})
            QCOMPARE(g->parentId(m), -1);
    }

    // A record that cannot be read: the promotion says so in its own
    // words; a plan or a gift leaves the form as it was, without a word.
    void loadErrors_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("message");   // empty: nothing is told
        QTest::addColumn<int>("kind");
        QTest::newRow("plan") << 6041 << "" << 0;
        QTest::newRow("gift") << 6065 << "" << 0;
        QTest::newRow("promotion") << 6064 << "读取数据错误！" << int(DialogCall::Info);
    }
    void loadErrors()
    {
        QFETCH(int, module);
        QFETCH(QString, message);
        QFETCH(int, kind);
        dbcheck::exec(QStringLiteral("ALTER TABLE ") + table(module) + QStringLiteral(" RENAME TO gone"));
        LogWatch::Expect failed(table(module));
        run.env->dialogs.clear();
        auto e = openEditor(module, 1);
        QCOMPARE(e->RecordId, 1);
        if (message.isEmpty()) {
            QCOMPARE(run.env->dialogs.texts(), QStringList());
            return;
        }
        QCOMPARE(run.env->dialogs.lastText(), message);
        QCOMPARE(int(run.env->dialogs.calls().last().kind), kind);
    }

    void lookAtEditors()
    {
        const QList<std::pair<int, int>> shown{{6087, 1}, {6041, 1}, {6064, 1}, {6065, 1}};
        for (const auto &[module, id] : shown) {
            auto e = openEditor(module, id);
            QVERIFY(!e->hasUnsavedEdits());
            QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("marketing_") + QString::number(module)));
        }
    }
};

QTEST_MAIN(TestMarketingEditors)
#include "tst_marketingeditors.moc"
