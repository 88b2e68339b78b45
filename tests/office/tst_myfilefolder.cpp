// The personal file folder: who sees which document, the quota over all of
// a user's documents, upload as one step, delete, sharing and its notices,
// and the window driven as a user would.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <dbsnapshot.h>
#include <filesaside.h>
#include <QListWidget>
#include <QTreeWidget>
#include <shippedwindows.h>
#include <listgestures.h>
#include <logwatch.h>
#include <shellopener.h>
#include <modalscript.h>
#include <myfilefolder.h>
#include <session.h>
#include <sqlquery.h>
#include <formlauncher.h>
#include <testenv.h>
#include <officewindows.h>
#include <myfolderwindow.h>
#include <loginuserpicker.h>
#include <attachments.h>

using dbcheck::exec;
using dbcheck::number;
using dbcheck::text;

namespace {
// Writes the row straight into the table, with no stored file and no attachment entry behind it.
// An empty name becomes one made from the id, such as 文件1.txt, while a name of one blank is not
// empty and is kept. The day is id % 9 + 1, so it stays within 1 to 9 and fits the single digit
// left in the date: id 62 gives 2026-03-09.
void addRow(int id, const QString &owner, const QString &type, const QString &viewers, int sizeKb = 10,
            const QString &name = QString())
{
    exec("INSERT INTO tlmyextrafile (iID,sName,sOwner,sType,sUserCC,isize,dDate) VALUES (:i,:n,:o,:t,:u,:s,:d)",
         {{"i", id}, {"n", name.isEmpty() ? QStringLiteral("文件%1.txt").arg(id) : name}, {"o", owner}, {"t", type},
          {"u", viewers}, {"s", sizeKb}, {"d", QStringLiteral("2026-03-0%1 10:00:00").arg(id % 9 + 1)}});
}

// Returns the path it was given, or an empty string if the file cannot be opened, so the call can
// stand directly as an argument. An existing file is overwritten.
QString makeFile(const QString &path, qint64 bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(QByteArray(bytes, 'x'));
    return path;
}

// The store step that most tests hand to upload(). The path written by Attachments::store is what
// counts: it starts empty, and an empty path tells upload() that storing failed.
QString storeWithDataModule(const QString &source, int ownerId)
{
    QString stored;
    Attachments::store(source, ownerId, MyFileFolder::ModuleNo, 0, stored);
    return stored;
}

// Sets the state of each row and not just the wanted one, so an earlier selection is dropped. An
// id that is not in the list leaves nothing selected.
void selectId(MyFolderWindow &w, int id)
{
    for (int i = 0; i < w.LV_sOwner->topLevelItemCount(); ++i)
        w.LV_sOwner->topLevelItem(i)->setSelected(w.LV_sOwner->topLevelItem(i)->data(0, Qt::UserRole).toInt() == id);
}

// QIcon has no comparison of its own, so the marks are compared as images of one fixed size.
QImage iconImage(const QTreeWidgetItem *item, int column)
{
    return item->icon(column).pixmap(16, 16).toImage();
}

// The optional must hold a value, as it is read without a check. Sorting frees the callers from
// the order in which the folder lists its rows.
QList<int> ids(const std::optional<QList<MyFileRow>> &rows)
{
    QList<int> out;
    for (const MyFileRow &r : *rows)
        out << r.id;
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

// The tests work on two levels. Some call MyFileFolder directly and compare its Outcome with the
// rows and the files on disk; the others drive MyFolderWindow, where ModalScript handles dialog
// windows and env->dialogs records and answers message boxes. init empties the document table
// before each test and data row, so the ids, counts and sums below are exact.
class TestMyFileFolder : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;

private slots:
    void init()
    {
        env = new TestEnv;
        registerGenericWindows();
        OfficeWindows::registerTraits();
        QVERIFY(env->startProgram());
        env->loginAdmin();
        // Documents from the demonstration data would add to the quota and to the lists, and could
        // clash with the fixed ids the tests insert.
        exec("DELETE FROM tlmyextrafile");
    }
    void cleanup()
    {
        delete env;
    }

    void visibility_data();
    void visibility();
    void quota_data();
    void quota();
    void quotaCountsEveryOwnFile();
    void uploadIsOneStep_data();
    void uploadIsOneStep();
    void deleteOwnOnly();
    void twoUploadsAtOnceStayWithinTheQuota();
    void deleteKeepsTheRowAndTheFileTogether();
    void visibilityAndNotices();
    void windowAsAUser();
    void typeMarks();
    void publicNoticeQuestion_data();
    void publicNoticeQuestion();
    void doubleClicks_data();
    void doubleClicks();
};

void TestMyFileFolder::visibility_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("viewers");
    QTest::addColumn<bool>("ownOnly");
    QTest::addColumn<bool>("seen");
    // viewers is a comma-separated list, and the user li has to match a whole entry wherever it
    // stands. These rows put the name first, last, in the middle and alone.
    QTest::newRow("shared, first") << "共享" << "li,wang" << false << true;
    QTest::newRow("shared, last") << "共享" << "wang,li" << false << true;
    QTest::newRow("shared, middle") << "共享" << "a,li,b" << false << true;
    QTest::newRow("shared, alone") << "共享" << "li" << false << true;
    // lily begins with li, so a plain search for part of the text would wrongly let li in.
    QTest::newRow("shared with lily only") << "共享" << "lily" << false << false;
    // In a LIKE pattern the underscore stands for any one character, so l_ would match li if the
    // stored names were used as a pattern.
    QTest::newRow("shared with a name that holds a wildcard") << "共享" << "l_" << false << false;
    // A viewer list counts for shared documents only: the name li is there, but the type is
    // private.
    QTest::newRow("private of another") << "私有" << "li" << false << false;
    QTest::newRow("public") << "公有" << "" << false << true;
    QTest::newRow("public, own only ticked") << "公有" << "" << true << false;
    QTest::newRow("shared, own only ticked") << "共享" << "li" << true << false;
}

