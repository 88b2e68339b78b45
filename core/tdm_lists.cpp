// Lists for windows, document utilities and the product picker calls of TDM.
#include "tdm.h"

#include "documentutils.h"
#include "itemroles.h"
#include "moduleform.h"
#include "productlineprint.h"
#include "session.h"
#include "tdmnormal.h"
#include "windowregistry.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <dialogs.h>
#include <modalrunner.h>
#include <sqlident.h>
#include <tadoqueryex.h>
#include <waitcursor.h>

namespace {
// Puts text into a cell and creates the item on first use, since item() returns null for a cell
// that was never set. The grid takes ownership of the new item. The row and column must already
// exist in the grid.
void setCell(QTableWidget *grid, int row, int column, const QString &text)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

// Builds the picker window by its registered name, without a parent, so the caller owns it and
// must delete it. Gives nullptr when no factory is registered, which both callers check through
// their dialog cast.
QWidget *productPicker()
{
    const WindowRegistry::Factory make = WindowRegistry::instance().named(QStringLiteral("TFmCurrency"));
    return make ? make(nullptr) : nullptr;
}

void setPickerRoles(QWidget *picker, int moduleNo)
{
    // The number is set as a dynamic property on whatever widget the factory made, and also as the
    // plain member when that widget is a ModuleForm, so both ways of reading it agree.
    picker->setProperty("ModuleNo", moduleNo);
    if (auto *form = dynamic_cast<ModuleForm *>(picker))
        form->ModuleNo = moduleNo;
}

// Ends inside the WHERE clause, so callers can append further " AND ..." conditions and then the
// ORDER BY. Disabled users are left out of both lists.
const char *const kUsersAllowed = "SELECT * FROM tllSysUser WHERE iAllow=1";
} // namespace

// ---- lists for windows ----------------------------------------------------

void TDM::FillUserCombo(QComboBox *Combo, int OnlineOnly)
{
    if (!Combo)
        return;
    TADOQueryEx q(QLatin1String(kUsersAllowed) + (OnlineOnly == 1 ? QStringLiteral(" AND istat=1") : QString())
                  + QStringLiteral(" ORDER BY iNo"));
    // The query is opened before the box is cleared, so a failed read leaves the old entries in
    // place.
    if (!q.open())
        return;
    const QString text = Combo->currentText();
    Combo->clear();
    while (q.next())
        Combo->addItem(q.str(QStringLiteral("sUserName")), q.integer(QStringLiteral("iUserID")));
    // Refilling keeps what the box showed (receiver names put in by callers).
    if (Combo->isEditable())
        Combo->setEditText(text);
}

// Lists the enabled users and returns how many were added. Mode 0 keeps those with istat 1, Mode 2
// those with istat 0, and other modes keep both. Mode 11 also shows the online state in place of
// the group name. A result of 0 can mean an empty list, a missing ListView or a failed read; only
// the failed read shows a message.
int TDM::FillUserList(QTreeWidget *ListView, int Mode)
{
    if (!ListView)
        return 0;
    ListView->setColumnCount(3);
    ListView->setHeaderLabels({QStringLiteral("用户"), QStringLiteral("用户组"), QStringLiteral("登陆")});
    ListView->setColumnWidth(0, 80);
    ListView->setColumnWidth(1, 98);
    ListView->setColumnWidth(2, 128);
    QString condition;
    if (Mode == 0)
        condition = QStringLiteral(" AND istat=1");
    else if (Mode == 2)
        condition = QStringLiteral(" AND istat=0");
    TADOQueryEx q(QLatin1String(kUsersAllowed) + condition + QStringLiteral(" ORDER BY iNo"));
    if (!q.open()) {
        Dialogs::dbError();
        return 0;
    }
    // Cleared only after the query has opened, so a database error keeps the rows already shown.
    ListView->clear();
    int count = 0;
    while (q.next()) {
        auto *item = new QTreeWidgetItem(ListView);
        item->setData(0, ItemRoles::Data, q.integer(QStringLiteral("iUserID")));
        item->setData(0, ItemRoles::Image, 2);
        item->setText(0, q.str(QStringLiteral("sUserName")));
        item->setText(1, q.str(QStringLiteral("sUGroupName")));
        // Overwrites the image and the group text set just above, so this block has to come after
        // them.
        if (Mode == 11) {
            const bool online = q.integer(QStringLiteral("istat")) == 1;
            item->setData(0, ItemRoles::Image, online ? 22 : 61);
            item->setText(1, online ? QStringLiteral("在线") : QStringLiteral("离线"));
        }
        const QDateTime last = q.dateTime(QStringLiteral("dLastlogin"));
        // A user without a valid login time gets an empty cell.
        item->setText(2, last.isValid() ? last.toString(QStringLiteral("yy-MM-dd hh:mm")) : QString());
        ++count;
    }
    return count;
}

