#pragma once
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPicture>
#include <QString>
#include <QStringList>
#include <functional>

class QTextDocument;

class QAbstractItemModel;

// What a printed report holds, without any widget: a title on the first
// page, a page header and footer on every page (each placed left, centre or
// right), and a body that is either a table (with an optional row-number
// column) or a picture of a form. Rendered by ReportRenderer, previewed by
// ReportPreview.
class ReportDocument
{
public:
    enum Place { Left = 0, Centre = 1, Right = 2 };
    struct Band
    {
        QString text;   // may hold several lines
        Place place = Centre;
        QFont font;
    };

    ReportDocument();

    // The job's name: printer queue, PDF title and the preview's caption.
    QString ReportTitle = QStringLiteral("打印");
    Band Title, PageHeader, PageFooter;
    // Lines under the title on the first page (a document's header fields)
    // and lines after the table's last row (its totals and remarks); both
    // left-aligned unless placed otherwise.
    Band Lead, Summary;
    // When set, every page's footer ends with PageNumberFormat.arg(page).
    bool PageNumbers = false;
    QString PageNumberFormat = QStringLiteral(" 第%1页");

    // A4 portrait with 10 mm margins unless changed (page setup).
    QPageLayout Layout;

    // ---- the table body ----
    // Title of the row-number column ("序号", "No"); empty for none.
    QString RowNumberTitle;
    QStringList Headers;
    // Relative column widths (screen pixels); missing ones count as 100.
    // The columns are stretched or shrunk to the page width.
    QList<int> ColumnWidths;
    QList<Qt::Alignment> ColumnAlignments;
    // The cells' font (宋体 9 points unless changed), whether cells are
    // framed, and whether the header row prints (a text printed line by
    // line has none).
    QFont CellFont;
    bool GridLines = true;
    bool HeaderRow = true;
    int rowCount() const { return m_rowCount; }
    QString cell(int row, int column) const { return m_cell ? m_cell(row, column) : QString(); }
    // Rows held by the document itself.
    void setRows(const QList<QStringList> &rows);
    // Rows read on demand (large lists are not copied).
    void setRowSource(int rowCount, std::function<QString(int row, int column)> cell);
    // The model's display texts and header titles; the model must outlive
    // the document's use.
    void setModel(const QAbstractItemModel *model);
    bool hasTable() const { return !Headers.isEmpty(); }

    // ---- the form body: a picture printed at its size (shrunk to the page
    // width when wider), continued on the next pages when taller ----
    QImage FormImage;
    // The same form as drawing commands, printed instead of the picture when
    // set (its text stays text in a PDF); FormImage still gives the size.
    // With a table, the drawing prints above it on the first page.
    QPicture FormDrawing;

    // The header and footer font of the reports: 宋体 9 points.
    static QFont songFont(int points, bool bold = false);
    // Puts the reports' faces in front of the faces whose PDFs lose text
    // (the Noto CJK faces, and the generic names that resolve to them), in
    // the document's default font and wherever its HTML names faces, so
    // that its printed text is searched and copied as it reads.
    static void usePrintFaces(QTextDocument &doc);
    // The band's text with the page number of the page.
    QString footerText(int page) const;

private:
    int m_rowCount = 0;
    std::function<QString(int, int)> m_cell;
};
