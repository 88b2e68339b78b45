/*
 * Edits one product record: builds the fields and tabs, binds them to columns, and adapts them to
 * the line mode, the database version and the user's stored choices. RecordEditor drives the
 * record's life, and the after... and before... methods hook into it to format what was loaded,
 * check what was typed and settle the number. m_loading marks values set by code, so that change
 * handlers neither recompute prices nor store settings. LoadedNumber and FoundId carry the
 * record's former number and the last match into the duplicate check. Opened in
 * LayoutSettingsMode, the window shrinks to its industry settings tab.
 */
#include "producteditor.h"

#include "formbits.h"
#include "industrylayouttab.h"
#include "linenumber.h"
#include "productidentity.h"
#include "productmodules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <chinesepinyin.h>
#include <clock.h>
#include <dialogs.h>
#include <documentnumber.h>
#include <session.h>
#include <baseinfostore.h>
#include <shellopener.h>
#include <coremodules.h>
#include <storeresultnotice.h>
#include <usersettings.h>
#include <windowfitter.h>
#include <customtitles.h>
#include <duplicatenumber.h>

using namespace ProductModules;

namespace {

// Discount rates in tenths of the price: 9.5 means 95 %, and 10 the full price.
const QStringList kRates = {"10", "9.8", "9.5", "9", "8.5", "8", "7.5", "7", "6.5", "6", "5.5", "5",
                            "4.5", "4", "3.5", "3", "2.5", "2", "1.5", "1"};
// The chosen position in this list, not the mask itself, is stored in the user's settings.
// Reordering it, or the money masks below, would change the meaning of what is stored.
const QStringList kQuantityMasks = {"0", "0.0", "0.00", "0.000", "0.0000"};
const QStringList kMoneyMasks = {"0.00", "0.000", "0.0000", "0", "0.0", "0.00000", "0.000000"};
const int kSelfTypes[10] = {7004, 7094, 7095, 7096, 7097, 7098, 7099, 7080, 7081, 7082};

QLineEdit *lineEdit(const char *name, QWidget *parent)
{
    return FormBits::named<QLineEdit>(name, parent);
}

QToolButton *button(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

bool switchOn(int n) { return session().ProductLineColumns.on(n); }
} // namespace


ProductEditor::ProductEditor(QWidget *parent)
    : RecordEditor(QString::fromLatin1(ProductTable), Products, parent)
{
    setObjectName(QStringLiteral("FmEditproductinfo"));
    setWindowTitle(QStringLiteral("编辑产品"));
    ModuleNo = Products;
    SortTypeNo = WarehouseCategories;
    setCounterModule(Products);
    setCategoryMessage(QStringLiteral("请您先选择仓库"));
    setSaveReport(SaveReport::Label);
    setSaveFailureMessage(QStringLiteral("访问数据库出现错误-保存产品信息！"));
    // Both builders run before anything else touches the controls: field(), lookup() and the
    // connections below take pointers that are null until then.
    body()->addWidget(buildFields());
    body()->addWidget(buildTabs(), 1);
    SBtn_RelCusCom = addToolButton(QStringLiteral("SBtn_RelCusCom"), QStringLiteral("供应商"));
    SBtn_RelCusCom->setToolTip(QStringLiteral("选择相关单位到备注"));
    BBtn_SelfField = addToolButton(QStringLiteral("BBtn_SelfField"), QStringLiteral("设置自定标题"));
    customTitles(BBtn_SelfField);
    SBtn_TCalc = addToolButton(QStringLiteral("SBtn_TCalc"), QStringLiteral("计算器"));
    connect(SBtn_TCalc, &QToolButton::clicked, this, &ProductEditor::SBtn_TCalcClick);

    // Each column once; the extended-mode columns and the user fields only
    // where the line mode and the database version have them.
    const Session &s = session();
    field(QStringLiteral("sName"), Edt_sName).title(QStringLiteral("产品名称"));
    field(QStringLiteral("sSpelling"), Edt_sSpelling);
    field(QStringLiteral("specif"), Cbb_specif);
    field(QStringLiteral("sunit"), Cbb_sunit);
    field(QStringLiteral("fEachPrice"), Edt_fEachPrice).title(QStringLiteral("单价")).startsAs(QStringLiteral("0"));
    field(QStringLiteral("fdisprice"), Edt_fdisprice).title(QStringLiteral("折扣单价")).startsAs(QStringLiteral("0"));
    field(QStringLiteral("fReserve1"), Edt_fReserve1).title(QStringLiteral("成本单价")).startsAs(QStringLiteral("0"));
    field(QStringLiteral("fwhnow"), Edit_fwhnow).title(QStringLiteral("当前库存")).startsAs(QStringLiteral("0"));
    // Has no starting value here because afterNewRecord() fills in the minimum the user entered
    // last.
    field(QStringLiteral("fwhmin"), Edit_fwhmin).title(QStringLiteral("库存下限"));
    // The label on the limits tab gives -1 as "no warning", so a new product starts without an
    // upper limit.
    field(QStringLiteral("fwhmax"), Edit_fwhMax).title(QStringLiteral("库存上限")).startsAs(QStringLiteral("-1"));
    field(QStringLiteral("sReserve1"), Edit_sReserve1);
    field(QStringLiteral("sReserve2"), CBB_sReserve2).startsAs(QStringLiteral("销售中"));
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("swarehouse"), Edit_swarehouse);
    // The ten user columns sSelf1 to sSelf10 are bound from version 1009 on. SelfCombos[0] belongs
    // to sSelf1, so the order in which buildTabs() appends the boxes matters.
    if (s.DataStructureVersion > 1008) {
        for (int i = 0; i < 10; ++i)
            field(QStringLiteral("sSelf%1").arg(i + 1), SelfCombos[i]);
    }
    if (s.ExtendedLineMode == ExtendedLines) {
        const std::pair<const char *, QWidget *> extended[] = {
            {"smodel", CBB_smodel}, {"sBarcode", Edt_sBarcode}, {"sSize", Edt_sSize}, {"scomponent", Edt_scomponent},
            {"sColor", Edt_sColor}, {"splace", Edt_splace}, {"sfactory", Edt_sfactory}, {"sBatchNo", Edt_sBatchNo},
            {"svalidity", Edt_svalidity}};
        for (const auto &[column, control] : extended)
            field(QLatin1String(column), control);
    }
    // The type numbers repeat those given to lookupCombo() in buildFields(); change a number in
    // both places.
    const std::pair<QComboBox *, int> lists[] = {{Cbb_specif, 7005}, {CBB_smodel, 7006}, {Edt_sColor, 7008},
                                                 {Edt_sSize, 7009}, {Cbb_sunit, 6267}, {Edt_sName, 7010}};
    for (auto [combo, type] : lists)
        lookup(combo, type);
    // Version 1005 is the first that shows the class row; with 1004 its label, box and button are
    // hidden.
    const bool hasClass = s.DataStructureVersion > 1004;
    Lbl_sReserve1->setVisible(hasClass);
    Edit_sReserve1->setVisible(hasClass);
    SBtn_sReserve1->setVisible(hasClass);
    if (hasClass)
        lookup(Edit_sReserve1, 6518, SBtn_sReserve1);

