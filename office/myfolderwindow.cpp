/*
 * Window over the personal file folder: it shows the documents a user may see both as a table and
 * as icons, and runs upload, open, delete, memo and visibility commands on the selected one.
 * Listing reads the rows through MyFileFolder, caches them in m_rows and fills both views, which
 * share the row id as their link. A selection change looks the id up in that cache, fills the
 * detail and memo panes and loads the hidden attachment tree that opening and saving work from.
 * Commands that change the listed data end in a new Listing, which also creates m_folder, so a
 * listing must have run before a command touches the folder.
 */
#include "myfolderwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clock.h>
#include <dialogs.h>
#include <clickwatcher.h>
#include <filechooser.h>
#include <filesaside.h>
#include <session.h>
#include <waitcursor.h>
#include <coremodules.h>
#include <usersettings.h>
#include <rights.h>
#include <datafolder.h>
#include <attachments.h>
#include <usermessages.h>
#include <loginuserpicker.h>
#include <silenceablenotice.h>

namespace {
// Holds the document id in both views, in column 0 of the table and on the icon item itself.
// selectedId and selectId depend on it being set on each item.
constexpr int IdRole = Qt::UserRole;
const QString kAsk = QStringLiteral("提示：");
const QString kNoAttachments = QStringLiteral("服务端标号必须为2008或以上，才有附件功能，请升级服务端");

// The menu owns the returned action, so callers keep the pointer without deleting it.
QAction *menuEntry(QMenu *menu, const char *name, const QString &text)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(QLatin1String(name));
    return a;
}

QIcon fileIcon(const QString &name)
{
    // Indexed by the number from Attachments::fileIconIndex; several kinds share the plain file
    // picture, so the order and the count of ten matter.
    static const QStyle::StandardPixmap kinds[10] = {
        QStyle::SP_FileIcon, QStyle::SP_FileIcon, QStyle::SP_FileIcon, QStyle::SP_FileIcon, QStyle::SP_DriveNetIcon,
        QStyle::SP_MediaPlay, QStyle::SP_ComputerIcon, QStyle::SP_DirIcon, QStyle::SP_DesktopIcon, QStyle::SP_FileIcon};
    // suffix() is the part after the last dot, so "a.tar.gz" is looked up as ".gz" and a name
    // without a dot as a lone ".".
    const int kind = Attachments::fileIconIndex(QLatin1Char('.') + QFileInfo(name).suffix());
    // An index outside the table is pulled to its nearest end, for example -1 to 0 and 12 to 9,
    // instead of reading past the array.
    return QApplication::style()->standardIcon(kinds[std::clamp(kind, 0, 9)]);
}
// The mark of a document's type in the type column: a badge with the
// type's first character, in the colour its rows take (darker).
QIcon typeIcon(const QString &type)
{
    // Each badge is drawn once per type text and then served from this map, as Listing asks for
    // one per row.
    static QHash<QString, QIcon> icons;
    if (!icons.contains(type)) {
        // Grey stays for private documents and for a type text that is neither shared nor public.
        QColor colour(0x80, 0x80, 0x80);
        if (type == MyFileFolder::Shared)
            colour = QColor(0x3A, 0x7B, 0xD5);
        else if (type == MyFileFolder::Public)
            colour = QColor(0x1F, 0x4E, 0xA8);
        QPixmap pm(16, 16);
        // A new pixmap has undefined content, so without this the corners outside the rounded
        // badge could show stray pixels.
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        // The half pixel inset keeps the smoothed edge inside the 16 pixel square: it runs from
        // 0.5 to 15.5.
        p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        QFont f = p.font();
        f.setPixelSize(12);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, type.left(1));
        // The painter has to let go of the pixmap before the pixmap is copied into the icon.
        p.end();
        icons.insert(type, QIcon(pm));
    }
    return icons.value(type);
}
} // namespace

MyFolderWindow::MyFolderWindow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFmmyextrafile"));
    setWindowTitle(QStringLiteral("我的文件夹"));
    ModuleNo = MyFileFolder::ModuleNo;
    buildUi();
}

MyFolderWindow::~MyFolderWindow() = default;

