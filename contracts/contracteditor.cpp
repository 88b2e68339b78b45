/*
 * Edits one sales or purchase contract: a header panel, the product lines, tabs for parties,
 * clauses, lists and user-defined fields, and an audit state that locks the record. m_kind starts
 * as the sales kind and may be replaced in rolesApplied; it then decides tables, captions, the
 * required party and which controls are shown. The controls are created first and declareFields
 * binds them to columns by object name, so names and build order matter. afterNewRecord and
 * afterLoad both run prepareOnce, bind the lines and refresh the figures through
 * RecalcContractSums, which also runs as the last check before a save. beforeWrite keeps a copy of
 * the line state that saveFailed puts back and afterSave drops.
 */
#include "contracteditor.h"

#include "clausegrid.h"
#include "contractclausetab.h"
#include "contractlisttabs.h"
#include "contractparties.h"
#include "contractprints.h"
#include "contractproducttab.h"
#include "contractstore.h"
#include "contracttext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <billformparts.h>
#include <coremodules.h>
#include <dialogs.h>
#include <moneyamount.h>
#include <optionaldateedit.h>
#include <productlineframe.h>
#include <productmodules.h>
#include <rowset.h>
#include <session.h>
#include <waitcursor.h>
#include <usersettings.h>
#include <lookupcombofill.h>
#include <rights.h>
#include <customtitles.h>
#include <lookuplists.h>
#include <moduletraitsregistry.h>

namespace {
// These texts are both written as the audit state and compared with the combo and the loaded row,
// so they must stay equal to the list entries and to what existing records hold.
const QString kAudited = QStringLiteral("已审核");
const QString kUnaudited = QStringLiteral("未审核");
const QString kUnsaved = QStringLiteral("您的合同还没有保存，请先保存合同！");
// Positions handed to Rights::check together with the user's rights text. AuditRight is asked
// before a contract is audited and when an audited one is opened; CostRight decides whether the
// cost summary is visible.
const int AuditRight = 4;
const int CostRight = 6;
const int EditRight = 12;
// Lookup lists of the contract's combos.
const int ContractObjects = 7007;
const int PaymentWays = 6539;
const int Currencies = 7011;

// The callers here pass quiet as true: two of them only set the state of controls, and the audit
// check shows its own message.
bool granted(const QString &rights, int position, bool quiet = false)
{
    return Rights::check(rights, position, quiet);
}

// Editable, so that a loaded value missing from the list can still be shown. Where typing is not
// wanted, the caller makes the combo's line edit read-only.
QComboBox *editableCombo(QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setEditable(true);
    return c;
}

} // namespace

// The base class needs a table and module at once, so the sales kind serves until rolesApplied
// knows the requested module. The helper objects are created before buildForm because it calls
// their build methods.
ContractEditor::ContractEditor(QWidget *parent)
    : ContractForm(ContractKind::salesKind().table, ContractKind::salesKind().moduleNo, parent)
{
    m_kind = &ContractKind::salesKind();
    m_clauses = new ContractClauseTab(this);
    m_lists = new ContractListTabs(this);
    m_prints = new ContractPrints(this);
    m_products = new ContractProductTab(this);
    m_parties = new ContractParties(this);
    ModuleNo = m_kind->moduleNo;
    setObjectName(QStringLiteral("FmEdittjCon"));
    setWindowTitle(QStringLiteral("编辑合同"));
    buildForm();
    setSaveReport(SaveReport::Label);
    setResultOnSave(true);
    // The category is checked with the contract's other fields, in their
    // order.
    setCategoryRequired(false);
    setClosingGlide(25, 23);
    Lbl_SaveHit->setText(QStringLiteral("合同信息已保存"));
}

ContractEditor::~ContractEditor() = default;

void ContractEditor::rolesApplied()
{
    // A requested module takes precedence over the form's own; zero or less means that none was
    // requested.
    const int module = RequestedModuleNo > 0 ? RequestedModuleNo : ModuleNo;
    // The kind changes only if its own module number is exactly the one asked for; otherwise the
    // current kind stays.
    if (const ContractKind *k = ContractKind::of(module); k && k->moduleNo == module)
        m_kind = k;
    useTable(m_kind->table, m_kind->moduleNo);
    setNumberModule(m_kind->moduleNo);
    LineDocumentEditor::rolesApplied();
    // The fixed lists are there before a contract is shown in them.
    if (Cbb_sJudge->count() == 0) {
        QString unused;
        // The flag marks changes of the audit combo made by code, so that they are not taken for a
        // user's choice. The count test above keeps a second call from filling the lists again.
        m_settingJudge = true;
        LookupComboFill::fill(CBB_shabitus, m_kind->moduleNo, -3001, LookupFill::Fill, false, unused);
        LookupComboFill::fill(Cbb_sJudge, m_kind->moduleNo, -3004, LookupFill::Fill, false, unused);
        m_settingJudge = false;
    }
}

// ---- the form --------------------------------------------------------------------------

