/*
 * Lays a report out on pages and paints them, in units of a tenth of a point that are scaled to
 * the device only when a page is painted. A render call first runs layout, which measures the
 * bands, column widths and rows and stores the page breaks in members. Painting and the page
 * queries read those members, so they need a layout before them. Rows are measured again while
 * painting and must come out as before, so the cells must not change in between. For a PDF, the
 * painting steps also record the text they draw, in drawing order, for PdfTextRepair.
 */
#include "reportrenderer.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include "pdftextrepair.h"
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextOption>
#include <cmath>

namespace {
// Space between a cell's grid line and its text, and between bands and body.
constexpr double Pad = 20;
constexpr double Gap = 60;
constexpr int Wrap = Qt::TextWordWrap;

// Word wrap, or breaking anywhere when a single word is wider than the
// cell (long numbers, codes and dates would otherwise be cut off).
int wrapFor(const QFontMetricsF &fm, const QString &text, double width)
{
    // Word wrap leaves an unbreakable word whole, and the measured rectangle then comes out wider
    // than asked. The huge height keeps the test to width alone, and the half unit absorbs
    // rounding.
    if (fm.boundingRect(QRectF(0, 0, width, 1e9), Wrap, text).width() <= width + 0.5)
        return Wrap;
    return Qt::TextWrapAnywhere;
}

Qt::Alignment bandAlign(ReportDocument::Place place)
{
    switch (place) {
    case ReportDocument::Left: return Qt::AlignLeft;
    case ReportDocument::Right: return Qt::AlignRight;
    default: return Qt::AlignHCenter;
    }
}
} // namespace

ReportRenderer::ReportRenderer(const ReportDocument &doc) : m_doc(doc) {}

QFont ReportRenderer::scaled(const QFont &f) const
{
    // 9 points become 90 pixels in layout units. A font sized in pixels reports a point size of -1
    // and is taken as 9 points.
    QFont s(f);
    // One layout unit is a tenth of a point, so a font of p points is 10p
    // units high whatever the device.
    s.setPixelSize(int(std::lround((f.pointSizeF() > 0 ? f.pointSizeF() : 9) * 10)));
    s.setHintingPreference(QFont::PreferNoHinting);
    return s;
}

// Height of the text wrapped to the page width, plus the Gap that parts it from the body. Blank
// text gives 0 without a Gap, and paintBand skips a rectangle of no height, so an unused band
// takes no room. Needs m_page, which layout sets first.
double ReportRenderer::bandHeight(const ReportDocument::Band &band, const QString &text) const
{
    if (text.trimmed().isEmpty())
        return 0;
    QFontMetricsF fm(scaled(band.font));
    return fm.boundingRect(QRectF(0, 0, m_page.width(), 1e9), Wrap, text).height() + Gap;
}

// The tallest title decides, with one line as the least. m_colW must be filled before, its first
// entry being the row-number column when there is one.
double ReportRenderer::headerRowHeight() const
{
    QFontMetricsF fm(m_headFont);
    double h = fm.height();
    int c0 = m_doc.RowNumberTitle.isEmpty() ? 0 : 1;
    if (c0)
        h = std::max(h, fm.boundingRect(QRectF(0, 0, m_colW[0] - 2 * Pad, 1e9), Wrap, m_doc.RowNumberTitle).height());
    for (int c = 0; c < m_doc.Headers.size(); ++c) {
        const double w = m_colW[c + c0] - 2 * Pad;
        h = std::max(h, fm.boundingRect(QRectF(0, 0, w, 1e9), wrapFor(fm, m_doc.Headers[c], w), m_doc.Headers[c]).height());
    }
    return h + 2 * Pad;
}

