#include "cardswindows.h"

#include "carddemo.h"

#include "cardfolderwindow.h"

#include "cardview.h"

#include <coremodules.h>
#include <schemainstaller.h>
#include <moduletraitsregistry.h>
#include <windowregistry.h>

namespace CardsWindows {

void registerWindows()
{
    SchemaInstaller::instance().registerUpgrade(QStringLiteral("card text indexes"), CardView::ensureIndexes);
    SchemaInstaller::instance().registerSeed(4, QStringLiteral("business cards"), CardDemo::fill);
    // The record picker finds cards by initials or name from the start, or
    // by any part of the company name. Cards have no number column.
    ModuleTraits &cards = ModuleTraitsRegistry::instance().edit(Module::CardFolder);
    cards.PickerSearchTable = QStringLiteral("tComs");
    cards.PickerSearchStarts = {QStringLiteral("sPinyin"), QStringLiteral("sName")};
    cards.PickerSearchContains = {QStringLiteral("sCom")};
    // Cards are the user's own: the rights window offers nothing for them.
    cards.Rights.Grid = RightsTraits::Panel::Nothing;
    // Clearing the cards clears their contacts, fees and contact log too.
    cards.SideTables = {{QStringLiteral("tCustoms"), QStringLiteral("的联系人]"), Module::CardContact},
                        {QStringLiteral("tFee"), QStringLiteral("的相关费用]"), Module::CardFee},
                        {QStringLiteral("tCustomWork"), QStringLiteral("的相关联系]"), Module::CardContactLog}};

    WindowRegistry &r = WindowRegistry::instance();
    r.registerOwnWindow({.Modules = {Module::CardFolder}, .Window = QStringLiteral("TfrmCusMain")});
    r.registerNamed(QStringLiteral("TfrmCusMain"), [](QWidget *parent) -> QWidget * { return new CardFolderWindow(parent); });
}

} // namespace CardsWindows
