// A document with product lines as it prints, built from its data without
// any window: the lines of each print kind, the header fields and the
// report's bands.
#include <QtTest>
#include <documentprint.h>
#include "linefixture.h"
#include <productlinemodel.h>
#include <billformparts.h>
#include <pdftext.h>
#include <productlinesample.h>
#include <testenv.h>


class TestDocumentPrint : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

private slots:
    void initTestCase()
    {
        env = std::make_unique<TestEnv>();
        QVERIFY(env->startProgram());
        env->loginAdmin();
        LineFixture::plainFormats();
        session().ExtendedLineMode = 0;
    }
    void cleanupTestCase() { env.reset(); }

    // The printed table of classic lines for each kind, with the totals
    // line summed from what is printed.
    void linesOfEachKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("firstRow");
        QTest::addColumn<QString>("summary");
        QTest::newRow("plain") << 0 << QStringList{"No", "产品编号", "产品名称", "规格型号", "单位", "数量", "单价", "总额"}
                               << QStringList{"1", "CP01", "打印纸", "A4", "台", "2", "100", "200.00"}
                               << "[合计信息]  总数：5  总额：560.00";
        QTest::newRow("with discounts")
            << 1 << QStringList{"No", "产品编号", "产品名称", "规格型号", "单位", "数量", "单价", "折扣价", "总额", "折后总额"}
            << QStringList{"1", "CP01", "打印纸", "A4", "台", "2", "100", "90", "200.00", "180.00"}
            << "[合计信息]  总数：5  总额：560.00  折后总额：504.00";
        QTest::newRow("without prices") << 2 << QStringList{"No", "产品编号", "产品名称", "规格型号", "单位", "数量"}
                                        << QStringList{"1", "CP01", "打印纸", "A4", "台", "2"} << "[合计信息]  总数：5";
    }
    void linesOfEachKind()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, firstRow);
        QFETCH(QString, summary);
        ProductLineModel m;
        m.setLines({productLine("CP01", "打印纸", 2, 100, 90), productLine("CP02", "墨盒", 3, 120, 108)});
        const ProductLinePrint::Table t = DocumentPrint::linesOf(m, kind);
        QCOMPARE(t.titles, titles);
        QCOMPARE(t.rows.size(), 2);
        QCOMPARE(t.rows.first(), firstRow);
        QCOMPARE(t.rows.last().first(), QStringLiteral("2"));
        QCOMPARE(t.summary, summary);
        // The template's product table holds the same texts, escaped.
        const QString html = DocumentPrint::linesHtml(t);
        for (const QString &cell : firstRow)
            QVERIFY2(html.contains(QStringLiteral("<td>") + cell), qPrintable(cell));
    }

    // The report: the title, the fax lines and then the fields three to a
    // line, a caption without a colon getting one; the lines as the table,
    // numbers to the right; the totals line with the closing lines that are
    // not blank; the footer with page numbers unless switched off.
    void reportBands()
    {
        ProductLineModel m;
        m.setLines({productLine("CP01", "<b>打印纸</b>", 2, 100, 90)});
        DocumentPrint p;
        p.title = QStringLiteral("出 库 单");
        p.faxLines = {QStringLiteral("[传真给]：王五"), QStringLiteral("[传真来自]：赵六")};
        p.fields = {{QStringLiteral("类别："), QStringLiteral("销售出库")},
                    {QStringLiteral("出库单号:"), QStringLiteral("CK-1")},
                    {QStringLiteral("入库单号"), QStringLiteral("RK-1")},
                    {QStringLiteral("No."), QStringLiteral("7")},
                    {QStringLiteral("同意付款"), QString()}};
        p.lines = DocumentPrint::linesOf(m, 0);
        p.closing = {QStringLiteral("  "), QStringLiteral("备注：周五前送货"), QStringLiteral("账  户：基本户")};
        p.footer = QStringLiteral("上海瑞丰");
        ReportDocument doc = p.report();
        QCOMPARE(doc.Title.text, QStringLiteral("出 库 单"));
        QCOMPARE(doc.Lead.text, QStringLiteral("[传真给]：王五\n[传真来自]：赵六\n"
                                               "类别：销售出库    出库单号:CK-1    入库单号：RK-1\n"
                                               "No.7    同意付款"));
        QCOMPARE(doc.Headers, p.lines.titles);
        QCOMPARE(doc.rowCount(), 1);
        QCOMPARE(doc.cell(0, 2), QStringLiteral("<b>打印纸</b>"));
        QCOMPARE(doc.ColumnAlignments.value(2), Qt::Alignment(Qt::AlignLeft));
        QCOMPARE(doc.ColumnAlignments.value(5), Qt::Alignment(Qt::AlignRight));
        QCOMPARE(doc.Summary.text, QStringLiteral("[合计信息]  总数：2  总额：200.00\n备注：周五前送货\n账  户：基本户"));
        QCOMPARE(doc.footerText(2), QStringLiteral("上海瑞丰 第2页"));
        p.pageNumbers = false;
        p.footer.clear();
        QCOMPARE(p.report().footerText(2), QString());
    }

    // The HTML print keeps its text whatever faces the template names:
    // every GB2312 character and ASCII, characters outside the Basic
    // Multilingual Plane, and a document number whose digits
    // follow letters, extract from the PDF as printed.
    void htmlPrintKeepsText()
    {
        const QStringList lines = PdfText::gb2312Lines(40);
        const QString number = QStringLiteral("XS-261213-000005");
        QString html = QStringLiteral("<html><head><style>body { font-family: \"宋体\", \"Noto Serif CJK SC\", serif; "
                                      "font-size: 10.5pt; }</style></head><body><table><tr><td>销售单号：</td><td>")
                       + number + QStringLiteral("</td></tr></table>");
        for (int i = 0; i < lines.size(); ++i) {
            // Some lines in a face named by the user's own template.
            const QString face = i % 3 == 0 ? QStringLiteral(" style=\"font-family: 'Noto Sans CJK SC'\"") : QString();
            html += QStringLiteral("<p%1>%2</p>").arg(face, lines[i].toHtmlEscaped());
        }
        // Names outside the Basic Multilingual Plane, in both faces.
        const QString rare = QStringLiteral("𠮷野家 表情😀 公司111");
        html += QStringLiteral("<p>%1</p><p style=\"font-family: 'Noto Sans CJK SC'\">%1</p></body></html>").arg(rare);
        const QString pdf = env->root() + QStringLiteral("/单据.pdf");
        QVERIFY(BillFormParts::htmlToPdf(html, pdf));
        QString extracted = PdfText::read(pdf);
        const QString wrong = PdfText::wrongCharacters(lines.join(QString()) + rare, extracted);
        QVERIFY2(extracted.count(rare) == 2, qPrintable(extracted.right(200)));
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("not extracted as printed: ") + wrong));
        extracted.remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY2(extracted.contains(QStringLiteral("销售单号：") + number), qPrintable(extracted.left(200)));
    }
};

QTEST_MAIN(TestDocumentPrint)
#include "tst_documentprint.moc"
