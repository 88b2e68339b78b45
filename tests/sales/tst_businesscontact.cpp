// The business contact editor on the demonstration data: what its openers
// prefill, the save of the contact with its follow-up row and the partner's
// last-contact date in one transaction, states written elsewhere, the
// timed reminder, and one id counter for every writer of the table.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <businesscontacteditor.h>
#include <businesscontactstore.h>
#include <developmentcontacts.h>
#include <editortest.h>
#include <logwatch.h>
#include <modulecounter.h>
#include <optionaldateedit.h>
#include <session.h>
#include <shippedwindows.h>
#include <rowset.h>
#include <sqlquery.h>
#include <moduledispatcher.h>

namespace {
using Editor = BusinessContactEditor;
// The module number serves twice: it opens the editor and names the id counter that the tests
// read.
constexpr int Contacts = 6019;
constexpr int Categories = 6261;

// Record 0 opens a new contact, and a parent module with its id prefills it. Without a parent the
// id is -1, the value the editor also reports for a link that is not set.
std::unique_ptr<Editor> openContact(int recordId, int parentModule = 0, int parentId = -1)
{
    return EditorTest::open<Editor>(Contacts, Categories, recordId, EditorTest::AllRights, parentModule, parentId);
}

// Reads one value straight from the database, past the editor and its store. A NULL turns into 0
// with toInt(), so tests that must tell the two apart ask isNull() instead.
QVariant one(const QString &sql, const QVariantMap &params = {})
{
    return SqlQuery::scalar(sql, params);
}

QString day(const QDate &d)
{
    return SqlQuery::dateText(d);
}
} // namespace

// Qt Test calls init and cleanup around every data row, so each row starts its own run. Changes
// such as a renamed table or an added trigger are made without being undone and rely on this.
class TestBusinessContact : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

