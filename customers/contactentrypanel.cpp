/*
 * Builds the entry form for one customer contact and turns its widgets into a
 * DevelopmentContacts::Entry that is written on save. The links (customer, quote) live in m_entry
 * from the moment they are set, while the typed content and the chosen options stay in the widgets
 * until save() copies them over. The category list has to be filled by prepareCategories() before
 * the entry is first cleared, since clearing also selects the category. setCustomer() then starts
 * an entry, and save() validates, stamps the time and writes. After a save the widgets keep their
 * contents until the caller starts the next entry or clears this one.
 */
#include "contactentrypanel.h"
#include <clock.h>
#include <recordpicker.h>

#include "customermodules.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <categorycombobox.h>
#include <dialogs.h>
#include <optionaldateedit.h>
#include <session.h>
#include <waitcursor.h>
#include <lookupcombofill.h>

namespace {
// Button ids equal the positions in choices, which is what lets setCustomer() fetch a subject by
// number. The QButtonGroup is a child of the box, so it is destroyed together with it; the caller
// only borrows the pointer handed back through group.
QGroupBox *radioGroup(QWidget *parent, const char *name, const QString &title, const QStringList &choices, QButtonGroup **group)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto *row = new QHBoxLayout(box);
    *group = new QButtonGroup(box);
    for (int i = 0; i < choices.size(); ++i) {
        auto *b = new QRadioButton(choices.at(i), box);
        (*group)->addButton(b, i);
        row->addWidget(b);
    }
    return box;
}

// With no button checked the result is an empty string, so leaving subject or way unchosen does
// not stop a save.
QString checkedText(QButtonGroup *group)
{
    return group->checkedButton() ? group->checkedButton()->text() : QString();
}
} // namespace

ContactEntryPanel::ContactEntryPanel(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    Edt_sRelChance = new QLineEdit(this);
    Edt_sRelChance->setObjectName(QStringLiteral("Edt_sRelChance"));
    Edt_sRelChance->setReadOnly(true);
    SpeedButton21 = new QToolButton(this);
    SpeedButton21->setObjectName(QStringLiteral("SpeedButton21"));
    SpeedButton21->setText(QStringLiteral("..."));
    auto *quoteLabel = new QLabel(QStringLiteral("相关销售机会："), this);
    quoteLabel->setBuddy(Edt_sRelChance);
    top->addWidget(quoteLabel, 0, 0);
    top->addWidget(Edt_sRelChance, 0, 1);
    top->addWidget(SpeedButton21, 0, 2);
    CBB_LXCYYJ = new QComboBox(this);
    CBB_LXCYYJ->setObjectName(QStringLiteral("CBB_LXCYYJ"));
    CBB_LXCYYJ->addItems(DevelopmentContacts::phrases());
    CBB_LXCYYJ->setCurrentIndex(-1);
    auto *phraseLabel = new QLabel(QStringLiteral("常用语："), this);
    phraseLabel->setBuddy(CBB_LXCYYJ);
    SpeedButton10 = new QToolButton(this);
    SpeedButton10->setObjectName(QStringLiteral("SpeedButton10"));
    SpeedButton10->setText(QStringLiteral("清空"));
    top->addWidget(phraseLabel, 1, 0);
    top->addWidget(CBB_LXCYYJ, 1, 1);
    top->addWidget(SpeedButton10, 1, 2);
    CHb_NextBus = new QCheckBox(QStringLiteral("下次联系日期："), this);
    CHb_NextBus->setObjectName(QStringLiteral("CHb_NextBus"));
    DTP_dBegDateNext = new OptionalDateEdit(this);
    DTP_dBegDateNext->setObjectName(QStringLiteral("DTP_dBegDateNext"));
    top->addWidget(CHb_NextBus, 2, 0);
    top->addWidget(DTP_dBegDateNext, 2, 1);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("联系内容"), this));
    Cbb_sMemo = new QPlainTextEdit(this);
    Cbb_sMemo->setObjectName(QStringLiteral("Cbb_sMemo"));
    layout->addWidget(Cbb_sMemo, 1);
    RadGp_BusZT = radioGroup(this, "RadGp_BusZT", QStringLiteral("联系主题"), DevelopmentContacts::subjects(), &subjects);
    RadGp_BusFS = radioGroup(this, "RadGp_BusFS", QStringLiteral("联系方式"), DevelopmentContacts::ways(), &ways);
    layout->addWidget(RadGp_BusZT);
    layout->addWidget(RadGp_BusFS);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    BitBtn_SaveBusiness = new QPushButton(QStringLiteral("保存"), this);
    BitBtn_SaveBusiness->setObjectName(QStringLiteral("BitBtn_SaveBusiness"));
    bottom->addWidget(BitBtn_SaveBusiness);
    layout->addLayout(bottom);
    Cbb_sSortName = new CategoryComboBox(this);
    Cbb_sSortName->setObjectName(QStringLiteral("Cbb_sSortName"));
    Cbb_sSortName->hide();

    // activated fires only when the user picks an item, not on setCurrentIndex() from code, so
    // setting up the list adds no text. Picking the same phrase twice appends it twice, each time
    // as a new paragraph.
    connect(CBB_LXCYYJ, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            Cbb_sMemo->appendPlainText(CBB_LXCYYJ->itemText(index));
    });
    // clearEntry() blanks the quote's text but leaves its id in m_entry, so the button has to drop
    // the link itself. The customer link stays, and the user can go on with a new entry for the
    // same customer.
    connect(SpeedButton10, &QToolButton::clicked, this, [this] {
        clearEntry();
        m_entry.quoteId = -1;
    });
    // Ticking the box proposes a date three days ahead, for example 2 April when today is 30
    // March; unticking empties the date. The user can still change the proposal, and save() reads
    // whatever the field then holds.
    connect(CHb_NextBus, &QCheckBox::toggled, this, [this](bool on) {
        DTP_dBegDateNext->setOptionalDate(on ? Clock::today().addDays(3) : QDate());
    });
    connect(SpeedButton21, &QToolButton::clicked, this, &ContactEntryPanel::pickQuote);
}

