#pragma once
#include "cardview.h"

#include <QWidget>
#include <moduleform.h>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QStackedWidget;
class QTabBar;
class QTableView;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class CardGridModel;

// "我的名片夹" (module 5001): the user's business cards by category in a
// tree with the recycle bin, drawn as cards in a grid of 1 to 10 per row;
// cards are moved by dragging them onto the tree. Further views by letter,
// area and creation date, a search, sharing and the detail area of the
// current card with its contacts, contact log, fees and attachments.
class CardFolderWindow : public QWidget, public ModuleForm
{
    Q_OBJECT
public:
    explicit CardFolderWindow(QWidget *parent = nullptr);
    ~CardFolderWindow() override;

    // Commands (public for tests).
    void refresh();
    void newCard();
    void editCurrentCard();
    void deleteCurrentCard();
    void setColumnsPerRow(int columns);
    void setViewMode(int mode);
    void search();
    void setShared(bool shared);
    // Moves the cards onto the category of node; what a drop does.
    void moveCardsTo(const QList<int> &ids, QTreeWidgetItem *node);
    void setDetailPage(int page);
    void detailNew(int page);
    void detailModify();
    void detailDelete();
    void loadCardDetails();
    void makeCurrent(const QModelIndex &cell);

    QString CurrentCardId;   // the current cell's card, empty for none
    int ViewMode = 0;        // 0 category, 1 letter, 2 area
    int DetailPage = 0;
    int columnsPerRow() const;
    CardGridModel *model() const { return m_model; }

    QToolButton *Sbtn_Close, *btnRefresh, *btnNew, *btnFind, *SpeedButton3, *SpeedButton2;
    QTabBar *Image1;                 // the view strip "类型" "字母" "地区"
    QTreeWidget *tvCustom, *tvArea, *tvTime;
    QListWidget *lbLetter;
    QStackedWidget *pnlViews;
    QWidget *pnlSearch;
    QLineEdit *edtSearch;
    QComboBox *cbScope;
    QToolButton *btnSerch;
    QTableView *sgCus;
    QMenu *pmCard;
    QButtonGroup *pageButtons;
    QToolButton *btnSubNew, *btnDelWork, *btnModify;
    QStackedWidget *pgDetails;
    QListWidget *lbSummary;
    QTreeWidget *lvAtt, *lvWork;
    QLabel *lblAttHint;
    QLabel *lblUser;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildCategoryTree();
    void buildAreaTree();
    void treeClicked(QTreeWidgetItem *node);
    void removeSearchNode();
    void fillGrid(const CardView &view);
    void layoutColumns();
    void runDetailDialog(int page, int id);
    void addAttachment();
    void openAttachment(int command);
    int currentCard() const;

    CardGridModel *m_model;
    CardView m_lastView;
    bool m_searching = false;
    QTreeWidgetItem *m_searchNode = nullptr;
    // What the window watches, set as each is made.
    QObject *m_gridViewport = nullptr, *m_treeViewport = nullptr;
};
