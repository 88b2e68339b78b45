#pragma once
// The least a program does to show a page of rows in a list view, for a
// bare side that shows the page its statements read: each row made an
// item of its columns' texts (the first column's value kept as the item's
// key), the page before taken out and deleted and the new one added while
// the view does not update. The view is a plain QTreeWidget, shown as the
// list window's is; nothing of the program's own code runs.
#include <QList>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <sqlite3.h>

class PlainListPage
{
public:
    // The view showing before rows of columns columns (untimed: a window
    // holding the page shown before the work).
    void prepare(int columns, int before)
    {
        if (!m_view) {
            // Never deleted: a widget may not outlive the application
            // object, which a static holding it would; the process ends.
            m_view = new QTreeWidget;
            m_view->setRootIsDecorated(false);
            m_view->setUniformRowHeights(true);
            m_view->resize(1200, 600);
            m_view->show();
        }
        m_columns = std::max(1, columns);
        m_view->setColumnCount(m_columns);
        qDeleteAll(m_items);
        m_items.clear();
        m_view->clear();
        QList<QTreeWidgetItem *> rows;
        for (int r = 0; r < before; ++r) {
            auto *it = new QTreeWidgetItem;
            for (int c = m_columns - 1; c >= 0; --c)
                it->setText(c, QStringLiteral("上一页的行 %1").arg(r));
            rows << it;
        }
        m_view->addTopLevelItems(rows);
    }

    // One row of the page's statement as an item.
    void take(sqlite3_stmt *st)
    {
        auto *it = new QTreeWidgetItem;
        it->setData(0, Qt::UserRole, sqlite3_column_int(st, 0));
        const int columns = std::min(m_columns, sqlite3_column_count(st));
        for (int c = columns - 1; c >= 0; --c) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
            it->setText(c, text ? QString::fromUtf8(text, sqlite3_column_bytes(st, c)) : QString());
        }
        m_items << it;
    }

    // The page taken in place of the one shown before.
    void show()
    {
        m_view->setUpdatesEnabled(false);
        qDeleteAll(m_view->invisibleRootItem()->takeChildren());
        m_view->addTopLevelItems(m_items);
        m_items.clear();
        m_view->setUpdatesEnabled(true);
    }

private:
    QTreeWidget *m_view = nullptr;
    QList<QTreeWidgetItem *> m_items;
    int m_columns = 1;
};
