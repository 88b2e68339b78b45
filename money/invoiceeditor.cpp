/*
 * Edits one invoice and ties it to a sales bill, whose received and invoiced sums decide the
 * amount proposed. A new invoice starts in afterNewRecord, which resets the links and may take
 * over a bill, while afterLoad restores the links of a saved one and only displays the bill's
 * figures. The constructor binds the widgets and the four link ids to table columns, so whatever
 * changes those members changes what is saved. On saving, checkBeforeSave asks its questions,
 * beforeWrite attaches the booking, and afterSave refreshes the figures and closes the window.
 */
#include "invoiceeditor.h"

#include "invoicenumber.h"
#include "moneyamount.h"
#include "moneybooking.h"
#include "moneyfields.h"
#include "moneymodules.h"
#include "salebillfigures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>
#include <categorycombobox.h>
#include <dialogs.h>
#include <optionaldateedit.h>
#include <usersettings.h>

using namespace MoneyModules;

// Builds the widgets first, then binds them to columns with field(), which needs the finished
// pointers, and connects the signals last.
InvoiceEditor::InvoiceEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlExinvoice"), Module::Invoice, parent)
{
    setObjectName(QStringLiteral("TFmEditlExinvoice"));
    setWindowTitle(QStringLiteral("编辑开票"));
    SBtn_Save->setText(QStringLiteral("确定开票"));
    SBtn_New->hide();   // one invoice, then the window closes
    Sbtn_Print->hide();

    auto *title = new QLabel(QStringLiteral("开票记录"), this);
    title->setObjectName(QStringLiteral("Lbl_Tit"));
    body()->addWidget(title);

    auto *figures = new QWidget(this);
    auto *form = new QFormLayout(figures);
    // These sums belong to the bill and are for display: none of them is bound with field(), so
    // the invoice does not save them. showUninvoiced and checkBeforeSave do read the texts back,
    // so they must stay parseable as amounts.
    form->addRow(QStringLiteral("应收："), Edt_faccorecemon = MoneyFields::shownAmount(figures, "Edt_faccorecemon"));
    form->addRow(QStringLiteral("已收："), Edt_fgetmoney = MoneyFields::shownAmount(figures, "Edt_fgetmoney"));
    form->addRow(QStringLiteral("未收："), Edt_fMoneyNow = MoneyFields::shownAmount(figures, "Edt_fMoneyNow"));
    form->addRow(QStringLiteral("已开："), Edt_fwritinvo = MoneyFields::shownAmount(figures, "Edt_fwritinvo"));
    form->addRow(QStringLiteral("未开："), Edt_Unfwritinvo = MoneyFields::shownAmount(figures, "Edt_Unfwritinvo"));
    Edt_sEmSale = new QLineEdit(figures);
    Edt_sEmSale->setObjectName(QStringLiteral("Edt_sEmSale"));
    Edt_sEmSale->setReadOnly(true);
    form->addRow(QStringLiteral("业务员："), Edt_sEmSale);

    // Hidden, but still in charge: its text is saved as the invoice's state and decides in
    // afterSave and afterSaveMessage whether the invoice counts as issued. A new record starts as
    // issued through startsAs.
    Cbb_shabitus = new QComboBox(Pnl_Print);
    Cbb_shabitus->setObjectName(QStringLiteral("Cbb_shabitus"));
    Cbb_shabitus->addItems({invoiceIssued(), invoicePending()});
    Cbb_shabitus->hide();
    Edt_sbigmoney = new QLineEdit(Pnl_Print);
    Edt_sbigmoney->setObjectName(QStringLiteral("Edt_sbigmoney"));
    Edt_sbigmoney->hide();
    Edt_sNoGetMony = new QComboBox(Pnl_Print);
    Edt_sNoGetMony->setObjectName(QStringLiteral("Edt_sNoGetMony"));
    Edt_sNoGetMony->setEditable(true);
    Edt_sNoGetMony->hide();
    lookup(Edt_sNoGetMony, PaymentMethods);
    // Never displayed; it keeps the buyer's name of the bill taken over, which checkBeforeSave
    // offers when the invoice name is empty.
    Lbl_CusNFrBill = new QLabel(Pnl_Print);
    Lbl_CusNFrBill->setObjectName(QStringLiteral("Lbl_CusNFrBill"));
    Lbl_CusNFrBill->hide();
    Edt_sNo->hide();

    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 0, 0, 1, Sbtn_sSortName);
    Sbtn_SaleNo = new QToolButton(Pnl_Print);
    Sbtn_SaleNo->setObjectName(QStringLiteral("Sbtn_SaleNo"));
    Sbtn_SaleNo->setText(QStringLiteral("选择销售单"));
    Edt_sName = new QLineEdit(Pnl_Print);
    Edt_sName->setReadOnly(true);
    placeField(Edt_sName, QStringLiteral("Edt_sName"), QStringLiteral("销售单"), 0, 1, 1, Sbtn_SaleNo);
    Edt_sCustCom = new QLineEdit(Pnl_Print);
    Sbtn_sCustCom = dotsButton(QStringLiteral("Sbtn_sCustCom"));
    Sbtn_sCustCom->setToolTip(QStringLiteral("选择客户名称"));
    placeField(Edt_sCustCom, QStringLiteral("Edt_sCustCom"), QStringLiteral("客户名称："), 1, 0, 2, Sbtn_sCustCom);
    Edt_fmoneycou = new QLineEdit(Pnl_Print);
    Edt_fmoneycou->setAlignment(Qt::AlignRight);
    placeField(Edt_fmoneycou, QStringLiteral("Edt_fmoneycou"), QStringLiteral("开票金额："), 2, 0);
    Cbb_sTypeinvo = new QComboBox(Pnl_Print);
    Cbb_sTypeinvo->setEditable(true);
    QToolButton *typeDots = dotsButton(QStringLiteral("Sbtn_sTypeinvo"));
    placeField(Cbb_sTypeinvo, QStringLiteral("Cbb_sTypeinvo"), QStringLiteral("发票类型："), 2, 1, 1, typeDots);
    lookup(Cbb_sTypeinvo, InvoiceTypes, typeDots);
    placeField(Edt_sInvoCode = new QLineEdit(Pnl_Print), QStringLiteral("Edt_sInvoCode"), QStringLiteral("发票代码："), 3, 0);
    placeField(Edt_sInvoNo = new QLineEdit(Pnl_Print), QStringLiteral("Edt_sInvoNo"), QStringLiteral("发票号码："), 3, 1);
    DTP_dDate = new QDateEdit(Pnl_Print);
    DTP_dDate->setCalendarPopup(true);
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    placeField(DTP_dDate, QStringLiteral("DTP_dDate"), QStringLiteral("开票日期："), 4, 0);
    Edt_sEmwrinvo = new QLineEdit(Pnl_Print);
    QToolButton *writer = dotsButton(QStringLiteral("SBtn_sEmwrinvo"));
    placeField(Edt_sEmwrinvo, QStringLiteral("Edt_sEmwrinvo"), QStringLiteral("开票人："), 4, 1, 1, writer);
    userPicker(writer, Edt_sEmwrinvo, 1);
    Edt_sWriCom = new QLineEdit(Pnl_Print);
    SBtn_sWriCom = dotsButton(QStringLiteral("SBtn_sWriCom"));
    placeField(Edt_sWriCom, QStringLiteral("Edt_sWriCom"), QStringLiteral("开票单位："), 5, 0, 1, SBtn_sWriCom);
    Edt_sEmGetMoney = new QLineEdit(Pnl_Print);
    QToolButton *payee = dotsButton(QStringLiteral("SBtn_sEmGetMoney"));
    placeField(Edt_sEmGetMoney, QStringLiteral("Edt_sEmGetMoney"), QStringLiteral("收款人："), 5, 1, 1, payee);
    userPicker(payee, Edt_sEmGetMoney, 1);
    Edt_sSended = new QComboBox(Pnl_Print);
    Edt_sSended->setEditable(true);
    Edt_sSended->addItems({QStringLiteral("未送出"), QStringLiteral("已送出")});
    placeField(Edt_sSended, QStringLiteral("Edt_sSended"), QStringLiteral("发出："), 6, 0);
    Cbb_sSendType = new QComboBox(Pnl_Print);
    Cbb_sSendType->setEditable(true);
    QToolButton *sendDots = dotsButton(QStringLiteral("Sbtn_sSendType"));
    placeField(Cbb_sSendType, QStringLiteral("Cbb_sSendType"), QStringLiteral("方式："), 6, 1, 1, sendDots);
    lookup(Cbb_sSendType, SendMethods, sendDots);
    DTP_dinvo = new OptionalDateEdit(Pnl_Print);
    placeField(DTP_dinvo, QStringLiteral("DTP_dinvo"), QStringLiteral("日期："), 7, 0);
    Cbb_sMemo = new QPlainTextEdit(Pnl_Print);
    Cbb_sMemo->setMaximumHeight(60);
    placeField(Cbb_sMemo, QStringLiteral("Cbb_sMemo"), QStringLiteral("摘要："), 8, 0, 2);

    auto *row = new QHBoxLayout;
    row->addWidget(figures, 2);
    row->addWidget(Pnl_Print, 5);
    body()->addLayout(row, 1);
    body()->addWidget(recipientsPanel(QStringLiteral("qvexinvoicemsg")));
    registrySwitch(autoMessageBox(QStringLiteral("发消息")), QStringLiteral("qvmsgxskpauto"), false);
    resize(760, 420);

    field(QStringLiteral("sCustCom"), Edt_sCustCom);
    field(QStringLiteral("fmoneycou"), Edt_fmoneycou).title(QStringLiteral("开票金额")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sbigmoney"), Edt_sbigmoney);
    field(QStringLiteral("sInvoCode"), Edt_sInvoCode);
    field(QStringLiteral("sInvoNo"), Edt_sInvoNo);
    field(QStringLiteral("dinvo"), DTP_dinvo);
    field(QStringLiteral("sEmwrinvo"), Edt_sEmwrinvo).currentUser();
    field(QStringLiteral("sEmGetMoney"), Edt_sEmGetMoney);
    field(QStringLiteral("shabitus"), Cbb_shabitus).startsAs(invoiceIssued());
    field(QStringLiteral("sWriCom"), Edt_sWriCom);
    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("sTypeinvo"), Cbb_sTypeinvo);
    field(QStringLiteral("sSended"), Edt_sSended);
    field(QStringLiteral("sSendType"), Cbb_sSendType);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("sNoGetMony"), Edt_sNoGetMony);
    // The ids have no widget. Each lambda reads the member when it is called, not now, while
    // BillId is still -1.
    field(QStringLiteral("iFK6025"), nullptr).computed([this] { return BillId; });
    field(QStringLiteral("iFK6061"), nullptr).computed([this] { return CustomerId; });
    field(QStringLiteral("iFK6063"), nullptr).computed([this] { return OwnCompanyId; });
    field(QStringLiteral("iFK6066"), nullptr).computed([this] { return DealerId; });
    numericKeys(Edt_fmoneycou, true, true);
    setSaveReport(SaveReport::Label);
    setResultOnSave(true);
    setClosingGlide(25, 40);

    // The last invoice type the user chose is the starting value. textActivated fires on the
    // user's own choice and not on setCurrentText, so a type copied from a bill by takeOverBill
    // does not replace the remembered one.
    Cbb_sTypeinvo->setCurrentText(UserSettings::read(QStringLiteral("qvxskp_stypeinvo")));
    connect(Cbb_sTypeinvo, &QComboBox::textActivated, this, [](const QString &text) {
        if (!text.trimmed().isEmpty())
            UserSettings::write(QStringLiteral("qvxskp_stypeinvo"), text.trimmed());
    });
    // Keeps the amount in capitals in step with the digits. Emptying the field sets "0.00", which
    // fires this signal again; the nested call writes the capitals for 0, so the outer one just
    // returns. Text that is no amount leaves the previous capitals standing. textChanged is used
    // so that amounts set by code, as in showUninvoiced, are converted too.
    connect(Edt_fmoneycou, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty()) {
            Edt_fmoneycou->setText(QStringLiteral("0.00"));
            return;
        }
        if (const std::optional<MoneyAmount::Cents> a = MoneyAmount::parse(text))
            Edt_sbigmoney->setText(MoneyFields::capitals(*a));
    });
    connect(Sbtn_SaleNo, &QToolButton::clicked, this, &InvoiceEditor::pickBill);
    connect(Sbtn_sCustCom, &QToolButton::clicked, this, &InvoiceEditor::pickCustomer);
    connect(SBtn_sWriCom, &QToolButton::clicked, this, &InvoiceEditor::pickOwnCompany);
}

