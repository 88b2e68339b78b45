#pragma once
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <rowset.h>

// The telephone-sales workbench without widgets: the category a salesman
// may work in, the customer resources he takes customers from, the taking
// into screening, the five stage lists with their marks and interval
// texts, and the stage and salesman changes of one customer.
//
// Every user name and typed text is bound; the lists are the caller's own
// rows, never a query another window shares.
class PhoneSalesDesk
{
public:
    // The stage lists, in the order of their pages.
    enum StagePage { DueToday, Screening, Following, Quotes, Bills };
    static constexpr int StagePages = 5;

    static inline const QString StageScreening = QStringLiteral("筛选阶段");
    static inline const QString StageFollowing = QStringLiteral("跟单阶段");
    static inline const QString Contacted = QStringLiteral("已联系");
    static inline const QString NotContacted = QStringLiteral("未联系");

    // The customer category right of the user's group for the customers.
    struct CategoryRight
    {
        QString prefix;      // empty: every category
        QString text;        // "可选择[全部类别]", "授权管理[全部类别]", the name, "没有任何授权"
        QString caption;     // the window's caption
        bool deleted = false; // the granted category is gone: caption in red
        bool failed = false;  // the database refused
    };
    static CategoryRight categoryRight(int groupNo);

    // The customer resources: the pool or the user's own customers (mode
    // browse), or the user's customers whose texts contain search. They
    // are read a page at a time, in id order, and counted whole.
    enum Resources { PoolResources, MyResources };
    struct ResourceQuery
    {
        QString where;
        QVariantMap params;
    };
    static constexpr int ResourcePage = 1000;
    static ResourceQuery resources(Resources which, const QString &user, const QString &categoryPrefix);
    static ResourceQuery searchResources(const QString &search, const QString &user, const QString &categoryPrefix);
    // The customers of query whose id is above afterId, at most limit of
    // them (0: all).
    static std::optional<RowSet> resourceRows(const ResourceQuery &query, int afterId = 0, int limit = 0);
    // How many customers query finds; nothing when the database refuses.
    static std::optional<int> resourceCount(const ResourceQuery &query);
    static QString resourceColumns();

    // Takes the customers into screening for the user (stage "筛选阶段",
    // next call today), in order; a customer whose salesmen already name
    // the user keeps his co-owners. The number taken before a refusal.
    static int takeIntoScreening(const QList<int> &ids, const QString &user, const QDate &today);

    // A stage list of the user: pages DueToday to Following list customers
    // (id in "iID"), Quotes and Bills the user's quotes and sales bills in
    // progress (their customer in "mycusid"). The screening page may be
    // limited to a category (code prefix).
    static std::optional<RowSet> stageList(StagePage page, const QString &user, const QDate &today,
                                           const QString &screeningPrefix = QString());

    // Kind 0 writes the stage, kind 1 hands the customer to the pool.
    static bool setStage(int customerId, const QString &stage);
    static bool releaseToPool(int customerId);

    // The indexes the workbench's lists and the work review read through,
    // made at start in a new database and an older one alike.
    static bool ensureIndexes(QString *error);

    // The texts of the lists; a date counts as set from 1900 on.
    static bool isSet(const QDateTime &d);
    static QString contactedMark(const QDateTime &lastContact, const QDate &today);
    static QString intervalText(const QDateTime &d, const QDate &today);
    static QString callBackState(const QDateTime &nextCall, const QDateTime &lastContact);
    static QString distanceText(const QDateTime &nextCall, const QDate &today);
};
