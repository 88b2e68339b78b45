/*
 * Builds the form for a purchase requisition of up to five item rows and ties its controls to the
 * columns of tlappbuyofpro. The constructor first lays out the controls, with buildRows making the
 * item grid and filling m_controls, and then declares fields and lookups that find the row
 * controls again by column name. One static table of row columns drives the grid, the fields and
 * the lookups, so the three agree on names. LoadPickLists fills the lists from the tool button, or
 * for a new record while m_listsLoaded is still false.
 */
#include "purchaserequisitioneditor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <optionaldateedit.h>
#include <reportdocument.h>
#include <reportpreview.h>
#include <waitcursor.h>
#include <lookupcombofill.h>

namespace {
// The columns of one item row, in the order they stand on the form.
struct RowColumn
{
    // Column name without its row letter: sPro becomes sProA to sProE. Its first letter also
    // matters, as d means a date and f a money value that starts at 0.
    const char *prefix;
    const char *title;
    int listType;   // 0: no pick list
};

// An entry added here gives a grid column, five table fields and, with a listType above 0, five
// lookups, so the table needs the matching five columns.
const RowColumn RowColumns[] = {
    {"sPro", "物品名称", 6424}, {"sPecif", "规格型号", 6425}, {"sUnit", "单位", 6267}, {"fApCou", "请购数量", 0},
    {"fCeCou", "批准数量", 0},  {"dDate", "需用日期", 0},     {"sPurp", "用途说明", 6662},
};

// The loops walk this string to its terminating zero, so its length sets the number of item rows.
const char RowLetters[] = "ABCDE";
} // namespace

