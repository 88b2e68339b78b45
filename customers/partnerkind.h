#pragma once
#include <QString>

// One of the three partner kinds (customer, dealer, supplier) with all that
// depends on it: its tables, numbering, category type, contacts and views.
struct PartnerKind
{
    int module = 0;              // 6061, 6066, 7002
    QString table;               // partner table
    int sortType = 0;            // category type of partners and their contacts
    QString prefix;              // number prefix "KU-", "JXS-", "GYS-"
    int contactModule = 0;       // 6067, 6068, 6069
    QString contactTable;
    QString linkColumn;          // "iFK" + module
    int view = 0;                // personal view 6104, 6105, 6106
    QString word;                // "客户", "经销商", "供应商"
    QString contactCaption;      // "客户联系人", ...
    QString recipientsValue;     // per-user recipients of the save notice
    int customList = 0;          // lookup list of the ten user-defined fields

    bool valid() const { return module != 0; }

    // The kind of a partner module or personal view; an invalid kind for
    // anything else.
    static const PartnerKind &of(int moduleOrView);
    // The kind of a contact module (6067, 6068, 6069).
    static const PartnerKind &ofContact(int contactModule);
    static bool isView(int module);
};
