#pragma once
#include <QDate>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QToolButton;

// The heat-analysis bar of customer and dealer lists: while "启动热度分析"
// is ticked, lists show only the partners without a business contact since
// the start date.
class HeatAnalysisBar : public QWidget
{
    Q_OBJECT
public:
    explicit HeatAnalysisBar(QWidget *parent = nullptr);

    // Shows the bar with the analysis on, or hides it with the analysis off.
    void toggle(const QDate &today);
    void switchOff();
    bool on() const;
    QDate startDate() const;
    // Compare with the last contact date of the partner (the date's check
    // box ticked) or look for business contacts since the date.
    bool sinceLastContact() const;
    void setInfo(const QString &text);

    QCheckBox *Chb_ON_RDFX = nullptr, *CHb_Auto_RDFX = nullptr, *ChB_dDateLast = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QComboBox *CBB_DayCount = nullptr;
    QRadioButton *RBtn_Busin = nullptr;
    QLabel *LBl_HotAnsiInfo = nullptr;
    QToolButton *SBtn_Rdfx = nullptr;

signals:
    void autoOpenChanged(bool on);

private:
    void followDate(const QDate &d);
    void followDays(const QString &text);
    bool m_following = false;
};