void MyFolderWindow::buildUi()
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    TBar_Main = new QToolBar(this);
    TBar_Main->setObjectName(QStringLiteral("TBar_Main"));
    // Appends to the toolbar at once, so the order of the calls below is the order of the buttons
    // on screen. The texts are plain char literals, hence the conversion from UTF-8.
    const auto button = [this](const char *name, const char *text) {
        auto *b = new QToolButton(TBar_Main);
        b->setObjectName(QLatin1String(name));
        b->setText(QString::fromUtf8(text));
        TBar_Main->addWidget(b);
        return b;
    };
    TBtn_Close = button("TBtn_Close", "退出");
    TBtn_Refresh = button("TBtn_Refresh", "刷新");
    TBtn_Add = button("TBtn_Add", "添加");
    TBtn_Delete = button("TBtn_Delete", "删除");
    TBtn_Open = button("TBtn_Open", "打开");
    TBtn_Open->setToolTip(QStringLiteral("在本地打开"));
    TBar_Main->addSeparator();
    Edt_Search = new QLineEdit(TBar_Main);
    Edt_Search->setObjectName(QStringLiteral("Edt_Search"));
    Edt_Search->setPlaceholderText(QStringLiteral("查询名称"));
    Edt_Search->setMaximumWidth(180);
    TBar_Main->addWidget(Edt_Search);
    TBtn_Search = button("TBtn_Search", "查询");
    ChB_OwnOnly = new QCheckBox(QStringLiteral("仅察看我创建的"), TBar_Main);
    ChB_OwnOnly->setObjectName(QStringLiteral("ChB_OwnOnly"));
    TBar_Main->addWidget(ChB_OwnOnly);
    TBtn_ViewStyle = button("TBtn_ViewStyle", "图标或列表显示");
    TBtn_ViewStyle->setCheckable(true);
    v->addWidget(TBar_Main);

    auto *split = new QSplitter(Qt::Horizontal, this);
    auto *left = new QWidget(split);
    auto *lv = new QVBoxLayout(left);
    Lbl_Statistics = new QLabel(left);
    Lbl_Statistics->setObjectName(QStringLiteral("Lbl_Statistics"));
    Lbl_Quota = new QLabel(left);
    Lbl_Quota->setObjectName(QStringLiteral("Lbl_Quota"));
    Mm_Detail = new QPlainTextEdit(QStringLiteral("附件详细信息："), left);
    Mm_Detail->setObjectName(QStringLiteral("Mm_Detail"));
    Mm_Detail->setReadOnly(true);
    lv->addWidget(Lbl_Statistics);
    lv->addWidget(Lbl_Quota);
    lv->addWidget(Mm_Detail, 1);
    auto *right = new QSplitter(Qt::Vertical, split);
    Nb_Views = new QStackedWidget(right);
    LV_sOwner = new QTreeWidget(Nb_Views);
    LV_sOwner->setObjectName(QStringLiteral("LV_sOwner"));
    LV_sOwner->setRootIsDecorated(false);
    LV_sOwner->setSelectionBehavior(QAbstractItemView::SelectRows);
    LV_sOwner->setHeaderLabels({QStringLiteral("名称"), QStringLiteral("创建人"), QStringLiteral("文件大小"),
                                QStringLiteral("上传时间"), QStringLiteral("类型"), QStringLiteral("可查看此文档的用户")});
    // One width for each header label above. The column numbers are used elsewhere as well: 4
    // carries the type badge and 5 the viewers, which SetPublic overwrites.
    const int widths[6] = {400, 88, 65, 128, 80, 300};
    for (int c = 0; c < 6; ++c)
        LV_sOwner->setColumnWidth(c, widths[c]);
    LV_sOwner->setContextMenuPolicy(Qt::CustomContextMenu);
    LV_sOwner->header()->setSectionsClickable(true);
    LV_Icons = new QListWidget(Nb_Views);
    LV_Icons->setObjectName(QStringLiteral("LV_Icons"));
    LV_Icons->setViewMode(QListView::IconMode);
    LV_Icons->setIconSize(QSize(32, 32));
    LV_Icons->setGridSize(QSize(120, 72));
    LV_Icons->setResizeMode(QListView::Adjust);
    LV_Icons->setWordWrap(true);
    LV_Icons->setContextMenuPolicy(Qt::CustomContextMenu);
    // The order of these two calls fixes the page numbers, table 0 and icons 1, which selectedId
    // and SetIconView use.
    Nb_Views->addWidget(LV_sOwner);
    Nb_Views->addWidget(LV_Icons);
    Mm_Memo = new QPlainTextEdit(right);
    Mm_Memo->setObjectName(QStringLiteral("Mm_Memo"));
    Mm_Memo->setContextMenuPolicy(Qt::CustomContextMenu);
    Mm_Memo->setMaximumHeight(120);
    // Kept hidden: it only carries the attachment rows of the selected document, filled by
    // selectionChanged and handed to Attachments::command by OpenSelected.
    LV_Attach = new QTreeWidget(this);
    LV_Attach->setObjectName(QStringLiteral("LV_Attach"));
    LV_Attach->setColumnCount(4);
    LV_Attach->hide();
    // Extra width goes to the right pane when the window grows; the left one starts at 200 of 1100
    // parts.
    split->setStretchFactor(1, 1);
    split->setSizes({200, 900});
    v->addWidget(split, 1);
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("SB_Main"));
    const QString texts[3] = {QStringLiteral("提示信息"), QString(),
                              QStringLiteral("通过[鼠标右键]可设置相关附件(存放在附件文件夹)为私有、共享、公有、并可录入相关描述说明")};
    // The middle label starts empty and receives the record count from Listing; the last one
    // stretches over the remaining width.
    for (int i = 0; i < 3; ++i) {
        Lbl_Status[i] = new QLabel(texts[i], status);
        status->addWidget(Lbl_Status[i], i == 2 ? 1 : 0);
    }
    v->addWidget(status);

    PMN_List = new QMenu(this);
    PMN_List->setObjectName(QStringLiteral("PMN_List"));
    PMN_Upload = menuEntry(PMN_List, "PMN_Upload", QStringLiteral("新增上传"));
    PMN_Open = menuEntry(PMN_List, "PMN_Open", QStringLiteral("打开附件"));
    PMN_Delete = menuEntry(PMN_List, "PMN_Delete", QStringLiteral("删除附件"));
    PMN_SaveAs = menuEntry(PMN_List, "PMN_SaveAs", QStringLiteral("另存附件"));
    PMN_List->addSeparator();
    PMN_Share = menuEntry(PMN_List, "PMN_Share", QStringLiteral("共享(选中的附件设置为共享)"));
    PMN_Public = menuEntry(PMN_List, "PMN_Public", QStringLiteral("公有(选中的附件设置为公有)"));
    PMN_Private = menuEntry(PMN_List, "PMN_Private", QStringLiteral("私有(选中的附件设置为私有)"));
    PMN_List->addSeparator();
    PMN_Message = menuEntry(PMN_List, "PMN_Message", QStringLiteral("给创建人发送消息"));
    PMN_Memo = new QMenu(this);
    PMN_Memo->setObjectName(QStringLiteral("PMN_Memo"));
    PMN_SaveMemo = menuEntry(PMN_Memo, "PMN_SaveMemo", QStringLiteral("保存此附件描述说明"));
    PMN_Memo->addSeparator();
    // These edit actions work on the memo box whoever owns the document; only saving the text is
    // tied to the owner.
    connect(menuEntry(PMN_Memo, "PMN_MemoAll", QStringLiteral("全选")), &QAction::triggered, Mm_Memo, &QPlainTextEdit::selectAll);
    connect(menuEntry(PMN_Memo, "PMN_MemoCopy", QStringLiteral("复制")), &QAction::triggered, Mm_Memo, &QPlainTextEdit::copy);
    connect(menuEntry(PMN_Memo, "PMN_MemoPaste", QStringLiteral("粘贴")), &QAction::triggered, Mm_Memo, &QPlainTextEdit::paste);
    connect(menuEntry(PMN_Memo, "PMN_MemoCut", QStringLiteral("剪切")), &QAction::triggered, Mm_Memo, &QPlainTextEdit::cut);

    connect(TBtn_Close, &QToolButton::clicked, this, &QWidget::close);
    // A lambda, because a pointer to the member function would not supply Listing's default search
    // text.
    connect(TBtn_Refresh, &QToolButton::clicked, this, [this] { Listing(); });
    connect(TBtn_Search, &QToolButton::clicked, this, &MyFolderWindow::Search);
    connect(Edt_Search, &QLineEdit::returnPressed, this, &MyFolderWindow::Search);
    connect(ChB_OwnOnly, &QCheckBox::toggled, this, [this] { Listing(); });
    // toggled also fires when the code changes the button, which is why SetIconView blocks its
    // signals.
    connect(TBtn_ViewStyle, &QToolButton::toggled, this, &MyFolderWindow::SetIconView);
    for (QAction *a : {PMN_Upload})
        connect(a, &QAction::triggered, this, &MyFolderWindow::Upload);
    connect(TBtn_Add, &QToolButton::clicked, this, &MyFolderWindow::Upload);
    connect(TBtn_Delete, &QToolButton::clicked, this, &MyFolderWindow::DeleteSelected);
    connect(PMN_Delete, &QAction::triggered, this, &MyFolderWindow::DeleteSelected);
    connect(TBtn_Open, &QToolButton::clicked, this, [this] { OpenSelected(AttachCommand::Open); });
    connect(PMN_Open, &QAction::triggered, this, [this] { OpenSelected(AttachCommand::Open); });
    connect(PMN_SaveAs, &QAction::triggered, this, [this] { OpenSelected(AttachCommand::SaveAs); });
    connect(PMN_Share, &QAction::triggered, this, &MyFolderWindow::SetShared);
    connect(PMN_Public, &QAction::triggered, this, &MyFolderWindow::SetPublic);
    connect(PMN_Private, &QAction::triggered, this, &MyFolderWindow::SetPrivate);
    connect(PMN_Message, &QAction::triggered, this, &MyFolderWindow::MessageCreator);
    connect(PMN_SaveMemo, &QAction::triggered, this, &MyFolderWindow::SaveMemo);
    // The signal gives the position relative to the viewport, so mapping from the widget itself
    // would shift the menu by the height of the header.
    connect(LV_sOwner, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PMN_List->popup(LV_sOwner->viewport()->mapToGlobal(p)); });
    connect(LV_Icons, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PMN_List->popup(LV_Icons->viewport()->mapToGlobal(p)); });
    connect(Mm_Memo, &QPlainTextEdit::customContextMenuRequested, this,
            [this](const QPoint &p) { PMN_Memo->popup(Mm_Memo->viewport()->mapToGlobal(p)); });
    // Both views report here, the covered one too, but the handler asks selectedId, which reads
    // the visible page only. Extra calls caused by selectId therefore end in the same state.
    connect(LV_sOwner, &QTreeWidget::itemSelectionChanged, this, &MyFolderWindow::selectionChanged);
    connect(LV_Icons, &QListWidget::itemSelectionChanged, this, &MyFolderWindow::selectionChanged);
    // On a file it opens; beside the files (nothing selected then) it uploads one.
    const auto doubleClick = [this] {
        // selectedId gives -1 when nothing is selected, so a positive value means a document was
        // hit.
        if (selectedId() > 0)
            OpenSelected(AttachCommand::Open);
        else
            Upload();
    };
    ClickWatcher::onDoubleClick(LV_sOwner, ClickWatcher::Beside::Deselect, [doubleClick](QTreeWidgetItem *) { doubleClick(); });
    ClickWatcher::onDoubleClick(LV_Icons, ClickWatcher::Beside::Deselect, [doubleClick](QListWidgetItem *) { doubleClick(); });
    // The first click on a column sorts it descending, the next ascending.
    connect(LV_sOwner->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        const bool again = LV_sOwner->sortColumn() == column && LV_sOwner->header()->isSortIndicatorShown();
        const Qt::SortOrder order = again && LV_sOwner->header()->sortIndicatorOrder() == Qt::DescendingOrder
                                        ? Qt::AscendingOrder
                                        : Qt::DescendingOrder;
        LV_sOwner->header()->setSortIndicatorShown(true);
        LV_sOwner->sortItems(column, order);
    });
}

