/*
 * Reads and edits the lookup lists: the types that describe the lists and the entries in them,
 * some carrying a hierarchical code. Reads go through SqlQuery and tell a failure from an empty
 * result by *ok or by an empty optional. Updates and deletes pass through exec, which maps the
 * affected row count to a Result, while inserts pass through insertNumbered, which takes the id
 * from a shared counter. Adding or deleting a category wraps its steps in a transaction of its
 * own. A subtree is found by matching the beginning of the code.
 */
#include "baseinfostore.h"

#include "modulecounter.h"

#include <sqlident.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace {

QList<BaseInfoType> readTypes(SqlQuery &q, bool *ok)
{
    QList<BaseInfoType> rows;
    const bool opened = q.open();
    // An empty list with *ok true means there are no rows; with *ok false the query could not be
    // opened.
    if (ok)
        *ok = opened;
    while (opened && q.next())
        rows << BaseInfoType{q.integer(QStringLiteral("iTypeID")), q.str(QStringLiteral("sBaseInfo")),
                             q.str(QStringLiteral("sSerNo")), q.integer(QStringLiteral("iFieldType"))};
    return rows;
}

BaseInfoStore::Result outcome(bool ran, int affected)
{
    if (!ran)
        return BaseInfoStore::DatabaseError;
    // A statement that ran but touched no row is NotFound, not an error, so callers can tell a
    // vanished row from a failed database.
    return affected > 0 ? BaseInfoStore::Ok : BaseInfoStore::NotFound;
}

BaseInfoStore::Result exec(const QString &sql, const QVariantMap &params)
{
    SqlQuery q(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    const bool ran = q.exec();
    // The row count is asked for only after a successful run.
    return outcome(ran, ran ? q.numRowsAffected() : 0);
}

// Inserts a row numbered from the entry counter, counter and row together.
BaseInfoStore::Result insertNumbered(QVariantMap params, int *newId)
{
    TransactionGuard tx;
    if (!tx.active())
        return BaseInfoStore::DatabaseError;
    // The number is drawn inside the transaction that stores the row. A negative number means the
    // counter failed, and nothing is inserted.
    const int id = ModuleCounter::next(BaseInfoStore::IdCounter);
    if (id < 0)
        return BaseInfoStore::DatabaseError;
    params.insert(QStringLiteral("id"), id);
    if (!SqlQuery::run(QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo,iTypeID,sName,sSortNo) "
                                         "VALUES (:id,:t,:name,:code)"),
                          params)
        || !tx.commit())
        return BaseInfoStore::DatabaseError;
    // Written only after this function's own commit; an enclosing transaction may still fail
    // afterwards.
    if (newId)
        *newId = id;
    return BaseInfoStore::Ok;
}

} // namespace

QList<BaseInfoType> BaseInfoStore::types(int fieldType, bool *ok)
{
    SqlQuery q(QStringLiteral("SELECT * FROM TllMyBaseInfoSet WHERE iFieldType=:k ORDER BY sSerNo"));
    q.bind(QStringLiteral("k"), fieldType);
    return readTypes(q, ok);
}

QList<BaseInfoType> BaseInfoStore::searchTypes(const QString &text, bool *ok)
{
    SqlQuery q(QStringLiteral("SELECT * FROM TllMyBaseInfoSet WHERE (sBaseInfo LIKE :sBaseInfo ESCAPE '\\' "
                                 "OR sSerNo LIKE :asSerNo ESCAPE '\\') ORDER BY iTypeID"));
    // Both columns are searched for the text anywhere within them. Escaping makes a typed % or _
    // stand for itself, in step with the ESCAPE clause of the query.
    const QString pattern = QLatin1Char('%') + SqlIdent::escapeLike(text.trimmed()) + QLatin1Char('%');
    q.bind(QStringLiteral("sBaseInfo"), pattern).bind(QStringLiteral("asSerNo"), pattern);
    return readTypes(q, ok);
}

std::optional<BaseInfoType> BaseInfoStore::type(int typeId)
{
    SqlQuery q(QStringLiteral("SELECT * FROM TllMyBaseInfoSet WHERE iTypeID=:t"));
    q.bind(QStringLiteral("t"), typeId);
    // No ok is passed on, so an empty result means either that the type does not exist or that it
    // could not be read.
    const QList<BaseInfoType> rows = readTypes(q, nullptr);
    return rows.isEmpty() ? std::nullopt : std::optional<BaseInfoType>(rows.first());
}

QList<BaseInfoEntry> BaseInfoStore::entries(int typeId, bool *ok)
{
    SqlQuery q(QStringLiteral("SELECT IDinfo,iTypeID,sName,sSortNo FROM TllMyBaseInfo WHERE iTypeID=:t ORDER BY sName"));
    q.bind(QStringLiteral("t"), typeId);
    QList<BaseInfoEntry> rows;
    const bool opened = q.open();
    if (ok)
        *ok = opened;
    while (opened && q.next())
        rows << BaseInfoEntry{q.integer(QStringLiteral("IDinfo")), q.integer(QStringLiteral("iTypeID")),
                              q.str(QStringLiteral("sName")), q.str(QStringLiteral("sSortNo"))};
    return rows;
}

