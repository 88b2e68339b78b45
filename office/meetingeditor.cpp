/*
 * Builds the form for one meeting and prints it as text instead of as a drawn form. The
 * constructor places the controls, binds them to columns and fills the lists; start and end are
 * each one column shown by a date box and a time box. On printing, showPanelReport takes the
 * labelled lines from printText and passes the minutes along as a separate argument.
 */
#include "meetingeditor.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <optionaldateedit.h>
#include <windowopeners.h>

namespace {
// A start or end as printed: nothing when no date was given.
QString printedTime(const OptionalDateEdit *date, const QTimeEdit *time)
{
    // The time box holds some time even when nobody set one, so the date alone decides whether
    // there is a moment to print.
    if (date->isEmpty())
        return QString();
    return date->date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
           + time->time().toString(QStringLiteral("hh-mm"));
}
} // namespace

MeetingEditor::MeetingEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlmeetimang"), Module::Meeting, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEdittlmeetimang"));
    setWindowTitle(QStringLiteral("编辑会议管理"));
    // Makes the time boxes for start and end, which go beside their date boxes as children of the
    // same panel.
    const auto time = [this](const char *name) {
        auto *t = new QTimeEdit(Pnl_Print);
        t->setObjectName(QLatin1String(name));
        // Without this the box would follow the locale's time format; HH keeps to the hours 0 to
        // 23.
        t->setDisplayFormat(QStringLiteral("HH:mm"));
        return t;
    };
    // Cbb_sSortName and Edt_sNo already exist when this constructor body runs, so they are only
    // placed; the other controls are created within the call that places them.
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 0, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编号:"), 0, 1);
    placeField(Cbb_sName = panelList(), QStringLiteral("Cbb_sName"), QStringLiteral("会议主题:"), 1, 0, 1,
               Sbtn_sName = dotsButton(QStringLiteral("Sbtn_sName")));
    placeField(Cbb_shabitus = panelList(), QStringLiteral("Cbb_shabitus"), QStringLiteral("状态:"), 1, 1, 1,
               Sbtn_shabitus = dotsButton(QStringLiteral("Sbtn_shabitus")));
    placeField(Cbb_sfashion = panelList(), QStringLiteral("Cbb_sfashion"), QStringLiteral("会议方式:"), 2, 0, 1,
               Sbtn_sfashion = dotsButton(QStringLiteral("Sbtn_sfashion")));
    placeField(Cbb_address = panelList(), QStringLiteral("Cbb_address"), QStringLiteral("会议地点:"), 2, 1, 1,
               Sbtn_address = dotsButton(QStringLiteral("Sbtn_address")));
    placeField(Cbb_sdeptpoship = panelList(), QStringLiteral("Cbb_sdeptpoship"), QStringLiteral("主办部门:"), 3, 0);
    // A plain label takes the place where other fields have their button, to show the currency
    // unit after the amount.
    placeField(Edt_fmoney = panelEdit(), QStringLiteral("Edt_fmoney"), QStringLiteral("费用:"), 3, 1, 1,
               new QLabel(QStringLiteral("元"), Pnl_Print));
    placeField(DTP_dbegdate = panelDate(), QStringLiteral("DTP_dbegdate"),
               QStringLiteral("开始时间:"), 4, 0, 1, DTP_dBegdateTime = time("DTP_dBegdateTime"));
    placeField(DTP_denddate = panelDate(), QStringLiteral("DTP_denddate"),
               QStringLiteral("结束时间:"), 4, 1, 1, DTP_dEndTime = time("DTP_dEndTime"));
    placeField(Edt_spresenter = panelEdit(), QStringLiteral("Edt_spresenter"), QStringLiteral("主持人:"), 5, 0, 1,
               Sbtn_spresenter = dotsButton(QStringLiteral("Sbtn_spresenter")));
    placeField(DTP_dDate = panelDate(), QStringLiteral("DTP_dDate"), QStringLiteral("记录日期:"), 5, 1);
    placeField(Edt_sPartEms = panelEdit(), QStringLiteral("Edt_sPartEms"), QStringLiteral("参会人员:"), 6, 0, 2,
               SBtn_sPartEms = dotsButton(QStringLiteral("SBtn_sPartEms")));
    placeField(Edt_sResult = panelEdit(), QStringLiteral("Edt_sResult"), QStringLiteral("会议结论:"), 7, 0, 2);
    placeField(Cbb_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("Cbb_sMemo"), QStringLiteral("会议记录:"), 8, 0, 2);
    body()->addWidget(Pnl_Print, 3);
    body()->addWidget(attachmentPanel(), 1);
    resize(640, 600);

    field(QStringLiteral("address"), Cbb_address).kind(RecordField::Text);
    field(QStringLiteral("sPartEms"), Edt_sPartEms);
    field(QStringLiteral("spresenter"), Edt_spresenter);
    field(QStringLiteral("sdeptpoship"), Cbb_sdeptpoship);
    // withTime joins the time box to the date's column, so a day and 14:30 become one value in
    // dBegDate; the end works the same way.
    field(QStringLiteral("dBegDate"), DTP_dbegdate).withTime(DTP_dBegdateTime);
    field(QStringLiteral("dEndDate"), DTP_denddate).withTime(DTP_dEndTime);
    field(QStringLiteral("sfashion"), Cbb_sfashion);
    field(QStringLiteral("sResult"), Edt_sResult);
    field(QStringLiteral("shabitus"), Cbb_shabitus);
    // A new meeting starts with the cost 0 rather than with an empty amount.
    field(QStringLiteral("fmoney"), Edt_fmoney).title(QStringLiteral("费用")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sName"), Cbb_sName);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    lookup(Cbb_address, 6499, Sbtn_address);
    lookup(Cbb_sName, 6498, Sbtn_sName);
    lookup(Cbb_shabitus, 6501, Sbtn_shabitus);
    lookup(Cbb_sfashion, 6500, Sbtn_sfashion);
    // Among these lookups only this one has no button beside its list, hence the null.
    lookup(Cbb_sdeptpoship, 6047, nullptr, true, LookupFill::AllNames);
    userPicker(SBtn_sPartEms, Edt_sPartEms, 0);
    userPicker(Sbtn_spresenter, Edt_spresenter, 1);
    setSaveFailureMessage(QStringLiteral("访问数据出现错误940715！"));
    setLoadFailureError(QStringLiteral("访问数据出现错误940714！"));
}