// Clears both fields before asking, so that a failed proposal leaves them empty instead of showing
// the code and number of the invoice edited before.
void InvoiceEditor::suggestNumber()
{
    Edt_sInvoCode->clear();
    Edt_sInvoNo->clear();
    const std::optional<InvoiceNumber::Proposal> p = InvoiceNumber::suggest();
    if (!p) {
        Dialogs::dbError();
        return;
    }
    Edt_sInvoCode->setText(p->code);
    Edt_sInvoNo->setText(p->number);
}

void InvoiceEditor::afterNewRecord()
{
    // A bill id already set by the caller wins over the parent record; the parent counts only if
    // it is a sales bill.
    if (ParentModuleNo == SalesBill && ParentId > 0 && BillId < 1)
        BillId = ParentId;
    suggestNumber();
    OldAmount = 0;
    // Undoes the locks of the earlier record: afterSave disables the save button, afterLoad the
    // other four.
    for (QWidget *w : std::initializer_list<QWidget *>{SBtn_Save, Edt_sName, Sbtn_SaleNo, Cbb_shabitus, Sbtn_sCustCom})
        w->setEnabled(true);
    Edt_sEmSale->clear();
    // Must come before takeOverBill, which fills in the customer and dealer again. BillId is left
    // out on purpose of the reset, as it names the bill to take over below.
    CustomerId = OwnCompanyId = DealerId = -1;
    Lbl_CusNFrBill->clear();
    Edt_sbigmoney->clear();
    // The company chosen last time is proposed again. pickOwnCompany stores "-1" when its pick
    // gave no id, and that turns back into -1 here, which means no company.
    const QString company = UserSettings::read(QStringLiteral("xskp_id")).trimmed();
    if (!company.isEmpty()) {
        OwnCompanyId = company.toInt();
        Edt_sWriCom->setText(UserSettings::read(QStringLiteral("xskp_dw")));
    }
    if (BillId > 0)
        takeOverBill(BillId);
    // Comes last because it computes from the figures that takeOverBill has just put into the
    // fields.
    showUninvoiced();
}

