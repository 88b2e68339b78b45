#pragma once
#include "reportdocument.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;
class QPagedPaintDevice;

// Lays a ReportDocument out on pages and paints them with QPainter, black
// on white: bands as text, the table with grid lines and word wrap, the
// form picture in slices. Only the first row of each page is kept, so the
// memory does not grow with the page count.
class ReportRenderer
{
public:
    explicit ReportRenderer(const ReportDocument &doc);

    // Lays the pages out for the page layout (the document's own unless
    // given); returns the page count (at least 1).
    int layout(const QPageLayout &pageLayout);
    int layout() { return layout(m_doc.Layout); }
    int pageCount() const { return m_pageCount; }

    // Paints one page (from 1) on a painter whose origin is the top left
    // corner of the printable area and whose unit is one device pixel at
    // dpi dots per inch.
    void paintPage(QPainter &painter, int page, double dpi) const;

    // Paints the pages from..to (1-based, 0 = all) on the device, laid out
    // for the device's page layout. False when the device cannot be painted.
    bool render(QPagedPaintDevice *device, int fromPage = 0, int toPage = 0);

    // Writes the whole report as a PDF: to a temporary file first, renamed
    // to path only when complete. Error receives a message naming the file.
    static bool writePdf(const ReportDocument &doc, const QString &path, QString *error = nullptr);
    // Collects the characters outside the Basic Multilingual Plane that the
    // pages paint, in order, for PdfTextRepair (null: none collected).
    void collectOutsidePlane(QStringList *drawn) { m_drawn = drawn; }

    // Geometry of the last layout in layout units (tenths of a point), for
    // tests and callers that place things beside the report.
    struct Geometry
    {
        QRectF header, title, lead, form, table, footer;   // form: a drawing above a table
        QList<double> columnWidths;   // row-number column first when present
    };
    Geometry geometry(int page) const;
    // The table rows printed on a page, [first, last).
    QPair<int, int> rowsOnPage(int page) const;
    static constexpr double Unit = 720.0;   // layout units per inch

private:
    QFont scaled(const QFont &f) const;
    double bandHeight(const ReportDocument::Band &band, const QString &text) const;
    double rowHeight(int row) const;
    double headerRowHeight() const;
    QList<double> dataColumnWidths(double avail) const;
    void paintBand(QPainter &p, const ReportDocument::Band &band, const QString &text, const QRectF &r) const;
    void paintRow(QPainter &p, double y, double h, const QStringList &texts, bool header) const;
    // Plays the form drawing from its line top (layout units) into target.
    void paintDrawing(QPainter &p, const QRectF &target, double top) const;

    const ReportDocument &m_doc;
    QRectF m_page;          // printable area, origin 0,0
    double m_headerH = 0, m_footerH = 0, m_titleH = 0, m_leadH = 0, m_summaryH = 0, m_tableHeaderH = 0, m_formH = 0;
    QList<double> m_colW;   // layout widths, row numbers first
    int m_pageCount = 1;
    QList<int> m_pageFirstRow;   // table: first row of each page
    double m_imageScale = 1;     // form: layout units per image pixel
    QList<double> m_pageImageTop;   // form: first image line (layout units) of each page
    QFont m_cellFont, m_headFont;
    QStringList *m_drawn = nullptr;
};
