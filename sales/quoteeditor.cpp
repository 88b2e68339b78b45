/*
 * Edits one quote: header fields bound to columns of tlsalechance, product lines in a grid, and
 * pages for memo, summary, attachments and follow-up contacts. The constructor builds the controls
 * and bindings; the rest of the setup waits for the first new or loaded record, whose hook then
 * binds the lines. Line changes flow from the model into hidden total fields, which are saved with
 * the header. A save runs through a check, a preparation step that snapshots the lines and hands
 * over a writer for them, and then either the success hook or the failure hook, both of which drop
 * the snapshot.
 */
#include "quoteeditor.h"
#include "quotestage.h"

#include "businesscontactlist.h"
#include "exchangeratepanel.h"
#include "quoterules.h"
#include "salesmodules.h"
#include "salesreads.h"

#include <QCheckBox>
#include <amountbox.h>
#include <formbits.h>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <billformparts.h>
#include <dialogs.h>
#include <clickwatcher.h>
#include <optionaldateedit.h>
#include <printheader.h>
#include <productlinemodel.h>
#include <productmodules.h>
#include <session.h>
#include <productlineframe.h>
#include <waitcursor.h>
#include <usersettings.h>
#include <rights.h>

using namespace SalesModules;

namespace {
// Grid setup, line loading and line writing all take this name, so the lines are written back to
// the table they were read from.
const QString kLineTable = QStringLiteral("tlsalchprolit");

bool inTree(int moduleNo)
{
    return Rights::inTree(moduleNo, 0);
}
} // namespace

// Whether the quote was ended when it was last loaded or saved, and the
// lines' state to put back when a save is undone.
struct QuoteEditor::Private
{
    bool ended = false;
    // The stage as loaded: its name and key, kept while the name stays.
    QString stageName;
    // The raw iSaleFlow value from the loaded row; cleared for a new quote so that an earlier
    // quote's key can't be carried into it.
    QVariant stageKey;
    // Set between beforeWrite and the outcome of the save, empty otherwise. saveFailed puts it
    // back; afterSave just drops it.
    std::shared_ptr<ProductLineModel::State> lineState;
};

// The private state is created in the initialiser list, ahead of buildForm, because the form's
// computed stage field reads it through a captured this.
QuoteEditor::QuoteEditor(QWidget *parent)
    : LineDocumentEditor(QStringLiteral("tlsalechance"), Quote, parent), d(std::make_unique<Private>())
{
    ModuleNo = Quote;
    setObjectName(QStringLiteral("FmEditSaleChance"));
    setWindowTitle(QStringLiteral("报价单(商机)"));
    buildForm();
    setSaveReport(SaveReport::Label);
    setResultOnSave(true);
    setSaveFailureMessage(QStringLiteral("保存数据操作失败！"));
    setLoadFailureError(QStringLiteral("访问数据出现错误940712！"));
    setCounterModule(Quote);
    setClosingGlide(45, 40);
}

// Defined here, after Private is complete, because destroying the owning pointer needs the full
// type.
QuoteEditor::~QuoteEditor() = default;

