#include "dockedpane.h"

#include <QEvent>
#include <QVBoxLayout>

DockedPane::DockedPane(QWidget *listPanels, QWidget *parent)
    : QWidget(parent)
    , m_listPanels(listPanels)
{
    setObjectName(QStringLiteral("Pnl_Form_MyOther"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    hide();
}

void DockedPane::dock(const QString &name, QWidget *window)
{
    undock();
    if (!window)
        return;
    m_name = name;
    m_window = window;
    // A dialog made as its own window becomes a plain part of the panel.
    window->setParent(this);
    window->setWindowFlags(Qt::Widget);
    layout()->addWidget(window);
    window->installEventFilter(this);
    m_listPanels->hide();
    show();
    window->show();
}

void DockedPane::undock()
{
    if (!m_window)
        return;
    QWidget *w = m_window;
    const QString name = m_name;
    m_window = nullptr;
    w->removeEventFilter(this);
    w->hide();
    w->deleteLater();
    hide();
    m_listPanels->show();
    emit undocked(name);
}

bool DockedPane::eventFilter(QObject *o, QEvent *e)
{
    // Hidden by itself (its close button), not because the list window is.
    if (o == m_window && e->type() == QEvent::HideToParent)
        undock();
    return QWidget::eventFilter(o, e);
}