// Reads at most 20 memos of the login user and returns their number, or -1 when the read fails. An
// unknown Mode returns 0 without a query. A positive Mode also refills ListView when one is given;
// -21 uses the condition of 21 but only counts, leaving the list untouched. Because of the limit,
// 35 matching memos are still reported as 20.
int TDM::LoadMemos(QTreeWidget *ListView, int Mode)
{
    const QString base = QStringLiteral("SELECT * FROM tMemos WHERE ");
    QString where;
    switch (Mode) {
    case 10: where = QStringLiteral("iUserID=:u AND iIDEmRece=:u2"); break;
    case 11: where = QStringLiteral("iUserID=:u"); break;
    case 20: where = QStringLiteral("iIDEmRece=:u AND iUserID<>:u2"); break;
    case 21:
    case -21: where = QStringLiteral("iEmRead=0 AND iIDEmRece=:u AND iUserID<>:u2"); break;
    case 22: where = QStringLiteral("iEmRead=1 AND iIDEmRece=:u AND iUserID<>:u2"); break;
    // Takes unread memos of any age plus those dated today or later, whether read or not. This is
    // the one mode that sorts by iEmRead first, so unread memos (0) come before read ones (1) and
    // are the last to be cut by the limit.
    case 23: where = QStringLiteral("(iEmRead=0 OR dDate>=:adDate) AND iIDEmRece=:u"); break;
    default: return 0;
    }
    // "The newest 20" must be the newest: order by date before limiting.
    const QString order = Mode == 23 ? QStringLiteral(" ORDER BY iEmRead, dDate DESC, iID DESC")
                                     : QStringLiteral(" ORDER BY dDate DESC, iID DESC");
    TADOQueryEx q(base + where + order + QStringLiteral(" LIMIT 20"));
    const int u = session().LoginUserId;
    // Both u and u2 hold the login user: the conditions compare sender and receiver with the same
    // person, so Mode 10 finds memos sent to oneself and the 20s, except 23, leave those out. The
    // three names are bound for every mode, though no statement uses all of them.
    q.bind(QStringLiteral("u"), u).bind(QStringLiteral("u2"), u).bind(QStringLiteral("adDate"), QDate::currentDate());
    if (!q.open())
        return -1;
    const bool fill = Mode > 0 && ListView;
    if (fill)
        ListView->clear();
    int count = 0;
    while (q.next()) {
        ++count;
        if (!fill)
            continue;
        auto *item = new QTreeWidgetItem(ListView);
        item->setData(0, ItemRoles::Data, q.integer(QStringLiteral("iID")));
        item->setData(0, ItemRoles::Image, q.integer(QStringLiteral("iEmRead")) == 1 ? 69 : 68);
        item->setText(0, q.str(QStringLiteral("sUser")) + QLatin1Char(':') + q.str(QStringLiteral("sMemo")));
        item->setText(1, q.str(QStringLiteral("dDate")));
        item->setText(2, q.str(QStringLiteral("sUser")));
    }
    return count;
}

