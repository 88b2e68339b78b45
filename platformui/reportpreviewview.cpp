/*
 * Shows the report's pages in one scrolling column and paints a page into an image when it comes
 * into view. Scroll position and page size decide the current page. The images are cached by page
 * number for the zoom in force, so whatever changes the zoom or the layout has to clear the cache,
 * renew the scroll ranges and return to the page shown before. The fit modes follow the window's
 * size, and a factor set by hand ends them.
 */
#include "reportpreviewview.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace {
// Space around and between the pages, in screen pixels.
constexpr int Gap = 12;
// A zoom of 1 means 96 pixels to the inch, so A4's 595 points become 793 pixels.
constexpr double ScreenDpi = 96.0;
// Pictures of pages kept, in kilobytes: a dozen A4 pages at full size.
constexpr int CacheKb = 48 * 1024;
} // namespace

ReportPreviewView::ReportPreviewView(const ReportDocument &doc, QWidget *parent)
    : QAbstractScrollArea(parent), m_doc(doc), m_renderer(doc)
{
    setObjectName(QStringLiteral("ReportPreviewView"));
    setBackgroundRole(QPalette::Dark);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    m_cache.setMaxCost(CacheKb);
    // Pages have to be laid out before the scroll range can be counted from them.
    m_renderer.layout(m_doc.Layout);
    updateScrollBars();
}

QSizeF ReportPreviewView::paperPoints() const
{
    return m_doc.Layout.fullRectPoints().size();
}

QSize ReportPreviewView::pageSize() const
{
    const QSizeF paper = paperPoints() * (ScreenDpi / 72.0 * m_zoom);
    return QSize(std::max(1, int(std::lround(paper.width()))), std::max(1, int(std::lround(paper.height()))));
}

// Pages count from 1: at a height of 1000, page 1 starts at 12 and page 2 at 1024.
int ReportPreviewView::pageTop(int page) const
{
    return Gap + (page - 1) * (pageSize().height() + Gap);
}

double ReportPreviewView::fittedZoom() const
{
    const QSizeF paper = paperPoints() * (ScreenDpi / 72.0);
    const QSize room = viewport()->size() - QSize(2 * Gap, 2 * Gap);
    // The vertical scroll bar is there whenever pages are, so the width it
    // takes is left out from the start (no jumping back and forth).
    const double w = (room.width() - (verticalScrollBar()->isVisible() ? 0 : verticalScrollBar()->sizeHint().width()))
                     / paper.width();
    const double fit = m_mode == FitPage ? std::min(w, room.height() / paper.height()) : w;
    return std::clamp(fit, MinZoom, MaxZoom);
}

