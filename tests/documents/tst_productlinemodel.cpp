/*
 * Runs ProductLineModel and its number helpers against a started program and its database,
 * checking both what the model shows and what ends up in the tables. A typical test puts rows in
 * with LineFixture, opens or fills a model, edits it with setText(), removeLine() or a conversion,
 * saves with saveLines() and reads the table back with plain SQL. Many tests run once in the
 * classic and once in the extended line mode, which is a session setting and so has to be chosen
 * before the model is used. Session settings and tables outlive a single test, so init() puts them
 * back to a known state before each one. The first tests need no document: they pin down number
 * parsing, field lookup, rounding and exact texts, on which the later money figures rest.
 */
#include "linefixture.h"

#include <QtTest>
#include <cmath>
#include <optional>
#include <linenumber.h>
#include <moneyamount.h>
#include <productlinemodel.h>
#include <productmodules.h>
#include <session.h>
#include <sqlquery.h>
#include <logwatch.h>
#include <testenv.h>
#include <usersettings.h>

using LineFixture::Row;

// QTest runs the private slots as tests and pairs each one with the slot of the same name ending
// in _data, which supplies its rows. The helpers above the slots section are therefore not run as
// tests. A QVERIFY or QCOMPARE that fails returns from the slot at once, so the checks after it in
// that slot are skipped.
class TestProductLineModel : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // Switches the whole session, not one model: 0 is the classic mode, 1 the extended one. Call
    // it before a model is built or opened, as openDocument() reads the same setting to choose its
    // way of loading.
    void setMode(int mode)
    {
        session().ExtendedLineMode = mode;
    }
    // Opens a document's lines as its editor does in the run's line mode.
    static bool openDocument(ProductLineModel &m, int docId, int module, const QString &table)
    {
        // The module number is set first because the model's behaviour depends on it in both
        // branches, for instance whether a typed price also sets the discount price.
        m.ModuleNo = module;
        if (session().ExtendedLineMode == 0)
            return m.bindDocument(docId, module, table).ok();
        // The extended mode opens in two steps, first the grid for the table, then the lines. Load
        // mode 0 reads a document's own lines, unlike the copy modes tried in loadModes(). With a
        // document id of 0 or less there is nothing to read, so a new document succeeds with an
        // empty grid.
        m.initExtended(table, 1);
        return docId <= 0 || m.loadLines(docId, module, 0, table);
    }
    // Builds the arguments of a save. The module is that of the document, while lineModule names
    // the record counter that new line ids are taken from: a save to tlsalchprolit uses module
    // 6017 with line module 6018. The fixed texts and the date are copied onto the stored lines,
    // where saveWritesEveryLine() looks for them.
    LineSaveArgs args(int docId, int module, const QString &table, int lineModule)
    {
        LineSaveArgs a;
        a.documentId = docId;
        a.moduleNo = module;
        a.reserve2 = QStringLiteral("上海恒信科技有限公司");
        // Midnight is given explicitly because the stored text is compared with its time part, as
        // 2026-12-01 00:00:00.
        a.date = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
        a.sortName = QStringLiteral("普通");
        a.sortNo = QStringLiteral("0001");
        a.sortInfo = QStringLiteral("XS-261201-000001");
        a.lineTable = table;
        a.lineModuleNo = lineModule;
        return a;
    }
    // A new line as the picker hands it over.
    ProductLine picked(const QString &no, const QString &qty, const QString &price, const QString &disPrice,
                       const QString &cost = QStringLiteral("0"))
    {
        ProductLine l;
        // The id 0 marks a line that has no record yet. A save gives such a line the next id of
        // the line module's counter, while a line with a real id is updated in place.
        l.id = QStringLiteral("0");
        l.setValue(QStringLiteral("sNo"), no);
        l.setValue(QStringLiteral("sName"), QStringLiteral("产品") + no);
        l.setValue(QStringLiteral("sUnit"), QStringLiteral("台"));
        l.setValue(QStringLiteral("iNumber"), qty);
        l.setValue(QStringLiteral("fEachPrice"), price);
        l.setValue(QStringLiteral("fdisPrice"), disPrice);
        // The cost is held in fReserve1. It is the figure behind GetTotal(5) and the last but one
        // number of the rows given to LineFixture::insert().
        l.setValue(QStringLiteral("fReserve1"), cost);
        return l;
    }

