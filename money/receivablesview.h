#pragma once
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <clock.h>
#include <optional>
#include <recordstore.h>

// The follow-up views of open business (open sales bills, bills to ship,
// stock alerts, contracts to settle, stock-in bills to pay, overdrawn
// prepayment accounts), read without any widget: the views' definitions,
// the upper list with its computed columns and marks read a page at a time
// in one statement each, its totals over all its rows, the child records
// of one upper row, and the arrears per customer. Search texts are bound,
// never spliced into the statements.
class ReceivablesView
{
public:
    // Marks: indices of the shared small image list.
    enum Mark {
        NoMark = 0,
        RowIcon = 125,
        NotAllowed = 42,
        Overdue = 45,
        Done = 24,
        Short = 29,
        Alert = 132,
        TotalsIcon = 143,
        SummaryTotalsIcon = 20,
    };
    // The attached value of a totals row and of an arrears summary row.
    static constexpr int TotalsRowId = -1;
    static constexpr int SummaryRowId = -6025;
    static constexpr int PageSize = 200;

    struct Definition
    {
        int view = 0;
        QString caption;
        int mainModule = 0;
        QString mainTable;
        QString condition;        // placed after WHERE, ends with AND
        QStringList fields, titles;
        QList<int> widths;
        QString order;            // default ORDER BY, may be empty
        bool hasChild = false;
        int childModule = 0;
        QString childTable;
        QStringList childFields, childTitles;
        QList<int> childWidths;
        QString newCaption;
        // Totals: the cell that says "合计:" and the summed cells (cell 0
        // is the caption, cell k + 1 sub-item k).
        int labelCell = 0;
        QList<int> summedCells;
        // The cell of the stock difference (6092), or -1.
        int differenceCell = -1;
    };
    // part: for 6083 0 receipts, 1 invoices; stockAlert: for 6092 0 lower,
    // 1 upper limit (-1: the layout of the first show).
    static Definition define(int view, int part, int dataVersion, int stockAlert = -1);
    static bool isView(int view);

    // The category prefix a group may see in a view: empty for all;
    // NoCategory when it may see none.
    struct Granted
    {
        QString prefix;
        QString name;
        bool showLabel = false;
        bool ok = true;   // false: the rights could not be read
    };
    static QString noCategory() { return QStringLiteral("XTenjMLKtlidl03"); }
    static Granted grantedCategory(int groupNo, int view);

    struct Row
    {
        int id = 0;
        QStringList cells;
        QMap<int, int> marks;     // cell -> mark
        int icon = RowIcon;
    };

    // One page of the upper list; search blank: the open records, else
    // those with search in any field or a number starting with it.
    // sortCell -1: the view's own order.
    struct Query
    {
        QString search;
        int offset = 0;
        int limit = PageSize;
        int sortCell = -1;
        bool descending = false;
        QDate today = Clock::today();
        // Whether the sums a view reads from other tables (settled,
        // receivable) are read; without them they count as 0.
        bool sums = true;
    };
    static std::optional<QList<Row>> upper(const Definition &d, const Granted &g, const Query &q,
                                           QString *error = nullptr);
    // The totals row over every row the query finds (not only the page).
    static std::optional<Row> totals(const Definition &d, const Granted &g, const QString &search,
                                     QString *error = nullptr, bool withSums = true);
    // One page of the upper list with its totals row. When the sums a view
    // reads from other tables cannot be read while the rest can, they count
    // as 0 and sumsRead is false.
    struct Page
    {
        QList<Row> rows;
        Row totals;
        bool sumsRead = true;
    };
    static std::optional<Page> page(const Definition &d, const Granted &g, const Query &q, QString *error = nullptr);
    // The upper row of one record, with its marks (after a child editor).
    static std::optional<Row> upperRow(const Definition &d, int id, QDate today = Clock::today(),
                                       QString *error = nullptr);
    // The child records of upper row parentId.
    static std::optional<QList<Row>> lower(const Definition &d, int parentId, QString *error = nullptr);

    // Arrears per customer of the open sales bills the group may see,
    // largest unpaid first, with the totals row at the end.
    static std::optional<QList<Row>> arrearsSummary(const Granted &g, QString *error = nullptr);
    static QStringList arrearsTitles();
    static QList<int> arrearsWidths();

    // Sets sales bill id to "已完成" when its received and
    // invoiced sums equal its total (in cents) and all is shipped: true in
    // *completed then. Not ok when it cannot be read or written.
    static bool completeBillIfSettled(int billId, bool *completed, QString *error = nullptr);
    // "确认已完成付款": the payment state of a stock-in bill.
    static StoreResult setPaymentState(const QString &state, int id);

private:
    static QString selectList(const Definition &d, bool sums = true);
    static bool hasSums(const Definition &d);
    static QString whereClause(const Definition &d, const Granted &g, const QString &search, QVariantMap *params);
    static Row rowFrom(const Definition &d, const QList<QVariant> &values, QDate today);
};
