/*
 * Builds the form for one tldeptworrept row, where a reporter's part and an approver's answer
 * share a record. WorkReportFlow decides which parts are open, what is refused and which notes are
 * offered; report() hands it a snapshot of the controls. Saving runs through three hooks in order:
 * checkBeforeSave() asks whether the report is to be marked as answered and keeps the reply in
 * m_instruct, beforeWrite() puts the resulting state and date into the saved values, and
 * afterSave() brings the controls into line. The approver's panel is folded by changing its
 * height, so its controls keep their contents.
 */
#include "workreporteditor.h"

#include "assignmentlink.h"
#include "captionrow.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <clock.h>
#include <dialogs.h>
#include <optionaldateedit.h>
#include <session.h>
#include <sqlquery.h>

namespace {
// The heights of the approver's panel, open and closed.
constexpr int OpenHeight = 110;
// Must stay below 2, the threshold by which approverPanelOpen() tells the two heights apart.
constexpr int ClosedHeight = 1;

// Without auto-fill a plain child frame lets its parent's background show through, and the
// palette's Window colour would have no effect. The palette is copied, changed and set back, which
// leaves other widgets alone. The parent owns the frame.
QFrame *whitePanel(QWidget *parent, const QString &name)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    p.setColor(QPalette::Window, Qt::white);
    f->setPalette(p);
    return f;
}
} // namespace

