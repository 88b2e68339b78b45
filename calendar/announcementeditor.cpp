/*
 * Edits one announcement on top of RecordEditor: the constructor ties database columns to widgets,
 * and the overridden hooks add what is special to announcements. A save passes through
 * checkBeforeSave, then afterSave, and afterSaveMessage relies on what afterSave noted. The member
 * m_saveTag carries the fact of a save attempt on to reject, which turns closing the window into
 * Accepted. The caller can tell from this result that it has to reload.
 */
#include "announcementeditor.h"
#include "calendarmodules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <categorycombobox.h>
#include <clock.h>
#include <dialogs.h>
#include <session.h>
#include "announcementstore.h"
#include <coremodules.h>
#include <rights.h>
#include <windowopeners.h>

namespace {

// The field takes the spare width. Without a button the row holds the field alone.
QHBoxLayout *withButton(QWidget *field, QToolButton *button)
{
    auto *row = new QHBoxLayout;
    row->addWidget(field, 1);
    if (button)
        row->addWidget(button);
    return row;
}

// A combo that is not editable accepts only texts from its list, which matters where code sets its
// text.
QComboBox *combo(QWidget *parent, const QString &name, bool editable)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    return c;
}

} // namespace

AnnouncementEditor::AnnouncementEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlannounce"), CalendarModules::Announcements, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEditannounce"));
    setWindowTitle(QStringLiteral("编辑公告"));
    ModuleNo = CalendarModules::Announcements;
    setLoadErrorsSilent(true);
    resize(640, 520);

    Cbb_sPri = combo(Pnl_Print, QStringLiteral("Cbb_sPri"), false);
    Cbb_sImport = combo(Pnl_Print, QStringLiteral("Cbb_sImport"), false);
    CHB_Top = new QCheckBox(QStringLiteral("置顶(公告显示在最顶部)"), Pnl_Print);
    CHB_Top->setObjectName(QStringLiteral("CHB_Top"));
    Cbb_stitle = combo(Pnl_Print, QStringLiteral("Cbb_stitle"), true);
    Sbtn_stitle = dotsButton(QStringLiteral("Sbtn_stitle"));
    Edt_sDeptann = combo(Pnl_Print, QStringLiteral("Edt_sDeptann"), true);
    Edt_sEmAnn = combo(Pnl_Print, QStringLiteral("Edt_sEmAnn"), true);
    Cbb_shabitus = combo(Pnl_Print, QStringLiteral("Cbb_shabitus"), true);
    Sbtn_shabitus = dotsButton(QStringLiteral("Sbtn_shabitus"));
    DTP_dDate = new QDateEdit(Pnl_Print);
    DTP_dDate->setObjectName(QStringLiteral("DTP_dDate"));
    DTP_dDate->setCalendarPopup(true);
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Mem_sMemo = new QPlainTextEdit(Pnl_Print);
    Mem_sMemo->setObjectName(QStringLiteral("Mem_sMemo"));

    auto *form = new QFormLayout(Pnl_Print);
    form->addRow(QStringLiteral("类别："), withButton(Cbb_sSortName, Sbtn_sSortName));
    form->addRow(QStringLiteral("编号："), Edt_sNo);
    form->addRow(QStringLiteral("公告标题："), withButton(Cbb_stitle, Sbtn_stitle));
    auto *marks = new QHBoxLayout;
    marks->addWidget(Cbb_sPri, 1);
    marks->addWidget(Cbb_sImport, 1);
    marks->addWidget(CHB_Top);
    form->addRow(QStringLiteral("紧急度/重要度："), marks);
    form->addRow(QStringLiteral("发布部门："), Edt_sDeptann);
    form->addRow(QStringLiteral("发布人："), Edt_sEmAnn);
    form->addRow(QStringLiteral("状态："), withButton(Cbb_shabitus, Sbtn_shabitus));
    form->addRow(QStringLiteral("日期："), DTP_dDate);
    form->addRow(QStringLiteral("公告内容："), Mem_sMemo);
    body()->addWidget(Pnl_Print, 1);
    body()->addWidget(attachmentPanel());
    body()->addWidget(autoMessageBox());

    // Each call ties a column to the widget that shows it. CHB_Top has no column: pinning is kept
    // as the importance text in sImport.
    field(QStringLiteral("sPri"), Cbb_sPri).title(QStringLiteral("紧急度")).startsAs(QStringLiteral("一般"));
    field(QStringLiteral("sImport"), Cbb_sImport).title(QStringLiteral("重要度")).startsAs(QStringLiteral("一般"));
    field(QStringLiteral("stitle"), Cbb_stitle).title(QStringLiteral("公告标题"));
    field(QStringLiteral("sDeptann"), Edt_sDeptann).title(QStringLiteral("发布部门"));
    field(QStringLiteral("sEmAnn"), Edt_sEmAnn).title(QStringLiteral("发布人"));
    field(QStringLiteral("shabitus"), Cbb_shabitus).title(QStringLiteral("状态")).startsAs(QStringLiteral("公告中"));
    field(QStringLiteral("dDate"), DTP_dDate).title(QStringLiteral("日期")).today();
    field(QStringLiteral("sMemo"), Mem_sMemo).title(QStringLiteral("公告内容"));

    lookup(Cbb_sPri, -3003);
    lookup(Cbb_sImport, -3002);
    // The importance list needs this entry for CHB_Top: setCurrentText on a combo that is not
    // editable changes nothing if the text is not in the list.
    Cbb_sImport->addItem(QStringLiteral("置顶"));
    lookup(Cbb_shabitus, CalendarModules::AnnounceStateType, Sbtn_shabitus);
    lookup(Cbb_stitle, CalendarModules::AnnounceTitleType, Sbtn_stitle);
    lookup(Edt_sDeptann, CalendarModules::DepartmentType, nullptr, true, LookupFill::AllNames);
    userCombo(Edt_sEmAnn);

    // Ticking the box writes the pinned importance and clearing it writes the ordinary one,
    // replacing whatever importance was chosen before. It listens to clicked, so setChecked from
    // code leaves the importance alone.
    connect(CHB_Top, &QCheckBox::clicked, this, [this](bool on) {
        Cbb_sImport->setCurrentText(on ? QStringLiteral("置顶") : QStringLiteral("一般"));
    });

    // "打印": the panel itself or the announcement as text.
    auto *printMenu = new QMenu(this);
    connect(printMenu->addAction(QStringLiteral("直接打印")), &QAction::triggered, this, [this] { printClicked(); });
    connect(printMenu->addAction(QStringLiteral("导为文本")), &QAction::triggered, this, [this] { exportAsText(); });
    // Drops the connections from the button to this editor made so far; otherwise a click could
    // print at once besides opening the menu. It has to come before the connect below, which it
    // would remove as well.
    Sbtn_Print->disconnect(this);
    connect(Sbtn_Print, &QToolButton::clicked, this,
            [this, printMenu] { printMenu->popup(Sbtn_Print->mapToGlobal(QPoint(0, Sbtn_Print->height()))); });
}

