/*
 * Serves legend texts with small colour swatches to a list view; setRows() swaps both lists inside
 * one model reset, so a view never reads the new texts with the old colours.
 */
#include "chartlegendmodel.h"

#include <QPainter>
#include <QPixmap>

void ChartLegendModel::setRows(const QStringList &texts, const QList<QColor> &colours)
{
    beginResetModel();
    m_texts = texts;
    m_colours = colours;
    endResetModel();
}

int ChartLegendModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_texts.size());
}

QVariant ChartLegendModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_texts.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_texts.at(index.row());
    if (role != Qt::DecorationRole)
        return {};
    QPixmap swatch(SwatchSize, SwatchSize);
    QPainter p(&swatch);
    paintSwatch(p, swatch.rect(), m_colours.value(index.row()));
    p.end();
    return swatch;
}

void ChartLegendModel::paintSwatch(QPainter &painter, const QRect &swatch, const QColor &colour)
{
    painter.fillRect(swatch, colour);
    painter.setPen(Qt::gray);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline is drawn on the far edge of its rectangle, so 12 pixels need a rectangle
    // of 11 to stay inside.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
