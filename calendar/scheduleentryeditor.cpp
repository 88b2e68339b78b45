/*
 * Edits one schedule entry in a modal dialog, either a single-day appointment or a multi-day
 * arrangement. The constructor builds the controls and fills in the defaults for a new entry, an
 * opener may then preset dates, and the first show loads the stored entry when EditMode is 1.
 * dtpTime has two roles: the clock time of a single day, or the end date of an arrangement. Start,
 * end and day count update one another through signals, and m_syncing stops these updates from
 * answering each other. m_entry holds the sign and the values that have no control, and btnOKClick
 * merges it with the controls, saves and closes the dialog.
 */
#include "scheduleentryeditor.h"
#include "calendarmodules.h"
#include "colourcategorydelegate.h"
#include "schedulestore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <clock.h>
#include <coremodules.h>
#include <dialogs.h>
#include <loginuserpicker.h>
#include <modalrunner.h>
#include <session.h>
#include <signpictures.h>
#include <waitcursor.h>
#include <lookupcombofill.h>
#include <remindertimes.h>

namespace {

QToolButton *dotsButton(QWidget *parent, const QString &name)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    return b;
}

QLabel *caption(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

QIcon swatch(const QColor &c)
{
    QPixmap pm(16, 12);
    pm.fill(c);
    return QIcon(pm);
}

} // namespace

ScheduleEntryEditor::ScheduleEntryEditor(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmEditCanc"));
    setWindowTitle(QStringLiteral("编辑日程"));
    ModuleNo = CalendarModules::Schedule;
    RecordId = 0;
    buildUi();

    // The creating steps: lists, the creator, today at 10:00, sign 0 and
    // the colour categories.
    QString prefix;
    LookupComboFill::fill(edtTitle, ModuleNo, CalendarModules::ScheduleTitleType, LookupFill::Fill, false, prefix);
    LookupComboFill::fill(edtPlace, ModuleNo, CalendarModules::SchedulePlaceType, LookupFill::Fill, false, prefix);
    // A new entry starts with blank subject and place, whatever the fill left in the edit lines.
    edtTitle->setEditText(QString());
    edtPlace->setEditText(QString());
    lblCreater->setText(session().CurrentUserName);
    edtExecer->setText(session().CurrentUserName);
    const QDate today = Clock::today();
    // The two fields are set one after the other. The flag keeps datesChanged from acting while
    // only one of them has its new value.
    m_syncing = true;
    dtpDate->setDateTime(QDateTime(today, QTime(0, 0)));
    setTimeField(QDateTime(today, QTime(10, 0)));
    m_syncing = false;
    m_entry.sign = 0;
    m_entry.alertKind = 0;
    drawSign();
    fillCategories();
    // rbMulti starts unchecked and so has sent no toggled signal. This direct call hides the day
    // count and category and gives dtpTime its HH:mm format.
    setMultiDay(false);
    resize(520, 430);
}

