#include "shardedindexfill.h"

#include "backgroundthread.h"
#include "datalog.h"
#include "dbconnection.h"
#include "idlecheckpoint.h"
#include "longwork.h"
#include "sqlquery.h"
#include "transactionguard.h"

#include <QElapsedTimer>
#include <QThread>
#include <QUrl>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

namespace {

// A segment's pages have row ids from its number shifted past the page
// number (31 bits), the height (5) and the doclist-index flag (1).
constexpr int kSegmentShift = 37;
constexpr qint64 kAveragesRow = 1;
constexpr qint64 kStructureRow = 10;

// SQLite's variable-length integers, as the index's records hold them.
bool readVarint(const QByteArray &data, qsizetype *at, quint64 *value)
{
    quint64 v = 0;
    for (int i = 0; i < 9; ++i) {
        if (*at >= data.size())
            return false;
        const quint8 b = quint8(data.at((*at)++));
        if (i == 8) {
            *value = (v << 8) | b;
            return true;
        }
        v = (v << 7) | (b & 0x7f);
        if (!(b & 0x80)) {
            *value = v;
            return true;
        }
    }
    return false;
}

void appendVarint(QByteArray *out, quint64 v)
{
    if (v > (quint64(1) << 56) - 1) {
        // Nine bytes: eight of seven bits, the last of eight.
        QByteArray b(9, '\0');
        b[8] = char(v & 0xff);
        v >>= 8;
        for (int i = 7; i >= 0; --i) {
            b[i] = char((v & 0x7f) | 0x80);
            v >>= 7;
        }
        out->append(b);
        return;
    }
    QByteArray b;
    do {
        b.prepend(char((v & 0x7f) | (b.isEmpty() ? 0 : 0x80)));
        v >>= 7;
    } while (v);
    out->append(b);
}

QByteArray blobOf(const QString &sql, bool *ok)
{
    return SqlQuery::scalar(sql, {}, ok).toByteArray();
}

} // namespace

struct ShardedIndexFill::Piece
{
    qint64 lo = 0;
    qint64 hi = 0;
    QString path;
    std::atomic<qint64> done{0};
    std::atomic<bool> finished{false};
    QString error;   // with the statement, when it failed

    void build(const Job &job, const QByteArray &source)
    {
        sqlite3 *db = nullptr;
        const QByteArray file = path.toUtf8();
        QString sql;
        const auto run = [&](const QString &statement) {
            sql = statement;
            return sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        };
        bool ok = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                                  nullptr)
                  == SQLITE_OK;
        // A scratch file: nothing to recover if the program ends meanwhile.
        ok = ok && run(QStringLiteral("PRAGMA journal_mode=OFF")) && run(QStringLiteral("PRAGMA synchronous=OFF"))
             && run(QStringLiteral("PRAGMA cache_size=-32768"));
        sqlite3_stmt *attach = nullptr;
        if (ok) {
            sql = QStringLiteral("ATTACH ? AS src");
            ok = sqlite3_prepare_v2(db, "ATTACH ? AS src", -1, &attach, nullptr) == SQLITE_OK
                 && sqlite3_bind_text(attach, 1, source.constData(), int(source.size()), SQLITE_TRANSIENT) == SQLITE_OK
                 && sqlite3_step(attach) == SQLITE_DONE;
            sqlite3_finalize(attach);
        }
        const QString index = job.index;
        ok = ok && run(QStringLiteral("BEGIN")) && run(job.create)
             && run(QStringLiteral("INSERT INTO ") + index + QStringLiteral(" (") + index
                    + QStringLiteral(", rank) VALUES ('automerge', 0)"))
             && run(QStringLiteral("INSERT INTO ") + index + QStringLiteral(" (") + index
                    + QStringLiteral(", rank) VALUES ('crisismerge', 1999)"));
        sqlite3_stmt *insert = nullptr;
        if (ok) {
            sql = QStringLiteral("INSERT INTO ") + index + QStringLiteral(" (rowid, ") + job.columns
                  + QStringLiteral(") SELECT iID, ") + job.values + QStringLiteral(" FROM src.") + job.table
                  + QStringLiteral(" WHERE iID>=?1 AND iID<=?2");
            ok = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &insert, nullptr) == SQLITE_OK;
        }
        qint64 width = Slice;
        for (qint64 from = lo; ok && from <= hi;) {
            const qint64 to = hi - from < width ? hi : from + width - 1;
            sqlite3_bind_int64(insert, 1, from);
            sqlite3_bind_int64(insert, 2, to);
            ok = sqlite3_step(insert) == SQLITE_DONE;
            width = nextSliceWidth(width, sqlite3_changes(db));
            sqlite3_reset(insert);
            done = to - lo + 1;
            from = to + 1;
        }
        sqlite3_finalize(insert);
        // One segment per piece: the program's connection takes it whole.
        ok = ok
             && run(QStringLiteral("INSERT INTO ") + index + QStringLiteral(" (") + index
                    + QStringLiteral(") VALUES ('optimize')"))
             && run(QStringLiteral("COMMIT"));
        if (!ok)
            error = (db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("cannot open")) + QStringLiteral(" | SQL: ")
                    + sql;
        sqlite3_close(db);
        finished = true;
    }
};

