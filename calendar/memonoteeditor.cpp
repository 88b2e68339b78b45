/*
 * Runs the window that shows, writes and sends one note. The first show fills the lists and then
 * either loads the note or sets up a new one; saving checks the input, hands a draft to
 * MemoNoteWriter and closes the window. The Tag property of Lbl_ID decides throughout whether the
 * note is new or stored. Receivers live in two places, the names in the combo and the ids in
 * ReceiverIds, and m_receiversTyped tells whether the ids may still be used for the names.
 */
#include "memonoteeditor.h"
#include "calendarmodules.h"
#include "memonotewriter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <clock.h>
#include <dialogs.h>
#include <documentnumber.h>
#include <modalrunner.h>
#include <session.h>
#include <sqlquery.h>
#include <loginuserpicker.h>
#include <waitcursor.h>
#include <moduleroute.h>
#include <coremodules.h>
#include <lookupcombofill.h>
#include <rights.h>
#include <moduledispatcher.h>
#include <modulecounter.h>
#include <lookuplists.h>

namespace {

QToolButton *noteBarButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    b->setStyleSheet(QStringLiteral("QToolButton{color:white;padding:2px 6px;}"
                                    "QToolButton:checked{color:black;}"));
    return b;
}

} // namespace

MemoNoteEditor::MemoNoteEditor(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FmEditMemoNote"));
    setWindowTitle(QStringLiteral("便签"));
    ModuleNo = CalendarModules::MemoNotes;
    buildUi();
    resize(391, 258);
}

