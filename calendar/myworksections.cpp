/*
 * Describes the "my work" tree as data: one function returns the groups, the other the sections,
 * each with its table, columns, condition, parameters, order and the functions that turn a row
 * into text. No SQL is run here; conditions carry named placeholders, and the values travel beside
 * them in params. A section points to its group through a MyGroup value, so both functions have to
 * agree on the order of the groups. The rights in the context decide each section's module and
 * each group's flag. Texts and columns must be changed together, because a row function reads by
 * column name.
 */
#include "worksections.h"

#include <coremodules.h>
#include <rowset.h>
#include <sqlident.h>
#include <sqlquery.h>

namespace {
// The values run from 0 to 5 in the order of the list in myWorkGroups. The leading number of a
// group there could not identify it, since -102 occurs twice.
enum MyGroup { G1CustomerReminders, G2FollowUp, G3Service, G4Office, G5Review, G6Resources };

const QString Customers = QStringLiteral("sName,sOringal,sMainlm");

// Gives the bounds of a half-open day: for March 31, :d is March 31 and :d1 is April 1. Conditions
// written as >= :d and < :d1 therefore catch every time of that day. The map is taken by value and
// extended, so calls can be nested: userParams(c, dayParams(c)) holds u, d and d1.
QVariantMap dayParams(const WorkSections::Context &c, QVariantMap more = {})
{
    more.insert(QStringLiteral("d"), SqlQuery::dateText(c.day));
    more.insert(QStringLiteral("d1"), SqlQuery::dateText(c.day.addDays(1)));
    return more;
}

QVariantMap userParams(const WorkSections::Context &c, QVariantMap more = {})
{
    more.insert(QStringLiteral("u"), c.userName);
    return more;
}

// The amount row of quotes and sales bills, marked when dated today or later.
WorkTree::SectionDef amountRows(WorkTree::SectionDef s, const QString &amount, const QDate &today)
{
    // The amount column is named once by the caller and used both in the column list and in the
    // row text, so the two cannot drift apart. The lambdas capture by value because they are
    // called after this function has returned.
    s.columns = QStringLiteral("iID,dDate,sCustom,sCusLM,") + amount;
    s.rowText = [amount](const RowSet &r, qsizetype i) {
        return WorkSections::date(r, i, QStringLiteral("dDate"), QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" ")
               + r.text(i, QStringLiteral("sCustom")) + QStringLiteral(" 联系人：") + r.text(i, QStringLiteral("sCusLM"))
               + QStringLiteral(" 金额：") + WorkSections::money(r, i, amount) + QStringLiteral("元");
    };
    // With June 10 as today, a row dated June 10 or June 12 gets 119 and one dated June 9 gets -1.
    // A missing or unreadable date also gets -1.
    s.rowImage = [today](const RowSet &r, qsizetype i) {
        const QDateTime d = r.dateTime(i, QStringLiteral("dDate"));
        return d.isValid() && d.date() >= today ? 119 : -1;
    };
    return s;
}

// Shared by the sales and purchase contracts, which differ only in the caption and column of the
// other party. A section using it has to select shabitus, fMoney, dBeginDate, dEndDate and that
// party column.
QString contractRow(const RowSet &r, qsizetype i, const QString &partyCaption, const QString &party)
{
    return r.text(i, QStringLiteral("shabitus")) + partyCaption + r.text(i, party) + QStringLiteral(" 金额：")
           + WorkSections::money(r, i, QStringLiteral("fMoney")) + QStringLiteral(" 有效期：")
           + WorkSections::date(r, i, QStringLiteral("dBeginDate"), QStringLiteral("yyyy-MM-dd")) + QStringLiteral("至")
           + WorkSections::date(r, i, QStringLiteral("dEndDate"), QStringLiteral("yyyy-MM-dd"));
}

QString announcementRow(const RowSet &r, qsizetype i)
{
    // Both marks are compared by exact text. Any other value, or an empty one, counts as unmarked,
    // and with neither mark set the line has no prefix.
    const bool urgent = r.text(i, QStringLiteral("sPri")) == QStringLiteral("紧急");
    const bool important = r.text(i, QStringLiteral("sImport")) == QStringLiteral("重要");
    QString prefix;
    if (urgent && important)
        prefix = QStringLiteral("【紧急重要公告】：");
    else if (urgent)
        prefix = QStringLiteral("【紧急公告】：");
    else if (important)
        prefix = QStringLiteral("【重要公告】：");
    return prefix + r.text(i, QStringLiteral("stitle")) + QStringLiteral(" ")
           + WorkSections::date(r, i, QStringLiteral("dDate"), QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" ")
           + r.text(i, QStringLiteral("sDeptann")) + QStringLiteral("：") + r.text(i, QStringLiteral("sEmAnn"))
           + QStringLiteral(" ") + r.text(i, QStringLiteral("shabitus"));
}
} // namespace

