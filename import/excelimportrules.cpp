#include "excelimportrules.h"

#include <QHash>
#include <coremodules.h>
#include <sqlident.h>
#include <sqlquery.h>

bool ExcelImportRules::loadEntries(int moduleNo, QList<ImportEntry> &entries)
{
    entries.clear();
    SqlQuery q(QStringLiteral("SELECT iID, sFieldName, sFieldNameAli, iwidth FROM TllMyFiled_f "
                                 "WHERE (iUnshowD<>1) AND (iSerNo=:aiSerNo) AND (iFieldInput=0) ORDER BY iNo"));
    q.bind(QStringLiteral("aiSerNo"), moduleNo);
    if (!q.open())
        return false;
    while (q.next()) {
        ImportEntry e;
        e.catalogueId = q.integer(QStringLiteral("iID"));
        e.column = q.str(QStringLiteral("sFieldName")).trimmed();
        e.title = q.str(QStringLiteral("sFieldNameAli"));
        e.width = q.integer(QStringLiteral("iwidth"));
        if (!SqlIdent::isValid(e.column))
            continue;
        e.kind = kindOf(e.column, moduleNo);
        entries << e;
    }
    return true;
}

ImportEntry::Kind ExcelImportRules::kindOf(const QString &column, int moduleNo)
{
    static const QList<int> lineModules = {Module::QuoteLines, Module::GoodsReturnLines, Module::SalesBillLines,
                                           Module::PriceListLines, Module::StockInLines, Module::StockOutLines};
    if (column == QLatin1String("iNumber") && lineModules.contains(moduleNo))
        return ImportEntry::Real;
    switch (column.isEmpty() ? char16_t(0) : column.at(0).unicode()) {
    case 's':
        return ImportEntry::Text;
    case 'd':
        return ImportEntry::Date;
    case 'i':
        return ImportEntry::Integer;
    case 'f':
        return ImportEntry::Real;
    default:
        return ImportEntry::None;
    }
}

QString ExcelImportRules::numberPrefix(int moduleNo)
{
    static const QHash<int, QString> prefixes = {
        {Module::ServiceOrder, QStringLiteral("FW-")},   {Module::Staff, QStringLiteral("RY-")},
        {Module::BusinessContact, QStringLiteral("SW-")}, {Module::Goods, QStringLiteral("WP-")},
        {Module::WorkAssignment, QStringLiteral("GZ-")}, {Module::Revisit, QStringLiteral("HF-")},
        {Module::Customer, QStringLiteral("KU-")},       {Module::Dealer, QStringLiteral("JXS-")},
        {Module::CustomerContact, QStringLiteral("LM")}, {Module::DealerContact, QStringLiteral("LM")},
        {Module::SupplierContact, QStringLiteral("LM")}, {Module::SalesContract, QStringLiteral("HX-")},
        {Module::Supplier, QStringLiteral("GYS-")},      {Module::Product, QStringLiteral("CP")},
        {Module::PurchaseContract, QStringLiteral("HC-")},
    };
    return prefixes.value(moduleNo);
}

QList<ImportCriterion> ExcelImportRules::criteria(int moduleNo, int *selected)
{
    QList<ImportCriterion> list{{QStringLiteral("编号"), QStringLiteral("sNo")}};
    int pick = 0;
    switch (moduleNo) {
    case Module::Customer:
    case Module::Dealer:
    case Module::Supplier:
        list << ImportCriterion{QStringLiteral("名称"), QStringLiteral("sName")}
             << ImportCriterion{QStringLiteral("电话"), QStringLiteral("sPhone")}
             << ImportCriterion{QStringLiteral("传真"), QStringLiteral("sFax")}
             << ImportCriterion{QStringLiteral("邮件"), QStringLiteral("sEmail")}
             << ImportCriterion{QStringLiteral("网址"), QStringLiteral("sWeb")};
        pick = 1;
        break;
    case Module::Goods:
    case Module::SalesContract:
    case Module::PurchaseContract:
        list << ImportCriterion{QStringLiteral("名称"), QStringLiteral("sName")};
        break;
    case Module::CustomerContact:
    case Module::DealerContact:
    case Module::SupplierContact:
        list << ImportCriterion{QStringLiteral("所属单位"), QStringLiteral("sCompany")};
        break;
    case Module::Product:
        break;
    default:
        list << ImportCriterion{QStringLiteral("主题"), QStringLiteral("sName")};
        break;
    }
    if (selected)
        *selected = pick;
    return list;
}

ImportPartnerLink ExcelImportRules::partnerLink(int moduleNo)
{
    switch (moduleNo) {
    case Module::ServiceOrder:
        return {QStringLiteral("iFk6061"), QStringLiteral("sCompanyCus"), QStringLiteral("tlcustomercom")};
    case Module::BusinessContact:
        return {QStringLiteral("iFk6061"), QStringLiteral("sRelCustom"), QStringLiteral("tlcustomercom")};
    case Module::CustomerContact:
        return {QStringLiteral("iFk6061"), QStringLiteral("sCompany"), QStringLiteral("tlcustomercom")};
    case Module::DealerContact:
        return {QStringLiteral("iFk6066"), QStringLiteral("sCompany"), QStringLiteral("tlsalecustom")};
    case Module::SupplierContact:
        return {QStringLiteral("iFk7002"), QStringLiteral("sCompany"), QStringLiteral("tjsupplcust")};
    case Module::SalesContract:
        return {QStringLiteral("iFk6061"), QStringLiteral("sConCompany"), QStringLiteral("tlcustomercom")};
    case Module::PurchaseContract:
        return {QStringLiteral("iFk7002"), QStringLiteral("sServiceCompany"), QStringLiteral("tjsupplcust")};
    default:
        return {};
    }
}

QString ExcelImportRules::templateFileName(const QString &caption)
{
    return caption + QStringLiteral("Excel数据导入模版.xlsx");
}
