#pragma once
#include "arrangementlayout.h"
#include "colourcategories.h"
#include "scheduleentry.h"

#include <QDate>
#include <QPoint>
#include <QWidget>

class QLabel;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class QLineEdit;
class QMenu;
class QTableWidget;
class QTimer;
class QToolButton;

// The arrangement page of the personal calendar: the months of a range
// (a quarter, a half year or the year) with their days under the weekdays,
// each multi-day arrangement as coloured bars over its days, and the legend
// of the 16 colour categories, whose colours and captions are edited here.
// Dragging over days asks for a new arrangement.
class ArrangementPage : public QWidget
{
    Q_OBJECT
public:
    explicit ArrangementPage(QMenu *contextMenu, QWidget *parent = nullptr);

    int RangeYear = 0;
    int RangeKind = ArrangementLayout::WholeYear;
    int firstMonth() const { return ArrangementLayout::rangeFirstMonth(RangeKind); }
    int lastMonth() const { return ArrangementLayout::rangeLastMonth(RangeKind); }
    QDate rangeFirstDay() const;
    QDate rangeLastDay() const;

    // The steps of the page (controls call them; tests may too).
    void chooseRange(int kind);
    void stepYear(int step);
    void BuildYearGrid();
    // Replaces the bars with those of the arrangements read.
    void showEntries(const QList<ScheduleEntry> &entries);
    void loadColours();
    bool setCategoryColour(int category, const QColor &colour);
    bool setCategoryName(int category, const QString &name);
    void legendDoubleClicked(int row, int column);
    void legendClicked(int row, int column);
    // A drag over the day grid from one cell to another (either way).
    void dragBetween(int fromRow, int fromColumn, int toRow, int toColumn);
    void entryChanged();

    const ColourCategories &colours() const { return m_colours; }
    const QList<ArrangementLayout::Bar> &bars() const { return m_bars; }
    QList<QWidget *> barWidgets() const { return m_barWidgets; }

    QWidget *Panel5 = nullptr;
    QToolButton *SpeedButton4 = nullptr;
    QLabel *Label3 = nullptr;
    QToolButton *SpeedButton5 = nullptr;
    QToolButton *btnRange = nullptr;
    QMenu *pmYear = nullptr;
    QTableWidget *sgColor = nullptr;
    QLineEdit *edtClCap = nullptr;
    QTableWidget *sgYear = nullptr;
    QTimer *Timer1 = nullptr;

signals:
    // The range changed: the calendar loads the arrangements of the range.
    void rangeChanged();
    void newArrangementRequested(const QDate &start, const QDate &end);
    void entryOpenRequested(int id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildUi();
    void layoutBars();
    void paintDay(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const;
    void storeCaption();
    int categoryOfCell(int row, int column) const { return column + 8 * row; }
    QString barStyle(const QColor &c) const;

    ColourCategories m_colours;
    QList<ArrangementLayout::Bar> m_bars;
    QList<QWidget *> m_barWidgets;
    QMenu *m_contextMenu = nullptr;
    int m_lastLegendCell = -1;
    QPoint m_dragFrom{-1, -1}; // column, row of the cell pressed
    int m_editedCategory = -1;
};
