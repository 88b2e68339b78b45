// The tab "联系回顾" of the business journal: the period's business contacts
// by company, opened, added and deleted from here, and copied into the
// journal entry as a text table.
#include "businessjournalwindow.h"

#include "businesscontactstore.h"
#include "salesmodules.h"

#include <QBrush>
#include <QDateEdit>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <categorycombobox.h>
#include <clickwatcher.h>
#include <coremodules.h>
#include <dialogs.h>
#include <rightsstring.h>
#include <session.h>
#include <waitcursor.h>
#include <recordopener.h>
#include <rights.h>
#include <windowopeners.h>

namespace {
// Pixel widths of the first four columns. The fifth has none because the grid stretches its last
// section.
const int widths[] = {25, 80, 200, 160};

// The object name is read as Latin-1, the caption as UTF-8 because the captions are Chinese
// literals. The parent owns the button.
QToolButton *reviewButton(QWidget *parent, const char *name, const char *text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    return b;
}
} // namespace

// Creates the widgets that ListContacts, currentContactRow and importContacts use without a null
// test, so it has to run before any of them. All of them are owned through page.
void BusinessJournalWindow::buildReview(QWidget *page)
{
    auto *rows = new QVBoxLayout(page);
    Pnl_BusTool = new QWidget(page);
    Pnl_BusTool->setObjectName(QStringLiteral("Pnl_BusTool"));
    auto *tools = new QHBoxLayout(Pnl_BusTool);
    tools->setContentsMargins(0, 0, 0, 0);
    SBtn_BusList_Add = reviewButton(Pnl_BusTool, "SBtn_BusList_Add", "添加");
    SBtn_BusList_Edit = reviewButton(Pnl_BusTool, "SBtn_BusList_Edit", "修改");
    SBtn_BusList_Delete = reviewButton(Pnl_BusTool, "SBtn_BusList_Delete", "删除");
    auto *menu = new QMenu(SBtn_BusList_Delete);
    menu->addAction(QStringLiteral("取消操作"));
    // Only this entry is connected. The other one just closes the menu, so the menu itself is the
    // confirmation, and deleteContact asks no further question.
    QAction *confirm = menu->addAction(QStringLiteral("确定删除"));
    confirm->setObjectName(QStringLiteral("MenuItem3"));
    SBtn_BusList_Delete->setMenu(menu);
    SBtn_BusList_Delete->setPopupMode(QToolButton::InstantPopup);
    SBtn_ExportToMyNote = reviewButton(Pnl_BusTool, "SBtn_ExportToMyNote", "导入日志");
    for (QWidget *w : {SBtn_BusList_Add, SBtn_BusList_Edit, SBtn_BusList_Delete, SBtn_ExportToMyNote})
        tools->addWidget(w);
    tools->addStretch(1);
    Lbl_BusTit = new QLabel(Pnl_BusTool);
    Lbl_BusTit->setObjectName(QStringLiteral("Lbl_BusTit"));
    // Stays hidden here, though ListContacts keeps its text at the number of contacts listed.
    Lbl_BusTit->hide();
    tools->addWidget(Lbl_BusTit);
    Cbb_sSortName_business = new CategoryComboBox(Pnl_BusTool);
    Cbb_sSortName_business->setObjectName(QStringLiteral("Cbb_sSortName_business"));
    Cbb_sSortName_business->hide();
    rows->addWidget(Pnl_BusTool);

    SG_BusIness = new QTableWidget(page);
    SG_BusIness->setObjectName(QStringLiteral("SG_BusIness"));
    SG_BusIness->setColumnCount(5);
    SG_BusIness->horizontalHeader()->hide();
    SG_BusIness->verticalHeader()->hide();
    SG_BusIness->verticalHeader()->setDefaultSectionSize(18);
    SG_BusIness->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_BusIness->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_BusIness->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_BusIness->horizontalHeader()->setStretchLastSection(true);
    // The bound must match the length of widths; a fifth pass would read past its end.
    for (int c = 0; c < 4; ++c)
        SG_BusIness->setColumnWidth(c, widths[c]);
    rows->addWidget(SG_BusIness, 1);

    connect(SBtn_BusList_Add, &QToolButton::clicked, this, &BusinessJournalWindow::addContact);
    connect(SBtn_BusList_Edit, &QToolButton::clicked, this, &BusinessJournalWindow::editContact);
    // The lambdas drop the bool results of deleteContact and importContacts, and the checked flag
    // of the signals.
    connect(confirm, &QAction::triggered, this, [this] { deleteContact(); });
    connect(SBtn_ExportToMyNote, &QToolButton::clicked, this, [this] { importContacts(); });
    // Anywhere in the grid, below its rows too, on the current row.
    ClickWatcher::onDoubleClick(SG_BusIness, ClickWatcher::Beside::KeepCurrent,
                                [this](const QModelIndex &) { openContactRow(); });
}

