/*
 * Builds the paths of stored files below one root folder and copies files in two steps: copyToTemp
 * writes the bytes under a temporary name, and place renames that copy to its final name. copy
 * chains the two, and a caller that learns the final name late can run them apart. Only the root
 * is held as state; the copying functions are static and report by Result, with the device's error
 * text in *why where a device failed. message turns both into the text shown to the user.
 */
#include "attachmentstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <wholewrite.h>

AttachmentStore::AttachmentStore(const QString &root)
    : m_root(root)
{
}

QString AttachmentStore::sixDigits(int id)
{
    // The fixed width is what attachmentPath counts on: 42 gives "000042" and 1234567 gives
    // "234567".
    return QStringLiteral("%1").arg(qAbs(id) % 1000000, 6, 10, QLatin1Char('0'));
}

QString AttachmentStore::storedName(int moduleNo, const QString &yyyymm, int id)
{
    return QString::number(moduleNo) + yyyymm + sixDigits(id);
}

QString AttachmentStore::attachmentFolder(int moduleNo, const QString &yyyymm) const
{
    return m_root + QLatin1Char('/') + QLatin1String(StoreFolder) + QStringLiteral("/qv")
           + QString::number(moduleNo) + QLatin1Char('/') + yyyymm.left(4) + QLatin1Char('/')
           + yyyymm.mid(4, 2);
}

QString AttachmentStore::attachmentPath(const QString &storedFileName) const
{
    // Read from the end: the module number is whatever precedes the month
    // and the id (four digits for every module in use).
    const qsizetype n = storedFileName.size();
    // Thirteen is one module digit, six for the month and six for the id. A slash would add
    // further folders to the path built below.
    if (n < 13 || storedFileName.contains(QLatin1Char('/')))
        return QString();
    bool ok = false;
    // For "1234202403000042" n is 16: the first 4 characters give module 1234, the next 6 give
    // "202403", and the folder ends in qv1234/2024/03.
    const int moduleNo = storedFileName.left(n - 12).toInt(&ok);
    if (!ok)
        return QString();
    return attachmentFolder(moduleNo, storedFileName.mid(n - 12, 6)) + QLatin1Char('/') + storedFileName;
}

QString AttachmentStore::updateFolder() const
{
    return m_root + QLatin1Char('/') + QLatin1String(UpdateFolder);
}

QString AttachmentStore::clientFolder(const QString &id) const
{
    return m_root + QLatin1Char('/') + QLatin1String(ClientFolder) + QLatin1Char('/') + id.left(6);
}

AttachmentStore::Result AttachmentStore::copyToTemp(const QString &source, const QString &targetFolder,
                                                    QString *tempPath, const Progress &progress, QString *why)
{
    const QFileInfo info(source);
    if (!info.exists() || !info.isFile())
        return Result::SourceMissing;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (why)
            *why = in.errorString();
        return Result::SourceUnreadable;
    }
    if (!QDir().mkpath(targetFolder))
        return Result::FolderFailed;

    // Being in the target folder keeps the later rename on one file system. Until auto-removal is
    // switched off, each early return deletes the partial file.
    QTemporaryFile out(targetFolder + QStringLiteral("/.copy-XXXXXX"));
    if (!out.open()) {
        if (why)
            *why = out.errorString();
        return Result::WriteFailed;
    }
    const qint64 total = in.size();
    qint64 done = 0;
    int shown = -1;
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got < 0) {
            if (why)
                *why = in.errorString();
            return Result::SourceUnreadable;
        }
        if (got == 0)
            break;
        if (!WholeWrite::write(out, buffer.constData(), got)) {
            if (why)
                *why = out.errorString();
            return Result::WriteFailed;
        }
        done += got;
        // A reported size of 0 must not reach the division. Since shown starts at -1, the first
        // percentage is passed on even when it is 0, and later ones only when the whole number
        // changes.
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        if (progress && percent != shown)
            progress(shown = percent);
    }
    if (!WholeWrite::flush(out)) {
        if (why)
            *why = out.errorString();
        return Result::WriteFailed;
    }
    // An empty file never enters the loop's reporting, so its 100 comes from here.
    if (progress && shown != 100)
        progress(100);
    // From here the caller owns the file and must place or delete it.
    out.setAutoRemove(false);
    *tempPath = out.fileName();
    return Result::Ok;
}

AttachmentStore::Result AttachmentStore::place(const QString &tempPath, const QString &target, bool replace)
{
    if (QFileInfo::exists(target)) {
        // QFile::rename does not overwrite, so an old target has to go first.
        if (!replace || !QFile::remove(target)) {
            QFile::remove(tempPath);
            return replace ? Result::WriteFailed : Result::TargetExists;
        }
    }
    if (!QFile::rename(tempPath, target)) {
        QFile::remove(tempPath);
        return Result::WriteFailed;
    }
    return Result::Ok;
}

AttachmentStore::Result AttachmentStore::copy(const QString &source, const QString &target, bool replace,
                                              const Progress &progress, QString *why)
{
    // Spares the copying when the target is already there; place looks again, as one may appear
    // meanwhile.
    if (!replace && QFileInfo::exists(target))
        return Result::TargetExists;
    QString temp;
    const Result r = copyToTemp(source, QFileInfo(target).absolutePath(), &temp, progress, why);
    return r == Result::Ok ? place(temp, target, replace) : r;
}

bool AttachmentStore::sameContent(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    // Unequal sizes settle the matter without reading; two empty files count as equal.
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        if (fa.read(64 * 1024) != fb.read(64 * 1024))
            return false;
    }
    return true;
}

QString AttachmentStore::message(Result result, const QString &source, const QString &target, const QString &why)
{
    QString text;
    switch (result) {
    case Result::Ok:
        return QString();
    case Result::SourceMissing:
        text = QStringLiteral("文件不存在或已被移走：") + QLatin1Char('\n') + source;
        break;
    case Result::SourceUnreadable:
        text = QStringLiteral("无法读取文件：") + QLatin1Char('\n') + source;
        break;
    case Result::TargetExists:
        text = QStringLiteral("目标文件已经存在，未复制：") + QLatin1Char('\n') + target;
        break;
    case Result::FolderFailed:
        return QStringLiteral("创建附件文件夹失败");
    case Result::WriteFailed:
        text = QStringLiteral("复制文件失败，未保存：") + QLatin1Char('\n') + target;
        break;
    }
    if (!why.isEmpty())
        text += QLatin1Char('\n') + why;
    return text;
}