// Used by layout to place the page breaks and by paintPage to draw, so both see the same heights.
// An empty row still gets one line, and the row number needs no measuring because its column is
// made wide enough for it.
double ReportRenderer::rowHeight(int row) const
{
    QFontMetricsF fm(m_cellFont);
    const double line = fm.height();
    double h = line;
    const int c0 = m_doc.RowNumberTitle.isEmpty() ? 0 : 1;
    for (int c = 0; c < m_doc.Headers.size(); ++c) {
        const QString t = m_doc.cell(row, c);
        if (t.isEmpty())
            continue;
        const double w = m_colW[c + c0] - 2 * Pad;
        // Most cells fit on one line; measuring their width is much cheaper
        // than wrapping them.
        if (!t.contains(QLatin1Char('\n')) && fm.horizontalAdvance(t) <= w)
            continue;
        h = std::max(h, fm.boundingRect(QRectF(0, 0, w, 1e9), wrapFor(fm, t, w), t).height());
    }
    return h + 2 * Pad;
}

// Splits avail among the data columns by weight, then lifts those too narrow for their widest
// unbreakable run. With avail 900, weights 50, 100, 150 and a need of 200 in the first column, the
// plain shares are 150, 300, 450; the first is then held at 200 and the other 700 is shared as 280
// and 420.
QList<double> ReportRenderer::dataColumnWidths(double avail) const
{
    const int n = int(m_doc.Headers.size());
    QList<double> weights;
    // A missing, zero or negative width counts as 100.
    for (int c = 0; c < n; ++c)
        weights << (c < m_doc.ColumnWidths.size() && m_doc.ColumnWidths[c] > 0 ? m_doc.ColumnWidths[c] : 100);

    // The widest run a column holds that must not break: dates, phone
    // numbers, codes and amounts read wrong when split, while Chinese text
    // and words wrap well. A column narrower than its run is widened (up to
    // a third of the page) at the expense of the columns that can wrap.
    static const QRegularExpression breakable(QStringLiteral("[\\s\\x{2E80}-\\x{9FFF}\\x{F900}-\\x{FAFF}\\x{FF00}-\\x{FFEF}]+"));
    const QFontMetricsF fm(m_cellFont);
    QList<double> need(n, 0.0);
    for (int c = 0; c < n; ++c) {
        double widest = 0;
        for (int r = 0; r < m_doc.rowCount(); ++r) {
            const QString t = m_doc.cell(r, c);
            // A text no wider as a whole than the widest run so far cannot hold a wider run, so it
            // is not split. This matters because every cell of the report is visited here.
            if (t.isEmpty() || fm.horizontalAdvance(t) <= widest)
                continue;
            for (const QString &run : t.split(breakable, Qt::SkipEmptyParts))
                widest = std::max(widest, fm.horizontalAdvance(run));
        }
        if (widest > 0)
            need[c] = std::min(widest + 2 * Pad + 1, avail / 3);
    }

    // Columns held at their need are fixed; the rest share what is left by
    // weight, until no shared column falls below its need.
    QList<bool> fixed(n, false);
    QList<double> w(n, 0.0);
    // A further pass comes only after another column was held, so the loop ends after at most n +
    // 1 passes.
    for (bool changed = true; changed;) {
        changed = false;
        double room = avail, total = 0;
        for (int c = 0; c < n; ++c) {
            if (fixed[c])
                room -= need[c];
            else
                total += weights[c];
        }
        // The held columns would use up the whole width. The widths of the pass before are kept;
        // they still add up to avail.
        if (room <= 0)
            break;
        for (int c = 0; c < n; ++c) {
            w[c] = fixed[c] ? need[c] : (total > 0 ? room * weights[c] / total : 0);
            if (!fixed[c] && w[c] < need[c]) {
                fixed[c] = true;
                changed = true;
            }
        }
    }
    double sum = 0;
    for (double x : w)
        sum += x;
    // Runs that do not fit even so: the plain shares by weight.
    if (sum <= 0 || sum > avail + 0.5) {
        double total = 0;
        for (double x : weights)
            total += x;
        for (int c = 0; c < n; ++c)
            w[c] = total > 0 ? avail * weights[c] / total : avail;
    }
    return w;
}