// Asks Rights on each call and falls back to the second module when the first is not in the tree.
// openContactEditor passes the answer on with every contact it opens.
int BusinessJournalWindow::contactModule() const
{
    return Rights::inTree(Module::BusinessContact, 0) ? int(Module::BusinessContact)
                                                            : int(Module::MyBusinessContact);
}

// Reads the contacts again and fills the grid so that grid row r shows m_review.at(r). The add,
// edit, open and delete methods depend on that match, so neither may be changed or sorted without
// the other.
void BusinessJournalWindow::ListContacts()
{
    JournalContactReview::Query q;
    q.begin = DTP_begin->date();
    q.end = DTP_End->date();
    q.allView = !myJournal();
    q.performer = ContactOwner;
    q.categoryCode = ContactCategoryCode;
    q.categoryGranted = ContactCategoryGranted;
    SG_BusIness->clearContents();
    // The grid and m_review are emptied before the query. If it fails, no old row is left behind:
    // currentContactRow then gives -1, and nothing can be edited or deleted by mistake.
    SG_BusIness->setRowCount(2);
    m_review.clear();
    const auto contacts = JournalContactReview::contacts(q);
    if (!contacts) {
        Dialogs::dbError(QStringLiteral("访问数据现错误-2010914-提取商务联系！"));
        return;
    }
    Lbl_BusTit->setText(QStringLiteral("共(") + QString::number(contacts->size()) + QStringLiteral(")项"));
    m_review = JournalContactReview::rows(*contacts, !myJournal());
    constexpr int StartRows = 25;
    // The grid shows at least 25 rows. One company with three contacts makes 7 review rows (title,
    // blank, group, three contacts, add), and grid rows 7 to 24 stay without items.
    SG_BusIness->setRowCount(std::max<int>(StartRows, int(m_review.size())));
    QFont bold = SG_BusIness->font();
    bold.setBold(true);
    for (int r = 0; r < m_review.size(); ++r) {
        const JournalContactReview::Row &row = m_review.at(r);
        for (int c = 0; c < 5; ++c) {
            auto *cell = new QTableWidgetItem(row.cells.value(c));
            if (row.kind == JournalContactReview::Title) {
                cell->setFont(bold);
                cell->setBackground(QColor(0xC8, 0xE3, 0xFF));
            } else if (row.kind == JournalContactReview::Group) {
                cell->setBackground(palette().window());
            }
            // The grid takes ownership of the cell; clearContents deletes it at the next listing.
            SG_BusIness->setItem(r, c, cell);
        }
    }
}

// Gives the current row as an index into m_review, or -1 when no row is current or the row is one
// of the empty fillers below the review.
int BusinessJournalWindow::currentContactRow() const
{
    const int r = SG_BusIness->currentRow();
    return r >= 0 && r < m_review.size() ? r : -1;
}

