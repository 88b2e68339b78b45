/*
 * Runs the combined search window: a grid whose rows are the tests, with one set of editors laid
 * over the selected row. selectRow() fills the editors from the row's cells; the choose...()
 * methods and typeValue() write the choices back through setCell(), so the grid holds the state.
 * Choosing a logic word ends the condition or adds the next row. SaveClick() turns the cells into
 * SQL, bound values and a text to save, through CombinedCondition, and leaves them in
 * ResultCondition and ConditionText. ModuleNo, RightsText and ConditionText are read on the first
 * show, so they must be set before it.
 */
#include "combinedsearchdialog.h"
#include <celleditors.h>

#include "listcolumncatalogue.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <clock.h>
#include <dialogs.h>
#include <session.h>
#include <sqlquery.h>
#include <waitcursor.h>

namespace {
// The last two titles stay empty: those columns hold the column name and the value source and are
// hidden by InitConditionGrid().
const QStringList kTitles = {QStringLiteral("No."), QStringLiteral("("), QStringLiteral("条件"), QStringLiteral("符号"),
                             QStringLiteral("内容"), QStringLiteral(")"), QStringLiteral("逻辑"), QString(), QString()};
// Wide enough for the column titles, "大于等于" and a whole date.
constexpr int kWidths[] = {24, 15, 100, 84, 110, 15, 58};
} // namespace

CombinedSearchDialog::CombinedSearchDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFmUtlmultsearch"));
    setWindowTitle(QStringLiteral("Varnello组合查询"));
    auto *v = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    const auto button = [this, bar](const char *name, const QString &text) {
        auto *b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(b);
        return b;
    };
    SBtn_New = button("SBtn_New", QStringLiteral("新增"));
    bar->addStretch(1);
    SBtn_Save = button("SBtn_Save", QStringLiteral("确定"));
    SBtn_Close = button("SBtn_Close", QStringLiteral("关闭"));
    SG_Main = new QTableWidget(this);
    SG_Main->setObjectName(QStringLiteral("SG_Main"));
    SG_Main2 = new QTableWidget(this);
    SG_Main2->setObjectName(QStringLiteral("SG_Main2"));
    SG_Main2->hide();   // the work grid of the translation
    for (QTableWidget *g : {SG_Main, SG_Main2}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->verticalHeader()->hide();
        g->verticalHeader()->setDefaultSectionSize(24);
        g->horizontalHeader()->setMinimumSectionSize(12);
    }
    v->addWidget(SG_Main, 1);
    v->addLayout(bar);

    // The editors that lie over cells are children of the viewport, so the rectangles visualRect()
    // gives can be used for them unchanged, and they are cut off at the grid's edge.
    QWidget *port = SG_Main->viewport();
    CbB_ListTitleTextSet = new QComboBox(port);
    CbB_ListTitleTextSet->setObjectName(QStringLiteral("CbB_ListTitleTextSet"));
    // Stays hidden: it holds the column names at the same places as the titles in
    // CbB_ListTitleTextSet, with the lookup type as item data, so one index serves both.
    CbB_ListTitleFieldSet = new QComboBox(this);
    CbB_ListTitleFieldSet->setObjectName(QStringLiteral("CbB_ListTitleFieldSet"));
    CbB_ListTitleFieldSet->hide();
    CBB_FormulaTxt = new QComboBox(port);
    CBB_FormulaTxt->setObjectName(QStringLiteral("CBB_FormulaTxt"));
    CbB_SearchTxt = new QComboBox(port);
    CbB_SearchTxt->setObjectName(QStringLiteral("CbB_SearchTxt"));
    CbB_SearchTxt->setEditable(true);
    // The keys and the focus of an editable combo box go to its line edit, so eventFilter() has to
    // watch that and not the combo box.
    CbB_SearchTxt->lineEdit()->installEventFilter(this);
    DTP_dDate = new QDateEdit(Clock::today(), port);
    DTP_dDate->setObjectName(QStringLiteral("DTP_dDate"));
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DTP_dDate->setCalendarPopup(true);
    CBB_LogicTxt = new QComboBox(port);
    CBB_LogicTxt->setObjectName(QStringLiteral("CBB_LogicTxt"));
    CBB_LogicTxt->addItems({QStringLiteral("结束"), QStringLiteral("并且"), QStringLiteral("或者")});
    for (QWidget *w : {static_cast<QWidget *>(CbB_ListTitleTextSet), static_cast<QWidget *>(CBB_FormulaTxt),
                       static_cast<QWidget *>(CbB_SearchTxt), static_cast<QWidget *>(DTP_dDate),
                       static_cast<QWidget *>(CBB_LogicTxt)})
        w->hide();

    // Moving sideways within a row must not refill the editors, hence the test against m_row.
    connect(SG_Main, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row != m_row)
            selectRow(row);
    });
    connect(SG_Main->horizontalScrollBar(), &QScrollBar::valueChanged, this, &CombinedSearchDialog::placeEditors);
    connect(SG_Main->verticalScrollBar(), &QScrollBar::valueChanged, this, &CombinedSearchDialog::placeEditors);
    // The combo box signals used here come from the user's choice or typing, so filling the boxes
    // from code does not write to the cells. The date picker's signal also follows setDate(),
    // which is why chooseDate() tests m_filling.
    connect(CbB_ListTitleTextSet, &QComboBox::activated, this, &CombinedSearchDialog::chooseColumn);
    connect(CBB_FormulaTxt, &QComboBox::textActivated, this, &CombinedSearchDialog::chooseOperator);
    connect(CbB_SearchTxt->lineEdit(), &QLineEdit::textEdited, this, &CombinedSearchDialog::typeValue);
    connect(CbB_SearchTxt, &QComboBox::textActivated, this, &CombinedSearchDialog::typeValue);
    connect(DTP_dDate, &QDateEdit::userDateChanged, this, &CombinedSearchDialog::chooseDate);
    connect(CBB_LogicTxt, &QComboBox::textActivated, this, &CombinedSearchDialog::chooseLogic);
    connect(SBtn_Save, &QToolButton::clicked, this, &CombinedSearchDialog::SaveClick);
    connect(SBtn_New, &QToolButton::clicked, this, &CombinedSearchDialog::NewClick);
    connect(SBtn_Close, &QToolButton::clicked, this, [this] {
        ResultCondition.clear();
        reject();
    });
}

