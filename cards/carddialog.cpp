#include "carddialog.h"

#include <QFrame>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>
#include <categorycombobox.h>
#include <coremodules.h>

CardDialog::CardDialog(const QString &table, int counterModule, QWidget *parent)
    : RecordEditor(table, QString(), parent)
{
    ModuleNo = Module::CardFolder;
    SortTypeNo = Module::CardFolder;
    setCounterModule(counterModule);
    store().setNumberColumn(QString());
    setRightsChecked(false);
    setCategoryRequired(false);
    setSaveReport(SaveReport::Silent);
    // The frame's number, category and print panel are shown only by the
    // dialogs that place them.
    for (QWidget *w : std::initializer_list<QWidget *>{SBtn_New, SBtn_Save, Sbtn_Print, SBtn_Close, Edt_sNo,
                                                        Cbb_sSortName, Sbtn_sSortName, Pnl_Print})
        w->hide();
    btnOK = addToolButton(QStringLiteral("btnOK"), QStringLiteral("保存并关闭"));
    btnCancel = addToolButton(QStringLiteral("btnCancel"), QStringLiteral("关闭不保存"));
    connect(btnOK, &QToolButton::clicked, this, [this] { saveAndClose(); });
    connect(btnCancel, &QToolButton::clicked, this, &QDialog::reject);
    auto *save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, [this] { saveAndClose(); });
}

bool CardDialog::saveAndClose()
{
    if (!saveClicked())
        return false;
    accept();
    return true;
}