void ContractEditor::buildForm()
{
    // These helpers create the control, store it in the member passed by reference and return it,
    // so creation and placing fit in one call.
    auto edit = [this](QLineEdit *&e) { return e = new QLineEdit(Pnl_Print); };
    auto date = [this](OptionalDateEdit *&d) { return d = new OptionalDateEdit(Pnl_Print); };
    // The numbers after the caption are row, column and columns spanned. Edt_sName at 1, 0, 2
    // fills the first two columns of its row and leaves 1, 2 free for CBB_shabitus.
    placeField(Cbb_sSortName, QStringLiteral("CBB_sSortName"), QStringLiteral("类别："), 0, 0, 1, Sbtn_sSortName);
    Sbtn_sSortName->setToolTip(QStringLiteral("请选择类别"));
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("合同编号："), 0, 1);
    DTP_dDate = new QDateTimeEdit(Pnl_Print);
    DTP_dDate->setCalendarPopup(true);
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    placeField(DTP_dDate, QStringLiteral("DTP_dDate"), QStringLiteral("录入日期："), 0, 2);
    SBtn_ComName = dotsButton(QStringLiteral("SBtn_ComName"));
    SBtn_ComName->setToolTip(QStringLiteral("保存当前合同名称"));
    placeField(edit(Edt_sName), QStringLiteral("Edt_sName"), QStringLiteral("合同名称："), 1, 0, 2, SBtn_ComName);
    Edt_sName->setPlaceholderText(QStringLiteral("请在此处录入合同名称"));
    CBB_shabitus = new QComboBox(Pnl_Print);
    placeField(CBB_shabitus, QStringLiteral("CBB_shabitus"), QStringLiteral("状态："), 1, 2);
    placeField(edit(Edt_fMoney), QStringLiteral("Edt_fMoney"), QStringLiteral("合同金额："), 2, 0);
    numericKeys(Edt_fMoney, true, false);
    placeField(edit(Edt_sBigMoney), QStringLiteral("Edt_sBigMoney"), QStringLiteral("金额大写："), 2, 1, 2);
    Edt_sBigMoney->setReadOnly(true);
    placeField(date(DTP_dBeginDate), QStringLiteral("DTP_dBeginDate"), QStringLiteral("有效期从："), 3, 0);
    placeField(date(DTP_dEndDate), QStringLiteral("DTP_dEndDate"), QStringLiteral("至"), 3, 1);
    placeField(date(DTP_dpaymonylim), QStringLiteral("DTP_dpaymonylim"), QStringLiteral("付款期限："), 3, 2);
    CBB_sPayWay = editableCombo(Pnl_Print);
    placeField(CBB_sPayWay, QStringLiteral("CBB_sPayWay"), QStringLiteral("支付方式："), 4, 0);
    Cbb_sJudge = new QComboBox(Pnl_Print);
    placeField(Cbb_sJudge, QStringLiteral("Cbb_sJudge"), QStringLiteral("审核："), 4, 1);
    placeField(edit(Edt_sReserve2), QStringLiteral("Edt_sReserve2"), QStringLiteral("审核人："), 4, 2);
    Edt_sReserve2->setReadOnly(true);
    Cbb_sWritePeople = editableCombo(Pnl_Print);
    // The name comes from the list or is set by code; with the line edit read-only it cannot be
    // typed, yet a name missing from the list can still be displayed.
    Cbb_sWritePeople->lineEdit()->setReadOnly(true);
    placeField(Cbb_sWritePeople, QStringLiteral("Cbb_sWritePeople"), QStringLiteral("录入："), 5, 0);
    auto *salesmanDots = dotsButton(QStringLiteral("Sbtn_sResponPeople"));
    salesmanDots->setToolTip(QStringLiteral("选择业务员"));
    Cbb_sResponPeople = editableCombo(Pnl_Print);
    Cbb_sResponPeople->lineEdit()->setReadOnly(true);
    placeField(Cbb_sResponPeople, QStringLiteral("Cbb_sResponPeople"), QStringLiteral("业务员："), 5, 1, 1, salesmanDots);
    userPicker(salesmanDots, Cbb_sResponPeople->lineEdit(), 1);
    placeField(edit(Edt_sSignAddress), QStringLiteral("Edt_sSignAddress"), QStringLiteral("签订地点："), 5, 2);

    // Values the panel does not show.
    CBB_sConObject = editableCombo(this);
    CBB_sConObject->setObjectName(QStringLiteral("CBB_sConObject"));
    CBB_sMoneyType = editableCombo(this);
    CBB_sMoneyType->setObjectName(QStringLiteral("CBB_sMoneyType"));
    Cbb_sConType = new QComboBox(this);
    Cbb_sConType->setObjectName(QStringLiteral("Cbb_sConType"));
    // This combo only mirrors the stored kind of a loaded record. The value that is saved comes
    // from m_kind, through the computed field in declareFields.
    Cbb_sConType->addItems({ContractKind::salesKind().kindText, ContractKind::purchaseKind().kindText});
    for (QWidget *w : {static_cast<QWidget *>(CBB_sConObject), static_cast<QWidget *>(CBB_sMoneyType),
                       static_cast<QWidget *>(Cbb_sConType)})
        w->hide();
    // Hidden labels serve as storage: RecalcContractSums writes the figures into them and
    // declareFields binds them to columns. They start at 0 so that there is a number before the
    // first calculation.
    auto hiddenLabel = [this](QLabel *&l, const char *name) {
        l = new QLabel(QStringLiteral("0"), this);
        l->setObjectName(QString::fromLatin1(name));
        l->hide();
    };
    hiddenLabel(Lbl_ProMoney, "Lbl_ProMoney");
    hiddenLabel(Lbl_fbusinmoney, "Lbl_fbusinmoney");
    hiddenLabel(Lbl_fGrossprofit, "Lbl_fGrossprofit");
    Edt_sHavePay = hiddenEdit(QStringLiteral("Edt_sHavePay"));

    auto *options = new QHBoxLayout;
    Img_sJudge = new QLabel(kAudited, this);
    Img_sJudge->setObjectName(QStringLiteral("Img_sJudge"));
    Img_sJudge->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold; border: 2px solid #C00000; padding: 1px 6px;"));
    Img_sJudge->hide();
    options->addWidget(Img_sJudge);
    options->addStretch(1);
    CHB_ShowFaxT = new QCheckBox(QStringLiteral("显示传真头"), this);
    CHB_ShowFaxT->setObjectName(QStringLiteral("CHB_ShowFaxT"));
    CHB_ShowFaxT->setToolTip(QStringLiteral("请在下面传真头录入框中填写，下次打开时可保留此设置"));
    options->addWidget(CHB_ShowFaxT);
    messageSwitch(options, QStringLiteral("qvmsgconauto"), QStringLiteral("qvmsghtxx"));
    CHB_AutoMsgRmd->setText(QStringLiteral("发消息给"));
    body()->addLayout(options);
    body()->addWidget(Pnl_Print);

    createLineFrame(180);
    buildPages();
    Lbl_Con_MlR = new QLabel(QStringLiteral("信息"), this);
    Lbl_Con_MlR->setObjectName(QStringLiteral("Lbl_Con_MlR"));
    Lbl_Con_MlR->setToolTip(QStringLiteral("双击鼠标可以重新核算"));
    // QLabel has no double-click signal, so the event filter catches the double click and
    // recalculates.
    Lbl_Con_MlR->installEventFilter(this);
    body()->addWidget(Lbl_Con_MlR);
    resize(1000, 880);

    Sbtn_InBaInfo = addToolButton(QStringLiteral("Sbtn_InBaInfo"), QStringLiteral("载入选项"));
    Sbtn_InBaInfo->setToolTip(QStringLiteral("载入可选信息"));

    // Must follow buildPages: it searches the party page for controls, and that page exists only
    // after m_parties has been built.
    declareFields();
    m_prints->build();

    connect(SBtn_ConCompany, &QToolButton::clicked, m_parties, &ContractParties::SBtn_ConCompanyClick);
    connect(SBtn_ServiceConpany, &QToolButton::clicked, m_parties, &ContractParties::SBtn_ServiceConpanyClick);
    connect(SBtn_sMarketmiss, &QToolButton::clicked, this, &ContractEditor::SBtn_sMarketmissClick);
    connect(SBtn_ComName, &QToolButton::clicked, this, &ContractEditor::SBtn_ComNameClick);
    connect(Sbtn_InBaInfo, &QToolButton::clicked, this, &ContractEditor::Sbtn_InBaInfoClick);
    // Only the user's choice: a loaded record shows its state unasked.
    connect(Cbb_sJudge, &QComboBox::activated, this, [this] {
        if (!m_settingJudge)
            Cbb_sJudgeChange();
    });
    // Waits for the end of editing, so the text is not rewritten under the cursor while the user
    // types. The setText inside does not raise editingFinished again.
    connect(Edt_sName, &QLineEdit::editingFinished, this, &ContractEditor::CentreContractName);
    // textChanged also fires when code sets the amount, so the amount in words follows
    // takeAmountFromLines and loading as well as typing.
    connect(Edt_fMoney, &QLineEdit::textChanged, this, &ContractEditor::amountChanged);
}

