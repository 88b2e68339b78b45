/*
 * Builds the form for one approval document, binds its widgets to table columns and applies the
 * decisions of ApprovalFlow to them. document() copies the widgets into a plain structure, from
 * which afterLoad derives the parts the current user may change. On a save, checkBeforeSave has
 * the flow work out the result and keeps it in m_outcome; beforeWrite, afterSave and
 * afterSaveMessages all read it from there, so they need a checkBeforeSave that returned true
 * before them.
 */
#include "approvaldocumenteditor.h"

#include "captionrow.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <clickwatcher.h>
#include <clock.h>
#include <dialogs.h>
#include <optionaldateedit.h>
#include <reportdocument.h>
#include <session.h>

namespace {
// addItems on an empty box selects the first entry, so the index is set back to -1; otherwise a
// verdict list would read 同意 before anybody had decided. At -1 the text is empty, which
// ApprovalFlow takes as no verdict yet.
QComboBox *fixedList(QWidget *parent, const QStringList &items)
{
    auto *c = new QComboBox(parent);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return c;
}

QLabel *unit(QWidget *parent)
{
    return new QLabel(QStringLiteral("元"), parent);
}
} // namespace

ApprovalDocumentEditor::ApprovalDocumentEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tloffercondoc"), Module::ApprovalDocument, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEditofferconfdoc"));
    setWindowTitle(QStringLiteral("呈批文件"));
    Sbtn_sSortName->setObjectName(QStringLiteral("Sbtn_sSortNamet"));

    // The state and the category above the form; only a save moves the state.
    Cbb_sHabitus = fixedList(this, ApprovalFlow::states());
    Cbb_sHabitus->setObjectName(QStringLiteral("Cbb_sHabitus"));
    Cbb_sHabitus->setEnabled(false);
    QWidget *panel1 = CaptionRow::make(this, QStringLiteral("Panel1"),
                                       {{QStringLiteral("状  态:"), Cbb_sHabitus},
                                        {QStringLiteral("类  别:"), Cbb_sSortName, Sbtn_sSortName, 1}});

    panelTitle(QStringLiteral("呈 批 文 件"), 6);
    // The boxes cover grid rows 1 to 5, 6 to 7 and 8 to 9, matching the rows in the placeField
    // calls below; a row added to one part shifts everything after it. They are made before the
    // fields because Qt stacks later siblings on top: made afterwards, they would lie over the
    // fields and catch their clicks.
    Pnl_sLMoffer = section(QStringLiteral("Pnl_sLMoffer"), 1, 5);
    Pnl_smidstconlm = section(QStringLiteral("Pnl_smidstconlm"), 6, 2);
    Pnl_slastConLm = section(QStringLiteral("Pnl_slastConLm"), 8, 2);

    // The submitter's part.
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编号:"), 1, 0);
    placeField(DTP_dDate = panelDate(), QStringLiteral("DTP_dDate"), QStringLiteral("日期:"), 1, 1);
    placeField(Cbb_sPri = fixedList(Pnl_Print, {}), QStringLiteral("Cbb_sPri"), QStringLiteral("紧急度:"), 1, 2);
    placeField(Cbb_sName = panelList(), QStringLiteral("Cbb_sName"), QStringLiteral("主题:"), 2, 0, 3,
               Sbtn_sName = dotsButton(QStringLiteral("Sbtn_sName")));
    placeField(Edt_sLMoffer = panelEdit(), QStringLiteral("Edt_sLMoffer"), QStringLiteral("呈批人:"), 3, 0, 1,
               Sbtn_sLMoffer = dotsButton(QStringLiteral("Sbtn_sLMoffer")));
    placeField(Cbb_sDeptoffer = panelList(), QStringLiteral("Cbb_sDeptoffer"), QStringLiteral("部门:"), 3, 1);
    placeField(Cbb_sTitleoffer = panelList(), QStringLiteral("Cbb_sTitleoffer"), QStringLiteral("职务:"), 3, 2, 1,
               Sbtn_sTitleoffer = dotsButton(QStringLiteral("Sbtn_sTitleoffer")));
    placeField(Edt_sLmConfirm = panelList(), QStringLiteral("Edt_sLmConfirm"), QStringLiteral("批阅人:"), 4, 0, 1,
               SBtn_sLmConfirm = dotsButton(QStringLiteral("SBtn_sLmConfirm")));
    placeField(Cbb_sDeptConfirm = panelList(), QStringLiteral("Cbb_sDeptConfirm"), QStringLiteral("部门:"), 4, 1);
    placeField(Cbb_sTitleConfirm = panelList(), QStringLiteral("Cbb_sTitleConfirm"), QStringLiteral("职务:"), 4, 2, 1,
               Sbtn_sTitleConfirm = dotsButton(QStringLiteral("Sbtn_sTitleConfirm")));
    placeField(Edt_soffercc = panelEdit(), QStringLiteral("Edt_soffercc"), QStringLiteral("抄送:"), 5, 0, 2,
               SBtn_soffercc = dotsButton(QStringLiteral("SBtn_soffercc")));
    placeField(Edt_foffmoney = panelEdit(), QStringLiteral("Edt_foffmoney"), QStringLiteral("呈批金额:"), 5, 2, 1,
               unit(Pnl_Print));
    // The first review.
    placeField(Edt_smidstconlm = panelList(), QStringLiteral("Edt_smidstconlm"), QStringLiteral("初审人:"), 6, 0, 1,
               SBtn_smidstconlm = dotsButton(QStringLiteral("SBtn_smidstconlm")));
    placeField(DTP_smidstCondate = panelDate(), QStringLiteral("DTP_smidstCondate"), QStringLiteral("初审日期:"), 6, 1);
    // ApprovalFlow::save compares the verdict with these same two texts. If the wording changes,
    // verdicts already stored no longer match.
    placeField(CBB_sMidResult = fixedList(Pnl_Print, {ApprovalFlow::agreed(), ApprovalFlow::disagreed()}),
               QStringLiteral("CBB_sMidResult"), QStringLiteral("初审结果:"), 6, 2, 1,
               SBtn_sMidResult = dotsButton(QStringLiteral("SBtn_sMidResult")));
    placeField(Cbb_smidstconfirm = panelList(), QStringLiteral("Cbb_smidstconfirm"), QStringLiteral("初审批示:"), 7, 0, 3,
               Sbtn_smidstconfirm = dotsButton(QStringLiteral("Sbtn_smidstconfirm")));
    // The final review.
    placeField(Edt_slastConLm = panelEdit(), QStringLiteral("Edt_slastConLm"), QStringLiteral("终审人:"), 8, 0);
    placeField(DTP_slastCondate = panelDate(), QStringLiteral("DTP_slastCondate"), QStringLiteral("终审日期:"), 8, 1);
    placeField(CBB_slastResult = fixedList(Pnl_Print, {ApprovalFlow::agreed(), ApprovalFlow::disagreed()}),
               QStringLiteral("CBB_slastResult"), QStringLiteral("终审结果:"), 8, 2, 1,
               Sbtn_slastResult = dotsButton(QStringLiteral("Sbtn_slastResult")));
    placeField(Cbb_sLastconfirm = panelList(), QStringLiteral("Cbb_sLastconfirm"), QStringLiteral("终审批示:"), 9, 0, 2,
               Sbtn_sLastconfirm = dotsButton(QStringLiteral("Sbtn_sLastconfirm")));
    placeField(Edt_fconmoney = panelEdit(), QStringLiteral("Edt_fconmoney"), QStringLiteral("批准金额:"), 9, 2, 1,
               unit(Pnl_Print));
    placeField(Cbb_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("Cbb_sMemo"), QStringLiteral("备注:"), 10, 0, 3);
    Cbb_sMemo->setMaximumHeight(48);
    // Hidden, the label takes no room in the layout; panelReport shows it only while the form is
    // drawn. Word wrap lets long content grow downwards instead of widening the panel.
    LV_Print = new QLabel(Pnl_Print);
    LV_Print->setObjectName(QStringLiteral("LV_Print"));
    LV_Print->setWordWrap(true);
    LV_Print->hide();
    panelGrid()->addWidget(LV_Print, 11, 0, 1, 6);
    // The final reviewer is always the reviewer; the reviewers are chosen in
    // their lists, and the verdicts have two fixed answers.
    Edt_slastConLm->setEnabled(false);
    for (QToolButton *b : {SBtn_sLmConfirm, SBtn_smidstconlm, SBtn_sMidResult, Sbtn_slastResult})
        b->setEnabled(false);
    for (QToolButton *b : {Sbtn_sTitleoffer, Sbtn_sTitleConfirm, SBtn_sMidResult, Sbtn_slastResult})
        b->hide();
    // The fields that decide the way of the document stand out.
    for (QWidget *w : std::initializer_list<QWidget *>{Edt_slastConLm, Edt_smidstconlm, Edt_sLmConfirm, Cbb_sPri})
        w->setStyleSheet(QStringLiteral("background-color:#ffff80;"));

    // The content box is a child of the editor, not of Pnl_Print, so greying the panel does not
    // reach it; its lock comes through the submitter's role part. For the same reason a print of
    // the panel needs the copy in LV_Print.
    Cbb_soffermemo = new QPlainTextEdit(this);
    Cbb_soffermemo->setObjectName(QStringLiteral("Cbb_soffermemo"));
    auto *contentCaption = new QLabel(QStringLiteral("呈批内容:"), this);
    contentCaption->setBuddy(Cbb_soffermemo);
    body()->addWidget(panel1);
    body()->addWidget(Pnl_Print);
    body()->addWidget(contentCaption);
    body()->addWidget(Cbb_soffermemo, 1);
    body()->addWidget(attachmentPanel());
    // Beside the files a double-click asks for the party before the saved
    // document (the button and the menu ask the other way round).
    ClickWatcher::onDoubleClick(lvAtt, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *item) {
        // item is null for a double-click beside the files, which means adding one.
        // attachmentAllowed shows the refusal itself, so nothing more is said here.
        if (item || attachmentAllowed(AttachCommand::Add))
            lvAttDblClick(item);
    });
    autoMessageBox(QStringLiteral("自动发消息"));
    resize(603, 632);

    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("sLMoffer"), Edt_sLMoffer).currentUser();
    field(QStringLiteral("sDeptoffer"), Cbb_sDeptoffer);
    field(QStringLiteral("sTitleoffer"), Cbb_sTitleoffer);
    field(QStringLiteral("sLmConfirm"), Edt_sLmConfirm);
    field(QStringLiteral("sDeptConfirm"), Cbb_sDeptConfirm);
    field(QStringLiteral("sTitleConfirm"), Cbb_sTitleConfirm);
    field(QStringLiteral("soffercc"), Edt_soffercc);
    field(QStringLiteral("soffermemo"), Cbb_soffermemo);
    field(QStringLiteral("sLastconfirm"), Cbb_sLastconfirm);
    field(QStringLiteral("slastConLm"), Edt_slastConLm);
    field(QStringLiteral("smidstconfirm"), Cbb_smidstconfirm);
    field(QStringLiteral("smidstconlm"), Edt_smidstconlm);
    field(QStringLiteral("slastCondate"), DTP_slastCondate).kind(RecordField::Date);
    field(QStringLiteral("smidstCondate"), DTP_smidstCondate).kind(RecordField::Date);
    field(QStringLiteral("sPri"), Cbb_sPri).startsAs(QStringLiteral("一般"));
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    // This is only the starting value: the first save sets the state from the reviewers, so a
    // document without a first reviewer is stored as 待终审 although the form began with 待初审.
    field(QStringLiteral("sHabitus"), Cbb_sHabitus).startsAs(ApprovalFlow::waitingFirst());
    field(QStringLiteral("sMidResult"), CBB_sMidResult);
    field(QStringLiteral("slastResult"), CBB_slastResult);
    // The starting 0 is also what ApprovalFlow::amountQuestion looks for when the reviewer agrees
    // without entering an approved amount.
    field(QStringLiteral("fconmoney"), Edt_fconmoney).title(QStringLiteral("批准金额")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("foffmoney"), Edt_foffmoney).title(QStringLiteral("呈批金额")).startsAs(QStringLiteral("0")).money();

    lookup(Cbb_sName, 6151, Sbtn_sName);
    lookup(Cbb_sLastconfirm, 6152, Sbtn_sLastconfirm);
    lookup(Cbb_smidstconfirm, 6153, Sbtn_smidstconfirm);
    lookup(Cbb_sTitleoffer, 6053, Sbtn_sTitleoffer);
    lookup(Cbb_sTitleConfirm, 6053, Sbtn_sTitleConfirm);
    lookup(Cbb_sDeptoffer, 6047, nullptr, true, LookupFill::AllNames);
    lookup(Cbb_sDeptConfirm, 6047, nullptr, true, LookupFill::AllNames);
    lookup(Cbb_sPri, -3003);
    userCombo(Edt_sLmConfirm);
    userCombo(Edt_smidstconlm);
    userPicker(SBtn_soffercc, Edt_soffercc, 8);
    userPicker(Sbtn_sLMoffer, Edt_sLMoffer, 1);
    // QComboBox::lineEdit() is null unless the box is editable, so both reviewer lists must be
    // editable by this point.
    userPicker(SBtn_sLmConfirm, Edt_sLmConfirm->lineEdit(), 1);
    userPicker(SBtn_smidstconlm, Edt_smidstconlm->lineEdit(), 1);
    numericKeys(Edt_foffmoney, true, true);
    numericKeys(Edt_fconmoney, true, true);
    Edt_sLMoffer->setReadOnly(true);
    Edt_soffercc->setReadOnly(true);
    // The final reviewer follows the reviewer one way, on each change of the text. document()
    // reads Edt_sLmConfirm, while attachmentAllowed and the column slastConLm use this copy.
    connect(Edt_sLmConfirm, &QComboBox::editTextChanged, Edt_slastConLm, &QLineEdit::setText);

    // The remarks below the reviews belong to no party's part: every party
    // may add to them, a reader may not.
    rolePart(ApprovalFlow::SubmitterPart,
             {DTP_dDate, Cbb_sPri, Cbb_sName, Sbtn_sName, Edt_sLMoffer, Sbtn_sLMoffer, Cbb_sDeptoffer, Cbb_sTitleoffer,
              Edt_sLmConfirm, Cbb_sDeptConfirm, Cbb_sTitleConfirm, Edt_soffercc, SBtn_soffercc, Edt_foffmoney,
              Cbb_soffermemo, Edt_sNo});
    // The first reviewer's name is a part of its own because accessOf starts from 1 | 2 | 4 = 7
    // and so never opens part 8; afterNewRecord does, with 1 | 8 = 9.
    rolePart(ApprovalFlow::FirstReviewerPart, {Edt_smidstconlm});
    rolePart(ApprovalFlow::FirstReviewPart,
             {DTP_smidstCondate, CBB_sMidResult, Cbb_smidstconfirm, Sbtn_smidstconfirm});
    rolePart(ApprovalFlow::FinalReviewPart,
             {DTP_slastCondate, CBB_slastResult, Cbb_sLastconfirm, Sbtn_sLastconfirm, Edt_fconmoney});

    setNewRecordMark(0);
    setSaveReport(SaveReport::Silent);
    setResultOnSave(true);
    setBlankNumberKept(true);
}

