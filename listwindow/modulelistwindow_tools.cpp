// The tools menu of the module list window: envelopes, margin
// recomputation, e-mail, customer reassignment, workbook import, and the
// entries that other folders register for their modules' lists.
#include "modulelistwindow.h"

#include "dockedpane.h"
#include "listtools.h"

#include <QAction>
#include "quickviewranges.h"

#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QDateEdit>
#include <coremodules.h>
#include <moduletraitsregistry.h>
#include <partnerfamily.h>
#include <dialogs.h>
#include <formlauncher.h>
#include <listcommands.h>
#include <moduleform.h>
#include <rightsstring.h>
#include <session.h>
#include <shellopener.h>
#include <singlewindows.h>
#include <textprintform.h>
#include <waitcursor.h>
#include <usersettings.h>
#include <windowopeners.h>

namespace {
// Slot of a LV_Main row that holds its record id; MailSelected and selectedRows read it.
constexpr int ToolKeyRole = Qt::UserRole;

// Each new action goes directly in front of the same anchor, so successive calls leave the entries
// in call order. The menu is the parent and deletes them.
QAction *entry(QMenu *menu, QAction *before, const char *name, const QString &text)
{
    auto *a = new QAction(text, menu);
    a->setObjectName(QLatin1String(name));
    menu->insertAction(before, a);
    return a;
}

// The placeholder takes the module caption. Shared by the registered commands, the docked switches
// and the customer reassignment.
const QString kEditRefusal = QStringLiteral("您没有[%1]编辑权限，不能批量变更，\n请到辅助系统之[系统用户授权]模块授权后再使用");
} // namespace

// Creates every entry once, hidden, whatever the module. applyToolSwitch then decides which ones
// the current module shows, so a new entry needs a line in both.
void ModuleListWindow::buildToolMenus(QMenu *tools)
{
    QAction *before = MMN_T_Inport;
    MMN_T_BySlef = entry(tools, before, "MMN_T_BySlef", QStringLiteral("其他"));
    MMN_T_BySlef2 = entry(tools, before, "MMN_T_BySlef2", QStringLiteral("其他2"));
    PMN_T_PrintSalebillLetter = entry(tools, before, "PMN_T_PrintSalebillLetter", QStringLiteral("打印客户销售单信封_按日历"));
    PMN_T_Cust_EmChange = entry(tools, before, "PMN_T_Cust_EmChange", QStringLiteral("业务员变更(客户资源分配)"));
    for (const ListCommand &command : ListCommands::all()) {
        QAction *a = entry(tools, before, "", command.Text);
        // The name is set here because the command carries a QString, while entry takes a plain
        // character string.
        a->setObjectName(command.Name);
        a->setVisible(false);
        // The pair is kept for applyToolSwitch, which shows and captions the action by module, and
        // for the undocked handler below, which finds it by name.
        m_featureCommands.append({command, a});
        if (command.Pane) {
            // A switch, on the tool bar too: the docked window or the list.
            a->setCheckable(true);
            TBar_Main->addAction(a);
            // triggered comes from the user's click and not from setChecked, so the places that
            // correct the tick in code do not run switchPane again.
            connect(a, &QAction::triggered, this, [this, command, a](bool on) { switchPane(command, a, on); });
            continue;
        }
        // The command is captured by value, as the lambda outlives the loop variable. The edit
        // right is tested on each click, so it follows the rights loaded at that time.
        connect(a, &QAction::triggered, this, [this, command] {
            if (command.NeedsEdit && RightsCache.entry(0).iEdit != 1) {
                Dialogs::info(kEditRefusal.arg(ModuleCaption));
                return;
            }
            // A command that works on rows takes precedence over a plain Run. Its lists are empty
            // when nothing is selected or the window is not in list view.
            if (command.RunOnRows) {
                QStringList ids, names;
                selectedRows(&ids, &names);
                command.RunOnRows(RequestedModuleNo, ids, names);
            } else if (command.Run) {
                command.Run(RequestedModuleNo);
            }
        });
    }
    // Clears the switch of the window that was undocked, whichever way that came about, so that
    // the menu and the tool bar do not show it as still open.
    connect(Pnl_Form_MyOther, &DockedPane::undocked, this, [this](const QString &name) {
        for (const auto &[command, action] : std::as_const(m_featureCommands))
            if (command.Name == name)
                action->setChecked(false);
    });
    for (QAction *a : {MMN_T_BySlef, MMN_T_BySlef2, PMN_T_PrintSalebillLetter, PMN_T_Cust_EmChange})
        a->setVisible(false);

    QMenu *other = PMN_MainList->addMenu(QStringLiteral("其他"));
    other->setObjectName(QStringLiteral("PMN_MainList_Extra"));
    PMN_MainList_ExtraTl1 = other->addAction(QStringLiteral("发邮件"));
    PMN_MainList_ExtraTl1->setObjectName(QStringLiteral("PMN_MainList_ExtraTl1"));

    connect(MMN_T_BySlef, &QAction::triggered, this, [this] {
        WaitCursor wait;
        RunOtherTool(1);
    });
    connect(PMN_T_PrintSalebillLetter, &QAction::triggered, this, &ModuleListWindow::PrintSalesEnvelopes);
    connect(PMN_MainList_ExtraTl1, &QAction::triggered, this, &ModuleListWindow::MailSelected);
    connect(PMN_T_Cust_EmChange, &QAction::triggered, this, &ModuleListWindow::ReassignCustomers);
    connect(TBtn_T_Cust_EmChange, &QToolButton::clicked, this, &ModuleListWindow::ReassignCustomers);
    connect(MMN_T_Inport, &QAction::triggered, this, &ModuleListWindow::ImportFromExcel);
    connect(TBtn_Inport, &QToolButton::clicked, this, &ModuleListWindow::ImportFromExcel);
}