void TestMyFileFolder::visibility()
{
    QFETCH(QString, type);
    QFETCH(QString, viewers);
    QFETCH(bool, ownOnly);
    QFETCH(bool, seen);
    // Row 1 is the one under test. Row 2 is li's own document and is expected in li's list in each
    // case, so an empty result is never mistaken for a hidden row 1.
    addRow(1, "wang", type, viewers);
    addRow(2, "li", "私有", "");
    // A user name that looks like SQL is only ever a bound value.
    addRow(3, "x' OR '1'='1", "私有", "");
    MyFileFolder li("li", env->dataDir());
    QCOMPARE(ids(li.list(ownOnly)), (seen ? QList<int>{1, 2} : QList<int>{2}));
    MyFileFolder odd("x' OR '1'='1", env->dataDir());
    // If the name were pasted into the SQL text, its OR would be true for each row and bring back
    // rows 1 and 2 as well.
    QCOMPARE(ids(odd.list(true)), QList<int>{3});
    // The search matches names and owners, within what the user may see.
    QCOMPARE(ids(li.list(ownOnly, "wang")), (seen ? QList<int>{1} : QList<int>{}));
    // None of the names or owners holds a percent sign. The empty result shows that the sign is
    // searched for literally; as a wildcard it would match everything li may see.
    QCOMPARE(ids(li.list(ownOnly, "%")), QList<int>{});
}

void TestMyFileFolder::quota_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<int>("used");
    QTest::addColumn<int>("sizeKb");
    QTest::addColumn<bool>("fits");
    // 10,000,000 bytes are 10000 KB, and 140000 + 10000 gives exactly 150000, so the limit itself
    // is still allowed. Division by 1024 would give 9765 and fail this row.
    QTest::newRow("exactly the remaining space") << qint64(10000 * 1000) << 140000 << 10000 << true;
    QTest::newRow("one KB more") << qint64(10001 * 1000) << 140000 << 10001 << false;
    // 999 / 1000 would be 0, but the size is raised to 1, and 149999 + 1 just reaches the limit.
    QTest::newRow("under 1000 bytes counts as 1 KB") << qint64(999) << 149999 << 1 << true;
    // Even 0 bytes take up 1 KB, so nothing more fits into a full folder: 150000 + 1 is over the
    // limit.
    QTest::newRow("an empty file counts as 1 KB") << qint64(0) << 150000 << 1 << false;
    // The rest of the division is dropped, so 1999 bytes give 1 and not 2.
    QTest::newRow("bytes are divided by 1000, not 1024") << qint64(1999) << 0 << 1 << true;
}

void TestMyFileFolder::quota()
{
    QFETCH(qint64, bytes);
    QFETCH(int, used);
    QFETCH(int, sizeKb);
    QFETCH(bool, fits);
    QCOMPARE(MyFileFolder::sizeKb(bytes), sizeKb);
    QCOMPARE(MyFileFolder::fits(sizeKb, used), fits);
}

