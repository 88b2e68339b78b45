/*
 * Shows a document's product lines in a grid and lets the user pick, edit, delete and total them.
 * The model holds the lines and the grid is drawn from it: its changed signal leads to showLines
 * unless m_showing is set, and typed text goes through commitEditor into the model and back
 * through fillRow. The product picker instead writes into the grid, which takeLinesFromGrid then
 * reads back. A classic layout with fixed columns and an extended one with a configurable column
 * list share this path; firstLineRow and lineOfRow translate between grid rows and model lines.
 */
#include "productlineframe.h"

#include "linecolumncatalogue.h"
#include "formbits.h"
#include "linenumber.h"
#include "productlinemodel.h"
#include "productmodules.h"
#include "productsearchpopup.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <amountbox.h>
#include <algorithm>
#include <vector>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <dialogs.h>
#include <clickwatcher.h>
#include <recordeditor.h>
#include <session.h>
#include <baseinfostore.h>
#include <productlinepicker.h>

using namespace ProductModules;

namespace {

constexpr int kClassicTitleRow = 3;
constexpr int kClassicFirstLine = 4;
// Indexed by column number, one entry per classic column; showTitles reads it with at(), so a new
// column needs an entry here too.
const QStringList &classicTitles()
{
    static const QStringList t = {QString(), QString(), QString(), QStringLiteral("序"),
                                  QStringLiteral("产品编号"), QStringLiteral("产品名称"), QStringLiteral("规格型号"),
                                  QStringLiteral("单位"), QStringLiteral("数量"), QStringLiteral("单价"),
                                  QStringLiteral("折扣价"), QStringLiteral("总额"), QStringLiteral("折后总额"),
                                  QStringLiteral("未出库"), QString(), QString()};
    return t;
}

bool inList(int v, std::initializer_list<int> l)
{
    return std::find(l.begin(), l.end(), v) != l.end();
}




// Starts hidden; placeEditor shows it over a cell. The callers pass the grid's viewport as parent,
// so a cell's visual rectangle can serve directly as the editor's geometry.
QLineEdit *numberEdit(const char *name, const QColor &back, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setStyleSheet(QStringLiteral("QLineEdit{background:%1;border:1px solid #7a7a7a;}").arg(back.name()));
    e->hide();
    return e;
}
} // namespace

ProductLineFrame::ProductLineFrame(QWidget *parent)
    : QWidget(parent), m_model(new ProductLineModel(this))
{
    setObjectName(QStringLiteral("FramEditSelPro"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Pnl_ProLit = FormBits::named<QFrame>("Pnl_ProLit", this);
    Pnl_ProLit->setStyleSheet(QStringLiteral("#Pnl_ProLit{border:1px solid #a0a0a0;border-bottom:none;}"));
    outer->addWidget(Pnl_ProLit);
    auto *v = new QVBoxLayout(Pnl_ProLit);
    v->setContentsMargins(1, 1, 1, 0);
    v->setSpacing(0);

    SG_Main = FormBits::named<QTableWidget>("SG_Main", Pnl_ProLit);
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(12);
    SG_Main->setFont(f);
    SG_Main->horizontalHeader()->hide();
    SG_Main->verticalHeader()->hide();
    SG_Main->setShowGrid(true);
    SG_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Main->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_Main->verticalHeader()->setDefaultSectionSize(18);
    SG_Main->verticalHeader()->setMinimumSectionSize(1);
    v->addWidget(SG_Main, 1);

    Edt_Input = numberEdit("Edt_Input", QColor(255, 255, 128), SG_Main->viewport());
    SpEdt_Number = numberEdit("SpEdt_Number", QColor(187, 255, 187), SG_Main->viewport());
    SpEdt_SZIn = numberEdit("SpEdt_SZIn", QColor(255, 255, 191), SG_Main->viewport());
    SpEdt_SZIn->setText(QStringLiteral("0"));
    Edit_SZINPUt = numberEdit("Edit_SZINPUt", QColor(255, 255, 191), SG_Main->viewport());
    for (QLineEdit *e : {SpEdt_SZIn, Edit_SZINPUt}) {
        QFont ef = e->font();
        ef.setPixelSize(12);
        e->setFont(ef);
    }
    for (QLineEdit *e : {Edt_Input, SpEdt_Number, SpEdt_SZIn, Edit_SZINPUt}) {
        e->installEventFilter(this);
        // textEdited comes only from the user's typing, not from setText, so filling an editor
        // does not commit it. Typing commits quietly, while leaving the editor commits with a
        // notice on refusal. Signals from an editor already hidden are ignored.
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            if (e->isVisible())
                commitEditor(e, false);
        });
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (e->isVisible())
                commitEditor(e, true);
        });
    }

    Pnl_BotEdit = FormBits::named<QWidget>("Pnl_BotEdit", Pnl_ProLit);
    Pnl_BotEdit->setFixedHeight(23);
    Pnl_BotEdit->setAutoFillBackground(true);
    auto *h = new QHBoxLayout(Pnl_BotEdit);
    h->setContentsMargins(2, 1, 2, 1);
    h->setSpacing(4);
    SBtn_AddPro = FormBits::named<QToolButton>("SBtn_AddPro", Pnl_BotEdit);
    SBtn_AddPro->setText(QStringLiteral("选择产品"));
    SBtn_AddPro->setToolTip(QStringLiteral("编辑修改明细"));
    SBtn_Del = FormBits::named<QToolButton>("SBtn_Del", Pnl_BotEdit);
    SBtn_Del->setText(QStringLiteral("删除"));
    CBB_MoneyType = FormBits::named<QComboBox>("CBB_MoneyType", Pnl_BotEdit);
    CBB_MoneyType->setEditable(true);
    CBB_MoneyType->setEditText(QStringLiteral("人民币"));
    CBB_MoneyType->setMinimumWidth(70);
    Label1 = FormBits::named<QLabel>("Label1", Pnl_BotEdit, QStringLiteral("总数："));
    Edt_fTotalNumber = FormBits::named<QLineEdit>("Edt_fTotalNumber", Pnl_BotEdit);
    Edt_fTotalNumber->setReadOnly(true);
    Lbl_Total = FormBits::named<QLabel>("Lbl_Total", Pnl_BotEdit, QStringLiteral("总额："));
    Edt_fTotalMoney = FormBits::named<QLineEdit>("Edt_fTotalMoney", Pnl_BotEdit);
    Lbl_DisTotal = FormBits::named<QLabel>("Lbl_DisTotal", Pnl_BotEdit, QStringLiteral("折后总额："));
    Edt_fRealTotalMoney = FormBits::named<QLineEdit>("Edt_fRealTotalMoney", Pnl_BotEdit);
    Edt_fRealTotalMoney->setReadOnly(true);
    for (QLineEdit *e : {Edt_fTotalNumber, Edt_fTotalMoney, Edt_fRealTotalMoney}) {
        e->setFixedWidth(82);
        e->setAlignment(Qt::AlignRight);
        e->installEventFilter(this);
    }
    AmountBox::fit(Edt_fTotalMoney);
    AmountBox::fit(Edt_fRealTotalMoney);
    h->addWidget(SBtn_AddPro);
    h->addWidget(SBtn_Del);
    h->addWidget(CBB_MoneyType);
    h->addStretch(1);
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, Edt_fTotalNumber, Lbl_Total, Edt_fTotalMoney,
                                                         Lbl_DisTotal, Edt_fRealTotalMoney})
        h->addWidget(w);
    v->addWidget(Pnl_BotEdit);

    Pnl_TitleSet = FormBits::named<QWidget>("Pnl_TitleSet", this);
    Pnl_TitleSet->hide();
    // Holds the column settings of the extended grid as data: BuildColumnCatalogue fills it,
    // LayoutExtendedGrid reads it and OpenQuickSearch copies it to the popup.
    LV_ListTitleSet = FormBits::named<QTreeWidget>("LV_ListTitleSet", Pnl_TitleSet);
    LV_ListTitleSet->setColumnCount(7);

    connect(SBtn_AddPro, &QToolButton::clicked, this, &ProductLineFrame::SBtn_AddProClick);
    connect(SBtn_Del, &QToolButton::clicked, this, &ProductLineFrame::SBtn_DelClick);
    connect(SG_Main, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { SG_MainSelectCell(row, column); });
    // A click on the cell that is already current changes no current cell, so this connection is
    // what opens its editor again. In extended mode columns 7 and 10 open the product search
    // instead.
    connect(SG_Main, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (m_model->extended() && row >= 1 && (column == 7 || column == 10))
            OpenQuickSearch();
        else
            SG_MainSelectCell(row, column);
    });
    // A double-click anywhere on the grid is the button itself, so that it runs
    // whatever the document made of the button, its checks first.
    ClickWatcher::onDoubleClick(SG_Main->viewport(), [this](const QPoint &) {
        if (Pnl_BotEdit->isEnabled() && SBtn_AddPro->isEnabled())
            SBtn_AddPro->click();
    });
    // Every change of the box's text reaches the model, so code that fills the box itself has to
    // block its signals first.
    connect(CBB_MoneyType, &QComboBox::currentTextChanged, this, [this](const QString &t) { m_model->Currency = t; });
    connect(Edt_fRealTotalMoney, &QLineEdit::editingFinished, this, [this] {
        if (Edt_fRealTotalMoney->text().trimmed().isEmpty())
            Edt_fRealTotalMoney->setText(QStringLiteral("0.00"));
    });
    // Methods that change the model and then redraw only a part, or draw later themselves, set
    // m_showing so that this full redraw is skipped.
    connect(m_model, &ProductLineModel::changed, this, [this] {
        if (!m_showing)
            showLines();
    });
    fillCurrencies();
}

