// The related records of the current row under the module list and the
// record overview: building the panel, following the current row, and the
// overview's layout.
#include "modulelistwindow.h"

#include "frozencolumnsview.h"
#include "listiconview.h"
#include "recordoverviewpane.h"
#include "relatedrecordspanel.h"

#include <QAction>
#include <QToolButton>
#include "listrowsmodel.h"
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <clickwatcher.h>
#include <functional>

namespace {
// Tells of a left press in a display before the display takes it.
class PressWatch : public QObject
{
public:
    PressWatch(QObject *parent, std::function<void()> pressed)
        : QObject(parent), m_pressed(std::move(pressed))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)
            m_pressed();
        return false;
    }

private:
    std::function<void()> m_pressed;
};
} // namespace

void ModuleListWindow::buildRelatedPanel()
{
    auto *v = new QVBoxLayout(Pnl_CenterBottom);
    v->setContentsMargins(0, 0, 0, 0);
    RelatedPanel = new RelatedRecordsPanel(this, LV_Main, StatusPanels.value(4), Pnl_CenterBottom);
    v->addWidget(RelatedPanel);
    auto *split = findChild<QSplitter *>(QStringLiteral("Splitter_Main"));
    Overview = new RecordOverviewPane(this, LV_ListTitleSet, split);
    split->insertWidget(1, Overview);
    auto *centre = findChild<QSplitter *>(QStringLiteral("Splitter_Centre"));
    centre->setSizes({520, 180});

    connect(DB_Main->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ModuleListWindow::currentRecordChanged);
    connect(rowsModel(), &QAbstractItemModel::modelReset, this, &ModuleListWindow::currentRecordChanged);
    connect(SG_Main, &QTableWidget::currentCellChanged, this, &ModuleListWindow::currentRecordChanged);
    connect(LV_Main, &QTreeWidget::itemSelectionChanged, this, &ModuleListWindow::currentRecordChanged);
    // Every click on a record shows its panel: a click that makes another
    // record current is followed by that change, a click on the record
    // already current shows it again (its memo is read once more).
    const auto followClicks = [this](QAbstractItemView *view, ClickWatcher::Beside beside) {
        view->viewport()->installEventFilter(new PressWatch(view, [this] { m_recordAtPress = currentRecordId(); }));
        ClickWatcher::onClick(view, beside, [this](const QModelIndex &at) {
            if (at.isValid() && currentRecordId() > 0 && currentRecordId() == m_recordAtPress)
                currentRecordChanged();
        });
    };
    for (QAbstractItemView *grid : {static_cast<QAbstractItemView *>(DB_Main), static_cast<QAbstractItemView *>(SG_Main),
                                    static_cast<QAbstractItemView *>(SG_MainFixed)})
        followClicks(grid, ClickWatcher::Beside::KeepCurrent);
    for (QAbstractItemView *list : {static_cast<QAbstractItemView *>(LV_Main), static_cast<QAbstractItemView *>(LV_Icons)})
        followClicks(list, ClickWatcher::Beside::Deselect);
    connect(MMN_StViZh, &QAction::triggered, Overview, &RecordOverviewPane::MMN_StViZhClick);
    connect(N6, &QAction::triggered, RelatedPanel, &RelatedRecordsPanel::LoadRelatedTabs);
}

void ModuleListWindow::currentRecordChanged()
{
    // Several signals come with one change of row: the panel follows once.
    if (m_relatedPending || !m_shown || Pnl_CenterBottom->isHidden())
        return;
    m_relatedPending = true;
    QTimer::singleShot(0, this, [this] {
        m_relatedPending = false;
        ShowRelatedPanel(true);
    });
}

void ModuleListWindow::ShowRelatedPanel(bool keepColumns)
{
    if (displayMode() == Statistics)
        return;
    RelatedPanel->ShowRelatedPanel(keepColumns);
}

QList<RelatedTab> ModuleListWindow::relatedTabs() const
{
    return RelatedPanel ? RelatedPanel->tabs() : QList<RelatedTab>();
}

void ModuleListWindow::overviewFollow(int id)
{
    if (Overview && Overview->isOpen())
        Overview->showRecord(id);
}

void ModuleListWindow::enterOverviewLayout(bool on)
{
    auto *split = findChild<QSplitter *>(QStringLiteral("Splitter_Main"));
    LV_ListTitleSet->setColumnHidden(0, on);
    LV_ListTitleSet->setColumnHidden(1, on);
    LV_ListTitleSet->setHeaderHidden(on);
    for (int c = 4; c < LV_ListTitleSet->columnCount(); ++c)
        LV_ListTitleSet->setColumnHidden(c, on);
    if (on) {
        // The settings panel shows only the field list, on the left.
        m_overviewHidden.clear();
        for (QWidget *c : Pnl_Right->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (c != LV_ListTitleSet && !c->isHidden()) {
                m_overviewHidden << c;
                c->hide();
            }
        Pnl_Left->hide();
        split->insertWidget(0, Pnl_Right);
        Pnl_Right->show();
        Overview->show();
        LV_ListTitleSet->setColumnWidth(2, 90);
        // The list's own least width (its toolbar, the related tabs and their
        // buttons) would keep it from narrowing to the overview's 190 pixels.
        if (QWidget *centre = findChild<QSplitter *>(QStringLiteral("Splitter_Centre")))
            centre->setMinimumWidth(1);
        const int total = std::max(900, split->width());
        split->setSizes({260, 0, total - 260 - 190, 190});
        return;
    }
    for (QWidget *c : std::as_const(m_overviewHidden))
        if (c)
            c->show();
    m_overviewHidden.clear();
    Overview->hide();
    if (QWidget *centre = findChild<QSplitter *>(QStringLiteral("Splitter_Centre")))
        centre->setMinimumWidth(0);
    split->addWidget(Pnl_Right);
    Pnl_Left->show();
    LV_ListTitleSet->setColumnWidth(0, 38);
    LV_ListTitleSet->setColumnWidth(1, 38);
    Pnl_Right->hide();
    split->setSizes({165, 0, std::max(600, split->width() - 165), 0});
}
