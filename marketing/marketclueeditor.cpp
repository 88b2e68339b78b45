/*
 * Sets up the market clue form entirely in its constructor; loading, saving and checking are
 * inherited. A first pass creates the widgets and places them by row and column pair, and a second
 * binds them to table columns with the values a new clue starts with. A widget has to exist before
 * it is bound, so the passes cannot be swapped.
 */
#include "marketclueeditor.h"

#include "marketingmodules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

MarketClueEditor::MarketClueEditor(QWidget *parent)
    : MarketingEditor(QStringLiteral("tlmarketclue"), Module::MarketLead, parent)
{
    using namespace MarketingLists;
    setObjectName(QStringLiteral("FmEditlmarketclue"));
    setWindowTitle(QStringLiteral("编辑市场线索"));
    // The category and number widgets come from the inherited frame: they are only placed here,
    // and the bindings below leave them out.
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 0, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编  号:"), 0, 1);
    // The span of 2 lets the subject take the whole row instead of one of its two halves.
    Edt_sName = textField("Edt_sName", "线索主题:", 1, 0, 2);
    Cbb_sHabitus = listField("Cbb_sHabitus", "状态:", 2, 0, States);
    Cbb_sEvaluate = listField("Cbb_sEvaluate", "价值评定:", 2, 1, ClueValues, "Sbtn_sEvaluate");
    CBB_sImport = listField("CBB_sImport", "重要:", 3, 0, Importance);
    CBB_sPri = listField("CBB_sPri", "紧急:", 3, 1, Urgency);
    Cbb_sOringal = listField("Cbb_sOringal", "线索来源:", 4, 0, ClueSources, "Sbtn_sOringal");
    Edt_fMoney = amountField("Edt_fMoney", "预估\n价值：", 4, 1, "元");
    Edt_sEmOrig = personField("Edt_sEmOrig", "提供人:", 5, 0, "Sbtn_sEmOrig");
    Edt_sEmAgent = personField("Edt_sEmAgent", "业务员:", 5, 1, "SBtn_sEmAgent");
    DTP_dBegdate = dateField("DTP_dBegdate", "开始日期:", 6, 0);
    DTP_dEndDate = dateField("DTP_dEndDate", "截止:", 6, 1);
    Edt_sAddress = textField("Edt_sAddress", "地点:", 7, 0);
    DTP_dDate = dateField("DTP_dDate", "日期:", 7, 1);
    Cbb_sMemo = memoField("Cbb_sMemo", "备注说明:", 8, 0);
    Edt_sLmConfirm = personField("Edt_sLmConfirm", "批示人:", 9, 0, "Sbtn_sLmConfirm");
    DTP_dConfirm = dateField("DTP_dConfirm", "日期:", 9, 1);
    Cbb_sTitConfirm = listField("Cbb_sTitConfirm", "批示意见:", 10, 0, ClueInstructions, "Sbtn_sTitConfirm", 2);
    body()->addWidget(Pnl_Print, 1);
    Sbtn_Print->hide();
    resize(620, 520);

    field(QStringLiteral("sName"), Edt_sName);
    // Quotes name clues that are in progress, so a new clue qualifies from the start unless the
    // user changes its state.
    field(QStringLiteral("sHabitus"), Cbb_sHabitus).startsAs(QStringLiteral("进行中"));
    field(QStringLiteral("sEvaluate"), Cbb_sEvaluate);
    field(QStringLiteral("sPri"), CBB_sPri).startsAs(QStringLiteral("一般"));
    field(QStringLiteral("sImport"), CBB_sImport).startsAs(QStringLiteral("一般"));
    field(QStringLiteral("sOringal"), Cbb_sOringal);
    // The provider starts as the current user, while the agent below has no start value and must
    // be chosen.
    field(QStringLiteral("sEmOrig"), Edt_sEmOrig).currentUser();
    field(QStringLiteral("sEmAgent"), Edt_sEmAgent);
    field(QStringLiteral("dBegdate"), DTP_dBegdate).today();
    field(QStringLiteral("dEndDate"), DTP_dEndDate).today();
    field(QStringLiteral("sAddress"), Edt_sAddress);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("sLmConfirm"), Edt_sLmConfirm);
    field(QStringLiteral("sTitConfirm"), Cbb_sTitConfirm);
    // This date starts as today like the other three, so it does not show that an instruction was
    // given; the instruction and its author start without a value.
    field(QStringLiteral("dConfirm"), DTP_dConfirm).today();
    field(QStringLiteral("fMoney"), Edt_fMoney).title(QStringLiteral("预估价值")).startsAs(QStringLiteral("0")).money();
    numericKeys(Edt_fMoney);
    // Whatever keys the edit accepts, it can still be emptied, so the amount is checked again when
    // the clue is saved.
    requireNumber(Edt_fMoney, QStringLiteral("预估价值"));
}
