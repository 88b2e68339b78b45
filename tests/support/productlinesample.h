#pragma once
// A product line as the product picker hands it over: not saved yet, in
// the main warehouse, with its amounts worked out.
#include <productline.h>

inline ProductLine productLine(const QString &no, const QString &name, double qty, double price, double disPrice,
                               double cost = 0)
{
    ProductLine l;
    l.id = QStringLiteral("0");
    l.posted = QStringLiteral("0");
    l.setValue(QStringLiteral("sNo"), no);
    l.setValue(QStringLiteral("sName"), name);
    l.setValue(QStringLiteral("specif"), QStringLiteral("A4"));
    l.setValue(QStringLiteral("sUnit"), QStringLiteral("台"));
    l.setValue(QStringLiteral("iNumber"), QString::number(qty));
    l.setValue(QStringLiteral("fEachPrice"), QString::number(price));
    l.setValue(QStringLiteral("fdisprice"), QString::number(disPrice));
    l.setValue(QStringLiteral("fReserve1"), QString::number(cost));
    l.setValue(QStringLiteral("fTotalPrice"), QString::number(qty * price, 'f', 2));
    l.setValue(QStringLiteral("fRealTotalPrice"), QString::number(qty * disPrice, 'f', 2));
    l.setValue(QStringLiteral("swarehouse"), QStringLiteral("总仓"));
    return l;
}
