// Contract printing: the fixed-width contract text padded in GBK bytes
// against hand-made lines, the product table with and without discounts,
// the HTML template's placeholders, and the editor's prints as a user
// makes them: every form to PDF and read back, the print right on every
// print, the text print window, the fax header and the caption renaming.
#include <shippedwindows.h>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <contracteditor.h>
#include <contractprints.h>
#include <contractprinttext.h>
#include <datafolder.h>
#include <dbsnapshot.h>
#include <editortest.h>
#include <modalscript.h>
#include <optionaldateedit.h>
#include <pdftext.h>
#include <reportdocument.h>
#include <reporttext.h>
#include <session.h>
#include <singlewindows.h>
#include <testenv.h>
#include <textprintform.h>

using T = ContractPrintText;

namespace {
// Expected lines built with this show their padding as a number, which can be checked against byte
// widths, unlike a long run of spaces in a literal.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// A classic grid's rows from its title row: cells 3 to 12.
QList<QStringList> grid()
{
    // Three empty cells go in front, so the titles and values land on cells 3 to 12, where the
    // product table looks for them.
    auto row = [](QStringList cells) { return QStringList{"", "", ""} + cells; };
    // The figures agree with each other: 2 × 100.00 = 200.00 and 2 × 90.00 = 180.00 in the first
    // product, 10 × 5.00 = 50.00 in the second. The second product has no 规格, so an empty cell
    // must still fill its column.
    return {row({"No", "编号", "名称", "规格", "单位", "数量", "单价", "折扣价", "金额", "折后金额"}),
            row({"1", "P-1", "硒鼓", "A4", "个", "2", "100.00", "90.00", "200.00", "180.00"}),
            row({"2", "P-22", "打印纸", "", "包", "10", "5.00", "5.00", "50.00", "50.00"})};
}
} // namespace

// Qt Test runs init() and cleanup() around each data row, so every row starts with a newly started
// environment and its own editor. The first tests call the static text functions with hand-made
// values; the later ones open a ContractEditor and go through its prints() object.
class TestContractPrint : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    // Taken from run after a successful start, and fetched anew for each data row; it must not be
    // used after run.stop().
    TestEnv *env = nullptr;
    ModalScript *modal = nullptr;

