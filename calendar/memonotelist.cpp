/*
 * Queries tMemos for one user's notes and keeps the result as cards, with small helpers for the
 * grid that shows them. load turns a mode into a WHERE clause and fills the cards from the rows.
 * Deleting and marking read go straight to the table and leave the cards alone, so load has to run
 * again before cards() shows the change. A cell's text starts with the note's id, which is how
 * idOfCell finds the note again from the grid.
 */
#include "memonotelist.h"

#include <sqlquery.h>

QString MemoCard::cellText() const
{
    const QChar cr(13);
    return QString::number(id) + cr + (read ? QStringLiteral("1") : QStringLiteral("0")) + cr + sender + cr
           + date.toString(QStringLiteral("yyyy-MM-dd")) + cr + text;
}

int MemoCard::idOfCell(const QString &cellText)
{
    // "12", a carriage return and the rest gives 12; an empty text or a head that is not a number
    // gives -10.
    bool ok = false;
    const int id = cellText.section(QChar(13), 0, 0).toInt(&ok);
    return ok && !cellText.isEmpty() ? id : -10;
}

bool MemoNoteList::load(int mode, int pageSize, const QString &search)
{
    QString where;
    switch (mode) {
    case MyNotes:
    case SearchMyNotes:
        where = QStringLiteral("iUserID=:me AND iIDEmRece=:me");
        break;
    case Received:
    case SearchReceived:
        where = QStringLiteral("iIDEmRece=:me AND iUserID<>:me");
        break;
    case UnreadReceived:
        where = QStringLiteral("iEmRead=0 AND iIDEmRece=:me AND iUserID<>:me");
        break;
    // An unknown mode is refused before any query, and the cards stay as they were.
    default:
        return false;
    }
    const bool searching = mode == SearchMyNotes || mode == SearchReceived;
    if (searching)
        where += QStringLiteral(" AND (sMemo LIKE :asMemo ESCAPE '\\')");
    SqlQuery q(QStringLiteral("SELECT iID,iEmRead,sUser,dDate,sMemo FROM tMemos WHERE ") + where
                  + QStringLiteral(" ORDER BY iID DESC LIMIT :n"));
    q.bind(QStringLiteral("me"), m_user).bind(QStringLiteral("n"), qMax(0, pageSize));
    if (searching) {
        // The backslash has to be doubled first, or the ones added for % and _ would be doubled
        // too. "5%" becomes "5\%" and matches a literal percent sign.
        QString escaped = search;
        escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        q.bind(QStringLiteral("asMemo"), QLatin1Char('%') + escaped + QLatin1Char('%'));
    }
    if (!q.open())
        return false;
    // Cleared only once the query has opened, so a failed load keeps the previous cards.
    m_cards.clear();
    while (q.next()) {
        MemoCard c;
        c.id = q.integer(QStringLiteral("iID"));
        c.read = q.integer(QStringLiteral("iEmRead")) == 1;
        c.sender = q.str(QStringLiteral("sUser"));
        c.date = q.dateTime(QStringLiteral("dDate")).date();
        c.text = q.str(QStringLiteral("sMemo"));
        m_cards << c;
    }
    return true;
}

bool MemoNoteList::deleteNote(int id)
{
    return SqlQuery::run(QStringLiteral("DELETE FROM tMemos WHERE iID=:i"), {{QStringLiteral("i"), id}});
}

bool MemoNoteList::deleteAll(int page) const
{
    // Any page other than MyPage deletes the received notes. Copies the user wrote for others
    // match neither condition.
    return SqlQuery::run(page == MyPage ? QStringLiteral("DELETE FROM tMemos WHERE iUserID=:me AND iIDEmRece=:me")
                                           : QStringLiteral("DELETE FROM tMemos WHERE iIDEmRece=:me AND iUserID<>:me"),
                            {{QStringLiteral("me"), m_user}});
}

bool MemoNoteList::markRead(int id)
{
    return SqlQuery::run(QStringLiteral("UPDATE tMemos SET iEmRead=:aiEmRead WHERE iID=:aiID"),
                            {{QStringLiteral("aiEmRead"), 1}, {QStringLiteral("aiID"), id}});
}

int MemoNoteList::cardColumns(int gridWidth)
{
    // 400 pixels give 2 columns; 179 divide to 0 and fall back to 3.
    const int n = gridWidth / 180;
    return n > 0 ? n : 3;
}

int MemoNoteList::rowCount(int count, int columns)
{
    if (columns <= 0)
        return 0;
    // A started row counts as a full one: 7 cards at 3 columns need 3 rows.
    return count / columns + (count % columns ? 1 : 0);
}