// Reloads the currency names while keeping the text in the box, which may be one that is not in
// the list. When the store returns no names, the list is simply empty.
void ProductLineFrame::fillCurrencies()
{
    // Clearing and refilling changes the current text on the way; unblocked, those passing values
    // would be written to the model's Currency.
    CBB_MoneyType->blockSignals(true);
    const QString keep = CBB_MoneyType->currentText();
    CBB_MoneyType->clear();
    CBB_MoneyType->addItems(BaseInfoStore::rankedNames(BaseInfoStore::Currencies).value_or(QStringList{}));
    CBB_MoneyType->setEditText(keep.isEmpty() ? QStringLiteral("人民币") : keep);
    CBB_MoneyType->blockSignals(false);
}

// ModuleNo and ShowCost are plain fields of the frame, and a change to them does not reach the
// model by itself. Methods that make the model load, save or recalculate call this first.
void ProductLineFrame::syncModel()
{
    m_model->ModuleNo = ModuleNo;
    m_model->ShowCost = ShowCost;
}

int ProductLineFrame::firstLineRow() const
{
    return m_model->extended() ? 1 : kClassicFirstLine;
}

int ProductLineFrame::lineOfRow(int row) const
{
    const int line = row - firstLineRow();
    return line >= 0 && line < m_model->lineCount() ? line : -1;
}

QString ProductLineFrame::fieldOfColumn(int column) const
{
    return m_model->fieldOfColumn(column);
}

// ---- showing the model ----------------------------------------------------

void ProductLineFrame::fillRow(int row)
{
    // A row that shows no line is left as it is.
    const int li = lineOfRow(row);
    if (li < 0)
        return;
    static const QBrush white(Qt::white), shaded(QColor(238, 238, 238)), black(Qt::black), blue(Qt::blue), red(Qt::red);
    const bool ext = m_model->extended();
    const ProductLine &l = m_model->line(li);
    const int cols = SG_Main->columnCount();
    for (int c = 0; c < cols; ++c) {
        const QString t = m_model->cellText(li, c);
        QTableWidgetItem *it = SG_Main->item(row, c);
        // The extended grid colours nothing: a cell that a picker or a
        // host wrote with colours or flags of its own gives way to a plain
        // one, as the classic grid writes its colours over every cell.
        const bool fresh = !it
                           || (ext
                               && (it->flags() != FormBits::CellFlags || it->data(Qt::BackgroundRole).isValid()
                                   || it->data(Qt::ForegroundRole).isValid()));
        if (fresh)
            it = FormBits::newCell(t);
        else
            it->setText(t);
        // Classic colours depend on the row's parity and on values that change, so they are set
        // again at each drawing, also on reused items.
        if (!ext) {
            it->setBackground(row % 2 == 0 ? white : shaded);
            const QBrush *fore = &black;
            if (c == 13 && UnshippedEditable > 0)
                fore = &blue;
            // On stock-out bills the quantity turns red when what is not yet posted exceeds
            // funProCout. Quantity 10 with 2 posted against 5 leaves 3 over and shows red; against
            // 8 nothing is left over and it stays black.
            if (c == 8 && ModuleNo == StockOut) {
                const double over = LineNumber::roundMoney(LineNumber::valueOf(l.value(QStringLiteral("iNumber")))
                                                           - LineNumber::valueOf(l.posted)
                                                           - LineNumber::valueOf(l.value(QStringLiteral("funProCout"))));
                if (over > 0)
                    fore = &red;
            }
            it->setForeground(*fore);
        }
        // A new item is placed once it shows all it shows: the grid hears
        // of it once.
        if (fresh)
            SG_Main->setItem(row, c, it);
    }
}

