/*
 * Builds the frameless login window in code and handles login, password change, user search and
 * the autostart option; with a LockUser of 0 or more it acts as the lock screen. The constructor
 * creates and connects the widgets, and the first show event runs FormShow(), which fixes the
 * size, loads the users and preselects one. A login then checks the password through LoginService
 * and fills the shared session, which the destructor reads to decide whether the main window may
 * go on. The user combo, the hidden group combo and m_users hold the same users in the same order,
 * so one index serves all three.
 */
#include "logindialog.h"

#include "autostartentry.h"
#include "topbarart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <dialogs.h>
#include <session.h>
#include <waitcursor.h>
#include <usersettings.h>
#include <loginsession.h>
#include <serversettings.h>

namespace {
constexpr int kWidth = 405;
constexpr int kBannerHeight = 162;
// Also the amount by which the window grows while the password panel is open, so the panel's fixed
// height and setPasswordPanelShown() must both use it.
constexpr int kPanelHeight = 60;

QPushButton *makeButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Enter in the password box logs in; no button may take it as well.
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setMinimumWidth(72);
    return b;
}

QLineEdit *makeEdit(const QString &name, QWidget *parent, bool masked)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    if (masked)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

// Draws the search icon in code. The circle spans 2 to 10.5 and its 2 pixel pen adds 1 on each
// side; the handle ends at 14 plus half of 2.5, so both stay inside the 16 pixel square.
QPixmap magnifier()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x2E, 0x5C, 0x96), 2));
    p.drawEllipse(QRectF(2, 2, 8.5, 8.5));
    p.setPen(QPen(QColor(0x2E, 0x5C, 0x96), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14, 14));
    return pm;
}
} // namespace

