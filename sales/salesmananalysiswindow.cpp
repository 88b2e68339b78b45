/*
 * Fills an upper list with one row per salesman and, after a click on a row, a lower list with
 * that salesman's customers, both from SalesmanAnalysis. The type box chooses the kind of figures,
 * and two hidden date fields hold the period both reads use. setMonth writes those fields and the
 * month label together; refresh goes back to the current month, while chooseMonth takes the one
 * selected. The first read waits for the first showEvent, so a type set by rolesApplied before
 * then costs no extra read. m_quiet keeps values set from code from starting reads of their own.
 */
#include "salesmananalysiswindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <clock.h>
#include <coremodules.h>
#include <dialogs.h>
#include <formreport.h>
#include <reportpreview.h>
#include <session.h>
#include <waitcursor.h>
#include <listexport.h>

namespace {
// addRow stores one of these under Qt::UserRole in a row's first cell, which tells the totals row
// from the data rows.
constexpr int RowData = 0;
constexpr int TotalData = -1;
constexpr int LastYear = 9999;   // the last year a date holds
// The order must follow SalesmanAnalysis::Kind, because kind() casts the index of the box to that
// enum and rolesApplied uses OpenMode as an index: 2 selects the last entry and means
// MonthReceipts.
const QStringList Kinds{QStringLiteral("进行中销售单"), QStringLiteral("当月发生的销售"), QStringLiteral("当月发生的收款")};

QToolButton *analysisButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}

QTreeWidget *list(QWidget *parent, const QString &name)
{
    auto *l = new QTreeWidget(parent);
    l->setObjectName(name);
    l->setRootIsDecorated(false);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return l;
}

// Empties the list and lays out its columns anew. Clearing deletes the items, so a QTreeWidgetItem
// pointer taken from the list earlier is no longer valid afterwards.
void setColumns(QTreeWidget *list, const QList<std::pair<QString, int>> &columns)
{
    list->clear();
    // setHeaderLabels can add columns but does not remove them, so the count is set first:
    // changing from sales to receipts takes a list from seven columns to four.
    list->setColumnCount(int(columns.size()));
    QStringList titles;
    for (const auto &c : columns)
        titles << c.first;
    list->setHeaderLabels(titles);
    for (int i = 0; i < columns.size(); ++i)
        list->setColumnWidth(i, columns.at(i).second);
}
} // namespace

