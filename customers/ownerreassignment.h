#pragma once
#include <clock.h>
#include <sqlcondition.h>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <rowset.h>

// Who looks after which partner (customer, dealer or supplier): the
// salesman (sResponPeople) and the service person (sWritePeople) of picked
// partners, the quick lists a manager hands out from, the hand-over of
// everything a departing user held, and the shared pool. Only the two
// columns of the partner rows change. Without widgets.
//
// The owner columns hold up to three user names joined by ","; a hand-over
// of one role replaces the departing user's name in that list and keeps
// his co-owners; a hand-over of both roles takes the partners he holds
// alone in either role and leaves lists of several names alone.
class OwnerReassignment
{
public:
    // The roles a change or a hand-over touches.
    enum Role { Salesman = 1, ServicePerson = 2, BothRoles = 3 };

    // The quick lists of the customers.
    enum QuickList { NoList = 0, NeverContacted = -1, Unassigned = -2, PastProtection = -3, Pool = -4 };
    static constexpr int QuickListLimit = 100;
    static constexpr int CombinedQueryLimit = 1000;
    static constexpr int DefaultProtectionDays = 30;

    explicit OwnerReassignment(int moduleNo);

    int moduleNo() const { return m_module; }
    QString table() const { return m_table; }
    bool valid() const { return !m_table.isEmpty(); }

    // The categories the change may reach, as a code prefix: empty for
    // every category; a prefix that matches nothing when the category the
    // group was granted has been deleted. Read from the group's rights row
    // of the module: the whole granted subtree, never only its first entry.
    // False on a database error.
    bool readCategoryLimit(int groupNo);
    QString categoryPrefix() const { return m_prefix; }
    void setCategoryPrefix(const QString &prefix) { m_prefix = prefix; }

    // Page "客户业务员变更": sets the salesman and/or service person of one
    // partner (a role not given is left as it is). False when the database
    // refused (logged).
    bool changeOwners(int id, const std::optional<QString> &salesman, const std::optional<QString> &servicePerson) const;
    // Hands the partner to the shared pool ("团队共享"); false on failure.
    bool releaseToPool(int id) const;

    // The hand-over of a departing user's partners to his successor, in one
    // transaction. One role: in each partner that role changes where the
    // leaver is named, his name replaced by the successor's in the list of
    // names (a name listed twice is kept once), and co-owners stay. Both
    // roles: every partner whose salesman or service person is the leaver
    // alone gets the successor in both roles. The number of partners
    // changed; nothing when the database refused (then nothing changed).
    std::optional<int> handOver(const QString &leaver, const QString &successor, int roles) const;

    // The partner list names with their owners replaced: the list "a,b"
    // with a handed to c is "c,b"; a list without the leaver is unchanged.
    static QString replacedOwner(const QString &owners, const QString &leaver, const QString &successor);

    // A quick list of the customers (at most QuickListLimit rows) and the
    // number of rows it returned; nothing on a database error.
    struct Listed
    {
        RowSet rows;
        qsizetype total = 0;
    };
    std::optional<Listed> quickList(QuickList mode, int protectionDays, const QDate &today = Clock::today()) const;
    // "[n]条记录", or "[100/n]条记录" once the list is full.
    static QString quickCountLabel(qsizetype total);

    // The partners the combined search's condition selects (at most
    // CombinedQueryLimit), within the category limit; nothing on error.
    std::optional<RowSet> combinedQuery(const SqlCondition &condition) const;
    static QString combinedCountLabel(qsizetype rows);

    // Users a manager may hand customers to: allowed users whose group may
    // use the customers or the user's own customers, or every allowed user.
    struct User
    {
        int id = 0;
        QString name;
    };
    static std::optional<QList<User>> users(bool everyAllowedUser);

    // The columns the lists read.
    static QString listColumns();

private:
    QString categoryCondition(QVariantMap &params) const;
    std::optional<int> handOverBoth(const QVariantMap &params, const QString &limit) const;

    int m_module = 0;
    QString m_table;
    QString m_prefix;
};
