#include "startpages.h"

#include "homepagelinks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringEncoder>

Q_LOGGING_CATEGORY(lcStartPages, "quenda.startpages")

namespace {
// A link the start page gained after it first shipped: where it goes in
// the page (after the link to an older neighbour), and the note left at the
// top of the page that it was added, so that a user who takes it out again
// keeps it out.
struct NewLink
{
    const char *target;     // "VAREX:6076"
    const char *text;       // the link's text
    const char *neighbour;  // the link it follows
};
constexpr NewLink NewLinks[] = {
    {"VAREX:6076", "内部公告", "VAREX:-6075"},
};

QByteArray addedNote(const NewLink &l)
{
    return QByteArrayLiteral("<!-- added link ") + l.target + QByteArrayLiteral(" -->");
}

// The page's own encoding as its head declares it; UTF-8 when it declares
// none or one this program cannot write.
QStringEncoder encoderOf(const QByteArray &page)
{
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_\\-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = charset.match(QString::fromLatin1(page.left(2048)));
    if (m.hasMatch()) {
        QStringEncoder e(m.captured(1).toLatin1().constData());
        if (e.isValid())
            return e;
    }
    return QStringEncoder(QStringEncoder::Utf8);
}
} // namespace

static void initResources()
{
    // The pages live in the shell library's resources.
    Q_INIT_RESOURCE(startpages);
}

bool StartPages::install(const QString &dataFolder)
{
    initResources();
    const QString base = QStringLiteral(":/startpages/") + HomePageLinks::uiFolderName();
    const QDir from(base);
    const QDir to(dataFolder + QLatin1Char('/') + HomePageLinks::uiFolderName());
    bool ok = true;
    QDirIterator it(base, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to.filePath(from.relativeFilePath(source));
        if (QFileInfo::exists(target))
            continue;
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target)) {
            ok = false;
            continue;
        }
        // Resource files are read-only; the user's copy is not.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    }
    return addNewLinks(HomePageLinks::homePageFile(dataFolder)) && ok;
}

bool StartPages::addNewLinks(const QString &pageFile)
{
    QFile in(pageFile);
    const QFileInfo info(pageFile);
    // A page the user made read-only is left as it is.
    if (!info.exists() || !info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner))
        return true;
    if (!in.open(QIODevice::ReadOnly)) {
        qCWarning(lcStartPages).noquote() << "cannot read the start page" << pageFile << in.errorString();
        return false;
    }
    QByteArray page = in.readAll();
    in.close();
    // A page in a two-byte encoding cannot be searched for the links' bytes.
    if (page.contains('\0'))
        return true;
    const QByteArray original = page;
    for (const NewLink &l : NewLinks) {
        const QByteArray target = QByteArray(l.target);
        if (page.contains(addedNote(l)) || QString::fromLatin1(page).contains(QString::fromLatin1(target), Qt::CaseInsensitive))
            continue;
        QStringEncoder encode = encoderOf(page);
        const QByteArray text = encode(QString::fromUtf8(l.text));
        const QByteArray anchor = QByteArrayLiteral("<a href=\"") + target + QByteArrayLiteral("\">") + text + QByteArrayLiteral("</a>");
        // After the neighbour's link, in its row. A page without it is the
        // user's own design, which stays as it is.
        const qsizetype at = page.indexOf(QByteArray(l.neighbour));
        const qsizetype close = at < 0 ? -1 : page.indexOf(QByteArrayLiteral("</a>"), at);
        if (close < 0)
            continue;
        page.insert(close + 4, QByteArrayLiteral(" &nbsp;|&nbsp; ") + anchor);
        page.insert(page.startsWith(QByteArrayLiteral("\xEF\xBB\xBF")) ? 3 : 0, addedNote(l) + '\n');
    }
    if (page == original)
        return true;
    QSaveFile out(pageFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(page) != page.size() || !out.commit()) {
        qCWarning(lcStartPages).noquote() << "cannot add the new links to the start page" << pageFile << out.errorString();
        return false;
    }
    return true;
}
