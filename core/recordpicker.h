#pragma once
#include <QDialog>
#include <QString>
#include <QVariantMap>
#include "recordpick.h"

class QEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QShowEvent;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class CategoryComboBox;

// The record picker "选择": chooses one or several records of a module's
// table, browsing by category or searching by text. Set the fields, run it
// modally; after OK PickNames and PickIds hold the choice.
class RecordPicker : public QDialog
{
    Q_OBJECT
public:
    explicit RecordPicker(QWidget *parent = nullptr);

    // Runs the picker modally for caller's module; shown is what the
    // caller's field shows now (preselected when it has a name).
    static RecordPick::Picked choose(const RecordPick &pick, int caller, const RecordPick::Picked &shown = {});

    QString PickNames;
    QString PickIds;
    int PickModuleNo = 0;
    int CallerModuleNo = 0;
    QString FieldList;
    QString ColumnTitles;
    QString ColumnWidths;
    QString NameColumns = QStringLiteral("0");
    int MaxCount = 0;
    QString WhereText;
    QVariantMap WhereParams;   // values WhereText names as parameters
    int QueryMode = 0;
    int LayoutMode = 0;
    QString PickCaption;
    QString TableName;
    QString CategoryPrefix;
    QString CategoryText;

    // Puts the preselected names and ids into the chosen list.
    void preselect();
    // Lists the candidates of a category item ("code|name") or of a search.
    void listCategory(const QString &item);
    void listSearch(const QString &text);
    // Chosen records -> PickNames/PickIds; false (with the message) when
    // nothing or too much is chosen.
    bool collectResult();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void applyLayoutMode();
    void applyModuleButtons();
    bool loadModule();
    void setCaption(const QString &text, bool red = false);
    void addSelected();
    void removeSelected();
    void newRecord(int moduleNo, int personalModuleNo);
    void kindChanged();
    void runCandidates(const class RecordPickerQuery &query);
    void setUpColumns(QTreeWidget *list);

    QLabel *m_caption = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    QLabel *Lbl_Count = nullptr;
    QLabel *m_hint = nullptr;
    QToolButton *SBtn_New = nullptr;
    QMenu *PMN_New = nullptr;
    QWidget *m_searchRow = nullptr;
    QLineEdit *edtFind = nullptr;
    QPushButton *btnFind = nullptr;
    QTreeWidget *lvSomeOne = nullptr;
    QTreeWidget *lvSeled = nullptr;
    QWidget *Pal_Company = nullptr;
    QRadioButton *Rbtn_Customer = nullptr;
    QRadioButton *Rbtn_SaleCustom = nullptr;
    QRadioButton *Rbtn_supplier = nullptr;
    CategoryComboBox *cbTree = nullptr;
    QLabel *m_chosenLabel = nullptr;
    QWidget *m_buttonStrip = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_addAll = nullptr;
    QPushButton *m_removeAll = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_chosenPane = nullptr;
    QAction *m_newCustomer = nullptr;
    QAction *m_newDealer = nullptr;
    QAction *m_newSupplier = nullptr;
    // The radio button and the "新增" entry of each partner kind, in the
    // order of PartnerFamily::Kind.
    QRadioButton *m_kindButton[3] = {};
    QAction *m_kindNew[3] = {};
    struct ListSort
    {
        int column = 0;
        bool ascending = false;
    };
    ListSort m_sort[2]; // candidates, chosen
    int m_sortType = 0;
    bool m_shown = false;
    bool m_loading = false;
};
