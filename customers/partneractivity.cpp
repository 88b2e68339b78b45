/*
 * Reads a partner's sales history as rows of display text and words the labels above those lists.
 * Both queries take the column that links to the partner from the PartnerKind, bind the partner
 * id, and turn each result row into its id plus its cells in the order the caller shows them. A
 * failed query is reported in a dialog and through *ok, so an empty list with *ok true means that
 * there is nothing to show.
 */
#include "partneractivity.h"

#include "customermodules.h"

#include <dialogs.h>
#include <sqlquery.h>

namespace {
// Gives a NULL amount an empty cell; other values use the variant's own text conversion, with no
// fixed number of decimals.
QString plain(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}
} // namespace

QList<PartnerActivity::Row> PartnerActivity::businessContacts(const PartnerKind &kind, int partnerId, bool *ok)
{
    QList<Row> rows;
    if (ok)
        *ok = true;
    if (partnerId < 1 || !kind.valid())
        return rows;
    // The link column is joined into the text because SQL cannot bind a column name; the id is
    // bound as a value.
    SqlQuery q(QStringLiteral("SELECT iID,dBegDate,sRelCuLm,sType,sName,performer,sMemo FROM tlsalebusin WHERE ")
                  + kind.linkColumn + QStringLiteral("=:aiID ORDER BY dBegDate DESC"));
    q.bind(QStringLiteral("aiID"), partnerId);
    if (!q.open()) {
        if (ok)
            *ok = false;
        Dialogs::dbError(QStringLiteral("访问数据出现错误20100120-01！"));
        return rows;
    }
    while (q.next()) {
        Row r;
        r.id = q.integer(QStringLiteral("iID"));
        const QDateTime begin = q.dateTime(QStringLiteral("dBegDate"));
        // A row without a valid date still gets an empty first cell, otherwise the later cells
        // would move one column to the left.
        r.cells << (begin.isValid() ? begin.date().toString(QStringLiteral("yyyy-MM-dd")) : QString())
                << q.str(QStringLiteral("sRelCuLm")) << q.str(QStringLiteral("sType")) << q.str(QStringLiteral("sName"))
                << q.str(QStringLiteral("performer")) << q.str(QStringLiteral("sMemo"));
        rows << r;
    }
    return rows;
}

QString PartnerActivity::businessLabel(int count)
{
    return QStringLiteral("联系记录[") + QString::number(count) + QStringLiteral("]条");
}

QList<PartnerActivity::Row> PartnerActivity::recentQuoteLines(const PartnerKind &kind, int partnerId, int limit,
                                                              bool *more, bool *ok)
{
    QList<Row> rows;
    if (more)
        *more = false;
    if (ok)
        *ok = true;
    // Quotes are made for customers and dealers only.
    if (partnerId < 1 || (kind.module != Module::Customer && kind.module != Module::Dealer))
        return rows;
    SqlQuery q(QStringLiteral("SELECT a.iID,a.sName,a.specif,a.sunit,a.inumber,a.feachprice,a.fdisprice,"
                                 "a.frealtotalprice,a.dDate FROM tlsalchprolit AS a JOIN tlsalechance AS b "
                                 "ON a.iFK6017=b.iID WHERE b.")
                  + kind.linkColumn + QStringLiteral("=:aiID ORDER BY a.dDate DESC, a.iID DESC LIMIT :alimit"));
    q.bind(QStringLiteral("aiID"), partnerId);
    // One row beyond the limit is requested just to learn whether more exist: with limit 6 the
    // query may return 7 rows, six are kept and the seventh sets *more.
    q.bind(QStringLiteral("alimit"), limit + 1);
    if (!q.open()) {
        if (ok)
            *ok = false;
        Dialogs::dbError(QStringLiteral("访问数据出现错误20100129-01！"));
        return rows;
    }
    while (q.next()) {
        if (rows.size() == limit) {
            if (more)
                *more = true;
            break;
        }
        Row r;
        r.id = q.integer(QStringLiteral("iID"));
        const QDateTime d = q.dateTime(QStringLiteral("dDate"));
        r.cells << q.str(QStringLiteral("sName")) << q.str(QStringLiteral("specif")) << q.str(QStringLiteral("sunit"))
                << plain(q.value(QStringLiteral("inumber"))) << plain(q.value(QStringLiteral("feachprice")))
                << plain(q.value(QStringLiteral("fdisprice"))) << plain(q.value(QStringLiteral("frealtotalprice")))
                << (d.isValid() ? d.date().toString(QStringLiteral("yyyy-MM-dd")) : QString());
        rows << r;
    }
    return rows;
}

QString PartnerActivity::quoteLabel(int count, bool more)
{
    if (count == 0)
        return QStringLiteral("最近产品报价");
    // The 6 is part of the text and does not follow count, so this label fits lines read with a
    // limit of 6.
    if (more)
        return QStringLiteral("仅显示最近6个产品报价");
    return QStringLiteral("最近") + QString::number(count) + QStringLiteral("个产品报价");
}
