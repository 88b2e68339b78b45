#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>

// A personal view ("我的..." module): it opens its base module, limited to
// the records the current user owns or takes part in.
struct ModuleView
{
    int ViewNo = 0;
    int BaseNo = 0;
    QString Caption;
    QStringList EqualColumns;   // hold one user name
    QStringList ListColumns;    // hold user names separated by commas

    bool hasOwnerCondition() const { return !EqualColumns.isEmpty() || !ListColumns.isEmpty(); }
};

class ModuleViews
{
public:
    // nullptr when moduleNo is no personal view.
    static const ModuleView *find(int moduleNo);
    static const QList<ModuleView> &all();
    // The owner condition of the view for the user name, in parentheses;
    // the name is never spliced in: params receives the values that the
    // condition names (the LIKE patterns with the name escaped, ESCAPE '\').
    // Empty for a view without owner tests.
    static QString ownerCondition(const ModuleView &view, const QString &userName, QVariantMap *params);
};
