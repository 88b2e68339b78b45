// Trips and upkeep of the company cars: what they take from their car, how
// their saves hand the record's state to the car, and that a failed save
// leaves the car and the records as they were.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <carstate.h>
#include <cartripeditor.h>
#include <carupkeepeditor.h>
#include <goodsissueeditor.h>
#include <dbsnapshot.h>
#include <editortest.h>
#include <logwatch.h>
#include <optionaldateedit.h>
#include <sqlquery.h>
#include <testenv.h>
#include <officewindows.h>

namespace {
QString carState(int car)
{
    return SqlQuery::scalar(QStringLiteral("SELECT shabitus FROM tlcarmang WHERE iID=:c"), {{"c", car}}).toString();
}

QStringList carStates()
{
    return dbcheck::snapshot({QStringLiteral("tlcarmang")});
}

// A new trip or upkeep of car (0: none), dated days from today, in state.
std::unique_ptr<RecordEditor> newRecord(const QString &kind, int car, int days, const QString &state)
{
    if (kind == QLatin1String("trip")) {
        auto e = EditorTest::openFrom<CarTripEditor>(6036, 6513, 0, 6035, car > 0 ? car : -1);
        e->Cbb_sHabitus->setEditText(state);
        e->DTP_dDate->setDate(QDate::currentDate().addDays(days));
        return e;
    }
    auto e = EditorTest::openFrom<CarUpkeepEditor>(6082, 6513, 0, 6035, car > 0 ? car : -1);
    e->Cbb_shabitus->setEditText(state);
    e->DTP_dDate->setDate(QDate::currentDate().addDays(days));
    return e;
}
} // namespace

class TestCarRegister : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    TestEnv *env = nullptr;