    connect(SBtn_RelCusCom, &QToolButton::clicked, this, &ProductEditor::SBtn_RelCusComClick);
    connect(CHb_UnAotuNo, &QCheckBox::clicked, this, &ProductEditor::CHb_UnAotuNoClick);
    // The hidden box follows the chosen category, because both the bound column swarehouse and the
    // duplicate search read it.
    connect(Cbb_sSortName, &QComboBox::currentIndexChanged, this, [this] { Edit_swarehouse->setText(warehouseName()); });
    connect(Edt_sName, &QComboBox::editTextChanged, this, &ProductEditor::Edt_sNameChange);
    // textChanged also fires when code sets the text, which is why the handler looks at m_loading
    // first.
    connect(Edt_fEachPrice, &QLineEdit::textChanged, this, &ProductEditor::Edt_fEachPriceChange);
    connect(CbB_fdispPer, &QComboBox::currentIndexChanged, this, &ProductEditor::CbB_fdispPerChange);
    connect(Rbtn_UnAutoCalDisp, &QRadioButton::clicked, this, &ProductEditor::Rbtn_UnAutoCalDispClick);
    connect(Edit_fwhmin, &QLineEdit::textChanged, this, &ProductEditor::Edit_fwhminChange);
    // activated comes from a choice by the user and not from setCurrentIndex(), so a position set
    // by code does not write the setting again.
    connect(CBB_sMyiNoFoXSW_f, &QComboBox::activated, this, &ProductEditor::CBB_sMyiNoFoXSW_fChange);
    connect(CBB_sMyMoneyXSW_f, &QComboBox::activated, this, &ProductEditor::CBB_sMyMoneyXSW_fChange);
    connect(PctrL_bot, &QTabWidget::currentChanged, this, &ProductEditor::PctrL_botChange);

    // setChecked() does not emit clicked, so restoring the box neither stores the setting again
    // nor replaces the number. Anything but "1" means automatic numbers, with the number box
    // read-only.
    CHb_UnAotuNo->setChecked(UserSettings::read(QStringLiteral("qvprodifounautno")) == QLatin1String("1"));
    Edt_sNo->setReadOnly(!CHb_UnAotuNo->isChecked());
    for (QLineEdit *e : {Edt_fEachPrice, Edt_fdisprice, Edt_fReserve1, Edit_fwhnow, Edit_fwhmin, Edit_fwhMax})
        numericKeys(e);
    PctrL_bot->setCurrentIndex(0);
    showMode();
    resize(640, 600);
}

// The mode is looked at on showing and not in the constructor, so OpenMode can still be set after
// the editor is built. The height comes last, when the parts to be shown are settled.
void ProductEditor::showEvent(QShowEvent *event)
{
    RecordEditor::showEvent(event);
    if (OpenMode == LayoutSettingsMode)
        showLayoutSettingsOnly();
    FitHeight();
}

void ProductEditor::showLayoutSettingsOnly()
{
    for (QWidget *w : std::initializer_list<QWidget *>{Pnl_Topc, Pnl_Print, Pnl_SpecModel, Pnl_dress, Pnl_medicine, Pnl_fact})
        w->hide();
    // The tab is looked up by its widget, so this keeps working if tabs are added or moved.
    const int tab = PctrL_bot->indexOf(TS_HY);
    for (int i = 0; i < PctrL_bot->count(); ++i)
        PctrL_bot->setTabVisible(i, i == tab);
    // Hiding tabs can move the current one, so the settings tab is selected explicitly afterwards.
    PctrL_bot->setCurrentIndex(tab);
    setWindowTitle(QStringLiteral("行业模式设置--销售单等产品需要相关项目"));
    // The boxes start from what is stored, in either line mode.
    TS_HY->refresh();
}

