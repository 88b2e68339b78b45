#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// An entry of the module list window's tools menu that belongs to one
// feature: the window shows it on the lists of the named modules and runs it
// with the list's module; the feature folder registers it (ListCommands).
struct ListCommand
{
    QString Name;           // object name of the menu entry
    QString Text;           // its caption
    QList<int> Modules;     // requested modules whose lists offer it
    // Refused unless the user may edit the list's records.
    bool NeedsEdit = false;
    // The caption on one module's list, when it is not Text.
    std::function<QString(int requestedModuleNo)> TextFor;
    std::function<void(int requestedModuleNo)> Run;
    // In place of Run: runs with the ids and the first column's texts of
    // the rows selected in the list, each in list order (both empty when
    // none is selected or the list shows no rows to select).
    std::function<void(int requestedModuleNo, const QStringList &ids, const QStringList &names)> RunOnRows;
    // When set, the entry is a switch that shows the window it makes docked
    // in the list window in place of the list's own panels, and the list
    // again (Run is not used).
    std::function<QWidget *(QWidget *parent)> Pane;

    QString textFor(int requestedModuleNo) const { return TextFor ? TextFor(requestedModuleNo) : Text; }
};
