#pragma once
#include <QStyledItemDelegate>

// Paints the cells of the note list's grids as cards: a shadowed white card
// with a coloured title band (the date, and on the received page the
// sender), the note text below, and a small read/selected mark. Column 0
// draws only the row separator lines.
class NoteCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    NoteCardDelegate(bool receivedPage, QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool m_received;
};
