/*
 * Shows the user's own and received notes as two card grids in a stack and runs the commands on
 * them. The first show reads the module's rights and picks the page; selectPage() then leads to
 * btnRefreshClick(), which settles the column count and load mode, and LoadNotes() fills the grid.
 * Commands find their note through the id in the cell text. After an edit or a deletion the page
 * is loaded again, while marking a note as read rewrites just the one cell. m_pageTag holds a
 * one-time request for the unread notes until the next refresh uses it up.
 */
#include "notelistwindow.h"
#include "calendarmodules.h"
#include "memonotelist.h"
#include "notecarddelegate.h"
#include "notewastetarget.h"

#include <clickwatcher.h>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <dialogs.h>
#include <session.h>
#include <waitcursor.h>
#include <grouprights.h>
#include <rights.h>
#include <windowopeners.h>
#include <usermessages.h>
#include <panelpainter.h>

namespace {

// The captions stand in the order of the PC_Main pages, so the page index also picks the
// highlighted tab.
const QString PageCaptions = QStringLiteral("我的便签;收到留言");

QToolButton *noteToolButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}

} // namespace

NoteListWindow::NoteListWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FmMyNoteList"));
    setWindowTitle(QStringLiteral("便签留言"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(859, 606);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    Pnl_top_tool = new QWidget(this);
    Pnl_top_tool->setObjectName(QStringLiteral("Pnl_top_tool"));
    auto *top = new QHBoxLayout(Pnl_top_tool);
    top->setContentsMargins(4, 2, 4, 2);
    Sbtn_Close = noteToolButton(Pnl_top_tool, QStringLiteral("Sbtn_Close"), QStringLiteral("退出"));
    btnRefresh = noteToolButton(Pnl_top_tool, QStringLiteral("btnRefresh"), QStringLiteral("刷新"));
    btnNew = noteToolButton(Pnl_top_tool, QStringLiteral("btnNew"), QStringLiteral("新建便签"));
    SBtn_Edit = noteToolButton(Pnl_top_tool, QStringLiteral("SBtn_Edit"), QStringLiteral("编辑"));
    CbB_SearchTxt = new QLineEdit(Pnl_top_tool);
    CbB_SearchTxt->setObjectName(QStringLiteral("CbB_SearchTxt"));
    // The hint is only drawn: the box's text is what the user typed.
    CbB_SearchTxt->setPlaceholderText(QStringLiteral("查询内容"));
    CbB_SearchTxt->setFixedWidth(160);
    CbB_SearchTxt->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid #a0a0a0;border-radius:9px;padding:1px 6px;}"));
    SBtn_Search = noteToolButton(Pnl_top_tool, QStringLiteral("SBtn_Search"), QStringLiteral("查询"));
    SBtn_Search->setToolTip(QStringLiteral("查询"));
    SBtn_UnReadNote = noteToolButton(Pnl_top_tool, QStringLiteral("SBtn_UnReadNote"), QStringLiteral("仅显示未读"));
    SBtn_UnReadNote->hide();
    Image5 = new QLabel(Pnl_top_tool);
    Image5->setObjectName(QStringLiteral("Image5"));
    Image5->setFixedSize(200, 26);
    // The tabs are only drawn on this label, so eventFilter() has to turn its mouse presses into
    // page changes.
    Image5->installEventFilter(this);
    for (QWidget *w : {static_cast<QWidget *>(Sbtn_Close), static_cast<QWidget *>(btnRefresh),
                       static_cast<QWidget *>(btnNew), static_cast<QWidget *>(SBtn_Edit),
                       static_cast<QWidget *>(CbB_SearchTxt), static_cast<QWidget *>(SBtn_Search),
                       static_cast<QWidget *>(SBtn_UnReadNote)})
        top->addWidget(w);
    top->addStretch(1);
    top->addWidget(Image5);
    root->addWidget(Pnl_top_tool);

    PC_Main = new QStackedWidget(this);
    PC_Main->setObjectName(QStringLiteral("PC_Main"));
    SG_MyNote = makeGrid(QStringLiteral("SG_MyNote"));
    SG_GetNote = makeGrid(QStringLiteral("SG_GetNote"));
    // The order of adding fixes the page numbers: 0 is the user's own notes and 1 the received
    // ones. currentGrid(), the load modes and deleteAll() depend on it.
    PC_Main->addWidget(SG_MyNote);
    PC_Main->addWidget(SG_GetNote);
    root->addWidget(PC_Main, 1);

    auto *bottom = new QWidget(this);
    auto *bl = new QHBoxLayout(bottom);
    bl->setContentsMargins(4, 2, 4, 2);
    SBtn_DelAllMyNote = noteToolButton(bottom, QStringLiteral("SBtn_DelAllMyNote"), QStringLiteral("一键清空便签"));
    CBB_ListCount = new QComboBox(bottom);
    CBB_ListCount->setObjectName(QStringLiteral("CBB_ListCount"));
    // pageSize() parses the chosen text, so an entry has to be a plain integer. The choice takes
    // effect with the next load.
    CBB_ListCount->addItems({QStringLiteral("12"), QStringLiteral("24"), QStringLiteral("50"), QStringLiteral("100"),
                             QStringLiteral("300")});
    CBB_ListCount->setCurrentIndex(0);
    btn_DeleteNote = new NoteWasteTarget(bottom);
    btn_DeleteNote->setObjectName(QStringLiteral("btn_DeleteNote"));
    btn_DeleteNote->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    btn_DeleteNote->setIconSize(QSize(24, 24));
    btn_DeleteNote->setToolTip(QStringLiteral("便签留言拖到此处删除"));
    // The target compares a drag's source with these pointers, so both grids must exist by now.
    btn_DeleteNote->sources = {SG_MyNote, SG_GetNote};
    btn_DeleteNote->dropped = [this](QAbstractItemView *g) {
        if (auto *grid = qobject_cast<QTableWidget *>(g))
            deleteDragged(grid);
    };
    bl->addWidget(SBtn_DelAllMyNote);
    bl->addStretch(1);
    bl->addWidget(new QLabel(QStringLiteral("显示："), bottom));
    bl->addWidget(CBB_ListCount);
    bl->addWidget(new QLabel(QStringLiteral("条"), bottom));
    bl->addSpacing(20);
    bl->addWidget(btn_DeleteNote);
    root->addWidget(bottom);

    PMN_Main = new QMenu(this);
    PMN_Main->setObjectName(QStringLiteral("PMN_Main"));
    connect(PMN_Main->addAction(QStringLiteral("删除")), &QAction::triggered, this, [this] { PMN_DeleteClick(); });
    connect(PMN_Main->addAction(QStringLiteral("编辑")), &QAction::triggered, this, [this] { SBtn_EditClick(); });

    connect(Sbtn_Close, &QToolButton::clicked, this, &QWidget::close);
    connect(btnRefresh, &QToolButton::clicked, this, [this] { btnRefreshClick(); });
    connect(btnNew, &QToolButton::clicked, this, [this] { btnNewClick(); });
    connect(SBtn_Edit, &QToolButton::clicked, this, [this] { SBtn_EditClick(); });
    connect(SBtn_Search, &QToolButton::clicked, this, [this] { SBtn_SearchClick(); });
    connect(CbB_SearchTxt, &QLineEdit::returnPressed, this, [this] { SBtn_SearchClick(); });
    connect(SBtn_UnReadNote, &QToolButton::clicked, this, [this] { SBtn_UnReadNoteClick(); });
    connect(SBtn_DelAllMyNote, &QToolButton::clicked, this, [this] { SBtn_DelAllMyNoteClick(); });

    PanelPainter::drawTabStrip(Image5, PageCaptions, 0);
}

NoteListWindow::~NoteListWindow() = default;

// Builds one card grid; the name also decides whether its delegate paints the received look. The
// grid is the delegate's parent and deletes it. PMN_Main is created after both grids, which works
// because the menu handler reads the member only when a menu is asked for.
QTableWidget *NoteListWindow::makeGrid(const QString &name)
{
    auto *g = new QTableWidget(this);
    g->setObjectName(name);
    g->horizontalHeader()->hide();
    // The separator column is 3 pixels wide. With the style's larger minimum the header would
    // widen it.
    g->horizontalHeader()->setMinimumSectionSize(1);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->verticalHeader()->hide();
    g->setShowGrid(false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::ContiguousSelection);
    g->setDragEnabled(true);
    g->setDragDropMode(QAbstractItemView::DragOnly);
    g->verticalHeader()->setDefaultSectionSize(145);
    g->setItemDelegate(new NoteCardDelegate(name == QLatin1String("SG_GetNote"), g));
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(g, &QWidget::customContextMenuRequested, this,
            [this, g](const QPoint &pos) { PMN_Main->popup(g->viewport()->mapToGlobal(pos)); });
    // "编辑" works on the current card: beside the cards and on an empty
    // page too, where it says that none is chosen.
    ClickWatcher::onDoubleClick(g, ClickWatcher::Beside::KeepCurrent, [this](const QModelIndex &) { SBtn_EditClick(); });
    // One click on a new card can reach cellChosen() from here and from currentCellChanged. Once
    // the card is marked read, the second call finds the flag set and returns.
    ClickWatcher::onClick(g, ClickWatcher::Beside::KeepCurrent, [this, g](const QModelIndex &) {
        cellChosen(g, g->currentRow(), g->currentColumn());
    });
    // A card reached with the keys is chosen as well; the first current cell
    // that focusing the grid or reloading it sets is not the user's choice.
    connect(g, &QTableWidget::currentCellChanged, this, [this, g](int row, int column, int previousRow, int) {
        if (g->hasFocus() && previousRow >= 0 && row >= 0)
            cellChosen(g, row, column);
    });
    return g;
}

// An OpenMode of 1 asks for the unread received notes. Before the first show the request is only
// stored, because FormShow() will load the page; a window that has been shown gets no second
// FormShow(), so it reloads here.
void NoteListWindow::rolesApplied()
{
    m_pageTag = OpenMode;
    if (m_shown && m_pageTag == 1)
        btnRefreshClick();
}

void NoteListWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again; the flag keeps the initial load to
    // the first one.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void NoteListWindow::FormShow()
{
    // The command handlers check against RightsText, so it is filled before the page can be used.
    RightsText = GroupRights::ofModule(CalendarModules::MemoNotes);
    selectPage(m_pageTag == 1 ? 1 : 0);
}

int NoteListWindow::currentPage() const
{
    return PC_Main->currentIndex();
}

QTableWidget *NoteListWindow::currentGrid() const
{
    return currentPage() == 1 ? SG_GetNote : SG_MyNote;
}

int NoteListWindow::pageSize() const
{
    return CBB_ListCount->currentText().trimmed().toInt();
}

void NoteListWindow::showPageControls()
{
    const bool received = currentPage() == 1;
    PanelPainter::drawTabStrip(Image5, PageCaptions, currentPage());
    SBtn_UnReadNote->setVisible(received);
    SBtn_DelAllMyNote->setText(received ? QStringLiteral("一键清空留言") : QStringLiteral("一键清空便签"));
}

// Switches to the received page for 1 and to the user's own notes for any other value. The notes
// are loaded even if the page was already in front.
void NoteListWindow::selectPage(int page)
{
    PC_Main->setCurrentIndex(page == 1 ? 1 : 0);
    showPageControls();
    btnRefreshClick();
}

bool NoteListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image5 && event->type() == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(event);
        int page = currentPage();
        // Half the label's width belongs to each tab: at 200 pixels, x = 99 gives page 0 and x =
        // 100 gives page 1. qMax() avoids a division by zero and qBound() keeps an x at the far
        // edge on page 1. Other buttons just reload the current page.
        if (me->button() == Qt::LeftButton)
            page = qBound(0, int(me->position().x()) / qMax(1, Image5->width() / 2), 1);
        selectPage(page);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void NoteListWindow::btnRefreshClick()
{
    // A pending unread request brings the received page to the front. This has to come before
    // currentGrid(), or the wrong grid would be measured and filled.
    if (m_pageTag == 1)
        PC_Main->setCurrentIndex(1);
    QTableWidget *grid = currentGrid();
    // The column count follows the viewport width at the time of loading, so a resized window gets
    // a fitting count with its next load.
    CardColumns = MemoNoteList::cardColumns(grid->viewport()->width());
    WaitCursor wait;
    int mode = currentPage() == 1 ? MemoNoteList::Received : MemoNoteList::MyNotes;
    if (currentPage() == 1 && m_pageTag == 1) {
        // The first load after opening from the unread notice shows only
        // the unread notes; every later refresh shows them all.
        m_pageTag = 0;
        mode = MemoNoteList::UnreadReceived;
    }
    showPageControls();
    LoadNotes(grid, mode);
}

// Shares the width evenly among the card columns, holding back 25 pixels, and never goes below 60
// per card. A viewport of 850 with three card columns gives (850 - 25) / 3 = 275. With fewer than
// two columns there is no card column to divide by.
void NoteListWindow::layoutColumns(QTableWidget *grid)
{
    const int columns = grid->columnCount();
    if (columns < 2)
        return;
    const int width = qMax(60, (grid->viewport()->width() - 25) / (columns - 1));
    for (int c = 1; c < columns; ++c)
        grid->setColumnWidth(c, width);
    grid->setColumnWidth(0, 3);
}

// Loads the cards for the given mode and rebuilds the grid from them. The search box's text is
// passed in every mode. If the load fails, the grid has not been touched yet and keeps its earlier
// cards.
bool NoteListWindow::LoadNotes(QTableWidget *grid, int mode)
{
    // CardColumns is a divisor below and must not be zero.
    if (CardColumns == 0)
        CardColumns = 3;
    MemoNoteList list(session().CurrentUserId);
    if (!list.load(mode, pageSize(), CbB_SearchTxt->text())) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误20101102-01我的便签消息！"));
        return false;
    }
    const QList<MemoCard> &cards = list.cards();
    grid->clearContents();
    grid->setColumnCount(CardColumns + 1);
    grid->setRowCount(MemoNoteList::rowCount(int(cards.size()), CardColumns));
    for (int i = 0; i < cards.size(); ++i) {
        auto *item = new QTableWidgetItem(cards.at(i).cellText());
        // Cards fill the rows from left to right, starting at column 1. With three card columns,
        // index 4 lands in row 1, column 2. The grid takes ownership of the item.
        grid->setItem(i / CardColumns, 1 + i % CardColumns, item);
    }
    // Empty cells and the separator column cannot be chosen.
    for (int r = 0; r < grid->rowCount(); ++r) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            if (!grid->item(r, c)) {
                auto *empty = new QTableWidgetItem;
                empty->setFlags(Qt::NoItemFlags);
                grid->setItem(r, c, empty);
            }
        }
    }
    layoutColumns(grid);
    return true;
}