// The order matters: the fonts and band heights come first, then the column widths, which the
// header and row heights depend on, and last the page breaks. The members are reset at the start,
// so it can run again for another page size.
int ReportRenderer::layout(const QPageLayout &pageLayout)
{
    const QRectF paint = pageLayout.paintRect(QPageLayout::Point);
    // The page starts at 0,0 because the margins are left to the device. A4 with margins of 10 mm
    // gives about 5380 by 7850 units.
    m_page = QRectF(0, 0, paint.width() * 10, paint.height() * 10);
    m_cellFont = scaled(m_doc.CellFont);
    m_headFont = scaled(ReportDocument::songFont(9, true));
    m_headerH = bandHeight(m_doc.PageHeader, m_doc.PageHeader.text);
    // The footer is measured with a five-digit page number because the page count is not known yet
    // and depends on this height.
    m_footerH = bandHeight(m_doc.PageFooter, m_doc.footerText(99999));
    m_titleH = bandHeight(m_doc.Title, m_doc.Title.text);
    m_leadH = bandHeight(m_doc.Lead, m_doc.Lead.text);
    m_summaryH = bandHeight(m_doc.Summary, m_doc.Summary.text);
    m_pageFirstRow.clear();
    m_pageImageTop.clear();
    m_colW.clear();
    // A report with neither table nor picture keeps this single page for its bands.
    m_pageCount = 1;
    const double body = std::max(m_page.height() - m_headerH - m_footerH, 100.0);
    m_formH = 0;

    if (m_doc.hasTable()) {
        // A drawing with a table prints above it on the first page, in at
        // most half of the page.
        if (!m_doc.FormDrawing.isNull() && !m_doc.FormImage.isNull()) {
            // The smallest of three scales wins: natural size, page width, half the body. With a
            // body of 7000 and a picture 1000 pixels high, the last is 3.5, so the drawing takes
            // at most 3500 units plus Gap.
            m_imageScale = std::min({Unit / 96.0, m_page.width() / m_doc.FormImage.width(),
                                     body / 2 / m_doc.FormImage.height()});
            m_formH = m_doc.FormImage.height() * m_imageScale + Gap;
        }
        QFontMetricsF fm(m_cellFont);
        double numW = 0;
        if (!m_doc.RowNumberTitle.isEmpty()) {
            // Wide enough for the bold title and for the highest row number, so neither has to
            // wrap; the 2 is slack for rounding.
            numW = std::max(QFontMetricsF(m_headFont).horizontalAdvance(m_doc.RowNumberTitle),
                            fm.horizontalAdvance(QString::number(std::max(1, m_doc.rowCount()))))
                   + 2 * Pad + 2;
            m_colW << numW;
        }
        m_colW << dataColumnWidths(std::max(m_page.width() - numW, 1.0));
        m_tableHeaderH = m_doc.HeaderRow ? headerRowHeight() : 0.0;

        // Height used so far on the current page. The page header and footer are not in it, as
        // body already leaves them out.
        double y = m_titleH + m_leadH + m_formH + m_tableHeaderH;
        m_pageFirstRow << 0;
        for (int r = 0; r < m_doc.rowCount(); ++r) {
            const double h = std::min(rowHeight(r), body - m_tableHeaderH);
            // With a body of 1000, a table header of 100, 300 for title and lead, and rows of 200,
            // y starts at 400 and rows 0 to 2 fill it to 1000. Row 3 would reach 1200, so it opens
            // page 2, where y restarts at 100. A page's first row is not moved on, however tall it
            // is.
            if (y + h > body && r > m_pageFirstRow.last()) {
                m_pageFirstRow << r;
                y = m_tableHeaderH;
            }
            y += h;
        }
        // The summary that does not fit under the last row goes on a page
        // of its own, without the table's header.
        if (m_summaryH > 0 && y + m_summaryH > body)
            m_pageFirstRow << m_doc.rowCount();
        m_pageCount = int(m_pageFirstRow.size());
    } else if (!m_doc.FormImage.isNull()) {
        // A screen picture prints at 96 dots per inch, shrunk to the width.
        m_imageScale = Unit / 96.0;
        const double w = m_doc.FormImage.width() * m_imageScale;
        if (w > m_page.width())
            m_imageScale *= m_page.width() / w;
        const double h = m_doc.FormImage.height() * m_imageScale;
        double top = 0;
        double room = body - m_titleH;
        m_pageImageTop << 0;
        // With a body of 700, a title of 100 and a picture 1600 high, the slices start at 0, 600
        // and 1300. The half unit keeps a rounding remainder from adding a page, and the step of
        // at least 1 keeps the loop moving when the title leaves no room.
        while (top + room < h - 0.5) {
            top += std::max(room, 1.0);
            m_pageImageTop << top;
            room = body;
        }
        m_pageCount = int(m_pageImageTop.size());
    }
    return m_pageCount;
}

