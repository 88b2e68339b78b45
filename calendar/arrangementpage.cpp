/*
 * Shows a range of months as a day grid with arrangements as coloured labels on top, and a legend
 * for editing the category colours and captions. The page reads no arrangements itself: a change
 * of year or range rebuilds the grid and emits rangeChanged, and the new entries are expected
 * through showEntries. That call fills m_bars and m_barWidgets in parallel, and layoutBars
 * positions them by shared index. Bars take their colour when created, so loadColours has to run
 * before showEntries for loaded colours to appear on them. Mouse input on the grid, the bars and
 * the caption editor arrives through eventFilter.
 */
#include "arrangementpage.h"
#include "calendarpainting.h"
#include "cellpainterdelegate.h"
#include "colourcategorydelegate.h"

#include <clickwatcher.h>
#include <QActionGroup>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <clock.h>
#include <dialogs.h>
#include <modalrunner.h>

namespace {

const char *const kMonthNames[] = {"一月", "二月", "三月", "四月", "五月", "六月",
                                   "七月", "八月", "九月", "十月", "十一月", "十二月"};

} // namespace

ArrangementPage::ArrangementPage(QMenu *contextMenu, QWidget *parent)
    : QWidget(parent), m_contextMenu(contextMenu)
{
    setObjectName(QStringLiteral("TabSheet5"));
    // The constructor leaves only the weekday row in the grid; the month rows appear with the
    // first BuildYearGrid, which it does not call.
    RangeYear = Clock::today().year();
    buildUi();
}

