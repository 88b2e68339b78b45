/*
 * Lays out the form for a call note, ties its widgets to their columns and adds the note's own
 * rules through the hooks of RecordEditor. A new note starts at the present time, a note without
 * content is turned back, and one still open loses its result and time of handling before the
 * save. The title is derived from the content by titleOf() and not typed.
 */
#include "callnoteeditor.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <clock.h>
#include <dialogs.h>
#include <optionaldateedit.h>
#include <session.h>
#include <moduledispatcher.h>

namespace {
constexpr int CallResults = 6882;   // "处理结果" lookup list

// Both combos start as "一般" through startsAs() in the constructor, so the first entry has to keep
// exactly that text.
QComboBox *twoChoices(QWidget *parent, const QString &second)
{
    auto *c = new QComboBox(parent);
    c->addItems({QStringLiteral("一般"), second});
    return c;
}
} // namespace

// Cuts at the first line break and trims the rest: "询价 " followed by a second line gives "询价".
// Later lines are not looked at, so a blank first line gives an empty title.
QString CallNoteEditor::titleOf(const QString &content)
{
    return content.section(QLatin1Char('\n'), 0, 0).trimmed();
}

CallNoteEditor::CallNoteEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlcalllist"), Module::CallNote, parent)
{
    setObjectName(QStringLiteral("TFmEditCalllist"));
    setWindowTitle(QStringLiteral("来电速记"));
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("来电类别："), 0, 0, 1, Sbtn_sSortName);
    placeField(Edt_sPhoneNo = panelEdit(), QStringLiteral("Edt_sPhoneNo"), QStringLiteral("电话号码："), 0, 1);
    placeField(Memo_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("Memo_sMemo"), QStringLiteral("速记内容："), 1, 0, 2);
    // The import combo reads "一般"/"紧急" under the caption "重要：" and the
    // priority the other way round, as users know them.
    placeField(Cbb_sImport = twoChoices(Pnl_Print, QStringLiteral("紧急")), QStringLiteral("Cbb_sImport"),
               QStringLiteral("重要："), 2, 0);
    placeField(Cbb_sPri = twoChoices(Pnl_Print, QStringLiteral("重要")), QStringLiteral("Cbb_sPri"), QStringLiteral("紧急："), 2, 1);
    placeField(Edt_sEmSer = panelEdit(), QStringLiteral("Edt_sEmSer"), QStringLiteral("记录人："), 3, 0);
    placeField(DTP_dDate = new QDateTimeEdit(Pnl_Print), QStringLiteral("DTP_dDate"), QStringLiteral("记录日期："), 3, 1);
    DTP_dDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm"));
    DTP_dDate->setCalendarPopup(true);
    placeField(Edt_sEmSale = panelEdit(), QStringLiteral("Edt_sEmSale"), QStringLiteral("咨询对象："), 4, 0, 1,
               SBtn_sEmSale = dotsButton(QStringLiteral("SBtn_sEmSale")));
    placeField(Edt_sEmClr = panelEdit(), QStringLiteral("Edt_sEmClr"), QStringLiteral("处理人："), 4, 1, 1,
               SBtn_sEmClr = dotsButton(QStringLiteral("SBtn_sEmClr")));
    Cbb_sHabitus = new QComboBox(Pnl_Print);
    Cbb_sHabitus->addItems({Open, Done});
    placeField(Cbb_sHabitus, QStringLiteral("Cbb_sHabitus"), QStringLiteral("处理状态："), 5, 0);
    placeField(Cbb_sResultCl = panelList(), QStringLiteral("Cbb_sResultCl"), QStringLiteral("处理结果："), 5, 1, 1,
               Sbtn_sResultCl = dotsButton(QStringLiteral("Sbtn_sResultCl")));
    placeField(DTP_dDateCl = panelDate(), QStringLiteral("DTP_dDateCl"), QStringLiteral("处理时间："), 6, 0, 1,
               DTP_tDateCl = new QTimeEdit(Pnl_Print));
    DTP_tDateCl->setObjectName(QStringLiteral("DTP_tDateCl"));
    DTP_tDateCl->setDisplayFormat(QStringLiteral("hh:mm"));
    // The number and the title are kept but not edited here.
    Edt_sNo->setVisible(false);
    // Hidden, but needed as the widget the sName column is bound to; its value is computed from
    // the memo.
    Edt_sName = new QLineEdit(this);
    Edt_sName->setObjectName(QStringLiteral("Edt_sName"));
    Edt_sName->setVisible(false);
    SBtn_viewLDSJ = addToolButton(QStringLiteral("SBtn_viewLDSJ"), QStringLiteral("查看来电记录"));
    Sbtn_Print->hide();
    body()->addWidget(Pnl_Print, 1);
    resize(560, 440);

    // The bindings must follow the layout above, because the widget pointers are null until then.
    field(QStringLiteral("sMemo"), Memo_sMemo).title(QStringLiteral("速记内容"));
    field(QStringLiteral("sName"), Edt_sName).computed([this] { return titleOf(Memo_sMemo->toPlainText()); });
    field(QStringLiteral("sPhoneNo"), Edt_sPhoneNo);
    field(QStringLiteral("sImport"), Cbb_sImport).startsAs(QStringLiteral("一般"));
    field(QStringLiteral("sPri"), Cbb_sPri).startsAs(QStringLiteral("一般"));
    field(QStringLiteral("sEmSer"), Edt_sEmSer).currentUser();
    field(QStringLiteral("sEmSale"), Edt_sEmSale);
    field(QStringLiteral("sEmClr"), Edt_sEmClr);
    field(QStringLiteral("sHabitus"), Cbb_sHabitus).startsAs(Open);
    field(QStringLiteral("sResultCl"), Cbb_sResultCl);
    // One column shown in two widgets. Whoever clears the date must reset the time too, as
    // afterNewRecord() and checkBeforeSave() do.
    field(QStringLiteral("dDateCl"), DTP_dDateCl).withTime(DTP_tDateCl);
    field(QStringLiteral("dDate"), DTP_dDate);
    lookup(Cbb_sResultCl, CallResults, Sbtn_sResultCl);
    userPicker(SBtn_sEmSale, Edt_sEmSale, 1);
    userPicker(SBtn_sEmClr, Edt_sEmClr, 1);
    connect(SBtn_viewLDSJ, &QToolButton::clicked, this, &CallNoteEditor::viewCallList);
    setCategoryRefusalPicks(true);
}

