/*
 * Runs a modal dialog in which the user moves records from a candidate list into a chosen list and
 * gets their names and ids back. choose() copies the request into the picker's fields before
 * running it, because the first showEvent() reads them to set up buttons, columns, the group's
 * category limit and any earlier choice. Category choice and search both build a query through
 * pickerQuery() and fill the candidates in runCandidates(). Each item carries its record id in
 * column 0 under ItemRoles::Data; adding, duplicate checks and collectResult() depend on it.
 * Switching the partner kind changes PickModuleNo and loads again.
 */
#include "recordpicker.h"

#include "baseinfostore.h"
#include "categorycombobox.h"
#include "categoryrestriction.h"
#include "coremodules.h"
#include "grouprights.h"
#include "itemroles.h"
#include "modulecatalogue.h"
#include "moduleroute.h"
#include "moduletraitsregistry.h"
#include "partnerfamily.h"
#include "partnereditoropener.h"
#include "recordpickerquery.h"
#include "session.h"
#include "textscrambler.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVariantMap>
#include <clickwatcher.h>
#include <dialogs.h>
#include <modalrunner.h>
#include <substringsearch.h>
#include <waitcursor.h>
#include <rights.h>
#include <moduledispatcher.h>
#include <gridtools.h>

namespace {
// The part before the bar is the category number, and here it is empty. listCategory() cuts it off
// in the same way as for real entries, so this one asks buildCategory() for an empty number.
const QString kAllItems = QStringLiteral("|所有内容");
// One line per phrase, as the hint is meant to read.
const QString kMoveHint = QStringLiteral("在列表中\n双击鼠标\n左键即可\n实现操作");

QTreeWidget *makeList(QWidget *parent, const char *name, const QColor &oddRows)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setUniformRowHeights(true);
    list->header()->setSectionsClickable(true);
    QPalette pal = list->palette();
    pal.setColor(QPalette::AlternateBase, oddRows);
    list->setPalette(pal);
    return list;
}

// The whole record as the item's tip, so that a cut-off name can be read.
void setItemTip(const QTreeWidget *list, QTreeWidgetItem *item)
{
    // Carriage returns become line feeds so that the tip breaks where the text does. The tip is a
    // snapshot, so it has to be set after the item's texts.
    const QString tip = GridTools::itemText(list, item).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (int c = 0; c < list->columnCount(); ++c)
        item->setToolTip(c, tip);
}

// Names are returned as a comma list paired with the ids by position, so a
// comma inside one name must not split it.
QString nameForList(const QString &name)
{
    QString n = name;
    return n.replace(QLatin1Char(','), QStringLiteral("，"));
}
} // namespace

// Builds just the widgets. Whatever depends on the module waits for the first showEvent(), since
// the caller sets the public fields after construction.
RecordPicker::RecordPicker(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelPerson"));
    setWindowTitle(QStringLiteral("选择"));
    buildUi();
    resize(880, 540);
}