// The rows from first up to but not including last. For 40 rows and page starts 0, 25, 40, page 2
// gives 25 to 40 and page 3, which holds just the summary, gives the empty range 40 to 40. Without
// a table, or for a page out of range, it is 0 to 0.
QPair<int, int> ReportRenderer::rowsOnPage(int page) const
{
    if (page < 1 || page > m_pageFirstRow.size())
        return {0, 0};
    const int first = m_pageFirstRow[page - 1];
    const int last = page < m_pageFirstRow.size() ? m_pageFirstRow[page] : m_doc.rowCount();
    return {first, last};
}

// Stacks the areas from the top down: header, title, lead, form, table. Title, lead and form have
// no height after page 1, so the table area moves up there. It ends where the footer begins, and
// also takes the slices of a report without a table.
ReportRenderer::Geometry ReportRenderer::geometry(int page) const
{
    Geometry g;
    g.header = QRectF(0, 0, m_page.width(), m_headerH);
    const double titleH = page == 1 ? m_titleH : 0;
    const double leadH = page == 1 ? m_leadH : 0;
    g.title = QRectF(0, m_headerH, m_page.width(), titleH);
    g.lead = QRectF(0, m_headerH + titleH, m_page.width(), leadH);
    g.footer = QRectF(0, m_page.height() - m_footerH, m_page.width(), m_footerH);
    g.form = QRectF(0, g.lead.bottom(), m_page.width(), page == 1 ? m_formH : 0);
    g.table = QRectF(0, g.form.bottom(), m_page.width(), g.footer.top() - g.form.bottom());
    g.columnWidths = m_colW;
    return g;
}

void ReportRenderer::paintBand(QPainter &p, const ReportDocument::Band &band, const QString &text,
                               const QRectF &r) const
{
    if (r.height() <= 0)
        return;
    p.setFont(scaled(band.font));
    p.drawText(r, int(bandAlign(band.place) | Qt::AlignTop) | Wrap, text);
    // Text must be recorded in the order it is drawn, as the repair pairs glyphs and characters by
    // position; a new drawing step has to record its text here in the same way.
    if (m_drawn)
        PdfTextRepair::collect(text, *m_drawn);
}

