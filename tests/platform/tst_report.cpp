/*
 * Tests how a report document is laid out, painted, written as PDF, previewed and printed, by
 * checking the results a user would see: dark pixels in a page picture, rows and bands on each
 * page, and text read back from the finished PDF. Most cases fill a ReportDocument, call layout()
 * on a ReportRenderer and then ask for page ranges, geometry or a picture, since those answers
 * come from the layout. Dialog cases queue their answers in a ModalScript before opening the modal
 * dialog, because the call returns only after the dialog closes. Files go to the root folder of
 * one TestEnv shared by the whole class, so files left by one case can be seen by later ones.
 */
#include <QApplication>
#include <QBuffer>
#include <QPdfWriter>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QComboBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <functional>
#include <QSpinBox>
#include <QDoubleSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <formreport.h>
#include <modalscript.h>
#include <reportdocument.h>
#include <reportpagesetup.h>
#include <reportcommands.h>
#include <reportpreview.h>
#include <reportpreviewdialog.h>
#include <reportpreviewview.h>
#include <reportrenderer.h>
#include <pdftext.h>
#include <pdftextrepair.h>
#include <testenv.h>

namespace {
// Renders one page at 72 dpi into a white picture.
QImage pageImage(const ReportDocument &doc, int page)
{
    // Layout comes before painting because the page breaks come from it. The picture covers the
    // page's paint rectangle, not the whole sheet, so x = 0 is the left margin's inner edge and
    // one pixel is one point.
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
    // These start values describe an empty span: a picture 500 pixels wide with no dark pixel
    // gives {500, -1}. Callers can tell this from real ink because right is then less than left.
    int left = img.width(), right = -1;
    // The rows are clamped to the picture, so a band that reaches past its edge is searched only
    // where pixels exist.
    for (int y = std::max(0, top); y < std::min(bottom, img.height()); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

// Pages of a PDF written by Qt (one page object each).
int pdfPages(const QString &path)
{
    // Counts the page objects by searching the raw bytes. A file that cannot be opened gives -1,
    // which no expected page count equals, so the caller's check fails.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    // The lookahead keeps out the page tree nodes, whose type is /Pages; without it they would be
    // counted as pages too.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    int n = 0;
    // The loop's step consumes the match. Only the number of matches matters, so the match itself
    // is dropped.
    for (auto it = page.globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++n;
    return n;
}

// Every Unicode value the PDF's ToUnicode maps give for its glyphs.
QSet<uint> toUnicodeTargets(const QByteArray &pdf)
{
    // Works from the outside in: each character map, then its bfchar and bfrange sections, then
    // the pairs or ranges inside them. The search runs over raw bytes, so it sees only maps stored
    // uncompressed; a caller must check that the set is not empty before concluding anything from
    // what is missing in it.
    QSet<uint> out;
    // The lazy match ends at the first endcmap, so the maps of several fonts are taken one by one
    // instead of as one long block. The dot has to match line breaks because a map spans many
    // lines.
    static const QRegularExpression block(QStringLiteral("begincmap(.*?)endcmap"),
                                          QRegularExpression::DotMatchesEverythingOption);
    // First code, last code, then the destination in one of two forms: a single <hex> value or a
    // bracketed list of them.
    static const QRegularExpression range(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(<[0-9A-Fa-f]+>|\\[[^\\]]*\\])"));
    static const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
    static const QRegularExpression chars(QStringLiteral("beginbfchar(.*?)endbfchar"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression ranges(QStringLiteral("beginbfrange(.*?)endbfrange"),
                                           QRegularExpression::DotMatchesEverythingOption);
    // A value is UTF-16: four hex digits, or eight for a surrogate pair.
    const auto add = [&out](const QString &h) {
        // The 16-bit units are joined before the conversion so that a surrogate pair becomes one
        // character: D842DFB7 gives U+20BB7, not two halves. Left-over digits, fewer than four,
        // are ignored.
        QString text;
        for (int i = 0; i + 4 <= h.size(); i += 4)
            text += QChar(char16_t(h.mid(i, 4).toUInt(nullptr, 16)));
        for (uint u : text.toUcs4())
            out.insert(u);
    };
    // Latin-1 turns each byte into exactly one character, so the binary parts of the file cannot
    // upset the decoding of the text around them.
    const QString all = QString::fromLatin1(pdf);
    for (auto b = block.globalMatch(all); b.hasNext();) {
        const QString cmap = b.next().captured(1);
        for (auto c = chars.globalMatch(cmap); c.hasNext();) {
            // The list is built by a lambda called on the spot. c.next() sits in the inner loop's
            // initialiser, so it moves on by one section and not once per hex value.
            const QStringList pairs = [&] {
                QStringList l;
                for (auto h = hex.globalMatch(c.next().captured(1)); h.hasNext();)
                    l << h.next().captured(1);
                return l;
            }();
            // The values alternate between glyph code and Unicode text, so the odd indexes hold
            // the text. For <0003> <4E00> only 4E00 is added.
            for (int i = 1; i < pairs.size(); i += 2)
                add(pairs[i]);
        }
        for (auto r = ranges.globalMatch(cmap); r.hasNext();) {
            const QString body = r.next().captured(1);
            for (auto m = range.globalMatch(body); m.hasNext();) {
                const auto line = m.next();
                const uint first = line.captured(1).toUInt(nullptr, 16), last = line.captured(2).toUInt(nullptr, 16);
                const QString dest = line.captured(3);
                if (dest.startsWith(QLatin1Char('['))) {
                    // The bracketed form lists a destination for each code of the range, so the
                    // values are taken as they stand and the codes are not needed.
                    for (auto h = hex.globalMatch(dest); h.hasNext();)
                        add(h.next().captured(1));
                } else {
                    // The single form gives the destination of the first code, and the following
                    // codes count up from it: <0003> <0005> <4E00> stands for 4E00, 4E01 and 4E02.
                    // The angle brackets are cut off before parsing.
                    const uint start = dest.mid(1, dest.size() - 2).toUInt(nullptr, 16);
                    // The subtraction is unsigned, so a range whose last code is below its first
                    // would wrap to a huge count; the second condition bounds the loop then. The
                    // value is padded to four digits because add reads groups of four: 0x41
                    // becomes 0041. An eight-digit surrogate pair keeps its length.
                    for (uint k = 0; k <= last - first && k < 0x10000; ++k)
                        add(QStringLiteral("%1").arg(start + k, 4, 16, QLatin1Char('0')));
                }
            }
        }
    }
    return out;
}

// Runs the preview of doc, shown on the screen until it has painted what is
// in view, and hands it to look.
void inPreview(const ReportDocument &doc, ReportPreview::Mode mode, const std::function<void(ReportPreviewDialog *)> &look)
{
    // The step queued here runs while preview() is still waiting on its modal dialog, so look
    // works on a live dialog. The dialog is shown by hand because painting needs a visible window.
    ModalScript script;
    script.then([&](QDialog *d) {
        auto *dlg = qobject_cast<ReportPreviewDialog *>(d);
        d->resize(900, 700);
        d->show();
        // QTRY_VERIFY leaves by a plain return on failure, which a lambda returning int does not
        // allow. The inner void lambda takes that return, so the outer one still goes on to close
        // the dialog and preview() cannot hang.
        [&] {
            QTRY_VERIFY(dlg->view()->pagesPainted() > 0);
            look(dlg);
        }();
        return int(QDialog::Rejected);
    });
    ReportPreview::preview(doc, mode, nullptr);
    // Proves that the dialog did open. Otherwise look would never have run and its checks would be
    // missed without a word.
    QCOMPARE(script.seen, QStringList{QStringLiteral("ReportPreview")});
}

// Makes n rows of three cells whose contents tell the row: row 2 is 行2, 20, 北京. Tests can so look
// for one particular row in a PDF. Several callers set fewer headers than there are cells here.
QList<QStringList> rowsOf(int n, const QString &prefix = QStringLiteral("行"))
{
    QList<QStringList> rows;
    for (int i = 0; i < n; ++i)
        rows << QStringList{prefix + QString::number(i), QString::number(i * 10), QStringLiteral("北京")};
    return rows;
}
} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot of the same name without the ending. The order matters to
// pdfWrittenWhole, which counts the PDF files in the shared folder.
class TestReport : public QObject
{
    Q_OBJECT
private slots:
    void bandsSitAtTheirPlace_data();
    void bandsSitAtTheirPlace();
    void footerCarriesPageNumber();
    void tablePagesCoverEveryRowOnce();
    void summaryFollowsTheLastRow();
    void wrappedCellsMakeTallerRows();
    void rowNumberColumnAndWidths();
    void datesAndNumbersStayWhole();
    void formPictureContinuesOnNextPages();
    void formReportOfWidgets();
    void pdfWrittenWhole();
    void pdfFailureNamesFileAndLeavesNothing();
    void previewRestrictedOffersNoSaveOrExport_data();
    void previewRestrictedOffersNoSaveOrExport();
    void previewSavesPdfAndWorkbook();
    void pageSetupCancelKeepsLayout();
    void previewPaintsPagesAsTheyComeIntoView();
    void previewZoom();
    void previewPageSetupLaysOutAgain();
    void previewPrintsChosenPages_data();
    void previewPrintsChosenPages();
    void previewPrintFailureShown();
    void pdfTextIsThePrintedText();
    void charactersOutsideThePlaneExtract_data();
    void charactersOutsideThePlaneExtract();
    void unpairedGlyphsLeaveTheFile();
    void unreadablePdfFailsTheTest_data();
    void unreadablePdfFailsTheTest();

private:
    // One environment for the whole run: its folder takes the written files and its dialogs record
    // the messages shown, which several tests check to be none.
    TestEnv env;
};

// Nine rows, each band with each place. The row name, such as band2-place0, tells which pair
// failed.
void TestReport::bandsSitAtTheirPlace_data()
{
    QTest::addColumn<int>("band");   // 0 page header, 1 title, 2 page footer
    QTest::addColumn<int>("place");
    for (int band = 0; band < 3; ++band)
        for (int place = 0; place < 3; ++place)
            QTest::addRow("band%d-place%d", band, place) << band << place;
}

// The renderer's geometry says where the band is, and the painted picture says where the ink is.
// Comparing the two catches a band that is laid out rightly but drawn elsewhere.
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
    // Geometry is in renderer units, Unit to the inch, while the picture has 72 pixels to the
    // inch; k turns the one into the other.
    const double k = 72.0 / ReportRenderer::Unit;
    const QImage img = pageImage(doc, 1);
    // A pixel row is left out at either edge so that rounding does not let in ink from a
    // neighbouring band. A band from 10.4 to 30.7 is searched in rows 11 to 28.
    const auto [left, right] = inkSpan(img, int(area.top() * k) + 1, int(area.bottom() * k) - 1);
    // This check must come before the place is judged. With no ink the span is {w, -1}, whose
    // middle is about w / 2, and the centred case would pass on a blank band.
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
    // The footer is the band's text, one space and the page number. A text of a single space
    // therefore gives two spaces, and the blank text is not treated as missing.
    QCOMPARE(doc.footerText(3), QStringLiteral("  第3页"));
    doc.PageFooter.text = QStringLiteral("某公司");
    QCOMPARE(doc.footerText(12), QStringLiteral("某公司 第12页"));
}

// Row ranges are half open, so page p must start exactly where the page before it ended. Together
// with the final check against 500 this shows that no row is lost or printed twice.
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
    // Enough pages are needed for the loop to meet first, middle and last pages.
    QVERIFY(pages > 5);
    int next = 0;
    for (int p = 1; p <= pages; ++p) {
        const auto [first, last] = r.rowsOnPage(p);
        QCOMPARE(first, next);
        // A page without rows would make the ranges join up all the same, so each page is also
        // required to hold at least one.
        QVERIFY(last > first);
        next = last;
        // The title takes room on the first page only.
        QCOMPARE(r.geometry(p).title.height() > 0, p == 1);
    }
    QCOMPARE(next, 500);
    // The first page starts at row 0, so its second value is its row count. Adding 1 on the right
    // turns "less than" into "no more than the second page", since the title can only take room
    // away.
    QVERIFY(r.rowsOnPage(1).second < r.rowsOnPage(2).second - r.rowsOnPage(2).first + 1);

    // An empty table still prints its title row on one page.
    doc.setRows({});
    // The renderer reads the document it was given, so the changed rows count as soon as layout()
    // is called again. No new renderer is needed.
    QCOMPARE(r.layout(), 1);
    QCOMPARE(r.rowsOnPage(1), qMakePair(0, 0));
}

// A document's header lines sit under the title on the first page; its
// totals follow the last row, on a page of their own (without the table's
// titles) when the last page has no room left for them.
void TestReport::summaryFollowsTheLastRow()
{
    ReportDocument doc;
    doc.Title.text = QStringLiteral("出 库 单");
    doc.Lead.text = QStringLiteral("出库单号:CK-1\n收货单位:上海瑞丰");
    doc.Headers = {QStringLiteral("名称"), QStringLiteral("数量"), QStringLiteral("城市")};
    doc.setRows(rowsOf(3));
    doc.Summary.text = QStringLiteral("[合计信息]  总数：30\n备注一");
    ReportRenderer r(doc);
    QCOMPARE(r.layout(), 1);
    QVERIFY(r.geometry(1).lead.height() > 0);
    // The bands are compared for equality because each one begins exactly where the one above
    // ends, without a gap.
    QCOMPARE(r.geometry(1).lead.top(), r.geometry(1).title.bottom());
    QCOMPARE(r.geometry(1).table.top(), r.geometry(1).lead.bottom());

    // As many rows as the first page holds without the summary.
    ReportDocument bare = doc;
    bare.Summary.text.clear();
    // Finds the largest row count that still fits on one page by trying full + 1 each time. If 40
    // rows fit and 41 do not, the loop stops with full at 40. Measuring it keeps the test free of
    // any fixed row height.
    int full = 1;
    for (;; ++full) {
        bare.setRows(rowsOf(full + 1));
        if (ReportRenderer(bare).layout() > 1)
            break;
    }
    // The page is now full to its last row, so the summary has no room left on it and has to move
    // to a second page.
    doc.setRows(rowsOf(full));
    QCOMPARE(r.layout(), 2);
    QCOMPARE(r.rowsOnPage(1), qMakePair(0, full));
    // An empty range that starts at full: page 2 holds the summary but no rows, and the count of
    // rows already printed is kept.
    QCOMPARE(r.rowsOnPage(2), qMakePair(full, full));
    QCOMPARE(r.geometry(2).lead.height(), 0.0);

    const QString pdf = env.root() + QStringLiteral("/summary.pdf");
    QVERIFY(ReportRenderer::writePdf(doc, pdf));
    // Pages are separated by form feeds in the text. At least two pieces are asked for, not
    // exactly two, because a form feed after the last page would add an empty one.
    const QStringList pages = PdfText::read(pdf).split(QLatin1Char('\f'));
    QVERIFY(pages.size() >= 2);
    // Rows are numbered from 0, so full - 1 is the last row, and finding it here shows that the
    // table ends on page 1.
    QVERIFY(pages[0].contains(QStringLiteral("CK-1")) && pages[0].contains(QStringLiteral("行%1").arg(full - 1)));
    QVERIFY(!pages[0].contains(QStringLiteral("总数")));
    QVERIFY(pages[1].contains(QStringLiteral("总数：30")) && pages[1].contains(QStringLiteral("备注一")));
    QVERIFY(!pages[1].contains(QStringLiteral("名称")) && !pages[1].contains(QStringLiteral("CK-1")));
    // The file has to go because pdfWrittenWhole runs later and expects to find only its own PDF
    // in the folder.
    QVERIFY(QFile::remove(pdf));
}

// Both documents have 200 rows and differ only in the second cell: one character against 7 × 20 =
// 140. Any difference in page count therefore comes from wrapping.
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
    // The row number column is counted too and comes first, so index 0 is 序号 and the document's
    // own columns start at index 1.
    QCOMPARE(g.columnWidths.size(), 3);
    // Stretched to the page: the two columns keep their proportion.
    double sum = 0;
    for (double w : g.columnWidths)
        sum += w;
    QVERIFY(qAbs(sum - g.table.width()) < 1);
    // The widths asked for were 300 and 100, so after stretching the ratio must still be 3. The
    // row number column is expected to stay narrower than even the smaller of the two.
    QVERIFY(qAbs(g.columnWidths[1] / g.columnWidths[2] - 3.0) < 0.01);
    QVERIFY(g.columnWidths[0] < g.columnWidths[2]);

    // The row numbers count from 1 and the column is drawn: its ink lies
    // inside the first column.
    const QImage img = pageImage(doc, 1);
    QVERIFY(inkSpan(img, 0, img.height()).first < 3);
}

// Three columns ask for a width of 20, far too little for their values, beside two wide text
// columns. The layout has to give them more room, or a date or number would wrap in its cell.
void TestReport::datesAndNumbersStayWhole()
{
    // The screen's widths: the text columns wide, the short values narrow.
    ReportDocument doc;
    doc.RowNumberTitle = QStringLiteral("序号");
    doc.Headers = {QStringLiteral("单位名称"), QStringLiteral("日期"), QStringLiteral("电话"), QStringLiteral("备注"),
                   QStringLiteral("金额")};
    doc.ColumnWidths = {400, 20, 20, 400, 20};
    QList<QStringList> rows;
    for (int i = 0; i < 5; ++i)
        rows << QStringList{QStringLiteral("上海恒信科技有限公司第%1分公司").arg(i), QStringLiteral("2026-12-1%1").arg(i),
                            QStringLiteral("0211234567%1").arg(i), QStringLiteral("很长的备注文字").repeated(6),
                            QStringLiteral("1234567.8%1").arg(i)};
    doc.setRows(rows);
    const QString path = env.root() + QStringLiteral("/整齐.pdf");
    QString error;
    QVERIFY2(ReportRenderer::writePdf(doc, path, &error), qPrintable(error));
    const QString text = PdfText::read(path);
    // Columns 1, 2 and 4 hold the date, the telephone number and the amount. A value broken over
    // two lines would not be found as one string, so searching for 1234567.83 in the extracted
    // text shows that it stayed whole.
    for (const QStringList &row : std::as_const(rows))
        for (int c : {1, 2, 4})
            QVERIFY2(text.contains(row[c]), qPrintable(row[c] + QStringLiteral(" is broken in:\n") + text));
    // Removed for the same reason as in summaryFollowsTheLastRow: a later test counts the PDFs in
    // this folder.
    QVERIFY(QFile::remove(path));
    // Saves a picture of the page for a person to look at when the variable names a folder. The
    // test's result does not depend on it.
    if (const QString look = qEnvironmentVariable("QUENDA_LOOK_DIR"); !look.isEmpty())
        pageImage(doc, 1).save(look + QStringLiteral("/print-whole-values.png"));

    // The columns still fill the page, and the text columns keep their
    // proportion to each other.
    ReportRenderer r(doc);
    r.layout();
    const ReportRenderer::Geometry g = r.geometry(1);
    double sum = 0;
    for (double w : g.columnWidths)
        sum += w;
    QVERIFY(qAbs(sum - g.table.width()) < 1);
    // With the row number column at index 0, indexes 1 and 4 are the two text columns. Both asked
    // for 400, so their ratio must be 1 whatever they gave up to the narrow ones.
    QVERIFY(qAbs(g.columnWidths[1] / g.columnWidths[4] - 1.0) < 0.01);
}

void TestReport::formPictureContinuesOnNextPages()
{
    ReportDocument doc;
    doc.PageFooter.text = QStringLiteral("页脚");
    doc.PageNumbers = true;
    // At 96 dpi the picture is 450 by 2250 pt. Two A4 sheets are only 2 × 842 = 1684 pt high, so
    // it has to run on to a third page.
    doc.FormImage = QImage(600, 3000, QImage::Format_RGB32);
    doc.FormImage.fill(Qt::black);
    ReportRenderer r(doc);
    QCOMPARE(r.layout(), 3);
    // Shrunk to the page width when wider, never enlarged.
    doc.FormImage = QImage(200, 100, QImage::Format_RGB32);
    doc.FormImage.fill(Qt::black);
    QCOMPARE(r.layout(), 1);
    const QImage img = pageImage(doc, 1);
    // The picture is 100 px high, which is 75 pt, so rows 10 to 60 lie wholly inside it. The span
    // found is then its full width.
    const auto [left, right] = inkSpan(img, 10, 60);
    QCOMPARE(left, 0);
    QVERIFY(qAbs(right - 150) <= 2);   // 200 px at 96 dpi = 150 pt
}

// Covers two sources of a report: a list widget, which becomes a table of text, and any other
// panel, which becomes a picture of itself.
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
    // The hidden column is left out altogether, and the later ones move up. That is why cell(1, 1)
    // below is 456 from the third tree column and not y from the second.
    QCOMPARE(doc.Headers, QStringList({QStringLiteral("名称"), QStringLiteral("电话")}));
    QCOMPARE(doc.ColumnWidths, QList<int>({150, 50}));
    QCOMPARE(doc.rowCount(), 2);
    QCOMPARE(doc.cell(1, 1), QStringLiteral("456"));
    QVERIFY(doc.FormImage.isNull());

    QLabel panel(QStringLiteral("编辑面板"));
    panel.resize(300, 120);
    const ReportDocument form = ReportPreview::panelReport(&panel, QStringLiteral(" "));
    QVERIFY(!form.hasTable());
    // The picture is compared with a fresh grab and not with 300 × 120, because a grab on a scaled
    // display has more pixels than the widget's size.
    QCOMPARE(form.FormImage.size(), panel.grab().size());
    QCOMPARE(form.ReportTitle, QStringLiteral("打印"));
    // The text passed in does not hold a page number, so this shows that panelReport turns page
    // numbers on by itself.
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
    // The character after /Page may be a line feed, a carriage return or a space, and each is
    // counted. Asking for one of them keeps /Pages out. The sum must match what a separate layout
    // of the same document gives.
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), qsizetype(r.layout()));
    // Only the finished file is left in the folder.
    QCOMPARE(QDir(env.root()).entryList({QStringLiteral("*.pdf*")}, QDir::Files | QDir::Hidden).size(), 1);
}

