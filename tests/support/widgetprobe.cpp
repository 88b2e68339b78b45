// Compiled by the test scripts/widgetfreeguard as a widget-free file would
// be: the build must stop on the first QtWidgets header.
#include <QtWidgets/QWidget>
