/*
 * Offers the system's users in a modal list and hands back the chosen names and ids as joined
 * text. The caller sets UserNames and MaxCount first, since the first show reads them to load the
 * list, set the selection mode and mark the preselected users. With MaxCount 1 the choice is the
 * selected row; otherwise it is the set of check marks, and selection alone chooses nothing. Each
 * row carries its user id in ItemRoles::Data, which takeChoice reads back. OK goes through
 * takeChoice, which fills the public fields or refuses and keeps the dialog open.
 */
#include "loginuserpicker.h"

#include "itemroles.h"
#include "session.h"
#include "sysuserstore.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QHeaderView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <dialogs.h>
#include <usersettings.h>
#include <modalrunner.h>

namespace {
// Image numbers kept in the item data; stateIcon turns them into coloured marks, and a number
// without a colour of its own gets the orange one.
constexpr int ImageOnline = 22;
constexpr int ImageOffline = 61;
constexpr int ImageFound = 43;
constexpr int ImageFoundSelected = 24;

// A small round mark standing in for the state images.
QIcon stateIcon(int image)
{
    // Drawn once for each number and then reused, as a reload or a search sets an icon on every
    // row.
    static QHash<int, QIcon> cache;
    if (!cache.contains(image)) {
        QPixmap pm(12, 12);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = image == ImageOnline ? QColor(0x2E, 0xA0, 0x43)
                         : image == ImageOffline ? QColor(0xA8, 0xA8, 0xA8)
                                                 : QColor(0xE0, 0x80, 0x10);
        p.setBrush(c);
        p.setPen(c.darker(130));
        p.drawEllipse(1, 1, 10, 10);
        p.end();
        cache.insert(image, QIcon(pm));
    }
    return cache.value(image);
}

void setImage(QTreeWidgetItem *item, int image)
{
    item->setData(0, ItemRoles::Image, image);
    item->setIcon(0, stateIcon(image));
}

const QString kShowDisabledKey = QStringLiteral("qvloguallow");
} // namespace

// The list stays empty here: MaxCount and UserNames still hold their defaults until the caller
// sets them, so loading waits for showEvent.
LoginUserPicker::LoginUserPicker(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelLogins"));
    setWindowTitle(QStringLiteral("选择登录用户"));
    buildUi();
    resize(300, 460);
}