// Builds the window from top to bottom and then wires it. The order matters: header, placed fields
// and pages must exist before the field bindings and connections below take their pointers.
void QuoteEditor::buildForm()
{
    QGridLayout *grid = panelGrid();
    PrintHeader *header = createPrintHeader(QStringLiteral("报 价 单"), QStringLiteral("双击鼠标可以修改报价单名称"),
                                            QStringLiteral("Edt_FaxcFrom"), QStringLiteral("qvbjdtitle"));
    // These three controls belong to the print header block; the editor keeps pointers to them
    // under its own names.
    Lbl_Title = header->title();
    Edt_FaxTo = header->faxTo();
    Edt_FaxcFrom = header->faxFrom();

    // Creates a line edit, stores it in the member passed by reference and returns it, so that
    // creation and placement fit in one placeField call.
    auto edit = [this](QLineEdit *&e) { return e = new QLineEdit(Pnl_Print); };
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别："), 2, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("报价单号："), 2, 1);
    DTP_dDate = new QDateTimeEdit(Pnl_Print);
    DTP_dDate->setCalendarPopup(true);
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    placeField(DTP_dDate, QStringLiteral("DTP_dDate"), QStringLiteral("报价日期："), 2, 2);
    Sbtn_SeleCust = dotsButton(QStringLiteral("Sbtn_SeleCust"));
    Sbtn_SeleCust->setToolTip(QStringLiteral("选择客户"));
    placeField(edit(Edt_sCustom), QStringLiteral("Edt_sCustom"), QStringLiteral("相关单位："), 3, 0, 2, Sbtn_SeleCust);
    auto *typeDots = dotsButton(QStringLiteral("SBtn_sType"));
    CBB_sType = new QComboBox(Pnl_Print);
    CBB_sType->setEditable(true);
    placeField(CBB_sType, QStringLiteral("CBB_sType"), QStringLiteral("报价方式："), 3, 2, 1, typeDots);
    lookup(CBB_sType, QuoteMethods, typeDots);
    placeField(edit(Edt_sCusLM), QStringLiteral("Edt_sCusLM"), QStringLiteral("联 系 人："), 4, 0);
    placeField(edit(Edt_sPhoneCust), QStringLiteral("Edt_sPhoneCust"), QStringLiteral("联系电话："), 4, 1);
    // The caption is looked up by the name built from its field, then renamed. The lookup has to
    // come first, since the old name finds nothing afterwards. The pointer is kept because
    // Sbtn_SeleCustClick switches the text between phone and fax.
    Lbl_CustLinktit = Pnl_Print->findChild<QLabel *>(QStringLiteral("Lbl_sPhoneCust"));
    Lbl_CustLinktit->setObjectName(QStringLiteral("Lbl_CustLinktit"));
    auto *salesmanDots = dotsButton(QStringLiteral("Sbtn_sEmSale"));
    placeField(edit(Edt_sEmsale), QStringLiteral("Edt_sEmsale"), QStringLiteral("业务员："), 4, 2, 1, salesmanDots);
    userPicker(salesmanDots, Edt_sEmsale, 1);
    placeField(edit(Edt_sInProAdd), QStringLiteral("Edt_sInProAdd"), QStringLiteral("联系地址："), 5, 0, 3);

    // Hidden totals of the header.
    Edt_fprocount = hiddenEdit(QStringLiteral("Edt_fprocount"));
    Edt_fProMoney = hiddenEdit(QStringLiteral("Edt_fProMoney"));
    Edt_fRealTotalMoney = hiddenEdit(QStringLiteral("Edt_fRealTotalMoney"));
    Edt_sBigMoney = hiddenEdit(QStringLiteral("Edt_sBigMoney"));
    // The number selects which line total an edit receives: 2 the full amount, 3 the discounted
    // amount, 4 the quantity. The same edits are bound as fields further down, so the totals reach
    // the record without being visible on the form.
    totalField(2, Edt_fProMoney);
    totalField(3, Edt_fRealTotalMoney);
    totalField(4, Edt_fprocount);

    // Switches of the window.
    auto *options = new QHBoxLayout;
    CHB_showzkj = new QCheckBox(QStringLiteral("不显折扣"), this);
    CHB_showzkj->setObjectName(QStringLiteral("CHB_showzkj"));
    ChB_sHab = new QCheckBox(QStringLiteral("结束此商机"), this);
    ChB_sHab->setObjectName(QStringLiteral("ChB_sHab"));
    CHB_ShowFaxT = createFaxSwitch(this);
    Lbl_Deal = new QLabel(QStringLiteral("已经成交"), this);
    Lbl_Deal->setObjectName(QStringLiteral("Lbl_Deal"));
    Lbl_Deal->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
    // Stays hidden until afterLoad finds a stored chance rate of "成交"; a new quote hides it again.
    Lbl_Deal->hide();
    options->addWidget(CHB_showzkj);
    options->addWidget(ChB_sHab);
    options->addWidget(CHB_ShowFaxT);
    options->addWidget(Lbl_Deal);
    options->addStretch(1);
    messageSwitch(options, QStringLiteral("qvmsgsalechanauto"), QStringLiteral("qvsalechancemsg"));
    body()->addLayout(options);
    body()->addWidget(Pnl_Print);

    // A starting value; prepareOnce replaces the frame's module when the opener asked for another
    // one.
    createLineFrame(200)->ModuleNo = Quote;
    // Has to run before the bindings below, because it creates the stage, subject, rate, memo,
    // rival, expected amount and clue controls they use.
    buildPages();
    Pnl_ExcRate = new ExchangeRatePanel(this);
    numericKeys(Pnl_ExcRate->SpEdt_Excrate, true, false);
    connect(Pnl_ExcRate, &ExchangeRatePanel::convert, this, &QuoteEditor::convertExchangeRate);
    resize(900, 720);

    Sbtn_FromPriForm = addToolButton(QStringLiteral("Sbtn_FromPriForm"), QStringLiteral("从价格表载入"));
    SBtn_ToSaleBill = addToolButton(QStringLiteral("SBtn_ToSaleBill"), QStringLiteral("转销售单"));
    // Hidden for new quotes; after a load or a save setToSaleBillVisibility decides whether it
    // shows.
    SBtn_ToSaleBill->hide();
    SBtn_ChanEXcR = addToolButton(QStringLiteral("SBtn_ChanEXcR"), QStringLiteral("汇率"));
    SBtn_ChanEXcR->setToolTip(QStringLiteral("价格汇率计算工具"));
    SBtn_ChanEXcR->hide();

    // The party: a customer or dealer, and the market clue it came from.
    for (int kind : {Customer, Dealer})
        partySource(kind, {{{QStringLiteral("sName"), Edt_sCustom},
                            {QStringLiteral("sMainlm"), Edt_sCusLM},
                            {QStringLiteral("sAddress"), Edt_sInProAdd},
                            {QStringLiteral("sPhone"), Edt_sPhoneCust}}});
    // The clue's subject shows read-only and is kept as the quote's copy.
    linkedField(Edt_sMarktClue, MarketClue, QStringLiteral("tlmarketclue"), QStringLiteral("sName"));

    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("sCustom"), Edt_sCustom);
    field(QStringLiteral("sCusLM"), Edt_sCusLM);
    field(QStringLiteral("sMainanta"), Edt_sMainanta);
    field(QStringLiteral("sSaleFlow"), Cbb_sSaleFlow);
    // No control is bound to this key column. Its value is worked out when asked for, from the
    // loaded name, the loaded key and the stage text now in the box, so a renamed stage isn't tied
    // blindly to the old key.
    field(QStringLiteral("iSaleFlow"), nullptr).computed([this] {
        return QuoteStage::keyToSave(d->stageName, d->stageKey, Cbb_sSaleFlow->currentText());
    });
    field(QStringLiteral("sChancerate"), Cbb_sChancerate);
    field(QStringLiteral("destisale"), DTP_destisale).title(QStringLiteral("预售日期"));
    field(QStringLiteral("fchancemoney"), Edt_fchancemoney).title(QStringLiteral("预计金额")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fprocount"), Edt_fprocount).title(QStringLiteral("总数")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fProMoney"), Edt_fProMoney).title(QStringLiteral("总额")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fRealTotalMoney"), Edt_fRealTotalMoney).title(QStringLiteral("折后总额")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sBigMoney"), Edt_sBigMoney);
    field(QStringLiteral("dDate"), DTP_dDate).title(QStringLiteral("报价日期")).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("sEmsale"), Edt_sEmsale).currentUser();
    field(QStringLiteral("fPrcMnta"), Edt_fPrcMnta).title(QStringLiteral("对手报价")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sType"), CBB_sType);
    field(QStringLiteral("sPhoneCust"), Edt_sPhoneCust);
    field(QStringLiteral("sInProAdd"), Edt_sInProAdd);
    field(QStringLiteral("sMarktClue"), Edt_sMarktClue);
    // Registers the three links of a quote. The pick handlers set them through setParentId, and
    // the party code reads two of them back as customerId and dealerId.
    parentLink(Customer);
    parentLink(Dealer);
    parentLink(MarketClue);

    PMN_Print = createPrintMenu();
    PMN_Print->addAction(OwnCompanyBlock::caption(OwnCompanyBlock::Plain), this, &QuoteEditor::PMN_P_PrintClick);
    PMN_Print->addAction(OwnCompanyBlock::caption(OwnCompanyBlock::Account), this, &QuoteEditor::PMN_P_BankInfoClick);
    PMN_Print->addAction(OwnCompanyBlock::caption(OwnCompanyBlock::AccountAndTax), this,
                         &QuoteEditor::PMN_P_TaxInfoClick);
    PMN_Print->addAction(OwnCompanyBlock::caption(OwnCompanyBlock::Contact), this,
                         &QuoteEditor::PMN_P_MyAddressInfoClick);
    PMN_Print->addAction(OwnCompanyBlock::caption(OwnCompanyBlock::ContactTaxAccount), this,
                         &QuoteEditor::PMN_P_MyAddressBanNoInfoClick);
    PMN_Print->addAction(QStringLiteral("自定义打印(Htm格式)"), this, &QuoteEditor::PMN_P_ZDY_Html01Click);

    connect(Sbtn_SeleCust, &QToolButton::clicked, this, &QuoteEditor::Sbtn_SeleCustClick);
    connect(SBtn_sMarktClue, &QToolButton::clicked, this, &QuoteEditor::SBtn_sMarktClueClick);
    connect(SBtn_ToSaleBill, &QToolButton::clicked, this, &QuoteEditor::SBtn_ToSaleBillClick);
    connect(Sbtn_FromPriForm, &QToolButton::clicked, this, &QuoteEditor::Sbtn_FromPriFormClick);
    connect(SBtn_ChanEXcR, &QToolButton::clicked, this, &QuoteEditor::SBtn_ChanEXcRClick);
    connect(CHB_showzkj, &QCheckBox::clicked, this, &QuoteEditor::CHB_showzkjClick);
    connect(CHB_ShowFaxT, &QCheckBox::clicked, this, &QuoteEditor::CHB_ShowFaxTClick);
    // Totals follow the lines; a typed cell also sets the expected amount,
    // a pick only fills a blank one.
    connect(frame()->lines(), &ProductLineModel::changed, this, &QuoteEditor::takeTotals);
    connect(frame(), &ProductLineFrame::cellEdited, this,
            [this] { Edt_fchancemoney->setText(frame()->lines()->GetTotal(3)); });
    // Totals are refreshed first because the expected amount rule reads the discounted total from
    // its hidden edit; the other way round it would work with the sum from before the pick.
    connect(frame(), &ProductLineFrame::productsPicked, this, [this] {
        takeTotals();
        applyExpectedAmountRule();
    });
}

