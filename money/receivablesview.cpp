/*
 * Builds and runs the SQL behind seven list views of unsettled or low-stock records and turns the
 * result into rows of display text, marks and totals. define() supplies a Definition whose field
 * order is a contract: selectList() swaps computed expressions in at fixed cells, and rowFrom()
 * and totals() address the same cells by index. A caller takes a Definition and a Granted, then
 * calls page(), which runs upper() and totals() with the same whereClause(), so both cover the
 * same records. Child lists, the per-customer arrears and two small updates of stored states stand
 * beside that path. No state is kept between calls; everything travels in the arguments.
 */
#include "receivablesview.h"

#include "moneyamount.h"
#include "moneysum.h"

#include <QVariant>
#include <coremodules.h>
#include <modulecatalogue.h>
#include <sqlquery.h>

namespace {
// Empty parts are kept, so position k of a titles text still matches position k of its fields
// text. UTF-8 is needed because the titles are Chinese literals.
QStringList split(const char *text)
{
    return QString::fromUtf8(text).split(QLatin1Char(','));
}

// A part that is no number becomes 0 rather than being dropped, which keeps widths aligned with
// their columns.
QList<int> numbers(const char *text)
{
    QList<int> l;
    for (const QString &s : QString::fromLatin1(text).split(QLatin1Char(',')))
        l << s.toInt();
    return l;
}

// The catalogue's table name wins; the fallback serves when the row is absent or its name is
// empty. The result is put into the SQL text itself, since a table name cannot be bound as a
// parameter.
QString tableOf(int module, const char *fallback)
{
    const std::optional<CatalogueRow> row = ModuleCatalogue::read(module);
    return row && !row->sTableName.isEmpty() ? row->sTableName : QString::fromLatin1(fallback);
}

// Reads back a cell that moneyCell() has already formatted, so the marks are decided on the same
// amounts the user sees.
MoneyAmount::Cents cents(const QString &text)
{
    return MoneyAmount::fromStored(text.toDouble());
}

// A stored date as the lists show it; blank stays blank.
QString dateText(const QVariant &v)
{
    const QDateTime dt = SqlQuery::parseDate(v);
    return dt.isValid() ? dt.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// True on the day itself as well: with a limit on the 10th it already holds on the 10th, while
// after() first holds on the 11th. A blank cell gives an invalid date and so false, which means a
// record without a limit is not marked.
bool onOrAfter(QDate today, const QString &date)
{
    const QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() && today >= d;
}

bool after(QDate today, const QString &date)
{
    const QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() && today > d;
}

// Display text for the arrears rows only. The SQL conditions spell the same state out themselves,
// so changing it here does not change which records are found.
const QString kInProgress = QStringLiteral("进行中");

// Quantities the lists sum beside amounts; every other summed cell is money.
bool isQuantity(const QString &field)
{
    // A new quantity column that is to be summed must be added here, or totals() will add it as
    // money. Case is ignored because the field names are written in mixed case.
    for (const char *q : {"fprocount", "fExpoprocou", "fwhnow", "fwhmax", "fwhmin"})
        if (field.compare(QLatin1String(q), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A money cell as read: a REAL of the row, or the exact sum of several.
QString moneyCell(const QVariant &v)
{
    return MoneyAmount::text(MoneyAmount::fromValue(v));
}

// The sum of a bill's settlements to the cent, as a REAL the list can
// order by and take the open amount from.
QString settledSum(const char *column, const char *from)
{
    // The text in from must carry the WHERE clause and also the parenthesis that closes the
    // subselect opened here. It may refer to the outer record as b, the alias the upper statements
    // give the main table. COALESCE turns a bill without settlements into 0; a NULL would make the
    // open amount NULL too.
    return QStringLiteral("(SELECT CAST(COALESCE(") + MoneySum::of(QStringLiteral("p.") + QLatin1String(column))
           + QStringLiteral(",0) AS REAL) FROM ") + QString::fromUtf8(from);
}
} // namespace

bool ReceivablesView::isView(int view)
{
    // Has to name the same views as the switch in define(); for any other number define() returns
    // a Definition without table, fields or condition.
    for (int v : {6083, 6086, 6092, 6110, 6111, 6112, 6113})
        if (v == view)
            return true;
    return false;
}

// Cells are counted from 0 in the order of fields, and that number is used in labelCell,
// summedCells, differenceCell, selectList() and rowFrom(). Inserting or moving a field means
// adjusting all of them. A field name that appears several times in one list holds the place of a
// computed cell. labelCell must stay outside summedCells, otherwise a sum would overwrite the
// record count.
ReceivablesView::Definition ReceivablesView::define(int view, int part, int dataVersion, int stockAlert)
{
    Definition d;
    d.view = view;
    // Decides whether views 6112 and 6113 get a child list at all. At 1003 or below hasChild stays
    // false and lower() returns an empty list without querying.
    const bool slips = dataVersion > 1003;
    // Fills the child half of the Definition in one go. lower() finds the child records through a
    // column named after mainModule, so the child table needs a matching iFK column, for example
    // iFK6025 under a sales bill.
    auto child = [&d](int module, const char *table, const char *caption, const char *titles, const char *fields,
                      const char *widths) {
        d.hasChild = true;
        d.childModule = module;
        d.childTable = tableOf(module, table);
        d.newCaption = QString::fromUtf8(caption);
        d.childTitles = split(titles);
        d.childFields = split(fields);
        d.childWidths = numbers(widths);
    };
    const char *settleTitles = "状态,结算主题,收到金额,支出金额,收款单位,付款单位,结算日期,合同号";
    const char *settleFields = "shabitus,sName,fGetMoney,fPayMoney,sGetMonCo,sPaycompany,dPayDate,sSortinfo";
    const char *settleWidths = "78,95,88,88,168,168,88,140";
    const char *slipTitles = "状态,摘要,收支方式,收到金额,支出金额,对方单位,本单位账户,本单位账号,日期";
    const char *slipFields = "shabitus,sName,smode,finmoney,fexmoney,sCompay,sBnkName,sBnkNo,dDate";
    const char *slipWidths = "78,95,78,88,88,168,168,140,88";
    switch (view) {
    case 6083:
        d.caption = QStringLiteral("销售应收与开票");
        d.mainModule = 6025;
        d.mainTable = tableOf(6025, "tlsalebill");
        // arrearsSummary() repeats this condition in its own statement; a change here has to be
        // made there as well, or the two will cover different bills. The trailing AND is required
        // because whereClause() always appends another predicate.
        d.condition = QStringLiteral(" (shabitus='进行中') AND ((fwritinvo <> fRealTotalMoney) OR (fgetmoney <> fRealTotalMoney)) AND ");
        d.titles = split("销售单号,购货单位,收款期限,应收总额,已收总额,未收余额,已开票额,是否开票,业务员,销售状态,销售单位");
        d.fields = split("sNo,sCustom,dGetmonylim,fRealTotalMoney,fgetmoney,fungetmoney,fwritinvo,sAlInvo,sEmSale,sHabitus,sSaleCompany");
        d.widths = numbers("136,200,101,92,92,90,92,66,68,66,200");
        d.labelCell = 2;
        d.summedCells = {3, 4, 5, 6};
        if (part == 1)
            child(6073, "tlExinvoice", "新增开票", "开票编号,开票日期,开票金额,发票发出,发票号码,发票类型,状态,开票人,收款人",
                  "sNo,dDate,fmoneycou,sSended,sInvoNo,sTypeinvo,sHabitus,sEmwrinvo,sEmGetMoney",
                  "140,98,70,75,151,82,64,72,72");
        else
            child(6079, "tlsalgmoney", "新增收款", "收款编号,收款日期,收款金额,方式,状态,凭证号,收款账户,收款人",
                  "sNo,dDate,fmoney,sType,sHabitus,sNovouPay,sBnKName,sEmAgent", "140,98,70,68,61,104,198,83");
        break;
    case 6086:
        d.caption = QStringLiteral("销售应发货");
        d.mainModule = 6025;
        d.mainTable = tableOf(6025, "tlsalebill");
        d.condition = QStringLiteral(" (fprocount<>fExpoprocou) AND (shabitus='进行中') AND ");
        d.titles = split("是否发货,销售单号,购货单位,交货期限,产品总数,已出库数,销售状态,业务员,销售单位");
        d.fields = split("sAlProd,sNo,sCustom,dInPro,fprocount,fExpoprocou,sHabitus,sEmSale,sSaleCompany");
        d.widths = numbers("76,140,218,104,72,72,72,78,200");
        d.labelCell = 3;
        d.summedCells = {4, 5};
        child(6072, "tlExpoProMang", "出库开单", "出库单号,出货日期,出库数量,状态,收货单位,运输方式,经办人",
              "sNo,dDate,fprocount,shabitus,sInProCom,sTransMode,sEmAgent", "140,97,69,52,176,144,78");
        break;
    case 6092:
        d.caption = QStringLiteral("产品库存警戒");
        d.mainModule = 7003;
        d.mainTable = tableOf(7003, "qvhproductinfo");
        d.widths = numbers("130,78,68,170,120,120,120,78,78,78,58");
        d.labelCell = 3;
        // A stored limit of -1 takes a product out of the alert. Values other than 0 and 1 give
        // the lower-limit alert with the extra smodel column, which shifts the later cells by one.
        if (stockAlert == 1) {
            d.condition = QStringLiteral(" (fwhmax<>-1 AND fwhnow>=fwhmax) AND");
            d.titles = split("产品编号,产品分类,销售状态,产品名称,规格,所属仓库,当前库存,库存上限,存货过多,单位");
            d.fields = split("sNo,sReserve1,sReserve2,sName,specif,sSortName,fwhnow,fwhmax,fwhmax,sunit");
        } else if (stockAlert == 0) {
            d.condition = QStringLiteral(" (fwhmin<>-1 AND fwhnow<=fwhmin) AND");
            d.titles = split("产品编号,产品分类,销售状态,产品名称,规格,所属仓库,当前库存,库存下限,下限差量,单位");
            d.fields = split("sNo,sReserve1,sReserve2,sName,specif,sSortName,fwhnow,fwhmin,fwhmin,sunit");
        } else {
            d.condition = QStringLiteral(" (fwhmin<>-1 AND fwhnow<=fwhmin) AND ");
            d.titles = split("产品编号,产品分类,销售状态,产品名称,规格,型号,所属仓库,当前库存,库存下限,需要补货,单位");
            d.fields = split("sNo,sReserve1,sReserve2,sName,specif,smodel,sSortName,fwhnow,fwhmin,fwhmin,sunit");
        }
        // The difference sits just before the unit column, so it is counted from the end to fit
        // each layout. With 10 fields it is cell 8 and the sums are 6, 7, 8; with 11 fields it is
        // cell 9 and the sums are 7, 8, 9.
        d.differenceCell = int(d.fields.size()) - 2;
        d.summedCells = {d.differenceCell - 2, d.differenceCell - 1, d.differenceCell};
        break;
    case 6110:
    case 6111: {
        const bool sales = view == 6110;
        d.caption = sales ? QStringLiteral("销售合同应结算") : QStringLiteral("采购合同应结算");
        d.mainModule = sales ? 7001 : 7015;
        d.mainTable = tableOf(d.mainModule, sales ? "tjConBaseInfo" : "tjBuyConBaseInfo");
        d.condition = QStringLiteral(" (shabitus='进行中') AND");
        d.titles = sales ? split("合同编号,合同名称,合同类别,甲方单位,付款期限,合同金额,已收金额,未收金额,开始日期,截止日期,乙方单位")
                         : split("合同编号,合同名称,合同类别,乙方单位,付款期限,合同金额,已付金额,未付金额,开始日期,截止日期,甲方单位");
        // The second and third fMoney are placeholders: selectList() replaces cell 6 with the
        // settled sum and cell 7 with what is still open. The two contract kinds also swap the
        // party columns, so the other side comes fourth and the own side last.
        d.fields = sales ? split("sNo,sName,sSortName,sConCompany,dpaymonylim,fMoney,fMoney,fMoney,dBeginDate,dEndDate,sServiceCompany")
                         : split("sNo,sName,sSortName,sServiceCompany,dpaymonylim,fMoney,fMoney,fMoney,dBeginDate,dEndDate,sConCompany");
        d.widths = numbers("140,100,88,168,88,78,78,88,88,88,200");
        d.labelCell = 4;
        d.summedCells = {5, 6, 7};
        child(sales ? 7005 : 7017, sales ? "tjConPayCheck" : "tjBuyConPayCheck", "新增结算", settleTitles, settleFields,
              settleWidths);
        break;
    }
    case 6112:
        d.caption = QStringLiteral("入库应支付");
        d.mainModule = 6071;
        d.mainTable = tableOf(6071, "tlInpoProMang");
        d.condition = QStringLiteral(" (sAlPay<>'付款完成') AND ");
        d.titles = split("付款状态,入库状态,入库单编号,供货单位,产品总数,产品总额,已付金额,未付金额,付款期限,交货期限,入库日期,运输方式,运费,运费支付,购买单位");
        d.fields = split("sAlPay,shabitus,sNo,sInProCom,fprocount,fMoney,fMoney,fMoney,dmonylim,dInPro,dDate,sTransMode,fTransmon,sPay,sExpoProCom");
        d.widths = numbers("88,68,140,168,78,78,78,88,88,88,98,68,68,78,140");
        d.labelCell = 3;
        d.summedCells = {4, 5, 6, 7};
        if (slips)
            child(6031, "tlledmielit", "新增支付", slipTitles, slipFields, slipWidths);
        break;
    case 6113:
        d.caption = QStringLiteral("预存货款透支警戒");
        d.mainModule = 6028;
        d.mainTable = tableOf(6028, "tlledgermanage");
        d.condition = QStringLiteral(" (sType='业务单位预存货款') AND (fremain<=0) AND ");
        // Must keep the form "ORDER BY column" with a single column, because upper() rewrites this
        // text to put the alias b in front of the name.
        d.order = QStringLiteral(" ORDER BY fremain");
        // Cells 5 to 7 are computed in selectList() and only borrow the name fcremoney, whose
        // leading f makes rowFrom() format them as money. Cell 4 is the stored credit itself.
        d.titles = split("状态,账户类型,预存货款账户名(业务单位),账户余额,授信额度,可用支付额,当前销售应收,需向对方追款,开户日期");
        d.fields = split("shabitus,sType,sName,fremain,fcremoney,fcremoney,fcremoney,fcremoney,dregdate");
        d.widths = numbers("78,120,178,78,78,88,96,96,88");
        d.labelCell = 2;
        d.summedCells = {3, 4, 5, 6, 7};
        if (slips)
            child(6031, "tlledmielit", "新增充值", slipTitles, slipFields, slipWidths);
        break;
    default:
        break;
    }
    return d;
}

ReceivablesView::Granted ReceivablesView::grantedCategory(int groupNo, int view)
{
    Granted g;
    // Starts from no access, so a failed query or a missing rights row leaves the caller with a
    // prefix meant to match nothing instead of the empty one that shows everything.
    g.prefix = noCategory();
    g.name = QStringLiteral("没有任何授权");
    SqlQuery q(QStringLiteral("SELECT a.sSortNo, a.sName, b.iReserve2 FROM tllSysUserLicense AS b "
                              "LEFT JOIN TllMyBaseInfo AS a ON a.IDinfo=b.iReserve2 "
                              "WHERE b.iUserGroupNo=:g AND b.iSerNo=:m"));
    q.bind(QStringLiteral("g"), groupNo).bind(QStringLiteral("m"), view);
    if (!q.open()) {
        g.ok = false;
        return g;
    }
    if (!q.next())
        return g;
    // A rights row without a category number means no restriction: the empty prefix makes
    // whereClause() leave the category filter out.
    if (q.integer(QStringLiteral("iReserve2")) < 1) {
        g.prefix.clear();
        g.name.clear();
        return g;
    }
    const QString code = q.str(QStringLiteral("sSortNo")).trimmed();
    g.showLabel = true;
    // The LEFT JOIN still yields a row when the category record is gone. The code is then empty,
    // and the no-access prefix has to stay, because an empty prefix would open all categories.
    if (!code.isEmpty()) {
        g.prefix = code;
        g.name = q.str(QStringLiteral("sName"));
    }
    return g;
}

// Names the views whose selectList() reads other tables. page() retries only these, since for the
// rest a second read without sums would send the same statements again.
bool ReceivablesView::hasSums(const Definition &d)
{
    return d.view == Module::SalesContractSettlement || d.view == Module::PurchaseContractSettlement
           || d.view == Module::StockInPayable || d.view == Module::PrepaymentWarning;
}

QString ReceivablesView::selectList(const Definition &d, bool sums)
{
    QStringList cols;
    const bool salesContract = d.view == 6110;
    QString settled;
    if (d.view == 6110 || d.view == 6111)
        settled = salesContract ? settledSum("fGetMoney", "tjConPayCheck p WHERE p.iFK7001=b.iID AND p.sHabitus='已结算')")
                                : settledSum("fPayMoney", "tjBuyConPayCheck p WHERE p.iFK7015=b.iID AND p.sHabitus='已结算')");
    else if (d.view == 6112)
        settled = settledSum("fexmoney", "tlledmielit p WHERE p.iFK6071=b.iID AND p.shabitus='已支出')");
    // Sums that cannot be read count as 0; the other columns stay as read.
    if (!sums && !settled.isEmpty())
        settled = QStringLiteral("0");
    // Adds up the unpaid amounts of the running sales bills of the one partner the account belongs
    // to. Exactly one of the two keys must be set; with both, neither or a NULL among them the
    // CASE ends in ELSE 0.
    const QString receivable = !sums ? QStringLiteral("0") : QStringLiteral(
        "(CASE WHEN b.iFk6061>=1 AND b.iFk6066<1 THEN (SELECT CAST(COALESCE(MONEYSUM(s.fungetmoney),0) AS REAL) "
        "FROM tlsalebill s WHERE s.iFK6061=b.iFk6061 AND s.sHabitus='进行中') "
        "WHEN b.iFk6066>=1 AND b.iFk6061<1 THEN (SELECT CAST(COALESCE(MONEYSUM(s.fungetmoney),0) AS REAL) "
        "FROM tlsalebill s WHERE s.iFK6066=b.iFk6066 AND s.sHabitus='进行中') ELSE 0 END)");
    for (int i = 0; i < d.fields.size(); ++i) {
        QString c = QStringLiteral("b.") + d.fields[i];
        // Contract money 1000 with 300 settled gives 300 in cell 6 and 700 in cell 7. In view 6113
        // a balance of -200, credit 500 and receivable 400 give 300 available in cell 5, 400 in
        // cell 6 and 400-(-200)=600 in cell 7. Stock 130 against an upper limit of 100 gives 30,
        // stock 5 against a lower limit of 20 gives 15. A differenceCell of -1 equals no index, so
        // other views skip that branch.
        if (!settled.isEmpty() && i == 6)
            c = settled;
        else if (!settled.isEmpty() && i == 7)
            c = QStringLiteral("(b.fMoney-") + settled + QLatin1Char(')');
        else if (d.view == 6113 && i == 5)
            c = QStringLiteral("(b.fremain+b.fcremoney)");
        else if (d.view == 6113 && i == 6)
            c = receivable;
        else if (d.view == 6113 && i == 7)
            c = QStringLiteral("(") + receivable + QStringLiteral("-b.fremain)");
        else if (i == d.differenceCell)
            c = d.fields[i].compare(QLatin1String("fwhmax"), Qt::CaseInsensitive) == 0
                    ? QStringLiteral("(b.fwhnow-b.fwhmax)")
                    : QStringLiteral("(b.fwhmin-b.fwhnow)");
        cols << c;
    }
    return cols.join(QLatin1Char(','));
}

QString ReceivablesView::whereClause(const Definition &d, const Granted &g, const QString &search, QVariantMap *params)
{
    QString w = QStringLiteral(" WHERE ") + d.condition;
    const QString s = search.trimmed();
    if (s.isEmpty()) {
        // Every category lies under "00": the unary plus keeps the planner from walking the
        // category index over the whole table and then sorting it for the page's order.
        w += QStringLiteral(" +b.sSortNo LIKE '00%'");
    } else {
        QStringList likes;
        QStringList seen;
        // The search runs over stored columns, not over computed cells: in a contract view it
        // compares fMoney, not the settled sum. Names standing in for computed cells repeat, so
        // each is compared only once.
        for (const QString &f : d.fields) {
            if (seen.contains(f, Qt::CaseInsensitive))
                continue;
            seen << f;
            likes << QStringLiteral("b.") + f + QStringLiteral(" LIKE :qvText");
        }
        w += QStringLiteral(" (") + likes.join(QStringLiteral(" OR ")) + QStringLiteral(" OR b.sNo LIKE :qvPrefix)");
        params->insert(QStringLiteral("qvText"), QLatin1Char('%') + s + QLatin1Char('%'));
        params->insert(QStringLiteral("qvPrefix"), s + QLatin1Char('%'));
    }
    // Applies with and without a search text, so searching cannot widen what the group may see.
    // Category codes are hierarchical by prefix here: a grant on a code includes the codes that
    // begin with it.
    if (!g.prefix.isEmpty()) {
        w += QStringLiteral(" AND (b.sSortNo LIKE :qvGranted)");
        params->insert(QStringLiteral("qvGranted"), g.prefix + QLatin1Char('%'));
    }
    return w;
}

// Expects the record id in values[0] and field i in values[i + 1], the order in which upper() and
// upperRow() select them.
ReceivablesView::Row ReceivablesView::rowFrom(const Definition &d, const QList<QVariant> &values, QDate today)
{
    Row r;
    r.id = values.value(0).toInt();
    for (int i = 0; i < d.fields.size(); ++i) {
        const QVariant v = values.value(i + 1);
        // The first letter of the field name picks the format: f for amounts and quantities, d for
        // dates, anything else as plain text. A new column therefore needs a name that fits its
        // content.
        const QChar kind = d.fields[i].at(0).toLower();
        if (kind == QLatin1Char('f'))
            r.cells << moneyCell(v);
        else if (kind == QLatin1Char('d'))
            r.cells << dateText(v);
        else
            r.cells << v.toString();
    }
    const QStringList &c = r.cells;
    switch (d.view) {
    case 6083: {
        if (onOrAfter(today, c[2]))
            r.marks[2] = Overdue;
        if (c[7].trimmed() == QStringLiteral("不可开票"))
            r.icon = NotAllowed;
        const bool received = cents(c[3]) <= cents(c[4]);
        const bool invoiced = cents(c[3]) <= cents(c[6]);
        // Payment in full takes back the overdue mark set above, so this test must come after the
        // date test. The comparisons use <=, so an overpaid or over-invoiced bill counts as done
        // too. Both marks together can show up through upperRow(), which reads a bill without the
        // view's condition.
        if (received) {
            r.marks.remove(2);
            r.marks[4] = Done;
        }
        if (invoiced)
            r.marks[6] = Done;
        if (received && invoiced)
            r.marks[1] = Done;
        break;
    }
    case 6086:
        if (onOrAfter(today, c[3]))
            r.marks[2] = Overdue;
        if (c[0].trimmed() == QStringLiteral("不可发货"))
            r.icon = NotAllowed;
        break;
    case 6110:
    case 6111:
    case 6112:
        if (cents(c[7]) > 0)
            r.marks[7] = Overdue;
        else
            r.marks[1] = Done;
        if (d.view == 6112) {
            if (after(today, c[9]) || after(today, c[10]))
                r.marks[8] = Alert;
            if (c[0].trimmed() == QStringLiteral("不可付款"))
                r.icon = NotAllowed;
        }
        break;
    case 6113:
        r.marks[5] = Overdue;
        // With 300 available and 400 receivable the receivable cell is marked Short; a positive
        // amount in cell 7 adds the Alert.
        if (cents(c[5]) < cents(c[6]))
            r.marks[6] = Short;
        if (cents(c[7]) > 0)
            r.marks[7] = Alert;
        break;
    case 6092:
        r.marks[d.differenceCell] = NotAllowed;
        break;
    default:
        break;
    }
    return r;
}

std::optional<QList<ReceivablesView::Row>> ReceivablesView::upper(const Definition &d, const Granted &g, const Query &q,
                                                                  QString *error)
{
    QVariantMap params;
    QString sql = QStringLiteral("SELECT b.iID,") + selectList(d, q.sums) + QStringLiteral(" FROM ") + d.mainTable
                  + QStringLiteral(" AS b") + whereClause(d, g, q.search, &params);
    // Sorts by result column number, which also works for computed cells. Column 1 is the id and
    // cell 0 is column 2, so sortCell 3 becomes ORDER BY 5. The id as last key settles ties;
    // without it records with equal values could repeat or vanish between pages. An index outside
    // the fields falls back to the view's own order.
    if (q.sortCell >= 0 && q.sortCell < d.fields.size())
        sql += QStringLiteral(" ORDER BY ") + QString::number(q.sortCell + 2)
               + (q.descending ? QStringLiteral(" DESC") : QString()) + QStringLiteral(", b.iID");
    else if (!d.order.isEmpty())
        sql += d.order.trimmed().replace(QStringLiteral("ORDER BY "), QStringLiteral(" ORDER BY b.")) + QStringLiteral(", b.iID");
    else // pages must follow one order, whatever index the search takes
        sql += QStringLiteral(" ORDER BY b.iID");
    sql += QStringLiteral(" LIMIT :qvLimit OFFSET :qvOffset");
    params.insert(QStringLiteral("qvLimit"), q.limit);
    params.insert(QStringLiteral("qvOffset"), q.offset);
    SqlQuery s(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        s.bind(it.key(), it.value());
    if (!s.open()) {
        if (error)
            *error = s.lastError();
        return std::nullopt;
    }
    QList<Row> rows;
    while (s.next()) {
        QList<QVariant> values;
        // Runs to fields.size() inclusive because the id takes column 0.
        for (int i = 0; i <= d.fields.size(); ++i)
            values << s.value(i);
        rows << rowFrom(d, values, q.today);
    }
    return rows;
}

std::optional<ReceivablesView::Row> ReceivablesView::totals(const Definition &d, const Granted &g, const QString &search,
                                                           QString *error, bool withSums)
{
    QVariantMap params;
    const QString where = whereClause(d, g, search, &params);
    // The rows' expressions, each named by its cell, summed over every row.
    QStringList aliases, sums;
    // Cells are renamed c0, c1 and so on because field names repeat within a view; a sum over
    // fMoney would not say which of the three cells is meant.
    for (int i = 0; i < d.fields.size(); ++i)
        aliases << QStringLiteral("c") + QString::number(i);
    // Amounts are added in exact cents; quantities as SQL adds them.
    for (int cell : d.summedCells) {
        const QString c = QStringLiteral("c") + QString::number(cell);
        sums << (isQuantity(d.fields[cell]) ? QStringLiteral("COALESCE(SUM(") + c + QStringLiteral("),0)")
                                            : QStringLiteral("COALESCE(") + MoneySum::of(c) + QStringLiteral(",'0')"));
    }
    const QString sql = QStringLiteral("WITH r(") + aliases.join(QLatin1Char(',')) + QStringLiteral(") AS (SELECT ")
                        + selectList(d, withSums) + QStringLiteral(" FROM ") + d.mainTable + QStringLiteral(" AS b") + where
                        + QStringLiteral(") SELECT COUNT(*)")
                        + (sums.isEmpty() ? QString() : QLatin1Char(',') + sums.join(QLatin1Char(',')))
                        + QStringLiteral(" FROM r");
    SqlQuery s(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        s.bind(it.key(), it.value());
    // An aggregate without GROUP BY yields one row even when nothing matches, so a missing row is
    // treated as a failure, not as an empty list.
    if (!s.open() || !s.next()) {
        if (error)
            *error = s.lastError();
        return std::nullopt;
    }
    Row r;
    r.id = TotalsRowId;
    r.icon = TotalsIcon;
    for (int i = 0; i < d.fields.size(); ++i)
        r.cells << QString();
    r.cells[d.labelCell] = QStringLiteral("合计:") + QString::number(s.value(0).toInt());
    // Column 0 is the count and the sums follow in the order of summedCells. For a contract view
    // columns 1, 2, 3 go to cells 5, 6, 7.
    for (int i = 0; i < d.summedCells.size(); ++i)
        r.cells[d.summedCells[i]] = moneyCell(s.value(i + 1));
    return r;
}

std::optional<ReceivablesView::Page> ReceivablesView::page(const Definition &d, const Granted &g, const Query &q,
                                                          QString *error)
{
    // Both statements have to succeed with the same sums setting, so rows and totals never mix
    // read sums with zeros.
    const auto read = [&](const Query &with) -> std::optional<Page> {
        std::optional<QList<Row>> rows = upper(d, g, with, error);
        std::optional<Row> t = rows ? totals(d, g, with.search, error, with.sums) : std::nullopt;
        if (!t)
            return std::nullopt;
        return Page{*rows, *t, with.sums};
    };
    std::optional<Page> p = read(q);
    // The second attempt replaces the foreign sums with 0, so an open amount then equals the full
    // amount, and sumsRead tells the caller. error may still hold the text of the first attempt
    // although a page is returned; success is told by the optional.
    if (p || !q.sums || !hasSums(d))
        return p;
    // The list without the sums that could not be read.
    Query without = q;
    without.sums = false;
    return read(without);
}

// Applies neither the view's condition nor the category filter, so a record that has just been
// settled can still be shown with its new marks. An empty result means either a failed read or an
// id that does not exist.
std::optional<ReceivablesView::Row> ReceivablesView::upperRow(const Definition &d, int id, QDate today, QString *error)
{
    SqlQuery s(QStringLiteral("SELECT b.iID,") + selectList(d) + QStringLiteral(" FROM ") + d.mainTable
               + QStringLiteral(" AS b WHERE b.iID=:id"));
    s.bind(QStringLiteral("id"), id);
    if (!s.open() || !s.next()) {
        if (error)
            *error = s.lastError();
        return std::nullopt;
    }
    QList<QVariant> values;
    for (int i = 0; i <= d.fields.size(); ++i)
        values << s.value(i);
    return rowFrom(d, values, today);
}

std::optional<QList<ReceivablesView::Row>> ReceivablesView::lower(const Definition &d, int parentId, QString *error)
{
    if (!d.hasChild)
        return QList<Row>();
    // The link column is composed from the main module number, so view 6083 reads its receipts or
    // invoices by iFK6025. Ordering by id lists them in ascending record number.
    SqlQuery s(QStringLiteral("SELECT iID,") + d.childFields.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + d.childTable
               + QStringLiteral(" WHERE iFK") + QString::number(d.mainModule) + QStringLiteral("=:id ORDER BY iID"));
    s.bind(QStringLiteral("id"), parentId);
    if (!s.open()) {
        if (error)
            *error = s.lastError();
        return std::nullopt;
    }
    QList<Row> rows;
    while (s.next()) {
        Row r;
        r.id = s.value(0).toInt();
        for (int i = 0; i < d.childFields.size(); ++i) {
            const QVariant v = s.value(i + 1);
            const QChar kind = d.childFields[i].at(0).toLower();
            r.cells << (kind == QLatin1Char('f') ? moneyCell(v)
                                                 : kind == QLatin1Char('d') ? dateText(v) : v.toString());
        }
        rows << r;
    }
    return rows;
}

QStringList ReceivablesView::arrearsTitles()
{
    return split("销售状态,客户单位,销售单数,应收总额,已收总额,未收总额,已开票额,欠款率(%)");
}

QList<int> ReceivablesView::arrearsWidths()
{
    return {68, 280, 80, 80, 80, 80, 80, 98};
}

std::optional<QList<ReceivablesView::Row>> ReceivablesView::arrearsSummary(const Granted &g, QString *error)
{
    QString sql = QStringLiteral(
        "SELECT sCustom, COUNT(iID), MONEYSUM(fRealTotalMoney), MONEYSUM(fgetmoney), MONEYSUM(fungetmoney), MONEYSUM(fwritinvo) "
        "FROM tlsalebill WHERE (shabitus='进行中') AND ((fwritinvo <> fRealTotalMoney) OR (fgetmoney <> fRealTotalMoney))");
    QVariantMap params;
    if (!g.prefix.isEmpty()) {
        sql += QStringLiteral(" AND (sSortNo LIKE :qvGranted)");
        params.insert(QStringLiteral("qvGranted"), g.prefix + QLatin1Char('%'));
    }
    // Grouping includes both partner keys, so the same customer name can fill several rows when
    // its bills hang on different partner records. The cast makes the order numeric; compared as
    // text, 900 would come before 1000 in a descending list.
    sql += QStringLiteral(" GROUP BY sCustom, iFk6061, iFk6066 ORDER BY CAST(MONEYSUM(fungetmoney) AS REAL) DESC");
    SqlQuery s(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        s.bind(it.key(), it.value());
    if (!s.open()) {
        if (error)
            *error = s.lastError();
        return std::nullopt;
    }
    QList<Row> rows;
    qint64 count = 0;
    MoneyAmount::Cents sums[4] = {0, 0, 0, 0};
    double rates = 0;
    while (s.next()) {
        Row r;
        r.id = SummaryRowId;
        const MoneyAmount::Cents total = MoneyAmount::fromValue(s.value(2));
        const MoneyAmount::Cents unpaid = MoneyAmount::fromValue(s.value(4));
        // Unpaid 250 of a total of 1000 gives 25.00 percent. A group whose total is 0 gets rate 0
        // instead of a division by zero.
        const double rate = total != 0 ? unpaid.toDouble() * 100.0 / total.toDouble() : 0.0;
        r.cells << kInProgress << s.value(0).toString() << QString::number(s.value(1).toLongLong());
        for (int i = 0; i < 4; ++i) {
            // Columns 2 to 5 are total, received, unpaid and invoiced, in the order of the titles.
            // The totals add these exact amounts, not the formatted text.
            const MoneyAmount::Cents c = MoneyAmount::fromValue(s.value(2 + i));
            sums[i] += c;
            r.cells << MoneyAmount::text(c);
        }
        r.cells << QString::number(rate, 'f', 2);
        count += s.value(1).toLongLong();
        rates += rate;
        rows << r;
    }
    Row t;
    t.id = TotalsRowId;
    t.icon = SummaryTotalsIcon;
    t.cells << QStringLiteral("[合计]") << QStringLiteral("单位数：") + QString::number(rows.size()) << QString::number(count);
    for (MoneyAmount::Cents c : sums)
        t.cells << MoneyAmount::text(c);
    // This is the plain mean of the row rates, not weighted by amount: rates of 50 and 100 give
    // 75.00 whatever the totals are. Without rows the cell stays blank, which avoids dividing by
    // zero.
    t.cells << (rows.isEmpty() ? QString() : QStringLiteral("平均:") + QString::number(rates / double(rows.size()), 'f', 2));
    // Appended last because the customer count and the average above take rows.size() without the
    // totals row.
    rows << t;
    return rows;
}

// The return value only says whether the database work succeeded. An unknown bill or one still
// open also returns true, with *completed left false, so callers must look at both.
bool ReceivablesView::completeBillIfSettled(int billId, bool *completed, QString *error)
{
    if (completed)
        *completed = false;
    SqlQuery q(QStringLiteral("SELECT fRealTotalMoney, fgetmoney, fwritinvo, fprocount, fExpoprocou FROM tlsalebill "
                              "WHERE iID=:id"));
    q.bind(QStringLiteral("id"), billId);
    if (!q.open()) {
        if (error)
            *error = q.lastError();
        return false;
    }
    if (!q.next())
        return true;
    auto c = [&q](int i) { return MoneyAmount::fromStored(q.value(i).toDouble()); };
    // Money and quantities are compared exactly, in hundredths.
    if (c(0) != c(1) || c(0) != c(2) || c(3) != c(4))
        return true;
    SqlQuery u(QStringLiteral("UPDATE tlsalebill SET sHabitus='已完成' WHERE iID=:id"));
    u.bind(QStringLiteral("id"), billId);
    if (!u.exec()) {
        if (error)
            *error = u.lastError();
        return false;
    }
    if (completed)
        *completed = true;
    return true;
}

// Writes the text as given. View 6112 drops a bill only when this state is exactly 付款完成, so a
// different spelling would keep it listed. The number of changed rows is not reported.
StoreResult ReceivablesView::setPaymentState(const QString &state, int id)
{
    SqlQuery u(QStringLiteral("UPDATE tlInpoProMang SET sAlPay=:asAlPay WHERE iID=:id"));
    u.bind(QStringLiteral("asAlPay"), state);
    u.bind(QStringLiteral("id"), id);
    if (!u.exec()) {
        StoreResult r;
        r.outcome = StoreResult::DbError;
        r.error = u.lastError();
        return r;
    }
    return StoreResult();
}
