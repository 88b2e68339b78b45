/*
 * Shows the sales funnel: a list of the stages with their figures, a chart of them, and a second
 * page where the stages are put in order. The period buttons set the mode and the dates and end in
 * refresh(), which loads the stages, counts the quotes through m_query and has fillLists() rebuild
 * both lists and the chart. Reordering changes only the rows of the second list until
 * saveStageOrder() writes them and refreshes. Printing draws from the filled lists and the chart,
 * so it shows the figures of the last refresh without reading the database again.
 */
#include "salesfunnelwindow.h"

#include "funnelchart.h"
#include "marketingmodules.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageWriter>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <categoryrestriction.h>
#include <clock.h>
#include <coremodules.h>
#include <dialogs.h>
#include <filechooser.h>
#include <reportdocument.h>
#include <reportpreview.h>
#include <reportrenderer.h>
#include <session.h>
#include <waitcursor.h>
#include <lookupcombofill.h>

namespace {
// The values are the column numbers of the figures list, and the loops from StageColumn to
// PercentColumn rely on this order without gaps.
enum Column { StageColumn, CustomersColumn, AmountColumn, PercentColumn };
// Kept in the totals row where the stage rows keep their id, so that the row does not pass for a
// stage.
constexpr int TotalsRow = -10;

// The object name is plain Latin text, while the caption is a UTF-8 literal with Chinese
// characters, hence the two conversions.
QToolButton *button(QWidget *parent, const char *name, const char *text, bool checkable = false)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(text));
    b->setCheckable(checkable);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QTreeWidget *stageList(QWidget *parent, const char *name, const QStringList &titles)
{
    auto *l = new QTreeWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setRootIsDecorated(false);
    l->setHeaderLabels(titles);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    return l;
}
} // namespace

