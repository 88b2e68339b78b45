#pragma once
#include "keysetpagememo.h"
#include "listkeyscanner.h"
#include "listcolumncatalogue.h"
#include "listquerybuilder.h"
#include "listresultmemo.h"
#include "pausingcount.h"
#include "steppedkeyscan.h"
#include "timedcount.h"
#include <substringsearch.h>

#include <QElapsedTimer>
#include <QList>
#include <QVariant>
#include <QVariantMap>
#include <QVector>
#include <algorithm>
#include <memory>
#include <optional>

class SqlQuery;

// The list window's reads, without widgets: how many rows a condition
// matches, one page of them, and the rows of a statistics table. A page
// next to the one read before is found from that page's keys while nothing
// changed (KeysetPageMemo); a page further away from a ladder of keys of
// the condition's key order. A substring or combined search is scanned once
// and its pages are then read by their keys; a substring of a column that
// carries a text index is looked up there first. Counts, scanned keys and
// ladders are kept while the database does not change (ListResultMemo).
class ListPageReader
{
public:
    struct Page
    {
        QList<QVector<QVariant>> rows;   // one value per column, in list order
        QList<int> keys;
    };

    // COUNT(*) of the builder's condition; nothing when it cannot be built
    // (error says why) or read (error stays empty: the data layer logged it).
    static std::optional<int> count(const ListQueryBuilder &builder, QString *error = nullptr);
    // The same count, kept while the database does not change.
    std::optional<int> keptCount(const ListQueryBuilder &builder, QString *error = nullptr);
    // The kept count, if there is one; nothing is counted.
    std::optional<int> knownCount(const ListQueryBuilder &builder);
    // The keys of every row of the condition in list order, kept likewise;
    // nothing when they cannot be read.
    std::optional<QList<int>> scannedKeys(const ListQueryBuilder &builder);
    // Whether the keys of builder's search, not kept now, are better found
    // between the window's events (scanSlice) than at once: a table of more
    // than setFirstSlicedCount's keys, where the one statement that finds
    // them reads for a long time at millions of rows.
    bool scansInSlices(const ListQueryBuilder &builder);
    // Finds the keys of builder's search for about a slice's time: More
    // while the statement goes on, Done once scannedKeys has them kept,
    // Failed when they cannot be read (logged). A change of the data starts
    // the search again, so the keys kept are the data's at its end.
    SteppedKeyScan::Step scanSlice(const ListQueryBuilder &builder);
    // The same given the time of a count at once (setCountAtOnce), so that
    // a search that ends within a turn is shown in it, less what the turn
    // spent already (spentNs: finding the search's candidates reads the
    // text index, from the disk on a cold file); More without reading
    // anything where nothing of that time is left or counts are never taken
    // at once: the slices then begin with the next turn.
    SteppedKeyScan::Step scanAtOnce(const ListQueryBuilder &builder, qint64 spentNs = 0);
    // How many keys the search being found has found so far.
    qsizetype scannedSoFar() const { return m_scanning.scan ? m_scanning.scan->keys().size() : 0; }
    // Ends a search being found between events: its statement is closed.
    void abandonScan() { m_scanning = {}; }
    // The rows [offset, offset + count) of the list of total rows (-1 while
    // it is being counted: the page is then read from the list's start, as
    // a list of more rows than it reaches); scanned holds the keys of the
    // same condition in list order (scannedKeys), or nothing.
    std::optional<Page> read(const ListQueryInput &in, int total, int offset, int count, const QList<int> &scanned,
                             const QList<ListColumn> &columns, const QString &keyColumn);
    // Whether the statistics of in, grouped by whole dates, are better read
    // a slice of days at a time between the window's events: a table of
    // more than setFirstSlicedCount's keys, whose date index gives the
    // groups in order (a slice then stops after its groups).
    bool statisticsInSlices(const ListQueryInput &in);
    // The rows of the statistics statement, by column name. With a turn
    // and its budget, the reading stops (cut set) after the row that finds
    // the turn over its budget: a slice of groups in the date index's
    // order, whose rows each come out whole when the next group begins,
    // goes on after the last row read.
    struct Turn
    {
        const QElapsedTimer *took = nullptr;
        qint64 budgetNs = 0;
        bool cut = false;
    };
    static std::optional<QList<QVariantMap>> statisticsRows(const BuiltQuery &statement, Turn *turn = nullptr);
    // Statistics rows folded into the groups of their titles' first prefix
    // characters (whole dates into days, months, years; with a prefix
    // longer than the titles, rows of equal titles), in the order of those:
    // counts and sums added up.
    static QList<QVariantMap> foldDates(const QList<QVariantMap> &rows, int prefix);

