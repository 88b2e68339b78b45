/*
 * Builds and drives the window in which one partner record is edited, on top of RecordEditor,
 * whose hooks it overrides. The constructor creates the controls, then ties columns to them, then
 * connects signals, because both later steps need the controls to exist. rolesApplied settles
 * table and pick lists for the partner's kind; afterNewRecord or afterLoad prepares the controls
 * for a record; checkBeforeSave, beforeWrite and afterSave accompany a save. They share RecordId,
 * the shown contact's id, the accepted audit index, the stored entry date and the snapshot
 * m_clean, against which unsaved edits are detected.
 */
#include "partnereditor.h"

#include "customermodules.h"
#include "partnercontacts.h"
#include "partnerstore.h"
#include <clock.h>
#include <provincecities.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <dialogs.h>
#include <clickwatcher.h>
#include <optionaldateedit.h>
#include <mainwindowhost.h>
#include <session.h>
#include <sqlquery.h>
#include <storeresultnotice.h>
#include <waitcursor.h>
#include <coremodules.h>
#include <usersettings.h>
#include <lookupcombofill.h>
#include <rights.h>
#include <rightsstring.h>
#include <attachments.h>
#include <gridtools.h>
#include <customtitles.h>

namespace {
// These texts are decoded with fromUtf8 where they are used; fromLatin1, which serves for the
// object names, would garble them.
const char *const kStages[] = {"筛选阶段", "跟单阶段", "商机阶段", "订单阶段", "放弃阶段"};
// Indexed by the loop in buildCustomPage, so the number of titles must match its bound of ten.
const char *const kSelfTitles[] = {"自定义一：", "自定义二：", "自定义三：", "自定义四：", "自定义五：",
                                   "自定义六：", "自定义七：", "自定义八：", "自定义九：", "自定义十："};

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// With NoInsert, a text typed and confirmed with Enter stays in the edit field and is not added to
// the choices.
QComboBox *comboBox(QWidget *parent, const char *name, bool editable = true)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QToolButton *dots(QWidget *parent, const QString &name)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    return b;
}

// Puts a control and its button into one cell that a grid can place as a single widget. The cell
// is created under the control's current parent, so the control must already sit on its page; the
// layout then moves both widgets into the cell.
QWidget *withButton(QWidget *control, QWidget *button)
{
    auto *cell = new QWidget(control->parentWidget());
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(control, 1);
    row->addWidget(button);
    return cell;
}

QLabel *caption(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(objectName);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Creates a flat list with whole-row selection, used for the contacts, the business contacts and
// the quotes.
QTreeWidget *listView(QWidget *parent, const char *name, const QStringList &columns)
{
    auto *lv = new QTreeWidget(parent);
    lv->setObjectName(QString::fromLatin1(name));
    lv->setColumnCount(columns.size());
    lv->setHeaderLabels(columns);
    lv->setRootIsDecorated(false);
    lv->setAlternatingRowColors(true);
    lv->setSelectionBehavior(QAbstractItemView::SelectRows);
    // itemEntered is emitted only while mouse tracking is on, so the row tips depend on this line.
    lv->setMouseTracking(true);
    // Each row tells all its columns as its tip.
    QObject::connect(lv, &QTreeWidget::itemEntered, lv, [lv](QTreeWidgetItem *item) {
        // The tip is put on each column, so it appears wherever the pointer rests in the row. It
        // is rebuilt on entering the row and thus follows later changes to the cells.
        for (int c = 0; c < lv->columnCount(); ++c)
            item->setToolTip(c, GridTools::itemText(lv, item).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    });
    return lv;
}
} // namespace

// The customer table and module passed to the base are starting values; rolesApplied replaces the
// table once the partner's real kind is known.
PartnerEditor::PartnerEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlcustomercom"), Module::Customer, parent)
{
    setObjectName(QStringLiteral("FmCustomer_Edit"));
    setWindowTitle(QStringLiteral("编辑单位信息"));
    // No printout: the frame's print panel stays out of sight.
    Sbtn_Print->hide();
    Pnl_Print->hide();
    // The pages come after the header because they are created as children of the two tab widgets
    // made in buildHeader.
    buildHeader();
    buildBasicPage();
    buildRegisterPage();
    buildCustomPage();
    buildContactsPage();
    buildLowerPages();
    // Needs the controls of all pages, so it follows the last of the build calls.
    declareFields();
    wireRules();
    setCategoryMessage(QStringLiteral("类别不能为空"));
    setSaveReport(SaveReport::Label);
    setSaveFailureMessage(QStringLiteral("保存数据操作失败！-保客户单位信息！"));
    setResultOnSave(true);
    PgeCol_Customer->setCurrentIndex(0);
    Pctrl_Bottom->setCurrentIndex(0);
    resize(860, 680);
}

QString PartnerEditor::recordName() const
{
    return Edt_sName->text();
}

// Fills the tool bar and the head row and creates the two tab widgets, upper and lower, that the
// other build methods add their pages to.
void PartnerEditor::buildHeader()
{
    Sbtn_InBaInfo = addToolButton(QStringLiteral("Sbtn_InBaInfo"), QStringLiteral("载入选项"));
    Sbtn_InBaInfo->setToolTip(QStringLiteral("载入可选信息"));
    autoMessageBox(QStringLiteral("发消息给"));
    CHB_AutoMsgRmd->setChecked(false);
    QWidget *recipients = recipientsPanel(QStringLiteral("qvmsgcomkh"));
    recipients->setObjectName(QStringLiteral("Pnl_Recipients"));
    recipients->setMaximumWidth(220);
    Pnl_Topc->layout()->addWidget(recipients);
    ChB_AtuoSameInfo = new QCheckBox(QStringLiteral("重复判断"), Pnl_Topc);
    ChB_AtuoSameInfo->setObjectName(QStringLiteral("ChB_AtuoSameInfo"));
    ChB_AtuoSameInfo->setToolTip(QStringLiteral("新增录入时，判断是否有重复记录"));
    Pnl_Topc->layout()->addWidget(ChB_AtuoSameInfo);

    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("No."), this));
    Edt_sNo->setMaximumWidth(180);
    head->addWidget(Edt_sNo);
    Lbl_sReserve1 = new QLabel(QStringLiteral("阶段类型："), this);
    Lbl_sReserve1->setObjectName(QStringLiteral("Lbl_sReserve1"));
    head->addWidget(Lbl_sReserve1);
    Cbb_sReserve1 = comboBox(this, "Cbb_sReserve1");
    for (const char *s : kStages)
        Cbb_sReserve1->addItem(QString::fromUtf8(s));
    head->addWidget(Cbb_sReserve1);
    CHb_NextBus = new QCheckBox(QStringLiteral("下次联系："), this);
    CHb_NextBus->setObjectName(QStringLiteral("CHb_NextBus"));
    head->addWidget(CHb_NextBus);
    DTP_dBegDateNext = new OptionalDateEdit(this);
    DTP_dBegDateNext->setObjectName(QStringLiteral("DTP_dBegDateNext"));
    head->addWidget(DTP_dBegDateNext);
    Lbl_NextDays = new QLabel(QStringLiteral("下次联系：0天后"), this);
    Lbl_NextDays->setObjectName(QStringLiteral("Lbl_NextDays"));
    head->addWidget(Lbl_NextDays);
    Lbl_LastBus = new QLabel(QStringLiteral("上次联系：天前"), this);
    Lbl_LastBus->setObjectName(QStringLiteral("Lbl_LastBus"));
    head->addWidget(Lbl_LastBus);
    head->addStretch(1);
    body()->addLayout(head);
    // The stage controls start hidden; showEvent reveals them when the partner is a customer and
    // the user's modules include the phone sales desk.
    Lbl_sReserve1->hide();
    Cbb_sReserve1->hide();

    PgeCol_Customer = new QTabWidget(this);
    PgeCol_Customer->setObjectName(QStringLiteral("PgeCol_Customer"));
    // The stretch factors 3 here and 2 for the lower tabs share spare height in that proportion.
    body()->addWidget(PgeCol_Customer, 3);
    Pctrl_Bottom = new QTabWidget(this);
    Pctrl_Bottom->setObjectName(QStringLiteral("Pctrl_Bottom"));
    body()->addWidget(Pctrl_Bottom, 2);
}

// Places a caption and its control as one pair, where each pair takes two grid columns. Pair 0
// with span 2 puts the caption in column 0 and stretches the control over 2 * 2 - 1 = 3 columns, 1
// to 3, so the next free pair is 2, starting at column 4. The grid must already be set on its
// page, since the caption takes its parent from it.
void PartnerEditor::gridField(QGridLayout *grid, int row, int pair, const QString &name, const QString &label,
                                 QWidget *w, int span)
{
    grid->addWidget(caption(grid->parentWidget(), QStringLiteral("Lbl_") + name, label), row, pair * 2);
    grid->addWidget(w, row, pair * 2 + 1, 1, span * 2 - 1);
}

