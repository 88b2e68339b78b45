#pragma once
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

struct RowSet;

// The reminder trees of the work desk as plain data: groups of sections,
// each section one query over another subsystem's table, counted in its
// caption, with its first rows and a "浏览更多" node when there are more.
// No widgets: the window only shows what build() returns.
class WorkTree
{
public:
    // Node data: groups lie in -199..-100, sections and more nodes carry
    // minus a module number (always below -200), rows their record id.
    static constexpr int GroupImageMyWork = 172;
    static constexpr int GroupImageTeamWork = 115;
    static constexpr int RowImage = 125;
    static constexpr int RowSelectedImage = 126;
    static constexpr int MoreImage = 15;
    static constexpr int RefusedImage = 128;
    static constexpr int ShownRows = 3;

    struct Node
    {
        QString text;
        int data = 0;
        int image = -1;
        int selectedImage = -1;
    };

    struct GroupDef
    {
        int data = 0;
        QString caption;
        bool made = false;
    };

    struct SectionDef
    {
        int group = 0;          // position of its group in the group list
        QString title;
        int module = 0;         // 0: the section is not made
        int image = 0;
        QString unit;           // " 个", " 人", " 笔", " 份", " 项"
        // A section the user may not see: the refusal as its caption, no query.
        QString refusal;
        QString table;
        QString columns;        // what the row text and image need, iID first
        QString where;          // named parameters, bound from params
        QVariantMap params;
        QString order;
        std::function<QString(const RowSet &, qsizetype)> rowText;
        // The row's image; nullptr or -1 for the plain row image.
        std::function<int(const RowSet &, qsizetype)> rowImage;
        int rowSelectedImage = -1;  // -1: as the row's image
        QString moreText;       // empty: never a more node
        int moreData = 0;       // 0: minus the module
        bool listsAll = false;  // every row becomes a node (the day's journal)
        QString errorText;      // what the user is told when the query fails
    };

    struct Section
    {
        Node node;
        QList<Node> rows;
        bool hasMore = false;
        Node more;
        int count = 0;
        bool failed = false;
        QString errorText;
    };

    struct Group
    {
        Node node;
        QList<Section> sections;
    };

    // Makes the groups whose condition holds and the sections that have a
    // module, each section under its group or, when that group is not made,
    // under the group made last before it. Every section's query runs; one
    // that fails is marked failed and the others still fill.
    static QList<Group> build(const QList<GroupDef> &groups, const QList<SectionDef> &sections, int groupImage);

    // The count right-aligned in three characters; larger counts whole.
    static QString countText(int count);
    // The texts of the failed sections' messages, one line each.
    static QStringList failures(const QList<Group> &tree);
    // One section: its count, first rows and more node, or its refusal.
    static Section runSection(const SectionDef &def);
    // The statements runSection() runs: the count, and the rows shown (one
    // past them, or all for a section that lists all).
    static QString countSql(const SectionDef &def);
    static QString rowsSql(const SectionDef &def);
};