// Fits the entries to the requested module and the user's rights text, so both must be settled
// before the call.
void ModuleListWindow::applyToolSwitch()
{
    const int R = RequestedModuleNo;
    const ListTraits &traits = ModuleTraitsRegistry::get(R).List;
    const bool partners = QuickViewRanges::isPartner(R);
    // The module has to support the recomputation and the user has to be allowed to see costs.
    const bool margins = traits.RecomputesMargins && RightsString::granted(RightsText, RightsString::SeeCosts);
    // One entry serves two jobs, and the margin caption wins where both would apply. RunOtherTool
    // likewise looks at the margin trait first.
    MMN_T_BySlef->setText(margins ? QStringLiteral("重新核算毛利") : QStringLiteral("单位信封(文本)_批量"));
    MMN_T_BySlef->setVisible(partners || margins);
    PMN_T_PrintSalebillLetter->setVisible(traits.SalesEnvelopes);
    const bool mail = partners || PartnerFamily::isContact(R);
    PMN_MainList_ExtraTl1->setVisible(mail);
    // "其他" holds only the mail entry: without it the submenu would open empty.
    PMN_MainList->findChild<QMenu *>(QStringLiteral("PMN_MainList_Extra"))->menuAction()->setVisible(mail);
    const bool reassign = PartnerFamily::isPartner(R);
    PMN_T_Cust_EmChange->setVisible(reassign);
    TBtn_T_Cust_EmChange->setText(traits.ReassignCaption.isEmpty() ? QStringLiteral("业务员变更") : traits.ReassignCaption);
    // A widget on a QToolBar is shown and hidden through the action that wraps it; calling
    // setVisible on the button itself would not do. Hence the search for that action.
    for (QAction *a : TBar_Main->actions())
        if (TBar_Main->widgetForAction(a) == TBtn_T_Cust_EmChange)
            a->setVisible(reassign);
    for (const auto &[command, action] : std::as_const(m_featureCommands)) {
        // Must come before the undock test below, which asks the action whether it is visible for
        // the new module.
        action->setVisible(command.Modules.contains(R));
        action->setText(command.textFor(R));
        // A window docked for another list does not stay on this one.
        if (!action->isVisible() && Pnl_Form_MyOther->dockedName() == command.Name)
            Pnl_Form_MyOther->undock();
    }
    MMN_T_BySlef2->setVisible(false);
}

// By the time this runs Qt has already toggled the action, so on is the new state and a refusal
// has to take the tick back.
void ModuleListWindow::switchPane(const ListCommand &command, QAction *action, bool on)
{
    if (!on) {
        Pnl_Form_MyOther->undock();
        return;
    }
    if (command.NeedsEdit && RightsCache.entry(0).iEdit != 1) {
        action->setChecked(false);
        Dialogs::info(kEditRefusal.arg(ModuleCaption));
        return;
    }
    Pnl_Form_MyOther->dock(command.Name, command.Pane(Pnl_Form_MyOther));
    // The tick follows what is really docked afterwards, not what was asked for.
    action->setChecked(Pnl_Form_MyOther->dockedName() == command.Name);
}

