#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <moneyamount.h>

// The figures of the sales funnel, without widgets: the sales stages in
// their order and, per stage, the quotes of every state of a period and
// category subtree: how many of them name a customer (a customer with two
// quotes counts twice), and their amount in cents. A quote belongs to the stage whose key it keeps,
// so a stage renamed keeps its quotes; a quote without a key (written by
// an earlier version) to the first stage whose name its stage text holds
// (blanks around either do not count). The figures are kept by the stage's
// id, so two stages of one name never share them, and a quote of an
// unknown stage is counted nowhere.
class SalesFunnelQuery
{
public:
    struct Stage
    {
        int id = 0;             // IDinfo of the stage's lookup entry
        QString name;
        qint64 customers = 0;   // quotes naming a customer
        MoneyAmount::Cents amountCents{};
    };

    // At most this many stages are drawn as funnel slices: the last ones.
    static constexpr int SliceCount = 8;

    // The stages, ordered by their order number; false on a database error.
    bool loadStages();
    // Counts the quotes of every loaded stage. categoryPrefix limits
    // to a category subtree (empty: every category); from and to, when
    // valid, to the quotes dated in those days. False on a database error,
    // the stages then keep zeros.
    bool count(const QString &categoryPrefix, const QDate &from = QDate(), const QDate &to = QDate());

    const QList<Stage> &stages() const { return m_stages; }
    // The sums over all stages.
    const Stage &total() const { return m_total; }
    // A stage's share of the total amount, "12.5%"; "0" while the total is 0.
    QString percentText(int row) const;
    // The rows drawn as funnel slices, top first (the last SliceCount).
    QList<int> drawnRows() const;

    static QString amountText(MoneyAmount::Cents cents);
    static QString percentText(MoneyAmount::Cents amountCents, MoneyAmount::Cents totalCents);
    // Stores the order of the stages as the positions 1, 2, 3... of ids,
    // all or nothing; false on a database error.
    static bool saveOrder(const QList<int> &stageIds);

    // The users' messages of the three failures.
    static const QString StagesError;
    static const QString CountsError;
    static const QString OrderError;

private:
    QList<Stage> m_stages;
    Stage m_total;
};