QList<WorkTree::GroupDef> WorkSections::myWorkGroups(const Context &c)
{
    const WorkDeskRights &r = c.rights;
    // One usable module of the four is enough; they are the modules behind the four sections filed
    // under G2FollowUp. A new section there needs its right added here.
    const bool followUp = r.salesBills() > 0 || r.quotes() > 0 || r.salesContracts() > 0 || r.purchaseContracts() > 0;
    // Every group is returned even when its flag is false, which keeps the positions in step with
    // MyGroup.
    return {
        {-100, QStringLiteral("客户提醒"), true},
        {-102, QStringLiteral("业务跟进"), followUp},
        {-102, QStringLiteral("客户服务"), r.may(Module::ServiceOrder) || r.may(Module::MyServiceOrder)},
        {-106, QStringLiteral("行政办公"), true},
        {-104, QStringLiteral("工作回顾"), true},
        {-105, QStringLiteral("客户资源"), r.customers() > 0},
    };
}

QList<WorkTree::SectionDef> WorkSections::myWorkSections(const Context &c)
{
    using namespace Module;
    const WorkDeskRights &r = c.rights;
    const int customers = r.customers();
    const int ownCustomers = r.firstUsable(MyCustomer, Customer);
    const int ownDealers = r.firstUsable(MyDealer, Dealer);
    QList<WorkTree::SectionDef> list;

    // One variable is reused for the sections filled in here. Each starts with s = {} so that no
    // image, row function or parameter leaks in from the section before it; the dealer section
    // under G5Review skips that step on purpose.
    WorkTree::SectionDef s;
    s = {};
    s.group = G1CustomerReminders;
    s.title = QStringLiteral("今日需要回访联系的客户");
    s.module = ownCustomers;
    s.image = 155;
    s.unit = QStringLiteral(" 个");
    s.table = QStringLiteral("tlcustomercom");
    s.columns = QStringLiteral("iID,") + Customers;
    // A customer is due when dReserve1 falls on the day, and drops out once dReserve2 reaches the
    // day. The IS NULL part is needed because comparing NULL with :d is never true, and customers
    // without a dReserve2 would vanish from the list.
    s.where = QStringLiteral("sResponPeople=:u AND dReserve1>=:d AND dReserve1<:d1 AND (dReserve2<:d OR dReserve2 IS NULL)");
    s.params = userParams(c, dayParams(c));
    s.order = QStringLiteral("dReserve1 DESC");
    s.rowText = partnerRow;
    s.moreText = QStringLiteral("浏览更多客户记录>>>");
    s.errorText = QStringLiteral("访问数据现错误-我的需要联系客户100127-001！");
    list << s;

    s = {};
    s.group = G1CustomerReminders;
    s.title = QStringLiteral("今日需回访联系的经销商");
    s.module = ownDealers;
    s.image = 155;
    s.unit = QStringLiteral(" 个");
    s.table = QStringLiteral("tlsalecustom");
    s.columns = QStringLiteral("iID,") + Customers;
    // There is no dReserve2 test here, unlike for customers, so a dealer stays listed for the
    // whole day.
    s.where = QStringLiteral("sResponPeople=:u AND dReserve1>=:d AND dReserve1<:d1");
    s.params = userParams(c, dayParams(c));
    s.order = QStringLiteral("dDate DESC");
    s.rowText = partnerRow;
    s.moreText = QStringLiteral("浏览更多经销商记录>>>");
    s.errorText = QStringLiteral("访问数据现错误-我的需要联系经销商100521-001！");
    list << s;

    s = {};
    s.group = G1CustomerReminders;
    s.title = QStringLiteral("我的本月过生日的联系人");
    // The customer right only switches the section on; the module it carries is the contacts
    // module, or 0 without the right.
    s.module = customers > 0 ? int(CustomerContact) : 0;
    s.image = 130;
    s.unit = QStringLiteral(" 人");
    s.table = QStringLiteral("tlcustlm");
    s.columns = QStringLiteral("iID,dtBirth,sName,sCompany,sMobel,sTel");
    // The month of the stored text "yyyy-MM-dd ...".
    s.where = QStringLiteral("sReserve1=:u AND substr(dtBirth,6,2)=:month");
    // Padded to two digits because it is compared with text: "1990-03-15" yields "03" from
    // position 6, and a bare "3" would never equal it. The year plays no part.
    s.params = userParams(c, {{QStringLiteral("month"), QStringLiteral("%1").arg(c.day.month(), 2, 10, QLatin1Char('0'))}});
    s.order = QStringLiteral("dtBirth DESC");
    s.rowText = [](const RowSet &rs, qsizetype i) {
        return QStringLiteral("生日：") + date(rs, i, QStringLiteral("dtBirth"), QStringLiteral("MM-dd")) + QStringLiteral(" ")
               + rs.text(i, QStringLiteral("sName")) + QStringLiteral(" 单位：") + rs.text(i, QStringLiteral("sCompany"))
               + QStringLiteral(" 电话：") + rs.text(i, QStringLiteral("sMobel")) + QStringLiteral(",")
               + rs.text(i, QStringLiteral("sTel"));
    };
    s.moreText = QStringLiteral("浏览更多客户联系人信息>>>");
    s.errorText = QStringLiteral("访问数据现错误！");
    list << s;

    s = {};
    s.group = G2FollowUp;
    s.title = QStringLiteral("我的进行中商机报价记录");
    s.module = r.firstUsable(MyQuote, Quote);
    s.image = 143;
    s.unit = QStringLiteral(" 笔");
    s.table = QStringLiteral("tlsalechance");
    s.where = QStringLiteral("sEmsale=:u AND shabitus='进行中'");
    s.params = userParams(c);
    s.order = QStringLiteral("dDate DESC");
    s.moreText = QStringLiteral("浏览更多商机报价>>>");
    s.errorText = QStringLiteral("访问数据现错误-工作台提取我的商机报价-03！");
    // The columns, row text and row image are still unset at this point; amountRows fills them in
    // around the amount column named here.
    list << amountRows(s, QStringLiteral("fProMoney"), c.today);

    s = {};
    s.group = G2FollowUp;
    s.title = QStringLiteral("我的进行中的销售单记录");
    s.module = r.firstUsable(MySalesBill, SalesBill);
    s.image = 143;
    s.unit = QStringLiteral(" 笔");
    s.table = QStringLiteral("tlsalebill");
    s.where = QStringLiteral("sEmSale=:u AND sHabitus='进行中'");
    s.params = userParams(c);
    s.order = QStringLiteral("dDate DESC");
    s.moreText = QStringLiteral("浏览更多销售单记录>>>");
    s.errorText = QStringLiteral("访问数据现错误-提取进行中销售单！");
    // Same row layout as the quotes, with a different amount column. The mark follows c.today, not
    // c.day, so showing another day does not move it.
    list << amountRows(s, QStringLiteral("fRealTotalMoney"), c.today);

    s = {};
    s.group = G2FollowUp;
    s.title = QStringLiteral("我的销售合同（进行中）");
    s.module = r.salesContracts();
    s.image = 143;
    s.unit = QStringLiteral(" 笔");
    s.table = QStringLiteral("tjConBaseInfo");
    s.columns = QStringLiteral("iID,shabitus,sConCompany,fMoney,dBeginDate,dEndDate");
    // The parentheses matter: AND binds tighter than OR, so without them a contract with the user
    // in sReserve1 would match in any state.
    s.where = QStringLiteral("(sReserve1=:u OR sReserve2=:u) AND shabitus='进行中'");
    s.params = userParams(c);
    s.order = QStringLiteral("dDate DESC");
    s.rowText = [](const RowSet &rs, qsizetype i) {
        return contractRow(rs, i, QStringLiteral(" 甲方:"), QStringLiteral("sConCompany"));
    };
    s.moreText = QStringLiteral("浏览更多销售合同记录>>>");
    s.errorText = QStringLiteral("访问数据现错误！");
    list << s;

    s = {};
    s.group = G2FollowUp;
    s.title = QStringLiteral("我的采购合同（进行中）");
    s.module = r.purchaseContracts();
    s.image = 143;
    s.unit = QStringLiteral(" 笔");
    s.table = QStringLiteral("tjBuyConBaseInfo");
    s.columns = QStringLiteral("iID,shabitus,sServiceCompany,fMoney,dBeginDate,dEndDate");
    // The user in sWritePeople counts here too, in addition to the two columns checked for sales
    // contracts.
    s.where = QStringLiteral("(sWritePeople=:u OR sReserve1=:u OR sReserve2=:u) AND shabitus='进行中'");
    s.params = userParams(c);
    s.order = QStringLiteral("dDate DESC");
    s.rowText = [](const RowSet &rs, qsizetype i) {
        return contractRow(rs, i, QStringLiteral(" 乙方:"), QStringLiteral("sServiceCompany"));
    };
    s.moreText = QStringLiteral("浏览更多采购合同记录>>>");
    s.errorText = QStringLiteral("访问数据现错误！");
    list << s;

    list << openServiceOrders(G3Service, r.firstUsable(MyServiceOrder, ServiceOrder), QStringLiteral("我的受理中的服务单记录"), c);

    s = {};
    s.group = G4Office;
    s.title = QStringLiteral("我的等待审核的呈批文件");
    s.module = r.may(MyApprovalDocument) ? int(MyApprovalDocument) : 0;
    s.image = 163;
    s.unit = QStringLiteral(" 份");
    s.table = QStringLiteral("tloffercondoc");
    s.columns = QStringLiteral("iID,sHabitus,sName,sLMoffer,smidstconlm,sLmConfirm,dDate");
    // Any state but "已终审" counts as waiting, and the user may stand in any of four columns.
    // slastConLm is tested but not selected, because the row text does not show it.
    s.where = QStringLiteral("sHabitus<>'已终审' AND (sLMoffer=:du OR sLmConfirm=:du OR smidstconlm=:du OR slastConLm=:du)");
    // These columns are compared with userDbName rather than userName, so userParams does not fit
    // and the placeholder has its own name.
    s.params = {{QStringLiteral("du"), c.userDbName}};
    s.order = QStringLiteral("dDate DESC");
    s.rowText = [](const RowSet &rs, qsizetype i) {
        return QStringLiteral("[") + rs.text(i, QStringLiteral("sHabitus")) + QStringLiteral("]") + rs.text(i, QStringLiteral("sName"))
               + QStringLiteral(" 呈批人：") + rs.text(i, QStringLiteral("sLMoffer")) + QStringLiteral(" 初审人：")
               + rs.text(i, QStringLiteral("smidstconlm")) + QStringLiteral(" 终审人：") + rs.text(i, QStringLiteral("sLmConfirm"))
               + QStringLiteral(" ") + date(rs, i, QStringLiteral("dDate"), QStringLiteral("yyyy-MM-dd"));
    };
    s.moreText = QStringLiteral("浏览更多待审批文件>>>");
    s.errorText = QStringLiteral("访问数据现错误！");
    list << s;

    s = {};
    s.group = G4Office;
    s.title = QStringLiteral("最近20天发布的公告信息");
    s.module = r.may(Announcement) ? int(Announcement) : 0;
    s.image = 144;
    s.unit = QStringLiteral(" 份");
    s.table = QStringLiteral("tlannounce");
    s.columns = QStringLiteral("iID,sPri,sImport,stitle,dDate,sDeptann,sEmAnn,shabitus");
    s.where = QStringLiteral("dDate>=:from");
    // Counted back from the shown day: June 30 gives June 10. There is no upper bound, so
    // announcements dated after that day are listed as well.
    s.params = {{QStringLiteral("from"), SqlQuery::dateText(c.day.addDays(-20))}};
    s.order = QStringLiteral("iID DESC");
    s.rowText = announcementRow;
    s.rowImage = [](const RowSet &, qsizetype) { return 51; };
    s.rowSelectedImage = 66;
    s.moreText = QStringLiteral("浏览更多的内部公告>>>");
    s.errorText = QStringLiteral("访问数据现错误-提供公告20100610-02！");
    list << s;

    s = {};
    s.group = G5Review;
    s.title = QStringLiteral("今日由我已联系过的客户");
    s.module = customers;
    s.image = 155;
    s.unit = QStringLiteral(" 个");
    s.table = QStringLiteral("tlcustomercom");
    s.columns = QStringLiteral("iID,sName,sMainlm");
    // The counterpart of the first reminder section: a customer whose dReserve2 is set to the day
    // leaves that list and appears here. Rows with a NULL dReserve2 fail both comparisons.
    s.where = QStringLiteral("sResponPeople=:u AND dReserve2>=:d AND dReserve2<:d1");
    s.params = userParams(c, dayParams(c));
    s.order = QStringLiteral("dReserve2 DESC");
    s.rowText = [](const RowSet &rs, qsizetype i) {
        return QStringLiteral("已联系：") + rs.text(i, QStringLiteral("sName")) + QStringLiteral(" 联系人：")
               + rs.text(i, QStringLiteral("sMainlm"));
    };
    s.moreText = QStringLiteral("浏览更多客户记录>>>");
    s.errorText = QStringLiteral("访问数据现错误！");
    list << s;

    s = {};
    s.group = G5Review;
    s.title = QStringLiteral("今日由我新增的客户记录");
    s.module = customers;
    s.image = 155;
    s.unit = QStringLiteral(" 个");
    s.table = QStringLiteral("tlcustomercom");
    s.columns = QStringLiteral("iID,") + Customers;
    // salesmanByDate receives the placeholder as text, so ":u" has to match the key that
    // userParams sets. The day range on dDate is added after it.
    s.where = salesmanByDate(QStringLiteral(":u")) + QStringLiteral(" AND dDate>=:d AND dDate<:d1");
    s.params = userParams(c, dayParams(c));
    s.order = QStringLiteral("dDate DESC");
    s.rowText = partnerRow;
    s.moreText = QStringLiteral("浏览更多客户记录>>>");
    s.errorText = QStringLiteral("访问数据现错误！");
    list << s;

    // s is not reset here: the group, image, unit, columns, condition, parameters, order and row
    // text of the customer section above carry over. A change to any of these there also changes
    // the dealers, and tlsalecustom must have the columns they name.
    s.title = QStringLiteral("今日由我新增经销商记录");
    s.module = ownDealers;
    s.table = QStringLiteral("tlsalecustom");
    s.moreText = QStringLiteral("浏览更多经销商记录>>>");
    s.errorText = QStringLiteral("访问数据现错误-今日由我新增经销商记录100521-001！");
    list << s;

    s = {};
    s.group = G5Review;
    s.title = QStringLiteral("今日由我执行的商务联系");
    s.module = r.businessContacts();
    s.image = 119;
    s.unit = QStringLiteral(" 项");
    s.table = QStringLiteral("tlsalebusin");
    s.columns = QStringLiteral("iID,sName,iFK7002,iFK6066,iFK6061,sRelCustom,sRelCuLm");
    s.where = QStringLiteral("performer=:u AND dBegDate>=:d AND dBegDate<:d1");
    s.params = userParams(c, dayParams(c));
    s.order = QStringLiteral("dBegDate DESC");
    s.rowText = contactRow;
    s.moreText = QStringLiteral("浏览更多商务联系记录>>>");
    s.errorText = QStringLiteral("访问数据现错误-提取商务联系20100610-01！");
    list << s;

    s = {};
    s.group = G5Review;
    s.title = QStringLiteral("今日  我的业务工作日志");
    s.module = r.may(MyBusinessJournal) ? int(MyBusinessJournal) : 0;
    s.image = 122;
    s.unit = QStringLiteral(" 份");
    s.table = QStringLiteral("tlSalejournal");
    s.columns = QStringLiteral("iID,sHabitus,sName");
    s.where = QStringLiteral("sEmAgent=:u AND dDate>=:d AND dDate<:d1");
    s.params = userParams(c, dayParams(c));
    s.order = QStringLiteral("dDate DESC");
    s.rowText = [](const RowSet &rs, qsizetype i) {
        return rs.text(i, QStringLiteral("sHabitus")) + QStringLiteral(" ") + rs.text(i, QStringLiteral("sName"));
    };
    // The only section filled in here that sets listsAll, and the only one without a moreText.
    s.listsAll = true;
    s.errorText = QStringLiteral("访问数据现错误-今日我的业务日志100521-003！");
    list << s;

    // The last three sections come from helpers and do not use s. They all take the customer
    // module, and each passes its own constant (OwnPool, OwnNeverContacted, OwnOverdue).
    list << sharedPool(G6Resources, customers, OwnPool, QStringLiteral("访问数据现错误-团队共享客户20110719-001！"));
    list << neverContacted(G6Resources, customers, QStringLiteral("从未联系的客户数"), c.userName, OwnNeverContacted,
                           QStringLiteral("访问数据现错误-我的超期未联系客户20110719-001！"));
    // alertDays goes in twice, as part of the title and as the limit, so the caption shows the
    // number that is applied: 30 gives "过警戒期(30天未联系)". The day passed along is c.today, not the
    // shown day.
    list << overdue(G6Resources, customers, QStringLiteral("过警戒期(") + QString::number(c.alertDays) + QStringLiteral("天未联系)"),
                    c.alertDays, c.today, c.userName, QStringLiteral("浏览更多超期客户>>>"), OwnOverdue,
                    QStringLiteral("访问数据现错误-我的超期未联系客户20110719-001！"));
    return list;
}
