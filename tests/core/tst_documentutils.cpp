/*
 * Checks the results of DocumentUtils and of ProductLinePrint::fill against fixed expected values:
 * amounts written in Chinese capitals, dates derived from a period code, ASCII upper-casing, HTML
 * tables, and product lines copied from a grid into a print list. Most checks are table driven, so
 * a new case is usually one more row in the data function before the check. The fill checks build
 * a grid in memory, call fill with a kind and a width switch, then compare the list's titles,
 * items and column widths and the summary string that fill writes. Each check makes its own
 * widgets, so no state passes from one to another.
 */
#include <QTableWidget>
#include <QTreeWidget>
#include <QTest>

#include <documentutils.h>
#include <moneyamount.h>
#include <productlineprint.h>

// Qt Test finds the checks by name among the private slots: a slot ending in _data is not run as a
// test but supplies the rows for the slot of the same name without the suffix. Renaming one of a
// pair without the other breaks the link, and QFETCH then has no data to read.
class TestDocumentUtils : public QObject
{
    Q_OBJECT
private slots:
    void moneyToChinese_data();
    void moneyToChinese();
    void wideAmountsInCapitals_data();
    void wideAmountsInCapitals();
    void periodDate_data();
    void periodDate();
    void unknownPeriodCodeGivesToday();
    void upperAscii_data();
    void upperAscii();
    void listToHtml_data();
    void listToHtml();
    void classicLines_data();
    void classicLines();
    void extendedLines_data();
    void extendedLines();
    void nonNumberIsRefused();
    void narrowListFillsTo650();
    void printedTextsAreNotCut_data();
    void printedTextsAreNotCut();
};

void TestDocumentUtils::moneyToChinese_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");
    // Every place below the leading digit is written out, zeros included, and so are jiao and fen:
    // 100 gives one hundred, zero tens, zero yuan, zero jiao, zero fen. The wording has a fixed
    // shape for each length and never skips a zero.
    QTest::newRow("100") << 100.0 << "壹佰零拾零元零角零分";
    QTest::newRow("234.56") << 234.56 << "贰佰叁拾肆元伍角陆分";
    QTest::newRow("-5") << -5.0 << "负伍元零角零分";
    QTest::newRow("0.5") << 0.5 << "零元伍角零分";
    QTest::newRow("zero") << 0.0 << "零元零角零分";
    // The sign is decided after rounding: -0.001 becomes 0.00 and loses its minus word, while
    // -0.005 further down becomes -0.01 and keeps it, though its yuan part is zero.
    QTest::newRow("negative that rounds to zero") << -0.001 << "零元零角零分";
    QTest::newRow("rounding to cents") << 1.005000001 << "壹元零角壹分";
    // Rounded on the decimal the amount stands for, as every figure of
    // the program is, not on its binary neighbour 1.00499999...
    QTest::newRow("1.005 half up") << 1.005 << "壹元零角壹分";
    // Like 1.005, the doubles for 2.675 and 1.015 lie slightly below the written decimal, so
    // rounding the binary value would give 2.67 and 1.01 instead of the expected 2.68 and 1.02.
    QTest::newRow("2.675 half up") << 2.675 << "贰元陆角捌分";
    QTest::newRow("1.015 half up") << 1.015 << "壹元零角贰分";
    QTest::newRow("-1.005 half away from zero") << -1.005 << "负壹元零角壹分";
    QTest::newRow("0.005 is a cent") << 0.005 << "零元零角壹分";
    QTest::newRow("0.004 is nothing") << 0.004 << "零元零角零分";
    QTest::newRow("-0.005 is a cent owed") << -0.005 << "负零元零角壹分";
    // The carry runs through fen and jiao into a new tens place: 9.995 becomes 10.00, and the ten
    // is written with its leading one.
    QTest::newRow("9.995 carries") << 9.995 << "壹拾零元零角零分";
    QTest::newRow("negative with cents") << -1234.07 << "负壹仟贰佰叁拾肆元零角柒分";
    QTest::newRow("ten thousands") << 50008.0 << "伍万零仟零佰零拾捌元零角零分";
    // Digits are read in groups of four from the yuan upwards: 9876 with 亿, 5432 with 万, then
    // 1012, followed by 3 jiao and 4 fen.
    QTest::newRow("largest place 仟亿") << 987654321012.34
                                       << "玖仟捌佰柒拾陆亿伍仟肆佰叁拾贰万壹仟零佰壹拾贰元叁角肆分";
    // One place above 仟亿 the units start again with 万, so 10^12 is read as one 万 of 亿, with the
    // twelve lower places written as zeros.
    QTest::newRow("beyond the unit table (万亿)") << 1000000000000.0
                                               << "壹万零仟零佰零拾零亿零仟零佰零拾零万零仟零佰零拾零元零角零分";
}

