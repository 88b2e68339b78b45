/*
 * Supplies the small icons by number, some painted here and the rest taken from the icon theme or
 * the application's style. icon() makes a picture on its first request and keeps it in a cache for
 * the rest of the run; apply() puts it on a tree item. The painted ones pass a lambda to drawn(),
 * which runs it once for each size, so a lambda must give the same picture every time it is
 * called.
 */
#include "smallimages.h"
#include "itemroles.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QTreeWidgetItem>
#include <functional>

namespace {

// A picture drawn on a 16-pixel grid, at twice the size as well for the
// larger places it is shown.
QIcon drawn(const std::function<void(QPainter &)> &draw)
{
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pm(16 * scale, 16 * scale);
        // A new pixmap holds undefined pixels until it is filled, and these would show around the
        // shape.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // The lambdas keep to 16-unit coordinates at either size: at scale 2 the point 13.5 lands
        // on pixel 27 of 32.
        p.scale(scale, scale);
        draw(p);
        // Painting has to end before the pixmap is handed over, so that the icon takes a finished
        // picture.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

// A head and shoulders in the given colour: the partner pictures differ
// only by colour, as they say whose partner it is.
QIcon person(const QColor &colour, bool group)
{
    return drawn([&](QPainter &p) {
        p.setPen(colour.darker(160));
        const auto draw = [&](int dx, const QColor &c) {
            p.setBrush(c);
            p.drawEllipse(QRectF(dx + 3.5, 1.5, 5, 5));
            p.drawRoundedRect(QRectF(dx + 1.5, 8.5, 9, 6), 3, 3);
        };
        // The second figure goes first, so the front one covers it. Shifted by 4, its shoulders
        // span 5.5 to 14.5 and still fit the 16-unit grid.
        if (group)
            draw(4, colour.lighter(130));
        draw(0, colour);
    });
}

// A filled disc with a white mark of strokes on it: the states of a
// contact and the alerts, told apart by colour and mark.
QIcon badge(const QColor &colour, const QList<QPolygonF> &mark)
{
    return drawn([&](QPainter &p) {
        p.setPen(QPen(colour.darker(140), 1));
        p.setBrush(colour);
        // The outline is one unit wide and centred on the edge, so the disc covers 1 to 15 and is
        // not cut off.
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        for (const QPolygonF &stroke : mark)
            p.drawPolyline(stroke);
    });
}

// A sheet with a folded corner and lines of text: a record in a list.
QIcon sheet(const QColor &paper, const QColor &lines)
{
    return drawn([&](QPainter &p) {
        // Corners lie on half units because a line one unit wide around 3.5 fills exactly the
        // pixel from 3 to 4; on whole numbers it would blur over two.
        const QPolygonF outline{{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {3.5, 14.5}};
        p.setPen(QColor(0x70, 0x70, 0x70));
        p.setBrush(paper);
        p.drawPolygon(outline);
        p.drawPolyline(QPolygonF{{10.5, 1.5}, {10.5, 4.5}, {13.5, 4.5}});
        p.setPen(lines);
        for (double y : {6.5, 8.5, 10.5, 12.5})
            p.drawLine(QPointF(5.5, y), QPointF(11.5, y));
    });
}

// A notice pinned up: an announcement in a list.
QIcon notice(const QColor &paper)
{
    return drawn([&](QPainter &p) {
        p.setPen(QColor(0x8a, 0x6d, 0x1f));
        p.setBrush(paper);
        p.drawRect(QRectF(2.5, 3.5, 11, 11));
        p.setPen(QColor(0x8a, 0x6d, 0x1f));
        for (double y : {7.5, 9.5, 11.5})
            p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
        p.setPen(QColor(0x90, 0x10, 0x10));
        p.setBrush(QColor(0xe0, 0x30, 0x30));
        // Drawn last, as the pin reaches from 1 to 5 and overlaps the paper, whose top edge is at
        // 3.5.
        p.drawEllipse(QRectF(6, 1, 4, 4));
    });
}

// A triangle pointing up or down: the sort order of a list's column.
QIcon sortArrow(bool up)
{
    return drawn([up](QPainter &p) {
        p.setPen(QColor(0x40, 0x40, 0x40));
        p.setBrush(QColor(0x60, 0x60, 0x60));
        // y grows downwards, so the arrow up has its tip at 4.5 and its base at 11.5.
        const double tip = up ? 4.5 : 11.5, base = up ? 11.5 : 4.5;
        p.drawPolygon(QPolygonF{{8, tip}, {12.5, base}, {3.5, base}});
    });
}

// Two chevrons: more rows than are shown.
QIcon moreRecords()
{
    return drawn([](QPainter &p) {
        p.setPen(QPen(QColor(0x1e, 0x6f, 0xc8), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Each chevron is 4 wide, so they span 3 to 7 and 8 to 12 without touching.
        for (double x : {3.0, 8.0})
            p.drawPolyline(QPolygonF{{x, 4}, {x + 4, 8}, {x, 12}});
    });
}

QIcon standard(QStyle::StandardPixmap which)
{
    // Without an application object there is no style to ask, and the icon stays empty.
    return qApp ? qApp->style()->standardIcon(which) : QIcon();
}

} // namespace

QIcon SmallImages::icon(int index)
{
    // Shared by all callers and filled on demand. Numbers without a picture are kept too, as empty
    // icons, so they are looked up only once.
    static QHash<int, QIcon> cache;
    const auto found = cache.constFind(index);
    if (found != cache.cend())
        return *found;
    QIcon i;
    switch (index) {
    case SortAscending: i = sortArrow(true); break;
    case SortDescending: i = sortArrow(false); break;
    case MoreRecords: i = moreRecords(); break;
    // One stroke of three points makes a tick: down to (7, 10.5), then up to the right.
    case ContactDone: i = badge(QColor(0x2e, 0xa0, 0x44), {{{4.5, 8}, {7, 10.5}, {11.5, 5.5}}}); break;
    case ContactCancelled:
        // Two separate strokes, as a cross cannot be drawn in one line without an extra edge.
        i = badge(QColor(0x90, 0x90, 0x90), {{{5.5, 5.5}, {10.5, 10.5}}, {{10.5, 5.5}, {5.5, 10.5}}});
        break;
    // The bend at the disc's centre (8, 8) makes the stroke read as the two hands of a clock.
    case ContactPlanned: i = badge(QColor(0x1e, 0x6f, 0xc8), {{{8, 4}, {8, 8}, {11, 10}}}); break;
    // The second stroke is only half a unit long; its round caps, with a pen 2 wide, turn it into
    // the dot of an exclamation mark.
    case Alert: i = badge(QColor(0xd9, 0x30, 0x25), {{{8, 4.5}, {8, 8.5}}, {{8, 11}, {8, 11.5}}}); break;
    case Refused: i = badge(QColor(0xd9, 0x30, 0x25), {{{4.5, 8}, {11.5, 8}}}); break;
    case NoticeRow: i = notice(QColor(0xff, 0xf4, 0xb8)); break;
    case NoticeRowSelected: i = notice(QColor(0xff, 0xc8, 0x50)); break;
    case TeamGroup: i = person(QColor(0x8e, 0x44, 0xad), true); break;
    case RecordRow: i = sheet(Qt::white, QColor(0xa0, 0xa0, 0xa0)); break;
    case RecordRowSelected: i = sheet(QColor(0xff, 0xd2, 0x53), QColor(0x80, 0x60, 0x10)); break;
    // The style's icon is the fallback for platforms whose icon theme has no such name.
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
    // The number is stored beside the icon because it cannot be read back from a QIcon.
    item->setData(column, ItemRoles::Image, index);
    item->setIcon(column, icon(index));
}