    // A page further than step rows from either end of a list of more than
    // from rows is read from the ladder, which is read at most sliceKeys
    // keys of the key order at a time (fewer when a slice takes long).
    void setLadder(int step, int from, int sliceKeys = DefaultSliceKeys)
    {
        m_ladderStep = step;
        m_ladderFrom = from;
        m_sliceKeys = std::max(1, sliceKeys);
    }

    // Reads one slice of the ladder of the list of in (total rows, as its
    // kept count says), so that the window can build it between its events
    // before a far jump asks for it. A change of the data starts it again.
    // True while more remains; false once it is kept, or when the list
    // needs none or it cannot be read.
    bool buildLadderSlice(const ListQueryInput &in, int total);
    // Whether the ladder of the list of in is kept (read whole, and the
    // data unchanged since).
    bool ladderKept(const ListQueryInput &in);
    // Whether read() would have to read the whole ladder of the list of in
    // (total rows) before it could find the rows [offset, offset + count):
    // a page far from both ends, not next to the one read before, of a
    // list whose ladder is not kept. A window waits for it between its
    // events instead.
    bool waitsForLadder(const ListQueryInput &in, int total, int offset, int count);
    // How much of the ladder being read is read, from 0 to 1.
    double ladderShare() const;
    static constexpr int DefaultSliceKeys = 16384;