void LoginUserPicker::buildUi()
{
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);

    auto *searchRow = new QHBoxLayout;
    Edt_Spy = new QLineEdit(QStringLiteral("搜索(回车)"), this);
    Edt_Spy->setObjectName(QStringLiteral("Edt_Spy"));
    // eventFilter looks after the hint text of this box, the click on Image1 and the Enter key in
    // lvUsers.
    Edt_Spy->installEventFilter(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(16, 16));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);
    BitBtn_Ok2 = new QPushButton(QStringLiteral("选定"), this);
    BitBtn_Ok2->setObjectName(QStringLiteral("BitBtn_Ok2"));
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter in the
    // search box would press one as well as start the search.
    BitBtn_Ok2->setAutoDefault(false);
    searchRow->addWidget(Edt_Spy, 1);
    searchRow->addWidget(Image1);
    searchRow->addWidget(BitBtn_Ok2);
    main->addLayout(searchRow);

    lvUsers = new QTreeWidget(this);
    lvUsers->setObjectName(QStringLiteral("lvUsers"));
    lvUsers->setColumnCount(1);
    lvUsers->setHeaderLabels({QStringLiteral("用户名")});
    lvUsers->setHeaderHidden(true);
    lvUsers->setRootIsDecorated(false);
    lvUsers->setAlternatingRowColors(true);
    lvUsers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvUsers->setContextMenuPolicy(Qt::CustomContextMenu);
    lvUsers->installEventFilter(this);
    QPalette pal = lvUsers->palette();
    pal.setColor(QPalette::AlternateBase, QColor(0xEE, 0xEE, 0xEE));
    lvUsers->setPalette(pal);
    main->addWidget(lvUsers, 1);

    auto *infoRow = new QHBoxLayout;
    Lbl_info = new QLabel(this);
    Lbl_info->setObjectName(QStringLiteral("Lbl_info"));
    SBtn_SelectAllTitle = new QToolButton(this);
    SBtn_SelectAllTitle->setObjectName(QStringLiteral("SBtn_SelectAllTitle"));
    SBtn_SelectAllTitle->setText(QStringLiteral("全选"));
    SBtn_SelectAllTitle->setToolTip(QStringLiteral("全选"));
    SBtn_UnSelectAllTitle = new QToolButton(this);
    SBtn_UnSelectAllTitle->setObjectName(QStringLiteral("SBtn_UnSelectAllTitle"));
    SBtn_UnSelectAllTitle->setText(QStringLiteral("反选"));
    SBtn_UnSelectAllTitle->setToolTip(QStringLiteral("反选"));
    infoRow->addWidget(Lbl_info);
    infoRow->addStretch(1);
    infoRow->addWidget(SBtn_SelectAllTitle);
    infoRow->addWidget(SBtn_UnSelectAllTitle);
    main->addLayout(infoRow);

    CHB_ShowUnAll = new QCheckBox(QStringLiteral("显示禁用用户"), this);
    CHB_ShowUnAll->setObjectName(QStringLiteral("CHB_ShowUnAll"));
    main->addWidget(CHB_ShowUnAll);

    auto *buttons = new QHBoxLayout;
    BitBtn_Ok = new QPushButton(QStringLiteral("选定"), this);
    BitBtn_Ok->setObjectName(QStringLiteral("BitBtn_Ok"));
    BitBtn_Ok->setAutoDefault(false);
    BitBtn_UnSel = new QPushButton(QStringLiteral("取消"), this);
    BitBtn_UnSel->setObjectName(QStringLiteral("BitBtn_UnSel"));
    BitBtn_UnSel->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn_Ok);
    buttons->addWidget(BitBtn_UnSel);
    main->addLayout(buttons);

    PMN_Main = new QMenu(this);
    PMN_Main->setObjectName(QStringLiteral("PMN_Main"));
    m_all = PMN_Main->addAction(QStringLiteral("全选"));
    m_invert = PMN_Main->addAction(QStringLiteral("反选"));
    m_none = PMN_Main->addAction(QStringLiteral("全不选"));
    PMN_Main->addSeparator();
    m_showDisabled = PMN_Main->addAction(QStringLiteral("显示禁用用户"));
    m_showDisabled->setCheckable(true);

    auto ok = [this] {
        if (takeChoice())
            accept();
    };
    connect(BitBtn_Ok, &QPushButton::clicked, this, ok);
    connect(BitBtn_Ok2, &QPushButton::clicked, this, ok);
    connect(BitBtn_UnSel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Edt_Spy, &QLineEdit::returnPressed, this, [this] { search(Edt_Spy->text()); });
    connect(m_all, &QAction::triggered, this, [this] { setAllChecks(1); });
    connect(m_none, &QAction::triggered, this, [this] { setAllChecks(0); });
    connect(m_invert, &QAction::triggered, this, [this] { setAllChecks(2); });
    connect(SBtn_SelectAllTitle, &QToolButton::clicked, this, [this] { setAllChecks(1); });
    connect(SBtn_UnSelectAllTitle, &QToolButton::clicked, this, [this] { setAllChecks(2); });
    // clicked and triggered, unlike toggled, do not fire on setChecked, so loadUsers can set both
    // switches without starting another load.
    connect(CHB_ShowUnAll, &QCheckBox::clicked, this, &LoginUserPicker::setShowDisabled);
    connect(m_showDisabled, &QAction::triggered, this, &LoginUserPicker::setShowDisabled);
    // The position arrives in viewport coordinates, so the viewport has to map it, not the tree
    // itself.
    connect(lvUsers, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PMN_Main->popup(lvUsers->viewport()->mapToGlobal(p)); });
}

QList<QTreeWidgetItem *> LoginUserPicker::items() const
{
    QList<QTreeWidgetItem *> list;
    for (int i = 0; i < lvUsers->topLevelItemCount(); ++i)
        list << lvUsers->topLevelItem(i);
    return list;
}

