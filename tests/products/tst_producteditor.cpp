/*
 * Drives ProductEditor the way a user would, by filling its fields and saving, then reads the
 * outcome from the product table, the id counter, the user settings and the recorded dialogs. One
 * TestEnv serves the whole class, so rows stored by one test are still there for the next; tests
 * therefore compare with counts taken beforehand or use product numbers of their own. Before each
 * test init() resets the dialogs, the line mode, the switches and the remembered settings. A
 * dialog opens inside saveClicked(), so its answer has to be queued before that call.
 */
#include "../documents/linefixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <searchpath.h>
#include <failingwrites.h>
#include <logwatch.h>
#include <categorycombobox.h>
#include <shellopener.h>
#include <testenv.h>
#include <productswindows.h>
#include <producteditor.h>
#include <usersettings.h>

// The product editor: numbers per warehouse, prices and discounts, limits,
// and what it refuses.
class TestProductEditor : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // The id and the rights are set before rolesApplied() and formShow(), which bring the editor
    // up. Id 0 opens a new product, whose RecordId then reads -1. The window itself is not shown,
    // which is why the tests ask isVisibleTo() and not isVisible(). The caller owns the editor.
    std::unique_ptr<ProductEditor> open(qint64 id = 0)
    {
        auto e = std::make_unique<ProductEditor>();
        e->RecordId = int(id);
        e->RightsText = QString(25, QLatin1Char('1'));
        e->rolesApplied();
        e->formShow();
        return e;
    }
    // The entries end in "|" and the warehouse name. Matching with the bar keeps a name that is
    // only the tail of another from being taken: "分仓" would not choose "上海分仓". The comparison also
    // proves that the choice reached the warehouse field. When it fails it leaves only this
    // helper, so the test is marked failed but the calling code runs on.
    static void chooseWarehouse(ProductEditor &e, const QString &name)
    {
        for (int i = 0; i < e.Cbb_sSortName->count(); ++i) {
            if (e.Cbb_sSortName->itemText(i).endsWith(QLatin1Char('|') + name))
                e.Cbb_sSortName->setCurrentIndex(i);
        }
        QCOMPARE(e.Edit_swarehouse->text(), name);
    }
    // The discount price goes in last, because a change of the unit price can recalculate it (see
    // discountRate()) and would overwrite a value entered earlier.
    static void fill(ProductEditor &e, const QString &name, const QString &price, const QString &disPrice)
    {
        e.Edt_sName->setEditText(name);
        e.Edt_fEachPrice->setText(price);
        e.Edt_fdisprice->setText(disPrice);
    }

