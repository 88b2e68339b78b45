/*
 * Keeps the product lines of one document in memory, works out their amounts and totals, and reads
 * and writes them in the document's line table. Binding a document fills the lines, edits go
 * through one line's amounts to the totals, and removed lines wait in a queue until the save. The
 * save deletes, takes new ids and writes inside one transaction, and takes over the result in
 * memory only after the commit. Most steps branch on extended(): the classic grid has fixed
 * columns, the extended one takes them from a catalogue. Money is summed in cents, and views learn
 * of changes through changed().
 */
#include "productlinemodel.h"

#include "linecolumncatalogue.h"
#include "linenumber.h"
#include "productmodules.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QSet>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <session.h>
#include <sqlident.h>
#include <keptstatement.h>
#include <optional>
#include <sqlquery.h>
#include <transactionguard.h>
#include <usersettings.h>

using namespace ProductModules;

namespace {
// Field names in upper case, because lines keep their fields that way: these constants are
// compared with the result of toUpper() and used directly as keys.
const QString kQty = QStringLiteral("INUMBER");
const QString kPrice = QStringLiteral("FEACHPRICE");
const QString kDisPrice = QStringLiteral("FDISPRICE");
const QString kAmount = QStringLiteral("FTOTALPRICE");
const QString kRealAmount = QStringLiteral("FREALTOTALPRICE");
const QString kCost = QStringLiteral("FRESERVE1");
const QString kUnshipped = QStringLiteral("FUNPROCOUT");

// Columns every line record has, as the line tables spell them.
const QStringList &textFields()
{
    // The order is shared: RecordColumns stores one result index per entry, and readRecord pairs
    // both lists by position.
    static const QStringList f = {
        QStringLiteral("sNo"), QStringLiteral("sName"), QStringLiteral("specif"), QStringLiteral("sUnit"),
        QStringLiteral("sBarcode"), QStringLiteral("sReserve1"), QStringLiteral("splace"),
        QStringLiteral("sfactory"), QStringLiteral("scomponent"), QStringLiteral("smodel"),
        QStringLiteral("sColor"), QStringLiteral("sSize"), QStringLiteral("sBatchNo"),
        QStringLiteral("svalidity"), QStringLiteral("swarehouse"), QStringLiteral("sMemo")};
    return f;
}

// Product fields of the classic columns 4 to 13 and 15.
const QStringList &classicFields()
{
    // Empty entries are cells that ProductLine holds outside its product fields (id, posted, link,
    // row number, stock). cellText answers those before it looks here, and fieldOfColumn returns
    // the empty name for them.
    static const QStringList f = {QString(), QString(), QString(), QString(), QStringLiteral("sNo"),
                                  QStringLiteral("sName"), QStringLiteral("specif"), QStringLiteral("sUnit"),
                                  QStringLiteral("iNumber"), QStringLiteral("fEachPrice"),
                                  QStringLiteral("fdisprice"), QStringLiteral("fTotalPrice"),
                                  QStringLiteral("fRealTotalPrice"), QStringLiteral("funProCout"), QString(),
                                  QStringLiteral("fReserve1")};
    return f;
}
const QStringList &classicKeys()
{
    // Built at the first call and then reused. The blanks are carried over too, so an index means
    // the same column here as in classicFields.
    static const QStringList k = [] {
        QStringList upper;
        for (const QString &f : classicFields())
            upper << f.toUpper();
        return upper;
    }();
    return k;
}

const QString &qtyMask() { return session().QuantityFormat; }
const QString &moneyMask() { return session().MoneyFormat; }
// Amounts and the cost price are always read with two decimals, whatever money format the session
// has.
const QString kTwo = QStringLiteral("0.00");

bool inList(int v, std::initializer_list<int> l)
{
    return std::find(l.begin(), l.end(), v) != l.end();
}

// The discount-price switch of the product fields.
bool discountSwitch() { return session().ProductLineColumns.on(2); }

// A cell value in the extended grid: "-" alone counts as 0.
double cellValue(const ProductLine &l, const QString &field)
{
    return LineNumber::valueOf(l.value(field));
}
} // namespace

Q_LOGGING_CATEGORY(lcProductLines, "quenda.products.lines")

namespace {
// Hands ok back unchanged, so a call can be wrapped in the condition that tests it and still leave
// a trace of the failed statement.
bool logged(SqlQuery &q, bool ok)
{
    if (!ok)
        qCWarning(lcProductLines).noquote() << "statement failed:" << q.sql() << "--" << q.lastError();
    return ok;
}
} // namespace

// The line mode is copied from the session here. The columns are built for module 0, as no
// document is bound yet; initExtended builds them again for the module in ModuleNo.
ProductLineModel::ProductLineModel(QObject *parent)
    : QObject(parent), m_mode(session().ExtendedLineMode)
{
    setColumns(LineColumnCatalogue::build(0, session().ProductLineColumns, session().ShowStockBillPrices));
}

// m_columnKeys runs parallel to m_columns, so cellText finds the key by column number without
// converting the name to upper case for each cell.
void ProductLineModel::setColumns(const QList<LineColumn> &columns)
{
    m_columns = columns;
    m_columnKeys.clear();
    for (const LineColumn &c : columns)
        m_columnKeys << c.field.toUpper();
}

QString ProductLineModel::emptyQuantityText() { return QStringLiteral("数量不能为空，请录入数量!"); }
QString ProductLineModel::tooLargeText() { return MoneyAmount::tooLargeText(); }

namespace {
// The money figures of a line, each held to the one limit, with the names
// a refusal gives them.
const QList<std::pair<QString, QString>> &moneyFigures()
{
    static const QList<std::pair<QString, QString>> f = {
        {kPrice, QStringLiteral("单价")},  {kDisPrice, QStringLiteral("折扣价")}, {kAmount, QStringLiteral("总额")},
        {kRealAmount, QStringLiteral("折后总额")}, {kCost, QStringLiteral("成本单价")}};
    return f;
}
} // namespace

// Returns the title of the first money figure beyond the limit, or an empty string when the line
// may stay as it is.
QString ProductLineModel::figureBeyondLimit(const ProductLine &l) const
{
    // A figure as the file holds it stays as it is, whatever its size
    // (documents written before the limit): only what the user changes
    // must be within it.
    const auto stored = l.isSaved() ? m_stored.constFind(l.id) : m_stored.cend();
    for (const auto &[field, title] : moneyFigures()) {
        const std::optional<MoneyAmount::Cents> c = MoneyAmount::fromText(l.value(field));
        if (!c || MoneyAmount::withinLimit(*c))
            continue;
        // Compared in cents, not as text, so a figure that is merely spelled differently (5 and
        // 5.00) still counts as unchanged.
        if (stored != m_stored.cend() && MoneyAmount::fromText(stored->value(field)) == c)
            continue;
        return title;
    }
    return {};
}

