/*
 * Edits a dated record about a staff member and can save a new form for several members at once.
 * pickStaff decides which: a single member is linked as the parent and shown by showMember, while
 * several are kept in m_multiStaff. checkBeforeSave then either lets the ordinary save go on or
 * hands the list to addForPicked and stops that save. afterNewRecord empties the list, so a batch
 * does not carry over to the next record.
 */
#include "staffchangeeditor.h"

#include "officemodules.h"
#include "staffchangebatch.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <dialogs.h>
#include <optionaldateedit.h>
#include <reportdocument.h>
#include <waitcursor.h>

StaffChangeEditor::StaffChangeEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlhrextra"), OfficeModules::StaffChanges, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEditlhrextra"));
    setWindowTitle(QStringLiteral("编辑"));
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("部门："), 0, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编号："), 0, 1);
    placeField(Edt_sEmName = panelEdit(), QStringLiteral("Edt_sEmName"), QStringLiteral("姓名："), 1, 0);
    placeField(Edt_sEmNo = panelEdit(), QStringLiteral("Edt_sEmNo"), QStringLiteral("人员编号："), 1, 1, 1,
               Sbtn_sEmNo = dotsButton(QStringLiteral("Sbtn_sEmNo")));
    placeField(Cbb_sType = panelList(), QStringLiteral("Cbb_sType"), QStringLiteral("类型："), 2, 0, 1,
               Sbtn_sType = dotsButton(QStringLiteral("Sbtn_sType")));
    placeField(Cbb_shabitus = panelList(), QStringLiteral("Cbb_shabitus"), QStringLiteral("状态："), 2, 1, 1,
               Sbtn_shabitus = dotsButton(QStringLiteral("Sbtn_shabitus")));
    placeField(Cbb_sName = panelList(), QStringLiteral("Cbb_sName"), QStringLiteral("记录主题："), 3, 0, 2,
               Sbtn_sName = dotsButton(QStringLiteral("Sbtn_sName")));
    placeField(DTP_dBegDate = panelDate(), QStringLiteral("DTP_dBegDate"),
               QStringLiteral("开始日期："), 4, 0);
    placeField(DTP_dEndDate = panelDate(), QStringLiteral("DTP_dEndDate"),
               QStringLiteral("截至日期："), 4, 1);
    placeField(Edt_fmoney = panelEdit(), QStringLiteral("Edt_fmoney"), QStringLiteral("金额："), 5, 0);
    placeField(Edt_fReserve1 = panelEdit(), QStringLiteral("Edt_fReserve1"), QStringLiteral("积分："), 5, 1);
    placeField(Edt_sEmAgent = panelEdit(), QStringLiteral("Edt_sEmAgent"), QStringLiteral("记录人："), 6, 0, 1,
               Sbtn_sUser = dotsButton(QStringLiteral("Sbtn_sUser")));
    placeField(DTP_dDate = panelDate(), QStringLiteral("DTP_dDate"), QStringLiteral("日期："), 6, 1);
    placeField(Cbb_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("Cbb_sMemo"), QStringLiteral("备注："), 7, 0, 2);
    Sbtn_sEmNo->setToolTip(QStringLiteral("选择人员"));
    // Name and number are set by the picker alone, since typing here would part them from the
    // linked member.
    Edt_sEmName->setReadOnly(true);
    Edt_sEmNo->setReadOnly(true);
    body()->addWidget(Pnl_Print, 3);
    body()->addWidget(attachmentPanel(), 1);
    resize(620, 560);

    field(QStringLiteral("sType"), Cbb_sType);
    field(QStringLiteral("shabitus"), Cbb_shabitus);
    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("sEmName"), Edt_sEmName);
    field(QStringLiteral("sEmNo"), Edt_sEmNo);
    field(QStringLiteral("dBegDate"), DTP_dBegDate);
    field(QStringLiteral("dEndDate"), DTP_dEndDate);
    field(QStringLiteral("fmoney"), Edt_fmoney).title(QStringLiteral("金额")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sEmAgent"), Edt_sEmAgent).currentUser();
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("fReserve1"), Edt_fReserve1).title(QStringLiteral("积分")).startsAs(QStringLiteral("0")).money();
    lookup(Cbb_sType, 6660, Sbtn_sType);
    lookup(Cbb_shabitus, 6658, Sbtn_shabitus);
    lookup(Cbb_sName, 6657, Sbtn_sName);
    numericKeys(Edt_fmoney);
    numericKeys(Edt_fReserve1);
    userPicker(Sbtn_sUser, Edt_sEmAgent, 1);
    // parentId and setParentId for the staff file work on the link declared here.
    parentLink(OfficeModules::Staff);
    connect(Sbtn_sEmNo, &QToolButton::clicked, this, &StaffChangeEditor::pickStaff);
    setCategoryMessage(QStringLiteral("请您先选择部门"));
}

ReportDocument StaffChangeEditor::panelReport()
{
    // The change record prints without a footer line or page number.
    ReportDocument doc = drawnPanelReport();
    // Resets the whole footer, not only its text.
    doc.PageFooter = {};
    doc.PageNumbers = false;
    return doc;
}

void StaffChangeEditor::afterNewRecord()
{
    // A list left from the previous record would turn the next save into a batch.
    m_multiStaff.clear();
    // A record opened from a staff member starts with that member.
    const int member = parentId(OfficeModules::Staff);
    if (member > 0)
        showMember(member);
}

