/*
 * Builds the form for one follow-up contact, binds it to tlrevisit and keeps it in step with the
 * records it is linked to. Picking a partner or a service order sets the links first and then
 * calls fillFromLink(), which copies the linked record's texts into the form; an order also passes
 * on its own partner links. The contact sheet is not bound to a column: it is derived from the
 * linked partner, and clearing it is how the other methods make it be read again when its tab is
 * next opened.
 */
#include "revisiteditor.h"

#include "servicemodules.h"
#include "serviceorderrules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <coremodules.h>
#include <dialogs.h>
#include <waitcursor.h>

RevisitEditor::RevisitEditor(QWidget *parent)
    : ServiceEditor(QStringLiteral("tlrevisit"), Module::Revisit, parent)
{
    setObjectName(QStringLiteral("FmEdittlrevisit"));
    setWindowTitle(QStringLiteral("回访管理"));
    // Comes before the bindings and connections below, which use the widgets it creates.
    buildPanel();

    field(QStringLiteral("sHabitus"), Cbb_sHabitus).startsAs(ServiceOrderRules::completed());
    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("sReViMod"), Cbb_sReViMod).startsAs(QStringLiteral("电话"));
    field(QStringLiteral("sCompanyCus"), Edt_sCompanyCus);
    field(QStringLiteral("sLmCus"), Edt_sLmCus);
    field(QStringLiteral("sEmagent"), Edt_sEmagent).currentUser();
    field(QStringLiteral("sResult"), Cbb_sResult);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    // A further new revisit keeps the service number typed or picked
    // before (its link goes with "新增"): shown on load, never reset.
    field(QStringLiteral("sServi"), nullptr).computed([this] { return Edt_sServi->text().trimmed(); });
    field(QStringLiteral("sMemo"), CBB_sMemo);
    parentLink(Module::Customer);
    parentLink(Module::Dealer);
    parentLink(Module::Supplier);
    // The order is a fourth link beside the partner's, so a revisit can have a partner, an order
    // or both.
    parentLink(Module::ServiceOrder);
    Sbtn_Print->hide();

    connect(SBtn_RelCusCom, &QToolButton::clicked, this, &RevisitEditor::pickPartner);
    connect(SBtn_sServi, &QToolButton::clicked, this, &RevisitEditor::pickServiceOrder);
    // The sheet is read only when its tab is opened while still blank, which spares the lookup for
    // users who never look at it. Switching back to a filled sheet reads nothing.
    connect(PCtrl_Botm, &QTabWidget::currentChanged, this, [this](int index) {
        if (PCtrl_Botm->widget(index) == Memo_ComInof && Memo_ComInof->toPlainText().trimmed().isEmpty())
            fillContactSheet();
    });
}

void RevisitEditor::buildPanel()
{
    using namespace ServiceLists;
    auto *sendTo = new QLabel(QStringLiteral("发提示消息给>>>"), this);
    sendTo->setObjectName(QStringLiteral("Lbl_SendTo"));
    QWidget *recipients = recipientsPanel(QStringLiteral("qvrevisit"));
    // The position of the close button is looked up anew for the second insert, because the first
    // one has moved it. With the button at index 5, the label goes to 5 and the recipients to 6,
    // which leaves the button at 7, behind both.
    if (auto *row = qobject_cast<QBoxLayout *>(Pnl_Topc->layout())) {
        row->insertWidget(row->indexOf(SBtn_Close), sendTo);
        row->insertWidget(row->indexOf(SBtn_Close), recipients, 4);
    }

    Cbb_sName = listField("Cbb_sName", " 回访主题：\n(常用提问)", 0, 0, RevisitQuestions, "Sbtn_sName", 2);
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("回访类别："), 1, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编号："), 1, 1);
    Cbb_sHabitus = listField("Cbb_sHabitus", "状态：", 2, 0, States);
    Cbb_sReViMod = listField("Cbb_sReViMod", "方式：", 2, 1, RevisitWays, "Sbtn_sReViMod");
    Edt_sCompanyCus = new QLineEdit(Pnl_Print);
    SBtn_RelCusCom = dotsButton(QStringLiteral("SBtn_RelCusCom"));
    placeField(Edt_sCompanyCus, QStringLiteral("Edt_sCompanyCus"), QStringLiteral("客户单位："), 3, 0, 1, SBtn_RelCusCom);
    Edt_sLmCus = textField("Edt_sLmCus", "姓名：", 3, 1);
    Edt_sEmagent = personField("Edt_sEmagent", "回访人员：", 4, 0, "Sbtn_sUser");
    DTP_dDate = new QDateEdit(Pnl_Print);
    DTP_dDate->setCalendarPopup(true);
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    placeField(DTP_dDate, QStringLiteral("DTP_dDate"), QStringLiteral("回访日期："), 4, 1);
    Cbb_sResult = listField("Cbb_sResult", "回访效果：", 5, 0, RevisitEffects, "Sbtn_sResult");
    Edt_sServi = new QLineEdit(Pnl_Print);
    // Not for typing: the number is set together with the order's link or taken from a loaded
    // record, so that it does not drift from the order it names.
    Edt_sServi->setReadOnly(true);
    SBtn_sServi = dotsButton(QStringLiteral("SBtn_sServi"));
    placeField(Edt_sServi, QStringLiteral("Edt_sServi"), QStringLiteral("相关服务："), 5, 1, 1, SBtn_sServi);
    body()->addWidget(Pnl_Print);

    PCtrl_Botm = new QTabWidget(this);
    PCtrl_Botm->setObjectName(QStringLiteral("PCtrl_Botm"));
    CBB_sMemo = new QPlainTextEdit(PCtrl_Botm);
    CBB_sMemo->setObjectName(QStringLiteral("CBB_sMemo"));
    PCtrl_Botm->addTab(CBB_sMemo, QStringLiteral("备注说明"));
    Memo_ComInof = new QPlainTextEdit(PCtrl_Botm);
    Memo_ComInof->setObjectName(QStringLiteral("Memo_ComInof"));
    Memo_ComInof->setReadOnly(true);
    PCtrl_Botm->addTab(Memo_ComInof, QStringLiteral("联系信息"));
    body()->addWidget(PCtrl_Botm, 1);
    resize(640, 480);
}

