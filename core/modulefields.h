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
        int id = 0; // the row's iID
    };
    // The fields marked as custom, in their order, with the users' titles.
    static std::optional<QList<Title>> customTitles(int moduleNo);
    // Gives each row (by id) its new title, all or none.
    static bool setTitles(const QList<Title> &titles);
    // The columns the generic editor shows (shown, not hidden in editors, not
    // a code column), in their order; names that are not plain are left out.
    struct EditorColumn
    {
        int id = 0;
        QString field;
        int fieldType = 1;  // 1 when not set
        QString fieldSort;
        int no = 0;
        int relatedModule = 0;
        bool empty = false;
        QString title;
    };
    static std::optional<QList<EditorColumn>> editorColumns(int moduleNo);
    // The fields a user may type into (iFieldInput 0), in their order; names
    // that are not plain column names are left out.
    static std::optional<QList<Title>> inputFields(int moduleNo);
    // Whether the field's flag (iReserve1) is 1; the name is matched without
    // regard to letter case, since settings keep "fdisPrice" where a
    // caller asks for "fdisprice".
    static std::optional<bool> isFlagged(const QString &field, int moduleNo);
};
