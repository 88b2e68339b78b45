#include "clickwatcher.h"

#include <QAbstractItemView>
#include <QCoreApplication>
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

ClickWatcher *ClickWatcher::of(QAbstractItemView *view, Beside beside)
{
    ClickWatcher *watcher = of(view->viewport());
    watcher->m_view = view;
    watcher->m_beside = beside;
    return watcher;
}

void ClickWatcher::onDoubleClick(QWidget *widget, std::function<void(const QPoint &)> handler)
{
    of(widget)->m_doubleClick = std::move(handler);
}

namespace {

std::function<void(const QPoint &)> atIndex(QAbstractItemView *view,
                                           std::function<void(const QModelIndex &)> handler)
{
    return [view, handler = std::move(handler)](const QPoint &at) { handler(view->indexAt(at)); };
}

template <class List, class Item>
std::function<void(const QModelIndex &)> atItem(List *list, std::function<void(Item *)> handler)
{
    return [list, handler = std::move(handler)](const QModelIndex &index) {
        handler(index.isValid() ? list->itemFromIndex(index) : nullptr);
    };
}

} // namespace

void ClickWatcher::onClick(QAbstractItemView *view, Beside beside,
                           std::function<void(const QModelIndex &)> handler)
{
    of(view, beside)->m_click = atIndex(view, std::move(handler));
}

void ClickWatcher::onDoubleClick(QAbstractItemView *view, Beside beside,
                                 std::function<void(const QModelIndex &)> handler)
{
    of(view, beside)->m_doubleClick = atIndex(view, std::move(handler));
}

void ClickWatcher::onClick(QTreeWidget *list, Beside beside, std::function<void(QTreeWidgetItem *)> handler)
{
    onClick(static_cast<QAbstractItemView *>(list), beside, atItem(list, std::move(handler)));
}

void ClickWatcher::onDoubleClick(QTreeWidget *list, Beside beside,
                                 std::function<void(QTreeWidgetItem *)> handler)
{
    onDoubleClick(static_cast<QAbstractItemView *>(list), beside, atItem(list, std::move(handler)));
}

void ClickWatcher::onClick(QListWidget *list, Beside beside, std::function<void(QListWidgetItem *)> handler)
{
    onClick(static_cast<QAbstractItemView *>(list), beside, atItem(list, std::move(handler)));
}

void ClickWatcher::onDoubleClick(QListWidget *list, Beside beside,
                                 std::function<void(QListWidgetItem *)> handler)
{
    onDoubleClick(static_cast<QAbstractItemView *>(list), beside, atItem(list, std::move(handler)));
}

bool ClickWatcher::isBesideRows(const QPoint &at) const
{
    return m_view && !m_view->indexAt(at).isValid();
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

// A tree folds or unfolds a branch on a double-click, as it does when it
// sees the double-click itself; the watcher takes the event from it.
void ClickWatcher::toggleBranch(const QPoint &at)
{
    auto *tree = qobject_cast<QTreeView *>(m_view);
    if (!tree || !tree->itemsExpandable() || !tree->expandsOnDoubleClick())
        return;
    const QModelIndex index = tree->indexAt(at);
    if (tree->model()->hasChildren(index))
        tree->setExpanded(index, !tree->isExpanded(index));
}

// The view takes the release first (its selection and its own clicked are
// done), then the click's handler runs; the handler may close the window.
bool ClickWatcher::takeRelease(QObject *watched, QEvent *event)
{
    const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
    const bool inside = static_cast<QWidget *>(watched)->rect().contains(at);
    if (!m_pressTaken) {
        QPointer<ClickWatcher> alive(this);
        m_forwarding = true;
        QCoreApplication::sendEvent(watched, event);
        if (!alive)
            return true;
        m_forwarding = false;
    }
    if (inside && m_click) {
        const Handler handler = m_click;
        handler(at);
    }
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
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    const QPoint at = mouse->position().toPoint();

    switch (type) {
    case QEvent::MouseButtonPress:
        m_releaseDone = false;
        m_pressed = true;
        m_pressTaken = isBesideRows(at);
        if (m_pressTaken) {
            leaveRows();
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease: {
        // The release that ends a double-click is no click of its own (a
        // list would tell it as a click on the row).
        if (m_releaseDone) {
            m_releaseDone = false;
            m_pressed = false;
            return true;
        }
        if (!m_pressed)
            return false;
        m_pressed = false;
        if (m_click)
            return takeRelease(watched, event);
        return m_pressTaken;
    }
    case QEvent::MouseButtonDblClick: {
        m_pressed = false;
        const bool beside = isBesideRows(at);
        if (m_view) {
            if (beside)
                leaveRows();
            else
                m_view->setCurrentIndex(m_view->indexAt(at));
        }
        // A double-click the view never sees has no release for it either.
        m_releaseDone = m_doubleClick || beside;
        if (!m_doubleClick)
            return beside;
        if (!beside)
            toggleBranch(at);
        // The command may close the window and this watcher with it.
        const Handler handler = m_doubleClick;
        handler(at);
        return true;
    }
    default:
        return false;
    }
}
