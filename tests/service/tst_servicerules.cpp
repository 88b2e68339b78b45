// The rules of after-sales service that need neither window nor database:
// the fee total, the notes after a saved order, the feedback's status
// machine, the dispatch board's choice and its day texts.
#include <QtTest>
#include <dispatchmonth.h>
#include <feedbackflow.h>
#include <logwatch.h>
#include <serviceassignment.h>
#include <serviceorderrules.h>

namespace {
// A month of 30 days whose rows have the given bookings on day 10.
DispatchMonth monthWithDay10(const QList<int> &starsOnDay10)
{
    // Built field by field instead of loaded, so the choice can be tested without a database. The
    // parts must agree: 30 days here and 30 entries in each row's perDay.
    DispatchMonth m;
    m.year = 2026;
    m.month = 11;
    m.days = 30;
    for (int i = 0; i < starsOnDay10.size(); ++i) {
        DispatchMonth::StaffRow row{QStringLiteral("u%1").arg(i), 0, QList<int>(30, 0)};
        // perDay counts from zero, so day 10 is index 9. The row has no other bookings, which is
        // why its total below is the same number.
        row.perDay[9] = starsOnDay10[i];
        row.bookings = starsOnDay10[i];
        m.rows << row;
    }
    return m;
}
} // namespace

