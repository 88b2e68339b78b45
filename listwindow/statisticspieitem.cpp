#include "statisticspieitem.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <optional>

namespace {
// The share of the plot area's smaller side the pie's diameter takes.
constexpr qreal PieSize = 0.75;
// A label's arm out of its slice, as a share of the radius.
constexpr qreal ArmLength = 0.15;
// Below this width at the rim a slice gets no border: the borders of
// thousands of thin slices would paint the whole pie white.
constexpr qreal BorderedArc = 3.0;
// Slices thinner than this at the rim are drawn together with their thin
// neighbours.
constexpr qreal MergedArc = 1.5;
const QColor LabelColour(0x40, 0x40, 0x44);

QColor between(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Where an angle in degrees, clockwise from twelve o'clock, points.
QPointF direction(qreal degrees)
{
    const qreal rad = qDegreesToRadians(degrees);
    return {qSin(rad), -qCos(rad)};
}
} // namespace

StatisticsPieItem::StatisticsPieItem(QGraphicsItem *parent)
    : QGraphicsItem(parent)
{
}

QList<QColor> StatisticsPieItem::colours(int count)
{
    // White at the start, the theme's first colour half-way, the same hue
    // at a quarter of its brightness at the end; slice i of n sits at
    // (i + 1) / n.
    const QColor middle(0x20, 0x9f, 0xdf);
    const QColor end = QColor::fromHsvF(middle.hsvHueF(), middle.hsvSaturationF(), 0.25f);
    QList<QColor> c;
    c.reserve(count);
    for (int i = 0; i < count; ++i) {
        const qreal at = qreal(i + 1) / count;
        c << (at <= 0.5 ? between(Qt::white, middle, at * 2) : between(middle, end, (at - 0.5) * 2));
    }
    return c;
}

void StatisticsPieItem::setSlices(const QList<double> &values, const QStringList &texts)
{
    prepareGeometryChange();
    m_values = values;
    m_texts = texts;
    m_colours = colours(int(values.size()));
    m_sum = 0;
    for (double v : values)
        m_sum += v;
    measureLabels();
    update();
}

void StatisticsPieItem::setLabelsVisible(bool visible)
{
    prepareGeometryChange();
    m_labels = visible;
    measureLabels();
    update();
}

void StatisticsPieItem::setFont(const QFont &font)
{
    prepareGeometryChange();
    m_font = font;
    measureLabels();
    update();
}

void StatisticsPieItem::setPlotArea(const QRectF &area)
{
    prepareGeometryChange();
    m_area = area;
    update();
}

qreal StatisticsPieItem::radius() const
{
    return std::min(m_area.width(), m_area.height()) / 2 * PieSize;
}

void StatisticsPieItem::measureLabels()
{
    m_labelReach = 0;
    if (!m_labels)
        return;
    const QFontMetricsF metrics(m_font);
    qreal widest = 0;
    for (const QString &t : std::as_const(m_texts))
        widest = std::max(widest, metrics.horizontalAdvance(t));
    m_labelReach = widest + metrics.height();
}

QRectF StatisticsPieItem::boundingRect() const
{
    // The labels reach out of the pie by their arm and their text.
    const qreal reach = radius() * (1 + ArmLength) + m_labelReach + 1;
    return QRectF(m_area.center(), QSizeF()).adjusted(-reach, -reach, reach, reach);
}

void StatisticsPieItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const qreal r = radius();
    if (m_sum <= 0 || r <= 0)
        return;
    const QPointF centre = m_area.center();
    const QRectF disc(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const auto spanOf = [this](qsizetype i) { return std::max(0.0, 360.0 * m_values.at(i) / m_sum); };
    const auto arcOf = [r](qreal span) { return qDegreesToRadians(span) * r; };
    qreal start = 0;
    for (qsizetype i = 0; i < m_values.size();) {
        // Neighbours thinner than a pixel or two at the rim are drawn as one
        // wedge in the colour of the one in their middle: apart they would
        // cost a path each for what no eye tells apart.
        const qsizetype first = i;
        qreal span = spanOf(i++);
        if (arcOf(span) < MergedArc)
            while (i < m_values.size() && arcOf(span) < MergedArc && arcOf(spanOf(i)) < MergedArc)
                span += spanOf(i++);
        if (span <= 0)
            continue;
        const bool bordered = arcOf(span) >= BorderedArc;
        // A thin wedge reaches a little under the next one, so that the
        // soft edges of two neighbours leave no light seam between them.
        const qreal reach = bordered || i == m_values.size() ? span : span + qRadiansToDegrees(1.0 / r);
        QPainterPath path(centre);
        path.arcTo(disc, 90 - start, -reach);
        path.closeSubpath();
        painter->setPen(bordered ? QPen(Qt::white) : QPen(Qt::NoPen));
        painter->setBrush(m_colours.at(first + (i - 1 - first) / 2));
        painter->drawPath(path);
        start += span;
    }
    if (m_labels)
        paintLabels(painter, r);
    painter->restore();
}

void StatisticsPieItem::paintLabels(QPainter *painter, qreal r) const
{
    // Each text above an arm out of its slice's middle: to the right of the
    // arm on the right half of the pie, to its left on the other. A text
    // that would overlap the last one drawn on its side is left out, so
    // that thousands of thin slices show a readable few.
    const QFontMetricsF metrics(m_font);
    painter->setFont(m_font);
    painter->setPen(LabelColour);
    painter->setBrush(Qt::NoBrush);
    const QPointF centre = m_area.center();
    std::optional<qreal> lastRight, lastLeft;   // the arm's height of the last text drawn on each side
    qreal start = 0;
    for (qsizetype i = 0; i < m_values.size(); ++i) {
        const qreal span = 360.0 * m_values.at(i) / m_sum;
        if (span <= 0)
            continue;
        // An arm pointing straight down would run into the text.
        qreal middle = start + span / 2;
        if (middle > 170 && middle < 180)
            middle = 170;
        else if (middle >= 180 && middle < 190)
            middle = 190;
        start += span;
        const QPointF rim = centre + direction(middle) * r;
        const QPointF elbow = rim + direction(middle) * (r * ArmLength);
        std::optional<qreal> &last = middle < 180 ? lastRight : lastLeft;
        if (last && std::abs(elbow.y() - *last) < metrics.height())
            continue;
        last = elbow.y();
        const QString text = m_texts.value(i);
        const qreal width = metrics.horizontalAdvance(text);
        const QPointF end = elbow + QPointF(middle < 180 ? width : -width, 0);
        painter->drawPolyline(QPolygonF{rim, elbow, end});
        const qreal left = std::min(elbow.x(), end.x());
        painter->drawText(QRectF(left, elbow.y() - metrics.height(), width, metrics.height()), Qt::AlignLeft | Qt::AlignBottom, text);
    }
}