void TestDocumentUtils::moneyToChinese()
{
    QFETCH(double, amount);
    QFETCH(QString, text);
    QCOMPARE(DocumentUtils::moneyToChinese(amount), text);
    // The same words as for the figure the program shows beside them.
    QCOMPARE(DocumentUtils::moneyToChinese(MoneyAmount::toStored(MoneyAmount::fromStored(amount))), text);
}

// Amounts that a line of two typed values or a sum of lines reaches keep
// their own digits and sign: through 64-bit cents they came out with
// unrelated digits, negative from 9.22e16 yuan, and as nothing from 9.3e18.
void TestDocumentUtils::wideAmountsInCapitals_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("text");
    // 9.3e16 has 17 digits, in groups 9, 3000, 0000, 0000, 0000. From the left they carry 亿, 万, 亿,
    // 万 and 元, so the pair of group units repeats for wide amounts.
    QTest::newRow("one line of 100000000 x 930000000") << "93000000000000000.00"
        << "玖亿叁仟零佰零拾零万零仟零佰零拾零亿零仟零佰零拾零万零仟零佰零拾零元零角零分";
    // The largest signed 64-bit value taken as cents is 92233720368547758.07 yuan, so this amount
    // lies just beyond it.
    QTest::newRow("where 64-bit cents wrap") << "92233720368547760.00"
        << "玖亿贰仟贰佰叁拾叁万柒仟贰佰零拾叁亿陆仟捌佰伍拾肆万柒仟柒佰陆拾零元零角零分";
    QTest::newRow("9.3e18") << "9300000000000000000.00"
        << "玖佰叁拾零亿零仟零佰零拾零万零仟零佰零拾零亿零仟零佰零拾零万零仟零佰零拾零元零角零分";
    QTest::newRow("the largest line") << "1000000000000000000.00"
        << "壹佰零拾零亿零仟零佰零拾零万零仟零佰零拾零亿零仟零佰零拾零万零仟零佰零拾零元零角零分";
    // The single cent at the end has to survive next to 17 digits of yuan. This row is compared
    // through the cents only, because doubles of this size are 16 apart and cannot hold it.
    QTest::newRow("negative wide") << "-93000000000000000.01"
        << "负玖亿叁仟零佰零拾零万零仟零佰零拾零亿零仟零佰零拾零万零仟零佰零拾零元零角壹分";
}

void TestDocumentUtils::wideAmountsInCapitals()
{
    QFETCH(QString, amount);
    QFETCH(QString, text);
    const std::optional<MoneyAmount::Cents> cents = MoneyAmount::fromText(amount);
    // QVERIFY leaves the function on failure, so the optional is only dereferenced below when the
    // text was parsed.
    QVERIFY(cents);
    QCOMPARE(DocumentUtils::centsToChinese(*cents), text);
    // The stored REAL of a whole amount reads back with the same words.
    if (amount.endsWith(QLatin1String(".00")))
        QCOMPARE(DocumentUtils::moneyToChinese(amount.toDouble()), text);
}