void CallNoteEditor::afterNewRecord()
{
    // A note is begun now, with the time of day.
    DTP_dDate->setDateTime(Clock::now());
    DTP_dDateCl->clear();
    // A time editor cannot be empty, so midnight stands beside the cleared date.
    DTP_tDateCl->setTime(QTime(0, 0));
}

// Blanks and line breaks alone count as no content. The focus goes to the memo, so that the user
// can type at once after the message.
bool CallNoteEditor::checkBeforeCategory()
{
    if (Memo_sMemo->toPlainText().trimmed().isEmpty()) {
        Dialogs::info(QStringLiteral("请您先录入内容"));
        Memo_sMemo->setFocus();
        return false;
    }
    return true;
}

// Never refuses; it only adjusts the widgets. A note set back from "已处理" to "未处理" therefore loses
// its result, date and time of handling when this check runs.
bool CallNoteEditor::checkBeforeSave()
{
    // An open note keeps no result of handling.
    if (Cbb_sHabitus->currentText() == Open) {
        Cbb_sResultCl->setEditText(QString());
        DTP_dDateCl->clear();
        DTP_tDateCl->setTime(QTime(0, 0));
    }
    return true;
}

void CallNoteEditor::saveFailed(const StoreResult &r)
{
    // What the user can mend is told as such; a refusal of the database
    // with the notes' own message.
    if (r.notice())
        tell(r);
    else
        Dialogs::dbError(QStringLiteral("访问数据出现错误！"));
}

// Opens the module for the logged-in user and then leaves by reject(), the cancelling way out of a
// dialog; nothing is saved here first.
void CallNoteEditor::viewCallList()
{
    const Session &s = session();
    // A ModuleNo of 0 or less means that none was given, and Module::CallNote takes its place; a
    // positive one is passed on unchanged.
    ModuleDispatcher().open({.ParentId = 0,
                             .UserId = s.LoginUserId,
                             .UserName = s.CurrentUserName,
                             .ModuleNo = ModuleNo > 0 ? ModuleNo : int(Module::CallNote)});
    reject();
}
