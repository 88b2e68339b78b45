/*
 * Builds the product dialog and moves one product between its widgets and ProductRecordStore. The
 * first show fills the warehouse list, then loads the record in RecordId or starts a blank one; a
 * RecordId of 0 or below stands for a new product. Loading runs through LoadRecord and fillForm,
 * saving through the checks of saveFlow, then SaveRecord and formValues. While code fills the
 * form, m_loading silences the handlers that would recalculate prices or store the minimum.
 * LoadedNumber keeps the stored product number, so a save can tell whether the user changed it.
 */
#include "tfmeditproductinfo.h"

#include "linenumber.h"
#include "productidentity.h"
#include "productmodules.h"
#include "productrecordstore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <categorycombobox.h>
#include <chinesepinyin.h>
#include <dialogs.h>
#include <session.h>
#include <tadoqueryex.h>
#include <tdm.h>
#include <tdmnormal.h>
#include <waitcursor.h>

using namespace ProductModules;

namespace {
// Puts the parent behind the other constructor arguments, as Qt widgets expect:
// named<QLabel>(name, panel, text) builds QLabel(text, panel). The parent owns the widget.
template<typename T, typename... A>
T *named(const char *name, QWidget *parent, A &&...args)
{
    auto *w = new T(std::forward<A>(args)..., parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Rates count in tenths of the unit price: 10 is the full price, 9.5 is 95 %. discountPrice
// divides by 10 accordingly.
const QStringList kRates = {"10", "9.8", "9.5", "9", "8.5", "8", "7.5", "7", "6.5", "6", "5.5", "5",
                            "4.5", "4", "3.5", "3", "2.5", "2", "1.5", "1"};
// The settings store a position in these two lists, not the mask itself. Inserting or reordering
// entries would give indexes already stored another meaning, so new masks belong at the end.
const QStringList kQuantityMasks = {"0", "0.0", "0.00", "0.000", "0.0000"};
const QStringList kMoneyMasks = {"0.00", "0.000", "0.0000", "0", "0.0", "0.00000", "0.000000"};
// Entry i belongs to SelfCombos[i]. The numbers do not run on evenly (7099 is followed by 7080),
// so a type cannot be computed from its index.
const int kSelfTypes[10] = {7004, 7094, 7095, 7096, 7097, 7098, 7099, 7080, 7081, 7082};

QLineEdit *lineEdit(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QToolButton *button(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// The column switches as FormShow uses them: 2 discount price, 6 and 7 colour and size, 8 and 9
// origin and brand, 10 and 11 batch and validity, 15 barcode.
bool switchOn(int n) { return session().ProductLineColumns.on(n); }
} // namespace

// The two build calls must come before the connections and the list filling, which use the widgets
// created there. The warehouse list and the record itself wait for FormShow, since RecordId may
// still be set between construction and the first show.
TFmEditproductinfo::TFmEditproductinfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FmEditproductinfo"));
    setWindowTitle(QStringLiteral("编辑产品"));
    ModuleNo = Products;
    SortTypeNo = WarehouseCategories;
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    v->addWidget(buildTop());
    v->addWidget(buildTabs(), 1);

    Pnl_Print = named<QWidget>("Pnl_Print", this);
    auto *bar = new QHBoxLayout(Pnl_Print);
    bar->setContentsMargins(0, 0, 0, 0);
    SBtn_New = button("SBtn_New", QStringLiteral("新增"), Pnl_Print);
    SBtn_Save = button("SBtn_Save", QStringLiteral("保存"), Pnl_Print);
    SBtn_Close = button("SBtn_Close", QStringLiteral("关闭"), Pnl_Print);
    SBtn_RelCusCom = button("SBtn_RelCusCom", QStringLiteral("供应商"), Pnl_Print);
    SBtn_RelCusCom->setToolTip(QStringLiteral("选择相关单位到备注"));
    BBtn_SelfField = button("BBtn_SelfField", QStringLiteral("设置自定标题"), Pnl_Print);
    Lbl_Saved = named<QLabel>("Lbl_Saved", Pnl_Print, QStringLiteral("保存完毕"));
    Lbl_Saved->setStyleSheet(QStringLiteral("color:#c00000;"));
    Lbl_Saved->hide();
    bar->addWidget(SBtn_RelCusCom);
    bar->addWidget(BBtn_SelfField);
    bar->addStretch(1);
    bar->addWidget(Lbl_Saved);
    bar->addWidget(SBtn_New);
    bar->addWidget(SBtn_Save);
    bar->addWidget(SBtn_Close);
    v->addWidget(Pnl_Print);

    connect(SBtn_New, &QToolButton::clicked, this, &TFmEditproductinfo::SBtn_NewClick);
    connect(SBtn_Save, &QToolButton::clicked, this, &TFmEditproductinfo::SBtn_SaveClick);
    connect(SBtn_Close, &QToolButton::clicked, this, &QDialog::reject);
    connect(SBtn_RelCusCom, &QToolButton::clicked, this, &TFmEditproductinfo::SBtn_RelCusComClick);
    connect(BBtn_SelfField, &QToolButton::clicked, this, [this] { DM->EditCustomTitles(ModuleNo, this, 10); });
    connect(CHb_UnAotuNo, &QCheckBox::clicked, this, &TFmEditproductinfo::CHb_UnAotuNoClick);
    connect(Cbb_sSortName, &QComboBox::currentIndexChanged, this, &TFmEditproductinfo::Cbb_sSortNameChange);
    connect(Edt_sName, &QComboBox::editTextChanged, this, &TFmEditproductinfo::Edt_sNameChange);
    connect(Edt_fEachPrice, &QLineEdit::textChanged, this, &TFmEditproductinfo::Edt_fEachPriceChange);
    connect(CbB_fdispPer, &QComboBox::currentIndexChanged, this, &TFmEditproductinfo::CbB_fdispPerChange);
    // Connected to clicked, which only the user raises: when FormShow restores the mode with
    // setChecked, the setting is not written again.
    connect(Rbtn_UnAutoCalDisp, &QRadioButton::clicked, this, &TFmEditproductinfo::Rbtn_UnAutoCalDispClick);
    connect(Edit_fwhmin, &QLineEdit::textChanged, this, &TFmEditproductinfo::Edit_fwhminChange);
    // activated fires only for a choice made by the user, so setting the index from code does not
    // write the setting back.
    connect(CBB_sMyiNoFoXSW_f, &QComboBox::activated, this, &TFmEditproductinfo::CBB_sMyiNoFoXSW_fChange);
    connect(CBB_sMyMoneyXSW_f, &QComboBox::activated, this, &TFmEditproductinfo::CBB_sMyMoneyXSW_fChange);
    connect(PctrL_bot, &QTabWidget::currentChanged, this, &TFmEditproductinfo::PctrL_botChange);
    connect(Sbtn_sSortName, &QToolButton::clicked, this, [this] {
        QString code;
        dmNormal->FillBaseInfoCombo(Cbb_sSortName, ModuleNo, SortTypeNo, 3, false, code);
        Cbb_sSortName->setCurrentIndex(-1);
        for (int i = 0; i < Cbb_sSortName->count(); ++i) {
            // Selects the item whose part before the bar equals the picked code, so 0001 finds
            // 0001|Main. With an empty code the selection stays cleared.
            if (!code.isEmpty() && Cbb_sSortName->itemText(i).section(QLatin1Char('|'), 0, 0) == code)
                Cbb_sSortName->setCurrentIndex(i);
        }
        Lbl_SortCode->setText(code);
    });

    // FormCreate: lookup lists, the class field of later databases, manual
    // numbering as the user left it.
    QString none;
    const std::pair<QComboBox *, int> lists[] = {{Cbb_specif, 7005}, {CBB_smodel, 7006}, {Edt_sColor, 7008},
                                                 {Edt_sSize, 7009}, {Cbb_sunit, 6267}, {Edt_sName, 7010}};
    for (auto [combo, type] : lists) {
        dmNormal->FillBaseInfoCombo(combo, ModuleNo, type, 0, false, none);
        // An editable combo box takes over its first item when it is filled; without this a new
        // product would start with that entry as its value.
        combo->setEditText(QString());
    }
    // The class field is shown and its list filled only above structure version 1004; at 1004
    // itself it stays hidden. The widgets exist either way, so fillForm and formValues can use
    // them without asking.
    const bool hasClass = session().DataStructureVersion > 1004;
    Lbl_sReserve1->setVisible(hasClass);
    Edit_sReserve1->setVisible(hasClass);
    SBtn_sReserve1->setVisible(hasClass);
    if (hasClass) {
        dmNormal->FillBaseInfoCombo(Edit_sReserve1, ModuleNo, 6518, 0, false, none);
        Edit_sReserve1->setEditText(QString());
    }
    // setChecked raises no clicked signal, so CHb_UnAotuNoClick does not run here and the number
    // field's read-only state has to be set separately.
    CHb_UnAotuNo->setChecked(DM->ReadRegString(QStringLiteral("qvprodifounautno")) == QLatin1String("1"));
    Edt_sNo->setReadOnly(!CHb_UnAotuNo->isChecked());
    PctrL_bot->setCurrentIndex(0);
    resize(620, 560);
}

// Builds the upper part of the dialog: the grid of main fields and below it the paired panels.
// Every widget is created whatever the line mode, and FormShow later hides what does not apply;
// other methods may therefore use each pointer without a null check.
QWidget *TFmEditproductinfo::buildTop()
{
    auto *top = new QWidget(this);
    auto *v = new QVBoxLayout(top);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    Pnl_Topc = named<QWidget>("Pnl_Topc", top);
    auto *g = new QGridLayout(Pnl_Topc);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    // Returns the label so that a caller can keep it when FormShow has to hide or reword it later.
    auto label = [&](const QString &t, int r, int c) {
        auto *l = new QLabel(t, Pnl_Topc);
        g->addWidget(l, r, c, Qt::AlignRight);
        return l;
    };
    Cbb_sSortName = named<CategoryComboBox>("Cbb_sSortName", Pnl_Topc);
    Sbtn_sSortName = button("Sbtn_sSortName", QStringLiteral("选择仓库"), Pnl_Topc);
    Lbl_SortCode = named<QLabel>("Lbl_SortCode", Pnl_Topc);
    Edit_swarehouse = lineEdit("Edit_swarehouse", Pnl_Topc);
    // Hidden, but not idle: it holds the warehouse name in which FindProductNumber looks for a
    // product number, and has to follow the selection in Cbb_sSortName.
    Edit_swarehouse->hide();
    label(QStringLiteral("所属仓库:"), 0, 0);
    auto *wh = new QHBoxLayout;
    wh->addWidget(Cbb_sSortName, 1);
    wh->addWidget(Sbtn_sSortName);
    wh->addWidget(Lbl_SortCode);
    g->addLayout(wh, 0, 1, 1, 3);

    Edt_sNo = lineEdit("Edt_sNo", Pnl_Topc);
    CHb_UnAotuNo = named<QCheckBox>("CHb_UnAotuNo", Pnl_Topc, QStringLiteral("手动编号"));
    label(QStringLiteral("产品编号:"), 1, 0);
    auto *no = new QHBoxLayout;
    no->addWidget(Edt_sNo, 1);
    no->addWidget(CHb_UnAotuNo);
    g->addLayout(no, 1, 1, 1, 3);

    Edt_sName = lookupCombo("Edt_sName", 7010);
    Edt_sSpelling = lineEdit("Edt_sSpelling", Pnl_Topc);
    // Hidden carrier of the spelling: Edt_sNameChange refills it from the name, and formValues
    // saves it.
    Edt_sSpelling->hide();
    label(QStringLiteral("产品名称:"), 2, 0);
    g->addWidget(Edt_sName, 2, 1, 1, 3);

    Lbl_specif = label(QStringLiteral("规格型号:"), 3, 0);
    Cbb_specif = lookupCombo("Cbb_specif", 7005);
    g->addWidget(Cbb_specif, 3, 1);
    Lbl_smodel = label(QStringLiteral("型号:"), 3, 2);
    CBB_smodel = lookupCombo("CBB_smodel", 7006);
    g->addWidget(CBB_smodel, 3, 3);

    label(QStringLiteral("单位:"), 4, 0);
    Cbb_sunit = lookupCombo("Cbb_sunit", 6267);
    g->addWidget(Cbb_sunit, 4, 1);
    Lbl_sReserve1 = label(QStringLiteral("分类:"), 4, 2);
    Edit_sReserve1 = lookupCombo("Edit_sReserve1", 6518);
    SBtn_sReserve1 = button("SBtn_sReserve1", QStringLiteral("..."), Pnl_Topc);
    connect(SBtn_sReserve1, &QToolButton::clicked, this, [this] { RefillLookupCombo(Edit_sReserve1, 6518); });
    auto *cls = new QHBoxLayout;
    cls->addWidget(Edit_sReserve1, 1);
    cls->addWidget(SBtn_sReserve1);
    g->addLayout(cls, 4, 3);

    Lbl_PriceInfo = named<QLabel>("Lbl_PriceInfo", Pnl_Topc, QStringLiteral("价格信息"));
    g->addWidget(Lbl_PriceInfo, 5, 0, Qt::AlignRight);
    Rbtn_AutoCalDisp = named<QRadioButton>("Rbtn_AutoCalDisp", Pnl_Topc, QStringLiteral("自动按            折"));
    CbB_fdispPer = named<QComboBox>("CbB_fdispPer", Pnl_Topc);
    CbB_fdispPer->setEditable(true);
    CbB_fdispPer->addItems(kRates);
    CbB_fdispPer->setFixedWidth(56);
    Rbtn_UnAutoCalDisp = named<QRadioButton>("Rbtn_UnAutoCalDisp", Pnl_Topc, QStringLiteral("手动"));
    CHb_Discount = named<QCheckBox>("CHb_Discount", Pnl_Topc, QStringLiteral("启用折扣价"));
    // Disabled because it only displays switch 2; FormShow ticks it, the user cannot. CHb_Barcode
    // does the same for switch 15.
    CHb_Discount->setEnabled(false);
    auto *disc = new QHBoxLayout;
    disc->addWidget(Rbtn_AutoCalDisp);
    disc->addWidget(CbB_fdispPer);
    disc->addWidget(Rbtn_UnAutoCalDisp);
    disc->addWidget(CHb_Discount);
    disc->addStretch(1);
    g->addLayout(disc, 5, 1, 1, 3);

    label(QStringLiteral("单价:"), 6, 0);
    Edt_fEachPrice = lineEdit("Edt_fEachPrice", Pnl_Topc);
    g->addWidget(Edt_fEachPrice, 6, 1);
    Lbl_fdisprice = label(QStringLiteral("折扣单价："), 6, 2);
    Edt_fdisprice = lineEdit("Edt_fdisprice", Pnl_Topc);
    g->addWidget(Edt_fdisprice, 6, 3);
    label(QStringLiteral("成本单价:"), 7, 0);
    Edt_fReserve1 = lineEdit("Edt_fReserve1", Pnl_Topc);
    g->addWidget(Edt_fReserve1, 7, 1);
    label(QStringLiteral("当前库存:"), 7, 2);
    Edit_fwhnow = lineEdit("Edit_fwhnow", Pnl_Topc);
    g->addWidget(Edit_fwhnow, 7, 3);
    label(QStringLiteral("销售状态:"), 8, 0);
    CBB_sReserve2 = named<QComboBox>("CBB_sReserve2", Pnl_Topc);
    CBB_sReserve2->addItems({QStringLiteral("销售中"), QStringLiteral("已停销")});
    g->addWidget(CBB_sReserve2, 8, 1);
    Lbl_sBarcode = label(QStringLiteral("条码:"), 8, 2);
    Edt_sBarcode = lineEdit("Edt_sBarcode", Pnl_Topc);
    CHb_Barcode = named<QCheckBox>("CHb_Barcode", Pnl_Topc, QStringLiteral("启用条码"));
    CHb_Barcode->setEnabled(false);
    auto *bc = new QHBoxLayout;
    bc->addWidget(Edt_sBarcode, 1);
    bc->addWidget(CHb_Barcode);
    g->addLayout(bc, 8, 3);
    DTP_dDate = new QDateTimeEdit(QDateTime::currentDateTime(), Pnl_Topc);
    DTP_dDate->setObjectName(QStringLiteral("DTP_dDate"));
    // Never shown, but it carries the record's date from fillForm to formValues, so saving an old
    // product keeps its date. Edt_scomponent below carries its column in the same way.
    DTP_dDate->hide();
    Edt_scomponent = lineEdit("Edt_scomponent", Pnl_Topc);
    Edt_scomponent->hide();
    v->addWidget(Pnl_Topc);

    // Puts two labelled fields into one panel, so that FormShow can show or hide the pair with one
    // call and FitHeight can leave a hidden pair out of the height.
    auto panel = [&](const char *name, const QString &l1, QWidget *w1, const QString &l2, QWidget *w2) {
        auto *p = new QWidget(top);
        p->setObjectName(QLatin1String(name));
        auto *h = new QHBoxLayout(p);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(l1, p));
        h->addWidget(w1, 1);
        h->addWidget(new QLabel(l2, p));
        h->addWidget(w2, 1);
        v->addWidget(p);
        return p;
    };
    Pnl_SpecModel = new QWidget(top);   // specification and model stand in the rows above
    Pnl_SpecModel->setObjectName(QStringLiteral("Pnl_SpecModel"));
    Pnl_SpecModel->hide();
    Edt_sColor = lookupCombo("Edt_sColor", 7008);
    Edt_sSize = lookupCombo("Edt_sSize", 7009);
    Pnl_dress = panel("Pnl_dress", QStringLiteral("颜色:"), Edt_sColor, QStringLiteral("尺码:"), Edt_sSize);
    Edt_sBatchNo = lineEdit("Edt_sBatchNo", top);
    Edt_svalidity = lineEdit("Edt_svalidity", top);
    Pnl_medicine = panel("Pnl_medicine", QStringLiteral("批号:"), Edt_sBatchNo, QStringLiteral("有效期:"), Edt_svalidity);
    Edt_splace = lineEdit("Edt_splace", top);
    Edt_sfactory = lineEdit("Edt_sfactory", top);
    Pnl_fact = panel("Pnl_fact", QStringLiteral("产地:"), Edt_splace, QStringLiteral("厂商品牌:"), Edt_sfactory);
    for (QLineEdit *e : {Edt_fEachPrice, Edt_fdisprice, Edt_fReserve1, Edit_fwhnow})
        e->installEventFilter(this);
    // The keys go to the combo box's inner line edit, so the number filter has to sit there and
    // not on the combo box.
    CbB_fdispPer->lineEdit()->installEventFilter(this);
    return top;
}

// The combo box starts as a child of the dialog; the layout it is added to moves it to the panel
// that layout belongs to. This lets the same helper serve the grid and the paired panels.
QComboBox *TFmEditproductinfo::lookupCombo(const char *name, int typeId)
{
    auto *c = new QComboBox(this);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setProperty("lookupType", typeId);
    return c;
}

// Builds the tabs in a fixed order: memo 0, custom fields 1, limits 2, attachments 3, trade
// settings 4. FormShow hides the last one by its index, so a tab inserted before it means changing
// the number there too.
QWidget *TFmEditproductinfo::buildTabs()
{
    Pnl_PctrL_bot = named<QWidget>("Pnl_PctrL_bot", this);
    auto *v = new QVBoxLayout(Pnl_PctrL_bot);
    v->setContentsMargins(0, 0, 0, 0);
    PctrL_bot = named<QTabWidget>("PctrL_bot", Pnl_PctrL_bot);
    v->addWidget(PctrL_bot);

    Cbb_sMemo = named<QPlainTextEdit>("Cbb_sMemo", PctrL_bot);
    PctrL_bot->addTab(Cbb_sMemo, QStringLiteral("备注"));

    Pnl_Self = named<QWidget>("Pnl_Self", PctrL_bot);
    auto *sg = new QGridLayout(Pnl_Self);
    // Two fields share a grid row, each taking a label and an input column: i = 3 lands in row 1,
    // columns 2 and 3.
    for (int i = 0; i < 10; ++i) {
        auto *l = new QLabel(QStringLiteral("自定义%1:").arg(i + 1), Pnl_Self);
        l->setObjectName(QStringLiteral("Lbl_sSelf%1").arg(i + 1));
        auto *c = new QComboBox(Pnl_Self);
        // The tenth combo box breaks the naming pattern of the other nine, so code that looks them
        // up by object name must allow for it.
        c->setObjectName(i == 9 ? QStringLiteral("CBB_sByOneself10") : QStringLiteral("Cbb_sByOneself%1").arg(i + 1));
        c->setEditable(true);
        // The position in SelfCombos decides the column: entry i is loaded from and saved to
        // sSelf(i+1).
        SelfCombos << c;
        sg->addWidget(l, i / 2, (i % 2) * 2, Qt::AlignRight);
        sg->addWidget(c, i / 2, (i % 2) * 2 + 1);
    }
    PctrL_bot->addTab(Pnl_Self, QStringLiteral("自定义"));

    auto *limits = new QWidget(PctrL_bot);
    auto *f = new QFormLayout(limits);
    Edit_fwhmin = lineEdit("Edit_fwhmin", limits);
    Edit_fwhMax = lineEdit("Edit_fwhMax", limits);
    for (QLineEdit *e : {Edit_fwhmin, Edit_fwhMax})
        e->installEventFilter(this);
    CBB_sMyiNoFoXSW_f = named<QComboBox>("CBB_sMyiNoFoXSW_f", limits);
    CBB_sMyiNoFoXSW_f->addItems(kQuantityMasks);
    CBB_sMyMoneyXSW_f = named<QComboBox>("CBB_sMyMoneyXSW_f", limits);
    CBB_sMyMoneyXSW_f->addItems(kMoneyMasks);
    f->addRow(QStringLiteral("库存下限(-1不预警):"), Edit_fwhmin);
    f->addRow(QStringLiteral("库存上限(-1不预警):"), Edit_fwhMax);
    f->addRow(QStringLiteral("产品数量小数："), CBB_sMyiNoFoXSW_f);
    f->addRow(QStringLiteral("产品单价小数："), CBB_sMyMoneyXSW_f);
    PctrL_bot->addTab(limits, QStringLiteral("警戒设置"));

    LV_Attach = named<QTreeWidget>("LV_Attach", PctrL_bot);
    LV_Attach->setHeaderLabels({QStringLiteral("附件"), QStringLiteral("大小"), QStringLiteral("日期")});
    PctrL_bot->addTab(LV_Attach, QStringLiteral("附件"));
    auto *layout = named<QWidget>("TS_HY", PctrL_bot);
    PctrL_bot->addTab(layout, QStringLiteral("行业设置"));
    return Pnl_PctrL_bot;
}

// Turns an unset id of 0 into -1, the value InitNewRecord also uses for a product that is not
// stored yet.
void TFmEditproductinfo::rolesApplied()
{
    if (RecordId == 0)
        RecordId = -1;
}

// Runs FormShow for the first show only. Showing the dialog again after it was hidden would
// otherwise reload the record and discard what the user has typed.
void TFmEditproductinfo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown)
        FormShow();
}