// CHB_Top is hidden with the buttons because a click on it changes the importance. The null check
// allows for controls that this editor does not have.
void AnnouncementEditor::readOnly()
{
    for (QWidget *w : std::initializer_list<QWidget *>{CHB_AutoMsgRmd, SBtn_New, SBtn_Save, Sbtn_sSortName, CHB_Top})
        if (w)
            w->hide();
}

void AnnouncementEditor::afterNewRecord()
{
    // A further new announcement starts over; the category stays.
    m_saveTag = 0;
    // Sends no clicked signal, so it does not write to Cbb_sImport.
    CHB_Top->setChecked(false);
}

bool AnnouncementEditor::checkBeforeSave()
{
    // A blank title blocks the save, a deliberate departure from saving an
    // announcement the board would list without a name.
    if (Cbb_stitle->currentText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先录入公告主题"));
        Cbb_stitle->setFocus();
        return false;
    }
    // Set before the record is written, so that an attempt which fails later also ends in Accepted
    // and the board loads what the database really holds.
    m_saveTag = 1;
    return true;
}

// The flag is overwritten at each save: the first save of a new announcement sets it to true, a
// correction saved afterwards sets it back to false and so files no notice.
void AnnouncementEditor::afterSave(bool inserted)
{
    m_saveTag = 1;
    m_published = inserted;
}

RecordEditor::Message AnnouncementEditor::afterSaveMessage() const
{
    // The readers, every user, hear of an announcement when it is first
    // saved; a later correction of it files no second notice with each of
    // them. Both are deliberate departures: a notice only to the publisher,
    // or again at every save, would reach no reader or flood them all.
    if (!m_published)
        return {};
    Message m;
    m.receivers = AnnouncementStore::noticeReceivers(session().CurrentUserName);
    // The publisher is the name in the form, which need not be the user who saves. The date field
    // has no time, so the present time is joined to the chosen day.
    m.text = Edt_sEmAnn->currentText().trimmed() + QLatin1Char(' ')
             + QDateTime(DTP_dDate->date(), Clock::time()).toString(QStringLiteral("yy-MM-dd hh:mm"))
             + QStringLiteral(" 发布公告:") + Cbb_stitle->currentText().trimmed();
    m.kind = QStringLiteral("公告");
    m.ask = false;
    return m;
}

// QDialog also comes here for Escape and for closing the window, so these ways out report a save
// too.
void AnnouncementEditor::reject()
{
    // After a save the board has something new to show.
    if (m_saveTag == 1)
        QDialog::accept();
    else
        QDialog::reject();
}

// Builds four lines, each ended by a carriage return alone. The body is left out, as exportAsText
// hands it over separately. Of the category only the part after the bar is used: "03|General"
// gives "General", and an entry without a bar gives nothing.
QString AnnouncementEditor::exportText() const
{
    const QString cr(QLatin1Char('\r'));
    return QStringLiteral("【编号】：") + Edt_sNo->text() + QStringLiteral(" 【状态】：") + Cbb_shabitus->currentText()
           + QStringLiteral(" 【类别】：") + Cbb_sSortName->currentText().section(QLatin1Char('|'), 1) + cr
           + QStringLiteral("【公告标题】：") + Cbb_stitle->currentText() + cr + QStringLiteral("【紧急度】：")
           + Cbb_sPri->currentText() + QStringLiteral(" 【重要度】：") + Cbb_sImport->currentText()
           + QStringLiteral(" 【日期】：") + DTP_dDate->date().toString(QStringLiteral("yyyy-MM-dd")) + cr
           + QStringLiteral("【发布】：") + Edt_sDeptann->currentText() + QStringLiteral(" 【发布人】：")
           + Edt_sEmAnn->currentText() + cr;
}

void AnnouncementEditor::exportAsText()
{
    // Needs the same right, 14, as printing from the board.
    if (!Rights::check(RightsText, 14, false))
        return;
    WindowOpeners::showTextPrint(exportText(), 1, Mem_sMemo->toPlainText());
}
