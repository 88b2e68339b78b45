/*
 * Shows a copy of a line grid whose rows the user can tick, and copies the ticked rows into
 * another grid. CopyTickedLines works in both directions: Mode 0 fills a grid and appends a hidden
 * last column holding "1" for a ticked row, Mode 1 copies the rows marked "1" and drops that
 * column. The click handlers change only that column's text, which the delegate draws as a box in
 * the line number column. Ticks therefore mean something only once Mode 0 has filled the dialog's
 * grid.
 */
#include "linetickdialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cursorwatch.h>
#include <linecolumncatalogue.h>

namespace {
// A cell that never got an item reads as empty, so a missing tick counts as not ticked.
QString cellText(const QTableWidget *g, int r, int c)
{
    const QTableWidgetItem *it = g->item(r, c);
    return it ? it->text() : QString();
}

// An existing item is reused and only its text changes; the grid takes ownership of a new one.
void setCellText(QTableWidget *g, int r, int c, const QString &text)
{
    if (QTableWidgetItem *it = g->item(r, c))
        it->setText(text);
    else
        g->setItem(r, c, new QTableWidgetItem(text));
}

// Rows: title light blue, then white and light grey in turn; the line
// number column of a line row shows its tick mark.
class TickDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int row = index.row();
        const QColor fill = row == 0 ? QColor(225, 240, 255) : (row % 2 ? Qt::white : QColor(238, 238, 238));
        // The base class paint is not called, so selection and focus leave no mark on a cell.
        p->fillRect(option.rect, fill);
        p->drawText(option.rect.adjusted(2, 2, -2, -2), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
        if (index.column() != LineColumnCatalogue::RowNoColumn || row == 0)
            return;
        const auto *grid = qobject_cast<const QTableWidget *>(parent());
        const bool on = grid && cellText(grid, row, grid->columnCount() - 1).trimmed() == QLatin1String("1");
        const QRect box(option.rect.right() - 20, option.rect.top() + (option.rect.height() - 14) / 2, 14, 14);
        // The same painter may go on to other cells, whose text takes its current pen, so the
        // box's pen and brush must not stay set.
        p->save();
        p->setPen(QColor(90, 90, 90));
        p->setBrush(Qt::white);
        p->drawRect(box);
        if (on) {
            p->setPen(QPen(QColor(0, 128, 0), 2));
            p->drawLine(box.left() + 3, box.center().y(), box.center().x() - 1, box.bottom() - 3);
            p->drawLine(box.center().x() - 1, box.bottom() - 3, box.right() - 2, box.top() + 3);
        }
        p->restore();
    }
};
} // namespace

LineTickDialog::LineTickDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FmSelProListAgain"));
    setWindowTitle(QStringLiteral("复选产品"));
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("Pnl_Topc"));
    auto *bar = new QHBoxLayout(top);
    bar->setContentsMargins(4, 2, 4, 2);
    auto *hint = new QLabel(QStringLiteral("鼠标在第一列点选"), top);
    auto button = [top, bar](QToolButton *&b, const char *name, const char *text, const char *tip) {
        b = new QToolButton(top);
        b->setObjectName(QLatin1String(name));
        b->setText(QString::fromUtf8(text));
        if (tip)
            b->setToolTip(QString::fromUtf8(tip));
        bar->addWidget(b);
    };
    bar->addWidget(hint);
    bar->addStretch(1);
    button(SBtn_SelectAllTitle_SF, "SBtn_SelectAllTitle_SF", "全选", nullptr);
    button(SBtn_UnSelectAllTitle_SF, "SBtn_UnSelectAllTitle_SF", "反选", nullptr);
    button(SBtn_Save, "SBtn_Save", "确定", "保存");
    button(SBtn_Close, "SBtn_Close", "取消", "关闭");
    SG_Main = new QTableWidget(this);
    SG_Main->setObjectName(QStringLiteral("SG_Main"));
    SG_Main->setFont(QFont(QStringLiteral("宋体"), 9));
    SG_Main->verticalHeader()->setDefaultSectionSize(20);
    SG_Main->verticalHeader()->hide();
    SG_Main->horizontalHeader()->hide();
    SG_Main->setShowGrid(true);
    SG_Main->setSelectionMode(QAbstractItemView::ContiguousSelection);
    SG_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid has to be the delegate's parent: paint() finds the tick column through it, and
    // setItemDelegate() takes no ownership.
    SG_Main->setItemDelegate(new TickDelegate(SG_Main));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(top);
    layout->addWidget(SG_Main, 1);
    setFixedSize(684, 372);
    // A cell is selected when it becomes current, by a click, the keys or a
    // drag, and when the current cell is clicked again.
    CursorWatch::onSet(SG_Main, CursorWatch::Unit::Cell,
                       [this](const QModelIndex &cell) { SG_MainSelectCell(cell.row(), cell.column()); });
    connect(SBtn_SelectAllTitle_SF, &QToolButton::clicked, this, &LineTickDialog::SBtn_SelectAllTitle_SFClick);
    connect(SBtn_UnSelectAllTitle_SF, &QToolButton::clicked, this, &LineTickDialog::SBtn_UnSelectAllTitle_SFClick);
    // Both buttons only close the dialog with a result; the ticked rows leave the grid through a
    // Mode 1 copy.
    connect(SBtn_Save, &QToolButton::clicked, this, &QDialog::accept);
    connect(SBtn_Close, &QToolButton::clicked, this, &QDialog::reject);
}