void ProductLineFrame::showLines()
{
    // Redraws the whole grid from the model in a fixed order: size, titles, lines, column widths,
    // totals. The widths are measured from the cell texts, so they have to come after the lines.
    const bool ext = m_model->extended();
    const int n = m_model->lineCount();
    SG_Main->setUpdatesEnabled(false);
    if (ext) {
        // Lines overwrite every cell of their rows and the title row is
        // written whole: only the empty grid's rows must lose what they held.
        if (n == 0)
            SG_Main->clearContents();
        // An empty extended grid keeps its title row and five blank rows, the first of which takes
        // the prompt from showTitles. Two lines give 3 rows and LastRow 2; the classic grid then
        // has 6 rows and LastRow 5.
        SG_Main->setRowCount(n > 0 ? 1 + n : 6);
        SG_Main->setColumnCount(int(m_model->columns().size()));
        LastRow = n;
    } else {
        SG_Main->setRowCount(kClassicFirstLine + n);
        LastRow = kClassicTitleRow + n;
    }
    {
        // Each cell written would tell the view of itself, thousands of
        // times for a long document; the view hears of them all at once
        // below. Rows and columns added above were told as usual.
        const QSignalBlocker quiet(SG_Main->model());
        showTitles();
        for (int i = 0; i < n; ++i)
            fillRow(firstLineRow() + i);
    }
    // Has to stay outside the block above: while the blocker lives, the model's signals are held
    // back and this one would be lost as well. An empty model has no valid corner cells to report.
    QAbstractItemModel *cells = SG_Main->model();
    if (cells->rowCount() > 0 && cells->columnCount() > 0)
        emit cells->dataChanged(cells->index(0, 0), cells->index(cells->rowCount() - 1, cells->columnCount() - 1));
    widenColumnsToTexts();
    SG_Main->setUpdatesEnabled(true);
    showTotals();
}

void ProductLineFrame::showTitles()
{
    if (m_model->extended()) {
        const QList<LineColumn> &cols = m_model->columns();
        for (int c = 0; c < cols.size(); ++c) {
            // The cell is written first because the next line uses its item without a check.
            FormBits::setCell(SG_Main, 0, c, cols.at(c).title);
            SG_Main->item(0, c)->setBackground(palette().button());
        }
        SG_Main->setRowHeight(0, 16);
        // The prompt sits in row 1, which belongs to no line while the model is empty, so
        // lineOfRow still answers -1 there.
        if (m_model->lineCount() == 0) {
            const int name = LineColumnCatalogue::indexOf(cols, QStringLiteral("sName"));
            if (name >= 0)
                FormBits::setCell(SG_Main, 1, name, QStringLiteral("点击选产品>>>"));
        }
        return;
    }
    for (int c = 0; c < ProductLineModel::ClassicColumns; ++c) {
        FormBits::setCell(SG_Main, kClassicTitleRow, c, classicTitles().at(c));
        SG_Main->item(kClassicTitleRow, c)->setBackground(palette().button());
    }
    // These two overrides come after the loop, which has just put the standard titles back.
    // Stock-out bills and sales contracts fall under both: they can show the cost title in column
    // 15 and have a blank title in column 13.
    if (ShowCost == 1 && inList(ModuleNo, {SalesBill, OwnSalesBills, StockOut, SalesContract}))
        FormBits::setCell(SG_Main, kClassicTitleRow, 15, QStringLiteral("成本单价"));
    if (inList(ModuleNo, {GoodsReturn, StockIn, StockOut, SalesContract, PurchaseContract}))
        FormBits::setCell(SG_Main, kClassicTitleRow, 13, QString());
}

void ProductLineFrame::fitMoneyColumns()
{
    // Sized for the widest amount rather than for the figures shown now:
    // a figure typed later shows whole too.
    for (int c = 0; c < SG_Main->columnCount(); ++c) {
        // Asks by field rather than by column number, so the same loop serves the classic and the
        // extended layout.
        if (ProductLineModel::isMoneyField(fieldOfColumn(c)))
            AmountBox::fitColumn(SG_Main, c);
    }
}

void ProductLineFrame::widenColumnsToTexts()
{
    // Comes first so that the width read as laid out below already includes the room for amounts.
    fitMoneyColumns();
    // The layouts' fixed widths were drawn for a narrower font: a price or
    // number cut to "…" cannot be read, so a shown column grows to its
    // widest text (never narrower than laid out, and a long name only so
    // far). The print list takes these widths too.
    constexpr int widest = 220;
    constexpr int padding = 10;
    const QFontMetrics fm(SG_Main->font());
    // Shaping a text to measure it is slow; the advances of its characters
    // one by one add up to its width, less what kerning takes off, at
    // little cost. Only the texts whose sum passes what the column already
    // needs are measured, widest first, so a column of a thousand lines
    // measures a few.
    const QFontMetricsF fractions(SG_Main->font());
    // One slot for each UTF-16 unit, with -1 for a character not measured yet; each character is
    // measured once per call, however often it occurs.
    std::vector<float> advances(0x10000, -1.0f);
    const auto bound = [&](const QString &text) {
        qreal w = 0;
        for (const QChar ch : text) {
            float &a = advances[ch.unicode()];
            // Half of a surrogate pair has no width of its own, so the font's widest character
            // stands in to keep the sum an upper estimate.
            if (a < 0)
                a = ch.isSurrogate() ? float(fractions.maxWidth()) : float(fractions.horizontalAdvance(ch));
            w += a;
        }
        return qRound(w) + padding;
    };
    // The classic grid's rows above the titles are hidden and must not influence the widths.
    const int first = m_model->extended() ? 0 : kClassicTitleRow;
    QList<std::pair<int, QString>> candidates;
    for (int c = 0; c < SG_Main->columnCount(); ++c) {
        const int laid = SG_Main->columnWidth(c);
        if (SG_Main->isColumnHidden(c) || laid < 1)
            continue;
        // A column laid out wider than 220 keeps its width: laid at 300, its cap is 300 and not
        // 220.
        const int cap = qMax(widest, laid);
        candidates.clear();
        for (int r = first; r < SG_Main->rowCount(); ++r) {
            if (const QTableWidgetItem *it = SG_Main->item(r, c)) {
                const QString text = it->text();
                const int most = bound(text);
                if (most > laid)
                    candidates.append({most, text});
            }
        }
        std::sort(candidates.begin(), candidates.end(),
                  [](const auto &a, const auto &b) { return a.first > b.first; });
        int need = laid;
        for (const auto &[most, text] : std::as_const(candidates)) {
            // The list is sorted by estimate, so the first text that cannot pass the current need
            // ends the search. With estimates 130, 118 and 90 and a first text that measures 125
            // with padding, 118 is already covered and neither it nor 90 is measured.
            if (most <= need || need >= cap)
                break;
            need = qMax(need, fm.horizontalAdvance(text) + padding);
        }
        if (need > laid)
            SG_Main->setColumnWidth(c, qMin(need, cap));
    }
}

// Copies the model's totals and currency into the bottom panel and decides whether the money boxes
// show. It computes nothing itself, so the model has to be up to date beforehand.
void ProductLineFrame::showTotals()
{
    Edt_fTotalNumber->setText(m_model->GetTotal(4));
    Edt_fTotalMoney->setText(m_model->GetTotal(2));
    Edt_fRealTotalMoney->setText(m_model->GetTotal(3));
    // The model is the source here; the blocked signals keep the box from writing the same
    // currency back.
    if (CBB_MoneyType->currentText() != m_model->Currency) {
        CBB_MoneyType->blockSignals(true);
        CBB_MoneyType->setEditText(m_model->Currency);
        CBB_MoneyType->blockSignals(false);
    }
    // This test covers extended stock bills only. In the classic grid the same setting works
    // through m_moneyTotalsShown, which LayoutClassicGrid and SetPriceColumns set.
    const bool hideMoney = m_model->extended() && (ModuleNo == StockIn || ModuleNo == StockOut)
                           && session().ShowStockBillPrices == 0;
    const bool shown = m_moneyTotalsShown && !hideMoney;
    for (QWidget *w : std::initializer_list<QWidget *>{Lbl_Total, Edt_fTotalMoney, Lbl_DisTotal, Edt_fRealTotalMoney})
        w->setVisible(shown);
}

