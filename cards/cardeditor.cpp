/*
 * Edits a card together with its contact person in one form. The constructor builds the company
 * grid and binds the fixed fields to their columns; the free rows are added to the same grid
 * later. On opening, afterNewRecord() or afterLoad() fills the free rows and the contact frame. On
 * saving, checkBeforeSave() checks the contact, beforeWrite() collects the free rows and the
 * contact, and afterSave() takes over the contact's id. m_itemLabels and m_itemEdits run in
 * parallel: index i in both is one row.
 */
#include "cardeditor.h"

#include "cardcodes.h"
#include "cardcontactframe.h"
#include "cardcontactstore.h"
#include "cardstore.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <categorycombobox.h>
#include <clock.h>
#include <dialogs.h>
#include <provincecities.h>
#include <session.h>

namespace {
// The grid rows above the free rows: names, country, province and city.
constexpr int FirstItemRow = 3;
} // namespace

CardEditor::CardEditor(QWidget *parent)
    : CardDialog(QStringLiteral("tComs"), 5001, parent)
{
    setObjectName(QStringLiteral("TfrmEditAddr"));
    setWindowTitle(QStringLiteral("新增名片信息"));
    // The assignment replaces the whole store that the base class has set up, so adjustments to
    // store() belong after it.
    store() = CardStore::recordStore();
    Cbb_sSortName->setObjectName(QStringLiteral("cbSortName"));
    Sbtn_sSortName->setObjectName(QStringLiteral("SpeedButton2"));

    m_company = new QWidget(this);
    m_company->setObjectName(QStringLiteral("pnlCompany"));
    auto *outer = new QVBoxLayout(m_company);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(QStringLiteral("  单位信息"), m_company);
    title->setStyleSheet(QStringLiteral("background:#E3C5B4;font-weight:bold;padding:3px;"));
    outer->addWidget(title);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(6, 0, 6, 0);
    outer->addLayout(grid);
    edtName = new QLineEdit(m_company);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtName->installEventFilter(this);
    edtCom = new QLineEdit(m_company);
    edtCom->setObjectName(QStringLiteral("edtCom"));
    const auto combo = [this](const char *name, const QStringList &items) {
        auto *c = new QComboBox(m_company);
        c->setObjectName(QString::fromLatin1(name));
        c->setEditable(true);
        c->addItems(items);
        c->setCurrentIndex(-1);
        return c;
    };
    cbCountry = combo("cbCountry", {"中国", "日本", "美国", "加拿大", "澳大利亚", "印度", "马来西亚", "新加坡", "日本", "韩国"});
    cbProvence = combo("cbProvence", ProvinceCities::provinces());
    cbCity = combo("cbCity", {});
    auto *category = new QWidget(m_company);
    auto *cl = new QHBoxLayout(category);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(Cbb_sSortName, 1);
    cl->addWidget(Sbtn_sSortName);
    Cbb_sSortName->show();
    Sbtn_sSortName->show();
    // "field" goes into the grid and "focus" is the label's buddy. They differ for the category,
    // whose field is a plain container around the combo box and its button.
    const struct { const char *label; QWidget *field; QWidget *focus; int row, col; } cells[] = {
        {"单位简称：", edtName, edtName, 0, 0},   {"类别：", category, Cbb_sSortName, 0, 2},
        {"单位名称：", edtCom, edtCom, 1, 0},     {"国家：", cbCountry, cbCountry, 1, 2},
        {"省区：", cbProvence, cbProvence, 2, 0}, {"城市：", cbCity, cbCity, 2, 2},
    };
    for (const auto &c : cells) {
        auto *label = new QLabel(QString::fromUtf8(c.label), m_company);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(c.focus);
        grid->addWidget(label, c.row, c.col);
        grid->addWidget(c.field, c.row, c.col + 1);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The free rows follow the company fields in the same grid.
    m_itemGrid = grid;
    SpeedButton1 = new QToolButton(m_company);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("新增条目"));
    pmItems = new QMenu(SpeedButton1);
    for (const char *item : {"电话：", "传真：", "地址：", "邮编：", "网址：", "邮箱：", "公司帐号：", "开户银行：",
                             "公司税号：", "其他："}) {
        const QString caption = QString::fromUtf8(item);
        pmItems->addAction(caption, this, [this, caption] { addItemRow(caption, QString()); });
    }
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { pmItems->popup(SpeedButton1->mapToGlobal(QPoint(0, SpeedButton1->height()))); });
    auto *addRow = new QHBoxLayout;
    addRow->setContentsMargins(6, 0, 6, 4);
    addRow->addStretch(1);
    addRow->addWidget(SpeedButton1);
    outer->addLayout(addRow);

    fraCustoms = new CardContactFrame(this);
    body()->addWidget(m_company);
    body()->addWidget(fraCustoms, 1);
    setTabOrder(cbCity, fraCustoms->edtName);

    field(QStringLiteral("sName"), edtName);
    field(QStringLiteral("sCom"), edtCom);
    field(QStringLiteral("sCountry"), cbCountry);
    field(QStringLiteral("sProvence"), cbProvence);
    field(QStringLiteral("sCity"), cbCity);
    fraCustoms->fillLists();
    // Leaving the province offers its cities.
    cbProvence->installEventFilter(this);
    resize(620, 560);
}

