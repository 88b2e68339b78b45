#pragma once
#include <QScrollArea>
#include <functional>

class QVBoxLayout;

// An editor's body, under its tool bar. While the screen has room the
// controls keep the size they ask for and nothing scrolls; on a screen too
// low for them the body asks no more height than room() leaves and scrolls,
// so that the window fits the screen and every field can still be reached
// (Tab brings the field it enters into view).
class BodyScrollArea : public QScrollArea
{
public:
    // room: the height the body may take on its window's screen (0 or
    // below: any).
    BodyScrollArea(std::function<int()> room, QWidget *parent);

    // Where the editor lays out its controls.
    QVBoxLayout *body() const { return m_body; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // wanted, no taller than the room, and wider by a scroll bar when cut.
    QSize bounded(QSize wanted) const;

    std::function<int()> m_room;
    QVBoxLayout *m_body = nullptr;
};