// Qt Test calls each _data slot first and then runs the slot of the same name once for every row.
// Columns are matched by name and type, so a QFETCH must repeat both exactly. Where a rule depends
// on who is logged in, the tests pass "admin" as that user, and the rows vary the role admin
// holds.
class TestServiceRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { LogWatch::install(); }

    void feeTotal_data()
    {
        QTest::addColumn<QStringList>("fees");
        QTest::addColumn<qint64>("cents");   // -1: no total
        // The casts to qint64 are needed: a plain int would not match the column's type and Qt
        // Test would stop on the row. 10 + 20.5 is 30.50, so 3050 cents.
        QTest::newRow("items") << QStringList{"10", "20.5", "0", "0", "0"} << qint64(3050);
        // Summed as cents: 0.1 + 0.2 is exactly 0.30, never 0.30000000000000004.
        QTest::newRow("exact") << QStringList{"0.1", "0.2", "0", "0", "0"} << qint64(30);
        // Empty and blank fields add zero and do not void the total, unlike the unreadable texts
        // in the last three rows.
        QTest::newRow("blank counts nothing") << QStringList{"", " ", "5", "", ""} << qint64(500);
        QTest::newRow("negative") << QStringList{"100", "-30.25", "0", "0", "0"} << qint64(6975);
        // The sum is 100000000.00, or 10000000000 cents. That is beyond a 32-bit integer, so the
        // row fails if any step of the sum narrows to int.
        QTest::newRow("large") << QStringList{"99999999.99", "0.01", "0", "0", "0"} << qint64(10000000000);
        // One field that is not a number voids the whole total, even though the other four can be
        // read. Leaving it out and answering 100 cents would be wrong.
        QTest::newRow("lone minus") << QStringList{"-", "1", "0", "0", "0"} << qint64(-1);
        QTest::newRow("two points") << QStringList{"1.2.3", "1", "0", "0", "0"} << qint64(-1);
        QTest::newRow("a word") << QStringList{"50", "服务", "0", "0", "0"} << qint64(-1);
    }
    void feeTotal()
    {
        QFETCH(QStringList, fees);
        QFETCH(qint64, cents);
        const std::optional<MoneyAmount::Cents> total = ServiceOrderRules::feeTotal(fees);
        // -1 marks rows without a total, so no row can expect a real sum of -1 cent. In the other
        // branch a missing total becomes -999, which no row expects, so the comparison fails with
        // a readable value instead of reading an empty optional.
        if (cents < 0)
            QVERIFY(!total);
        else
            QCOMPARE(total.value_or(-999), cents);
    }

    void staffNames_data()
    {
        QTest::addColumn<QString>("staff");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("included");
        QTest::newRow("alone") << "王芳" << "王芳" << true;
        QTest::newRow("first of two") << "王芳,张明" << "王芳" << true;
        QTest::newRow("second of two") << "王芳,张明" << "张明" << true;
        // The blanks stand on both sides of the comma, so names have to be trimmed after the
        // split.
        QTest::newRow("blank around") << "王芳 , 张明" << "张明" << true;
        // 王芳 is the beginning of 王芳芳. A plain substring search would answer true here; names must
        // match whole.
        QTest::newRow("part of a name") << "王芳芳,张明" << "王芳" << false;
        QTest::newRow("nobody") << "" << "王芳" << false;
        QTest::newRow("no name") << "王芳" << "" << false;
    }
    void staffNames()
    {
        QFETCH(QString, staff);
        QFETCH(QString, name);
        QFETCH(bool, included);
        QCOMPARE(ServiceOrderRules::staffIncludes(staff, name), included);
    }

    // Who hears of a saved order: the staff when the user accepted it, the
    // acceptor when the user is one of the staff, both when both.
    void orderNotes_data()
    {
        QTest::addColumn<QString>("acceptor");
        QTest::addColumn<QString>("staff");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QStringList>("receivers");
        // The list holds one entry per note, not per person: two staff share one note whose
        // receivers are joined by a comma.
        QTest::newRow("acceptor tells the staff") << "admin" << "张明,李静" << "打印机卡纸" << QStringList{"张明,李静"};
        QTest::newRow("staff tells the acceptor") << "王芳" << "admin" << "打印机卡纸" << QStringList{"王芳"};
        QTest::newRow("one of several staff") << "王芳" << "张明,admin" << "打印机卡纸" << QStringList{"王芳"};
        // Admin is acceptor and staff at once, so two notes go out, both addressed to admin. The
        // text check in orderNotes relies on the note to the staff being the first.
        QTest::newRow("both") << "admin" << "admin" << "打印机卡纸" << QStringList{"admin", "admin"};
        QTest::newRow("no staff yet") << "admin" << "" << "打印机卡纸" << QStringList{};
        QTest::newRow("neither") << "王芳" << "张明" << "打印机卡纸" << QStringList{};
        // A blank subject suppresses the note although there is somebody to tell.
        QTest::newRow("no subject") << "admin" << "张明" << " " << QStringList{};
    }
    void orderNotes()
    {
        QFETCH(QString, acceptor);
        QFETCH(QString, staff);
        QFETCH(QString, subject);
        QFETCH(QStringList, receivers);
        ServiceOrderRules::Facts f;
        f.status = QStringLiteral("受理中");
        f.subject = subject;
        f.accepted = QDateTime(QDate(2026, 11, 5), QTime(9, 7));
        f.acceptor = acceptor;
        f.staff = staff;
        f.partner = QStringLiteral("华信科技");
        f.contact = QStringLiteral("刘工");
        // No end is set, so the expected text to the acceptor has nothing between 结束: and the
        // partner's name.
        f.start = QDateTime(QDate(2026, 11, 6), QTime(14, 0));
        const QList<ServiceOrderRules::Note> notes = ServiceOrderRules::notes(f, QStringLiteral("admin"));
        QStringList got;
        for (const auto &n : notes)
            got << n.receivers;
        QCOMPARE(got, receivers);
        // The rows without notes must skip this, since first() needs a list that is not empty. The
        // note to the staff gives the acceptance time with a two-digit year, the one to the
        // acceptor the start with four digits.
        if (!notes.isEmpty() && acceptor == QLatin1String("admin"))
            QCOMPARE(notes.first().text, QStringLiteral("[受理中]服务请求:打印机卡纸 受理时间:26-11-05 09:07华信科技-刘工"));
        if (notes.size() == 1 && acceptor != QLatin1String("admin"))
            QCOMPARE(notes.first().text, QStringLiteral("[受理中]服务请求:打印机卡纸开始:2026-11-06 14:00结束:华信科技-刘工"));
    }

    // Every way a save moves the status: the step, the status it finds,
    // the answer, and the status written.
    void feedbackTransitions_data()
    {
        // The enum values travel as int and are cast back in the test.
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("to");
        // Whether the user is asked at all. It tells apart rows whose status stays the same: after
        // Cancel the question was put, at a finished status it was not.
        QTest::addColumn<bool>("asked");
        const int H = FeedbackFlow::Handling, R = FeedbackFlow::Revisit;
        const int Y = FeedbackFlow::Yes, N = FeedbackFlow::No, C = FeedbackFlow::Cancel;
        QTest::newRow("handled, to revisit") << H << "已受理待处理" << Y << "已处理待回访" << true;
        QTest::newRow("handled, done") << H << "已受理待处理" << N << "已处理已完成" << true;
        QTest::newRow("handled, unchanged") << H << "已受理待处理" << C << "已受理待处理" << true;
        QTest::newRow("handled, blanks around") << H << " 已受理待处理 " << Y << "已处理待回访" << true;
        QTest::newRow("handler at an end") << H << "已处理已完成" << Y << "已处理已完成" << false;
        QTest::newRow("handler after handling") << H << "已处理待回访" << N << "已处理待回访" << false;
        QTest::newRow("revisited, done") << R << "已处理待回访" << Y << "已回访已完成" << true;
        QTest::newRow("revisited, open") << R << "已处理待回访" << N << "已回访未完成" << true;
        QTest::newRow("revisited again, done") << R << "已回访未完成" << Y << "已回访已完成" << true;
        // The answer No writes the status it found, so the revisit stays open and can be asked
        // about again.
        QTest::newRow("revisited again, open") << R << "已回访未完成" << N << "已回访未完成" << true;
        QTest::newRow("revisit, unchanged") << R << "已处理待回访" << C << "已处理待回访" << true;
        QTest::newRow("revisitor at an end") << R << "已处理已完成" << Y << "已处理已完成" << false;
        QTest::newRow("revisitor, done stays") << R << "已回访已完成" << N << "已回访已完成" << false;
        QTest::newRow("revisitor before handling") << R << "已受理待处理" << Y << "已受理待处理" << false;
        // A status outside the known ones brings no question and is kept as it stands, whatever
        // the answer.
        QTest::newRow("typed status") << H << "挂起" << Y << "挂起" << false;
    }
    void feedbackTransitions()
    {
        QFETCH(int, step);
        QFETCH(QString, from);
        QFETCH(int, answer);
        QFETCH(QString, to);
        QFETCH(bool, asked);
        const auto s = FeedbackFlow::Step(step);
        QCOMPARE(!FeedbackFlow::question(s, from).isEmpty(), asked);
        QCOMPARE(FeedbackFlow::next(s, from, FeedbackFlow::Answer(answer)), to);
    }

    // The handler and the revisitor must record a result before any save
    // of theirs; other users need none.
    void feedbackSteps_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("revisitor");
        QTest::addColumn<QString>("handling");
        QTest::addColumn<QString>("revisit");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("steps");
        QTest::newRow("handler without result") << "admin" << "" << "" << "" << "请您先录入处理结果" << 1;
        QTest::newRow("handler with result") << "admin" << "" << "已解决" << "" << "" << 1;
        // A result of blanks counts as missing. The empty handling result does not matter here,
        // because admin is not the handler.
        QTest::newRow("revisitor without result") << "王芳" << "admin" << "" << " " << "请您先录入回访结果" << 1;
        QTest::newRow("both roles") << "admin" << "admin" << "已解决" << "满意" << "" << 2;
        QTest::newRow("someone else") << "王芳" << "张明" << "" << "" << "" << 0;
    }
    void feedbackSteps()
    {
        QFETCH(QString, handler);
        QFETCH(QString, revisitor);
        QFETCH(QString, handling);
        QFETCH(QString, revisit);
        QFETCH(QString, refusal);
        QFETCH(int, steps);
        FeedbackFlow::Facts f;
        f.handler = handler;
        f.revisitor = revisitor;
        f.handlingResult = handling;
        f.revisitResult = revisit;
        const QList<FeedbackFlow::Step> taken = FeedbackFlow::stepsOf(f, QStringLiteral("admin"));
        QCOMPARE(taken.size(), steps);
        QString first;
        for (FeedbackFlow::Step s : taken) {
            // Keeps the first refusal in the order of the steps; an empty text means the step has
            // its result. Without steps the loop does not run, and the null string compares equal
            // to the expected "".
            if (first.isEmpty())
                first = FeedbackFlow::missingResult(s, f);
        }
        QCOMPARE(first, refusal);
    }

    void feedbackNote_data()
    {
        QTest::addColumn<QString>("acceptor");
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("revisitor");
        QTest::addColumn<QString>("concerned");
        QTest::addColumn<QString>("receivers");
        QTest::addColumn<QString>("time");
        QTest::newRow("acceptor") << "admin" << "张明" << "李静" << "" << "张明,李静" << " 受理时间:26-11-05 09:07";
        // The concerned person comes before the handler, and the empty revisitor leaves no stray
        // comma.
        QTest::newRow("acceptor, concerned first") << "admin" << "张明" << "" << "赵磊" << "赵磊,张明" << " 受理时间:26-11-05 09:07";
        QTest::newRow("handler") << "王芳" << "admin" << "李静" << "" << "王芳,李静" << " 处理时间:2026-11-0610:00";
        // Admin is acceptor and revisitor. As acceptor the receivers would be "张明,admin" with the
        // acceptance time; the revisitor's version replaces both. No revisit time is set in the
        // test, so nothing follows the label.
        QTest::newRow("revisitor last wins") << "admin" << "张明" << "admin" << "" << "admin,张明" << " 回访时间:";
        QTest::newRow("nobody to tell") << "admin" << "" << "" << "" << "" << "";
        QTest::newRow("not involved") << "王芳" << "张明" << "李静" << "" << "" << "";
    }
    void feedbackNote()
    {
        QFETCH(QString, acceptor);
        QFETCH(QString, handler);
        QFETCH(QString, revisitor);
        QFETCH(QString, concerned);
        QFETCH(QString, receivers);
        QFETCH(QString, time);
        FeedbackFlow::Facts f;
        f.status = QStringLiteral("已受理待处理");
        f.subject = QStringLiteral("安装延误");
        f.acceptor = acceptor;
        f.handler = handler;
        f.revisitor = revisitor;
        f.concerned = concerned;
        f.acceptedAt = QStringLiteral("26-11-05 09:07");
        // Date and time arrive as finished text, here without a blank between them, and the note
        // must repeat them unchanged.
        f.handledAt = QStringLiteral("2026-11-0610:00");
        f.partner = QStringLiteral("华信科技");
        f.person = QStringLiteral("刘工");
        const FeedbackFlow::Note n = FeedbackFlow::note(f, QStringLiteral("admin"));
        QCOMPARE(n.receivers, receivers);
        if (!receivers.isEmpty())
            QCOMPARE(n.text, QStringLiteral("[已受理待处理]用户反馈单:安装延误") + time + QStringLiteral(" 反馈人:华信科技-刘工"));
    }

    // The board's choice for an order of day 10: the first free row, else
    // the first with the fewest stars up to four, else the first row.
    void dispatchChoice_data()
    {
        QTest::addColumn<QList<int>>("stars");
        QTest::addColumn<int>("row");
        QTest::newRow("first free") << QList<int>{1, 0, 0} << 1;
        QTest::newRow("all free") << QList<int>{0, 0} << 0;
        // No row is free, the fewest is 1, and rows 1 and 2 both have it: the earlier one wins.
        QTest::newRow("fewest, first of equals") << QList<int>{2, 1, 1} << 1;
        // Four stars still qualify, so row 1 is taken. With a limit below four the choice would
        // fall back to row 0.
        QTest::newRow("four at most") << QList<int>{5, 4, 6} << 1;
        QTest::newRow("all busy") << QList<int>{5, 7, 6} << 0;
        QTest::newRow("one row") << QList<int>{3} << 0;
        // Even the fallback to the first row needs a row, so an empty board answers -1.
        QTest::newRow("no rows") << QList<int>{} << -1;
    }
    void dispatchChoice()
    {
        QFETCH(QList<int>, stars);
        QFETCH(int, row);
        QCOMPARE(monthWithDay10(stars).chooseRow(10), row);
    }

    void dispatchChoiceOutsideTheMonth()
    {
        const DispatchMonth m = monthWithDay10({0, 0});
        // Days 0 and 31 would be indexes -1 and 30 of a list of 30, so they must be refused before
        // perDay is read. Day 30 is the last valid one, and with both rows free it gives row 0.
        QCOMPARE(m.chooseRow(0), -1);
        QCOMPARE(m.chooseRow(31), -1);
        QCOMPARE(m.chooseRow(30), 0);
    }

    // Calendar days, whatever the time of day of the booking.
    void relativeDay_data()
    {
        QTest::addColumn<QDate>("booked");
        QTest::addColumn<QString>("text");
        const QDate today(2026, 12, 13);
        QTest::newRow("today") << today << "今天";
        QTest::newRow("tomorrow") << today.addDays(1) << "1天后";
        // 18 days are left in December after the 13th, and 2 more in January make 20, across the
        // change of year.
        QTest::newRow("next month") << QDate(2027, 1, 2) << "20天后";
        QTest::newRow("yesterday") << today.addDays(-1) << "1天前";
        QTest::newRow("a week ago") << today.addDays(-7) << "7天前";
    }
    void relativeDay()
    {
        QFETCH(QDate, booked);
        QFETCH(QString, text);
        QCOMPARE(ServiceAssignment::relativeDay(booked, QDate(2026, 12, 13)), text);
        ServiceAssignment::Booking b;
        // Must be the same "today" as in the data rows, or the day counts shift. The card's first
        // line has to open with the same day text, followed by a full-width colon and the subject.
        b.booked = QDateTime(booked, QTime(0, 0));
        b.subject = QStringLiteral("上门维修");
        QCOMPARE(ServiceAssignment::cardLines(b, QDate(2026, 12, 13)).first(), text + QStringLiteral("：上门维修"));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included below it for its
// slots to be found and linked.
QTEST_MAIN(TestServiceRules)
#include "tst_servicerules.moc"