void MyFolderWindow::rolesApplied()
{
    // Attachments are stored, listed and opened under this number, so it is set again here to the
    // folder's own, whatever it held before the call.
    ModuleNo = MyFileFolder::ModuleNo;
}

// A widget can be shown many times, but the saved view style and the first listing are wanted
// once, so later calls stop at m_shown.
void MyFolderWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_shown)
        return;
    // Set before the work below, so another show event that arrives during it returns early.
    m_shown = true;
    // "0" stands for icons; another value, an empty one included, gives the table.
    SetIconView(UserSettings::read(QStringLiteral("qvmyfilelvvs")) == QStringLiteral("0"));
    WaitCursor wait;
    Listing();
}

// Switches the page and carries the selection over: the id is read from the old page, then
// selected in both views.
void MyFolderWindow::SetIconView(bool icons)
{
    // Without the block, setChecked would emit toggled and enter this method a second time.
    TBtn_ViewStyle->blockSignals(true);
    TBtn_ViewStyle->setChecked(icons);
    TBtn_ViewStyle->blockSignals(false);
    // Must come before the page changes, because selectedId reads whichever page is current.
    const int id = selectedId();
    Nb_Views->setCurrentIndex(icons ? 1 : 0);
    selectId(id);
    // Written in the form showEvent reads back: "0" for icons, "1" for the table.
    if (m_shown)
        UserSettings::write(QStringLiteral("qvmyfilelvvs"), icons ? QStringLiteral("0") : QStringLiteral("1"));
}