QFrame *ApprovalDocumentEditor::section(const QString &name, int firstRow, int rows)
{
    // A box behind the rows of one party's part, as on the printed form.
    auto *f = new QFrame(Pnl_Print);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    panelGrid()->addWidget(f, firstRow, 0, rows, 6);
    return f;
}

// Reads the widgets as they stand, saved or not. Only the number and the subject are trimmed here;
// names, state, verdicts and amounts are passed on as they are, and ApprovalFlow trims them where
// it compares them.
ApprovalFlow::Document ApprovalDocumentEditor::document() const
{
    ApprovalFlow::Document d;
    d.number = Edt_sNo->text().trimmed();
    d.subject = Cbb_sName->currentText().trimmed();
    d.date = DTP_dDate->optionalDate();
    d.submitter = Edt_sLMoffer->text();
    d.firstReviewer = Edt_smidstconlm->currentText();
    d.reviewer = Edt_sLmConfirm->currentText();
    d.copyTo = Edt_soffercc->text();
    d.state = Cbb_sHabitus->currentText();
    d.firstResult = CBB_sMidResult->currentText();
    d.finalResult = CBB_slastResult->currentText();
    d.asked = Edt_foffmoney->text();
    d.approved = Edt_fconmoney->text();
    d.firstReviewed = DTP_smidstCondate->optionalDate();
    d.finalReviewed = DTP_slastCondate->optionalDate();
    return d;
}

