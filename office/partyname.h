#pragma once
#include <QString>

// The person fields of the office records keep login names; a user's part
// in a record is found by comparing his name with the trimmed field,
// character for character.
class PartyName
{
public:
    static bool is(const QString &field, const QString &user)
    {
        return !user.isEmpty() && field.trimmed() == user;
    }
    // The receivers of a note to one person and the copy-to list: the
    // person, "," and the list, the "," kept when the list is empty.
    static QString withCopies(const QString &person, const QString &copyTo)
    {
        return person.trimmed() + QLatin1Char(',') + copyTo.trimmed();
    }
};
