// Grid and list-view utilities shared by every window.
#include "moduleservices.h"

#include "fieldcaptionform.h"
#include "formlauncher.h"
#include "gridorder.h"
#include "modulefields.h"
#include "moduleform.h"
#include "relatedpickersetup.h"
#include "relatedrecordpicker.h"
#include "session.h"
#include "windowregistry.h"

#include <QHeaderView>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTreeWidget>
#include <dialogs.h>
#include <exception>
#include <memory>
#include <modalrunner.h>

namespace {

// A cell that was never filled has no item. It reads as empty text, so callers need no null check.
QString cellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Cells from `first` on of every row, taken out of the grid in row order.
QList<QList<QTableWidgetItem *>> takeRows(QTableWidget *grid, int first)
{
    QList<QList<QTableWidgetItem *>> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        // takeItem() leaves the cell empty and hands the item to the caller, so each one must go
        // back through setItem() or be deleted. A cell without an item adds a null, which keeps
        // list positions in step with the columns.
        QList<QTableWidgetItem *> cells;
        for (int c = first; c < grid->columnCount(); ++c)
            cells << grid->takeItem(r, c);
        rows << cells;
    }
    return rows;
}

// An item can belong to one table only, so the target gets a clone, which also carries the item's
// data and formatting. A source cell without an item passes null, which clears the target cell.
void copyCell(const QTableWidget *source, int sr, int sc, QTableWidget *target, int tr, int tc)
{
    const QTableWidgetItem *item = source->item(sr, sc);
    target->setItem(tr, tc, item ? item->clone() : nullptr);
}

} // namespace

// Reorders the rows by the text of one column. Columns to the left of FirstDataColumn stay where
// they are while the rest of each row moves. A missing grid, a column out of range or fewer than
// two rows changes nothing.
void ModuleServices::SortGrid(QTableWidget *Grid, int Column, int Ascending, int Numeric, int FirstDataColumn)
{
    if (!Grid || Column < 0 || Column >= Grid->columnCount() || Grid->rowCount() < 2)
        return;
    try {
        // The keys are read before takeRows() runs, because the sort column may be among the cells
        // taken out and would then read as empty.
        QStringList keys;
        for (int r = 0; r < Grid->rowCount(); ++r)
            keys << cellText(Grid, r, Column);
        // order[r] is the old row that belongs in row r: with 2, 0, 1 the old row 2 moves to the
        // top and old row 0 comes second.
        const QList<int> order = GridOrder::permutation(keys, Ascending != 0, Numeric != 0);

        // Moving whole items keeps the data the windows hang on them (ids).
        const int first = qBound(0, FirstDataColumn, Grid->columnCount());
        // With sorting switched on, the table could move a row as soon as its sort cell is set,
        // and the remaining cells would land in the wrong row.
        const bool sorting = Grid->isSortingEnabled();
        Grid->setSortingEnabled(false);
        const QList<QList<QTableWidgetItem *>> rows = takeRows(Grid, first);
        for (int r = 0; r < order.size(); ++r) {
            const QList<QTableWidgetItem *> &cells = rows[order[r]];
            // cells starts at column first, hence the offset: with first = 1 and four columns,
            // cells 0 to 2 return to columns 1 to 3.
            for (int i = 0; i < cells.size(); ++i)
                Grid->setItem(r, first + i, cells[i]);
        }
        Grid->setSortingEnabled(sorting);
    } catch (const std::exception &e) {
        Dialogs::error(QStringLiteral("系统在排序数据的时候遇到异常:") + QLatin1Char('\r')
                           + QString::fromLocal8Bit(e.what()) + QLatin1Char('\r')
                           + QStringLiteral("请重试，如果该问题依然存在请与程序供应商联系！"),
                       QStringLiteral("系统错误"));
    }
}