void ApprovalDocumentEditor::afterNewRecord()
{
    // The reviews are entered in a saved document opened anew.
    openParts(ApprovalFlow::SubmitterPart | ApprovalFlow::FirstReviewerPart);
    // A document opened earlier by a mere reader leaves the panel disabled, so it is enabled again
    // here.
    Pnl_Print->setEnabled(true);
    LV_Print->clear();
}

// The rights are worked out from the widgets through document(), not from row, so the form must
// already be filled when this runs. Example: a submitter with no other role whose document has a
// verdict gets open = 0 but mayWrite = true, so the panel stays enabled for his remarks. A copy-to
// user gets 0 and false.
void ApprovalDocumentEditor::afterLoad(const QVariantMap &row)
{
    Q_UNUSED(row)
    const ApprovalFlow::Access a = ApprovalFlow::accessOf(document(), session().CurrentUserName);
    openParts(a.open, a.mayWrite);
    // A reader sees the form as it stands, greyed.
    Pnl_Print->setEnabled(a.mayWrite);
}

// The order matters: a refusal ends the save before any question is put, the amount question may
// still stop it, and only then is the outcome computed. Nothing is written here. A stopped save
// leaves m_outcome as it was.
bool ApprovalDocumentEditor::checkBeforeSave()
{
    const ApprovalFlow::Document d = document();
    const QString user = session().CurrentUserName;
    const QString refusal = ApprovalFlow::refusal(d, user, isNewRecord());
    if (!refusal.isEmpty()) {
        Dialogs::info(refusal);
        return false;
    }
    bool copyAsked = false;
    const QString question = ApprovalFlow::amountQuestion(d, user, isNewRecord());
    if (!question.isEmpty()) {
        switch (Dialogs::askYesNoCancel(question, QStringLiteral("提示:"))) {
        // Yes copies the asked amount into the approved one, No saves with the 0 that stands
        // there, and any other answer stops the save.
        case DialogCall::Yes:
            copyAsked = true;
            break;
        case DialogCall::No:
            break;
        default:
            Dialogs::info(QStringLiteral("保存失败!"));
            return false;
        }
    }
    m_outcome = ApprovalFlow::save(d, user, isNewRecord(), copyAsked, Clock::today());
    return true;
}