// The folder in the path does not exist, so the file cannot be created. The error has to name the
// file so that the user can tell which save failed.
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
    // A workbook needs rows and columns, so export is offered for a table but not for a form
    // picture. Restricted mode takes away both saving and export, even for a table.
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
    // Starts at a value that no layout gives, so a dialog that never opened cannot pass the page
    // count check.
    int pages = -1;
    QStringList actions;
    QString title;
    ModalScript script;
    // The values are carried out and compared after the preview has closed. QCOMPARE would leave
    // this lambda by a return without a value, which its int result does not allow.
    script.then([&](QDialog *d) {
        title = d->windowTitle();
        for (QAction *a : d->findChild<QToolBar *>()->actions())
            actions << a->objectName();
        auto *w = d->findChild<ReportPreviewView *>();
        pages = w->pageCount();
        return int(QDialog::Rejected);
    });
    ReportPreview::preview(doc, ReportPreview::Mode(mode), nullptr);
    QCOMPARE(script.seen, QStringList{QStringLiteral("ReportPreview")});
    QCOMPARE(title, QStringLiteral("打印"));
    ReportRenderer r(doc);
    // The preview must show the same pages as a renderer would print, also when it is restricted.
    QCOMPARE(pages, r.layout());
    QCOMPARE(actions.contains(QLatin1String(ReportPreviewDialog::SaveActionName)), save);
    QCOMPARE(actions.contains(QLatin1String(ReportPreviewDialog::ExportActionName)), excel);
    QVERIFY(actions.contains(QLatin1String(ReportPreviewDialog::PageSetupActionName)));
}