// A contactId of 0 stands for a new contact. The list is read again afterwards whatever came of
// the opening, so callers must not use a row index or a reference into m_review after this call.
void BusinessJournalWindow::openContactEditor(int contactId, int customerId, const QString &rights)
{
    {
        // Lives only in this block, so it is gone before ListContacts, which may show an error
        // dialog.
        WaitCursor wait;
        const Session &s = session();
        // Without a customer both related arguments change together: the id becomes -1 and the
        // related module 0.
        RecordOpener::open(customerId > 0 ? customerId : -1, Module::BusinessContact, contactModule(), contactId,
                           QString(), rights, customerId > 0 ? Module::Customer : 0);
    }
    ListContacts();
}

void BusinessJournalWindow::addContact()
{
    const int r = currentContactRow();
    // Row 0 is the title and has no customer. A group, contact or add row passes on its company's
    // customer, the blank row -1.
    const int customer = r > 0 ? m_review.at(r).customerId : -1;
    openContactEditor(0, customer, ContactRightsText);
}

// Refuses the title, group rows and the fillers. A blank or add row gets through: its contactId of
// -1 is raised to 0 and so opens a new contact.
void BusinessJournalWindow::editContact()
{
    const int r = currentContactRow();
    if (r < 1 || m_review.at(r).kind == JournalContactReview::Group) {
        Dialogs::info(QStringLiteral("请先在下面联系记录表中选择需要修改的联系记录！"));
        return;
    }
    openContactEditor(std::max(0, m_review.at(r).contactId), -1, ContactRightsText);
}

void BusinessJournalWindow::openContactRow()
{
    // The user's own rights hold here too: a double-click grants no more.
    // A row that holds no contact (the title, a group, an add row, an empty
    // row) opens a new one, of the row's customer where it has one.
    const int r = currentContactRow();
    // The pointer is good only until ListContacts replaces m_review. The ids are handed over by
    // value, so the relisting inside openContactEditor does not touch them.
    const JournalContactReview::Row *row = r >= 0 ? &m_review.at(r) : nullptr;
    openContactEditor(row && row->kind == JournalContactReview::ContactRow ? row->contactId : 0,
                      row && r > 0 ? row->customerId : -1, ContactRightsText);
}

// Checks the selection first, then the delete right, and only then touches the database. True
// means that the contact was removed and the list read again.
bool BusinessJournalWindow::deleteContact()
{
    const int r = currentContactRow();
    // The contactId test also turns away blank and add rows, which carry -1.
    if (r < 1 || m_review.at(r).kind == JournalContactReview::Group || m_review.at(r).contactId < 1) {
        Dialogs::info(QStringLiteral("请先在下面联系记录表中选择需要删除的联系记录！"));
        return false;
    }
    if (!RightsString::granted(ContactRightsText, RightsString::Delete)) {
        Dialogs::info(QStringLiteral("您没有删除商务日程(联系回顾的权限)！"));
        return false;
    }
    // The follow-up row the contact planned goes with it.
    if (!BusinessContactStore::remove(m_review.at(r).contactId)) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误-20111207-1！"));
        return false;
    }
    WindowOpeners::showDeletedNotice();
    ListContacts();
    return true;
}

// Writes out m_review as last listed, without a new query. False only when the user declines.
bool BusinessJournalWindow::importContacts()
{
    if (!Dialogs::confirm(QStringLiteral("确定要将联系记录导入到当前工作日志？确定")))
        return false;
    const QStringList lines = JournalContactReview::text(m_review);
    QString text = Cbb_sMemo->toPlainText();
    // text() starts with an empty line, so after this line break the table stands one blank line
    // below what was already written.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    // Replaces the whole text, which also clears the editor's undo history.
    Cbb_sMemo->setPlainText(text + lines.join(QLatin1Char('\n')));
    PageControl_Right->setCurrentIndex(0);
    Pnl_Top_YWRZ->show();
    SBtn_ShowSname->setChecked(true);
    // The review has done its work for this window.
    Pnl_BusTool->hide();
    return true;
}
