/*
 * Shows the internal message window and ties together the message channel, the pop-up, the sounds,
 * the notes and voice calls. Outgoing text passes through send, which settles the recipients,
 * hands the message to the channel and logs it. Incoming messages and presence changes arrive as
 * channel signals, are logged, and reach the pop-up and sound through showIncomingMessage. Reports
 * of undelivered messages are gathered for a moment and then become notes. RecipientIds and
 * RecipientNames are shared by the clicks, send and closeByUser. The connection is started by
 * firstShow, which runs once, either on the first show or from sendUnseen.
 */
#include "messagewindow.h"

#include "messagechannel.h"
#include "messagepopup.h"
#include "messagesoundchain.h"
#include "messagespeaker.h"
#include "tuneplayer.h"
#include "usergrouptree.h"

#include <clickwatcher.h>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clock.h>
#include <coremodules.h>
#include <dialogs.h>
#include <itemroles.h>
#include <session.h>
#include <smallimages.h>
#include <usersettings.h>
#include <waitcursor.h>
#include <lookupcombofill.h>
#include <datafolder.h>
#include <usermessages.h>
#include <voicecalls.h>
#include <lookuplists.h>
#include <serversettings.h>

// This text is also the signal for a call: send and received compare the message body with it
// exactly. A changed wording would no longer be recognised by a program that still uses the old
// one.
const QString MessageWindow::VoiceInvitation = QStringLiteral("呼叫语音通话");

namespace {
// Voice calls came with this data version.
constexpr int VoiceDataVersion = 20085;
// The quick-message list of the notes module.
constexpr int QuickMessageList = 6552;
constexpr int NotesModule = 6075;
// Doubles as the mark for nobody chosen: phoneClicked compares the label with it, so the label's
// starting text must stay this constant.
const QString NoPeer = QStringLiteral("对方名称");
// An unseen message that could not be sent.
const QString NotSentText = QStringLiteral("消息没有发出：没有连接到消息服务器，请稍后再发送！");
// Time for the server to tell of every recipient of one message.
constexpr int UndeliveredGatherMs = 150;

QToolButton *toolButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// Image and text are set together because isOnline reads only the image; changing one alone would
// make the count disagree with what the row says.
void setPresence(QTreeWidgetItem *item, bool online)
{
    SmallImages::apply(item, 0, online ? MessageWindow::OnlineImage : MessageWindow::OfflineImage);
    item->setText(1, online ? QStringLiteral("在线") : QStringLiteral("离线"));
}

bool isOnline(const QTreeWidgetItem *item)
{
    return item->data(0, ItemRoles::Image).toInt() == MessageWindow::OnlineImage;
}

// Takes off one comma at most: "A," becomes "A" and "A,B," becomes "A,B". A list of one recipient
// can then be compared with a plain user name, while a list of several cannot match one.
QString dropTrailingComma(QString s)
{
    if (s.endsWith(QLatin1Char(',')))
        s.chop(1);
    return s;
}
} // namespace

// buildWindow has to run first: readSettings and the connections below use the widgets it creates.
MessageWindow::MessageWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_channel(new MessageChannel(this))
    , m_speaker(new MessageSpeaker(this))
    , m_noteTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("TFmMyQVMSG"));
    setWindowTitle(QStringLiteral("消息通"));
    resize(620, 460);
    buildWindow();
    readSettings();

    m_noteTimer->setSingleShot(true);
    // The timer is restarted by each report in undelivered, so leaveNotes runs 150 ms after the
    // last one. With reports at 0, 100 and 200 ms it runs at about 350 ms.
    m_noteTimer->setInterval(UndeliveredGatherMs);
    connect(m_noteTimer, &QTimer::timeout, this, &MessageWindow::leaveNotes);
    connect(m_channel, &MessageChannel::line, this, &MessageWindow::writeLine);
    connect(m_channel, &MessageChannel::statusChanged, Lbl_LBinfo, &QLabel::setText);
    connect(m_channel, &MessageChannel::disconnected, this, &MessageWindow::markAllOffline);
    connect(m_channel, &MessageChannel::messageReceived, this, &MessageWindow::received);
    connect(m_channel, &MessageChannel::presence, this, &MessageWindow::presence);
    connect(m_channel, &MessageChannel::userList, this, &MessageWindow::updateUserList);
    connect(m_channel, &MessageChannel::undelivered, this, &MessageWindow::undelivered);
    // While the window is hidden its log cannot be seen, so the loss is told in a message box as
    // well.
    connect(m_channel, &MessageChannel::queuedMessagesLost, this, [this] {
        writeLine(QStringLiteral("***** 发送失败->请重新连接 *****"));
        if (isHidden())
            Dialogs::warning(NotSentText, QStringLiteral("提示"));
    });
    connect(TunePlayer::instance(), &TunePlayer::unavailable, this,
            [this](const QString &text) { writeLine(QStringLiteral("***** ") + text + QStringLiteral(" *****")); });

    // The users are there from the start, so that a message to a user can
    // tick him before the window was ever shown.
    LookupLists::fillUserList(LV_User, UserList::AllWithPresence);
    LV_User->setHeaderLabels({QStringLiteral("已登陆用户"), QStringLiteral("状态")});
    for (int i = 0; i < LV_User->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = LV_User->topLevelItem(i);
        // A row shows a tick box only once it has a check state, so even the unticked state must
        // be set.
        item->setCheckState(0, Qt::Unchecked);
        item->setText(2, QString());
    }
    LV_User->setColumnCount(2);
    loadUserTree();
}

