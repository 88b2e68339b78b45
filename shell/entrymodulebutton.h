#pragma once
#include <QToolButton>

// A button of the main window's hidden tool bar that keeps, for one business
// area, the module through which the current user reaches it (0: none).
// Other windows read it by object name through the "ModuleNo" property.
class EntryModuleButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(int ModuleNo MEMBER ModuleNo)
public:
    EntryModuleButton(const QString &name, QWidget *parent);
    int ModuleNo = 0;
};
