#pragma once
#include "partnercontacts.h"
#include "partnerkind.h"

#include <QDate>
#include <QList>
#include <QString>
#include <clock.h>
#include <functional>
#include <optional>
#include <recordstore.h>
#include <rowset.h>

// The partner rows of the three kinds without any widget: the columns an
// editor writes, numbering, the short name and its search key, the
// duplicate-number and similar-record tests, the main contact that a first
// save creates, and the notice to colleagues.
class PartnerStore
{
public:
    // Every column the editor writes besides key, category and number, in
    // the order of the partner row.
    static QList<RecordField> fields();
    // A store over the kind's table numbered by the kind's counter.
    static RecordStore store(const PartnerKind &kind);

    // prefix + "yymmdd" of day + "-" + counter in (at least) six digits.
    static QString number(const PartnerKind &kind, qint64 counter, const QDate &day = Clock::today());
    // The number a new record proposes (the counter is not taken).
    static QString proposedNumber(const PartnerKind &kind);

    // The trimmed name cut to its first 12 bytes in GBK, never inside a
    // character.
    static QString shortName(const QString &name);
    // The search key of a short name: upper case, Chinese characters
    // replaced by their pinyin initials.
    static QString spelling(const QString &shortName);

    // The partner's stored main contact (sMainlm), empty when it has none;
    // nothing when the row cannot be read (the data layer logs why).
    static std::optional<QString> storedMainContact(const PartnerKind &kind, int id);
    // What a new contact takes from its company: sName, sPhone, sFax,
    // sSortNo, sSortName (no row when the partner is gone; nothing on a
    // database error).
    static std::optional<RowSet> contactDefaults(const PartnerKind &kind, int id);

    // Refused with "编号[sNo]已经存在" + that row's name, ok when the number is
    // free (compared as stored, without regard to letter case), failed when
    // it cannot be read.
    static StoreResult duplicateNumber(const PartnerKind &kind, const QString &number);

    // The columns of the partner and contact tables that text searches
    // test, kept in the tables' substring indexes; ensureIndexes builds a
    // missing index from the rows.
    static QStringList searchedColumns();
    static QStringList searchedContactColumns();
    static bool ensureIndexes(QString *error);

    // What the similar-record test found.
    struct Similar
    {
        int foundId = 0;      // 0 nothing found; -2 found but masked
        QString text;         // the seven lines shown to the user
        bool masked = false;  // phone and fax hidden (personal views)
        bool failed = false;  // the database refused (the window tells it)
        bool found() const { return foundId != 0; }
    };
    struct Probe
    {
        int recordId = 0;     // the record itself is never similar
        QString name;         // contained in another name
        QString phone, fax, web, email; // equal to another's (blank: no test)
    };
    // The first other partner of the kind whose name contains the name, or
    // whose telephone, fax, web or mail address equals the given one. From a
    // personal view a partner of other salesmen comes back masked.
    static Similar findSimilar(const PartnerKind &kind, int requestedModule, const Probe &probe,
                               const QString &currentUser);

    // The contact a first save makes of the main-contact field.
    struct MainContact
    {
        PartnerContacts::Contact person;  // name and the contact panel's fields
        QString categoryCode, categoryName;
        QString company;
        QString salesman;
        QDate entered;
    };
    // A further write of the partner's first save (RecordSave::alsoWrite):
    // inserts the main contact linked to the new partner id, numbered with
    // the partner prefix and the contact counter. The contact's id is left
    // in *contactId.
    static std::function<StoreResult(int)> mainContactWriter(const PartnerKind &kind, const MainContact &contact,
                                                             int *contactId);

    // The memo text of the save notice: date + user + "[已新增]"/"[已保存]" +
    // the kind word (none from a personal view) + "[" + name + "]".
    static QString noticeText(int requestedModule, bool inserted, const QDate &entered, const QString &user,
                              const QString &name);
};
