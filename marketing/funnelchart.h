#pragma once
#include <QStringList>
#include <QWidget>

// The funnel picture of the sales funnel: eight stacked slices, the top one
// widest, each with a centred label. The stages fill the slices from the
// bottom; slices above the first stage are not drawn, except the bottom
// one. Without stages the slices show their numbers 1 to 8.
class FunnelChart : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Slices = 8;

    explicit FunnelChart(QWidget *parent = nullptr);

    // The labels of the bottom slices, top first (at most Slices; more
    // keep the last ones); an empty list shows the numbered design.
    void setStages(const QStringList &labels);
    // Slice i (0 top .. 7 bottom): its label, empty when it is not drawn.
    QString sliceLabel(int slice) const;
    bool sliceShown(int slice) const;
    // The picture on white, as it is saved.
    QImage picture(const QSize &size = QSize(420, 400)) const;
    // Paints the funnel into area in the painter's font made bold; on a
    // picture or a PDF the slices stay shapes and the labels text.
    void draw(QPainter &p, const QRect &area) const;

    QSize sizeHint() const override { return QSize(360, 340); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_labels;   // Slices entries, empty for a hidden slice
    QList<bool> m_shown;
};
