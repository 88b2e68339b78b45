#pragma once
#include <aftersavemessage.h>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// A department work report without a window: the reporter writes it for
// an approver, who answers with an instruction and so moves it from
// "待批示" to "已批示". Who may change which part, the question that moves
// the state, the fields a new report needs and the notes to each side.
class WorkReportFlow
{
public:
    static QString waiting() { return QStringLiteral("待批示"); }
    static QString instructed() { return QStringLiteral("已批示"); }
    static QString voided() { return QStringLiteral("已作废"); }
    // The only states a report takes, in the order of the state box.
    static QStringList states();

    // The reporter's part; the choice of approver and the approval date;
    // the state; the approver's answer.
    enum Part { ReportPart = 1, ApproverPart = 2, StatePart = 4, InstructionPart = 8 };

    struct Report
    {
        QString subject;
        QString state;
        QDateTime date;
        QString reporter;
        QString reporterDept;
        QString approver;
        QString approverDept;
        QString instruction;   // the approver's short instruction
        QDate approved;        // invalid: no approval date
    };

    // A new report is written and its approver chosen; in a saved one the
    // reporter changes his part only while it waits for the instruction,
    // the approver his whole answer; others only read.
    struct Access
    {
        int open = 0;
        bool mayWrite = false;
    };
    static Access accessOf(const Report &r, const QString &user, bool isNew);
    // What a new report lacks (a notice); empty when nothing.
    static QString refusal(const Report &r, bool isNew);
    // Whether the approver's save asks to move the report to "已批示".
    static bool asksToInstruct(const Report &r, const QString &user, bool isNew);
    static QString instructQuestion() { return QStringLiteral("是否将状态更改为[已批示]?是[Yes],否[No]"); }
    // The report after Yes to that question on today: "已批示", and the
    // approval date when none was entered.
    static Report instruct(const Report &r, const QDate &today);
    // The notes after a save by user, each asked about first.
    static QList<AfterSaveMessage> notes(const Report &r, const QString &user);
};