// Page order is part of the contract: memo is 0, summary 1, attachments 2, follow-up contacts 3.
// checkBeforeSave jumps to page 1 by number, so a page inserted before the summary would send the
// user to the wrong place.
void QuoteEditor::buildPages()
{
    PCtrl_Botm = new QTabWidget(this);
    PCtrl_Botm->setObjectName(QStringLiteral("PCtrl_Botm"));
    Cbb_sMemo = new QPlainTextEdit(PCtrl_Botm);
    Cbb_sMemo->setObjectName(QStringLiteral("Cbb_sMemo"));
    PCtrl_Botm->addTab(Cbb_sMemo, QStringLiteral("备注"));

    auto *summary = new QWidget(PCtrl_Botm);
    summary->setObjectName(QStringLiteral("Tab_Summary"));
    auto *g = new QGridLayout(summary);
    g->setContentsMargins(6, 6, 6, 6);
    // Places a captioned control in a logical cell. Each logical column takes two grid columns,
    // the caption's and the control's: row 0, column 2 becomes grid columns 4 and 5. The optional
    // last widget, a button or a unit label, sits to the right of the control.
    auto put = [summary, g](QWidget *control, const char *name, const char *label, int row, int col,
                            QWidget *after = nullptr) {
        control->setObjectName(QString::fromLatin1(name));
        auto *caption = new QLabel(QString::fromUtf8(label), summary);
        // The caption takes what follows the first underscore of the control's name:
        // "Cbb_sSaleFlow" gives "Lbl_sSaleFlow".
        caption->setObjectName(QStringLiteral("Lbl_") + QString::fromLatin1(name).section(QLatin1Char('_'), 1));
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(caption, row, col * 2);
        auto *cell = new QWidget(summary);
        auto *line = new QHBoxLayout(cell);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(2);
        line->addWidget(control, 1);
        if (after)
            line->addWidget(after);
        g->addWidget(cell, row, col * 2 + 1);
        g->setColumnStretch(col * 2 + 1, 1);
    };
    auto dots = [summary](const char *name) {
        auto *b = new QToolButton(summary);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("..."));
        return b;
    };
    auto yuan = [summary] { return new QLabel(QStringLiteral("元"), summary); };
    Cbb_sSaleFlow = new QComboBox(summary);
    Cbb_sSaleFlow->setEditable(true);
    QToolButton *flowDots = dots("Sbtn_sSaleFlow");
    put(Cbb_sSaleFlow, "Cbb_sSaleFlow", "销售流程:", 0, 0, flowDots);
    lookup(Cbb_sSaleFlow, SalesStages, flowDots);
    // Unlike the quote date this one may be left empty; afterNewRecord clears it.
    DTP_destisale = new OptionalDateEdit(summary);
    put(DTP_destisale, "DTP_destisale", "预售日期:", 0, 1);
    Edt_fchancemoney = new QLineEdit(summary);
    put(Edt_fchancemoney, "Edt_fchancemoney", "预计金额:", 0, 2, yuan());
    numericKeys(Edt_fchancemoney, true, false);
    AmountBox::fit(Edt_fchancemoney);
    Edt_sMainanta = new QLineEdit(summary);
    put(Edt_sMainanta, "Edt_sMainanta", "主要对手:", 1, 0);
    Edt_fPrcMnta = new QLineEdit(summary);
    put(Edt_fPrcMnta, "Edt_fPrcMnta", "对手报价：", 1, 1, yuan());
    numericKeys(Edt_fPrcMnta, true, false);
    AmountBox::fit(Edt_fPrcMnta);
    Cbb_sChancerate = new QComboBox(summary);
    Cbb_sChancerate->addItems(QuoteRules::chanceRates());
    // Adding items to an empty combo box selects the first one. Index -1 undoes that, so a quote
    // doesn't get a chance rate nobody chose.
    Cbb_sChancerate->setCurrentIndex(-1);
    put(Cbb_sChancerate, "Cbb_sChancerate", "机会率:", 1, 2);
    Edt_sMarktClue = new QLineEdit(summary);
    SBtn_sMarktClue = dots("SBtn_sMarktClue");
    SBtn_sMarktClue->setToolTip(QStringLiteral("选择相关市场线索"));
    put(Edt_sMarktClue, "Edt_sMarktClue", "相关线索:", 2, 0, SBtn_sMarktClue);
    Cbb_sName = new QComboBox(summary);
    Cbb_sName->setEditable(true);
    QToolButton *titleDots = dots("Sbtn_stitle");
    put(Cbb_sName, "Cbb_sName", "机会主题:", 2, 1, titleDots);
    lookup(Cbb_sName, QuoteSubjects, titleDots);
    g->setRowStretch(3, 1);
    PCtrl_Botm->addTab(summary, QStringLiteral("概要"));
    PCtrl_Botm->addTab(attachmentPanel(), QStringLiteral("相关附件"));

    Tab_Business = new QWidget(PCtrl_Botm);
    Tab_Business->setObjectName(QStringLiteral("Tab_Business"));
    auto *bl = new QVBoxLayout(Tab_Business);
    bl->setContentsMargins(4, 4, 4, 4);
    auto *head = new QHBoxLayout;
    SpeedButton2 = new QToolButton(Tab_Business);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("添加"));
    head->addWidget(SpeedButton2);
    head->addStretch(1);
    bl->addLayout(head);
    LV_Business = BusinessContactList::createView(Tab_Business);
    bl->addWidget(LV_Business, 1);
    PCtrl_Botm->addTab(Tab_Business, QStringLiteral("商机跟踪"));
    PCtrl_Botm->setMaximumHeight(170);
    body()->addWidget(PCtrl_Botm);

    // Connected after the pages are in place: adding the first page already emits currentChanged,
    // at a point where Tab_Business hasn't been created.
    connect(PCtrl_Botm, &QTabWidget::currentChanged, this, &QuoteEditor::PCtrl_BotmChange);
    connect(SpeedButton2, &QToolButton::clicked, this, &QuoteEditor::SpeedButton2Click);
    ClickWatcher::onDoubleClick(LV_Business, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *item) { LV_BusinessDblClick(item); });
}

