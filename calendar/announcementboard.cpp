/*
 * Shows announcements in a table where each one takes two rows: an even row with its title and the
 * odd row below with its body. Every view goes through runBoard, which reads the granted category,
 * loads the pinned announcements, adds those of the chosen mode below them and drops duplicates.
 * The first showEvent restores the user's settings and starts the first load. Opening, deleting
 * and listing attachments find their record through rowId, which reads the hidden column 0. An
 * editor that answers Accepted, or a finished delete, leads to refresh, so the table follows the
 * database.
 */
#include "announcementboard.h"
#include "announcementdelegate.h"
#include "announcementstore.h"
#include "calendarmodules.h"

#include <QComboBox>
#include <QDialog>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <clock.h>
#include <dialogs.h>
#include <filesaside.h>
#include <formlauncher.h>
#include <reportpreview.h>
#include <session.h>
#include <waitcursor.h>
#include <coremodules.h>
#include <usersettings.h>
#include <lookupcombofill.h>
#include <rights.h>
#include <attachments.h>
#include <lookuplists.h>

namespace {

QToolButton *toolButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}

// The value "0" stands for the view since a date; any other value, also a missing one, selects the
// latest announcements.
const QString LatestValue = QStringLiteral("iannocout");
const QString HeightValue = QStringLiteral("iannoheight");

} // namespace