// Puts the outcome into the values to be written. The widgets still show what the user left there,
// for example the state 待初审 while d.state is already 待终审, so these columns must come from
// m_outcome and not from the form.
void ApprovalDocumentEditor::beforeWrite(RecordSave &save)
{
    const ApprovalFlow::Document &d = m_outcome.document;
    // No first reviewer and no verdict yet are stored as empty texts, as
    // the lists and the reports look for them.
    const auto text = [](const QString &s) { return s.isNull() ? QStringLiteral("") : s; };
    save.values.insert(QStringLiteral("sHabitus"), d.state);
    // In SQL a comparison with an empty text does not find NULL, hence the conversion of null
    // strings.
    save.values.insert(QStringLiteral("smidstconlm"), text(d.firstReviewer));
    save.values.insert(QStringLiteral("sMidResult"), text(d.firstResult));
    save.values.insert(QStringLiteral("slastResult"), text(d.finalResult));
    save.values.insert(QStringLiteral("smidstCondate"), d.firstReviewed);
    save.values.insert(QStringLiteral("slastCondate"), d.finalReviewed);
    save.values.insert(QStringLiteral("fconmoney"), d.approved);
}

// Brings the form in line with what was written, without loading it again. The verdicts are left
// out because ApprovalFlow::save does not change them; the first reviewer is included because the
// save blanks him when he is also the reviewer. The last call keeps the open parts but passes
// false for writing.
void ApprovalDocumentEditor::afterSave(bool inserted)
{
    Q_UNUSED(inserted)
    const ApprovalFlow::Document &d = m_outcome.document;
    Cbb_sHabitus->setCurrentIndex(Cbb_sHabitus->findText(d.state));
    Edt_smidstconlm->setEditText(d.firstReviewer);
    DTP_smidstCondate->setOptionalDate(d.firstReviewed);
    DTP_slastCondate->setOptionalDate(d.finalReviewed);
    Edt_fconmoney->setText(d.approved);
    // A further change is made in the document opened anew (or a new one).
    openParts(openedParts(), false);
}

