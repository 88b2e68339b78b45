#pragma once
#include <recordeditor.h>

class QToolButton;

// The card folder's dialogs on the editor frame: "保存并关闭" saves and
// closes with OK (Ctrl+S too), "关闭不保存" closes with Cancel. The folder
// checks no rights and reports a save by closing.
class CardDialog : public RecordEditor
{
    Q_OBJECT
public:
    // Saves; on success the dialog closes with OK.
    bool saveAndClose();

    QToolButton *btnOK = nullptr;
    QToolButton *btnCancel = nullptr;
    // The card the dialog's row belongs to (0 for a card itself).
    int CardId = 0;

protected:
    // table: the table the dialog writes; counterModule numbers new rows.
    CardDialog(const QString &table, int counterModule, QWidget *parent);
};
