/*
 * Turns what a widget shows into a report body, either a table read from an item view or one
 * picture of the widget. The table keeps a link to the view's model: headings, widths, alignments
 * and the row count are taken at once, the cells later.
 */
#include "formreport.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <QWidget>
#include <memory>

void FormReport::fill(ReportDocument &doc, QWidget *content, const QString &rowNumberTitle)
{
    doc.Headers.clear();
    doc.ColumnWidths.clear();
    doc.ColumnAlignments.clear();
    doc.FormImage = QImage();
    doc.FormDrawing = QPicture();
    doc.RowNumberTitle.clear();
    QHeaderView *header = nullptr;
    const QAbstractItemModel *model = nullptr;
    if (auto *tree = qobject_cast<QTreeView *>(content)) {
        header = tree->header();
        model = tree->model();
    } else if (auto *table = qobject_cast<QTableView *>(content)) {
        header = table->horizontalHeader();
        model = table->model();
    }
    if (!model || !header) {
        doc.FormImage = content->grab().toImage();
        return;
    }
    // Visible columns in the order the user sees them.
    auto columns = std::make_shared<QList<int>>();
    // With columns A, B, C, C dragged to the front and B hidden, the list becomes 2, 0.
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        if (c < 0 || header->isSectionHidden(c))
            continue;
        *columns << c;
        doc.Headers << model->headerData(c, Qt::Horizontal).toString();
        doc.ColumnWidths << header->sectionSize(c);
        const QVariant align = model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole);
        doc.ColumnAlignments << (align.isValid() ? Qt::Alignment(align.toInt()) : Qt::AlignLeft);
    }
    doc.RowNumberTitle = rowNumberTitle;
    // Only top-level rows count. The lambda shares ownership of columns, since it runs after
    // fill() has returned.
    doc.setRowSource(model->rowCount(), [model, columns](int r, int c) {
        return model->index(r, columns->at(c)).data().toString();
    });
}
