#pragma once
#include <QList>
#include <QString>
#include <functional>

// Which module each business-area button leads to for the current user: the
// full module when the user's tree holds it, else the personal view.
class EntryModules
{
public:
    struct Area
    {
        const char *button;
        int fullModule;
        int personalView; // 0: the area has no personal view
        const char *fullCaption;
        const char *viewCaption; // nullptr: the caption is left as it is
        bool showsButton;        // false: only caption and module are set
    };
    static const QList<Area> &areas();

    struct Choice
    {
        int moduleNo = 0;
        QString caption;
        bool visible = false;
        bool chosen = false; // false: the button keeps its module and caption
    };
    static Choice choose(const Area &area, const std::function<bool(int)> &inTree);
    // The module an area's shortcut opens when the user reaches neither
    // module: the one its label names.
    static int namedModule(const char *button);
};