namespace {
// The text print window, created on first use and kept, with its module.
TextPrintForm *textPrint(int moduleNo)
{
    QWidget *w = SingleWindows::obtain(QStringLiteral("TFmLVDatePrint"), nullptr);
    // The module number is refreshed on every call, because the kept window may last have served
    // another module's list.
    if (ModuleForm *f = FormLauncher::form(w))
        f->ModuleNo = moduleNo;
    // Gives null if no window was obtained or it is of another type; both callers then stop.
    return dynamic_cast<TextPrintForm *>(w);
}

// Adds to what the window already holds, so several runs collect in one text. "A" with the lines B
// and C becomes "A\nB\nC"; an empty text gets no leading line break.
void appendLines(TextPrintForm *print, const QStringList &lines)
{
    QString text = print->printText();
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    print->setPrintText(text + lines.join(QLatin1Char('\n')));
}

void showPrint(TextPrintForm *print)
{
    if (auto *w = dynamic_cast<QWidget *>(print)) {
        w->show();
        w->raise();
    }
}
} // namespace

// Recomputes margins for modules with that trait, and otherwise prints envelopes for partner
// modules. Each job tests its own right, edit for the first and print for the second.
void ModuleListWindow::RunOtherTool(int Mode)
{
    Q_UNUSED(Mode);
    const int R = RequestedModuleNo;
    if (ModuleTraitsRegistry::get(R).List.RecomputesMargins) {
        if (RightsCache.entry(0).iEdit != 1) {
            Dialogs::info(rightsRefusal(QStringLiteral("编辑记录")));
            return;
        }
        if (!Dialogs::confirm(QStringLiteral("您确定要重新核算销售毛利?确定[Yes],放弃[No]")))
            return;
        // Only the bills the user may edit: his group's category and, when
        // he is limited to his own records, his own bills.
        const bool ownOnly = RightsString::granted(RightsText, RightsString::OwnRecordsOnly);
        // A granted id of 0 means all categories, so the prefix is then left empty. The user name
        // below is likewise empty unless he is limited to his own records.
        const QString prefix = RightsCache.grantedCategoryId > 0 ? RightsCache.grantedCategoryPrefix : QString();
        // Only a negative result is a database error; 0 passes without a message.
        if (ListTools::recomputeMargins(prefix, ownOnly ? session().CurrentUserDbName : QString()) < 0)
            Dialogs::dbError();
        return;
    }
    if (!QuickViewRanges::isPartner(R))
        return;
    if (RightsCache.entry(0).iPrint != 1) {
        Dialogs::info(rightsRefusal(QStringLiteral("打印记录")));
        return;
    }
    TextPrintForm *print = textPrint(R);
    if (!print)
        return;
    // The envelopes are made from the list's column settings, so the unit name has to be among the
    // shown columns.
    if (!ListTools::shows(ColumnList, QStringLiteral("SNAME"))) {
        Dialogs::info(QStringLiteral("打印单位信封信息,列头设置显示必须包含:单位名称"));
        return;
    }
    // The partners of the list as it stands: its condition, filters and
    // category, every page.
    ListQueryInput in = queryInput(m_lastCondition, displayMode(), FilterMode, 0, DateField);
    // Reads all fields rather than the displayed ones, so partnerEnvelope gets the full record.
    in.columns = QStringLiteral("*");
    const BuiltQuery q = ListQueryBuilder(in).pageStatement(-1, 0);
    QList<QVariantMap> rows;
    // The order matters: a statement that could not be built is not run. Either failure gives the
    // same message.
    if (!q.ok() || !ListTools::readRows(q, rows)) {
        Dialogs::info(QStringLiteral("提取单位联系信息报错20100422-01"));
        return;
    }
    QStringList lines;
    for (const QVariantMap &row : std::as_const(rows))
        lines << ListTools::partnerEnvelope(ColumnList, row);
    // With no partners the text is left alone, but the window still opens.
    if (!lines.isEmpty())
        appendLines(print, lines);
    showPrint(print);
}

// Takes its period from the two calendar date edits and not from the rows selected in the list.
// The granted category and, for modules with a personal view, the user's own name narrow it
// further.
void ModuleListWindow::PrintSalesEnvelopes()
{
    const int R = RequestedModuleNo;
    if (RightsCache.entry(0).iPrint != 1) {
        Dialogs::info(rightsRefusal(QStringLiteral("打印销售单记录")));
        return;
    }
    TextPrintForm *print = textPrint(R);
    if (!print)
        return;
    const QString extra = UserSettings::read(QStringLiteral("prtxtsalebillinfo"));
    const QString prefix = RightsCache.grantedCategoryId > 0 ? RightsCache.grantedCategoryPrefix : QString();
    const QString owner = ModuleTraitsRegistry::get(R).PersonalView ? session().CurrentUserDbName : QString();
    const QDate begin = DTP_beginCal->date(), end = DTP_EndCal->date();
    QList<QVariantMap> rows;
    if (!ListTools::readRows(ListTools::salesEnvelopeQuery(begin, end, prefix, owner), rows)) {
        Dialogs::info(QStringLiteral("提取单位信息报错20110321-01"));
        return;
    }
    // The heading goes in even when the period has no bills, so an empty result still shows up in
    // the text.
    QStringList lines = ListTools::salesEnvelopeHead(begin, end);
    for (const QVariantMap &row : std::as_const(rows))
        lines << ListTools::salesEnvelope(ColumnList, row, extra);
    appendLines(print, lines);
    showPrint(print);
}

