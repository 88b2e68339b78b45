/*
 * Runs the attachment functions against a real started program: files are written below a
 * temporary root, sent through the store, and then checked as rows of inisys, as files on disk and
 * as items of a tree list. Most tests build a Fixture, which starts the program, logs in and
 * catches everything that would be launched. Dialogs are answered from two places: ModalScript
 * steps serve the file dialogs and the reminder, while env.dialogs records message boxes and hands
 * out queued answers. A test therefore has to queue its answers before it issues the command that
 * asks. Failure tests also announce the log line they provoke through LogWatch::Expect.
 */
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QTreeWidget>
#include <QTest>
#include <optional>

#include <attachmentstore.h>
#include <coremodules.h>
#include <dbconnection.h>
#include <filekindicons.h>
#include <modalscript.h>
#include <session.h>
#include <shellopener.h>
#include <sqlquery.h>
#include <logwatch.h>
#include <testenv.h>
#include <silenceablenotice.h>
#include <usersettings.h>
#include <datafolder.h>
#include <attachments.h>
#include <filesaside.h>
#include <leftsecondnames.h>
#include <unistd.h>
#include <itemroles.h>

namespace {

// Key of the user setting that silences the question asked before an attachment is added: "1"
// skips the question, an empty value brings it back.
const QString kReminder = QStringLiteral("qvmymesdlg20001");

// Returns a marker instead of empty bytes when the file cannot be opened, so a comparison tells a
// file that is not there from one that is merely empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Counts the rows of inisys whatever their module or owner, so links and bookmarks count too.
// Tests compare it before and after a command. It needs the table under its usual name.
int rowCount()
{
    return SqlQuery::scalar("SELECT COUNT(*) FROM inisys").toInt();
}

// Every file below the folder, relative to it.
QStringList filesUnder(const QString &folder)
{
    // Hidden files are included so that a temporary or half-written dot file left in the store
    // would show up as well. The list is sorted because the iterator promises no order; a folder
    // that does not exist gives an empty list.
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

// A started program with the administrator logged in, an attachment list
// and a folder of source files; nothing is launched.
struct Fixture
{
    // Declared first, so it is built before the list and torn down after it.
    TestEnv env;
    QTreeWidget list;
    QList<QUrl> opened;
    QString src;

    Fixture()
    {
        env.startProgram();
        env.loginAdmin();
        src = env.root() + "/source";
        QDir().mkpath(src);
        // The tests read the four columns by position: file name, month as yyyyMM, owner id and
        // module number. The row id is not a column; it sits in column 0 under ItemRoles::Data.
        list.setColumnCount(4);
        // Opening a file or folder only appends its address here. The handler captures this
        // fixture, which is why the destructor has to take it out again.
        ShellOpener::setHandler([this](const QUrl &u) {
            opened << u;
            return true;
        });
        // The upload reminder stays out of the way unless a test wants it.
        UserSettings::write(kReminder, "1");
    }
    // The handler outlives the fixture unless it is cleared, and would then write into a destroyed
    // list of addresses.
    ~Fixture() { ShellOpener::setHandler({}); }

    // Opening for writing truncates, so a second call with the same name replaces the source file.
    // Tests use this to attach different contents under one name. The file is closed when the
    // function returns, before a caller can read it.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = src + "/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QString store() const { return DataFolder::path() + "/qvmyfile"; }
    // Adds through the editor's command, answering the file dialog.
    QTreeWidgetItem *add(const QString &path, int owner, int module = 6061)
    {
        // The script must stay alive while the command runs, as it answers the file dialog that
        // the command opens.
        ModalScript script;
        script.chooseFile(path);
        QString photo;
        // Success is judged by the list growing, and a new item is expected at the end. When
        // nothing was added the result is null, which the failure test relies on.
        const int before = list.topLevelItemCount();
        Attachments::command(&list, owner, module, AttachCommand::Add, photo);
        return list.topLevelItemCount() > before ? list.topLevelItem(list.topLevelItemCount() - 1) : nullptr;
    }
    // Clears first, so exactly one item is selected afterwards, or none when null is given.
    void select(QTreeWidgetItem *item)
    {
        list.clearSelection();
        if (item)
            item->setSelected(true);
    }
    // For commands that work on the selected item, so the owner passed is simply 0 even when the
    // attachment belongs to owner 1 or 2. The photo path is needed by the call and dropped here.
    void command(int c)
    {
        QString photo;
        Attachments::command(&list, 0, 6061, c, photo);
    }
};

} // namespace

// Each test builds its own fixture and shares no rows or files with the others. A slot ending in
// _data fills the table for the slot of the same name, which then runs once for each row.
class TestAttachments : public QObject
{
    Q_OBJECT
private slots:
    void fileIconIndex_data();
    void fileIconIndex();
    void storedNamesAndPaths_data();
    void storedNamesAndPaths();
    void storeWritesRowAndFile();
    void storeTakesIdAfterLargest();
    void storeForModuleZeroUsesUpdateFolder();
    void failedStoreLeavesNothing_data();
    void failedStoreLeavesNothing();
    void unlinkedFileIsNeverReused();
    void addCommandListsItemAndHonoursReminder();
    void photoSizeLimit_data();
    void photoSizeLimit();
    void openGivesEachAttachmentItsOwnCopy();
    void openReportsMissingFile();
    void openNeverShowsAnEarlierFileUnderTheSameName();
    void saveAsAsksBeforeReplacing_data();
    void saveAsAsksBeforeReplacing();
    void deleteRemovesFileRowAndItem_data();
    void deleteRemovesFileRowAndItem();
    void deleteThatCannotBeginKeepsFileRowAndItem();
    void unlinkKeepsFile();
    void leftSecondNamesAreSettled_data();
    void leftSecondNamesAreSettled();
    void commandsNeedASelection_data();
    void commandsNeedASelection();
    void listAttachmentsVisibility();
    void personalLinks();
    void maxIdOfEmptyTable();
    void clientFiles();
};

void TestAttachments::fileIconIndex_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<int>("index");
    // The lookup ignores case and expects the leading dot: ".RTF" gives 0, but "doc" without its
    // dot falls to 9, the same index as an empty or unlisted extension such as ".docx".
    const QList<QPair<const char *, int>> rows = {
        {".doc", 0}, {".RTF", 0}, {".xls", 1}, {".ppt", 2}, {".txt", 3}, {".htm", 4}, {".HTML", 4},
        {".avi", 5}, {".mp3", 5}, {".rmvb", 5}, {".wav", 5}, {".exe", 6}, {".zip", 7}, {".rar", 7},
        {".jpg", 8}, {".png", 8}, {".Gif", 8}, {".docx", 9}, {"", 9}, {"doc", 9}};
    // The empty extension gets the row name "none", since an empty row name could not be told
    // apart in the test output.
    for (const auto &r : rows)
        QTest::newRow(r.first[0] ? r.first : "none") << QString(r.first) << r.second;
}