// Creates an editable combo with a "..." button, registers both for the pick list of the given
// type and places them in the grid.
QComboBox *PartnerEditor::lookupField(QGridLayout *grid, const char *name, int type, int row, int pair,
                                         const QString &label)
{
    QWidget *page = grid->parentWidget();
    QComboBox *combo = comboBox(page, name);
    // Cuts the four characters of the prefix: "Cbb_sArea" gives "sArea", from which the names
    // "Sbtn_sArea" and "Lbl_sArea" are formed. A name passed in must therefore have a prefix of
    // exactly that length.
    const QString column = QString::fromLatin1(name).mid(4);
    QToolButton *d = dots(page, QStringLiteral("Sbtn_") + column);
    lookup(combo, type, d, false);
    gridField(grid, row, pair, column, label, withButton(combo, d));
    return combo;
}

// Lays out the main data in rows of three pairs. The counter row is advanced by the field that
// ends a line, so a field inserted or moved has to keep the row++ on the last one of its line.
void PartnerEditor::buildBasicPage()
{
    auto *page = new QWidget(PgeCol_Customer);
    page->setObjectName(QStringLiteral("Tab_Basic"));
    auto *grid = new QGridLayout(page);
    grid->setHorizontalSpacing(6);
    int row = 0;
    const auto put = [&](int r, int pair, const QString &name, const QString &label, QWidget *w, int span = 1) {
        gridField(grid, r, pair, name, label, w, span);
    };
    Edt_sName = lineEdit(page, "Edt_sName");
    put(row, 0, QStringLiteral("sName"), QStringLiteral("单位："), Edt_sName, 2);
    Edt_sSimpleName = lineEdit(page, "Edt_sSimpleName");
    put(row++, 2, QStringLiteral("sSimpleName"), QStringLiteral("企业简称："), Edt_sSimpleName);
    // Hidden and not placed in the grid: it merely carries the search key, which the name handlers
    // fill and declareFields ties to its column.
    Edt_sSpelling = lineEdit(page, "Edt_sSpelling");
    Edt_sSpelling->hide();
    // The category combo and its button exist before this page does. They are moved here first
    // because withButton creates its cell under the control's parent.
    Cbb_sSortName->setParent(page);
    Sbtn_sSortName->setParent(page);
    put(row, 0, QStringLiteral("sSortName"), QStringLiteral("类别："), withButton(Cbb_sSortName, Sbtn_sSortName));
    Edt_sPhone = lineEdit(page, "Edt_sPhone");
    put(row, 1, QStringLiteral("sPhone"), QStringLiteral("电话："), Edt_sPhone);
    Edt_sFax = lineEdit(page, "Edt_sFax");
    put(row++, 2, QStringLiteral("sFax"), QStringLiteral("传真："), Edt_sFax);
    Edt_sEmail = lineEdit(page, "Edt_sEmail");
    Edt_sEmail->setToolTip(QStringLiteral("双击发送邮件"));
    put(row, 0, QStringLiteral("sEmail"), QStringLiteral("邮件："), Edt_sEmail);
    Edt_sWeb = lineEdit(page, "Edt_sWeb");
    Edt_sWeb->setToolTip(QStringLiteral("双击访问网站"));
    put(row, 1, QStringLiteral("sWeb"), QStringLiteral("网址："), Edt_sWeb);
    Edt_sPostCode = lineEdit(page, "Edt_sPostCode");
    put(row++, 2, QStringLiteral("sPostCode"), QStringLiteral("邮编："), Edt_sPostCode);
    Edt_sAddress = lineEdit(page, "Edt_sAddress");
    put(row++, 0, QStringLiteral("sAddress"), QStringLiteral("地址："), Edt_sAddress, 3);
    Cbb_sCountry = lookupField(grid, "Cbb_sCountry", CustomerModules::Country, row, 0, QStringLiteral("国家："));
    // Provinces come from the built-in list of ProvinceCities and have no lookup button; the
    // matching cities are filled in when the province field loses focus.
    Cbb_sProvince = comboBox(page, "Cbb_sProvince");
    Cbb_sProvince->addItems(ProvinceCities::provinces());
    put(row, 1, QStringLiteral("sProvince"), QStringLiteral("省："), Cbb_sProvince);
    Cbb_sCity = comboBox(page, "Cbb_sCity");
    put(row++, 2, QStringLiteral("sCity"), QStringLiteral("市："), Cbb_sCity);
    Cbb_sArea = lookupField(grid, "Cbb_sArea", CustomerModules::Region, row, 0, QStringLiteral("所在地区："));
    Cbb_sZone = lookupField(grid, "Cbb_sZone", CustomerModules::Trade, row, 1, QStringLiteral("行业："));
    Cbb_sOringal = lookupField(grid, "Cbb_sOringal", CustomerModules::Source, row++, 2, QStringLiteral("来源："));
    CBB_sMainlm = comboBox(page, "CBB_sMainlm");
    SBtn_SetMainLm = new QToolButton(page);
    SBtn_SetMainLm->setObjectName(QStringLiteral("SBtn_SetMainLm"));
    SBtn_SetMainLm->setText(QStringLiteral("设为主联系人"));
    put(row, 0, QStringLiteral("sMainlm"), QStringLiteral("主联系人："), withButton(CBB_sMainlm, SBtn_SetMainLm));
    Cbb_sAttribution = lookupField(grid, "Cbb_sAttribution", CustomerModules::Attribution, row, 1,
                QStringLiteral("单位性质："));
    Cbb_sHonorStage = lookupField(grid, "Cbb_sHonorStage", CustomerModules::Credit, row++, 2, QStringLiteral("信誉："));
    Cbb_sImportant = lookupField(grid, "Cbb_sImportant", CustomerModules::Importance, row++, 0, QStringLiteral("重要："));
    // Columns 1, 3 and 5 hold the controls, so these share the extra width while the captions keep
    // theirs.
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);
    // After the last row++ the counter points one past the final line; that empty row takes the
    // spare height and keeps the fields at the top.
    grid->setRowStretch(row, 1);
    PgeCol_Customer->addTab(page, QStringLiteral("基本信息"));
}

// Lays out the registration and invoice data in two pairs per row, with fixed row numbers in place
// of a running counter.
void PartnerEditor::buildRegisterPage()
{
    auto *page = new QWidget(PgeCol_Customer);
    page->setObjectName(QStringLiteral("Tab_Register"));
    auto *grid = new QGridLayout(page);
    const auto put = [&](int r, int pair, const QString &name, const QString &label, QWidget *w, int span = 1) {
        gridField(grid, r, pair, name, label, w, span);
    };
    Edt_sLawMan = lineEdit(page, "Edt_sLawMan");
    put(0, 0, QStringLiteral("sLawMan"), QStringLiteral("法人："), Edt_sLawMan);
    Cbb_sBankName = lookupField(grid, "Cbb_sBankName", CustomerModules::Bank, 0, 1, QStringLiteral("开户银行："));
    Edt_sBankNo = lineEdit(page, "Edt_sBankNo");
    put(1, 0, QStringLiteral("sBankNo"), QStringLiteral("银行账号："), Edt_sBankNo);
    Edt_sTaxNo = lineEdit(page, "Edt_sTaxNo");
    // The invoice type shares the cell of the tax number, in the place where withButton otherwise
    // puts a button, and so has no caption of its own.
    Cbb_sTypeinvo = comboBox(page, "Cbb_sTypeinvo");
    lookup(Cbb_sTypeinvo, CustomerModules::InvoiceType, nullptr, false);
    put(1, 1, QStringLiteral("sTaxNo"), QStringLiteral("税    号："), withButton(Edt_sTaxNo, Cbb_sTypeinvo));
    Edt_sComInvo = lineEdit(page, "Edt_sComInvo");
    SBtn_sComInvo = new QToolButton(page);
    SBtn_sComInvo->setObjectName(QStringLiteral("SBtn_sComInvo"));
    SBtn_sComInvo->setText(QStringLiteral("发票抬头同单位名称"));
    put(2, 0, QStringLiteral("sComInvo"), QStringLiteral("开票抬头："), withButton(Edt_sComInvo, SBtn_sComInvo), 2);
    Edt_sNoManagLic = lineEdit(page, "Edt_sNoManagLic");
    put(3, 0, QStringLiteral("sNoManagLic"), QStringLiteral("营业执照："), Edt_sNoManagLic);
    Edt_fmarkmoney = lineEdit(page, "Edt_fmarkmoney");
    numericKeys(Edt_fmarkmoney, true, true);
    // Built by hand because a unit label, not a button, follows the amount.
    auto *money = new QWidget(page);
    auto *mrow = new QHBoxLayout(money);
    mrow->setContentsMargins(0, 0, 0, 0);
    mrow->addWidget(Edt_fmarkmoney, 1);
    mrow->addWidget(new QLabel(QStringLiteral("万"), money));
    put(3, 1, QStringLiteral("fmarkmoney"), QStringLiteral("注册资金："), money);
    Edt_smarkadd = lineEdit(page, "Edt_smarkadd");
    put(4, 0, QStringLiteral("smarkadd"), QStringLiteral("注册地址："), Edt_smarkadd, 2);
    SEdt_iemcount = lineEdit(page, "SEdt_iemcount");
    numericKeys(SEdt_iemcount, false, true);
    put(5, 0, QStringLiteral("iemcount"), QStringLiteral("人员规模："), SEdt_iemcount);
    Cbb_stradefame = lookupField(grid, "Cbb_stradefame", CustomerModules::Reputation, 5, 1, QStringLiteral("业内名气："));
    Edt_sceoname = lineEdit(page, "Edt_sceoname");
    put(6, 0, QStringLiteral("sceoname"), QStringLiteral("老总姓名："), Edt_sceoname);
    Cbb_smainwork = lookupField(grid, "Cbb_smainwork", CustomerModules::MainBusiness, 6, 1, QStringLiteral("主营："));
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(7, 1);
    PgeCol_Customer->addTab(page, QStringLiteral("登记信息"));
}

