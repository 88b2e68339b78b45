#pragma once
#include <QString>

// The exchange-rate tool of documents with product lines, without widgets:
// which conversion a click on "计算明细" asks for, and whether it may run.
class ExchangeRate
{
public:
    // The two directions: to a foreign currency (prices divided by the
    // rate) and back (multiplied).
    enum Direction { None = -1, ToForeign = 0, ToLocal = 1 };
    enum Outcome {
        Go,
        NoDirection,  // neither direction chosen: told
        Blank,        // no rate typed: nothing happens
        NotANumber,   // told
        Zero,         // a rate of 0 would wipe or break every price: told
    };
    // Checks a click: the chosen direction and the typed rate; *rate gets
    // the rate when the outcome is Go.
    static Outcome check(Direction direction, const QString &rateText, double *rate);
    // The message of an outcome that is told (empty for the others).
    static QString message(Outcome outcome);
};
