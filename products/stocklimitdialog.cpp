/*
 * Lets the user pick a warehouse category, the lower or upper limit and a number, and passes them
 * to StockLimitBatch. The category list is filled on the first show. Changing the selection puts
 * the code into the hidden Lbl_sSortNo, from which run takes it. Btn_Run starts disabled, is armed
 * when the number field gets the focus and is switched off again after a successful run.
 */
#include "stocklimitdialog.h"

#include "productmodules.h"
#include "stocklimitbatch.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <categorycombobox.h>
#include <coremodules.h>
#include <dialogs.h>
#include <numerickeyfilter.h>
#include <waitcursor.h>
#include <lookupcombofill.h>

StockLimitDialog::StockLimitDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Fmchanageprowarn"));
    setWindowTitle(QStringLiteral("批量调整产品库存警戒"));
    auto *grid = new QGridLayout(this);
    Cbb_sSortName = new CategoryComboBox(this);
    Cbb_sSortName->setObjectName(QStringLiteral("Cbb_sSortName"));
    Lbl_sSortNo = new QLabel(QStringLiteral("00"), this);
    Lbl_sSortNo->setObjectName(QStringLiteral("Lbl_sSortNo"));
    Lbl_sSortNo->hide();
    CBB_ProwhMinMax = new QComboBox(this);
    CBB_ProwhMinMax->setObjectName(QStringLiteral("CBB_ProwhMinMax"));
    // The items must stand in the order of StockLimitBatch::Limit, because run casts the index: 0
    // is Lower, 1 is Upper.
    CBB_ProwhMinMax->addItems({QStringLiteral("库存下限预警"), QStringLiteral("库存上限预警")});
    CBB_ProwhMinMax->setStyleSheet(QStringLiteral("color: red"));
    Edit_wancount = new QLineEdit(QStringLiteral("-1"), this);
    Edit_wancount->setObjectName(QStringLiteral("Edit_wancount"));
    new NumericKeyFilter(Edit_wancount, true, false);
    Edit_wancount->installEventFilter(this);
    Btn_Run = new QPushButton(QStringLiteral("执行修改"), this);
    Btn_Run->setObjectName(QStringLiteral("Btn_Run"));
    Btn_Run->setEnabled(false);
    Lbl_Done = new QLabel(QStringLiteral("成功修改完毕"), this);
    Lbl_Done->setObjectName(QStringLiteral("Lbl_Done"));
    Lbl_Done->hide();

    grid->addWidget(new QLabel(QStringLiteral("第一步：选择调整仓库："), this), 0, 0);
    grid->addWidget(Cbb_sSortName, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("第二步：选择上或下限："), this), 1, 0);
    grid->addWidget(CBB_ProwhMinMax, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("第二步：设置警戒数量："), this), 2, 0);
    grid->addWidget(Edit_wancount, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("（-1表示不限）"), this), 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("第四步：修改产品警戒："), this), 3, 0);
    grid->addWidget(Btn_Run, 3, 1);
    grid->addWidget(Lbl_Done, 3, 2);
    grid->addWidget(Lbl_sSortNo, 4, 0);

    connect(Cbb_sSortName, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        Lbl_Done->hide();
        // The part before the bar is the category code: 0001|Main leaves 0001. Text without a bar
        // is taken whole.
        Lbl_sSortNo->setText(text.section(QLatin1Char('|'), 0, 0));
    });
    connect(Btn_Run, &QPushButton::clicked, this, &StockLimitDialog::run);
}

void StockLimitDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A later show keeps the list and the user's selection instead of filling it again.
    if (m_filled)
        return;
    m_filled = true;
    CBB_ProwhMinMax->setCurrentIndex(0);
    QString prefix;
    LookupComboFill::fill(Cbb_sSortName, ProductModules::Products, ProductModules::WarehouseCategories,
                          LookupFill::GroupCategoriesOrAll, false, prefix);
    // Nothing is preselected, so the user has to choose a category before run gets past its first
    // check.
    Cbb_sSortName->setCurrentIndex(-1);
}

bool StockLimitDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the number arms the button again after a run.
    if (watched == Edit_wancount && event->type() == QEvent::FocusIn)
        Btn_Run->setEnabled(true);
    return QDialog::eventFilter(watched, event);
}

void StockLimitDialog::run()
{
    if (Cbb_sSortName->currentText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先选择仓库"));
        Cbb_sSortName->setFocus();
        return;
    }
    double value = 0;
    // apply parses the text again; this first pass is needed to send the focus back to the field
    // when the number is bad.
    const StoreResult typed = StockLimitBatch::parse(Edit_wancount->text(), &value);
    if (!typed.ok()) {
        Dialogs::info(typed.message());
        Edit_wancount->setFocus();
        return;
    }
    const QString code = Lbl_sSortNo->text();
    StoreResult r;
    {
        // The block ends the wait cursor before a message box can open.
        WaitCursor wait;
        Lbl_Done->hide();
        r = StockLimitBatch::apply(code, StockLimitBatch::Limit(CBB_ProwhMinMax->currentIndex()), Edit_wancount->text());
    }
    if (!r.ok()) {
        if (r.notice())
            Dialogs::info(r.message());
        else
            Dialogs::error(r.message());
        return;
    }
    // The field goes back to "no limit". The button is switched off with it, so that another click
    // does not write -1 to the whole category by accident.
    Edit_wancount->setText(QStringLiteral("-1"));
    Lbl_Done->show();
    Btn_Run->setEnabled(false);
}