std::optional<QList<BaseInfoEntry>> BaseInfoStore::categories(int typeId, const QString &codePrefix)
{
    // A blank prefix drops the condition altogether, so entries without a code are listed too; a
    // LIKE would leave out those whose code is NULL.
    const bool limited = !codePrefix.trimmed().isEmpty();
    SqlQuery q(QStringLiteral("SELECT IDinfo,iTypeID,sName,sSortNo FROM TllMyBaseInfo WHERE iTypeID=:t")
                  + (limited ? QStringLiteral(" AND (sSortNo LIKE :p ESCAPE '\\')") : QString())
                  + QStringLiteral(" ORDER BY sSortNo"));
    q.bind(QStringLiteral("t"), typeId);
    // The prefix matches the node itself as well as what lies below it: "0001" finds "0001" and
    // "000102", but not "0002".
    if (limited)
        q.bind(QStringLiteral("p"), SqlIdent::escapeLike(codePrefix) + QLatin1Char('%'));
    if (!q.open())
        return std::nullopt;
    QList<BaseInfoEntry> rows;
    while (q.next())
        rows << BaseInfoEntry{q.integer(QStringLiteral("IDinfo")), q.integer(QStringLiteral("iTypeID")),
                              q.str(QStringLiteral("sName")), q.str(QStringLiteral("sSortNo"))};
    return rows;
}

namespace {
std::optional<QStringList> namesOf(int typeId, const QString &order)
{
    // The order text is joined to the SQL unescaped, so pass fixed text only, as both callers do.
    SqlQuery q(QStringLiteral("SELECT sName FROM TllMyBaseInfo WHERE iTypeID=:t") + order);
    q.bind(QStringLiteral("t"), typeId);
    if (!q.open())
        return std::nullopt;
    QStringList names;
    while (q.next())
        names << q.str(QStringLiteral("sName"));
    return names;
}
} // namespace

std::optional<QStringList> BaseInfoStore::names(int typeId)
{
    return namesOf(typeId, QString());
}

std::optional<QStringList> BaseInfoStore::rankedNames(int typeId)
{
    // IDinfo settles the order of entries with equal rank.
    return namesOf(typeId, QStringLiteral(" ORDER BY fReserve1,IDinfo"));
}

std::optional<QStringList> BaseInfoStore::comboItems(int typeId, const QString &codePrefix, bool byCode,
                                                     bool plainNames)
{
    // The join brings the list's kind along with each entry. Entries whose type has no row in
    // TllMyBaseInfoSet therefore yield no items.
    QString sql = QStringLiteral("SELECT a.sName,a.sSortNo,b.iFieldType FROM TllMyBaseInfo AS a,TllMyBaseInfoSet AS b "
                                 "WHERE (a.iTypeID=:t) AND (a.iTypeID=b.iTypeID)");
    const bool limited = !codePrefix.trimmed().isEmpty();
    if (limited)
        sql += QStringLiteral(" AND (a.sSortNo LIKE :p ESCAPE '\\')");
    sql += byCode ? QStringLiteral(" ORDER BY a.sSortNo") : QStringLiteral(" ORDER BY a.sName");
    SqlQuery q(sql);
    q.bind(QStringLiteral("t"), typeId);
    if (limited)
        q.bind(QStringLiteral("p"), SqlIdent::escapeLike(codePrefix) + QLatin1Char('%'));
    if (!q.open())
        return std::nullopt;
    QStringList items;
    while (q.next()) {
        const QString name = q.str(QStringLiteral("sName"));
        const int kind = q.integer(QStringLiteral("iFieldType"));
        // A tree entry with code "0001" and name "Paper" shows as "0001|Paper", or as "Paper" with
        // plainNames. Kinds other than 2 and 3 add nothing.
        if (kind == 2 || (kind == 3 && plainNames))
            items << name;
        else if (kind == 3)
            items << q.str(QStringLiteral("sSortNo")) + QLatin1Char('|') + name;
    }
    return items;
}

bool BaseInfoStore::nameExists(int typeId, const QString &name, bool *ok)
{
    // A missing value converts to 0 and so gives false; look at *ok before taking false to mean
    // that the name is free.
    return SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM TllMyBaseInfo WHERE (iTypeID=:TypeID) AND (sName=:Name)"),
                               {{QStringLiteral("TypeID"), typeId}, {QStringLiteral("Name"), name}}, ok)
               .toInt()
           > 0;
}

