#pragma once
#include "linesaveargs.h"
#include "productlinemodel.h"

#include <QList>
#include <QString>
#include <memory>


// Moves stock and shipments for a stock bill, without widgets. A stock-in
// bill (6071) adds each line's quantity to the stock of its product row, a
// stock-out bill (6072) takes it away and lowers the unshipped quantity of
// the sales line it ships; only what was not counted before (the line's
// posted quantity) moves, so a bill saved again moves only its changes.
//
// Every change is a relative update of one row, and everything runs inside
// the caller's transaction after the bill's header row: the lines, the
// sales bill, the sales lines and the stock are written together or not
// at all. The posted quantities advance only once the caller has
// committed (finish()).
class StockPosting
{
public:
    explicit StockPosting(ProductLineModel *lines);

    int ModuleNo = 0;             // 6071 or 6072
    int SaleBillId = -1;          // stock-out bills: the linked sales bill
    // The part of this bill's total quantity that the sales bill's shipped
    // quantity already holds.
    double CountedQuantity = 0;

    // 0 for stock-in, 1 for stock-out, -1 for anything else.
    static int directionOf(int moduleNo);

    // A bill opened unposted counts every line in full at its first posting.
    void clearPosted();
    // The sales lines' current unshipped quantities into the linked lines
    // (what each line may still ship). False on a failed read (*error).
    bool reloadUnshipped(QString *error);

    // Writes the lines and, when posted, the sales bill, the sales lines and
    // the stock. Not ok when the line save refused or failed, a statement
    // failed or a product has no stock row, with the user's message.
    StoreResult write(const LineSaveArgs &args, bool posted);
    // After the caller's transaction: committed advances the posted
    // quantities and the counted total; otherwise the lines go back to how
    // they stood before write().
    void finish(bool committed);

    // Adds to the sales bill's received (digit 1 of fields), invoiced
    // (digit 2) and shipped (digit 3: quantity less counted) amounts; the
    // bill's own number stays. A missing bill changes nothing.
    static bool postToSaleBill(int saleBillId, int fields, double quantity, double counted, double invoiced,
                               double received, QString *error);

private:
    struct Staged
    {
        int row;
        QString posted;
        QString stock;
        QString unshipped;
    };
    struct Statements;
    bool moveStock(Statements &sql, const QString &no, const QString &name, const QString &warehouse, double delta,
                   QString *newStock, QString *error);
    bool shipSalesLine(Statements &sql, qint64 salesLine, double delta, QString *error);
    bool extended() const;
    QString mask() const;

    ProductLineModel *m_lines;
    std::shared_ptr<ProductLineModel::State> m_before;
    QList<Staged> m_staged;
    bool m_posted = false;
    double m_quantity = 0;
};
