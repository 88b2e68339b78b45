#pragma once
#include <QWidget>

class QMenu;
class QAction;
class QRadioButton;
class QToolButton;

// The appearance part of a list's settings panel: the stripe colour schemes
// and the commands that save the column list's order, visibility and widths.
class ListAppearancePane : public QWidget
{
    Q_OBJECT
public:
    enum Save { SaveOrder = 0, SaveVisibility = 1, SaveWidths = 2, SaveAll = 3 };
    explicit ListAppearancePane(QWidget *parent = nullptr);

    // "0" white, "1" blue, "2" orange, "3" grey (the stored value).
    static quint32 colourBgr(int scheme);
    void setScheme(int scheme);   // ticks the scheme's button without signalling

    QRadioButton *RBtn_ListOrTreeWhite = nullptr, *RBtn_ListOrTreeBlue = nullptr, *RBtn_ListOrTreeRed = nullptr,
                 *RBtn_ListOrTreeGra = nullptr;
    QToolButton *SBtn_TitSet_SaveAll = nullptr, *SBtn_TitSet_refresh = nullptr;
    // The column list's pop-up menu.
    QMenu *PMn_ListTitleSet = nullptr;
    QAction *PMn_ListTitleSetSaveNoSet = nullptr, *PMn_ListTitleSetSaveShowSet = nullptr,
            *PMn_ListTitleSetSaveWidthSet = nullptr, *PMn_ListTitleSetSaveAll = nullptr;

signals:
    void schemeChosen(int scheme);
    void saveRequested(int what);   // Save
    void refreshRequested();
};
