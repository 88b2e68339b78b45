/*
 * Runs a dialog around one stored record: it builds the frame, reads the record or prepares a
 * blank one, and writes the edits back through m_store. A concrete editor registers its controls
 * first (field, linkedField, parentLink, lookup, placeField), because the first show event loads
 * the record into whatever is registered by then. Loading, a new record and a successful save each
 * end by taking a snapshot of currentValues, and the questions asked before closing compare
 * against it. saveClicked runs the refusals in order, lets nextSave gather the values and takes
 * the id and number back from the store. Printing does not draw the window; it walks the panel
 * grid and the caption-to-control map that placeField fills.
 */
#include "recordeditor.h"
#include <celleditors.h>

#include "bodyscrollarea.h"
#include "numerickeyfilter.h"
#include "taboutfilter.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QPainter>
#include <QPicture>
#include <QPlainTextEdit>
#include <QSet>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <dbconnection.h>
#include <dbfailures.h>
#include <sqlerrortext.h>
#include <categorycombobox.h>
#include "optionaldateedit.h"
#include <dialogs.h>
#include <moneyamount.h>
#include <clickwatcher.h>
#include <documentnumber.h>
#include <recordpicker.h>
#include <reportdocument.h>
#include <reportpreview.h>
#include <reportrenderer.h>
#include <rightsstring.h>
#include <session.h>
#include <modulewindowtabs.h>
#include <storeresultnotice.h>
#include <waitcursor.h>
#include <windowfitter.h>
#include <coremodules.h>
#include <usersettings.h>
#include <lookupcombofill.h>
#include <rights.h>
#include <attachments.h>
#include <customtitles.h>
#include <usermessages.h>
#include <loginuserpicker.h>
#include <lookuplists.h>

namespace {
QToolButton *toolButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    b->setMinimumWidth(56);
    return b;
}

// Category items are written "code|name", so "0002|Sales" gives "0002". A text without a bar comes
// back whole and thus counts as a code.
QString codeOf(const QString &item)
{
    return item.section(QLatin1Char('|'), 0, 0);
}

// Cuts at the first bar, so a name may itself hold bars: "01|A|B" gives "A|B". Without a bar there
// is no name, and codeOf has taken the whole text.
QString nameOf(const QString &item)
{
    const int bar = item.indexOf(QLatin1Char('|'));
    return bar < 0 ? QString() : item.mid(bar + 1);
}

// position is a place in the rights text. The callers here use 11 for creating a record, 12 for
// changing one or adding an attachment, 13 for deleting or unlinking an attachment and 14 for
// printing.
bool granted(const QString &rights, int position)
{
    return Rights::check(rights, position, false);
}
} // namespace

// Builds the frame but reads nothing: the record is loaded at the first show, so a caller can
// still set RecordId, the parent and the category settings in between. The 0 set here stands for a
// new record; an id above 0 makes formShow load.
RecordEditor::RecordEditor(const QString &table, int numberModule, QWidget *parent)
    : QDialog(parent), m_store(table, 0), m_numberModule(numberModule)
{
    RecordId = 0;
    buildFrame();
}

// An editor made with number module 0 has no prefix of its own, and its numbers are proposed with
// an empty one.
QString RecordEditor::numberPrefix() const
{
    return m_numberModule != 0 ? DocumentNumber::recordPrefix(m_numberModule) : QString();
}

// Returns a function that turns a record's id into its number. Prefix, module and day are copied
// when this method runs, so the function does not depend on the editor afterwards and a later
// change of ModuleNo does not reach it. A moduleNo of 0 stands for the editor's own module.
std::function<QString(int)> RecordEditor::numberFromId(const QDate &day, int moduleNo) const
{
    const int module = moduleNo != 0 ? moduleNo : ModuleNo;
    return [prefix = numberPrefix(), module, day](int id) {
        return DocumentNumber::make(prefix, module, DocumentNumber::ShortDate, id, day);
    };
}

// The function ignores the id it is handed and proposes a number when it is called, not when it is
// made. The counter module, however, is read here, so setting another one in the store later does
// not affect a function already handed out.
std::function<QString(int)> RecordEditor::numberAfterNewId() const
{
    return [prefix = numberPrefix(), counter = m_store.counterModule()](int) {
        return RecordStore::proposedNumber(prefix, counter);
    };
}

RecordEditor::~RecordEditor()
{
    // The editor's own parts are gone already: a cell editor still open
    // must not write into them as the dialog hides.
    CellEditors::dropOpen(this);
}

// Lays out tool bar, dividing line and scrolling body from top to bottom. The category list with
// its button, the number edit and Pnl_Print are created here as children of the dialog but put
// into no layout by this method.
void RecordEditor::buildFrame()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);

    Pnl_Topc = new QWidget(this);
    Pnl_Topc->setObjectName(QStringLiteral("Pnl_Topc"));
    auto *row = new QHBoxLayout(Pnl_Topc);
    m_toolRow = row;
    row->setContentsMargins(0, 0, 0, 0);
    SBtn_New = toolButton(Pnl_Topc, QStringLiteral("SBtn_New"), QStringLiteral("新增"));
    SBtn_Save = toolButton(Pnl_Topc, QStringLiteral("SBtn_Save"), QStringLiteral("保存"));
    Sbtn_Print = toolButton(Pnl_Topc, QStringLiteral("Sbtn_Print"), QStringLiteral("打印"));
    SBtn_Close = toolButton(Pnl_Topc, QStringLiteral("SBtn_Close"), QStringLiteral("关闭"));
    for (QToolButton *b : {SBtn_New, SBtn_Save, Sbtn_Print, SBtn_Close})
        row->addWidget(b);
    row->addStretch(1);
    Lbl_SaveHit = new QLabel(QStringLiteral("保存完毕"), Pnl_Topc);
    Lbl_SaveHit->setObjectName(QStringLiteral("Lbl_SaveHit"));
    Lbl_SaveHit->setStyleSheet(QStringLiteral("color:#c00000;"));
    Lbl_SaveHit->hide();
    row->addWidget(Lbl_SaveHit);
    Lbl_ID = new QLabel(QStringLiteral("0"), Pnl_Topc);
    Lbl_ID->setObjectName(QStringLiteral("Lbl_ID"));
    Lbl_ID->hide();
    // The two hidden labels carry state rather than text for the user: Lbl_ID the record id,
    // Lbl_sSortNo the category code. nextSave falls back on the latter when no category is
    // selected.
    Lbl_sSortNo = new QLabel(QStringLiteral("00"), Pnl_Topc);
    Lbl_sSortNo->setObjectName(QStringLiteral("Lbl_sSortNo"));
    Lbl_sSortNo->hide();
    outer->addWidget(Pnl_Topc);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);

    // The body may take what the screen leaves under the tool bar.
    auto *area = new BodyScrollArea(
        [this, outer] {
            // Without a valid room there is nothing to measure against, and 0 is handed to the
            // scroll area.
            const QSize room = WindowFitter::room(this);
            if (!room.isValid())
                return 0;
            // Takes the height of everything but the body from the room on screen. With margins of
            // 4 and 4, a tool bar of 28 and a line of 3, each followed by a spacing of 4, rest is
            // 8 + 32 + 7 = 47, so a room of 700 leaves 653. Items that are empty, such as hidden
            // widgets, cost neither height nor spacing.
            const QMargins m = outer->contentsMargins();
            int rest = m.top() + m.bottom();
            for (int i = 0; i < outer->count(); ++i) {
                const QLayoutItem *item = outer->itemAt(i);
                if (item->widget() != m_bodyArea && !item->isEmpty())
                    rest += item->sizeHint().height() + outer->spacing();
            }
            return room.height() - rest;
        },
        this);
    m_bodyArea = area;
    m_body = area->body();
    m_body->setSpacing(4);
    outer->addWidget(area, 1);

    Cbb_sSortName = new CategoryComboBox(this);
    Cbb_sSortName->setObjectName(QStringLiteral("Cbb_sSortName"));
    Sbtn_sSortName = new QToolButton(this);
    Sbtn_sSortName->setObjectName(QStringLiteral("Sbtn_sSortName"));
    Sbtn_sSortName->setText(QStringLiteral("..."));
    Edt_sNo = new QLineEdit(this);
    Edt_sNo->setObjectName(QStringLiteral("Edt_sNo"));

    Pnl_Print = new QFrame(this);
    Pnl_Print->setObjectName(QStringLiteral("Pnl_Print"));
    Pnl_Print->setAutoFillBackground(true);
    QPalette white = Pnl_Print->palette();
    white.setColor(QPalette::Window, Qt::white);
    Pnl_Print->setPalette(white);

    connect(SBtn_Save, &QToolButton::clicked, this, [this] { saveClicked(); });
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, [this] {
        // The shortcut obeys the button: while openParts has disabled saving, or the button has
        // been hidden, the key does nothing.
        if (SBtn_Save->isEnabled() && !SBtn_Save->isHidden())
            SBtn_Save->click();
    });
    connect(SBtn_New, &QToolButton::clicked, this, [this] { newClicked(); });
    connect(SBtn_Close, &QToolButton::clicked, this, &QDialog::reject);
    connect(Sbtn_Print, &QToolButton::clicked, this, [this] { printClicked(); });
    connect(Sbtn_sSortName, &QToolButton::clicked, this, [this] { pickCategory(); });
    // Any change of the category text, by the user or by code, rewrites the hidden code label at
    // once; an empty text empties it.
    connect(Cbb_sSortName, &QComboBox::currentTextChanged, this,
            [this](const QString &item) { Lbl_sSortNo->setText(codeOf(item)); });
}