LoginDialog::LoginDialog(int LockUser, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , LockUser(LockUser)
{
    setObjectName(QStringLiteral("FmMyLogin"));
    setWindowTitle(QStringLiteral("用户登陆"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF7, 0xFB));
    setPalette(pal);

    Img_Main = new QLabel(this);
    Img_Main->setObjectName(QStringLiteral("Img_Main"));
    Img_Main->setFixedSize(kWidth, kBannerHeight);
    Img_Main->setPixmap(TopBarArt::banner(kWidth, kBannerHeight));
    // A frameless window has no title bar to drag, so eventFilter() watches the banner's mouse
    // events instead.
    Img_Main->installEventFilter(this);
    Lbl_prodver = new QLabel(Img_Main);
    Lbl_prodver->setObjectName(QStringLiteral("Lbl_prodver"));
    Lbl_prodver->setStyleSheet(QStringLiteral("color: white;"));
    // Measured from the banner's lower edge: the top is 162 - 26 = 136 and the bottom 156, leaving
    // 6 pixels below the text, with 12 on either side.
    Lbl_prodver->setGeometry(12, kBannerHeight - 26, kWidth - 24, 20);
    Lbl_prodver->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *body = new QWidget(this);
    // Extra height goes below the buttons, not between the rows.
    body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(28, 14, 28, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);

    CbB_User = new QComboBox(body);
    CbB_User->setObjectName(QStringLiteral("CbB_User"));
    Img_SearchUser = new QToolButton(body);
    Img_SearchUser->setObjectName(QStringLiteral("Img_SearchUser"));
    Img_SearchUser->setIcon(magnifier());
    Img_SearchUser->setAutoRaise(true);
    Img_SearchUser->setToolTip(QStringLiteral("查找用户"));
    grid->addWidget(new QLabel(QStringLiteral("用户："), body), 0, 0);
    grid->addWidget(CbB_User, 0, 1);
    grid->addWidget(Img_SearchUser, 0, 2);

    // The search line keeps its room while hidden, so showing it moves nothing.
    auto *searchRow = new QWidget(body);
    searchRow->setFixedHeight(24);
    auto *searchLayout = new QHBoxLayout(searchRow);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    Edit_SerachUser = makeEdit(QStringLiteral("Edit_SerachUser"), searchRow, false);
    Edit_SerachUser->setPlaceholderText(QStringLiteral("查找用户"));
    Sbtn_Search = new QToolButton(searchRow);
    Sbtn_Search->setObjectName(QStringLiteral("Sbtn_Search"));
    Sbtn_Search->setText(QStringLiteral("查找"));
    searchLayout->addWidget(Edit_SerachUser, 1);
    searchLayout->addWidget(Sbtn_Search);
    Edit_SerachUser->hide();
    Sbtn_Search->hide();
    grid->addWidget(searchRow, 1, 1, 1, 2);

    Edt_PassWord = makeEdit(QStringLiteral("Edt_PassWord"), body, true);
    grid->addWidget(new QLabel(QStringLiteral("密码："), body), 2, 0);
    grid->addWidget(Edt_PassWord, 2, 1, 1, 2);

    Chb_hitloginfo = new QCheckBox(QStringLiteral("以后不再提示：首次登陆用户:admin 密码：空（没有密码）"), body);
    Chb_hitloginfo->setObjectName(QStringLiteral("Chb_hitloginfo"));
    grid->addWidget(Chb_hitloginfo, 3, 0, 1, 3);

    auto *optionRow = new QHBoxLayout;
    Chb_autorun = new QCheckBox(QStringLiteral("登陆自动启动"), body);
    Chb_autorun->setObjectName(QStringLiteral("Chb_autorun"));
    Lbl_reminfo = new QLabel(body);
    Lbl_reminfo->setObjectName(QStringLiteral("Lbl_reminfo"));
    Lbl_reminfo->setStyleSheet(QStringLiteral("color: black;"));
    Lbl_reminfo->hide();
    Lb_UserCount = new QLabel(body);
    Lb_UserCount->setObjectName(QStringLiteral("Lb_UserCount"));
    Lb_UserCount->hide();
    optionRow->addWidget(Chb_autorun);
    optionRow->addStretch(1);
    optionRow->addWidget(Lbl_reminfo);
    optionRow->addWidget(Lb_UserCount);
    grid->addLayout(optionRow, 4, 0, 1, 3);

    auto *buttons = new QHBoxLayout;
    BitBtn_ModPw = makeButton(QStringLiteral("BitBtn_ModPw"), QStringLiteral("改密码"), body);
    BitBtn_Set = makeButton(QStringLiteral("BitBtn_Set"), QStringLiteral("网络设置"), body);
    BitBtn_Set->hide(); // no network settings in this system
    BitBtn_Login = makeButton(QStringLiteral("BitBtn_Login"), QStringLiteral("登陆"), body);
    BitBtn_Cancel = makeButton(QStringLiteral("BitBtn_Cancel"), QStringLiteral("取消"), body);
    buttons->addWidget(BitBtn_ModPw);
    buttons->addWidget(BitBtn_Set);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn_Login);
    buttons->addWidget(BitBtn_Cancel);
    // Row 5 holds no widget; its minimum height makes the gap above the buttons.
    grid->setRowMinimumHeight(5, 8);
    grid->setColumnStretch(1, 1);
    grid->addLayout(buttons, 6, 0, 1, 3);

    // Never shown: it keeps the group name of each user at the same row as CbB_User, and
    // CbB_UserChange() copies the matching one into the read-only edit.
    CBB_sUGroupName = new QComboBox(body);
    CBB_sUGroupName->setObjectName(QStringLiteral("CBB_sUGroupName"));
    CBB_sUGroupName->hide();
    Edit_sUGroupName = makeEdit(QStringLiteral("Edit_sUGroupName"), body, false);
    Edit_sUGroupName->setReadOnly(true);
    Edit_sUGroupName->hide();

    Pnl_ModPw = new QWidget(this);
    Pnl_ModPw->setObjectName(QStringLiteral("Pnl_ModPw"));
    Pnl_ModPw->setFixedHeight(kPanelHeight);
    auto *panel = new QGridLayout(Pnl_ModPw);
    panel->setContentsMargins(28, 2, 28, 6);
    panel->setVerticalSpacing(4);
    Edt_ModPw = makeEdit(QStringLiteral("Edt_ModPw"), Pnl_ModPw, true);
    Edt_ModPw2 = makeEdit(QStringLiteral("Edt_ModPw2"), Pnl_ModPw, true);
    SBtn_ModPwOk = makeButton(QStringLiteral("SBtn_ModPwOk"), QStringLiteral("确认修改"), Pnl_ModPw);
    SBtn_ModPwClo = new QToolButton(Pnl_ModPw);
    SBtn_ModPwClo->setObjectName(QStringLiteral("SBtn_ModPwClo"));
    SBtn_ModPwClo->setText(QStringLiteral("关闭"));
    panel->addWidget(new QLabel(QStringLiteral("新密码："), Pnl_ModPw), 0, 0);
    panel->addWidget(Edt_ModPw, 0, 1);
    panel->addWidget(SBtn_ModPwOk, 0, 2);
    panel->addWidget(new QLabel(QStringLiteral("确认新密码："), Pnl_ModPw), 1, 0);
    panel->addWidget(Edt_ModPw2, 1, 1);
    panel->addWidget(SBtn_ModPwClo, 1, 2);
    Pnl_ModPw->hide();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(Img_Main);
    outer->addWidget(body);
    outer->addStretch(1);
    outer->addWidget(Pnl_ModPw); // aligned to the bottom

    connect(BitBtn_Login, &QPushButton::clicked, this, &LoginDialog::BitBtn_LoginClick);
    connect(Edt_PassWord, &QLineEdit::returnPressed, this, &LoginDialog::BitBtn_LoginClick);
    connect(BitBtn_Cancel, &QPushButton::clicked, this, &LoginDialog::BitBtn_CancelClick);
    connect(BitBtn_ModPw, &QPushButton::clicked, this, &LoginDialog::BitBtn_ModPwClick);
    connect(SBtn_ModPwOk, &QPushButton::clicked, this, &LoginDialog::SBtn_ModPwOkClick);
    connect(SBtn_ModPwClo, &QToolButton::clicked, this, &LoginDialog::SBtn_ModPwCloClick);
    connect(Img_SearchUser, &QToolButton::clicked, this, &LoginDialog::Img_SearchUserClick);
    connect(Sbtn_Search, &QToolButton::clicked, this, &LoginDialog::Sbtn_SearchClick);
    // The signal's text argument is dropped and the slot reads the edit itself, so the search runs
    // on every change of the text and again on Enter.
    connect(Edit_SerachUser, &QLineEdit::textChanged, this, &LoginDialog::Sbtn_SearchClick);
    connect(Edit_SerachUser, &QLineEdit::returnPressed, this, &LoginDialog::Sbtn_SearchClick);
    connect(CbB_User, &QComboBox::currentIndexChanged, this, &LoginDialog::CbB_UserChange);
    // clicked comes only from the user, not from setChecked(). Unticking writes nothing, so a
    // stored "1" stays.
    connect(Chb_hitloginfo, &QCheckBox::clicked, this, [](bool checked) {
        if (checked)
            UserSettings::write(QStringLiteral("rm_uxlogremfrna"), QStringLiteral("1"));
    });
    connect(Chb_autorun, &QCheckBox::clicked, this, [this](bool checked) { AutorunSetting(checked, 0); });

    // Mode 1 only asks for the present state, so the first argument has no effect here.
    Chb_autorun->setChecked(AutorunSetting(Chb_autorun->isChecked(), 1));

    // The lock screen keeps the locking user and offers no password change.
    if (LockUser >= 0) {
        CbB_User->setEnabled(false);
        Img_SearchUser->hide();
        BitBtn_ModPw->setEnabled(false);
    }
    // A first size only; FormShow() works out BaseHeight from the real layout and sets the size
    // again.
    setFixedSize(kWidth, BaseHeight);
}

