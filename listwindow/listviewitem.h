#pragma once
#include <QList>
#include <QString>
#include <QTreeWidgetItem>

// A row of the list view. A page's texts are held as one list, read back as
// the item's display texts: a page of fifty rows sets several hundred
// cells, and a cell set on a plain item goes through the item's general
// store of values by column and role, one allocation and comparison a
// cell. Whatever else is set (the key, icons, colours, hints, a text set
// later) goes through that store as on any item. Items compare
// case-insensitively, as users expect of names.
class ListViewItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // The display texts of columns 0.., in place of any set before.
    void setTexts(QList<QString> texts);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;
    QTreeWidgetItem *clone() const override;
    bool operator<(const QTreeWidgetItem &other) const override;

private:
    // A held text stands for the display and edit roles of its column.
    bool holds(int column, int role) const;

    QList<QString> m_texts;
};
