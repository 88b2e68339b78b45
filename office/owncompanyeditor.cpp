/*
 * Builds the form for one own company, with name, category and number on top, contact and
 * registration tabs in the middle, and notes and attachments below, then binds the fields to the
 * columns of tlselfcompany. The warehouse address copies the office address until the user enters
 * the warehouse field. That rule is shared by the textChanged handler, the event filter and
 * afterNewRecord through m_warehouseEdited. The event filter also gives the name field a keyboard
 * shortcut to the phone number.
 */
#include "owncompanyeditor.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <optionaldateedit.h>

OwnCompanyEditor::OwnCompanyEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlselfcompany"), Module::OwnCompany, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEditlselfcompany"));
    setWindowTitle(QStringLiteral("编辑本单位信息"));
    Sbtn_Print->hide(); // no printout, so the print panel stays out of sight
    Pnl_Print->hide();
    const auto page = [](QTabWidget *tabs, const QString &caption) {
        auto *w = new QWidget(tabs);
        tabs->addTab(w, caption);
        return new QFormLayout(w);
    };
    // Labels are read as UTF-8 because they hold Chinese text, while the object names are plain
    // ASCII. The field is created as a child of the editor, but addRow moves it to the tab page
    // that owns the form layout.
    const auto edit = [this](QFormLayout *form, const char *name, const char *label) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        form->addRow(QString::fromUtf8(label), e);
        return e;
    };
    const auto date = [this](QFormLayout *form, const char *name, const char *label) {
        auto *d = new OptionalDateEdit(this);
        d->setObjectName(QString::fromLatin1(name));
        form->addRow(QString::fromUtf8(label), d);
        return d;
    };

    auto *top = new QFormLayout;
    Edt_sName = new QLineEdit(this);
    Edt_sName->setObjectName(QStringLiteral("Edt_sName"));
    top->addRow(QStringLiteral("单位名称:*"), Edt_sName);
    auto *cat = new QHBoxLayout;
    // The category list, its button and the number field come from the base editor. Placing them
    // in this layout keeps them out of the hidden print panel, where they could not be seen.
    cat->addWidget(Cbb_sSortName, 1);
    cat->addWidget(Sbtn_sSortName);
    Sbtn_sSortName->setToolTip(QStringLiteral("选择人员部门"));
    cat->addWidget(new QLabel(QStringLiteral("自编号:"), this));
    cat->addWidget(Edt_sNo, 1);
    top->addRow(QStringLiteral("类别:"), cat);
    body()->addLayout(top);

    PCtrl_Main = new QTabWidget(this);
    PCtrl_Main->setObjectName(QStringLiteral("PCtrl_Main"));
    PCtrl_Main->setTabPosition(QTabWidget::South);
    // The contact page has to be added first: afterNewRecord and eventFilter both rely on it being
    // tab 0.
    QFormLayout *contact = page(PCtrl_Main, QStringLiteral("联系信息"));
    Edt_sCEO = edit(contact, "Edt_sCEO", "总经理:");
    Edt_sComLm = edit(contact, "Edt_sComLm", "联络人:");
    Edt_sPhone = edit(contact, "Edt_sPhone", "联系电话:");
    Edt_sFax = edit(contact, "Edt_sFax", "传真:");
    Edt_sAddoffice = edit(contact, "Edt_sAddoffice", "办公地址:");
    Edt_sAddwareh = edit(contact, "Edt_sAddwareh", "库房地址:");
    DTP_dDate = date(contact, "DTP_dDate", "编辑日期:");
    QFormLayout *reg = page(PCtrl_Main, QStringLiteral("登记信息"));
    DTP_dbegdate = date(reg, "DTP_dbegdate", "创建日期:");
    DTP_denddate = date(reg, "DTP_denddate", "执照截至:");
    Edt_sNoManagLic = edit(reg, "Edt_sNoManagLic", "营业执照号:");
    Edt_sComBoss = edit(reg, "Edt_sComBoss", "法人代表:");
    Edt_sAddReg = edit(reg, "Edt_sAddReg", "注册地址:");
    Edt_sAllowLic = edit(reg, "Edt_sAllowLic", "发证机关:");
    Edt_sNoorgcode = edit(reg, "Edt_sNoorgcode", "组织机构代码:");
    Edt_sNoTaxNat = edit(reg, "Edt_sNoTaxNat", "国税登记证号:");
    Edt_sNoTaxLoc = edit(reg, "Edt_sNoTaxLoc", "地税登记证号:");
    Edt_sValueadtaxNo = edit(reg, "Edt_sValueadtaxNo", "一般纳税人识别号:");
    Edt_sBankBase = edit(reg, "Edt_sBankBase", "基本户开户行:");
    Edt_sBankNoBase = edit(reg, "Edt_sBankNoBase", "基本户账号:");
    body()->addWidget(PCtrl_Main, 3);

    PCtrl_Botm = new QTabWidget(this);
    PCtrl_Botm->setObjectName(QStringLiteral("PCtrl_Botm"));
    Cbb_sMemo = new QPlainTextEdit(PCtrl_Botm);
    Cbb_sMemo->setObjectName(QStringLiteral("Cbb_sMemo"));
    PCtrl_Botm->addTab(Cbb_sMemo, QStringLiteral("备注"));
    PCtrl_Botm->addTab(attachmentPanel(), QStringLiteral("相关附件"));
    body()->addWidget(PCtrl_Botm, 2);
    resize(560, 600);

    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("sCEO"), Edt_sCEO);
    field(QStringLiteral("dbegdate"), DTP_dbegdate).today();
    field(QStringLiteral("denddate"), DTP_denddate).today();
    field(QStringLiteral("sNoManagLic"), Edt_sNoManagLic);
    field(QStringLiteral("sComBoss"), Edt_sComBoss);
    field(QStringLiteral("sAddReg"), Edt_sAddReg);
    field(QStringLiteral("sAllowLic"), Edt_sAllowLic);
    field(QStringLiteral("sNoorgcode"), Edt_sNoorgcode);
    field(QStringLiteral("sNoTaxNat"), Edt_sNoTaxNat);
    field(QStringLiteral("sNoTaxLoc"), Edt_sNoTaxLoc);
    field(QStringLiteral("sBankBase"), Edt_sBankBase);
    field(QStringLiteral("sBankNoBase"), Edt_sBankNoBase);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("sAddoffice"), Edt_sAddoffice);
    field(QStringLiteral("sComLm"), Edt_sComLm).currentUser();
    field(QStringLiteral("sPhone"), Edt_sPhone);
    field(QStringLiteral("sFax"), Edt_sFax);
    field(QStringLiteral("sValueadtaxNo"), Edt_sValueadtaxNo);
    field(QStringLiteral("sAddwareh"), Edt_sAddwareh);
    setSaveReport(SaveReport::Label);
    setResultOnSave(true);

    // Typing "A1" as the office address puts "A" and then "A1" into the warehouse field. Once the
    // warehouse field has had the focus, going on to "A12" leaves it at "A1". textChanged also
    // fires when code sets the text, so the copy is not limited to typing.
    connect(Edt_sAddoffice, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!m_warehouseEdited)
            Edt_sAddwareh->setText(text);
    });
    // eventFilter sees the events of these two fields only because of these calls; without them
    // neither the warehouse rule nor the Down key would work.
    Edt_sAddwareh->installEventFilter(this);
    Edt_sName->installEventFilter(this);
}

void OwnCompanyEditor::afterNewRecord()
{
    // Lets the warehouse address follow the office address again, even if the field was entered
    // for an earlier record.
    m_warehouseEdited = false;
    // With the contact tab in front and the focus on the name, the Down key leads to the phone
    // number straight away.
    PCtrl_Main->setCurrentIndex(0);
    PCtrl_Botm->setCurrentIndex(0);
    Edt_sName->setFocus();
}

bool OwnCompanyEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Entering the field is enough to stop the copying, even if nothing is typed. The event is not
    // consumed here, so the field still gets its focus.
    if (watched == Edt_sAddwareh && event->type() == QEvent::FocusIn)
        m_warehouseEdited = true;
    // Down in the name field jumps to the phone number, but only while the contact tab, which
    // holds it, is in front. The type test has to come before the cast, since only a key event may
    // be read as QKeyEvent. Returning true keeps the key from the name field.
    if (watched == Edt_sName && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && PCtrl_Main->currentIndex() == 0) {
        Edt_sPhone->setFocus();
        return true;
    }
    // Everything else goes on to the base editor, so its own handling of watched objects keeps
    // working.
    return RecordEditor::eventFilter(watched, event);
}
