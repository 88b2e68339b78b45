#pragma once
#include <QColor>
#include <QWidget>

class QEnterEvent;
class QEvent;
class QMouseEvent;
class QPaintEvent;

// A caption area of the command bar: transparent, its text at the bottom
// edge, lying over its picture. Reports hover, press and click.
class TopBarLabel : public QWidget
{
    Q_OBJECT
public:
    TopBarLabel(const QString &name, const QString &caption, int barTag, QWidget *parent);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor textColor() const { return m_color; }
    void setTextColor(const QColor &c);
    // Index of the label's picture among the bar pictures.
    int BarTag = 0;

signals:
    void entered();
    void left();
    void pressed();
    void released();
    void clicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QString m_text;
    QColor m_color = Qt::white;
};
