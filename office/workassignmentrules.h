#pragma once
#include <aftersavemessage.h>

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// A work assignment without a window: the assigner's part (what, to whom,
// for when, how it was judged), the executor's part (his post and
// department, when he really worked on it) and the state both move; the
// fields every save needs, and the notes a save offers to each side.
class WorkAssignmentRules
{
public:
    static QString notStarted() { return QStringLiteral("未开始"); }
    static QString inProgress() { return QStringLiteral("进行中"); }
    // The picker's condition on the assignments reports and evaluations may
    // be linked to: those being worked on (a fixed text, ending in " AND ").
    static QString openCondition();

    // AssignerPart: what, to whom, for when and how it was judged;
    // ExecutorPart: the rest of the form, which either party changes;
    // StatePart: the state and category above the form, never locked.
    enum Part { AssignerPart = 1, ExecutorPart = 2, StatePart = 4 };

    struct Assignment
    {
        QString subject;
        QString state;
        QDateTime date;
        QString assigner;
        QString assignerDept;
        QString executor;
        QString executorDept;
        QString copyTo;
        QString evaluation;
    };

    // What user may change in a saved assignment: the assigner all of it;
    // the executor his part until the work is evaluated, then nothing (also
    // when he assigned it himself); anybody else nothing.
    struct Access
    {
        int open = 0;
        bool mayWrite = false;
    };
    static Access accessOf(const Assignment &a, const QString &user);
    // The first field a new assignment misses (said as a notice); empty
    // when none is.
    static QString refusal(const Assignment &a);
    // The notes after a save by user, each asked about first.
    static QList<AfterSaveMessage> notes(const Assignment &a, const QString &user);
};
