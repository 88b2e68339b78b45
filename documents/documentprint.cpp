/*
 * Turns a document's title, fields and product lines into a paged report or plain text. linesOf
 * copies the grid model into a ProductLinePrint table, which linesHtml renders for an HTML
 * template and report lays out in columns. report and text both draw on leadText and summaryText,
 * so they carry the same lead and closing lines. report also measures the cells to settle column
 * widths, alignment and page orientation.
 */
#include "documentprint.h"

#include "linecolumncatalogue.h"
#include "productlinemodel.h"

#include <QFontMetricsF>
#include <cmath>
#include <documentutils.h>
#include <session.h>

namespace {
bool isNumber(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

// The report's fonts as the renderer sizes them: ten layout units a point.
QFont layoutFont(bool bold)
{
    QFont f = ReportDocument::songFont(9, bold);
    // Nine points at ten units each make 90, which puts the measured widths in the same units as
    // the page width in report().
    f.setPixelSize(90);
    return f;
}

bool isNameColumn(const QString &title)
{
    return title == QStringLiteral("产品名称") || title == QStringLiteral("名称");
}
} // namespace

ProductLinePrint::Table DocumentPrint::linesOf(const ProductLineModel &model, int kind)
{
    const Session &s = session();
    ProductLinePrint print;
    print.extended = model.extended();
    print.bothDiscounts = s.ProductLineColumns.on(2) && s.ProductLineColumns.on(13);
    print.quantityFormat = s.QuantityFormat;
    ProductLinePrint::Cells cells;
    const int columns = model.extended() ? int(model.columns().size()) : ProductLineModel::ClassicColumns;
    for (int c = 0; c < columns; ++c) {
        if (model.extended()) {
            const LineColumn &col = model.columns().at(c);
            cells.titles << col.title;
            cells.shown << col.shown;
            cells.widths << col.width;
        } else {
            // Classic lines have no column list to read. Blank entries keep the title, shown and
            // width lists as long as each row.
            cells.titles << QString();
            cells.shown << true;
            cells.widths << 0;
        }
    }
    for (int r = 0; r < model.lineCount(); ++r) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << model.cellText(r, c);
        cells.rows << row;
    }
    ProductLinePrint::Table t;
    // The short classic list spreads its name over what a 650 pixel list
    // leaves; the report then stretches the columns to the page.
    print.table(cells, kind, 650, &t);
    return t;
}

QString DocumentPrint::linesHtml(const ProductLinePrint::Table &lines, bool bilingual)
{
    return DocumentUtils::listToHtml(lines.titles, lines.rows, 0, bilingual ? 1 : 0);
}

QString DocumentPrint::leadText() const
{
    // Fax lines come first, each on its own line, then the fields are joined fieldsPerLine at a
    // time. With 3 a line, seven fields give lines of three, three and one.
    QStringList out = faxLines;
    QStringList line;
    for (const Field &f : fields) {
        const QString &l = f.label;
        // A label that already ends in a colon or a dot gets no second mark, and a label without a
        // value stays bare.
        const bool ended = l.endsWith(QStringLiteral("：")) || l.endsWith(QLatin1Char(':')) || l.endsWith(QLatin1Char('.'))
                           || f.value.isEmpty();
        line << (ended ? l : l + QStringLiteral("：")) + f.value;
        if (line.size() == fieldsPerLine) {
            out << line.join(QStringLiteral("    "));
            line.clear();
        }
    }
    if (!line.isEmpty())
        out << line.join(QStringLiteral("    "));
    return out.join(QLatin1Char('\n'));
}

QString DocumentPrint::summaryText() const
{
    QStringList out;
    if (!lines.summary.isEmpty())
        out << lines.summary;
    for (const QString &c : closing) {
        if (!c.trimmed().isEmpty())
            out << c.trimmed();
    }
    return out.join(QLatin1Char('\n'));
}

ReportDocument DocumentPrint::report() const
{
    ReportDocument doc;
    doc.ReportTitle = QStringLiteral("打印");
    doc.Title.text = title;
    doc.Title.font = ReportDocument::songFont(16, true);
    doc.Lead.text = leadText();
    doc.Headers = lines.titles;
    doc.setRows(lines.rows);
    // Each column as wide as its widest text; numbers to the right.
    const QFontMetricsF cells(layoutFont(false)), heads(layoutFont(true));
    QList<double> widths;
    double total = 0;
    int name = -1;
    for (int c = 0; c < lines.titles.size(); ++c) {
        double w = heads.horizontalAdvance(lines.titles.at(c));
        // Blank cells do not count against a numeric column, so one missing price keeps it
        // right-aligned. A table without rows aligns its titles left.
        bool numbers = !lines.rows.isEmpty();
        for (const QStringList &row : lines.rows) {
            const QString t = row.value(c);
            w = std::max(w, cells.horizontalAdvance(t));
            numbers = numbers && (t.trimmed().isEmpty() || isNumber(t));
        }
        widths << w + 44;   // the cell's padding and lines
        total += widths.last();
        doc.ColumnAlignments << (numbers ? Qt::AlignRight : Qt::AlignLeft);
        if (name < 0 && isNameColumn(lines.titles.at(c)))
            name = c;
    }
    // A table wider than the page turns the page; what is still too wide
    // is taken from the name, which wraps, so that numbers and prices
    // print whole; only when that is not enough does every column give way.
    const auto room = [&doc] { return doc.Layout.paintRect(QPageLayout::Point).width() * 10; };
    if (total > room())
        doc.Layout.setOrientation(QPageLayout::Landscape);
    // room() reads the layout anew at each call, so this excess is measured against the landscape
    // width once the page has turned.
    const double over = total - room();
    // The name gives way only if it keeps at least an eighth of the page. With room 8000 and total
    // 8600, a name of 2000 shrinks to 1400, above the 1000 required; a name of 1500 would fall to
    // 900, so all widths stay as measured. A name already below an eighth is never narrowed.
    if (over > 0 && name >= 0 && widths.at(name) - over >= std::min(widths.at(name), room() / 8))
        widths[name] -= over;
    for (double w : std::as_const(widths))
        doc.ColumnWidths << int(std::lround(w));
    doc.Summary.text = summaryText();
    doc.PageFooter.text = footer;
    doc.PageFooter.place = ReportDocument::Centre;
    doc.PageNumbers = pageNumbers;
    return doc;
}

QString DocumentPrint::text() const
{
    // An empty lead or summary still takes its place in the list and shows as a blank line.
    QStringList out{title, leadText(), lines.titles.join(QLatin1Char('\t'))};
    for (const QStringList &row : lines.rows)
        out << row.join(QLatin1Char('\t'));
    out << summaryText();
    return out.join(QLatin1Char('\n'));
}
