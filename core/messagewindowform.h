#pragma once
#include <QString>

class QTreeWidget;

// The instant-message window ("TFmMyQVMSG", a window of the messaging
// subsystem) as the core's message sender fills it.
class MessageWindowForm
{
public:
    virtual ~MessageWindowForm() = default;

    int ConnectOnShow = 0;      // 1: the first show connects to the message server
    int CurrentUserId = 0;
    QString CurrentUserName;

    // The list of users to send to ("LV_User"): check state per user, the
    // user id in ItemRoles::Data.
    virtual QTreeWidget *userList() = 0;
    // The receivers' ids ("Edt_GetID").
    virtual void setReceiverIds(const QString &ids) = 0;
    // The receivers' names ("LBl_getUse") and the message ("CBB_Msg").
    virtual void presetMessage(const QString &receiverNames, const QString &text) = 0;
    // Sends the preset message without showing the window, and without the
    // offer to leave a note for receivers who are off line; false (after
    // telling the user) when it could not be sent.
    virtual bool sendUnseen() { return false; }
};
