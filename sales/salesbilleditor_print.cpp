// The sales bill's prints and its lower tabs (remarks, summary, gifts and
// business contacts).
#include "salesbilleditor.h"

#include "businesscontactlist.h"
#include "salebilltemplate.h"
#include "salesmodules.h"
#include "salesreads.h"

#include <reportdocument.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <billformparts.h>
#include <dialogs.h>
#include <linenumber.h>
#include <modalrunner.h>
#include <moduleform.h>
#include <productlinemodel.h>
#include <productmodules.h>
#include <session.h>
#include <moduleservices.h>
#include <sharedservices.h>
#include <productlineframe.h>
#include <waitcursor.h>
#include <windowregistry.h>

using namespace SalesModules;

namespace {
// Sets up a flat list for the tabs: without the root decoration no expand arrows are drawn, which
// suits rows that have no children. The parent widget owns the view, so the caller never deletes
// it.
QTreeWidget *listView(QWidget *parent, const char *name, const QStringList &titles)
{
    auto *lv = new QTreeWidget(parent);
    lv->setObjectName(QLatin1String(name));
    lv->setRootIsDecorated(false);
    lv->setAlternatingRowColors(true);
    lv->setStyleSheet(QStringLiteral("QTreeWidget { alternate-background-color: #EEEEEE; }"));
    lv->setHeaderLabels(titles);
    return lv;
}
} // namespace

