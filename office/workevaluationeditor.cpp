/*
 * Builds the form for one tldeptworevalu row and ties its controls to columns, lists and pickers.
 * Everything is set up in the constructor; this class adds no access rule or save check of its
 * own. Two controls need more than the common wiring: the evaluator's department, whose list is
 * swapped for a category choice and back again, and the work assignment link, which pairs a stored
 * parent with an editable subject.
 */
#include "workevaluationeditor.h"

#include "assignmentlink.h"
#include "workassignmentrules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <optionaldateedit.h>
#include <lookupcombofill.h>

WorkEvaluationEditor::WorkEvaluationEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tldeptworevalu"), Module::WorkEvaluation, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEditldeptworevalu"));
    setWindowTitle(QStringLiteral("编辑工作评估"));
    // Shared by the three person fields, so that their buttons carry the same tooltip; the pickers
    // themselves are attached further down.
    const auto person = [this](const QString &name) {
        QToolButton *b = dotsButton(name);
        b->setToolTip(QStringLiteral("选择人员"));
        return b;
    };
    // The grid has two columns here, so a span of 2 fills the row. Number, category box and
    // category button come from the base class and are only placed.
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编号:"), 0, 0);
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 0, 1, 1, Sbtn_sSortName);
    placeField(Edt_sName = panelEdit(), QStringLiteral("Edt_sName"), QStringLiteral("主题:"), 1, 0, 2);
    placeField(Edt_sDeptAgent = panelEdit(), QStringLiteral("Edt_sDeptAgent"), QStringLiteral("部门负责人:"), 2, 0, 1,
               Sbtn_sDeptAgent = person(QStringLiteral("Sbtn_sDeptAgent")));
    placeField(Cbb_sDeptTitle = panelList(), QStringLiteral("Cbb_sDeptTitle"), QStringLiteral("职务:"), 2, 1, 1,
               Sbtn_sDeptTitle = dotsButton(QStringLiteral("Sbtn_sDeptTitle")));
    placeField(Edt_sDeptLm = panelEdit(), QStringLiteral("Edt_sDeptLm"), QStringLiteral("联络人:"), 3, 0, 1,
               Sbtn_sDeptLm = person(QStringLiteral("Sbtn_sDeptLm")));
    placeField(Cbb_sHabitus = panelList(), QStringLiteral("Cbb_sHabitus"), QStringLiteral("状态:"), 3, 1);
    placeField(Edt_sEmValue = panelEdit(), QStringLiteral("Edt_sEmValue"), QStringLiteral("评估人:"), 4, 0, 1,
               SBtn_sEmValue = person(QStringLiteral("SBtn_sEmValue")));
    placeField(Cbb_sDeptValue = panelList(), QStringLiteral("Cbb_sDeptValue"), QStringLiteral("部门:"), 4, 1, 1,
               Sbtn_sDeptValue = dotsButton(QStringLiteral("Sbtn_sDeptValue")));
    placeField(Cbb_sTitleValue = panelList(), QStringLiteral("Cbb_sTitleValue"), QStringLiteral("职务:"), 5, 0, 1,
               Sbtn_sTitleValue = dotsButton(QStringLiteral("Sbtn_sTitleValue")));
    placeField(DTP_dDate = panelDate(), QStringLiteral("DTP_dDate"), QStringLiteral("日期:"), 5, 1);
    placeField(Cbb_sType = panelList(), QStringLiteral("Cbb_sType"), QStringLiteral("评估方式:"), 6, 0, 1,
               Sbtn_sType = dotsButton(QStringLiteral("Sbtn_sType")));
    placeField(Cbb_sEvaluation = panelList(), QStringLiteral("Cbb_sEvaluation"), QStringLiteral("评估打分:"), 6, 1, 1,
               Sbtn_sEvaluation = dotsButton(QStringLiteral("Sbtn_sEvaluation")));
    placeField(Cbb_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("Cbb_sMemo"), QStringLiteral("评估内容:"), 7, 0, 2);
    // Made by hand because it carries a word and not the dots of the other buttons. It must exist
    // before the placeField() call below, which takes it as the companion of the subject edit.
    SBtn_sArranwork = new QToolButton(Pnl_Print);
    SBtn_sArranwork->setObjectName(QStringLiteral("SBtn_sArranwork"));
    SBtn_sArranwork->setText(QStringLiteral("选择"));
    SBtn_sArranwork->setToolTip(QStringLiteral("选择相关分配的工作"));
    placeField(Edt_sArranwork = panelEdit(), QStringLiteral("Edt_sArranwork"), QStringLiteral("相关分配的工作："), 8, 0, 2,
               SBtn_sArranwork);
    // An evaluation is not printed.
    Sbtn_Print->hide();
    body()->addWidget(Pnl_Print, 1);
    body()->addWidget(attachmentPanel());
    resize(603, 520);

    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("sDeptAgent"), Edt_sDeptAgent);
    field(QStringLiteral("sDeptLm"), Edt_sDeptLm);
    field(QStringLiteral("sEmValue"), Edt_sEmValue);
    field(QStringLiteral("sDeptTitle"), Cbb_sDeptTitle);
    field(QStringLiteral("sDeptValue"), Cbb_sDeptValue);
    field(QStringLiteral("sTitleValue"), Cbb_sTitleValue);
    field(QStringLiteral("sType"), Cbb_sType);
    field(QStringLiteral("sEvaluation"), Cbb_sEvaluation);
    // State text and list -3001 are the same as in the assignment editor, so a change to
    // notStarted() also changes how new evaluations begin.
    field(QStringLiteral("sHabitus"), Cbb_sHabitus).startsAs(WorkAssignmentRules::notStarted());
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("sArranwork"), Edt_sArranwork);
    lookup(Cbb_sHabitus, -3001);
    lookup(Cbb_sDeptTitle, 6053, Sbtn_sDeptTitle);
    lookup(Cbb_sTitleValue, 6053, Sbtn_sTitleValue);
    // No button is passed, although the field has one: its click is handled by the lambda below,
    // which needs a different fill mode.
    lookup(Cbb_sDeptValue, 6047, nullptr, true, LookupFill::AllNames);
    lookup(Cbb_sType, 6614, Sbtn_sType);
    lookup(Cbb_sEvaluation, 6615, Sbtn_sEvaluation);
    userPicker(Sbtn_sDeptAgent, Edt_sDeptAgent, 1);
    userPicker(Sbtn_sDeptLm, Edt_sDeptLm, 1);
    userPicker(SBtn_sEmValue, Edt_sEmValue, 1);
    // The department is chosen in the department tree.
    connect(Sbtn_sDeptValue, &QToolButton::clicked, this, [this] {
        // Kept because the fills below may replace the text in the box.
        const QString before = Cbb_sDeptValue->currentText();
        QString code;
        LookupComboFill::fill(Cbb_sDeptValue, ModuleNo, 6047, LookupFill::PickCategory, false, code);
        // An empty code means that nothing was chosen. If the box held "Sales" and the choice is
        // cancelled, chosen is "Sales" again; otherwise it is the name the first fill left in the
        // box.
        const QString chosen = code.isEmpty() ? before : Cbb_sDeptValue->currentText();
        // The list goes back to plain names, as the other department lists.
        QString unused;
        LookupComboFill::fill(Cbb_sDeptValue, ModuleNo, 6047, LookupFill::AllNames, false, unused);
        // Has to follow the second fill, which rebuilds the list; set any earlier, the chosen name
        // could be lost.
        Cbb_sDeptValue->setEditText(chosen);
    });
    // The linked assignment is picked among those still open, and its
    // subject shown; the subject stays an ordinary edit whose text is saved
    // as typed, without touching the link.
    parentLink(Module::WorkAssignment, -1);
    linkedField(Edt_sArranwork, Module::WorkAssignment, QStringLiteral("tlarranwork"), QStringLiteral("sName"));
    // Comes after linkedField() so that this call has the last word on whether the subject can be
    // typed in.
    Edt_sArranwork->setReadOnly(false);
    recordPicker(SBtn_sArranwork, Edt_sArranwork, AssignmentLink::pick());
}