// The warehouse list must be filled before the record is loaded, because fillForm looks for the
// record's category among its items. Visibility is settled after that, and the height is fitted
// last, when it is known which panels remain.
void TFmEditproductinfo::FormShow()
{
    m_shown = true;
    QString none;
    dmNormal->FillBaseInfoCombo(Cbb_sSortName, ModuleNo, SortTypeNo, -6, false, none);
    Cbb_sSortName->setCurrentIndex(-1);
    {
        WaitCursor wait;
        if (RecordId > 0) {
            LoadRecord(RecordId);
            dmNormal->ListAttachments(LV_Attach, ModuleNo, int(RecordId), 0);
        } else {
            InitNewRecord();
        }
    }
    const bool ext = session().ExtendedLineMode == ExtendedLines;
    CHb_Discount->setVisible(ext);
    PctrL_bot->setTabVisible(4, ext);
    Lbl_sBarcode->setVisible(ext);
    Edt_sBarcode->setVisible(ext);
    CHb_Barcode->setVisible(ext);
    Lbl_smodel->setVisible(ext);
    CBB_smodel->setVisible(ext);
    Lbl_specif->setText(ext ? QStringLiteral("规格:") : QStringLiteral("规格型号:"));
    // A panel holds two fields but is shown as a whole, so one of its two switches is enough: with
    // 6 on and 7 off both colour and size appear.
    Pnl_dress->setVisible(ext && (switchOn(6) || switchOn(7)));
    Pnl_medicine->setVisible(ext && (switchOn(10) || switchOn(11)));
    Pnl_fact->setVisible(ext && (switchOn(8) || switchOn(9)));
    // Outside the extended line mode this block is skipped and the discount widgets stay visible,
    // whatever switch 2 says.
    if (ext) {
        CHb_Barcode->setChecked(switchOn(15));
        CHb_Discount->setChecked(switchOn(2));
        const bool discount = switchOn(2);
        for (QWidget *w : std::initializer_list<QWidget *>{Rbtn_AutoCalDisp, Rbtn_UnAutoCalDisp, CbB_fdispPer,
                                                             Lbl_PriceInfo, Lbl_fdisprice, Edt_fdisprice})
            w->setVisible(discount);
        Edt_fdisprice->setEnabled(discount);
    }
    // The discount rate as the user left it; with nothing stored the
    // discount price starts equal to the unit price (rate 10, that is 100 %).
    const QString mode = DM->ReadRegString(QStringLiteral("qvprodifofdisper"));
    if (mode != QLatin1String("-1")) {
        Rbtn_AutoCalDisp->setChecked(true);
        const QString rate = DM->ReadRegString(QStringLiteral("qvprodifofdisperzl")).trimmed();
        // Signals are held back so that restoring the rate cannot reach CbB_fdispPerChange, which
        // writes the settings and recalculates the discount price of the record just loaded.
        CbB_fdispPer->blockSignals(true);
        CbB_fdispPer->setCurrentText(rate.isEmpty() ? QStringLiteral("10") : rate);
        CbB_fdispPer->blockSignals(false);
    } else {
        Rbtn_UnAutoCalDisp->setChecked(true);
    }
    FitHeight();
}