// A box of the layout tab shows its field's panel on the editor while
// either field of the panel is checked.
void ProductEditor::showIndustryPanel(const QString &field)
{
    // box() is dereferenced at once, so each name used below must be a box of the layout tab.
    const auto checked = [this](const char *f) { return TS_HY->box(QLatin1String(f))->isChecked(); };
    if (field == QLatin1String("sColor") || field == QLatin1String("sSize"))
        Pnl_dress->setVisible(checked("sColor") || checked("sSize"));
    else if (field == QLatin1String("sBatchNo") || field == QLatin1String("svalidity"))
        Pnl_medicine->setVisible(checked("sBatchNo") || checked("svalidity"));
    else if (field == QLatin1String("splace") || field == QLatin1String("sfactory"))
        Pnl_fact->setVisible(checked("splace") || checked("sfactory"));
    else if (field == QLatin1String("specif") || field == QLatin1String("smodel"))
        Pnl_SpecModel->setVisible(checked("specif") || checked("smodel"));
    else if (field == QLatin1String("sBarcode")) {
        // The barcode has no panel of its own; its label and box stand in a row of the main grid
        // and are switched one by one.
        Lbl_sBarcode->setVisible(checked("sBarcode"));
        Edt_sBarcode->setVisible(checked("sBarcode"));
    } else if (field == QLatin1String("fdisPrice")) {
        // The box is named with a capital P while the bound column is fdisprice. The comparison is
        // case-sensitive, so the two spellings must not be mixed up.
        const bool on = checked("fdisPrice");
        Edt_fdisprice->setEnabled(on);
        for (QWidget *w : std::initializer_list<QWidget *>{Rbtn_AutoCalDisp, Rbtn_UnAutoCalDisp, CbB_fdispPer,
                                                             Lbl_PriceInfo, Lbl_fdisprice, Edt_fdisprice})
            w->setVisible(on);
    }
    // Showing or hiding a panel changes the height the window needs.
    FitHeight();
}

// What the line mode shows, and the discount rate as the user left it.
void ProductEditor::showMode()
{
    const bool ext = session().ExtendedLineMode == ExtendedLines;
    const auto on = [](int n) { return session().ProductLineColumns.on(n); };
    CHb_Discount->setVisible(ext);
    // Index 4 is the industry settings tab, counted from 0 in the order buildTabs() adds them:
    // memo, user fields, limits, attachments, industry. A tab inserted before it would shift this
    // number.
    PctrL_bot->setTabVisible(4, ext);
    Lbl_sBarcode->setVisible(ext);
    Edt_sBarcode->setVisible(ext);
    CHb_Barcode->setVisible(ext);
    Lbl_smodel->setVisible(ext);
    CBB_smodel->setVisible(ext);
    Lbl_specif->setText(ext ? QStringLiteral("规格:") : QStringLiteral("规格型号:"));
    // Each panel holds two fields and appears when either of their switches is on: with 6 on and 7
    // off, colour and size are both shown.
    Pnl_dress->setVisible(ext && (on(6) || on(7)));
    Pnl_medicine->setVisible(ext && (on(10) || on(11)));
    Pnl_fact->setVisible(ext && (on(8) || on(9)));
    // Outside the extended mode nothing here touches the discount controls, so they stay visible
    // as they were built.
    if (ext) {
        CHb_Barcode->setChecked(on(15));
        CHb_Discount->setChecked(on(2));
        for (QWidget *w : std::initializer_list<QWidget *>{Rbtn_AutoCalDisp, Rbtn_UnAutoCalDisp, CbB_fdispPer,
                                                             Lbl_PriceInfo, Lbl_fdisprice, Edt_fdisprice})
            w->setVisible(on(2));
        Edt_fdisprice->setEnabled(on(2));
    }
    // With nothing stored the discount price starts equal to the unit
    // price (rate 10, that is 100 %).
    const QString mode = UserSettings::read(QStringLiteral("qvprodifofdisper"));
    // "-1" is the one value that means a discount price typed by hand; an empty setting falls to
    // the automatic branch.
    if (mode != QLatin1String("-1")) {
        Rbtn_AutoCalDisp->setChecked(true);
        const QString rate = UserSettings::read(QStringLiteral("qvprodifofdisperzl")).trimmed();
        // Blocked so that showing the stored rate cannot run CbB_fdispPerChange(), which would
        // write the settings and recompute the discount price.
        QSignalBlocker b(CbB_fdispPer);
        CbB_fdispPer->setCurrentText(rate.isEmpty() ? QStringLiteral("10") : rate);
    } else {
        Rbtn_UnAutoCalDisp->setChecked(true);
    }
}

void ProductEditor::afterNewRecord()
{
    // While this is set, Edit_fwhminChange() ignores the values filled in below. Without it the
    // "0" put in for an empty setting would be stored as if the user had typed it.
    m_loading = true;
    LoadedNumber.clear();
    // With manual numbers the box is emptied for the user to fill; otherwise the number already
    // there stays.
    if (CHb_UnAotuNo->isChecked())
        Edt_sNo->clear();
    const QString minimum = UserSettings::read(QStringLiteral("qvprofwhmin"));
    Edit_fwhmin->setText(minimum.trimmed().isEmpty() ? QStringLiteral("0") : minimum);
    Edit_swarehouse->setText(warehouseName());
    DTP_dDate->setDateTime(QDateTime(Clock::today(), QTime(0, 0)));
    m_loading = false;
    Edt_sName->setFocus();
}

