/*
 * Loads users, memos and announcements into the combo, tree or table a caller passes in. Each
 * loader checks its target or mode, asks a query class for the rows and only then writes them,
 * storing the record id with the entry so that callers can get back to the record. The loaders
 * differ in how they report a failed read: fillUserCombo stays silent, fillUserList shows a
 * message and returns 0, and the other two return -1.
 */
#include "lookuplists.h"
#include "smallimages.h"

#include "announcementquery.h"
#include "coremodules.h"
#include "itemroles.h"
#include "memoquery.h"
#include "session.h"
#include "userdirectory.h"

#include <QComboBox>
#include <QDateTime>
#include <QTableWidget>
#include <QTreeWidget>
#include <clock.h>
#include <dialogs.h>

namespace {
// Reuses an existing cell item, so its other properties survive a refill; a new one belongs to the
// grid once set.
void setCell(QTableWidget *grid, int row, int column, const QString &text)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
}
} // namespace

void LookupLists::fillUserCombo(QComboBox *Combo, int OnlineOnly)
{
    if (!Combo)
        return;
    const auto users
        = UserDirectory::allowed(OnlineOnly == 1 ? UserDirectory::Presence::Online : UserDirectory::Presence::Any);
    if (!users)
        return;
    // Saved before clear, which drops the text of the box along with its items.
    const QString text = Combo->currentText();
    Combo->clear();
    for (const UserDirectory::Entry &u : *users)
        Combo->addItem(u.name, u.id);
    // Refilling keeps what the box showed (receiver names put in by callers).
    if (Combo->isEditable())
        Combo->setEditText(text);
}

int LookupLists::fillUserList(QTreeWidget *ListView, int Mode)
{
    if (!ListView)
        return 0;
    ListView->setColumnCount(3);
    ListView->setHeaderLabels({QStringLiteral("用户"), QStringLiteral("用户组"), QStringLiteral("登陆")});
    ListView->setColumnWidth(0, 80);
    ListView->setColumnWidth(1, 98);
    ListView->setColumnWidth(2, 128);
    UserDirectory::Presence presence = UserDirectory::Presence::Any;
    if (Mode == UserList::Online)
        presence = UserDirectory::Presence::Online;
    else if (Mode == UserList::Offline)
        presence = UserDirectory::Presence::Offline;
    const auto users = UserDirectory::allowed(presence);
    // The old rows are still there at this point, so a failed read leaves them on show.
    if (!users) {
        Dialogs::dbError();
        return 0;
    }
    ListView->clear();
    for (const UserDirectory::Entry &u : *users) {
        auto *item = new QTreeWidgetItem(ListView);
        item->setData(0, ItemRoles::Data, u.id);
        item->setData(0, ItemRoles::Image, 2);
        item->setText(0, u.name);
        item->setText(1, u.group);
        // In this mode the online state takes the place of the group name written to column 1 just
        // above.
        if (Mode == UserList::AllWithPresence) {
            SmallImages::apply(item, 0, u.online ? SmallImages::UserOnline : SmallImages::UserOffline);
            item->setText(1, u.online ? QStringLiteral("在线") : QStringLiteral("离线"));
        }
        item->setText(2, u.lastLogin.isValid() ? u.lastLogin.toString(QStringLiteral("yy-MM-dd hh:mm")) : QString());
    }
    return int(users->size());
}

// Returns the number of notes read, 0 for an unknown mode and -1 for a failed read.
int LookupLists::loadMemos(QTreeWidget *ListView, int Mode)
{
    if (!MemoQuery::knows(Mode))
        return 0;
    const auto notes = MemoQuery::newest(Mode, session().LoginUserId, Clock::today());
    if (!notes)
        return -1;
    // With Mode 0 or below, or without a tree, the call only counts the notes.
    if (Mode > 0 && ListView) {
        ListView->clear();
        for (const MemoQuery::Note &n : *notes) {
            auto *item = new QTreeWidgetItem(ListView);
            item->setData(0, ItemRoles::Data, n.id);
            item->setData(0, ItemRoles::Image, n.read ? 69 : 68);
            item->setText(0, n.sender + QLatin1Char(':') + n.memo);
            item->setText(1, n.date);
            item->setText(2, n.sender);
        }
    }
    return int(notes->size());
}

// Each announcement takes two grid rows, a headline and its text below. Mode 0 fills the grid from
// the top; other modes append below the rows already there.
int LookupLists::loadAnnouncements(QTableWidget *Grid, const QString &Search, const QDateTime &Since, int TitleWidth,
                                   int RowHeight, int Count, int Mode, const QString &SortPrefix)
{
    if (!Grid || !AnnouncementQuery::knows(Mode))
        return 0;
    const QString pinned = QString::fromUtf8(AnnouncementQuery::Pinned);
    Grid->setColumnCount(8);
    int start = Grid->rowCount();
    if (Mode == 0) {
        Grid->clearContents();
        Grid->setRowCount(5);
        start = 0;
    }
    // The first five columns are hidden; column 0 carries the id and column 1 the marked flag for
    // code that reads the grid.
    for (int col = 0; col < 5; ++col)
        Grid->setColumnHidden(col, true);
    Grid->setColumnWidth(5, 2);
    Grid->setColumnWidth(6, 32);
    Grid->setColumnWidth(7, TitleWidth);
    const auto rows = AnnouncementQuery::load(Mode, Search, Since, Count, SortPrefix);
    if (!rows)
        return -1;
    // With 4 rows present and 3 announcements to append, the grid grows to 4 + 2 * 3 = 10 rows.
    // Numbering goes on from 4 / 2 = 2, so the new ones get 3, 4 and 5.
    Grid->setRowCount(start + 2 * int(rows->size()));
    // A height below 1 counts as not given and becomes 120.
    const int body = RowHeight < 1 ? 120 : RowHeight;
    int r = start;
    int number = start / 2;
    const QString blank4 = QStringLiteral("    ");
    for (const AnnouncementQuery::Row &a : *rows) {
        ++number;
        const bool marked = a.import == pinned || a.import == QStringLiteral("重要");
        const bool urgent = a.pri == QStringLiteral("紧急") || a.pri == QStringLiteral("加急");
        // The id goes into both rows, so a click on the headline or on the text finds the same
        // announcement.
        setCell(Grid, r, 0, a.id);
        setCell(Grid, r + 1, 0, a.id);
        setCell(Grid, r, 1, marked ? QStringLiteral("1") : QStringLiteral("0"));
        setCell(Grid, r, 6, QString::number(number));
        // Four blanks stand in for a missing importance or urgency word, which keeps its place in
        // the headline.
        setCell(Grid, r, 7,
                a.state + QLatin1Char(' ') + (marked ? a.import : blank4) + QLatin1Char(' ') + (urgent ? a.pri : blank4)
                    + QLatin1Char(' ') + a.date + QLatin1Char(' ') + a.title + QStringLiteral("    发布：") + a.dept
                    + QLatin1Char(' ') + a.by);
        setCell(Grid, r + 1, 7, a.memo);
        Grid->setRowHeight(r, 22);
        Grid->setRowHeight(r + 1, body);
        r += 2;
    }
    return int(rows->size());
}
