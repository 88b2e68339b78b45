#pragma once
#include <QToolButton>
#include <functional>

class QAbstractItemView;

// A drop target for items dragged out of a window's own lists: the note
// list's waste target (its cards are deleted) and the business calendar's
// end target (its contact cards are ended). It accepts drags only from its
// sources and hands the source to its owner.
class NoteWasteTarget : public QToolButton
{
    Q_OBJECT
public:
    explicit NoteWasteTarget(QWidget *parent = nullptr);
    QList<QAbstractItemView *> sources;
    std::function<void(QAbstractItemView *)> dropped;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QAbstractItemView *sourceOf(QDropEvent *event) const;
};
