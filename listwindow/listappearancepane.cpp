/*
 * Builds a settings pane of four colour schemes, two buttons and a pop-up menu, and turns the
 * user's clicks into signals; nothing is stored or applied here. A scheme is a number from 0 to 3
 * that ties together a button's place, schemeChosen, setScheme and colourBgr, so their orders must
 * stay in step. The menu entries and the save button share saveRequested, told apart by the Save
 * value they carry.
 */
#include "listappearancepane.h"

#include <QGridLayout>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

ListAppearancePane::ListAppearancePane(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Pnl_ListAppearance"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    const struct { QRadioButton **button; const char *name; const char *text; } schemes[] = {
        {&RBtn_ListOrTreeWhite, "RBtn_ListOrTreeWhite", "无色"},
        {&RBtn_ListOrTreeBlue, "RBtn_ListOrTreeBlue", "蓝色"},
        {&RBtn_ListOrTreeRed, "RBtn_ListOrTreeRed", "橙色"},
        {&RBtn_ListOrTreeGra, "RBtn_ListOrTreeGra", "灰色"},
    };
    for (int i = 0; i < 4; ++i) {
        auto *b = new QRadioButton(QString::fromUtf8(schemes[i].text), this);
        b->setObjectName(QLatin1String(schemes[i].name));
        *schemes[i].button = b;
        g->addWidget(b, 0, i);
        // clicked does not follow from setChecked, so a scheme ticked by setScheme is not reported
        // back as a choice.
        connect(b, &QRadioButton::clicked, this, [this, i] { emit schemeChosen(i); });
    }
    SBtn_TitSet_SaveAll = new QToolButton(this);
    SBtn_TitSet_SaveAll->setObjectName(QStringLiteral("SBtn_TitSet_SaveAll"));
    SBtn_TitSet_SaveAll->setText(QStringLiteral("保存设置"));
    SBtn_TitSet_refresh = new QToolButton(this);
    SBtn_TitSet_refresh->setObjectName(QStringLiteral("SBtn_TitSet_refresh"));
    SBtn_TitSet_refresh->setText(QStringLiteral("刷新显示"));
    g->addWidget(SBtn_TitSet_SaveAll, 1, 0, 1, 2);
    g->addWidget(SBtn_TitSet_refresh, 1, 2, 1, 2);

    PMn_ListTitleSet = new QMenu(this);
    PMn_ListTitleSet->setObjectName(QStringLiteral("PMn_ListTitleSet"));
    const auto entry = [this](const char *name, const QString &text, int what) {
        QAction *a = PMn_ListTitleSet->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, what] { emit saveRequested(what); });
        return a;
    };
    PMn_ListTitleSetSaveNoSet = entry("PMn_ListTitleSetSaveNoSet", QStringLiteral("保存当前列头设置-[显示顺序]"), SaveOrder);
    PMn_ListTitleSetSaveShowSet = entry("PMn_ListTitleSetSaveShowSet", QStringLiteral("保存当前列头设置-[显示标题]"), SaveVisibility);
    PMn_ListTitleSetSaveWidthSet = entry("PMn_ListTitleSetSaveWidthSet", QStringLiteral("保存当前列头设置-[显示宽度]"), SaveWidths);
    PMn_ListTitleSetSaveAll = entry("PMn_ListTitleSetSaveAll", QStringLiteral("保存列头设置(显示-顺序-宽度)"), SaveAll);
    connect(SBtn_TitSet_SaveAll, &QToolButton::clicked, this, [this] { emit saveRequested(SaveAll); });
    connect(SBtn_TitSet_refresh, &QToolButton::clicked, this, &ListAppearancePane::refreshRequested);
}

// The bytes run blue, green, red: 0x00CEECFF for scheme 2 is blue CE, green EC, red FF, a pale
// orange. Scheme 1 has no case of its own but takes the default, so a number out of range gives
// blue as well.
quint32 ListAppearancePane::colourBgr(int scheme)
{
    switch (scheme) {
    case 0: return 0x00FFFFFF;
    case 2: return 0x00CEECFF;
    case 3: return 0x00EEEEEE;
    default: return 0x00FFF0E1;
    }
}

// A number outside 0 to 3 leaves the ticks as they are. The buttons share a parent, so ticking one
// clears the others.
void ListAppearancePane::setScheme(int scheme)
{
    QRadioButton *b[] = {RBtn_ListOrTreeWhite, RBtn_ListOrTreeBlue, RBtn_ListOrTreeRed, RBtn_ListOrTreeGra};
    if (scheme >= 0 && scheme < 4)
        b[scheme]->setChecked(true);
}