// Called by saveLines before anything is written. The lines come first, so the message can name a
// row; the totals follow, because lines that are each within the limit can still add up beyond it.
StoreResult ProductLineModel::checkLimits() const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString figure = figureBeyondLimit(m_lines.at(i));
        if (!figure.isEmpty())
            return StoreResult::refused(QStringLiteral("第%1行的%2：").arg(i + 1).arg(figure) + MoneyAmount::tooLargeText()
                                        + QStringLiteral("，请改正该行的数量或单价!"));
    }
    // Each total is paired with the one remembered by rememberStored. A total beyond the limit
    // passes as long as it equals the remembered one, so an old oversized document can still be
    // saved when its sums have not moved.
    const struct
    {
        const char *title;
        MoneyAmount::Cents now, stored;
    } totals[] = {{"总额", m_amount, m_storedTotals[0]},
                  {"折后总额", m_discounted, m_storedTotals[1]},
                  {"成本总价", m_cost, m_storedTotals[2]}};
    for (const auto &t : totals) {
        if (!MoneyAmount::withinLimit(t.now) && t.now != t.stored)
            return StoreResult::refused(QString::fromUtf8(t.title) + QStringLiteral("：") + MoneyAmount::tooLargeText()
                                        + QStringLiteral("，请减少产品的数量或单价，或把产品分到几张单据!"));
    }
    return {};
}

// Takes the present lines and totals as the stored state that the limit checks compare with. The
// totals are copied, not worked out, so recalc or sumTotals has to run before this.
void ProductLineModel::rememberStored()
{
    m_stored.clear();
    for (const ProductLine &l : std::as_const(m_lines)) {
        if (l.isSaved())
            m_stored.insert(l.id, l);
    }
    m_storedTotals[0] = m_amount;
    m_storedTotals[1] = m_discounted;
    m_storedTotals[2] = m_cost;
}

QString ProductLineModel::badNumberText()
{
    return QStringLiteral("请录入正确的数字：只能有数字、一个小数点和开头的负号，且不能超过10亿!");
}

bool ProductLineModel::isSalesBill(int moduleNo) const
{
    return moduleNo == SalesBill || moduleNo == OwnSalesBills;
}

// When this is false sumTotals neither fills blank cost prices nor collects any costs.
bool ProductLineModel::costCounted() const
{
    return extended() || inList(ModuleNo, {SalesBill, OwnSalesBills, StockOut, SalesContract});
}

// Replaces the lines without queueing deletes. A saved line missing from the new list would stay
// in the table; takeLines is the way in that compares the two lists first.
void ProductLineModel::setLines(const QList<ProductLine> &lines)
{
    m_lines = lines;
    recalc(-1);
}

void ProductLineModel::appendLine(const ProductLine &line)
{
    m_lines.append(line);
    recalc(-1);
}

QString ProductLineModel::fieldOfColumn(int column) const
{
    if (extended())
        return column >= 0 && column < m_columns.size() ? m_columns.at(column).field : QString();
    return column >= 0 && column < ClassicColumns ? classicFields().at(column) : QString();
}

// The row must exist, as it is not checked here. A column outside the grid gives an empty text.
QString ProductLineModel::cellText(int row, int column) const
{
    const ProductLine &l = m_lines.at(row);
    if (extended()) {
        switch (column) {
        case LineColumnCatalogue::IdColumn: return l.id;
        case LineColumnCatalogue::LinkColumn: return l.link;
        case LineColumnCatalogue::StockColumn: return l.stock;
        case LineColumnCatalogue::PostedColumn: return l.posted;
        case LineColumnCatalogue::RowNoColumn: return l.rowNo;
        // The remaining columns are product fields, looked up by the upper-case key at the same
        // position.
        default: return column >= 0 && column < m_columnKeys.size() ? l.value(m_columnKeys.at(column)) : QString();
        }
    }
    switch (column) {
    case 0: return l.id;
    case 1: return l.posted;
    case 2: return l.link;
    case 3: return l.rowNo;
    case 14: return l.stock;
    default: return column >= 0 && column < ClassicColumns ? l.value(classicKeys().at(column)) : QString();
    }
}

QList<qint64> ProductLineModel::pendingDeletes() const
{
    QList<qint64> ids;
    for (const PendingDelete &d : m_deletes)
        ids << d.id;
    return ids;
}

// The queue holds a full copy of each removed line, since m_lines no longer has it.
QList<ProductLine> ProductLineModel::removedLines() const
{
    QList<ProductLine> lines;
    for (const PendingDelete &d : m_deletes)
        lines << d.line;
    return lines;
}

// Holds exactly the members that a successful saveLines replaces or clears, apart from the totals,
// which restoreState works out again from the lines.
struct ProductLineModel::State
{
    QList<ProductLine> lines;
    QList<PendingDelete> deletes;
    QHash<QString, ProductLine> written;
    LineSaveArgs writtenArgs;
    QHash<QString, ProductLine> stored;
    std::array<MoneyAmount::Cents, 3> storedTotals;
};

std::shared_ptr<ProductLineModel::State> ProductLineModel::saveState() const
{
    // State is filled by position, so this list must follow the order in which its members are
    // declared.
    return std::make_shared<State>(State{m_lines, m_deletes, m_written, m_writtenArgs, m_stored, m_storedTotals});
}

// Puts back what saveState took; a null state leaves the model untouched. The final recalc renews
// the totals and tells the views.
void ProductLineModel::restoreState(const std::shared_ptr<State> &state)
{
    if (!state)
        return;
    m_lines = state->lines;
    m_deletes = state->deletes;
    m_written = state->written;
    m_writtenArgs = state->writtenArgs;
    m_stored = state->stored;
    m_storedTotals = state->storedTotals;
    recalc(-1);
}

void ProductLineModel::takeLines(const QList<ProductLine> &lines)
{
    QSet<QString> kept;
    for (const ProductLine &l : lines) {
        if (l.isSaved())
            kept.insert(l.id);
    }
    // Has to come before setLines, which overwrites the old lines this loop reads.
    for (const ProductLine &old : std::as_const(m_lines)) {
        if (old.isSaved() && !kept.contains(old.id))
            queueDelete(old);
    }
    setLines(lines);
}

// Puts lines in place as given, with one signal for the whole batch; row numbers outside the list
// are skipped. Amounts and totals are not worked out here, nor in editLines, so they stay as they
// were until the next recalc.
void ProductLineModel::replaceLines(const QList<std::pair<int, ProductLine>> &rows)
{
    bool replaced = false;
    for (const auto &[row, line] : rows) {
        if (row < 0 || row >= m_lines.size())
            continue;
        m_lines[row] = line;
        replaced = true;
    }
    if (replaced)
        emit changed();
}

void ProductLineModel::editLines(const std::function<bool(int, ProductLine &)> &edit)
{
    bool edited = false;
    // The call to edit stands left of the ||, so it runs for every row; the other way round the
    // first edited row would stop the rest from being visited.
    for (int row = 0; row < m_lines.size(); ++row)
        edited = edit(row, m_lines[row]) || edited;
    if (edited)
        emit changed();
}