// Creates the four pages in order (remarks, summary, gifts, contacts) and stores each widget in
// the form's fields, which the save and the prints read later. The tab widget goes into the body
// once it is filled, and the signals are connected after that.
void SalesBillEditor::buildTabs()
{
    PCtrl_Botm = new QTabWidget(this);
    PCtrl_Botm->setObjectName(QStringLiteral("PCtrl_Botm"));
    Cbb_sMemo = new QPlainTextEdit(PCtrl_Botm);
    Cbb_sMemo->setObjectName(QStringLiteral("Cbb_sMemo"));
    PCtrl_Botm->addTab(Cbb_sMemo, QStringLiteral("备注"));

    Tab_Summary = new QWidget(PCtrl_Botm);
    Tab_Summary->setObjectName(QStringLiteral("Tab_Summary"));
    auto *g = new QGridLayout(Tab_Summary);
    // The field is taken as a reference to the pointer, so one call both fills the form's member
    // and hands the widget to the grid. Taken by value, the member would stay null and the
    // setReadOnly calls below would crash.
    auto money = [this](QLineEdit *&e, const char *name) {
        e = new QLineEdit(Tab_Summary);
        e->setObjectName(QLatin1String(name));
        numericKeys(e, true, true);
        return e;
    };
    // The captions are Chinese and arrive as UTF-8 bytes, so they need fromUtf8; the object names
    // are plain ASCII and can go through QLatin1String.
    auto label = [this](const char *name, const char *text) {
        auto *l = new QLabel(QString::fromUtf8(text), Tab_Summary);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    Cbb_sName = new QComboBox(Tab_Summary);
    Cbb_sName->setObjectName(QStringLiteral("Cbb_sName"));
    Cbb_sName->setEditable(true);
    Sbtn_stitle = dotsButton(QStringLiteral("Sbtn_stitle"));
    Sbtn_stitle->setParent(Tab_Summary);
    g->addWidget(label("Lbl_sName", "市场计划："), 0, 0);
    g->addWidget(Cbb_sName, 0, 1, 1, 3);
    g->addWidget(Sbtn_stitle, 0, 4);
    Lbl_zcbTit = label("Lbl_zcbTit", "- 成本总价：");
    Lbl_MlrTit = label("Lbl_MlrTit", "=毛利：");
    g->addWidget(Lbl_zcbTit, 1, 0);
    g->addWidget(money(Edt_fReserve1, "Edt_fReserve1"), 1, 1);
    g->addWidget(Lbl_MlrTit, 1, 2);
    g->addWidget(money(Edt_fReserve2, "Edt_fReserve2"), 1, 3);
    // Cost and margin are results: refreshTotals writes the first and RecalcSummary the second, so
    // anything typed here would be overwritten.
    Edt_fReserve1->setReadOnly(true);
    Edt_fReserve2->setReadOnly(true);
    Sbtn_CountMlr = new QToolButton(Tab_Summary);
    Sbtn_CountMlr->setObjectName(QStringLiteral("Sbtn_CountMlr"));
    Sbtn_CountMlr->setText(QStringLiteral("核算"));
    g->addWidget(Sbtn_CountMlr, 1, 4);
    g->addWidget(label("Lbl_fgetmoney", "已收金额："), 2, 0);
    g->addWidget(money(Edt_fgetmoney, "Edt_fgetmoney"), 2, 1);
    g->addWidget(label("Lbl_fungetmoney", "未收余额："), 2, 2);
    g->addWidget(money(Edit_fungetmoney, "Edit_fungetmoney"), 2, 3);
    g->addWidget(label("Lbl_fMoneyloss", "坏账："), 2, 4);
    g->addWidget(money(Edit_fMoneyloss, "Edit_fMoneyloss"), 2, 5);
    g->addWidget(label("Lbl_fwritinvo", "已开票："), 3, 0);
    g->addWidget(money(Edt_fwritinvo, "Edt_fwritinvo"), 3, 1);
    g->addWidget(label("Lbl_fExpoprocou", "已出库："), 3, 2);
    g->addWidget(money(Edt_fExpoprocou, "Edt_fExpoprocou"), 3, 3);
    // While this box is clear, checkBeforeSave replaces the receivable with the discounted line
    // total. Ticked, it makes the save keep the amount that was typed.
    Chb_CanReMoney_BYEm = new QCheckBox(QStringLiteral("可手动修改应收总额"), Tab_Summary);
    Chb_CanReMoney_BYEm->setObjectName(QStringLiteral("Chb_CanReMoney_BYEm"));
    g->addWidget(Chb_CanReMoney_BYEm, 3, 4, 1, 2);
    PCtrl_Botm->addTab(Tab_Summary, QStringLiteral("概要"));

    Tab_Gifts = new QWidget(PCtrl_Botm);
    Tab_Gifts->setObjectName(QStringLiteral("Tab_Gifts"));
    auto *gl = new QVBoxLayout(Tab_Gifts);
    // The order of these titles is fixed by LoadGiftList, which fills columns 0 to 6 by number. A
    // column moved here must be moved there too.
    LV_profelit = listView(Tab_Gifts, "LV_profelit",
                           {QStringLiteral("状态"), QStringLiteral("赠品"), QStringLiteral("数量"), QStringLiteral("价值"),
                            QStringLiteral("获赠人"), QStringLiteral("日期"), QStringLiteral("相关促销")});
    gl->addWidget(LV_profelit);
    PMN_profelit = new QMenu(this);
    PMN_profelit->setObjectName(QStringLiteral("PMN_profelit"));
    PMN_profelit->addAction(QStringLiteral("添加赠品"), this, &SalesBillEditor::PMN_NewprofelitClick);
    PMN_profelit->addAction(QStringLiteral("编辑赠品"), this, &SalesBillEditor::PMN_EditprofelitClick);
    PMN_profelit->addAction(QStringLiteral("删除赠品"), this, &SalesBillEditor::PMN_DelprofelitClick);
    LV_profelit->setContextMenuPolicy(Qt::CustomContextMenu);
    // For an item view Qt reports the menu position in viewport coordinates, so it is mapped
    // through the viewport; mapping it through the tree itself would shift the menu by the height
    // of the header.
    connect(LV_profelit, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PMN_profelit->popup(LV_profelit->viewport()->mapToGlobal(p)); });
    // A double click edits the gift it selects; one beside the gifts
    // selects none and adds a gift.
    LV_profelit->viewport()->installEventFilter(this);
    PCtrl_Botm->addTab(Tab_Gifts, QStringLiteral("赠品"));

    Tab_Business = new QWidget(PCtrl_Botm);
    Tab_Business->setObjectName(QStringLiteral("Tab_Business"));
    auto *bl = new QVBoxLayout(Tab_Business);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("商务联系记录"), Tab_Business));
    head->addStretch(1);
    SpeedButton2 = new QToolButton(Tab_Business);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("添加"));
    head->addWidget(SpeedButton2);
    bl->addLayout(head);
    LV_Business = BusinessContactList::createView(Tab_Business);
    bl->addWidget(LV_Business);
    PCtrl_Botm->addTab(Tab_Business, QStringLiteral("跟进联系"));
    PCtrl_Botm->setMaximumHeight(150);
    body()->addWidget(PCtrl_Botm);

    // Connected after all pages exist: a QTabWidget emits currentChanged when its first page is
    // added, and PCtrl_BotmChange would then run before the gift and contact lists were built.
    connect(PCtrl_Botm, &QTabWidget::currentChanged, this, &SalesBillEditor::PCtrl_BotmChange);
    connect(Sbtn_stitle, &QToolButton::clicked, this, &SalesBillEditor::Sbtn_stitleClick);
    connect(Sbtn_CountMlr, &QToolButton::clicked, this, &SalesBillEditor::Sbtn_CountMlrClick);
    connect(Chb_CanReMoney_BYEm, &QCheckBox::clicked, this, &SalesBillEditor::Chb_CanReMoney_BYEmClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &SalesBillEditor::SpeedButton2Click);
    connect(LV_Business, &QTreeWidget::itemDoubleClicked, this, &SalesBillEditor::LV_BusinessDblClick);
}

