/*
 * Reads and writes single product rows of qvhproductinfo. One column list, built from the data
 * structure version and the line mode, drives both the INSERT and the UPDATE, and the first letter
 * of a column name decides how its value is bound. Loading takes whatever columns the row has and
 * does not use that list. Saving draws an id for a new product, writes the row and commits, all
 * under one transaction guard, and hands back either the id or an error text.
 */
#include "productrecordstore.h"

#include "productidentity.h"
#include "productmodules.h"

#include <QLoggingCategory>
#include <QSqlRecord>
#include <documentnumber.h>
#include <modulecounter.h>
#include <tadoqueryex.h>
#include <transactionguard.h>

Q_LOGGING_CATEGORY(lcProductStore, "quenda.products.store")

QStringList ProductRecordStore::columns(int dataStructureVersion, int lineMode)
{
    // iID must stay first: save() skips it with mid(1) when it builds the SET pairs and binds the
    // values.
    QStringList c = {QStringLiteral("iID"), QStringLiteral("sSortNo"), QStringLiteral("sNo"),
                     QStringLiteral("sSortName"), QStringLiteral("sName"), QStringLiteral("specif"),
                     QStringLiteral("fEachPrice"), QStringLiteral("sunit"), QStringLiteral("fdisprice"),
                     QStringLiteral("sSpelling"), QStringLiteral("dDate"), QStringLiteral("sMemo"),
                     QStringLiteral("swarehouse"), QStringLiteral("sReserve1"), QStringLiteral("sReserve2"),
                     QStringLiteral("fwhmin"), QStringLiteral("fwhmax"), QStringLiteral("fwhnow"),
                     QStringLiteral("fReserve1")};
    // Version 1008 still gives the 19 base columns; 1009 adds sSelf1 to sSelf10, making 29, or 38
    // with extended lines.
    if (dataStructureVersion > 1008) {
        for (int i = 1; i <= 10; ++i)
            c << QStringLiteral("sSelf%1").arg(i);
    }
    if (lineMode == ProductModules::ExtendedLines)
        c << QStringList{QStringLiteral("smodel"), QStringLiteral("sBarcode"), QStringLiteral("sSize"),
                         QStringLiteral("scomponent"), QStringLiteral("sColor"), QStringLiteral("splace"),
                         QStringLiteral("sfactory"), QStringLiteral("sBatchNo"), QStringLiteral("svalidity")};
    return c;
}

// A new column starting with a small f is bound as a double by save(), so a text column must not
// be named that way.
bool ProductRecordStore::isNumber(const QString &column)
{
    return column.startsWith(QLatin1Char('f'));
}

QVariantMap ProductRecordStore::load(qint64 id, bool *ok)
{
    QVariantMap row;
    TADOQueryEx q(QStringLiteral("SELECT * FROM qvhproductinfo WHERE iID=:aiID"));
    q.bind(QStringLiteral("aiID"), id);
    const bool opened = q.open();
    if (!opened)
        qCWarning(lcProductStore).noquote() << "product not read:" << q.sql() << "--" << q.lastError();
    // The map is empty both when the query fails and when no row has this id; only ok tells the
    // two apart.
    if (ok)
        *ok = opened;
    if (!opened || !q.next())
        return row;
    const QSqlRecord r = q.query().record();
    for (int i = 0; i < r.count(); ++i)
        row.insert(r.fieldName(i), q.value(i));
    return row;
}

// An id of 0 or less inserts. An update writes every listed column, so one missing from values
// becomes 0, empty text or, for dDate, today; pass the full set.
ProductRecordStore::Result ProductRecordStore::save(qint64 id, QVariantMap values, int dataStructureVersion,
                                                    int lineMode, const QDate &today)
{
    Result r;
    ProductIdentity::ensureModeIndex(lineMode);
    TransactionGuard guard;
    const QStringList cols = columns(dataStructureVersion, lineMode);
    const bool insert = id <= 0;
    if (insert) {
        const int next = ModuleCounter::next(ProductModules::Products);
        if (next <= 0) {
            r.error = QStringLiteral("no product counter");
            return r;
        }
        id = next;
        // A number typed by the user is kept; a blank one is made from the new id, so the id must
        // be drawn first. Only the local copy of values gets it.
        if (values.value(QStringLiteral("sNo")).toString().trimmed().isEmpty())
            values.insert(QStringLiteral("sNo"),
                          DocumentNumber::make(QStringLiteral("CP"), ProductModules::Products, DocumentNumber::ShortDate,
                                               id, today));
    }
    QString sql;
    if (insert) {
        QStringList params;
        for (const QString &c : cols)
            params << QStringLiteral(":a") + c;
        sql = QStringLiteral("INSERT INTO qvhproductinfo (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
    } else {
        QStringList pairs;
        for (const QString &c : cols.mid(1))
            pairs << c + QStringLiteral("=:a") + c;
        sql = QStringLiteral("UPDATE qvhproductinfo SET %1 WHERE iID=:aiID").arg(pairs.join(QLatin1Char(',')));
    }
    TADOQueryEx q(sql);
    q.bind(QStringLiteral("aiID"), id);
    for (const QString &c : cols.mid(1)) {
        const QVariant v = values.value(c);
        if (isNumber(c))
            q.bind(QStringLiteral("a") + c, v.toDouble());
        else if (c == QLatin1String("dDate"))
            q.bind(QStringLiteral("a") + c, TADOQueryEx::dateText(v.toDateTime().isValid() ? v.toDateTime()
                                                                                          : QDateTime(today, QTime(0, 0))));
        else
            q.bind(QStringLiteral("a") + c, v.toString().trimmed());
    }
    // The order matters: commit is reached only after the statement ran and, for an update, hit
    // exactly one row.
    if (!q.exec() || (!insert && q.numRowsAffected() != 1) || !guard.commit()) {
        r.error = q.lastError().isEmpty() ? QStringLiteral("no row written") : q.lastError();
        qCWarning(lcProductStore).noquote() << "product not saved:" << q.sql() << "--" << r.error;
        return r;
    }
    r.ok = true;
    r.id = id;
    return r;
}
