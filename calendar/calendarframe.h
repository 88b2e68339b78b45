#pragma once
#include "calendarpainting.h"

#include <QDate>
#include <QPoint>
#include <QWidget>
#include <moduleform.h>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

// What the personal calendar and the business-contact calendar share: the
// top bar with its drawn page tabs, the left panel with year, month, the
// small calendar and "转到今天", the week grid by hours, the month grid and
// the day cards, all labelled with lunar dates; the navigation between them
// and the busy flag that keeps one refresh per user action. A calendar
// adds its pages, says which page is which, and loads the entries.
class CalendarFrame : public QWidget, public ModuleForm
{
    Q_OBJECT
public:
    enum PageRole { WeekPage, MonthPage, DayPage, OtherPage };

    explicit CalendarFrame(QWidget *parent = nullptr);
    ~CalendarFrame() override;

    int year() const;
    int month() const;
    void setYearMonth(int year, int month);
    int currentPage() const { return m_page; }
    bool busy() const { return m_busy; }

    // The steps of the window (controls call them; tests may too).
    void FillMonthGrid(QTableWidget *grid);
    void monthChanged();
    void btnUpClick();
    void btnDownClick();
    void yearEntered();
    void stepMonth(int step);
    void miniCellSelected(int row, int column);
    void btnTodayClick();
    void selectPage(int page);
    void refresh();

    // The date of a day cell of the small calendar or the month grid.
    QDate cellDate(QTableWidget *grid, int row, int column) const;
    QDate selectedMiniDate() const;
    // The entry line under the last mouse point of the week or month grid
    // (the cell's line text), empty when none.
    QString weekLineAtMouse() const;
    QString monthLineAtMouse() const;
    // The day and hour of the week cell under the last mouse point (the
    // first day at the first hour for the corner); false outside the days.
    bool weekCellAtMouse(QDate *day, QTime *time) const;
    QPoint LastMousePos;
    // The pitch of the entry bands for the window's font.
    int bandPitch() const;
    // The id an entry line or card names: "id`subject" (week grid),
    // "sign|id;subject" (month grid), "sign|id" or a plain id.
    static int idOfLine(const QString &line);

    QWidget *Pnl_top = nullptr;
    QToolButton *Sbtn_Close = nullptr;
    QToolButton *btnRefresh = nullptr;
    QToolButton *btnNew = nullptr;
    QLabel *Image5 = nullptr;
    QWidget *Panel3 = nullptr;
    QLineEdit *edtYear = nullptr;
    QToolButton *btnUp = nullptr;
    QToolButton *btnDown = nullptr;
    QComboBox *cbMonth = nullptr;
    QTableWidget *sgCanl = nullptr;
    QPushButton *btnToday = nullptr;
    QLabel *lblFrom = nullptr;
    QLabel *lblTo = nullptr;
    QDateEdit *dtpFrom = nullptr;
    QDateEdit *dtpTo = nullptr;
    QStackedWidget *PageControl = nullptr;
    QTableWidget *sgWeek = nullptr;
    QTableWidget *sgMonth = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QLabel *lblYearMonth = nullptr;
    QListWidget *lbDays = nullptr;
    QLabel *Label5 = nullptr;
    QWidget *weekSheet = nullptr;
    QWidget *monthSheet = nullptr;
    QWidget *daySheet = nullptr;
    QMenu *pmMain = nullptr;

protected:
    virtual PageRole pageRole(int page) const = 0;
    virtual QString pageCaptions() const = 0;
    virtual void loadPage(int page) = 0;
    // A page is chosen on the tab strip: show or hide what belongs to it.
    virtual void pageEntered(int page) { Q_UNUSED(page); }
    virtual CalendarPainting::Card cardOf(const QString &itemText, bool selected) const = 0;
    virtual QPixmap lineIcon(const QString &line) const = 0;
    virtual void newEntry() = 0;
    // A double click on an entry line (its text) of a grid, or on a card.
    virtual void openLine(const QString &line) = 0;

    // Helpers for loading pages.
    void setPages(const QList<QWidget *> &pages);
    void setNavigationVisible(bool on);
    void setRangeFieldsVisible(bool on);
    void clearWeekCells();
    void addWeekLine(const QDateTime &when, const QString &line);
    void fitWeekRows();
    void addMonthLine(const QDate &day, const QString &line);
    void setWeekHeader(int miniRow);
    void drawTabStrip();
    QSize cardSize() const;
    QVBoxLayout *leftBottom() const { return m_leftBottom; }
    QHBoxLayout *topBar() const { return m_topBar; }
    QVBoxLayout *daySheetLayout() const { return m_dayLayout; }

    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

    bool m_busy = false;

private:
    void buildUi();
    QTableWidget *makeGrid(const QString &name, int rows, int columns);
    void paintMini(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const;
    void paintWeek(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const;
    void paintMonth(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const;
    void paintCard(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const;
    void setMiniRows(bool rows);
    void layoutGrids();
    void fitToFont();
    void gridDoubleClicked(QTableWidget *grid);
    static QStringList entryLines(const QString &cellText);

    int m_page = 0;
    bool m_miniRows = false;
    QList<QWidget *> m_pages;
    QVBoxLayout *m_leftBottom = nullptr;
    QHBoxLayout *m_topBar = nullptr;
    QVBoxLayout *m_dayLayout = nullptr;
    QWidget *m_navigation = nullptr;
    QWidget *m_rangeFields = nullptr;
};
