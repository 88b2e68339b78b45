// Price lists and goods returns, the two plain documents with product lines:
// saving header and lines together, the links of a price list, what their
// prints hold when read back from the PDF, and their extended line grids.
#include "../documents/linefixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <dbsnapshot.h>
#include <editortest.h>
#include <goodsreturneditor.h>
#include <logwatch.h>
#include <optionaldateedit.h>
#include <pdftext.h>
#include <pricelisteditor.h>
#include <productlineframe.h>
#include <productlinesample.h>
#include <productswindows.h>
#include <session.h>
#include <testenv.h>
#include <recordopener.h>
#include <grouprights.h>
#include <moduletreeview.h>

using dbcheck::exec;
using dbcheck::number;
using dbcheck::text;

namespace {
constexpr int PriceList = 6100;
constexpr int PriceListCategories = 6420;
constexpr int GoodsReturn = 6023;
constexpr int ReturnCategories = 6046;

// Rights without the print right (position 14).
QString withoutPrint()
{
    QString r = EditorTest::AllRights;
    r[13] = QLatin1Char('0');
    return r;
}

// The text of a printed PDF, in its layout, with compatibility forms folded.
QString printed(const QString &pdf)
{
    return PdfText::read(pdf, {QStringLiteral("-layout")}).normalized(QString::NormalizationForm_KC);
}
} // namespace

