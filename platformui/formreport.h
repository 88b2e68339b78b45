#pragma once
#include "reportdocument.h"

class QWidget;

// The body of a form report: what a widget shows. Item views (list views,
// string grids, tables) become the report's table with their visible
// columns, header titles and column widths; any other widget (an editor's
// panel) is printed as its picture.
class FormReport
{
public:
    // Fills the document's body; the row-number column is titled
    // RowNumberTitle ("No" for form reports, empty for none). An item
    // view's model is read while the document is rendered, so the widget
    // must outlive that use.
    static void fill(ReportDocument &doc, QWidget *content, const QString &rowNumberTitle = QStringLiteral("No"));
};
