#pragma once
#include <QDate>
#include <QList>
#include <QString>

// The statement and rules of the quick partner search, without widgets:
// customers found by their own texts or by a contact's, newest entered
// first, limited to a category and, for a user restricted to his own
// customers, to his own, his shared ones and those of the pool.
class QuickPartnerSearch
{
public:
    struct Hit
    {
        int id = 0;
        QString name, contact, sortName, salesman;
        QDate lastContact;    // invalid: never contacted
        QDate entered;
    };
    struct Limits
    {
        QString categoryPrefix;  // empty: every category
        QString ownUser;         // not empty: only this user's customers
    };
    // At most limit matches of text (trimmed; blank finds nothing). ok is
    // false after a database error (the caller reports it).
    static QList<Hit> search(const QString &text, const Limits &limits, int limit = 10, bool *ok = nullptr);
    // The same search reading every customer row by row, without the text
    // indexes: slow on a large table; the reference search must agree with.
    static QList<Hit> searchPlainly(const QString &text, const Limits &limits, int limit = 10, bool *ok = nullptr);

    // The category grant of the user's group for a module.
    struct Grant
    {
        QString prefix;       // empty: all; "XTenjMLKtlidl03": none
        QString caption;      // wording of the grant
        QString windowCaption;
        bool deleted = false; // the granted category no longer exists
        bool failed = false;
    };
    static Grant categoryGrant(int groupNo, int moduleNo);
    // Whether user is one of the names of a salesman text "a,b,c".
    static bool listsUser(const QString &names, const QString &user);

    static constexpr const char *NoCategory = "XTenjMLKtlidl03";

private:
    static QList<Hit> find(const QString &text, const Limits &limits, int limit, bool indexed, bool *ok);
};
