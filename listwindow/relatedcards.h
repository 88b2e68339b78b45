#pragma once
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The cards of the related-records panel: business contacts of a partner
// with how long ago or ahead they are, and the partner's contact persons.
class RelatedCards
{
public:
    struct Card
    {
        int id = 0;
        QStringList lines;
        QString text() const { return lines.join(QStringLiteral("\r\n")); }
    };

    // False when the query failed; an id of 0 or below reads nothing.
    static bool loadContactCards(int id, int moduleNo, const QDate &today, QList<Card> &out);
    static bool loadPersonCards(int id, int moduleNo, QList<Card> &out);
    // The contact persons' table of a partner module (empty for others).
    static QString personTable(int moduleNo);
    // "3天前", "今天", "2天后" by calendar days.
    static QString daysText(const QDateTime &when, const QDate &today);
    // The colour of a card's header.
    static QColor headerColor(const QString &text, int tabModule, bool selected);
};
