#pragma once
#include <QWidget>
#include <functional>
#include <moduleform.h>
#include <navigationpage.h>

class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;
class QUrl;

// The navigation home page "导航首页": our own start page in a browser
// whose "VAREX:N" links open modules, the user's home-page choice, web
// bookmarks and the default mail site.
class HomePage : public QWidget, public ModuleForm, public NavigationPage
{
    Q_OBJECT
public:
    explicit HomePage(QWidget *parent = nullptr);

    int WindowShowMode = 1;
    QString DefaultMailUrl;
    QString HomePageFile;

    // NavigationPage
    int currentPage() const override;
    void setCurrentPage(int page) override;
    QString browserAddress() const override;
    void navigate(const QString &address) override;
    QString startPage() const override { return HomePageFile; }

    // Picks the wallpaper picture; tests replace it. Empty is a cancel.
    using PictureChooser = std::function<QString(const QString &folder)>;
    static void setPictureChooser(PictureChooser chooser);

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void SBtn_MainViewMapClick();
    void SBtn_ViewClick();
    void WebBrow_MainAnchorClicked(const QUrl &url);
    void openModuleLink(int module);
    // A link the user may not follow: "no rights" for a module of the
    // catalogue, "not available" for one this program does not have.
    void refuse(int module);
    void openList(int module);
    void SBtn_emailClick();
    void showListPanel(bool open);
    void showEditPanel(bool open, bool mailSite);
    void BitBtn_SaveUrlClick();
    void Sbtn_SetFirstEmail2Click();
    void Sbtn_SetFirstEmailClick();
    void BitBtn_SaveUrlDelClick();
    void reloadList();
    void setCurrentAsHome();
    void restoreDefaultHome();
    void setWallpaper();

    QStackedWidget *Nb_Main;
    QTextBrowser *WebBrow_Main;
    QComboBox *CbB_WebAdd;
    QToolButton *SBtn_MainViewMap, *SBtn_View, *Sbtn_Webrefresh, *SBtn_Web_Goback, *SBtn_Web_GoForward,
        *SBtn_Web_GoSearch, *Sbtn_MyDeskTop, *Sbtn_SetHomePag, *SBtn_email, *SBtn_MyNoteUrl, *SBtn_InNoteUrl;
    QMenu *PMN_SetHomePag;
    QFrame *Pnl_WebList, *Pnl_EditUrl;
    QTreeWidget *LV_webList;
    QLineEdit *Edit_WebName, *Edit_WebUrl;
    QString m_address; // what the browser was last sent to
    bool m_mailSiteMode = false;
};