SalesmanAnalysisWindow::SalesmanAnalysisWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFmsalesoutstand"));
    setWindowTitle(QStringLiteral("业务员客户销售回款 分析表"));
    resize(900, 620);
    buildLayout();
    const QDate now = Clock::today();
    m_quiet = true;
    Cbb_Type->setCurrentIndex(SalesmanAnalysis::OpenBills);
    SEdt_Year->setValue(now.year());
    CBB_Month->setCurrentIndex(now.month() - 1);
    m_quiet = false;
    // Called directly because the selectors' handlers are connected only below; without it the
    // period and the label would not hold the current month.
    setMonth(now.year(), now.month());

    connect(Cbb_Type, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_quiet)
            refresh();
    });
    // Serves both selectors, since either change needs the year and the month together. The box
    // counts from 0, so January is index 0 and month 1; index -1, no month selected, is ignored.
    const auto monthChanged = [this] {
        if (!m_quiet && CBB_Month->currentIndex() >= 0)
            chooseMonth(SEdt_Year->value(), CBB_Month->currentIndex() + 1);
    };
    connect(CBB_Month, &QComboBox::currentIndexChanged, this, monthChanged);
    connect(SEdt_Year, &QSpinBox::valueChanged, this, monthChanged);
    connect(Sbtn_Refresh, &QToolButton::clicked, this, &SalesmanAnalysisWindow::refresh);
    connect(Sbtn_Close, &QToolButton::clicked, this, &QDialog::reject);
    ClickWatcher::onClick(LV_Main, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *item) { showSalesman(item); });
    connect(Sbtn_Print, &QToolButton::clicked, this, [this] { printList(false); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { printList(true); });
    connect(SBtn_Export, &QToolButton::clicked, this, [this] { exportList(false); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { exportList(true); });
}

SalesmanAnalysisWindow::~SalesmanAnalysisWindow() = default;

void SalesmanAnalysisWindow::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    Sbtn_Close = analysisButton(this, QStringLiteral("Sbtn_Close"), QStringLiteral("退出"));
    Sbtn_Refresh = analysisButton(this, QStringLiteral("Sbtn_Refresh"), QStringLiteral("刷新"));
    Cbb_Type = new QComboBox(this);
    Cbb_Type->setObjectName(QStringLiteral("Cbb_Type"));
    Cbb_Type->addItems(Kinds);
    auto *typeLabel = new QLabel(QStringLiteral("分析项："), this);
    typeLabel->setBuddy(Cbb_Type);
    SEdt_Year = new QSpinBox(this);
    SEdt_Year->setObjectName(QStringLiteral("SEdt_Year"));
    SEdt_Year->setRange(1, 10000);
    CBB_Month = new QComboBox(this);
    CBB_Month->setObjectName(QStringLiteral("CBB_Month"));
    // The entries run in calendar order, so month m sits at index m - 1, which the constructor and
    // chooseMonth rely on. The number is padded to two characters to line up.
    for (int m = 1; m <= 12; ++m)
        CBB_Month->addItem(QStringLiteral("%1月").arg(m, 2));
    Lbl_YearMonth = new QLabel(this);
    Lbl_YearMonth->setObjectName(QStringLiteral("Lbl_YearMonth"));
    // This field and DTP_End stay hidden and in no layout: they only store the first and last day
    // that the reads use.
    DTP_begin = new QDateEdit(this);
    DTP_begin->setObjectName(QStringLiteral("DTP_begin"));
    DTP_begin->hide();
    DTP_End = new QDateEdit(this);
    DTP_End->setObjectName(QStringLiteral("DTP_End"));
    DTP_End->hide();
    Sbtn_Print = analysisButton(this, QStringLiteral("Sbtn_Print"), QStringLiteral("打印"));
    SBtn_Export = analysisButton(this, QStringLiteral("SBtn_Export"), QStringLiteral("导出"));
    for (QWidget *w : std::initializer_list<QWidget *>{Sbtn_Close, Sbtn_Refresh, typeLabel, Cbb_Type, SEdt_Year, CBB_Month,
                                                        Lbl_YearMonth})
        tools->addWidget(w);
    tools->addStretch(1);
    tools->addWidget(Sbtn_Print);
    tools->addWidget(SBtn_Export);
    root->addLayout(tools);

    auto *split = new QSplitter(Qt::Vertical, this);
    LV_Main = list(split, QStringLiteral("LV_Main"));
    LV_Main->setStyleSheet(QStringLiteral("QTreeWidget { alternate-background-color: #E1F0FF; }"));
    LV_Main->setAlternatingRowColors(true);
    Pnl_bot = new QWidget(split);
    Pnl_bot->setObjectName(QStringLiteral("Pnl_bot"));
    auto *bottom = new QVBoxLayout(Pnl_bot);
    bottom->setContentsMargins(0, 0, 0, 0);
    auto *bottomTools = new QHBoxLayout;
    Lbl_EmSale = new QLabel(Pnl_bot);
    Lbl_EmSale->setObjectName(QStringLiteral("Lbl_EmSale"));
    SpeedButton1 = analysisButton(Pnl_bot, QStringLiteral("SpeedButton1"), QStringLiteral("打印"));
    SpeedButton2 = analysisButton(Pnl_bot, QStringLiteral("SpeedButton2"), QStringLiteral("导出"));
    bottomTools->addWidget(Lbl_EmSale, 1);
    bottomTools->addWidget(SpeedButton1);
    bottomTools->addWidget(SpeedButton2);
    bottom->addLayout(bottomTools);
    LV_bot = list(Pnl_bot, QStringLiteral("LV_bot"));
    LV_bot->setStyleSheet(QStringLiteral("QTreeWidget { alternate-background-color: #FFFFC1; }"));
    LV_bot->setAlternatingRowColors(true);
    bottom->addWidget(LV_bot, 1);
    // Both widgets are already children of the splitter; adding them in this order puts the
    // salesmen above the customers.
    split->addWidget(LV_Main);
    split->addWidget(Pnl_bot);
    root->addWidget(split, 1);
    // Stays hidden until showSalesman has a row to show customers for.
    Pnl_bot->hide();
}

// Takes the kind of figures from OpenMode without reading anything. A value outside the list of
// kinds leaves the type as it was, which after construction is OpenBills.
void SalesmanAnalysisWindow::rolesApplied()
{
    m_quiet = true;
    if (OpenMode >= 0 && OpenMode < Kinds.size())
        Cbb_Type->setCurrentIndex(OpenMode);
    m_quiet = false;
}

void SalesmanAnalysisWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first showing reads; a window hidden and shown again keeps its rows until a refresh
    // or a new selection.
    if (m_shown)
        return;
    m_shown = true;
    if (ModuleNo == Module::MySalesBill)
        setWindowTitle(QStringLiteral("我的销售回款分析"));
    refresh();
}

