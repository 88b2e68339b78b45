#pragma once
#include <QString>
#include <QUrl>

// What the navigation home page does with an address, without widgets:
// "VAREX:N" links that open modules, which pages may use them, and where
// going home leads.
class HomePageLinks
{
public:
    // The folder of the start page under the data folder, and its file.
    static QString uiFolderName() { return QStringLiteral("uxmuikhcc"); }
    static QString homePageFile(const QString &dataFolder);
    static QString pictureFolder(const QString &dataFolder);

    struct Link
    {
        bool varex = false;  // the address begins with "VAREX:" (any case)
        bool valid = false;  // and an integer follows
        int module = 0;
    };
    static Link parse(const QString &address);

    // Only pages of our own, local files inside the data folder, may open
    // modules: a page from elsewhere must not run the program's commands.
    static bool maySourceOpenModules(const QUrl &page, const QString &dataFolder);

    // Where going home leads: the user's own home page when one is set,
    // else the start page, or its ".html" twin when only that exists.
    static QString homeTarget(const QString &ownHomePage, const QString &homePageFile);

    // A web address (opened by the desktop's browser) rather than a page
    // the home page shows itself.
    static bool isWebAddress(const QUrl &url);
    // A typed address as a URL: a path, a file: URL or a web address
    // (www.example.com gets "http://").
    static QUrl fromTyped(const QString &text);

    enum class Action {
        VoiceCall,      // 4999, only with a data version above 20085
        InstantMessage, // 5000
        NewNote,        // -6075
        Workbench,      // 4970
        StartHere,      // 4975
        CustomerSearch, // 4973
        EntryModule,    // the main window's entry button for the business area
        ModuleList      // any other module the user's tree holds
    };
    // The action of module N; for EntryModule *entryButton names the main
    // window's button whose module is opened.
    static Action actionFor(int module, QString *entryButton);
};