// The texts were composed together with the values written, so they agree with them even though
// the form has been refreshed since.
QList<RecordEditor::Message> ApprovalDocumentEditor::afterSaveMessages() const
{
    return m_outcome.notes;
}

// The submitter and the two reviewers may change the files whatever the state of the document; a
// copy-to user is refused. Any command other than Add gets the wording for deleting.
bool ApprovalDocumentEditor::attachmentAllowed(int command)
{
    const QString user = session().CurrentUserName;
    if (user == Edt_sLMoffer->text() || user == Edt_smidstconlm->currentText() || user == Edt_slastConLm->text())
        return true;
    Dialogs::info(command == AttachCommand::Add ? QStringLiteral("您不能添加此呈批的附件")
                                                : QStringLiteral("您不能删除此呈批的附件"));
    return false;
}

// The content is lent to LV_Print just for the drawing. activate() lays the panel out at once; Qt
// would otherwise do so later from the event loop, and the label would be drawn with its old
// geometry. It may be hidden only after the drawing.
ReportDocument ApprovalDocumentEditor::panelReport()
{
    // The content prints inside the form, below its fields.
    LV_Print->setText(Cbb_soffermemo->toPlainText());
    LV_Print->show();
    Pnl_Print->layout()->activate();
    ReportDocument doc = drawnPanelReport();
    LV_Print->hide();
    return doc;
}