// Only builds and connects the widgets. The settings, the category list and the first load wait
// for showEvent.
AnnouncementBoard::AnnouncementBoard(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Fmannounce"));
    setWindowTitle(QStringLiteral("内部公告"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 600);
    ModuleNo = CalendarModules::Announcements;

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);

    Pnl_Tool = new QWidget(this);
    auto *tl = new QHBoxLayout(Pnl_Tool);
    tl->setContentsMargins(4, 2, 4, 2);
    SBtn_Refresh = toolButton(Pnl_Tool, QStringLiteral("SBtn_Refresh"), QStringLiteral("刷新"));
    Edt_Search = new QLineEdit(Pnl_Tool);
    Edt_Search->setObjectName(QStringLiteral("Edt_Search"));
    Edt_Search->setPlaceholderText(QStringLiteral("查询内容"));
    Edt_Search->setFixedWidth(150);
    SBtn_Search = toolButton(Pnl_Tool, QStringLiteral("SBtn_Search"), QStringLiteral("查询"));
    SBtn_New = toolButton(Pnl_Tool, QStringLiteral("SBtn_New"), QStringLiteral("新增"));
    SBtn_Delete = toolButton(Pnl_Tool, QStringLiteral("SBtn_Delete"), QStringLiteral("删除"));
    SBtn_Print = toolButton(Pnl_Tool, QStringLiteral("SBtn_Print"), QStringLiteral("打印"));
    SBtn_Set = toolButton(Pnl_Tool, QStringLiteral("SBtn_Set"), QStringLiteral("设置"));
    SBtn_Close = toolButton(Pnl_Tool, QStringLiteral("SBtn_Close"), QStringLiteral("退出"));
    Cbb_sSortName = new QComboBox(Pnl_Tool);
    Cbb_sSortName->setObjectName(QStringLiteral("Cbb_sSortName"));
    Cbb_sSortName->setMinimumWidth(140);
    tl->addWidget(SBtn_Refresh);
    tl->addWidget(Edt_Search);
    tl->addWidget(SBtn_Search);
    tl->addWidget(new QLabel(QStringLiteral("类别："), Pnl_Tool));
    tl->addWidget(Cbb_sSortName);
    tl->addWidget(SBtn_New);
    tl->addWidget(SBtn_Delete);
    tl->addWidget(SBtn_Print);
    tl->addWidget(SBtn_Set);
    tl->addStretch(1);
    tl->addWidget(SBtn_Close);
    root->addWidget(Pnl_Tool);

    Pnl_Set = new QWidget(this);
    Pnl_Set->setObjectName(QStringLiteral("Pnl_Set"));
    auto *sl = new QHBoxLayout(Pnl_Set);
    sl->setContentsMargins(4, 0, 4, 0);
    RB_Latest = new QRadioButton(QStringLiteral("显示最近记录："), Pnl_Set);
    RB_Latest->setObjectName(QStringLiteral("RB_Latest"));
    Cbb_Count = new QComboBox(Pnl_Set);
    Cbb_Count->setObjectName(QStringLiteral("Cbb_Count"));
    for (int n = 5; n <= 50; n += 5)
        Cbb_Count->addItem(QString::number(n));
    RB_Since = new QRadioButton(QStringLiteral("显示日期大于："), Pnl_Set);
    RB_Since->setObjectName(QStringLiteral("RB_Since"));
    DTP_Since = new QDateEdit(Clock::today().addDays(-5), Pnl_Set);
    DTP_Since->setObjectName(QStringLiteral("DTP_Since"));
    DTP_Since->setCalendarPopup(true);
    DTP_Since->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Edt_RowHeight = new QLineEdit(QStringLiteral("120"), Pnl_Set);
    Edt_RowHeight->setObjectName(QStringLiteral("Edt_RowHeight"));
    Edt_RowHeight->setFixedWidth(50);
    sl->addWidget(RB_Latest);
    sl->addWidget(Cbb_Count);
    sl->addSpacing(12);
    sl->addWidget(RB_Since);
    sl->addWidget(DTP_Since);
    sl->addSpacing(12);
    sl->addWidget(new QLabel(QStringLiteral("行高："), Pnl_Set));
    sl->addWidget(Edt_RowHeight);
    sl->addStretch(1);
    root->addWidget(Pnl_Set);

    auto *infoBar = new QWidget(this);
    infoBar->setFixedHeight(22);
    auto *info = new QHBoxLayout(infoBar);
    info->setContentsMargins(6, 0, 6, 0);
    Lbl_Rights = new QLabel(infoBar);
    Lbl_Rights->setObjectName(QStringLiteral("Lbl_Rights"));
    Lbl_Count = new QLabel(infoBar);
    Lbl_Count->setObjectName(QStringLiteral("Lbl_Count"));
    info->addWidget(Lbl_Rights);
    info->addStretch(1);
    info->addWidget(Lbl_Count);
    root->addWidget(infoBar);

    SG_Board = new QTableWidget(this);
    SG_Board->setObjectName(QStringLiteral("SG_Board"));
    // Column 0 holds the record id, column 1 the mark that AnnouncementDelegate reads, column 6
    // the running number and column 7 is the wide one that follows the window.
    SG_Board->setColumnCount(8);
    SG_Board->horizontalHeader()->hide();
    SG_Board->verticalHeader()->hide();
    // Lets a column become narrower than the minimum width the style would otherwise impose.
    SG_Board->horizontalHeader()->setMinimumSectionSize(1);
    SG_Board->setShowGrid(false);
    SG_Board->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Board->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_Board->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_Board->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SG_Board->setItemDelegate(new AnnouncementDelegate(SG_Board));
    root->addWidget(SG_Board, 1);

    lvAtt = new QTreeWidget(this);
    lvAtt->setObjectName(QStringLiteral("lvAtt"));
    lvAtt->setHeaderLabels({QStringLiteral("附件"), QStringLiteral("月份"), QStringLiteral("记录"), QStringLiteral("模块")});
    lvAtt->setMaximumHeight(90);
    lvAtt->setContextMenuPolicy(Qt::CustomContextMenu);
    root->addWidget(lvAtt);
    pmAtt = new QMenu(this);
    QString unused;
    connect(pmAtt->addAction(QStringLiteral("打开(&O)")), &QAction::triggered, this, [this] {
        QString photo;
        Attachments::command(lvAtt, rowId(SG_Board->currentRow()), ModuleNo, AttachCommand::Open, photo);
    });
    connect(pmAtt->addAction(QStringLiteral("附件另存为(&A)...")), &QAction::triggered, this, [this] {
        QString photo;
        Attachments::command(lvAtt, rowId(SG_Board->currentRow()), ModuleNo, AttachCommand::SaveAs, photo);
    });
    // The position comes in viewport coordinates, so it is mapped by the viewport and not by the
    // tree, whose header would shift the menu.
    connect(lvAtt, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { pmAtt->popup(lvAtt->viewport()->mapToGlobal(pos)); });
    // Opens the chosen attachment; beside them none is chosen, which is told.
    ClickWatcher::onDoubleClick(lvAtt, ClickWatcher::Beside::Deselect,
                                [this](QTreeWidgetItem *) { pmAtt->actions().first()->trigger(); });

    connect(SBtn_Refresh, &QToolButton::clicked, this, [this] { refresh(); });
    connect(SBtn_Search, &QToolButton::clicked, this, [this] { search(); });
    connect(Edt_Search, &QLineEdit::returnPressed, this, [this] { search(); });
    connect(SBtn_New, &QToolButton::clicked, this, [this] { newClicked(); });
    connect(SBtn_Delete, &QToolButton::clicked, this, [this] { deleteClicked(); });
    connect(SBtn_Print, &QToolButton::clicked, this, [this] { printClicked(); });
    connect(SBtn_Set, &QToolButton::clicked, this, [this] { Pnl_Set->setVisible(!Pnl_Set->isVisible()); });
    connect(SBtn_Close, &QToolButton::clicked, this, &QWidget::close);
    // The signal activated comes only from a choice by the user, so filling the list in showEvent
    // starts no load of its own.
    connect(Cbb_sSortName, &QComboBox::activated, this, [this] { categoryView(); });
    // The board's clicks act on the row under the pointer, beside the rows
    // on the current one: on an empty board a double click writes a new
    // announcement.
    ClickWatcher::onDoubleClick(SG_Board, ClickWatcher::Beside::KeepCurrent, [this](const QModelIndex &at) {
        openRow(at.isValid() ? at.row() : SG_Board->currentRow());
    });
    ClickWatcher::onClick(SG_Board, ClickWatcher::Beside::KeepCurrent, [this](const QModelIndex &at) {
        rowClicked(at.isValid() ? at.row() : SG_Board->currentRow());
    });
    // The signal clicked is not sent by setChecked, so restoring the choice in showEvent does not
    // write the setting again.
    connect(RB_Latest, &QRadioButton::clicked, this, [] {
        UserSettings::write(LatestValue, QStringLiteral("1"));
    });
    connect(RB_Since, &QRadioButton::clicked, this, [] {
        UserSettings::write(LatestValue, QStringLiteral("0"));
    });
    connect(Edt_RowHeight, &QLineEdit::textChanged, this, [this] { applyRowHeight(); });
}