// Only builds and connects the widgets. The stages are first read when the window is shown, so
// creating it costs no query.
SalesFunnelWindow::SalesFunnelWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FmSalesFunnel"));
    setWindowTitle(QStringLiteral("销售漏斗(商机报价流程分析)"));
    auto *outer = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    SBtn_Nodate = button(this, "SBtn_Nodate", "所有商机", true);
    Sbtn_Month = button(this, "Sbtn_Month", "本月", true);
    Sbtn_Week = button(this, "Sbtn_Week", "本周", true);
    SBtn_Alldate = button(this, "SBtn_Alldate", "任意时间", true);
    // A button group is exclusive by default, so one period button at a time stays pressed.
    auto *periods = new QButtonGroup(this);
    for (QToolButton *b : {SBtn_Nodate, Sbtn_Month, Sbtn_Week, SBtn_Alldate}) {
        periods->addButton(b);
        top->addWidget(b);
    }
    // Checking the button in code does not emit clicked(), so this starts no count.
    SBtn_Nodate->setChecked(true);
    Lbl_period = new QLabel(QStringLiteral("从"), this);
    Lbl_period->setObjectName(QStringLiteral("Lbl_period"));
    DTP_begin = new QDateEdit(this);
    DTP_End = new QDateEdit(this);
    DTP_begin->setObjectName(QStringLiteral("DTP_begin"));
    DTP_End->setObjectName(QStringLiteral("DTP_End"));
    auto *to = new QLabel(QStringLiteral("到"), this);
    to->setObjectName(QStringLiteral("Lbl_periodTo"));
    for (QDateEdit *d : {DTP_begin, DTP_End}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    top->addWidget(Lbl_period);
    top->addWidget(DTP_begin);
    top->addWidget(to);
    top->addWidget(DTP_End);
    top->addStretch(1);
    SBtn_refresh = button(this, "SBtn_refresh", "刷新");
    Sbtn_Print = button(this, "Sbtn_Print", "打印");
    Sbtn_Close = button(this, "Sbtn_Close", "退出");
    for (QToolButton *b : {SBtn_refresh, Sbtn_Print, Sbtn_Close})
        top->addWidget(b);
    outer->addLayout(top);
    // The date row belongs to the periods with dates.
    m_dateRow = {Lbl_period, DTP_begin, to, DTP_End};
    // Hidden at first to match the checked button, which counts quotes of all dates.
    for (QWidget *w : std::as_const(m_dateRow))
        w->setVisible(false);

    PCtrl_Main = new QTabWidget(this);
    PCtrl_Main->setObjectName(QStringLiteral("PCtrl_Main"));
    auto *funnelPage = new QWidget(PCtrl_Main);
    funnelPage->setObjectName(QStringLiteral("Tab_Funnel"));
    auto *fl = new QHBoxLayout(funnelPage);
    LV_SalesFunnelList = stageList(funnelPage, "LV_SalesFunnelList",
                                   {QStringLiteral("销售流程"), QStringLiteral("客户数"), QStringLiteral("商机金额"),
                                    QStringLiteral("百分比")});
    // The widths add up to 336, which leaves room within the minimum width of 420 set below.
    for (const auto &[column, width] : {std::pair{StageColumn, 120}, std::pair{CustomersColumn, 56},
                                        std::pair{AmountColumn, 100}, std::pair{PercentColumn, 60}})
        LV_SalesFunnelList->setColumnWidth(column, width);
    LV_SalesFunnelList->setMinimumWidth(420);
    fl->addWidget(LV_SalesFunnelList, 3);
    auto *right = new QVBoxLayout;
    Img_salesfunnel = new FunnelChart(funnelPage);
    Img_salesfunnel->setContextMenuPolicy(Qt::CustomContextMenu);
    right->addWidget(Img_salesfunnel, 1);
    right->addWidget(new QLabel(QStringLiteral("说明:商机漏斗最多八级"), funnelPage));
    right->addWidget(new QLabel(QStringLiteral("数据来自所有商机报价模块"), funnelPage));
    fl->addLayout(right, 2);
    PCtrl_Main->addTab(funnelPage, QStringLiteral("商机预期"));

    auto *setPage = new QWidget(PCtrl_Main);
    setPage->setObjectName(QStringLiteral("Tab_Set"));
    auto *sl = new QHBoxLayout(setPage);
    LV_ListTitleSet = stageList(setPage, "LV_ListTitleSet", {QStringLiteral("商机阶段(销售流程)")});
    LV_ListTitleSet->setColumnWidth(0, 310);
    sl->addWidget(LV_ListTitleSet, 1);
    auto *orderButtons = new QVBoxLayout;
    SBtn_UpListTitle = button(setPage, "SBtn_UpListTitle", "上移");
    SBtn_DownListTitle = button(setPage, "SBtn_DownListTitle", "下移");
    SBtn_SaveOrder = button(setPage, "SBtn_SaveOrder", "保存顺序");
    SpeedButton2 = button(setPage, "SpeedButton2", "添加编辑");
    for (QToolButton *b : {SBtn_UpListTitle, SBtn_DownListTitle, SBtn_SaveOrder, SpeedButton2})
        orderButtons->addWidget(b);
    orderButtons->addStretch(1);
    sl->addLayout(orderButtons);
    PCtrl_Main->addTab(setPage, QStringLiteral("漏斗设置"));
    outer->addWidget(PCtrl_Main, 1);
    resize(820, 480);

    // The window owns the menu. It has to outlive the handler below, as popup() returns while the
    // menu is still open.
    auto *chartMenu = new QMenu(this);
    chartMenu->setObjectName(QStringLiteral("PMN_MainChart"));
    connect(chartMenu->addAction(QStringLiteral("统计图另存为")), &QAction::triggered, this, [this] {
        if (!Dialogs::confirm(QStringLiteral("是否另存当前统计图 ？是[Yes],否[No]")))
            return;
        const QString name = FileChooser::choose(
            this, QStringLiteral("SaveChartDialog"), QStringLiteral("JPEG (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp|PNG (*.png)|*.png"),
            windowTitle() + QStringLiteral("统计图") + Clock::today().toString(QStringLiteral("yyyy-MM-dd"))
                + QStringLiteral(".png"),
            true);
        // An empty name means that no file was chosen and is passed over silently; the message is
        // for a file that could not be written.
        if (!name.isEmpty() && !saveChart(name))
            Dialogs::error(QStringLiteral("统计图保存失败：") + name);
    });
    connect(chartMenu->addAction(QStringLiteral("统计图打印")), &QAction::triggered, this, &SalesFunnelWindow::printChart);
    // The signal gives the point in the chart's own coordinates, but a menu is placed in screen
    // coordinates.
    connect(Img_salesfunnel, &QWidget::customContextMenuRequested, this,
            [this, chartMenu](const QPoint &p) { chartMenu->popup(Img_salesfunnel->mapToGlobal(p)); });

    const auto datesShown = [this](bool on) {
        for (QWidget *w : std::as_const(m_dateRow))
            w->setVisible(on);
    };
    // clicked() also comes when the pressed button is clicked again, so each period button counts
    // anew every time.
    connect(SBtn_Nodate, &QToolButton::clicked, this, [this, datesShown] {
        datesShown(false);
        setPeriod(AllQuotes, QDate(), QDate(), true);
    });
    connect(Sbtn_Month, &QToolButton::clicked, this, [this, datesShown] {
        datesShown(true);
        const QDate t = Clock::today();
        // The last day comes from the month itself: in February 2024 the period runs from the 1st
        // to the 29th.
        setPeriod(InPeriod, QDate(t.year(), t.month(), 1), QDate(t.year(), t.month(), t.daysInMonth()), false);
    });
    connect(Sbtn_Week, &QToolButton::clicked, this, [this, datesShown] {
        datesShown(true);
        // dayOfWeek() is 1 for Monday and 7 for Sunday. On a Wednesday this goes back 1 - 3 = -2
        // days, on a Sunday 1 - 7 = -6 days, so Sunday closes the week instead of opening it.
        const QDate monday = Clock::today().addDays(1 - Clock::today().dayOfWeek());
        setPeriod(InPeriod, monday, monday.addDays(6), false);
    });
    connect(SBtn_Alldate, &QToolButton::clicked, this, [this, datesShown] {
        datesShown(true);
        // The empty dates are not used, since keepDates is true: the count starts from the dates
        // already in the two fields, for the user to change.
        setPeriod(InPeriod, QDate(), QDate(), true);
    });
    connect(SBtn_refresh, &QToolButton::clicked, this, &SalesFunnelWindow::refresh);
    connect(Sbtn_Print, &QToolButton::clicked, this, &SalesFunnelWindow::printChart);
    connect(Sbtn_Close, &QToolButton::clicked, this, &QDialog::reject);
    connect(SBtn_UpListTitle, &QToolButton::clicked, this, [this] { moveStage(-1); });
    connect(SBtn_DownListTitle, &QToolButton::clicked, this, [this] { moveStage(1); });
    connect(SBtn_SaveOrder, &QToolButton::clicked, this, &SalesFunnelWindow::saveStageOrder);
    connect(SpeedButton2, &QToolButton::clicked, this, &SalesFunnelWindow::editStages);
}

