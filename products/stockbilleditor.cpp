/*
 * Edits one stock bill, incoming or outgoing by the module number given to the constructor. The
 * form is built once, and the set-up that depends on the user's rights follows with the first
 * record. A new or loaded record then fills the link ids, where -1 means no link, and binds the
 * product lines. On a save the checks complete the header, beforeWrite gathers links and line
 * data, and a callback writes the lines through m_posting, which saveFailed or afterSave finishes.
 * The line totals are copied into hidden header fields whenever the lines change.
 */
#include "stockbilleditor.h"

#include "billformparts.h"
#include "linenumber.h"
#include "productlinemodel.h"
#include "productmodules.h"
#include "htmltemplate.h"
#include "stockbilltemplate.h"
#include "productlineframe.h"

#include <QApplication>
#include <amountbox.h>
#include <formbits.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <clock.h>
#include <dialogs.h>
#include <modalrunner.h>
#include <optionaldateedit.h>
#include <printheader.h>
#include <reportpreview.h>
#include <reportrenderer.h>
#include <rightsstring.h>
#include <session.h>
#include "stockbillsources.h"
#include <sqlerrortext.h>
#include <usersettings.h>
#include <waitcursor.h>
#include <rights.h>

using namespace ProductModules;

namespace {
// These module numbers recur in the link columns of the bill's row: iFK6063 holds the own company,
// iFK6061 the customer, iFK6066 the dealer and iFK7002 the supplier.
constexpr int OwnCompany = 6063;
constexpr int Customer = 6061;
constexpr int Dealer = 6066;
constexpr int Supplier = 7002;
} // namespace

StockBillEditor::StockBillEditor(int moduleNo, QWidget *parent)
    : LineDocumentEditor(moduleNo == StockIn ? QStringLiteral("tlInpoProMang") : QStringLiteral("tlExpoProMang"),
                   moduleNo, parent),
      m_posting(nullptr)
{
    ModuleNo = moduleNo;
    setObjectName(QStringLiteral("FmEdittlExpoPromang"));
    setWindowTitle(QStringLiteral("编辑出库单"));
    buildForm();
    // The posting works on the frame's line model, which is there only after buildForm. It
    // therefore starts with nullptr and is replaced here, before the module number is put on it.
    m_posting = StockPosting(frame()->lines());
    m_posting.ModuleNo = moduleNo;
    setSaveReport(SaveReport::Label);
    setResultOnSave(true);
    setSaveFailureMessage(QStringLiteral("保存数据操作失败！"));
    setCounterModule(moduleNo);
    setClosingGlide(45, 55);
}

// This text is data as well as a label: it is saved in shabitus, and afterLoad compares the stored
// value with it. With another wording, bills saved earlier would load as unposted and unlocked.
QString StockBillEditor::postedState() const
{
    return stockIn() ? QStringLiteral("已入库") : QStringLiteral("已出库");
}

QString StockBillEditor::unpostedState() const
{
    return stockIn() ? QStringLiteral("未入库") : QStringLiteral("未出库");
}

// Tells what the box shows now, which can differ from the stored state until the bill is saved.
// Code that runs after the write uses m_savePosted instead.
bool StockBillEditor::posted() const
{
    return Cbb_shabitus->currentText() == postedState();
}

// Gives the two kinds of bill separate names for the same thing, such as qvrkdtitle for stock-in
// and qvckdtitle for stock-out.
QString StockBillEditor::regName(const char *in, const char *out) const
{
    return QLatin1String(stockIn() ? in : out);
}

