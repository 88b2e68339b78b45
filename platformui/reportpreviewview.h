#pragma once
#include "reportrenderer.h"

#include <QAbstractScrollArea>
#include <QCache>
#include <QImage>

// The pages of a report one below the other, as on paper. The report is
// laid out once (page breaks only, nothing painted); a page is painted when
// it comes into view and kept while a few others are, so the first page of
// a long list shows as soon as its own rows are painted.
class ReportPreviewView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum ZoomMode { FitWidth, FitPage, Custom };

    // The document must outlive the view.
    explicit ReportPreviewView(const ReportDocument &doc, QWidget *parent = nullptr);

    // Lays the document out again for its current page layout (after the
    // page setup); the page shown stays where possible.
    void relayout();
    int pageCount() const { return m_renderer.pageCount(); }

    // The page (from 1) at the top of the view; showing a page scrolls it
    // to the top.
    int currentPage() const;
    void setCurrentPage(int page);

    // 1.0 shows the paper at its real size on a 96 dpi screen.
    double zoomFactor() const { return m_zoom; }
    void setZoomFactor(double factor);
    ZoomMode zoomMode() const { return m_mode; }
    void setZoomMode(ZoomMode mode);

    // How many pages have been painted since the view was made (for
    // benchmarks and tests: a page in the cache is not painted again).
    int pagesPainted() const { return m_painted; }

    static constexpr double MinZoom = 0.1, MaxZoom = 5.0, ZoomStep = 1.25;

signals:
    void currentPageChanged(int page);
    void zoomChanged(double factor);
    void pageCountChanged(int pages);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;   // Ctrl zooms

private:
    QSizeF paperPoints() const;
    QSize pageSize() const;   // one page in device-independent pixels
    int pageTop(int page) const;
    double fittedZoom() const;
    // The zoom fitted again (unless custom), the page shown kept.
    void refit();
    void updateScrollBars();
    const QImage &pageImage(int page);
    void checkCurrentPage();

    const ReportDocument &m_doc;
    ReportRenderer m_renderer;
    ZoomMode m_mode = FitWidth;
    double m_zoom = 1.0;
    int m_lastCurrent = 0;
    int m_painted = 0;
    QCache<int, QImage> m_cache;   // page -> picture at the current zoom
};