void ReportRenderer::paintRow(QPainter &p, double y, double h, const QStringList &texts, bool header) const
{
    double x = 0;
    p.setFont(header ? m_headFont : m_cellFont);
    const int c0 = m_doc.RowNumberTitle.isEmpty() ? 0 : 1;
    for (int c = 0; c < texts.size() && c < m_colW.size(); ++c) {
        const QRectF cell(x, y, m_colW[c], h);
        if (m_doc.GridLines)
            p.drawRect(cell);
        Qt::Alignment a = Qt::AlignLeft;
        if (header || (c0 && c == 0))
            a = Qt::AlignHCenter;
        else if (c - c0 < m_doc.ColumnAlignments.size())
            a = m_doc.ColumnAlignments[c - c0] & Qt::AlignHorizontal_Mask;
        p.save();
        // Keeps text that is too tall for its row out of the cells around it; the restore below
        // lifts the clip for the next cell.
        p.setClipRect(cell);
        const QRectF inner = cell.adjusted(Pad, Pad, -Pad, -Pad);
        // The choice must agree with rowHeight, or the text would take more lines than the row has
        // room for. Text that fits on one line skips the dearer wrapping measure.
        const int wrap = QFontMetricsF(p.font()).horizontalAdvance(texts[c]) <= inner.width()
                             ? Wrap : wrapFor(QFontMetricsF(p.font()), texts[c], inner.width());
        p.drawText(inner, int(a | Qt::AlignVCenter) | wrap, texts[c]);
        if (m_drawn)
            PdfTextRepair::collect(texts[c], *m_drawn);
        p.restore();
        x += m_colW[c];
    }
}

void ReportRenderer::paintPage(QPainter &p, int page, double dpi) const
{
    if (page < 1 || page > m_pageCount)
        return;
    p.save();
    p.scale(dpi / Unit, dpi / Unit);
    // Width is in layout units, so grid lines are half a point thick on any device.
    p.setPen(QPen(Qt::black, 5));
    p.setBrush(Qt::NoBrush);
    const Geometry g = geometry(page);
    paintBand(p, m_doc.PageHeader, m_doc.PageHeader.text, g.header);
    paintBand(p, m_doc.Title, m_doc.Title.text, g.title);
    paintBand(p, m_doc.Lead, m_doc.Lead.text, g.lead);
    // The footer's Gap lies above its text, towards the body, while the other bands have theirs
    // below. An empty footer gets a negative height here and is skipped.
    paintBand(p, m_doc.PageFooter, m_doc.footerText(page), g.footer.adjusted(0, Gap, 0, 0));

    if (m_doc.hasTable()) {
        if (g.form.height() > 0)
            paintDrawing(p, QRectF(g.form.topLeft(), QSizeF(m_doc.FormImage.size()) * m_imageScale), 0);
        const int c0 = m_doc.RowNumberTitle.isEmpty() ? 0 : 1;
        double y = g.table.top();
        QStringList head = m_doc.Headers;
        if (c0)
            head.prepend(m_doc.RowNumberTitle);
        const auto [first, last] = rowsOnPage(page);
        // A table without rows still shows its header on page 1; a last page holding just the
        // summary shows none.
        if (m_doc.HeaderRow && (first < last || page == 1)) {
            paintRow(p, y, m_tableHeaderH, head, true);
            y += m_tableHeaderH;
        }
        for (int r = first; r < last; ++r) {
            const double h = std::min(rowHeight(r), g.table.bottom() - y);
            QStringList texts;
            if (c0)
                texts << QString::number(r + 1);
            for (int c = 0; c < m_doc.Headers.size(); ++c)
                texts << m_doc.cell(r, c);
            paintRow(p, y, h, texts, false);
            y += h;
        }
        // The band's height includes one Gap: half of it is put above the text and the other half
        // is left below.
        if (page == m_pageCount)
            paintBand(p, m_doc.Summary, m_doc.Summary.text, QRectF(0, y + Gap / 2, m_page.width(), m_summaryH));
    } else if (m_doc.FormImage.isNull()) {
        paintBand(p, m_doc.Summary, m_doc.Summary.text, QRectF(0, g.table.top(), m_page.width(), m_summaryH));
    } else {
        const double top = m_pageImageTop[page - 1];
        const double next = page < m_pageImageTop.size() ? m_pageImageTop[page] : m_doc.FormImage.height() * m_imageScale;
        // The slice in picture pixels, while target has it in layout units. At a scale of 2, a
        // slice from 600 to 1300 takes 350 pixels from pixel 300 on.
        const QRectF source(0, top / m_imageScale, m_doc.FormImage.width(), (next - top) / m_imageScale);
        const QRectF target(0, g.table.top(), m_doc.FormImage.width() * m_imageScale, next - top);
        if (!m_doc.FormDrawing.isNull()) {
            paintDrawing(p, target, top);
        } else {
            // Printed in black and white, as every report of the program.
            const QImage grey = m_doc.FormImage.copy(source.toAlignedRect()).convertToFormat(QImage::Format_Grayscale8);
            p.drawImage(target, grey);
        }
    }
    p.restore();
}