// Creates the widgets first, then ties them to columns with field(), then to the sources that fill
// them, and connects the signals last. The later steps take the widget pointers, so a new field
// has to be placed before it is bound.
void StockBillEditor::buildForm()
{
    const bool in = stockIn();
    QGridLayout *grid = panelGrid();
    createPrintHeader(in ? QStringLiteral("入 库 单") : QStringLiteral("出 库 单"), QStringLiteral("双击鼠标可以修改此名称"),
                      QStringLiteral("Edt_FaxFrom"), regName("qvrkdtitle", "qvckdtitle"));

    // Stores the new edit in the member and hands it back, so placeField can take it in the same
    // call.
    auto edit = [this](QLineEdit *&e) { e = new QLineEdit(Pnl_Print); return e; };
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别："), 2, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), in ? QStringLiteral("入库单号") : QStringLiteral("出库单号:"), 2, 1);
    Cbb_shabitus = new QComboBox(Pnl_Print);
    Cbb_shabitus->addItems({unpostedState(), postedState()});
    placeField(Cbb_shabitus, QStringLiteral("Cbb_shabitus"), QStringLiteral("状态："), 2, 2);

    SBtn_RelCusCom = dotsButton(QStringLiteral("SBtn_RelCusCom"));
    placeField(edit(Edt_sInProCom), QStringLiteral("Edt_sInProCom"),
               in ? QStringLiteral("供货单位") : QStringLiteral("收货单位:"), 3, 0, 2, SBtn_RelCusCom);
    placeField(edit(Edt_sCusLM), QStringLiteral("Edt_sCusLM"), QStringLiteral("联 系 人:"), 3, 2);
    placeField(edit(Edt_sInProAdd), QStringLiteral("Edt_sInProAdd"),
               in ? QStringLiteral("供货地址") : QStringLiteral("收货地址:"), 4, 0, 2);
    placeField(edit(Edt_sPhoneCust), QStringLiteral("Edt_sPhoneCust"), QStringLiteral("联系电话："), 4, 2);
    Sbtn_sExpoProCom = dotsButton(QStringLiteral("Sbtn_sExpoProCom"));
    placeField(edit(Edt_sExpoProCom), QStringLiteral("Edt_sExpoProCom"),
               in ? QStringLiteral("收货单位") : QStringLiteral("供货单位:"), 5, 0, 2, Sbtn_sExpoProCom);
    DTP_dInPro = new QDateEdit(Pnl_Print);
    DTP_dInPro->setCalendarPopup(true);
    DTP_dInPro->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    placeField(DTP_dInPro, QStringLiteral("DTP_dInPro"), QStringLiteral("交货限期："), 5, 2);
    placeField(edit(Edt_sExproProAdd), QStringLiteral("Edt_sExproProAdd"),
               in ? QStringLiteral("收货地址") : QStringLiteral("出货地址:"), 6, 0, 2);
    DTP_dDate = new OptionalDateEdit(Pnl_Print);
    placeField(DTP_dDate, QStringLiteral("DTP_dDate"), in ? QStringLiteral("入库日期") : QStringLiteral("出库日期:"), 6, 2);
    SBtn_sName = dotsButton(QStringLiteral("SBtn_sName"));
    placeField(edit(Edt_sName), QStringLiteral("Edt_sName"), in ? QStringLiteral("采购合同") : QStringLiteral("销售单号:"),
               7, 0, 1, SBtn_sName);
    // The number comes from picking a document, which sets the linked id along with it. Typing
    // here would let the text and the id drift apart.
    Edt_sName->setReadOnly(true);
    auto *transDots = dotsButton(QStringLiteral("Sbtn_sTransMode"));
    Cbb_sTransMode = new QComboBox(Pnl_Print);
    Cbb_sTransMode->setEditable(true);
    placeField(Cbb_sTransMode, QStringLiteral("Cbb_sTransMode"), QStringLiteral("运输方式:"), 7, 1, 1, transDots);
    lookup(Cbb_sTransMode, 6542, transDots);
    placeField(edit(Edt_fTransmon), QStringLiteral("Edt_fTransmon"), QStringLiteral("运输费用:"), 7, 2);
    numericKeys(Edt_fTransmon, true, false);
    AmountBox::fit(Edt_fTransmon);
    // Leaving the freight empty, or with blanks only, puts 0.00 back, so the field shows a number
    // again.
    connect(Edt_fTransmon, &QLineEdit::editingFinished, this, [this] {
        if (Edt_fTransmon->text().trimmed().isEmpty())
            Edt_fTransmon->setText(QStringLiteral("0.00"));
    });
    auto *userDots = dotsButton(QStringLiteral("Sbtn_sUser"));
    placeField(edit(Edt_sEmAgent), QStringLiteral("Edt_sEmAgent"), QStringLiteral("经 办 人:"), 8, 0, 1, userDots);
    userPicker(userDots, Edt_sEmAgent, 1);
    auto *saleDots = dotsButton(QStringLiteral("SBtn_sEmSale"));
    placeField(edit(Edt_sEmSale), QStringLiteral("Edt_sEmSale"), in ? QStringLiteral("采购员") : QStringLiteral("业务员:"),
               8, 1, 1, saleDots);
    userPicker(saleDots, Edt_sEmSale, 1);
    auto *payDots = dotsButton(QStringLiteral("Sbtn_sPay"));
    Cbb_sPay = new QComboBox(Pnl_Print);
    Cbb_sPay->setEditable(true);
    placeField(Cbb_sPay, QStringLiteral("Cbb_sPay"), QStringLiteral("运费支付:"), 8, 2, 1, payDots);
    lookup(Cbb_sPay, 6545, payDots);
    // Both widgets exist for stock-out bills too, though hidden, because afterNewRecord resets
    // them without asking for the kind of bill.
    DTP_dmonylim = new OptionalDateEdit(Pnl_Print);
    CHB_sAlPay = new QCheckBox(QStringLiteral("同意付款"), Pnl_Print);
    CHB_sAlPay->setObjectName(QStringLiteral("CHB_sAlPay"));
    if (in) {
        placeField(DTP_dmonylim, QStringLiteral("DTP_dmonylim"), QStringLiteral("付款期限:"), 9, 0);
        grid->addWidget(CHB_sAlPay, 9, 3);
    } else {
        DTP_dmonylim->hide();
        CHB_sAlPay->hide();
    }
    Mem_sMemo = new QPlainTextEdit(Pnl_Print);
    Mem_sMemo->setFixedHeight(44);
    placeField(Mem_sMemo, QStringLiteral("Mem_sMemo"), QStringLiteral("备注说明:"), 10, 0, 3);

    // Hidden totals of the header.
    Edt_fprocount = hiddenEdit(QStringLiteral("Edt_fprocount"));
    Edt_fMoney = hiddenEdit(QStringLiteral("Edt_fMoney"));
    Edt_fReserve1 = hiddenEdit(QStringLiteral("Edt_fReserve1"));
    // In the numbering htmlFill uses with GetTotal, 3 is the discounted amount and 4 the quantity,
    // so fMoney holds the sum after discount.
    totalField(3, Edt_fMoney);
    totalField(4, Edt_fprocount);

    body()->addWidget(Pnl_Print);
    createLineFrame(200);

    auto *options = new QHBoxLayout;
    SBtn_SelSaleBill = new QToolButton(this);
    SBtn_SelSaleBill->setObjectName(QStringLiteral("SBtn_SelSaleBill"));
    SBtn_SelSaleBill->setText(QStringLiteral("选择销售单"));
    CHB_showzkj = new QCheckBox(QStringLiteral("不显折扣价"), this);
    CHB_showzkj->setObjectName(QStringLiteral("CHB_showzkj"));
    CHB_ShowFaxT = createFaxSwitch(this);
    options->addWidget(SBtn_SelSaleBill);
    options->addWidget(CHB_showzkj);
    options->addWidget(CHB_ShowFaxT);
    options->addStretch(1);
    messageSwitch(options, regName("qvmsgrkauto", "qvmsgckauto"), regName("qvinppromsg", "qvexppromsg"));
    body()->addLayout(options);
    resize(860, 640);

    // sInProCom is the other party in both kinds of bill: the supplier of a stock-in and the
    // receiver of a stock-out. sExpoProCom is the own company in both, so the labels swap while
    // the columns keep their role.
    field(QStringLiteral("sInProCom"), Edt_sInProCom);
    field(QStringLiteral("sInProAdd"), Edt_sInProAdd);
    field(QStringLiteral("sCusLM"), Edt_sCusLM);
    field(QStringLiteral("sPhoneCust"), Edt_sPhoneCust);
    field(QStringLiteral("dInPro"), DTP_dInPro).today();
    field(QStringLiteral("sExpoProCom"), Edt_sExpoProCom);
    field(QStringLiteral("sExproProAdd"), Edt_sExproProAdd);
    field(QStringLiteral("fprocount"), Edt_fprocount).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fMoney"), Edt_fMoney).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fReserve1"), Edt_fReserve1).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("sTransMode"), Cbb_sTransMode);
    field(QStringLiteral("fTransmon"), Edt_fTransmon).title(QStringLiteral("运输费用")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sPay"), Cbb_sPay);
    field(QStringLiteral("sEmAgent"), Edt_sEmAgent).currentUser();
    field(QStringLiteral("sEmSale"), Edt_sEmSale);
    // A new bill starts as posted, so saving it without touching the state books its stock at
    // once. The value has to equal one of the two items put into the box above.
    field(QStringLiteral("shabitus"), Cbb_shabitus).startsAs(postedState());
    field(QStringLiteral("dDate"), DTP_dDate).title(in ? QStringLiteral("入库日期") : QStringLiteral("出库日期"));
    field(QStringLiteral("sMemo"), Mem_sMemo);
    if (in)
        field(QStringLiteral("dmonylim"), DTP_dmonylim).title(QStringLiteral("付款期限"));
    parentLink(OwnCompany);
    // The other party: a customer, dealer or supplier, or what the bill
    // is made from.
    const QList<std::pair<QString, QWidget *>> party{{QStringLiteral("sName"), Edt_sInProCom},
                                                     {QStringLiteral("sMainlm"), Edt_sCusLM},
                                                     {QStringLiteral("sPhone"), Edt_sPhoneCust},
                                                     {QStringLiteral("sAddress"), Edt_sInProAdd}};
    // The three kinds of partner share one mapping from source column to widget, so a picked
    // dealer fills the same four fields as a customer or supplier.
    for (int kind : {Customer, Dealer, Supplier})
        partySource(kind, {party});
    // A sales bill fills the buyer's fields and also the own company, from sSaleCompany.
    // LoadSaleBill takes the ids of customer and dealer from the same row.
    partySource(SalesBill, {{{QStringLiteral("sNo"), Edt_sName},
                             {QStringLiteral("sCustom"), Edt_sInProCom},
                             {QStringLiteral("sCusLM"), Edt_sCusLM},
                             {QStringLiteral("sInProAdd"), Edt_sInProAdd},
                             {QStringLiteral("sPhoneCust"), Edt_sPhoneCust},
                             {QStringLiteral("sEmSale"), Edt_sEmSale},
                             {QStringLiteral("dInPro"), DTP_dInPro},
                             {QStringLiteral("sSaleCompany"), Edt_sExpoProCom}},
                            QStringLiteral("访问数据库出现错误提取销售单信息04115-01！"), {}, QStringLiteral("tlsalebill")});
    // The contract can use the partners' mapping because its source yields the supplier's row;
    // LoadContractSupplier reads the supplier id from that row's iID.
    partySource(PurchaseContract, {party, SqlErrorText::standard(), &StockBillSources::contractSupplier});
    // The filter ends in AND and can stand only in front of a further condition, so keep that
    // ending when changing it. The two lambdas give the shared picker access to OwnCompanyId,
    // which stays a member of this editor.
    ownCompany({{QStringLiteral("sName,sAddwareh,sNo"),
                 (in ? QStringLiteral("收货单位") : QStringLiteral("供货单位")) + QStringLiteral(",库房地址,编号"),
                 QStringLiteral("218,218,140"), QStringLiteral("0,1"), OwnCompany, QStringLiteral("本单位信息"),
                 QStringLiteral(" (sName<>'') AND ")},
                Edt_sExpoProCom, Edt_sExproProAdd, regName("rk", "ck"), [this] { return OwnCompanyId; },
                [this](int id) { OwnCompanyId = id; }});
    // The links declared for each kind are the ones beforeWrite fills, together with the own
    // company. Keep the two places in step.
    if (in) {
        parentLink(Supplier);
        parentLink(PurchaseContract);
    } else {
        parentLink(SalesBill);
        parentLink(Customer);
        parentLink(Dealer);
    }

    PMN_Print = createPrintMenu();
    PMN_Print->addAction(QStringLiteral("直接打印"), this, &StockBillEditor::PMN_P_PrintClick);
    PMN_Print->addAction(QStringLiteral("打印并不带价格"), this, &StockBillEditor::PMN_P_NoPriceClick);
    PMN_Print->addAction(QStringLiteral("自定义打印(Htm格式)"), this, &StockBillEditor::PMN_P_ZDY_Html01Click);
    Sbtn_Print->setToolTip(QStringLiteral("打印当前表单"));

    connect(SBtn_RelCusCom, &QToolButton::clicked, this, &StockBillEditor::SBtn_RelCusComClick);
    connect(Sbtn_sExpoProCom, &QToolButton::clicked, this, &StockBillEditor::Sbtn_sExpoProComClick);
    connect(SBtn_sName, &QToolButton::clicked, this, &StockBillEditor::SBtn_sNameClick);
    // The same handler serves both buttons; this second one is hidden on stock-in bills.
    connect(SBtn_SelSaleBill, &QToolButton::clicked, this, &StockBillEditor::SBtn_sNameClick);
    connect(CHB_showzkj, &QCheckBox::clicked, this, &StockBillEditor::CHB_showzkjClick);
    connect(CHB_ShowFaxT, &QCheckBox::clicked, this, &StockBillEditor::CHB_ShowFaxTClick);
    // The frame's pick button also brings the totals into the header.
    takeFrameButton(QStringLiteral("SBtn_AddPro"), [this] { FramEditSelPro1SBtn_AddProClick(); });
    connect(frame()->lines(), &ProductLineModel::changed, this, [this] { takeTotals(true); });
}