void ReportPreviewView::updateScrollBars()
{
    const QSize page = pageSize();
    const int n = pageCount();
    const QSize view = viewport()->size();
    const int height = Gap + n * (page.height() + Gap);
    const int width = page.width() + 2 * Gap;
    verticalScrollBar()->setRange(0, std::max(0, height - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(std::max(20, page.height() / 20));
    horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(20);
}

// The last page may be too short to reach the top of the window, so the end of the scroll range
// counts as that page. Elsewhere, with a step of 1012, values 0 to 1011 give page 1 and 1012 gives
// page 2.
int ReportPreviewView::currentPage() const
{
    const int n = pageCount();
    const QScrollBar *bar = verticalScrollBar();
    if (bar->maximum() > 0 && bar->value() >= bar->maximum())
        return n;
    const int step = pageSize().height() + Gap;
    return std::clamp(bar->value() / step + 1, 1, n);
}

void ReportPreviewView::setCurrentPage(int page)
{
    page = std::clamp(page, 1, pageCount());
    verticalScrollBar()->setValue(pageTop(page) - Gap);
    // setValue() reports nothing when the value stays the same, so the check is made here as well;
    // m_lastCurrent keeps the signal from going out twice.
    checkCurrentPage();
}

void ReportPreviewView::checkCurrentPage()
{
    const int now = currentPage();
    if (now != m_lastCurrent) {
        m_lastCurrent = now;
        emit currentPageChanged(now);
    }
}

void ReportPreviewView::setZoomFactor(double factor)
{
    factor = std::clamp(factor, MinZoom, MaxZoom);
    // In a fit mode the same factor still has to switch to Custom.
    if (m_mode == Custom && std::abs(factor - m_zoom) < 1e-6)
        return;
    m_mode = Custom;
    // Read before the zoom changes, since the page follows from scroll value and page size.
    const int page = currentPage();
    m_zoom = factor;
    m_cache.clear();
    updateScrollBars();
    setCurrentPage(page);
    viewport()->update();
    emit zoomChanged(m_zoom);
}

void ReportPreviewView::setZoomMode(ZoomMode mode)
{
    m_mode = mode;
    if (mode != Custom)
        refit();
}

void ReportPreviewView::refit()
{
    const int page = currentPage();
    if (m_mode != Custom) {
        const double fit = fittedZoom();
        // An unchanged fit keeps the painted images.
        if (std::abs(fit - m_zoom) > 1e-6) {
            m_zoom = fit;
            m_cache.clear();
            emit zoomChanged(m_zoom);
        }
    }
    updateScrollBars();
    setCurrentPage(page);
    viewport()->update();
}

void ReportPreviewView::relayout()
{
    const int page = currentPage();
    m_renderer.layout(m_doc.Layout);
    m_cache.clear();
    // No page has the number 0, so the current page is reported even if its number is unchanged.
    m_lastCurrent = 0;
    refit();
    // refit() read its page from the old scroll value with the new page size, so the page kept
    // above is set again.
    setCurrentPage(page);
    emit pageCountChanged(pageCount());
}

void ReportPreviewView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    refit();
}

void ReportPreviewView::scrollContentsBy(int, int)
{
    viewport()->update();
    checkCurrentPage();
}

void ReportPreviewView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier) || event->angleDelta().y() == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    setZoomFactor(m_zoom * (event->angleDelta().y() > 0 ? ZoomStep : 1 / ZoomStep));
    event->accept();
}

// The cache owns the images, so the reference holds only until the cache next changes.
const QImage &ReportPreviewView::pageImage(int page)
{
    if (const QImage *held = m_cache.object(page))
        return *held;
    const double dpr = devicePixelRatioF();
    const QSize size = pageSize();
    auto *img = new QImage((QSizeF(size) * dpr).toSize(), QImage::Format_RGB32);
    img->setDevicePixelRatio(dpr);
    img->fill(Qt::white);
    {
        QPainter p(img);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        const double dpi = ScreenDpi * m_zoom;
        // Moves the origin in by the margins, turned from points into pixels: 72 points are 96
        // pixels at zoom 1.
        p.translate(m_doc.Layout.paintRect(QPageLayout::Point).topLeft() * (dpi / 72.0));
        m_renderer.paintPage(p, page, dpi);
    }
    ++m_painted;
    const int kb = std::max<qsizetype>(1, img->sizeInBytes() / 1024);
    // A page larger than the whole cache is still shown: keep it alone.
    if (kb > m_cache.maxCost())
        m_cache.setMaxCost(kb);
    m_cache.insert(page, img, kb);
    return *m_cache.object(page);
}

void ReportPreviewView::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    const QSize page = pageSize();
    const int step = page.height() + Gap;
    const int top = verticalScrollBar()->value();
    const int x = std::max(Gap, (viewport()->width() - page.width()) / 2) - horizontalScrollBar()->value();
    const QRect dirty = event->rect();
    // With a step of 1012, scrolled to 1500 and 800 pixels to repaint, this gives pages 2 to 3.
    const int first = std::max(1, (top + dirty.top() - Gap) / step + 1);
    const int last = std::min(pageCount(), (top + dirty.bottom()) / step + 1);
    for (int n = first; n <= last; ++n) {
        const QRect r(QPoint(x, pageTop(n) - top), page);
        if (!r.intersects(dirty))
            continue;
        p.fillRect(r.translated(3, 3), palette().shadow());
        p.drawImage(r.topLeft(), pageImage(n));
        p.setPen(palette().color(QPalette::Shadow));
        // drawRect() draws one pixel beyond the width and height, hence the smaller rectangle.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}
