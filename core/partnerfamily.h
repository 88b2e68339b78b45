#pragma once
#include <QString>

// Customers, dealers and suppliers: three kinds of business partner that
// share one picker, one editor and one set of contacts. The folder that owns
// the partners says which modules, tables and captions each kind has; the
// picker and the partner editor's opener go through this table.
class PartnerFamily
{
public:
    enum Kind { Customer = 0, Dealer = 1, Supplier = 2, KindCount = 3, NoKind = -1 };

    struct Member
    {
        int ModuleNo = 0;         // the partners' module
        int ContactModuleNo = 0;  // their contacts' module
        int PersonalModuleNo = 0; // the user's own partners of this kind
        QString Table;            // the partner editor's table ...
        QString Caption;          // ... caption ...
        int SortTypeNo = 0;       // ... and category type
        // Offered beside another kind only to users who may use its module.
        bool OfferedWithRights = false;
        // Picking this kind offers no other kind.
        bool PickedAlone = false;
    };

    static void setMember(Kind kind, const Member &member);
    // Empty (ModuleNo 0) until the owning folder has registered the kind.
    static const Member &member(Kind kind);

    // The kind whose partners the module lists.
    static Kind kindOfPartner(int moduleNo);
    // The kind whose partners the module lists as the user's own.
    static Kind kindOfPersonal(int moduleNo);
    // The kind whose contacts the module lists.
    static Kind kindOfContact(int moduleNo);
    static bool isPartner(int moduleNo) { return kindOfPartner(moduleNo) != NoKind; }
    static bool isContact(int moduleNo) { return kindOfContact(moduleNo) != NoKind; }
};
