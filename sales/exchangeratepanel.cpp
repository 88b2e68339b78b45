/*
 * Lets the user pick a rate and a direction, and emits convert once ExchangeRate::check accepts
 * both; the panel changes no price itself. It starts hidden, and showBelow places and opens it.
 * Each edit of the rate goes to UserSettings, from where loadRememberedRate brings it back.
 */
#include "exchangeratepanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <dialogs.h>
#include <usersettings.h>

namespace {
const QString RateKey = QStringLiteral("qvbjdexcrate");
}

ExchangeRatePanel::ExchangeRatePanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Pnl_ExcRate"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(new QLabel(QStringLiteral("汇率："), this));
    SpEdt_Excrate = new QLineEdit(QStringLiteral("1"), this);
    SpEdt_Excrate->setObjectName(QStringLiteral("SpEdt_Excrate"));
    SpEdt_Excrate->setFixedWidth(90);
    row->addWidget(SpEdt_Excrate);
    RBtn_RMB_Z_WH = new QRadioButton(QStringLiteral("转外汇(1人民币/汇率)"), this);
    RBtn_RMB_Z_WH->setObjectName(QStringLiteral("RBtn_RMB_Z_WH"));
    RBtn_WH_Z_RMB = new QRadioButton(QStringLiteral("转人民币(1外汇X汇率)"), this);
    RBtn_WH_Z_RMB->setObjectName(QStringLiteral("RBtn_WH_Z_RMB"));
    row->addWidget(RBtn_RMB_Z_WH);
    row->addWidget(RBtn_WH_Z_RMB);
    SBtn_ProLitExcRate = new QToolButton(this);
    SBtn_ProLitExcRate->setObjectName(QStringLiteral("SBtn_ProLitExcRate"));
    SBtn_ProLitExcRate->setText(QStringLiteral("计算明细"));
    row->addWidget(SBtn_ProLitExcRate);
    SBtn_CloseExcRate = new QToolButton(this);
    SBtn_CloseExcRate->setObjectName(QStringLiteral("SBtn_CloseExcRate"));
    SBtn_CloseExcRate->setText(QStringLiteral("×"));
    row->addWidget(SBtn_CloseExcRate);
    adjustSize();
    hide();
    connect(SBtn_ProLitExcRate, &QToolButton::clicked, this, &ExchangeRatePanel::SBtn_ProLitExcRateClick);
    connect(SBtn_CloseExcRate, &QToolButton::clicked, this, &ExchangeRatePanel::SBtn_CloseExcRateClick);
    // textEdited fires for the user's edits but not for setText, so loading the remembered rate
    // does not write it back. The text is stored unchecked, half-typed values included.
    connect(SpEdt_Excrate, &QLineEdit::textEdited, this, [](const QString &text) { UserSettings::write(RateKey, text); });
}

void ExchangeRatePanel::loadRememberedRate()
{
    // With nothing stored the field keeps its present text, at first "1".
    const QString rate = UserSettings::read(RateKey).trimmed();
    if (!rate.isEmpty())
        SpEdt_Excrate->setText(rate);
}

void ExchangeRatePanel::showBelow(QWidget *button)
{
    // move() counts from the parent's corner, so the button must lie inside the panel's parent for
    // mapTo to work.
    move(button->mapTo(parentWidget(), QPoint(0, button->height())));
    show();
    raise();
}

void ExchangeRatePanel::SBtn_CloseExcRateClick()
{
    hide();
}

void ExchangeRatePanel::SBtn_ProLitExcRateClick()
{
    const ExchangeRate::Direction direction = RBtn_RMB_Z_WH->isChecked()   ? ExchangeRate::ToForeign
                                              : RBtn_WH_Z_RMB->isChecked() ? ExchangeRate::ToLocal
                                                                           : ExchangeRate::None;
    // Set only when the outcome is Go, so it must not be used before the test below.
    double rate = 0;
    const ExchangeRate::Outcome outcome = ExchangeRate::check(direction, SpEdt_Excrate->text(), &rate);
    if (outcome != ExchangeRate::Go) {
        const QString why = ExchangeRate::message(outcome);
        // A blank rate has no message and ends the click silently.
        if (!why.isEmpty())
            Dialogs::info(why);
        return;
    }
    emit convert(direction, rate);
    for (QRadioButton *b : {RBtn_RMB_Z_WH, RBtn_WH_Z_RMB}) {
        // An auto-exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted while the choice is cleared.
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
}
