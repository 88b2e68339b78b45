/*
 * Turns receiver names into user ids and passes texts on either as memo notes or as instant
 * messages. send() with mode -2 files a note through saveMemoNote, and its other modes fill the
 * one message window, which is created on first need and reused afterwards. saveMemoNote drives
 * the registered note editor, or files through MemoNoteStore when no editor is registered. Windows
 * are found by name in the registry and reached through dynamic_cast, so a wrongly registered
 * class is logged and not used.
 */
#include "usermessages.h"

#include "coremodules.h"
#include "dispatchlog.h"
#include "formlauncher.h"
#include "itemroles.h"
#include "loginuserpicker.h"
#include "memonoteeditorform.h"
#include "memonotestore.h"
#include "messagesound.h"
#include "messagewindowform.h"
#include "moduleform.h"
#include "session.h"
#include "sysuserstore.h"
#include "windowregistry.h"
#include <QDialog>
#include <QPointer>
#include <QRegularExpression>
#include <QTreeWidget>
#include <datafolder.h>
#include <dialogs.h>
#include <grouprights.h>
#include <modalrunner.h>
#include <rights.h>
#include <storeresultnotice.h>
#include <waitcursor.h>

namespace {
// A QPointer turns null by itself when the window is deleted, so messageWindow() then returns null
// and the next send() creates a new window.
QPointer<QWidget> g_messageWindow;

// Splits a receiver list: at "," when it has one, else at ";", blanks also
// separating; empty parts are skipped.
QStringList splitNames(const QString &names)
{
    // A comma wins over a semicolon: "a;b,c" gives "a;b" and "c". Blanks split the parts further,
    // so "a,b c" gives three names.
    const QChar sep = names.contains(QLatin1Char(',')) ? QLatin1Char(',')
        : names.contains(QLatin1Char(';'))             ? QLatin1Char(';')
                                                       : QChar();
    // With neither separator the text is one name, blanks included: "A B" is not split, and it is
    // returned untrimmed.
    if (sep.isNull())
        return names.trimmed().isEmpty() ? QStringList() : QStringList{names};
    QStringList parts;
    for (const QString &p : names.split(sep))
        parts += p.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return parts;
}

// Names that match no user are told, so nobody believes they were reached.
void reportUnknownReceivers(const QStringList &unknown, const QString &what)
{
    if (!unknown.isEmpty())
        Dialogs::info(QStringLiteral("以下收件人不是系统用户，没有收到") + what + QStringLiteral("：")
                      + unknown.join(QLatin1Char(',')));
}

QString userIdText(const QString &name)
{
    const std::optional<int> id = SysUserStore::userIdByName(name);
    return id ? QString::number(*id) : QString();
}
} // namespace

int UserMessages::userIdByName(const QString &UserName)
{
    return SysUserStore::userIdByName(UserName).value_or(-10);
}

void UserMessages::userIdsByNames(const QString &Names, QString &Ids)
{
    Ids.clear();
    if (Names.trimmed().isEmpty())
        return;
    const bool separated = Names.contains(QLatin1Char(',')) || Names.contains(QLatin1Char(';'));
    // A lone name is looked up exactly as given, so a name with a blank inside it can still match.
    // If nobody has it, Ids stays empty.
    if (!separated) {
        Ids = userIdText(Names);
        return;
    }
    QStringList ids;
    for (const QString &name : splitNames(Names)) {
        const QString id = userIdText(name);
        // Names without a user are dropped, so Ids can hold fewer entries than Names, and the two
        // must not be matched up by position.
        if (!id.isEmpty())
            ids << id;
    }
    Ids = ids.join(QLatin1Char(','));
}

QWidget *UserMessages::messageWindow()
{
    return g_messageWindow;
}