// Creates the ten free fields. Their pick lists are attached later, in rolesApplied, since the
// list number depends on the partner's kind.
void PartnerEditor::buildCustomPage()
{
    auto *page = new QWidget(PgeCol_Customer);
    page->setObjectName(QStringLiteral("Tab_Custom"));
    auto *grid = new QGridLayout(page);
    for (int i = 0; i < 10; ++i) {
        const QString column = QStringLiteral("sSelf") + QString::number(i + 1);
        // The name is left empty here and set on the next line, because it is composed at run time
        // from the column name.
        Cbb_sSelf[i] = comboBox(page, "");
        Cbb_sSelf[i]->setObjectName(QStringLiteral("Cbb_") + column);
        // Two fields share a row: i = 7 gives row 7 / 2 = 3 and caption column (7 % 2) * 2 = 2,
        // with its combo in column 3.
        grid->addWidget(caption(page, QStringLiteral("Lbl_") + column, QString::fromUtf8(kSelfTitles[i])), i / 2,
                        (i % 2) * 2);
        if (i == 8) {
            // The list of all ten fields is kept through the ninth one.
            QToolButton *d = dots(page, QStringLiteral("Sbtn_sSelf9"));
            grid->addWidget(withButton(Cbb_sSelf[i], d), i / 2, (i % 2) * 2 + 1);
        } else {
            grid->addWidget(Cbb_sSelf[i], i / 2, (i % 2) * 2 + 1);
        }
    }
    BBtn_SelfField = new QPushButton(QStringLiteral("修改自定义标题"), page);
    BBtn_SelfField->setObjectName(QStringLiteral("BBtn_SelfField"));
    BBtn_SelfList = new QPushButton(QStringLiteral("设置自定义选项内容"), page);
    BBtn_SelfList->setObjectName(QStringLiteral("BBtn_SelfList"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BBtn_SelfList);
    buttons->addWidget(BBtn_SelfField);
    // The ten fields fill rows 0 to 4, so the buttons go into row 5 across all four columns.
    grid->addLayout(buttons, 5, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(6, 1);
    PgeCol_Customer->addTab(page, QStringLiteral("自定义信息"));
}

void PartnerEditor::buildContactsPage()
{
    auto *page = new QWidget(PgeCol_Customer);
    page->setObjectName(QStringLiteral("Tab_Contacts"));
    auto *lay = new QVBoxLayout(page);
    LV_LMList = listView(page, "LV_LMList",
                         {QStringLiteral("姓名"), QStringLiteral("性别"), QStringLiteral("部门"), QStringLiteral("职务"),
                          QStringLiteral("手机"), QStringLiteral("办公电话"), QStringLiteral("传真"), QStringLiteral("QQ"),
                          QStringLiteral("邮件")});
    lay->addWidget(LV_LMList, 1);
    auto *row = new QHBoxLayout;
    // Takes the member pointer by reference, so one call creates the button, stores it in the
    // member and adds it to the row.
    const auto button = [&](QPushButton *&b, const char *name, const char *text) {
        b = new QPushButton(QString::fromUtf8(text), page);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
    };
    button(Sbtn_NewLm, "Sbtn_NewLm", "新增");
    button(Sbtn_EditLm, "Sbtn_EditLm", "编辑");
    button(Sbtn_DeletLm, "Sbtn_DeletLm", "删除");
    button(SBtn_LM_Refresh, "SBtn_LM_Refresh", "刷新");
    SBtn_LM_Refresh->hide();
    row->addStretch(1);
    lay->addLayout(row);
    PgeCol_Customer->addTab(page, QStringLiteral("联系人"));
}

// Builds the lower tabs. Their order is part of the contract: showEvent hides or shows the contact
// records as page 2 and the quotes as page 3, so a page inserted before them means changing those
// indexes.
void PartnerEditor::buildLowerPages()
{
    auto *info = new QWidget(Pctrl_Bottom);
    info->setObjectName(QStringLiteral("Tab_ContactInfo"));
    auto *split = new QHBoxLayout(info);
    auto *left = new QFormLayout;
    Edt_sResponPeople = lineEdit(info, "Edt_sResponPeople");
    // Read-only for typing; the names arrive through the user picker behind the button, which
    // wireRules connects.
    Edt_sResponPeople->setReadOnly(true);
    Sbtn_sResponPeople = dots(info, QStringLiteral("Sbtn_sResponPeople"));
    left->addRow(caption(info, QStringLiteral("Lbl_sResponPeople"), QStringLiteral("业务员：")),
                 withButton(Edt_sResponPeople, Sbtn_sResponPeople));
    Edt_sWritePeople = lineEdit(info, "Edt_sWritePeople");
    Edt_sWritePeople->setReadOnly(true);
    SBtn_sWritePeople = dots(info, QStringLiteral("SBtn_sWritePeople"));
    left->addRow(caption(info, QStringLiteral("Lbl_sWritePeople"), QStringLiteral("客服：")),
                 withButton(Edt_sWritePeople, SBtn_sWritePeople));
    // Not editable, so the index alone gives the state: 0 is unaudited and 1 audited.
    // Cbb_sJudgeChange works with that index, whereas checkFirst compares the text.
    Cbb_sJudge = comboBox(info, "Cbb_sJudge", false);
    Cbb_sJudge->addItems({QStringLiteral("未审核"), QStringLiteral("已审核")});
    left->addRow(caption(info, QStringLiteral("Lbl_sJudge"), QStringLiteral("审核：")), Cbb_sJudge);
    DTP_dDate = new OptionalDateEdit(info);
    DTP_dDate->setObjectName(QStringLiteral("DTP_dDate"));
    left->addRow(caption(info, QStringLiteral("Lbl_dDate"), QStringLiteral("录入：")), DTP_dDate);
    split->addLayout(left, 2);
    auto *right = new QWidget(info);
    right->setObjectName(QStringLiteral("Pnl_Contact"));
    buildContactPanel(right);
    split->addWidget(right, 3);
    Pctrl_Bottom->addTab(info, QStringLiteral("联系人信息"));

    auto *memoPage = new QWidget(Pctrl_Bottom);
    memoPage->setObjectName(QStringLiteral("Tab_Memo"));
    auto *ml = new QVBoxLayout(memoPage);
    Mem_sMemo = new QPlainTextEdit(memoPage);
    Mem_sMemo->setObjectName(QStringLiteral("Mem_sMemo"));
    QLabel *memoCaption = caption(memoPage, QStringLiteral("Lbl_sMemo"), QStringLiteral("备注说明(需求描述等)"));
    // Overrides the right alignment that caption() sets, as this label stands above its field and
    // not beside it.
    memoCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    memoCaption->setBuddy(Mem_sMemo);
    ml->addWidget(memoCaption);
    ml->addWidget(Mem_sMemo, 1);
    Pctrl_Bottom->addTab(memoPage, QStringLiteral("备注说明"));

    auto *business = new QWidget(Pctrl_Bottom);
    business->setObjectName(QStringLiteral("Tab_Business"));
    auto *bl = new QVBoxLayout(business);
    auto *bhead = new QHBoxLayout;
    Lbl_Business = new QLabel(QStringLiteral("商务联系记录"), business);
    Lbl_Business->setObjectName(QStringLiteral("Lbl_Business"));
    bhead->addWidget(Lbl_Business);
    bhead->addStretch(1);
    SBtn_AddBusiness = new QPushButton(QStringLiteral("添加"), business);
    SBtn_AddBusiness->setObjectName(QStringLiteral("SBtn_AddBusiness"));
    bhead->addWidget(SBtn_AddBusiness);
    bl->addLayout(bhead);
    LV_Business = listView(business, "LV_Business",
                           {QStringLiteral("日期"), QStringLiteral("联系人"), QStringLiteral("方式"),
                            QStringLiteral("联系主题"), QStringLiteral("业务员"), QStringLiteral("备注说明")});
    LV_Business->setHeaderHidden(true);
    bl->addWidget(LV_Business, 1);
    Pctrl_Bottom->addTab(business, QStringLiteral("联系记录"));

    auto *quotes = new QWidget(Pctrl_Bottom);
    quotes->setObjectName(QStringLiteral("Tab_Quotes"));
    auto *ql = new QVBoxLayout(quotes);
    auto *qhead = new QHBoxLayout;
    Lbl_Quote = new QLabel(QStringLiteral("产品报价"), quotes);
    Lbl_Quote->setObjectName(QStringLiteral("Lbl_Quote"));
    qhead->addWidget(Lbl_Quote);
    qhead->addStretch(1);
    SBtn_AddSaleChance = new QPushButton(QStringLiteral("添加"), quotes);
    SBtn_AddSaleChance->setObjectName(QStringLiteral("SBtn_AddSaleChance"));
    qhead->addWidget(SBtn_AddSaleChance);
    ql->addLayout(qhead);
    LV_SaleChance = listView(quotes, "LV_SaleChance",
                             {QStringLiteral("产品名称"), QStringLiteral("规格"), QStringLiteral("单位"),
                              QStringLiteral("数量"), QStringLiteral("单价"), QStringLiteral("折扣价"),
                              QStringLiteral("折后总价"), QStringLiteral("日期")});
    ql->addWidget(LV_SaleChance, 1);
    Pctrl_Bottom->addTab(quotes, QStringLiteral("报价明细"));

    QWidget *att = attachmentPanel();
    Pctrl_Bottom->addTab(att, QStringLiteral("附件管理"));
}

// Builds the panel for a single contact person. Its controls are not tied to columns in
// declareFields, since they describe the contact and not the partner; beforeWrite hands them over
// separately when a new partner is saved together with its main contact.
void PartnerEditor::buildContactPanel(QWidget *page)
{
    auto *lay = new QGridLayout(page);
    auto *title = new QLabel(QStringLiteral("单位联系人信息"), page);
    title->setStyleSheet(QStringLiteral("font-weight:bold;"));
    lay->addWidget(title, 0, 0, 1, 4);
    // A flat button styled as a link and not a label, because wireRules needs its clicked signal
    // to open the contact for editing.
    Lbl_LmName = new QPushButton(QStringLiteral("联系人姓名"), page);
    Lbl_LmName->setObjectName(QStringLiteral("Lbl_LmName"));
    Lbl_LmName->setFlat(true);
    Lbl_LmName->setStyleSheet(QStringLiteral("color:#0000c0;text-decoration:underline;text-align:left;"));
    lay->addWidget(Lbl_LmName, 1, 0, 1, 2);
    Cbb_LMsDept = comboBox(page, "Cbb_LMsDept");
    lookup(Cbb_LMsDept, CustomerModules::ContactDept, nullptr, false);
    Cbb_LMsDuty = comboBox(page, "Cbb_LMsDuty");
    lookup(Cbb_LMsDuty, CustomerModules::ContactDuty, nullptr, false);
    lay->addWidget(caption(page, QStringLiteral("Lbl_LMsDept"), QStringLiteral("部门：")), 2, 0);
    lay->addWidget(Cbb_LMsDept, 2, 1);
    lay->addWidget(caption(page, QStringLiteral("Lbl_LMsDuty"), QStringLiteral("职务：")), 2, 2);
    lay->addWidget(Cbb_LMsDuty, 2, 3);
    Edt_LMsTel = lineEdit(page, "Edt_LMsTel");
    Edt_sLMFax = lineEdit(page, "Edt_sLMFax");
    Edt_LMsMobel = lineEdit(page, "Edt_LMsMobel");
    Edt_LMsICQ = lineEdit(page, "Edt_LMsICQ");
    Edt_LMsMail = lineEdit(page, "Edt_LMsMail");
    lay->addWidget(caption(page, QStringLiteral("Lbl_LMsTel"), QStringLiteral("电话：")), 3, 0);
    lay->addWidget(Edt_LMsTel, 3, 1);
    lay->addWidget(caption(page, QStringLiteral("Lbl_LMsFax"), QStringLiteral("传真：")), 3, 2);
    lay->addWidget(Edt_sLMFax, 3, 3);
    lay->addWidget(caption(page, QStringLiteral("Lbl_LMsMobel"), QStringLiteral("手机：")), 4, 0);
    lay->addWidget(Edt_LMsMobel, 4, 1);
    lay->addWidget(caption(page, QStringLiteral("Lbl_LMsICQ"), QStringLiteral("QQ号：")), 4, 2);
    lay->addWidget(Edt_LMsICQ, 4, 3);
    // Also a button in the shape of a caption, so that a click on it can start a mail.
    Lbl_11 = new QPushButton(QStringLiteral("邮件:"), page);
    Lbl_11->setObjectName(QStringLiteral("Lbl_11"));
    Lbl_11->setFlat(true);
    Lbl_11->setStyleSheet(QStringLiteral("color:#0000c0;text-decoration:underline;"));
    lay->addWidget(Lbl_11, 5, 0);
    lay->addWidget(Edt_LMsMail, 5, 1, 1, 3);
    auto *buttons = new QHBoxLayout;
    const auto button = [&](QPushButton *&b, const char *name, const char *text) {
        b = new QPushButton(QString::fromUtf8(text), page);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
    };
    button(SBtn_FindGetLmInfo, "SBtn_FindGetLmInfo", "查询联系人信息");
    SBtn_FindGetLmInfo->hide();
    button(SBtn_FindEditLmInfo, "SBtn_FindEditLmInfo", "编辑联系人");
    button(SBtn_SavelM, "SBtn_SavelM", "保存联系人当前信息");
    button(Sbtn_AddLm, "Sbtn_AddLm", "添加联系人");
    lay->addLayout(buttons, 6, 0, 1, 4);
    Sbtn_ShareCust = new QPushButton(QStringLiteral("共享此客户(客户池中可查看)"), page);
    Sbtn_ShareCust->setObjectName(QStringLiteral("Sbtn_ShareCust"));
    lay->addWidget(Sbtn_ShareCust, 7, 0, 1, 4);
    lay->setColumnStretch(1, 1);
    lay->setColumnStretch(3, 1);
    lay->setRowStretch(8, 1);
}

// Ties each column of the partner row to the control that shows it, together with its starting
// value for a new record. The date of the last contact (dReserve2) is left out, because afterLoad
// merely displays it.
void PartnerEditor::declareFields()
{
    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("sSimpleName"), Edt_sSimpleName);
    field(QStringLiteral("sSpelling"), Edt_sSpelling);
    field(QStringLiteral("sAttribution"), Cbb_sAttribution);
    field(QStringLiteral("sZone"), Cbb_sZone);
    field(QStringLiteral("sHonorStage"), Cbb_sHonorStage);
    field(QStringLiteral("sImportant"), Cbb_sImportant);
    field(QStringLiteral("sLawMan"), Edt_sLawMan);
    field(QStringLiteral("sBankName"), Cbb_sBankName);
    field(QStringLiteral("sBankNo"), Edt_sBankNo);
    field(QStringLiteral("sTaxNo"), Edt_sTaxNo);
    field(QStringLiteral("sOringal"), Cbb_sOringal);
    field(QStringLiteral("sAddress"), Edt_sAddress);
    field(QStringLiteral("sCountry"), Cbb_sCountry).startsAs(QStringLiteral("中国"));
    field(QStringLiteral("sArea"), Cbb_sArea);
    field(QStringLiteral("sProvince"), Cbb_sProvince);
    field(QStringLiteral("sCity"), Cbb_sCity);
    field(QStringLiteral("sPostCode"), Edt_sPostCode);
    field(QStringLiteral("sPhone"), Edt_sPhone);
    field(QStringLiteral("sFax"), Edt_sFax);
    field(QStringLiteral("sEmail"), Edt_sEmail);
    field(QStringLiteral("sWeb"), Edt_sWeb);
    field(QStringLiteral("sMainlm"), CBB_sMainlm);
    field(QStringLiteral("sMemo"), Mem_sMemo);
    field(QStringLiteral("sJudge"), Cbb_sJudge).startsAs(QStringLiteral("未审核"));
    // Both owner columns start with the current user in a new record.
    field(QStringLiteral("sWritePeople"), Edt_sWritePeople).currentUser();
    field(QStringLiteral("sResponPeople"), Edt_sResponPeople).currentUser();
    field(QStringLiteral("sNoManagLic"), Edt_sNoManagLic);
    field(QStringLiteral("fmarkmoney"), Edt_fmarkmoney).title(QStringLiteral("注册资金")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("smarkadd"), Edt_smarkadd);
    field(QStringLiteral("iemcount"), SEdt_iemcount).title(QStringLiteral("人员规模")).startsAs(QStringLiteral("0"));
    field(QStringLiteral("smainwork"), Cbb_smainwork);
    field(QStringLiteral("stradefame"), Cbb_stradefame);
    field(QStringLiteral("sceoname"), Edt_sceoname);
    for (int i = 0; i < 10; ++i)
        field(QStringLiteral("sSelf") + QString::number(i + 1), Cbb_sSelf[i]);
    field(QStringLiteral("sTypeinvo"), Cbb_sTypeinvo);
    field(QStringLiteral("sComInvo"), Edt_sComInvo);
    field(QStringLiteral("sReserve1"), Cbb_sReserve1);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    // This column holds the date of the next contact. The check box beside it has no column;
    // afterLoad derives its state from the date.
    field(QStringLiteral("dReserve1"), DTP_dBegDateNext);
}

// Adapts the editor to the partner's kind once the base class has applied the user's roles. The
// base runs first, and for an invalid kind the settings made so far stay as they are.
void PartnerEditor::rolesApplied()
{
    RecordEditor::rolesApplied();
    const PartnerKind &k = kind();
    if (!k.valid())
        return;
    store().setTable(k.table);
    // The picker keeps the recipients of the partner's own kind.
    setRecipientsValue(k.recipientsValue);
    // Values that were already set are kept; the kind supplies a default for a number that is zero
    // or negative.
    if (SortTypeNo <= 0)
        SortTypeNo = k.sortType;
    if (RequestedModuleNo <= 0)
        RequestedModuleNo = ModuleNo;
    // Looked up by object name because buildCustomPage creates this button without storing it in a
    // member.
    auto *selfDots = findChild<QToolButton *>(QStringLiteral("Sbtn_sSelf9"));
    // The ten fields share one pick list. Index 8, the ninth field, is the one that gets the
    // button; the others pass a null button.
    for (int i = 0; i < 10; ++i)
        lookup(Cbb_sSelf[i], k.customList, i == 8 ? selfDots : nullptr, false);
}

// Finds the module under which a sales editor should open. The fallback is returned both when
// there is no main window host and when the host gives no positive number.
int PartnerEditor::entryModule(const char *buttonName, int fallback) const
{
    // The main window keeps, per business area, the module through which the
    // user reaches it; 0 when none.
    const MainWindowHost *main = session().MainHost;
    const int module = main ? main->entryModule(QLatin1String(buttonName)) : 0;
    return module > 0 ? module : fallback;
}

// Does the setup that depends on rights, user settings and the loaded record, once, when the
// window is first shown.
void PartnerEditor::showEvent(QShowEvent *event)
{
    const bool first = !m_shownOnce;
    // Set before the base handler runs, so a hook reached from there already sees the window as
    // shown.
    m_shownOnce = true;
    RecordEditor::showEvent(event);
    // A window that is hidden and shown again keeps its contents; running the setup twice would
    // reset the notice choices and take the user's edits for the clean state.
    if (!first)
        return;
    const PartnerKind &k = kind();
    const auto inTree = [](int m) { return Rights::inTree(m, 0); };
    const bool stage = k.module == Module::Customer && inTree(Module::PhoneSalesDesk);
    Lbl_sReserve1->setVisible(stage);
    Cbb_sReserve1->setVisible(stage);
    // Either module is enough, the general one or the user's own contact records.
    Pctrl_Bottom->setTabVisible(2, inTree(Module::BusinessContact) || inTree(Module::MyBusinessContact));
    // Suppliers get no quote page, in line with PartnerActivity::recentQuoteLines, which returns
    // lines just for customers and dealers.
    const bool quotes = k.module != Module::Supplier && (inTree(Module::Quote) || inTree(Module::MyQuote));
    Pctrl_Bottom->setTabVisible(3, quotes);
    SBtn_AddSaleChance->setVisible(quotes);
    if (RecordId > 0) {
        setWindowTitle(QStringLiteral("编辑"));
        const QString main = CBB_sMainlm->currentText().trimmed();
        if (!main.isEmpty()) {
            LoadContactDetails(false, 0, main);
            Lbl_LmName->setText(main);
        }
        LoadContactNames();
    }
    // A setting that was not stored, or holds something other than "1", counts as off.
    const bool notice = UserSettings::read(QStringLiteral("qvmsgcomauto")) == QLatin1String("1");
    CHB_AutoMsgRmd->setChecked(notice);
    ChB_AtuoSameInfo->setChecked(UserSettings::read(QStringLiteral("qvkhdwAtuoSame")) == QLatin1String("1"));
    if (k.valid())
        Edt_RemdSenPro->setText(UserSettings::read(k.recipientsValue));
    // The visibility is set by hand because setChecked does not emit clicked, the signal on which
    // the handler in wireRules shows or hides the recipients.
    Edt_RemdSenPro->parentWidget()->setVisible(CHB_AutoMsgRmd->isChecked());
    Sbtn_ShareCust->setVisible(k.module == Module::Customer);
    if (RecordId > 0)
        CHb_NextBus->setFocus();
    else
        Edt_sName->setFocus();
    // Comes last, so that the values filled in above become part of the clean state and do not
    // count as the user's edits.
    markClean();
}

// Connects the controls to their handlers. Where possible it uses signals that a user's action
// alone emits (clicked, activated, textEdited), so that loading a record or setting a value in
// code does not start the rules.
void PartnerEditor::wireRules()
{
    // Double clicks and focus changes have no signal in these controls, so they are caught in
    // eventFilter.
    Edt_sName->installEventFilter(this);
    Edt_sSimpleName->installEventFilter(this);
    Edt_sWeb->installEventFilter(this);
    Edt_sEmail->installEventFilter(this);
    Edt_LMsTel->installEventFilter(this);
    Edt_sLMFax->installEventFilter(this);
    Cbb_sProvince->installEventFilter(this);
    connect(Edt_sName, &QLineEdit::editingFinished, this, &PartnerEditor::Edt_sNameExit);
    connect(Edt_sSimpleName, &QLineEdit::editingFinished, this, &PartnerEditor::Edt_sSimpleNameExit);
    connect(SBtn_sComInvo, &QToolButton::clicked, this, [this] { Edt_sComInvo->setText(Edt_sName->text().trimmed()); });
    connect(Sbtn_InBaInfo, &QToolButton::clicked, this, [this] {
        WaitCursor wait;
        LoadPickLists(true);
    });
    userPicker(Sbtn_sResponPeople, Edt_sResponPeople, 3);
    userPicker(SBtn_sWritePeople, Edt_sWritePeople, 3);
    // The field may hold several names and be too narrow for them, so its tip repeats the full
    // text.
    for (QLineEdit *e : {Edt_sResponPeople, Edt_sWritePeople})
        connect(e, &QLineEdit::textChanged, e, [e](const QString &t) { e->setToolTip(t); });
    // Stores the choice at the moment of the click. The setChecked calls in buildHeader and
    // showEvent do not pass through here and so leave the stored setting alone.
    connect(CHB_AutoMsgRmd, &QCheckBox::clicked, this, [this](bool on) {
        Edt_RemdSenPro->parentWidget()->setVisible(on);
        UserSettings::write(QStringLiteral("qvmsgcomauto"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(ChB_AtuoSameInfo, &QCheckBox::clicked, this, [](bool on) {
        UserSettings::write(QStringLiteral("qvkhdwAtuoSame"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(CHb_NextBus, &QCheckBox::clicked, this, &PartnerEditor::CHb_NextBusClick);
    connect(DTP_dBegDateNext, &QDateEdit::dateChanged, this, [this] { updateNextLabel(); });
    // activated is emitted for a choice made by the user, so the handler can put the index back
    // without calling itself again.
    connect(Cbb_sJudge, &QComboBox::activated, this, &PartnerEditor::Cbb_sJudgeChange);
    connect(BBtn_SelfField, &QPushButton::clicked, this, [this] {
        CustomTitles::edit(ModuleNo, this, 1);
    });
    connect(BBtn_SelfList, &QPushButton::clicked, this, [this] {
        if (!kind().valid())
            return;
        // The list is edited through the first field's combo, whose text is remembered because the
        // pick may alter it.
        const QString before = Cbb_sSelf[0]->currentText();
        QString unused;
        // A cancelled pick keeps what was typed.
        if (!LookupComboFill::fill(Cbb_sSelf[0], ModuleNo, kind().customList, LookupFill::PickName, false, unused))
            Cbb_sSelf[0]->setEditText(before);
    });
    // While the partner is new, its phone number is copied to the contact as it is typed. A saved
    // partner's contact may have a number of its own and is left alone.
    connect(Edt_sPhone, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (RecordId <= 0)
            Edt_LMsTel->setText(t);
    });
    connect(Edt_sFax, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (RecordId <= 0)
            Edt_sLMFax->setText(t);
    });
    connect(PgeCol_Customer, &QTabWidget::currentChanged, this, &PartnerEditor::PgeCol_CustomerChange);
    connect(Pctrl_Bottom, &QTabWidget::currentChanged, this, &PartnerEditor::Pctrl_BottomChange);
    connect(CBB_sMainlm, &QComboBox::currentTextChanged, this, [this](const QString &t) {
        Lbl_LmName->setText(t);
        // An editable combo emits this signal for each typed character, and looking up a contact
        // for every partial name would be pointless. Details are loaded once the combo is a plain
        // list of stored names.
        if (!CBB_sMainlm->isEditable())
            LoadContactDetails(false, 0, t);
    });
    connect(SBtn_SetMainLm, &QToolButton::clicked, this, &PartnerEditor::SBtn_SetMainLmClick);
    connect(SBtn_SavelM, &QPushButton::clicked, this, &PartnerEditor::SBtn_SavelMClick);
    connect(Sbtn_NewLm, &QPushButton::clicked, this, &PartnerEditor::Sbtn_NewLmClick);
    connect(Sbtn_AddLm, &QPushButton::clicked, this, &PartnerEditor::Sbtn_NewLmClick);
    connect(Sbtn_EditLm, &QPushButton::clicked, this, &PartnerEditor::Sbtn_EditLmClick);
    connect(Sbtn_DeletLm, &QPushButton::clicked, this, &PartnerEditor::Sbtn_DeletLmClick);
    connect(SBtn_LM_Refresh, &QPushButton::clicked, this, [this] {
        LoadContactNames();
        LoadContactList();
    });
    connect(LV_LMList, &QTreeWidget::itemClicked, this, &PartnerEditor::LV_LMListClick);
    // A double click on a row edits that contact; one beside the rows starts a new one.
    ClickWatcher::onDoubleClick(LV_LMList, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *item) {
        if (item)
            Sbtn_EditLmClick();
        else
            Sbtn_NewLmClick();
    });
    connect(SBtn_FindGetLmInfo, &QPushButton::clicked, this, &PartnerEditor::SBtn_FindGetLmInfoClick);
    connect(SBtn_FindEditLmInfo, &QPushButton::clicked, this, &PartnerEditor::SBtn_FindEditLmInfoClick);
    connect(Lbl_LmName, &QPushButton::clicked, this, &PartnerEditor::SBtn_FindEditLmInfoClick);
    connect(Lbl_11, &QPushButton::clicked, this, &PartnerEditor::Lbl_11Click);
    connect(Sbtn_ShareCust, &QPushButton::clicked, this, &PartnerEditor::Sbtn_ShareCustClick);
    connect(SBtn_AddBusiness, &QPushButton::clicked, this,
            [this] { openSalesEditor(Module::BusinessContact, "TBtn_Bussiness", 0); });
    // A row carries its record id under Qt::UserRole and opens that record; a double click beside
    // the rows passes 0, as the add button does.
    ClickWatcher::onDoubleClick(LV_Business, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *item) {
        openSalesEditor(Module::BusinessContact, "TBtn_Bussiness", item ? item->data(0, Qt::UserRole).toInt() : 0);
    });
    connect(SBtn_AddSaleChance, &QPushButton::clicked, this,
            [this] { openSalesEditor(Module::Quote, "TBtn_SalesChance", 0); });
    // Attachments of a partner: add needs a saved partner and the edit right.
    disconnect(btnAdd, nullptr, nullptr, nullptr);
    // Connections made earlier are dropped, so that a click runs the handlers connected below and
    // not the previous ones as well.
    disconnect(btnDel, nullptr, nullptr, nullptr);
    connect(btnAdd, &QPushButton::clicked, this, [this] { attachmentAction(AttachCommand::Add); });
    // The menu entry is searched by name and may be absent; then just the button is redirected.
    if (QAction *add = pmAtt->findChild<QAction *>(QStringLiteral("mnuAddAttRi"))) {
        disconnect(add, nullptr, nullptr, nullptr);
        connect(add, &QAction::triggered, this, [this] { attachmentAction(AttachCommand::Add); });
    }
    connect(btnDel, &QPushButton::clicked, this, [this] { attachmentAction(AttachCommand::Delete); });
}

// Attachments are filed under the record id, so adding one has to wait until the partner has been
// saved. Other commands are passed straight on.
void PartnerEditor::attachmentAction(int command)
{
    if (command == AttachCommand::Add && RecordId <= 0) {
        Dialogs::info(QStringLiteral("请先保存单位信息"));
        return;
    }
    attachmentCommand(command);
}

// Handles the double clicks and focus changes that have no signal of their own. A double click on
// the web or mail field returns true, which keeps the line edit from also selecting a word; focus
// events go on to the base class, because the control still has to process them.
bool PartnerEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Edt_sWeb) {
            Edt_sWebDblClick();
            return true;
        }
        if (watched == Edt_sEmail) {
            Edt_sEmailDblClick();
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        // An empty office telephone or fax takes the partner's.
        if (watched == Edt_LMsTel && Edt_LMsTel->text().isEmpty())
            Edt_LMsTel->setText(Edt_sPhone->text());
        if (watched == Edt_sLMFax && Edt_sLMFax->text().isEmpty())
            Edt_sLMFax->setText(Edt_sFax->text());
    }
    if (event->type() == QEvent::FocusOut && watched == Cbb_sProvince) {
        const QString province = Cbb_sProvince->currentText().trimmed();
        // Leaving the province blank keeps the current city list.
        if (!province.isEmpty())
            FillCityList(province);
    }
    return RecordEditor::eventFilter(watched, event);
}

void PartnerEditor::FillCityList(const QString &province)
{
    Cbb_sCity->clear();
    Cbb_sCity->setEditText(QString());
    Cbb_sCity->addItems(ProvinceCities::cities(province));
    // Adding items to an emptied combo makes the first one current. Index -1 and the blank text
    // undo that, so no city is chosen on the user's behalf.
    Cbb_sCity->setCurrentIndex(-1);
    Cbb_sCity->setEditText(QString());
}

// Derives the short name and, from it, the search key whenever the full name has been finished.
// setText does not emit editingFinished, so this handler and Edt_sSimpleNameExit do not set each
// other off.
void PartnerEditor::Edt_sNameExit()
{
    const QString name = Edt_sName->text().trimmed();
    const QString shortName = PartnerStore::shortName(name);
    Edt_sSimpleName->setText(shortName);
    if (!shortName.trimmed().isEmpty())
        Edt_sSpelling->setText(PartnerStore::spelling(shortName));
    // The invoice title follows the name while the partner is new. Later it may differ
    // deliberately, and SBtn_sComInvo copies the name on request.
    if (RecordId <= 0)
        Edt_sComInvo->setText(name);
}

void PartnerEditor::Edt_sSimpleNameExit()
{
    const QString shortName = Edt_sSimpleName->text().trimmed();
    // A short name at least as long as the full name replaces it. With an empty name and the short
    // name "ABC" the test is 3 >= 0, so a user who fills in just the short name gets both.
    if (shortName.size() >= Edt_sName->text().trimmed().size())
        Edt_sName->setText(shortName);
    if (!shortName.isEmpty())
        Edt_sSpelling->setText(PartnerStore::spelling(shortName));
}

// Ticking the box proposes a date three days ahead but respects one already entered; unticking
// removes the date.
void PartnerEditor::CHb_NextBusClick(bool on)
{
    if (on) {
        if (DTP_dBegDateNext->isEmpty())
            DTP_dBegDateNext->setOptionalDate(Clock::today().addDays(3));
    } else {
        DTP_dBegDateNext->clear();
    }
    // Called here as well as from dateChanged, because the label's visibility depends on the box,
    // which can change while the date stays the same.
    updateNextLabel();
}

void PartnerEditor::updateNextLabel()
{
    const QDate next = DTP_dBegDateNext->optionalDate();
    // On the 10th, a next contact on the 13th gives 3 and today gives 0. No date also gives 0, and
    // a past date gives a negative number.
    const qint64 days = next.isValid() ? Clock::today().daysTo(next) : 0;
    Lbl_NextDays->setText(QStringLiteral("下次联系：") + QString::number(days) + QStringLiteral("天后"));
    Lbl_NextDays->setVisible(CHb_NextBus->isChecked());
}

// Lets the audit state change in either direction only with the audit right. AcceptedAuditIndex
// holds the last permitted state, so a refused choice can be put back; picking that same state
// again needs no check.
void PartnerEditor::Cbb_sJudgeChange(int index)
{
    if (index == AcceptedAuditIndex)
        return;
    if (!Rights::check(RightsText, RightsString::Audit, false)) {
        Cbb_sJudge->setCurrentIndex(AcceptedAuditIndex);
        return;
    }
    AcceptedAuditIndex = index;
}

// Sets PickListsLoaded, which keeps afterNewRecord from filling the lists a second time, and hides
// the button that asks for it.
void PartnerEditor::LoadPickLists(bool keepItems)
{
    fillLookups(keepItems);
    PickListsLoaded = true;
    Sbtn_InBaInfo->hide();
}

// These actions need the id of a saved partner. They are switched off for a new record and on
// again by afterLoad and afterSave.
void PartnerEditor::setContactButtonsEnabled(bool on)
{
    for (QPushButton *b : {SBtn_SavelM, SBtn_FindEditLmInfo, Sbtn_AddLm, SBtn_FindGetLmInfo})
        b->setEnabled(on);
    SBtn_SetMainLm->setEnabled(on);
}

void PartnerEditor::InitNewRecord()
{
    newRecordDefaults();
}

// Brings the controls that are not plain fields into the state of an empty record, so that nothing
// of a previously shown partner remains.
void PartnerEditor::afterNewRecord()
{
    const PartnerKind &k = kind();
    setWindowTitle(QStringLiteral("新增"));
    PgeCol_Customer->setCurrentIndex(0);
    Pctrl_Bottom->setCurrentIndex(0);
    RecordId = 0;
    if (k.valid())
        Edt_sNo->setText(PartnerStore::proposedNumber(k));
    if (Lbl_sSortNo->text().trimmed().isEmpty())
        Lbl_sSortNo->setText(QStringLiteral("0001"));
    // Has to agree with the index set on the next line, otherwise a refused audit change would
    // restore the state of the previous record.
    AcceptedAuditIndex = 0;
    Cbb_sJudge->setCurrentIndex(0);
    Edt_sSpelling->clear();
    CHb_NextBus->setChecked(false);
    Lbl_NextDays->setText(QStringLiteral("下次联系：0天后"));
    Lbl_NextDays->hide();
    Lbl_LastBus->setText(QStringLiteral("上次联系：天前"));
    Lbl_LastBus->hide();
    Lbl_Business->setText(QStringLiteral("商务联系记录"));
    LV_Business->clear();
    LV_SaleChance->clear();
    LV_LMList->clear();
    // The id -1 marks that the panel shows no stored contact.
    fillPanel(-1, QStringLiteral("联系人姓名"), QString(), QString(), QString(), QString(), QString(), QString(),
              QString());
    setContactButtonsEnabled(false);
    CBB_sMainlm->clear();
    // A new partner has no contacts to choose from, so the name of the main contact is typed;
    // beforeWrite turns it into a contact on the first save.
    CBB_sMainlm->setEditable(true);
    CBB_sMainlm->setEditText(QString());
    Cbb_sReserve1->setEditText(QString());
    m_storedEntryDate = QVariant();
    // Before the window has been shown the pick lists are left unloaded here.
    if (m_shownOnce && !PickListsLoaded)
        LoadPickLists(true);
    markClean();
}

// Completes a loaded record: derives the states that have no column, shows the last contact and
// empties the lists that still belong to the record before.
void PartnerEditor::afterLoad(const QVariantMap &row)
{
    QHash<QString, QVariant> values;
    // The keys are put into lower case so that the lookups below do not depend on how the database
    // spells the column names.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        values.insert(it.key().toLower(), it.value());
    setWindowTitle(QStringLiteral("编辑"));
    // A stored state that is not among the choices leaves the combo at index -1, which counts here
    // as unaudited.
    AcceptedAuditIndex = qMax(0, Cbb_sJudge->currentIndex());
    // Kept so that beforeWrite can write it back when the entry date has been emptied in the form.
    m_storedEntryDate = values.value(QStringLiteral("ddate"));
    const QDate next = DTP_dBegDateNext->optionalDate();
    // The box is ticked for a contact that is due today or later; a past date stays in the field
    // with the box unticked.
    CHb_NextBus->setChecked(next.isValid() && next >= Clock::today());
    // Dates before 1900 are taken as no date.
    if (!next.isValid() || next < QDate(1900, 1, 1))
        DTP_dBegDateNext->clear();
    updateNextLabel();
    const QDateTime last = SqlQuery::parseDate(values.value(QStringLiteral("dreserve2")));
    // Uses the same limit: the first day accepted is 1900-01-01. A last contact on 2024-03-01 seen
    // on 2024-03-11 reads "上次联系：2024-03-01 10天前".
    if (last.isValid() && last.date() > QDate(1899, 12, 31)) {
        Lbl_LastBus->setText(QStringLiteral("上次联系：") + last.date().toString(QStringLiteral("yyyy-MM-dd"))
                             + QLatin1Char(' ') + QString::number(last.date().daysTo(Clock::today()))
                             + QStringLiteral("天前"));
        // The text has grown beyond the short placeholder, so the label reserves the width it now
        // needs.
        Lbl_LastBus->setMinimumWidth(Lbl_LastBus->sizeHint().width());
        Lbl_LastBus->show();
    } else {
        Lbl_LastBus->setText(QStringLiteral("上次联系：天前"));
        Lbl_LastBus->hide();
    }
    setContactButtonsEnabled(true);
    LV_Business->clear();
    LV_SaleChance->clear();
    LV_LMList->clear();
    if (lvAtt)
        lvAtt->clear();
    ShownContactId = -1;
    // On the first load this is skipped, because showEvent loads the contacts when the window
    // appears.
    if (m_shownOnce) {
        // Loaded again (the similar record): its contacts as well.
        const QString main = CBB_sMainlm->currentText().trimmed();
        // The main contact's name was read above, so the details do not depend on what reloading
        // the names leaves in the combo.
        LoadContactNames();
        if (!main.isEmpty())
            LoadContactDetails(false, 0, main);
        if (lvAtt)
            Attachments::list(lvAtt, ModuleNo, RecordId, AttachList::Plain);
    }
    markClean();
}

// Applies whenever the audited state is shown, whether or not it was changed in this session. The
// comparison uses the text, which must equal the choice added in buildLowerPages.
bool PartnerEditor::checkFirst()
{
    // Saving an audited record needs the audit right first.
    if (Cbb_sJudge->currentText() == QStringLiteral("已审核"))
        return Rights::check(RightsText, RightsString::Audit, false);
    return true;
}

// Fills in defaults and asks the user about doubtful input; false stops the save. The questions
// come in the order salesman, number, similar partner, and a change made for an earlier one stays
// in the form even when a later one is cancelled.
bool PartnerEditor::checkBeforeSave()
{
    const bool isNew = RecordId <= 0;
    if (Edt_sName->text().trimmed().isEmpty())
        Edt_sName->setText(QStringLiteral("未命名"));
    // Answering no does not stop the save; the partner is then stored without a salesman.
    if (Edt_sResponPeople->text().trimmed().isEmpty()) {
        if (Dialogs::confirm(QStringLiteral("您没有录入[业务员],客服人员[") + Edt_sWritePeople->text()
                             + QStringLiteral("]替代?选[Yes]客服人员替代,选[No]不录入业务员")))
            Edt_sResponPeople->setText(Edt_sWritePeople->text());
    }
    // The number is checked for a new record alone, whereas the search for similar partners below
    // also runs for an existing one.
    if (ChB_AtuoSameInfo->isChecked() && isNew) {
        const QString found = StoreResultNotice::refusal(PartnerStore::duplicateNumber(kind(), Edt_sNo->text()));
        if (!found.isEmpty()) {
            const DialogCall::Answer a = Dialogs::askYesNoCancel(
                found + QStringLiteral("，需要重新编号吗？") + QStringLiteral("\r")
                    + QStringLiteral("是[Yes]:自动重新编号,否[No]就用此编号,取消[Cancle]放弃保存"),
                QStringLiteral("提示:") + found);
            if (a == DialogCall::Cancel)
                return false;
            // Yes empties the number and no keeps the duplicate. beforeWrite supplies the function
            // that forms a number from the record id.
            if (a == DialogCall::Yes)
                Edt_sNo->clear();
        }
    }
    if (ChB_AtuoSameInfo->isChecked()) {
        PartnerStore::Probe p;
        p.recordId = RecordId;
        p.name = Edt_sName->text().trimmed();
        p.phone = Edt_sPhone->text();
        p.fax = Edt_sFax->text();
        p.web = Edt_sWeb->text();
        p.email = Edt_sEmail->text();
        const PartnerStore::Similar s = PartnerStore::findSimilar(kind(), RequestedModuleNo, p, session().CurrentUserName);
        // A failed search is reported but does not stop the save by itself.
        if (s.failed)
            Dialogs::dbError();
        // For a masked match the user may save or cancel, but is not offered the choice of opening
        // the similar record.
        if (s.found() && s.masked) {
            if (!Dialogs::confirmOrCancel(s.text + QStringLiteral("1)选择是[Yes]即保存；2)选择取消[Cancel],放弃操作"))) {
                Dialogs::info(QStringLiteral("放弃操作"));
                return false;
            }
        } else if (s.found()) {
            const DialogCall::Answer a = Dialogs::askYesNoCancel(
                s.text + QStringLiteral("1)选择是[Yes]即保存；2)选择否[No]不保存,并调出相似记录；3)选择取消[Cancel],放弃操作"));
            if (a == DialogCall::Cancel) {
                Dialogs::info(QStringLiteral("放弃保存"));
                return false;
            }
            if (a == DialogCall::No) {
                // The typed data is given up in favour of the similar partner. False is returned
                // although nothing failed, since the form now shows another record that must not
                // be saved in place of the first.
                RecordId = s.foundId;
                WaitCursor wait;
                loadRecord(s.foundId);
                return false;
            }
        }
    }
    // afterLoad leaves a past date in the field with the box unticked; saving removes it. With
    // today 2024-03-05, a next contact of 2024-03-01 is cleared, while one of 2024-03-05 stays.
    if (!CHb_NextBus->isChecked() && DTP_dBegDateNext->optionalDate().isValid()
        && DTP_dBegDateNext->optionalDate() < Clock::today())
        DTP_dBegDateNext->clear();
    if (!Edt_sName->text().trimmed().isEmpty() && Edt_sComInvo->text().trimmed().isEmpty())
        Edt_sComInvo->setText(Edt_sName->text().trimmed());
    return true;
}

// Adds to the pending save what the plain fields do not supply: the search key, a retained entry
// date, the number of a new record and its first contact.
void PartnerEditor::beforeWrite(RecordSave &save)
{
    // A copy and not a reference, because the function stored in save.newNumber captures it and
    // should not depend on the editor's own object.
    const PartnerKind k = kind();
    const bool isNew = save.id < 1;
    // Reset for each save, or afterSave could take the contact of an earlier save for a new one.
    m_newContactId = 0;
    // The search key follows the short name as it is saved.
    const QString shortName = Edt_sSimpleName->text().trimmed();
    if (!shortName.isEmpty())
        save.values.insert(QStringLiteral("sSpelling"), PartnerStore::spelling(shortName));
    // An update without an entry date keeps the stored one.
    if (!isNew && !DTP_dDate->optionalDate().isValid())
        save.values.insert(QStringLiteral("dDate"), m_storedEntryDate);
    // Passed as a function because a new record has no id yet at this point.
    save.newNumber = [k](int id) { return PartnerStore::number(k, id); };
    const QString main = CBB_sMainlm->currentText().trimmed();
    // Just a new partner gets its contact written along with it; contacts of a saved partner have
    // their own buttons.
    if (isNew && !main.isEmpty()) {
        PartnerStore::MainContact c;
        c.person = panelContact();
        // The name typed as main contact takes precedence over the one in the panel, so that the
        // contact and the partner's sMainlm agree.
        c.person.name = main;
        c.categoryCode = save.categoryCode;
        c.categoryName = save.categoryName;
        c.company = Edt_sName->text();
        c.salesman = Edt_sResponPeople->text();
        c.entered = DTP_dDate->optionalDate();
        // The writer receives the address of m_newContactId as the place for the new contact's id,
        // which afterSave reads. The editor therefore has to exist until the save is through.
        save.alsoWrite = PartnerStore::mainContactWriter(k, c, &m_newContactId);
    }
}

// Brings the form from the state of a new record to that of a stored one and remembers for
// afterSaveMessage whether the record was inserted.
void PartnerEditor::afterSave(bool inserted)
{
    m_inserted = inserted;
    setWindowTitle(QStringLiteral("编辑"));
    setContactButtonsEnabled(true);
    // A positive id means that the main contact was stored together with the partner; the panel
    // now stands for that contact.
    if (inserted && m_newContactId > 0) {
        const QString main = CBB_sMainlm->currentText().trimmed();
        ShownContactId = m_newContactId;
        // Emptying and refilling the combo would emit currentTextChanged, which blanks the name
        // label and, once the combo is not editable, looks up the contact again. The label is set
        // by hand afterwards.
        CBB_sMainlm->blockSignals(true);
        CBB_sMainlm->clear();
        CBB_sMainlm->addItem(main);
        // From now on the main contact is chosen from stored names and no longer typed.
        CBB_sMainlm->setEditable(false);
        CBB_sMainlm->setCurrentIndex(0);
        CBB_sMainlm->blockSignals(false);
        Lbl_LmName->setText(main);
    }
    // Follows what was just saved, so that a later save with an emptied date restores this date
    // and not an older one. Without a date in the form the previous value stays.
    m_storedEntryDate = DTP_dDate->optionalDate().isValid()
                            ? QVariant(SqlQuery::dateText(DTP_dDate->optionalDate()))
                            : m_storedEntryDate;
    markClean();
}

// Composes the notice sent after a save. It relies on m_inserted and so has to be called after
// afterSave.
RecordEditor::Message PartnerEditor::afterSaveMessage() const
{
    Message m;
    m.receivers = Edt_RemdSenPro->text().trimmed();
    // The sender is given by CurrentUserDbName, or by CurrentUserName when the former is empty.
    m.text = PartnerStore::noticeText(RequestedModuleNo, m_inserted, DTP_dDate->optionalDate(),
                                      session().CurrentUserDbName.isEmpty() ? session().CurrentUserName
                                                                            : session().CurrentUserDbName,
                                      Edt_sName->text().trimmed());
    return m;
}

// Takes the current values as the state without edits. It must follow the last change made by
// code, or that change would look like the user's.
void PartnerEditor::markClean()
{
    m_clean = currentValues();
}

// Compares values and does not track keystrokes, so an edit that was typed and then undone does
// not count.
bool PartnerEditor::hasUnsavedEdits() const
{
    return currentValues() != m_clean;
}

// Plays a short closing movement after a successful save and then lets the base class finish the
// dialog. Without a main window, or when the editor is not visible, it finishes at once.
void PartnerEditor::done(int result)
{
    // After a save the editor glides toward the main window and shrinks.
    QWidget *main = session().FmQuendaMain;
    if (SavedResult == Saved && main && isVisible()) {
        const int targetTop = main->y() + 140;
        const int targetLeft = main->x() + 185;
        if (targetTop > 0) {
            // At y = 540 with a target of 240 the step is 300 / 20 = 15, so 20 steps are needed.
            // The minimum of 1 matters for a distance below 20, where the division gives 0 and the
            // window would not move.
            const int vStep = qMax(1, (y() - targetTop) / 20);
            const int hStep = (x() - targetLeft) / 25;
            // A window above the target is put 10 pixels below it. As its distance was negative
            // the step is 1, so it then rises in ten steps.
            if (y() < targetTop)
                move(x(), targetTop + 10);
            // The limit of 400 ends the loop even if the window system does not carry out the
            // moves and y() stays the same.
            for (int step = 0; y() > targetTop && step < 400; ++step) {
                move(x() - hStep, y() - vStep);
                // Without this the event loop would not run between the steps and the movement
                // could not be seen.
                QCoreApplication::processEvents();
            }
            // The horizontal step is rounded and tied to the number of vertical steps, so the
            // exact column is set here.
            move(targetLeft, y());
            // The minimum size would otherwise stop the shrinking early and leave the loop to run
            // out its steps.
            setMinimumSize(1, 1);
            // Both sides lose 40 pixels a step until one is at most 41. From 860 by 680 the height
            // gets there first: 680 - 16 * 40 = 40, after 16 steps.
            for (int step = 0; width() > 41 && height() > 41 && step < 100; ++step) {
                resize(width() - 40, height() - 40);
                QCoreApplication::processEvents();
            }
        }
    }
    RecordEditor::done(result);
}
