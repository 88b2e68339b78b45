/*
 * Leads the user through emptying the demonstration data: consent, the admin password, the choice
 * of modules, then the own company's record and a jump to customers or products. The pages sit in
 * a QStackedWidget and are addressed by index, so the order in which the constructor adds them
 * matters. Each gate is a disabled Next button that only its own step enables. ListModules puts
 * the modules into the tree, and ClearModules reads them back from it and passes them to
 * DataInitialiser::clear, whose status decides which page or message follows.
 */
#include "datainitwizard.h"

#include "datainitialiser.h"
#include "mainwindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <datafolder.h>
#include <dialogs.h>
#include <mainwindowhost.h>
#include <session.h>
#include <waitcursor.h>
#include <coremodules.h>
#include <moduleroute.h>
#include <sysuserstore.h>
#include <rights.h>
#include <moduledispatcher.h>
#include <editorroute.h>
#include <formlauncher.h>
#include <moduleform.h>
#include <windowregistry.h>
#include <gridtools.h>

namespace {

// Stands for "no module behind the customer button"; showEvent hides the button when
// customerModule returns it.
constexpr int CustomerButtonModuleUnset = 0;
const QColor kOddRow(0xEE, 0xEE, 0xEE);

// Buttons in a QDialog are auto-default unless told otherwise, and Enter in the password field
// would then press one of them as well. Switching this off leaves Enter to checkPassword alone.
QPushButton *wizardButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Derives the heading from the label's own font, bold and two points larger, so it follows the
// font of the application.
QLabel *title(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    l->setFont(f);
    return l;
}

} // namespace

