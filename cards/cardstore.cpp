/*
 * Loads, saves and deletes business cards and the rows that hang on them. A save is put together
 * in stages: recordStore lists the plain fields, completeSave adds the derived columns and a
 * callback that writes the contact, and RecordStore::save then carries it out. move and remove
 * each open a transaction and return before the commit when a statement fails. setShared asks
 * ownedBy first, while the attachment and detail-row functions run a single statement at most.
 */
#include "cardstore.h"

#include "cardcontactstore.h"

#include <QSqlRecord>
#include <chinesepinyin.h>
#include <coremodules.h>
#include <sqlquery.h>
#include <transactionguard.h>


RecordStore CardStore::recordStore()
{
    RecordStore s(QStringLiteral("tComs"), Module::CardFolder);
    s.setNumberColumn(QString());
    QList<RecordField> fields;
    // The pinyin, owner and item columns aren't listed here; completeSave adds them for each save.
    for (const char *c : {"sName", "sCom", "sCountry", "sProvence", "sCity"})
        fields << RecordField(QString::fromLatin1(c));
    s.setFields(fields);
    return s;
}

void CardStore::completeSave(RecordStore &store, RecordSave &save, const CardRecord &card, CardContact &contact,
                             const QString &user, const QDate &today)
{
    // Taken from the id as it stands before the save; it decides whether the creation values are
    // added below.
    const bool isNew = save.id < 1;
    // Values are stored exactly as typed: the frame trims texts, so the
    // item columns are bound as they are.
    save.values.insert(QStringLiteral("sPinyin"), ChinesePinyin::PinyinInitials(card.name));
    // Each extra column takes two steps, a field in the store and a value in save, both under the
    // same column name.
    store.addField(RecordField(QStringLiteral("sPinyin")));
    // Blank positions are included, so a shortened list clears what an earlier save left: with 2
    // items, positions 3 to 15 are emptied.
    const QVariantMap items = CardItems::columns(card.items);
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        store.addField(RecordField(it.key()));
        save.values.insert(it.key(), it.value());
    }
    // Whoever saves the card owns it, a colleague saving a shared card too.
    store.addField(RecordField(QStringLiteral("sUser")));
    save.values.insert(QStringLiteral("sUser"), user);
    // Adding these for an existing card could reset its share flag and creation day, so they are
    // limited to a new one and marked insertOnly.
    if (isNew) {
        for (const auto &[column, value] : {std::pair{"sType", QVariant("99")}, std::pair{"dtCreate", QVariant(today)},
                                           std::pair{"iShare", QVariant(0)}}) {
            RecordField f(QString::fromLatin1(column));
            f.insertOnly = true;
            store.addField(f);
            save.values.insert(f.column, value);
        }
    }
    // The callback runs later, inside RecordStore::save, and writes through this pointer, so the
    // caller's contact must stay alive until that save has returned.
    CardContact *c = &contact;
    save.alsoWrite = [c](int cardId) {
        StoreResult r;
        // A new card has no id before this point, so the contact can only be tied to it here.
        c->cardId = cardId;
        const int before = c->id;
        if (!CardContactStore::save(*c, &r.error)) {
            // Puts the old id back so that contact doesn't keep one whose row wasn't written.
            c->id = before;
            r.outcome = StoreResult::DbError;
            return r;
        }
        // ilmID is written only when the save gave the contact another id; with an unchanged id
        // the card's link is left as it is.
        if (before != c->id
            && !SqlQuery::run(QStringLiteral("UPDATE tComs SET ilmID=:c WHERE iID=:k"),
                              {{QStringLiteral("c"), c->id}, {QStringLiteral("k"), cardId}}, &r.error))
            r.outcome = StoreResult::DbError;
        return r;
    };
}

StoreResult CardStore::save(CardRecord &card, CardContact &contact, const QString &user, const QDate &today)
{
    RecordStore store = recordStore();
    RecordSave save;
    save.id = card.id;
    save.values = {{QStringLiteral("sName"), card.name}, {QStringLiteral("sCom"), card.company},
                   {QStringLiteral("sCountry"), card.country}, {QStringLiteral("sProvence"), card.province},
                   {QStringLiteral("sCity"), card.city}};
    save.categoryCode = card.sortNo;
    save.categoryName = card.sortName;
    // The callback restores the id only when the contact itself can't be saved. This copy also
    // covers a failed link update and a failure later in store.save. card.id in turn changes only
    // on success, so a new card that failed is still new on the next try.
    const int contactBefore = contact.id;
    completeSave(store, save, card, contact, user, today);
    const StoreResult r = store.save(save);
    if (r.ok())
        card.id = r.id;
    else
        contact.id = contactBefore;
    return r;
}

