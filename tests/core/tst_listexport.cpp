/*
 * Tests the export of lists and grids to workbooks, text conversions, the users a record is shared
 * with, and reminder times. One TestEnv serves the whole class: initTestCase starts the program
 * and logs in, and init empties the dialog log and the opened URLs before each run, so counts
 * start from zero. The export tests script the file dialog, queue the answer to a question that
 * may follow, and read the written workbook back with WorkbookReader.
 */
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>

#include <modalscript.h>
#include <session.h>
#include <shellopener.h>
#include <sqlquery.h>
#include <testenv.h>
#include <workbookreader.h>
#include <workbookwriter.h>
#include <listexport.h>
#include <texttools.h>
#include <sharedrecordusers.h>
#include <remindertimes.h>

class TestListExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { env.dialogs.clear(); opened.clear(); }
    void listViewExport_data();
    void listViewExport();
    void listViewExportCancelledTwiceWritesNothing();
    void gridExportIncludesHeaderAndFixedColumn();
    void exportFailureNamesFileAndKeepsNothing();
    void textToHtmlLines_data();
    void textToHtmlLines();
    void richTextRoundTrip_data();
    void richTextRoundTrip();
    void replaceAllText_data();
    void replaceAllText();
    void shareUsers();
    void shareUsersFailureReported();
    void remindTimeBefore_data();
    void remindTimeBefore();

private:
    TestEnv env;
    QList<QUrl> opened;
};

void TestListExport::initTestCase()
{
    QVERIFY(env.startProgram());
    env.loginAdmin();
    // The handler records the URL and reports success instead of opening the workbook. It captures
    // this, so cleanupTestCase has to replace it before the test object goes away.
    ShellOpener::setHandler([this](const QUrl &u) {
        opened << u;
        return true;
    });
}

void TestListExport::cleanupTestCase()
{
    ShellOpener::setHandler({});
}

void TestListExport::listViewExport_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("answer");   // to "open it?"
    QTest::newRow("three items, opened") << 3 << int(DialogCall::Yes);
    QTest::newRow("no items: title row only, not opened") << 0 << int(DialogCall::No);
}

void TestListExport::listViewExport()
{
    QFETCH(int, items);
    QFETCH(int, answer);
    QTreeWidget lv;
    lv.setHeaderLabels({QStringLiteral("名称"), QStringLiteral("金额"), QStringLiteral("编号")});
    for (int i = 0; i < items; ++i)
        new QTreeWidgetItem(&lv, {QStringLiteral("客户%1").arg(i), QStringLiteral("%1.5").arg(i * 100),
                                  QStringLiteral("00%1").arg(i)});
    // The path has no suffix, and the export is expected to add .xlsx. Both data rows use it: the
    // second, with no items, must replace the four-row workbook of the first, or rowCount would
    // not be 1.
    const QString path = env.root() + QStringLiteral("/客户表");
    QString proposed;
    ModalScript script;
    script.then([&](QDialog *d) {
        proposed = static_cast<QFileDialog *>(d)->selectedFiles().value(0);
        static_cast<QFileDialog *>(d)->selectFile(path);
        return int(QDialog::Accepted);
    });
    // Queued in advance because the question is asked inside listViewToExcel, once the file is
    // saved.
    env.dialogs.answerNext(DialogCall::Answer(answer));
    QVERIFY(ListExport::listViewToExcel(&lv, QStringLiteral("客户表"),
                                        {WorkbookWriter::Text, WorkbookWriter::Money, WorkbookWriter::Text}));
    QVERIFY(proposed.endsWith(QStringLiteral("客户表.xlsx")));
    QCOMPARE(env.dialogs.calls().size(), 1);
    QCOMPARE(env.dialogs.lastText(), QStringLiteral("成功保存到\"%1.xlsx\"，是否要打开来看？").arg(path));
    QCOMPARE(opened.size(), answer == DialogCall::Yes ? 1 : 0);
    WorkbookReader r;
    QVERIFY2(r.read(path + QStringLiteral(".xlsx")), qPrintable(r.errorString()));
    QCOMPARE(r.sheets()[0].rowCount(), items + 1);
    QCOMPARE(r.text(0, 0, 2), QStringLiteral("编号"));
    if (items) {
        // Item 2 lands in sheet row 3, below the titles. Its amount text 200.5 becomes a number
        // through the Money type, while the Text type keeps 002 from turning into 2.
        QCOMPARE(r.cell(0, 3, 1), QVariant(200.5));                    // a number, not text
        QCOMPARE(r.cell(0, 3, 2), QVariant(QStringLiteral("002")));   // text keeps its zeros
        QCOMPARE(r.text(0, 1, 0), QStringLiteral("客户0"));
    }
}