// Binds the model to a document and reads its lines. An id of 0 or less means a new document: no
// lines, and the currency from the user settings. For an existing document Currency is left alone.
// If the read fails the new binding stays in place with an empty list, and the error is returned.
StoreResult ProductLineModel::bindDocument(int documentId, int moduleNo, const QString &lineTable)
{
    // Refused before any member is touched, so the former document stays bound.
    if (lineTable.trimmed().isEmpty())
        return StoreResult::refused(QStringLiteral("没有找到查询表!"));
    DocumentId = documentId;
    ModuleNo = moduleNo;
    LineTable = lineTable;
    m_lines.clear();
    m_deletes.clear();
    m_written.clear();
    m_quantity = 0;
    m_amount = m_discounted = m_cost = 0;
    m_stored.clear();
    m_storedTotals = {};
    if (documentId <= 0) {
        const QString c = UserSettings::read(QStringLiteral("tjfraplitmt")).trimmed();
        Currency = c.isEmpty() ? QStringLiteral("人民币") : c;
        emit changed();
        return {};
    }
    // Placed without a word: the totals below tell the frame once (a
    // failed read leaves no lines).
    QList<ProductLine> read;
    const StoreResult r = readLines(documentId, moduleNo, LoadOwnLines, lineTable, &read);
    m_lines = numberedFromOne(read);
    // The totals must be current before rememberStored copies them. In the extended grid this also
    // works out each line's amounts again, so the remembered lines carry those.
    recalc(-1);
    rememberStored();
    return r;
}

// ModuleNo must be set beforehand, because the columns are built for it. A reset of 0 reads the
// currency from the user settings; any other value keeps the present one. Lines, queued deletes
// and remembered figures are dropped either way.
void ProductLineModel::initExtended(const QString &lineTable, int reset)
{
    LineTable = lineTable;
    setColumns(LineColumnCatalogue::build(ModuleNo, session().ProductLineColumns, session().ShowStockBillPrices));
    if (reset == 0) {
        const QString c = UserSettings::read(QStringLiteral("tjfraplitmt")).trimmed();
        Currency = c.isEmpty() ? QStringLiteral("人民币") : c;
    }
    m_lines.clear();
    m_deletes.clear();
    m_written.clear();
    m_quantity = 0;
    m_amount = m_discounted = m_cost = 0;
    m_stored.clear();
    m_storedTotals = {};
    emit changed();
}

// Where each column of a line record stands in the result, found once.
struct RecordColumns
{
    // Make this after the query is open, from its own record. A column the table does not have
    // gets index -1, which realAt and textAt turn into 0 and an empty text.
    explicit RecordColumns(const QSqlRecord &r)
    {
        for (const QString &f : textFields())
            text << r.indexOf(f);
        // Positions in this list are used as bare numbers later: 0 quantity, 1 price, 2 discount
        // price, 3 amount, 4 discounted amount, 5 unshipped, 6 cost price, 7 line id, 8 sales
        // link. Add new names at the end.
        for (const char *f : {"iNumber", "fEachPrice", "fdisprice", "fTotalPrice", "fRealTotalPrice", "funProCout",
                              "fReserve1", "iID", "iFK6026"})
            number << r.indexOf(QLatin1String(f));
    }
    QList<int> text;
    QList<int> number;
};

// The two statements of a save, kept prepared from one save to the next,
// and what each field takes, worked out once for all lines: the values
// every line shares are bound once, each line binds its own cells by
// position, as numbers or texts straight away.
class LineWriter
{
public:
    // Tells where a field's value comes from. The sort texts, Date, Reserve2 and Parent are the
    // same for all lines and are bound in statement(); the others change per line and are bound in
    // write().
    enum Source { RowNo, SortInfo, SortName, SortNo, Date, Reserve2, Unshipped, SalesLink, Parent, Number, Money, Text };
    struct Key
    {
        QString placeholder;
        QString column;   // upper case, as lines keep their fields
        Source source;
    };

    // Classifies each field once. The parent key is named after the module, so module number 12
    // gives IFK12, matching the iFK12 that savedFields adds.
    LineWriter(const QString &table, const QStringList &fields, const LineSaveArgs &a)
        : m_args(a), m_date(SqlQuery::dateText(a.date)), m_table(table), m_fields(fields)
    {
        const QString parent = QStringLiteral("IFK%1").arg(a.moduleNo);
        for (const QString &f : fields)
            m_keys.append({QStringLiteral("a") + f, f.toUpper(), sourceOf(f.toUpper(), parent)});
    }

    // Writes one line (a new one when insert) with the unshipped quantity
    // and sales link given: false, logged by the data layer, on a failure.
    bool write(bool insert, const ProductLine &l, double unshipped, qint64 salesLink)
    {
        // The insert and the update have placeholders of their own, so the positions below are
        // valid only for the statement chosen here.
        Statement &st = statement(insert);
        BulkStatement &q = *st.kept.value();
        q.bindInteger(st.id, l.id.toLongLong());
        for (qsizetype i = 0; i < m_keys.size(); ++i) {
            const Key &k = m_keys.at(i);
            const int at = st.at.at(i);
            switch (k.source) {
            case RowNo: q.bindInteger(at, l.rowNo.trimmed().toInt()); break;
            case Unshipped: q.bindReal(at, unshipped); break;
            case SalesLink: q.bindInteger(at, salesLink); break;
            case Number: q.bindReal(at, LineNumber::valueOf(l.value(k.column))); break;
            // The text goes through cents, so the number stored is the one the line shows. Text
            // that is not an amount is stored as 0.
            case Money: q.bindReal(at, MoneyAmount::toStored(MoneyAmount::fromText(l.value(k.column)).value_or(0))); break;
            case Text: q.bindText(at, l.value(k.column).trimmed()); break;
            default: break;   // bound once, with the statement
            }
        }
        return q.run();
    }

private:
    // One prepared statement with its placeholder positions; at has one entry per m_keys entry, in
    // the same order.
    struct Statement
    {
        std::optional<KeptStatement> kept;
        int id = -1;
        QList<int> at;   // each key's placeholder
    };

