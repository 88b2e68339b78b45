/*
 * Builds the front desk form for a visit and fills in what can be known at arrival. The
 * constructor lays out the widgets first and then binds columns, pick lists and buttons to them,
 * since the members are null before that. A picked customer contact reaches the form through
 * takeContact(), which copies the name and company into the visitor boxes. The overrides add the
 * arrival time to a new record, compose a message from the form after saving, and adjust the
 * printed slip.
 */
#include "visitoreditor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <clock.h>
#include <optionaldateedit.h>
#include <reportdocument.h>

#include "frontdesknotes.h"

VisitorEditor::VisitorEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlcomvisit"), Module::Visitor, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEdittlcomvisit"));
    setWindowTitle(QStringLiteral(" 编辑人员来访登记"));
    // Created ahead of the grid because the two date rows below take these boxes as their
    // companion widgets.
    DTP_dBegdateTime = panelTime(QStringLiteral("DTP_dBegdateTime"));
    DTP_dEndTime = panelTime(QStringLiteral("DTP_dEndTime"));
    panelTitle(QStringLiteral("欢迎光临"), 4);
    // Fields start at row 1, as the title set above them takes the top of the panel.
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("登记编号："), 1, 0);
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别："), 1, 1, 1, Sbtn_sSortName);
    placeField(Edt_sCustLm = panelEdit(), QStringLiteral("Edt_sCustLm"), QStringLiteral("来访人员："), 2, 0, 1,
               Sbtn_sCustLm = dotsButton(QStringLiteral("Sbtn_sCustLm")));
    placeField(Edt_sCustCom = panelEdit(), QStringLiteral("Edt_sCustCom"), QStringLiteral("来访单位："), 2, 1);
    placeField(DTP_dbegdate = panelDate(), QStringLiteral("DTP_dbegdate"), QStringLiteral("来访时间："), 3, 0, 1,
               DTP_dBegdateTime);
    placeField(DTP_denddate = panelDate(), QStringLiteral("DTP_denddate"), QStringLiteral("离开时间："), 3, 1, 1, DTP_dEndTime);
    placeField(Cbb_sCustCert = panelList(), QStringLiteral("Cbb_sCustCert"), QStringLiteral("来访证件："), 4, 0, 1,
               Sbtn_sCustCert = dotsButton(QStringLiteral("Sbtn_sCustCert")));
    placeField(Cbb_ssubscrip = panelList(), QStringLiteral("Cbb_ssubscrip"), QStringLiteral("预约："), 4, 1);
    placeField(Edt_sEmRecep = panelEdit(), QStringLiteral("Edt_sEmRecep"), QStringLiteral("受访人："), 5, 0, 1,
               SBtn_sEmRecep = dotsButton(QStringLiteral("SBtn_sEmRecep")));
    placeField(Cbb_sDeptRecep = panelList(), QStringLiteral("Cbb_sDeptRecep"), QStringLiteral("受访部门："), 5, 1, 1,
               Sbtn_sDeptRecep = dotsButton(QStringLiteral("Sbtn_sDeptRecep")));
    placeField(Edt_sconnect = panelEdit(), QStringLiteral("Edt_sconnect"), QStringLiteral("联系方式："), 6, 0);
    placeField(Cbb_shabitus = panelList(), QStringLiteral("Cbb_shabitus"), QStringLiteral("状态："), 6, 1);
    // Edt_sName is a combo box holding the reason for the visit; the visitor's own name is in
    // Edt_sCustLm. Code reading it therefore needs currentText(), as afterSaveMessage() does.
    placeField(Edt_sName = panelList(), QStringLiteral("Edt_sName"), QStringLiteral("来访事由："), 7, 0, 1,
               SpeedButton1 = dotsButton(QStringLiteral("SpeedButton1")));
    placeField(DTP_dDate = panelDate(), QStringLiteral("DTP_dDate"), QStringLiteral("记录日期："), 7, 1);
    placeField(Cbb_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("Cbb_sMemo"), QStringLiteral("备注说明："), 8, 0, 2);
    // These two answers are fixed here, and no lookup is attached to this box further down.
    Cbb_ssubscrip->addItems({QStringLiteral("已预约"), QStringLiteral("未预约")});
    body()->addWidget(Pnl_Print, 1);
    autoMessageBox();
    setLoadErrorsSilent(true);
    resize(600, 440);

    field(QStringLiteral("sCustLm"), Edt_sCustLm);
    field(QStringLiteral("sCustCom"), Edt_sCustCom);
    // One column is fed by two widgets. A new record gets today's date from here and its time of
    // day from afterNewRecord(); the leaving time below has no starting value.
    field(QStringLiteral("dbegdate"), DTP_dbegdate).withTime(DTP_dBegdateTime).today();
    field(QStringLiteral("denddate"), DTP_denddate).withTime(DTP_dEndTime);
    field(QStringLiteral("sCustCert"), Cbb_sCustCert);
    field(QStringLiteral("sEmRecep"), Edt_sEmRecep);
    field(QStringLiteral("sDeptRecep"), Cbb_sDeptRecep);
    field(QStringLiteral("ssubscrip"), Cbb_ssubscrip);
    field(QStringLiteral("sconnect"), Edt_sconnect);
    field(QStringLiteral("shabitus"), Cbb_shabitus).startsAs(QStringLiteral("进行中"));
    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    lookup(Cbb_sCustCert, 6483, Sbtn_sCustCert);
    lookup(Cbb_sDeptRecep, 6047, Sbtn_sDeptRecep, true, LookupFill::AllNames);
    lookup(Edt_sName, 6592, SpeedButton1);
    lookup(Cbb_shabitus, -3001);
    userPicker(SBtn_sEmRecep, Edt_sEmRecep, 1);
    connect(Sbtn_sCustLm, &QToolButton::clicked, this, [this] {
        RecordPick pick;
        pick.moduleNo = 6067;
        // Titles and fields are matched by position: the first title heads sName, the second
        // sCompany.
        pick.titles = QStringLiteral("客户联系人,客户单位");
        pick.fields = QStringLiteral("sName,sCompany");
        pick.nameColumns = QStringLiteral("0,1");
        // Only the id of the pick is used; the texts to show are read again in takeContact().
        takeContact(pickRecord(pick).id);
    });
}