// ---- classic operations ---------------------------------------------------

void ProductLineFrame::InitClassicGrid(int, int)
{
    // Does nothing under the extended mode setting, so hosts may call it without asking for the
    // mode first.
    if (session().ExtendedLineMode == 1)
        return;
    m_model->setLineMode(ClassicLines);
    syncModel();
    // Emptying the model would otherwise trigger a drawing before the grid below has its classic
    // columns.
    m_showing = true;
    m_model->setLines({});
    m_showing = false;
    SG_Main->clear();
    SG_Main->setColumnCount(ProductLineModel::ClassicColumns);
    SG_Main->setRowCount(kClassicFirstLine);
    for (int r = 0; r < kClassicTitleRow; ++r)
        SG_Main->setRowHidden(r, true);
    SG_Main->setRowHeight(kClassicTitleRow, 16);
    fillCurrencies();
    // Widths are laid out while the grid has no lines; the showLines at the end then draws titles
    // and totals for the empty document.
    LayoutClassicGrid(LayoutPlain, 0);
    SpEdt_Number->hide();
    showLines();
}

bool ProductLineFrame::BindDocument(int DocumentId, int ModuleNo_, const QString &LineTable)
{
    if (LineTable.trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("没有找到查询表!"));
        return false;
    }
    // Set before the grid may be initialised below, because the classic layout chooses its columns
    // by module.
    ModuleNo = ModuleNo_;
    // A document that binds its lines before laying out the classic grid
    // would have them drawn into a grid without columns.
    if (session().ExtendedLineMode != ExtendedLines && SG_Main->columnCount() < ProductLineModel::ClassicColumns)
        InitClassicGrid(0, 0);
    syncModel();
    // The current row, the unshipped editing state and any open editor refer to the previous
    // document's lines, so they are dropped before the model loads new ones.
    CurrentRow = -1;
    UnshippedEditable = -1;
    hideEditors();
    const StoreResult r = m_model->bindDocument(DocumentId, ModuleNo_, LineTable);
    RecordEditor::tell(r);
    return r.ok();
}

void ProductLineFrame::LoadLines(int SourceId, int SourceModuleNo, int LoadMode, const QString &SourceTable)
{
    syncModel();
    RecordEditor::tell(m_model->loadLines(SourceId, SourceModuleNo, LoadMode, SourceTable));
}

// Does the same saving as writeLines, but passes the result to RecordEditor::tell and returns only
// success or failure. Callers that need the StoreResult itself use writeLines.
bool ProductLineFrame::SaveLines(int DocumentId, int ModuleNo_, const QString &Reserve2, const QDateTime &Date,
                                const QString &SortName, const QString &SortNo, const QString &SortInfo,
                                const QString &LineTable, int LineModuleNo)
{
    const StoreResult r = writeLines({DocumentId, ModuleNo_, Reserve2, Date, SortName, SortNo, SortInfo, LineTable,
                                      LineModuleNo});
    RecordEditor::tell(r);
    return r.ok();
}

// Saves what the model holds, not the cells. Complete values have already reached the model while
// they were typed, so the editors can simply be closed.
StoreResult ProductLineFrame::writeLines(const LineSaveArgs &args)
{
    hideEditors();
    syncModel();
    return m_model->saveLines(args);
}

// Sets the classic column widths from the module, the session's discount and stock price settings,
// and LayoutCode. Later steps override earlier ones, so their order decides which columns end up
// hidden. Returns 0 on every path.
int ProductLineFrame::LayoutClassicGrid(int LayoutCode, int FixHeader)
{
    if (session().ExtendedLineMode == 1)
        return 0;
    SG_Main->setColumnCount(ProductLineModel::ClassicColumns);
    for (int c = 0; c < 3; ++c)
        SG_Main->setColumnHidden(c, true);
    // -1 hides a column, the same value LayoutExtendedGrid passes for a column that is not shown.
    static const int widths[ProductLineModel::ClassicColumns] = {-1, -1, -1, 17, 108, 110, 58, 30, 40, 46, 46, 68, 68, 48, -1, -1};
    for (int c = 3; c < ProductLineModel::ClassicColumns; ++c)
        FormBits::setWidth(SG_Main, c, widths[c]);
    // The lower limit of 600 keeps the widths computed from it sensible while the viewport is
    // still small.
    const int gridWidth = qMax(SG_Main->viewport()->width(), 600);
    if (session().ShowDiscount == 0) {
        FormBits::setWidth(SG_Main, 9, 52);
        FormBits::setWidth(SG_Main, 11, 78);
        FormBits::setWidth(SG_Main, 10, -1);
        FormBits::setWidth(SG_Main, 12, -1);
        // The name column gets what the others leave. At grid width 600 that is 600 - 17 - 108 -
        // 14 - 180 - 78 = 203, and never below 60.
        FormBits::setWidth(SG_Main, 5, qMax(60, gridWidth - 17 - 108 - 14 - (58 + 30 + 40 + 52) - 78));
    } else {
        FormBits::setWidth(SG_Main, 10, 46);
        FormBits::setWidth(SG_Main, 12, 68);
    }
    // Reset each time, since an earlier layout for another module may have switched the money
    // totals off.
    m_moneyTotalsShown = true;
    // Comes after the discount step because it hides columns 9 to 12 whatever that step chose. The
    // freed room goes to model, quantity and name: at grid width 600 the name gets 299.
    if (inList(ModuleNo, {StockIn, StockOut, StockInLines, StockOutLines}) && session().ShowStockBillPrices == 0) {
        for (int c = 9; c <= 12; ++c)
            FormBits::setWidth(SG_Main, c, -1);
        FormBits::setWidth(SG_Main, 6, 78);
        FormBits::setWidth(SG_Main, 8, 58);
        FormBits::setWidth(SG_Main, 5, qMax(60, gridWidth - 17 - 108 - 78 - 30 - 58 - 10));
        m_moneyTotalsShown = false;
    }
    // Cost stays hidden unless the module list and ShowCost both allow it just below.
    FormBits::setWidth(SG_Main, 15, -1);
    if (inList(ModuleNo, {GoodsReturn, StockIn, StockOut, SalesContract, PurchaseContract}))
        FormBits::setWidth(SG_Main, 13, -1);
    if (inList(ModuleNo, {SalesBill, OwnSalesBills, StockOut, SalesContract}) && ShowCost == 1)
        FormBits::setWidth(SG_Main, 15, 58);
    if (LayoutCode == LayoutAfterPrint || LayoutCode == LayoutAfterPrintNoCost) {
        hideEditors();
        Edt_Input->clear();
        SpEdt_Number->clear();
        // Has to follow the module rules above, which may have just shown the unshipped or the
        // cost column.
        if (LayoutCode == LayoutAfterPrintNoCost) {
            FormBits::setWidth(SG_Main, 13, -1);
            FormBits::setWidth(SG_Main, 15, -1);
        }
    }
    // Rows 0 to 3 stay above the lines while scrolling once lines exist.
    Q_UNUSED(FixHeader);
    // A differing row count means the lines have not been drawn yet; with 3 lines, 7 rows are
    // expected. showLines then does titles, widths and totals as well, so nothing remains to be
    // done here.
    if (SG_Main->rowCount() != kClassicFirstLine + m_model->lineCount()) {
        showLines();
        return 0;
    }
    // The grid already shows the lines: only the widths and the titles,
    // which follow the module, change.
    showTitles();
    widenColumnsToTexts();
    showTotals();
    return 0;
}