void RecordPicker::buildUi()
{
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 6);

    auto *top = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("保存并关闭"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    // None of the dialog's push buttons may be an automatic default. Otherwise Enter in the search
    // field would run the search and press that button as well, possibly closing the dialog.
    btnOK->setDefault(false);
    btnOK->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("关闭不保存"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    SBtn_New = new QToolButton(this);
    SBtn_New->setObjectName(QStringLiteral("SBtn_New"));
    SBtn_New->setText(QStringLiteral("新增"));
    SBtn_New->hide();
    PMN_New = new QMenu(this);
    PMN_New->setObjectName(QStringLiteral("PMN_New"));
    m_newCustomer = PMN_New->addAction(QStringLiteral("新增_客户单位"));
    m_newDealer = PMN_New->addAction(QStringLiteral("新增_经销商"));
    m_newSupplier = PMN_New->addAction(QStringLiteral("新增_供应商"));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("Lbl_Caption"));
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    Lbl_Count = new QLabel(this);
    Lbl_Count->setObjectName(QStringLiteral("Lbl_Count"));
    Lbl_Count->setMinimumWidth(Lbl_Count->fontMetrics().horizontalAdvance(QStringLiteral("[100/100]条记录")) + 4);
    Lbl_Count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_hint = new QLabel(this);
    m_hint->setStyleSheet(QStringLiteral("color: #1F4E9E;"));
    top->addWidget(btnOK);
    top->addWidget(btnCancel);
    top->addWidget(SBtn_New);
    top->addSpacing(12);
    top->addWidget(m_caption, 1);
    top->addWidget(m_hint);
    top->addWidget(Lbl_Count);
    main->addLayout(top);

    m_searchRow = new QWidget(this);
    m_searchRow->setAutoFillBackground(true);
    auto *search = new QHBoxLayout(m_searchRow);
    search->setContentsMargins(4, 3, 4, 3);
    search->addWidget(new QLabel(QStringLiteral("搜索："), m_searchRow));
    edtFind = new QLineEdit(m_searchRow);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    edtFind->setToolTip(QStringLiteral("可以按编号或主题模糊查询"));
    btnFind = new QPushButton(QStringLiteral("查找"), m_searchRow);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    btnFind->setToolTip(QStringLiteral("可以按编号或主题模糊查询"));
    btnFind->setAutoDefault(false);
    search->addWidget(edtFind, 1);
    search->addWidget(btnFind);
    main->addWidget(m_searchRow);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    auto *candidates = new QWidget(m_splitter);
    auto *cl = new QVBoxLayout(candidates);
    cl->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("备选记录："), candidates));
    Pal_Company = new QWidget(candidates);
    Pal_Company->setObjectName(QStringLiteral("Pal_Company"));
    auto *kinds = new QHBoxLayout(Pal_Company);
    kinds->setContentsMargins(0, 0, 0, 0);
    Rbtn_Customer = new QRadioButton(QStringLiteral("选择客户"), Pal_Company);
    Rbtn_Customer->setObjectName(QStringLiteral("Rbtn_Customer"));
    Rbtn_SaleCustom = new QRadioButton(QStringLiteral("经销商"), Pal_Company);
    Rbtn_SaleCustom->setObjectName(QStringLiteral("Rbtn_SaleCustom"));
    Rbtn_supplier = new QRadioButton(QStringLiteral("供应商"), Pal_Company);
    Rbtn_supplier->setObjectName(QStringLiteral("Rbtn_supplier"));
    kinds->addWidget(Rbtn_Customer);
    kinds->addWidget(Rbtn_SaleCustom);
    kinds->addWidget(Rbtn_supplier);
    // Stays hidden until applyModuleButtons() finds that the module is a partner or a contact
    // module.
    Pal_Company->hide();
    head->addWidget(Pal_Company);
    head->addStretch(1);
    head->addWidget(new QLabel(QStringLiteral(" 选择分类："), candidates));
    cbTree = new CategoryComboBox(candidates);
    cbTree->setObjectName(QStringLiteral("cbTree"));
    cbTree->setMinimumWidth(160);
    head->addWidget(cbTree);
    cl->addLayout(head);
    lvSomeOne = makeList(candidates, "lvSomeOne", QColor(0xEE, 0xEE, 0xEE));
    cl->addWidget(lvSomeOne);

    m_chosenPane = new QWidget(m_splitter);
    m_buttonStrip = new QWidget(m_chosenPane);
    auto *strip = new QBoxLayout(QBoxLayout::TopToBottom, m_buttonStrip);
    strip->setContentsMargins(0, 0, 0, 0);
    auto button = [&](const QString &text) {
        auto *b = new QPushButton(text, m_buttonStrip);
        b->setToolTip(kMoveHint);
        b->setAutoDefault(false);
        strip->addWidget(b);
        return b;
    };
    m_add = button(QStringLiteral("->选中"));
    m_remove = button(QStringLiteral("<-移除"));
    m_addAll = button(QStringLiteral(">>全选"));
    m_removeAll = button(QStringLiteral("<<全除"));
    m_chosenLabel = new QLabel(QStringLiteral("已选记录："), m_chosenPane);
    lvSeled = makeList(m_chosenPane, "lvSeled", QColor(0xFF, 0xD1, 0x84));
    // The grid is left empty here, but it must exist before applyLayoutMode(), which casts the
    // pane's layout to QGridLayout and places the widgets in it.
    new QGridLayout(m_chosenPane);
    m_splitter->addWidget(candidates);
    m_splitter->addWidget(m_chosenPane);
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 2);
    main->addWidget(m_splitter, 1);
    applyLayoutMode();

    // The dialog closes only when collectResult() accepts the choice; after a refusal it stays
    // open with the chosen list as it was.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (collectResult())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnFind, &QPushButton::clicked, this, [this] { listSearch(edtFind->text().trimmed()); });
    connect(edtFind, &QLineEdit::returnPressed, this, [this] { listSearch(edtFind->text().trimmed()); });
    // The activated signal comes from the user's choice and not from setCurrentIndex(), which is
    // why showEvent() calls listCategory() itself after setting the index.
    connect(cbTree, &QComboBox::activated, this, [this](int i) { listCategory(cbTree->itemText(i)); });
    connect(m_add, &QPushButton::clicked, this, &RecordPicker::addSelected);
    connect(m_remove, &QPushButton::clicked, this, &RecordPicker::removeSelected);
    // A double click in a list moves what it has selected; beside the rows
    // that is nothing.
    ClickWatcher::onDoubleClick(lvSomeOne, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *) { addSelected(); });
    ClickWatcher::onDoubleClick(lvSeled, ClickWatcher::Beside::Deselect, [this](QTreeWidgetItem *) { removeSelected(); });
    // Goes through addSelected() like a single add, so refusals and the duplicate check apply and
    // records chosen earlier stay.
    connect(m_addAll, &QPushButton::clicked, this, [this] {
        lvSomeOne->selectAll();
        addSelected();
    });
    connect(m_removeAll, &QPushButton::clicked, lvSeled, &QTreeWidget::clear);
    // A column click sorts by that column, the other way each time.
    for (int i = 0; i < 2; ++i) {
        QTreeWidget *list = i == 0 ? lvSomeOne : lvSeled;
        // Sort column and direction are kept per list in m_sort, 0 for the candidates and 1 for
        // the chosen records, so sorting one list leaves the other's state alone.
        connect(list->header(), &QHeaderView::sectionClicked, this, [this, list, i](int column) {
            GridTools::columnClick(m_sort[i].column, m_sort[i].ascending, list, column);
        });
    }
    // Dragging from one list onto the other adds or removes.
    for (QTreeWidget *list : {lvSomeOne, lvSeled}) {
        list->setDragEnabled(true);
        list->setAcceptDrops(true);
        list->setDragDropMode(QAbstractItemView::DragDrop);
        // Drag and drop events of an item view arrive at its viewport, so the filter has to sit
        // there and not on the tree itself.
        list->viewport()->installEventFilter(this);
    }
    // Both arrays are indexed by PartnerFamily::Kind, as k is cast to it below. Their order must
    // follow that enum, and a new kind needs an entry in each.
    QRadioButton *const buttons[] = {Rbtn_Customer, Rbtn_SaleCustom, Rbtn_supplier};
    QAction *const actions[] = {m_newCustomer, m_newDealer, m_newSupplier};
    for (int k = 0; k < PartnerFamily::KindCount; ++k) {
        m_kindButton[k] = buttons[k];
        m_kindNew[k] = actions[k];
        // Switching kinds toggles two buttons, one off and one on; testing "on" makes it a single
        // reload. m_loading mutes the signal while applyModuleButtons() sets the initial state.
        connect(m_kindButton[k], &QRadioButton::toggled, this, [this](bool on) {
            if (on && !m_loading)
                kindChanged();
        });
        connect(m_kindNew[k], &QAction::triggered, this, [this, k] {
            const PartnerFamily::Member &m = PartnerFamily::member(PartnerFamily::Kind(k));
            newRecord(m.ModuleNo, m.PersonalModuleNo);
        });
    }
    // A module with PickerCreatesRecord gets its new record directly. The 0 for the personal
    // module sends newRecord() to the module dispatcher; the other modules show the menu of
    // partner kinds below the button.
    connect(SBtn_New, &QToolButton::clicked, this, [this] {
        if (ModuleTraitsRegistry::get(PickModuleNo).PickerCreatesRecord)
            newRecord(PickModuleNo, 0);
        else
            PMN_New->popup(SBtn_New->mapToGlobal(QPoint(0, SBtn_New->height())));
    });
}