// The new button goes in front of SBtn_Close, so closing stays at the end of the row however many
// are added. It does nothing until the caller connects it.
QToolButton *RecordEditor::addToolButton(const QString &objectName, const QString &text)
{
    QToolButton *b = toolButton(Pnl_Topc, objectName, text);
    m_toolRow->insertWidget(m_toolRow->indexOf(SBtn_Close), b);
    return b;
}

// Puts the record the window was opened from in place of the registered start link. A module that
// was not registered with parentLink is ignored, as is a ParentId of 0 or less. It has to run
// before the linked fields are shown for them to come from that parent.
void RecordEditor::rolesApplied()
{
    if (m_parents.contains(ParentModuleNo) && ParentId > 0)
        m_parents[ParentModuleNo] = ParentId;
}

// Modules not registered with parentLink are ignored, and an unchanged id returns early so that
// the linked record is not read again. A real change rereads the controls fed by that module.
void RecordEditor::setParentId(int moduleNo, int id)
{
    if (!m_parents.contains(moduleNo) || m_parents.value(moduleNo) == id)
        return;
    m_parents[moduleNo] = id;
    showLinked(moduleNo, id);
}

// Registers a control that shows a column of a linked record. Line edits and memos become
// read-only because their text comes from that record; other kinds of control keep their state.
// The control takes part in saving only if it is registered with field() as well.
void RecordEditor::linkedField(QWidget *control, int linkModule, const QString &table, const QString &column,
                               LinkedRead read)
{
    if (auto *e = qobject_cast<QLineEdit *>(control))
        e->setReadOnly(true);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(control))
        p->setReadOnly(true);
    m_linked.append({linkModule, table, std::make_shared<EditorField>(column, control), read});
}

void RecordEditor::showLinked(int linkModule, int id)
{
    // Grouping by table and read mode means one read for each pair, with its columns together:
    // three Quiet columns of one table cost a single query.
    QMap<QPair<QString, LinkedRead>, QList<EditorField *>> byTable;
    for (const Linked &l : std::as_const(m_linked)) {
        if (l.module == linkModule)
            byTable[{l.table, l.read}] << l.shown.get();
    }
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it) {
        QStringList columns;
        for (const EditorField *f : it.value())
            columns << f->column();
        // With an id of 0 or less there is no linked record, and r stays as constructed, without a
        // query.
        StoreResult r;
        if (id > 0)
            r = RecordStore::readLinked(it.key().first, columns, id);
        // A Quiet read that brings nothing leaves its controls showing what they had. Other reads
        // go on and hand each control the value from the row, which is an invalid QVariant for a
        // column the row lacks.
        if (!r.ok() && it.key().second == LinkedRead::Quiet)
            continue;
        if (r.outcome == StoreResult::DbError)
            Dialogs::dbError();
        for (EditorField *f : it.value())
            f->show(r.row.value(f->column()));
    }
}

// A copy is a linked control that is also one of the editor's own fields, so the record stores its
// value itself. Without copiesToo a module is left out when its linked controls are all copies,
// which keeps the stored values on screen. One control that is no copy brings the module in, and
// then showLinked refreshes its copies too.
void RecordEditor::showAllLinked(bool copiesToo)
{
    QSet<int> modules;
    for (const Linked &l : std::as_const(m_linked)) {
        const bool copy = std::any_of(m_fields.cbegin(), m_fields.cend(),
                                      [&l](const auto &f) { return f->control() == l.shown->control(); });
        if (copiesToo || !copy)
            modules << l.module;
    }
    // A module without a registered parent link gets -1, for which showLinked reads no record.
    for (int module : std::as_const(modules))
        showLinked(module, m_parents.value(module, -1));
}

// A requested module takes precedence over the editor's own, so the window can offer another
// module's categories.
int RecordEditor::categoryModule() const
{
    return RequestedModuleNo > 0 ? RequestedModuleNo : ModuleNo;
}

void RecordEditor::showEvent(QShowEvent *event)
{
    // Only the first show loads; hiding and showing the window again keeps what the user typed.
    // keyboardOrder has to follow formShow, because it leaves out controls that are disabled and
    // loading may enable or disable some.
    if (!m_shown) {
        formShow();
        keyboardOrder();
    }
    QDialog::showEvent(event);
}

void RecordEditor::keyboardOrder()
{
    // Tests the ancestors up to the window too, so a field in a disabled panel is left out even
    // though it was not disabled itself.
    auto focusable = [](QWidget *w) { return (w->focusPolicy() & Qt::TabFocus) && w->isEnabledTo(w->window()); };
    QList<QWidget *> order;
    // Takes the widget of a grid cell and then its direct children. For a cell made by placeField
    // with a button, that gives the field first and the button next. The contains test matters
    // because a widget spanning columns is met once for each of them.
    auto take = [&order, &focusable](QWidget *w) {
        if (focusable(w) && !order.contains(w))
            order << w;
        for (QWidget *child : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (focusable(child) && !order.contains(child))
                order << child;
    };
    // The print panel in reading order: row by row, a field before its button.
    if (m_grid) {
        for (int row = 0; row < m_grid->rowCount(); ++row)
            for (int column = 0; column < m_grid->columnCount(); ++column)
                if (const QLayoutItem *item = m_grid->itemAtPosition(row, column); item && item->widget())
                    take(item->widget());
    }
    // Then the rest of the window as its focus chain has it, the tool bar
    // last with "保存" first.
    QList<QWidget *> tools;
    // The focus chain is a ring, so the walk ends when it comes back to the dialog itself.
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (!focusable(w) || order.contains(w))
            continue;
        (Pnl_Topc->isAncestorOf(w) ? tools : order) << w;
    }
    // Save is taken out of its place among the tools and put in front of them. It is appended
    // whether or not it is enabled now, so it already has its position when openParts enables it
    // later.
    tools.removeAll(SBtn_Save);
    order << SBtn_Save << tools;
    // setTabOrder links two widgets at a time, so the chain is built from neighbouring pairs,
    // starting with the first and second.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    // Tab leaves every field in one step: date boxes, remarks and lists too.
    auto *tabOut = new TabOutFilter(this);
    for (QDateTimeEdit *box : findChildren<QDateTimeEdit *>()) {
        // The keys reach the box's own edit first.
        box->installEventFilter(tabOut);
        for (QLineEdit *edit : box->findChildren<QLineEdit *>())
            edit->installEventFilter(tabOut);
    }
    for (QPlainTextEdit *text : findChildren<QPlainTextEdit *>())
        text->setTabChangesFocus(true);
    for (QAbstractItemView *view : findChildren<QAbstractItemView *>())
        view->setTabKeyNavigation(false);
}

