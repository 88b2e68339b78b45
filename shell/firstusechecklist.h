#pragma once
#include <QList>
#include <QString>

// Whether the basic data of a new company has been entered: customers,
// suppliers, warehouses, products, the own company and accounts.
class FirstUseChecklist
{
public:
    struct Item
    {
        QString button;  // the check runs only while this button is enabled
        QString label;   // shows the outcome
        QString table;   // empty: the warehouses of the lookup lists
    };
    static const QList<Item> &items();
    // Rows of the item; a failing query is reported and counts as none.
    static int rows(const Item &item);
    // "已录入"/"未录入", or "已设置"/"未设置" for the warehouses.
    static QString statusText(const Item &item, int rows);
};