// Show events can come more than once. The start dates, the first page and the first count are set
// up for the first one only, so a window shown again keeps its period. The dates are set before
// refresh() because it may read them.
void SalesFunnelWindow::showEvent(QShowEvent *event)
{
    if (!m_shown) {
        m_shown = true;
        DTP_begin->setDate(Clock::today());
        DTP_End->setDate(Clock::today());
        PCtrl_Main->setCurrentIndex(0);
        refresh();
    }
    QDialog::showEvent(event);
}

// The mode and dates must be in place before refresh(), which reads them from m_mode and the date
// fields rather than from arguments. Setting a date does not count by itself, so the two setDate()
// calls lead to a single count.
void SalesFunnelWindow::setPeriod(Mode mode, const QDate &from, const QDate &to, bool keepDates)
{
    m_mode = mode;
    if (!keepDates) {
        DTP_begin->setDate(from);
        DTP_End->setDate(to);
    }
    refresh();
}

// The one way figures get into the window. The order of the stages is read again too, so moves on
// the second page that were not saved are dropped.
void SalesFunnelWindow::refresh()
{
    WaitCursor wait;
    if (!m_query.loadStages()) {
        // Without stages there are no rows to show, so the lists are emptied rather than left with
        // earlier figures.
        LV_SalesFunnelList->clear();
        LV_ListTitleSet->clear();
        Dialogs::dbError(SalesFunnelQuery::StagesError);
        return;
    }
    // Only the categories the user's group may see are counted; a group
    // without the right counts nothing.
    CategoryRestriction grant;
    const bool granted = grant.read(session().CurrentUserGroupNo, Module::Quote);
    // If the right could not be read, count() is not called and the stages keep the zeros
    // loadStages() gave them. Invalid dates mean no date limit to count(); valid ones include the
    // end day, so the same day in both fields counts that day.
    const bool counted = granted
                         && m_query.count(grant.prefix, m_mode == InPeriod ? DTP_begin->date() : QDate(),
                                          m_mode == InPeriod ? DTP_End->date() : QDate());
    // Filled after a failed count as well: the stages then hold zeros, so no earlier figures stay
    // beside the message.
    fillLists();
    if (!counted)
        Dialogs::dbError(SalesFunnelQuery::CountsError);
}

