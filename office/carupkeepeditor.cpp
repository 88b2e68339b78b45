/*
 * Builds the form for one upkeep item of a car. The car is chosen through the picker, which sets
 * the link, and the plate box follows that link. Before a save, beforeWrite() attaches the write
 * that passes the state to the linked car, under the same date rule as for trips. Unlike the trip
 * form, this one does not fill in the state from the car when a new record starts.
 */
#include "carupkeepeditor.h"

#include "carstate.h"
#include "officemodules.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <optionaldateedit.h>

CarUpkeepEditor::CarUpkeepEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlcarsupport"), OfficeModules::CarUpkeep, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEditcarsupport"));
    setWindowTitle(QStringLiteral("车辆护养"));
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 0, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编号:"), 0, 1);
    placeField(Edt_sName = panelEdit(), QStringLiteral("Edt_sName"), QStringLiteral("车牌号:"), 1, 0, 1,
               SBtn_sName = dotsButton(QStringLiteral("SBtn_sName")));
    placeField(Cbb_shabitus = panelList(), QStringLiteral("Cbb_shabitus"), QStringLiteral("状态:"), 1, 1, 1,
               Sbtn_shabitus = dotsButton(QStringLiteral("Sbtn_shabitus")));
    placeField(Cbb_stype = panelList(), QStringLiteral("Cbb_stype"), QStringLiteral("护养项目:"), 2, 0, 1,
               Sbtn_stype = dotsButton(QStringLiteral("Sbtn_stype")));
    // The last argument takes any widget that belongs beside the box: a unit label here, a button
    // in other rows.
    placeField(Edt_fmoney = panelEdit(), QStringLiteral("Edt_fmoney"), QStringLiteral("花费:"), 2, 1, 1,
               new QLabel(QStringLiteral("元"), Pnl_Print));
    placeField(Edt_sEmagent = panelEdit(), QStringLiteral("Edt_sEmagent"), QStringLiteral("经办人:"), 3, 0,
               1, Sbtn_sEmagent = dotsButton(QStringLiteral("Sbtn_sEmagent")));
    placeField(DTP_dDate = panelDate(), QStringLiteral("DTP_dDate"), QStringLiteral("日期:"), 3, 1);
    placeField(Cbb_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("Cbb_sMemo"), QStringLiteral("备注:"), 4, 0, 2);
    // The plate cannot be typed, so its text cannot be edited away from the linked car.
    Edt_sName->setEnabled(false);
    body()->addWidget(Pnl_Print, 1);
    resize(600, 360);

    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("stype"), Cbb_stype);
    field(QStringLiteral("shabitus"), Cbb_shabitus);
    field(QStringLiteral("fmoney"), Edt_fmoney).title(QStringLiteral("花费")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sEmagent"), Edt_sEmagent).currentUser();
    // This date is visible and can be changed, and it decides whether the car takes the state: an
    // upkeep dated two days before the car's latest trip leaves the car as it is.
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    lookup(Cbb_stype, 6599, Sbtn_stype);
    // Shared with the car and trip editors, because the text ends up in the car's state column.
    lookup(Cbb_shabitus, 6503, Sbtn_shabitus);
    userPicker(Sbtn_sEmagent, Edt_sEmagent, 1);
    // Opened without a car the record is linked to none (0); New unlinks (-1).
    parentLink(OfficeModules::Cars, 0, -1);
    linkedField(Edt_sName, OfficeModules::Cars, QStringLiteral("tlcarmang"), QStringLiteral("sName"),
                LinkedRead::Quiet);
    // The two comma lists match by position; a column added to one needs its title in the other.
    recordPicker(SBtn_sName, Edt_sName,
                 {.moduleNo = OfficeModules::Cars, .titles = QStringLiteral("车牌号,汽车类型"),
                  .fields = QStringLiteral("sName,sType"), .cancelClears = true});
    setNewRecordMark(0);
    setSaveFailureMessage(QStringLiteral("保存数据出现错误！"));
}

// The car is taken from the link and the state from the box at the moment of saving, so a car
// picked or a state changed just before the save counts.
void CarUpkeepEditor::beforeWrite(RecordSave &save)
{
    save.alsoWrite = CarState::writer(parentId(OfficeModules::Cars), save, Cbb_shabitus->currentText());
}