// Rewrites the six number boxes in the session's money and quantity formats. m_loading keeps the
// unit price handler from replacing the stored discount price with a computed one.
void ProductEditor::afterLoad(const QVariantMap &row)
{
    m_loading = true;
    // Column names are compared without regard to case, so the spelling the database returns does
    // not matter. A column missing from the row gives 0.
    const auto number = [&row](const char *c) {
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            if (it.key().compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
                return it.value().toDouble();
        }
        return 0.0;
    };
    for (auto [edit, column] : {std::pair{Edt_fEachPrice, "fEachPrice"}, std::pair{Edt_fdisprice, "fdisprice"},
                                std::pair{Edt_fReserve1, "fReserve1"}})
        edit->setText(LineNumber::format(number(column), session().MoneyFormat));
    for (auto [edit, column] : {std::pair{Edit_fwhnow, "fwhnow"}, std::pair{Edit_fwhmin, "fwhmin"},
                                std::pair{Edit_fwhMax, "fwhmax"}})
        edit->setText(LineNumber::format(number(column), session().QuantityFormat));
    m_loading = false;
    // Kept so that checkBeforeSave() can tell whether the user changed the number of an existing
    // record.
    LoadedNumber = Edt_sNo->text().trimmed();
    // Called after m_loading is cleared, so it does store: the minimum of the record just loaded
    // becomes the one the next new record starts with.
    Edit_fwhminChange();
}

QString ProductEditor::warehouseName() const
{
    // Takes what follows the first '|': "01|Main" gives "Main". A text without '|' gives an empty
    // name.
    return Cbb_sSortName->currentText().section(QLatin1Char('|'), 1);
}

// Returns false whenever the user has to correct something or gives up. The order matters: numbers
// must parse before prices are compared, and the number must be filled in before duplicates are
// searched.
bool ProductEditor::checkBeforeSave()
{
    // Refreshed first, because FindProductNumber() searches with this box.
    Edit_swarehouse->setText(warehouseName());
    // A blank number stops the save when numbers are typed by hand; with automatic numbers a
    // proposal is put in and the checks go on with it.
    if (Edt_sNo->text().trimmed().isEmpty()) {
        if (CHb_UnAotuNo->isChecked()) {
            Dialogs::info(QStringLiteral("请您先录入产品编号,同一仓库内不能重复"));
            Edt_sNo->setFocus();
            return false;
        }
        Edt_sNo->setText(RecordStore::proposedNumber(numberPrefix(), ModuleNo));
    }
    if (Edt_sName->currentText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先录入产品名称"));
        return false;
    }
    // Typed numbers are checked before anything is compared or stored.
    for (QLineEdit *e : {Edt_fEachPrice, Edt_fdisprice, Edt_fReserve1, Edit_fwhnow, Edit_fwhmin, Edit_fwhMax}) {
        // A blank price becomes 0, while a blank stock or limit stays blank and skips the parsing
        // below.
        if (e->text().trimmed().isEmpty() && (e == Edt_fEachPrice || e == Edt_fdisprice || e == Edt_fReserve1))
            e->setText(QStringLiteral("0"));
        if (!e->text().trimmed().isEmpty() && !LineNumber::parse(e->text(), nullptr)) {
            Dialogs::info(QStringLiteral("请录入正确的数字：只能有数字、一个小数点和开头的负号，且不能超过10亿!"));
            e->setFocus();
            return false;
        }
    }
    if (session().ExtendedLineMode == ExtendedLines && !session().ProductLineColumns.on(2))
        Edt_fdisprice->setText(Edt_fEachPrice->text());
    // Asks when a price was given but no discount price: for 20 and 0, agreeing stores 20 twice
    // and refusing stops the save. With the discount switched off the two were made equal just
    // above, so the question does not come up.
    if (LineNumber::valueOf(Edt_fEachPrice->text()) > 0 && LineNumber::valueOf(Edt_fdisprice->text()) == 0) {
        if (!Dialogs::confirmOrCancel(QStringLiteral("您录入了单价，确没有录入折扣价，是否[折扣价=单价]?是[Yes],取消[Cancel],放弃操作"))) {
            Dialogs::info(QStringLiteral("保存失败"));
            return false;
        }
        Edt_fdisprice->setText(Edt_fEachPrice->text());
    }
    const QString number = Edt_sNo->text().trimmed();
    // The search runs for a new record or a changed number; saving an old record under its own
    // number skips it.
    if (RecordId <= 0 || (!LoadedNumber.isEmpty() && LoadedNumber != number)) {
        // FoundId is how FindProductNumber() hands back the id beside its text, so a match from an
        // earlier search is cleared first.
        FoundId = 0;
        const QString found = FindProductNumber(number);
        // A match on the record being edited is no duplicate.
        if (!found.isEmpty() && FoundId != RecordId) {
            if (!Dialogs::confirmOrCancel(found + QLatin1Char('\r')
                                          + QStringLiteral("1)是否提取已有记录?选择是[Yes]提取；2)选择取消[Cancel],放弃操作"))) {
                Dialogs::info(QStringLiteral("放弃操作"));
                return false;
            }
            // The existing record replaces what was typed, and false is returned because nothing
            // is left to save.
            loadRecord(int(FoundId));
            FoundId = 0;
            return false;
        }
    }
    // A second check for new records with automatic numbers, made against the product table and
    // module. Yes empties the box, which makes beforeWrite() take a number from the counter; No
    // goes on with the number as it is.
    if (RecordId <= 0 && !CHb_UnAotuNo->isChecked()) {
        const QString text = StoreResultNotice::refusal(DuplicateNumber::check(number, QString::fromLatin1(ProductTable), ModuleNo));
        if (!text.isEmpty()) {
            const DialogCall::Answer a = Dialogs::askYesNoCancel(
                text + QStringLiteral("，重新编号？") + QLatin1Char('\r')
                    + QStringLiteral("是[Yes]:自动重新编号,否[No]就用此编号,取消[Cancle]放弃保存"),
                QStringLiteral("提示:") + text);
            if (a == DialogCall::Cancel)
                return false;
            if (a == DialogCall::Yes)
                Edt_sNo->clear();
        }
    }
    // Reached after the last question, so a refused or cancelled save does not get here.
    ProductIdentity::ensureModeIndex(session().ExtendedLineMode);
    return true;
}