QString MeetingEditor::printText() const
{
    const QChar blank(QLatin1Char(' '));
    // Each entry is one printed line, with related values set side by side and parted by a blank.
    // An empty control still prints its label, so the lines keep their number and order.
    const QStringList lines{
        QStringLiteral("【编    号】：") + Edt_sNo->text() + blank + QStringLiteral("【状态】：") + Cbb_shabitus->currentText()
            + blank + QStringLiteral("【类别】：") + shownText(Cbb_sSortName),
        QStringLiteral("【会议主题】：") + Cbb_sName->currentText() + blank + QStringLiteral("【会议方式】：")
            + Cbb_sfashion->currentText(),
        QStringLiteral("【主办部门】：") + Cbb_sdeptpoship->currentText() + blank + QStringLiteral("【费用】：")
            + Edt_fmoney->text() + blank + QStringLiteral("【会议地点】：") + Cbb_address->currentText(),
        QStringLiteral("【参会人员】：") + Edt_sPartEms->text(),
        QStringLiteral("【开始时间】：") + printedTime(DTP_dbegdate, DTP_dBegdateTime) + blank
            + QStringLiteral("【结束时间】：") + printedTime(DTP_denddate, DTP_dEndTime),
        QStringLiteral("【主 持 人】：") + Edt_spresenter->text() + blank + QStringLiteral("【记录日期】：")
            + (DTP_dDate->isEmpty() ? QString() : DTP_dDate->date().toString(QStringLiteral("yyyy-MM-dd"))),
        QStringLiteral("【会议结论】：") + Edt_sResult->text(),
        QStringLiteral("【会议记录】："),
    };
    // The text print window puts the minutes on the line after the last.
    return lines.join(QLatin1Char('\n'));
}

void MeetingEditor::showPanelReport()
{
    // The minutes may run over many lines, so they go separately; printText ends with their
    // heading so that they follow it.
    WindowOpeners::showTextPrint(printText(), 1, Cbb_sMemo->toPlainText());
}
