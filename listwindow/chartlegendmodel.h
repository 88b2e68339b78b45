#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QStringList>

class QPainter;

// The rows of a chart's legend: each slice's text beside a swatch of its
// colour. A list view over it lays out and paints only the rows in sight,
// whatever their number.
class ChartLegendModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(const QStringList &texts, const QList<QColor> &colours);
    QString text(int row) const { return m_texts.value(row); }
    QColor colour(int row) const { return m_colours.value(row); }
    // A swatch as a row shows it: outlined, so that the near-white
    // swatches of a pie's first slices still show on white.
    static void paintSwatch(QPainter &painter, const QRect &swatch, const QColor &colour);
    static constexpr int SwatchSize = 12;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QStringList m_texts;
    QList<QColor> m_colours;
};
