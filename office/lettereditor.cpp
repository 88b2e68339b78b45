/*
 * Builds the form for one letter and offers a note to its addressee after a save. The constructor
 * places the controls on the panel, adds the attachment panel below it, then ties the controls to
 * table columns. afterSaveMessage reads the controls and leaves the wording and the blank
 * addressee to FrontDeskNotes.
 */
#include "lettereditor.h"

#include "frontdesknotes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <optionaldateedit.h>

LetterEditor::LetterEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tllettermang"), Module::Letter, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEdittllettermang"));
    setWindowTitle(QStringLiteral("编辑往来信函"));
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("编号:"), 0, 0);
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("类别:"), 0, 1, 1, Sbtn_sSortName);
    placeField(Edt_sName = panelEdit(), QStringLiteral("Edt_sName"), QStringLiteral("主题:"), 1, 0, 2);
    placeField(Edt_ssender = panelEdit(), QStringLiteral("Edt_ssender"), QStringLiteral("寄信人:"), 2, 0);
    placeField(Edt_ssendcom = panelEdit(), QStringLiteral("Edt_ssendcom"), QStringLiteral("寄信单位:"), 2, 1);
    placeField(Edt_sadresee = panelEdit(), QStringLiteral("Edt_sadresee"), QStringLiteral("收信人:"), 3, 0);
    placeField(Edt_sadreseecom = panelEdit(), QStringLiteral("Edt_sadreseecom"), QStringLiteral("收信单位:"), 3, 1);
    placeField(Cbb_shabitus = panelList(), QStringLiteral("Cbb_shabitus"), QStringLiteral("状态:"), 4, 0, 1,
               Sbtn_shabitus = dotsButton(QStringLiteral("Sbtn_shabitus")));
    placeField(DTP_dDate = panelDate(), QStringLiteral("DTP_dDate"), QStringLiteral("日期:"), 4, 1);
    placeField(Cbb_sMemo = new QPlainTextEdit(Pnl_Print), QStringLiteral("Cbb_sMemo"), QStringLiteral("备注:"), 5, 0, 2);
    // The stretch of 1 gives spare height to the field panel rather than to the attachments.
    body()->addWidget(Pnl_Print, 1);
    body()->addWidget(attachmentPanel());
    autoMessageBox();
    resize(560, 460);

    // The names are columns of tllettermang and must match the table, even where the control is
    // called something else. Binding comes after placing, which is where the controls are
    // assigned.
    field(QStringLiteral("ssender"), Edt_ssender);
    field(QStringLiteral("ssendcom"), Edt_ssendcom);
    field(QStringLiteral("sadresee"), Edt_sadresee);
    field(QStringLiteral("sadreseecom"), Edt_sadreseecom);
    field(QStringLiteral("shabitus"), Cbb_shabitus);
    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    lookup(Cbb_shabitus, 6510, Sbtn_shabitus);
    setLoadErrorsSilent(true);
}

RecordEditor::Message LetterEditor::afterSaveMessage() const
{
    // The values fill Letter by position, and three of them are strings, so a swapped pair would
    // still compile and put the wrong name in the note.
    return FrontDeskNotes::letter({Edt_sadresee->text(), Edt_ssender->text(), Edt_ssendcom->text(), DTP_dDate->optionalDate()});
}
