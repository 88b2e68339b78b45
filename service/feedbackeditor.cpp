/*
 * Builds the form for one piece of customer feedback and binds its widgets to the columns of
 * tllawsuit, leaving loading and storing to ServiceEditor. What a save does to the status, and
 * whom it tells, is worked out by FeedbackFlow: the editor copies widget texts into a Facts, puts
 * the flow's questions to the user and writes the resulting status back into the status box before
 * the record is stored. The partner is held twice, as a link under one of three modules and as
 * plain texts in the form, so picking a partner has to update both.
 */
#include "feedbackeditor.h"

#include "feedbackflow.h"
#include "servicemodules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <clock.h>
#include <coremodules.h>
#include <dialogs.h>
#include <optionaldateedit.h>
#include <printheader.h>
#include <session.h>
#include <tuple>

FeedbackEditor::FeedbackEditor(QWidget *parent)
    : ServiceEditor(QStringLiteral("tllawsuit"), Module::Feedback, parent)
{
    setObjectName(QStringLiteral("FmEdittllawsuit"));
    setWindowTitle(QStringLiteral("编辑"));
    // The panel must be built before the first field() call: the bindings below take the widget
    // pointers that buildPanel() sets, and until then these are null.
    buildPanel();

    field(QStringLiteral("shabitus"), Cbb_shabitus).startsAs(FeedbackFlow::accepted());
    field(QStringLiteral("sImport"), Cbb_sImport).startsAs(QStringLiteral("一般"));
    field(QStringLiteral("sPri"), Cbb_sPri).startsAs(QStringLiteral("一般"));
    field(QStringLiteral("dDate"), DTP_dDate).withTime(DTP_dDateTime);
    field(QStringLiteral("sName"), Cbb_sName).title(QStringLiteral("反馈主题"));
    field(QStringLiteral("sLSType"), Cbb_sLSType);
    field(QStringLiteral("sEmLM"), Edt_sEmLM).currentUser();
    field(QStringLiteral("sCustCom"), Edt_sCustCom);
    field(QStringLiteral("sCustLM"), Edt_sCustLM);
    field(QStringLiteral("sReserve1"), Edt_sReserve1);
    // The column names mislead here: dbegls holds when the feedback was given and dEndls when a
    // solution is expected, as the panel's labels say.
    field(QStringLiteral("dbegls"), DTP_dbegls).withTime(DTP_dbeglsTime);
    field(QStringLiteral("dEndls"), DTP_dEndls).withTime(DTP_dEndlsTime);
    field(QStringLiteral("sDeptBylaw"), Cbb_sDeptBylaw);
    field(QStringLiteral("sEmByLaw"), Edt_sEmByLaw);
    field(QStringLiteral("sReslw"), Cbb_sReslw);
    field(QStringLiteral("sEmdealw"), Edt_sEmdealw);
    field(QStringLiteral("dDealw"), DTP_dDealw).withTime(DTP_dDealwTime);
    field(QStringLiteral("fDealw"), Edt_fDealw).title(QStringLiteral("处理费用")).startsAs(QStringLiteral("0")).money();
    // The three "relap" columns belong to the revisit: its result, its time and the person who
    // made it.
    field(QStringLiteral("srelapse"), Cbb_srelapse);
    field(QStringLiteral("drelapse"), DTP_drelapse).withTime(DTP_drelapseTime);
    field(QStringLiteral("sEmrelap"), Edt_sEmrelap);
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    // A feedback may belong to any of three kinds of partner, so all three links are registered;
    // pickPartner() leaves at most one of them set.
    parentLink(Module::Customer);
    parentLink(Module::Dealer);
    parentLink(Module::Supplier);
    autoMessageBox();
    connect(Sbtn_sCustCom, &QToolButton::clicked, this, &FeedbackEditor::pickPartner);
}