// Arranges the chosen pane according to LayoutMode. It runs once from buildUi() and again at the
// first show, because LayoutMode can be set between the two. It relies on the layouts that
// buildUi() installed on m_chosenPane and m_buttonStrip, as the casts are unchecked.
void RecordPicker::applyLayoutMode()
{
    auto *grid = static_cast<QGridLayout *>(m_chosenPane->layout());
    grid->setContentsMargins(0, 0, 0, 0);
    auto *strip = static_cast<QBoxLayout *>(m_buttonStrip->layout());
    if (LayoutMode == 1) {
        // Chosen list below the candidates, the buttons in one row above it.
        m_splitter->setOrientation(Qt::Vertical);
        strip->setDirection(QBoxLayout::LeftToRight);
        strip->setContentsMargins(15, 0, 0, 0);
        strip->setSpacing(15);
        strip->addStretch(1);
        m_chosenLabel->hide();
        m_buttonStrip->setFixedHeight(25);
        lvSeled->setMinimumHeight(105);
        grid->addWidget(m_buttonStrip, 0, 0);
        grid->addWidget(lvSeled, 1, 0);
        m_splitter->setSizes({300, 130});
    } else {
        m_splitter->setOrientation(Qt::Horizontal);
        strip->setDirection(QBoxLayout::TopToBottom);
        strip->addStretch(1);
        grid->addWidget(m_buttonStrip, 1, 0);
        grid->addWidget(m_chosenLabel, 0, 1);
        grid->addWidget(lvSeled, 1, 1);
        // The chosen list is wide enough to read a chosen name at first sight.
        m_splitter->setSizes({3, 2});
    }
}

