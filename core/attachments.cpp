/*
 * Keeps attachment files and their database rows in step and carries out the attachment list's
 * commands. Adding copies the file to a temporary name, writes the row in a transaction and then
 * gives the file its final name, which is built from module, month and row id. Opening works on a
 * private copy, so the stored file is not handed to other programs. The list items carry what
 * command needs to find row and file again, so attachmentItem and command must agree on the
 * columns. Most helpers show their own error message, and callers then just stop.
 */
#include "attachments.h"
#include "itemroles.h"

#include "attachmentstore.h"
#include "filekindicons.h"
#include "inisysrows.h"
#include "smallimages.h"
#include "session.h"
#include "shellopener.h"
#include "copyprogressdialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <filechooser.h>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <dialogs.h>
#include <modalrunner.h>
#include <sqlerrortext.h>
#include <transactionguard.h>
#include <usersettings.h>
#include <waitcursor.h>
#include "coremodules.h"
#include <datafolder.h>
#include <silenceablenotice.h>
#include "timestampids.h"

namespace {

const QString kTitle = QStringLiteral("提示");

// Shows the progress window while it lives (when asked to).
class ProgressWindow
{
public:
    explicit ProgressWindow(bool show)
    {
        if (show) {
            m_window = new CopyProgressDialog;
            m_window->show();
        }
    }
    ~ProgressWindow()
    {
        if (m_window)
            m_window->close();
    }
    // A second owner would close the same window, so the object cannot be copied.
    ProgressWindow(const ProgressWindow &) = delete;
    ProgressWindow &operator=(const ProgressWindow &) = delete;

