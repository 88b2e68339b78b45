#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <recordstore.h>

// The business journal (tlSalejournal) without widgets: its lists, the
// subject the program makes, saving an entry and its approval, deleting an
// entry with its attachments. Every value is bound; the user names of the
// "my journal" filter are those stored as author and approver.
class BusinessJournalStore
{
public:
    // The category code of a user group that may use no journal category:
    // no entry has it.
    static QString noRightsCode() { return QStringLiteral("XTenjMLKtlidl03"); }
    static QString allTypes() { return QStringLiteral("所有类型"); }
    static QString awaiting() { return QStringLiteral("待批示"); }
    static QString approved() { return QStringLiteral("已批示"); }
    static QStringList builtInTypes();

    struct Entry
    {
        int id = 0;
        QString categoryCode, categoryName, number, subject, type, author, text, approver, state, approvalText;
        QDate date, approvalDate;
    };
    // Which entries a list shows.
    struct Filter
    {
        QDate begin, end;       // the period, both days included
        QString type;           // empty or allTypes(): every type
        QString grantedCode;    // category codes beginning with it; empty: all
        QString owner;          // entries of this author or approver; empty: all
    };
    struct Row
    {
        int id = 0;
        QString state, author, date, type, subject;   // date as "yy-MM-dd"
    };

    // The period's entries, newest first; nothing on a database error.
    static std::optional<QList<Row>> list(const Filter &filter);
    // At most 25 entries, newest first, whose subject, author, state, type,
    // category or text contains text; the type filter does not apply, the
    // period only withDates.
    static std::optional<QList<Row>> search(const QString &text, const Filter &filter, bool withDates);
    // The types the entries use; nothing on a database error.
    static std::optional<QStringList> usedTypes();

    // The subject of an entry of type dated date: the date formatted by the
    // type (the last of 日, 周, 月, 季度, 年 it contains wins) and the type;
    // empty when the type contains none.
    static QString title(const QString &type, const QDate &date);

    // Nothing on a database error; an entry with id 0 when there is none.
    static std::optional<Entry> load(int id);
    // Writes every column but the approval's (a new entry gets its id and,
    // when blank, its number from the journal's counter).
    static StoreResult save(Entry &entry);
    // Writes only the approval: state, approver, date and text.
    static StoreResult approve(const Entry &entry);
    // Deletes the entry and its attachments (rows and stored files under
    // dataRoot), the rows in one transaction.
    static bool remove(int id, const QString &dataRoot);

    // The proposed number of a new entry: "YB" + "yyMMdd" + "-" + counter.
    static QString proposedNumber();
};
