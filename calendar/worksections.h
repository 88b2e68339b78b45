#pragma once
#include "workdeskrights.h"
#include "worktree.h"

#include <QDate>
#include <QString>

// The sections of the work desk's two trees as a table: for each its
// group, title, module, query and row text. Which sections exist depends on
// the user's modules; the day they show on the chosen date. No widgets.
class WorkSections
{
public:
    struct Context
    {
        QDate day;               // the desk's chosen day
        QDate today;             // the computer's date
        QString userName;        // the login name (CurrentUserName)
        QString userDbName;      // the name of the user's record (CurrentUserDbName)
        WorkDeskRights rights;
        int alertDays = 25;      // customers not contacted for so long are overdue (own)
        int protectDays = 30;    // ... and leave their salesman's protection (team)
    };

    // The context of the logged-in user on day, with the two periods read
    // from the settings.
    static Context forCurrentUser(const QDate &day);
    // A period in days from a setting: empty or blank gives the fallback;
    // so does a value that is not a whole number of 0 or more, with a log
    // line that names the setting.
    static int periodDays(const QString &key, const QString &raw, int fallback);

    static QList<WorkTree::GroupDef> myWorkGroups(const Context &c);
    static QList<WorkTree::SectionDef> myWorkSections(const Context &c);
    static QList<WorkTree::GroupDef> teamWorkGroups(const Context &c);
    static QList<WorkTree::SectionDef> teamWorkSections(const Context &c);

    static QList<WorkTree::Group> buildMyWork(const Context &c);
    static QList<WorkTree::Group> buildTeamWork(const Context &c);

    // Data of the more nodes that open the customer pool or the customer
    // reassignment instead of a list.
    enum PoolCode {
        OwnPool = -3104, OwnOverdue = -3114, OwnNeverContacted = -3124,
        TeamOverdue = -3161, TeamPool = -3261, TeamNeverContacted = -3361, TeamUnassigned = -3061,
    };

    // Row texts shared by both trees (the team's add the salesman).
    static QString partnerRow(const RowSet &r, qsizetype i);
    static QString contactRow(const RowSet &r, qsizetype i);
    static QString serviceRow(const RowSet &r, qsizetype i);
    static QString money(const RowSet &r, qsizetype i, const QString &column);
    static QString date(const RowSet &r, qsizetype i, const QString &column, const QString &format);
    // The customer-resource sections of both trees; owner limits them to one
    // salesman's customers (empty: everybody's).
    static WorkTree::SectionDef sharedPool(int group, int module, int moreData, const QString &errorText);
    static WorkTree::SectionDef neverContacted(int group, int module, const QString &title, const QString &owner,
                                               int moreData, const QString &errorText);
    // Last contacted days or more before today (that whole day counts).
    static WorkTree::SectionDef overdue(int group, int module, const QString &title, int days, const QDate &today,
                                        const QString &owner, const QString &moreText, int moreData,
                                        const QString &errorText);
    // The open service orders the user takes or serves.
    static WorkTree::SectionDef openServiceOrders(int group, int module, const QString &title, const Context &c);
    // The comma-list test of the service orders: U is one of the names.
    static QString namesOneOf(const QString &column, const QString &param);
    // The salesman is exactly the value (a bound :name or a literal), read
    // through the salesman index that holds the entry date.
    static QString salesmanByDate(const QString &value);
};