// Applies what depends on the rights text and the line mode. The constructor is not given the
// rights, so afterNewRecord and afterLoad call this, whichever comes first, and m_formShown keeps
// it to one run.
void StockBillEditor::showForModule()
{
    const bool in = stockIn();
    const bool prices = RightsString::granted(RightsText, RightsString::SeePrices);
    if (prices) {
        CHB_showzkj->setEnabled(true);
        BillFormParts::showDiscountBox(CHB_showzkj);
        // The flag belongs to the session and not to this form, so both branches write it.
        // Otherwise a user without the right could meet a 1 left by an earlier form.
        session().ShowStockBillPrices = 1;
    } else {
        CHB_showzkj->setEnabled(false);
        CHB_showzkj->setText(QStringLiteral("未授权看价格"));
        session().ShowStockBillPrices = 0;
    }
    restoreTitle();
    frame()->ModuleNo = ModuleNo;
    frame()->RightsText = RightsText;
    // The cost right matters for deliveries only; on a stock-in bill the frame keeps its own
    // setting.
    if (!in)
        frame()->ShowCost = RightsString::granted(RightsText, RightsString::SeeCosts) ? 1 : 0;
    if (session().ExtendedLineMode == 1)
        frame()->InitExtendedGrid(in ? QStringLiteral("tjInpoProLit") : QStringLiteral("tjExpoProLit"),
                                          in ? StockInLines : StockOutLines, 0);
    else
        frame()->InitClassicGrid(0, 0);
    // Replaces the constructor's title, which names a stock-out bill for both kinds.
    setWindowTitle(in ? QStringLiteral("编辑入库单") : QStringLiteral("编辑出库单"));
    SBtn_SelSaleBill->setVisible(!in);
}

