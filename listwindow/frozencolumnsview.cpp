/*
 * Lays a second table view over the left edge of a base table, sharing its model and selection, so
 * that the first columns stay put while the rest scroll. Signals from the base's headers, scroll
 * bar and model keep widths, row heights, position and column set equal. syncColumns() decides
 * which columns show and whether the overlay is visible at all, then placeOverBase() computes its
 * rectangle; resizing the base repeats only the second step.
 */
#include "frozencolumnsview.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

FrozenColumnsView::FrozenColumnsView(QTableView *base)
    : QTableView(base)
    , m_base(base)
    , m_baseHeader(base->horizontalHeader())
    , m_baseRows(base->verticalHeader())
    , m_baseViewport(base->viewport())
{
    setObjectName(base->objectName() + QStringLiteral("_Fixed"));
    // The model and selection model are read once, here, so the base must already have its model.
    // The order matters too: setModel() installs a new selection model, which the next line
    // replaces with the shared one.
    setModel(base->model());
    setSelectionModel(base->selectionModel());
    setSelectionBehavior(base->selectionBehavior());
    setSelectionMode(base->selectionMode());
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Keyboard focus stays with the base table, so key presses keep going there.
    setFocusPolicy(Qt::NoFocus);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(base->verticalHeader()->defaultSectionSize());
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(base->verticalScrollMode());
    setFrameShape(QFrame::NoFrame);
    // A thin line marks where the scrolling part begins.
    setStyleSheet(QStringLiteral("QTableView { border-right: 1px solid palette(mid); }"));
    followBase();
    hide();

    connect(base->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (column < m_count) {
            setColumnWidth(column, size);
            placeOverBase();
        }
    });
    connect(base->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { setRowHeight(row, size); });
    // The two scroll bars drive each other. This does not loop, because setValue() emits
    // valueChanged only when the value really changes.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, base->verticalScrollBar(), &QScrollBar::setValue);
    connect(base->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    for (auto signal : {&QAbstractItemModel::columnsInserted, &QAbstractItemModel::columnsRemoved})
        connect(model(), signal, this, &FrozenColumnsView::syncColumns);
    connect(model(), &QAbstractItemModel::modelReset, this, &FrozenColumnsView::syncColumns);
    connect(model(), &QAbstractItemModel::headerDataChanged, this, &FrozenColumnsView::syncColumns);
    base->installEventFilter(this);
    base->viewport()->installEventFilter(this);   // its height is known only after the table's resize
    // A double click or a pop-up menu on the fixed part means the same row
    // of the table.
    connect(this, &QAbstractItemView::doubleClicked, base, &QAbstractItemView::doubleClicked);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, base, [this](const QPoint &p) {
        // The point arrives in this viewport's coordinates, so it goes through global ones into
        // the base viewport's; handlers of the base's menu can then look up the row as usual.
        emit m_base->customContextMenuRequested(m_base->viewport()->mapFromGlobal(viewport()->mapToGlobal(p)));
    });
}

void FrozenColumnsView::setFrozenCount(int count)
{
    m_count = std::max(count, 0);
    syncColumns();
}

void FrozenColumnsView::followBase()
{
    setPalette(m_base->palette());
    setAlternatingRowColors(m_base->alternatingRowColors());
    setFont(m_base->font());
}

void FrozenColumnsView::syncColumns()
{
    if (!baseIntact())
        return;
    const int n = model()->columnCount();
    // Freezing needs at least one column left to scroll: with 8 columns a count of 3 shows the
    // overlay, while 0 or 8 hides it.
    const bool on = m_count > 0 && m_count < n;
    for (int c = 0; c < n; ++c) {
        setColumnHidden(c, c >= m_count);
        if (c < m_count)
            setColumnWidth(c, m_base->columnWidth(c));
    }
    setVisible(on);
    if (on) {
        placeOverBase();
        // Both are children of the base table, so stacking order decides which one is seen; the
        // overlay has to lie above the scrolling viewport.
        m_base->viewport()->stackUnder(this);
        raise();
    }
}

void FrozenColumnsView::placeOverBase()
{
    if (!baseIntact())
        return;
    int width = 0;
    for (int c = 0; c < m_count && c < model()->columnCount(); ++c)
        width += m_base->columnWidth(c);
    const int f = m_base->frameWidth();
    const int left = m_base->verticalHeader()->isVisible() ? m_base->verticalHeader()->width() : 0;
    // For example, with frozen widths 80 and 120, a frame of 1 and a row header of 30, the overlay
    // starts at x 31, y 1 and is 201 wide. Its height covers the column header plus the viewport.
    setGeometry(f + left, f, width + 1, m_base->viewport()->height() + m_base->horizontalHeader()->height());
    horizontalHeader()->setFixedHeight(m_base->horizontalHeader()->height());
}

bool FrozenColumnsView::eventFilter(QObject *o, QEvent *e)
{
    // isHidden() tells whether the overlay itself was hidden, so it is also placed while the
    // window around it is not on screen yet.
    if ((o == m_base || o == m_baseViewport) && (e->type() == QEvent::Resize || e->type() == QEvent::Show)
        && !isHidden())
        placeOverBase();
    return QTableView::eventFilter(o, e);
}
