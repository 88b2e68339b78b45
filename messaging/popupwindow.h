#pragma once
#include <QWidget>

// A small borderless window on top of the others that the user moves by
// dragging its background with the left button.
class PopupWindow : public QWidget
{
    Q_OBJECT
public:
    PopupWindow(const QColor &background, QWidget *parent = nullptr);

protected:
    // The title row: the title in bold, then Buttons, then a close button
    // "×" (object name "SBtn_Close") with its hint; returns the close button.
    class QToolButton *addTitleRow(class QBoxLayout *layout, const QString &title, const QString &closeHint,
                                   const QList<QWidget *> &buttons = {});

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_dragFrom;
};
