#pragma once
#include <QString>

class QLineEdit;
class RecordEditor;

// The marketing plan (6041) and the promotion (6064) that a price change
// or a price list refers to: the record pickers that list the running
// ones, and the names shown for a linked id.
class PlanPromotionLinks
{
public:
    static constexpr int Plan = 6041;
    static constexpr int Promotion = 6064;

    // The record pick of the running plans or promotions (moduleNo): the
    // editor's RecordPick, which only the editor may name.
    template<typename Pick>
    static Pick runningPick(int moduleNo)
    {
        Pick p;
        p.moduleNo = moduleNo;
        p.where = QStringLiteral(" (shabitus='进行中') AND ");
        p.fields = QStringLiteral("sHabitus,sName,dBegdate,dEnddate,sNo");
        p.widths = QStringLiteral("86,188,90,90,108");
        p.nameColumns = QStringLiteral("1");
        if (moduleNo == Promotion) {
            p.caption = QStringLiteral("进行的促销活动");
            p.titles = QStringLiteral("状态,促销活动主题,开始日期,结束日期,活动编号");
        } else {
            p.caption = QStringLiteral("进行的营销计划");
            p.titles = QStringLiteral("状态,营销计划任务,开始日期,结束日期,计划编号");
        }
        return p;
    }

    // The name of plan id in plan; a plan that cannot be read is told.
    static void showPlan(int id, QLineEdit *plan);
    // The name of promotion id in promotion, and the plan it belongs to
    // (its link in editor, its name in plan); a promotion that cannot be
    // read is told and changes nothing.
    static void showPromotion(RecordEditor *editor, int id, QLineEdit *promotion, QLineEdit *plan);
};