// Lays the form out from top to bottom with fixed grid rows, from the print header down to the
// attachments in row 18. A field inserted in between means renumbering everything below it,
// including the stretch row.
void FeedbackEditor::buildPanel()
{
    using namespace ServiceLists;
    auto *settings = new QLabel(QStringLiteral("设置："), this);
    settings->setObjectName(QStringLiteral("Lbl_Settings"));
    // Both buttons have to exist before the grid is filled, since the subject and channel lists
    // below are handed these buttons, while other lists only give a name for theirs. The settings
    // label is placed by looking up the first button's position in the row.
    Sbtn_sName = addToolButton(QStringLiteral("Sbtn_sName"), QStringLiteral("反馈主题"));
    Sbtn_sLSType = addToolButton(QStringLiteral("Sbtn_sLSType"), QStringLiteral("反馈方式"));
    if (auto *row = qobject_cast<QBoxLayout *>(Pnl_Topc->layout()))
        row->insertWidget(row->indexOf(Sbtn_sName), settings);

    QGridLayout *grid = panelGrid();
    header = new PrintHeader(Pnl_Print, grid, 0, 4, QStringLiteral("用户反馈单"), QString(), QStringLiteral("Edt_FaxFrom"));
    Cbb_sName = listField("Cbb_sName", "反馈主题:", 2, 0, FeedbackSubjects, static_cast<QAbstractButton *>(Sbtn_sName), 2);
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 3, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编号:"), 3, 1);
    Cbb_shabitus = listField("Cbb_shabitus", "状态:", 4, 0, FeedbackStates, "Sbtn_shabitus");
    Cbb_sLSType = listField("Cbb_sLSType", "反馈方式:", 4, 1, FeedbackChannels, static_cast<QAbstractButton *>(Sbtn_sLSType));
    Cbb_sImport = listField("Cbb_sImport", "重要:", 5, 0, Importance);
    Cbb_sPri = listField("Cbb_sPri", "紧急:", 5, 1, Urgency);
    Edt_sCustCom = new QLineEdit(Pnl_Print);
    Sbtn_sCustCom = dotsButton(QStringLiteral("Sbtn_sCustCom"));
    placeField(Edt_sCustCom, QStringLiteral("Edt_sCustCom"), QStringLiteral("反馈单位:"), 6, 0, 1, Sbtn_sCustCom);
    Edt_sCustLM = textField("Edt_sCustLM", "反馈人:", 6, 1);
    Edt_sReserve1 = textField("Edt_sReserve1", "电话:", 7, 0);
    Edt_sEmLM = personField("Edt_sEmLM", "受理人:", 7, 1, "Sbtn_sUser");
    const DateTime accepted = dateTimeField("DTP_dDate", "DTP_dDateTime", "受理时间：", 8, 0, false);
    DTP_dDate = accepted.date;
    DTP_dDateTime = accepted.time;
    const DateTime given = dateTimeField("DTP_dbegls", "DTP_dbeglsTime", "反馈时间:", 8, 1, false);
    DTP_dbegls = given.date;
    DTP_dbeglsTime = given.time;
    const DateTime expected = dateTimeField("DTP_dEndls", "DTP_dEndlsTime", "期望解决时间:", 9, 0, false);
    DTP_dEndls = expected.date;
    DTP_dEndlsTime = expected.time;
    Cbb_sDeptBylaw = new QComboBox(Pnl_Print);
    Cbb_sDeptBylaw->setEditable(true);
    placeField(Cbb_sDeptBylaw, QStringLiteral("Cbb_sDeptBylaw"), QStringLiteral("相关部门:"), 9, 1);
    lookup(Cbb_sDeptBylaw, Departments, nullptr, true, LookupFill::AllNames);
    Edt_sEmByLaw = personField("Edt_sEmByLaw", "相关人员:", 10, 0, "SBtn_sEmByLaw");

    sectionTitle("Lbl_Handling", "处理", 11);
    Cbb_sReslw = listField("Cbb_sReslw", "处理结果:", 12, 0, FeedbackResults, "Sbtn_sReslw");
    Edt_sEmdealw = personField("Edt_sEmdealw", "处理人:", 12, 1, "Sbtn_sEmdealw");
    const DateTime handled = dateTimeField("DTP_dDealw", "DTP_dDealwTime", "处理时间:", 13, 0, true);
    DTP_dDealw = handled.date;
    DTP_dDealwTime = handled.time;
    Edt_fDealw = textField("Edt_fDealw", "处理费用:", 13, 1);
    numericKeys(Edt_fDealw);

    sectionTitle("Lbl_Revisit", "回访", 14);
    Cbb_srelapse = listField("Cbb_srelapse", "回访结果:", 15, 0, FeedbackRevisitResults, "Sbtn_srelapse");
    Edt_sEmrelap = personField("Edt_sEmrelap", "回访人:", 15, 1, "SBtn_sEmrelap");
    const DateTime revisited = dateTimeField("DTP_drelapse", "DTP_drelapseTime", "回访时间:", 16, 0, true);
    DTP_drelapse = revisited.date;
    DTP_drelapseTime = revisited.time;

    Cbb_sMemo = new QPlainTextEdit(Pnl_Print);
    placeField(Cbb_sMemo, QStringLiteral("Cbb_sMemo"), QStringLiteral("备注说明:"), 17, 0, 2);
    // Row 17 is the memo; as the one row given a stretch here, it takes the spare height when the
    // window grows.
    grid->setRowStretch(17, 1);
    grid->addWidget(attachmentPanel(), 18, 0, 1, 4);
    body()->addWidget(Pnl_Print, 1);
    resize(700, 780);
}

