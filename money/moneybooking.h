#pragma once
#include <moneyamount.h>
#include <QMap>
#include <QString>
#include <optional>
#include <recordstore.h>

// Books what money documents do to account balances (tlledgermanage.fremain)
// and to sales bills' received and invoiced sums (tlsalebill.fgetmoney,
// fungetmoney, fwritinvo). Every writer goes through here:
//
// - a document's effect is read from its stored row, so what was booked
//   before is what the database holds, never a figure a window read earlier;
// - a save writes the row and then changes each balance and sum by the
//   difference (new effect - effect before) with relative updates, all in
//   one transaction (a savepoint of the caller's): a failed save books
//   nothing, and a retry books exactly once;
// - a prepayment account may not fall below minus its credit line through
//   a booking that lowers it.
//
// What a document books:
//   receipt (tlsalgmoney) "已到账": its bill received + amount; its account
//     + amount, or - amount on a prepayment account (paid out of it);
//   invoice (tlExinvoice) "已开票": its bill invoiced + amount;
//   slip (tlledmielit) "已到账" / "已支出": its account + income - expense;
//   transfer (tlledgerzz) "已转账": source - amount, target + amount.
// Any other state books nothing.
class MoneyBooking
{
public:
    enum Kind { Receipt, Invoice, Slip, Transfer };

    // Changes in cents, by account id or bill id.
    struct Effect
    {
        QMap<int, MoneyAmount::Cents> accounts;
        QMap<int, MoneyAmount::Cents> received;
        QMap<int, MoneyAmount::Cents> invoiced;

        Effect &operator-=(const Effect &other);
        bool isEmpty() const { return accounts.isEmpty() && received.isEmpty() && invoiced.isEmpty(); }
    };

    static QString table(Kind kind);
    // A store over every column of the kind's table, numbered by its
    // module's counter (for saves made without an editor: batches, tests).
    static RecordStore storeOf(Kind kind);
    // The document kind of a module (receipts, invoices, slips, transfers).
    static std::optional<Kind> kindOf(int moduleNo);

    // What the stored row of the document books now: empty for a row that
    // is missing or not booked; nothing on a database error (logged).
    static std::optional<Effect> stored(Kind kind, int id);
    // Applies the changes as relative updates in the caller's transaction.
    // A change that would take a prepayment account below minus its credit
    // line is Refused with the message to show.
    static StoreResult apply(const Effect &change);
    // Writes the document through store (INSERT or UPDATE) and books the
    // difference of its effect, in one transaction.
    static StoreResult save(Kind kind, const RecordStore &store, const RecordSave &record);
    // What save() runs inside the record's transaction: before is the
    // effect read before the row was written.
    static StoreResult rebook(Kind kind, int id, const Effect &before);
    // Makes a save of the frame book: reads what the document books now
    // and has the save's further writes book the difference after the
    // row, inside the save's transaction (the editors' one connection is
    // theirs alone between this read and the write).
    static void bookOnSave(Kind kind, RecordSave &save);
    // Takes back what the stored document books, in the caller's
    // transaction, before the row is deleted.
    static StoreResult unbook(Kind kind, int id);
};