    // A list whose count was more than from rows before the data changed,
    // and took at least slowMs when taken at once, is counted again a
    // slice of its key order at a time: sliceKeys keys, then as many as
    // take about sliceMs (0: always sliceKeys).
    void setSlicedCount(int from, int sliceKeys, int slowMs = 0, int sliceMs = 0)
    {
        m_countFrom = from;
        m_countSliceKeys = std::max(1, sliceKeys);
        m_slowCountMs = slowMs;
        m_countSliceMs = sliceMs;
    }
    // A list never counted before is counted in slices from the first
    // time when its count reads every row of a table of more than
    // fromKeys keys (no index narrows it): that takes seconds at millions
    // of rows the first time as much as after a change.
    void setFirstSlicedCount(int fromKeys) { m_firstSlicedFrom = fromKeys; }
    static constexpr int DefaultFirstSlicedFrom = 200000;
    // Whether the count of in, not kept now, is better taken in slices
    // between the window's events (countSlice) than at once: a large list
    // in key order, keyed by the table's row number, after a change, or
    // the first time as setFirstSlicedCount says.
    bool countsInSlices(const ListQueryInput &in);
    // Whether the substring search of in is read a page at a time in key
    // order and counted in slices, rather than found whole before its first
    // page: its text is common in its column's text index (more than few
    // candidates), where finding every match at once would read a large
    // share of the table. Once so read, it stays so while kept.
    bool pagesSearch(const ListQueryInput &in);
    void setFewCandidates(int few) { m_fewCandidates = few; }
    static constexpr int DefaultFewCandidates = 20000;
    // Counts one slice of the list of in. True while more remains; false
    // once the count is kept, or when it cannot be read. A change of the
    // data starts it again, so the count kept is the data's at its end.
    // Where counting at once reads an index that holds every column the
    // condition tests, the count goes through that index too, a few of its
    // groups of equal leading values at a time (one statement, stepped
    // between the window's events), or, where it reads the index whole
    // under a condition, straight through it with a pause at each turn's
    // end. Where it reads the table's every row, it goes through them so
    // too; otherwise a slice of the key order is read at a time.
    bool countSlice(const ListQueryInput &in);
    // The count of in's exact value as equality, ready for its key slices,
    // where the plan then searches one index at the value and the slice:
    // a value held by much of a large table is counted so, a slice at a
    // time, instead of in one step through its whole run of the index.
    // Nothing where that would not serve or not give the LIKE's rows.
    static std::optional<ListQueryInput> equalSlices(const ListQueryInput &in);
    // Ends a count being taken between events (the window went on to
    // another list): nothing of it stays open on the connection.
    void abandonCount() { m_counting = {}; }
    // A count in slices is first tried at once, given this many
    // milliseconds (0: never): its first step may take that long, and where
    // it would count slices of the keys, one statement counts them all at
    // once, cut off at that time. With slices of a fixed size
    // (setSlicedCount without a slice time) it never is.
    void setCountAtOnce(int ms) { m_countAtOnceMs = ms; }
    // Well inside a turn's 50 ms: the turn that tries it has also read and
    // shown the list's first page, and a cold file can hold the interrupt
    // back by a read or two.
    static constexpr int DefaultCountAtOnceMs = 30;
    // Whether a count is tried at once: given a time (atOnceMs), with slices
    // sized by their time (sliceMs), unless the list's last count took
    // longer than that (lastMs, in this process) or its plan reads every
    // entry of a table of far more rows than that time counts
    // (wholeScanRows; 0 for a plan that searches).
    static bool countAtOnceServes(int atOnceMs, int sliceMs, std::optional<qint64> lastMs, qint64 wholeScanRows);
    static constexpr int DefaultCountSliceKeys = 16384;

private:
    static QString signatureOf(const ListQueryBuilder &builder);
    // A list in key order keyed by the table's row number, on a database
    // that tells its changes.
    static bool countableInSlices(const ListQueryInput &in);
    // The signature of in read without the key-order hint.
    static QString plainSignatureOf(const ListQueryInput &in);
    // The ladder of the condition, kept or read now; null when there is none.
    const ListResultMemo::Ladder *ladderOf(const ListQueryInput &in, const QString &signature, int total);
    // The statement of a page read from the ladder, if one serves.
    std::optional<BuiltQuery> fromLadder(const ListQueryInput &in, const QString &signature, int total, int offset,
                                         int count);
    // The ladder being read slice by slice: of which list, at which change
    // stamp, how far.
    struct LadderWork
    {
        QString signature, stamp;
        int total = -1;
        qint64 first = 0, next = 0, lastKey = 0, width = 0;
        ListKeyScanner::PartLadder part;
    };
    // The count being taken slice by slice.
    struct CountWork
    {
        QString signature, stamp;
        qint64 next = 0, lastKey = 0, rows = 0, width = 0;
        qint64 ns = 0;   // the slices' time so far
        qint64 first = 0;   // where each group's slices start
        // The count through the index, stepped a group at a time, or the
        // groups' values where each group is counted in slices; null while
        // counting by slices of the key order.
        std::shared_ptr<SqlQuery> groups;
        // The count of one slice of the keys through an index: of an exact
        // value, or of the group of values the groups statement gave last
        // (bound as qvGroup0, qvGroup1...); null otherwise.
        std::optional<BuiltQuery> slices;
        // Whether the group the groups statement gave last passes the
        // condition; null where the slices test it entry by entry.
        std::optional<BuiltQuery> groupTest;
        bool inGroup = false;   // a group's slices are being counted
        bool firstTurn = false;   // the next step may take a turn's whole time
        // The slices' statement, and the groups' test where there is one,
        // each prepared once.
        std::shared_ptr<SqlQuery> counts, tests;
        // The count through an index or the table's rows read whole,
        // paused at each turn's end; null otherwise.
        std::shared_ptr<PausingCount> pausing;
    };
    // The candidates the text index gave last.
    struct CandidatesWork
    {
        QString key, stamp;
        int common = 0;
        SubstringSearch::Candidates found;
    };
    CandidatesWork m_candidates;
    // When the count's step now began: a turn's time is counted from it.
    QElapsedTimer m_turnStarted;
    // The keys of a search being found between events.
    struct ScanWork
    {
        QString signature, stamp;
        std::shared_ptr<SteppedKeyScan> scan;
    };
    // The count of in through a covering index, grouped by as many of the
    // index's leading columns as make groups of moderate size, so that its
    // rows come a group at a time in the index's order; nothing when no
    // such index serves. groups is the grouped count itself, or, with
    // perGroup, each group's values (read by skipping from one group to the
    // next) and perGroup the count of one group at a slice of the keys:
    // where even the index's every column leaves groups too large for one
    // step, as its statistics say, and where the condition tests nothing
    // but the grouped values. In that last case, which any index of the
    // table may serve, groupTest tells whether a group passes and perGroup
    // counts its entries alone. Where the count reads the index whole
    // under a condition, groups is instead one statement through it that
    // pauses (PausingCount), and pauses is true.
    struct GroupedCount
    {
        BuiltQuery groups;
        std::optional<BuiltQuery> perGroup;
        std::optional<BuiltQuery> groupTest;
        bool pauses = false;
    };
    static std::optional<GroupedCount> groupedCount(const ListQueryInput &in);
    // How a large list is counted in slices: an exact value through its
    // index (equalSlices), in groups (groupedCount), or paused through an
    // index or the table (pausedTableScan); none of them: slices of the
    // keys. Kept for the process while the connection and its schema stay
    // as they were.
    struct CountWay
    {
        QString schema;   // the connection and schema it was worked out for
        std::optional<ListQueryInput> equal;
        std::optional<GroupedCount> grouped;
        std::optional<BuiltQuery> paused;
    };
    CountWay countWayOf(const ListQueryInput &in, const QString &signature);
    // The count of in in one statement through the table's rows, paused at
    // each turn's end (PausingCount), where counting at once reads the
    // table's every row; nothing otherwise.
    static std::optional<BuiltQuery> pausedTableScan(const ListQueryInput &in);
    // The count of whole (of the given where clause) in groups of index
    // tested whole, where the condition tests nothing but the index's
    // grouped values and the groups are large (perValue: the index's
    // statistics).
    static std::optional<GroupedCount> testedGroups(const ListQueryInput &whole, const BuiltQuery &where, const QString &index,
                                                    const QList<qint64> &perValue);
    // The count of each group of the index at a slice of its keys, where
    // the plan then searches the index at the group's values and the slice;
    // of the group's entries alone when wholeGroups.
    static std::optional<BuiltQuery> groupSlices(const ListQueryInput &in, const QString &index,
                                                 const QStringList &grouping, bool wholeGroups);
    // The test of the grouped columns at one group's values, bound as
    // qvGroup0, qvGroup1... (added to params, null until a group is known).
    static QString groupValues(const QStringList &grouping, QVariantMap &params);
    // Whether the count statement reads nothing of the index's entries but
    // the grouped columns, each compared by its bytes: a group of equal
    // values then passes its condition whole or not at all.
    static bool testsGroupValuesOnly(const BuiltQuery &count, const QString &index, const QStringList &grouping);
    // Counts slices of the keys, of the exact value or of one group after
    // another, for about the time a slice may take.
    bool countKeySlices(const QString &signature);
    // Counts the slice of statement at the next keys (m_counting.width of
    // them) on the prepared count statement and moves on: its time in
    // nanoseconds, or nothing when it failed (the count is then dropped).
    std::optional<qint64> countNextSlice(BuiltQuery &statement);
    // The first column of statement's first row (0 without a row), run on
    // query; nothing when it fails, which is logged.
    static std::optional<qint64> firstValue(SqlQuery &query, const BuiltQuery &statement);
    // Steps the grouped count on for about the time a slice may take.
    bool countGroups(const QString &signature);
    // Steps the paused count on likewise (sliceKeys entries where slices
    // are not timed).
    bool countPaused(const QString &signature);
    // The text index's candidates of in's substring in column (common as
    // SubstringSearch::candidates takes it), kept from the last time while
    // nothing changed.
    SubstringSearch::Candidates candidatesOf(const ListQueryInput &in, const QString &column, int common);
    // in narrowed to the text index's candidates of its substring, where
    // they are few enough.
    void narrowByTextIndex(ListQueryInput &in);
    // Finds the keys of builder's search for about budgetNs nanoseconds.
    SteppedKeyScan::Step scanFor(const ListQueryBuilder &builder, qint64 budgetNs);
    // Ends the count being taken: kept, unless its groups' statement failed.
    bool finishCount(const QString &signature);
    // Whether the count of the list is tried at once before its slices
    // (countAtOnceServes).
    bool triesAtOnce(const QString &signature);
    // The count statement at once given m_countAtOnceMs: kept when it ends
    // in time.
    TimedCount::Result countAtOnce(const BuiltQuery &count, const QString &signature);
    // The time the count's step now may take: a turn's whole time for its
    // first where it is tried at once, a slice's otherwise.
    qint64 turnNs();
    // Whether counting in reads every row of a table of more than
    // m_firstSlicedFrom keys: SQLite's plan scans the table itself.
    // Also when its plan searches an index whose every leading value
    // holds more rows than a page is read through (as the index's
    // statistics say): a range or value of such a column is met by
    // hundreds of thousands of rows at millions.
    bool countReadsLargeTable(const ListQueryInput &in);
    // Whether the table of in spans more than m_firstSlicedFrom keys.
    bool largeTable(const ListQueryInput &in) const;
    KeysetPageMemo m_lastPage;
    ListResultMemo m_kept;
    LadderWork m_work;
    CountWork m_counting;
    ScanWork m_scanning;
    // A count at once quicker than this blocks the window less than a
    // count in slices keeps its status waiting: reading the rows of a key
    // range costs more than counting through a narrow index.
    int m_countFrom = KeysetPageMemo::KeyOrderScanFrom;
    int m_countSliceKeys = DefaultCountSliceKeys;
    int m_slowCountMs = 30;
    int m_countSliceMs = 10;
    int m_fewCandidates = DefaultFewCandidates;
    int m_countAtOnceMs = DefaultCountAtOnceMs;
    // The list whose count's plan reads every entry of its table, and how
    // many entries that is (countReadsLargeTable).
    QString m_wholeScan;
    qint64 m_wholeScanRows = 0;
    int m_firstSlicedFrom = DefaultFirstSlicedFrom;
    int m_ladderStep = 256;
    int m_ladderFrom = KeysetPageMemo::KeyOrderScanFrom;
    int m_sliceKeys = DefaultSliceKeys;
};