void TestDocumentUtils::periodDate_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QDateTime>("result");
    const QTime end(23, 59, 59, 999);
    // d gives midnight at the start of a day, e its last millisecond. The rows differ in which one
    // they expect: codes 21 and 31 end at 23:59:59.999, while the quarter and half-year ends (410
    // to 440, 51 and 53) are expected at midnight of the last day.
    auto d = [](int y, int m, int day) { return QDateTime(QDate(y, m, day), QTime(0, 0)); };
    auto e = [&](int y, int m, int day) { return QDateTime(QDate(y, m, day), end); };
    const QDateTime feb17 = QDateTime(QDate(2009, 2, 17), QTime(15, 30));
    QTest::newRow("20 Monday (Tuesday given)") << 20 << feb17 << d(2009, 2, 16);
    // Weeks run from Monday to Sunday, so Sunday 22 February still belongs to the week that began
    // on the 16th. A week counted from Sunday would fail here.
    QTest::newRow("20 on a Sunday") << 20 << d(2009, 2, 22) << d(2009, 2, 16);
    QTest::newRow("20 across a year") << 20 << d(2010, 1, 1) << d(2009, 12, 28);
    QTest::newRow("21 Sunday") << 21 << feb17 << e(2009, 2, 22);
    QTest::newRow("21 on a Monday") << 21 << d(2009, 2, 16) << e(2009, 2, 22);
    QTest::newRow("30 month start") << 30 << feb17 << d(2009, 2, 1);
    QTest::newRow("31 February") << 31 << feb17 << e(2009, 2, 28);
    QTest::newRow("31 leap February") << 31 << d(2008, 2, 10) << e(2008, 2, 29);
    QTest::newRow("31 century not leap") << 31 << d(1900, 2, 1) << e(1900, 2, 28);
    QTest::newRow("31 leap 2000") << 31 << d(2000, 2, 1) << e(2000, 2, 29);
    QTest::newRow("31 April") << 31 << d(2009, 4, 30) << e(2009, 4, 30);
    QTest::newRow("31 December") << 31 << d(2009, 12, 5) << e(2009, 12, 31);
    // For the quarter codes only the year comes from the given date; the quarter comes from the
    // code. The same February date gives 1 April for 42 and 31 December for 440.
    QTest::newRow("41") << 41 << feb17 << d(2009, 1, 1);
    QTest::newRow("410") << 410 << feb17 << d(2009, 3, 31);
    QTest::newRow("42") << 42 << feb17 << d(2009, 4, 1);
    QTest::newRow("420") << 420 << feb17 << d(2009, 6, 30);
    QTest::newRow("43") << 43 << feb17 << d(2009, 7, 1);
    QTest::newRow("430") << 430 << feb17 << d(2009, 9, 30);
    QTest::newRow("44") << 44 << feb17 << d(2009, 10, 1);
    QTest::newRow("440") << 440 << feb17 << d(2009, 12, 31);
    // The dates are chosen in the opposite half of the year: 3 November with code 50 still gives 1
    // January, which shows that the code, not the date, selects the half.
    QTest::newRow("50") << 50 << d(2009, 11, 3) << d(2009, 1, 1);
    QTest::newRow("51") << 51 << d(2009, 11, 3) << d(2009, 6, 30);
    QTest::newRow("52") << 52 << d(2009, 3, 3) << d(2009, 7, 1);
    QTest::newRow("53") << 53 << d(2009, 3, 3) << d(2009, 12, 31);
}

void TestDocumentUtils::periodDate()
{
    QFETCH(int, code);
    QFETCH(QDateTime, date);
    QFETCH(QDateTime, result);
    QCOMPARE(DocumentUtils::periodDate(code, date), result);
}

void TestDocumentUtils::unknownPeriodCodeGivesToday()
{
    // The codes lie outside and between the known ones. Both the day and the time of the given
    // date must be dropped: the result is today at midnight, not 5 May 2001 and not 01:01.
    for (int code : {0, 22, 45, 54, 999}) {
        QCOMPARE(DocumentUtils::periodDate(code, QDateTime(QDate(2001, 5, 5), QTime(1, 1))),
                 QDateTime(QDate::currentDate(), QTime(0, 0)));
    }
}

void TestDocumentUtils::upperAscii_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::newRow("abc, two characters, d") << "abc中文d" << "ABC中文D";
    QTest::newRow("signs and digits") << "a-1_b!" << "A-1_B!";
    // Unicode upper-casing would turn these accented and full-width letters into capitals too;
    // only a to z may change.
    QTest::newRow("accented letters stay") << "éa" << "éA";
    QTest::newRow("full-width letters stay") << "ａb" << "ａB";
    QTest::newRow("empty") << "" << "";
}

