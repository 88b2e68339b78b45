/*
 * Edits the cells of a grid whose values live in the host window's list of entries, not in the
 * model. A cell's EntryRole holds the index of its entry; createEditor() chooses the control from
 * that entry, setEditorData() fills it from the entry's value, and setModelData() hands the result
 * to the host's EntryEdited(). The host also takes over the Enter key, the pick buttons and the
 * memory of the last picked date, so it has to outlive the delegate and its editors.
 */
#include "genericeditdelegate.h"

#include "genericedithost.h"
#include "numerickeyfilter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <baseinfostore.h>
#include <clock.h>

namespace {
// Enter in a cell editor moves on through the grid.
class EnterMoves : public QObject
{
public:
    EnterMoves(QObject *parent, GenericEditHost *window)
        : QObject(parent), m_window(window)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        m_window->MoveAfterEnter();
        // Swallowing the key keeps the control from acting on the same Enter after the host has
        // moved on.
        return true;
    }

private:
    GenericEditHost *m_window;
};

// Gives the index of the cell's entry, or -1 for a cell that has none. The validity test matters:
// an invalid QVariant turns into 0, which would point at the first entry.
int entryOf(const QModelIndex &index)
{
    const QVariant v = index.data(GenericEditDelegate::EntryRole);
    return v.isValid() ? v.toInt() : -1;
}
} // namespace

GenericEditDelegate::GenericEditDelegate(GenericEditHost *window, QObject *parent)
    : QStyledItemDelegate(parent), m_window(window)
{
}

QWidget *GenericEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                           const QModelIndex &index) const
{
    const int i = entryOf(index);
    // Returning no editor keeps a cell without an entry closed to editing.
    if (i < 0)
        return nullptr;
    const GenericEditHost::Entry &e = m_window->entries().at(i);
    QWidget *editor = nullptr;
    QWidget *focus = nullptr;
    // A related module goes before the field type: an entry with relatedModule 7 and fieldType 0
    // gets the pick button, not the numeric box.
    if (e.relatedModule > 0 || e.fieldType == 3) {
        editor = new QWidget(parent);
        editor->setObjectName(QStringLiteral("Pnl_CellPick"));
        auto *lay = new QHBoxLayout(editor);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        auto *box = new QLineEdit(editor);
        box->setObjectName(QStringLiteral("Edt_Cell"));
        auto *pick = new QPushButton(QStringLiteral("选择"), editor);
        pick->setObjectName(QStringLiteral("Btn_CellPick"));
        pick->setFixedWidth(52);
        lay->addWidget(box, 1);
        lay->addWidget(pick);
        const bool related = e.relatedModule > 0;
        // The lambda copies the index and the flag instead of holding on to e, because it runs
        // later, when that reference may no longer be valid.
        QObject::connect(pick, &QPushButton::clicked, editor, [w = m_window, i, box, related] {
            if (related)
                w->PickRelated(i, box);
            else
                w->PickCategory(i, box);
        });
        // The view gives the focus to the panel; the proxy passes it on to the line edit, so
        // typing can start at once.
        editor->setFocusProxy(box);
        focus = box;
    } else if (e.fieldType == 0) {
        auto *box = new QLineEdit(parent);
        new NumericKeyFilter(box, true, false);
        editor = focus = box;
    } else if (e.fieldType == 2) {
        auto *list = new QComboBox(parent);
        list->setEditable(true);
        for (const BaseInfoEntry &entry : BaseInfoStore::entries(e.fieldSort.toInt()))
            list->addItem(entry.sName);
        // The list is only a help: other text may be typed, but the validator refuses an
        // apostrophe, so typing a'b leaves ab.
        list->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^']*")), list));
        editor = focus = list;
    } else if (e.fieldType == -1) {
        auto *date = new QDateEdit(parent);
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // Marks the editor once its date changes; setModelData() writes only when it finds this
        // mark.
        QObject::connect(date, &QDateEdit::dateChanged, date, [date] { date->setProperty("picked", true); });
        editor = focus = date;
    } else {
        editor = focus = new QLineEdit(parent);
    }
    editor->setProperty("entry", i);
    // The filter sits on the control that gets the keys, which for a pick cell is the line edit
    // and not the panel around it. As a child of the editor it is deleted together with it.
    focus->installEventFilter(new EnterMoves(editor, m_window));
    return editor;
}

void GenericEditDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const int i = entryOf(index);
    if (i < 0)
        return;
    const QString value = m_window->entries().at(i).value;
    if (auto *date = qobject_cast<QDateEdit *>(editor)) {
        // The picker shows the date last picked here, not the cell's.
        const QSignalBlocker quiet(date);
        // While the signals are blocked, setDate() does not set the "picked" mark. Otherwise
        // opening a cell and leaving it would write the proposed date.
        date->setDate(m_window->LastPickedDate().isValid() ? m_window->LastPickedDate() : Clock::today());
        return;
    }
    if (auto *list = qobject_cast<QComboBox *>(editor)) {
        list->setEditText(value);
        return;
    }
    if (auto *box = qobject_cast<QLineEdit *>(editor)) {
        box->setText(value);
        return;
    }
    // The panel of a pick cell is none of the types above, so its line edit is found by the object
    // name given in createEditor().
    if (auto *box = editor->findChild<QLineEdit *>(QStringLiteral("Edt_Cell")))
        box->setText(value);
}

// The model argument is left unused: the host receives the entry index and the text, and a cell
// without an entry is passed over.
void GenericEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    const int i = entryOf(index);
    if (i < 0)
        return;
    if (auto *date = qobject_cast<QDateEdit *>(editor)) {
        // Passing through a date field writes nothing.
        if (!date->property("picked").toBool())
            return;
        // Remembered so that the next date cell opens on this date: after picking 2024-03-05 in
        // one cell, the next one proposes 2024-03-05 instead of today.
        m_window->SetLastPickedDate(date->date());
        m_window->EntryEdited(i, date->date().toString(QStringLiteral("yyyy-MM-dd")), true);
        return;
    }
    QString text;
    if (auto *list = qobject_cast<QComboBox *>(editor))
        text = list->currentText();
    else if (auto *box = qobject_cast<QLineEdit *>(editor))
        text = box->text();
    else if (auto *box = editor->findChild<QLineEdit *>(QStringLiteral("Edt_Cell")))
        text = box->text();
    m_window->EntryEdited(i, text, false);
}

void GenericEditDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                               const QModelIndex &) const
{
    // The editor ends two pixels short of the cell's right edge: a cell 100 wide gets an editor 98
    // wide.
    editor->setGeometry(option.rect.adjusted(0, 0, -2, 0));
}