// Gives a number to display while the product is not stored. After an insert SaveRecord replaces
// it with the number the row really holds.
QString TFmEditproductinfo::previewNumber() const
{
    QString no;
    DM->MakeDocumentNo(QStringLiteral("CP"), ModuleNo, 0, 0, no);
    return no;
}

// Empties the form for a new product, at the first show as well as after the New button. Two
// things outlive the previous product: the selected warehouse, and the minimum stock, which comes
// from the stored setting.
void TFmEditproductinfo::InitNewRecord()
{
    // Without the flag, setting the unit price to 0 would recalculate the discount price, and
    // setting the minimum would write it back as the user's default.
    m_loading = true;
    Lbl_Saved->hide();
    LV_Attach->clear();
    LoadedNumber.clear();
    RecordId = -1;
    Edt_sNo->setText(CHb_UnAotuNo->isChecked() ? QString() : previewNumber());
    // A fallback that stays only when no category is selected; otherwise the selected item's code
    // replaces it a few lines below.
    Lbl_SortCode->setText(QStringLiteral("0001"));
    // A warehouse that is already selected is kept, which lets the user enter several products for
    // it in a row. Only a blank selection falls back to the first item or to PresetCategory.
    if (Cbb_sSortName->currentText().trimmed().isEmpty() && Cbb_sSortName->count() > 0) {
        Cbb_sSortName->setCurrentIndex(0);
        const int preset = Cbb_sSortName->findText(PresetCategory);
        // Index 0 is already selected and -1 means the preset was not found, so only a position
        // above 0 needs a change.
        if (!PresetCategory.isEmpty() && preset > 0)
            Cbb_sSortName->setCurrentIndex(preset);
    }
    if (Cbb_sSortName->currentIndex() >= 0)
        Lbl_SortCode->setText(Cbb_sSortName->currentCode());
    Edit_swarehouse->setText(warehouseName());
    for (QComboBox *c : {Edt_sName, Cbb_specif, CBB_smodel, Cbb_sunit, Edit_sReserve1, Edt_sColor, Edt_sSize})
        c->setEditText(QString());
    for (QLineEdit *e : {Edt_sSpelling, Edt_sBarcode, Edt_scomponent, Edt_splace, Edt_sfactory, Edt_sBatchNo, Edt_svalidity})
        e->clear();
    Cbb_sMemo->clear();
    for (QComboBox *c : SelfCombos)
        c->setEditText(QString());
    for (QLineEdit *e : {Edt_fEachPrice, Edt_fdisprice, Edt_fReserve1, Edit_fwhnow})
        e->setText(QStringLiteral("0"));
    Edit_fwhMax->setText(QStringLiteral("-1"));
    // The default is the minimum last typed or loaded, as stored by Edit_fwhminChange; 0 is used
    // when nothing is stored.
    const QString minimum = DM->ReadRegString(QStringLiteral("qvprofwhmin"));
    Edit_fwhmin->setText(minimum.trimmed().isEmpty() ? QStringLiteral("0") : minimum);
    CBB_sReserve2->setCurrentIndex(0);
    DTP_dDate->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    m_loading = false;
    Edt_sName->setFocus();
}

