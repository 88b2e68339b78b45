/*
 * Runs backup, compaction and restore of the database by handing DatabaseBackup the file names, a
 * progress callback and, for compaction and restore, callbacks that close and reopen the
 * connection. Each job goes through withProgress, which disables the window and sets m_busy, so a
 * job has to test m_busy before it starts. After compaction and restore, endWithoutDatabase checks
 * that the connection came back and otherwise ends the program. The schedule part moves the weekly
 * settings between the controls and Settings.ini through ServerSettings::SettingsList. File
 * choices go through one replaceable function shared by all windows of the class.
 */
#include "databasetoolwindow.h"

#include "backupschedule.h"
#include "databasebackup.h"

#include <QCheckBox>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QThread>
#include <QShowEvent>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <datalog.h>
#include <clock.h>
#include <dbconnection.h>
#include <dialogs.h>
#include <filelisttexts.h>
#include <modalrunner.h>
#include <session.h>
#include <waitcursor.h>

#include <memory>
#include <datafolder.h>
#include <databaseopener.h>
#include <serversettings.h>

namespace {

const QString kCancelled = QStringLiteral("您已经取消备份");
// BackupDatabase puts the particular cause after this text, except when the disk was full.
const QString kBackupFailed = QStringLiteral("可能还有其他用户在使用系统数据库，备份数据库失败！请检查后重试");
// Matched exactly when a backup is named but without regard to case when a file is picked for
// restore: "old.DB" can be restored, while typing it as a backup name gives "old.DB.db".
const QString kExtension = QStringLiteral(".db");

// The standard chooser: runs a save or an open dialog and returns the chosen path, or an empty
// string when the user cancels.
QString dialogChoice(bool save, const QString &folder, const QString &fileName)
{
    QFileDialog dlg;
    dlg.setObjectName(save ? QStringLiteral("SaveDialog_Backup") : QStringLiteral("OpenDialog_Restore"));
    // Qt wants this option set before the other properties of the dialog, so it comes ahead of
    // them.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    FileListTexts::apply(&dlg);
    // Replacing is asked through the shared dialogs, after the choice.
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the user type a name that does not exist yet, which a new backup needs; a
    // restore can only take an existing file.
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setDirectory(folder);
    dlg.setNameFilter(QStringLiteral("*") + kExtension);
    // The name is set after the directory, so a plain file name is looked up in that folder.
    // Restore passes no name and starts without a selection.
    if (!fileName.isEmpty())
        dlg.selectFile(fileName);
    if (ModalRunner::run(&dlg) != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string for an empty list, which callers treat as a cancel.
    return dlg.selectedFiles().value(0);
}

// Holds the chooser in a function-local static, created at first use and returned by reference so
// that setFileChooser can replace it.
DatabaseToolWindow::FileChooser &chooser()
{
    static DatabaseToolWindow::FileChooser c = dialogChoice;
    return c;
}

// Accepts hours and minutes first, then a text with seconds: "8:05" matches the first format,
// "12:30:00" only the second. Text that fits neither gives an invalid QTime, which the caller has
// to test.
QTime readTime(const QString &text)
{
    const QString t = text.trimmed();
    QTime at = QTime::fromString(t, QStringLiteral("h:mm"));
    return at.isValid() ? at : QTime::fromString(t, QStringLiteral("h:mm:ss"));
}

} // namespace

// An empty function puts the standard dialog back, so chooser() always holds something that can be
// called.
void DatabaseToolWindow::setFileChooser(FileChooser c)
{
    chooser() = c ? std::move(c) : FileChooser(dialogChoice);
}

QString DatabaseToolWindow::backupFolder()
{
    return DataFolder::path() + QStringLiteral("/DBBackup");
}

// Builds all controls in code and connects them. The schedule shown here is only a first state;
// loadSchedule replaces it when the window is shown.
DatabaseToolWindow::DatabaseToolWindow(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("FmBackup"));
    // Closing deletes the window, so a pointer to it must not be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("数据库工具"));
    DatabaseFileName = QLatin1String(DatabaseOpener::FileName);