// The window title doubles as state: showEvent(), listCategory() and listSearch() look in it for
// NoCategoryCaption and then leave the caption alone. Setting the title elsewhere would lose that
// mark.
void RecordPicker::setCaption(const QString &text, bool red)
{
    setWindowTitle(text);
    m_caption->setText(text);
    m_caption->setStyleSheet(red ? QStringLiteral("color: red;") : QStringLiteral("color: black;"));
}

// Clears the list as well as setting its columns, so items must be added afterwards. That is why
// loadModule() calls preselect() only after this.
void RecordPicker::setUpColumns(QTreeWidget *list)
{
    const QStringList titles = ColumnTitles.split(QLatin1Char(','));
    // Empty entries are dropped and don't hold a place: with "80,,120" column 1 gets 120 and
    // column 2 the fallback. To leave one column to the fallback, its entry needs a text that is
    // no number, as in "80,x,120".
    const QStringList widths = ColumnWidths.split(QLatin1Char(','), Qt::SkipEmptyParts);
    list->clear();
    list->setColumnCount(int(titles.size()));
    list->setHeaderLabels(titles);
    for (int i = 0; i < titles.size(); ++i) {
        bool ok = false;
        // A missing or non-numeric width falls back to 15 pixels per byte of the title's toGbk()
        // form, so a title of 4 bytes gets 60 pixels.
        int w = widths.value(i).trimmed().toInt(&ok);
        if (!ok)
            w = 15 * int(TextScrambler::toGbk(titles.at(i)).size());
        list->setColumnWidth(i, w);
    }
}

// Runs one picker and converts its comma lists into a Picked. After a cancel, names and ids are
// empty and id is 0, but moduleNo is still filled in. linkModule and cancelClears are not read
// here, so acting on them is left to the caller.
RecordPick::Picked RecordPicker::choose(const RecordPick &pick, int caller, const RecordPick::Picked &shown)
{
    RecordPicker picker;
    {
        WaitCursor wait;
        picker.PickNames = shown.names;
        // An id of 0 means that no record is shown and becomes an empty text, not "0".
        picker.PickIds = shown.id ? QString::number(shown.id) : QString();
        picker.ColumnTitles = pick.titles;
        picker.FieldList = pick.fields;
        picker.NameColumns = pick.nameColumns;
        picker.PickModuleNo = pick.moduleNo;
        picker.MaxCount = pick.maxCount;
        picker.ColumnWidths = pick.widths;
        picker.PickCaption = pick.caption;
        picker.WhereText = pick.where;
        picker.WhereParams = pick.params;
        picker.CallerModuleNo = caller;
    }
    RecordPick::Picked p;
    if (ModalRunner::run(&picker) == QDialog::Accepted) {
        p.names = picker.PickNames;
        for (const QString &id : picker.PickIds.split(QLatin1Char(','), Qt::SkipEmptyParts))
            p.ids << id.trimmed().toInt();
    }
    // ids.value(0) is 0 for an empty list, and a negative first id is raised to 0 here, while
    // p.ids keeps the number as it was.
    p.id = std::max(0, p.ids.value(0));
    // Read back from the picker and not from the request, because kindChanged() may have switched
    // the module in the meantime.
    p.moduleNo = picker.PickModuleNo;
    return p;
}