void ProductEditor::beforeWrite(RecordSave &save)
{
    // The category name of the save itself goes into swarehouse, whatever the hidden box holds.
    save.values.insert(QStringLiteral("swarehouse"), save.categoryName);
    // Worked out again from the final name, so the stored initials match it even if the hidden box
    // was changed by a load.
    save.values.insert(QStringLiteral("sSpelling"), ChinesePinyin::PinyinInitials(Edt_sName->currentText()));
    // A number left blank is the product counter's new id after the
    // products' prefix and today's date.
    if (Edt_sNo->text().trimmed().isEmpty()) {
        // The prefix is copied into the lambda, since the lambda runs later, when the new id is
        // known.
        save.newNumber = [prefix = numberPrefix()](int id) {
            return DocumentNumber::make(prefix, Products, DocumentNumber::ShortDate, id,
                                        Clock::today());
        };
    }
}

void ProductEditor::afterSave(bool)
{
    // The saved number becomes the one to compare with, so a further save of the same record does
    // not take it for changed.
    LoadedNumber = Edt_sNo->text().trimmed();
}


// The parent given here is provisional: adding the box to a layout moves it under the widget that
// owns the layout.
QComboBox *ProductEditor::lookupCombo(const char *name, int typeId)
{
    auto *c = new QComboBox(this);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setProperty("lookupType", typeId);
    return c;
}


// Returns the description of the match for the question to the user and leaves its id in FoundId.
QString ProductEditor::FindProductNumber(const QString &Number)
{
    const ProductIdentity::Match m = ProductIdentity::find(Number, Edit_swarehouse->text(), session().ExtendedLineMode);
    if (m.failed) {
        Dialogs::dbError();
        return {};
    }
    FoundId = m.id;
    return m.description;
}

// The choice is stored for the next time the editor opens. Going manual empties the number; going
// back to automatic puts in a fresh proposal.
void ProductEditor::CHb_UnAotuNoClick()
{
    const bool manual = CHb_UnAotuNo->isChecked();
    UserSettings::write(QStringLiteral("qvprodifounautno"), manual ? QStringLiteral("1") : QStringLiteral("0"));
    Edt_sNo->setReadOnly(!manual);
    Edt_sNo->setText(manual ? QString() : RecordStore::proposedNumber(numberPrefix(), ModuleNo));
}

void ProductEditor::Edt_sNameChange()
{
    Edt_sSpelling->setText(ChinesePinyin::PinyinInitials(Edt_sName->currentText()));
}

// A price of 20 at rate 9.5 gives 20 * 9.5 / 10 = 19.00. A blank price counts as 0, and a blank or
// unreadable rate returns the price unchanged. The result has two decimals whatever the session's
// money format is.
QString ProductEditor::discountPrice(const QString &unitPrice, const QString &rate)
{
    const QString price = unitPrice.trimmed().isEmpty() ? QStringLiteral("0") : unitPrice;
    if (rate.trimmed().isEmpty())
        return price;
    double p = 0, r = 0;
    if (!LineNumber::parse(price, &p) || !LineNumber::parse(rate, &r))
        return price;
    return LineNumber::format(p * r / 10, QStringLiteral("0.00"));
}

void ProductEditor::Edt_fEachPriceChange()
{
    if (m_loading)
        return;
    if (Rbtn_AutoCalDisp->isChecked()) {
        if (Edt_fEachPrice->text().trimmed().isEmpty()) {
            // Without the blocker, setting "0" would fire textChanged and enter this method a
            // second time.
            QSignalBlocker b(Edt_fEachPrice);
            Edt_fEachPrice->setText(QStringLiteral("0"));
        }
        Edt_fdisprice->setText(discountPrice(Edt_fEachPrice->text(), CbB_fdispPer->currentText()));
    }
    // Stands after the rate on purpose of order: in the extended mode with the discount switched
    // off, the plain unit price overrides what was just computed.
    if (session().ExtendedLineMode == ExtendedLines && !switchOn(2))
        Edt_fdisprice->setText(Edt_fEachPrice->text());
}

// Picking a rate also turns the automatic discount on and remembers both, so showMode() restores
// them in the next editor.
void ProductEditor::CbB_fdispPerChange()
{
    const QString rate = CbB_fdispPer->currentText().trimmed();
    UserSettings::write(QStringLiteral("qvprodifofdisper"), QStringLiteral("1"));
    UserSettings::write(QStringLiteral("qvprodifofdisperzl"), rate.isEmpty() ? QStringLiteral("1") : rate);
    Rbtn_AutoCalDisp->setChecked(true);
    Edt_fdisprice->setText(discountPrice(Edt_fEachPrice->text(), rate));
}

void ProductEditor::Rbtn_UnAutoCalDispClick()
{
    // Only the mode is stored; the discount price in the box stays for the user to change.
    UserSettings::write(QStringLiteral("qvprodifofdisper"), QStringLiteral("-1"));
}

void ProductEditor::Edit_fwhminChange()
{
    // A box emptied on the way to a new value is not stored, so the last real minimum survives.
    if (m_loading || Edit_fwhmin->text().trimmed().isEmpty())
        return;
    UserSettings::write(QStringLiteral("qvprofwhmin"), Edit_fwhmin->text());
}

