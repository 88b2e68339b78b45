#pragma once
#include <QDateTime>
#include <QString>
#include <QVariantMap>

// Status marks of sales bills in the list view: settled (paid, shipped and
// invoiced), payment overdue and delivery overdue. The marks need their
// columns in the list; a column that is not shown marks nothing.
class SalesBillMarkers
{
public:
    enum Mark { None = 0, Settled = 24, PaymentOverdue = 42, DeliveryOverdue = 45 };
    struct Marks
    {
        int firstSubItem = None;    // the list view's second column
        int secondSubItem = None;   // its third column
    };

    // columnList: the list's select list (upper-case names); row: the
    // row's values by upper-cased column name.
    static Marks marks(const QString &columnList, int listColumns, const QVariantMap &row, const QDateTime &now);
};