void UserMessages::send(const QString &, const QString &Text, const QString &ReceiverNames, int ReceiverId, int Mode)
{
    if (Mode == -2) {
        // Each named user gets the note under his own name; names without a
        // user are reported instead of taking another user's place.
        QStringList names;
        // Grows in step with names, so that entry n of one list belongs to entry n of the other
        // when both are joined for saveMemoNote.
        QStringList ids;
        QStringList unknown;
        for (const QString &name : splitNames(ReceiverNames)) {
            const QString id = userIdText(name.trimmed());
            if (id.isEmpty()) {
                unknown << name.trimmed();
                continue;
            }
            names << name.trimmed();
            ids << id;
        }
        reportUnknownReceivers(unknown, QStringLiteral("便签"));
        // Passed on as -3, not -2: both save unseen, but -3 also turns off the editor's auto
        // message.
        saveMemoNote(ids.join(QLatin1Char(',')), names.join(QLatin1Char(',')), Text, -3);
        return;
    }

    // The instant-message window belongs to the messaging windows; without it
    // there is nothing to open, which the user is told.
    if (!g_messageWindow) {
        const WindowRegistry::Factory make = WindowRegistry::instance().named(QStringLiteral("TFmMyQVMSG"));
        if (!make) {
            FormLauncher::tellNotAvailable(QStringLiteral("TFmMyQVMSG"));
            return;
        }
        // Created without a parent, so closing or deleting a caller's window does not take the
        // message window with it.
        g_messageWindow = make(nullptr);
        if (!g_messageWindow)
            return;
        g_messageWindow->hide();
        // Its first show connects to the message server at once.
        if (auto *form = dynamic_cast<MessageWindowForm *>(g_messageWindow.data()))
            form->ConnectOnShow = 1;
    }
    QWidget *w = g_messageWindow;
    auto *form = dynamic_cast<MessageWindowForm *>(w);
    if (!form) {
        qCCritical(lcDispatch) << "TFmMyQVMSG is registered but is no message window";
        return;
    }
    // Set again on every call, because the window is reused from one message to the next.
    form->CurrentUserId = session().LoginUserId;
    form->CurrentUserName = session().CurrentUserName;
    QString names = ReceiverNames;
    QTreeWidget *users = form->userList();
    // From 0 upwards the receiver is ReceiverId alone; ReceiverNames is then only handed to
    // presetMessage, and the ticks in the user list are left as they are.
    if (Mode >= 0) {
        form->setReceiverIds(QString::number(ReceiverId));
    } else if (Mode < 0 && users && users->topLevelItemCount() > 0) {
        QString ids;
        // Several receivers are named with ","; anything else is one name.
        // Blanks around a name ("张三, 李四") are not part of it.
        const bool several = ReceiverNames.contains(QLatin1Char(','));
        QStringList wanted;
        for (const QString &n : several ? ReceiverNames.split(QLatin1Char(',')) : QStringList{ReceiverNames}) {
            if (!n.trimmed().isEmpty())
                wanted << n.trimmed();
        }
        // With a negative mode, blank receiver names address everyone in the list; names is then
        // rebuilt from the list entries.
        const bool all = ReceiverNames.trimmed().isEmpty();
        if (all)
            names.clear();
        QStringList found;
        for (int i = 0; i < users->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = users->topLevelItem(i);
            const QString id = item->data(0, ItemRoles::Data).toString();
            const bool on = all || wanted.contains(item->text(0));
            // Every entry is set, not just the matching ones, so ticks left from an earlier
            // message do not remain.
            item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
            if (!on)
                continue;
            found << item->text(0);
            if (all) {
                // Prepending reverses the list order: ids 1, 2, 3 become "3,2,1,". The names are
                // prepended the same way, so both strings keep the same order.
                ids.prepend(id + QLatin1Char(','));
                names.prepend(item->text(0) + QLatin1Char(','));
            } else {
                // With several receivers each id carries a trailing comma, as in "9,7,"; a single
                // receiver gives just "7".
                ids.prepend(id + (several ? QStringLiteral(",") : QString()));
            }
        }
        form->setReceiverIds(ids);
        QStringList unknown;
        for (const QString &n : wanted) {
            if (!found.contains(n))
                unknown << n;
        }
        if (!all)
            reportUnknownReceivers(unknown, QStringLiteral("消息"));
    }
    form->presetMessage(names, Text);
    // -3 sends at once, unseen; 1 connects the window without leaving it
    // on the screen.
    if (Mode == -3) {
        // Returning here skips show(), so sending does not bring up a hidden window.
        form->sendUnseen();
        return;
    }
    w->show();
    if (Mode == 1)
        w->hide();
}