// Copies the line totals into the header fields and sets the cost total in fReserve1. A stock-in
// bill gets 0 there whatever costToo says; a delivery gets total 5 of the lines unless costToo is
// false.
void StockBillEditor::takeTotals(bool costToo)
{
    showTotals();
    Edt_fReserve1->setText(stockIn() || !costToo ? QStringLiteral("0") : frame()->lines()->GetTotal(5));
}

// Covers what posting depends on: the state, the linked document and the lines. The other header
// fields are not touched here, and afterLoad leaves saving enabled even for a posted bill.
void StockBillEditor::lock(bool locked)
{
    Cbb_shabitus->setEnabled(!locked);
    Edt_sName->setEnabled(!locked);
    SBtn_sName->setEnabled(!locked);
    SBtn_SelSaleBill->setEnabled(!locked);
    lockLines(locked);
}

// Resets what the previous record left, binds empty lines, takes the links from the parent record
// and then loads what they point to. The form can be used for one record after another, so a new
// member needs its reset here as well.
void StockBillEditor::afterNewRecord()
{
    if (!m_formShown) {
        m_formShown = true;
        showForModule();
    }
    // CountedQuantity is what the stock already includes of this bill, and a new bill has moved
    // nothing.
    m_posting.CountedQuantity = 0;
    // Saving a posted bill disables the button and locks the form; both are undone for the next
    // record.
    SBtn_Save->setEnabled(true);
    lock(false);
    if (session().ExtendedLineMode == 1)
        frame()->InitExtendedGrid(stockIn() ? QStringLiteral("tjInpoProLit") : QStringLiteral("tjExpoProLit"),
                                          stockIn() ? StockInLines : StockOutLines, 1);
    else
        frame()->BindDocument(0, stockIn() ? StockInLines : StockOutLines,
                                      stockIn() ? QStringLiteral("tjInpoProLit") : QStringLiteral("tjExpoProLit"));
    // The grid calls above are given the number of the line module, so the bill's own number is
    // put on frame and model after them.
    frame()->ModuleNo = ModuleNo;
    frame()->lines()->ModuleNo = ModuleNo;
    DTP_dDate->clear();
    DTP_dmonylim->clear();
    // A loaded bill whose payment was complete leaves the box disabled and with another caption,
    // so tick, caption and enabling are all reset.
    CHB_sAlPay->setChecked(true);
    CHB_sAlPay->setText(QStringLiteral("同意付款"));
    CHB_sAlPay->setEnabled(true);
    Edt_fTransmon->setText(QStringLiteral("0"));
    CustomerId = parentId(Customer);
    DealerId = parentId(Dealer);
    SupplierId = parentId(Supplier);
    SaleBillId = parentId(SalesBill);
    PurchaseContractId = parentId(PurchaseContract);
    // Cleared first, so that the previous record's company does not stay where restoreOwnCompany
    // sets none.
    OwnCompanyId = -1;
    // The posting keeps its own copy of the sales bill id. Each place that changes SaleBillId has
    // to pass it on, as afterLoad and the picker do.
    m_posting.SaleBillId = SaleBillId;
    restoreOwnCompany();
    // Partners are loaded before the sales bill or contract, so where both fill a field the
    // document wins. LoadSaleBill also replaces the customer and dealer ids taken from the parent.
    if (CustomerId > 0)
        LoadPartner(CustomerId, Customer);
    if (DealerId > 0)
        LoadPartner(DealerId, Dealer);
    if (SupplierId > 0)
        LoadPartner(SupplierId, Supplier);
    if (!stockIn() && SaleBillId > 0)
        takeSaleBillLines();
    if (stockIn() && PurchaseContractId > 0)
        takeContractLines();
}