void RecordEditor::keyPressEvent(QKeyEvent *event)
{
    // Plain Escape is handled here because QDialog would reject at once, without asking about
    // unsaved edits. Other keys, and Escape with a modifier, go to the base class. For a module
    // window done() puts the question, and asking here as well would show it twice.
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    // A module window asks when it closes, whichever way it is closed.
    if (!m_moduleWindow && !mayClose())
        return;
    reject();
}

// Without unsaved edits the question is skipped. Otherwise the answer decides, and a save that was
// refused or failed keeps the window open.
bool RecordEditor::mayClose()
{
    return !hasUnsavedEdits()
           || askToSave(QStringLiteral("当前记录有修改尚未保存，关闭前先保存？\n"
                                       "是[Yes]:先保存,否[No]:不保存这些修改,取消[Cancel]:不关闭"));
}

// From here on the window deletes itself when closed, so it must have been created with new and
// the caller may not use the pointer after that. The window title is read now and has to be set
// before this call.
void RecordEditor::showAsModuleWindow(const QString &entry, int showMode)
{
    m_moduleWindow = true;
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    ModuleWindowTabs::add(this, entry, windowTitle(), showMode);
}

// Returns whether the caller may go on. Yes counts only if the save succeeds, No goes on without
// saving, and Cancel or any other answer stops.
bool RecordEditor::askToSave(const QString &question)
{
    switch (Dialogs::askYesNoCancel(question)) {
    case DialogCall::Yes:
        return saveClicked();
    case DialogCall::No:
        return true;
    default:
        return false;
    }
}

// Only what currentValues gathers is compared: the registered fields and the record number. A
// control that was not registered with field() cannot raise the question.
bool RecordEditor::hasUnsavedEdits() const
{
    return currentValues() != m_editSnapshot;
}

void RecordEditor::takeEditSnapshot()
{
    m_editSnapshot = currentValues();
}

