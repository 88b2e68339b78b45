#pragma once
#include <QToolButton>
#include <functional>

class QTableWidget;

// The waste target of the note list: accepts a drag of cards from one of
// the list's grids and hands the grid to the list to delete its selection.
class NoteWasteTarget : public QToolButton
{
    Q_OBJECT
public:
    explicit NoteWasteTarget(QWidget *parent = nullptr);
    QList<QTableWidget *> sources;
    std::function<void(QTableWidget *)> dropped;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QTableWidget *sourceOf(QDropEvent *event) const;
};
