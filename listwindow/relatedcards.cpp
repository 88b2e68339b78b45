/*
 * Reads the cards of the related-records panel from the database and picks the colours of their
 * headers. Both loaders empty the list they are given, bind the record's id and turn each row into
 * a card of four text lines, in the order RelatedCardLayout takes them. Both splice the module
 * number into the name of the link column, and the person loader also takes its table from the
 * module's traits.
 */
#include "relatedcards.h"

#include <moduletraitsregistry.h>
#include <partnerfamily.h>
#include <sqlquery.h>

namespace {
// The low byte is red and the high one blue, the reverse of the usual 0xRRGGBB: 0x69CCFF becomes
// red 255, green 204, blue 105.
QColor bgr(unsigned v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }
}

QString RelatedCards::daysText(const QDateTime &when, const QDate &today)
{
    // By calendar days: a contact stored for today (often at 00:00) is
    // today's, not "1天前".
    const qint64 ahead = today.daysTo(when.date());
    // Zero means the same day, but also an invalid date, for which daysTo() gives 0. Seen from 10
    // May, 7 May gives -3 and so "3天前".
    if (ahead < 0)
        return QString::number(-ahead) + QStringLiteral("天前");
    if (ahead > 0)
        return QString::number(ahead) + QStringLiteral("天后");
    return QStringLiteral("今天");
}

bool RelatedCards::loadContactCards(int id, int moduleNo, const QDate &today, QList<Card> &out)
{
    out.clear();
    if (id <= 0)
        return true;
    SqlQuery q(QStringLiteral("SELECT iID,sName,dBegDate,sType,performer,sRelCustom,sRelCuLm,sMemo,sHabitus "
                                 "FROM tlsalebusin WHERE iFK%1=:aId ORDER BY dBegDate DESC")
                      .arg(moduleNo));
    q.bind(QStringLiteral("aId"), id);
    if (!q.open())
        return false;
    while (q.next()) {
        const QDateTime begin = q.dateTime(QStringLiteral("dBegDate"));
        Card c;
        c.id = q.integer(QStringLiteral("iID"));
        c.lines << daysText(begin, today) + QStringLiteral("：") + q.str(QStringLiteral("sName"))
                << begin.toString(QStringLiteral("yyyy-MM-dd hh:mm")) + QLatin1Char(' ') + q.str(QStringLiteral("sType"))
                       + QStringLiteral(" [") + q.str(QStringLiteral("sHabitus")) + QLatin1Char(']')
                << QStringLiteral("  单位：") + q.str(QStringLiteral("sRelCustom")) + QStringLiteral(" 联系人：")
                       + q.str(QStringLiteral("sRelCuLm"))
                << q.str(QStringLiteral("sMemo"));
        out << c;
    }
    return true;
}

QString RelatedCards::personTable(int moduleNo)
{
    return ModuleTraitsRegistry::get(moduleNo).List.ContactTable;
}

bool RelatedCards::loadPersonCards(int id, int moduleNo, QList<Card> &out)
{
    out.clear();
    const QString table = personTable(moduleNo);
    // A module without a contact table is no failure: the caller gets true and an empty list.
    if (id <= 0 || table.isEmpty())
        return true;
    SqlQuery q(QStringLiteral("SELECT iID,sName,sSex,sCompany,sDept,sDuty,sMobel,sTel,sFax,sMail,sICQ,dDate,sMemo "
                                 "FROM %1 WHERE iFK%2=:aId ORDER BY sDept")
                      .arg(table)
                      .arg(moduleNo));
    q.bind(QStringLiteral("aId"), id);
    if (!q.open())
        return false;
    while (q.next()) {
        Card c;
        c.id = q.integer(QStringLiteral("iID"));
        const QString sex = q.str(QStringLiteral("sSex")).trimmed();
        // Eleven spaces stand in for a blank number below, so that the mail label keeps its
        // distance.
        const QString mobile = q.str(QStringLiteral("sMobel"));
        c.lines << QStringLiteral("姓名：") + q.str(QStringLiteral("sName")) + (sex.isEmpty() ? QString() : QStringLiteral(" (") + sex + QLatin1Char(')'))
                << q.str(QStringLiteral("sDept")) + QLatin1Char(' ') + q.str(QStringLiteral("sDuty")) + QLatin1Char(' ')
                       + q.dateTime(QStringLiteral("dDate")).toString(QStringLiteral("yyyy-MM-dd"))
                << QStringLiteral("  手机：") + (mobile.trimmed().isEmpty() ? QString(11, QLatin1Char(' ')) : mobile)
                       + QStringLiteral("    邮件：") + q.str(QStringLiteral("sMail"))
                << q.str(QStringLiteral("sMemo"));
        out << c;
    }
    return true;
}

QColor RelatedCards::headerColor(const QString &text, int tabModule, bool selected)
{
    if (selected)
        return bgr(0x69CCFF);
    // The tests run in order and a later match replaces an earlier one, so a contact person's text
    // with both "男" and "女" gets the second colour. A selected card has left before this.
    QColor c = bgr(0xC0C0C0);
    if (text.contains(QStringLiteral("[进行中]")))
        c = bgr(0xFFD3B3);
    const bool person = PartnerFamily::isContact(tabModule);
    if (person && text.contains(QStringLiteral("男")))
        c = bgr(0xFFD3B3);
    if (person && text.contains(QStringLiteral("女")))
        c = bgr(0xBFE6FF);
    return c;
}