DataInitWizard::DataInitWizard(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FmMyDataIni"));
    setWindowTitle(QStringLiteral("数据初始化"));
    resize(620, 480);
    auto *outer = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(title(QStringLiteral("数据初始化"), this));
    bar->addStretch(1);
    auto *quit = wizardButton(QStringLiteral("BitBtn_Exit"), QStringLiteral("退出"), this);
    bar->addWidget(quit);
    outer->addLayout(bar);
    PCtrl_main = new QStackedWidget(this);
    PCtrl_main->setObjectName(QStringLiteral("PCtrl_main"));
    PCtrl_main->addWidget(buildPage0());
    PCtrl_main->addWidget(buildPage1());
    PCtrl_main->addWidget(buildPage2());
    PCtrl_main->addWidget(buildPage3());
    // Empty pages fill the indexes 4 to 6 so that the closing page gets index 7, the number that
    // showPage(7) relies on.
    for (int i = 4; i < 7; ++i)
        PCtrl_main->addWidget(new QWidget(PCtrl_main));
    PCtrl_main->addWidget(buildPage7());
    outer->addWidget(PCtrl_main, 1);
    // Leaving by this button rejects the dialog, while the exit on the last page accepts it.
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

// The consent page. Next starts disabled and follows the check box both ways, so taking the tick
// away locks it again.
QWidget *DataInitWizard::buildPage0()
{
    auto *p = new QWidget(this);
    auto *l = new QVBoxLayout(p);
    l->addWidget(title(QStringLiteral("第一步：请确定:"), p));
    auto *warning = new QLabel(QStringLiteral("警告：\r\n\r\n    数据初始化，将清空所有数据，并且不可恢复"), p);
    warning->setStyleSheet(QStringLiteral("color: red;"));
    l->addWidget(warning);
    ChB_Agree = new QCheckBox(QStringLiteral("同意初始化"), p);
    ChB_Agree->setObjectName(QStringLiteral("ChB_Agree"));
    l->addWidget(ChB_Agree);
    l->addStretch(1);
    BitBtn_Next0 = wizardButton(QStringLiteral("BitBtn_Next0"), QStringLiteral("下一步"), p);
    BitBtn_Next0->setEnabled(false);
    l->addWidget(BitBtn_Next0, 0, Qt::AlignRight);
    connect(ChB_Agree, &QCheckBox::toggled, BitBtn_Next0, &QPushButton::setEnabled);
    connect(BitBtn_Next0, &QPushButton::clicked, this, [this] { showPage(1); });
    return p;
}

// The password page. Both the button and Enter run checkPassword, the only place that enables Next
// here.
QWidget *DataInitWizard::buildPage1()
{
    auto *p = new QWidget(this);
    auto *l = new QVBoxLayout(p);
    l->addWidget(title(QStringLiteral("第二步：请录入admin登陆密码:"), p));
    auto *row = new QHBoxLayout;
    Lbl_PassPrompt = new QLabel(QStringLiteral("admin密码："), p);
    Edt_PassWord = new QLineEdit(p);
    Edt_PassWord->setObjectName(QStringLiteral("Edt_PassWord"));
    Edt_PassWord->setEchoMode(QLineEdit::Password);
    BitBtn_Check = wizardButton(QStringLiteral("BitBtn_Check"), QStringLiteral("验证密码"), p);
    BitBtn_Check->setAutoDefault(false);
    row->addWidget(Lbl_PassPrompt);
    row->addWidget(Edt_PassWord, 1);
    row->addWidget(BitBtn_Check);
    l->addLayout(row);
    Lbl_PassState = new QLabel(QStringLiteral("只有 admin 才能操作"), p);
    Lbl_PassState->setObjectName(QStringLiteral("Lbl_PassState"));
    l->addWidget(Lbl_PassState);
    l->addStretch(1);
    BitBtn_Next1 = wizardButton(QStringLiteral("BitBtn_Next1"), QStringLiteral("下一步"), p);
    BitBtn_Next1->setEnabled(false);
    l->addWidget(BitBtn_Next1, 0, Qt::AlignRight);
    connect(BitBtn_Check, &QPushButton::clicked, this, &DataInitWizard::checkPassword);
    connect(Edt_PassWord, &QLineEdit::returnPressed, this, &DataInitWizard::checkPassword);
    // The list is read from the database on arrival, so nothing is queried before the password was
    // accepted.
    connect(BitBtn_Next1, &QPushButton::clicked, this, [this] {
        showPage(2);
        ListModules();
    });
    return p;
}

// The page of modules. The tree and the memo share the same space: ClearModules hides one and
// shows the other.
QWidget *DataInitWizard::buildPage2()
{
    auto *p = new QWidget(this);
    auto *l = new QVBoxLayout(p);
    l->addWidget(title(QStringLiteral("第三步："), p));
    l->addWidget(new QLabel(QStringLiteral("可选模块:"), p));
    LV_Modules = new QTreeWidget(p);
    LV_Modules->setObjectName(QStringLiteral("LV_Modules"));
    // The list is flat, so the space for expand arrows is dropped.
    LV_Modules->setRootIsDecorated(false);
    LV_Modules->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("模块"), QStringLiteral("数据表")});
    LV_Modules->header()->resizeSection(0, 70);
    LV_Modules->header()->resizeSection(1, 200);
    l->addWidget(LV_Modules, 1);
    Mem_main = new QPlainTextEdit(p);
    Mem_main->setObjectName(QStringLiteral("Mem_main"));
    Mem_main->setReadOnly(true);
    Mem_main->hide();
    l->addWidget(Mem_main, 1);
    auto *row = new QHBoxLayout;
    auto *all = wizardButton(QStringLiteral("BitBtn_All"), QStringLiteral("全选"), p);
    auto *invert = wizardButton(QStringLiteral("BitBtn_Invert"), QStringLiteral("反选"), p);
    auto *refresh = wizardButton(QStringLiteral("BitBtn_Refresh"), QStringLiteral("刷新"), p);
    BitBtn_Run = wizardButton(QStringLiteral("BitBtn_Run"), QStringLiteral("执行初始化"), p);
    for (QPushButton *b : {all, invert, refresh})
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(BitBtn_Run);
    l->addLayout(row);
    l->addWidget(new QLabel(QStringLiteral("如果您是初次使用，需要清空演示数据，建议“全选”"), p));
    connect(all, &QPushButton::clicked, this, [this] { GridTools::checkAll(LV_Modules, false); });
    connect(invert, &QPushButton::clicked, this, [this] { GridTools::invertChecks(LV_Modules, false); });
    // Refresh reads the list anew, which also sets every check mark again.
    connect(refresh, &QPushButton::clicked, this, &DataInitWizard::ListModules);
    connect(BitBtn_Run, &QPushButton::clicked, this, &DataInitWizard::ClearModules);
    return p;
}

// Shown after a successful run. Entering the own company is optional: Next is enabled from the
// start and leads to the last page.
QWidget *DataInitWizard::buildPage3()
{
    auto *p = new QWidget(this);
    auto *l = new QVBoxLayout(p);
    Lbl_Done = title(QStringLiteral(" 初始化完毕，已清空所选模块的数据！"), p);
    Lbl_Done->setObjectName(QStringLiteral("Lbl_Done"));
    l->addWidget(Lbl_Done);
    l->addWidget(new QLabel(QStringLiteral("提示：\r\n\r\n    现在请设置基础信息，最多三步\r\n  \r\n就能更方便的使用软件了！"), p));
    SBtn_SetMyCom = wizardButton(QStringLiteral("SBtn_SetMyCom"), QStringLiteral("添加本单位信息"), p);
    l->addWidget(SBtn_SetMyCom, 0, Qt::AlignLeft);
    l->addStretch(1);
    BitBtn_Next3 = wizardButton(QStringLiteral("BitBtn_Next3"), QStringLiteral("下一步"), p);
    l->addWidget(BitBtn_Next3, 0, Qt::AlignRight);
    connect(SBtn_SetMyCom, &QPushButton::clicked, this, &DataInitWizard::SBtn_SetMyComClick);
    connect(BitBtn_Next3, &QPushButton::clicked, this, [this] { showPage(7); });
    return p;
}

