/*
 * Leads the user through a workbook import in a dialog of stacked pages: choose a file, scan its
 * title row, set the options and import, deal with duplicates, finish. The pages only gather
 * choices and show results; reading rows and writing them is left to the job in m_job, which
 * rolesApplied creates, so that method has to run before any button is used. Ticks travel from the
 * job to the lists and back just before a write. Messages collect in the job's log and are moved
 * to the text panel on the right. SavedResult is set once a write has imported at least one row.
 */
#include "excelimportwizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <categorycombobox.h>
#include <categoryrestriction.h>
#include <clock.h>
#include <coremodules.h>
#include <dialogs.h>
#include <filechooser.h>
#include <modalrunner.h>
#include <moduletraitsregistry.h>
#include <session.h>
#include <shellopener.h>
#include <waitcursor.h>
#include <lookupcombofill.h>
#include <datafolder.h>

namespace {
const QString kHint = QStringLiteral("提示！");
// Left edge of the arrow under each of the four step captions, 127 pixels apart. A caption starts
// 10 pixels further left, so the second one begins at 148 with its arrow at 158.
constexpr int ArrowX[4] = {31, 158, 285, 412};
// Row lines shown in the log; the rest are counted, not listed.
constexpr int ShownLogRows = 10000;

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Makes a flat list without expand marks. The check boxes are not made here: an item gets one when
// its filler sets a check state on column 0, which is also the column CheckAll changes.
QTreeWidget *checkList(QWidget *parent, const char *name)
{
    auto *t = new QTreeWidget(parent);
    t->setObjectName(QLatin1String(name));
    t->setRootIsDecorated(false);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAllColumnsShowFocus(true);
    return t;
}
} // namespace

// Only the widgets are made here. The lists stay empty and m_job stays unset until rolesApplied
// runs, because they depend on the module.
ExcelImportWizard::ExcelImportWizard(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFmExlDataInport"));
    setWindowTitle(QStringLiteral("数据导入"));
    buildUi();
    // The step bar has no layout and places its buttons from a width of 951, so a change of this
    // width has to be made there too.
    setFixedSize(951, 546);
}

ExcelImportWizard::~ExcelImportWizard() = default;

void ExcelImportWizard::buildUi()
{
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 6);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Pnl_Steps"));
    bar->setFixedHeight(56);
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // bar would keep the dialog's background and the white captions would be hard to read.
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, QColor(0x33, 0x5C, 0x8A));
    bar->setPalette(pal);
    const QString steps[4] = {QStringLiteral("选择Excel"), QStringLiteral("格式扫描"), QStringLiteral("确定导入"),
                              QStringLiteral("导入完成")};
    for (int i = 0; i < 4; ++i) {
        Lbl_Step[i] = new QLabel(steps[i], bar);
        Lbl_Step[i]->setObjectName(QStringLiteral("Lbl_Step%1").arg(i + 1));
        Lbl_Step[i]->setGeometry(ArrowX[i] - 10, 8, 110, 22);
        QFont f = Lbl_Step[i]->font();
        f.setBold(true);
        Lbl_Step[i]->setFont(f);
    }
    Img_Arrow = new QLabel(QStringLiteral("▲"), bar);
    Img_Arrow->setObjectName(QStringLiteral("Img_Arrow"));
    Img_Arrow->setStyleSheet(QStringLiteral("color: white;"));
    Img_Arrow->setGeometry(ArrowX[0], 34, 20, 18);
    SBtn_Template = button(bar, "SBtn_Template", QStringLiteral("生成模板"));
    SBtn_Template->setGeometry(951 - 190, 14, 80, 26);
    SBtn_Close = button(bar, "SBtn_Close", QStringLiteral("退出"));
    SBtn_Close->setGeometry(951 - 100, 14, 80, 26);
    v->addWidget(bar);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(8, 6, 8, 0);
    Nb_Main = new QStackedWidget(this);
    Nb_Main->setObjectName(QStringLiteral("Nb_Main"));
    // The order of these calls gives each page its index in the stack. ShowPage hands its page
    // constant straight to setCurrentIndex, so a page added or moved here needs the constants
    // changed to match.
    Nb_Main->addWidget(buildFilePage());
    Nb_Main->addWidget(buildScanPage());
    Nb_Main->addWidget(buildImportPage());
    Nb_Main->addWidget(buildDuplicatePage());
    Nb_Main->addWidget(buildDonePage());
    body->addWidget(Nb_Main, 3);
    auto *logBox = new QVBoxLayout;
    logBox->addWidget(new QLabel(QStringLiteral("导入提示信息："), this));
    Mm_hint = new QPlainTextEdit(this);
    Mm_hint->setObjectName(QStringLiteral("Mm_hint"));
    Mm_hint->setReadOnly(true);
    Mm_hint->setPlainText(QStringLiteral("导入说明：\n1. 先生成导入模板，在模板中按列填写数据（第一行列头不可修改）；\n"
                                         "2. 选择填好的Excel文件(.xlsx/.xls/.csv)，进行格式扫描；\n"
                                         "3. 选择导入类别、是否自动编号和重复记录判断依据，确定导入；\n"
                                         "4. 有问题的行会逐行列出行号、列和原因，确认后只导入正确的行。"));
    logBox->addWidget(Mm_hint);
    body->addLayout(logBox, 2);
    v->addLayout(body);

    connect(SBtn_Close, &QPushButton::clicked, this, &QDialog::reject);
    connect(SBtn_Template, &QPushButton::clicked, this, &ExcelImportWizard::WriteTemplate);
    // Comes last because it touches the stack, the step captions and the arrow, which must all
    // exist by now.
    ShowPage(FilePage);
}

