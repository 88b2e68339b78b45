#pragma once
#include "marketingeditor.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// "营销计划": one marketing plan (table tlmarketmiss) with its targets,
// period and length, departments and people, descriptions and state.
// Promotions, sales bills and contracts link to a plan; the pickers of
// bills and contracts offer only plans in progress, which a new plan is.
class MarketingPlanEditor : public MarketingEditor
{
    Q_OBJECT
public:
    explicit MarketingPlanEditor(QWidget *parent = nullptr);

    QComboBox *Cbb_sName = nullptr;
    QComboBox *Cbb_sPurpose = nullptr;
    QLineEdit *Edt_fmoneytarg = nullptr;
    QLineEdit *Edt_fcountarg = nullptr;
    QLineEdit *Edt_fspendtarg = nullptr;
    QDateEdit *DTP_dBegdate = nullptr;
    QDateEdit *DTP_dEnddate = nullptr;
    QLineEdit *Edt_fhowlong = nullptr;
    QComboBox *Edt_sDeptPlan = nullptr;
    QLineEdit *Edt_sEmPlan = nullptr;
    QComboBox *Edt_sDeptAct = nullptr;
    QLineEdit *Edt_sEmAct = nullptr;
    QLineEdit *Edt_sDeptCoop = nullptr;
    QLineEdit *Edt_sDepidiff = nullptr;
    QLineEdit *Edt_sDepitest = nullptr;
    QLineEdit *Edt_sDepiencour = nullptr;
    QLineEdit *Edt_sDepipunish = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *CBB_sMemo = nullptr;

protected:
    void afterLoad(const QVariantMap &row) override;

private:
    void periodChanged();
};
