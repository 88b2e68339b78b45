/*
 * Builds the window for editing one car and ties its input boxes to the columns of tlcarmang. All
 * the work is done in the constructor; after that the base class RecordEditor loads and saves the
 * record through the bindings made here. The category box, its button and the number box come from
 * the base class, so they are only placed in the grid and get no binding of their own. The rest is
 * created here, placed, and then bound by column name.
 */
#include "careditor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <optionaldateedit.h>

// Widgets are created and placed first, then bound to columns, then given their lists and pickers.
// The member pointers start as null and are set inside the placeField() calls, so a field(),
// lookup() or userPicker() moved above the matching placeField() would be handed a null pointer.
CarEditor::CarEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlcarmang"), Module::Vehicle, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEdittlcarmang"));
    setWindowTitle(QStringLiteral("编辑车辆管理"));
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 0, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编号："), 0, 1);
    placeField(Edt_sName = panelEdit(), QStringLiteral("Edt_sName"), QStringLiteral("车牌号:"), 1, 0);
    placeField(Cbb_sType = panelList(), QStringLiteral("Cbb_sType"), QStringLiteral("车型:"), 1, 1, 1,
               Sbtn_sType = dotsButton(QStringLiteral("Sbtn_sType")));
    placeField(Cbb_shabitus = panelList(), QStringLiteral("Cbb_shabitus"), QStringLiteral("状态:"), 2, 0, 1,
               Sbtn_shabitus = dotsButton(QStringLiteral("Sbtn_shabitus")));
    SEdt_iAllEmCou = new QSpinBox(Pnl_Print);
    // QSpinBox clamps what it is given to this range, so setting 120 would show 100.
    SEdt_iAllEmCou->setRange(0, 100);
    // Only the arrows change it: typing is off.
    SEdt_iAllEmCou->findChild<QLineEdit *>()->setReadOnly(true);
    placeField(SEdt_iAllEmCou, QStringLiteral("SEdt_iAllEmCou"), QStringLiteral("准载人数:"), 2, 1);
    placeField(Edt_sracdriver = panelEdit(), QStringLiteral("Edt_sracdriver"), QStringLiteral("驾驶员:"), 3, 0, 1,
               Sbtn_sracdriver = dotsButton(QStringLiteral("Sbtn_sracdriver")));
    placeField(Edt_sForUser = panelEdit(), QStringLiteral("Edt_sForUser"), QStringLiteral("当前使用:"), 3, 1, 1,
               SBtn_sForUser = dotsButton(QStringLiteral("SBtn_sForUser")));
    placeField(Edt_fcountra = panelEdit(), QStringLiteral("Edt_fcountra"), QStringLiteral("行驶公里数:"), 4, 0, 1,
               new QLabel(QStringLiteral("Km"), Pnl_Print));
    placeField(DTP_dlastmaint = panelDate(), QStringLiteral("DTP_dlastmaint"), QStringLiteral("最近修理:"), 4, 1);
    placeField(DTP_dborn = panelDate(), QStringLiteral("DTP_dborn"), QStringLiteral("出厂日期:"), 5, 0);
    placeField(DTP_dBuy = panelDate(), QStringLiteral("DTP_dBuy"), QStringLiteral("购入日期:"), 5, 1);
    placeField(DTP_dDate = panelDate(), QStringLiteral("DTP_dDate"), QStringLiteral("上户日期:"), 6, 0);
    placeField(Edt_sComOwner = panelEdit(), QStringLiteral("Edt_sComOwner"), QStringLiteral("上户单位:"), 6, 1);
    placeField(Edt_sNoengine = panelEdit(), QStringLiteral("Edt_sNoengine"), QStringLiteral("发动机号:"), 7, 0);
    placeField(Edt_sNoVin = panelEdit(), QStringLiteral("Edt_sNoVin"), QStringLiteral("车架号VIN:"), 7, 1);
    placeField(DTP_dEndInsur = panelDate(), QStringLiteral("DTP_dEndInsur"), QStringLiteral("保险到期:"), 8, 0);
    placeField(DTP_dEndYearJud = panelDate(), QStringLiteral("DTP_dEndYearJud"), QStringLiteral("年审到期:"), 8, 1);
    placeField(Cbb_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("Cbb_sMemo"), QStringLiteral("备注:"), 9, 0, 2);
    // The stretch factors share spare room 3 to 1 between the form and the attachments: of 400
    // spare pixels the form gets about 300.
    body()->addWidget(Pnl_Print, 3);
    body()->addWidget(attachmentPanel(), 1);
    resize(640, 560);

    // The order of the bindings need not follow the grid; the column name and the widget make the
    // pair.
    field(QStringLiteral("sType"), Cbb_sType);
    field(QStringLiteral("iAllEmCou"), SEdt_iAllEmCou);
    field(QStringLiteral("shabitus"), Cbb_shabitus);
    field(QStringLiteral("sracdriver"), Edt_sracdriver);
    field(QStringLiteral("dlastmaint"), DTP_dlastmaint);
    field(QStringLiteral("dborn"), DTP_dborn);
    field(QStringLiteral("fcountra"), Edt_fcountra).title(QStringLiteral("行驶公里数")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("dBuy"), DTP_dBuy);
    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("sForUser"), Edt_sForUser);
    field(QStringLiteral("dDate"), DTP_dDate);
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("sNoengine"), Edt_sNoengine);
    field(QStringLiteral("sNoVin"), Edt_sNoVin);
    field(QStringLiteral("dEndInsur"), DTP_dEndInsur);
    field(QStringLiteral("dEndYearJud"), DTP_dEndYearJud);
    field(QStringLiteral("sComOwner"), Edt_sComOwner);
    lookup(Cbb_sType, 6502, Sbtn_sType);
    // The trip and upkeep editors fill their state boxes from the same list, 6503. CarState copies
    // their text into this column, so the three should stay on one list.
    lookup(Cbb_shabitus, 6503, Sbtn_shabitus);
    userPicker(Sbtn_sracdriver, Edt_sracdriver, 1);
    userPicker(SBtn_sForUser, Edt_sForUser, 1);
    setLoadErrorsSilent(true);
}
