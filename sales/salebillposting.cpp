/*
 * Writes what goes with a sales bill's save: the mark on the quote it came from, its product lines
 * and, when an outbound category is set, an outbound bill that ships those lines. The caller runs
 * write first and then finish with the outcome of the commit. Between the two, the members hold
 * the earlier line state and the pending outbound bill. finish either puts the lines back or
 * publishes the outbound id, number and quantity.
 */
#include "salebillposting.h"

#include "quoterules.h"
#include "salesmodules.h"

#include <QLoggingCategory>
#include <documentnumber.h>
#include <linenumber.h>
#include <recordstore.h>
#include <stockposting.h>
#include <sqlquery.h>
#include <modulecounter.h>

using namespace SalesModules;

Q_LOGGING_CATEGORY(lcSaleBill, "quenda.sales.bill")

namespace {
const QString kUnshipped = QStringLiteral("funProCout");
const QString kQty = QStringLiteral("iNumber");

QString documentNo(const QString &prefix, int moduleNo, int id)
{
    QString no;
    ModuleCounter::documentNo(prefix, moduleNo, 0, id, no);
    return no;
}
} // namespace

SaleBillPosting::SaleBillPosting(ProductLineModel *lines) : m_lines(lines) {}

SaleBillPosting::~SaleBillPosting() = default;

StoreResult SaleBillPosting::write(const Bill &b)
{
    // Taken before saveLines works on the lines, so that finish(false) can put them back as they
    // were.
    m_before = m_lines->saveState();
    // Results of an earlier write must go: finish reads a null m_outLines as "no outbound bill was
    // made".
    m_outLines.reset();
    m_posting.reset();
    m_outId = -1;
    m_outNo.clear();
    if (b.quoteId > 0) {
        // A quote removed meanwhile leaves nothing to mark; the bill still saves.
        bool noQuote = false;
        // Only a failed statement stops the save here; noQuote tells the two false results apart.
        QString error;
        if (!QuoteRules::markQuoteClosed(b.quoteId, &error, &noQuote) && !noQuote)
            return StoreResult::failed(error);
    }
    LineSaveArgs a;
    a.documentId = b.id;
    a.moduleNo = SalesBill;
    a.reserve2 = b.buyer;
    a.date = b.date;
    a.sortName = b.sortName;
    a.sortNo = b.sortNo;
    a.sortInfo = b.number;
    a.lineTable = LineTable;
    a.lineModuleNo = LineModuleNo;
    // The lines are saved before the outbound bill is built, since that bill links to their ids
    // and leaves out lines that are not saved.
    const StoreResult lines = m_lines->saveLines(a);
    if (!lines.ok() || OutboundCategory.trimmed().isEmpty())
        return lines;
    return createOutboundBill(b);
}

