#pragma once
#include <QDialog>
#include <QStringList>
#include <lookuppickerform.h>
#include <moduleform.h>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The lookup-list settings window: plain lists and category trees. In
// management mode (module -1001) all list types are on the left; in picker
// mode a filler opens it modally for one type to choose an entry or a
// category node, and only OK hands the choice back.
class LookupListWindow : public QDialog, public ModuleForm, public LookupPickerForm
{
    Q_OBJECT
public:
    enum Mode { Management = -1, PickFromList = 2, PickFromTree = 3 };
    enum Page { ListPage = 0, TreePage = 1 };

    explicit LookupListWindow(QWidget *parent = nullptr);
    void rolesApplied() override;

    // ListType, PickMode (Management unless a filler asks for a pick),
    // AllowedPrefix/Caption and the Picked* results come with the picker
    // interface of the lookup fillers.

    // Commands (toolbar and pop-up menu).
    void listTypes();
    void searchTypes();
    void chooseType(QTreeWidgetItem *item);
    void startNew();
    void startModify();
    void saveEntry();
    void deleteEntry();
    void findInPicker();
    void acceptPick();
    bool isTreePage() const;
    void rebuildTree();
    void relist();

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildWindow();
    void setUpForMode();
    QString selectedCode() const;
    void choose(QTreeWidgetItem *item, bool tree);
    bool hasRight(int position, const QString &what);

    QStringList m_codes;
    int m_currentType = 0; // the type being edited (0: none chosen yet)
    int m_currentKind = 2;
    bool m_modify = false;
    bool m_shown = false;

    QWidget *Pnl_Left = nullptr;
    QLineEdit *Edt_Search = nullptr;
    QTabBar *TabCtr_Left = nullptr;
    QTreeWidget *LV_Left = nullptr;
    QWidget *Pnl_Edit = nullptr;
    QLineEdit *Edt_BaseInfo = nullptr;
    QPushButton *BitBtn_Save = nullptr;
    QWidget *Pnl_Find = nullptr;
    QLineEdit *Edt_Find = nullptr;
    QStackedWidget *PC_Right = nullptr;
    QTreeWidget *LV_Main = nullptr;
    QTreeWidget *TV_main = nullptr;
    QPushButton *TBtn_Close = nullptr;
    QPushButton *TBtn_Refresh = nullptr;
    QPushButton *TBtn_Find = nullptr;
    QLabel *Lbl_Caption = nullptr;
};