// Switches the classic price columns: mode 0 shows price and total, mode 1 adds the discounted
// price and total, mode 2 hides all four along with the money totals. Other modes change nothing.
// Unlike LayoutClassicGrid it leaves columns 13 and 15 alone.
void ProductLineFrame::SetPriceColumns(int Mode)
{
    if (session().ExtendedLineMode == 1)
        return;
    const int gridWidth = qMax(SG_Main->viewport()->width(), 600);
    if (Mode == 0) {
        FormBits::setWidth(SG_Main, 9, 52);
        FormBits::setWidth(SG_Main, 11, 78);
        FormBits::setWidth(SG_Main, 10, -1);
        FormBits::setWidth(SG_Main, 12, -1);
        FormBits::setWidth(SG_Main, 5, qMax(60, gridWidth - 17 - 108 - 8 - (58 + 30 + 40 + 52) - 78));
        m_moneyTotalsShown = true;
    } else if (Mode == 1) {
        for (int c : {9, 10})
            FormBits::setWidth(SG_Main, c, 46);
        for (int c : {11, 12})
            FormBits::setWidth(SG_Main, c, 68);
        // At grid width 600 the eight other columns and the margin take 489, which leaves 111 for
        // the name.
        FormBits::setWidth(SG_Main, 5, qMax(60, gridWidth - 17 - 108 - 8 - (58 + 30 + 40 + 46 + 46 + 68 + 68)));
        m_moneyTotalsShown = true;
    } else if (Mode == 2) {
        for (int c = 9; c <= 12; ++c)
            FormBits::setWidth(SG_Main, c, -1);
        FormBits::setWidth(SG_Main, 6, 78);
        FormBits::setWidth(SG_Main, 8, 58);
        FormBits::setWidth(SG_Main, 5, qMax(60, gridWidth - 17 - 108 - 78 - 30 - 58 - 10));
        m_moneyTotalsShown = false;
    } else {
        return;
    }
    // Runs after the mode's widths are set, since those figures take no account of how wide an
    // amount can be.
    fitMoneyColumns();
    showTotals();
}

void ProductLineFrame::RecalcTotals(int Row)
{
    // A disabled bottom panel locks the lines: editing, searching and exchange conversion test it
    // as well, and the totals then stay as they are.
    if (!Pnl_BotEdit->isEnabled())
        return;
    syncModel();
    // A title row or a row without a line becomes -1, which is also what is passed elsewhere when
    // no single line is meant.
    m_model->recalc(lineOfRow(Row));
}

void ProductLineFrame::ClearPostedQuantities(int Column)
{
    // The caller names a column, and only the posted column of the current layout has an effect;
    // in the classic grid that is column 1.
    const int posted = m_model->extended() ? LineColumnCatalogue::PostedColumn : 1;
    if (Column != posted)
        return;
    QList<std::pair<int, ProductLine>> cleared;
    for (int i = 0; i < m_model->lineCount(); ++i) {
        // Each line is changed as a copy, and all of them go back to the model in one call after
        // the loop.
        ProductLine l = m_model->line(i);
        l.posted = QStringLiteral("0");
        cleared.append({i, std::move(l)});
    }
    m_model->replaceLines(cleared);
}

void ProductLineFrame::ClearPostedQuantitiesExtended(int Column)
{
    ClearPostedQuantities(Column);
}

// Action 1 opens the unshipped column for editing, -1 closes it, and 2 saves and then closes it by
// calling the method again with -1. Other actions are ignored.
void ProductLineFrame::EditUnshippedQuantities(int ModuleNo_, int Action)
{
    if (Action == 1 || Action == -1) {
        UnshippedEditable = Action;
        hideEditors();
        // The redraw brings the colour of column 13 in line with the new state; SG_MainSelectCell
        // reads the same field to decide whether the column gets an editor.
        showLines();
        return;
    }
    if (Action != 2)
        return;
    hideEditors();
    if (ModuleNo_ == SalesBill) {
        if (!m_model->saveUnshippedQuantities()) {
            Dialogs::error(QStringLiteral("保存数据库出错!"));
            // Leaves UnshippedEditable as it was, so the user can go on editing and try the save
            // again.
            return;
        }
    }
    Dialogs::info(QStringLiteral("修改未出库数量成功!"));
    EditUnshippedQuantities(ModuleNo_, -1);
}

// ---- both modes -----------------------------------------------------------

void ProductLineFrame::GetTotal(int Index, QString &Text) const
{
    Text = m_model->GetTotal(Index);
}

void ProductLineFrame::SetCurrencyVisible(bool Visible)
{
    CBB_MoneyType->setVisible(Visible);
}

void ProductLineFrame::ConvertExchangeRate(int Direction, double Rate)
{
    if (!Pnl_BotEdit->isEnabled())
        return;
    syncModel();
    RecordEditor::tell(m_model->convertExchangeRate(Direction, Rate));
}

