/*
 * Builds the print settings tab and translates its radio buttons to and from report placements.
 * The constructor stacks the caption box, the text fields and three placement groups, and gives
 * each group a default. The place getters then read the checked button's id as a
 * ReportDocument::Place, and setPlaces goes the other way, so both depend on the ids handed out in
 * placeGroup.
 */
#include "listprinttab.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Ids 0, 1 and 2 go to left, centre and right in the order of the texts. The getters cast them
// straight to ReportDocument::Place, so reordering the texts or the enum would silently move
// printed text.
QButtonGroup *placeGroup(QWidget *parent, QVBoxLayout *into, const char *name, const QString &title, int checked)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(4, 2, 4, 2);
    auto *group = new QButtonGroup(box);
    group->setObjectName(QLatin1String(name));
    const QStringList texts = {QStringLiteral("居左"), QStringLiteral("居中"), QStringLiteral("居右")};
    for (int i = 0; i < texts.size(); ++i) {
        auto *r = new QRadioButton(texts[i], box);
        group->addButton(r, i);
        h->addWidget(r);
        // A button group is exclusive by default, so one button stays checked. A checked value
        // outside 0 to 2 would select none and make checkedId return -1.
        r->setChecked(i == checked);
    }
    into->addWidget(box);
    return group;
}
} // namespace

// The caption box is handed in, not created, and must not be null. Widgets appear from top to
// bottom in the order they are added.
ListPrintTab::ListPrintTab(QPlainTextEdit *caption, QWidget *parent) : QWidget(parent), Mm_PrSetCapt(caption)
{
    setObjectName(QStringLiteral("TabS_Print"));
    setWindowTitle(QStringLiteral("打印"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    v->addWidget(new QLabel(QStringLiteral("标题(可以单行或多行):"), this));
    // From here the tab owns the box and deletes it with itself; the box also leaves the layout of
    // its former parent.
    caption->setParent(this);
    v->addWidget(caption);
    RGp_PrSetTitle = placeGroup(this, v, "RGp_PrSetTitle", QStringLiteral("标题位置"), ReportDocument::Centre);
    v->addWidget(new QLabel(QStringLiteral("页眉："), this));
    Edt_PrintSet_PageHead = new QLineEdit(this);
    Edt_PrintSet_PageHead->setObjectName(QStringLiteral("Edt_PrintSet_PageHead"));
    v->addWidget(Edt_PrintSet_PageHead);
    RGp_PrSetHead = placeGroup(this, v, "RGp_PrSetHead", QStringLiteral("页眉位置"), ReportDocument::Left);
    v->addWidget(new QLabel(QStringLiteral("页脚："), this));
    Edt_PrintSet_PageFoot = new QLineEdit(this);
    Edt_PrintSet_PageFoot->setObjectName(QStringLiteral("Edt_PrintSet_PageFoot"));
    v->addWidget(Edt_PrintSet_PageFoot);
    RGp_PrSetFoot = placeGroup(this, v, "RGp_PrSetFoot", QStringLiteral("页脚位置"), ReportDocument::Centre);
    // Nothing is connected here; the owner of the tab attaches the print action to this button.
    SBtn_PrintDBList = new QToolButton(this);
    SBtn_PrintDBList->setObjectName(QStringLiteral("SBtn_PrintDBList"));
    SBtn_PrintDBList->setText(QStringLiteral("打印预览"));
    v->addWidget(SBtn_PrintDBList);
    auto *hint = new QLabel(QStringLiteral("提示：标题、页眉和页脚用于“快速查看模式”的打印；"
                                           "其他显示模式以标题作页眉，页脚为页码。"),
                            this);
    hint->setWordWrap(true);
    v->addWidget(hint);
}

ReportDocument::Place ListPrintTab::titlePlace() const
{
    return ReportDocument::Place(RGp_PrSetTitle->checkedId());
}

ReportDocument::Place ListPrintTab::headPlace() const
{
    return ReportDocument::Place(RGp_PrSetHead->checkedId());
}

ReportDocument::Place ListPrintTab::footPlace() const
{
    return ReportDocument::Place(RGp_PrSetFoot->checkedId());
}

// Each place is used as a button id, so it must be one that placeGroup assigned; for any other,
// button() returns null. Checking one button clears the previous choice in its group.
void ListPrintTab::setPlaces(ReportDocument::Place title, ReportDocument::Place head, ReportDocument::Place foot)
{
    RGp_PrSetTitle->button(title)->setChecked(true);
    RGp_PrSetHead->button(head)->setChecked(true);
    RGp_PrSetFoot->button(foot)->setChecked(true);
}