// Beside the database, on a disk that has room for the index anyway (the
// system's temporary folder may be memory); one name, so that a folder left
// by a program that was ended meanwhile goes at the next build.
qint64 ShardedIndexFill::nextSliceWidth(qint64 width, qint64 rows)
{
    if (rows < Slice / 2)
        return std::min<qint64>(width * 2, qint64(1) << 40);
    if (rows > Slice * 2)
        return std::max<qint64>(width / 2, 1);
    return width;
}

namespace {
// Fills under way.
int g_fills = 0;

// Runs work while the progress goes on: folding a log of some hundred
// megabytes back takes the library a second in one call, and removing the
// pieces' files takes the disk a while. The work runs on a thread of its
// own meanwhile; the library serialises the connection, so whatever the
// progress window lets run waits for it.
bool besideProgress(const std::function<bool()> &work, const QString &caption, qint64 done, qint64 total)
{
    if (!sqlite3_threadsafe())
        return work();
    std::atomic<bool> finished{false};
    bool ok = false;
    std::thread worker([&] {
        BackgroundThread::yieldToWindows();
        ok = work();
        finished = true;
    });
    // Reported at once too: the report before may be most of a beat old.
    LongWork::report(caption, done, total);
    QElapsedTimer since;
    since.start();
    while (!finished) {
        if (since.elapsed() >= LongWork::BeatMs) {
            LongWork::report(caption, done, total);
            since.restart();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    worker.join();
    return ok;
}

QString piecesFolder()
{
    return DbConnection::path() + QStringLiteral(".textindex");
}
} // namespace

ShardedIndexFill::ShardedIndexFill(Job job) : m_job(std::move(job)), m_dir(piecesFolder())
{
    ++g_fills;
}

void ShardedIndexFill::removeLeftovers()
{
    if (g_fills > 0 || DbConnection::path().isEmpty())
        return;
    QDir left(piecesFolder());
    if (left.exists() && left.removeRecursively())
        qCInfo(lcData).noquote() << "removed the pieces of a text index left by an earlier run:" << left.path();
}

ShardedIndexFill::~ShardedIndexFill()
{
    --g_fills;
    for (int i = 0; i < m_attached; ++i)
        SqlQuery::run(QStringLiteral("DETACH ") + schemaOf(i));
    // Files of some hundred megabytes take the disk a while to let go.
    QDir dir = m_dir;
    const qint64 rows = m_job.last - m_job.first + 1;
    if (m_made)
        besideProgress([&dir] { return dir.removeRecursively(); }, m_job.caption, rows, rows);
}

QString ShardedIndexFill::schemaOf(int piece) const
{
    return QStringLiteral("piece") + QString::number(piece);
}

bool ShardedIndexFill::prepare(QString *why)
{
    // ATTACH is refused inside a transaction, and the database file must
    // hold every commit.
    if (TransactionGuard::depth() > 0 || DbConnection::path().isEmpty()) {
        *why = QStringLiteral("a transaction is open");
        return false;
    }
    m_dir.removeRecursively();
    m_made = m_dir.mkpath(QStringLiteral("."));
    if (!m_made) {
        *why = QStringLiteral("cannot make ") + m_dir.path();
        return false;
    }
    if (!buildPieces(why))
        return false;
    for (int i = 0; i < m_pieces.size(); ++i) {
        if (!SqlQuery::run(QStringLiteral("ATTACH :f AS ") + schemaOf(i), {{QStringLiteral("f"), m_pieces.at(i)->path}},
                           why))
            return false;
        ++m_attached;
    }
    return true;
}

bool ShardedIndexFill::buildPieces(QString *why)
{
    // The threads read the database file itself, as it was at the last
    // commit: the log is folded back first, and nothing folds it back again
    // while they read (the program's connection writes nothing meanwhile).
    const qint64 rows = m_job.last - m_job.first + 1;
    IdleCheckpoint::Hold hold;
    if (!besideProgress([&hold] { return hold.foldAll(); }, m_job.caption, 0, rows)) {
        *why = QStringLiteral("the log could not be folded back");
        return false;
    }
    // Rows the program's connection changes while the threads read (the
    // progress lets events run) would be missing from the pieces.
    const QString changes = QStringLiteral("SELECT total_changes()");
    const qint64 changedBefore = SqlQuery::scalar(changes).toLongLong();
    QUrl source = QUrl::fromLocalFile(DbConnection::path());
    source.setQuery(QStringLiteral("immutable=1&mode=ro"));
    const QByteArray uri = source.toString(QUrl::FullyEncoded).toUtf8();

    const int count = int(std::clamp<qint64>(std::min<qint64>(QThread::idealThreadCount() / 2, rows / (MinRows / 2)), 2, 4));
    const qint64 share = (rows + count - 1) / count;
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        auto piece = std::make_shared<Piece>();
        piece->lo = m_job.first + i * share;
        piece->hi = std::min(m_job.last, piece->lo + share - 1);
        piece->path = m_dir.filePath(QStringLiteral("piece%1.db").arg(i));
        m_pieces << piece;
        threads.emplace_back([piece, this, uri] {
            BackgroundThread::yieldToWindows();
            piece->build(m_job, uri);
        });
    }
    const auto allFinished = [this] {
        return std::all_of(m_pieces.cbegin(), m_pieces.cend(), [](const auto &p) { return p->finished.load(); });
    };
    while (!allFinished()) {
        qint64 done = 0;
        for (const auto &p : std::as_const(m_pieces))
            done += p->done;
        LongWork::report(m_job.caption, done, rows);
        std::this_thread::sleep_for(std::chrono::milliseconds(LongWork::BeatMs));
    }
    for (std::thread &t : threads)
        t.join();
    for (const auto &p : std::as_const(m_pieces)) {
        if (!p->error.isEmpty()) {
            *why = p->error;
            return false;
        }
    }
    if (SqlQuery::scalar(changes).toLongLong() != changedBefore) {
        *why = QStringLiteral("rows changed meanwhile");
        return false;
    }
    LongWork::report(m_job.caption, rows, rows);
    return true;
}

bool ShardedIndexFill::commit(TransactionGuard &tx)
{
    // The log the index leaves is long: folded back inside the commit, it
    // would keep the progress still for a second.
    IdleCheckpoint::Hold hold;
    const qint64 rows = m_job.last - m_job.first + 1;
    // Writing the index's pages to the log takes seconds at ten million
    // rows: the commit runs beside the progress, which goes on meanwhile.
    if (!tx.commitBeside([this, rows](const std::function<bool()> &run) { return besideProgress(run, m_job.caption, rows, rows); }))
        return false;
    // Not folded now (a statement still reading): the idle fold takes it.
    besideProgress([&hold] { return hold.foldAll(); }, m_job.caption, rows, rows);
    return true;
}

std::optional<ShardedIndexFill::Segment> ShardedIndexFill::onlySegment(const QByteArray &record)
{
    qsizetype at = 4;
    quint64 levels = 0;
    quint64 segments = 0;
    Segment found;
    if (record.size() < 4 || !readVarint(record, &at, &levels) || !readVarint(record, &at, &segments)
        || !readVarint(record, &at, &found.writes) || segments != 1 || levels > 64)
        return std::nullopt;
    quint64 seen = 0;
    for (quint64 l = 0; l < levels; ++l) {
        quint64 merging = 0;
        quint64 count = 0;
        if (!readVarint(record, &at, &merging) || !readVarint(record, &at, &count) || merging != 0
            || seen + count > 1)
            return std::nullopt;
        for (quint64 s = 0; s < count; ++s, ++seen) {
            if (!readVarint(record, &at, &found.id) || !readVarint(record, &at, &found.firstPage)
                || !readVarint(record, &at, &found.lastPage))
                return std::nullopt;
        }
    }
    if (at != record.size() || seen != 1 || found.id == 0 || found.id >= 2000)
        return std::nullopt;
    return found;
}

ShardedIndexFill::Taken ShardedIndexFill::takeInto(QString *error)
{
    const QString data = m_job.index + QStringLiteral("_data");
    bool ok = true;
    const QByteArray own = blobOf(QStringLiteral("SELECT block FROM main.") + data + QStringLiteral(" WHERE id=")
                                      + QString::number(kStructureRow),
                                  &ok);
    if (!ok || own.size() < 4) {
        *error = QStringLiteral("no structure record in the new index");
        return Taken::NotUsable;
    }
    // Every piece's record is read before anything is written.
    QList<Segment> segments;
    QList<quint64> totals;
    for (int i = 0; i < m_pieces.size(); ++i) {
        const QString table = schemaOf(i) + QLatin1Char('.') + data;
        const std::optional<Segment> s =
            onlySegment(blobOf(QStringLiteral("SELECT block FROM ") + table + QStringLiteral(" WHERE id=")
                                   + QString::number(kStructureRow),
                               &ok));
        const QByteArray averages = blobOf(QStringLiteral("SELECT block FROM ") + table + QStringLiteral(" WHERE id=")
                                               + QString::number(kAveragesRow),
                                           &ok);
        QList<quint64> values;
        qsizetype at = 0;
        quint64 v = 0;
        while (at < averages.size() && readVarint(averages, &at, &v))
            values << v;
        if (!ok || !s || at != averages.size() || (!totals.isEmpty() && values.size() != totals.size())) {
            *error = QStringLiteral("a piece of the index is laid out otherwise");
            return Taken::NotUsable;
        }
        segments << *s;
        totals.resize(values.size());
        for (qsizetype c = 0; c < values.size(); ++c)
            totals[c] += values.at(c);
    }

    // Each piece's segment under a number of its own: 1, 2, ... one level
    // each above the empty level where new rows' segments start.
    QByteArray structure = own.left(4);
    appendVarint(&structure, quint64(segments.size()) + 1);
    appendVarint(&structure, quint64(segments.size()));
    quint64 writes = 0;
    for (const Segment &s : std::as_const(segments))
        writes = std::max(writes, s.writes);
    appendVarint(&structure, writes);
    appendVarint(&structure, 0);
    appendVarint(&structure, 0);
    for (int i = 0; i < segments.size(); ++i) {
        const Segment &s = segments.at(i);
        const qint64 number = i + 1;
        const qint64 from = qint64(s.id) << kSegmentShift;
        const QString table = schemaOf(i) + QLatin1Char('.') + m_job.index;
        if (!SqlQuery::run(QStringLiteral("INSERT INTO main.") + data + QStringLiteral(" (id, block) SELECT id+:shift, block FROM ")
                               + table + QStringLiteral("_data WHERE id>=:from AND id<:to"),
                           {{QStringLiteral("shift"), (number << kSegmentShift) - from},
                            {QStringLiteral("from"), from},
                            {QStringLiteral("to"), qint64(s.id + 1) << kSegmentShift}},
                           error)
            || !SqlQuery::run(QStringLiteral("INSERT INTO main.") + m_job.index
                                  + QStringLiteral("_idx (segid, term, pgno) SELECT :number, term, pgno FROM ") + table
                                  + QStringLiteral("_idx WHERE segid=:segment"),
                              {{QStringLiteral("number"), number}, {QStringLiteral("segment"), qint64(s.id)}}, error))
            return Taken::Failed;
        appendVarint(&structure, 0);
        appendVarint(&structure, 1);
        appendVarint(&structure, quint64(number));
        appendVarint(&structure, s.firstPage);
        appendVarint(&structure, s.lastPage);
    }
    QByteArray averages;
    for (const quint64 t : std::as_const(totals))
        appendVarint(&averages, t);
    const QString write = QStringLiteral("INSERT OR REPLACE INTO main.") + data + QStringLiteral(" (id, block) VALUES (:id, :b)");
    if (!SqlQuery::run(write, {{QStringLiteral("id"), kAveragesRow}, {QStringLiteral("b"), averages}}, error)
        || !SqlQuery::run(write, {{QStringLiteral("id"), kStructureRow}, {QStringLiteral("b"), structure}}, error))
        return Taken::Failed;
    return Taken::Yes;
}
