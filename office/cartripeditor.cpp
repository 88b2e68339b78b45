/*
 * Builds the form for one car trip and keeps it tied to a car record. The constructor binds the
 * boxes to columns and sets up the link, which the car picker and the plate box share. For a new
 * trip, afterNewRecord() copies the linked car's state and driver into the form. Before a save,
 * beforeWrite() attaches the further write that takes the trip's state back to the car. Both ask
 * parentId() for the car, so the link and not the plate text decides which car is meant.
 */
#include "cartripeditor.h"

#include "carstate.h"
#include "officemodules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <optionaldateedit.h>

CarTripEditor::CarTripEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlcarusemang"), OfficeModules::CarTrips, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEdittlcarusemang"));
    setWindowTitle(QStringLiteral("车辆使用管理记录"));
    // Created ahead of the grid calls; further down each date shares one grid cell with its time.
    DTP_dbegdate = panelDate();
    DTP_dBegdateTime = panelTime(QStringLiteral("DTP_dBegdateTime"));
    DTP_denddate = panelDate();
    DTP_dEndTime = panelTime(QStringLiteral("DTP_dEndTime"));

    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 0, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("用车编号:"), 0, 1);
    placeField(Edt_sName = panelEdit(), QStringLiteral("Edt_sName"), QStringLiteral("车牌号:"), 1, 0, 1,
               SBtn_sName = dotsButton(QStringLiteral("SBtn_sName")));
    placeField(Cbb_sHabitus = panelList(), QStringLiteral("Cbb_sHabitus"), QStringLiteral("状态:"), 1, 1, 1,
               Sbtn_sHabitus = dotsButton(QStringLiteral("Sbtn_sHabitus")));
    placeField(Edt_sEmuse = panelEdit(), QStringLiteral("Edt_sEmuse"), QStringLiteral("使用人:"), 2, 0, 1,
               Sbtn_sEmuse = dotsButton(QStringLiteral("Sbtn_sEmuse")));
    placeField(Edt_sracdriver = panelEdit(), QStringLiteral("Edt_sracdriver"), QStringLiteral("驾驶员:"), 2, 1, 1,
               Sbtn_sracdriver = dotsButton(QStringLiteral("Sbtn_sracdriver")));
    placeField(Cbb_sDeptuse = panelList(), QStringLiteral("Cbb_sDeptuse"), QStringLiteral("使用单位:"), 3, 0, 1,
               Sbtn_sDeptuse = dotsButton(QStringLiteral("Sbtn_sDeptuse")));
    placeField(Cbb_sReason = panelList(), QStringLiteral("Cbb_sReason"), QStringLiteral("使用事由:"), 3, 1, 1,
               Sbtn_sReason = dotsButton(QStringLiteral("Sbtn_sReason")));
    placeField(Edt_sWhere = panelEdit(), QStringLiteral("Edt_sWhere"), QStringLiteral("使用地点:"), 4, 0, 2);
    placeField(DTP_dbegdate, QStringLiteral("DTP_dbegdate"), QStringLiteral("开始时间:"), 5, 0, 1, DTP_dBegdateTime);
    placeField(DTP_denddate, QStringLiteral("DTP_denddate"), QStringLiteral("结束时间:"), 5, 1, 1, DTP_dEndTime);
    placeField(Edt_fbegcountra = panelEdit(), QStringLiteral("Edt_fbegcountra"), QStringLiteral("起始公里数:"), 6, 0);
    placeField(Edt_fendcountra = panelEdit(), QStringLiteral("Edt_fendcountra"), QStringLiteral("截止公里数:"), 6, 1);
    placeField(Edt_fcountra = panelEdit(), QStringLiteral("Edt_fcountra"), QStringLiteral("行驶公里:"), 7, 0);
    placeField(Edt_fcongas = panelEdit(), QStringLiteral("Edt_fcongas"), QStringLiteral("耗油数:"), 7, 1);
    placeField(Edt_fmoney = panelEdit(), QStringLiteral("Edt_fmoney"), QStringLiteral("费用:"), 8, 0);
    placeField(DTP_dDate = panelDate(), QStringLiteral("DTP_dDate"), QStringLiteral("记录日期:"), 8, 1);
    placeField(Cbb_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("Cbb_sMemo"), QStringLiteral("备注说明:"), 9, 0, 2);
    // The record date is kept but not shown; the using department's list is
    // kept elsewhere.
    DTP_dDate->hide();
    // The caption is found by its object name, Lbl_dDate for the box DTP_dDate. findChild()
    // returns null for an unknown name, so this has to come after the placeField() call for that
    // box.
    Pnl_Print->findChild<QWidget *>(QStringLiteral("Lbl_dDate"))->hide();
    Sbtn_sDeptuse->hide();
    // A plate comes only from the linked car.
    Edt_sName->setEnabled(false);
    body()->addWidget(Pnl_Print, 1);
    resize(640, 520);

    field(QStringLiteral("sReason"), Cbb_sReason);
    field(QStringLiteral("sDeptuse"), Cbb_sDeptuse);
    field(QStringLiteral("sEmuse"), Edt_sEmuse);
    field(QStringLiteral("sWhere"), Edt_sWhere);
    // Date and time are two boxes but one column, here and for the end of the trip.
    field(QStringLiteral("dbegDate"), DTP_dbegdate).withTime(DTP_dBegdateTime);
    field(QStringLiteral("denddate"), DTP_denddate).withTime(DTP_dEndTime);
    // The distance is a value of its own: this class does not work it out from the two readings,
    // so 1200 and 1250 do not put 50 here.
    field(QStringLiteral("fcountra"), Edt_fcountra).title(QStringLiteral("行驶公里")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fbegcountra"), Edt_fbegcountra).title(QStringLiteral("起始公里数")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fendcountra"), Edt_fendcountra).title(QStringLiteral("截止公里数")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fcongas"), Edt_fcongas).title(QStringLiteral("耗油数")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("fmoney"), Edt_fmoney).title(QStringLiteral("费用")).startsAs(QStringLiteral("0")).money();
    field(QStringLiteral("sName"), Edt_sName);
    // Hidden but still needed: CarState::writer() takes this date from the save to tell whether a
    // later trip or upkeep already sets the car's state.
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("sracdriver"), Edt_sracdriver);
    field(QStringLiteral("sHabitus"), Cbb_sHabitus);
    lookup(Cbb_sReason, 6504, Sbtn_sReason);
    lookup(Cbb_sDeptuse, 6047, Sbtn_sDeptuse, true, LookupFill::AllNames);
    // The same list as in the car's own editor, since the chosen text is copied to the car when
    // the trip is saved.
    lookup(Cbb_sHabitus, 6503, Sbtn_sHabitus);
    userPicker(Sbtn_sEmuse, Edt_sEmuse, 1);
    userPicker(Sbtn_sracdriver, Edt_sracdriver, 1);
    // Opened without a car the record is linked to none (0); New unlinks (-1).
    parentLink(OfficeModules::Cars, 0, -1);
    // The plate box has two roles: field() above binds it to the trip's own sName, and this call
    // ties it to sName of the linked car.
    linkedField(Edt_sName, OfficeModules::Cars, QStringLiteral("tlcarmang"), QStringLiteral("sName"),
                LinkedRead::Quiet);
    // Titles and fields go together by position, 车牌号 with sName and 汽车类型 with sType, so both lists
    // need the same count and order.
    recordPicker(SBtn_sName, Edt_sName,
                 {.moduleNo = OfficeModules::Cars, .titles = QStringLiteral("车牌号,汽车类型"),
                  .fields = QStringLiteral("sName,sType"), .cancelClears = true});
}