// Copies a database row into the widgets. The order matters where a widget's change signal fills
// another one: the combo box or name is set first and the stored value of the dependent field
// after it, so that the stored value wins.
void TFmEditproductinfo::fillForm(const QVariantMap &row)
{
    m_loading = true;
    auto s = [&](const char *c) { return row.value(QLatin1String(c)).toString(); };
    auto money = [&](const char *c) { return LineNumber::format(row.value(QLatin1String(c)).toDouble(), session().MoneyFormat); };
    auto qty = [&](const char *c) { return LineNumber::format(row.value(QLatin1String(c)).toDouble(), session().QuantityFormat); };
    // The items read code|name, for example 0001|Main, and both parts must match. If the category
    // was renamed or removed, findText gives -1, the selection is cleared, and saveFlow will ask
    // for a warehouse.
    const int item = Cbb_sSortName->findText(s("sSortNo") + QLatin1Char('|') + s("sSortName"));
    Cbb_sSortName->setCurrentIndex(item);
    // Set after the combo box, whose change handler has just written its own code and name into
    // these two fields; the record's values replace them.
    Lbl_SortCode->setText(s("sSortNo"));
    Edit_swarehouse->setText(s("swarehouse"));
    Edt_sNo->setText(s("sNo"));
    Edt_sName->setEditText(s("sName"));
    // Has to follow the name: setting that ran Edt_sNameChange, which put computed initials here.
    // The stored spelling may differ from them.
    Edt_sSpelling->setText(s("sSpelling"));
    Cbb_specif->setEditText(s("specif"));
    Cbb_sunit->setEditText(s("sunit"));
    Edt_fEachPrice->setText(money("fEachPrice"));
    Edt_fdisprice->setText(money("fdisprice"));
    Edt_fReserve1->setText(money("fReserve1"));
    Edit_fwhnow->setText(qty("fwhnow"));
    Edit_fwhmin->setText(qty("fwhmin"));
    Edit_fwhMax->setText(qty("fwhmax"));
    Edit_sReserve1->setEditText(s("sReserve1"));
    const int state = CBB_sReserve2->findText(s("sReserve2"));
    // A state that is not in the list, an empty one included, is shown as the first entry, on
    // sale, and is saved as that.
    CBB_sReserve2->setCurrentIndex(state < 0 ? 0 : state);
    DTP_dDate->setDateTime(TADOQueryEx::parseDate(row.value(QStringLiteral("dDate"))));
    Cbb_sMemo->setPlainText(s("sMemo"));
    // The sSelf columns are read only above structure version 1008; below that the ten combo boxes
    // keep what they held.
    if (session().DataStructureVersion > 1008) {
        for (int i = 0; i < 10; ++i)
            SelfCombos[i]->setEditText(row.value(QStringLiteral("sSelf%1").arg(i + 1)).toString());
    }
    if (session().ExtendedLineMode == ExtendedLines) {
        CBB_smodel->setEditText(s("smodel"));
        Edt_sBarcode->setText(s("sBarcode"));
        Edt_sSize->setEditText(s("sSize"));
        Edt_sColor->setEditText(s("sColor"));
        Edt_scomponent->setText(s("scomponent"));
        Edt_splace->setText(s("splace"));
        Edt_sfactory->setText(s("sfactory"));
        Edt_sBatchNo->setText(s("sBatchNo"));
        Edt_svalidity->setText(s("svalidity"));
    }
    m_loading = false;
    // Called by hand once m_loading is off: the loaded product's minimum becomes the stored
    // default that InitNewRecord offers for the next new product.
    Edit_fwhminChange();
}

