/*
 * Shows a module's custom column titles in a grid, each old title beside an editable copy, and
 * saves the rows where the two differ. The grid itself holds the state between loading and saving:
 * a hidden column carries the id, and the old title is what the new one is compared with. ModuleNo
 * has to be set before the first show, which loads the titles. Loading again starts over from the
 * database, while a successful save closes the dialog.
 */
#include "customtitlesdialog.h"
#include <celleditors.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <dialogs.h>
#include <modulefields.h>

namespace {
// Makes a grid cell that can be selected but takes typing only when editable is set. The flags
// replace the item's default ones, which would allow editing. The caller hands the item to the
// table, which then owns it.
QTableWidgetItem *cell(const QString &text, bool editable, bool bold)
{
    auto *item = new QTableWidgetItem(text);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    if (bold) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
    }
    return item;
}
} // namespace

CustomTitlesDialog::CustomTitlesDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FmSelfField"));
    setWindowTitle(QStringLiteral("修改自定义标题"));
    auto *lay = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    const auto tool = [this, tools](const char *name, const char *text) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tools->addWidget(b);
        return b;
    };
    SBtn_Reset = tool("SBtn_Reset", "重新设定");
    SBtn_Save = tool("SBtn_Save", "保存");
    SBtn_Close = tool("SBtn_Close", "关闭");
    tools->addStretch(1);
    lay->addLayout(tools);

    SG_Main = new QTableWidget(0, 5, this);
    SG_Main->setObjectName(QStringLiteral("SG_Main"));
    SG_Main->setHorizontalHeaderLabels({QString(), QStringLiteral("序号"), QStringLiteral("修改前标题"), QString(),
                                        QStringLiteral("请在这里修改")});
    // Hidden from the user, but SaveTitles() reads the id back from here.
    SG_Main->setColumnHidden(IdColumn, true);
    SG_Main->setColumnWidth(NoColumn, 28 + 8);
    SG_Main->setColumnWidth(OldColumn, 120);
    SG_Main->setColumnWidth(ArrowColumn, 22);
    SG_Main->setColumnWidth(NewColumn, 120);
    SG_Main->horizontalHeader()->setStretchLastSection(true);
    SG_Main->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section{background:#A0ACB3;}"));
    SG_Main->verticalHeader()->hide();
    SG_Main->setAlternatingRowColors(true);
    SG_Main->setStyleSheet(QStringLiteral("QTableWidget{alternate-background-color:#EEEEEE;}"));
    // A single click or a key press is enough to start editing; the cells without the editable
    // flag stay closed to it.
    SG_Main->setEditTriggers(QAbstractItemView::AllEditTriggers);
    lay->addWidget(SG_Main, 1);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->addWidget(new QLabel(QStringLiteral("[提示]"), status));
    status->addWidget(new QLabel(QStringLiteral("自定义标题请不要超过6个字"), status), 1);
    lay->addWidget(status);
    resize(360, 330);

    // Rereading rebuilds all rows, so titles typed but not yet saved are dropped.
    connect(SBtn_Reset, &QToolButton::clicked, this, [this] { LoadTitles(); });
    connect(SBtn_Save, &QToolButton::clicked, this, [this] { SaveTitles(); });
    connect(SBtn_Close, &QToolButton::clicked, this, &QDialog::reject);
}

CustomTitlesDialog::~CustomTitlesDialog()
{
    // A cell being edited must not write into the half-destroyed window as
    // it hides.
    CellEditors::dropOpen(this);
}

void CustomTitlesDialog::showEvent(QShowEvent *event)
{
    // Loading waits for the first show because ModuleNo is not yet set in the constructor. Hiding
    // and showing the dialog again keeps what was typed.
    if (!m_loaded)
        LoadTitles();
    QDialog::showEvent(event);
}

bool CustomTitlesDialog::LoadTitles()
{
    // Set before the read, so a failed load is not repeated by the next show; the reset button can
    // still try again.
    m_loaded = true;
    const auto titles = ModuleFields::customTitles(ModuleNo);
    if (!titles) {
        Dialogs::dbError(QStringLiteral("访问数据库出现错误"));
        return false;
    }
    // The old rows go only once the new titles are at hand, which is how a failed read leaves the
    // grid untouched.
    SG_Main->setRowCount(0);
    // Every custom column of the module is listed, however many there are.
    for (const ModuleFields::Title &t : *titles) {
        const int row = SG_Main->rowCount();
        SG_Main->insertRow(row);
        SG_Main->setItem(row, IdColumn, cell(QString::number(t.id), false, false));
        SG_Main->setItem(row, NoColumn, cell(QString::number(row + 1), false, false));
        SG_Main->setItem(row, OldColumn, cell(t.title, false, true));
        SG_Main->setItem(row, ArrowColumn, cell(QStringLiteral("->"), false, true));
        // Starts as a copy of the old title, so a row nobody touches compares equal and is not
        // saved.
        SG_Main->setItem(row, NewColumn, cell(t.title, true, false));
    }
    return true;
}

bool CustomTitlesDialog::SaveTitles()
{
    SG_Main->setCurrentCell(-1, -1); // commits an open cell editor
    QList<ModuleFields::Title> changed;
    for (int row = 0; row < SG_Main->rowCount(); ++row) {
        const QTableWidgetItem *id = SG_Main->item(row, IdColumn);
        // The rows are filled from the top without gaps, so the first one without an id ends the
        // list.
        if (!id || id->text().isEmpty())
            break;
        // Both sides are trimmed, so blanks at the ends make no change: "Size" against "Size " is
        // skipped, "Size" against "Sizes" is saved.
        const QString before = SG_Main->item(row, OldColumn)->text().trimmed();
        const QString after = SG_Main->item(row, NewColumn)->text().trimmed();
        if (before != after)
            changed << ModuleFields::Title{QString(), after, id->text().toInt()};
    }
    // Nothing is saved when one fails, and the window stays: no title is lost.
    if (!ModuleFields::setTitles(changed)) {
        Dialogs::error(QStringLiteral("保存出错！"));
        return false;
    }
    accept();
    return true;
}