void MemoNoteEditor::buildUi()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    Pnl_Topc = new QWidget(this);
    Pnl_Topc->setObjectName(QStringLiteral("Pnl_Topc"));
    Pnl_Topc->setAutoFillBackground(true);
    QPalette pal = Pnl_Topc->palette();
    pal.setColor(QPalette::Window, QColor(160, 172, 179));
    Pnl_Topc->setPalette(pal);
    auto *bar = new QHBoxLayout(Pnl_Topc);
    bar->setContentsMargins(4, 2, 4, 2);
    SBtn_ViewAllList = noteBarButton(Pnl_Topc, QStringLiteral("SBtn_ViewAllList"), QStringLiteral("查看所有便签"));
    Sbtn_SendUSer = noteBarButton(Pnl_Topc, QStringLiteral("Sbtn_SendUSer"), QStringLiteral("发送给"));
    Sbtn_SendUSer->setCheckable(true);
    SBtn_New = noteBarButton(Pnl_Topc, QStringLiteral("SBtn_New"), QStringLiteral("新增"));
    SBtn_Save = noteBarButton(Pnl_Topc, QStringLiteral("SBtn_Save"), QStringLiteral("确定"));
    SBtn_Save->setToolTip(QStringLiteral("保存"));
    bar->addWidget(SBtn_ViewAllList);
    bar->addStretch(1);
    bar->addWidget(Sbtn_SendUSer);
    bar->addWidget(SBtn_New);
    bar->addWidget(SBtn_Save);
    root->addWidget(Pnl_Topc);

    Pnl_sendUser = new QWidget(this);
    Pnl_sendUser->setObjectName(QStringLiteral("Pnl_sendUser"));
    auto *rl = new QHBoxLayout(Pnl_sendUser);
    rl->setContentsMargins(4, 2, 4, 2);
    rl->addWidget(new QLabel(QStringLiteral("收件人："), Pnl_sendUser));
    Edt_sEmRece = new QComboBox(Pnl_sendUser);
    Edt_sEmRece->setObjectName(QStringLiteral("Edt_sEmRece"));
    Edt_sEmRece->setEditable(true);
    Edt_sEmRece->setInsertPolicy(QComboBox::NoInsert);
    rl->addWidget(Edt_sEmRece, 1);
    Sbtn_sUser = new QToolButton(Pnl_sendUser);
    Sbtn_sUser->setObjectName(QStringLiteral("Sbtn_sUser"));
    Sbtn_sUser->setText(QStringLiteral("..."));
    rl->addWidget(Sbtn_sUser);
    Pnl_sendUser->hide();
    root->addWidget(Pnl_sendUser);

    Cbb_sMemo = new QPlainTextEdit(this);
    Cbb_sMemo->setObjectName(QStringLiteral("Cbb_sMemo"));
    Cbb_sMemo->setFrameShape(QFrame::NoFrame);
    Cbb_sMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Cbb_sMemo->setStyleSheet(QStringLiteral("QPlainTextEdit{background:white;}"));
    root->addWidget(Cbb_sMemo, 1);

    // The row's own values, never shown.
    auto *hidden = new QWidget(this);
    hidden->hide();
    Lbl_ID = new QLabel(QStringLiteral("0"), hidden);
    Lbl_ID->setObjectName(QStringLiteral("Lbl_ID"));
    Lbl_sSortNo = new QLabel(QStringLiteral("0001"), hidden);
    Lbl_sSortNo->setObjectName(QStringLiteral("Lbl_sSortNo"));
    Edt_sNo = new QLineEdit(hidden);
    Edt_sNo->setObjectName(QStringLiteral("Edt_sNo"));
    Edt_sName = new QLineEdit(hidden);
    Edt_sName->setObjectName(QStringLiteral("Edt_sName"));
    Edt_sUser = new QLineEdit(hidden);
    Edt_sUser->setObjectName(QStringLiteral("Edt_sUser"));
    DTP_dDate = new QDateTimeEdit(hidden);
    DTP_dDate->setObjectName(QStringLiteral("DTP_dDate"));
    Cbb_sSortName = new QComboBox(hidden);
    Cbb_sSortName->setObjectName(QStringLiteral("Cbb_sSortName"));
    CHB_AutoMsgRmd = new QCheckBox(QStringLiteral("自动发消息给收件人"), hidden);
    CHB_AutoMsgRmd->setObjectName(QStringLiteral("CHB_AutoMsgRmd"));
    CHB_AutoMsgRmd->setChecked(true);
    // Above 0 the Tag is the id of the stored note, otherwise the note is new; isNewNote and
    // noteId read nothing else.
    Lbl_ID->setProperty("Tag", -1);

    connect(SBtn_Save, &QToolButton::clicked, this, [this] { SBtn_SaveClick(); });
    connect(SBtn_New, &QToolButton::clicked, this, [this] { SBtn_NewClick(); });
    connect(SBtn_ViewAllList, &QToolButton::clicked, this, [this] { SBtn_ViewAllListClick(); });
    connect(Sbtn_SendUSer, &QToolButton::toggled, Pnl_sendUser, &QWidget::setVisible);
    connect(Sbtn_sUser, &QToolButton::clicked, this, [this] { pickUsers(); });
    // A pick from the list replaces the ids with that one user's. activated comes only from the
    // user's choice, so filling the combo in code leaves the ids alone.
    connect(Edt_sEmRece, &QComboBox::activated, this, [this](int index) {
        if (index < 0)
            return;
        ReceiverIds = QString::number(Edt_sEmRece->itemData(index).toInt());
        m_receiversTyped = false;
    });
    // Only the user's own typing counts as typed receivers.
    connect(Edt_sEmRece->lineEdit(), &QLineEdit::textEdited, this, [this] { m_receiversTyped = true; });
}

// FormShow reads this Tag to choose between loading and a new note, so for that choice RecordId
// has to be applied before the first show.
void MemoNoteEditor::rolesApplied()
{
    Lbl_ID->setProperty("Tag", RecordId > 0 ? RecordId : -1);
}

bool MemoNoteEditor::isNewNote() const
{
    return Lbl_ID->property("Tag").toInt() <= 0;
}

int MemoNoteEditor::noteId() const
{
    return Lbl_ID->property("Tag").toInt();
}

// setEditText does not emit textEdited, so preset names do not count as typed. InitNewRecord
// leaves both fields alone, so for a new note the preset survives the first show; a loaded row
// overwrites it.
void MemoNoteEditor::presetNote(const QString &receiverNames, const QString &text)
{
    Edt_sEmRece->setEditText(receiverNames);
    Cbb_sMemo->setPlainText(text);
}

