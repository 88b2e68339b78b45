#pragma once
#include <QList>
#include <QString>
#include <optional>

// What the field list of a module (TllMyFiled_f) says about single fields:
// the titles users gave them and the flags the windows ask about. Nothing
// when the list cannot be read.
class ModuleFields
{
public:
    struct Title
    {
        QString field;
        QString title;
    };
    // The fields marked as custom, in their order, with the users' titles.
    static std::optional<QList<Title>> customTitles(int moduleNo);
    // Whether the field's flag (iReserve1) is 1; the name is matched without
    // regard to letter case, since settings keep "fdisPrice" where a
    // caller asks for "fdisprice".
    static std::optional<bool> isFlagged(const QString &field, int moduleNo);
};
