#include "serviceschema.h"

#include <QFile>
#include <dbconnection.h>
#include <schemainstaller.h>
#include <sqlquery.h>
#include <textscrambler.h>
#include <transactionguard.h>

namespace ServiceSchema {

namespace {
// Runs the statements of a script of the service library, all or none.
bool runScript(const QString &name, QString *error)
{
    QFile f(QStringLiteral(":/service/") + name);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read ") + name;
        return false;
    }
    const QStringList statements = SchemaInstaller::splitStatements(QString::fromUtf8(f.readAll()));
    // Inside the first start's transaction the guard joins it; on an older
    // file the script's rows come all together or not at all.
    TransactionGuard tx;
    for (const QString &sql : statements) {
        QString why;
        if (!SqlQuery::run(sql, {}, &why)) {
            if (error)
                *error = name + QStringLiteral(": ") + why;
            return false;
        }
    }
    return tx.commit();
}
} // namespace

bool ensureTables(QString *error)
{
    return runScript(QStringLiteral("servicetables.sql"), error);
}

bool ensureCatalogue(QString *error)
{
    bool ok = false;
    const QVariant present =
        SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM TllMyTable_f WHERE iSerNo=6012"), {}, &ok);
    if (!ok) {
        if (error)
            *error = QStringLiteral("the module catalogue cannot be read");
        return false;
    }
    if (present.toInt() > 0)
        return true;
    // Catalogue texts are stored scrambled, as the first start stores them.
    DbConnection::registerTextFunction(QStringLiteral("qv_scramble"), [](const QString &t) {
        return TextScrambler::scramble(t, TextScrambler::CatalogueKey);
    });
    return runScript(QStringLiteral("servicecatalogue.sql"), error);
}

bool seedDemonstration(QString *error)
{
    // The windows may be registered more than once (the step then stands
    // twice): the records come once.
    bool ok = false;
    const int orders = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlserforcust"), {}, &ok).toInt();
    if (!ok) {
        if (error)
            *error = QStringLiteral("the service orders cannot be read");
        return false;
    }
    return orders > 0 || runScript(QStringLiteral("servicedemo.sql"), error);
}

} // namespace ServiceSchema
