#pragma once
#include "messageframe.h"
#include "messagepopup.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <messagewindowform.h>
#include <smallimages.h>

class MessageChannel;
class MessageSoundChain;
class MessageSpeaker;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The instant-message window "消息通" ("TFmMyQVMSG"): the users with their
// presence, the conversation, sending to one or several users, pop-ups and
// sounds for what arrives, messages to users who are off line left as memo
// notes, and the start of voice calls. One for the program; closing only
// hides it, so the connection lives on.
class MessageWindow : public QWidget, public MessageWindowForm
{
    Q_OBJECT
public:
    explicit MessageWindow(QWidget *parent = nullptr);
    ~MessageWindow() override;

    // Icons of users on and off line (numbers of the small image list).
    static constexpr int OnlineImage = SmallImages::UserOnline;
    static constexpr int OfflineImage = SmallImages::UserOffline;
    static const QString VoiceInvitation; // "呼叫语音通话"

    QTreeWidget *userList() override { return LV_User; }
    void setReceiverIds(const QString &ids) override { RecipientIds = ids; }
    void presetMessage(const QString &receiverNames, const QString &text) override;
    bool sendUnseen() override;

    MessageChannel *channel() const { return m_channel; }
    MessagePopup *popup() const { return m_popup; }

    QString RecipientIds = QStringLiteral("-1");
    QString RecipientNames;
    int MessageCounter = 0;
    bool SkipOfflineOffer = false;
    int OnlineCount = 0;

    // "发送" (also Enter and the quick labels); true when the message went
    // out. Unseen, a message may wait for the connection being made.
    bool send(bool unseen = false);
    void refreshUsers();
    void loadUserTree();
    void updateUserList(const QString &ids, const QString &names);
    // The pop-up and the sounds of a message or a presence text.
    void showIncomingMessage(const QString &text);
    // What the sound card plays for what arrives (made on first use).
    MessageSoundChain *soundChain();
    // Voice calls exist from this data version on.
    static bool voiceEnabled();

    QLabel *Lbl_LBinfo = nullptr;
    QTabWidget *PCtr_Left = nullptr;
    QTreeWidget *TV_User = nullptr;
    QTreeWidget *LV_User = nullptr;
    QToolButton *Sbtn_SelAll = nullptr;
    QToolButton *Sbtn_UnSelAll = nullptr;
    QCheckBox *CHB_OlyShowO = nullptr;
    QWidget *Pnl_QvPhoneU = nullptr;
    QLabel *Lbl_TUID = nullptr;
    QToolButton *RBmpBtn_Phone = nullptr;
    QPlainTextEdit *Memo_Main = nullptr;
    QComboBox *CBB_Msg = nullptr;
    QToolButton *SBtn_Send = nullptr;
    QList<QToolButton *> QuickLabels;
    QWidget *Pnl_Set = nullptr;
    QCheckBox *ChB_RemSound = nullptr;
    QRadioButton *Rbtn_SoundC = nullptr;
    QRadioButton *Rbtn_SoundS = nullptr;
    QComboBox *cboPresetSounds = nullptr;
    QCheckBox *Chb_NotRemLogOrOut = nullptr;
    QCheckBox *CHb_AutozNote = nullptr;
    QToolButton *SBtn_Oper = nullptr;
    QMenu *PMN_Menu = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void closeByUser();
    void buildWindow();
    void readSettings();
    void firstShow();
    void writeLine(const QString &text);
    QString stamp() const;
    void requestUsers();
    void received(const MessageText &message);
    void presence(const QString &userName, bool online);
    void undelivered(const QString &id, const QString &name, const QString &body);
    void leaveNotes();
    void markAllOffline();
    void phoneClicked();
    void treeClicked(QTreeWidgetItem *item);
    void listClicked(QTreeWidgetItem *item);
    int tickedCount() const;
    void openVoice(const QString &peer);

    MessageChannel *m_channel = nullptr;
    MessageSpeaker *m_speaker = nullptr;
    MessageSoundChain *m_sounds = nullptr;
    QPointer<MessagePopup> m_popup;
    // Undelivered messages gathered until the server has told of every
    // recipient: one note per message, whatever the number of recipients.
    struct Undelivered
    {
        QString body;
        QStringList ids;
        QStringList names;
    };
    QList<Undelivered> m_undelivered;
    QTimer *m_noteTimer = nullptr;
    bool m_skipBatch = false;
};
