#pragma once
#include <QWidget>
#include <moduleform.h>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableWidget;
class QToolButton;
class QTreeWidget;

// The internal notice board "内部公告": pinned announcements first, then the
// latest ones, those since a date, a search or a category; opens, adds,
// deletes and prints them and opens their attachments.
class AnnouncementBoard : public QWidget, public ModuleForm
{
    Q_OBJECT
public:
    explicit AnnouncementBoard(QWidget *parent = nullptr);
    ~AnnouncementBoard() override;

    void rolesApplied() override;

    void LoadGrantedCategory(int moduleNo);
    // The board's commands (buttons call them; tests may too).
    void refresh();
    void search();
    void categoryView();
    void newClicked();
    void openRow(int row);
    void deleteClicked();
    void printClicked();
    void rowClicked(int row);
    // Sets every body row to the height setting (120 for a bad value).
    void applyRowHeight();
    // The id of a row, -1 for a row without one.
    int rowId(int row) const;

    QString GrantedSortPrefix;
    int shownCount = 0;

    QWidget *Pnl_Tool = nullptr;
    QToolButton *SBtn_Refresh = nullptr;
    QLineEdit *Edt_Search = nullptr;
    QToolButton *SBtn_Search = nullptr;
    QToolButton *SBtn_New = nullptr;
    QToolButton *SBtn_Delete = nullptr;
    QToolButton *SBtn_Print = nullptr;
    QToolButton *SBtn_Set = nullptr;
    QToolButton *SBtn_Close = nullptr;
    QComboBox *Cbb_sSortName = nullptr;
    QWidget *Pnl_Set = nullptr;
    QRadioButton *RB_Latest = nullptr;
    QComboBox *Cbb_Count = nullptr;
    QRadioButton *RB_Since = nullptr;
    QDateEdit *DTP_Since = nullptr;
    QLineEdit *Edt_RowHeight = nullptr;
    QLabel *Lbl_Rights = nullptr;
    QLabel *Lbl_Count = nullptr;
    QTableWidget *SG_Board = nullptr;
    QTreeWidget *lvAtt = nullptr;
    QMenu *pmAtt = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int bodyHeight() const;
    int titleWidth() const;
    void runBoard(int mode, const QString &text);
    bool openEditor(int recordId);

    bool m_shown = false;
};