    auto *warn = new QLabel(QStringLiteral(
        "运行数据库工具时请停止其它工作。\n"
        "备份包含数据库和附件文件夹（qvmyfile）及客户文件夹（CltFile）中的文件；\n"
        "请把备份文件另外保存到其它磁盘。"));
    warn->setObjectName(QStringLiteral("Lbl_Warning"));
    warn->setStyleSheet(QStringLiteral("color: red;"));

    // Makes a button owned by the window; the object name matches the member's name, so it can be
    // found by that name.
    const auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumHeight(32);
        return b;
    };
    BBT_Backup = button("BBT_Backup", QStringLiteral("备份数据库"));
    BBT_Repaire = button("BBT_Repaire", QStringLiteral("整理与压缩数据库"));
    BBT_Restore = button("BBT_Restore", QStringLiteral("恢复备份数据"));
    BitBtn2 = button("BitBtn2", QStringLiteral("关闭"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {BBT_Backup, BBT_Repaire, BBT_Restore})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(BitBtn2);

    auto *box = new QGroupBox(QStringLiteral("自动备份"), this);
    Chb_CanAutoBak = new QCheckBox(QStringLiteral("启用自动备份设置"), box);
    Chb_CanAutoBak->setObjectName(QStringLiteral("Chb_CanAutoBak"));
    Rbtn_ByTime = new QRadioButton(QStringLiteral("自定义备份的时间"), box);
    Rbtn_ByTime->setObjectName(QStringLiteral("Rbtn_ByTime"));
    RBtn_SerFisrtRun = new QRadioButton(QStringLiteral("服务端启动时备份"), box);
    RBtn_SerFisrtRun->setObjectName(QStringLiteral("RBtn_SerFisrtRun"));
    // 12:30 stays in place when the settings file is missing or its time cannot be read.
    DTE_AutoBakTime = new QTimeEdit(QTime(12, 30), box);
    DTE_AutoBakTime->setObjectName(QStringLiteral("DTE_AutoBakTime"));
    DTE_AutoBakTime->setDisplayFormat(QStringLiteral("HH:mm"));
    // Monday comes first. The index of a day here is also its index in m_days and in
    // BackupSchedule::days, so the order must not change on its own.
    const std::array<std::pair<const char *, const char *>, 7> days{{{"CHb_Monday", "星期一"},
                                                                     {"CHb_Tuesday", "星期二"},
                                                                     {"CHb_Wednesday", "星期三"},
                                                                     {"ChB_Thursday", "星期四"},
                                                                     {"CHb_Friday", "星期五"},
                                                                     {"CHB_Saturday", "星期六"},
                                                                     {"CHB_Sunday", "星期天"}}};
    auto *grid = new QGridLayout(box);
    grid->addWidget(Chb_CanAutoBak, 0, 0, 1, 4);
    grid->addWidget(Rbtn_ByTime, 1, 0, 1, 2);
    grid->addWidget(DTE_AutoBakTime, 1, 2, 1, 2);
    grid->addWidget(RBtn_SerFisrtRun, 2, 0, 1, 4);
    for (int i = 0; i < 7; ++i) {
        m_days[i] = new QCheckBox(QString::fromUtf8(days[i].second), box);
        m_days[i]->setObjectName(QLatin1String(days[i].first));
        // Four days to a row, starting at row 3: Thursday (i = 3) lands in row 3, column 3, and
        // Friday (i = 4) in row 4, column 0.
        grid->addWidget(m_days[i], 3 + i / 4, i % 4);
    }
    SBtn_SaveAbkSet = new QPushButton(QStringLiteral("保存设置"), box);
    SBtn_SaveAbkSet->setObjectName(QStringLiteral("SBtn_SaveAbkSet"));
    grid->addWidget(SBtn_SaveAbkSet, 5, 3);
    Lbl_AutoDb = new QLabel(box);
    Lbl_AutoDb->setObjectName(QStringLiteral("Lbl_AutoDb"));
    Lbl_AutoDb->setWordWrap(true);
    grid->addWidget(Lbl_AutoDb, 6, 0, 1, 4);
    Rbtn_ByTime->setChecked(true);
    // The choice by server start is hidden, which leaves the fixed time as the one way on offer.
    RBtn_SerFisrtRun->hide();

    auto *row = new QHBoxLayout;
    row->addLayout(buttons);
    row->addWidget(box, 1);
    auto *main = new QVBoxLayout(this);
    main->addWidget(warn);
    main->addLayout(row);
    // Computed after the layouts are filled, since the size hint depends on them; the window is
    // never smaller than 560 by 320.
    setFixedSize(sizeHint().expandedTo(QSize(560, 320)));

    connect(BBT_Backup, &QPushButton::clicked, this, &DatabaseToolWindow::BBT_BackupClick);
    connect(BBT_Repaire, &QPushButton::clicked, this, &DatabaseToolWindow::BBT_RepaireClick);
    connect(BBT_Restore, &QPushButton::clicked, this, &DatabaseToolWindow::BBT_RestoreClick);
    connect(SBtn_SaveAbkSet, &QPushButton::clicked, this, &DatabaseToolWindow::SBtn_SaveAbkSetClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
}

// The path of the open connection wins. Without one, the default file in the data folder is taken,
// so that BackupDatabase still has a file to compare its target with.
QString DatabaseToolWindow::liveFile() const
{
    const QString open = DbConnection::path();
    return open.isEmpty() ? DataFolder::path() + QLatin1Char('/') + DatabaseFileName : open;
}

void DatabaseToolWindow::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window
    // returns. Cleaning up and reloading then would throw away schedule edits not yet saved.
    if (!e->spontaneous()) {
        QDir folder(backupFolder());
        // "." stands for the folder itself, so this creates the backup folder and any missing
        // parents.
        folder.mkpath(QStringLiteral("."));
        // A copy cut short (the program ended during a backup) is no backup,
        // nor are the journal and the log SQLite kept beside it.
        const QString part = QStringLiteral("*") + DatabaseBackup::partialSuffix();
        for (const QString &left : folder.entryList({part, part + QStringLiteral("-journal"), part + QStringLiteral("-wal"),
                                                     part + QStringLiteral("-shm")},
                                                    QDir::Files | QDir::Hidden))
            folder.remove(left);
        loadSchedule();
    }
}

