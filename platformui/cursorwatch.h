#pragma once
#include <QObject>
#include <QPersistentModelIndex>
#include <functional>

class QAbstractItemView;

// The one handler of a view's cursor being set: it runs once whenever the
// current row (or cell) changes, by the keys, a click or a drag, and once
// when a click lands on the current row (or cell) again, where Qt tells of
// no change at all. A record list reads its details anew on each, as the
// user expects of a click on the row he sees marked.
class CursorWatch : public QObject
{
public:
    enum class Unit {
        Row,   // moving to another cell of the current row is no change
        Cell,  // every cell counts
    };

    // The view has its model already; `handler` gets the new current index.
    static void onSet(QAbstractItemView *view, Unit unit, std::function<void(const QModelIndex &)> handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CursorWatch(QAbstractItemView *view, Unit unit, std::function<void(const QModelIndex &)> handler);
    bool same(const QModelIndex &a, const QModelIndex &b) const;

    QAbstractItemView *m_view;
    Unit m_unit;
    std::function<void(const QModelIndex &)> m_handler;
    QPersistentModelIndex m_currentAtPress;   // the cursor when the last press began
};
