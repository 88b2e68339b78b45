#pragma once

class QWidget;

// The cell editors open in a window's item views.
namespace CellEditors {

// Closes every view's open cell editor without writing it back, and
// silences an editor of a view's own making (a box laid over a cell of its
// viewport) that holds the focus. A window calls it as it is destroyed: its
// hiding would otherwise move the focus out of the editor, whose delegate
// or handlers then write into the half-destroyed window.
void dropOpen(QWidget *window);

} // namespace CellEditors
