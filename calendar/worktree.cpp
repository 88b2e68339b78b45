/*
 * Turns group and section definitions into a finished tree of plain nodes. build() lays out the
 * groups and hands the sections to runSection(), which runs a count and a row query over the same
 * condition and makes the caption, the rows and the more node from the results. A failed query
 * stays inside its section as a flag and a text, which failures() gathers for the user afterwards.
 */
#include "worktree.h"

#include <rowset.h>
#include <sqlquery.h>

namespace {
QString whereClause(const WorkTree::SectionDef &def)
{
    return def.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + def.where;
}
} // namespace

QString WorkTree::countText(int count)
{
    // Counts of four digits and more keep all their digits.
    return QString::number(count).rightJustified(3, QLatin1Char(' '));
}

QString WorkTree::countSql(const SectionDef &def)
{
    return QStringLiteral("SELECT COUNT(*) FROM ") + def.table + whereClause(def);
}

// Columns, table, condition and order go into the statement as they stand; values belong in
// params, which runSection() binds.
QString WorkTree::rowsSql(const SectionDef &def)
{
    QString sql = QStringLiteral("SELECT ") + def.columns + QStringLiteral(" FROM ") + def.table + whereClause(def);
    if (!def.order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + def.order;
    // One row past those shown tells whether there are more.
    if (!def.listsAll)
        sql += QStringLiteral(" LIMIT ") + QString::number(ShownRows + 1);
    return sql;
}

WorkTree::Section WorkTree::runSection(const SectionDef &def)
{
    Section s;
    s.node = {def.title, -def.module, def.image, def.image};
    if (!def.refusal.isEmpty()) {
        s.node.text = def.refusal;
        s.node.image = RefusedImage;
        return s;
    }
    bool ok = false;
    const QVariant counted = SqlQuery::scalar(countSql(def), def.params, &ok);
    // Rows stay unset when either query fails, so the one test below covers both.
    std::optional<RowSet> rows;
    if (ok)
        rows = RowSet::read(rowsSql(def), def.params);
    if (!rows) {
        s.failed = true;
        s.errorText = def.errorText;
        s.node.text = def.title + QStringLiteral("  (查询失败)");
        return s;
    }
    s.count = counted.toInt();
    s.node.text = def.title + countText(s.count) + def.unit;
    const qsizetype shown = def.listsAll ? rows->size() : std::min<qsizetype>(rows->size(), ShownRows);
    for (qsizetype i = 0; i < shown; ++i) {
        const int image = def.rowImage ? def.rowImage(*rows, i) : -1;
        Node row{def.rowText(*rows, i), rows->integer(i, QStringLiteral("iID")), RowImage, RowSelectedImage};
        if (image >= 0) {
            row.image = image;
            row.selectedImage = def.rowSelectedImage >= 0 ? def.rowSelectedImage : image;
        }
        s.rows << row;
    }
    // The row query settles this without the count: five matches give four rows read, three shown
    // and a more node, while exactly three matches give no such node.
    if (!def.moreText.isEmpty() && !def.listsAll && rows->size() > ShownRows) {
        s.hasMore = true;
        s.more = {def.moreText, def.moreData != 0 ? def.moreData : -def.module, MoreImage, MoreImage};
    }
    return s;
}

QList<WorkTree::Group> WorkTree::build(const QList<GroupDef> &groups, const QList<SectionDef> &sections, int groupImage)
{
    QList<Group> tree;
    // The tree position of each group definition, -1 for one not made. For groups made, not made,
    // made it reads 0, -1, 1, so a section of group 1 steps back to group 0. With no made group at
    // or before its own, a section is left out and its query does not run.
    QList<int> slotOf;
    for (const GroupDef &g : groups) {
        slotOf << (g.made ? int(tree.size()) : -1);
        if (g.made)
            tree.append(Group{{g.caption, g.data, groupImage, groupImage}, {}});
    }
    for (const SectionDef &def : sections) {
        if (def.module == 0)
            continue;
        // The section's group, or the group made last before it.
        for (int i = std::min(def.group, int(groups.size()) - 1); i >= 0; --i) {
            if (slotOf.at(i) >= 0) {
                tree[slotOf.at(i)].sections << runSection(def);
                break;
            }
        }
    }
    return tree;
}

QStringList WorkTree::failures(const QList<Group> &tree)
{
    QStringList texts;
    for (const Group &g : tree)
        for (const Section &s : g.sections)
            if (s.failed && !texts.contains(s.errorText))
                texts << s.errorText;
    return texts;
}