// Rebuilds the model's lines from the cell texts, the reverse of showLines. It is needed wherever
// something other than the model wrote into the grid, such as the product picker.
void ProductLineFrame::takeLinesFromGrid()
{
    const bool ext = m_model->extended();
    QList<ProductLine> read;
    for (int r = firstLineRow(); r < SG_Main->rowCount(); ++r) {
        ProductLine l;
        bool any = false;
        // A row counts as used when at least one of its cells holds more than blanks; unused rows
        // are dropped and do not end the reading.
        for (int c = 0; c < SG_Main->columnCount(); ++c)
            any = any || !FormBits::cell(SG_Main, r, c).trimmed().isEmpty();
        if (!any)
            continue;
        if (ext) {
            l.id = FormBits::cell(SG_Main, r, LineColumnCatalogue::IdColumn);
            l.link = FormBits::cell(SG_Main, r, LineColumnCatalogue::LinkColumn);
            l.stock = FormBits::cell(SG_Main, r, LineColumnCatalogue::StockColumn);
            l.posted = FormBits::cell(SG_Main, r, LineColumnCatalogue::PostedColumn);
            l.rowNo = FormBits::cell(SG_Main, r, LineColumnCatalogue::RowNoColumn);
        } else {
            // The hidden classic columns 0 to 2 and 14 carry values that have no product field, so
            // they are read by position.
            l.id = FormBits::cell(SG_Main, r, 0);
            l.posted = FormBits::cell(SG_Main, r, 1);
            l.link = FormBits::cell(SG_Main, r, 2);
            l.rowNo = FormBits::cell(SG_Main, r, 3);
            l.stock = FormBits::cell(SG_Main, r, 14);
            // A row with a product number but no id is a new line. It needs "0", because an empty
            // id means that there is no line at all.
            if (l.id.isEmpty() && !FormBits::cell(SG_Main, r, 4).trimmed().isEmpty())
                l.id = QStringLiteral("0");
        }
        for (int c = 0; c < SG_Main->columnCount(); ++c) {
            // Columns without a field are the ones read by position above.
            const QString f = fieldOfColumn(c);
            if (!f.isEmpty())
                l.setValue(f, FormBits::cell(SG_Main, r, c));
        }
        // Lines already held keep the quantity their unshipped count was based on.
        for (const ProductLine &old : m_model->lines()) {
            // Matching is limited to saved ids because all new lines share "0" and would take over
            // each other's quantity.
            if (l.isSaved() && old.id == l.id)
                l.savedQuantity = old.savedQuantity;
        }
        if (!l.isSaved())
            l.savedQuantity = l.posted;
        read << l;
    }
    m_model->takeLines(read);
}

void ProductLineFrame::SBtn_AddProClick()
{
    syncModel();
    hideEditors();
    // The picker is given the grid itself and works on its cells, not on the model.
    const int result = ProductLinePicker::pick(CustomerId, CustomerModuleNo, ModuleNo, 0, 0, QString::fromLatin1(ProductTable),
                                               m_model->LineTable, SG_Main, ShowCost);
    // Drawing the model again replaces whatever a pick that ended with a negative result left in
    // the cells.
    if (result < 0) {
        showLines();
        return;
    }
    takeLinesFromGrid();
    emit productsPicked();
}

void ProductLineFrame::SBtn_DelClick()
{
    syncModel();
    const bool ext = m_model->extended();
    // CurrentRow is the row SG_MainSelectCell last noted; it may be a title or blank row, which is
    // refused here.
    const int line = lineOfRow(CurrentRow);
    if (CurrentRow < firstLineRow() || line < 0) {
        Dialogs::info(QStringLiteral("请选择要删除的行!"));
        return;
    }
    const QString question = ext ? QStringLiteral("你确定要删除吗?删除后不可恢复!")
                                 : QStringLiteral("你确定要删除吗?删除后不可恢复!\"是\"-删除,\"否\"-取消");
    if (!Dialogs::okOrCancel(question, QStringLiteral("提示"), true))
        return;
    SG_Main->setFocus();
    // An open editor remembers its row by number, and after the removal that number would stand
    // for the following line.
    hideEditors();
    // Only a saved line in the extended grid can lead to a second question; a new line goes after
    // the first one.
    if (ext && m_model->line(line).isSaved()) {
        const ProductLine &l = m_model->line(line);
        const bool shipped = (ModuleNo == SalesBill || ModuleNo == OwnSalesBills)
                             && LineNumber::valueOf(l.value(QStringLiteral("funProCout"))) < LineNumber::valueOf(l.posted);
        if (!shipped
            && !Dialogs::confirm(QStringLiteral("您已经保存过当前明细记录\n您确定要删除，可能影响相关单据？确认"),
                                 QStringLiteral("警告！"), true, true))
            return;
    }
    const StoreResult removed = m_model->removeLine(line);
    RecordEditor::tell(removed);
    // The following line moves up into the current row, so the row stays valid unless the last
    // line was removed. With 3 classic lines, deleting row 6 leaves rows 4 and 5, and the
    // selection is cleared.
    if (removed.ok() && CurrentRow >= firstLineRow() + m_model->lineCount())
        CurrentRow = -1;
}

// ---- extended operations ----------------------------------------------------

void ProductLineFrame::InitExtendedGrid(const QString &LineTable, int, int Reset)
{
    // Comes first because the column list and the first line row both depend on the line mode.
    m_model->setLineMode(ExtendedLines);
    syncModel();
    const bool discount = session().ProductLineColumns.on(2);
    if (!discount)
        Lbl_DisTotal->setText(ModuleNo == StockIn ? QStringLiteral("应付总额：") : QStringLiteral("应收总额："));
    // Drawing waits for LayoutExtendedGrid, which first gives the grid its columns.
    m_showing = true;
    m_model->initExtended(LineTable, Reset);
    m_showing = false;
    // A document that starts with an empty grid (Reset 1) still needs the
    // column list: without it no column would be laid out and the hidden
    // line values would show as columns.
    if (Reset == 0 || LV_ListTitleSet->topLevelItemCount() == 0) {
        fillCurrencies();
        BuildColumnCatalogue(LV_ListTitleSet);
    }
    LayoutExtendedGrid(SG_Main, LV_ListTitleSet);
}

// Writes the model's columns into the list, one item each. The positions are an agreement with
// LayoutExtendedGrid: 0 tick, 2 title, 4 width, 5 field, 6 editor kind. OpenQuickSearch adds its
// own item in the same layout.
void ProductLineFrame::BuildColumnCatalogue(QTreeWidget *Columns)
{
    Columns->clear();
    for (const LineColumn &c : m_model->columns()) {
        auto *it = new QTreeWidgetItem(Columns);
        it->setData(0, Qt::UserRole, -1);
        it->setCheckState(0, c.shown ? Qt::Checked : Qt::Unchecked);
        it->setText(1, QStringLiteral("-1"));
        it->setText(2, c.title);
        it->setText(3, QString());
        it->setText(4, QString::number(c.width));
        it->setText(5, c.field);
        it->setText(6, c.editorKind);
    }
}