// Writes the setting first because loadUsers reads it back to decide which users to list. The old
// state is remembered by name, since the reload deletes the items.
void LoginUserPicker::setShowDisabled(bool on)
{
    UserSettings::write(kShowDisabledKey, on ? QStringLiteral("1") : QStringLiteral("0"));
    if (!m_shown) {
        loadUsers();
        preselect();
        return;
    }
    // Listing again must not undo the checks the user has made meanwhile;
    // users who were not listed before get the preselection.
    QStringList listed;
    QStringList checked;
    for (QTreeWidgetItem *item : items()) {
        listed << item->text(0);
        if (item->checkState(0) == Qt::Checked)
            checked << item->text(0);
    }
    // Reduced to a name before loadUsers clears the tree, because these pointers dangle
    // afterwards.
    const QList<QTreeWidgetItem *> selected = lvUsers->selectedItems();
    const QString current = selected.isEmpty() ? QString() : selected.first()->text(0);
    loadUsers();
    // Nothing was selected in single choice, so the caller's name is tried again: it may be among
    // the newly listed users.
    if (MaxCount == 1 && current.isEmpty()) {
        preselect();
        return;
    }
    const QStringList preselected = preselectedNames();
    for (QTreeWidgetItem *item : items()) {
        const QString name = item->text(0);
        // Say Ann, Bob and Cid are preselected, the user has unchecked Bob, and Cid was not listed
        // before. After the reload Ann is checked from the saved list, Bob stays unchecked because
        // he was listed, and Cid gets his first check.
        if (MaxCount != 1 && (checked.contains(name) || (!listed.contains(name) && preselected.contains(name))))
            item->setCheckState(0, Qt::Checked);
        if (!current.isEmpty() && name == current)
            lvUsers->setCurrentItem(item);
    }
}

// Rebuilds the rows from the stored setting, where any value but "1" counts as off. Checks and
// selection are lost, so the callers here restore them afterwards.
void LoginUserPicker::loadUsers()
{
    const bool all = UserSettings::read(kShowDisabledKey) == QLatin1String("1");
    CHB_ShowUnAll->setChecked(all);
    m_showDisabled->setChecked(all);
    lvUsers->clear();
    const std::optional<QList<SysUserRow>> users = SysUserStore::usersByGroup(all);
    if (!users)
        Dialogs::dbError();
    // After a failed read the list stays empty and the label below shows a count of 0.
    for (const SysUserRow &u : users.value_or(QList<SysUserRow>())) {
        auto *item = new QTreeWidgetItem(lvUsers);
        item->setText(0, u.sUserName);
        // The tree has a single column, so the group name is seen only through the tooltip.
        item->setText(1, u.sUGroupName);
        item->setToolTip(0, u.sUGroupName);
        item->setData(0, ItemRoles::Data, u.iUserID);
        setImage(item, u.iStat == 1 ? ImageOnline : ImageOffline);
        // A row shows a check box only once it has a check state, so single choice leaves it
        // unset.
        if (MaxCount != 1)
            item->setCheckState(0, Qt::Unchecked);
    }
    Lbl_info->setText(QString::number(lvUsers->topLevelItemCount()) + QStringLiteral(" 人"));
}

// Splits at Separator, then at blanks, and drops empty parts: "Ann, Bob" gives Ann and Bob.
QStringList LoginUserPicker::preselectedNames() const
{
    QStringList parts;
    for (const QString &p : UserNames.split(Separator))
        parts += p.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return parts;
}

void LoginUserPicker::preselect()
{
    const QString names = UserNames;
    // Single choice compares the whole text, blanks included, and takes the first match; a text
    // holding Separator is a list and selects nothing.
    if (MaxCount == 1) {
        if (names.contains(Separator))
            return;
        for (QTreeWidgetItem *item : items()) {
            if (item->text(0) == names) {
                lvUsers->setCurrentItem(item);
                break;
            }
        }
        return;
    }
    const QStringList parts = preselectedNames();
    for (QTreeWidgetItem *item : items()) {
        if (parts.contains(item->text(0)))
            item->setCheckState(0, Qt::Checked);
    }
}

// Loads and configures on the first show only; a later show event, such as after hiding the
// dialog, keeps the user's marks.
void LoginUserPicker::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    loadUsers();
    const bool single = MaxCount == 1;
    setWindowTitle(single ? QStringLiteral("可选一个用户")
                   : MaxCount == 0 ? QStringLiteral("可选多个用户")
                                   : QStringLiteral("可选%1个用户").arg(MaxCount));
    for (QAction *a : {m_all, m_none, m_invert})
        a->setEnabled(!single);
    SBtn_SelectAllTitle->setVisible(!single);
    SBtn_UnSelectAllTitle->setVisible(!single);
    lvUsers->setSelectionMode(single ? QAbstractItemView::SingleSelection
                                     : QAbstractItemView::ExtendedSelection);
    preselect();
    // Entering the search box clears its hint, so the focus starts on the list.
    lvUsers->setFocus();
}

