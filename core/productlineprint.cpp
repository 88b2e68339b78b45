/*
 * Turns the cell texts of a document's product lines into a print table with a totals line and
 * shows it in a tree widget. fill() reads the grid into Cells, and table() passes them to
 * classic() or extendedTable(), depending on extended. Both add to the three sums kept in the
 * object, from which table() then writes the summary. Only when no summed cell was refused does
 * fill() replace the list's content and, with flag 0, let fitWidth() share out the columns.
 * fillAsSession() does the same with options taken from the session.
 */
#include "productlineprint.h"

#include "documentutils.h"
#include "session.h"

#include <QHeaderView>
#include <QLayout>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>

namespace {
QString lineCellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

int panelMargins(const QWidget *panel)
{
    const QLayout *l = panel->layout();
    return l ? l->contentsMargins().left() + l->contentsMargins().right() : 0;
}

// The width a column's title and texts take, with the cell's margins.
int contentWidth(const QTreeWidget *list, int column)
{
    const QFontMetrics header(list->header()->font());
    const QFontMetrics cells(list->font());
    int w = header.horizontalAdvance(list->headerItem()->text(column));
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        w = qMax(w, cells.horizontalAdvance(list->topLevelItem(r)->text(column)));
    return w + 12;
}
} // namespace

// Blank text counts as zero. A text that is no number leaves the sum alone and gives false, which
// makes table() reject the whole list.
bool ProductLinePrint::add(double &sum, const QString &text)
{
    if (text.trimmed().isEmpty())
        return true;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (ok)
        sum += v;
    return ok;
}

bool ProductLinePrint::classic(const Cells &cells, int kind, int listWidth, Table *out)
{
    QList<int> cols;
    QStringList titles{QStringLiteral("No"), QStringLiteral("产品编号"), QStringLiteral("产品名称"),
                       QStringLiteral("规格型号"), QStringLiteral("单位"), QStringLiteral("数量")};
    QList<int> widths;
    const auto width = [&cells](int c) { return c < cells.widths.size() ? cells.widths.at(c) : 0; };
    if (kind == 2) {
        cols = {4, 5, 6, 7, 8};
        widths = {17, 108, 0, 78, 32, 58};
        // The name column takes what the fixed ones leave: a list of 650 gives 650 - 293 - 6 =
        // 351.
        widths[2] = listWidth - (17 + 108 + 78 + 32 + 58) - 6;
    } else {
        // Kind 1 adds columns 10 and 12, the discounted price and total. Titles and columns are
        // matched by position only, so the titles added below must follow the order of these
        // numbers.
        cols = kind == 1 ? QList<int>{4, 5, 6, 7, 8, 9, 10, 11, 12} : QList<int>{4, 5, 6, 7, 8, 9, 11};
        titles << QStringLiteral("单价");
        if (kind == 1)
            titles << QStringLiteral("折扣价");
        titles << QStringLiteral("总额");
        if (kind == 1)
            titles << QStringLiteral("折后总额");
        widths << 17;
        int others = 17;
        for (int c : cols) {
            widths << width(c);
            if (c != 5)
                others += width(c);
        }
        // Index 2 is column 5, the name, because the running number comes first. Its own width was
        // left out of others, so it gets the rest of the list.
        widths[2] = listWidth - others - 8;
    }
    out->titles = titles;
    out->widths = widths;
    bool ok = true;
    for (int r = 0; r < cells.rows.size(); ++r) {
        const QStringList &line = cells.rows.at(r);
        QStringList row{QString::number(r + 1)};
        for (int c : cols)
            row << line.value(c);
        out->rows << row;
        // add() stands before ok so that it runs even after a failure, which is still kept. All
        // three sums are checked whatever the kind, so a bad text in column 11 fails the short
        // list too.
        ok = add(m_quantity, line.value(8)) && ok;
        ok = add(m_total, line.value(11)) && ok;
        ok = add(m_discounted, line.value(12)) && ok;
    }
    return ok;
}

