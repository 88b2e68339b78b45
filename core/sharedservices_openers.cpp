// Window openers of SharedServices and the small services beside them: the
// automatic backup, the duplicate-number check, the module group help.
#include "sharedservices.h"

#include "backuptoolform.h"
#include "combinedqueryform.h"
#include "coremodules.h"
#include "duplicatenumber.h"
#include "formlauncher.h"
#include "groupmoduletree.h"
#include "moduledispatcher.h"
#include "mainwindowhost.h"
#include "moduleform.h"
#include "moduletraitsregistry.h"
#include "modulewindowtabs.h"
#include "navigationpage.h"
#include "partnereditoropener.h"
#include "partnerselectionform.h"
#include "reminderdialogform.h"
#include "session.h"
#include "singlewindows.h"
#include "moduleservices.h"
#include "textprintform.h"
#include "voicecallform.h"
#include "windowregistry.h"

#include <QDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QUrl>
#include <clock.h>
#include <dialogs.h>
#include <waitcursor.h>

namespace {
// A window with a tab that exists once: brought forward when listed,
// otherwise created, listed and given its tab.
void showTabbedSingle(const QString &name, int moduleNo, const QString &caption)
{
    const QString entry = QString::number(moduleNo);
    if (SingleWindows::find(name)) {
        ModuleWindowTabs::bringForward(entry);
        return;
    }
    QWidget *w = SingleWindows::obtain(name, nullptr);
    if (!w)
        return;
    if (ModuleForm *f = FormLauncher::form(w)) {
        f->ModuleNo = f->RequestedModuleNo = moduleNo;
        f->rolesApplied();
    }
    ModuleWindowTabs::add(w, entry, caption, 1);
}

void openPartnerSelection(const QString &name, const QString &ids, const QString &names, int moduleNo, int mode)
{
    QWidget *w = FormLauncher::create(name, FormLauncher::dialogParent());
    if (!w)
        return;
    if (ModuleForm *f = FormLauncher::form(w)) {
        f->ModuleNo = moduleNo;
        f->OpenMode = mode;
    }
    if (auto *p = dynamic_cast<PartnerSelectionForm *>(w)) {
        p->SelectedIds = ids;
        p->SelectedNames = names;
    }
    if (ModuleForm *f = FormLauncher::form(w))
        f->rolesApplied();
    FormLauncher::runModalAndRelease(w);
}

bool isActivePage(QWidget *w)
{
    if (!w->isVisible())
        return false;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
    return w->isActiveWindow();
}

} // namespace

int SharedServices::ImportExcelData(const QString &TableName, const QString &Caption, int CategoryTypeId, int ModuleNo)
{
    QWidget *w = FormLauncher::create(QStringLiteral("TFmExlDataInport"), FormLauncher::dialogParent());
    ModuleForm *f = FormLauncher::form(w);
    if (!f) {
        delete w;
        return 0;
    }
    f->TableName = TableName;
    f->Caption = Caption;
    f->SortTypeNo = CategoryTypeId;
    f->ModuleNo = ModuleNo;
    f->rolesApplied();
    int saved = 0;
    FormLauncher::runModalAndRelease(w, &saved);
    return saved;
}

void SharedServices::ShowTextPrint(const QString &Line, int Mode, const QString &MemoText)
{
    QWidget *w = SingleWindows::obtain(QStringLiteral("TFmLVDatePrint"), nullptr);
    auto *print = dynamic_cast<TextPrintForm *>(w);
    if (!print)
        return;
    if (Mode == 0) {
        print->setPrintText(MemoText);
    } else if (Mode == 1) {
        QString text = print->printText();
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char('\n');
        print->setPrintText(text + Line + QLatin1Char('\n') + MemoText);
    }
    w->show();
    w->raise();
}