void TestReport::previewSavesPdfAndWorkbook()
{
    ReportDocument doc;
    doc.RowNumberTitle = QStringLiteral("No");
    doc.Headers = {QStringLiteral("名称"), QStringLiteral("金额")};
    doc.setRows({{QStringLiteral("甲"), QStringLiteral("1")}});
    // The PDF name is given without an ending and the workbook name with one. The checks at the
    // end expect .pdf to be added to the first and the second to be kept as typed.
    const QString pdf = env.root() + QStringLiteral("/预览");
    const QString xlsx = env.root() + QStringLiteral("/预览表.xlsx");
    ModalScript script;
    script.then([&](QDialog *d) {
        // Each trigger opens a file dialog while this step is still running, so the two answers
        // are used up in toolbar order. Save has to stand before export there, or the names would
        // go to the wrong dialogs.
        const QList<QAction *> acts = d->findChild<QToolBar *>()->actions();
        for (QAction *a : acts)
            if (a->objectName() == QLatin1String(ReportPreviewDialog::SaveActionName)
                || a->objectName() == QLatin1String(ReportPreviewDialog::ExportActionName))
                a->trigger();
        return int(QDialog::Rejected);
    });
    // Both answers have to be queued before preview() is called, because it does not return until
    // all the dialogs are closed.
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
    // A copy, so that a change made to the document's layout by a cancelled dialog would show up
    // as a difference.
    const QPageLayout before = doc.Layout;
    QCOMPARE(before.pageSize().id(), QPageSize::A4);
    QCOMPARE(before.orientation(), QPageLayout::Portrait);
    {
        // The inner block ends the life of this script before the next one is made, so two scripts
        // never wait for dialogs at the same time.
        ModalScript script;
        script.answer(QDialog::Rejected);
        QVERIFY(!ReportCommands::pageSetup(doc, nullptr));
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
    QVERIFY(ReportCommands::pageSetup(doc, nullptr));
    QCOMPARE(doc.Layout.orientation(), QPageLayout::Landscape);
    QCOMPARE(doc.Layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(doc.Layout.margins(QPageLayout::Millimeter).left(), 20.0);
    // Landscape pages hold fewer rows.
    ReportDocument tall;
    tall.Headers = {QStringLiteral("名称")};
    tall.setRows(rowsOf(300));
    ReportRenderer portrait(tall);
    const int portraitPages = portrait.layout();
    // The tall document takes over the layout just accepted, so this also shows that a layout set
    // by the dialog works in a renderer.
    tall.Layout = doc.Layout;
    ReportRenderer landscape(tall);
    QVERIFY(landscape.layout() > portraitPages);
}

void TestReport::previewPaintsPagesAsTheyComeIntoView()
{
    ReportDocument doc;
    doc.RowNumberTitle = QStringLiteral("序号");
    doc.Headers = {QStringLiteral("名称"), QStringLiteral("金额"), QStringLiteral("城市")};
    doc.setRows(rowsOf(2000));
    ReportRenderer r(doc);
    const int pages = r.layout();
    // Many pages are needed so that painting all of them would stand out clearly against the few
    // in view.
    QVERIFY(pages > 20);
    // This lambda returns nothing, so the check macros may be used in it directly. A failure
    // leaves the lambda only, and inPreview still closes the dialog.
    inPreview(doc, ReportPreview::Full, [&](ReportPreviewDialog *dlg) {
        ReportPreviewView *v = dlg->view();
        QDialog *d = dlg;
        {
            QCOMPARE(v->pageCount(), pages);
            QCOMPARE(dlg->Lbl_Pages->text().trimmed(), QStringLiteral("/ %1").arg(pages));
            QCOMPARE(dlg->SEdt_Page->value(), 1);
            // Only what is in view is painted: the first page and perhaps the
            // top of the second.
            QVERIFY2(v->pagesPainted() <= 2, qPrintable(QString::number(v->pagesPainted())));
            const struct
            {
                const char *action;
                int spin;   // value typed into the page box instead, when > 0
                int page;
            } steps[] = {{"RM_NextPage", 0, 2}, {"RM_LastPage", 0, pages}, {"RM_PriorPage", 0, pages - 1},
                         {nullptr, pages / 2, pages / 2}, {"RM_FirstPage", 0, 1}, {nullptr, pages + 5, pages}};
            // A step either triggers a named action or, where the name is null, types a page
            // number. With 40 pages the steps lead to 2, 40, 39, 20, 1 and 40; the last one types
            // 45 and is held at the final page.
            for (const auto &step : steps) {
                // The count only grows over the life of the view, so each step is judged by its
                // increase. Two pages are allowed because a jump may bring parts of two neighbours
                // into view.
                const int before = v->pagesPainted();
                if (step.action)
                    d->findChild<QAction *>(QLatin1String(step.action))->trigger();
                else
                    dlg->SEdt_Page->setValue(step.spin);
                // Paints at once instead of waiting for the event loop. Otherwise the pages of
                // this step would be counted in a later one, or not at all.
                v->viewport()->repaint();
                QCOMPARE(v->currentPage(), step.page);
                QCOMPARE(dlg->SEdt_Page->value(), step.page);
                QVERIFY(v->pagesPainted() - before <= 2);
            }
            // Scrolling by hand moves the page box along.
            v->verticalScrollBar()->setValue(v->verticalScrollBar()->maximum() / 2);
            // Half of the scroll range need not fall exactly on a page's beginning, so one page
            // either way is accepted.
            QVERIFY(qAbs(dlg->SEdt_Page->value() - pages / 2) <= 1);
            // The page on the screen is the page as printed.
            TestEnv::lookAt(d, QStringLiteral("report_preview"));
        }
    });
}

void TestReport::previewZoom()
{
    ReportDocument doc;
    doc.Headers = {QStringLiteral("名称")};
    doc.setRows(rowsOf(100));
    inPreview(doc, ReportPreview::Restricted, [&](ReportPreviewDialog *dlg) {
        ReportPreviewView *v = dlg->view();
        QDialog *d = dlg;
        {
            QCOMPARE(v->zoomMode(), ReportPreviewView::FitWidth);
            const double width = v->zoomFactor();
            d->findChild<QAction *>(QStringLiteral("RM_FitPage"))->trigger();
            // In a window of 900 by 700 a portrait page is limited by its height, so fitting all
            // of it needs a smaller factor than fitting its width.
            QVERIFY(v->zoomFactor() < width);
            QCOMPARE(dlg->CbB_Zoom->currentText(), QStringLiteral("%1%").arg(std::lround(v->zoomFactor() * 100)));
            d->findChild<QAction *>(QStringLiteral("RM_ZoomIn"))->trigger();
            QCOMPARE(v->zoomMode(), ReportPreviewView::Custom);
            d->findChild<QAction *>(QStringLiteral("RM_ZoomOut"))->trigger();
            d->findChild<QAction *>(QStringLiteral("RM_ZoomOut"))->trigger();
            // Typed into the box: a percentage, with or without "%"; anything
            // else leaves the zoom as it is.
            const struct
            {
                const char *typed;
                double factor;
            } cases[] = {{"200%", 2.0}, {"50", 0.5}, {"abc", 0.5}, {"0", 0.5}, {"100000%", ReportPreviewView::MaxZoom}};
            // The order of the cases matters: abc and 0 expect 0.5 because that is what the case
            // before them set. The last one asks for far more than the view allows and is held at
            // MaxZoom.
            for (const auto &c : cases) {
                dlg->CbB_Zoom->setEditText(QString::fromUtf8(c.typed));
                // Setting the text from code does not count as the user's choice, so QComboBox
                // sends no signal for it. Emitting it here stands in for pressing Enter.
                emit dlg->CbB_Zoom->textActivated(dlg->CbB_Zoom->currentText());
                QCOMPARE(v->zoomFactor(), c.factor);
                QCOMPARE(dlg->CbB_Zoom->currentText(), QStringLiteral("%1%").arg(std::lround(c.factor * 100)));
            }
            // Fit to the width again after a resize of the window.
            d->findChild<QAction *>(QStringLiteral("RM_FitWidth"))->trigger();
            const double fitted = v->zoomFactor();
            d->resize(1200, 700);
            // The window's new size may reach the view only through later events, so the check is
            // repeated for a while. Only the width grew, so a larger factor shows that the fit
            // follows the width.
            QTRY_VERIFY(v->zoomFactor() > fitted);
        }
    });
}

void TestReport::previewPageSetupLaysOutAgain()
{
    ReportDocument doc;
    doc.Headers = {QStringLiteral("名称")};
    doc.setRows(rowsOf(300));
    const QPageLayout before = doc.Layout;
    int portrait = 0, landscape = 0;
    QString label;
    ModalScript script;
    script.then([&](QDialog *d) {
        auto *dlg = qobject_cast<ReportPreviewDialog *>(d);
        portrait = dlg->view()->pageCount();
        // The trigger returns only when the page setup dialog has closed, and the second step of
        // the script answers that dialog in the meantime. The page count read next is therefore
        // already the new one.
        d->findChild<QAction *>(QLatin1String(ReportPreviewDialog::PageSetupActionName))->trigger();
        landscape = dlg->view()->pageCount();
        label = dlg->Lbl_Pages->text().trimmed();
        return int(QDialog::Rejected);
    });
    script.then([](QDialog *d) {
        qobject_cast<ReportPageSetup *>(d)->RBtn_Landscape->setChecked(true);
        return int(QDialog::Accepted);
    });
    ReportPreview::preview(doc, ReportPreview::Full, nullptr);
    QCOMPARE(script.seen, QStringList({"ReportPreview", "ReportPageSetup"}));
    QVERIFY(landscape > portrait);
    QCOMPARE(label, QStringLiteral("/ %1").arg(landscape));
    // The caller's document is not changed by the preview's page setup.
    QVERIFY(doc.Layout.isEquivalentTo(before));
}

void TestReport::previewPrintsChosenPages_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("expected");   // pages printed; -1 = all
    QTest::newRow("all pages") << int(QPrinter::AllPages) << 0 << 0 << -1;
    QTest::newRow("pages 2 to 3") << int(QPrinter::PageRange) << 2 << 3 << 2;
    // A negative number counts from the end, because the total is not known until the document is
    // laid out. The range runs to 99 to show that pages beyond the last are simply left out.
    QTest::newRow("range past the end") << int(QPrinter::PageRange) << 4 << 99 << -4;
    QTest::newRow("page shown") << int(QPrinter::CurrentPage) << 0 << 0 << 1;
}

void TestReport::previewPrintsChosenPages()
{
    QFETCH(int, range);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, expected);
    ReportDocument doc;
    doc.Headers = {QStringLiteral("名称")};
    doc.setRows(rowsOf(300));
    ReportRenderer r(doc);
    const int pages = r.layout();
    // The range that starts at page 4 needs pages after it, or it would not differ from printing a
    // single page.
    QVERIFY(pages > 4);
    // With 7 pages, -1 gives 7 and -4 gives 4, which are pages 4, 5, 6 and 7.
    if (expected < 0)
        expected = pages + expected + 1;   // -1: all; -4: from page 4 on
    const QString pdf = env.root() + QStringLiteral("/打印.pdf");
    // The rows of this test share one file name. A file left from the row before would be counted
    // if this one printed nothing.
    QFile::remove(pdf);
    ModalScript script;
    script.then([&](QDialog *d) {
        // Restricted previews print too.
        d->findChild<QAction *>(QLatin1String(ReportPreviewDialog::PrintActionName))->trigger();
        return int(QDialog::Rejected);
    });
    script.then([&](QDialog *d) {
        QPrinter *printer = qobject_cast<QPrintDialog *>(d)->printer();
        // An output file name makes QPrinter write a file instead of sending the pages to a
        // device, so their number can be checked.
        printer->setOutputFileName(pdf);
        printer->setPrintRange(QPrinter::PrintRange(range));
        // Only the rows with a page range give a from value. For the others it is 0, and the
        // printer's range is left alone.
        if (from)
            printer->setFromTo(from, to);
        return int(QDialog::Accepted);
    });
    ReportPreview::preview(doc, ReportPreview::Restricted, nullptr);
    QCOMPARE(script.seen, QStringList({"ReportPreview", "ReportPrint"}));
    QCOMPARE(pdfPages(pdf), expected);
    QVERIFY(env.dialogs.calls().isEmpty());
}