// Moves the window up and left towards a point inside the main window and then shrinks it. It
// needs a visible window with a parent and positive glide steps; a zero width step would never end
// the shrinking loop.
void RecordEditor::glideAway()
{
    QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
    if (!main || !isVisible() || m_glideHeight <= 0 || m_glideWidth <= 0)
        return;
    const int T = main->y() + 140, L = main->x() + 185;
    if (T <= 0)
        return;
    QRect g = geometry();
    // The climb takes about 20 steps. With the main window at 100,100 the target is T = 240, L =
    // 285; a dialog at top 640, left 785 gets steps of 20 and 20, reaches top 240 after 20 turns
    // with left at 385, and then jumps to 285. stepY is at least 1 so that the loop ends.
    const int stepY = qMax(1, (g.top() - T) / 20), stepX = (g.left() - L) / 25;
    // A window already above the target is set 10 pixels below it, and its step is then 1, so it
    // still makes a short climb of 10 turns.
    if (g.top() < T)
        g.moveTop(T + 10);
    while (g.top() > T) {
        g.moveTop(g.top() - stepY);
        g.moveLeft(g.left() - stepX);
        setGeometry(g);
        // Lets the window repaint between steps while clicks and keys wait, so the user cannot
        // start another action on a dialog that is on its way out.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    g.moveLeft(L);
    // Both sizes stop at 1. With a width of 800 and a step of 100 the loop makes 8 turns, the last
    // one from 100 to 1.
    while (g.width() > 5) {
        g.setHeight(qMax(1, g.height() - m_glideHeight));
        g.setWidth(qMax(1, g.width() - m_glideWidth));
        setGeometry(g);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (g.width() <= 1)
            break;
    }
}

// reject() and accept() both end here, as does the window's close button by way of reject().
// Returning early keeps a module window open. The glide has to come before QDialog::done, which
// hides the window, since glideAway does nothing for a hidden one.
void RecordEditor::done(int result)
{
    if (m_moduleWindow && result == Rejected && !mayClose())
        return;
    if (SavedResult == Saved && !m_moduleWindow)
        glideAway();
    QDialog::done(result);
}

void RecordEditor::formShow()
{
    // Set before anything else, so that a show event arriving while a message box of the load is
    // open does not start a second load.
    m_shown = true;
    m_store.setCounterModule(m_fixedCounter > 0 ? m_fixedCounter : ModuleNo);
    // The categories must be in the list before the record is read, because loadRecord selects the
    // record's category by looking it up there.
    fillCategories();
    {
        WaitCursor wait;
        if (RecordId > 0) {
            loadRecord(RecordId);
            refreshAttachments();
        } else {
            newRecordDefaults();
        }
    }
    // Applied last, after the record has been loaded or the new one prepared, and outside the wait
    // cursor's block.
    if (m_customTitles)
        CustomTitles::apply(ModuleNo, this, 1);
}

void RecordEditor::fillCategories()
{
    // A list the caller has filled is kept when asked for; an empty one is filled in any case.
    if (m_keepGivenCategories && Cbb_sSortName->count() > 0)
        return;
    QString unused;
    LookupComboFill::fill(Cbb_sSortName, categoryModule(), SortTypeNo, m_categoryFill, false, unused);
}

// The whole item "code|name" must match exactly, including case. If it is not in the list,
// findText gives -1 and nothing is selected.
void RecordEditor::selectCategoryItem(const QString &item)
{
    Cbb_sSortName->setCurrentIndex(Cbb_sSortName->findText(item));
}

bool RecordEditor::loadRecord(int id)
{
    const StoreResult r = m_store.load(id);
    // Remembered so that saveClicked refuses to write back a record that was not read. A failed or
    // missing read returns before any field is changed.
    m_unread = r.outcome == StoreResult::DbError;
    if (r.outcome == StoreResult::DbError) {
        if (m_loadSilent)
            return false;
        // Three ways to report the failure: the standard error when the editor set no text, a
        // plain notice when it marked its text as one, else its text as an error.
        if (m_loadFailure.text.isEmpty())
            Dialogs::dbError();
        else if (m_loadFailure.notice)
            Dialogs::info(m_loadFailure.text);
        else
            Dialogs::dbError(m_loadFailure.text);
        return false;
    }
    if (r.outcome == StoreResult::Missing) {
        // Saving would write into nothing: say so now.
        Dialogs::info(QStringLiteral("这条记录已经不存在（可能已被删除）！"));
        return false;
    }
    // Keys are kept in lower case so that columns are found whatever case the table or the editor
    // writes them in. Anyone reading m_storedRow has to lower the column name first, as moneyFits
    // does.
    m_storedRow.clear();
    for (auto it = r.row.cbegin(); it != r.row.cend(); ++it)
        m_storedRow.insert(it.key().toLower(), it.value());
    const auto value = [this](const QString &column) { return m_storedRow.value(column.toLower()); };
    RecordId = value(m_store.keyColumn()).toInt();
    Lbl_ID->setText(QString::number(RecordId));
    Lbl_sSortNo->setText(value(QStringLiteral("sSortNo")).toString());
    Edt_sNo->setText(value(m_store.numberColumn()).toString());
    selectCategoryItem(value(QStringLiteral("sSortNo")).toString() + QLatin1Char('|')
                       + value(QStringLiteral("sSortName")).toString());
    for (const auto &f : std::as_const(m_fields))
        f->show(value(f->column()));
    for (auto it = m_parents.begin(); it != m_parents.end(); ++it) {
        // The link column is named after the module: module 12 is read from "iFK12". A table
        // without that column leaves the link as it is, a NULL puts back the start value given to
        // parentLink, and anything else becomes the link.
        const QVariant link = value(QStringLiteral("iFK") + QString::number(it.key()));
        if (link.isValid())
            it.value() = link.isNull() ? m_parentStarts.value(it.key()) : link.toInt();
    }
    // Passing false keeps the stored copies: what the record itself holds takes precedence over
    // the linked record's present values.
    showAllLinked(false);
    // The hook runs before the snapshot, so what it fills in does not count as an edit by the
    // user.
    afterLoad(r.row);
    takeEditSnapshot();
    return true;
}

// Empties the stored row, the attachment list and the fields, then fills in category, number and
// linked values. It serves both the first show without a record and the New button, so it must
// leave nothing behind from a record shown before.
void RecordEditor::newRecordDefaults()
{
    m_unread = false;
    m_storedRow.clear();
    if (lvAtt)
        lvAtt->clear();
    RecordId = m_newMark;
    Lbl_ID->setText(QStringLiteral("0"));
    Lbl_sSortNo->setText(QStringLiteral("0001"));
    Lbl_SaveHit->hide();
    if (!Cbb_sSortName->currentText().trimmed().isEmpty()) {
        // A further new record keeps the category of the one before.
        Lbl_sSortNo->setText(codeOf(Cbb_sSortName->currentText()));
    } else if (Cbb_sSortName->count() > 0) {
        Cbb_sSortName->setCurrentIndex(0);
        // Item 0 is already selected, so only a match further down needs another call; a preset
        // that is blank or not in the list leaves the first category.
        const int preset = PresetCategory.trimmed().isEmpty() ? -1 : Cbb_sSortName->findText(PresetCategory);
        if (preset > 0)
            Cbb_sSortName->setCurrentIndex(preset);
        Lbl_sSortNo->setText(codeOf(Cbb_sSortName->currentText()));
    }
    const int counter = m_fixedCounter > 0 ? m_fixedCounter : ModuleNo;
    Edt_sNo->setText(RecordStore::proposedNumber(numberPrefix(), counter));
    const QString user = session().CurrentUserName;
    for (const auto &f : std::as_const(m_fields))
        f->reset(user);
    // Passing true fills the copies as well: a new record has no stored values that the linked
    // record could overwrite.
    showAllLinked(true);
    // A new record is its creator's to fill in: no part stays locked.
    if (!m_roleParts.isEmpty() || !m_mayWrite)
        openParts(~0, true);
    // Like afterLoad, this hook runs before the snapshot, so the defaults it sets do not make an
    // untouched new record look edited.
    afterNewRecord();
    takeEditSnapshot();
}

void RecordEditor::newClicked()
{
    if (m_rightsChecked && !granted(RightsText, 11))
        return;
    // The links go back first: a further new record is not made from the
    // record the window was opened from.
    for (auto it = m_parents.begin(); it != m_parents.end(); ++it)
        it.value() = m_parentsAfterNew.value(it.key());
    newRecordDefaults();
}

// The number is inserted after the fields, so the text of Edt_sNo replaces the value of a field
// registered under the same column name. The same map feeds both the save and the comparison for
// unsaved edits.
QVariantMap RecordEditor::currentValues() const
{
    QVariantMap values;
    for (const auto &f : m_fields)
        values.insert(f->column(), f->read());
    if (!m_store.numberColumn().isEmpty())
        values.insert(m_store.numberColumn(), Edt_sNo->text());
    return values;
}

// A counterModule of 0 or less changes the table and leaves the counter as it was.
void RecordEditor::useTable(const QString &table, int counterModule)
{
    m_store.setTable(table);
    if (counterModule > 0)
        setCounterModule(counterModule);
}

// A message locks the print panel and is what saveClicked shows when it refuses; an empty message
// opens the panel again.
void RecordEditor::setLocked(const QString &message)
{
    m_lockMessage = message;
    Pnl_Print->setEnabled(message.isEmpty());
}

// Reaches only controls registered with field(), comparing column names without regard to case.
void RecordEditor::lockFields(const QStringList &columns, bool locked)
{
    for (const auto &f : std::as_const(m_fields)) {
        if (columns.contains(f->column(), Qt::CaseInsensitive) && f->control())
            f->control()->setEnabled(!locked);
    }
}

// part is tested as a bit by openParts, so parts should be 1, 2, 4 and so on. Calls for the same
// part add to its controls.
void RecordEditor::rolePart(int part, const QList<QWidget *> &controls)
{
    m_roleParts[part] << controls;
}

// open is a bit mask of parts: with parts 1, 2 and 4, an open of 5 opens 1 and 4 and closes 2.
// mayWrite is separate and decides whether the record can be saved at all.
void RecordEditor::openParts(int open, bool mayWrite)
{
    for (auto it = m_roleParts.cbegin(); it != m_roleParts.cend(); ++it) {
        const bool editable = (open & it.key()) != 0;
        for (QWidget *w : it.value()) {
            auto *text = qobject_cast<QPlainTextEdit *>(w);
            if (!text) {
                w->setEnabled(editable);
                continue;
            }
            // A closed memo becomes read-only rather than disabled, so a long text can still be
            // scrolled and copied. The grey background shows that it is closed.
            text->setReadOnly(!editable);
            QPalette p = text->palette();
            p.setColor(QPalette::Base, editable ? QColor(Qt::white) : QColor(209, 209, 209));
            text->setPalette(p);
        }
    }
    m_openParts = open;
    m_mayWrite = mayWrite;
    SBtn_Save->setEnabled(mayWrite);
}

// Returns true only after the record has been written. The refusals run in a fixed order before
// any write, and askToSave relies on false to keep the window open.
bool RecordEditor::saveClicked()
{
    // A record whose row or child list could not be read shows what it was
    // not given: writing that back would wipe what is stored. Nothing else
    // of the save is asked first.
    if (m_unread && RecordId > 0) {
        Dialogs::dbError(unreadRefusal());
        return false;
    }
    // checkFirst runs even when the user may not write; the missing write permission itself
    // refuses without a message.
    if (!checkFirst() || !m_mayWrite)
        return false;
    if (locked()) {
        Dialogs::info(m_lockMessage);
        return false;
    }
    // A stored record needs the right to change (12), a new one the right to create (11).
    if (m_rightsChecked && !granted(RightsText, RecordId > 0 ? 12 : 11))
        return false;
    if (!checkBeforeCategory())
        return false;
    if (m_categoryRequired && Cbb_sSortName->currentText().trimmed().isEmpty()) {
        Dialogs::info(m_categoryMessage);
        // The user is taken to what is missing.
        if (m_categoryRefusalPicks)
            pickCategory();
        else
            Cbb_sSortName->setFocus();
        return false;
    }
    if (!checkBeforeSave())
        return false;

    StoreResult r;
    {
        // The block ends the wait cursor before any message box of saveFailed or of the save
        // report appears.
        WaitCursor wait;
        RecordSave save = nextSave();
        Lbl_sSortNo->setText(save.categoryCode);
        // Last chance for the editor to change what is written: save is already complete and goes
        // to the store right after.
        beforeWrite(save);
        // Counted directly before the write, so that saveFailed can tell a full disk met during
        // this save from an earlier one.
        m_failuresBeforeSave = DbFailures::count();
        r = m_store.save(save);
    }
    if (!r.ok()) {
        saveFailed(r);
        return false;
    }
    // Id and number are taken from the result, since an insert gives the record its id and the
    // number stored may differ from the one proposed. From here on the next save is an update.
    RecordId = r.id;
    Lbl_ID->setText(QString::number(r.id));
    if (!m_store.numberColumn().isEmpty())
        Edt_sNo->setText(r.number);
    if (m_resultOnSave)
        SavedResult = Saved;
    switch (m_saveReport) {
    case SaveReport::MessageBox:
        Dialogs::info(QStringLiteral("信息已经保存！"));
        break;
    case SaveReport::Label:
        Lbl_SaveHit->show();
        break;
    case SaveReport::Silent:
        break;
    }
    // The snapshot comes after the hook, so values changed by afterSave count as saved. The
    // messages come last, when the record has its final id and number.
    afterSave(r.inserted);
    takeEditSnapshot();
    sendAfterSaveMessage();
    return true;
}

// Builds the order for the store from the present state of the controls. The field list is handed
// to the store anew for each save, so fields registered or changed since the last one are
// included.
RecordSave RecordEditor::nextSave()
{
    QList<RecordField> fields;
    for (const auto &f : std::as_const(m_fields))
        fields << f->recordField();
    m_store.setFields(fields);
    const QString item = Cbb_sSortName->currentText();
    // With "0002|Sales" selected, the code is "0002" and the name "Sales". With nothing selected,
    // the code comes from the hidden label and the name is empty.
    const bool noCategory = item.trimmed().isEmpty();
    RecordSave save;
    save.id = RecordId;
    save.values = currentValues();
    save.categoryCode = noCategory ? Lbl_sSortNo->text() : codeOf(item);
    save.categoryName = noCategory ? QString() : nameOf(item);
    save.parentLinks = m_parents;
    save.stored = m_storedRow;
    // Where the editor allows a blank number, the usual numbering is replaced by a function giving
    // an empty text, so that the store does not fill in one the user left out.
    if (m_blankNumberKept && save.values.value(m_store.numberColumn()).toString().trimmed().isEmpty())
        save.newNumber = [](int) { return QStringLiteral(""); };   // an empty text, not NULL
    return save;
}

// Chooses a single message. A full disk comes first; a notice or a plain failure is worded by
// tell; any other error uses the editor's own text if it set one, else the one in the result.
void RecordEditor::saveFailed(const StoreResult &r)
{
    // A new record stays new: the next save inserts it again. A full disk
    // is all there is to say, whichever write it stopped.
    if (DbFailures::diskFullSince(m_failuresBeforeSave))
        Dialogs::dbError(SqlErrorText::diskFull(QFileInfo(DbConnection::path()).absolutePath(),
                                                QStringLiteral("数据没有保存。请腾出磁盘空间后再保存。")));
    else if (r.notice() || r.outcome == StoreResult::Failed)
        tell(r);
    else
        Dialogs::dbError(m_saveFailure.isEmpty() ? r.message() : m_saveFailure);
}

void RecordEditor::tell(const StoreResult &r)
{
    StoreResultNotice::tell(r);
}

QString RecordEditor::unreadRefusal()
{
    return SqlErrorText::standard() + QStringLiteral("\n请关闭窗口后重新打开。");
}

void RecordEditor::sendAfterSaveMessage()
{
    // Each message is asked about on its own: No to one goes on to the next.
    for (Message m : afterSaveMessages()) {
        // The tick box applies only where autoMessageBox has created it. Unticked, it holds back
        // the messages except those marked evenUnticked.
        if (CHB_AutoMsgRmd && !CHB_AutoMsgRmd->isChecked() && !m.evenUnticked)
            continue;
        // A message without receivers of its own goes to those in the recipients line. m is a
        // copy, so this touches no list of the editor. If there is still nobody, or no text, the
        // message is skipped without a question.
        if (m.receivers.trimmed().isEmpty() && Edt_RemdSenPro)
            m.receivers = Edt_RemdSenPro->text().trimmed();
        if (m.receivers.trimmed().isEmpty() || m.text.isEmpty())
            continue;
        if (m.ask
            && !Dialogs::confirm(QStringLiteral("需要向[") + m.receivers + QStringLiteral("]发送[") + m.kind
                                 + QStringLiteral("]提示消息?确定")))
            continue;
        UserMessages::send(QString(), m.text, m.receivers, -1, -2);
    }
}

QString RecordEditor::footer() const
{
    return session().ReportFooterText;
}

void RecordEditor::printClicked()
{
    if (!granted(RightsText, 14))
        return;
    WaitCursor wait;
    showPanelReport();
}

void RecordEditor::showPanelReport()
{
    previewReport(panelReport());
}

void RecordEditor::previewReport(const ReportDocument &doc)
{
    // Saving the report and exporting its table need the export right.
    const auto mode = RightsString::granted(RightsText, RightsString::Export) ? ReportPreview::Full
                                                                              : ReportPreview::Restricted;
    ReportPreview::preview(doc, mode, this);
}

// The preview and printPanelToPdf both take their report from here, so they show the same content.
ReportDocument RecordEditor::panelReport()
{
    return drawnPanelReport();
}

QMenu *RecordEditor::createPrintMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("PMN_Print"));
    // Removes the direct printing connected in buildFrame; otherwise a click would print and open
    // the menu as well. The menu is returned empty for the caller to fill, and opens along the
    // lower edge of the button.
    Sbtn_Print->disconnect(this);
    connect(Sbtn_Print, &QToolButton::clicked, this,
            [this, menu] { menu->popup(Sbtn_Print->mapToGlobal(QPoint(0, Sbtn_Print->height()))); });
    return menu;
}

