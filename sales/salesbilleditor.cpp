/*
 * Runs the edit window of a sales bill: it builds the header form, the options row and the import
 * menu, ties controls to the bill's columns, and prepares the window for a new or a loaded bill.
 * The constructor makes the helpers first, builds the form, then registers parties and figures on
 * the finished widgets. afterNewRecord and afterLoad both start with prepareOnce, bind the product
 * lines and end with the money rights; a new bill can also start from a quote, contract, customer
 * or dealer. The amounts derived from the receivable are computed in whole cents.
 */
#include "salesbilleditor.h"

#include "salesbillparties.h"
#include "salesbillprints.h"
#include "salesbilltabs.h"

#include "salesmodules.h"
#include "salesreads.h"

#include <amountbox.h>
#include <coremodules.h>
#include <formbits.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <billformparts.h>
#include <categorycombobox.h>
#include <printheader.h>
#include <dialogs.h>
#include <linenumber.h>
#include <productlinemodel.h>
#include <session.h>
#include <usersettings.h>
#include <productlineframe.h>
#include <waitcursor.h>
#include <lookupcombofill.h>
#include <grouprights.h>
#include <rights.h>

using namespace SalesModules;

namespace {
// Both words are data as well as captions: they are stored in sHabitus, and afterLoad looks them
// up in the state box and compares with kDone to lock a bill. Changing one would leave bills
// already saved without a match.
const QString kRunning = QStringLiteral("进行中");
const QString kDone = QStringLiteral("已完成");
} // namespace

SalesBillEditor::SalesBillEditor(QWidget *parent)
    : SalesBillForm(QStringLiteral("tlsalebill"), SalesBill, parent)
{
    // The helpers come before buildForm, which connects buttons to m_parties and would otherwise
    // use an unset pointer.
    m_parties = new SalesBillParties(this);
    m_tabs = new SalesBillTabs(this);
    m_prints = new SalesBillPrints(this);
    ModuleNo = SalesBill;
    setObjectName(QStringLiteral("FmEdittlsalebill"));
    setWindowTitle(QStringLiteral("编辑销售单"));
    buildForm();
    m_tabs->build();
    m_prints->build();
    // Each message names the input to correct, not the figure itself, where the figure is derived:
    // profit is receivable minus cost, the outstanding amount is receivable minus received.
    // Registered after the build calls, since the edits must exist by then.
    limitedFigure(QStringLiteral("应收总额"), Edt_fRealTotalMoney, QStringLiteral("请改正应收总额!"));
    limitedFigure(QStringLiteral("毛利"), Edt_fReserve2, QStringLiteral("请改正应收总额或产品的成本单价!"));
    limitedFigure(QStringLiteral("未收余额"), Edit_fungetmoney, QStringLiteral("请改正应收总额或已收金额!"));
    field(QStringLiteral("sName"), Cbb_sName).title(QStringLiteral("市场计划"));
    field(QStringLiteral("sMemo"), Cbb_sMemo).title(QStringLiteral("备注"));
    field(QStringLiteral("sAlProd"), ChB_sAlProd).checkTexts(QStringLiteral("同意发货"), QStringLiteral("不可发货"));
    field(QStringLiteral("sAlInvo"), ChB_sAlInvo).checkTexts(QStringLiteral("同意开票"), QStringLiteral("不可开票"));
    // The buyer (a customer or dealer), and the contract or quote the bill
    // is made from.
    for (int kind : {Customer, Dealer})
        partySource(kind, {{{QStringLiteral("sName"), Edt_sCustom},
                            {QStringLiteral("sMainlm"), Edt_sCusLM},
                            {QStringLiteral("sResponPeople"), Edt_sEmSale},
                            {QStringLiteral("sPhone"), Edt_sPhoneCust},
                            {QStringLiteral("sAddress"), Edt_sInProAdd},
                            {QStringLiteral("sComInvo"), Edt_sComInvo},
                            {QStringLiteral("sTypeinvo"), Cbb_sTypeinvo}}});
    // A contract hands over only its number; unlike a customer or quote it fills no buyer fields
    // through this list. It names its table itself, as the quote below does.
    partySource(SalesContract, {.fills = {{QStringLiteral("sNo"), Edt_sRelCont}}, .table = QStringLiteral("tjConBaseInfo")});
    // The quote's number goes into the hidden Edt_sSalechance, which is saved as sSalechance, so
    // the bill keeps its origin though the form does not show it.
    partySource(Quote, {.fills = {{QStringLiteral("sCustom"), Edt_sCustom},
                                  {QStringLiteral("sCusLM"), Edt_sCusLM},
                                  {QStringLiteral("sEmsale"), Edt_sEmSale},
                                  {QStringLiteral("sPhoneCust"), Edt_sPhoneCust},
                                  {QStringLiteral("sInProAdd"), Edt_sInProAdd},
                                  {QStringLiteral("sNo"), Edt_sSalechance}},
                        .table = QStringLiteral("tlsalechance")});
    // The two lambdas read and write the same parent id, so that the company's name in
    // Edt_sSaleCompany and the link to its record can change together. The condition skips
    // companies without a name and ends in AND because it is meant to be joined to a further
    // condition.
    ownCompany({{QStringLiteral("sName,sNo,sAddoffice"), QStringLiteral("销售单位名称,销售单位编号,办公地址"), QString(),
                 QStringLiteral("0"), OwnCompany, QStringLiteral("本单位信息"), QStringLiteral(" (sName<>'') AND ")},
                Edt_sSaleCompany, nullptr, QStringLiteral("ss"), [this] { return parentId(OwnCompany); },
                [this](int id) { setParentId(OwnCompany, id); }});
    // The posting works on the frame's own line model, so it can be made only after buildForm has
    // created the line frame.
    m_posting = std::make_unique<SaleBillPosting>(frame()->lines());
    setSaveReport(SaveReport::Label);
    setResultOnSave(true);
    setCounterModule(SalesBill);
    setSaveFailureMessage(QStringLiteral("保存数据操作失败！-保存销售单主单据！"));
    setLoadErrorsSilent(false);
    setClosingGlide(40, 35);
}

