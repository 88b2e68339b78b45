/*
 * Builds the entry form for one tlarranwork row and leaves the decisions about it to
 * WorkAssignmentRules. The constructor creates and places the controls, ties them to columns,
 * attaches lists and pickers, and finally sorts them into the three parts by which access is
 * granted. The controls hold the state: assignment() copies them into a plain struct, and the
 * hooks for loading, checking and messages each pass on a fresh copy. Where rights or notes depend
 * on the person, the session's user name goes along with it.
 */
#include "workassignmenteditor.h"

#include "captionrow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <dialogs.h>
#include <optionaldateedit.h>
#include <session.h>

// Order matters here: the control members are null until the line that creates them has run, and
// field(), lookup(), userPicker() and rolePart() take the pointers as they stand at the call. A
// new control has to be created above the first line that binds it.
WorkAssignmentEditor::WorkAssignmentEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlarranwork"), Module::WorkAssignment, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEdittlarranwork"));
    setWindowTitle(QStringLiteral("工作分配"));
    // A new assignment shows "未开始", which is not one of the states the
    // list offers.
    Cbb_sHabitus = panelList();
    // Named by hand because this box goes into the caption row, not through placeField(), which is
    // given the name for the panel's controls.
    Cbb_sHabitus->setObjectName(QStringLiteral("Cbb_sHabitus"));
    QWidget *top = CaptionRow::make(this, QStringLiteral("Panel1"),
                                    {{QStringLiteral("状态:"), Cbb_sHabitus},
                                     {QStringLiteral("类别:"), Cbb_sSortName, Sbtn_sSortName, 1}});

    panelTitle(QStringLiteral("工作分配单"), 6);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编    号:"), 1, 0);
    placeField(Cbb_sImport = new QComboBox(Pnl_Print), QStringLiteral("Cbb_sImport"), QStringLiteral("重要:"), 1, 1);
    placeField(Cbb_sPri = new QComboBox(Pnl_Print), QStringLiteral("Cbb_sPri"), QStringLiteral("紧急:"), 1, 2);
    // The numbers are row, column and columns spanned: the subject takes columns 0 and 1 of row 2,
    // so the date below starts at column 2. The rows with span 3 fill the whole width.
    placeField(Cbb_sName = panelList(), QStringLiteral("Cbb_sName"), QStringLiteral("工作主题:"), 2, 0, 2,
               Sbtn_sName = dotsButton(QStringLiteral("Sbtn_sName")));
    placeField(DTP_dDate = dateBox(), QStringLiteral("DTP_dDate"), QStringLiteral("日期:"), 2, 2);
    placeField(Edt_sEmarrwk = panelEdit(), QStringLiteral("Edt_sEmarrwk"), QStringLiteral("分配人:"), 3, 0);
    placeField(Cbb_sEmarrwkDuty = panelList(), QStringLiteral("Cbb_sEmarrwkDuty"), QStringLiteral("职务:"), 3, 1);
    placeField(Cbb_sEmarrwkDept = panelList(), QStringLiteral("Cbb_sEmarrwkDept"), QStringLiteral("部门:"), 3, 2);
    placeField(Edt_sEmdowk = panelEdit(), QStringLiteral("Edt_sEmdowk"), QStringLiteral("执行人:"), 4, 0, 1,
               Sbtn_sEmdowk = dotsButton(QStringLiteral("Sbtn_sEmdowk")));
    placeField(Cbb_sEmdowkduty = panelList(), QStringLiteral("Cbb_sEmdowkduty"), QStringLiteral("职务:"), 4, 1);
    placeField(Cbb_sEmdowkDept = panelList(), QStringLiteral("Cbb_sEmdowkDept"), QStringLiteral("部门:"), 4, 2);
    placeField(DTP_dBegdate = dateBox(), QStringLiteral("DTP_dBegdate"), QStringLiteral("分配开始："), 5, 0);
    placeField(DTP_denddate = dateBox(), QStringLiteral("DTP_denddate"), QStringLiteral("结束:"), 5, 1);
    // The actual dates use the optional box and get no start value below, so they can stay empty
    // until work has been done; the planned ones are QDateEdits, which hold some date at all
    // times.
    placeField(DTP_dBegdatefact = panelDate(), QStringLiteral("DTP_dBegdatefact"), QStringLiteral("实际从:"), 6, 0);
    placeField(DTP_denddatefact = panelDate(), QStringLiteral("DTP_denddatefact"), QStringLiteral("至"), 6, 1);
    placeField(CBB_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("CBB_sMemo"), QStringLiteral("[内容简述]"), 7, 0, 3);
    placeField(Edt_sEvaluate = panelEdit(), QStringLiteral("Edt_sEvaluate"), QStringLiteral("工作评价:"), 8, 0, 3);
    placeField(Edt_sReserve1 = panelEdit(), QStringLiteral("Edt_sReserve1"), QStringLiteral("抄送："), 9, 0, 3,
               Sbtn_sReserve1 = dotsButton(QStringLiteral("Sbtn_sReserve1")));
    Sbtn_sReserve1->setToolTip(QStringLiteral("选择抄送人员，不易过多"));
    // Read-only blocks typing but not setting the text from code, so the picker button can still
    // fill in the names.
    Edt_sReserve1->setReadOnly(true);
    // Whoever creates the assignment is its assigner, for good.
    Edt_sEmarrwk->setEnabled(false);
    body()->addWidget(top);
    body()->addWidget(Pnl_Print, 1);
    body()->addWidget(attachmentPanel());
    autoMessageBox();
    resize(640, 620);

    field(QStringLiteral("shabitus"), Cbb_sHabitus).startsAs(WorkAssignmentRules::notStarted());
    field(QStringLiteral("sImport"), Cbb_sImport).startsAs(QStringLiteral("一般"));
    field(QStringLiteral("sPri"), Cbb_sPri).startsAs(QStringLiteral("一般"));
    // The name stored here is the one accessOf() later compares with the session's user, which is
    // how the creator is recognised as assigner when the record is loaded again.
    field(QStringLiteral("sEmarrwk"), Edt_sEmarrwk).currentUser();
    field(QStringLiteral("sEmarrwkDuty"), Cbb_sEmarrwkDuty);
    field(QStringLiteral("sEmdowk"), Edt_sEmdowk);
    field(QStringLiteral("sEmdowkduty"), Cbb_sEmdowkduty);
    field(QStringLiteral("sEmdowkDept"), Cbb_sEmdowkDept);
    field(QStringLiteral("sEmarrwkDept"), Cbb_sEmarrwkDept);
    field(QStringLiteral("dBegdate"), DTP_dBegdate).today();
    field(QStringLiteral("denddate"), DTP_denddate).today();
    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("sEvaluate"), Edt_sEvaluate);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), CBB_sMemo);
    field(QStringLiteral("dBegdatefact"), DTP_dBegdatefact);
    field(QStringLiteral("denddatefact"), DTP_denddatefact);
    field(QStringLiteral("sReserve1"), Edt_sReserve1);
    lookup(Cbb_sHabitus, -3001);
    lookup(Cbb_sPri, -3003);
    lookup(Cbb_sImport, -3002);
    // Both duty boxes draw on list 6053 and both department boxes on 6047, so a change to either
    // list reaches assigner and executor alike.
    lookup(Cbb_sEmarrwkDuty, 6053);
    lookup(Cbb_sEmdowkduty, 6053);
    lookup(Cbb_sName, 6509, Sbtn_sName);
    lookup(Cbb_sEmdowkDept, 6047, nullptr, true, LookupFill::AllNames);
    lookup(Cbb_sEmarrwkDept, 6047, nullptr, true, LookupFill::AllNames);
    userPicker(Sbtn_sEmdowk, Edt_sEmdowk, 1);
    userPicker(Sbtn_sReserve1, Edt_sReserve1, 5);

    // Edt_sEmarrwk is in none of the three lists, so no part that is opened covers it and it stays
    // disabled. Any control added to the form needs a place in one of them to follow the user's
    // rights.
    rolePart(WorkAssignmentRules::AssignerPart,
             {Cbb_sName, Sbtn_sName, Cbb_sEmarrwkDuty, Cbb_sEmarrwkDept, Edt_sEmdowk, Sbtn_sEmdowk, DTP_dBegdate,
              DTP_denddate, Edt_sEvaluate});
    rolePart(WorkAssignmentRules::ExecutorPart,
             {Edt_sNo, DTP_dDate, Cbb_sImport, Cbb_sPri, Cbb_sEmdowkduty, Cbb_sEmdowkDept, DTP_dBegdatefact,
              DTP_denddatefact, CBB_sMemo, Edt_sReserve1, Sbtn_sReserve1});
    // accessOf() includes StatePart for every user, so these three are open even to someone who is
    // neither party; whether he may write is reported apart, in mayWrite.
    rolePart(WorkAssignmentRules::StatePart, {Cbb_sHabitus, Cbb_sSortName, Sbtn_sSortName});
}

