#pragma once
#include <QDateTime>
#include <QString>
#include <memory>
#include <productlinemodel.h>

class StockPosting;

// What a sales bill's save writes beside its header row, without widgets:
// the quote it came from marked won, the bill's product lines and, in the
// combined mode "销售、出库一体完成模式", its outbound bill with one line per
// sales line, the sales lines' lowered unshipped quantities, the bill's
// shipped quantity and the stock. It runs inside the header's transaction
// (RecordSave::alsoWrite), so everything is written with the header or
// nothing is; the lines on screen change only once the caller committed.
class SaleBillPosting
{
public:
    explicit SaleBillPosting(ProductLineModel *lines);
    ~SaleBillPosting();
    SaleBillPosting(const SaleBillPosting &) = delete;
    SaleBillPosting &operator=(const SaleBillPosting &) = delete;

    // The header as it is being written.
    struct Bill
    {
        int id = 0;
        QString number;
        QString buyer, contact, phone, address, saleCompany, salesman;
        QDateTime date, deliveryDue;
        QString sortNo, sortName;
        int customerId = -1, dealerId = -1, ownCompanyId = -1, quoteId = -1;
        MoneyAmount::Cents receivable = 0;
    };

    // Combined mode: the outbound bill's category as "code|name"; empty
    // writes no outbound bill.
    QString OutboundCategory;
    int LineModuleNo = 6026;
    QString LineTable = QStringLiteral("tlsaleprolit");

    // Not ok when the line save refused or failed or a statement failed,
    // with the user's message.
    StoreResult write(const Bill &bill);
    // After the caller's transaction: committed keeps what was written,
    // otherwise the lines go back to how they stood before write().
    void finish(bool committed);

    // After a committed combined save.
    int OutboundId = -1;
    QString OutboundNo;
    double Shipped = 0;

private:
    StoreResult createOutboundBill(const Bill &bill);

    ProductLineModel *m_lines;
    std::shared_ptr<ProductLineModel::State> m_before;
    std::unique_ptr<ProductLineModel> m_outLines;
    std::unique_ptr<StockPosting> m_posting;
    int m_outId = -1;
    QString m_outNo;
};
