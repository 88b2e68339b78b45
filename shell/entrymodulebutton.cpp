/*
 * Makes a text-only tool button findable by its object name.
 */
#include "entrymodulebutton.h"

EntryModuleButton::EntryModuleButton(const QString &name, QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}
