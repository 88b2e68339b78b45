#pragma once
#include <QString>
#include <optional>

// One row of the module catalogue TllMyTable_f with its scrambled texts
// already read back.
struct CatalogueRow
{
    int iSerNo = 0;
    QString sTableName;
    QString sTableNameAli;
    QString sIDName;
    QString sSortNoName;
    QString sOwnerSortNo;
    int iMgIndex = 0;
    int iValue = 0;
    int ishow = 1;
    int iUnExtrs = 0;
    int iStatCurr = 0;
    int iSortTypeNo = 0;
    int iFilterOrSqlTxt = 0;
    QString sFilter;
    QString sSqlTxt;
    int iMysys = 0;
    QString sDllName;
    QString sDllFun;
    int iExoFM = 0;
    QString sTopicName;
    QString sMemo;
};

// Reads module catalogue rows; texts stored scrambled come back plain (a
// text that does not unscramble reads as empty).
class ModuleCatalogue
{
public:
    static std::optional<CatalogueRow> read(int moduleNo);
    // Whether the number has a row of its own: a module without one is not
    // part of this program, whatever rights a group holds. A catalogue that
    // cannot be read (logged) counts as holding the row.
    static bool listed(int moduleNo);
    // Scrambles a catalogue text the way it is stored.
    static QString scramble(const QString &text);
    static QString unscramble(const QString &stored);
    // The module's note (sMemo): empty when the module has no row, nothing
    // when the catalogue cannot be read.
    static std::optional<QString> memo(int moduleNo);
    static bool setMemo(int moduleNo, const QString &text);
};
