/*
 * Dialog for searching products, or contract clauses, and collecting the chosen ones as lines of a
 * document. The first show runs formShow, which reads the members set on the dialog beforehand,
 * such as ModuleNo, LineTable, CustomerId and SearchText, and lays out both grids. SearchRecords
 * fills the upper list, AddSelectedRecord checks its current row and copies it into the lines
 * grid, and small line edits floating over that grid change single cells. Changes to products end
 * in one of the two recalculation methods. The lines grid has a classic and an extended geometry,
 * and extended() decides which set of row and column numbers applies.
 */
#include "productpicker.h"
#include <celleditors.h>

#include "linecolumncatalogue.h"
#include "clauselines.h"
#include "formbits.h"
#include "linenumber.h"
#include <amountbox.h>
#include <moneyamount.h>
#include "productlinemodel.h"
#include "pickrules.h"
#include "productmodules.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <categorycombobox.h>
#include <clickwatcher.h>
#include <dialogs.h>
#include <formlauncher.h>
#include <rightsstring.h>
#include <session.h>
#include <substringsearch.h>
#include <baseinfostore.h>
#include <coremodules.h>
#include <waitcursor.h>
#include <usersettings.h>
#include <lookupcombofill.h>
#include <grouprights.h>
#include <rights.h>

using namespace ProductModules;

namespace {




bool inList(int v, std::initializer_list<int> l)
{
    return std::find(l.begin(), l.end(), v) != l.end();
}

// Registry value "qvprocpscatshow" and its kin read as a switch.
bool regOn(const QString &name)
{
    // Only the exact text "1" counts as on; anything else reads as off.
    return UserSettings::read(name) == QLatin1String("1");
}

void regSet(const QString &name, bool on)
{
    UserSettings::write(name, on ? QStringLiteral("1") : QStringLiteral("0"));
}

const QStringList &quantityMasks()
{
    // SBtn_SaveSetPoClick stores the position in this list, not the mask, and formShow reads it
    // back. The order is therefore part of the saved settings: a stored 2 means 0.00 here, so new
    // masks belong at the end.
    static const QStringList m = {QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00"),
                                  QStringLiteral("0.000"), QStringLiteral("0.0000")};
    return m;
}
const QStringList &moneyMasks()
{
    // Also saved by position, but in another order than the quantity masks: index 0 is 0.00, so
    // that an unset value, read as 0, gives two decimals, while a stored 3 gives whole numbers.
    static const QStringList m = {QStringLiteral("0.00"), QStringLiteral("0.000"), QStringLiteral("0.0000"),
                                  QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00000"),
                                  QStringLiteral("0.000000")};
    return m;
}

const QColor kLightYellow(0xFF, 0xFF, 0xB5);
} // namespace

ProductPicker::ProductPicker(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FmCurrency"));
    setWindowTitle(QStringLiteral("选择"));
    buildWindow();
}

ProductPicker::~ProductPicker()
{
    // A cell being edited must not write into the half-destroyed window as
    // it hides.
    CellEditors::dropOpen(this);
}

