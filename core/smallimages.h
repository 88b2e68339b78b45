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
        SortAscending = 0,
        SortDescending = 1,
        WebLink = 8,
        MoreRecords = 15,
        UserOnline = 22,
        ContactDone = 24,
        ContactCancelled = 25,
        ClosedFolder = 31,
        OpenFolder = 32,
        ContactPlanned = 40,
        Alert = 45,
        NoticeRow = 51,
        UserOffline = 61,
        NoticeRowSelected = 66,
        Shipment = 83,
        TeamGroup = 115,
        ComingDate = 119,
        WorkJournal = 122,
        RecordRow = 125,
        RecordRowSelected = 126,
        Refused = 128,
        Birthday = 130,
        MailAddress = 134,
        OtherLink = 138,
        RecordList = 143,
        Announcement = 144,
        StockWarning = 145,
        OthersPartner = 155,
        ServiceOrder = 157,
        Receivables = 162,
        AwaitingApproval = 163,
        MyViewPartner = 165,
        DefaultMailAddress = 169,
        SharedPartner = 171,
        OwnPartner = 172,
    };
    static QIcon icon(int index);
    // Keeps the number in the item's image role and shows its picture.
    static void apply(QTreeWidgetItem *item, int column, int index);
};