bool ProductLinePrint::extendedTable(const Cells &cells, int kind, Table *out)
{
    QList<int> kept;
    int quantityCol = -1, totalCol = -1, discountedCol = -1;
    for (int c = 0; c < cells.titles.size(); ++c) {
        const QString &title = cells.titles.at(c);
        // The sum columns are noted before the filter below, so a hidden column still counts
        // towards the totals.
        if (title == QStringLiteral("数量"))
            quantityCol = c;
        else if (title == QStringLiteral("总额"))
            totalCol = c;
        else if (title == QStringLiteral("折后总额"))
            discountedCol = c;
        if (c < 6 || !cells.shown.value(c) || cells.widths.value(c) < 1)
            continue;
        const bool price = title == QStringLiteral("单价") || title == QStringLiteral("总额");
        const bool discount = title == QStringLiteral("折扣价") || title == QStringLiteral("折后总额");
        if ((price && kind == 2) || (discount && (kind == 2 || !bothDiscounts)))
            continue;
        kept << c;
        out->titles << title;
        out->widths << cells.widths.at(c);
    }
    bool ok = true;
    for (const QStringList &line : cells.rows) {
        QStringList row;
        for (int c : kept)
            row << line.value(c);
        out->rows << row;
        const QString state = line.value(0).trimmed();
        // Such a line is printed, but its numbers are neither added nor checked.
        if (state.isEmpty() || state == QLatin1String("0") || state == QLatin1String("-1"))
            continue;
        if (quantityCol >= 0)
            ok = add(m_quantity, line.value(quantityCol)) && ok;
        if (totalCol >= 0)
            ok = add(m_total, line.value(totalCol)) && ok;
        if (discountedCol >= 0)
            ok = add(m_discounted, line.value(discountedCol)) && ok;
    }
    return ok;
}

void ProductLinePrint::fitWidth(QTreeWidget *list)
{
    // 650 pixels, or the width of the panel the list spans when that is
    // wider: its layout stretches the list to it anyway.
    int target = 650;
    if (const QWidget *panel = list->parentWidget())
        target = qMax(target, panel->contentsRect().width() - panelMargins(panel));
    list->resize(target, list->height());
    const int n = list->columnCount();
    if (n < 1)
        return;
    // A printed number or price that is cut to "…" is lost on paper, so a
    // column first gets the room its texts need; only what lies above that
    // is given up to reach the list's width.
    QList<int> widths, needs, slack;
    int total = 0, spare = 0;
    for (int i = 0; i < n; ++i) {
        const int need = contentWidth(list, i);
        const int w = qMax(list->columnWidth(i), need);
        widths << w;
        needs << need;
        // The first two columns offer no slack, so they keep their width in the proportional cut.
        slack << (i >= 2 ? w - need : 0);
        total += w;
        spare += slack.last();
    }
    int excess = total - target;
    if (excess <= 0) {
        // excess is zero or negative here, so this widens the last column: a total of 600 for a
        // target of 650 adds 50.
        widths[n - 1] -= excess;
    } else {
        const int share = qMin(spare, excess);
        int taken = 0;
        for (int i = 2; i < n && spare > 0; ++i) {
            // Each column gives in proportion to its slack. Slacks of 30, 20 and 10 with 25 to
            // save give 12, 8 and 4 after rounding down, and the loop below takes the missing 1.
            // The product is formed in 64 bits so that it does not overflow.
            const int cut = int(qint64(slack.at(i)) * share / spare);
            widths[i] -= cut;
            taken += cut;
        }
        // What the rounding left comes off the last columns with room.
        for (int i = n - 1; i >= 2 && taken < share; --i) {
            const int more = qMin(share - taken, widths.at(i) - needs.at(i));
            widths[i] -= more;
            taken += more;
        }
        excess -= taken;
        if (excess > 0) {
            // The texts alone are wider than the list. A cut name is still
            // a name, a cut price is none: the name gives way first while
            // that saves every other text; when nothing can save them all,
            // the name keeps a quarter of the list and the others share
            // the rest.
            int name = -1;
            for (int i = 0; i < n && name < 0; ++i) {
                const QString title = list->headerItem()->text(i);
                if (title == QStringLiteral("产品名称") || title == QStringLiteral("名称"))
                    name = i;
            }
            // target + excess is the present sum of all widths.
            const int others = target + excess - (name >= 0 ? widths.at(name) : 0);
            constexpr int leastName = 60;
            // For a target of 650, others of 560 leave the name 90. Others of 700 exceed 590, so a
            // name of 200 keeps 650 / 4 = 162, and another column of 100 shrinks to 100 * 488 /
            // 700 = 69. Without a name column all are scaled to fit.
            const int kept = name < 0                          ? 0
                             : others <= target - leastName ? target - others
                                                            : qMin(widths.at(name), target / 4);
            int given = kept;
            for (int i = 0; i < n; ++i) {
                if (i == name)
                    continue;
                if (others > target - kept)
                    widths[i] = int(qint64(widths.at(i)) * (target - kept) / others);
                given += widths.at(i);
            }
            if (name >= 0)
                widths[name] = kept;
            // The rounding remainder goes to the last column, or to the first when the last is the
            // name, so that the widths add up to target.
            widths[n - 1 == name ? 0 : n - 1] += target - given;
        }
    }
    // The style's least section would widen the narrow "No" column again.
    const int narrowest = *std::min_element(widths.cbegin(), widths.cend());
    list->header()->setMinimumSectionSize(qMin(list->header()->minimumSectionSize(), narrowest));
    for (int i = 0; i < n; ++i)
        list->setColumnWidth(i, widths.at(i));
}

