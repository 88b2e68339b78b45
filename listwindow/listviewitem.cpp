/*
 * Serves a tree row's display and edit texts from a list held in the item and leaves other roles,
 * and columns past that list, to the base class's store. holds() picks the store, so data() and
 * setData() agree on it.
 */
#include "listviewitem.h"

#include <QTreeWidget>

void ListViewItem::setTexts(QList<QString> texts)
{
    m_texts = std::move(texts);
    emitDataChanged();
}

bool ListViewItem::holds(int column, int role) const
{
    return (role == Qt::DisplayRole || role == Qt::EditRole) && column >= 0 && column < m_texts.size();
}

QVariant ListViewItem::data(int column, int role) const
{
    return holds(column, role) ? QVariant(m_texts.at(column)) : QTreeWidgetItem::data(column, role);
}

void ListViewItem::setData(int column, int role, const QVariant &value)
{
    if (!holds(column, role)) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    QString text = value.toString();
    if (text == m_texts.at(column))
        return;
    m_texts[column] = std::move(text);
    emitDataChanged();
}

QTreeWidgetItem *ListViewItem::clone() const
{
    // The base copies its own store only, and as a plain item.
    auto *copy = new ListViewItem(*this);
    for (int i = 0; i < childCount(); ++i)
        copy->addChild(child(i)->clone());
    return copy;
}

bool ListViewItem::operator<(const QTreeWidgetItem &other) const
{
    // An item outside a tree has no sort column to ask for and is compared by column 0.
    const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
    return text(c).compare(other.text(c), Qt::CaseInsensitive) < 0;
}
