#pragma once
#include "partnerkind.h"

#include <QList>
#include <QStringList>

// What hangs off a partner in the sales tables, read for the partner
// editor's pages: its business contacts and the newest lines of its quotes.
class PartnerActivity
{
public:
    struct Row
    {
        int id = 0;
        QStringList cells;
    };
    // Business contacts, newest first: date "yyyy-MM-dd", contact person,
    // way, subject, salesman, remarks. ok false after an error (reported).
    static QList<Row> businessContacts(const PartnerKind &kind, int partnerId, bool *ok = nullptr);
    // The label above the business contacts.
    static QString businessLabel(int count);
    // The newest quote lines of all the partner's quotes, at most limit:
    // name, size (规格), unit, quantity, unit price, discount price,
    // discounted total (as stored), date. *more is true when there are more.
    static QList<Row> recentQuoteLines(const PartnerKind &kind, int partnerId, int limit, bool *more,
                                       bool *ok = nullptr);
    // "最近产品报价", "最近" + n + "个产品报价" or "仅显示最近6个产品报价".
    static QString quoteLabel(int count, bool more);
};