// SortColumn and Ascending are the caller's state and are updated even without a list. The
// direction flips on each click, also when another column is clicked: after an ascending sort of
// column 0, a click on column 2 sorts descending.
void ModuleServices::ListColumnClick(int &SortColumn, bool &Ascending, QTreeWidget *ListView, int Column)
{
    Ascending = !Ascending;
    SortColumn = Column;
    if (!ListView)
        return;
    // Qt's own sorting would reorder the items as they are added back. It stays off afterwards, so
    // the order made here remains.
    ListView->setSortingEnabled(false);
    QList<QTreeWidgetItem *> items;
    // Taking index 0 each time collects the items in their present order, which the stable sort
    // below uses for ties. Children travel with their parent and are not sorted.
    while (ListView->topLevelItemCount() > 0)
        items << ListView->takeTopLevelItem(0);
    const int column = SortColumn;
    const bool ascending = Ascending;
    // Rows with equal text keep their earlier order, so sorting by one column and then another
    // leaves the first as the order within ties. The test must be "less than zero": counting equal
    // items as smaller would break the ordering the algorithm requires.
    std::stable_sort(items.begin(), items.end(), [=](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return ListCompare(column, ascending, a, b) < 0;
    });
    ListView->addTopLevelItems(items);
    if (QTreeWidgetItem *header = ListView->headerItem()) {
        for (int c = 0; c < ListView->columnCount(); ++c)
            header->setIcon(c, QIcon());
    }
}

// Gives a negative, zero or positive result, ignoring case. Descending order only changes the
// sign, so equal texts still compare as 0. A null item compares as equal to anything.
int ModuleServices::ListCompare(int SortColumn, bool Ascending, const QTreeWidgetItem *Item1, const QTreeWidgetItem *Item2)
{
    if (!Item1 || !Item2)
        return 0;
    const int c = GridOrder::compareNoCase(Item1->text(SortColumn), Item2->text(SortColumn));
    return Ascending ? c : -c;
}

// Builds one "【title】：text" entry per column of the item, separated by a carriage return without a
// line feed. Text is emptied first, so a null list or item leaves it empty rather than with old
// content.
void ModuleServices::ListItemText(const QTreeWidget *ListView, const QTreeWidgetItem *Item, QString &Text)
{
    Text.clear();
    if (!ListView || !Item)
        return;
    const QTreeWidgetItem *header = ListView->headerItem();
    QStringList parts;
    for (int c = 0; c < Item->columnCount(); ++c) {
        const QString title = header ? header->text(c) : QString();
        parts << QStringLiteral("【") + title + QStringLiteral("】：") + Item->text(c);
    }
    Text = parts.join(QLatin1Char('\r'));
}

QString ModuleServices::ListItemText(const QTreeWidget *ListView, const QTreeWidgetItem *Item)
{
    QString text;
    ListItemText(ListView, Item, text);
    return text;
}

// Reaches top-level items only; children keep their state.
void ModuleServices::CheckAllItems(QTreeWidget *ListView, bool Skip)
{
    if (Skip || !ListView)
        return;
    for (int i = 0; i < ListView->topLevelItemCount(); ++i)
        ListView->topLevelItem(i)->setCheckState(0, Qt::Checked);
}

