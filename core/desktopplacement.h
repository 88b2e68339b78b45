#pragma once

class QWidget;

// Places top-level windows that have no owner window.
class DesktopPlacement
{
public:
    // Centres the window on the primary screen's free area.
    static void centre(QWidget *window);
};