// ---- lower tabs ---------------------------------------------------------------------

void SalesBillEditor::PCtrl_BotmChange()
{
    // The gift and contact lists are read each time their tab comes to the front, so switching
    // away and back refreshes them. Gifts are looked up by the buyer's name, so with an empty name
    // no read is made. Remarks and summary need no read here.
    QWidget *page = PCtrl_Botm->currentWidget();
    if (page == Tab_Gifts && !Edt_sCustom->text().trimmed().isEmpty()) {
        WaitCursor wait;
        LoadGiftList(Edt_sCustom->text().trimmed());
    } else if (page == Tab_Business) {
        WaitCursor wait;
        LoadBusinessContacts(LV_Business, RecordId, ModuleNo);
    }
}

// Fills the gift list for one buyer, found by name together with the customer and dealer links.
// The list is cleared first, so after a failed read it is empty rather than showing another
// buyer's gifts.
void SalesBillEditor::LoadGiftList(const QString &Buyer)
{
    LV_profelit->clear();
    // An empty optional means the read failed and is reported. A result with no rows is a normal
    // answer and just leaves the list empty.
    const std::optional<RowSet> r = SalesReads::gifts(Buyer, parentId(Customer), parentId(Dealer));
    if (!r) {
        Dialogs::error(QStringLiteral("访问数据库出现错误！"));
        return;
    }
    for (qsizetype row = 0; row < r->size(); ++row) {
        const auto text = [&](const char *field) { return r->text(row, QLatin1String(field)); };
        auto *it = new QTreeWidgetItem(LV_profelit);
        it->setText(0, text("sHabitus"));
        it->setText(1, text("sName"));
        it->setText(2, text("icount"));
        it->setText(3, LineNumber::format(r->value(row, QStringLiteral("fmoeny")).toDouble(), QStringLiteral("0.00")));
        it->setText(4, text("sCustLm"));
        // A gift without a valid date gets an empty cell instead of a made-up day.
        const QDateTime d = r->dateTime(row, QStringLiteral("sBegDate"));
        it->setText(5, d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString());
        it->setText(6, text("sRepromang"));
        // The record id travels unseen in column 0. The edit and delete commands take it from
        // there, so a row without it could not be matched to its record.
        it->setData(0, Qt::UserRole, r->integer(row, QStringLiteral("iID")));
    }
}