// The right is checked before make runs, so a refused user costs no report building. With a path
// the result tells whether the PDF was written; with an empty path the preview opens and the
// result is true.
bool RecordEditor::printReport(const std::function<ReportDocument()> &make, const QString &pdfPath)
{
    if (!granted(RightsText, 14))
        return false;
    WaitCursor wait;
    const ReportDocument report = make();
    if (!pdfPath.isEmpty())
        return ReportRenderer::writePdf(report, pdfPath);
    previewReport(report);
    return true;
}

ReportDocument RecordEditor::drawnPanelReport()
{
    return drawnPanelReport({});
}

namespace {
bool isLeftOut(const QWidget *w, const QList<QWidget *> &leftOut)
{
    // The list holds non-const pointers, so the const has to be cast away for the comparison; the
    // widget is not changed.
    return leftOut.contains(const_cast<QWidget *>(w));
}

// What a control without a caption of its own shows: its labels and values
// in the order they were made, glued caption to value; buttons, hidden
// parts and the inner edits of combos and date boxes are left out.
QString looseText(const QWidget *w, const QList<QWidget *> &leftOut)
{
    // Climbs from the control up to w: one hidden or left-out ancestor leaves out everything
    // inside it. The test on combos and spin boxes skips the control itself, so a combo prints
    // once through its own text and not again through the edit inside it.
    const auto printed = [&](const QWidget *c) {
        for (const QWidget *p = c; p && p != w->parentWidget(); p = p->parentWidget()) {
            if (p->isHidden() || isLeftOut(p, leftOut))
                return false;
            if (p != c && (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)))
                return false;
        }
        return true;
    };
    QList<const QWidget *> all{w};
    for (const QWidget *c : w->findChildren<QWidget *>())
        all << c;
    QString out;
    for (const QWidget *c : std::as_const(all)) {
        if (!printed(c))
            continue;
        QString text;
        // A tick box prints its caption when ticked and nothing otherwise, so the report lists
        // just the choices made.
        if (auto *box = qobject_cast<const QCheckBox *>(c))
            text = box->isChecked() ? box->text() : QString();
        else if (qobject_cast<const QLabel *>(c) || qobject_cast<const QLineEdit *>(c) || qobject_cast<const QComboBox *>(c)
                 || qobject_cast<const QDateTimeEdit *>(c) || qobject_cast<const QPlainTextEdit *>(c))
            text = RecordEditor::shownText(c);
        if (text.trimmed().isEmpty())
            continue;
        // Two spaces come before a label or tick box, while values follow directly: label "Tel:",
        // edit "123", label "Fax:", edit "456" give "Tel:123  Fax:456".
        if (!out.isEmpty() && (qobject_cast<const QLabel *>(c) || qobject_cast<const QCheckBox *>(c)))
            out += QStringLiteral("  ");
        out += text;
    }
    return out;
}
} // namespace