PurchaseRequisitionEditor::PurchaseRequisitionEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlappbuyofpro"), Module::PurchaseRequest, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEditlappbuyofpro"));
    setWindowTitle(QStringLiteral("编辑"));

    // The tool bar's list buttons and the lists' loader.
    auto *settings = new QLabel(QStringLiteral("信息设置:"), Pnl_Topc);
    settings->setObjectName(QStringLiteral("Lbl_InfoSet"));
    // The cast is unchecked: the tool bar's layout has to be a QBoxLayout, since insertWidget by
    // index depends on it.
    auto *toolRow = static_cast<QBoxLayout *>(Pnl_Topc->layout());
    toolRow->insertWidget(toolRow->indexOf(SBtn_Close), settings);
    CBB_Temp = new QComboBox(Pnl_Topc);
    CBB_Temp->setObjectName(QStringLiteral("CBB_Temp"));
    CBB_Temp->hide();
    // Each entry holds the address of a member pointer, so the loop can create the button and
    // store it in the class.
    const struct
    {
        QToolButton **button;
        const char *name;
        const char *text;
        int listType;
    } listButtons[] = {{&Sbtn_sProA, "Sbtn_sProA", "物品", 6424},
                       {&Sbtn_sPecifA, "Sbtn_sPecifA", "规格", 6425},
                       {&Sbtn_sUnitA, "Sbtn_sUnitA", "单位", 6267},
                       {&SBtn_sPurpA, "SBtn_sPurpA", "用途", 6662}};
    for (const auto &b : listButtons) {
        *b.button = addToolButton(QLatin1String(b.name), QString::fromUtf8(b.text));
        // Copied into a local because the lambda runs long after the loop and must not refer to b.
        const int type = b.listType;
        // Only to keep the list: the rows see it after "载入可选信息".
        connect(*b.button, &QToolButton::clicked, this, [this, type] {
            QString unused;
            LookupComboFill::fill(CBB_Temp, ModuleNo, type, LookupFill::PickName, false, unused);
        });
    }
    Sbtn_InBaInfo = addToolButton(QStringLiteral("Sbtn_InBaInfo"), QStringLiteral("载入可选信息"));
    connect(Sbtn_InBaInfo, &QToolButton::clicked, this, [this] {
        WaitCursor wait;
        LoadPickLists();
    });

    // Subject and state above the form.
    auto *top = new QWidget(this);
    auto *topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 0, 0, 0);
    const auto list = [](QWidget *parent) {
        auto *c = new QComboBox(parent);
        // Editable, so that a text outside the list can be typed too.
        c->setEditable(true);
        return c;
    };
    const auto dots = [](QWidget *parent, const char *name) {
        auto *b = new QToolButton(parent);
        b->setObjectName(QLatin1String(name));
        b->setText(QStringLiteral("..."));
        return b;
    };
    // The tuples carry addresses of member pointers: each pass creates a caption, a list and a
    // button and sets the two members. The field and lookup calls further down need them set.
    for (auto [label, combo, button, comboName, buttonName] :
         {std::tuple{"请购主题:", &Cbb_sName, &Sbtn_sName, "Cbb_sName", "Sbtn_sName"},
          std::tuple{"状态:", &Cbb_shabitus, &Sbtn_shabitus, "Cbb_shabitus", "Sbtn_shabitus"}}) {
        auto *caption = new QLabel(QString::fromUtf8(label), top);
        *combo = list(top);
        (*combo)->setObjectName(QLatin1String(comboName));
        *button = dots(top, buttonName);
        caption->setBuddy(*combo);
        topRow->addWidget(caption);
        topRow->addWidget(*combo, 1);
        topRow->addWidget(*button);
    }
    body()->addWidget(top);

    panelTitle(QStringLiteral("请   购   单"), 4);
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("请购部门:"), 1, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编号:"), 1, 1);
    // The assignment inside the argument creates the control and sets the member in one step,
    // before the field calls below use it.
    placeField(Edt_fappMoney = new QLineEdit(Pnl_Print), QStringLiteral("Edt_fappMoney"), QStringLiteral("请领金额:"), 2,
               0);
    placeField(DTP_dDate = new OptionalDateEdit(Pnl_Print), QStringLiteral("DTP_dDate"), QStringLiteral("日期:"), 2, 1);
    // Has to run before the field and lookup loops below, which take the row controls out of
    // m_controls. The item grid takes panel row 3, between the date in row 2 and the requester in
    // row 4.
    buildRows(3);
    placeField(Edt_sEmAgent = new QLineEdit(Pnl_Print), QStringLiteral("Edt_sEmAgent"), QStringLiteral("请购人:"), 4, 0,
               1, Sbtn_sEmAgent = dotsButton(QStringLiteral("Sbtn_sEmAgent")));
    placeField(Edt_sLmConfirm = new QLineEdit(Pnl_Print), QStringLiteral("Edt_sLmConfirm"), QStringLiteral("批准人:"), 4,
               1, 1, Sbtn_sLmConfirm = dotsButton(QStringLiteral("Sbtn_sLmConfirm")));
    placeField(Cbb_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("Cbb_sMemo"), QStringLiteral("备注:"), 5, 0, 2);
    Cbb_sMemo->setMaximumHeight(70);
    body()->addWidget(Pnl_Print, 1);
    resize(860, 600);

    // The columns in the order of the table.
    field(QStringLiteral("shabitus"), Cbb_shabitus);
    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("fappMoney"), Edt_fappMoney).title(QStringLiteral("请领金额")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sEmAgent"), Edt_sEmAgent);
    field(QStringLiteral("sLmConfirm"), Edt_sLmConfirm);
    // Goes column by column, sProA to sProE and then sPecifA onward, while the form shows the
    // items row by row.
    for (const RowColumn &c : RowColumns) {
        for (const char *letter = RowLetters; *letter; ++letter) {
            const QString column = QLatin1String(c.prefix) + QLatin1Char(*letter);
            // The row letter leads the title, as in "A物品名称", so the same column of two rows can be
            // told apart.
            EditorField &f = field(column, m_controls.value(column)).title(QLatin1Char(*letter) + QString::fromUtf8(c.title));
            if (column.startsWith(QLatin1Char('f')))
                f.startsAs(QStringLiteral("0")).money();
            else if (column.startsWith(QLatin1Char('d')))
                f.today();
        }
    }
    // Without a letter this is the requisition's own date, separate from dDateA to dDateE of the
    // items.
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    lookup(Cbb_shabitus, 6663, Sbtn_shabitus, false);
    lookup(Cbb_sName, 6661, Sbtn_sName, false);
    for (const char *letter = RowLetters; *letter; ++letter) {
        for (const RowColumn &c : RowColumns) {
            // The static_cast holds because buildRows makes a QComboBox for exactly the columns
            // with a listType above 0. These lists have no button of their own, hence nullptr.
            if (c.listType > 0)
                lookup(static_cast<QComboBox *>(m_controls.value(QLatin1String(c.prefix) + QLatin1Char(*letter))),
                       c.listType, nullptr, false);
        }
    }
    userPicker(Sbtn_sEmAgent, Edt_sEmAgent, 1);
    userPicker(Sbtn_sLmConfirm, Edt_sLmConfirm, 1);
    setCategoryMessage(QStringLiteral("请您先选择部门"));
}

