#pragma once
#include <recordstore.h>

#include <QDate>
#include <QDateTime>
#include <QString>

// The rules the marketing editors add to the record frame, without widgets.
class MarketingRules
{
public:
    // A typed amount that must be a number: a blank or non-numeric text is
    // refused naming the field (the frame would store a blank one as 0).
    static StoreResult requiredNumber(const QString &text, const QString &title);

    // The plan length in days from start to end, as a plain decimal number
    // without trailing zeros ("30", "0.5", "-3").
    static QString planLength(const QDateTime &begin, const QDateTime &end);

    // The state a new gift starts in: pending when it is entered from a
    // sales bill (which fixes it), handed over otherwise.
    static QString newGiftState(bool fromSalesBill);
    // Whether a gift in this state asks to tell colleagues it was handed over.
    static bool giftNoteWanted(const QString &state);
    // The note of a handed-over gift.
    static QString giftNote(const QDate &date, const QString &gift, int count, const QString &company,
                            const QString &person);
};