void MemoNoteEditor::setAutoMessage(bool on)
{
    CHB_AutoMsgRmd->setChecked(on);
}

void MemoNoteEditor::pressSave()
{
    SBtn_Save->click();
}

// Names set by code are not typing, so the mark is taken back. ReceiverIds is not touched and
// stays the caller's to set or clear.
void MemoNoteEditor::setReceiverText(const QString &text)
{
    Edt_sEmRece->setEditText(text);
    m_receiversTyped = false;
}

void MemoNoteEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Show events also come when a minimised or hidden window returns; running FormShow again
    // would overwrite what the user has entered.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

// The lists are filled before the note is set up, because showNote and InitNewRecord both select
// the category from the filled combo.
void MemoNoteEditor::FormShow()
{
    CHB_AutoMsgRmd->hide();
    QString prefix;
    LookupComboFill::fill(Cbb_sSortName, ModuleNo, CalendarModules::NoteCategoryType, LookupFill::GroupCategories,
                          false, prefix);
    // Refilling keeps the text, so receivers an opener put in stay; the
    // opener's text is not the user's typing.
    const QString receivers = Edt_sEmRece->currentText();
    LookupLists::fillUserCombo(Edt_sEmRece, 0);
    Edt_sEmRece->setEditText(receivers);
    WaitCursor wait;
    if (noteId() > 0)
        LoadRecord(noteId());
    else
        InitNewRecord();
    Cbb_sMemo->setFocus();
}

void MemoNoteEditor::updateCaption()
{
    setWindowTitle(QStringLiteral("便签：") + DTP_dDate->dateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                   + QLatin1Char(' ') + Edt_sUser->text());
}

// Gives the window a new number, category, sender and time. Receivers and text are not reset,
// since an opener may have preset them; SBtn_NewClick clears those itself.
void MemoNoteEditor::InitNewRecord()
{
    Lbl_ID->setProperty("Tag", -1);
    Lbl_ID->setText(QStringLiteral("0"));
    QString no;
    ModuleCounter::documentNo(DocumentNumber::recordPrefix(ModuleNo), ModuleNo, 0, 0, no);
    Edt_sNo->setText(no);
    Lbl_sSortNo->setText(QStringLiteral("0001"));
    if (!Cbb_sSortName->currentText().trimmed().isEmpty()) {
        Lbl_sSortNo->setText(Cbb_sSortName->currentText().section(QLatin1Char('|'), 0, 0));
    } else if (Cbb_sSortName->count() > 0) {
        // The first category is the fallback. A preset has to be found above index 0, as index 0
        // is already selected: "0002|工作" at index 2 is selected and sets the code 0002.
        Cbb_sSortName->setCurrentIndex(0);
        const int at = Cbb_sSortName->findText(PresetCategory.trimmed());
        if (!PresetCategory.trimmed().isEmpty() && at > 0) {
            Cbb_sSortName->setCurrentIndex(at);
            Lbl_sSortNo->setText(PresetCategory.section(QLatin1Char('|'), 0, 0));
        }
    }
    Edt_sUser->setText(session().CurrentUserDbName);
    m_senderId = session().CurrentUserId;
    DTP_dDate->setDateTime(Clock::now());
    Edt_sName->clear();
    m_loadedReceiverId = 0;
    m_loadedReceiverName.clear();
    updateCaption();
}

bool MemoNoteEditor::LoadRecord(int id)
{
    // A note that cannot be read leaves the window as it was and stays
    // unread; the data layer has logged the failure.
    const std::optional<QVariantMap> read = MemoNoteWriter::load(id);
    if (!read)
        return false;
    const bool found = !read->isEmpty();
    if (found)
        showNote(*read);
    // Opened is read, also when the row is no longer there; only the
    // reader's own copy becomes read, and a failure is not reported.
    MemoNoteWriter::markRead(noteId(), session().CurrentUserId);
    return found;
}