// Gives the note id held in a cell's text, or -10 where there is no item. That covers a grid
// without a current cell, whose row and column are -1. Callers treat any id of zero or less as no
// note.
int NoteListWindow::cardIdAt(QTableWidget *grid, int row, int column) const
{
    QTableWidgetItem *item = grid->item(row, column);
    return item ? MemoCard::idOfCell(item->text()) : -10;
}

void NoteListWindow::btnNewClick()
{
    if (!Rights::check(RightsText, 11, false))
        return;
    // The editor's position is the lower left corner of the button, in screen coordinates; note
    // that y is passed before x.
    const QPoint at = btnNew->mapToGlobal(QPoint(0, btnNew->height()));
    UserMessages::editMemoNote(-1, at.y(), at.x());
    btnRefreshClick();
}

void NoteListWindow::SBtn_EditClick()
{
    if (!Rights::check(RightsText, 12, false))
        return;
    QTableWidget *grid = currentGrid();
    const int id = cardIdAt(grid, grid->currentRow(), grid->currentColumn());
    // Besides a missing item, this catches an empty cell that has become the current one.
    if (id <= 0) {
        Dialogs::info(currentPage() == 1 ? QStringLiteral("请先选择需要编辑的留言！")
                                         : QStringLiteral("请先选择需要编辑的便签！"));
        return;
    }
    const QPoint at = SBtn_Edit->mapToGlobal(QPoint(0, SBtn_Edit->height()));
    {
        WaitCursor wait;
        UserMessages::editMemoNote(id, at.y(), at.x());
    }
    // The note may have changed or become read: show it as it now is.
    btnRefreshClick();
}

