/*
 * Draws a grid cell as a note card from the cell's display text, whose fields are separated by
 * carriage returns. paint() deals with column 0 and empty cells first and returns early, then
 * layers shadow, frame, title band, status mark and body text from back to front. The page kind
 * fixed at construction and the selection state choose the colours.
 */
#include "notecarddelegate.h"

#include <QPainter>

namespace {
const QColor Silver(192, 192, 192);
const QColor Grey(128, 128, 128);
} // namespace

NoteCardDelegate::NoteCardDelegate(bool receivedPage, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_received(receivedPage)
{
}

void NoteCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect r = option.rect;
    p->save();
    p->fillRect(r, Qt::white);
    if (index.column() == 0) {
        p->setPen(Silver);
        p->drawLine(r.left(), r.bottom() - 3, r.right(), r.bottom() - 3);
        p->setPen(Grey);
        p->drawLine(r.left(), r.bottom() - 2, r.right(), r.bottom() - 2);
        p->setPen(Silver);
        p->drawLine(r.left(), r.bottom() - 1, r.right(), r.bottom() - 1);
        p->restore();
        return;
    }
    const QString cell = index.data().toString();
    if (cell.isEmpty()) {
        p->restore();
        return;
    }
    // By position, field 1 is the read flag, 2 the sender, 3 the band title, and 4 onwards the
    // note text.
    const QStringList parts = cell.split(QChar(13));
    const bool selected = option.state & QStyle::State_Selected;
    const bool read = parts.value(1) == QLatin1String("1");

    // The shadow reaches one pixel further right and down than the card, so only that edge stays
    // visible once the card is drawn over it.
    p->fillRect(r.adjusted(3, 3, -1, -1), QColor(238, 238, 238));
    const QRect card = r.adjusted(2, 2, -2, -2);
    QColor pen = Silver;
    if (selected)
        pen = m_received ? Grey : QColor(46, 91, 133);
    p->setPen(pen);
    p->setBrush(Qt::white);
    // A one-pixel outline covers one pixel more than the rectangle's width and height, hence the
    // shrinking by one.
    p->drawRect(card.adjusted(0, 0, -1, -1));
    if (selected)
        p->fillRect(r.adjusted(4, 4, -4, -4), m_received ? QColor(238, 238, 238) : QColor(244, 247, 251));

    const int inset = selected ? 4 : 5;
    QColor band = m_received ? Silver : QColor(179, 211, 255);
    if (m_received && !selected && !read)
        band = QColor(255, 204, 105);
    const QRect bandRect(r.left() + inset, r.top() + 3, r.width() - 2 * inset, 16);
    p->fillRect(bandRect, band);

    QFont f = option.font;
    f.setBold(true);
    p->setFont(f);
    p->setPen(Qt::black);
    p->drawText(QRect(r.left() + 5, r.top() + 4, 95, 15), Qt::AlignLeft | Qt::AlignVCenter, parts.value(3));
    if (m_received) {
        QFont small = option.font;
        small.setPointSize(8);
        p->setFont(small);
        p->setPen(selected ? Qt::black : Qt::white);
        p->drawText(QRect(r.left() + 100, r.top() + 4, r.width() - 125, 15), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("来自:") + parts.value(2));
    }
    // The mark at the top right: read or unread, selected or not.
    const bool marked = m_received ? !read : selected;
    p->setPen(Qt::NoPen);
    p->setBrush(marked ? QColor(230, 120, 30) : QColor(120, 170, 90));
    p->drawEllipse(QRect(r.right() - 20, r.top() + 5, 10, 10));

    QFont body = option.font;
    if (m_received)
        body.setPointSize(9);
    p->setFont(body);
    p->setPen(Qt::black);
    // Carriage returns inside the note text were split along with the fields, so the pieces are
    // joined again. Line breaks vanish: "a\r\nb" is drawn as "ab".
    const QString text = QStringList(parts.mid(4)).join(QString()).remove(QLatin1Char('\n'));
    p->drawText(QRect(r.left() + 6, r.top() + 22, r.width() - 12, r.height() - 28), Qt::TextWordWrap, text);
    p->restore();
}