// Builds the form from top to bottom: the reporter's panel, the memo with attachments, the
// approver's bar and his foldable panel. Binding to columns, lists and parts follows once the
// controls exist, because those calls take the member pointers by value.
WorkReportEditor::WorkReportEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tldeptworrept"), Module::WorkReport, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEditdeptworrept"));
    setWindowTitle(QStringLiteral("工作报告"));
    // The reporter's part is the white panel at the top; it is not printed.
    Pnl_Print->setObjectName(QStringLiteral("Pnl_Report"));
    Sbtn_Print->hide();
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编    号:"), 0, 0);
    placeField(DTP_dDate = panelDate(), QStringLiteral("DTP_dDate"), QStringLiteral("日期:"), 0, 1);
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类    别:"), 0, 2, 1, Sbtn_sSortName);
    placeField(Edt_sName = panelEdit(), QStringLiteral("Edt_sName"), QStringLiteral("主    题:"), 1, 0, 3);
    placeField(Edt_sEmReport = panelEdit(), QStringLiteral("Edt_sEmReport"), QStringLiteral("*报告人:"), 2, 0);
    placeField(Cbb_sTitleReport = panelList(), QStringLiteral("Cbb_sTitleReport"), QStringLiteral("职务:"), 2, 1, 1,
               Sbtn_sTitleReport = dotsButton(QStringLiteral("Sbtn_sTitleReport")));
    placeField(Edt_sDeptReprot = panelList(), QStringLiteral("Edt_sDeptReprot"), QStringLiteral("部门:"), 2, 2);
    // The last argument, a button elsewhere, is here a label with the unit, so it sits beside the
    // edit without being part of the stored value.
    placeField(Edt_fFinishRate = panelEdit(), QStringLiteral("Edt_fFinishRate"), QStringLiteral("工作达成率:"), 3, 0, 1,
               new QLabel(QStringLiteral("%"), Pnl_Print));
    placeField(Edt_fValue = panelEdit(), QStringLiteral("Edt_fValue"), QStringLiteral("创造价值:"), 3, 1, 1,
               new QLabel(QStringLiteral("元"), Pnl_Print));
    placeField(Edt_fSpend = panelEdit(), QStringLiteral("Edt_fSpend"), QStringLiteral("花费:"), 3, 2, 1,
               new QLabel(QStringLiteral("元"), Pnl_Print));
    placeField(Edt_sChance = panelEdit(), QStringLiteral("Edt_sChance"), QStringLiteral("发现机会:"), 4, 0, 3);
    placeField(Edt_sProblem = panelEdit(), QStringLiteral("Edt_sProblem"), QStringLiteral("遇到问题:"), 5, 0, 3);
    placeField(Cbb_sSolution = panelList(), QStringLiteral("Cbb_sSolution"), QStringLiteral("解决情况:"), 6, 0, 3,
               Sbtn_sSolution = dotsButton(QStringLiteral("Sbtn_sSolution")));
    placeField(Edt_sImprovement = panelEdit(), QStringLiteral("Edt_sImprovement"), QStringLiteral("工作改进:"), 7, 0, 3);
    placeField(Edt_sNextWork = panelEdit(), QStringLiteral("Edt_sNextWork"), QStringLiteral("下步工作:"), 8, 0, 3);
    SBtn_sArranwork = new QToolButton(Pnl_Print);
    SBtn_sArranwork->setObjectName(QStringLiteral("SBtn_sArranwork"));
    SBtn_sArranwork->setText(QStringLiteral("选择"));
    SBtn_sArranwork->setToolTip(QStringLiteral("选择相关分配的工作"));
    placeField(Edt_sArranwork = panelEdit(), QStringLiteral("Edt_sArranwork"), QStringLiteral("相关分配的工作："), 9, 0, 3,
               SBtn_sArranwork);
    // Whoever writes the report is its reporter.
    Edt_sEmReport->setReadOnly(true);

    // Memo, caption and attachments share one frame. The memo has the stretch inside it and the
    // frame has the stretch in the form, so extra window height goes to the memo text.
    Pnl_CBB_sMemo = new QFrame(this);
    Pnl_CBB_sMemo->setObjectName(QStringLiteral("Pnl_CBB_sMemo"));
    auto *memoLines = new QVBoxLayout(Pnl_CBB_sMemo);
    memoLines->setContentsMargins(0, 0, 0, 0);
    CBB_sMemo = new QPlainTextEdit(Pnl_CBB_sMemo);
    CBB_sMemo->setObjectName(QStringLiteral("CBB_sMemo"));
    auto *memoCaption = new QLabel(QStringLiteral("[工作简述]"), Pnl_CBB_sMemo);
    memoCaption->setBuddy(CBB_sMemo);
    memoLines->addWidget(memoCaption);
    memoLines->addWidget(CBB_sMemo, 1);
    memoLines->addWidget(attachmentPanel());

    Sbtn_EvalueMemo = new QToolButton(this);
    Sbtn_EvalueMemo->setObjectName(QStringLiteral("Sbtn_EvalueMemo"));
    Sbtn_EvalueMemo->setText(QStringLiteral("显示批示内容>"));
    Edt_sEmEvalue = new QComboBox(this);
    Edt_sEmEvalue->setEditable(true);
    Edt_sEmEvalue->setObjectName(QStringLiteral("Edt_sEmEvalue"));
    // The approver chooses a listed state or types one.
    Cbb_sHabitus = new QComboBox(this);
    Cbb_sHabitus->setEditable(true);
    Cbb_sHabitus->setObjectName(QStringLiteral("Cbb_sHabitus"));
    // afterSave() looks up the answered state in this list, so the state that instruct() returns
    // has to be among these entries.
    Cbb_sHabitus->addItems(WorkReportFlow::states());
    DTP_sDateEvalue = new OptionalDateEdit(this);
    DTP_sDateEvalue->setObjectName(QStringLiteral("DTP_sDateEvalue"));
    QWidget *bar = CaptionRow::make(this, QStringLiteral("Pnl_EvalueNFields"),
                                    {{QStringLiteral("*批示人:"), Edt_sEmEvalue, nullptr, 1},
                                     {QStringLiteral("状态:"), Cbb_sHabitus},
                                     {QStringLiteral("批示日期:"), DTP_sDateEvalue}});
    Pnl_EvalueN = new QFrame(this);
    Pnl_EvalueN->setObjectName(QStringLiteral("Pnl_EvalueN"));
    auto *barLine = new QHBoxLayout(Pnl_EvalueN);
    barLine->setContentsMargins(0, 0, 0, 0);
    barLine->addWidget(Sbtn_EvalueMemo);
    barLine->addWidget(bar, 1);

    Pnl_Evalue = whitePanel(this, QStringLiteral("Pnl_Evalue"));
    auto *grid = new QGridLayout(Pnl_Evalue);
    grid->setContentsMargins(8, 4, 8, 4);
    // Each logical column takes three grid columns: label, control, button. Column 1 puts the
    // label at 3, the control at 4 and a button at 5; without a button the control spans 4 and 5.
    // The instruction text passes a span of 5 and so covers grid columns 1 to 5, the full width. A
    // span given along with a button is ignored.
    const auto pair = [this, grid](const QString &caption, QWidget *control, int row, int column, QWidget *button,
                                   int span = 2) {
        auto *label = new QLabel(caption, Pnl_Evalue);
        label->setBuddy(control);
        grid->addWidget(label, row, column * 3);
        grid->addWidget(control, row, column * 3 + 1, 1, button ? 1 : span);
        if (button)
            grid->addWidget(button, row, column * 3 + 2);
    };
    Cbb_sEvaluation = new QComboBox(Pnl_Evalue);
    Cbb_sEvaluation->setEditable(true);
    Cbb_sEvaluation->setObjectName(QStringLiteral("Cbb_sEvaluation"));
    Sbtn_sEvaluation = new QToolButton(Pnl_Evalue);
    Sbtn_sEvaluation->setObjectName(QStringLiteral("Sbtn_sEvaluation"));
    Sbtn_sEvaluation->setText(QStringLiteral("..."));
    Edt_fevaluation = new QLineEdit(Pnl_Evalue);
    Edt_fevaluation->setObjectName(QStringLiteral("Edt_fevaluation"));
    CBB_sMemoEval = new QPlainTextEdit(Pnl_Evalue);
    CBB_sMemoEval->setObjectName(QStringLiteral("CBB_sMemoEval"));
    Cbb_sTitleEvalue = new QComboBox(Pnl_Evalue);
    Cbb_sTitleEvalue->setEditable(true);
    Cbb_sTitleEvalue->setObjectName(QStringLiteral("Cbb_sTitleEvalue"));
    Sbtn_sTitleEvalue = new QToolButton(Pnl_Evalue);
    Sbtn_sTitleEvalue->setObjectName(QStringLiteral("Sbtn_sTitleEvalue"));
    Sbtn_sTitleEvalue->setText(QStringLiteral("..."));
    Edt_sDeptEvalue = new QComboBox(Pnl_Evalue);
    Edt_sDeptEvalue->setEditable(true);
    Edt_sDeptEvalue->setObjectName(QStringLiteral("Edt_sDeptEvalue"));
    pair(QStringLiteral("领导批示:"), Cbb_sEvaluation, 0, 0, Sbtn_sEvaluation);
    pair(QStringLiteral("领导打分:"), Edt_fevaluation, 0, 1, nullptr);
    pair(QStringLiteral("批示人职务:"), Cbb_sTitleEvalue, 1, 0, Sbtn_sTitleEvalue);
    pair(QStringLiteral("批示人部门:"), Edt_sDeptEvalue, 1, 1, nullptr);
    pair(QStringLiteral("批示内容:"), CBB_sMemoEval, 2, 0, nullptr, 5);

    autoMessageBox();
    body()->addWidget(Pnl_Print);
    body()->addWidget(Pnl_CBB_sMemo, 1);
    body()->addWidget(Pnl_EvalueN);
    body()->addWidget(Pnl_Evalue);
    resize(640, 680);

    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("sEmReport"), Edt_sEmReport).currentUser();
    field(QStringLiteral("sDeptReprot"), Edt_sDeptReprot);
    // The three amounts, like the approver's mark further down, start at "0" and not blank, and
    // are marked as money() where the text columns are bound plainly.
    field(QStringLiteral("fFinishRate"), Edt_fFinishRate).title(QStringLiteral("工作达成率")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fValue"), Edt_fValue).title(QStringLiteral("创造价值")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fSpend"), Edt_fSpend).title(QStringLiteral("花费")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sProblem"), Edt_sProblem);
    field(QStringLiteral("sChance"), Edt_sChance);
    field(QStringLiteral("sSolution"), Cbb_sSolution);
    field(QStringLiteral("sImprovement"), Edt_sImprovement);
    field(QStringLiteral("sNextWork"), Edt_sNextWork);
    field(QStringLiteral("fevaluation"), Edt_fevaluation).title(QStringLiteral("领导打分")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sEvaluation"), Cbb_sEvaluation);
    field(QStringLiteral("sEmEvalue"), Edt_sEmEvalue);
    field(QStringLiteral("sDeptEvalue"), Edt_sDeptEvalue);
    field(QStringLiteral("sTitleEvalue"), Cbb_sTitleEvalue);
    field(QStringLiteral("sTitleReport"), Cbb_sTitleReport);
    // Declared as a date outright. It gets no start value, unlike dDate, because a new report has
    // not been answered yet.
    field(QStringLiteral("sDateEvalue"), DTP_sDateEvalue).kind(RecordField::Date);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), CBB_sMemo);
    field(QStringLiteral("sHabitus"), Cbb_sHabitus).startsAs(WorkReportFlow::waiting());
    // This column is also written a second time after the record itself, by the step that
    // beforeWrite() adds.
    field(QStringLiteral("sMemoEval"), CBB_sMemoEval);
    field(QStringLiteral("sArranwork"), Edt_sArranwork);
    lookup(Cbb_sTitleEvalue, 6053, Sbtn_sTitleEvalue);
    lookup(Cbb_sTitleReport, 6053, Sbtn_sTitleReport);
    lookup(Cbb_sEvaluation, 6596, Sbtn_sEvaluation);
    lookup(Cbb_sSolution, 6595, Sbtn_sSolution);
    lookup(Edt_sDeptReprot, 6047, nullptr, true, LookupFill::AllNames);
    lookup(Edt_sDeptEvalue, 6047, nullptr, true, LookupFill::AllNames);
    userCombo(Edt_sEmEvalue);
    // The link to the assignment and its subject are two things: the parent is stored by
    // parentLink(), while sArranwork holds the subject as text. The picker offers the assignments
    // that AssignmentLink::pick() describes.
    parentLink(Module::WorkAssignment, -1);
    linkedField(Edt_sArranwork, Module::WorkAssignment, QStringLiteral("tlarranwork"), QStringLiteral("sName"));
    recordPicker(SBtn_sArranwork, Edt_sArranwork, AssignmentLink::pick());
    connect(Sbtn_EvalueMemo, &QToolButton::clicked, this, &WorkReportEditor::toggleApproverPanel);
    setLoadFailureNotice(QStringLiteral("读取数据错误！"));

    // Edt_sEmReport and Edt_sArranwork are in none of the four lists, so opening a part does not
    // reach them. The button that picks the assignment is listed, and through it the link follows
    // the reporter's rights.
    rolePart(WorkReportFlow::ReportPart,
             {Edt_sNo, DTP_dDate, Cbb_sSortName, Sbtn_sSortName, Edt_sName, Cbb_sTitleReport, Sbtn_sTitleReport,
              Edt_sDeptReprot, Edt_fFinishRate, Edt_fValue, Edt_fSpend, Edt_sChance, Edt_sProblem, Cbb_sSolution,
              Sbtn_sSolution, Edt_sImprovement, Edt_sNextWork, SBtn_sArranwork, CBB_sMemo});
    // The whole bar is the approver's, the button that opens his panel too.
    rolePart(WorkReportFlow::ApproverPart, {Edt_sEmEvalue, DTP_sDateEvalue, Sbtn_EvalueMemo});
    // A part of its own, although the state box sits in the approver's bar, so that it can be
    // opened or locked apart from the rest of the bar.
    rolePart(WorkReportFlow::StatePart, {Cbb_sHabitus});
    rolePart(WorkReportFlow::InstructionPart,
             {Cbb_sEvaluation, Sbtn_sEvaluation, Edt_fevaluation, CBB_sMemoEval, Cbb_sTitleEvalue, Sbtn_sTitleEvalue,
              Edt_sDeptEvalue});
}

