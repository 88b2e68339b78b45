/*
 * Shows sales contracts in an upper list and, for the contract clicked there, its product analysis
 * in a lower one, with a print preview of the latter. Refresh and search both go through
 * ListContracts(), which refills the upper list and empties the lower one. A click in the upper
 * list runs LV_LeftClick(), which hands the contract id stored on the item to
 * CompareContractProducts(). Printing reads the lists as they stand and does not query again.
 */
#include "contractanalysiswindow.h"

#include "contractproductanalysis.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <clock.h>
#include <dialogs.h>
#include <formreport.h>
#include <reportdocument.h>
#include <reportpreview.h>
#include <session.h>
#include <smallimages.h>
#include <waitcursor.h>

namespace {
// Column 0 of an item holds the contract id under this role, in both lists; the totals row of the
// products holds -1.
const int IdRole = Qt::UserRole + 41;

// Columns beyond the given widths keep their default width.
QTreeWidget *list(QWidget *parent, const char *name, const QStringList &titles, const QList<int> &widths)
{
    auto *l = new QTreeWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setRootIsDecorated(false);
    l->setAllColumnsShowFocus(true);
    l->setColumnCount(int(titles.size()));
    l->setHeaderLabels(titles);
    for (int i = 0; i < widths.size(); ++i)
        l->setColumnWidth(i, widths[i]);
    return l;
}

// The text is read as UTF-8, which the Chinese captions need; the button is added at the end of
// the row, so the order of the calls is the order on screen.
QToolButton *button(QWidget *parent, QHBoxLayout *row, const char *name, const char *text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    row->addWidget(b);
    return b;
}
} // namespace

ContractAnalysisWindow::ContractAnalysisWindow(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TFmconprosalesat"));
    setWindowTitle(QStringLiteral("销售合同产品销售分析工具"));
    // The window deletes itself when closed, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    Sbtn_Refresh = button(this, top, "Sbtn_Refresh", "刷新");
    Edt_sEarch = new QLineEdit(this);
    Edt_sEarch->setObjectName(QStringLiteral("Edt_sEarch"));
    Edt_sEarch->setPlaceholderText(QStringLiteral("合同单位或合同编号"));
    top->addWidget(Edt_sEarch);
    SBtn_Search = button(this, top, "SBtn_Search", "查询");
    Sbtn_Print = button(this, top, "Sbtn_Print", "打印");
    top->addStretch(1);
    Sbtn_Close = button(this, top, "Sbtn_Close", "退出");
    v->addLayout(top);
    auto *split = new QSplitter(Qt::Vertical, this);
    LV_Left = list(split, "LV_Left", ContractProductAnalysis::contractTitles(), ContractProductAnalysis::contractWidths());
    LV_Main = list(split, "LV_Main", ContractProductAnalysis::productTitles(), ContractProductAnalysis::productWidths());
    v->addWidget(split, 1);
    resize(900, 600);
    connect(Sbtn_Refresh, &QToolButton::clicked, this, &ContractAnalysisWindow::Sbtn_RefreshClick);
    connect(SBtn_Search, &QToolButton::clicked, this, &ContractAnalysisWindow::SBtn_SearchClick);
    connect(Edt_sEarch, &QLineEdit::returnPressed, this, &ContractAnalysisWindow::SBtn_SearchClick);
    connect(Sbtn_Print, &QToolButton::clicked, this, &ContractAnalysisWindow::Sbtn_PrintClick);
    connect(Sbtn_Close, &QToolButton::clicked, this, &QWidget::close);
    // A click beside the contracts leaves none chosen, and no products shown.
    ClickWatcher::onClick(LV_Left, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *) { LV_LeftClick(); });
    connect(LV_Left->header(), &QHeaderView::sectionClicked, this, &ContractAnalysisWindow::LV_LeftColumnClick);
}

// Lists without a filter, even when there is text in the search field.
void ContractAnalysisWindow::Sbtn_RefreshClick()
{
    ListContracts(0);
}

// A blank search leaves the list as it is; listing everything is left to refresh.
void ContractAnalysisWindow::SBtn_SearchClick()
{
    if (Edt_sEarch->text().trimmed().isEmpty())
        return;
    ListContracts(1);
}

