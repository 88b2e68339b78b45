// Saves receipts and transfers (new ones and edits) on the accounts and
// bills of the money tests without end, announcing each committed save on
// standard output, so that a test can kill it at any moment.
#include <QCoreApplication>
#include <QDate>
#include <QRandomGenerator>
#include <cstdio>
#include <dbconnection.h>
#include <moneyamount.h>
#include <moneybooking.h>
#include <moneymodules.h>

// Opens the database named by the first argument, seeds the generator with the second and then
// books in a loop that has no exit of its own; wrong arguments or a failed open return 2. Each
// round draws a kind, a new or existing document and its values, and hands them to
// MoneyBooking::save. The ids of successful new saves feed the later edits.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // database, seed
    if (args.size() != 2 || !DbConnection::open(args[0], true))
        return 2;
    QRandomGenerator random(args[1].toUInt());
    const int accounts[] = {901, 902, 903, 904};
    const int bills[] = {901, 902};
    QList<int> receipts, transfers;
    for (int n = 1;; ++n) {
        const bool receipt = random.bounded(2) == 0;
        const MoneyBooking::Kind kind = receipt ? MoneyBooking::Receipt : MoneyBooking::Transfer;
        // Ids are kept per kind, because an id of a receipt would not name a transfer.
        QList<int> &made = receipt ? receipts : transfers;
        RecordSave s;
        // Once there is something to edit, about one round in three edits; id 0 makes a new
        // document.
        s.id = !made.isEmpty() && random.bounded(3) == 0 ? made.at(random.bounded(made.size())) : 0;
        s.categoryCode = QStringLiteral("0001");
        s.categoryName = QStringLiteral("测试");
        s.values.insert(QStringLiteral("dDate"), QDate(2026, 12, 13));
        // 1 to 20000 cents, so 0.01 to 200.00.
        const double amount = MoneyAmount::toStored(1 + random.bounded(20000));
        const int source = accounts[random.bounded(4)];
        if (receipt) {
            s.values.insert(QStringLiteral("shabitus"), random.bounded(5) ? MoneyModules::receiptArrived()
                                                                          : MoneyModules::receiptPending());
            s.values.insert(QStringLiteral("fmoney"), amount);
            s.values.insert(QStringLiteral("iFK6025"), bills[random.bounded(2)]);
            s.values.insert(QStringLiteral("iFK6028"), source);
        } else {
            int target = accounts[random.bounded(4)];
            while (target == source)
                target = accounts[random.bounded(4)];
            s.values.insert(QStringLiteral("shabitus"), MoneyModules::transferDone());
            s.values.insert(QStringLiteral("fMoney"), amount);
            s.values.insert(QStringLiteral("iFk6028"), source);
            s.values.insert(QStringLiteral("iFkE6028"), target);
        }
        const StoreResult r = MoneyBooking::save(kind, MoneyBooking::storeOf(kind), s);
        if (r.ok() && s.id < 1)
            made << r.id;
        std::printf("saved %d\n", n);
        // Without the flush a line could sit in the buffer of a redirected output and be lost with
        // the process.
        std::fflush(stdout);
    }
}
