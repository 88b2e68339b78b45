/*
 * Builds Qt's own widget file and folder dialogs, runs them modally and hands back one path, or an
 * empty string when the user cancels. Callers pass their filters in the bar-separated form, which
 * is turned into Qt name filters before the dialog is run.
 */
#include "filechooser.h"

#include "filelisttexts.h"
#include "modalrunner.h"

#include <QFileDialog>

// Parts are read in pairs of text and patterns, so a last part without a partner is dropped.
// "Pictures (*.a)|*.a;*.b" gives "Pictures (*.a *.b)": the old bracket is cut off first, so that
// it does not appear twice.
QStringList FileChooser::nameFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        const qsizetype paren = desc.indexOf(QLatin1Char('('));
        if (paren > 0)
            desc = desc.left(paren).trimmed();
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt would match "*.*" only against names that contain a dot.
        if (patterns == QLatin1String("*.*"))
            patterns = QStringLiteral("*");
        out << desc + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out;
}

QString FileChooser::choose(QWidget *parent, const QString &objectName, const QString &filter,
                            const QString &fileName, bool save, const QString &defaultSuffix)
{
    QFileDialog dlg(parent ? parent->window() : nullptr);
    dlg.setObjectName(objectName);
    // Must come before apply(): a proxy model has no effect on a native dialog.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    FileListTexts::apply(&dlg);
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setNameFilters(nameFilters(filter));
    if (!defaultSuffix.isEmpty())
        dlg.setDefaultSuffix(defaultSuffix);
    if (!fileName.isEmpty())
        dlg.selectFile(fileName);
    if (ModalRunner::run(&dlg) != QDialog::Accepted)
        return QString();
    return dlg.selectedFiles().value(0);
}

QString FileChooser::chooseFolder(QWidget *parent, const QString &objectName)
{
    QFileDialog dlg(parent ? parent->window() : nullptr, QStringLiteral("选择目录"));
    dlg.setObjectName(objectName);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    FileListTexts::apply(&dlg);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    if (ModalRunner::run(&dlg) != QDialog::Accepted)
        return QString();
    return dlg.selectedFiles().value(0);
}
