#pragma once

class QWidget;

// Places the shared small windows in the middle of the desktop, whichever
// window opened them.
class DesktopPlacement
{
public:
    // Centres the window, frame included, on the primary screen's free area.
    static void centre(QWidget *window);
};
