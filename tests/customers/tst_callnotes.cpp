// Incoming-call notes as the receptionist takes them: a new note numbered
// from its module's counter, its title from the content's first line, a
// second save that updates, a handled note switched back to open, and a
// save the database refuses.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimeEdit>
#include <callnoteeditor.h>
#include <editortest.h>
#include <logwatch.h>
#include <optionaldateedit.h>
#include <shippedwindows.h>
#include <singlewindows.h>
#include <sqlquery.h>
#include <moduledispatcher.h>

namespace {
constexpr int NoteCategories = 6883;

QVariant noteColumn(int id, const char *column)
{
    return SqlQuery::scalar(QStringLiteral("SELECT %1 FROM tlcalllist WHERE iID=:id").arg(QLatin1String(column)), {{"id", id}});
}

int counter()
{
    return SqlQuery::scalar(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6114")).toInt();
}

int noteCount()
{
    return SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlcalllist")).toInt();
}
} // namespace

class TestCallNotes : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

private slots:
    // The program's windows are registered once for every case: the
    // registry is kept between cases, as registering again would change
    // the schema's stamp.
    void initTestCase() { registerShippedWindows(); }
    void init() { QVERIFY(run.start()); }
    void cleanup()
    {
        run.modal.reset();
        delete run.env;
        run.env = nullptr;
    }

    // A new note takes the next counter value as id and number, the first
    // line of its content as title and the current user as recorder; the
    // second save updates the same row.
    void newNoteSavedTwice_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("blankNumber");
        QTest::newRow("one line") << "张经理来电询问报价" << "张经理来电询问报价" << false;
        QTest::newRow("several lines") << "询问到货时间\n希望周五前送到" << "询问到货时间" << false;
        QTest::newRow("starts with an empty line") << "\n第二行才是内容" << "" << false;
        QTest::newRow("number emptied") << "回电" << "回电" << true;
    }
    void newNoteSavedTwice()
    {
        QFETCH(QString, content);
        QFETCH(QString, title);
        QFETCH(bool, blankNumber);
        const int before = counter();
        auto e = EditorTest::open<CallNoteEditor>(6114, NoteCategories, 0);
        QCOMPARE(e->Edt_sEmSer->text(), QStringLiteral("admin"));
        QCOMPARE(e->Cbb_sHabitus->currentText(), CallNoteEditor::Open);
        QCOMPARE(e->Cbb_sImport->currentText(), QStringLiteral("一般"));
        QVERIFY(e->DTP_dDateCl->isEmpty());
        const QLineEdit *no = e->findChild<QLineEdit *>(QStringLiteral("Edt_sNo"));
        QCOMPARE(no->text(), QStringLiteral("SJ-%1-%2").arg(QDate::currentDate().toString("yyMMdd")).arg(before + 1, 6, 10, QChar('0')));
        if (blankNumber)
            e->findChild<QLineEdit *>(QStringLiteral("Edt_sNo"))->clear();
        e->Memo_sMemo->setPlainText(content);
        e->Edt_sPhoneNo->setText(QStringLiteral("(021)5555"));
        QVERIFY(e->saveClicked());
        const int id = before + 1;
        QCOMPARE(e->RecordId, id);
        QCOMPARE(counter(), id);
        QCOMPARE(noteColumn(id, "sName").toString(), title);
        QCOMPARE(noteColumn(id, "sMemo").toString(), content.trimmed());
        QCOMPARE(noteColumn(id, "sEmSer").toString(), QStringLiteral("admin"));
        QCOMPARE(noteColumn(id, "sHabitus").toString(), CallNoteEditor::Open);
        QCOMPARE(noteColumn(id, "sNo").toString(), blankNumber ? QString::number(id) : no->text());
        QVERIFY(noteColumn(id, "dDateCl").isNull());
        QCOMPARE(SqlQuery::parseDate(noteColumn(id, "dDate")).date(), QDate::currentDate());

        const int rows = noteCount();
        e->Memo_sMemo->setPlainText(QStringLiteral("改过的内容\n第二行"));
        QVERIFY(e->saveClicked());
        QCOMPARE(noteCount(), rows);
        QCOMPARE(counter(), id);
        QCOMPARE(noteColumn(id, "sName").toString(), QStringLiteral("改过的内容"));
    }

    // Switching a handled note back to open clears its result and time of
    // handling; a handled note keeps both.
    void stateDecidesHandling()
    {
        auto e = EditorTest::open<CallNoteEditor>(6114, NoteCategories, 1);
        QCOMPARE(e->Cbb_sHabitus->currentText(), CallNoteEditor::Done);
        QCOMPARE(e->Cbb_sResultCl->currentText(), QStringLiteral("已回电"));
        QCOMPARE(e->DTP_dDateCl->date(), QDate::currentDate().addDays(-3));
        QCOMPARE(e->DTP_tDateCl->time(), QTime(15, 20));
        e->DTP_tDateCl->setTime(QTime(16, 45));
        QVERIFY(e->saveClicked());
        QCOMPARE(SqlQuery::parseDate(noteColumn(1, "dDateCl")).time(), QTime(16, 45));

        e->Cbb_sHabitus->setCurrentText(CallNoteEditor::Open);
        QVERIFY(e->saveClicked());
        QCOMPARE(noteColumn(1, "sHabitus").toString(), CallNoteEditor::Open);
        QCOMPARE(noteColumn(1, "sResultCl").toString(), QString());
        QVERIFY(noteColumn(1, "dDateCl").isNull());
        QVERIFY(e->DTP_dDateCl->isEmpty());
    }

    // A note without content is not saved; a refused insert keeps the note
    // new and the counter where it was, and the next save inserts it.
    void refusedSaves()
    {
        auto e = EditorTest::open<CallNoteEditor>(6114, NoteCategories, 0);
        const int before = counter();
        run.env->dialogs.clear();
        QVERIFY(!e->saveClicked());
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("请您先录入内容"));

        e->Memo_sMemo->setPlainText(QStringLiteral("客户来电投诉"));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE TRIGGER refuse_notes BEFORE INSERT ON tlcalllist "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        {
            LogWatch::Expect failing(QStringLiteral("refused"));
            QVERIFY(!e->saveClicked());
        }
        QVERIFY(e->isNewRecord());
        QCOMPARE(counter(), before);
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("访问数据出现错误！"));

        QVERIFY(SqlQuery::run(QStringLiteral("DROP TRIGGER refuse_notes")));
        QVERIFY(e->saveClicked());
        QCOMPARE(e->RecordId, before + 1);
        QCOMPARE(noteColumn(before + 1, "sName").toString(), QStringLiteral("客户来电投诉"));
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("callnote")));
    }

    // The dispatcher opens a note of module 6114 in this editor.
    void openedByTheDispatcher()
    {
        CallNoteEditor *seen = nullptr;
        run.modal->then([&seen](QDialog *d) {
            seen = qobject_cast<CallNoteEditor *>(d);
            return int(QDialog::Rejected);
        });
        ModuleDispatcher().open({.ParentId = 0,
                                 .UserId = 1,
                                 .UserName = QStringLiteral("admin"),
                                 .ModuleNo = 6114,
                                 .RecordId = 2,
                                 .RightsShort = EditorTest::AllRights});
        QVERIFY(seen);
    }
};

QTEST_MAIN(TestCallNotes)
#include "tst_callnotes.moc"