void TestReport::previewPrintFailureShown()
{
    ReportDocument doc;
    doc.Headers = {QStringLiteral("名称")};
    doc.setRows(rowsOf(3));
    const QString pdf = env.root() + QStringLiteral("/无此目录/打印.pdf");
    ModalScript script;
    script.then([&](QDialog *d) {
        d->findChild<QAction *>(QLatin1String(ReportPreviewDialog::PrintActionName))->trigger();
        return int(QDialog::Rejected);
    });
    script.then([&](QDialog *d) {
        qobject_cast<QPrintDialog *>(d)->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    // Qt gives this warning when the painter cannot start on the file. Announcing it keeps it out
    // of the log, and also demands it: the test fails if the warning never comes.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    ReportPreview::preview(doc, ReportPreview::Full, nullptr);
    // Exactly one message is expected, with the full path in it, so the user hears of the failure
    // once and knows which file was meant.
    QCOMPARE(env.dialogs.calls().size(), 1);
    QVERIFY2(env.dialogs.lastText().contains(pdf), qPrintable(env.dialogs.lastText()));
    QVERIFY(!QFile::exists(pdf));
}

void TestReport::pdfTextIsThePrintedText()
{
    // Every character of GB2312 and ASCII must come back as itself when the
    // PDF's text is copied or searched: some CJK faces share the shapes of
    // common characters with radical signs, and lose the text of digits that
    // follow Latin letters.
    const QStringList lines = PdfText::gb2312Lines(30);
    const QString number = QStringLiteral("XS-261213-000005");
    ReportDocument doc;
    doc.Title.text = QStringLiteral("客户文件目录");
    doc.PageHeader.text = QStringLiteral("制表人：王小明");
    doc.PageFooter.text = QStringLiteral("某某银行");
    doc.PageNumbers = true;
    doc.RowNumberTitle = QStringLiteral("序号");
    doc.Headers = {QStringLiteral("名称"), QStringLiteral("日期")};
    doc.ColumnWidths = {400, 100};
    // Each text on a line of its own: a reader joins lines side by side.
    QList<QStringList> rows;
    for (const QString &line : lines)
        rows << QStringList{line, QString()};
    rows << QStringList{number, QStringLiteral("2024年5月6日")};
    doc.setRows(rows);
    const QString path = env.root() + QStringLiteral("/文字.pdf");
    QString error;
    QVERIFY2(ReportRenderer::writePdf(doc, path, &error), qPrintable(error));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QSet<uint> targets = toUnicodeTargets(f.readAll());
    // Without any map found, the search for radical signs below would pass on an empty set.
    QVERIFY(!targets.isEmpty());
    QString radicals;
    // The range covers the CJK Radicals Supplement and the Kangxi Radicals. U+2F00, for one, looks
    // just like the character U+4E00 but is not found by a search for it.
    for (uint u : targets)
        if (u >= 0x2E80 && u <= 0x2FDF)
            radicals += QString::fromUcs4(reinterpret_cast<const char32_t *>(&u), 1);
    QVERIFY2(radicals.isEmpty(), qPrintable(QStringLiteral("radical signs in the text: ") + radicals));

    // What a reader takes out of the file.
    QString extracted = PdfText::read(path);
    // The reference text is put together from the document's own fields and the lines, so it
    // follows any change to them. The number and the date in the last row are not part of it and
    // are looked for separately further down.
    const QString printed = doc.Title.text + doc.PageHeader.text + doc.footerText(1) + doc.RowNumberTitle
                            + doc.Headers.join(QString()) + lines.join(QString());
    const QString wrong = PdfText::wrongCharacters(printed, extracted);
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("not extracted as printed: ") + wrong));
    // A reader may put spaces or line breaks between pieces drawn apart, so all white space goes
    // before whole strings are looked for. That is why the footer is expected below without the
    // space before its page number.
    extracted.remove(QRegularExpression(QStringLiteral("\\s")));
    for (const QString &s : {doc.Title.text, doc.PageHeader.text, QStringLiteral("某某银行第1页"), number,
                             QStringLiteral("2024年5月6日"), lines.last()})
        QVERIFY2(extracted.contains(s), qPrintable(s + QStringLiteral(" not in the text")));
}