private slots:
    // A failed QVERIFY in here makes Qt Test skip the test function, so no test goes on with env
    // unset.
    void init()
    {
        registerShippedWindows();
        QVERIFY(run.start());
        env = run.env;
        modal = run.modal.get();
        // The session is shared by the whole process, so these two values are set again for every
        // row instead of being inherited from the row before.
        session().ExtendedLineMode = 0;
        session().DataStructureVersion = 1012;
    }
    void cleanup()
    {
        // Windows registered here do not belong to a test's editor and would outlast it. They are
        // cleared before the environment stops, and a leftover TFmLVDatePrint window would also
        // spoil the check in printRight() that none exists.
        SingleWindows::clear();
        run.stop();
    }

    // Padding counts a Chinese character as two bytes and leaves a text of
    // width bytes or more as it is.
    void padding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ascii") << "abc" << 6 << "abc   ";
        // Three full-width characters take 6 bytes in GBK, so a width of 10 leaves 4 blanks;
        // counting characters would give 7.
        QTest::newRow("chinese") << "甲方：" << 10 << "甲方：    ";
        // Five full-width characters make 10 bytes and "HX-1" 4 more, so 27 - 14 = 13 blanks
        // follow.
        QTest::newRow("mixed") << "合同编号：HX-1" << 27 << QStringLiteral("合同编号：HX-1") + blanks(13);
        QTest::newRow("one short") << "12345" << 6 << "12345 ";
        QTest::newRow("exactly") << "123456" << 6 << "123456";
        // This text has 4 characters but 8 bytes. It is already past the width of 6 and must come
        // back uncut, while a count of characters would wrongly add two blanks.
        QTest::newRow("longer") << "甲乙丙丁" << 6 << "甲乙丙丁";
    }
    void padding()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(T::padded(text, width), expected);
    }

    // The product table: columns right-aligned in their widest text + 1
    // bytes; without the discount the discount price and discounted total
    // are left out, while the separator keeps the length of all ten.
    void productTable_data()
    {
        QTest::addColumn<bool>("discount");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QStringList>("lines");
        // One summand per column, each the widest text in bytes plus 1: "No" gives 3, "P-22" gives
        // 5, "打印纸" gives 7, "折后金额" gives 9. The sum is 60.
        const QString sep(QStringLiteral("-").repeated(3 + 5 + 7 + 5 + 5 + 5 + 7 + 7 + 7 + 9));
        QTest::newRow("plain with discount")
            << true << true
            << QStringList{sep,
                           " No 编号   名称 规格 单位 数量   单价 折扣价   金额 折后金额",
                           sep,
                           "  1  P-1   硒鼓   A4   个    2 100.00  90.00 200.00   180.00",
                           "  2 P-22 打印纸        包   10   5.00   5.00  50.00    50.00",
                           sep};
        // The two discount columns take 7 + 9 bytes away, so titles and rows are 44 bytes long
        // under a separator that stays at 60.
        QTest::newRow("plain without discount")
            << false << true
            << QStringList{sep,
                           " No 编号   名称 规格 单位 数量   单价   金额",
                           sep,
                           "  1  P-1   硒鼓   A4   个    2 100.00 200.00",
                           "  2 P-22 打印纸        包   10   5.00  50.00",
                           sep};
        // With plain false there are no separator lines at all, and a bar closes every cell,
        // including the last. The column widths stay those of the plain table.
        QTest::newRow("bars without discount")
            << false << false
            << QStringList{" No| 编号|   名称| 规格| 单位| 数量|   单价|   金额|",
                           "  1|  P-1|   硒鼓|   A4|   个|    2| 100.00| 200.00|",
                           "  2| P-22| 打印纸|     |   包|   10|   5.00|  50.00|"};
    }
    void productTable()
    {
        QFETCH(bool, discount);
        QFETCH(bool, plain);
        QFETCH(QStringList, lines);
        // The whole lists are compared, so a missing separator, an extra line or a single blank
        // too many fails the row.
        QCOMPARE(T::productLines(grid(), discount, plain), lines);
        // The totals come from the product rows without the title row: 2 + 10 = 12.0 with one
        // decimal, 200 + 50 = 250.00, and discounted 180 + 50 = 230.00. The summary takes no plain
        // argument, so both layouts must give the same line.
        QCOMPARE(T::productSummary(grid(), discount),
                 discount ? QStringLiteral("[合计信息]  总数：12.0  总额：250.00  折后总额：230.00")
                          : QStringLiteral("[合计信息]  总数：12.0  总额：250.00"));
    }

    // The whole contract against hand-made lines.
    void contractText()
    {
        T::Contract c;
        // With the fax header on, the two fax lines and an empty line come before the title.
        c.faxHeader = true;
        c.faxTo = QStringLiteral("[传真给]：李四");
        c.faxFrom = QStringLiteral("[传真来自]：张三");
        // A name made of blanks only counts as no name: the title line expected below is kindText
        // alone.
        c.name = QStringLiteral("  ");
        c.kindText = QStringLiteral("采购合同");
        c.number = QStringLiteral("HC-1");
        c.beginDate = QStringLiteral("2026-01-01");
        c.endDate = QString();   // not set: prints empty
        c.amount = QStringLiteral("230.00");
        c.capital = QStringLiteral("贰佰叁拾元整");
        c.payDeadline = QStringLiteral("2026-02-01");
        c.payWay = QStringLiteral("转账");
        c.signPlace = QStringLiteral("上海");
        // The values are assigned by position: company, address, telephone, fax, bank, account and
        // tax number. The labelled lines below show the order, so a field inserted in the struct
        // would shift the values after it.
        c.a = {QStringLiteral("甲公司"), QStringLiteral("北京路1号"), "010-1", "010-2", QStringLiteral("工行"), "6222", "T1"};
        c.b = {QStringLiteral("乙公司"), QStringLiteral("南京路2号"), "021-1", "021-2", QStringLiteral("建行"), "6227", "T2"};
        c.memo = QStringLiteral("无");
        c.representativeA = QStringLiteral("张三");
        c.representativeB = QStringLiteral("李四");
        c.signDateA = QStringLiteral("2026-01-02");
        // Party B has not signed yet: the caption 签订日期： is still printed, with nothing behind it.
        c.signDateB = QString();
        // The false leaves the discount columns out. Each clause is a pair of number and text,
        // printed as "1.验收后付款。".
        const QStringList l = T::contractLines(c, grid(), false, {{"1", QStringLiteral("验收后付款。")}});
        // The left column is padded to a fixed byte width before the right one starts. In the head
        // it is 27 bytes: "合同编号：HC-1" has 14, so 13 blanks follow. In the party block it is 50:
        // "甲方：甲公司" has 12, so 38 follow. The separating blanks are written apart from the padding.
        const QStringList expected{
            "[传真给]：李四", "[传真来自]：张三", "",
            blanks(43) + "采购合同", "", "",
            "合同编号：HC-1" + blanks(13) + "  有效期从：2026-01-01",   // no lone "至"
            "合同金额：230.00" + blanks(11) + "  金额大写：贰佰叁拾元整",
            "付款期限：2026-02-01" + blanks(7) + "  支付方式：转账     " + "  " + "  签订地点：上海",
            "",
            "甲方：甲公司" + blanks(38) + "    乙方：乙公司",
            "地址：北京路1号" + blanks(35) + "    地址：南京路2号",
            "电话：010-1" + blanks(39) + "    电话：021-1",
            "传真：010-2" + blanks(39) + "    传真：021-2",
            "开户行：工行" + blanks(38) + "    开户行：建行",
            "账号：6222" + blanks(40) + "    账号：6227",
            "税号：T1" + blanks(42) + "    税号：T2",
            ""};
        QCOMPARE(l.mid(0, expected.size()), expected);
        const int products = l.indexOf(QStringLiteral("-----[相关产品]-----"));
        // The heading must come directly after the 18 lines of the head, so its index equals their
        // number.
        QCOMPARE(products, expected.size());
        // Six lines are the table of two products: separator, titles, separator, two rows,
        // separator. Its content is checked by productTable(), so here it is enough that the same
        // lines appear in this place.
        QCOMPARE(l.mid(products + 1, 6), T::productLines(grid(), false, true));
        // Taken without a length, the rest runs to the end of the text, so nothing may follow the
        // signature line. The left column here is 56 bytes wide: "甲方代表：张三" has 14, so 42 blanks
        // follow.
        QCOMPARE(l.mid(products + 7),
                 (QStringList{"", "", "-----[相关条款]-----", "1.验收后付款。", "", "", "备注：无", "",
                              "甲方代表：张三" + blanks(42) + "  乙方代表：李四",
                              "签订日期：2026-01-02" + blanks(36) + "  签订日期：", "", "",
                              "签字盖章：" + blanks(46) + "  签字盖章："}));
    }

    // The template: every occurrence replaced, unknown words kept, an empty
    // date empty, the money with two decimals.
    void htmlTemplate()
    {
        T::Fill f;
        // The keys are column names, as in a stored contract. The end date carries a time that
        // must be cut off, the start date is null, and 1234.5 needs a second decimal.
        f.row = {{"sConCompany", QStringLiteral("甲公司")}, {"fMoney", 1234.5}, {"sNo", "HX-9"},
                 {"dBeginDate", QVariant()}, {"dEndDate", "2026-03-04 00:00:00"}, {"sConCompPho", "010"}};
        f.totalQuantity = QStringLiteral("12");
        f.clauses = {{"1", QStringLiteral("甲")}, {"2", QStringLiteral("乙")}};
        f.summary = QStringLiteral("合计");
        f.productHtml = QStringLiteral("<table></table>");
        // [甲方] and [甲方电话] begin alike, so the closing bracket has to count in the match; otherwise
        // the telephone would come out as the company name.
        const QString html = T::fillTemplate(
            QStringLiteral("<title>无标题文档</title>[甲方]/[甲方]/[甲方] [甲方电话] [合同金额] [合同编号] "
                           "<[开始日期]|[结束日期]> [总数] [合同条款] [合计信息] [产品明细] [未知]"),
            f);
        // The default page title 无标题文档 is emptied. Clauses are joined by a line break between
        // them, with none after the last one.
        QCOMPARE(html, QStringLiteral("<title></title>甲公司/甲公司/甲公司 010 1234.50 HX-9 <|2026-03-04> 12 "
                                      "1、甲<br />2、乙 合计 <table></table> [未知]"));
        // A period without its end: no lone "至", in the shipped template
        // and in one of the user's own.
        f.row = {{"dBeginDate", "2026-01-01 00:00:00"}, {"dEndDate", QVariant()}};
        const QString shipped = T::fillTemplate(T::defaultTemplate(true), f);
        QVERIFY2(shipped.contains(QStringLiteral("有效期：2026-01-01</p>")), qPrintable(shipped));
        // The blank and the 至 before the empty end date go with it, while the text behind the
        // placeholder stays.
        QCOMPARE(T::fillTemplate(QStringLiteral("从[开始日期] 至[结束日期]止"), f), QStringLiteral("从2026-01-01止"));
        // The amount rounded once, on the decimal it stands for.
        f.row = {{"fMoney", 2.675}};
        // As a double, 2.675 lies slightly below its decimal value, so formatting it directly with
        // two decimals would give 2.67. Rounding the decimal it stands for gives 2.68.
        QCOMPARE(T::fillTemplate(QStringLiteral("[合同金额]"), f), QStringLiteral("2.68"));
        f.row = {{"fMoney", 9999999999999.99}};
        // Fifteen significant digits are what a double still reproduces faithfully, so the
        // rounding must not disturb the last cents of a large amount.
        QCOMPARE(T::fillTemplate(QStringLiteral("[合同金额]"), f), QStringLiteral("9999999999999.99"));
    }

    // Every print form of both kinds to PDF, read back: the contract's
    // head with its parties, its clauses and products where the form has
    // them.
    void printsToPdf_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("form");
        QTest::addColumn<QStringList>("found");
        using F = ContractPrints::PrintForm;
        // Seven forms for each of the two modules make 14 rows. The form is stored as an int and
        // turned back into the enum in printsToPdf().
        for (int m : {7001, 7015}) {
            const QString tag = m == 7001 ? QStringLiteral("sales ") : QStringLiteral("purchase ");
            QTest::addRow("%s clauses", qPrintable(tag)) << m << int(F::ClauseList) << QStringList{"合同编号", "相关条款"};
            QTest::addRow("%s products", qPrintable(tag)) << m << int(F::ProductList) << QStringList{"合同编号", "合计"};
            QTest::addRow("%s combined grid", qPrintable(tag)) << m << int(F::CombinedGrid)
                                                               << QStringList{"[产品和条款]", "[相关条款]", "[合计信息]"};
            QTest::addRow("%s combined plain", qPrintable(tag)) << m << int(F::CombinedPlain)
                                                                << QStringList{"[相关条款]", "总数："};
            QTest::addRow("%s text 9", qPrintable(tag)) << m << int(F::TextSmall)
                                                        << QStringList{"[相关产品]", "甲方代表：", "签字盖章："};
            QTest::addRow("%s text 10", qPrintable(tag)) << m << int(F::TextNormal) << QStringList{"合同金额：", "金额大写："};
            QTest::addRow("%s clauses alone", qPrintable(tag)) << m << int(F::ClausesAlone) << QStringList{"相关条款"};
        }
    }
    void printsToPdf()
    {
        QFETCH(int, module);
        QFETCH(int, form);
        QFETCH(QStringList, found);
        auto e = EditorTest::open<ContractEditor>(module, module == 7001 ? 7001 : 7093, 1);
        const QString pdf = QDir(env->dataDir()).filePath(QStringLiteral("contract.pdf"));
        QVERIFY(e->prints()->printContract(ContractPrints::PrintForm(form), pdf));
        const QString text = PdfText::read(pdf);
        // The PDF text is added to the failure message, because the words alone would not tell
        // whether the page was empty or laid out differently.
        for (const QString &f : found)
            QVERIFY2(text.contains(f), qPrintable(f + QStringLiteral(" not in:\n") + text));
        // The clauses of the contract, as the grid holds them.
        const QString firstClause = dbcheck::text(QStringLiteral("SELECT substr(sMemo,1,6) FROM ")
                                                  + e->kind().clauseTable + QStringLiteral(" ORDER BY iRowNo LIMIT 1"));
        // The product list is the one form that prints no clauses.
        if (form != int(ContractPrints::PrintForm::ProductList))
            QVERIFY2(text.contains(firstClause), qPrintable(firstClause + QStringLiteral(" not in:\n") + text));
        // The parties, kept on their own tab, print with the contract's head.
        if (form != int(ContractPrints::PrintForm::ClausesAlone))
            for (const QLineEdit *party : {e->Edt_sConCompany, e->Edt_sServiceCompany})
                QVERIFY2(text.contains(party->text()), qPrintable(party->text() + QStringLiteral(" not in:\n") + text));
        // A print that gets through must not have asked or reported anything on the way.
        QVERIFY(env->dialogs.texts().isEmpty());
        if (module == 7001 && form == int(ContractPrints::PrintForm::TextNormal))
            QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("contract_print")));
    }

    // The prints of the contract's head start with the kind's title; a
    // validity period without its end prints no lone "至".
    void panelPrintsHead_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<bool>("endSet");
        QTest::addColumn<QString>("title");
        QTest::newRow("sales, period whole") << 7001 << true << "销售合同";
        QTest::newRow("sales, no end") << 7001 << false << "销售合同";
        QTest::newRow("purchase, no end") << 7015 << false << "采购合同";
    }
    void panelPrintsHead()
    {
        QFETCH(int, module);
        QFETCH(bool, endSet);
        QFETCH(QString, title);
        auto e = EditorTest::open<ContractEditor>(module, module == 7001 ? 7001 : 7093, 1);
        // The dates are set in the editor and not saved, so the print has to show what the fields
        // hold at that moment.
        e->DTP_dBeginDate->setOptionalDate(QDate(2026, 1, 1));
        if (endSet)
            e->DTP_dEndDate->setOptionalDate(QDate(2026, 12, 31));
        else
            e->DTP_dEndDate->clear();
        const QString pdf = QDir(env->dataDir()).filePath(QStringLiteral("contract_head.pdf"));
        QVERIFY(e->prints()->printContract(ContractPrints::PrintForm::ClauseList, pdf));
        // With this variable set, the PDF is also kept under a name per module and period for
        // looking at. QFile::copy does not overwrite, so a file from an earlier run stays as it
        // was.
        if (qEnvironmentVariableIsSet("QUENDA_LOOK_DIR"))
            QFile::copy(pdf, qEnvironmentVariable("QUENDA_LOOK_DIR") + QStringLiteral("/contract_head_%1_%2.pdf").arg(module).arg(endSet));
        // The layout option keeps the text in its arrangement on the page, so the title comes
        // first and the period stays on one line.
        const QString text = PdfText::read(pdf, {QStringLiteral("-layout")});
        QVERIFY2(text.trimmed().startsWith(title), qPrintable(text));
        QString period;
        // The blanks between the printed cells depend on the layout, so they are removed before
        // comparing. If no line holds the caption, period stays empty and the next check fails
        // with the whole text.
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("有效期从：")))
                period = QString(line).remove(QLatin1Char(' '));
        QVERIFY2(period.contains(QStringLiteral("有效期从：2026-01-01")), qPrintable(text));
        if (endSet)
            QVERIFY2(period.contains(QStringLiteral("至2026-12-31")), qPrintable(period));
        else
            QVERIFY2(!period.contains(QStringLiteral("至")), qPrintable(period));
    }

    // Every print checks the print right (14), the text and HTML prints
    // too; refused, nothing is printed or written.
    void printRight()
    {
        QString rights = EditorTest::AllRights;
        // Rights are counted from 1, so right 14 is the character at index 13. The string is a
        // copy, and AllRights itself stays unchanged for the other tests.
        rights[13] = '0';
        auto e = EditorTest::open<ContractEditor>(7001, 7001, 1, rights);
        const QString pdf = QDir(env->dataDir()).filePath(QStringLiteral("refused.pdf"));
        // The loop runs over the enum's numeric values up to ClausesAlone; a form added behind it
        // is covered only if this bound moves too.
        for (int f = 0; f <= int(ContractPrints::PrintForm::ClausesAlone); ++f) {
            // Cleared for each form, so that the count of 1 means one refusal per print and not a
            // sum over several.
            env->dialogs.clear();
            QVERIFY(!e->prints()->printContract(ContractPrints::PrintForm(f), pdf));
            QCOMPARE(env->dialogs.texts().size(), 1);
        }
        env->dialogs.clear();
        e->prints()->PMN_P_ConToTextClick();
        QCOMPARE(env->dialogs.texts().size(), 1);
        QVERIFY(!SingleWindows::find(QStringLiteral("TFmLVDatePrint")));
        env->dialogs.clear();
        // An empty path is how the HTML print reports that it wrote nothing.
        QVERIFY(e->prints()->PMN_P_ZDY_Html01Click(false).isEmpty());
        QCOMPARE(env->dialogs.texts().size(), 1);
        QVERIFY(!QFile::exists(e->prints()->htmlOutputPath()));
        QVERIFY(!QFile::exists(QDir(env->dataDir()).filePath(QStringLiteral("refused.pdf"))));
    }

    // The text print hands the whole contract to the one text print window.
    void textWindow()
    {
        auto e = EditorTest::open<ContractEditor>(7001, 7001, 1);
        e->prints()->PMN_P_ConToTextClick();
        auto *w = SingleWindows::find(QStringLiteral("TFmLVDatePrint"));
        QVERIFY(w);
        const QString text = dynamic_cast<TextPrintForm *>(w)->printText();
        // The window holds the lines joined by line feeds; splitting them again must give the very
        // list the contract text is built from.
        QCOMPARE(text.split(QLatin1Char('\n')), e->prints()->contractTextLines());
        QVERIFY(text.contains(e->Edt_sConCompany->text()));
        e->prints()->PMN_P_ConToTextClick();
        // The same pointer after a second print shows that the open window is used again instead
        // of a second one being created.
        QCOMPARE(SingleWindows::find(QStringLiteral("TFmLVDatePrint")), w);
    }

    // The HTML print puts the kind's template into the data folder, fills
    // it from the stored contract and the grids, and writes the output
    // there; a template of the user's ".html" is used when it is the only
    // one.
    void htmlPrint_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("output");
        QTest::newRow("sales, shipped template") << 7001 << "" << "temp_xsht01.htm";
        // The user's template ends in ".html", but the output keeps the ".htm" name.
        QTest::newRow("sales, own .html") << 7001 << "xsht01.html" << "temp_xsht01.htm";
        QTest::newRow("purchase, shipped template") << 7015 << "" << "temp_cght01.htm";
    }
    void htmlPrint()
    {
        QFETCH(int, module);
        QFETCH(QString, own);
        QFETCH(QString, output);
        const QString dir = DataFolder::path() + QStringLiteral("/myreport2/ywdj/");
        // Templates left in the data folder would decide which one is used, so the folder is
        // emptied before each row.
        QDir(dir).removeRecursively();
        if (!own.isEmpty()) {
            QDir().mkpath(dir);
            // The file object ends with this block, which flushes and closes the template before
            // the print reads it.
            QFile f(dir + own);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("<p>[合同编号] [甲方] [甲方] [合同条款] [未知]</p>").toUtf8());
        }
        auto e = EditorTest::open<ContractEditor>(module, module == 7001 ? 7001 : 7093, 1);
        const QString out = e->prints()->PMN_P_ZDY_Html01Click(false);
        QCOMPARE(out, dir + output);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        // The expected values are read from the stored contract with iID 1, the one opened above,
        // and not from the editor's fields.
        const QString number = dbcheck::text(QStringLiteral("SELECT sNo FROM ") + e->kind().table + QStringLiteral(" WHERE iID=1"));
        const QString partyA = dbcheck::text(QStringLiteral("SELECT sConCompany FROM ") + e->kind().table + QStringLiteral(" WHERE iID=1"));
        QVERIFY(html.contains(number));
        // The shipped template names party A once, the user's own one twice, so the exact count
        // also proves that repeated placeholders are all replaced.
        QCOMPARE(html.count(partyA), own.isEmpty() ? 1 : 2);
        QVERIFY(html.contains(QStringLiteral("1、")));
        QVERIFY(!html.contains(QStringLiteral("无标题文档")));
        if (own.isEmpty()) {
            // The template itself lies beside the output, under the same name without "temp_".
            QVERIFY(QFile::exists(dir + (module == 7001 ? QStringLiteral("xsht01.htm") : QStringLiteral("cght01.htm"))));
            QVERIFY(html.contains(QStringLiteral("<table")));
        } else {
            QVERIFY(html.contains(QStringLiteral("[未知]")));
        }
        // Nothing may be written beside the program; templates and output belong in the data
        // folder.
        QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/myreport2")));
    }

    // A contract changed and not saved is saved first (or not printed), so
    // that the stored placeholders and the grids show the same contract.
    void htmlPrintOfUnsavedEdits()
    {
        auto e = EditorTest::open<ContractEditor>(7001, 7001, 1);
        e->Edt_sName->setText(QStringLiteral("改过的合同"));
        // The answer has to be queued before the call, because the question comes up inside it.
        // Cancel ends the print with an empty path.
        env->dialogs.answerNext(DialogCall::Cancel);
        QVERIFY(e->prints()->PMN_P_ZDY_Html01Click(false).isEmpty());
        env->dialogs.answerNext(DialogCall::Yes);
        const QString out = e->prints()->PMN_P_ZDY_Html01Click(false);
        QVERIFY(!out.isEmpty());
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The placeholders are filled from the stored contract, so finding the new name in the
        // output shows that Yes saved it before the filling.
        QVERIFY(QString::fromUtf8(f.readAll()).contains(QStringLiteral("改过的合同")));
        // Opened with 0, the editor holds a contract that was never stored. It gets a plain
        // message instead of the question, and no output.
        auto n = EditorTest::open<ContractEditor>(7001, 7001, 0);
        env->dialogs.clear();
        QVERIFY(n->prints()->PMN_P_ZDY_Html01Click(false).isEmpty());
        QCOMPARE(env->dialogs.texts(), QStringList{QStringLiteral("您的合同还没有保存，请先保存合同！")});
    }

    // The fax header keeps its "from" line in the user's settings; the
    // renaming items change their own captions only.
    void faxAndCaptions()
    {
        auto e = EditorTest::open<ContractEditor>(7001, 7001, 1);
        e->CHB_ShowFaxT->setChecked(true);
        // setChecked() does not emit clicked(), so the handler is called by hand after each change
        // of the box.
        e->prints()->CHB_ShowFaxTClick();
        // isVisibleTo() tells whether the field would show if the editor did, so the check does
        // not need the editor on the screen.
        QVERIFY(e->prints()->Edt_FaxTo->isVisibleTo(e.get()));
        QCOMPARE(e->prints()->Edt_FaxTo->text(), QStringLiteral("[传真给]：") + e->Edt_sConsignRepresent->currentText());
        QCOMPARE(e->prints()->Edt_FaxcFrom->text(), QStringLiteral("[传真来自]："));
        // The fax line becomes the first line of the contract text as soon as the header is shown.
        QCOMPARE(e->prints()->contractTextLines().value(0), e->prints()->Edt_FaxTo->text());
        e->prints()->Edt_FaxcFrom->setText(QStringLiteral("[传真来自]：王五"));
        e->CHB_ShowFaxT->setChecked(false);
        e->prints()->CHB_ShowFaxTClick();
        QVERIFY(!e->prints()->Edt_FaxTo->isVisibleTo(e.get()));
        // Hiding the header empties the "to" line, which is filled again from the representative,
        // whereas the typed "from" line must come back at the next showing.
        QVERIFY(e->prints()->Edt_FaxTo->text().isEmpty());
        e->CHB_ShowFaxT->setChecked(true);
        e->prints()->CHB_ShowFaxTClick();
        QCOMPARE(e->prints()->Edt_FaxcFrom->text(), QStringLiteral("[传真来自]：王五"));
        // The renaming items of the print menu, as the user picks them.
        const QList<std::tuple<const char *, QString, QString>> renamings{
            {"PMN_P_NametoDD", QStringLiteral("订单编号："), QStringLiteral("订单金额：")},
            {"PMN_P_NametoXY", QStringLiteral("订单协议："), QStringLiteral("订单协议：")}};
        for (const auto &[item, number, amount] : renamings) {
            // trigger() runs the action as a pick in the menu does, so the connection between item
            // and renaming is tested as well.
            e->prints()->PMN_Print->findChild<QAction *>(QLatin1String(item))->trigger();
            QCOMPARE(e->findChild<QLabel *>("Lbl_sNo")->text(), number);
            QCOMPARE(e->findChild<QLabel *>("Lbl_fMoney")->text(), amount);
        }
        // The menu holds every print.
        QStringList names;
        // findChildren() searches recursively, so items in submenus are found too. Only missing
        // names fail the check; additional actions do not.
        for (QAction *a : e->prints()->PMN_Print->findChildren<QAction *>())
            names << a->objectName();
        for (const char *n : {"PMN_P_ConToExcelFont9", "N51", "N1", "N2", "PMN_P_ConList", "PMN_P_ConPro",
                              "PMN_P_ConToText", "N6", "PMN_P_NametoDD", "PMN_P_NametoXY", "PMN_P_ZDY_Html01"})
            QVERIFY2(names.contains(QLatin1String(n)), n);
    }
};

// Creates the application object the widgets need and runs the private slots as tests. The moc
// file is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestContractPrint)
#include "tst_contractprint.moc"
