#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QList>
#include <QStringList>

// The pie of the statistics chart, drawn as one graphics item in the
// chart's plot area. The chart library's own pie makes a graphics item and
// a text document for every slice, and its legend as many again: for the
// days of five years it took a second to build and lay out in one turn of
// the event loop. Here a slice costs one path when painted.
class StatisticsPieItem : public QGraphicsItem
{
public:
    explicit StatisticsPieItem(QGraphicsItem *parent = nullptr);

    // The slices' colours, as the chart library's light theme colours a
    // pie: along its first gradient, from white through blue to dark blue.
    static QList<QColor> colours(int count);

    // One slice per value, clockwise from twelve o'clock; a text is drawn
    // beside its slice when the labels are shown.
    void setSlices(const QList<double> &values, const QStringList &texts);
    qsizetype count() const { return m_values.size(); }
    const QList<QColor> &sliceColours() const { return m_colours; }
    void setLabelsVisible(bool visible);
    void setFont(const QFont &font);
    QFont font() const { return m_font; }
    // The rectangle the pie is centred in, in the parent's coordinates.
    void setPlotArea(const QRectF &area);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    qreal radius() const;
    void measureLabels();
    void paintLabels(QPainter *painter, qreal r) const;

    QRectF m_area;
    QList<double> m_values;
    QStringList m_texts;
    QList<QColor> m_colours;
    double m_sum = 0;
    bool m_labels = false;
    qreal m_labelReach = 0;   // how far the widest label reaches past its arm's elbow
    QFont m_font;
};
