#pragma once
#include "marketingeditor.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// "促销活动": one sales promotion (table tlpromomang) with its method,
// period, costs, people, place, evaluation, content and the marketing plan
// it belongs to (iFk6041, its name kept in sRemrkmiss). Gifts name the
// promotion they were handed over under.
class PromotionEditor : public MarketingEditor
{
    Q_OBJECT
public:
    explicit PromotionEditor(QWidget *parent = nullptr);

    int marketingPlanId() const { return parentId(Module::MarketingPlan); }

    QComboBox *Cbb_sName = nullptr;
    QComboBox *Cbb_sType = nullptr;
    QDateEdit *DTP_dBegDate = nullptr;
    QDateEdit *DTP_dEndDate = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QLineEdit *Edt_festimoney = nullptr;
    QLineEdit *Edt_factumoney = nullptr;
    QLineEdit *Edt_sEmPlan = nullptr;
    QComboBox *Cbb_sDeptDo = nullptr;
    QLineEdit *Edt_sEmDo = nullptr;
    QComboBox *Cbb_sActadd = nullptr;
    QComboBox *Cbb_sefftevalu = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QPlainTextEdit *CBB_sMemo = nullptr;
    QLineEdit *CBB_sRemrkmiss = nullptr;
    QToolButton *SBtn_sRemrkmiss = nullptr;

protected:
    void afterNewRecord() override;

private:
    void pickPlan();
    // Shows the name of the plan a new promotion is made from; false after
    // a database error, which the user is told. A saved promotion keeps the
    // plan's name it was saved with.
    bool showPlanName();
};