LoginDialog::~LoginDialog()
{
    // Without a login (or still locked) the program ends with this window.
    const Session &s = session();
    // Both conditions are needed: a locked session may still have LoggedIn at 1, and closing the
    // lock screen then must pass 0.
    LoginSession::setMainWindow(s.LoggedIn == 1 && s.LockScreenMode == 0 ? 1 : 0);
}

void LoginDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Runs FormShow() once per dialog, so hiding and showing it again neither reloads the users
    // nor moves the window back to the centre.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void LoginDialog::FormShow()
{
    // The login button's place at the rows' natural height (the window's
    // own geometry may not have settled yet); the rows sit under the banner.
    QWidget *body = BitBtn_Login->parentWidget();
    // Resizing and activating the layout forces the rows into place now; without that the button's
    // y() below could still be its position before layout.
    body->resize(kWidth, body->sizeHint().height());
    body->layout()->activate();
    // y() is relative to the body, so the banner's height is added, plus 60 for the button and the
    // space under it. A button at y 180 gives 162 + 180 + 60 = 402; below y 58 the floor of 280
    // applies.
    BaseHeight = qMax(Img_Main->height() + BitBtn_Login->y() + 60, 280);
    setFixedSize(kWidth, BaseHeight);
    // Centred after the size is set, because rect().center() has to be half of the final size.
    if (QScreen *scr = QGuiApplication::primaryScreen())
        move(scr->availableGeometry().center() - rect().center());

    if (UserSettings::read(QStringLiteral("rm_uxlogremfrna")) == QLatin1String("1"))
        Chb_hitloginfo->hide();
    const Session &s = session();
    Lbl_prodver->setText(s.ProductTitle);
    setWindowTitle(QStringLiteral("用户登陆 ") + s.ServerStatusText);

    LoadLoginUsers(CbB_User, CBB_sUGroupName);
    const QString lastUser = UserSettings::read(QStringLiteral("ZR4logu"));
    // Covers both a failed read and an empty user list, since either leaves the combo without
    // rows.
    if (CbB_User->count() == 0) {
        Lbl_reminfo->setText(QStringLiteral("读取登陆用户失败"));
        Lbl_reminfo->show();
    } else {
        LoginService::readDataVersions();
        // A normal login (-1) starts from the last user who logged in, the lock screen from the
        // session's user. The match is exact, so "Admin" does not find "admin"; an unknown name
        // gives -1 and leaves nothing selected.
        CbB_User->setCurrentIndex(CbB_User->findText(LockUser == -1 ? lastUser : s.CurrentUserName,
                                                     Qt::MatchExactly | Qt::MatchCaseSensitive));
        CbB_UserChange(CbB_User->currentIndex());
    }
    Edt_PassWord->setFocus();
}

