/*
 * Reads and changes customers for telephone sales: the shared pool and a user's own customers, the
 * stage pages, and the texts that describe contact dates. The list functions build a condition
 * together with its parameters, and the two must stay together until resourceRows or resourceCount
 * runs them. A customer moves by updates of its salesman and stage columns: takeIntoScreening
 * gives it to a user, setStage moves it on and releaseToPool hands it back. Category rights enter
 * as a code prefix, where a blank prefix means no limit.
 */
#include "phonesalesdesk.h"

#include "customermodules.h"
#include "developmentlists.h"

#include <categoryrestriction.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {
// The names carry no table alias, which suits statements that read tlcustomercom alone. The join
// in stageList lists its own columns instead.
const QString DeskColumns = QStringLiteral(
    "iID,sNo,sName,sMainlm,sPhone,sFax,sEmail,dDate,sResponPeople,sWritePeople,sSortNo,sSortName,sMemo,sReserve1,sWeb,"
    "sOringal,dReserve1,dReserve2");

// Returns a clause that starts with AND, to be appended to an existing condition, and puts its
// value into params. Prefix "01" becomes "01%" and matches the codes "01" and "0102". A blank
// prefix adds neither clause nor parameter.
QString categoryCondition(const QString &prefix, QVariantMap &params)
{
    if (prefix.trimmed().isEmpty())
        return QString();
    params.insert(QStringLiteral("prefix"), prefix + QLatin1Char('%'));
    return QStringLiteral(" AND (sSortNo LIKE :prefix)");
}

// Whether the salesmen of the customer (names joined by ",") name the user.
const QString NamesUser = QStringLiteral("(instr(',' || sResponPeople || ',', ',' || :user || ',') > 0)");
} // namespace

PhoneSalesDesk::CategoryRight PhoneSalesDesk::categoryRight(int groupNo)
{
    CategoryRight right;
    CategoryRestriction r;
    // A failed read sets NoCategory instead of leaving the prefix blank, because categoryCondition
    // treats a blank prefix as access to all categories. The deleted category below is handled the
    // same way.
    if (!r.read(groupNo, 6061)) {
        right.failed = true;
        right.prefix = CategoryRestriction::NoCategory;
        right.text = right.caption = CategoryRestriction::NoCategoryCaption;
        return right;
    }
    // The first two cases leave the prefix blank, so no category filter is added; they differ only
    // in the text shown.
    switch (r.grant) {
    case CategoryRestriction::Grant::NoRightsRow: right.text = right.caption = QStringLiteral("可选择[全部类别]"); break;
    case CategoryRestriction::Grant::AllCategories: right.text = right.caption = QStringLiteral("授权管理[全部类别]"); break;
    case CategoryRestriction::Grant::Granted:
        right.prefix = r.prefix;
        right.text = r.categoryName;
        right.caption = QStringLiteral(" 您被授权管理[") + r.categoryName + QLatin1Char(']');
        break;
    case CategoryRestriction::Grant::Deleted:
        right.prefix = CategoryRestriction::NoCategory;
        right.text = CategoryRestriction::NoCategoryCaption;
        right.caption = QStringLiteral("没有任何授权：授权您管理的类别已被删除，请重新授权！");
        right.deleted = true;
        break;
    }
    return right;
}

QString PhoneSalesDesk::resourceColumns()
{
    return DeskColumns + QStringLiteral(",sCity");
}

PhoneSalesDesk::ResourceQuery PhoneSalesDesk::resources(Resources which, const QString &user, const QString &categoryPrefix)
{
    ResourceQuery q{QStringLiteral("(sResponPeople=:pool)"), {{QStringLiteral("pool"), CustomerModules::SharedPool}}};
    if (which == MyResources) {
        // The commas added around both the stored names and the user make whole names match: "li"
        // is found in "wang,li" but not in "wang,liu". The outer brackets keep the OR together
        // when the category clause is appended with AND.
        q.where = QStringLiteral("(%1 OR sResponPeople=:pool)").arg(NamesUser);
        q.params.insert(QStringLiteral("user"), user);
    }
    q.where += categoryCondition(categoryPrefix, q.params);
    return q;
}

PhoneSalesDesk::ResourceQuery PhoneSalesDesk::searchResources(const QString &search, const QString &user,
                                                              const QString &categoryPrefix)
{
    ResourceQuery q{QStringLiteral("(sResponPeople=:user)"), {{QStringLiteral("user"), user}}};
    // Both helpers add their values to q.params while they extend the condition, so neither result
    // may be used without the other.
    q.where += DevelopmentLists::searchCondition(search, q.params);
    q.where += categoryCondition(categoryPrefix, q.params);
    return q;
}