void TestAttachments::fileIconIndex()
{
    QFETCH(QString, ext);
    QFETCH(int, index);
    QCOMPARE(Attachments::fileIconIndex(ext), index);
    // An index alone is not enough; a picture must exist for it, the fallback 9 included.
    QVERIFY(!FileKindIcons::icon(index).isNull());
}

void TestAttachments::storedNamesAndPaths_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    // A stored name is the module number, the month and six digits of the id: 6061, 200805 and 37
    // give 6061200805000037. The folder path repeats the module, then splits the month into 2008
    // and 05.
    QTest::newRow("example") << 6061 << "200805" << 37 << "6061200805000037" << "/d/qvmyfile/qv6061/2008/05/6061200805000037";
    // An id beyond six digits keeps its last six: 1234567 ends the name as 234567. The name alone
    // therefore does not give back the full row id.
    QTest::newRow("seven digits") << 1004 << "201912" << 1234567 << "1004201912234567" << "/d/qvmyfile/qv1004/2019/12/1004201912234567";
    // Module numbers vary in length, so a path has to be worked out from the end of the name: the
    // last 12 characters are month and id, and whatever stands before them is the module.
    QTest::newRow("five-digit module") << 60611 << "202401" << 1 << "60611202401000001" << "/d/qvmyfile/qv60611/2024/01/60611202401000001";
}

void TestAttachments::storedNamesAndPaths()
{
    QFETCH(int, module);
    QFETCH(QString, month);
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, path);
    const AttachmentStore store("/d");
    QCOMPARE(AttachmentStore::storedName(module, month, id), name);
    QCOMPARE(store.attachmentPath(name), path);
    // A name too short to hold a month and an id gives an empty path rather than a wrong folder.
    QCOMPARE(store.attachmentPath("12345"), QString());
    // Client files are sorted by month alone: the first six characters of their 19-character name
    // are the folder.
    QCOMPARE(store.clientFolder("2024011512000000042"), QString("/d/CltFile/202401"));
}

void TestAttachments::storeWritesRowAndFile()
{
    Fixture fx;
    // A Chinese name with blanks, stored byte for byte.
    const QByteArray bytes = QByteArray("报价\0单", 8) + QByteArray(300000, 'x');
    const QString path = fx.file("报价 单 2024.doc", bytes);
    QString stored;
    Attachments::store(path, 55, 6061, 0, stored);
    const int id = SqlQuery::scalar("SELECT MAX(iID) FROM inisys").toInt();
    // The name handed back leaves out the module: six characters of month and six digits of id. To
    // find the file, the caller puts the module number in front, as the path below does.
    QCOMPARE(stored.size(), 12);
    QCOMPARE(stored.mid(6), AttachmentStore::sixDigits(id));
    QCOMPARE(stored.left(6), QDate::currentDate().toString("yyyyMM"));
    const QString target = AttachmentStore(DataFolder::path()).attachmentPath("6061" + stored);
    QCOMPARE(readAll(target), bytes);
    QCOMPARE(filesUnder(fx.store()).size(), 1);

    SqlQuery q("SELECT * FROM inisys WHERE iID=:id");
    q.bind("id", id);
    // The row holds what the stored name cannot: the original file name in sPara1 and the owner in
    // iPara2. The month in sPara4 and the module in iflag are the parts from which the stored name
    // can be built again.
    QVERIFY(q.open() && q.next());
    QCOMPARE(q.str("sPara1"), QString("报价 单 2024.doc"));
    QCOMPARE(q.str("sPara4"), stored.left(6));
    QCOMPARE(q.integer("iPara1"), 2);
    QCOMPARE(q.integer("iPara2"), 55);
    QCOMPARE(q.integer("iPara3"), 0);
    QCOMPARE(q.integer("iflag"), 6061);
    QVERIFY(fx.env.dialogs.calls().isEmpty());

    // Storing directly does not touch the list; it is filled from the table here, so this also
    // checks that the row can be read back into an item.
    Attachments::list(&fx.list, 6061, 55, AttachList::Plain);
    QCOMPARE(fx.list.topLevelItemCount(), 1);
    QTreeWidgetItem *item = fx.list.topLevelItem(0);
    QCOMPARE(item->text(0), QString("报价 单 2024.doc"));
    QCOMPARE(item->data(0, ItemRoles::Data).toInt(), id);
    QCOMPARE(item->text(1), stored.left(6));
    QCOMPARE(item->text(2), QString("55"));
    QCOMPARE(item->text(3), QString("6061"));
    QVERIFY(!item->icon(0).isNull());
}