// Fills both combos in one pass so that their rows stay paired. When reading fails it returns
// before anything is cleared, and the former lists and m_users remain in step.
void LoginDialog::LoadLoginUsers(QComboBox *UserCombo, QComboBox *GroupCombo)
{
    QList<SysUserRow> users;
    if (!LoginService::loadLoginUsers(users)) {
        Dialogs::info(QStringLiteral("读取登陆用户失败"));
        return;
    }
    m_users = users;
    // The first item added to an empty combo becomes current and would signal CbB_UserChange()
    // before the group combo has its row.
    const QSignalBlocker block(UserCombo);
    UserCombo->clear();
    GroupCombo->clear();
    for (const auto &u : users) {
        // The id travels as item data; selectedUserId() reads it back from there.
        UserCombo->addItem(u.sUserName, u.iUserID);
        GroupCombo->addItem(u.sUGroupName);
    }
    // Undoes the automatic choice of the first row, so a user is selected only by FormShow() or by
    // hand.
    UserCombo->setCurrentIndex(-1);
}

void LoginDialog::CbB_UserChange(int index)
{
    if (index < 0)
        return;
    CBB_sUGroupName->setCurrentIndex(index);
    Edit_sUGroupName->setText(CBB_sUGroupName->currentText());
}

// Gives -1 when no user is selected, the same value LockUser has when nothing is locked.
int LoginDialog::selectedUserId() const
{
    return CbB_User->currentIndex() < 0 ? -1 : CbB_User->currentData().toInt();
}

