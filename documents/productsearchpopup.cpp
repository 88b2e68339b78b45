/*
 * Runs a product search from a borderless drop-down and turns the chosen result row into a new
 * line of the frame's model. The hidden column tree is the shared map: its item i describes grid
 * column i, and columns are found by that position when laying out, filling and picking. So the
 * tree has to be filled and LayoutResultGrid run before SearchProducts can write cells, and Lines,
 * ModuleNo and RightsText have to be set before PickIntoFrame. Typing, the button and Enter all
 * end in SearchProducts and differ only in the kind of search. A round ends in hidePopup, which
 * also has the frame's lines recalculated.
 */
#include "productsearchpopup.h"

#include "linenumber.h"
#include "pickrules.h"
#include "productlinemodel.h"
#include "productmodules.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <dialogs.h>
#include <rightsstring.h>
#include <session.h>
#include <usersettings.h>

using namespace ProductModules;

namespace {
// Only the exact text "1" is on; any other stored value, an empty one included, reads as off.
bool regOn(const char *name)
{
    return UserSettings::read(QLatin1String(name)) == QLatin1String("1");
}
} // namespace

ProductSearchPopup::ProductSearchPopup(QWidget *parent) : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FMSelectProList"));
    setWindowTitle(QStringLiteral("选产品明细"));
    resize(642, 217);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    auto *top = new QHBoxLayout;
    CbB_SearchTxt = new QLineEdit(this);
    CbB_SearchTxt->setObjectName(QStringLiteral("CbB_SearchTxt"));
    CbB_SearchTxt->setPlaceholderText(QStringLiteral("产品速查"));
    // The box and the grid both send their keys through eventFilter first, which is how Enter,
    // Escape, Down and Tab get their meaning here.
    CbB_SearchTxt->installEventFilter(this);
    SBtn_ListSearch = new QToolButton(this);
    SBtn_ListSearch->setObjectName(QStringLiteral("SBtn_ListSearch"));
    SBtn_ListSearch->setText(QStringLiteral("查询"));
    CHb_CanSname = new QCheckBox(QStringLiteral("产品可复选"), this);
    CHb_CanSname->setObjectName(QStringLiteral("CHb_CanSname"));
    Chb_pinyin = new QCheckBox(QStringLiteral("助记码速查"), this);
    Chb_pinyin->setObjectName(QStringLiteral("Chb_pinyin"));
    SBtn_Hide = new QToolButton(this);
    SBtn_Hide->setObjectName(QStringLiteral("SBtn_Hide"));
    SBtn_Hide->setText(QStringLiteral("×"));
    top->addWidget(CbB_SearchTxt, 1);
    top->addWidget(SBtn_ListSearch);
    top->addWidget(new QLabel(QStringLiteral("显示15条内"), this));
    top->addWidget(CHb_CanSname);
    top->addWidget(Chb_pinyin);
    top->addWidget(SBtn_Hide);
    v->addLayout(top);
    SG_ProList_New_Search = new QTableWidget(this);
    SG_ProList_New_Search->setObjectName(QStringLiteral("SG_ProList_New_Search"));
    SG_ProList_New_Search->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG_ProList_New_Search->setSelectionBehavior(QAbstractItemView::SelectRows);
    SG_ProList_New_Search->setSelectionMode(QAbstractItemView::SingleSelection);
    SG_ProList_New_Search->verticalHeader()->hide();
    SG_ProList_New_Search->horizontalHeader()->hide();
    SG_ProList_New_Search->verticalHeader()->setDefaultSectionSize(18);
    SG_ProList_New_Search->installEventFilter(this);
    v->addWidget(SG_ProList_New_Search, 1);
    LV_ListTitleSet = new QTreeWidget(this);
    LV_ListTitleSet->setObjectName(QStringLiteral("LV_ListTitleSet"));
    LV_ListTitleSet->setColumnCount(7);
    LV_ListTitleSet->hide();

    // Matches the label above and the 15 that SearchProducts passes to rows(); the three have to
    // change together.
    Search.Limit = 15;
    // A failed read is only reported: the popup still opens, and SearchProducts reads the grant
    // again before it searches.
    if (!Search.loadLimit(session().CurrentUserGroupNo, Products))
        Dialogs::dbError();
    if (Search.limitDeleted()) {
        QPalette pal = palette();
        pal.setColor(QPalette::Text, Qt::red);
        setPalette(pal);
    }
    // Restoring the boxes writes nothing back, because the handlers below listen to clicked, which
    // setChecked does not emit.
    CHb_CanSname->setChecked(regOn("qvselprosanme"));
    Chb_pinyin->setChecked(regOn("qvsmyzjm_qy"));

    connect(SBtn_ListSearch, &QToolButton::clicked, this, [this] {
        const QString t = CbB_SearchTxt->text().trimmed();
        if (!t.isEmpty())
            SearchProducts(ProductSearch::Quick, t);
    });
    // textEdited fires for the user's typing only, so the clear() in hidePopup starts no search.
    // With a minimum length of 3, "ab" waits and "abc" searches.
    connect(CbB_SearchTxt, &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString t = text.trimmed();
        if (Chb_pinyin->isChecked() && ProductSearch::typingSearches(t, m_minLength))
            SearchProducts(ProductSearch::Typing, t);
    });
    // A double click anywhere in the results takes the current one.
    ClickWatcher::onDoubleClick(SG_ProList_New_Search, ClickWatcher::Beside::KeepCurrent,
                                [this](const QModelIndex &) { PickIntoFrame(); });
    connect(SBtn_Hide, &QToolButton::clicked, this, &ProductSearchPopup::hidePopup);
    connect(CHb_CanSname, &QCheckBox::clicked, this, [](bool on) {
        UserSettings::write(QStringLiteral("qvselprosanme"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    connect(Chb_pinyin, &QCheckBox::clicked, this, [](bool on) {
        UserSettings::write(QStringLiteral("qvsmyzjm_qy"), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

ProductSearchPopup *ProductSearchPopup::instance()
{
    // The pointer turns null when the window is destroyed, so the next call makes a new one
    // instead of returning a dangling address.
    static QPointer<ProductSearchPopup> one;
    if (!one)
        one = new ProductSearchPopup;
    return one;
}

// Rebuilds the grid's columns from the tree: text 2 is the title, text 4 the width, text 5 the
// field name, and the check state says whether the column shows. It changes check states in the
// tree itself, so the forced choices below stay there until the tree is filled again.
void ProductSearchPopup::LayoutResultGrid()
{
    QTableWidget *g = SG_ProList_New_Search;
    g->clear();
    const int n = LV_ListTitleSet->topLevelItemCount();
    g->setColumnCount(n);
    g->setRowCount(6);
    g->horizontalHeader()->show();
    g->horizontalHeader()->setFixedHeight(16);
    int used = 0, nameColumn = -1;
    QStringList titles;
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem *it = LV_ListTitleSet->topLevelItem(i);
        const QString field = it->text(5).toUpper();
        // Unchecking only hides these columns. Their cells are still filled by a search and still
        // copied into the picked line.
        if (field == QLatin1String("INUMBER") || field == QLatin1String("FTOTALPRICE")
            || field == QLatin1String("FREALTOTALPRICE") || field == QLatin1String("FRESERVE1")
            || field == QLatin1String("SMEMO"))
            it->setCheckState(0, Qt::Unchecked);
        if (field == QLatin1String("SWAREHOUSE"))
            it->setCheckState(0, Qt::Checked);
        // On these two documents the prices are hidden, and PickIntoFrame replaces them with the
        // product's cost.
        if ((ModuleNo == StockIn || ModuleNo == PurchaseContract)
            && (field == QLatin1String("FEACHPRICE") || field == QLatin1String("FDISPRICE")))
            it->setCheckState(0, Qt::Unchecked);
        titles << (i == 6 ? QStringLiteral("No.") : it->text(2));
        const int width = i == 6 ? 23 : it->text(4).toInt();
        // Column 6 is the running number and shows whatever its check state; any other column
        // needs both a check and a width above 0.
        const bool shown = (it->checkState(0) == Qt::Checked && width > 0) || i == 6;
        g->setColumnHidden(i, !shown);
        if (shown) {
            g->setColumnWidth(i, width);
            used += width;
        }
        if (field == QLatin1String("SNAME"))
            nameColumn = i;
    }
    g->setHorizontalHeaderLabels(titles);
    // The name column takes the space left over, less a margin of 10. In a window 642 wide with
    // 500 used, it grows by 132.
    if (nameColumn >= 0 && used < width() - 10)
        g->setColumnWidth(nameColumn, g->columnWidth(nameColumn) + width() - used - 10);
}

int ProductSearchPopup::SearchProducts(int Kind, const QString &Text)
{
    if (!Search.limitKnown() && !Search.loadLimit(session().CurrentUserGroupNo, Products)) {
        Dialogs::dbError(QStringLiteral("访问数据库出现错误201110304-提取产品信息"));
        return -1;
    }
    const ProductSearch::Statement st = Search.build(Text, QString(), Kind);
    const std::optional<RowSet> found = ProductSearch::rows(st, 15);
    QTableWidget *g = SG_ProList_New_Search;
    // Drops the previous results before the outcome is looked at, so a failed read leaves an empty
    // list and not the hits of an older text.
    g->setRowCount(1);
    if (!found) {
        Dialogs::dbError(QStringLiteral("访问数据库出现错误201110304-提取产品信息"));
        return -1;
    }
    const QString money = session().MoneyFormat;
    int r = 0;
    while (r < found->size()) {
        // Counted up first, so r is at once the grid row and the number shown, while r - 1 is the
        // row in the result.
        ++r;
        g->setRowCount(r + 1);
        for (int c = 0; c < g->columnCount(); ++c) {
            QString v;
            const QString field = LV_ListTitleSet->topLevelItem(c)->text(5);
            const QString up = field.toUpper();
            // The order of these tests matters: the number column and the line's own fields are
            // settled before the result is asked, so a result column of the same name cannot fill
            // them. A picked product starts with quantity 1 and with blank totals, memo and
            // unshipped quantity.
            if (c == 6)
                v = QString::number(r);
            else if (c >= 1 && c <= 5 && field.isEmpty())
                v.clear();
            else if (up == QLatin1String("INUMBER"))
                v = QStringLiteral("1");
            else if (up == QLatin1String("FUNPROCOUT") || up == QLatin1String("FTOTALPRICE")
                     || up == QLatin1String("FREALTOTALPRICE") || up == QLatin1String("SMEMO") || field.isEmpty())
                v.clear();
            else if (found->indexOf(field) >= 0) {
                const QVariant value = found->value(r - 1, field);
                if (up == QLatin1String("FEACHPRICE") || up == QLatin1String("FDISPRICE"))
                    v = LineNumber::format(value.toDouble(), money);
                else if (up.startsWith(QLatin1Char('F')))
                    v = LineNumber::format(value.toDouble(), QStringLiteral("0.00"));
                else
                    v = value.toString();
            }
            g->setItem(r, c, new QTableWidgetItem(v));
        }
    }
    // Row 0 holds nothing but keeps the rows numbered from 1.
    g->setRowHidden(0, true);
    // Makes the first hit the current row, so Down and then Enter takes it without further keys.
    if (r > 0)
        g->selectRow(1);
    return r;
}

QString ProductSearchPopup::resultValue(int row, const QString &field) const
{
    for (int c = 0; c < LV_ListTitleSet->topLevelItemCount(); ++c) {
        if (LV_ListTitleSet->topLevelItem(c)->text(5).compare(field, Qt::CaseInsensitive) == 0) {
            const QTableWidgetItem *it = SG_ProList_New_Search->item(row, c);
            return it ? it->text() : QString();
        }
    }
    return {};
}

// Builds the line from the texts in the grid and not from the query result, so it depends on the
// layout: column 7 is read as the product number and the last column as the stock. The checks come
// first, and a refused pick leaves the lines and the window as they were.
void ProductSearchPopup::PickIntoFrame()
{
    const int row = SG_ProList_New_Search->currentRow();
    // Lines turns null once the frame's model is gone, and row 0 is the hidden filler row.
    if (!Lines || row < 1)
        return;
    const QTableWidgetItem *noItem = SG_ProList_New_Search->item(row, 7);
    const QString no = noItem ? noItem->text().trimmed() : QString();
    if (no.isEmpty())
        return;
    const int last = SG_ProList_New_Search->columnCount() - 1;
    const QTableWidgetItem *stockItem = SG_ProList_New_Search->item(row, last);
    const double stock = stockItem ? LineNumber::valueOf(stockItem->text()) : 0;
    const QString document = PickRules::quickSearchDocument(ModuleNo);
    // Refuses only when all three hold: the module has a document name here, the stock is zero or
    // less, and the right is not granted. A missing stock cell counts as 0.
    if (!document.isEmpty() && stock <= 0 && !RightsString::granted(RightsText, RightsString::ZeroStock)) {
        Dialogs::info(QStringLiteral("您没有管理[") + document + QStringLiteral("]零库存产品权限,请到[系统用户授权]模块授权[")
                      + document + QStringLiteral("]可零库存！"));
        return;
    }
    ProductLineModel *m = Lines;
    // Without the multiple-choice box a product number may stand only once in the lines; both
    // sides are trimmed before comparing.
    if (!CHb_CanSname->isChecked()) {
        for (const ProductLine &l : m->lines()) {
            if (l.value(QStringLiteral("sNo")).trimmed() == no) {
                Dialogs::warning(QStringLiteral("您已经选择了该商品"), session().ProductTitle);
                return;
            }
        }
    }
    ProductLine l;
    l.id = QStringLiteral("0");
    // Nothing of this line is counted in stock yet, so a first posting moves its whole quantity.
    l.posted = QStringLiteral("0");
    l.rowNo = QString::number(m->lineCount() + 1);
    // Columns before 7 are no product fields, and the last one is the stock, which is read for the
    // check above but not copied.
    for (int c = 7; c < last; ++c) {
        const QString field = LV_ListTitleSet->topLevelItem(c)->text(5);
        const QTableWidgetItem *it = SG_ProList_New_Search->item(row, c);
        if (!field.isEmpty())
            l.setValue(field, it ? it->text() : QString());
    }
    // The cost of the product stands in the hidden cost column.
    const std::optional<double> cost = ProductSearch::costOf(no);
    const QString costText = cost ? LineNumber::format(*cost, QStringLiteral("0.00")) : QStringLiteral("0");
    l.setValue(QStringLiteral("fReserve1"), costText);
    if (ModuleNo == StockIn || ModuleNo == PurchaseContract) {
        // The quantity is 1, so price and total are the same: a cost of 12.5 goes into all four
        // fields.
        for (const char *f : {"fEachPrice", "fdisprice", "fTotalPrice", "fRealTotalPrice"})
            l.setValue(QLatin1String(f), costText);
    }
    // Has to follow the cost assignment above, which it overrides for these documents. The prices
    // have already taken their value from costText.
    if (ModuleNo == GoodsReturn || ModuleNo == StockIn || ModuleNo == PurchaseContract)
        l.setValue(QStringLiteral("fReserve1"), QStringLiteral("0"));
    m->appendLine(l);
    // Moves the window down one row height per pick to stay under the growing list, and stops at
    // 6. Opened at row 4, it moves for two picks and then stays.
    if (Tag < 6) {
        ++Tag;
        move(x(), y() + 19);
    }
}

void ProductSearchPopup::hidePopup()
{
    Tag = 0;
    CbB_SearchTxt->clear();
    hide();
    if (Lines)
        Lines->recalc(-1);
}

bool ProductSearchPopup::event(QEvent *e)
{
    // The visibility test keeps a deactivation that arrives after hide() from ending the round,
    // and recalculating, a second time.
    if (e->type() == QEvent::WindowDeactivate && isVisible())
        hidePopup();
    return QWidget::event(e);
}

// Returning true swallows the key, so the widget underneath does not act on it as well.
bool ProductSearchPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            hidePopup();
            return true;
        }
        if (watched == CbB_SearchTxt) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Enter runs the wider search whatever the pinyin box says and however short the
                // text is, as long as it is not blank.
                const QString t = CbB_SearchTxt->text().trimmed();
                if (!t.isEmpty())
                    SearchProducts(ProductSearch::Quick, t);
                return true;
            }
            if (key == Qt::Key_Down) {
                SG_ProList_New_Search->setFocus();
                return true;
            }
        } else if (watched == SG_ProList_New_Search && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            PickIntoFrame();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease && watched == SG_ProList_New_Search
               && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab) {
        // Tab is taken on release; the press has already gone to the grid's own handling.
        CbB_SearchTxt->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
