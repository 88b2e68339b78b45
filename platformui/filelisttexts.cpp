/*
 * Stands between a file dialog's model and its list and replaces the text shown in cells and
 * headings, while other roles, names and unknown columns pass through unchanged. The dialog itself
 * connects the proxy to its file system model, which data() then asks for each file's details.
 */
#include "filelisttexts.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>

namespace {
// Follows the column order of QFileSystemModel.
enum Column { Name, Size, Type, Modified };
}

FileListTexts::FileListTexts(QObject *parent)
    : QIdentityProxyModel(parent)
{
}

void FileListTexts::apply(QFileDialog *dialog)
{
    // The dialog, as parent, deletes the proxy.
    dialog->setProxyModel(new FileListTexts(dialog));
}

QVariant FileListTexts::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    if (!files || role != Qt::DisplayRole || index.column() == Name)
        return QIdentityProxyModel::data(index, role);
    // fileInfo() knows only the source model's own indexes.
    const QModelIndex source = mapToSource(index);
    const QFileInfo info = files->fileInfo(source);
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    switch (index.column()) {
    case Size:
        // Folders show no size; a file of 1536 bytes shows as 1.5 in kilobytes.
        if (info.isDir())
            return QString();
        // Qt says "bytes" below a kilobyte.
        return info.size() < 1024 ? QString::number(info.size()) + QStringLiteral(" 字节")
                                  : chinese.formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
    case Type:
        if (info.isDir())
            return QStringLiteral("文件夹");
        // The suffix is what follows the last dot: "a.tar.gz" shows as "GZ 文件".
        return info.suffix().isEmpty() ? QStringLiteral("文件") : info.suffix().toUpper() + QStringLiteral(" 文件");
    case Modified:
        return info.lastModified().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

QVariant FileListTexts::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QIdentityProxyModel::headerData(section, orientation, role);
    switch (section) {
    case Name: return QStringLiteral("名称");
    case Size: return QStringLiteral("大小");
    case Type: return QStringLiteral("类型");
    case Modified: return QStringLiteral("修改日期");
    default: return QIdentityProxyModel::headerData(section, orientation, role);
    }
}
