#pragma once
// Documents with product lines in their editors, as the benchmarks time
// them: a new document of many lines saved a few times, then the last one
// opened again in the same window.
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <cstdio>
#include <dialogs.h>
#include <functional>
#include <productline.h>
#include <productlineframe.h>
#include <productlinemodel.h>
#include <session.h>

#include "benchtiming.h"

namespace BenchDocument {

// count lines of new products, productNo(i) naming the i-th product.
inline QList<ProductLine> lines(int count, const std::function<QString(int)> &productNo)
{
    QList<ProductLine> lines;
    for (int i = 0; i < count; ++i) {
        ProductLine l;
        l.id = QStringLiteral("0");
        l.posted = QStringLiteral("0");
        const int quantity = 1 + i % 5;
        l.setValue(QStringLiteral("sNo"), productNo(i));
        l.setValue(QStringLiteral("sName"), QStringLiteral("激光打印机%1").arg(i));
        l.setValue(QStringLiteral("sUnit"), QStringLiteral("台"));
        l.setValue(QStringLiteral("iNumber"), QString::number(quantity));
        l.setValue(QStringLiteral("fEachPrice"), QStringLiteral("1580"));
        l.setValue(QStringLiteral("fdisprice"), QStringLiteral("1480"));
        l.setValue(QStringLiteral("fTotalPrice"), QString::number(quantity * 1580));
        l.setValue(QStringLiteral("fRealTotalPrice"), QString::number(quantity * 1480));
        l.setValue(QStringLiteral("fReserve1"), QStringLiteral("1180"));
        l.setValue(QStringLiteral("swarehouse"), QStringLiteral("总仓"));
        lines << l;
    }
    return lines;
}

// The editor of module, shown, as the dispatcher opens it for a new record
// with every right.
template<typename Editor>
void openNew(Editor &editor, int module, int sortType)
{
    editor.ModuleNo = module;
    editor.SortTypeNo = sortType;
    editor.RecordId = 0;
    editor.RightsText = QString(21, QLatin1Char('1'));
    editor.rolesApplied();
    editor.show();
}

// Saves a new document of these lines Repeats times ("新增", fill(run),
// the lines, "保存"), prints the median save under name, and returns the
// id of the last one saved (0 when a save failed, which is printed).
template<typename Editor>
int timeSaves(Editor &editor, const char *name, const QList<ProductLine> &lines, const DialogRecorder &dialogs,
              const std::function<void(int run)> &fill = {})
{
    QList<double> saves;
    int saved = 0;
    for (int i = 0; i < BenchTiming::Repeats; ++i) {
        editor.newClicked();
        if (fill)
            fill(i);
        editor.frame()->lines()->setLines(lines);
        QElapsedTimer t;
        t.start();
        const bool ok = editor.saveClicked();
        saves << t.nsecsElapsed() / 1e6;
        if (!ok) {
            std::printf("  %s: the save failed: %s\n", name, qPrintable(dialogs.lastText()));
            return 0;
        }
        saved = editor.RecordId;
    }
    std::printf("%s of %d lines, %s line mode:\n", name, int(lines.size()),
                session().ExtendedLineMode == 1 ? "extended" : "classic");
    BenchTiming::line("save: a new document, its header and lines in one transaction", BenchTiming::median(saves), 50);
    return saved;
}

// Opens the saved document id again in the same window, Repeats times,
// and prints the median; says so when the window shows fewer lines.
template<typename Editor>
void timeOpen(Editor &editor, int id, int expectedLines)
{
    int shown = 0;
    BenchTiming::line("open: the whole window (categories, header, lines)", BenchTiming::timeMs([&] {
                          editor.RecordId = id;
                          editor.formShow();
                          shown = editor.frame()->lines()->lineCount();
                      }),
                      50);
    if (shown != expectedLines)
        std::printf("  the window shows %d lines, not %d\n", shown, expectedLines);
}

} // namespace BenchDocument