void MyFolderWindow::paintRow(QTreeWidgetItem *item, const MyFileRow &row)
{
    // White remains for private rows and for an unknown type, the same split that typeIcon makes.
    QColor colour(Qt::white);
    if (row.type == MyFileFolder::Shared)
        colour = QColor(0xE1, 0xF0, 0xFF);
    else if (row.type == MyFileFolder::Public)
        colour = QColor(0xB3, 0xD3, 0xFF);
    for (int c = 0; c < 6; ++c)
        item->setBackground(c, colour);
    item->setToolTip(0, row.name);
}

// Runs both queries before it touches the views, so after a database error the previous rows stay
// on screen. Selection is lost in the rebuild; callers that want it back call selectId afterwards.
void MyFolderWindow::Listing(const QString &search)
{
    m_user = session().CurrentUserDbName;
    // Built anew each time, so a changed user or data path takes effect. The former folder object
    // is destroyed here, together with its last error and blocked file name.
    m_folder = std::make_unique<MyFileFolder>(m_user, DataFolder::path());
    const auto rows = m_folder->list(ChB_OwnOnly->isChecked(), search);
    if (!rows) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误09040703！"));
        return;
    }
    // The quota counts every document of the user, listed or not.
    const int used = m_folder->usedKb();
    // Only a negative value is an error; 0 is the valid result for a user who owns no document.
    if (used < 0) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误09040703！"));
        return;
    }
    m_rows = *rows;
    m_used = used;
    LV_sOwner->clear();
    LV_Icons->clear();
    // Each row becomes one item in each view with the same id, which lets selectId mark the
    // document in both.
    for (const MyFileRow &r : std::as_const(m_rows)) {
        auto *item = new QTreeWidgetItem(LV_sOwner, {r.name, r.owner, QString::number(r.sizeKb) + QStringLiteral("KB"),
                                                     r.date.toString(QStringLiteral("yyyy-MM-dd hh:mm")), r.type, r.viewers()});
        item->setData(0, IdRole, r.id);
        item->setIcon(0, fileIcon(r.name));
        item->setIcon(4, typeIcon(r.type));
        paintRow(item, r);
        auto *icon = new QListWidgetItem(fileIcon(r.name), r.name, LV_Icons);
        icon->setData(IdRole, r.id);
        icon->setToolTip(r.name + QStringLiteral("\n") + r.type);
    }
    Lbl_Status[1]->setText(QString::number(m_rows.size()) + QStringLiteral("条记录"));
    Lbl_Statistics->setText(MyFileFolder::statisticsText(m_rows));
    Lbl_Quota->setText(MyFileFolder::quotaText(m_used));
    // Called directly so that the panes and the owner's commands match the rebuilt views, even if
    // no selection signal was sent.
    selectionChanged();
}

