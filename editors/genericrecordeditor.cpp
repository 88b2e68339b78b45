/*
 * Edits one database record in a grid of title and value cells built from the module's column
 * catalogue, with a memo box below. BuildGrid fills m_entries from the catalogue, LoadRecord puts
 * the stored row into them, and showValues copies them to the cells. An entry's index in m_entries
 * ties together its cell, its editor and its field. Edits come back through EntryEdited, and Save
 * reads m_entries, not the grid. The opener must set the module, table and record before the first
 * show, because that is when the grid is built.
 */
#include "genericrecordeditor.h"

#include <celleditors.h>
#include "genericeditdelegate.h"
#include "recordeditor.h"
#include "recordstore.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include "listcolumncatalogue.h"
#include <clock.h>
#include <dialogs.h>
#include <documentnumber.h>
#include <modalrunner.h>
#include <sqlident.h>
#include <modulefields.h>
#include <categorypicker.h>
#include <waitcursor.h>
#include <usersettings.h>
#include <rights.h>
#include <relatedrecordchooser.h>

namespace {
// Real text of the memo box, not a placeholder: a form opened on a new record holds it until it is
// edited or cleared.
const QString kMemoStart = QStringLiteral("备注说明：");

// Each module gets its own key: "qvhsysedt_w" with module 12 gives "qvhsysedt_w12".
QString sizeKey(const char *which, int module)
{
    return QString::fromLatin1(which) + QString::number(module);
}

// Save names a matching field as the store's number column instead of adding it to the ordinary
// fields.
bool isNumberField(const QString &name)
{
    return name.compare(QStringLiteral("sNo"), Qt::CaseInsensitive) == 0;
}
} // namespace

GenericRecordEditor::GenericRecordEditor(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FmMyEditFormModal_f"));
    setWindowTitle(QStringLiteral("编辑录入"));
    RecordId = 0;
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    auto *tools = new QHBoxLayout;
    const auto tool = [this, tools](const char *name, const char *text) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(52);
        tools->addWidget(b);
        return b;
    };
    SBtn_Save = tool("SBtn_Save", "保存");
    SBtn_New = tool("SBtn_New", "新增");
    SBtn_Refresh = tool("SBtn_Refresh", "刷新");
    SBtn_Close = tool("SBtn_Close", "关闭");
    tools->addStretch(1);
    ChB_AutoNo = new QCheckBox(QStringLiteral("自动编号"), this);
    ChB_AutoNo->setObjectName(QStringLiteral("ChB_AutoNo"));
    ChB_AutoNo->setChecked(true);
    ChB_AutoNo->setEnabled(false);
    tools->addWidget(ChB_AutoNo);
    lay->addLayout(tools);

    auto *split = new QSplitter(Qt::Vertical, this);
    SG_Main = new QTableWidget(0, 4, split);
    SG_Main->setObjectName(QStringLiteral("SG_Main"));
    SG_Main->horizontalHeader()->hide();
    SG_Main->verticalHeader()->hide();
    SG_Main->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // With CurrentChanged, making a value cell current opens its editor, so MoveAfterEnter only
    // has to change the cell. Title cells lack the editable flag and stay closed.
    SG_Main->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
                             | QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    SG_Main->setItemDelegate(new GenericEditDelegate(this, this));
    SG_Main->setSelectionMode(QAbstractItemView::SingleSelection);
    Mem_Main = new QPlainTextEdit(kMemoStart, split);
    Mem_Main->setObjectName(QStringLiteral("Mem_Main"));
    split->addWidget(SG_Main);
    split->addWidget(Mem_Main);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    lay->addWidget(split, 1);
    resize(640, 420);

    connect(SBtn_Save, &QToolButton::clicked, this, [this] { Save(); });
    connect(SBtn_New, &QToolButton::clicked, this, &GenericRecordEditor::NewRecord);
    // Refreshing rebuilds the entries from the catalogue, so values typed but not saved are
    // dropped.
    connect(SBtn_Refresh, &QToolButton::clicked, this, &GenericRecordEditor::BuildGrid);
    connect(SBtn_Close, &QToolButton::clicked, this, &QDialog::reject);
}

GenericRecordEditor::~GenericRecordEditor()
{
    CellEditors::dropOpen(this);
    // A form that was never shown would overwrite the user's stored size with the constructor's
    // 640 by 420.
    if (m_shown && ModuleNo) {
        UserSettings::write(sizeKey("qvhsysedt_w", ModuleNo), QString::number(width()));
        UserSettings::write(sizeKey("qvhsysedt_h", ModuleNo), QString::number(height()));
    }
}