void StockBillEditor::afterLoad(const QVariantMap &row)
{
    if (!m_formShown) {
        m_formShown = true;
        showForModule();
    }
    // A NULL link and a column absent from the row both give -1, because value() returns an
    // invalid variant for an unknown key. A stored 7 gives 7.
    auto link = [&row](const char *column) {
        const QVariant v = row.value(QLatin1String(column));
        return v.isNull() ? -1 : v.toInt();
    };
    OwnCompanyId = link("iFK6063");
    if (stockIn()) {
        SupplierId = link("iFK7002");
        PurchaseContractId = link("iFK7015");
        const QString pay = row.value(QStringLiteral("sAlPay")).toString();
        // The disabled box is the form's mark for a completed payment, and beforeWrite turns it
        // back into 付款完成. Disabling it for another reason would save the bill as paid.
        CHB_sAlPay->setEnabled(pay != QLatin1String("付款完成"));
        CHB_sAlPay->setText(pay == QLatin1String("付款完成") ? QStringLiteral("付款完成") : QStringLiteral("同意付款"));
        CHB_sAlPay->setChecked(pay == QLatin1String("同意付款") || pay == QLatin1String("付款完成"));
    } else {
        SaleBillId = link("iFK6025");
        CustomerId = link("iFK6061");
        DealerId = link("iFK6066");
    }
    m_posting.SaleBillId = SaleBillId;
    // The lines have to be bound before the steps below, which clear quantities in them and read
    // their totals.
    bindLines(RecordId, stockIn() ? QStringLiteral("tjInpoProLit") : QStringLiteral("tjExpoProLit"),
              stockIn() ? StockInLines : StockOutLines);
    // Compares the stored state, not the box, since the count below must reflect what has really
    // been booked.
    const bool isPosted = row.value(QStringLiteral("shabitus")).toString() == postedState();
    if (isPosted) {
        // A posted bill of 30 pieces starts with 30 already counted, while an unposted bill of 30
        // starts with 0, so posting it later books the full quantity.
        m_posting.CountedQuantity = row.value(QStringLiteral("fprocount")).toDouble();
    } else if (session().ExtendedLineMode == 1) {
        frame()->ClearPostedQuantitiesExtended(3);
        m_posting.CountedQuantity = 0;
    } else {
        frame()->ClearPostedQuantities(1);
        m_posting.CountedQuantity = 0;
    }
    // Needs the sales bill id passed to the posting above. An error is shown, but the bill still
    // opens.
    if (!stockIn()) {
        QString error;
        if (!m_posting.reloadUnshipped(&error))
            Dialogs::error(error);
    }
    lock(isPosted);
    SBtn_Save->setEnabled(true);
    takeTotals(true);
}

// Fills in what can be defaulted and returns false to stop the save. The question about a
// duplicate number comes last, so it is not asked for a bill that another check has already
// refused.
bool StockBillEditor::checkBeforeSave()
{
    // The box shows neither text when, for example, nothing is selected in it.
    if (Cbb_shabitus->currentText() != postedState() && Cbb_shabitus->currentText() != unpostedState()) {
        Dialogs::info(QStringLiteral("请您先选择状态"));
        return false;
    }
    if (stockIn()) {
        // An approved payment without a due date gets one seven days from today. A date already
        // entered is kept, and without approval the field may stay empty.
        if (CHB_sAlPay->isChecked() && DTP_dmonylim->isEmpty())
            DTP_dmonylim->setOptionalDate(Clock::today().addDays(7));
        if (!askOwnCompany(QStringLiteral("收货单位")))
            return false;
    } else if (Edt_sExpoProCom->text().trimmed().isEmpty()) {
        // A delivery with no own company opens the picker and then goes on with the remaining
        // checks, whatever was picked. In this step only the stock-in branch can stop the save.
        Sbtn_sExpoProComClick();
    }
    // A posted bill needs the day its stock moved, so an empty date becomes today. An unposted
    // bill may keep it empty.
    if (posted() && DTP_dDate->isEmpty())
        DTP_dDate->setOptionalDate(Clock::today());
    takeTotals(true);
    if (isNewRecord() && !BillFormParts::askDuplicateNumber(Edt_sNo, store().table(), ModuleNo))
        return false;
    return true;
}

