#pragma once
#include "exchangerate.h"

#include <QFrame>

class QLineEdit;
class QRadioButton;
class QToolButton;

// The small floating panel of the quote's exchange-rate tool: the rate
// (remembered for the user), the direction and "计算明细". A click that may
// run asks for the conversion and clears the direction, so that every
// conversion is chosen afresh; one that may not is told why.
class ExchangeRatePanel : public QFrame
{
    Q_OBJECT
public:
    explicit ExchangeRatePanel(QWidget *parent);

    // The rate the user typed last, if any.
    void loadRememberedRate();
    // Shown just under the button that opens it.
    void showBelow(QWidget *button);
    void SBtn_ProLitExcRateClick();
    void SBtn_CloseExcRateClick();

    QLineEdit *SpEdt_Excrate = nullptr;
    QRadioButton *RBtn_RMB_Z_WH = nullptr;
    QRadioButton *RBtn_WH_Z_RMB = nullptr;
    QToolButton *SBtn_ProLitExcRate = nullptr;
    QToolButton *SBtn_CloseExcRate = nullptr;

signals:
    void convert(ExchangeRate::Direction direction, double rate);
};