// Builds the widgets, connects them and last restores the remembered choices. It runs from the
// constructor, before the module, line table and customer are set on the dialog, so anything that
// depends on those is left to formShow.
void ProductPicker::buildWindow()
{
    resize(952, 538);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 2);
    outer->setSpacing(3);

    auto *top = new QHBoxLayout;
    top->setSpacing(4);
    Edt_Search = FormBits::named<QLineEdit>("Edt_Search", this);
    Edt_Search->setPlaceholderText(QStringLiteral("查询内容"));
    Edt_Search->setMinimumWidth(150);
    Edt_Search->installEventFilter(this);
    SBtn_Search = FormBits::named<QToolButton>("SBtn_Search", this);
    SBtn_Search->setText(QStringLiteral("查询"));
    RBtn_Dark = FormBits::named<QRadioButton>("RBtn_Dark", this, QStringLiteral("模糊"));
    RBtn_Exact = FormBits::named<QRadioButton>("RBtn_Exact", this, QStringLiteral("精确"));
    // Checked before the toggled handlers are connected, so that this default does not overwrite
    // the saved search setting.
    RBtn_Dark->setChecked(true);
    SBtn_Refresh = FormBits::named<QToolButton>("SBtn_Refresh", this);
    SBtn_Refresh->setText(QStringLiteral("刷新"));
    Lbl_Category = FormBits::named<QLabel>("Lbl_Category", this, QStringLiteral("仓库："));
    CBB_sSortName = FormBits::named<CategoryComboBox>("CBB_sSortName", this);
    CBB_sSortName->setMinimumWidth(110);
    ChB_RelWareh = FormBits::named<QCheckBox>("ChB_RelWareh", this, QStringLiteral("关联仓库查询"));
    Lbl_sReserve1 = FormBits::named<QLabel>("Lbl_sReserve1", this, QStringLiteral("分类:"));
    Edit_sReserve1 = FormBits::named<QComboBox>("Edit_sReserve1", this);
    Edit_sReserve1->setMinimumWidth(90);
    // The class filter stays hidden until formShow finds a data structure version that supports
    // it.
    Lbl_sReserve1->hide();
    Edit_sReserve1->hide();
    ChB_UnAutoshowList = FormBits::named<QCheckBox>("ChB_UnAutoshowList", this, QStringLiteral("打开不自动显示"));
    SBtn_AddPro = FormBits::named<QToolButton>("SBtn_AddPro", this);
    SBtn_AddPro->setText(QStringLiteral("添加库存产品"));
    SBtn_EditPro = FormBits::named<QToolButton>("SBtn_EditPro", this);
    SBtn_EditPro->setText(QStringLiteral("编辑产品"));
    Lbl_CounPro = FormBits::named<QLabel>("Lbl_CounPro", this, QStringLiteral("记录数[0]"));
    Lbl_sSortNo = FormBits::named<QLabel>("Lbl_sSortNo", this, QStringLiteral("0001"));
    Lbl_sSortNo->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{Edt_Search, SBtn_Search, RBtn_Dark, RBtn_Exact, SBtn_Refresh,
                                                        Lbl_Category, CBB_sSortName, ChB_RelWareh, Lbl_sReserve1,
                                                        Edit_sReserve1})
        top->addWidget(w);
    top->addStretch(1);
    for (QWidget *w : std::initializer_list<QWidget *>{ChB_UnAutoshowList, SBtn_AddPro, SBtn_EditPro, Lbl_CounPro})
        top->addWidget(w);
    outer->addLayout(top);

    auto *listRow = new QHBoxLayout;
    DBGrid1 = FormBits::named<QTableWidget>("DBGrid1", this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // Two filters are needed: key presses arrive at the table itself, while the resize that
    // stretches the name column arrives at its viewport.
    DBGrid1->installEventFilter(this);
    DBGrid1->viewport()->installEventFilter(this);
    listRow->addWidget(DBGrid1, 1);
    Pnl_ExtraInfo = FormBits::named<QFrame>("Pnl_ExtraInfo", this);
    Pnl_ExtraInfo->setFrameShape(QFrame::StyledPanel);
    Pnl_ExtraInfo->setFixedWidth(170);
    auto *fx = new QGridLayout(Pnl_ExtraInfo);
    Lbl_FxNo = FormBits::named<QLabel>("Lbl_FxNo", Pnl_ExtraInfo);
    Lbl_FxNow = FormBits::named<QLabel>("Lbl_FxNow", Pnl_ExtraInfo, QStringLiteral("0"));
    Lbl_FxIn = FormBits::named<QLabel>("Lbl_FxIn", Pnl_ExtraInfo, QStringLiteral("0"));
    Lbl_FxOut = FormBits::named<QLabel>("Lbl_FxOut", Pnl_ExtraInfo, QStringLiteral("0"));
    Lbl_FxRest = FormBits::named<QLabel>("Lbl_FxRest", Pnl_ExtraInfo, QStringLiteral("0"));
    const QStringList captions = {QStringLiteral("编号："), QStringLiteral("当前库存："), QStringLiteral("采购未入库："),
                                  QStringLiteral("销售未出库："), QStringLiteral("综合库余：")};
    // Pairs with captions by position: row i shows caption i beside value i. Adding a figure means
    // extending both lists at the same place.
    const QList<QLabel *> values = {Lbl_FxNo, Lbl_FxNow, Lbl_FxIn, Lbl_FxOut, Lbl_FxRest};
    for (int i = 0; i < captions.size(); ++i) {
        fx->addWidget(new QLabel(captions.at(i), Pnl_ExtraInfo), i, 0);
        fx->addWidget(values.at(i), i, 1);
    }
    SBtn_ProCJ_Fx = FormBits::named<QToolButton>("SBtn_ProCJ_Fx", Pnl_ExtraInfo);
    SBtn_ProCJ_Fx->setText(QStringLiteral("分析库余"));
    fx->addWidget(SBtn_ProCJ_Fx, int(captions.size()), 0, 1, 2);
    fx->setRowStretch(int(captions.size()) + 1, 1);
    Pnl_ExtraInfo->hide();
    listRow->addWidget(Pnl_ExtraInfo);
    outer->addLayout(listRow, 3);

    PMN_Top = FormBits::named<QMenu>("PMN_Top", this);
    PMN_Top_Select = PMN_Top->addAction(QStringLiteral("选中"));
    QAction *copy = PMN_Top->addAction(QStringLiteral("复制"));
    PMN_Top_AddPro = PMN_Top->addAction(QStringLiteral("添加产品(在产品库存模块授权)"));
    PMN_Top_EditPro = PMN_Top->addAction(QStringLiteral("编辑产品(在产品库存模块授权)"));

    Pnl_Lines = FormBits::named<QWidget>("Pnl_Lines", this);
    auto *lines = new QHBoxLayout(Pnl_Lines);
    lines->setContentsMargins(0, 0, 0, 0);
    PCtr_ProLit = FormBits::named<QTabWidget>("PCtr_ProLit", Pnl_Lines);
    auto *page = new QWidget;
    auto *pv = new QVBoxLayout(page);
    pv->setContentsMargins(0, 0, 0, 0);
    pv->setSpacing(1);
    SG_Main = FormBits::named<QTableWidget>("SG_Main", page);
    SG_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_Main->setSelectionMode(QAbstractItemView::SingleSelection);
    // The column titles are written into a grid row instead, row 3 in the classic layout and row 0
    // in the extended one.
    SG_Main->horizontalHeader()->hide();
    SG_Main->viewport()->installEventFilter(this);
    SG_Main->verticalHeader()->hide();
    SG_Main->verticalHeader()->setDefaultSectionSize(18);
    // Lets a row be made lower than the style's own minimum, as the layouts do with the 16-pixel
    // title row.
    SG_Main->verticalHeader()->setMinimumSectionSize(1);
    pv->addWidget(SG_Main, 1);
    Pnl_Del = FormBits::named<QWidget>("Pnl_Del", page);
    auto *dl = new QHBoxLayout(Pnl_Del);
    dl->setContentsMargins(2, 0, 2, 0);
    SBtn_Del = FormBits::named<QToolButton>("SBtn_Del", Pnl_Del);
    SBtn_Del->setText(QStringLiteral("删除行"));
    dl->addWidget(SBtn_Del);
    dl->addStretch(1);
    pv->addWidget(Pnl_Del);
    PCtr_ProLit->addTab(page, QStringLiteral("已选中的产品"));
    DBG_prolitHis = FormBits::named<QTableWidget>("DBG_prolitHis", PCtr_ProLit);
    DBG_prolitHis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_prolitHis->verticalHeader()->hide();
    DBG_prolitHis->verticalHeader()->setDefaultSectionSize(18);
    PCtr_ProLit->addTab(DBG_prolitHis, QStringLiteral("产品历史价格"));
    // formShow shows the history page again only for quotes and sales with a known customer.
    PCtr_ProLit->setTabVisible(1, false);
    lines->addWidget(PCtr_ProLit, 1);

    PCtr_Set = FormBits::named<QTabWidget>("PCtr_Set", Pnl_Lines);
    PCtr_Set->setFixedWidth(190);
    auto *sum = new QWidget;
    auto *sg = new QGridLayout(sum);
    Lbl_TotalNumber = FormBits::named<QLabel>("Lbl_TotalNumber", sum, QStringLiteral("0"));
    Lbl_TotalMoney = FormBits::named<QLabel>("Lbl_TotalMoney", sum, QStringLiteral("0.00"));
    Lbl_RealTotalMoney = FormBits::named<QLabel>("Lbl_RealTotalMoney", sum, QStringLiteral("0.00"));
    Lbl_TotalMoneyCaption = new QLabel(QStringLiteral("总额："), sum);
    Lbl_RealTotalCaption = new QLabel(QStringLiteral("折后总额：(实际总价)"), sum);
    sg->addWidget(new QLabel(QStringLiteral("总数："), sum), 0, 0);
    sg->addWidget(Lbl_TotalNumber, 0, 1);
    sg->addWidget(Lbl_TotalMoneyCaption, 1, 0);
    sg->addWidget(Lbl_TotalMoney, 1, 1);
    sg->addWidget(Lbl_RealTotalCaption, 2, 0, 1, 2);
    sg->addWidget(Lbl_RealTotalMoney, 3, 1);
    sg->setRowStretch(4, 1);
    PCtr_Set->addTab(sum, QStringLiteral("合计"));
    auto *set = new QWidget;
    auto *st = new QGridLayout(set);
    CBB_NumberMask = FormBits::named<QComboBox>("CBB_NumberMask", set);
    CBB_NumberMask->addItems(quantityMasks());
    CBB_MoneyMask = FormBits::named<QComboBox>("CBB_MoneyMask", set);
    CBB_MoneyMask->addItems(moneyMasks());
    SBtn_SaveSetPo = FormBits::named<QToolButton>("SBtn_SaveSetPo", set);
    SBtn_SaveSetPo->setText(QStringLiteral("保存设置"));
    st->addWidget(new QLabel(QStringLiteral("产品数量小数位："), set), 0, 0);
    st->addWidget(CBB_NumberMask, 0, 1);
    st->addWidget(new QLabel(QStringLiteral("产品单价小数位："), set), 1, 0);
    st->addWidget(CBB_MoneyMask, 1, 1);
    st->addWidget(SBtn_SaveSetPo, 2, 1);
    st->setRowStretch(3, 1);
    PCtr_Set->addTab(set, QStringLiteral("设置"));
    lines->addWidget(PCtr_Set);
    outer->addWidget(Pnl_Lines, 2);

    auto *bottom = new QHBoxLayout;
    StatusBar1 = FormBits::named<QWidget>("StatusBar1", this);
    auto *sb = new QHBoxLayout(StatusBar1);
    sb->setContentsMargins(0, 0, 0, 0);
    sb->addWidget(new QLabel(QStringLiteral("提示："), StatusBar1));
    Lbl_Hint = FormBits::named<QLabel>("Lbl_Hint", StatusBar1,
                                       QStringLiteral("录入助记码或编号或名称等回车即可快速查询（例如：显示器：录入xsq）,"
                                                      "选产品时->查询后按 Shift 或 向下 键切换"));
    sb->addWidget(Lbl_Hint, 1);
    bottom->addWidget(StatusBar1, 1);
    sBtn_OK = FormBits::named<QToolButton>("sBtn_OK", this);
    sBtn_OK->setText(QStringLiteral("确定"));
    sBtn_Close = FormBits::named<QToolButton>("sBtn_Close", this);
    sBtn_Close->setText(QStringLiteral("关闭"));
    bottom->addWidget(sBtn_OK);
    bottom->addWidget(sBtn_Close);
    outer->addLayout(bottom);

    // The editors are children of the viewport, so the rectangle selectCell gets from
    // visualItemRect places them without any conversion of coordinates.
    Edt_Input = FormBits::named<QLineEdit>("Edt_Input", SG_Main->viewport());
    SpEdt_SZIn = FormBits::named<QLineEdit>("SpEdt_SZIn", SG_Main->viewport());
    Edit_SZINPUt = FormBits::named<QLineEdit>("Edit_SZINPUt", SG_Main->viewport());
    for (QLineEdit *e : {Edt_Input, SpEdt_SZIn, Edit_SZINPUt}) {
        e->hide();
        e->setStyleSheet(QStringLiteral("QLineEdit{background:#FFFF80;border:1px solid #7a7a7a;}"));
        e->installEventFilter(this);
    }
    // This hidden tree serves as a table of the extended layout: item i describes column i of the
    // lines grid, with the title in text 2, the width in 4, the field in 5 and the editor kind in
    // 6. extendedColumn, selectCell and addExtended all read it, so items and grid columns must
    // stay in step.
    LV_ListTitleSet = FormBits::named<QTreeWidget>("LV_ListTitleSet", this);
    LV_ListTitleSet->setColumnCount(7);
    LV_ListTitleSet->hide();

    // Wiring.
    connect(SBtn_Search, &QToolButton::clicked, this, &ProductPicker::SBtn_SearchClick);
    // Repeats the last search with the text and kind that SearchRecords remembered, not with what
    // stands in the search box now.
    connect(SBtn_Refresh, &QToolButton::clicked, this,
            [this] { SearchRecords(SearchText, QString(), SearchKind); });
    // Switching the pair fires both handlers. Only the button turned on writes the setting, and
    // both arrive at the same Search.Exact: choosing the exact one sends on=false here, which
    // gives !false, and on=true to the other handler.
    connect(RBtn_Dark, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            regSet(QStringLiteral("qvprosearjq"), false);
        Search.Exact = !on;
    });
    connect(RBtn_Exact, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            regSet(QStringLiteral("qvprosearjq"), true);
        Search.Exact = on;
    });
    connect(ChB_UnAutoshowList, &QCheckBox::clicked, this,
            [](bool on) { regSet(QStringLiteral("qvprocpscatshow"), on); });
    connect(ChB_RelWareh, &QCheckBox::toggled, this, [this](bool on) { Search.LinkWarehouse = on; });
    // activated is sent for the user's choice only, so filling the combo starts no search. The
    // code has to be in the hidden label before the call, because SearchRecords takes the category
    // from there.
    connect(CBB_sSortName, &QComboBox::activated, this, [this](int) {
        Lbl_sSortNo->setText(CBB_sSortName->currentCode());
        SearchRecords(QString(), QString(), ProductSearch::ByCategory);
    });
    connect(Edit_sReserve1, &QComboBox::activated, this, [this](int) {
        const QString t = Edit_sReserve1->currentText().trimmed();
        if (!t.isEmpty())
            SearchRecords(t, QString(), ProductSearch::ByClass);
    });
    // The header reports the logical column, which still indexes m_listFields correctly after the
    // layouts have moved the columns about.
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        SearchRecords(SearchText, m_listFields.value(column), SearchKind);
    });
    // A double click anywhere in the list picks its current product.
    ClickWatcher::onDoubleClick(DBGrid1, ClickWatcher::Beside::KeepCurrent, [this](const QModelIndex &) {
        PCtr_ProLit->setCurrentIndex(0);
        AddSelectedRecord();
    });
    // The analysis figures belong to the product they were worked out for, so a click in the list
    // resets them until the analysis is run again.
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this] {
        for (QLabel *l : {Lbl_FxNow, Lbl_FxIn, Lbl_FxOut, Lbl_FxRest})
            l->setText(QStringLiteral("0"));
        Lbl_FxNo->clear();
    });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PMN_Top->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(PMN_Top_Select, &QAction::triggered, this, [this] {
        PCtr_ProLit->setCurrentIndex(0);
        AddSelectedRecord();
    });
    connect(copy, &QAction::triggered, this, &ProductPicker::PMN_Top_CopyClick);
    connect(SBtn_AddPro, &QToolButton::clicked, this, &ProductPicker::SBtn_AddProClick);
    connect(PMN_Top_AddPro, &QAction::triggered, this, &ProductPicker::SBtn_AddProClick);
    connect(SBtn_EditPro, &QToolButton::clicked, this, &ProductPicker::SBtn_EditProClick);
    connect(PMN_Top_EditPro, &QAction::triggered, this, &ProductPicker::SBtn_EditProClick);
    connect(SBtn_ProCJ_Fx, &QToolButton::clicked, this, &ProductPicker::SBtn_ProCJ_FxClick);
    connect(SBtn_SaveSetPo, &QToolButton::clicked, this, &ProductPicker::SBtn_SaveSetPoClick);
    connect(SBtn_Del, &QToolButton::clicked, this, &ProductPicker::SBtn_DelClick);
    connect(sBtn_OK, &QToolButton::clicked, this, &ProductPicker::sBtn_OKClick);
    connect(sBtn_Close, &QToolButton::clicked, this, &QDialog::reject);
    // Both signals are needed: a click on the cell that is already current does not send
    // currentCellChanged, and without cellClicked its closed editor would not open again. When
    // both arrive, the second call just commits and reopens the same cell.
    connect(SG_Main, &QTableWidget::currentCellChanged, this, [this](int r, int c) { selectCell(r, c); });
    connect(SG_Main, &QTableWidget::cellClicked, this, [this](int r, int c) { selectCell(r, c); });
    // The history is read each time its page comes to the front, so it follows the line selected
    // at that moment. The delete button belongs to the first page only.
    connect(PCtr_ProLit, &QTabWidget::currentChanged, this, [this](int index) {
        Pnl_Del->setVisible(index == 0);
        if (index == 1)
            showPriceHistory();
    });
    // The classic editor does not write to its cell while typing; RecalcTotals counts the typed
    // quantity from the editor, and leaveEditor stores it later. textEdited is not sent for
    // setText, so putting the old text back in refuseTooLarge does not call this again.
    connect(Edt_Input, &QLineEdit::textEdited, this, [this](const QString &t) {
        refuseTooLarge(Edt_Input, t);
        RecalcTotals(-1);
    });
    // The extended number editor writes every keystroke straight into its cell, so nothing is left
    // to commit when it closes. A refused keystroke writes the value the cell had when the editor
    // opened.
    connect(SpEdt_SZIn, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int r = SpEdt_SZIn->property("row").toInt(), c = SpEdt_SZIn->property("column").toInt();
        FormBits::setCell(SG_Main, r, c, refuseTooLarge(SpEdt_SZIn, t) ? m_editOld : t);
        RecalcTotalsExtended(0);
    });
    // Text cells take part in no sum, so they are written without a recalculation.
    connect(Edit_SZINPUt, &QLineEdit::textEdited, this, [this](const QString &t) {
        FormBits::setCell(SG_Main, Edit_SZINPUt->property("row").toInt(), Edit_SZINPUt->property("column").toInt(), t);
    });
    // Hiding the editor also takes the focus from it, which can send this signal once more; the
    // visibility test keeps an editor that is already closed from being committed again.
    connect(Edt_Input, &QLineEdit::editingFinished, this, [this] {
        if (Edt_Input->isVisible())
            leaveEditor(true);
    });

    // Creation: remembered choices.
    ChB_UnAutoshowList->setChecked(regOn(QStringLiteral("qvprocpscatshow")));
    // The list option above listens to clicked and is restored without being saved again. This
    // button listens to toggled, so restoring it just writes back the value that was read.
    if (regOn(QStringLiteral("qvprosearjq")))
        RBtn_Exact->setChecked(true);
    // With the fuzzy button left as it was, no toggled signal has been sent, so the search object
    // gets its starting value here.
    Search.Exact = RBtn_Exact->isChecked();
}