// Puts the earlier choice back into the chosen list from PickNames and PickIds, pairing them by
// position. These items have text in columns 0 and 1 alone, whatever the column titles are, unlike
// items cloned from the candidates.
void RecordPicker::preselect()
{
    lvSeled->clear();
    QStringList names;
    QStringList ids;
    if (PickNames.contains(QLatin1Char(','))) {
        names = PickNames.split(QLatin1Char(','));
        ids = PickIds.split(QLatin1Char(','));
    } else if (!PickNames.isEmpty()) {
        names << PickNames;
        ids << PickIds;
    }
    // Empty names are skipped by index, so the remaining pairs stay matched: names "A,,C" with ids
    // "4,5,6" give A with 4 and C with 6. A name without an id gets record id 0.
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.at(i).isEmpty())
            continue;
        auto *item = new QTreeWidgetItem(lvSeled);
        item->setText(0, names.at(i));
        item->setText(1, ids.value(i));
        // The id is also the item's record id, so OK returns it again.
        item->setData(0, ItemRoles::Data, ids.value(i).trimmed().toInt());
        item->setData(0, ItemRoles::Image, 125);
        setItemTip(lvSeled, item);
    }
}

// The setup is done at the first show alone. A show event can come again, for instance when the
// window is restored, and repeating the setup would throw away what the user has chosen so far.
void RecordPicker::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    applyLayoutMode();
    QString hint;
    if (MaxCount == 1) {
        hint = QStringLiteral("[只能选择一条记录]");
        lvSomeOne->setSelectionMode(QAbstractItemView::SingleSelection);
        m_addAll->hide();
        m_removeAll->hide();
    } else {
        hint = MaxCount == 0 ? QStringLiteral("[可以选择多条记录]")
                             : QStringLiteral("[可以选择%1条记录]").arg(MaxCount);
        QPalette pal = m_searchRow->palette();
        pal.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0x80));
        m_searchRow->setPalette(pal);
    }
    m_hint->setText(hint);
    applyModuleButtons();
    // When the category limit can't be read, loadModule() has already reported it; the dialog
    // stays open without candidates.
    if (!loadModule())
        return;
    // With a fixed condition the matching records are listed at once. Without one the candidate
    // list starts empty until the user chooses a category or searches.
    if (!WhereText.trimmed().isEmpty() && cbTree->count() > 0) {
        if (!windowTitle().contains(CategoryRestriction::NoCategoryCaption))
            setCaption(PickCaption.isEmpty() ? QStringLiteral("选择") : QStringLiteral("选择: ") + PickCaption);
        cbTree->setCurrentIndex(0);
        listCategory(cbTree->itemText(0));
    }
    edtFind->setFocus();
}

// Decides which kinds can be switched to and created, starting from PickModuleNo and
// CallerModuleNo. m_loading must stay set throughout, because setChecked() would otherwise fire
// kindChanged(), which clears the earlier choice and loads the module too early.
void RecordPicker::applyModuleButtons()
{
    m_loading = true;
    const int m = PickModuleNo;
    const PartnerFamily::Kind partner = PartnerFamily::kindOfPartner(m);
    const PartnerFamily::Kind contact = PartnerFamily::kindOfContact(m);
    if (partner != PartnerFamily::NoKind) {
        SBtn_New->show();
        Pal_Company->show();
        // An empty list means that the calling module sets no limit. With {0, 2}, kind 1 is hidden
        // both as a radio button and in the menu.
        const QList<int> offered = ModuleTraitsRegistry::get(CallerModuleNo).PickerPartnerKinds;
        const bool alone = PartnerFamily::member(partner).PickedAlone;
        for (int k = 0; k < PartnerFamily::KindCount; ++k) {
            const PartnerFamily::Member &kind = PartnerFamily::member(PartnerFamily::Kind(k));
            m_kindButton[k]->setChecked(k == partner);
            bool shown = true;
            // Some kinds only for groups that may use them.
            if (k != partner && kind.OfferedWithRights) {
                // Access to either the kind's module or its personal module is enough. The kind
                // being picked skips this test, but the caller's list below can still hide it.
                shown = Rights::check(GroupRights::ofModule(kind.ModuleNo), 10, true)
                    || Rights::check(GroupRights::ofModule(kind.PersonalModuleNo), 10, true);
            }
            if (!offered.isEmpty() && !offered.contains(k))
                shown = false;
            if (alone && k != partner)
                shown = false;
            m_kindButton[k]->setVisible(shown);
            m_kindNew[k]->setVisible(shown);
        }
    } else if (contact != PartnerFamily::NoKind) {
        // Contacts can be switched between kinds but not created here, so the New button stays
        // hidden and the kinds are not filtered.
        Pal_Company->show();
        for (int k = 0; k < PartnerFamily::KindCount; ++k)
            m_kindButton[k]->setChecked(k == contact);
    } else if (ModuleTraitsRegistry::get(m).PickerCreatesRecord) {
        SBtn_New->show();
    }
    m_loading = false;
}

