#pragma once
#include "importtraits.h"
#include "listsums.h"
#include "listtraits.h"
#include "moduleview.h"
#include "rightstraits.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// What a feature folder tells the core about one of its modules,
// so that numbering, pickers and lookup lists treat it right without the
// core knowing the feature. Each folder fills them in its registerWindows()
// through ModuleTraitsRegistry; a module nobody describes gets the defaults.
struct ModuleTraits
{
    // Default prefix of a new number when the user has set none ("KU-"):
    // what a number made without a prefix gets, and the workbook import's.
    QString NumberPrefix;
    // The prefix the module's own editors and documents number its records
    // with where that is not NumberPrefix: a sales bill "XS-" and a stock
    // bill "RK-"/"CK-" (numbers made without a prefix get none), a contact
    // "LM-" (its NumberPrefix is its partner's), an own company "BD-" and a
    // cash account "ZH-" (other accounts get none). DocumentNumber::
    // recordPrefix() reads the two; every prefix of a module is declared
    // here by the folder that owns it, never written in its editor.
    QString OtherNumberPrefix;
    // The duplicate-number message names the existing record's date, not its name.
    bool DuplicateNamesDate = false;
    // Lists only the user's own records and is never limited to a category.
    bool PersonalView = false;
    // The personal view this module is: its base module, caption and owner
    // columns (ModuleViews::add declares it).
    std::optional<ModuleView> View;
    // The people a record belongs to: columns holding one user name and
    // columns holding names separated by commas. The list window's person
    // filter tests them; renaming a user rewrites them.
    QStringList OwnerColumns;
    QStringList OwnerListColumns;
    // What the statistics of the module's list sum and how they are shown.
    std::optional<ListSums> Sums;
    // Caption of the module in the module tree in place of the catalogue's.
    QString TreeCaption;
    // A group of the module tree: its page in the help folder ("xsgl.htm").
    QString HelpPage;
    // Oldest data structure version the module's editor works with, and what
    // to tell a user whose file is older.
    int MinimumDataVersion = 0;
    QString OldDataMessage;
    // What deleting one of the module's records must undo first, inside the
    // deletion's transaction (what a money document booked); false stops
    // the deletion and nothing is deleted. A stop the user can act on (a
    // rule of the document refused it) leaves its message in refusal; a
    // database failure leaves refusal empty.
    std::function<bool(int id, QString &refusal)> BeforeDelete;
    // A save of the module's records books money or stock (balances, a
    // bill's received sums, stock) beside the row: the workbook import,
    // which writes rows only, refuses the module.
    bool BooksOnSave = false;
    // Moving a record to another category of the list also keeps it in the
    // warehouse of that name (products are stored by category).
    bool CategoryIsWarehouse = false;
    // Tables the data initialisation empties with the module's own: how a
    // failure names the table after the module's caption ("的联系人]") and
    // the module whose counter restarts with it (0: none).
    struct SideTable
    {
        QString Table;
        QString FailureSuffix;
        int CounterModule = 0;
    };
    QList<SideTable> SideTables;
    // What the module's list window and record operations do differently.
    ListTraits List;
    // What the workbook import does differently.
    ImportTraits Import;
    // What the rights window offers for the module.
    RightsTraits Rights;
    // The home page's business checkup of how recently records were made:
    // the module's row (1 first, 0 for none), what making a record is
    // called ("销售开单") and the statement giving the newest record's
    // dDate, in which :user, or :users as a LIKE pattern of a comma list,
    // stands for the user.
    int CheckupPlace = 0;
    QString CheckupNoun;
    QString CheckupQuery;
    // The main window's tool button that opens the module
    // ("TBtn_SalesBill"): the home page's link to the module presses it.
    QString EntryButton;

    // Record picker: "新增" creates a record of this module directly (in the
    // chosen category) instead of offering the partner kinds.
    bool PickerCreatesRecord = false;
    // Record picker opened from this module: the partner kinds it offers
    // (PartnerFamily::Kind values); empty offers every kind.
    QList<int> PickerPartnerKinds;
    // Record picker listing this module: why a candidate whose first column
    // reads firstText may not be chosen, empty when it may.
    std::function<QString(const QString &firstText)> PickerRefusal;
    // Record picker search over a table other than the module's, with the
    // columns matched from their start and those matched anywhere.
    QString PickerSearchTable;
    QStringList PickerSearchStarts;
    QStringList PickerSearchContains;
};