void TestListExport::listViewExportCancelledTwiceWritesNothing()
{
    QTreeWidget lv;
    lv.setHeaderLabels({QStringLiteral("名称")});
    QStringList proposals;
    ModalScript script;
    // Rejecting the first dialog leads to a second one with a fallback name; rejecting that too
    // ends the export with false and no message.
    for (int i = 0; i < 2; ++i)
        script.then([&](QDialog *d) {
            proposals << QFileInfo(static_cast<QFileDialog *>(d)->selectedFiles().value(0)).fileName();
            return int(QDialog::Rejected);
        });
    QVERIFY(!ListExport::listViewToExcel(&lv, QStringLiteral("列表")));
    QCOMPARE(proposals, QStringList({QStringLiteral("列表.xlsx"), QStringLiteral("未命名.xlsx")}));
    QVERIFY(env.dialogs.calls().isEmpty());

    // The grid's dialog is shown once only.
    QTableWidget grid(1, 1);
    ModalScript once;
    QVERIFY(!ListExport::gridToExcel(&grid, QStringLiteral("表")));
    QCOMPARE(once.seen.size(), 1);
}

void TestListExport::gridExportIncludesHeaderAndFixedColumn()
{
    QTableWidget grid(2, 3);
    grid.setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("名称"), QStringLiteral("日期")});
    grid.setItem(0, 0, new QTableWidgetItem(QStringLiteral("1")));
    grid.setItem(0, 1, new QTableWidgetItem(QStringLiteral("甲")));
    grid.setItem(0, 2, new QTableWidgetItem(QStringLiteral("2024-05-06 00:00:00")));
    grid.setItem(1, 1, new QTableWidgetItem(QStringLiteral("乙")));
    const QString path = env.root() + QStringLiteral("/网格.xlsx");
    ModalScript script;
    script.chooseFile(path);
    env.dialogs.answerNext(DialogCall::No);
    QVERIFY(ListExport::gridToExcel(&grid, QString(),
                                    {WorkbookWriter::Number, WorkbookWriter::Text, WorkbookWriter::Date}));
    WorkbookReader r;
    QVERIFY(r.read(path));
    QCOMPARE(r.text(0, 0, 0), QStringLiteral("No"));
    // Sheet row 1 is grid row 0. The Number type turns the text 1 into 1.0, the Date type drops
    // the midnight time and gives a QDate, and grid cell (1, 0), which has no item, reads back as
    // an invalid QVariant.
    QCOMPARE(r.cell(0, 1, 0), QVariant(1.0));
    QCOMPARE(r.cell(0, 1, 2), QVariant(QDate(2024, 5, 6)));
    QCOMPARE(r.text(0, 2, 1), QStringLiteral("乙"));
    QVERIFY(!r.cell(0, 2, 0).isValid());
}