void TestMyFileFolder::quotaCountsEveryOwnFile()
{
    const QString me = session().CurrentUserDbName;
    addRow(1, me, "私有", "", 1000, "a.txt");
    addRow(2, me, "共享", "李静", 2000, "b.txt");
    addRow(3, me, "公有", "", 3000, "c.txt");
    // Another user's public document appears in my list but must not count towards my quota.
    addRow(4, "李静", "公有", "", 5000, "d.txt");
    MyFileFolder f(me, env->dataDir());
    // Whatever the list shows, the quota is over all of my documents.
    QCOMPARE(f.list(false, "a.txt")->size(), 1);
    // 1000 + 2000 + 3000 = 6000. The search above leaves one document in the list, and the 5000 KB
    // of row 4 belong to someone else.
    QCOMPARE(f.usedKb(), 6000);
    // 150000 - 6000 leaves 144000 KB, shown as 144.0M, and 6000 of 150000 is 4.0%.
    QCOMPARE(MyFileFolder::quotaText(6000), QStringLiteral("私有空间(150M)\n    剩余144.0M 使用4.0%"));
    // Unlike the quota, the statistics count the rows of the list they are given, so the other
    // user's document is included: 1 private, 1 shared and 2 public make 4.
    QCOMPARE(MyFileFolder::statisticsText(*f.list(false)),
             QStringLiteral("信息：\n    共[4]个附件文档\n      [1]个私有\n      [1]个共享\n      [2]个公有"));
}

void TestMyFileFolder::uploadIsOneStep_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("both written") << "";
    QTest::newRow("the row cannot be written") << "row";
    QTest::newRow("the file cannot be stored") << "file";
}