void ArrangementPage::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto *top = new QHBoxLayout(Panel5);
    top->setContentsMargins(2, 2, 2, 2);
    SpeedButton4 = new QToolButton(Panel5);
    SpeedButton4->setObjectName(QStringLiteral("SpeedButton4"));
    SpeedButton4->setText(QStringLiteral("◀"));
    SpeedButton4->setToolTip(QStringLiteral("上一年"));
    Label3 = new QLabel(Panel5);
    Label3->setObjectName(QStringLiteral("Label3"));
    SpeedButton5 = new QToolButton(Panel5);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5->setText(QStringLiteral("▶"));
    SpeedButton5->setToolTip(QStringLiteral("下一年"));
    btnRange = new QToolButton(Panel5);
    btnRange->setObjectName(QStringLiteral("btnRange"));
    btnRange->setText(ArrangementLayout::rangeCaption(ArrangementLayout::WholeYear));
    pmYear = new QMenu(btnRange);
    pmYear->setObjectName(QStringLiteral("pmYear"));
    auto *group = new QActionGroup(pmYear);
    // The actions are added in enum order, so an action's index in pmYear equals its range;
    // chooseRange relies on that. The group is exclusive, so checking one unchecks the others.
    for (int k = ArrangementLayout::Q1; k <= ArrangementLayout::WholeYear; ++k) {
        QAction *a = pmYear->addAction(ArrangementLayout::rangeCaption(k));
        a->setCheckable(true);
        a->setChecked(k == RangeKind);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, k] { chooseRange(k); });
    }
    connect(btnRange, &QToolButton::clicked, this,
            [this] { pmYear->popup(btnRange->mapToGlobal(QPoint(0, btnRange->height()))); });
    top->addWidget(SpeedButton4);
    top->addWidget(Label3);
    top->addWidget(SpeedButton5);
    top->addWidget(btnRange);
    sgColor = new QTableWidget(2, 8, Panel5);
    sgColor->setObjectName(QStringLiteral("sgColor"));
    sgColor->horizontalHeader()->hide();
    sgColor->verticalHeader()->hide();
    sgColor->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sgColor->verticalHeader()->setMinimumSectionSize(1);
    sgColor->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgColor->setSelectionMode(QAbstractItemView::SingleSelection);
    // Two rows plus 4 pixels, at least 44. The scroll bars are off, so a lower table would cut off
    // the second row of categories.
    sgColor->setFixedHeight(2 * qMax(20, fontMetrics().height() + 4) + 4);
    sgColor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgColor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgColor->setItemDelegate(new ColourCategoryDelegate(sgColor));
    // Each cell needs an item from the start, because loadColours and the setters write through
    // item() without a null check.
    for (int r = 0; r < 2; ++r) {
        sgColor->setRowHeight(r, qMax(20, fontMetrics().height() + 4));
        for (int c = 0; c < 8; ++c)
            sgColor->setItem(r, c, new QTableWidgetItem);
    }
    top->addWidget(sgColor, 1);
    // As a child of the viewport the editor shares the coordinates of visualItemRect, which
    // legendClicked uses to place it over a cell.
    edtClCap = new QLineEdit(sgColor->viewport());
    edtClCap->setObjectName(QStringLiteral("edtClCap"));
    edtClCap->hide();
    edtClCap->installEventFilter(this);
    root->addWidget(Panel5);

    // Row 0 holds the weekdays and column 0 the month names, hence one column more than
    // DayColumns. The month rows are added by BuildYearGrid.
    sgYear = new QTableWidget(1, ArrangementLayout::DayColumns + 1, this);
    sgYear->setObjectName(QStringLiteral("sgYear"));
    sgYear->horizontalHeader()->hide();
    sgYear->verticalHeader()->hide();
    // Lets the 37 day columns shrink below the style's own minimum when the window is narrow.
    sgYear->horizontalHeader()->setMinimumSectionSize(1);
    sgYear->verticalHeader()->setMinimumSectionSize(1);
    sgYear->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgYear->setSelectionMode(QAbstractItemView::ContiguousSelection);
    sgYear->setShowGrid(false);
    sgYear->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgYear->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgYear->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgYear, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (m_contextMenu)
            m_contextMenu->popup(sgYear->viewport()->mapToGlobal(pos));
    });
    sgYear->setItemDelegate(new CellPainterDelegate(
        [this](QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) { paintDay(p, o, i); }, sgYear));
    // In a scroll area the mouse events go to the viewport, not to the table, so the filter has to
    // sit there.
    sgYear->viewport()->installEventFilter(this);
    sgYear->setColumnWidth(0, 60);
    sgYear->setRowHeight(0, 20);
    for (int c = 1; c <= ArrangementLayout::DayColumns; ++c) {
        // Columns 1, 8, 15 and so on get index 0; these are the columns in which dayColumn places
        // Sundays.
        auto *item = new QTableWidgetItem(CalendarPainting::weekdayShort((c - 1) % 7));
        item->setFlags(Qt::ItemIsEnabled);
        sgYear->setItem(0, c, item);
    }
    root->addWidget(sgYear, 1);

    // Stops itself on its first timeout, so it works as a single shot. Starting it again within
    // the 500 ms restarts the wait, and several changes in a row lead to one rangeChanged.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        emit rangeChanged();
    });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { stepYear(-1); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { stepYear(1); });
    // The legend's clicks act on the cell under the pointer, beside the
    // cells on the current one.
    const auto onLegend = [this](void (ArrangementPage::*act)(int, int)) {
        return [this, act](const QModelIndex &at) {
            const int row = at.isValid() ? at.row() : sgColor->currentRow();
            const int column = at.isValid() ? at.column() : sgColor->currentColumn();
            // The current row and column are -1 while no cell is current, so a click beside the
            // cells may have nothing to act on.
            if (row >= 0 && column >= 0 && sgColor->item(row, column))
                (this->*act)(row, column);
        };
    };
    ClickWatcher::onDoubleClick(sgColor, ClickWatcher::Beside::KeepCurrent, onLegend(&ArrangementPage::legendDoubleClicked));
    ClickWatcher::onClick(sgColor, ClickWatcher::Beside::KeepCurrent, onLegend(&ArrangementPage::legendClicked));
    connect(edtClCap, &QLineEdit::editingFinished, this, [this] { storeCaption(); });
}