void TestAttachments::storeTakesIdAfterLargest()
{
    Fixture fx;
    // Places a link row with a large id, to show that links and attachments draw their ids from
    // the same sequence.
    QVERIFY(Attachments::writeRow("书签", "http://example.com", 0, 1234567, 80));
    QCOMPARE(Attachments::maxRowId(), 1234567);
    // The new id is the largest one plus one: 1234567 is followed by 1234568, and the stored file
    // below gets 1234569, whose name ends in 234569.
    QCOMPARE(Attachments::addRow("a.txt", "202401", 9, 6019, 0), 1234568);
    QString stored;
    Attachments::store(fx.file("b.txt", "b"), 9, 6019, 0, stored);
    QCOMPARE(stored.mid(6), QString("234569"));
    // The row is found under the full id although the file name carries only its last six digits.
    QCOMPARE(SqlQuery::scalar("SELECT sPara1 FROM inisys WHERE iID=1234569").toString(), QString("b.txt"));
    QCOMPARE(readAll(AttachmentStore(DataFolder::path()).attachmentPath("6019" + stored)), QByteArray("b"));
}

void TestAttachments::storeForModuleZeroUsesUpdateFolder()
{
    Fixture fx;
    const int rows = rowCount();
    QString stored;
    Attachments::store(fx.file("升级 包.zip", "zip"), 1, 0, 0, stored);
    // Module 0 writes no row. The file goes into the Update folder under its own name, and the 19
    // characters returned are not the month and id of an ordinary attachment.
    QCOMPARE(stored.size(), 19);
    QCOMPARE(rowCount(), rows);
    QCOMPARE(readAll(DataFolder::path() + "/Update/升级 包.zip"), QByteArray("zip"));

    // An existing file there is kept and the caller told so.
    Attachments::store(fx.file("升级 包.zip", "newer"), 1, 0, 0, stored);
    // The cleared name is how the caller learns of the refusal, so it must not keep the value of
    // the first, successful call.
    QVERIFY(stored.isEmpty());
    QCOMPARE(readAll(DataFolder::path() + "/Update/升级 包.zip"), QByteArray("zip"));
    QCOMPARE(fx.env.dialogs.calls().size(), 1);

    QString dest;
    // With module 0 the fetch looks in the Update folder by file name, since there is no row to
    // ask.
    QVERIFY(Attachments::fetch("升级 包.zip", "升级 包.zip", false, false, 0, 0, dest));
    QCOMPARE(readAll(dest), QByteArray("zip"));
}

void TestAttachments::failedStoreLeavesNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("vanished source") << "missing" << "文件不存在或已被移走";
    QTest::newRow("not a file") << "folder" << "文件不存在或已被移走";
    QTest::newRow("unreadable source") << "unreadable" << "无法读取文件";
    QTest::newRow("store folder blocked") << "blocked" << "创建附件文件夹失败";
    QTest::newRow("table gone") << "database" << "访问数据库出现错误101209-01！";
    QTest::newRow("database closed") << "closed" << "访问数据库出现错误！";
}

void TestAttachments::failedStoreLeavesNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    Fixture fx;
    QString path = fx.file("合同 草稿.doc", "draft");
    // The source exists when its path is chosen for the test and is removed afterwards, so the
    // store has to cope with a path that has nothing behind it.
    if (kind == "missing")
        QFile::remove(path);
    // The path is reassigned inside the call: from here on it names a folder that looks like a
    // document.
    if (kind == "folder")
        QDir().mkpath(path = fx.src + "/一个 文件夹.doc");
    if (kind == "unreadable") {
        // Opens, then fails on the first read (whoever runs the test).
        QFile::remove(path);
        // Address 0 of the process is not mapped, so reading from the start of this link fails
        // although opening it works. Taking away the read permission would not do, because root
        // can read the file anyway.
        QVERIFY(QFile::link("/proc/self/mem", path));
    }
    if (kind == "blocked") {
        QFile blocker(fx.store());
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    }
    if (kind == "database")
        QVERIFY(SqlQuery::run("ALTER TABLE inisys RENAME TO inisys_away"));
    // With the table renamed it cannot be counted, so the 0 of a freshly started inisys stands in.
    // The count is compared only after the table has its name back.
    const int rows = kind == "database" ? 0 : rowCount();
    // Taken before the connection is closed, as it is needed to open the same database again.
    const QString database = DbConnection::path();
    if (kind == "closed")
        DbConnection::close();
    // Only two of the cases reach a failing statement. The optional lets the expectation start
    // inside the condition and still last to the end of the test.
    std::optional<LogWatch::Expect> failing;
    if (kind == "database" || kind == "closed")
        failing.emplace(QStringLiteral("statement failed"));

    fx.list.clear();
    // Goes through the whole Add command, not just the store, so the list and the number of
    // messages are checked too: one failure must give one message.
    QTreeWidgetItem *item = fx.add(path, 3);
    QVERIFY(!item);
    QCOMPARE(fx.list.topLevelItemCount(), 0);
    QCOMPARE(fx.env.dialogs.calls().size(), 1);
    QVERIFY2(fx.env.dialogs.lastText().startsWith(message), qPrintable(fx.env.dialogs.lastText()));
    if (kind == "database")
        QVERIFY(SqlQuery::run("ALTER TABLE inisys_away RENAME TO inisys"));
    // The database has to be open again before the rows can be counted.
    if (kind == "closed")
        QVERIFY(DbConnection::open(database, true));
    QCOMPARE(rowCount(), rows);
    // In the blocked case the store's path is the test's own plain file, so there is no folder to
    // search.
    if (kind != "blocked")
        QCOMPARE(filesUnder(fx.store()), QStringList());
}

void TestAttachments::unlinkedFileIsNeverReused()
{
    Fixture fx;
    QTreeWidgetItem *first = fx.add(fx.file("旧.txt", "old content"), 1);
    QVERIFY(first);
    const int firstId = first->data(0, ItemRoles::Data).toInt();
    fx.select(first);
    // No answer is queued, and an unqueued question counts as Yes.
    fx.command(AttachCommand::Unlink); // the row goes, the file stays in the store
    QCOMPARE(filesUnder(fx.store()).size(), 1);

    QTreeWidgetItem *second = fx.add(fx.file("新.txt", "new content"), 1);
    QVERIFY(second);
    // Once its row is gone the first id is free by the rule of largest plus one. Taking it again
    // in the same month would produce the name of the file still lying in the store, so the next
    // id has to differ.
    QVERIFY(second->data(0, ItemRoles::Data).toInt() != firstId);
    fx.select(second);
    fx.command(AttachCommand::Open);
    QCOMPARE(fx.opened.size(), 1);
    QCOMPARE(readAll(fx.opened.last().toLocalFile()), QByteArray("new content"));
}