// A saved invoice stays with its bill, so the bill's number and its picker are locked. The links
// come from the row; an empty column gives 0, which the check on BillId treats like -1.
void InvoiceEditor::afterLoad(const QVariantMap &row)
{
    Edt_sName->setEnabled(false);
    Sbtn_SaleNo->setEnabled(false);
    BillId = row.value(QStringLiteral("iFK6025")).toInt();
    CustomerId = row.value(QStringLiteral("iFK6061")).toInt();
    OwnCompanyId = row.value(QStringLiteral("iFK6063")).toInt();
    DealerId = row.value(QStringLiteral("iFK6066")).toInt();
    Lbl_CusNFrBill->setText(row.value(QStringLiteral("sCustCom")).toString());
    const bool issued = row.value(QStringLiteral("shabitus")).toString().trimmed() == invoiceIssued();
    // Only an issued invoice has added to its bill: 500.00 issued gives 50000 cents, the same
    // amount still pending gives 0.
    OldAmount = issued ? MoneyAmount::fromStored(row.value(QStringLiteral("fmoneycou")).toDouble()) : 0;
    if (BillId > 0) {
        // showBill and not takeOverBill, which would overwrite the saved name, type and category
        // with those of the bill.
        if (const std::optional<SaleBillFigures> b = SaleBillFigures::read(BillId))
            showBill(*b);
    }
    // A recorded, not issued invoice keeps the amount it was saved with.
    Cbb_shabitus->setEnabled(!issued);
    // The customer picker is locked together with the state, since an issued invoice is already
    // booked.
    Sbtn_sCustCom->setEnabled(!issued);
}

