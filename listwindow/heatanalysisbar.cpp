/*
 * Shows the controls of the heat analysis and keeps a start date and a number of days in step,
 * whichever of the two the user edits. A change of the date runs followDate() and a change of the
 * number runs followDays(); m_following is set while one writes the other's control, so the
 * answering signal is ignored. toggle() shows or hides the bar and switches the analysis with it,
 * and the getters report the current choice.
 */
#include "heatanalysisbar.h"

#include "heatanalysis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <clock.h>

HeatAnalysisBar::HeatAnalysisBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Pnl_CustAnasi"));
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(4, 2, 4, 2);
    Chb_ON_RDFX = new QCheckBox(QStringLiteral("启动热度分析"), this);
    Chb_ON_RDFX->setObjectName(QStringLiteral("Chb_ON_RDFX"));
    ChB_dDateLast = new QCheckBox(this);
    ChB_dDateLast->setObjectName(QStringLiteral("ChB_dDateLast"));
    ChB_dDateLast->setToolTip(QStringLiteral("按上次联系日期"));
    ChB_dDateLast->setChecked(true);
    DTP_dDate = new QDateEdit(Clock::today().addDays(-5), this);
    DTP_dDate->setObjectName(QStringLiteral("DTP_dDate"));
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DTP_dDate->setCalendarPopup(true);
    CBB_DayCount = new QComboBox(this);
    CBB_DayCount->setObjectName(QStringLiteral("CBB_DayCount"));
    CBB_DayCount->setEditable(true);
    CBB_DayCount->addItems(HeatAnalysis::dayCounts());
    // Text and date both start at 5 days, and are set before the signals are connected, so neither
    // handler runs during construction.
    CBB_DayCount->setEditText(QStringLiteral("5"));
    RBtn_Busin = new QRadioButton(QStringLiteral("商务联系"), this);
    RBtn_Busin->setObjectName(QStringLiteral("RBtn_Busin"));
    RBtn_Busin->setChecked(true);
    LBl_HotAnsiInfo = new QLabel(QStringLiteral("当前分析项目："), this);
    LBl_HotAnsiInfo->setObjectName(QStringLiteral("LBl_HotAnsiInfo"));
    CHb_Auto_RDFX = new QCheckBox(QStringLiteral("默认打开分析"), this);
    CHb_Auto_RDFX->setObjectName(QStringLiteral("CHb_Auto_RDFX"));
    SBtn_Rdfx = new QToolButton(this);
    SBtn_Rdfx->setObjectName(QStringLiteral("SBtn_Rdfx"));
    SBtn_Rdfx->setText(QStringLiteral("关闭"));
    SBtn_Rdfx->setAutoRaise(true);
    h->addWidget(Chb_ON_RDFX);
    h->addWidget(ChB_dDateLast);
    h->addWidget(DTP_dDate);
    h->addWidget(CBB_DayCount);
    h->addWidget(new QLabel(QStringLiteral("天没有"), this));
    h->addWidget(RBtn_Busin);
    h->addWidget(LBl_HotAnsiInfo, 1);
    h->addWidget(CHb_Auto_RDFX);
    h->addWidget(SBtn_Rdfx);
    hide();

    // toggled also fires when code changes the box, so hiding the bar through toggle() or
    // switchOff() resets the information line as well.
    connect(Chb_ON_RDFX, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            LBl_HotAnsiInfo->setText(QStringLiteral("当前分析项目:"));
    });
    connect(DTP_dDate, &QDateEdit::dateChanged, this, &HeatAnalysisBar::followDate);
    connect(CBB_DayCount, &QComboBox::currentTextChanged, this, &HeatAnalysisBar::followDays);
    // clicked reports the user's action only; setting this box from code does not raise
    // autoOpenChanged.
    connect(CHb_Auto_RDFX, &QCheckBox::clicked, this, &HeatAnalysisBar::autoOpenChanged);
    connect(SBtn_Rdfx, &QToolButton::clicked, this, &HeatAnalysisBar::switchOff);
}

void HeatAnalysisBar::followDate(const QDate &d)
{
    if (m_following)
        return;
    m_following = true;
    // With today at 10 March, choosing 1 March writes "9". Without the guard that text would come
    // back through followDays() and set the date again.
    CBB_DayCount->setEditText(QString::number(HeatAnalysis::dayCount(Clock::today(), d)));
    m_following = false;
}

void HeatAnalysisBar::followDays(const QString &text)
{
    if (m_following)
        return;
    int days = 0;
    if (!HeatAnalysis::parseDayCount(text, days))
        return;   // not a number of days yet: the date stays as it was
    m_following = true;
    // An emptied field counts as 5 days in parseDayCount(), so the text is filled in to match the
    // date set below.
    if (text.trimmed().isEmpty())
        CBB_DayCount->setEditText(QStringLiteral("5"));
    DTP_dDate->setDate(HeatAnalysis::startDate(Clock::today(), days));
    m_following = false;
}

void HeatAnalysisBar::toggle(const QDate &today)
{
    // The 5 stays in force when the text cannot be parsed, since parseDayCount() then leaves days
    // alone.
    int days = 5;
    HeatAnalysis::parseDayCount(CBB_DayCount->currentText(), days);
    // The date is recalculated from the day count because today may have moved on since the bar
    // was built; the guard keeps the typed number from being rewritten.
    m_following = true;
    DTP_dDate->setDate(HeatAnalysis::startDate(today, days));
    m_following = false;
    // isHidden() reads the bar's own state, so toggling works even while the surrounding window is
    // not shown.
    const bool show = isHidden();
    setVisible(show);
    Chb_ON_RDFX->setChecked(show);
}

void HeatAnalysisBar::switchOff()
{
    Chb_ON_RDFX->setChecked(false);
    hide();
}

bool HeatAnalysisBar::on() const
{
    return Chb_ON_RDFX->isChecked();
}

QDate HeatAnalysisBar::startDate() const
{
    return DTP_dDate->date();
}

bool HeatAnalysisBar::sinceLastContact() const
{
    return ChB_dDateLast->isChecked();
}

void HeatAnalysisBar::setInfo(const QString &text)
{
    LBl_HotAnsiInfo->setText(text);
}
