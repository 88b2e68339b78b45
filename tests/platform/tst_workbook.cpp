/*
 * Checks spreadsheet reading and writing with Qt Test: files made by WorkbookWriter are read back
 * by WorkbookReader, and hand-made .xlsx, .xls and .csv inputs are read either for their cells or
 * for the error they must give. The free functions build those inputs: XML parts are zipped by
 * writeZip or writeZipPieces, while legacy workbooks are assembled record by record in
 * biffWorkbook and wrapped by compoundFile. A test with a _data partner runs once for each row
 * that partner adds. Files share the folder of env.root(), and roundTrip expects no workbook there
 * but its own, so it has to run before the other tests that write one.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTest>
#include <QtEndian>
#include <cstring>
#include <algorithm>
#include <functional>
#include <sys/stat.h>

#include <testenv.h>
#include <workbookreader.h>
#include <workbookwriter.h>
#include <zip.h>

namespace {
// The bytes of a part given as pieces, each a text written a number of
// times: a part of hundreds of megabytes is made as the file is packed,
// without being held in memory or copied.
struct Piece
{
    QByteArray text;
    // One by default, so Pieces{{data}} is an ordinary part written once. The unpacked length is
    // text.size() * times, which is why the count is 64 bits wide.
    qint64 times = 1;
};
using Pieces = QList<Piece>;

// Where the packing stands in the pieces of one part.
struct PieceReader
{
    // The reader keeps its own list because libzip asks for the bytes only in zip_close, after the
    // loop that created the reader has moved on.
    Pieces pieces;
    // Position of the next byte: index of the piece, repeats of it already finished, and offset
    // inside the current repeat. All three move together in readPieces.
    qsizetype piece = 0;
    qint64 time = 0;
    qsizetype at = 0;
    // Holds the last failure until libzip collects it with ZIP_SOURCE_ERROR; it needs
    // zip_error_init before use and zip_error_fini before the reader is deleted.
    zip_error_t error;
};

// The libzip source callback: state is the PieceReader, and the meaning of data and length depends
// on the command. A read returns the number of bytes given, 0 at the end, and -1 reports a
// failure.
zip_int64_t readPieces(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto *r = static_cast<PieceReader *>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        // Rewinds fully, so a source that is opened again delivers the same bytes from the start.
        r->piece = 0;
        r->time = 0;
        r->at = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        auto *out = static_cast<char *>(data);
        zip_uint64_t n = 0;
        // Fills the buffer across repeats and pieces. With "ab" three times and a length of 4, the
        // first call gives "abab" and stops at time 2; the next gives "ab", steps past the piece
        // and returns 2; the one after returns 0, which ends the part.
        while (n < length && r->piece < r->pieces.size()) {
            const Piece &p = r->pieces.at(r->piece);
            // A finished piece is left here, at the top of the loop, and not where its last byte
            // is copied. The same test passes over an empty text or a count of zero without
            // copying anything.
            if (p.text.isEmpty() || r->time >= p.times) {
                ++r->piece;
                r->time = 0;
                r->at = 0;
                continue;
            }
            // The smaller of what is left in this repeat and what is left in the buffer. The
            // comparison is made in unsigned 64 bits because length is unsigned; at never exceeds
            // the text size, so the difference cannot wrap.
            const qsizetype take = qsizetype(std::min<zip_uint64_t>(zip_uint64_t(p.text.size() - r->at), length - n));
            std::memcpy(out + n, p.text.constData() + r->at, size_t(take));
            n += zip_uint64_t(take);
            r->at += take;
            // Only a completed repeat counts. When the buffer fills in the middle of a text, at
            // keeps the offset and the next call resumes there.
            if (r->at == p.text.size()) {
                r->at = 0;
                ++r->time;
            }
        }
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        // The size is worked out from the pieces without producing them: a text of 1048576 bytes
        // written 250 times reports 262144000. It has to equal what the reads deliver in total.
        st->size = 0;
        for (const Piece &p : std::as_const(r->pieces))
            st->size += zip_uint64_t(p.text.size()) * zip_uint64_t(p.times);
        // Only the fields named in valid are taken by libzip, so the size would be ignored without
        // this flag.
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&r->error, data, length);
    // The last command a source gets. It deletes the reader, so once zip_source_function has
    // succeeded nobody else may delete it.
    case ZIP_SOURCE_FREE:
        zip_error_fini(&r->error);
        delete r;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The list ends with -1. Seeking is not among the commands, so libzip can only read this
        // source from front to back.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        // Stores the reason before returning -1, since libzip asks for it afterwards through
        // ZIP_SOURCE_ERROR.
        zip_error_set(&r->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// Packs the parts given as a workbook file.
bool writeZipPieces(const QString &path, const QList<QPair<QString, Pieces>> &parts)
{
    int err = 0;
    // ZIP_TRUNCATE drops what an existing archive held, so the file ends up with just the parts
    // given here.
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z)
        return false;
    for (const auto &[name, pieces] : parts) {
        // Starts at the first byte of the first piece. The reader belongs to this function until
        // the source exists, and to the source from then on.
        auto *reader = new PieceReader{pieces, 0, 0, 0, {}};
        zip_error_init(&reader->error);
        zip_source_t *src = zip_source_function(z, readPieces, reader);
        // No source means no ZIP_SOURCE_FREE will arrive, so the reader has to be released by
        // hand.
        if (!src) {
            zip_error_fini(&reader->error);
            delete reader;
        }
        // A missing source becomes index -1 and takes the same way out as a failed add. On success
        // the archive takes over the source.
        const zip_int64_t index = src ? zip_file_add(z, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            // After a failed add the source is still ours; freeing it sends ZIP_SOURCE_FREE, which
            // deletes the reader. With a null source, where the reader is already gone, the call
            // does nothing.
            zip_source_free(src);
            // Drops the archive without writing it, together with the sources of the parts already
            // added.
            zip_discard(z);
            return false;
        }
    }
    // The parts are read and compressed here, so a failure in readPieces or in writing the file
    // shows only in this result.
    return zip_close(z) == 0;
}

// For parts small enough to hold whole: each becomes a single piece written once.
bool writeZip(const QString &path, const QList<QPair<QString, QByteArray>> &parts)
{
    QList<QPair<QString, Pieces>> pieces;
    for (const auto &[name, data] : parts)
        pieces << qMakePair(name, Pieces{{data}});
    return writeZipPieces(path, pieces);
}

// The sheet is found through r:id "rId1", which RelsXml maps to its part. The name 表一 is also what
// the "missing sheet" case looks for in the error.
const QByteArray WorkbookXml = "<?xml version=\"1.0\"?><workbook xmlns:r=\"r\"><sheets>"
                               "<sheet name=\"表一\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
// The target is relative to the xl folder, so it leads to the xl/worksheets/sheet1.xml that
// parts() supplies.
const QByteArray RelsXml = "<?xml version=\"1.0\"?><Relationships>"
                           "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";

// The cells go in unescaped and unchecked, which lets the refusal cases put broken markup, deep
// nesting or odd bytes into the sheet.
QByteArray sheetXml(const QByteArray &cells)
{
    return "<?xml version=\"1.0\"?><worksheet><sheetData>" + cells + "</sheetData></worksheet>";
}

// A hand-made workbook of one sheet with the given cells and shared strings.
QList<QPair<QString, QByteArray>> parts(const QByteArray &cells, const QByteArray &shared = QByteArray())
{
    // The order is relied on: callers reach the sheet as element 2 and, when there are shared
    // strings, those as element 3.
    QList<QPair<QString, QByteArray>> p = {{"xl/workbook.xml", WorkbookXml},
                                           {"xl/_rels/workbook.xml.rels", RelsXml},
                                           {"xl/worksheets/sheet1.xml", sheetXml(cells)}};
    // Without shared strings the part is left out altogether, so the list then has three elements
    // and no element 3.
    if (!shared.isEmpty())
        p << qMakePair(QStringLiteral("xl/sharedStrings.xml"), "<?xml version=\"1.0\"?><sst>" + shared + "</sst>");
    return p;
}

// The text of one part of a workbook file, empty when it is missing.
QByteArray readPart(const QString &path, const char *name)
{
    int err = 0;
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray out;
    zip_stat_t st;
    // Gives the unpacked size, which the buffer needs before the read.
    if (zip_stat(z, name, 0, &st) == 0) {
        if (zip_file_t *f = zip_fopen(z, name, 0)) {
            out.resize(qsizetype(st.size));
            // A short read counts as a missing part; returning half a part would make a later
            // search in it fail for a misleading reason.
            if (zip_fread(f, out.data(), st.size) != zip_int64_t(st.size))
                out.clear();
            zip_fclose(f);
        }
    }
    zip_close(z);
    return out;
}

// The number format of a written cell ("A2"), through its style.
QString numberFormatOf(const QString &path, const QString &cell)
{
    // Goes from the cell to its format in three steps: the cell's s attribute is an index into
    // cellXfs, the entry there carries a numFmtId, and a numFmt element with that id holds the
    // pattern.
    const QString sheet = QString::fromUtf8(readPart(path, "xl/worksheets/sheet1.xml"));
    const QString styles = QString::fromUtf8(readPart(path, "xl/styles.xml"));
    // [^>]* keeps the search inside one tag, so a cell without a style cannot pick up the s of its
    // neighbour. The pattern needs r first and s somewhere after it.
    const QRegularExpression c(QStringLiteral("<c r=\"%1\"[^>]* s=\"(\\d+)\"").arg(cell));
    const QRegularExpressionMatch cm = c.match(sheet);
    if (!cm.hasMatch())
        return QStringLiteral("(no style)");
    // Only the entries between <cellXfs and its end tag are taken. The styles part can hold xf
    // entries in other lists as well, and counting those would shift the index.
    const QString xfs = styles.section(QStringLiteral("<cellXfs"), 1).section(QStringLiteral("</cellXfs>"), 0, 0);
    QStringList ids;
    static const QRegularExpression xf(QStringLiteral("<xf numFmtId=\"(\\d+)\""));
    for (auto it = xf.globalMatch(xfs); it.hasNext();)
        ids << it.next().captured(1);
    // An index past the list gives an empty id, which matches no numFmt below and so ends in an
    // empty result.
    const QString id = ids.value(cm.captured(1).toInt());
    const QRegularExpression fmt(QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(id));
    // Empty when no numFmt declares the id, as with formats that are known by number alone. That
    // stays distinct from "(no style)" above.
    return fmt.match(styles).captured(1);
}

// ---- legacy .xls files made here: BIFF8 records in a compound file ----

QByteArray le16(int v)
{
    // The low 16 bits with the lowest byte first, whatever the host's order: 0x0809 becomes 09 08.
    QByteArray b(2, 0);
    qToLittleEndian<quint16>(quint16(v), b.data());
    return b;
}

// Takes an unsigned value so that chain markers such as 0xFFFFFFFE pass through unchanged.
QByteArray le32(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

// A four-byte head, type then data length, in front of the data. The length field has 16 bits and
// BIFF8 allows at most 8224 bytes of data, so longer content must be split over CONTINUE records
// by the caller.
QByteArray record(int type, const QByteArray &data)
{
    return le16(type) + le16(int(data.size())) + data;
}

// Two bytes for each UTF-16 unit and no terminator, so "数据" gives four bytes. Lengths are written
// separately by the callers.
QByteArray utf16(const QString &s)
{
    return QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2);
}

// An XLUnicodeString: count, flags (two-byte characters), characters.
QByteArray xlString(const QString &s)
{
    // The count is in UTF-16 units, not bytes: "名称" becomes 02 00, the flag 01 and four bytes of
    // text, seven in all.
    return le16(int(s.size())) + QByteArray(1, 1) + utf16(s);
}

// The six bytes that open a cell record. Row and column count from zero; xf is the position of a
// format record in the order biffWorkbook writes them.
QByteArray cellHead(int row, int column, int xf)
{
    return le16(row) + le16(column) + le16(xf);
}

// The eight bytes of the double as they lie in memory.
QByteArray number(double d)
{
    QByteArray b(8, 0);
    std::memcpy(b.data(), &d, 8);
    return b;
}

// A formula cell with its saved result (the formula itself: "=1").
QByteArray formula(int row, int column, int xf, const QByteArray &result)
{
    // The result must be exactly eight bytes, from number() or specialResult(). The 3 is the
    // length of the formula bytes at the end. Those are the same for every cell, so a test can
    // tell a saved result from a calculated one.
    return record(0x0006, cellHead(row, column, xf) + result + le16(0) + le32(0) + le16(3) + QByteArray("\x1E\x01\x00", 3));
}

// Eight bytes in the place of a number. The closing 0xFFFF marks them as something else; the first
// byte then tells the kind (0 text, 1 truth, 2 error, 3 empty) and the third carries the truth
// value or error code.
QByteArray specialResult(int kind, int value)
{
    return QByteArray(1, char(kind)) + QByteArray(1, 0) + QByteArray(1, char(value)) + QByteArray(3, 0) + le16(0xFFFF);
}

// The stream in a version 3 compound file, in the mini stream when short.
QByteArray compoundFile(const QByteArray &stream, const QString &name = QStringLiteral("Workbook"))
{
    // The same limit is written into the header below as 4096. The two must agree, or a reader
    // would look for the stream in the wrong place.
    const bool mini = stream.size() < 4096;
    QByteArray content = stream;   // the stream's sectors (or the mini stream's)
    QByteArray miniFat;
    if (mini) {
        // Rounds up to mini sectors of 64 bytes: a stream of 100 bytes takes 2, is padded to 128,
        // and gets the chain 1, 0xFFFFFFFE, meaning "go on at 1" and "end".
        const int pieces = int((stream.size() + 63) / 64);
        content.append(QByteArray(pieces * 64 - stream.size(), 0));
        for (int i = 0; i < pieces; ++i)
            miniFat += le32(i + 1 == pieces ? 0xFFFFFFFE : quint32(i + 1));
        // The rest of the sector is marked free. A mini stream has at most 64 pieces, so its chain
        // takes no more than 256 of the 512 bytes and one sector is enough.
        miniFat.append(QByteArray(512 - miniFat.size(), char(0xFF)));
    }
    // Pads to whole sectors; the outer remainder makes the padding 0, not 512, when the content
    // already fits.
    content.append(QByteArray((512 - content.size() % 512) % 512, 0));
    const int dataSectors = int(content.size() / 512);
    const int fixed = 1 + (mini ? 1 : 0) + dataSectors;   // directory, mini FAT, data
    int fatSectors = 1;
    // The FAT describes its own sectors too, so it grows until it covers itself. A sector holds
    // 128 entries: 127 other sectors fit with one FAT sector (128 in all), while 128 need a
    // second.
    while (fatSectors * 128 < fatSectors + fixed)
        ++fatSectors;
    // The sectors lie in the order FAT, directory, mini FAT if there is one, data. These numbers
    // and the concatenation at the end must follow the same order.
    const quint32 dirSector = quint32(fatSectors), miniFatSector = dirSector + 1;
    const quint32 firstData = dirSector + 1 + (mini ? 1 : 0);
    // Every entry starts as free; those of the sectors in use are overwritten next.
    QList<quint32> fat(fatSectors * 128, 0xFFFFFFFF);
    for (int i = 0; i < fatSectors; ++i)
        fat[i] = 0xFFFFFFFD;
    // The directory fits in one sector, so its chain ends at once.
    fat[dirSector] = 0xFFFFFFFE;
    if (mini)
        fat[miniFatSector] = 0xFFFFFFFE;
    // The data sectors are consecutive, each pointing to the next. With data at sector 3 and three
    // sectors, entries 3, 4 and 5 hold 4, 5 and the end marker.
    for (int i = 0; i < dataSectors; ++i)
        fat[firstData + i] = i + 1 == dataSectors ? 0xFFFFFFFE : firstData + i + 1;
    // The fields here fill 76 bytes. The 9 and 6 are powers of two and give the sector sizes used
    // above, 512 and 64. A file without a mini stream names the end marker as its mini FAT sector
    // and counts none.
    QByteArray header = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(16, 0) + le16(0x3E) + le16(3)
                        + le16(0xFFFE) + le16(9) + le16(6) + QByteArray(10, 0) + le32(quint32(fatSectors))
                        + le32(dirSector) + le32(0) + le32(4096) + le32(mini ? miniFatSector : 0xFFFFFFFE)
                        + le32(mini ? 1 : 0) + le32(0xFFFFFFFE) + le32(0);
    // The FAT's own sectors are 0 up to fatSectors - 1 and the other slots stay free. 109 slots of
    // four bytes after the first 76 bring the header to exactly 512.
    for (int i = 0; i < 109; ++i)
        header += le32(i < fatSectors ? quint32(i) : 0xFFFFFFFF);
    // One directory entry of 128 bytes. The name field is fixed at 64 bytes, and its stored length
    // includes the terminator in bytes: "Workbook" gives (8 + 1) * 2 = 18. A name may have 31
    // units at most.
    const auto entry = [](const QString &n, int type, quint32 child, quint32 start, quint32 size) {
        QByteArray e = utf16(n);
        e.append(QByteArray(64 - e.size(), 0));
        // Both neighbours are 0xFFFFFFFF, none: the stream is the only child of the root, so the
        // tree needs no links between siblings.
        e += le16(int(n.size() + 1) * 2) + QByteArray(1, char(type)) + QByteArray(1, 1) + le32(0xFFFFFFFF)
             + le32(0xFFFFFFFF) + le32(child) + QByteArray(16 + 4 + 16, 0) + le32(start) + le32(size) + le32(0);
        return e;
    };
    // With a mini stream the root entry holds where that stream starts and how long it is, and the
    // workbook entry counts from mini sector 0 within it. Otherwise the root has no data and the
    // workbook entry names a real sector. The workbook's size is the unpadded one.
    QByteArray dir = entry(QStringLiteral("Root Entry"), 5, 1, mini ? firstData : 0xFFFFFFFE,
                           mini ? quint32(content.size()) : 0)
                     + entry(name, 2, 0xFFFFFFFF, mini ? 0 : firstData, quint32(stream.size()));
    // Two entries take 256 bytes; the zeros after them are unused entries.
    dir.append(QByteArray(512 - dir.size(), 0));
    QByteArray fatBytes;
    for (quint32 v : fat)
        fatBytes += le32(v);
    // Sector n starts at byte 512 * (n + 1), the header taking the first 512. Another order here
    // would make the sector numbers above wrong.
    return header + fatBytes + dir + (mini ? miniFat : QByteArray()) + content;
}

// A workbook of two sheets, the second hidden: numbers in each of their
// forms, dates by a built-in and an own format, shared and direct text, a
// shared text of longText split over CONTINUE records (one-byte and
// two-byte pieces), and formulas with saved number, text, truth and error
// results.
QByteArray biffWorkbook(const QString &longText)
{
    const QString plain = QStringLiteral("名称");
    // Builds the leading part of the stream for given sheet offsets. The offsets always take four
    // bytes, so the length does not depend on them, which the two calls at the end make use of.
    const auto globals = [&](quint32 first, quint32 second) {
        // This first record is 20 bytes long, a four-byte head and 16 of data;
        // xlsDamagedRefused_data counts on that to insert a record right behind it.
        QByteArray g = record(0x0809, le16(0x0600) + le16(0x0005) + QByteArray(12, 0));
        g += record(0x0042, le16(1200));
        // The workbook's own date format under number 164. Its quoted characters are literal text,
        // so the reader has to see a date in the letters around them.
        g += record(0x041E, le16(164) + xlString(QStringLiteral("yyyy\"年\"m\"月\"d\"日\" hh:mm")));
        // Three format records, referred to by position: a cell with xf 0 has format 0, xf 1 the
        // built-in date format 14 and xf 2 the own format 164.
        for (int fmt : {0, 14, 164})
            g += record(0x00E0, le16(0) + le16(fmt) + QByteArray(16, 0));
        // Where the sheet's first record lies in the stream, whether it is hidden (0 here, 1 for
        // the next), its type, and the name. The name's length byte is a fixed 2, so another name
        // needs another count.
        g += record(0x0085, le32(first) + QByteArray(1, 0) + QByteArray(1, 0) + QByteArray(1, 2) + QByteArray(1, 1)
                                + utf16(QStringLiteral("数据")));
        g += record(0x0085, le32(second) + QByteArray(1, 1) + QByteArray(1, 0) + QByteArray(1, 2) + QByteArray(1, 1)
                                + utf16(QStringLiteral("隐藏")));
        // The shared strings: the short one, then the long one whose first
        // characters are in one-byte form; each CONTINUE starts with the
        // form of the characters it carries.
        QByteArray sst = le32(2) + le32(2) + xlString(plain);
        // Chunks of the long text that go into CONTINUE records after the table.
        QList<QByteArray> pieces;
        if (longText.isEmpty()) {
            // The empty text still takes its place in the table, so index 1 stays valid in the
            // sheet.
            sst += xlString(QString());
        } else {
            const QString head = QStringLiteral("ABC123");
            // The count covers the whole text over all records: for 8300 characters it is 6 + 8300
            // + 3 = 8309, though only the 6 of the head follow here, at one byte each.
            sst += le16(int(head.size() + longText.size() + 3)) + QByteArray(1, 0) + head.toLatin1();
            // 4000 characters make 8001 bytes with the form byte, below the record limit. A text
            // of 8300 gives chunks of 4000, 4000 and 300.
            for (qsizetype at = 0; at < longText.size(); at += 4000)
                pieces << QByteArray(1, 1) + utf16(longText.mid(at, 4000));
            // Goes back to one byte per character, so the form changes in both directions within
            // one text.
            pieces << QByteArray(1, 0) + QByteArray("xyz");
        }
        g += record(0x00FC, sst);
        // These must come straight after the table, since a CONTINUE record extends the record
        // before it.
        for (const QByteArray &p : pieces)
            g += record(0x003C, p);
        // Closes this block of records; both sheets end with the same record.
        g += record(0x000A, {});
        return g;
    };
    QByteArray one = record(0x0809, le16(0x0600) + le16(0x0010) + QByteArray(12, 0));
    one += record(0x0203, cellHead(0, 0, 0) + number(1.5));
    // The two low bits tell how to read the value: 2 marks an integer, 1 a division by 100. Here
    // 12345 * 4 + 2 = 49382 is stored.
    one += record(0x027E, cellHead(0, 1, 0) + le32((12345u << 2) | 0x02));              // integer
    // Both bits set: 123 * 4 + 3 = 495 is stored and read as 123 / 100 = 1.23.
    one += record(0x027E, cellHead(0, 2, 0) + le32((123u << 2) | 0x03));                // integer / 100
    // Several numbers of one row in one record: row 1, first column 0, then a format and a value
    // for each cell, and the last column, 2, at the end.
    QByteArray mul = le16(1) + le16(0);
    for (int v : {7, 8, 9})
        mul += le16(0) + le32((quint32(v) << 2) | 0x02);
    one += record(0x00BD, mul + le16(2));
    // The value is an index into the shared strings: 0 is the short text, and 1 in the next record
    // is the long or empty one.
    one += record(0x00FD, cellHead(2, 0, 0) + le32(0));
    one += record(0x00FD, cellHead(2, 1, 0) + le32(1));
    one += record(0x0204, cellHead(2, 2, 0) + xlString(QStringLiteral("直接文字")));
    one += formula(3, 0, 0, number(25));
    // The result only says that it is a text; the text itself comes in a record of its own, which
    // the reader must connect with this cell.
    one += formula(3, 1, 0, specialResult(0, 0));
    one += record(0x04BC, QByteArray(8, 0));   // a shared formula between the cell and its text
    one += record(0x0207, xlString(QStringLiteral("甲乙")));
    // TRUE, then the error code that reads as #DIV/0!, then an empty result, which must read as no
    // value at all.
    one += formula(3, 2, 0, specialResult(1, 1));
    one += formula(3, 3, 0, specialResult(2, 0x07));
    one += formula(3, 4, 0, specialResult(3, 0));
    // The value 0 and a second byte saying that it is a truth value and not an error code.
    one += record(0x0205, cellHead(4, 0, 0) + QByteArray(1, 0) + QByteArray(1, 0));
    // The same kind of number twice; only the xf makes them dates. 45418 is 2024-05-06, and the
    // half day in the next record adds 12:00.
    one += record(0x0203, cellHead(5, 0, 1) + number(45418));
    one += record(0x0203, cellHead(5, 1, 2) + number(45418.5));
    one += record(0x000A, {});
    QByteArray two = record(0x0809, le16(0x0600) + le16(0x0010) + QByteArray(12, 0));
    two += record(0x0204, cellHead(0, 0, 0) + xlString(QStringLiteral("藏")));
    two += record(0x000A, {});
    // Measures the leading part with placeholder offsets. The first sheet begins right after it,
    // and the second after the first sheet's records.
    const qsizetype size = globals(0, 0).size();
    return globals(quint32(size), quint32(size + one.size())) + one + two;
}

// A figure of /proc/self/status ("VmHWM:", "VmRSS:") in MB.
double statusMegabytes(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    // Read in one go, because files under /proc report a size of 0. A line such as "VmRSS:   2048
    // kB" is cut to "2048" and gives 2.0.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1.0;
}

// The most memory (MB) the process held while fn ran: the peak is reset
// first, so what earlier tests took does not count.
double peakMegabytesDuring(const std::function<void()> &fn)
{
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    // On Linux, writing 5 here sets the recorded peak back to the memory in use now.
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
    // Closing sends the buffered byte to the kernel, so the reset happens before the first figure
    // is taken.
    reset.close();
    // Subtracted from the peak, so the result is what fn added and not the size of the whole
    // process.
    const double before = statusMegabytes("VmRSS:");
    fn();
    return statusMegabytes("VmHWM:") - before;
}

// True only when every byte was taken; the file is closed as f goes out of scope, before the
// caller reads it.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace

// Qt Test runs the private slots in the order they are declared.
class TestWorkbook : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void severalSheetsAndSizes();
    void formulasReadAsCachedValues();
    void sheetTextsReadInTheirDeclaredEncoding();
    void csvEncodings_data();
    void csvEncodings();
    void badInputRefused_data();
    void badInputRefused();
    void unwritableTargetKeepsOldFile();
    void serialDates_data();
    void serialDates();
    void tableWritesDatesAndNumbersAsShown();
    void xlsCellsFormulasAndLongText_data();
    void xlsCellsFormulasAndLongText();
    void xlsWrittenByAnotherProgram();
    void xlsDamagedRefused_data();
    void xlsDamagedRefused();
    void memoryFollowsCellsPresent_data();
    void memoryFollowsCellsPresent();
    void escapesAndModeOfWrittenFile();
    void csvLimits_data();
    void csvLimits();

private:
    // Lives as long as the test object, so the tests share one root folder. A file that must not
    // be counted by another test needs a folder of its own.
    TestEnv env;
};

// Both ways of opening the writer must give a file that reads the same.
void TestWorkbook::roundTrip_data()
{
    QTest::addColumn<bool>("constantMemory");
    QTest::newRow("shared strings") << false;
    QTest::newRow("constant memory") << true;
}

void TestWorkbook::roundTrip()
{
    QFETCH(bool, constantMemory);
    const QString path = env.root() + QStringLiteral("/客户.xlsx");
    // 15000 characters, to show that a long text comes back whole.
    const QString longText = QStringLiteral("长文本").repeated(5000);
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 45, 30));
    {
        // The block ends the writer's life before the reader opens the file.
        WorkbookWriter w(path);
        w.MoneyFormat = QStringLiteral("#,##0.00");
        QVERIFY(w.open(constantMemory));
        QVERIFY(w.addSheet(QStringLiteral("客户")));
        w.setRowHeight(0, 30);
        w.writeText(0, 0, QStringLiteral("名称"));
        w.writeText(0, 1, QStringLiteral("金额"));
        w.setColumnWidth(1, 15);
        w.write(1, 0, QStringLiteral("甲公司"), WorkbookWriter::Text);
        w.write(1, 1, 1234.5, WorkbookWriter::Money);
        // A text of digits must keep its leading zeros, so it has to come back as a string and not
        // as 123.
        w.write(1, 2, QStringLiteral("000123"), WorkbookWriter::Text);
        // A text at midnight in a Date column comes back as a plain QDate, while the DateTime
        // value next to it keeps its time.
        w.write(1, 3, QStringLiteral("2024-02-29 00:00:00"), WorkbookWriter::Date);
        w.write(1, 4, when, WorkbookWriter::DateTime);
        // A text that is a number becomes one in a number column. The next line is the opposite
        // case: what cannot be converted stays as text instead of being lost.
        w.write(1, 5, QStringLiteral("7"), WorkbookWriter::Quantity);
        w.write(1, 6, QStringLiteral("不是数"), WorkbookWriter::Money);
        w.write(1, 8, longText, WorkbookWriter::Text);   // column 7 stays empty
        // A null value and an empty text both leave no value in the cell. The row still counts, so
        // the text of the next line is found in row 3.
        w.write(2, 0, QVariant(), WorkbookWriter::Text);
        w.write(2, 1, QString(), WorkbookWriter::Money);
        w.write(3, 0, QStringLiteral("尾行"), WorkbookWriter::Text);
        QVERIFY2(w.close(), qPrintable(w.errorString()));
    }
    WorkbookReader r;
    QVERIFY2(r.read(path), qPrintable(r.errorString()));
    QCOMPARE(r.sheets().size(), 1);
    QCOMPARE(r.sheets()[0].name, QStringLiteral("客户"));
    QCOMPARE(r.cell(0, 1, 0), QVariant(QStringLiteral("甲公司")));
    QCOMPARE(r.cell(0, 1, 1).typeId(), QMetaType::Double);
    QCOMPARE(r.cell(0, 1, 1).toDouble(), 1234.5);
    QCOMPARE(r.cell(0, 1, 2), QVariant(QStringLiteral("000123")));
    QCOMPARE(r.cell(0, 1, 3), QVariant(QDate(2024, 2, 29)));
    QCOMPARE(r.text(0, 1, 3), QStringLiteral("2024-02-29"));
    QCOMPARE(r.cell(0, 1, 4), QVariant(when));
    QCOMPARE(r.text(0, 1, 4), QStringLiteral("2024-02-29 13:45:30"));
    QCOMPARE(r.cell(0, 1, 5), QVariant(7.0));
    QCOMPARE(r.text(0, 1, 5), QStringLiteral("7"));
    QCOMPARE(r.cell(0, 1, 6), QVariant(QStringLiteral("不是数")));
    QVERIFY(!r.cell(0, 1, 7).isValid());
    QCOMPARE(r.text(0, 1, 8), longText);
    QVERIFY(!r.cell(0, 2, 0).isValid());
    QVERIFY(!r.cell(0, 2, 1).isValid());
    QCOMPARE(r.text(0, 3, 0), QStringLiteral("尾行"));
    // A place outside the sheet reads as an empty text and is no error.
    QCOMPARE(r.text(0, 99, 99), QString());
    // No temporary file is left beside the workbook.
    QCOMPARE(QDir(env.root()).entryList({QStringLiteral("*xlsx*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("客户.xlsx")});
}

void TestWorkbook::severalSheetsAndSizes()
{
    const QString path = env.root() + QStringLiteral("/多表.xlsx");
    WorkbookWriter w(path);
    QVERIFY(w.open(true));
    // Each sheet has its own range of 1000 values, so a cell read from the wrong sheet or place
    // shows. The last cell of the third is 2000 + 199 * 5 + 4 = 2999.
    for (int s = 0; s < 3; ++s) {
        QVERIFY(w.addSheet(QStringLiteral("表%1").arg(s + 1)));
        for (int r = 0; r < 200; ++r)
            for (int c = 0; c < 5; ++c)
                w.writeNumber(r, c, s * 1000 + r * 5 + c);
    }
    QVERIFY(w.close());
    WorkbookReader rd;
    QVERIFY(rd.read(path));
    QCOMPARE(rd.sheets().size(), 3);
    QCOMPARE(rd.sheets()[2].name, QStringLiteral("表3"));
    QCOMPARE(rd.sheets()[1].rowCount(), 200);
    QCOMPARE(rd.text(2, 199, 4), QStringLiteral("2999"));
    QCOMPARE(rd.text(0, 0, 0), QStringLiteral("0"));
}

// A sheet and its shared strings declared and written in GBK read as what
// they say; bytes that are no text in the encoding a part is read in are
// refused naming the cell (or the shared string) instead of becoming U+FFFD.
void TestWorkbook::sheetTextsReadInTheirDeclaredEncoding()
{
    const auto gbk = [](const QString &s) { return QByteArray(QStringEncoder("GBK")(s)); };
    const auto workbook = [&](const QString &name, const QByteArray &declaration, const QByteArray &cells,
                              const QByteArray &shared) {
        // A folder of their own: other tests count the workbooks in the root.
        QDir().mkpath(env.root() + QStringLiteral("/编码"));
        const QString path = env.root() + QStringLiteral("/编码/") + name;
        QList<QPair<QString, QByteArray>> p = parts(cells, shared);
        // Replaces the parts by position so that the XML declaration can name an encoding. Element
        // 3 exists only when there are shared strings, hence the test below.
        p[2].second = "<?xml version=\"1.0\"" + declaration + "?><worksheet><sheetData>" + cells + "</sheetData></worksheet>";
        if (!shared.isEmpty())
            p[3].second = "<?xml version=\"1.0\"" + declaration + "?><sst>" + shared + "</sst>";
        return writeZip(path, p) ? path : QString();
    };
    // The markup is ASCII and only the texts are GBK bytes. The three cells take their text from
    // the sheet, from the shared strings and from a formula's result, and the last also has an
    // entity to resolve.
    const QByteArray cells = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + gbk(QStringLiteral("客户名称"))
                             + "</t></is></c><c r=\"B1\" t=\"s\"><v>0</v></c></row>"
                               "<row r=\"2\"><c r=\"C2\" t=\"str\"><v>" + gbk(QStringLiteral("甲&amp;乙")) + "</v></c></row>";
    const QByteArray shared = "<si><t>" + gbk(QStringLiteral("北京贸易")) + "</t></si>";
    {
        WorkbookReader r;
        const QString path = workbook(QStringLiteral("国标.xlsx"), " encoding=\"GBK\"", cells, shared);
        QVERIFY2(r.read(path), qPrintable(r.errorString()));
        QCOMPARE(r.text(0, 0, 0), QStringLiteral("客户名称"));
        QCOMPARE(r.text(0, 0, 1), QStringLiteral("北京贸易"));
        QCOMPARE(r.text(0, 1, 2), QStringLiteral("甲&乙"));
    }
    // One refused workbook; why is a piece of text the error message must contain.
    struct Refused
    {
        const char *name;
        QByteArray declaration, cells, shared;
        QString why;
    };
    // Plain ASCII, so in the cases using it the fault can only come from the sheet or from the
    // declaration.
    const QByteArray plainShared = "<si><t>x</t></si>";
    // Without a declaration a part is read as UTF-8, so GBK bytes fail there, and a declaration in
    // single quotes counts just the same. In the GBK case the byte 81 is followed by a space,
    // which cannot complete a character. That literal is split before the b because b is a hex
    // digit and would join the escape.
    const QList<Refused> refused{
        {"未声明.xlsx", "", cells, plainShared, QStringLiteral("第1行第A列：内容不是有效的UTF-8编码文本")},
        {"声明UTF8.xlsx", " encoding='utf-8'", cells, plainShared, QStringLiteral("第1行第A列：内容不是有效的UTF-8编码文本")},
        {"共享串.xlsx", "", "<row r=\"1\"><c r=\"B1\" t=\"s\"><v>0</v></c></row>", shared,
         QStringLiteral("共享字符串第1项：内容不是有效的UTF-8编码文本")},
        {"国标坏字节.xlsx", " encoding=\"GBK\"", "<row r=\"4\"><c r=\"E4\" t=\"inlineStr\"><is><t>a\x81\x20" "b</t></is></c></row>",
         plainShared, QStringLiteral("第4行第E列：内容不是有效的GBK编码文本")},
        {"未知编码.xlsx", " encoding=\"x-no-such\"", cells, plainShared, QStringLiteral("无法识别文本编码“x-no-such”")},
        {"双字节.xlsx", " encoding=\"UTF-16\"", cells, plainShared, QStringLiteral("不支持文本编码“UTF-16”")},
    };
    for (const Refused &bad : refused) {
        WorkbookReader r;
        const QString path = workbook(QString::fromUtf8(bad.name), bad.declaration, bad.cells, bad.shared);
        QVERIFY(!path.isEmpty());
        QVERIFY2(!r.read(path), bad.name);
        QVERIFY2(r.errorString().contains(bad.why), qPrintable(r.errorString()));
        // The replacement character must not reach the message either.
        QVERIFY(!r.errorString().contains(QChar(0xFFFD)));
    }
}

void TestWorkbook::formulasReadAsCachedValues()
{
    const QString path = env.root() + QStringLiteral("/公式.xlsx");
    // D1 has a formula without a value and G1 one with an empty value. Row 2 is left out, so row 3
    // has to land at index 2 by its number and not by its order. The shared text has two runs and
    // a phonetic reading, which is not part of the text.
    QVERIFY(writeZip(path, parts("<row r=\"1\"><c r=\"A1\"><v>2</v></c><c r=\"B1\"><f>A1*1.5</f><v>3</v></c>"
                                 "<c r=\"C1\" t=\"str\"><f>\"甲\"&amp;\"乙\"</f><v>甲乙</v></c>"
                                 "<c r=\"D1\"><f>A1</f></c>"
                                 "<c r=\"E1\" t=\"inlineStr\"><is><r><t>富</t></r><r><t>文本</t></r></is></c>"
                                 "<c r=\"F1\" t=\"s\"><v>0</v></c><c r=\"G1\"><f>A1*2</f><v></v></c>"
                                 "<c r=\"H1\" t=\"inlineStr\"><is><t>A_x000D_B_x005F_x0041_ _x4e2d_</t></is></c></row>"
                                 "<row r=\"3\"><c r=\"B3\" t=\"b\"><v>1</v></c></row>"
                                 "<!-- a comment --><row r=\"4\"><c r=\"A4\" s=\"0\"/>"
                                 "<c r=\"B4\" t=\"inlineStr\"><is><t xml:space=\"preserve\">a&amp;b &lt;&#x4E2D;&#25991;&gt; </t></is></c>"
                                 "<c r=\"C4\" t=\"str\"><v><![CDATA[<原样>]]></v></c></row>",
                                 "<si><r><t>共享</t></r><r><t>串</t></r><rPh><t>きょう</t></rPh></si>")));
    WorkbookReader r;
    QVERIFY2(r.read(path), qPrintable(r.errorString()));
    QCOMPARE(r.cell(0, 0, 1), QVariant(3.0));
    QCOMPARE(r.text(0, 0, 2), QStringLiteral("甲乙"));
    QVERIFY(!r.cell(0, 0, 3).isValid());
    QVERIFY(!r.cell(0, 0, 6).isValid());   // a formula whose result was never saved
    // Escapes are resolved once: _x000D_ is a carriage return, and _x005F_ is an underscore that
    // keeps the following x0041_ as text. Lower-case digits count as well, so _x4e2d_ becomes 中.
    QCOMPARE(r.text(0, 0, 7), QStringLiteral("A\rB_x0041_ 中"));
    QCOMPARE(r.text(0, 0, 4), QStringLiteral("富文本"));
    QCOMPARE(r.text(0, 0, 5), QStringLiteral("共享串"));
    // A row missing from the file reads as an empty list, even when every column is asked for.
    QVERIFY(r.sheets()[0].row(1, WorkbookReader::MaxColumns).isEmpty());
    QCOMPARE(r.text(0, 2, 1), QStringLiteral("TRUE"));
    // Empty cells, entities, character references and CDATA.
    QVERIFY(!r.cell(0, 3, 0).isValid());
    // Named, hexadecimal and decimal references together, and the space at the end survives.
    QCOMPARE(r.text(0, 3, 1), QStringLiteral("a&b <中文> "));
    QCOMPARE(r.text(0, 3, 2), QStringLiteral("<原样>"));
}

void TestWorkbook::csvEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Three records but four line breaks, one being inside quotes. It also mixes both line ends
    // and has a quoted comma, doubled quotes and an empty field.
    const QString text = QStringLiteral("名称,备注,金额\r\n甲公司,\"含,逗号\n和换行\",001\n\"引\"\"号\",,3.5\n");
    QStringEncoder gbk("GBK");
    QTest::newRow("utf-8") << text.toUtf8();
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF" + text.toUtf8());
    QTest::newRow("gbk") << QByteArray(gbk(text));
}

void TestWorkbook::csvEncodings()
{
    QFETCH(QByteArray, bytes);
    const QString path = env.root() + QStringLiteral("/导入.csv");
    QVERIFY(writeBytes(path, bytes));
    WorkbookReader r;
    QVERIFY2(r.read(path), qPrintable(r.errorString()));
    QCOMPARE(r.sheets().size(), 1);
    QCOMPARE(r.text(0, 0, 0), QStringLiteral("名称"));
    QCOMPARE(r.text(0, 1, 1), QStringLiteral("含,逗号\n和换行"));
    QCOMPARE(r.cell(0, 1, 2), QVariant(QStringLiteral("001")));   // text stays text
    QCOMPARE(r.text(0, 2, 0), QStringLiteral("引\"号"));
    // An empty field is no value, not an empty string.
    QVERIFY(!r.cell(0, 2, 1).isValid());
    QCOMPARE(r.text(0, 2, 2), QStringLiteral("3.5"));
    QCOMPARE(r.sheets()[0].rowCount(), 3);
}

void TestWorkbook::badInputRefused_data()
{
    // The file name decides by its ending what is tried, and must itself appear in the error.
    QTest::addColumn<QString>("name");
    // Either "raw:" followed by the file's content, or one of the words cut, nosheet and entity,
    // which badInputRefused turns into a file.
    QTest::addColumn<QByteArray>("bytes");   // raw file, or empty for parts
    QTest::addColumn<QByteArray>("cells");
    QTest::addColumn<QByteArray>("shared");
    QTest::addColumn<QString>("why");

    // A real workbook cut in half.
    QTest::newRow("truncated zip") << "半个.xlsx" << QByteArray("cut") << QByteArray() << QByteArray()
                                   << QStringLiteral("压缩包");
    // The workbook lists a sheet whose part does not exist, and the message has to name that
    // sheet.
    QTest::newRow("missing sheet") << "缺表.xlsx" << QByteArray("nosheet") << QByteArray() << QByteArray()
                                   << QStringLiteral("表一");
    // The table has one string, so the only valid index is 0.
    QTest::newRow("shared index out of range")
        << "越界.xlsx" << QByteArray() << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row>")
        << QByteArray("<si><t>only</t></si>") << QStringLiteral("共享字符串序号 5");
    // Ten thousand elements are opened and none is closed; the message must be about nesting and
    // not about markup cut short.
    QTest::newRow("nested bomb") << "嵌套.xlsx" << QByteArray() << QByteArray("<x>").repeated(10000)
                                 << QByteArray() << QStringLiteral("嵌套");
    QTest::newRow("huge cell") << "巨大.xlsx" << QByteArray()
                               << "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + QByteArray(3 * 1024 * 1024, 'a')
                                      + "</t></is></c></row>"
                               << QByteArray() << QStringLiteral("太长");
    QTest::newRow("entity bomb") << "实体.xlsx" << QByteArray("entity") << QByteArray() << QByteArray()
                                 << QStringLiteral("DTD");
    QTest::newRow("bad cell address") << "地址.xlsx" << QByteArray()
                                      << QByteArray("<row r=\"1\"><c r=\"A9999999\"><v>1</v></c></row>")
                                      << QByteArray() << QStringLiteral("地址");
    QTest::newRow("unbalanced markup") << "失衡.xlsx" << QByteArray()
                                       << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</c></v></row>")
                                       << QByteArray() << QStringLiteral("不配对");
    QTest::newRow("unknown entity") << "实体名.xlsx" << QByteArray()
                                    << QByteArray("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&bomb;</t></is></c></row>")
                                    << QByteArray() << QStringLiteral("实体");
    QTest::newRow("sheet cut short") << "截断.xlsx" << QByteArray()
                                     << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\"><c r=\"A2")
                                     << QByteArray() << QStringLiteral("不完整");
    QTest::newRow("text as xlsx") << "文本.xlsx" << QByteArray("raw:hello") << QByteArray() << QByteArray()
                                  << QStringLiteral(".xlsx");
    QTest::newRow("text as xls") << "旧.xls" << QByteArray("raw:hello") << QByteArray() << QByteArray()
                                 << QStringLiteral(".xls");
    // The first eight bytes are those compoundFile starts with, so the file passes for a compound
    // file until its content is looked at.
    QTest::newRow("ole but not a workbook") << "假.xls" << QByteArray("raw:\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1garbage")
                                            << QByteArray() << QByteArray() << QStringLiteral(".xls");
    QTest::newRow("csv unknown encoding") << "乱码.csv" << QByteArray("raw:a,b\n\x81\x20\xFF\xFE\xFD\n")
                                          << QByteArray() << QByteArray() << QStringLiteral("编码");
    QTest::newRow("lone surrogate reference")
        << "代理.xlsx" << QByteArray() << QByteArray("<row r=\"2\"><c r=\"C2\" t=\"inlineStr\"><is><t>a&#xD800;b</t></is></c></row>")
        << QByteArray() << QStringLiteral("第2行第C列：含有不成对的代理项字符 U+D800");
    // The broken text is in the shared strings, yet the message names B1, the cell that uses it.
    QTest::newRow("lone surrogate escape")
        << "代理2.xlsx" << QByteArray() << QByteArray("<row r=\"1\"><c r=\"B1\" t=\"s\"><v>0</v></c></row>")
        << QByteArray("<si><t>x_xDC00_</t></si>") << QStringLiteral("第1行第B列：含有不成对的代理项字符 U+DC00");
    QTest::newRow("too many shared strings")
        << "共享.xlsx" << QByteArray() << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>")
        << QByteArray("<si><t/></si>").repeated(WorkbookReader::MaxSharedStrings + 1) << QStringLiteral("共享字符串太多");
    // Sixteen cells to a row, and one row more than MaxCells / 16, is always more than MaxCells.
    // The rows and cells carry no addresses, so they are counted by order.
    QTest::newRow("too many cells")
        << "单元格.xlsx" << QByteArray()
        << ("<row>" + QByteArray("<c><v>1</v></c>").repeated(16) + "</row>").repeated(int(WorkbookReader::MaxCells / 16 + 1))
        << QByteArray() << QStringLiteral("单元格太多");
    // UTF-16 with its byte order mark: the letter a, a comma, U+D800 and a line break. The stray
    // half is in the second field, hence column B.
    QTest::newRow("csv lone surrogate")
        << "代理.csv" << QByteArray("raw:" + QByteArray::fromHex("fffe61002c0000d80a00")) << QByteArray() << QByteArray()
        << QStringLiteral("第1行第B列：含有不成对的代理项字符 U+D800");
    QTest::newRow("csv in Big5") << "繁体.csv" << QByteArray("raw:") + QByteArray(QStringEncoder("Big5")(QStringLiteral("客戶名稱,電話\n台北貿易公司,02-2345\n臺中機械廠,04-1234\n")))
                                 << QByteArray() << QByteArray() << QStringLiteral("Big5");
    QTest::newRow("csv in Shift-JIS") << "日文.csv" << QByteArray("raw:") + QByteArray(QStringEncoder("Shift_JIS")(QStringLiteral("顧客名,電話\nカタカナ株式会社,03-1234\n")))
                                      << QByteArray() << QByteArray() << QStringLiteral("Shift-JIS");
    QTest::newRow("csv open quote") << "引号.csv" << QByteArray("raw:a,\"b\n") << QByteArray() << QByteArray()
                                    << QStringLiteral("引号");
}

void TestWorkbook::badInputRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, cells);
    QFETCH(QByteArray, shared);
    QFETCH(QString, why);
    const QString path = env.root() + QLatin1Char('/') + name;
    // The tag tells raw content from the special words; its four characters are cut off before
    // writing.
    if (bytes.startsWith("raw:")) {
        QVERIFY(writeBytes(path, bytes.mid(4)));
    } else if (bytes == "cut") {
        // Starts from a real workbook. A zip file keeps its directory at the end, so half the file
        // has lost it.
        WorkbookWriter w(path);
        QVERIFY(w.open());
        for (int r = 0; r < 2000; ++r)
            w.writeText(r, 0, QStringLiteral("行%1").arg(r));
        QVERIFY(w.close());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(f.size() / 2));
    } else if (bytes == "nosheet") {
        QVERIFY(writeZip(path, {{"xl/workbook.xml", WorkbookXml}, {"xl/_rels/workbook.xml.rels", RelsXml}}));
    } else if (bytes == "entity") {
        // The entities are declared in a DOCTYPE, and the message must name the DTD. lol2 would
        // otherwise expand into the sheet's name.
        QVERIFY(writeZip(path, {{"xl/workbook.xml", "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
                                                    "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;\">]>"
                                                    "<workbook><sheets><sheet name=\"&lol2;\"/></sheets></workbook>"},
                                {"xl/_rels/workbook.xml.rels", RelsXml}}));
    } else {
        QVERIFY(writeZip(path, parts(cells, shared)));
    }
    WorkbookReader r;
    QVERIFY(!r.read(path));
    // A refusal leaves no sheets behind, so a caller cannot take half a file for a whole one.
    QVERIFY(r.sheets().isEmpty());
    QVERIFY2(r.errorString().contains(name), qPrintable(r.errorString()));
    QVERIFY2(r.errorString().contains(why), qPrintable(r.errorString()));
}

void TestWorkbook::unwritableTargetKeepsOldFile()
{
    // A folder that does not exist.
    {
        WorkbookWriter w(env.root() + QStringLiteral("/无此目录/表.xlsx"));
        QVERIFY(!w.open());
        QVERIFY2(w.errorString().contains(QStringLiteral("表.xlsx")), qPrintable(w.errorString()));
    }
    // A name taken by a folder: the rename fails, nothing is left behind.
    const QString dir = env.root() + QStringLiteral("/占用.xlsx");
    // The folder inside keeps the target from being empty, so no rename can replace it.
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/inside")));
    {
        WorkbookWriter w(dir);
        // Opening succeeds although the name is taken; the failure is reported by close().
        QVERIFY(w.open(true));
        w.writeText(0, 0, QStringLiteral("新"));
        QVERIFY(!w.close());
        QVERIFY(w.errorString().contains(QStringLiteral("占用.xlsx")));
    }
    QVERIFY(QFileInfo(dir).isDir());
    // An unfinished writer leaves the old workbook as it was.
    const QString path = env.root() + QStringLiteral("/旧表.xlsx");
    {
        WorkbookWriter w(path);
        QVERIFY(w.open());
        w.writeText(0, 0, QStringLiteral("旧"));
        QVERIFY(w.close());
    }
    {
        WorkbookWriter w(path);
        QVERIFY(w.open());
        w.writeText(0, 0, QStringLiteral("新"));
        // The call itself reports nothing. The writer remembers the error, and close() then fails
        // instead of replacing the old file.
        w.writeText(2000000, 0, QStringLiteral("超出"));   // beyond the sheet: the write fails
        QVERIFY(!w.close());
        QVERIFY(!w.errorString().isEmpty());
    }
    WorkbookReader r;
    QVERIFY(r.read(path));
    // Still the first text, though the second writer had already taken a valid one before it
    // failed.
    QCOMPARE(r.text(0, 0, 0), QStringLiteral("旧"));
    // No temporary file of a failed write is left behind.
    QCOMPARE(QDir(env.root()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());
}

// Spreadsheets count a 29 February 1900 that never existed as day 60. Day 59 is therefore 28
// February and day 61 is 1 March, while days from 61 on are one ahead of a true count from the
// start of 1900.
void TestWorkbook::serialDates_data()
{
    QTest::addColumn<double>("serial");
    QTest::addColumn<QDateTime>("date");
    QTest::newRow("day zero") << 0.0 << QDate(1899, 12, 31).startOfDay();
    QTest::newRow("first day") << 1.0 << QDate(1900, 1, 1).startOfDay();
    QTest::newRow("before the false leap day") << 59.25 << QDateTime(QDate(1900, 2, 28), QTime(6, 0));
    QTest::newRow("after the false leap day") << 61.0 << QDate(1900, 3, 1).startOfDay();
    QTest::newRow("unix epoch") << 25569.0 << QDate(1970, 1, 1).startOfDay();
    QTest::newRow("noon") << 45351.5 << QDateTime(QDate(2024, 2, 29), QTime(12, 0));
}

void TestWorkbook::serialDates()
{
    QFETCH(double, serial);
    QFETCH(QDateTime, date);
    // Goes both ways, so the rows above check the reader's and the writer's handling of the false
    // leap day against each other.
    QCOMPARE(WorkbookReader::dateOfSerial(serial), date);
    QCOMPARE(WorkbookWriter::serialOf(date), serial);
    // A start value no row uses, so a call that reports success without setting it would show.
    double fromText = -1;
    QVERIFY(WorkbookWriter::serialOfValue(date.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), fromText));
    QCOMPARE(fromText, serial);
    // The day before has no day number.
    QCOMPARE(WorkbookWriter::serialOf(QDate(1899, 12, 30).startOfDay()), -1.0);
    // -1 and false are two ways of saying "no day number"; a caller has to test for them before
    // writing a date.
    QVERIFY(!WorkbookWriter::serialOfValue(QDate(1899, 12, 30), fromText));
}

// A list's values as the list shows them: a date and time keeps its time
// in sight, days of 1900 and its eve get the day numbers a spreadsheet gives
// them, a day before those is written as its text, and numbers are numbers.
void TestWorkbook::tableWritesDatesAndNumbersAsShown()
{
    const QList<QStringList> rows = {{QStringLiteral("2024-05-06 08:30:00"), QStringLiteral("0.3")},
                                     {QStringLiteral("2024-05-06 00:00:00"), QStringLiteral("1000000000000000")},
                                     {QStringLiteral("1900-01-01"), QStringLiteral("-2.5")},
                                     {QStringLiteral("1900-02-28 12:00:00"), QString()},
                                     {QStringLiteral("1899-12-31"), QString()},
                                     {QStringLiteral("1899-12-30"), QString()}};
    // The table asks for its cells through a function. The lambda refers to rows, which must
    // therefore live until writeTable has returned.
    WorkbookWriter::Table table;
    table.headers = {QStringLiteral("日期"), QStringLiteral("金额")};
    table.kinds = {WorkbookWriter::Date, WorkbookWriter::Money};
    table.rowCount = int(rows.size());
    table.cell = [&rows](int r, int c) -> QVariant { return rows[r][c]; };
    const QString path = env.root() + QStringLiteral("/日期.xlsx");
    QString error;
    QVERIFY2(WorkbookWriter::writeTable(path, table, &error), qPrintable(error));
    WorkbookReader r;
    QVERIFY2(r.read(path), qPrintable(r.errorString()));
    // The headers take row 0, so row i of the list is read as row i + 1.
    QCOMPARE(r.cell(0, 1, 0), QVariant(QDateTime(QDate(2024, 5, 6), QTime(8, 30))));
    QCOMPARE(r.cell(0, 2, 0), QVariant(QDate(2024, 5, 6)));
    QCOMPARE(r.cell(0, 3, 0), QVariant(QDate(1900, 1, 1)));
    QCOMPARE(r.cell(0, 4, 0), QVariant(QDateTime(QDate(1900, 2, 28), QTime(12, 0))));
    QCOMPARE(r.cell(0, 5, 0), QVariant(QDate(1899, 12, 31)));
    QCOMPARE(r.cell(0, 6, 0), QVariant(QStringLiteral("1899-12-30")));
    // Both cells are in the Date column. A2 has a time of day and gets the longer format, A3 is at
    // midnight and gets the date alone.
    QCOMPARE(numberFormatOf(path, QStringLiteral("A2")), QStringLiteral("yyyy-mm-dd hh:mm:ss"));
    QCOMPARE(numberFormatOf(path, QStringLiteral("A3")), QStringLiteral("yyyy-mm-dd"));
    QCOMPARE(r.cell(0, 1, 1), QVariant(0.3));
    // A large whole number must be stored as a number and not as its text.
    QCOMPARE(r.cell(0, 2, 1), QVariant(1e15));
    QCOMPARE(r.cell(0, 3, 1), QVariant(-2.5));
}

// A legacy workbook: every kind of cell, the saved results of formulas, a
// shared text that runs over CONTINUE records changing between one-byte and
// two-byte characters, and a hidden sheet; short workbooks live in the
// compound file's mini stream, long ones in its sectors.
void TestWorkbook::xlsCellsFormulasAndLongText_data()
{
    QTest::addColumn<QString>("longText");
    // 16600 bytes of text put the stream over the limit of 4096, so it gets sectors of its own,
    // and the text runs over several CONTINUE records.
    QTest::newRow("in sectors, with a long text") << QStringLiteral("长").repeated(8300);
    // Without the long text the same workbook stays below 4096 bytes.
    QTest::newRow("in the mini stream") << QString();
}

void TestWorkbook::xlsCellsFormulasAndLongText()
{
    QFETCH(QString, longText);
    const QString path = env.root() + QStringLiteral("/旧表.xls");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file is closed before the reader opens it, so all bytes are on disk by then.
    f.write(compoundFile(biffWorkbook(longText)));
    f.close();
    WorkbookReader r;
    QVERIFY2(r.read(path), qPrintable(r.errorString()));
    QCOMPARE(r.sheets().size(), 2);
    QCOMPARE(r.sheets()[0].name, QStringLiteral("数据"));
    QVERIFY(!r.sheets()[0].hidden);
    QCOMPARE(r.sheets()[1].name, QStringLiteral("隐藏"));
    QVERIFY(r.sheets()[1].hidden);
    QCOMPARE(r.cell(0, 0, 0), QVariant(1.5));
    QCOMPARE(r.cell(0, 0, 1), QVariant(12345.0));
    QCOMPARE(r.cell(0, 0, 2), QVariant(1.23));
    // The three cells come from one record holding several numbers.
    QCOMPARE(r.sheets()[0].row(1, 3), (QList<QVariant>{7.0, 8.0, 9.0}));
    QCOMPARE(r.cell(0, 2, 0), QVariant(QStringLiteral("名称")));
    // An empty shared string reads as no value, like an empty cell in the other formats.
    if (longText.isEmpty())
        QVERIFY(!r.cell(0, 2, 1).isValid());
    else
        QCOMPARE(r.text(0, 2, 1), QStringLiteral("ABC123") + longText + QStringLiteral("xyz"));
    QCOMPARE(r.cell(0, 2, 2), QVariant(QStringLiteral("直接文字")));
    QCOMPARE(r.cell(0, 3, 0), QVariant(25.0));
    QCOMPARE(r.cell(0, 3, 1), QVariant(QStringLiteral("甲乙")));
    QCOMPARE(r.cell(0, 3, 2), QVariant(QStringLiteral("TRUE")));
    QCOMPARE(r.cell(0, 3, 3), QVariant(QStringLiteral("#DIV/0!")));
    // The formula whose saved result is marked as empty.
    QVERIFY(!r.cell(0, 3, 4).isValid());
    QCOMPARE(r.cell(0, 4, 0), QVariant(QStringLiteral("FALSE")));
    QCOMPARE(r.cell(0, 5, 0), QVariant(QDate(2024, 5, 6)));
    QCOMPARE(r.cell(0, 5, 1), QVariant(QDateTime(QDate(2024, 5, 6), QTime(12, 0))));
    QCOMPARE(r.cell(1, 0, 0), QVariant(QStringLiteral("藏")));
}

// A workbook written by another program, its shared strings over several
// CONTINUE records.
void TestWorkbook::xlsWrittenByAnotherProgram()
{
    // A Qt resource built into the test program, so the reader is also shown to work on a path
    // that is no file on disk.
    const QString path = QStringLiteral(":/fixtures/written.xls");
    WorkbookReader r;
    QVERIFY2(r.read(path), qPrintable(r.errorString()));
    QCOMPARE(r.sheets().size(), 2);
    QCOMPARE(r.sheets()[0].name, QStringLiteral("客户"));
    QCOMPARE(r.sheets()[1].name, QStringLiteral("空表"));
    // Rows 0 to 301: the headings and 301 rows of data.
    QCOMPARE(r.sheets()[0].rowCount(), 302);
    QCOMPARE(r.text(0, 0, 2), QStringLiteral("日期"));
    QCOMPARE(r.text(0, 1, 0), QStringLiteral("长").repeated(8300));
    QCOMPARE(r.cell(0, 1, 1), QVariant(1234.5));
    QCOMPARE(r.cell(0, 1, 2), QVariant(QDate(2024, 5, 6)));
    QCOMPARE(r.text(0, 301, 0), QStringLiteral("Customer 301 客户"));
    QCOMPARE(r.cell(0, 301, 1), QVariant(301.0));
}

// Damaged files are refused with a message, never read in part or past
// their end.
void TestWorkbook::xlsDamagedRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("reason");
    // 6000 bytes of text, enough to put the stream into sectors, which the first two cases damage.
    const QByteArray good = compoundFile(biffWorkbook(QStringLiteral("长").repeated(3000)));
    // 700 bytes are more than a sector, so the chain leads to data that is no longer there.
    QTest::newRow("cut short") << good.left(good.size() - 700) << QStringLiteral("已损坏");
    // The FAT follows the 512 bytes of the header, and its second entry belongs to the directory
    // in sector 1. Written as 1, it makes the chain endless for a reader that does not watch for
    // it.
    QByteArray loop = good;
    qToLittleEndian<quint32>(1, loop.data() + 512 + 4);   // the directory's chain points at itself
    QTest::newRow("sector chain in a circle") << loop << QStringLiteral("已损坏");
    QByteArray renamed = compoundFile(biffWorkbook(QString()), QStringLiteral("Other"));
    QTest::newRow("no workbook stream") << renamed << QStringLiteral("没有工作簿流");
    QByteArray badIndex = biffWorkbook(QString());
    // The record as biffWorkbook writes it. The replacement has the same length, so the sheet
    // offsets stay right and only the index is wrong.
    const QByteArray labelSst = record(0x00FD, cellHead(2, 1, 0) + le32(1));
    badIndex.replace(labelSst, record(0x00FD, cellHead(2, 1, 0) + le32(99)));
    QTest::newRow("shared string out of range") << compoundFile(badIndex) << QStringLiteral("共享字符串序号 99");
    QByteArray locked = biffWorkbook(QString());
    // Right after the first record of 20 bytes. The sheet offsets are not adjusted, so the reader
    // has to stop at this record to give the message about the password.
    locked.insert(20, record(0x002F, QByteArray(6, 0)));
    QTest::newRow("password") << compoundFile(locked) << QStringLiteral("密码");
}

void TestWorkbook::xlsDamagedRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, reason);
    const QString path = env.root() + QStringLiteral("/坏表.xls");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file);
    f.close();
    WorkbookReader r;
    QVERIFY(!r.read(path));
    QVERIFY2(r.errorString().contains(reason), qPrintable(r.errorString()));
    // Sheets read before the damage was met must not remain.
    QVERIFY(r.sheets().isEmpty());
}

void TestWorkbook::memoryFollowsCellsPresent_data()
{
    QTest::addColumn<QByteArray>("cells");
    QTest::addColumn<QByteArray>("shared");
    QTest::addColumn<int>("count");   // cells read, -1 refused
    QTest::addColumn<QString>("made");  // what the test adds to the parts in front of them
    // One cell in column 16384 of each of 60000 rows. Storing every column up to the last used one
    // would need about 983 million cells.
    QByteArray far;
    for (int r = 1; r <= 60000; ++r)
        far += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"XFD" + QByteArray::number(r) + "\"><v>1</v></c></row>";
    QTest::newRow("one cell in the last column of each row") << far << QByteArray() << 60000 << QString();
    QTest::newRow("a cell in the last row") << QByteArray("<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row>")
                                             << QByteArray() << 1 << QString();
    // The sheet itself is tiny; the three million empty strings are added while packing, and the
    // file must be refused.
    QTest::newRow("millions of shared strings")
        << QByteArray("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>") << QByteArray() << -1 << "empty shared strings";
    const QByteArray first("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c></row>");
    QTest::newRow("a sheet of 250 MB of spaces") << first << QByteArray() << 1 << "sheet spaces";
    QTest::newRow("shared strings of 250 MB of spaces") << first << QByteArray("<si><t>x</t></si>") << 1 << "shared spaces";
    // 240 rows of 16384 cells are added in front of the given one, which makes 3932161 cells with
    // it.
    QTest::newRow("a text written in each of four million cells")
        << QByteArray("<row r=\"241\"><c r=\"XFD241\"><v>1</v></c></row>") << QByteArray() << 240 * 16384 + 1
        << "repeated text";
}

// A small packed file never takes more memory than the cells it holds
// need, whatever its parts unpack to, and a file over the limits is
// refused with a message.
void TestWorkbook::memoryFollowsCellsPresent()
{
    QFETCH(QByteArray, cells);
    QFETCH(QByteArray, shared);
    QFETCH(int, count);
    QFETCH(QString, made);
    // What the test adds is made as the file is packed, never held whole.
    const Piece spaces{QByteArray(1 << 20, ' '), 250};
    // before goes into the sheet straight after <sheetData>, after goes behind the given shared
    // strings and in front of </sst>.
    Pieces before, after;
    if (made == QLatin1String("sheet spaces"))
        before << spaces;
    else if (made == QLatin1String("shared spaces"))
        after << spaces;
    else if (made == QLatin1String("repeated text"))
        before << Piece{"<row>" + QByteArray("<c t=\"inlineStr\"><is><t>ab</t></is></c>").repeated(16384) + "</row>", 240};
    else if (made == QLatin1String("empty shared strings"))
        after << Piece{"<si><t/></si>", 3000000};
    QList<QPair<QString, Pieces>> packed;
    for (const auto &[name, data] : parts(cells))
        packed << qMakePair(name, Pieces{{data}});
    // The 11 is the length of "<sheetData>", so the split comes just behind the tag.
    const qsizetype sheetData = packed[2].second[0].text.indexOf("<sheetData>") + 11;
    // Cuts the sheet part in two and puts the added pieces between the halves; the XML around them
    // stays valid.
    packed[2].second = Pieces{{packed[2].second[0].text.left(sheetData)}} + before
                       + Pieces{{packed[2].second[0].text.mid(sheetData)}};
    // The opening and closing tags are separate pieces, so the repeated strings can stand between
    // them without the part being built in memory.
    if (!shared.isEmpty() || !after.isEmpty())
        packed << qMakePair(QStringLiteral("xl/sharedStrings.xml"),
                            Pieces{{"<?xml version=\"1.0\"?><sst>" + shared}} + after + Pieces{{"</sst>"}});
    const QString path = env.root() + QStringLiteral("/稀疏.xlsx");
    QVERIFY(writeZipPieces(path, packed));
    cells.clear();
    shared.clear();
    // Confirms that the file really is small, without which the memory limit below would say
    // little.
    QVERIFY(QFileInfo(path).size() < 1024 * 1024);
    WorkbookReader r;
    bool read = false;
    const double peak = peakMegabytesDuring([&] { read = r.read(path); });
    // Below the 250 MB of spaces, so a reader that unpacks a whole part before looking at it goes
    // over.
    QVERIFY2(peak < 200, qPrintable(QString::number(peak)));
    QCOMPARE(read, count >= 0);
    if (read) {
        QCOMPARE(r.sheets()[0].cellCount(), qsizetype(count));
        const int last = r.sheets()[0].rowCount() - 1;
        // The cell in the last column must still be there; passing over everything would also save
        // memory.
        QCOMPARE(r.cell(0, last, WorkbookReader::MaxColumns - 1), QVariant(1.0));
        // The empty columns before it are not made up: the first three give an empty list, not
        // three empty values.
        QCOMPARE(r.sheets()[0].row(last, 3), QList<QVariant>{});
    } else {
        QVERIFY2(r.errorString().contains(QStringLiteral("太多")), qPrintable(r.errorString()));
    }
}

// Texts that look like escapes come back as they were written, and the
// file gets the mode the user's umask gives, not the temporary file's.
void TestWorkbook::escapesAndModeOfWrittenFile()
{
    const QString path = env.root() + QStringLiteral("/转义.xlsx");
    // Written unchanged, the first would be read as "A" and the second as "a_b", so the writer has
    // to escape their underscores. _xZZZZ_ has no hex digits and is no escape at all.
    const QStringList texts{"_x0041_", "a_x005F_b", "_x4E2D_x_", "_xZZZZ_", "line\nbreak"};
    // A known mask makes the expected mode definite: with 022 the group and others may read but
    // not write. It stays in force until the writer has closed, since the file gets its mode on
    // the way, and is put back afterwards.
    const mode_t old = ::umask(022);
    {
        WorkbookWriter w(path);
        QVERIFY(w.open());
        for (int i = 0; i < texts.size(); ++i)
            w.writeText(i, 0, texts[i]);
        QVERIFY(w.close());
    }
    ::umask(old);
    // Group write is in the mask but not in the expected value, so its absence is checked too.
    QCOMPARE(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup),
             QFile::ReadGroup | QFile::ReadOther);
    WorkbookReader r;
    QVERIFY2(r.read(path), qPrintable(r.errorString()));
    for (int i = 0; i < texts.size(); ++i)
        QCOMPARE(r.text(0, i, 0), texts[i]);
}

void TestWorkbook::csvLimits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rows");   // -1 refused
    QTest::addColumn<QString>("why");
    // Exactly the number of rows allowed, each ended by a line break.
    const QByteArray full = QByteArray("1\n").repeated(WorkbookReader::MaxRows);
    // The final line break ends the last row and does not open another, so this and the next case
    // give the same count.
    QTest::newRow("all rows, final line break") << full << WorkbookReader::MaxRows << "";
    QTest::newRow("all rows, no final line break") << full.chopped(1) << WorkbookReader::MaxRows << "";
    // After the last line break a single character is enough to begin the row that is too many.
    QTest::newRow("one row too many") << full + "1" << -1 << "行或列太多";
    QTest::newRow("cell as long as allowed") << QByteArray(WorkbookReader::MaxCellChars, 'a') << 1 << "";
    // The short first line puts the long cell in row 2, so the message is checked for the right
    // place as well.
    QTest::newRow("cell too long") << "x\n" + QByteArray(WorkbookReader::MaxCellChars + 1, 'a') << -1
                                   << "第2行第A列：单元格内容太长";
}

void TestWorkbook::csvLimits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    QFETCH(QString, why);
    const QString path = env.root() + QStringLiteral("/界限.csv");
    QVERIFY(writeBytes(path, bytes));
    WorkbookReader r;
    // A negative count stands for a refusal, so one comparison covers both outcomes.
    QCOMPARE(r.read(path), rows >= 0);
    if (rows >= 0)
        QCOMPARE(r.sheets()[0].rowCount(), rows);
    else
        QVERIFY2(r.errorString().contains(why), qPrintable(r.errorString()));
}

// Supplies main(). The moc file is included below because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(TestWorkbook)
#include "tst_workbook.moc"
