/*
 * Builds the entry form for one outing in a single constructor that works in passes. Widgets are
 * first created and laid out on the panel, then table columns are bound to them, and last the pick
 * lists and user pickers are attached. The order matters because the later passes use member
 * pointers that stay null until the layout pass has assigned them.
 */
#include "staffoutingeditor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <optionaldateedit.h>

StaffOutingEditor::StaffOutingEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlemoutlit"), Module::StaffOuting, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEdittlemoutlit"));
    setWindowTitle(QStringLiteral("人员外出登记"));
    // Both time boxes must exist before the date rows below, which take them as the companion
    // widget beside the date.
    DTP_dBegdateTime = panelTime(QStringLiteral("DTP_dBegdateTime"));
    DTP_dEndTime = panelTime(QStringLiteral("DTP_dEndTime"));
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编号:"), 0, 0);
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 0, 1, 1, Sbtn_sSortName);
    placeField(Edt_sEmout = panelEdit(), QStringLiteral("Edt_sEmout"), QStringLiteral("外出人员:"), 1, 0, 1,
               SBtn_sEmout = dotsButton(QStringLiteral("SBtn_sEmout")));
    placeField(Cbb_shabitus = panelList(), QStringLiteral("Cbb_shabitus"), QStringLiteral("状态:"), 1, 1, 1,
               Sbtn_shabitus = dotsButton(QStringLiteral("Sbtn_shabitus")));
    // Edt_sName is a combo box despite its prefix, and it holds the reason for going out, not a
    // person's name. With no neighbour in column 1, it spans both columns.
    placeField(Edt_sName = panelList(), QStringLiteral("Edt_sName"), QStringLiteral("事由:"), 2, 0, 2,
               Sbtn_sName = dotsButton(QStringLiteral("Sbtn_sName")));
    placeField(DTP_dbegdate = panelDate(), QStringLiteral("DTP_dbegdate"), QStringLiteral("外出时间:"), 3, 0, 1,
               DTP_dBegdateTime);
    placeField(DTP_denddate = panelDate(), QStringLiteral("DTP_denddate"), QStringLiteral("回来时间:"), 3, 1, 1, DTP_dEndTime);
    placeField(Edt_sEmagent = panelEdit(), QStringLiteral("Edt_sEmagent"), QStringLiteral("登记人:"), 4, 0, 1,
               Sbtn_sEmagent = dotsButton(QStringLiteral("Sbtn_sEmagent")));
    placeField(DTP_dDate = panelDate(), QStringLiteral("DTP_dDate"), QStringLiteral("登记日期:"), 4, 1);
    placeField(Cbb_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("Cbb_sMemo"), QStringLiteral("备注:"), 5, 0, 2);
    body()->addWidget(Pnl_Print, 1);
    resize(560, 400);

    field(QStringLiteral("sEmout"), Edt_sEmout);
    // Date box and time box together supply one column, so dbegdate holds the full moment of
    // leaving; denddate works the same way for the return.
    field(QStringLiteral("dbegdate"), DTP_dbegdate).withTime(DTP_dBegdateTime);
    field(QStringLiteral("denddate"), DTP_denddate).withTime(DTP_dEndTime);
    // The registrar is picked; a new record names nobody.
    field(QStringLiteral("sEmagent"), Edt_sEmagent);
    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    field(QStringLiteral("shabitus"), Cbb_shabitus).startsAs(QStringLiteral("已外出"));
    lookup(Edt_sName, 6481, Sbtn_sName);
    lookup(Cbb_shabitus, 6594, Sbtn_shabitus);
    userPicker(SBtn_sEmout, Edt_sEmout, 1);
    userPicker(Sbtn_sEmagent, Edt_sEmagent, 1);
    setLoadErrorsSilent(true);
}
