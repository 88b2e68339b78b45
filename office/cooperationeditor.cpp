/*
 * Builds the form for a cooperation request and leaves the decisions about it to CooperationRules.
 * request() gathers the boxes into a plain Request. lockState() passes that and the current user
 * to the rules to learn whether the state may be changed, once a new record is started or a stored
 * one is loaded. After a save, afterSaveMessages() passes the same kind of snapshot on to get the
 * messages to send. checkBeforeSave() adds one demand, that a state is given.
 */
#include "cooperationeditor.h"

#include "captionrow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <dialogs.h>
#include <optionaldateedit.h>
#include <session.h>

CooperationEditor::CooperationEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlcooperlit"), Module::Cooperation, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEdittlcooperlit"));
    setWindowTitle(QStringLiteral("协作单"));
    // The state box goes into the row above the form and not through placeField(), so its object
    // name is set by hand.
    Cbb_sHabitus = panelList();
    Cbb_sHabitus->setObjectName(QStringLiteral("Cbb_sHabitus"));
    Sbtn_shabitus = dotsButton(QStringLiteral("Sbtn_shabitus"));
    QWidget *top = CaptionRow::make(this, QStringLiteral("Panel1"),
                                    {{QStringLiteral("类别:"), Cbb_sSortName, Sbtn_sSortName, 1},
                                     {QStringLiteral("状态:"), Cbb_sHabitus, Sbtn_shabitus}});

    // The title takes row 0 of the grid, so the fields start at row 1.
    panelTitle(QStringLiteral("协 作 单"), 4);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编    号:"), 1, 0);
    placeField(DTP_dDate = panelDate(), QStringLiteral("DTP_dDate"), QStringLiteral("日期:"), 1, 1);
    // Importance and priority are plain combo boxes, which by Qt's default accept a choice but no
    // typed text. They have no button beside them either.
    placeField(Cbb_sImport = new QComboBox(Pnl_Print), QStringLiteral("Cbb_sImport"), QStringLiteral("重要度:"), 2, 0);
    placeField(Cbb_sPri = new QComboBox(Pnl_Print), QStringLiteral("Cbb_sPri"), QStringLiteral("优先级:"), 2, 1);
    placeField(Cbb_sName = panelList(), QStringLiteral("Cbb_sName"), QStringLiteral("协作主题:"), 3, 0, 2,
               Sbtn_sName = dotsButton(QStringLiteral("Sbtn_sName")));
    placeField(Edt_sEmcopraspon = panelEdit(), QStringLiteral("Edt_sEmcopraspon"), QStringLiteral("协作发起人："), 4, 0, 1,
               SBtn_sEmcopraspon = dotsButton(QStringLiteral("SBtn_sEmcopraspon")));
    placeField(Cbb_sDeptcopraspon = panelList(), QStringLiteral("Cbb_sDeptcopraspon"), QStringLiteral("发起部门:"), 4, 1,
               1, Sbtn_sDeptcopraspon = dotsButton(QStringLiteral("Sbtn_sDeptcopraspon")));
    placeField(Edt_sEmtakeOn = panelEdit(), QStringLiteral("Edt_sEmtakeOn"), QStringLiteral("协作人:"), 5, 0, 1,
               Sbtn_sEmtakeOn = dotsButton(QStringLiteral("Sbtn_sEmtakeOn")));
    placeField(Cbb_sDepttakeOn = panelList(), QStringLiteral("Cbb_sDepttakeOn"), QStringLiteral("部  门:"), 5, 1, 1,
               Sbtn_sDepttakeOn = dotsButton(QStringLiteral("Sbtn_sDepttakeOn")));
    placeField(CBB_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("CBB_sMemo"), QStringLiteral("[协作内容]"), 6, 0, 2);
    placeField(CBB_sResultEv = panelList(), QStringLiteral("CBB_sResultEv"), QStringLiteral("效果评价:"), 7, 0, 2,
               Sbtn_sResultEv = dotsButton(QStringLiteral("Sbtn_sResultEv")));
    placeField(Edt_sReserve1 = panelEdit(), QStringLiteral("Edt_sReserve1"), QStringLiteral("抄送："), 8, 0, 2,
               Sbtn_sReserve1 = dotsButton(QStringLiteral("Sbtn_sReserve1")));
    Sbtn_sReserve1->setToolTip(QStringLiteral("选择抄送人员，不易过多"));
    // People are chosen with the pickers and not typed, because these names are what request()
    // hands to the rules. Code can still set the text of a read-only box.
    for (QLineEdit *e : {Edt_sEmcopraspon, Edt_sEmtakeOn, Edt_sReserve1})
        e->setReadOnly(true);
    body()->addWidget(top);
    body()->addWidget(Pnl_Print, 1);
    body()->addWidget(attachmentPanel());
    autoMessageBox(QStringLiteral("自动发消息给"));
    resize(603, 600);
    // A request that cannot be read leaves the window empty, without a word.
    setLoadErrorsSilent(true);

    field(QStringLiteral("sEmcopraspon"), Edt_sEmcopraspon).currentUser();
    field(QStringLiteral("sDeptcopraspon"), Cbb_sDeptcopraspon);
    field(QStringLiteral("sEmtakeOn"), Edt_sEmtakeOn);
    field(QStringLiteral("sDepttakeOn"), Cbb_sDepttakeOn);
    field(QStringLiteral("sImport"), Cbb_sImport).startsAs(QStringLiteral("一般"));
    field(QStringLiteral("sPri"), Cbb_sPri).startsAs(QStringLiteral("一般"));
    // The starting state comes from the rules class, so the form and the rules use one and the
    // same text.
    field(QStringLiteral("shabitus"), Cbb_sHabitus).startsAs(CooperationRules::inProgress());
    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), CBB_sMemo);
    field(QStringLiteral("sResultEv"), CBB_sResultEv);
    field(QStringLiteral("sReserve1"), Edt_sReserve1);
    lookup(Cbb_sName, 6506, Sbtn_sName);
    lookup(CBB_sResultEv, 6591, Sbtn_sResultEv);
    lookup(Cbb_sHabitus, 6507, Sbtn_shabitus);
    lookup(Cbb_sImport, -3002);
    lookup(Cbb_sPri, -3003);
    lookup(Cbb_sDeptcopraspon, 6047, Sbtn_sDeptcopraspon, true, LookupFill::AllNames);
    lookup(Cbb_sDepttakeOn, 6047, Sbtn_sDepttakeOn, true, LookupFill::AllNames);
    userPicker(SBtn_sEmcopraspon, Edt_sEmcopraspon, 1);
    userPicker(Sbtn_sEmtakeOn, Edt_sEmtakeOn, 1);
    userPicker(Sbtn_sReserve1, Edt_sReserve1, 8);

    // Groups the state box and its button, so that openParts() in lockState() opens or closes them
    // together.
    rolePart(StatePart, {Cbb_sHabitus, Sbtn_shabitus});
}

