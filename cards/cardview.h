#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Which cards a view of the folder lists, as a condition with bound values.
// Every view lists only the cards the user sees: their own and the shared.
struct CardView
{
    enum Kind { Category, Letter, Area, Created, Search };
    enum SearchScope { CardsAndContacts, CardsOnly, ContactsOnly };

    Kind kind = Category;
    QString code;        // Category: the node's code; "98" the recycle bin, "ooppp" every card
    QString letter;      // Letter: "A".."Z"
    int areaLevel = 0;   // Area: 0 the root, 1 country, 2 province, 3 city
    QString country, province, city;
    QDate since;         // Created: the first day
    bool sinceOnly = false; // Created: that day only
    QString text;        // Search: the typed text
    SearchScope scope = CardsAndContacts;

    static CardView category(const QString &code);
    static CardView byLetter(const QString &letter);
    static CardView byArea(int level, const QString &country, const QString &province, const QString &city);
    static CardView createdOn(const QDate &day);
    static CardView createdSince(const QDate &day);
    static CardView search(const QString &text, SearchScope scope);

    // The columns a search tests, and their trigram indexes (made at start).
    static QStringList searchedCardColumns();
    static QStringList searchedContactColumns();
    static bool ensureIndexes(QString *error);

    // The WHERE condition over tComs for user, its values put into params.
    QString condition(const QString &user, QVariantMap *params) const;
};
