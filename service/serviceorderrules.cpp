/*
 * Works on the text fields of an order and keeps no state between calls. The comma-separated staff
 * text is split by one method, and both the membership test and the notes rest on that split. The
 * notes take the saved order and the current user and give back none, one or two messages, each
 * with its receivers.
 */
#include "serviceorderrules.h"

#include <moneyamount.h>

std::optional<MoneyAmount::Cents> ServiceOrderRules::feeTotal(const QStringList &fees)
{
    MoneyAmount::Cents total = 0;
    for (const QString &fee : fees) {
        const std::optional<MoneyAmount::Cents> cents = MoneyAmount::parse(fee.trimmed());
        // One unreadable fee drops the whole sum, so no partial total is returned. With "12.50"
        // and "3" the sum is 1250 + 300 = 1550 cents.
        if (!cents)
            return std::nullopt;
        total += *cents;
    }
    return total;
}

QStringList ServiceOrderRules::staffNames(const QString &staff)
{
    QStringList names;
    for (const QString &part : staff.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        // "a, b,,a" gives a, b, a: empty parts fall out, while order and duplicates stay.
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

bool ServiceOrderRules::staffIncludes(const QString &staff, const QString &name)
{
    const QString n = name.trimmed();
    // Whole names are compared, case included, so "ann" is not found in "anna,bob"; a blank name
    // is in no list.
    return !n.isEmpty() && staffNames(staff).contains(n);
}

QList<ServiceOrderRules::Note> ServiceOrderRules::notes(const Facts &order, const QString &user)
{
    QList<Note> out;
    const QString subject = order.subject.trimmed();
    if (subject.isEmpty())
        return out;
    const QString head = QLatin1Char('[') + order.status.trimmed() + QStringLiteral("]服务请求:") + subject;
    const QString party = order.partner + QLatin1Char('-') + order.contact;
    const QString acceptor = order.acceptor.trimmed();
    const QString staff = order.staff.trimmed();
    // This test and the staff test below are independent: with acceptor a, staff "a,b" and user a,
    // one note goes to "a,b" and another to a.
    if (acceptor == user && !staff.isEmpty()) {
        out.append({staff, head + QStringLiteral(" 受理时间:") + order.accepted.toString(QStringLiteral("yy-MM-dd hh:mm"))
                               + party});
    }
    if (staffIncludes(staff, user) && !acceptor.isEmpty()) {
        const auto when = [](const QDateTime &t) {
            return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd hh:mm")) : QString();
        };
        out.append({acceptor, head + QStringLiteral("开始:") + when(order.start) + QStringLiteral("结束:")
                                  + when(order.end) + party});
    }
    return out;
}