// Looks up the address of one record and, unless Mode is 1, opens a mail to it. Mode 1 only hands
// the address back and stays silent when there is none, which lets MailSelected collect many.
void ModuleListWindow::MailRecord(int Id, const QString &Table, QString &Address, int Mode, int ModuleNo)
{
    QString name;
    // Cleared first, so a caller that reuses one variable does not see the previous record's
    // address after a failed read.
    Address.clear();
    if (!ListTools::readMail(Table, Id, ModuleNo, &name, &Address)) {
        Dialogs::info(QStringLiteral("访问数据库出现错误！"));
        return;
    }
    if (Mode == 1)
        return;
    if (Address.isEmpty()) {
        Dialogs::info(QStringLiteral("您选中的记录，没有填写电子邮件信息"));
        return;
    }
    ShellOpener::open(ListTools::mailUrl(Address, name, session().CurrentUserName));
}

void ModuleListWindow::MailSelected()
{
    const QList<QTreeWidgetItem *> selected = LV_Main->selectedItems();
    int id = 0;
    // In list view the single-record path needs exactly one selected row; several leave the id at
    // 0 and go on to the collection below. The other styles use the current record.
    if (displayMode() == ListView)
        id = selected.size() == 1 ? selected.first()->data(0, ToolKeyRole).toInt() : 0;
    else
        id = currentRecordId();
    QString address;
    if (id > 0) {
        MailRecord(id, TableName, address, 0, RequestedModuleNo);
        return;
    }
    if (displayMode() != ListView || selected.size() < 2)
        return;
    QStringList addresses;
    for (QTreeWidgetItem *it : selected) {
        // Rows without an address are passed over: with a, none and c the mail goes to "a,c".
        MailRecord(it->data(0, ToolKeyRole).toInt(), TableName, address, 1, RequestedModuleNo);
        if (!address.isEmpty())
            addresses << address;
    }
    if (addresses.isEmpty()) {
        Dialogs::info(QStringLiteral("您选中的记录，没有填写电子邮件信息"));
        return;
    }
    // One mail for all recipients, so it carries a general form of address instead of a single
    // name.
    ShellOpener::open(ListTools::mailUrl(addresses.join(QLatin1Char(',')), QStringLiteral("尊敬的客户"),
                                         session().CurrentUserName));
}

// The two lists run in parallel, the same position meaning the same record. Outside the list view
// nothing is added to them.
void ModuleListWindow::selectedRows(QStringList *ids, QStringList *names) const
{
    if (displayMode() != ListView)
        return;
    // In list order, not in the order they were picked.
    for (int i = 0; i < LV_Main->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = LV_Main->topLevelItem(i);
        if (it->isSelected()) {
            *ids << QString::number(it->data(0, ToolKeyRole).toInt());
            *names << it->text(0);
        }
    }
}

void ModuleListWindow::ReassignCustomers()
{
    if (RightsCache.entry(0).iEdit != 1) {
        Dialogs::info(kEditRefusal.arg(ModuleCaption));
        return;
    }
    QStringList ids, names;
    selectedRows(&ids, &names);
    // Opens even with nothing selected; both joined texts are then empty.
    WindowOpeners::openCustomerReassign(ids.join(QLatin1Char(',')), names.join(QLatin1Char(',')), RequestedModuleNo,
                                        0);
}

void ModuleListWindow::ImportFromExcel()
{
    // iReserve1 is the field of the rights row that holds the import right.
    if (RightsCache.entry(0).iReserve1 != 1) {
        Dialogs::info(rightsRefusal(QStringLiteral("【导入】记录")));
        return;
    }
    // The list's calendar range is run again only after a saved import; any other outcome leaves
    // the list as it is.
    if (WindowOpeners::importExcelData(TableName, ModuleCaption, SortTypeNo, RequestedModuleNo) == ModuleForm::Saved)
        CalendarRange(0);
}
