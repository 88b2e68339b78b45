/*
 * Builds a receiver list in one of two ways: pair matches given ids to names by their position,
 * and resolve starts from names alone and looks up each id. Both begin by clearing the results of
 * the previous call, and both leave the receiver list empty when they fail, with the reason in
 * error(). splitNames serves both, so they read separators alike.
 */
#include "memoreceivers.h"

#include <QRegularExpression>
#include <sqlquery.h>

QStringList MemoReceivers::splitNames(const QString &names)
{
    QStringList out;
    for (const QString &n : names.split(QRegularExpression(QStringLiteral("[,;]"))))
        out << n.trimmed();
    // Only trailing empty entries go; inner ones stay to hold their position. "A,,B;" gives "A",
    // "" and "B".
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

int MemoReceivers::userId(const QString &name)
{
    bool ok = false;
    const QVariant v = SqlQuery::scalar(QStringLiteral("SELECT MAX(iUserID) FROM tllSysUser WHERE sUserName=:n"),
                                           {{QStringLiteral("n"), name}}, &ok);
    // MAX over no rows yields NULL, not an empty result, hence the isNull test. A failed query
    // gives -1 too.
    return ok && !v.isNull() ? v.toInt() : -1;
}

QString MemoReceivers::userName(int id)
{
    return SqlQuery::scalar(QStringLiteral("SELECT sUserName FROM tllSysUser WHERE iUserID=:i"),
                               {{QStringLiteral("i"), id}})
        .toString();
}

bool MemoReceivers::pair(const QString &ids, const QString &names)
{
    m_receivers.clear();
    m_unknown.clear();
    m_error.clear();
    QChar sep;
    // A comma wins over a semicolon, so "1;2,3" splits into "1;2" and "3" and is refused at the
    // first entry.
    if (ids.contains(QLatin1Char(',')))
        sep = QLatin1Char(',');
    else if (ids.contains(QLatin1Char(';')))
        sep = QLatin1Char(';');
    const QStringList idList = sep.isNull() ? QStringList{ids} : ids.split(sep);
    const QStringList nameList = splitNames(names);
    int givenIds = 0;
    for (const QString &i : idList)
        givenIds += i.trimmed().isEmpty() ? 0 : 1;
    int givenNames = 0;
    for (const QString &n : nameList)
        givenNames += n.isEmpty() ? 0 : 1;
    // Ids "1,2" with names "A,B,C" are refused. More ids than names is accepted, and the extra
    // ones take their user names.
    if (givenIds < givenNames) {
        m_error = QStringLiteral("收件人[%1]与用户编号不对应，请重新选择收件人").arg(names.trimmed());
        return false;
    }
    // The index runs over the unfiltered lists: ids "5,,7" with names "A,,C" pair 5 with A and 7
    // with C.
    for (qsizetype i = 0; i < idList.size(); ++i) {
        const QString idText = idList.at(i).trimmed();
        if (idText.isEmpty())
            continue;
        bool isNumber = false;
        const int id = idText.toInt(&isNumber);
        if (!isNumber) {
            m_error = QStringLiteral("收件人编号[%1]不正确").arg(idText);
            m_receivers.clear();
            return false;
        }
        QString name = i < nameList.size() ? nameList.at(i) : QString();
        if (name.isEmpty())
            name = userName(id);
        m_receivers << MemoReceiver{id, name};
    }
    return true;
}

bool MemoReceivers::resolve(const QString &names)
{
    m_receivers.clear();
    m_unknown.clear();
    m_error.clear();
    for (const QString &name : splitNames(names)) {
        if (name.isEmpty())
            continue;
        const int id = userId(name);
        if (id < 0)
            m_unknown << name;
        else
            m_receivers << MemoReceiver{id, name};
    }
    // Checked after the loop so that the message lists all unknown names together.
    if (!m_unknown.isEmpty()) {
        m_error = QStringLiteral("找不到收件人[%1]，请检查收件人姓名").arg(m_unknown.join(QLatin1Char(',')));
        m_receivers.clear();
        return false;
    }
    return true;
}