private slots:
    // The prefixes of the numbers the editors propose.
    void initTestCase() { OfficeWindows::registerTraits(); }
    void init()
    {
        QVERIFY(run.start());
        env = run.env;
    }
    void cleanup() { run.stop(); }

    // Opened from a car, a trip starts with its plate, driver and state, an
    // upkeep with its plate and the current user as agent; opened from the
    // list neither is linked.
    void newRecordsFromCar()
    {
        auto trip = EditorTest::openFrom<CarTripEditor>(6036, 6513, 0, 6035, 2);
        QCOMPARE(trip->Edt_sName->text(), QStringLiteral("沪B·6C981"));
        QCOMPARE(trip->Edt_sracdriver->text(), QStringLiteral("赵磊"));
        QCOMPARE(trip->Cbb_sHabitus->currentText(), QStringLiteral("使用中"));
        QVERIFY(!trip->Edt_sName->isEnabled());
        QVERIFY(trip->DTP_dbegdate->isEmpty());
        QCOMPARE(trip->Edt_fcountra->text(), QStringLiteral("0"));
        QVERIFY(trip->findChild<QLineEdit *>("Edt_sNo")->text().startsWith(QStringLiteral("YC-")));
        QVERIFY(TestEnv::lookAt(trip.get(), QStringLiteral("car_trip")));

        auto upkeep = EditorTest::openFrom<CarUpkeepEditor>(6082, 6513, 0, 6035, 3);
        QCOMPARE(upkeep->Edt_sName->text(), QStringLiteral("京N·3H572"));
        QCOMPARE(upkeep->Cbb_shabitus->currentText(), QString());
        QCOMPARE(upkeep->Edt_sEmagent->text(), QStringLiteral("admin"));
        QVERIFY(TestEnv::lookAt(upkeep.get(), QStringLiteral("car_upkeep")));

        auto unlinked = EditorTest::open<CarTripEditor>(6036, 6513, 0);
        QCOMPARE(unlinked->parentId(6035), 0);
        QCOMPARE(unlinked->Edt_sName->text(), QString());
    }

    // A trip's start and end are one date-time each, from a date box and a
    // time box; the typed distance stays whatever the odometers say.
    void tripTimesAndDistance()
    {
        auto e = EditorTest::openFrom<CarTripEditor>(6036, 6513, 0, 6035, 1);
        e->DTP_dbegdate->setDate(QDate(2026, 3, 2));
        e->DTP_dBegdateTime->setTime(QTime(8, 30));
        e->Edt_fbegcountra->setText(QStringLiteral("1000"));
        e->Edt_fendcountra->setText(QStringLiteral("1200"));
        e->Edt_fcountra->setText(QStringLiteral("150"));
        QVERIFY(e->saveClicked());
        SqlQuery q(QStringLiteral("SELECT * FROM tlcarusemang WHERE iID=:i"));
        q.bind(QStringLiteral("i"), e->RecordId);
        QVERIFY(q.open() && q.next());
        QCOMPARE(q.str("dbegDate"), QStringLiteral("2026-03-02 08:30:00"));
        QVERIFY(q.value("denddate").isNull());
        QCOMPARE(q.real("fcountra"), 150.0);
        QCOMPARE(q.integer("iFK6035"), 1);
        QCOMPARE(q.str("sName"), QStringLiteral("沪A·8K236"));

        auto again = EditorTest::open<CarTripEditor>(6036, 6513, e->RecordId);
        QCOMPARE(again->DTP_dBegdateTime->time(), QTime(8, 30));
        QVERIFY(again->DTP_denddate->isEmpty());
        QCOMPARE(again->Edt_fcountra->text(), QStringLiteral("150.00"));
    }

    // A saved trip or upkeep hands its state to its car, unless the car has
    // a record dated later (the demonstration car 3 is under repair since
    // an upkeep three days ago).
    void recordStateGoesToCar_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("car");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("carAfter");
        QTest::newRow("trip today") << "trip" << 1 << 0 << "使用中" << "使用中";
        QTest::newRow("upkeep today") << "upkeep" << 1 << 0 << "维修中" << "维修中";
        QTest::newRow("empty state empties") << "trip" << 1 << 0 << "" << "";
        QTest::newRow("quote in state") << "upkeep" << 2 << 0 << "O'Neil's 待修" << "O'Neil's 待修";
        QTest::newRow("trip state as shown, untrimmed") << "trip" << 1 << 0 << " 使用中 " << " 使用中 ";
        QTest::newRow("upkeep state as shown, untrimmed") << "upkeep" << 1 << 0 << "维修中  " << "维修中  ";
        QTest::newRow("older trip") << "trip" << 3 << -10 << "空闲" << "维修中";
        QTest::newRow("older upkeep") << "upkeep" << 3 << -5 << "空闲" << "维修中";
        QTest::newRow("same day as newer") << "trip" << 3 << -3 << "空闲" << "空闲";
    }
    void recordStateGoesToCar()
    {
        QFETCH(QString, kind);
        QFETCH(int, car);
        QFETCH(int, days);
        QFETCH(QString, state);
        QFETCH(QString, carAfter);
        const QStringList others = dbcheck::snapshot({QStringLiteral("tlcarmang WHERE iID<>") + QString::number(car)});
        auto e = newRecord(kind, car, days, state);
        QVERIFY(e->saveClicked());
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("信息已经保存！"));
        QCOMPARE(carState(car), carAfter);
        QCOMPARE(dbcheck::snapshot({QStringLiteral("tlcarmang WHERE iID<>") + QString::number(car)}), others);
    }

    // Without a car nothing changes: a record of an editor opened from the
    // list keeps 0 as its link, one started with New -1.
    void unlinkedRecordChangesNoCar()
    {
        const QStringList before = carStates();
        auto e = EditorTest::open<CarUpkeepEditor>(6082, 6513, 0);
        e->Cbb_shabitus->setEditText(QStringLiteral("已报废"));
        QVERIFY(e->saveClicked());
        QCOMPARE(SqlQuery::scalar("SELECT iFK6035 FROM tlcarsupport WHERE iID=:i", {{"i", e->RecordId}}).toInt(), 0);
        QCOMPARE(carStates(), before);
    }

    // Saving an older record again leaves the state a newer one gave; the
    // newest saved again writes its own. Written from any record saved, an
    // old trip would put a car back on the road that is in the garage.
    void olderRecordSavedAgain()
    {
        auto upkeep = EditorTest::openFrom<CarUpkeepEditor>(6082, 6513, 0, 6035, 2);
        upkeep->Cbb_shabitus->setEditText(QStringLiteral("维修中"));
        QVERIFY(upkeep->saveClicked());
        QCOMPARE(carState(2), QStringLiteral("维修中"));
        auto trip = EditorTest::open<CarTripEditor>(6036, 6513, 1);
        QCOMPARE(trip->parentId(6035), 2);
        trip->Cbb_sHabitus->setEditText(QStringLiteral("空闲"));
        QVERIFY(trip->saveClicked());
        QCOMPARE(SqlQuery::scalar("SELECT sHabitus FROM tlcarusemang WHERE iID=1").toString(), QStringLiteral("空闲"));
        QCOMPARE(carState(2), QStringLiteral("维修中"));
        upkeep->Cbb_shabitus->setEditText(QStringLiteral("空闲"));
        QVERIFY(upkeep->saveClicked());
        QCOMPARE(carState(2), QStringLiteral("空闲"));
    }

    // Opened from a car or a goods item that cannot be read (the table
    // refused, or the row gone), a new record opens with its fields as a
    // new record has them and without a message.
    void unreadableParentIsSilent_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("refused");
        for (const QString kind : {"trip", "upkeep", "issue"}) {
            const QString table = kind == QLatin1String("issue") ? "tlcommomanag" : "tlcarmang";
            QTest::newRow(qPrintable(kind + " refused")) << kind << table << true;
            QTest::newRow(qPrintable(kind + " gone")) << kind << table << false;
        }
    }
    void unreadableParentIsSilent()
    {
        QFETCH(QString, kind);
        QFETCH(QString, table);
        QFETCH(bool, refused);
        const int parent = refused ? 1 : 99;
        if (refused)
            SqlQuery::run("ALTER TABLE " + table + " RENAME TO parent_gone");
        env->dialogs.clear();
        std::unique_ptr<RecordEditor> e;
        {
            LogWatch::Expect failed(table, refused ? LogWatch::MustAppear : LogWatch::MayAppear);
            if (kind == QLatin1String("trip"))
                e = EditorTest::openFrom<CarTripEditor>(6036, 6513, 0, 6035, parent);
            else if (kind == QLatin1String("upkeep"))
                e = EditorTest::openFrom<CarUpkeepEditor>(6082, 6513, 0, 6035, parent);
            else
                e = EditorTest::openFrom<GoodsIssueEditor>(6033, 6513, 0, 6032, parent);
        }
        if (refused)
            SqlQuery::run("ALTER TABLE parent_gone RENAME TO " + table);
        QCOMPARE(env->dialogs.lastText(), QString());
        QCOMPARE(e->findChild<QLineEdit *>("Edt_sName")->text(), QString());
        QVERIFY(e->isVisible());
    }

    // The car picker links the record to the car picked.
    void pickCar()
    {
        auto e = EditorTest::open<CarTripEditor>(6036, 6513, 0);
        run.modal->then(EditorTest::pick(QStringLiteral("京N·3H572"), 3));
        e->SBtn_sName->click();
        QCOMPARE(e->Edt_sName->text(), QStringLiteral("京N·3H572"));
        QCOMPARE(e->parentId(6035), 3);
        e->Cbb_sHabitus->setEditText(QStringLiteral("空闲"));
        QVERIFY(e->saveClicked());
        QCOMPARE(carState(3), QStringLiteral("空闲"));
    }

    // A failure at any write of a save (the record, the counter, the car)
    // leaves every table as it was and is told; the record stays new.
    void failedWriteChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("event");
        QTest::newRow("trip row") << "trip" << "INSERT ON tlcarusemang";
        QTest::newRow("trip counter") << "trip" << "UPDATE ON TllMyTable_f WHEN NEW.iSerNo=6036";
        QTest::newRow("trip car") << "trip" << "UPDATE ON tlcarmang";
        QTest::newRow("upkeep row") << "upkeep" << "INSERT ON tlcarsupport";
        QTest::newRow("upkeep car") << "upkeep" << "UPDATE ON tlcarmang";
    }
    void failedWriteChangesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, event);
        LogWatch::Expect deliberate(QStringLiteral("refused|record counter"), LogWatch::MayAppear);
        const QStringList tables{"tlcarmang", "tlcarusemang", "tlcarsupport", "TllMyTable_f"};
        auto e = newRecord(kind, 1, 0, QStringLiteral("维修中"));
        dbcheck::exec(dbcheck::refusing(event));
        const QStringList before = dbcheck::snapshot(tables);
        QVERIFY(!e->saveClicked());
        QCOMPARE(dbcheck::snapshot(tables), before);
        QCOMPARE(env->dialogs.lastText(), kind == QLatin1String("trip") ? QStringLiteral("访问数据库出现错误！")
                                                                           : QStringLiteral("保存数据出现错误！"));
        QVERIFY(e->RecordId < 1);
        SqlQuery::run(QStringLiteral("DROP TRIGGER qv_fail"));
        QVERIFY(e->saveClicked());
        QCOMPARE(carState(1), QStringLiteral("维修中"));
    }

    // The upkeep prints its panel for a user with the print right, a
    // deliberate departure from a print button that only checks the right
    // and then does nothing: that would be a failure shown as success.
    void upkeepPrints_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QStringList>("seen");
        QTest::newRow("print right") << EditorTest::AllRights << QStringList{"ReportPreview"};
        QTest::newRow("no print right") << QString(EditorTest::AllRights).replace(13, 1, '0') << QStringList();
    }
    void upkeepPrints()
    {
        QFETCH(QString, rights);
        QFETCH(QStringList, seen);
        auto e = EditorTest::open<CarUpkeepEditor>(6082, 6513, 1, rights);
        e->printClicked();
        QCOMPARE(run.modal->seen, seen);
        QCOMPARE(env->dialogs.calls().isEmpty(), !seen.isEmpty());
    }
};

QTEST_MAIN(TestCarRegister)
#include "tst_carregister.moc"
