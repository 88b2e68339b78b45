#pragma once
#include "listquerybuilder.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

// The work behind the list window's tools menu, without widgets: envelope
// texts of partners and of a period's sales bills, the margin
// recomputation of sales bills, and e-mail addresses and mailto links.
class ListTools
{
public:
    // Lines of the text print window start with this indent.
    static const QString Indent;

    // Whether the list shows a column (ColumnList "*" shows all; names are
    // compared upper-cased, as whole names).
    static bool shows(const QString &columnList, const QString &column);
    // "城市：" + city, or "省市：" + province when both are shown and equal.
    static QString placeLine(const QString &columnList, const QString &province, const QString &city);
    // One partner's envelope; row keys are upper-cased column names.
    static QStringList partnerEnvelope(const QString &columnList, const QVariantMap &row);
    // The head and one bill's envelope of the sales-bill envelopes. The
    // period is half-open: the head names the day after its end.
    static QStringList salesEnvelopeHead(const QDate &begin, const QDate &end);
    static QStringList salesEnvelope(const QString &columnList, const QVariantMap &row, const QString &extraLine);
    // The bills of the period with their customers' addresses, within the
    // group's category and, when owner is given, the owner's bills only.
    static BuiltQuery salesEnvelopeQuery(const QDate &begin, const QDate &end, const QString &grantedPrefix,
                                         const QString &owner);
    // Rows of a statement as maps keyed by upper-cased column names; false
    // after a database error.
    static bool readRows(const BuiltQuery &q, QList<QVariantMap> &rows);

    // margin := real total - cost on every sales bill the user may edit:
    // within the group's category and, when owner is given, his own bills.
    // The number of bills changed, -1 after a database error.
    static int recomputeMargins(const QString &grantedPrefix, const QString &owner);

    // The address column of a module's table ("sMail" for contacts).
    static QString mailColumn(int moduleNo);
    // The record's name and address; false after a database error.
    static bool readMail(const QString &table, int id, int moduleNo, QString *name, QString *address);
    // "mailto:" + addresses with the subject and body, every part encoded.
    static QUrl mailUrl(const QString &addresses, const QString &subject, const QString &userName);
};