SalesBillEditor::~SalesBillEditor() = default;

void SalesBillEditor::buildForm()
{
    QGridLayout *grid = panelGrid();
    createPrintHeader(QStringLiteral("销 售 单"), QStringLiteral("双击鼠标可修改销售单名称"), QStringLiteral("Edt_FaxcFrom"),
                      QStringLiteral("qvxsdtitle"));

    // These two helpers set the member through the reference and also return it, so a control can
    // be created and placed in a single call.
    auto edit = [this](QLineEdit *&e) { e = new QLineEdit(Pnl_Print); return e; };
    auto date = [this](QDateEdit *&d) {
        d = new QDateEdit(Pnl_Print);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return d;
    };
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("销售单类别："), 2, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("No."), 2, 1);
    Cbb_sHabitus = new QComboBox(Pnl_Print);
    Cbb_sHabitus->addItems({kRunning, kDone});
    placeField(Cbb_sHabitus, QStringLiteral("Cbb_sHabitus"), QStringLiteral("状态："), 2, 2);

    Sbtn_sCustCom = dotsButton(QStringLiteral("Sbtn_sCustCom"));
    Sbtn_sCustCom->setToolTip(QStringLiteral("选择客户"));
    placeField(edit(Edt_sCustom), QStringLiteral("Edt_sCustom"), QStringLiteral("购买单位："), 3, 0, 2, Sbtn_sCustCom);
    auto *contact = new QWidget(Pnl_Print);
    auto *contactRow = new QHBoxLayout(contact);
    contactRow->setContentsMargins(0, 0, 0, 0);
    contactRow->setSpacing(2);
    Edt_sCusLM = new QLineEdit(contact);
    SBtn_SelCustLink = dotsButton(QStringLiteral("SBtn_SelCustLink"));
    SBtn_SelCustLink->setToolTip(QStringLiteral("选择该客户的其他联系人"));
    SBtn_GetLM_MBNo = dotsButton(QStringLiteral("SBtn_GetLM_MBNo"));
    SBtn_GetLM_MBNo->setText(QStringLiteral("手机"));
    SBtn_GetLM_MBNo->setToolTip(QStringLiteral("提取联系人手机"));
    contactRow->addWidget(Edt_sCusLM, 1);
    contactRow->addWidget(SBtn_SelCustLink);
    contactRow->addWidget(SBtn_GetLM_MBNo);
    placeField(contact, QStringLiteral("Pnl_sCusLM"), QStringLiteral("联 系 人："), 3, 2);
    // The name handed to placeField went to the surrounding panel, which holds the edit and its
    // two buttons; the edit itself needs its own.
    Edt_sCusLM->setObjectName(QStringLiteral("Edt_sCusLM"));

    placeField(edit(Edt_sInProAdd), QStringLiteral("Edt_sInProAdd"), QStringLiteral("收货地址："), 4, 0, 2);
    placeField(edit(Edt_sPhoneCust), QStringLiteral("Edt_sPhoneCust"), QStringLiteral("联系电话："), 4, 2);
    placeField(edit(Edt_sComInvo), QStringLiteral("Edt_sComInvo"), QStringLiteral("发票名称："), 5, 0);
    auto *invoiceDots = dotsButton(QStringLiteral("Sbtn_sTypeinvo"));
    Cbb_sTypeinvo = new QComboBox(Pnl_Print);
    // Editable, so that an invoice type taken over from a customer or dealer can stand here even
    // when the lookup list does not contain it.
    Cbb_sTypeinvo->setEditable(true);
    placeField(Cbb_sTypeinvo, QStringLiteral("Cbb_sTypeinvo"), QStringLiteral("发票类型："), 5, 1, 1, invoiceDots);
    lookup(Cbb_sTypeinvo, InvoiceTypes, invoiceDots);
    SBtn_sRelCont = dotsButton(QStringLiteral("SBtn_sRelCont"));
    placeField(edit(Edt_sRelCont), QStringLiteral("Edt_sRelCont"), QStringLiteral("相关合同："), 5, 2, 1, SBtn_sRelCont);
    // The number belongs to the linked contract; free typing would let the text and the link part
    // ways.
    Edt_sRelCont->setReadOnly(true);
    SBtn_sSaleCompany = dotsButton(QStringLiteral("SBtn_sSaleCompany"));
    placeField(edit(Edt_sSaleCompany), QStringLiteral("Edt_sSaleCompany"), QStringLiteral("销售单位："), 6, 0, 1,
               SBtn_sSaleCompany);
    Sbtn_sUser = dotsButton(QStringLiteral("Sbtn_sUser"));
    placeField(edit(Edt_sEmSale), QStringLiteral("Edt_sEmSale"), QStringLiteral("业务员："), 6, 1, 1, Sbtn_sUser);
    userPicker(Sbtn_sUser, Edt_sEmSale, 1);
    placeField(date(DTP_dDate), QStringLiteral("DTP_dDate"), QStringLiteral("销售日期："), 6, 2);
    placeField(date(DTP_dInPro), QStringLiteral("DTP_dInPro"), QStringLiteral("交货期限："), 7, 0);
    placeField(date(DTP_dGetmonylim), QStringLiteral("DTP_dGetmonylim"), QStringLiteral("收款期限："), 7, 1);
    placeField(edit(Edt_fRealTotalMoney), QStringLiteral("Edt_fRealTotalMoney"), QStringLiteral("应收总额："), 7, 2);
    numericKeys(Edt_fRealTotalMoney, true, true);
    AmountBox::fit(Edt_fRealTotalMoney);

    auto *checks = new QWidget(Pnl_Print);
    auto *checkRow = new QHBoxLayout(checks);
    checkRow->setContentsMargins(0, 0, 0, 0);
    ChB_sAlProd = new QCheckBox(QStringLiteral("可发货"), checks);
    ChB_sAlProd->setObjectName(QStringLiteral("ChB_sAlProd"));
    ChB_sAlProd->setToolTip(QStringLiteral("此单据进入发货流程"));
    ChB_sAlInvo = new QCheckBox(QStringLiteral("可开票"), checks);
    ChB_sAlInvo->setObjectName(QStringLiteral("ChB_sAlInvo"));
    ChB_sAlInvo->setToolTip(QStringLiteral("此单据进入开票流程"));
    checkRow->addWidget(ChB_sAlProd);
    checkRow->addWidget(ChB_sAlInvo);
    checkRow->addStretch(1);
    // Added to the grid directly, so the span counts the grid's own columns: six, whereas the
    // placeField calls above count columns 0 to 2.
    grid->addWidget(checks, 8, 0, 1, 6);

    // Hidden values of the header.
    Edt_sSalechance = hiddenEdit(QStringLiteral("Edt_sSalechance"));
    Edt_fProMoney = hiddenEdit(QStringLiteral("Edt_fProMoney"));
    Edt_sBigMoney = hiddenEdit(QStringLiteral("Edt_sBigMoney"));
    Edt_fprocount = hiddenEdit(QStringLiteral("Edt_fprocount"));
    Cbb_sMoneyType = new QComboBox(this);
    Cbb_sMoneyType->setObjectName(QStringLiteral("Cbb_sMoneyType"));
    // afterLoad sets the currency with setEditText, which works only on an editable box. That way
    // a stored currency missing from the list is kept when the bill is saved again.
    Cbb_sMoneyType->setEditable(true);
    Cbb_sMoneyType->hide();
    lookup(Cbb_sMoneyType, Currencies);
    totalField(1, Cbb_sMoneyType);
    totalField(2, Edt_fProMoney);
    totalField(4, Edt_fprocount);

    body()->addWidget(Pnl_Print);
    // Creates the line frame, so it has to precede the takeFrameButton calls below and the
    // constructor's use of frame()->lines().
    createLineFrame(180);

    pnl_OutPro = new QWidget(this);
    pnl_OutPro->setObjectName(QStringLiteral("pnl_OutPro"));
    auto *options = new QHBoxLayout(pnl_OutPro);
    options->setContentsMargins(0, 0, 0, 0);
    SBtn_InportPro = new QToolButton(pnl_OutPro);
    SBtn_InportPro->setObjectName(QStringLiteral("SBtn_InportPro"));
    SBtn_InportPro->setText(QStringLiteral("报价单导入"));
    chk_AndOutPro = new QCheckBox(QStringLiteral("同步生成出库单     出库单类别："), pnl_OutPro);
    chk_AndOutPro->setObjectName(QStringLiteral("chk_AndOutPro"));
    cbb_OutProSort = new CategoryComboBox(pnl_OutPro);
    cbb_OutProSort->setObjectName(QStringLiteral("cbb_OutProSort"));
    cbb_OutProSort->setMinimumWidth(130);
    CHB_InportFrSC_SelPro = new QCheckBox(QStringLiteral("报价单导入复选"), pnl_OutPro);
    CHB_InportFrSC_SelPro->setObjectName(QStringLiteral("CHB_InportFrSC_SelPro"));
    CHB_InportFrSC_SelPro->setToolTip(QStringLiteral("从报价单导入时复选产品"));
    CHB_showzkj = new QCheckBox(QStringLiteral("不显折扣"), pnl_OutPro);
    CHB_showzkj->setObjectName(QStringLiteral("CHB_showzkj"));
    CHB_ShowFaxT = createFaxSwitch(pnl_OutPro);
    options->addWidget(SBtn_InportPro);
    options->addWidget(chk_AndOutPro);
    options->addWidget(cbb_OutProSort);
    options->addWidget(CHB_InportFrSC_SelPro);
    options->addWidget(CHB_showzkj);
    options->addWidget(CHB_ShowFaxT);
    options->addStretch(1);
    messageSwitch(options, QStringLiteral("qvmsgsaleauto"), QStringLiteral("qvsalebillmsg"));
    body()->addWidget(pnl_OutPro);
    // Both stay hidden at first: afterNewRecord leaves the offer to offerCombinedMode, and
    // afterLoad hides them again.
    chk_AndOutPro->hide();
    cbb_OutProSort->hide();

    PMN_Inport = new QMenu(this);
    PMN_Inport->setObjectName(QStringLiteral("PMN_Inport"));
    PMN_Inport->addAction(QStringLiteral("从报价单导入(产品销售价)"), this, &SalesBillEditor::PMN_Inport_BJDClick)
        ->setObjectName(QStringLiteral("PMN_Inport_BJD"));
    PMN_Inport->addAction(QStringLiteral("从价格表导入(产品销售价)"), this, &SalesBillEditor::PMN_Inport_JGBClick)
        ->setObjectName(QStringLiteral("PMN_Inport_JGB"));
    // The point (0, height) in the button's own coordinates is its lower left corner, so the menu
    // opens right below it: for a button 24 pixels high, at (0, 24), turned into screen
    // coordinates.
    connect(SBtn_InportPro, &QToolButton::clicked, this,
            [this] { PMN_Inport->popup(SBtn_InportPro->mapToGlobal(QPoint(0, SBtn_InportPro->height()))); });

    field(QStringLiteral("sHabitus"), Cbb_sHabitus).startsAs(kRunning);
    field(QStringLiteral("sCustom"), Edt_sCustom);
    field(QStringLiteral("sCusLM"), Edt_sCusLM);
    field(QStringLiteral("sPhoneCust"), Edt_sPhoneCust);
    field(QStringLiteral("sInProAdd"), Edt_sInProAdd);
    field(QStringLiteral("sComInvo"), Edt_sComInvo);
    field(QStringLiteral("sTypeinvo"), Cbb_sTypeinvo);
    field(QStringLiteral("sSaleCompany"), Edt_sSaleCompany);
    field(QStringLiteral("sEmSale"), Edt_sEmSale).currentUser();
    field(QStringLiteral("dDate"), DTP_dDate).today().title(QStringLiteral("销售日期"));
    field(QStringLiteral("dInPro"), DTP_dInPro).today().title(QStringLiteral("交货期限"));
    field(QStringLiteral("dGetmonylim"), DTP_dGetmonylim).today().title(QStringLiteral("收款期限"));
    field(QStringLiteral("sRelCont"), Edt_sRelCont);
    field(QStringLiteral("sSalechance"), Edt_sSalechance);
    field(QStringLiteral("sMoneyType"), Cbb_sMoneyType);
    field(QStringLiteral("fProMoney"), Edt_fProMoney).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fRealTotalMoney"), Edt_fRealTotalMoney).title(QStringLiteral("应收总额")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sBigMoney"), Edt_sBigMoney);
    field(QStringLiteral("fprocount"), Edt_fprocount).startsAs(QStringLiteral("0")).money();
    // afterNewRecord asks parentId for the quote, contract, customer and dealer, and the own
    // company picker for its company; those links are declared here.
    parentLink(Customer);
    parentLink(Dealer);
    parentLink(OwnCompany);
    parentLink(SalesContract);
    parentLink(MarketingPlan);
    parentLink(Quote);
    resize(900, 720);

    connect(Sbtn_sCustCom, &QToolButton::clicked, m_parties, &SalesBillParties::Sbtn_sCustComClick);
    connect(SBtn_SelCustLink, &QToolButton::clicked, m_parties, &SalesBillParties::SBtn_SelCustLinkClick);
    connect(SBtn_GetLM_MBNo, &QToolButton::clicked, m_parties, &SalesBillParties::SBtn_GetLM_MBNoClick);
    connect(SBtn_sRelCont, &QToolButton::clicked, m_parties, &SalesBillParties::SBtn_sRelContClick);
    connect(SBtn_sSaleCompany, &QToolButton::clicked, m_parties, &SalesBillParties::SBtn_sSaleCompanyClick);
    connect(CHB_ShowFaxT, &QCheckBox::clicked, this, &SalesBillEditor::CHB_ShowFaxTClick);
    connect(CHB_showzkj, &QCheckBox::clicked, this, &SalesBillEditor::CHB_showzkjClick);
    connect(chk_AndOutPro, &QCheckBox::clicked, this, &SalesBillEditor::chk_AndOutProClick);
    // The choice is stored at once, not with the bill. clicked() fires for the user only, so the
    // setChecked in prepareOnce that restores the choice does not write it back.
    connect(CHB_InportFrSC_SelPro, &QCheckBox::clicked, this, [this](bool on) {
        UserSettings::write(QStringLiteral("qvsaleinpfrscselpro"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // textEdited fires for typing but not for setText. Amounts written by loading or by the totals
    // therefore do not start the recalculation, only a receivable entered by hand does.
    connect(Edt_fRealTotalMoney, &QLineEdit::textEdited, this, &SalesBillEditor::Edt_fRealTotalMoneyChange);
    takeFrameButton(QStringLiteral("SBtn_AddPro"), [this] { FramEditSelPro1SBtn_AddProClick(); });
    takeFrameButton(QStringLiteral("SBtn_Del"), [this] { FramEditSelPro1SBtn_DelClick(); });
}

// ---- show, new, load --------------------------------------------------------------

void SalesBillEditor::prepareOnce()
{
    // Both afterNewRecord and afterLoad call this, and a window can go through them repeatedly.
    // The grid set-up, the rights and the stored switches are handled the first time only, so a
    // setting changed elsewhere shows in the next window opened.
    if (m_prepared)
        return;
    m_prepared = true;
    Session &s = session();
    BillFormParts::showDiscountBox(CHB_showzkj);
    // Only a stored "1" ticks the box; a missing or other value leaves it off. applyMoneyRights
    // runs later in both paths and may clear it again.
    Chb_CanReMoney_BYEm->setChecked(UserSettings::read(QStringLiteral("qvxsd_sdxgysze")) == QLatin1String("1"));
    restoreTitle();
    CHB_InportFrSC_SelPro->setChecked(UserSettings::read(QStringLiteral("qvsaleinpfrscselpro")) == QLatin1String("1"));
    // One right governs the cost total, the profit, their captions and the button. They are merely
    // hidden: the edits keep their values, which Edt_fRealTotalMoneyChange still calculates with.
    const bool costs = Rights::check(RightsText, 6, true);
    for (QWidget *w : {static_cast<QWidget *>(Sbtn_CountMlr), static_cast<QWidget *>(Lbl_zcbTit),
                       static_cast<QWidget *>(Lbl_MlrTit), static_cast<QWidget *>(Edt_fReserve1),
                       static_cast<QWidget *>(Edt_fReserve2)})
        w->setVisible(costs);
    // The lines.
    if (s.ExtendedLineMode == 1) {
        // A window opened for a particular module sets the grid up for that one; with
        // RequestedModuleNo at 0 or below it falls back to this editor's ModuleNo. Module and
        // rights are set ahead of the Init call.
        frame()->ModuleNo = RequestedModuleNo > 0 ? RequestedModuleNo : ModuleNo;
        frame()->RightsText = RightsText;
        frame()->InitExtendedGrid(QStringLiteral("tlsaleprolit"), SalesBillLines, 0);
    } else {
        frame()->ShowCost = costs ? 1 : 0;
        frame()->ModuleNo = ModuleNo;
        frame()->InitClassicGrid(0, 0);
    }
    // Whatever module the frame was set up for, the line model carries SalesBill.
    frame()->lines()->ModuleNo = SalesBill;
    // The combined mode needs the right to make outbound bills; when no
    // list window has found out yet, the group's rights tell.
    if (s.CanCreateOutboundBill < 0)
        s.CanCreateOutboundBill = Rights::check(GroupRights::ofModule(StockOut), 11, true) ? 1 : 0;
    // The session value has three states: below 0 is not yet known, 0 is no, above 0 is yes. By
    // now it is settled and kept in the session, so the next editor skips the check. Without the
    // right the category box stays unfilled.
    if (s.CanCreateOutboundBill > 0) {
        QString prefix;
        LookupComboFill::fill(cbb_OutProSort, StockOut, StockOutCategories, LookupFill::GroupCategories, false, prefix);
    }
    // The follow-up contacts need the newer structure and the module.
    const bool contacts = s.DataStructureVersion >= FollowUpContactsVersion
        && (Rights::inTree(BusinessContact, 0) || Rights::inTree(OwnBusinessContacts, 0));
    // The tab's position is looked up at this moment, so adding or moving tabs does not upset it.
    // m_tabs->build() has already run in the constructor.
    PCtrl_Botm->setTabVisible(PCtrl_Botm->indexOf(m_tabs->Tab_Business), contacts);
}

// Clears what the previous bill may have left, binds an empty set of lines, then takes over data
// from the record the bill is opened from. A parent id above 0 means there is such a record;
// quote, contract, customer and dealer are tried in that order, and more than one may apply.
void SalesBillEditor::afterNewRecord()
{
    // Comes first because the grid must be set up before bindLines gives it a table.
    prepareOnce();
    Lbl_SaveHit->hide();
    SBtn_Save->setEnabled(true);
    lockFinished(false);
    ChB_sAlProd->setChecked(true);
    ChB_sAlInvo->setChecked(true);
    // A window used again for a new bill would otherwise still show the paid, invoiced and shipped
    // figures of the last one.
    for (QLineEdit *e : {Edt_fReserve1, Edt_fReserve2, Edt_fgetmoney, Edit_fungetmoney, Edit_fMoneyloss, Edt_fwritinvo,
                         Edt_fExpoprocou})
        e->setText(QStringLiteral("0"));
    Cbb_sName->setEditText(QString());
    Cbb_sMemo->clear();
    m_tabs->LV_profelit->clear();
    m_tabs->LV_Business->clear();
    m_closeAfterSave = false;
    restoreOwnCompany();
    offerCombinedMode();

    // The lines of a new bill: empty, or the quote's it was opened from.
    bindLines(0, QStringLiteral("tlsaleprolit"), SalesBillLines);
    frame()->lines()->ModuleNo = SalesBill;
    const int quote = parentId(Quote);
    // The lines stay bound to tlsaleprolit under bill 0, while the rows are read from the quote's
    // table tlsalchprolit. They thus start as a copy in the new bill, and the quote's own rows are
    // not what gets edited.
    if (quote > 0) {
        m_parties->LoadQuoteHeader(quote);
        frame()->LoadLines(quote, Quote, 1, QStringLiteral("tlsalchprolit"));
        refreshTotals(true);
    }
    if (parentId(SalesContract) > 0)
        m_parties->LoadPartner(parentId(SalesContract), SalesContract);
    if (parentId(Customer) > 0)
        m_parties->LoadPartner(parentId(Customer), Customer);
    if (parentId(Dealer) > 0)
        m_parties->LoadPartner(parentId(Dealer), Dealer);
    // Needed for a bill without a quote too, and again after the partners have been loaded.
    refreshTotals(true);
    applyMoneyRights();
    // In the list of own bills the salesman is fixed, so both ways for the user to change him are
    // switched off: typing and the picker.
    if (RequestedModuleNo == OwnSalesBills) {
        Edt_sEmSale->setEnabled(false);
        Sbtn_sUser->setEnabled(false);
    }
}

// Fills what is set by hand here from the saved row, then binds the saved lines and sets the locks
// to match the bill's state.
void SalesBillEditor::afterLoad(const QVariantMap &row)
{
    prepareOnce();
    const QString state = row.value(QStringLiteral("sHabitus")).toString();
    // An unknown state gives index -1 and leaves the box without a selection; such a bill does not
    // count as finished.
    Cbb_sHabitus->setCurrentIndex(Cbb_sHabitus->findText(state));
    const QString currency = row.value(QStringLiteral("sMoneyType")).toString();
    Cbb_sMoneyType->setEditText(currency);
    // Goes from the stored value to cents and from there to text, so the edits show the same
    // format as amounts computed here.
    auto put = [&row, this](QLineEdit *e, const char *column) {
        setMoney(e, MoneyAmount::fromValue(row.value(QLatin1String(column))));
    };
    put(Edt_fReserve1, "fReserve1");
    put(Edt_fReserve2, "fReserve2");
    put(Edt_fgetmoney, "fgetmoney");
    put(Edit_fungetmoney, "fungetmoney");
    put(Edit_fMoneyloss, "fMoneyloss");
    put(Edt_fwritinvo, "fwritinvo");
    put(Edt_fExpoprocou, "fExpoprocou");
    bindLines(RecordId, QStringLiteral("tlsaleprolit"), SalesBillLines);
    frame()->lines()->ModuleNo = SalesBill;
    // Follows the binding, so the currency reaches the lines of this bill. A bill saved without
    // one leaves the model's currency alone.
    if (!currency.isEmpty())
        frame()->lines()->Currency = currency;
    // A bill loaded never makes an outbound bill from this window.
    OutboundFlag = OutboundDone;
    // They may still be showing from a new bill that this window held before.
    chk_AndOutPro->hide();
    cbb_OutProSort->hide();
    // Goes by the stored state, not by the box: picking the finished state on screen does not lock
    // anything at this point.
    lockFinished(state == kDone);
    SBtn_Save->setEnabled(true);
    Lbl_SaveHit->hide();
    m_closeAfterSave = false;
    applyMoneyRights();
    if (RequestedModuleNo == OwnSalesBills) {
        Edt_sEmSale->setEnabled(false);
        Sbtn_sUser->setEnabled(false);
    }
}

// Called with false as well, so a window that last showed a finished bill becomes editable again.
// With the state box disabled, a finished bill cannot be set back to running through it.
void SalesBillEditor::lockFinished(bool locked)
{
    Cbb_sHabitus->setEnabled(!locked);
    DTP_dDate->setEnabled(!locked);
    Tab_Summary->setEnabled(!locked);
    // The import menu opens from this button, so hiding it takes away the import together with the
    // editing of lines.
    SBtn_InportPro->setVisible(!locked);
    lockLines(locked);
}

// Two conditions guard the receivable: the right enables the edit, and the switch
// Chb_CanReMoney_BYEm makes it writable. The other amounts depend on the right alone.
void SalesBillEditor::applyMoneyRights()
{
    const bool editable = Rights::check(RightsText, 7, true);
    for (QLineEdit *e : {Edt_fRealTotalMoney, Edt_fgetmoney, Edt_fExpoprocou, Edt_fwritinvo, Edit_fungetmoney,
                         Edit_fMoneyloss})
        e->setEnabled(editable);
    if (!editable) {
        // setChecked below sends no clicked(), so the stored setting is cleared by hand. Testing
        // the box first avoids writing when it is already off.
        if (Chb_CanReMoney_BYEm->isChecked())
            UserSettings::write(QStringLiteral("qvxsd_sdxgysze"), QStringLiteral("0"));
        Chb_CanReMoney_BYEm->setChecked(false);
        Chb_CanReMoney_BYEm->setEnabled(false);
    }
    // Has to be last, since the block above may just have cleared the switch.
    Edt_fRealTotalMoney->setReadOnly(!Chb_CanReMoney_BYEm->isChecked());
}

// ---- header switches --------------------------------------------------------------

void SalesBillEditor::CHB_ShowFaxTClick()
{
    followFaxSwitch(Edt_sCusLM->text());
}

// The choice is kept for the next window, where prepareOnce reads it, and takes effect on the
// receivable at once.
void SalesBillEditor::Chb_CanReMoney_BYEmClick()
{
    UserSettings::write(QStringLiteral("qvxsd_sdxgysze"), Chb_CanReMoney_BYEm->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    Edt_fRealTotalMoney->setReadOnly(!Chb_CanReMoney_BYEm->isChecked());
}

// Recalculates profit and outstanding amount from a receivable typed by hand. With a cost of
// 600.00 and 200.00 received, typing 1000 gives a profit of 400.00 and 800.00 outstanding.
void SalesBillEditor::Edt_fRealTotalMoneyChange()
{
    // An emptied edit is usually on its way to a new number, so the derived figures stand until
    // something is typed.
    if (!Chb_CanReMoney_BYEm->isChecked() || Edt_fRealTotalMoney->text().trimmed().isEmpty())
        return;
    const MoneyAmount::Cents total = money(Edt_fRealTotalMoney);
    setMoney(Edt_fReserve2, total - money(Edt_fReserve1));
    setMoney(Edit_fungetmoney, total - money(Edt_fgetmoney));
}

MoneyAmount::Cents SalesBillEditor::money(const QLineEdit *edit) const
{
    // Text that does not parse as an amount counts as 0, so callers cannot tell it from a real
    // zero.
    return MoneyAmount::fromText(edit->text()).value_or(0);
}

void SalesBillEditor::setMoney(QLineEdit *edit, MoneyAmount::Cents value)
{
    edit->setText(MoneyAmount::text(value));
}

void SalesBillEditor::setQuantity(QLineEdit *edit, double value)
{
    // Quantities are doubles rather than cents, hence a formatter of their own with a two-decimal
    // pattern.
    edit->setText(LineNumber::format(value, QStringLiteral("0.00")));
}