AnnouncementBoard::~AnnouncementBoard() = default;

// Puts the board's own module number back, whatever ModuleNo held before, because the grant, the
// category list, the editor and the attachments go by it.
void AnnouncementBoard::rolesApplied()
{
    ModuleNo = CalendarModules::Announcements;
}

void AnnouncementBoard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window gets further show events, for example when it is hidden and shown again. Without
    // this guard each would reset the category and add another blank entry to it.
    if (m_shown)
        return;
    m_shown = true;
    const QString latest = UserSettings::read(LatestValue);
    (latest == QLatin1String("0") ? RB_Since : RB_Latest)->setChecked(true);
    const QString height = UserSettings::read(HeightValue);
    if (!height.isEmpty())
        Edt_RowHeight->setText(height);
    QString prefix;
    LookupComboFill::fill(Cbb_sSortName, ModuleNo, CalendarModules::AnnounceCategoryType,
                          LookupFill::GroupCategories, false, prefix);
    // The blank first entry means no category: categoryView then falls back to refresh, and
    // openEditor presets nothing.
    Cbb_sSortName->insertItem(0, QString());
    Cbb_sSortName->setCurrentIndex(0);
    // Comes last, because the load reads the radio buttons and the row height restored above.
    refresh();
}

void AnnouncementBoard::closeEvent(QCloseEvent *event)
{
    // Stores the text as typed, even if it is no usable height; bodyHeight checks it each time it
    // is read.
    UserSettings::write(HeightValue, Edt_RowHeight->text());
    QWidget::closeEvent(event);
}

void AnnouncementBoard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    SG_Board->setColumnWidth(7, titleWidth());
}

// Width of column 7: the visible width less 36 pixels for what stands beside it, but at least 100.
// A viewport of 864 gives 828, one of 120 gives 100.
int AnnouncementBoard::titleWidth() const
{
    return qMax(100, SG_Board->viewport()->width() - 36);
}

