#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <clock.h>
#include <optional>
#include <rowset.h>

// The customer lists of the development window and the shared pool: which
// customers each page, filter and search shows, and the salesmen a manager
// may hand customers to. Reads only; without widgets.
class DevelopmentLists
{
public:
    // The pages of "我的客户开发".
    enum Page { Reserve, Developing, Won, GivenUp };
    // Filters of the developing page and of the won page (DueToday).
    enum Filter {
        NoFilter = 0,
        DueToday = 101,       // next contact today, not contacted since it was set
        Overdue = 201,        // next contact before today, not contacted since
        QuietFiveDays = 301,  // no finished contact in the last five days
        ContactedToday = 401, // a finished contact begun today
    };

    struct Request
    {
        Page page = Developing;
        QString user;              // the current user's salesman name
        bool sharedDeveloping = false; // the developing page lists the pool's developing customers
        bool searching = false;
        QString search;            // the typed text (trimmed here)
        int filter = NoFilter;
        QDate today = Clock::today();
    };

    // At most this many rows come back for a page.
    static constexpr int PageLimit = 1000;
    // The columns every page reads: the grid's and the summary frame's.
    static QString pageColumns();
    static QString stageOf(Page page);
    static std::optional<RowSet> load(const Request &request, int limit = PageLimit);

    // The lists of the shared-pool window.
    enum PoolList { Pool = -4, PastAlert = -3, NeverContacted = -1 };
    static constexpr int PoolLimit = 100;
    static std::optional<RowSet> loadPoolList(PoolList kind, const QString &user, int alertDays,
                                             const QDate &today = Clock::today());
    // "[n]条记录", or "[100/n]条记录" from 100 rows on.
    static QString countLabel(qsizetype rows);

    // The allocation page: stage choice 0-3 the development stages, 4 all
    // customers; the allocation tab.
    enum Allocation { Unallocated, Allocated, Shared };
    static QStringList allocationStages();
    static QString allocationTitle(Allocation allocation, const QString &stageText);
    static std::optional<RowSet> loadAllocation(int stageChoice, Allocation allocation, bool searching,
                                               const QString &search, int limit = PageLimit);

    // Users allowed to log in whose group may use the customers (6061) or
    // the user's own customers (6104), in name order.
    struct Salesman
    {
        int id = 0;
        QString name;
    };
    static std::optional<QList<Salesman>> candidateSalesmen();

    // The text search over nine customer columns, each "%" + text + "%".
    static QString searchCondition(const QString &text, QVariantMap &params);
};
