#pragma once
#include <QString>
#include <optional>

// The invoice code and number proposed for a new invoice: the code of the
// latest invoice and the number after its number. The count carries into
// the digits before it (…9999 is followed by …0000 one place up, never by
// a number already used), and a proposal already taken for that code is
// skipped, so a proposal never repeats a stored invoice.
class InvoiceNumber
{
public:
    struct Proposal
    {
        QString code;
        QString number;   // empty when the latest number does not end in digits
    };
    // Nothing on a database error (logged); empty texts without invoices.
    static std::optional<Proposal> suggest();
    // The number after number: its trailing digits raised by one, keeping
    // their width unless they all were nines. Empty when it does not end in
    // a digit.
    static QString next(const QString &number);
};