// Only selects and marks rows; in multiple choice the checks, and so the result, stay as they are.
// The comparison is case-sensitive.
void LoginUserPicker::search(const QString &Text)
{
    const QString t = Text.trimmed();
    lvUsers->clearSelection();
    QTreeWidgetItem *first = nullptr;
    for (QTreeWidgetItem *item : items()) {
        // contains is true for an empty string, so without the first test an empty search would
        // hit every row.
        const bool hit = !t.isEmpty() && item->text(0).contains(t);
        item->setSelected(hit);
        setImage(item, hit ? ImageFound : ImageOffline);
        if (hit) {
            item->setData(0, ItemRoles::SelectedImage, ImageFoundSelected);
            if (!first)
                first = item;
        }
    }
    if (first)
        lvUsers->scrollToItem(first);
    // Taking the focus from the search box makes eventFilter replace the typed text with the hint.
    lvUsers->setFocus();
}

// Inverting checks the unchecked rows and unchecks the others. Single choice is left out because
// setting a check state would make check boxes appear.
void LoginUserPicker::setAllChecks(int how)
{
    if (MaxCount == 1)
        return;
    for (QTreeWidgetItem *item : items()) {
        const bool on = how == 1 || (how == 2 && item->checkState(0) != Qt::Checked);
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
}

// Writes UserNames and UserIds only when it returns true, so a refused choice leaves both as they
// were. An empty choice needs the user's consent and then empties both.
bool LoginUserPicker::takeChoice()
{
    const QString none = QStringLiteral("您一个也没有选择，确定？[Yes]是,[No]否");
    if (MaxCount == 1) {
        const QList<QTreeWidgetItem *> sel = lvUsers->selectedItems();
        if (sel.isEmpty()) {
            if (!Dialogs::confirm(none, QStringLiteral("提示：")))
                return false;
            UserNames.clear();
            UserIds.clear();
            return true;
        }
        UserNames = sel.first()->text(0);
        // The single id stands without a trailing Separator, unlike the list built below.
        UserIds = QString::number(sel.first()->data(0, ItemRoles::Data).toInt());
        return true;
    }
    QStringList names;
    QString ids;
    for (QTreeWidgetItem *item : items()) {
        if (item->checkState(0) != Qt::Checked)
            continue;
        // A comma inside a name would split it from its id for the caller.
        names << QString(item->text(0)).replace(Separator, QStringLiteral("，"));
        // With the default Separator, ids 3 and 7 become "3,7,", in the same order as the names.
        ids += QString::number(item->data(0, ItemRoles::Data).toInt()) + Separator;
    }
    // MaxCount 0 sets no limit; with 3, four checked users are refused with a warning.
    if (names.isEmpty()) {
        if (!Dialogs::confirm(none, QStringLiteral("提示：")))
            return false;
    } else if (MaxCount > 1 && names.size() > MaxCount) {
        const QString title = session().ProductTitle.isEmpty() ? QApplication::applicationDisplayName()
                                                                : session().ProductTitle;
        Dialogs::warning(QStringLiteral("提示：只能选择[%1]人,您选择了[%2]人").arg(MaxCount).arg(names.size()), title);
        return false;
    }
    UserNames = names.join(Separator);
    UserIds = ids;
    return true;
}

// Focus events still go on to the base class, as the box needs them itself; returning true for the
// click and for Enter ends their handling here.
bool LoginUserPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edt_Spy && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Entering the box empties it and leaving it puts the hint back,
        // whatever was typed; a message box or menu over the window is no
        // leaving.
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
            if (event->type() == QEvent::FocusIn)
                Edt_Spy->clear();
            else
                Edt_Spy->setText(QStringLiteral("搜索"));
        }
    } else if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        search(Edt_Spy->text());
        return true;
    } else if (watched == lvUsers && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter confirms in single choice; in multiple choice it checks the first selected
            // row, such as a search hit, and the dialog stays open.
            if (MaxCount == 1) {
                if (takeChoice())
                    accept();
            } else if (!lvUsers->selectedItems().isEmpty()) {
                lvUsers->selectedItems().first()->setCheckState(0, Qt::Checked);
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The limit is set before the run because the first show reads it. Only names come back; the ids
// are gone with the local picker.
void LoginUserPicker::choose(const QString &Names, int Mode, QString &Chosen)
{
    LoginUserPicker picker;
    picker.UserNames = Names;
    picker.MaxCount = Mode;
    // Only a confirmed choice replaces the names the caller had.
    Chosen = ModalRunner::run(&picker) == QDialog::Accepted ? picker.UserNames : Names;
}