// Characters outside the Basic Multilingual Plane (CJK Extension B, emoji)
// extract as themselves wherever a report prints them, written as a PDF or
// printed to a PDF file, however often they repeat.
void TestReport::charactersOutsideThePlaneExtract_data()
{
    QTest::addColumn<bool>("printed");
    QTest::newRow("written as PDF") << false;
    QTest::newRow("printed to a file") << true;
}

void TestReport::charactersOutsideThePlaneExtract()
{
    QFETCH(bool, printed);
    // Mixes two characters outside the plane with common ones, spaces and a digit that repeats, so
    // a shift of even one glyph would change the extracted text.
    const QString name = QStringLiteral("𠮷野家 表情😀 公司111");
    ReportDocument doc;
    doc.Title.text = QStringLiteral("客户𠮷野家目录");
    doc.PageHeader.text = QStringLiteral("制表人：𩸽田");
    doc.PageFooter.text = QStringLiteral("😀银行");
    doc.PageNumbers = true;
    doc.Lead.text = QStringLiteral("单位：") + name;
    doc.Summary.text = QStringLiteral("备注：𡈽😂");
    doc.RowNumberTitle = QStringLiteral("序号");
    doc.Headers = {QStringLiteral("名称"), QStringLiteral("电话")};
    // Enough rows for a second page, the name on both.
    QList<QStringList> rows;
    // The name stands in rows 0, 20, 40 and 60, so any 20 rows in a row hold it once. The other
    // rows carry plain text between the repeats.
    for (int i = 0; i < 80; ++i)
        rows << QStringList{i % 20 == 0 ? name : QStringLiteral("客户%1").arg(i), QStringLiteral("010-%1").arg(i)};
    doc.setRows(rows);
    const QString pdf = env.root() + QStringLiteral("/稀有字.pdf");
    // Both ways of making the PDF use this path. Removing the old file first makes sure that the
    // second row does not read the result of the first.
    QFile::remove(pdf);
    if (printed) {
        ModalScript script;
        script.then([](QDialog *d) {
            d->findChild<QAction *>(QLatin1String(ReportPreviewDialog::PrintActionName))->trigger();
            return int(QDialog::Rejected);
        });
        script.then([&](QDialog *d) {
            qobject_cast<QPrintDialog *>(d)->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        ReportPreview::preview(doc, ReportPreview::Full, nullptr);
    } else {
        QString error;
        QVERIFY2(ReportRenderer::writePdf(doc, pdf, &error), qPrintable(error));
    }
    // The loop at the end looks at two pages, so there have to be at least that many.
    QVERIFY(pdfPages(pdf) >= 2);
    const QString extracted = PdfText::read(pdf);
    const QString all = doc.Title.text + doc.PageHeader.text + doc.PageFooter.text + doc.Lead.text + doc.Summary.text;
    const QString wrong = PdfText::wrongCharacters(all, extracted);
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("not extracted as printed: ") + wrong));
    const QStringList pages = extracted.split(QLatin1Char('\f'));
    // The pages are checked one by one, because a character that extracts well on the first page
    // might still be lost where it is drawn again.
    for (const QString &page : pages.mid(0, 2)) {
        QString flat = page;
        flat.remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY2(flat.contains(QStringLiteral("𠮷野家表情😀公司111")), qPrintable(flat.left(300)));
        QVERIFY2(flat.contains(QStringLiteral("😀银行")) && flat.contains(QStringLiteral("制表人：𩸽田")), qPrintable(flat));
    }
}