bool CardStore::load(int id, CardRecord *card, int *contactId)
{
    SqlQuery q(QStringLiteral("SELECT * FROM tComs WHERE iID=:A"));
    q.bind(QStringLiteral("A"), id);
    // A missing card and a failed query both give false, and card and contactId are left
    // untouched.
    if (!q.open() || !q.next())
        return false;
    // CardItems::fromRow looks its columns up by name, so the whole record is copied into a map.
    QVariantMap row;
    const QSqlRecord rec = q.query().record();
    for (int i = 0; i < rec.count(); ++i)
        row.insert(rec.fieldName(i), q.value(i));
    card->id = id;
    card->name = q.str(QStringLiteral("sName"));
    card->company = q.str(QStringLiteral("sCom"));
    card->country = q.str(QStringLiteral("sCountry"));
    card->province = q.str(QStringLiteral("sProvence"));
    card->city = q.str(QStringLiteral("sCity"));
    card->sortNo = q.str(QStringLiteral("sSortNo"));
    card->sortName = q.str(QStringLiteral("sSortName"));
    card->owner = q.str(QStringLiteral("sUser"));
    card->shared = q.integer(QStringLiteral("iShare")) == 1;
    card->items = CardItems::fromRow(row);
    if (contactId)
        *contactId = q.integer(QStringLiteral("ilmID"));
    return true;
}

CardStore::Result CardStore::move(const QList<int> &ids, const QString &code)
{
    Result r;
    TransactionGuard tx;
    if (!tx.active()) {
        r.outcome = Outcome::DbError;
        return r;
    }
    SqlQuery q(QStringLiteral("UPDATE tComs SET sSortNo=:code WHERE iID=:id"));
    // One statement is bound again for each id. The first failure returns before the commit, so
    // the cards already handled don't move either. An id that matches no card changes nothing and
    // isn't reported.
    for (int id : ids) {
        q.bind(QStringLiteral("code"), code).bind(QStringLiteral("id"), id);
        if (!q.exec()) {
            r.outcome = Outcome::DbError;
            r.error = q.lastError();
            return r;
        }
    }
    if (!tx.commit())
        r.outcome = Outcome::DbError;
    return r;
}

namespace {
// Whether user owns the card; r tells why not.
bool ownedBy(int id, const QString &user, CardStore::Result *r)
{
    bool ok = false;
    const QVariant v = SqlQuery::scalar(QStringLiteral("SELECT sUser FROM tComs WHERE iID=:id"),
                                        {{QStringLiteral("id"), id}}, &ok);
    // The flag is tested first because a failed query may give no value either, and would then be
    // reported as Missing. The owner is compared exactly, upper and lower case included.
    if (!ok)
        r->outcome = CardStore::Outcome::DbError;
    else if (!v.isValid())
        r->outcome = CardStore::Outcome::Missing;
    else if (v.toString() != user)
        r->outcome = CardStore::Outcome::NotOwner;
    return r->ok();
}
} // namespace

CardStore::Result CardStore::setShared(int id, bool shared, const QString &user)
{
    Result r;
    // ownedBy has already put the reason into r, so it can go back as it is.
    if (!ownedBy(id, user, &r))
        return r;
    if (!SqlQuery::run(QStringLiteral("UPDATE tComs SET iShare=:s WHERE iID=:id"),
                       {{QStringLiteral("s"), shared ? 1 : 0}, {QStringLiteral("id"), id}}, &r.error))
        r.outcome = Outcome::DbError;
    return r;
}

CardStore::Result CardStore::remove(int id)
{
    Result r;
    TransactionGuard tx;
    if (!tx.active()) {
        r.outcome = Outcome::DbError;
        return r;
    }
    const QVariantMap card{{QStringLiteral("id"), id}};
    // tCustoms.icusID holds the card's id, so the same :id serves both statements. Deleting an id
    // that has no rows still counts as Ok.
    for (const QString &sql : {QStringLiteral("DELETE FROM tComs WHERE iID=:id"),
                               QStringLiteral("DELETE FROM tCustoms WHERE icusID=:id")}) {
        if (!SqlQuery::run(sql, card, &r.error)) {
            r.outcome = Outcome::DbError;
            return r;
        }
    }
    if (!tx.commit())
        r.outcome = Outcome::DbError;
    return r;
}

bool CardStore::addAttachment(const QString &storedName, int cardId, const QString &fileName, const QDateTime &when)
{
    // CardQuery::rows lists only rows marked 'addr' and sorts them by dtTime; with another mark
    // the file would not appear among the card's attachments.
    return SqlQuery::run(QStringLiteral("INSERT INTO tAttFiles(fID,tTable,icusID,dtTime,sFileName) VALUES(:a0,'addr',:a2,:a3,:a4)"),
                         {{QStringLiteral("a0"), storedName}, {QStringLiteral("a2"), cardId},
                          {QStringLiteral("a3"), SqlQuery::dateText(when)}, {QStringLiteral("a4"), fileName}});
}

bool CardStore::removeAttachment(const QString &storedName)
{
    return SqlQuery::run(QStringLiteral("DELETE FROM tAttFiles WHERE fID=:f"), {{QStringLiteral("f"), storedName}});
}

bool CardStore::removeDetailRow(CardQuery::List list, int id)
{
    QString table;
    switch (list) {
    case CardQuery::List::Contacts:
        table = QStringLiteral("tCustoms");
        break;
    case CardQuery::List::Log:
        table = QStringLiteral("tCustomWork");
        break;
    case CardQuery::List::Fees:
        table = QStringLiteral("tFee");
        break;
    // Attachments are keyed by the text fID rather than iID and go through removeAttachment; here
    // nothing is deleted.
    case CardQuery::List::Attachments:
        return false;
    }
    // A table name can't be bound, so it is taken from the fixed names above and only the id is a
    // parameter.
    return SqlQuery::run(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE iID=:id"), {{QStringLiteral("id"), id}});
}
