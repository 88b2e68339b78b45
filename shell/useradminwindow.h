#pragma once
#include <QDialog>
#include <QList>
#include <QStringList>
#include <moduleform.h>
#include <rightsstore.h>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The administration window for users, user groups and group rights: a
// navigation column on the left and pages on the right (group rights, batch
// category rights, user list, users and groups). Opened as module -1005, or
// as -1004 for a read-only user list.
class UserAdminWindow : public QDialog, public ModuleForm
{
    Q_OBJECT
public:
    enum Page { GroupRights = 0, RightsOverview = 1, OtherSettings = 2, BatchCategories = 3, UserList = 4, UserAdmin = 5 };

    explicit UserAdminWindow(QWidget *parent = nullptr);
    void rolesApplied() override;

    // The number of the group whose rights are shown (-100: none).
    int selectedGroup() const { return m_selectedGroup; }
    void showPage(Page page);

    // Navigation links.
    void showUserList();
    void showUserAdmin();
    void showGroupRights();
    void showBatchCategories();

    // Group rights page.
    void chooseGroup(int index);
    void grantSelected();
    void revokeSelected();
    void refreshRights();
    void loadRightsGrid(QTreeWidgetItem *node);
    void saveRightsGrid();
    void pickCategory();

    // Batch category page.
    void chooseBatchGroup(int index);
    void refreshBatch();
    void batchModuleClicked(QTreeWidgetItem *node);
    void clearBatchCategory();

    // User list page.
    void loadUserList();
    void userRowClicked(QTreeWidgetItem *row);
    void setUserAllowed(bool allowed);
    void startMove();
    void moveToGroup(int index);

    // Users and groups page.
    void loadUserTree();
    void userNodeClicked(QTreeWidgetItem *node);
    void showGroupPanel(bool rename);
    void showUserPanel(bool rename);
    void saveGroup();
    void saveUser();
    void deleteGroup();
    void deleteUser();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QWidget *buildNavigation();
    QWidget *buildGroupRightsPage();
    QWidget *buildBatchPage();
    QWidget *buildUserListPage();
    QWidget *buildUserAdminPage();
    void fillGroupCombos();
    void buildCatalogueTree();
    void buildGrantedTree();
    void fillBatchList();
    void buildBatchTree();
    // Picks a category of the module's tree into combo; the chosen IDinfo,
    // 0 when OK was pressed without a choice, -1 when the pick was cancelled.
    int pickCategoryInto(int moduleNo, QComboBox *combo);
    int treePosition(QTreeWidgetItem *node) const;
    bool treeHasCaption(const QString &name) const;
    // Refuses a blank name or one a node already has, with the message.
    bool nameAccepted(const QString &name, int operation) const;
    void showResult(const QString &text);
    void setCategoryPanel(int categoryId);

    int m_selectedGroup = -100;
    int m_batchGroup = -100;
    int m_gridModule = 0;
    int m_groupMode = -1; // -1 add, 1 rename
    int m_userMode = -1;
    QStringList m_catalogueCodes;
    QList<GrantedModule> m_granted;
    bool m_shown = false;

    QWidget *Pnl_Left = nullptr;
    QStackedWidget *PC_Main = nullptr;
    QLabel *Lbl_YHXX_User = nullptr;
    QLabel *Lbl_YHXX_UserGroup = nullptr;
    QPushButton *Lnk_GroupRights = nullptr;

    // Page 0
    QComboBox *CBB_JSSQ_UserGroup = nullptr;
    QLabel *Lbl_UserGroup = nullptr;
    QLabel *Lbl_ChooseTitle = nullptr;
    QWidget *Pnl_Trees = nullptr;
    QTreeWidget *TV_StandByList = nullptr;
    QTreeWidget *TV_ChooseList = nullptr;
    QLabel *Lbl_sq_hit = nullptr;
    QWidget *Pnl_ModalPower = nullptr;
    QTreeWidget *LV_ModalPower = nullptr;
    QPushButton *SBtn_SaveModalPowerSet = nullptr;
    QLabel *Lbl_SaveDone = nullptr;
    QWidget *Pnl_LeftOC9 = nullptr;
    QComboBox *Edt_sMySortNo = nullptr;
    QPushButton *SBtn_sSortName = nullptr;
    int m_categoryTag = 0;

    // Page 3
    QComboBox *CBB_PLFLSQ_UserGroup = nullptr;
    QComboBox *Edt_sMySortNoJTSQ = nullptr;
    QTreeWidget *TV_JTSQ_Mod = nullptr;
    QTreeWidget *LV_JTSQ_list = nullptr;
    QLabel *Lbl_JTSQ_Caption = nullptr;

    // Page 4
    QTreeWidget *LV_UserList = nullptr;
    QLabel *Lbl_UserName = nullptr;
    QLabel *Lbl_UserGroupName = nullptr;
    QLabel *Lbl_NoPassword = nullptr;
    QPushButton *SBtn_RefreshUser = nullptr;
    QPushButton *SBtn_Disable = nullptr;
    QPushButton *SBtn_Enable = nullptr;
    QPushButton *SBtn_Move = nullptr;
    QComboBox *CBB_ChangeGroup = nullptr;
    QLabel *Lbl_ChangeGroup = nullptr;

    // Page 5
    QTreeWidget *TV_User = nullptr;
    QTabBar *PCtr_UseAdd = nullptr;
    QWidget *Pnl_LeftTopUG = nullptr;
    QLineEdit *Edt_UserGroup = nullptr;
    QPushButton *SBtn_OkUserGroup = nullptr;
    QLabel *Lbl_UserGroupPanel = nullptr;
    QWidget *Pnl_LeftTopUser = nullptr;
    QLineEdit *Edt_User = nullptr;
    QPushButton *SBtn_OkUser = nullptr;
    QLabel *Lbl_UserPanel = nullptr;
    QList<QPushButton *> m_groupLinks; // 添加, 修改, 删除
    QList<QPushButton *> m_userLinks;
};