// Adds to the save what the bound fields do not cover: payment approval, links, a number made from
// the id, and the writing of the lines. The values for the lines are collected here because the
// row's id is known only when the callback runs.
void StockBillEditor::beforeWrite(RecordSave &save)
{
    const bool in = stockIn();
    if (in) {
        store().addField(RecordField(QStringLiteral("sAlPay")));
        // A disabled box gives 付款完成, an enabled one 同意付款 when ticked and 不可付款 when not. These are
        // the texts afterLoad reads back, so all three must match there.
        save.values.insert(QStringLiteral("sAlPay"), !CHB_sAlPay->isEnabled() ? QStringLiteral("付款完成")
                                                     : CHB_sAlPay->isChecked() ? QStringLiteral("同意付款")
                                                                               : QStringLiteral("不可付款"));
        save.parentLinks.insert(Supplier, SupplierId);
        save.parentLinks.insert(PurchaseContract, PurchaseContractId);
    } else {
        save.parentLinks.insert(SalesBill, SaleBillId);
        save.parentLinks.insert(Customer, CustomerId);
        save.parentLinks.insert(Dealer, DealerId);
    }
    save.parentLinks.insert(OwnCompany, OwnCompanyId);
    // The number is built from the new row's id, so it cannot be filled in yet and is left to a
    // callback.
    if (Edt_sNo->text().trimmed().isEmpty())
        save.newNumber = [this](int id) { return numberOfNewId(id); };
    // Fixed once per save, so that the line posting, the locking afterwards and the message agree
    // on whether this save posted the bill.
    m_savePosted = posted();
    m_posting.SaleBillId = SaleBillId;
    const QString party = Edt_sInProCom->text().trimmed();
    // The lines need a date even when the header has none: an unposted bill without a date passes
    // today at midnight, while its own field stays empty.
    const QDateTime date(DTP_dDate->isEmpty() ? Clock::today() : DTP_dDate->date(), QTime(0, 0));
    const QString item = Cbb_sSortName->currentText();
    // The category item is split at its first bar: "12|Steel" gives number 12 and name Steel, and
    // "12|A|B" gives the name A|B. Without a bar the whole text is the number and the name is
    // empty.
    const QString sortNo = item.section(QLatin1Char('|'), 0, 0), sortName = item.section(QLatin1Char('|'), 1);
    const QString lineTable = in ? QStringLiteral("tjInpoProLit") : QStringLiteral("tjExpoProLit");
    const int lineModule = in ? StockInLines : StockOutLines;
    const bool postNow = m_savePosted;
    // The prepared values are captured by copy since the callback runs after this method has
    // returned. Through this it also reads the bill number and uses the posting, so the editor
    // must still exist then.
    save.alsoWrite = [this, party, date, sortNo, sortName, lineTable, lineModule, postNow](int id) {
        LineSaveArgs a;
        a.documentId = id;
        a.moduleNo = ModuleNo;
        a.reserve2 = party;
        a.date = date;
        a.sortName = sortName;
        a.sortNo = sortNo;
        a.sortInfo = Edt_sNo->text().trimmed();
        a.lineTable = lineTable;
        a.lineModuleNo = lineModule;
        // The field may still be blank for a new bill, so the lines get the number made from the
        // same id as the header's.
        if (a.sortInfo.isEmpty())
            a.sortInfo = numberOfNewId(id);
        // Handing the result back lets the save learn that the lines could not be written.
        return m_posting.write(a, postNow);
    };
}

// The posting is finished as failed before the totals are taken, so the header follows the lines
// as they stand after that. The shared error handling comes last.
void StockBillEditor::saveFailed(const StoreResult &r)
{
    m_posting.finish(false);
    takeTotals(true);
    LineDocumentEditor::saveFailed(r);
}

// After a posted save the form is closed to further saves, so the same stock is not booked twice.
// A bill saved as unposted stays open and can still be posted.
void StockBillEditor::afterSave(bool)
{
    m_posting.finish(true);
    if (m_savePosted) {
        SBtn_Save->setEnabled(false);
        lock(true);
    }
}

// Only a save that posted stock sends a message; otherwise the empty one is returned.
RecordEditor::Message StockBillEditor::afterSaveMessage() const
{
    Message m;
    if (!m_savePosted)
        return m;
    // The receivers' field may be absent from the form, which leaves the list empty.
    m.receivers = Edt_RemdSenPro ? Edt_RemdSenPro->text().trimmed() : QString();
    const QString date = DTP_dDate->optionalDate().toString(QStringLiteral("yyyy-MM-dd"));
    // A stock-in message names the supplier and the bill's own number, a stock-out message the
    // receiver and the linked sales bill's number. The date is there because checkBeforeSave has
    // filled it for posted bills.
    m.text = stockIn() ? date + QStringLiteral("[已入库]") + QStringLiteral("供方:") + Edt_sInProCom->text()
                             + QStringLiteral(" 入库单:") + Edt_sNo->text()
                       : date + QStringLiteral("[已出库]") + QStringLiteral("收方:") + Edt_sInProCom->text()
                             + QStringLiteral(" 销售单:") + Edt_sName->text();
    return m;
}

// ---- parties and linked documents ---------------------------------------------

void StockBillEditor::LoadPartner(int Id, int Kind)
{
    // The id comes first in this method and the kind first in loadParty. Both are integers, so the
    // compiler will not notice a swap.
    loadParty(Kind, Id);
}

// Takes over the buyer of the sales bill. Both ids are replaced, and a NULL becomes -1, so a
// customer chosen earlier does not stay beside the bill's dealer. When the row cannot be loaded
// the ids are left alone.
void StockBillEditor::LoadSaleBill(int Id)
{
    const std::optional<RowSet> r = loadParty(SalesBill, Id);
    if (!r)
        return;
    CustomerId = r->value(0, QStringLiteral("iFk6061")).isNull() ? -1 : r->integer(0, QStringLiteral("iFk6061"));
    DealerId = r->value(0, QStringLiteral("iFK6066")).isNull() ? -1 : r->integer(0, QStringLiteral("iFK6066"));
}

