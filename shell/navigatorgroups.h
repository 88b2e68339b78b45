#pragma once
#include <QList>
#include <QString>
#include <functional>

// The button groups of the start-here window: which module of a business
// area the user reaches (the full module or the personal view), the
// group's rights text and the buttons that follow it. Without widgets.
struct NavigatorGroup
{
    QString key;
    QList<int> modules;          // base module first, then its personal view
    QString listButton;          // gets the chosen module
    QStringList buttons;         // enabled with the group
    QString personalCaption;     // the list button's caption for the personal view
};

class NavigatorGroups
{
public:
    static const QList<NavigatorGroup> &all();
    static const NavigatorGroup *find(const QString &key);
    // Reminder buttons, enabled when the tree holds their module.
    static const QList<std::pair<QString, int>> &reminders();

    struct State
    {
        int module = 0;     // 0: the user reaches none of the group's modules
        QString rights;     // empty: the group's buttons are disabled
        bool personal = false;
    };
    using InTree = std::function<bool(int)>;
    using RightsOf = std::function<QString(int)>;
    static State resolve(const NavigatorGroup &group, const InTree &inTree, const RightsOf &rightsOf);
};
