#include "serviceschema.h"

#include <QFile>
#include <schemainstaller.h>
#include <sqlquery.h>
#include <transactionguard.h>

namespace ServiceSchema {

bool ensureTables(QString *error)
{
    QFile f(QStringLiteral(":/service/servicetables.sql"));
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read the service tables' script");
        return false;
    }
    const QStringList statements = SchemaInstaller::splitStatements(QString::fromUtf8(f.readAll()));
    // Inside the first start's transaction the guard joins it; on an older
    // file the tables come all together or not at all.
    TransactionGuard tx;
    for (const QString &sql : statements) {
        QString why;
        if (!SqlQuery::run(sql, {}, &why)) {
            if (error)
                *error = why;
            return false;
        }
    }
    return tx.commit();
}

} // namespace ServiceSchema