// Only shows the member; linking is left to the caller, as pickStaff does with setParentId. When
// the read fails, the fields keep what they showed.
void StaffChangeEditor::showMember(int id)
{
    StaffChangeBatch::Member m;
    const StoreResult r = StaffChangeBatch::readMember(id, &m);
    if (r.outcome == StoreResult::DbError)
        tell(r);
    if (!r.ok())
        return;
    Edt_sEmName->setText(m.name);
    Edt_sEmNo->setText(m.no);
    // findText gives -1 when the department is not among the listed ones, and index -1 clears the
    // selection.
    Cbb_sSortName->setCurrentIndex(Cbb_sSortName->findText(m.category()));
}

// The number of ids picked decides: none removes the link, one links and shows that member,
// several start a batch.
void StaffChangeEditor::pickStaff()
{
    // A maxCount of 0 lets a new record take any number, while a saved record is a single row and
    // can have only one member. The linked id is passed along only when no batch is pending,
    // because a batch shows names that belong to no single link.
    const Picked p = pickRecord({.moduleNo = OfficeModules::Staff,
                                 .titles = QStringLiteral("人员编号,人员姓名,所属部门"),
                                 .fields = QStringLiteral("sNo,sName,sSortName"),
                                 .nameColumns = QStringLiteral("1"),
                                 .maxCount = isNewRecord() ? 0 : 1},
                                0, {Edt_sEmName->text(), m_multiStaff.isEmpty() ? parentId(OfficeModules::Staff) : 0});
    QList<int> picked;
    for (int id : p.ids)
        if (id > 0)
            picked << id;
    // Cancelled: no member is linked any more; the numbers stay.
    if (picked.isEmpty()) {
        Edt_sEmName->clear();
        m_multiStaff.clear();
        setParentId(OfficeModules::Staff, -1);
        return;
    }
    // Without this, picking one member after several would still save the old batch.
    m_multiStaff.clear();
    if (picked.size() == 1) {
        setParentId(OfficeModules::Staff, picked.first());
        showMember(picked.first());
        return;
    }
    // Several members: their names replace what was shown, their numbers
    // are added to those shown, and a save adds a record for each of them.
    for (int id : std::as_const(picked)) {
        StaffChangeBatch::Member m;
        const StoreResult r = StaffChangeBatch::readMember(id, &m);
        if (r.outcome == StoreResult::DbError)
            tell(r);
        if (!r.ok())
            continue;
        const QString shown = Edt_sEmNo->text();
        // With "101" shown and members 102 and 103 picked, the field ends as "101,102,103"; a
        // blank field starts with the number alone. This joined text is for display, as the batch
        // writes each member's own number.
        Edt_sEmNo->setText(shown.trimmed().isEmpty() ? m.no : shown + QLatin1Char(',') + m.no);
    }
    // Keeps all ids picked, also those whose read failed above; the batch reads each one again and
    // skips members that are gone.
    m_multiStaff = picked;
    Edt_sEmName->setText(p.names);
}

bool StaffChangeEditor::checkBeforeCategory()
{
    if (Cbb_sType->currentText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先选类型"));
        Cbb_sType->setFocus();
        return false;
    }
    return true;
}

// False means either that a check refused the save or that the batch was handled here. In the
// second case the ordinary save must not follow, or it would add one more record with the joined
// names.
bool StaffChangeEditor::checkBeforeSave()
{
    // The batch is asked about first; its records then need the same
    // numbers as a single one.
    if (!m_multiStaff.isEmpty() && !Dialogs::confirm(QStringLiteral("您真的要批量增加记录吗?是[Yes],否[No]")))
        return false;
    // An amount or points left blank or without a number is not taken as 0.
    for (const auto &[edit, title] : {std::pair{Edt_fmoney, QStringLiteral("金额")},
                                      std::pair{Edt_fReserve1, QStringLiteral("积分")}}) {
        // Receives the converted value, which is not used; only whether the conversion succeeds
        // counts.
        QVariant number;
        const QString text = edit->text().trimmed();
        if (text.isEmpty() || !RecordStore::convert(RecordField(QStringLiteral("f"), title), text, &number).ok()) {
            // Built by hand so that a bad entry is reported through tell like a store error, with
            // the title naming the field.
            StoreResult bad;
            bad.outcome = StoreResult::BadValue;
            bad.field = title;
            tell(bad);
            edit->setFocus();
            return false;
        }
    }
    if (m_multiStaff.isEmpty())
        return true;
    addForPicked();
    return false;
}

void StaffChangeEditor::addForPicked()
{
    // These "code|name" items are the departments the batch may file under; it compares them as
    // whole texts.
    QStringList categories;
    for (int i = 0; i < Cbb_sSortName->count(); ++i)
        categories << Cbb_sSortName->itemText(i);
    int added = 0;
    StoreResult r;
    {
        // The inner block ends the wait cursor before saveFailed or accept runs.
        WaitCursor wait;
        r = StaffChangeBatch::add(store(), nextSave(), m_multiStaff, categories, &added);
    }
    if (!r.ok()) {
        // The window stays open and m_multiStaff keeps its ids, so the same batch can be saved
        // again.
        saveFailed(r);
        return;
    }
    // Done, also when every member picked had left the staff file.
    accept();
}