CombinedSearchDialog::~CombinedSearchDialog()
{
    // A cell being edited must not write into the half-destroyed window as
    // it hides.
    CellEditors::dropOpen(this);
}

void CombinedSearchDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // m_shown limits the set-up to the first show, so a window hidden and shown again keeps its
    // rows.
    if (!m_shown)
        FormShow();
}

void CombinedSearchDialog::FormShow()
{
    m_shown = true;
    ResultCondition.clear();
    DTP_dDate->setDate(Clock::today());
    const int width = InitConditionGrid(SG_Main);
    InitConditionGrid(SG_Main2);
    // The seven widths add up to 406, so the window is 461 pixels wide plus the grid's frame on
    // both sides.
    resize(width + 35 + 2 * SG_Main->frameWidth() + 20, 300);
    {
        // The column lists must be filled before the first selectRow(), which looks the row's
        // title up in them.
        WaitCursor wait;
        LoadSearchFields(ModuleNo);
    }
    if (!ConditionText.trimmed().isEmpty())
        RestoreConditionText(ConditionText, SG_Main);
    // With m_row at -1 the change to row 0 passes the test in the currentCellChanged handler. If
    // the cell was current already no signal comes, and selectRow() is called directly.
    m_row = -1;
    SG_Main->setCurrentCell(0, 2);
    if (m_row < 0)
        selectRow(0);
}

int CombinedSearchDialog::InitConditionGrid(QTableWidget *grid)
{
    grid->clear();
    grid->setColumnCount(CombinedRow::CellCount);
    grid->setRowCount(1);
    grid->setHorizontalHeaderLabels(kTitles);
    int sum = 0;
    for (int c = 0; c < 7; ++c) {
        grid->setColumnWidth(c, kWidths[c]);
        sum += kWidths[c];
    }
    grid->setColumnHidden(7, true);
    grid->setColumnHidden(8, true);
    for (int c = 0; c < CombinedRow::CellCount; ++c)
        grid->setItem(0, c, new QTableWidgetItem);
    return sum;
}