bool UserMessages::saveMemoNote(const QString &ReceiverIds, const QString &ReceiverNames, const QString &Text, int Mode)
{
    const WindowRegistry::Factory make = WindowRegistry::instance().named(QStringLiteral("TFmEditMemoNote"));
    const QString rights = GroupRights::ofModule(Module::MemoNote);
    if (!make) {
        // No note editor yet: file the copies directly, as its hidden save would.
        if (Mode != -2 && Mode != -3)
            return false;
        if (!Rights::check(rights, 11, false))
            return true;
        MemoNoteStore store;
        store.SenderId = session().CurrentUserId;
        store.SenderName = session().CurrentUserDbName;
        // Ids and names are cut by the same rule, at "," or ";", with empty parts dropped: "3,,5"
        // gives two entries.
        StoreResultNotice::tell(
            store.fileNew(ReceiverIds.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts),
                          ReceiverNames.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts), Text));
        return true;
    }
    QWidget *w = make(nullptr);
    auto *editor = dynamic_cast<MemoNoteEditorForm *>(w);
    if (!editor) {
        qCCritical(lcDispatch) << "TFmEditMemoNote is registered but is no memo-note editor";
        // The object was created even though it has the wrong type, and it has no parent to free
        // it.
        delete w;
        return false;
    }
    if (auto *form = dynamic_cast<ModuleForm *>(w)) {
        form->ModuleNo = Module::MemoNote;
        // -1 stands where editMemoNote passes the id of an existing note, as this is a new one.
        form->RecordId = -1;
        form->PresetCategory = QStringLiteral("0001|所有便签");
        form->RightsText = rights;
        form->rolesApplied();
    }
    editor->ReceiverIds = ReceiverIds;
    editor->presetNote(ReceiverNames, Text);
    // Stays true for an unseen save if the editor is no QDialog and so has no result to ask for.
    bool result = true;
    if (Mode == -2 || Mode == -3) {
        if (Mode == -3)
            editor->setAutoMessage(false);
        // The attribute must be set before show(): the editor then goes through its normal show
        // handling without appearing, and pressSave() works on a shown form.
        w->setAttribute(Qt::WA_DontShowOnScreen);
        w->show();
        editor->pressSave();
        // A note that could not be filed is not reported as filed.
        if (auto *dlg = qobject_cast<QDialog *>(w))
            result = dlg->result() == QDialog::Accepted;
        // Closing comes after the result has been read, because closing a QDialog that is still
        // visible rejects it and would overwrite an accepted result.
        w->close();
    } else {
        auto *dlg = qobject_cast<QDialog *>(w);
        // An editor that is not a QDialog cannot be run here and counts as not saved.
        result = dlg && ModalRunner::run(dlg) == QDialog::Accepted;
    }
    // The editor has no parent, so this method owns it; its result has been copied by now.
    delete w;
    return result;
}

int UserMessages::editMemoNote(int NoteId, int TargetTop, int TargetLeft, int)
{
    // A null window needs no check of its own: each cast below then gives null and is skipped, and
    // deleting null does nothing.
    QWidget *w = FormLauncher::create(QStringLiteral("TFmEditMemoNote"));
    if (auto *form = dynamic_cast<ModuleForm *>(w)) {
        form->ModuleNo = Module::MemoNote;
        form->RecordId = NoteId;
        form->PresetCategory = QStringLiteral("0001|所有便签");
        form->RightsText = GroupRights::ofModule(Module::MemoNote);
        form->rolesApplied();
    }
    if (auto *editor = dynamic_cast<MemoNoteEditorForm *>(w)) {
        // Like the module fields, the close target is set before the dialog runs, since run()
        // returns only when the dialog has ended.
        editor->CloseTargetTop = TargetTop;
        editor->CloseTargetLeft = TargetLeft;
    }
    if (auto *dlg = qobject_cast<QDialog *>(w))
        ModalRunner::run(dlg);
    delete w;
    return 0;
}

void UserMessages::playSound(const QString &SoundName, int Kind)
{
    // Lives until the method returns, so it spans the whole play call.
    WaitCursor wait;
    MessageSound::play(DataFolder::path() + QStringLiteral("/sound/msg"), SoundName, Kind);
}
