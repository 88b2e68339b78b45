#pragma once
#include <QItemSelection>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QObject>
#include <QPoint>
#include <functional>

class QAbstractItemView;
class QListWidget;
class QListWidgetItem;
class QMouseEvent;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The one watcher of a control's own clicks and double-clicks with the left
// button, wherever they fall. Qt tells a view's clicks only on a row
// (clicked, itemClicked, cellDoubleClicked...), and a button turns a
// double-click into two clicks; the commands that run wherever the pointer
// is in the control, beside the rows and on an empty list too, watch it
// through this instead.
//
// A click is a press and a release on the same row, or both beside the
// rows; its handler runs after the control has taken the release, as Qt's
// clicked does. A double-click's handler runs on the double-click itself;
// neither it nor the release that ends it go further, so that it runs its
// command once and clicks nothing. Everything else is the view's own, as in
// Qt's views: the press beside the rows (a rubber band starts there, a
// Ctrl+click there keeps a multiple selection), a drag from a row to beside
// the rows or back (no click), and a click or double-click on a tree's
// branch arrow (it folds or unfolds the branch once and runs no handler).
// A disabled control runs no handler. Another event filter of the control
// sees each press and each release the control takes once, whenever it
// was installed.
class ClickWatcher : public QObject
{
public:
    // What a press beside the rows does to the view's mark.
    enum class Beside {
        // A list of records: nothing stays selected or current, so that the
        // window shows no row's details (the handler gets no row). With Ctrl
        // or Shift held a list that selects several rows keeps them, as Qt's
        // do. Whatever a press and release that is no click leaves marked
        // (a drag from a row to beside the rows, from one row to another,
        // from beside onto a row), the click's handler hears the list's
        // current row, none when it has none, so that the window shows the
        // row the list marks.
        Deselect,
        // A grid or a tree: the current row stays current and marked (the
        // handler gets no row and may work on the current one), although
        // Qt's view alone would clear its selection on such a click. A drag
        // that is no click runs no handler.
        KeepCurrent,
    };

    // Any widget: `handler` gets the point in `widget`.
    static void onDoubleClick(QWidget *widget, std::function<void(const QPoint &)> handler);

    // A view: `handler` gets the index under the pointer, invalid beside the
    // rows. On a row that row becomes the current and selected one first.
    //
    // A view has one rule beside its rows: a second registration with the
    // other rule is refused (false, and an assertion in a debug build) and
    // the first registration stays as it was; with the same rule it
    // replaces that kind's handler.
    static bool onClick(QAbstractItemView *view, Beside beside,
                        std::function<void(const QModelIndex &)> handler);
    static bool onDoubleClick(QAbstractItemView *view, Beside beside,
                              std::function<void(const QModelIndex &)> handler);

    // The same for lists of items: `handler` gets the item, null beside the rows.
    static bool onClick(QTreeWidget *list, Beside beside, std::function<void(QTreeWidgetItem *)> handler);
    static bool onDoubleClick(QTreeWidget *list, Beside beside,
                              std::function<void(QTreeWidgetItem *)> handler);
    static bool onClick(QListWidget *list, Beside beside, std::function<void(QListWidgetItem *)> handler);
    static bool onDoubleClick(QListWidget *list, Beside beside,
                              std::function<void(QListWidgetItem *)> handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Handler = std::function<void(const QPoint &)>;
    using IndexHandler = std::function<void(const QModelIndex &)>;
    explicit ClickWatcher(QWidget *widget);
    static ClickWatcher *of(QWidget *widget);
    static ClickWatcher *of(QAbstractItemView *view, Beside beside);
    bool isBesideRows(const QPoint &at) const;
    bool isOnBranchArrow(const QPoint &at) const;
    bool keepsSelectionBeside(const QMouseEvent *press) const;
    void leaveRows();
    void toggleBranch(const QPoint &at);
    bool press(QEvent *event);
    bool release(QObject *watched, QEvent *event);
    bool doubleClick(QEvent *event);

    QAbstractItemView *m_view = nullptr;   // null for a plain widget
    Beside m_beside = Beside::KeepCurrent;
    Handler m_doubleClick;                 // a plain widget's
    IndexHandler m_rowClick;               // a view's
    IndexHandler m_rowDoubleClick;
    bool m_pressed = false;        // a left press inside began a click
    bool m_pressBeside = false;    // ...beside the rows
    bool m_pressOnArrow = false;   // ...on a branch arrow: the tree's own
    QPoint m_pressAt;
    QPersistentModelIndex m_pressRow;     // column 0 of the row pressed
    QItemSelection m_keptSelection;       // a grid's mark when pressed beside
    bool m_releaseDone = false;    // the next release ends a handled double-click
    bool m_forwarding = false;     // the release handed to the view on purpose
};
