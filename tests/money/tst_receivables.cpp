// The follow-up views of open business against hand counts on small
// fixtures: each view's rows, computed columns, marks and totals, the
// granted categories, bound searches, pages and sorting; bill completion in
// cents; the payment state; the arrears summary; and the manager window's
// commands with their rights, driven as a user drives them.
#include <shippedwindows.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <dbsnapshot.h>
#include <editortest.h>
#include <exactcents.h>
#include <itemroles.h>
#include <listgestures.h>
#include <logwatch.h>
#include <modalscript.h>
#include <moduleform.h>
#include <pdftext.h>
#include <receivablesmanager.h>
#include <receivablesview.h>
#include <reportdocument.h>
#include <reportrenderer.h>
#include <QApplication>
#include <session.h>
#include <sqlquery.h>
#include <testenv.h>
#include <transactionguard.h>
#include <moduledispatcher.h>

using R = ReceivablesView;

namespace {
// A fixed day keeps the deadline marks independent of the clock: a bill due on 2026-06-15 is due
// today whenever the test runs.
const QDate Today(2026, 6, 15);

// Paging and sorting stay at their defaults; pagesAndOrder changes them on the returned query.
R::Query query(const QString &search = QString())
{
    R::Query q;
    q.search = search;
    q.today = Today;
    return q;
}

// Defines the view, reads its upper rows and hands them over by value. An unreadable view ends the
// program through qFatal, because QVERIFY cannot be used in a function that returns a value, and
// an empty list would look like a view without rows.
QList<R::Row> rowsOf(int view, const R::Granted &g = {}, const QString &search = QString(), int stockAlert = -1)
{
    const auto rows = R::upper(R::define(view, 0, 1012, stockAlert), g, query(search));
    if (!rows)
        qFatal("view %d could not be read", view);
    return *rows;
}

// The totals take the bare search text and no query, so neither a page nor a sort order can change
// them. They have to agree with the rows that rowsOf gives for the same arguments.
R::Row totalsOf(int view, const R::Granted &g = {}, const QString &search = QString(), int stockAlert = -1)
{
    const auto t = R::totals(R::define(view, 0, 1012, stockAlert), g, search);
    if (!t)
        qFatal("totals of view %d could not be read", view);
    return *t;
}

// "cell:mark" of every mark of a row, and the row icon.
QStringList marksOf(const R::Row &r)
{
    QStringList l;
    for (auto it = r.marks.cbegin(); it != r.marks.cend(); ++it)
        l << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    // The ordinary icon is left out, so a row with nothing special gives an empty list. XS-4 below
    // gives "6:24,icon:42": mark 24 in cell 6 and the icon 42.
    if (r.icon != R::RowIcon)
        l << QStringLiteral("icon:%1").arg(r.icon);
    return l;
}

// Writes a sales bill straight into its table, without editor and without receipts or invoices.
// The unpaid amount is derived, so 1000 with 300 received stores 700. The deadline fills both
// dGetmonylim and dInPro. The defaults describe a bill in progress with 1 of 1 shipped in category
// 0001, so a test names just what it varies.
void bill(int id, const char *no, const char *customer, double total, double received, double invoiced,
          double count = 1, double shipped = 1, const char *state = "进行中", const char *sortNo = "0001",
          const char *deadline = "2026-06-30", const char *noInvoice = "", int customerId = -1)
{
    dbcheck::exec(QStringLiteral("INSERT INTO tlsalebill (iID, sNo, sCustom, fRealTotalMoney, fgetmoney, fungetmoney, "
                                 "fwritinvo, fprocount, fExpoprocou, sHabitus, sSortNo, dGetmonylim, dInPro, sAlInvo, iFk6061) "
                                 "VALUES (:id, :no, :c, :t, :r, :u, :i, :n, :s, :h, :sort, :d, :d, :ni, :cid)"),
                  {{"id", id}, {"no", QString::fromUtf8(no)}, {"c", QString::fromUtf8(customer)}, {"t", total},
                   {"r", received}, {"u", total - received}, {"i", invoiced}, {"n", count}, {"s", shipped},
                   {"h", QString::fromUtf8(state)}, {"sort", QString::fromLatin1(sortNo)},
                   {"d", QString::fromLatin1(deadline)}, {"ni", QString::fromUtf8(noInvoice)}, {"cid", customerId}});
}
// Bill XS-1 of 甲公司 with the two receipts of its 300 received.
void billWithTwoReceipts()
{
    // The bill carries the received 300 itself, and the receipts of 100 and 200 are linked to it
    // through iFK6025. Both must be kept in step by hand, as nothing here adds them up.
    bill(1, "XS-1", "甲公司", 1000, 300, 0);
    dbcheck::exec("INSERT INTO tlsalgmoney (iID, sNo, fmoney, sHabitus, iFK6025) VALUES "
                  "(81, 'SK-1', 100, '已收', 1), (82, 'SK-2', 200, '已收', 1)");
}
// The sales bills' view, shown on the screen.
bool showBills(ReceivablesManager &w)
{
    // The module number must be set before rolesApplied, which works by it. The fixed size gives
    // the clicked cells room on the screen, and the result tells whether the window was exposed in
    // time; mouse clicks by position need that.
    w.ModuleNo = 6083;
    w.rolesApplied();
    w.resize(1000, 600);
    w.show();
    return QTest::qWaitForWindowExposed(&w);
}
} // namespace

// The first tests call the functions of ReceivablesView directly and compare rows and totals with
// sums worked out by hand. The later ones drive a ReceivablesManager with clicks and keys, while
// queued answers stand in for the dialogs it opens.
class TestReceivables : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    // Both pointers are borrowed from run and set again by init for each test; run keeps the
    // ownership.
    TestEnv *env = nullptr;
    ModalScript *modal = nullptr;

