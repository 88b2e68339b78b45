// The related-records panel under the module list and the record overview:
// tab tables by rights, the related conditions with bound values, cards,
// the memo tab's read counter, the contact memo and the overview's split
// of activities by date.
#include "listwindowfixture.h"
#include "relatedfixture.h"

#include <listgestures.h>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QLabel>
#include <listrowsmodel.h>
#include <clock.h>
#include <recordactivities.h>
#include <recordoverviewpane.h>
#include <relatedcardlayout.h>
#include <relatedcards.h>
#include <relatedmemo.h>
#include <relatedquery.h>
#include <relatedrecordspanel.h>
#include <relatedtabs.h>
#include <logwatch.h>
#include <modalrunner.h>
#include <moduleform.h>
#include <shippedwindows.h>
#include <testenv.h>

using namespace ListWindowFixture;
using namespace RelatedFixture;

namespace {
// A rights text in which the fifth position alone is zero. Tests that check which rights reached
// an editor use a text that differs from this one.
const QString AllRights = QStringLiteral("11110111111111111111111111");

// Keeps the order of the tabs, so comparing the result checks their positions as well as their
// names.
QStringList captions(const QList<RelatedTab> &tabs)
{
    QStringList c;
    for (const RelatedTab &t : tabs)
        c << t.caption;
    return c;
}

// MIN over an empty table is NULL, which toInt turns into 0; init refuses that value, so the tests
// can rely on a real customer.
int firstCustomer()
{
    return SqlQuery::scalar(QStringLiteral("SELECT MIN(iID) FROM tlcustomercom")).toInt();
}

// Runs a built statement with its own parameters and returns one column in row order. A statement
// that fails to open yields the single entry "<failed>", so a broken query cannot be mistaken for
// one that found no rows.
QStringList rowsOf(const BuiltQuery &bq, const QString &column)
{
    SqlQuery q(bq.sql);
    // Each value is bound by its name, so the order in which the map hands them out does not
    // matter.
    for (auto it = bq.params.cbegin(); it != bq.params.cend(); ++it)
        q.bind(it.key(), it.value());
    QStringList out;
    if (!q.open())
        return {QStringLiteral("<failed>")};
    while (q.next())
        out << q.str(column);
    return out;
}
// Makes the list's row of the record current (the panel follows it).
bool selectRecord(ModuleListWindow *w, int id)
{
    // The model loads its rows in portions. Without fetching the rest, a record beyond the first
    // portion would not be found by the loop below.
    while (w->rowsModel()->canFetchMore({}))
        w->rowsModel()->fetchMore({});
    for (int r = 0; r < w->rowsModel()->rowCount(); ++r)
        if (w->rowsModel()->keyAt(r) == id) {
            w->DB_Main->setCurrentIndex(w->rowsModel()->index(r, 0));
            // Finding the row is not enough: the window itself must report the record as current,
            // because the panel shows what belongs to that record.
            return w->currentRecordId() == id;
        }
    return false;
}
} // namespace

// Tests of the related tabs from the inside out: first the statements, tab lists, cards and memos
// on their own, then the panel and the overview inside a real list window. QTest runs init and
// cleanup around each test function and around each data row, so a test may delete records, change
// rights or alter relations and the next one still starts from what init prepares.
class TestRelatedRecords : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;
    // The customer with the smallest id, looked up anew by init. Tests hang their own contacts,
    // persons and bills on it and expect exact counts, so its related records must start out
    // empty.
    int customer = 0;