// Loads what depends on PickModuleNo: table, columns, earlier choice, category limit and category
// box. It runs at the first show and after each change of kind, and lists no candidates itself.
// False means that the group's limit could not be read.
bool RecordPicker::loadModule()
{
    const std::optional<CatalogueRow> row = ModuleCatalogue::read(PickModuleNo);
    m_sortType = row ? row->iSortTypeNo : 0;
    TableName = row ? row->sTableName : QString();
    setUpColumns(lvSomeOne);
    setUpColumns(lvSeled);
    preselect();

    CategoryRestriction r;
    // Starts from "no category", and only a grant below replaces it. A failed read or a deleted
    // category therefore never leaves the prefix empty, which stands for all categories.
    CategoryPrefix = CategoryRestriction::NoCategory;
    CategoryText = CategoryRestriction::NoCategoryCaption;
    if (!r.read(session().CurrentUserGroupNo, PickModuleNo)) {
        Dialogs::dbError();
        return false;
    }
    bool red = false;
    switch (r.grant) {
    case CategoryRestriction::Grant::NoRightsRow:
        CategoryPrefix.clear();
        CategoryText = QStringLiteral("可选择[全部类别]");
        break;
    case CategoryRestriction::Grant::AllCategories:
        CategoryPrefix.clear();
        CategoryText = QStringLiteral("授权管理[全部类别]");
        break;
    case CategoryRestriction::Grant::Granted:
        CategoryPrefix = r.prefix;
        CategoryText = QStringLiteral(" 您被授权管理[") + r.categoryName + QLatin1Char(']');
        break;
    case CategoryRestriction::Grant::Deleted:
        CategoryText = QStringLiteral("没有任何授权：授权您管理的类别已被删除，请重新授权！");
        red = true;
        break;
    }
    setCaption(CategoryText, red);

    cbTree->clear();
    cbTree->addItem(kAllItems);
    // The box is filled with the granted prefix, so its entries follow the same limit as the
    // queries. If the read fails, it holds just the entry for all records.
    const auto categories = BaseInfoStore::categories(m_sortType, CategoryPrefix);
    for (const BaseInfoEntry &e : categories.value_or(QList<BaseInfoEntry>()))
        cbTree->addItem(e.sSortNo + QLatin1Char('|') + e.sName);
    return true;
}

// Replaces the candidates with the query's rows. The list is cleared first, so a failed query
// leaves it empty with a count of 0 and no rows of the previous query.
void RecordPicker::runCandidates(const RecordPickerQuery &query)
{
    WaitCursor wait;
    lvSomeOne->clear();
    const auto rows = query.candidates();
    if (!rows)
        Dialogs::dbError();
    const int count = rows ? int(rows->size()) : 0;
    for (const RecordPickerQuery::Candidate &c : rows.value_or(QList<RecordPickerQuery::Candidate>())) {
        auto *item = new QTreeWidgetItem(lvSomeOne);
        for (int i = 0; i < c.texts.size(); ++i)
            item->setText(i, c.texts.at(i));
        item->setData(0, ItemRoles::Data, c.id);
        item->setData(0, ItemRoles::Image, 125);
        setItemTip(lvSomeOne, item);
    }
    // Below MaxRows the label shows the plain count, such as [37]; from MaxRows on it takes the
    // form with the slash, a sign that the list may be cut off.
    Lbl_Count->setText(count >= RecordPickerQuery::MaxRows
                           ? QStringLiteral("[100/%1]条记录").arg(count)
                           : QStringLiteral("[%1]条记录").arg(count));
}

// Builds a new query from the picker's current fields each time, so a changed module or prefix
// takes effect with the next listing. Field i fills column i; the split keeps empty entries, so
// the positions hold.
static RecordPickerQuery pickerQuery(const RecordPicker &p)
{
    RecordPickerQuery q;
    q.table = p.TableName;
    for (const QString &f : p.FieldList.split(QLatin1Char(',')))
        q.fields << f.trimmed();
    q.whereText = p.WhereText;
    q.whereParams = p.WhereParams;
    q.queryMode = p.QueryMode;
    q.moduleNo = p.PickModuleNo;
    q.categoryPrefix = p.CategoryPrefix;
    return q;
}

