#pragma once
#include "genericedithost.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <moduleform.h>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QToolButton;

// "编辑录入": edits one record of a module that has no editor of its own,
// one input field per row of the module's column catalogue, two to a grid
// row, with the table's remarks below. Opened by the module dispatcher with
// ModuleNo, TableName, KeyColumn, SortNoField, RecordId (0 new), RightsText
// and Caption. Saves through the record store: the rights are checked
// first, a failed insert leaves the record new, a number that does not
// convert is refused naming the field, a date is written only when one was
// picked, and a box or list left empty keeps the field's value.
class GenericRecordEditor : public QDialog, public ModuleForm, public GenericEditHost
{
    Q_OBJECT
public:
    explicit GenericRecordEditor(QWidget *parent = nullptr);
    ~GenericRecordEditor() override;

    void rolesApplied() override;
    // Reads the catalogue and the record into the grid (on show, 刷新).
    bool BuildGrid();
    bool LoadRecord();
    // 保存: true when a row was written.
    bool Save();
    // 新增: a new record, the category kept.
    void NewRecord();

    const QList<Entry> &entries() const override { return m_entries; }
    // Sets the value of a field as its editor would.
    void SetValue(const QString &fieldName, const QString &value);
    QString Value(const QString &fieldName) const;
    // The grid cell of an entry: row and column of its value.
    QPair<int, int> ValueCell(int entryIndex) const;

    // Used by the cell editors.
    void PickCategory(int entryIndex, QLineEdit *box) override;
    void PickRelated(int entryIndex, QLineEdit *box) override;
    void EntryEdited(int entryIndex, const QString &text, bool datePicked) override;
    QDate LastPickedDate() const override { return m_lastDate; }
    void SetLastPickedDate(const QDate &d) override { m_lastDate = d; }
    void MoveAfterEnter() override;

    QString CategoryCode;
    QTableWidget *SG_Main = nullptr;
    QPlainTextEdit *Mem_Main = nullptr;
    QCheckBox *ChB_AutoNo = nullptr;
    QToolButton *SBtn_Save = nullptr;
    QToolButton *SBtn_New = nullptr;
    QToolButton *SBtn_Refresh = nullptr;
    QToolButton *SBtn_Close = nullptr;

    static constexpr int TitleWidth = 110;
    static constexpr int RowHeight = 22;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutGrid();
    void showValues();
    int entryAt(int row, int column) const;

    QList<Entry> m_entries;
    QDate m_lastDate;
    bool m_shown = false;
    bool m_unread = false;   // the record's row could not be read: its save is refused
};
