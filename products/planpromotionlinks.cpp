#include "planpromotionlinks.h"

#include <QLineEdit>
#include <dialogs.h>
#include <recordeditor.h>
#include <recordstore.h>

namespace {
// The row of a linked record; a read that fails (not a record that is
// gone) is told.
StoreResult readLink(const QString &table, const QStringList &columns, int id)
{
    const StoreResult row = RecordStore::readLinked(table, columns, id);
    if (!row.ok() && row.outcome != StoreResult::Missing)
        Dialogs::dbError();
    return row;
}
} // namespace

void PlanPromotionLinks::showPlan(int id, QLineEdit *plan)
{
    const StoreResult row = readLink(QStringLiteral("tlmarketmiss"), {QStringLiteral("sName")}, id);
    if (row.ok())
        plan->setText(row.row.value(QStringLiteral("sName")).toString());
}

void PlanPromotionLinks::showPromotion(RecordEditor *editor, int id, QLineEdit *promotion, QLineEdit *plan)
{
    const StoreResult row = readLink(QStringLiteral("tlpromomang"),
                                     {QStringLiteral("sName"), QStringLiteral("iFK6041"), QStringLiteral("sRemrkmiss")}, id);
    if (!row.ok())
        return;
    promotion->setText(row.row.value(QStringLiteral("sName")).toString());
    // The row is keyed by the names the table declares ("iFk6041"): the
    // link is looked up whatever its case.
    int planId = -1;
    for (auto it = row.row.cbegin(); it != row.row.cend(); ++it) {
        if (it.key().compare(QLatin1String("iFK6041"), Qt::CaseInsensitive) == 0)
            planId = it.value().toInt();
    }
    editor->setParentId(Plan, planId > 0 ? planId : -1);
    plan->setText(row.row.value(QStringLiteral("sRemrkmiss")).toString());
}
