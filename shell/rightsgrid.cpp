#include "rightsgrid.h"

#include <QHash>
#include <algorithm>
#include <initializer_list>
#include <rightsstring.h>

namespace {

bool in(int m, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), m) != list.end();
}

} // namespace

RightsGrid::Kind RightsGrid::kind(int m)
{
    if (m == -1001)
        return RowsOnly;
    if (m <= 0 || in(m, {4990, 5001, 5005, 6053, 6088}))
        return Nothing;
    if (in(m, {6086, 6083, 6092, 6110, 6111, 6112, 6113}))
        return CategoryOnly;
    if (in(m, {6075, 6058, 6059, 6060, 6081, 6090, 6102, 6103, 6108, 6109, 6104, 6105, 6106}))
        return RowsOnly;
    return RowsAndCategory;
}

bool RightsGrid::hasRows(int m)
{
    return kind(m) == RowsOnly || kind(m) == RowsAndCategory;
}

bool RightsGrid::hasCategory(int m)
{
    return kind(m) == CategoryOnly || kind(m) == RowsAndCategory;
}

QString RightsGrid::label(int m, int position)
{
    switch (position) {
    case RightsString::New: return QStringLiteral("新增");
    case RightsString::Edit: return QStringLiteral("编辑");
    case RightsString::Delete: return QStringLiteral("删除");
    case RightsString::Print:
        return in(m, {6089, 6090}) ? QString() : QStringLiteral("打印");
    case RightsString::Export:
        return in(m, {6089, 6090}) ? QString() : QStringLiteral("导出");
    case RightsString::Import:
        return in(m, {6012, 6013, 6019, 6032, 6040, 6056, 6061, 6066, 6067, 6068, 6069, 7001, 7002, 7003, 7015})
                   ? QStringLiteral("导入") : QString();
    case RightsString::EditSummary:
        return in(m, {6025, 6102}) ? QStringLiteral("可修改[概要]") : QString();
    case RightsString::SeeCosts:
        if (in(m, {6025, 6102, 7001}))
            return QStringLiteral("可看产品成本单价和毛利");
        if (m == 7015)
            return QStringLiteral("可看合同毛成本");
        if (m == 6072)
            return QStringLiteral("可看产品成本单价");
        return {};
    case RightsString::OwnRecordsOnly:
        if (in(m, {6019, 6025, 6067, 6068, 6069}))
            return QStringLiteral("按我是业务员的过滤");
        if (m == 6095)
            return QStringLiteral("按我的附加记录过滤");
        if (in(m, {6061, 6066, 7002}))
            return QStringLiteral("按我是业务员或客服过滤");
        if (in(m, {7001, 7015}))
            return QStringLiteral("按我是业务员\\录入\\审核人过滤");
        return {};
    case RightsString::Audit:
        if (in(m, {6061, 6066, 6104, 6105, 6106, 7002}))
            return QStringLiteral("是否可设置审核状态");
        if (in(m, {7001, 7005, 7006, 7007, 7015, 7017, 7018, 7019}))
            return QStringLiteral("审核及解除|审核后限修改");
        return {};
    case RightsString::ZeroStock:
        if (m == 6072)
            return QStringLiteral("可直接选择零库存产品出库");
        return in(m, {6025, 6102}) ? QStringLiteral("可直接选择零库存产品销售") : QString();
    case RightsString::SeePrices:
        return in(m, {6071, 6072, 7011, 7012}) ? QStringLiteral("允许查看价格信息") : QString();
    default:
        return {};
    }
}

QList<RightsGridRow> RightsGrid::rows(int m, const QString &rights, const QHash<QString, int> &columns)
{
    QList<RightsGridRow> out;
    if (!hasRows(m))
        return out;
    // The order in which the grid lists the rights, with their columns.
    static const QList<QPair<int, const char *>> order = {
        {RightsString::New, "iNew"},         {RightsString::Edit, "iEdit"},
        {RightsString::Delete, "iDelete"},   {RightsString::Print, "iPrint"},
        {RightsString::Export, "iExport"},   {RightsString::Import, "iReserve1"},
        {RightsString::EditSummary, ""},     {RightsString::SeeCosts, ""},
        {RightsString::OwnRecordsOnly, ""},  {RightsString::Audit, ""},
        {RightsString::ZeroStock, ""},       {RightsString::SeePrices, ""},
    };
    for (const auto &[position, column] : order) {
        const QString text = label(m, position);
        if (text.isEmpty())
            continue;
        RightsGridRow row{text, QString::fromLatin1(column), false, position};
        row.checked = row.column.isEmpty() ? rights.size() >= position && rights.at(position - 1) == QLatin1Char('1')
                                           : columns.value(row.column) == 1;
        out << row;
    }
    return out;
}

QString RightsGrid::apply(const QString &rights, const QList<RightsGridRow> &rows,
                          QList<QPair<QString, int>> *columns)
{
    QString text = rights;
    for (const RightsGridRow &row : rows) {
        RightsString::setFlag(text, row.position, row.checked);
        if (columns && !row.column.isEmpty())
            columns->append({row.column, row.checked ? 1 : 0});
    }
    return text;
}