QString BaseInfoStore::nextChildCode(const QString &parentCode, const QStringList &codes)
{
    // Sized 100 so that the numbers 1 to 99 index it directly; slot 0 stays unused.
    QList<bool> taken(100, false);
    int highest = 0;
    for (const QString &c : codes) {
        // Only direct children count. Under "00", "0003" is one, while "000301" is two characters
        // too long and belongs to a deeper level.
        if (c.size() != parentCode.size() + 2 || !c.startsWith(parentCode))
            continue;
        bool numeric = false;
        const int n = c.right(2).toInt(&numeric);
        if (!numeric || n < 1 || n > 99)
            continue;
        taken[n] = true;
        highest = qMax(highest, n);
    }
    // With "0001" and "0005" under "00" the highest is 5 and the new code is "0006"; the gap at 2
    // to 4 is left alone. Once "0099" exists as well, the search from 1 finds "0002".
    int next = highest + 1;
    if (next > 99) {
        // "99" is taken: a number freed by a deletion is used again, so a
        // code never wraps to "00" nor repeats a sibling's.
        next = 1;
        while (next <= 99 && taken[next])
            ++next;
        if (next > 99)
            return {};
    }
    return parentCode + QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
}

BaseInfoStore::Result BaseInfoStore::addEntry(int typeId, const QString &name, int *id)
{
    // The code is bound as a typed null, so a plain entry has NULL in sSortNo rather than a
    // category code.
    return insertNumbered({{QStringLiteral("t"), typeId}, {QStringLiteral("name"), name},
                           {QStringLiteral("code"), QVariant(QMetaType::fromType<QString>())}},
                          id);
}

BaseInfoStore::Result BaseInfoStore::renameEntry(int id, int typeId, const QString &name)
{
    // The row is chosen by id alone. typeId is written, not matched, so passing another type moves
    // the entry to that list.
    return exec(QStringLiteral("UPDATE TllMyBaseInfo SET iTypeID=:t,sName=:name WHERE IDinfo=:id"),
                {{QStringLiteral("t"), typeId}, {QStringLiteral("name"), name}, {QStringLiteral("id"), id}});
}

BaseInfoStore::Result BaseInfoStore::deleteEntry(int id)
{
    return exec(QStringLiteral("DELETE FROM TllMyBaseInfo WHERE IDinfo=:id"), {{QStringLiteral("id"), id}});
}

BaseInfoStore::Result BaseInfoStore::addCategory(int typeId, const QString &parentCode, const QString &name,
                                                 QString *code, int *id)
{
    // This transaction spans both the reading of the existing codes and the insert that depends on
    // them. insertNumbered opens its own guard within it, so the guards have to nest.
    TransactionGuard tx;
    if (!tx.active())
        return DatabaseError;
    SqlQuery q(QStringLiteral("SELECT sSortNo FROM TllMyBaseInfo WHERE iTypeID=:t AND sSortNo LIKE :p ESCAPE '\\' "
                                 "ORDER BY sSortNo"));
    q.bind(QStringLiteral("t"), typeId).bind(QStringLiteral("p"), SqlIdent::escapeLike(parentCode) + QLatin1Char('%'));
    if (!q.open())
        return DatabaseError;
    QStringList codes;
    // nextChildCode compares exact lengths, so padding blanks would make it overlook a child and
    // hand out its number again. Deeper descendants fetched by the LIKE are skipped there.
    while (q.next())
        codes << q.str(QStringLiteral("sSortNo")).trimmed();
    q.close();
    const QString newCode = nextChildCode(parentCode, codes);
    // A full level ends here, before the entry counter is advanced.
    if (newCode.isEmpty())
        return LevelFull;
    const Result r = insertNumbered({{QStringLiteral("t"), typeId}, {QStringLiteral("name"), name},
                                     {QStringLiteral("code"), newCode}},
                                    id);
    if (r != Ok || !tx.commit())
        return DatabaseError;
    // *code is set after the outer commit, but *id was already set inside insertNumbered, so use
    // *id only when Ok is returned.
    if (code)
        *code = newCode;
    return Ok;
}

BaseInfoStore::Result BaseInfoStore::renameCategory(int typeId, const QString &code, const QString &name)
{
    // The type is part of the condition because another tree may use the same code.
    return exec(QStringLiteral("UPDATE TllMyBaseInfo SET sName=:name WHERE sSortNo=:code AND iTypeID=:t"),
                {{QStringLiteral("t"), typeId}, {QStringLiteral("name"), name}, {QStringLiteral("code"), code}});
}

BaseInfoStore::Result BaseInfoStore::deleteCategory(int typeId, const QString &code)
{
    // A blank code would turn the pattern below into a bare "%" and delete every entry of the list
    // that has a code.
    if (code.trimmed().isEmpty())
        return NotFound;
    TransactionGuard tx;
    if (!tx.active())
        return DatabaseError;
    // Since a child's code begins with its parent's, one prefix covers the subtree: "0001" removes
    // "0001", "000102" and "00010203" and leaves "0002".
    const Result r = exec(QStringLiteral("DELETE FROM TllMyBaseInfo WHERE iTypeID=:t AND sSortNo LIKE :p ESCAPE '\\'"),
                          {{QStringLiteral("t"), typeId}, {QStringLiteral("p"), SqlIdent::escapeLike(code) + QLatin1Char('%')}});
    // With nothing deleted or a failed statement there is nothing to commit, and the caller gets
    // NotFound or DatabaseError as it came.
    if (r != Ok)
        return r;
    return tx.commit() ? Ok : DatabaseError;
}