// Pages by key: the caller passes the last iID it received. With ids 5, 9 and 12 and a limit of 2,
// afterId 0 gives 5 and 9, and afterId 9 gives 12. Rows that leave the list between two pages do
// not shift the next one, as an offset would. A limit of 0 or less reads all the rest.
std::optional<RowSet> PhoneSalesDesk::resourceRows(const ResourceQuery &query, int afterId, int limit)
{
    QVariantMap params = query.params;
    params.insert(QStringLiteral("after"), afterId);
    QString sql = QStringLiteral("SELECT %1 FROM tlcustomercom WHERE %2 AND iID>:after ORDER BY iID")
                      .arg(resourceColumns(), query.where);
    if (limit > 0)
        sql += QStringLiteral(" LIMIT ") + QString::number(limit);
    return RowSet::read(sql, params);
}

std::optional<int> PhoneSalesDesk::resourceCount(const ResourceQuery &query)
{
    bool ok = false;
    const int n = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlcustomercom WHERE ") + query.where,
                                   query.params, &ok).toInt();
    // A failed count returns no value, so it cannot be taken for an empty list.
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Gives each customer the screening stage with today as its date. CASE keeps the salesmen when the
// user is already among them: for user b, "a,b" stays as it is, while the shared pool becomes "b".
int PhoneSalesDesk::takeIntoScreening(const QList<int> &ids, const QString &user, const QDate &today)
{
    SqlQuery q(QStringLiteral("UPDATE tlcustomercom SET sResponPeople=CASE WHEN %1 THEN sResponPeople ELSE :user END,"
                              "sReserve1=:asReserve1,dReserve1=:adReserve1 WHERE iID=:id")
                   .arg(NamesUser));
    int taken = 0;
    for (int id : ids) {
        q.bind(QStringLiteral("user"), user)
            .bind(QStringLiteral("asReserve1"), StageScreening)
            .bind(QStringLiteral("adReserve1"), SqlQuery::dateText(today))
            .bind(QStringLiteral("id"), id);
        // Stops at the first refused update and returns the number of updates run before it, so a
        // result smaller than the list tells the caller that the rest was not attempted.
        if (!q.exec())
            return taken;
        ++taken;
    }
    return taken;
}

std::optional<RowSet> PhoneSalesDesk::stageList(StagePage page, const QString &user, const QDate &today,
                                                const QString &screeningPrefix)
{
    QVariantMap params{{QStringLiteral("user"), user}};
    QString sql;
    switch (page) {
    case DueToday:
        // The day is a half-open range from today to before tomorrow, so an entry with a time of
        // day, such as 14:30, is included.
        sql = QStringLiteral("SELECT %1 FROM tlcustomercom AS b WHERE (b.sResponPeople=:user) "
                             "AND (b.dReserve1>=:today AND b.dReserve1<:tomorrow) ORDER BY dDate DESC, iID DESC")
                  .arg(DeskColumns);
        params.insert(QStringLiteral("today"), SqlQuery::dateText(today));
        params.insert(QStringLiteral("tomorrow"), SqlQuery::dateText(today.addDays(1)));
        break;
    case Screening:
    case Following:
        // The category clause is added for Screening alone; Following ignores screeningPrefix and
        // its parameter is not bound.
        sql = QStringLiteral("SELECT %1 FROM tlcustomercom AS b WHERE (b.sResponPeople=:user) AND (sReserve1=:stage)%2 "
                             "ORDER BY dDate DESC, iID DESC")
                  .arg(DeskColumns, page == Screening ? categoryCondition(screeningPrefix, params) : QString());
        params.insert(QStringLiteral("stage"), page == Screening ? StageScreening : StageFollowing);
        break;
    case Quotes:
    case Bills:
        // Quotes and bills share one statement and differ only in the table. iID is the key of the
        // quote or bill and mycusid that of its customer. The inner join drops entries whose
        // customer row is gone.
        sql = QStringLiteral("SELECT b.iID,b.sNo,b.sCustom,b.sCusLM,b.sEmsale,b.fRealTotalMoney,b.dDate,b.iFk6061,"
                             "a.iID AS mycusid,a.dReserve2 AS mydReserve2,a.dReserve1 AS mydReserve1,a.sReserve1 AS mysReserve1 "
                             "FROM %1 AS b JOIN tlcustomercom AS a ON (a.iID=b.iFk6061) "
                             "WHERE (b.sEmsale=:user) AND (b.sHabitus=:open) ORDER BY b.dDate DESC, b.iID DESC")
                  .arg(page == Quotes ? QStringLiteral("tlsalechance") : QStringLiteral("tlsalebill"));
        params.insert(QStringLiteral("open"), QStringLiteral("进行中"));
        break;
    }
    return RowSet::read(sql, params);
}