void InvoiceEditor::showBill(const SaleBillFigures &b)
{
    Edt_faccorecemon->setText(MoneyAmount::text(b.total));
    Edt_fgetmoney->setText(MoneyAmount::text(b.received));
    Edt_fMoneyNow->setText(MoneyAmount::text(b.unpaid));
    Edt_fwritinvo->setText(MoneyAmount::text(b.invoiced));
    // Measured against the money received, not the bill's total: with a total of 1000.00, 600.00
    // received and 200.00 invoiced it shows 400.00. It can fall below zero, because
    // checkBeforeSave lets the user confirm an amount above the received sum.
    Edt_Unfwritinvo->setText(MoneyAmount::text(b.received - b.invoiced));
    Edt_sEmSale->setText(b.salesman);
}

// Copies the bill's buyer, type, category and links into the invoice. If the bill cannot be read
// it returns before changing anything, so fields and ids never mix two bills. It does not set the
// amount; callers follow it with showUninvoiced.
void InvoiceEditor::takeOverBill(int billId)
{
    const std::optional<SaleBillFigures> b = SaleBillFigures::read(billId);
    if (!b)
        return;
    BillId = billId;
    Edt_sCustCom->setText(b->invoiceName);
    Lbl_CusNFrBill->setText(b->buyer);
    Cbb_sTypeinvo->setCurrentText(b->invoiceType);
    showBill(*b);
    Edt_sName->setText(b->number);
    Lbl_sSortNo->setText(b->categoryCode);
    MoneyFields::selectCategory(Cbb_sSortName, b->categoryCode, b->categoryName);
    CustomerId = b->customerId;
    DealerId = b->dealerId;
}

