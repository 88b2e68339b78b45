#include "carddialog.h"

#include <QFrame>
#include <QLineEdit>
#include <QToolButton>
#include <categorycombobox.h>
#include <coremodules.h>

CardDialog::CardDialog(const QString &table, int counterModule, QWidget *parent)
    : RecordEditor(table, 0, parent)
{
    ModuleNo = Module::CardFolder;
    SortTypeNo = Module::CardFolder;
    setCounterModule(counterModule);
    store().setNumberColumn(QString());
    setRightsChecked(false);
    setCategoryRequired(false);
    setSaveReport(SaveReport::Silent);
    // The frame's save button saves and closes here (Ctrl+S clicks it);
    // its number, category and print panel are shown only by the dialogs
    // that place them.
    btnOK = SBtn_Save;
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setText(QStringLiteral("保存并关闭"));
    disconnect(btnOK, &QToolButton::clicked, this, nullptr);
    connect(btnOK, &QToolButton::clicked, this, [this] { saveAndClose(); });
    for (QWidget *w : std::initializer_list<QWidget *>{SBtn_New, Sbtn_Print, SBtn_Close, Edt_sNo, Cbb_sSortName,
                                                        Sbtn_sSortName, Pnl_Print})
        w->hide();
    btnCancel = addToolButton(QStringLiteral("btnCancel"), QStringLiteral("关闭不保存"));
    connect(btnCancel, &QToolButton::clicked, this, &QDialog::reject);
}

bool CardDialog::saveAndClose()
{
    if (!saveClicked())
        return false;
    accept();
    return true;
}