// Creates the controls first and connects them last, so the initial values set here reach no slot.
// The constructor relies on this order, as the slots use several controls at once.
void ScheduleEntryEditor::buildUi()
{
    auto *root = new QVBoxLayout(this);

    auto *kinds = new QHBoxLayout;
    rbSigle = new QRadioButton(QStringLiteral("单日日程"), this);
    rbSigle->setObjectName(QStringLiteral("rbSigle"));
    rbSigle->setChecked(true);
    rbMulti = new QRadioButton(QStringLiteral("多日安排"), this);
    rbMulti->setObjectName(QStringLiteral("rbMulti"));
    CHB_shabitus = new QCheckBox(QStringLiteral("结束安排"), this);
    CHB_shabitus->setObjectName(QStringLiteral("CHB_shabitus"));
    kinds->addWidget(rbSigle);
    kinds->addWidget(rbMulti);
    kinds->addStretch(1);
    kinds->addWidget(CHB_shabitus);
    root->addLayout(kinds);

    auto *grid = new QGridLayout;
    // The last widget placed in a row carries the row++, so a widget added to a row must go before
    // that one.
    int row = 0;
    edtTitle = new QComboBox(this);
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    edtTitle->setEditable(true);
    edtTitle->setInsertPolicy(QComboBox::NoInsert);
    SBtn_edtTitle = dotsButton(this, QStringLiteral("SBtn_edtTitle"));
    grid->addWidget(caption(QStringLiteral("日程主题："), edtTitle, this), row, 0);
    grid->addWidget(edtTitle, row, 1, 1, 3);
    grid->addWidget(SBtn_edtTitle, row++, 4);

    dtpDate = new QDateTimeEdit(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpDate->setCalendarPopup(true);
    dtpTime = new QDateTimeEdit(this);
    dtpTime->setObjectName(QStringLiteral("dtpTime"));
    grid->addWidget(caption(QStringLiteral("时间："), dtpDate, this), row, 0);
    grid->addWidget(dtpDate, row, 1);
    grid->addWidget(dtpTime, row++, 2);

    seDays = new QSpinBox(this);
    seDays->setObjectName(QStringLiteral("seDays"));
    // The same limits are used by the qBound in datesChanged; change both together.
    seDays->setRange(1, 99999);
    m_daysLabel = caption(QStringLiteral("天数："), seDays, this);
    cbType = new QComboBox(this);
    cbType->setObjectName(QStringLiteral("cbType"));
    cbType->setItemDelegate(new ColourCategoryDelegate(cbType));
    m_typeLabel = caption(QStringLiteral("类别："), cbType, this);
    grid->addWidget(m_daysLabel, row, 0);
    grid->addWidget(seDays, row, 1);
    grid->addWidget(m_typeLabel, row, 2, Qt::AlignRight);
    grid->addWidget(cbType, row++, 3, 1, 2);

    edtPlace = new QComboBox(this);
    edtPlace->setObjectName(QStringLiteral("edtPlace"));
    edtPlace->setEditable(true);
    edtPlace->setInsertPolicy(QComboBox::NoInsert);
    Sbtn_edtPlace = dotsButton(this, QStringLiteral("Sbtn_edtPlace"));
    grid->addWidget(caption(QStringLiteral("执行地点："), edtPlace, this), row, 0);
    grid->addWidget(edtPlace, row, 1, 1, 3);
    grid->addWidget(Sbtn_edtPlace, row++, 4);

    edtExecer = new QLineEdit(this);
    edtExecer->setObjectName(QStringLiteral("edtExecer"));
    edtExecer->setReadOnly(true);
    btnExecer = dotsButton(this, QStringLiteral("btnExecer"));
    grid->addWidget(caption(QStringLiteral("相关内部人员："), edtExecer, this), row, 0);
    grid->addWidget(edtExecer, row, 1, 1, 3);
    grid->addWidget(btnExecer, row++, 4);

    memCont = new QPlainTextEdit(this);
    memCont->setObjectName(QStringLiteral("memCont"));
    // Tab would otherwise be typed into the text, and the tab order set below would stop at this
    // field.
    memCont->setTabChangesFocus(true);
    grid->addWidget(caption(QStringLiteral("内容："), memCont, this), row, 0, Qt::AlignTop);
    grid->addWidget(memCont, row, 1, 1, 3);

    auto *signBox = new QVBoxLayout;
    imgSign = new QLabel(this);
    imgSign->setObjectName(QStringLiteral("imgSign"));
    imgSign->setFixedSize(48, 48);
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release.
    imgSign->installEventFilter(this);
    auto *signButtons = new QHBoxLayout;
    SpeedButton8 = new QToolButton(this);
    SpeedButton8->setObjectName(QStringLiteral("SpeedButton8"));
    SpeedButton8->setArrowType(Qt::LeftArrow);
    SpeedButton9 = new QToolButton(this);
    SpeedButton9->setObjectName(QStringLiteral("SpeedButton9"));
    SpeedButton9->setArrowType(Qt::RightArrow);
    signButtons->addWidget(SpeedButton8);
    signButtons->addWidget(SpeedButton9);
    signBox->addWidget(imgSign, 0, Qt::AlignHCenter);
    signBox->addLayout(signButtons);
    signBox->addStretch(1);
    grid->addLayout(signBox, row++, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    root->addLayout(grid, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("创建人："), this));
    lblCreater = new QLabel(this);
    lblCreater->setObjectName(QStringLiteral("lblCreater"));
    bottom->addWidget(lblCreater);
    bottom->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("保存并关闭"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // With autoDefault off on both push buttons, Enter in a field neither saves nor closes the
    // dialog.
    btnOK->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("关闭不保存"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    root->addLayout(bottom);

    // Each call puts the second widget right after the first, so the calls form one chain and must
    // stay in this order.
    setTabOrder(rbSigle, rbMulti);
    setTabOrder(rbMulti, CHB_shabitus);
    setTabOrder(CHB_shabitus, edtTitle);
    setTabOrder(edtTitle, SBtn_edtTitle);
    setTabOrder(SBtn_edtTitle, dtpDate);
    setTabOrder(dtpDate, dtpTime);
    setTabOrder(dtpTime, seDays);
    setTabOrder(seDays, cbType);
    setTabOrder(cbType, edtPlace);
    setTabOrder(edtPlace, Sbtn_edtPlace);
    setTabOrder(Sbtn_edtPlace, edtExecer);
    setTabOrder(edtExecer, btnExecer);
    setTabOrder(btnExecer, memCont);
    setTabOrder(memCont, SpeedButton8);
    setTabOrder(SpeedButton8, SpeedButton9);
    setTabOrder(SpeedButton9, btnOK);
    setTabOrder(btnOK, btnCancel);

    // The two radio buttons exclude each other, so this one signal reports a switch in either
    // direction.
    connect(rbMulti, &QRadioButton::toggled, this, [this](bool on) { setMultiDay(on); });
    connect(dtpDate, &QDateTimeEdit::dateTimeChanged, this, [this] { datesChanged(); });
    connect(dtpTime, &QDateTimeEdit::dateTimeChanged, this, [this] { datesChanged(); });
    connect(seDays, &QSpinBox::valueChanged, this, [this](int days) { daysChanged(days); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { previousSign(); });
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { nextSign(); });
    connect(btnExecer, &QToolButton::clicked, this, [this] { pickParticipants(); });
    connect(SBtn_edtTitle, &QToolButton::clicked, this,
            [this] { refillLookup(edtTitle, CalendarModules::ScheduleTitleType); });
    connect(Sbtn_edtPlace, &QToolButton::clicked, this,
            [this] { refillLookup(edtPlace, CalendarModules::SchedulePlaceType); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(ResultClosed); });
    auto *save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, [this] { btnOKClick(); });
}

// Adds the categories in number order, so a combo index is also the category number. loadEntry and
// btnOKClick use the index as the entry's kind without any mapping.
void ScheduleEntryEditor::fillCategories()
{
    m_colours.load();
    cbType->clear();
    for (int c = 0; c < ColourCategories::Count; ++c) {
        cbType->addItem(swatch(m_colours.colour(c)), m_colours.name(c), m_colours.itemText(c));
    }
    cbType->setCurrentIndex(0);
}

// Sets both fields silently, then lets datesChanged run once on the finished pair. Call it before
// the first show; with EditMode 1 the loaded entry replaces the preset.
void ScheduleEntryEditor::presetStart(const QDate &date, const QTime &time)
{
    m_syncing = true;
    dtpDate->setDateTime(QDateTime(date, QTime(0, 0)));
    setTimeField(QDateTime(date, time));
    m_syncing = false;
    datesChanged();
}

// Switches to multi-day first, because that changes the format and meaning of dtpTime; only then
// can it take the end date. 3 May to 7 May gives 5 in seDays.
void ScheduleEntryEditor::presetMultiDay(const QDate &start, const QDate &end)
{
    rbMulti->setChecked(true);
    m_syncing = true;
    dtpDate->setDateTime(QDateTime(start, QTime(0, 0)));
    setTimeField(QDateTime(end, dtpTime->time()));
    m_syncing = false;
    datesChanged();
}

void ScheduleEntryEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show runs FormShow. Hiding and showing the dialog again would otherwise
    // reload the entry over the user's changes. EditMode and RecordId must therefore be set before
    // the dialog is shown.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void ScheduleEntryEditor::FormShow()
{
    setWindowTitle(EditMode == 1 ? QStringLiteral("修改日程安排") : QStringLiteral("新建日程安排"));
    if (EditMode == 1)
        loadEntry();
    edtTitle->setFocus();
}

void ScheduleEntryEditor::loadEntry()
{
    WaitCursor wait;
    const std::optional<ScheduleEntry> e = ScheduleStore::load(RecordId);
    if (!e) {
        Dialogs::dbError();
        return;
    }
    // Keeps the whole row, since task, alertKind and readOnly have no control here and must come
    // through a later save unchanged.
    m_entry = *e;
    edtTitle->setEditText(e->hint);
    edtPlace->setEditText(e->place);
    memCont->setPlainText(e->content);
    // More than a display: btnOKClick reads this label for the read-only check and writes it back
    // as owner and creator.
    lblCreater->setText(e->creator);
    CHB_shabitus->setChecked(e->state == ScheduleEntry::ended());
    m_syncing = true;
    dtpDate->setDateTime(QDateTime(e->exec.date(), QTime(0, 0)));
    setTimeField(e->exec);
    m_syncing = false;
    if (e->isMultiDay()) {
        // Checking the button runs setMultiDay, which leaves m_syncing false when it ends. That is
        // why the flag is raised again below, and why the end date is written only after the
        // switch.
        rbMulti->setChecked(true);
        // A category read from another program's row that is out of range
        // falls back to the first one.
        cbType->setCurrentIndex(e->kind >= 0 && e->kind < ColourCategories::Count ? e->kind : 0);
        m_syncing = true;
        setTimeField(e->to);
        m_syncing = false;
    } else {
        rbSigle->setChecked(true);
    }
    // The fields were filled silently, so the day count is worked out here from the final pair.
    datesChanged();
    if (const std::optional<QStringList> users = ScheduleStore::participants(RecordId))
        edtExecer->setText(users->join(QLatin1Char(',')));
    else
        Dialogs::dbError();
    // m_entry was replaced above, and its sign may differ from the picture drawn by the
    // constructor.
    drawSign();
}

// Changes dtpTime between end date and clock time. Turning it on lifts an end before the start up
// to the start. Turning it off moves the date back to the start: with 3 May to 7 May the field
// returns to 3 May, and turning it on again gives one day, not five.
void ScheduleEntryEditor::setMultiDay(bool on)
{
    m_daysLabel->setVisible(on);
    seDays->setVisible(on);
    m_typeLabel->setVisible(on);
    cbType->setVisible(on);
    // Changing the format or the value can emit dateTimeChanged; datesChanged is held back until
    // both are done and then called once.
    m_syncing = true;
    if (on) {
        dtpTime->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        dtpTime->setCalendarPopup(true);
        if (dtpTime->date() < dtpDate->date())
            setTimeField(QDateTime(dtpDate->date(), dtpTime->time()));
    } else {
        dtpTime->setDisplayFormat(QStringLiteral("HH:mm"));
        dtpTime->setCalendarPopup(false);
        setTimeField(QDateTime(dtpDate->date(), dtpTime->time()));
    }
    m_syncing = false;
    datesChanged();
}

// The value of dtpTime is written only through here, so the limits are lifted before each change
// of date.
void ScheduleEntryEditor::setTimeField(const QDateTime &value)
{
    // A time-only format pins the field to the date it held; lift that so
    // the field keeps the end date of an arrangement and the start date
    // of a single day alike.
    dtpTime->clearMinimumDateTime();
    dtpTime->clearMaximumDateTime();
    dtpTime->setDateTime(value);
}

// Counts both ends: the same day gives 1, and 30 January to 2 February gives 3 + 1 = 4. An end
// before the start gives 0 or less, so datesChanged clamps the result.
int ScheduleEntryEditor::dayCount() const
{
    return int(dtpDate->date().daysTo(dtpTime->date())) + 1;
}

// Runs after an edit of either field. For a single day the date of dtpTime follows dtpDate. For an
// arrangement the end stays and the count changes: moving the start from 3 to 5 May with the end
// on 7 May turns 5 days into 3.
void ScheduleEntryEditor::datesChanged()
{
    if (m_syncing)
        return;
    m_syncing = true;
    if (rbSigle->isChecked() && dtpTime->date() != dtpDate->date())
        setTimeField(QDateTime(dtpDate->date(), dtpTime->time()));
    // m_syncing must still be set here. Otherwise daysChanged would answer the new value and move
    // the end date, for example when a count below 1 is clamped to 1.
    seDays->setValue(qBound(1, dayCount(), 99999));
    m_syncing = false;
}

// The reverse of dayCount: the start stays and the end moves. 5 days from 3 May adds 4 and gives 7
// May.
void ScheduleEntryEditor::daysChanged(int days)
{
    if (m_syncing)
        return;
    m_syncing = true;
    setTimeField(QDateTime(dtpDate->date().addDays(days - 1), dtpTime->time()));
    m_syncing = false;
}

void ScheduleEntryEditor::drawSign()
{
    imgSign->setPixmap(SignPictures::picture(m_entry.sign, 48));
}

void ScheduleEntryEditor::nextSign()
{
    m_entry.sign = (m_entry.sign + 1) % SignPictures::Count;
    drawSign();
}

void ScheduleEntryEditor::previousSign()
{
    // Adding Count first keeps the left side from going negative, as % in C++ keeps the sign. With
    // five pictures, sign 0 gives (0 + 5 - 1) % 5 = 4, the last one.
    m_entry.sign = (m_entry.sign + SignPictures::Count - 1) % SignPictures::Count;
    drawSign();
}

// A release of any mouse button on the picture moves to the next sign and goes no further; other
// events take the normal path.
bool ScheduleEntryEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgSign && event->type() == QEvent::MouseButtonRelease) {
        nextSign();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// edtExecer is read-only, so this is how the user changes the list. The picker starts from the
// present names, and cancelling leaves them as they are.
void ScheduleEntryEditor::pickParticipants()
{
    LoginUserPicker picker(this);
    picker.MaxCount = 0;
    picker.UserNames = edtExecer->text();
    picker.Separator = QLatin1Char(',');
    if (ModalRunner::run(&picker) != QDialog::Accepted)
        return;
    edtExecer->setText(picker.UserNames);
}

// The type must be the one the constructor used for the same combo. The call requires a prefix
// argument, but its value is not used here.
void ScheduleEntryEditor::refillLookup(QComboBox *combo, int type)
{
    QString prefix;
    LookupComboFill::fill(combo, ModuleNo, type, LookupFill::PickName, false, prefix);
}

// Checks the input, then saves. Each failed check warns and returns false with the dialog still
// open; true is returned only after a successful save.
bool ScheduleEntryEditor::btnOKClick()
{
    const QString title = session().ProductTitle;
    const QString user = session().CurrentUserName;
    // A read-only entry can be opened and its fields changed by anyone; the refusal comes here, on
    // saving. A new entry skips this check.
    if (EditMode == 1 && m_entry.readOnly && lblCreater->text().trimmed() != user.trimmed()) {
        Dialogs::warning(QStringLiteral("只有创建人能修改，您只能浏览该日程"), title);
        return false;
    }
    const QString hint = edtTitle->currentText().trimmed();
    if (hint.isEmpty()) {
        Dialogs::warning(QStringLiteral("请输入安排主题"), title);
        edtTitle->setFocus();
        return false;
    }
    if (hint.contains(QLatin1Char('`')) || hint.contains(QLatin1Char(';'))) {
        Dialogs::warning(QStringLiteral("主题中不能包含“`”“;”等符号"), title);
        edtTitle->setFocus();
        return false;
    }
    const QStringList participants = ScheduleStore::splitNames(edtExecer->text());
    if (participants.isEmpty()) {
        Dialogs::warning(QStringLiteral("至少要选择一个执行人"), title);
        btnExecer->setFocus();
        return false;
    }
    // datesChanged corrects the date only for a single day, so an arrangement can reach this point
    // with its end before its start.
    if (rbMulti->isChecked() && dtpTime->date() < dtpDate->date()) {
        Dialogs::warning(QStringLiteral("安排结束时间不能小于开始时间。多日日程一定要横跨多天。"), title);
        dtpTime->setFocus();
        return false;
    }

    // Works on a copy, so a failed save leaves m_entry as it was for the next try. The sign comes
    // along with the copy.
    ScheduleEntry e = m_entry;
    e.id = EditMode == 1 ? RecordId : 0;
    e.hint = hint;
    // dtpDate supplies only the day and dtpTime only the clock time: 6 May and 09:30 give 6 May
    // 09:30.
    e.exec = QDateTime(dtpDate->date(), dtpTime->time());
    e.place = edtPlace->currentText();
    e.content = memCont->toPlainText();
    if (EditMode != 1) {
        e.task = 0;
        e.alertKind = 0;
        e.readOnly = false;
        e.owner = e.creator = user;
    } else {
        e.owner = e.creator = lblCreater->text();
    }
    // Depends on alertKind and exec, so it must come after both are set above.
    e.alert = ReminderTimes::before(e.alertKind, e.exec);
    // For a single day dtpTime is kept on the start date, so this equals exec; for an arrangement
    // it carries the end date.
    e.to = dtpTime->dateTime();
    // currentIndex is -1 when nothing is selected, and qMax turns that into category 0. Category
    // numbers must never reach SingleDay (99), or an arrangement would be read back as a single
    // day.
    e.kind = rbSigle->isChecked() ? ScheduleEntry::SingleDay : qMax(0, cbType->currentIndex());
    e.state = CHB_shabitus->isChecked() ? ScheduleEntry::ended() : ScheduleEntry::running();

    WaitCursor wait;
    ScheduleStore store;
    if (!store.save(e, participants)) {
        // Nothing was written and no number used: the user may try again.
        Dialogs::dbError();
        return false;
    }
    // m_entry and RecordId change only after a successful save, and before done, so the opener
    // finds them set when the modal run returns.
    m_entry = e;
    RecordId = e.id;
    done(ResultSaved);
    return true;
}