void TestMyFileFolder::uploadIsOneStep()
{
    QFETCH(QString, failure);
    const QString me = session().CurrentUserDbName;
    const QString source = makeFile(env->root() + "/报价单.txt", 2500);
    // The counter is read before the upload because both outcomes are measured against it: a
    // success uses the next number, a failure must leave it as it was.
    const int counter = number("SELECT iValue FROM TllMyTable_f WHERE iSerNo=4990");
    // The trigger makes SQLite abort the insert, so the row fails inside the real upload with no
    // change to the code under test.
    if (failure == "row")
        exec("CREATE TRIGGER tst_refuse BEFORE INSERT ON tlmyextrafile BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
    MyFileFolder f(me, env->dataDir());
    int id = 0;
    MyFileFolder::Outcome r;
    {
        // The log message is required when the trigger is in place and merely tolerated otherwise.
        // The inner block ends the expectation directly after the upload.
        LogWatch::Expect refused(QStringLiteral("refused by the test"), failure == "row" ? LogWatch::MustAppear
                                                                                             : LogWatch::MayAppear);
        // Returning an empty path is how a store step reports failure. Both branches are turned
        // into StoreFile because a lambda and a function have no common type for the conditional
        // operator.
        r = f.upload(source, failure == "file" ? MyFileFolder::StoreFile([](const QString &, int) { return QString(); })
                                               : MyFileFolder::StoreFile(storeWithDataModule),
                     &id);
    }
    int stored = 0;
    // The folder may not exist when nothing was stored, and then the count stays 0. Subfolders are
    // searched too, so the count does not depend on where below it the file is put.
    if (QDir(env->dataDir() + "/qvmyfile/qv4990").exists()) {
        QDirIterator it(env->dataDir() + "/qvmyfile/qv4990", QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++stored;
        }
    }
    if (failure.isEmpty()) {
        QCOMPARE(r, MyFileFolder::Outcome::Ok);
        QCOMPARE(id, counter + 1);
        // No WHERE is needed as the table was emptied and holds just this row. The size of 2500
        // bytes is recorded as 2.
        QCOMPARE(text("SELECT sName||'/'||isize||'/'||sType||'/'||sOwner||'/'||sSortNo||'/'||sSortName FROM tlmyextrafile"),
                 "报价单.txt/2/私有/" + me + "/0001/所有类别");
        QVERIFY(text("SELECT sNo FROM tlmyextrafile").startsWith("WD-"));
        QCOMPARE(number("SELECT COUNT(*) FROM inisys WHERE iflag=4990 AND iPara2=:i", {{"i", id}}), 1);
        QCOMPARE(stored, 1);
    } else {
        QCOMPARE(r, failure == "row" ? MyFileFolder::Outcome::DbFailed : MyFileFolder::Outcome::StoreFailed);
        QCOMPARE(number("SELECT COUNT(*) FROM tlmyextrafile"), 0);
        QCOMPARE(number("SELECT COUNT(*) FROM inisys WHERE iflag=4990"), 0);
        QCOMPARE(stored, 0);
        // The counter must be back at its old value too, so a failed upload uses up no number.
        // Together with the checks above this shows that row, attachment entry, file and counter
        // stand or fall as one.
        QCOMPARE(number("SELECT iValue FROM TllMyTable_f WHERE iSerNo=4990"), counter);
    }
}

void TestMyFileFolder::deleteOwnOnly()
{
    const QString me = session().CurrentUserDbName;
    MyFileFolder f(me, env->dataDir());
    int id = 0;
    QCOMPARE(f.upload(makeFile(env->root() + "/a.txt", 10), storeWithDataModule, &id), MyFileFolder::Outcome::Ok);
    addRow(900, "李静", "公有", "");
    // A public document can be seen by everybody but changed by its owner alone, so all three
    // commands are refused and the row stays.
    QCOMPARE(f.remove(900), MyFileFolder::Outcome::NotOwner);
    QCOMPARE(f.setVisibility(900, MyFileFolder::Private, QString()), MyFileFolder::Outcome::NotOwner);
    QCOMPARE(f.saveMemo(900, "x"), MyFileFolder::Outcome::NotOwner);
    QCOMPARE(number("SELECT COUNT(*) FROM tlmyextrafile WHERE iID=900"), 1);
    // An id without a row is told apart from a row that belongs to someone else.
    QCOMPARE(f.remove(12345), MyFileFolder::Outcome::Missing);

    // Starts as true so that the check below shows that remove() really writes false when the file
    // was there.
    bool missing = true;
    QCOMPARE(f.remove(id, &missing), MyFileFolder::Outcome::Ok);
    QVERIFY(!missing);
    QCOMPARE(number("SELECT COUNT(*) FROM tlmyextrafile WHERE iID=:i", {{"i", id}}), 0);
    QCOMPARE(number("SELECT COUNT(*) FROM inisys WHERE iflag=4990"), 0);
    QCOMPARE(f.usedKb(), 0);

    // A row whose stored file is already gone still goes, and says so.
    QCOMPARE(f.upload(makeFile(env->root() + "/b.txt", 10), storeWithDataModule, &id), MyFileFolder::Outcome::Ok);
    QDirIterator it(env->dataDir() + "/qvmyfile/qv4990", QDir::Files, QDirIterator::Subdirectories);
    // The files are deleted behind the folder's back, so the row and its attachment entry still
    // point to something that is gone.
    while (it.hasNext())
        QFile::remove(it.next());
    QCOMPARE(f.remove(id, &missing), MyFileFolder::Outcome::Ok);
    // The variable was false after the first removal, so true can only come from this one.
    QVERIFY(missing);
}

void TestMyFileFolder::twoUploadsAtOnceStayWithinTheQuota()
{
    // 100,000 KB used; two files of 30,000 KB each fit alone, not together.
    // The second upload starts while the first is storing its file, as a
    // second window's upload may while the first copies: it is refused, and
    // once the first is done the quota refuses it.
    const QString me = session().CurrentUserDbName;
    addRow(900, me, "私有", "", 100000, "old.dat");
    MyFileFolder f(me, env->dataDir());
    // resize() gives the file its 30,000,000 bytes without writing any data. The path is returned
    // only if both opening and resizing worked, otherwise an empty string.
    const auto sparse = [&](const QString &name) {
        QFile file(env->root() + QLatin1Char('/') + name);
        return file.open(QIODevice::WriteOnly) && file.resize(30000LL * 1000) ? file.fileName() : QString();
    };
    const QString first = sparse("first.dat"), second = sparse("second.dat");
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    // Starts as Ok, so the check for Busy also fails if the store step never runs.
    MyFileFolder::Outcome meanwhile = MyFileFolder::Outcome::Ok;
    int id = 0;
    // Starting the second upload from within the first one's store step puts the two in the same
    // order on every run, without threads or waiting.
    const MyFileFolder::Outcome outer = f.upload(
        first,
        [&](const QString &source, int ownerId) {
            // A separate MyFileFolder for the same user is used, as a second window would have.
            // The refusal therefore cannot depend on something kept in f alone.
            meanwhile = MyFileFolder(me, env->dataDir()).upload(second, storeWithDataModule);
            return storeWithDataModule(source, ownerId);
        },
        &id);
    QCOMPARE(meanwhile, MyFileFolder::Outcome::Busy);
    QCOMPARE(outer, MyFileFolder::Outcome::Ok);
    // The first upload is over, so the answer is no longer Busy. Now the sum decides: 130000 +
    // 30000 = 160000, which is over 150000.
    QCOMPARE(f.upload(second, storeWithDataModule), MyFileFolder::Outcome::TooLarge);
    QCOMPARE(f.usedKb(), 130000);
    // ids() sorts its result, so this comparison also expects the new id to be below 900.
    QCOMPARE(ids(f.list(true)), (QList<int>{id, 900}));
    QDirIterator it(env->dataDir() + "/qvmyfile/qv4990", QDir::Files, QDirIterator::Subdirectories);
    int stored = 0;
    while (it.hasNext()) {
        it.next();
        ++stored;
    }
    // Neither of the two refused uploads may leave a file behind.
    QCOMPARE(stored, 1);
}

void TestMyFileFolder::deleteKeepsTheRowAndTheFileTogether()
{
    // A stored file that cannot be removed (a folder with something in it
    // stands where it was: no user, not even root, removes that as a file)
    // keeps its row, and says so; the other document's file is still there.
    const QString me = session().CurrentUserDbName;
    MyFileFolder f(me, env->dataDir());
    int id = 0;
    QCOMPARE(f.upload(makeFile(env->root() + "/a.txt", 10), storeWithDataModule, &id), MyFileFolder::Outcome::Ok);
    QDirIterator it(env->dataDir() + "/qvmyfile/qv4990", QDir::Files, QDirIterator::Subdirectories);
    // The one upload is the only file expected below this folder, so the first hit is taken as its
    // path.
    const QString stored = it.next();
    QVERIFY(QFile::remove(stored));
    // Creates a folder at the file's own path with another folder in it. Deleting a file by that
    // path fails, and so would removing the folder, as it is not empty.
    QVERIFY(QDir().mkpath(stored + "/inside"));
    {
        LogWatch::Expect refused(QStringLiteral("cannot be removed"));
        QCOMPARE(f.remove(id), MyFileFolder::Outcome::FileBlocked);
    }
    QCOMPARE(f.blockedFile(), stored);
    // Both the document's row and its attachment entry have to survive, or the blocked file would
    // be left with nothing pointing to it.
    QCOMPARE(number("SELECT COUNT(*) FROM tlmyextrafile WHERE iID=:i", {{"i", id}}), 1);
    QCOMPARE(number("SELECT COUNT(*) FROM inisys WHERE iflag=4990 AND iPara2=:i", {{"i", id}}), 1);
    QVERIFY(QFileInfo(stored).isDir());
    QVERIFY(FilesAside::blockedMessage({stored}).contains(stored));

    // Once the file can go, row and file go together.
    QVERIFY(QDir(stored).removeRecursively());
    // A plain file is put back under the same path, so the row that was kept points to something
    // removable again.
    QVERIFY(makeFile(stored, 10) == stored);
    QCOMPARE(f.remove(id), MyFileFolder::Outcome::Ok);
    QCOMPARE(number("SELECT COUNT(*) FROM tlmyextrafile WHERE iID=:i", {{"i", id}}), 0);
    QVERIFY(!QFile::exists(stored));
    // Hidden entries are listed as well, so a copy set aside under a hidden name would be noticed.
    QVERIFY(QDir(QFileInfo(stored).absolutePath()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void TestMyFileFolder::visibilityAndNotices()
{
    const QString me = session().CurrentUserDbName;
    addRow(1, me, "私有", "");
    MyFileFolder f(me, env->dataDir());
    // The blanks around the list are deliberate: they must be gone from what is stored.
    QCOMPARE(f.setVisibility(1, MyFileFolder::Shared, " 张明,李静 "), MyFileFolder::Outcome::Ok);
    QCOMPARE(text("SELECT sType||'/'||sUserCC FROM tlmyextrafile WHERE iID=1"), QStringLiteral("共享/张明,李静"));
    MyFileFolder li(QStringLiteral("李静"), env->dataDir());
    QCOMPARE(ids(li.list(false)), QList<int>{1});
    QCOMPARE(li.list(false)->first().viewers(), QStringLiteral("张明,李静"));
    // A viewer list handed over with Public is dropped. The check uses COALESCE so that NULL and
    // an empty text both pass.
    QCOMPARE(f.setVisibility(1, MyFileFolder::Public, "张明"), MyFileFolder::Outcome::Ok);
    QCOMPARE(text("SELECT sType||'/'||COALESCE(sUserCC,'') FROM tlmyextrafile WHERE iID=1"), QStringLiteral("公有/"));
    QCOMPARE(f.list(false)->first().viewers(), QStringLiteral("所有用户"));
    QCOMPARE(f.setVisibility(1, MyFileFolder::Private, "张明"), MyFileFolder::Outcome::Ok);
    // Going back to private shuts 李静 out again, although she could see the document while it was
    // shared.
    QCOMPARE(ids(li.list(false)), QList<int>{});

    // A fixed moment with single-digit month, day, hour and minute shows the padding. The two
    // notices format it differently: the public one as 26-03-05 09:07, the shared one as
    // 2026-03-05 without the time.
    const QDateTime when(QDate(2026, 3, 5), QTime(9, 7));
    QCOMPARE(MyFileFolder::publicNotice(when, "admin", "a.txt"), QStringLiteral("26-03-05 09:07 admin 公有[a.txt],您可以在我的文件夹中查看"));
    QCOMPARE(MyFileFolder::shareNotice(when, "admin", "a.txt"), QStringLiteral("2026-03-05 admin共享[a.txt]您可以在我的文件夹中查看"));
    const QStringList others = *MyFileFolder::otherUsers(me);
    QVERIFY(!others.contains(me));
    QVERIFY(others.contains(QStringLiteral("李静")));
}

void TestMyFileFolder::windowAsAUser()
{
    const QString me = session().CurrentUserDbName;
    session().DataVersionDate = 20089;
    addRow(50, "李静", "公有", "", 40, "公司制度.doc");
    addRow(51, "张明", "私有", "", 40, "张明的私事.txt");
    MyFolderWindow w;
    w.RightsText = QStringLiteral("111111111111111111111");
    w.rolesApplied();
    w.resize(1100, 600);
    w.show();
    // Of the two documents, the public one of 李静 is listed and the private one of 张明 is not.
    QCOMPARE(w.LV_sOwner->topLevelItemCount(), 1);

    // Upload: the silenceable question is answered, the file lands in the
    // list as private, the quota shrinks.
    {
        // The script lives in this block only, so seen holds the dialogs of the upload and the
        // answer cannot reach a later step.
        ModalScript script;
        script.answer(QDialog::Accepted);
        w.UploadFile(makeFile(env->root() + "/季度报告.xls", 300000));
        QCOMPARE(script.seen.value(0), QStringLiteral("FMMyMessageDlg"));
    }
    QCOMPARE(w.LV_sOwner->topLevelItemCount(), 2);
    // 300,000 bytes are 300 KB. That leaves 149700 of 150000, shown below as 149.7M.
    QCOMPARE(w.usedKb(), 300);
    QVERIFY(w.Lbl_Quota->text().contains(QStringLiteral("剩余149.7M")));
    // The upload leaves the new document selected. The sharing and publishing that follow act on
    // this selection.
    const int id = w.selectedId();
    QVERIFY(id > 0);
    QTreeWidgetItem *item = w.LV_sOwner->selectedItems().value(0);
    QVERIFY(item);
    QCOMPARE(item->text(4), QStringLiteral("私有"));
    QCOMPARE(item->text(5), me);

    // Share with 李静: the picker chooses her, she gets a note.
    const int notes = number("SELECT COUNT(*) FROM tMemos");
    {
        ModalScript script;
        script.then([](QDialog *d) {
            auto *picker = dynamic_cast<LoginUserPicker *>(d);
            if (!picker)
                return int(QDialog::Rejected);
            // The picker's result is set directly and the dialog accepted, with no clicking
            // through its list.
            picker->UserNames = QStringLiteral("李静");
            return int(QDialog::Accepted);
        });
        // Cleared before each command so that the texts found afterwards stem from that command.
        env->dialogs.clear();
        w.SetShared();
    }
    QVERIFY(env->dialogs.texts().contains(QStringLiteral("已经设为共享！")));
    QCOMPARE(text("SELECT sType||'/'||sUserCC FROM tlmyextrafile WHERE iID=:i", {{"i", id}}), QStringLiteral("共享/李静"));
    // In SQLite's LIKE the square brackets are ordinary characters, so the notice is matched with
    // its brackets and the full file name.
    QCOMPARE(number("SELECT COUNT(*) FROM tMemos WHERE sEmRece='李静' AND sMemo LIKE '%共享[季度报告.xls]%'"), 1);
    QVERIFY(number("SELECT COUNT(*) FROM tMemos") > notes);
    TestEnv::lookAt(&w, "myfolder_shared");

    // Public: every other user gets the note.
    env->dialogs.clear();
    w.SetPublic();
    QVERIFY(env->dialogs.texts().contains(QStringLiteral("已经设为公有！")));
    const int users = int(MyFileFolder::otherUsers(me)->size());
    // The number must equal that of the other users, which means one note for each of them if
    // nobody is left out.
    QCOMPARE(number("SELECT COUNT(*) FROM tMemos WHERE sMemo LIKE '%公有[季度报告.xls]%' AND sEmRece<>:me", {{"me", me}}),
             users);
    QCOMPARE(w.LV_sOwner->selectedItems().value(0)->text(4), QStringLiteral("公有"));
    // The window words this differently from viewers(), which gives 所有用户 for a public document.
    QCOMPARE(w.LV_sOwner->selectedItems().value(0)->text(5), QStringLiteral("所有人"));

    // Another user's document cannot be deleted; my own can.
    for (int i = 0; i < w.LV_sOwner->topLevelItemCount(); ++i)
        w.LV_sOwner->topLevelItem(i)->setSelected(w.LV_sOwner->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 50);
    QVERIFY(!w.PMN_Delete->isEnabled());
    env->dialogs.clear();
    // The menu entry is disabled, but the command is called directly to show that it refuses by
    // itself.
    w.DeleteSelected();
    QCOMPARE(env->dialogs.lastText(), QStringLiteral("您不是此附件的[创建人]，不能删除此附件"));
    {
        // Without the message window the user learns that it is not there.
        LogWatch::Expect told(QStringLiteral("not available, nothing is registered for TFmMyQVMSG"));
        // The document of 李静 is still selected, so the creator is someone else and the command
        // goes on to open the message window.
        w.MessageCreator();
    }
    QCOMPARE(env->dialogs.lastText(), FormLauncher::NotAvailableText);
    selectId(w, id);
    QVERIFY(w.PMN_Delete->isEnabled());
    env->dialogs.clear();
    w.MessageCreator();
    QCOMPARE(env->dialogs.lastText(), QStringLiteral("此附件的创建人就是您自己"));
    // With no document chosen the message to the creator says nothing.
    w.LV_sOwner->clearSelection();
    // -1 stands for no selection.
    QCOMPARE(w.selectedId(), -1);
    env->dialogs.clear();
    w.PMN_Message->trigger();
    QVERIFY(env->dialogs.calls().isEmpty());
    selectId(w, id);
    w.SetIconView(true);
    TestEnv::lookAt(&w, "myfolder_icons");
    w.SetIconView(false);
    // Nothing is selected again after the switch to icons and back, so the switch has to keep the
    // chosen document for this command to delete it.
    w.DeleteSelected();
    QCOMPARE(number("SELECT COUNT(*) FROM tlmyextrafile WHERE iID=:i", {{"i", id}}), 0);
    QCOMPARE(w.LV_sOwner->topLevelItemCount(), 1);
    QCOMPARE(w.usedKb(), 0);
    TestEnv::lookAt(&w, "myfolder_after_delete");
}

// The type column carries the mark of its type: one mark for each type,
// the same on every row of that type.
void TestMyFileFolder::typeMarks()
{
    const QString me = session().CurrentUserDbName;
    addRow(60, me, "私有", "");
    addRow(61, me, "共享", "李静");
    addRow(62, me, "公有", "");
    // A second private document, so that at least one type occurs twice and its marks can be
    // compared with each other.
    addRow(63, me, "私有", "");
    MyFolderWindow w;
    w.RightsText = QStringLiteral("111111111111111111111");
    w.rolesApplied();
    w.show();
    QHash<QString, QImage> marks;
    for (int i = 0; i < w.LV_sOwner->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = w.LV_sOwner->topLevelItem(i);
        const QString type = item->text(4);
        QVERIFY2(!item->icon(4).isNull(), qPrintable(type));
        // The first row of a type sets the image, and later rows of that type have to match it.
        // Storing it again afterwards changes nothing, as it is equal by then.
        if (marks.contains(type))
            QCOMPARE(iconImage(item, 4), marks.value(type));
        marks.insert(type, iconImage(item, 4));
    }
    // The size shows that all three types were met; without it a missing type would go unnoticed.
    // The three comparisons below cover each pair of types.
    QCOMPARE(marks.size(), 3);
    QVERIFY(marks.value("私有") != marks.value("共享"));
    QVERIFY(marks.value("共享") != marks.value("公有"));
    QVERIFY(marks.value("私有") != marks.value("公有"));
}

// Made public, a document is announced to everybody only after the
// question is answered Yes; the question comes even for a document without
// a name, which is then not announced.
void TestMyFileFolder::publicNoticeQuestion_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("announced");
    QTest::newRow("named, yes") << "制度.doc" << true << true;
    QTest::newRow("named, no") << "制度.doc" << false << false;
    // The name is one blank and not empty, because addRow would replace an empty name with a
    // made-up one.
    QTest::newRow("blank name, yes") << " " << true << false;
}

void TestMyFileFolder::publicNoticeQuestion()
{
    QFETCH(QString, name);
    QFETCH(bool, yes);
    QFETCH(bool, announced);
    const QString me = session().CurrentUserDbName;
    addRow(70, me, "私有", "", 10, name);
    MyFolderWindow w;
    w.RightsText = QStringLiteral("111111111111111111111");
    w.rolesApplied();
    w.show();
    selectId(w, 70);
    const int notes = number("SELECT COUNT(*) FROM tMemos");
    env->dialogs.clear();
    // The answers are used up in the order they are queued, so these three lines must follow the
    // order of the message boxes.
    env->dialogs.answerNext(DialogCall::Yes);   // the question of the command
    env->dialogs.answerNext(DialogCall::Ok);    // "已经设为公有！"
    env->dialogs.answerNext(yes ? DialogCall::Yes : DialogCall::No);
    w.PMN_Public->trigger();
    // The question to everybody is the last box in each case, the blank name included.
    QCOMPARE(env->dialogs.lastText(), QStringLiteral("需要向所有人发送：公有[") + name + QStringLiteral("]消息?确定"));
    // The answer to the last question decides on the notice alone: the document is public even
    // after No.
    QCOMPARE(text("SELECT sType FROM tlmyextrafile WHERE iID=70"), QStringLiteral("公有"));
    QCOMPARE(number("SELECT COUNT(*) FROM tMemos") > notes, announced);
}

// A double-click on a file opens it; one beside the files uploads one, the
// file chosen before notwithstanding. In both views.
void TestMyFileFolder::doubleClicks_data()
{
    QTest::addColumn<bool>("icons");
    QTest::addColumn<bool>("onFile");
    QTest::newRow("list, on a file") << false << true;
    QTest::newRow("list, beside the files") << false << false;
    QTest::newRow("icons, on a file") << true << true;
    QTest::newRow("icons, beside the files") << true << false;
}

void TestMyFileFolder::doubleClicks()
{
    QFETCH(bool, icons);
    QFETCH(bool, onFile);
    MyFolderWindow w;
    w.RightsText = QStringLiteral("111111111111111111111");
    w.rolesApplied();
    w.resize(1100, 600);
    w.show();
    {
        ModalScript script;
        script.answer(QDialog::Accepted);
        w.UploadFile(makeFile(env->root() + "/季度报告.xls", 3000));
    }
    // The uploaded document is selected at this point. That matters for the cases beside the
    // files, where the selection must be gone at the end.
    QVERIFY(w.selectedId() > 0);
    w.SetIconView(icons);
    QList<QUrl> opened;
    // The handler takes the place of the real opening: it notes the address and returns true, so
    // no program is started by the test.
    ShellOpener::setHandler([&opened](const QUrl &u) {
        opened << u;
        return true;
    });
    // No step is queued here. The script's seen list alone tells whether a dialog for choosing a
    // file came up.
    ModalScript script;
    if (!onFile)
        QVERIFY(ListGestures::doubleClickEmpty(icons ? static_cast<QAbstractItemView *>(w.LV_Icons) : w.LV_sOwner));
    else if (icons)
        ListGestures::doubleClickRow(w.LV_Icons, w.LV_Icons->item(0));
    else
        ListGestures::doubleClickRow(w.LV_sOwner, w.LV_sOwner->topLevelItem(0));
    // Taken out before the checks, because a failing check leaves the function and the handler
    // refers to the local list opened.
    ShellOpener::setHandler({});
    QCOMPARE(opened.size(), onFile ? 1 : 0);
    if (onFile)
        QCOMPARE(QFileInfo(opened.value(0).toLocalFile()).fileName(), QStringLiteral("季度报告.xls"));
    QCOMPARE(script.seen, onFile ? QStringList() : QStringList{QStringLiteral("OpenDialog1")});
    // A double-click on the file keeps it selected, and the query needs no WHERE as the upload is
    // the only row. One beside the files clears the selection, which gives -1.
    QCOMPARE(w.selectedId(), onFile ? number("SELECT iID FROM tlmyextrafile") : -1);
}

QTEST_MAIN(TestMyFileFolder)
#include "tst_myfilefolder.moc"
