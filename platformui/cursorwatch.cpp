/*
 * Runs one handler from two signals: the selection model tells when the cursor moves, and the
 * view's clicked tells of a click that left it in place. The event filter notes the cursor at each
 * press, before the view acts on it, so that one click never runs the handler through both.
 */
#include "cursorwatch.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>

CursorWatch::CursorWatch(QAbstractItemView *view, Unit unit, std::function<void(const QModelIndex &)> handler)
    : QObject(view)
    , m_view(view)
    , m_unit(unit)
    , m_handler(std::move(handler))
{
    view->viewport()->installEventFilter(this);
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (!same(current, previous))
                    m_handler(current);
            });
    // A click (press and release on one index) that changed nothing.
    connect(view, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        // With row 2 current, a click on row 5 has already run the handler through currentChanged;
        // m_currentAtPress still holds row 2, so nothing runs here.
        if (m_currentAtPress.isValid() && same(index, m_currentAtPress) && same(index, m_view->currentIndex()))
            m_handler(m_view->currentIndex());
    });
}

void CursorWatch::onSet(QAbstractItemView *view, Unit unit, std::function<void(const QModelIndex &)> handler)
{
    new CursorWatch(view, unit, std::move(handler));
}

bool CursorWatch::same(const QModelIndex &a, const QModelIndex &b) const
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    // Row numbers start again under each parent of a tree.
    if (m_unit == Unit::Row)
        return a.row() == b.row() && a.parent() == b.parent();
    return a == b;
}

bool CursorWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress)
        m_currentAtPress = m_view->currentIndex();
    return QObject::eventFilter(watched, event);
}
