#pragma once

class QWidget;

// The cell editors open in a window's item views.
namespace CellEditors {

// Closes every view's open cell editor without writing it back. A window
// calls it as it is destroyed: its hiding would otherwise move the focus
// out of the editor, whose delegate then writes into the half-destroyed
// window.
void dropOpen(QWidget *window);

} // namespace CellEditors