void GenericRecordEditor::rolesApplied()
{
    if (!Caption.isEmpty())
        setWindowTitle(Caption);
}

void GenericRecordEditor::showEvent(QShowEvent *event)
{
    // Runs on the first show only, so hiding and showing the form again keeps what was typed.
    if (!m_shown) {
        m_shown = true;
        const int w = UserSettings::read(sizeKey("qvhsysedt_w", ModuleNo)).toInt();
        const int h = UserSettings::read(sizeKey("qvhsysedt_h", ModuleNo)).toInt();
        // A setting that is not a number converts to 0, and the default size then stays.
        if (w > 100 && h > 100)
            resize(w, h);
        BuildGrid();
    }
    QDialog::showEvent(event);
}

void GenericRecordEditor::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A new size only lays the grid out again; what was typed stays.
    layoutGrid();
}

// True means the catalogue was read, even if it was empty; a record that failed to load is told by
// m_unread instead.
bool GenericRecordEditor::BuildGrid()
{
    WaitCursor wait;
    m_entries.clear();
    const auto columns = ModuleFields::editorColumns(ModuleNo);
    if (!columns) {
        Dialogs::dbError();
        return false;
    }
    for (const ModuleFields::EditorColumn &c : *columns) {
        Entry e;
        e.id = c.id;
        e.fieldName = c.field;
        e.fieldType = c.fieldType;
        e.fieldSort = c.fieldSort;
        e.no = c.no;
        e.relatedModule = c.relatedModule;
        e.empty = c.empty;
        // The brackets are for display; Save cuts them off again when it names the field to the
        // store.
        e.title = QLatin1Char('[') + c.title + QLatin1Char(']');
        m_entries << e;
    }
    // Two entries share a row, rounded up, with at least two rows: 5 entries give 3 rows, 1 entry
    // gives 2.
    const int rows = m_entries.isEmpty() ? 0 : qMax(2, int((m_entries.size() + 1) / 2));
    SG_Main->clearContents();
    // The rows must exist before LoadRecord, because showValues fills as many as the grid has.
    SG_Main->setRowCount(rows);
    LoadRecord();
    layoutGrid();
    if (rows > 0)
        SG_Main->setCurrentCell(0, 1);
    return true;
}

bool GenericRecordEditor::LoadRecord()
{
    if (RecordId > 0) {
        RecordStore store(TableName, ModuleNo);
        store.setKeyColumn(KeyColumn);
        const StoreResult r = store.load(RecordId);
        // Only a database error blocks a later Save. A missing row is reported here, and the store
        // answers for it when saving.
        m_unread = r.outcome == StoreResult::DbError;
        if (m_unread) {
            Dialogs::dbError();
        } else if (r.outcome == StoreResult::Missing) {
            Dialogs::info(QStringLiteral("这条记录已经不存在（可能已被删除）！"));
        } else {
            // Lower-case keys let the catalogue's spelling of a field differ from the database's.
            QHash<QString, QVariant> row;
            for (auto it = r.row.cbegin(); it != r.row.cend(); ++it)
                row.insert(it.key().toLower(), it.value());
            CategoryCode = row.value(SortNoField.toLower()).toString();
            Mem_Main->setPlainText(row.value(QStringLiteral("smemo")).toString());
            for (Entry &e : m_entries) {
                const QVariant v = row.value(e.fieldName.toLower());
                e.value = v.isNull() ? QString() : v.toString();
                // The suffix is 9 characters with its leading space, so a 19-character date and
                // time shrinks to its 10-character date. Any other time of day stays.
                if (e.fieldType == -1 && e.value.endsWith(QStringLiteral(" 00:00:00")))
                    e.value.chop(9);
                // Save passes on a link only for a record picked after this load.
                e.linkId.clear();
                e.picked = false;
            }
        }
    }
    // Also reached for a new record or a failed read, so the grid shows the entries whatever
    // happened above.
    showValues();
    return true;
}

void GenericRecordEditor::showValues()
{
    for (int r = 0; r < SG_Main->rowCount(); ++r) {
        const QColor shade = r % 2 == 0 ? QColor(Qt::white) : QColor(0xEE, 0xEE, 0xEE);
        for (int c = 0; c < 4; ++c) {
            // Setting the lowest bit turns a title column into its value column (0 to 1, 2 to 3),
            // so both cells find the same entry.
            const int i = entryAt(r, c | 1);
            auto *item = new QTableWidgetItem;
            item->setBackground(shade);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // Cells beyond the last entry, such as the right half of the last row when the count
            // is odd, can be neither selected nor edited.
            if (i < 0) {
                item->setFlags(Qt::ItemIsEnabled);
            } else if (c % 2 == 0) {
                item->setText(m_entries.at(i).title);
                item->setFlags(Qt::ItemIsEnabled);
            } else {
                item->setText(m_entries.at(i).value);
                item->setData(GenericEditDelegate::EntryRole, i);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            }
            SG_Main->setItem(r, c, item);
        }
    }
}