QWidget *ExcelImportWizard::buildFilePage()
{
    auto *page = new QWidget(this);
    auto *v = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    BBtn_OpenFile = button(page, "BBtn_OpenFile", QStringLiteral("选择待导入文件"));
    Edt_FileName = new QLineEdit(page);
    Edt_FileName->setObjectName(QStringLiteral("Edt_FileName"));
    Edt_FileName->setReadOnly(true);
    row->addWidget(BBtn_OpenFile);
    row->addWidget(Edt_FileName, 1);
    v->addLayout(row);
    BBtn_Template = button(page, "BBtn_Template", QStringLiteral("点这里->生成Excel导入模版"));
    v->addWidget(BBtn_Template, 0, Qt::AlignLeft);
    auto *hint = new QLabel(QStringLiteral("导入的Excel文件必须按导入模版的格式（第一行为列头，每列对应一个项目）填写，"
                                           "否则不能导入。"),
                            page);
    hint->setObjectName(QStringLiteral("Lbl_Hint1"));
    hint->setWordWrap(true);
    v->addWidget(hint);
    v->addStretch(1);
    // Hidden until WriteTemplate has produced a file. Someone who chooses a file does not need it,
    // since TakeFile moves on to the scan page itself.
    BBtn_Next1 = button(page, "BBtn_Next1", QStringLiteral("下一步"));
    BBtn_Next1->hide();
    v->addWidget(BBtn_Next1, 0, Qt::AlignRight);
    connect(BBtn_OpenFile, &QPushButton::clicked, this, &ExcelImportWizard::ChooseFile);
    connect(BBtn_Template, &QPushButton::clicked, this, &ExcelImportWizard::WriteTemplate);
    connect(BBtn_Next1, &QPushButton::clicked, this, [this] { ShowPage(ScanPage); });
    return page;
}

QWidget *ExcelImportWizard::buildScanPage()
{
    auto *page = new QWidget(this);
    auto *v = new QVBoxLayout(page);
    BBtn_Scan = button(page, "BBtn_Scan", QStringLiteral("格式扫描"));
    v->addWidget(BBtn_Scan, 0, Qt::AlignLeft);
    auto *h = new QHBoxLayout;
    LV_InportFiled = checkList(page, "LV_InportFiled");
    LV_InportFiled->setHeaderLabels({QStringLiteral("打钩导入"), QStringLiteral("列头名称")});
    LV_InportFiled->setColumnWidth(0, 80);
    h->addWidget(LV_InportFiled, 1);
    auto *side = new QVBoxLayout;
    Lbl_ScanResult = new QLabel(page);
    Lbl_ScanResult->setObjectName(QStringLiteral("Lbl_ScanResult"));
    Lbl_ScanResult->setWordWrap(true);
    side->addWidget(Lbl_ScanResult);
    // Serves as a flag more than as a control: it stays hidden, TakeFile clears it, ScanFormat
    // sets it to the scan's result, and ImportData will not start without it.
    ChB_ColumnsOk = new QCheckBox(QStringLiteral("确定列头"), page);
    ChB_ColumnsOk->setObjectName(QStringLiteral("ChB_ColumnsOk"));
    ChB_ColumnsOk->hide();
    side->addWidget(ChB_ColumnsOk);
    side->addStretch(1);
    h->addLayout(side, 1);
    v->addLayout(h, 1);
    auto *cmds = new QHBoxLayout;
    auto *all = button(page, "SBtn_FieldAll", QStringLiteral("全选"));
    auto *invert = button(page, "SBtn_FieldInvert", QStringLiteral("反选"));
    BBtn_Back2 = button(page, "BBtn_Back2", QStringLiteral("返回上一步"));
    BBtn_Next2 = button(page, "BBtn_Next2", QStringLiteral("下一步"));
    // Both wait for a scan. ScanFormat then shows exactly one of them: next after a match, back
    // after a mismatch.
    BBtn_Back2->hide();
    BBtn_Next2->hide();
    cmds->addWidget(all);
    cmds->addWidget(invert);
    cmds->addStretch(1);
    cmds->addWidget(BBtn_Back2);
    cmds->addWidget(BBtn_Next2);
    v->addLayout(cmds);
    connect(BBtn_Scan, &QPushButton::clicked, this, &ExcelImportWizard::ScanFormat);
    // The second argument selects the action: false ticks every item, true inverts the ticks.
    connect(all, &QPushButton::clicked, this, [this] { CheckAll(LV_InportFiled, false); });
    connect(invert, &QPushButton::clicked, this, [this] { CheckAll(LV_InportFiled, true); });
    connect(BBtn_Next2, &QPushButton::clicked, this, [this] { ShowPage(ImportPage); });
    connect(BBtn_Back2, &QPushButton::clicked, this, [this] {
        BBtn_OpenFile->show();
        ShowPage(FilePage);
    });
    return page;
}