void MyFolderWindow::Search()
{
    // A text of blanks counts as empty and is refused; the full list comes from the refresh
    // button. The text goes to this one listing and is not kept for later ones.
    const QString text = Edt_Search->text().trimmed();
    if (text.isEmpty()) {
        Dialogs::info(QStringLiteral("请先录入要查询的文件名！"));
        return;
    }
    Listing(text);
}

// Returns the id from the visible page, or -1 when nothing is selected there.
int MyFolderWindow::selectedId() const
{
    if (Nb_Views->currentIndex() == 1) {
        const QList<QListWidgetItem *> sel = LV_Icons->selectedItems();
        return sel.isEmpty() ? -1 : sel.first()->data(IdRole).toInt();
    }
    const QList<QTreeWidgetItem *> sel = LV_sOwner->selectedItems();
    return sel.isEmpty() ? -1 : sel.first()->data(0, IdRole).toInt();
}

// Selects the item with this id in both views and deselects the others. An id that is not listed,
// such as -1, therefore clears the selection.
void MyFolderWindow::selectId(int id)
{
    for (int i = 0; i < LV_sOwner->topLevelItemCount(); ++i)
        LV_sOwner->topLevelItem(i)->setSelected(LV_sOwner->topLevelItem(i)->data(0, IdRole).toInt() == id);
    for (int i = 0; i < LV_Icons->count(); ++i)
        LV_Icons->item(i)->setSelected(LV_Icons->item(i)->data(IdRole).toInt() == id);
}

