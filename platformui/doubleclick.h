#pragma once
#include <QObject>
#include <QPoint>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// A double-click with the left button, wherever it falls. Qt tells a list's
// double-click only on a row (itemDoubleClicked), and a button turns one into
// two clicks; the commands that a double-click on the empty part of a list
// gives (a new record, an upload) or that only a double-click gives watch the
// widget through this instead. Neither the double-click nor the release that
// ends it go further, so that a double-click runs its command once and
// clicks nothing.
class DoubleClick : public QObject
{
public:
    // `handler` gets the point in `widget`.
    static void on(QWidget *widget, std::function<void(const QPoint &)> handler);
    // On a list's rows and on its empty part: the row under the point becomes
    // the current and selected one; on the empty part nothing stays selected
    // and `handler` gets null.
    static void onList(QTreeWidget *list, std::function<void(QTreeWidgetItem *)> handler);
    static void onList(QListWidget *list, std::function<void(QListWidgetItem *)> handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DoubleClick(QWidget *widget, std::function<void(const QPoint &)> handler);
    std::function<void(const QPoint &)> m_handler;
    bool m_releaseDone = false;   // the next release ends a handled double-click
};