// Runs the gift editor as a modal window and returns true only when it was accepted. The window
// comes from the registry, first by module number and then by class name, so this file does not
// depend on its header. A GiftId of -1 asks for a new gift.
bool SalesBillEditor::OpenGiftEditor(int GiftId)
{
    WindowRegistry &r = WindowRegistry::instance();
    WindowRegistry::Factory f = r.editor(Gift);
    if (!f)
        f = r.named(QStringLiteral("TFmEdittlsprofelit"));
    QWidget *w = f ? f(this) : nullptr;
    // The window has to be both things at once: a QDialog so that it can run modally, and a
    // ModuleForm so that it can take the fields set below. Both casts give null for a null window.
    auto *editor = qobject_cast<QDialog *>(w);
    auto *form = dynamic_cast<ModuleForm *>(w);
    if (!editor || !form) {
        // Deleting a null pointer does nothing, so this one branch serves a missing factory as
        // well as a window of the wrong kind.
        delete w;
        Dialogs::info(QStringLiteral("赠品记录窗口不可用"));
        return false;
    }
    form->ModuleNo = Gift;
    form->SortTypeNo = GiftCategories;
    form->RecordId = GiftId;
    form->PresetCategory.clear();
    form->RightsText = RightsText;
    // The gift hangs on the customer if there is one, otherwise on the dealer. With customer 0 and
    // dealer 7 the parent becomes Dealer and id 7; with neither, the module is 0 and the id -1.
    form->ParentModuleNo = parentId(Customer) > 0 ? Customer : parentId(Dealer) > 0 ? Dealer : 0;
    form->ParentId = form->ParentModuleNo ? parentId(form->ParentModuleNo) : -1;
    // The gift editor shows the buyer as the receiver and keeps it fixed.
    form->OpenMode = SalesBill;
    w->setProperty("Recipient", Edt_sCustom->text().trimmed());
    // Called after the fields, the rights and the recipient are set, so that whatever it works out
    // can rest on them; it must also come before the window runs.
    form->rolesApplied();
    // The answer is kept in a variable because the window is deleted before the method returns.
    const bool ok = ModalRunner::run(editor) == QDialog::Accepted;
    delete w;
    // The list is read again whether the editor was accepted or cancelled, provided the gift tab
    // is in front. Otherwise the next switch to that tab reads it.
    if (PCtrl_Botm->currentWidget() == Tab_Gifts && !Edt_sCustom->text().trimmed().isEmpty())
        LoadGiftList(Edt_sCustom->text().trimmed());
    return ok;
}

// Deletes the record first and the row only after that succeeded, so a gift that is still stored
// stays in the list. The row removed is the current one, so GiftId must be the id of the current
// row, as PMN_DelprofelitClick passes it.
void SalesBillEditor::DeleteGift(int GiftId)
{
    if (!SalesReads::deleteGift(GiftId)) {
        Dialogs::error(QStringLiteral("访问数据库出现错误！"));
        return;
    }
    // Deleting a QTreeWidgetItem also takes it out of its tree, so no separate removal is needed.
    delete LV_profelit->currentItem();
}

// The buyer must be known before a gift can be added, because OpenGiftEditor hands the buyer's
// name over as the fixed recipient.
void SalesBillEditor::PMN_NewprofelitClick()
{
    if (DM && !DM->CheckRight(RightsText, 11, false))
        return;
    if (Edt_sCustom->text().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请先选择购买单位"));
        return;
    }
    OpenGiftEditor(-1);
}

void SalesBillEditor::PMN_EditprofelitClick()
{
    // The right asked for depends on the bill: number 12 once it has a record id, and number 11,
    // the same as for adding, while it is still unsaved.
    if (DM && !DM->CheckRight(RightsText, RecordId > 0 ? 12 : 11, false))
        return;
    QTreeWidgetItem *it = LV_profelit->currentItem();
    if (!it) {
        Dialogs::info(QStringLiteral("请先选择要编辑的赠品记录"));
        return;
    }
    OpenGiftEditor(it->data(0, Qt::UserRole).toInt());
}

