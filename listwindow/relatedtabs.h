#pragma once
#include <QList>
#include <QString>
#include <functional>

// One tab of the related-records panel under the module list. Tab 0 is the
// record's own memo ("备注"); the others list the rows of a related module.
struct RelatedTab
{
    QString caption;
    int moduleNo = -1;        // the related module, -1 for "备注"
    QString table;            // related table (own table for "备注")
    QString keyColumn = QStringLiteral("-1");
    QString linkText = QStringLiteral("-1");
    int linkMode = -1;        // 0 the link text is a condition, 1 a whole statement
    int rightsModule = 0;     // the module whose rights and editor apply
};

// Builds the tab table of the related-records panel from the module
// relations and the catalogue.
class RelatedTabs
{
public:
    using InTree = std::function<bool(int moduleNo)>;

    // Related modules of a module; with allModules 0 only those for which
    // the group has a rights row. Another allModules value prepares no
    // relation tabs. A read failure leaves only "备注".
    static QList<RelatedTab> forModule(int moduleNo, const QString &ownTable, int groupNo, int allModules);
    // The fixed lists of the personal views (6102..6106, 6109).
    static QList<RelatedTab> forView(int viewModule, const QString &ownTable, const InTree &inTree);
    // The product module's sales, stock and price-change lines.
    static QList<RelatedTab> forProduct(const QString &ownTable, int allModules, const InTree &inTree);

    static bool isView(int requestedModuleNo);
    static QString fixedCaption(int moduleNo, const QString &stored);
    static RelatedTab memoTab(const QString &ownTable);
};