private slots:
    void init()
    {
        registerShippedWindows();
        QVERIFY(run.start());
        // The structure version decides whether the sales-bill link is shown and written. It is
        // set after the start, for every test; the test for the older structure lowers it to 1011
        // before it opens its editor.
        session().DataStructureVersion = 1012;
    }
    void cleanup() { run.stop(); }

    // Each opener fills the texts and links of the record it hands over.
    void openerPrefills_data()
    {
        // An empty textControl means that the opener has no number box of its own to check. Only
        // the purchase contract expects the contract button to be disabled.
        QTest::addColumn<int>("parentModule");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("textControl");
        QTest::addColumn<bool>("contractButton");
        QTest::newRow("quote") << 6017 << "tlsalechance" << "Edt_sRelChance" << true;
        QTest::newRow("sales bill") << 6025 << "tlsalebill" << "Edt_sRelSales" << true;
        QTest::newRow("customer") << 6061 << "tlcustomercom" << "" << true;
        QTest::newRow("sales contract") << 7001 << "tjConBaseInfo" << "Edt_sRelCont" << true;
        QTest::newRow("purchase contract") << 7015 << "tjBuyConBaseInfo" << "Edt_sRelCont" << false;
    }
    void openerPrefills()
    {
        QFETCH(int, parentModule);
        QFETCH(QString, table);
        QFETCH(QString, textControl);
        QFETCH(bool, contractButton);
        // A table name cannot be bound as a parameter, so it is joined into the SQL; the names
        // come from the rows above. The smallest id avoids relying on a fixed record, and the next
        // check stops if the table is empty.
        const int id = one(QStringLiteral("SELECT MIN(iID) FROM ") + table).toInt();
        QVERIFY(id > 0);
        auto e = openContact(0, parentModule, id);
        QCOMPARE(e->parentId(parentModule), id);
        if (!textControl.isEmpty()) {
            QCOMPARE(e->findChild<QLineEdit *>(textControl)->text(),
                     one(QStringLiteral("SELECT sNo FROM ") + table + QStringLiteral(" WHERE iID=:id"), {{"id", id}}).toString());
        }
        QCOMPARE(e->Sbtn_RelCon->isEnabled(), contractButton);
        // The customer the record links to comes along with its contacts.
        const int customer = parentModule == 6061
                                 ? id
                                 : one(QStringLiteral("SELECT iFK6061 FROM ") + table + QStringLiteral(" WHERE iID=:id"),
                                       {{"id", id}}).toInt();
        // A record without a customer gives 0 from the database but must read as -1 in the editor,
        // so the two are brought together here.
        QCOMPARE(e->customerId(), customer > 0 ? customer : -1);
        if (customer > 0) {
            QVERIFY(!e->Edt_sRelCustom->text().isEmpty());
            // A contract's customer comes after the partners' turn: no list.
            QCOMPARE(e->Edt_sRelCuLm->count() > 0, parentModule != 7001 && parentModule != 7015);
            if (parentModule == 6061)
                QVERIFY(e->Memo_ComInof->toPlainText().startsWith(QStringLiteral("联系人：")));
        }
        QVERIFY(run.env->dialogs.calls().isEmpty());
    }

    // Cancelling the partner picker keeps the shown partner and contact
    // but links no partner and offers no contacts.
    void partnerPickCancelled()
    {
        const int customer = one(QStringLiteral("SELECT MIN(iID) FROM tlcustomercom")).toInt();
        auto e = openContact(0, 6061, customer);
        const QString company = e->Edt_sRelCustom->text();
        QVERIFY(!company.isEmpty());
        QVERIFY(e->Edt_sRelCuLm->count() > 0);
        const QString contact = e->Edt_sRelCuLm->currentText();
        // The answer is queued before the click, because the click opens a modal window and
        // returns only once that has closed.
        run.modal->answer(QDialog::Rejected);
        QTest::mouseClick(e->SBtn_RelCusCom, Qt::LeftButton);
        QCOMPARE(e->Edt_sRelCustom->text(), company);
        QCOMPARE(e->Edt_sRelCuLm->currentText(), contact);
        // The contact's name is still shown although the list behind it is empty, so the text and
        // the choices have to be cleared separately.
        QCOMPARE(e->Edt_sRelCuLm->count(), 0);
        // The opener set only 6061, but the link must be gone under each module number a partner
        // can be stored with. One left behind would save a partner the user no longer chose.
        for (int m : {6061, 6066, 7002})
            QCOMPARE(e->parentId(m), -1);
        QVERIFY(run.env->dialogs.calls().isEmpty());
    }

    // Cancelling a quote, sales bill or contract pick empties its text and
    // drops its link (the contract pick also a purchase contract's).
    void linkPickCancelled_data()
    {
        QTest::addColumn<int>("parentModule");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("quote") << 6017 << "tlsalechance" << "Sbtn_RelSaleChanc" << "Edt_sRelChance";
        QTest::newRow("sales bill") << 6025 << "tlsalebill" << "SBtn_sRelSales" << "Edt_sRelSales";
        QTest::newRow("sales contract") << 7001 << "tjConBaseInfo" << "Sbtn_RelCon" << "Edt_sRelCont";
    }
    void linkPickCancelled()
    {
        QFETCH(int, parentModule);
        QFETCH(QString, table);
        QFETCH(QString, button);
        QFETCH(QString, text);
        const int id = one(QStringLiteral("SELECT MIN(iID) FROM ") + table).toInt();
        auto e = openContact(0, parentModule, id);
        auto *shown = e->findChild<QLineEdit *>(text);
        QVERIFY(!shown->text().isEmpty());
        // Checked before the cancel as well, so that the -1 at the end shows a link being dropped
        // and not one that was never set.
        QCOMPARE(e->parentId(parentModule), id);
        run.modal->answer(QDialog::Rejected);
        QTest::mouseClick(e->findChild<QToolButton *>(button), Qt::LeftButton);
        // This differs from the partner pick, where a cancel keeps the text. Here text and link go
        // together, so the form cannot show a number that is not linked.
        QCOMPARE(shown->text(), QString());
        QCOMPARE(e->parentId(parentModule), -1);
    }

    // A contact that cannot be read leaves the form as it was, without a word.
    void loadErrorIsSilent()
    {
        // Renaming the table makes the read itself fail, which is a different case from a record
        // that does not exist.
        QVERIFY(SqlQuery::run(QStringLiteral("ALTER TABLE tlsalebusin RENAME TO gone")));
        // The failure has to reach the log under the table's name even though the user sees
        // nothing. The object lives to the end of the test, so it covers the opening below.
        LogWatch::Expect failed(QStringLiteral("tlsalebusin"));
        run.env->dialogs.clear();
        auto e = openContact(1);
        // The window keeps the id it was asked for, so a failed read does not turn it into a new
        // contact.
        QCOMPARE(e->RecordId, 1);
        QCOMPARE(run.env->dialogs.texts(), QStringList());
    }

    // The dispatcher opens the editor for a partner's "添加" and hands back
    // the saved result.
    void openedThroughTheDispatcher()
    {
        int customer = 0;
        // This runs inside open() below, while the dispatcher waits for the window. Capturing
        // customer by reference works because the variable outlives that call.
        run.modal->then([&customer](QDialog *d) {
            auto *e = qobject_cast<Editor *>(d);
            // Any other window is closed as rejected, so a wrong module ends in a failed
            // comparison and not in a test that hangs.
            if (!e)
                return int(QDialog::Rejected);
            e->show();
            customer = e->customerId();
            e->Cbb_sName->setEditText(QStringLiteral("初次拜访"));
            // The result of the save decides how the window closes, so a failed save cannot be
            // reported as Saved by the dispatcher.
            return e->saveAndClose() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        const Session &s = session();
        QCOMPARE(ModuleDispatcher().open({.ParentId = 5,
                                          .UserId = s.LoginUserId,
                                          .UserName = s.CurrentUserName,
                                          .ModuleNo = Contacts,
                                          .RecordId = 0,
                                          .ParentModuleNo = 6061,
                                          .ShowMode = 0}),
                 int(ModuleForm::Saved));
        QCOMPARE(run.modal->seen, QStringList{QStringLiteral("TFmEdittlsalebusin")});
        QCOMPARE(customer, 5);
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tlsalebusin WHERE iFK6061=5 AND sName='初次拜访'")).toInt(), 1);
    }

    // A save writes the contact, its follow-up and the partner's date as one.
    void saveWritesAllOrNothing_data()
    {
        // Days are counted from today to keep the rows valid on any date, and 99 stands for no
        // date. The partner's date moves only if the start is not after today and is later than
        // the stored one: a start at -3 leaves -1 alone, and a start at +1 leaves -5.
        QTest::addColumn<int>("startInDays");       // start relative to today
        QTest::addColumn<int>("storedInDays");      // the partner's last-contact date (99: none)
        QTest::addColumn<bool>("followUp");
        QTest::addColumn<bool>("failDate");         // the partner's date cannot be written
        QTest::addColumn<int>("expectedDateInDays");   // 99: none
        QTest::newRow("today moves an older date") << 0 << -5 << false << false << 0;
        QTest::newRow("today fills an empty date") << 0 << 99 << false << false << 0;
        QTest::newRow("equal date stays") << -1 << -1 << false << false << -1;
        QTest::newRow("later stored date stays") << -3 << -1 << false << false << -1;
        QTest::newRow("tomorrow moves nothing") << 1 << -5 << true << false << -5;
        QTest::newRow("with a follow-up") << -2 << -5 << true << false << -2;
        QTest::newRow("failed date undoes all") << 0 << -5 << true << true << -5;
    }
    void saveWritesAllOrNothing()
    {
        QFETCH(int, startInDays);
        QFETCH(int, storedInDays);
        QFETCH(bool, followUp);
        QFETCH(bool, failDate);
        QFETCH(int, expectedDateInDays);
        const QDate today = QDate::currentDate();
        const int customer = 21;
        // For 99 an invalid QVariant is bound, which stores NULL, so the empty date is really
        // absent and not an empty text.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET dReserve2=:d WHERE iID=:c"),
                              {{"d", storedInDays == 99 ? QVariant() : QVariant(day(today.addDays(storedInDays)))},
                               {"c", customer}}));
        // The trigger lets every other write pass and refuses only the partner's date. The save
        // thus fails partway, which is what shows whether the contact and its follow-up are undone
        // too.
        if (failDate)
            QVERIFY(SqlQuery::run(QStringLiteral("CREATE TRIGGER no_dates BEFORE UPDATE OF dReserve2 ON tlcustomercom "
                                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        const int rowsBefore = one(QStringLiteral("SELECT COUNT(*) FROM tlsalebusin")).toInt();
        // Asking for the proposal does not use the number up, so it can be compared again after a
        // failed save.
        const int counterBefore = ModuleCounter::proposal(Contacts);

        auto e = openContact(0, 6061, customer);
        e->Cbb_sName->setEditText(QStringLiteral("报价跟进"));
        // The start must be set before the follow-up box is clicked, because the click derives the
        // next date from it: three days later at the same time. A start at -2 gives tomorrow,
        // 9:30.
        e->setStartsAt(QDateTime(today.addDays(startInDays), QTime(9, 30)));
        if (followUp) {
            e->CHb_NextBus->click();
            QCOMPARE(e->DTP_NextDate->optionalDate(), today.addDays(startInDays + 3));
            QCOMPARE(e->DTP_NextTime->time(), QTime(9, 30));
            e->CBB_sNameNext->setEditText(QStringLiteral("合同洽谈"));
        }
        bool saved = false;
        {
            // On the failing row the message must be logged; on the others it is merely allowed.
            // The block closes the watch right after the save.
            LogWatch::Expect refused(QStringLiteral("refused|stopped"), failDate ? LogWatch::MustAppear : LogWatch::MayAppear);
            saved = e->saveAndClose();
        }
        QCOMPARE(saved, !failDate);
        QCOMPARE(e->SavedResult == ModuleForm::Saved, !failDate);
        // After a failure the window stays open, so what was typed is not lost and the save can be
        // tried again.
        QCOMPARE(e->isVisible(), failDate);
        const QVariant stored = one(QStringLiteral("SELECT dReserve2 FROM tlcustomercom WHERE iID=:c"), {{"c", customer}});
        QCOMPARE(SqlQuery::parseDate(stored).date(),
                 expectedDateInDays == 99 ? QDate() : today.addDays(expectedDateInDays));
        if (failDate) {
            QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("访问数据出现错误-更新业务单位上次联系日期出错 20100531！"));
            QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tlsalebusin")).toInt(), rowsBefore);
            // The counter is part of the same transaction. If it kept the number, every failed
            // save would leave a gap in the ids.
            QCOMPARE(ModuleCounter::proposal(Contacts), counterBefore);
            return;
        }
        QVERIFY(run.env->dialogs.calls().isEmpty());
        const int id = e->RecordId;
        QCOMPARE(one(QStringLiteral("SELECT sHabitus FROM tlsalebusin WHERE iID=:id"), {{"id", id}}).toString(),
                 QStringLiteral("进行中"));
        QCOMPARE(one(QStringLiteral("SELECT iFK6061 FROM tlsalebusin WHERE iID=:id"), {{"id", id}}).toInt(), customer);
        // The contact points to its follow-up through fReserve1, with -1 for none. The follow-up
        // is a row of the same table, so a save adds two rows with it and one without.
        const int next = one(QStringLiteral("SELECT fReserve1 FROM tlsalebusin WHERE iID=:id"), {{"id", id}}).toInt();
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tlsalebusin")).toInt(), rowsBefore + (followUp ? 2 : 1));
        if (!followUp) {
            QCOMPARE(next, -1);
            return;
        }
        // The follow-up: after the record, numbered by its own id, open,
        // dated as its contact, linked to the same customer.
        QVERIFY(next > id);
        const auto row = RowSet::read(QStringLiteral("SELECT * FROM tlsalebusin WHERE iID=:id"), {{"id", next}});
        // The pointer is tested first, as a failed read gives none and the fields below could not
        // be taken from it.
        QVERIFY(row && row->size() == 1);
        QCOMPARE(row->text(0, "sNo"), QString::number(next));
        QCOMPARE(row->text(0, "sName"), QStringLiteral("合同洽谈"));
        QCOMPARE(row->text(0, "sHabitus"), QStringLiteral("进行中"));
        // The expected date follows from the start: for the row that starts tomorrow the follow-up
        // lies four days ahead, for the one at -2 it is tomorrow.
        QCOMPARE(row->dateTime(0, "dBegDate"), QDateTime(today.addDays(startInDays + 3), QTime(9, 30)));
        QCOMPARE(row->integer(0, "iFK6061"), customer);
        QCOMPARE(row->text(0, "dDate"), one(QStringLiteral("SELECT dDate FROM tlsalebusin WHERE iID=:id"), {{"id", id}}).toString());

        // Saved again, the same follow-up row is rewritten.
        auto again = openContact(id);
        // Once a follow-up exists its box is ticked and locked, so it cannot be unticked and leave
        // the row behind without its contact.
        QVERIFY(again->CHb_NextBus->isChecked() && !again->CHb_NextBus->isEnabled());
        QCOMPARE(again->followUpId(), next);
        again->CBB_sNameNext->setEditText(QStringLiteral("签约"));
        QVERIFY(again->saveAndClose());
        // Still two rows more than at the beginning. A save that inserted the follow-up again
        // would make it three and leave the earlier one unlinked.
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tlsalebusin")).toInt(), rowsBefore + 2);
        QCOMPARE(one(QStringLiteral("SELECT sName FROM tlsalebusin WHERE iID=:id"), {{"id", next}}).toString(),
                 QStringLiteral("签约"));
    }

    // Before the sales-bill link existed the contact neither shows nor
    // writes it.
    void olderStructureHasNoSalesBill()
    {
        session().DataStructureVersion = 1011;
        auto e = openContact(0, 6025, 1);
        QVERIFY(e->Edt_sRelSales->isHidden() && e->SBtn_sRelSales->isHidden());
        QVERIFY(e->Edt_sRelSales->text().isEmpty());
        QVERIFY(e->saveAndClose());
        // The link is stored as -1 although sales bill 1 opened the editor, and the text stays
        // NULL. The save must not fill either column under the older structure.
        QCOMPARE(one(QStringLiteral("SELECT iFK6025 FROM tlsalebusin WHERE iID=:id"), {{"id", e->RecordId}}).toInt(), -1);
        QVERIFY(one(QStringLiteral("SELECT sRelSales FROM tlsalebusin WHERE iID=:id"), {{"id", e->RecordId}}).isNull());
    }

    // The box "结束此项活动" sets the two states of this editor; a state that
    // another module wrote stays while the box is left alone.
    void statesKept_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("written");
        // Only the ended state ticks the box. A state from another module therefore opens
        // unticked, one click ends it, and without a click it must be written back unchanged and
        // not become the open state.
        QTest::newRow("other module's state kept") << "已完成" << 0 << "已完成";
        QTest::newRow("other module's state ended") << "未开始" << 1 << "已结束";
        QTest::newRow("ended stays ended") << "已结束" << 0 << "已结束";
        QTest::newRow("ended reopened") << "已结束" << 1 << "进行中";
        QTest::newRow("open stays open") << "进行中" << 0 << "进行中";
    }
    void statesKept()
    {
        QFETCH(QString, stored);
        QFETCH(int, clicks);
        QFETCH(QString, written);
        // The end date is cleared even for the ended state, so a date found after the save was
        // written by that save.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlsalebusin SET sHabitus=:s, dEndDate=NULL WHERE iID=1004"), {{"s", stored}}));
        auto e = openContact(1004);
        QCOMPARE(e->windowTitle(), BusinessContactStore::caption(QDate::currentDate()));
        QCOMPARE(e->ChB_sHab->isChecked(), stored == QStringLiteral("已结束"));
        // Each click toggles the box, so one click ends an open contact and reopens an ended one.
        for (int i = 0; i < clicks; ++i)
            e->ChB_sHab->click();
        QVERIFY(e->saveAndClose());
        QCOMPARE(one(QStringLiteral("SELECT sHabitus FROM tlsalebusin WHERE iID=1004")).toString(), written);
        // An ended contact has its end, an open one none.
        QCOMPARE(one(QStringLiteral("SELECT dEndDate FROM tlsalebusin WHERE iID=1004")).isNull(), written != QStringLiteral("已结束"));
    }

    // A reminder set from the window lives only with a saved contact.
    void reminderFollowsTheSave_data()
    {
        QTest::addColumn<bool>("save");
        // letGo clicks the reminder button a second time before the save. Only the row that saves
        // without it may leave a reminder in the table.
        QTest::addColumn<bool>("letGo");
        QTest::newRow("saved") << true << false;
        QTest::newRow("closed without saving") << false << false;
        QTest::newRow("button released") << true << true;
    }
    void reminderFollowsTheSave()
    {
        QFETCH(bool, save);
        QFETCH(bool, letGo);
        auto e = openContact(0, 6061, 21);
        e->Cbb_sName->setEditText(QStringLiteral("报价跟进"));
        const QDateTime start(QDate::currentDate().addDays(1), QTime(9, 30));
        e->setStartsAt(start);
        QString content;
        // The text is read before OK is pressed, while the dialog's controls still exist. The
        // dialog's own result is returned, so the editor learns what the button really did.
        run.modal->then([&content](QDialog *d) {
            content = d->findChild<QPlainTextEdit *>(QStringLiteral("memRemindContent"))->toPlainText();
            d->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
            return int(d->result());
        });
        e->SBtn_InportRemind->click();
        // The reminder already has its id before the contact is saved, so closing without a save
        // has to delete it again.
        QVERIFY(e->reminderId() > 0);
        QCOMPARE(content, BusinessContactStore::reminderContent(QStringLiteral("报价跟进"), e->Edt_sRelCustom->text(),
                                                                e->Edt_sRelCuLm->currentText(),
                                                                start.date().toString("yyyy-MM-dd"), "09:30"));
        // The id is kept here because the editor may forget it once the button is released, and
        // the last query still needs it.
        const int reminder = e->reminderId();
        if (letGo)
            e->SBtn_InportRemind->click();
        if (save)
            QVERIFY(e->saveAndClose());
        else
            e->reject();
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM Remind WHERE RemindID=:id"), {{"id", reminder}}).toInt(),
                 save && !letGo ? 1 : 0);
    }

    // Every writer of business contacts draws from the one counter.
    void oneCounterForEveryWriter()
    {
        // The numbers are expected without gaps: if the proposal is 50, the development contact
        // gets 50, the editor's contact 51, its follow-up 52, and the next proposal is 53.
        const int first = ModuleCounter::proposal(Contacts);
        DevelopmentContacts::Entry entry;
        entry.customerId = 21;
        entry.customerName = QStringLiteral("开发客户");
        entry.subject = QStringLiteral("初次");
        entry.begun = entry.ended = QDateTime::currentDateTime();
        entry.performer = QStringLiteral("admin");
        const DevelopmentContacts::Saved developed = DevelopmentContacts::save(entry);
        QVERIFY(developed.ok);

        auto e = openContact(0, 6061, 21);
        // The follow-up is included because it takes its id within the same save as the contact,
        // right after it.
        e->CHb_NextBus->click();
        QVERIFY(e->saveAndClose());
        const QList<int> ids{developed.id, e->RecordId, e->followUpId()};
        QCOMPARE(ids, (QList<int>{first, first + 1, first + 2}));
        QCOMPARE(ModuleCounter::proposal(Contacts), first + 3);
        // The list above compares what the writers reported; this counts what is stored, so an id
        // used twice or a missing row would show.
        QCOMPARE(one(QStringLiteral("SELECT COUNT(DISTINCT iID) FROM tlsalebusin WHERE iID>=:f"), {{"f", first}}).toInt(), 3);
    }

    // Deleting a contact takes its follow-up row with it.
    void removeTakesTheFollowUp()
    {
        // Only 1002 is named, and 1003 has to go with it as its follow-up. Contact 1001 is looked
        // up to show that the deletion does not reach further.
        QVERIFY(BusinessContactStore::remove(1002));
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tlsalebusin WHERE iID IN (1002, 1003)")).toInt(), 0);
        QCOMPARE(one(QStringLiteral("SELECT COUNT(*) FROM tlsalebusin WHERE iID=1001")).toInt(), 1);
    }

    // The memo note to colleagues after a save.
    void messageText()
    {
        // The text is put together without a separator between the number and the subject, nor
        // between the partner and the salesperson. The comparison is exact, so any added space
        // fails it.
        QCOMPARE(BusinessContactStore::messageText(QDate(2010, 5, 31), QStringLiteral("张明"), QStringLiteral("SW-100531-000007"),
                                                   QStringLiteral("报价跟进"), QStringLiteral("星湖科技"), QStringLiteral("张明")),
                 QStringLiteral("2010-05-31 张明 商务联系[SW-100531-000007报价跟进]相关单位：星湖科技业务员：张明"));
        // The two dates are a Monday and the Sunday before it. Both ends of the week are tried
        // because QDate counts Sunday as 7 and not 0, which a list of day names has to allow for.
        QCOMPARE(BusinessContactStore::caption(QDate(2010, 5, 31)), QStringLiteral("星期一 2010-05-31"));
        QCOMPARE(BusinessContactStore::caption(QDate(2010, 5, 30)), QStringLiteral("星期天 2010-05-30"));
    }

    // The window as a user sees it.
    void lookAtIt()
    {
        auto e = openContact(1002);
        // The lower panel is opened first, so that the picture includes it.
        e->Sbtn_showOther->click();
        QVERIFY(e->Pnl_bot->isVisible());
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("businesscontact")));
    }
};

QTEST_MAIN(TestBusinessContact)
#include "tst_businesscontact.moc"
