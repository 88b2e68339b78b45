#pragma once
#include "cardcontact.h"

#include <QString>
#include <QVariantMap>

// Loads, checks and saves the contact persons of the cards, without widgets.
class CardContactStore
{
public:
    enum class Outcome { Ok, Missing, DbError };
    // The row of contact id into *out (whose id becomes 0 when there is no
    // such row).
    static Outcome load(int id, CardContact *out);
    // The user's message when the input cannot be saved; empty when it can.
    // birthText is what the birthday field shows ("" when cleared).
    static QString checkInput(const QString &name, const QString &birthText);
    // Writes the contact in place, or inserts it when the card has no row of
    // that id yet; a contact without id takes the next one from its counter.
    // One transaction (a savepoint inside a caller's), so a failure leaves
    // the old row as it was and uses up no id.
    static bool save(CardContact &c, QString *error);
    // The columns of a contact's row besides iID, as they are written.
    static QVariantMap columns(const CardContact &c);
    static CardContact fromRow(const QVariantMap &row);
    // The stored birthday text: eight digits "yyyyMMdd", or empty.
    static QString birthText(const QDate &d);
    static QDate birthDate(const QString &stored);
};