void TestDocumentUtils::upperAscii()
{
    QFETCH(QString, text);
    QFETCH(QString, upper);
    const QString r = DocumentUtils::upperAscii(text);
    QCOMPARE(r, upper);
    // A character must map to exactly one character, which general upper-casing does not promise
    // (ß becomes SS).
    QCOMPARE(r.size(), text.size());
}

void TestDocumentUtils::listToHtml_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<int>("widthMode");
    QTest::addColumn<int>("bilingual");
    QTest::addColumn<QString>("html");
    // Width mode 0 opens the table at 100%, mode 1 at 700. The comparison is on the whole string,
    // so the double spaces and the \r\n line ends are part of the expected result.
    const QString head100 = "<table width=\"100%\"  border=\"1\" cellspacing=\"0\" cellpadding=\"0\"  "
                            "style=\"border-collapse:collapse;\">\r\n";
    const QString head700 = "<table width=\"700\"  border=\"1\" cellspacing=\"0\" cellpadding=\"0\"  "
                            "style=\"border-collapse:collapse;\">\r\n";
    const QString capRow = "<tr>\r\n<td bgcolor=\"#D9F5FF\">编号</td>\r\n<td bgcolor=\"#D9F5FF\">数量</td>\r\n</tr>\r\n";
    QTest::newRow("empty list, two columns")
        << QStringList{"编号", "数量"} << QList<QStringList>{} << 0 << 0 << head100 + capRow + "</table>";
    // Cells after the first carry a trailing space and the first does not: "CP001" against "3 ".
    // An empty later cell therefore still holds one space.
    QTest::newRow("width 700 with rows")
        << QStringList{"编号", "数量"} << QList<QStringList>{{"CP001", "3"}, {"CP002", "10"}} << 1 << 0
        << head700 + capRow + "<tr>\r\n<td>CP001</td>\r\n<td>3 </td>\r\n</tr>\r\n"
           "<tr>\r\n<td>CP002</td>\r\n<td>10 </td>\r\n</tr>\r\n</table>";
    // With mode 2 the text starts at the caption row but still ends with the closing table tag, so
    // the opening tag has to come from elsewhere.
    QTest::newRow("no table head for other modes")
        << QStringList{"编号", "数量"} << QList<QStringList>{} << 2 << 0 << capRow + "</table>";
    QTest::newRow("bilingual captions, unknown ones kept")
        << QStringList{"名称", "折后总额", "其他"} << QList<QStringList>{} << 0 << 1
        << head100 + "<tr>\r\n<td bgcolor=\"#D9F5FF\">Product Name</td>\r\n"
                     "<td bgcolor=\"#D9F5FF\">Discount total after</td>\r\n<td bgcolor=\"#D9F5FF\">其他</td>\r\n</tr>\r\n</table>";
    // The number of captions decides the number of cells: a row with one value under three
    // captions is filled up to three cells.
    QTest::newRow("missing sub-items are empty cells")
        << QStringList{"编号", "数量", "备注"} << QList<QStringList>{{"CP001"}} << 2 << 0
        << "<tr>\r\n<td bgcolor=\"#D9F5FF\">编号</td>\r\n<td bgcolor=\"#D9F5FF\">数量</td>\r\n"
           "<td bgcolor=\"#D9F5FF\">备注</td>\r\n</tr>\r\n"
           "<tr>\r\n<td>CP001</td>\r\n<td> </td>\r\n<td> </td>\r\n</tr>\r\n</table>";
    // Escaping applies to captions as well as to first and later cells, so all three places appear
    // in this row.
    QTest::newRow("markup characters are written as text")
        << QStringList{"规格<mm>", "数量"} << QList<QStringList>{{"A&B", "<5"}} << 2 << 0
        << "<tr>\r\n<td bgcolor=\"#D9F5FF\">规格&lt;mm&gt;</td>\r\n<td bgcolor=\"#D9F5FF\">数量</td>\r\n</tr>\r\n"
           "<tr>\r\n<td>A&amp;B</td>\r\n<td>&lt;5 </td>\r\n</tr>\r\n</table>";
}