private slots:
    // The order matters: the program must be started before routes are registered and the login is
    // made, and the relations and rights must be in place before a test builds tabs from them.
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        // Captions, cards, contact tables and links are what the feature
        // folders declare.
        registerShippedRoutes();
        env->loginAdmin();
        // The rights rows that the tests delete, and the group that tabsByRights passes on, are
        // those of group 1, so the session has to belong to it too.
        session().CurrentUserGroupNo = 1;
        ensureCustomerRelations();
        // The customers and the four modules related to them get a rights row, because a related
        // tab without one is left out. tabsByRights takes the row of 6019 away again to show this.
        for (int m : {6061, 6067, 6019, 6017, 6025})
            grant(m, AllRights);
        customer = firstCustomer();
        QVERIFY(customer > 0);
        // Shipped records of this customer would upset exact expectations such as the single
        // contact and the single bill in panelWalk, so its contacts, persons, bills and quotations
        // are removed first.
        SqlQuery::run(QStringLiteral("DELETE FROM tlsalebusin WHERE iFK6061=:c"), {{QStringLiteral("c"), customer}});
        SqlQuery::run(QStringLiteral("DELETE FROM tlcustlm WHERE iFK6061=:c"), {{QStringLiteral("c"), customer}});
        SqlQuery::run(QStringLiteral("DELETE FROM tlsalebill WHERE iFK6061=:c"), {{QStringLiteral("c"), customer}});
        SqlQuery::run(QStringLiteral("DELETE FROM tlsalechance WHERE iFK6061=:c"), {{QStringLiteral("c"), customer}});
    }
    void cleanup()
    {
        // The windows are held by unique_ptr locals of the test functions, so they are already
        // destroyed when the environment goes away here. A window kept in a member would outlive
        // it.
        delete env;
        env = nullptr;
    }

    // The related conditions: the record's id, the search text and the
    // link statement's key are bound; a "%" of a stored condition stays.
    void relatedConditions_data()
    {
        // The columns mode, link, search, requested and tab fill the input; sql and params are the
        // expected result. params must list the names in the order keys() returns them, with the
        // name that carries the record id first, since the test reads the id through
        // params.first().
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("params");
        // With no link text the statement holds nothing but the id condition and the order, and
        // the id is the one bound value.
        QTest::newRow("plain") << 0 << QString() << QString() << 6061 << 6019
                               << QStringLiteral("SELECT tlsalebusin.* FROM tlsalebusin WHERE (tlsalebusin.iFK6061=:aId) ORDER BY dDATE DESC")
                               << QStringList{QStringLiteral("aId")};
        // A search text is given here, but the condition has no %s to receive it. So aSearch must
        // not be bound, and the % of the stored pattern must come through unchanged.
        QTest::newRow("percent kept") << 0 << QStringLiteral("sName LIKE '拜访%'") << QStringLiteral("x") << 6061 << 6019
                                      << QStringLiteral("SELECT tlsalebusin.* FROM tlsalebusin WHERE (tlsalebusin.iFK6061=:aId) "
                                                        "AND sName LIKE '拜访%' ORDER BY dDATE DESC")
                                      << QStringList{QStringLiteral("aId")};
        // The quotes around %s disappear together with the placeholder: sType='%s' becomes
        // sType=(:aSearch). The apostrophes in the search text then stay part of a value and
        // cannot end a string in the statement.
        QTest::newRow("search place quoted") << 0 << QStringLiteral("sType='%s'") << QStringLiteral("a' OR '1'='1") << 6061 << 6019
                                             << QStringLiteral("SELECT tlsalebusin.* FROM tlsalebusin WHERE (tlsalebusin.iFK6061=:aId) "
                                                               "AND sType=(:aSearch) ORDER BY dDATE DESC")
                                             << QStringList{QStringLiteral("aId"), QStringLiteral("aSearch")};
        // Here %s is only part of the quoted pattern. The bound text is joined in SQL with what
        // remains of it, so '%s%' becomes (:aSearch || '%') and still matches by prefix.
        QTest::newRow("search place in a pattern") << 0 << QStringLiteral("sName LIKE '%s%'") << QStringLiteral("拜") << 6061 << 6019
                                                   << QStringLiteral("SELECT tlsalebusin.* FROM tlsalebusin WHERE (tlsalebusin.iFK6061=:aId) "
                                                                     "AND sName LIKE (:aSearch || '%') ORDER BY dDATE DESC")
                                                   << QStringList{QStringLiteral("aId"), QStringLiteral("aSearch")};
        // This pair of requested module and tab matches the record in either of two link columns.
        // The same name stands in both places, so one bound value serves the whole OR, which is
        // bracketed to keep later conditions from splitting it.
        QTest::newRow("transfers of an account") << 0 << QString() << QString() << 6028 << 6099
                                                 << QStringLiteral("SELECT tlsalebusin.* FROM tlsalebusin WHERE (tlsalebusin.iFK6061=:aId "
                                                                   "OR tlsalebusin.iFKE6061=:aId) ORDER BY dDATE DESC")
                                                 << QStringList{QStringLiteral("aId")};
        // In mode 1 the link text is the complete statement. Neither the id condition nor the
        // order is added, and the id is bound under the statement's own name, MyPKID.
        QTest::newRow("statement") << 1 << QStringLiteral("SELECT * FROM tlsalebusin WHERE iFK6061=:MyPKID") << QString() << 6061 << 6019
                                   << QStringLiteral("SELECT * FROM tlsalebusin WHERE iFK6061=:MyPKID")
                                   << QStringList{QStringLiteral("MyPKID")};
    }
    void relatedConditions()
    {
        QFETCH(int, mode);
        QFETCH(QString, link);
        QFETCH(QString, search);
        QFETCH(int, requested);
        QFETCH(int, tab);
        QFETCH(QString, sql);
        QFETCH(QStringList, params);
        // Table and module stay the same for each row; module 6061 is what gives the link column
        // iFK6061 in the expected statements.
        RelatedQuery::Input in;
        in.table = QStringLiteral("tlsalebusin");
        in.moduleNo = 6061;
        in.requestedModuleNo = requested;
        in.tabModule = tab;
        in.id = 42;
        in.linkMode = mode;
        in.linkText = link;
        in.searchText = search;
        const BuiltQuery q = RelatedQuery::related(in);
        QVERIFY(q.ok());
        QCOMPARE(q.sql, sql);
        QCOMPARE(q.params.keys(), params);
        // The value is checked apart from the names: 42 has to arrive under aId in mode 0 and
        // under MyPKID in mode 1.
        QCOMPARE(q.params.value(params.first()).toInt(), 42);
        if (params.contains(QStringLiteral("aSearch")))
            QCOMPARE(q.params.value(QStringLiteral("aSearch")).toString(), search);
        // An id of 0 means that no record is current. The statement must then be empty in both
        // modes, so a caller has to be ready for an empty sql instead of a query without rows.
        in.id = 0;
        QVERIFY(RelatedQuery::related(in).sql.isEmpty());
    }

    // The conditions run: a stored pattern matches as a pattern, typed text
    // only as text.
    void relatedConditionsRun()
    {
        // The three contacts are chosen to separate the conditions: two belong to the customer
        // with different names and types, while the third would match both the pattern and the
        // type but belongs to the next customer id. It must not appear in a result below.
        const QDate today = Clock::today();
        addContact(900001, customer, QStringLiteral("拜访客户"), today, QStringLiteral("拜访"));
        addContact(900002, customer, QStringLiteral("电话回访"), today.addDays(-3), QStringLiteral("电话"));
        addContact(900003, customer + 1, QStringLiteral("拜访别家"), today, QStringLiteral("拜访"));
        RelatedQuery::Input in;
        in.table = QStringLiteral("tlsalebusin");
        in.moduleNo = 6061;
        in.tabModule = 6019;
        in.id = customer;
        // The newest comes first: today's visit, then the call of three days ago.
        QCOMPARE(rowsOf(RelatedQuery::related(in), QStringLiteral("sName")),
                 (QStringList{QStringLiteral("拜访客户"), QStringLiteral("电话回访")}));
        // Of the two contacts that begin with these characters, the id condition lets one through,
        // so the link text narrows the record's rows and does not replace that condition.
        in.linkText = QStringLiteral("sName LIKE '拜访%'");
        QCOMPARE(rowsOf(RelatedQuery::related(in), QStringLiteral("sName")), QStringList{QStringLiteral("拜访客户")});
        in.linkText = QStringLiteral("sType='%s'");
        // Pasted into the statement, this text would turn the condition into one that is true for
        // each row. Bound, it is compared as a whole with sType and matches nothing; the empty
        // list also shows that the statement ran, since a failure would give "<failed>".
        in.searchText = QStringLiteral("x' OR '1'='1");
        QCOMPARE(rowsOf(RelatedQuery::related(in), QStringLiteral("sName")), QStringList{});
        // The same condition with an ordinary text finds the contact whose type equals it, so the
        // empty result before was not caused by the condition itself.
        in.searchText = QStringLiteral("电话");
        QCOMPARE(rowsOf(RelatedQuery::related(in), QStringLiteral("sName")), QStringList{QStringLiteral("电话回访")});
    }

    // Partner lines and product lines bind the partner id and product number.
    void partnerAndProductLines()
    {
        // The lines carry no partner of their own in this query: they are joined to their bill
        // through iFK6025, and the partner is matched on the bill.
        const BuiltQuery lines = RelatedQuery::partnerLines(7, 6061, 6025);
        QCOMPARE(lines.sql, QStringLiteral("SELECT a.* FROM tlsaleprolit AS a,tlsalebill AS b WHERE (a.iFK6025=b.iID) "
                                           "AND (b.iFK6061=:aId) ORDER BY a.dDate DESC"));
        QCOMPARE(lines.params.value(QStringLiteral("aId")).toInt(), 7);
        // A module for which no lines are defined gives an empty statement, not an error.
        QVERIFY(RelatedQuery::partnerLines(7, 6061, 6019).sql.isEmpty());
        QCOMPARE(RelatedQuery::lineModule(6071), 7011);
        // The apostrophe in the product number shows that it is bound: the statement holds :aNo,
        // and the value comes back unchanged from the parameters.
        const BuiltQuery product = RelatedQuery::productLines(7012, QStringLiteral("P'01"), QStringLiteral("主仓"));
        QCOMPARE(product.sql, QStringLiteral("SELECT a.* FROM tjExpoProLit AS a WHERE (a.sNo=:aNo) AND (a.swarehouse=:aWarehouse) "
                                             "ORDER BY a.dDate DESC"));
        QCOMPARE(product.params.value(QStringLiteral("aNo")).toString(), QStringLiteral("P'01"));
        // Whether rows are found is left open, as no such product is set up here. The check is
        // that the statement runs against the real table and columns.
        QVERIFY(rowsOf(product, QStringLiteral("sNo")) != QStringList{QStringLiteral("<failed>")});
        QVERIFY(RelatedQuery::productLines(6019, QStringLiteral("x"), QString()).sql.isEmpty());
    }

    // Tabs: only related modules the group has a rights row for, unless
    // every module is asked for; fixed captions; other values give none.
    void tabsByRights_data()
    {
        // allModules is 0 for tabs by rights and 1 for each related module; 2 stands for a value
        // outside these. contactsGranted concerns module 6019, the business contacts, and not the
        // contact persons of 6067.
        QTest::addColumn<int>("allModules");
        QTest::addColumn<bool>("contactsGranted");
        QTest::addColumn<QStringList>("expected");
        const QString memo = QStringLiteral("备注");
        QTest::newRow("granted") << 0 << true
                                 << QStringList{memo, QStringLiteral("客户联系人"), QStringLiteral("商务联系"),
                                                QStringLiteral("商机报价"), QStringLiteral("销售单")};
        // The tab without a rights row drops out and the remaining ones close up in their usual
        // order, so a tab's index depends on the rights.
        QTest::newRow("no rights row") << 0 << false
                                       << QStringList{memo, QStringLiteral("客户联系人"), QStringLiteral("商机报价"),
                                                      QStringLiteral("销售单")};
        // Here the rights row is missing as in the row before, yet the tab is back, because asking
        // for each module skips the look at the rights.
        QTest::newRow("all modules") << 1 << false
                                     << QStringList{memo, QStringLiteral("客户联系人"), QStringLiteral("商务联系"),
                                                    QStringLiteral("商机报价"), QStringLiteral("销售单")};
        // The memo tab does not come from the relations, so it remains when no related module is
        // read.
        QTest::newRow("no relation query") << 2 << true << QStringList{memo};
    }
    void tabsByRights()
    {
        QFETCH(int, allModules);
        QFETCH(bool, contactsGranted);
        QFETCH(QStringList, expected);
        // The shipped relations give a customer thirteen tabs, as partnerTabs expects. They are
        // cut down here so that the lists above stay short and do not change with the shipped
        // data.
        onlyCustomerRelations();
        if (!contactsGranted)
            SqlQuery::run(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iSerNo=6019 AND iUserGroupNo=1"));
        const QList<RelatedTab> tabs = RelatedTabs::forModule(6061, QStringLiteral("tlcustomercom"), 1, allModules);
        QCOMPARE(captions(tabs), expected);
        // The memo tab is marked by module -1 and works on the list's own table, so code that
        // walks the tabs must not take its module number for a real one.
        QCOMPARE(tabs.first().moduleNo, -1);
        QCOMPARE(tabs.first().table, QStringLiteral("tlcustomercom"));
        // The row without a relation query has the memo tab alone, and reading index 1 there would
        // go past the end of the list.
        if (tabs.size() > 1) {
            QCOMPARE(tabs.at(1).table, QStringLiteral("tlcustlm"));
            QCOMPARE(tabs.at(1).keyColumn, QStringLiteral("iID"));
            QCOMPARE(tabs.at(1).linkMode, 0);
            // The first related tab, the contact persons, is governed by the rights of its own
            // module here; in a personal view a tab can name the view's module instead.
            QCOMPARE(tabs.at(1).rightsModule, 6067);
        }
    }

    // The personal views list fixed modules; a contacts tab is always shown,
    // the others only when their own view is in the user's module tree.
    void viewTabs()
    {
        // (service orders, when installed, hide behind their own view here)
        const QList<RelatedTab> all = RelatedTabs::forView(6104, QStringLiteral("tlcustomercom"), [](int m) { return m != 6109; });
        // The predicate tells whether a view is in the user's module tree. Refusing 6109 alone
        // hides the service orders and leaves the rest. The order also differs from the customers'
        // own list: the bills stand before the business contacts.
        QCOMPARE(captions(all), (QStringList{QStringLiteral("备注"), QStringLiteral("客户联系人"), QStringLiteral("销售单"),
                                             QStringLiteral("商务联系"), QStringLiteral("商机报价")}));
        // The bills and the business contacts take their rights from the personal views 6102 and
        // 6108, not from the modules 6025 and 6019 whose records they show.
        QCOMPARE(all.at(2).rightsModule, 6102);
        QCOMPARE(all.at(3).rightsModule, 6108);
        // With each view refused, the memo and the contact persons remain, as neither of them
        // depends on the predicate.
        const QList<RelatedTab> none = RelatedTabs::forView(6104, QStringLiteral("tlcustomercom"), [](int) { return false; });
        QCOMPARE(captions(none), (QStringList{QStringLiteral("备注"), QStringLiteral("客户联系人")}));
    }

    // The dates are laid out around a fixed day, 2026-03-10, and that same day is passed to
    // daysText in the test. The two must be changed together; the real date plays no part.
    void daysText_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("text");
        const QDate d(2026, 3, 10);
        QTest::newRow("today at midnight") << QDateTime(d, QTime(0, 0)) << QStringLiteral("今天");
        // Whole calendar days are counted, not spans of 24 hours: 15:30 on the day itself is still
        // today, and 00:00 on the day before is already one day ago.
        QTest::newRow("today later") << QDateTime(d, QTime(15, 30)) << QStringLiteral("今天");
        QTest::newRow("yesterday") << QDateTime(d.addDays(-1), QTime(0, 0)) << QStringLiteral("1天前");
        QTest::newRow("a week ago") << QDateTime(d.addDays(-7), QTime(9, 0)) << QStringLiteral("7天前");
        // Later dates use another ending, so the sign of the difference shows in the wording and
        // not as a negative number.
        QTest::newRow("tomorrow") << QDateTime(d.addDays(1), QTime(8, 0)) << QStringLiteral("1天后");
    }
    void daysText()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, text);
        QCOMPARE(RelatedCards::daysText(when, QDate(2026, 3, 10)), text);
    }

    // The colour is derived from the card's text, the module of its tab and the selection. The
    // rows fix which marks in the text count on which tab.
    void headerColor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("woman") << QStringLiteral("姓名：李丽 (女)") << 6067 << false << QColor(0xFF, 0xE6, 0xBF);
        // Same text and tab as the row before, so the selection alone accounts for the stronger
        // shade.
        QTest::newRow("woman selected") << QStringLiteral("姓名：李丽 (女)") << 6067 << true << QColor(0xFF, 0xCC, 0x69);
        QTest::newRow("man") << QStringLiteral("姓名：王强 (男)") << 6068 << false << QColor(0xB3, 0xD3, 0xFF);
        // On the business contacts' tab it is the mark in square brackets that gives the blue, the
        // same blue that a man's card has on a persons' tab.
        QTest::newRow("contact going on") << QStringLiteral("今天：拜访\r\n2026 拜访 [进行中]") << 6019 << false
                                          << QColor(0xB3, 0xD3, 0xFF);
        // The text contains the character for a woman, but 6019 is not a tab of persons, so it
        // must not colour the card. With no other mark in it the header stays grey.
        QTest::newRow("sex only counts for persons") << QStringLiteral("女装订单") << 6019 << false << QColor(0xC0, 0xC0, 0xC0);
    }
    void headerColor()
    {
        QFETCH(QString, text);
        QFETCH(int, tab);
        QFETCH(bool, selected);
        QFETCH(QColor, colour);
        QCOMPARE(RelatedCards::headerColor(text, tab, selected), colour);
    }

    // A card's parts measured from its font: the header's two lines never
    // overlap and, at the card's least size, every line is shown whole, at
    // small and large fonts and at several screen resolutions.
    void cardLayout_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<QStringList>("lines");
        // A card has four lines in a fixed order: the title and the subtitle, which share the
        // header, then the detail line, then the memo.
        const QStringList contact{QStringLiteral("2天前：上门拜访"), QStringLiteral("2026-03-08 09:30 拜访 [进行中]"),
                                  QStringLiteral("  单位：上海光华化工有限公司 联系人：王经理"), QStringLiteral("谈价格")};
        const QStringList person{QStringLiteral("姓名：欧阳明华 (男)"), QStringLiteral("采购部 总经理助理 2026-01-05"),
                                 QStringLiteral("  手机：13900000000    邮件：ouyang.minghua@example.com.cn"),
                                 QStringLiteral("爱喝茶")};
        // The title has 33 characters, far more than the other lines, so it is the part that
        // decides how wide the least size has to become.
        const QStringList longName{QStringLiteral("姓名：") + QString(30, QChar(0x738B)), QStringLiteral("销售部 经理 2026-01-05"),
                                   QString(), QString()};
        // Three of the four lines are empty. The parts must keep their height even so, or cards
        // with little text would collapse.
        const QStringList bare{QStringLiteral("姓名：李"), QString(), QString(), QString()};
        // Six pairs of resolution and point size with four cards each give 24 rows, from 6 points
        // at 72 dpi up to 20 points at 192 dpi, so no fixed pixel height could satisfy them
        // together.
        for (const auto &[dpi, pt] : {std::pair{96, 9}, std::pair{96, 14}, std::pair{144, 9}, std::pair{192, 9},
                                      std::pair{192, 20}, std::pair{72, 6}}) {
            const QByteArray at = QByteArray::number(dpi) + "dpi " + QByteArray::number(pt) + "pt";
            QTest::newRow(at + " contact") << dpi << pt << contact;
            QTest::newRow(at + " person") << dpi << pt << person;
            QTest::newRow(at + " long name") << dpi << pt << longName;
            QTest::newRow(at + " bare") << dpi << pt << bare;
        }
    }
    void cardLayout()
    {
        QFETCH(int, dpi);
        QFETCH(int, pointSize);
        QFETCH(QStringList, lines);
        // The image is never drawn on. It serves as the device that font metrics are measured
        // against, which allows resolutions other than that of the screen. Qt takes dots per
        // metre, and an inch is 0.0254 m, so 96 dpi becomes 96 / 0.0254, rounded to 3780.
        QImage device(10, 10, QImage::Format_RGB32);
        device.setDotsPerMeterX(qRound(dpi / 0.0254));
        device.setDotsPerMeterY(qRound(dpi / 0.0254));
        QFont font = QApplication::font();
        font.setPointSize(pointSize);
        QFont bold = font;
        bold.setBold(true);
        // The normal and the bold face can differ in height, so the taller one sets the room that
        // a text line must have.
        const int textHeight = std::max(QFontMetrics(font, &device).height(), QFontMetrics(bold, &device).height());
        const QSize least = RelatedCardLayout::minimumSize(font, lines, &device);
        // However small the font or short the text, a card does not get smaller than 200 by 80;
        // the bare card at 6 points and 72 dpi depends on this floor.
        QVERIFY(least.width() >= 200 && least.height() >= 80);
        // Whole at the least size, and overlapping nowhere at that size, in a
        // wider card and in one too narrow for the header.
        for (const int width : {least.width(), least.width() + 150, 150}) {
            // The card starts at (7, 11) and not at the origin, so a part that is placed without
            // adding the card's own corner falls outside it and is noticed.
            const QRect card(7, 11, width, least.height());
            const RelatedCardLayout l(font, card, lines, &device);
            QVERIFY2(!l.line1.intersects(l.line2), qPrintable(QStringLiteral("width %1").arg(width)));
            // At a width of 150 the header may have no room left for one of its lines. The part
            // may then shrink to nothing, but its width must not turn negative.
            QVERIFY(l.line1.width() >= 0 && l.line2.width() >= 0);
            for (const QRect &part : {l.line1, l.line2})
                if (!part.isEmpty())
                    QVERIFY(l.header.contains(part));
            // These heights must hold for the narrow card as well, since its height is still the
            // least height. Lack of width may shorten a text but must not squeeze a line.
            QVERIFY(l.line1.height() >= textHeight && l.line3.height() >= textHeight && l.label.height() >= textHeight);
            QVERIFY(l.header.height() > textHeight);
            // From top to bottom come the header with the rule inside it, the detail line under
            // the rule, and then the label and the memo side by side from the same top edge.
            QVERIFY(l.ruleY <= l.header.bottom() && l.line3.top() > l.ruleY);
            QVERIFY(l.label.top() > l.line3.bottom() && l.memo.top() == l.label.top());
            // The tolerance lets the memo share up to two pixel columns with the label.
            // QRect::right() is the last column inside the rectangle, so a memo that begins right
            // after it passes in any case.
            QVERIFY(l.memo.left() > l.label.right() - 2);
            for (const QRect &part : {l.header, l.line3, l.label, l.memo})
                QVERIFY(part.isEmpty() || card.contains(part));
            // From the least width on, no text may be shortened, and the memo has room for at
            // least two lines.
            if (width >= least.width()) {
                QCOMPARE(l.text1, lines.value(0));
                QCOMPARE(l.text2, lines.value(1));
                QCOMPARE(l.text3, lines.value(2));
                QVERIFY(l.memo.height() >= 2 * textHeight);
            } else if (QFontMetrics(bold, &device).horizontalAdvance(lines.value(0)) > l.line1.width()) {
                // Checked only when the bold title really is wider than its part; a short title in
                // the narrow card may stay whole.
                QVERIFY(l.text1 != lines.value(0)); // shortened, not run into line 2
            }
        }
    }

    void cards()
    {
        // The day is taken once and used both for the records and for the loading, so the day
        // counts in the expected texts cannot drift apart.
        const QDate today = Clock::today();
        addContact(900011, customer, QStringLiteral("上门拜访"), today.addDays(-2), QStringLiteral("拜访"), QStringLiteral("谈价格"));
        addContact(900012, customer, QStringLiteral("寄样品"), today.addDays(3), QStringLiteral("快递"));
        QList<RelatedCards::Card> c;
        QVERIFY(RelatedCards::loadContactCards(customer, 6061, today, c));
        QCOMPARE(c.size(), 2);
        // The cards run from the latest date to the earliest: the parcel three days ahead comes
        // before the visit two days ago.
        QCOMPARE(c.at(0).id, 900012);
        QCOMPARE(c.at(0).lines.at(0), QStringLiteral("3天后：寄样品"));
        // The four lines are compared literally, including the two leading blanks of the detail
        // line. The midnight time, the company and the contact in them come from the record that
        // addContact writes.
        QCOMPARE(c.at(1).lines, (QStringList{QStringLiteral("2天前：上门拜访"),
                                             today.addDays(-2).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00 拜访 [进行中]"),
                                             QStringLiteral("  单位：某公司 联系人：王经理"), QStringLiteral("谈价格")}));
        addPerson(900021, customer, QStringLiteral("李丽"), QStringLiteral("女"), QStringLiteral("采购部"));
        // This person has no sex entered, so the title must end after the name, without empty
        // brackets.
        addPerson(900022, customer, QStringLiteral("王强"), QString(), QStringLiteral("财务部"));
        QVERIFY(RelatedCards::loadPersonCards(customer, 6061, c));
        // The list still held the two contact cards, so a count of two shows that loading replaces
        // the contents and does not append to them.
        QCOMPARE(c.size(), 2);
        // In the order of their departments (财 before 采).
        QCOMPARE(c.at(0).lines.value(0), QStringLiteral("姓名：王强"));
        QCOMPARE(c.at(1).lines.value(0), QStringLiteral("姓名：李丽 (女)"));
        QCOMPARE(c.at(1).lines.value(1), QStringLiteral("采购部 经理 2026-01-05"));
        QCOMPARE(c.at(1).lines.value(2), QStringLiteral("  手机：13900000000    邮件：a@b.cn"));
        // An owner of 0 is not a failure: the call succeeds and leaves the list empty, clearing
        // the persons loaded before.
        QVERIFY(RelatedCards::loadPersonCards(0, 6061, c));
        QVERIFY(c.isEmpty());
    }

    // A knowledge-base entry counts one reading each time its memo is
    // shown, the same record shown again too.
    void readCounter()
    {
        SqlQuery::run(QStringLiteral("INSERT INTO tlservhelplib (iID, sName, sMemo, iReadCou) VALUES (990001, 'A', '答案A', 0), "
                                        "(990002, 'B', '答案B', 0)"));
        // Reads the counter directly from the table, so that looking at it does not count as a
        // reading.
        auto reads = [](int id) {
            return SqlQuery::scalar(QStringLiteral("SELECT iReadCou FROM tlservhelplib WHERE iID=:i"), {{QStringLiteral("i"), id}}).toInt();
        };
        const auto load = [](int id) {
            return RelatedMemo::load(QStringLiteral("tlservhelplib"), QStringLiteral("iID"), id, QStringLiteral("sMemo"));
        };
        QCOMPARE(load(990001), QStringLiteral("答案A"));
        load(990001);
        // Two loads so far, the one inside the comparison and the one after it, both of the same
        // record; the repetition must not be skipped.
        QCOMPARE(reads(990001), 2);
        load(990002);
        load(990001);
        // The third reading of the first entry. Visiting the other one in between neither resets
        // this counter nor adds to it.
        QCOMPARE(reads(990001), 3);
        QCOMPARE(reads(990002), 1);
        // Other tables count nothing; no record shows an empty memo.
        QCOMPARE(RelatedMemo::load(QStringLiteral("tlcustomercom"), QStringLiteral("iID"), -1, QStringLiteral("sMemo")), QString());
    }

    void contactMemoSave()
    {
        addContact(900031, customer, QStringLiteral("回访"), Clock::today(), QStringLiteral("电话"), QStringLiteral("旧"));
        // The blanks around the text are there to be trimmed; the stored memo is compared without
        // them below.
        QVERIFY(RelatedMemo::saveContactMemo(900031, QStringLiteral("  新的内容  ")));
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT sMemo FROM tlsalebusin WHERE iID=900031")).toString(),
                 QStringLiteral("新的内容"));
        // An update that meets no record must be reported as a failure, so that the user is not
        // told that something was saved.
        QVERIFY(!RelatedMemo::saveContactMemo(123456789, QStringLiteral("x")));
    }

    // Activities from today on are the future ones; each tab keeps its own
    // link condition; a table without dDate ends the list there.
    void activitiesByDate()
    {
        // Limits the tabs to five, which the indexes below rely on: 0 is the memo, 1 the persons,
        // 2 the business contacts, 3 the quotations and 4 the bills.
        onlyCustomerRelations();
        const QDate today = Clock::today();
        addContact(900041, customer, QStringLiteral("今天拜访"), today, QStringLiteral("拜访"));
        addContact(900042, customer, QStringLiteral("昨天电话"), today.addDays(-1), QStringLiteral("电话"));
        addContact(900043, customer, QStringLiteral("下周拜访"), today.addDays(7), QStringLiteral("拜访"));
        addBill(900051, customer, QStringLiteral("XS-1"), today.addDays(-10));
        QList<RelatedTab> tabs = RelatedTabs::forModule(6061, QStringLiteral("tlcustomercom"), 1, 0);
        // Puts the tab's caption before the record's name, so the comparisons show both the order
        // and the tab that each activity came from.
        auto names = [](const QList<RecordActivities::Activity> &a) {
            QStringList n;
            for (const auto &x : a)
                n << x.caption + QLatin1Char(':') + x.name;
            return n;
        };
        // Today's contact belongs to the future part, although its day has begun. The later date
        // comes first.
        QCOMPARE(names(RecordActivities::load(tabs, 6061, 6061, customer, today, RecordActivities::Future, 1012)),
                 (QStringList{QStringLiteral("商务联系:下周拜访"), QStringLiteral("商务联系:今天拜访")}));
        // The activities are gathered tab by tab and not merged by date. In this data, yesterday's
        // contact stands before the bill of ten days ago, which agrees with the order of the tabs.
        QCOMPARE(names(RecordActivities::load(tabs, 6061, 6061, customer, today, RecordActivities::Past, 1012)),
                 (QStringList{QStringLiteral("商务联系:昨天电话"), QStringLiteral("销售单:销售XS-1")}));
        // The contacts tab's own condition.
        tabs[2].linkText = QStringLiteral("sType='拜访'");
        // The past contact is a phone call and no longer meets the condition, while the bill
        // stays, because the condition belongs to the contacts' tab alone.
        QCOMPARE(names(RecordActivities::load(tabs, 6061, 6061, customer, today, RecordActivities::Past, 1012)),
                 QStringList{QStringLiteral("销售单:销售XS-1")});
        // A related table without dDate ends the list at that tab.
        SqlQuery::run(QStringLiteral("CREATE TABLE tlnodate (iID INTEGER PRIMARY KEY, sName TEXT, iFK6061 INTEGER)"));
        RelatedTab broken;
        broken.caption = QStringLiteral("无日期");
        broken.table = QStringLiteral("tlnodate");
        broken.moduleNo = 9999;
        // The link column iFK6061 exists in the new table, so the ordinary link condition fits and
        // the missing dDate is the one thing that can fail.
        broken.linkMode = 0;
        broken.linkText.clear();
        // Placed ahead of the contacts and the bills. The bill would still qualify as past, so the
        // empty result shows that the tabs after the failing one are not read.
        tabs.insert(2, broken);
        // The failing statement is expected to reach the log with this table's name, so the
        // expectation has to exist before the load that causes it.
        LogWatch::Expect failed(QStringLiteral("tlnodate"));
        QCOMPARE(names(RecordActivities::load(tabs, 6061, 6061, customer, today, RecordActivities::Past, 1012)), QStringList{});
    }

    // The panel follows the current customer through its tabs.
    // Without the right, adding or editing on a tab names the tab.
    void refusalsNameTheTab_data()
    {
        // The button is given by its object name, which the test uses to find it in the panel.
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("withRow");   // a related row is current
        QTest::addColumn<QString>("message");
        const QString tail = QStringLiteral("\n，请先到辅助系统之[系统用户授权]模块授权后再使用");
        QTest::newRow("add") << "Sbtn_New" << true << QStringLiteral("您没有被授予新增[商务联系]记录的权限") + tail;
        QTest::newRow("edit") << "Sbtn_Edit" << true << QStringLiteral("您没有被授予编辑[商务联系]记录的权限") + tail;
        // With no current row, the edit button acts as the add button, so the refusal speaks of
        // adding.
        QTest::newRow("edit without a row adds")
            << "Sbtn_Edit" << false << QStringLiteral("您没有被授予新增[商务联系]记录的权限") + tail;
    }
    void refusalsNameTheTab()
    {
        QFETCH(QString, button);
        QFETCH(bool, withRow);
        QFETCH(QString, message);
        onlyCustomerRelations();
        // The rights text is the full one here; it is the values after it that withhold adding and
        // editing. The module keeps its rights row, without which the tab would not be shown at
        // all.
        grant(6019, AllRights, 0, 0, 1);
        if (withRow)
            addContact(900072, customer, QStringLiteral("电话"), Clock::today(), QStringLiteral("拜访"), QString());
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 0));
        showAll(w.get());
        RelatedRecordsPanel *p = w->RelatedPanel;
        QVERIFY(selectRecord(w.get(), customer));
        w->ShowRelatedPanel(true);
        p->setCurrentTab(2);
        // The contacts open as cards by default. The test works on grid rows, so it has to switch
        // first.
        p->ToggleView(false);
        QCOMPARE(p->TabCtr_CenterBottom->tabText(2), QStringLiteral("商务联系"));
        // init removed the customer's contacts, so the grid is empty unless the test added its
        // own. An unexpected row would turn the last case into an edit.
        QCOMPARE(p->rowCount(), withRow ? 1 : 0);
        if (withRow)
            p->DBGrid_CenterBottom->setCurrentIndex(p->DBGrid_CenterBottom->model()->index(0, 0));
        // Messages from opening the window must not count, as the comparison below demands exactly
        // one text.
        env->dialogs.clear();
        p->findChild<QToolButton *>(button)->click();
        QCOMPARE(env->dialogs.texts(), QStringList{message});
        QCOMPARE(env->dialogs.calls().last().title, QStringLiteral("提示"));
    }

    // The user's own customers add and edit a customer's contacts from
    // their tab with the view's rights, also for a group without a rights
    // row for the contacts; the customers' own list asks the contacts' new
    // and edit rights.
    void myViewOpensContactsWithItsRights_data()
    {
        // Both rows show the same customers; requested decides whether the list is opened as the
        // personal view 6104 or as the customers' own module.
        QTest::addColumn<int>("requested");
        QTest::addColumn<bool>("opens");
        QTest::newRow("my customers") << 6104 << true;
        QTest::newRow("the customers' list") << 6061 << false;
    }
    void myViewOpensContactsWithItsRights()
    {
        QFETCH(int, requested);
        QFETCH(bool, opens);
        // Differs from AllRights by the zero next to last, so an editor that reports this text
        // must have received the view's rights and not those granted in init.
        const QString viewRights = QStringLiteral("11110111111111111111111101");
        grant(requested, viewRights);
        registerShippedWindows();
        // When the editor is to open, the contacts' own rights row is removed, so the view's
        // rights are the sole source left. Otherwise the row stays, but adding and editing are
        // withheld.
        if (opens)
            SqlQuery::run(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iSerNo=6067 AND iUserGroupNo=1"));
        else
            grant(6067, AllRights, 0, 0, 0);
        // The personal view lists the customers of the current user, so the customer is assigned
        // to that user before the window opens; otherwise selectRecord would not find it.
        SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sResponPeople=:u, sWritePeople=:u WHERE iID=:c"),
                      {{QStringLiteral("u"), session().CurrentUserDbName}, {QStringLiteral("c"), customer}});
        addPerson(900081, customer, QStringLiteral("周敏"), QStringLiteral("女"), QStringLiteral("财务部"));
        QList<QPair<int, QString>> opened;   // record id, rights text
        // Stands in for the modal run of a dialog: it notes the record and the rights text of a
        // contact editor and closes it at once. Without it the clicks below would wait for a user.
        ModalRunner::setRunner([&opened](QDialog *d) {
            if (const auto *f = dynamic_cast<ModuleForm *>(d); f && f->ModuleNo == 6067)
                opened << qMakePair(f->RecordId, f->RightsText);
            return int(QDialog::Rejected);
        });
        std::unique_ptr<ModuleListWindow> w(openModule(requested, 6061, 0));
        w->show();
        showAll(w.get());
        RelatedRecordsPanel *p = w->RelatedPanel;
        QVERIFY(selectRecord(w.get(), customer));
        w->ShowRelatedPanel(true);
        // The tab is looked up by the module number kept in its data, because its position and
        // caption can differ between the view and the list.
        int contacts = -1;
        for (int t = 0; t < p->TabCtr_CenterBottom->count(); ++t)
            if (p->TabCtr_CenterBottom->tabData(t).toInt() == 6067)
                contacts = t;
        // Index 0 is the memo tab, so a found contact tab must lie above it; -1 means that there
        // was none.
        QVERIFY(contacts > 0);
        p->setCurrentTab(contacts);
        p->ToggleView(false);
        QCOMPARE(p->rowCount(), 1);
        // The mouse events below are aimed at positions on the screen widgets, which have their
        // final layout only once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        env->dialogs.clear();
        QTest::mouseClick(p->Sbtn_New, Qt::LeftButton);
        QTest::qWait(20);
        // visualRect is given in the viewport's coordinates, which is why the clicks go to the
        // viewport and not to the grid itself.
        const QRect row = p->DBGrid_CenterBottom->visualRect(p->DBGrid_CenterBottom->model()->index(0, 0));
        QTest::mouseClick(p->DBGrid_CenterBottom->viewport(), Qt::LeftButton, {}, row.center());
        ListGestures::doubleClickAt(p->DBGrid_CenterBottom->viewport(), row.center());
        // The runner refers to the local list opened, so it must not stay installed once this test
        // has ended.
        ModalRunner::setRunner({});
        if (opens) {
            QCOMPARE(env->dialogs.texts().join('|'), QString());
            // The add button opens the editor with record 0, which stands for a new one, and the
            // double click opens it with the person's own id; both carry the view's rights.
            const QList<QPair<int, QString>> expected{{0, viewRights}, {900081, viewRights}};
            QCOMPARE(opened, expected);
        } else {
            QCOMPARE(opened.size(), 0);
            const QString tail = QStringLiteral("\n，请先到辅助系统之[系统用户授权]模块授权后再使用");
            // One refusal for each gesture, in the order they were made: first the add button,
            // then the double click. The caption is read from the tab so that the message must
            // name what the user sees there.
            QCOMPARE(env->dialogs.texts(),
                     (QStringList{QStringLiteral("您没有被授予新增[") + p->TabCtr_CenterBottom->tabText(contacts)
                                      + QStringLiteral("]记录的权限") + tail,
                                  QStringLiteral("您没有被授予编辑[") + p->TabCtr_CenterBottom->tabText(contacts)
                                      + QStringLiteral("]记录的权限") + tail}));
        }
    }

    // Walks through the tabs of one window in sequence. Later steps build on earlier ones: the
    // switch from cards to grid made on the persons' tab is what lets the contacts' tab show rows
    // at once.
    void panelWalk()
    {
        onlyCustomerRelations();
        const QDate today = Clock::today();
        // One record for each tab that is visited, so each count of 1 further down refers to a
        // known record.
        addPerson(900061, customer, QStringLiteral("李丽"), QStringLiteral("女"), QStringLiteral("采购部"));
        addContact(900062, customer, QStringLiteral("上门拜访"), today, QStringLiteral("拜访"), QStringLiteral("带样品"));
        addBill(900063, customer, QStringLiteral("XS-9"), today.addDays(-1));
        SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sMemo='重要客户' WHERE iID=:c"), {{QStringLiteral("c"), customer}});
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 0));
        showAll(w.get());
        RelatedRecordsPanel *p = w->RelatedPanel;
        // The memo and the four related modules make five tabs, which the fixed indexes below
        // depend on.
        QCOMPARE(p->TabCtr_CenterBottom2->count(), 5);
        QCOMPARE(p->TabCtr_CenterBottom->tabData(2).toInt(), 6019);
        QVERIFY(selectRecord(w.get(), customer));
        w->ShowRelatedPanel(true);
        // The pages of this stack are 0 for the memo, 1 for the grid and 2 for the cards.
        QCOMPARE(p->Nb_CenterBottom->currentIndex(), 0);
        QCOMPARE(p->Memo_CenterBottom->toPlainText(), QStringLiteral("重要客户"));
        // The memo tab shows the customer's own record and has no related module, so there is
        // nothing to add.
        QVERIFY(!p->Sbtn_New->isEnabled());
        // Contacts as cards (the default view), then as a grid.
        p->setCurrentTab(1);
        QCOMPARE(p->Nb_CenterBottom->currentIndex(), 2);
        QCOMPARE(p->lbDays->count(), 1);
        QCOMPARE(p->Sbtn_New->text(), QStringLiteral("添联系人"));
        QTest::qWait(100);
        QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("related_contact_cards")));
        // Each card is at least as large as its contents need, two to a row
        // when two fit, and follows the list's width and font.
        auto cardFits = [p] {
            // The least size is measured with the list's own font and device and from the item's
            // text, whose lines are joined with a carriage return and a line feed. So the check
            // follows a change of font.
            const QSize least = RelatedCardLayout::minimumSize(
                p->lbDays->font(), p->lbDays->item(0)->text().split(QStringLiteral("\r\n")), p->lbDays);
            const QRect shown = p->lbDays->visualItemRect(p->lbDays->item(0));
            // In a narrow panel a card may fall short of its least width, but then it has to use
            // the viewport except for 8 pixels. The cell being wider than the card keeps a gap
            // between neighbours.
            return shown.width() >= std::min(least.width(), p->lbDays->viewport()->width() - 8)
                   && shown.height() >= least.height() && p->lbDays->gridSize().width() > shown.width();
        };
        QVERIFY(cardFits());
        QVERIFY(p->lbDays->gridSize().width() * 2 <= p->lbDays->width());
        const QFont normal = p->lbDays->font();
        QFont big = normal;
        // A font set in pixels reports -1 as its point size; doubling that would be meaningless,
        // so its pixel size is doubled instead.
        if (big.pointSizeF() > 0)
            big.setPointSizeF(big.pointSizeF() * 2);
        else
            big.setPixelSize(big.pixelSize() * 2);
        p->lbDays->setFont(big);
        // Refreshing builds the cards anew, so their sizes are worked out from the font that was
        // just set.
        p->Sbtn_Refresh->click();
        QVERIFY(cardFits());
        w->resize(w->width() + 300, w->height());
        // Lets the resize events be handled, since the cards follow the new width only after them.
        QTest::qWait(50);
        QVERIFY(cardFits());
        QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("related_contact_cards_large_font")));
        p->lbDays->setFont(normal);
        p->ToggleView(false);
        QCOMPARE(p->Nb_CenterBottom->currentIndex(), 1);
        QCOMPARE(p->rowCount(), 1);
        QCOMPARE(p->cell(0, QStringLiteral("sName")), QStringLiteral("李丽"));
        // The choice between cards and grid is kept in the settings of the list, where 1 now
        // stands for the grid.
        QCOMPARE(w->ReadSetting(QStringLiteral("qvfmbotview2")), QStringLiteral("1"));
        // Business contacts in the grid show the side memo; saving writes it.
        p->setCurrentTab(2);
        QCOMPARE(p->rowCount(), 1);
        // The window is shown at this point because the next step clicks a row with the mouse,
        // which needs an exposed window.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        ListGestures::clickRow(p->DBGrid_CenterBottom, 0);
        QVERIFY(!p->Pnl_Memo_DBG_CrB_Extra->isHidden());
        QCOMPARE(p->Memo_DBG_CrB_Extra->toPlainText(), QStringLiteral("带样品"));
        p->Memo_DBG_CrB_Extra->setPlainText(QStringLiteral("已签约"));
        // Writes the text of the side memo to the contact that is current in the grid, hence the
        // click on its row before.
        QVERIFY(p->SaveContactMemo());
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("信息保存成功"));
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT sMemo FROM tlsalebusin WHERE iID=900062")).toString(),
                 QStringLiteral("已签约"));
        QTest::qWait(100);
        QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("related_business_contacts")));
        // Sales bills offer the lines of all the customer's bills.
        p->setCurrentTab(4);
        QCOMPARE(p->Sbtn_New->text(), QStringLiteral("销售开单"));
        // On the bills' tab a second tab bar switches between the bills themselves and their
        // lines.
        QVERIFY(!p->TabCtrl_BotForDBBtC->isHidden());
        QCOMPARE(p->rowCount(), 1);
        p->TabCtrl_BotForDBBtC->setCurrentIndex(1);
        // Lines belong to a bill and cannot be added from here, so the button goes off although
        // the bills' own view allows it.
        QVERIFY(!p->Sbtn_New->isEnabled());
        // The status text must follow the inner tab: the one bill has no lines, so the count falls
        // from 1 to 0.
        QCOMPARE(w->StatusPanels[4]->text(), QStringLiteral("相关记录0条"));
        QTest::qWait(100);
        QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("related_panel")));

        // The overview: fields of the record and its activities by date.
        p->setCurrentTab(0);
        QVERIFY(w->Overview->MMN_StViZhClick());
        QVERIFY(w->Overview->isOpen());
        QVERIFY(w->Overview->Lbl_infoshowsName->text().startsWith(QStringLiteral("名称:")));
        // Each activity takes two top-level items, the caption being on the first and the name on
        // the second, so one contact makes two.
        QCOMPARE(w->Overview->LV_showinfoClat->topLevelItemCount(), 2);   // today's contact
        QCOMPARE(w->Overview->LV_showinfoClat->topLevelItem(0)->text(0), QStringLiteral("商务联系"));
        // The contact person (entered in January) and yesterday's bill.
        QCOMPARE(w->Overview->LV_showinfoCbef->topLevelItemCount(), 4);
        // With two items to an activity, the names stand at the odd indexes: 1 for the person from
        // the first related tab and 3 for the bill from the last.
        QCOMPARE(w->Overview->LV_showinfoCbef->topLevelItem(1)->text(1), QStringLiteral("李丽"));
        QCOMPARE(w->Overview->LV_showinfoCbef->topLevelItem(3)->text(1), QStringLiteral("销售XS-9"));
        QTest::qWait(100);
        QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("record_overview")));
        w->Overview->leave();
        QVERIFY(!w->Overview->isOpen());
        // Leaving the overview has to bring back the left pane as well.
        QVERIFY(!w->Pnl_Left->isHidden());
    }

    // The partner lists as the demonstration data ships them: each kind
    // shows its own related tabs, its contacts as cards, every tab reads
    // without a failure, and the overview gathers the partner's records.
    void partnerTabs_data()
    {
        // personTable is the table of the partner's contact persons and pastActivity a caption
        // that the overview must list among the earlier records. An empty filledTab means that no
        // grid tab is required to hold rows.
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("partner");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QString>("personTable");
        QTest::addColumn<QString>("filledTab"); // a grid tab with demonstration rows
        QTest::addColumn<QString>("pastActivity");
        const QString memo = QStringLiteral("备注");
        // After a partner's own documents come the service and sales
        // documents whose editors link a customer, dealer or supplier.
        const QStringList service{QStringLiteral("回访管理"), QStringLiteral("用户反馈单"), QStringLiteral("退货服务"),
                                  QStringLiteral("赠品记录")};
        const QStringList sold = QStringList{QStringLiteral("服务单")} + service
                                 + QStringList{QStringLiteral("出库单"), QStringLiteral("销售合同"), QStringLiteral("采购合同")};
        // Five tabs of the customer's own, then the service order, four service documents and
        // three further ones: thirteen in total, in exactly this order.
        const QStringList customerTabs = QStringList{memo, QStringLiteral("客户联系人"), QStringLiteral("商务联系"),
                                                     QStringLiteral("商机报价"), QStringLiteral("销售单")} + sold;
        // Customer 2 has the finished demonstration sales bill, customer 4 a
        // second contact; the demonstration purchase contract is supplier 1's.
        QTest::newRow("customer") << 6061 << 2 << customerTabs
                                  << QStringLiteral("tlcustlm") << QStringLiteral("销售单") << QStringLiteral("销售单");
        QTest::newRow("customer with two contacts") << 6061 << 4 << customerTabs
                                  << QStringLiteral("tlcustlm") << QString() << QStringLiteral("客户联系人");
        QTest::newRow("dealer") << 6066 << 1
                                << QStringList{memo, QStringLiteral("经销商联系人"), QStringLiteral("商务联系"),
                                               QStringLiteral("商机报价"), QStringLiteral("销售单")} + sold
                                << QStringLiteral("tlsalelm") << QString() << QStringLiteral("经销商联系人");
        // For a supplier the purchase contract is one of its own documents and so stands before
        // the service documents; after them only the sales contract is left.
        QTest::newRow("supplier") << 7002 << 1
                                  << QStringList{memo, QStringLiteral("供应商联系人"), QStringLiteral("商务联系"),
                                                 QStringLiteral("入库单"), QStringLiteral("采购合同")} + service
                                         + QStringList{QStringLiteral("销售合同")}
                                  << QStringLiteral("tlsuppllm") << QStringLiteral("采购合同") << QStringLiteral("采购合同");
    }
    void partnerTabs()
    {
        QFETCH(int, module);
        QFETCH(int, partner);
        QFETCH(QStringList, tabs);
        QFETCH(QString, personTable);
        QFETCH(QString, filledTab);
        QFETCH(QString, pastActivity);
        std::unique_ptr<ModuleListWindow> w(openModule(module, module, 0));
        showAll(w.get());
        RelatedRecordsPanel *p = w->RelatedPanel;
        QStringList shown;
        for (int t = 0; t < p->TabCtr_CenterBottom2->count(); ++t)
            shown << p->TabCtr_CenterBottom2->tabText(t);
        QCOMPARE(shown, tabs);
        QVERIFY(selectRecord(w.get(), partner));
        // The contacts as cards: the partner's own contact persons.
        p->setCurrentTab(1);
        QCOMPARE(p->Nb_CenterBottom->currentIndex(), 2);
        QList<int> expected;
        // The link column is named after the partner's module, so a dealer's persons are found by
        // iFK6066 and a supplier's by iFK7002.
        SqlQuery q(QStringLiteral("SELECT iID FROM %1 WHERE iFK%2=:p ORDER BY iID").arg(personTable).arg(module));
        q.bind(QStringLiteral("p"), partner);
        QVERIFY(q.open());
        while (q.next())
            expected << q.integer(QStringLiteral("iID"));
        // Two empty lists would also compare equal, so the data must really hold a person for this
        // partner.
        QVERIFY(!expected.isEmpty());
        QList<int> cards;
        for (int i = 0; i < p->lbDays->count(); ++i) {
            // The card's text does not show the record's id; the item keeps it under Qt::UserRole.
            cards << p->lbDays->item(i)->data(Qt::UserRole).toInt();
            QVERIFY(p->lbDays->item(i)->text().startsWith(QStringLiteral("姓名：")));
        }
        // The cards come in the order of the departments, while the query sorts by id, so they are
        // brought into the same order before comparing.
        std::sort(cards.begin(), cards.end());
        QCOMPARE(cards, expected);
        QCOMPARE(w->StatusPanels[4]->text(), QStringLiteral("相关记录%1条").arg(expected.size()));
        QTest::qWait(50);
        QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("related_cards_%1").arg(module)));
        // Every other tab reads the partner's rows by its own link column:
        // business contacts as cards, the rest in the grid.
        bool filled = filledTab.isEmpty();
        // Starts after the memo and the contact persons, which were dealt with above.
        for (int t = 2; t < p->TabCtr_CenterBottom->count(); ++t) {
            p->setCurrentTab(t);
            const RelatedTab &tab = p->tabs().at(t);
            // Counts the rows by a statement of its own, independent of the one that the panel
            // builds, and so shows a tab that is linked by a wrong column or loses rows.
            const int linked = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE iFK%2=:p").arg(tab.table).arg(module),
                                                   {{QStringLiteral("p"), partner}}).toInt();
            // The business contacts open as cards here because the test never switches them to the
            // grid.
            if (tab.moduleNo == 6019) {
                QCOMPARE(p->Nb_CenterBottom->currentIndex(), 2);
                QCOMPARE(p->lbDays->count(), linked);
            } else {
                QCOMPARE(p->Nb_CenterBottom->currentIndex(), 1);
                QCOMPARE(p->rowCount(), linked);
            }
            QCOMPARE(w->StatusPanels[4]->text(), QStringLiteral("相关记录%1条").arg(linked));
            if (tab.caption == filledTab && linked > 0)
                filled = true;
        }
        // Zero equals zero on an empty tab, so at least the named tab must have had rows for the
        // comparison in the loop to mean something.
        QVERIFY(filled);
        // The overview lists the partner's earlier records.
        p->setCurrentTab(0);
        QVERIFY(w->Overview->MMN_StViZhClick());
        // Only customers name the record in the header; the others keep its caption.
        if (module == 6061)
            QVERIFY(w->Overview->Lbl_infoshowsName->text().startsWith(QStringLiteral("名称:")));
        else
            QCOMPARE(w->Overview->Lbl_infoshowsName->text(), QStringLiteral("名称："));
        QStringList past;
        // Steps by two because an activity takes two items and the caption stands on the first of
        // them.
        for (int i = 0; i < w->Overview->LV_showinfoCbef->topLevelItemCount(); i += 2)
            past << w->Overview->LV_showinfoCbef->topLevelItem(i)->text(0);
        QVERIFY2(past.contains(pastActivity), qPrintable(past.join(QLatin1Char(','))));
        QTest::qWait(50);
        QVERIFY(TestEnv::lookAt(w.get(), QStringLiteral("record_overview_%1_%2").arg(module).arg(partner)));
        // The field list on the left is wide enough for its values, and the
        // list narrows to its strip on the right.
        QVERIFY(w->Pnl_Right->width() >= 200);
        QVERIFY(w->findChild<QWidget *>(QStringLiteral("Splitter_Centre"))->width() <= 200);
        w->Overview->leave();
    }

    // The "相关附件" tab of "备注" shows with the count for a record that has
    // attachments; for one without it hides and "备注内容" shows; with no
    // record it stays as it was.
    void attachmentTabFollowsTheRecord()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 0));
        showAll(w.get());
        RelatedRecordsPanel *p = w->RelatedPanel;
        // The page is found by its widget, so the test does not depend on its position among the
        // memo's tabs.
        const int att = p->PC_Memo->indexOf(p->lvAtt);
        QVERIFY(w->rowsModel()->rowCount() > 1);
        // The first two rows of the list play the two parts; the ids are read before clicking, so
        // they do not depend on what is current.
        const int with = w->rowsModel()->keyAt(0), without = w->rowsModel()->keyAt(1);
        // Attachments are kept in inisys under the module in iflag and the record in iPara2.
        // Shipped ones of these two records are removed so that the counts below are exactly 2 and
        // 0.
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM inisys WHERE iflag=6061 AND iPara2 IN (%1, %2)").arg(with).arg(without)));
        for (int i = 0; i < 2; ++i)
            QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO inisys (iID, iPara2, sPara1, sPara4, iflag) "
                                                 "VALUES (%1, %2, 'a%1.txt', '202405', 6061)").arg(900095 + i).arg(with)));
        p->setCurrentTab(0);
        const auto click = [&](int row) {
            ListGestures::clickRow(w->DB_Main, row);
            QCoreApplication::processEvents();   // the panel follows the row after the click
        };
        // Begins with the record without attachments, so that the following click has to bring the
        // hidden tab back.
        click(1);
        QVERIFY(!p->PC_Memo->isTabVisible(att));
        click(0);
        QVERIFY(p->PC_Memo->isTabVisible(att));
        QCOMPARE(p->PC_Memo->tabText(att), QStringLiteral("相关附件 2个"));
        // Makes the attachment tab current on purpose: the next click hides it while it is being
        // looked at, and the panel then has to move to the memo's text.
        p->PC_Memo->setCurrentIndex(att);
        click(1);
        QVERIFY(!p->PC_Memo->isTabVisible(att));
        QCOMPARE(p->PC_Memo->currentIndex(), 0);
        // The caption is renewed even while the tab is hidden, so the count of the former record
        // does not linger.
        QCOMPARE(p->PC_Memo->tabText(att), QStringLiteral("相关附件 0个"));
    }

    // An empty list shows "备注" empty and the related tabs with no rows;
    // the overview does not open.
    void emptyList()
    {
        // Emptied before the window opens, so the list never has a current record from which the
        // panel could take an id.
        SqlQuery::run(QStringLiteral("DELETE FROM tlcustomercom"));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 0));
        showAll(w.get());
        w->ShowRelatedPanel(true);
        RelatedRecordsPanel *p = w->RelatedPanel;
        QCOMPARE(p->Memo_CenterBottom->toPlainText(), QString());
        QCOMPARE(p->lvAtt->topLevelItemCount(), 0);
        p->ToggleView(false);
        p->setCurrentTab(2);
        QCOMPARE(p->rowCount(), 0);
        // Without a current record the overview refuses to open and says so by its return value;
        // callers must not expect it to be open after the call.
        QVERIFY(!w->Overview->MMN_StViZhClick());
    }
};

// Supplies main with a QApplication, which the widgets need. The class with Q_OBJECT is defined in
// a source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestRelatedRecords)
#include "tst_relatedrecords.moc"