// Writes announcements into Grid, two rows each: a headline row and a memo row below it. Mode 0
// loads the pinned ones and starts the grid afresh; the other modes append below the existing
// rows, so Mode 0 has to run first when they are combined. Returns the number of announcements,
// not of rows, 0 for an unknown Mode or no grid, and -1 when the read fails.
int TDM::LoadAnnouncements(QTableWidget *Grid, const QString &Search, const QDateTime &Since, int TitleWidth,
                           int RowHeight, int Count, int Mode, const QString &SortPrefix)
{
    if (!Grid)
        return 0;
    const QString pinned = QStringLiteral("置顶");
    QString c;
    // A sort prefix narrows every mode. With "01" the condition matches codes starting with 01; a
    // blank prefix adds no condition.
    if (!SortPrefix.trimmed().isEmpty())
        c = QStringLiteral(" AND (sSortNo LIKE :prefix ESCAPE '\\')");
    QString sql;
    switch (Mode) {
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
        sql = QStringLiteral("SELECT * FROM tlannounce WHERE ((stitle LIKE :astitle ESCAPE '\\') OR (sMemo LIKE :asMemo ESCAPE '\\'))  AND (sImport<>:asImport) ")
              + c + QStringLiteral(" ORDER BY iID DESC");
        break;
    case 4:
        sql = QStringLiteral("SELECT * FROM tlannounce WHERE (sSortNo LIKE :asSortNo ESCAPE '\\') ") + c
              + QStringLiteral(" ORDER BY iID DESC");
        break;
    default:
        return 0;
    }
    // Search text is escaped to match the ESCAPE clause in the statements, so a typed % or _ is
    // taken literally. An empty Search gives "%%", which matches any text that is not NULL.
    const QString contains = QLatin1Char('%') + SqlIdent::escapeLike(Search) + QLatin1Char('%');
    TADOQueryEx q(sql);
    q.bind(QStringLiteral("asImport"), pinned)
        .bind(QStringLiteral("addate"), Since)
        .bind(QStringLiteral("count"), std::max(Count, 0))
        .bind(QStringLiteral("astitle"), contains)
        .bind(QStringLiteral("asMemo"), contains)
        .bind(QStringLiteral("asSortNo"), SqlIdent::escapeLike(Search) + QLatin1Char('%'))
        .bind(QStringLiteral("prefix"), SqlIdent::escapeLike(SortPrefix.trimmed()) + QLatin1Char('%'));

    Grid->setColumnCount(8);
    int start = Grid->rowCount();
    // Mode 0 wipes the grid before the query is opened, so a failed read leaves five blank rows.
    // Other modes keep start at the old row count and leave earlier announcements alone.
    if (Mode == 0) {
        Grid->clearContents();
        Grid->setRowCount(5);
        start = 0;
    }
    // Columns 0 to 4 hold data for the program, such as the id in 0 and the marked flag in 1. Only
    // 5 to 7 are visible.
    for (int col = 0; col < 5; ++col)
        Grid->setColumnHidden(col, true);
    Grid->setColumnWidth(5, 2);
    Grid->setColumnWidth(6, 32);
    Grid->setColumnWidth(7, TitleWidth);
    if (!q.open())
        return -1;
    struct Row
    {
        QString id, import, pri, state, date, title, dept, by, memo;
    };
    // All records are collected first because the grid must have its final row count before cells
    // are written; setItem does not add rows.
    QList<Row> rows;
    while (q.next()) {
        rows.append({q.str(QStringLiteral("iID")), q.str(QStringLiteral("sImport")), q.str(QStringLiteral("sPri")),
                      q.str(QStringLiteral("shabitus")),
                      q.dateTime(QStringLiteral("dDate")).toString(QStringLiteral("yyyy-MM-dd")),
                      q.str(QStringLiteral("stitle")), q.str(QStringLiteral("sDeptann")), q.str(QStringLiteral("sEmAnn")),
                      q.str(QStringLiteral("sMemo"))});
    }
    // With 4 rows already present and 3 announcements read, the grid grows to 4 + 2 * 3 = 10 rows.
    Grid->setRowCount(start + 2 * int(rows.size()));
    const int body = RowHeight < 1 ? 120 : RowHeight;
    int r = start;
    // Continues the numbering of earlier calls at two rows per announcement: with start at 4, two
    // are already listed and the next one becomes number 3.
    int number = start / 2;
    const QString blank4 = QStringLiteral("    ");
    for (const Row &a : rows) {
        ++number;
        const bool marked = a.import == pinned || a.import == QStringLiteral("重要");
        const bool urgent = a.pri == QStringLiteral("紧急") || a.pri == QStringLiteral("加急");
        setCell(Grid, r, 0, a.id);
        // The id is repeated on the memo row, so the announcement can be found from either of its
        // two rows.
        setCell(Grid, r + 1, 0, a.id);
        setCell(Grid, r, 1, marked ? QStringLiteral("1") : QStringLiteral("0"));
        setCell(Grid, r, 6, QString::number(number));
        // Unmarked or non-urgent announcements get four blanks in place of the word, which keeps a
        // slot for it in the headline.
        setCell(Grid, r, 7,
                a.state + QLatin1Char(' ') + (marked ? a.import : blank4) + QLatin1Char(' ') + (urgent ? a.pri : blank4)
                    + QLatin1Char(' ') + a.date + QLatin1Char(' ') + a.title + QStringLiteral("    发布：") + a.dept
                    + QLatin1Char(' ') + a.by);
        setCell(Grid, r + 1, 7, a.memo);
        Grid->setRowHeight(r, 22);
        Grid->setRowHeight(r + 1, body);
        r += 2;
    }
    return int(rows.size());
}

// Passes the call on to dmNormal; before that object exists, Combo and SortNo stay unchanged.
void TDM::FillBaseInfoCombo(QComboBox *Combo, int ModuleNo, int TypeId, int Mode, bool KeepItems, QString &SortNo)
{
    if (dmNormal)
        dmNormal->FillBaseInfoCombo(Combo, ModuleNo, TypeId, Mode, KeepItems, SortNo);
}

// ---- document utilities ---------------------------------------------------

void TDM::MoneyToChinese(QString &Text, double Amount)
{
    Text = DocumentUtils::moneyToChinese(Amount);
}

QDateTime TDM::PeriodDate(int Code, const QDateTime &Date)
{
    return DocumentUtils::periodDate(Code, Date);
}