// Accepts whole numbers above 10 and takes 120 for anything else. As the height is applied at each
// keystroke, typing 150 passes through 120 for "1", then 15, then 150.
int AnnouncementBoard::bodyHeight() const
{
    bool ok = false;
    const int h = Edt_RowHeight->text().trimmed().toInt(&ok);
    return ok && h > 10 ? h : 120;
}

void AnnouncementBoard::applyRowHeight()
{
    const int h = bodyHeight();
    // Starts at 1 and steps by 2 to reach the body rows only; the title rows keep their height.
    for (int r = 1; r < SG_Board->rowCount(); r += 2)
        SG_Board->setRowHeight(r, h);
}

// Fills GrantedSortPrefix, which runBoard hands to both of its loads, so it has to run before
// them. It is read anew for each view, so a changed grant counts from the next load on.
void AnnouncementBoard::LoadGrantedCategory(int moduleNo)
{
    const AnnouncementStore::Grant g = AnnouncementStore::grantedCategory(session().CurrentUserGroupNo, moduleNo);
    if (g.dbError)
        Dialogs::dbError();
    GrantedSortPrefix = g.prefix;
    Lbl_Rights->setText(g.label);
}

// Modes 1 and 2 come from refresh (since the date, latest), 3 from search and 4 from categoryView.
// A negative mode would show the pinned announcements alone. The text is the search text or the
// category code and is empty for refresh.
void AnnouncementBoard::runBoard(int mode, const QString &text)
{
    WaitCursor wait;
    Lbl_Count->clear();
    LoadGrantedCategory(ModuleNo);
    // Mode 0 loads the pinned announcements. The result is the number of announcements, not of
    // table rows, and is negative when the database fails.
    const int pinned = LookupLists::loadAnnouncements(SG_Board, QString(), QDateTime(), titleWidth(), bodyHeight(), 0,
                                                      0, GrantedSortPrefix);
    if (pinned < 0) {
        Dialogs::dbError();
        return;
    }
    int more = 0;
    if (mode >= 0) {
        // Midnight at the start of the chosen day. The date and the count are handed over in every
        // mode.
        const QDateTime since(DTP_Since->date(), QTime(0, 0));
        more = LookupLists::loadAnnouncements(SG_Board, text, since, titleWidth(), bodyHeight(),
                                              Cbb_Count->currentText().toInt(), mode, GrantedSortPrefix);
        if (more < 0) {
            Dialogs::dbError();
            // The pinned announcements stay on the board after a failed second load, so the count
            // below must cover them alone.
            more = 0;
        }
        // A pinned announcement of the chosen category is already at the
        // top: it is shown once.
        QSet<int> pinnedIds;
        // The pinned announcements fill the rows 0 to 2 * pinned - 1; their ids stand in the title
        // rows, hence the step of 2.
        for (int r = 0; r < 2 * pinned; r += 2)
            pinnedIds.insert(rowId(r));
        // Goes from the bottom up, so a removal moves only rows already checked. With 2 pinned and
        // 3 more there are 10 rows and r takes 8, 6 and 4. If the announcement at 6 is pinned,
        // rows 7 and 6 go, the last pair moves up to 6 and more becomes 2.
        for (int r = SG_Board->rowCount() - 2; r >= 2 * pinned; r -= 2) {
            if (pinnedIds.contains(rowId(r))) {
                // The body goes first: removing the title first would move the body up to r.
                SG_Board->removeRow(r + 1);
                SG_Board->removeRow(r);
                --more;
            }
        }
        // Numbers the whole board anew, since the removals leave gaps and two loads have filled
        // it. Row 0 gets 1 and row 4 gets 3.
        for (int r = 0; r < SG_Board->rowCount(); r += 2) {
            if (QTableWidgetItem *number = SG_Board->item(r, 6))
                number->setText(QString::number(r / 2 + 1));
        }
    }
    // These columns carry values for the code, such as the id and the mark; they stay readable
    // while hidden.
    for (int c = 0; c < 5; ++c)
        SG_Board->setColumnHidden(c, true);
    shownCount = pinned + more;
    Lbl_Count->setText(QStringLiteral("共[%1]条记录").arg(shownCount));
    // The attachments listed belonged to a row of the previous view.
    lvAtt->clear();
}