QWidget *ExcelImportWizard::buildImportPage()
{
    auto *page = new QWidget(this);
    auto *g = new QGridLayout(page);
    g->addWidget(new QLabel(QStringLiteral("导入记录自动编号："), page), 0, 0);
    ChB_AutoNo = new QCheckBox(QStringLiteral("是"), page);
    ChB_AutoNo->setObjectName(QStringLiteral("ChB_AutoNo"));
    g->addWidget(ChB_AutoNo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("重复记录判断依据："), page), 1, 0);
    CbB_Criterion = new QComboBox(page);
    CbB_Criterion->setObjectName(QStringLiteral("CbB_Criterion"));
    g->addWidget(CbB_Criterion, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("导入到指定的类别："), page), 2, 0);
    CbB_SortNo = new CategoryComboBox(page);
    CbB_SortNo->setObjectName(QStringLiteral("CbB_SortNo"));
    g->addWidget(CbB_SortNo, 2, 1);
    BBtn_SelSort = button(page, "BBtn_SelSort", QStringLiteral("选择类别"));
    g->addWidget(BBtn_SelSort, 2, 2);
    PB_Inport = new QProgressBar(page);
    PB_Inport->setObjectName(QStringLiteral("PB_Inport"));
    PB_Inport->setValue(0);
    g->addWidget(PB_Inport, 3, 0, 1, 3);
    g->setRowStretch(4, 1);
    BBtn_Import = button(page, "BBtn_Import", QStringLiteral("确定导入"));
    // Enabled by ScanFormat after a passed scan and disabled again by TakeFile when another file
    // is chosen.
    BBtn_Import->setEnabled(false);
    g->addWidget(BBtn_Import, 5, 2);
    g->setColumnStretch(1, 1);
    connect(BBtn_Import, &QPushButton::clicked, this, &ExcelImportWizard::ImportData);
    connect(BBtn_SelSort, &QPushButton::clicked, this, &ExcelImportWizard::PickCategory);
    // activated is sent for a choice by the user, not for a change made by code. That is why
    // rolesApplied and PickCategory set ImportCategory themselves after they fill the box.
    connect(CbB_SortNo, &QComboBox::activated, this, [this] { ImportCategory = CbB_SortNo->currentCode(); });
    return page;
}

QWidget *ExcelImportWizard::buildDuplicatePage()
{
    auto *page = new QWidget(this);
    auto *v = new QVBoxLayout(page);
    v->addWidget(new QLabel(QStringLiteral("以下记录与已有记录重复，请选择处理方式："), page));
    Lv_StoreInport = checkList(page, "Lv_StoreInport");
    v->addWidget(Lv_StoreInport, 1);
    auto *h = new QHBoxLayout;
    auto *all = button(page, "SBtn_DupAll", QStringLiteral("全选"));
    auto *invert = button(page, "SBtn_DupInvert", QStringLiteral("反选"));
    // The two radio buttons share the page as parent, so Qt keeps them exclusive and
    // ImportDuplicates needs to ask only RBtn_Over. New records is the preset because it changes
    // no existing row.
    RBtn_New = new QRadioButton(QStringLiteral("新建记录"), page);
    RBtn_New->setObjectName(QStringLiteral("RBtn_New"));
    RBtn_New->setChecked(true);
    RBtn_Over = new QRadioButton(QStringLiteral("覆盖原记录"), page);
    RBtn_Over->setObjectName(QStringLiteral("RBtn_Over"));
    BBtn_BackDup = button(page, "BBtn_BackDup", QStringLiteral("上一步"));
    BBtn_ImportDup = button(page, "BBtn_ImportDup", QStringLiteral("确定导入重复记录"));
    // The casts give the braced list a single element type; with push and radio button pointers
    // mixed, the loop would not compile.
    for (QWidget *w : {static_cast<QWidget *>(all), static_cast<QWidget *>(invert), static_cast<QWidget *>(RBtn_New),
                       static_cast<QWidget *>(RBtn_Over)})
        h->addWidget(w);
    h->addStretch(1);
    h->addWidget(BBtn_BackDup);
    h->addWidget(BBtn_ImportDup);
    v->addLayout(h);
    connect(all, &QPushButton::clicked, this, [this] { CheckAll(Lv_StoreInport, false); });
    connect(invert, &QPushButton::clicked, this, [this] { CheckAll(Lv_StoreInport, true); });
    // Only the page changes. The job keeps its duplicates and the list keeps its ticks.
    connect(BBtn_BackDup, &QPushButton::clicked, this, [this] { ShowPage(ImportPage); });
    connect(BBtn_ImportDup, &QPushButton::clicked, this, &ExcelImportWizard::ImportDuplicates);
    return page;
}