// Fills the schedule controls from Settings.ini. It reads the file anew at each show made by the
// program, so unsaved edits do not outlive a hide.
void DatabaseToolWindow::loadSchedule()
{
    const QString file = DataFolder::path() + QStringLiteral("/Settings.ini");
    // Without a readable settings file the controls keep their first state.
    if (QFile probe(file); !QFileInfo(file).isFile() || !probe.open(QIODevice::ReadOnly)) {
        Dialogs::error(QStringLiteral("未找到设置文件"), session().ProductTitle);
        return;
    }
    // The probe above lived only inside the if statement, so its file handle is closed again
    // before the settings are loaded.
    ServerSettings::SettingsList.load(file);
    const BackupSchedule s = BackupSchedule::read(ServerSettings::SettingsList);
    Chb_CanAutoBak->setChecked(s.enabled);
    Rbtn_ByTime->setChecked(true);
    RBtn_SerFisrtRun->hide();
    const QTime at = readTime(s.time);
    // An unreadable time leaves the control as it was instead of setting an invalid one.
    if (at.isValid())
        DTE_AutoBakTime->setTime(at);
    for (int i = 0; i < 7; ++i)
        m_days[i]->setChecked(s.days[i]);
}

// Takes the schedule from the controls into the shared settings list, then writes that list to
// disk. The radio buttons are not stored, since only the fixed time is offered.
void DatabaseToolWindow::SBtn_SaveAbkSetClick()
{
    BackupSchedule s;
    s.enabled = Chb_CanAutoBak->isChecked();
    // The text follows the display format "HH:mm", for example "12:30", which readTime understands
    // when the settings are loaded again.
    s.time = DTE_AutoBakTime->text();
    for (int i = 0; i < 7; ++i)
        s.days[i] = m_days[i]->isChecked();
    s.store(ServerSettings::SettingsList);
    if (!ServerSettings::SettingsList.save(DataFolder::path() + QStringLiteral("/Settings.ini"))) {
        Dialogs::error(QStringLiteral("保存设置失败：不能写入设置文件Settings.ini"));
        return;
    }
    Dialogs::info(QStringLiteral("已经保存设置,重新启动后生效"));
}