// Lists one entry of the category box. The number is the text before the first bar: "0102|Name"
// gives "0102". If buildCategory() returns false, list and caption stay as they were.
void RecordPicker::listCategory(const QString &item)
{
    RecordPickerQuery q = pickerQuery(*this);
    if (!q.buildCategory(item.section(QLatin1Char('|'), 0, 0)))
        return;
    if (!windowTitle().contains(CategoryRestriction::NoCategoryCaption)) {
        setCaption(CategoryText + (PickCaption.isEmpty() ? QStringLiteral(" 选择")
                                                         : QStringLiteral(" 选择: ") + PickCaption));
    }
    runCandidates(q);
}

// Searches with the same condition and category prefix as a category listing, without regard to
// the entry selected in the box. An unsearchable text brings a message and leaves the candidates
// in place.
void RecordPicker::listSearch(const QString &text)
{
    if (!PickCaption.isEmpty() && !windowTitle().contains(CategoryRestriction::NoCategoryCaption))
        setCaption(QStringLiteral("选择"));
    if (!SubstringSearch::searchable(text)) {
        Dialogs::info(SubstringSearch::UnsearchableMessage);
        return;
    }
    RecordPickerQuery q = pickerQuery(*this);
    if (!q.buildSearch(text))
        return;
    runCandidates(q);
}

// Copies the selected candidates into the chosen list. With a limit of 1 the new record replaces
// the old one; higher limits are not checked here but in collectResult(), so the list may be
// overfull for a while.
void RecordPicker::addSelected()
{
    const QList<QTreeWidgetItem *> picked = lvSomeOne->selectedItems();
    if (picked.isEmpty())
        return;
    if (MaxCount == 1)
        lvSeled->clear();
    // A module may have no refusal rule, so the function is tested before the call. It judges the
    // text of column 0, and a refused record is skipped while the rest are still added.
    const auto refusalOf = ModuleTraitsRegistry::get(PickModuleNo).PickerRefusal;
    for (QTreeWidgetItem *src : picked) {
        const int id = src->data(0, ItemRoles::Data).toInt();
        const QString refusal = refusalOf ? refusalOf(src->text(0)) : QString();
        if (!refusal.isEmpty()) {
            Dialogs::info(refusal);
            continue;
        }
        // Duplicates are found by record id and not by name: with 4 and 7 chosen, adding 7 and 9
        // gives 4, 7, 9. The clone takes along texts, id and tip, and the candidate stays in its
        // list.
        bool present = false;
        for (int i = 0; i < lvSeled->topLevelItemCount() && !present; ++i)
            present = lvSeled->topLevelItem(i)->data(0, ItemRoles::Data).toInt() == id;
        if (!present)
            lvSeled->addTopLevelItem(src->clone());
    }
}

// Handles dragging between the two lists. Returning true keeps the event from the tree's own drop
// code, which would insert the dragged rows itself, past the duplicate check and the refusals.
bool RecordPicker::eventFilter(QObject *watched, QEvent *event)
{
    const bool toChosen = watched == lvSeled->viewport();
    const bool toCandidates = watched == lvSomeOne->viewport();
    if (!toChosen && !toCandidates)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Drag enter and drag move events both derive from QDropEvent, so one cast serves both.
        // Drags within one list or from elsewhere are ignored.
        auto *e = static_cast<QDropEvent *>(event);
        const QObject *from = e->source();
        if ((toChosen && from == lvSomeOne) || (toCandidates && from == lvSeled)) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
        return true;
    }
    case QEvent::Drop:
        static_cast<QDropEvent *>(event)->accept();
        if (toChosen)
            addSelected();
        else
            removeSelected();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

void RecordPicker::removeSelected()
{
    // Deleting an item also takes it out of its tree. selectedItems() returns a list of its own,
    // so the deletions don't disturb the loop.
    qDeleteAll(lvSeled->selectedItems());
}

