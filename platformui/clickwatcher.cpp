#include "clickwatcher.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeView>
#include <QTreeWidget>

ClickWatcher::ClickWatcher(QWidget *widget) : QObject(widget)
{
    widget->installEventFilter(this);
}

// One watcher per widget, so that a click and a double-click on the same
// control share what the press began.
ClickWatcher *ClickWatcher::of(QWidget *widget)
{
    for (QObject *child : widget->children()) {
        if (auto *watcher = dynamic_cast<ClickWatcher *>(child))
            return watcher;
    }
    return new ClickWatcher(widget);
}

// A view keeps the rule it was first given: the other rule would change
// what the first handler was written for.
ClickWatcher *ClickWatcher::of(QAbstractItemView *view, Beside beside)
{
    ClickWatcher *watcher = of(view->viewport());
    if (watcher->m_view && watcher->m_beside != beside) {
        Q_ASSERT_X(false, "ClickWatcher", "a view watched with two rules beside its rows");
        return nullptr;
    }
    watcher->m_view = view;
    watcher->m_beside = beside;
    return watcher;
}

void ClickWatcher::onDoubleClick(QWidget *widget, std::function<void(const QPoint &)> handler)
{
    of(widget)->m_doubleClick = std::move(handler);
}

namespace {

template <class List, class Item>
std::function<void(const QModelIndex &)> atItem(List *list, std::function<void(Item *)> handler)
{
    return [list, handler = std::move(handler)](const QModelIndex &index) {
        handler(index.isValid() ? list->itemFromIndex(index) : nullptr);
    };
}

bool selectsSeveral(const QAbstractItemView *view)
{
    const auto mode = view->selectionMode();
    return mode == QAbstractItemView::ExtendedSelection || mode == QAbstractItemView::MultiSelection
        || mode == QAbstractItemView::ContiguousSelection;
}

} // namespace

bool ClickWatcher::onClick(QAbstractItemView *view, Beside beside,
                           std::function<void(const QModelIndex &)> handler)
{
    ClickWatcher *watcher = of(view, beside);
    if (!watcher)
        return false;
    watcher->m_rowClick = std::move(handler);
    return true;
}

bool ClickWatcher::onDoubleClick(QAbstractItemView *view, Beside beside,
                                 std::function<void(const QModelIndex &)> handler)
{
    ClickWatcher *watcher = of(view, beside);
    if (!watcher)
        return false;
    watcher->m_rowDoubleClick = std::move(handler);
    return true;
}

bool ClickWatcher::onClick(QTreeWidget *list, Beside beside, std::function<void(QTreeWidgetItem *)> handler)
{
    return onClick(static_cast<QAbstractItemView *>(list), beside, atItem(list, std::move(handler)));
}

bool ClickWatcher::onDoubleClick(QTreeWidget *list, Beside beside,
                                 std::function<void(QTreeWidgetItem *)> handler)
{
    return onDoubleClick(static_cast<QAbstractItemView *>(list), beside, atItem(list, std::move(handler)));
}

bool ClickWatcher::onClick(QListWidget *list, Beside beside, std::function<void(QListWidgetItem *)> handler)
{
    return onClick(static_cast<QAbstractItemView *>(list), beside, atItem(list, std::move(handler)));
}

bool ClickWatcher::onDoubleClick(QListWidget *list, Beside beside,
                                 std::function<void(QListWidgetItem *)> handler)
{
    return onDoubleClick(static_cast<QAbstractItemView *>(list), beside, atItem(list, std::move(handler)));
}

bool ClickWatcher::isBesideRows(const QPoint &at) const
{
    return m_view && !m_view->indexAt(at).isValid();
}

// The arrow of a tree's branch is the indentation just before the branch's
// text in the tree's column; a top-level branch has one only when the tree
// decorates its roots.
bool ClickWatcher::isOnBranchArrow(const QPoint &at) const
{
    const auto *tree = qobject_cast<const QTreeView *>(m_view);
    if (!tree)
        return false;
    const QModelIndex index = tree->indexAt(at);
    if (!index.isValid() || !tree->model()->hasChildren(index.siblingAtColumn(0)))
        return false;
    if (!tree->rootIsDecorated() && !index.parent().isValid())
        return false;
    const int column = tree->treePosition() >= 0 ? tree->treePosition() : tree->header()->logicalIndex(0);
    const QRect text = tree->visualRect(index.siblingAtColumn(column));
    const int indent = tree->indentation();
    const QRect arrow = tree->isRightToLeft() ? QRect(text.right() + 1, text.top(), indent, text.height())
                                              : QRect(text.left() - indent, text.top(), indent, text.height());
    return arrow.contains(at);
}

// Ctrl or Shift beside the rows of a list that selects several rows adds to
// its selection as Qt's views do; it takes nothing away.
bool ClickWatcher::keepsSelectionBeside(const QMouseEvent *press) const
{
    return selectsSeveral(m_view) && (press->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier));
}

// A press beside a list's rows leaves no row marked, so that nothing shows
// the details of a row the list no longer marks.
void ClickWatcher::leaveRows()
{
    if (m_beside == Beside::Deselect) {
        m_view->clearSelection();
        m_view->setCurrentIndex(QModelIndex());
    }
}