void CombinedSearchDialog::LoadSearchFields(int moduleNo)
{
    // The columns the list itself offers: cost and price columns that the
    // group may not see are not offered here either.
    QList<ListColumn> cols;
    CbB_ListTitleFieldSet->clear();
    CbB_ListTitleTextSet->clear();
    m_allowed.clear();
    if (!ListColumnCatalogue::load(moduleNo, RightsText, session().DataStructureVersion, cols)) {
        Dialogs::dbError();
        return;
    }
    for (const ListColumn &c : cols) {
        CbB_ListTitleFieldSet->addItem(c.sFieldName, c.hasLookup() ? c.iFieldSort : 0);
        CbB_ListTitleTextSet->addItem(c.sFieldNameAli);
        // Lower case, because build() looks the names up that way.
        m_allowed.insert(c.sFieldName.toLower());
    }
}

void CombinedSearchDialog::FillValueList(QComboBox *combo, int typeId)
{
    QStringList items;
    if (!ListColumnCatalogue::lookupValues(typeId, items)) {
        Dialogs::dbError();
        return;
    }
    // Clearing and filling an editable combo box changes its text, so what the user typed is put
    // back afterwards.
    const QString text = combo->currentText();
    combo->setUpdatesEnabled(false);
    combo->clear();
    combo->addItems(items);
    combo->setEditText(text);
    combo->setUpdatesEnabled(true);
}

QString CombinedSearchDialog::cell(int row, int col) const
{
    const QTableWidgetItem *it = SG_Main->item(row, col);
    return it ? it->text() : QString();
}

void CombinedSearchDialog::setCell(int row, int col, const QString &text)
{
    for (QTableWidget *g : {SG_Main, SG_Main2}) {
        // The work grid shares only the number and the brackets; its columns 2 and 4 are filled by
        // BuildCondition().
        if (g == SG_Main2 && col != CombinedRow::No && col != CombinedRow::Open && col != CombinedRow::Close)
            continue;
        if (row >= g->rowCount())
            g->setRowCount(row + 1);
        QTableWidgetItem *it = g->item(row, col);
        if (!it)
            g->setItem(row, col, it = new QTableWidgetItem);
        it->setText(text);
    }
}

QString CombinedSearchDialog::rowLabel() const
{
    return QString::number(m_row + 1);
}

void CombinedSearchDialog::prompt(const QString &what)
{
    Dialogs::info(QStringLiteral("请先选择[") + rowLabel() + QStringLiteral("]行的[") + what + QLatin1Char(']'));
}

void CombinedSearchDialog::placeEditors()
{
    if (m_row < 0 || m_row >= SG_Main->rowCount())
        return;
    const auto over = [this](QWidget *w, int col) {
        const QRect r = SG_Main->visualRect(SG_Main->model()->index(m_row, col));
        w->setGeometry(r.adjusted(0, -1, 0, 1));
    };
    over(CbB_ListTitleTextSet, CombinedRow::Title);
    over(CBB_FormulaTxt, CombinedRow::Operator);
    // The text box and the date picker both lie on the value cell; showDatePicker() decides which
    // of them is seen.
    over(CbB_SearchTxt, CombinedRow::Value);
    over(DTP_dDate, CombinedRow::Value);
    over(CBB_LogicTxt, CombinedRow::Logic);
}

void CombinedSearchDialog::showDatePicker(bool on)
{
    DTP_dDate->setVisible(on);
    CbB_SearchTxt->setVisible(!on);
}

void CombinedSearchDialog::refillOperators(const QString &field)
{
    CBB_FormulaTxt->clear();
    CBB_FormulaTxt->addItems(CombinedCondition::operatorsFor(field));
    // Filling the box selects its first word; without this it would show an operator that the
    // row's cell does not hold.
    CBB_FormulaTxt->setCurrentIndex(-1);
}

void CombinedSearchDialog::setValueFilter(const QString &field)
{
    // Money and counts take only what a number is made of.
    const QChar t = field.isEmpty() ? QChar() : field.at(0).toLower();
    QValidator *old = const_cast<QValidator *>(CbB_SearchTxt->lineEdit()->validator());
    // The pattern still lets 1-2 through, which build() refuses later; a typed second decimal
    // point is stopped by eventFilter().
    if (t == QLatin1Char('f'))
        CbB_SearchTxt->lineEdit()->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.\\-]*")), CbB_SearchTxt));
    else if (t == QLatin1Char('i'))
        CbB_SearchTxt->lineEdit()->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), CbB_SearchTxt));
    else
        CbB_SearchTxt->lineEdit()->setValidator(nullptr);
    // setValidator() does not take over or delete the former validator. It goes last, when the
    // line edit no longer uses it.
    delete old;
}