// Searches the page in front and fills the same grid with the hits. A blank box leaves the shown
// notes alone; the next plain refresh returns to the normal load mode.
void NoteListWindow::SBtn_SearchClick()
{
    if (CbB_SearchTxt->text().trimmed().isEmpty())
        return;
    QTableWidget *grid = currentGrid();
    CardColumns = MemoNoteList::cardColumns(grid->viewport()->width());
    WaitCursor wait;
    LoadNotes(grid, currentPage() == 1 ? MemoNoteList::SearchReceived : MemoNoteList::SearchMyNotes);
}

void NoteListWindow::SBtn_UnReadNoteClick()
{
    // The button is hidden on the user's own page, but the method is public and can be called
    // there too.
    if (currentPage() != 1)
        return;
    CardColumns = MemoNoteList::cardColumns(SG_GetNote->viewport()->width());
    WaitCursor wait;
    LoadNotes(SG_GetNote, MemoNoteList::UnreadReceived);
}

// Deletes the one current card, after the rights check and the user's confirmation. The grid is
// reloaded only when the deletion succeeded.
void NoteListWindow::PMN_DeleteClick()
{
    if (!Rights::check(RightsText, 13, false))
        return;
    if (!Dialogs::confirm(QStringLiteral("确定要删除？确认"), QStringLiteral("警告！"), true, true))
        return;
    QTableWidget *grid = currentGrid();
    const int id = cardIdAt(grid, grid->currentRow(), grid->currentColumn());
    if (id <= 0) {
        Dialogs::info(currentPage() == 1 ? QStringLiteral("请先选择需要删除的留言！")
                                         : QStringLiteral("请先选择需要删除的便签！"));
        return;
    }
    WaitCursor wait;
    if (!MemoNoteList::deleteNote(id)) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误-20101104-1！"));
        return;
    }
    WindowOpeners::showDeletedNotice();
    btnRefreshClick();
}

