/*
 * Describes the team side of the work desk: its six groups and, for each, the sections with their
 * table, condition, order and row texts. Nothing is queried here; teamWorkSections fills one
 * SectionDef after another from the context's rights and dates and returns them as a list, with
 * the row texts and row images as callbacks that work on a RowSet. The columns a section names
 * must therefore cover what its callbacks read. Some sections come ready from builders shared
 * through WorkSections, such as openServiceOrders and overdue.
 */
#include "worksections.h"

#include <coremodules.h>
#include <rowset.h>
#include <sqlident.h>
#include <sqlquery.h>

namespace {
// The values 0 to 5 follow the order of the six groups in teamWorkGroups; a group inserted or
// moved in one place has to be moved in the other.
enum TeamGroup { T1Customers, T2FollowUp, T3Stock, T4Service, T5Supervision, T6Resources };

// The column is a parameter because the tables name the salesman differently: sResponPeople for
// customers, performer for contacts, sEmAgent for journals.
QString withSalesman(const QString &row, const RowSet &r, qsizetype i, const QString &column)
{
    return row + QStringLiteral(" 业务员：") + r.text(i, column);
}

// Sections that use this need sResponPeople among their columns besides those of partnerRow;
// partnerColumns in teamWorkSections carries it.
QString teamPartnerRow(const RowSet &r, qsizetype i)
{
    return withSalesman(WorkSections::partnerRow(r, i), r, i, QStringLiteral("sResponPeople"));
}

// Sections every user sees: those he may not use show why instead.
void refuseUnless(WorkTree::SectionDef &s, const WorkDeskRights &rights, const QString &refusal)
{
    // Sets a refusal but does not remove one, so a definition that is reused for the next section
    // must have its refusal cleared first. The module has to be set before the call, as the right
    // is looked up by it.
    if (!rights.may(s.module))
        s.refusal = refusal;
}

// Marks a row whose date has come: with today 10 June, a limit of 10 June or earlier gives 45, one
// of 11 June gives -1. A row without a valid date also gives -1.
int lateImage(const RowSet &r, qsizetype i, const QString &column, const QDate &today)
{
    const QDateTime d = r.dateTime(i, column);
    return d.isValid() && d.date() <= today ? 45 : -1;
}

// Shared by the sales and the purchase contracts, which differ in the column of the other party
// and its caption. Their sections must select dEndDate, fMoney, dBeginDate, shabitus and sReserve1
// besides the party column.
QString teamContractRow(const RowSet &r, qsizetype i, const QString &partyCaption, const QString &party)
{
    return QStringLiteral("有效期限：") + WorkSections::date(r, i, QStringLiteral("dEndDate"), QStringLiteral("yyyy-MM-dd"))
           + partyCaption + r.text(i, party) + QStringLiteral(" 金额：") + WorkSections::money(r, i, QStringLiteral("fMoney"))
           + QStringLiteral(" 生效日期：") + WorkSections::date(r, i, QStringLiteral("dBeginDate"), QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral(" 状态") + r.text(i, QStringLiteral("shabitus")) + QStringLiteral(" 业务员：")
           + r.text(i, QStringLiteral("sReserve1"));
}
} // namespace

QList<WorkTree::GroupDef> WorkSections::teamWorkGroups(const Context &c)
{
    using namespace Module;
    const WorkDeskRights &r = c.rights;
    // Three groups carry a fixed true; their sections bring their own refusal or module check. The
    // others depend on rights, and the follow-up group needs just one of its two, since its quotes
    // and sales bills are checked separately below.
    return {
        {-110, QStringLiteral("所有客户提醒"), true},
        {-112, QStringLiteral("所有业务跟进"), r.may(SalesBill) || r.may(Quote)},
        {-114, QStringLiteral("进销存管理提醒"), true},
        {-102, QStringLiteral("客户售后服务"), r.may(ServiceOrder)},
        {-116, QStringLiteral("业务员工作督导"), true},
        {-117, QStringLiteral("客户资源调度提醒"), r.may(Customer)},
    };
}

QList<WorkTree::SectionDef> WorkSections::teamWorkSections(const Context &c)
{
    using namespace Module;
    const WorkDeskRights &r = c.rights;
    // The chosen day as a half-open range: for 10 June, d is the 10th and d1 the 11th. Conditions
    // with >=:d and <:d1 so take in any time of day on the 10th. It follows c.day, while the row
    // images compare with c.today.
    const QVariantMap day{{QStringLiteral("d"), SqlQuery::dateText(c.day)},
                          {QStringLiteral("d1"), SqlQuery::dateText(c.day.addDays(1))}};
    const QString partnerColumns = QStringLiteral("iID,sName,sOringal,sMainlm,sResponPeople");
    QList<WorkTree::SectionDef> list;
    WorkTree::SectionDef s;

    s = {};
    s.group = T1Customers;
    s.title = QStringLiteral("今日需要联系客户");
    s.module = Customer;
    s.image = 155;
    s.unit = QStringLiteral(" 个");
    s.table = QStringLiteral("tlcustomercom");
    s.columns = partnerColumns;
    // Planned for the day and not contacted since it began. Once dReserve2 falls on the day, the
    // customer leaves this section and appears under the contacted customers of the supervision
    // group, which asks for dReserve2 within the same range. The NULL test keeps customers without
    // any dReserve2, which the comparison alone would drop.
    s.where = QStringLiteral("dReserve1>=:d AND dReserve1<:d1 AND (dReserve2<:d OR dReserve2 IS NULL)");
    s.params = day;
    s.order = QStringLiteral("dReserve1 DESC");
    s.rowText = teamPartnerRow;
    s.moreText = QStringLiteral("浏览更多客户单位信息>>>");
    s.errorText = QStringLiteral("访问数据现错误-安排联系所有客户100603-001！");
    refuseUnless(s, r, QStringLiteral("您没有察看所有客户单位信息的权限"));
    list << s;

    // The reset matters: without it the refusal and the condition of the section before would
    // carry over.
    s = {};
    s.group = T1Customers;
    s.title = QStringLiteral("今日需联系经销商");
    s.module = Dealer;
    s.image = 155;
    s.unit = QStringLiteral(" 个");
    s.table = QStringLiteral("tlsalecustom");
    s.columns = partnerColumns;
    s.where = QStringLiteral("dReserve1>=:d AND dReserve1<:d1");
    s.params = day;
    s.order = QStringLiteral("dDate DESC");
    s.rowText = teamPartnerRow;
    s.moreText = QStringLiteral("浏览更多经销商信息>>>");
    s.errorText = QStringLiteral("访问数据现错误-安排联系所有经销商100603-006！");
    refuseUnless(s, r, QStringLiteral("您没有察看所有经销商信息的权限"));
    list << s;

    s = {};
    s.group = T2FollowUp;
    s.title = QStringLiteral("所有跟踪商机报价");
    // Without the right the module is 0 and no refusal text is set, unlike the sections that go
    // through refuseUnless. The sales bills below and most supervision sections do the same.
    s.module = r.may(Quote) ? int(Quote) : 0;
    s.image = 143;
    s.unit = QStringLiteral(" 笔");
    s.table = QStringLiteral("tlsalechance");
    s.columns = QStringLiteral("iID,dDate,sCustom,sCusLM,fProMoney,sEmsale");
    // No day parameter: quotes in progress are listed whatever day is chosen.
    s.where = QStringLiteral("shabitus='进行中'");
    s.order = QStringLiteral("dDate DESC");
    s.rowText = [](const RowSet &rs, qsizetype i) {
        return date(rs, i, QStringLiteral("dDate"), QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" ")
               + rs.text(i, QStringLiteral("sCustom")) + QStringLiteral(" 联系人：") + rs.text(i, QStringLiteral("sCusLM"))
               + QStringLiteral(" 金额：") + money(rs, i, QStringLiteral("fProMoney")) + QStringLiteral("元")
               + QStringLiteral(" 业务员：") + rs.text(i, QStringLiteral("sEmsale"));
    };
    // today is captured by value because the callback is run after this function has returned. It
    // picks out quotes dated today or later: with today 10 June, one of the 10th gives 119, one of
    // the 9th gives -1.
    s.rowImage = [today = c.today](const RowSet &rs, qsizetype i) {
        const QDateTime d = rs.dateTime(i, QStringLiteral("dDate"));
        return d.isValid() && d.date() >= today ? 119 : -1;
    };
    s.moreText = QStringLiteral("浏览更多商机报价>>>");
    s.errorText = QStringLiteral("访问数据现错误-工作台提取进行中的商机报价20100611-03！");
    list << s;

    s = {};
    s.group = T2FollowUp;
    s.title = QStringLiteral("所有进行中销售单");
    s.module = r.may(SalesBill) ? int(SalesBill) : 0;
    s.image = 143;
    s.unit = QStringLiteral(" 笔");
    s.table = QStringLiteral("tlsalebill");
    s.columns = QStringLiteral("iID,dDate,sCustom,sCusLM,fRealTotalMoney,sEmSale");
    s.where = QStringLiteral("sHabitus='进行中'");
    s.order = QStringLiteral("dDate DESC");
    s.rowText = [](const RowSet &rs, qsizetype i) {
        return date(rs, i, QStringLiteral("dDate"), QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" ")
               + rs.text(i, QStringLiteral("sCustom")) + QStringLiteral(" 联系人：") + rs.text(i, QStringLiteral("sCusLM"))
               + QStringLiteral(" 金额：") + money(rs, i, QStringLiteral("fRealTotalMoney")) + QStringLiteral("元")
               + QStringLiteral(" 业务员：") + rs.text(i, QStringLiteral("sEmSale"));
    };
    s.moreText = QStringLiteral("浏览更多销售单记录>>>");
    s.errorText = QStringLiteral("访问数据现错误-提取进行中销售单20100611-02！");
    list << s;

    // The contracts that end in the chosen month, its last day whole.
    const QDate first(c.day.year(), c.day.month(), 1);
    // Starting from the first of the month keeps the step to the next month exact: a chosen 31
    // January gives f = 1 February's predecessor month start, 1 January, and l1 = 1 February; a
    // day in December moves l1 into the next year.
    const QVariantMap month{{QStringLiteral("f"), SqlQuery::dateText(first)},
                            {QStringLiteral("l1"), SqlQuery::dateText(first.addMonths(1))}};
    s = {};
    s.group = T2FollowUp;
    s.title = QStringLiteral("本月到期销售合同");
    s.module = SalesContract;
    s.image = 143;
    s.unit = QStringLiteral(" 份");
    s.table = QStringLiteral("tjConBaseInfo");
    s.columns = QStringLiteral("iID,dEndDate,sConCompany,fMoney,dBeginDate,shabitus,sReserve1");
    // Written as the partial index of the running contracts is (see the schema).
    s.where = QStringLiteral("+shabitus='进行中' AND dEndDate>=:f AND dEndDate<:l1");
    s.params = month;
    s.order = QStringLiteral("dEndDate DESC");
    s.rowText = [](const RowSet &rs, qsizetype i) {
        return teamContractRow(rs, i, QStringLiteral(" 甲方："), QStringLiteral("sConCompany"));
    };
    s.moreText = QStringLiteral("浏览更多销售合同记录>>>");
    s.errorText = QStringLiteral("访问数据现错误-提供销售合同20100611-05！");
    refuseUnless(s, r, QStringLiteral("您没有察看销售合同模块权限"));
    list << s;

    // Built on the sales contract without a reset: group, image, unit, condition, month parameters
    // and order stay as they are. A change to any of those above therefore changes this section
    // too, and tjBuyConBaseInfo must have the same columns for status and end date.
    s.title = QStringLiteral("本月到期采购合同");
    s.module = PurchaseContract;
    s.table = QStringLiteral("tjBuyConBaseInfo");
    s.columns = QStringLiteral("iID,dEndDate,sServiceCompany,fMoney,dBeginDate,shabitus,sReserve1");
    s.rowText = [](const RowSet &rs, qsizetype i) {
        return teamContractRow(rs, i, QStringLiteral(" 乙方:"), QStringLiteral("sServiceCompany"));
    };
    s.moreText = QStringLiteral("浏览更多采购合同记录>>>");
    s.errorText = QStringLiteral("访问数据现错误！");
    // The copy may still hold the sales contract refusal. Without this line a user with the
    // purchase right but not the sales right would be refused here with the wrong text.
    s.refusal.clear();
    refuseUnless(s, r, QStringLiteral("您没有察看采购合同模块权限"));
    list << s;

    s = {};
    s.group = T3Stock;
    s.title = QStringLiteral("销售应收款与开票");
    s.module = SalesReceivable;
    s.image = 162;
    s.unit = QStringLiteral(" 笔");
    s.table = QStringLiteral("tlsalebill");
    s.columns = QStringLiteral("iID,dGetmonylim,fungetmoney,sCustom,sEmSale");
    // Written as the partial index of these bills is (see the schema).
    s.where = QStringLiteral("+sHabitus='进行中' AND +fungetmoney>0");
    // Latest payment limit first. There is no moreText because WorkDeskAction::of treats a row of
    // this module as a way to the list, not to a single bill; the same holds for the deliveries
    // and the stock warning below.
    s.order = QStringLiteral("dGetmonylim DESC");
    s.rowText = [](const RowSet &rs, qsizetype i) {
        return QStringLiteral("收款期限：") + date(rs, i, QStringLiteral("dGetmonylim"), QStringLiteral("yyyy-MM-dd"))
               + QStringLiteral("：[") + money(rs, i, QStringLiteral("fungetmoney")) + QStringLiteral("]元")
               + QStringLiteral(" 对方：") + rs.text(i, QStringLiteral("sCustom")) + QStringLiteral(" 业务员：")
               + rs.text(i, QStringLiteral("sEmSale"));
    };
    s.rowImage = [today = c.today](const RowSet &rs, qsizetype i) { return lateImage(rs, i, QStringLiteral("dGetmonylim"), today); };
    s.errorText = QStringLiteral("访问数据现错误-提取销售应收款20100513-01！");
    refuseUnless(s, r, QStringLiteral("您没有察看销售应收款的权限"));
    list << s;

    s = {};
    s.group = T3Stock;
    s.title = QStringLiteral("销售应发货的记录");
    s.module = SalesToDeliver;
    s.image = 83;
    s.unit = QStringLiteral(" 笔");
    s.table = QStringLiteral("tlsalebill");
    s.columns = QStringLiteral("iID,dInPro,fprocount,fExpoprocou,sCustom,sEmSale");
    // Written as the partial index of these bills is (see the schema).
    s.where = QStringLiteral("+sHabitus='进行中' AND fprocount>fExpoprocou");
    s.order = QStringLiteral("dInPro DESC");
    s.rowText = [](const RowSet &rs, qsizetype i) {
        // The quantity still to go out: 10 ordered and 4 delivered shows 6.00. The condition above
        // lets through just bills where this difference is positive.
        const double open = rs.value(i, QStringLiteral("fprocount")).toDouble() - rs.value(i, QStringLiteral("fExpoprocou")).toDouble();
        return QStringLiteral("交货期限：") + date(rs, i, QStringLiteral("dInPro"), QStringLiteral("yyyy-MM-dd"))
               + QStringLiteral("：未出库数量[") + QString::number(open, 'f', 2) + QStringLiteral("]") + QStringLiteral(" 对方：")
               + rs.text(i, QStringLiteral("sCustom")) + QStringLiteral(" 业务员：") + rs.text(i, QStringLiteral("sEmSale"));
    };
    // A delivery limit of today already counts as late, as for the payments.
    s.rowImage = [today = c.today](const RowSet &rs, qsizetype i) { return lateImage(rs, i, QStringLiteral("dInPro"), today); };
    s.errorText = QStringLiteral("访问数据现错误-提取销售应发货20100611-04！");
    refuseUnless(s, r, QStringLiteral("您没有察看销售应发货的权限"));
    list << s;

    s = {};
    s.group = T3Stock;
    s.title = QStringLiteral("产品库存不足预警");
    s.module = StockWarning;
    s.image = 145;
    s.unit = QStringLiteral(" 笔");
    s.table = QStringLiteral("qvhproductinfo");
    s.columns = QStringLiteral("iID,fwhnow,sNo,sName,specif,sSortName");
    // A minimum of -1 takes a product out of the warning. Stock equal to the minimum is already
    // listed: with a minimum of 5, a stock of 5 appears and 6 does not.
    s.where = QStringLiteral("fwhmin<>-1 AND fwhnow<=fwhmin AND sReserve2<>'已停销'");
    s.order = QStringLiteral("fwhnow ASC");
    s.rowText = [](const RowSet &rs, qsizetype i) {
        return QStringLiteral("库存量：") + QString::number(rs.value(i, QStringLiteral("fwhnow")).toDouble(), 'f', 1)
               + QStringLiteral(" ") + rs.text(i, QStringLiteral("sNo")) + QStringLiteral(" ") + rs.text(i, QStringLiteral("sName"))
               + QStringLiteral(" ") + rs.text(i, QStringLiteral("specif")) + QStringLiteral(" 所属仓库：")
               + rs.text(i, QStringLiteral("sSortName"));
    };
    // Sets apart the products that have run out: 0 or a negative stock gives 45, while 0.5 is low
    // but gives -1.
    s.rowImage = [](const RowSet &rs, qsizetype i) { return rs.value(i, QStringLiteral("fwhnow")).toDouble() <= 0 ? 45 : -1; };
    s.errorText = QStringLiteral("访问数据现错误-库存下限预警20100612-01！");
    refuseUnless(s, r, QStringLiteral("您没有察看产品库存警戒权限"));
    list << s;

    // The definition comes from the shared builder; the group, the module number and the title are
    // what this side chooses. As above, 0 stands in for the module without the right.
    list << openServiceOrders(T4Service, r.may(ServiceOrder) ? int(ServiceOrder) : 0, QStringLiteral("受理中的服务单"), c);

    s = {};
    s.group = T5Supervision;
    s.title = QStringLiteral("今日所有已联系客户");
    s.module = r.may(Customer) ? int(Customer) : 0;
    s.image = 155;
    s.unit = QStringLiteral(" 个");
    s.table = QStringLiteral("tlcustomercom");
    s.columns = QStringLiteral("iID,sName,sMainlm,sResponPeople");
    // The counterpart of the first section: here dReserve2 lies within the chosen day, so a
    // customer contacted that day is found whether or not the contact was planned.
    s.where = QStringLiteral("dReserve2>=:d AND dReserve2<:d1");
    s.params = day;
    s.order = QStringLiteral("dReserve2 DESC");
    s.rowText = [](const RowSet &rs, qsizetype i) {
        return withSalesman(QStringLiteral("已联系：") + rs.text(i, QStringLiteral("sName")) + QStringLiteral(" 联系人：")
                                + rs.text(i, QStringLiteral("sMainlm")),
                            rs, i, QStringLiteral("sResponPeople"));
    };
    s.moreText = QStringLiteral("浏览更多客户记录>>>");
    s.errorText = QStringLiteral("访问数据现错误-提取所有已联系客户20100903-01！");
    list << s;

    s = {};
    s.group = T5Supervision;
    s.title = QStringLiteral("今日所有的新增客户");
    s.module = r.may(Customer) ? int(Customer) : 0;
    s.image = 155;
    s.unit = QStringLiteral(" 个");
    s.table = QStringLiteral("tlcustomercom");
    s.columns = partnerColumns;
    s.where = QStringLiteral("dDate>=:d AND dDate<:d1");
    s.params = day;
    s.order = QStringLiteral("dDate DESC");
    s.rowText = teamPartnerRow;
    s.moreText = QStringLiteral("浏览更多客户记录>>>");
    s.errorText = QStringLiteral("访问数据现错误-提取所有新客户20100611-01！");
    list << s;

    // Continues from the new customers without a reset, so columns, condition, day parameters,
    // order and row text are shared and tlsalecustom has to offer the same columns. No refusal
    // needs clearing, since the section before sets none.
    s.title = QStringLiteral("今日所有的新经销商");
    s.module = r.may(Dealer) ? int(Dealer) : 0;
    s.table = QStringLiteral("tlsalecustom");
    s.moreText = QStringLiteral("浏览更多经销商记录>>>");
    s.errorText = QStringLiteral("访问数据现错误-今日新增经销商记录20100611-002！");
    list << s;

    s = {};
    s.group = T5Supervision;
    s.title = QStringLiteral("今日所有的商务联系");
    s.module = r.may(BusinessContact) ? int(BusinessContact) : 0;
    s.image = 119;
    s.unit = QStringLiteral(" 项");
    s.table = QStringLiteral("tlsalebusin");
    s.columns = QStringLiteral("iID,sName,iFK7002,iFK6066,iFK6061,sRelCustom,sRelCuLm,performer");
    s.where = QStringLiteral("dBegDate>=:d AND dBegDate<:d1");
    s.params = day;
    s.order = QStringLiteral("dBegDate DESC");
    // contactRow gives the text of the contact, and the performer is added as its salesman, which
    // is why performer is selected as well.
    s.rowText = [](const RowSet &rs, qsizetype i) { return withSalesman(contactRow(rs, i), rs, i, QStringLiteral("performer")); };
    s.moreText = QStringLiteral("浏览更多商务联系记录>>>");
    s.errorText = QStringLiteral("访问数据现错误-提取商务联系20100610-01！");
    list << s;

    s = {};
    s.group = T5Supervision;
    s.title = QStringLiteral("今日所有的业务日志");
    s.module = r.may(BusinessJournal) ? int(BusinessJournal) : 0;
    s.image = 122;
    s.unit = QStringLiteral(" 份");
    s.table = QStringLiteral("tlSalejournal");
    s.columns = QStringLiteral("iID,sHabitus,sName,sEmAgent");
    s.where = QStringLiteral("dDate>=:d AND dDate<:d1");
    s.params = day;
    s.order = QStringLiteral("dDate DESC");
    s.rowText = [](const RowSet &rs, qsizetype i) {
        return withSalesman(rs.text(i, QStringLiteral("sHabitus")) + QStringLiteral(" ") + rs.text(i, QStringLiteral("sName")), rs, i,
                            QStringLiteral("sEmAgent"));
    };
    // No moreText here either: in the team tree a journal row leads to the journal list through
    // WorkDeskAction::of.
    s.listsAll = true;
    s.errorText = QStringLiteral("访问数据现错误-今日我的业务日志100521-003！");
    list << s;

    // The customer resources, only with the group of their own.
    const int resources = r.may(Customer) ? r.customers() : 0;
    // protectDays goes in twice, for the title and for the limit, so the two agree: 30 gives
    // "过保护期(30天未联系)". TeamOverdue is the code by which WorkDeskAction::of recognises the node and
    // opens the reassignment.
    list << overdue(T6Resources, resources, QStringLiteral("过保护期(") + QString::number(c.protectDays) + QStringLiteral("天未联系)"),
                    c.protectDays, c.today, QString(), QStringLiteral("浏览更多过保护期的>>>"), TeamOverdue,
                    QStringLiteral("访问数据现错误-我的超期未联系客户20110720-001！"));
    list << sharedPool(T6Resources, resources, TeamPool, QStringLiteral("访问数据现错误-团队共享客户20110720-001！"));
    list << neverContacted(T6Resources, resources, QStringLiteral("从未联系过的客户"), QString(), TeamNeverContacted,
                           QStringLiteral("访问数据现错误-我的超期未联系客户20110720-001！"));

    s = {};
    s.group = T6Resources;
    s.title = QStringLiteral("未分配业务员客户");
    s.module = resources;
    s.image = 155;
    s.unit = QStringLiteral(" 个");
    s.table = QStringLiteral("tlcustomercom");
    s.columns = QStringLiteral("iID,sName,sMainlm,sResponPeople");
    // A customer without salesman may have the field empty or unset;
    // written as the partial index of these customers is (see the schema).
    s.where = QStringLiteral("(+sResponPeople='' OR +sResponPeople IS NULL)");
    s.order = QStringLiteral("dDate DESC");
    s.rowText = [](const RowSet &rs, qsizetype i) {
        return withSalesman(rs.text(i, QStringLiteral("sName")) + QStringLiteral(" 联系人：") + rs.text(i, QStringLiteral("sMainlm")),
                            rs, i, QStringLiteral("sResponPeople"));
    };
    s.moreText = QStringLiteral("浏览更多未分配客户>>>");
    // WorkDeskAction::of looks this code up in its table and opens the customer reassignment in
    // mode -2 instead of the plain customer list.
    s.moreData = TeamUnassigned;
    s.errorText = QStringLiteral("访问数据现错误-团队共享客户20110720-001！");
    list << s;
    return list;
}