QString TDM::UpperAscii(const QString &Text, int)
{
    return DocumentUtils::upperAscii(Text);
}

// Collects the header captions and the cell texts into plain lists and leaves the markup to
// DocumentUtils. Only top-level items are taken, so child rows do not appear. Without a ListView
// the HTML is built from empty lists.
void TDM::ListToHtml(QTreeWidget *ListView, int WidthMode, int Bilingual, QString &Html)
{
    WaitCursor wait;
    QStringList captions;
    QList<QStringList> rows;
    if (ListView) {
        const QTreeWidgetItem *head = ListView->headerItem();
        for (int c = 0; c < ListView->columnCount(); ++c)
            captions << head->text(c);
        for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = ListView->topLevelItem(i);
            QStringList row;
            for (int c = 0; c < ListView->columnCount(); ++c)
                row << item->text(c);
            rows << row;
        }
    }
    Html = DocumentUtils::listToHtml(captions, rows, WidthMode, Bilingual);
}

// Copies the line settings of the session into a ProductLinePrint and lets it fill ListView and
// Summary. Both discounts are shown only when product line columns 2 and 13 are both on.
bool TDM::ProductLinesToList(QTableWidget *Grid, QTableWidget *, QTreeWidget *ListView, int, int Kind, int Flag,
                             QString &Summary)
{
    ProductLinePrint print;
    print.extended = session().ExtendedLineMode == 1;
    print.bothDiscounts = session().ProductLineColumns.on(2) && session().ProductLineColumns.on(13);
    print.quantityFormat = session().QuantityFormat;
    return print.fill(Grid, ListView, Kind, Flag, Summary);
}

// ---- the product and clause picker ----------------------------------------

int TDM::PickProductLines(int CustomerId, int CustomerModuleNo, int ModuleNo, int PickMode, int,
                          const QString &BaseTable, const QString &LineTable, QTableWidget *Grid, int ShowCost)
{
    QWidget *picker = productPicker();
    auto *dlg = qobject_cast<QDialog *>(picker);
    auto *pickerGrid = picker ? picker->findChild<QTableWidget *>(QStringLiteral("SG_Main")) : nullptr;
    if (!dlg || !pickerGrid || !Grid) {
        // The factory may have made a widget that is no dialog or has no such grid; it has no
        // parent, so it must be freed here. Deleting nullptr does nothing.
        delete picker;
        return -1;
    }
    setPickerRoles(picker, ModuleNo);
    picker->setProperty("CustomerId", CustomerId);
    picker->setProperty("CustomerModuleNo", CustomerModuleNo);
    picker->setProperty("PickMode", PickMode);
    picker->setProperty("SourceTable", BaseTable);
    picker->setProperty("LineTable", LineTable);
    picker->setProperty("ShowCost", ShowCost);
    // The caller's lines and these properties must be in place before the dialog runs, as it is
    // modal and control returns only when it closes.
    picker->setProperty("LastRow", CopyGrid(Grid, pickerGrid, 0, 0));
    pickerGrid->setRowCount(Grid->rowCount());
    int result = -1;
    if (ModalRunner::run(dlg) == QDialog::Accepted) {
        result = CopyGrid(pickerGrid, Grid, 0, 0);
        // Makes Grid as long as the picker's grid, so lines removed in the picker do not remain at
        // the end.
        Grid->setRowCount(pickerGrid->rowCount());
    }
    delete picker;
    return result;
}

// Opens the same picker just for looking: no customer, a fixed module number and source tables,
// and the dialog result is ignored. Unlike PickProductLines, it also runs when the picker has no
// "SG_Main" grid.
void TDM::BrowseProducts(const QString &SearchText, int UseSearch)
{
    QWidget *picker = productPicker();
    auto *dlg = qobject_cast<QDialog *>(picker);
    if (!dlg) {
        delete picker;
        return;
    }
    setPickerRoles(picker, 7003);
    picker->setProperty("CustomerId", 0);
    picker->setProperty("CustomerModuleNo", 0);
    picker->setProperty("PickMode", 0);
    picker->setProperty("ShowCost", 0);
    picker->setProperty("SourceTable", QStringLiteral("qvhproductinfo"));
    picker->setProperty("LineTable", QStringLiteral("tlsalchprolit"));
    if (auto *grid = picker->findChild<QTableWidget *>(QStringLiteral("SG_Main")))
        grid->setRowCount(5);
    if (UseSearch == 1) {
        if (auto *search = picker->findChild<QLineEdit *>(QStringLiteral("Edt_Search"))) {
            search->setText(SearchText);
            // Searches at once when shown.
            search->setProperty("SearchAtOnce", 1);
        }
    }
    ModalRunner::run(dlg);
    delete picker;
}