// ---- showing, loading, new ------------------------------------------------------

void QuoteEditor::prepareOnce()
{
    // Both afterNewRecord and afterLoad call this, and the guard limits the setup to the first
    // record. The requested module and the rights text are handed to the frame here, so changing
    // them later doesn't reach it through this method.
    if (m_prepared)
        return;
    m_prepared = true;
    Session &s = session();
    // The page of follow-up contacts needs the newer database and a right
    // to business contacts.
    const bool contacts = s.DataStructureVersion >= FollowUpContactsVersion
                          && (inTree(BusinessContact) || inTree(OwnBusinessContacts));
    // The page is hidden rather than removed, which leaves the indexes of the pages as they are.
    PCtrl_Botm->setTabVisible(PCtrl_Botm->indexOf(Tab_Business), contacts);
    PCtrl_Botm->setCurrentIndex(0);
    Pnl_ExcRate->loadRememberedRate();
    SBtn_ChanEXcR->show();
    BillFormParts::showDiscountBox(CHB_showzkj);
    restoreTitle();
    // A positive requested module wins, otherwise the quote's own is used. This concerns the
    // frame; bindOwnLines sets the line model's module to Quote whatever was requested.
    frame()->ModuleNo = RequestedModuleNo > 0 ? RequestedModuleNo : Quote;
    frame()->RightsText = RightsText;
    frame()->SetCurrencyVisible(s.ExtendedLineMode != 1);
    // One of the two grids is set up according to the session's line mode. Both callers do this
    // before bindOwnLines, which lays out and fills the grid chosen here.
    if (s.ExtendedLineMode == 1)
        frame()->InitExtendedGrid(kLineTable, QuoteLines, 0);
    else
        frame()->InitClassicGrid(0, 0);
}