bool CombinedSearchDialog::eventFilter(QObject *o, QEvent *e)
{
    if (o == CbB_SearchTxt->lineEdit()) {
        const QString field = m_row >= 0 ? cell(m_row, CombinedRow::Field) : QString();
        const QChar t = field.isEmpty() ? QChar() : field.at(0).toLower();
        if (e->type() == QEvent::KeyPress && t == QLatin1Char('f')) {
            // A second decimal point is refused.
            const auto *k = static_cast<QKeyEvent *>(e);
            if (k->text() == QStringLiteral(".") && CbB_SearchTxt->lineEdit()->text().contains(QLatin1Char('.')))
                return true;
        } else if (e->type() == QEvent::FocusOut && (t == QLatin1Char('f') || t == QLatin1Char('i'))
                   && CbB_SearchTxt->currentText().isEmpty()) {
            // Set by code, the text raises no textEdited, so the cell is written here as well,
            // under typeValue()'s rule that an operator must be chosen first. A type letter
            // implies a selected row, so m_row is valid.
            CbB_SearchTxt->setEditText(QStringLiteral("0"));
            if (!cell(m_row, CombinedRow::Operator).isEmpty())
                setCell(m_row, CombinedRow::Value, QStringLiteral("0"));
        }
    }
    return QDialog::eventFilter(o, e);
}

void CombinedSearchDialog::selectRow(int row)
{
    // Raised while the editors are filled, so that setDate() below does not come back through
    // chooseDate() and write to the cells.
    m_filling = true;
    // A new empty row below is dropped when the user goes back up.
    if (row + 1 < SG_Main->rowCount() && cell(row + 1, CombinedRow::Title).isEmpty()) {
        SG_Main->setRowCount(SG_Main->rowCount() - 1);
        SG_Main2->setRowCount(SG_Main->rowCount());
    }
    m_row = row;
    CbB_ListTitleFieldSet->hide();
    showDatePicker(false);
    for (QWidget *w : {static_cast<QWidget *>(CbB_ListTitleTextSet), static_cast<QWidget *>(CBB_FormulaTxt),
                       static_cast<QWidget *>(CBB_LogicTxt)})
        w->show();
    const QString title = cell(row, CombinedRow::Title);
    if (!title.isEmpty()) {
        const int i = CbB_ListTitleTextSet->findText(title);
        // findText() gives -1 for a restored title that is no longer offered: both boxes then show
        // no choice, while the row keeps its title and column name.
        CbB_ListTitleTextSet->setCurrentIndex(i);
        CbB_ListTitleFieldSet->setCurrentIndex(i);
        if (cell(row, CombinedRow::Source).isEmpty())
            setCell(row, CombinedRow::Source, QStringLiteral("0"));
        const int source = cell(row, CombinedRow::Source).toInt();
        if (source > 0) {
            WaitCursor wait;
            FillValueList(CbB_SearchTxt, source);
        } else {
            CbB_SearchTxt->clear();
        }
        const QString field = cell(row, CombinedRow::Field);
        refillOperators(field);
        setValueFilter(field);
        if (source == -1) {
            showDatePicker(true);
            // A date row without a value takes the picker's date, so that the row holds what the
            // picker shows.
            if (cell(row, CombinedRow::Value).trimmed().isEmpty())
                setCell(row, CombinedRow::Value, DTP_dDate->date().toString(QStringLiteral("yyyy-MM-dd")));
            DTP_dDate->setDate(QDate::fromString(cell(row, CombinedRow::Value).left(10), QStringLiteral("yyyy-MM-dd")));
        }
        // Has to follow refillOperators(), which empties the box and leaves it without a choice.
        CBB_FormulaTxt->setCurrentIndex(CBB_FormulaTxt->findText(cell(row, CombinedRow::Operator)));
        CBB_LogicTxt->setCurrentIndex(CBB_LogicTxt->findText(cell(row, CombinedRow::Logic)));
        CbB_SearchTxt->setEditText(cell(row, CombinedRow::Value));
    } else {
        setCell(row, CombinedRow::No, QString::number(row + 1));
        setCell(row, CombinedRow::Open, QStringLiteral("("));
        setCell(row, CombinedRow::Close, QStringLiteral(")"));
        CbB_ListTitleTextSet->setCurrentIndex(-1);
        CBB_LogicTxt->setCurrentIndex(-1);
        CBB_FormulaTxt->clear();
        CbB_SearchTxt->clear();
        CbB_SearchTxt->setEditText(QString());
        CbB_ListTitleFieldSet->setEditText(QString());
        setValueFilter(QString());
    }
    CbB_SearchTxt->show();
    // Comes after show() above: for a date row it hides the text box again, so only the picker
    // stays on the cell.
    if (cell(row, CombinedRow::Source) == QStringLiteral("-1"))
        showDatePicker(true);
    placeEditors();
    m_filling = false;
}