QDate ArrangementPage::rangeFirstDay() const
{
    return QDate(RangeYear, firstMonth(), 1);
}

QDate ArrangementPage::rangeLastDay() const
{
    return QDate(RangeYear, lastMonth(), 1).addMonths(1).addDays(-1);
}

void ArrangementPage::chooseRange(int kind)
{
    // Values outside the enum are clamped rather than refused: 9 becomes WholeYear.
    RangeKind = qBound(int(ArrangementLayout::Q1), kind, int(ArrangementLayout::WholeYear));
    const QList<QAction *> actions = pmYear->actions();
    // setChecked does not emit triggered, so this does not call chooseRange again.
    if (RangeKind < actions.size())
        actions.at(RangeKind)->setChecked(true);
    btnRange->setText(ArrangementLayout::rangeCaption(RangeKind));
    // The grid is rebuilt before the signal, so a receiver that answers with showEntries at once
    // finds the rows of the new range.
    BuildYearGrid();
    emit rangeChanged();
}

void ArrangementPage::stepYear(int step)
{
    const int y = RangeYear + step;
    // The years 1910 and 2050 are still allowed. A step beyond them changes nothing and emits
    // nothing.
    if (y < 1910 || y > 2050)
        return;
    RangeYear = y;
    BuildYearGrid();
    emit rangeChanged();
}

void ArrangementPage::BuildYearGrid()
{
    sgYear->setUpdatesEnabled(false);
    // One more for the inclusive count and one for the weekday row: the second quarter gives 6 - 4
    // + 2 = 4 rows.
    const int rows = lastMonth() - firstMonth() + 2;
    sgYear->setRowCount(rows);
    for (int r = 1; r < rows; ++r) {
        const int m = firstMonth() + r - 1;
        for (int c = 0; c <= ArrangementLayout::DayColumns; ++c) {
            // Existing items are reused. The table deletes the items of rows it drops, so a longer
            // range after a shorter one finds empty places to fill.
            QTableWidgetItem *item = sgYear->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                sgYear->setItem(r, c, item);
            }
            if (c == 0) {
                item->setText(QString::fromUtf8(kMonthNames[m - 1]));
                item->setFlags(Qt::ItemIsEnabled);
            } else {
                const int day = ArrangementLayout::dayAt(RangeYear, m, c);
                // An empty text marks a cell without a day, and paintDay goes by it. Such cells
                // stay selectable because a drag may start or end in them.
                item->setText(day > 0 ? QString::number(day) : QString());
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
        }
    }
    Label3->setText(QString::number(RangeYear) + QStringLiteral("年"));
    // The row count may have changed, so row heights and bar positions have to be computed again.
    layoutBars();
    sgYear->setUpdatesEnabled(true);
}

void ArrangementPage::loadColours()
{
    // After a failed load the legend is still filled, with whatever m_colours holds then.
    if (!m_colours.load())
        Dialogs::dbError();
    // The reverse of categoryOfCell: category 11 sits in row 1, column 3.
    for (int cat = 0; cat < ColourCategories::Count; ++cat)
        sgColor->item(cat / 8, cat % 8)->setText(m_colours.itemText(cat));
}

QString ArrangementPage::barStyle(const QColor &c) const
{
    // The white top and left edges keep touching bars of the same colour apart. QColor::name()
    // gives the #rrggbb form that style sheets accept.
    return QStringLiteral("QLabel{background:%1;border:none;border-top:1px solid white;border-left:1px solid white;"
                          "padding:1px 0 0 2px;}")
        .arg(c.name());
}

