#pragma once
#include <QDateTime>
#include <QString>

// One row of tCanc: a single-day appointment (kind 99) or a multi-day
// arrangement whose kind is its colour category.
struct ScheduleEntry
{
    static constexpr int SingleDay = 99;
    static QString running() { return QStringLiteral("进行"); }
    static QString ended() { return QStringLiteral("结束"); }

    int id = 0;              // sID; 0 for an entry not yet saved
    QString hint;            // sHint, the subject
    QDateTime exec;          // dtExec, the start
    QString place;           // sPlace
    QString owner;           // sOwner, the creator
    int sign = 0;            // clColor, the picture 0..4
    int alertKind = 0;       // sAlert 0..9
    QString content;         // sCont
    double task = 0;         // sTask, kept as loaded
    QDateTime alert;         // dtAlert
    QDateTime to;            // dtTo: the end of an arrangement
    int kind = SingleDay;    // cType
    QString creator;         // sUser
    bool readOnly = false;   // bReadOnly: only the creator may change it
    QString state;           // shabitus, "进行" or "结束"

    bool isMultiDay() const { return kind != SingleDay; }
};