void MyFolderWindow::selectionChanged()
{
    const int id = selectedId();
    // Points into m_rows, so it is valid only while that list is left unchanged; it must not be
    // kept beyond this call.
    const MyFileRow *row = nullptr;
    for (const MyFileRow &r : std::as_const(m_rows))
        if (r.id == id)
            row = &r;
    // The stored owner name is compared without surrounding blanks. With no row selected this is
    // false and the owner's commands are disabled.
    const bool mine = row && row->owner.trimmed() == m_user;
    // Upload, open, save as and the message to the creator stay enabled for other users'
    // documents. The commands disabled here check the owner again themselves.
    for (QAction *a : {PMN_Delete, PMN_Share, PMN_Public, PMN_Private, PMN_SaveMemo})
        a->setEnabled(mine);
    TBtn_Delete->setEnabled(mine);
    // Emptied before the early returns below, so OpenSelected finds no attachment left over from
    // the document selected before.
    LV_Attach->clear();
    if (!row) {
        Mm_Detail->setPlainText(QStringLiteral("附件详细信息："));
        Mm_Memo->clear();
        return;
    }
    // Each arg call fills the lowest numbers still open: name and owner take %1 and %2, the size
    // %3, and the last call %4 to %6.
    Mm_Detail->setPlainText(QStringLiteral("[附件名称]：%1\n[创 建 人]：%2\n[附件大小]：%3KB\n[上传时间]：%4\n[附件类型]：%5\n"
                                           "[可查看此附件用户]：%6")
                                .arg(row->name, row->owner)
                                .arg(row->sizeKb)
                                .arg(row->date.toString(QStringLiteral("yyyy-MM-dd hh:mm")), row->type, row->viewers()));
    // The memo is read from the database and not from m_rows, because SaveMemo writes it without a
    // new listing and the cached copy would still show the old text.
    const auto fresh = m_folder->row(id);
    if (!fresh) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误09040701！"));
        return;
    }
    // Replaces whatever is in the memo box, including text typed but not yet saved.
    Mm_Memo->setPlainText(fresh->memo);
    Attachments::list(LV_Attach, ModuleNo, id, AttachList::Plain);
}

// Gives back a copy of the cached row, not a pointer, because callers still use its id and name
// after Listing has replaced m_rows. An empty refusal text means no box is shown when nothing is
// selected.
std::optional<MyFileRow> MyFolderWindow::selected(const QString &refusal) const
{
    const int id = selectedId();
    for (const MyFileRow &r : m_rows)
        if (r.id == id)
            return r;
    if (!refusal.isEmpty())
        Dialogs::info(refusal);
    return std::nullopt;
}

// Shows the refusal only when the row belongs to someone else, so callers simply return on false.
bool MyFolderWindow::ownedByMe(const MyFileRow &row, const QString &refusal) const
{
    if (row.owner.trimmed() == m_user)
        return true;
    Dialogs::info(refusal);
    return false;
}

// Asked before a file is stored or removed; below 2008 the user is told why and the command stops.
bool MyFolderWindow::attachmentsAvailable() const
{
    if (session().DataVersionDate >= 2008)
        return true;
    Dialogs::info(kNoAttachments);
    return false;
}

void MyFolderWindow::Upload()
{
    // The right is checked before the file chooser opens, so a refused user does not pick a file
    // in vain.
    if (!Rights::check(RightsText, 11, false))
        return;
    const QString path = FileChooser::choose(
        this, QStringLiteral("OpenDialog1"),
        QStringLiteral("所有类型(*.*)|*.*|文档(*.doc;*.xls;*.ppt;*.txt;*.wps)|*.doc;*.xls;*.ppt;*.txt;*.wps|"
                       "图片(*.jpg;*.bmp;*.wmf;*.gif)|*.jpg;*.bmp;*.wmf;*.gif"),
        QString(), false);
    // An empty path means that no file was chosen.
    if (!path.isEmpty())
        UploadFile(path);
}