MessageWindow::~MessageWindow()
{
    delete m_popup.data();
}

// Creates the widgets and connects their user actions; the channel's signals are connected in the
// constructor. The object names are set by hand, so code that looks a widget up by name depends on
// them.
void MessageWindow::buildWindow()
{
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    PCtr_Left = new QTabWidget(this);
    PCtr_Left->setObjectName(QStringLiteral("PCtr_Left"));
    PCtr_Left->setTabPosition(QTabWidget::South);
    TV_User = new QTreeWidget(this);
    TV_User->setObjectName(QStringLiteral("TV_User"));
    TV_User->setHeaderHidden(true);
    LV_User = new QTreeWidget(this);
    LV_User->setObjectName(QStringLiteral("LV_User"));
    LV_User->setRootIsDecorated(false);
    LV_User->setSortingEnabled(true);
    LV_User->sortByColumn(0, Qt::AscendingOrder);
    PCtr_Left->addTab(TV_User, QStringLiteral("树型"));
    PCtr_Left->addTab(LV_User, QStringLiteral("列表"));
    left->addWidget(PCtr_Left, 1);
    auto *ticks = new QHBoxLayout;
    Sbtn_SelAll = toolButton(this, "Sbtn_SelAll", QStringLiteral("全选"));
    Sbtn_UnSelAll = toolButton(this, "Sbtn_UnSelAll", QStringLiteral("反选"));
    CHB_OlyShowO = checkBox(this, "CHB_OlyShowO", QStringLiteral("仅显示在线用户"));
    ticks->addWidget(Sbtn_SelAll);
    ticks->addWidget(Sbtn_UnSelAll);
    ticks->addWidget(CHB_OlyShowO);
    left->addLayout(ticks);
    Pnl_QvPhoneU = new QWidget(this);
    Pnl_QvPhoneU->setObjectName(QStringLiteral("Pnl_QvPhoneU"));
    auto *phone = new QHBoxLayout(Pnl_QvPhoneU);
    phone->setContentsMargins(0, 0, 0, 0);
    Lbl_TUID = new QLabel(NoPeer, Pnl_QvPhoneU);
    Lbl_TUID->setObjectName(QStringLiteral("Lbl_TUID"));
    RBmpBtn_Phone = toolButton(Pnl_QvPhoneU, "RBmpBtn_Phone", QStringLiteral("语音"));
    RBmpBtn_Phone->setToolTip(QStringLiteral("呼叫语音通话"));
    phone->addWidget(Lbl_TUID, 1);
    phone->addWidget(RBmpBtn_Phone);
    left->addWidget(Pnl_QvPhoneU);
    layout->addLayout(left, 1);

    auto *right = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("内部消息通"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    Lbl_LBinfo = new QLabel(QStringLiteral("提示信息"), this);
    Lbl_LBinfo->setObjectName(QStringLiteral("Lbl_LBinfo"));
    SBtn_Oper = toolButton(this, "SBtn_Oper", QStringLiteral("工具"));
    SBtn_Oper->setPopupMode(QToolButton::InstantPopup);
    top->addWidget(title);
    top->addStretch();
    top->addWidget(Lbl_LBinfo);
    top->addWidget(SBtn_Oper);
    right->addLayout(top);
    Memo_Main = new QPlainTextEdit(this);
    Memo_Main->setObjectName(QStringLiteral("Memo_Main"));
    Memo_Main->setReadOnly(true);
    right->addWidget(Memo_Main, 1);

    auto *sendRow = new QHBoxLayout;
    CBB_Msg = new QComboBox(this);
    CBB_Msg->setObjectName(QStringLiteral("CBB_Msg"));
    CBB_Msg->setEditable(true);
    CBB_Msg->setInsertPolicy(QComboBox::NoInsert);
    CBB_Msg->setToolTip(QStringLiteral("提醒：请不要发送帐号、密码等重要信息"));
    SBtn_Send = toolButton(this, "SBtn_Send", QStringLiteral("发送"));
    SBtn_Send->setAutoRaise(false);
    sendRow->addWidget(CBB_Msg, 1);
    sendRow->addWidget(SBtn_Send);
    right->addLayout(sendRow);
    auto *quick = new QHBoxLayout;
    quick->addWidget(new QLabel(QStringLiteral("快捷消息："), this));
    int n = 0;
    for (const QString &text : {QStringLiteral("收到"), QStringLiteral("好的"), QStringLiteral("了解"), QStringLiteral("谢谢"),
                                QStringLiteral("不用谢"), QStringLiteral("请稍等"), QStringLiteral("已确认")}) {
        QToolButton *b = toolButton(this, "", text);
        b->setObjectName(QStringLiteral("Lbl_Quick%1").arg(++n));
        // The text is captured by value because the loop variable is gone by the time the button
        // is clicked. The click replaces whatever was typed and sends at once, to the recipients
        // chosen at that moment.
        connect(b, &QToolButton::clicked, this, [this, text] {
            CBB_Msg->setEditText(text);
            send();
        });
        quick->addWidget(b);
        QuickLabels << b;
    }
    // The last quick button is created and connected like the others but starts hidden. A text
    // added at the end of the list above would be hidden in its place.
    QuickLabels.last()->hide();
    quick->addStretch();
    right->addLayout(quick);

    Pnl_Set = new QWidget(this);
    Pnl_Set->setObjectName(QStringLiteral("Pnl_Set"));
    auto *set = new QHBoxLayout(Pnl_Set);
    set->setContentsMargins(0, 0, 0, 0);
    ChB_RemSound = checkBox(Pnl_Set, "ChB_RemSound", QStringLiteral("提示音"));
    Rbtn_SoundC = new QRadioButton(QStringLiteral("声卡"), Pnl_Set);
    Rbtn_SoundC->setObjectName(QStringLiteral("Rbtn_SoundC"));
    Rbtn_SoundS = new QRadioButton(QStringLiteral("喇叭"), Pnl_Set);
    Rbtn_SoundS->setObjectName(QStringLiteral("Rbtn_SoundS"));
    cboPresetSounds = new QComboBox(Pnl_Set);
    cboPresetSounds->setObjectName(QStringLiteral("cboPresetSounds"));
    // The label counts from 1 and the index from 0: "声音1" is index 0. The index is what gets
    // stored and handed to TunePlayer.
    for (int i = 1; i <= TunePlayer::TuneCount; ++i)
        cboPresetSounds->addItem(QStringLiteral("声音%1").arg(i));
    Chb_NotRemLogOrOut = checkBox(Pnl_Set, "Chb_NotRemLogOrOut", QStringLiteral("不提示上下线"));
    CHb_AutozNote = checkBox(Pnl_Set, "CHb_AutozNote", QStringLiteral("离线转留言"));
    // The casts give the list a single element type, which a loop over a braced list of different
    // widget classes needs.
    for (QWidget *w : {static_cast<QWidget *>(ChB_RemSound), static_cast<QWidget *>(Rbtn_SoundC),
                       static_cast<QWidget *>(Rbtn_SoundS), static_cast<QWidget *>(cboPresetSounds),
                       static_cast<QWidget *>(Chb_NotRemLogOrOut), static_cast<QWidget *>(CHb_AutozNote)})
        set->addWidget(w);
    set->addStretch();
    right->addWidget(Pnl_Set);
    layout->addLayout(right, 3);

    PMN_Menu = new QMenu(this);
    PMN_Menu->setObjectName(QStringLiteral("PMN_Menu"));
    PMN_Menu->addAction(QStringLiteral("打开或关闭设置"), this, [this] { Pnl_Set->setVisible(!Pnl_Set->isVisible()); });
    PMN_Menu->addAction(QStringLiteral("刷新用户列表"), this, &MessageWindow::refreshUsers);
    PMN_Menu->addAction(QStringLiteral("重新连接"), m_channel, &MessageChannel::connectToServer);
    PMN_Menu->addAction(QStringLiteral("断开连接"), m_channel, &MessageChannel::stopByUser);
    PMN_Menu->addAction(QStringLiteral("清空内容框"), Memo_Main, &QPlainTextEdit::clear);
    SBtn_Oper->setMenu(PMN_Menu);
    // The tool button and the context menus of these three widgets share one menu, so an action
    // added to it appears in all four places.
    for (QWidget *w : {static_cast<QWidget *>(TV_User), static_cast<QWidget *>(LV_User), static_cast<QWidget *>(Memo_Main)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint &p) {
            PMN_Menu->popup(w->mapToGlobal(p));
        });
    }

    connect(SBtn_Send, &QToolButton::clicked, this, [this] { send(); });
    connect(CBB_Msg->lineEdit(), &QLineEdit::returnPressed, this, [this] { send(); });
    connect(Sbtn_SelAll, &QToolButton::clicked, this, [this] {
        for (int i = 0; i < LV_User->topLevelItemCount(); ++i)
            LV_User->topLevelItem(i)->setCheckState(0, Qt::Checked);
    });
    connect(Sbtn_UnSelAll, &QToolButton::clicked, this, [this] {
        for (int i = 0; i < LV_User->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = LV_User->topLevelItem(i);
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
    });
    // When ticked, the server's answer is enough, since updateUserList then rebuilds the rows from
    // it alone. When unticked, the users who are not online have no rows any more, so the list
    // needs refilling and not just new presence marks.
    connect(CHB_OlyShowO, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            requestUsers();
        else
            refreshUsers();
    });
    connect(RBmpBtn_Phone, &QToolButton::clicked, this, &MessageWindow::phoneClicked);
    // The tree's click acts on its selected node, which a click beside the
    // nodes keeps; beside the list's users none stays selected.
    ClickWatcher::onClick(TV_User, ClickWatcher::Beside::KeepCurrent,
                          [this](QTreeWidgetItem *) { treeClicked(TV_User->currentItem()); });
    ClickWatcher::onClick(LV_User, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *item) { listClicked(item); });

    // These handlers hang on clicked and activated, which Qt emits for user actions and not for
    // setChecked or setCurrentIndex. readSettings can therefore fill the controls without writing
    // the values back or playing a tune.
    connect(ChB_RemSound, &QCheckBox::clicked, this, [](bool on) {
        UserSettings::write(QStringLiteral("qvmsgsd"), on ? QStringLiteral("0") : QStringLiteral("1"));
    });
    connect(Rbtn_SoundC, &QRadioButton::clicked, this, [] { UserSettings::write(QStringLiteral("qvmsgs"), QStringLiteral("0")); });
    connect(Rbtn_SoundS, &QRadioButton::clicked, this, [] { UserSettings::write(QStringLiteral("qvmsgs"), QStringLiteral("1")); });
    connect(cboPresetSounds, &QComboBox::activated, this, [](int index) {
        UserSettings::write(QStringLiteral("qvmsgi"), QString::number(index));
        TunePlayer::instance()->play(index);
    });
    connect(CHb_AutozNote, &QCheckBox::clicked, this, [](bool on) {
        UserSettings::write(QStringLiteral("qvmsgznote"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(Chb_NotRemLogOrOut, &QCheckBox::clicked, this, [](bool on) {
        UserSettings::write(QStringLiteral("qvunrmdulo"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

// Missing or unknown values fall back to sound on, sound card, notes for offline users on and
// presence pop-ups off. "qvmsgsd" is stored inverted: "1" means the sound is off, matching the
// handler in buildWindow that writes it.
void MessageWindow::readSettings()
{
    ChB_RemSound->setChecked(UserSettings::read(QStringLiteral("qvmsgsd")) != QLatin1String("1"));
    (UserSettings::read(QStringLiteral("qvmsgs")) == QLatin1String("1") ? Rbtn_SoundS : Rbtn_SoundC)->setChecked(true);
    bool ok = false;
    const int tune = UserSettings::read(QStringLiteral("qvmsgi")).toInt(&ok);
    // Text that is not a number, or an index outside 0 to TuneCount - 1, gives the default tune,
    // so the combo box has a valid entry selected.
    cboPresetSounds->setCurrentIndex(ok && tune >= 0 && tune < TunePlayer::TuneCount ? tune : TunePlayer::DefaultTune);
    CHb_AutozNote->setChecked(UserSettings::read(QStringLiteral("qvmsgznote")) != QLatin1String("0"));
    Chb_NotRemLogOrOut->setChecked(UserSettings::read(QStringLiteral("qvunrmdulo")) != QLatin1String("0"));
}

// The comparison is strict: 20085 gives false, 20086 gives true. The phone panel, the invitation
// in the quick list and the calls started by send and received all depend on it.
bool MessageWindow::voiceEnabled()
{
    return session().DataVersionDate > VoiceDataVersion;
}

// Sets the names and the text but no ids. send still needs the ids from ticked rows or from
// RecipientIds, and on a filled list tab it replaces these names with those of the ticked rows.
void MessageWindow::presetMessage(const QString &receiverNames, const QString &text)
{
    RecipientNames = receiverNames;
    CBB_Msg->setEditText(text);
}

QString MessageWindow::stamp() const
{
    const Session &s = session();
    return Clock::now().toString(s.ShortDateFormat + QLatin1Char(' ') + s.ShortTimeFormat);
}

void MessageWindow::writeLine(const QString &text)
{
    Memo_Main->appendPlainText(text);
}

// Groups become top-level nodes and users their children; treeClicked tells the two apart by
// whether a node has a parent. Users get the offline image here, and the presence updates change
// only the list, not this tree.
void MessageWindow::loadUserTree()
{
    TV_User->clear();
    bool complete = false;
    const QList<UserGroupTree::Group> groups = UserGroupTree::read(&complete);
    for (const UserGroupTree::Group &g : groups) {
        auto *node = new QTreeWidgetItem(TV_User, {g.name});
        node->setData(0, ItemRoles::Data, g.no);
        SmallImages::apply(node, 0, SmallImages::ClosedFolder);
        for (const UserGroupTree::User &u : g.users) {
            auto *leaf = new QTreeWidgetItem(node, {u.name});
            leaf->setData(0, ItemRoles::Data, u.id);
            SmallImages::apply(leaf, 0, OfflineImage);
        }
    }
}

// A click on a group opens or closes it and folds the other groups, leaving the recipient as it
// was. A click on a user makes him the recipient, which send uses as it stands while the tree tab
// is current.
void MessageWindow::treeClicked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    if (!item->parent()) {
        for (int i = 0; i < TV_User->topLevelItemCount(); ++i) {
            if (TV_User->topLevelItem(i) != item)
                TV_User->topLevelItem(i)->setExpanded(false);
        }
        item->setExpanded(!item->isExpanded());
        return;
    }
    RecipientNames = item->text(0);
    RecipientIds = item->data(0, ItemRoles::Data).toString();
    Lbl_TUID->setText(item->text(0));
}

// Sets the recipient and the name used by phoneClicked. On the list tab, send takes its recipients
// from the ticks instead, so selecting a row without ticking it does not address a message to that
// user.
void MessageWindow::listClicked(QTreeWidgetItem *item)
{
    if (!item)
        return;
    RecipientNames = item->text(0);
    RecipientIds = item->data(0, ItemRoles::Data).toString();
    Lbl_TUID->setText(item->text(0));
}

// With no connection and none under way, this only starts one and returns without asking for the
// list. While connecting, the request is still handed to the channel; a refusal by the channel is
// written to the log.
void MessageWindow::requestUsers()
{
    if (!m_channel->isConnected() && !m_channel->isConnecting()) {
        writeLine(QStringLiteral("***** 已断开->请录重新连接 *****"));
        m_channel->connectToServer();
        return;
    }
    if (!m_channel->requestUserList())
        writeLine(QStringLiteral("***** 连接服务出现异常->请录重新连接 *****"));
}

// Acts on the visible tab. The tree is simply read again; the list is refilled, which drops its
// ticks, and the server is then asked who is online.
void MessageWindow::refreshUsers()
{
    WaitCursor wait;
    if (PCtr_Left->currentWidget() == TV_User) {
        loadUserTree();
        return;
    }
    LV_User->setSortingEnabled(false);
    LookupLists::fillUserList(LV_User, UserList::AllWithPresence);
    LV_User->setColumnCount(2);
    LV_User->setHeaderLabels({QStringLiteral("已登陆用户"), QStringLiteral("状态")});
    for (int i = 0; i < LV_User->topLevelItemCount(); ++i)
        LV_User->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    LV_User->setSortingEnabled(true);
    requestUsers();
}

// The two lists run in parallel and end with a comma: ids "5,7," split into "5", "7" and an empty
// entry, which is skipped. A name missing at the end of its list gives an empty name rather than
// an error.
void MessageWindow::updateUserList(const QString &ids, const QString &names)
{
    WaitCursor wait;
    const QStringList idList = ids.split(QLatin1Char(','));
    const QStringList nameList = names.split(QLatin1Char(','));
    // Sorting stays off while rows are added and changed, because a sorted tree may move a row
    // when its text is set, and the loops below walk the rows by index.
    LV_User->setSortingEnabled(false);
    if (CHB_OlyShowO->isChecked() || LV_User->topLevelItemCount() == 0) {
        // This branch makes every row anew, so ticks are lost; the other branch reuses the rows
        // and keeps the ticks.
        LV_User->clear();
        for (int i = 0; i < idList.size(); ++i) {
            if (idList[i].isEmpty())
                continue;
            auto *item = new QTreeWidgetItem(LV_User, {nameList.value(i)});
            item->setData(0, ItemRoles::Data, idList[i].toInt());
            item->setCheckState(0, Qt::Unchecked);
            setPresence(item, true);
        }
    } else {
        // Rows by id: a long list from the server costs one pass.
        QHash<QString, QTreeWidgetItem *> rows;
        for (int i = 0; i < LV_User->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = LV_User->topLevelItem(i);
            // Every row is first set offline; the loop over the server's ids then turns the listed
            // ones online. Users missing from the answer thus end up offline without a search for
            // them.
            setPresence(item, false);
            rows.insert(item->data(0, ItemRoles::Data).toString(), item);
        }
        for (int i = 0; i < idList.size(); ++i) {
            if (idList[i].isEmpty())
                continue;
            // The lookup adds a null entry for an unknown id, and because row is a reference, the
            // new item is stored in the hash. The same id later in the list then finds that row
            // instead of adding a second one.
            QTreeWidgetItem *&row = rows[idList[i]];
            if (!row) {
                row = new QTreeWidgetItem(LV_User, {nameList.value(i)});
                row->setData(0, ItemRoles::Data, idList[i].toInt());
                row->setCheckState(0, Qt::Unchecked);
            }
            setPresence(row, true);
        }
    }
    // The trailing comma adds one empty entry, hence the minus one. For "5,7,5," the split gives
    // four entries and OnlineCount is 3; with ids 5 and 7 on one row each, count is 2, so the
    // label reports 3 online and 1 duplicate.
    OnlineCount = int(idList.size()) - 1;
    int count = 0;
    for (int i = 0; i < LV_User->topLevelItemCount(); ++i)
        count += isOnline(LV_User->topLevelItem(i));
    QString text = QStringLiteral("在线[%1]人").arg(count);
    if (count < OnlineCount)
        text = QStringLiteral("在线[%1]人 重复%2人").arg(OnlineCount).arg(OnlineCount - count);
    Lbl_LBinfo->setText(text);
    LV_User->setSortingEnabled(true);
    LV_User->sortByColumn(0, Qt::AscendingOrder);
}

void MessageWindow::markAllOffline()
{
    for (int i = 0; i < LV_User->topLevelItemCount(); ++i)
        setPresence(LV_User->topLevelItem(i), false);
}

// Counts the ticks of the list whichever tab is shown.
int MessageWindow::tickedCount() const
{
    int n = 0;
    for (int i = 0; i < LV_User->topLevelItemCount(); ++i)
        n += LV_User->topLevelItem(i)->checkState(0) == Qt::Checked;
    return n;
}

// Returns true only when the channel sent or queued the message. Each refusal writes its reason to
// the log and leaves the typed text in place. The checks run in order: call to several users,
// connection, empty text, recipients.
bool MessageWindow::send(bool unseen)
{
    const QString text = CBB_Msg->currentText();
    if (voiceEnabled() && text == VoiceInvitation && tickedCount() > 1) {
        writeLine(QStringLiteral("***** [呼叫语音通话]失败->语音通话只能一对一，不支持多人语音会议 *****"));
        return false;
    }
    // Only an unseen message may wait for a connection under way. From the visible window, sending
    // while connecting is refused and the user can try again.
    const bool waits = unseen && m_channel->isConnecting();
    if (!m_channel->isConnected() && !waits) {
        writeLine(QStringLiteral("***** 发送失败->正在尝试重新连接 *****"));
        if (m_channel->PortText.trimmed().isEmpty()) {
            m_channel->Host = ServerSettings::ServerHost;
            m_channel->PortText = ServerSettings::ChatPort;
        }
        // A connection on its way is left to finish.
        if (!m_channel->isConnecting())
            m_channel->connectToServer();
        return false;
    }
    if (text.trimmed().isEmpty()) {
        writeLine(QStringLiteral("***** 发送失败->请录入消息内容 *****"));
        return false;
    }
    if (PCtr_Left->currentWidget() == LV_User && LV_User->topLevelItemCount() > 0) {
        QString ids;
        QString names;
        for (int i = 0; i < LV_User->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = LV_User->topLevelItem(i);
            if (item->checkState(0) != Qt::Checked)
                continue;
            // Each row is put in front, so the order is reversed and a comma ends the list: ticked
            // ids 3 and 7 give "7,3,". Ids and names are built in the same step and stay in
            // parallel.
            ids.prepend(item->data(0, ItemRoles::Data).toString() + QLatin1Char(','));
            names.prepend(item->text(0) + QLatin1Char(','));
        }
        RecipientIds = ids;
        RecipientNames = names;
    }
    // "-1" is what closeByUser stores for no recipient. An empty string results when the list tab
    // is current and no row is ticked.
    if (RecipientIds.trimmed().isEmpty() || RecipientIds.trimmed() == QLatin1String("-1")) {
        writeLine(QStringLiteral("***** 发送失败->请先选择收信人 *****"));
        return false;
    }
    // A message that did not go out is neither logged as sent nor cleared.
    const MessageChannel::SendResult sent = m_channel->sendMessage(RecipientIds, RecipientNames, text, waits);
    if (sent != MessageChannel::Sent && sent != MessageChannel::Queued) {
        writeLine(QStringLiteral("***** 发送失败->请重新连接 *****"));
        return false;
    }
    ++MessageCounter;
    writeLine(QLatin1Char('(') + QString::number(MessageCounter) + QLatin1Char(')') + stamp() + QStringLiteral(" >>>"));
    writeLine(QStringLiteral("     [") + m_channel->OwnUserName + QStringLiteral(" To ") + RecipientNames
              + QStringLiteral("]:") + text);
    if (voiceEnabled() && text == VoiceInvitation) {
        // The recipient list may end with a comma, as in "A,", which would match neither the own
        // name nor a partner's name. Writing to oneself gives an empty peer, which openVoice
        // treats as no partner.
        RecipientNames = dropTrailingComma(RecipientNames);
        openVoice(RecipientNames == m_channel->OwnUserName ? QString() : RecipientNames);
    }
    CBB_Msg->setEditText(QString());
    return true;
}

// Sends the prepared message without showing the window. The own id and name are set here because
// showEvent, which otherwise refreshes them, has not necessarily run for the present user.
bool MessageWindow::sendUnseen()
{
    // Set before sending, because reports of undelivered recipients come later through
    // undelivered, which uses the flag up. When the send fails, it is taken back below.
    SkipOfflineOffer = true;
    m_channel->OwnUserId = QString::number(CurrentUserId);
    m_channel->OwnUserName = CurrentUserName;
    // Never shown yet: the connection is made now, and the message waits
    // for it.
    if (ConnectOnShow == 1)
        firstShow();
    if (send(true))
        return true;
    SkipOfflineOffer = false;
    // Nobody sees the window: the user is told here.
    Dialogs::warning(NotSentText, QStringLiteral("提示"));
    return false;
}

// An empty peer starts the call as SDBY with the placeholder name; a named peer is started as
// CALL. The answering side, in received, uses REPC.
void MessageWindow::openVoice(const QString &peer)
{
    if (peer.isEmpty())
        VoiceCalls::start(NoPeer, QStringLiteral("SDBY"));
    else
        VoiceCalls::start(peer, QStringLiteral("CALL"));
}

// Uses the user shown in the label; when there is none, the single ticked row of the list is
// taken. Two ticks end the attempt, since a call has one partner.
void MessageWindow::phoneClicked()
{
    if (Lbl_TUID->text() == NoPeer) {
        int ticked = 0;
        for (int i = 0; i < LV_User->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = LV_User->topLevelItem(i);
            if (item->checkState(0) != Qt::Checked)
                continue;
            if (++ticked == 2) {
                writeLine(QStringLiteral("***** [呼叫语音通话]失败->语音通话只能一对一，不支持多人语音会议 *****"));
                return;
            }
            Lbl_TUID->setText(item->text(0));
        }
        if (ticked != 1)
            Lbl_TUID->setText(NoPeer);
    }
    // The invitation is only placed in the input box here; send is not called.
    CBB_Msg->setEditText(VoiceInvitation);
    // The own name and the placeholder both count as no partner and are passed on as an empty
    // name.
    openVoice(Lbl_TUID->text() == CurrentUserName || Lbl_TUID->text() == NoPeer ? QString() : Lbl_TUID->text());
}

// Logs a message, shows it and, for an invitation, starts the answering side of the call. Text
// containing the marker "QV%@" is taken as damaged: it is counted, but neither its text nor a
// pop-up is shown.
void MessageWindow::received(const MessageText &message)
{
    ++MessageCounter;
    const QString text = message.text();
    if (text.contains(QLatin1String("QV%@"))) {
        writeLine(QStringLiteral("     接收消息异常：可能消息在网络传递中有误"));
        return;
    }
    writeLine(QLatin1Char('(') + QString::number(MessageCounter) + QLatin1Char(')') + stamp() + QStringLiteral(" <<<"));
    writeLine(QStringLiteral("     ") + text);
    showIncomingMessage(text);
    const QString own = m_channel->OwnUserName;
    // Answers only when the own user is the sole recipient: "A," matches user A, "A,B," does not.
    // The check on the sender keeps a message to oneself from starting a call.
    if (voiceEnabled() && message.body == VoiceInvitation && dropTrailingComma(message.recipients) == own
        && message.sender != own)
        VoiceCalls::start(message.sender, QStringLiteral("REPC"));
}

// Builds a line in the form that send logs, "[sender To recipient]:text", so that
// showIncomingMessage can split it like a message. The number shown is that of the last message,
// as presence does not advance the counter. The setting suppresses the pop-up and sound, not the
// log line.
void MessageWindow::presence(const QString &userName, bool online)
{
    const QString text = QLatin1Char('[') + userName + QStringLiteral(" To ") + m_channel->OwnUserName
                         + (online ? QStringLiteral("]:上线了") : QStringLiteral("]:离线了"));
    if (text.contains(QLatin1String("QV%@"))) {
        writeLine(QStringLiteral("     接收消息异常：可能消息在网络传递中有误"));
        return;
    }
    writeLine(QLatin1Char('(') + QString::number(MessageCounter) + QLatin1Char(')') + stamp() + QStringLiteral(" <<<"));
    writeLine(QStringLiteral("     ") + text);
    if (!Chb_NotRemLogOrOut->isChecked())
        showIncomingMessage(text);
}

// The pop-up appears whatever the sound settings are. After it, either the chosen tune or the
// sound chain plays, not both; speech is part of the chain and so is not heard with the tune.
void MessageWindow::showIncomingMessage(const QString &text)
{
    if (!m_popup)
        m_popup = new MessagePopup;
    const MessageText m = MessageText::split(text);
    m_popup->showMessage(m.sender, text, Clock::now());
    if (!ChB_RemSound->isChecked())
        return;
    if (Rbtn_SoundS->isChecked()) {
        TunePlayer::instance()->play(cboPresetSounds->currentIndex());
        return;
    }
    soundChain()->play(m.sender, m.recipients, m.body);
}

// Created at the first message that needs it. The folder is made beforehand, and mkpath accepts
// one that already exists.
MessageSoundChain *MessageWindow::soundChain()
{
    if (!m_sounds) {
        const QString folder = DataFolder::path() + QStringLiteral("/sound/msg");
        QDir().mkpath(folder);
        m_sounds = new MessageSoundChain(folder, [this](const QString &text) { m_speaker->speak(text); }, this);
    }
    return m_sounds;
}

// The channel reports one recipient at a time; reports with the same body are joined so that one
// note covers them all. A repeated id is not added twice, but it still restarts the wait.
void MessageWindow::undelivered(const QString &id, const QString &name, const QString &body)
{
    if (SkipOfflineOffer) {
        // The unseen send asked for no offer: for every recipient of it.
        SkipOfflineOffer = false;
        // The one-time flag becomes a mark on the whole batch, as the first report clears it while
        // others may still follow.
        m_skipBatch = true;
    }
    for (Undelivered &u : m_undelivered) {
        if (u.body == body) {
            if (!u.ids.contains(id)) {
                u.ids << id;
                u.names << name;
            }
            m_noteTimer->start();
            return;
        }
    }
    m_undelivered << Undelivered{body, {id}, {name}};
    m_noteTimer->start();
}

void MessageWindow::leaveNotes()
{
    // List and mark are emptied before any question is asked. A report that comes in while a
    // dialog is open then starts a new batch instead of changing the list being walked.
    const QList<Undelivered> pending = std::exchange(m_undelivered, {});
    const bool skip = std::exchange(m_skipBatch, false);
    if (skip)
        return;
    for (const Undelivered &u : pending) {
        const QString names = u.names.join(QLatin1Char(','));
        const QString ids = u.ids.join(QLatin1Char(','));
        bool left = false;
        if (CHb_AutozNote->isChecked()) {
            left = UserMessages::saveMemoNote(ids, names, u.body, -3);
        } else if (Dialogs::confirm(names + QStringLiteral("不在线，刚才消息未收到，建议使用便签留言?确定"))) {
            left = UserMessages::saveMemoNote(ids, names, u.body, 0);
        }
        // A note that could not be saved is logged the same way as one the user declined.
        if (left)
            writeLine(stamp() + QStringLiteral("===== 已留言:") + names + QStringLiteral("登陆后，会看到  ====="));
        else
            writeLine(stamp() + QStringLiteral("===== 取消留言给:") + names + QStringLiteral("  ====="));
    }
}

// Runs once, from showEvent or sendUnseen, as ConnectOnShow is set to 0 at the end. The server
// address and own user are set before connecting.
void MessageWindow::firstShow()
{
    m_channel->Host = ServerSettings::ServerHost;
    m_channel->PortText = ServerSettings::ChatPort;
    m_channel->OwnUserId = QString::number(CurrentUserId);
    m_channel->OwnUserName = CurrentUserName;
    if (!m_channel->Host.trimmed().isEmpty())
        m_channel->connectToServer();
    // Filling the combo box can change its edit text. The text is kept and put back, so a message
    // set by presetMessage survives and can still be sent by sendUnseen.
    const QString text = CBB_Msg->currentText();
    QString prefix;
    LookupComboFill::fill(CBB_Msg, NotesModule, QuickMessageList, 0, false, prefix);
    if (voiceEnabled() && CBB_Msg->findText(VoiceInvitation) < 0)
        CBB_Msg->insertItem(0, VoiceInvitation);
    CBB_Msg->setEditText(text);
    if (TV_User->topLevelItemCount() == 0)
        loadUserTree();
    // Handed over while connecting: it goes out once connected.
    requestUsers();
    m_channel->LastFrameTime = Clock::now();
    ConnectOnShow = 0;
}

void MessageWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The user who sends is the one logged in now.
    m_channel->OwnUserId = QString::number(CurrentUserId);
    m_channel->OwnUserName = CurrentUserName;
    if (ConnectOnShow == 1)
        firstShow();
    // The list is the current tab after every show, so send goes by its ticks unless the user
    // changes the tab or the list is empty.
    PCtr_Left->setCurrentWidget(LV_User);
    Pnl_QvPhoneU->setVisible(voiceEnabled());
}

void MessageWindow::closeEvent(QCloseEvent *event)
{
    // The event is refused so that Qt does not close the window itself; closeByUser hides it
    // instead.
    event->ignore();
    closeByUser();
}

// Closing or minimising only hides: the connection and the conversation
// stay; the user chosen in the list is let go.
void MessageWindow::closeByUser()
{
    hide();
    if (PCtr_Left->currentWidget() == LV_User) {
        LV_User->clearSelection();
        RecipientNames = QStringLiteral("名称");
        // send refuses "-1", so an old recipient cannot be used again by accident. When the tree
        // tab is current, the chosen user is kept.
        RecipientIds = QStringLiteral("-1");
    }
}

void MessageWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
        // Hidden first: coming back from the minimised state shows the
        // window, which makes the list tab current.
        closeByUser();
        setWindowState(windowState() & ~Qt::WindowMinimized);
    }
    // Another window of the program took the focus, its own pop-up
    // included: the window steps aside (its conversation and connection
    // stay). The pop-up shows without taking the focus, so a message
    // arriving does not send the window away; a click into the pop-up does.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) {
        // The active window is null when the focus went to another program; the window then stays
        // where it is.
        QWidget *now = QApplication::activeWindow();
        if (now && now != this)
            hide();
    }
}
