/*
 * Shows one VoiceCall as a small window and passes input and output between the two. Button clicks
 * go straight to the call's methods, and the call's signals set the status line, the clock, the
 * enabled buttons and the sounds. The opener fills in peer and state through the setters before
 * showing the window, because showEvent() supplies the own name and then lets the call start
 * itself. Closing the window ends the call and its connection.
 */
#include "voicetool.h"

#include "callsoundplayer.h"
#include "deviceaudioport.h"
#include "tuneplayer.h"
#include "voicecall.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <session.h>
#include <smallimages.h>
#include <datafolder.h>
#include <usermessages.h>
#include <loginuserpicker.h>
#include <serversettings.h>

namespace {
QToolButton *voiceButton(QWidget *parent, const char *name, const QString &text, const QString &hint = QString())
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}
} // namespace

VoiceTool::VoiceTool(QWidget *parent)
    : PopupWindow(QColor(0xEE, 0xF3, 0xE8), parent)
    , m_call(new VoiceCall(this))
    , m_audio(new DeviceAudioPort(this))
{
    setObjectName(QStringLiteral("TFmMyQvPhone"));
    setWindowTitle(QStringLiteral("Varnello语音通V1.0"));
    // The window deletes itself once it is closed, so a pointer kept elsewhere is not valid after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    m_sounds = new CallSoundPlayer(DataFolder::path() + QStringLiteral("/sound/phone"), this);
    m_call->Host = ServerSettings::ServerHost;
    m_call->PortText = ServerSettings::PhonePort;
    // The call uses the port without owning it; both are children of this window.
    m_call->setAudio(m_audio);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 8);
    auto *title = new QLabel(QStringLiteral("Varnello语音通V1.0"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    auto *peer = new QHBoxLayout;
    SBtn_Peer = voiceButton(this, "SBtn_Peer", QStringLiteral("对方"), QStringLiteral("点击选择对方名称"));
    // The peer is chosen by clicking the picture, the name or the button.
    Img_You = voiceButton(this, "Img_You", QString(), QStringLiteral("点击选择对方名称"));
    Img_You->setIcon(SmallImages::icon(SmallImages::UserOnline));
    Img_You->setIconSize(QSize(32, 32));
    Img_You->setAutoRaise(true);
    Lbl_YouInfo = new QLabel(VoiceCall::NoPeer, this);
    Lbl_YouInfo->setObjectName(QStringLiteral("Lbl_YouInfo"));
    Lbl_YouInfo->setToolTip(QStringLiteral("点击选择对方名称"));
    Lbl_YouInfo->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so eventFilter() turns a mouse release on the name into a
    // click.
    Lbl_YouInfo->installEventFilter(this);
    peer->addWidget(Img_You);
    Lbl_Time = new QLabel(this);
    Lbl_Time->setObjectName(QStringLiteral("Lbl_Time"));
    Lbl_Time->hide();
    peer->addWidget(SBtn_Peer);
    peer->addWidget(Lbl_YouInfo, 1);
    peer->addWidget(Lbl_Time);
    layout->addLayout(peer);
    Lbl_LBinfo = new QLabel(QStringLiteral("提示：等待操作>>>"), this);
    Lbl_LBinfo->setObjectName(QStringLiteral("Lbl_LBinfo"));
    layout->addWidget(Lbl_LBinfo);
    auto *buttons = new QGridLayout;
    SBtn_Call = voiceButton(this, "SBtn_Call", QStringLiteral("呼叫"), QStringLiteral("呼叫对方"));
    SBtn_Answer = voiceButton(this, "SBtn_Answer", QStringLiteral("接听"), QStringLiteral("接听呼叫"));
    SBtn_HangUp = voiceButton(this, "SBtn_HangUp", QStringLiteral("挂断"));
    SBtn_SoundOn = voiceButton(this, "SBtn_SoundOn", QStringLiteral("打开声音"));
    SBtn_SoundOff = voiceButton(this, "SBtn_SoundOff", QStringLiteral("关闭声音"));
    SBtn_Close = voiceButton(this, "SBtn_Close", QStringLiteral("关闭"));
    SBtn_SoundOn->setCheckable(true);
    SBtn_SoundOff->setCheckable(true);
    // Matches the start of a call object, whose audio port is not opened until switchAudio(true).
    SBtn_SoundOff->setChecked(true);
    // A button group is exclusive by default: checking one of the two buttons releases the other,
    // which the audioSwitched handler relies on.
    auto *soundGroup = new QButtonGroup(this);
    soundGroup->addButton(SBtn_SoundOn);
    soundGroup->addButton(SBtn_SoundOff);
    buttons->addWidget(SBtn_Call, 0, 0);
    buttons->addWidget(SBtn_Answer, 0, 1);
    buttons->addWidget(SBtn_HangUp, 0, 2);
    buttons->addWidget(SBtn_SoundOn, 1, 0);
    buttons->addWidget(SBtn_SoundOff, 1, 1);
    buttons->addWidget(SBtn_Close, 1, 2);
    layout->addLayout(buttons);
    // Taken after all the rows are in the layout, as the size hint depends on them; the width is
    // at least 260.
    setFixedSize(sizeHint().expandedTo(QSize(260, 0)));

    connect(SBtn_Call, &QToolButton::clicked, m_call, &VoiceCall::call);
    connect(SBtn_Answer, &QToolButton::clicked, m_call, &VoiceCall::answer);
    connect(SBtn_HangUp, &QToolButton::clicked, m_call, &VoiceCall::hangUp);
    connect(SBtn_Close, &QToolButton::clicked, this, &QWidget::close);
    connect(SBtn_Peer, &QToolButton::clicked, this, &VoiceTool::pickPeer);
    connect(Img_You, &QToolButton::clicked, this, &VoiceTool::pickPeer);
    // clicked is not emitted by setChecked(), so the audioSwitched handler can set these buttons
    // without switching the audio again.
    connect(SBtn_SoundOn, &QToolButton::clicked, m_call, [this] { m_call->switchAudio(true); });
    connect(SBtn_SoundOff, &QToolButton::clicked, m_call, [this] { m_call->switchAudio(false); });

    connect(m_call, &VoiceCall::statusChanged, Lbl_LBinfo, &QLabel::setText);
    connect(m_call, &VoiceCall::sound, this, &VoiceTool::playSound);
    connect(m_call, &VoiceCall::buttonsChanged, this, [this](bool callOn, bool answerOn) {
        SBtn_Call->setEnabled(callOn);
        SBtn_Answer->setEnabled(answerOn);
    });
    connect(m_call, &VoiceCall::clockChanged, this, [this](const QString &text, bool visible) {
        Lbl_Time->setText(text);
        Lbl_Time->setVisible(visible);
    });
    // Follows the real result, not the click: when the device fails to open, the signal carries
    // false and the check goes back to the "off" button.
    connect(m_call, &VoiceCall::audioSwitched, this, [this](bool open) {
        (open ? SBtn_SoundOn : SBtn_SoundOff)->setChecked(true);
    });
    connect(m_call, &VoiceCall::noteToPeer, this, [](const QString &peerName, const QString &text) {
        UserMessages::send(QString(), text, peerName, 0, -2);
    });
    // The tune player is shared by the whole program. The connection ends with the label, so a
    // closed window gets no more texts.
    connect(TunePlayer::instance(), &TunePlayer::unavailable, Lbl_LBinfo, &QLabel::setText);
}

VoiceTool::~VoiceTool() = default;

void VoiceTool::playSound(const QString &name, int kind)
{
    m_sounds->play(name, kind);
}

QString VoiceTool::callState() const
{
    return m_call->State;
}

// Writes the state directly: no frame is sent and no signal emitted. With "CALL" set before the
// window is shown, startState() places the call; any other value leaves it waiting.
void VoiceTool::setCallState(const QString &state)
{
    m_call->State = state;
}

QString VoiceTool::peerName() const
{
    return m_call->PeerName;
}

// Call and label are set together; with the label alone changed, call() would still ring the
// former peer.
void VoiceTool::setPeerName(const QString &name)
{
    m_call->PeerName = name;
    Lbl_YouInfo->setText(name);
}

// Changes the status line alone, and the text stays until the call's next status signal replaces
// it.
void VoiceTool::setCallInfo(const QString &text)
{
    Lbl_LBinfo->setText(text);
}

// The time label appears with the first tick, one interval later, not at once.
void VoiceTool::startConnectionClock()
{
    m_call->startClock();
}

void VoiceTool::pickPeer()
{
    QString chosen;
    // The placeholder is not a user name, so the picker is given an empty selection in its place.
    LoginUserPicker::choose(m_call->PeerName == VoiceCall::NoPeer ? QString() : m_call->PeerName, 1, chosen);
    // One trailing comma is cut from the picker's answer, so "A," becomes "A". If nothing is left,
    // the present peer is kept.
    if (chosen.endsWith(QLatin1Char(',')))
        chosen.chop(1);
    if (!chosen.isEmpty())
        setPeerName(chosen);
}

bool VoiceTool::eventFilter(QObject *watched, QEvent *event)
{
    // Acts on the release of the left button over the name; returning true ends the event there,
    // while other events go on to the base class.
    if (watched == Lbl_YouInfo && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        pickPeer();
        return true;
    }
    return PopupWindow::eventFilter(watched, event);
}

void VoiceTool::showEvent(QShowEvent *event)
{
    PopupWindow::showEvent(event);
    // Must come before startState(), which compares the peer with the own name to refuse a call to
    // oneself and sends it in the call frame.
    m_call->OwnName = session().CurrentUserName;
    Lbl_YouInfo->setText(m_call->PeerName);
    m_call->startState();
}

void VoiceTool::closeEvent(QCloseEvent *event)
{
    // Stops a ringing tone before the call is closed. closeCall() hangs up and emits the hang-up
    // sound through playSound(), so stopping afterwards would cut that sound off.
    m_sounds->stop();
    m_call->closeCall();
    PopupWindow::closeEvent(event);
}
