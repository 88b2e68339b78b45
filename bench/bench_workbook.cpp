// Speed of the workbook and report layers on generated data:
//  - a list of 100,000 rows x 20 columns written to .xlsx through
//    WorkbookWriter, beside the same cells written with the bare C library
//    in the same run;
//  - that workbook read back;
//  - the print preview of a 10,000-row list: first page shown, turning to
//    a page not seen yet, printing every page; and the PDF of all its
//    pages, with the process's peak memory.
#include "benchtiming.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QAction>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <modalrunner.h>
#include <reportdocument.h>
#include <reportpreview.h>
#include <reportpreviewdialog.h>
#include <reportpreviewview.h>
#include <reportrenderer.h>
#include <ctime>
#include <sys/resource.h>
#include <workbookreader.h>
#include <workbookwriter.h>
#include <xlsxwriter.h>

namespace {
// The heading of the export figures spells out 100,000 x 20, so it has to be changed along with
// these two.
constexpr int Rows = 100000;
constexpr int Cols = 20;

// Column kinds: text, money, quantity, date, repeated.
int kindOf(int c)
{
    // The kind depends only on c % 5, so the 20 columns hold eight of text and four each of money,
    // quantity and date. Test data, table and bare writer all ask this function, which keeps their
    // columns in step.
    static const int kinds[] = {WorkbookWriter::Text, WorkbookWriter::Money, WorkbookWriter::Quantity,
                                WorkbookWriter::Date, WorkbookWriter::Text};
    return kinds[c % 5];
}

QString textCell(int r, int c)
{
    // Row and column are part of the text, so no two text cells are equal and a writer gains
    // nothing by sharing repeated strings.
    return QStringLiteral("客户%1-%2 北京市海淀区").arg(r).arg(c);
}

double cpuSeconds()
{
    // Counts the processor time of all threads of the process. Only the difference between two
    // readings is of use.
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux reports this in kilobytes. It is a high-water mark for the whole process and never
    // goes down, even after memory is freed.
    return u.ru_maxrss;
}

// The same cells with the C library alone, from data prepared beforehand;
// seconds.
double bareC(const QString &path, const std::vector<std::string> &texts, const std::vector<double> &numbers)
{
    // The clock covers everything from creating the workbook to closing it, as the export on the
    // other side is also timed up to the finished file.
    QElapsedTimer t;
    t.start();
    lxw_workbook_options opt{};
    // In this mode the library keeps only the current row in memory and writes it out when the
    // next one begins. Cells must therefore arrive row by row; with the two loops below swapped,
    // earlier rows would be lost.
    opt.constant_memory = LXW_TRUE;
    opt.use_zip64 = LXW_TRUE;
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(path).constData(), &opt);
    lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
    // Formats belong to the workbook and are freed with it.
    lxw_format *text = workbook_add_format(wb);
    format_set_num_format(text, "@");
    lxw_format *money = workbook_add_format(wb);
    format_set_num_format(money, "0.00");
    lxw_format *qty = workbook_add_format(wb);
    format_set_num_format(qty, "0");
    lxw_format *date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd");
    for (int c = 0; c < Cols; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), "标题", text);
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Cols; ++c) {
            // Row-major position, the same as in the vectors filled by main: row 2, column 3 is
            // entry 43.
            const size_t i = size_t(r) * Cols + size_t(c);
            // Only the vector that fits the kind holds a value at i. The default branch takes the
            // date columns, whose numbers are ready-made serials.
            switch (kindOf(c)) {
            // Data starts at r + 1 because row 0 holds the headings.
            case WorkbookWriter::Text: worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), texts[i].c_str(), text); break;
            case WorkbookWriter::Money: worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c), numbers[i], money); break;
            case WorkbookWriter::Quantity: worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c), numbers[i], qty); break;
            default: worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c), numbers[i], date); break;
            }
        }
    }
    // The .xlsx package is put together here, so this call must stay inside the timing. It also
    // frees the workbook, its sheet and its formats.
    workbook_close(wb);
    // Whole milliseconds turned into seconds; the caller multiplies by 1000 again.
    return t.elapsed() / 1000.0;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const int runs = BenchTiming::Repeats;

    // "export" or "preview" as the argument runs that part alone.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    // Any other word, or none, matches neither test, so both parts run.
    if (only != QLatin1String("preview")) {
        // The list as the program holds it (display texts and numbers), and the
        // same cells prepared for the C library.
        std::vector<QVariant> cells(size_t(Rows) * Cols);
        // Both vectors are as long as cells, so one index serves all three. Places of another kind
        // stay empty or 0.
        std::vector<std::string> texts(cells.size());
        std::vector<double> numbers(cells.size());
        const QDate base(2020, 1, 1);
        for (int r = 0; r < Rows; ++r)
            for (int c = 0; c < Cols; ++c) {
                const size_t i = size_t(r) * Cols + size_t(c);
                switch (kindOf(c)) {
                case WorkbookWriter::Text:
                    cells[i] = textCell(r, c);
                    // Converted to UTF-8 here, outside the clock, so that bareC measures the
                    // library alone.
                    texts[i] = cells[i].toString().toStdString();
                    break;
                case WorkbookWriter::Money:
                    numbers[i] = r * 1.25 + c;
                    cells[i] = numbers[i];
                    break;
                case WorkbookWriter::Quantity:
                    numbers[i] = r % 1000;
                    cells[i] = numbers[i];
                    break;
                default: {
                    // The dates start over after 2000 rows: row 1999 has 2025-06-22 and row 2000
                    // has 2020-01-01 again.
                    const QDate d = base.addDays(r % 2000);
                    // The list side gets the date as display text, the bare side a finished serial
                    // number. Whatever WorkbookWriter does with the text counts in its own time
                    // only.
                    cells[i] = d.toString(QStringLiteral("yyyy-MM-dd"));
                    numbers[i] = WorkbookWriter::serialOf(d.startOfDay());
                }
                }
            }
        WorkbookWriter::Table table;
        for (int c = 0; c < Cols; ++c) {
            table.headers << QStringLiteral("标题");
            table.kinds << kindOf(c);
        }
        table.rowCount = Rows;
        // Refers to cells instead of copying two million values, so cells has to live until the
        // last writeTable call.
        table.cell = [&cells](int r, int c) { return cells[size_t(r) * Cols + size_t(c)]; };

        BenchTiming::Figure ours, bare, reads;
        QList<double> readsCpu;
        const QString path = dir.path() + QStringLiteral("/list.xlsx");
        // Bare and own export take turns within each pass, so a machine that slows down midway
        // affects both figures alike.
        for (int i = 0; i < runs; ++i) {
            bare.add(1000 * bareC(dir.path() + QStringLiteral("/bare.xlsx"), texts, numbers));
            QElapsedTimer t;
            t.start();
            QString error;
            if (!WorkbookWriter::writeTable(path, table, &error)) {
                out << error << "\n";
                return 1;
            }
            ours.add(t.nsecsElapsed() / 1e6);
        }
        // Reads the file left by the last export, with a new reader for each pass.
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            const double cpu0 = cpuSeconds();
            WorkbookReader r;
            // The first sheet is looked at only if read() succeeded. The extra row is the heading.
            if (!r.read(path) || r.sheets()[0].rowCount() != Rows + 1) {
                out << "read failed: " << r.errorString() << "\n";
                return 1;
            }
            reads.add(t.nsecsElapsed() / 1e6);
            readsCpu << cpuSeconds() - cpu0;
        }
        BenchTiming::heading("a list of 100,000 x 20 to .xlsx (bare: the same cells written by the C library alone)");
        BenchTiming::row("export", ours, bare, 2000);
        // Compares the medians of both sides. Going over the limit is only printed and does not
        // change the exit code.
        std::printf("    ratio limit 1.3%s\n", ours.median() > 1.3 * bare.median() ? "  OVER" : "");
        // The processor time tells what a busy machine adds to the wall time
        // (the reader works in one thread).
        BenchTiming::row("read it back (no bare reader)", reads, {}, 4000);
        std::printf("    processor time %.2f s\n", BenchTiming::median(readsCpu));
    }
    if (only == QLatin1String("export"))
        return 0;

    // A 10,000-row list of 8 columns.
    ReportDocument doc;
    doc.Title.text = QStringLiteral("所有客户[客户单位]\n制表人:admin");
    doc.PageHeader.text = QStringLiteral("页眉");
    doc.PageFooter.text = QStringLiteral(" ");
    doc.PageNumbers = true;
    doc.RowNumberTitle = QStringLiteral("序号");
    doc.Headers = {"名称", "电话", "地址", "城市", "金额", "日期", "业务员", "备注"};
    // Cells are computed whenever the report asks for them, so the list itself takes no memory for
    // its 10,000 rows.
    doc.setRowSource(10000, [](int r, int c) -> QString {
        switch (c) {
        case 0: return QStringLiteral("北京某某科技有限公司%1").arg(r);
        case 1: return QStringLiteral("010-6%1").arg(r, 7, 10, QLatin1Char('0'));
        // Rows 0, 7, 14 and so on get an address far longer than the others, so the layout meets
        // rows of uneven content.
        case 2: return r % 7 == 0 ? QStringLiteral("北京市海淀区中关村大街一号某某大厦十二层一二零八室") : QStringLiteral("北京市");
        case 3: return QStringLiteral("北京");
        case 4: return QString::number(r * 1.5, 'f', 2);
        case 5: return QStringLiteral("2024-05-06");
        case 6: return QStringLiteral("张明");
        default: return QString();
        }
    });
    // The preview as a user meets it: from the menu entry until the first
    // page is on the screen (window of a 1440 x 960 desktop share), then
    // turning to pages not seen yet, then printing every page (to a PDF
    // file through the print dialog).
    BenchTiming::Figure layouts, firsts, turns, prints;
    // Filled in by the runner below and needed afterwards for the heading.
    int pages = 0;
    const QString printed = dir.path() + QStringLiteral("/printed.pdf");
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        // Stands in for the user: each dialog that would wait for input is handed to this
        // function, and the value returned is its result. It is called for the preview and, from
        // within that call, for the print dialog.
        ModalRunner::setRunner([&](QDialog *d) {
            // Reached through the print action triggered further down. Setting a file name sends
            // the output to a PDF file, so no printer is needed.
            if (auto *pd = qobject_cast<QPrintDialog *>(d)) {
                pd->printer()->setOutputFileName(printed);
                return int(QDialog::Accepted);
            }
            auto *v = d->findChild<ReportPreviewView *>();
            // The clock was started just before preview(), so this is the time until the dialog
            // was ready to be shown.
            layouts.add(t.nsecsElapsed() / 1e6);
            d->resize(1440, 960);
            d->show();
            QElapsedTimer guard;
            guard.start();
            // Painting happens only while events are processed. The limit of 60 seconds keeps a
            // page that never appears from hanging the run.
            while (v->pagesPainted() == 0 && guard.elapsed() < 60000)
                QCoreApplication::processEvents();
            firsts.add(t.nsecsElapsed() / 1e6);
            pages = v->pageCount();
            QList<double> each;
            // Starts in the middle of the report, away from the first page already painted. With
            // 300 pages it would turn to pages 150 to 159.
            for (int page = pages / 2; page < pages / 2 + 10; ++page) {
                QElapsedTimer u;
                u.start();
                v->setCurrentPage(page);
                // repaint() draws at once, whereas update() would only queue the drawing and leave
                // it out of the time.
                v->viewport()->repaint();
                each << u.nsecsElapsed() / 1e6;
            }
            // Each run adds the median of its ten turns, so one slow page does not decide the
            // figure.
            turns.add(BenchTiming::median(each));
            QElapsedTimer u;
            u.start();
            d->findChild<QAction *>(QLatin1String(ReportPreviewDialog::PrintActionName))->trigger();
            prints.add(u.nsecsElapsed() / 1e6);
            return 0;
        });
        // The runner reads this same clock, so it has to be started before preview() opens the
        // dialog.
        t.start();
        ReportPreview::preview(doc, ReportPreview::Full, nullptr);
    }
    // The runner refers to the clock of a loop pass that is now over, so it must not be called
    // again.
    ModalRunner::setRunner({});
    const QByteArray title = QStringLiteral("preview of a 10,000-row list (%1 pages; no database work, so no bare side)").arg(pages).toUtf8();
    BenchTiming::heading(title.constData());
    BenchTiming::row("laid out", layouts, {});
    BenchTiming::row("first page shown", firsts, {}, 1000);
    BenchTiming::row("turning to an unseen page", turns, {});
    BenchTiming::row("printing all pages", prints, {});
    std::printf("    (%lld KB printed)\n", qint64(QFileInfo(printed).size() / 1024));

    // This peak already includes the previews and, unless the argument was "preview", the workbook
    // part. Only a rise above it can be put down to the PDF.
    const long before = peakKb();
    BenchTiming::Figure pdfs;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        QString error;
        if (!ReportRenderer::writePdf(doc, dir.path() + QStringLiteral("/list.pdf"), &error)) {
            out << error << "\n";
            return 1;
        }
        pdfs.add(t.nsecsElapsed() / 1e6);
    }
    BenchTiming::row("PDF of all pages", pdfs, {}, 10000);
    // Each run writes the same file, so the size is that of the last one.
    std::printf("    (%lld KB; peak memory before %ld MB, after %ld MB)\n",
                qint64(QFileInfo(dir.path() + QStringLiteral("/list.pdf")).size() / 1024), before / 1024, peakKb() / 1024);
    return 0;
}
