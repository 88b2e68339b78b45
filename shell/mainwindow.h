#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <mainwindowhost.h>
#include <windowtabhost.h>

class EntryModuleButton;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QResizeEvent;
class QShowEvent;
class QSoundEffect;
class QTabBar;
class QTimer;
class QToolButton;
class QTreeWidget;
class TeamToolsMenu;
class TopBarLabel;
class WindowTabStrip;

// The main window: the command bar over the area in which module windows
// open as tabbed, maximised children. Its first show runs the login and
// prepares the user's view; its hidden components answer other windows
// (module tree, entry-module buttons, show mode, tab bookkeeping).
class MainWindow : public QMainWindow, public MainWindowHost, public WindowTabHost
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // MainWindowHost
    void addModuleWindow(QWidget *window, const QString &caption, int showMode) override;
    void activateTab(int index) override;
    QWidget *tabWindow(int index) const override;
    void showWindow(QWidget *window) override;
    QWidget *windowArea() const override;
    QTreeWidget *moduleTree() const override { return TV_Left; }
    QSoundEffect *messagePlayer() const override { return MP_PhSoun; }
    void runAutoBackupClock(bool run) override;
    int entryModule(const QString &buttonName) const override;
    bool quickSearchShown() const override;
    void showDemoDataClearing(bool shown) override;
    void showWorkbenchButton(bool shown) override;

    // WindowTabHost
    void AddWindowTabButton(const QString &Caption) override;
    void RemoveWindowTabButton(int Index) override;
    QTabBar *secondTabStrip() const override;

    void LayoutWindowTabButtons();
    void ClearWindowTabButtons();
    int WindowTabButtonIndex(QAbstractButton *Button) const;
    bool HasDemoData() const;
    void ArrangeEntryButtons();
    // The login road of the first show (run once, after the window is shown).
    void FormShow();
    // ShowMode for module windows opened by the bar's commands.
    int openWindowShowMode() const;

    bool FirstShow = true;
    QList<QAbstractButton *> TabButtons;
    QStringList TreeCodes;
    std::array<QLabel *, 10> BarImages{};
    QString NotesRights;

    // Commands of the bar and the shortcuts.
    void Lbl_WelcomeClick();
    void Lbl_FisrtUseClick();
    void Lbl_BusCalanderClick();
    void LBl_SalejournalClick();
    void Lbl_MyworkClick();
    void Lbl_evaluationClick();
    void Lbl_BaseSetClick();
    void Lbl_MynoteClick();
    void Lbl_YewuTijianClick();
    void SBtn_Toptool_CC_MynoteClick();
    void SBtn_Toptool_CC_MyRemindClick();
    void TBtn_LDsjClick();
    void TBtn_SalesChanceClick();
    void TBtn_ComKHClick();
    void TBtn_BussinessClick();
    void TBtn_SalesBillClick();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    enum BarSlot { Welcome, FirstUse, Calendar, Journal, Mywork, Evaluation, BaseSet, Note, Forum, BarCount };
    struct BarItem
    {
        TopBarLabel *label = nullptr;
        QLabel *picture = nullptr;
        QPoint home;
        int moduleNo = 0; // module the picture leads to (0: none)
    };
    void buildTopBar();
    void buildHiddenParts();
    void addBarItem(BarSlot slot, const char *labelName, const QString &caption, int tag, const char *pictureName, int x);
    void wireHover(BarItem &item);
    void layoutRightHandItems();
    void setUpUserView();
    // The tree test, then the module's window.
    void openModuleNumbered(int moduleNo);
    // The module's window through the dispatcher, without the tree test.
    void openModuleWindow(int moduleNo);
    void openModuleWindow(int moduleNo, int showMode);
    void openEntryModule(const char *buttonName);
    void showTabWindow(int index);
    void TabCtr_MainChange(int index);
    QMdiSubWindow *addToArea(QWidget *window);
    void moduleWindowGone(QWidget *window);
    void selectTabQuietly(int index);
    EntryModuleButton *entryButton(const QString &name) const;

    QWidget *Pnl_TopTl = nullptr;
    QWidget *pnlBar = nullptr;
    QLabel *imgBar = nullptr;
    QLabel *imgBtn = nullptr;
    QLabel *LBl_Toptool_CC_Today = nullptr;
    QLabel *LBL_REDIZ_loginUser = nullptr;
    // The quick customer search: a search box that opens the quick partner
    // search below it, for users who may see customers.
    QWidget *Pnl_QuickSearch = nullptr;
    QLineEdit *Edt_QuickSearch = nullptr;
    QToolButton *SBtn_QuickSearch = nullptr;
    void SBtn_QuickSearchClick();
    QToolButton *SBtn_Toptool_CC_MyRemind = nullptr;
    QToolButton *SBtn_Toptool_CC_Mynote = nullptr;
    // The team tools, for users whose tree holds a module one of them reports on.
    QToolButton *SBtn_TeamTools = nullptr;
    TeamToolsMenu *m_teamTools = nullptr;
    std::array<BarItem, BarCount> m_bar;

    QMdiArea *m_mdi = nullptr;
    WindowTabStrip *TabCtr_Main = nullptr;
    QTabBar *TabCtr_MainTop2 = nullptr;
    QWidget *pnlTabbase = nullptr;
    QToolButton *btnMin = nullptr;
    QButtonGroup *m_tabButtonGroup = nullptr;
    QTreeWidget *TV_Left = nullptr;
    QWidget *ToolBar_Main = nullptr;
    QToolButton *TBtn_LDsj = nullptr;
    QToolButton *TBtn_CrmRemind = nullptr;   // "我的工作台"
    QWidget *Pnl_MemoNote = nullptr;
    QTreeWidget *LV_MemoNote = nullptr;
    QLabel *Lbl_MyMemoNote = nullptr;
    QCheckBox *ChB_OpenMyWind = nullptr;
    QTimer *Timer_AutobakData = nullptr;
    QSoundEffect *MP_PhSoun = nullptr;
    QPointer<QWidget> FmMySysUserLicense;
    bool m_forceClose = false;
    bool m_destroying = false;
};