// Calls work on this same thread and returns its result. It does not test m_busy itself and clears
// it at the end, so a nested call would lift the lock too early; callers check first.
bool DatabaseToolWindow::withProgress(const QString &label, bool shown,
                             const std::function<bool(const std::function<void(int)> &)> &work)
{
    m_busy = true;
    // The progress callback handles pending events, clicks included, so the buttons must be dead
    // while work runs. m_busy covers calls that do not come from a button, such as the automatic
    // backup.
    setEnabled(false);
    WaitCursor wait;
    std::unique_ptr<QProgressDialog> dlg;
    if (shown) {
        // The empty button text gives a dialog without a cancel button: a job cannot be broken off
        // halfway from here.
        dlg = std::make_unique<QProgressDialog>(label, QString(), 0, 100, this);
        dlg->setObjectName(QStringLiteral("ProgressDialog"));
        dlg->setWindowTitle(windowTitle());
        dlg->setWindowModality(Qt::ApplicationModal);
        // Without this Qt would wait some seconds before showing the dialog.
        dlg->setMinimumDuration(0);
        // Reaching 100 percent must not close the dialog while work is still finishing; it goes
        // when dlg is reset below.
        dlg->setAutoClose(false);
        dlg->setValue(0);
    }
    // Null for an automatic run. The callback then reports nothing but still handles events.
    QProgressDialog *d = dlg.get();
    const bool ok = work([d](int percent) {
        // A negative percentage leaves the bar where it is and only keeps the window alive.
        if (d && percent >= 0)
            d->setValue(percent);
        QCoreApplication::processEvents();
    });
    // The dialog goes before the window is enabled again and before the caller shows its message.
    dlg.reset();
    setEnabled(true);
    m_busy = false;
    return ok;
}

// Mode 0 asks the user for a target and reports the result in dialogs; any other value makes the
// automatic backup, whose target is named after the day. True means that a new backup was written.
bool DatabaseToolWindow::BackupDatabase(int Mode)
{
    QString target;
    if (Mode == 0) {
        target = chooser()(true, backupFolder(), BackupSchedule::manualName(Clock::today(), DatabaseFileName));
        if (target.isEmpty()) {
            Dialogs::info(kCancelled);
            return false;
        }
        if (!target.endsWith(kExtension))
            target += kExtension;
        // Tested after the extension was added, so the question concerns the file that would
        // really be replaced.
        if (QFileInfo::exists(target)
            && !Dialogs::confirm(QStringLiteral("您新指定的数据库已经存在，是否覆盖原有文件？"), QStringLiteral("请您确认！"),
                                 true)) {
            Dialogs::info(kCancelled);
            return false;
        }
        // Writing the backup over the database in use would destroy the very data being saved, so
        // this choice is refused even after the user agreed to overwrite.
        if (DatabaseBackup::sameFile(target, liveFile())) {
            Dialogs::error(QStringLiteral("本操作不能覆盖现有数据库，请您重输入备份的数据库名或存放路径！"), QStringLiteral("错误！"));
            return false;
        }
    } else {
        QDir().mkpath(backupFolder());
        target = backupFolder() + QLatin1Char('/') + BackupSchedule::automaticName(Clock::today(), DatabaseFileName);
        // The file's existence is the record that today's automatic backup was made, so a second
        // call on the same day stops here and returns false.
        if (QFileInfo::exists(target)) {
            Lbl_AutoDb->setText(QStringLiteral("今日已经备份，不能再次自动备份，如需要，请手动备份数据"));
            return false;
        }
    }
    QString why;
    bool ok = false;
    bool diskFull = false;
    // The file dialog and the questions above let events run, so the state is tested here, right
    // before the work. A busy tool is reported like any other failed backup.
    if (m_busy) {
        why = QStringLiteral("数据库工具正在运行");
    } else {
        // Only a backup by hand shows the progress dialog; the automatic one runs without it.
        ok = withProgress(QStringLiteral("正在备份数据库……"), Mode == 0, [&](const DatabaseBackup::Progress &p) {
            return DatabaseBackup::backup(target, DataFolder::path(), p, &why, &diskFull);
        });
    }
    if (ok) {
        if (Mode == 0)
            Dialogs::info(QStringLiteral("数据库已成功备份！"), QStringLiteral("提示！"));
        return true;
    }
    // A full disk is the whole story: nobody else had a part in it.
    const QString told = diskFull ? why : kBackupFailed + QStringLiteral("\r") + why;
    // The failure time goes on the label as well, where it can still be read after the message box
    // is closed.
    if (Mode != 0) {
        // An automatic backup that fails is said, not left for the user to
        // find out on the day the copy is needed.
        Lbl_AutoDb->setText(Clock::now().toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                            + QStringLiteral(" 数据自动备份失败"));
        Dialogs::error(QStringLiteral("数据自动备份失败！\r") + told, QStringLiteral("错误！"));
    } else {
        Dialogs::error(told, QStringLiteral("错误！"));
    }
    return false;
}

