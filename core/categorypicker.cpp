/*
 * Shows a category tree in a dialog and hands back the chosen node's name and code. The first show
 * fills the tree through loadTree(), so ListType must be set before then. The codes are not stored
 * in the nodes but in the parallel list Codes, and absoluteIndex() links the two by counting
 * nodes. OK and a double click both go through confirm(), which accepts only a selected node.
 */
#include "categorypicker.h"


#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <clickwatcher.h>
#include <dialogs.h>
#include <moduletreeview.h>

CategoryPicker::CategoryPicker(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSetTreeSelec"));
    setWindowTitle(QStringLiteral("请选择"));
    auto *main = new QVBoxLayout(this);
    auto *panel = new QGroupBox(QStringLiteral("可选择的信息"), this);
    auto *pl = new QVBoxLayout(panel);
    TV_Main = new QTreeWidget(panel);
    TV_Main->setObjectName(QStringLiteral("TV_Main"));
    TV_Main->setHeaderHidden(true);
    TV_Main->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pl->addWidget(TV_Main);
    main->addWidget(panel, 1);
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BitBtn_Ok"));
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("BitBtn_Cancel"));
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    main->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CategoryPicker::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click anywhere in the tree confirms its chosen node.
    ClickWatcher::onDoubleClick(TV_Main, ClickWatcher::Beside::KeepCurrent, [this](QTreeWidgetItem *) { confirm(); });
    resize(320, 420);
}

bool CategoryPicker::loadTree()
{
    Codes.clear();
    ModuleTreeView::fillFromTable(TV_Main, 0, QStringLiteral("TllMyBaseInfo"), QStringLiteral("sSortNo"),
                                  QStringLiteral("sName"), Codes, ListType);
    if (TV_Main->topLevelItemCount() == 0) {
        Dialogs::info(QStringLiteral("您还没有建立此类别树!\r请到【基本信息】中设置"));
        return false;
    }
    QTreeWidgetItem *first = TV_Main->topLevelItem(0);
    first->setExpanded(true);
    // Expands the whole branch under the first top-level node, using a list as a stack instead of
    // recursion; other top-level nodes are not touched here.
    QList<QTreeWidgetItem *> pending{first};
    while (!pending.isEmpty()) {
        QTreeWidgetItem *n = pending.takeLast();
        n->setExpanded(true);
        for (int i = 0; i < n->childCount(); ++i)
            pending << n->child(i);
    }
    return true;
}

void CategoryPicker::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Later shows keep the tree and its current node. A direct call of loadTree() does not set
    // this flag, so the first show fills the tree again.
    if (!m_shown) {
        m_shown = true;
        loadTree();
    }
}

int CategoryPicker::absoluteIndex() const
{
    const QTreeWidgetItem *current = TV_Main->currentItem();
    if (!current)
        return -1;
    int index = 0;
    // The iterator walks depth first and counts collapsed nodes too: with A, its child A1 and then
    // B, the index of B is 2.
    for (QTreeWidgetItemIterator it(TV_Main); *it; ++it, ++index) {
        if (*it == current)
            return index;
    }
    return -1;
}

QString CategoryPicker::categoryName() const
{
    return TV_Main->currentItem() ? TV_Main->currentItem()->text(0) : QString();
}

QString CategoryPicker::categoryCode() const
{
    // Without a current node the index is -1, for which value() gives an empty string.
    return Codes.value(absoluteIndex());
}

void CategoryPicker::confirm()
{
    // A tree can have a current item that is not selected, so both are checked.
    if (!TV_Main->currentItem() || !TV_Main->currentItem()->isSelected()) {
        Dialogs::info(QStringLiteral("请选中树！"));
        return;
    }
    accept();
}
