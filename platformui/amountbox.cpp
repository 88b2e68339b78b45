#include "amountbox.h"

#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

QString AmountBox::widest()
{
    return QStringLiteral("-9999999999999.99");
}

void AmountBox::fit(QLineEdit *edit)
{
    // The text, the editor's own margin of 2 pixels a side, its text
    // margins and its frame, and a pixel for the cursor.
    const QMargins text = edit->textMargins();
    const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
    const int need = edit->fontMetrics().horizontalAdvance(widest()) + 2 * 2 + text.left() + text.right()
                     + 2 * frame + 2;
    if (edit->minimumWidth() == edit->maximumWidth())
        edit->setFixedWidth(std::max(edit->maximumWidth(), need));
    else
        edit->setMinimumWidth(std::max(edit->minimumWidth(), need));
}

void AmountBox::fitColumn(QTableWidget *grid, int column)
{
    if (column < 0 || column >= grid->columnCount() || grid->isColumnHidden(column) || grid->columnWidth(column) < 1)
        return;
    // The cell's text margins and its grid line.
    const int need = QFontMetrics(grid->font()).horizontalAdvance(widest()) + 10;
    if (grid->columnWidth(column) < need)
        grid->setColumnWidth(column, need);
}
