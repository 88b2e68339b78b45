/*
 * Builds the form for one sales promotion and keeps its link to a marketing plan. The link has two
 * parts that must agree: the plan's id, held by the base class as a parent id, and the plan's
 * name, shown in CBB_sRemrkmiss and stored with the promotion. For a new record afterNewRecord()
 * looks the name up from an id that is already set. Later pickPlan() changes both parts together.
 */
#include "promotioneditor.h"

#include "marketinglinks.h"
#include "marketingmodules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <dialogs.h>

// As in the plan editor, the widgets are made first, because the field(), requireNumber() and
// connect() calls are handed their pointers.
PromotionEditor::PromotionEditor(QWidget *parent)
    : MarketingEditor(QStringLiteral("tlpromomang"), Module::Promotion, parent)
{
    using namespace MarketingLists;
    setObjectName(QStringLiteral("FmEdittlpromang"));
    setWindowTitle(QStringLiteral("促销活动"));
    Cbb_sName = listField("Cbb_sName", "促销主题:", 0, 0, PromotionSubjects, "Sbtn_sName", 2);
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("促销类别:"), 1, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编    号:"), 1, 1);
    Cbb_sType = listField("Cbb_sType", "促销方式:", 2, 0, PromotionMethods, "Sbtn_sType");
    Cbb_sHabitus = listField("Cbb_sHabitus", "状态:", 2, 1, States);
    DTP_dBegDate = dateField("DTP_dBegDate", "开始日期:", 3, 0);
    DTP_dEndDate = dateField("DTP_dEndDate", "截止日期:", 3, 1);
    Edt_festimoney = amountField("Edt_festimoney", "预计花费:", 4, 0);
    Edt_factumoney = amountField("Edt_factumoney", "实际花费:", 4, 1);
    Edt_sEmPlan = personField("Edt_sEmPlan", "策划人:", 5, 0, "Sbtn_sEmPlan");
    Cbb_sDeptDo = departmentField("Cbb_sDeptDo", "执行部门:", 5, 1, "Sbtn_sDeptDo");
    Edt_sEmDo = personField("Edt_sEmDo", "执行负责:", 6, 0, "SBtn_sEmDo");
    Cbb_sActadd = listField("Cbb_sActadd", "活动地点:", 6, 1, PromotionPlaces, "Sbtn_sActadd");
    Cbb_sefftevalu = listField("Cbb_sefftevalu", "效果评价:", 7, 0, PromotionEffects, "Sbtn_sefftevalu");
    DTP_dDate = dateField("DTP_dDate", "日期:", 7, 1);
    // Read-only, so that a typed name cannot part from the plan's id; the button beside it is the
    // way to change both.
    CBB_sRemrkmiss = new QLineEdit(Pnl_Print);
    CBB_sRemrkmiss->setReadOnly(true);
    SBtn_sRemrkmiss = dotsButton(QStringLiteral("SBtn_sRemrkmiss"));
    placeField(CBB_sRemrkmiss, QStringLiteral("CBB_sRemrkmiss"), QStringLiteral("相关营销\n计划任务:"), 8, 0, 2,
               SBtn_sRemrkmiss);
    CBB_sMemo = memoField("CBB_sMemo", "活动内容:", 9, 0);
    body()->addWidget(Pnl_Print, 1);
    resize(640, 520);

    field(QStringLiteral("sType"), Cbb_sType);
    field(QStringLiteral("dBegDate"), DTP_dBegDate).today();
    field(QStringLiteral("dEndDate"), DTP_dEndDate).today();
    // A new promotion starts in progress, whereas a new plan starts without a state.
    field(QStringLiteral("shabitus"), Cbb_sHabitus).startsAs(QStringLiteral("进行中"));
    field(QStringLiteral("festimoney"), Edt_festimoney).title(QStringLiteral("预计花费")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("factumoney"), Edt_factumoney).title(QStringLiteral("实际花费")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sEmPlan"), Edt_sEmPlan);
    field(QStringLiteral("sDeptDo"), Cbb_sDeptDo);
    field(QStringLiteral("sEmDo"), Edt_sEmDo);
    field(QStringLiteral("sActadd"), Cbb_sActadd);
    field(QStringLiteral("sefftevalu"), Cbb_sefftevalu);
    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), CBB_sMemo);
    // The name is stored as text of its own, so a saved promotion shows it without reading the
    // plan.
    field(QStringLiteral("sRemrkmiss"), CBB_sRemrkmiss);
    // Declares the plan as a parent record; marketingPlanId() and setParentId() work with the id
    // kept under this module number.
    parentLink(Module::MarketingPlan);
    setLoadFailureNotice(QStringLiteral("读取数据错误！"));
    requireNumber(Edt_festimoney, QStringLiteral("预计花费"));
    requireNumber(Edt_factumoney, QStringLiteral("实际花费"));
    connect(SBtn_sRemrkmiss, &QToolButton::clicked, this, &PromotionEditor::pickPlan);
}

bool PromotionEditor::showPlanName()
{
    // An id below 1 means that no plan is linked, which is no error: the field stays as it is.
    if (marketingPlanId() < 1)
        return true;
    // No value means a database error. A plan that is not there gives an empty name, which is
    // shown as a blank field and still counts as success.
    const std::optional<QString> name = MarketingLinks::planName(marketingPlanId());
    if (!name) {
        Dialogs::dbError();
        return false;
    }
    CBB_sRemrkmiss->setText(*name);
    return true;
}

void PromotionEditor::afterNewRecord()
{
    // The result can be dropped here because showPlanName() has already told the user of an error.
    showPlanName();
}

void PromotionEditor::pickPlan()
{
    const Picked p = pickRecord({.moduleNo = Module::MarketingPlan,
                                 .titles = QStringLiteral("营销计划任务,状态,开始日期,结束日期,计划编号"),
                                 .fields = QStringLiteral("sName,sHabitus,dBegdate,dEnddate,sNo")});
    // A pick without a choice takes the plan away.
    const int id = p.id;
    // Name and id are set from the same pick. Picking plan 12 shows its name and stores 12; an id
    // of 0 or less blanks the name and stores -1, which showPlanName() takes as no plan.
    CBB_sRemrkmiss->setText(id > 0 ? p.names.trimmed() : QString());
    setParentId(Module::MarketingPlan, id > 0 ? id : -1);
}