void CombinedSearchDialog::chooseColumn(int index)
{
    if (m_row < 0)
        return;
    CbB_ListTitleFieldSet->setCurrentIndex(index);
    if (index > 0) {
        const int lookup = CbB_ListTitleFieldSet->itemData(index).toInt();
        if (lookup > 0) {
            WaitCursor wait;
            FillValueList(CbB_SearchTxt, lookup);
            setCell(m_row, CombinedRow::Source, QString::number(lookup));
        } else {
            setCell(m_row, CombinedRow::Source, QStringLiteral("0"));
            CbB_SearchTxt->clear();
        }
    }
    const QString title = CbB_ListTitleTextSet->itemText(index);
    if (title.trimmed().isEmpty())
        return;
    const QString field = CbB_ListTitleFieldSet->itemText(index);
    setCell(m_row, CombinedRow::Title, title);
    setCell(m_row, CombinedRow::Field, field);
    refillOperators(field);
    setValueFilter(field);
    if (field.isEmpty() || field.at(0).toLower() != QLatin1Char('d')) {
        showDatePicker(false);
    } else {
        // Overrides the source set above, so a date column's row is marked -1 whatever its lookup
        // type; selectRow() and chooseLogic() go by this mark.
        setCell(m_row, CombinedRow::Source, QStringLiteral("-1"));
        showDatePicker(true);
    }
    placeEditors();
}

void CombinedSearchDialog::chooseOperator(const QString &word)
{
    if (m_row < 0)
        return;
    if (word.trimmed().isEmpty()) {
        prompt(QStringLiteral("条件"));
        return;
    }
    setCell(m_row, CombinedRow::Operator, word);
}

void CombinedSearchDialog::typeValue(const QString &text)
{
    if (m_row < 0 || m_filling)
        return;
    // The operator comes first: until one is chosen, the typed text stays in the box and is not
    // stored in the row.
    if (cell(m_row, CombinedRow::Operator).trimmed().isEmpty()) {
        prompt(QStringLiteral("条件"));
        return;
    }
    if (!text.trimmed().isEmpty())
        setCell(m_row, CombinedRow::Value, text);
}

void CombinedSearchDialog::chooseDate(const QDate &date)
{
    if (m_row < 0 || m_filling)
        return;
    setCell(m_row, CombinedRow::Value, date.toString(QStringLiteral("yyyy-MM-dd")));
    // The hidden text box follows the picker, since chooseLogic() reads the value from that box.
    CbB_SearchTxt->setEditText(cell(m_row, CombinedRow::Value));
}

void CombinedSearchDialog::chooseLogic(const QString &word)
{
    if (m_row < 0)
        return;
    // A refused choice is taken out of the box, so it does not show a word the row did not get.
    const auto refuse = [this](const QString &what) {
        prompt(what);
        CBB_LogicTxt->setCurrentIndex(-1);
    };
    if (cell(m_row, CombinedRow::Title).trimmed().isEmpty())
        return refuse(QStringLiteral("条件"));
    if (cell(m_row, CombinedRow::Operator).trimmed().isEmpty())
        return refuse(QStringLiteral("符号"));
    if (DTP_dDate->isVisible() || cell(m_row, CombinedRow::Source) == QStringLiteral("-1")) {
        // chooseDate() runs only when the date changes, so a picker left as it was has its date
        // written here.
        setCell(m_row, CombinedRow::Value, DTP_dDate->date().toString(QStringLiteral("yyyy-MM-dd")));
        CbB_SearchTxt->setEditText(cell(m_row, CombinedRow::Value));
    }
    const QString value = CbB_SearchTxt->currentText();
    if (value.trimmed().isEmpty())
        return refuse(QStringLiteral("内容"));
    setCell(m_row, CombinedRow::Value, value);
    setCell(m_row, CombinedRow::Logic, word);
    if (word == QStringLiteral("结束")) {
        // Ending the condition cuts off the rows below: at m_row 1 of four rows, two are left in
        // both grids.
        SG_Main->setRowCount(m_row + 1);
        SG_Main2->setRowCount(m_row + 1);
    } else if (m_row == SG_Main->rowCount() - 1) {
        // Only the last row adds a new one; a changed word further up keeps the rows below. At
        // m_row 0 of one row the grid grows to two, and the new row gets its number once
        // selectRow() reaches it.
        SG_Main->setRowCount(m_row + 2);
        SG_Main2->setRowCount(m_row + 2);
        for (int c = 0; c < CombinedRow::CellCount; ++c)
            SG_Main->setItem(m_row + 1, c, new QTableWidgetItem);
    }
}

