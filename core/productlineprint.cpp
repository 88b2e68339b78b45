#include "productlineprint.h"

#include "documentutils.h"

#include <QHeaderView>
#include <QLayout>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>

namespace {
QString cellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setColumns(QTreeWidget *list, const QStringList &titles, const QList<int> &widths)
{
    list->clear();
    list->setColumnCount(int(titles.size()));
    list->setHeaderLabels(titles);
    for (int i = 0; i < widths.size(); ++i)
        list->setColumnWidth(i, widths.at(i));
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

bool ProductLinePrint::fillClassic(QTableWidget *grid, QTreeWidget *list, int kind)
{
    QList<int> cols;
    QStringList titles{QStringLiteral("No"), QStringLiteral("产品编号"), QStringLiteral("产品名称"),
                       QStringLiteral("规格型号"), QStringLiteral("单位"), QStringLiteral("数量")};
    QList<int> widths;
    if (kind == 2) {
        cols = {4, 5, 6, 7, 8};
        widths = {17, 108, 0, 78, 32, 58};
        widths[2] = list->width() - (17 + 108 + 78 + 32 + 58) - 6;
    } else {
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
            widths << grid->columnWidth(c);
            if (c != 5)
                others += grid->columnWidth(c);
        }
        widths[2] = list->width() - others - 8;
    }
    setColumns(list, titles, widths);
    bool ok = true;
    for (int r = 4; r < grid->rowCount(); ++r) {
        auto *item = new QTreeWidgetItem(list);
        item->setText(0, QString::number(r - 3));
        for (int i = 0; i < cols.size(); ++i)
            item->setText(i + 1, cellText(grid, r, cols.at(i)));
        ok = add(m_quantity, cellText(grid, r, 8)) && ok;
        ok = add(m_total, cellText(grid, r, 11)) && ok;
        ok = add(m_discounted, cellText(grid, r, 12)) && ok;
    }
    return ok;
}

bool ProductLinePrint::fillExtended(QTableWidget *grid, QTreeWidget *list, int kind)
{
    QList<int> kept;
    QStringList titles;
    QList<int> widths;
    int quantityCol = -1, totalCol = -1, discountedCol = -1;
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QString title = cellText(grid, 0, c);
        if (title == QStringLiteral("数量"))
            quantityCol = c;
        else if (title == QStringLiteral("总额"))
            totalCol = c;
        else if (title == QStringLiteral("折后总额"))
            discountedCol = c;
        if (c < 6 || grid->isColumnHidden(c) || grid->columnWidth(c) < 1)
            continue;
        const bool price = title == QStringLiteral("单价") || title == QStringLiteral("总额");
        const bool discount = title == QStringLiteral("折扣价") || title == QStringLiteral("折后总额");
        if ((price && kind == 2) || (discount && (kind == 2 || !bothDiscounts)))
            continue;
        kept << c;
        titles << title;
        widths << grid->columnWidth(c);
    }
    setColumns(list, titles, widths);
    bool ok = true;
    for (int r = 1; r < grid->rowCount(); ++r) {
        auto *item = new QTreeWidgetItem(list);
        for (int i = 0; i < kept.size(); ++i)
            item->setText(i, cellText(grid, r, kept.at(i)));
        const QString state = cellText(grid, r, 0).trimmed();
        if (state.isEmpty() || state == QLatin1String("0") || state == QLatin1String("-1"))
            continue;
        if (quantityCol >= 0)
            ok = add(m_quantity, cellText(grid, r, quantityCol)) && ok;
        if (totalCol >= 0)
            ok = add(m_total, cellText(grid, r, totalCol)) && ok;
        if (discountedCol >= 0)
            ok = add(m_discounted, cellText(grid, r, discountedCol)) && ok;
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
        slack << (i >= 2 ? w - need : 0);
        total += w;
        spare += slack.last();
    }
    int excess = total - target;
    if (excess <= 0) {
        widths[n - 1] -= excess;
    } else {
        const int share = qMin(spare, excess);
        int taken = 0;
        for (int i = 2; i < n && spare > 0; ++i) {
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
            const int others = target + excess - (name >= 0 ? widths.at(name) : 0);
            constexpr int leastName = 60;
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
            widths[n - 1 == name ? 0 : n - 1] += target - given;
        }
    }
    // The style's least section would widen the narrow "No" column again.
    const int narrowest = *std::min_element(widths.cbegin(), widths.cend());
    list->header()->setMinimumSectionSize(qMin(list->header()->minimumSectionSize(), narrowest));
    for (int i = 0; i < n; ++i)
        list->setColumnWidth(i, widths.at(i));
}

bool ProductLinePrint::fill(QTableWidget *grid, QTreeWidget *list, int kind, int flag, QString &summary)
{
    summary.clear();
    m_quantity = m_total = m_discounted = 0;
    if (!grid || !list)
        return true;
    if (!extended && grid->rowCount() < 3)
        return true;
    const bool ok = extended ? fillExtended(grid, list, kind) : fillClassic(grid, list, kind);
    if (!ok)
        return false;
    summary = QStringLiteral("[合计信息]  总数：") + DocumentUtils::formatNumber(m_quantity, quantityFormat);
    if (kind != 2) {
        summary += QStringLiteral("  总额：") + DocumentUtils::formatNumber(m_total, QStringLiteral("0.00"));
        if ((!extended && kind == 1) || (extended && bothDiscounts))
            summary += QStringLiteral("  折后总额：") + DocumentUtils::formatNumber(m_discounted, QStringLiteral("0.00"));
    }
    if (flag == 0)
        fitWidth(list);
    return true;
}