// The print panel printed from what its fields hold, as the documents with
// lines print: each row of the panel as a line of captions and values, a
// memo with its whole text; no control is drawn (no buttons, arrows, frames
// or caret), and a PDF keeps the text. A control of leftOut prints blank
// under its caption, a caption of leftOut not at all; a caller puts its
// title on top.
ReportDocument RecordEditor::drawnPanelReport(const QList<QWidget *> &leftOut)
{
    ReportDocument doc;
    doc.ReportTitle = QStringLiteral("打印");
    doc.PageFooter.text = footer();
    doc.PageFooter.place = ReportDocument::Centre;
    doc.PageNumbers = true;
    QStringList lines;
    const auto printed = [&leftOut](const QWidget *w) { return w && !w->isHidden() && !isLeftOut(w, leftOut); };
    if (m_grid) {
        // A widget spanning several cells is returned for each of them; seen makes it print once,
        // at its first cell.
        QSet<const QWidget *> seen;
        for (int row = 0; row < m_grid->rowCount(); ++row) {
            QStringList parts;
            for (int column = 0; column < m_grid->columnCount(); ++column) {
                const QLayoutItem *item = m_grid->itemAtPosition(row, column);
                const QWidget *w = item ? item->widget() : nullptr;
                if (!w || seen.contains(w))
                    continue;
                seen.insert(w);
                if (QWidget *control = m_captionControls.value(w)) {
                    // The control's cell (with its buttons) is printed here.
                    seen.insert(control);
                    // With a button the parent is the cell that placeField made, which must not be
                    // printed again as loose text. Without one the parent is the page itself,
                    // which is no item of its own grid, so marking it has no effect.
                    seen.insert(control->parentWidget());
                    if (!printed(w) || control->isHidden())
                        continue;
                    const QString caption = static_cast<const QLabel *>(w)->text();
                    if (isLeftOut(control, leftOut)) {
                        // Left blank under its caption.
                        parts << caption;
                        continue;
                    }
                    if (auto *memo = qobject_cast<const QPlainTextEdit *>(control)) {
                        // A memo's whole text, under its caption when it
                        // takes several lines.
                        if (!parts.isEmpty())
                            lines << parts.join(QStringLiteral("    "));
                        parts.clear();
                        const QString text = memo->toPlainText();
                        lines << (text.contains(QLatin1Char('\n')) ? caption + QLatin1Char('\n') + text : caption + text);
                        continue;
                    }
                    parts << caption + shownText(control);
                    continue;
                }
                if (!printed(w))
                    continue;
                const QString loose = looseText(w, leftOut);
                if (!loose.isEmpty())
                    parts << loose;
            }
            if (!parts.isEmpty())
                lines << parts.join(QStringLiteral("    "));
        }
    } else if (QLayout *layout = Pnl_Print->layout()) {
        // A panel laid out by hand: each of its parts on a line, the parts of
        // a nested layout side by side.
        const std::function<QString(QLayoutItem *)> text = [&](QLayoutItem *item) {
            if (const QWidget *w = item->widget())
                return printed(w) ? looseText(w, leftOut) : QString();
            QStringList parts;
            if (QLayout *inner = item->layout())
                for (int i = 0; i < inner->count(); ++i)
                    if (const QString t = text(inner->itemAt(i)); !t.isEmpty())
                        parts << t;
            return parts.join(QStringLiteral("    "));
        };
        for (int i = 0; i < layout->count(); ++i)
            if (const QString t = text(layout->itemAt(i)); !t.isEmpty())
                lines << t;
    }
    doc.Lead.text = lines.join(QLatin1Char('\n'));
    return doc;
}

bool RecordEditor::printPanelToPdf(const QString &path)
{
    return ReportRenderer::writePdf(panelReport(), path);
}

// Filling the list anew loses the selection, so the old text is remembered first. An empty code
// means that nothing was picked: the old item is then selected again, or the field is emptied
// where the editor asks for it.
void RecordEditor::pickCategory()
{
    const QString before = Cbb_sSortName->currentText();
    QString code;
    LookupComboFill::fill(Cbb_sSortName, categoryModule(), SortTypeNo, LookupFill::PickCategory, false, code);
    if (code.isEmpty()) {
        if (m_cancelledPicksEmpty) {
            Cbb_sSortName->setCurrentIndex(-1);
            Lbl_sSortNo->clear();
        } else {
            selectCategoryItem(before);
        }
        return;
    }
    Lbl_sSortNo->setText(code);
}

// Created at the first use. An editor that lays out Pnl_Print by hand must not call this: a null
// m_grid is what sends drawnPanelReport to the panel's own layout.
QGridLayout *RecordEditor::panelGrid()
{
    if (!m_grid) {
        m_grid = new QGridLayout(Pnl_Print);
        m_grid->setContentsMargins(8, 8, 8, 8);
        m_grid->setHorizontalSpacing(6);
        m_grid->setVerticalSpacing(4);
    }
    return m_grid;
}

void RecordEditor::placeField(QWidget *control, const QString &objectName, const QString &label, int row, int pair,
                              int span, QWidget *button)
{
    placeField(panelGrid(), control, objectName, label, row, pair, span, button);
}

// Each pair takes two grid columns, caption and field. Pair 1 with span 2 puts the caption in
// column 2 and the field in column 3, three columns wide (3 to 5), covering the next pair as well.
void RecordEditor::placeField(QGridLayout *grid, QWidget *control, const QString &objectName, const QString &label,
                              int row, int pair, int span, QWidget *button)
{
    control->setObjectName(objectName);
    // The caption and the cell become children of the grid's page, so the grid must already be set
    // on a widget.
    QWidget *page = grid->parentWidget();
    auto *caption = new QLabel(label, page);
    // Everything after the first underscore is kept: "Edt_sName" gets the caption "Lbl_sName".
    // setFieldCaption finds the label by this name.
    caption->setObjectName(QStringLiteral("Lbl_") + objectName.section(QLatin1Char('_'), 1));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caption->setBuddy(control);
    grid->addWidget(caption, row, pair * 2);
    QWidget *cell = control;
    if (button) {
        cell = new QWidget(page);
        auto *line = new QHBoxLayout(cell);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(2);
        // Adding the control to this layout makes the cell its parent, which drawnPanelReport uses
        // to recognise the cell as already printed.
        line->addWidget(control, 1);
        line->addWidget(button);
    }
    grid->addWidget(cell, row, pair * 2 + 1, 1, span * 2 - 1);
    grid->setColumnStretch(pair * 2 + 1, 1);
    // The printing code finds the field of a caption through this map; a label added to the grid
    // in another way prints as loose text.
    m_captionControls.insert(caption, control);
}

// The order of the casts matters: the category list is a QComboBox too and would print its code if
// the general case came first. Here "0002|Sales" gives "Sales". An unknown control gives the text
// of the first line edit inside it, and null gives an empty text.
QString RecordEditor::shownText(const QWidget *control)
{
    if (auto *e = qobject_cast<const QLineEdit *>(control))
        return e->text();
    if (auto *c = qobject_cast<const CategoryComboBox *>(control)) {
        const QString item = c->currentText();
        return item.contains(QLatin1Char('|')) ? item.section(QLatin1Char('|'), 1) : item;
    }
    if (auto *c = qobject_cast<const QComboBox *>(control))
        return c->currentText();
    if (auto *d = qobject_cast<const OptionalDateEdit *>(control))
        return d->isEmpty() ? QString() : d->text();
    if (auto *d = qobject_cast<const QDateTimeEdit *>(control))
        return d->text();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(control))
        return t->toPlainText();
    if (auto *l = qobject_cast<const QLabel *>(control))
        return l->text();
    if (auto *c = qobject_cast<const QAbstractButton *>(control))
        return c->text();
    // A control with its buttons in one cell: the edit it holds.
    if (control) {
        if (auto *e = control->findChild<QLineEdit *>())
            return e->text();
    }
    return QString();
}

QList<RecordEditor::PrintedField> RecordEditor::panelFields() const
{
    return gridFields(m_grid);
}