void NoteListWindow::SBtn_DelAllMyNoteClick()
{
    if (!Rights::check(RightsText, 13, false))
        return;
    // The page is read once, so the name in the question and the notes deleted belong to the same
    // page.
    const int page = currentPage();
    const QString name = page == 1 ? QStringLiteral("收到留言") : QStringLiteral("我的便签");
    if (!Dialogs::confirm(QStringLiteral("确定要清空[") + name + QStringLiteral("]？确认"), QStringLiteral("警告！"),
                          true))
        return;
    MemoNoteList list(session().CurrentUserId);
    if (!list.deleteAll(page)) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误-20101103-2！"));
        return;
    }
    WindowOpeners::showDeletedNotice();
    btnRefreshClick();
}

// Deletes the cards selected in the grid the drag came from, which btn_DeleteNote hands over. The
// ids are gathered before the first deletion, so the loop over the selection does not depend on
// what the deletions do.
void NoteListWindow::deleteDragged(QTableWidget *source)
{
    if (!Rights::check(RightsText, 13, false))
        return;
    QList<int> ids;
    for (const QTableWidgetSelectionRange &range : source->selectedRanges()) {
        for (int c = range.leftColumn(); c <= range.rightColumn(); ++c) {
            for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
                const int id = cardIdAt(source, r, c);
                // A block selection can take in cells without a note; they are left out.
                if (id > 0)
                    ids << id;
            }
        }
    }
    // Dropping the cards on the waste target is the user's answer already.
    if (ids.isEmpty())
        return;
    bool ok = true;
    {
        WaitCursor wait;
        for (int id : ids) {
            ok = MemoNoteList::deleteNote(id);
            if (!ok) {
                Dialogs::dbError(QStringLiteral("访问数据出现错误-20101104-1！"));
                break;
            }
        }
    }
    if (!ok)
        return;
    WindowOpeners::showDeletedNotice();
    btnRefreshClick();
}

// Marks a received note as read when its card is chosen. The user's own notes, cells without a
// note id and cards already read are passed over, so an already read card costs no further store
// call.
void NoteListWindow::cellChosen(QTableWidget *grid, int row, int column)
{
    if (grid != SG_GetNote)
        return;
    QTableWidgetItem *item = grid->item(row, column);
    const int id = cardIdAt(grid, row, column);
    if (!item || id <= 0)
        return;
    QStringList parts = item->text().split(QChar(13));
    if (parts.value(1) == QLatin1String("1"))
        return;
    if (!MemoNoteList::markRead(id)) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误-20101103-01！"));
        return;
    }
    // The cell changes only after the store has accepted the mark. Setting the text repaints the
    // card, and the delegate then uses its read colours without a reload.
    parts[1] = QStringLiteral("1");
    item->setText(parts.join(QChar(13)));
}