SalesmanAnalysis::Kind SalesmanAnalysisWindow::kind() const
{
    // An empty selection has index -1 and counts as 0, OpenBills.
    return SalesmanAnalysis::Kind(std::max(0, Cbb_Type->currentIndex()));
}

QDate SalesmanAnalysisWindow::periodBegin() const
{
    return DTP_begin->date();
}

QDate SalesmanAnalysisWindow::periodEnd() const
{
    return DTP_End->date();
}

// Needs a valid year and month, which chooseMonth checks beforehand. The last day comes from the
// length of the month, so February 2024 ends on the 29th.
void SalesmanAnalysisWindow::setMonth(int year, int month)
{
    const QDate first(year, month, 1);
    DTP_begin->setDate(first);
    DTP_End->setDate(QDate(year, month, first.daysInMonth()));
    Lbl_YearMonth->setText(QString::number(year) + QStringLiteral("年") + QString::number(month) + QStringLiteral("月"));
}

// Also runs when the type changes. For the monthly kinds the label, not the selectors, then tells
// which month the rows cover: with March selected in May, a refresh reads May. Open bills leave
// the period and the label untouched.
void SalesmanAnalysisWindow::refresh()
{
    const bool monthly = kind() != SalesmanAnalysis::OpenBills;
    SEdt_Year->setVisible(monthly);
    CBB_Month->setVisible(monthly);
    // Back to the current month; the selectors keep what they show.
    if (monthly)
        setMonth(Clock::today().year(), Clock::today().month());
    WaitCursor wait;
    fillSalesmen();
}

// Reads the salesmen for the given month. QDate by itself accepts the year 10000, so the
// comparison with LastYear is what refuses it. A refusal leaves the period, the label and the rows
// as they were.
void SalesmanAnalysisWindow::chooseMonth(int year, int month)
{
    // The spin offers one year more than a date can hold: that month is
    // refused and nothing is read.
    if (year > LastYear || !QDate(year, month, 1).isValid()) {
        Dialogs::error(QStringLiteral("无效的日期：") + QString::number(year) + QStringLiteral("年")
                       + QString::number(month) + QStringLiteral("月"));
        return;
    }
    // Setting the year and the month would each call this method again through their signals; the
    // flag keeps it to the one read below.
    m_quiet = true;
    SEdt_Year->setValue(year);
    CBB_Month->setCurrentIndex(month - 1);
    m_quiet = false;
    setMonth(year, month);
    WaitCursor wait;
    fillSalesmen();
}

// Appends a row. Cells from the third on are right-aligned, as the first two hold the number and
// the name; the totals row is also bold and red.
void SalesmanAnalysisWindow::addRow(QTreeWidget *list, const QStringList &cells, bool total)
{
    auto *item = new QTreeWidgetItem(list, cells);
    item->setData(0, Qt::UserRole, total ? TotalData : RowData);
    for (int c = 2; c < cells.size(); ++c)
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    if (!total)
        return;
    for (int c = 0; c < cells.size(); ++c) {
        QFont f = item->font(c);
        f.setBold(true);
        item->setFont(c, f);
        item->setForeground(c, QColor(Qt::red));
    }
}

void SalesmanAnalysisWindow::fillSalesmen()
{
    // The customers shown belong to the previous type or period, so they are hidden before the new
    // read, even if it fails.
    Pnl_bot->hide();
    const SalesmanAnalysis::Kind k = kind();
    const auto rows = SalesmanAnalysis::salesmen(k, DTP_begin->date(), DTP_End->date(),
                                                 ModuleNo == Module::MySalesBill ? session().CurrentUserName : QString());
    // The list is cleared only after a successful read, so an error leaves the previous salesmen
    // in place.
    if (!rows) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误-业务员回款统计01！"));
        return;
    }
    const bool receipts = k == SalesmanAnalysis::MonthReceipts;
    if (receipts)
        setColumns(LV_Main, {{"序号", 60}, {"姓名", 80}, {"收款月份", 80}, {"销售收款", 80}});
    else
        setColumns(LV_Main, {{"序号", 60}, {"姓名", 80}, {"销售月份", 80}, {"销售额", 90}, {"已回款额", 90}, {"未收余额", 90}, {"回款率", 195}});
    // Open bills are not bound to a month, so their rows say "to date" instead of the month label.
    const QString month = k == SalesmanAnalysis::OpenBills ? QStringLiteral("至今") : Lbl_YearMonth->text();
    SalesmanAnalysis::Row sum;
    int n = 0;
    for (const SalesmanAnalysis::Row &r : *rows) {
        QStringList cells{QString::number(++n), r.name, month, SalesmanAnalysis::money(r.total)};
        if (!receipts)
            cells << SalesmanAnalysis::money(r.received) << SalesmanAnalysis::money(r.open) << SalesmanAnalysis::rate(r.received, r.total);
        addRow(LV_Main, cells, false);
        sum.total += r.total;
        sum.received += r.received;
        sum.open += r.open;
    }
    // The name cell stays empty, and showSalesman depends on that. The rate cell is left blank
    // too, since the rates of the rows cannot be added up.
    QStringList totals{QStringLiteral("合计"), QString(), QString(), SalesmanAnalysis::money(sum.total)};
    if (!receipts)
        totals << SalesmanAnalysis::money(sum.received) << SalesmanAnalysis::money(sum.open) << QString();
    addRow(LV_Main, totals, true);
}