// The position goes into the settings, while the mask text goes into the session, where later
// formatting in this run picks it up.
void ProductEditor::CBB_sMyiNoFoXSW_fChange()
{
    UserSettings::write(QStringLiteral("qvsmyinofoxsw_f"), QString::number(CBB_sMyiNoFoXSW_f->currentIndex()));
    session().QuantityFormat = CBB_sMyiNoFoXSW_f->currentText();
}

void ProductEditor::CBB_sMyMoneyXSW_fChange()
{
    UserSettings::write(QStringLiteral("qvsmymoneyxsw_f"), QString::number(CBB_sMyMoneyXSW_f->currentIndex()));
    session().MoneyFormat = CBB_sMyMoneyXSW_f->currentText();
}

void ProductEditor::PctrL_botChange(int index)
{
    // Handled before the line mode is tested, so the industry tab works in both modes. Model gets
    // its own label and box here, and the first label then stands for the size alone.
    if (PctrL_bot->widget(index) == TS_HY) {
        Lbl_specif->setText(QStringLiteral("规格:"));
        for (QWidget *w : std::initializer_list<QWidget *>{Lbl_smodel, CBB_smodel})
            w->show();
        TS_HY->refresh();
        return;
    }
    if (session().ExtendedLineMode != ExtendedLines)
        return;
    const QString tab = PctrL_bot->tabText(index);
    if (tab == QLatin1String("自定义")) {
        if (session().DataStructureVersion <= 1008) {
            setWindowTitle(windowTitle() + QStringLiteral(" 请打补丁151 才能使用自定义功能"));
            Pnl_Self->setEnabled(false);
        } else if (!m_selfFilled) {
            m_selfFilled = true;
            CustomTitles::apply(ModuleNo, this, 10);
            for (int i = 0; i < 10; ++i)
                RefillLookupCombo(SelfCombos[i], kSelfTypes[i]);
        }
    } else if (tab == QLatin1String("警戒设置")) {
        const std::pair<QComboBox *, const char *> masks[] = {{CBB_sMyiNoFoXSW_f, "qvsmyinofoxsw_f"},
                                                               {CBB_sMyMoneyXSW_f, "qvsmymoneyxsw_f"}};
        for (auto [combo, name] : masks) {
            const QString v = UserSettings::read(QLatin1String(name)).trimmed();
            bool ok = false;
            const int i = v.toInt(&ok);
            if (ok && i >= 0 && i < combo->count())
                combo->setCurrentIndex(i);
        }
    }
}

void ProductEditor::RefillLookupCombo(QComboBox *Combo, int TypeId)
{
    // Clearing and refilling would lose the typed text or replace it with the first entry; it is
    // put back at the end, even when the list does not contain it.
    const QString keep = Combo->currentText();
    bool ok = false;
    // Read before the box is cleared, so a failed read leaves the old list in place.
    const QList<BaseInfoEntry> entries = BaseInfoStore::entries(TypeId, &ok);
    if (!ok) {
        Dialogs::dbError(QStringLiteral("访问数据库出现错误-20110331-01！"));
        return;
    }
    Combo->clear();
    for (const BaseInfoEntry &e : entries)
        Combo->addItem(e.sName);
    Combo->setEditText(keep);
}

// Adds the picked names to the memo and leaves what is there: a memo "A" becomes "A", then a new
// line with the prefix and the names. Without a pick the memo is untouched.
void ProductEditor::SBtn_RelCusComClick()
{
    const Picked p = pickRecord({.moduleNo = Module::Supplier,
                                 .titles = QStringLiteral("单位名称,地址信息,联系电话,联系人,单位编号"),
                                 .fields = QStringLiteral("sName,sAddress,sPhone,sMainlm,sNo"),
                                 .caption = QStringLiteral("供应商"),
                                 .nameColumns = QStringLiteral("sName"),
                                 .maxCount = 0});
    if (p.names.trimmed().isEmpty())
        return;
    // The prefix follows the module the picker returns, not the supplier module it was opened
    // with.
    const int module = p.moduleNo;
    const QString &names = p.names;
    const QString prefix = module == Module::Customer ? QStringLiteral("[客户单位]：")
                           : module == Module::Dealer ? QStringLiteral("[经销商单位]：")
                                            : QStringLiteral("[供应商单位]：");
    QString memo = Cbb_sMemo->toPlainText();
    if (!memo.trimmed().isEmpty())
        memo += QLatin1Char('\n');
    Cbb_sMemo->setPlainText(memo + prefix + names);
}

void ProductEditor::FitHeight()
{
    // The industry panels stand inside the fields' panel, whose height
    // already counts the ones shown; a panel under a hidden parent takes
    // no room. The layout settings alone are 30 pixels and the tabs.
    // The layout first takes in what was just hidden or shown, so that the
    // window's minimum no longer holds the room of hidden parts.
    if (layout())
        layout()->activate();
    int h = 30;
    // isVisibleTo() asks whether a part would show once the window does, so the sum is right even
    // before the window is on screen.
    for (QWidget *w : std::initializer_list<QWidget *>{Pnl_Topc, Pnl_Print, Pnl_PctrL_bot}) {
        if (w->isVisibleTo(this))
            h += w->sizeHint().height();
    }
    // Content of 300 gives 330, which is raised to 420 in the normal editor but stays 330 for the
    // layout settings alone.
    h = OpenMode == LayoutSettingsMode ? h : qMax(h, 420);
    // On a screen too low for it the body scrolls instead.
    if (const int room = WindowFitter::room(this).height(); room > 0)
        h = qMin(h, room);
    resize(width(), h);
}