void GenericRecordEditor::layoutGrid()
{
    if (!SG_Main)
        return;
    // The title columns take 220 of the 234 pixels; a window 640 wide leaves 203 for each value
    // column.
    const int value = qMax(60, (width() - 234) / 2);
    SG_Main->setColumnWidth(0, TitleWidth);
    SG_Main->setColumnWidth(1, value);
    SG_Main->setColumnWidth(2, TitleWidth);
    SG_Main->setColumnWidth(3, value);
    for (int r = 0; r < SG_Main->rowCount(); ++r)
        SG_Main->setRowHeight(r, RowHeight);
}

// Row 2, column 3 is entry 5. Title columns and cells past the last entry give -1.
int GenericRecordEditor::entryAt(int row, int column) const
{
    if (column != 1 && column != 3)
        return -1;
    const int i = row * 2 + (column == 3 ? 1 : 0);
    return i < m_entries.size() ? i : -1;
}

// The inverse of entryAt: entry 5 lies in row 2, column 3.
QPair<int, int> GenericRecordEditor::ValueCell(int entryIndex) const
{
    return {entryIndex / 2, entryIndex % 2 == 0 ? 1 : 3};
}

// The common way in for cell editors, SetValue and the zero that Save puts into blank numbers; it
// keeps entry and cell in step.
void GenericRecordEditor::EntryEdited(int entryIndex, const QString &text, bool datePicked)
{
    if (entryIndex < 0 || entryIndex >= m_entries.size())
        return;
    // A box or list left empty keeps the field's value: a field is never
    // emptied through its editor.
    if (!datePicked && text.trimmed().isEmpty())
        return;
    Entry &e = m_entries[entryIndex];
    e.value = text;
    // Once set, the mark survives later edits until the record is loaded again or NewRecord runs.
    e.picked = e.picked || datePicked;
    const auto cell = ValueCell(entryIndex);
    if (QTableWidgetItem *item = SG_Main->item(cell.first, cell.second))
        item->setText(text);
}

// A date set here counts as picked, so Save writes it.
void GenericRecordEditor::SetValue(const QString &fieldName, const QString &value)
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            EntryEdited(i, value, m_entries.at(i).fieldType == -1);
}

