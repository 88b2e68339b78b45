#pragma once

class QWidget;

// Positive numbers that stand for module windows, so that a window can be
// passed where a module number goes (the dispatcher with UseCatalog 0
// brings the window of such a number forward).
class WindowHandles
{
public:
    // The window's number, given on first use; 0 for nullptr.
    static int handle(QWidget *window);
    // nullptr when the number is unknown or its window is gone.
    static QWidget *window(int handle);
};