// Attaches the lines of a quote to the frame; id 0 is passed for a new quote, which has no stored
// lines. The classic grid gets its column layout after each binding, while the extended grid is
// set up once in prepareOnce.
void QuoteEditor::bindOwnLines(int quoteId)
{
    bindLines(quoteId, kLineTable, QuoteLines);
    if (session().ExtendedLineMode != 1)
        frame()->LayoutClassicGrid(ProductModules::LayoutAfterPrintNoCost, 1);
    frame()->lines()->ModuleNo = Quote;
}

void QuoteEditor::afterNewRecord()
{
    // Forgets the stage of the quote shown before. If it stayed, choosing the same stage name
    // could bring the old key into the new record.
    d->stageName.clear();
    d->stageKey.clear();
    prepareOnce();
    Lbl_Deal->hide();
    SBtn_Save->setEnabled(true);
    Sbtn_FromPriForm->show();
    SBtn_ToSaleBill->hide();
    ChB_sHab->setChecked(false);
    Cbb_sChancerate->setCurrentIndex(-1);
    DTP_destisale->clear();
    // Proposes the quoting method of the last successful save, which afterSave stores under the
    // same settings key.
    CBB_sType->setEditText(UserSettings::read(QStringLiteral("s6017sType")));
    bindOwnLines(0);
    // Comes after the binding so that the hidden totals and the amount in words describe the new
    // quote's lines, not those of the quote before.
    takeTotals();
    // The links the opener preset fill the party on the first new record
    // only (the frame shows the clue); "新增" starts without links.
    if (m_firstNew) {
        // afterLoad clears this flag as well, so a new quote started after viewing an existing one
        // isn't filled from the preset links either.
        m_firstNew = false;
        if (customerId() > 0)
            LoadLinkedRecord(customerId(), Customer);
        if (dealerId() > 0)
            LoadLinkedRecord(dealerId(), Dealer);
    }
    syncFramePartner();
}