// Decides every fixed row and column number in this class. Classic: rows 0 to 2 hidden, titles in
// row 3, lines from row 4, sequence in column 3, product number in column 4, last used row in
// LastRow. Extended: titles in row 0, lines from row 1, sequence in column 6, number in column 7,
// and the end is the row count. Column 0 holds the saved line's id in both.
bool ProductPicker::extended() const
{
    // The clause grid keeps the classic layout in either line mode.
    return session().ExtendedLineMode == 1 && !clauses();
}

void ProductPicker::sBtn_OKClick()
{
    // The classic editor holds text its cell does not have yet, so it is committed before the
    // dialog closes. The extended editors have written theirs already.
    leaveEditor(true);
    // Saved clause lines taken off the grid go only now, when the pick is
    // confirmed; closing the window keeps them.
    if (clauses() && !m_removedClauses.isEmpty()) {
        const StoreResult removed = ClauseLines::remove(LineTable, m_removedClauses);
        if (!removed.ok()) {
            // On failure the dialog stays open and the list of ids is kept, so confirming again
            // repeats the removal.
            Dialogs::error(removed.message());
            return;
        }
        m_removedClauses.clear();
    }
    accept();
}

void ProductPicker::showEvent(QShowEvent *event)
{
    // Qt sends a show event each time the window appears, but the set-up must run once or it would
    // reset the search and the layout. The flag is set before formShow because stretchNameColumns
    // does nothing while it is false, and the layouts called from formShow rely on it.
    if (!m_shown) {
        m_shown = true;
        formShow();
    }
    QDialog::showEvent(event);
}

// Prepares the window in a fixed order: search settings and rights first, then the combos, then
// the grids, and the first search last, since each step uses the ones before it. Anything this
// method reads must be set before the dialog is first shown.
void ProductPicker::formShow()
{
    Search.Extended = extended();
    Search.SourceTable = SourceTable.isEmpty() ? QStringLiteral("qvhproductinfo") : SourceTable;
    Search.SortDirection = QStringLiteral(" asc ");
    ModuleRights = GroupRights::ofModule(ModuleNo);
    // The hidden label is where SearchRecords reads the category from, so it gets the same
    // starting code as the search object.
    Lbl_sSortNo->setText(QStringLiteral("0001"));
    Search.CategoryCode = QStringLiteral("0001");
    CategoryModuleNo = Products;
    ProductRights = GroupRights::ofModule(Products);
    SearchKind = ProductSearch::ByText;
    if (session().DataStructureVersion > 1004) {
        Lbl_sReserve1->show();
        Edit_sReserve1->show();
        QString unused;
        LookupComboFill::fill(Edit_sReserve1, Products, 6518, LookupFill::Fill, false, unused);
        // The empty first entry lets the combo stand at no choice; the activated handler ignores
        // it.
        Edit_sReserve1->insertItem(0, QString());
        Edit_sReserve1->setCurrentIndex(0);
    }
    LoadCategoryCombo(Products, WarehouseCategories);
    if (CBB_sSortName->count() > 0)
        CBB_sSortName->setCurrentIndex(0);
    // The settings hold positions in the mask lists. Text that is not a number gives 0, the first
    // mask, and a position outside the list leaves the combo as it was.
    const int q = UserSettings::read(QStringLiteral("qvsmyinofoxsw_f")).toInt();
    const int m = UserSettings::read(QStringLiteral("qvsmymoneyxsw_f")).toInt();
    if (q >= 0 && q < CBB_NumberMask->count())
        CBB_NumberMask->setCurrentIndex(q);
    if (m >= 0 && m < CBB_MoneyMask->count())
        CBB_MoneyMask->setCurrentIndex(m);

    // Clauses have their own captions, columns and first search, so none of the product steps
    // below may run for them.
    if (clauses()) {
        showClauses();
        return;
    }
    // While browsing nothing can be picked: the lines, the hint and the confirm button go away,
    // and AddSelectedRecord refuses as well.
    if (browsing()) {
        Pnl_ExtraInfo->setVisible((Rights::inTree(OwnSalesBills, 0) || Rights::inTree(SalesBill, 0)));
        Pnl_Lines->hide();
        StatusBar1->hide();
        PMN_Top_Select->setVisible(false);
        sBtn_OK->hide();
    }
    // No search has run yet, so m_listFields is empty and these calls lay out only the lines grid.
    // SearchRecords calls the layout again once the first result has brought the field names of
    // the list.
    if (extended()) {
        LayoutExtendedList();
        RecalcTotalsExtended(1);
    } else {
        LayoutColumns(ProductListLayout);
        RecalcTotals(-1);
    }
    // Past prices are looked up per customer, so the page needs a customer and one of the quote or
    // sales modules.
    const bool history = inList(ModuleNo, {Quote, Module::MyQuote, SalesBill, OwnSalesBills}) && CustomerId > 0;
    PCtr_ProLit->setTabVisible(1, history);
    if (history)
        LayoutHistoryColumns();
    SelectedRow = -1;
    if (!ChB_UnAutoshowList->isChecked()) {
        WaitCursor wait;
        // The box shows the text as it was handed over, while the search uses the form searchText
        // makes of it, just as if the user had typed it and pressed the button.
        if (SearchAtOnce == 1) {
            Edt_Search->setText(SearchText);
            SearchText = ProductSearch::searchText(SearchText);
        }
        SearchRecords(SearchText, QString(), SearchKind);
    }
    setWindowTitle(QStringLiteral("产品"));
    Edt_Search->setFocus();
}

// The clause branch of formShow. It runs after the product categories were loaded and replaces
// them with clause categories, which also changes the module whose category limit later searches
// use.
void ProductPicker::showClauses()
{
    Search.Clauses = true;
    PCtr_ProLit->setTabText(0, QStringLiteral("已选中的条款"));
    PCtr_ProLit->setTabVisible(1, false);
    // No totals: the totals and settings pages go with their fields.
    PCtr_Set->hide();
    Lbl_Category->setText(QStringLiteral("条款类别:"));
    LoadCategoryCombo(ClauseLibrary, ClauseCategories);
    if (CBB_sSortName->count() > 0)
        CBB_sSortName->setCurrentIndex(0);
    for (QWidget *w : std::initializer_list<QWidget *>{SBtn_AddPro, SBtn_EditPro, ChB_RelWareh, Lbl_sReserve1,
                                                        Edit_sReserve1})
        w->hide();
    PMN_Top_AddPro->setVisible(false);
    PMN_Top_EditPro->setVisible(false);
    Lbl_Hint->setText(QStringLiteral("可以在右上通过条款编号、主题、关键词等快速查询"));
    // The longer category caption and the hidden product controls take
    // their places before the window is painted, so no caption is cut.
    if (layout())
        layout()->activate();
    LayoutColumns(ClauseListLayout);
    SelectedRow = -1;
    // The first listing is the clauses under "0001", whichever category
    // the combo shows first.
    SearchKind = ProductSearch::ByCategory;
    if (!ChB_UnAutoshowList->isChecked()) {
        WaitCursor wait;
        SearchRecords(QString(), QString(), SearchKind);
    }
    setWindowTitle(QStringLiteral("条款"));
    Edt_Search->setFocus();
}

// Gives both grids the clause layout. The lines grid keeps the classic geometry with hidden rows 0
// to 2 and titles in row 3, so that appendClassicRow, deleting and colouring work for clauses
// unchanged. From column 4 on, the columns follow ClauseLines::gridFields, the same order
// addClause writes in.
void ProductPicker::layoutClauseColumns()
{
    placeListColumns({{"sName", "条款标题", 412}, {"sNo", "编号", 114}, {"sSortName", "类别", 58},
                      {"sHabitus", "状态", 48}, {"sEmAgent", "更新人", 54}, {"dDate", "更新时间", 64}});

    // The contract's clause grid: the clause text and its category show.
    const int columns = 3 + 1 + int(ClauseLines::gridFields().size());
    if (SG_Main->columnCount() < columns)
        SG_Main->setColumnCount(columns);
    // Row 3 has to exist before it can take the titles, hence at least four rows.
    if (SG_Main->rowCount() < 4)
        SG_Main->setRowCount(4);
    for (int r = 0; r < 3; ++r)
        SG_Main->setRowHidden(r, true);
    SG_Main->setRowHeight(3, 16);
    const QStringList heads = {QStringLiteral("序"),     QStringLiteral("条款内容"), QStringLiteral("编号"),
                               QStringLiteral("类别"),   QStringLiteral("状态"),     QStringLiteral("更新人"),
                               QStringLiteral("更新时间"), QStringLiteral("标题"),   QStringLiteral("关键字"),
                               QStringLiteral("使用说明"), QString()};
    // heads begins at column 3, so the title of column c is heads[c - 3]: column 4 gets entry 1,
    // the clause text, and column 6 gets entry 3, the category. Columns without a width here are
    // kept for their data only.
    for (int c = 0; c < SG_Main->columnCount(); ++c) {
        const int width = c == 3 ? 17 : c == 4 ? 525 : c == 6 ? 58 : 0;
        FormBits::setWidth(SG_Main, c, width);
        if (c >= 3 && c - 3 < heads.size())
            FormBits::setCell(SG_Main, 3, c, heads.at(c - 3));
    }
    fillRowColours();
    stretchNameColumns();
}

void ProductPicker::addClause(int listRow)
{
    // No checks: the same clause may be taken twice.
    const int r = appendClassicRow();
    // An empty id marks a line that has not been saved, so SBtn_DelClick removes it without
    // queueing anything for deletion.
    FormBits::setCell(SG_Main, r, 0, QString());
    const QStringList fields = ClauseLines::gridFields();
    for (int i = 0; i < fields.size(); ++i)
        FormBits::setCell(SG_Main, r, 4 + i, listValue(listRow, fields.at(i)));
    fillRowColours();
}

void ProductPicker::LoadCategoryCombo(int CategoryModuleNo_, int TypeId)
{
    // Remembered because SearchRecords loads the limit again for this module when it could not be
    // read here.
    CategoryModuleNo = CategoryModuleNo_;
    QPalette pal = palette();
    if (!Search.loadLimit(session().CurrentUserGroupNo, CategoryModuleNo_)) {
        Dialogs::dbError();
        return;
    }
    if (Search.limitDeleted()) {
        pal.setColor(QPalette::WindowText, Qt::red);
        pal.setColor(QPalette::Text, Qt::red);
        setPalette(pal);
    }
    // The old entries are cleared only after the new ones have been read, so a database error
    // leaves the combo as it was.
    const std::optional<QStringList> items = BaseInfoStore::comboItems(TypeId, Search.categoryLimit(), true, false);
    if (!items) {
        Dialogs::dbError();
        return;
    }
    CBB_sSortName->clear();
    CBB_sSortName->addItems(*items);
}

