// The widget-free side of marketing on a real database: the editors' rules,
// the linked records they read, and the sales funnel's figures against a
// hand count on a small set of quotes.
#include <QtTest>
#include <dbsnapshot.h>
#include <editortest.h>
#include <exactcents.h>
#include <failingwrites.h>
#include <logwatch.h>
#include <marketinglinks.h>
#include <marketingrules.h>
#include <salesfunnelquery.h>
#include <sqlquery.h>
#include <testenv.h>

namespace {
// Stage ids of the demonstration stages, by name.
int stageId(const QString &name)
{
    return dbcheck::number(QStringLiteral("SELECT IDinfo FROM TllMyBaseInfo WHERE iTypeID=6258 AND sName=:n"),
                           {{QStringLiteral("n"), name}});
}

// Open and ended quotes over the demonstration stages, counted by hand in
// the test below. Customer A has quotes in two stages and twice in one;
// one quote names no customer; stage and customer texts carry blanks.
void quoteFixture()
{
    dbcheck::exec(QStringLiteral("DELETE FROM tlsalechance"));
    const QString today = SqlQuery::dateText(QDate::currentDate());
    const QString longAgo = SqlQuery::dateText(QDate::currentDate().addDays(-40));
    struct Q { const char *stage, *customer; double amount; const char *state; bool old; const char *sortNo; };
    const Q rows[] = {
        {"初步接触", "A", 100.10, "进行中", false, "0001"},
        {"初步接触", "A", 200.20, "进行中", false, "0001"},
        {"初步接触", "", 50.00, "进行中", false, "0002"},
        {"需求确认", "B", 1000.00, "进行中", true, "0001"},
        {"需求确认", "B", 0.01, "进行中", false, "0001"},
        {"商务谈判", "C", 999.00, "已完成", false, "0001"},
        {"签约 ", "E", 700.00, "进行中", false, "0002"},
        {"未知阶段", "D", 5000.00, "进行中", false, "0001"},
        {"商务谈判", "A", 300.00, "进行中", false, "0003"},
    };
    int id = 1;
    for (const Q &q : rows) {
        dbcheck::exec(QStringLiteral("INSERT INTO tlsalechance (iID, sSortNo, sSaleFlow, sCustom, fRealTotalMoney, shabitus, "
                                     "dDate) VALUES (:i, :s, :f, :c, :m, :h, :d)"),
                      {{"i", id++}, {"s", QString::fromLatin1(q.sortNo)}, {"f", QString::fromUtf8(q.stage)},
                       {"c", QString::fromUtf8(q.customer)}, {"m", q.amount}, {"h", QString::fromUtf8(q.state)},
                       {"d", q.old ? longAgo : today}});
    }
}

struct Expected
{
    qint64 customers, cents;
};
} // namespace
Q_DECLARE_METATYPE(Expected)

class TestMarketingStores : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