void QuoteEditor::afterLoad(const QVariantMap &row)
{
    // The stage name is taken from the box, not from the row, so a later comparison with the box's
    // text compares like with like. It relies on the bound fields having been filled already.
    d->stageName = Cbb_sSaleFlow->currentText();
    d->stageKey = row.value(QStringLiteral("iSaleFlow"));
    prepareOnce();
    m_firstNew = false;
    // The stored text is first turned into a rate by QuoteRules. If that rate isn't in the list,
    // findText returns -1 and the box stays blank.
    Cbb_sChancerate->setCurrentIndex(
        Cbb_sChancerate->findText(QuoteRules::chanceRateOf(row.value(QStringLiteral("sChancerate")).toString())));
    ChB_sHab->setChecked(QuoteRules::ended(row.value(QStringLiteral("shabitus")).toString()));
    // Loading from a price list is offered for a quote that hasn't been saved yet: a new record
    // shows the button, while a load or a save hides it.
    Sbtn_FromPriForm->hide();
    setToSaleBillVisibility();
    // Tests the stored text itself, trimmed, rather than the selected rate, so changing the box
    // doesn't move the label until the quote is loaded again.
    Lbl_Deal->setVisible(row.value(QStringLiteral("sChancerate")).toString().trimmed() == QStringLiteral("成交"));
    bindOwnLines(RecordId);
    syncFramePartner();
}

// A clue has just its subject shown, while a customer or dealer goes through loadParty, which uses
// the column-to-edit map registered in buildForm.
void QuoteEditor::LoadLinkedRecord(int Id, int Module)
{
    if (Module == MarketClue)
        showLinked(MarketClue, Id);
    else
        loadParty(Module, Id);
}

// A customer takes precedence over a dealer. Customer 12 gives the frame 12 with Customer;
// customer -1 and dealer 7 give it 7 with Dealer. With neither link set, the frame receives the
// unset dealer id, which also removes the previous quote's partner. Call it after each change of
// the links.
void QuoteEditor::syncFramePartner()
{
    // The product picker shows the party's earlier prices.
    if (customerId() >= 1) {
        frame()->CustomerId = customerId();
        frame()->CustomerModuleNo = Customer;
    } else {
        frame()->CustomerId = dealerId();
        frame()->CustomerModuleNo = Dealer;
    }
}

