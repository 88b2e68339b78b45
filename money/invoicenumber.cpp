/*
 * Proposes the code and number for a new invoice. suggest reads the latest stored invoice, raises
 * its number with next, and raises it again while the database counts that number under the same
 * code. next works on text alone without the database, so suggest uses it for the first candidate
 * and for each later one.
 */
#include "invoicenumber.h"

#include <sqlquery.h>

QString InvoiceNumber::next(const QString &number)
{
    const QString n = number.trimmed();
    int start = n.size();
    // isDigit also accepts digits of other scripts. The ASCII test keeps them out, since the carry
    // below compares with '9' and adds one to the code unit.
    while (start > 0 && n.at(start - 1).isDigit() && n.at(start - 1).unicode() < 128)
        --start;
    if (start == n.size())
        return QString();
    QString digits = n.mid(start);
    int i = digits.size() - 1;
    // Nines turn to zeros until a lower digit takes the carry: KP-0199 becomes KP-0200, while
    // KP-99 has no such digit and grows to KP-100.
    while (i >= 0 && digits.at(i) == QLatin1Char('9')) {
        digits[i] = QLatin1Char('0');
        --i;
    }
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
    else
        digits[i] = QChar(digits.at(i).unicode() + 1);
    return n.left(start) + digits;
}

std::optional<InvoiceNumber::Proposal> InvoiceNumber::suggest()
{
    Proposal p;
    // The latest invoice by its date, then by when it was saved.
    SqlQuery latest(QStringLiteral("SELECT sInvoCode, sInvoNo FROM tlExinvoice ORDER BY dDate DESC, iID DESC LIMIT 1"));
    if (!latest.open())
        return std::nullopt;
    if (!latest.next())
        return p;
    p.code = latest.str(QStringLiteral("sInvoCode")).trimmed();
    const QString last = latest.str(QStringLiteral("sInvoNo")).trimmed();
    if (last.isEmpty())
        return p;
    SqlQuery used(QStringLiteral("SELECT COUNT(*) FROM tlExinvoice WHERE sInvoNo=:ano AND COALESCE(sInvoCode,'')=:acode"));
    QString candidate = next(last);
    // Skip numbers already issued under the code; a run of them is short.
    for (int guard = 0; !candidate.isEmpty() && guard < 10000; ++guard) {
        used.bind(QStringLiteral("acode"), p.code).bind(QStringLiteral("ano"), candidate);
        if (!used.open() || !used.next())
            return std::nullopt;
        const bool taken = used.value(0).toInt() > 0;
        // Closed because the next round binds and opens the same query again.
        used.close();
        if (!taken)
            break;
        candidate = next(candidate);
    }
    p.number = candidate;
    return p;
}