void RevisitEditor::setPartnerCaption(const QString &caption)
{
    // The label is found by its object name; without a label of that name the call does nothing.
    if (auto *l = Pnl_Print->findChild<QLabel *>(QStringLiteral("Lbl_sCompanyCus")))
        l->setText(caption);
}

// Works in two ways. For a service order it fills number, partner texts and the three partner
// links; for a partner it fills the texts and the contact sheet but sets no link, which stays with
// the caller. An id below 1 means no link and leaves the form alone, and callers rely on that
// after a cancelled pick.
void RevisitEditor::fillFromLink(int id, int linkModule)
{
    if (id < 1)
        return;
    if (linkModule == Module::ServiceOrder) {
        const StoreResult r = RecordStore::readLinked(
            QStringLiteral("tlserforcust"),
            {QStringLiteral("sNo"), QStringLiteral("sCompanyCus"), QStringLiteral("sLmCus"), QStringLiteral("iFK6061"),
             QStringLiteral("iFK6066"), QStringLiteral("iFK7002")},
            id);
        // An order that no longer exists is passed over silently, while other failures are
        // reported. Either way the form and its links stay as they were.
        if (r.outcome == StoreResult::Missing)
            return;
        if (!r.ok()) {
            Dialogs::dbError();
            return;
        }
        Edt_sServi->setText(r.row.value(QStringLiteral("sNo")).toString());
        Edt_sCompanyCus->setText(r.row.value(QStringLiteral("sCompanyCus")).toString());
        Edt_sLmCus->setText(r.row.value(QStringLiteral("sLmCus")).toString());
        // The order's partner becomes the revisit's (no link is none).
        for (int m : {Module::Customer, Module::Dealer, Module::Supplier}) {
            // The column name is made from the module number, so module 6061 reads iFK6061. The
            // columns requested above must therefore match the numbers of these three modules; one
            // left out would read as 0 and drop that link.
            const int link = r.row.value(QStringLiteral("iFK") + QString::number(m)).toInt();
            setParentId(m, link > 0 ? link : -1);
        }
        // The sheet may still describe the former partner; once blank, it is filled from the new
        // links when its tab is opened.
        Memo_ComInof->clear();
        return;
    }
    const std::optional<Partner> found = partnerOf(linkModule, id);
    if (!found)
        return;
    const Partner &p = *found;
    Edt_sCompanyCus->setText(p.name);
    Edt_sLmCus->setText(p.contact);
    // Whatever is neither customer nor dealer is labelled as a supplier.
    const QString kind = linkModule == Module::Customer ? QStringLiteral("客户：")
                         : linkModule == Module::Dealer ? QStringLiteral("经销商：")
                                                        : QStringLiteral("供应商：");
    Memo_ComInof->setPlainText(QStringLiteral("联系人：") + p.contact + QLatin1Char('\n') + QStringLiteral("电话：") + p.phone
                               + QStringLiteral("传真：") + p.fax + QLatin1Char('\n') + kind + p.name + QLatin1Char('\n')
                               + QStringLiteral("邮件：") + p.email + QStringLiteral("网址：") + p.web + QLatin1Char('\n')
                               + QStringLiteral("地址：") + p.address);
}

void RevisitEditor::fillContactSheet()
{
    WaitCursor wait;
    // Goes through fillFromLink(), so the name and contact fields are refilled from the partner's
    // record along with the sheet. Without a partner link the sheet stays blank and is tried again
    // the next time the tab is opened.
    for (int m : {Module::Customer, Module::Dealer, Module::Supplier}) {
        if (parentId(m) > 0)
            fillFromLink(parentId(m), m);
    }
}

