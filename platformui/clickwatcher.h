#pragma once
#include <QModelIndex>
#include <QObject>
#include <QPoint>
#include <functional>

class QAbstractItemView;
class QListWidget;
class QListWidgetItem;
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
// A click is a press and a release inside the control; its handler runs
// after the control has taken the release, as Qt's clicked does. A
// double-click's handler runs on the double-click itself; neither it nor the
// release that ends it go further, so that it runs its command once and
// clicks nothing.
class ClickWatcher : public QObject
{
public:
    // What a press beside the rows does to the view's mark.
    enum class Beside {
        // A list of records: nothing stays selected or current, so that the
        // window shows no row's details (the handler gets no row).
        Deselect,
        // A grid or a tree: the current row stays current and marked (the
        // handler gets no row and may work on the current one).
        KeepCurrent,
    };

    // Any widget: `handler` gets the point in `widget`.
    static void onDoubleClick(QWidget *widget, std::function<void(const QPoint &)> handler);

    // A view: `handler` gets the index under the pointer, invalid beside the
    // rows. On a row that row becomes the current and selected one first.
    static void onClick(QAbstractItemView *view, Beside beside,
                        std::function<void(const QModelIndex &)> handler);
    static void onDoubleClick(QAbstractItemView *view, Beside beside,
                              std::function<void(const QModelIndex &)> handler);

    // The same for lists of items: `handler` gets the item, null beside the rows.
    static void onClick(QTreeWidget *list, Beside beside, std::function<void(QTreeWidgetItem *)> handler);
    static void onDoubleClick(QTreeWidget *list, Beside beside,
                              std::function<void(QTreeWidgetItem *)> handler);
    static void onClick(QListWidget *list, Beside beside, std::function<void(QListWidgetItem *)> handler);
    static void onDoubleClick(QListWidget *list, Beside beside,
                              std::function<void(QListWidgetItem *)> handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Handler = std::function<void(const QPoint &)>;
    explicit ClickWatcher(QWidget *widget);
    static ClickWatcher *of(QWidget *widget);
    static ClickWatcher *of(QAbstractItemView *view, Beside beside);
    bool isBesideRows(const QPoint &at) const;
    void leaveRows();
    void toggleBranch(const QPoint &at);
    bool takeRelease(QObject *watched, QEvent *event);

    QAbstractItemView *m_view = nullptr;   // null for a plain widget
    Beside m_beside = Beside::KeepCurrent;
    Handler m_click;
    Handler m_doubleClick;
    bool m_pressed = false;        // a left press inside began a click
    bool m_pressTaken = false;     // ...and the view never saw it
    bool m_releaseDone = false;    // the next release ends a handled double-click
    bool m_forwarding = false;     // the release handed to the view on purpose
};
