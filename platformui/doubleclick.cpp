#include "doubleclick.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QTreeWidget>

DoubleClick::DoubleClick(QWidget *widget, std::function<void(const QPoint &)> handler)
    : QObject(widget), m_handler(std::move(handler))
{
    widget->installEventFilter(this);
}

void DoubleClick::on(QWidget *widget, std::function<void(const QPoint &)> handler)
{
    new DoubleClick(widget, std::move(handler));
}

namespace {

// The row under the point is the one the command works on; the empty part
// stands for none, as a click there shows.
template <class List, class Item>
std::function<void(const QPoint &)> onItem(List *list, std::function<void(Item *)> handler)
{
    return [list, handler = std::move(handler)](const QPoint &at) {
        Item *item = list->itemAt(at);
        if (item) {
            list->setCurrentItem(item);
        } else {
            list->clearSelection();
            list->setCurrentItem(nullptr);
        }
        handler(item);
    };
}

} // namespace

void DoubleClick::onList(QTreeWidget *list, std::function<void(QTreeWidgetItem *)> handler)
{
    on(list->viewport(), onItem(list, std::move(handler)));
}

void DoubleClick::onList(QListWidget *list, std::function<void(QListWidgetItem *)> handler)
{
    on(list->viewport(), onItem(list, std::move(handler)));
}

bool DoubleClick::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_releaseDone = false;
        break;
    case QEvent::MouseButtonRelease:
        // The release that ends the double-click is no click of its own
        // (a list would tell it as a click on the row).
        if (m_releaseDone) {
            m_releaseDone = false;
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_releaseDone = true;
            // The command may close the window and this watcher with it.
            const std::function<void(const QPoint &)> handler = m_handler;
            handler(static_cast<QMouseEvent *>(event)->position().toPoint());
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