// setFixedHeight() sets the maximum as well, so the maximum tells which height was asked for last:
// 110 counts as open, 1 as closed. The actual height would not do, since it may lag until the
// layout has run.
bool WorkReportEditor::approverPanelOpen() const
{
    return Pnl_Evalue->maximumHeight() >= 2;
}

// A fixed height also keeps the layout from stretching the panel. The controls in a folded panel
// still exist, so report() and the save go on reading them.
void WorkReportEditor::showApproverPanel(bool open)
{
    Pnl_Evalue->setFixedHeight(open ? OpenHeight : ClosedHeight);
}

void WorkReportEditor::toggleApproverPanel()
{
    showApproverPanel(!approverPanelOpen());
}

// Takes the controls as they are, untrimmed. Either date box may be empty: an empty report date
// makes r.date an invalid QDateTime, and an empty answer date leaves r.approved null.
WorkReportFlow::Report WorkReportEditor::report() const
{
    WorkReportFlow::Report r;
    r.subject = Edt_sName->text();
    r.state = Cbb_sHabitus->currentText();
    r.date = QDateTime(DTP_dDate->optionalDate(), QTime(0, 0));
    r.reporter = Edt_sEmReport->text();
    r.reporterDept = Edt_sDeptReprot->currentText();
    r.approver = Edt_sEmEvalue->currentText();
    r.approverDept = Edt_sDeptEvalue->currentText();
    r.instruction = Cbb_sEvaluation->currentText();
    r.approved = DTP_sDateEvalue->optionalDate();
    return r;
}