void TestAttachments::addCommandListsItemAndHonoursReminder()
{
    Fixture fx;
    // Undoes what the fixture set, so the question is asked again.
    UserSettings::write(kReminder, "");
    const QString path = fx.file("产品 说明.txt", "说明");

    // Cancelled at the reminder: nothing stored.
    {
        ModalScript script;
        // Steps are used up in order: the file dialog gets the path, then the reminder is
        // rejected. Cancelling this late still has to leave neither item nor stored file.
        script.chooseFile(path).answer(QDialog::Rejected);
        QString photo;
        Attachments::command(&fx.list, 12, 6061, AttachCommand::Add, photo);
        QCOMPARE(script.seen, QStringList({"OpenDiag_Main", "FMMyMessageDlg"}));
        QCOMPARE(fx.list.topLevelItemCount(), 0);
        QCOMPARE(filesUnder(fx.store()), QStringList());
    }
    // Ticked and confirmed: remembered, and the next add asks no more.
    {
        ModalScript script;
        QString shownText;
        script.chooseFile(path).then([&](QDialog *d) {
            // The notice is worked as a user would: its text is read and its box is ticked before
            // it is accepted. The setting must then read "1".
            auto *dlg = qobject_cast<SilenceableNotice *>(d);
            dlg->show();
            shownText = dlg->Lbl_info->text();
            dlg->CHB_NoRemind->click();
            dlg->hide();
            return int(QDialog::Accepted);
        });
        QString photo;
        Attachments::command(&fx.list, 12, 6061, AttachCommand::Add, photo);
        QVERIFY(shownText.contains("您真的要添加附件[产品 说明.txt]吗?是[Yes]"));
        QCOMPARE(UserSettings::read(kReminder), QString("1"));
        // The photo path belongs to ChoosePhoto; a plain Add leaves it empty.
        QVERIFY(photo.isEmpty());
    }
    QCOMPARE(fx.list.topLevelItemCount(), 1);
    QTreeWidgetItem *item = fx.list.topLevelItem(0);
    QCOMPARE(item->text(0), QString("产品 说明.txt"));
    QCOMPARE(item->text(2), QString("12"));
    QCOMPARE(item->text(3), QString("6061"));
    QCOMPARE(item->data(0, ItemRoles::Data).toInt(), SqlQuery::scalar("SELECT MAX(iID) FROM inisys").toInt());
    {
        ModalScript script;
        script.chooseFile(path);
        QString photo;
        Attachments::command(&fx.list, 12, 6061, AttachCommand::Add, photo);
        // Only the file dialog appears this time, which proves that the remembered setting is read
        // again by the next command.
        QCOMPARE(script.seen, QStringList({"OpenDiag_Main"}));
    }
    QCOMPARE(fx.list.topLevelItemCount(), 2);
    // The same file twice is two attachments with two stored files.
    QCOMPARE(filesUnder(fx.store()).size(), 2);
    QVERIFY(fx.env.dialogs.calls().isEmpty());
}

void TestAttachments::photoSizeLimit_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("accepted");
    // The two sizes stand on either side of the limit. In whole thousands 30999 still counts as
    // 30, while 31000 is the 31K that the refusal names.
    QTest::newRow("30999 bytes") << 30999 << true;
    QTest::newRow("31000 bytes") << 31000 << false;
}

void TestAttachments::photoSizeLimit()
{
    QFETCH(int, size);
    QFETCH(bool, accepted);
    Fixture fx;
    const QString path = fx.file("我的 照片.jpg", QByteArray(size, '\x7f'));
    ModalScript script;
    script.chooseFile(path);
    QString photo;
    Attachments::command(&fx.list, 7, 6012, AttachCommand::ChoosePhoto, photo);
    QCOMPARE(fx.list.topLevelItemCount(), accepted ? 1 : 0);
    // On success the caller gets the absolute path of the chosen source file; after a refusal the
    // path stays empty, so there is no picture to show.
    QCOMPARE(photo, accepted ? QFileInfo(path).absoluteFilePath() : QString());
    if (accepted) {
        // A contact's photo is listed under a fixed caption with the extension of the source, not
        // under the name of the chosen file.
        QCOMPARE(fx.list.topLevelItem(0)->text(0), QString("联系人照片.jpg"));
        QVERIFY(fx.env.dialogs.calls().isEmpty());
    } else {
        QCOMPARE(fx.env.dialogs.calls().size(), 1);
        QCOMPARE(fx.env.dialogs.calls().first().title, QString("提示:照片太大了"));
        QCOMPARE(fx.env.dialogs.lastText(), QString("您选择的照片(31K)已经大于30K,不能添加，请先压缩"));
        QCOMPARE(filesUnder(fx.store()), QStringList());
    }
}

void TestAttachments::openGivesEachAttachmentItsOwnCopy()
{
    Fixture fx;
    // Two owners have a file of the same name. Copies opened under that name alone would overwrite
    // each other, and one customer's text would appear for the other.
    QTreeWidgetItem *a = fx.add(fx.file("说明.txt", "客户甲的说明"), 1);
    QTreeWidgetItem *b = fx.add(fx.file("说明.txt", "客户乙的说明"), 2);
    QVERIFY(a && b);
    fx.select(a);
    fx.command(AttachCommand::Open);
    fx.select(b);
    fx.command(AttachCommand::Open);
    QCOMPARE(fx.opened.size(), 2);
    QVERIFY(fx.opened[0] != fx.opened[1]);
    // The copies differ by folder, so the user still sees the original file name.
    QCOMPARE(QFileInfo(fx.opened[0].toLocalFile()).fileName(), QString("说明.txt"));
    QCOMPARE(readAll(fx.opened[0].toLocalFile()), QByteArray("客户甲的说明"));
    QCOMPARE(readAll(fx.opened[1].toLocalFile()), QByteArray("客户乙的说明"));
    // What is opened is a copy outside the data folder, so editing it cannot change the stored
    // attachment.
    QVERIFY(!fx.opened[0].toLocalFile().startsWith(DataFolder::path()));

    // Opening again reuses the first copy.
    fx.select(a);
    fx.command(AttachCommand::Open);
    QCOMPARE(fx.opened.size(), 3);
    QCOMPARE(fx.opened[2], fx.opened[0]);
    QVERIFY(fx.env.dialogs.calls().isEmpty());
}