// Asks and checks in a fixed order: same name, free space, confirmation, server version. Only then
// are file and row written, so a return before that point leaves nothing behind.
void MyFolderWindow::UploadFile(const QString &path)
{
    // m_folder is still null if no listing has run yet. Listing creates it before its queries, so
    // it is set afterwards even when they fail.
    if (!m_folder)
        Listing();
    const QString name = QFileInfo(path).fileName();
    for (const MyFileRow &r : std::as_const(m_rows)) {
        // Compares the exact name with the rows now listed, other users' documents among them.
        if (r.name == name) {
            if (!Dialogs::confirm(QStringLiteral("已经有同名文件了，您确定要继续上传到我的文件夹？确认：[Yes]是,[No]否"), kAsk))
                return;
            // One question is enough, however many documents carry the name.
            break;
        }
    }
    // Asked again rather than taken from m_used, which is only as recent as the last listing.
    const int used = m_folder->usedKb();
    if (used < 0) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误09040702！"));
        return;
    }
    // Sizes are counted as bytes / 1000 with a minimum of 1, so 2,500,000 bytes count as 2500 KB
    // and 300 bytes as 1 KB.
    if (!MyFileFolder::fits(MyFileFolder::sizeKb(QFileInfo(path).size()), used)) {
        Dialogs::info(QStringLiteral("文件太大，空间不足，不能上传！"));
        return;
    }
    // The stored "1" skips the question altogether; otherwise anything but a yes ends the upload.
    if (UserSettings::read(QStringLiteral("qvmymesdlg20001")) != QStringLiteral("1")
        && !SilenceableNotice::confirm(QStringLiteral("您确定要将此文件上传到我的文件夹(此附件文件夹非保密)？\n"
                                                      "----- 特别说明：文件不能为空 -----"),
                                       20001))
        return;
    if (!attachmentsAvailable())
        return;
    int id = 0;
    // The folder calls the lambda with the id of the new row. If the store leaves the name empty,
    // that counts as a failed store and no row is kept.
    const MyFileFolder::Outcome r = m_folder->upload(
        path,
        [this](const QString &source, int ownerId) {
            QString stored;
            Attachments::store(source, ownerId, ModuleNo, 0, stored);
            return stored;
        },
        &id);
    switch (r) {
    case MyFileFolder::Outcome::Ok:
        break;
    // Possible in spite of the check above, as the folder has its own outcome for a file that does
    // not fit.
    case MyFileFolder::Outcome::TooLarge:
        Dialogs::info(QStringLiteral("文件太大，空间不足，不能上传！"));
        return;
    case MyFileFolder::Outcome::Busy:
        Dialogs::info(QStringLiteral("另一个文件正在上传，请等它完成后再上传！"));
        return;
    case MyFileFolder::Outcome::StoreFailed:
        return;   // the attachment store has said why
    default:
        Dialogs::dbError(QStringLiteral("访问数据出现错误09040702！"));
        return;
    }
    // The items have to be rebuilt first, because selectId can only find the new document once it
    // is listed.
    Listing();
    selectId(id);
}

void MyFolderWindow::OpenSelected(int command)
{
    // Both texts only matter when nothing is selected; the command itself is passed on unchanged.
    const auto row = selected(command == AttachCommand::SaveAs ? QStringLiteral("请先选择要另存的附件记录")
                                           : QStringLiteral("请先选择要打开的附件记录"));
    // An empty tree means that no attachment was loaded for this row, and the command then ends
    // without a message.
    if (!row || LV_Attach->topLevelItemCount() == 0)
        return;
    WaitCursor wait;
    // The first attachment stands for the document: it is made current and selected before the
    // tree is handed over.
    LV_Attach->setCurrentItem(LV_Attach->topLevelItem(0));
    LV_Attach->topLevelItem(0)->setSelected(true);
    // The call needs a string to write to; its content is not read here.
    QString unused;
    Attachments::command(LV_Attach, row->id, ModuleNo, command, unused);
}

// Goes through right, selection, owner, confirmation and server version before anything is
// removed.
void MyFolderWindow::DeleteSelected()
{
    if (!Rights::check(RightsText, 13, false))
        return;
    const auto row = selected(QStringLiteral("请先选择要删除的附件记录"));
    if (!row || !ownedByMe(*row, QStringLiteral("您不是此附件的[创建人]，不能删除此附件")))
        return;
    if (!Dialogs::confirm(QStringLiteral("您确定要删除此附件吗？确认：[Yes]是,[No]否"), kAsk))
        return;
    if (!attachmentsAvailable())
        return;
    bool missing = false;
    const MyFileFolder::Outcome r = m_folder->remove(row->id, &missing);
    // Kept apart from the other failures because the message can name the file in the way. Nothing
    // has been deleted in this case.
    if (r == MyFileFolder::Outcome::FileBlocked) {
        Dialogs::warning(FilesAside::blockedMessage({m_folder->blockedFile()}));
        return;
    }
    if (r != MyFileFolder::Outcome::Ok) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误09040704！"));
        return;
    }
    // The outcome was Ok, so the document is gone from the folder; this only tells that its stored
    // file had been missing already.
    if (missing)
        Dialogs::info(QStringLiteral("服务端处附件文件不存在，建议删除附件关联记录"));
    Listing();
}

void MyFolderWindow::SaveMemo()
{
    const auto row = selected(QStringLiteral("请先选择要保存描述说明的附件记录"));
    if (!row || !ownedByMe(*row, QStringLiteral("您不是此附件的[创建人]，不能保存此附件的描述说明")))
        return;
    // No new listing follows, so the selection and the views stay as they are.
    if (m_folder->saveMemo(row->id, Mm_Memo->toPlainText()) != MyFileFolder::Outcome::Ok) {
        Dialogs::dbError();
        return;
    }
    Dialogs::info(QStringLiteral("描述已经保存！"));
}

