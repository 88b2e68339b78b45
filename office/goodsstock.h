#pragma once
#include <QString>
#include <recordstore.h>

// The stock of the office goods (tlcommomanag.icount) as issues move it:
// an issue (tlcommoshoin) takes its issued quantity from its goods item
// (iFK6032) and gives its returned quantity back. Every move is one
// relative update with a bound quantity, run in the transaction of the
// issue's save or delete, so that stock typed into a goods record and the
// moves of several issues never overwrite each other.
class GoodsStock
{
public:
    // What an issue holds: its goods item and quantities.
    struct Issue
    {
        int item = 0;
        qint64 issued = 0;
        qint64 returned = 0;
        qint64 taken() const { return issued - returned; }
    };

    // Moves the stock for saving issue id as now, before its row is
    // written: the item it was stored with gets back what it had taken, the
    // item of now gives what now takes. Nothing checks the stock: an issue
    // larger than it leaves it negative.
    static StoreResult saveIssue(int id, const Issue &now);
    // Gives back what issue id had taken, before its row is deleted.
    static StoreResult deleteIssue(int id);
    // icount := icount - quantity for item (a negative quantity adds).
    static StoreResult take(int item, qint64 quantity);
    // The stock of item as stored; ok false when it cannot be read.
    static qint64 count(int item, bool *ok = nullptr);
};