void TestAttachments::openReportsMissingFile()
{
    Fixture fx;
    QTreeWidgetItem *a = fx.add(fx.file("丢失.doc", "x"), 1);
    // Empties the store behind the program's back while row and item stay, so the command has to
    // find out by itself that the file is gone.
    for (const QString &f : filesUnder(fx.store()))
        QFile::remove(fx.store() + "/" + f);
    fx.select(a);
    fx.command(AttachCommand::Open);
    QVERIFY(fx.opened.isEmpty());
    QCOMPARE(fx.env.dialogs.calls().size(), 1);
    QVERIFY(fx.env.dialogs.lastText().startsWith("附件文件未找到"));
}

void TestAttachments::openNeverShowsAnEarlierFileUnderTheSameName()
{
    Fixture fx;
    QTreeWidgetItem *a = fx.add(fx.file("周报.txt", "第一周"), 1);
    const int id = a->data(0, ItemRoles::Data).toInt();
    fx.select(a);
    fx.command(AttachCommand::Open);
    // The item is still selected from the open before. The file goes with the row here, so the id
    // is free to be used again, unlike after an unlink.
    fx.command(AttachCommand::DeleteUnasked); // deleted: the next attachment takes the same id
    QTreeWidgetItem *b = fx.add(fx.file("周报.txt", "第二周"), 1);
    // The trap of this test: same id, same name and same month, so the second attachment matches
    // the first in everything but content. A copy looked up by these alone would show the first
    // week's report.
    QCOMPARE(b->data(0, ItemRoles::Data).toInt(), id);
    fx.select(b);
    fx.command(AttachCommand::Open);
    QCOMPARE(fx.opened.size(), 2);
    QCOMPARE(readAll(fx.opened[1].toLocalFile()), QByteArray("第二周"));
    // The earlier copy stays as it was, since the user may still have it open.
    QCOMPARE(readAll(fx.opened[0].toLocalFile()), QByteArray("第一周"));

    // A copy the user changed is not overwritten either.
    QFile edited(fx.opened[1].toLocalFile());
    QVERIFY(edited.open(QIODevice::Append));
    edited.write("（已修改）");
    edited.close();
    fx.command(AttachCommand::Open);
    // The edited copy no longer matches the stored file, so it cannot be reused, and replacing it
    // would lose the user's changes. A third copy is made instead.
    QVERIFY(fx.opened[2] != fx.opened[1]);
    QCOMPARE(readAll(fx.opened[2].toLocalFile()), QByteArray("第二周"));
    QVERIFY(fx.env.dialogs.calls().isEmpty());
}

void TestAttachments::saveAsAsksBeforeReplacing_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QByteArray>("content");
    // Without an existing target no question is asked, so the value for replace has no effect in
    // this row.
    QTest::newRow("new file") << false << false << QByteArray("附件内容");
    QTest::newRow("existing, answered No") << true << false << QByteArray("我的旧文件");
    QTest::newRow("existing, answered Yes") << true << true << QByteArray("附件内容");
}

void TestAttachments::saveAsAsksBeforeReplacing()
{
    QFETCH(bool, exists);
    QFETCH(bool, replace);
    QFETCH(QByteArray, content);
    Fixture fx;
    QTreeWidgetItem *a = fx.add(fx.file("年度 报告.doc", "附件内容"), 1);
    const QString folder = fx.env.root() + "/我的 文档";
    QDir().mkpath(folder);
    const QString target = folder + "/年度 报告.doc";
    if (exists) {
        QFile f(target);
        f.open(QIODevice::WriteOnly);
        f.write("我的旧文件");
    }
    fx.select(a);
    QString filter;
    ModalScript script;
    // The script stands in for the save dialog: it notes the filter offered, picks the target and
    // accepts. Asking about an existing file is then left to the program's own message.
    script.then([&](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        filter = fd->nameFilters().join(";;");
        fd->selectFile(target);
        return int(QDialog::Accepted);
    });
    // Answers are used in the order they are queued, so the one about replacing must come before
    // the one about opening the folder. After a No the second question is never asked.
    if (exists)
        fx.env.dialogs.answerNext(replace ? DialogCall::Yes : DialogCall::No);
    fx.env.dialogs.answerNext(DialogCall::Yes); // open the folder
    fx.command(AttachCommand::SaveAs);
    QCOMPARE(script.seen, QStringList({"SaveDialog1"}));
    QCOMPARE(filter, QString("格式 (*.doc)"));
    QCOMPARE(readAll(target), content);
    const QStringList texts = fx.env.dialogs.texts();
    if (exists) {
        QVERIFY(texts.first().contains("已经存在"));
        // The question must have No as its default, so that pressing Enter does not replace a
        // file.
        QVERIFY(fx.env.dialogs.calls().first().defaultNo);
    }
    const bool saved = !exists || replace;
    // After a refusal the last message is still the question about the existing file, so the
    // comparison is false just when nothing was saved.
    QCOMPARE(texts.last().startsWith("附件已经保存到" + folder + "/,是否打开此文件夹?"), saved);
    QCOMPARE(fx.opened.size(), saved ? 1 : 0);
    if (saved)
        QCOMPARE(fx.opened.first().toLocalFile(), folder + "/");
    // One file in the folder means that neither a temporary file nor a copy under another name was
    // left beside the target.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestAttachments::deleteRemovesFileRowAndItem_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("fileGone");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("delete") << AttachCommand::Delete << false << QStringList{"您确定要删除选中的附件？"};
    QTest::newRow("delete silently") << AttachCommand::DeleteUnasked << false << QStringList{};
    // With the file gone there are two questions: the usual one, then one suggesting that the row
    // be deleted. Both count as Yes because no answer is queued.
    QTest::newRow("file already gone") << AttachCommand::Delete << true
                                       << QStringList{"您确定要删除选中的附件？", "附件文件未找到，建议删除附件关联记录"};
}

