// The widget-free record store: loads, inserts and updates through a field
// list, numbers and links, all or nothing.
#include <QTest>
#include <moneyamount.h>
#include <recordstore.h>
#include <sqlquery.h>
#include <logwatch.h>
#include <testenv.h>

namespace {
constexpr int kModule = 9902;

void exec(const QString &sql, const QVariantMap &params = {})
{
    QString error;
    if (!SqlQuery::run(sql, params, &error))
        QFAIL(qPrintable(error + " in " + sql));
}

int count(const QString &sql)
{
    return SqlQuery::scalar(sql).toInt();
}

int counter()
{
    return count(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=9902"));
}

RecordStore makeStore()
{
    RecordStore s(QStringLiteral("tsteditrec"), kModule);
    s.setFields({RecordField(QStringLiteral("sName"), QStringLiteral("名称")),
                 RecordField(QStringLiteral("fMoney"), QStringLiteral("金额")),
                 RecordField(QStringLiteral("iCount"), QStringLiteral("数量")),
                 RecordField(QStringLiteral("dDate"), QStringLiteral("日期")),
                 [] {
                     RecordField f(QStringLiteral("iReadCou"));
                     f.insertOnly = true;
                     return f;
                 }()});
    return s;
}

RecordSave sample(int id = 0)
{
    RecordSave r;
    r.id = id;
    r.values = {{QStringLiteral("sName"), QStringLiteral("  北京办事处 ")},
                {QStringLiteral("fMoney"), QStringLiteral("12.5")},
                {QStringLiteral("iCount"), 3},
                {QStringLiteral("dDate"), QDate(2026, 3, 4)},
                {QStringLiteral("iReadCou"), 7},
                {QStringLiteral("sNo"), QStringLiteral("")}};
    r.categoryCode = QStringLiteral("000101");
    r.categoryName = QStringLiteral("华北区");
    r.parentLinks = {{6061, 15}};
    return r;
}
} // namespace

class TestRecordStore : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;

private slots:
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        exec("CREATE TABLE tsteditrec (iID INTEGER PRIMARY KEY, sSortNo TEXT, sNo TEXT, sSortName TEXT, "
             "sName TEXT CHECK (sName <> '坏'), fMoney REAL, iCount INTEGER, dDate TEXT, iReadCou INTEGER, "
             "iFK6061 INTEGER)");
        exec("INSERT INTO TllMyTable_f (iSerNo,sTableName,iValue) VALUES (9902,'tsteditrec',40)");
    }
    void cleanup()
    {
        delete env;
    }

    // A new record takes the next counter value as its id, a blank number
    // becomes that id, and every column lands as typed (texts trimmed).
    void insertWritesEveryColumn()
    {
        const StoreResult r = makeStore().save(sample());
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.id, 41);
        QVERIFY(r.inserted);
        QCOMPARE(r.number, QStringLiteral("41"));
        QCOMPARE(counter(), 41);
        SqlQuery q(QStringLiteral("SELECT * FROM tsteditrec WHERE iID=41"));
        QVERIFY(q.open() && q.next());
        QCOMPARE(q.str("sName"), QStringLiteral("北京办事处"));
        QCOMPARE(q.str("sNo"), QStringLiteral("41"));
        QCOMPARE(q.str("sSortNo"), QStringLiteral("000101"));
        QCOMPARE(q.str("sSortName"), QStringLiteral("华北区"));
        QCOMPARE(q.real("fMoney"), 12.5);
        QCOMPARE(q.integer("iCount"), 3);
        QCOMPARE(q.str("dDate"), QStringLiteral("2026-03-04 00:00:00"));
        QCOMPARE(q.integer("iReadCou"), 7);
        QCOMPARE(q.integer("iFK6061"), 15);
    }

    // A typed number is kept, with or without the caller's number rule
    // (the rule used to overwrite what the user typed); only a blank
    // number is made, by the rule when there is one.
    void numberOfNewRecord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("rule");
        QTest::addColumn<QString>("stored");
        QTest::newRow("blank") << "  " << false << "41";
        QTest::newRow("typed") << " XS-1 " << false << "XS-1";
        QTest::newRow("typed, rule") << "XS-1" << true << "XS-1";
        QTest::newRow("blank, rule") << " " << true << "No.41";
    }
    void numberOfNewRecord()
    {
        QFETCH(QString, typed);
        QFETCH(bool, rule);
        QFETCH(QString, stored);
        RecordSave s = sample();
        s.values[QStringLiteral("sNo")] = typed;
        if (rule)
            s.newNumber = [](int id) { return QStringLiteral("No.") + QString::number(id); };
        const StoreResult r = makeStore().save(s);
        QVERIFY(r.ok());
        QCOMPARE(SqlQuery::scalar("SELECT sNo FROM tsteditrec WHERE iID=41").toString(), stored);
    }

    // An update writes the same row and leaves insert-only columns alone.
    void updateKeepsInsertOnlyColumns()
    {
        RecordStore store = makeStore();
        QVERIFY(store.save(sample()).ok());
        exec("UPDATE tsteditrec SET iReadCou=iReadCou+5 WHERE iID=41");
        RecordSave s = sample(41);
        s.values[QStringLiteral("sName")] = QStringLiteral("上海");
        s.values[QStringLiteral("sNo")] = QStringLiteral("N-1");
        const StoreResult r = store.save(s);
        QVERIFY(r.ok());
        QVERIFY(!r.inserted);
        QCOMPARE(count("SELECT COUNT(*) FROM tsteditrec"), 1);
        QCOMPARE(SqlQuery::scalar("SELECT sName FROM tsteditrec WHERE iID=41").toString(), QStringLiteral("上海"));
        QCOMPARE(count("SELECT iReadCou FROM tsteditrec WHERE iID=41"), 12);
        QCOMPARE(counter(), 41);
    }

    // Values that do not convert are refused, naming the field, before any
    // id is taken; blanks are 0 and an empty date is no date.
    void conversions_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("field");
        QTest::newRow("money letters") << "fMoney" << QVariant("12a") << false << "金额";
        QTest::newRow("money two dots") << "fMoney" << QVariant("1.2.3") << false << "金额";
        QTest::newRow("money held to the cent") << "fMoney" << QVariant("9999999999999.99") << true << "";
        QTest::newRow("count decimal") << "iCount" << QVariant("2.5") << false << "数量";
        QTest::newRow("bad date text") << "dDate" << QVariant("2026-13-45") << false << "日期";
        QTest::newRow("blank money") << "fMoney" << QVariant(" ") << true << "";
        QTest::newRow("negative money") << "fMoney" << QVariant("-3.25") << true << "";
        QTest::newRow("no date") << "dDate" << QVariant(QDate()) << true << "";
    }
    // Every figure written is within the money limit, typed or computed;
    // beyond it the save names the field and writes nothing. A figure an
    // older file holds beyond the limit, saved unchanged, is written back
    // exactly as it was read.
    void moneyLimit_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stored");   // the row as read; invalid: a new record
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("written");
        QTest::newRow("typed, the limit") << QVariant("9999999999999.99") << QVariant() << true << 9999999999999.99;
        QTest::newRow("typed, a cent above") << QVariant("10000000000000.00") << QVariant() << false << 0.0;
        QTest::newRow("typed, a cent below the negative")
            << QVariant("-10000000000000") << QVariant() << false << 0.0;
        QTest::newRow("storable yet beyond") << QVariant("70368744177663.99") << QVariant() << false << 0.0;
        QTest::newRow("computed, the limit") << QVariant(9999999999999.99) << QVariant() << true << 9999999999999.99;
        QTest::newRow("computed, a cent above") << QVariant(10000000000000.0) << QVariant() << false << 0.0;
        QTest::newRow("older figure unchanged") << QVariant("93000000000000000.00") << QVariant(9.3e16) << true << 9.3e16;
        QTest::newRow("older figure, shown text") << QVariant("408011985357645.60") << QVariant(408011985357645.60)
                                                  << true << 408011985357645.60;
        QTest::newRow("older sixteen digits unchanged") << QVariant("12345669999876.54") << QVariant(12345669999876.54)
                                                       << true << 12345669999876.54;
        QTest::newRow("older figure changed") << QVariant("93000000000000001.00") << QVariant(9.3e16) << false << 0.0;
    }
    void moneyLimit()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        QFETCH(bool, ok);
        QFETCH(double, written);
        int id = 0;
        if (stored.isValid()) {
            exec("INSERT INTO tsteditrec (iID, sName, fMoney) VALUES (7, '旧', " + QString::number(stored.toDouble(), 'g', 17) + ")");
            id = 7;
        }
        RecordSave s = sample(id);
        s.values[QStringLiteral("fMoney")] = value;
        if (stored.isValid())
            s.stored.insert(QStringLiteral("fmoney"), makeStore().load(7).row.value(QStringLiteral("fMoney")));
        const StoreResult r = makeStore().save(s);
        QCOMPARE(r.ok(), ok);
        if (!ok) {
            QCOMPARE(r.message(), MoneyAmount::tooLargeText(QStringLiteral("金额")));
            QCOMPARE(count("SELECT COUNT(*) FROM tsteditrec WHERE iID<>7"), 0);
            if (stored.isValid())
                QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT fMoney FROM tsteditrec WHERE iID=7")).toDouble(), stored.toDouble());
            return;
        }
        const double back = SqlQuery::scalar(QStringLiteral("SELECT fMoney FROM tsteditrec WHERE iID=:i"), {{QStringLiteral("i"), r.id}}).toDouble();
        QCOMPARE(back, written);
    }

    // Figures of sixteen and more digits read back to their cents: the
    // REAL is read as a double and rounded once, not as a 15-digit text.
    void longFiguresReadBack_data()
    {
        QTest::addColumn<QString>("figure");
        QTest::newRow("sixteen digits") << "12345669999876.54";
        QTest::newRow("the limit") << "9999999999999.99";
        QTest::newRow("negative") << "-8765432109876.54";
        QTest::newRow("beyond 10^15") << "408011985357645.60";
    }
    void longFiguresReadBack()
    {
        QFETCH(QString, figure);
        exec("INSERT INTO tsteditrec (iID, sName, fMoney) VALUES (7, '旧', " + figure + ")");
        const StoreResult back = makeStore().load(7);
        QCOMPARE(MoneyAmount::storedText(back.row.value(QStringLiteral("fMoney"))), figure);
    }

    void conversions()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(bool, ok);
        QFETCH(QString, field);
        RecordSave s = sample();
        s.values[column] = value;
        const StoreResult r = makeStore().save(s);
        QCOMPARE(r.ok(), ok);
        QCOMPARE(counter(), ok ? 41 : 40);
        QCOMPARE(count("SELECT COUNT(*) FROM tsteditrec"), ok ? 1 : 0);
        if (!ok) {
            QCOMPARE(r.outcome, StoreResult::BadValue);
            QCOMPARE(r.field, field);
            QVERIFY(r.message().contains(field));
        }
    }
    void emptyDateIsStoredAsNull()
    {
        RecordSave s = sample();
        s.values[QStringLiteral("dDate")] = QDate();
        QVERIFY(makeStore().save(s).ok());
        QVERIFY(SqlQuery::scalar("SELECT dDate FROM tsteditrec WHERE iID=41").isNull());
        QCOMPARE(count("SELECT fMoney IS NULL FROM tsteditrec WHERE iID=41"), 0);
    }

    // A refused insert writes nothing and gives no id away: the next save
    // inserts again with the same id.
    void failedInsertLeavesNothing()
    {
        // This test makes writes fail on purpose; each failure is logged.
        LogWatch::Expect deliberate(QStringLiteral("statement failed|save failed|save refused|stopped by a further write|no record counter"), LogWatch::MayAppear);
        RecordStore store = makeStore();
        RecordSave s = sample();
        s.values[QStringLiteral("sName")] = QStringLiteral("坏");
        const StoreResult bad = store.save(s);
        QCOMPARE(bad.outcome, StoreResult::DbError);
        QVERIFY(!bad.error.isEmpty());
        QCOMPARE(bad.message(), QStringLiteral("访问数据库出现错误！"));
        // A further write's failure tells the same text.
        QCOMPARE(StoreResult::databaseError().outcome, StoreResult::Failed);
        QCOMPARE(StoreResult::databaseError().message(), bad.message());
        QCOMPARE(counter(), 40);
        QCOMPARE(count("SELECT COUNT(*) FROM tsteditrec"), 0);
        s.values[QStringLiteral("sName")] = QStringLiteral("好");
        const StoreResult good = store.save(s);
        QVERIFY(good.ok());
        QVERIFY(good.inserted);
        QCOMPARE(good.id, 41);
    }

    // A further write that fails undoes the record's own statement too.
    void furtherWriteFailureUndoesAll()
    {
        // This test makes writes fail on purpose; each failure is logged.
        LogWatch::Expect deliberate(QStringLiteral("statement failed|save failed|save refused|stopped by a further write|no record counter"), LogWatch::MayAppear);
        RecordSave s = sample();
        s.alsoWrite = [](int id) {
            exec("UPDATE TllMyTable_f SET iValue=iValue WHERE iSerNo=9902");
            StoreResult r;
            r.outcome = StoreResult::DbError;
            r.error = QStringLiteral("stock refused for ") + QString::number(id);
            return r;
        };
        const StoreResult r = makeStore().save(s);
        QCOMPARE(r.outcome, StoreResult::DbError);
        QCOMPARE(count("SELECT COUNT(*) FROM tsteditrec"), 0);
        QCOMPARE(counter(), 40);
    }

    // Saving a row that someone deleted meanwhile says so.
    void vanishedRow()
    {
        RecordStore store = makeStore();
        QVERIFY(store.save(sample()).ok());
        exec("DELETE FROM tsteditrec");
        const StoreResult r = store.save(sample(41));
        QCOMPARE(r.outcome, StoreResult::Missing);
        QVERIFY(!r.message().isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM tsteditrec"), 0);
        QCOMPARE(store.load(41).outcome, StoreResult::Missing);
    }

    void loadReadsTheRow()
    {
        RecordStore store = makeStore();
        QVERIFY(store.save(sample()).ok());
        const StoreResult r = store.load(41);
        QVERIFY(r.ok());
        QCOMPARE(r.row.value("sName").toString(), QStringLiteral("北京办事处"));
        QCOMPARE(r.row.value("iFK6061").toInt(), 15);
        QVERIFY(store.exists(41));
        QVERIFY(!store.exists(42));
    }

    // A module without a counter row and a table name that is not a plain
    // name are refused without writing.
    void refusals()
    {
        // This test makes writes fail on purpose; each failure is logged.
        LogWatch::Expect deliberate(QStringLiteral("statement failed|save failed|save refused|stopped by a further write|no record counter"), LogWatch::MayAppear);
        RecordStore noCounter = makeStore();
        noCounter.setCounterModule(9999);
        QCOMPARE(noCounter.save(sample()).outcome, StoreResult::NoCounter);
        RecordStore badName = makeStore();
        badName.setTable(QStringLiteral("tsteditrec; DROP TABLE x"));
        QCOMPARE(badName.save(sample()).outcome, StoreResult::DbError);
        QCOMPARE(badName.load(1).outcome, StoreResult::DbError);
        QCOMPARE(count("SELECT COUNT(*) FROM tsteditrec"), 0);
    }

    void proposedNumber()
    {
        const QString today = QDate::currentDate().toString(QStringLiteral("yyMMdd"));
        QCOMPARE(RecordStore::proposedNumber(QStringLiteral("CL-"), kModule),
                 QStringLiteral("CL-") + today + QStringLiteral("-000041"));
        QCOMPARE(counter(), 40);
    }
};

QTEST_MAIN(TestRecordStore)
#include "tst_recordstore.moc"