bool ProductLinePrint::table(const Cells &cells, int kind, int listWidth, Table *out)
{
    *out = Table();
    // The sums live in the object, so a second call must start from zero.
    m_quantity = m_total = m_discounted = 0;
    const bool ok = extended ? extendedTable(cells, kind, out) : classic(cells, kind, listWidth, out);
    if (!ok) {
        *out = Table();
        return false;
    }
    out->summary = QStringLiteral("[合计信息]  总数：") + DocumentUtils::formatNumber(m_quantity, quantityFormat);
    if (kind != 2) {
        out->summary += QStringLiteral("  总额：") + DocumentUtils::formatNumber(m_total, QStringLiteral("0.00"));
        // Classic lists show the discounted total by kind, extended ones by bothDiscounts.
        if ((!extended && kind == 1) || (extended && bothDiscounts))
            out->summary += QStringLiteral("  折后总额：") + DocumentUtils::formatNumber(m_discounted, QStringLiteral("0.00"));
    }
    return true;
}

bool ProductLinePrint::fill(QTableWidget *grid, QTreeWidget *list, int kind, int flag, QString &summary)
{
    summary.clear();
    if (!grid || !list)
        return true;
    // Too few rows is no failure: the list stays as it is and summary is empty.
    if (!extended && grid->rowCount() < 3)
        return true;
    Cells cells;
    const int titleRow = extended ? 0 : 3;
    for (int c = 0; c < grid->columnCount(); ++c) {
        cells.titles << lineCellText(grid, titleRow, c);
        cells.shown << !grid->isColumnHidden(c);
        cells.widths << grid->columnWidth(c);
    }
    for (int r = titleRow + 1; r < grid->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < grid->columnCount(); ++c)
            row << lineCellText(grid, r, c);
        cells.rows << row;
    }
    Table t;
    // The list is changed only after this succeeds, so a refused table leaves its old content,
    // though summary is already empty.
    if (!table(cells, kind, list->width(), &t))
        return false;
    list->clear();
    list->setColumnCount(int(t.titles.size()));
    list->setHeaderLabels(t.titles);
    for (int i = 0; i < t.widths.size(); ++i)
        list->setColumnWidth(i, t.widths.at(i));
    for (const QStringList &row : t.rows) {
        auto *item = new QTreeWidgetItem(list);
        for (int c = 0; c < row.size(); ++c)
            item->setText(c, row.at(c));
    }
    summary = t.summary;
    // Comes last because fitWidth() measures the texts and starts from the widths just set.
    if (flag == 0)
        fitWidth(list);
    return true;
}

bool ProductLinePrint::fillAsSession(QTableWidget *grid, QTreeWidget *list, int kind, int flag, QString &summary)
{
    ProductLinePrint print;
    print.extended = session().ExtendedLineMode == 1;
    print.bothDiscounts = session().ProductLineColumns.on(2) && session().ProductLineColumns.on(13);
    print.quantityFormat = session().QuantityFormat;
    return print.fill(grid, list, kind, flag, summary);
}