void FeedbackEditor::fillPartnerInfo(int partnerId, int partnerModule, bool phoneToo)
{
    // A partner that cannot be read leaves the texts in the form as they are, rather than blanking
    // them.
    const std::optional<Partner> p = partnerOf(partnerModule, partnerId);
    if (!p)
        return;
    Edt_sCustCom->setText(p->name);
    Edt_sCustLM->setText(p->contact);
    if (phoneToo)
        Edt_sReserve1->setText(p->phone);
}

void FeedbackEditor::pickPartner()
{
    // Besides the id, the pick reports the module of the list in use, as the user may have chosen
    // a dealer or supplier instead of a customer. A module without a partner table counts as
    // Customer.
    const Picked p = pickRecord({Module::Customer, QStringLiteral("单位名称,主联系人,电话,拼音码"),
                                 QStringLiteral("sName,sMainlm,sPhone,sSpelling"), {}, {}, {}, 0, QStringLiteral("0,1,2")});
    // The list in use decides the link, the others are let go; a cancelled
    // pick keeps the texts and links no partner.
    const int kind = partnerTable(p.moduleNo).isEmpty() ? int(Module::Customer) : p.moduleNo;
    // Each of the three links is written, so that no link of an earlier choice survives. Picking
    // dealer 7, for instance, sets Dealer to 7 and both Customer and Supplier to -1; a cancelled
    // pick sets all three to -1.
    for (int m : {Module::Customer, Module::Dealer, Module::Supplier})
        setParentId(m, m == kind && p.id > 0 ? p.id : -1);
    // Name, contact and phone come from the partner's row, never from the
    // picked texts (a name may hold a comma).
    if (p.id > 0)
        fillPartnerInfo(p.id, kind, true);
}

void FeedbackEditor::afterNewRecord()
{
    // The clock is read once, so the three times agree with each other: a feedback opened on 5
    // March at 10:15 is accepted and given at that moment and expected to be solved on 6 March at
    // 10:15. Handling and revisit times are not touched, as those steps are still to come.
    const QDateTime now = Clock::now();
    for (auto [date, time, at] : {std::tuple{DTP_dDate, DTP_dDateTime, now}, std::tuple{DTP_dbegls, DTP_dbeglsTime, now},
                                  std::tuple{DTP_dEndls, DTP_dEndlsTime, now.addDays(1)}}) {
        date->setDate(at.date());
        time->setTime(at.time());
    }
    for (int m : {Module::Customer, Module::Dealer, Module::Supplier}) {
        // Reached with a link when the new record already belongs to a partner. The phone is left
        // alone here, because phoneToo keeps its default of false.
        if (parentId(m) > 0)
            fillPartnerInfo(parentId(m), m);
    }
}