// A glyph that cannot be paired with the characters drawn leaves the file
// as Qt wrote it: never a wrong character in the text.
void TestReport::unpairedGlyphsLeaveTheFile()
{
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    {
        // The block ends the painter first and then the writer, in reverse order of their
        // creation. Only then is the PDF complete in the buffer, so data() must not be read any
        // earlier.
        QPdfWriter writer(&buffer);
        QPainter p(&writer);
        p.setFont(ReportDocument::songFont(10));
        p.drawText(QPointF(100, 100), QStringLiteral("𠮷野家"));
    }
    const QByteArray written = buffer.data();
    const QByteArray named = PdfTextRepair::repair(written, {QStringLiteral("𠮷")});
    QVERIFY(named.size() > written.size());
    // The written bytes stay as they are and the repair adds to the end. A PDF finds its objects
    // by byte offset, so moving anything would break the offsets already in the file.
    QVERIFY(named.startsWith(written));
    QCOMPARE(PdfTextRepair::repair(written, {}), written);
    // Two characters are handed over, but the page draws just one outside the plane, and a
    // different one. No pairing fits, so the bytes must come back unchanged.
    QCOMPARE(PdfTextRepair::repair(written, {QStringLiteral("😀"), QStringLiteral("😀")}), written);
    QCOMPARE(PdfTextRepair::repair("no PDF at all", {QStringLiteral("😀")}), QByteArray("no PDF at all"));
}