void TestAttachments::deleteRemovesFileRowAndItem()
{
    QFETCH(int, command);
    QFETCH(bool, fileGone);
    QFETCH(QStringList, messages);
    Fixture fx;
    QTreeWidgetItem *keep = fx.add(fx.file("保留.txt", "keep"), 1);
    QTreeWidgetItem *a = fx.add(fx.file("删除 我.txt", "x"), 1);
    const int id = a->data(0, ItemRoles::Data).toInt();
    // Builds the stored name from the item as the program would: module, month and six digits of
    // the id. Module 6061, month 202612 and id 2 give 6061202612000002.
    const QString stored = a->text(3) + a->text(1) + AttachmentStore::sixDigits(id);
    const QString path = AttachmentStore(DataFolder::path()).attachmentPath(stored);
    QVERIFY(QFile::exists(path));
    if (fileGone)
        QFile::remove(path);
    fx.select(a);
    fx.command(command);
    QCOMPARE(fx.env.dialogs.texts(), messages);
    // The title can be read only if a dialog was shown; the unasked delete leaves the list of
    // calls empty.
    if (command == 4)
        QCOMPARE(fx.env.dialogs.calls().first().title, session().ProductTitle);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(SqlQuery::scalar(QString("SELECT COUNT(*) FROM inisys WHERE iID=%1").arg(id)).toInt(), 0);
    QCOMPARE(fx.list.topLevelItemCount(), 1);
    // Compares the item itself, not just the count, so deleting the wrong one of the two would be
    // noticed.
    QCOMPARE(fx.list.topLevelItem(0), keep);
    QCOMPARE(filesUnder(fx.store()).size(), 1);

    // Answered No: nothing changes.
    fx.env.dialogs.clear();
    fx.env.dialogs.answerNext(DialogCall::No);
    fx.select(keep);
    fx.command(AttachCommand::Delete);
    QCOMPARE(fx.list.topLevelItemCount(), 1);
    QCOMPARE(filesUnder(fx.store()).size(), 1);
    // Refusing a delete must not bring back the reminder for adding.
    QCOMPARE(UserSettings::read(kReminder), QString("1"));
    // The result tells the two harmless misses apart: 1 for an empty name, 2 for a name whose file
    // is not there. The stored name used next belongs to the file deleted above.
    QCOMPARE(Attachments::deleteFile(""), 1);
    QCOMPARE(Attachments::deleteFile(stored), 2);
}

// The row and the file go together: when the delete's transaction cannot
// begin, both stay, and the user hears that the database failed.
void TestAttachments::deleteThatCannotBeginKeepsFileRowAndItem()
{
    Fixture fx;
    QTreeWidgetItem *a = fx.add(fx.file("留下.txt", "x"), 1);
    const int id = a->data(0, ItemRoles::Data).toInt();
    const QString path
        = AttachmentStore(DataFolder::path()).attachmentPath(a->text(3) + a->text(1) + AttachmentStore::sixDigits(id));
    QVERIFY(QFile::exists(path));
    fx.env.dialogs.clear();
    fx.select(a);
    // A transaction already open on the connection; COMMIT keeps whatever
    // the delete wrote meanwhile.
    QVERIFY(SqlQuery::run("BEGIN"));
    {
        // SQLite does not nest transactions, so the BEGIN of the delete fails here. The inner
        // block confines the expected log line to this one command.
        LogWatch::Expect refused(QStringLiteral("statement failed"));
        // The unasked form raises no question, so the database error is the only text recorded.
        fx.command(AttachCommand::DeleteUnasked);
    }
    QVERIFY(SqlQuery::run("COMMIT"));
    QCOMPARE(fx.env.dialogs.texts(), QStringList{"访问数据库出现错误！"});
    QVERIFY(QFile::exists(path));
    QCOMPARE(SqlQuery::scalar(QString("SELECT COUNT(*) FROM inisys WHERE iID=%1").arg(id)).toInt(), 1);
    QCOMPARE(fx.list.topLevelItemCount(), 1);
}

void TestAttachments::unlinkKeepsFile()
{
    Fixture fx;
    QTreeWidgetItem *a = fx.add(fx.file("仅 关联.txt", "x"), 1);
    const int rows = rowCount();
    fx.select(a);
    // The No is used up by the first unlink; the second one further down finds no queued answer
    // and counts as Yes. The item stays selected in between.
    fx.env.dialogs.answerNext(DialogCall::No);
    fx.command(AttachCommand::Unlink);
    QCOMPARE(fx.list.topLevelItemCount(), 1);
    QCOMPARE(rowCount(), rows);
    QCOMPARE(fx.env.dialogs.lastText(),
             QString("提醒：此操作仅删除附件关联记录，并不删除附件文件本身(附件将保留在附件文件夹中)\n"
                     "您真的要删除附件[仅 关联.txt]关联记录吗?是[Yes]"));
    fx.command(AttachCommand::Unlink);
    QCOMPARE(fx.list.topLevelItemCount(), 0);
    QCOMPARE(rowCount(), rows - 1);
    QCOMPARE(filesUnder(fx.store()).size(), 1);
}

void TestAttachments::commandsNeedASelection_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("message");
    QTest::newRow("open") << AttachCommand::Open << "请您先选择需要打开的附件";
    QTest::newRow("save as") << AttachCommand::SaveAs << "请您先选择需要另存的附件";
    QTest::newRow("delete") << AttachCommand::Delete << "请您先选择需要删除的附件";
    QTest::newRow("delete silently") << AttachCommand::DeleteUnasked << "请您先选择需要删除的附件";
    QTest::newRow("unlink") << AttachCommand::Unlink << "请您先选择需要删除附件关联记录的附件";
}

