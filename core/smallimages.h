#pragma once
#include <QIcon>

class QTreeWidgetItem;

// The program's list of 16-pixel pictures, addressed by number as the
// module catalogue and the list builders store them. Numbers without a
// picture give an empty icon.
class SmallImages
{
public:
    // Named numbers of the pictures in use.
    enum Index {
        WebLink = 8,
        UserOnline = 22,
        ClosedFolder = 31,
        OpenFolder = 32,
        UserOffline = 61,
        Shipment = 83,
        ComingDate = 119,
        WorkJournal = 122,
        Birthday = 130,
        RecordList = 143,
        Announcement = 144,
        StockWarning = 145,
        ServiceOrder = 157,
        Receivables = 162,
        AwaitingApproval = 163,
        MailAddress = 134,
        OtherLink = 138,
        OthersPartner = 155,
        MyViewPartner = 165,
        DefaultMailAddress = 169,
        SharedPartner = 171,
        OwnPartner = 172,
    };
    static QIcon icon(int index);
    // Keeps the number in the item's image role and shows its picture.
    static void apply(QTreeWidgetItem *item, int column, int index);
};