// Rebuilds both lists and the chart from m_query. The lists get one row per stage in the same
// order, and the figures list ends with a totals row.
void SalesFunnelWindow::fillLists()
{
    LV_ListTitleSet->clear();
    LV_SalesFunnelList->clear();
    const QList<SalesFunnelQuery::Stage> &stages = m_query.stages();
    const QColor odd(0xE1, 0xF0, 0xFF);
    QStringList slices;
    for (int i = 0; i < stages.size(); ++i) {
        const SalesFunnelQuery::Stage &s = stages[i];
        auto *set = new QTreeWidgetItem(LV_ListTitleSet, {s.name});
        // The id travels with the row, because saveStageOrder() reads the order from this list and
        // names may be shared by two stages.
        set->setData(0, Qt::UserRole, s.id);
        auto *it = new QTreeWidgetItem(LV_SalesFunnelList,
                                       {s.name, QString::number(s.customers), SalesFunnelQuery::amountText(s.amountCents), m_query.percentText(i)});
        it->setData(0, Qt::UserRole, s.id);
        for (int c = CustomersColumn; c <= PercentColumn; ++c)
            it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // The second, fourth... stage rows are tinted.
        if (i % 2 == 1) {
            for (int c = StageColumn; c <= PercentColumn; ++c)
                it->setBackground(c, odd);
        }
        // Each slice is labelled with the name and, on a second line, the share, for example
        // "12.5%".
        slices << s.name + QLatin1Char('\n') + m_query.percentText(i);
    }
    Img_salesfunnel->setStages(slices);
    const SalesFunnelQuery::Stage &t = m_query.total();
    // The share of the totals row is left blank. The sums come from the query, which adds up the
    // exact cents, not from the texts above.
    auto *total = new QTreeWidgetItem(LV_SalesFunnelList,
                                      {QStringLiteral("合计"), QString::number(t.customers), SalesFunnelQuery::amountText(t.amountCents), QString()});
    total->setData(0, Qt::UserRole, TotalsRow);
    QFont bold = LV_SalesFunnelList->font();
    bold.setBold(true);
    for (int c = StageColumn; c <= PercentColumn; ++c) {
        total->setFont(c, bold);
        total->setForeground(c, Qt::red);
        if (c != StageColumn)
            total->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Moves the marked stage up (-1) or down (1) by swapping the contents of two rows; nothing is
// stored until the order is saved.
void SalesFunnelWindow::moveStage(int step)
{
    QTreeWidget *l = LV_ListTitleSet;
    const int count = l->topLevelItemCount();
    if (count == 0)
        return;
    QToolButton *self = step < 0 ? SBtn_UpListTitle : SBtn_DownListTitle;
    QToolButton *other = step < 0 ? SBtn_DownListTitle : SBtn_UpListTitle;
    // The stage the list marks: the current row alone may be unmarked.
    QTreeWidgetItem *current = l->selectedItems().value(0);
    // With nothing marked, the first click only marks a row: the last one for up, the first one
    // for down. The next click moves it.
    if (!current) {
        l->setCurrentItem(l->topLevelItem(step < 0 ? count - 1 : 0));
        return;
    }
    const int row = l->indexOfTopLevelItem(current);
    const int target = row + step;
    // Up on row 0 gives target -1: nothing moves, and the pressed button is switched off while the
    // other one stays usable.
    if (target < 0 || target >= count) {
        self->setEnabled(false);
        other->setEnabled(true);
        return;
    }
    QTreeWidgetItem *neighbour = l->topLevelItem(target);
    // Text and id are swapped together. With the text alone, the list would show the new order
    // while saveStageOrder() stored the old one.
    const QString text = current->text(0);
    const QVariant id = current->data(0, Qt::UserRole);
    current->setText(0, neighbour->text(0));
    current->setData(0, Qt::UserRole, neighbour->data(0, Qt::UserRole));
    neighbour->setText(0, text);
    neighbour->setData(0, Qt::UserRole, id);
    // The mark follows the stage to its new row, so repeated clicks carry the same stage on.
    l->setCurrentItem(neighbour);
    // After a move there is room in the opposite direction, so a button switched off at the end of
    // the list works again.
    other->setEnabled(true);
}

// Reads the ids from top to bottom and stores their positions: rows with the ids 7, 3 and 9 get
// the order numbers 1, 2 and 3.
void SalesFunnelWindow::saveStageOrder()
{
    QList<int> ids;
    for (int i = 0; i < LV_ListTitleSet->topLevelItemCount(); ++i)
        ids << LV_ListTitleSet->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    // The inner block ends the wait cursor before the error message can open.
    bool saved = false;
    {
        WaitCursor wait;
        saved = SalesFunnelQuery::saveOrder(ids);
    }
    if (!saved)
        Dialogs::dbError(SalesFunnelQuery::OrderError);
    // Runs after a failure too, which brings back the stored order. After a success the first page
    // and the chart take on the new one.
    refresh();
}

void SalesFunnelWindow::editStages()
{
    // The combo box is never shown. The call needs one to fill and a string to write to, but
    // neither is read afterwards: refresh() loads the stages afresh.
    QComboBox hidden;
    QString unused;
    LookupComboFill::fill(&hidden, Module::Quote, MarketingLists::SalesStages, LookupFill::PickName, false, unused);
    refresh();
}

ReportDocument SalesFunnelWindow::report() const
{
    // Drawn from the figures rather than photographed: the list's texts and
    // the funnel's labels stay text in a PDF, the slices shapes. The list
    // on the left as the window shows it, the funnel and its notes beside.
    const QFont font = ReportDocument::songFont(9);
    const QFontMetrics fm(font);
    const int rowH = fm.height() + 8;
    QList<int> widths;
    int listW = 0;
    for (int c = StageColumn; c <= PercentColumn; ++c) {
        // A column is at least as wide as on screen and widens when its title needs more in the
        // print font, with 12 units to spare.
        widths << std::max(LV_SalesFunnelList->columnWidth(c), fm.horizontalAdvance(LV_SalesFunnelList->headerItem()->text(c)) + 12);
        listW += widths.last();
    }
    // With the columns at 120, 56, 100 and 60 the list is 336 wide and the chart starts at 356,
    // leaving a gap of 20.
    const QRect chart(listW + 20, 0, 340, 320);
    const QStringList notes{QStringLiteral("说明:商机漏斗最多八级"), QStringLiteral("数据来自所有商机报价模块")};
    // The item count already includes the totals row; the one added is for the titles.
    const int rows = LV_SalesFunnelList->topLevelItemCount() + 1;
    // The taller side decides the height. With rows 20 high, ten stages take 12 * 20 = 240 and the
    // chart with two notes 320 + 40 = 360, so the height is 361. The last unit keeps the bottom
    // border inside.
    const QSize size(chart.right() + 1, std::max(rows * rowH, chart.bottom() + 1 + int(notes.size()) * rowH) + 1);

    QPicture drawing;
    QPainter p(&drawing);
    p.setFont(font);
    p.setPen(Qt::black);
    // Draws one bordered row; a null item stands for the title row, which is aligned left
    // throughout. Only the texts are taken over, not the tint, the bold font or the red of the
    // totals.
    const auto row = [&](int y, const QTreeWidgetItem *it) {
        int x = 0;
        for (int c = StageColumn; c <= PercentColumn; ++c) {
            const QRect cell(x, y, widths[c], rowH);
            p.drawRect(cell);
            const Qt::Alignment a = c == StageColumn || !it ? Qt::AlignLeft : Qt::AlignRight;
            p.drawText(cell.adjusted(4, 0, -4, 0), int(a | Qt::AlignVCenter),
                       it ? it->text(c) : LV_SalesFunnelList->headerItem()->text(c));
            x += widths[c];
        }
    };
    row(0, nullptr);
    for (int i = 0; i < LV_SalesFunnelList->topLevelItemCount(); ++i)
        row((i + 1) * rowH, LV_SalesFunnelList->topLevelItem(i));
    // Saved and restored so that the notes keep the font and pen set above, whatever the chart's
    // drawing changes.
    p.save();
    Img_salesfunnel->draw(p, chart);
    p.restore();
    for (int i = 0; i < notes.size(); ++i)
        p.drawText(QRect(chart.left(), chart.bottom() + 1 + i * rowH, chart.width(), rowH), Qt::AlignLeft | Qt::AlignVCenter,
                   notes[i]);
    // The recording must be finished before the picture is copied into the document.
    p.end();

    ReportDocument doc;
    doc.ReportTitle = windowTitle();
    doc.FormImage = QImage(size, QImage::Format_Mono);   // the size the drawing prints at
    // A new QImage holds undefined pixels until it is filled.
    doc.FormImage.fill(Qt::white);
    doc.FormDrawing = drawing;
    return doc;
}

bool SalesFunnelWindow::saveChart(const QString &fileName)
{
    // No format is given, so it follows from the suffix of the file name, such as .png or .jpg.
    // False tells the caller that nothing usable was written.
    return Img_salesfunnel->picture().save(fileName);
}

void SalesFunnelWindow::printChart()
{
    // Preview and PDF both use report(), so a change to the drawing shows in both.
    ReportPreview::preview(report(), ReportPreview::Full, this);
}

bool SalesFunnelWindow::printToPdf(const QString &path)
{
    return ReportRenderer::writePdf(report(), path);
}
