#pragma once
#include <moneyamount.h>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <optional>

// The rules of a service order that need no window: its two states, the
// total of its five fee items, who its service staff are, and the notes
// that tell acceptor and staff of a saved order.
class ServiceOrderRules
{
public:
    static QString accepted() { return QStringLiteral("受理中"); }
    static QString completed() { return QStringLiteral("已完成"); }

    // The total of the fee texts in cents, exact; a blank fee counts 0.
    // Nothing when a fee is no amount (a lone "-", two points, three
    // decimals), so the total shown stays as it was.
    static std::optional<MoneyAmount::Cents> feeTotal(const QStringList &fees);

    // The login names of a service-staff text: several are joined by ","
    // (blanks around a name are not part of it).
    static QStringList staffNames(const QString &staff);
    static bool staffIncludes(const QString &staff, const QString &name);

    // What the notes after a save are made of: the order as saved.
    struct Facts
    {
        QString status;
        QString subject;
        QDateTime accepted;
        QString acceptor;
        QString staff;
        QString partner;
        QString contact;
        QDateTime start;    // invalid when not set
        QDateTime end;
    };
    struct Note
    {
        QString receivers;
        QString text;
    };
    // The memo notes after a save by user: to the service staff when user
    // accepted the order, to the acceptor when user is one of its staff
    // (both when both); none without a subject.
    static QList<Note> notes(const Facts &order, const QString &user);
};