void TestAttachments::commandsNeedASelection()
{
    QFETCH(int, command);
    QFETCH(QString, message);
    Fixture fx;
    // The list holds an item on purpose: the message must come from the missing selection, not
    // from an empty list.
    fx.add(fx.file("a.txt", "a"), 1);
    fx.select(nullptr);
    ModalScript script;
    fx.command(command);
    QCOMPARE(fx.env.dialogs.texts(), QStringList{message});
    QCOMPARE(fx.env.dialogs.calls().first().title, QString("提示"));
    // No step was scripted and none was needed: the command has to stop before it opens a file
    // dialog.
    QVERIFY(script.seen.isEmpty());
    QCOMPARE(fx.list.topLevelItemCount(), 1);
}

void TestAttachments::listAttachmentsVisibility()
{
    Fixture fx;
    fx.list.show();
    Attachments::list(&fx.list, 6061, 404, AttachList::HiddenWhenEmpty);
    QVERIFY(fx.list.isHidden());
    // A plain listing leaves the visibility alone, so the list hidden by the call before stays
    // hidden.
    Attachments::list(&fx.list, 6061, 404, AttachList::Plain);
    QVERIFY(fx.list.isHidden());
    fx.add(fx.file("a.txt", "a"), 404);
    Attachments::list(&fx.list, 6061, 404, AttachList::HiddenWhenEmpty);
    // The same mode that hides an empty list also shows it again once there is a row.
    QVERIFY(!fx.list.isHidden());
    QCOMPARE(fx.list.topLevelItemCount(), 1);
    // Rows of other owners and kinds stay out.
    fx.add(fx.file("b.txt", "b"), 405);
    // The add command puts its item into the list whatever the owner, so three items stand there
    // now. Listing again has to clear them and keep only the row with owner 404 and module 6061.
    fx.add(fx.file("c.txt", "c"), 404, 6019);
    Attachments::list(&fx.list, 6061, 404, AttachList::Plain);
    QCOMPARE(fx.list.topLevelItemCount(), 1);
}

void TestAttachments::personalLinks()
{
    Fixture fx;
    // The ids are given by the test here, so they start above the largest one to avoid hitting an
    // existing row.
    int id = Attachments::maxRowId() + 1;
    QVERIFY(Attachments::writeRow("公司邮箱", "http://mail.example.com", 1, id, 21));
    QVERIFY(Attachments::writeRow("个人邮箱", "http://mail2.example.com", 0, id + 1, 21));
    QVERIFY(Attachments::writeRow("新闻", "http://news.example.com", 0, id + 2, 80));
    QVERIFY(Attachments::writeRow("他人书签", "http://x", 0, id + 3, 80));
    // iPara1 says whose row it is. Changing it turns this bookmark into another user's, which must
    // neither be listed nor changed.
    QVERIFY(SqlQuery::run(QString("UPDATE inisys SET iPara1=99 WHERE iID=%1").arg(id + 3)));

    // Renaming and the default address act on the user's own rows only.
    QVERIFY(Attachments::writeRow("改名", "", 0, id + 2, -1));
    // The call reports success although it changes nothing: the statement ran but matched no row
    // of this user. The old name is checked further down.
    QVERIFY(Attachments::writeRow("不可改", "", 0, id + 3, -1));
    QVERIFY(Attachments::writeRow("", "", 0, id + 1, -21));
    // A negative kind without a meaning is refused.
    QVERIFY(!Attachments::writeRow("", "", 0, id + 1, -5));

    Attachments::listLinks(&fx.list, 80);
    QStringList captions;
    QList<int> images;
    for (int i = 0; i < fx.list.topLevelItemCount(); ++i) {
        captions << fx.list.topLevelItem(i)->text(0);
        images << fx.list.topLevelItem(i)->data(0, ItemRoles::Image).toInt();
        // The number is shown as its picture.
        QVERIFY(!fx.list.topLevelItem(i)->icon(0).isNull());
    }
    // Listing kind 80 brings the mail addresses of kind 21 as well, while listing 21 further down
    // gives only those two.
    QCOMPARE(captions, QStringList({"公司邮箱", "个人邮箱", "改名"}));
    QCOMPARE(images, QList<int>({134, 169, 138}));
    QCOMPARE(fx.list.topLevelItem(2)->text(1), QString("http://news.example.com"));
    QCOMPARE(fx.list.topLevelItem(2)->data(0, ItemRoles::Data).toInt(), id + 2);
    Attachments::listLinks(&fx.list, 21);
    QCOMPARE(fx.list.topLevelItemCount(), 2);
    QCOMPARE(SqlQuery::scalar(QString("SELECT sPara1 FROM inisys WHERE iID=%1").arg(id + 3)).toString(),
             QString("他人书签"));
    QVERIFY(Attachments::deleteRow(id));
    Attachments::listLinks(&fx.list, 21);
    QCOMPARE(fx.list.topLevelItemCount(), 1);
    QVERIFY(fx.env.dialogs.calls().isEmpty());
}

void TestAttachments::maxIdOfEmptyTable()
{
    Fixture fx;
    QVERIFY(SqlQuery::run("DELETE FROM inisys"));
    // With only a negative id the plain maximum would be -3 and the next id -2. The largest id is
    // taken as 0 instead, so numbering starts at 1.
    QVERIFY(SqlQuery::run("INSERT INTO inisys (iID,iflag) VALUES (-3,0)"));
    QCOMPARE(Attachments::maxRowId(), 0);
    QCOMPARE(Attachments::addRow("a.doc", "202401", 1, 6061, 0), 1);
    QVERIFY(SqlQuery::run("ALTER TABLE inisys RENAME TO gone"));
    LogWatch::Expect gone(QStringLiteral("statement failed: no such table: inisys"));
    // A failed query gives -1, which differs from the 0 of a table without usable ids. The caller
    // must not add one to it, or it would arrive at id 0.
    QCOMPARE(Attachments::maxRowId(), -1);
    QCOMPARE(fx.env.dialogs.lastText(), QString("访问数据库出现错误101209-01！"));
    QCOMPARE(fx.env.dialogs.calls().last().title, QString("提示"));
    // Adding a row passes the failure on as -1, with a message of its own.
    QCOMPARE(Attachments::addRow("a.doc", "202401", 1, 6061, 0), -1);
    QCOMPARE(fx.env.dialogs.lastText(), QString("访问数据库出现错误-添加附件记录！"));
    QVERIFY(!Attachments::deleteRow(1));
    QCOMPARE(fx.env.dialogs.lastText(), QString("访问数据库出现错误101210-01！"));
    // Gives the table its name back before the fixture shuts the program down.
    QVERIFY(SqlQuery::run("ALTER TABLE gone RENAME TO inisys"));
}