void MemoNoteEditor::showNote(const QVariantMap &row)
{
    Lbl_ID->setProperty("Tag", row.value(QStringLiteral("iID")).toInt());
    Lbl_ID->setText(row.value(QStringLiteral("iID")).toString());
    Lbl_sSortNo->setText(row.value(QStringLiteral("sSortNo")).toString());
    Edt_sNo->setText(row.value(QStringLiteral("sNo")).toString());
    // The entries read "code|name", so both columns are joined for the search; no match gives -1,
    // which leaves nothing selected.
    Cbb_sSortName->setCurrentIndex(Cbb_sSortName->findText(row.value(QStringLiteral("sSortNo")).toString()
                                                           + QLatin1Char('|')
                                                           + row.value(QStringLiteral("sSortName")).toString()));
    Edt_sUser->setText(row.value(QStringLiteral("sUser")).toString());
    m_senderId = row.value(QStringLiteral("iUserID")).toInt();
    m_loadedReceiverName = row.value(QStringLiteral("sEmRece")).toString();
    m_loadedReceiverId = row.value(QStringLiteral("iIDEmRece")).toInt();
    setReceiverText(m_loadedReceiverName);
    // With no ids and the typed mark off, saving the loaded note calls neither resolve nor pair,
    // and its receiver goes to the writer only as d.own.
    ReceiverIds.clear();
    DTP_dDate->setDateTime(SqlQuery::parseDate(row.value(QStringLiteral("dDate"))));
    Cbb_sMemo->setPlainText(row.value(QStringLiteral("sMemo")).toString());
    Edt_sName->setText(row.value(QStringLiteral("sName")).toString());
    updateCaption();
}

// Checks rights, text and receivers in that order and keeps the window open at the first that
// fails. SBtn_ViewAllListClick needs the result to know whether it may go on.
bool MemoNoteEditor::SBtn_SaveClick()
{
    const bool isNew = isNewNote();
    if (!Rights::check(RightsText, isNew ? 11 : 12, false))
        return false;
    // Trimming also drops leading blank lines, so the first line, cut out below as the name, is
    // never empty.
    const QString text = Cbb_sMemo->toPlainText().trimmed();
    if (text.isEmpty()) {
        Dialogs::info(QStringLiteral("请您录入内容"));
        Cbb_sMemo->setFocus();
        return false;
    }
    // Receivers: the ids an opener or the picker gave, paired with their
    // names; names the user typed are looked up.
    const QString names = Edt_sEmRece->currentText();
    // Typed names take precedence over ids, which may belong to names since edited away. Otherwise
    // ids and names are paired, and a new note with names but no ids goes the same way.
    MemoReceivers receivers;
    bool receiversOk = true;
    // Typed receivers each get a copy and an unknown name blocks the save:
    // deliberate departures from ignoring typed names, which left the note
    // with no one to read it while the writer took it for sent.
    if (m_receiversTyped)
        receiversOk = receivers.resolve(names);
    else if (!ReceiverIds.trimmed().isEmpty() || (isNew && !names.trimmed().isEmpty()))
        receiversOk = receivers.pair(ReceiverIds, names);
    if (!receiversOk) {
        Dialogs::info(receivers.error());
        Edt_sEmRece->setFocus();
        return false;
    }

    WaitCursor wait;
    Edt_sName->setText(text.section(QLatin1Char('\n'), 0, 0));
    MemoNoteDraft d;
    d.recordId = noteId();
    d.number = Edt_sNo->text();
    const QString category = Cbb_sSortName->currentText();
    if (!category.trimmed().isEmpty()) {
        d.categoryCode = category.section(QLatin1Char('|'), 0, 0);
        // Only the first bar separates: "0002|工作|内部" gives the code 0002 and the name "工作|内部".
        d.categoryName = category.section(QLatin1Char('|'), 1);
    }
    Lbl_sSortNo->setText(d.categoryCode);
    d.senderName = Edt_sUser->text();
    d.senderId = m_senderId;
    d.date = DTP_dDate->dateTime();
    d.text = text;
    // For a new note this is the sender; for a stored one it is the receiver showNote kept from
    // the row, whatever the combo says now.
    d.own = isNew ? MemoReceiver{m_senderId, Edt_sUser->text().trimmed()}
                  : MemoReceiver{m_loadedReceiverId, m_loadedReceiverName};
    d.receivers = receivers.receivers();
    MemoNoteWriter writer;
    if (!writer.save(d)) {
        Dialogs::dbError(QStringLiteral("访问数据出现错误！"));
        return false;
    }
    // Set before accept(), so that noteId() gives the stored id once the window has closed.
    Lbl_ID->setProperty("Tag", writer.recordId());
    Lbl_ID->setText(QString::number(writer.recordId()));
    if (Edt_sNo->text().trimmed().isEmpty())
        Edt_sNo->setText(QString::number(writer.recordId()));
    accept();
    return true;
}