// Replaces the form's content with the given record. On a database error or a missing row it
// returns before touching anything, so the form, RecordId and LoadedNumber still belong together.
void TFmEditproductinfo::LoadRecord(qint64 Id)
{
    bool ok = false;
    const QVariantMap row = ProductRecordStore::load(Id, &ok);
    if (!ok) {
        Dialogs::dbError();
        return;
    }
    if (row.isEmpty())
        return;
    RecordId = int(row.value(QStringLiteral("iID")).toLongLong());
    fillForm(row);
    // Trimmed in the same way as the number saveFlow compares it with; otherwise a stored blank at
    // the end would look like a change by the user.
    LoadedNumber = Edt_sNo->text().trimmed();
}

// Takes the part after the first bar: 0001|Main gives Main. Text without a bar gives an empty
// name.
QString TFmEditproductinfo::warehouseName() const
{
    return Cbb_sSortName->currentText().section(QLatin1Char('|'), 1);
}

// Returns the description of the product that holds the number and leaves its id in FoundId. The
// search uses the warehouse name in Edit_swarehouse, so saveFlow refreshes that field first; it
// also resets FoundId to 0 before the call.
QString TFmEditproductinfo::FindProductNumber(const QString &Number)
{
    const ProductIdentity::Match m = ProductIdentity::find(Number, Edit_swarehouse->text(), session().ExtendedLineMode);
    if (m.failed) {
        Dialogs::error(QStringLiteral("访问数据库出现错误！"));
        return {};
    }
    FoundId = m.id;
    return m.description;
}

