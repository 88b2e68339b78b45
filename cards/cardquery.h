#pragma once
#include "cardview.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Reads the cards of a view page by page, and the rows a card's detail area
// shows. Only the columns a card cell draws are read; a page costs the same
// whatever the size of the table.
class CardQuery
{
public:
    // One card as its grid cell holds it.
    struct Card
    {
        int id = 0;
        int share = 0;
        QString owner;
        QString name;
        QString company;
        QStringList items;   // "label" + "value" of each filled position
        // The cell text: id, share, owner, name, company and the items, one
        // a line.
        QString cellText() const;
    };
    // The view's cards in id order from offset; nullopt when the database
    // refused.
    static std::optional<QList<Card>> page(const CardView &view, const QString &user, int offset, int limit);
    // The same pages found without counting past every card before them:
    // the limit cards that come after key (after) or just before it, and
    // the cards [offsetFromEnd, offsetFromEnd + limit) counted back from the
    // view's last card; each in id order.
    static std::optional<QList<Card>> pageNextTo(const CardView &view, const QString &user, int key, bool after, int limit);
    static std::optional<QList<Card>> pageFromEnd(const CardView &view, const QString &user, int offsetFromEnd, int limit);
    static std::optional<int> count(const CardView &view, const QString &user);

    // The areas of the visible cards: country, province, city, in order.
    struct AreaRow { QString country, province, city; };
    static std::optional<QList<AreaRow>> areas(const QString &user);

    // The detail area's summary of a card.
    struct Summary
    {
        int schedules = 0;
        int contacts = 0;
        int logCount = 0;
        QString logSum;      // empty when the card has no entry
        int feeCount = 0;
        QString feeSum;
        QStringList lines() const;   // "日程安排\t3 项" ...
    };
    static std::optional<Summary> summary(int cardId);

    // A list of the detail area: rows of texts, the row's id last.
    struct Row { int id = 0; QStringList texts; bool male = false; };
    enum class List { Contacts, Log, Fees, Attachments };
    // The rows of the card's list; the log and the fees end with their
    // total row "合计" (id 0), which the fees show without a card too.
    static std::optional<QList<Row>> rows(List list, int cardId);
};
