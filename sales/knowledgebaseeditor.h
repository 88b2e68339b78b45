#pragma once
#include <recordeditor.h>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

// "服务知识库": one entry of the service knowledge base (table
// tlservhelplib): a topic with its knowledge text, a case, keywords, the
// related service fee and a read counter that others raise in place.
class KnowledgeBaseEditor : public RecordEditor
{
    Q_OBJECT
public:
    explicit KnowledgeBaseEditor(QWidget *parent = nullptr);

    QComboBox *Cbb_sImport = nullptr;
    QSpinBox *SEdt_iReadCou = nullptr;
    QComboBox *Cbb_sName = nullptr;
    QComboBox *Cbb_sSource = nullptr;
    QLineEdit *Edt_fMoney = nullptr;
    QLineEdit *Edt_sKeyWord = nullptr;
    QDateEdit *DTP_dLastDate = nullptr;
    QComboBox *Cbb_sMusttest = nullptr;
    QDateEdit *DTP_dDate = nullptr;
    QComboBox *Cbb_sHabitus = nullptr;
    QPlainTextEdit *Cbb_sMemo = nullptr;
    QPlainTextEdit *Cbb_sMemoCase = nullptr;
};
