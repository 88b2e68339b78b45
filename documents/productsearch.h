#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <rowset.h>

// The searches of the product picker and the quick product search, without
// widgets: which category prefix the user's group may see, the statement
// of each kind of search with its bound values, and the stock analysis of
// one product.
class ProductSearch
{
public:
    // Typing and Quick are the quick product search's: pinyin code or number
    // while typing, and the wider text search of its "查询".
    enum Kind { ByCategory = 0, ByText = 1, ByClass = 2, Typing = 3, Quick = 4 };

    bool Extended = false;       // the extended line mode: more columns searched
    bool Exact = false;          // "精确": "=" in place of LIKE
    bool LinkWarehouse = false;  // "关联仓库查询": text searches stay in the chosen warehouse
    // The standard contract clauses rather than products: every column is
    // read, and a text is looked for in the clause's number, category,
    // text, title, state, person and notes on use.
    bool Clauses = false;
    QString SourceTable = QStringLiteral("qvhproductinfo");
    QString CategoryCode = QStringLiteral("0001");   // the chosen warehouse's code
    QString SortDirection = QStringLiteral(" asc ");
    int Limit = 50;
    // Above this many candidates in the text index a text is common: the
    // rows are then read in the list's order until the page is full.
    int CommonCandidates = 2000;

    // The product columns that text searches test, kept in the product
    // table's substring index; ensureIndex builds the index when missing.
    static QStringList indexedColumns();
    static bool ensureIndex(QString *error);

    // The columns the picker lists.
    static QString selectColumns(bool extended);

    // Reads the group's grant on moduleNo. A group without a rights row, or
    // granted everything, sees every category; a grant whose category was
    // deleted sees none (LimitDeleted). False on a database error: the grant
    // stays unknown and is read again by the next search.
    bool loadLimit(int groupNo, int moduleNo);
    bool limitKnown() const { return m_known; }
    bool limitDeleted() const { return m_deleted; }
    const QString &categoryLimit() const { return m_limit; }
    void setCategoryLimit(const QString &limit) { m_limit = limit; m_known = true; m_deleted = false; }

    struct Statement
    {
        QString sql;
        QVariantMap params;
    };
    // The statement of a search (and flips the direction, as every search
    // does). orderField, when not blank, orders by that column.
    Statement build(const QString &text, const QString &orderField, int kind);
    // The rows of a built statement, at most limit of them (0: all);
    // nothing on a database error.
    static std::optional<RowSet> rows(const Statement &statement, int limit = 0);
    // The cost (fReserve1) of the first product with this number; nothing
    // when there is none or it cannot be read.
    static std::optional<double> costOf(const QString &productNo);
    // The ten latest prices of a product for a customer: on quotes
    // (quotes true) or on sales bills; customerModule names the customer's
    // column (iFK<module>) on the document. error gets the driver's text.
    static std::optional<RowSet> priceHistory(const QString &productNo, int customerId, int customerModule, bool quotes,
                                              QString *error = nullptr);
    // Upper-cases text holding an ASCII letter (pinyin codes are stored so).
    static QString searchText(const QString &typed);
    // Whether search-while-typing takes this text: ASCII letters and digits
    // only, at least minLength of them.
    static bool typingSearches(const QString &text, int minLength = 3);

    // "分析库余" of one product number.
    struct Analysis
    {
        double stock = 0;
        double incoming = 0;    // on stock-in bills not yet received
        double unshipped = 0;   // sold on open sales bills, not yet shipped
        double remainder() const { return stock + incoming - unshipped; }
    };
    // False with the failing step's message in *error.
    static bool analyse(const QString &productNo, double stock, Analysis *a, QString *error);

private:
    QString m_limit;
    bool m_known = false;
    bool m_deleted = false;
};