void TestListExport::exportFailureNamesFileAndKeepsNothing()
{
    QTreeWidget lv;
    lv.setHeaderLabels({QStringLiteral("名称")});
    new QTreeWidgetItem(&lv, {QStringLiteral("甲")});
    // The folder does not exist, so the file cannot be created after the dialog is accepted. That
    // must give one error naming the file and no question about opening it.
    const QString path = env.root() + QStringLiteral("/无此目录/客户.xlsx");
    ModalScript script;
    script.chooseFile(path);
    QVERIFY(!ListExport::listViewToExcel(&lv, QStringLiteral("客户")));
    QCOMPARE(env.dialogs.calls().size(), 1);
    QCOMPARE(env.dialogs.calls()[0].kind, DialogCall::Error);
    QVERIFY(env.dialogs.lastText().contains(QStringLiteral("客户.xlsx")));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(lv.topLevelItemCount(), 1);
}

void TestListExport::textToHtmlLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    // Each line gets the break mark, and \r\n goes between lines but not after the last. A final
    // newline in the input starts no extra line, an empty line inside is kept, and text of nothing
    // but white space gives an empty result.
    QTest::newRow("two lines") << "第一行\r\n第二行" << "第一行 <br /> \r\n第二行 <br /> ";
    QTest::newRow("unix breaks") << "a\nb\n" << "a <br /> \r\nb <br /> ";
    QTest::newRow("empty line inside") << "a\n\nb" << "a <br /> \r\n <br /> \r\nb <br /> ";
    QTest::newRow("blank") << "  \r\n " << "";
    QTest::newRow("empty") << "" << "";
}

void TestListExport::textToHtmlLines()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QString out = QStringLiteral("old");
    TextTools::toHtmlLines(text, 0, out);
    QCOMPARE(out, html);
}

void TestListExport::richTextRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a real 甜") << QStringLiteral("甜味;}和甜点");
    QTest::newRow("marker only") << QStringLiteral("a;}b;};}");
    // &#29980; is the HTML reference for 甜. Typed as plain characters it must come back as those
    // eight characters, not as a second 甜.
    QTest::newRow("character reference typed") << QStringLiteral("&#29980; 甜");
    QTest::newRow("plain") << QStringLiteral("普通文字\n第二行");
}

void TestListExport::richTextRoundTrip()
{
    QFETCH(QString, text);
    QTextEdit source, target;
    source.setPlainText(text);
    QTextCursor c(source.document());
    c.select(QTextCursor::Document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.mergeCharFormat(bold);
    QString stored;
    TextTools::fromRichEdit(&source, stored);
    // The stored form must be free of ;} even for texts that contain it, so fromRichEdit has to
    // write the pair in another way that toRichEdit undoes.
    QVERIFY(!stored.contains(QStringLiteral(";}")));
    TextTools::toRichEdit(&target, stored);
    QCOMPARE(target.toPlainText(), text);
    QVERIFY(target.document()->firstBlock().charFormat().fontWeight() == QFont::Bold
            || target.document()->firstBlock().begin().fragment().charFormat().fontWeight() == QFont::Bold);
}

void TestListExport::replaceAllText_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("result");
    // The scan goes on behind each replacement and does not look at the result again: aaaa holds
    // two pairs, giving aa, which is not reduced to a. The same rule keeps a replacement that
    // contains the search text from being expanded repeatedly.
    QTest::newRow("shrinking pairs once") << "aaaa" << "aa" << "a" << "aa";
    QTest::newRow("doubling once") << "abca" << "a" << "aa" << "aabcaa";
    QTest::newRow("replacement holds find") << "x-x" << "x" << "<x>" << "<x>-<x>";
    QTest::newRow("delete") << "a,b,,c" << "," << "" << "abc";
    QTest::newRow("empty find") << "abc" << "" << "z" << "abc";
    QTest::newRow("case matters") << "Aa" << "a" << "b" << "Ab";
    QTest::newRow("chinese") << "甜甜圈" << "甜" << "咸" << "咸咸圈";
    QTest::newRow("control char 25") << QString("a") + QChar(25) + "a" << "a" << "b" << QString("b") + QChar(25) + "b";
}