void CarTripEditor::afterNewRecord()
{
    // A trip of a car starts with the car's driver and state.
    const int car = parentId(OfficeModules::Cars);
    // Catches both values for no car, 0 and -1, and leaves the boxes with their start values.
    if (car < 1)
        return;
    const StoreResult r = RecordStore::readLinked(QStringLiteral("tlcarmang"),
                                                  {QStringLiteral("shabitus"), QStringLiteral("sracdriver")}, car);
    // A car that cannot be read is passed over without a message; the new trip stays usable and
    // the two boxes can be filled by hand.
    if (!r.ok())
        return;
    // Set as text rather than by list index, so a state that is no longer in the list still shows.
    // The car's column is spelled shabitus, the trip's sHabitus.
    Cbb_sHabitus->setEditText(r.row.value(QStringLiteral("shabitus")).toString());
    Edt_sracdriver->setText(r.row.value(QStringLiteral("sracdriver")).toString());
}

// Nothing is written to the car at this point; the function is only attached to the save. writer()
// reads dDate from save.values at once, so the values must already be complete here. With no car
// linked, the attached function returns without touching the database.
void CarTripEditor::beforeWrite(RecordSave &save)
{
    save.alsoWrite = CarState::writer(parentId(OfficeModules::Cars), save, Cbb_sHabitus->currentText());
}