// Works from the displayed texts, so showBill must have run for the current bill. Text that is no
// amount counts as 0. With 1000.00 received and 400.00 invoiced, 600.00 is proposed and replaces
// whatever amount was typed.
void InvoiceEditor::showUninvoiced()
{
    const MoneyAmount::Cents open = MoneyAmount::parse(Edt_fgetmoney->text()).value_or(0)
                        - MoneyAmount::parse(Edt_fwritinvo->text()).value_or(0);
    Edt_Unfwritinvo->setText(MoneyAmount::text(open));
    Edt_fmoneycou->setText(MoneyAmount::text(open));
}

void InvoiceEditor::pickBill()
{
    // Offers bills with more received than invoiced, so the amount proposed afterwards is above
    // zero. nameColumns counts from 0: column 7 is sNo, which makes p.names the bill's number.
    const Picked p = pickRecord({.moduleNo = SalesBill,
                                 .titles = QStringLiteral("是否开票,购货单位,状态,收款期限,已收款额,已开票额,联系人,销售单号"),
                                 .fields = QStringLiteral("sAlInvo,sCustom,shabitus,dGetmonylim,fgetmoney,fwritinvo,sCusLM,sNo"),
                                 .caption = QStringLiteral("进行中的开票额未达已收款额的销售单"),
                                 .where = QStringLiteral(" (shabitus='进行中') AND (sAlInvo='同意开票') AND (fgetmoney>fwritinvo) AND "),
                                 .widths = QStringLiteral("76,218,55,96,72,66,68,140,200"),
                                 .nameColumns = QStringLiteral("7")});
    Edt_sName->setText(p.names.trimmed());
    BillId = p.id > 0 ? p.id : -1;
    if (BillId > 0) {
        takeOverBill(BillId);
        showUninvoiced();
    }
}

void InvoiceEditor::pickCustomer()
{
    const Picked p = pickRecord({.moduleNo = Customer,
                                 .titles = QStringLiteral("开票单位名称,客户单位名称,主联系人,拼音码,业务员"),
                                 .fields = QStringLiteral("sComInvo,sName,sMainlm,sSpelling,sResponPeople"),
                                 .nameColumns = QStringLiteral("0,1")},
                                Customer);
    // The pick may come back as a dealer instead of a customer. One id is set and the other reset
    // to -1, so the invoice never links to both.
    const int kind = p.moduleNo;
    const int picked = p.id > 0 ? p.id : -1;
    if (kind == Dealer) {
        CustomerId = -1;
        DealerId = picked;
    } else {
        CustomerId = picked;
        DealerId = -1;
    }
    // Two columns were asked for, so names arrive as "invoice name,customer name". The first is
    // preferred: "A,B" gives A, and ",B" falls back to B. Without a comma the name already in the
    // field stays.
    if (p.names.contains(QLatin1Char(','))) {
        const QString invoiceName = p.names.section(QLatin1Char(','), 0, 0).trimmed();
        Edt_sCustCom->setText(invoiceName.isEmpty() ? p.names.section(QLatin1Char(','), 1, 1).trimmed() : invoiceName);
    }
}

void InvoiceEditor::pickOwnCompany()
{
    const Picked p = pickRecord({.moduleNo = OwnCompany,
                                 .titles = QStringLiteral("销售单位名称,销售单位编号,办公地址"),
                                 .fields = QStringLiteral("sName,sNo,sAddoffice"),
                                 .caption = QStringLiteral("本单位信息"),
                                 .where = QStringLiteral(" (sName<>'') AND "),
                                 .widths = QStringLiteral("168,108,220")});
    Edt_sWriCom->setText(p.names.trimmed());
    OwnCompanyId = p.id > 0 ? p.id : -1;
    // Name and id are remembered as a pair, because afterNewRecord reads both to prefill the next
    // invoice; writing one without the other would join a name to the wrong company.
    UserSettings::write(QStringLiteral("xskp_dw"), p.names.trimmed());
    UserSettings::write(QStringLiteral("xskp_id"), QString::number(OwnCompanyId));
}

