#pragma once
#include <QString>

// The per-group, per-module rights text of tllSysUserLicense.sPara1: one
// '0'/'1' flag per position, position 1 first.
class RightsString
{
public:
    enum Position {
        ZeroStock = 3,
        Audit = 4,
        OwnRecordsOnly = 5,
        SeeCosts = 6,
        EditSummary = 7,
        Import = 9,
        Use = 10,
        New = 11,
        Edit = 12,
        Delete = 13,
        Print = 14,
        Export = 15,
        SeePrices = 17,
    };

    // What a fresh rights row gets: use, new, edit, delete, print, export.
    static const QString NewRow;
    // What readers use when a module has no rights row.
    static const QString NoRow;

    // The flag at Position (1-based, on the untrimmed text); a null QChar
    // where the text holds no such position (0, negative or past its end).
    static QChar flag(const QString &rights, int position);
    // Granted when the flag at Position is '1'.
    static bool granted(const QString &rights, int position);
    // Refused only when the flag is written as '0', not where the text is
    // too short to hold it.
    static bool refused(const QString &rights, int position);
    // The refusal shown for a position, empty for positions without one.
    static QString refusalMessage(int position);
    // The rights window treats a stored 16-character text as 17 long.
    static QString padForEditing(const QString &stored);
    // Writes the flag only inside the existing length: a text never grows.
    static void setFlag(QString &rights, int position, bool on);
};