// Goes by the radio buttons alone. After an edit or a delete the board therefore leaves a search
// or category view, even though the search text and the category stay in their fields.
void AnnouncementBoard::refresh()
{
    runBoard(RB_Since->isChecked() ? 1 : 2, QString());
}

void AnnouncementBoard::search()
{
    runBoard(3, Edt_Search->text());
}

void AnnouncementBoard::categoryView()
{
    // The entries have the form code|name; "03|General" gives the code "03".
    const QString code = Cbb_sSortName->currentText().section(QLatin1Char('|'), 0, 0);
    if (code.trimmed().isEmpty()) {
        refresh();
        return;
    }
    runBoard(4, code);
}

// A negative row, as when no row is current, a missing item or a text that is no number gives -1.
// A stored 0 is returned as 0, so callers test for an id above 0.
int AnnouncementBoard::rowId(int row) const
{
    QTableWidgetItem *item = row >= 0 ? SG_Board->item(row, 0) : nullptr;
    bool ok = false;
    const int id = item ? item->text().toInt(&ok) : -1;
    return ok ? id : -1;
}

// Returns true only if the editor ended with Accepted, the sign for the caller to reload. The
// form's fields have to be filled before rolesApplied is called, so that it finds them set.
bool AnnouncementBoard::openEditor(int recordId)
{
    QWidget *w = FormLauncher::createEditor(ModuleNo, QStringLiteral("TFmEditannounce"));
    ModuleForm *f = FormLauncher::form(w);
    if (!f) {
        // Covers both a widget that is no ModuleForm and no widget at all, as deleting null does
        // nothing.
        delete w;
        return false;
    }
    f->ModuleNo = ModuleNo;
    f->RequestedModuleNo = ModuleNo;
    // A SortTypeNo of 0 means that none was set, so the announcement categories are taken.
    f->SortTypeNo = SortTypeNo ? SortTypeNo : CalendarModules::AnnounceCategoryType;
    f->RecordId = recordId;
    f->RightsText = RightsText;
    if (!Cbb_sSortName->currentText().trimmed().isEmpty())
        f->PresetCategory = Cbb_sSortName->currentText();
    f->rolesApplied();
    return FormLauncher::runModalAndRelease(w) == QDialog::Accepted;
}

void AnnouncementBoard::newClicked()
{
    if (!Rights::check(RightsText, 11, false))
        return;
    if (openEditor(0))
        refresh();
}

void AnnouncementBoard::openRow(int row)
{
    const int id = rowId(row);
    if (openEditor(id > 0 ? id : -1))
        refresh();
}

void AnnouncementBoard::deleteClicked()
{
    if (!Rights::check(RightsText, 13, false))
        return;
    const int id = rowId(SG_Board->currentRow());
    if (id <= 0) {
        Dialogs::info(QStringLiteral("请先选择需要删除的记录"));
        return;
    }
    if (!Dialogs::confirm(QStringLiteral("您真的要删除[%1]吗，删除后将不能恢复?确定").arg(id), QStringLiteral("提示"),
                          true))
        return;
    QString blocked;
    if (!AnnouncementStore::remove(id, &blocked)) {
        // An empty path tells a database failure from a file that stood in the way of the removal,
        // which is named to the user.
        if (blocked.isEmpty())
            Dialogs::dbError();
        else
            Dialogs::warning(FilesAside::blockedMessage({blocked}));
        return;
    }
    refresh();
}

void AnnouncementBoard::printClicked()
{
    if (!Rights::check(RightsText, 14, false))
        return;
    // The report is made from the table, so it prints the view now on the board, be it a search or
    // a category.
    ReportDocument doc = ReportPreview::panelReport(SG_Board, session().ReportFooterText);
    doc.Layout.setOrientation(QPageLayout::Landscape);
    ReportPreview::preview(doc, ReportPreview::Full, this);
}

void AnnouncementBoard::rowClicked(int row)
{
    const int id = rowId(row);
    // A row without a record id leaves the attachment list as it is.
    if (id > 0)
        Attachments::list(lvAtt, ModuleNo, id, AttachList::Plain);
}