QDateEdit *WorkAssignmentEditor::dateBox()
{
    auto *d = new QDateEdit(Pnl_Print);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return d;
}

// Texts are copied untrimmed, since the rules trim where blanks matter. The date box has no time,
// so midnight is filled in: 5 March 2024 appears in a note as "24-03-05 00:00".
WorkAssignmentRules::Assignment WorkAssignmentEditor::assignment() const
{
    WorkAssignmentRules::Assignment a;
    a.subject = Cbb_sName->currentText();
    a.state = Cbb_sHabitus->currentText();
    a.date = QDateTime(DTP_dDate->date(), QTime(0, 0));
    a.assigner = Edt_sEmarrwk->text();
    a.assignerDept = Cbb_sEmarrwkDept->currentText();
    a.executor = Edt_sEmdowk->text();
    a.executorDept = Cbb_sEmdowkDept->currentText();
    a.copyTo = Edt_sReserve1->text();
    a.evaluation = Edt_sEvaluate->text();
    return a;
}

// Reads the parties and the evaluation from the controls, not from row, so the controls must
// already be filled when this runs.
void WorkAssignmentEditor::afterLoad(const QVariantMap &row)
{
    Q_UNUSED(row)
    const WorkAssignmentRules::Access a = WorkAssignmentRules::accessOf(assignment(), session().CurrentUserName);
    openParts(a.open, a.mayWrite);
}

bool WorkAssignmentEditor::checkBeforeSave()
{
    // Only a new assignment must name its subject and parties: an older
    // one saved without them can still be saved again.
    if (!isNewRecord())
        return true;
    // The refusal is the text to show, and an empty one means nothing is missing. It names one
    // field at a time, so a form lacking both subject and executor is refused twice, subject
    // first.
    const QString refusal = WorkAssignmentRules::refusal(assignment());
    if (refusal.isEmpty())
        return true;
    Dialogs::info(refusal);
    return false;
}

QList<RecordEditor::Message> WorkAssignmentEditor::afterSaveMessages() const
{
    return WorkAssignmentRules::notes(assignment(), session().CurrentUserName);
}
