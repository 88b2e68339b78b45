/*
 * Lays out a calendar, two mode buttons and a pair of date pickers, and keeps them in step as the
 * user moves between one day and a range. Which of the two is in force is held by the radio
 * buttons alone: setRangeMode ticks them and the captions read them through rangeMode. A click on
 * the calendar changes the pane first and then signals, while the span and refresh buttons only
 * signal, so the pickers move to a span once setSpan is called.
 */
#include "listcalendarpane.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <clock.h>

namespace {
QToolButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}
} // namespace

ListCalendarPane::ListCalendarPane(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Pnl_Calendar"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    auto *months = new QHBoxLayout;
    SBtn_PrevMonth = button(this, "SBtn_PrevMonth", QStringLiteral("上一个月"));
    SBtn_Today = button(this, "SBtn_Today", QStringLiteral("T"));
    SBtn_Today->setToolTip(QStringLiteral("回到今天"));
    SBtn_NextMonth = button(this, "SBtn_NextMonth", QStringLiteral("下一个月"));
    Lbl_Today = new QLabel(this);
    Lbl_Today->setObjectName(QStringLiteral("Lbl_Today"));
    months->addWidget(SBtn_PrevMonth);
    months->addWidget(Lbl_Today, 1, Qt::AlignCenter);
    months->addWidget(SBtn_Today);
    months->addWidget(SBtn_NextMonth);
    v->addLayout(months);
    Calendar_Main = new QCalendarWidget(this);
    Calendar_Main->setObjectName(QStringLiteral("Calendar_Main"));
    Calendar_Main->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendar_Main->setGridVisible(true);
    Calendar_Main->setMinimumHeight(160);
    v->addWidget(Calendar_Main);
    auto *modes = new QHBoxLayout;
    RBtn_CalByDaily = new QRadioButton(QStringLiteral("按日历察看"), this);
    RBtn_CalByDaily->setObjectName(QStringLiteral("RBtn_CalByDaily"));
    RBtn_CalByDate = new QRadioButton(QStringLiteral("按日期段察看"), this);
    RBtn_CalByDate->setObjectName(QStringLiteral("RBtn_CalByDate"));
    modes->addWidget(RBtn_CalByDaily);
    modes->addWidget(RBtn_CalByDate);
    v->addLayout(modes);
    auto *spans = new QHBoxLayout;
    Sbtn_WeekDay = button(this, "Sbtn_WeekDay", QStringLiteral("今日"));
    Sbtn_WeekCal = button(this, "Sbtn_WeekCal", QStringLiteral("本周"));
    Sbtn_WeekMonth = button(this, "Sbtn_WeekMonth", QStringLiteral("本月"));
    Sbtn_RefrshCal = button(this, "Sbtn_RefrshCal", QStringLiteral("刷新"));
    for (QToolButton *b : {Sbtn_WeekDay, Sbtn_WeekCal, Sbtn_WeekMonth, Sbtn_RefrshCal})
        spans->addWidget(b);
    v->addLayout(spans);
    auto *grid = new QGridLayout;
    DTP_beginCal = new QDateEdit(Clock::today(), this);
    DTP_beginCal->setObjectName(QStringLiteral("DTP_beginCal"));
    DTP_EndCal = new QDateEdit(Clock::today(), this);
    DTP_EndCal->setObjectName(QStringLiteral("DTP_EndCal"));
    for (QDateEdit *d : {DTP_beginCal, DTP_EndCal}) {
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
    }
    grid->addWidget(new QLabel(QStringLiteral("开始:"), this), 0, 0);
    grid->addWidget(DTP_beginCal, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("截至:"), this), 1, 0);
    grid->addWidget(DTP_EndCal, 1, 1);
    Lbl_DateCust = new QLabel(QStringLiteral("条件："), this);
    Lbl_DateCust->setObjectName(QStringLiteral("Lbl_DateCust"));
    CBB_MyDateCust = new QComboBox(this);
    CBB_MyDateCust->setObjectName(QStringLiteral("CBB_MyDateCust"));
    // The positions matter, as QuickViewRanges::dateField turns the index into the column. Filling
    // the empty combo selects entry 0 before the connection below exists, so construction sends no
    // dateFieldChanged.
    CBB_MyDateCust->addItems({QStringLiteral("按新增日期"), QStringLiteral("按需联系日期"), QStringLiteral("按已联系日期")});
    grid->addWidget(Lbl_DateCust, 2, 0);
    grid->addWidget(CBB_MyDateCust, 2, 1);
    // Hidden from the start, and no method here shows them; dateField still reads the combo, at
    // entry 0 until something changes it.
    Lbl_DateCust->hide();
    CBB_MyDateCust->hide();
    v->addLayout(grid);
    v->addStretch(1);
    // Uses the radio buttons, both pickers and the refresh button, so it must come after they are
    // made.
    setRangeMode(true);
    showDay(Clock::today());

    connect(Sbtn_WeekDay, &QToolButton::clicked, this, [this] { emit spanChosen(QuickViewRanges::Today); });
    connect(Sbtn_WeekCal, &QToolButton::clicked, this, [this] { emit spanChosen(QuickViewRanges::Week); });
    connect(Sbtn_WeekMonth, &QToolButton::clicked, this, [this] { emit spanChosen(QuickViewRanges::Month); });
    connect(Sbtn_RefrshCal, &QToolButton::clicked, this, &ListCalendarPane::refreshChosen);
    connect(RBtn_CalByDaily, &QRadioButton::clicked, this, [this] { setRangeMode(false); });
    connect(RBtn_CalByDate, &QRadioButton::clicked, this, [this] { setRangeMode(true); });
    // The pane is brought to the new day before the signal goes out, so a listener that asks for
    // rangeMode or linkCaption gets the state after the click.
    connect(Calendar_Main, &QCalendarWidget::clicked, this, [this](const QDate &d) {
        pickDay(d);
        emit dayPicked(d);
    });
    connect(SBtn_PrevMonth, &QToolButton::clicked, Calendar_Main, &QCalendarWidget::showPreviousMonth);
    connect(SBtn_NextMonth, &QToolButton::clicked, Calendar_Main, &QCalendarWidget::showNextMonth);
    // Selecting by code does not raise the calendar's clicked, so this sends no dayPicked and
    // leaves the mode and the pickers alone. showToday brings the month back when today was
    // already selected but another month is on view.
    connect(SBtn_Today, &QToolButton::clicked, this, [this] {
        Calendar_Main->setSelectedDate(Clock::today());
        Calendar_Main->showToday();
    });
    connect(CBB_MyDateCust, &QComboBox::currentIndexChanged, this,
            [this](int i) { emit dateFieldChanged(QuickViewRanges::dateField(i)); });
}

