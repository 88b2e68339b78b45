// The documents with product lines on their shared layer: every panel
// print read back from its PDF file (every line whole, on as many pages as
// it takes, every character as itself, without any control of the window),
// the keyboard (Tab in reading order to "保存", buddies, Ctrl+S, Esc
// asking before unsaved edits are lost), and a document whose lines could
// not be read, which never saves over them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <dbsnapshot.h>
#include <functional>
#include <goodsreturneditor.h>
#include <modalscript.h>
#include <pdftext.h>
#include <pricelisteditor.h>
#include <productlineframe.h>
#include <productlinemodel.h>
#include <productlinesample.h>
#include <quoteeditor.h>
#include <salesbilleditor.h>
#include <salesbillprints.h>
#include <session.h>
#include <sqlquery.h>
#include <stockbilleditor.h>
#include <testenv.h>
#include <unreadable.h>
#include <usersettings.h>

namespace {
constexpr int Quote = 6017;
constexpr int SalesBill = 6025;
constexpr int StockIn = 6071;
constexpr int StockOut = 6072;
constexpr int GoodsReturn = 6023;
constexpr int PriceList = 6100;
constexpr int LineCount = 70;   // more than one page holds

// The document of module on recordId (0: a new one), shown and active.
std::unique_ptr<LineDocumentEditor> editor(int module, int recordId = 0)
{
    std::unique_ptr<LineDocumentEditor> e;
    int sortType = 6410;
    if (module == Quote) {
        e = std::make_unique<QuoteEditor>();
        sortType = 6409;
    } else if (module == SalesBill) {
        e = std::make_unique<SalesBillEditor>();
    } else if (module == GoodsReturn) {
        e = std::make_unique<GoodsReturnEditor>();
        sortType = 6046;
    } else if (module == PriceList) {
        e = std::make_unique<PriceListEditor>();
        sortType = 6420;
    } else {
        e = std::make_unique<StockBillEditor>(module);
        sortType = module == StockIn ? 6540 : 6541;
    }
    e->ModuleNo = module;
    e->RequestedModuleNo = module;
    e->SortTypeNo = sortType;
    e->RecordId = recordId;
    e->RightsText = QString(20, QLatin1Char('1'));
    e->rolesApplied();
    e->show();
    QApplication::setActiveWindow(e.get());
    return e;
}

QList<ProductLine> manyLines()
{
    QList<ProductLine> lines;
    // Every tenth name holds characters outside the Basic Multilingual Plane.
    for (int i = 1; i <= LineCount; ++i)
        lines << productLine(QStringLiteral("CP%1").arg(i, 3, 10, QLatin1Char('0')),
                             (i % 10 ? QStringLiteral("激光打印机-%1") : QStringLiteral("𠮷野家😀打印机-%1")).arg(i, 3, 10, QLatin1Char('0')),
                             i + 100, 1000 + i, 900 + i);
    return lines;
}

// The named control that has the focus (the edit inside a combo or a date
// box counts as the box).
QString focused()
{
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    }
    return QString();
}
} // namespace

