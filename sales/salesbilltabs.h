#pragma once
#include <QObject>
#include <QString>

class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class SalesBillForm;

// The sales bill's lower tabs: the remarks, the summary (plan, cost and
// margin, received, outstanding, invoiced and shipped), the gifts of the
// buyer with their editor, and the business contacts of the bill.
class SalesBillTabs : public QObject
{
    Q_OBJECT
public:
    explicit SalesBillTabs(SalesBillForm *editor);

    // The tabs below the lines.
    void build();

    void PCtrl_BotmChange();
    void LoadGiftList(const QString &Buyer);
    bool OpenGiftEditor(int GiftId);
    void DeleteGift(int GiftId);
    void PMN_NewprofelitClick();
    void PMN_EditprofelitClick();
    void PMN_DelprofelitClick();
    void LoadBusinessContacts(QTreeWidget *ListView, int RecordId, int ModuleNo);
    void SpeedButton2Click();
    // On a contact opens it, beside the contacts a new one.
    void LV_BusinessDblClick(const QTreeWidgetItem *item);

    QWidget *Tab_Gifts = nullptr;
    QTreeWidget *LV_profelit = nullptr;
    QMenu *PMN_profelit = nullptr;
    QWidget *Tab_Business = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QTreeWidget *LV_Business = nullptr;

private:
    void openBusinessContact(int contactId);
    // The gift the list marks: a click beside the gifts marks none, though
    // the row clicked before stays current.
    QTreeWidgetItem *selectedGift() const;

    SalesBillForm *m_editor;
};
