#pragma once
#include <QObject>
#include <QString>
#include <recordeditor.h>

class ContractForm;
class QCheckBox;
class QToolButton;
class QWidget;

// The contract editor's product tab: the line frame with "保存产品", which
// stores the lines of a saved contract at once, and the import of a
// quote's or a sales bill's lines. A locked contract takes no lines.
class ContractProductTab : public QObject
{
    Q_OBJECT
public:
    explicit ContractProductTab(ContractForm *editor);

    // The tab, holding the editor's line frame.
    void build();

    void SBtn_ProSavClick();
    void SBtn_AddSelChClick();
    void SBtn_InportFromSaleBillClick();
    void AddProductsClick();
    void DeleteLineClick();

    QWidget *Tab_Products = nullptr;
    QToolButton *SBtn_ProSav = nullptr;
    QToolButton *SBtn_AddSelCh = nullptr;
    QToolButton *SBtn_InportFromSaleBill = nullptr;
    QCheckBox *CHB_showzkj = nullptr;

private:
    // Adds the lines of the document picked as new lines (not for an
    // audited contract).
    void importLines(const RecordPick &pick, int loadMode, const QString &lineTable);

    ContractForm *m_editor;
};