class TestLineDocuments : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void init()
    {
        env = std::make_unique<TestEnv>();
        QVERIFY(env->startProgram());
        env->loginAdmin();
        session().ExtendedLineMode = 0;
        session().QuantityFormat = QStringLiteral("0");
        session().MoneyFormat = QStringLiteral("0.00");
        for (auto &s : session().ProductLineColumns.Switches)
            s = 1;
    }
    void cleanup() { env.reset(); }

    // Each panel print of each document in both line modes: the PDF holds
    // every line's name, quantity and (where prices print) amount on one
    // text line, over several pages, and nothing of the window's controls.
    void everyLinePrintsWhole_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("variant");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("prices");
        for (int mode : {0, 1}) {
            const QString m = mode ? QStringLiteral(" extended") : QStringLiteral(" classic");
            QTest::newRow(qPrintable("quote" + m)) << Quote << 0 << mode << true;
            QTest::newRow(qPrintable("sales bill" + m)) << SalesBill << 0 << mode << true;
            QTest::newRow(qPrintable("sales bill without prices" + m)) << SalesBill << 3 << mode << false;
            QTest::newRow(qPrintable("stock-out" + m)) << StockOut << 1 << mode << true;
            QTest::newRow(qPrintable("stock-out without prices" + m)) << StockOut << 0 << mode << false;
            QTest::newRow(qPrintable("stock-in" + m)) << StockIn << 1 << mode << true;
        }
    }
    void everyLinePrintsWhole()
    {
        QFETCH(int, module);
        QFETCH(int, variant);
        QFETCH(int, mode);
        QFETCH(bool, prices);
        session().ExtendedLineMode = mode;
        const QString pdf = env->root() + QStringLiteral("/print.pdf");
        auto e = editor(module);
        ProductLineModel *lines = e->frame()->lines();
        std::function<bool()> print;
        if (auto *q = qobject_cast<QuoteEditor *>(e.get()))
            print = [q, pdf] { return q->variantToPdf(OwnCompanyBlock::Plain, pdf); };
        else if (auto *b = qobject_cast<SalesBillEditor *>(e.get()))
            print = [b, pdf, variant] { return b->prints()->printToPdf(variant, pdf); };
        else
            print = [b = static_cast<StockBillEditor *>(e.get()), pdf, variant] { return b->printToPdf(pdf, variant == 1); };
        lines->setLines(manyLines());
        QCOMPARE(lines->lineCount(), LineCount);
        QVERIFY(print());
        const QString text = PdfText::read(pdf, {QStringLiteral("-layout")}).normalized(QString::NormalizationForm_KC);
        if (!qEnvironmentVariableIsEmpty("QUENDA_LOOK_DIR"))
            QFile::copy(pdf, qEnvironmentVariable("QUENDA_LOOK_DIR") + QStringLiteral("/%1.pdf").arg(QTest::currentDataTag()));
        QVERIFY2(text.count(QLatin1Char('\f')) >= 2, "the lines take more than one page");
        const QStringList printed = text.split(QLatin1Char('\n'));
        QString names;
        for (int i = 0; i < LineCount; ++i)
            names += lines->line(i).value(QStringLiteral("sName"));
        const QString wrong = PdfText::wrongCharacters(names, PdfText::read(pdf));
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("not extracted as printed: ") + wrong));
        for (int i = 0; i < LineCount; ++i) {
            const ProductLine &l = lines->line(i);
            const QString name = l.value(QStringLiteral("sName"));
            const QString qty = l.value(QStringLiteral("iNumber"));
            const QString amount = l.value(QStringLiteral("fTotalPrice"));
            QVERIFY(!amount.isEmpty());
            const auto row = std::find_if(printed.cbegin(), printed.cend(), [&](const QString &t) { return t.contains(name); });
            QVERIFY2(row != printed.cend(), qPrintable(name + QStringLiteral(" not printed:\n") + text));
            QVERIFY2(row->contains(QRegularExpression(QStringLiteral("(^|\\s)%1(\\s|$)").arg(qty))), qPrintable(*row));
            QVERIFY2(row->contains(amount) == prices, qPrintable(*row));
        }
        // A picture of the window would show its buttons and grid titles.
        for (const QString &control : {QStringLiteral("..."), QStringLiteral("点击选产品")})
            QVERIFY2(!text.contains(control), qPrintable(control));
    }

    // From the first field Tab visits the header in reading order, then
    // the rest of the window once each, and ends at "保存".
    void tabWalksInReadingOrder_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QStringList>("first");
        const QStringList head{"Cbb_sSortName", "Sbtn_sSortName", "Edt_sNo"};
        QTest::newRow("quote") << Quote
                               << head + QStringList{"DTP_dDate", "Edt_sCustom", "Sbtn_SeleCust", "CBB_sType", "SBtn_sType",
                                                     "Edt_sCusLM", "Edt_sPhoneCust", "Edt_sEmsale", "Sbtn_sEmSale",
                                                     "Edt_sInProAdd"};
        QTest::newRow("sales bill")
            << SalesBill
            << head + QStringList{"Cbb_sHabitus", "Edt_sCustom", "Sbtn_sCustCom", "Edt_sCusLM", "SBtn_SelCustLink",
                                  "SBtn_GetLM_MBNo", "Edt_sInProAdd", "Edt_sPhoneCust", "Edt_sComInvo", "Cbb_sTypeinvo",
                                  "Sbtn_sTypeinvo", "Edt_sRelCont", "SBtn_sRelCont", "Edt_sSaleCompany",
                                  "SBtn_sSaleCompany", "Edt_sEmSale", "Sbtn_sUser", "DTP_dDate", "DTP_dInPro",
                                  "DTP_dGetmonylim", "Edt_fRealTotalMoney", "ChB_sAlProd", "ChB_sAlInvo"};
        const QStringList stock{"Cbb_shabitus", "Edt_sInProCom", "SBtn_RelCusCom", "Edt_sCusLM", "Edt_sInProAdd",
                                "Edt_sPhoneCust", "Edt_sExpoProCom", "Sbtn_sExpoProCom", "DTP_dInPro",
                                "Edt_sExproProAdd", "DTP_dDate", "Edt_sName", "SBtn_sName", "Cbb_sTransMode",
                                "Sbtn_sTransMode", "Edt_fTransmon", "Edt_sEmAgent", "Sbtn_sUser", "Edt_sEmSale",
                                "SBtn_sEmSale", "Cbb_sPay", "Sbtn_sPay"};
        QTest::newRow("stock-out") << StockOut << head + stock + QStringList{"Mem_sMemo"};
        QTest::newRow("stock-in") << StockIn << head + stock + QStringList{"DTP_dmonylim", "CHB_sAlPay", "Mem_sMemo"};
    }
    void tabWalksInReadingOrder()
    {
        QFETCH(int, module);
        QFETCH(QStringList, first);
        auto e = editor(module);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        e->findChild<QWidget *>(first.first())->setFocus(Qt::TabFocusReason);
        QStringList walk{focused()};
        QSet<QWidget *> visited{QApplication::focusWidget()};
        while (walk.size() < 200 && walk.last() != QLatin1String("SBtn_Save")) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walk << focused();
            visited << QApplication::focusWidget();
        }
        QCOMPARE(walk.mid(0, first.size()), first);
        QCOMPARE(walk.last(), QStringLiteral("SBtn_Save"));
        // No field holds the focus or comes round twice.
        QVERIFY2(visited.size() == walk.size(), qPrintable(walk.join(QLatin1Char(' '))));
        // Every caption of the header names its field for Alt+letter.
        for (const QString &name : first) {
            const QString caption = QStringLiteral("Lbl_") + name.section(QLatin1Char('_'), 1);
            if (auto *label = e->findChild<QLabel *>(caption))
                QVERIFY2(label->buddy(), qPrintable(caption));
        }
    }

    // With "传真头" ticked a save keeps the sender's line as soon as the
    // rights let it go on, before the category is checked: a save refused
    // for its category has kept it, one refused by the rights has not.
    void faxSenderKeptBeforeCategory_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("senderName");
        QTest::addColumn<bool>("mayAdd");
        for (const bool mayAdd : {true, false}) {
            const QString why = mayAdd ? QStringLiteral(", category refused") : QStringLiteral(", rights refused");
            QTest::newRow(qPrintable("quote" + why)) << Quote << "Edt_FaxcFrom" << mayAdd;
            QTest::newRow(qPrintable("sales bill" + why)) << SalesBill << "Edt_FaxcFrom" << mayAdd;
            QTest::newRow(qPrintable("stock-in" + why)) << StockIn << "Edt_FaxFrom" << mayAdd;
            QTest::newRow(qPrintable("stock-out" + why)) << StockOut << "Edt_FaxFrom" << mayAdd;
        }
    }
    void faxSenderKeptBeforeCategory()
    {
        QFETCH(int, module);
        QFETCH(QString, senderName);
        QFETCH(bool, mayAdd);
        UserSettings::write(QStringLiteral("s6017faxc"), QStringLiteral("[传真来自]：旧"));
        auto e = editor(module);
        if (!mayAdd)
            e->RightsText[10] = QLatin1Char('0');
        auto *faxSwitch = e->findChild<QCheckBox *>(QStringLiteral("CHB_ShowFaxT"));
        QVERIFY(faxSwitch);
        faxSwitch->click();
        auto *sender = e->findChild<QLineEdit *>(senderName);
        QVERIFY(sender && sender->isVisible());
        sender->setText(QStringLiteral("[传真来自]：瑞丰 张明"));
        auto *category = e->findChild<QComboBox *>(QStringLiteral("Cbb_sSortName"));
        category->setCurrentIndex(-1);
        if (category->isEditable())
            category->clearEditText();
        env->dialogs.clear();
        QVERIFY(!e->saveClicked());
        QCOMPARE(env->dialogs.calls().size(), 1);
        QCOMPARE(env->dialogs.lastText().startsWith(QStringLiteral("请您先选择类别")), mayAdd);
        QCOMPARE(UserSettings::read(QStringLiteral("s6017faxc")),
                 mayAdd ? QStringLiteral("[传真来自]：瑞丰 张明") : QStringLiteral("[传真来自]：旧"));
        QVERIFY(e->RecordId <= 0);
    }

    // Ctrl+S saves as "保存" does; Esc with edits asks: Cancel keeps the
    // window, No closes it without saving; with nothing changed it closes
    // at once.
    void saveAndCloseKeys()
    {
        auto e = editor(Quote);
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        auto *party = e->findChild<QLineEdit *>(QStringLiteral("Edt_sCustom"));
        party->setFocus();
        party->setText(QStringLiteral("上海恒信"));
        QTest::keyClick(party, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(e->RecordId > 0);
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT sCustom FROM tlsalechance WHERE iID=:i"),
                                  {{QStringLiteral("i"), e->RecordId}})
                     .toString(),
                 QStringLiteral("上海恒信"));
        QVERIFY(!e->hasUnsavedEdits());

        party->setText(QStringLiteral("上海恒信科技"));
        env->dialogs.clear();
        env->dialogs.answerNext(DialogCall::Cancel);
        QTest::keyClick(party, Qt::Key_Escape);
        QCOMPARE(env->dialogs.calls().size(), 1);
        QVERIFY(e->isVisible());
        env->dialogs.answerNext(DialogCall::No);
        QTest::keyClick(party, Qt::Key_Escape);
        QVERIFY(!e->isVisible());
        QCOMPARE(e->result(), int(QDialog::Rejected));
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT sCustom FROM tlsalechance WHERE iID=:i"),
                                  {{QStringLiteral("i"), e->RecordId}})
                     .toString(),
                 QStringLiteral("上海恒信"));

        auto calm = editor(StockOut);
        QVERIFY(QTest::qWaitForWindowActive(calm.get()));
        env->dialogs.clear();
        QTest::keyClick(calm.get(), Qt::Key_Escape);
        QVERIFY(!calm->isVisible());
        QVERIFY(env->dialogs.calls().isEmpty());
    }

    // A stored document whose lines cannot be read as it opens says so and
    // shows none; its save, which would write the totals of no lines over
    // the stored ones, is refused with the advice to open it again, and
    // nothing stored changes: the header's totals, what is left to collect
    // and the amount in capitals, the lines, the stock, the shipped count of
    // the sales bill a stock-out ships. Opened again, it shows its lines and
    // its save is no longer refused.
    void unreadLinesNeverSaved_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("recordId");
        QTest::addColumn<QString>("lineTable");
        QTest::addColumn<int>("mode");
        for (int mode : {0, 1}) {
            const QString m = mode ? QStringLiteral(" extended") : QStringLiteral(" classic");
            QTest::newRow(qPrintable("sales bill" + m)) << SalesBill << 1 << "tlsaleprolit" << mode;
            QTest::newRow(qPrintable("quote" + m)) << Quote << 1 << "tlsalchprolit" << mode;
            QTest::newRow(qPrintable("goods return" + m)) << GoodsReturn << 1 << "tlbackprolit" << mode;
            QTest::newRow(qPrintable("stock-in" + m)) << StockIn << 1 << "tjInpoProLit" << mode;
            QTest::newRow(qPrintable("stock-out" + m)) << StockOut << 1001 << "tjExpoProLit" << mode;
            QTest::newRow(qPrintable("price list" + m)) << PriceList << 1 << "tlpriformprolit" << mode;
        }
    }
    void unreadLinesNeverSaved()
    {
        QFETCH(int, module);
        QFETCH(int, recordId);
        QFETCH(QString, lineTable);
        QFETCH(int, mode);
        session().ExtendedLineMode = mode;
        if (module == StockIn) {
            // The first start stores no stock-in bill: one received, with a line.
            dbcheck::exec(QStringLiteral(
                "INSERT INTO tlInpoProMang (iID, sSortNo, sSortName, sNo, sInProCom, sExpoProCom, iFK6063, fprocount, "
                "fMoney, shabitus, dDate) VALUES (1, '0001', '采购入库', 'RK-1', '上海恒信科技有限公司', '上海瑞丰科技有限公司', 1, "
                "3, 4440, '未入库', '2026-12-01 00:00:00')"));
            dbcheck::exec(QStringLiteral(
                "INSERT INTO tjInpoProLit (iID, iFK6071, iRowNo, sNo, sName, sUnit, iNumber, fEachPrice, fdisprice, "
                "fTotalPrice, fRealTotalPrice, swarehouse) "
                "VALUES (1, 1, 1, 'CP251116-000001', '激光打印机', '台', 3, 1580, 1480, 4740, 4440, '总仓')"));
        }
        QVERIFY(dbcheck::number(QStringLiteral("SELECT COUNT(*) FROM ") + lineTable) > 0);

        env->dialogs.clear();
        auto e = unreadable::openWithout(lineTable, [module, recordId] { return editor(module, recordId); });
        const QString readError = mode ? QStringLiteral("访问数据库出现错误20100330-提取产品明细001")
                                       : QStringLiteral("访问数据库出现错误20080308-cpfra001");
        QVERIFY2(env->dialogs.texts().contains(readError), qPrintable(env->dialogs.texts().join(" / ")));
        QCOMPARE(e->frame()->lines()->lineCount(), 0);

        // Asked twice: the refusal stays.
        for (int i = 0; i < 2; ++i)
            unreadable::refusedUnchanged([&e] { return e->saveClicked(); }, env->dialogs);

        env->dialogs.clear();
        ModalScript windows;   // a picker the save opens is cancelled
        auto again = editor(module, recordId);
        QVERIFY(env->dialogs.texts().isEmpty());
        QVERIFY(again->frame()->lines()->lineCount() > 0);
        again->saveClicked();
        QVERIFY2(!env->dialogs.texts().contains(RecordEditor::unreadRefusal()),
                 qPrintable(env->dialogs.texts().join(" / ")));
    }
};

QTEST_MAIN(TestLineDocuments)
#include "tst_linedocuments.moc"