// Asks in the order right, selection, confirmation, so a user without the right learns nothing
// more and nobody confirms a deletion that has no row to act on.
void SalesBillEditor::PMN_DelprofelitClick()
{
    if (DM && !DM->CheckRight(RightsText, 13, false))
        return;
    QTreeWidgetItem *it = LV_profelit->currentItem();
    if (!it) {
        Dialogs::info(QStringLiteral("请先选择要删除的赠品记录"));
        return;
    }
    if (!Dialogs::okOrCancel(QStringLiteral("确认删除选中记录,删除后无法恢复？请确认")))
        return;
    DeleteGift(it->data(0, Qt::UserRole).toInt());
}

// The two ids change places here: this method takes the record before the module, while fill takes
// the module first. Both are int, so the compiler would not notice a mix-up.
void SalesBillEditor::LoadBusinessContacts(QTreeWidget *ListView, int Id, int Module)
{
    BusinessContactList::fill(ListView, Module, Id);
}

// Opens a contact of this bill and afterwards reloads the list if its tab is in front. When
// another tab is showing, PCtrl_BotmChange does the reading on the next switch.
void SalesBillEditor::openBusinessContact(int contactId)
{
    BusinessContactList::open(RecordId, ModuleNo, contactId);
    if (PCtrl_Botm->currentWidget() == Tab_Business)
        LoadBusinessContacts(LV_Business, RecordId, ModuleNo);
}

// An id of 0 stands for no existing contact, so the add button passes it directly.
void SalesBillEditor::SpeedButton2Click()
{
    openBusinessContact(0);
}

void SalesBillEditor::LV_BusinessDblClick()
{
    const QTreeWidgetItem *it = LV_Business->currentItem();
    // Without a current row the double click passes 0, the same value as the add button.
    openBusinessContact(it ? it->data(0, Qt::UserRole).toInt() : 0);
}

// ---- printing -----------------------------------------------------------------------

void SalesBillEditor::buildPrintMenus()
{
    // The first four entries run through printPanel with variants 0 to 3. The last fills the HTML
    // template instead and checks its own right.
    PMN_Print = createPrintMenu();
    PMN_Print->addAction(QStringLiteral("直接打印"), this, &SalesBillEditor::PMN_P_PrintClick);
    PMN_Print->addAction(QStringLiteral("打印并带上本单位账户信息"), this, &SalesBillEditor::PMN_P_BankInfoClick);
    PMN_Print->addAction(QStringLiteral("打印并带上本单位账户和税号信息"), this, &SalesBillEditor::PMN_P_TaxInfoClick);
    PMN_Print->addAction(QStringLiteral("直接打印_不带价格(发生产厂)"), this, &SalesBillEditor::PMN_P_NoPriceClick);
    PMN_Print->addAction(QStringLiteral("自定义打印(Htm格式)"), this, &SalesBillEditor::PMN_P_ZDY_Html01Click);
}

// Turns a variant number into a print: the own company's block is chosen first, then the column
// kind, and both go to documentPrint together with the remarks as they stand in the form, saved or
// not.
DocumentPrint SalesBillEditor::variantPrint(int variant)
{
    // Variants 1 and 2 add the account, 2 also the tax number when an own
    // company was picked.
    const QString block = variant == 1   ? ownCompanyBlock(OwnCompanyBlock::Account, false)
                          : variant == 2 ? ownCompanyBlock(OwnCompanyBlock::AccountAndTax, false)
                                         : QString();
    // Variant 3, the print without prices, takes kind 2 whatever the discount setting says. The
    // others follow ShowDiscount: variant 1 with ShowDiscount 0 gives the account block and kind
    // 0, with any other setting kind 1.
    const int kind = variant == 3 ? 2 : (session().ShowDiscount == 0 ? 0 : 1);
    return documentPrint(kind, {Cbb_sMemo->toPlainText(), block});
}

// Hands over a function instead of a finished print, so printDocument decides when variantPrint
// reads the form. The menu commands pass an empty path, printToPdf passes a real one.
bool SalesBillEditor::printPanel(int variant, const QString &pdfPath)
{
    return printDocument([this, variant] { return variantPrint(variant); }, pdfPath);
}

