/*
 * Runs a built query and collects its first column as integers. When the driver's handle is an
 * sqlite3 pointer, the statement is prepared, bound by bindAll and stepped on that handle;
 * otherwise TADOQueryEx runs it. The list is cleared first, and after a failed scan it may still
 * hold the rows read before the error.
 */
#include "listkeyscanner.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <QVariantMap>
#include <sqlite3.h>
#include <tadoqueryex.h>

namespace {
bool bindAll(sqlite3_stmt *st, const QVariantMap &params)
{
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const int i = sqlite3_bind_parameter_index(st, (QLatin1Char(':') + it.key()).toUtf8().constData());
        // Index 0 means the SQL has no such placeholder, so surplus parameters are skipped.
        if (i == 0)
            continue;
        const QVariant &v = it.value();
        int rc = SQLITE_OK;
        if (v.isNull())
            rc = sqlite3_bind_null(st, i);
        else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            rc = sqlite3_bind_int64(st, i, v.toLongLong());
        else if (v.typeId() == QMetaType::Double)
            rc = sqlite3_bind_double(st, i, v.toDouble());
        else {
            const QByteArray t = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, since t is gone before the statement is
            // stepped.
            rc = sqlite3_bind_text(st, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}
} // namespace

bool ListKeyScanner::scan(const BuiltQuery &q, QList<int> &keys)
{
    keys.clear();
    if (!q.ok())
        return false;
    const QVariant handle = QSqlDatabase::database().driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        TADOQueryEx x(q.sql);
        for (auto it = q.params.cbegin(); it != q.params.cend(); ++it)
            x.bind(it.key(), it.value());
        if (!x.open())
            return false;
        while (x.next())
            keys << x.value(0).toInt();
        return true;
    }
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.data());
    sqlite3_stmt *st = nullptr;
    const QByteArray sql = q.sql.toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK)
        return false;
    bool ok = bindAll(st, q.params);
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite3_step(st)) == SQLITE_ROW)
        keys << sqlite3_column_int(st, 0);
    // The loop stops at any result but a row; SQLITE_DONE alone tells a complete scan from an
    // error halfway.
    ok = ok && rc == SQLITE_DONE;
    sqlite3_finalize(st);
    return ok;
}
