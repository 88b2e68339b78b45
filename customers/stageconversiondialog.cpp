/*
 * Asks the user for one customer stage in a small modal dialog and hands it back as an optional
 * text. Callers go through ask(), which runs the dialog and destroys it afterwards. The OK button
 * leads to confirm(), which accepts only when stage() gives a text, so an accepted dialog has a
 * stage to read.
 */
#include "stageconversiondialog.h"

#include "customermodules.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QPointer>
#include <dialogs.h>
#include <formlauncher.h>

StageConversionDialog::StageConversionDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TFmCustJDZH"));
    setWindowTitle(QStringLiteral("客户阶段转换"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("客户阶段类型："), this);
    CBB_sReserve1 = new QComboBox(this);
    CBB_sReserve1->setObjectName(QStringLiteral("CBB_sReserve1"));
    CBB_sReserve1->addItems(CustomerModules::WorkbenchStages);
    // Adding items to an empty combo box selects the first one; -1 undoes that, so stage() stays
    // empty until the user chooses.
    CBB_sReserve1->setCurrentIndex(-1);
    label->setBuddy(CBB_sReserve1);
    row->addWidget(label);
    row->addWidget(CBB_sReserve1, 1);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("SBtn_Save"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("SBtn_Close"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &StageConversionDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(sizeHint().expandedTo(QSize(300, 110)));
}

QString StageConversionDialog::stage() const
{
    return CBB_sReserve1->currentIndex() >= 0 ? CBB_sReserve1->currentText() : QString();
}

void StageConversionDialog::confirm()
{
    if (stage().isEmpty()) {
        Dialogs::info(QStringLiteral("请选择客户阶段！"));
        CBB_sReserve1->setFocus();
        return;
    }
    accept();
}

std::optional<QString> StageConversionDialog::ask()
{
    // Other events run while the dialog is modal, and its parent may take it down with it. The
    // guarded pointer then turns null and the answer is nothing. The stage is read before the
    // delete.
    QPointer<StageConversionDialog> dialog = new StageConversionDialog(FormLauncher::dialogParent());
    const bool ok = FormLauncher::runModal(dialog) == QDialog::Accepted && dialog;
    const QString stage = dialog ? dialog->stage() : QString();
    delete dialog.data();
    return ok ? std::optional<QString>(stage) : std::nullopt;
}