    // The callback holds its own QPointer, so it does nothing once the dialog is gone, or when no
    // window was asked for. Copy routines can therefore be given it in both cases.
    AttachmentStore::Progress callback() const
    {
        QPointer<CopyProgressDialog> w = m_window;
        return [w](int percent) {
            if (w)
                w->ProgressHandler(percent);
        };
    }

private:
    QPointer<CopyProgressDialog> m_window;
};

// Opened attachments are copied here, each into a folder of its own, so
// that two files of the same name never stand in for each other. The
// folder is private to the user and goes when the program ends.
QString privateCopiesFolder()
{
    // The folder is made on the first call and kept for the rest of the run. If that fails, later
    // calls return an empty string too, because the static object is not built again.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quenda-open-XXXXXX"));
    return dir.isValid() ? dir.path() : QString();
}

int currentUser()
{
    return session().LoginUserId;
}

void report(AttachmentStore::Result r, const QString &source, const QString &target, const QString &why)
{
    Dialogs::info(AttachmentStore::message(r, source, target, why), kTitle);
}

// Copies a stored file out (see FetchAttachment); key names the private
// folder of a temporary copy.
bool fetchFile(const QString &source, const QString &key, const QString &fileName, bool toGivenPath, bool showProgress,
               bool replace, QString &destPath)
{
    // On this early return destPath is left untouched, and a failed copy leaves it set, so callers
    // must go by the return value and not by the path.
    if (!QFileInfo(source).isFile()) {
        Dialogs::info(QStringLiteral("附件文件未找到：") + QLatin1Char('\n') + source, kTitle);
        return false;
    }
    if (toGivenPath) {
        destPath = fileName;
    } else {
        const QString base = privateCopiesFolder();
        if (base.isEmpty()) {
            destPath.clear();
            Dialogs::info(QStringLiteral("无法创建临时文件夹"), kTitle);
            return false;
        }
        // Only the last part of the path is kept, because the copy belongs in its own folder; if
        // nothing remains, the key serves as the file name.
        QString name = QFileInfo(fileName).fileName();
        if (name.isEmpty())
            name = key;
        // A copy opened before is opened again while it still matches the
        // stored file; otherwise (a later file under a reused stored name,
        // or a copy the user changed) the new copy gets a folder of its own.
        for (int n = 1;; ++n) {
            // For key K the candidates are base/K/name, then base/K-2/name, base/K-3/name and so
            // on. The loop ends at the first path that does not exist, or returns at once when an
            // existing copy has the same content.
            destPath = base + QLatin1Char('/') + key + (n > 1 ? QLatin1Char('-') + QString::number(n) : QString())
                + QLatin1Char('/') + name;
            if (!QFileInfo::exists(destPath))
                break;
            if (AttachmentStore::sameContent(source, destPath))
                return true;
        }
    }
    // The window is created only here, after the checks and the reuse of an older copy, so it
    // appears only when something is copied.
    ProgressWindow progress(showProgress);
    QString why;
    const auto r = AttachmentStore::copy(source, destPath, replace, progress.callback(), &why);
    if (r != AttachmentStore::Result::Ok) {
        report(r, source, destPath, why);
        return false;
    }
    return true;
}

// Writes the attachment row under the current user and reports a failure itself, so callers need
// no message of their own.
bool insertAttachmentRow(int id, const QString &fileName, const QString &storedPart, int ownerId, int kind, int iPara3)
{
    if (InisysRows::insert(id, currentUser(), ownerId, iPara3, fileName, storedPart, QString(), kind))
        return true;
    Dialogs::info(QStringLiteral("访问数据库出现错误-添加附件记录！"), kTitle);
    return false;
}

// Stores a file with its row as one unit; the new iID (0 for the Update
// folder, -1 when nothing was stored).
int storeFile(const QString &sourceFile, int ownerId, int moduleNo, int mode, QString &storedName)
{
    storedName.clear();
    ProgressWindow progress(true);
    const QString stamp = TimeStampIds::next();
    // The first six characters of the stamp serve as the month part of folder and file name, so a
    // shorter stamp cannot be used.
    if (stamp.size() < 6) {
        Dialogs::info(QStringLiteral("出现异常，操作失败"), kTitle);
        return -1;
    }
    const QString yyyymm = stamp.left(6);
    const AttachmentStore store(DataFolder::path());
    QString why;

    // Without a module the file goes to the Update folder under its own name and gets no row. The
    // result 0 therefore means success without an id, and only -1 means failure.
    if (moduleNo <= 0) {
        const QString target = store.updateFolder() + QLatin1Char('/') + QFileInfo(sourceFile).fileName();
        const auto r = AttachmentStore::copy(sourceFile, target, false, progress.callback(), &why);
        if (r != AttachmentStore::Result::Ok) {
            report(r, sourceFile, target, why);
            return -1;
        }
        storedName = stamp;
        return 0;
    }

    // The file is copied under a temporary name first; it takes its stored
    // name only once its row is written, and the row stays only if it does.
    const QString folder = store.attachmentFolder(moduleNo, yyyymm);
    QString temp;
    auto r = AttachmentStore::copyToTemp(sourceFile, folder, &temp, progress.callback(), &why);
    if (r != AttachmentStore::Result::Ok) {
        report(r, sourceFile, folder, why);
        return -1;
    }
    // The copying is already finished here, so the transaction spans only the numbering, the row
    // and the renaming. From this point an early return has to deal with the temporary file as
    // well.
    TransactionGuard guard;
    if (!guard.active()) {
        QFile::remove(temp);
        Dialogs::dbError();
        return -1;
    }
    // maxRowId has already told the user about a failure, so only the temporary file is cleaned up
    // here. With a highest id of 41 the new row gets 42, or 43 if a file for 42 is still in the
    // folder.
    int id = Attachments::maxRowId();
    if (id < 0) {
        QFile::remove(temp);
        return -1;
    }
    ++id;
    // A file left by an unlinked row must never be taken for the new one.
    while (QFileInfo::exists(folder + QLatin1Char('/') + AttachmentStore::storedName(moduleNo, yyyymm, id)))
        ++id;
    // A contact photo is listed under a fixed name; command uses the same text for the new list
    // item, so the two must change together.
    const QString name = mode == 101 ? QStringLiteral("联系人照片.jpg") : QFileInfo(sourceFile).fileName();
    if (!insertAttachmentRow(id, name, yyyymm, ownerId, moduleNo, 0)) {
        QFile::remove(temp);
        return -1;
    }
    const QString target = folder + QLatin1Char('/') + AttachmentStore::storedName(moduleNo, yyyymm, id);
    r = AttachmentStore::place(temp, target, false);
    if (r != AttachmentStore::Result::Ok) {
        report(r, sourceFile, target, QString());
        return -1;
    }
    // The file already has its final name at this point. If the commit fails it is removed, or it
    // would stay behind without a row.
    if (!guard.commit()) {
        QFile::remove(target);
        Dialogs::dbError();
        return -1;
    }
    // The module number is not part of this name. command takes the first six characters back out
    // as the month, so the month must stay in front.
    storedName = yyyymm + AttachmentStore::sixDigits(id);
    return id;
}

QString chooseFile(QWidget *parent, const QString &objectName, const QString &filter, const QString &fileName,
                   bool save)
{
    return FileChooser::choose(parent, objectName, filter, fileName, save);
}

// Only the first selected item counts, even when the list allows several.
QTreeWidgetItem *selectedItem(QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> items = list->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

int itemId(const QTreeWidgetItem *item)
{
    return item->data(0, ItemRoles::Data).toInt();
}

// Builds a list item whose columns hold name, month part, owner and kind, with the row id as data
// on column 0. command reads the month from column 1 and the kind from column 3 to find the stored
// file, so the order must not change.
QTreeWidgetItem *attachmentItem(const QString &fileName, int id, const QString &yyyymm, int ownerId, int kind)
{
    auto *item = new QTreeWidgetItem;
    item->setText(0, fileName);
    item->setData(0, ItemRoles::Data, id);
    // suffix() returns the ending without its dot, while the icon table has the dot in its keys,
    // so it is put back. A name without an ending passes an empty string and gets the general
    // icon.
    const QString suffix = QFileInfo(fileName).suffix();
    item->setIcon(
        0, FileKindIcons::icon(Attachments::fileIconIndex(suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix)));
    item->setText(1, yyyymm);
    item->setText(2, QString::number(ownerId));
    item->setText(3, QString::number(kind));
    return item;
}

// Replaces the whole content of the list. Painting is off in the meantime and the items are added
// in one call, so the list does not redraw for each row. make must return a new item, which the
// list then owns.
void fillList(QTreeWidget *list, const QList<InisysRows::Row> &rows,
              const std::function<QTreeWidgetItem *(const InisysRows::Row &)> &make)
{
    list->setUpdatesEnabled(false);
    list->clear();
    QList<QTreeWidgetItem *> items;
    for (const InisysRows::Row &row : rows)
        items << make(row);
    list->addTopLevelItems(items);
    list->setUpdatesEnabled(true);
}

} // namespace

// Both parameters are ignored. A failed read is reported here and returned as -1, which callers
// must check before they count on from it.
int Attachments::maxRowId(const QString &, const QString &)
{
    const std::optional<int> id = InisysRows::maxId();
    if (!id) {
        Dialogs::dbError(QStringLiteral("访问数据库出现错误101209-01！"), kTitle);
        return -1;
    }
    return *id;
}

// Kind chooses the operation: 0 or more inserts a row of that kind, -1 renames row Id, and -21
// makes it the default link. Memo and IPara2 matter only for an insert. Other negative values
// return false without a message.
bool Attachments::writeRow(const QString &Name, const QString &Memo, int IPara2, int Id, int Kind)
{
    if (Kind >= 0) {
        // The lists leave the attachment columns at their defaults.
        if (!InisysRows::insert(Id, currentUser(), IPara2, 0, Name, QVariant(), Memo, Kind)) {
            Dialogs::dbError(SqlErrorText::standard(), kTitle);
            return false;
        }
        return true;
    }
    if (Kind == -1) {
        if (!InisysRows::rename(Id, currentUser(), Name)) {
            Dialogs::dbError(SqlErrorText::standard(), kTitle);
            return false;
        }
        return true;
    }
    if (Kind == -21) {
        // Clearing the old default and setting the new one are separate steps that can fail
        // separately, so each has its own message.
        switch (InisysRows::makeDefaultLink(Id, currentUser())) {
        case InisysRows::DefaultResult::Ok:
            return true;
        case InisysRows::DefaultResult::ClearFailed:
            Dialogs::dbError(QStringLiteral("访问数据库出现错误101210-03！"), kTitle);
            return false;
        case InisysRows::DefaultResult::SetFailed:
            Dialogs::dbError(SqlErrorText::standard(), kTitle);
            return false;
        }
    }
    return false;
}

void Attachments::listLinks(QTreeWidget *ListView, int Kind)
{
    if (!ListView)
        return;
    // A failed query returns before fillList, so the list keeps its former entries.
    const auto rows = InisysRows::links(Kind, currentUser());
    if (!rows) {
        Dialogs::dbError();
        return;
    }
    fillList(ListView, *rows, [](const InisysRows::Row &row) {
        auto *item = new QTreeWidgetItem;
        item->setText(0, row.name);
        item->setData(0, ItemRoles::Data, row.id);
        item->setText(1, row.memo);
        const int kind = row.kind;
        const bool flagged = row.para2 == 1;
        // The icon depends on kind and on the para2 flag; a kind not named below keeps -1 and gets
        // no icon.
        int image = -1;
        if (kind == 1)
            image = flagged ? SmallImages::OpenFolder : SmallImages::WebLink;
        else if (kind == InisysKind::MailSite)
            image = flagged ? SmallImages::DefaultMailAddress : SmallImages::MailAddress;
        else if (kind == InisysKind::Bookmark)
            image = SmallImages::OtherLink;
        if (image >= 0)
            SmallImages::apply(item, 0, image);
        return item;
    });
}

void Attachments::list(QTreeWidget *ListView, int Kind, int OwnerId, int Mode)
{
    if (!ListView)
        return;
    const auto rows = InisysRows::attachments(Kind, OwnerId);
    if (!rows) {
        Dialogs::dbError();
        return;
    }
    // The list is hidden only after the rows were read, so a failed query does not change its
    // visibility. It is shown again below when at least one row arrived.
    if (Mode == AttachList::HiddenWhenEmpty)
        ListView->setVisible(false);
    fillList(ListView, *rows, [](const InisysRows::Row &row) {
        return attachmentItem(row.name, row.id, row.storedPart, row.para2, row.kind);
    });
    if (Mode == AttachList::HiddenWhenEmpty && ListView->topLevelItemCount() > 0)
        ListView->setVisible(true);
}

bool Attachments::deleteRow(int Id)
{
    if (InisysRows::remove(Id))
        return true;
    Dialogs::dbError(QStringLiteral("访问数据库出现错误101210-01！"));
    return false;
}

// Writes a row alone, without touching a file. With a highest id of 41 it uses 42; the result is
// the new id, or -1 when the insert fails.
int Attachments::addRow(const QString &FileName, const QString &StoredPart, int OwnerId, int Kind, int IPara3, int)
{
    const int id = qMax(maxRowId() + 1, 1);
    return insertAttachmentRow(id, FileName, StoredPart, OwnerId, Kind, IPara3) ? id : -1;
}

// The id from storeFile is not passed on; an empty StoredName is how the caller learns that
// nothing was stored.
void Attachments::store(const QString &SourceFile, int OwnerId, int ModuleNo, int Mode, QString &StoredName)
{
    storeFile(SourceFile, OwnerId, ModuleNo, Mode, StoredName);
}

bool Attachments::fetch(const QString &StoredPart, const QString &FileName, bool ToGivenPath, bool ShowProgress,
                        int AttachmentId, int ModuleNo, QString &DestPath, bool Replace)
{
    const AttachmentStore store(DataFolder::path());
    // With a module, the key is both the stored file's name and the name of the private folder for
    // its copy. Otherwise StoredPart itself is the file name in the Update folder, and the
    // folder's name in front of the key keeps such copies apart from module attachments.
    if (ModuleNo > 0) {
        const QString key = AttachmentStore::storedName(ModuleNo, StoredPart, AttachmentId);
        return fetchFile(store.attachmentPath(key), key, FileName, ToGivenPath, ShowProgress, Replace, DestPath);
    }
    return fetchFile(store.updateFolder() + QLatin1Char('/') + StoredPart,
                     QLatin1String(AttachmentStore::UpdateFolder) + QLatin1Char('-') + StoredPart, FileName,
                     ToGivenPath, ShowProgress, Replace, DestPath);
}

// Returns 0 when the file was removed, 1 for an empty name, 2 when no such file exists and 3 when
// it exists but could not be removed. It shows no message, since command treats 2 and 3
// differently.
int Attachments::deleteFile(const QString &StoredFileName)
{
    if (StoredFileName.trimmed().isEmpty())
        return 1;
    const QString path = AttachmentStore(DataFolder::path()).attachmentPath(StoredFileName);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return 2;
    return QFile::remove(path) ? 0 : 3;
}

void Attachments::storeClientFile(const QString &SourceFile, QString &StoredName)
{
    const QString id = TimeStampIds::next();
    StoredName.clear();
    ProgressWindow progress(true);
    // The id is both the file name and the input for choosing the folder, so fetchClientFile can
    // rebuild the path from StoredName alone.
    const QString target = AttachmentStore(DataFolder::path()).clientFolder(id) + QLatin1Char('/') + id;
    QString why;
    const auto r = AttachmentStore::copy(SourceFile, target, false, progress.callback(), &why);
    if (r != AttachmentStore::Result::Ok) {
        report(r, SourceFile, target, why);
        return;
    }
    // Set only after a successful copy, so an empty StoredName tells the caller about a failure.
    StoredName = id;
}

bool Attachments::fetchClientFile(const QString &StoredName, const QString &FileName, bool ToGivenPath,
                                  bool ShowProgress, QString &DestPath)
{
    const QString source = AttachmentStore(DataFolder::path()).clientFolder(StoredName) + QLatin1Char('/') + StoredName;
    return fetchFile(source, QLatin1String(AttachmentStore::ClientFolder) + QLatin1Char('-') + StoredName, FileName,
                     ToGivenPath, ShowProgress, false, DestPath);
}

int Attachments::fileIconIndex(const QString &Ext)
{
    static const QHash<QString, int> kinds = {
        {QStringLiteral(".doc"), 0},  {QStringLiteral(".rtf"), 0}, {QStringLiteral(".xls"), 1},
        {QStringLiteral(".ppt"), 2},  {QStringLiteral(".txt"), 3}, {QStringLiteral(".htm"), 4},
        {QStringLiteral(".html"), 4}, {QStringLiteral(".avi"), 5}, {QStringLiteral(".mp3"), 5},
        {QStringLiteral(".mpg"), 5},  {QStringLiteral(".rm"), 5},  {QStringLiteral(".rmvb"), 5},
        {QStringLiteral(".wav"), 5},  {QStringLiteral(".exe"), 6}, {QStringLiteral(".zip"), 7},
        {QStringLiteral(".rar"), 7},  {QStringLiteral(".jpg"), 8}, {QStringLiteral(".bmp"), 8},
        {QStringLiteral(".gif"), 8},  {QStringLiteral(".png"), 8},
    };
    // The comparison ignores case, so .DOC gives 0. Endings not in the table, such as .docx, and
    // an empty one give 9.
    return kinds.value(Ext.toLower(), 9);
}

void Attachments::command(QTreeWidget *ListView, int OwnerId, int ModuleNo, int Command, QString &PhotoFile)
{
    // Cleared first, so after the call it names a file only if a photo was really added.
    PhotoFile.clear();
    if (!ListView)
        return;
    if (Command == AttachCommand::Add || Command == AttachCommand::ChoosePhoto) {
        const bool photo = Command == AttachCommand::ChoosePhoto;
        const QString file
            = chooseFile(ListView, QStringLiteral("OpenDiag_Main"),
                         photo ? QStringLiteral("图片(*.jpg)|*.jpg")
                               : QStringLiteral("所有文件(*.*)|*.*|文档文件(*.doc)|*.doc|文本文件(*.txt)|*.txt|"
                                                "图片(*.jpg;*.gif;*.bmp)|*.jpg;*.gif;*.bmp"),
                         QString(), false);
        if (file.isEmpty())
            return;
        const QFileInfo info(file);
        // The size is counted in whole units of 1000 bytes: 30,999 bytes gives 30 and passes,
        // 31,000 gives 31 and is refused.
        if (photo && info.size() / 1000 > 30) {
            Dialogs::info(QStringLiteral("您选择的照片(") + QString::number(info.size() / 1000)
                              + QStringLiteral("K)已经大于30K,不能添加，请先压缩"),
                          QStringLiteral("提示:照片太大了"));
            return;
        }
        // The reminder is skipped when the stored setting is 1. Otherwise the user must agree
        // before anything is copied.
        if (UserSettings::read(QStringLiteral("qvmymesdlg20001")) != QLatin1String("1")
            && !SilenceableNotice::confirm(
                QStringLiteral("提醒：附件将上传到附件文件夹(此附件文件夹非保密)\n您真的要添加附件[") + info.fileName()
                    + QStringLiteral("]吗?是[Yes]\n----- 特别说明：文件不能为空 -----"),
                20001))
            return;
        QString stored;
        const int id = storeFile(file, OwnerId, ModuleNo, photo ? 101 : 0, stored);
        // storeFile has already explained the failure to the user.
        if (stored.isEmpty())
            return;
        const QString name = photo ? QStringLiteral("联系人照片.jpg") : info.fileName();
        // The new item is added directly, without reading the list again, so it must carry the
        // same columns as items from list().
        ListView->addTopLevelItem(attachmentItem(name, id, stored.left(6), OwnerId, ModuleNo));
        if (photo)
            PhotoFile = info.absoluteFilePath();
        return;
    }

    static const QHash<int, QString> nothingSelected = {
        {AttachCommand::Open, QStringLiteral("请您先选择需要打开的附件")},
        {AttachCommand::SaveAs, QStringLiteral("请您先选择需要另存的附件")},
        {AttachCommand::Delete, QStringLiteral("请您先选择需要删除的附件")},
        {AttachCommand::DeleteUnasked, QStringLiteral("请您先选择需要删除的附件")},
        {AttachCommand::Unlink, QStringLiteral("请您先选择需要删除附件关联记录的附件")},
    };
    // The table of messages also serves as the list of known commands: one that is not in it ends
    // here silently.
    if (!nothingSelected.contains(Command))
        return;
    QTreeWidgetItem *item = selectedItem(ListView);
    if (!item) {
        Dialogs::info(nothingSelected.value(Command), kTitle);
        return;
    }
    const QString caption = item->text(0);
    const QString yyyymm = item->text(1);
    const int id = itemId(item);
    // The kind comes from the item and not from ModuleNo, because it is part of the stored file's
    // name.
    const int kind = item->text(3).toInt();

    switch (Command) {
    // The program started here gets the private copy, so changes made in it do not reach the
    // stored attachment.
    case AttachCommand::Open: {
        QString dest;
        if (fetch(yyyymm, caption, false, true, id, kind, dest))
            ShellOpener::openPath(dest);
        break;
    }
    case AttachCommand::SaveAs: {
        const QString suffix = QFileInfo(caption).suffix();
        const QString target
            = chooseFile(ListView, QStringLiteral("SaveDialog1"),
                         QStringLiteral("格式 (*.") + suffix + QStringLiteral(")|*.") + suffix, caption, true);
        if (target.isEmpty())
            return;
        // The answer is kept and passed to fetch as its replace flag, so replacing is requested
        // only after the user has agreed to it.
        const bool exists = QFileInfo::exists(target);
        if (exists
            && !Dialogs::confirm(QStringLiteral("文件[") + target + QStringLiteral("]已经存在，是否替换?"), kTitle,
                                 true))
            return;
        QString dest;
        if (!fetch(yyyymm, target, true, true, id, kind, dest, exists))
            return;
        const QString folder = QFileInfo(dest).absolutePath() + QLatin1Char('/');
        if (Dialogs::confirm(QStringLiteral("附件已经保存到") + folder
                                 + QStringLiteral(",是否打开此文件夹?是[Yes],否[No]"),
                             QStringLiteral("提示：已经另存"))) {
            WaitCursor wait;
            ShellOpener::openPath(folder);
        }
        break;
    }
    case AttachCommand::Delete:
    case AttachCommand::DeleteUnasked: {
        if (Command == AttachCommand::Delete
            && !Dialogs::confirm(QStringLiteral("您确定要删除选中的附件？"), session().ProductTitle))
            return;
        // The row goes only together with its file; a file that stays
        // (in use, no permission) keeps its row.
        TransactionGuard guard;
        if (!guard.active()) {
            Dialogs::dbError();
            return;
        }
        // The row is deleted first because the transaction can still bring it back, whereas a
        // removed file cannot be restored.
        if (!deleteRow(id))
            return;
        // The stored name is put together again from kind, month and row id, the same parts from
        // which storeFile had it built.
        const int r = deleteFile(QString::number(kind) + yyyymm + AttachmentStore::sixDigits(id));
        // Result 3 means the file is still there, so the row is restored. A file that was not
        // found gives 2 and does not stop the deletion.
        if (r == 3) {
            guard.rollback();
            Dialogs::info(QStringLiteral("附件文件无法删除，附件未删除"), kTitle);
            return;
        }
        if (!guard.commit()) {
            Dialogs::dbError();
            return;
        }
        // Deleting the item also takes it out of the tree; this waits for the commit so that the
        // list does not run ahead of the database.
        delete item;
        if (r == 2)
            Dialogs::info(QStringLiteral("附件文件未找到，建议删除附件关联记录"), kTitle);
        break;
    }
    // The conditions run in order: the row is deleted only after a yes, and the item only if the
    // row went. The file that stays behind is why storeFile skips ids whose file name is already
    // taken.
    case AttachCommand::Unlink:
        if (Dialogs::confirm(
                QStringLiteral("提醒：此操作仅删除附件关联记录，并不删除附件文件本身(附件将保留在附件文件夹中)\n"
                               "您真的要删除附件[")
                    + caption + QStringLiteral("]关联记录吗?是[Yes]"),
                kTitle)
            && deleteRow(id))
            delete item;
        break;
    default:
        break;
    }
}
