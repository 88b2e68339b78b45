/*
 * Builds the input fields for one contact person and converts between them and a CardContact.
 * setContact() fills the fields and contact() reads them back, but the frame keeps neither the
 * contact's id nor its card's, so the caller supplies both when reading. The sex has no input
 * field of its own: it lives in m_sex, and the button merely shows and toggles it. checkInput()
 * leaves the rules to CardContactStore and shows its message.
 */
#include "cardcontactframe.h"

#include "cardcontactstore.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <chinesepinyin.h>
#include <clock.h>
#include <dialogs.h>
#include <optionaldateedit.h>
#include <session.h>
#include <lookupcombofill.h>

CardContactFrame::CardContactFrame(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("TfraCustoms"));
    setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 0, 6, 6);
    grid->setVerticalSpacing(4);
    lblTitle = new QLabel(QStringLiteral("  联系人信息"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setStyleSheet(QStringLiteral("background:#E3C5B4;font-weight:bold;padding:3px;"));
    grid->addWidget(lblTitle, 0, 0, 1, 4);

    const auto line = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    // Editable, so a value that is not in the lookup list can still be typed or loaded.
    const auto list = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        return c;
    };
    edtName = line("edtName");
    imgSex = new QToolButton(this);
    imgSex->setObjectName(QStringLiteral("imgSex"));
    imgSex->setAutoRaise(true);
    edtPinyin = line("edtPinyin");
    cbDept = list("cbDept");
    cbDuty = list("cbDuty");
    edtMail = line("edtMail");
    dtBirth = new OptionalDateEdit(this);
    dtBirth->setObjectName(QStringLiteral("dtBirth"));
    // Lets eventFilter() see the key presses of the date field before the field handles them.
    dtBirth->installEventFilter(this);
    btnToday = new QPushButton(QStringLiteral("今天"), this);
    btnToday->setObjectName(QStringLiteral("btnToday"));
    btnClear = new QPushButton(QStringLiteral("清除"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    cbBlood = list("cbBlood");
    edtTel = line("edtTel");
    edtICQ = line("edtICQ");
    edtPhone = line("edtPhone");
    edtFax = line("edtFax");
    edtHome = line("edtHome");
    edtMobel = line("edtMobel");
    edtCode = line("edtCode");
    edtAddr1 = line("edtAddr1");
    edtMemo = line("edtMemo");

    // A grid cell takes one widget here, so the name with its sex button, and the birthday with
    // its two buttons, are each wrapped in a row widget.
    auto *nameRow = new QWidget(this);
    auto *nr = new QHBoxLayout(nameRow);
    nr->setContentsMargins(0, 0, 0, 0);
    nr->addWidget(edtName, 1);
    nr->addWidget(imgSex);
    auto *birthRow = new QWidget(this);
    auto *br = new QHBoxLayout(birthRow);
    br->setContentsMargins(0, 0, 0, 0);
    br->addWidget(dtBirth, 1);
    br->addWidget(btnToday);
    br->addWidget(btnClear);

    // Two columns of label and field, read row by row.
    const struct { const char *label; QWidget *field; QWidget *focus; } cells[] = {
        {"姓名：", nameRow, edtName},     {"拼  音：", edtPinyin, edtPinyin},
        {"部门：", cbDept, cbDept},       {"职  务：", cbDuty, cbDuty},
        {"电子邮件：", edtMail, edtMail}, {"生日：", birthRow, dtBirth},
        {"血  型：", cbBlood, cbBlood},   {"电话：", edtTel, edtTel},
        {"QQ/MSN：", edtICQ, edtICQ},     {"分机：", edtPhone, edtPhone},
        {"传  真：", edtFax, edtFax},     {"宅电：", edtHome, edtHome},
        {"手  机：", edtMobel, edtMobel}, {"邮政编码：", edtCode, edtCode},
        {"家庭地址：", edtAddr1, edtAddr1}, {"备注：", edtMemo, edtMemo},
    };
    // The order of the Tab key, spelled out because the cells above name just one focus widget
    // each and would miss the sex button and the two birthday buttons.
    const QList<QWidget *> order{edtName, imgSex, edtPinyin, cbDept, cbDuty, edtMail, dtBirth, btnToday, btnClear,
                                 cbBlood, edtTel, edtICQ, edtPhone, edtFax, edtHome, edtMobel, edtCode, edtAddr1, edtMemo};
    // Links neighbours pair by pair from the front, so that the pairs join into one chain.
    for (int k = 1; k < order.size(); ++k)
        setTabOrder(order.at(k - 1), order.at(k));
    // Position in cells, from which the grid row and column follow; moving an entry in the table
    // moves it on screen.
    int i = 0;
    for (const auto &c : cells) {
        // The labels are Chinese literals held as UTF-8 bytes, so fromLatin1(), which does for the
        // object names, would garble them.
        auto *label = new QLabel(QString::fromUtf8(c.label), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(c.focus);
        // Address and remark take a whole row each.
        const bool wide = i >= 14;
        // Grid row 0 holds the title. Cell 5, the birthday, lands in row 1 + 5 / 2 = 3 with its
        // label in column 2 and its field in column 3. Cells 0 to 13 fill rows 1 to 7; cells 14
        // and 15 take rows 8 and 9, their fields spanning columns 1 to 3. A new pair of narrow
        // cells must shift both the 14 and the 8.
        const int row = wide ? 8 + (i - 14) : 1 + i / 2;
        grid->addWidget(label, row, wide ? 0 : (i % 2) * 2);
        grid->addWidget(c.field, row, wide ? 1 : (i % 2) * 2 + 1, 1, wide ? 3 : 1);
        ++i;
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // An empty row after the last one takes the spare height, which keeps the fields together at
    // the top.
    grid->setRowStretch(grid->rowCount(), 1);

    // Brings the button in line with the default sex before any contact is set.
    setSex(m_sex);
    // textChanged also fires for setText(), not just for typing, so any change of the name
    // replaces the initials, including ones entered by hand.
    connect(edtName, &QLineEdit::textChanged, this,
            [this](const QString &name) { edtPinyin->setText(ChinesePinyin::PinyinInitials(name)); });
    connect(imgSex, &QToolButton::clicked, this,
            [this] { setSex(m_sex == QStringLiteral("男") ? QStringLiteral("女") : QStringLiteral("男")); });
    connect(btnToday, &QPushButton::clicked, this, [this] { dtBirth->setOptionalDate(Clock::today()); });
    connect(btnClear, &QPushButton::clicked, dtBirth, &OptionalDateEdit::clear);
}

// Returning true swallows the key. Keys without text, such as the arrows, and characters below 32,
// such as Tab, pass on to the field; a letter, a blank or a dash is dropped.
bool CardContactFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The birthday takes digits and control keys only.
    if (watched == dtBirth && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        const QString t = k->text();
        if (!t.isEmpty() && t.at(0).unicode() >= 32 && !t.at(0).isDigit())
            return true;
    }
    return QFrame::eventFilter(watched, event);
}

// Keeps the text as given, and contact() returns it unchanged. Any text other than "男" gets the
// female look, and the next click on the button then sets "男".
void CardContactFrame::setSex(const QString &sex)
{
    m_sex = sex;
    const bool male = sex == QStringLiteral("男");
    imgSex->setText(male ? QStringLiteral("♂") : QStringLiteral("♀"));
    imgSex->setStyleSheet(male ? QStringLiteral("color:#2E5985;background:white;font-size:16px;")
                               : QStringLiteral("color:#C0306A;background:white;font-size:16px;"));
    imgSex->setToolTip(male ? QStringLiteral("男") : QStringLiteral("女"));
}

void CardContactFrame::fillLists()
{
    QString unused;
    for (const auto &[combo, type] : {std::pair{cbDept, 6529}, std::pair{cbDuty, 6053}, std::pair{cbBlood, 6528}}) {
        // The text is saved and put back around the fill, so the lists can be loaded before or
        // after setContact() without losing a value.
        const QString kept = combo->currentText();
        LookupComboFill::fill(combo, 0, type, 0, false, unused);
        combo->setCurrentText(kept);
    }
}

// The name must be set before the initials: its change signal writes fresh initials into
// edtPinyin, which the stored ones then overwrite. In the reverse order the stored initials would
// be lost.
void CardContactFrame::setContact(const CardContact &c)
{
    edtName->setText(c.name);
    // The stored initials win over those the name gives.
    edtPinyin->setText(c.pinyin);
    cbDept->setCurrentText(c.dept);
    cbDuty->setCurrentText(c.duty);
    edtMail->setText(c.mail);
    cbBlood->setCurrentText(c.blood);
    edtTel->setText(c.tel);
    edtICQ->setText(c.icq);
    edtPhone->setText(c.phone);
    edtFax->setText(c.fax);
    edtHome->setText(c.home);
    edtMobel->setText(c.mobile);
    edtAddr1->setText(c.addr);
    edtCode->setText(c.code);
    edtMemo->setText(c.memo);
    setSex(c.sex);
    // The field is cleared explicitly, or the birthday of a contact shown earlier would remain.
    if (c.birth.isValid())
        dtBirth->setOptionalDate(c.birth);
    else
        dtBirth->clear();
}

// Texts are taken as typed, without trimming. Nothing is checked here; checkInput() has to be
// called beforehand.
CardContact CardContactFrame::contact(int id, int cardId) const
{
    CardContact c;
    c.id = id;
    c.cardId = cardId;
    c.name = edtName->text();
    c.sex = m_sex;
    c.pinyin = edtPinyin->text();
    c.dept = cbDept->currentText();
    c.duty = cbDuty->currentText();
    c.mail = edtMail->text();
    c.blood = cbBlood->currentText();
    c.tel = edtTel->text();
    c.icq = edtICQ->text();
    c.phone = edtPhone->text();
    c.fax = edtFax->text();
    c.home = edtHome->text();
    c.mobile = edtMobel->text();
    c.addr = edtAddr1->text();
    c.code = edtCode->text();
    c.memo = edtMemo->text();
    c.birth = dtBirth->optionalDate();
    return c;
}

// Dashed form, as in 1988-08-08, which the store's check expects. The table's eight-digit form is
// made separately by CardContactStore::birthText() from the date in contact().
QString CardContactFrame::birthText() const
{
    return dtBirth->isEmpty() ? QString() : dtBirth->date().toString(QStringLiteral("yyyy-MM-dd"));
}

bool CardContactFrame::checkInput() const
{
    const QString message = CardContactStore::checkInput(edtName->text(), birthText());
    if (message.isEmpty())
        return true;
    Dialogs::warning(message, session().ProductTitle);
    return false;
}