private slots:
    void initTestCase()
    {
        ProductsWindows::registerTraits();
        env = std::make_unique<TestEnv>();
        QVERIFY(env->startProgram());
        env->loginAdmin();
        session().DataStructureVersion = 1012;
    }
    void cleanupTestCase() { env.reset(); }
    // Runs before each data row too. The editor itself writes some of these settings, such as the
    // lower limit and the discount rate, so without the reset one test's values would become the
    // next one's defaults. The line mode is set again because classicNumberChange() switches it to
    // 0.
    void init()
    {
        env->dialogs.clear();
        session().ExtendedLineMode = 1;
        LineFixture::allSwitches(true);
        for (const char *v : {"qvprodifofdisper", "qvprodifofdisperzl", "qvprofwhmin", "qvprodifounautno"})
            UserSettings::write(QLatin1String(v), QString());
    }

    // A new product in each warehouse: a proposed number, the counter's id,
    // its pinyin code, and a second save that updates the same row.
    void newProductInEachWarehouse_data()
    {
        QTest::addColumn<QString>("warehouse");
        // The code is never entered by the test; it is the sSortNo the editor must store for the
        // chosen warehouse.
        QTest::addColumn<QString>("code");
        QTest::newRow("main") << "总仓" << "0001";
        QTest::newRow("Shanghai") << "上海分仓" << "0003";
    }
    void newProductInEachWarehouse()
    {
        QFETCH(QString, warehouse);
        QFETCH(QString, code);
        // The counter holds the last id given out, so the first save must get this value plus one.
        const int before = LineFixture::counter(7003);
        auto e = open();
        QCOMPARE(e->RecordId, -1);
        QVERIFY(e->Edt_sNo->isReadOnly());
        const QString proposed = e->Edt_sNo->text();
        QVERIFY2(proposed.startsWith("CP" + QDate::currentDate().toString("yyMMdd") + "-"), qPrintable(proposed));
        // The upper limit is left untouched here, and the row below is expected to hold it as
        // -1.0.
        QCOMPARE(e->Edit_fwhMax->text(), QString("-1"));
        QCOMPARE(e->CBB_sReserve2->currentText(), QString("销售中"));
        chooseWarehouse(*e, warehouse);
        fill(*e, "激光打印机 " + warehouse, "1999", "1899");
        e->Edit_fwhmin->setText("3");
        e->Edit_fwhnow->setText("12");
        e->saveClicked();
        QVERIFY2(env->dialogs.calls().isEmpty(), qPrintable(env->dialogs.texts().join('/')));
        QCOMPARE(e->RecordId, before + 1);
        QVERIFY(e->Lbl_SaveHit->isVisibleTo(e.get()));
        // Joining the columns checks them in one comparison; a NULL in any of them would make the
        // whole result NULL and fail. The name fills both sSortName and swarehouse, hence %2
        // twice. sSpelling takes the initials of the whole product name and keeps its space:
        // "激光打印机 总仓" becomes "JGDYJ ZC".
        QCOMPARE(LineFixture::value("SELECT sSortNo || '|' || sSortName || '|' || swarehouse || '|' || fEachPrice || '|' "
                                    "|| fdisprice || '|' || fwhmin || '|' || fwhmax || '|' || fwhnow || '|' || sSpelling "
                                    "FROM qvhproductinfo WHERE iID=:i",
                                    {{"i", e->RecordId}})
                     .toString(),
                 QString("%1|%2|%2|1999.0|1899.0|3.0|-1.0|12.0|JGDYJ %3")
                     .arg(code, warehouse, warehouse == "总仓" ? "ZC" : "SHFC"));
        QCOMPARE(LineFixture::value("SELECT sNo FROM qvhproductinfo WHERE iID=:i", {{"i", e->RecordId}}).toString(), proposed);
        // Edit prices and limits, then save again: the same row changes.
        e->Edt_fEachPrice->setText("2099");
        e->Edt_fdisprice->setText("1950");
        e->Edit_fwhMax->setText("50");
        e->saveClicked();
        // An unmoved counter shows that the second save drew no new id.
        QCOMPARE(LineFixture::counter(7003), before + 1);
        QCOMPARE(LineFixture::value("SELECT fEachPrice || '|' || fwhmax FROM qvhproductinfo WHERE iID=:i",
                                    {{"i", e->RecordId}})
                     .toString(),
                 QString("2099.0|50.0"));
        // The lower limit of 3 entered above has been remembered as a setting; newAfterLoaded()
        // shows such a limit coming back as a default.
        QCOMPARE(UserSettings::read("qvprofwhmin"), QString("3"));
        QVERIFY(TestEnv::lookAt(e.get(), "product-editor-" + code));
    }

    // A save the database refuses says so in the editor's own words and
    // leaves the product new.
    void failedSave()
    {
        const int before = LineFixture::counter(7003);
        auto e = open();
        chooseWarehouse(*e, "总仓");
        fill(*e, "扫描仪", "800", "760");
        failingwrites::failOnWrite({"qvhproductinfo"}, 1);
        {
            // The expectation lives only to the end of this block, so it covers the refused save
            // and nothing after it.
            LogWatch::Expect refused(QStringLiteral("refused"));
            QVERIFY(!e->saveClicked());
        }
        // The database is shared with the following tests, whose saves would fail too if this
        // stayed in force.
        failingwrites::stopFailing({"qvhproductinfo"});
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("访问数据库出现错误-保存产品信息！"));
        QCOMPARE(env->dialogs.calls().last().kind, DialogCall::Error);
        QVERIFY(e->RecordId <= 0);
        // The id drawn for the failed save is given back, so no gap is left in the numbering.
        QCOMPARE(LineFixture::counter(7003), before);
    }

    // Extended lines: the same number may stand once in each warehouse,
    // after the renumbering question; classic lines: one row per number.
    void numberPerWarehouse()
    {
        // The number is taken in the main warehouse only, so the save for Shanghai below meets it
        // in another warehouse.
        QVERIFY(SqlQuery::run("INSERT INTO qvhproductinfo (iID, sNo, sName, swarehouse, sSortNo, sSortName) "
                                 "VALUES (8001, 'X-1', '打印纸', '总仓', '0001', '总仓')"));
        auto e = open();
        e->CHb_UnAotuNo->setChecked(false);
        chooseWarehouse(*e, "上海分仓");
        fill(*e, "打印纸", "30", "28");
        // setText() also writes to a read-only field, which the number of a new product is while
        // numbers are proposed.
        e->Edt_sNo->setText("X-1");
        // No declines the renumbering, so X-1 is stored a second time and the count below becomes
        // 2.
        env->dialogs.answerNext(DialogCall::No);
        e->saveClicked();
        QVERIFY2(env->dialogs.calls().size() == 1, qPrintable(env->dialogs.texts().join('/')));
        QCOMPARE(env->dialogs.calls().at(0).title, QString("提示:编号[X-1]已经存在打印纸"));
        QCOMPARE(LineFixture::count("qvhproductinfo", "sNo='X-1'"), 2);

        // The same warehouse again: the existing row is offered instead.
        env->dialogs.clear();
        auto again = open();
        chooseWarehouse(*again, "上海分仓");
        fill(*again, "打印纸二", "30", "28");
        again->Edt_sNo->setText("X-1");
        // Yes drops what was typed and loads the existing row: the name goes from "打印纸二" back to
        // "打印纸", the id becomes that of the first editor's product, and no third row appears.
        env->dialogs.answerNext(DialogCall::Yes);
        again->saveClicked();
        QVERIFY(env->dialogs.calls().at(0).text.startsWith("【已有编号】:X-1\r[产品名称]:打印纸\r[所属仓库]:上海分仓"));
        QCOMPARE(again->Edt_sName->currentText(), QString("打印纸"));
        QCOMPARE(again->RecordId, e->RecordId);
        QCOMPARE(LineFixture::count("qvhproductinfo", "sNo='X-1'"), 2);
    }

    // In classic mode a number is taken even when its product stands in another warehouse: C-1 is
    // in the main one, C-2 in Beijing. The test first saves C-1 unchanged, then tries C-2 twice,
    // once answering Cancel, which leaves the stored row alone, and once Yes, which moves the
    // editor over to product 8102.
    void classicNumberChange()
    {
        session().ExtendedLineMode = 0;
        QVERIFY(SqlQuery::run("INSERT INTO qvhproductinfo (iID, sNo, sName, swarehouse, sSortNo, sSortName, fwhnow) "
                                 "VALUES (8101, 'C-1', '订书机', '总仓', '0001', '总仓', 4), "
                                 "(8102, 'C-2', '计算器', '北京分仓', '0002', '北京分仓', 7)"));
        auto e = open(8101);
        QCOMPARE(e->LoadedNumber, QString("C-1"));
        // An unchanged number is saved without a check.
        e->Edt_fEachPrice->setText("25");
        e->Edt_fdisprice->setText("22");
        e->saveClicked();
        QVERIFY(env->dialogs.calls().isEmpty());
        e->Edt_sNo->setText("C-2");
        env->dialogs.answerNext(DialogCall::Cancel);
        e->saveClicked();
        QCOMPARE(env->dialogs.calls().at(0).text,
                 QString("【已有编号】:C-2\r[产品名称]:计算器\r[所属仓库]:北京分仓\r[当前库存]:7.0\r"
                         "1)是否提取已有记录?选择是[Yes]提取；2)选择取消[Cancel],放弃操作"));
        QCOMPARE(env->dialogs.calls().at(0).kind, DialogCall::YesCancel);
        // Cancel brings a second dialog, so the question is read as the first call and this notice
        // as the last.
        QCOMPARE(env->dialogs.lastText(), QString("放弃操作"));
        QCOMPARE(LineFixture::value("SELECT sNo FROM qvhproductinfo WHERE iID=8101").toString(), QString("C-1"));
        // The number field still holds C-2 after the Cancel, so saving again asks the same
        // question.
        env->dialogs.answerNext(DialogCall::Yes);
        e->saveClicked();
        QCOMPARE(e->RecordId, 8102);
        QCOMPARE(e->Edt_sName->currentText(), QString("计算器"));
    }

    // What the editor refuses, and where the user is told.
    void refusals_data()
    {
        QTest::addColumn<QString>("warehouse");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        // Each row breaks one rule and keeps its other inputs valid, so the message shows which
        // check stopped the save.
        QTest::newRow("no warehouse") << "" << "订书机" << false << "10" << "请您先选择仓库";
        // A name of one blank counts as no name.
        QTest::newRow("no name") << "总仓" << " " << false << "10" << "请您先录入产品名称";
        QTest::newRow("manual without number") << "总仓" << "订书机" << true << "10"
                                               << "请您先录入产品编号,同一仓库内不能重复";
        QTest::newRow("comma in a price") << "总仓" << "订书机" << false << "1,000"
                                          << "请录入正确的数字：只能有数字、一个小数点和开头的负号，且不能超过10亿!";
        QTest::newRow("two points") << "总仓" << "订书机" << false << "1.0.0"
                                    << "请录入正确的数字：只能有数字、一个小数点和开头的负号，且不能超过10亿!";
    }
    void refusals()
    {
        QFETCH(QString, warehouse);
        QFETCH(QString, name);
        QFETCH(bool, manual);
        QFETCH(QString, price);
        QFETCH(QString, message);
        const int rows = LineFixture::count("qvhproductinfo");
        auto e = open();
        if (manual) {
            e->CHb_UnAotuNo->setChecked(true);
            // setChecked() does not emit clicked(), so the click handler is called by hand. It
            // must open the number field and empty it of the proposed number, which leaves the
            // save without one.
            e->CHb_UnAotuNoClick();
            QVERIFY(!e->Edt_sNo->isReadOnly());
            QVERIFY(e->Edt_sNo->text().isEmpty());
        }
        if (warehouse.isEmpty())
            e->Cbb_sSortName->setCurrentIndex(-1);
        else
            chooseWarehouse(*e, warehouse);
        // setText() gets round the key filter that numberKeys() tests, so a text like "1,000"
        // reaches the check made on saving.
        fill(*e, name, price, "9");
        e->saveClicked();
        QCOMPARE(env->dialogs.lastText(), message);
        QCOMPARE(LineFixture::count("qvhproductinfo"), rows);
    }

    // A unit price without a discount price: Yes takes the unit price,
    // Cancel stores nothing.
    void missingDiscountPrice()
    {
        const int rows = LineFixture::count("qvhproductinfo");
        // "-1" is the manual mode, in which the discount price is not worked out from a rate.
        UserSettings::write("qvprodifofdisper", "-1");
        auto e = open();
        chooseWarehouse(*e, "总仓");
        fill(*e, "名片盒", "10", "0");
        env->dialogs.answerNext(DialogCall::Cancel);
        e->saveClicked();
        // Asked with the two buttons Yes and Cancel.
        QCOMPARE(env->dialogs.calls().at(0).kind, DialogCall::YesCancel);
        QCOMPARE(env->dialogs.lastText(), QString("保存失败"));
        QCOMPARE(LineFixture::count("qvhproductinfo"), rows);
        // The cancelled product is still open with its entries, so the same editor can save again;
        // this time the unit price of 10 is stored in place of the discount price of 0.
        env->dialogs.answerNext(DialogCall::Yes);
        e->saveClicked();
        QCOMPARE(LineFixture::value("SELECT fdisprice FROM qvhproductinfo WHERE iID=:i", {{"i", e->RecordId}}).toDouble(), 10.0);
    }

    // The discount price from the rate; with nothing stored the rate is
    // 100 %, so the discount price starts as the unit price.
    void discountRate_data()
    {
        // The rate is counted in tenths of the price and the result has two decimals: 19.99 at 8.5
        // is 19.99 * 0.85 = 16.9915, shown as 16.99, and 200 at 9 gives 180.00. In the manual row
        // the stored rate of 8 is ignored and the 7 entered by the test stays.
        QTest::addColumn<QString>("storedMode");
        QTest::addColumn<QString>("storedRate");
        QTest::addColumn<QString>("chosenRate");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("disPrice");
        QTest::newRow("nothing stored") << "" << "" << "" << "100" << "100.00";
        QTest::newRow("rate 8.5") << "1" << "8.5" << "" << "19.99" << "16.99";
        QTest::newRow("chosen rate 9") << "" << "" << "9" << "200" << "180.00";
        QTest::newRow("manual") << "-1" << "8" << "" << "50" << "7";
    }
    void discountRate()
    {
        QFETCH(QString, storedMode);
        QFETCH(QString, storedRate);
        QFETCH(QString, chosenRate);
        QFETCH(QString, price);
        QFETCH(QString, disPrice);
        UserSettings::write("qvprodifofdisper", storedMode);
        UserSettings::write("qvprodifofdisperzl", storedRate);
        auto e = open();
        // Any mode other than "-1", an empty one included, starts with automatic calculation.
        QCOMPARE(e->Rbtn_AutoCalDisp->isChecked(), storedMode != "-1");
        // The 7 is a marker: automatic calculation must replace it once the unit price is set, and
        // manual mode must keep it.
        e->Edt_fdisprice->setText("7");
        if (!chosenRate.isEmpty()) {
            // Choosing a rate stores it at once, without a save, and stores the automatic mode
            // with it.
            e->CbB_fdispPer->setCurrentIndex(e->CbB_fdispPer->findText(chosenRate));
            QCOMPARE(UserSettings::read("qvprodifofdisperzl"), chosenRate);
            QCOMPARE(UserSettings::read("qvprodifofdisper"), QString("1"));
        }
        e->Edt_fEachPrice->setText(price);
        QCOMPARE(e->Edt_fdisprice->text(), disPrice);
    }

    // Defaults of a new product, and "新增" after a loaded one.
    void newAfterLoaded()
    {
        // The lower limit of the product last shown becomes the default.
        UserSettings::write("qvprofwhmin", "2");
        // The row's lower limit of 5 differs from the stored 2, so the 5 expected after "新增" can
        // only come from the loaded product.
        QVERIFY(SqlQuery::run("INSERT INTO qvhproductinfo (iID, sNo, sName, swarehouse, sSortNo, sSortName, sSelf3, fwhmin) "
                                 "VALUES (8201, 'S-1', '白板', '总仓', '0001', '总仓', '红色', 5)"));
        auto e = open(8201);
        // The combos count from 0, so sSelf3 is shown in SelfCombos[2].
        QCOMPARE(e->SelfCombos[2]->currentText(), QString("红色"));
        e->newClicked();
        QCOMPARE(e->RecordId, -1);
        QCOMPARE(e->Edit_fwhmin->text(), QString("5"));
        for (QComboBox *c : e->SelfCombos)
            QVERIFY(c->currentText().isEmpty());
        QVERIFY(e->LoadedNumber.isEmpty());
        QVERIFY(!e->Lbl_SaveHit->isVisibleTo(e.get()));
    }

    // Number fields take number keys only.
    void numberKeys()
    {
        auto e = open();
        e->show();
        e->Edt_fEachPrice->selectAll();
        // The letter, the second point and the comma are dropped while the digits around them
        // stay: 1, 2, point, 3, 4 makes "12.34". The old content is selected first so that the
        // keys replace it.
        QTest::keyClicks(e->Edt_fEachPrice, "1a2.3.4,");
        QCOMPARE(e->Edt_fEachPrice->text(), QString("12.34"));
    }

    // "计算器" starts a calculator found on the search path, or says that
    // there is none.
    void calculator_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("message");
        QTest::newRow("none installed") << QString() << QString("没有找到计算器程序");
        QTest::newRow("plain calculator") << QString("xcalc") << QString();
        QTest::newRow("desktop calculator first") << QString("gnome-calculator") << QString();
    }
    void calculator()
    {
        QFETCH(QString, program);
        QFETCH(QString, message);
        QStringList present{program};
        // Both programs are present in this row, so the test shows which one is preferred and not
        // merely which one is found.
        if (program == QLatin1String("gnome-calculator"))
            present << QStringLiteral("xcalc");
        QStringList started;
        {
            SearchPath bin(present);
            QVERIFY(bin.isValid());
            // The handler only notes the program and reports success, so nothing is really
            // started. It refers to a local list and is therefore taken out again before the test
            // ends.
            ShellOpener::setProgramHandler([&](const QString &p) { started << p; return true; });
            auto e = open();
            QTest::mouseClick(e->findChild<QToolButton *>(QStringLiteral("SBtn_TCalc")), Qt::LeftButton);
            ShellOpener::setProgramHandler({});
            // The expected name is turned into the form bin gives for it while bin still exists,
            // because that is what the handler receives.
            if (!program.isEmpty())
                program = bin.program(program);
        }
        QCOMPARE(started, program.isEmpty() ? QStringList() : QStringList{program});
        QCOMPARE(env->dialogs.lastText(), message);
    }
};

QTEST_MAIN(TestProductEditor)
#include "tst_producteditor.moc"
