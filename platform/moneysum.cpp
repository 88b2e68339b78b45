/*
 * SQLite calls step for the rows of a group and finish at its end, and the running total lives in
 * memory SQLite keeps per group, so groups share no state. A value becomes whole cents through
 * MoneyAmount before it is added, and the total leaves as decimal text. A connection needs install
 * before SQL built with of can run on it.
 */
#include "moneysum.h"

#include "moneyamount.h"

#include <sqlite3.h>

#include <cstring>

namespace {

// SQLite's memory of an aggregate is aligned for 8 bytes, less than a
// 128-bit integer asks: the running sum is copied in and out as bytes.
struct Running
{
    unsigned char cents[sizeof(MoneyAmount::Cents)];
    bool any;
};

MoneyAmount::Cents sumOf(const Running &r)
{
    MoneyAmount::Cents c;
    std::memcpy(static_cast<void *>(&c), r.cents, sizeof c);
    return c;
}

void keep(Running &r, MoneyAmount::Cents c)
{
    std::memcpy(r.cents, static_cast<const void *>(&c), sizeof c);
}

MoneyAmount::Cents centsOf(sqlite3_value *v)
{
    // An integer goes through its digits because a double is exact only up to 2^53:
    // 9007199254740993 would turn into 9007199254740992.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return MoneyAmount::fromText(QString::number(sqlite3_value_int64(v))).value_or(MoneyAmount::Cents{});
    case SQLITE_TEXT: {
        const QString t = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)));
        if (const std::optional<MoneyAmount::Cents> c = MoneyAmount::fromText(t))
            return *c;
        // Text that is no plain decimal takes SQLite's own numeric reading: "1e3" gives 1000.0, so
        // 100000 cents.
        return MoneyAmount::fromStored(sqlite3_value_double(v));
    }
    default:
        return MoneyAmount::fromStored(sqlite3_value_double(v));
    }
}

void step(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Returning before the memory is asked for lets finish tell a group of NULLs from a sum of
    // zero.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    auto *r = static_cast<Running *>(sqlite3_aggregate_context(ctx, sizeof(Running)));
    if (!r) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // Zero-filled at first: no value read yet.
    keep(*r, (r->any ? sumOf(*r) : MoneyAmount::Cents{}) + centsOf(argv[0]));
    r->any = true;
}

void finish(sqlite3_context *ctx)
{
    // Null when no step asked for it: no value read.
    auto *r = static_cast<Running *>(sqlite3_aggregate_context(ctx, 0));
    if (!r || !r->any) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray text = MoneyAmount::text(sumOf(*r)).toLatin1();
    // SQLITE_TRANSIENT has SQLite copy the bytes at once, since text is gone when finish returns.
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace

bool MoneySum::install(sqlite3 *db)
{
    return db
           && sqlite3_create_function_v2(db, "MONEYSUM", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr, step,
                                         finish, nullptr)
                  == SQLITE_OK;
}

QString MoneySum::of(const QString &expression)
{
    return QStringLiteral("MONEYSUM(") + expression + QLatin1Char(')');
}