    Statement &statement(bool insert)
    {
        // Prepared at first use: a save that only changes existing lines never prepares the
        // insert.
        Statement &st = insert ? m_insert : m_update;
        if (st.kept)
            return st;
        QStringList params, pairs;
        // Fields sNo and iNumber give "(iID,sNo,iNumber) VALUES (:aiID,:asNo,:aiNumber)" for an
        // insert and "sNo=:asNo,iNumber=:aiNumber" for an update. The field names enter the SQL as
        // they are, so they must be plain column names.
        for (const QString &f : m_fields) {
            params << QStringLiteral(":a") + f;
            pairs << f + QStringLiteral("=:a") + f;
        }
        st.kept.emplace(insert ? QStringLiteral("INSERT INTO %1 (iID,%2) VALUES (:aiID,%3)")
                                     .arg(m_table, m_fields.join(QLatin1Char(',')), params.join(QLatin1Char(',')))
                               : QStringLiteral("UPDATE %1 SET %2 WHERE iID=:aiID").arg(m_table, pairs.join(QLatin1Char(','))));
        BulkStatement &q = *st.kept.value();
        st.id = q.placeholder(QStringLiteral("aiID"));
        for (const Key &k : std::as_const(m_keys)) {
            const int at = q.placeholder(k.placeholder);
            st.at << at;
            // These bindings have to last for all runs of the statement, as write() does not
            // repeat them.
            switch (k.source) {
            case SortInfo: q.bindText(at, m_args.sortInfo); break;
            case SortName: q.bindText(at, m_args.sortName); break;
            case SortNo: q.bindText(at, m_args.sortNo); break;
            case Date: q.bindText(at, m_date); break;
            case Reserve2: q.bindText(at, m_args.reserve2); break;
            case Parent: q.bindInteger(at, m_args.documentId); break;
            default: break;   // each line's own
            }
        }
        return st;
    }

    // The order of the tests matters. The unshipped quantity is in the fixed table because
    // isNumberField would also claim it, and it would then be taken from the line instead of the
    // value writeLine passes. Prices end up as Number, not Money, which keeps decimals finer than
    // the cent.
    static Source sourceOf(const QString &u, const QString &parent)
    {
        static const QHash<QString, Source> fixed = {
            {QStringLiteral("IROWNO"), RowNo},         {QStringLiteral("SSORTINFO"), SortInfo},
            {QStringLiteral("SSORTNAME"), SortName},   {QStringLiteral("SSORTNO"), SortNo},
            {QStringLiteral("DDATE"), Date},           {QStringLiteral("SRESERVE2"), Reserve2},
            {kUnshipped, Unshipped},                   {QStringLiteral("IFK6026"), SalesLink}};
        if (fixed.contains(u))
            return fixed.value(u);
        if (u == parent)
            return Parent;
        if (u == kAmount || u == kRealAmount)
            return Money;
        return ProductLineModel::isNumberField(u) ? Number : Text;
    }

    // Held by reference: the arguments must outlive the writer, which in saveLines they do.
    const LineSaveArgs &m_args;
    const QString m_date;   // every line takes the document's date
    QString m_table;
    QStringList m_fields;
    QList<Key> m_keys;
    Statement m_insert, m_update;
};

