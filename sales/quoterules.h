#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The rules of a quote that need no window: its vocabularies, the expected
// amount, the sales bill it may become and the checks before that, and the
// mark of a won quote.
class QuoteRules
{
public:
    // The chance rates of the drop-down list, in its order.
    static const QStringList &chanceRates();
    // The stored rate as the list shows it: one of the list, else none.
    static QString chanceRateOf(const QString &stored);
    // Whether a stored state means "结束此商机" ("已完成" or "已结束").
    static bool ended(const QString &state);
    // The state a save writes.
    static QString stateText(bool ended);

    // A typed money text: blank is 0; false for text that is no number.
    static bool moneyValue(const QString &text, double *value);
    // The expected amount a save writes: the discounted total when the
    // typed one is blank or 0, else the typed one. False (with the message
    // in *refusal) for a typed text that is no number.
    static bool expectedAmount(const QString &typed, const QString &discountedTotal, QString *result,
                               QString *refusal);
    // The message for a money field (its label) that holds no number.
    static QString notANumber(const QString &label);

    // The module "转销售单" creates: 6025 when the user's module tree holds
    // it, else 6102 when it holds that view, else 0 (the button is hidden
    // then, and also while the quote is ended).
    static int saleBillModule(bool ended, const std::function<bool(int)> &inTree);

    // What "转销售单" may do.
    enum class Conversion { Go, Ended, NoRight };
    static Conversion checkConversion(bool endedTicked, int saleBillModule);
    static QString endedMessage();
    static QString noRightMessage();
    static QString confirmQuestion();
    static QString unsavedQuestion();

    // Marks the quote won ("已完成", "成交"); run by the save of the sales
    // bill made from it, inside that save's transaction. False with the
    // message for the user when the statement failed, and false with
    // *noQuote set when no quote has that id.
    static bool markQuoteClosed(int quoteId, QString *error = nullptr, bool *noQuote = nullptr);
};