// Gives the visible fields as pairs of caption and value, row by row. Ticked boxes outside the
// captions appear with their text as caption and an empty value; other loose widgets are left out,
// unlike in drawnPanelReport.
QList<RecordEditor::PrintedField> RecordEditor::gridFields(const QGridLayout *grid) const
{
    QList<PrintedField> fields;
    if (!grid)
        return fields;
    QSet<const QWidget *> seen;
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            const QLayoutItem *item = grid->itemAtPosition(row, column);
            const QWidget *w = item ? item->widget() : nullptr;
            if (!w || seen.contains(w) || w->isHidden())
                continue;
            seen.insert(w);
            if (QWidget *control = m_captionControls.value(w)) {
                if (!control->isHidden())
                    fields.append({static_cast<const QLabel *>(w)->text(), shownText(control)});
                continue;
            }
            QList<const QCheckBox *> boxes;
            if (auto *box = qobject_cast<const QCheckBox *>(w))
                boxes << box;
            else
                for (const QCheckBox *box : w->findChildren<QCheckBox *>())
                    boxes << box;
            for (const QCheckBox *box : boxes) {
                if (box->isChecked() && !box->isHidden())
                    fields.append({box->text(), QString()});
            }
        }
    }
    return fields;
}

QToolButton *RecordEditor::dotsButton(const QString &objectName)
{
    auto *b = new QToolButton(Pnl_Print);
    b->setObjectName(objectName);
    b->setText(QStringLiteral("..."));
    return b;
}

QLineEdit *RecordEditor::panelEdit()
{
    return new QLineEdit(Pnl_Print);
}

// Editable, so the user may enter a text the list does not have; lookup and fillLookups then
// restore the text itself and not an index.
QComboBox *RecordEditor::panelList()
{
    auto *c = new QComboBox(Pnl_Print);
    c->setEditable(true);
    return c;
}

OptionalDateEdit *RecordEditor::panelDate()
{
    return new OptionalDateEdit(Pnl_Print);
}

QTimeEdit *RecordEditor::panelTime(const QString &objectName)
{
    auto *t = new QTimeEdit(Pnl_Print);
    t->setObjectName(objectName);
    t->setDisplayFormat(QStringLiteral("HH:mm"));
    return t;
}

// Takes row 0 of the panel grid across the given columns, so fields have to start at row 1. As a
// label without a control it is printed as loose text unless the caller leaves it out.
QLabel *RecordEditor::panelTitle(const QString &text, int columns)
{
    auto *title = new QLabel(text, Pnl_Print);
    title->setObjectName(QStringLiteral("Lbl_Title"));
    title->setAlignment(Qt::AlignCenter);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    panelGrid()->addWidget(title, 0, 0, 1, columns);
    return title;
}

// The field is held by a shared pointer, so the returned reference stays valid while further
// fields are added, and the caller can go on setting it up. Call this before the first show, or
// the loaded value will not reach the control.
EditorField &RecordEditor::field(const QString &column, QWidget *control)
{
    m_fields << std::make_shared<EditorField>(column, control);
    return *m_fields.last();
}

// Remembers the list so that fillLookups can refill it later. With fillNow off it stays as it is
// until then; with it on, ModuleNo must already be set. Either way nothing is selected at the
// start.
void RecordEditor::lookup(QComboBox *combo, int typeId, QAbstractButton *dots, bool fillNow, int fillMode)
{
    m_lookups.append({combo, typeId, fillMode});
    QString unused;
    if (fillNow)
        LookupComboFill::fill(combo, ModuleNo, typeId, fillMode, false, unused);
    combo->setCurrentIndex(-1);
    if (!dots)
        return;
    connect(dots, &QAbstractButton::clicked, this, [this, combo, typeId] {
        const QString before = combo->currentText();
        QString unused;
        // A true result means that a name was picked and is already in the field, so only a
        // cancelled pick goes on.
        if (LookupComboFill::fill(combo, ModuleNo, typeId, LookupFill::PickName, false, unused))
            return;
        // Cancelled: the list may have changed, the field has not (or is
        // emptied where the editor says so).
        const QString kept = m_cancelledPicksEmpty ? QString() : before;
        if (combo->isEditable())
            combo->setEditText(kept);
        else
            combo->setCurrentIndex(combo->findText(kept));
    });
}

void RecordEditor::fillLookups(bool keepItems)
{
    for (const Lookup &l : std::as_const(m_lookups)) {
        // Refilling changes the current text, so it is kept and put back. An editable list shows
        // it even if the item has gone; a fixed list then has nothing selected.
        const QString text = l.combo->currentText();
        QString unused;
        LookupComboFill::fill(l.combo, ModuleNo, l.typeId, l.mode, keepItems, unused);
        if (l.combo->isEditable())
            l.combo->setEditText(text);
        else
            l.combo->setCurrentIndex(l.combo->findText(text));
    }
}

// Adds a blank first item so that the field can be left without a user. The former text is put
// back; in a fixed list a user who is no longer listed falls to index 0, the blank one, instead of
// -1.
void RecordEditor::userCombo(QComboBox *combo, bool onlineOnly)
{
    const QString text = combo->currentText();
    LookupLists::fillUserCombo(combo, onlineOnly ? 1 : 0);
    combo->insertItem(0, QString());
    if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setCurrentIndex(std::max(0, int(combo->findText(text))));
}

void RecordEditor::userPicker(QAbstractButton *button, QLineEdit *edit, int mode)
{
    connect(button, &QAbstractButton::clicked, this, [edit, mode] {
        QString chosen;
        LoginUserPicker::choose(edit->text(), mode, chosen);
        edit->setText(chosen);
    });
}

void RecordEditor::recordPicker(QAbstractButton *button, QLineEdit *edit, const RecordPick &pick)
{
    connect(button, &QAbstractButton::clicked, this, [this, edit, pick] {
        // The link may belong to another module than the one picked from; a linkModule of 0 means
        // they are the same. That module has to be registered with parentLink, or setParentId
        // ignores the choice.
        const int link = pick.linkModule ? pick.linkModule : pick.moduleNo;
        const Picked p = pickRecord(pick, 0, {edit->text(), parentId(link)});
        if (p.id < 1 && !pick.cancelClears)
            return; // cancelled: the link stays as it was
        // Cancelling where the editor lets it clear: the text goes and the link becomes -1, for
        // which no linked record is read.
        if (p.id < 1) {
            edit->clear();
            setParentId(link, -1);
            return;
        }
        edit->setText(p.names);
        setParentId(link, p.id);
    });
}

RecordEditor::Picked RecordEditor::pickRecord(const RecordPick &pick, int caller, const Picked &shown) const
{
    return RecordPicker::choose(pick, caller ? caller : ModuleNo, shown);
}

void RecordEditor::parentLink(int moduleNo, int start)
{
    parentLink(moduleNo, start, start);
}

// Three values for one link: the present one, the one restored when a loaded record holds NULL,
// and the one used after the New button. loadRecord looks only at modules registered here, so this
// must come before the first show.
void RecordEditor::parentLink(int moduleNo, int start, int afterNew)
{
    m_parents[moduleNo] = start;
    m_parentStarts[moduleNo] = start;
    m_parentsAfterNew[moduleNo] = afterNew;
}

void RecordEditor::numericKeys(QLineEdit *edit, bool allowDot, bool blankToZero)
{
    new NumericKeyFilter(edit, allowDot, blankToZero);
}

// A text that is no amount passes, as the question here is only the limit. An amount above it
// passes if it equals the stored one, so an old record can still be saved unchanged; a new record
// has no stored row and is refused.
bool RecordEditor::moneyFits(QLineEdit *edit, const QString &column)
{
    const std::optional<MoneyAmount::Cents> c = MoneyAmount::parse(edit->text());
    if (!c || MoneyAmount::withinLimit(*c))
        return true;
    const QVariant stored = m_storedRow.value(column.toLower());
    if (stored.isValid() && !stored.isNull() && MoneyAmount::fromValue(stored) == *c)
        return true;
    Dialogs::info(MoneyAmount::tooLargeText());
    edit->setFocus();
    return false;
}