class TestPriceList : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void initTestCase() { ProductsWindows::registerWindows(); }
    void init()
    {
        env = std::make_unique<TestEnv>();
        QVERIFY(env->startProgram());
        env->loginAdmin();
        LineFixture::plainFormats();
        session().ExtendedLineMode = 0;
        session().ShowDiscount = 1;
    }
    void cleanup() { env.reset(); }

    // A list and its lines are written together in either line mode: a
    // failed header insert keeps no drawn id and no lines and leaves "保存"
    // available; then the save writes the lines' totals, a number emptied
    // by the user becomes the bare id, no product price moves whatever the
    // state, and "保存" waits for "新增".
    void saveWritesListAndLines_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("emptyNumber");
        QTest::addColumn<QString>("state");
        QTest::newRow("classic, proposed number, in force") << 0 << false << "已生效";
        QTest::newRow("extended, emptied number, expired") << 1 << true << "已失效";
    }
    void saveWritesListAndLines()
    {
        QFETCH(int, mode);
        QFETCH(bool, emptyNumber);
        QFETCH(QString, state);
        session().ExtendedLineMode = mode;
        auto e = EditorTest::open<PriceListEditor>(PriceList, PriceListCategories, 0);
        QLineEdit *no = e->findChild<QLineEdit *>(QStringLiteral("Edt_sNo"));
        QVERIFY(no->text().startsWith(QLatin1String("JG-")));
        QCOMPARE(e->Cbb_sHabitus->currentText(), QString("已生效"));
        QCOMPARE(e->Edt_sEmAgent->text(), session().CurrentUserName);
        QVERIFY(e->DTP_dBegDate->isEmpty());
        e->Edt_sName->setText(QStringLiteral("春季价格表"));
        e->Cbb_sHabitus->setCurrentText(state);
        e->DTP_dBegDate->setOptionalDate(QDate(2026, 3, 1));
        e->frame()->lines()->appendLine(productLine(QStringLiteral("CP251116-000001"), QStringLiteral("激光打印机"), 2, 1500, 1400));
        e->frame()->lines()->appendLine(productLine(QStringLiteral("CP251231-000006"), QStringLiteral("硒鼓"), 10, 300, 280.5));
        if (emptyNumber)
            no->clear();
        const QStringList products = dbcheck::snapshot({QStringLiteral("qvhproductinfo")});
        const int counter = LineFixture::counter(PriceList);
        const int lines = number("SELECT COUNT(*) FROM tlpriformprolit");

        exec(dbcheck::refusing(QStringLiteral("INSERT ON tlpriceform")));
        {
            LogWatch::Expect failed(QRegularExpression("refused|save failed"), LogWatch::MayAppear);
            QVERIFY(!e->saveClicked());
        }
        exec(QStringLiteral("DROP TRIGGER qv_fail"));
        QVERIFY(e->RecordId < 1);
        QCOMPARE(LineFixture::counter(PriceList), counter);
        QCOMPARE(number("SELECT COUNT(*) FROM tlpriformprolit"), lines);
        QVERIFY(e->findChild<QToolButton *>(QStringLiteral("SBtn_Save"))->isEnabled());

        QVERIFY(e->saveClicked());
        const int id = e->RecordId;
        QCOMPARE(id, counter + 1);
        const QString number = emptyNumber ? QString::number(id) : no->text();
        QCOMPARE(text("SELECT sNo||'|'||sName||'|'||sHabitus||'|'||fCount||'|'||fMoney||'|'||fRealTotalMoney||'|'||"
                      "substr(dBegDate,1,10)||'|'||COALESCE(dEndDate,'-')||'|'||iFk6041||'|'||iFk6064 "
                      "FROM tlpriceform WHERE iID=:i",
                      {{"i", id}}),
                 QString("%1|春季价格表|%2|12.0|6000.0|5605.0|2026-03-01|-|-1|-1").arg(number, state));
        QCOMPARE(text("SELECT group_concat(sNo||'/'||iNumber||'/'||sSortInfo, ' ') FROM "
                      "(SELECT * FROM tlpriformprolit WHERE iFK6100=:i ORDER BY iRowNo)",
                      {{"i", id}}),
                 QString("CP251116-000001/2.0/%1 CP251231-000006/10.0/%1").arg(number));
        QCOMPARE(dbcheck::snapshot({QStringLiteral("qvhproductinfo")}), products);
        QVERIFY(!e->findChild<QToolButton *>(QStringLiteral("SBtn_Save"))->isEnabled());
        e->newClicked();
        QVERIFY(e->findChild<QToolButton *>(QStringLiteral("SBtn_Save"))->isEnabled());
        QCOMPARE(e->frame()->lines()->lineCount(), 0);
        e.reset();

        // Reopened, the list shows what was saved.
        e = EditorTest::open<PriceListEditor>(PriceList, PriceListCategories, id);
        QCOMPARE(e->Edt_sName->text(), QString("春季价格表"));
        QCOMPARE(e->frame()->lines()->lineCount(), 2);
        QCOMPARE(e->DTP_dBegDate->optionalDate(), QDate(2026, 3, 1));
        QVERIFY(e->DTP_dEndDate->isEmpty());
    }

    // Opened from a promotion, a new list names the promotion and the plan
    // the promotion belongs to, and is saved linked to both; "新增" starts
    // the next list without them.
    void openedFromPromotion()
    {
        const int plan = number("SELECT MIN(iID) FROM tlmarketmiss");
        QVERIFY(plan > 0);
        exec(QStringLiteral("INSERT INTO tlpromomang (iID, sNo, sName, shabitus, sRemrkmiss, iFk6041) VALUES "
                            "(77, 'CX-77', '国庆促销', '进行中', :plan, :id)"),
             {{"plan", text("SELECT sName FROM tlmarketmiss WHERE iID=:i", {{"i", plan}})}, {"id", plan}});
        auto e = EditorTest::open<PriceListEditor>(PriceList, PriceListCategories, 0, EditorTest::AllRights, 6064, 77);
        QCOMPARE(e->Edt_sRepromomang->text(), QString("国庆促销"));
        QCOMPARE(e->Edt_sMarkMis->text(), text("SELECT sName FROM tlmarketmiss WHERE iID=:i", {{"i", plan}}));
        QCOMPARE(e->parentId(6041), plan);
        QVERIFY(e->saveClicked());
        QCOMPARE(text("SELECT iFk6041||'|'||iFk6064||'|'||sRepromomang FROM tlpriceform WHERE iID=:i", {{"i", e->RecordId}}),
                 QString("%1|77|国庆促销").arg(plan));
        e->newClicked();
        QCOMPARE(e->parentId(6041), -1);
        QCOMPARE(e->parentId(6064), -1);
        QVERIFY(e->Edt_sRepromomang->text().isEmpty());
        QVERIFY(e->Edt_sMarkMis->text().isEmpty());
    }

    // The printed list read back from its PDF: the title, the fields, every
    // line, the totals line unless "打印不显合计" is ticked (the grid's totals
    // stay as they were), and the footer with the page number; without the
    // print right nothing is written.
    void printReadBack_data()
    {
        QTest::addColumn<bool>("noTotals");
        QTest::newRow("with totals") << false;
        QTest::newRow("without totals") << true;
    }
    void printReadBack()
    {
        QFETCH(bool, noTotals);
        session().ReportFooterText = QStringLiteral("上海瑞丰科技有限公司");
        auto e = EditorTest::open<PriceListEditor>(PriceList, PriceListCategories, 1);
        QCOMPARE(e->frame()->lines()->lineCount(), 3);
        e->CHB_PrintNoTotal->setChecked(noTotals);
        const QString before = e->frame()->lines()->GetTotal(2);
        const QString pdf = env->root() + QStringLiteral("/价格表.pdf");
        QVERIFY(e->printToPdf(pdf));
        const QString t = printed(pdf);
        // The title's letters stand apart; the text reader may space them as it likes.
        QCOMPARE(t.trimmed().section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char(' ')), QString("价格表"));
        QVERIFY2(t.contains(QStringLiteral("办公设备标准价格表")), qPrintable(t));
        QVERIFY2(t.contains(text("SELECT sNo FROM tlpriceform WHERE iID=1")), qPrintable(t));
        for (const char *name : {"激光打印机", "碎纸机", "硒鼓"})
            QVERIFY2(t.contains(QString::fromUtf8(name)), name);
        QVERIFY2(QString(t).remove(QLatin1Char(' ')).contains(QStringLiteral("上海瑞丰科技有限公司第1页")), qPrintable(t));
        QCOMPARE(t.contains(QStringLiteral("合计信息")), !noTotals);
        QCOMPARE(t.contains(QStringLiteral("2548.00")), !noTotals);
        QCOMPARE(e->frame()->lines()->GetTotal(2), before);
        TestEnv::lookAt(e.get(), QStringLiteral("pricelist"));
        e.reset();

        QFile::remove(pdf);
        e = EditorTest::open<PriceListEditor>(PriceList, PriceListCategories, 1, withoutPrint());
        QVERIFY(!e->printToPdf(pdf));
        QVERIFY(!QFile::exists(pdf));
    }

    // Module 6100 is in the administrator's module tree under "产品进存管理",
    // and the record opener opens its editor.
    void reachableFromTheTree()
    {
        QTreeWidget tree;
        QStringList codes;
        ModuleTreeView::build(&tree, 0, QString::number(session().CurrentUserGroupNo), QStringLiteral("sOwnerSortNo"),
                              QStringLiteral("sTableNameAli"), codes, -2, nullptr, QString(), 0);
        const QList<QTreeWidgetItem *> found = tree.findItems(QStringLiteral("产品价格表"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        QVERIFY(found.first()->parent());
        QCOMPARE(found.first()->parent()->text(0), QString("产品进存管理"));
        ModalScript script;
        QString shownName;
        script.then([&shownName](QDialog *d) {
            d->show();
            shownName = d->findChild<QLineEdit *>(QStringLiteral("Edt_sName"))->text();
            return int(QDialog::Rejected);
        });
        const Session &s = session();
        RecordOpener::open(0, PriceList, PriceList, 1, QString(), GroupRights::ofModule(PriceList), 0);
        QCOMPARE(script.seen, QStringList{"FmEditlpriceform"});
        QCOMPARE(shownName, QString("办公设备标准价格表"));
        QVERIFY2(env->dialogs.calls().isEmpty(), qPrintable(env->dialogs.texts().join(" / ")));
    }

    // The printed return read back from its PDF: the partner, the lines and
    // their totals, and the footer with the page number.
    void goodsReturnPrint()
    {
        session().ReportFooterText = QStringLiteral("上海瑞丰科技有限公司");
        auto e = EditorTest::open<GoodsReturnEditor>(GoodsReturn, ReturnCategories, 1);
        QCOMPARE(e->frame()->lines()->lineCount(), 1);
        const QString pdf = env->root() + QStringLiteral("/退货.pdf");
        QVERIFY(e->printPanelToPdf(pdf));
        const QString t = printed(pdf);
        QVERIFY2(t.contains(e->Edt_sCustCom->text()), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("TH-260915-000001")), qPrintable(t));
        QVERIFY2(t.contains(QStringLiteral("质量问题")), qPrintable(t));
        const QStringList rows = t.split(QLatin1Char('\n'));
        const auto line = std::find_if(rows.cbegin(), rows.cend(),
                                       [](const QString &r) { return r.contains(QStringLiteral("激光打印机")); });
        QVERIFY2(line != rows.cend(), qPrintable(t));
        QVERIFY2(line->contains(QStringLiteral("3160.00")), qPrintable(*line));
        QVERIFY2(QString(t).remove(QLatin1Char(' ')).contains(QStringLiteral("上海瑞丰科技有限公司第1页")), qPrintable(t));
        // Nothing of the window prints.
        for (const QString &control : {QStringLiteral("..."), QStringLiteral("点击选产品")})
            QVERIFY2(!t.contains(control), qPrintable(control));
    }

    // In the extended line mode a new or stored document's grid shows the
    // catalogue's columns only: the hidden line values (id, posted
    // quantity, cost, unshipped) never show as columns.
    void extendedGridHidesLineValues_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("recordId");
        QTest::newRow("new return") << GoodsReturn << 0;
        QTest::newRow("stored return") << GoodsReturn << 1;
        QTest::newRow("new price list") << PriceList << 0;
        QTest::newRow("stored price list") << PriceList << 1;
    }
    void extendedGridHidesLineValues()
    {
        QFETCH(int, module);
        QFETCH(int, recordId);
        session().ExtendedLineMode = 1;
        std::unique_ptr<LineDocumentEditor> e;
        if (module == GoodsReturn)
            e = EditorTest::open<GoodsReturnEditor>(module, ReturnCategories, recordId);
        else
            e = EditorTest::open<PriceListEditor>(module, PriceListCategories, recordId);
        QTableWidget *grid = e->frame()->grid();
        QStringList shown;
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (!grid->isColumnHidden(c) && grid->columnWidth(c) > 0)
                shown << (grid->item(0, c) ? grid->item(0, c)->text() : QString());
        }
        for (const QString &raw : shown)
            QVERIFY2(!raw.startsWith(QLatin1String("tp")) && !raw.contains(QStringLiteral("备用")) && raw != QLatin1String("iID"),
                     qPrintable(shown.join(QLatin1Char(','))));
        QVERIFY2(shown.contains(QStringLiteral("名称")) && shown.contains(QStringLiteral("数量")),
                 qPrintable(shown.join(QLatin1Char(','))));
        QVERIFY(!e->frame()->findChild<QComboBox *>(QStringLiteral("CBB_MoneyType"))->isVisibleTo(e.get()));
        if (recordId > 0)
            QVERIFY(e->frame()->lines()->lineCount() > 0);
        TestEnv::lookAt(e.get(), QStringLiteral("extended_%1_%2").arg(module).arg(recordId));
    }
};

QTEST_MAIN(TestPriceList)
#include "tst_pricelist.moc"
