#pragma once
#include "quickviewranges.h"

#include <QDate>
#include <QWidget>

class QCalendarWidget;
class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QToolButton;

// The calendar tab "日历" of a list: a day or a date range on the module's
// date column, and which date column that is.
class ListCalendarPane : public QWidget
{
    Q_OBJECT
public:
    explicit ListCalendarPane(QWidget *parent = nullptr);

    // Sets the range of a range button from the given day (range mode).
    void setSpan(QuickViewRanges::Span span, const QDate &today);
    // Picks one day in the calendar (calendar mode).
    void pickDay(const QDate &day);
    bool rangeMode() const;
    void setRangeMode(bool on);
    QString dateField() const;
    // "关联[begin至end]查询" in range mode, with the day in calendar mode.
    QString linkCaption() const;
    // What "刷新" shows on the link box: "关联[" + the calendar's day
    // without leading zeros + "]查看记录" in calendar mode, the range as
    // "yyyy-MM-dd至yyyy-MM-dd" in range mode.
    QString refreshCaption() const;

    QCalendarWidget *Calendar_Main = nullptr;
    QLabel *Lbl_Today = nullptr, *Lbl_DateCust = nullptr;
    QRadioButton *RBtn_CalByDaily = nullptr, *RBtn_CalByDate = nullptr;
    QDateEdit *DTP_beginCal = nullptr, *DTP_EndCal = nullptr;
    QToolButton *Sbtn_WeekDay = nullptr, *Sbtn_WeekCal = nullptr, *Sbtn_WeekMonth = nullptr, *Sbtn_RefrshCal = nullptr,
                *SBtn_PrevMonth = nullptr, *SBtn_NextMonth = nullptr, *SBtn_Today = nullptr;
    QComboBox *CBB_MyDateCust = nullptr;

signals:
    void spanChosen(int span);   // a range button (QuickViewRanges::Span)
    void refreshChosen();        // "刷新" with the pickers as they are
    void dayPicked(const QDate &day);
    void dateFieldChanged(const QString &field);

private:
    void showDay(const QDate &day);
};