void TestAttachments::clientFiles()
{
    Fixture fx;
    QString a, b;
    Attachments::storeClientFile(fx.file("名片 扫描.png", "card-1"), a);
    Attachments::storeClientFile(fx.file("名片 扫描.png", "card-2"), b);
    QCOMPARE(a.size(), 19);
    // Both were stored from the same path one right after the other, so the name has to differ
    // even when the file name and the moment are the same.
    QVERIFY(a != b);
    QCOMPARE(readAll(DataFolder::path() + "/CltFile/" + a.left(6) + "/" + a), QByteArray("card-1"));

    QString da, db;
    // Client files have no row in the calls here; the 19-character name is all that is needed to
    // find the file again. The second argument only gives the copy its readable name.
    QVERIFY(Attachments::fetchClientFile(a, "名片 扫描.png", false, true, da));
    QVERIFY(Attachments::fetchClientFile(b, "名片 扫描.png", false, false, db));
    QVERIFY(da != db);
    QCOMPARE(readAll(da), QByteArray("card-1"));
    QCOMPARE(readAll(db), QByteArray("card-2"));

    const QString given = fx.env.root() + "/导出 名片.png";
    // With the third argument true the second one is taken as the full target path, and that very
    // path is handed back.
    QVERIFY(Attachments::fetchClientFile(b, given, true, false, db));
    QCOMPARE(db, given);
    QCOMPARE(readAll(given), QByteArray("card-2"));
    // Never over an existing file; the refusal is reported.
    QVERIFY(!Attachments::fetchClientFile(a, given, true, false, db));
    QCOMPARE(readAll(given), QByteArray("card-2"));
    QVERIFY(fx.env.dialogs.lastText().startsWith("目标文件已经存在"));

    QString none;
    Attachments::storeClientFile(fx.src + "/不存在.png", none);
    // A name left empty tells the caller that nothing was stored.
    QVERIFY(none.isEmpty());
    QVERIFY(fx.env.dialogs.lastText().startsWith("文件不存在或已被移走"));
}

void TestAttachments::leftSecondNamesAreSettled_data()
{
    QTest::addColumn<bool>("recordKept");
    QTest::addColumn<QString>("left");      // what a killed removal left: "link", "second only", "other bytes"
    QTest::addColumn<QStringList>("after"); // the names in the store's folder after the start
    const QString own = "6061202612000077";
    const QString second = own + FilesAside::SecondNameMark + "0f3a";
    QTest::newRow("record kept, the file under both names") << true << "link" << QStringList{own};
    // The row is there but its own file name is not, so removing second names blindly would
    // destroy the only copy of the attachment.
    QTest::newRow("record kept, the file under its second name only") << true << "second only" << QStringList{own};
    // Different bytes mean that the second name is not just another name of the same file. Neither
    // can be thrown away, so both stay and the log says so.
    QTest::newRow("record kept, other bytes under the second name") << true << "other bytes" << QStringList{own, second};
    QTest::newRow("record gone") << false << "link" << QStringList{};
}

// A removal killed before its commit left the file of a kept record under
// a second name too (every backup carried it as a copy), or, where it
// renamed the file, under that name only: the start gives the file its own
// name back and removes the second one. A record that went takes both.
void TestAttachments::leftSecondNamesAreSettled()
{
    QFETCH(bool, recordKept);
    QFETCH(QString, left);
    QFETCH(QStringList, after);
    Fixture f;
    if (recordKept)
        QVERIFY(SqlQuery::run("INSERT INTO inisys (iID, iPara2, sPara1, sPara4, iflag) VALUES (77, 1, 'a.txt', '202612', 6061)"));
    // Must yield the name 6061202612000077 that the table expects, and the row above must carry
    // the same module, month and id, as these tie the file to its record.
    const QString own = AttachmentStore(DataFolder::path()).attachmentPath(AttachmentStore::storedName(6061, "202612", 77));
    const QString second = own + FilesAside::SecondNameMark + "0f3a";
    QVERIFY(QDir().mkpath(QFileInfo(own).absolutePath()));
    QFile file(left == "second only" ? second : own);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("the record's file") > 0);
    file.close();
    // A hard link, not a copy: both names lead to one file, so either can be removed without
    // losing the content.
    if (left == "link")
        QVERIFY(::link(QFile::encodeName(own).constData(), QFile::encodeName(second).constData()) == 0);
    if (left == "other bytes")
        QVERIFY(QFile::copy(f.file("other.txt", "other"), second));
    {
        // The log line is required only where the bytes differ; in the other cases it is tolerated
        // but not asked for.
        LogWatch::Expect kept(QStringLiteral("holds other bytes"), left == "other bytes" ? LogWatch::MustAppear : LogWatch::MayAppear);
        // Called directly, because the fixture's own start was over before these files were laid
        // out.
        LeftSecondNames::settle(DataFolder::path());
    }
    // Entries come sorted by name, and the second name begins with the first, so the order matches
    // the expected list.
    QStringList names = QDir(QFileInfo(own).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(names, after);
    if (recordKept)
        QCOMPARE(readAll(own), QByteArray("the record's file"));
}

// The tests create widgets, so the generated main has to set up a QApplication. The moc include
// after it is needed because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestAttachments)
#include "tst_attachments.moc"