void VisitorEditor::takeContact(int contactId)
{
    // The contact and his company are read by the contact's id, so that a
    // company name with a comma stays whole; a cancelled pick changes nothing.
    if (contactId < 1)
        return;
    const StoreResult r = RecordStore::readLinked(QStringLiteral("tlcustlm"),
                                                  {QStringLiteral("sName"), QStringLiteral("sCompany")}, contactId);
    // A failed read is reported and leaves both visitor boxes as they were, so name and company
    // change together or not at all.
    if (!r.ok()) {
        tell(r);
        return;
    }
    Edt_sCustLm->setText(r.row.value(QStringLiteral("sName")).toString());
    Edt_sCustCom->setText(r.row.value(QStringLiteral("sCompany")).toString());
}

void VisitorEditor::afterNewRecord()
{
    // A visitor is registered as he arrives.
    DTP_dBegdateTime->setTime(Clock::time());
}

// Reads the widgets, not the stored row, so the form must still show the saved visit when this
// runs. The values are passed by position, and the first five are all texts: swapping two would
// still compile but put them in the wrong places. The order is person visited, state, reason,
// visitor, company, arrival. An arrival without a valid date gives an invalid QDateTime.
RecordEditor::Message VisitorEditor::afterSaveMessage() const
{
    return FrontDeskNotes::visit({Edt_sEmRecep->text(), Cbb_shabitus->currentText(), Edt_sName->currentText(),
                                  Edt_sCustLm->text(), Edt_sCustCom->text(),
                                  QDateTime(DTP_dbegdate->optionalDate(), DTP_dBegdateTime->time())});
}

ReportDocument VisitorEditor::panelReport()
{
    // The welcome slip has no footer and no page number.
    ReportDocument doc = drawnPanelReport();
    // Only this local document is changed, after the base class has drawn the panel into it.
    doc.PageFooter = {};
    doc.PageNumbers = false;
    return doc;
}
