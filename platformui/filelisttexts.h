#pragma once
#include <QIdentityProxyModel>

class QFileDialog;

// The file dialogs' list in the program's language: Qt's file model names
// a folder's type "Folder" and writes sizes and dates in the desktop's own
// locale ("14 Dec 2026", "3 bytes"), whatever language the program speaks.
// This proxy gives the type, size and date columns and their headings in
// Chinese, dates as "yyyy-MM-dd hh:mm".
class FileListTexts : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit FileListTexts(QObject *parent = nullptr);

    // Puts the proxy under a (non-native) file dialog's list.
    static void apply(QFileDialog *dialog);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