// Runs a search and fills the list; returns the number of rows, or -1 when nothing could be
// searched. Text and kind are remembered for refresh, header sorting and the reload after editing
// a product. An unsearchable text returns before that, so the previous search and its list stay in
// place.
int ProductPicker::SearchRecords(const QString &Text, const QString &OrderField, int Kind)
{
    // A grant that could not be read is read again here; until it is,
    // nothing is listed and the user is told why.
    if (!Search.limitKnown() && !Search.loadLimit(session().CurrentUserGroupNo, CategoryModuleNo)) {
        Search.SortDirection = Search.SortDirection == QLatin1String(" asc ") ? QStringLiteral(" desc ")
                                                                             : QStringLiteral(" asc ");
        DBGrid1->setRowCount(0);
        Dialogs::notice(QStringLiteral("访问数据库错误"));
        return -1;
    }
    // A NUL or a lone surrogate would be searched as some other text.
    if (!SubstringSearch::searchable(Text)) {
        Dialogs::info(SubstringSearch::UnsearchableMessage);
        return -1;
    }
    SearchText = Text;
    SearchKind = Kind;
    // The combo handler leaves the chosen category code in this hidden label, so the code also
    // holds for searches started from the text box or by refresh.
    Search.CategoryCode = Lbl_sSortNo->text();
    const ProductSearch::Statement st = Search.build(Text, OrderField, Kind);
    const std::optional<RowSet> found = ProductSearch::rows(st);
    // Emptied before the result is checked, so a failed query does not leave the rows of an
    // earlier search under the new text.
    DBGrid1->setRowCount(0);
    if (!found) {
        Dialogs::notice(QStringLiteral("访问数据库错误"));
        return -1;
    }
    // Only the first successful result defines the columns. Later results are read by field name
    // into these same columns, so their field order does not matter, but a field that was not in
    // the first result would not be shown.
    if (m_listFields.isEmpty()) {
        m_listFields = found->fields;
        DBGrid1->setColumnCount(int(m_listFields.size()));
        if (clauses())
            LayoutColumns(ClauseListLayout);
        else
            extended() ? LayoutExtendedList() : LayoutColumns(ProductListLayout);
    }
    int row = 0;
    // Painting is held back while rows are inserted one by one, and must be switched on again
    // below.
    DBGrid1->setUpdatesEnabled(false);
    for (; row < found->size(); ++row) {
        DBGrid1->insertRow(row);
        for (int c = 0; c < m_listFields.size(); ++c) {
            const QVariant v = found->value(row, m_listFields.at(c));
            QString t = v.toString();
            // Real numbers are cut to fixed decimals by field name: names that start with f and
            // contain wh are stock figures and use the session's quantity format, all others get
            // two decimals. So fwhnow follows the format, and fEachPrice does not.
            if (v.typeId() == QMetaType::Double)
                t = QString::number(v.toDouble(), 'f', m_listFields.at(c).startsWith(QLatin1Char('f'), Qt::CaseInsensitive)
                                                           && m_listFields.at(c).contains(QLatin1String("wh"), Qt::CaseInsensitive)
                                                       ? LineNumber::decimals(session().QuantityFormat)
                                                       : 2);
            auto *it = new QTableWidgetItem(t);
            DBGrid1->setItem(row, c, it);
        }
    }
    DBGrid1->setUpdatesEnabled(true);
    // This also makes the first row current, so Enter in the list can pick it at once.
    if (row > 0)
        DBGrid1->selectRow(0);
    Lbl_CounPro->setText(QStringLiteral("记录数[") + QString::number(row) + QLatin1Char(']'));
    return row;
}

void ProductPicker::SBtn_SearchClick()
{
    SearchAtOnce = 0;
    // The test for empty input looks at the converted text, which is what would be searched, and
    // not at the raw entry.
    const QString t = ProductSearch::searchText(Edt_Search->text());
    if (t.isEmpty()) {
        Dialogs::info(QStringLiteral("请输入查询内容"));
        return;
    }
    WaitCursor wait;
    SearchRecords(t, QString(), ProductSearch::ByText);
}

int ProductPicker::listRowCount() const
{
    return DBGrid1->rowCount();
}

// Reads a list cell by field name. Case is ignored because callers and queries spell the fields
// differently, such as sunit and sUnit. A field the result does not have gives an empty string,
// and callers rely on that: an empty maximum stock means there is no maximum.
QString ProductPicker::listValue(int row, const QString &field) const
{
    for (int c = 0; c < m_listFields.size(); ++c) {
        if (m_listFields.at(c).compare(field, Qt::CaseInsensitive) == 0)
            return FormBits::cell(DBGrid1, row, c);
    }
    return {};
}

void ProductPicker::selectListRow(int row)
{
    DBGrid1->setCurrentCell(row, 0);
    DBGrid1->selectRow(row);
}

void ProductPicker::LayoutColumns(int LayoutCode)
{
    if (LayoutCode == ClauseListLayout) {
        layoutClauseColumns();
        return;
    }
    // The product list.
    struct Col { const char *field; const char *title; int width; };
    // The order in which columns are added here is their order on screen, from left to right.
    QList<Col> cols;
    if (session().DataStructureVersion >= 1005)
        cols << Col{"sReserve1", "产品分类", 73};
    cols << Col{"sNo", "产品编号", 98} << Col{"sName", "产品名称", 260} << Col{"specif", "规格型号", 158}
         << Col{"sunit", "单位", 32};
    const bool purchase = inList(ModuleNo, {StockIn, PurchaseContract});
    const bool prices17 = RightsString::granted(ModuleRights, RightsString::SeePrices);
    // Purchase modules work with the cost, so the sale price gets no width. The right to see
    // prices is asked for in StockIn only; a purchase contract shows the cost in any case.
    if (purchase) {
        cols << Col{"fReserve1", "成本(采购)单价", ModuleNo == StockIn && !prices17 ? 0 : 88}
             << Col{"fEachPrice", "销售单价", 0};
    } else {
        const int w = ModuleNo == StockOut && !prices17 ? 0 : 68;
        cols << Col{"fEachPrice", "销售单价", w} << Col{"fdisprice", "折扣价", w};
    }
    const bool stockHidden = LineTable == QLatin1String("tlbackprolit");
    cols << Col{"sSortName", "仓库", 88} << Col{"fwhnow", "当前库存", stockHidden ? 0 : 56}
         << Col{"fwhmin", "最小库存", stockHidden ? 0 : 56} << Col{"fwhmax", "最大库存", stockHidden ? 0 : 56};
    // The cost column needs both a sales or stock-out module and ShowCost set to 1; otherwise it
    // stays in the list without width, so its value can still be read when a product is picked.
    const bool cost = inList(ModuleNo, {SalesBill, StockOut, OwnSalesBills, SalesContract}) && ShowCost == 1;
    if (!purchase)
        cols << Col{"fReserve1", "成本单价", cost ? 58 : 0};
    const bool moneyHidden = (ModuleNo == StockIn || ModuleNo == StockOut) && !prices17;
    Lbl_TotalMoneyCaption->setVisible(!moneyHidden);
    Lbl_TotalMoney->setVisible(!moneyHidden);
    Lbl_RealTotalCaption->setVisible(!moneyHidden);
    Lbl_RealTotalMoney->setVisible(!moneyHidden);

    // All columns start hidden, and only those named in cols get a title and a width. The rest
    // keep their field name as title.
    for (int c = 0; c < DBGrid1->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, true);
    QStringList titles;
    for (int c = 0; c < m_listFields.size(); ++c)
        titles << m_listFields.at(c);
    for (const Col &col : cols) {
        for (int c = 0; c < m_listFields.size(); ++c) {
            if (m_listFields.at(c).compare(QLatin1String(col.field), Qt::CaseInsensitive) == 0) {
                titles[c] = QString::fromUtf8(col.title);
                FormBits::setWidth(DBGrid1, c, col.width);
                if (QLatin1String(col.field) == QLatin1String("fEachPrice")
                    || QLatin1String(col.field) == QLatin1String("fdisprice"))
                    DBGrid1->setProperty(("yellow" + QByteArray::number(c)).constData(), true);
            }
        }
    }
    DBGrid1->setHorizontalHeaderLabels(titles);
    // Moves the wanted columns to the front in the order of cols. visualIndex is asked anew each
    // time because every move shifts other columns. With fields iID, sName, sNo and the order sNo,
    // sName: sNo goes from place 2 to 0, which leaves sName at place 2, and it then goes to 1.
    int order = 0;
    for (const Col &col : cols) {
        for (int c = 0; c < m_listFields.size(); ++c) {
            if (m_listFields.at(c).compare(QLatin1String(col.field), Qt::CaseInsensitive) == 0)
                DBGrid1->horizontalHeader()->moveSection(DBGrid1->horizontalHeader()->visualIndex(c), order++);
        }
    }

    // The lines grid, laid out like the document's.
    if (SG_Main->columnCount() < 15)
        SG_Main->setColumnCount(15);
    for (int r = 0; r < 3 && r < SG_Main->rowCount(); ++r)
        SG_Main->setRowHidden(r, true);
    if (SG_Main->rowCount() > 3)
        SG_Main->setRowHeight(3, 16);
    for (int c = 0; c < 3; ++c)
        SG_Main->setColumnHidden(c, true);
    // Classic columns: 3 sequence, 4 number, 5 name, 6 specification, 7 unit, 8 quantity, 9 price,
    // 10 discount price, 11 amount, 12 discounted amount, 13 quantity not yet shipped. Adding,
    // totals, editing and deleting use these numbers directly, so moving a column means changing
    // all of them.
    const int widths[15] = {0, 0, 0, 17, 108, 110, 58, 30, 40, 68, 68, 78, 78, 56, 0};
    for (int c = 3; c < 15; ++c)
        FormBits::setWidth(SG_Main, c, widths[c]);
    // The unshipped quantity has a meaning for sales lines only.
    FormBits::setWidth(SG_Main, 13, LineTable == QLatin1String("tlsaleprolit") ? 56 : 0);
    FormBits::setWidth(SG_Main, 14, 0);
    // The grid is widened above to 15 columns, that is up to index 14. The cost column 15 is used
    // only if the grid already had more, and addClassic makes the same test.
    if (SG_Main->columnCount() > 15)
        FormBits::setWidth(SG_Main, 15, cost ? 58 : 0);
    // A purchase line has one price, the cost in column 9; the discount price and both amounts are
    // still filled in but get no width.
    if (purchase) {
        FormBits::setWidth(SG_Main, 9, ModuleNo == StockIn && !prices17 ? 0 : 58);
        for (int c = 10; c <= 12; ++c)
            FormBits::setWidth(SG_Main, c, 0);
    }
    if (ModuleNo == StockOut && !prices17) {
        for (int c = 9; c <= 12; ++c)
            FormBits::setWidth(SG_Main, c, 0);
    }
    // Prices, amounts and the cost show every digit of the widest amount.
    for (int c : {9, 10, 11, 12, 15})
        AmountBox::fitColumn(SG_Main, c);
    fillRowColours();
    stretchNameColumns();
}