void QuoteEditor::Sbtn_SeleCustClick()
{
    // The caption is settled before the picker opens, from the quoting method typed at that
    // moment; a cancelled pick keeps the new caption.
    Lbl_CustLinktit->setText(CBB_sType->currentText().trimmed().contains(QStringLiteral("传真"))
                                 ? QStringLiteral("联系传真：")
                                 : QStringLiteral("联系电话："));
    const Picked p = pickRecord({Customer, QStringLiteral("业务单位名称,主联系人,拼音码,业务员,客服"),
                                 QStringLiteral("sName,sMainlm,sSpelling,sResponPeople,sWritePeople"), {}, {}, {}, 0,
                                 QStringLiteral("0,1")},
                                RequestedModuleNo > 0 ? RequestedModuleNo : ModuleNo);
    // The picker is opened for customers, but the result names the module it came from, and that
    // decides which link is set. The other one becomes -1, so a quote has one party at most:
    // dealer 7 gives customer -1 and dealer 7, customer 7 gives customer 7 and dealer -1.
    const int id = p.id, kind = p.moduleNo;
    // A cancelled pick leaves both links unset and the shown texts as they are.
    setParentId(Customer, kind == Dealer || id <= 0 ? -1 : id);
    setParentId(Dealer, kind == Dealer && id > 0 ? id : -1);
    if (customerId() > 0)
        LoadLinkedRecord(customerId(), Customer);
    if (dealerId() > 0)
        LoadLinkedRecord(dealerId(), Dealer);
    syncFramePartner();
}

void QuoteEditor::SBtn_sMarktClueClick()
{
    // The clue's subject follows the link.
    const int id = pickRecord({MarketClue, QStringLiteral("线索主题,线索来源,提供人,日期,预估值,编号"),
                               QStringLiteral("sName,sOringal,sEmOrig,dDate,fMoney,sNo"), QStringLiteral("进行中的市场线索"),
                               QStringLiteral(" (shabitus='进行中') AND "), QStringLiteral("268,80,68,88,68,140")})
                       .id;
    // A pick that returns no positive id clears the link instead of keeping the earlier clue.
    setParentId(MarketClue, id > 0 ? id : -1);
}

// ---- totals and saving ------------------------------------------------------------

void QuoteEditor::takeTotals()
{
    // Runs on each change of the lines, for a new quote, before the save check and after an undone
    // save, because the hidden edits are what gets stored and must agree with the lines.
    showTotals();
    // The words come from the model's discounted total, not from the text in the total's edit, so
    // they don't depend on how that text is formatted.
    Edt_sBigMoney->setText(amountInWords(frame()->lines()->discountedTotal()));
}

// A refusal is dropped silently and the typed text stays: the user is still picking products.
// checkBeforeSave applies the same rule and does show the refusal.
void QuoteEditor::applyExpectedAmountRule()
{
    QString amount, refusal;
    if (QuoteRules::expectedAmount(Edt_fchancemoney->text(), Edt_fRealTotalMoney->text(), &amount, &refusal))
        Edt_fchancemoney->setText(amount);
}

// Stops at the first bad amount, brings its page and edit to the front and returns false. Totals
// are refreshed first because the expected amount is judged against the discounted total.
bool QuoteEditor::checkBeforeSave()
{
    takeTotals();
    QString amount, refusal;
    if (!QuoteRules::expectedAmount(Edt_fchancemoney->text(), Edt_fRealTotalMoney->text(), &amount, &refusal)) {
        // The summary page must be in front before the edit gets the focus, since a control on a
        // hidden page can't be typed into.
        PCtrl_Botm->setCurrentIndex(1);
        Edt_fchancemoney->setFocus();
        Dialogs::info(refusal);
        return false;
    }
    // The null second argument asks for the validity alone; the rival's price is saved as typed.
    if (!QuoteRules::moneyValue(Edt_fPrcMnta->text(), nullptr)) {
        PCtrl_Botm->setCurrentIndex(1);
        Edt_fPrcMnta->setFocus();
        Dialogs::info(QuoteRules::notANumber(QStringLiteral("对手报价")));
        return false;
    }
    // The amount from the rule goes into the edit once both checks have passed, so a refused save
    // leaves the user's text untouched.
    Edt_fchancemoney->setText(amount);
    return true;
}