// The ticks are in whatever column is last, so a column appended after them would be read as the
// ticks.
int LineTickDialog::tickColumn() const
{
    return SG_Main->columnCount() - 1;
}

bool LineTickDialog::ticked(int row) const
{
    return cellText(SG_Main, row, tickColumn()).trimmed() == QLatin1String("1");
}

// A changed tick refreshes its own hidden cell, not the line number cell where the box is drawn,
// so the whole viewport is repainted.
void LineTickDialog::repaintTicks()
{
    SG_Main->viewport()->update();
}

// Returns Target's row count, title included; a Mode other than 0 or 1 only clears the cells.
int LineTickDialog::CopyTickedLines(QTableWidget *Source, QTableWidget *Target, int Mode)
{
    Target->clearContents();
    if (Mode == 0) {
        Target->setRowCount(Source->rowCount());
        Target->setColumnCount(Source->columnCount() + 1);
        for (int c = 0; c < Source->columnCount(); ++c) {
            Target->setColumnWidth(c, Source->columnWidth(c));
            Target->setColumnHidden(c, Source->isColumnHidden(c));
        }
        if (Target->rowCount() > 0)
            Target->setRowHeight(0, Source->rowHeight(0));
        for (int r = 0; r < Source->rowCount(); ++r) {
            for (int c = 0; c < Source->columnCount(); ++c)
                setCellText(Target, r, c, cellText(Source, r, c));
            // The title row is ticked too, which is what carries it over in Mode 1.
            setCellText(Target, r, Source->columnCount(), QStringLiteral("1"));
        }
        Target->setColumnWidth(LineColumnCatalogue::RowNoColumn, 40);
        Target->setColumnHidden(LineColumnCatalogue::RowNoColumn, false);
        Target->setColumnHidden(Source->columnCount(), true);
    } else if (Mode == 1) {
        const int tick = Source->columnCount() - 1;
        Target->setColumnCount(tick);
        Target->setRowCount(2);
        int next = 0;
        for (int r = 0; r < Source->rowCount(); ++r) {
            if (cellText(Source, r, tick).trimmed() != QLatin1String("1"))
                continue;
            for (int c = 0; c < tick; ++c)
                setCellText(Target, next, c, cellText(Source, r, c));
            if (next > 0)
                setCellText(Target, next, LineColumnCatalogue::RowNoColumn, QString::number(next));
            ++next;
            Target->setRowCount(next + 1);
        }
        // The loop leaves a blank row after the last one copied. Two ticked lines give 4 rows, cut
        // to 3 here; with none ticked the 2 rows stay, the title and a blank line.
        if (Target->rowCount() > 2 && cellText(Target, Target->rowCount() - 1, LineColumnCatalogue::RowNoColumn).isEmpty())
            Target->setRowCount(Target->rowCount() - 1);
    }
    return Target->rowCount();
}

void LineTickDialog::SG_MainSelectCell(int row, int column)
{
    if (column != LineColumnCatalogue::RowNoColumn || row < 1)
        return;
    setCellText(SG_Main, row, tickColumn(), ticked(row) ? QStringLiteral("0") : QStringLiteral("1"));
    repaintTicks();
}

void LineTickDialog::SBtn_SelectAllTitle_SFClick()
{
    // Starts below the title, whose tick must stay: without it Mode 1 would put the first ticked
    // line in row 0, unnumbered.
    for (int r = 1; r < SG_Main->rowCount(); ++r)
        setCellText(SG_Main, r, tickColumn(), QStringLiteral("1"));
    repaintTicks();
}

void LineTickDialog::SBtn_UnSelectAllTitle_SFClick()
{
    for (int r = 1; r < SG_Main->rowCount(); ++r)
        setCellText(SG_Main, r, tickColumn(), ticked(r) ? QStringLiteral("0") : QStringLiteral("1"));
    repaintTicks();
}