// Runs the current user's steps in order and lets each one move the status. A missing subject,
// status or step result stops the save; an unanswered question does not.
bool FeedbackEditor::checkBeforeSave()
{
    if (!subjectAndStatusGiven(Cbb_sName, Cbb_shabitus))
        return false;
    FeedbackFlow::Facts f;
    f.handler = Edt_sEmdealw->text();
    f.revisitor = Edt_sEmrelap->text();
    f.handlingResult = Cbb_sReslw->currentText();
    f.revisitResult = Cbb_srelapse->currentText();
    // The list is empty for a user who is neither handler nor revisitor; then nothing is asked and
    // the status goes through as it stands in the box.
    for (FeedbackFlow::Step step : FeedbackFlow::stepsOf(f, session().CurrentUserName)) {
        const QString missing = FeedbackFlow::missingResult(step, f);
        if (!missing.isEmpty()) {
            Dialogs::info(missing);
            return false;
        }
        // Read again for each step, because the step before may have changed it. If one user is
        // both handler and revisitor, Yes to the first question gives handledToRevisit(), which
        // makes the revisit ask in turn; No gives handledDone(), and the revisit asks nothing.
        const QString status = Cbb_shabitus->currentText();
        const QString question = FeedbackFlow::question(step, status);
        if (question.isEmpty())
            continue;
        const DialogCall::Answer a = Dialogs::askYesNoCancel(question);
        // Whatever is neither Yes nor No counts as Cancel, for which next() returns the status
        // unchanged, and the loop carries on.
        const FeedbackFlow::Answer answer = a == DialogCall::Yes  ? FeedbackFlow::Yes
                                            : a == DialogCall::No ? FeedbackFlow::No
                                                                  : FeedbackFlow::Cancel;
        Cbb_shabitus->setEditText(FeedbackFlow::next(step, status, answer));
    }
    return true;
}

// Collects the form's texts for the note; FeedbackFlow picks the receivers and the time to mention
// from the role the current user has in this feedback.
RecordEditor::Message FeedbackEditor::afterSaveMessage() const
{
    // Gives an empty text for a date widget that can be empty and is, so that the note does not
    // quote a day nobody entered. A plain date edit always holds a date, and its text is used
    // directly.
    const auto shown = [](QDateEdit *d, QTimeEdit *t) {
        const auto *o = qobject_cast<OptionalDateEdit *>(d);
        return o && o->isEmpty() ? QString() : d->text() + t->text();
    };
    FeedbackFlow::Facts f;
    f.status = Cbb_shabitus->currentText();
    f.subject = Cbb_sName->currentText();
    f.acceptor = Edt_sEmLM->text();
    f.handler = Edt_sEmdealw->text();
    f.revisitor = Edt_sEmrelap->text();
    f.concerned = Edt_sEmByLaw->text();
    f.acceptedAt = QDateTime(DTP_dDate->date(), DTP_dDateTime->time()).toString(QStringLiteral("yy-MM-dd hh:mm"));
    f.handledAt = shown(DTP_dDealw, DTP_dDealwTime);
    f.revisitedAt = shown(DTP_drelapse, DTP_drelapseTime);
    f.partner = Edt_sCustCom->text();
    f.person = Edt_sCustLM->text();
    const FeedbackFlow::Note n = FeedbackFlow::note(f, session().CurrentUserName);
    return {n.receivers, n.text, QStringLiteral("用户反馈单"), true};
}