// A space typed into the short name is swallowed by returning true; only key presses are caught,
// so pasted text keeps its spaces. Leaving the province refills the cities but lets the event go
// on, because the box still needs its own focus handling.
bool CardEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtName && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space)
        return true;
    if (watched == cbProvence && event->type() == QEvent::FocusOut)
        fillCities();
    return CardDialog::eventFilter(watched, event);
}

QStringList CardEditor::citiesOf(const QString &province)
{
    QStringList cities = ProvinceCities::cities(province);
    // The card folder's table has no 敦化 under 吉林.
    if (province == QStringLiteral("吉林"))
        cities.removeAll(QStringLiteral("敦化"));
    return cities;
}

void CardEditor::fillCities()
{
    cbCity->clear();
    cbCity->addItems(citiesOf(cbProvence->currentText()));
    // Adding items to an empty combo box makes the first one current, so the index and the text
    // are reset to leave the city blank.
    cbCity->setCurrentIndex(-1);
    cbCity->setEditText(QString());
}

bool CardEditor::addItemRow(const QString &label, const QString &value)
{
    if (m_itemEdits.size() >= CardCodes::EditorItemRows) {
        Dialogs::info(QStringLiteral("最多10个自选项目"));
        return false;
    }
    // Zero-based, and equal to the number of rows already there: with five rows the new one is
    // named lblItem6 and edtItem6 and goes into grid row 3 + 5 = 8.
    const int row = m_itemEdits.size();
    auto *l = new QLabel(label, m_company);
    l->setObjectName(QStringLiteral("lblItem%1").arg(row + 1));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *e = new QLineEdit(value, m_company);
    e->setObjectName(QStringLiteral("edtItem%1").arg(row + 1));
    l->setBuddy(e);
    m_itemGrid->addWidget(l, FirstItemRow + row, 0);
    m_itemGrid->addWidget(e, FirstItemRow + row, 1, 1, 3);
    // The new edit follows the last free row, or the city when it is the first, and the add button
    // comes after it in the tab order.
    QWidget *before = m_itemEdits.isEmpty() ? static_cast<QWidget *>(cbCity) : m_itemEdits.last();
    setTabOrder(before, e);
    setTabOrder(e, SpeedButton1);
    // Children created while their parent is already visible stay hidden until they are shown.
    l->show();
    e->show();
    m_itemLabels << l;
    m_itemEdits << e;
    return true;
}

QList<CardItem> CardEditor::itemRows() const
{
    QList<CardItem> rows;
    for (int i = 0; i < m_itemEdits.size(); ++i)
        rows << CardItem{m_itemLabels.at(i)->text(), m_itemEdits.at(i)->text()};
    return rows;
}

// The lists must be emptied together with the widgets: their size numbers the next row and
// enforces the limit, and their pointers are invalid after the delete. Qt takes deleted widgets
// out of the grid by itself.
void CardEditor::clearItemRows()
{
    qDeleteAll(m_itemLabels);
    qDeleteAll(m_itemEdits);
    m_itemLabels.clear();
    m_itemEdits.clear();
}

void CardEditor::afterNewRecord()
{
    setWindowTitle(QStringLiteral("新增名片信息"));
    clearItemRows();
    for (const char *label : {"电话:", "传真:", "地址:", "邮编:", "网址:"})
        addItemRow(QString::fromUtf8(label), QString());
    m_contactId = 0;
    fraCustoms->setContact(CardContact{});
}

void CardEditor::afterLoad(const QVariantMap &row)
{
    setWindowTitle(QStringLiteral("修改名片资料"));
    clearItemRows();
    // The items are cut to the limit before the loop, so that a card with more of them opens
    // without the message of addItemRow().
    const QList<CardItem> items = CardItems::fromRow(row);
    for (const CardItem &item : items.mid(0, CardCodes::EditorItemRows))
        addItemRow(item.label, item.value);
    // The keys are folded to lower case, so the lookup works however the row spells its column
    // names.
    QHash<QString, QVariant> lower;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        lower.insert(it.key().toLower(), it.value());
    m_contactId = lower.value(QStringLiteral("ilmid")).toInt();
    CardContact c;
    if (CardContactStore::load(m_contactId, &c) != CardContactStore::Outcome::Ok)
        c = CardContact{};
    // When no contact was found this becomes 0, and the next save passes on a contact without id.
    m_contactId = c.id;
    fraCustoms->setContact(c);
}

bool CardEditor::checkBeforeSave()
{
    return fraCustoms->checkInput();
}

void CardEditor::beforeWrite(RecordSave &save)
{
    // Only the name and the free rows go in here; company, country, province and city are bound
    // with field() in the constructor.
    CardRecord card;
    card.name = edtName->text();
    card.items = itemRows();
    // Held in a member because afterSave() reads the contact's id from it once the write is done.
    m_saving = fraCustoms->contact(m_contactId, RecordId);
    CardStore::completeSave(store(), save, card, m_saving, session().CurrentUserName, Clock::today());
}

void CardEditor::afterSave(bool)
{
    m_contactId = m_saving.id;
}