void TestListExport::replaceAllText()
{
    QFETCH(QString, s);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QString, result);
    TextTools::replaceAll(s, find, replace);
    QCOMPARE(s, result);
}

void TestListExport::shareUsers()
{
    QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tShareTest (sID TEXT, sUser TEXT)")));
    QString users = QStringLiteral("old");
    // Having no rows for record 7 is a success: users is emptied, so the old value does not
    // survive.
    QVERIFY(SharedRecordUsers::load(QStringLiteral("7"), QStringLiteral("tShareTest"), users));
    QCOMPARE(users, QString());
    // Names with quotes are bound, never spliced.
    QVERIFY(SharedRecordUsers::save(QStringLiteral("7"), QStringLiteral("张明, O'Neil 李静,,"),
                                    QStringLiteral("tShareTest")));
    QVERIFY(SharedRecordUsers::save(QStringLiteral("8"), QStringLiteral("王芳"), QStringLiteral("tShareTest")));
    QVERIFY(SharedRecordUsers::save(QStringLiteral("9"), QString(), QStringLiteral("tShareTest")));
    QVERIFY(SharedRecordUsers::load(QStringLiteral("7"), QStringLiteral("tShareTest"), users));
    // Comma and space both separate names and empty parts are dropped, so the input yields three
    // names, which load joins with plain commas. The name saved for record 8 does not mix in.
    QCOMPARE(users, QStringLiteral("张明,O'Neil,李静"));
    QVERIFY(SharedRecordUsers::load(QStringLiteral("8"), QStringLiteral("tShareTest"), users));
    QCOMPARE(users, QStringLiteral("王芳"));
    QVERIFY(env.dialogs.calls().isEmpty());
}

void TestListExport::shareUsersFailureReported()
{
    QVERIFY(SqlQuery::run(QStringLiteral("CREATE TABLE tShareOne (sID TEXT, sUser TEXT UNIQUE)")));
    // The third name repeats the first and breaks the UNIQUE rule on sUser, so save fails although
    // the first two names are acceptable by themselves.
    QVERIFY(!SharedRecordUsers::save(QStringLiteral("1"), QStringLiteral("甲,乙,甲"), QStringLiteral("tShareOne")));
    QCOMPARE(env.dialogs.calls().size(), 1);
    QCOMPARE(env.dialogs.calls()[0].kind, DialogCall::Error);
    // All or nothing: the first two names were not kept.
    QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tShareOne")).toInt(), 0);
    // init does not run within a test, so the log is emptied here to make the next count stand for
    // the second save alone.
    env.dialogs.clear();
    QVERIFY(!SharedRecordUsers::save(QStringLiteral("1"), QStringLiteral("甲"), QStringLiteral("t; DROP")));
    QCOMPARE(env.dialogs.calls().size(), 1);
}

void TestListExport::remindTimeBefore_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("secondsBefore");   // -1: no time
    const qint64 day = 86400;
    // The list index is the kind: 0 and 1 both give no lead, 8 gives 3 * 86400 = 259200 seconds,
    // and 10 and 11 yield no time at all.
    const QList<qint64> expected = {0, 0, 300, 600, 1800, 3600, 7200, day, 3 * day, 7 * day, -1, -1};
    for (int k = 0; k < expected.size(); ++k)
        QTest::addRow("kind %d", k) << k << expected[k];
    QTest::newRow("negative kind") << -1 << qint64(-1);
}

void TestListExport::remindTimeBefore()
{
    QFETCH(int, kind);
    QFETCH(qint64, secondsBefore);
    // The date follows a leap day, so kind 7, one day before, must give 29 February 2024 at 9:00.
    const QDateTime when(QDate(2024, 3, 1), QTime(9, 0));
    const QDateTime at = ReminderTimes::before(kind, when);
    if (secondsBefore < 0)
        QVERIFY(!at.isValid());
    else
        QCOMPARE(at.secsTo(when), secondsBefore);
}

QTEST_MAIN(TestListExport)
#include "tst_listexport.moc"