// Asks that all users have left before the manual backup starts; BackupDatabase then reports its
// own outcome, so its result is not needed here.
void DatabaseToolWindow::BBT_BackupClick()
{
    if (!Dialogs::confirm(QStringLiteral("请确认在备份数据以前没有其他用户在使用\r*** 所有的用户都已经退出 ***\r?确认：[Yes]备份,[No]不备份"),
                          QStringLiteral("警告！"), true, true)) {
        Dialogs::info(kCancelled);
        return;
    }
    BackupDatabase(0);
}

// Compacts the database in three stages: prove that no one else has the file open, reopen it
// normally, then let DatabaseBackup::compact do the work. Each way out after the first close ends
// in endWithoutDatabase.
void DatabaseToolWindow::BBT_RepaireClick()
{
    if (m_busy
        || !Dialogs::confirm(QStringLiteral("确认没有其它用户在使用数据库？确认：[Yes]整理,[No]不整理"),
                             QStringLiteral("提示：整理前请先备份数据"), true))
        return;
    // Only a file nobody else has open may be swapped: the connection is
    // closed and the file opened alone, then the connection comes back
    // before anything is touched.
    const QString live = DbConnection::path();
    DbConnection::close();
    const bool alone = !live.isEmpty() && DbConnection::open(live, true);
    DbConnection::close();
    if (!alone) {
        Dialogs::info(QStringLiteral("打开数据库出现错误，退出操作！\r可能原因：还有其他用户在使用"));
        // The connection was closed for the test, so it has to be restored even though the
        // compaction is given up. The result is not looked at here because endWithoutDatabase
        // checks the connection.
        DatabaseOpener::open(-1);
        endWithoutDatabase();
        return;
    }
    if (!DatabaseOpener::open(-1)) {
        Dialogs::error(QStringLiteral("数据库整理时发生异常！\r请检查是否有其他用户在使用本系统\r数据库没有打开"),
                       QStringLiteral("错误！"));
        endWithoutDatabase();
        return;
    }
    QDir().mkpath(backupFolder());
    QString why;
    bool diskFull = false;
    const bool ok
        = withProgress(QStringLiteral("正在整理与压缩数据库……"), true, [&](const DatabaseBackup::Progress &p) {
              // compact gets the close and open steps as callbacks so that it can choose the
              // moment for each. The time stamp tells the files of different runs apart.
              return DatabaseBackup::compact(
                  backupFolder(), BackupSchedule::stamp(Clock::now()), [] { DbConnection::close(); },
                  [] { return DatabaseOpener::open(-1); }, p, &why, &diskFull);
          });
    if (ok)
        Dialogs::info(QStringLiteral("数据库修复整理压缩成功！"), QStringLiteral("提示！"));
    else if (diskFull)
        Dialogs::error(why, QStringLiteral("错误！"));
    else
        Dialogs::error(QStringLiteral("数据库整理时发生异常！\r请检查是否有其他用户在使用本系统\r") + why, QStringLiteral("错误！"));
    // Runs after success as well as failure, since the connection was closed and reopened during
    // the work in either case.
    endWithoutDatabase();
}

