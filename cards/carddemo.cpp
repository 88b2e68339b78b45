/*
 * Writes three sample cards, each with a contact person, into an empty tComs table. fill() counts
 * the rows first, then turns each DemoCard entry into a CardRecord and a CardContact and hands
 * both to CardStore::save(), stopping at the first failure.
 */
#include "carddemo.h"

#include "cardstore.h"

#include <chinesepinyin.h>
#include <clock.h>
#include <sqlquery.h>

namespace {
struct DemoCard
{
    const char *name, *company, *province, *city, *sortNo, *sortName;
    const char *tel, *fax, *address, *postcode, *web;
    const char *sex, *dept, *duty, *mobile, *mail;
};
} // namespace

bool CardDemo::fill(QString *error)
{
    // Only an empty folder gets the demonstration: cards a user made stay
    // as they are.
    bool ok = false;
    const int rows = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tComs"), {}, &ok).toInt();
    // Two cases share this exit: a failed count returns false with a message, and a folder that
    // already has rows returns true without a write.
    if (!ok || rows > 0) {
        if (!ok && error)
            *error = QStringLiteral("tComs is not readable");
        return ok;
    }
    static const DemoCard cards[] = {
        {"陈建国", "上海瑞丰科技有限公司", "上海", "上海", "0001", "客户名片", "021-64781234", "021-64781235",
         "上海市徐汇区漕宝路88号", "200235", "www.ruifeng-tech.cn", "男", "采购部", "采购经理", "13916258841",
         "chenjg@ruifeng-tech.cn"},
        {"刘晓燕", "北京博远办公设备有限公司", "北京", "北京", "0002", "供应商名片", "010-82563311", "010-82563312",
         "北京市海淀区中关村南大街12号", "100081", "www.boyuan-office.com", "女", "销售部", "销售代表", "13701123456",
         "liuxy@boyuan-office.com"},
        {"孙海涛", "杭州信达电子有限公司", "浙江", "杭州", "0003", "同行朋友", "0571-88126677", "",
         "杭州市西湖区文三路259号", "310012", "", "男", "市场部", "市场总监", "13588012233", "sunht@xinda-e.com"},
    };
    const QDate today = Clock::today();
    const QString user = QStringLiteral("admin");
    // Both records are built afresh in each pass, so the items and contact values of one card
    // cannot carry over to the next.
    for (const DemoCard &d : cards) {
        CardRecord card;
        card.name = QString::fromUtf8(d.name);
        card.company = QString::fromUtf8(d.company);
        card.country = QStringLiteral("中国");
        card.province = QString::fromUtf8(d.province);
        card.city = QString::fromUtf8(d.city);
        card.sortNo = QString::fromUtf8(d.sortNo);
        card.sortName = QString::fromUtf8(d.sortName);
        // The rows a new card offers, those with a value kept.
        const std::pair<const char *, const char *> items[] = {
            {"电话:", d.tel}, {"传真:", d.fax}, {"地址:", d.address}, {"邮编:", d.postcode}, {"网址:", d.web}};
        // An empty string in the table drops the item: the third card has neither fax nor web
        // address, so it gets three rows instead of five.
        for (const auto &[label, value] : items)
            if (*value)
                card.items << CardItem{QString::fromUtf8(label), QString::fromUtf8(value)};
        CardContact contact;
        contact.name = card.name;
        contact.pinyin = ChinesePinyin::PinyinInitials(contact.name);
        contact.sex = QString::fromUtf8(d.sex);
        contact.dept = QString::fromUtf8(d.dept);
        contact.duty = QString::fromUtf8(d.duty);
        contact.tel = QString::fromUtf8(d.tel);
        contact.mobile = QString::fromUtf8(d.mobile);
        contact.mail = QString::fromUtf8(d.mail);
        contact.addr = QString::fromUtf8(d.address);
        contact.code = QString::fromUtf8(d.postcode);
        const StoreResult r = CardStore::save(card, contact, user, today);
        if (!r.ok()) {
            // The caller may pass no error pointer, and the store may fail without a text; then a
            // message naming the card is used.
            if (error)
                *error = r.error.isEmpty() ? QStringLiteral("card %1 was not written").arg(card.name) : r.error;
            return false;
        }
    }
    return true;
}
