#pragma once
#include <QDialog>

class QLabel;
class QPaintEvent;
class QShowEvent;
class QTimer;

// The short "deleting" notice: a small borderless picture with a running
// animation that closes itself one second after it was created.
class DeletingNotice : public QDialog
{
    Q_OBJECT
public:
    explicit DeletingNotice(QWidget *parent = nullptr);
    ~DeletingNotice() override;

    static constexpr int FrameCount = 8;
    int currentFrame() const { return m_frame; }
    // One frame of the animation, 80 x 80.
    static QPixmap animationFrame(int frame);

    QLabel *Label1 = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void FormShow();
    void Timer1Timer();
    void restoreCursor();

    QTimer *m_animation = nullptr;
    int m_frame = 2;
    bool m_cursorSet = false;
};
