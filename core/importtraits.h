#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// What the workbook import does differently for one module. Declared by the
// feature folder that owns the module (ModuleTraits::Import); the defaults
// import plain rows without numbers or links, tested for duplicates by
// number and subject.
struct ImportTraits
{
    // A column the duplicate test may compare on.
    struct Criterion
    {
        QString title;
        QString column;
    };
    // The link to a partner written with each new row: the partner whose
    // name is the text of one worksheet column.
    struct PartnerLink
    {
        QString linkColumn;   // e.g. "iFk6061"
        QString nameColumn;   // the entry whose text names the partner
        QString partnerTable;
        bool valid() const { return !linkColumn.isEmpty(); }
    };

    // New rows are numbered with the module's NumberPrefix, or with
    // OwnPrefix where the import numbers the module its own way.
    bool Numbered = false;
    QString OwnPrefix;
    // The criteria offered after the number, in place of the subject
    // ("主题" / sName), and the index of the one selected at first.
    bool OwnCriteria = false;
    QList<Criterion> Criteria;
    int SelectedCriterion = 0;
    // Document lines: "iNumber" is a quantity with decimals, not a count.
    bool RealQuantity = false;
    // A new row belongs to the importing user through these columns.
    QStringList OwnerColumns;
    PartnerLink Partner;
    // What the wizard tells the user before the import.
    QString Note;
};
