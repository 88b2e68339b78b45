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

#include "benchbare.h"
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
// the lines, "保存"), prints the median save under name beside the bare
// library writing the same rows, and returns the id of the last one saved
// (0 when a save failed, which is printed).
template<typename Editor>
int timeSaves(Editor &editor, const char *name, const QList<ProductLine> &lines, const DialogRecorder &dialogs,
              const std::function<void(int run)> &fill = {})
{
    // The ids of the program's saves; one more save follows, whose rows the
    // bare side writes again and then removes.
    QList<int> saved;
    bool failed = false;
    const QByteArray title = QStringLiteral("%1 of %2 lines, %3 line mode")
                                 .arg(QString::fromUtf8(name))
                                 .arg(lines.size())
                                 .arg(session().ExtendedLineMode == 1 ? QStringLiteral("extended") : QStringLiteral("classic"))
                                 .toUtf8();
    BenchTiming::heading(title.constData());
    BenchBare::Options o;
    o.writes = true;
    o.before = [&](int i) {
        editor.newClicked();
        if (fill)
            fill(i);
        editor.frame()->lines()->setLines(lines);
    };
    BenchBare::compare("save: a new document, its header and lines in one transaction", [&] {
        if (!editor.saveClicked()) {
            if (!failed)
                std::printf("  %s: the save failed: %s\n", name, qPrintable(dialogs.lastText()));
            failed = true;
        }
        saved << editor.RecordId;
    }, o, 50);
    return failed ? 0 : saved.value(BenchTiming::Repeats - 1);
}

// Opens the saved document id again in the same window, Repeats times,
// and prints the median; says so when the window shows fewer lines.
template<typename Editor>
void timeOpen(Editor &editor, int id, int expectedLines)
{
    int shown = 0;
    BenchBare::compare("open: the whole window (categories, header, lines)", [&] {
        editor.RecordId = id;
        editor.formShow();
        shown = editor.frame()->lines()->lineCount();
    }, {}, 50);
    if (shown != expectedLines)
        std::printf("  the window shows %d lines, not %d\n", shown, expectedLines);
}

} // namespace BenchDocument
