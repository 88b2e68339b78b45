#include "bodyscrollarea.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// A change of the controls reaches the window's layout at once, as it
// would with the controls laid out in the window itself: an editor that
// hides a panel and fits its height finds the window's least size updated.
class BodyLayout : public QVBoxLayout
{
public:
    BodyLayout(QWidget *content, QWidget *area) : QVBoxLayout(content), m_area(area) {}
    void invalidate() override
    {
        QVBoxLayout::invalidate();
        m_area->updateGeometry();
    }

private:
    QWidget *m_area;
};
} // namespace

BodyScrollArea::BodyScrollArea(std::function<int()> room, QWidget *parent)
    : QScrollArea(parent), m_room(std::move(room))
{
    setObjectName(QStringLiteral("Scb_Body"));
    setFrameShape(QFrame::NoFrame);
    // Tab walks the fields; the area itself is no stop.
    setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(true);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("Pnl_Body"));
    m_body = new BodyLayout(content, this);
    m_body->setContentsMargins(0, 0, 0, 0);
    setWidget(content);
    content->installEventFilter(this);
}

QSize BodyScrollArea::bounded(QSize wanted) const
{
    const int room = m_room ? m_room() : 0;
    if (room <= 0 || wanted.height() <= room)
        return wanted;
    return QSize(wanted.width() + verticalScrollBar()->sizeHint().width(), room);
}

QSize BodyScrollArea::sizeHint() const
{
    return bounded(widget()->sizeHint().expandedTo(widget()->minimumSize()));
}

QSize BodyScrollArea::minimumSizeHint() const
{
    return bounded(widget()->minimumSizeHint().expandedTo(widget()->minimumSize()));
}

bool BodyScrollArea::hasHeightForWidth() const
{
    return widget()->hasHeightForWidth();
}

int BodyScrollArea::heightForWidth(int width) const
{
    return bounded(QSize(width, widget()->heightForWidth(width))).height();
}

bool BodyScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    // The controls asked for another size: the scroll bars follow.
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    return QScrollArea::eventFilter(watched, event);
}