void ProductPicker::LayoutExtendedList()
{
    const auto &sw = session().ProductLineColumns;
    const bool p17 = RightsString::granted(ModuleRights, RightsString::SeePrices), p6 = RightsString::granted(ModuleRights, RightsString::SeeCosts);
    // Prices and cost follow different rights per module. Stock-in shows only the cost and asks
    // for the price right; stock-out asks for the price right for its prices and for both rights
    // for the cost; sales modules always show prices and ask for the cost right for the cost.
    bool prices = true, cost = false;
    switch (ModuleNo) {
    case SalesBill: case OwnSalesBills: case SalesContract: cost = p6; break;
    case StockIn: prices = false; cost = p17; break;
    case PurchaseContract: prices = false; break;
    case StockOut: prices = p17; cost = p6 && p17; break;
    default: break;
    }
    const bool moneyHidden = (ModuleNo == StockIn && !p17) || (ModuleNo == StockOut && !p17);
    for (QWidget *w : std::initializer_list<QWidget *>{Lbl_TotalMoneyCaption, Lbl_TotalMoney, Lbl_RealTotalCaption,
                                                        Lbl_RealTotalMoney})
        w->setVisible(!moneyHidden);
    // Columns tied to sw follow the session's column switches, and those marked true show whatever
    // the switches say. The order given here is the order on screen.
    placeListColumns({
        {"sReserve1", "产品分类", 73, true}, {"sNo", "产品编号", 108, true}, {"sBarcode", "条码", 96, sw.on(15)},
        {"sName", "产品名称", 110, true}, {"specif", "规格", 100, sw.on(4)}, {"smodel", "型号", 68, sw.on(5)},
        {"sColor", "颜色", 58, sw.on(6)}, {"sSize", "尺码", 58, sw.on(7)}, {"splace", "产地", 68, sw.on(8)},
        {"sfactory", "厂商品牌", 78, sw.on(9)}, {"sUnit", "单位", 38, true}, {"fEachPrice", "销售单价", 58, prices},
        {"fdisPrice", "折扣价", 58, prices && sw.on(2)}, {"sBatchNo", "批号", 110, sw.on(10)},
        {"svalidity", "有效期", 78, sw.on(11)}, {"sSortName", "所属仓库", 78, true}, {"fwhnow", "当前库存", 68, true},
        {"fReserve1", "成本单价", 68, cost}, {"sReserve2", "状态", 52, true}});

    // The lines grid after the frame's column list.
    const QList<LineColumn> list = LineColumnCatalogue::build(ModuleNo, sw, session().ShowStockBillPrices);
    // The layout can run twice, from formShow and again after the first search, so the old items
    // must go or each field would be listed twice and the item positions would no longer match the
    // grid columns.
    LV_ListTitleSet->clear();
    for (const LineColumn &c : list) {
        auto *it = new QTreeWidgetItem(LV_ListTitleSet);
        it->setCheckState(0, c.shown ? Qt::Checked : Qt::Unchecked);
        it->setText(2, c.title);
        it->setText(4, QString::number(c.width));
        it->setText(5, c.field);
        it->setText(6, c.editorKind);
    }
    // The grid is only ever widened, so that lines already in it keep their cells.
    if (SG_Main->columnCount() < list.size())
        SG_Main->setColumnCount(int(list.size()));
    for (int c = 0; c < list.size(); ++c) {
        FormBits::setWidth(SG_Main, c, list.at(c).shown ? list.at(c).width : 0);
        if (ProductLineModel::isMoneyField(list.at(c).field))
            AmountBox::fitColumn(SG_Main, c);
    }
    if (SG_Main->rowCount() < 1)
        SG_Main->setRowCount(1);
    for (int c = 0; c < list.size(); ++c)
        FormBits::setCell(SG_Main, 0, c, list.at(c).title);
    fillRowColours();
}

// Shared by the clause list and the extended product list. A field that the result lacks is passed
// over without using up a position, so the columns after it close the gap.
void ProductPicker::placeListColumns(const QList<ListColumn> &columns)
{
    for (int c = 0; c < DBGrid1->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, true);
    QStringList titles = m_listFields;
    int order = 0;
    for (const ListColumn &col : columns) {
        for (int c = 0; c < m_listFields.size(); ++c) {
            if (m_listFields.at(c).compare(QLatin1String(col.field), Qt::CaseInsensitive) != 0)
                continue;
            titles[c] = QString::fromUtf8(col.title);
            FormBits::setWidth(DBGrid1, c, col.shown ? col.width : 0);
            DBGrid1->horizontalHeader()->moveSection(DBGrid1->horizontalHeader()->visualIndex(c), order++);
        }
    }
    DBGrid1->setHorizontalHeaderLabels(titles);
}

