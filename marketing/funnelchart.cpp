/*
 * Paints a funnel from two parallel lists, one of labels and one of visibility flags, with one
 * entry per slice. The constructor fills them through setStages, so drawing can index them before
 * a caller has supplied stages. The widget and the exported picture both go through draw, which
 * keeps them alike.
 */
#include "funnelchart.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

FunnelChart::FunnelChart(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Pnl_Img_salesfunnel"));
    setStages({});
}

void FunnelChart::setStages(const QStringList &labels)
{
    m_labels.clear();
    m_shown.clear();
    // Ten labels lose the first two and fill slices 0 to 7. Three labels give first = 5, so slices
    // 5, 6 and 7 take them in order.
    const QStringList last = labels.mid(qMax(0, int(labels.size()) - Slices));
    const int first = Slices - int(last.size());
    for (int i = 0; i < Slices; ++i) {
        if (labels.isEmpty()) {
            m_labels << QString::number(i + 1);
            m_shown << true;
        } else {
            m_labels << (i >= first ? last[i - first] : QString());
            m_shown << (i >= first || i == Slices - 1);
        }
    }
    update();
}

QString FunnelChart::sliceLabel(int slice) const
{
    // A slice number out of range gives an empty label here, and false in sliceShown.
    return m_labels.value(slice);
}

bool FunnelChart::sliceShown(int slice) const
{
    return m_shown.value(slice);
}

QImage FunnelChart::picture(const QSize &size) const
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    draw(p, img.rect());
    return img;
}

void FunnelChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    draw(p, rect());
}

void FunnelChart::draw(QPainter &p, const QRect &area) const
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(area).adjusted(10, 10, -10, -10);
    const double sliceH = r.height() / Slices;
    const double gap = 3;
    // In a picture of 420 by 400 the inner area is 400 by 380: a slice takes 47.5 of the height,
    // and the width falls from 400 at the top towards 72 at the bottom.
    const double narrowest = r.width() * 0.18;
    // Each slice narrows evenly from the full width at the top.
    const auto widthAt = [&](double y) { return r.width() - (r.width() - narrowest) * (y - r.top()) / r.height(); };
    static const QColor colours[Slices] = {QColor(0x2f, 0x6e, 0xba), QColor(0x3a, 0x8f, 0xc9), QColor(0x3c, 0xa9, 0xb4),
                                           QColor(0x4d, 0xb3, 0x7f), QColor(0x8c, 0xc0, 0x4f), QColor(0xe0, 0xb8, 0x3a),
                                           QColor(0xe8, 0x8b, 0x34), QColor(0xd9, 0x53, 0x3b)};
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    for (int i = 0; i < Slices; ++i) {
        if (!m_shown[i])
            continue;
        const double top = r.top() + i * sliceH;
        // The gap comes off the slice's lower edge, and both widths are measured at the slice's
        // real edges, so the sides of all slices stay on the same two straight lines.
        const double bottom = top + sliceH - gap;
        const double wt = widthAt(top), wb = widthAt(bottom);
        const double cx = r.center().x();
        QPainterPath slice;
        slice.moveTo(cx - wt / 2, top);
        slice.lineTo(cx + wt / 2, top);
        slice.lineTo(cx + wb / 2, bottom);
        slice.lineTo(cx - wb / 2, bottom);
        slice.closeSubpath();
        QLinearGradient shade(cx - wt / 2, 0, cx + wt / 2, 0);
        shade.setColorAt(0, colours[i].darker(115));
        shade.setColorAt(0.5, colours[i].lighter(120));
        shade.setColorAt(1, colours[i].darker(115));
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawPath(slice);
        // The pen was switched off to leave the shape without an outline; the label needs it back.
        p.setPen(Qt::white);
        p.drawText(QRectF(cx - wt / 2, top, wt, bottom - top), Qt::AlignCenter, m_labels[i]);
    }
}