// Months and days are not padded: 5 March 2024 shows as 2024-3-5.
void ListCalendarPane::showDay(const QDate &day)
{
    Lbl_Today->setText(QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day()));
}

bool ListCalendarPane::rangeMode() const
{
    return RBtn_CalByDate->isChecked();
}

// Ticking one radio button unticks the other, as they share a parent, so neither is unticked
// directly. Setting the mode by code raises no clicked and so does not come back here through the
// connections.
void ListCalendarPane::setRangeMode(bool on)
{
    (on ? RBtn_CalByDate : RBtn_CalByDaily)->setChecked(true);
    for (QWidget *w : {static_cast<QWidget *>(DTP_beginCal), static_cast<QWidget *>(DTP_EndCal),
                       static_cast<QWidget *>(Sbtn_RefrshCal)})
        w->setEnabled(on);
}

void ListCalendarPane::setSpan(QuickViewRanges::Span span, const QDate &today)
{
    setRangeMode(true);
    const QuickViewRanges::Range r = QuickViewRanges::range(span, today);
    DTP_beginCal->setDate(r.from);
    DTP_EndCal->setDate(r.to);
}

// Both pickers get the day, so a later switch to range mode starts from a range of one day. The
// calendar's selection is not touched, though the captions read it in this mode; after a click it
// already is the day.
void ListCalendarPane::pickDay(const QDate &day)
{
    setRangeMode(false);
    DTP_beginCal->setDate(day);
    DTP_EndCal->setDate(day);
    showDay(day);
}

QString ListCalendarPane::dateField() const
{
    return QuickViewRanges::dateField(CBB_MyDateCust->currentIndex());
}

QString ListCalendarPane::refreshCaption() const
{
    // Range mode gives 2024-03-01至2024-03-31, calendar mode 2024-3-5 for 5 March.
    const QString span = rangeMode() ? DTP_beginCal->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("至")
                                           + DTP_EndCal->date().toString(QStringLiteral("yyyy-MM-dd"))
                                     : Calendar_Main->selectedDate().toString(QStringLiteral("yyyy-M-d"));
    return QStringLiteral("关联[") + span + QStringLiteral("]查看记录");
}

// The range uses two-digit years, as in 24-03-01至24-03-31, while a single day keeps four, as in
// 2024-03-05.
QString ListCalendarPane::linkCaption() const
{
    if (!rangeMode())
        return QStringLiteral("关联[") + Calendar_Main->selectedDate().toString(QStringLiteral("yyyy-MM-dd"))
               + QStringLiteral("]查询");
    return QStringLiteral("关联[") + DTP_beginCal->date().toString(QStringLiteral("yy-MM-dd")) + QStringLiteral("至")
           + DTP_EndCal->date().toString(QStringLiteral("yy-MM-dd")) + QStringLiteral("]查询");
}