// Position of a field in the extended lines grid, or -1 when the current column list does not have
// it. Callers must test for -1, because the columns depend on the module and the session's
// switches.
int ProductPicker::extendedColumn(const QString &field) const
{
    for (int i = 0; i < LV_ListTitleSet->topLevelItemCount(); ++i) {
        if (LV_ListTitleSet->topLevelItem(i)->text(5).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Paints the title row and the alternating lines. Colours go by row number and are not moved with
// the text, so this runs again after lines are added or removed. The parity differs between the
// layouts so that the first line is white in both: row 4 is even, row 1 is odd.
void ProductPicker::fillRowColours()
{
    const bool ext = extended();
    for (int r = 0; r < SG_Main->rowCount(); ++r) {
        QColor back;
        if (ext)
            back = r == 0 ? QColor(0xE1, 0xF0, 0xFF) : (r % 2 == 0 ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white));
        else
            back = r == 3 ? palette().button().color() : (r % 2 == 0 ? QColor(Qt::white) : QColor(0xEE, 0xEE, 0xEE));
        for (int c = 0; c < SG_Main->columnCount(); ++c) {
            // Writing a cell's own text back makes sure it has an item; item() returns null for a
            // cell that was never set, and the next line would fail on it.
            FormBits::setCell(SG_Main, r, c, FormBits::cell(SG_Main, r, c));
            SG_Main->item(r, c)->setBackground(back);
        }
    }
}

// ---- adding products ---------------------------------------------------------

void ProductPicker::AddSelectedRecord()
{
    // Double click and the context menu get here even while browsing, so the refusal has to be
    // made here too.
    if (browsing())
        return;
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= DBGrid1->rowCount())
        return;
    if (clauses()) {
        addClause(row);
        return;
    }
    PickRules::Product p;
    p.no = listValue(row, QStringLiteral("sNo"));
    p.name = listValue(row, QStringLiteral("sName"));
    p.stock = LineNumber::valueOf(listValue(row, QStringLiteral("fwhnow")));
    const QString max = listValue(row, QStringLiteral("fwhmax"));
    // An empty maximum becomes -1, which keeps a product without a limit apart from one whose
    // maximum is really 0.
    p.maximum = max.isEmpty() ? -1 : LineNumber::valueOf(max);
    // The rule may refuse the product outright or ask the user; a line is made only when it does
    // neither or the user agrees.
    const PickRules::Outcome o = PickRules::stockRule(ModuleNo, extended(), ModuleRights, p, session().QuantityFormat);
    if (o.verdict == PickRules::Verdict::Refuse) {
        Dialogs::info(o.text);
        return;
    }
    if (o.verdict == PickRules::Verdict::Ask && !Dialogs::confirm(o.text))
        return;
    // A line of one at the product's prices: a price beyond the limit (an
    // old product record) makes no line.
    const bool atCost = ModuleNo == StockIn || ModuleNo == PurchaseContract;
    // The purchase modules check the cost alone, because addClassic and addExtended then use it
    // for both prices of the line.
    const QStringList prices = atCost ? QStringList{listValue(row, QStringLiteral("fReserve1"))}
                                      : QStringList{listValue(row, QStringLiteral("fEachPrice")),
                                                    listValue(row, QStringLiteral("fdisprice"))};
    if (!ProductLineModel::figuresWithinLimit(QStringLiteral("1"), prices)) {
        Dialogs::info(MoneyAmount::tooLargeText());
        return;
    }
    // Each product number may stand in the grid once. Numbers are compared without surrounding
    // blanks but with their case, and products that have no number are never taken for duplicates.
    const int noColumn = extended() ? 7 : 4;
    for (int r = firstLineRow(); r < SG_Main->rowCount(); ++r) {
        if (!p.no.trimmed().isEmpty() && FormBits::cell(SG_Main, r, noColumn).trimmed() == p.no.trimmed()) {
            Dialogs::info(PickRules::duplicateText(p));
            return;
        }
    }
    extended() ? addExtended(row) : addClassic(row);
    fillRowColours();
}

// Makes room for one more classic line, writes its sequence number and returns its row. An empty
// grid has LastRow at 3 or less, so the first line goes to row 4 with number 1 and the next to row
// 5 with number 2. Spare rows already below LastRow are used before the grid grows.
int ProductPicker::appendClassicRow()
{
    LastRow = qMax(LastRow, 3) + 1;
    if (SG_Main->rowCount() < LastRow + 1)
        SG_Main->setRowCount(LastRow + 1);
    FormBits::setCell(SG_Main, LastRow, 3, QString::number(LastRow - 3));
    return LastRow;
}

void ProductPicker::addClassic(int listRow)
{
    const int r = appendClassicRow();
    const bool atCost = ModuleNo == StockIn || ModuleNo == PurchaseContract;
    FormBits::setCell(SG_Main, r, 4, listValue(listRow, QStringLiteral("sNo")));
    FormBits::setCell(SG_Main, r, 5, listValue(listRow, QStringLiteral("sName")));
    FormBits::setCell(SG_Main, r, 6, listValue(listRow, QStringLiteral("specif")));
    FormBits::setCell(SG_Main, r, 7, listValue(listRow, QStringLiteral("sunit")));
    // A new line starts with quantity 1; RecalcTotals at the end works out both amounts from it
    // and the two prices.
    FormBits::setCell(SG_Main, r, 8, LineNumber::format(1, session().QuantityFormat));
    const QString cost = listValue(listRow, QStringLiteral("fReserve1"));
    FormBits::setCell(SG_Main, r, 9, atCost ? cost : listValue(listRow, QStringLiteral("fEachPrice")));
    FormBits::setCell(SG_Main, r, 10, atCost ? cost : listValue(listRow, QStringLiteral("fdisprice")));
    // SBtn_DelClick reads column 1 as the saved quantity and column 13 as the quantity not yet
    // shipped; a new line has neither.
    FormBits::setCell(SG_Main, r, 1, QStringLiteral("0"));
    FormBits::setCell(SG_Main, r, 13, QStringLiteral("0"));
    if (SG_Main->columnCount() > 15)
        FormBits::setCell(SG_Main, r, 15, inList(ModuleNo, {GoodsReturn, StockIn, PurchaseContract}) ? QStringLiteral("0") : cost);
    RecalcTotals(r);
}

void ProductPicker::addExtended(int listRow)
{
    int r = -1;
    // The first line without a product number is filled before the grid grows, so an empty row in
    // the middle is used again.
    for (int i = 1; i < SG_Main->rowCount(); ++i) {
        if (FormBits::cell(SG_Main, i, 7).trimmed().isEmpty()) {
            r = i;
            break;
        }
    }
    if (r < 0) {
        r = SG_Main->rowCount();
        SG_Main->setRowCount(r + 1);
    }
    // A reused row may still hold remains of other columns, so all its cells are emptied first.
    for (int c = 0; c < SG_Main->columnCount(); ++c)
        FormBits::setCell(SG_Main, r, c, QString());
    // RecalcTotalsExtended skips rows whose first cell is empty, so the new line needs a text here
    // to be counted, while 0 still marks it as not saved. Starting the loop below at column 1
    // keeps this value.
    FormBits::setCell(SG_Main, r, 0, QStringLiteral("0"));
    // Titles stand in row 0, so the row number is also the sequence number. selectCell opens an
    // editor only where this cell is filled.
    FormBits::setCell(SG_Main, r, 6, QString::number(r));
    const bool atCost = ModuleNo == StockIn || ModuleNo == PurchaseContract;
    const QString money = session().MoneyFormat;
    const double cost = LineNumber::valueOf(listValue(listRow, QStringLiteral("fReserve1")));
    for (int i = 1; i < LV_ListTitleSet->topLevelItemCount(); ++i) {
        const QString field = LV_ListTitleSet->topLevelItem(i)->text(5).toUpper();
        if (field.isEmpty())
            continue;
        QString v;
        // The quantity is 1, so each amount starts out equal to its price: a price of 12.5 gives a
        // total of 12.50.
        if (field == QLatin1String("INUMBER"))
            v = QStringLiteral("1");
        else if (field == QLatin1String("FTOTALPRICE"))
            v = LineNumber::format(LineNumber::valueOf(listValue(listRow, QStringLiteral("fEachPrice"))), QStringLiteral("0.00"));
        else if (field == QLatin1String("FREALTOTALPRICE"))
            v = LineNumber::format(LineNumber::valueOf(listValue(listRow, QStringLiteral("fdisprice"))), QStringLiteral("0.00"));
        else if (field == QLatin1String("SMEMO") || field == QLatin1String("DDATE") || field == QLatin1String("FUNPROCOUT"))
            v.clear();
        else if (field == QLatin1String("FEACHPRICE") || field == QLatin1String("FDISPRICE"))
            v = LineNumber::format(LineNumber::valueOf(listValue(listRow, field)), money);
        else if (field == QLatin1String("FRESERVE1")) {
            v = LineNumber::format(cost, money);
            // The cost is also kept in the fixed column 4, whatever position its own field has in
            // the layout.
            FormBits::setCell(SG_Main, r, 4, v);
        } else
            v = listValue(listRow, field);
        // For purchases the cost replaces the sale price, the discount price and both amounts set
        // just before, so this must come after the branches above.
        if (atCost && (field == QLatin1String("FEACHPRICE") || field == QLatin1String("FDISPRICE")
                       || field == QLatin1String("FTOTALPRICE") || field == QLatin1String("FREALTOTALPRICE")))
            v = LineNumber::format(cost, money);
        FormBits::setCell(SG_Main, r, i, v);
    }
    // Has to follow the loop, which has written the product's cost into this column.
    if (inList(ModuleNo, {GoodsReturn, StockIn, PurchaseContract}))
        FormBits::setCell(SG_Main, r, 4, QStringLiteral("0"));
    // Mode 1 only sums up, since the amounts of the new line were set above; the current cell is
    // moved last, when the row is complete.
    RecalcTotalsExtended(1);
    SG_Main->setCurrentCell(r, 7);
}

// ---- totals -----------------------------------------------------------------

void ProductPicker::RecalcTotals(int Row)
{
    // Clause lines have no quantities or prices to total.
    if (extended() || clauses())
        return;
    // A line row as argument has its amounts worked out again from quantity and prices: quantity 3
    // at price 2.5 makes 7.5 in column 11. Blank entries are filled first, the quantity with 1 and
    // the prices with 0. An argument of -1 skips this and only sums.
    if (Row >= 4 && Row < SG_Main->rowCount()) {
        if (FormBits::cell(SG_Main, Row, 8).trimmed().isEmpty())
            FormBits::setCell(SG_Main, Row, 8, QStringLiteral("1"));
        for (int c : {9, 10}) {
            if (FormBits::cell(SG_Main, Row, c).trimmed().isEmpty())
                FormBits::setCell(SG_Main, Row, c, QStringLiteral("0"));
        }
        const QString q = FormBits::cell(SG_Main, Row, 8);
        FormBits::setCell(SG_Main, Row, 11, amountOf(q, FormBits::cell(SG_Main, Row, 9)));
        FormBits::setCell(SG_Main, Row, 12, amountOf(q, FormBits::cell(SG_Main, Row, 10)));
    }
    // While the editor is open, its text counts for its quantity.
    const int typedRow = Edt_Input->isVisible() && Edt_Input->property("column").toInt() == 8
                             ? Edt_Input->property("row").toInt()
                             : -1;
    QList<ProductLine> lines;
    for (int r = 4; r < SG_Main->rowCount(); ++r) {
        // A row with neither a product number nor an id is a spare row and is left alone, without
        // defaults and out of the sum.
        if (FormBits::cell(SG_Main, r, 4).trimmed().isEmpty() && FormBits::cell(SG_Main, r, 0).trimmed().isEmpty())
            continue;
        if (FormBits::cell(SG_Main, r, 8).trimmed().isEmpty())
            FormBits::setCell(SG_Main, r, 8, QStringLiteral("1"));
        for (int c : {11, 12}) {
            if (FormBits::cell(SG_Main, r, c).trimmed().isEmpty())
                FormBits::setCell(SG_Main, r, c, QStringLiteral("0"));
        }
        if (r != typedRow) {
            lines << totalledLine(FormBits::cell(SG_Main, r, 8), FormBits::cell(SG_Main, r, 11),
                                  FormBits::cell(SG_Main, r, 12));
            continue;
        }
        // The amounts are worked out from the typed text just for this sum. The cells stay as they
        // are until leaveEditor commits the entry, so the totals follow each keystroke.
        const QString typed = Edt_Input->text();
        lines << totalledLine(typed, amountOf(typed, FormBits::cell(SG_Main, r, 9)), amountOf(typed, FormBits::cell(SG_Main, r, 10)));
    }
    showTotals(lines);
}

QString ProductPicker::amountOf(const QString &quantity, const QString &price)
{
    // The exact product of the texts shown, rounded once, as the lines of
    // a document work it out.
    return MoneyAmount::text(MoneyAmount::product(quantity, price));
}

ProductLine ProductPicker::totalledLine(const QString &quantity, const QString &amount, const QString &discounted)
{
    ProductLine l;
    l.id = QStringLiteral("0");
    l.setValue(QStringLiteral("iNumber"), quantity);
    l.setValue(QStringLiteral("fTotalPrice"), amount);
    l.setValue(QStringLiteral("fRealTotalPrice"), discounted);
    return l;
}

void ProductPicker::showTotals(const QList<ProductLine> &lines)
{
    // Summed as the documents sum their lines. The lines carry their
    // amounts already: in the classic mode the model sums them as they
    // stand, where the extended one would work them out again from prices
    // these lines do not hold.
    ProductLineModel model;
    model.ModuleNo = ModuleNo;
    model.setLineMode(0);
    model.setLines(lines);
    // The selectors name the sum wanted: 4 is the quantity, 2 the amount before the discount and 3
    // the amount after it.
    Lbl_TotalNumber->setText(model.GetTotal(4));
    Lbl_TotalMoney->setText(model.GetTotal(2));
    Lbl_RealTotalMoney->setText(model.GetTotal(3));
}

// Counterpart of RecalcTotals for the extended layout. Mode 0, used while typing, first works out
// the amounts of the current row again; mode 1 takes the amounts as they stand. Columns are looked
// up on every call, and each one may be -1 when the layout lacks it.
void ProductPicker::RecalcTotalsExtended(int Mode)
{
    if (!extended())
        return;
    const int cq = extendedColumn(QStringLiteral("iNumber")), cc = extendedColumn(QStringLiteral("fReserve1"));
    const int cp = extendedColumn(QStringLiteral("fEachPrice")), cd = extendedColumn(QStringLiteral("fdisprice"));
    const int ct = extendedColumn(QStringLiteral("fTotalPrice")), cr = extendedColumn(QStringLiteral("fRealTotalPrice"));
    const bool discount = session().ProductLineColumns.on(2);
    // An empty cell or a lone minus sign, as left halfway through typing a negative number, counts
    // as 0.
    auto zero = [this](int r, int c) {
        if (c < 0)
            return;
        const QString t = FormBits::cell(SG_Main, r, c).trimmed();
        if (t.isEmpty() || t == QLatin1String("-"))
            FormBits::setCell(SG_Main, r, c, QStringLiteral("0"));
    };
    auto line = [&](int r) {
        for (int c : {cq, cc, cp})
            zero(r, c);
        // With the discount column switched off, the discount price follows the unit price. At
        // quantity 2 and price 10 it becomes 10, and both amounts become 20.
        if (discount)
            zero(r, cd);
        else if (cd >= 0 && cp >= 0)
            FormBits::setCell(SG_Main, r, cd, FormBits::cell(SG_Main, r, cp));
        const QString q = cq >= 0 ? FormBits::cell(SG_Main, r, cq) : QStringLiteral("0");
        if (ct >= 0 && cp >= 0)
            FormBits::setCell(SG_Main, r, ct, amountOf(q, FormBits::cell(SG_Main, r, cp)));
        // Uses the discount price if the layout has that column, else the unit price, else 0.
        if (cr >= 0)
            FormBits::setCell(SG_Main, r, cr, amountOf(q, cd >= 0 || cp >= 0 ? FormBits::cell(SG_Main, r, cd >= 0 ? cd : cp) : QStringLiteral("0")));
    };
    if (Mode == 0 && SG_Main->currentRow() >= 1)
        line(SG_Main->currentRow());
    const auto cellOf = [this](int r, int c) { return c >= 0 ? FormBits::cell(SG_Main, r, c) : QString(); };
    QList<ProductLine> lines;
    for (int r = 1; r < SG_Main->rowCount(); ++r) {
        // The first cell holds 0 for a new line and the id for a saved one, so an empty cell means
        // the row holds no line.
        if (FormBits::cell(SG_Main, r, 0).trimmed().isEmpty())
            continue;
        for (int c : {cq, cc, ct, cr})
            zero(r, c);
        // Lines that came in with a discount are brought level too, so that the discounted total
        // equals the plain one while the switch is off.
        if (!discount && cd >= 0 && cp >= 0) {
            FormBits::setCell(SG_Main, r, cd, FormBits::cell(SG_Main, r, cp));
            if (cr >= 0 && ct >= 0)
                FormBits::setCell(SG_Main, r, cr, FormBits::cell(SG_Main, r, ct));
        }
        lines << totalledLine(cellOf(r, cq), cellOf(r, ct), cellOf(r, cr));
    }
    showTotals(lines);
}

QString ProductPicker::totalText(int which) const
{
    switch (which) {
    case 0: return Lbl_TotalNumber->text();
    case 1: return Lbl_TotalMoney->text();
    default: return Lbl_RealTotalMoney->text();
    }
}

// ---- entering values ----------------------------------------------------------

void ProductPicker::hideEditors()
{
    for (QLineEdit *e : {Edt_Input, SpEdt_SZIn, Edit_SZINPUt})
        e->hide();
}

void ProductPicker::selectCell(int row, int column)
{
    // Qt reports -1 when no cell is current any more, for example after the rows were removed.
    if (row < 0 || column < 0)
        return;
    // The open classic editor is committed before it is moved, because its text and its position
    // are overwritten below.
    leaveEditor(true);
    // Deleting and the price history use this row, so it is recorded also for cells that cannot be
    // edited.
    SelectedRow = row;
    QLineEdit *editor = nullptr;
    if (extended()) {
        if (row >= 1 && !FormBits::cell(SG_Main, row, 6).trimmed().isEmpty()) {
            const QTreeWidgetItem *it = LV_ListTitleSet->topLevelItem(column);
            // The column list decides the editor: kind 1 opens the number editor, kind 3 the text
            // editor, and any other kind leaves the cell read-only.
            const QString kind = it ? it->text(6) : QString();
            editor = kind == QLatin1String("1") ? SpEdt_SZIn : kind == QLatin1String("3") ? Edit_SZINPUt : nullptr;
        }
    } else if (!clauses() && row >= 4 && column >= 8 && column <= 12 && row <= LastRow) {
        // Rows after LastRow are spare rows without a product, so no editor opens there.
        editor = Edt_Input;
    }
    if (!editor) {
        hideEditors();
        return;
    }
    // A cell that was never set has no item, and visualItemRect needs one to find the cell's
    // place.
    QTableWidgetItem *item = SG_Main->item(row, column);
    if (!item)
        FormBits::setCell(SG_Main, row, column, QString()), item = SG_Main->item(row, column);
    editor->setGeometry(SG_Main->visualItemRect(item));
    editor->setText(item->text());
    // The editor carries its own cell position, because its signals can arrive when the grid's
    // current cell has already moved on; the handlers write to this position and not to the
    // current cell.
    editor->setProperty("row", row);
    editor->setProperty("column", column);
    // Kept as the value to go back to when refuseTooLarge turns an entry down.
    m_editOld = item->text();
    editor->show();
    editor->setFocus();
    editor->selectAll();
}

// Tests the line as it would be with the typed text in place and returns true when the entry was
// turned down. The callers differ in what they do with the result: the extended handler writes the
// old value to the cell, the classic one only sums again.
bool ProductPicker::refuseTooLarge(QLineEdit *editor, const QString &typed)
{
    const int r = editor->property("row").toInt(), c = editor->property("column").toInt();
    // Returns the typed text for the column being edited and the cell's text for the others. A
    // column the layout lacks gives an empty text, which the cost check counts as 0, so the
    // classic layout, with cc at -1, checks no cost.
    const auto at = [&](int column) {
        return column < 0 ? QString() : column == c ? typed : FormBits::cell(SG_Main, r, column);
    };
    const int cq = extended() ? extendedColumn(QStringLiteral("iNumber")) : 8;
    const int cp = extended() ? extendedColumn(QStringLiteral("fEachPrice")) : 9;
    const int cd = extended() ? extendedColumn(QStringLiteral("fdisprice")) : 10;
    const int cc = extended() ? extendedColumn(QStringLiteral("fReserve1")) : -1;
    if (ProductLineModel::figuresWithinLimit(at(cq), {at(cp), at(cd)})
        && MoneyAmount::withinLimit(MoneyAmount::fromText(at(cc)).value_or(0)))
        return false;
    // The keystroke is not taken: the cell keeps the value it had when the
    // editor opened.
    editor->setText(m_editOld);
    editor->selectAll();
    Dialogs::info(MoneyAmount::tooLargeText());
    return true;
}

// Closes the classic editor and, if asked, stores its text. It does nothing for the two extended
// editors, which write as the user types, and nothing when the editor is already closed, so it may
// be called freely before any other step.
void ProductPicker::leaveEditor(bool write)
{
    if (!Edt_Input->isVisible())
        return;
    const int r = Edt_Input->property("row").toInt(), c = Edt_Input->property("column").toInt();
    // Hidden before writing, so that an editingFinished sent by the loss of focus finds it
    // invisible and does not start a second commit.
    Edt_Input->hide();
    // An entry left blank keeps the cell's former value.
    if (write && !Edt_Input->text().trimmed().isEmpty())
        FormBits::setCell(SG_Main, r, c, Edt_Input->text().trimmed());
    RecalcTotals(r);
}

// Moves from cell to cell with the keys eventFilter passes on. It only works out the new position;
// committing, closing and selecting happen at the end, and the change of the current cell then
// opens the next editor through selectCell.
void ProductPicker::editorKey(int key)
{
    QLineEdit *e = Edt_Input->isVisible() ? Edt_Input : SpEdt_SZIn->isVisible() ? SpEdt_SZIn : Edit_SZINPUt;
    int r = e->property("row").toInt(), c = e->property("column").toInt();
    const int last = extended() ? SG_Main->rowCount() - 1 : LastRow;
    if (extended()) {
        switch (key) {
        case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Right:
            // In a text cell Enter goes down a line, and on the last line it does nothing and
            // leaves the editor open. In a number cell Enter goes to the next column, like the
            // right arrow.
            if (r >= last && key != Qt::Key_Right && e == Edit_SZINPUt)
                return;
            if (e == Edit_SZINPUt && key != Qt::Key_Right)
                ++r;
            else
                ++c;
            break;
        case Qt::Key_Left: if (c > 6) --c; break;
        case Qt::Key_Up: if (r > 1) --r; break;
        case Qt::Key_Down: if (r < last) ++r; break;
        default: return;
        }
    } else {
        switch (key) {
        case Qt::Key_Return: case Qt::Key_Enter:
            // Enter in the quantity column goes to the quantity below, so a list of quantities can
            // be typed one after the other. Elsewhere, and on the last line, it only commits the
            // entry.
            if (c == 8 && r < last)
                ++r;
            break;
        case Qt::Key_Left: if (c >= 9) --c; break;
        case Qt::Key_Up: if (r >= 5) --r; break;
        case Qt::Key_Right:
            // Runs through columns 8, 9 and 10 and then to the quantity of the next line, starting
            // again at the top after the last: with LastRow 6, row 6 column 10 leads to row 4
            // column 8.
            if (c < 10) ++c;
            else { c = 8; r = r >= last ? 4 : r + 1; }
            break;
        case Qt::Key_Down: if (r < last) ++r; break;
        default: return;
        }
    }
    // The entry must be stored before the current cell moves, since opening the next editor
    // replaces its text.
    leaveEditor(true);
    hideEditors();
    SG_Main->setFocus();
    SG_Main->setCurrentCell(r, c);
}

void ProductPicker::keyPressEvent(QKeyEvent *event)
{
    // The window is left by "确定", "关闭" or its close box only: an Esc
    // typed while entering quantities would drop every line picked.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ProductPicker::eventFilter(QObject *watched, QEvent *event)
{
    // The viewports change size after the window (layout, scroll bars).
    if (event->type() == QEvent::Resize && (watched == DBGrid1->viewport() || watched == SG_Main->viewport()))
        stretchNameColumns();
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (watched == Edt_Search) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                SBtn_SearchClick();
                return true;
            }
            if (k->key() == Qt::Key_Down) {
                DBGrid1->setFocus();
                return true;
            }
        } else if (watched == DBGrid1) {
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !browsing()) {
                AddSelectedRecord();
                const int last = extended() ? SG_Main->rowCount() - 1 : LastRow;
                // Clauses are taken one after the other: the focus stays in the list.
                if (!extended() && !clauses() && SG_Main->rowCount() >= 5) {
                    // After a pick the quantity of the last line opens at once, so the user can
                    // type it without the mouse. The extended layout does not need this, because
                    // addExtended moves the current cell itself.
                    SG_Main->setFocus();
                    SG_Main->setCurrentCell(last, 8);
                }
                return true;
            }
        } else if (watched == Edt_Input || watched == SpEdt_SZIn || watched == Edit_SZINPUt) {
            // Arrow keys and Enter move between cells, so inside these editors the left and right
            // arrows do not move the text cursor.
            const int key = k->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Left || key == Qt::Key_Right
                || key == Qt::Key_Up || key == Qt::Key_Down) {
                editorKey(key);
                return true;
            }
            // Only printable characters are tested against the number format, so Backspace, Delete
            // and shortcuts still reach the editor. The text editor accepts any character.
            const QString t = k->text();
            if (watched != Edit_SZINPUt && t.size() == 1 && t.at(0).isPrint()
                && !LineNumber::acceptsKey(static_cast<QLineEdit *>(watched)->text(), t.at(0)))
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ProductPicker::resizeEvent(QResizeEvent *event)
{
    // An open editor was placed over its cell once, when it opened, and would stand in the wrong
    // spot after the columns change width.
    hideEditors();
    QDialog::resizeEvent(event);
}

