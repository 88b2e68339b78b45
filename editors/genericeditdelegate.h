#pragma once
#include <QStyledItemDelegate>

class GenericEditHost;

// The cell editors of the generic edit window, chosen by the catalogue
// entry of the cell: a number box, a text box, a list of lookup entries,
// a text box with a "选择" button for categories and linked records, or a
// date picker that writes only when a date was picked.
class GenericEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The entry index of a value cell (-1 for none).
    static constexpr int EntryRole = Qt::UserRole + 10;

    GenericEditDelegate(GenericEditHost *window, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    GenericEditHost *m_window;
};