// Collects the form under the names of the database columns, the counterpart of fillForm. Fields
// that are hidden in the current mode are included as well; SaveRecord hands the structure version
// and the line mode to the store along with them.
QVariantMap TFmEditproductinfo::formValues() const
{
    QVariantMap v;
    const QString item = Cbb_sSortName->currentText();
    // Category code, category name and warehouse are all cut from the selected item, not from
    // Lbl_SortCode or Edit_swarehouse, so the three cannot disagree: 0001|Main gives 0001, Main
    // and Main.
    v.insert(QStringLiteral("sSortNo"), item.section(QLatin1Char('|'), 0, 0));
    v.insert(QStringLiteral("sSortName"), item.section(QLatin1Char('|'), 1));
    v.insert(QStringLiteral("swarehouse"), item.section(QLatin1Char('|'), 1));
    v.insert(QStringLiteral("sNo"), Edt_sNo->text());
    v.insert(QStringLiteral("sName"), Edt_sName->currentText());
    v.insert(QStringLiteral("sSpelling"), Edt_sSpelling->text());
    v.insert(QStringLiteral("specif"), Cbb_specif->currentText());
    v.insert(QStringLiteral("sunit"), Cbb_sunit->currentText());
    v.insert(QStringLiteral("fEachPrice"), LineNumber::valueOf(Edt_fEachPrice->text()));
    v.insert(QStringLiteral("fdisprice"), LineNumber::valueOf(Edt_fdisprice->text()));
    v.insert(QStringLiteral("fReserve1"), LineNumber::valueOf(Edt_fReserve1->text()));
    v.insert(QStringLiteral("fwhnow"), LineNumber::valueOf(Edit_fwhnow->text()));
    v.insert(QStringLiteral("fwhmin"), LineNumber::valueOf(Edit_fwhmin->text()));
    v.insert(QStringLiteral("fwhmax"), LineNumber::valueOf(Edit_fwhMax->text()));
    v.insert(QStringLiteral("sReserve1"), Edit_sReserve1->currentText());
    v.insert(QStringLiteral("sReserve2"), CBB_sReserve2->currentText());
    v.insert(QStringLiteral("dDate"), DTP_dDate->dateTime());
    v.insert(QStringLiteral("sMemo"), Cbb_sMemo->toPlainText());
    for (int i = 0; i < 10; ++i)
        v.insert(QStringLiteral("sSelf%1").arg(i + 1), SelfCombos[i]->currentText());
    v.insert(QStringLiteral("smodel"), CBB_smodel->currentText());
    v.insert(QStringLiteral("sBarcode"), Edt_sBarcode->text());
    v.insert(QStringLiteral("sSize"), Edt_sSize->currentText());
    v.insert(QStringLiteral("sColor"), Edt_sColor->currentText());
    v.insert(QStringLiteral("scomponent"), Edt_scomponent->text());
    v.insert(QStringLiteral("splace"), Edt_splace->text());
    v.insert(QStringLiteral("sfactory"), Edt_sfactory->text());
    v.insert(QStringLiteral("sBatchNo"), Edt_sBatchNo->text());
    v.insert(QStringLiteral("svalidity"), Edt_svalidity->text());
    return v;
}

// Writes the form and brings the dialog's state in line with the stored row. It checks nothing
// itself and relies on saveFlow for that.
bool TFmEditproductinfo::SaveRecord(qint64 Id)
{
    const ProductRecordStore::Result r =
        ProductRecordStore::save(Id, formValues(), session().DataStructureVersion, session().ExtendedLineMode);
    if (!r.ok) {
        // After a failed insert the record still counts as new, so the next attempt inserts again
        // and does not update a row that is not there.
        if (Id <= 0)
            RecordId = 0;
        Dialogs::error(QStringLiteral("访问数据库出现错误-保存产品信息！"));
        return false;
    }
    // From here on the dialog edits a stored record: another click on Save updates this row and
    // does not insert a second one.
    RecordId = int(r.id);
    if (Id <= 0) {
        // The number in the field may have been a preview, or blank after the user asked for
        // renumbering, so the stored one is read back and shown.
        const QVariantMap row = ProductRecordStore::load(r.id);
        Edt_sNo->setText(row.value(QStringLiteral("sNo")).toString());
    }
    LoadedNumber = Edt_sNo->text().trimmed();
    SavedResult = Saved;
    Lbl_Saved->show();
    return true;
}