void LoginDialog::BitBtn_LoginClick()
{
    const QString userText = CbB_User->currentText();
    if (userText.isEmpty()) {
        // isHidden() tells whether the box itself was hidden, whatever the state of its parents.
        // While it is still offered, the message also mentions the first trial without a password.
        Dialogs::info(!Chb_hitloginfo->isHidden() ? QStringLiteral("请选择登陆用户,如果首次试用没有密码！")
                                                   : QStringLiteral("请选择登陆用户！"));
        // Selects the first user as a suggestion but does not log in; the button has to be pressed
        // again.
        if (CbB_User->count() > 0)
            CbB_User->setCurrentIndex(0);
        return;
    }
    // The same setting as the checkbox writes: once a login has been tried with a user selected,
    // FormShow() hides the hint in later dialogs.
    UserSettings::write(QStringLiteral("rm_uxlogremfrna"), QStringLiteral("1"));
    WaitCursor wait;
    LoginService::loadProductLineSwitches();

    Session &s = session();
    const int id = selectedUserId();
    // Checked before the session is written, so a refused user does not replace the locking one.
    // With LockUser 7, id 9 is turned away; with -1 the test is skipped.
    if (LockUser >= 0 && id != LockUser) {
        Dialogs::info(QStringLiteral("当前系统被锁定，只能由锁定人登陆"));
        return;
    }
    s.LoginUserId = id;
    s.CurrentUserName = userText;
    if (!CheckPassword(userText, Edt_PassWord->text().trimmed(), 0, id)) {
        Dialogs::error(QStringLiteral("登陆失败！"));
        return;
    }
    // Stored only after the password was accepted; FormShow() reads it to preselect this user next
    // time.
    UserSettings::write(QStringLiteral("ZR4logu"), userText);
    ServerSettings::LoginName = userText;
    s.CurrentUserName = userText;
    s.LoggedIn = 1;
    LoginSession::loadUser(id);
    LoginSession::stampLogin(s.LoginUserId, 1);
    // Must be 0, with LoggedIn at 1, before the dialog is destroyed, or the destructor passes 0
    // for the main window despite the login.
    s.LockScreenMode = 0;
    accept();
}

// Only the id and the password decide; the user name and the third argument are ignored.
bool LoginDialog::CheckPassword(const QString &, const QString &Password, int, int UserId)
{
    return LoginService::CheckPassword(UserId, Password);
}

// Does not ask for the old password; SBtn_ModPwOkClick() has to check that first.
bool LoginDialog::SavePassword(const QString &NewPassword, int UserId)
{
    return LoginService::SavePassword(NewPassword, UserId);
}

void LoginDialog::BitBtn_CancelClick()
{
    if (session().LockScreenMode == 1)
        LoginSession::setMainWindow(0);
    // The class name is required: a plain reject() would call the override below, which calls this
    // method again without end.
    QDialog::reject();
}

// Escape and closing the window arrive here in a QDialog, so they take the same path as the cancel
// button.
void LoginDialog::reject()
{
    BitBtn_CancelClick();
}

// The fixed size must follow the panel: with a BaseHeight of 402 the window becomes 462 high when
// it opens and 402 again when it closes.
void LoginDialog::setPasswordPanelShown(bool shown)
{
    Pnl_ModPw->setVisible(shown);
    setFixedSize(kWidth, shown ? BaseHeight + kPanelHeight : BaseHeight);
}

void LoginDialog::BitBtn_ModPwClick()
{
    // Toggles the panel: hidden means show it, and the other way round.
    setPasswordPanelShown(Pnl_ModPw->isHidden());
}

void LoginDialog::SBtn_ModPwCloClick()
{
    setPasswordPanelShown(false);
}