QWidget *ExcelImportWizard::buildDonePage()
{
    auto *page = new QWidget(this);
    auto *v = new QVBoxLayout(page);
    v->addStretch(1);
    Lbl_Done = new QLabel(QStringLiteral("Excel数据导入完成"), page);
    Lbl_Done->setObjectName(QStringLiteral("Lbl_Done"));
    QFont f = Lbl_Done->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    Lbl_Done->setFont(f);
    v->addWidget(Lbl_Done, 0, Qt::AlignCenter);
    auto *h = new QHBoxLayout;
    BBtn_Again = button(page, "BBtn_Again", QStringLiteral("再次导入"));
    BBtn_Exit = button(page, "BBtn_Exit", QStringLiteral("退 出"));
    h->addStretch(1);
    h->addWidget(BBtn_Again);
    h->addWidget(BBtn_Exit);
    h->addStretch(1);
    v->addLayout(h);
    v->addStretch(1);
    // Starts another round in the same dialog. The emptied file name makes ScanFormat and
    // ImportData refuse until a file is chosen, while the category, criterion and numbering
    // choices stay as they were.
    connect(BBtn_Again, &QPushButton::clicked, this, [this] {
        Edt_FileName->clear();
        BBtn_OpenFile->show();
        ShowPage(FilePage);
    });
    connect(BBtn_Exit, &QPushButton::clicked, this, &QDialog::accept);
    return page;
}

// Shows a page and marks its step. The stack has five pages but the bar only four steps, so the
// duplicates page shares the third step with the import page and the last page is held to the
// fourth: stack index 3 gives step 2, index 4 gives step 3.
void ExcelImportWizard::ShowPage(int page)
{
    Nb_Main->setCurrentIndex(page);
    const int step = page == DuplicatePage ? 2 : std::min(page, 3);
    for (int i = 0; i < 4; ++i)
        Lbl_Step[i]->setStyleSheet(i == step ? QStringLiteral("color: #FFFFFF;") : QStringLiteral("color: #808080;"));
    Img_Arrow->move(ArrowX[step], Img_Arrow->y());
}

int ExcelImportWizard::currentPage() const
{
    return Nb_Main->currentIndex();
}