// Relies on the start values being in the controls already, since report() reads the reporter from
// there. Only the open parts are passed on; mayWrite is left to the default of openParts().
void WorkReportEditor::afterNewRecord()
{
    // A new report is written first; its answer comes later.
    openParts(WorkReportFlow::accessOf(report(), session().CurrentUserName, true).open);
    showApproverPanel(false);
}

void WorkReportEditor::afterLoad(const QVariantMap &row)
{
    Q_UNUSED(row)
    const WorkReportFlow::Access a = WorkReportFlow::accessOf(report(), session().CurrentUserName, false);
    openParts(a.open, a.mayWrite);
    // Unfolded for every loaded report, whatever parts are open, so that an answer can be read by
    // those who may not change it.
    showApproverPanel(true);
}

// Runs in two stages: a refusal ends the save with a notice, and only a report that passes leads
// to the question about answering it. Unlike the assignment editor, it checks older records too
// and lets refusal() tell them from new ones.
bool WorkReportEditor::checkBeforeSave()
{
    const WorkReportFlow::Report r = report();
    const QString refusal = WorkReportFlow::refusal(r, isNewRecord());
    if (!refusal.isEmpty()) {
        Dialogs::info(refusal);
        return false;
    }
    // The && keeps the question from appearing unless asksToInstruct() wants it. The member is set
    // afresh on each pass that gets this far, so a yes from an earlier save does not carry over
    // into this one.
    m_instruct = WorkReportFlow::asksToInstruct(r, session().CurrentUserName, isNewRecord())
                 && Dialogs::confirm(WorkReportFlow::instructQuestion());
    return true;
}

