#include "rightsgrid.h"

#include <QHash>
#include <algorithm>
#include <initializer_list>
#include <rightsstring.h>
#include <coremodules.h>

namespace {

bool in(int m, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), m) != list.end();
}

} // namespace

RightsGrid::Kind RightsGrid::kind(int m)
{
    if (m == Module::LookupListSettings)
        return RowsOnly;
    if (m <= 0 || in(m, {Module::MyFolder, Module::CardFolder, Module::Schedule, Module::StatisticsView,
                         Module::StatisticsReport}))
        return Nothing;
    if (in(m, {Module::SalesToDeliver, Module::SalesReceivable, Module::StockWarning,
               Module::SalesContractSettlement, Module::PurchaseContractSettlement, Module::StockInPayable,
               Module::PrepaymentWarning}))
        return CategoryOnly;
    if (in(m, {Module::MemoNote, Module::MyCooperation, Module::MyApprovalDocument, Module::MyWorkAssignment,
               Module::MyWorkReport, Module::MyBusinessJournal, Module::MySalesBill, Module::MyQuote,
               Module::MyBusinessContact, Module::MyServiceOrder, Module::MyCustomer, Module::MyDealer,
               Module::MySupplier}))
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
        return in(m, {Module::BusinessJournal, Module::MyBusinessJournal}) ? QString() : QStringLiteral("打印");
    case RightsString::Export:
        return in(m, {Module::BusinessJournal, Module::MyBusinessJournal}) ? QString() : QStringLiteral("导出");
    case RightsString::Import:
        return in(m, {Module::ServiceOrder, Module::Staff, Module::BusinessContact, Module::Goods,
                      Module::WorkAssignment, Module::Revisit, Module::Customer, Module::Dealer,
                      Module::CustomerContact, Module::DealerContact, Module::SupplierContact,
                      Module::SalesContract, Module::Supplier, Module::Product, Module::PurchaseContract})
                   ? QStringLiteral("导入") : QString();
    case RightsString::EditSummary:
        return in(m, {Module::SalesBill, Module::MySalesBill}) ? QStringLiteral("可修改[概要]") : QString();
    case RightsString::SeeCosts:
        if (in(m, {Module::SalesBill, Module::MySalesBill, Module::SalesContract}))
            return QStringLiteral("可看产品成本单价和毛利");
        if (m == Module::PurchaseContract)
            return QStringLiteral("可看合同毛成本");
        if (m == Module::StockOut)
            return QStringLiteral("可看产品成本单价");
        return {};
    case RightsString::OwnRecordsOnly:
        if (in(m, {Module::BusinessContact, Module::SalesBill, Module::CustomerContact, Module::DealerContact,
                   Module::SupplierContact}))
            return QStringLiteral("按我是业务员的过滤");
        if (m == Module::StaffExtra)
            return QStringLiteral("按我的附加记录过滤");
        if (in(m, {Module::Customer, Module::Dealer, Module::Supplier}))
            return QStringLiteral("按我是业务员或客服过滤");
        if (in(m, {Module::SalesContract, Module::PurchaseContract}))
            return QStringLiteral("按我是业务员\\录入\\审核人过滤");
        return {};
    case RightsString::Audit:
        if (in(m, {Module::Customer, Module::Dealer, Module::MyCustomer, Module::MyDealer, Module::MySupplier,
                   Module::Supplier}))
            return QStringLiteral("是否可设置审核状态");
        if (in(m, {Module::SalesContract, Module::SalesContractSettlementRecord, Module::SalesContractChange,
                   Module::SalesContractProgress, Module::PurchaseContract,
                   Module::PurchaseContractSettlementRecord, Module::PurchaseContractProgress,
                   Module::PurchaseContractChange}))
            return QStringLiteral("审核及解除|审核后限修改");
        return {};
    case RightsString::ZeroStock:
        if (m == Module::StockOut)
            return QStringLiteral("可直接选择零库存产品出库");
        return in(m, {Module::SalesBill, Module::MySalesBill}) ? QStringLiteral("可直接选择零库存产品销售") : QString();
    case RightsString::SeePrices:
        return in(m, {Module::StockIn, Module::StockOut, Module::StockInLines,
                      Module::StockOutLines}) ? QStringLiteral("允许查看价格信息") : QString();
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
