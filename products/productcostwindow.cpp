/*
 * Puts the costing of ProductCosting behind three buttons used in turn: fetch, compute, save.
 * m_costing owns the rows, and the tree shows them by position, so item i and row i must stay the
 * same product. showRow() copies a row to its item, and a click on a check box goes the other way
 * into the row's ticked flag, which save() obeys. Each step enables the button of the next one,
 * and a finished save sends the user back to fetching.
 */
#include "productcostwindow.h"

#include "linenumber.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clock.h>
#include <dialogs.h>
#include <session.h>
#include <waitcursor.h>

namespace {
// A progress dialog that counts rows and can be cancelled.
std::function<bool(int, int)> progressOf(QProgressDialog &dialog)
{
    // The dialog is captured by reference and must outlive the function; both callers keep it on
    // their stack. For a modal dialog setValue() also processes events, which is how a click on
    // Cancel gets noticed inside the loop.
    return [&dialog](int done, int total) {
        dialog.setMaximum(total);
        dialog.setValue(done);
        return !dialog.wasCanceled();
    };
}
} // namespace

// The costing date is fixed when the window opens; a window left open past midnight keeps the day
// shown in Lbl_Date.
ProductCostWindow::ProductCostWindow(QWidget *parent)
    : QDialog(parent), m_costing(Clock::today())
{
    const QDate costingDate = m_costing.costingDate();
    setObjectName(QStringLiteral("FmProCostCalc"));
    setWindowTitle(QStringLiteral("产品成本核算分析工具"));
    resize(960, 560);
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    Lbl_Date = new QLabel(QStringLiteral("本期核算日期：") + costingDate.toString(QStringLiteral("yyyy-MM-dd")), this);
    Lbl_Date->setObjectName(QStringLiteral("Lbl_Date"));
    Btn_Fetch = new QPushButton(QStringLiteral("提取产品"), this);
    Btn_Fetch->setObjectName(QStringLiteral("Btn_Fetch"));
    Btn_Compute = new QPushButton(QStringLiteral("核算成本"), this);
    Btn_Compute->setObjectName(QStringLiteral("Btn_Compute"));
    Btn_Save = new QPushButton(QStringLiteral("保存结果"), this);
    Btn_Save->setObjectName(QStringLiteral("Btn_Save"));
    // There is nothing to compute before a fetch and nothing to save before a compute.
    Btn_Compute->setEnabled(false);
    Btn_Save->setEnabled(false);
    top->addWidget(Lbl_Date);
    top->addStretch();
    top->addWidget(Btn_Fetch);
    top->addWidget(Btn_Compute);
    top->addWidget(Btn_Save);
    outer->addLayout(top);

    LV_Main = new QTreeWidget(this);
    LV_Main->setObjectName(QStringLiteral("LV_Main"));
    LV_Main->setRootIsDecorated(false);
    LV_Main->setAlternatingRowColors(true);
    LV_Main->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("编号"), QStringLiteral("名称"),
                              QStringLiteral("上次核算库存"), QStringLiteral("当前成本单价"),
                              QStringLiteral("上次核算日期"), QStringLiteral("本期入库总额"),
                              QStringLiteral("本期入库总数"), QStringLiteral("核算后平均成本单价"),
                              QStringLiteral("当前库存")});
    LV_Main->setStyleSheet(QStringLiteral("QTreeWidget { alternate-background-color: #EEEEEE; background: white; }"));
    LV_Main->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    outer->addWidget(LV_Main, 1);
    Lbl_Formula = new QLabel(ProductCosting::formulaText(), this);
    Lbl_Formula->setObjectName(QStringLiteral("Lbl_Formula"));
    outer->addWidget(Lbl_Formula);

    connect(Btn_Fetch, &QPushButton::clicked, this, &ProductCostWindow::fetch);
    connect(Btn_Compute, &QPushButton::clicked, this, &ProductCostWindow::compute);
    connect(Btn_Save, &QPushButton::clicked, this, &ProductCostWindow::save);
    // Column 0 holds the check box. The index test drops items that have no row behind them.
    connect(LV_Main, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int column) {
        const int i = LV_Main->indexOfTopLevelItem(item);
        if (column == 0 && i >= 0 && i < m_costing.rows().size())
            m_costing.rows()[i].ticked = item->checkState(0) == Qt::Checked;
    });
}

