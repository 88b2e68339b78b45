#pragma once
#include "linecolumn.h"
#include "linesaveargs.h"
#include "productline.h"

#include <moneyamount.h>
#include <recordstore.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>

// The product lines of one document, without widgets: loading them from a
// line table (the document's own or another document's, to copy), the line
// amounts and the totals, edits with their checks, deletions, and saving
// them all or none. The line frame shows and edits it; documents and the
// stock posting call it.
class ProductLineModel : public QObject
{
    Q_OBJECT
public:
    explicit ProductLineModel(QObject *parent = nullptr);

    // The document's module number: it selects the behaviour by module.
    int ModuleNo = 0;
    int DocumentId = 0;
    QString LineTable;
    int ShowCost = 0;
    QString Currency = QStringLiteral("人民币");

    // 0 classic lines, 1 extended lines; from the session at creation.
    int lineMode() const { return m_mode; }
    void setLineMode(int mode) { m_mode = mode; }
    bool extended() const { return m_mode == 1; }
    // The extended column list (what lines carry and what saving writes).
    const QList<LineColumn> &columns() const { return m_columns; }
    void setColumns(const QList<LineColumn> &columns);

    // The line field a grid column shows (classic: the sixteen fixed
    // columns; extended: the column list); empty for none.
    QString fieldOfColumn(int column) const;
    // The text a grid column shows of a line, hidden values included.
    QString cellText(int row, int column) const;
    static constexpr int ClassicColumns = 16;

    const QList<ProductLine> &lines() const { return m_lines; }
    int lineCount() const { return int(m_lines.size()); }
    const ProductLine &line(int row) const { return m_lines.at(row); }
    // Replaces the lines (after the picker, or for a fresh document).
    void setLines(const QList<ProductLine> &lines);
    // The same for lines a save writes next, which works each out and sums
    // them as it writes: placed as they are, without a pass over them now.
    void placeForSave(const QList<ProductLine> &lines) { m_lines = lines; }
    void appendLine(const ProductLine &line);
    // Saved lines removed since the last save, deleted when the document
    // saves.
    QList<qint64> pendingDeletes() const;
    // The same lines as they stood when removed (stock postings give back
    // what they had counted).
    QList<ProductLine> removedLines() const;
    // Replaces the lines with what a picker handed back: saved lines that
    // are no longer there are removed as removeLine() does, so that the
    // document deletes them when it saves.
    void takeLines(const QList<ProductLine> &lines);
    // Puts lines (row, line) back after a posting changed their hidden
    // values, told of once: a grid shown anew for each line of a long bill
    // took longer than its save.
    void replaceLines(const QList<std::pair<int, ProductLine>> &rows);
    // Changes lines where they stand, told of once: edit(row, line) says
    // whether it changed the line. What a save leaves on its lines is put
    // there so, without a copy of each line to hand back.
    void editLines(const std::function<bool(int, ProductLine &)> &edit);

    // Everything a save may change, to put back when the save is undone
    // around it (a later statement of the same transaction failed).
    struct State;
    std::shared_ptr<State> saveState() const;
    void restoreState(const std::shared_ptr<State> &state);

    // Classic mode: binds a document and loads its own lines (none for a
    // new document, whose currency is the user's default).
    StoreResult bindDocument(int documentId, int moduleNo, const QString &lineTable);
    // Extended mode: reset 1 starts an empty document.
    void initExtended(const QString &lineTable, int reset);
    // Lines read from a line table: classic mode appends them, extended
    // mode replaces the lines when the source has any. Failed (with the
    // user's message) on a failed read.
    StoreResult loadLines(int sourceId, int sourceModuleNo, int loadMode, const QString &sourceTable);
    // Lines read from a line table added after the lines there, in both
    // modes (an import into a document the user already filled).
    StoreResult appendLines(int sourceId, int sourceModuleNo, int loadMode, const QString &sourceTable);

    // Recomputes the amounts of one line (row -1: none) and the totals.
    void recalc(int row = -1);
    // The bottom fields: 1 currency, 2 amount total, 3 discounted total,
    // 4 quantity total, 5 cost total; empty for other indexes. Each as
    // shown: the quantity total in the quantity format.
    QString GetTotal(int index) const;
    // The same total as a document stores it: the quantity total with all
    // its decimals, so that a save keeps the figure the lines add up to.
    QString storedTotal(int index) const;
    double quantityTotal() const { return m_quantity; }
    MoneyAmount::Cents amountTotal() const { return m_amount; }
    MoneyAmount::Cents discountedTotal() const { return m_discounted; }
    MoneyAmount::Cents costTotal() const { return m_cost; }