StoreResult SaleBillPosting::createOutboundBill(const Bill &b)
{
    // The category reads "code|name": "01|Retail" gives code "01" and name "Retail". Further bars
    // stay in the name, and without a bar the name is empty.
    const QString code = OutboundCategory.section(QLatin1Char('|'), 0, 0);
    const QString name = OutboundCategory.section(QLatin1Char('|'), 1);
    RecordStore header(QStringLiteral("tlExpoProMang"), StockOut);
    for (const char *c : {"sInProCom", "sInProAdd", "dInPro", "sExpoProCom", "fprocount", "fMoney", "sName", "sEmAgent",
                          "sEmSale", "shabitus", "dDate", "sCusLM", "sPhoneCust"})
        header.addField(RecordField(QLatin1String(c)));
    RecordSave out;
    out.categoryCode = code;
    out.categoryName = name;
    out.values = {{QStringLiteral("sInProCom"), b.buyer},
                  {QStringLiteral("sInProAdd"), b.address},
                  {QStringLiteral("dInPro"), b.deliveryDue},
                  {QStringLiteral("sExpoProCom"), b.saleCompany},
                  {QStringLiteral("fprocount"), m_lines->quantityTotal()},
                  {QStringLiteral("fMoney"), MoneyAmount::toStored(b.receivable)},
                  {QStringLiteral("sName"), b.number},
                  {QStringLiteral("sEmAgent"), b.salesman},
                  {QStringLiteral("sEmSale"), b.salesman},
                  {QStringLiteral("shabitus"), QStringLiteral("已出库")},
                  {QStringLiteral("dDate"), b.date},
                  {QStringLiteral("sCusLM"), b.contact},
                  {QStringLiteral("sPhoneCust"), b.phone}};
    out.parentLinks = {{SalesBill, b.id}, {Customer, b.customerId}, {Dealer, b.dealerId}, {OwnCompany, b.ownCompanyId}};
    // The number is built from the record's id, so it is passed as a function to be called once
    // that id is known.
    out.newNumber = [](int id) { return documentNo(DocumentNumber::recordPrefix(StockOut), StockOut, id); };

    // One outbound line per sales line, linked to the line it ships.
    m_outLines = std::make_unique<ProductLineModel>();
    m_outLines->setLineMode(m_lines->lineMode());
    m_outLines->setColumns(m_lines->columns());
    m_outLines->ModuleNo = StockOut;
    m_outLines->LineTable = QStringLiteral("tjExpoProLit");
    QList<ProductLine> shipped;
    for (const ProductLine &l : m_lines->lines()) {
        if (!l.isSaved())
            continue;
        // The copy keeps the product values but starts as a new line: id, posted and savedQuantity
        // go to "0", and link holds the id of the sales line it ships.
        ProductLine o = l;
        o.id = QStringLiteral("0");
        o.link = l.id;
        o.posted = QStringLiteral("0");
        o.savedQuantity = QStringLiteral("0");
        o.rowNo.clear();
        shipped << o;
    }
    m_outLines->placeForSave(shipped);
    m_posting = std::make_unique<StockPosting>(m_outLines.get());
    m_posting->ModuleNo = StockOut;
    m_posting->SaleBillId = b.id;
    m_posting->CountedQuantity = 0;

    bool headerWritten = false;
    // Captures locals by reference, which holds because header.save runs it before this method
    // returns. It needs the new header's id for the lines and the stock posting.
    out.alsoWrite = [&](int outId) {
        headerWritten = true;
        LineSaveArgs a;
        a.documentId = outId;
        a.moduleNo = StockOut;
        a.reserve2 = b.buyer;
        a.date = b.date;
        a.sortName = name;
        a.sortNo = code;
        a.sortInfo = documentNo(DocumentNumber::recordPrefix(StockOut), StockOut, outId);
        a.lineTable = QStringLiteral("tjExpoProLit");
        a.lineModuleNo = StockOutLines;
        // Kept aside only; OutboundId and OutboundNo change in finish, after the commit.
        m_outId = outId;
        m_outNo = a.sortInfo;
        return m_posting->write(a, true);
    };
    const StoreResult r = header.save(out);
    // A failure of the header itself has a message of its own; the lines,
    // the stock and the commit bring theirs.
    if (r.ok() || headerWritten)
        return r;
    return StoreResult::failed(QStringLiteral("保存出库单信息出现错误！"));
}

void SaleBillPosting::finish(bool committed)
{
    // The stock posting learns the outcome first, while m_outLines, which it was built on, still
    // exists.
    if (m_posting)
        m_posting->finish(committed);
    if (!committed) {
        if (m_before)
            m_lines->restoreState(m_before);
        m_before.reset();
        m_outLines.reset();
        m_posting.reset();
        return;
    }
    m_before.reset();
    // A bill saved without an outbound bill resets the public results, so values of an earlier
    // save don't linger.
    if (!m_outLines) {
        OutboundId = -1;
        OutboundNo.clear();
        Shipped = 0;
        return;
    }
    OutboundId = m_outId;
    OutboundNo = m_outNo;
    Shipped = m_outLines->quantityTotal();
    // The sales lines on screen show what is left to ship.
    m_lines->editLines([](int, ProductLine &l) {
        if (!l.isSaved())
            return false;
        // With 10 unshipped and 4 on this line, 6 are left; with 3 unshipped and 5 on the line the
        // result is held at 0.
        const double left = LineNumber::valueOf(l.value(kUnshipped)) - LineNumber::valueOf(l.value(kQty));
        l.setValue(kUnshipped, LineNumber::exactText(left < 0 ? 0 : left, QStringLiteral("0.00")));
        return true;
    });
}