// A failed lookup is reported and leaves DevelopmentCategory empty. The list is filled all the
// same, and clearEntry() then skips its search for the development category.
void ContactEntryPanel::prepareCategories()
{
    const auto category = DevelopmentContacts::developmentCategory();
    if (!category)
        Dialogs::dbError(QStringLiteral("访问数据出现错误09113001！"));
    DevelopmentCategory = category.value_or(QString());
    QString prefix;
    LookupComboFill::fill(Cbb_sSortName, Module::Quote, CustomerModules::BusinessContactCategories, -6, false, prefix);
}

// Resets widgets and the per-entry values of m_entry, but not customerId or quoteId. The performer
// is set here and not in save(), so this has to run at least once before the first save;
// setCustomer() sees to that.
void ContactEntryPanel::clearEntry()
{
    // With nothing selected, the first category becomes the fallback, so a filled list always
    // leaves save() with a category to use.
    if (Cbb_sSortName->currentIndex() < 0 && Cbb_sSortName->count() > 0)
        Cbb_sSortName->setCurrentIndex(0);
    const int development = DevelopmentCategory.isEmpty() ? -1 : Cbb_sSortName->findText(DevelopmentCategory);
    if (development > 0)
        Cbb_sSortName->setCurrentIndex(development);
    for (QButtonGroup *g : {subjects, ways}) {
        // An exclusive QButtonGroup refuses to uncheck its checked button, so exclusivity is
        // lifted while the buttons are cleared and restored afterwards.
        g->setExclusive(false);
        for (QAbstractButton *b : g->buttons())
            b->setChecked(false);
        g->setExclusive(true);
    }
    Edt_sRelChance->clear();
    m_entry.begun = Clock::now();
    // Rebuilding the time from hour, minute and second drops the milliseconds: 10:15:30.482
    // becomes 10:15:30.000.
    m_entry.begun.setTime(QTime(m_entry.begun.time().hour(), m_entry.begun.time().minute(), m_entry.begun.time().second()));
    m_entry.ended = QDateTime();
    m_entry.performer = session().CurrentUserName;
    Cbb_sMemo->clear();
    CHb_NextBus->setEnabled(true);
    {
        // The toggled handler also writes the date field. It is blocked here, and the date is
        // emptied explicitly below, which also covers a date typed while the box was already
        // unticked.
        QSignalBlocker block(CHb_NextBus);
        CHb_NextBus->setChecked(false);
    }
    DTP_dBegDateNext->setOptionalDate(QDate());
}