void QuoteEditor::beforeWrite(RecordSave &save)
{
    // The ended state has no bound field, so its column is added to the store and its value put in
    // by hand. For the same reason takeEditSnapshot and hasUnsavedEdits follow the checkbox
    // separately.
    store().addField(RecordField(QStringLiteral("shabitus")));
    save.values.insert(QStringLiteral("shabitus"), QuoteRules::stateText(ChB_sHab->isChecked()));
    save.values.insert(QStringLiteral("sChancerate"), QuoteRules::chanceRateOf(Cbb_sChancerate->currentText()));
    // A blank number is the one proposed once the save took its id.
    const bool blankNumber = Edt_sNo->text().trimmed().isEmpty();
    // One function numbers both places: the header through newNumber and the lines through
    // alsoWrite. Taking two different sources could leave the lines with another number than their
    // quote.
    const std::function<QString(int)> numberOf = numberAfterNewId();
    if (blankNumber)
        save.newNumber = numberOf;
    ProductLineModel *m = frame()->lines();
    // Taken before anything is written, so that saveFailed can return the lines to the state the
    // user last saw.
    d->lineState = m->saveState();
    // Party, date, category and number are copied now and captured by value, so the writer below
    // uses the texts of this save even though it runs later.
    const QString party = Edt_sCustom->text().trimmed();
    const QDateTime date = DTP_dDate->dateTime();
    const QString sortNo = save.categoryCode, sortName = save.categoryName;
    const QString typedNumber = Edt_sNo->text().trimmed();
    // The writer gets the id as an argument because a new quote has none yet at this point. With a
    // blank number and id 42 the lines get numberOf(42); with a typed one they get the trimmed
    // text. Its result is that of writeLines, which lets a failure in the lines count for the
    // save.
    save.alsoWrite = [this, party, date, sortNo, sortName, typedNumber, blankNumber, numberOf](int id) {
        const QString number = blankNumber ? numberOf(id) : typedNumber;
        return frame()->writeLines({id, Quote, party, date, sortName, sortNo, number, kLineTable, QuoteLines});
    };
}

// The snapshot may be missing if the save failed before beforeWrite took one, hence the test.
// Lines and totals are put back before the base class deals with the failure.
void QuoteEditor::saveFailed(const StoreResult &r)
{
    if (d->lineState)
        frame()->lines()->restoreState(d->lineState);
    d->lineState.reset();
    takeTotals();
    LineDocumentEditor::saveFailed(r);
}

void QuoteEditor::afterSave(bool)
{
    d->lineState.reset();
    // Remembered after a successful save, as the proposal for the next new quote.
    UserSettings::write(QStringLiteral("s6017sType"), CBB_sType->currentText().trimmed());
    Sbtn_FromPriForm->hide();
    setToSaleBillVisibility();
}

// Builds the notice from the form's current texts: a discounted total of 1200 for party A gives
// the short date followed by "[报价单]1200元 对方:A".
RecordEditor::Message QuoteEditor::afterSaveMessage() const
{
    Message m;
    m.text = DTP_dDate->date().toString(QStringLiteral("yy-MM-dd")) + QStringLiteral("[报价单]")
             + Edt_fRealTotalMoney->text() + QStringLiteral("元 对方:") + Edt_sCustom->text();
    return m;
}

// ---- unsaved edits ----------------------------------------------------------------

void QuoteEditor::takeEditSnapshot()
{
    LineDocumentEditor::takeEditSnapshot();
    // The ended box joins the base class's snapshot, giving hasUnsavedEdits its baseline; without
    // it a changed box would keep counting as unsaved.
    d->ended = ChB_sHab->isChecked();
}

bool QuoteEditor::hasUnsavedEdits() const
{
    // "结束此商机" is written with the quote though it is no field.
    return LineDocumentEditor::hasUnsavedEdits() || ChB_sHab->isChecked() != d->ended;
}

// ---- follow-up business contacts ---------------------------------------------------

void QuoteEditor::PCtrl_BotmChange(int index)
{
    // The contacts are read when their page comes to the front, which spares opening a quote that
    // query. The page is recognised by its widget, so this test doesn't depend on the page order.
    if (PCtrl_Botm->widget(index) == Tab_Business) {
        WaitCursor wait;
        LoadBusinessList(RecordId, ModuleNo);
    }
}

// The second argument is ignored: the list is filled for the Quote module, whatever the caller
// passes.
void QuoteEditor::LoadBusinessList(int Id, int)
{
    BusinessContactList::fill(LV_Business, Quote, Id);
}

// Contact id 0 stands for a new contact, as the add button passes it. Once open returns, the list
// is read again if its page is in front; otherwise selecting the page does that.
void QuoteEditor::openBusinessContact(int contactId)
{
    BusinessContactList::open(RecordId, ModuleNo, contactId);
    if (PCtrl_Botm->currentWidget() == Tab_Business) {
        WaitCursor wait;
        LoadBusinessList(RecordId, ModuleNo);
    }
}

void QuoteEditor::SpeedButton2Click()
{
    openBusinessContact(0);
}

void QuoteEditor::LV_BusinessDblClick(const QTreeWidgetItem *item)
{
    // The contact's id is kept in the first column's user data. A double click that hits no entry
    // passes null and acts like the add button, with id 0.
    openBusinessContact(item ? item->data(0, Qt::UserRole).toInt() : 0);
}