void RecordEditor::registrySwitch(QAbstractButton *check, const QString &valueName, bool defaultOn)
{
    const QString v = UserSettings::read(valueName);
    // Nothing stored means defaultOn; otherwise "1" is on and anything else off. The state is set
    // before the signal is connected, so opening the window does not write the default as if the
    // user had chosen it.
    check->setChecked(v.isEmpty() ? defaultOn : v == QLatin1String("1"));
    connect(check, &QAbstractButton::toggled, this, [valueName](bool on) {
        UserSettings::write(valueName, on ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

// Works for captions made by placeField whose object name carries the column after its prefix:
// column "sName" finds "Lbl_sName". False means there is no such label.
bool RecordEditor::setFieldCaption(const QString &column, const QString &caption)
{
    auto *label = findChild<QLabel *>(QStringLiteral("Lbl_") + column);
    if (!label)
        return false;
    label->setText(caption);
    return true;
}

// Only sets the flag that formShow reads, so it must be called before the first show. The button
// is optional and opens the editing of the titles.
void RecordEditor::customTitles(QAbstractButton *edit)
{
    m_customTitles = true;
    if (edit)
        connect(edit, &QAbstractButton::clicked, this, [this] {
            CustomTitles::edit(ModuleNo, this, 1);
        });
}

// Built once and returned again on later calls. Until then lvAtt is null, which the other
// attachment methods take to mean that the editor has no attachments. Menu, buttons and
// double-click all lead to attachmentCommand, so the same checks apply to each.
QWidget *RecordEditor::attachmentPanel()
{
    if (m_attachments)
        return m_attachments;
    m_attachments = new QWidget(this);
    m_attachments->setObjectName(QStringLiteral("Pnl_Att"));
    auto *lay = new QVBoxLayout(m_attachments);
    lay->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("附件："), m_attachments));
    head->addStretch(1);
    btnAdd = new QPushButton(QStringLiteral("添加"), m_attachments);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnDel = new QPushButton(QStringLiteral("删除"), m_attachments);
    btnDel->setObjectName(QStringLiteral("btnDel"));
    head->addWidget(btnAdd);
    head->addWidget(btnDel);
    lay->addLayout(head);
    lvAtt = new QTreeWidget(m_attachments);
    lvAtt->setObjectName(QStringLiteral("lvAtt"));
    lvAtt->setColumnCount(4);
    lvAtt->setHeaderHidden(true);
    for (int c = 1; c < 4; ++c)
        lvAtt->setColumnHidden(c, true);
    lvAtt->setRootIsDecorated(false);
    lvAtt->setToolTip(QStringLiteral("点击鼠标右键操作附件"));
    lvAtt->setContextMenuPolicy(Qt::CustomContextMenu);
    lay->addWidget(lvAtt);

    pmAtt = new QMenu(m_attachments);
    pmAtt->setObjectName(QStringLiteral("pmAtt"));
    const struct { const char *name; const char *text; int command; } items[] = {
        {"mnuOpenAtt", "打开(&O)", AttachCommand::Open},
        {"mnuAddAttRi", "添加附件(&N)...", AttachCommand::Add},
        {"mnuSaveAs", "附件另存为(&A)...", AttachCommand::SaveAs},
        {"mnuDelAtt", "删除(&D)", AttachCommand::Delete},
        {"mnuDelAttLink", "仅删除附件关联记录(&D)", AttachCommand::Unlink},
    };
    for (const auto &i : items) {
        QAction *a = pmAtt->addAction(QString::fromUtf8(i.text));
        a->setObjectName(QString::fromLatin1(i.name));
        // Copied because the connection outlives this method, while items does not.
        const int command = i.command;
        connect(a, &QAction::triggered, this, [this, command] { attachmentCommand(command); });
    }
    connect(lvAtt, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { pmAtt->popup(lvAtt->viewport()->mapToGlobal(at)); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { attachmentCommand(AttachCommand::Add); });
    connect(btnDel, &QPushButton::clicked, this, [this] { attachmentCommand(AttachCommand::Delete); });
    ClickWatcher::onDoubleClick(lvAtt, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *item) { lvAttDblClick(item); });
    return m_attachments;
}

// Does nothing without a panel or for a record not yet stored, as the list is read by RecordId.
void RecordEditor::refreshAttachments()
{
    if (lvAtt && RecordId > 0)
        Attachments::list(lvAtt, ModuleNo, RecordId, AttachList::Plain);
}

void RecordEditor::attachmentCommand(int command)
{
    if (!lvAtt)
        return;
    // A file is attached to a stored record's id, so a new record has to be saved first. Adding
    // asks the editor's own check and right 12, deleting and unlinking ask it and right 13;
    // opening and saving a copy are not checked here.
    if (command == AttachCommand::Add) {
        if (RecordId <= 0) {
            Dialogs::info(m_unsavedAttachmentNotice);
            return;
        }
        if (!attachmentAllowed(command) || !granted(RightsText, 12))
            return;
    }
    if ((command == AttachCommand::Delete || command == AttachCommand::Unlink)
        && (!attachmentAllowed(command) || !granted(RightsText, 13)))
        return;
    QString unused;
    Attachments::command(lvAtt, RecordId, ModuleNo, command, unused);
}

void RecordEditor::lvAttDblClick(QTreeWidgetItem *item)
{
    if (item) {
        attachmentCommand(AttachCommand::Open);
        return;
    }
    // Beside the files a double-click adds one, in the frame's own words
    // whatever "添加" says.
    if (RecordId <= 0) {
        Dialogs::info(UnsavedAttachmentText);
        return;
    }
    attachmentCommand(AttachCommand::Add);
}

// Built once: a later call returns the same panel and ignores its valueName. The line starts with
// the receivers remembered under that value.
QWidget *RecordEditor::recipientsPanel(const QString &valueName)
{
    if (m_recipients)
        return m_recipients;
    m_recipientsValue = valueName;
    m_recipients = new QWidget(this);
    auto *lay = new QHBoxLayout(m_recipients);
    lay->setContentsMargins(0, 0, 0, 0);
    Edt_RemdSenPro = new QLineEdit(m_recipients);
    Edt_RemdSenPro->setObjectName(QStringLiteral("Edt_RemdSenPro"));
    Edt_RemdSenPro->setToolTip(QStringLiteral("写用户名，多个人用逗号隔开"));
    Edt_RemdSenPro->setPlaceholderText(QStringLiteral("写用户名，多个人用逗号隔开"));
    // Wide enough for its hint, or for two or three names, wherever it sits.
    Edt_RemdSenPro->setMinimumWidth(Edt_RemdSenPro->fontMetrics().horizontalAdvance(Edt_RemdSenPro->placeholderText())
                                    + 2 * Edt_RemdSenPro->fontMetrics().averageCharWidth() + 8);
    SBtn_GetMsgLmLit = new QToolButton(m_recipients);
    SBtn_GetMsgLmLit->setObjectName(QStringLiteral("SBtn_GetMsgLmLit"));
    SBtn_GetMsgLmLit->setText(QStringLiteral("..."));
    lay->addWidget(Edt_RemdSenPro, 1);
    lay->addWidget(SBtn_GetMsgLmLit);
    Edt_RemdSenPro->setText(UserSettings::read(valueName));
    connect(SBtn_GetMsgLmLit, &QToolButton::clicked, this, [this] {
        QString chosen;
        LoginUserPicker::choose(Edt_RemdSenPro->text(), 0, chosen);
        Edt_RemdSenPro->setText(chosen);
        // Remembers receivers chosen through the button. A list typed by hand serves
        // sendAfterSaveMessage but is not written here.
        UserSettings::write(m_recipientsValue, chosen.trimmed());
    });
    return m_recipients;
}

// Created ticked at the first call, just before the saved notice; later calls return the same box
// and ignore their caption. Without this call sendAfterSaveMessage acts as if it were ticked.
QCheckBox *RecordEditor::autoMessageBox(const QString &caption)
{
    if (!CHB_AutoMsgRmd) {
        CHB_AutoMsgRmd = new QCheckBox(caption, Pnl_Topc);
        CHB_AutoMsgRmd->setObjectName(QStringLiteral("CHB_AutoMsgRmd"));
        CHB_AutoMsgRmd->setChecked(true);
        m_toolRow->insertWidget(m_toolRow->indexOf(Lbl_SaveHit), CHB_AutoMsgRmd);
    }
    return CHB_AutoMsgRmd;
}