void TestDocumentUtils::listToHtml()
{
    QFETCH(QStringList, captions);
    QFETCH(QList<QStringList>, rows);
    QFETCH(int, widthMode);
    QFETCH(int, bilingual);
    QFETCH(QString, html);
    QCOMPARE(DocumentUtils::listToHtml(captions, rows, widthMode, bilingual), html);
}

namespace {
// A classic line grid: titles in row 3, data from row 4, 13 columns.
void classicGrid(QTableWidget &g, const QList<QStringList> &lines)
{
    // The nine values of a line go to columns 4 to 12, and columns 0 to 3 stay empty. Each column
    // gets a different width, 40 to 52. The table takes ownership of the items set here.
    g.setColumnCount(13);
    g.setRowCount(4 + int(lines.size()));
    for (int c = 0; c < 13; ++c)
        g.setColumnWidth(c, 40 + c);
    for (int r = 0; r < lines.size(); ++r) {
        for (int c = 0; c < lines.at(r).size(); ++c)
            g.setItem(4 + r, 4 + c, new QTableWidgetItem(lines.at(r).at(c)));
    }
}

QStringList headers(const QTreeWidget &list)
{
    QStringList h;
    for (int c = 0; c < list.columnCount(); ++c)
        h << list.headerItem()->text(c);
    return h;
}
} // namespace

void TestDocumentUtils::classicLines_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("firstItem");
    QTest::addColumn<QString>("summary");
    // All three kinds read the same two lines. The sums are 2 + 3 = 5 pieces, 200 + 360 = 560.00,
    // and for kind 1 also 180 + 324 = 504.00 after discount; kind 2 shows the quantity alone.
    QTest::newRow("kind 0") << 0
        << QStringList{"No", "产品编号", "产品名称", "规格型号", "单位", "数量", "单价", "总额"}
        << QStringList{"1", "CP01", "打印纸", "A4", "箱", "2", "100", "200"}
        << "[合计信息]  总数：5  总额：560.00";
    QTest::newRow("kind 1") << 1
        << QStringList{"No", "产品编号", "产品名称", "规格型号", "单位", "数量", "单价", "折扣价", "总额", "折后总额"}
        << QStringList{"1", "CP01", "打印纸", "A4", "箱", "2", "100", "90", "200", "180"}
        << "[合计信息]  总数：5  总额：560.00  折后总额：504.00";
    QTest::newRow("kind 2") << 2
        << QStringList{"No", "产品编号", "产品名称", "规格型号", "单位", "数量"}
        << QStringList{"1", "CP01", "打印纸", "A4", "箱", "2"}
        << "[合计信息]  总数：5";
}

void TestDocumentUtils::classicLines()
{
    QFETCH(int, kind);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, firstItem);
    QFETCH(QString, summary);
    QTableWidget grid;
    classicGrid(grid, {{"CP01", "打印纸", "A4", "箱", "2", "100", "90", "200", "180"},
                       {"CP02", "墨盒", "黑色", "个", "3", "120", "108", "360", "324"}});
    QTreeWidget list;
    // The width matters for the kind 2 check below: with 1 as fill's fourth argument the columns
    // are laid out within these 800 pixels, while the checks that pass 0 expect 650.
    list.resize(800, 300);
    ProductLinePrint p;
    p.extended = false;
    QString s;
    QVERIFY(p.fill(&grid, &list, kind, 1, s));
    QCOMPARE(s, summary);
    QCOMPARE(headers(list), titles);
    QCOMPARE(list.topLevelItemCount(), 2);
    QStringList item;
    for (int c = 0; c < list.columnCount(); ++c)
        item << list.topLevelItem(0)->text(c);
    QCOMPARE(item, firstItem);
    QCOMPARE(list.topLevelItem(1)->text(0), QString("2"));
    if (kind == 2) {
        // The code column is expected at 108 although its grid column is 44 wide, so grid widths
        // are not copied as they are. The name column takes what the others leave: 800 - 293 - 6 =
        // 501.
        QCOMPARE(list.columnWidth(1), 108);
        QCOMPARE(list.columnWidth(2), 800 - (17 + 108 + 78 + 32 + 58) - 6);
    }
}

