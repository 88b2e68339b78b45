#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>
#include <Qt>
#include <optional>

class SqlQuery;

// How trees of modules and categories are read and drawn: the statement for
// each kind of tree and the roles and image numbers their nodes carry.
class ModuleTree
{
public:
    // Node data: the module number (module trees) or the lookup row's id
    // (category trees), in column 0.
    static constexpr int DataRole = Qt::UserRole;
    // Indexes into the tree's image list, for the node and when selected.
    static constexpr int ImageRole = Qt::UserRole + 1;
    static constexpr int SelectedImageRole = Qt::UserRole + 2;

    // Kinds of tree (TypeId of ModuleTreeView::build); above 0 a category tree of
    // that lookup list.
    static constexpr int AnyTable = -3;
    static constexpr int AnalysisModules = -22;
    static constexpr int GroupModules = -2;
    static constexpr int WholeCatalogue = -1;
    static constexpr int CodesAndCaptions = 0;

    static bool isModuleMode(int typeId);

    struct Statement
    {
        QString sql;
        QVariantMap params;
        bool valid = false; // false when a table or column name is not a plain name
        void bindTo(SqlQuery &q) const;
    };
    // tableOrGroup is a table name, or the group number for the group modes.
    // extraCondition: a further SQL condition (analysis mode, written by the
    // calling code) or the category prefix (category trees, bound).
    static Statement statement(const QString &tableOrGroup, const QString &codeField,
                               const QString &captionField, int typeId, const QString &extraCondition);

    // One row of a tree as read, in the statement's order; the caller hangs
    // it under the last node of the level above (level 0 and 1 at the top).
    struct Row
    {
        QString code;    // normalised
        QString caption; // module captions unscrambled
        int level = 0;   // at most MaxLevels - 1
        int module = 0;  // iSerNo, for module trees
        int iconIndex = 0;
        int infoId = 0;  // IDinfo, for category trees
        QString tableName; // unscrambled, where the statement reads it
    };
    // Reads the tree the statement of these arguments describes; nothing
    // when a name is not plain or the statement fails.
    static std::optional<QList<Row>> read(const QString &tableOrGroup, const QString &codeField,
                                          const QString &captionField, int typeId, const QString &extraCondition);

    // Codes have two characters per level; a blank code counts as "0001".
    static QString normalisedCode(const QString &code);
    static int levelOf(const QString &code) { return int(code.size()) / 2; }

    static constexpr int MaxLevels = 25;
};