private slots:
    void init() { QVERIFY(run.start()); }
    void cleanup() { run.stop(); }

    // An estimate, cost or target must be a number: blank is no longer
    // taken as 0, and the message names the field.
    void requiredNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("blank") << "" << false;
        QTest::newRow("spaces") << "   " << false;
        QTest::newRow("letters") << "abc" << false;
        QTest::newRow("two points") << "1.2.3" << false;
        QTest::newRow("amount") << "1200.50" << true;
        QTest::newRow("negative") << "-3" << true;
        QTest::newRow("padded") << " 7 " << true;
    }
    void requiredNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        const StoreResult r = MarketingRules::requiredNumber(text, QStringLiteral("预估价值"));
        QCOMPARE(r.ok(), ok);
        if (!ok)
            QVERIFY(r.message().contains(QStringLiteral("[预估价值]")));
    }

    void planLength_data()
    {
        QTest::addColumn<QDateTime>("begin");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QString>("length");
        const QDateTime march1(QDate(2024, 3, 1), QTime(0, 0));
        QTest::newRow("a month") << march1 << QDateTime(QDate(2024, 3, 31), QTime(0, 0)) << "30";
        QTest::newRow("same day") << march1 << march1 << "0";
        QTest::newRow("end first") << march1 << QDateTime(QDate(2024, 2, 27), QTime(0, 0)) << "-3";
        QTest::newRow("half a day") << march1 << QDateTime(QDate(2024, 3, 1), QTime(12, 0)) << "0.5";
    }
    void planLength()
    {
        QFETCH(QDateTime, begin);
        QFETCH(QDateTime, end);
        QFETCH(QString, length);
        QCOMPARE(MarketingRules::planLength(begin, end), length);
    }

    void giftRules()
    {
        QCOMPARE(MarketingRules::newGiftState(true), QStringLiteral("待处理"));
        QCOMPARE(MarketingRules::newGiftState(false), QStringLiteral("已送出"));
        QVERIFY(MarketingRules::giftNoteWanted(QStringLiteral("已送出")));
        QVERIFY(MarketingRules::giftNoteWanted(QStringLiteral("已发送")));
        QVERIFY(!MarketingRules::giftNoteWanted(QStringLiteral("待处理")));
        QCOMPARE(MarketingRules::giftNote(QDate(2024, 3, 5), QStringLiteral("台历"), 2, QStringLiteral("华远"),
                                          QStringLiteral("赵经理")),
                 QStringLiteral("24-03-05[已送赠品]台历(2) 获赠单位:华远(赵经理)"));
    }

    // The records a gift or promotion links to, by module; a missing one
    // gives empty texts, a failing read nothing.
    void links()
    {
        dbcheck::exec(QStringLiteral("UPDATE tlcustomercom SET sName='华远', sMainlm='赵经理' WHERE iID=3"));
        dbcheck::exec(QStringLiteral("UPDATE tlsalecustom SET sName='东泰', sMainlm='陈立新' WHERE iID=1"));
        QCOMPARE(MarketingLinks::partner(6061, 3)->name, QStringLiteral("华远"));
        QCOMPARE(MarketingLinks::partner(6061, 3)->mainContact, QStringLiteral("赵经理"));
        QCOMPARE(MarketingLinks::partner(6066, 1)->name, QStringLiteral("东泰"));
        QVERIFY(MarketingLinks::partner(6061, 999)->name.isEmpty());
        QVERIFY(MarketingLinks::partner(6017, 1)->name.isEmpty());
        dbcheck::exec(QStringLiteral("UPDATE tlmarketmiss SET sName='新名字' WHERE iID=1"));
        QCOMPARE(*MarketingLinks::planName(1), QStringLiteral("新名字"));
        QCOMPARE(*MarketingLinks::promotionName(1), QStringLiteral("买耗材送纸"));
        QCOMPARE(*MarketingLinks::promotionName(99), QString());
        dbcheck::exec(QStringLiteral("ALTER TABLE tlpromomang RENAME TO tlpromomang_gone"));
        LogWatch::Expect failed(QStringLiteral("tlpromomang"));
        QVERIFY(!MarketingLinks::promotionName(1));
    }

    // The figures against a hand count: quotes of every state, each quote
    // naming a customer counted (a customer's second quote too, a blank
    // name not), stages matched by their name without blanks, a quote of
    // an unknown stage nowhere. The
    // same figures come whether the quotes are matched by name (files of an
    // earlier version) or all keep their stage's key.
    void funnelFigures_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("todayOnly");
        QTest::addColumn<bool>("keyed");
        QTest::addColumn<QList<Expected>>("stages");   // in stage order
        QTest::addColumn<Expected>("total");
        for (const bool keyed : {false, true}) {
            const char *way = keyed ? ", keyed" : ", by name";
            QTest::addRow("all%s", way) << QString() << false << keyed
                                        << QList<Expected>{{2, 35030}, {2, 100001}, {0, 0}, {2, 129900}, {1, 70000}}
                                        << Expected{7, 334931};
            QTest::addRow("today%s", way) << QString() << true << keyed
                                          << QList<Expected>{{2, 35030}, {1, 1}, {0, 0}, {2, 129900}, {1, 70000}}
                                          << Expected{6, 234931};
            QTest::addRow("category 0001%s", way)
                << QStringLiteral("0001") << false << keyed
                << QList<Expected>{{2, 30030}, {2, 100001}, {0, 0}, {1, 99900}, {0, 0}} << Expected{5, 229931};
            QTest::addRow("no category granted%s", way)
                << QStringLiteral("XTenjMLKtlidl03") << false << keyed
                << QList<Expected>{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}} << Expected{0, 0};
        }
    }
    void funnelFigures()
    {
        QFETCH(QString, prefix);
        QFETCH(bool, todayOnly);
        QFETCH(bool, keyed);
        QFETCH(QList<Expected>, stages);
        QFETCH(Expected, total);
        quoteFixture();
        // A name of blanks alone (a full-width one too) is no customer.
        dbcheck::exec(QStringLiteral("UPDATE tlsalechance SET sCustom=:c WHERE iID=3"), {{"c", QStringLiteral(" \u3000")}});
        if (keyed)
            dbcheck::exec(QStringLiteral("UPDATE tlsalechance SET iSaleFlow=(SELECT IDinfo FROM TllMyBaseInfo WHERE iTypeID=6258 "
                                         "AND sName=TRIM(tlsalechance.sSaleFlow))"));
        SalesFunnelQuery f;
        QVERIFY(f.loadStages());
        QCOMPARE(f.stages().size(), 5);
        QCOMPARE(f.stages().first().name, QStringLiteral("初步接触"));
        const QDate today = QDate::currentDate();
        QVERIFY(f.count(prefix, todayOnly ? today : QDate(), todayOnly ? today : QDate()));
        for (int i = 0; i < stages.size(); ++i) {
            QCOMPARE(f.stages()[i].customers, stages[i].customers);
            QCOMPARE(MoneyAmount::text(f.stages()[i].amountCents), exactcents::text(stages[i].cents));
        }
        QCOMPARE(f.total().customers, total.customers);
        QCOMPARE(MoneyAmount::text(f.total().amountCents), exactcents::text(total.cents));
    }

    // Quotes kept by their stage's key count as those matched by name did;
    // a stage renamed keeps its quotes; quotes of both kinds in one stage
    // add up.
    void funnelByKey()
    {
        quoteFixture();
        dbcheck::exec(QStringLiteral("UPDATE tlsalechance SET iSaleFlow=(SELECT IDinfo FROM TllMyBaseInfo WHERE iTypeID=6258 "
                                     "AND sName=TRIM(tlsalechance.sSaleFlow))"));
        dbcheck::exec(QStringLiteral("UPDATE TllMyBaseInfo SET sName='需求分析' WHERE iTypeID=6258 AND sName='需求确认'"));
        SalesFunnelQuery f;
        QVERIFY(f.loadStages());
        QVERIFY(f.count(QString()));
        const QList<Expected> all{{2, 35030}, {2, 100001}, {0, 0}, {2, 129900}, {1, 70000}};
        for (int i = 0; i < all.size(); ++i) {
            QCOMPARE(f.stages()[i].customers, all[i].customers);
            QCOMPARE(MoneyAmount::text(f.stages()[i].amountCents), exactcents::text(all[i].cents));
        }
        QCOMPARE(f.stages()[1].name, QStringLiteral("需求分析"));
        QCOMPARE(f.total().customers, qint64(7));
        // A quote of customer A without a key, in the first stage by name.
        dbcheck::exec(QStringLiteral("INSERT INTO tlsalechance (iID, sSortNo, sSaleFlow, sCustom, fRealTotalMoney, shabitus, dDate) "
                                     "VALUES (50, '0001', '初步接触', 'A', 9.99, '进行中', :d)"),
                      {{"d", SqlQuery::dateText(QDate::currentDate())}});
        QVERIFY(f.count(QString()));
        QCOMPARE(f.stages()[0].customers, qint64(3));
        QCOMPARE(MoneyAmount::text(f.stages()[0].amountCents), QStringLiteral("360.29"));
        QCOMPARE(f.total().customers, qint64(8));
    }

    // Thousands of quotes of a stage add to the cent, however large.
    void funnelOfThousandsOfQuotes_data()
    {
        QTest::addColumn<qint64>("most");
        QTest::newRow("up to ten billion") << qint64(1000000000000);
        QTest::newRow("up to the largest amount") << qint64(999999999999999);
    }
    void funnelOfThousandsOfQuotes()
    {
        QFETCH(qint64, most);
        dbcheck::exec(QStringLiteral("DELETE FROM tlsalechance"));
        exactcents::Amounts amounts(most);
        qint64 first = 0, last = 0;
        QVERIFY(SqlQuery::run(QStringLiteral("BEGIN")));
        SqlQuery insert(QStringLiteral("INSERT INTO tlsalechance (iID, sSortNo, sSaleFlow, sCustom, fRealTotalMoney, shabitus, "
                                       "dDate) VALUES (:i, '0001', :f, 'A', :m, '进行中', :d)"));
        for (int i = 1; i <= 5000; ++i) {
            const qint64 c = amounts.next();
            (i % 2 ? first : last) += c;
            insert.bind(QStringLiteral("i"), i).bind(QStringLiteral("f"), i % 2 ? QStringLiteral("初步接触") : QStringLiteral("签约"));
            QVERIFY(insert.bind(QStringLiteral("m"), exactcents::stored(c)).bind(QStringLiteral("d"), SqlQuery::dateText(QDate::currentDate())).exec());
        }
        QVERIFY(SqlQuery::run(QStringLiteral("COMMIT")));
        SalesFunnelQuery f;
        QVERIFY(f.loadStages());
        QVERIFY(f.count(QString()));
        QCOMPARE(MoneyAmount::text(f.stages().first().amountCents), exactcents::text(first));
        QCOMPARE(MoneyAmount::text(f.stages().last().amountCents), exactcents::text(last));
        QCOMPARE(MoneyAmount::text(f.total().amountCents), exactcents::text(first + last));
    }

    void funnelTexts()
    {
        quoteFixture();
        SalesFunnelQuery f;
        QVERIFY(f.loadStages());
        QVERIFY(f.count(QString()));
        QCOMPARE(f.percentText(0), QStringLiteral("10.5%"));
        QCOMPARE(f.percentText(2), QStringLiteral("0.0%"));
        QCOMPARE(SalesFunnelQuery::amountText(235031), QStringLiteral("2350.31"));
        QCOMPARE(SalesFunnelQuery::amountText(-5), QStringLiteral("-0.05"));
        // Without any amount no share is shown.
        QCOMPARE(SalesFunnelQuery::percentText(0, 0), QStringLiteral("0"));
        QCOMPARE(f.drawnRows(), (QList<int>{0, 1, 2, 3, 4}));
    }

    // Two stages of one name: the first in order takes the quotes; ten
    // stages draw only the last eight.
    void funnelStages()
    {
        quoteFixture();
        dbcheck::exec(QStringLiteral("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sName, sSortNo, fReserve1) VALUES "
                                     "(9001, 6258, '初步接触', '', 9), (9002, 6258, '回款', '', 10), "
                                     "(9003, 6258, '售后', '', 11), (9004, 6258, '续约', '', 12), (9005, 6258, '流失', '', 13)"));
        SalesFunnelQuery f;
        QVERIFY(f.loadStages());
        QCOMPARE(f.stages().size(), 10);
        QVERIFY(f.count(QString()));
        QCOMPARE(f.stages()[0].customers, qint64(2));
        QCOMPARE(f.stages()[5].id, 9001);
        QCOMPARE(f.stages()[5].customers, qint64(0));
        QCOMPARE(f.drawnRows(), (QList<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    }

    // The order is stored as positions 1, 2, 3... whatever it was; a
    // failing write leaves the stored order as it was.
    void stageOrder()
    {
        SalesFunnelQuery f;
        QVERIFY(f.loadStages());
        QList<int> ids;
        for (const auto &s : f.stages())
            ids.prepend(s.id);
        QVERIFY(SalesFunnelQuery::saveOrder(ids));
        QVERIFY(f.loadStages());
        QCOMPARE(f.stages().first().name, QStringLiteral("签约"));
        QCOMPARE(dbcheck::number(QStringLiteral("SELECT fReserve1 FROM TllMyBaseInfo WHERE IDinfo=:i"),
                                 {{QStringLiteral("i"), stageId(QStringLiteral("初步接触"))}}),
                 5);
        const QStringList before = dbcheck::snapshot({QStringLiteral("TllMyBaseInfo")});
        failingwrites::failOnWrite({QStringLiteral("TllMyBaseInfo")}, 3);
        LogWatch::Expect refused(QStringLiteral("refused"));
        QVERIFY(!SalesFunnelQuery::saveOrder(QList<int>(ids.crbegin(), ids.crend())));
        failingwrites::stopFailing({QStringLiteral("TllMyBaseInfo")});
        QCOMPARE(dbcheck::snapshot({QStringLiteral("TllMyBaseInfo")}), before);
    }
};

QTEST_MAIN(TestMarketingStores)
#include "tst_marketingstores.moc"