void DataInitWizard::SBtn_SetMyComClick()
{
    // The own company is entered in its editor, as a new record with every
    // right; the editor's own "新增" would leave the wizard's one record.
    const EditorRoute *route = WindowRegistry::instance().route(Module::OwnCompany);
    // Without a registered route there is no editor to create, so the user is told and the wizard
    // stays on its page.
    if (!route) {
        FormLauncher::tellNotAvailable(QStringLiteral("the record editor of module %1").arg(Module::OwnCompany));
        return;
    }
    QWidget *w = FormLauncher::createEditor(Module::OwnCompany, route->Editor);   // says so when missing
    ModuleForm *f = w ? FormLauncher::form(w) : nullptr;
    // The editor may be missing, or it may be a widget without a ModuleForm. Only the second case
    // needs a message here, and deleting a null pointer does no harm.
    if (!f) {
        if (w)
            FormLauncher::tellNotAvailable(route->Editor);
        delete w;
        return;
    }
    // These fields describe the new record, with id 0 for one not stored yet. They are set before
    // rolesApplied, so that the form finds its rights and module in place.
    f->ModuleNo = Module::OwnCompany;
    f->RecordId = 0;
    f->SortTypeNo = route->FixedSortType;
    f->PresetCategory.clear();
    f->RightsText = QString(25, QLatin1Char('1'));
    f->rolesApplied();
    // Looked up by object name, so an editor without such a button is simply left as it is.
    if (auto *newButton = w->findChild<QWidget *>(QStringLiteral("SBtn_New")))
        newButton->hide();
    FormLauncher::runModal(w);
    // The result is read before the editor is deleted, because f was obtained from w and must not
    // be used afterwards. Both a saved state and a real record id are required.
    const bool saved = f->SavedResult == ModuleForm::Saved && f->RecordId > 0;
    delete w;
    if (!saved)
        return;
    // With the button hidden, a second company cannot be added from this page.
    SBtn_SetMyCom->hide();
    Dialogs::info(QStringLiteral("增加本单位信息成功"));
    BitBtn_Next3->setEnabled(true);
}

// The last page. Each of its three buttons ends the wizard with accept; two of them open a module
// window first.
QWidget *DataInitWizard::buildPage7()
{
    auto *p = new QWidget(this);
    auto *l = new QVBoxLayout(p);
    l->addWidget(title(QStringLiteral("基础设置完成：可以开始使用了！"), p));
    BitBtn_Customers = wizardButton(QStringLiteral("BitBtn_Customers"), QStringLiteral("我想先添加客户信息"), p);
    BitBtn_Products = wizardButton(QStringLiteral("BitBtn_Products"), QStringLiteral("我想先到仓库添加产品"), p);
    l->addWidget(BitBtn_Customers);
    l->addWidget(BitBtn_Products);
    l->addWidget(new QLabel(QStringLiteral("提示：系统支持Excel数据导入"), p));
    l->addStretch(1);
    auto *quit = wizardButton(QStringLiteral("BitBtn_Exit7"), QStringLiteral("退出"), p);
    l->addWidget(quit, 0, Qt::AlignRight);
    connect(quit, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn_Customers, &QPushButton::clicked, this, &DataInitWizard::openCustomers);
    connect(BitBtn_Products, &QPushButton::clicked, this, &DataInitWizard::openProducts);
    return p;
}

// Prepares the wizard at its first show only. A later show event, such as the return from a
// minimised state, must not throw the user back to the first page.
void DataInitWizard::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    // Decided when shown, since both answers depend on the session: the main window's entry for
    // customers and the user's right to see products.
    BitBtn_Customers->setVisible(customerModule() != CustomerButtonModuleUnset);
    BitBtn_Products->setVisible(Rights::inTree(Module::Product, 0));
    showPage(0);
}

int DataInitWizard::page() const
{
    return PCtrl_main->currentIndex();
}

void DataInitWizard::showPage(int index)
{
    PCtrl_main->setCurrentIndex(index);
}

// The main window decides which module its customer entry opens; without a main window the answer
// is "unset".
int DataInitWizard::customerModule() const
{
    const MainWindowHost *main = session().MainHost;
    return main ? main->entryModule(QStringLiteral("TBtn_ComKH")) : CustomerButtonModuleUnset;
}