void DatabaseToolWindow::endWithoutDatabase()
{
    // With the connection open this does nothing, so callers may call it without testing first.
    if (DbConnection::isOpen())
        return;
    qCWarning(lcData).noquote() << "the database did not open again after the database tool's work; the program ends";
    Dialogs::info(QStringLiteral("初始化打开数据库出现错误，程序退出！"));
    // Every window would only fail from now on: the program ends with them.
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    // exit only affects an event loop that is already running, so it is asked for only when this
    // thread is inside one. The code 1 marks the end as a failure.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(1);
}

// Replaces the current database with a chosen backup. The details of the outcome travel in result,
// why and kept, and the switch turns them into one message.
void DatabaseToolWindow::BBT_RestoreClick()
{
    if (m_busy
        || !Dialogs::confirm(QStringLiteral("恢复备份数据库，将用指定的数据库替换当前数据库.\r建议恢复前先备份当前数据库。\r您要立即恢复备份数据库？确认"),
                             QStringLiteral("警告！"), true, true))
        return;
    const QString source = chooser()(false, backupFolder(), QString());
    if (source.isEmpty())
        return;
    const QString notOurs = QStringLiteral("您选择的不是本系统的数据库,恢复备份操作无法进行！");
    // Only the extension is checked here: "old.DB" passes, while a name without a suffix gives "."
    // and is refused. DatabaseBackup::restore may still refuse the content.
    if (QLatin1Char('.') + QFileInfo(source).suffix().toUpper() != kExtension.toUpper()) {
        Dialogs::error(notOurs, QStringLiteral("警告！"));
        return;
    }
    QString why, kept;
    // Starts as Failed, so that only an actual answer from restore can report anything else.
    DatabaseBackup::Restore result = DatabaseBackup::Restore::Failed;
    // The returned bool is not used, as it cannot tell a refused file from a stopped or failed
    // restore.
    withProgress(QStringLiteral("正在恢复备份数据库……"), true, [&](const DatabaseBackup::Progress &p) {
        result = DatabaseBackup::restore(
            source, DataFolder::path(), backupFolder(), BackupSchedule::stamp(Clock::now()),
            [] { DbConnection::close(); }, [] { return DatabaseOpener::open(-1); }, p, &kept, &why);
        return result == DatabaseBackup::Restore::Done;
    });
    // A failed restore shows its own message first; one without a database
    // then ends the program.
    const auto end = qScopeGuard([this] { endWithoutDatabase(); });
    switch (result) {
    case DatabaseBackup::Restore::Done: {
        QString text = QStringLiteral("恢复备份完成！\r原数据库已保存为：") + QDir::toNativeSeparators(kept);
        // On success why is not an error of the database: it lists attachments that could not be
        // brought back, so the message stays a success with a remark.
        if (!why.isEmpty())
            text += QStringLiteral("\r部分附件文件未能恢复：") + why;
        Dialogs::info(text, QStringLiteral("提示！"));
        break;
    }
    case DatabaseBackup::Restore::Refused:
        Dialogs::error(notOurs + QStringLiteral("\r") + why, QStringLiteral("警告！"));
        break;
    case DatabaseBackup::Restore::Stopped:
        // The reason is the whole story: nobody else had a part in it.
        Dialogs::error(why, QStringLiteral("错误！"));
        break;
    case DatabaseBackup::Restore::Failed:
        Dialogs::error(QStringLiteral("可能还有其他用户使用，无法恢复备份。\r*** 建议:关闭【服务端】，重新启动【服务端】，再操作恢复备份数据")
                           + (why.isEmpty() ? QString() : QStringLiteral("\r") + why),
                       QStringLiteral("错误！"));
        break;
    }
}

// Replaces whatever the label said before, including an earlier failure notice.
void DatabaseToolWindow::showAutomaticBackupDone(const QString &text)
{
    Lbl_AutoDb->setText(text);
}