private slots:
    void initTestCase()
    {
        // One environment serves all tests of the run. The program has to be started before the
        // login, and a failed start ends the run here instead of letting every test fail in turn.
        env = std::make_unique<TestEnv>();
        QVERIFY(env->startProgram());
        env->loginAdmin();
    }
    void cleanupTestCase() { env.reset(); }
    // QTest calls this before each data row as well as before each test without rows. Settings
    // changed by a test, such as ShowDiscount, the quantity format or the line mode, therefore
    // need no restoring there.
    void init()
    {
        env->dialogs.clear();
        session().QuantityFormat = QStringLiteral("0");
        session().MoneyFormat = QStringLiteral("0.00");
        session().ShowDiscount = 1;
        session().ShowStockBillPrices = 1;
        LineFixture::allSwitches(true);
        // Tests use fixed ids and often count a whole table, so leftovers would clash or be
        // counted. Record counters are not reset here, which is why tests that check new ids
        // compare with the counter's value before the save.
        for (const auto &t : ProductModules::lineTables())
            QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t.table))));
        setMode(0);
    }

    // What the number parser takes and what it refuses.
    void parseNumbers_data()
    {
        // For refused texts the value column is only a placeholder, since parseNumbers() compares
        // the number just for accepted ones.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << "12" << true << 12.0;
        QTest::newRow("decimal") << "12.5" << true << 12.5;
        QTest::newRow("leading point") << ".5" << true << 0.5;
        QTest::newRow("negative") << "-3" << true << -3.0;
        QTest::newRow("trailing point") << "7." << true << 7.0;
        QTest::newRow("letters") << "12a" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("minus inside") << "1-2" << false << 0.0;
        QTest::newRow("comma") << "1,000" << false << 0.0;
        QTest::newRow("exponent") << "1e5" << false << 0.0;
        // Eleven digits are well formed but too large to be typed. The same kind of figure is
        // still read when it comes from storage, see storedValues_data().
        QTest::newRow("huge") << "99999999999" << false << 0.0;
        QTest::newRow("infinity") << "inf" << false << 0.0;
        QTest::newRow("minus alone") << "-" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }
    void parseNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // The start value of -1 is the result of no accepted row, so a parse that reports success
        // without writing its result is noticed.
        double v = -1;
        QCOMPARE(LineNumber::parse(text, &v), ok);
        if (ok)
            QCOMPARE(v, value);
    }

    // A line's fields are found by their name in upper case, whichever case
    // it is written and read in; another name finds nothing, and lines
    // holding the same fields under names of other cases are equal.
    void fieldNamesMatchInUpperCase_data()
    {
        // The rows past plain ASCII are there because upper-casing may change more than one bit
        // per letter: it can lengthen a name or turn a letter beyond ASCII into an ASCII one. A
        // quick comparison by length or by single characters would get these wrong.
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::addColumn<bool>("found");
        QTest::newRow("same case") << "iNumber" << "iNumber" << true;
        QTest::newRow("upper") << "iNumber" << "INUMBER" << true;
        QTest::newRow("lower") << "iNumber" << "inumber" << true;
        QTest::newRow("digits and marks") << "sReserve_1" << "SRESERVE_1" << true;
        QTest::newRow("shorter") << "iNumber" << "iNumbe" << false;
        QTest::newRow("another letter") << "sNo" << "sNa" << false;
        QTest::newRow("not a letter") << "a_1" << "a-1" << false;
        QTest::newRow("Chinese") << "数量" << "数量" << true;
        QTest::newRow("accented, other case") << "préci" << "PRÉCI" << true;
        // The letter ß becomes SS in upper case, so a name of six characters matches one of seven.
        // Names of different length must not be ruled out before that is considered.
        QTest::newRow("upper case longer than the name") << "straße" << "STRASSE" << true;
        QTest::newRow("beyond ASCII, its upper case ASCII") << "fıeld" << "FIELD" << true;
        // This row and the next put the difference after and before the accented letter, so that
        // meeting such a letter neither ends the comparison early nor forgets a mismatch already
        // seen.
        QTest::newRow("same length, differing after a letter beyond ASCII") << "préci" << "PRÉCA" << false;
        QTest::newRow("differing before a letter beyond ASCII") << "abé" << "acé" << false;
    }
    void fieldNamesMatchInUpperCase()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QFETCH(bool, found);
        ProductLine l;
        l.setValue(written, QStringLiteral("7"));
        // QCOMPARE treats a null and an empty QString as equal, so this does not tell the two
        // apart. That difference is the subject of setValueKeepsNullAndEmptyApart().
        QCOMPARE(l.value(read), found ? QStringLiteral("7") : QString());
        l.setValue(read, QStringLiteral("8"));
        // If both names mean one field, the second setValue() has replaced the 7 with 8. If they
        // differ, it has added a field of its own and the first still reads 7.
        QCOMPARE(l.value(written), found ? QStringLiteral("8") : QStringLiteral("7"));
        ProductLine other;
        // The second line gets its fields in the opposite order and, for matching names, under the
        // other spelling first. Equality must therefore depend neither on the order of the fields
        // nor on the case their names were written in.
        other.setValue(read, QStringLiteral("8"));
        if (found)
            other.setValue(written, QStringLiteral("8"));
        else
            other.setValue(written, QStringLiteral("7"));
        QCOMPARE(l == other, true);
        // The lower-case form of the read name still reaches the field holding 8, so one differing
        // value has to make the lines unequal. Without this, a comparison that is true for
        // everything would pass.
        other.setValue(read.toLower(), QStringLiteral("9"));
        QCOMPARE(l == other, false);
    }

    // A text set again over an equal one keeps what it was set to: an empty
    // text is no missing one (a save writes '' for it, not NULL), and a
    // copy of the line keeps its own text.
    void setValueKeepsNullAndEmptyApart()
    {
        // QString's == calls null and empty texts equal. A setValue() that skipped equal texts by
        // that test alone would leave the old one in place, so the field is taken from null to
        // empty and back again.
        ProductLine l;
        l.setValue(QStringLiteral("sMemo"), QString());
        QVERIFY(l.value(QStringLiteral("sMemo")).isNull());
        // The copy is made while the text is null and looked at after later changes to the
        // original, so a change that reached data shared between the two would show.
        const ProductLine copy = l;
        // The upper-case name addresses the same field, so the lookup by name and the replacing of
        // an equal text are tried together.
        l.setValue(QStringLiteral("SMEMO"), QStringLiteral(""));
        QVERIFY(!l.value(QStringLiteral("sMemo")).isNull());
        QVERIFY(l.value(QStringLiteral("sMemo")).isEmpty());
        QVERIFY(copy.value(QStringLiteral("sMemo")).isNull());
        l.setValue(QStringLiteral("sMemo"), QString());
        QVERIFY(l.value(QStringLiteral("sMemo")).isNull());
        l.setValue(QStringLiteral("sMemo"), QStringLiteral("a"));
        l.setValue(QStringLiteral("sMemo"), QStringLiteral("a"));
        QCOMPARE(l.value(QStringLiteral("sMemo")), QStringLiteral("a"));
        QVERIFY(copy.value(QStringLiteral("sMemo")).isNull());
    }

    // Stored and computed values are read whatever their size; only typed
    // text is held to the limit.
    void storedValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("beyond the typing limit") << "1800000000.00" << 1800000000.0;
        QTest::newRow("negative beyond it") << "-2500000000.5" << -2500000000.5;
        QTest::newRow("minus alone") << "-" << 0.0;
        QTest::newRow("text") << "abc" << 0.0;
        QTest::newRow("infinity") << "inf" << 0.0;
    }
    void storedValues()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(LineNumber::valueOf(text), value);
    }

    // Rounding goes by the decimal value a user sees, with halves away from zero, while the
    // argument is a binary double. 2.675 is stored slightly below the tie and would become 2.67 if
    // its binary value were rounded as it is; 2.68 is expected. The number of decimals comes from
    // the mask.
    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::newRow("half up") << 2.675 << "0.00" << "2.68";
        QTest::newRow("half away from zero") << -2.675 << "0.00" << "-2.68";
        QTest::newRow("no minus zero") << -0.001 << "0.00" << "0.00";
        QTest::newRow("whole") << 2.5 << "0" << "3";
        QTest::newRow("three") << 1.0005 << "0.000" << "1.001";
        QTest::newRow("not a number") << std::nan("") << "0.00" << "0.00";
        // At this size neighbouring doubles lie about a ten-millionth apart, so 0.0049 and 0.005
        // are still distinct and must round to different cents, as this row and the next demand.
        QTest::newRow("beyond a billion, under half a cent") << 1000000000.0049 << "0.00" << "1000000000.00";
        QTest::newRow("beyond a billion, half a cent") << 1000000000.005 << "0.00" << "1000000000.01";
        // The exact product is 2999999999.97. Whatever small error the multiplication in binary
        // adds must not move the last cent.
        QTest::newRow("product beyond a billion") << 3 * 999999999.99 << "0.00" << "2999999999.97";
        QTest::newRow("whole, with the mask's zeros") << 1580.0 << "0.00" << "1580.00";
        QTest::newRow("whole, negative") << -5.0 << "0.000" << "-5.000";
        QTest::newRow("whole, no decimals") << 12.0 << "0" << "12";
        // Rounding -0.4 to a whole number gives zero, which must lose its sign and not be shown as
        // -0.
        QTest::newRow("rounds to a negative zero") << -0.4 << "0" << "0";
        QTest::newRow("whole, beyond a billion") << 4000000000.0 << "0.00" << "4000000000.00";
        QTest::newRow("zero, sixteen decimals") << 0.0 << "0.0000000000000000" << "0.0000000000000000";
        // This lies a millionth below the tie at .455. A correction for binary noise that is too
        // generous would lift it to .46, so this row bounds from above what the row for 2.675
        // needs from below.
        QTest::newRow("just below a tie") << 96014516.454999 << "0.00" << "96014516.45";
        QTest::newRow("just below a tie, billions") << 5020165935.76498 << "0.00" << "5020165935.76";
        QTest::newRow("whole cents at a trillion") << 999999999990.0 << "0.00" << "999999999990.00";
        QTest::newRow("cents at a trillion") << 999999999990.04 << "0.00" << "999999999990.04";
        // In cents this is 9300000000000000000, more than the 9223372036854775807 a signed 64-bit
        // integer holds. Counting cents in such an integer would overflow here.
        QTest::newRow("beyond 64-bit cents") << 93000000000000000.0 << "0.00" << "93000000000000000.00";
        // The mask is built with fifty zeros after the point. Ten to the fiftieth power fits no
        // 64-bit integer, so even a zero must not be handled by scaling with one.
        QTest::newRow("zero, fifty decimals") << 0.0 << "0." + QString(50, '0') << "0." + QString(50, '0');
    }
    // Stored figures come back as text that reads as the same value: in
    // the mask where it shows them exactly, else with their own decimals.
    void exactTexts_data()
    {
        // exactText() may leave the mask, which format() never does. With the mask 0 the value 2.5
        // stays 2.5 here, while the rounding rows turn it into 3.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("text");
        QTest::newRow("shown exactly") << 3.0 << "0" << "3";
        QTest::newRow("mask hides a half") << 2.5 << "0" << "2.5";
        QTest::newRow("thirds") << 0.333 << "0.00" << "0.333";
        // The sum is computed in binary and may miss the double nearest to 2.835. The text has to
        // be the short decimal, without a tail of noise digits.
        QTest::newRow("binary noise") << 2.5 + 0.335 << "0.0" << "2.835";
        QTest::newRow("beyond a billion") << 999999999.99 << "0.00" << "999999999.99";
        QTest::newRow("beyond a billion, more decimals") << 600000000.5 << "0" << "600000000.5";
    }
    void exactTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QCOMPARE(LineNumber::exactText(value, mask), text);
    }
    // Its rows come from rounding_data() further up. QTest pairs the two by name, so the slots in
    // between do not matter.
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(QString, mask);
        QFETCH(QString, text);
        QCOMPARE(LineNumber::format(value, mask), text);
    }

    // A document's own lines in the classic mode: ids, posted quantities,
    // formats and totals.
    void bindLoadsOwnLines()
    {
        // The numbers are id, document, row number, product number, quantity, price, discount
        // price, cost and unshipped quantity. This row is inserted before the first line of the
        // document but has to be loaded as its second, and the row with id 12 belongs to document
        // 6 and must stay out.
        QVERIFY(LineFixture::insert("tjExpoProLit", 6072, {11, 5, 2, "B", 3, 10, 9, 6, 0}));
        QVERIFY(LineFixture::insert("tjExpoProLit", 6072, {10, 5, 1, "A", 2, 20.5, 20, 15, 0}));
        QVERIFY(LineFixture::insert("tjExpoProLit", 6072, {12, 6, 1, "X", 1, 1, 1, 1, 0}));
        // The link of a stock-out line to its sales line is kept in iFK6026 and comes back as the
        // line's link.
        QVERIFY(SqlQuery::run("UPDATE tjExpoProLit SET iFK6026=77 WHERE iID=10"));
        ProductLineModel m;
        QVERIFY(m.bindDocument(5, 6072, "tjExpoProLit"));
        QCOMPARE(m.lineCount(), 2);
        QCOMPARE(m.line(0).id, QString("10"));
        QCOMPARE(m.line(0).rowNo, QString("1"));
        QCOMPARE(m.line(0).posted, QString("2"));
        QCOMPARE(m.line(0).link, QString("77"));
        QCOMPARE(m.line(0).value("fEachPrice"), QString("20.50"));
        QCOMPARE(m.line(1).value("sNo"), QString("B"));
        // Quantities add up to 2 + 3 = 5. The amounts are 2 × 20.5 + 3 × 10 = 71 at full price and
        // 2 × 20 + 3 × 9 = 67 at the discount price; the cost is 2 × 15 + 3 × 6 = 48.
        QCOMPARE(m.GetTotal(4), QString("5"));
        QCOMPARE(m.GetTotal(2), QString("71.00"));
        QCOMPARE(m.GetTotal(3), QString("67.00"));
        QCOMPARE(m.GetTotal(5), QString("48.00"));   // stock-out bills count cost
        // Index 1 gives the currency name and not a sum; no currency was stored for this document,
        // so it is the default.
        QCOMPARE(m.GetTotal(1), QString("人民币"));
    }

    // A new document takes its currency from a user setting. A setting of blanks counts as none,
    // so the default replaces it as it does an empty one.
    void newDocumentCurrency_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("currency");
        QTest::newRow("none") << "" << "人民币";
        QTest::newRow("blank") << "  " << "人民币";
        QTest::newRow("stored") << "美元" << "美元";
    }
    void newDocumentCurrency()
    {
        QFETCH(QString, stored);
        QFETCH(QString, currency);
        QVERIFY(UserSettings::write("tjfraplitmt", stored));
        ProductLineModel m;
        QVERIFY(m.bindDocument(0, 6017, "tlsalchprolit"));
        QCOMPARE(m.GetTotal(1), currency);
        // The setting is emptied again because it is kept outside the model and would change the
        // currency later tests start with.
        UserSettings::write("tjfraplitmt", QString());
    }

    // Copying lines of another document, by load mode.
    void loadModes_data()
    {
        // The fourth column is the module of the lines being copied, the second that of the
        // document receiving them. What is kept, dropped or recalculated depends on both modules
        // and on the load mode.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("sourceTable");
        QTest::addColumn<int>("sourceModule");
        QTest::addColumn<int>("loadMode");
        QTest::addColumn<QStringList>("expected");   // per line: id|posted|link|qty|price|cost
        QTest::newRow("classic copy as new")
            << 0 << 6025 << "tlsalchprolit" << 6017 << 1 << QStringList{"0|||4|10.00|3.00", "0|||2|5.00|1.00"};
        // A stock-in bill starts its posted quantity at 0 where a sales bill leaves it empty, and
        // it does not take over the cost.
        QTest::newRow("classic copy into a stock-in bill")
            << 0 << 6071 << "tlsalchprolit" << 6017 << 1 << QStringList{"0|0||4|10.00|0", "0|0||2|5.00|0"};
        // Load mode 2 copies only what is still to ship. Line A has 1 of its 4 unshipped, so it
        // arrives with quantity 1 and a link to its source id 31; line B has 0 left and is
        // dropped.
        QTest::newRow("classic still to ship")
            << 0 << 6072 << "tlsaleprolit" << 6025 << 2 << QStringList{"0|0|31|1.00|10.00|3.00"};
        // From a stock-in bill the cost becomes the price actually paid, the discount price: 9 and
        // 4.5 in place of the stored 3 and 1. The selling price starts at 0, as the source says
        // nothing about it.
        QTest::newRow("classic stock-in priced at cost")
            << 0 << 6025 << "tjInpoProLit" << 6071 << 6025 << QStringList{"0|||4|0|9.00", "0|||2|0|4.50"};
        QTest::newRow("extended copy as new")
            << 1 << 6025 << "tlsalchprolit" << 6017 << 1 << QStringList{"0|||4|10.00|3.00", "0|||2|5.00|1.00"};
        // The same case as in the classic mode, but the quantity comes as 1 and not as 1.00, since
        // only the classic mode puts it in the money format here.
        QTest::newRow("extended still to ship")
            << 1 << 6072 << "tlsaleprolit" << 6025 << 2 << QStringList{"0|0|31|1|10.00|3.00"};
        // Into module 7001 the price itself is replaced by the cost: 10 becomes 3.00 and 5 becomes
        // 1.00, while the cost stays.
        QTest::newRow("extended priced at cost")
            << 1 << 7001 << "tlsaleprolit" << 6025 << 6025 << QStringList{"0|||4|3.00|3.00", "0|||2|1.00|1.00"};
    }
    void loadModes()
    {
        QFETCH(int, mode);
        QFETCH(int, module);
        QFETCH(QString, sourceTable);
        QFETCH(int, sourceModule);
        QFETCH(int, loadMode);
        QFETCH(QStringList, expected);
        setMode(mode);
        // Both source lines belong to document 9. They differ in the unshipped quantity, 1 and 0,
        // and in having a discount price below the price, which is what the load modes are told
        // apart by.
        QVERIFY(LineFixture::insert(sourceTable, sourceModule, {31, 9, 1, "A", 4, 10, 9, 3, 1}));
        QVERIFY(LineFixture::insert(sourceTable, sourceModule, {32, 9, 2, "B", 2, 5, 4.5, 1, 0}));
        ProductLineModel m;
        // The receiving module has to be known before the copy, because loadLines() is given only
        // the source's module and adapts posted quantity, price and cost to the receiver.
        m.ModuleNo = module;
        if (mode == 1)
            m.initExtended("tlsaleprolit", 1);
        QVERIFY(m.loadLines(9, sourceModule, loadMode, sourceTable));
        QStringList got;
        // Joining the fields of each line lets a single comparison check the number of lines,
        // their order and their content.
        for (const ProductLine &l : m.lines())
            got << QStringList{l.id, l.posted, l.link, l.value("iNumber"), l.value("fEachPrice"), l.value("fReserve1")}
                       .join('|');
        QCOMPARE(got, expected);
    }

    // The classic mode appends copied lines; the extended mode replaces the
    // lines, unless the source has none; an import appends in both.
    void copyingAppendsOrReplaces()
    {
        // Two source documents with one line each, A and P, so the product number alone tells
        // afterwards which copy survived.
        QVERIFY(LineFixture::insert("tlsalchprolit", 6017, {1, 3, 1, "A", 1, 1, 1, 0, 0}));
        QVERIFY(LineFixture::insert("tlpriformprolit", 6100, {2, 4, 1, "P", 1, 1, 1, 0, 0}));
        ProductLineModel classic;
        classic.ModuleNo = 6025;
        QVERIFY(classic.loadLines(3, 6017, 1, "tlsalchprolit"));
        QVERIFY(classic.loadLines(4, 6100, 1, "tlpriformprolit"));
        QCOMPARE(classic.lineCount(), 2);
        // Row numbers continue across copies: the copied line was number 1 in its own document and
        // becomes 2 here.
        QCOMPARE(classic.line(1).rowNo, QString("2"));

        setMode(1);
        ProductLineModel ext;
        ext.ModuleNo = 6025;
        ext.initExtended("tlsaleprolit", 1);
        QVERIFY(ext.loadLines(3, 6017, 1, "tlsalchprolit"));
        QVERIFY(ext.loadLines(4, 6100, 1, "tlpriformprolit"));
        QCOMPARE(ext.lineCount(), 1);
        QCOMPARE(ext.line(0).value("sNo"), QString("P"));
        // Document 99 has no lines. The call still succeeds, and line P has to stay, so an empty
        // source does not clear the grid.
        QVERIFY(ext.loadLines(99, 6100, 1, "tlpriformprolit"));
        QCOMPARE(ext.lineCount(), 1);
        // An import adds to the lines there in both modes.
        QVERIFY(ext.appendLines(3, 6017, 1, "tlsalchprolit"));
        QCOMPARE(ext.lineCount(), 2);
        QCOMPARE(ext.line(0).value("sNo"), QString("P"));
        QCOMPARE(ext.line(1).value("sNo"), QString("A"));
        QCOMPARE(ext.line(1).rowNo, QString("2"));
        // The session has been in the extended mode since setMode(1), so the name classic only
        // tells how this model was filled.
        QVERIFY(classic.appendLines(3, 6017, 1, "tlsalchprolit"));
        QCOMPARE(classic.lineCount(), 3);
        QCOMPARE(classic.line(2).rowNo, QString("3"));
    }

    void failedReadIsShown()
    {
        // This test makes writes fail on purpose; each failure is logged.
        LogWatch::Expect deliberate(QStringLiteral("statement failed|save failed|save refused|stopped by a further write|no record counter"), LogWatch::MayAppear);
        ProductLineModel m;
        // Swallows one warning of any text. QTest fails the test if the announced warning does not
        // come, so this also checks that the failure is reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
        const StoreResult r = m.loadLines(1, 6017, 0, "no_such_table");
        QVERIFY(!r.ok());
        // The failure reaches the caller as a message meant for the user, not as the database's
        // own text, and the model is left without half-read lines.
        QCOMPARE(r.message(), QString("访问数据库出现错误20080308-cpfra001"));
        QCOMPARE(m.lineCount(), 0);
    }

    // Amounts, totals and cost with the money rounded once per line.
    void totals_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("module");
        QTest::addColumn<bool>("discountSwitch");
        QTest::addColumn<QStringList>("lines");   // qty|price|disPrice|cost
        QTest::addColumn<QStringList>("totals");  // GetTotal 2..5
        // The first amount, 3 × 0.335 = 1.005, is rounded to 1.01 before it is added to 19.99,
        // giving 21.00. Taken as a binary value just below the tie it would count as 1.00 and the
        // total would be 20.99.
        QTest::newRow("classic, rounded per line")
            << 0 << 6025 << true << QStringList{"3|0.335|0.3|1", "1|19.99|16.99|10"}
            << QStringList{"21.00", "17.89", "4", "13.00"};
        // The cost of 4 is there on the line, yet the total is 0.00, because the classic mode
        // gives quotes no cost total. The extended mode does count it, 2 × 4 = 8.00, in a row
        // further down.
        QTest::newRow("classic quote has no cost total")
            << 0 << 6017 << true << QStringList{"2|10|9|4"} << QStringList{"20.00", "18.00", "2", "0.00"};
        QTest::newRow("classic empty prices count 0")
            << 0 << 6025 << true << QStringList{"2||| "} << QStringList{"0.00", "0.00", "2", "0.00"};
        QTest::newRow("classic decimals")
            << 0 << 7001 << true << QStringList{"1.5|10|8|2", "0.5|10|8|2"} << QStringList{"20.00", "16.00", "2", "4.00"};
        QTest::newRow("extended with discount")
            << 1 << 6017 << true << QStringList{"2|10|9|4"} << QStringList{"20.00", "18.00", "2", "8.00"};
        // With the discount switch off the extended mode takes the full price for the discounted
        // total too, so 2 × 9 = 18 is not used and both totals are 20.00.
        QTest::newRow("extended without discount switch")
            << 1 << 6017 << false << QStringList{"2|10|9|4"} << QStringList{"20.00", "20.00", "2", "8.00"};
        // A quantity of a lone minus counts as 0, so only the second line is left in each total.
        // It is also how a user begins to type a negative number.
        QTest::newRow("extended minus alone counts 0")
            << 1 << 6025 << true << QStringList{"-|10|9|4", "1|1|1|1"} << QStringList{"1.00", "1.00", "1", "1.00"};
        QTest::newRow("negative quantity (a return line)")
            << 0 << 6025 << true << QStringList{"-2|10|9|4"} << QStringList{"-20.00", "-18.00", "-2", "-8.00"};
        // Cost follows another order than the amounts: 3 × 1.005 = 3.015 is rounded once to 3.02.
        // Rounded per line it would be 3 × 1.01 = 3.03.
        QTest::newRow("cost summed before it is rounded")
            << 0 << 6025 << true << QStringList{"3|1|1|0.335", "3|1|1|0.335", "3|1|1|0.335"}
            << QStringList{"9.00", "9.00", "9", "3.02"};
        QTest::newRow("amounts beyond a billion")
            << 0 << 6025 << true << QStringList{"3|900000000|800000000|600000000", "1|0.01|0.01|0"}
            << QStringList{"2700000000.01", "2400000000.01", "4", "1800000000.00"};
        QTest::newRow("extended amounts beyond a billion")
            << 1 << 6025 << true << QStringList{"2|999999999.99|999999999.99|999999999.99"}
            << QStringList{"1999999999.98", "1999999999.98", "2", "1999999999.98"};
        // In both modes: products just below and just above a half-cent tie,
        // worked out exactly (96014516.454999 and 96006715.235001), whole
        // cents at a trillion, and the largest typed values.
        for (int mode : {0, 1}) {
            const QByteArray m = mode == 0 ? "classic, " : "extended, ";
            // Discounted, the first line gives 96006715.235001, just above a tie, so .24; with
            // 5020165935.76 from the second the total is 5116172651.00. At full price
            // 96014516.454999 stays at .45 and the total ends in .21. The quantities add up to
            // 58379.912, shown as 58380.
            QTest::newRow(m + "near ties")
                << mode << 6025 << true << QStringList{"879.903|109119.433|109110.567|109119.433", "57500.009|87307.22|87307.22|0"}
                << QStringList{"5116180452.21", "5116172651.00", "58380", "96014516.45"};
            QTest::newRow(m + "whole cents at a trillion")
                << mode << 6025 << true << QStringList{"1000|999999999.99|999999999.99|999999999.99"}
                << QStringList{"999999999990.00", "999999999990.00", "1000", "999999999990.00"};
            // The full amounts are 1000000000000000000 and 93000000000000000. In cents their sum
            // is more than a 64-bit integer holds, so adding up must not depend on one.
            QTest::newRow(m + "the largest typed values")
                << mode << 6025 << true
                << QStringList{"1000000000|1000000000|999999999.99|999999999.999", "100000000|930000000|930000000|0"}
                << QStringList{"1093000000000000000.00", "1092999999990000000.00", "1100000000", "999999999999000000.00"};
        }
    }
    void totals()
    {
        QFETCH(int, mode);
        QFETCH(int, module);
        QFETCH(bool, discountSwitch);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, totals);
        setMode(mode);
        // This switch is the discount column's. It is set before the model exists, so amounts are
        // worked out under it from the start.
        session().ProductLineColumns.Switches[1] = discountSwitch ? 1 : 0;
        ProductLineModel m;
        m.ModuleNo = module;
        QList<ProductLine> ls;
        for (const QString &s : lines) {
            const QStringList p = s.split('|');
            ls << picked("N", p[0], p[1], p[2], p[3]);
        }
        m.setLines(ls);
        for (int i = 0; i < m.lineCount(); ++i)
            m.recalc(i);
        QCOMPARE((QStringList{m.GetTotal(2), m.GetTotal(3), m.GetTotal(4), m.GetTotal(5)}), totals);
        // An index outside the known totals gives an empty text and no error.
        QCOMPARE(m.GetTotal(6), QString());
    }

    void exchangeRate_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QStringList>("result");   // price|disPrice|amount|discounted of line 1, totals 2 and 3
        // Prices and amounts are each divided by the rate on their own. The discounted amount is
        // 27 / 7 = 3.857, so 3.86, whereas 3 times the converted price of 1.29 would be 3.87.
        // Working the amounts out again from the rounded prices would therefore break this row.
        QTest::newRow("to foreign") << 0 << 7.0 << QStringList{"1.43", "1.29", "4.29", "3.86", "4.29", "3.86"};
        QTest::newRow("back home") << 1 << 7.0 << QStringList{"70.00", "63.00", "210.00", "189.00", "210.00", "189.00"};
        // Dividing by 0 is avoided by leaving everything alone: the prices keep even their typed
        // form, 10 and not 10.00, and the call still reports success. Converting back multiplies,
        // so there the same rate gives zeros.
        QTest::newRow("rate 0 to foreign changes nothing") << 0 << 0.0 << QStringList{"10", "9", "30.00", "27.00", "30.00", "27.00"};
        QTest::newRow("rate 0 back home zeroes") << 1 << 0.0 << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00"};
        // A converted price or amount beyond the limit converts nothing.
        QTest::newRow("amount beyond the limit") << 1 << 400000000000.0
                                                 << QStringList{"10", "9", "30.00", "27.00", "30.00", "27.00"};
        // Here the price alone passes the limit, as 10 is divided by a tiny rate. In the row
        // before, the price of 4000000000000 would still fit and only the amount, 30 ×
        // 400000000000, is too large.
        QTest::newRow("price beyond the limit") << 0 << 0.0000000000001
                                                << QStringList{"10", "9", "30.00", "27.00", "30.00", "27.00"};
    }
    void exchangeRate()
    {
        QFETCH(int, direction);
        QFETCH(double, rate);
        QFETCH(QStringList, result);
        ProductLineModel m;
        m.ModuleNo = 6017;
        m.setLines({picked("A", "3", "10", "9")});
        m.recalc(0);
        const StoreResult r = m.convertExchangeRate(direction, rate);
        // Whether a refusal is expected is read from the row's name. A new row for a refused rate
        // needs the word beyond in its name, and other rows must not contain it.
        const bool refused = QByteArray(QTest::currentDataTag()).contains("beyond");
        QCOMPARE(r.ok(), !refused);
        QCOMPARE(r.message(), refused ? ProductLineModel::rateTooLargeText() : QString());
        const ProductLine &l = m.line(0);
        // The whole result is compared in one go, including the discounted figures, so a refused
        // conversion that changed just the prices or just the totals would be noticed.
        QCOMPARE((QStringList{l.value("fEachPrice"), l.value("fdisprice"), l.value("fTotalPrice"),
                              l.value("fRealTotalPrice"), m.GetTotal(2), m.GetTotal(3)}),
                 result);
        // The quantity is no money and has to be untouched by any rate.
        QCOMPARE(m.GetTotal(4), QString("3"));
    }

    // Typed values: refused ones leave the line as it was and say why.
    void typedValues_data()
    {
        // The line typed into holds quantity 2, price 10 and discount price 9. The last two
        // columns give quantity and discount price after the typing, so a refused row expects 2
        // and 9.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("disPrice");
        QTest::newRow("quantity") << 0 << 6025 << "iNumber" << "5" << true << "5" << "9";
        QTest::newRow("empty quantity") << 0 << 6025 << "iNumber" << " " << false << "2" << "9";
        QTest::newRow("letters") << 0 << 6025 << "iNumber" << "5kg" << false << "2" << "9";
        QTest::newRow("several dots") << 0 << 6025 << "fEachPrice" << "1.2.3" << false << "2" << "9";
        QTest::newRow("minus inside") << 0 << 6025 << "fdisprice" << "1-2" << false << "2" << "9";
        QTest::newRow("comma") << 0 << 6025 << "fEachPrice" << "1,200" << false << "2" << "9";
        QTest::newRow("huge") << 0 << 6025 << "iNumber" << "12345678901234567890" << false << "2" << "9";
        // On purchasing documents, here modules 6071 and 7015, the price typed is also the price
        // paid and is copied to the discount price. On a sales bill the two are independent and
        // the 9 stays.
        QTest::newRow("stock-in price sets discount") << 0 << 6071 << "fEachPrice" << "12.5" << true << "2" << "12.5";
        QTest::newRow("purchase contract too") << 0 << 7015 << "fEachPrice" << "12.5" << true << "2" << "12.5";
        QTest::newRow("sales bill keeps discount") << 0 << 6025 << "fEachPrice" << "12.5" << true << "2" << "9";
        // The lone minus is taken as the beginning of a negative number and is held as 0, so
        // totals stay computable while the user is still typing. An empty quantity is refused all
        // the same.
        QTest::newRow("extended minus alone") << 1 << 6025 << "iNumber" << "-" << true << "0" << "9";
        QTest::newRow("extended empty quantity") << 1 << 6025 << "iNumber" << "" << false << "2" << "9";
    }
    void typedValues()
    {
        QFETCH(int, mode);
        QFETCH(int, module);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QString, quantity);
        QFETCH(QString, disPrice);
        setMode(mode);
        ProductLineModel m;
        m.ModuleNo = module;
        m.setLines({picked("A", "2", "10", "9")});
        QString refusal;
        QCOMPARE(m.setText(0, field, text, &refusal), accepted);
        // A refusal in these rows always comes with a text for the user, even for an empty
        // quantity. Blank prices are different: blankTextKeepsTheCell() expects them to be turned
        // down without any text.
        QCOMPARE(refusal.isEmpty(), accepted);
        QCOMPARE(m.line(0).value("iNumber"), quantity);
        QCOMPARE(m.line(0).value("fdisprice"), disPrice);
        // Totals are read after refused texts as well, since a figure that was turned down but
        // still reached a sum would show up as nan or inf.
        for (int i = 2; i <= 5; ++i) {
            const QString t = m.GetTotal(i);
            QVERIFY2(!t.contains("nan", Qt::CaseInsensitive) && !t.contains("inf", Qt::CaseInsensitive), qPrintable(t));
        }
    }

    // Every money figure of a line is held to the one limit of stored
    // amounts as it is typed: the limit itself passes, a cent above is
    // refused and the line keeps what it had.
    void figuresBeyondTheLimitAreRefused_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("quantity");   // the line's quantity before the typing
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("amount");     // the discounted amount afterwards
        for (int mode : {0, 1}) {
            const QByteArray m = mode == 0 ? "classic, " : "extended, ";
            // The limit is 9999999999999.99. With a discount price of 10000000, a quantity of
            // 999999.999999999 gives exactly that, and 1000000 gives 10000000000000.00, one cent
            // more.
            QTest::newRow(m + "quantity at the limit") << mode << "1" << "iNumber" << "999999.999999999" << true
                                                       << "9999999999999.99";
            QTest::newRow(m + "quantity a cent above") << mode << "1" << "iNumber" << "1000000" << false
                                                       << "10000000.00";
            // 99999 × 100001000.01 is 9999999999999.99, the limit again, this time reached by
            // typing the price. In the next row 1000000 × 10000000.00 is a cent above it.
            QTest::newRow(m + "discount price at the limit") << mode << "99999" << "fdisprice" << "100001000.01"
                                                             << true << "9999999999999.99";
            QTest::newRow(m + "discount price a cent above") << mode << "1000000" << "fdisprice" << "10000000.00"
                                                             << false << "10000000000000.00";
        }
    }
    void figuresBeyondTheLimitAreRefused()
    {
        QFETCH(int, mode);
        QFETCH(QString, quantity);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QString, amount);
        setMode(mode);
        ProductLineModel m;
        m.ModuleNo = 6017;
        // The discount price starts at what a cent-above quantity would
        // need, so that a refused quantity shows the amount before it.
        const QString disPrice = field == "iNumber" ? "10000000" : "1";
        // The full price is 1 in every row, so the full amount stays far below the limit and only
        // the discounted one can cause the refusal.
        m.setLines({picked("A", quantity, "1", disPrice)});
        m.recalc(0);
        const ProductLine before = m.line(0);
        QString refusal;
        QCOMPARE(m.setText(0, field, text, &refusal), accepted);
        QCOMPARE(refusal, accepted ? QString() : MoneyAmount::tooLargeText());
        QCOMPARE(refusal, accepted ? QString() : MoneyAmount::tooLargeText());
        if (accepted) {
            // The accepted text is kept as typed, with all nine decimals of the quantity, although
            // the amount is rounded to cents.
            QCOMPARE(m.line(0).value(field), text);
            QCOMPARE(m.line(0).value("fRealTotalPrice"), amount);
            QCOMPARE(m.GetTotal(3), amount);
            // An amount exactly at the limit must also get past the checks of the save, and is
            // read back from the table to show that it was stored.
            QVERIFY(m.saveLines(args(61, 6017, "tlsalchprolit", 6018)));
            QCOMPARE(LineFixture::value("SELECT fRealTotalPrice FROM tlsalchprolit WHERE iFK6017=61").toDouble(),
                     amount.toDouble());
        } else {
            // The whole line is compared, so a refusal that had already changed the quantity or
            // one of the amounts would fail.
            QCOMPARE(m.line(0), before);
            QCOMPARE(m.GetTotal(3), MoneyAmount::text(MoneyAmount::product(quantity, disPrice)));
        }
    }

    // Lines each within the limit whose total is not: the save refuses,
    // naming the total to bring down, and writes nothing.
    void totalBeyondTheLimitRefusesTheSave()
    {
        for (int mode : {0, 1}) {
            setMode(mode);
            ProductLineModel m;
            m.ModuleNo = 6017;
            QVERIFY(openDocument(m, 0, 6017, "tlsalchprolit"));
            // Line A alone is exactly at the limit with 99999 × 100001000.01 = 9999999999999.99.
            // The 0.01 of line B brings the total to 10000000000000.00, though neither line is
            // refused by itself.
            m.setLines({picked("A", "99999", "100001000.01", "1"), picked("B", "1", "0.01", "1")});
            m.recalc(0);
            m.recalc(1);
            QCOMPARE(m.GetTotal(2), QString("10000000000000.00"));
            const StoreResult r = m.saveLines(args(62, 6017, "tlsalchprolit", 6018));
            QVERIFY(!r.ok());
            // The message starts with the name of the total that is too large, because no single
            // line is at fault and the user could not tell where to look.
            QVERIFY2(r.message().startsWith(QStringLiteral("总额：") + MoneyAmount::tooLargeText()), qPrintable(r.message()));
            QCOMPARE(LineFixture::count("tlsalchprolit"), 0);
            // A cent less and it goes.
            QVERIFY(m.setText(1, "fEachPrice", "0"));
            // With the price of line B at 0 the total is back at the limit and the same save
            // succeeds.
            QVERIFY(m.saveLines(args(62, 6017, "tlsalchprolit", 6018)));
            // Both modes run inside one test here, so init() does not come between them and the
            // table has to be emptied by hand for the count of 0 in the second pass.
            QVERIFY(SqlQuery::run("DELETE FROM tlsalchprolit"));
        }
    }

    // A document written before the limit opens with its figures to the
    // cent, and an unchanged save writes them back as they were; only a
    // figure the user changes is held to the limit.
    void oldFiguresBeyondTheLimitStay_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("classic") << 0;
        QTest::newRow("extended") << 1;
    }
    void oldFiguresBeyondTheLimitStay()
    {
        QFETCH(int, mode);
        setMode(mode);
        // Sixteen digits: more than a double's fifteen sure ones, and
        // amounts a REAL holds only to a neighbour of their cents.
        QVERIFY(LineFixture::insert("tlsaleprolit", 6025, {701, 70, 1, "BIG", 3, 33333333333333.33, 33333333333333.33, 0, 3}));
        // The amount is set by hand to 3 × 33333333333333.33. At this size doubles are 1/64 apart,
        // so what is stored is 99999999999999.984375, which reads as .98 to the cent.
        QVERIFY(SqlQuery::run("UPDATE tlsaleprolit SET fTotalPrice=:a, fRealTotalPrice=:a WHERE iID=701",
                              {{"a", 99999999999999.99}}));
        QVERIFY(LineFixture::insert("tlsaleprolit", 6025, {702, 70, 2, "SMALL", 3, 2.5, 2.5, 0, 3}));
        // Seventeen significant digits are enough to tell any two doubles apart. Equal texts
        // therefore mean that the stored figures are identical, not merely equal after rounding.
        const auto stored = [] {
            QStringList rows;
            SqlQuery q("SELECT iID, iNumber, fEachPrice, fdisprice, fTotalPrice, fRealTotalPrice, funProCout, fReserve1 "
                       "FROM tlsaleprolit WHERE iFK6025=70 ORDER BY iRowNo");
            if (q.open())
                while (q.next()) {
                    QStringList r;
                    for (int i = 0; i < 8; ++i)
                        r << QString::number(q.value(i).toDouble(), 'g', 17);
                    rows << r.join('|');
                }
            return rows;
        };
        const QStringList before = stored();
        ProductLineModel m;
        QVERIFY(openDocument(m, 70, 6025, "tlsaleprolit"));
        QCOMPARE(m.line(0).value("fEachPrice"), QString("33333333333333.33"));
        QCOMPARE(m.line(0).value("fdisprice"), QString("33333333333333.33"));
        // The stored amount to its cent (the REAL's neighbour of .99), or
        // worked out again from the line in the extended grid.
        QCOMPARE(m.line(0).value("fTotalPrice"), QString(mode == 0 ? "99999999999999.98" : "99999999999999.99"));
        // No cell was touched, so this save has to pass although the figures are beyond the limit,
        // and must not replace the stored amount by the .98 or .99 the grid shows.
        QVERIFY(m.saveLines(args(70, 6025, "tlsaleprolit", 6026)));
        QCOMPARE(stored(), before);

        // The old line changed: its figures must now be within the limit.
        QString refusal;
        // Any new quantity makes the amounts new figures, which are then held to the limit. The
        // old quantity of 3 has to survive the refusal.
        QVERIFY(!m.setText(0, "iNumber", "4", &refusal));
        QCOMPARE(refusal, MoneyAmount::tooLargeText());
        QCOMPARE(m.line(0).value("iNumber"), QString("3"));
        // This passes while the discounted amount is still the old one beyond the limit, so an
        // edit is judged by the figures it changes and not by the rest of the line. Otherwise such
        // a line could not be brought down one cell at a time.
        QVERIFY(m.setText(0, "fEachPrice", "5"));
        QVERIFY(m.setText(0, "fdisprice", "5"));
        QVERIFY(m.saveLines(args(70, 6025, "tlsaleprolit", 6026)));
        // Both prices are now 5, so the amount is 3 × 5 = 15.
        QCOMPARE(LineFixture::value("SELECT fTotalPrice FROM tlsaleprolit WHERE iID=701").toDouble(), 15.0);
    }

    // Blank text typed over a price is no value: the cell keeps the one it
    // had and the amounts stay.
    void blankTextKeepsTheCell_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        for (int mode : {0, 1}) {
            const QByteArray m = mode == 0 ? "classic, " : "extended, ";
            QTest::newRow(m + "price emptied") << mode << "fEachPrice" << "";
            QTest::newRow(m + "discount price blank") << mode << "fdisprice" << "   ";
            QTest::newRow(m + "cost emptied") << mode << "fReserve1" << "";
        }
    }
    void blankTextKeepsTheCell()
    {
        QFETCH(int, mode);
        QFETCH(QString, field);
        QFETCH(QString, text);
        setMode(mode);
        ProductLineModel m;
        m.ModuleNo = 6025;
        m.setLines({picked("A", "2", "10", "9", "4")});
        m.recalc(0);
        const ProductLine before = m.line(0);
        // The text starts out filled, so finding it empty afterwards shows that setText() clears
        // it. A caller sees a rejected blank by the false result and has no message to show.
        QString refusal = "unset";
        QVERIFY(!m.setText(0, field, text, &refusal));
        QVERIFY(refusal.isEmpty());
        QCOMPARE(m.line(0), before);
        QCOMPARE(m.GetTotal(2), QString("20.00"));
        QCOMPARE(m.GetTotal(3), QString("18.00"));
        QCOMPARE(m.GetTotal(5), QString("8.00"));
    }

    // Without discount columns the user could not see or correct a separate discount price, so the
    // typed price is copied to it, on a sales quote too. The discounted total follows: 2 × 8 =
    // 16.00 and not 2 × 9.
    void discountFollowsWithoutDiscountColumns()
    {
        session().ShowDiscount = 0;
        ProductLineModel m;
        m.ModuleNo = 6017;
        m.setLines({picked("A", "2", "10", "9")});
        QVERIFY(m.setText(0, "fEachPrice", "8"));
        QCOMPARE(m.line(0).value("fdisprice"), QString("8"));
        QCOMPARE(m.GetTotal(3), QString("16.00"));
    }

    // New lines take ids from the line module; stored lines are updated.
    void saveWritesEveryLine_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("classic") << 0;
        QTest::newRow("extended") << 1;
    }
    void saveWritesEveryLine()
    {
        QFETCH(int, mode);
        setMode(mode);
        // Counters carry over from earlier tests, so new ids are checked relative to this value.
        const int before = LineFixture::counter(6018);
        ProductLineModel m;
        m.ModuleNo = 6017;
        QVERIFY(openDocument(m, 0, 6017, "tlsalchprolit"));
        m.setLines({picked("A", "2", "10", "9"), picked("B", "1", "5", "5")});
        QVERIFY(m.saveLines(args(40, 6017, "tlsalchprolit", 6018)));
        // One id is taken per new line, and the first line gets the first of them. The model must
        // learn its new ids from the save, or the next save would insert the lines again.
        QCOMPARE(LineFixture::counter(6018), before + 2);
        QCOMPARE(m.line(0).id, QString::number(before + 1));
        QCOMPARE(LineFixture::count("tlsalchprolit", "iFK6017=40"), 2);
        // Reads back what the save adds from its arguments together with the computed amount 2 ×
        // 9. SQLite writes a REAL joined to text as 18.0, hence the form expected here.
        QCOMPARE(LineFixture::value("SELECT sReserve2 || '|' || sSortInfo || '|' || dDate || '|' || fRealTotalPrice || '|' "
                                    "|| iRowNo FROM tlsalchprolit WHERE sNo='A'")
                     .toString(),
                 QString("上海恒信科技有限公司|XS-261201-000001|2026-12-01 00:00:00|18.0|1"));
        QVERIFY(m.setText(1, "iNumber", "4"));
        QVERIFY(m.saveLines(args(40, 6017, "tlsalchprolit", 6018)));
        // The second save meets lines with real ids: it takes no further id and the table still
        // holds two rows, so the lines were updated and not added again.
        QCOMPARE(LineFixture::counter(6018), before + 2);
        QCOMPARE(LineFixture::value("SELECT iNumber FROM tlsalchprolit WHERE sNo='B'").toDouble(), 4.0);
        QCOMPARE(LineFixture::count("tlsalchprolit"), 2);
        QCOMPARE(m.lineCount(), 2);   // every saved row stays on screen
    }

    // Saving, reopening and saving again leaves the stored figures and the
    // totals as they were, whatever the quantity format hides.
    void reopeningKeepsStoredFigures_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("lines");   // qty|price|cost
        // The quantity format 0 would show 2.5 as 3 and 0.335 as 0. If the grid's text were
        // rounded to it, reopening and saving would write those figures back.
        QTest::newRow("classic, whole quantities shown") << 0 << "0" << QStringList{"2.5|18.884|3.335", "0.335|7.77|1"};
        QTest::newRow("extended, whole quantities shown") << 1 << "0" << QStringList{"2.5|18.884|3.335", "0.335|7.77|1"};
        // The amounts fall on awkward places as well: 0.333 × 0.1 = 0.0333 rounds down to 0.03,
        // and 1 × 0.005 is a tie that becomes 0.01.
        QTest::newRow("classic, thirds") << 0 << "0.00" << QStringList{"0.333|0.1|0.335", "1|0.005|0"};
        QTest::newRow("extended, thirds") << 1 << "0.0" << QStringList{"0.333|0.1|0.335", "1.25|0.005|0"};
        QTest::newRow("classic, beyond a billion") << 0 << "0" << QStringList{"3|999999999.99|600000000.5"};
        QTest::newRow("extended, many decimals") << 1 << "0.0000" << QStringList{"1.00005|2.675|1.005"};
    }
    void reopeningKeepsStoredFigures()
    {
        QFETCH(int, mode);
        QFETCH(QString, format);
        QFETCH(QStringList, lines);
        setMode(mode);
        session().QuantityFormat = format;
        // Reads the figures with seventeen digits, so that even a change in the last bit counts as
        // a difference.
        const auto stored = [] {
            QStringList rows;
            SqlQuery q("SELECT iNumber, fEachPrice, fdisprice, fTotalPrice, fRealTotalPrice, funProCout, fReserve1 "
                       "FROM tlsaleprolit WHERE iFK6025=50 ORDER BY iRowNo");
            if (q.open())
                while (q.next()) {
                    QStringList r;
                    for (int i = 0; i < 7; ++i)
                        r << QString::number(q.value(i).toDouble(), 'g', 17);
                    rows << r.join('|');
                }
            return rows;
        };
        QList<ProductLine> picks;
        for (const QString &l : lines) {
            const QStringList p = l.split('|');
            // The price serves as discount price too, so each row needs only three figures.
            picks << picked("P" + p[0], p[0], p[1], p[1], p[2]);
        }
        ProductLineModel first;
        QVERIFY(openDocument(first, 0, 6025, "tlsaleprolit"));
        first.setLines(picks);
        QVERIFY(first.saveLines(args(50, 6025, "tlsaleprolit", 6026)));
        const QStringList rows = stored();
        const QStringList totals{first.GetTotal(2), first.GetTotal(3), first.GetTotal(4), first.GetTotal(5)};
        // Makes sure the lines were really read back. Two failed reads would both give empty
        // lists, and the comparisons below would pass on nothing.
        QCOMPARE(rows.size(), lines.size());
        // The second round starts from what the first reopened document wrote. A figure that
        // shifts a little with each save and load would be caught here.
        for (int round = 0; round < 2; ++round) {
            ProductLineModel again;
            QVERIFY(openDocument(again, 50, 6025, "tlsaleprolit"));
            QCOMPARE((QStringList{again.GetTotal(2), again.GetTotal(3), again.GetTotal(4), again.GetTotal(5)}), totals);
            QVERIFY(again.saveLines(args(50, 6025, "tlsaleprolit", 6026)));
            QCOMPARE(stored(), rows);
        }
        // What was typed is what was stored.
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(rows[i].section('|', 0, 0).toDouble(), lines[i].section('|', 0, 0).toDouble());
    }

    // A row that holds no line is left out; the lines after it are written.
    void rowWithoutLineDoesNotEndTheSave()
    {
        ProductLineModel m;
        QVERIFY(m.bindDocument(0, 6025, "tlsaleprolit"));
        // This line has no fields at all, unlike one whose quantity is merely empty, which refuses
        // the save in emptyQuantityIsRefusedAtSave().
        ProductLine empty;
        m.setLines({picked("A", "1", "1", "1"), empty, picked("C", "1", "1", "1")});
        QVERIFY(m.saveLines(args(7, 6025, "tlsaleprolit", 6026)));
        QCOMPARE(LineFixture::count("tlsaleprolit", "iFK6025=7"), 2);
        // The blank row leaves the model as well as the save, and C moves up to row number 2, so
        // that the grid and the table agree.
        QCOMPARE(m.lineCount(), 2);
        QCOMPARE(LineFixture::value("SELECT iRowNo FROM tlsaleprolit WHERE sNo='C'").toInt(), 2);
    }

    // A failing statement writes nothing: no line, no id, no deletion.
    void failedSaveWritesNothing_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("message");
        QTest::newRow("classic") << 0 << "保存数据库出错!";
        QTest::newRow("extended") << 1 << "访问数据出错-保存产品明细记录20100624-01！";
    }
    void failedSaveWritesNothing()
    {
        // This test makes writes fail on purpose; each failure is logged.
        LogWatch::Expect deliberate(QStringLiteral("statement failed|save failed|save refused|stopped by a further write|no record counter"), LogWatch::MayAppear);
        QFETCH(int, mode);
        QFETCH(QString, message);
        setMode(mode);
        // The document holds one saved line, which is then marked for deletion, so the failing
        // save has a deletion, an insert that works and an insert that fails to undo together.
        QVERIFY(LineFixture::insert("tlsaleprolit", 6025, {500, 8, 1, "OLD", 1, 1, 1, 0, 1}));
        // The trigger aborts only the insert of product C. Line A comes before it, so the save
        // fails halfway and not at its first step.
        QVERIFY(SqlQuery::run("CREATE TRIGGER refuse_c BEFORE INSERT ON tlsaleprolit WHEN NEW.sNo='C' "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const int before = LineFixture::counter(6026);
        ProductLineModel m;
        m.ModuleNo = 6025;
        QVERIFY(openDocument(m, 8, 6025, "tlsaleprolit"));
        QVERIFY(m.removeLine(0));
        m.appendLine(picked("A", "1", "1", "1"));
        m.appendLine(picked("C", "1", "1", "1"));
        // Kept for comparison after the failure: the user's grid must be as it was, so that the
        // save can be repeated.
        const QList<ProductLine> shown = m.lines();
        // Has to be announced before the save, since QTest matches warnings as they arrive.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*refused.*"));
        const StoreResult r = m.saveLines(args(8, 6025, "tlsaleprolit", 6026));
        QVERIFY(!r.ok());
        QVERIFY(SqlQuery::run("DROP TRIGGER refuse_c"));
        QCOMPARE(r.message(), message);
        // The one row left is the old line: its deletion was undone and line A is not there. The
        // counter has not moved either, so no ids were used up.
        QCOMPARE(LineFixture::count("tlsaleprolit"), 1);
        QCOMPARE(LineFixture::counter(6026), before);
        QCOMPARE(m.lines(), shown);
        QCOMPARE(m.pendingDeletes(), QList<qint64>{500});
        // Once the cause is gone the same save goes through.
        QVERIFY(m.saveLines(args(8, 6025, "tlsaleprolit", 6026)));
        QCOMPARE(LineFixture::count("tlsaleprolit", "iFK6025=8"), 2);
        QCOMPARE(LineFixture::count("tlsaleprolit", "iID=500"), 0);
    }

    // The quantity total is shown in the quantity format; what the
    // document stores keeps every decimal the lines add up to.
    void quantityTotalInItsFormat_data()
    {
        // The three quantities add up to 4.083. GetTotal() rounds that for display, while
        // storedTotal() returns it in full, so the document's own total does not depend on a
        // display setting.
        QTest::addColumn<QString>("format");
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        const QStringList three{"2.5", "0.333", "1.25"};
        QTest::newRow("three lines, whole") << "0" << three << "4" << "4.083";
        QTest::newRow("three lines, two decimals") << "0.00" << three << "4.08" << "4.083";
        QTest::newRow("half rounds away from zero") << "0" << QStringList{"1.5"} << "2" << "1.5";
        QTest::newRow("below half") << "0" << QStringList{"3.35"} << "3" << "3.35";
        QTest::newRow("exact in the format") << "0.0" << QStringList{"1.25", "1.25"} << "2.5" << "2.5";
    }
    void quantityTotalInItsFormat()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, quantities);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        session().QuantityFormat = format;
        ProductLineModel m;
        QVERIFY(m.bindDocument(0, 6025, "tlsaleprolit"));
        QList<ProductLine> lines;
        for (const QString &q : quantities)
            lines << picked("P" + q, q, "1", "1");
        m.setLines(lines);
        QCOMPARE(m.GetTotal(4), shown);
        QCOMPARE(m.storedTotal(4), stored);
    }

    void emptyQuantityIsRefusedAtSave()
    {
        ProductLineModel m;
        QVERIFY(m.bindDocument(0, 6025, "tlsaleprolit"));
        // Only the second line lacks a quantity. The message has to name it by its number counted
        // from 1, and the valid first line must not be written either.
        m.setLines({picked("A", "1", "1", "1"), picked("B", "", "1", "1")});
        QCOMPARE(m.GetTotal(4), QString("1"));   // not counted as 1
        const StoreResult r = m.saveLines(args(3, 6025, "tlsaleprolit", 6026));
        QVERIFY(!r.ok());
        QCOMPARE(r.message(), QString("第2行产品的数量不能为空，请录入数量!"));
        QCOMPARE(LineFixture::count("tlsaleprolit"), 0);
    }

    // Deleting a saved line takes effect when the document saves; A and C
    // keep their ids, C becomes line 2, no record is written twice.
    void deleteTakesEffectAtSave_data()
    {
        // The modes differ in the row number of the remaining line: the classic mode closes the
        // gap at once, the extended mode leaves C at 3. The same number must then be found in the
        // table.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("rowNoOfC");
        QTest::newRow("classic renumbers") << 0 << "2";
        QTest::newRow("extended keeps numbers") << 1 << "3";
    }
    void deleteTakesEffectAtSave()
    {
        QFETCH(int, mode);
        QFETCH(QString, rowNoOfC);
        setMode(mode);
        QVERIFY(LineFixture::insert("tlsalchprolit", 6017, {1, 9, 1, "A", 1, 10, 10, 0, 0}));
        QVERIFY(LineFixture::insert("tlsalchprolit", 6017, {2, 9, 2, "B", 2, 10, 10, 0, 0}));
        QVERIFY(LineFixture::insert("tlsalchprolit", 6017, {3, 9, 3, "C", 3, 10, 10, 0, 0}));
        ProductLineModel m;
        m.ModuleNo = 6017;
        QVERIFY(openDocument(m, 9, 6017, "tlsalchprolit"));
        // The total is 10 + 20 + 30 = 60. Without B it is 10 + 30 = 40 with a quantity of 1 + 3 =
        // 4, so the totals follow the removal at once although the table does not.
        QCOMPARE(m.GetTotal(2), QString("60.00"));
        QVERIFY(m.removeLine(1));
        QCOMPARE(m.GetTotal(2), QString("40.00"));
        QCOMPARE(m.GetTotal(4), QString("4"));
        QCOMPARE(LineFixture::count("tlsalchprolit"), 3);   // not yet
        QCOMPARE(m.line(1).id, QString("3"));
        QCOMPARE(m.line(1).rowNo, rowNoOfC);
        QVERIFY(m.saveLines(args(9, 6017, "tlsalchprolit", 6018)));
        QCOMPARE(LineFixture::count("tlsalchprolit"), 2);
        QCOMPARE(LineFixture::count("tlsalchprolit", "iID=2"), 0);
        QCOMPARE(LineFixture::value("SELECT iRowNo FROM tlsalchprolit WHERE iID=3").toString(), rowNoOfC);
        // Once carried out, the deletion must be forgotten, so that a later save does not attempt
        // it again.
        QVERIFY(m.pendingDeletes().isEmpty());
    }

    // A sales-bill line with shipments stays; a stock-out line gives its
    // quantity back to its sales line when the deletion is saved.
    void deleteRules_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("classic") << 0;
        QTest::newRow("extended") << 1;
    }
    void deleteRules()
    {
        QFETCH(int, mode);
        setMode(mode);
        // Of the quantity of 10 only 4 are unshipped, so 6 have gone out. That difference is what
        // makes the line undeletable.
        QVERIFY(LineFixture::insert("tlsaleprolit", 6025, {70, 1, 1, "S", 10, 1, 1, 0, 4}));
        ProductLineModel bill;
        bill.ModuleNo = 6025;
        QVERIFY(openDocument(bill, 1, 6025, "tlsaleprolit"));
        const StoreResult removed = bill.removeLine(0);
        QVERIFY(!removed.ok());
        QCOMPARE(removed.message(), QString("该产品已有出库记录,不能删除!"));
        QCOMPARE(bill.lineCount(), 1);

        QVERIFY(SqlQuery::run("UPDATE tlsaleprolit SET funProCout=3 WHERE iID=70"));
        QVERIFY(LineFixture::insert("tjExpoProLit", 6072, {80, 2, 1, "S", 5, 1, 1, 0, 0}));
        QVERIFY(SqlQuery::run("UPDATE tjExpoProLit SET iFK6026=70 WHERE iID=80"));
        ProductLineModel out;
        out.ModuleNo = 6072;
        QVERIFY(openDocument(out, 2, 6072, "tjExpoProLit"));
        QVERIFY(out.removeLine(0));
        // Removing the line in the grid changes nothing on the sales bill yet. Only the save
        // returns the 5, taking the unshipped quantity from 3 to 8, so closing without saving
        // leaves both documents consistent.
        QCOMPARE(LineFixture::value("SELECT funProCout FROM tlsaleprolit WHERE iID=70").toDouble(), 3.0);
        QVERIFY(out.saveLines(args(2, 6072, "tjExpoProLit", 7012)));
        QCOMPARE(LineFixture::value("SELECT funProCout FROM tlsaleprolit WHERE iID=70").toDouble(), 8.0);
        QCOMPARE(LineFixture::count("tjExpoProLit", "iFK6072=2"), 0);
    }

    // The unshipped quantity of sales-bill lines follows the quantity, once
    // per change, however often the bill is saved.
    void unshippedFollowsQuantity_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("shown");
        QTest::newRow("classic") << 0 << "12.00";
        QTest::newRow("extended") << 1 << "12";
    }
    void unshippedFollowsQuantity()
    {
        QFETCH(int, mode);
        QFETCH(QString, shown);
        setMode(mode);
        // Quantity and unshipped quantity both start at 10, so nothing has been shipped. Raising
        // the quantity by 2 has to raise the unshipped one to 12, and a new line starts with all
        // of its quantity unshipped.
        QVERIFY(LineFixture::insert("tlsaleprolit", 6025, {90, 4, 1, "S", 10, 1, 1, 0, 10}));
        ProductLineModel m;
        m.ModuleNo = 6025;
        QVERIFY(openDocument(m, 4, 6025, "tlsaleprolit"));
        QVERIFY(m.setText(0, "iNumber", "12"));
        m.appendLine(picked("N", "3", "1", "1"));
        QVERIFY(m.saveLines(args(4, 6025, "tlsaleprolit", 6026)));
        QCOMPARE(LineFixture::value("SELECT funProCout FROM tlsaleprolit WHERE iID=90").toDouble(), 12.0);
        QCOMPARE(LineFixture::value("SELECT funProCout FROM tlsaleprolit WHERE sNo='N'").toDouble(), 3.0);
        // The model is brought up to date by the save and shows the new figure without being
        // reopened, in the format of its mode.
        QCOMPARE(m.line(0).value("funProCout"), shown);
        // Nothing was changed since the last save, so nothing may be added. Applying the
        // difference of 2 again would give 14.
        QVERIFY(m.saveLines(args(4, 6025, "tlsaleprolit", 6026)));
        QCOMPARE(LineFixture::value("SELECT funProCout FROM tlsaleprolit WHERE iID=90").toDouble(), 12.0);
        QCOMPARE(LineFixture::value("SELECT funProCout FROM tlsaleprolit WHERE sNo='N'").toDouble(), 3.0);
    }

    // The unshipped quantities edited on a sales bill are written together:
    // one refused row leaves every row as it was, and says so.
    void unshippedQuantitiesAllOrNothing_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("both written") << false;
        QTest::newRow("second row refused") << true;
    }
    void unshippedQuantitiesAllOrNothing()
    {
        QFETCH(bool, refused);
        setMode(0);
        QVERIFY(LineFixture::insert("tlsaleprolit", 6025, {95, 6, 1, "S1", 10, 1, 1, 0, 10}));
        QVERIFY(LineFixture::insert("tlsaleprolit", 6025, {96, 6, 2, "S2", 10, 1, 1, 0, 10}));
        ProductLineModel m;
        QVERIFY(openDocument(m, 6, 6025, "tlsaleprolit"));
        QCOMPARE(m.lineCount(), 2);
        // Typed straight into the unshipped column. These edits are written by
        // saveUnshippedQuantities() and not by saveLines().
        QVERIFY(m.setText(0, "funProCout", "4"));
        QVERIFY(m.setText(1, "funProCout", "5"));
        if (refused)
            QVERIFY(SqlQuery::run("CREATE TEMP TRIGGER refuse_unshipped BEFORE UPDATE OF funProCout ON tlsaleprolit "
                                     "WHEN NEW.iID=96 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        {
            // The expected log text is announced only for the refused row, and the block ends the
            // expectation as soon as the call is over, so it covers nothing that follows.
            std::optional<LogWatch::Expect> failing;
            if (refused)
                failing.emplace(QStringLiteral("refused"));
            QCOMPARE(m.saveUnshippedQuantities(), !refused);
        }
        if (refused)
            QVERIFY(SqlQuery::run("DROP TRIGGER refuse_unshipped"));
        // The first row was written before the trigger stopped the second, yet it has to read 10
        // again: both updates belong to one transaction.
        QCOMPARE(LineFixture::value("SELECT funProCout FROM tlsaleprolit WHERE iID=95").toDouble(), refused ? 10.0 : 4.0);
        QCOMPARE(LineFixture::value("SELECT funProCout FROM tlsaleprolit WHERE iID=96").toDouble(), refused ? 10.0 : 5.0);
        QVERIFY(SqlQuery::run("DELETE FROM tlsaleprolit WHERE iID IN (95, 96)"));
    }

    // Returns, stock-in bills and purchase contracts keep no cost.
    void costKeptOnlyWhereItBelongs_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("lineModule");
        QTest::addColumn<double>("cost");
        // The classic mode still stores the cost of 5 on a stock-in bill. Dropping it is a rule of
        // the extended mode, which stores 0 there and on returns but keeps it on sales bills.
        QTest::newRow("classic stock-in") << 0 << 6071 << "tjInpoProLit" << 7011 << 5.0;
        QTest::newRow("extended stock-in") << 1 << 6071 << "tjInpoProLit" << 7011 << 0.0;
        QTest::newRow("extended return") << 1 << 6023 << "tlbackprolit" << 6024 << 0.0;
        QTest::newRow("extended sales bill") << 1 << 6025 << "tlsaleprolit" << 6026 << 5.0;
    }
    void costKeptOnlyWhereItBelongs()
    {
        QFETCH(int, mode);
        QFETCH(int, module);
        QFETCH(QString, table);
        QFETCH(int, lineModule);
        QFETCH(double, cost);
        setMode(mode);
        ProductLineModel m;
        m.ModuleNo = module;
        if (mode == 1)
            m.initExtended(table, 1);
        m.setLines({picked("A", "1", "9", "9", "5")});
        QVERIFY(m.saveLines(args(6, module, table, lineModule)));
        // The query needs no condition because init() emptied the table and a single line was
        // saved.
        QCOMPARE(LineFixture::value(QString("SELECT fReserve1 FROM %1").arg(table)).toDouble(), cost);
    }
};

// Supplies the main function that runs the tests. The moc file is included after it because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestProductLineModel)
#include "tst_productlinemodel.moc"