void SalesmanAnalysisWindow::showSalesman(QTreeWidgetItem *item)
{
    // A click beside the salesmen empties the customers; one on the totals
    // row, whose name is empty, lists the bills that name no salesman.
    if (!item) {
        LV_bot->clear();
        return;
    }
    Pnl_bot->show();
    // Column 1 is the name in both column layouts of the upper list. The label keeps it, and
    // listTitle later builds the lower list's title from it.
    Lbl_EmSale->setText(item->text(1));
    WaitCursor wait;
    fillCustomers(item->text(1));
}

// Uses the same kind and period fields as the upper list. Unlike fillSalesmen it clears the list
// before reading, so after an error no customers of another salesman remain under the new name.
void SalesmanAnalysisWindow::fillCustomers(const QString &salesman)
{
    const SalesmanAnalysis::Kind k = kind();
    const bool receipts = k == SalesmanAnalysis::MonthReceipts;
    if (receipts)
        setColumns(LV_bot, {{"序号", 60}, {"对方单位", 210}, {"收款笔数", 60}, {"收款额", 80}});
    else
        setColumns(LV_bot, {{"序号", 60}, {"对方单位", 210}, {"销售笔数", 60}, {"销售额", 80}, {"已收款额", 80}, {"未收余额", 80}, {"回款率", 68}});
    const auto rows = SalesmanAnalysis::customers(k, salesman, DTP_begin->date(), DTP_End->date());
    if (!rows) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误-业务员回款统计021！"));
        return;
    }
    SalesmanAnalysis::Row sum;
    int n = 0;
    for (const SalesmanAnalysis::Row &r : *rows) {
        QStringList cells{QString::number(++n), r.name, QString::number(r.count), SalesmanAnalysis::money(r.total)};
        if (!receipts)
            cells << SalesmanAnalysis::money(r.received) << SalesmanAnalysis::money(r.open) << SalesmanAnalysis::rate(r.received, r.total);
        addRow(LV_bot, cells, false);
        // Counts are summed for every kind but shown only for receipts. money() takes cents, so
        // the total is multiplied by 100 there: 3 receipts are passed as 300.
        sum.count += r.count;
        sum.total += r.total;
        sum.received += r.received;
        sum.open += r.open;
    }
    // The receipts' totals count the receipts too, written like the amounts.
    QStringList totals{QStringLiteral("合计"), QString(), receipts ? SalesmanAnalysis::money(sum.count * 100) : QString(),
                       SalesmanAnalysis::money(sum.total)};
    if (!receipts)
        totals << SalesmanAnalysis::money(sum.received) << SalesmanAnalysis::money(sum.open) << QString();
    addRow(LV_bot, totals, true);
}

// Shared by print and export, so both carry the same title. The lower one starts with the clicked
// salesman's name, or with nothing after a click on the totals row.
QString SalesmanAnalysisWindow::listTitle(bool lower) const
{
    return lower ? Lbl_EmSale->text() + QStringLiteral("销售回款_相关单位统计表")
                 : QStringLiteral("业务员销售回款_") + Cbb_Type->currentText();
}

ReportDocument SalesmanAnalysisWindow::report(bool lower) const
{
    ReportDocument doc;
    doc.ReportTitle = QStringLiteral("打印");
    doc.PageHeader.text = listTitle(lower);
    doc.PageHeader.font = ReportDocument::songFont(9);
    doc.PageHeader.place = ReportDocument::Centre;
    // Takes the rows from the widget rather than from a new query, so the report follows what was
    // last filled in.
    FormReport::fill(doc, lower ? LV_bot : LV_Main, QString());
    return doc;
}

void SalesmanAnalysisWindow::printList(bool lower)
{
    const ReportDocument doc = report(lower);
    WaitCursor wait;
    ReportPreview::preview(doc, ReportPreview::Full, this);
}

void SalesmanAnalysisWindow::exportList(bool lower)
{
    ListExport::listViewToExcel(lower ? LV_bot : LV_Main, listTitle(lower));
}