private slots:
    // The windows are registered before the program starts. The structure version equals the 1012
    // that the helpers pass to define, so the window tests and the direct calls read the same kind
    // of data. The tables are emptied because the demonstration rows would otherwise enter the
    // hand counts.
    void init()
    {
        registerShippedWindows();
        QVERIFY(run.start());
        env = run.env;
        modal = run.modal.get();
        session().DataStructureVersion = 1012;
        for (const char *t : {"tlsalebill", "tlsalgmoney", "tlExinvoice", "tlExpoProMang", "tjConBaseInfo",
                              "tjConPayCheck", "tjBuyConBaseInfo", "tjBuyConPayCheck", "tlInpoProMang", "tlledgermanage",
                              "tlledmielit", "qvhproductinfo"})
            dbcheck::exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
    void cleanup() { run.stop(); }

    // Open sales bills: which are listed, their marks and the totals.
    void openBills()
    {
        bill(1, "XS-1", "甲公司", 1000, 1000, 600);                          // received only
        bill(2, "XS-2", "乙公司", 1000, 1000, 1000);                         // done: not listed
        bill(3, "XS-3", "丙公司", 500, 0, 0, 1, 1, "进行中", "0001", "2026-06-15");   // deadline today
        bill(4, "XS-4", "丁公司", 300, 100, 300, 1, 1, "进行中", "0001", "2026-07-01", "不可开票");
        bill(5, "XS-5", "戊公司", 700, 0, 0, 1, 1, "已完成");                 // not in progress
        bill(6, "XS-6", "己公司", 900, 0, 0, 1, 1, "进行中", "0100");          // outside "00"
        const QList<R::Row> rows = rowsOf(6083);
        QStringList listed, marks;
        for (const R::Row &r : rows) {
            listed << r.cells[0];
            marks << r.cells[0] + QLatin1Char('=') + marksOf(r).join(QLatin1Char(','));
        }
        // XS-1 stays open although it is fully received, because 400 is not invoiced yet; XS-2 has
        // both sums equal to its total and is gone. XS-5 falls out by its state and XS-6 by its
        // category number.
        QCOMPARE(listed, (QStringList{"XS-1", "XS-3", "XS-4"}));
        // Cell 4 is the received sum and cell 6 the invoiced one; each is marked 24 once it
        // reaches the total, as in XS-1 (1000 of 1000) and XS-4 (300 of 300). Mark 45 in cell 2 is
        // the deadline of XS-3, which is already due on its own day.
        QCOMPARE(marks, (QStringList{"XS-1=4:24", "XS-3=2:45", "XS-4=6:24,icon:42"}));
        QCOMPARE(rows[0].cells.mid(3, 4), (QStringList{"1000.00", "1000.00", "0.00", "600.00"}));
        QCOMPARE(rows[0].id, 1);
        const R::Row t = totalsOf(6083);
        // The id -1 belongs to no bill and tells the totals row from the others.
        QCOMPARE(t.id, -1);
        QCOMPARE(t.icon, int(R::TotalsIcon));
        QCOMPARE(t.cells[2], QStringLiteral("合计:3"));
        // By hand from the three listed bills: totals 1000 + 500 + 300, received 1000 + 0 + 100,
        // unpaid 0 + 500 + 200, invoiced 600 + 0 + 300.
        QCOMPARE(t.cells.mid(3, 4), (QStringList{"1800.00", "1100.00", "700.00", "900.00"}));
        // Bills to ship: the count differs from what went out.
        bill(7, "XS-7", "庚公司", 100, 0, 0, 5, 2, "进行中", "0001", "2026-06-01");
        // The earlier bills have 1 of 1 shipped and are absent here even where money is owed. In
        // this view the bill number is in cell 1 and the totals label in cell 3, so cell numbers
        // cannot be carried over from the sales view.
        const QList<R::Row> ship = rowsOf(6086);
        QCOMPARE(ship.size(), 1);
        QCOMPARE(ship[0].cells[1], QStringLiteral("XS-7"));
        QCOMPARE(marksOf(ship[0]), QStringList{"2:45"});
        QCOMPARE(totalsOf(6086).cells.mid(3, 3), (QStringList{"合计:1", "5.00", "2.00"}));
    }

    // Contracts to settle: only settled records count; the rest is owed.
    void contractsToSettle_data()
    {
        // Sales and purchase contracts run through the same checks; their tables, and the column
        // with the settled money, are what differs.
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("settlements");
        QTest::addColumn<QString>("column");
        QTest::newRow("sales") << 6110 << "tjConBaseInfo" << "tjConPayCheck" << "fGetMoney";
        QTest::newRow("purchase") << 6111 << "tjBuyConBaseInfo" << "tjBuyConPayCheck" << "fPayMoney";
    }
    void contractsToSettle()
    {
        QFETCH(int, view);
        QFETCH(QString, table);
        QFETCH(QString, settlements);
        QFETCH(QString, column);
        // The column that ties a settlement to its contract also depends on the side, and is
        // derived from the view to keep the data rows short.
        const QString link = view == 6110 ? QStringLiteral("iFK7001") : QStringLiteral("iFK7015");
        dbcheck::exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (iID, sNo, fMoney, shabitus, sSortNo) VALUES "
                      "(1, 'HT-1', 5000, '进行中', '0001'), (2, 'HT-2', 800, '进行中', '0001'), (3, 'HT-3', 900, '已完成', '0001')"));
        // HT-1 has 2000 settled and 500 not yet settled. The 500 must not count, so 5000 - 2000 =
        // 3000 is owed, not 2500.
        dbcheck::exec(QStringLiteral("INSERT INTO ") + settlements + QStringLiteral(" (iID, ") + link + QStringLiteral(", ")
                      + column + QStringLiteral(", sHabitus) VALUES (1, 1, 2000, '已结算'), (2, 1, 500, '未结算'), "
                                                "(3, 2, 800, '已结算'), (4, 3, 900, '已结算')"));
        const QList<R::Row> rows = rowsOf(view);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].cells.mid(5, 3), (QStringList{"5000.00", "2000.00", "3000.00"}));
        QCOMPARE(marksOf(rows[0]), QStringList{"7:45"});
        // HT-2 is paid in full but still in progress, so it stays listed with nothing owed and
        // carries mark 24 on its number instead of mark 45 on the rest. It is the contract's state
        // that takes it out of the view, as with HT-3.
        QCOMPARE(rows[1].cells.mid(5, 3), (QStringList{"800.00", "800.00", "0.00"}));
        QCOMPARE(marksOf(rows[1]), QStringList{"1:24"});
        // 5000 + 800 = 5800 agreed, 2000 + 800 = 2800 settled, 3000 + 0 = 3000 owed.
        QCOMPARE(totalsOf(view).cells.mid(4, 4), (QStringList{"合计:2", "5800.00", "2800.00", "3000.00"}));
    }

    // Stock-in bills to pay and their payment state.
    void stockInToPay()
    {
        // RK-3 has its payment completed and is not listed. RK-2 may not be paid, yet it is listed
        // and stands out by its icon and by mark 132 in cell 8.
        dbcheck::exec("INSERT INTO tlInpoProMang (iID, sNo, sAlPay, fMoney, fprocount, sSortNo, dInPro, dDate, dmonylim) VALUES "
                      "(1, 'RK-1', '未付款', 1000, 10, '0001', '2026-07-01', '2026-07-01', '2026-07-01'), "
                      "(2, 'RK-2', '不可付款', 300, 3, '0001', '2026-06-01', '2026-06-01', '2026-06-01'), "
                      "(3, 'RK-3', '付款完成', 50, 1, '0001', '2026-06-01', '2026-06-01', '2026-06-01')");
        // The 100 not paid out yet is left aside: RK-1 has 400 of 1000 paid and 600 to go, and
        // RK-2 is covered by its 300.
        dbcheck::exec("INSERT INTO tlledmielit (iID, iFK6071, fexmoney, shabitus) VALUES "
                      "(1, 1, 400, '已支出'), (2, 1, 100, '未支出'), (3, 2, 300, '已支出')");
        const QList<R::Row> rows = rowsOf(6112);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].cells.mid(5, 3), (QStringList{"1000.00", "400.00", "600.00"}));
        QCOMPARE(marksOf(rows[0]), QStringList{"7:45"});
        QCOMPARE(marksOf(rows[1]), (QStringList{"1:24", "8:132", "icon:42"}));
        // The product count is totalled too: 10 + 3 = 13. Then come 1300 billed, 400 + 300 = 700
        // paid and 600 open.
        QCOMPARE(totalsOf(6112).cells.mid(3, 5), (QStringList{"合计:2", "13.00", "1300.00", "700.00", "600.00"}));
        // Once RK-1 is marked as paid just RK-2 remains. The recorded state decides, not the sums:
        // 600 of RK-1 is still unpaid at this point.
        QVERIFY(R::setPaymentState(QStringLiteral("付款完成"), 1));
        QCOMPARE(rowsOf(6112).size(), 1);
    }

    // Overdrawn prepayments: what may still be paid, what is receivable
    // and what is to be collected.
    void overdrawnPrepayments()
    {
        // The first account is overdrawn by 300 with a credit line of 1000, the second by 100
        // without one. The third has a positive balance and must not be listed.
        dbcheck::exec("INSERT INTO tlledgermanage (iID, sName, sType, fremain, fcremoney, iFk6061, iFk6066, sSortNo) VALUES "
                      "(1, '甲预存', '业务单位预存货款', -300, 1000, 7, -1, '0001'), "
                      "(2, '乙预存', '业务单位预存货款', -100, 0, 8, 9, '0001'), "
                      "(3, '丙预存', '业务单位预存货款', 50, 0, 10, -1, '0001')");
        bill(1, "XS-1", "甲公司", 500, 0, 0, 1, 1, "进行中", "0001", "2026-06-30", "", 7);
        bill(2, "XS-2", "甲公司", 300, 0, 0, 1, 1, "进行中", "0001", "2026-06-30", "", 7);
        bill(3, "XS-3", "甲公司", 900, 0, 0, 1, 1, "已完成", "0001", "2026-06-30", "", 7);
        const QList<R::Row> rows = rowsOf(6113);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].cells[2], QStringLiteral("甲预存"));   // ordered by balance
        // What may still be paid is -300 + 1000 = 700. Receivable are the open bills of customer
        // 7, 500 + 300 = 800, while the completed bill of 900 is left out. To be collected is 300
        // overdrawn + 800 = 1100.
        QCOMPARE(rows[0].cells.mid(3, 5), (QStringList{"-300.00", "1000.00", "700.00", "800.00", "1100.00"}));
        QCOMPARE(marksOf(rows[0]), (QStringList{"5:45", "6:29", "7:132"}));
        // Linked to a customer and a dealer: no receivable.
        QCOMPARE(rows[1].cells.mid(5, 3), (QStringList{"-100.00", "0.00", "100.00"}));
        // The fourth sum is 700 - 100 = 600: an account without credit lowers what may still be
        // paid. The last is 1100 + 100 = 1200.
        QCOMPARE(totalsOf(6113).cells.mid(2, 6),
                 (QStringList{"合计:2", "-400.00", "1000.00", "600.00", "800.00", "1200.00"}));
    }

    // Stock alerts: below the lower limit or above the upper limit.
    void stockAlerts_data()
    {
        // The value -1 stands for the first show, before a limit is chosen. It lists the same
        // product as the lower limit but under its own title. P-1 lacks 10 - 4 = 6 pieces, P-2 has
        // 130 - 100 = 30 too many.
        QTest::addColumn<int>("alert");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("title");
        QTest::newRow("first show") << -1 << QStringList{"P-1"} << "6.00" << "需要补货";
        QTest::newRow("lower") << 0 << QStringList{"P-1"} << "6.00" << "下限差量";
        QTest::newRow("upper") << 1 << QStringList{"P-2"} << "30.00" << "存货过多";
    }
    void stockAlerts()
    {
        QFETCH(int, alert);
        QFETCH(QStringList, listed);
        QFETCH(QString, difference);
        QFETCH(QString, title);
        // P-3 has -1 for both limits and may appear in neither list. Taken as a real upper limit,
        // -1 would make its stock of 50 look like far too much.
        dbcheck::exec("INSERT INTO qvhproductinfo (iID, sNo, sName, fwhnow, fwhmin, fwhmax, sunit, sSortNo, swarehouse) VALUES "
                      "(1, 'P-1', '硒鼓', 4, 10, 100, '个', '0001', 'A'), (2, 'P-2', '纸', 130, 10, 100, '包', '0001', 'A'), "
                      "(3, 'P-3', '墨', 50, -1, -1, '瓶', '0001', 'A')");
        // The definition tells where the difference stands, so the checks below ask it for the
        // cell instead of fixing a number.
        const R::Definition d = R::define(6092, 0, 1012, alert);
        const QList<R::Row> rows = rowsOf(6092, {}, QString(), alert);
        QStringList numbers;
        for (const R::Row &r : rows)
            numbers << r.cells[0];
        QCOMPARE(numbers, listed);
        QCOMPARE(d.titles[d.differenceCell], title);
        QCOMPARE(rows[0].cells[d.differenceCell], difference);
        QCOMPARE(rows[0].marks.value(d.differenceCell), int(R::NotAllowed));
        QCOMPARE(d.titles.last(), QStringLiteral("单位"));
        QCOMPARE(rows[0].cells.last(), alert == 1 ? QStringLiteral("包") : QStringLiteral("个"));
        QCOMPARE(totalsOf(6092, {}, QString(), alert).cells[d.differenceCell], difference);
    }

    // The category a group may see: all, one, or none (no rights row, or a
    // granted category that is gone).
    void grantedCategories_data()
    {
        // The label tells that the group is tied to one category. It is shown even when that
        // category no longer exists (778 has no row), and then nothing is listed: a lost category
        // must not turn into a view of everything.
        QTest::addColumn<int>("grant");       // -2 no row, 0 all, else IDinfo
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("label");
        QTest::newRow("all categories") << 0 << QStringList{"XS-1", "XS-2"} << false;
        QTest::newRow("one category") << 777 << QStringList{"XS-2"} << true;
        QTest::newRow("no rights row") << -2 << QStringList{} << false;
        QTest::newRow("category gone") << 778 << QStringList{} << true;
    }
    void grantedCategories()
    {
        QFETCH(int, grant);
        QFETCH(QStringList, listed);
        QFETCH(bool, label);
        bill(1, "XS-1", "甲", 100, 0, 0, 1, 1, "进行中", "0001");
        bill(2, "XS-2", "乙", 100, 0, 0, 1, 1, "进行中", "0002");
        dbcheck::exec("INSERT INTO TllMyBaseInfo (IDinfo, iTypeID, sSortNo, sName) VALUES (777, 6410, '0002', '批发')");
        // Any rights row of this group for the view is removed first, so that the row of the case
        // is the sole one and "no rights row" really has none.
        dbcheck::exec("DELETE FROM tllSysUserLicense WHERE iUserGroupNo=77 AND iSerNo=6083");
        if (grant != -2)
            dbcheck::exec("INSERT INTO tllSysUserLicense (iID, iSerNo, iUserGroupNo, iReserve2, sPara1) VALUES "
                          "(99077, 6083, 77, :g, '111111111111111111111')",
                          {{"g", grant}});
        // ok means that the rights could be read. A group without rights is a good answer too,
        // with an empty list; that is why ok is expected in each case.
        const R::Granted g = R::grantedCategory(77, 6083);
        QVERIFY(g.ok);
        QCOMPARE(g.showLabel, label);
        QStringList numbers;
        for (const R::Row &r : rowsOf(6083, g))
            numbers << r.cells[0];
        QCOMPARE(numbers, listed);
        QCOMPARE(totalsOf(6083, g).cells[2], QStringLiteral("合计:%1").arg(listed.size()));
        // The arrears summary honours the same category: summed over every
        // category it would show a group the debts it may not see.
        const auto summary = R::arrearsSummary(g);
        QVERIFY(summary);
        // The two bills have different customers, so the summary has one row per listed bill and
        // its own totals row: 3 rows for all categories, 2 for one and 1 for none.
        QCOMPARE(summary->size(), listed.size() + 1);
    }

    // Searching binds its text: quotes and wildcards are searched for as
    // typed, and a number is found by its start.
    void boundSearch_data()
    {
        // Pasted into the statement, the third text would make its condition true for both bills;
        // bound, it is an ordinary text that no bill contains. A customer's name is found by any
        // part of it, as "公司" shows.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("name") << "O'Brien" << QStringList{"XS-2"};
        QTest::newRow("number start") << "XS-1" << QStringList{"XS-1"};
        QTest::newRow("statement text") << "') OR 1=1 --" << QStringList{};
        QTest::newRow("anywhere") << "公司" << QStringList{"XS-1"};
    }
    void boundSearch()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, listed);
        bill(1, "XS-1", "甲公司", 100, 0, 0);
        bill(2, "XS-2", "O'Brien Ltd", 100, 0, 0);
        QStringList numbers;
        for (const R::Row &r : rowsOf(6083, {}, text))
            numbers << r.cells[0];
        QCOMPARE(numbers, listed);
        // The totals get the same search text as the rows, so they must count the bills found and
        // not the whole table.
        QCOMPARE(totalsOf(6083, {}, text).cells[2], QStringLiteral("合计:%1").arg(listed.size()));
    }

    // Pages of the upper list and its order: the totals count every row.
    // Paged, a large ledger opens at once instead of stalling the window
    // while every bill is read.
    void pagesAndOrder()
    {
        // One transaction takes the 450 inserts, since SQLite would otherwise commit each of them
        // by itself, which is much slower.
        TransactionGuard tx;
        // Bill i is worth i, so an amount in the list tells which bill it is.
        for (int i = 1; i <= 450; ++i)
            bill(i, qPrintable(QStringLiteral("XS-%1").arg(i, 4, 10, QLatin1Char('0'))), "甲", i, 0, 0);
        QVERIFY(tx.commit());
        const R::Definition d = R::define(6083, 0, 1012);
        R::Query q = query();
        QCOMPARE(R::upper(d, {}, q)->size(), R::PageSize);
        q.offset = 400;
        // The second half of the rule: beginning at row 400 there are 50 of the 450 left, and a
        // page that is not full is returned as it is.
        QCOMPARE(R::upper(d, {}, q)->size(), 50);
        q.offset = 0;
        q.sortCell = 3;
        q.descending = true;
        // The order is applied to the whole table before the page is cut. The page runs from
        // 450.00 down to 251.00, which is 200 rows. Sorting a page already cut would bring up the
        // largest amount of that page instead.
        const QList<R::Row> top = *R::upper(d, {}, q);
        QCOMPARE(top.first().cells[3], QStringLiteral("450.00"));
        QCOMPARE(top.last().cells[3], QStringLiteral("251.00"));
        QCOMPARE(totalsOf(6083).cells[2], QStringLiteral("合计:450"));
        // 1 + 2 + ... + 450 = 450 * 451 / 2 = 101475, although one page holds fewer than half of
        // the rows.
        QCOMPARE(totalsOf(6083).cells[3], QStringLiteral("101475.00"));
    }

    // A bill becomes "已完成" when received and invoiced equal its total
    // in cents and everything is shipped.
    void completion_data()
    {
        QTest::addColumn<double>("received");
        QTest::addColumn<double>("invoiced");
        QTest::addColumn<double>("shipped");
        QTest::addColumn<bool>("completed");
        // The total is 1000 with 5 pieces to ship. In "same cents" 1000.001 and 999.999 both come
        // to 100000 cents and count as equal, while 999.99 is 99999 cents and does not. Each of
        // the last three rows leaves one condition unmet.
        QTest::newRow("all settled") << 1000.0 << 1000.0 << 5.0 << true;
        QTest::newRow("same cents") << 1000.001 << 999.999 << 5.0 << true;
        QTest::newRow("invoice short") << 1000.0 << 600.0 << 5.0 << false;
        QTest::newRow("a cent short") << 999.99 << 1000.0 << 5.0 << false;
        QTest::newRow("not shipped") << 1000.0 << 1000.0 << 4.0 << false;
    }
    void completion()
    {
        QFETCH(double, received);
        QFETCH(double, invoiced);
        QFETCH(double, shipped);
        QFETCH(bool, completed);
        bill(1, "XS-1", "甲", 1000, received, invoiced, 5, shipped);
        bool done = false;
        // The return value says whether the check could be carried out, and done says whether the
        // bill was completed. An unsettled bill is therefore a success with done left false.
        QVERIFY(R::completeBillIfSettled(1, &done));
        QCOMPARE(done, completed);
        QCOMPARE(dbcheck::text("SELECT sHabitus FROM tlsalebill WHERE iID=1"),
                 completed ? QStringLiteral("已完成") : QStringLiteral("进行中"));
        // A failed update is reported, not passed over.
        if (completed) {
            // The bill goes back to "进行中" so that there is something to complete again. This has
            // to come before the next line, after which updates of the table are refused.
            dbcheck::exec("UPDATE tlsalebill SET sHabitus='进行中'");
            dbcheck::exec(dbcheck::refusing("UPDATE ON tlsalebill"));
            QString error;
            // The failure is also logged. The expectation must stand before the call, so that the
            // message is already awaited when it comes.
            LogWatch::Expect failed(QStringLiteral("refused"));
            QVERIFY(!R::completeBillIfSettled(1, &done, &error));
            QVERIFY(error.contains(QStringLiteral("refused")));
        }
    }

    // The arrears per customer, with its rate and the totals row.
    void arrearsSummary()
    {
        auto empty = R::arrearsSummary({});
        QVERIFY(empty);
        // Without customers there is still the totals row. Its last cell stays empty, because
        // there is no rate to take an average of.
        QCOMPARE(empty->size(), 1);
        QCOMPARE(empty->first().cells.mid(0, 3), (QStringList{"[合计]", "单位数：0", "0"}));
        QCOMPARE(empty->first().cells.last(), QString());
        bill(1, "XS-1", "甲公司", 1500, 1500, 0);
        bill(2, "XS-2", "甲公司", 500, 0, 0);
        bill(3, "XS-3", "乙公司", 100, 0, 100);
        const QList<R::Row> rows = *R::arrearsSummary({});
        QCOMPARE(rows.size(), 3);
        // XS-1 is fully received but not invoiced, so it is still open and counts: 1500 + 500 =
        // 2000 in total, 500 unpaid, and 500 / 2000 gives a rate of 25.00.
        QCOMPARE(rows[0].cells, (QStringList{"进行中", "甲公司", "2", "2000.00", "1500.00", "500.00", "0.00", "25.00"}));
        QCOMPARE(rows[0].id, int(R::SummaryRowId));
        QCOMPARE(rows[1].cells.last(), QStringLiteral("100.00"));
        // The average is taken over the customers' rates, (25 + 100) / 2 = 62.50. Worked out from
        // the sums it would be 600 / 2100, about 28.57, so the two must not be exchanged.
        QCOMPARE(rows[2].cells, (QStringList{"[合计]", "单位数：2", "3", "2100.00", "1500.00", "600.00", "100.00", "平均:62.50"}));
        QCOMPARE(rows[2].icon, int(R::SummaryTotalsIcon));
    }

    // Thousands of open bills total to the cent, in the view's totals row
    // and in the arrears summary, however large: adding their REALs drifts.
    void thousandsOfBillsTotalToTheCent_data()
    {
        // The limits are in cents: 100000000 is one million and 999999999999999 is
        // 9999999999999.99.
        QTest::addColumn<qint64>("most");
        QTest::newRow("up to a million") << qint64(100000000);
        QTest::newRow("up to ten billion") << qint64(1000000000000);
        QTest::newRow("up to the largest amount") << qint64(999999999999999);
    }
    void thousandsOfBillsTotalToTheCent()
    {
        QFETCH(qint64, most);
        exactcents::Amounts amounts(most);
        const int bills = 5000;
        // The expected sums are kept in whole cents. Even 5000 amounts of the largest size come to
        // about 5.0e18, below the 9.2e18 that a qint64 can hold; many more bills would overflow
        // it.
        qint64 total = 0, received = 0;
        {
            TransactionGuard tx;
            QVERIFY(tx.active());
            // Prepared once and bound anew for each bill. The customer is fixed in the text, so
            // the summary has a single customer whose figures must equal the view's totals.
            SqlQuery insert(QStringLiteral(
                "INSERT INTO tlsalebill (iID, sNo, sCustom, fRealTotalMoney, fgetmoney, fungetmoney, fwritinvo, sHabitus, "
                "sSortNo, iFk6061, iFk6066) VALUES (:id, :no, '甲公司', :t, :r, :u, :i, '进行中', '0001', -1, -1)"));
            for (int id = 1; id <= bills; ++id) {
                // The third is cut to whole cents and the unpaid part is the difference, so the
                // parts add up exactly: 1000 cents give 333 received and 667 unpaid. The received
                // amount is used as the invoiced one too.
                const qint64 t = amounts.next(), r = t / 3;
                total += t;
                received += r;
                insert.bind(QStringLiteral("id"), id).bind(QStringLiteral("no"), QStringLiteral("XS-%1").arg(id));
                insert.bind(QStringLiteral("t"), exactcents::stored(t)).bind(QStringLiteral("r"), exactcents::stored(r));
                insert.bind(QStringLiteral("u"), exactcents::stored(t - r)).bind(QStringLiteral("i"), exactcents::stored(r));
                QVERIFY(insert.exec());
            }
            QVERIFY(tx.commit());
        }
        const QStringList sums{exactcents::text(total), exactcents::text(received), exactcents::text(total - received),
                               exactcents::text(received)};
        const R::Row t = totalsOf(6083);
        QCOMPARE(t.cells[2], QStringLiteral("合计:%1").arg(bills));
        QCOMPARE(t.cells.mid(3, 4), sums);
        const QList<R::Row> summary = *R::arrearsSummary({});
        // One customer and the totals row. Both are checked, since each of them could lose cents
        // in its own adding.
        QCOMPARE(summary.size(), 2);
        QCOMPARE(summary[0].cells.mid(3, 4), sums);
        QCOMPARE(summary[1].cells.mid(3, 4), sums);
    }

    // A stored amount shows rounded once to the cent, in the rows and the
    // totals: 2.675 stands for itself and is 2.68, not its binary
    // neighbour's 2.67; the largest amount keeps every digit.
    void storedAmountsShowRoundedOnce_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2.675") << 2.675 << "2.68";
        // The double nearest to 1.005 lies just below it, so rounding the binary value would give
        // 1.00. The largest amount has 15 digits, about as many as a double keeps.
        QTest::newRow("1.005") << 1.005 << "1.01";
        QTest::newRow("largest") << 9999999999999.99 << "9999999999999.99";
    }
    void storedAmountsShowRoundedOnce()
    {
        QFETCH(double, stored);
        QFETCH(QString, shown);
        // Nothing is received, so the bill stays open, and the same amount appears as total,
        // unpaid and invoiced. The three places that show amounts are then checked against one
        // text.
        bill(1, "XS-1", "甲公司", stored, 0, stored);
        const QList<R::Row> rows = rowsOf(6083);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].cells.mid(3, 4), (QStringList{shown, "0.00", shown, shown}));
        QCOMPARE(totalsOf(6083).cells.mid(3, 4), (QStringList{shown, "0.00", shown, shown}));
        QCOMPARE(R::arrearsSummary({})->first().cells.mid(3, 4), (QStringList{shown, "0.00", shown, shown}));
    }

    // Each view opens from the dispatcher as the manager window with its
    // caption, its controls and its lists; looked at as a picture.
    void viewsOpen_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("lower");
        QTest::newRow("6083") << 6083 << "销售应收与开票" << true;
        QTest::newRow("6086") << 6086 << "销售应发货" << true;
        QTest::newRow("6092") << 6092 << "产品库存警戒" << false;
        QTest::newRow("6110") << 6110 << "销售合同应结算" << true;
        QTest::newRow("6111") << 6111 << "采购合同应结算" << true;
        QTest::newRow("6112") << 6112 << "入库应支付" << true;
        QTest::newRow("6113") << 6113 << "预存货款透支警戒" << true;
    }
    void viewsOpen()
    {
        QFETCH(int, view);
        QFETCH(QString, caption);
        QFETCH(bool, lower);
        // Unpaid and with 1 of 2 shipped, this bill belongs in both sales views. The other views
        // have just their totals row to show.
        bill(1, "XS-1", "甲公司", 1000, 0, 0, 2, 1);
        const Session &s = session();
        ModuleDispatcher().open(
            {.ParentId = 0, .UserId = s.LoginUserId, .UserName = s.CurrentUserName, .ModuleNo = view});
        ReceivablesManager *w = nullptr;
        // The window is looked up among the program's widgets by an object name that contains the
        // view's number.
        for (QWidget *t : QApplication::allWidgets())
            if (t->objectName() == QStringLiteral("My_FmSale%1").arg(view))
                w = qobject_cast<ReceivablesManager *>(t);
        QVERIFY2(w, qPrintable(QStringLiteral("the view opened no manager window: ") + env->dialogs.texts().join(QLatin1Char('|'))));
        w->show();
        QCOMPARE(w->windowTitle(), caption);
        // isHidden asks whether a control was itself hidden, whatever its parents do. Each special
        // control belongs to one view: the arrears box to 6083, the payment button to 6112, the
        // limit choice to 6092 and the information line to 6113.
        QCOMPARE(!w->Pnl_Bottom->isHidden(), lower);
        QCOMPARE(!w->ChB_QkSumSalebill->isHidden(), view == 6083);
        QCOMPARE(!w->SBtn_CompInPro->isHidden(), view == 6112);
        QCOMPARE(!w->CBB_ProwhMinMax->isHidden(), view == 6092);
        QCOMPARE(!w->Lbl_Showinfo->isHidden(), view == 6113);
        // The last row is the totals row.
        QVERIFY(w->LV_Main->topLevelItemCount() >= 1);
        QTreeWidgetItem *last = w->LV_Main->topLevelItem(w->LV_Main->topLevelItemCount() - 1);
        // The label cell differs between the views, so it comes from the window's definition.
        QCOMPARE(last->text(w->definition().labelCell).left(3), QStringLiteral("合计:"));
        QVERIFY(TestEnv::lookAt(w, QStringLiteral("receivables_%1").arg(view)));
        delete w;
    }

    // A bill followed from open to completed: an invoice made from the
    // manager's tab "销售开票" for the selected bill is listed below, the
    // row is read again, and the bill fully received, invoiced and shipped
    // becomes "已完成" and leaves the view.
    void billToCompleted()
    {
        // XS-1 is received and shipped in full and lacks an invoice of 1000 - 600 = 400, so one
        // invoice is all that keeps it open. XS-2 must stay in the view to the end.
        bill(1, "XS-1", "甲公司", 1000, 1000, 600, 3, 3);
        bill(2, "XS-2", "乙公司", 500, 0, 0, 1, 0);
        ReceivablesManager w;
        w.ModuleNo = 6083;
        w.rolesApplied();
        w.show();
        QCOMPARE(w.LV_Main->topLevelItemCount(), 3);
        // The current tab decides what "新增" makes, so it is chosen before the button is used.
        w.TabCtr_CenterBottom->setCurrentIndex(1);
        QCOMPARE(w.Sbtn_New->text(), QStringLiteral("新增开票"));
        ListGestures::clickRow(w.LV_Main, w.LV_Main->topLevelItem(0));
        QCOMPARE(w.LV_Main->currentItem()->text(0), QStringLiteral("XS-1"));
        int parent = 0;
        QString form;
        // Stands in for the invoice editor while the button's handler waits. It stores the invoice
        // and raises the bill's invoiced sum from 600 to 1000, as a save would leave them, and
        // reports Saved. The window itself has to notice the rest.
        modal->then([&](QDialog *d) {
            form = d->objectName();
            auto *f = dynamic_cast<ModuleForm *>(d);
            parent = f->ParentId;
            dbcheck::exec("INSERT INTO tlExinvoice (iID, sNo, fmoneycou, sHabitus, iFK6025) VALUES (71, 'KP-1', 400, '已开', 1)");
            dbcheck::exec("UPDATE tlsalebill SET fwritinvo=1000 WHERE iID=1");
            f->SavedResult = ModuleForm::Saved;
            return int(QDialog::Accepted);
        });
        w.SBtn_NewTopClick();
        QCOMPARE(modal->seen.size(), 1);
        QCOMPARE(parent, 1);
        QCOMPARE(w.LV_Bottom->topLevelItemCount(), 1);
        QCOMPARE(w.LV_Bottom->topLevelItem(0)->text(0), QStringLiteral("KP-1"));
        QCOMPARE(w.LV_Main->topLevelItem(0)->text(6), QStringLiteral("1000.00"));
        // The bill is already completed in the database, but its row stays in place with the Done
        // image until the list is refreshed; then XS-2 and the totals row remain.
        QCOMPARE(w.LV_Main->topLevelItem(0)->data(1, ItemRoles::Image).toInt(), int(R::Done));
        QCOMPARE(dbcheck::text("SELECT sHabitus FROM tlsalebill WHERE iID=1"), QStringLiteral("已完成"));
        w.SBtn_Refresh2Click();
        QCOMPARE(w.LV_Main->topLevelItemCount(), 2);
        QCOMPARE(w.LV_Main->topLevelItem(0)->text(0), QStringLiteral("XS-2"));
    }

    // A settlement, payment or top-up saved from "新增..." above the lower
    // list shows on its upper row at once, without "刷新": the row is read
    // again whether or not the child's editor reports its save.
    void upperRowReadAfterChild_data()
    {
        // Each case gives the statement that makes the upper record, the one the child's editor
        // would run, and the first of the three cells to compare. The rest follows from the sum:
        // 5000 - 2000 = 3000, 800 - 800 = 0, 1000 - 400 = 600, and for the prepayment -100 + 1000
        // = 900.
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("child");   // what the child's editor saves
        QTest::addColumn<int>("cell");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("sales contract settled")
            << 6110 << "INSERT INTO tjConBaseInfo (iID, sNo, fMoney, shabitus, sSortNo) VALUES (1, 'HT-1', 5000, '进行中', '0001')"
            << "INSERT INTO tjConPayCheck (iID, iFK7001, fGetMoney, sHabitus) VALUES (1, 1, 2000, '已结算')" << 5
            << QStringList{"5000.00", "0.00", "5000.00"} << QStringList{"5000.00", "2000.00", "3000.00"};
        QTest::newRow("purchase contract settled")
            << 6111 << "INSERT INTO tjBuyConBaseInfo (iID, sNo, fMoney, shabitus, sSortNo) VALUES (1, 'CG-1', 800, '进行中', '0001')"
            << "INSERT INTO tjBuyConPayCheck (iID, iFK7015, fPayMoney, sHabitus) VALUES (1, 1, 800, '已结算')" << 5
            << QStringList{"800.00", "0.00", "800.00"} << QStringList{"800.00", "800.00", "0.00"};
        QTest::newRow("stock-in bill paid")
            << 6112 << "INSERT INTO tlInpoProMang (iID, sNo, sAlPay, fMoney, sSortNo) VALUES (1, 'RK-1', '未付款', 1000, '0001')"
            << "INSERT INTO tlledmielit (iID, iFK6071, fexmoney, shabitus) VALUES (1, 1, 400, '已支出')" << 5
            << QStringList{"1000.00", "0.00", "1000.00"} << QStringList{"1000.00", "400.00", "600.00"};
        QTest::newRow("prepayment topped up")
            << 6113
            << "INSERT INTO tlledgermanage (iID, sName, sType, fremain, fcremoney, iFk6061, iFk6066, sSortNo) "
               "VALUES (1, '甲预存', '业务单位预存货款', -300, 1000, 7, -1, '0001')"
            << "UPDATE tlledgermanage SET fremain=-100 WHERE iID=1" << 3
            << QStringList{"-300.00", "1000.00", "700.00"} << QStringList{"-100.00", "1000.00", "900.00"};
    }
    void upperRowReadAfterChild()
    {
        QFETCH(int, view);
        QFETCH(QString, upper);
        QFETCH(QString, child);
        QFETCH(int, cell);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        dbcheck::exec(upper);
        ReceivablesManager w;
        w.ModuleNo = view;
        w.rolesApplied();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The item itself is kept, not just its texts: the row must be updated in place, so the
        // same item has to be on top after the command.
        QTreeWidgetItem *row = w.LV_Main->topLevelItem(0);
        const auto cells = [&] {
            QStringList shown;
            for (int c = cell; c < cell + before.size(); ++c)
                shown << row->text(c);
            return shown;
        };
        QCOMPARE(cells(), before);
        // The totals row as it was before the child. The last check needs it to prove that the row
        // was really read again.
        QStringList totalsBefore;
        for (int c = 0; c < w.LV_Main->columnCount(); ++c)
            totalsBefore << w.LV_Main->topLevelItem(w.LV_Main->topLevelItemCount() - 1)->text(c);
        ListGestures::clickRow(w.LV_Main, row);
        env->dialogs.clear();
        // Runs inside the click below, while the window waits for its child. The change reaches
        // the database just as it would from an open editor.
        modal->then([&](QDialog *d) {
            // The editor's save, as it leaves it.
            dbcheck::exec(child);
            if (auto *f = dynamic_cast<ModuleForm *>(d))
                f->SavedResult = ModuleForm::Saved;
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(w.SBtn_NewTop, Qt::LeftButton);
        QCOMPARE(modal->seen.size(), 1);
        QCOMPARE(env->dialogs.texts(), QStringList{});
        QCOMPARE(w.LV_Main->topLevelItem(0), row);
        QCOMPARE(cells(), after);
        // The top-up changes the account by an UPDATE and adds no record below; the other cases
        // insert one.
        if (!child.startsWith(QLatin1String("UPDATE")))
            QCOMPARE(w.LV_Bottom->topLevelItemCount(), 1);
        // The 合计 row follows: as a window opened now shows it.
        const auto totals = [](const ReceivablesManager &m) {
            const QTreeWidgetItem *last = m.LV_Main->topLevelItem(m.LV_Main->topLevelItemCount() - 1);
            QStringList shown;
            for (int c = 0; c < m.LV_Main->columnCount(); ++c)
                shown << last->text(c);
            return shown;
        };
        // A window opened now reads everything from the database, so it gives the right totals
        // without working them out here. Equality alone would also hold if nothing had changed,
        // hence the comparison with the earlier totals.
        ReceivablesManager fresh;
        fresh.ModuleNo = view;
        fresh.rolesApplied();
        fresh.show();
        QCOMPARE(totals(w), totals(fresh));
        QVERIFY(totals(w) != totalsBefore);
    }

    // The refusals of the commands: the child's new right (11), no row
    // chosen (or only the totals row of an empty list), a bill that may not
    // be invoiced or shipped, the edit right (12), and nothing chosen for a
    // double click. Nothing opens.
    void commandRefusals_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("setup");     // what is changed first
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        // The setup text is taken apart below: its beginning chooses the right and its last four
        // characters are the module. In the two cases of an empty list the first row is the totals
        // row, which counts as nothing chosen.
        QTest::newRow("receipt without right 11") << 6083 << 0 << "no new 6079" << "new" << "您没有被授权[销售收款]管理权限，请到辅助系统之用户授权";
        QTest::newRow("invoice without right 11") << 6083 << 1 << "no new 6073" << "new" << "您没有被授权[销售开票]管理权限，请到辅助系统之用户授权";
        QTest::newRow("outbound without right 11") << 6086 << 0 << "no new 6072" << "new" << "您没有被授权[出库单]管理权限，请到辅助系统之用户授权";
        QTest::newRow("nothing chosen") << 6083 << 0 << "" << "new unselected" << "请先在上面列表选择一条记录！";
        QTest::newRow("no stock-in bill, totals row chosen") << 6112 << 0 << "" << "new" << "请先在上面列表选择一条记录！";
        QTest::newRow("no contract, totals row chosen") << 6110 << 0 << "" << "new" << "请先在上面列表选择一条记录！";
        QTest::newRow("may not invoice") << 6083 << 1 << "" << "new" << "此销售单设定为【不可开票】\n如需开票，请联系相关人员修改此销售单设置";
        QTest::newRow("may not ship") << 6086 << 0 << "" << "new" << "此销售单设定为【不可发货】\n如需发货，请联系相关人员修改此销售单设置";
        QTest::newRow("edit without right 12") << 6083 << 0 << "no edit 6079" << "edit" << "权限";
        QTest::newRow("edit, no lower row") << 6083 << 0 << "" << "edit" << "请先在下面列表选择一条记录！";
        QTest::newRow("double click, nothing") << 6083 << 0 << "" << "double unselected" << "请先在列表中选择一条记录！";
    }
    void commandRefusals()
    {
        QFETCH(int, view);
        QFETCH(int, tab);
        QFETCH(QString, setup);
        QFETCH(QString, command);
        QFETCH(QString, message);
        message.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        // The one bill may be neither invoiced nor shipped, and it is unshipped (0 of 2), so both
        // sales views list it. The cases without right 11 still expect the message about the
        // right, so the right is checked before the bill.
        dbcheck::exec("INSERT INTO tlsalebill (iID, sNo, sCustom, fRealTotalMoney, fprocount, fExpoprocou, sHabitus, "
                      "sSortNo, sAlInvo, sAlProd) VALUES (1, 'XS-1', '甲', 100, 2, 0, '进行中', '0001', '不可开票', '不可发货')");
        if (!setup.isEmpty()) {
            const int module = setup.right(4).toInt();
            const int position = setup.startsWith(QLatin1String("no new")) ? 11 : 12;
            // Replaces one character of the rights text by 0. For position 11 it joins characters
            // 1 to 10, a 0, and everything from character 12 on; SQLite counts from 1, so the
            // length stays the same.
            dbcheck::exec(QStringLiteral("UPDATE tllSysUserLicense SET sPara1=substr(sPara1,1,%1)||'0'||substr(sPara1,%2) "
                                         "WHERE iSerNo=:m").arg(position - 1).arg(position + 1),
                          {{"m", module}});
        }
        ReceivablesManager w;
        w.ModuleNo = view;
        w.rolesApplied();
        w.show();
        w.TabCtr_CenterBottom->setCurrentIndex(tab);
        // Commands ending in "unselected" skip this click and meet a window in which the test has
        // chosen no row.
        if (!command.endsWith(QLatin1String("unselected")))
            ListGestures::clickRow(w.LV_Main, w.LV_Main->topLevelItem(0));
        // Cleared just before the command, so that messages from opening the window are not
        // counted with its refusal.
        env->dialogs.clear();
        modal->seen.clear();
        if (command.startsWith(QLatin1String("new")))
            w.SBtn_NewTopClick();
        else if (command == QLatin1String("edit"))
            w.SBtn_EditClick();
        else
            QVERIFY(ListGestures::doubleClickEmpty(w.LV_Bottom));
        // Exactly one message: a refused command must stop there and not go on to a second
        // objection or to an editor.
        QCOMPARE(env->dialogs.texts().size(), 1);
        QVERIFY2(env->dialogs.texts().first().contains(message),
                 qPrintable(env->dialogs.texts().first()));
        QCOMPARE(modal->seen, QStringList{});
    }

    // A sum that cannot be read is told as "读取数据错误！" and counts as 0;
    // the rest of the view is listed.
    void unreadableSums_data()
    {
        // Each case names the table that holds the sums and the first cell to check. For the
        // prepayment, the unreadable receivable counts as 0, so 300 + 0 = 300 is to be collected,
        // while the credit of 700 does not depend on it.
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("sums");
        QTest::addColumn<int>("from");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("sales contracts") << 6110
            << "INSERT INTO tjConBaseInfo (iID, sNo, fMoney, shabitus, sSortNo) VALUES (1, 'HT-1', 5000, '进行中', '0001')"
            << "tjConPayCheck" << 5 << QStringList{"5000.00", "0.00", "5000.00"};
        QTest::newRow("stock-in bills") << 6112
            << "INSERT INTO tlInpoProMang (iID, sNo, sAlPay, fMoney, sSortNo) VALUES (1, 'RK-1', '未付款', 1000, '0001')"
            << "tlledmielit" << 5 << QStringList{"1000.00", "0.00", "1000.00"};
        QTest::newRow("prepayments") << 6113
            << "INSERT INTO tlledgermanage (iID, sName, sType, fremain, fcremoney, iFk6061, iFk6066, sSortNo) "
               "VALUES (1, '甲预存', '业务单位预存货款', -300, 1000, 7, -1, '0001')"
            << "tlsalebill" << 3 << QStringList{"-300.00", "1000.00", "700.00", "0.00", "300.00"};
    }
    void unreadableSums()
    {
        QFETCH(int, view);
        QFETCH(QString, row);
        QFETCH(QString, sums);
        QFETCH(int, from);
        QFETCH(QStringList, cells);
        dbcheck::exec(row);
        // Renaming the table makes just the statement for the sums fail; the upper records sit in
        // another table and stay readable.
        dbcheck::exec(QStringLiteral("ALTER TABLE ") + sums + QStringLiteral(" RENAME TO gone"));
        // The log entry must name the table, which is how the failed statement can be recognised
        // later.
        LogWatch::Expect failed(sums);
        ReceivablesManager w;
        w.ModuleNo = view;
        w.rolesApplied();
        w.show();
        QCOMPARE(env->dialogs.texts(), QStringList{"读取数据错误！"});
        QCOMPARE(int(env->dialogs.calls().last().kind), int(DialogCall::Info));
        QCOMPARE(w.LV_Main->topLevelItemCount(), 2);   // the row and the totals
        QStringList shown;
        for (int c = from; c < from + cells.size(); ++c)
            shown << w.LV_Main->topLevelItem(0)->text(c);
        QCOMPARE(shown, cells);
    }

    // The settlements of a contract open in the settlement editor, as in the
    // contract editor's own tab, from "新增结算" above and below, "编辑"
    // and a double click on a settlement; the settlement module is no node
    // of the module tree and still opens with the group's rights for it.
    void settlementOfContract_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("settlement");
        // Five ways to the editor, each for sales and purchase contracts. The last, a double click
        // beside the rows of the lower list, is expected to start a new settlement.
        for (const char *command : {"new above", "new below", "edit", "double click", "double click beside"}) {
            QTest::addRow("sales, %s", command) << 6110 << command << 7005;
            QTest::addRow("purchase, %s", command) << 6111 << command << 7017;
        }
    }
    void settlementOfContract()
    {
        QFETCH(int, view);
        QFETCH(QString, command);
        QFETCH(int, settlement);
        const bool sales = view == 6110;
        const QString contracts = sales ? QStringLiteral("tjConBaseInfo") : QStringLiteral("tjBuyConBaseInfo");
        const QString settlements = sales ? QStringLiteral("tjConPayCheck") : QStringLiteral("tjBuyConPayCheck");
        // The contract has the id 900 and its settlement 31, so the parent and the record handed
        // to the editor cannot be mistaken for each other.
        dbcheck::exec(QStringLiteral("INSERT INTO %1 (iID, sNo, sName, fMoney, sHabitus, sSortNo) "
                                     "VALUES (900, 'HX-900', '年度供货', 1000, '进行中', '0001')").arg(contracts));
        dbcheck::exec(QStringLiteral("INSERT INTO %1 (iID, sName, sHabitus, iFK%2) VALUES (31, '首付款', '未结算', 900)")
                          .arg(settlements).arg(sales ? 7001 : 7015));
        ReceivablesManager w;
        w.ModuleNo = view;
        w.rolesApplied();
        w.show();
        QTreeWidgetItem *row = nullptr;
        for (int i = 0; i < w.LV_Main->topLevelItemCount() && !row; ++i)
            if (w.LV_Main->topLevelItem(i)->text(0) == QStringLiteral("HX-900"))
                row = w.LV_Main->topLevelItem(i);
        QVERIFY(row);
        ListGestures::clickRow(w.LV_Main, row);
        QCOMPARE(w.LV_Bottom->topLevelItemCount(), 1);
        // These two commands open the existing settlement 31. The other three open record 0 with
        // the contract as parent, and the parent is checked for them alone.
        const bool edits = command == QLatin1String("edit") || command == QLatin1String("double click");
        if (command == QLatin1String("edit"))
            w.LV_Bottom->setCurrentItem(w.LV_Bottom->topLevelItem(0));
        env->dialogs.clear();
        QString shown, rights;
        int parent = 0, record = -1, module = 0;
        // Notes what the window handed to the dialog and rejects it, so nothing is saved. Any
        // other kind of dialog would leave the module at 0 and fail the comparison below.
        modal->then([&](QDialog *d) {
            shown = QString::fromLatin1(d->metaObject()->className());
            if (auto *f = dynamic_cast<ModuleForm *>(d)) {
                module = f->ModuleNo;
                rights = f->RightsText;
                parent = f->ParentId;
                record = f->RecordId;
            }
            return int(QDialog::Rejected);
        });
        if (command == QLatin1String("new above"))
            w.SBtn_NewTop->click();
        else if (command == QLatin1String("new below"))
            w.Sbtn_New->click();
        else if (command == QLatin1String("edit"))
            w.SBtn_EditClick();
        else if (command == QLatin1String("double click"))
            ListGestures::doubleClickRow(w.LV_Bottom, w.LV_Bottom->topLevelItem(0));
        else
            QVERIFY(ListGestures::doubleClickEmpty(w.LV_Bottom));
        QCOMPARE(env->dialogs.texts(), QStringList{});
        QCOMPARE(shown, QStringLiteral("SettlementEditor"));
        QCOMPARE(module, settlement);
        QCOMPARE(record, edits ? 31 : 0);
        if (!edits)
            QCOMPARE(parent, 900);
        // The settlement's rights have to be found although its module is missing from the module
        // tree; an empty or refused rights text would not begin like this.
        QVERIFY2(rights.startsWith(QStringLiteral("1111")), qPrintable(rights));
    }

    // "确认已完成付款" marks every chosen stock-in bill after the question.
    void paymentDone()
    {
        dbcheck::exec("INSERT INTO tlInpoProMang (iID, sNo, sAlPay, fMoney, sSortNo) VALUES "
                      "(1, 'RK-1', '未付款', 10, '0001'), (2, 'RK-2', '未付款', 20, '0001'), (3, 'RK-3', '未付款', 30, '0001')");
        ReceivablesManager w;
        w.ModuleNo = 6112;
        w.rolesApplied();
        w.show();
        env->dialogs.clear();
        // With nothing chosen the command tells so and asks no question, so no answer is queued
        // for it.
        w.SBtn_CompInProClick();
        QCOMPARE(env->dialogs.texts(), QStringList{"请先选择需要将支付货款的状态设置为完成的入库单！"});
        for (int i = 0; i < 3; ++i)
            w.LV_Main->topLevelItem(i)->setSelected(true);
        // The answer must be waiting before the command asks. After No the bills keep their state.
        env->dialogs.answerNext(DialogCall::No);
        w.SBtn_CompInProClick();
        QCOMPARE(dbcheck::number("SELECT COUNT(*) FROM tlInpoProMang WHERE sAlPay='付款完成'"), 0);
        // Chosen again, so that the second round does not depend on what the list keeps selected
        // after a No.
        for (int i = 0; i < 3; ++i)
            w.LV_Main->topLevelItem(i)->setSelected(true);
        env->dialogs.answerNext(DialogCall::Yes);
        w.SBtn_CompInProClick();
        QCOMPARE(dbcheck::number("SELECT COUNT(*) FROM tlInpoProMang WHERE sAlPay='付款完成'"), 3);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 1);   // the totals row
    }

    // Every click on an upper row reads its lower list, once, also when the
    // row is already current (a receipt added meanwhile shows); the keys
    // read the row they reach; a double-click reads as one click. In the
    // arrears summary a click on the current customer reads its bills again.
    void upperRowReads_data()
    {
        // The new record is added after the first gesture, so whether it shows tells whether the
        // last gesture read again. In "click0 down up" the three reads bring 2 receipts, then none
        // for XS-2, then 3. A double-click is one gesture, so nothing is added and 2 remain.
        QTest::addColumn<bool>("summary");
        QTest::addColumn<QString>("steps");   // "click<N>", "click<N>@<column>", "dclick<N>", "down", "up"
        QTest::addColumn<int>("reads");
        QTest::addColumn<int>("lower");       // lower rows after a third receipt of XS-1 was added
        QTest::newRow("a click on a row") << false << "click0" << 1 << 2;
        QTest::newRow("the current row clicked again") << false << "click0 click0" << 2 << 3;
        QTest::newRow("another cell of the current row") << false << "click0 click0@3" << 2 << 3;
        QTest::newRow("a double-click") << false << "dclick0" << 1 << 2;
        QTest::newRow("keys away and back") << false << "click0 down up" << 3 << 3;
        QTest::newRow("the next row clicked") << false << "click0 click1" << 2 << 0;
        QTest::newRow("the current customer clicked again") << true << "click0 click0" << 2 << 2;
    }
    void upperRowReads()
    {
        QFETCH(bool, summary);
        QFETCH(QString, steps);
        QFETCH(int, reads);
        QFETCH(int, lower);
        billWithTwoReceipts();
        bill(2, "XS-2", "乙公司", 500, 0, 0);
        ReceivablesManager w;
        QVERIFY(showBills(w));
        if (summary)
            QTest::mouseClick(w.ChB_QkSumSalebill, Qt::LeftButton);
        QCOMPARE(w.LV_Main->topLevelItem(0)->text(summary ? 1 : 0), summary ? QStringLiteral("甲公司") : QStringLiteral("XS-1"));
        // Filling the lower list resets its model, so the resets count the reads. The spy starts
        // after the switch to the summary, which therefore does not count.
        QSignalSpy fills(w.LV_Bottom->model(), &QAbstractItemModel::modelReset);
        const QStringList gestures = steps.split(QLatin1Char(' '));
        for (int i = 0; i < gestures.size(); ++i) {
            // Added behind the window's back, straight into the database, between the first and
            // the second gesture.
            if (i == 1) {
                // An unpaid bill of 甲公司 in the summary; a third receipt of XS-1 otherwise.
                if (summary)
                    bill(3, "XS-3", "甲公司", 200, 0, 0);
                else
                    dbcheck::exec("INSERT INTO tlsalgmoney (iID, sNo, fmoney, sHabitus, iFK6025) VALUES "
                                  "(83, 'SK-3', 50, '已收', 1)");
            }
            const QString &step = gestures.at(i);
            if (step == QLatin1String("down") || step == QLatin1String("up")) {
                QTest::keyClick(w.LV_Main, step == QLatin1String("down") ? Qt::Key_Down : Qt::Key_Up);
                continue;
            }
            const bool twice = step.startsWith(QLatin1String("dclick"));
            // The row follows the word, which has 6 letters in "dclick" and 5 in "click"; an "@"
            // adds a column. "click0@3" is row 0, column 3.
            const QStringList rowColumn = step.mid(twice ? 6 : 5).split(QLatin1Char('@'));
            QTreeWidgetItem *item = w.LV_Main->topLevelItem(rowColumn.at(0).toInt());
            QRect cell = w.LV_Main->visualItemRect(item);
            if (rowColumn.size() > 1) {
                const int column = rowColumn.at(1).toInt();
                // The rectangle covers the whole row. It is narrowed to the wanted column, so its
                // centre lies in that cell.
                cell.setLeft(w.LV_Main->header()->sectionViewportPosition(column));
                cell.setWidth(w.LV_Main->header()->sectionSize(column));
            }
            if (twice)
                ListGestures::doubleClickAt(w.LV_Main->viewport(), cell.center());
            else
                ListGestures::clickAt(w.LV_Main->viewport(), cell.center());
        }
        QCOMPARE(fills.size(), reads);
        // The summary lists the bills with their totals row.
        QCOMPARE(w.LV_Bottom->topLevelItemCount(), summary ? lower + 1 : lower);
        QCOMPARE(env->dialogs.texts(), QStringList());
    }

    // A click anywhere in the upper list: on a bill it lists the bill's
    // receipts; beside the bills, or in an empty list, no bill stays marked
    // and the lower list shows nothing, in the arrears summary as well.
    void upperClickAnywhere_data()
    {
        // The expected 2 has two meanings: on a bill it is the two receipts, in the summary it is
        // the customer's one bill and its totals row.
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<int>("lower");
        QTest::newRow("on a bill") << "row" << false << 2;
        QTest::newRow("beside the bills") << "beside" << false << 0;
        QTest::newRow("empty list") << "empty" << false << 0;
        QTest::newRow("on a customer of the summary") << "row" << true << 2;
        QTest::newRow("beside the summary") << "beside" << true << 0;
    }
    void upperClickAnywhere()
    {
        QFETCH(QString, where);
        QFETCH(bool, summary);
        QFETCH(int, lower);
        if (where != QLatin1String("empty"))
            billWithTwoReceipts();
        ReceivablesManager w;
        w.ModuleNo = 6083;
        w.rolesApplied();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (summary)
            QTest::mouseClick(w.ChB_QkSumSalebill, Qt::LeftButton);
        // A row is chosen first, so that the click beside it has a mark to take away and a filled
        // lower list to clear. An empty list has nothing to choose.
        if (where != QLatin1String("empty")) {
            // The lower list of the row marked before.
            ListGestures::clickRow(w.LV_Main, w.LV_Main->topLevelItem(0));
            QVERIFY(w.LV_Bottom->topLevelItemCount() > 0);
        }
        env->dialogs.clear();
        if (where == QLatin1String("row"))
            ListGestures::clickRow(w.LV_Main, w.LV_Main->topLevelItem(0));
        else
            QVERIFY(ListGestures::clickEmpty(w.LV_Main));
        QVERIFY2(env->dialogs.texts().isEmpty(), qPrintable(env->dialogs.texts().join('|')));
        // Selection and current row are checked separately. A row left current without being
        // selected could still be taken as chosen by a command.
        QCOMPARE(w.LV_Main->selectedItems().size(), where == QLatin1String("row") ? 1 : 0);
        QCOMPARE(w.LV_Main->currentItem() != nullptr, where == QLatin1String("row"));
        QCOMPARE(w.LV_Bottom->topLevelItemCount(), lower);
    }

    // The arrears summary in the window; a click on a customer lists that
    // customer's open bills (a name with a quote too).
    void arrearsInWindow()
    {
        bill(1, "XS-1", "O'Brien", 1000, 200, 0);
        bill(2, "XS-2", "O'Brien", 500, 0, 0);
        bill(3, "XS-3", "甲公司", 300, 0, 0);
        ReceivablesManager w;
        w.ModuleNo = 6083;
        w.rolesApplied();
        w.show();
        w.ChB_QkSumSalebillClick(true);
        // Refreshing is switched off while the summary is shown and comes back with the list of
        // bills.
        QVERIFY(!w.SBtn_Refresh2->isEnabled());
        // Two customers and the summary's totals row; the two bills of O'Brien share one row.
        QCOMPARE(w.LV_Main->topLevelItemCount(), 3);
        QCOMPARE(w.LV_Main->headerItem()->text(7), QStringLiteral("欠款率(%)"));
        QSignalSpy fills(w.LV_Bottom->model(), &QAbstractItemModel::modelReset);
        ListGestures::clickRow(w.LV_Main, w.LV_Main->topLevelItem(0));
        // One click reads the customer's bills exactly once. The quote in the name must reach the
        // query unharmed for both bills to be found.
        QCOMPARE(fills.size(), 1);
        QCOMPARE(w.LV_Bottom->topLevelItemCount(), 3);   // two bills and their totals
        QCOMPARE(w.LV_Bottom->topLevelItem(2)->text(2), QStringLiteral("合计:2"));
        QVERIFY(TestEnv::lookAt(&w, QStringLiteral("receivables_arrears")));
        w.ChB_QkSumSalebillClick(false);
        QVERIFY(w.SBtn_Refresh2->isEnabled());
        QCOMPARE(w.LV_Main->topLevelItemCount(), 4);
        // The print of the upper list.
        const ReportDocument doc = w.report();
        // The heading counts the three bills and leaves out the totals row, although the list has
        // four rows.
        QCOMPARE(doc.PageHeader.text, QStringLiteral("销售应收与开票共[3]条记录"));
        const QString pdf = env->dataDir() + QStringLiteral("/receivables.pdf");
        QVERIFY(ReportRenderer::writePdf(doc, pdf));
        QVERIFY(PdfText::read(pdf).contains(QStringLiteral("O'Brien")));
    }

    // A click on a column head of the arrears summary orders its customers
    // by that column's text, without regard to case; the same head again
    // reverses the order, another starts upwards. The summary's own totals
    // row stays last, the rows keep alternating colours, and the customer
    // shown below stays current without reading its bills again.
    void arrearsSummarySorts_data()
    {
        // The heads are clicked in the given order. Without regard to case alpha comes before
        // Beta. The unpaid column is ordered as text, so "1000.00" stands before "500.00" and
        // "90.00", which gives gamma, alpha, Beta; by value it would be the reverse.
        QTest::addColumn<QList<int>>("heads");
        QTest::addColumn<QStringList>("customers");
        QTest::newRow("by customer") << QList<int>{1} << QStringList{"alpha", "Beta", "gamma"};
        QTest::newRow("by customer, again") << QList<int>{1, 1} << QStringList{"gamma", "Beta", "alpha"};
        QTest::newRow("by the unpaid text") << QList<int>{5} << QStringList{"gamma", "alpha", "Beta"};
        QTest::newRow("by customer, then unpaid") << QList<int>{1, 1, 5} << QStringList{"gamma", "alpha", "Beta"};
    }
    void arrearsSummarySorts()
    {
        QFETCH(QList<int>, heads);
        QFETCH(QStringList, customers);
        bill(1, "XS-1", "Beta", 90, 0, 0);
        bill(2, "XS-2", "gamma", 1000, 0, 0);
        bill(3, "XS-3", "alpha", 500, 0, 0);
        ReceivablesManager w;
        QVERIFY(showBills(w));
        QTest::mouseClick(w.ChB_QkSumSalebill, Qt::LeftButton);
        QCOMPARE(w.LV_Main->topLevelItemCount(), 4);
        // The item is kept to be compared after sorting: the rows must be moved and not made anew,
        // or the current customer would be lost.
        QTreeWidgetItem *beta = w.LV_Main->findItems(QStringLiteral("Beta"), Qt::MatchExactly, 1).value(0);
        QVERIFY(beta);
        ListGestures::clickRow(w.LV_Main, beta);
        QCOMPARE(w.LV_Bottom->topLevelItem(0)->text(0), QStringLiteral("XS-1"));
        // Started after the click on the customer, so it counts just the reads that sorting would
        // cause; none is expected.
        QSignalSpy fills(w.LV_Bottom->model(), &QAbstractItemModel::modelReset);
        QHeaderView *header = w.LV_Main->header();
        // Each click goes to the middle of the head, away from its edges, where a press would
        // begin to resize the column. The position is worked out anew for every click.
        for (int column : heads)
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                                     header->height() / 2));
        QStringList order;
        for (int r = 0; r < 3; ++r)
            order << w.LV_Main->topLevelItem(r)->text(1);
        QCOMPARE(order, customers);
        QCOMPARE(w.LV_Main->topLevelItem(3)->text(0), QStringLiteral("[合计]"));
        QCOMPARE(header->sortIndicatorSection(), heads.last());
        // The colours belong to the positions, not to the customers: even rows are white and odd
        // ones blue, the totals row included. They have to be set again after each sort.
        for (int r = 0; r < 4; ++r)
            QCOMPARE(w.LV_Main->topLevelItem(r)->background(0).color(), r % 2 ? QColor(225, 240, 255) : QColor(Qt::white));
        QCOMPARE(w.LV_Main->currentItem(), beta);
        QCOMPARE(w.LV_Main->selectedItems(), QList<QTreeWidgetItem *>{beta});
        QCOMPARE(fills.size(), 0);
        QCOMPARE(w.LV_Bottom->topLevelItem(0)->text(0), QStringLiteral("XS-1"));
        QCOMPARE(env->dialogs.texts(), QStringList());
    }
};

// Supplies main with a QApplication, which the windows need. The moc output is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestReceivables)
#include "tst_receivables.moc"