// Mode 1 filters by the search text, any other value passes an empty filter. Today's date comes
// from Clock and is handed to the query.
void ContractAnalysisWindow::ListContracts(int Mode)
{
    WaitCursor wait;
    QString error;
    const auto rows = ContractProductAnalysis::contracts(Mode == 1 ? Edt_sEarch->text() : QString(),
                                                         Clock::today(), &error);
    if (!rows) {
        // Returning before the lists are cleared keeps the earlier contracts on screen when the
        // query fails.
        Dialogs::dbError(QStringLiteral("访问数据出现错误-提取销售合同信息100222-01！"));
        return;
    }
    LV_Left->clear();
    // The products belonged to a contract chosen in the old list, and that choice is gone with it.
    LV_Main->clear();
    for (int i = 0; i < rows->size(); ++i) {
        const ContractProductAnalysis::Contract &c = rows->at(i);
        auto *item = new QTreeWidgetItem(LV_Left, c.cells);
        item->setData(0, IdRole, c.id);
        SmallImages::apply(item, 0, ContractProductAnalysis::ContractIcon);
        // Zero stands for no icon on the days column.
        if (c.daysIcon)
            SmallImages::apply(item, 6, c.daysIcon);
        for (int col = 0; col < c.cells.size(); ++col)
            item->setBackground(col, i % 2 ? QColor(0xE1, 0xF0, 0xFF) : QColor(Qt::white));
    }
}

void ContractAnalysisWindow::LV_LeftClick()
{
    // There is no current item after a click beside the contracts, as the click watcher deselects;
    // the products are then cleared.
    const QTreeWidgetItem *item = LV_Left->currentItem();
    if (!item) {
        LV_Main->clear();
        return;
    }
    WaitCursor wait;
    CompareContractProducts(item->data(0, IdRole).toInt());
}

void ContractAnalysisWindow::CompareContractProducts(int ContractId)
{
    // Filled by products() to tell which of its queries failed, so the message can name it: 1 is
    // the contract's products, anything else the products sold.
    int which = 0;
    QString error;
    const auto rows = ContractProductAnalysis::products(ContractId, &which, &error);
    if (!rows) {
        Dialogs::dbError(which == 1 ? QStringLiteral("访问数据出现错误-提取销售合同产品100221-01！")
                                    : QStringLiteral("访问数据出现错误-提取销售产品100221-02！"));
        return;
    }
    LV_Main->clear();
    for (int i = 0; i < rows->size(); ++i) {
        auto *item = new QTreeWidgetItem(LV_Main, rows->at(i));
        // Relies on products() putting the totals last: of five rows, row 4 is the totals row and
        // gets its own colour and the id -1. With no rows the loop does not run and the list stays
        // empty.
        const bool totals = i == rows->size() - 1;
        item->setData(0, IdRole, totals ? -1 : ContractId);
        const QColor back = totals ? QColor(0xFF, 0xD1, 0x84) : i % 2 ? QColor(0xEE, 0xEE, 0xEE) : QColor(Qt::white);
        for (int col = 0; col < LV_Main->columnCount(); ++col)
            item->setBackground(col, back);
    }
}

// The direction flips on each call, whichever column it is for, so a click on another column also
// reverses the order. The indicator is set by hand to match the sort just made.
void ContractAnalysisWindow::LV_LeftColumnClick(int column)
{
    m_descending = !m_descending;
    m_sortColumn = column;
    LV_Left->sortItems(column, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    LV_Left->header()->setSortIndicatorShown(true);
    LV_Left->header()->setSortIndicator(column, m_descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

ReportDocument ContractAnalysisWindow::report() const
{
    ReportDocument doc;
    doc.ReportTitle = QStringLiteral("打印");
    // The size is given as wide as it should be printed, 279.4 by 197.6 mm. Portrait keeps it that
    // way, whereas Landscape would swap the two sides.
    doc.Layout = QPageLayout(QPageSize(QSizeF(279.4, 197.6), QPageSize::Millimeter), QPageLayout::Portrait,
                             QMarginsF(10, 10, 10, 10));
    const QTreeWidgetItem *c = LV_Left->currentItem();
    // Built from columns 2 and 1 of the chosen contract, so a contract with "A" and "X-1" there
    // gives "A 合同:X-1 产品销售分析表". With no contract chosen the header is empty.
    doc.PageHeader.text = c ? c->text(2) + QStringLiteral(" 合同:") + c->text(1) + QStringLiteral(" 产品销售分析表") : QString();
    doc.PageHeader.font = ReportDocument::songFont(12);
    doc.PageHeader.place = ReportDocument::Centre;
    doc.PageFooter.text = session().ReportFooterText + QStringLiteral("制表:") + session().CurrentUserName
                          + QStringLiteral("  日期：") + Clock::today().toString(QStringLiteral("yyyy-MM-dd"));
    doc.PageNumbers = true;
    // The body is taken from the product list, so it prints the rows now shown.
    FormReport::fill(doc, LV_Main, QString());
    return doc;
}

void ContractAnalysisWindow::Sbtn_PrintClick()
{
    // The document is put together in full before the preview opens, and the preview works from
    // it.
    const ReportDocument doc = report();
    WaitCursor wait;
    ReportPreview::preview(doc, ReportPreview::Full, this);
}