void SharedServices::OpenCombinedQuery(QString &Condition, const QString &TableName, const QString &Rights, int ModuleNo,
                                  int, SqlCondition &Sql)
{
    Sql.clear();
    QWidget *w = FormLauncher::create(QStringLiteral("TFmUtlmultsearch"), FormLauncher::dialogParent());
    auto *query = dynamic_cast<CombinedQueryForm *>(w);
    if (!query) {
        delete w;
        return;
    }
    query->ConditionText = Condition;
    if (ModuleForm *f = FormLauncher::form(w)) {
        f->TableName = TableName;
        f->ModuleNo = ModuleNo;
        f->RightsText = Rights;
        f->rolesApplied();
    }
    QPointer<QWidget> guard(w);
    if (FormLauncher::runModal(w) == QDialog::Accepted && guard) {
        Sql = query->ResultCondition;
        Condition = query->ConditionText;
    }
    delete guard.data();
}

void SharedServices::NewPartnerRecord(int ModuleNo, const QString &RightsText, int, QString &NewName)
{
    PartnerEditorOpener::openNew(ModuleNo, RightsText, NewName);
}

void SharedServices::ShowWorkbench()
{
    // Every way to the desk asks the group's rights, like the modules' own entries.
    if (!GroupModuleTree::currentGroupMayUse(Module::Workbench)) {
        Dialogs::info(ModuleDispatcher::NoRightsText);
        return;
    }
    showTabbedSingle(QStringLiteral("TFmRemindCRMWork"), Module::Workbench, QStringLiteral("我的工作台"));
}

void SharedServices::ShowCustomerDevelopment()
{
    showTabbedSingle(QStringLiteral("TFMcustdevelop"), Module::CustomerDevelopment, QStringLiteral("客户开发"));
}

void SharedServices::ShowAlarmClock(int Hidden)
{
    // Started unseen at login: without the window there is nothing to
    // tell the user until he asks for it.
    if (Hidden == 1 && !WindowRegistry::instance().named(QStringLiteral("TFmMyTimeRemind")))
        return;
    QWidget *w = SingleWindows::obtain(QStringLiteral("TFmMyTimeRemind"), nullptr);
    if (!w)
        return;
    w->show();
    // Started in the background: its reminders run, unseen.
    if (Hidden == 1) {
        w->hide();
        return;
    }
    // Asked for while it lies behind the main window: bring it to the front.
    w->raise();
    w->activateWindow();
}

int SharedServices::EditTimedReminder(const QString &Content, int ReminderId, const QDate &Date, const QTime &Time, int,
                                 int)
{
    QWidget *w = FormLauncher::create(QStringLiteral("TRemindDsgnForm"), FormLauncher::dialogParent());
    ModuleForm *f = FormLauncher::form(w);
    if (!f) {
        delete w;
        return -1;
    }
    f->RecordId = ReminderId;
    if (auto *reminder = dynamic_cast<ReminderDialogForm *>(w))
        reminder->presetReminder(Date, Time, Content);
    f->rolesApplied();
    QPointer<QWidget> guard(w);
    const bool ok = FormLauncher::runModal(w) == QDialog::Accepted;
    const int id = ok && guard ? f->RecordId : -1;
    delete guard.data();
    return id;
}

void SharedServices::OpenCustomerReassign(const QString &Text1, const QString &Text2, int ModuleNo, int Mode)
{
    openPartnerSelection(QStringLiteral("TFMEmsalechange"), Text1, Text2, ModuleNo, Mode);
}

void SharedServices::OpenSharedCustomerPool(const QString &Text1, const QString &Text2, int ModuleNo, int Mode)
{
    openPartnerSelection(QStringLiteral("TFmMyCustShare"), Text1, Text2, ModuleNo, Mode);
}

void SharedServices::ShowContractProductAnalysis()
{
    if (QWidget *w = SingleWindows::obtain(QStringLiteral("TFmconprosalesat"), nullptr)) {
        w->show();
        w->raise();
    }
}

void SharedServices::StartVoiceCall(const QString &PeerName, const QString &State, int)
{
    QWidget *w = SingleWindows::obtain(QStringLiteral("TFmMyQvPhone"), nullptr);
    auto *voice = dynamic_cast<VoiceCallForm *>(w);
    if (!voice)
        return;
    if (voice->callState() == QLatin1String("SDBY")) {
        voice->setPeerName(PeerName);
        voice->setCallState(State);
    }
    if (voice->callState() == QLatin1String("REPC")) {
        voice->setCallInfo(QLatin1Char('[') + voice->peerName() + QStringLiteral("]呼叫通话，等待中！"));
        voice->startConnectionClock();
        voice->playSound(QStringLiteral("呼入音"), 2);
    }
    w->show();
    w->raise();
}