bool PhoneSalesDesk::setStage(int customerId, const QString &stage)
{
    return SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sReserve1=:asReserve1 WHERE iID=:id"),
                         {{QStringLiteral("asReserve1"), stage}, {QStringLiteral("id"), customerId}});
}

// Replaces the whole salesman text, joint salesmen included, and leaves stage and dates untouched.
// The parameter is called asReserve1 here but fills sResponPeople.
bool PhoneSalesDesk::releaseToPool(int customerId)
{
    return SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sResponPeople=:asReserve1 WHERE iID=:id"),
                         {{QStringLiteral("asReserve1"), CustomerModules::SharedPool}, {QStringLiteral("id"), customerId}});
}

bool PhoneSalesDesk::ensureIndexes(QString *error)
{
    // A salesman's due customers and his stage lists are read through the
    // customers' indexes by owner and next date (ix_tlcustomercom_owner_next)
    // and by stage, owner and date (ix_tlcustomercom_stagedate); his
    // customers of a period through the owner index that holds the entry
    // date (ix_tlcustomercom_respon). Indexes that repeat what these serve,
    // which earlier versions made, go: each index of the salesman column is
    // rewritten for every customer a hand-over moves.
    const char *statements[] = {
        "DROP INDEX IF EXISTS ix_tlcustomercom_due",
        "DROP INDEX IF EXISTS ix_tlcustomercom_stages",
        "DROP INDEX IF EXISTS ix_tlcustomercom_develop",
        "DROP INDEX IF EXISTS ix_tlcustomercom_owner_date",
        "CREATE INDEX IF NOT EXISTS ix_tlsalechance_open ON tlsalechance (sEmsale, shabitus, dDate)",
        "CREATE INDEX IF NOT EXISTS ix_tlsalebill_open ON tlsalebill (sEmSale, sHabitus, dDate)",
        "CREATE INDEX IF NOT EXISTS ix_tlsalebusin_performed ON tlsalebusin (performer, dBegDate)",
    };
    // Drops and creations are committed together, so a failure halfway returns before the commit.
    TransactionGuard tx;
    if (!tx.active())
        return false;
    for (const char *sql : statements)
        if (!SqlQuery::run(QString::fromLatin1(sql), {}, error))
            return false;
    return tx.commit();
}

// Dates before 1900 count as empty: a stored 1899-12-30 is valid for QDateTime but is treated as
// not set.
bool PhoneSalesDesk::isSet(const QDateTime &d)
{
    return d.isValid() && d.date() >= QDate(1900, 1, 1);
}

QString PhoneSalesDesk::contactedMark(const QDateTime &lastContact, const QDate &today)
{
    return isSet(lastContact) && lastContact.date() == today ? Contacted : NotContacted;
}

QString PhoneSalesDesk::intervalText(const QDateTime &d, const QDate &today)
{
    return isSet(d) ? QString::number(d.date().daysTo(today)) + QStringLiteral("天前") : QString();
}

// Compares the calendar days and ignores the time. Both dates must be set, so two empty ones do
// not count as a call made.
QString PhoneSalesDesk::callBackState(const QDateTime &nextCall, const QDateTime &lastContact)
{
    return isSet(lastContact) && isSet(nextCall) && lastContact.date() == nextCall.date() ? Contacted : NotContacted;
}

QString PhoneSalesDesk::distanceText(const QDateTime &nextCall, const QDate &today)
{
    if (!isSet(nextCall))
        return QString();
    // Positive once the planned day has passed. Seen on the 10th, a call planned for the 7th gives
    // 3 and "已过3天", one for the 12th gives -2 and "还有2天"; on the day itself the text is "已过0天".
    const qint64 d = nextCall.date().daysTo(today);
    return d >= 0 ? QStringLiteral("已过%1天").arg(d) : QStringLiteral("还有%1天").arg(-d);
}