// Missing or unusable input stops the save first; the questions come after, when the amount is
// known to parse. Refusing the question about the amount cancels the save, while refusing either
// of the last two still saves with the field left empty.
bool InvoiceEditor::checkBeforeSave()
{
    const QString state = Cbb_shabitus->currentText().trimmed();
    if (state.isEmpty()) {
        Dialogs::info(QStringLiteral("请您先选择开票状态"));
        return false;
    }
    const std::optional<MoneyAmount::Cents> amount = MoneyAmount::parse(Edt_fmoneycou->text());
    if (!amount) {
        Dialogs::info(QStringLiteral("请输入正确的金额"));
        return false;
    }
    if (!moneyFits(Edt_fmoneycou, QStringLiteral("fmoneycou")))
        return false;
    // Compares with the received sum shown in the window: with 600.00 received, 600.00 passes and
    // 600.01 asks. If no sum is shown it counts as 0, so any amount above zero asks.
    if (*amount > MoneyAmount::parse(Edt_fgetmoney->text()).value_or(0)
        && !Dialogs::confirm(QStringLiteral("提示：开票金额【") + Edt_fmoneycou->text().trimmed()
                             + QStringLiteral("】大于已收款额【") + Edt_fgetmoney->text() + QStringLiteral("】") + QLatin1Char('\n')
                             + QStringLiteral("是否保存?确定"))) {
        Dialogs::info(QStringLiteral("保存失败"));
        return false;
    }
    // Asked only when a bill is named, since the replacement is that bill's buyer.
    if (Edt_sCustCom->text().trimmed().isEmpty() && !Edt_sName->text().trimmed().isEmpty()
        && Dialogs::confirm(QStringLiteral("您还没有填写发票名称(单位)") + QLatin1Char('\n') + QStringLiteral("是否用销售单【")
                            + Edt_sName->text() + QStringLiteral("】中的购买单位名称【") + Lbl_CusNFrBill->text()
                            + QStringLiteral("】替代?确定")))
        Edt_sCustCom->setText(Lbl_CusNFrBill->text());
    if (Edt_sWriCom->text().trimmed().isEmpty()
        && Dialogs::confirm(QStringLiteral("请没有填写【开票单位】,现在就选择?确定")))
        pickOwnCompany();
    return true;
}

void InvoiceEditor::beforeWrite(RecordSave &save)
{
    // The text is put together here from the fields being saved and kept in a member, because
    // afterSaveMessage is const and only passes it on.
    m_messageText = DTP_dDate->date().toString(QStringLiteral("yy-MM-dd")) + QStringLiteral("[已开票]")
                    + Edt_sCustCom->text().trimmed() + QLatin1Char(' ') + Edt_fmoneycou->text() + QStringLiteral("元");
    // Ties the change of the bill's invoiced sum to this save, so that invoice and bill are
    // written together.
    MoneyBooking::bookOnSave(MoneyBooking::Invoice, save);
}

void InvoiceEditor::afterSave(bool)
{
    const bool issued = Cbb_shabitus->currentText().trimmed() == invoiceIssued();
    OldAmount = issued ? MoneyAmount::parse(Edt_fmoneycou->text()).value_or(0) : 0;
    // Read again from the database, so that the invoiced sum on display includes the booking just
    // made.
    if (const std::optional<SaleBillFigures> b = SaleBillFigures::read(BillId))
        showBill(*b);
    // With the button disabled, a second click cannot save again before the window closes. The
    // zero timer puts accept() off until control is back in the event loop, so the running save
    // can finish first.
    SBtn_Save->setEnabled(false);
    QTimer::singleShot(0, this, [this] { accept(); });
}

RecordEditor::Message InvoiceEditor::afterSaveMessage() const
{
    Message m;
    // A pending invoice, or a window without the recipients field, returns the Message untouched,
    // with neither receivers nor text filled in.
    if (Cbb_shabitus->currentText().trimmed() != invoiceIssued() || !Edt_RemdSenPro)
        return m;
    m.receivers = Edt_RemdSenPro->text().trimmed();
    m.text = m_messageText;
    m.kind = QStringLiteral("已开票");
    // Whoever keeps recipients filled in is asked, whatever the tick box.
    m.ask = true;
    m.evenUnticked = true;
    return m;
}