// Fits the dialog to its module. TableName, ModuleNo and SortTypeNo must be set beforehand, since
// the job is built from them and the category list, criteria and columns are loaded by them.
void ExcelImportWizard::rolesApplied()
{
    m_job = std::make_unique<ExcelImportJob>(TableName, ModuleNo, SortTypeNo);
    QString unused;
    LookupComboFill::fill(CbB_SortNo, ModuleNo, SortTypeNo, LookupFill::GroupCategories, false, unused);
    // The first category is taken as the preset, and its code is stored by hand because
    // setCurrentIndex does not send activated.
    if (CbB_SortNo->count() > 0) {
        CbB_SortNo->setCurrentIndex(0);
        ImportCategory = CbB_SortNo->currentCode();
    } else {
        // An empty list means that no category can be offered. ImportData refuses this code, so
        // nothing can be written under it.
        ImportCategory = CategoryRestriction::NoCategory;
        setWindowTitle(QStringLiteral("没有任何授权"));
        CbB_SortNo->setEnabled(false);
    }
    int selected = 0;
    // The returned index refers to the whole criteria list. The box is filled in the same order,
    // so its current index can later be used directly on m_criteria.
    m_criteria = ExcelImportRules::criteria(ModuleNo, &selected);
    CbB_Criterion->clear();
    for (const ImportCriterion &c : std::as_const(m_criteria))
        CbB_Criterion->addItem(c.title, c.column);
    CbB_Criterion->setCurrentIndex(selected);
    // A failed load leaves the entries empty; after the message the dialog still opens, with lists
    // that show no columns.
    if (!ExcelImportRules::loadEntries(ModuleNo, m_job->entries))
        Dialogs::dbError();
    fillColumnList();
    // Column 0 of the duplicates list holds the check box and the running number, so entry c
    // stands in column c + 1 here and in fillDuplicates.
    QStringList headers{QStringLiteral("选择")};
    for (const ImportEntry &e : std::as_const(m_job->entries))
        headers << e.title;
    Lv_StoreInport->setHeaderLabels(headers);
    Lv_StoreInport->setColumnWidth(0, 50);
    // At least 40 pixels, so that a column with a catalogue width of 0 can still be seen and
    // dragged.
    for (int c = 0; c < m_job->entries.size(); ++c)
        Lv_StoreInport->setColumnWidth(c + 1, std::max(40, m_job->entries.at(c).width));
    keepRefusal();
    if (const QString note = ModuleTraitsRegistry::get(ModuleNo).Import.Note; !note.isEmpty())
        appendLog({note});
    // Centres the dialog in the part of the screen left free by task bars. With a free area of
    // 1920 by 1080 from the origin, the centres are (959, 539) and (475, 272), so the dialog moves
    // to (484, 267).
    if (QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

// Logs why the module may not be imported and disables both import buttons; returns true in that
// case. ScanFormat calls it after replacing the panel's text, which would otherwise wipe the
// reason out. It never enables a button, so a caller that does so must look at the result first.
bool ExcelImportWizard::keepRefusal()
{
    const QString refused = ExcelImportJob::bookingRefusal(ModuleNo);
    if (refused.isEmpty())
        return false;
    appendLog({refused});
    BBtn_Import->setEnabled(false);
    BBtn_ImportDup->setEnabled(false);
    return true;
}

// Rebuilds the column list from the entries, with their ticks. Item c must stay entry c, because
// takeOptions copies the ticks back by position; the number shown is c + 1, the worksheet column
// counted from 1.
void ExcelImportWizard::fillColumnList()
{
    LV_InportFiled->clear();
    for (int c = 0; c < m_job->entries.size(); ++c) {
        const ImportEntry &e = m_job->entries.at(c);
        auto *it = new QTreeWidgetItem(LV_InportFiled, {QString::number(c + 1), e.title});
        it->setCheckState(0, e.ticked ? Qt::Checked : Qt::Unchecked);
    }
    stripe(LV_InportFiled);
}

// Greys every second row. The colour belongs to the items and not to the list, so this has to run
// again after each refill. The empty brush gives the other rows the normal background.
void ExcelImportWizard::stripe(QTreeWidget *list)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        for (int c = 0; c < list->columnCount(); ++c)
            list->topLevelItem(i)->setBackground(c, i % 2 ? QBrush(QColor(0xEE, 0xEE, 0xEE)) : QBrush());
}

void ExcelImportWizard::CheckAll(QTreeWidget *list, bool invert)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = list->topLevelItem(i);
        // An item is unticked only when inverting and ticked already; in the three other cases it
        // ends up ticked.
        it->setCheckState(0, invert && it->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

// Adds all lines in one call instead of one call per line. An empty list adds nothing, while an
// empty string inside a list gives a blank line, which callers use to set a block apart.
void ExcelImportWizard::appendLog(const QStringList &lines)
{
    if (!lines.isEmpty())
        Mm_hint->appendPlainText(lines.join(QLatin1Char('\n')));
}

void ExcelImportWizard::ChooseFile()
{
    const QString path
        = FileChooser::choose(this, QStringLiteral("OpenDialog1"),
                              QStringLiteral("Excel格式文件(*.xlsx;*.xls;*.csv)|*.xlsx;*.xls;*.csv|所有文件|*.*"),
                              DataFolder::path() + QLatin1Char('/'), false);
    // An empty path means that no file was chosen; the previous file and its scan result then stay
    // in force.
    if (!path.isEmpty())
        TakeFile(path);
}

// Accepts a file by its extension alone and returns false for any other; the content is first read
// by ScanFormat. Only the last extension counts, in any case: "Data.XLSX" is taken,
// "data.xlsx.txt" is not.
bool ExcelImportWizard::TakeFile(const QString &path)
{
    static const QStringList kinds{QStringLiteral("xlsx"), QStringLiteral("xls"), QStringLiteral("csv")};
    if (!kinds.contains(QFileInfo(path).suffix().toLower())) {
        Dialogs::info(QStringLiteral("数据导入指定为Excel格式!您选择的文件不符合格式要求"));
        return false;
    }
    Edt_FileName->setText(path);
    // A scan speaks only for the file it read. Its result is therefore withdrawn here, and the new
    // file has to pass its own scan before it can be imported.
    BBtn_Import->setEnabled(false);
    ChB_ColumnsOk->setChecked(false);
    BBtn_Next2->hide();
    BBtn_Back2->hide();
    Lbl_ScanResult->clear();
    ShowPage(ScanPage);
    return true;
}

void ExcelImportWizard::WriteTemplate()
{
    const QString proposed = ExcelImportRules::templateFileName(Caption);
    QString path
        = FileChooser::choose(this, QStringLiteral("SaveDialog1"), QStringLiteral("Excel (*.xlsx)|*.xlsx"),
                              (DataFolder::path() + QLatin1Char('/')) + proposed, true, QStringLiteral("xlsx"));
    if (path.isEmpty())
        return;
    // Counts each confirmed call, not only those that meet an existing file. If the first template
    // finds a free name and the second does not, the second one's name starts with 2.
    ++m_templateCount;
    // An existing workbook is never written over: the new one gets a
    // numbered name beside it.
    if (QFileInfo::exists(path))
        path = QFileInfo(path).absolutePath() + QLatin1Char('/') + QString::number(m_templateCount) + proposed;
    QString error;
    {
        WaitCursor wait;
        if (!ExcelImportJob::writeTemplate(path, m_job->entries, &error)) {
            Dialogs::error(error);
            return;
        }
    }
    // Without a file on disk there is nothing to open or to offer as the file to import.
    if (!QFileInfo::exists(path))
        return;
    ShellOpener::openPath(path);
    Edt_FileName->setText(path);
    // The template is offered, not imposed: the user fills it in (or any
    // other workbook) and chooses that file to import.
    BBtn_Next1->show();
    ShowPage(FilePage);
}

// Reads the chosen workbook and lets the job compare its title row with the module's columns. The
// outcome decides the list's ticks, the buttons and the result text; no data row is converted yet.
void ExcelImportWizard::ScanFormat()
{
    const QString path = Edt_FileName->text().trimmed();
    if (path.isEmpty()) {
        Dialogs::info(QStringLiteral("请您先选择要导入的文档！"), kHint);
        return;
    }
    bool ok = true;
    if (!m_job->entries.isEmpty()) {
        WorkbookReader reader;
        {
            WaitCursor wait;
            if (!reader.read(path)) {
                Dialogs::info(reader.errorString());
                return;
            }
        }
        // ImportData picks its sheet with the same function, so for an unchanged file the sheet
        // checked here is the one imported later.
        const int sheet = ExcelImportJob::dataSheet(reader);
        ok = m_job->scanHeader(reader.sheets().at(sheet));
        // Replaces the panel's text, so the mismatches of an earlier scan do not mix with these.
        Mm_hint->setPlainText(m_job->log.join(QLatin1Char('\n')));
        // scanHeader has changed the ticks in the entries; the list has to be rebuilt to show
        // them.
        fillColumnList();
    }
    m_scanned = ok;
    ChB_ColumnsOk->setChecked(ok);
    // A module whose records book money or stock is never imported: a scan
    // that passes neither enables the import nor hides why.
    const bool refused = keepRefusal();
    // A refused module keeps its import button disabled even after a match. The next button
    // follows the match alone, so the options page can still be looked at.
    BBtn_Import->setEnabled(ok && !refused);
    BBtn_Next2->setVisible(ok);
    BBtn_Back2->setVisible(!ok);
    if (ok) {
        Lbl_ScanResult->setStyleSheet(QStringLiteral("color: #808080;"));
        Lbl_ScanResult->setText(QStringLiteral("格式符合要求，可以导入！\n\n请在需要导入的列头(项目)前打钩，\n\n然后点下一步"));
    } else {
        Lbl_ScanResult->setStyleSheet(QStringLiteral("color: red;"));
        Lbl_ScanResult->setText(QStringLiteral("⚠ 格式不符合要求，请使用导入模板"));
    }
}

void ExcelImportWizard::PickCategory()
{
    // Starts out empty and stays the only sign of a choice. When it is still empty after the fill,
    // both the stored category and the box's selection are cleared, and ImportData refuses until a
    // category is chosen.
    QString code;
    LookupComboFill::fill(CbB_SortNo, ModuleNo, SortTypeNo, LookupFill::PickCategory, false, code);
    ImportCategory = code;
    if (code.isEmpty())
        CbB_SortNo->setCurrentIndex(-1);
}

// Copies the choices from the pages into the job. It has to run before prepare, which converts
// cells according to the ticks set here.
void ExcelImportWizard::takeOptions()
{
    // Bounded by both lengths, so a list with fewer items than there are entries is not read past
    // its end.
    for (int c = 0; c < m_job->entries.size() && c < LV_InportFiled->topLevelItemCount(); ++c)
        m_job->entries[c].ticked = LV_InportFiled->topLevelItem(c)->checkState(0) == Qt::Checked;
    m_job->numbering = ChB_AutoNo->isChecked();
    const int c = CbB_Criterion->currentIndex();
    // Index -1 means that no criterion is selected; the empty column name turns the duplicate test
    // off.
    m_job->criterionColumn = c >= 0 ? m_criteria.at(c).column : QString();
    m_job->criterionTitle = c >= 0 ? m_criteria.at(c).title : QString();
    m_job->categoryCode = ImportCategory;
    const QString item = CbB_SortNo->currentText();
    // Takes the text after the first bar: "0101|Retail" has it at index 4, so the name starts at 5
    // and is "Retail". Without a bar indexOf gives -1, the start becomes 0 and the whole text is
    // used.
    m_job->categoryName = item.mid(item.indexOf(QLatin1Char('|')) + 1);
    m_job->ownerName = session().CurrentUserDbName;
    // The job took its date when the dialog was opened; it is set anew in case midnight has passed
    // since.
    m_job->today = Clock::today();
}

// Lists the refused cells in the log and in a dialog, and returns true only if the user wants the
// remaining rows imported and there are some.
bool ExcelImportWizard::confirmRefusals()
{
    const QList<ImportRefusal> &refused = m_job->refusals();
    QStringList lines{QString(), QStringLiteral("*** 以下%1处数据有误，这些行不能导入 ***").arg(refused.size())};
    // Column and reason are put in by one call with two arguments. In two separate calls, a "%3"
    // inside a column title would be taken for a placeholder.
    for (const ImportRefusal &r : refused)
        lines << QStringLiteral("第%1行 [%2]：%3").arg(r.row).arg(r.column, r.reason);
    appendLog(lines);

    QDialog dlg(this);
    dlg.setObjectName(QStringLiteral("TFmImportRefusals"));
    dlg.setWindowTitle(QStringLiteral("不能导入的行"));
    auto *v = new QVBoxLayout(&dlg);
    // The log above counts refusals, this text counts rows, so row numbers are gathered in a set
    // first. Two refusals in row 7 and one in row 9 make three places but two rows.
    auto *head = new QLabel(QStringLiteral("以下%1行数据有误，不能导入（可以改正后再导入）。\n"
                                           "其余%2行数据正确，是否只导入正确的行？")
                                .arg(QSet<int>([&] {
                                         QSet<int> rows;
                                         for (const ImportRefusal &r : refused)
                                             rows.insert(r.row);
                                         return rows;
                                     }()).size())
                                .arg(m_job->rows().size()),
                            &dlg);
    head->setObjectName(QStringLiteral("Lbl_RefusalHint"));
    v->addWidget(head);
    auto *grid = new QTableWidget(int(refused.size()), 3, &dlg);
    grid->setObjectName(QStringLiteral("SG_Refusals"));
    grid->setHorizontalHeaderLabels({QStringLiteral("行号"), QStringLiteral("列"), QStringLiteral("原因")});
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < refused.size(); ++i) {
        grid->setItem(i, 0, new QTableWidgetItem(QString::number(refused.at(i).row)));
        grid->setItem(i, 1, new QTableWidgetItem(refused.at(i).column));
        grid->setItem(i, 2, new QTableWidgetItem(refused.at(i).reason));
    }
    grid->horizontalHeader()->setStretchLastSection(true);
    v->addWidget(grid);
    auto *buttons = new QDialogButtonBox(&dlg);
    QPushButton *take = buttons->addButton(QStringLiteral("只导入正确的行"), QDialogButtonBox::AcceptRole);
    take->setObjectName(QStringLiteral("BBtn_TakeGood"));
    // With no good row left, giving up is the only answer. The return value checks the same
    // condition again, so an accepted dialog alone is never enough.
    take->setEnabled(!m_job->rows().isEmpty());
    buttons->addButton(QStringLiteral("放弃导入"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("BBtn_GiveUp"));
    connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    v->addWidget(buttons);
    dlg.resize(620, 420);
    return ModalRunner::run(&dlg) == QDialog::Accepted && !m_job->rows().isEmpty();
}

// Runs either write of the job under a progress dialog with a cancel button and hands its result
// back unchanged. The write comes in as a function, so that new rows and duplicates share this
// code.
ExcelImportJob::Result ExcelImportWizard::runWithProgress(
    const std::function<ExcelImportJob::Result(const ExcelImportJob::Progress &)> &write, int total)
{
    // The maximum is at least 1, because a range from 0 to 0 would make Qt show an endless busy
    // bar.
    QProgressDialog progress(QStringLiteral("正在导入数据，请稍候……"), QStringLiteral("取消"), 0, std::max(1, total), this);
    progress.setObjectName(QStringLiteral("Dlg_ImportProgress"));
    progress.setWindowTitle(QStringLiteral("数据导入"));
    // For a modal progress dialog setValue also processes events. The write runs in this thread,
    // so without that neither repainting nor a click on cancel would get through.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    PB_Inport->setMaximum(std::max(1, total));
    const ExcelImportJob::Result r = write([&](int done, int) {
        // Updates on every 256th row, as handling events for each row would slow the write down.
        // With 600 rows that is at 0, 256 and 512. The cancel flag is asked for every row, but a
        // click can only arrive during an update.
        if (done % 256 == 0) {
            progress.setValue(done);
            PB_Inport->setValue(done);
        }
        return !progress.wasCanceled();
    });
    // Reaching the maximum makes the dialog reset and hide itself by default. This happens after a
    // cancel or failure too, so it is gone before the caller shows a message.
    progress.setValue(progress.maximum());
    PB_Inport->setValue(0);
    return r;
}

// Tells the user about a cancelled or failed write and returns true, on which the caller must
// stop; a finished write gives false. That nothing was imported holds for this write alone: when
// duplicates fail, the rows ImportData wrote before them remain.
bool ExcelImportWizard::reportFailure(const ExcelImportJob::Result &r)
{
    if (r.outcome == ExcelImportJob::Result::Cancelled) {
        appendLog({QString(), QStringLiteral("*** 导入已取消，没有导入任何记录 ***")});
        Dialogs::info(QStringLiteral("导入已取消，没有导入任何记录。"));
        return true;
    }
    if (r.outcome == ExcelImportJob::Result::Failed) {
        appendLog({QString(), QStringLiteral("-*-*-*>>>>>>　保存数据出现错误->请检查Excel中该记录是否符合规范！"), r.error,
                   QStringLiteral("*** 导入已撤销，没有导入任何记录 ***")});
        Dialogs::error(QStringLiteral("保存数据出现错误，导入已撤销，没有导入任何记录。\n") + r.error);
        return true;
    }
    return false;
}

// Checks the choices, reads and converts the workbook, has the refused rows confirmed, writes the
// good ones and then goes to the duplicates or the last page. Every early return comes before or
// instead of a completed write and leaves the page as it is, so the user can correct something and
// try again.
void ExcelImportWizard::ImportData()
{
    // Asked here as well, so the rule does not depend on the button being disabled.
    if (const QString refused = ExcelImportJob::bookingRefusal(ModuleNo); !refused.isEmpty()) {
        Dialogs::info(refused, kHint);
        return;
    }
    if (!ChB_ColumnsOk->isChecked()) {
        Dialogs::info(QStringLiteral("请先在左下列头列表中选择[确定列头]！"), kHint);
        return;
    }
    // The box and the stored code must both name a category. A text that is nothing but the code
    // counts as no choice, as do an empty code from PickCategory and the code set when no category
    // could be offered.
    const QString box = CbB_SortNo->currentText().trimmed();
    if (box.isEmpty() || box == ImportCategory || ImportCategory.isEmpty()
        || ImportCategory == CategoryRestriction::NoCategory) {
        Dialogs::info(QStringLiteral("请先选择要导入到的类别！"), kHint);
        return;
    }
    // The items carry indexes into the duplicates of an earlier run, which this run replaces.
    Lv_StoreInport->clear();
    const QString path = Edt_FileName->text().trimmed();
    if (path.isEmpty()) {
        Dialogs::info(QStringLiteral("请您先选择要导入的文件！"), kHint);
        return;
    }
    {
        // The workbook is let go once its rows are converted, before they
        // are written: a large one is not held twice meanwhile.
        WaitCursor wait;
        // The file is read again instead of being kept from the scan, so cells corrected in the
        // meantime are imported with their new content.
        WorkbookReader reader;
        if (!reader.read(path)) {
            Dialogs::info(reader.errorString());
            return;
        }
        takeOptions();
        m_job->log.clear();
        m_job->prepare(reader.sheets().at(ExcelImportJob::dataSheet(reader)));
    }
    Mm_hint->clear();
    appendLog(m_job->log);
    // The messages of prepare are already on the panel; emptied here, the log holds only the lines
    // of the write when it is shortened below.
    m_job->log.clear();
    if (!m_job->refusals().isEmpty() && !confirmRefusals()) {
        appendLog({QStringLiteral("*** 已放弃导入，没有导入任何记录 ***")});
        return;
    }
    // confirmRefusals returns false when no good row is left, so this is reached only if nothing
    // was refused either, as with a sheet that has titles and no data.
    if (m_job->rows().isEmpty()) {
        appendLog({QStringLiteral("*** 没有可导入的记录 ***")});
        Dialogs::info(QStringLiteral("Excel中没有可导入的记录！"));
        return;
    }
    const ExcelImportJob::Result r =
        runWithProgress([this](const ExcelImportJob::Progress &p) { return m_job->write(p); }, int(m_job->rows().size()));
    if (reportFailure(r))
        return;
    QStringList lines = m_job->log;
    // Keeps the first 10000 lines and the last 6, where the job's closing lines stand. Of 10100
    // lines, 94 are replaced by one line with their count. The margin of 20 avoids cutting for a
    // handful: the smallest cut, at 10021 lines, leaves out 15.
    if (lines.size() > ShownLogRows + 20)
        lines = lines.mid(0, ShownLogRows) + QStringList{QStringLiteral("……(其余%1行略)").arg(lines.size() - ShownLogRows - 6)}
                + lines.mid(lines.size() - 6);
    appendLog(lines);
    m_job->log.clear();
    if (r.imported > 0)
        SavedResult = Saved;
    // Duplicates are offered even when no row was imported, since all of them may have been held
    // back.
    if (!m_job->duplicates().isEmpty()) {
        fillDuplicates();
        ShowPage(DuplicatePage);
    } else {
        ShowPage(DonePage);
    }
}

// Shows the duplicates held back by the job, one text per entry after the number. They start
// unticked, so none is written without a deliberate choice.
void ExcelImportWizard::fillDuplicates()
{
    Lv_StoreInport->clear();
    const QList<ImportRow> &dups = m_job->duplicates();
    for (int i = 0; i < dups.size(); ++i) {
        QStringList texts{QString::number(i + 1)};
        texts << dups.at(i).texts(m_job->entries);
        auto *it = new QTreeWidgetItem(Lv_StoreInport, texts);
        it->setCheckState(0, Qt::Unchecked);
        // Column 0 shows the number from 1; the index from 0 kept here leads ImportDuplicates back
        // to the job's row.
        it->setData(0, Qt::UserRole, i);
    }
    stripe(Lv_StoreInport);
}

// Writes the ticked duplicates as new rows or over the existing ones. The ticks are first carried
// into the job's own list, which is why it is held by a reference that can be changed.
void ExcelImportWizard::ImportDuplicates()
{
    QList<ImportRow> &dups = m_job->duplicates();
    if (dups.isEmpty()) {
        appendLog({QStringLiteral("*** 无记录，导入结束 ***")});
        return;
    }
    int ticked = 0;
    for (int i = 0; i < Lv_StoreInport->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = Lv_StoreInport->topLevelItem(i);
        // The row is found by the stored index and not by the item's position, and an index
        // outside the list is passed over.
        const int index = it->data(0, Qt::UserRole).toInt();
        if (index >= 0 && index < dups.size()) {
            dups[index].ticked = it->checkState(0) == Qt::Checked;
            ticked += dups[index].ticked ? 1 : 0;
        }
    }
    if (ticked == 0) {
        Dialogs::info(QStringLiteral("请在需要处理的重复记录前打钩!"));
        return;
    }
    const bool overwrite = RBtn_Over->isChecked();
    // Only overwriting asks first, because it changes existing records and one duplicate can match
    // several of them.
    if (overwrite
        && !Dialogs::okOrCancel(QStringLiteral("您确定要覆盖导入这些重复记录吗?所有相似记录都将被更新且不可恢复!"),
                                QStringLiteral("提示"), false, true))
        return;
    // The total is the number of ticked rows, since the unticked ones are not written and the bar
    // would stop short of its end.
    const ExcelImportJob::Result r = runWithProgress(
        [this, overwrite](const ExcelImportJob::Progress &p) { return m_job->writeDuplicates(overwrite, p); }, ticked);
    // The page, the ticks and the job's duplicates survive a failure or cancel, so the user can
    // try again or switch the mode.
    if (reportFailure(r))
        return;
    appendLog(m_job->log);
    m_job->log.clear();
    // A successful write has emptied the job's duplicates, the unticked ones included, so the
    // items' indexes no longer lead anywhere.
    Lv_StoreInport->clear();
    if (r.imported > 0)
        SavedResult = Saved;
    ShowPage(DonePage);
}
