/*
 * Turns addresses and module numbers into decisions for the home page and keeps no state of its
 * own. Parsing a link and checking the page it came from are separate steps: parse() knows nothing
 * of the source page, so a caller has to ask maySourceOpenModules() as well before it acts on
 * actionFor(). The remaining functions build paths under the data folder and sort typed or clicked
 * addresses.
 */
#include "homepagelinks.h"

#include <QDir>
#include <QFileInfo>
#include <moduletraitsregistry.h>
#include "shellmodules.h"

QString HomePageLinks::homePageFile(const QString &dataFolder)
{
    return dataFolder + QLatin1Char('/') + uiFolderName() + QStringLiteral("/startmf6.htm");
}

QString HomePageLinks::pictureFolder(const QString &dataFolder)
{
    return dataFolder + QLatin1Char('/') + uiFolderName() + QStringLiteral("/img_bg");
}

HomePageLinks::Link HomePageLinks::parse(const QString &address)
{
    Link link;
    if (address.left(6).toUpper() != QLatin1String("VAREX:"))
        return link;
    link.varex = true;
    // toInt() accepts a sign and gives 0 on failure: "varex:-6075" yields valid with module -6075,
    // "VAREX:abc" yields varex but not valid, with module 0.
    link.module = address.mid(6).toInt(&link.valid);
    return link;
}

bool HomePageLinks::maySourceOpenModules(const QUrl &page, const QString &dataFolder)
{
    if (!page.isLocalFile() || dataFolder.isEmpty())
        return false;
    // Canonical paths resolve links and "..", so a path cannot merely look as if it lay inside the
    // folder. They are empty for files that do not exist, which counts as a refusal.
    const QString file = QFileInfo(page.toLocalFile()).canonicalFilePath();
    const QString root = QFileInfo(dataFolder).canonicalFilePath();
    // The added slash keeps "/data2/a.htm" from matching the root "/data".
    return !file.isEmpty() && !root.isEmpty() && file.startsWith(root + QLatin1Char('/'));
}

QString HomePageLinks::homeTarget(const QString &ownHomePage, const QString &homePageFile)
{
    if (!ownHomePage.trimmed().isEmpty())
        return ownHomePage;
    if (!QFileInfo::exists(homePageFile) && homePageFile.right(3).compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0)
        return homePageFile + QLatin1Char('l');
    return homePageFile;
}

bool HomePageLinks::isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")
           || scheme == QLatin1String("ftp");
}

QUrl HomePageLinks::fromTyped(const QString &text)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(t);
    const QUrl url(t);
    if (url.isValid() && !url.scheme().isEmpty() && url.scheme().size() > 1)
        return url;
    return QUrl(QStringLiteral("http://") + t);
}

HomePageLinks::Action HomePageLinks::actionFor(int module, QString *entryButton)
{
    switch (module) {
    case ShellModules::VoiceCallLink:
        return Action::VoiceCall;
    case ShellModules::InstantMessageLink:
        return Action::InstantMessage;
    case ShellModules::NewNoteLink:
        return Action::NewNote;
    case ShellModules::WorkbenchLink:
        return Action::Workbench;
    case ShellModules::StartHereLink:
        return Action::StartHere;
    case ShellModules::CustomerSearchLink:
        return Action::CustomerSearch;
    default:
        break;
    }
    const QString &button = ModuleTraitsRegistry::get(module).EntryButton;
    if (button.isEmpty())
        return Action::ModuleList;
    // Written only for EntryModule; for other actions the caller's string stays untouched. A null
    // pointer is allowed.
    if (entryButton)
        *entryButton = button;
    return Action::EntryModule;
}