    // A typed cell value. Numbers are checked: an empty quantity and text
    // that is not a number are refused and *refusal says why; the line
    // keeps its value.
    bool setText(int row, const QString &field, const QString &text, QString *refusal = nullptr);
    static bool isNumberField(const QString &field);
    // Prices, amounts and the cost price: the fields held to the one limit
    // of stored amounts.
    static bool isMoneyField(const QString &field);

    // Removes a line. A saved line is deleted from its table when the
    // document saves, a deliberate departure from deleting it at once: a
    // document closed without saving keeps its stored lines and the stock
    // they count. A sales-bill line with shipments is refused.
    StoreResult removeLine(int row);
    // Whether a line may go (a sales-bill line with shipments may not).
    bool mayRemove(const ProductLine &line) const;

    // Writes every line, the deletions and the sales lines' give-backs in
    // one transaction (inside the caller's, when there is one). On failure
    // nothing is written and the lines stay as they were: a line without a
    // valid quantity is Refused, a failed statement Failed, each with the
    // user's message.
    StoreResult saveLines(const LineSaveArgs &args);
    // Writes the unshipped quantity of every saved line of a sales bill (the
    // lines up to the first new one) in one transaction; false, nothing
    // written, on a database error.
    bool saveUnshippedQuantities();

    // Converts all prices: direction 0 divides them by rate (to a foreign
    // currency), 1 multiplies them. A price, amount or total beyond the one
    // limit refuses the whole conversion (rateTooLargeText()), nothing
    // changed.
    StoreResult convertExchangeRate(int direction, double rate);
    static QString rateTooLargeText();
    // Whether prices and the amounts of a quantity at each price are all
    // within the one limit of stored amounts (text that is no number
    // counts as 0): what a picker checks of a line it makes or edits.
    static bool figuresWithinLimit(const QString &quantity, const QStringList &prices);

    // An emptied quantity is told with this text, a deliberate departure
    // from silently taking it as 1: the user would save a quantity he
    // never typed.
    static QString emptyQuantityText();
    static QString badNumberText();
    static QString tooLargeText();

    // Whether every money figure the user changed is within the one limit
    // of stored amounts: a line's prices and amounts, and the totals. A
    // figure as the file holds it passes whatever its size. Refused with
    // the user's message naming the figure to change.
    StoreResult checkLimits() const;

signals:
    void changed();

private:
    // The name of a line's money figure beyond the limit that differs from
    // the file's; empty when none.
    QString figureBeyondLimit(const ProductLine &l) const;
    // The lines and totals as the file now holds them.
    void rememberStored();
    struct PendingDelete { qint64 id; qint64 salesLine; double giveBack; ProductLine line; };
    bool costCounted() const;
    void queueDelete(const ProductLine &line);
    bool isSalesBill(int moduleNo) const;
    void readRecord(class SqlQuery &q, const struct RecordColumns &c, ProductLine &l) const;
    void applyLoadMode(class SqlQuery &q, const struct RecordColumns &c, ProductLine &l, int loadMode,
                       int sourceModuleNo) const;
    StoreResult readLines(int sourceId, int sourceModuleNo, int loadMode, const QString &sourceTable, QList<ProductLine> *read);
    void placeAfter(QList<ProductLine> read, int loadMode);
    static QList<ProductLine> numberedFromOne(QList<ProductLine> lines);
    bool writeLine(class LineWriter &w, ProductLine &l, int index, const LineSaveArgs &a, qint64 newId);
    QStringList savedFields(const LineSaveArgs &a) const;
    void computeLine(ProductLine &l) const;
    // The totals of the lines as they stand, told to the frame.
    void sumTotals();

    int m_mode = 0;
    QList<LineColumn> m_columns;
    // The columns' fields in upper case, as lines keep them: looked up for
    // every cell shown without spelling each one again.
    QStringList m_columnKeys;
    QList<ProductLine> m_lines;
    QList<PendingDelete> m_deletes;
    // Lines as the last save wrote them, with that save's arguments: a line
    // that has not changed since is not written again.
    QHash<QString, ProductLine> m_written;
    LineSaveArgs m_writtenArgs;
    // Saved lines as last read or written, by id, and the totals then.
    QHash<QString, ProductLine> m_stored;
    std::array<MoneyAmount::Cents, 3> m_storedTotals{};
    double m_quantity = 0;
    MoneyAmount::Cents m_amount = 0, m_discounted = 0, m_cost = 0;
};
