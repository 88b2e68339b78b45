#pragma once
#include <QWidget>
#include <moduleform.h>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class NoteWasteTarget;

// The note list "便签留言": the user's own notes ("我的便签") and the notes
// other users sent him ("收到留言") as cards, with search, unread-only view,
// and deleting one by one, by dragging cards onto the waste target, or all
// notes of a page.
class NoteListWindow : public QWidget, public ModuleForm
{
    Q_OBJECT
public:
    explicit NoteListWindow(QWidget *parent = nullptr);
    ~NoteListWindow() override;

    void rolesApplied() override;

    // The window's commands (buttons and menus call them; tests may too).
    void FormShow();
    void btnRefreshClick();
    void selectPage(int page);
    void btnNewClick();
    void SBtn_EditClick();
    void SBtn_SearchClick();
    void SBtn_UnReadNoteClick();
    void PMN_DeleteClick();
    void SBtn_DelAllMyNoteClick();
    // The cards of the grid's selection dropped on the waste target.
    void deleteDragged(QTableWidget *source);
    // A cell chosen: received cards are marked read at once.
    void cellChosen(QTableWidget *grid, int row, int column);
    bool LoadNotes(QTableWidget *grid, int mode);

    int currentPage() const;
    QTableWidget *currentGrid() const;
    int CardColumns = 0;

    QWidget *Pnl_top_tool = nullptr;
    QToolButton *Sbtn_Close = nullptr;
    QToolButton *btnRefresh = nullptr;
    QToolButton *btnNew = nullptr;
    QToolButton *SBtn_Edit = nullptr;
    QLineEdit *CbB_SearchTxt = nullptr;
    QToolButton *SBtn_Search = nullptr;
    QToolButton *SBtn_UnReadNote = nullptr;
    QLabel *Image5 = nullptr;
    QStackedWidget *PC_Main = nullptr;
    QTableWidget *SG_MyNote = nullptr;
    QTableWidget *SG_GetNote = nullptr;
    QToolButton *SBtn_DelAllMyNote = nullptr;
    QComboBox *CBB_ListCount = nullptr;
    NoteWasteTarget *btn_DeleteNote = nullptr;
    QMenu *PMN_Main = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableWidget *makeGrid(const QString &name);
    void layoutColumns(QTableWidget *grid);
    int cardIdAt(QTableWidget *grid, int row, int column) const;
    void showPageControls();
    int pageSize() const;

    bool m_shown = false;
    int m_pageTag = 0;
};
