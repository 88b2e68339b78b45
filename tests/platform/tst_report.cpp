#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QRadioButton>
#include <QDoubleSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <formreport.h>
#include <modalscript.h>
#include <reportdocument.h>
#include <reportpagesetup.h>
#include <reportpreview.h>
#include <reportrenderer.h>
#include <testenv.h>

namespace {
// Renders one page at 72 dpi into a white picture.
QImage pageImage(const ReportDocument &doc, int page)
{
    ReportRenderer r(doc);
    r.layout();
    const QRectF paint = doc.Layout.paintRect(QPageLayout::Point);
    QImage img(paint.size().toSize(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    r.paintPage(p, page, 72);
    return img;
}

// Horizontal extent of the dark pixels inside the rows [top, bottom).
QPair<int, int> inkSpan(const QImage &img, int top, int bottom)
{
    int left = img.width(), right = -1;
    for (int y = std::max(0, top); y < std::min(bottom, img.height()); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

QList<QStringList> rowsOf(int n, const QString &prefix = QStringLiteral("行"))
{
    QList<QStringList> rows;
    for (int i = 0; i < n; ++i)
        rows << QStringList{prefix + QString::number(i), QString::number(i * 10), QStringLiteral("北京")};
    return rows;
}
} // namespace

class TestReport : public QObject
{
    Q_OBJECT
private slots:
    void bandsSitAtTheirPlace_data();
    void bandsSitAtTheirPlace();
    void footerCarriesPageNumber();
    void tablePagesCoverEveryRowOnce();
    void wrappedCellsMakeTallerRows();
    void rowNumberColumnAndWidths();
    void formPictureContinuesOnNextPages();
    void formReportOfWidgets();
    void pdfWrittenWhole();
    void pdfFailureNamesFileAndLeavesNothing();
    void previewRestrictedOffersNoSaveOrExport_data();
    void previewRestrictedOffersNoSaveOrExport();
    void previewSavesPdfAndWorkbook();
    void pageSetupCancelKeepsLayout();

private:
    TestEnv env;
};

void TestReport::bandsSitAtTheirPlace_data()
{
    QTest::addColumn<int>("band");   // 0 page header, 1 title, 2 page footer
    QTest::addColumn<int>("place");
    for (int band = 0; band < 3; ++band)
        for (int place = 0; place < 3; ++place)
            QTest::addRow("band%d-place%d", band, place) << band << place;
}

void TestReport::bandsSitAtTheirPlace()
{
    QFETCH(int, band);
    QFETCH(int, place);
    ReportDocument doc;
    ReportDocument::Band *b = band == 0 ? &doc.PageHeader : band == 1 ? &doc.Title : &doc.PageFooter;
    b->text = QStringLiteral("客户列表");
    b->place = ReportDocument::Place(place);
    doc.Headers = {QStringLiteral("名称")};
    doc.setRows(rowsOf(1));
    ReportRenderer r(doc);
    r.layout();
    const ReportRenderer::Geometry g = r.geometry(1);
    const QRectF area = band == 0 ? g.header : band == 1 ? g.title : g.footer;
    QVERIFY(area.height() > 0);
    const double k = 72.0 / ReportRenderer::Unit;
    const QImage img = pageImage(doc, 1);
    const auto [left, right] = inkSpan(img, int(area.top() * k) + 1, int(area.bottom() * k) - 1);
    QVERIFY2(right > left, "the band's text is painted");
    const int w = img.width();
    const int mid = (left + right) / 2;
    if (place == ReportDocument::Left)
        QVERIFY(left < 8);   // glyphs keep a little side bearing
    else if (place == ReportDocument::Right)
        QVERIFY(right > w - 8);
    else
        QVERIFY(qAbs(mid - w / 2) < 4);
}

void TestReport::footerCarriesPageNumber()
{
    ReportDocument doc;
    doc.PageFooter.text = QStringLiteral(" ");
    QCOMPARE(doc.footerText(3), QStringLiteral(" "));
    doc.PageNumbers = true;
    QCOMPARE(doc.footerText(3), QStringLiteral("  第3页"));
    doc.PageFooter.text = QStringLiteral("某公司");
    QCOMPARE(doc.footerText(12), QStringLiteral("某公司 第12页"));
}

void TestReport::tablePagesCoverEveryRowOnce()
{
    ReportDocument doc;
    doc.Title.text = QStringLiteral("标题一\n标题二");
    doc.PageHeader.text = QStringLiteral("页眉");
    doc.PageFooter.text = QStringLiteral("页脚");
    doc.PageNumbers = true;
    doc.Headers = {QStringLiteral("名称"), QStringLiteral("金额"), QStringLiteral("城市")};
    doc.setRows(rowsOf(500));
    ReportRenderer r(doc);
    const int pages = r.layout();
    QVERIFY(pages > 5);
    int next = 0;
    for (int p = 1; p <= pages; ++p) {
        const auto [first, last] = r.rowsOnPage(p);
        QCOMPARE(first, next);
        QVERIFY(last > first);
        next = last;
        // The title takes room on the first page only.
        QCOMPARE(r.geometry(p).title.height() > 0, p == 1);
    }
    QCOMPARE(next, 500);
    QVERIFY(r.rowsOnPage(1).second < r.rowsOnPage(2).second - r.rowsOnPage(2).first + 1);

    // An empty table still prints its title row on one page.
    doc.setRows({});
    QCOMPARE(r.layout(), 1);
    QCOMPARE(r.rowsOnPage(1), qMakePair(0, 0));
}

void TestReport::wrappedCellsMakeTallerRows()
{
    ReportDocument shortDoc, longDoc;
    for (ReportDocument *d : {&shortDoc, &longDoc})
        d->Headers = {QStringLiteral("名称"), QStringLiteral("备注")};
    QList<QStringList> s, l;
    for (int i = 0; i < 200; ++i) {
        s << QStringList{QStringLiteral("甲"), QStringLiteral("短")};
        l << QStringList{QStringLiteral("甲"), QStringLiteral("很长的备注文字").repeated(20)};
    }
    shortDoc.setRows(s);
    longDoc.setRows(l);
    ReportRenderer rs(shortDoc), rl(longDoc);
    QVERIFY(rl.layout() > 2 * rs.layout());
}

void TestReport::rowNumberColumnAndWidths()
{
    ReportDocument doc;
    doc.RowNumberTitle = QStringLiteral("序号");
    doc.Headers = {QStringLiteral("名称"), QStringLiteral("金额")};
    doc.ColumnWidths = {300, 100};
    doc.setRows(rowsOf(3));
    ReportRenderer r(doc);
    r.layout();
    const ReportRenderer::Geometry g = r.geometry(1);
    QCOMPARE(g.columnWidths.size(), 3);
    // Stretched to the page: the two columns keep their proportion.
    double sum = 0;
    for (double w : g.columnWidths)
        sum += w;
    QVERIFY(qAbs(sum - g.table.width()) < 1);
    QVERIFY(qAbs(g.columnWidths[1] / g.columnWidths[2] - 3.0) < 0.01);
    QVERIFY(g.columnWidths[0] < g.columnWidths[2]);

    // The row numbers count from 1 and the column is drawn: its ink lies
    // inside the first column.
    const QImage img = pageImage(doc, 1);
    QVERIFY(inkSpan(img, 0, img.height()).first < 3);
}

void TestReport::formPictureContinuesOnNextPages()
{
    ReportDocument doc;
    doc.PageFooter.text = QStringLiteral("页脚");
    doc.PageNumbers = true;
    doc.FormImage = QImage(600, 3000, QImage::Format_RGB32);
    doc.FormImage.fill(Qt::black);
    ReportRenderer r(doc);
    QCOMPARE(r.layout(), 3);
    // Shrunk to the page width when wider, never enlarged.
    doc.FormImage = QImage(200, 100, QImage::Format_RGB32);
    doc.FormImage.fill(Qt::black);
    QCOMPARE(r.layout(), 1);
    const QImage img = pageImage(doc, 1);
    const auto [left, right] = inkSpan(img, 10, 60);
    QCOMPARE(left, 0);
    QVERIFY(qAbs(right - 150) <= 2);   // 200 px at 96 dpi = 150 pt
}

void TestReport::formReportOfWidgets()
{
    QTreeWidget lv;
    lv.setHeaderLabels({QStringLiteral("名称"), QStringLiteral("隐藏"), QStringLiteral("电话")});
    lv.setColumnHidden(1, true);
    lv.setColumnWidth(0, 150);
    lv.setColumnWidth(2, 50);
    new QTreeWidgetItem(&lv, {QStringLiteral("甲公司"), QStringLiteral("x"), QStringLiteral("123")});
    new QTreeWidgetItem(&lv, {QStringLiteral("乙公司"), QStringLiteral("y"), QStringLiteral("456")});
    ReportDocument doc;
    FormReport::fill(doc, &lv);
    QCOMPARE(doc.RowNumberTitle, QStringLiteral("No"));
    QCOMPARE(doc.Headers, QStringList({QStringLiteral("名称"), QStringLiteral("电话")}));
    QCOMPARE(doc.ColumnWidths, QList<int>({150, 50}));
    QCOMPARE(doc.rowCount(), 2);
    QCOMPARE(doc.cell(1, 1), QStringLiteral("456"));
    QVERIFY(doc.FormImage.isNull());

    QLabel panel(QStringLiteral("编辑面板"));
    panel.resize(300, 120);
    const ReportDocument form = ReportPreview::panelReport(&panel, QStringLiteral(" "));
    QVERIFY(!form.hasTable());
    QCOMPARE(form.FormImage.size(), panel.grab().size());
    QCOMPARE(form.ReportTitle, QStringLiteral("打印"));
    QCOMPARE(form.footerText(2), QStringLiteral("  第2页"));
    QCOMPARE(form.PageFooter.place, ReportDocument::Centre);
    QVERIFY(form.PageHeader.text.isEmpty());
}

void TestReport::pdfWrittenWhole()
{
    ReportDocument doc;
    doc.Title.text = QStringLiteral("客户列表");
    doc.Headers = {QStringLiteral("名称"), QStringLiteral("金额"), QStringLiteral("城市")};
    doc.setRows(rowsOf(300));
    const QString path = env.root() + QStringLiteral("/列表.pdf");
    QString error;
    QVERIFY2(ReportRenderer::writePdf(doc, path, &error), qPrintable(error));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    ReportRenderer r(doc);
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), qsizetype(r.layout()));
    // Only the finished file is left in the folder.
    QCOMPARE(QDir(env.root()).entryList({QStringLiteral("*.pdf*")}, QDir::Files | QDir::Hidden).size(), 1);
}

void TestReport::pdfFailureNamesFileAndLeavesNothing()
{
    ReportDocument doc;
    doc.Headers = {QStringLiteral("名称")};
    const QString path = env.root() + QStringLiteral("/无此目录/列表.pdf");
    QString error;
    QVERIFY(!ReportRenderer::writePdf(doc, path, &error));
    QVERIFY2(error.contains(QStringLiteral("列表.pdf")), qPrintable(error));
    QVERIFY(!QFile::exists(path));
}

void TestReport::previewRestrictedOffersNoSaveOrExport_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("table");
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("excel");
    QTest::newRow("full table") << int(ReportPreview::Full) << true << true << true;
    QTest::newRow("full form") << int(ReportPreview::Full) << false << true << false;
    QTest::newRow("restricted table") << int(ReportPreview::Restricted) << true << false << false;
}

void TestReport::previewRestrictedOffersNoSaveOrExport()
{
    QFETCH(int, mode);
    QFETCH(bool, table);
    QFETCH(bool, save);
    QFETCH(bool, excel);
    ReportDocument doc;
    if (table) {
        doc.Headers = {QStringLiteral("名称"), QStringLiteral("金额"), QStringLiteral("城市")};
        doc.setRows(rowsOf(120));
    } else {
        doc.FormImage = QImage(100, 100, QImage::Format_RGB32);
        doc.FormImage.fill(Qt::gray);
    }
    int pages = -1;
    QStringList actions;
    QString title;
    ModalScript script;
    script.then([&](QDialog *d) {
        title = d->windowTitle();
        for (QAction *a : d->findChild<QToolBar *>()->actions())
            actions << a->objectName();
        auto *w = d->findChild<QPrintPreviewWidget *>();
        w->updatePreview();
        pages = w->pageCount();
        return int(QDialog::Rejected);
    });
    ReportPreview::preview(doc, ReportPreview::Mode(mode), nullptr);
    QCOMPARE(script.seen, QStringList{QStringLiteral("ReportPreview")});
    QCOMPARE(title, QStringLiteral("打印"));
    ReportRenderer r(doc);
    QCOMPARE(pages, r.layout());
    QCOMPARE(actions.contains(QLatin1String(ReportPreview::SaveActionName)), save);
    QCOMPARE(actions.contains(QLatin1String(ReportPreview::ExportActionName)), excel);
    QVERIFY(actions.contains(QLatin1String(ReportPreview::PageSetupActionName)));
}

void TestReport::previewSavesPdfAndWorkbook()
{
    ReportDocument doc;
    doc.RowNumberTitle = QStringLiteral("No");
    doc.Headers = {QStringLiteral("名称"), QStringLiteral("金额")};
    doc.setRows({{QStringLiteral("甲"), QStringLiteral("1")}});
    const QString pdf = env.root() + QStringLiteral("/预览");
    const QString xlsx = env.root() + QStringLiteral("/预览表.xlsx");
    ModalScript script;
    script.then([&](QDialog *d) {
        const QList<QAction *> acts = d->findChild<QToolBar *>()->actions();
        for (QAction *a : acts)
            if (a->objectName() == QLatin1String(ReportPreview::SaveActionName)
                || a->objectName() == QLatin1String(ReportPreview::ExportActionName))
                a->trigger();
        return int(QDialog::Rejected);
    });
    script.chooseFile(pdf).chooseFile(xlsx);
    ReportPreview::preview(doc, ReportPreview::Full, nullptr);
    QCOMPARE(script.seen, QStringList({"ReportPreview", "ReportSavePdf", "ReportSaveXlsx"}));
    QVERIFY(QFile::exists(pdf + QStringLiteral(".pdf")));
    QVERIFY(QFile::exists(xlsx));
    QVERIFY(env.dialogs.calls().isEmpty());
}

void TestReport::pageSetupCancelKeepsLayout()
{
    ReportDocument doc;
    const QPageLayout before = doc.Layout;
    QCOMPARE(before.pageSize().id(), QPageSize::A4);
    QCOMPARE(before.orientation(), QPageLayout::Portrait);
    {
        ModalScript script;
        script.answer(QDialog::Rejected);
        QVERIFY(!ReportPreview::pageSetup(doc, nullptr));
        QCOMPARE(script.seen, QStringList{QStringLiteral("ReportPageSetup")});
    }
    QVERIFY(doc.Layout.isEquivalentTo(before));
    ModalScript script;
    script.then([](QDialog *d) {
        auto *setup = qobject_cast<ReportPageSetup *>(d);
        setup->RBtn_Landscape->setChecked(true);
        setup->SEdt_Left->setValue(20);
        return int(QDialog::Accepted);
    });
    QVERIFY(ReportPreview::pageSetup(doc, nullptr));
    QCOMPARE(doc.Layout.orientation(), QPageLayout::Landscape);
    QCOMPARE(doc.Layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(doc.Layout.margins(QPageLayout::Millimeter).left(), 20.0);
    // Landscape pages hold fewer rows.
    ReportDocument tall;
    tall.Headers = {QStringLiteral("名称")};
    tall.setRows(rowsOf(300));
    ReportRenderer portrait(tall);
    const int portraitPages = portrait.layout();
    tall.Layout = doc.Layout;
    ReportRenderer landscape(tall);
    QVERIFY(landscape.layout() > portraitPages);
}

QTEST_MAIN(TestReport)
#include "tst_report.moc"