// Checks run from cheap to costly: right, warehouse, number, name, typed figures, then the
// database lookups for duplicates. A false result means nothing was stored. Some checks change
// fields on the way, so the form may differ from what was typed even when the save is given up.
bool TFmEditproductinfo::saveFlow()
{
    // Changing a stored product needs right 12, adding one right 11; the New button asks for 11 as
    // well.
    if (!DM->CheckRight(RightsText, RecordId > 0 ? 12 : 11, false))
        return false;
    Edit_swarehouse->setText(warehouseName());
    // Text alone is not enough: an index of -1 means it matches no selected list item, and
    // formValues could not cut a valid code and name from it.
    if (Cbb_sSortName->currentText().trimmed().isEmpty() || Cbb_sSortName->currentIndex() < 0) {
        Dialogs::info(QStringLiteral("请您先选择仓库"));
        Cbb_sSortName->setFocus();
        return false;
    }
    if (Edt_sNo->text().trimmed().isEmpty()) {
        if (CHb_UnAotuNo->isChecked()) {
            Dialogs::info(QStringLiteral("请您先录入产品编号,同一仓库内不能重复"));
            Edt_sNo->setFocus();
            return false;
        }
        // With automatic numbering a blank number is no mistake by the user, so a fresh one is
        // filled in. Only manual numbering sends the user back to the field.
        Edt_sNo->setText(previewNumber());
    }
    if (Edt_sName->currentText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先录入产品名称"));
        return false;
    }
    // Typed numbers are checked before anything is compared or stored.
    for (QLineEdit *e : {Edt_fEachPrice, Edt_fdisprice, Edt_fReserve1, Edit_fwhnow, Edit_fwhmin, Edit_fwhMax}) {
        // Blank prices become 0. Blank stock and limit fields are left as they are and skip the
        // number check below.
        if (e->text().trimmed().isEmpty() && (e == Edt_fEachPrice || e == Edt_fdisprice || e == Edt_fReserve1))
            e->setText(QStringLiteral("0"));
        if (!e->text().trimmed().isEmpty() && !LineNumber::parse(e->text(), nullptr)) {
            Dialogs::info(QStringLiteral("请录入正确的数字：只能有数字、一个小数点和开头的负号，且不能超过10亿!"));
            e->setFocus();
            return false;
        }
    }
    // With switch 2 off the discount price is hidden from the user, so it follows the unit price.
    // Doing this here also keeps the question below from being asked about a field the user cannot
    // see.
    if (session().ExtendedLineMode == ExtendedLines && !switchOn(2))
        Edt_fdisprice->setText(Edt_fEachPrice->text());
    // A unit price of 12 with a discount price of 0 would sell the product for nothing at the
    // discount price. Yes copies the 12 over; any other answer stops the save.
    if (LineNumber::valueOf(Edt_fEachPrice->text()) > 0 && LineNumber::valueOf(Edt_fdisprice->text()) == 0) {
        if (Dialogs::askYesNoCancel(QStringLiteral("您录入了单价，确没有录入折扣价，是否[折扣价=单价]?是[Yes],取消[Cancel],放弃操作"))
            != DialogCall::Yes) {
            Dialogs::info(QStringLiteral("保存失败"));
            return false;
        }
        Edt_fdisprice->setText(Edt_fEachPrice->text());
    }
    const QString number = Edt_sNo->text().trimmed();
    // The lookup is needed only where the number can clash: for a new product, or when the number
    // differs from the loaded one. Saving a stored product with its number unchanged skips it.
    if (RecordId <= 0 || (!LoadedNumber.isEmpty() && LoadedNumber != number)) {
        FoundId = 0;
        const QString found = FindProductNumber(number);
        // A match on the record being edited is no clash. A new product has an id of 0 or below,
        // so a match on any stored product counts.
        if (!found.isEmpty() && FoundId != RecordId) {
            if (Dialogs::askYesNoCancel(found + QLatin1Char('\n')
                                        + QStringLiteral("1)是否提取已有记录?选择是[Yes]提取；2)选择取消[Cancel],放弃操作"))
                != DialogCall::Yes) {
                Dialogs::info(QStringLiteral("放弃操作"));
                return false;
            }
            // The user chose the existing product: it replaces everything typed so far. The result
            // is false because nothing was saved; the user goes on editing the loaded record.
            LoadRecord(FoundId);
            FoundId = 0;
            return false;
        }
    }
    // Automatic numbers only: the preview may have been used by someone else since it was shown. A
    // number typed by hand has only the lookup above.
    if (RecordId <= 0 && !CHb_UnAotuNo->isChecked()) {
        QString text;
        dmNormal->DuplicateNumberText(number, QString::fromLatin1(ProductTable), ModuleNo, 0, text);
        if (!text.isEmpty()) {
            const DialogCall::Answer a = Dialogs::askYesNoCancel(
                text + QStringLiteral("，重新编号？") + QLatin1Char('\n')
                    + QStringLiteral("是[Yes]:自动重新编号,否[No]就用此编号,取消[Cancle]放弃保存"),
                QStringLiteral("提示:") + text);
            if (a == DialogCall::Cancel)
                return false;
            // Yes hands a blank number to the store, and SaveRecord shows the number the row
            // received. No keeps the number as it stands.
            if (a == DialogCall::Yes)
                Edt_sNo->clear();
        }
    }
    // Created only after the last question, so that no message box opens under the wait cursor.
    WaitCursor wait;
    return SaveRecord(RecordId);
}

void TFmEditproductinfo::SBtn_SaveClick()
{
    saveFlow();
}

void TFmEditproductinfo::SBtn_NewClick()
{
    if (!DM->CheckRight(RightsText, 11, false))
        return;
    InitNewRecord();
}

// Stores the choice, which the constructor reads when the dialog is next created. Manual mode
// starts with an empty, writable field, automatic mode with a preview that cannot be edited.
void TFmEditproductinfo::CHb_UnAotuNoClick()
{
    const bool manual = CHb_UnAotuNo->isChecked();
    DM->WriteRegString(QStringLiteral("qvprodifounautno"), manual ? QStringLiteral("1") : QStringLiteral("0"));
    Edt_sNo->setReadOnly(!manual);
    Edt_sNo->setText(manual ? QString() : previewNumber());
}

void TFmEditproductinfo::Cbb_sSortNameChange()
{
    // Clearing the selection also raises this signal, for instance while the list is being
    // refilled; the last warehouse name and code are kept then.
    if (Cbb_sSortName->currentIndex() < 0)
        return;
    Edit_swarehouse->setText(warehouseName());
    Lbl_SortCode->setText(Cbb_sSortName->currentCode());
}

void TFmEditproductinfo::Edt_sNameChange()
{
    Edt_sSpelling->setText(ChinesePinyin::PinyinInitials(Edt_sName->currentText()));
}

// Works out unit price times rate divided by 10, with two decimals: 200 at rate 9.5 gives 190.00.
// A blank price counts as 0. With a blank rate, or when either text is not a number, the price
// comes back as typed, without rounding.
QString TFmEditproductinfo::discountPrice(const QString &unitPrice, const QString &rate)
{
    const QString price = unitPrice.trimmed().isEmpty() ? QStringLiteral("0") : unitPrice;
    if (rate.trimmed().isEmpty())
        return price;
    double p = 0, r = 0;
    if (!LineNumber::parse(price, &p) || !LineNumber::parse(rate, &r))
        return price;
    return LineNumber::format(p * r / 10, QStringLiteral("0.00"));
}

// Keeps the discount price in step while the user types. In manual mode it is left alone, unless
// switch 2 is off in the extended line mode: then it is a plain copy of the unit price, whatever
// rate was applied just before.
void TFmEditproductinfo::Edt_fEachPriceChange()
{
    if (m_loading)
        return;
    if (Rbtn_AutoCalDisp->isChecked()) {
        if (Edt_fEachPrice->text().trimmed().isEmpty()) {
            // Blocked because setText would otherwise call this handler again from within itself.
            QSignalBlocker b(Edt_fEachPrice);
            Edt_fEachPrice->setText(QStringLiteral("0"));
        }
        Edt_fdisprice->setText(discountPrice(Edt_fEachPrice->text(), CbB_fdispPer->currentText()));
    }
    if (session().ExtendedLineMode == ExtendedLines && !switchOn(2))
        Edt_fdisprice->setText(Edt_fEachPrice->text());
}