// Unlocks the next page when the typed text is the password of "admin". An empty entry is turned
// away before any comparison, so an empty admin password cannot be used here.
void DataInitWizard::checkPassword()
{
    const QString typed = Edt_PassWord->text();
    if (typed.isEmpty()) {
        Dialogs::info(QStringLiteral("请输入密码，如果密码为空，请先重新登陆并修改密码！"));
        return;
    }
    // Compared with the stored hash of "admin", never with a readable copy.
    if (SysUserStore::administratorPasswordIs(typed)) {
        Lbl_PassState->setText(QStringLiteral("密码正确，可以进入下一步操作！"));
        BitBtn_Next1->setEnabled(true);
        // Once accepted, the input row disappears, so a later wrong attempt cannot lock the page
        // again.
        Lbl_PassPrompt->hide();
        Edt_PassWord->hide();
        BitBtn_Check->hide();
        return;
    }
    BitBtn_Next1->setEnabled(false);
    Dialogs::info(QStringLiteral("密码错误"));
    // The wrong text is removed and the cursor put back, ready for another try.
    Edt_PassWord->clear();
    Edt_PassWord->setFocus();
}

// Rebuilds the tree from the catalogue. It is cleared first, so a failed query leaves it empty and
// not filled with old rows.
void DataInitWizard::ListModules()
{
    LV_Modules->clear();
    bool ok = false;
    const QList<DataInitModule> modules = DataInitialiser::modules(&ok);
    if (!ok) {
        Dialogs::dbError();
        return;
    }
    int n = 0;
    for (const DataInitModule &m : modules) {
        auto *item = new QTreeWidgetItem(LV_Modules, {QString::number(++n), m.caption, m.table});
        // The module number is kept as hidden data, because column 0 shows only the running
        // number. ClearModules reads it back from there, and caption and table from columns 1 and
        // 2.
        item->setData(0, Qt::UserRole, m.moduleNo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
        // Shades every second row, starting with the first: 1, 3, 5 and so on.
        if (n % 2 == 1)
            for (int c = 0; c < 3; ++c)
                item->setBackground(c, kOddRow);
    }
}

// Collects the rows from the tree and runs the deletion, then acts on the three possible outcomes.
void DataInitWizard::ClearModules()
{
    QList<DataInitModule> rows;
    for (int i = 0; i < LV_Modules->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = LV_Modules->topLevelItem(i);
        // Unchecked rows are passed along too, so that the positions in the result lines match the
        // numbers shown in the tree.
        rows << DataInitModule{item->data(0, Qt::UserRole).toInt(), item->text(1), item->text(2),
                               item->checkState(0) == Qt::Checked};
    }
    WaitCursor wait;
    LV_Modules->hide();
    Mem_main->clear();
    Mem_main->show();
    // Runs on this thread and returns only when the whole transaction has ended.
    const DataInitialiser::Outcome out = DataInitialiser::clear(rows, DataFolder::path());
    Mem_main->setPlainText(out.lines.join(QLatin1Char('\n')));
    // The marker or the transaction itself failed. The list comes back with its check marks, and
    // the run can be tried again.
    if (out.status == DataInitialiser::MarkerFailed) {
        Dialogs::info(QStringLiteral("操作失败-初始化！"));
        Mem_main->hide();
        LV_Modules->show();
        return;
    }
    // The memo stays visible and the run button is locked, so the run cannot simply be repeated on
    // this page.
    if (out.status == DataInitialiser::DeleteFailed) {
        // Nothing was deleted: the memo tells where it stopped.
        BitBtn_Run->setEnabled(false);
        return;
    }
    // Tells the main window that the demonstration data is no longer there; without a main window
    // this is skipped.
    if (MainWindowHost *main = session().MainHost)
        main->showDemoDataClearing(false);
    showPage(3);
}

// qobject_cast gives null both for a missing main window and for one of another class; the mode is
// then 1.
int DataInitWizard::windowShowMode() const
{
    auto *main = qobject_cast<MainWindow *>(session().FmQuendaMain);
    return main ? main->openWindowShowMode() : 1;
}

// Opens the customer window for the current user, then closes the wizard. showEvent hides this
// button when no customer module is known, so the module number is a real one here.
void DataInitWizard::openCustomers()
{
    const Session &s = session();
    ModuleDispatcher().open(OpenModuleRequest{.UserId = s.CurrentUserId,
                                              .UserName = s.CurrentUserDbName,
                                              .ModuleNo = customerModule(),
                                              .ShowMode = windowShowMode()});
    accept();
}

// Does the same for products, whose module number is fixed and needs no question to the main
// window.
void DataInitWizard::openProducts()
{
    const Session &s = session();
    ModuleDispatcher().open(OpenModuleRequest{.UserId = s.CurrentUserId,
                                              .UserName = s.CurrentUserDbName,
                                              .ModuleNo = Module::Product,
                                              .ShowMode = windowShowMode()});
    accept();
}