// Creates the tabs and the controls in them; nothing is bound to a column here, the constructor
// does that afterwards. The order of the addTab() calls is part of the contract, since showMode()
// addresses the last tab by number.
QWidget *ProductEditor::buildTabs()
{
    Pnl_PctrL_bot = FormBits::named<QWidget>("Pnl_PctrL_bot", this);
    auto *v = new QVBoxLayout(Pnl_PctrL_bot);
    v->setContentsMargins(0, 0, 0, 0);
    PctrL_bot = FormBits::named<QTabWidget>("PctrL_bot", Pnl_PctrL_bot);
    v->addWidget(PctrL_bot);

    Cbb_sMemo = FormBits::named<QPlainTextEdit>("Cbb_sMemo", PctrL_bot);
    PctrL_bot->addTab(Cbb_sMemo, QStringLiteral("备注"));

    Pnl_Self = FormBits::named<QWidget>("Pnl_Self", PctrL_bot);
    auto *sg = new QGridLayout(Pnl_Self);
    for (int i = 0; i < 10; ++i) {
        auto *l = new QLabel(QStringLiteral("自定义%1:").arg(i + 1), Pnl_Self);
        l->setObjectName(QStringLiteral("Lbl_sSelf%1").arg(i + 1));
        auto *c = new QComboBox(Pnl_Self);
        // The tenth box has a differently spelled object name, which a lookup by name has to
        // respect.
        c->setObjectName(i == 9 ? QStringLiteral("CBB_sByOneself10") : QStringLiteral("Cbb_sByOneself%1").arg(i + 1));
        c->setEditable(true);
        SelfCombos << c;
        // Two label and box pairs share a grid row: i = 3 gives row 1 with the label in column 2
        // and the box in column 3.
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
    CBB_sMyiNoFoXSW_f = FormBits::named<QComboBox>("CBB_sMyiNoFoXSW_f", limits);
    // The items keep the order of the mask list, because their position is what gets stored.
    CBB_sMyiNoFoXSW_f->addItems(kQuantityMasks);
    CBB_sMyMoneyXSW_f = FormBits::named<QComboBox>("CBB_sMyMoneyXSW_f", limits);
    CBB_sMyMoneyXSW_f->addItems(kMoneyMasks);
    f->addRow(QStringLiteral("库存下限(-1不预警):"), Edit_fwhmin);
    f->addRow(QStringLiteral("库存上限(-1不预警):"), Edit_fwhMax);
    f->addRow(QStringLiteral("产品数量小数："), CBB_sMyiNoFoXSW_f);
    f->addRow(QStringLiteral("产品单价小数："), CBB_sMyMoneyXSW_f);
    PctrL_bot->addTab(limits, QStringLiteral("警戒设置"));

    PctrL_bot->addTab(attachmentPanel(), QStringLiteral("附件"));
    TS_HY = new IndustryLayoutTab(PctrL_bot);
    PctrL_bot->addTab(TS_HY, QStringLiteral("行业设置"));
    connect(TS_HY, &IndustryLayoutTab::boxClicked, this, &ProductEditor::showIndustryPanel);
    return Pnl_PctrL_bot;
}

// Fills Pnl_Print, which must already exist, as must the category box, its button and the number
// box placed here. The main grid comes first and the industry panels are stacked below it.
QWidget *ProductEditor::buildFields()
{
    QWidget *top = Pnl_Print;
    auto *v = new QVBoxLayout(top);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto *fields = FormBits::named<QWidget>("Pnl_Fields", top);
    auto *g = new QGridLayout(fields);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    // Returns the label, so that those hidden or renamed by mode can be kept in members; the other
    // results are dropped.
    auto label = [&](const QString &t, int r, int c) {
        auto *l = new QLabel(t, fields);
        g->addWidget(l, r, c, Qt::AlignRight);
        return l;
    };
    Edit_swarehouse = lineEdit("Edit_swarehouse", fields);
    // Hidden, but still needed as the carrier of the warehouse name between the category box, the
    // bound column and the duplicate search.
    Edit_swarehouse->hide();
    label(QStringLiteral("所属仓库:"), 0, 0);
    auto *wh = new QHBoxLayout;
    wh->addWidget(Cbb_sSortName, 1);
    wh->addWidget(Sbtn_sSortName);
    g->addLayout(wh, 0, 1, 1, 3);

    CHb_UnAotuNo = FormBits::named<QCheckBox>("CHb_UnAotuNo", fields, QStringLiteral("手动编号"));
    label(QStringLiteral("产品编号:"), 1, 0);
    auto *no = new QHBoxLayout;
    no->addWidget(Edt_sNo, 1);
    no->addWidget(CHb_UnAotuNo);
    g->addLayout(no, 1, 1, 1, 3);

    Edt_sName = lookupCombo("Edt_sName", 7010);
    Edt_sSpelling = lineEdit("Edt_sSpelling", fields);
    // Hidden as well: Edt_sNameChange() fills it with the initials of the name.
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
    SBtn_sReserve1 = button("SBtn_sReserve1", QStringLiteral("..."), fields);
    connect(SBtn_sReserve1, &QToolButton::clicked, this, [this] { RefillLookupCombo(Edit_sReserve1, 6518); });
    auto *cls = new QHBoxLayout;
    cls->addWidget(Edit_sReserve1, 1);
    cls->addWidget(SBtn_sReserve1);
    g->addLayout(cls, 4, 3);

    Lbl_PriceInfo = FormBits::named<QLabel>("Lbl_PriceInfo", fields, QStringLiteral("价格信息"));
    g->addWidget(Lbl_PriceInfo, 5, 0, Qt::AlignRight);
    Rbtn_AutoCalDisp = FormBits::named<QRadioButton>("Rbtn_AutoCalDisp", fields, QStringLiteral("自动按            折"));
    CbB_fdispPer = FormBits::named<QComboBox>("CbB_fdispPer", fields);
    // Editable, so a rate outside the list can be typed; discountPrice() copes with text that is
    // not a number.
    CbB_fdispPer->setEditable(true);
    CbB_fdispPer->addItems(kRates);
    CbB_fdispPer->setFixedWidth(56);
    Rbtn_UnAutoCalDisp = FormBits::named<QRadioButton>("Rbtn_UnAutoCalDisp", fields, QStringLiteral("手动"));
    CHb_Discount = FormBits::named<QCheckBox>("CHb_Discount", fields, QStringLiteral("启用折扣价"));
    // For display: showMode() sets it from switch 2, and the user cannot change it here.
    // CHb_Barcode below does the same for switch 15.
    CHb_Discount->setEnabled(false);
    auto *disc = new QHBoxLayout;
    disc->addWidget(Rbtn_AutoCalDisp);
    disc->addWidget(CbB_fdispPer);
    disc->addWidget(Rbtn_UnAutoCalDisp);
    disc->addWidget(CHb_Discount);
    disc->addStretch(1);
    g->addLayout(disc, 5, 1, 1, 3);

    label(QStringLiteral("单价:"), 6, 0);
    Edt_fEachPrice = lineEdit("Edt_fEachPrice", fields);
    g->addWidget(Edt_fEachPrice, 6, 1);
    Lbl_fdisprice = label(QStringLiteral("折扣单价："), 6, 2);
    Edt_fdisprice = lineEdit("Edt_fdisprice", fields);
    g->addWidget(Edt_fdisprice, 6, 3);
    label(QStringLiteral("成本单价:"), 7, 0);
    Edt_fReserve1 = lineEdit("Edt_fReserve1", fields);
    g->addWidget(Edt_fReserve1, 7, 1);
    label(QStringLiteral("当前库存:"), 7, 2);
    Edit_fwhnow = lineEdit("Edit_fwhnow", fields);
    g->addWidget(Edit_fwhnow, 7, 3);
    label(QStringLiteral("销售状态:"), 8, 0);
    CBB_sReserve2 = FormBits::named<QComboBox>("CBB_sReserve2", fields);
    // The first entry has to match the starting value given to sReserve2 in the constructor.
    CBB_sReserve2->addItems({QStringLiteral("销售中"), QStringLiteral("已停销")});
    g->addWidget(CBB_sReserve2, 8, 1);
    Lbl_sBarcode = label(QStringLiteral("条码:"), 8, 2);
    Edt_sBarcode = lineEdit("Edt_sBarcode", fields);
    CHb_Barcode = FormBits::named<QCheckBox>("CHb_Barcode", fields, QStringLiteral("启用条码"));
    CHb_Barcode->setEnabled(false);
    auto *bc = new QHBoxLayout;
    bc->addWidget(Edt_sBarcode, 1);
    bc->addWidget(CHb_Barcode);
    g->addLayout(bc, 8, 3);
    DTP_dDate = new QDateTimeEdit(Clock::now(), fields);
    DTP_dDate->setObjectName(QStringLiteral("DTP_dDate"));
    // The date is not shown, yet it is bound to dDate; afterNewRecord() sets it to today at
    // midnight.
    DTP_dDate->hide();
    Edt_scomponent = lineEdit("Edt_scomponent", fields);
    // Hidden in both modes; in the extended mode it is still bound to scomponent.
    Edt_scomponent->hide();
    v->addWidget(fields);

    // Builds one row of two labelled controls and stacks it under the grid. The controls come in
    // with another parent, and the row's layout takes them over, so hiding the panel hides them
    // too.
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
    Pnl_SpecModel = new QWidget(top);   // size (规格) and model (型号) stand in the rows above
    Pnl_SpecModel->setObjectName(QStringLiteral("Pnl_SpecModel"));
    Pnl_SpecModel->hide();
    Edt_sColor = lookupCombo("Edt_sColor", 7008);
    Edt_sSize = lookupCombo("Edt_sSize", 7009);
    // The panels are built visible; showMode() decides at the end of the constructor which of them
    // stay.
    Pnl_dress = panel("Pnl_dress", QStringLiteral("颜色:"), Edt_sColor, QStringLiteral("尺码:"), Edt_sSize);
    Edt_sBatchNo = lineEdit("Edt_sBatchNo", top);
    Edt_svalidity = lineEdit("Edt_svalidity", top);
    Pnl_medicine = panel("Pnl_medicine", QStringLiteral("批号:"), Edt_sBatchNo, QStringLiteral("有效期:"), Edt_svalidity);
    Edt_splace = lineEdit("Edt_splace", top);
    Edt_sfactory = lineEdit("Edt_sfactory", top);
    Pnl_fact = panel("Pnl_fact", QStringLiteral("产地:"), Edt_splace, QStringLiteral("厂商品牌:"), Edt_sfactory);
    for (QLineEdit *e : {Edt_fEachPrice, Edt_fdisprice, Edt_fReserve1, Edit_fwhnow})
        e->installEventFilter(this);
    CbB_fdispPer->lineEdit()->installEventFilter(this);
    return top;
}

void ProductEditor::SBtn_TCalcClick()
{
    ShellOpener::startCalculator();
}
