#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct BaseInfoType
{
    int iTypeID = 0;
    QString sBaseInfo;  // the type's title
    QString sSerNo;     // its group label
    int iFieldType = 2; // 2 plain list, 3 category tree
};

struct BaseInfoEntry
{
    int IDinfo = 0;
    int iTypeID = 0;
    QString sName;
    QString sSortNo; // category code (trees only)
};

// The lookup lists (TllMyBaseInfoSet, TllMyBaseInfo): plain lists that fill
// drop-down boxes and category trees that classify records. A category's
// code is its parent's code followed by two digits "01".."99", so a node has
// at most 99 children and the code's length tells its depth; a tree started
// here hangs below the code "00". Entry ids come from the counter of
// catalogue row -1002. Each write is all or nothing.
class BaseInfoStore
{
public:
    static constexpr int IdCounter = -1002;
    static constexpr int Currencies = 7011;   // the list of currencies, ranked
    enum Result { Ok, LevelFull, NotFound, DatabaseError };

    static QList<BaseInfoType> types(int fieldType, bool *ok = nullptr);           // by sSerNo
    static QList<BaseInfoType> searchTypes(const QString &text, bool *ok = nullptr); // both kinds, by iTypeID
    static std::optional<BaseInfoType> type(int typeId);
    static QList<BaseInfoEntry> entries(int typeId, bool *ok = nullptr);           // by sName
    static bool nameExists(int typeId, const QString &name, bool *ok = nullptr);
    // The nodes of a category tree by code, only under codePrefix (none:
    // all); nothing when the list cannot be read.
    static std::optional<QList<BaseInfoEntry>> categories(int typeId, const QString &codePrefix);
    // The entries' names in the order they were stored.
    static std::optional<QStringList> names(int typeId);
    // The names in the list's own order (fReserve1), as the currencies are.
    static std::optional<QStringList> rankedNames(int typeId);
    // The texts a drop-down box of the list shows: names of a plain list;
    // for a category tree "code|name", or only names with plainNames. Only
    // codes under codePrefix (none: all); by code or else by name.
    static std::optional<QStringList> comboItems(int typeId, const QString &codePrefix, bool byCode,
                                                 bool plainNames);

    // The code of a new child of parentCode among the codes of its tree:
    // one above the highest child, or, when "99" is taken, the lowest free
    // number; empty when the level already has 99 children (or parentCode
    // has no room below it).
    static QString nextChildCode(const QString &parentCode, const QStringList &codes);

    static Result addEntry(int typeId, const QString &name, int *id = nullptr);
    static Result renameEntry(int id, int typeId, const QString &name);
    static Result deleteEntry(int id);
    // Adds a node below parentCode ("00" for an empty tree).
    static Result addCategory(int typeId, const QString &parentCode, const QString &name, QString *code = nullptr,
                              int *id = nullptr);
    static Result renameCategory(int typeId, const QString &code, const QString &name);
    // Deletes the node and everything below it.
    static Result deleteCategory(int typeId, const QString &code);
};
