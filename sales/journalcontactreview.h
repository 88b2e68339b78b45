#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The business contacts of a journal's period grouped by partner company
// ("联系回顾"), without widgets: the contacts in one statement, the rows of
// the review grid, and the review as a plain-text table whose columns line
// up in the program's code page (a Chinese character is two columns wide).
class JournalContactReview
{
public:
    struct Contact
    {
        int id = 0;
        QDateTime begins;
        QString company, contact, mobile, subject, memo, performer;
        int customerId = -1;
    };
    // Which contacts the review lists.
    struct Query
    {
        QDate begin, end;          // both days included
        QString performer;         // empty: everybody's
        bool allView = false;      // the all-journals view limits by category
        QString categoryCode;      // the granted contact categories' code (all-journals view); empty: all
        bool categoryGranted = true;   // false: the user's group may use no contact category
    };
    // Ordered by company; each contact person's mobile number (of the
    // customer's contacts) comes in the same statement. Nothing on a
    // database error.
    static std::optional<QList<Contact>> contacts(const Query &query);

    enum Kind { Title, Blank, Group, ContactRow, Add };
    struct Row
    {
        Kind kind = Blank;
        QStringList cells;         // five cells
        int contactId = -1;        // contact rows only
        int customerId = -1;       // group, contact and add rows
    };
    static QStringList titles();
    // The grid's rows: the title, an empty row, then for each company a
    // group row, its numbered contact rows and an add row. showPerformer
    // names the group's salesman (the all-journals view).
    static QList<Row> rows(const QList<Contact> &contacts, bool showPerformer);
    // The review as lines of text (the import into the journal): an empty
    // line, the title between two rules, the group and contact rows with a
    // rule before each group after the first, and a closing rule.
    static QStringList text(const QList<Row> &rows);
    // The width of text in the program's code page (GBK).
    static int byteWidth(const QString &text);
};