void SalesBillEditor::PMN_P_PrintClick()
{
    printPanel(0, QString());
}

void SalesBillEditor::PMN_P_BankInfoClick()
{
    printPanel(1, QString());
}

void SalesBillEditor::PMN_P_TaxInfoClick()
{
    printPanel(2, QString());
}

void SalesBillEditor::PMN_P_NoPriceClick()
{
    printPanel(3, QString());
}

// Builds the line table from the lines in the form, with the same ShowDiscount test as
// variantPrint, so the template print and the panel print agree on the kind of columns.
QString SalesBillEditor::linesHtml()
{
    return DocumentPrint::linesHtml(DocumentPrint::linesOf(*frame()->lines(), session().ShowDiscount == 0 ? 0 : 1));
}

// Returns the function that fills the template. Nothing is computed until the template print calls
// it with a page and a row, so it sees the form as it is at that moment. It holds a pointer to the
// editor and must not outlive it.
TemplatePrint::Fill SalesBillEditor::htmlFill()
{
    return [this](const QString &page, const QVariantMap &row) {
        // Has to run before the totals are collected: it puts the discounted line total into the
        // receivable and renews the amount in words, which is read a few lines below.
        refreshTotals(true);
        SaleBillTemplate::Totals t;
        ProductLineModel *m = frame()->lines();
        // GetTotal picks a total by number: 2 is the amount, 4 the quantity and 3 the discounted
        // amount, the same one refreshTotals writes into the receivable.
        t.amount = m->GetTotal(2);
        t.quantity = m->GetTotal(4);
        t.discounted = m->GetTotal(3);
        t.moneyWords = Edt_sBigMoney->text();
        t.linesHtml = linesHtml();
        return SaleBillTemplate::fill(page, row, t);
    };
}

// Fills the given template for the current record and returns the page through Html. The result is
// false when the fill failed, and the caller must not use Html then.
bool SalesBillEditor::FillHtmlTemplate(const QString &TemplateFile, QString &Html)
{
    return SaleBillTemplate::print().fill(TemplateFile, RecordId, htmlFill(), &Html);
}

void SalesBillEditor::PMN_P_ZDY_Html01Click()
{
    if (DM && !DM->CheckRight(RightsText, 14, false))
        return;
    SaleBillTemplate::print().print(RecordId, htmlFill());
}

// Writes a print to a PDF file without the menus. Variants 0 to 3 go to the panel print; 4 and
// above take the HTML template, and only that path asks for right 14, just as its menu command
// does.
bool SalesBillEditor::printToPdf(int variant, const QString &path)
{
    if (variant < 4)
        return printPanel(variant, path);
    if (DM && !DM->CheckRight(RightsText, 14, false))
        return false;
    const TemplatePrint print = SaleBillTemplate::print();
    // The template is put in place before its path is filled below, so the order of these calls
    // matters.
    print.installPlainTemplate();
    QString html;
    if (!FillHtmlTemplate(print.templatePath(), html))
        return false;
    return BillFormParts::htmlToPdf(html, path);
}

// Handles double clicks in the gift list and passes every other event to the base class, whose own
// filters would stop working otherwise.
bool SalesBillEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The null test comes first because events can reach this filter before buildTabs has created
    // the gift list.
    if (LV_profelit && watched == LV_profelit->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // The filter sits on the viewport, so the mouse position is already in the coordinates
        // itemAt expects.
        QTreeWidgetItem *at = LV_profelit->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (at) {
            // PMN_EditprofelitClick works on the current item, so the row under the mouse is made
            // current first.
            LV_profelit->setCurrentItem(at);
            PMN_EditprofelitClick();
        } else {
            // Selection and current item are separate in Qt. Both are cleared, so no earlier gift
            // stays marked while a new one is added.
            LV_profelit->clearSelection();
            LV_profelit->setCurrentItem(nullptr);
            PMN_NewprofelitClick();
        }
        // The event ends here; passed on, the tree would handle the same double click a second
        // time.
        return true;
    }
    return LineDocumentEditor::eventFilter(watched, event);
}
