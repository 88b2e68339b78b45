#pragma once
#include "businesscontactquery.h"
#include "calendarframe.h"

class NoteWasteTarget;
class QCheckBox;
class QLineEdit;
class QMenu;
class QTreeWidget;

// The business-contact calendar "我的商务日程" of modules 6108 (the user's
// own contacts) and 6019 (the contacts of the category branch his group
// may see): the contacts of a day as cards, of a week by hour and of a
// month; a search list (6108) or the module's list (6019); the open quotes
// beside them. Contacts are created, edited, deleted and ended (dragged
// onto the end target) from here.
class BusinessCalendarWindow : public CalendarFrame
{
    Q_OBJECT
public:
    enum Page { Day, Week, Month, Query };

    explicit BusinessCalendarWindow(QWidget *parent = nullptr);
    void rolesApplied() override;

    bool ownContacts() const { return RequestedModuleNo != 6019; }
    int QuoteModuleNo = 0;
    QString QuoteRightsText;
    BusinessContactQuery contacts;
    QString quoteSalesman;

    // The steps of the window (controls call them; tests may too).
    void newEntry() override;
    void editSelected();
    bool deleteSelected(bool ask);
    void endDragged();
    void salesmanFilterClicked();
    void loadQuotes();
    void openQuote();
    void searchList();
    void printList();
    void exportList();
    void EmbedContactList();
    // The id of the contact the current page points at (the selection or
    // the last mouse point); 0 when none.
    int currentId() const;

    QToolButton *btnDelete = nullptr;
    QMenu *PMN_delete = nullptr;
    QToolButton *btnImport = nullptr;
    QWidget *salesmanBox = nullptr;
    QLabel *lblAllUsers = nullptr;
    QCheckBox *Chb_ExtraGL = nullptr;
    QTreeWidget *lvTask = nullptr;
    NoteWasteTarget *btn_EndBus = nullptr;
    QWidget *querySheet = nullptr;
    QWidget *searchPanel = nullptr;
    QLineEdit *CbB_SearchTxt = nullptr;
    QToolButton *SBtn_ListSearch = nullptr;
    QToolButton *SBtn_PrintList = nullptr;
    QToolButton *SBtn_ExporXls = nullptr;
    QTreeWidget *lvList = nullptr;
    QWidget *Pnl_Dock = nullptr;
    QLabel *gsUser = nullptr;
    QAction *mnuNew = nullptr;
    QAction *mnuDetail = nullptr;
    QAction *mnuDel = nullptr;

protected:
    PageRole pageRole(int page) const override;
    QString pageCaptions() const override;
    void loadPage(int page) override;
    void pageEntered(int page) override;
    CalendarPainting::Card cardOf(const QString &itemText, bool selected) const override;
    QPixmap lineIcon(const QString &line) const override;
    void openLine(const QString &line) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool allowed(int position, const QString &verb) const;
    void fillList(const QList<BusinessContactQuery::Contact> &list);
    void setCategoryFilter();
    QString m_categoryCode;
    bool m_set = false;
};
