#pragma once
#include <QRect>

class QWidget;

// The main window's place on the screen, kept in the per-user settings
// between runs, and the time of the last logout.
class MainWindowGeometry
{
public:
    struct Stored
    {
        bool maximised = true;
        QRect rect; // left, top, width, height
    };
    // Maximised unless the settings say "not maximised" with a usable place.
    static Stored read();
    static void write(const Stored &g);
    static void apply(QWidget *window, const Stored &g);
    static Stored of(const QWidget *window);
    // "yyyy-MM-dd hh:mm" of now, into "dlastlg".
    static void stampLastLogout();
};
