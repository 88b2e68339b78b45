#pragma once
#include "quickpartnersearch.h"

#include <QPoint>
#include <QWidget>
#include <moduleform.h>
#include <searchtoolform.h>

class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;

// "业务单位快速查询": a small borderless pop-up that finds customers by
// their names, numbers and addresses or by a contact's, shows the ten
// newest matches and opens one of them, or a new customer. It hides when
// it loses the focus and lives until "关闭".
class PartnerSearchPopup : public QWidget, public ModuleForm, public SearchToolForm
{
    Q_OBJECT
public:
    explicit PartnerSearchPopup(QWidget *parent = nullptr);

    QLabel *Img_Top = nullptr;          // the title, dragged to move the pop-up
    QLineEdit *Edt_Search = nullptr;
    QToolButton *SBtn_SearchCust = nullptr;
    QToolButton *SBtn_Edit = nullptr;
    QToolButton *SBtn_New = nullptr;
    QToolButton *SpeedButton1 = nullptr; // "关闭"
    QTreeWidget *LV_Result = nullptr;

    int ViewNo = 0;                      // 6061, 6104 or 0
    QString CategoryPrefix;
    QString CategoryCaption;

    void searchPresetApplied() override;
    // Fills the list; true when a row was found.
    bool SearchPartners(const QString &text);
    void SBtn_SearchCustClick();
    void SBtn_EditClick();
    void SBtn_NewClick();
    // Whether the user may open only his own customers.
    bool ownOnly() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void LoadCategoryRights(int moduleNo);

    bool m_dragging = false;
    QPoint m_pressAt;
};