void ContractEditor::buildPages()
{
    PageContract_Edit = new QTabWidget(this);
    PageContract_Edit->setObjectName(QStringLiteral("PageContract_Edit"));

    m_products->build();

    auto *own = new QWidget(PageContract_Edit);
    own->setObjectName(QStringLiteral("Tab_Self"));
    auto *columns = new QHBoxLayout(own);
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    // Fields 1 to 5 go to the left column and 6 to 10 to the right. The index counts from 0 while
    // the object names count from 1, so index 0 is CBB_sSelf1.
    for (int i = 0; i < 10; ++i) {
        CBB_sSelf[i] = editableCombo(own);
        CBB_sSelf[i]->setObjectName(QStringLiteral("CBB_sSelf%1").arg(i + 1));
        auto *caption = new QLabel(QStringLiteral("自定义%1：").arg(i + 1), own);
        caption->setObjectName(QStringLiteral("Lbl_sSelf%1").arg(i + 1));
        caption->setBuddy(CBB_sSelf[i]);
        (i < 5 ? left : right)->addRow(caption, CBB_sSelf[i]);
    }
    auto *third = new QFormLayout;
    auto *plan = new QWidget(own);
    auto *planRow = new QHBoxLayout(plan);
    planRow->setContentsMargins(0, 0, 0, 0);
    Edt_sMarketmiss = new QLineEdit(plan);
    Edt_sMarketmiss->setObjectName(QStringLiteral("Edt_sMarketmiss"));
    // Read-only because the text only describes the parent link to the plan. SBtn_sMarketmissClick
    // sets both together; typed text would part them.
    Edt_sMarketmiss->setReadOnly(true);
    SBtn_sMarketmiss = new QToolButton(plan);
    SBtn_sMarketmiss->setObjectName(QStringLiteral("SBtn_sMarketmiss"));
    SBtn_sMarketmiss->setText(QStringLiteral("..."));
    planRow->addWidget(Edt_sMarketmiss, 1);
    planRow->addWidget(SBtn_sMarketmiss);
    Lbl_sMarketmiss = new QLabel(QStringLiteral("相关营销计划："), own);
    Lbl_sMarketmiss->setObjectName(QStringLiteral("Lbl_sMarketmiss"));
    third->addRow(Lbl_sMarketmiss, plan);
    CBB_sConSummary = new QPlainTextEdit(own);
    CBB_sConSummary->setObjectName(QStringLiteral("CBB_sConSummary"));
    third->addRow(new QLabel(QStringLiteral("合同简况："), own), CBB_sConSummary);
    auto *selfDots = new QToolButton(own);
    selfDots->setObjectName(QStringLiteral("SpeedButton2"));
    selfDots->setText(QStringLiteral("..."));
    auto *titles = new QToolButton(own);
    titles->setObjectName(QStringLiteral("BBtn_SelfField"));
    titles->setText(QStringLiteral("修改自定义标题"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(selfDots);
    buttons->addWidget(titles);
    buttons->addStretch(1);
    third->addRow(buttons);
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    columns->addLayout(third, 2);
    PageContract_Edit->addTab(own, QStringLiteral("自定义"));
    TaSExtraInfo = own;
    body()->addWidget(PageContract_Edit, 1);
    customTitles(titles);
    // Kept for prepareOnce, which attaches the lookup window to it. That cannot happen here, since
    // the list number depends on the kind and the kind may still change.
    m_selfDots = selfDots;

    PCtrl_Botm = new QTabWidget(this);
    PCtrl_Botm->setObjectName(QStringLiteral("PCtrl_Botm"));
    CBB_sMemo = new QPlainTextEdit(PCtrl_Botm);
    CBB_sMemo->setObjectName(QStringLiteral("CBB_sMemo"));
    PCtrl_Botm->addTab(CBB_sMemo, QStringLiteral("备注"));
    PCtrl_Botm->addTab(attachmentPanel(), QStringLiteral("附件"));
    PCtrl_Botm->setMaximumHeight(120);
    body()->addWidget(PCtrl_Botm);
    m_clauses->build();
    m_lists->build();
    m_parties->build();
    PageContract_Edit->setCurrentWidget(m_parties->TabSheet3);
    // Connected last: adding the first tab and choosing the current one also emit currentChanged,
    // which would load lists and recalculate while the form is still being built.
    connect(PageContract_Edit, &QTabWidget::currentChanged, this, &ContractEditor::PageContract_EditChange);
}

void ContractEditor::declareFields()
{
    // Each column once, with the control that shows it; the store writes
    // the columns the database's version keeps.
    QHash<QString, QWidget *> controls;
    // Collects controls under the column name hidden in their object name, in lower case. These
    // two pages are searched; controls placed elsewhere are added by hand below.
    for (const QWidget *page : std::initializer_list<const QWidget *>{Pnl_Print, m_parties->TabSheet3}) {
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if (qobject_cast<QLabel *>(w))
                continue;   // the captions
            const QString name = w->objectName();
            const int bar = name.indexOf(QLatin1Char('_'));
            // The part after the first underscore must begin with a lower-case letter: Edt_sNo
            // gives the key sno, while SBtn_ComName is passed over because of its capital C.
            if (bar > 0 && name.size() > bar + 1 && name.at(bar + 1).isLower())
                controls.insert(name.mid(bar + 1).toLower(), w);
        }
    }
    // These lie outside the two searched pages. Their key is also the text after the underscore,
    // but a capital is accepted here, so Lbl_ProMoney becomes promoney.
    for (QWidget *w : {static_cast<QWidget *>(CBB_sConObject), static_cast<QWidget *>(CBB_sMoneyType),
                       static_cast<QWidget *>(CBB_sConSummary), static_cast<QWidget *>(CBB_sMemo),
                       static_cast<QWidget *>(Edt_sMarketmiss), static_cast<QWidget *>(Lbl_ProMoney),
                       static_cast<QWidget *>(Lbl_fbusinmoney), static_cast<QWidget *>(Lbl_fGrossprofit)})
        controls.insert(w->objectName().section(QLatin1Char('_'), 1).toLower(), w);
    for (int i = 0; i < 10; ++i)
        controls.insert(QStringLiteral("sself%1").arg(i + 1), CBB_sSelf[i]);
    // The salesman's combo is named after sResponPeople but is stored in the column sReserve1, so
    // the name rule above cannot find it.
    controls.insert(QStringLiteral("sreserve1"), Cbb_sResponPeople);
    // The high number takes the place of the data version, so fields are declared without regard
    // to the version of the open database. beforeWrite later narrows them with the session's real
    // version.
    for (const QString &column : ContractStore::columns(*m_kind, 9999)) {
        if (column == QLatin1String("sConType")) {
            // The function reads m_kind when it is called, so a kind chosen later in rolesApplied
            // is the one used, although the field is declared while the sales kind is set.
            field(column, nullptr).computed([this] { return m_kind->kindText; });
            continue;
        }
        QWidget *control = controls.value(column.toLower());
        // A column without a control means that an object name and a column name no longer match.
        // Debug builds stop here and name the column.
        Q_ASSERT_X(control, "ContractEditor", qPrintable(column));
        EditorField &f = field(column, control);
        // Must come before the test for a leading f, which fMoney would also meet; that branch
        // gives no title. The other columns starting with f are amounts too and begin at 0.
        if (column == QLatin1String("fMoney"))
            f.title(QStringLiteral("合同金额")).startsAs(QStringLiteral("0")).money();
        else if (column.startsWith(QLatin1Char('f')))
            f.startsAs(QStringLiteral("0")).money();
        else if (column == QLatin1String("dDate"))
            f.title(QStringLiteral("录入日期")).today();
        else if (column == QLatin1String("shabitus"))
            f.startsAs(QStringLiteral("进行中"));
        else if (column == QLatin1String("sJudge"))
            f.startsAs(kUnaudited);
        else if (column == QLatin1String("sWritePeople") || column == QLatin1String("sReserve1"))
            f.currentUser();
    }
    // The links are those of the sales kind for both kinds, because the real kind is not known
    // yet. For a purchase contract beforeWrite takes the marketing plan link out again.
    for (int link : ContractStore::links(ContractKind::salesKind()))
        parentLink(link);
}

// ---- showing, loading, new -------------------------------------------------------------

void ContractEditor::prepareOnce()
{
    // Called for every new or loaded record but does its work once. It waits until then because it
    // needs the final kind and the user's rights, which the constructor does not have.
    if (m_prepared)
        return;
    m_prepared = true;
    const bool sales = m_kind->sales;
    LookupLists::fillUserCombo(Cbb_sWritePeople, 1);
    // The user list goes to the representative of our own side: party B in a sales contract, party
    // A in a purchase contract. That is the side opposite to counterpartName.
    LookupLists::fillUserCombo(sales ? Edt_sServiceRepresent : Edt_sConsignRepresent, 0);
    SBtn_sServiceRep->setVisible(sales);
    SBtn_sConRep->setVisible(!sales);
    Lbl_sMarketmiss->setVisible(sales);
    // Hides the parent widget, which takes the plan's text box and its button away together.
    Edt_sMarketmiss->parentWidget()->setVisible(sales);
    // The option lists come with "载入选项" (the user-defined ones of the
    // kind); the first user-defined combo has its lookup-list window.
    for (int i = 0; i < 10; ++i)
        lookup(CBB_sSelf[i], m_kind->userFieldsType, i == 0 ? m_selfDots : nullptr, false);
    lookup(CBB_sConObject, ContractObjects, nullptr, false);
    lookup(CBB_sPayWay, PaymentWays, nullptr, false);
    lookup(CBB_sMoneyType, Currencies, nullptr, false);
    // The bank columns come with version 1006.
    const bool bank = session().DataStructureVersion > ContractStore::BankColumnsVersion;
    // findChild compares names exactly, including the capital D in EDt_sTaxNoJF. The controls must
    // exist under these names, and afterLoad uses the same list.
    for (const char *name : {"Edt_sBankNameJF", "Edt_sBankNoJF", "EDt_sTaxNoJF", "Edt_sBankNameYF", "Edt_sBankNoYF",
                             "Edt_sTaxNoYF"})
        m_parties->TabSheet3->findChild<QLineEdit *>(QLatin1String(name))->setEnabled(bank);
    // Costs are shown only with the cost right; they are computed anyway.
    const bool cost = granted(RightsText, CostRight, true);
    Lbl_Con_MlR->setVisible(cost);
    Lbl_Con_MlR->setToolTip(sales ? QStringLiteral("双击鼠标重新核算，销售合同毛利=合同金额-产品成本-商务费用")
                                  : QStringLiteral("双击鼠标重新核算，采购合同毛成本=合同金额+商务费用"));
    frame()->ShowCost = cost ? 1 : 0;
    frame()->ModuleNo = m_kind->moduleNo;
    frame()->RightsText = RightsText;
    // Settlements are managed by those whose module tree has them.
    const bool settles
        = (Rights::inTree(m_kind->settlementModule, 0)
           || Rights::inTree(sales ? Module::SalesContractSettlement : Module::PurchaseContractSettlement, 0));
    // Exactly one of the two is shown. PageContract_EditChange takes a hidden Pnl_Pay as the sign
    // not to load the settlement list.
    m_lists->Pnl_Pay->setVisible(settles);
    m_lists->Lbl_PayNotAllowed->setVisible(!settles);
    m_products->SBtn_AddSelCh->setVisible(sales);
    m_products->SBtn_InportFromSaleBill->setVisible(!sales
                                                    && session().ExtendedLineMode == ProductModules::ExtendedLines);
    BillFormParts::showDiscountBox(m_products->CHB_showzkj);
    // The extended grid is set up from the kind's own line table and line module, the classic one
    // from the contract's module number alone.
    if (session().ExtendedLineMode == ProductModules::ExtendedLines)
        frame()->InitExtendedGrid(m_kind->lineTable, m_kind->lineModule, 0);
    else
        frame()->InitClassicGrid(m_kind->moduleNo, 0);
    setWindowTitle(QStringLiteral("编辑") + m_kind->kindText);
}

// Resets what the previous record left behind: lock, amount in words, lines, pending contacts and
// the mark for unsaved clauses. The figures are calculated at the end, when the lines and parties
// are in place.
void ContractEditor::afterNewRecord()
{
    prepareOnce();
    m_productsTabOpened = false;
    Lbl_SaveHit->hide();
    Cbb_sConType->setCurrentIndex(-1);
    // The default name is the one saved with SBtn_ComNameClick, kept separately for each kind
    // through its settings key. If none is saved, the text of the kind is used.
    QString name = UserSettings::read(m_kind->defaultNameKey).trimmed();
    Edt_sName->setText(name.isEmpty() ? m_kind->kindText : name);
    CentreContractName();
    showAuditLock(false);
    Edt_sBigMoney->clear();
    bindLines(0, m_kind->lineTable, m_kind->lineModule);
    m_pendingContacts.clear();
    m_unsavedClauses = false;
    // "新增" may keep the clauses shown, to be stored for the new contract.
    m_clauses->LoadClauses(!m_firstNew && m_clauses->CHB_NewAndConlit->isChecked() ? -2 : -1);
    // This list is loaded here only if its page is in front; otherwise PageContract_EditChange
    // loads it when the user turns to that page.
    if (PageContract_Edit->currentWidget() == m_lists->TaS_Business)
        m_lists->LoadBusinessList(0);
    // A new contract opened from a partner takes its party from it; "新增"
    // starts without links and loads the option lists once.
    if (m_firstNew) {
        m_firstNew = false;
        if (parentId(Module::Supplier) > 0)
            m_parties->FillPartyFromPartner(parentId(Module::Supplier), Module::Supplier);
        if (parentId(Module::Customer) > 0)
            m_parties->FillPartyFromPartner(parentId(Module::Customer), Module::Customer);
        if (parentId(Module::Dealer) > 0)
            m_parties->FillPartyFromPartner(parentId(Module::Dealer), Module::Dealer);
    }
    // isHidden tells whether the button itself was hidden, even while the whole form is not yet on
    // screen; isVisible would be false then. The click handler hides the button, so later new
    // records skip this.
    if (!Sbtn_InBaInfo->isHidden())
        Sbtn_InBaInfoClick();
    setCaption(false);
    setWindowTitle(QStringLiteral("编辑") + m_kind->kindText);
    // Emptied first because RecalcContractSums leaves m_figures untouched when it fails; the
    // previous contract's figures would otherwise remain.
    m_figures = {};
    RecalcContractSums();
}

void ContractEditor::afterLoad(const QVariantMap &row)
{
    prepareOnce();
    // Once a record has been loaded, a later new contract no longer counts as the form's first: it
    // takes no party from a partner and may keep the clauses shown.
    m_firstNew = false;
    m_productsTabOpened = false;
    // QVariantMap keys are case-sensitive while the spelling of column names may vary, so the row
    // is searched without regard to case. A missing column gives an invalid value, which reads as
    // empty text.
    auto value = [&row](const char *column) {
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            if (it.key().compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    Cbb_sConType->setCurrentIndex(Cbb_sConType->findText(value("sConType").toString()));
    // A purchase contract has no marketing plan; -1 stands for no link.
    if (!m_kind->sales)
        setParentId(Module::MarketingPlan, -1);
    // Without the bank columns a loaded record has no values for these boxes, so they are cleared
    // rather than left with text from before.
    if (session().DataStructureVersion <= ContractStore::BankColumnsVersion) {
        for (const char *name : {"Edt_sBankNameJF", "Edt_sBankNoJF", "EDt_sTaxNoJF", "Edt_sBankNameYF",
                                 "Edt_sBankNoYF", "Edt_sTaxNoYF"})
            m_parties->TabSheet3->findChild<QLineEdit *>(QLatin1String(name))->clear();
    }
    const QString currency = value("sMoneyType").toString();
    if (auto *c = frame()->findChild<QComboBox *>(QStringLiteral("CBB_MoneyType")); c && !currency.isEmpty())
        c->setCurrentText(currency);
    // Called directly because QLineEdit emits textChanged only when the text differs: two
    // contracts with the same amount would otherwise not refresh the amount in words.
    amountChanged();
    bindLines(RecordId, m_kind->lineTable, m_kind->lineModule);
    m_pendingContacts.clear();
    m_clauses->LoadClauses(RecordId);
    // The lock follows the stored value in the row, not the combo, whose list might lack that
    // text.
    showAuditLock(value("sJudge").toString().trimmed() == kAudited);
    CentreContractName();
    setCaption(false);
    RecalcContractSums();
}

// Shows the audited mark and, for a user without the audit right, disables both Save and the audit
// combo. With the right both stay usable, but checkFirst still refuses a save until the state is
// set back.
void ContractEditor::showAuditLock(bool locked)
{
    m_settingJudge = true;
    // Remembers the state that counts as accepted; Cbb_sJudgeChange compares each choice with it
    // and can return to it.
    m_shownJudge = Cbb_sJudge->currentText();
    m_settingJudge = false;
    Img_sJudge->setVisible(locked);
    const bool mayUnlock = !locked || granted(RightsText, AuditRight, true);
    SBtn_Save->setEnabled(mayUnlock);
    Cbb_sJudge->setEnabled(mayUnlock);
    // The product buttons and the lines stay clickable: each refuses with
    // the lock message, so the user learns why.
}

void ContractEditor::setCaption(bool afterSave)
{
    const QString side = m_kind->sales ? QStringLiteral(" 甲方：")
                                       : (afterSave ? QStringLiteral(" 乙方: ") : QStringLiteral(" 乙方："));
    setWindowTitle((afterSave ? QStringLiteral("编辑") : QString()) + m_kind->kindText + side + counterpartName());
}

// The other side of the contract: party A for a sale, party B for a purchase. It appears in the
// window title and is also passed along with the lines in lineArgs.
QString ContractEditor::counterpartName() const
{
    return (m_kind->sales ? Edt_sConCompany : Edt_sServiceCompany)->text().trimmed();
}

void ContractEditor::CentreContractName()
{
    Edt_sName->setText(ContractText::centredName(Edt_sName->text()));
}

void ContractEditor::amountChanged()
{
    if (Edt_fMoney->text().trimmed().isEmpty()) {
        // Setting the text raises textChanged and so calls this method a second time; that inner
        // call writes the words for 0.00, hence the return.
        Edt_fMoney->setText(QStringLiteral("0.00"));
        return;
    }
    // Text that is not an amount, such as a half-typed one, leaves the words as they are.
    // checkBeforeSave refuses to store it.
    if (const std::optional<MoneyAmount::Cents> cents = MoneyAmount::parse(Edt_fMoney->text()))
        Edt_sBigMoney->setText(amountInWords(*cents));
}

QString ContractEditor::amountText() const
{
    return Edt_fMoney->text().trimmed();
}

void ContractEditor::Sbtn_InBaInfoClick()
{
    WaitCursor wait;
    fillLookups(true);
    // The hidden button also serves as the mark that the option lists have been loaded;
    // afterNewRecord looks at it.
    Sbtn_InBaInfo->hide();
}

void ContractEditor::SBtn_sMarketmissClick()
{
    if (!m_kind->sales)
        return;
    // Captions, columns and widths are parallel lists of five entries each and must be changed
    // together. The condition ends in AND because it is joined to a further one.
    const Picked p = pickRecord({Module::MarketingPlan, QStringLiteral("状态,营销计划任务,开始日期,结束日期,计划编号"),
                                 QStringLiteral("sHabitus,sName,dBegdate,dEnddate,sNo"), QStringLiteral("进行的营销计划"),
                                 QStringLiteral(" (shabitus='进行中') AND "), QStringLiteral("86,188,90,90,108"), 0,
                                 QStringLiteral("1")});
    // A cancelled pick clears the plan: that is how a contract leaves it.
    Edt_sMarketmiss->setText(p.id > 0 ? p.names : QString());
    setParentId(Module::MarketingPlan, p.id > 0 ? p.id : -1);
}

void ContractEditor::SBtn_ComNameClick()
{
    const QString name = Edt_sName->text().trimmed();
    if (name.isEmpty()) {
        Dialogs::info(QStringLiteral("请先录入要保存的合同名称"));
        return;
    }
    // Stored under the kind's own key, so sales and purchase contracts keep separate defaults;
    // afterNewRecord reads it back.
    UserSettings::write(m_kind->defaultNameKey, name);
    Dialogs::info(QStringLiteral("下次新增将默认此名称：") + name);
}

// ---- audit -----------------------------------------------------------------------------

bool ContractEditor::audited() const
{
    // This is the state on screen, which can differ from the stored one. Callers that must be sure
    // also ask ContractStore::lockRefusal.
    return Cbb_sJudge->currentText().trimmed() == kAudited;
}

// A change of state on a stored contract is written to the database at once, without waiting for
// Save. Each refusal or failure puts the combo back, so the screen does not claim a state that was
// not stored.
void ContractEditor::Cbb_sJudgeChange()
{
    const QString chosen = Cbb_sJudge->currentText().trimmed();
    if (chosen == m_shownJudge.trimmed())
        return;
    auto back = [this](const QString &text) {
        m_settingJudge = true;
        Cbb_sJudge->setCurrentText(text);
        m_settingJudge = false;
    };
    if (chosen == kAudited) {
        if (!granted(RightsText, AuditRight, true)) {
            Dialogs::info(QStringLiteral("您没有合同审核权限，请到辅助系统之用户授权！"));
            back(kUnaudited);
            return;
        }
        // The state is written straight to the record's row, so the contract must have been saved
        // and have an id.
        if (RecordId <= 0) {
            Dialogs::info(kUnsaved);
            back(kUnaudited);
            return;
        }
        // A name already in the auditor box is kept and the user is asked to confirm. With the box
        // empty, the current user becomes the auditor and neither the question nor the closing
        // message appears.
        QString auditor = Edt_sReserve2->text().trimmed();
        const bool ask = !auditor.isEmpty();
        if (ask && !Dialogs::okOrCancel(QStringLiteral("您要设为[已审核](锁定)吗?保存后,如果您没有[解除审核]权限,将不能修改保存此记录!"),
                                        QStringLiteral("提示-审核(锁定)?"))) {
            back(kUnaudited);
            return;
        }
        if (auditor.isEmpty())
            auditor = session().CurrentUserName;
        // The database comes first; auditor, mark and remembered state change only after it has
        // succeeded.
        const StoreResult r = ContractStore::setAuditState(*m_kind, RecordId, kAudited, auditor);
        if (!r.ok()) {
            Dialogs::info(QStringLiteral("访问数据出现错误！"));
            back(m_shownJudge);
            return;
        }
        Edt_sReserve2->setText(auditor);
        m_shownJudge = kAudited;
        Img_sJudge->show();
        // Taken after the controls have changed, so that the state just stored is not counted as
        // an unsaved edit.
        takeEditSnapshot();
        if (ask)
            Dialogs::info(QStringLiteral("已经审核(锁定)！"));
        return;
    }
    // Lifting the audit also clears the auditor. The right is not asked again here, since
    // showAuditLock disables the combo for users who lack it.
    if (chosen == kUnaudited && RecordId > 0) {
        const StoreResult r = ContractStore::setAuditState(*m_kind, RecordId, kUnaudited, QString());
        if (!r.ok()) {
            Dialogs::info(QStringLiteral("访问数据出现错误！"));
            back(m_shownJudge);
            return;
        }
        Edt_sReserve2->clear();
        m_shownJudge = kUnaudited;
        Img_sJudge->hide();
        SBtn_Save->setEnabled(true);
        takeEditSnapshot();
        Dialogs::info(QStringLiteral("已经解除锁定-未审核！"));
        return;
    }
    // Reached for other states and for an unsaved contract set to unaudited. Nothing is written
    // now; the value goes out with the next save as an ordinary field.
    m_shownJudge = chosen;
}

bool ContractEditor::refuseWhenLocked()
{
    // The state on screen, and the stored one (a colleague may have
    // audited the contract meanwhile).
    StoreResult r = audited() ? StoreResult::refused(ContractStore::lockMessage())
                              : ContractStore::lockRefusal(*m_kind, RecordId);
    if (r.ok())
        return false;
    // A refusal carries its own text for the user; other outcomes are failures to read the state
    // and go through tell. In both cases the answer is true and the caller must stop.
    if (r.outcome == StoreResult::Refused)
        Dialogs::info(r.text);
    else
        tell(r);
    return true;
}

bool ContractEditor::refuseUnsaved()
{
    // As in refuseWhenLocked, true means that the user has been told and the caller must stop.
    if (RecordId > 0)
        return false;
    Dialogs::info(kUnsaved);
    return true;
}

// ---- saving ----------------------------------------------------------------------------

bool ContractEditor::checkFirst()
{
    // Looks only at the screen; checkBeforeSave asks the database again, where a colleague may
    // have changed the state.
    if (audited()) {
        Dialogs::info(ContractStore::lockMessage(), QStringLiteral("提示-已审核(锁定中)"));
        return false;
    }
    return true;
}

bool ContractEditor::checkBeforeSave()
{
    const StoreResult stored = ContractStore::lockRefusal(*m_kind, RecordId);
    if (!stored.ok()) {
        if (stored.outcome == StoreResult::Refused)
            Dialogs::info(stored.text, QStringLiteral("提示-已审核(锁定中)"));
        else
            tell(stored);
        return false;
    }
    struct Required { QWidget *control; const char *message; };
    // Checked in this order, and the first empty control ends the save with its message. The party
    // required is our own side, so the last entry depends on the kind.
    const Required required[] = {
        {Edt_sNo, "合同编号不能为空"},
        {CBB_shabitus, "合同状态不能为空"},
        {Edt_sName, "请您录入合同名称，例如：XX公司销售合同"},
        {Cbb_sSortName, "合同类别不能为空"},
        {m_kind->sales ? Edt_sServiceCompany : Edt_sConCompany, m_kind->sales ? "请选择合同乙方" : "请选择合同甲方"}};
    for (const Required &r : required) {
        if (RecordEditor::shownText(r.control).trimmed().isEmpty()) {
            Dialogs::info(QString::fromUtf8(r.message));
            if (r.control == Edt_sName)
                Edt_sName->setFocus();
            return false;
        }
    }
    // Must come before the comparison below: two texts that are not amounts both parse to nothing
    // and would count as equal.
    if (!MoneyAmount::parse(amountText())) {
        Dialogs::info(ContractSums::notANumber());
        return false;
    }
    // The totals are compared only if the products page was opened for this record; both load and
    // new reset the flag. Someone who edits only the header is not asked.
    if (m_productsTabOpened) {
        const QString total = frame()->lines()->GetTotal(3);
        // Compares cents, not text, so a total of 100.00 matches an entered 100: both are 10000.
        // If the user declines the replacement, the entered amount is saved.
        if (MoneyAmount::parse(total) != MoneyAmount::parse(amountText())
            && Dialogs::confirm(QStringLiteral("产品折后总额[") + total + QStringLiteral("]不等于合同金额[") + amountText()
                                    + QStringLiteral("]是否用折后总额替换产品金额？确认：[Yes]替换,[No]不替换"),
                                QStringLiteral("提示："))) {
            takeAmountFromLines();
        }
    }
    if (Cbb_sResponPeople->currentText().trimmed().isEmpty()
        && Dialogs::confirm(QStringLiteral("您没有录入[业务员],录入人[") + Cbb_sWritePeople->currentText()
                            + QStringLiteral("]替代?选[Yes]录入人替代,选[No]不录入业务员")))
        Cbb_sResponPeople->setCurrentText(Cbb_sWritePeople->currentText());
    ModuleTraitsRegistry::tellOldData(m_kind->moduleNo);
    // Noted now because after the save the record is no longer new. afterSave reads the flag and
    // offers to store the clauses, which need the contract's id.
    if (isNewRecord() && m_clauses->SG_Main->clauseCount() > 0)
        m_unsavedClauses = true;
    // The number is checked for duplicates only on a new contract; if the user does not accept a
    // duplicate, the save stops.
    if (isNewRecord() && !BillFormParts::askDuplicateNumber(Edt_sNo, m_kind->table, m_kind->moduleNo))
        return false;
    // The figures stored with the contract are those of this moment; a
    // failed read stops the save rather than storing stale figures.
    return RecalcContractSums();
}

// Header values handed over with the product lines, read from the screen at the moment of saving.
// Here sortInfo carries the contract number and reserve2 the counterpart.
LineSaveArgs ContractEditor::lineArgs() const
{
    LineSaveArgs a;
    a.reserve2 = counterpartName();
    a.date = DTP_dDate->dateTime();
    a.sortName = Cbb_sSortName->currentText();
    a.sortNo = Lbl_sSortNo->text();
    a.sortInfo = Edt_sNo->text().trimmed();
    return a;
}

void ContractEditor::beforeWrite(RecordSave &save)
{
    // Only the columns the database keeps, and the plan link only for a
    // sales contract.
    const QStringList kept = ContractStore::columns(*m_kind, session().DataStructureVersion);
    // declareFields bound columns that an older database may lack; writing one of them would fail,
    // so the list is reduced to those of the session's version.
    QList<RecordField> fields;
    for (const RecordField &f : store().fields()) {
        if (kept.contains(f.column))
            fields << f;
    }
    store().setFields(fields);
    if (!m_kind->sales)
        save.parentLinks.remove(Module::MarketingPlan);
    ContractStore::Children children;
    children.lines = frame()->lines();
    children.lineArgs = lineArgs();
    // The number of a new contract depends on its id, which exists only during the write, so a
    // function is passed instead of a finished text.
    children.numberOf = [this](int id) { return numberOfNewId(id); };
    children.contacts = m_pendingContacts;
    if (Edt_sNo->text().trimmed().isEmpty())
        save.newNumber = children.numberOf;
    // Copied before the child writer can touch the lines, so that a failed save can return them to
    // their state before the attempt.
    m_lineState = frame()->lines()->saveState();
    save.alsoWrite = ContractStore::childWriter(*m_kind, children, Edt_sNo->text());
}

void ContractEditor::saveFailed(const StoreResult &r)
{
    // A save can fail before beforeWrite has made a copy, so it is tested first. Dropping it
    // afterwards keeps a later failure from restoring an outdated state.
    if (m_lineState)
        frame()->lines()->restoreState(m_lineState);
    m_lineState.reset();
    LineDocumentEditor::saveFailed(r);
}

void ContractEditor::afterSave(bool)
{
    m_lineState.reset();
    // The waiting contacts went out with this save; keeping them would send them again with the
    // next one.
    m_pendingContacts.clear();
    Lbl_SaveHit->setText(QStringLiteral("合同信息已保存"));
    showAuditLock(audited());
    // The clauses can be stored only now that the contract has an id. If the user answers No, the
    // flag stays set and the next save asks again.
    if (m_unsavedClauses
        && Dialogs::confirm(QStringLiteral("您还未保存合同相关条款？选择[Yes]保存，选择[No]放弃"))) {
        m_clauses->SBtn_ItemsSavClick();
        m_unsavedClauses = false;
    }
    setCaption(true);
}

RecordEditor::Message ContractEditor::afterSaveMessage() const
{
    Message m;
    m.text = DTP_dDate->date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + session().CurrentUserDbName
             + QLatin1Char(' ') + CBB_shabitus->currentText() + QLatin1Char('[') + Cbb_sJudge->currentText()
             + QLatin1Char(']') + m_kind->kindText + QLatin1Char('[') + Edt_sNo->text() + QStringLiteral("] 甲方:")
             + Edt_sConCompany->text() + QStringLiteral(" 乙方：") + Edt_sServiceCompany->text();
    return m;
}

// ---- lines -----------------------------------------------------------------------------

void ContractEditor::takeAmountFromLines()
{
    // Setting the text also refreshes the amount in words through amountChanged; the figures must
    // be recalculated separately because they depend on the amount.
    Edt_fMoney->setText(frame()->lines()->GetTotal(3));
    RecalcContractSums();
}

// ---- figures ---------------------------------------------------------------------------

bool ContractEditor::RecalcContractSums()
{
    const ProductLineModel *m = frame()->lines();
    // Works from the amount on screen, the totals of the current lines and the contacts still
    // waiting, so the result covers input that has not been saved.
    const ContractFigures f = ContractSums::recalc(*m_kind, RecordId, amountText(), m->costTotal(),
                                                   m->discountedTotal(), session().DataStructureVersion,
                                                   m_pendingContacts);
    // On failure the controls and m_figures keep their former values, and false makes
    // checkBeforeSave stop the save.
    if (!f.ok) {
        Dialogs::info(f.error);
        return false;
    }
    Edt_sHavePay->setText(MoneyAmount::text(f.settled(*m_kind)));
    // The settled sum is set in either case; cost, business expenses and result change only when
    // the full figures were worked out. The labels are filled even without the cost right, since
    // their values are stored.
    if (f.full) {
        Lbl_fbusinmoney->setText(MoneyAmount::text(f.business));
        Lbl_ProMoney->setText(MoneyAmount::text(f.productCost));
        Lbl_fGrossprofit->setText(MoneyAmount::text(f.result));
        Lbl_Con_MlR->setText(f.summary(*m_kind));
    }
    m_figures = f;
    return true;
}

void ContractEditor::PageContract_EditChange(int index)
{
    // Lists are loaded when their page comes to the front, so they show the current record and
    // opening the form stays quick. An index of -1 gives a null page, which matches none of the
    // branches.
    QWidget *page = PageContract_Edit->widget(index);
    if (page == m_clauses->TaSPayInfo)
        m_clauses->LoadClauses(RecordId);
    else if (page == m_products->Tab_Products)
        m_productsTabOpened = true;
    else if (page == m_lists->TaS_Progress)
        m_lists->LoadProgressList(RecordId);
    else if (page == m_lists->TbS_ConChange)
        m_lists->LoadChangeList(RecordId);
    else if (page == m_lists->Tas_Pay && !m_lists->Pnl_Pay->isHidden())
        m_lists->LoadSettlementList(RecordId);
    else if (page == TaSExtraInfo)
        CustomTitles::apply(ModuleNo, this, 1);
    else if (page == m_lists->TaS_Business)
        m_lists->LoadBusinessList(RecordId);
    // Runs after every page change, whichever page it is, so the summary also takes in changes
    // made on the page just left.
    RecalcContractSums();
}

bool ContractEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Lbl_Con_MlR && event->type() == QEvent::MouseButtonDblClick)
        RecalcContractSums();
    // The double click is passed on too, because the base class may watch the same events;
    // returning true here would swallow it.
    return LineDocumentEditor::eventFilter(watched, event);
}
