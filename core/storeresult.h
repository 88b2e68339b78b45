#pragma once
#include <QString>
#include <QVariantMap>

// What a load or a save came to.
struct StoreResult
{
    enum Outcome {
        Ok,
        Missing,      // the record's row is not there (deleted meanwhile)
        BadValue,     // a number or date does not convert; nothing was touched
        NoCounter,    // the module has no record counter
        DbError,      // the database refused; nothing was written
        Refused,      // a check of what was to be written refused it; text says why
        Failed,       // a further write failed; text is the user's message
    };
    Outcome outcome = Ok;
    int id = 0;             // the record's id after a save
    bool inserted = false;
    QString number;         // the number column as written
    QString field;          // the title (or column) of a value that does not convert
    QString error;          // the database's reason
    QString text;           // the user's message of Refused and Failed
    QVariantMap row;        // a loaded row, column -> value

    bool ok() const { return outcome == Ok; }
    explicit operator bool() const { return ok(); }
    // The user's message for a failed outcome; empty when it went well.
    QString message() const;
    // Whether the message is a notice (a value or a check the user can
    // mend) rather than an error.
    bool notice() const { return outcome == BadValue || outcome == Missing || outcome == Refused; }

    static StoreResult refused(const QString &text) { return withText(Refused, text); }
    static StoreResult failed(const QString &text) { return withText(Failed, text); }
    // A further write or read that the database refused, told with the
    // standard message.
    static StoreResult databaseError();

private:
    static StoreResult withText(Outcome o, const QString &text)
    {
        StoreResult r;
        r.outcome = o;
        r.text = text;
        return r;
    }
};
