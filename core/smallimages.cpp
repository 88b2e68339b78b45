#include "smallimages.h"
#include "itemroles.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTreeWidgetItem>

namespace {

// A head and shoulders in the given colour: the partner pictures differ
// only by colour, as they say whose partner it is.
QIcon person(const QColor &colour, bool group)
{
    // Drawn at twice the size as well, for the larger places it is shown.
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pm(16 * scale, 16 * scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.setPen(colour.darker(160));
        const auto draw = [&](int dx, const QColor &c) {
            p.setBrush(c);
            p.drawEllipse(QRectF(dx + 3.5, 1.5, 5, 5));
            p.drawRoundedRect(QRectF(dx + 1.5, 8.5, 9, 6), 3, 3);
        };
        if (group)
            draw(4, colour.lighter(130));
        draw(0, colour);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QIcon standard(QStyle::StandardPixmap which)
{
    return qApp ? qApp->style()->standardIcon(which) : QIcon();
}

} // namespace

QIcon SmallImages::icon(int index)
{
    static QHash<int, QIcon> cache;
    const auto found = cache.constFind(index);
    if (found != cache.cend())
        return *found;
    QIcon i;
    switch (index) {
    case WebLink: i = QIcon::fromTheme(QStringLiteral("applications-internet"), standard(QStyle::SP_DriveNetIcon)); break;
    case OpenFolder: i = standard(QStyle::SP_DirOpenIcon); break;
    case ClosedFolder: i = standard(QStyle::SP_DirClosedIcon); break;
    case UserOnline: i = person(QColor(0x2e, 0xa0, 0x44), false); break;
    case UserOffline: i = person(QColor(0xa0, 0xa0, 0xa0), false); break;
    case MailAddress: i = QIcon::fromTheme(QStringLiteral("mail-message"), standard(QStyle::SP_FileIcon)); break;
    case DefaultMailAddress: i = standard(QStyle::SP_DialogApplyButton); break;
    case OtherLink: i = standard(QStyle::SP_FileLinkIcon); break;
    case OwnPartner: i = person(QColor(0x2e, 0x8b, 0x57), false); break;
    case SharedPartner: i = person(QColor(0x1e, 0x6f, 0xc8), true); break;
    case OthersPartner: i = person(QColor(0x80, 0x80, 0x80), false); break;
    case MyViewPartner: i = person(QColor(0xd2, 0x7b, 0x1e), false); break;
    case ComingDate: i = standard(QStyle::SP_ArrowForward); break;
    case WorkJournal: i = standard(QStyle::SP_FileDialogDetailedView); break;
    case Birthday: i = standard(QStyle::SP_MessageBoxInformation); break;
    case RecordList: i = standard(QStyle::SP_FileIcon); break;
    case Announcement: i = standard(QStyle::SP_FileDialogInfoView); break;
    case ServiceOrder: i = standard(QStyle::SP_ComputerIcon); break;
    case AwaitingApproval: i = standard(QStyle::SP_FileDialogContentsView); break;
    case Shipment: i = standard(QStyle::SP_ArrowRight); break;
    case StockWarning: i = standard(QStyle::SP_MessageBoxWarning); break;
    case Receivables: i = standard(QStyle::SP_DialogSaveButton); break;
    default: break;
    }
    cache.insert(index, i);
    return i;
}

void SmallImages::apply(QTreeWidgetItem *item, int column, int index)
{
    item->setData(column, ItemRoles::Image, index);
    item->setIcon(column, icon(index));
}