// Applies the column list to the model and the grid: ticks and widths decide what is visible, and
// the item order decides the column numbers. An empty list changes nothing.
void ProductLineFrame::LayoutExtendedGrid(QTableWidget *Grid, QTreeWidget *Columns)
{
    if (Columns->topLevelItemCount() == 0)
        return;
    bool anyChecked = false;
    for (int i = 0; i < Columns->topLevelItemCount(); ++i)
        anyChecked = anyChecked || Columns->topLevelItem(i)->checkState(0) == Qt::Checked;
    if (!anyChecked) {
        for (int i = 0; i < Columns->topLevelItemCount(); ++i)
            Columns->topLevelItem(i)->setCheckState(0, Qt::Checked);
        return;
    }
    QList<LineColumn> cols;
    for (int i = 0; i < Columns->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *it = Columns->topLevelItem(i);
        cols << LineColumn{it->text(2), it->text(4).toInt(), it->text(5), it->text(6), it->checkState(0) == Qt::Checked};
    }
    // The model gets the columns before the drawing below, since showLines takes the column count
    // and the cell texts from it.
    m_model->setColumns(cols);
    Grid->setColumnCount(int(cols.size()));
    for (int c = 0; c < cols.size(); ++c) {
        // Hidden columns stay in the grid at width -1, so column numbers still match the model's
        // list and the hidden line values can be read back.
        const bool shown = cols.at(c).shown && cols.at(c).width >= 0;
        FormBits::setWidth(Grid, c, shown ? cols.at(c).width : -1);
    }
    Grid->verticalHeader()->setDefaultSectionSize(18);
    showLines();
    // The name takes the room the other columns leave, counted after they
    // grew to their texts.
    const int name = LineColumnCatalogue::indexOf(cols, QStringLiteral("sName"));
    if (name < 0 || Grid->isColumnHidden(name) || Grid->columnWidth(name) < 1)
        return;
    // Starts from the name's laid out width, not the width it has grown to. In a panel of 800 with
    // 500 taken by the others and a name of 110, 190 is free and the name becomes 290, unless its
    // text already made it wider.
    int used = cols.at(name).width;
    for (int c = 0; c < cols.size(); ++c) {
        if (c != name && !Grid->isColumnHidden(c))
            used += Grid->columnWidth(c);
    }
    const int free = Pnl_ProLit->width() - used;
    if (free > 10)
        Grid->setColumnWidth(name, qMax(Grid->columnWidth(name), cols.at(name).width + free - 10));
}

bool ProductLineFrame::LoadLinesExtended(int SourceId, int SourceModuleNo, int LoadMode, const QString &SourceTable)
{
    syncModel();
    const StoreResult r = m_model->loadLines(SourceId, SourceModuleNo, LoadMode, SourceTable);
    RecordEditor::tell(r);
    return r.ok();
}

bool ProductLineFrame::SaveLinesExtended(int DocumentId, int ModuleNo_, const QString &Reserve2, int,
                                        const QDateTime &Date, const QString &SortName, const QString &SortNo,
                                        const QString &SortInfo, const QString &LineTable, int LineModuleNo)
{
    return SaveLines(DocumentId, ModuleNo_, Reserve2, Date, SortName, SortNo, SortInfo, LineTable, LineModuleNo);
}

void ProductLineFrame::RecalcTotalsExtended(QTableWidget *Grid, QTreeWidget *, int Mode)
{
    syncModel();
    if (Grid == SG_Main) {
        // The recalc below draws the lines taken; each drawing measures every cell.
        m_showing = true;
        // Picks up texts that were written straight into the cells, so the recalculation works on
        // what the grid shows.
        takeLinesFromGrid();
        m_showing = false;
    }
    // Mode 0 passes the line of the current row; any other mode passes -1.
    m_model->recalc(Mode == 0 ? lineOfRow(CurrentRow) : -1);
}

void ProductLineFrame::OpenQuickSearch()
{
    if (!Pnl_BotEdit->isEnabled() || !SBtn_AddPro->isEnabled())
        return;
    syncModel();
    // The popup is one shared instance that may last have served another frame, so its model,
    // module, rights and columns are all set again on each opening.
    ProductSearchPopup *popup = ProductSearchPopup::instance();
    popup->Lines = m_model;
    popup->ModuleNo = ModuleNo;
    popup->RightsText = RightsText;
    popup->Tag = SG_Main->currentRow();
    QTreeWidget *list = popup->columns();
    list->clear();
    // Items are cloned because a tree item belongs to one tree only; moving them would empty this
    // frame's own list.
    for (int i = 0; i < LV_ListTitleSet->topLevelItemCount(); ++i)
        list->addTopLevelItem(LV_ListTitleSet->topLevelItem(i)->clone());
    auto *stock = new QTreeWidgetItem(list);
    stock->setCheckState(0, Qt::Checked);
    stock->setText(2, QStringLiteral("当前库存"));
    stock->setText(4, QStringLiteral("78"));
    stock->setText(5, QStringLiteral("fwhnow"));
    stock->setText(6, QStringLiteral("1"));
    // Comes once the list is complete, with the stock column as its last entry.
    popup->LayoutResultGrid();
    QTableWidgetItem *current = SG_Main->currentItem();
    // Without a current item the rectangle is empty and its bottom is -1, which puts the popup
    // just under the top edge of the grid.
    const QRect cellRect = current ? SG_Main->visualItemRect(current) : QRect();
    const QPoint at = SG_Main->viewport()->mapToGlobal(QPoint(SG_Main->columnWidth(6), cellRect.bottom()));
    popup->move(at + QPoint(2, 2));
    popup->show();
    popup->searchBox()->setFocus();
}

// ---- in-place editing -------------------------------------------------------

void ProductLineFrame::hideEditors()
{
    for (QLineEdit *e : {Edt_Input, SpEdt_Number, Edit_SZINPUt, SpEdt_SZIn})
        e->hide();
}

// Opens an editor over a cell, filled with its text, and records what a later commit or restore
// needs. If the cell has no visible area, as with a missing item, the editor is hidden instead.
void ProductLineFrame::placeEditor(QLineEdit *editor, int row, int column)
{
    QTableWidgetItem *it = SG_Main->item(row, column);
    const QRect r = it ? SG_Main->visualItemRect(it) : QRect();
    if (r.isEmpty()) {
        editor->hide();
        return;
    }
    const bool spin = editor == SpEdt_Number;
    editor->setGeometry(spin ? r.adjusted(1, 1, -1, -1) : r);
    // An empty unshipped cell starts from "0", written into the cell first because the editor's
    // text is read from there.
    if (spin && FormBits::cell(SG_Main, row, column).isEmpty())
        FormBits::setCell(SG_Main, row, column, QStringLiteral("0"));
    editor->setText(FormBits::cell(SG_Main, row, column));
    EditOldValue = editor->text();
    const int line = lineOfRow(row);
    // The whole line is kept, not just the cell, because one accepted figure may change other
    // fields of the line that a refusal then has to put back.
    m_lineBeforeEdit = line >= 0 ? m_model->line(line) : ProductLine();
    // The editor carries its own position: by the time it is committed, the grid's current cell
    // may already be another one.
    editor->setProperty("row", row);
    editor->setProperty("column", column);
    editor->show();
    editor->raise();
    editor->setFocus();
    editor->selectAll();
}