void ArrangementPage::showEntries(const QList<ScheduleEntry> &entries)
{
    Label3->setText(QString::number(RangeYear) + QStringLiteral("年"));
    setUpdatesEnabled(false);
    // The labels are deleted at once, not with deleteLater, so this must not run inside an event
    // handler of a bar. entryChanged therefore goes through Timer1.
    qDeleteAll(m_barWidgets);
    m_barWidgets.clear();
    m_bars.clear();
    for (const ScheduleEntry &e : entries) {
        // An entry without a valid end counts as a single day, that of exec.
        const QDate end = e.to.isValid() ? e.to.date() : e.exec.date();
        const QList<ArrangementLayout::Bar> bars = ArrangementLayout::split(e.id, e.kind, e.exec.date(), end,
                                                                            RangeYear, firstMonth(), lastMonth());
        // An arrangement that touches three months gets three labels with the same entryId, and a
        // double click on any of them opens it.
        for (const ArrangementLayout::Bar &b : bars) {
            auto *w = new QLabel(e.hint, sgYear->viewport());
            w->setObjectName(QStringLiteral("bar%1").arg(e.id));
            w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            w->setStyleSheet(barStyle(m_colours.colour(e.kind)));
            // The dates are those of the whole arrangement within the range, not just of this
            // month's bar.
            w->setToolTip(e.hint + QStringLiteral("\n地点：") + e.place + QStringLiteral("\n内容：") + e.content
                          + QStringLiteral("\n时间：从 ") + b.start.toString(QStringLiteral("yyyy-MM-dd"))
                          + QStringLiteral(" 到 ") + b.end.toString(QStringLiteral("yyyy-MM-dd")));
            w->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint &pos) {
                if (m_contextMenu)
                    m_contextMenu->popup(w->mapToGlobal(pos));
            });
            // The bars have no double-click handling of their own; eventFilter recognises them by
            // the entryId property.
            w->installEventFilter(this);
            w->setProperty("entryId", e.id);
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            w->show();
            m_barWidgets << w;
            m_bars << b;
        }
    }
    layoutBars();
    setUpdatesEnabled(true);
}

void ArrangementPage::layoutBars()
{
    // Column 0 is made wide enough for the longest month name in the current font, and the day
    // columns share the rest of the viewport.
    const QList<int> widths = ArrangementLayout::columnWidths(
        sgYear->viewport()->width(), qMax(60, fontMetrics().horizontalAdvance(QStringLiteral("十二月")) + 10));
    for (int c = 0; c < widths.size(); ++c)
        sgYear->setColumnWidth(c, widths.at(c));
    const int rows = sgYear->rowCount();
    const int line = fontMetrics().height();
    const int maxBar = qMax(20, line + 4);
    sgYear->setRowHeight(0, qMax(20, line + 4));
    sgYear->setColumnWidth(0, qMax(60, fontMetrics().horizontalAdvance(QStringLiteral("十二月")) + 10));
    // The month rows share the height below the weekday row. With a viewport of 500 and a weekday
    // row of 20, twelve months get 480 / 12 = 40 each. Below 24 they do not shrink further.
    const int rowHeight = rows > 1 ? qMax(24, (sgYear->viewport()->height() - sgYear->rowHeight(0)) / (rows - 1)) : 20;
    for (int r = 1; r < rows; ++r)
        sgYear->setRowHeight(r, rowHeight);
    // Bar rows count from 1 and a range has at most 12 months, so 13 slots allow indexing by row
    // directly. The bars are counted first because their height depends on how many share the row.
    QList<int> inRow(13, 0);
    for (const ArrangementLayout::Bar &b : m_bars)
        if (b.row >= 0 && b.row < inRow.size())
            ++inRow[b.row];
    QList<int> placed(13, 0);
    for (int i = 0; i < m_bars.size(); ++i) {
        const ArrangementLayout::Bar &b = m_bars.at(i);
        const int h = ArrangementLayout::barHeight(rowHeight, inRow.value(b.row), maxBar);
        // placed counts the bars already stacked in the row: with a height of 15, the third one
        // starts 30 pixels below the row's top. The row and column positions are valid only
        // because the sizes were set above.
        const int top = sgYear->rowViewportPosition(b.row) + h * placed[b.row]++;
        const int left = sgYear->columnViewportPosition(b.column);
        int width = 0;
        // Summed column by column, because some day columns are one pixel wider than others.
        for (int c = b.column; c < b.column + b.days && c < widths.size(); ++c)
            width += widths.at(c);
        m_barWidgets.at(i)->setGeometry(left, top, width, h);
    }
}