// A print test that cannot read its PDF back fails rather than passing
// without having looked.
void TestReport::unreadablePdfFailsTheTest_data()
{
    QTest::addColumn<bool>("readerOnPath");
    QTest::newRow("reader missing") << false;
    QTest::newRow("not a PDF") << true;
}

void TestReport::unreadablePdfFailsTheTest()
{
    QFETCH(bool, readerOnPath);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("broken.pdf"));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("no PDF at all");
    f.close();
    // The old value is kept because the environment belongs to the whole process and the change
    // would otherwise outlast this row.
    const QByteArray path = qgetenv("PATH");
    // The new PATH is a folder that holds only the broken PDF, so no reader program can be found
    // there. The other row keeps the real PATH and lets the reader meet the bad contents.
    if (!readerOnPath)
        qputenv("PATH", QFile::encodeName(dir.path()));
    // Has to stand before the call, since it applies to the next check made, which is the one
    // inside PdfText::read. If read() made no failing check, the comparison at the end would pass
    // unexpectedly, and Qt Test counts that as a failure. Continue lets the function go on to
    // restore PATH.
    QEXPECT_FAIL("", "the reader's failure fails the test", Continue);
    const QString text = PdfText::read(pdf);
    // Restored before the comparison, because a failing QCOMPARE leaves the function at once and
    // would skip it.
    qputenv("PATH", path);
    QCOMPARE(text, QString());
}

// Supplies main() with a QApplication, which the widgets and dialogs need. The .moc file is
// included after the class because a Q_OBJECT class declared in a .cpp file has its generated code
// compiled along with it.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
