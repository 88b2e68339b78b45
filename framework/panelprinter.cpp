/*
 * Draws a widget slice by slice onto A4 pages, with a footer under each slice. toPdf and preview
 * only set up a device and hand it to render, which does the paging for both.
 */
#include "panelprinter.h"

#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>
#include <modalrunner.h>

namespace {
constexpr qreal kMarginMm = 3.8;
} // namespace

QString PanelPrinter::footerText(const QString &footer, int page)
{
    return footer + QStringLiteral(" 第") + QString::number(page) + QStringLiteral("页");
}

bool PanelPrinter::render(QWidget *panel, const QString &footer, QPagedPaintDevice *device)
{
    if (!panel || !device)
        return false;
    // Set before the painter begins, because the viewport read below follows from this layout.
    device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                      QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(device))
        return false;
    const QRect page = p.viewport();
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(9);
    p.setFont(font);
    const int footerHeight = p.fontMetrics().height() * 2;
    const QSize size = panel->size().isEmpty() ? panel->sizeHint() : panel->size();
    const qreal scale = qreal(page.width()) / qMax(1, size.width());
    // Slice height is in panel pixels. A page of 2400 by 3300 with a 300 footer and a panel 800
    // wide gives scale 3 and slices of 3000 / 3 = 1000.
    const int sliceHeight = qMax(1, int((page.height() - footerHeight) / scale));
    int top = 0;
    int pageNo = 1;
    while (true) {
        p.save();
        p.scale(scale, scale);
        panel->render(&p, QPoint(0, 0), QRegion(0, top, size.width(), sliceHeight),
                      QWidget::DrawChildren | QWidget::DrawWindowBackground);
        // Ends the scaling, so the footer is placed in device pixels.
        p.restore();
        p.setFont(font);
        p.drawText(QRect(0, page.height() - footerHeight, page.width(), footerHeight), Qt::AlignCenter,
                   footerText(footer, pageNo));
        top += sliceHeight;
        // Tested before newPage, so a panel 2000 high in slices of 1000 gives two pages and no
        // blank third.
        if (top >= size.height())
            break;
        device->newPage();
        ++pageNo;
    }
    return p.end();
}

bool PanelPrinter::toPdf(QWidget *panel, const QString &footer, const QString &path, const QString &title)
{
    QPdfWriter pdf(path);
    pdf.setTitle(title);
    pdf.setResolution(300);
    return render(panel, footer, &pdf);
}

void PanelPrinter::preview(QWidget *panel, const QString &footer, const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintPreviewDialog dlg(&printer, panel ? panel->window() : nullptr);
    dlg.setObjectName(QStringLiteral("RMFormReport1"));
    dlg.setWindowTitle(title);
    // The preview can ask for its pages repeatedly, and each time the panel is drawn afresh; it
    // must therefore outlive the dialog.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [panel, footer](QPrinter *pr) { render(panel, footer, pr); });
    ModalRunner::run(&dlg);
}
