#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <clock.h>
#include <optional>

// How much of each product of a running sales contract its sales bills
// have sold, without any widget. Bills count whatever their state except
// cancelled ("已取消"); a product number the contract lists on several
// lines has its sales spread over those lines in their order, each line
// taking up to its own quantity and the last the rest, so that every sold
// piece is counted once.
class ContractProductAnalysis
{
public:
    // Icons of the remaining days.
    static constexpr int ContractIcon = 10;
    static constexpr int EndingSoon = 45;
    static constexpr int Ended = 42;

    struct Contract
    {
        int id = 0;
        QStringList cells;   // 序号, 合同编号, 合同单位, 业务员, 开始日期, 结束日期, 距今剩余天数, 状态
        int daysIcon = 0;    // 0: none
    };
    static QStringList contractTitles();
    static QList<int> contractWidths();
    // The running sales contracts, newest number first; search (trimmed,
    // not blank) in the party's name or the number.
    static std::optional<QList<Contract>> contracts(const QString &search, QDate today = Clock::today(),
                                                    QString *error = nullptr);

    static QStringList productTitles();
    static QList<int> productWidths();
    // The contract's lines (序号, 产品编号, 名称, 规格型号, 单位, 合同数量,
    // 销售数量, 剩余数量, 完成率(%)) followed by the totals row "合计".
    // which: 1 when the lines cannot be read, 2 when the sales cannot.
    static std::optional<QList<QStringList>> products(int contractId, int *which = nullptr, QString *error = nullptr);
};