QList<CombinedRow> CombinedSearchDialog::rows() const
{
    QList<CombinedRow> out;
    for (int r = 0; r < SG_Main->rowCount(); ++r) {
        CombinedRow row;
        for (int c = 0; c < CombinedRow::CellCount; ++c)
            row.cells[c] = cell(r, c);
        out << row;
    }
    return out;
}

bool CombinedSearchDialog::BuildCondition(QTableWidget *grid, QTableWidget *work, QString &where)
{
    const QList<CombinedRow> all = rows();
    work->setColumnCount(CombinedRow::CellCount);
    work->setRowCount(grid->rowCount());
    for (int r = 0; r < all.size(); ++r) {
        const CombinedRow &row = all.at(r);
        // Pairs of work column and source cell: the work grid holds the column name (7) where the
        // shown grid has the title (2). build() works from the rows themselves, not from this
        // copy.
        for (auto [to, from] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 7}, std::pair{4, 4}, std::pair{5, 5}}) {
            if (!work->item(r, to))
                work->setItem(r, to, new QTableWidgetItem);
            work->item(r, to)->setText(row.cells.value(from));
        }
    }
    const CombinedCondition::Built b = CombinedCondition::build(all, m_allowed);
    if (!b.ok()) {
        Dialogs::info(b.error);
        return false;
    }
    // Set only after a condition was built, so a refused one leaves the former text.
    ConditionText = CombinedCondition::conditionText(all);
    where = b.sql;
    ResultCondition.params = b.params;
    return true;
}

void CombinedSearchDialog::RestoreConditionText(const QString &text, QTableWidget *grid)
{
    const QList<CombinedRow> restored = CombinedCondition::restore(text);
    // A text that gives no row leaves the grid's empty first row from InitConditionGrid() in
    // place.
    if (restored.isEmpty())
        return;
    grid->setColumnCount(CombinedRow::CellCount);
    grid->setRowCount(int(restored.size()));
    for (int r = 0; r < restored.size(); ++r)
        for (int c = 0; c < CombinedRow::CellCount; ++c)
            grid->setItem(r, c, new QTableWidgetItem(restored.at(r).cells.value(c)));
    if (grid == SG_Main) {
        SG_Main2->setColumnCount(CombinedRow::CellCount);
        SG_Main2->setRowCount(grid->rowCount());
        for (int r = 0; r < restored.size(); ++r)
            for (int c : {0, 1, 5})
                SG_Main2->setItem(r, c, new QTableWidgetItem(restored.at(r).cells.value(c)));
    }
}

void CombinedSearchDialog::SaveClick()
{
    const int last = SG_Main->rowCount() - 1;
    // 并且 or 或者 in the last row would leave an AND or OR with no test behind it, just before the
    // closing bracket.
    if (cell(last, CombinedRow::Logic) != QStringLiteral("结束")) {
        Dialogs::info(QStringLiteral("请先将第[") + QString::number(SG_Main->rowCount()) + QStringLiteral("]行选择[结束]"));
        return;
    }
    QString where;
    if (!BuildCondition(SG_Main, SG_Main2, where))
        return;
    ResultCondition.sql = where;
    accept();
}

void CombinedSearchDialog::NewClick()
{
    ConditionText.clear();
    ResultCondition.clear();
    // Set before the grid is emptied: while a row is selected the change is written to that row's
    // value cell, and afterwards it would end up in the new empty row.
    DTP_dDate->setDate(Clock::today());
    InitConditionGrid(SG_Main);
    InitConditionGrid(SG_Main2);
    {
        WaitCursor wait;
        LoadSearchFields(ModuleNo);
    }
    m_row = -1;
    selectRow(0);
}
