/*
 * Builds the form for a certificate and keeps its link to an own company in step with the company
 * name shown. The picker sets name and link together, while typing in the name box resets the link
 * to -1. checkBeforeSave() then tries to turn a typed name back into a link by looking it up in
 * tlselfcompany. In the other direction, afterNewRecord() starts from an existing link and fills
 * in the name.
 */
#include "certificateeditor.h"

#include "officemodules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <optionaldateedit.h>
#include <sqlquery.h>

CertificateEditor::CertificateEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlcerthonor"), OfficeModules::Certificates, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEditlcerthonor"));
    setWindowTitle(QStringLiteral("编辑"));
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 0, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编号:"), 0, 1);
    placeField(Edt_sName = panelEdit(), QStringLiteral("Edt_sName"), QStringLiteral("名称:"), 1, 0, 2);
    placeField(Edt_sCompany = panelEdit(), QStringLiteral("Edt_sCompany"), QStringLiteral("获得单位:"), 2, 0, 2,
               Sbtn_sCustCom = dotsButton(QStringLiteral("Sbtn_sCustCom")));
    placeField(Cbb_shabitus = panelList(), QStringLiteral("Cbb_shabitus"), QStringLiteral("状态:"), 3, 0, 1,
               Sbtn_shabitus = dotsButton(QStringLiteral("Sbtn_shabitus")));
    placeField(Edt_sCerNo = panelEdit(), QStringLiteral("Edt_sCerNo"), QStringLiteral("证照编号:"), 3, 1);
    placeField(Edt_Senddept = panelEdit(), QStringLiteral("Edt_Senddept"), QStringLiteral("发证机构:"), 4, 0);
    placeField(Edt_sJudgeDept = panelEdit(), QStringLiteral("Edt_sJudgeDept"), QStringLiteral("评审机构:"), 4, 1);
    placeField(DTP_dBegDate = panelDate(), QStringLiteral("DTP_dBegDate"), QStringLiteral("生效日期:"), 5, 0);
    placeField(DTP_dEndDate = panelDate(), QStringLiteral("DTP_dEndDate"), QStringLiteral("截至日期:"), 5, 1);
    placeField(Edt_sEmAgent = panelEdit(), QStringLiteral("Edt_sEmAgent"), QStringLiteral("经办人:"), 6, 0, 1,
               Sbtn_sUser = dotsButton(QStringLiteral("Sbtn_sUser")));
    placeField(DTP_dDate = panelDate(), QStringLiteral("DTP_dDate"), QStringLiteral("日期:"), 6, 1);
    placeField(Cbb_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("Cbb_sMemo"), QStringLiteral("备注:"), 7, 0, 2);
    Sbtn_sSortName->setToolTip(QStringLiteral("选择人员部门"));
    // A certificate has no printout.
    Sbtn_Print->hide();
    body()->addWidget(Pnl_Print, 3);
    body()->addWidget(attachmentPanel(), 1);
    resize(600, 520);

    field(QStringLiteral("shabitus"), Cbb_shabitus);
    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("sCompany"), Edt_sCompany);
    // The one column here whose kind is spelled out; its name begins with a capital S, while the
    // other text columns begin with a small one.
    field(QStringLiteral("Senddept"), Edt_Senddept).kind(RecordField::Text);
    field(QStringLiteral("sJudgeDept"), Edt_sJudgeDept);
    field(QStringLiteral("sCerNo"), Edt_sCerNo);
    field(QStringLiteral("dBegDate"), DTP_dBegDate).today();
    field(QStringLiteral("dEndDate"), DTP_dEndDate);
    field(QStringLiteral("sEmAgent"), Edt_sEmAgent);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    lookup(Cbb_shabitus, 6656, Sbtn_shabitus);
    userPicker(Sbtn_sUser, Edt_sEmAgent, 1);
    // -1 stands for no company, the same value the name box sets when its text is typed over.
    parentLink(OfficeModules::OwnCompany, -1);
    // The first three entries of each comma list belong together by position, for instance 单位名称,
    // sName and 168. The condition leaves out companies with an empty name; it ends in AND because
    // a further condition follows it, so that ending must stay.
    recordPicker(Sbtn_sCustCom, Edt_sCompany,
                 {OfficeModules::OwnCompany, QStringLiteral("单位名称,单位编号,办公地址"),
                  QStringLiteral("sName,sNo,sAddoffice"), QStringLiteral("本单位信息"), QStringLiteral(" (sName<>'') AND "),
                  QStringLiteral("168,108,220"), OfficeModules::OwnCompany, QStringLiteral("0"), {}, true});
    // A name typed by hand no longer names the company picked before: a
    // deliberate departure from keeping the old link, which would file the
    // certificate under a company its text no longer names.
    connect(Edt_sCompany, &QLineEdit::textEdited, this,
            [this] { setParentId(OfficeModules::OwnCompany, -1); });
}

void CertificateEditor::afterNewRecord()
{
    // Opened from an own company, the certificate is that company's.
    const int company = parentId(OfficeModules::OwnCompany);
    // Without a linked company the name stays empty, to be picked or typed.
    if (company < 1)
        return;
    const StoreResult r = RecordStore::readLinked(QStringLiteral("tlselfcompany"), {QStringLiteral("sName")}, company);
    // Only a database failure is reported; other outcomes pass without a message.
    if (r.outcome == StoreResult::DbError)
        tell(r);
    // setText() does not emit textEdited, so filling in the name leaves the link alone. A handler
    // on textChanged would reset the link right here.
    Edt_sCompany->setText(r.row.value(QStringLiteral("sName")).toString());
}

bool CertificateEditor::checkBeforeSave()
{
    // A typed name links the own company of exactly that name, if any.
    const QString name = Edt_sCompany->text().trimmed();
    // A link that is already set wins and is not looked up again. An empty name, or one of spaces
    // only, is saved without a link.
    if (parentId(OfficeModules::OwnCompany) > 0 || name.isEmpty())
        return true;
    // Two rows are enough to tell a single match from several, so no more are fetched.
    SqlQuery q(QStringLiteral("SELECT iID FROM tlselfcompany WHERE sName=:name LIMIT 2"));
    q.bind(QStringLiteral("name"), name);
    // A failed lookup stops the save; going on would store the certificate without a link although
    // a matching company may exist.
    if (!q.open()) {
        tell(StoreResult::databaseError());
        return false;
    }
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    // Only a single match is linked: one row with id 7 links company 7, while rows 7 and 9 are
    // ambiguous and leave the certificate unlinked, as does no row at all. None of these cases
    // stops the save.
    if (ids.size() == 1)
        setParentId(OfficeModules::OwnCompany, ids.first());
    return true;
}
