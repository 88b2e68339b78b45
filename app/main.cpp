#include <QApplication>
#include <QLocale>
#include <QWidget>

#include <datafolder.h>
#include <logfile.h>
#include <programentry.h>
#include <programwindows.h>
#include <qttranslations.h>
#include <windowfitter.h>
#include <windowregistry.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quenda"));
    QApplication::setOrganizationName(QStringLiteral("lumbrook"));
    // The installed desktop entry: its name and icon go with the windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.lumbrook.quenda"));
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    // Qt's own dialogs speak the program's language too.
    QtTranslations::install(QLocale());
    // Warnings and errors also go to a file in the data folder, from the
    // very start, so a refused start is in it too.
    DataFolder::ensure();
    LogFile::install(DataFolder::file(QLatin1String(LogFile::FileName)));

    // Windows of the subsystems above the core, before anything can open one.
    ProgramWindows::registerAll();
    // No window opens larger than the screen or with its title bar off it.
    WindowFitter::install();

    if (!ProgramEntry::start())
        return 1;

    int rc = 0;
    {
        QWidget *main = WindowRegistry::instance().named(QStringLiteral("TFmQuendaMain"))(nullptr);
        main->setAttribute(Qt::WA_DeleteOnClose, false);
        main->show();
        rc = QApplication::exec();
        delete main;
    }
    ProgramEntry::stop();
    return rc;
}