namespace {

// A money figure read from the file, shown from its cents so that an
// unchanged save writes back what was read, whatever its size; mask gives
// the decimals shown. A price finer than the cent (a price format with more
// decimals) keeps all of them.
QString storedMoneyText(double value, const QString &mask, bool wholeCents = false)
{
    const MoneyAmount::Cents cents = MoneyAmount::fromStored(value);
    if (!wholeCents && MoneyAmount::toStored(cents) != value)
        return LineNumber::exactText(value, mask);
    QString t = MoneyAmount::text(cents);
    const int decimals = LineNumber::decimals(mask);
    if (decimals > 2)
        return t + QString(decimals - 2, QLatin1Char('0'));
    // Drops only zeros, and at most two of them. With no decimals in the mask "120.00" becomes
    // "120." and then "120", the zero of the whole number staying; "12.50" stops at "12.5", since
    // cutting the 5 would change the value.
    for (int d = 2; d > decimals && t.endsWith(QLatin1Char('0')); --d)
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

double realAt(SqlQuery &q, int index)
{
    return index < 0 ? 0.0 : q.value(index).toDouble();
}
QString textAt(SqlQuery &q, int index)
{
    return index < 0 ? QString() : q.value(index).toString();
}
} // namespace

// Fills only the product fields. Id, link, posted quantity and whatever differs by load mode are
// set by applyLoadMode, which must run afterwards because it overwrites some of the fields set
// here.
void ProductLineModel::readRecord(SqlQuery &q, const RecordColumns &c, ProductLine &l) const
{
    const bool ext = extended();
    static const QStringList keys = [] {
        QStringList upper;
        for (const QString &f : textFields())
            upper << f.toUpper();
        return upper;
    }();
    for (int i = 0; i < keys.size(); ++i)
        l.setValue(keys.at(i), textAt(q, c.text.at(i)));
    // Stored figures are read whole: the display formats would round them,
    // and the next save would store the rounded figures.
    l.setValue(kQty, LineNumber::exactText(realAt(q, c.number.at(0)), qtyMask()));
    l.setValue(kPrice, storedMoneyText(realAt(q, c.number.at(1)), moneyMask()));
    l.setValue(kDisPrice, storedMoneyText(realAt(q, c.number.at(2)), moneyMask()));
    l.setValue(kAmount, storedMoneyText(realAt(q, c.number.at(3)), kTwo, true));
    l.setValue(kRealAmount, storedMoneyText(realAt(q, c.number.at(4)), kTwo, true));
    // The classic grid shows this quantity with two decimals, the extended one in the quantity
    // format.
    l.setValue(kUnshipped, LineNumber::exactText(realAt(q, c.number.at(5)), ext ? qtyMask() : kTwo));
    l.setValue(kCost, storedMoneyText(realAt(q, c.number.at(6)), kTwo));
}

// Turns a record read from a table into what the target document needs: its own line again, or a
// new line (id 0) made from another document's line.
void ProductLineModel::applyLoadMode(SqlQuery &q, const RecordColumns &c, ProductLine &l, int loadMode,
                                     int sourceModuleNo) const
{
    const bool ext = extended();
    const QString ownQty = LineNumber::exactText(realAt(q, c.number.at(0)), qtyMask());
    switch (loadMode) {
    case LoadOwnLines:
        l.id = textAt(q, c.number.at(7));
        // Posted is the quantity as the file has it. writeLine measures changes from it, mayRemove
        // compares with it and queueDelete gives it back.
        l.posted = ownQty;
        // Only stock-out lines carry a link to a sales line, so the column is read for that module
        // alone.
        if (ModuleNo == StockOut)
            l.link = textAt(q, c.number.at(8));
        break;
    case LoadUnshipped:
        l.id = QStringLiteral("0");
        l.posted = QStringLiteral("0");
        // The new line points at the source line and asks for what is still open there. A source
        // line with id 40, quantity 10 and 4 unshipped gives a line with link 40 and quantity 4.
        l.link = textAt(q, c.number.at(7));
        l.setValue(kQty, LineNumber::exactText(realAt(q, c.number.at(5)), ext ? qtyMask() : kTwo));
        break;
    case LoadAtCost:
        l.id = QStringLiteral("0");
        if (ext) {
            // Both prices become the cost price. The amounts still belong to the old prices here
            // and follow when the line is next worked out.
            l.setValue(kPrice, l.value(kCost));
            l.setValue(kDisPrice, l.value(kCost));
        } else if (isSalesBill(ModuleNo) && sourceModuleNo == StockIn) {
            for (const QString &f : {kPrice, kDisPrice, kAmount, kRealAmount})
                l.setValue(f, QStringLiteral("0"));
            l.setValue(kCost, storedMoneyText(realAt(q, c.number.at(2)), kTwo));
        }
        break;
    default:   // a copy: new lines
        l.id = QStringLiteral("0");
        if (!ext && ModuleNo == StockIn)
            l.posted = QStringLiteral("0");
        break;
    }
    // These classic modules carry no cost price of their own. For the extended grid writeLine sets
    // the same zero for the same modules.
    if (!ext && inList(ModuleNo, {GoodsReturn, StockIn, PurchaseContract}))
        l.setValue(kCost, QStringLiteral("0"));
    // Comes after the switch, which sets posted. Classic sales-bill lines measure a change of
    // quantity from savedQuantity.
    l.savedQuantity = l.posted;
}

// Adds the lines found to read and leaves the model's own lines alone, so callers can decide what
// to do with them after a failure. Row numbers are as stored; the callers number them afresh.
StoreResult ProductLineModel::readLines(int sourceId, int sourceModuleNo, int loadMode, const QString &sourceTable,
                                        QList<ProductLine> *read)
{
    const QString readError = extended() ? QStringLiteral("访问数据库出现错误20100330-提取产品明细001")
                                         : QStringLiteral("访问数据库出现错误20080308-cpfra001");
    // A table name cannot be bound as a parameter and goes into the SQL as text, so it must pass
    // as an identifier first.
    if (!SqlIdent::isValid(sourceTable)) {
        qCWarning(lcProductLines) << "not a line table:" << sourceTable;
        return StoreResult::failed(readError);
    }
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE iFK%2=:id").arg(sourceTable).arg(sourceModuleNo);
    // The extended grid also takes lines whose open quantity is below zero, such as -3; the
    // classic one takes only those above zero.
    if (loadMode == LoadUnshipped)
        sql += extended() ? QStringLiteral(" AND funProCout<>0") : QStringLiteral(" AND funProCout>0");
    sql += QStringLiteral(" ORDER BY iRowNo");
    SqlQuery q(sql);
    q.bind(QStringLiteral("id"), sourceId);
    if (!logged(q, q.open()))
        return StoreResult::failed(readError);
    const RecordColumns columns(q.query().record());
    while (q.next()) {
        ProductLine l;
        readRecord(q, columns, l);
        applyLoadMode(q, columns, l, loadMode, sourceModuleNo);
        *read << l;
    }
    return {};
}

QList<ProductLine> ProductLineModel::numberedFromOne(QList<ProductLine> lines)
{
    for (int i = 0; i < lines.size(); ++i)
        lines[i].rowNo = QString::number(i + 1);
    return lines;
}

// Puts lines behind the present ones. A document's own lines keep the figures just read and are
// remembered as stored, with no new totals; after any other load the totals are worked out.
void ProductLineModel::placeAfter(QList<ProductLine> read, int loadMode)
{
    for (ProductLine &l : read) {
        // The size is read before the line is added, so numbering carries on: after three lines
        // the next is 4.
        l.rowNo = QString::number(m_lines.size() + 1);
        m_lines << l;
        if (loadMode == LoadOwnLines && l.isSaved())
            m_stored.insert(l.id, l);
    }
    if (loadMode != LoadOwnLines)
        recalc(-1);
    else
        emit changed();
}

// The extended grid replaces its lines with those read, but an empty result leaves the present
// ones in place. The classic grid adds the lines behind the present ones. A failed read changes
// nothing.
StoreResult ProductLineModel::loadLines(int sourceId, int sourceModuleNo, int loadMode, const QString &sourceTable)
{
    QList<ProductLine> read;
    const StoreResult r = readLines(sourceId, sourceModuleNo, loadMode, sourceTable, &read);
    if (!r.ok())
        return r;
    if (extended()) {
        if (read.isEmpty())
            return r;
        m_lines = numberedFromOne(read);
        recalc(-1);
        // Only a document's own lines count as stored. Lines copied from elsewhere are new and
        // must meet the limits in full.
        if (loadMode == LoadOwnLines)
            rememberStored();
        return r;
    }
    placeAfter(read, loadMode);
    return r;
}

// Adds behind the present lines in both modes, unlike loadLines.
StoreResult ProductLineModel::appendLines(int sourceId, int sourceModuleNo, int loadMode, const QString &sourceTable)
{
    QList<ProductLine> read;
    const StoreResult r = readLines(sourceId, sourceModuleNo, loadMode, sourceTable, &read);
    if (r.ok())
        placeAfter(read, loadMode);
    return r;
}

// Fills blank figures and sets the two amounts of one line; the totals are left to sumTotals.
// Quantity 3 at price 2.50 and discount price 2.00 gives 7.50 and 6.00.
void ProductLineModel::computeLine(ProductLine &l) const
{
    if (extended()) {
        for (const QString &f : {kQty, kCost, kPrice, kDisPrice}) {
            const QString t = l.value(f).trimmed();
            if (t.isEmpty() || t == QLatin1String("-"))
                l.setValue(f, QStringLiteral("0"));
        }
        // With the discount switch off the discount price always follows the price, which makes
        // both amounts equal.
        if (!discountSwitch())
            l.setValue(kDisPrice, l.value(kPrice));
    } else {
        // A blank quantity is left blank here, so that setText and saveLines can still ask for it.
        for (const QString &f : {kPrice, kDisPrice}) {
            if (l.value(f).trimmed().isEmpty())
                l.setValue(f, QStringLiteral("0"));
        }
    }
    // The exact product of the texts the line shows, rounded once.
    const QString qty = l.value(kQty);
    l.setValue(kAmount, MoneyAmount::text(MoneyAmount::product(qty, l.value(kPrice))));
    l.setValue(kRealAmount, MoneyAmount::text(MoneyAmount::product(qty, l.value(kDisPrice))));
}

// Works out the given row and then the totals. A row outside the list, such as -1, means no single
// row: the classic grid then only adds up the amounts its lines already have.
void ProductLineModel::recalc(int row)
{
    if (row >= 0 && row < m_lines.size())
        computeLine(m_lines[row]);
    // The extended grid keeps no amounts of its own: every line is worked
    // out again.
    if (extended()) {
        for (ProductLine &l : m_lines) {
            if (l.isLine())
                computeLine(l);
        }
    }
    sumTotals();
}

void ProductLineModel::sumTotals()
{
    double qty = 0;
    MoneyAmount::Cents amount = 0, discounted = 0;
    // Collected as quantity and cost texts for one sum at the end. Three lines of 1 at 0.333 make
    // 0.999, rounded to 1.00; rounding each line first would give 0.99.
    QList<std::pair<QString, QString>> costs;
    const bool ext = extended();
    const bool cost = costCounted();
    for (ProductLine &l : m_lines) {
        if (ext && !l.isLine())
            continue;
        qty += cellValue(l, kQty);
        // Each line's amount is already in cents: the sums add them as
        // they are.
        amount += MoneyAmount::fromText(l.value(kAmount)).value_or(0);
        discounted += MoneyAmount::fromText(l.value(kRealAmount)).value_or(0);
        if (cost) {
            // This is why the loop takes the lines by non-const reference: a blank cost price is
            // written back as 0, so the line shows what was counted.
            if (l.value(kCost).trimmed().isEmpty())
                l.setValue(kCost, QStringLiteral("0"));
            costs.append({l.value(kQty), l.value(kCost)});
        }
    }
    // Quantities are added as floating point, where 0.1 + 0.2 is not exactly 0.3, so the sum
    // passes through clean() before it is kept.
    m_quantity = LineNumber::clean(qty);
    m_amount = amount;
    m_discounted = discounted;
    // Summed whole and rounded once: rounding each line first puts the
    // margin cents off.
    m_cost = MoneyAmount::roundedSumOfProducts(costs);
    emit changed();
}

// Index 1 is the currency, 2 the amount, 3 the discounted amount, 4 the quantity in its display
// format and 5 the cost. Any other index gives an empty text.
QString ProductLineModel::GetTotal(int index) const
{
    switch (index) {
    case 1: return Currency;
    case 2: return MoneyAmount::text(m_amount);
    case 3: return MoneyAmount::text(m_discounted);
    case 4: return LineNumber::format(m_quantity, qtyMask());
    case 5: return MoneyAmount::text(m_cost);
    default: return {};
    }
}

// Differs from GetTotal only for the quantity, whose display format could round it; the money
// totals are whole cents already.
QString ProductLineModel::storedTotal(int index) const
{
    return index == 4 ? LineNumber::exactText(m_quantity, qtyMask()) : GetTotal(index);
}

// The two amounts are not listed, since computeLine derives them from these fields. LineWriter
// relies on that too and treats them as Money.
bool ProductLineModel::isNumberField(const QString &field)
{
    const QString f = field.toUpper();
    return f == kQty || f == kPrice || f == kDisPrice || f == kCost || f == kUnshipped;
}

// Wider than the money part of isNumberField: the two amounts count here as well, because it goes
// by the list used for the limit check.
bool ProductLineModel::isMoneyField(const QString &field)
{
    const QString f = field.toUpper();
    for (const auto &figure : moneyFigures()) {
        if (figure.first == f)
            return true;
    }
    return false;
}

// Puts a typed text into a field. False means the line is as it was, and refusal, if given, then
// holds the message to show. It is cleared when a blank entry is ignored without a message, and
// not touched when the row does not exist.
bool ProductLineModel::setText(int row, const QString &field, const QString &text, QString *refusal)
{
    if (row < 0 || row >= m_lines.size())
        return false;
    ProductLine &l = m_lines[row];
    const QString f = field.toUpper();
    QString t = text.trimmed();
    if (isNumberField(f)) {
        if (extended() && t == QLatin1String("-"))
            t = QStringLiteral("0");
        if (t.isEmpty() && f == kQty) {
            if (refusal)
                *refusal = emptyQuantityText();
            return false;
        }
        // Blank text is not a value: the cell keeps the one it has.
        if (t.isEmpty()) {
            if (refusal)
                refusal->clear();
            return false;
        }
        if (!LineNumber::parse(t, nullptr)) {
            if (refusal)
                *refusal = badNumberText();
            return false;
        }
        // The limit applies to the amounts as well as the price, and these are known only after
        // recalc, so the line is changed first and put back from this copy if it fails.
        const ProductLine before = l;
        l.setValue(f, t);
        // In these cases the classic grid has the discount price follow the price; otherwise the
        // discounted amount would still be based on the old one.
        if (f == kPrice && !extended()
            && (ModuleNo == StockIn || ModuleNo == PurchaseContract || session().ShowDiscount == 0))
            l.setValue(kDisPrice, t);
        recalc(row);
        if (!figureBeyondLimit(l).isEmpty()) {
            m_lines[row] = before;
            // Brings the totals back in line with the restored row. Listeners therefore get
            // changed() twice for a refused entry, the second time with the old figures.
            recalc(row);
            if (refusal)
                *refusal = tooLargeText();
            return false;
        }
        return true;
    }
    // The extended grid keeps surrounding spaces in the line; LineWriter trims texts when it
    // writes them.
    l.setValue(f, extended() ? text : t);
    emit changed();
    return true;
}

// Takes the line out of memory at once. A saved one is deleted from the table only by the next
// saveLines, so until then the database still has it.
StoreResult ProductLineModel::removeLine(int row)
{
    if (row < 0 || row >= m_lines.size())
        return StoreResult::failed(QString());
    const ProductLine &l = m_lines.at(row);
    if (l.isSaved()) {
        if (!mayRemove(l))
            return StoreResult::failed(QStringLiteral("该产品已有出库记录,不能删除!"));
        // Must come before removeAt: l refers to the element in the list, and the queue needs its
        // copy.
        queueDelete(l);
    }
    m_lines.removeAt(row);
    // Classic rows are always numbered without gaps. The extended grid keeps its row numbers as
    // they are.
    if (!extended()) {
        for (int i = 0; i < m_lines.size(); ++i)
            m_lines[i].rowNo = QString::number(i + 1);
    }
    recalc(-1);
    return {};
}

// A sales line may go only if nothing of it has been shipped. With 10 posted and 6 unshipped, 4
// are out and the line stays; with 10 unshipped it may be removed. Lines of other modules and
// unsaved lines can always be removed.
bool ProductLineModel::mayRemove(const ProductLine &l) const
{
    return !(l.isSaved() && isSalesBill(ModuleNo) && cellValue(l, kUnshipped) < LineNumber::valueOf(l.posted));
}

void ProductLineModel::queueDelete(const ProductLine &l)
{
    // A stock-out line gives its sales line back what it had shipped, in
    // either line mode.
    PendingDelete d{l.id.toLongLong(), 0, 0, l};
    const QString link = l.link.trimmed();
    const qint64 linked = link.isEmpty() ? -1 : link.toLongLong();
    // Without a link or a posted quantity salesLine stays 0, which saveLines reads as nothing to
    // give back.
    if (ModuleNo == StockOut && linked > 0 && !l.posted.trimmed().isEmpty()) {
        d.salesLine = linked;
        d.giveBack = LineNumber::valueOf(l.posted);
    }
    m_deletes << d;
}

// Decides the columns of both the INSERT and the UPDATE, and through LineWriter what is bound to
// them. A field added here needs a source there, or it is taken from the line as a number or a
// text.
QStringList ProductLineModel::savedFields(const LineSaveArgs &a) const
{
    QStringList f;
    if (!extended()) {
        f = {QStringLiteral("iRowNo"), QStringLiteral("sNo"), QStringLiteral("sName"), QStringLiteral("specif"),
             QStringLiteral("sUnit"), QStringLiteral("iNumber"), QStringLiteral("fEachPrice"),
             QStringLiteral("fdisprice"), QStringLiteral("fTotalPrice"), QStringLiteral("fRealTotalPrice"),
             QStringLiteral("fReserve1"), QStringLiteral("sSortInfo"), QStringLiteral("sSortName"),
             QStringLiteral("sSortNo"), QStringLiteral("funProCout"), QStringLiteral("dDate"),
             QStringLiteral("sReserve2")};
    } else {
        // These are written whether or not the grid shows them. A catalogue column must not repeat
        // one of them, as the statement would then name it twice.
        f = {QStringLiteral("iRowNo"), QStringLiteral("sSortInfo"), QStringLiteral("sSortName"),
             QStringLiteral("sSortNo"), QStringLiteral("ddate"), QStringLiteral("sReserve2"),
             QStringLiteral("funProCout"), QStringLiteral("fReserve1")};
        for (int i = LineColumnCatalogue::FirstFieldColumn; i < m_columns.size(); ++i) {
            if (!m_columns.at(i).field.isEmpty())
                f << m_columns.at(i).field;
        }
    }
    // The link to the sales line is written only to the stock-out line table, chosen by the line
    // module's number, not the document's.
    if (a.lineModuleNo == StockOutLines)
        f << QStringLiteral("iFK6026");
    f << QStringLiteral("iFK%1").arg(a.moduleNo);
    return f;
}

// Brings one line up to date and writes it. A newId above 0 makes it an insert under that id; 0
// means the line exists. It changes l on the way, so after a false the caller must put the lines
// back.
bool ProductLineModel::writeLine(LineWriter &w, ProductLine &l, int index, const LineSaveArgs &a, qint64 newId)
{
    const bool ext = extended();
    // The unshipped quantity of sales-bill lines follows the quantity.
    double unshipped = 0;
    if (isSalesBill(a.moduleNo)) {
        if (ext) {
            const QString mask = qtyMask();
            if (l.isSaved()) {
                // The open quantity moves by as much as the quantity did. With 10 posted, 4
                // unshipped and a new quantity of 12, the change is 2 and 6 are unshipped. Posted
                // then takes the 12, so the next save does not count the same change again.
                const double change = LineNumber::clean(cellValue(l, kQty) - LineNumber::valueOf(l.posted));
                l.setValue(kUnshipped, LineNumber::exactText(cellValue(l, kUnshipped) + change, mask));
                l.posted = l.value(kQty);
            } else {
                // Nothing of a new line has been shipped, so all of it is open.
                l.setValue(kUnshipped, l.value(kQty));
                l.posted = l.value(kQty);
            }
        } else {
            // The classic grid does the same sum from savedQuantity.
            const double change = LineNumber::clean(cellValue(l, kQty) - LineNumber::valueOf(l.savedQuantity));
            l.setValue(kUnshipped, LineNumber::exactText(cellValue(l, kUnshipped) + change, kTwo));
            l.savedQuantity = l.value(kQty);
        }
        unshipped = cellValue(l, kUnshipped);
    }
    if (ext && inList(a.moduleNo, {GoodsReturn, StockIn, PurchaseContract}))
        l.setValue(kCost, QStringLiteral("0"));
    if (l.rowNo.trimmed().isEmpty())
        l.rowNo = QString::number(index + 1);

    // An existing line equal to the one last written is skipped, but only if the save arguments
    // are equal too: date, sort texts and parent are stored in each row, so a change there must
    // reach every line.
    const bool insert = newId > 0;
    if (insert)
        l.id = QString::number(newId);
    else if (a == m_writtenArgs && m_written.contains(l.id) && m_written.value(l.id) == l)
        return true;
    // A missing link is stored as 0 by the extended grid and as -1 by the classic one. queueDelete
    // takes only links above 0 as real.
    const qint64 salesLink = l.link.trimmed().isEmpty() ? qint64(ext ? 0 : -1) : l.link.toLongLong();
    return w.write(insert, l, unshipped, salesLink);
}

// Checks everything first, then runs the queued deletes, takes ids for new lines and writes, all
// in one transaction. A refusal is something the user can correct and leaves the file untouched; a
// failure puts the lines in memory back. The queue and remembered state change only after the
// commit, so the same save can be tried again.
StoreResult ProductLineModel::saveLines(const LineSaveArgs &a)
{
    const QString failText = extended() ? QStringLiteral("访问数据出错-保存产品明细记录20100624-01！")
                                        : QStringLiteral("保存数据库出错!");
    if (!SqlIdent::isValid(a.lineTable)) {
        qCWarning(lcProductLines) << "not a line table:" << a.lineTable;
        return StoreResult::failed(failText);
    }
    // Every line needs a quantity before anything is written.
    for (int i = 0; i < m_lines.size(); ++i) {
        const ProductLine &l = m_lines.at(i);
        // A row counts as a product once it has an id or a product number. Other rows are blank
        // ones of the grid and need no quantity.
        const bool hasProduct = l.isLine() || !l.value(QStringLiteral("sNo")).trimmed().isEmpty();
        if (!hasProduct)
            continue;
        const QString qty = l.value(kQty).trimmed();
        if (qty.isEmpty())
            return StoreResult::refused(QStringLiteral("第%1行产品的").arg(i + 1) + emptyQuantityText());
        if (!LineNumber::parse(qty, nullptr) && !(extended() && qty == QLatin1String("-")))
            return StoreResult::refused(QStringLiteral("第%1行：").arg(i + 1) + badNumberText());
    }
    // The totals are checked as they were last worked out, so they must be current when a save
    // begins.
    if (const StoreResult limits = checkLimits(); !limits.ok())
        return limits;
    // The write loop changes ids, unshipped quantities and amounts in m_lines as it goes. Without
    // this copy a failed save would leave ids on lines that were never stored.
    const QList<ProductLine> before = m_lines;
    const QList<PendingDelete> deletes = m_deletes;
    auto fail = [&]() {
        m_lines = before;
        return StoreResult::failed(failText);
    };
    TransactionGuard guard;
    if (!guard.active())
        return fail();
    for (const PendingDelete &d : deletes) {
        // Adds the quantity to what the sales line holds in the database now, since no copy of
        // that line is at hand. It shares the transaction with the delete, so neither happens
        // without the other.
        if (d.salesLine > 0) {
            SqlQuery give(QStringLiteral("UPDATE tlsaleprolit SET %1 WHERE iID=:aiID")
                              .arg(LineNumber::relativeUpdate(QStringLiteral("funProCout"), QLatin1Char('+'),
                                                              QStringLiteral("aback"))));
            give.bind(QStringLiteral("aback"), d.giveBack).bind(QStringLiteral("aiID"), d.salesLine);
            if (!logged(give, give.exec()))
                return fail();
        }
        SqlQuery del(QStringLiteral("DELETE FROM %1 WHERE iID=:aiID").arg(a.lineTable));
        del.bind(QStringLiteral("aiID"), d.id);
        if (!logged(del, del.exec()))
            return fail();
    }
    // A row without product and id holds no line: it is left out, and the
    // lines after it are still written.
    QList<int> rows;
    int fresh = 0;
    for (int i = 0; i < m_lines.size(); ++i) {
        ProductLine &l = m_lines[i];
        if (!l.isLine() && l.value(QStringLiteral("sNo")).trimmed().isEmpty())
            continue;
        // A product typed into a row without an id becomes a new line; the "0" marks it as such
        // for the loops below.
        if (!l.isLine())
            l.id = QStringLiteral("0");
        rows << i;
        if (!l.isSaved())
            ++fresh;
    }
    // New lines take their ids from the line module's counter, raised once
    // for all of them inside this transaction.
    qint64 nextId = 0;
    // With a counter at 100 and 3 new lines, the counter goes to 103 and the first id is 103 - 3 +
    // 1 = 101, leaving 101 to 103 for this save. An update that touches no row means the module
    // has no counter, and the save fails.
    if (fresh > 0) {
        SqlQuery raise(QStringLiteral("UPDATE TllMyTable_f SET iValue=COALESCE(iValue,0)+:n WHERE iSerNo=:m"));
        raise.bind(QStringLiteral("n"), fresh).bind(QStringLiteral("m"), a.lineModuleNo);
        if (!logged(raise, raise.exec()) || raise.numRowsAffected() < 1)
            return fail();
        SqlQuery read(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=:m"));
        read.bind(QStringLiteral("m"), a.lineModuleNo);
        if (!logged(read, read.open()) || !read.next())
            return fail();
        nextId = read.value(0).toLongLong() - fresh + 1;
    }
    LineWriter writer(a.lineTable, savedFields(a), a);
    QList<ProductLine> kept;
    for (int i : std::as_const(rows)) {
        ProductLine &l = m_lines[i];
        // The classic grid works out only the row being edited, so every line is done once more
        // here to store amounts that fit its quantity and prices.
        computeLine(l);
        // nextId moves on only for lines that are new, which matches the count in fresh. A blank
        // row number is filled from the place among the kept lines, so skipped rows leave no gap.
        if (!writeLine(writer, l, int(kept.size()), a, l.isSaved() ? 0 : nextId++))
            return fail();
        kept << l;
    }
    if (!guard.commit())
        return fail();
    // Blank rows leave the model here, as only written lines are taken over.
    m_lines = kept;
    m_deletes.clear();
    // Together with m_writtenArgs this lets the next save skip unchanged lines. bindDocument
    // empties it, so the first save after binding writes every line.
    m_written.clear();
    for (const ProductLine &l : std::as_const(m_lines))
        m_written.insert(l.id, l);
    m_writtenArgs = a;
    // Every line kept was worked out as it was written.
    sumTotals();
    rememberStored();
    return {};
}

// Writes only the unshipped quantities, straight to the sales lines, and ignores LineTable. One
// transaction covers them: the first failing update ends the loop and nothing is committed.
bool ProductLineModel::saveUnshippedQuantities()
{
    TransactionGuard tx;
    bool ok = tx.active();
    SqlQuery up(QStringLiteral("UPDATE tlsaleprolit SET funProCout=:afunProCout WHERE iID=:aiID"));
    for (int i = 0; ok && i < m_lines.size(); ++i) {
        const ProductLine &l = m_lines.at(i);
        if (!l.isSaved())
            break;
        up.bind(QStringLiteral("afunProCout"), LineNumber::valueOf(l.value(QStringLiteral("funProCout"))))
            .bind(QStringLiteral("aiID"), l.id.toLongLong());
        ok = up.exec();
    }
    return ok && tx.commit();
}

// Direction 0 divides the prices by the rate, any other value multiplies. With a rate of 7, a
// price of 70 becomes 10 or 490. Quantities, cost prices and the cost total stay as they are.
StoreResult ProductLineModel::convertExchangeRate(int direction, double rate)
{
    // Dividing by 0 has no result, so the call ends as a success with nothing changed, as it does
    // for a rate that is not finite.
    if (direction == 0 && rate == 0)
        return {};
    if (!std::isfinite(rate))
        return {};
    // Converted on a copy: a price or amount beyond the limit leaves every
    // line as it was.
    QList<ProductLine> lines = m_lines;
    MoneyAmount::Cents amount = 0, discounted = 0;
    for (ProductLine &l : lines) {
        if (extended() && !l.isLine())
            continue;
        for (const QString &f : {kPrice, kDisPrice}) {
            if (l.value(f).trimmed().isEmpty())
                l.setValue(f, QStringLiteral("0"));
        }
        double price = cellValue(l, kPrice), disPrice = cellValue(l, kDisPrice);
        if (direction == 0) {
            price /= rate;
            disPrice /= rate;
        } else {
            price *= rate;
            disPrice *= rate;
        }
        l.setValue(kPrice, LineNumber::format(price, moneyMask()));
        l.setValue(kDisPrice, LineNumber::format(disPrice, moneyMask()));
        // The amounts of the converted prices before they are rounded to
        // the price format, each product exact and rounded once.
        const auto decimal = [](double v) { return QString::number(v, 'f', QLocale::FloatingPointShortest); };
        const MoneyAmount::Cents a = MoneyAmount::product(l.value(kQty), decimal(price));
        const MoneyAmount::Cents d = MoneyAmount::product(l.value(kQty), decimal(disPrice));
        l.setValue(kAmount, MoneyAmount::text(a));
        l.setValue(kRealAmount, MoneyAmount::text(d));
        amount += a;
        discounted += d;
        for (const QString &f : {kPrice, kDisPrice}) {
            if (!MoneyAmount::withinLimit(MoneyAmount::fromText(l.value(f)).value_or(0)))
                return StoreResult::refused(rateTooLargeText());
        }
        if (!MoneyAmount::withinLimit(a) || !MoneyAmount::withinLimit(d))
            return StoreResult::refused(rateTooLargeText());
    }
    // Checked apart from the lines, as amounts that are each within the limit may exceed it
    // together.
    if (!MoneyAmount::withinLimit(amount) || !MoneyAmount::withinLimit(discounted))
        return StoreResult::refused(rateTooLargeText());
    // The totals are set directly instead of through recalc, which in the extended grid would work
    // out the amounts again from the rounded prices.
    m_lines = lines;
    m_amount = amount;
    m_discounted = discounted;
    emit changed();
    return {};
}

// Tests a quantity against several prices without needing a line: each price and its product with
// the quantity must be within the limit. A price text that is no amount passes the first test as
// 0.
bool ProductLineModel::figuresWithinLimit(const QString &quantity, const QStringList &prices)
{
    for (const QString &p : prices) {
        if (!MoneyAmount::withinLimit(MoneyAmount::fromText(p).value_or(0))
            || !MoneyAmount::withinLimit(MoneyAmount::product(quantity, p)))
            return false;
    }
    return true;
}

QString ProductLineModel::rateTooLargeText()
{
    return QStringLiteral("换算后的") + MoneyAmount::tooLargeText() + QStringLiteral("，请改正汇率!");
}
