/*
 * Reads notice board rows for one of five display modes. load picks a SQL text by mode, adds the
 * category restriction when a prefix is given, binds the values and copies the result into plain
 * Row records. The caller can tell a failed read (no value) from a board with nothing to show (an
 * empty list).
 */
#include "announcementquery.h"

#include <algorithm>
#include <sqlident.h>
#include <sqlquery.h>

std::optional<QList<AnnouncementQuery::Row>> AnnouncementQuery::load(int mode, const QString &search,
                                                                     const QDateTime &since, int count,
                                                                     const QString &sortPrefix)
{
    // Stays empty without a prefix, so the restriction drops out of the statement altogether.
    QString c;
    if (!sortPrefix.trimmed().isEmpty())
        c = QStringLiteral(" AND (sSortNo LIKE :prefix ESCAPE '\\')");
    QString sql;
    switch (mode) {
    case 0:
        sql = QStringLiteral("SELECT * FROM tlannounce WHERE (sImport=:asImport) ") + c + QStringLiteral(" ORDER BY dDate DESC");
        break;
    case 1:
        sql = QStringLiteral("SELECT * FROM tlannounce WHERE (dDate>=:addate) AND (sImport<>:asImport)") + c
              + QStringLiteral(" ORDER BY dDate DESC");
        break;
    case 2:
        // The last Count by date, so that "the newest" means the newest.
        sql = QStringLiteral("SELECT * FROM tlannounce WHERE (sImport<>:asImport) ") + c
              + QStringLiteral(" ORDER BY dDate DESC, iID DESC LIMIT :count");
        break;
    case 3:
        // The inner brackets matter: AND binds tighter than OR, so without them a title match
        // would skip the pinned and prefix conditions.
        sql = QStringLiteral("SELECT * FROM tlannounce WHERE ((stitle LIKE :astitle ESCAPE '\\') OR (sMemo LIKE :asMemo ESCAPE '\\'))  AND (sImport<>:asImport) ")
              + c + QStringLiteral(" ORDER BY iID DESC");
        break;
    // Unlike modes 1 to 3, this one does not leave out pinned notices.
    case 4:
        sql = QStringLiteral("SELECT * FROM tlannounce WHERE (sSortNo LIKE :asSortNo ESCAPE '\\') ") + c
              + QStringLiteral(" ORDER BY iID DESC");
        break;
    // An unknown mode counts as an empty board, not as an error.
    default:
        return QList<Row>();
    }
    // A search for abc becomes %abc%, while the category in mode 4 is matched from its start, as
    // abc%.
    const QString contains = QLatin1Char('%') + SqlIdent::escapeLike(search) + QLatin1Char('%');
    SqlQuery q(sql);
    // Each mode's text names only some of these.
    q.bindOptional(QStringLiteral("asImport"), QString::fromUtf8(Pinned))
        .bindOptional(QStringLiteral("addate"), since)
        .bindOptional(QStringLiteral("count"), std::max(count, 0))
        .bindOptional(QStringLiteral("astitle"), contains)
        .bindOptional(QStringLiteral("asMemo"), contains)
        .bindOptional(QStringLiteral("asSortNo"), SqlIdent::escapeLike(search) + QLatin1Char('%'))
        .bindOptional(QStringLiteral("prefix"), SqlIdent::escapeLike(sortPrefix.trimmed()) + QLatin1Char('%'));
    if (!q.open())
        return std::nullopt;
    QList<Row> rows;
    while (q.next()) {
        // The values must follow the order of Row's members, since they are assigned by position.
        rows.append({q.str(QStringLiteral("iID")), q.str(QStringLiteral("sImport")), q.str(QStringLiteral("sPri")),
                     q.str(QStringLiteral("shabitus")),
                     q.dateTime(QStringLiteral("dDate")).toString(QStringLiteral("yyyy-MM-dd")),
                     q.str(QStringLiteral("stitle")), q.str(QStringLiteral("sDeptann")), q.str(QStringLiteral("sEmAnn")),
                     q.str(QStringLiteral("sMemo"))});
    }
    return rows;
}