void SharedServices::ShowModuleGroupHelp(const QString &Folder, int GroupNo)
{
    QWidget *w = SingleWindows::find(QStringLiteral("TFmQuendaexplore"));
    auto *page = dynamic_cast<NavigationPage *>(w);
    if (!page || !isActivePage(w))
        return;
    if (GroupNo > 0 && !Folder.trimmed().isEmpty()) {
        page->setCurrentPage(1);
        WaitCursor wait;
        page->navigate(Folder);
        return;
    }
    if (GroupNo >= 0 || page->currentPage() != 1)
        return;
    if (QUrl(page->browserAddress()).scheme().startsWith(QLatin1String("http"), Qt::CaseInsensitive))
        return;
    const QString file = ModuleTraitsRegistry::get(GroupNo).HelpPage;
    QString target = ExeFolder + QLatin1Char('/') + Folder + QStringLiteral("/uxmui/") + file;
    if (file.isEmpty() || !QFileInfo(target).isFile())
        target = page->startPage();
    if (page->browserAddress() == target)
        return;
    WaitCursor wait;
    page->navigate(target);
}

void SharedServices::AutoBackupStep(int Step)
{
    const QString toolName = QStringLiteral("TFmBackup");
    if (Step == 0) {
        if (QWidget *tool = SingleWindows::obtain(toolName, nullptr))
            tool->show();
        return;
    }
    MainWindowHost *main = session().MainHost;
    if (Step == 1) {
        AutoBackupState = 0;
        const int day = Clock::today().dayOfWeek();
        if (SettingValue(QStringLiteral("Atbakdaz") + QString::number(day), QString()) != QLatin1String("1"))
            return;
        const QString canText = SettingValue(QStringLiteral("AtbakdaCan"), QStringLiteral("0"));
        bool ok = false;
        const int can = canText.trimmed().toInt(&ok);
        if (!ok) {
            Dialogs::error(QStringLiteral("'%1' is not a valid integer value").arg(canText));
            return;
        }
        if (can == 1 || can == 2) {
            // A time that does not read is refused like a mode that does
            // not: an unreadable time would back up at the first tick.
            const QString timeText = SettingValue(QStringLiteral("AtbakdaTime"), QStringLiteral("12:30")).trimmed();
            QTime at = QTime::fromString(timeText, QStringLiteral("h:mm"));
            if (!at.isValid())
                at = QTime::fromString(timeText, QStringLiteral("h:mm:ss"));
            if (!at.isValid()) {
                Dialogs::error(QStringLiteral("'%1' is not a valid time").arg(timeText));
                return;
            }
            AutoBackupState = 2;
            AutoBackupTime = at;
            if (main)
                main->runAutoBackupClock(true);
        }
        return;
    }
    if (Step != 2 || AutoBackupState != 2 || Clock::time() < AutoBackupTime)
        return;
    AutoBackupState = 0;
    if (main)
        main->runAutoBackupClock(false);
    QWidget *tool = SingleWindows::obtain(toolName, nullptr);
    auto *backup = dynamic_cast<BackupToolForm *>(tool);
    if (!backup)
        return;
    backup->AutomaticRun = 1;
    // The copy reads through the open connection, so the windows that are
    // open keep their database; the tool reports a copy that failed.
    if (backup->BackupDatabase(1))
        backup->showAutomaticBackupDone(Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                                        + QStringLiteral(" 数据自动备份完成"));
}

void SharedServices::DuplicateNumberText(const QString &Number, const QString &TableName, int ModuleNo, int,
                                    QString &Message)
{
    const std::optional<QString> text = DuplicateNumber::text(Number, TableName, ModuleNo);
    if (!text)
        Dialogs::error(QStringLiteral("访问数据出现错误940711！"));
    Message = text.value_or(QString());
}

void SharedServices::CheckContractSchemaPatch(int ModuleNo)
{
    const ModuleTraits &t = ModuleTraitsRegistry::get(ModuleNo);
    if (session().DataStructureVersion < t.MinimumDataVersion)
        Dialogs::info(t.OldDataMessage);
}