// Notes the current row and opens the editor that fits the cell, if there is one. Both the change
// of the current cell and a click lead here, and the row is negative when the grid has no current
// cell.
void ProductLineFrame::SG_MainSelectCell(int row, int column)
{
    if (!Pnl_BotEdit->isEnabled() || row < 0 || column < 0)
        return;
    if (m_model->extended()) {
        // Set before the checks below, so CurrentRow can also point at a title or blank row;
        // SBtn_DelClick and RecalcTotalsExtended translate it through lineOfRow.
        CurrentRow = row;
        hideEditors();
        SpEdt_SZIn->setText(QStringLiteral("0"));
        Edit_SZINPUt->clear();
        if (row < 1 || lineOfRow(row) < 0 || FormBits::cell(SG_Main, row, LineColumnCatalogue::RowNoColumn).isEmpty())
            return;
        // value() gives a default entry for a column outside the list; its empty kind opens no
        // editor.
        const QString kind = m_model->columns().value(column).editorKind;
        if (kind == QLatin1String("1"))
            placeEditor(SpEdt_SZIn, row, column);
        else if (kind == QLatin1String("3"))
            placeEditor(Edit_SZINPUt, row, column);
        return;
    }
    if (row <= 2)
        return;
    CurrentRow = row;
    Edt_Input->hide();
    SpEdt_Number->hide();
    if (row < kClassicFirstLine || lineOfRow(row) < 0)
        return;
    // Quantity, price and discounted price are always editable here; the unshipped count only
    // after EditUnshippedQuantities was called with action 1.
    if (column >= 8 && column <= 10)
        placeEditor(Edt_Input, row, column);
    else if (column == 13 && UnshippedEditable == 1)
        placeEditor(SpEdt_Number, row, column);
}

// Takes an editor's text into its line. It runs on each keystroke with refuseAloud false and once
// more with true when the editor is left or a key moves on.
void ProductLineFrame::commitEditor(QLineEdit *editor, bool refuseAloud)
{
    const int row = editor->property("row").toInt();
    const int column = editor->property("column").toInt();
    const int line = lineOfRow(row);
    const QString field = fieldOfColumn(column);
    if (line < 0 || field.isEmpty())
        return;
    const QString text = editor->text();
    // While typing, only complete values reach the line; leaving the
    // editor checks what was typed and tells the user when it is refused.
    if (!refuseAloud && (text.trimmed().isEmpty() || !LineNumber::parse(text, nullptr))
        && ProductLineModel::isNumberField(field))
        return;
    // Text fields follow the typing only in Edit_SZINPUt; another editor standing on one is
    // committed when it is left.
    if (!refuseAloud && !ProductLineModel::isNumberField(field) && editor != Edit_SZINPUt)
        return;
    // Leaving a cell without a change causes no recalculation and no cellEdited signal.
    if (refuseAloud && text == m_model->line(line).value(field))
        return;
    QString refusal;
    // Holds back the full redraw for each keystroke; on success the edited row and the totals are
    // drawn below instead.
    m_showing = true;
    const bool ok = m_model->setText(line, field, text, &refusal);
    m_showing = false;
    if (!ok) {
        // A figure beyond the limit is refused as it is typed; anything else
        // refused when the editor is left. Either way the cell keeps the
        // value it had when the editor opened, not the part of the text
        // typed so far.
        if (refuseAloud || refusal == ProductLineModel::tooLargeText()) {
            restoreEditedLine(editor, line, field);
            if (!refusal.isEmpty())
                Dialogs::info(refusal);
        }
        return;
    }
    fillRow(row);
    showTotals();
    emit cellEdited();
}

void ProductLineFrame::restoreEditedLine(QLineEdit *editor, int line, const QString &field)
{
    // Only onto the line the editor opened on (new lines share the id "0").
    const ProductLine &now = m_model->line(line);
    if (m_lineBeforeEdit.isLine() && now.id == m_lineBeforeEdit.id && now.rowNo == m_lineBeforeEdit.rowNo
        && now.value(QStringLiteral("sNo")) == m_lineBeforeEdit.value(QStringLiteral("sNo")) && now != m_lineBeforeEdit) {
        m_showing = true;
        // Other fields of the line may have followed the partial figure, so the whole line is
        // replaced and the totals are then recalculated, with m_showing holding back the full
        // redraw.
        m_model->replaceLines({{line, m_lineBeforeEdit}});
        m_model->recalc(-1);
        m_showing = false;
        fillRow(firstLineRow() + line);
        showTotals();
        emit cellEdited();
    }
    // The editor shows what the line now holds, also when nothing was restored, and its signals
    // stay silent meanwhile.
    editor->blockSignals(true);
    editor->setText(m_model->line(line).value(field));
    editor->selectAll();
    editor->blockSignals(false);
}

// Moves between cells with the arrow and Enter keys and returns whether it used the key. Left and
// Right therefore leave the cell rather than move the cursor inside the text.
bool ProductLineFrame::editorKey(QLineEdit *editor, int key)
{
    const int row = SG_Main->currentRow();
    const int column = SG_Main->currentColumn();
    const int last = firstLineRow() + m_model->lineCount() - 1;
    int r = row, c = column;
    const bool ext = m_model->extended();
    const bool textEditor = editor == Edit_SZINPUt;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right:
        if (ext) {
            // Enter on the last line stays there, yet what was typed is
            // taken or refused aloud as when the cell is left.
            if (row >= last) {
                commitEditor(editor, true);
                return true;
            }
            // In the extended grid the text editor goes down its column, while the number editor
            // goes to the next column.
            if (textEditor)
                ++r;
            else
                ++c;
        } else if (editor == SpEdt_Number) {
            ++c;
        } else if (column == 10) {
            // From the discounted price the classic grid wraps to the quantity of the next line,
            // and from the last line to the first. With 3 lines, row 5 leads to row 6 and row 6
            // back to row 4.
            c = 8;
            r = row >= last ? kClassicFirstLine : row + 1;
        } else {
            ++c;
        }
        break;
    case Qt::Key_Left:
        // Stops at column 6 in the extended grid and at the quantity, column 8, in the classic
        // one.
        if (column >= (ext ? 7 : 9))
            --c;
        break;
    case Qt::Key_Up:
        // Keeps the cursor off the title row: the first line is row 1 in the extended grid and row
        // 4 in the classic one.
        if (row >= (ext ? 2 : 5))
            --r;
        break;
    case Qt::Key_Down:
        if (row < last)
            ++r;
        break;
    default:
        return false;
    }
    // Commits before moving, because the new cell may use the same editor and would replace its
    // text and its stored position. The grid takes the focus before the move so that an editor
    // opened there can keep it.
    commitEditor(editor, true);
    SG_Main->setFocus();
    SG_Main->setCurrentCell(r, c);
    return true;
}

bool ProductLineFrame::eventFilter(QObject *watched, QEvent *event)
{
    auto *editor = qobject_cast<QLineEdit *>(watched);
    if (editor && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool inCell = editor == Edt_Input || editor == SpEdt_Number || editor == SpEdt_SZIn
                            || editor == Edit_SZINPUt;
        // Only the four cell editors move between cells; the total boxes share this filter just
        // for the check of typed characters.
        if (inCell && editorKey(editor, k->key()))
            return true;
        const bool numeric = editor != Edit_SZINPUt && editor != Edt_fTotalNumber;
        const QString t = k->text();
        // Only a single printable character is checked, against the text already there. Keys such
        // as Backspace carry no printable text and pass through to the editor.
        if (numeric && t.size() == 1 && t.at(0).isPrint() && !LineNumber::acceptsKey(editor->text(), t.at(0)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