void TestDocumentUtils::extendedLines_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("bothDiscounts");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("summary");
    QTest::newRow("kind 0 without discount switches") << 0 << false
        << QStringList{"序号", "名称", "数量", "单价", "总额"} << "[合计信息]  总数：5  总额：560.00";
    QTest::newRow("kind 0 with both switches") << 0 << true
        << QStringList{"序号", "名称", "数量", "单价", "折扣价", "总额", "折后总额"}
        << "[合计信息]  总数：5  总额：560.00  折后总额：504.00";
    // Kind 2 wins over the discount switches: they are on here, and still no price, total or
    // discount column appears.
    QTest::newRow("kind 2 leaves out prices") << 2 << true << QStringList{"序号", "名称", "数量"}
        << "[合计信息]  总数：5";
}

void TestDocumentUtils::extendedLines()
{
    QFETCH(int, kind);
    QFETCH(bool, bothDiscounts);
    QFETCH(QStringList, titles);
    QFETCH(QString, summary);
    // Extended grid: titles in row 0; column 0 the line state; a hidden column.
    const QStringList head{"状态", "", "", "", "", "", "序号", "名称", "隐藏", "数量", "单价", "折扣价", "总额", "折后总额"};
    // Only the two lines with state "1" count in the summary, giving 5 pieces; the others hold 9
    // each, so counting one by mistake would show at once. All five lines still appear as items in
    // the list.
    const QList<QStringList> rows{{"1", "", "", "", "", "", "1", "打印纸", "x", "2", "100", "90", "200", "180"},
                                  {"1", "", "", "", "", "", "2", "墨盒", "x", "3", "120", "108", "360", "324"},
                                  {"0", "", "", "", "", "", "3", "空行", "x", "9", "1", "1", "9", "9"},
                                  {"-1", "", "", "", "", "", "4", "删除", "x", "9", "1", "1", "9", "9"},
                                  {"", "", "", "", "", "", "5", "", "x", "9", "1", "1", "9", "9"}};
    QTableWidget grid(1 + int(rows.size()), int(head.size()));
    for (int c = 0; c < head.size(); ++c)
        grid.setItem(0, c, new QTableWidgetItem(head.at(c)));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < head.size(); ++c)
            grid.setItem(r + 1, c, new QTableWidgetItem(rows.at(r).at(c)));
    // The hidden column must be missing from the expected titles, so later columns move up in the
    // list and its indexes differ from those of the grid.
    grid.setColumnHidden(8, true);
    QTreeWidget list;
    ProductLinePrint p;
    p.extended = true;
    p.bothDiscounts = bothDiscounts;
    QString s;
    QVERIFY(p.fill(&grid, &list, kind, 1, s));
    QCOMPARE(headers(list), titles);
    QCOMPARE(s, summary);
    QCOMPARE(list.topLevelItemCount(), int(rows.size()));
    QCOMPARE(list.topLevelItem(1)->text(0), QString("2"));
    QCOMPARE(list.topLevelItem(1)->text(1), QString("墨盒"));
}

void TestDocumentUtils::nonNumberIsRefused()
{
    QTableWidget grid;
    // The quantity cell holds text that is not a number, while the price cells are valid, so the
    // refusal can only come from the quantity.
    classicGrid(grid, {{"CP01", "打印纸", "A4", "箱", "两箱", "100", "90", "200", "180"}});
    QTreeWidget list;
    ProductLinePrint p;
    p.extended = false;
    // Starting from a non-empty string shows that a failed fill clears the summary rather than
    // leaving the previous one in place.
    QString s = "old";
    QVERIFY(!p.fill(&grid, &list, 0, 1, s));
    QVERIFY(s.isEmpty());
}

