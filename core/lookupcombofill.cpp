/*
 * Fills combo boxes with lookup names or "code|name" categories and can let the user pick an entry
 * first. The order in fill matters: it works out which category prefix the group may use, hands it
 * to the picker window, then reads the items with the same prefix and shows the picked entry in
 * the combo. An empty prefix means no limit. Failed reads in fill are reported by a message, not
 * through the return value.
 */
#include "lookupcombofill.h"

#include "baseinfostore.h"
#include "categorycombobox.h"
#include "categoryrestriction.h"
#include "dispatchlog.h"
#include "coremodules.h"
#include "lookuppickerform.h"
#include "moduletraitsregistry.h"
#include "session.h"
#include "windowregistry.h"

#include <QComboBox>
#include <QDialog>
#include <dialogs.h>
#include <modalrunner.h>
#include <waitcursor.h>

namespace {
// An unknown number, 0 included, gives an empty list, so no items are added.
QStringList fixedList(int typeId)
{
    switch (typeId) {
    case -3001: return {QStringLiteral("进行中"), QStringLiteral("已完成"), QStringLiteral("已取消")};
    case -3002: return {QStringLiteral("一般"), QStringLiteral("重要")};
    case -3003: return {QStringLiteral("一般"), QStringLiteral("紧急")};
    case -3004: return {QStringLiteral("未审核"), QStringLiteral("已审核")};
    case -3005: return {QStringLiteral("未生效"), QStringLiteral("已生效"), QStringLiteral("已失效")};
    default: return {};
    }
}
} // namespace

std::optional<int> LookupComboFill::fill(QComboBox *Combo, int ModuleNo, int TypeID, int Mode, bool KeepItems,
                                         QString &SortPrefix)
{
    if (!Combo)
        return std::nullopt;
    // Fixed lists skip the rights check and the picker window, and SortPrefix keeps the caller's
    // value.
    if (TypeID <= 0) {
        if (!KeepItems)
            Combo->clear();
        Combo->addItems(fixedList(TypeID));
        return std::nullopt;
    }
    // Starts from NoCategory and changes only in the cases below: a deleted category, or a missing
    // rights row outside GroupCategoriesOrAll, leaves it so.
    QString prefix = CategoryRestriction::NoCategory;
    QString caption = CategoryRestriction::NoCategoryCaption;
    const bool restricted = Mode == LookupFill::PickCategory || Mode == LookupFill::PickOnly
                            || Mode == LookupFill::GroupCategories || Mode == LookupFill::GroupCategoriesOrAll;
    if (restricted && !ModuleTraitsRegistry::get(ModuleNo).PersonalView) {
        CategoryRestriction r;
        if (!r.read(session().CurrentUserGroupNo, ModuleNo)) {
            Dialogs::dbError();
            return std::nullopt;
        }
        switch (r.grant) {
        case CategoryRestriction::Grant::NoRightsRow:
            if (Mode == LookupFill::GroupCategoriesOrAll) {
                prefix.clear();
                caption = QStringLiteral("可选择[全部类别]");
            }
            break;
        case CategoryRestriction::Grant::AllCategories:
            prefix.clear();
            caption = QStringLiteral("授权管理[全部类别]");
            break;
        case CategoryRestriction::Grant::Granted:
            prefix = r.prefix;
            caption = r.categoryName;
            break;
        case CategoryRestriction::Grant::Deleted:
            break;
        }
    } else {
        prefix.clear();
        caption.clear();
    }

    SortPrefix.clear();
    QString pickedName;
    std::optional<int> picked;
    if (Mode > 0) {
        // The lookup-list window picks (or edits) first.
        const WindowRegistry::Factory make = WindowRegistry::instance().named(QStringLiteral("TFmBaseInfoSet"));
        QWidget *w = make ? make(nullptr) : nullptr;
        auto *dlg = qobject_cast<QDialog *>(w);
        // The window must be a QDialog to be run and a LookupPickerForm to take the limits and
        // give back the pick. It is deleted below either way, so the results are copied out first.
        if (auto *picker = dynamic_cast<LookupPickerForm *>(w); dlg && picker) {
            picker->ListType = TypeID;
            // To the window PickOnly looks like PickCategory, but only a true PickCategory hands
            // the code back in SortPrefix.
            picker->PickMode = Mode == LookupFill::PickOnly ? LookupFill::PickCategory : Mode;
            picker->AllowedPrefix = prefix;
            picker->AllowedCaption = caption;
            if (ModalRunner::run(dlg) == QDialog::Accepted) {
                if (Mode == LookupFill::PickCategory)
                    SortPrefix = picker->PickedCode;
                pickedName = picker->PickedName;
                picked = picker->PickedId;
            }
        } else if (w) {
            qCCritical(lcDispatch) << "TFmBaseInfoSet is registered but is no lookup picker";
        }
        delete w;
    }
    // PickOnly ends before the combo is touched.
    if (Mode == LookupFill::PickOnly)
        return picked;

    WaitCursor wait;
    const bool byCode = Mode == LookupFill::PickCategory || Mode == LookupFill::GroupCategories
                        || Mode == LookupFill::GroupCategoriesOrAll;
    const std::optional<QStringList> read = BaseInfoStore::comboItems(TypeID, prefix, byCode,
                                                                      Mode == LookupFill::PickName || Mode == LookupFill::AllNames);
    // The pick stands even if the items cannot be read: its id is returned and the combo keeps its
    // old items.
    if (!read) {
        Dialogs::dbError();
        return picked;
    }
    const QStringList &items = *read;
    // With KeepItems the new items are appended and the picked name is not looked up in the combo.
    if (KeepItems) {
        Combo->addItems(items);
        return picked;
    }
    Combo->clear();
    Combo->addItems(items);
    if (Mode == LookupFill::PickName || Mode == LookupFill::AllNames) {
        // findText gives -1 for a missing name, which leaves the combo without a current item.
        Combo->setCurrentIndex(Combo->findText(pickedName));
        if (Combo->isEditable())
            Combo->setEditText(pickedName);
    } else if (qobject_cast<CategoryComboBox *>(Combo)) {
        // Items here read "code|name", so code 01 with name Tools is looked up as "01|Tools".
        Combo->setCurrentIndex(Combo->findText(SortPrefix + QLatin1Char('|') + pickedName));
    } else if (Combo->isEditable()) {
        Combo->setEditText(pickedName);
    } else {
        Combo->setCurrentIndex(Combo->findText(pickedName));
    }
    return picked;
}

void LookupComboFill::fillFromBaseInfo(QComboBox *Combo, const QString &TypeID)
{
    if (!Combo)
        return;
    Combo->clear();
    // Text that is no number becomes 0. A failed read leaves the combo empty and shows no message.
    if (const std::optional<QStringList> names = BaseInfoStore::names(TypeID.trimmed().toInt()))
        Combo->addItems(*names);
}