// The three visibility commands share one pattern: selection, owner, confirmation, write, new
// listing, then the same document selected again.
void MyFolderWindow::SetPrivate()
{
    const auto row = selected(QStringLiteral("请先选择要设置的附件记录"));
    if (!row || !ownedByMe(*row, QStringLiteral("您不是此附件的[创建人]，不能[私有]此附件")))
        return;
    if (!Dialogs::confirm(QStringLiteral("您确定要设置为[私有]，设置后其他人不能查看？确认：[Yes]是,[No]否"), kAsk))
        return;
    // The empty user list goes with the type, as a private document has no viewers besides its
    // owner.
    if (m_folder->setVisibility(row->id, MyFileFolder::Private, QString()) != MyFileFolder::Outcome::Ok) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误09040705！"));
        return;
    }
    Dialogs::info(QStringLiteral("已经设为私有！"));
    Listing();
    // row is a copy, so its id is still good although Listing has replaced the cached rows.
    selectId(row->id);
}

void MyFolderWindow::SetPublic()
{
    const auto row = selected(QStringLiteral("请先选择要设置的附件记录"));
    if (!row || !ownedByMe(*row, QStringLiteral("您不是此附件的[创建人]，不能[公有]此附件")))
        return;
    if (!Dialogs::confirm(QStringLiteral("您确定要设置为[公有]，设置后所有用户都能查看？确认：[Yes]是,[No]否"), kAsk))
        return;
    // The change is saved before the question about a message below, so a No there leaves the
    // document public.
    if (m_folder->setVisibility(row->id, MyFileFolder::Public, QString()) != MyFileFolder::Outcome::Ok) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误09040705！"));
        return;
    }
    Dialogs::info(QStringLiteral("已经设为公有！"));
    Listing();
    selectId(row->id);
    // The command names the readers of a public document its own way.
    for (QTreeWidgetItem *item : LV_sOwner->selectedItems())
        item->setText(5, QStringLiteral("所有人"));
    // The question comes first; a document without a name has nothing to announce.
    if (!Dialogs::confirm(QStringLiteral("需要向所有人发送：公有[") + row->name + QStringLiteral("]消息?确定"))
        || row->name.trimmed().isEmpty())
        return;
    // Every other user gets the note, each under his own name.
    const auto receivers = MyFileFolder::otherUsers(m_user);
    // An empty optional is a database error, while an empty list just means that there is no other
    // user to tell.
    if (!receivers) {
        Dialogs::dbError();
        return;
    }
    if (!receivers->isEmpty())
        UserMessages::send(QString(), MyFileFolder::publicNotice(Clock::now(), m_user, row->name),
                           receivers->join(QLatin1Char(',')), -1, -2);
}

void MyFolderWindow::SetShared()
{
    const auto row = selected(QStringLiteral("请先选择要设置的附件记录"));
    if (!row || !ownedByMe(*row, QStringLiteral("您不是此附件的[创建人]，不能[共享]此附件")))
        return;
    QString names;
    // The picker gets the present viewers as its starting choice and writes the new ones to names.
    LoginUserPicker::choose(row->userCC, 10, names);
    names = names.trimmed();
    // An empty choice changes nothing, so sharing cannot be ended this way; SetPrivate does that.
    if (names.isEmpty())
        return;
    if (!Dialogs::confirm(QStringLiteral("您确定要设置用户[") + names
                              + QStringLiteral("][共享]此附件，设置后即能查看？确认：[Yes]是,[No]否"),
                          kAsk))
        return;
    // The text saved as the viewers is also the receiver list of the note below, so both name the
    // same users.
    if (m_folder->setVisibility(row->id, MyFileFolder::Shared, names) != MyFileFolder::Outcome::Ok) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误09040705！"));
        return;
    }
    Dialogs::info(QStringLiteral("已经设为共享！"));
    Listing();
    selectId(row->id);
    // Comes after the write: a No only skips the note and the document stays shared.
    if (Dialogs::confirm(QStringLiteral("需要向[") + names + QStringLiteral("]发送共享[") + row->name
                         + QStringLiteral("]提示消息?确定")))
        UserMessages::send(QString(), MyFileFolder::shareNotice(Clock::now(), m_user, row->name), names, 0, -2);
}

void MyFolderWindow::MessageCreator()
{
    // The empty refusal makes this command end silently when nothing is selected.
    const auto row = selected(QString());
    if (!row)
        return;
    // The menu entry stays enabled on the user's own documents, so writing to oneself is turned
    // down here.
    if (row->owner.trimmed() == m_user) {
        Dialogs::info(QStringLiteral("此附件的创建人就是您自己"));
        return;
    }
    UserMessages::send(QString(), QString(), row->owner, 0, -1);
}