void TestDocumentUtils::narrowListFillsTo650()
{
    QTableWidget grid;
    classicGrid(grid, {{"CP01", "打印纸", "A4", "箱", "2", "100", "90", "200", "180"}});
    QTreeWidget list;
    list.resize(400, 200);
    ProductLinePrint p;
    p.extended = false;
    QString s;
    QVERIFY(p.fill(&grid, &list, 2, 0, s));
    int total = 0;
    for (int c = 0; c < list.columnCount(); ++c)
        total += list.columnWidth(c);
    // With 0 as the last argument fill also resizes the list itself, here from 400 up to 650, and
    // the columns fill that width exactly, with no margin left over.
    QCOMPARE(list.width(), 650);
    QCOMPARE(total, 650);
}

// Fitted to the page, the print list keeps every column at least as wide
// as its title and texts, so prices and numbers are printed whole; a name
// too long for the page gives way first; when the other texts alone are
// too wide, the name keeps a quarter of the list.
void TestDocumentUtils::printedTextsAreNotCut_data()
{
    QTest::addColumn<int>("gridColumnWidth");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fits");
    QTest::newRow("wide grid columns") << 150 << "激光打印机" << true;
    QTest::newRow("narrow grid columns") << 20 << "激光打印机" << true;
    // Here fits is false because of the name itself: 60 characters cannot share the page with the
    // other columns. The next row has a short name and is also false, so the check tells the two
    // apart by the length of the name.
    QTest::newRow("a name wider than the page") << 60 << QString(60, QChar(0x58A8)) << false;
    QTest::newRow("texts too wide, short name") << 60 << "激光打印机" << false;
}

void TestDocumentUtils::printedTextsAreNotCut()
{
    QFETCH(int, gridColumnWidth);
    QFETCH(QString, name);
    QFETCH(bool, fits);
    QTableWidget grid;
    // The condition before the question mark is the whole "fits or long name" part. Only the row
    // with a short name that does not fit gets the 40-character size text, which makes the columns
    // other than the name too wide.
    const QString sizeText = fits || name.size() > 10 ? QStringLiteral("A4黑白") : QString(40, QChar(0x9ED1));
    classicGrid(grid, {{"CP251116-000001", name, sizeText, "台", "3", "1580.00", "1480.00", "4740.00", "4440.00"},
                       {"CP251231-000006", "硒鼓", "LJ-2400适用", "个", "1", "320.00", "298.00", "320.00", "298.00"}});
    // Replaces the widths set by classicGrid, so that wide (150) and narrow (20) grid columns must
    // both end in the same 650 pixel page.
    for (int c = 0; c < grid.columnCount(); ++c)
        grid.setColumnWidth(c, gridColumnWidth);
    QTreeWidget list;
    list.resize(900, 200);
    ProductLinePrint p;
    p.extended = false;
    QString s;
    QVERIFY(p.fill(&grid, &list, 1, 0, s));
    int total = 0;
    for (int c = 0; c < list.columnCount(); ++c)
        total += list.columnWidth(c);
    QCOMPARE(total, 650);
    // Texts are measured in the list's own font, so the check does not depend on fixed pixel
    // widths for the characters.
    const QFontMetrics cells(list.font());
    if (!fits && name.size() < 10) {
        // Other texts too wide: the name keeps a quarter of the list.
        QCOMPARE(list.columnWidth(2), qMin(650 / 4, cells.horizontalAdvance(name) + 12));
        return;
    }
    for (int c = 0; c < list.columnCount(); ++c) {
        // Column 2 is the name. When it is too long for the page it is the one column allowed to
        // be cut; the rest must still hold their texts whole.
        if (!fits && c == 2)
            continue;
        for (int r = 0; r < list.topLevelItemCount(); ++r) {
            const QString text = list.topLevelItem(r)->text(c);
            // The comparison is strict: a column exactly as wide as its text counts as cutting it.
            // The message names the column, its width and the text.
            QVERIFY2(cells.horizontalAdvance(text) < list.columnWidth(c),
                     qPrintable(QStringLiteral("column %1 (%2 px) cuts %3").arg(c).arg(list.columnWidth(c)).arg(text)));
        }
    }
}

// The widgets above need an application object, which this macro creates before running the
// checks. The moc file is included below because the Q_OBJECT class is defined in a source file,
// not a header.
QTEST_MAIN(TestDocumentUtils)
#include "tst_documentutils.moc"