void ProductCostWindow::showRow(int i)
{
    const ProductCosting::Row &r = m_costing.rows().at(i);
    const Session &s = session();
    QTreeWidgetItem *item = LV_Main->topLevelItem(i);
    // A change in column 0 emits itemChanged, whose handler writes the box's state into the row.
    // Unblocked, setting the text first could overwrite r.ticked with the old check state before
    // the next line shows it.
    const QSignalBlocker block(LV_Main);
    item->setText(0, QString::number(i + 1));
    item->setCheckState(0, r.ticked ? Qt::Checked : Qt::Unchecked);
    item->setText(NoColumn, r.no);
    item->setText(NameColumn, r.name);
    item->setText(LastStockColumn, LineNumber::format(r.lastStock, s.QuantityFormat));
    item->setText(CostColumn, LineNumber::format(r.cost, s.MoneyFormat));
    // A product never costed shows the same day from which computeRow() counts its receipts.
    item->setText(LastDateColumn, (r.lastDate.isValid() ? r.lastDate : QDate(1899, 12, 30)).toString(QStringLiteral("yyyy-MM-dd")));
    item->setText(StockColumn, LineNumber::format(r.stock, s.QuantityFormat));
    // Rows not computed yet, or whose read failed, show blanks, so that a 0 is not taken for a
    // result.
    const bool counted = r.state != ProductCosting::Listed && r.state != ProductCosting::Failed;
    item->setText(AmountColumn, counted ? LineNumber::format(r.amount, s.MoneyFormat) : QString());
    item->setText(QuantityColumn, counted ? LineNumber::format(r.quantity, s.QuantityFormat) : QString());
    item->setText(NewCostColumn, counted ? LineNumber::format(r.newCost, s.MoneyFormat) : QString());
}

void ProductCostWindow::fetch()
{
    // Cleared before the read, as m_costing drops its rows too; after a failure both are empty.
    LV_Main->clear();
    QString error;
    bool ok = false;
    {
        // The inner block ends the wait cursor before an error box can open.
        WaitCursor wait;
        ok = m_costing.fetch(&error);
    }
    if (!ok) {
        Dialogs::dbError(error);
        return;
    }
    for (int i = 0; i < m_costing.rows().size(); ++i) {
        // The item must be in the tree first, because showRow() finds it by its index.
        LV_Main->addTopLevelItem(new QTreeWidgetItem);
        showRow(i);
    }
    Btn_Compute->setEnabled(!m_costing.rows().isEmpty());
    // Fresh rows carry no new cost yet, so saving waits for the next compute.
    Btn_Save->setEnabled(false);
}

void ProductCostWindow::compute()
{
    QProgressDialog progress(QStringLiteral("正在核算产品成本..."), QStringLiteral("取消"), 0,
                             int(m_costing.rows().size()), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    QString error;
    const bool ok = m_costing.compute(progressOf(progress), &error);
    // Read before reset(), which clears the cancelled flag as it hides the dialog.
    const bool cancelled = progress.wasCanceled();
    progress.reset();
    QStringList noDivisor;
    // Every row is shown again even after a failure or a cancel, since the rows done up to then
    // hold results.
    for (int i = 0; i < m_costing.rows().size(); ++i) {
        showRow(i);
        if (m_costing.rows().at(i).state == ProductCosting::NoDivisor)
            noDivisor << m_costing.rows().at(i).no;
    }
    // A cancel comes back as false too, but the user knows of it and gets no message.
    if (!ok && !cancelled)
        Dialogs::error(error);
    if (!noDivisor.isEmpty())
        Dialogs::info(QStringLiteral("以下产品的上次核算库存与本期入库总数之和为0,无法计算平均成本,保留当前成本单价：")
                      + noDivisor.join(QLatin1Char(',')));
    // Rows whose read failed stay unticked; the others may be saved.
    Btn_Save->setEnabled(!cancelled);
}

void ProductCostWindow::save()
{
    QProgressDialog progress(QStringLiteral("正在保存核算结果..."), QStringLiteral("取消"), 0,
                             int(m_costing.rows().size()), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    QString error;
    int saved = 0;
    const bool ok = m_costing.save(progressOf(progress), &saved, &error);
    progress.reset();
    // A cancelled save also ends here with its message. The buttons stay enabled, so the user can
    // save again without a new compute.
    if (!ok) {
        Dialogs::error(error);
        return;
    }
    Dialogs::info(QStringLiteral("已保存") + QString::number(saved) + QStringLiteral("条产品的核算结果"));
    // The last stock, cost and date in the list are now out of date, so the products must be
    // fetched again before another costing.
    Btn_Compute->setEnabled(false);
    Btn_Save->setEnabled(false);
}
