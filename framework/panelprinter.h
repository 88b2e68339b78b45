#pragma once
#include <QString>

class QPagedPaintDevice;
class QWidget;

// Prints a form's print panel as it is shown: A4 portrait, the panel
// scaled to the page width and cut into pages, each page with a centred
// footer line (footer text + " 第N页", 宋体 9 points).
class PanelPrinter
{
public:
    // The footer of page n.
    static QString footerText(const QString &footer, int page);
    // Draws the pages; false when the device cannot be painted.
    static bool render(QWidget *panel, const QString &footer, QPagedPaintDevice *device);
    // Writes a PDF file.
    static bool toPdf(QWidget *panel, const QString &footer, const QString &path, const QString &title);
    // The print preview (print, page setup, zoom); run modally.
    static void preview(QWidget *panel, const QString &footer, const QString &title);
};
