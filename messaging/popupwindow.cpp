/*
 * Lets borderless windows be moved and closed without a system frame. A left press stores where
 * the cursor took hold, and moving with that button down keeps the window under the same point.
 * Subclasses build their head with the title row and connect its close button themselves.
 */
#include "popupwindow.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

PopupWindow::PopupWindow(const QColor &background, QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, background);
    setPalette(pal);
}

void PopupWindow::mousePressEvent(QMouseEvent *event)
{
    // A press at (510, 310) on a window at (500, 300) stores (10, 10); a cursor at (600, 400) then
    // puts the window at (590, 390).
    if (event->button() == Qt::LeftButton)
        m_dragFrom = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QWidget::mousePressEvent(event);
}

void PopupWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragFrom);
    QWidget::mouseMoveEvent(event);
}

QToolButton *PopupWindow::addTitleRow(QBoxLayout *layout, const QString &title, const QString &closeHint,
                                      const QList<QWidget *> &buttons)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(title, this);
    label->setObjectName(QStringLiteral("Lbl_Title"));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    row->addWidget(label);
    row->addStretch();
    for (QWidget *b : buttons)
        row->addWidget(b);
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("SBtn_Close"));
    close->setText(QStringLiteral("×"));
    close->setToolTip(closeHint);
    close->setAutoRaise(true);
    row->addWidget(close);
    layout->addLayout(row);
    return close;
}