// An unknown field gives an empty string, just like a field without a value.
QString GenericRecordEditor::Value(const QString &fieldName) const
{
    for (const Entry &e : m_entries)
        if (e.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return e.value;
    return QString();
}

void GenericRecordEditor::MoveAfterEnter()
{
    const int row = SG_Main->currentRow();
    const int col = SG_Main->currentColumn();
    const int last = SG_Main->rowCount() - 1;
    int nextRow = row;
    int nextCol = 1;
    // From the left cell the move goes right, except in a last row whose right half is unused;
    // from there it wraps to the top.
    if (col == 1 && (row < last || entryAt(row, 3) >= 0)) {
        nextCol = 3;
    } else if (row < last) {
        nextRow = row + 1;
    } else {
        nextRow = 0;
    }
    if (entryAt(nextRow, nextCol) < 0) {
        // qMax keeps the remainder defined when the grid has no rows.
        nextRow = (nextRow + 1) % qMax(1, SG_Main->rowCount());
        nextCol = 1;
    }
    SG_Main->setFocus(); // commits the open editor
    SG_Main->setCurrentCell(nextRow, nextCol);
}

void GenericRecordEditor::PickCategory(int entryIndex, QLineEdit *box)
{
    CategoryPicker picker(this);
    picker.ListType = m_entries.at(entryIndex).fieldSort.toInt();
    if (ModalRunner::run(&picker) != QDialog::Accepted)
        return;
    // The name goes only into the box and reaches the entry through EntryEdited, while the
    // category code is kept at once.
    box->setText(picker.categoryName());
    CategoryCode = picker.categoryCode();
}

void GenericRecordEditor::PickRelated(int entryIndex, QLineEdit *box)
{
    Entry &e = m_entries[entryIndex];
    int chosen = 0;
    const int module = RelatedRecordChooser::select(e.fieldName, box, e.relatedModule, ModuleNo, &chosen);
    if (module == -1)
        return; // cancelled: nothing changes
    // Module and id change together, because Save stores them as one parent link.
    e.relatedModule = module;
    e.linkId = QString::number(chosen);
}

void GenericRecordEditor::NewRecord()
{
    RecordId = 0;
    // The next save inserts, so there is no unread row left to protect.
    m_unread = false;
    for (Entry &e : m_entries) {
        // Cleared directly, because EntryEdited ignores an empty text.
        e.value.clear();
        e.linkId.clear();
        e.picked = false;
    }
    Mem_Main->clear();
    showValues();
}

bool GenericRecordEditor::Save()
{
    // Blank cells of a row that could not be read would be written over
    // the stored row.
    if (m_unread && RecordId > 0) {
        Dialogs::dbError(RecordEditor::unreadRefusal());
        return false;
    }
    // The open cell editor hands its text over first.
    const int row = SG_Main->currentRow();
    const int col = SG_Main->currentColumn();
    // Leaving the current cell makes the view commit its editor, which must happen before the
    // entries are read. Going back with NoUpdate leaves the selection alone.
    SG_Main->setCurrentCell(-1, -1);
    SG_Main->setCurrentCell(row, col, QItemSelectionModel::NoUpdate);
    if (!Rights::check(RightsText, RecordId > 0 ? 12 : 11, false))
        return false;

    WaitCursor wait;
    RecordStore store(TableName, ModuleNo);
    store.setKeyColumn(KeyColumn);
    store.setCategoryColumns(SortNoField, QString());
    // No number column until the loop meets an sNo entry.
    store.setNumberColumn(QString());
    RecordSave save;
    save.id = RecordId;
    save.categoryCode = CategoryCode;
    QList<RecordField> fields;
    for (int i = 0; i < m_entries.size(); ++i) {
        Entry &e = m_entries[i];
        if (isNumberField(e.fieldName)) {
            store.setNumberColumn(e.fieldName);
        } else {
            // Number fields split by fieldSort: 0, less or unreadable means integer, 1 means real.
            // Lists and categories are saved as text.
            RecordField::Kind kind = RecordField::Text;
            if (e.fieldType == -1)
                kind = RecordField::Date;
            else if (e.fieldType == 0)
                kind = e.fieldSort.toInt() <= 0 ? RecordField::Integer : RecordField::Real;
            // A date loaded from the record has a value, so it still goes along unpicked.
            if (kind == RecordField::Date && !e.picked && e.value.isEmpty())
                continue; // a date nobody picked is not written
            // A blank number is saved as 0; e refers to the same entry, so the lines below see the
            // new value.
            if (e.fieldType == 0 && e.value.trimmed().isEmpty())
                EntryEdited(i, QStringLiteral("0"), false);
            fields << RecordField(e.fieldName, kind, e.title.mid(1, e.title.size() - 2));
        }
        save.values.insert(e.fieldName, e.value);
        if (e.relatedModule > 0 && !e.linkId.isEmpty())
            save.parentLinks.insert(e.relatedModule, e.linkId.toInt());
    }
    // Tables without this column get no memo field, as the statement would name a column they
    // lack.
    if (ListColumnCatalogue::tableColumns(TableName).contains(QStringLiteral("sMemo"), Qt::CaseInsensitive)) {
        fields << RecordField(QStringLiteral("sMemo"), RecordField::Text);
        save.values.insert(QStringLiteral("sMemo"), Mem_Main->toPlainText());
    }
    store.setFields(fields);
    // New records always take the generated number, whatever the cell holds.
    if (save.id < 1 && !store.numberColumn().isEmpty())
        save.values.remove(store.numberColumn());
    const int module = ModuleNo;
    // Receives the new record's id: id 57 makes the number from 58.
    save.newNumber = [module](int newId) {
        // The number proposed after the counter moved on, as always here.
        return DocumentNumber::make(QStringLiteral("No."), module, DocumentNumber::ShortDate, newId + 1,
                                    Clock::today());
    };
    const StoreResult r = store.save(save);
    // RecordId is untouched on failure, so a new record stays new and can be saved again.
    if (!r.ok()) {
        if (r.outcome == StoreResult::BadValue || r.outcome == StoreResult::Missing)
            Dialogs::info(r.message());
        else
            Dialogs::error(QStringLiteral("保存数据库出现错误！"));
        return false;
    }
    // With the new id set, the next Save updates this row instead of inserting another.
    RecordId = r.id;
    if (r.inserted && !store.numberColumn().isEmpty())
        SetValue(store.numberColumn(), r.number);
    return true;
}
