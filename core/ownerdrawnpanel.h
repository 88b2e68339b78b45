#pragma once
#include <QWidget>

class QEnterEvent;
class QEvent;
class QPaintEvent;
class QPainter;

// A panel that leaves its painting to its owner: it prepares the painter
// (the panel's font, a brush of the panel's colour) and hands it over
// through OnPaint. No frame or caption of its own.
class OwnerDrawnPanel : public QWidget
{
    Q_OBJECT
public:
    explicit OwnerDrawnPanel(QWidget *parent = nullptr);

    // The panel's colour (the brush the painter starts with).
    QColor color() const;
    void setColor(const QColor &c);

signals:
    void OnMouseEnter(OwnerDrawnPanel *Sender);
    void OnMouseLeave(OwnerDrawnPanel *Sender);
    // Delivered directly while the panel paints; Canvas is only valid then.
    void OnPaint(OwnerDrawnPanel *Sender, QPainter &Canvas);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
