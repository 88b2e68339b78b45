#pragma once
#include <QDate>
#include <QString>

// Proposed document numbers: prefix + date + "-" + counter of at least six
// digits, e.g. KU-090305-000017.
class DocumentNumber
{
public:
    enum DateStyle { ShortDate = 0, LongDate = 1 };

    // The prefix a module gets when the caller passes none.
    static QString defaultPrefix(int moduleNo);
    // The prefix the module's own editors and documents number its records
    // with: its OtherNumberPrefix where declared, else its NumberPrefix.
    static QString recordPrefix(int moduleNo);
    // Zero-padded to six digits; longer counters keep all their digits.
    static QString counterText(qint64 counter);
    // Empty for an unknown date style. A blank prefix takes the module's.
    static QString make(const QString &prefix, int moduleNo, int dateStyle, qint64 counter,
                        const QDate &day);
};