void LoginDialog::SBtn_ModPwOkClick()
{
    // Trimmed like the password at login, so a new password typed with outer spaces still matches
    // later.
    const QString newPw = Edt_ModPw->text().trimmed();
    const QString confirm = Edt_ModPw2->text().trimmed();
    if (CbB_User->currentText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请先选择要修改密码的用户！"));
    } else if (newPw.isEmpty()) {
        Dialogs::info(QStringLiteral("请录入新密码！"));
    } else if (confirm.isEmpty()) {
        Dialogs::info(QStringLiteral("请录入再次确认新密码！"));
    } else if (newPw != confirm) {
        Dialogs::info(QStringLiteral("新密码和再次确认新密码不一样，请重新录入新密码！"));
    } else if (!CheckPassword(CbB_User->currentText(), Edt_PassWord->text().trimmed(), 0, selectedUserId())) {
        Dialogs::info(QStringLiteral("原密码错误，请重新录入！"));
        Edt_PassWord->setFocus();
    } else if (!SavePassword(newPw, selectedUserId())) {
        Dialogs::info(QStringLiteral("修改密码失败！"));
        Edt_ModPw->setFocus();
    } else {
        // Reached only when every check and the save succeeded; after any failure the panel stays
        // open with its entries, so the user can correct them.
        setPasswordPanelShown(false);
        Edt_ModPw->clear();
        Edt_ModPw2->clear();
        Dialogs::info(QStringLiteral("修改密码成功，请用新密码登陆！"));
    }
}

void LoginDialog::Img_SearchUserClick()
{
    // The lock screen disables the user combo, and a search must not change its selection.
    if (!CbB_User->isEnabled())
        return;
    const bool show = Edit_SerachUser->isHidden();
    Edit_SerachUser->setVisible(show);
    Sbtn_Search->setVisible(show);
    if (show)
        Edit_SerachUser->setFocus();
}

void LoginDialog::Sbtn_SearchClick()
{
    const int i = LoginService::findUser(m_users, Edit_SerachUser->text());
    // findUser() gives a position in m_users, which is also the combo's row. Anything outside the
    // rows leaves the selection alone; a new row reaches CbB_UserChange() through the combo's
    // signal.
    if (i >= 0 && i < CbB_User->count())
        CbB_User->setCurrentIndex(i);
}

// Mode 0 switches autostart on or off, mode 1 reads it, and any other mode gives false. The result
// says whether autostart is on, not whether the call succeeded: switching it off gives false.
bool LoginDialog::AutorunSetting(bool Checked, int Mode)
{
    bool ok = false;
    // setOn() has to stand on the left: with Checked first, unticking the box would skip the call
    // and leave the entry as it was.
    if (Mode == 0)
        ok = AutostartEntry::setOn(Checked, QCoreApplication::applicationFilePath()) && Checked;
    else if (Mode == 1)
        ok = AutostartEntry::isOn();
    // Brings the box in line when autostart is off: if ticking it fails in setOn(), the tick is
    // removed again. Signals are blocked so that this correction does not look like a change.
    if (!ok && Chb_autorun) {
        const QSignalBlocker block(Chb_autorun);
        Chb_autorun->setChecked(false);
    }
    return ok;
}

void LoginDialog::paintEvent(QPaintEvent *e)
{
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setPen(QColor(0x1B, 0x3F, 0x73));
    // A one pixel pen draws the right and bottom edges just outside the rectangle's size, so it is
    // made one smaller to keep them inside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

bool LoginDialog::eventFilter(QObject *watched, QEvent *e)
{
    // Dragging the banner with the left button moves the borderless window.
    if (watched == Img_Main) {
        // The cast is made for any event, so me may be used only after the type test in each
        // condition.
        auto *me = static_cast<QMouseEvent *>(e);
        if (e->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
            m_dragging = true;
            // The offset keeps the grabbed point under the pointer. Pressed at (500, 300) with the
            // window at (400, 200) it is (100, 100); moving to (520, 310) puts the window at (420,
            // 210).
            m_dragOffset = me->globalPosition().toPoint() - frameGeometry().topLeft();
        } else if (e->type() == QEvent::MouseMove && m_dragging && me->buttons() == Qt::LeftButton) {
            // Move events report no single button(), so buttons() is compared; holding a second
            // button as well pauses the drag.
            move(me->globalPosition().toPoint() - m_dragOffset);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            m_dragging = false;
        }
    }
    return QDialog::eventFilter(watched, e);
}