void ModuleServices::InvertChecks(QTreeWidget *ListView, bool Skip)
{
    if (Skip || !ListView)
        return;
    for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ListView->topLevelItem(i);
        // Only a fully checked item becomes unchecked. A partially checked one, or one that never
        // had a check state, becomes checked.
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

// Mode 0 copies headers and cells, mode 1 copies a single row. Both return the index of the
// source's last row, not a count: 7 rows give 6. Any other mode, a missing grid or an unusable row
// gives -1, as does an empty source in mode 0.
int ModuleServices::CopyGrid(const QTableWidget *Source, QTableWidget *Target, int Row, int Mode)
{
    if (!Source || !Target)
        return -1;
    const int rows = Source->rowCount();
    if (Mode == 0) {
        // A source of up to four rows does not resize the target: 3 rows copied into a target of
        // 10 overwrite the first 3 and leave the other 7.
        if (rows > 4)
            Target->setRowCount(rows);
        // The target is widened but never narrowed, so its extra columns keep their content.
        Target->setColumnCount(qMax(Target->columnCount(), Source->columnCount()));
        for (int c = 0; c < Source->columnCount(); ++c) {
            const QTableWidgetItem *h = Source->horizontalHeaderItem(c);
            Target->setHorizontalHeaderItem(c, h ? h->clone() : nullptr);
        }
        // The target may have fewer rows than a short source because it was not resized, so the
        // smaller count limits the loop.
        for (int r = 0; r < qMin(rows, Target->rowCount()); ++r) {
            for (int c = 0; c < Source->columnCount(); ++c)
                copyCell(Source, r, c, Target, r, c);
        }
        return rows - 1;
    }
    // Copies source row 4, from column 4 on, into the target's Row. The test for more than four
    // rows guarantees that row 4 exists.
    if (Mode == 1 && rows > 4) {
        if (Row < 0 || Row >= Target->rowCount())
            return -1;
        Target->setColumnCount(qMax(Target->columnCount(), Source->columnCount()));
        for (int c = 4; c < Source->columnCount(); ++c)
            copyCell(Source, 4, c, Target, Row, c);
        return rows - 1;
    }
    return -1;
}

void ModuleServices::ApplyCustomTitles(int ModuleNo, QWidget *Form, int Enabled)
{
    if (Enabled <= 0 || !Form)
        return;
    // No value means the read failed and is reported; an empty list just changes no caption. The
    // read comes before the form is examined, so a failure is reported for a form without captions
    // too.
    const auto titles = ModuleFields::customTitles(ModuleNo);
    if (!titles) {
        Dialogs::error(QStringLiteral("访问数据库出现错误"));
        return;
    }
    if (auto *captions = dynamic_cast<FieldCaptionForm *>(Form)) {
        for (const ModuleFields::Title &t : *titles)
            captions->setFieldCaption(t.field, t.title);
    }
}

void ModuleServices::EditCustomTitles(int ModuleNo, QWidget *Form, int Enabled)
{
    const auto factory = WindowRegistry::instance().named(QStringLiteral("TFmSelfField"));
    if (!factory) {
        FormLauncher::tellNotAvailable(QStringLiteral("TFmSelfField"));
        return;
    }
    // The pointer destroys the window on every way out, including the early return for a window
    // that is not a dialog.
    std::unique_ptr<QWidget> window(factory(Form));
    auto *dlg = qobject_cast<QDialog *>(window.get());
    if (!dlg)
        return;
    if (auto *form = dynamic_cast<ModuleForm *>(dlg)) {
        // The module number must be in place before rolesApplied(), and both before the dialog
        // runs.
        form->ModuleNo = ModuleNo;
        form->rolesApplied();
    }
    // An accepted dialog makes the calling form read the titles again. After a cancel its captions
    // stay as they are.
    if (ModalRunner::run(dlg) == QDialog::Accepted)
        ApplyCustomTitles(ModuleNo, Form, Enabled);
}

// Returns the module the chosen record comes from, or -1 when the window is not available, the
// setup cannot be read or the user cancels. Edit and ChosenId may be null and are written only
// after acceptance.
int ModuleServices::SelectRelatedRecord(const QString &FKField, QLineEdit *Edit, int PKModuleNo, int ModuleNo, int *ChosenId)
{
    const auto factory = WindowRegistry::instance().named(QStringLiteral("TFmMyTableFSelect_f"));
    if (!factory) {
        FormLauncher::tellNotAvailable(QStringLiteral("TFmMyTableFSelect_f"));
        return -1;
    }
    // The setup is loaded before the window is created, so a failed read never builds a picker.
    RelatedPickerSetup setup;
    setup.UserName = session().CurrentUserName;
    if (!setup.load(FKField, PKModuleNo, ModuleNo))
        return -1; // a failed read is not reported here
    std::unique_ptr<QWidget> window(factory(Edit ? Edit->window() : nullptr));
    auto *dlg = qobject_cast<QDialog *>(window.get());
    auto *picker = dynamic_cast<RelatedRecordPicker *>(window.get());
    if (!dlg || !picker)
        return -1;
    picker->setup(setup);
    if (ModalRunner::run(dlg) != QDialog::Accepted)
        return -1;
    // The choice is read from the picker itself, so this must happen before the window is
    // destroyed on return.
    if (Edit)
        Edit->setText(picker->chosenText());
    if (ChosenId)
        *ChosenId = picker->chosenId();
    return picker->sourceModule();
}