// Captions stand in grid row 0 and row letters in column 0, so the controls start at row 1, column
// 1. Each control is kept in m_controls under prefix plus letter: sUnitC is the one in row 3,
// column 3.
void PurchaseRequisitionEditor::buildRows(int firstRow)
{
    // The five item rows in one framed table of their own.
    auto *rows = new QWidget(Pnl_Print);
    rows->setObjectName(QStringLiteral("Pnl_Rows"));
    auto *grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->setSpacing(2);
    int column = 1;
    for (const RowColumn &c : RowColumns) {
        auto *head = new QLabel(QString::fromUtf8(c.title), rows);
        head->setAlignment(Qt::AlignCenter);
        grid->addWidget(head, 0, column++);
    }
    int row = 1;
    for (const char *letter = RowLetters; *letter; ++letter, ++row) {
        grid->addWidget(new QLabel(QString(QLatin1Char(*letter)), rows), row, 0);
        column = 1;
        for (const RowColumn &c : RowColumns) {
            const QString name = QLatin1String(c.prefix) + QLatin1Char(*letter);
            QWidget *w = nullptr;
            // The list test comes first; the first letter of the name decides only for columns
            // without a list.
            if (c.listType > 0) {
                auto *combo = new QComboBox(rows);
                combo->setEditable(true);
                combo->setObjectName(QStringLiteral("Cbb_") + name);
                w = combo;
            } else if (name.startsWith(QLatin1Char('d'))) {
                w = new OptionalDateEdit(rows);
                w->setObjectName(QStringLiteral("DTP_") + name);
            } else {
                w = new QLineEdit(rows);
                w->setObjectName(QStringLiteral("Edt_") + name);
            }
            m_controls.insert(name, w);
            grid->addWidget(w, row, column);
            // Spare width goes to texts and dates at twice the rate of the two number columns.
            grid->setColumnStretch(column, name.startsWith(QLatin1Char('f')) ? 1 : 2);
            ++column;
        }
    }
    // Spans the panel's four columns as one cell, so the seven item columns need not line up with
    // the fields above and below.
    panelGrid()->addWidget(rows, firstRow, 0, 1, 4);
}

void PurchaseRequisitionEditor::LoadPickLists()
{
    // Filled anew each time: pressing the button again never lists an
    // entry twice.
    fillLookups(false);
    // Set after a load by button as well, so that a later new record does not load the lists
    // again.
    m_listsLoaded = true;
}

void PurchaseRequisitionEditor::afterNewRecord()
{
    if (!m_listsLoaded) {
        WaitCursor wait;
        LoadPickLists();
    }
}

ReportDocument PurchaseRequisitionEditor::panelReport()
{
    // The requisition prints without a footer line.
    ReportDocument doc = drawnPanelReport();
    // Only the text is emptied; the footer's other settings stay as drawnPanelReport set them.
    doc.PageFooter.text.clear();
    doc.PageNumbers = false;
    return doc;
}
