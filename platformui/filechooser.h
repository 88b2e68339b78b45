#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// The program's open and save file dialogs and its folder dialog, run through ModalRunner so
// that tests can answer them. Filters are written "text|*.a;*.b|text|*.c".
class FileChooser
{
public:
    // The chosen path, empty when cancelled. Replacing an existing file is
    // not asked here (callers ask through the shared dialogs).
    static QString choose(QWidget *parent, const QString &objectName, const QString &filter,
                          const QString &fileName, bool save, const QString &defaultSuffix = QString());
    // The chosen folder (the dialog titled "选择目录"), empty when cancelled.
    static QString chooseFolder(QWidget *parent, const QString &objectName);
    // "text|*.a;*.b|..." as Qt name filters.
    static QStringList nameFilters(const QString &filter);
};