void RevisitEditor::pickPartner()
{
    const Picked p = pickRecord({Module::Customer, QStringLiteral("单位名称,主联系人,拼音码"),
                                 QStringLiteral("sName,sMainlm,sSpelling"), {}, {}, {}, 0, QStringLiteral("0,1")});
    // The list in use decides the link and the caption; a cancelled pick
    // keeps the texts and links no partner. The service order stays.
    const int kind = partnerTable(p.moduleNo).isEmpty() ? int(Module::Customer) : p.moduleNo;
    // Overwrites all three links, so switching from a customer to supplier 9 leaves Supplier at 9
    // and the other two at -1.
    for (int m : {Module::Customer, Module::Dealer, Module::Supplier})
        setParentId(m, m == kind && p.id > 0 ? p.id : -1);
    setPartnerCaption(kind == Module::Customer ? QStringLiteral("相关客户：")
                      : kind == Module::Dealer ? QStringLiteral("经 销 商：")
                                               : QStringLiteral("供 应 商："));
    WaitCursor wait;
    // After a cancelled pick the id is below 1 and this returns at once, which is what keeps the
    // texts.
    fillFromLink(p.id, kind);
}

void RevisitEditor::pickServiceOrder()
{
    // The condition offers only orders that are completed or closed, since a revisit follows up
    // finished work.
    const Picked p = pickRecord({Module::ServiceOrder, QStringLiteral("状态,服务主题,编号,相关客户,请求日期"),
                                 QStringLiteral("sHabitus,sName,sNo,sCompanyCus,dDate"), QStringLiteral("已完成的服务"),
                                 QStringLiteral(" ((shabitus='已完成') OR (shabitus='已结束')) AND "),
                                 QStringLiteral("86,108,108,128,128"), 0, QStringLiteral("2")});
    // A cancelled pick takes the order away: no number, no link.
    const int id = p.id > 0 ? p.id : -1;
    Edt_sServi->setText(id > 0 ? p.names.trimmed() : QString());
    setParentId(Module::ServiceOrder, id);
    // Runs after the link is set and replaces the picked number with the one in the order's
    // record. For a cancelled pick it does nothing, so the partner's texts and links remain
    // although the order is gone.
    fillFromLink(id, Module::ServiceOrder);
}

void RevisitEditor::afterNewRecord()
{
    Memo_ComInof->clear();
    setPartnerCaption(QStringLiteral("客户单位："));
    // The service order comes last on purpose: if the new record has both links, the order's
    // partner replaces the texts and links filled in before it. The link is read again on each
    // turn for the same reason.
    for (int m : {Module::Customer, Module::Dealer, Module::Supplier, Module::ServiceOrder}) {
        if (parentId(m) > 0)
            fillFromLink(parentId(m), m);
    }
}

void RevisitEditor::afterLoad(const QVariantMap &row)
{
    Edt_sServi->clear();
    // The keys are compared without regard to case, because a direct lookup in the map would miss
    // the column if it came back spelled differently. Clearing the field first keeps the previous
    // record's number from showing when the row has none.
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        if (it.key().compare(QLatin1String("sServi"), Qt::CaseInsensitive) == 0)
            Edt_sServi->setText(it.value().toString());
    }
    // Sheet and caption may still belong to the record shown before; neither comes with the row,
    // so both go back to their neutral state.
    Memo_ComInof->clear();
    setPartnerCaption(QStringLiteral("客户单位："));
}

bool RevisitEditor::checkBeforeCategory()
{
    // Accepts just these three states, so a blank or freely typed status ends here with a notice.
    const QString status = Cbb_sHabitus->currentText().trimmed();
    if (status != QLatin1String("未开始") && status != QLatin1String("进行中") && status != ServiceOrderRules::completed()) {
        Dialogs::info(QStringLiteral("请您先选择状态"));
        return false;
    }
    return true;
}

RecordEditor::Message RevisitEditor::afterSaveMessage() const
{
    // Without a topic there is nothing to announce, and the message stays empty. Otherwise the
    // text runs like "24-03-05进行中[回访]topic partner-contact 相关服务:number", with nothing after the
    // last colon when no order is linked.
    if (Cbb_sName->currentText().trimmed().isEmpty())
        return {};
    return {Edt_RemdSenPro->text().trimmed(),
            DTP_dDate->date().toString(QStringLiteral("yy-MM-dd")) + Cbb_sHabitus->currentText().trimmed()
                + QStringLiteral("[回访]") + Cbb_sName->currentText().trimmed() + QLatin1Char(' ') + Edt_sCompanyCus->text()
                + QLatin1Char('-') + Edt_sLmCus->text() + QStringLiteral(" 相关服务:") + Edt_sServi->text(),
            QStringLiteral("回访管理"), true};
}
