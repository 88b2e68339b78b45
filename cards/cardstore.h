#pragma once
#include "cardcontact.h"
#include "carditems.h"
#include "cardquery.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <recordstore.h>

// One business card as its editor shows it.
struct CardRecord
{
    int id = 0;              // 0: a new card
    QString name, company, country, province, city;
    QString sortNo, sortName;
    QList<CardItem> items;
    QString owner;           // sUser
    bool shared = false;     // iShare 1
};

// What the folder does to its cards, without widgets: saving a card with its
// own contact, moving cards between categories and the recycle bin, the
// share flag and deleting. Cards and their side rows are written in one
// transaction each; typed values are always bound.
class CardStore
{
public:
    enum class Outcome { Ok, Missing, NotOwner, DbError };
    struct Result
    {
        Outcome outcome = Outcome::Ok;
        QString error;
        bool ok() const { return outcome == Outcome::Ok; }
    };

    // The store the card editor writes tComs through: counter 5001, no
    // number column, the category in sSortNo and sSortName.
    static RecordStore recordStore();
    // Completes a card save for RecordStore::save: the item columns, the
    // pinyin initials, the saving user as owner (a colleague who saves a
    // shared card takes it over), the creation values of a new card ("99",
    // the day) and, in the same transaction, the card's own contact (whose
    // id is taken then) and the card's link to it.
    static void completeSave(RecordStore &store, RecordSave &save, const CardRecord &card, CardContact &contact,
                             const QString &user, const QDate &today);
    // Saves card and contact as the editor does; the card's id on success.
    static StoreResult save(CardRecord &card, CardContact &contact, const QString &user, const QDate &today);
    static bool load(int id, CardRecord *card, int *contactId);

    // Writes code into every card's category, in one transaction.
    static Result move(const QList<int> &ids, const QString &code);
    // Shares the card with every user or keeps it to its owner; only the
    // owner may.
    static Result setShared(int id, bool shared, const QString &user);
    // Deletes the card with its contact persons, both or neither; its
    // contact log, fees and attachments stay. Whoever sees the card may
    // delete it.
    static Result remove(int id);
    // The attachment row of a file stored for the card, and its removal
    // (the stored file stays in the file store).
    static bool addAttachment(const QString &storedName, int cardId, const QString &fileName, const QDateTime &when);
    static bool removeAttachment(const QString &storedName);
    // Deletes one contact, contact-log entry or fee of a card's details.
    static bool removeDetailRow(CardQuery::List list, int id);
};