// Choosing a rate also switches to automatic calculation, both in the stored mode and on the radio
// button. With a unit price of 80, choosing 9 sets the discount price to 72.00.
void TFmEditproductinfo::CbB_fdispPerChange()
{
    const QString rate = CbB_fdispPer->currentText().trimmed();
    DM->WriteRegString(QStringLiteral("qvprodifofdisper"), QStringLiteral("1"));
    DM->WriteRegString(QStringLiteral("qvprodifofdisperzl"), rate.isEmpty() ? QStringLiteral("1") : rate);
    Rbtn_AutoCalDisp->setChecked(true);
    Edt_fdisprice->setText(discountPrice(Edt_fEachPrice->text(), rate));
}

void TFmEditproductinfo::Rbtn_UnAutoCalDispClick()
{
    // -1 is the one value FormShow takes as manual mode; anything else, a missing setting
    // included, means automatic. The discount price keeps the amount it had.
    DM->WriteRegString(QStringLiteral("qvprodifofdisper"), QStringLiteral("-1"));
}

// Remembers the typed minimum as the default for new products. It runs on every change of the
// text, so typing 15 stores 1 and then 15; a blank field leaves the last value in place.
void TFmEditproductinfo::Edit_fwhminChange()
{
    if (m_loading || Edit_fwhmin->text().trimmed().isEmpty())
        return;
    DM->WriteRegString(QStringLiteral("qvprofwhmin"), Edit_fwhmin->text());
}

// The index goes into the settings and the mask into the session, where fillForm reads it for the
// next record it shows. Quantities already in the form are not reformatted. The handler below does
// the same for money.
void TFmEditproductinfo::CBB_sMyiNoFoXSW_fChange()
{
    DM->WriteRegString(QStringLiteral("qvsmyinofoxsw_f"), QString::number(CBB_sMyiNoFoXSW_f->currentIndex()));
    session().QuantityFormat = CBB_sMyiNoFoXSW_f->currentText();
}

void TFmEditproductinfo::CBB_sMyMoneyXSW_fChange()
{
    DM->WriteRegString(QStringLiteral("qvsmymoneyxsw_f"), QString::number(CBB_sMyMoneyXSW_f->currentIndex()));
    session().MoneyFormat = CBB_sMyMoneyXSW_f->currentText();
}

void TFmEditproductinfo::PctrL_botChange(int index)
{
    if (session().ExtendedLineMode != ExtendedLines)
        return;
    const QString tab = PctrL_bot->tabText(index);
    if (tab == QLatin1String("自定义")) {
        if (session().DataStructureVersion <= 1008) {
            setWindowTitle(windowTitle() + QStringLiteral(" 请打补丁151 才能使用自定义功能"));
            Pnl_Self->setEnabled(false);
        } else if (!m_selfFilled) {
            m_selfFilled = true;
            DM->ApplyCustomTitles(ModuleNo, this, 10);
            for (int i = 0; i < 10; ++i)
                RefillLookupCombo(SelfCombos[i], kSelfTypes[i]);
        }
    } else if (tab == QLatin1String("警戒设置")) {
        const std::pair<QComboBox *, const char *> masks[] = {{CBB_sMyiNoFoXSW_f, "qvsmyinofoxsw_f"},
                                                               {CBB_sMyMoneyXSW_f, "qvsmymoneyxsw_f"}};
        for (auto [combo, name] : masks) {
            const QString v = DM->ReadRegString(QLatin1String(name)).trimmed();
            bool ok = false;
            const int i = v.toInt(&ok);
            if (ok && i >= 0 && i < combo->count())
                combo->setCurrentIndex(i);
        }
    }
}

// Reads the names of one lookup type again without losing what the user has entered. The list is
// cleared only after the query has opened, so an error leaves the old entries in place.
void TFmEditproductinfo::RefillLookupCombo(QComboBox *Combo, int TypeId)
{
    const QString keep = Combo->currentText();
    TADOQueryEx q(QStringLiteral("SELECT sName FROM TllMyBaseInfo WHERE iTypeID=:t ORDER BY sName"));
    q.bind(QStringLiteral("t"), TypeId);
    if (!q.open()) {
        Dialogs::error(QStringLiteral("访问数据库出现错误-20110331-01！"));
        return;
    }
    Combo->clear();
    while (q.next())
        Combo->addItem(q.str(QStringLiteral("sName")));
    // Filling the emptied combo box makes its first name the current text, so the user's own text
    // is put back last.
    Combo->setEditText(keep);
}

// Adds the picked companies to the memo behind a prefix for their kind. The picker returns the
// module they came from: 6061 gives the customer prefix, 6066 the dealer prefix, any other the
// supplier prefix. No names means nothing was picked, and the memo stays as it is.
void TFmEditproductinfo::SBtn_RelCusComClick()
{
    QString names, ids;
    const int module = dmNormal->PickRecords(names, ids, QStringLiteral("单位名称,地址信息,联系电话,联系人,单位编号"),
                                             QStringLiteral("sName,sAddress,sPhone,sMainlm,sNo"), QStringLiteral("sName"),
                                             7002, 0, QString(), QStringLiteral("供应商"), QString(), 0, 0, ModuleNo);
    if (names.trimmed().isEmpty())
        return;
    const QString prefix = module == 6061 ? QStringLiteral("[客户单位]：")
                           : module == 6066 ? QStringLiteral("[经销商单位]：")
                                            : QStringLiteral("[供应商单位]：");
    QString memo = Cbb_sMemo->toPlainText();
    // The line break goes in only after existing text, so a blank memo does not start with an
    // empty line.
    if (!memo.trimmed().isEmpty())
        memo += QLatin1Char('\n');
    Cbb_sMemo->setPlainText(memo + prefix + names);
}

// Adds up the height hints of the shown panels on top of 30 pixels, but never goes below 420:
// panels of 350 give 420, panels of 500 give 530. The width is kept.
void TFmEditproductinfo::FitHeight()
{
    int h = 30;
    for (QWidget *w : {Pnl_Topc, Pnl_Print, Pnl_PctrL_bot, Pnl_SpecModel, Pnl_dress, Pnl_medicine, Pnl_fact}) {
        // isHidden is true only for a panel that was hidden explicitly. isVisible would also be
        // false for panels whose dialog is not on screen yet.
        if (!w->isHidden())
            h += w->sizeHint().height();
    }
    resize(width(), qMax(h, 420));
}

// Drops a printable key that LineNumber does not accept after the field's present text. Backspace,
// Enter and shortcuts carry no printable character and pass. Pasted text does not arrive as single
// keys, which is why saveFlow checks the whole number again.
bool TFmEditproductinfo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *e = qobject_cast<QLineEdit *>(watched);
        const QString t = static_cast<QKeyEvent *>(event)->text();
        if (e && t.size() == 1 && t.at(0).isPrint() && !LineNumber::acceptsKey(e->text(), t.at(0)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