// Reads what the boxes show now and not the stored row, so changes that are not yet saved count
// too.
CooperationRules::Request CooperationEditor::request() const
{
    CooperationRules::Request r;
    r.subject = Cbb_sName->currentText();
    r.state = Cbb_sHabitus->currentText();
    // The form has no time of day, so midnight is used. An empty date gives an invalid QDateTime.
    r.date = QDateTime(DTP_dDate->optionalDate(), QTime(0, 0));
    r.requester = Edt_sEmcopraspon->text();
    r.requesterDept = Cbb_sDeptcopraspon->currentText();
    r.undertaker = Edt_sEmtakeOn->text();
    r.undertakerDept = Cbb_sDepttakeOn->currentText();
    r.copyTo = Edt_sReserve1->text();
    return r;
}

// In this class it runs after New and after a load, so changing a person in the open form does not
// by itself open or close the state. Passing 0 leaves the state part closed.
void CooperationEditor::lockState()
{
    openParts(CooperationRules::movesState(request(), session().CurrentUserName) ? StatePart : 0);
}

// Has to run once the start values are in the boxes, since the rules look at the requester and
// state shown there.
void CooperationEditor::afterNewRecord()
{
    lockState();
}

void CooperationEditor::afterLoad(const QVariantMap &row)
{
    // The row is not needed: by now its values are in the boxes, and request() reads them there.
    Q_UNUSED(row)
    lockState();
}

bool CooperationEditor::checkBeforeSave()
{
    // The state has a starting value but can be cleared, and spaces alone count as empty.
    // Returning false stops the save.
    if (Cbb_sHabitus->currentText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先选择状态"));
        return false;
    }
    return true;
}

// Only builds the list and sends nothing itself. It reads the form again, so the boxes must still
// show the saved request when it is called.
QList<RecordEditor::Message> CooperationEditor::afterSaveMessages() const
{
    return CooperationRules::notes(request(), session().CurrentUserName);
}
