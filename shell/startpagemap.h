#pragma once
#include <QList>
#include <QString>
#include <moduletree.h>

// The map of the product on the program's own start page: every group and
// module of the user's module tree, in the tree's order and captions, each a
// "VAREX:" link. The page keeps its hand-made sections; the map lies between
// two marks and is made anew from the tree at each login, so that a module
// an upgrade adds appears without anybody editing the page. A page without
// the marks that is not an older copy of our own is a company's own design
// and stays as it is. No widgets.
class StartPageMap
{
public:
    static QString beginMark() { return QStringLiteral("<!-- module map -->"); }
    static QString endMark() { return QStringLiteral("<!-- end of module map -->"); }

    // The map's HTML for the rows of a module tree, as read; the catalogue's
    // rows name the groups of modules granted without their group.
    static QString html(const QList<ModuleTree::Row> &rows, const QList<ModuleTree::Row> &catalogue = {});
    // The page with its map replaced (or, in an older copy of our own page,
    // added below the hand-made sections); the page itself when it is not
    // ours.
    static QString completed(const QString &page, const QList<ModuleTree::Row> &rows,
                             const QList<ModuleTree::Row> &catalogue = {});
    // Completes the page file with the map of this user group's tree; false
    // when the tree or the file could not be read or written.
    static bool completeFile(const QString &pageFile, int groupNo);
};
