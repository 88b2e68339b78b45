/*
 * Builds the form for one registered document and draws it for printing together with its text.
 * The constructor places the short fields on the panel and the text box outside it, then binds
 * columns, lookups and the author picker. For a print, panelReport lends the panel the text
 * through a label that is otherwise hidden.
 */
#include "manageddocumenteditor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <optionaldateedit.h>
#include <reportdocument.h>

ManagedDocumentEditor::ManagedDocumentEditor(QWidget *parent)
    : RecordEditor(QStringLiteral("tlmanagedoc"), Module::DocumentManagement, parent)
{
    setCancelledPicksEmpty(true);
    setObjectName(QStringLiteral("FmEdittlmanagedoc"));
    setWindowTitle(QStringLiteral("文档管理"));
    placeField(Edt_sName = panelEdit(), QStringLiteral("Edt_sName"), QStringLiteral("文档标题:"), 0, 0, 2);
    placeField(Cbb_sSortName, QStringLiteral("Cbb_sSortName"), QStringLiteral("文档类别:"), 1, 0, 1, Sbtn_sSortName);
    placeField(Edt_sNo, QStringLiteral("Edt_sNo"), QStringLiteral("文档编号:"), 1, 1);
    placeField(Edt_sTitle = panelEdit(), QStringLiteral("Edt_sTitle"), QStringLiteral("关 键 词:"), 2, 0);
    placeField(Cbb_sRank = panelList(), QStringLiteral("Cbb_sRank"), QStringLiteral("保密等级:"), 2, 1, 1,
               Sbtn_sRank = dotsButton(QStringLiteral("Sbtn_sRank")));
    placeField(Cbb_sComeFrom = panelList(), QStringLiteral("Cbb_sComeFrom"), QStringLiteral("文档来源:"), 3, 0, 1,
               Sbtn_sComeFrom = dotsButton(QStringLiteral("Sbtn_sComeFrom")));
    placeField(Cbb_sHabitus = panelList(), QStringLiteral("Cbb_sHabitus"), QStringLiteral("文档状态:"), 3, 1, 1,
               Sbtn_sHabitus = dotsButton(QStringLiteral("Sbtn_sHabitus")));
    placeField(Edt_sAuthor = panelEdit(), QStringLiteral("Edt_sAuthor"), QStringLiteral("文档作者:"), 4, 0, 2,
               Sbtn_sAuthor = dotsButton(QStringLiteral("Sbtn_sAuthor")));
    placeField(DTP_dDate = panelDate(), QStringLiteral("DTP_dDate"), QStringLiteral("创建日期:"), 5, 0);
    placeField(DTP_donfile = panelDate(), QStringLiteral("DTP_donfile"), QStringLiteral("存档日期:"), 5, 1);
    placeField(DTP_dlastedit = panelDate(), QStringLiteral("DTP_dlastedit"), QStringLiteral("最后编辑:"), 6, 0);
    LV_Print = new QLabel(Pnl_Print);
    LV_Print->setObjectName(QStringLiteral("LV_Print"));
    LV_Print->setWordWrap(true);
    // A hidden widget takes no room in a layout, so the form on screen shows no gap here.
    LV_Print->hide();
    // Row 7 is the first free one, as the fields end in row 6; a field added there has to push the
    // label down.
    panelGrid()->addWidget(LV_Print, 7, 0, 1, 4);
    // Parented to the editor and not to Pnl_Print, which is why printing needs the label's copy of
    // the text.
    Cbb_sMemo = new QPlainTextEdit(this);
    Cbb_sMemo->setObjectName(QStringLiteral("Cbb_sMemo"));
    body()->addWidget(Pnl_Print);
    // Spare height is shared about two to one between text and attachments; the field panel has no
    // stretch.
    body()->addWidget(Cbb_sMemo, 2);
    body()->addWidget(attachmentPanel(), 1);
    resize(603, 553);

    field(QStringLiteral("sTitle"), Edt_sTitle);
    field(QStringLiteral("sRank"), Cbb_sRank);
    field(QStringLiteral("sComeFrom"), Cbb_sComeFrom);
    field(QStringLiteral("sAuthor"), Edt_sAuthor);
    field(QStringLiteral("donfile"), DTP_donfile).today();
    field(QStringLiteral("sHabitus"), Cbb_sHabitus);
    field(QStringLiteral("dlastedit"), DTP_dlastedit).today();
    field(QStringLiteral("sName"), Edt_sName);
    field(QStringLiteral("dDate"), DTP_dDate).today();
    field(QStringLiteral("sMemo"), Cbb_sMemo);
    lookup(Cbb_sHabitus, 6158, Sbtn_sHabitus);
    lookup(Cbb_sComeFrom, 6157, Sbtn_sComeFrom);
    lookup(Cbb_sRank, 6156, Sbtn_sRank);
    userPicker(Sbtn_sAuthor, Edt_sAuthor, 0);
    setLoadErrorsSilent(true);
}

ReportDocument ManagedDocumentEditor::panelReport()
{
    // The document's text prints inside the form, below its fields.
    LV_Print->setText(Cbb_sMemo->toPlainText());
    // The order matters: the label must be visible before the layout is redone, and the panel
    // resized to it before the drawing, or the text would be missing or cut off.
    LV_Print->show();
    Pnl_Print->layout()->activate();
    Pnl_Print->adjustSize();
    ReportDocument doc = drawnPanelReport();
    // Puts the form back to its on-screen state; the next print sets the text afresh.
    LV_Print->hide();
    LV_Print->clear();
    return doc;
}
