#pragma once
#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// Fills a new text index of a large table on several threads at once. SQLite
// builds a full-text index on one thread, and its tokenizing takes seconds
// per million rows; here each thread builds the index of one range of the
// row ids in a file of its own (reading the table from the database file,
// which nothing writes meanwhile), and the program's connection then takes
// the finished pieces into the empty index as they are, each one a segment
// of it. What the searches find is the same as of an index filled in place.
// Taking a piece in means knowing how SQLite keeps an index (pages keyed by
// their segment's number, a structure record listing the segments): a piece
// laid out otherwise (a later SQLite) is not used, and the index is filled
// in place as before.
//
// Use: prepare() before the transaction that creates the index (it attaches
// the pieces' files), takeInto() inside it, right after the index is created
// and before anything else writes to it, commit() to end it, and the
// object's end after the commit (it detaches and removes the files).
class TransactionGuard;

class ShardedIndexFill
{
public:
    // Tables of fewer rows are filled in place: the threads would not pay.
    static constexpr qint64 MinRows = 50000;

    // Rows are read in slices of about this many rows, each one statement.
    // Each statement of a fill leaves a segment of the index, and SQLite
    // allows 2000 of them; a slice is a range of ids, widened after a
    // slice of few rows (ids far apart) and narrowed after one of many.
    static constexpr qint64 Slice = 50000;
    static qint64 nextSliceWidth(qint64 width, qint64 rows);
    // Removes the pieces' folder that a program ended between an index's
    // commit and the removal left beside the open database; nothing while
    // a fill is under way.
    static void removeLeftovers();

    struct Job
    {
        QString table;        // the indexed table (rows by iID)
        QString index;        // the full-text table's name
        QString create;       // its CREATE VIRTUAL TABLE statement
        QString columns;      // "a, b, ..." as the index names them
        QString values;       // the SELECT list of their values
        qint64 first = 0;     // row id range
        qint64 last = 0;
        QString caption;      // what the progress says
    };

    explicit ShardedIndexFill(Job job);
    ~ShardedIndexFill();
    ShardedIndexFill(const ShardedIndexFill &) = delete;
    ShardedIndexFill &operator=(const ShardedIndexFill &) = delete;

    // Builds the pieces and attaches them to the program's connection. False
    // (with the reason) when it cannot: the caller then fills in place.
    bool prepare(QString *why);
    // Writes the pieces into the index just created (empty) in the open
    // transaction. NotUsable: a piece is laid out otherwise than this
    // program knows (another SQLite), and nothing was written: the caller
    // fills in place. Failed: a statement failed (the transaction is lost).
    enum class Taken { Yes, NotUsable, Failed };
    Taken takeInto(QString *error);
    // Commits the transaction the index was taken into: its pages are
    // written to the log and synced, and the long log is then folded back,
    // while the progress goes on, rather than inside the commit's one call
    // (seconds for the index of ten million rows).
    bool commit(TransactionGuard &tx);

    // The one segment of a piece's index, read from its structure record: a
    // 4-byte cookie, the number of levels, of segments and the write
    // counter, then per level its merge state and segments (number, first
    // and last page). None unless the record is laid out exactly so.
    struct Segment
    {
        quint64 id = 0;
        quint64 firstPage = 0;
        quint64 lastPage = 0;
        quint64 writes = 0;
    };
    static std::optional<Segment> onlySegment(const QByteArray &record);

private:
    struct Piece;
    bool buildPieces(QString *why);
    QString schemaOf(int piece) const;

    Job m_job;
    QDir m_dir;
    bool m_made = false;
    QList<std::shared_ptr<Piece>> m_pieces;
    int m_attached = 0;
};