// In the classic grids the product name takes what the window gains or
// loses, so that a wider window shows longer names rather than white space.
void ProductPicker::stretchNameColumns()
{
    // Extended columns keep their set widths, and before the first show the grids do not have
    // their real size yet.
    if (extended() || !m_shown)
        return;
    const int margin = DBGrid1->width() >= 665 ? 40 : 0;
    int name = -1;
    for (int c = 0; c < m_listFields.size() && name < 0; ++c) {
        if (m_listFields.at(c).compare(QLatin1String("sName"), Qt::CaseInsensitive) == 0)
            name = c;
    }
    FormBits::fillWidth(DBGrid1, name, margin, 120);
    // Clauses stretch their text, products their name.
    FormBits::fillWidth(SG_Main, clauses() ? 4 : 5, margin, 110);
}

// ---- deleting lines --------------------------------------------------------------

void ProductPicker::SBtn_DelClick()
{
    // An open entry is committed and closed first, because the rows below move up and the editor
    // would then lie over another line.
    leaveEditor(true);
    hideEditors();
    const bool ext = extended();
    // The row chosen last through selectCell is used. It is -1 after a deletion, so the button
    // asks for a new choice instead of taking the next line, and title rows are refused by the
    // same test.
    const int row = SelectedRow;
    if (row < firstLineRow() || row >= SG_Main->rowCount()) {
        Dialogs::info(QStringLiteral("请选择要删除的行!"));
        return;
    }
    // An empty or unreadable id gives 0, so unsaved lines go straight to the removal without any
    // question.
    const qint64 id = FormBits::cell(SG_Main, row, 0).trimmed().toLongLong();
    const bool salesLines = LineTable == QLatin1String("tlsaleprolit");
    if (id > 0 && clauses()) {
        if (session().ExtendedLineMode == 1
            && !Dialogs::confirm(QStringLiteral("您已经保存过当前明细记录\n您确定要删除，可能影响相关单据？确认"),
                                 QStringLiteral("警告！"), true, true))
            return;
        // The clause is only noted here; sBtn_OKClick deletes it from the database when the pick
        // is confirmed.
        m_removedClauses << id;
    } else if (id > 0) {
        // A saved line goes when the document is saved; until then the
        // picker only takes it off the grid.
        const double saved = LineNumber::valueOf(FormBits::cell(SG_Main, row, ext ? 3 : 1));
        const double unshipped = LineNumber::valueOf(FormBits::cell(SG_Main, row, ext ? 5 : 13));
        if (salesLines && unshipped < saved) {
            Dialogs::error(QStringLiteral("该产品已有出库记录,不能删除!"));
            return;
        }
        if (ext && !Dialogs::confirm(QStringLiteral("您已经保存过当前明细记录\n您确定要删除，可能影响相关单据？确认"),
                                     QStringLiteral("警告！"), true, true))
            return;
    }
    const int from = ext ? 0 : 0;
    // Every row below moves up by one and the last row is dropped. The classic sequence column
    // stays behind: when the second of three lines goes, the third takes its row and shows number
    // 2, so the numbering has no gap.
    for (int r = row; r < SG_Main->rowCount() - 1; ++r) {
        for (int c = from; c < SG_Main->columnCount(); ++c) {
            if (!ext && c == 3)
                continue;
            FormBits::setCell(SG_Main, r, c, FormBits::cell(SG_Main, r + 1, c));
        }
    }
    SG_Main->setRowCount(SG_Main->rowCount() - 1);
    // LastRow never falls below the title row, so the next line added starts at row 4 again.
    if (!ext)
        LastRow = qMax(3, LastRow - 1);
    // Set after the row count has changed, because that can move the current cell, and selectCell
    // would then have recorded a row.
    SelectedRow = -1;
    fillRowColours();
    ext ? RecalcTotalsExtended(1) : RecalcTotals(-1);
}