void MemoNoteEditor::SBtn_NewClick()
{
    if (!Rights::check(RightsText, 11, false))
        return;
    InitNewRecord();
    ReceiverIds.clear();
    setReceiverText(QString());
    Cbb_sMemo->clear();
    Edt_sEmRece->setProperty("Tag", -1);
}

void MemoNoteEditor::pickUsers()
{
    LoginUserPicker picker(this);
    {
        // The block ends the wait cursor before the picker runs.
        WaitCursor wait;
        picker.MaxCount = 0;
        picker.UserNames = Edt_sEmRece->currentText();
        picker.Separator = QLatin1Char(',');
    }
    if (ModalRunner::run(&picker) != QDialog::Accepted)
        return;
    // setReceiverText clears the typed mark, so the next save pairs these names with the picker's
    // ids instead of looking them up. A cancelled picker leaves both as they were.
    setReceiverText(picker.UserNames);
    ReceiverIds = picker.UserIds;
}

void MemoNoteEditor::SBtn_ViewAllListClick()
{
    if (!Cbb_sMemo->toPlainText().trimmed().isEmpty() && !Cbb_sSortName->currentText().trimmed().isEmpty()
        && isNewNote()) {
        if (!SBtn_SaveClick())
            return; // the text stays in the window rather than being lost
    }
    ModuleDispatcher().open(OpenModuleRequest{.UserId = session().CurrentUserId,
                                              .UserName = session().CurrentUserName,
                                              .ModuleNo = CalendarModules::MemoNotes});
    // A save above has already ended the dialog through accept(); reject() would run done() a
    // second time and turn the result into a rejection.
    if (result() != QDialog::Accepted)
        reject();
}

// Takes the window to the target position and shrinks it: from 391 by 258, 13 steps of 30 and 25
// reach 1 by 1 where no minimum size stops them. A target top of 0 or less means no flight.
void MemoNoteEditor::flyBack()
{
    if (CloseTargetTop <= 0 || !isVisible())
        return;
    QRect g = geometry();
    // From top 500 to 100 the step is 20, which takes 20 rounds. Under a distance of 20 the
    // division gives 0, and without the minimum of 1 the top would not move.
    const int stepY = qMax(1, (g.top() - CloseTargetTop) / 20);
    const int stepX = (g.left() - CloseTargetLeft) / 25;
    for (int i = 0; i < 200 && g.top() > CloseTargetTop; ++i)
        g.moveTo(g.left() - stepX, g.top() - stepY);
    g.moveLeft(CloseTargetLeft);
    setGeometry(g);
    // The window shrinks away; a window system that keeps a minimum width
    // ends the loop all the same.
    for (int i = 0; i < 40 && width() > 5; ++i)
        resize(qMax(1, width() - 30), qMax(1, height() - 25));
}

// accept() and reject() both end here. flyBack has to come before QDialog::done, which hides the
// window, because it does nothing for a window that is not visible.
void MemoNoteEditor::done(int result)
{
    SBtn_ViewAllList->hide();
    Sbtn_SendUSer->hide();
    SBtn_New->hide();
    SBtn_Save->hide();
    flyBack();
    QDialog::done(result);
}