void ArrangementPage::paintDay(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const
{
    const QString text = i.data().toString();
    const QRect r = o.rect;
    p->save();
    // Tested before the column, so the corner cell is painted as part of the weekday row.
    if (i.row() == 0) {
        p->fillRect(r, QColor(0xA0, 0xAC, 0xB3));
        p->setPen(Qt::white);
        p->drawText(r, Qt::AlignCenter, text);
    } else if (i.column() == 0) {
        p->fillRect(r, Qt::white);
        p->setPen(Qt::black);
        p->drawText(r.adjusted(3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    } else if (text.isEmpty()) {
        p->fillRect(r, CalendarPainting::Tinted);
        p->setPen(QColor(0xC0, 0xC0, 0xC0));
        p->drawLine(r.bottomLeft(), r.bottomRight());
    } else {
        const bool selected = o.state & QStyle::State_Selected;
        // 0 is Sunday and 6 Saturday, so columns 1, 7, 8, 14 and so on get the weekend colour.
        const int weekday = (i.column() - 1) % 7;
        p->fillRect(r, selected ? QColor(0x00, 0x80, 0xFF)
                       : (weekday == 0 || weekday == 6) ? QColor(0xFF, 0xFF, 0xCC)
                                                        : QColor(Qt::white));
        p->setPen(selected ? QColor(0x00, 0x80, 0xC0) : CalendarPainting::Tinted);
        // One pixel smaller, because drawRect with a thin pen paints one pixel beyond the
        // rectangle's width and height.
        p->drawRect(r.adjusted(0, 0, -1, -1));
        p->setPen(QColor(0x80, 0x80, 0x80));
        p->drawLine(r.topLeft(), r.topRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
        const QModelIndex leftCell = i.siblingAtColumn(i.column() - 1);
        const QModelIndex rightCell = i.siblingAtColumn(i.column() + 1);
        // A side line is drawn only where the run of days ends, which gives each month a closed
        // outline. Column 1 needs its own test, since its left neighbour holds the month name and
        // is never empty.
        if (i.column() == 1 || leftCell.data().toString().isEmpty())
            p->drawLine(r.topLeft(), r.bottomLeft());
        // Column 37 has no right neighbour, so the index is invalid there.
        if (!rightCell.isValid() || rightCell.data().toString().isEmpty())
            p->drawLine(r.topRight(), r.bottomRight());
        p->setPen(selected ? QColor(Qt::white) : QColor(0xC0, 0xC0, 0xC0));
        p->drawText(r.adjusted(2, 0, 0, -1), Qt::AlignLeft | Qt::AlignBottom, text);
    }
    p->restore();
}

bool ArrangementPage::setCategoryColour(int category, const QColor &colour)
{
    // The colour is stored first; if that fails, legend and bars keep the old one.
    if (!m_colours.setColour(category, colour)) {
        Dialogs::dbError();
        return false;
    }
    sgColor->item(category / 8, category % 8)->setText(m_colours.itemText(category));
    // The existing labels are restyled in place, so a new colour needs no reload of the entries.
    for (int i = 0; i < m_bars.size(); ++i)
        if (m_bars.at(i).category == category)
            m_barWidgets.at(i)->setStyleSheet(barStyle(colour));
    return true;
}

bool ArrangementPage::setCategoryName(int category, const QString &name)
{
    if (!m_colours.setName(category, name)) {
        Dialogs::dbError();
        return false;
    }
    // Only the legend shows category names, so the bars need no update here.
    sgColor->item(category / 8, category % 8)->setText(m_colours.itemText(category));
    return true;
}

void ArrangementPage::legendDoubleClicked(int row, int column)
{
    const int category = categoryOfCell(row, column);
    QColorDialog dialog(m_colours.colour(category), this);
    dialog.setObjectName(QStringLiteral("ColorDialog1"));
    if (ModalRunner::run(&dialog) != QDialog::Accepted)
        return;
    setCategoryColour(category, dialog.currentColor());
}

void ArrangementPage::legendClicked(int row, int column)
{
    const int cell = categoryOfCell(row, column);
    // The first click on a cell only remembers it; a further click on the same cell opens the
    // caption editor. Clicking another cell starts over with that one.
    if (cell != m_lastLegendCell) {
        m_lastLegendCell = cell;
        return;
    }
    const QRect r = sgColor->visualItemRect(sgColor->item(row, column));
    m_editedCategory = cell;
    edtClCap->setGeometry(r.left(), r.top(), qMax(20, r.width() - 10), r.height());
    edtClCap->setText(m_colours.name(cell));
    edtClCap->show();
    edtClCap->setFocus();
}

void ArrangementPage::storeCaption()
{
    // editingFinished can arrive twice for one edit, since hiding the focused editor makes it lose
    // the focus. The category is therefore reset before hide(), and the second call returns here.
    if (m_editedCategory < 0 || !edtClCap->isVisible())
        return;
    const int category = m_editedCategory;
    m_editedCategory = -1;
    edtClCap->hide();
    setCategoryName(category, edtClCap->text());
}

void ArrangementPage::dragBetween(int fromRow, int fromColumn, int toRow, int toColumn)
{
    // Puts the two cells in reading order, by row and then by column: a drag from row 3, column 5
    // up to row 2, column 9 is treated as running from 2/9 to 3/5.
    if (toRow < fromRow || (toRow == fromRow && toColumn < fromColumn)) {
        std::swap(fromRow, toRow);
        std::swap(fromColumn, toColumn);
    }
    QDate start;
    QDate end;
    // Drags that touch the weekday row or the month names are ignored. toRow needs no check, being
    // at least fromRow after the swap.
    if (fromRow < 1 || fromColumn < 1 || toColumn < 1
        || !ArrangementLayout::dragRange(RangeYear, firstMonth(), fromRow, fromColumn, toRow, toColumn, &start, &end))
        return;
    emit newArrangementRequested(start, end);
}

void ArrangementPage::entryChanged()
{
    // The bars are freed by the refresh: it runs after the bar's own
    // double click has been handled.
    Timer1->start();
}

bool ArrangementPage::eventFilter(QObject *watched, QEvent *event)
{
    // Press and release are only observed and still passed on, so the grid's own selection keeps
    // working.
    if (watched == sgYear->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QModelIndex cell = sgYear->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (event->type() == QEvent::MouseButtonPress) {
            // The point holds the column in x and the row in y. A press outside the cells stores
            // -1, so the release that follows starts nothing.
            m_dragFrom = cell.isValid() ? QPoint(cell.column(), cell.row()) : QPoint(-1, -1);
        } else if (cell.isValid() && m_dragFrom.y() >= 0) {
            const QPoint from = m_dragFrom;
            // Cleared at once, so a release without a new press cannot repeat the drag.
            m_dragFrom = QPoint(-1, -1);
            // After the grid has taken the release itself.
            QTimer::singleShot(0, this, [this, from, cell] {
                dragBetween(from.y(), from.x(), cell.row(), cell.column());
            });
        }
    }
    // The filter sees the resize before the table has handled it, so the layout waits for the next
    // pass of the event loop.
    if (watched == sgYear->viewport() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { layoutBars(); });
    if (watched == edtClCap && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return) {
        // Moving the focus away makes the editor emit editingFinished, which stores the caption.
        // The key itself is consumed here.
        sgColor->setFocus();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Only the bars carry this property. For the grid and the caption editor the value is
        // invalid, and their double clicks take the normal path.
        const QVariant id = watched->property("entryId");
        if (id.isValid()) {
            emit entryOpenRequested(id.toInt());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ArrangementPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Lays out at once for the page's new size; a resize of the grid's viewport queues its own
    // pass in eventFilter.
    layoutBars();
}