void StockBillEditor::LoadContractSupplier(int Id)
{
    if (const std::optional<RowSet> r = loadParty(PurchaseContract, Id))
        SupplierId = r->integer(0, QStringLiteral("iID"));
}

void StockBillEditor::SBtn_RelCusComClick()
{
    const QString fields = QStringLiteral("sName,sAddress,sPhone,sMainlm,sNo");
    const QString columns = QStringLiteral("0,1,2,3");
    if (stockIn()) {
        // A cancelled pick unlinks the supplier.
        const Picked p = pickRecord(
            {Supplier, QStringLiteral("供货单位,地址信息,联系电话,联系人,收货单位编号"), fields, {}, {}, {}, 0, columns});
        // Cancelled or not, the id is normalised to a positive number or -1.
        SupplierId = p.id > 0 ? p.id : -1;
        if (SupplierId > 0)
            LoadPartner(SupplierId, Supplier);
        return;
    }
    // The picker opens on the kind now linked, customers first. With neither linked, it keeps the
    // kind of the last pick.
    if (CustomerId > 0)
        PartnerModuleNo = Customer;
    else if (DealerId > 0)
        PartnerModuleNo = Dealer;
    // The user may switch to dealers; a cancelled pick empties the party
    // and unlinks both.
    const Picked p = pickRecord(
        {PartnerModuleNo, QStringLiteral("收货单位,地址信息,联系电话,联系人,收货单位编号"), fields, {}, {}, {}, 0, columns});
    // The kind the user ended on decides which link is set; anything but dealer counts as
    // customer.
    PartnerModuleNo = p.moduleNo == Dealer ? Dealer : Customer;
    const int id = p.id > 0 ? p.id : -1;
    // The picked columns arrive joined by commas and the name is the first. LoadPartner then fills
    // the fields from the partner's row.
    Edt_sInProCom->setText(p.names.section(QLatin1Char(','), 0, 0));
    // At most one of the two links is set: picking dealer 40 gives DealerId 40 and CustomerId -1.
    CustomerId = PartnerModuleNo == Customer ? id : -1;
    DealerId = PartnerModuleNo == Dealer ? id : -1;
    if (CustomerId > 0)
        LoadPartner(CustomerId, Customer);
    if (DealerId > 0)
        LoadPartner(DealerId, Dealer);
}

void StockBillEditor::Sbtn_sExpoProComClick()
{
    pickOwnCompany();
}

// Links a sales bill to a delivery or a purchase contract to a stock-in, and brings in its lines
// where that applies.
void StockBillEditor::SBtn_sNameClick()
{
    if (!stockIn()) {
        // The filter offers sales bills in progress, released for delivery and not yet fully
        // shipped: 100 sold with 40 shipped is listed, 100 with 100 is not. The last argument
        // counts the columns from zero, so 7 returns sNo.
        const Picked p = pickRecord(
            {SalesBill, QStringLiteral("是否发货,购货单位,状态,交货期限,销售总数,已出库数,联系人,销售单号"),
             QStringLiteral("sAlProd,sCustom,shabitus,dInPro,fprocount,fExpoprocou,sCusLM,sNo"),
             QStringLiteral("进行中的出库量未达销售量的销售单"),
             QStringLiteral(" (shabitus='进行中') AND (sAlProd='同意发货') AND (fprocount>fExpoprocou) AND "),
             QStringLiteral("76,218,55,96,72,66,68,140"), 0, QStringLiteral("7")});
        Edt_sName->setText(p.names.trimmed());
        // Without a pick the link becomes -1 and no lines are read, so the lines on the form stay.
        SaleBillId = p.id > 0 ? p.id : -1;
        m_posting.SaleBillId = SaleBillId;
        if (SaleBillId > 0) {
            // Classic lines start over; extended ones are replaced by the read.
            if (session().ExtendedLineMode != 1)
                frame()->BindDocument(-1, ModuleNo, QStringLiteral("tjExpoProLit"));
            takeSaleBillLines();
        }
        return;
    }
    const Picked p = pickRecord({PurchaseContract, QStringLiteral("状态,合同编号,采购合同名称,合同甲方,合同乙方"),
                                 QStringLiteral("shabitus,sNo,sName,sConCompany,sServiceCompany"),
                                 QStringLiteral("进行中采购合同"), QStringLiteral(" (shabitus='进行中') AND "),
                                 QStringLiteral("70,140,120,180,180"), 0, QStringLiteral("1")});
    Edt_sName->setText(p.names.trimmed());
    PurchaseContractId = p.id > 0 ? p.id : -1;
    // The import is offered for a new bill with no quantity yet, so contract lines do not mix with
    // entered ones. The question stands last in the condition and appears only when the rest
    // holds. Answering no keeps the contract link but does not load its supplier.
    if (isNewRecord() && PurchaseContractId > 0 && LineNumber::valueOf(Edt_fprocount->text()) <= 0
        && Dialogs::confirm(QStringLiteral("您是否需要将此采购合同的产品信息导入入库单?是[Yes],否[No]")))
        takeContractLines();
}

// Needs a positive SaleBillId, which both callers check.
void StockBillEditor::takeSaleBillLines()
{
    // What is left to ship of the sales bill, and its buyer.
    frame()->LoadLines(SaleBillId, SalesBill, LoadUnshipped, QStringLiteral("tlsaleprolit"));
    takeTotals(true);
    LoadSaleBill(SaleBillId);
}