// A tree folds or unfolds a branch on a double-click on any of its columns,
// as it does when it sees the double-click itself; the watcher takes the
// event from it.
void ClickWatcher::toggleBranch(const QPoint &at)
{
    auto *tree = qobject_cast<QTreeView *>(m_view);
    if (!tree || !tree->itemsExpandable() || !tree->expandsOnDoubleClick())
        return;
    const QModelIndex branch = tree->indexAt(at).siblingAtColumn(0);
    if (branch.isValid() && tree->model()->hasChildren(branch))
        tree->setExpanded(branch, !tree->isExpanded(branch));
}

// The press is always the view's: it marks the row, starts a rubber band or
// folds a branch. Beside the rows a list lets go of its row first; a grid
// remembers its mark, which its own release would clear.
bool ClickWatcher::press(QEvent *event)
{
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = mouse->position().toPoint();
    m_releaseDone = false;
    m_pressed = true;
    m_pressAt = at;
    m_pressBeside = isBesideRows(at);
    m_pressOnArrow = isOnBranchArrow(at);
    m_pressRow = m_view && !m_pressBeside ? QPersistentModelIndex(m_view->indexAt(at).siblingAtColumn(0))
                                          : QPersistentModelIndex();
    m_keptSelection = QItemSelection();
    if (m_pressBeside) {
        if (m_beside == Beside::Deselect && !keepsSelectionBeside(mouse))
            leaveRows();
        else if (m_beside == Beside::KeepCurrent && m_view->selectionModel())
            m_keptSelection = m_view->selectionModel()->selection();
    }
    // Ahead of the filters installed since, so that the release this hands
    // on to the view reaches each of them once.
    parent()->installEventFilter(this);
    return false;
}

// The view takes the release first (its selection and its own clicked are
// done), then the click's handler runs; the handler may close the window.
bool ClickWatcher::release(QObject *watched, QEvent *event)
{
    // The release that ends a double-click is no click of its own (a list
    // would tell it as a click on the row).
    if (m_releaseDone) {
        m_releaseDone = false;
        m_pressed = false;
        return true;
    }
    if (!m_pressed)
        return false;
    m_pressed = false;
    if (!m_view || m_pressOnArrow)
        return false;

    const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
    const bool inside = static_cast<QWidget *>(watched)->rect().contains(at);
    const QModelIndex under = m_view->indexAt(at);
    const bool click = inside
        && (m_pressBeside ? !under.isValid() : under.isValid() && under.siblingAtColumn(0) == m_pressRow);
    const bool keepMark = m_beside == Beside::KeepCurrent && m_pressBeside && click
        && (at - m_pressAt).manhattanLength() < QApplication::startDragDistance();
    const IndexHandler handler = click || m_beside == Beside::Deselect ? m_rowClick : IndexHandler();
    if (!handler && !keepMark)
        return false;

    QPointer<ClickWatcher> alive(this);
    m_forwarding = true;
    QCoreApplication::sendEvent(watched, event);
    if (!alive)
        return true;
    m_forwarding = false;
    QItemSelectionModel *selection = m_view->selectionModel();
    if (keepMark && selection && selection->selection() != m_keptSelection)
        selection->select(m_keptSelection, QItemSelectionModel::ClearAndSelect);
    if (handler)
        handler(click ? m_view->indexAt(at) : m_view->currentIndex());
    return true;
}

bool ClickWatcher::doubleClick(QEvent *event)
{
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = mouse->position().toPoint();
    m_pressed = false;
    if (!m_view) {
        // A double-click the widget never sees has no release for it either.
        m_releaseDone = bool(m_doubleClick);
        if (!m_doubleClick)
            return false;
        const Handler handler = m_doubleClick;
        handler(at);
        return true;
    }
    // The arrow folded or unfolded its branch on the press: the rest of
    // the double-click is the tree's, which does nothing more with it.
    if (isOnBranchArrow(at))
        return false;
    const bool beside = isBesideRows(at);
    if (beside && !keepsSelectionBeside(mouse))
        leaveRows();
    // A double-click the view never sees has no release for it either.
    m_releaseDone = m_rowDoubleClick || beside;
    if (!m_rowDoubleClick)
        return beside;
    if (!beside) {
        m_view->setCurrentIndex(m_view->indexAt(at));
        toggleBranch(at);
    }
    // The command may close the window and this watcher with it.
    const IndexHandler handler = m_rowDoubleClick;
    handler(beside ? QModelIndex() : m_view->indexAt(at));
    return true;
}

bool ClickWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (m_forwarding)
        return false;
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return QObject::eventFilter(watched, event);
    if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    // A disabled control is not clicked; what it began is forgotten.
    if (!static_cast<QWidget *>(watched)->isEnabled()) {
        m_pressed = false;
        m_releaseDone = false;
        return false;
    }
    switch (type) {
    case QEvent::MouseButtonPress:
        return press(event);
    case QEvent::MouseButtonRelease:
        return release(watched, event);
    default:
        return doubleClick(event);
    }
}
