/*
 * Builds the text block about the user's own company that a print variant adds to a document.
 * build shows the account picker first and the company picker second, then hands the returned
 * comma-joined names to the formatting methods, which label them line by line through joined. The
 * column order in each Pick and the positions those methods read belong together, so one cannot
 * change without the other. Nothing is kept between calls.
 */
#include "owncompanyblock.h"

#include <QStringList>
#include <coremodules.h>

namespace {
// The parts of picked names; fewer than wanted when nothing usable came.
QStringList parts(const QString &names, int wanted)
{
    // Text without a comma counts as no pick at all, even when it is not empty.
    if (!names.contains(QLatin1Char(',')))
        return {};
    QStringList p = names.split(QLatin1Char(','));
    // Padding keeps the callers' at() in range: "A,B" with 4 wanted becomes "A", "B" and two empty
    // parts. Extra parts stay.
    while (p.size() < wanted)
        p << QString();
    return p;
}

QString joined(const QString &block, const QStringList &lines)
{
    QString s = block;
    // The break goes before a line, and only when the text does not already end in one, so a block
    // closed with "\n" gains no blank line.
    for (const QString &l : lines) {
        if (!s.isEmpty() && !s.endsWith(QLatin1Char('\n')))
            s += QLatin1Char('\n');
        s += l;
    }
    return s;
}
} // namespace

QString OwnCompanyBlock::caption(Variant v)
{
    switch (v) {
    case Plain:
        return QStringLiteral("直接打印");
    case Account:
        return QStringLiteral("打印并带上本单位账户信息");
    case AccountAndTax:
        return QStringLiteral("打印并带上本单位账户和税号信息");
    case Contact:
        return QStringLiteral("打印并带上本单位联系信息");
    case ContactTaxAccount:
        return QStringLiteral("打印并带上本单位联系信息和税号和账户信息");
    }
    return QString();
}

QString OwnCompanyBlock::accountLines(const QString &names)
{
    if (!names.contains(QLatin1Char(',')))
        return QString();
    QStringList p = names.split(QLatin1Char(','));
    // Taken from the end because only the account name may hold commas: "A,B,123,X" gives bank X,
    // number 123 and account "A,B". With two parts, "A,123", the bank stays empty.
    const QString bank = p.size() > 2 ? p.takeLast() : QString();
    const QString number = p.size() > 1 ? p.takeLast() : QString();
    return joined(QString(), {QStringLiteral("账  户：") + p.join(QLatin1Char(',')), QStringLiteral("账  号：") + number,
                              QStringLiteral("开户行：") + bank});
}

QString OwnCompanyBlock::withTaxNumber(const QString &accountBlock, const QString &taxNumber)
{
    return joined(accountBlock, {QStringLiteral("税  号：") + taxNumber.trimmed()}) + QLatin1Char('\n');
}

QString OwnCompanyBlock::contactLines(const QString &names)
{
    const QStringList p = parts(names, 4);
    if (p.isEmpty())
        return QString();
    return joined(QString(), {QStringLiteral("名称：") + p.at(0), QStringLiteral("地址：") + p.at(1),
                              QStringLiteral("电话：") + p.at(2) + QStringLiteral("  传真：") + p.at(3)});
}

QString OwnCompanyBlock::withContactAndTax(const QString &accountBlock, const QString &names)
{
    const QStringList p = parts(names, 5);
    if (p.isEmpty())
        return accountBlock;
    return joined(accountBlock, {QStringLiteral("税  号：") + p.at(4), QStringLiteral("名  称：") + p.at(0),
                                 QStringLiteral("地  址：") + p.at(1),
                                 QStringLiteral("电  话：") + p.at(2) + QStringLiteral("  传  真：") + p.at(3)})
           + QLatin1Char('\n');
}

OwnCompanyBlock::Pick OwnCompanyBlock::ownCompanyPick(Variant v)
{
    Pick p;
    switch (v) {
    case AccountAndTax:
        // Name columns are zero-based positions in the field list. "2" returns the tax number
        // alone, so build passes it on unsplit.
        p = {QStringLiteral("sName,sNo,sValueadtaxNo"), QStringLiteral("本单位名称,编号,增值税号"),
             QStringLiteral("168,108,220"), QStringLiteral("2")};
        break;
    case Contact:
        p = {QStringLiteral("sName,sAddoffice,sPhone,sFax,sNo"), QStringLiteral("单位名称,地址,电话,传真,单位编号"),
             QStringLiteral("150,200,105,105,105"), QStringLiteral("0,1,2,3,4")};
        break;
    case ContactTaxAccount:
        p = {QStringLiteral("sName,sAddoffice,sPhone,sFax,sValueadtaxNo,sNo"),
             QStringLiteral("单位名称,地址,电话,传真,税号,单位编号"), QStringLiteral("150,200,105,105,105,105"),
             QStringLiteral("0,1,2,3,4,5")};
        break;
    case Plain:
    case Account:
        // Leaves before the shared settings below, so these variants get an empty pick with module
        // 0.
        return {};
    }
    p.moduleNo = Module::OwnCompany;
    p.caption = QStringLiteral("本单位信息");
    p.where = QStringLiteral(" (sName<>'') AND ");
    return p;
}

OwnCompanyBlock::Pick OwnCompanyBlock::accountPick()
{
    return {QStringLiteral("shabitus,sType,sName,sNo,sbankreg,fremain"),
            QStringLiteral("状态,账户类型,账户,账号,开户行,账户余额"), QStringLiteral("70,78,120,140,180,80"),
            QStringLiteral("2,3,4"), Module::Account, QStringLiteral("使用中账户"), QStringLiteral(" (shabitus='使用中') AND ")};
}

QString OwnCompanyBlock::build(Variant v, const Picker &pick, bool taxLineAlways)
{
    if (v == Plain)
        return QString();
    // A cancelled account pick only empties the block; the company is still asked for.
    const QString block = needsAccount(v) ? accountLines(pick(accountPick())) : QString();
    if (v == Account)
        return block;
    const QString company = pick(ownCompanyPick(v));
    switch (v) {
    case AccountAndTax:
        return company.isEmpty() && !taxLineAlways ? block : withTaxNumber(block, company);
    case Contact:
        return contactLines(company);
    case ContactTaxAccount:
        return withContactAndTax(block, company);
    default:
        break;
    }
    return block;
}
