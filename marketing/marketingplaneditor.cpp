/*
 * Builds the form for one marketing plan on top of MarketingEditor. The constructor first creates
 * and places the widgets, then ties stored columns to them with field(), adding start values and
 * number checks. From then on a change of either period date runs periodChanged(), which writes
 * the new length over the length field. afterLoad() puts the stored length back after a record is
 * read, because filling in the dates may have replaced it.
 */
#include "marketingplaneditor.h"

#include "marketingmodules.h"
#include "marketingrules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

// The layout calls must come before the field(), requireNumber() and connect() calls, which are
// handed the pointers set here; until then these are null.
MarketingPlanEditor::MarketingPlanEditor(QWidget *parent)
    : MarketingEditor(QStringLiteral("tlmarketmiss"), Module::MarketingPlan, parent)
{
    using namespace MarketingLists;
    setObjectName(QStringLiteral("FmEdittlmarmis"));
    setWindowTitle(QStringLiteral("营销计划"));
    Cbb_sName = listField("Cbb_sName", "计划名称:", 0, 0, PlanNames, "Sbtn_sName", 2);
    // Cbb_sSortName, Edt_sNo and the button come from the base class, so they are only placed here
    // and get no field() call below.
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 1, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编    号:"), 1, 1);
    Cbb_sPurpose = listField("Cbb_sPurpose", "营销目的:", 2, 0, PlanPurposes, "Sbtn_sPurpose");
    Cbb_sHabitus = listField("Cbb_sHabitus", "状态:", 2, 1, States);
    Edt_fmoneytarg = amountField("Edt_fmoneytarg", "销售额目标:", 3, 0, "元");
    Edt_fcountarg = amountField("Edt_fcountarg", "销量目标:", 3, 1);
    Edt_fspendtarg = amountField("Edt_fspendtarg", "市场费目标:", 4, 0, "元");
    Edt_fhowlong = amountField("Edt_fhowlong", "计划周期:", 4, 1, "天");
    DTP_dBegdate = dateField("DTP_dBegdate", "开始日期:", 5, 0);
    DTP_dEnddate = dateField("DTP_dEnddate", "结束日期:", 5, 1);
    Edt_sDeptPlan = departmentField("Edt_sDeptPlan", "计划部门:", 6, 0);
    Edt_sEmPlan = personField("Edt_sEmPlan", "计划人:", 6, 1, "SpeedButton1");
    Edt_sDeptAct = departmentField("Edt_sDeptAct", "实施部门:", 7, 0);
    Edt_sEmAct = personField("Edt_sEmAct", "实施负责人:", 7, 1, "Sbtn_sUser");
    Edt_sDeptCoop = textField("Edt_sDeptCoop", "协作部门:", 8, 0);
    DTP_dDate = dateField("DTP_dDate", "编辑日期:", 8, 1);
    Edt_sDepidiff = textField("Edt_sDepidiff", "难点描述:", 9, 0, 2);
    Edt_sDepitest = textField("Edt_sDepitest", "考核描述:", 10, 0, 2);
    Edt_sDepiencour = textField("Edt_sDepiencour", "激励描述:", 11, 0, 2);
    Edt_sDepipunish = textField("Edt_sDepipunish", "处罚描述:", 12, 0, 2);
    CBB_sMemo = memoField("CBB_sMemo", "备注说明:", 13, 0);
    body()->addWidget(Pnl_Print, 1);
    resize(640, 600);
    // A plan that cannot be read leaves the form as it was, without a word.
    setLoadErrorsSilent(true);

    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("sPurpose"), Cbb_sPurpose);
    // The start value 0 is a number, so a new plan whose targets are left alone has nothing for
    // the number checks below to refuse.
    field(QStringLiteral("fmoneytarg"), Edt_fmoneytarg).title(QStringLiteral("销售额目标")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fcountarg"), Edt_fcountarg).title(QStringLiteral("销量目标")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fspendtarg"), Edt_fspendtarg).title(QStringLiteral("市场费目标")).startsAs(QStringLiteral("0")).money();
    // Both dates start as today, which agrees with the start value 0 of the length.
    field(QStringLiteral("dBegdate"), DTP_dBegdate).today();
    field(QStringLiteral("dEnddate"), DTP_dEnddate).today();
    field(QStringLiteral("fhowlong"), Edt_fhowlong).title(QStringLiteral("计划周期")).startsAs(QStringLiteral("0"));
    field(QStringLiteral("sDeptPlan"), Edt_sDeptPlan);
    field(QStringLiteral("sEmPlan"), Edt_sEmPlan);
    field(QStringLiteral("sDeptAct"), Edt_sDeptAct);
    field(QStringLiteral("sEmAct"), Edt_sEmAct);
    field(QStringLiteral("sDeptCoop"), Edt_sDeptCoop);
    field(QStringLiteral("sDepidiff"), Edt_sDepidiff);
    field(QStringLiteral("sDepitest"), Edt_sDepitest);
    field(QStringLiteral("sDepiencour"), Edt_sDepiencour);
    field(QStringLiteral("sDepipunish"), Edt_sDepipunish);
    // A new plan starts without a state: the plan pickers of sales bills
    // and contracts offer it once it is set in progress.
    field(QStringLiteral("sHabitus"), Cbb_sHabitus);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), CBB_sMemo);
    for (QLineEdit *e : {Edt_fmoneytarg, Edt_fcountarg, Edt_fspendtarg})
        numericKeys(e);
    // A target the user has emptied is refused under the title given here; the frame alone would
    // store it as 0.
    requireNumber(Edt_fmoneytarg, QStringLiteral("销售额目标"));
    requireNumber(Edt_fcountarg, QStringLiteral("销量目标"));
    requireNumber(Edt_fspendtarg, QStringLiteral("市场费目标"));
    requireNumber(Edt_fhowlong, QStringLiteral("计划周期"));
    // Connected last, so that setting up the widgets above does not run the slot.
    connect(DTP_dBegdate, &QDateEdit::dateChanged, this, &MarketingPlanEditor::periodChanged);
    connect(DTP_dEnddate, &QDateEdit::dateChanged, this, &MarketingPlanEditor::periodChanged);
}

void MarketingPlanEditor::periodChanged()
{
    // The length is worked out from both dates, whichever one changed, and replaces a length typed
    // by hand. 1 June to 30 June gives "29": the end day itself is not counted, equal dates give
    // "0" and an end before the begin gives a negative length.
    Edt_fhowlong->setText(MarketingRules::planLength(DTP_dBegdate->dateTime(), DTP_dEnddate->dateTime()));
}

void MarketingPlanEditor::afterLoad(const QVariantMap &row)
{
    // The stored length, which the user may have typed over, not the one
    // the loaded dates give.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        // The column is found whatever the case of its name in the row. One decimal is shown, with
        // a point in every locale: 30 becomes "30.0", and a null value becomes "0.0". A row
        // without the column leaves the field as it is.
        if (it.key().compare(QLatin1String("fhowlong"), Qt::CaseInsensitive) == 0)
            Edt_fhowlong->setText(QLocale::c().toString(it.value().toDouble(), 'f', 1));
    }
}
