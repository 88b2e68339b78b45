/*
 * Holds the quote's rules as static functions that keep no state between calls. The editor asks
 * saleBillModule which bill module to offer, hands that number to checkConversion when the button
 * is clicked, and shows the matching message. Texts read from storage or typed are trimmed before
 * they are judged. Only markQuoteClosed touches the database.
 */
#include "quoterules.h"

#include "salesmodules.h"

#include <cmath>
#include <sqlquery.h>

const QStringList &QuoteRules::chanceRates()
{
    static const QStringList rates{QStringLiteral("10%"), QStringLiteral("20%"), QStringLiteral("30%"),
                                   QStringLiteral("40%"), QStringLiteral("50%"), QStringLiteral("60%"),
                                   QStringLiteral("70%"), QStringLiteral("80%"), QStringLiteral("90%"),
                                   QStringLiteral("成交"),  QStringLiteral("00%")};
    return rates;
}

QString QuoteRules::chanceRateOf(const QString &stored)
{
    // A rate outside the list becomes empty: " 30% " gives "30%", "35%" gives an empty text.
    const QString t = stored.trimmed();
    return chanceRates().contains(t) ? t : QString();
}

bool QuoteRules::ended(const QString &state)
{
    const QString s = state.trimmed();
    return s == QStringLiteral("已完成") || s == QStringLiteral("已结束");
}

QString QuoteRules::stateText(bool isEnded)
{
    return isEnded ? QStringLiteral("已完成") : QStringLiteral("进行中");
}

bool QuoteRules::moneyValue(const QString &text, double *value)
{
    const QString t = text.trimmed();
    bool ok = true;
    const double v = t.isEmpty() ? 0.0 : t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

bool QuoteRules::expectedAmount(const QString &typed, const QString &discountedTotal, QString *result,
                                QString *refusal)
{
    // With a total of "1200", a typed "0.00" gives "1200" and " 950 " gives "950". On refusal
    // *result stays untouched.
    double v = 0;
    if (!moneyValue(typed, &v)) {
        if (refusal)
            *refusal = notANumber(QStringLiteral("预计金额"));
        return false;
    }
    *result = typed.trimmed().isEmpty() || v == 0 ? discountedTotal : typed.trimmed();
    return true;
}

QString QuoteRules::notANumber(const QString &label)
{
    return QStringLiteral("[") + label + QStringLiteral("]不是有效的数值，请改正后再保存！");
}

int QuoteRules::saleBillModule(bool isEnded, const std::function<bool(int)> &inTree)
{
    if (isEnded || !inTree)
        return 0;
    if (inTree(SalesModules::SalesBill))
        return SalesModules::SalesBill;
    if (inTree(SalesModules::OwnSalesBills))
        return SalesModules::OwnSalesBills;
    return 0;
}

QuoteRules::Conversion QuoteRules::checkConversion(bool endedTicked, int saleBillModule)
{
    // Ended is tested first because saleBillModule also gives 0 for an ended quote; the other
    // order would report a missing right instead.
    if (endedTicked)
        return Conversion::Ended;
    if (saleBillModule <= 0)
        return Conversion::NoRight;
    return Conversion::Go;
}

QString QuoteRules::endedMessage()
{
    return QStringLiteral("此商机报价单已经完成了(已结束)");
}

QString QuoteRules::noRightMessage()
{
    return QStringLiteral("您没有相关销售单权限");
}

QString QuoteRules::confirmQuestion()
{
    return QStringLiteral("直接从此商机报价单生成[销售单],并报价单状态置为完成？确认");
}

QString QuoteRules::unsavedQuestion()
{
    return QStringLiteral("此报价单有修改尚未保存，先保存再生成[销售单]？\n"
                          "是[Yes]:先保存,否[No]:不保存这些修改,取消[Cancel]:放弃生成");
}

bool QuoteRules::markQuoteClosed(int quoteId, QString *error, bool *noQuote)
{
    // Cleared first, so that a failed statement is not taken for a missing quote.
    if (noQuote)
        *noQuote = false;
    SqlQuery q(QStringLiteral("UPDATE tlsalechance SET shabitus=:ashabitus,sChancerate=:asChancerate WHERE iID=:aiID"));
    q.bind(QStringLiteral("ashabitus"), QStringLiteral("已完成"))
        .bind(QStringLiteral("asChancerate"), QStringLiteral("成交"))
        .bind(QStringLiteral("aiID"), quoteId);
    if (!q.exec()) {
        if (error)
            *error = QStringLiteral("访问数据出现错误20100602-03！");
        return false;
    }
    // SQLite counts matched rows even when their values stay the same, so marking a quote already
    // won still succeeds.
    if (q.numRowsAffected() < 1) {
        if (noQuote)
            *noQuote = true;
        if (error)
            *error = QStringLiteral("no quote ") + QString::number(quoteId);
        return false;
    }
    return true;
}