// ---- price history ----------------------------------------------------------------

void ProductPicker::LayoutHistoryColumns()
{
    const auto &sw = session().ProductLineColumns;
    struct Col { const char *field; const char *title; int width; bool shown; };
    QList<Col> cols = {{"dDate", "日期", 74, true}, {"sNo", "产品编号", 110, true}, {"sName", "产品名称", 135, true}};
    if (extended()) {
        cols << Col{"specif", "规格", 100, sw.on(4)} << Col{"smodel", "型号", 68, sw.on(5)}
             << Col{"sColor", "颜色", 58, sw.on(6)} << Col{"sSize", "尺码", 58, sw.on(7)}
             << Col{"splace", "产地", 68, sw.on(8)} << Col{"sfactory", "厂商品牌", 78, sw.on(9)};
    } else {
        cols << Col{"specif", "规格型号", 100, true};
    }
    // The classic layout always shows the discount columns; the extended one follows the session's
    // switch.
    const bool discount = !extended() || sw.on(2);
    cols << Col{"sunit", "单位", 32, true} << Col{"inumber", "数量", 32, true} << Col{"fEachPrice", "销售单价", 68, true}
         << Col{"fdisprice", "折扣价", 68, discount} << Col{"fTotalPrice", "总价", 75, true}
         << Col{"fRealTotalPrice", "折后总价", 75, discount};
    if (extended())
        cols << Col{"sBatchNo", "批号", 110, sw.on(10)} << Col{"svalidity", "有效期", 76, sw.on(11)};
    DBG_prolitHis->clear();
    DBG_prolitHis->setColumnCount(int(cols.size()));
    QStringList titles;
    for (int c = 0; c < cols.size(); ++c) {
        titles << QString::fromUtf8(cols.at(c).title);
        DBG_prolitHis->horizontalHeaderItem(c);
        FormBits::setWidth(DBG_prolitHis, c, cols.at(c).shown ? cols.at(c).width : 0);
        // The field of each column is kept as a property of the table named after its position,
        // field0, field1 and so on. LoadPriceHistory reads these names back, so the columns are
        // defined in this one place.
        DBG_prolitHis->setProperty(("field" + QByteArray::number(c)).constData(), QString::fromLatin1(cols.at(c).field));
    }
    DBG_prolitHis->setHorizontalHeaderLabels(titles);
}

// Fills the price history of one product and customer; returns false after showing the error when
// it could not be read. An empty result is a success with no rows.
bool ProductPicker::LoadPriceHistory(const QString &ProductNo, int CustomerId_, int ModuleNo_, int CustomerModuleNo_)
{
    const bool quote = ModuleNo_ == Quote || ModuleNo_ == Module::MyQuote;
    // Without columns there are no field properties to fill from, so the layout is made here if
    // formShow did not make it.
    if (DBG_prolitHis->columnCount() == 0)
        LayoutHistoryColumns();
    QString error;
    const std::optional<RowSet> prices = ProductSearch::priceHistory(ProductNo, CustomerId_, CustomerModuleNo_, quote, &error);
    // Emptied before the error check, so that the prices of another product do not stay under the
    // new title.
    DBG_prolitHis->setRowCount(0);
    if (!prices) {
        Dialogs::error(error);
        return false;
    }
    for (int row = 0; row < prices->size(); ++row) {
        DBG_prolitHis->insertRow(row);
        for (int c = 0; c < DBG_prolitHis->columnCount(); ++c) {
            const QString field = DBG_prolitHis->property(("field" + QByteArray::number(c)).constData()).toString();
            const QVariant v = prices->value(row, field);
            QString t = v.toString();
            // The first ten characters of the timestamp are the day; the time is cut off.
            if (field == QLatin1String("dDate"))
                t = t.left(10);
            else if (v.typeId() == QMetaType::Double)
                t = LineNumber::format(v.toDouble(), field == QLatin1String("inumber") ? session().QuantityFormat
                                                                                        : QStringLiteral("0.00"));
            DBG_prolitHis->setItem(row, c, new QTableWidgetItem(t));
        }
    }
    return true;
}

void ProductPicker::showPriceHistory()
{
    // The grid's current row counts if it is a line; otherwise the row last recorded by selectCell
    // is used. With neither, the number is empty, and the tab title asks the user to choose a line
    // first.
    const int r = SG_Main->currentRow() >= firstLineRow() ? SG_Main->currentRow() : SelectedRow;
    const QString no = r >= firstLineRow() ? FormBits::cell(SG_Main, r, extended() ? 7 : 4) : QString();
    const QString second = r >= firstLineRow() ? FormBits::cell(SG_Main, r, extended() ? 8 : 5) : QString();
    const bool quote = ModuleNo == Quote || ModuleNo == Module::MyQuote;
    PCtr_ProLit->setTabText(1, QLatin1Char('[') + no + QLatin1Char(' ') + second + QStringLiteral("] ")
                                   + (quote ? QStringLiteral(" 客户报价历史价格 (最近10条)-请先在已选明细表选中产品")
                                            : QStringLiteral(" 客户购买历史价格 (最近10条)-请先在已选明细表选中产品")));
    LoadPriceHistory(no, CustomerId, ModuleNo, CustomerModuleNo);
}

// ---- commands on the list ----------------------------------------------------------

void ProductPicker::openProductEditor(int recordId)
{
    // Opens the product editor, with -1 as the id for a new product, and returns when it is
    // closed, so the callers can reload the list right after the call.
    QWidget *w = FormLauncher::createEditor(Products, QStringLiteral("TFmEditproductinfo"));
    ModuleForm *f = FormLauncher::form(w);
    if (!f) {
        // A widget that is not a module form cannot take the values below, so it is freed here and
        // nothing opens.
        delete w;
        return;
    }
    // rolesApplied is called after the module, record, category and rights are set, and the window
    // runs only after that, so the editor starts with complete settings.
    f->ModuleNo = Products;
    f->SortTypeNo = WarehouseCategories;
    f->RecordId = recordId;
    f->PresetCategory = CBB_sSortName->currentText();
    f->RightsText = ProductRights;
    f->rolesApplied();
    FormLauncher::runModalAndRelease(w);
}

void ProductPicker::SBtn_AddProClick()
{
    // The right is that of the product module, loaded separately in formShow, and not that of the
    // document the lines are picked for.
    if (!RightsString::granted(ProductRights, RightsString::New)) {
        Dialogs::info(QStringLiteral("您没新增产品的权限,请先到用户授权管理授权[产品库存]新增权限"));
        return;
    }
    openProductEditor(-1);
    if (!CBB_sSortName->currentText().isEmpty())
        SearchRecords(SearchText, QString(), SearchKind);
}

void ProductPicker::SBtn_EditProClick()
{
    if (!RightsString::granted(ProductRights, RightsString::Edit)) {
        Dialogs::info(QStringLiteral("您没编辑产品的权限,如果需要请先授权[产品库存]编辑权限"));
        return;
    }
    // Without field names no search has succeeded yet, so there is no record that could be edited.
    if (m_listFields.isEmpty()) {
        Dialogs::info(QStringLiteral("请先选择需要编辑的产品记录"));
        return;
    }
    const int row = DBGrid1->currentRow();
    openProductEditor(row >= 0 ? listValue(row, QStringLiteral("iID")).toInt() : 0);
    // The same search runs again, so that the list shows what the editor has saved.
    SearchRecords(SearchText, QString(), SearchKind);
}

void ProductPicker::PMN_Top_CopyClick()
{
    const int row = DBGrid1->currentRow();
    if (row < 0)
        return;
    QStringList lines;
    // Goes by visual position and translates it to the logical column, so the text lists the
    // fields in the order seen on screen.
    for (int v = 0; v < DBGrid1->columnCount(); ++v) {
        const int c = DBGrid1->horizontalHeader()->logicalIndex(v);
        const QString field = m_listFields.value(c);
        // Columns hidden or laid out without real width are left out, and so are the stock and the
        // state even when they show. Blank values are dropped as well; each remaining field
        // becomes one line of title and value.
        if (DBGrid1->isColumnHidden(c) || DBGrid1->columnWidth(c) <= 2
            || field.compare(QLatin1String("fwhnow"), Qt::CaseInsensitive) == 0
            || field.compare(QLatin1String("sReserve2"), Qt::CaseInsensitive) == 0)
            continue;
        const QString value = FormBits::cell(DBGrid1, row, c);
        if (value.trimmed().isEmpty())
            continue;
        lines << DBGrid1->horizontalHeaderItem(c)->text() + QStringLiteral("：") + value;
    }
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void ProductPicker::SBtn_ProCJ_FxClick()
{
    const int row = DBGrid1->currentRow();
    if (row < 0)
        return;
    const QString no = listValue(row, QStringLiteral("sNo"));
    ProductSearch::Analysis a;
    QString error;
    // On failure only the message appears, and the figures on the panel stay as they were.
    if (!ProductSearch::analyse(no, LineNumber::valueOf(listValue(row, QStringLiteral("fwhnow"))), &a, &error)) {
        Dialogs::info(error);
        return;
    }
    const QString mask = session().QuantityFormat;
    Lbl_FxNo->setText(no);
    Lbl_FxNow->setText(LineNumber::format(a.stock, mask));
    Lbl_FxIn->setText(LineNumber::format(a.incoming, mask));
    Lbl_FxOut->setText(LineNumber::format(a.unshipped, mask));
    // The remainder is worked out by the analysis result itself from its figures and shown in the
    // same quantity format as the others.
    Lbl_FxRest->setText(LineNumber::format(a.remainder(), mask));
}

void ProductPicker::SBtn_SaveSetPoClick()
{
    // The positions go to the user's settings for the next time the window opens, while the masks
    // themselves go to the session and hold at once. Cells already filled keep their text; only
    // values formatted from now on use the new masks.
    UserSettings::write(QStringLiteral("qvsmyinofoxsw_f"), QString::number(CBB_NumberMask->currentIndex()));
    UserSettings::write(QStringLiteral("qvsmymoneyxsw_f"), QString::number(CBB_MoneyMask->currentIndex()));
    const QString q = CBB_NumberMask->currentText().trimmed(), m = CBB_MoneyMask->currentText().trimmed();
    session().QuantityFormat = q.isEmpty() ? QStringLiteral("0") : q;
    session().MoneyFormat = m.isEmpty() ? QStringLiteral("0.00") : m;
    Dialogs::info(QStringLiteral("保存设置成功"));
}