void WorkReportEditor::beforeWrite(RecordSave &save)
{
    if (m_instruct) {
        // instruct() works on a copy, of which the state and the answer date are used. They
        // replace the values gathered from the controls, while the controls keep their old
        // contents until afterSave(); a save that fails in between leaves the form as the user had
        // it.
        const WorkReportFlow::Report r = WorkReportFlow::instruct(report(), Clock::today());
        save.values.insert(QStringLiteral("sHabitus"), r.state);
        save.values.insert(QStringLiteral("sDateEvalue"), r.approved);
    }
    // The instruction text is kept exactly as typed, blanks and all.
    const QString text = CBB_sMemoEval->toPlainText();
    // The text is captured by value because the step runs later, once the record's id is known; a
    // new report has none before it is inserted. Binding text and id as parameters lets the text
    // contain quotes.
    save.alsoWrite = [text](int id) {
        if (SqlQuery::run(QStringLiteral("UPDATE tldeptworrept SET sMemoEval=:t WHERE iID=:i"),
                          {{QStringLiteral("t"), text}, {QStringLiteral("i"), id}}))
            return StoreResult();
        // A failed update is reported as a database error, so the caller learns that the
        // instruction text was not stored although the row may have been.
        StoreResult r;
        r.outcome = StoreResult::DbError;
        return r;
    };
}

void WorkReportEditor::afterSave(bool inserted)
{
    Q_UNUSED(inserted)
    if (!m_instruct)
        return;
    // Worked out again from the controls, which still show the state from before the save. After
    // this, report() gives the new state and date, so notes built later mention the answered
    // state.
    const WorkReportFlow::Report r = WorkReportFlow::instruct(report(), Clock::today());
    // findText() matches the whole text exactly and gives -1 when it is absent, which would
    // deselect the box; hence the need for the state to be in the list.
    Cbb_sHabitus->setCurrentIndex(Cbb_sHabitus->findText(r.state));
    DTP_sDateEvalue->setOptionalDate(r.approved);
}

// Built from the controls at the time of the call, so the notes describe the report as the form
// shows it then.
QList<RecordEditor::Message> WorkReportEditor::afterSaveMessages() const
{
    return WorkReportFlow::notes(report(), session().CurrentUserName);
}