// Checks the number of chosen records and writes them to PickNames and PickIds. Both keep their
// old values when it returns false.
bool RecordPicker::collectResult()
{
    const int chosen = lvSeled->topLevelItemCount();
    if (chosen == 0) {
        Dialogs::info(QStringLiteral("您一条记录也没有选择"));
        return false;
    }
    // A MaxCount of 0 means no limit. With a limit of 3 and 5 chosen, the message asks to take out
    // 2.
    if (MaxCount > 0 && chosen > MaxCount) {
        Dialogs::info(QStringLiteral("当前情况仅允许选择[%1]条记录，请将多的[%2]条已选记录去掉")
                          .arg(MaxCount)
                          .arg(chosen - MaxCount));
        return false;
    }
    QString names;
    QString ids;
    // Several columns are returned only for single choice: "0,2" then gives two texts for one id.
    // Otherwise just the first column is used, so that names and ids pair by position. An empty
    // NameColumns falls back to column 0.
    const QStringList columns = NameColumns.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < chosen; ++i) {
        const QTreeWidgetItem *item = lvSeled->topLevelItem(i);
        if (MaxCount == 1 && columns.size() > 1) {
            // Single choice may return several columns of the one record.
            for (const QString &c : columns)
                names += nameForList(item->text(c.trimmed().toInt())) + QLatin1Char(',');
        } else {
            names += nameForList(item->text(columns.value(0).trimmed().toInt())) + QLatin1Char(',');
        }
        ids += QString::number(item->data(0, ItemRoles::Data).toInt()) + QLatin1Char(',');
    }
    // Every entry was written with a comma after it, and only one comma is cut: "4,7," becomes
    // "4,7". An empty last column keeps its place, as "A,," becomes "A,".
    for (QString *t : {&names, &ids}) {
        if (t->endsWith(QLatin1Char(';')))
            t->chop(1);
        if (t->endsWith(QLatin1Char(',')))
            t->chop(1);
    }
    PickNames = names;
    PickIds = ids;
    return true;
}

// Switches to the chosen kind within the same family: contacts stay contacts and partners stay
// partners. Column titles, fields and condition are kept, so they must suit each kind offered.
void RecordPicker::kindChanged()
{
    const bool contact = PartnerFamily::isContact(PickModuleNo);
    if (!contact && !PartnerFamily::isPartner(PickModuleNo))
        return;
    for (int k = 0; k < PartnerFamily::KindCount; ++k) {
        if (m_kindButton[k]->isChecked()) {
            const PartnerFamily::Member &m = PartnerFamily::member(PartnerFamily::Kind(k));
            PickModuleNo = contact ? m.ContactModuleNo : m.ModuleNo;
            break;
        }
    }
    // The result names a single module, so records chosen under the old kind can't stay. PickNames
    // and PickIds must be emptied before loadModule(), whose preselect() would otherwise bring
    // them back.
    lvSomeOne->clear();
    lvSeled->clear();
    PickNames.clear();
    PickIds.clear();
    loadModule();
}

// Creates a record under the module itself if the group may, otherwise under the personal module
// if there is one. personalModuleNo also selects the way: 0 goes to the dispatcher, any other
// number to the partner editor, so a partner kind needs one that isn't 0.
void RecordPicker::newRecord(int moduleNo, int personalModuleNo)
{
    const QString refusal = QStringLiteral("您没有被授予新增此记录的权限\r，请先到辅助系统之[系统用户授权]模块授权后再使用");
    QString rights = GroupRights::ofModule(moduleNo);
    if (!Rights::check(rights, 11, true) && personalModuleNo > 0) {
        rights = GroupRights::ofModule(personalModuleNo);
        moduleNo = Rights::check(rights, 11, true) ? personalModuleNo : moduleNo;
    }
    // Repeats the check because rights may by now be those of the personal module; it fails when
    // neither module allows a new record.
    if (!Rights::check(rights, 11, true)) {
        Dialogs::info(refusal);
        return;
    }
    if (personalModuleNo == 0) {
        // Own company and accounts: a new record in the chosen category.
        const QString preset = cbTree->currentIndex() > 0 ? cbTree->currentText() : QString();
        OpenModuleRequest r;
        r.UserId = session().CurrentUserId;
        r.UserName = session().CurrentUserName;
        r.ModuleNo = moduleNo;
        r.RecordId = OpenRecord::New;
        // The full text of the box, such as "0102|Name", or empty while the entry for all records
        // is selected, since that is no category.
        r.PresetCategory = preset;
        r.RightsShort = rights;
        r.ParentModuleNo = CallerModuleNo;
        r.ShowMode = OpenShow::Plain;
        ModuleDispatcher().open(r);
        return;
    }
    // Customers, dealers and suppliers are entered in the partner editor.
    QString name;
    PartnerEditorOpener::openNew(moduleNo, rights, name);
    // A name handed back by the editor is searched for, which lists the matching records as
    // candidates. The user still has to move the new one to the chosen list.
    if (!name.trimmed().isEmpty()) {
        edtFind->setText(name.trimmed());
        listSearch(name.trimmed());
    }
}