void ContactEntryPanel::setCustomer(int id, const QString &name, const QString &mainContact, bool hasRecords)
{
    // Clearing comes first because it unchecks all subjects; run after the preset at the end, it
    // would wipe it out.
    clearEntry();
    m_entry.customerId = id;
    m_entry.customerName = name;
    m_entry.mainContact = mainContact;
    m_entry.quoteId = -1;
    // Uses the ids given by radioGroup(): 1 for a customer with earlier records, 0 for one
    // without. The list of subjects must therefore have at least two entries, in that order.
    subjects->button(hasRecords ? 1 : 0)->setChecked(true);
}

// The picker is limited to quotes in progress.
void ContactEntryPanel::pickQuote()
{
    const RecordPick::Picked p = RecordPicker::choose({.moduleNo = Module::Quote,
                                                       .titles = QStringLiteral("相关单位名称,联系人,报价单号,预销日期,状态"),
                                                       .fields = QStringLiteral("sCustom,sCusLM,sNo,destisale,shabitus"),
                                                       .caption = QStringLiteral("进行中的销售机会报价"),
                                                       .where = QStringLiteral(" (shabitus='进行中') AND "),
                                                       .widths = QStringLiteral("218,68,140,96,55"),
                                                       .nameColumns = QStringLiteral("sCustom")},
                                                      Module::CustomerDevelopment);
    Edt_sRelChance->setText(p.names);
    if (p.id > 0)
        m_entry.quoteId = p.id;
}

// Checks run in the order content, customer, category, and the first failure ends the call before
// m_entry is touched. A refused or failed save leaves the widgets alone, so the user can correct
// the entry and try again.
std::optional<DevelopmentContacts::Saved> ContactEntryPanel::save()
{
    if (Cbb_sMemo->toPlainText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请录入联系内容"));
        Cbb_sMemo->setFocus();
        return std::nullopt;
    }
    if (m_entry.customerId <= 0) {
        Dialogs::info(QStringLiteral("请您先选择需要联系的客户"));
        return std::nullopt;
    }
    // Items have the form "code|name". The code is the part before the first bar and the name is
    // everything after it, so "01|A|B" gives code "01" and name "A|B". Text that starts with a bar
    // has an empty code and is refused like a missing selection.
    const QString category = Cbb_sSortName->currentIndex() >= 0 ? Cbb_sSortName->currentText() : QString();
    if (category.section(QLatin1Char('|'), 0, 0).trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先选择类别"));
        QString prefix;
        LookupComboFill::fill(Cbb_sSortName, Module::Quote, CustomerModules::BusinessContactCategories, 3, false,
                              prefix);
        return std::nullopt;
    }
    m_entry.categoryCode = category.section(QLatin1Char('|'), 0, 0);
    m_entry.categoryName = category.section(QLatin1Char('|'), 1);
    m_entry.subject = checkedText(subjects);
    m_entry.way = checkedText(ways);
    m_entry.quoteText = Edt_sRelChance->text();
    m_entry.content = Cbb_sMemo->toPlainText().trimmed();
    // The contact is dated when it is saved, not when the entry was last
    // cleared (which may be when the window opened), and a retry after a
    // refused save is dated anew.
    QDateTime now = Clock::now();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    m_entry.begun = now;
    m_entry.ended = now;
    // Both conditions are needed: a date left in the field with the box unticked is not stored,
    // and neither is a ticked box with an empty date.
    m_entry.nextContact = CHb_NextBus->isChecked() && DTP_dBegDateNext->optionalDate().isValid()
                              ? std::optional<QDate>(DTP_dBegDateNext->optionalDate())
                              : std::nullopt;
    WaitCursor wait;
    const DevelopmentContacts::Saved saved = DevelopmentContacts::save(m_entry);
    if (!saved.ok) {
        Dialogs::error(QStringLiteral("保存联系记录出现错误！"));
        return std::nullopt;
    }
    return saved;
}