// Needs a positive PurchaseContractId. The supplier is loaded last and sets SupplierId, replacing
// one chosen before.
void StockBillEditor::takeContractLines()
{
    // The contract's lines at cost, and its supplier.
    frame()->LoadLines(PurchaseContractId, PurchaseContract, LoadCopyAsNew, QStringLiteral("tjBuyConProLit"));
    takeTotals(false);
    LoadContractSupplier(PurchaseContractId);
}

void StockBillEditor::FramEditSelPro1SBtn_AddProClick()
{
    // The frame's own handler has to finish first, so that the totals include the lines just
    // picked.
    frame()->SBtn_AddProClick();
    takeTotals(true);
}

void StockBillEditor::CHB_showzkjClick()
{
    BillFormParts::discountBoxClicked(CHB_showzkj, frame());
}

// ---- printing ---------------------------------------------------------------------

int StockBillEditor::printKind(bool withPrices) const
{
    // Kind 2 is the output without prices. It is used on request and also forced when the user
    // lacks the price right, so the ordinary print command shows that user no prices either.
    // Printing, PDF and template lines all take their kind from here.
    if (!withPrices || !RightsString::granted(RightsText, RightsString::SeePrices))
        return 2;
    return session().ShowDiscount == 0 ? 0 : 1;
}

DocumentPrint StockBillEditor::print(bool withPrices) const
{
    return documentPrint(printKind(withPrices));
}

void StockBillEditor::printReport(bool withPrices)
{
    // The document is passed as a callable, so it is built when printDocument asks for it.
    printDocument([this, withPrices] { return print(withPrices); });
}

void StockBillEditor::PMN_P_PrintClick()
{
    printReport(true);
}

void StockBillEditor::PMN_P_NoPriceClick()
{
    printReport(false);
}

bool StockBillEditor::printToPdf(const QString &path, bool withPrices)
{
    return printDocument([this, withPrices] { return print(withPrices); }, path);
}

QString StockBillEditor::linesHtml()
{
    // Asks for prices, but printKind still withholds them from a user without the right.
    return DocumentPrint::linesHtml(DocumentPrint::linesOf(*frame()->lines(), printKind(true)));
}

// Returns the function that fills a template page from the stored row and the current lines. It
// keeps a pointer to this editor and must not be called after the editor is gone.
TemplatePrint::Fill StockBillEditor::htmlFill()
{
    return [this](const QString &page, const QVariantMap &row) {
        StockBillTemplate::Totals t;
        ProductLineModel *m = frame()->lines();
        t.prices = RightsString::granted(RightsText, RightsString::SeePrices);
        t.quantity = m->GetTotal(4);
        t.amount = m->GetTotal(2);
        t.discounted = m->GetTotal(3);
        // The amount in words would reveal the price, so it is left empty without the right. The
        // stored fMoney is preferred; the lines' discounted total serves when the row has no such
        // column.
        if (t.prices)
            t.moneyWords = amountInWords(row.contains(QStringLiteral("fMoney")) ? MoneyAmount::fromValue(row.value(QStringLiteral("fMoney")))
                                                                              : m->discountedTotal());
        t.linesHtml = linesHtml();
        return StockBillTemplate::fill(ModuleNo, page, row, t);
    };
}

// A failed fill leaves the text empty, which templateToPdf uses as its sign to stop.
QString StockBillEditor::FillTemplate(const QString &TemplatePath)
{
    QString html;
    StockBillTemplate::print(ModuleNo).fill(TemplatePath, RecordId, htmlFill(), &html);
    return html;
}

void StockBillEditor::PMN_P_ZDY_Html01Click()
{
    if (!Rights::check(RightsText, 14, false))
        return;
    // The plain templates are installed before the path is tested, so the test can take them into
    // account.
    StockBillTemplate::installPlainTemplates();
    const TemplatePrint print = StockBillTemplate::print(ModuleNo);
    const QString path = print.templatePath();
    if (!QFile::exists(path)) {
        Dialogs::info(QStringLiteral("未找到打印文件：") + path);
        return;
    }
    // A template that cannot be read has been told by the fill: no empty
    // page is written or previewed after that message.
    QString html;
    if (!print.fill(path, RecordId, htmlFill(), &html))
        return;
    QString message;
    if (!HtmlTemplate::write(print.outputPath(), html, &message)) {
        Dialogs::error(message);
        return;
    }
    // Shown in the report preview, from where it prints or goes to PDF.
    ReportPreview::preview(templateReport(html), ReportPreview::Full, this);
}

ReportDocument StockBillEditor::templateReport(const QString &html)
{
    // Drawn rather than photographed, so that a PDF of it keeps the text.
    QTextDocument doc;
    doc.setHtml(html);
    ReportDocument::usePrintFaces(doc);
    // The width must be set before the height is read, because the text wraps at 700 and its
    // height follows from that.
    doc.setTextWidth(700);
    ReportDocument report;
    report.ReportTitle = QStringLiteral("打印");
    // Converting the height to int drops the fraction, so one is added: 812.4 gives 813 and the
    // last line is not cut.
    report.FormImage = QImage(QSize(700, int(doc.size().height()) + 1), QImage::Format_Mono);   // the printed size
    report.FormImage.fill(Qt::white);
    QPainter p(&report.FormDrawing);
    doc.drawContents(&p);
    return report;
}

bool StockBillEditor::templateToPdf(const QString &path)
{
    StockBillTemplate::installPlainTemplates();
    const QString html = FillTemplate(StockBillTemplate::print(ModuleNo).templatePath());
    // An empty page means the template could not be filled, and no PDF is made.
    if (html.isEmpty())
        return false;
    return BillFormParts::htmlToPdf(html, path);
}

void StockBillEditor::CHB_ShowFaxTClick()
{
    followFaxSwitch(Edt_sCusLM->text());
}