void ReportRenderer::paintDrawing(QPainter &p, const QRectF &target, double top) const
{
    p.save();
    p.setClipRect(target);
    // Moves the drawing up by top, so that the part belonging to this page starts at the target's
    // upper edge. The clip is set before, in page coordinates, and hides the rest.
    p.translate(target.left(), target.top() - top);
    // A picture plays back scaled to the device's resolution.
    const qreal toDevice = qreal(m_doc.FormDrawing.logicalDpiX()) / qreal(p.device()->logicalDpiX());
    // Cancels the scaling of the playback. On a 600 dpi device a 96 dpi picture plays 6.25 times
    // larger; toDevice is 0.16, so one picture unit ends up m_imageScale layout units long.
    p.scale(m_imageScale * toDevice, m_imageScale * toDevice);
    p.drawPicture(0, 0, m_doc.FormDrawing);
    p.restore();
    // Every page plays the whole drawing, clipped to its slice.
    if (m_drawn)
        PdfTextRepair::collect(m_doc.FormDrawing, *m_drawn);
}

bool ReportRenderer::render(QPagedPaintDevice *device, int fromPage, int toPage)
{
    // Measures for the device's page layout, not the report's own, so the caller must set the
    // layout on the device first.
    layout(device->pageLayout());
    const double dpi = device->logicalDpiX();
    // Zero means no bound, and bounds past the end are pulled back: for 5 pages, 2 to 9 prints 2
    // to 5.
    const int from = fromPage > 0 ? std::min(fromPage, m_pageCount) : 1;
    const int to = toPage > 0 ? std::min(toPage, m_pageCount) : m_pageCount;
    QPainter p;
    if (!p.begin(device))
        return false;
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int page = from; page <= to; ++page) {
        // The device starts with a page already open, so a new one is asked for only between
        // pages.
        if (page > from && !device->newPage())
            return false;
        paintPage(p, page, dpi);
    }
    return p.end();
}

bool ReportRenderer::writePdf(const ReportDocument &doc, const QString &path, QString *error)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so an existing PDF
    // survives a failed run.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("不能写入文件 \"%1\"：%2").arg(QFileInfo(path).absoluteFilePath(), file.errorString());
        return false;
    }
    bool ok = false;
    QStringList drawn;
    {
        // The inner block ends the writer's use of the file before it is committed.
        QPdfWriter pdf(&file);
        pdf.setTitle(doc.ReportTitle);
        pdf.setCreator(QStringLiteral("quenda"));
        pdf.setResolution(600);
        pdf.setPageLayout(doc.Layout);
        ReportRenderer r(doc);
        // Must come before render, which fills the list while it paints.
        r.collectOutsidePlane(&drawn);
        ok = r.render(&pdf);
    }
    // The file is whole without the repair; it only makes rare characters
    // searchable, so it never fails the print.
    if (ok && file.commit()) {
        PdfTextRepair::repairFile(path, drawn);
        return true;
    }
    file.cancelWriting();
    // ok still holds render's result: true here means that the commit failed, and the file can say
    // why.
    if (error)
        *error = QStringLiteral("不能写入文件 \"%1\"：%2")
                     .arg(QFileInfo(path).absoluteFilePath(), ok ? file.errorString() : QStringLiteral("无法生成PDF"));
    return false;
}
