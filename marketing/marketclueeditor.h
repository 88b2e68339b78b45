#pragma once
#include "marketingeditor.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// "编辑市场线索": one market clue (table tlmarketclue), a sales lead with its
// source, assessment, state, the people on it, its period and place, an
// estimated value and a superior's instruction. Quotes name a clue that is
// in progress.
class MarketClueEditor : public MarketingEditor
{
    Q_OBJECT
public:
    explicit MarketClueEditor(QWidget *parent = nullptr);

    QLineEdit *Edt_sName = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QComboBox *Cbb_sEvaluate = nullptr;
    QComboBox *CBB_sPri = nullptr;
    QComboBox *CBB_sImport = nullptr;
    QComboBox *Cbb_sOringal = nullptr;
    QLineEdit *Edt_sEmOrig = nullptr;
    QLineEdit *Edt_sEmAgent = nullptr;
    QDateEdit *DTP_dBegdate = nullptr;
    QDateEdit *DTP_dEndDate = nullptr;
    QLineEdit *Edt_sAddress = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QLineEdit *Edt_fMoney = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QLineEdit *Edt_sLmConfirm = nullptr;
    QComboBox *Cbb_sTitConfirm = nullptr;
    QDateEdit *DTP_dConfirm = nullptr;
};
