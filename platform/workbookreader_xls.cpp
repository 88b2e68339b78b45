/*
 * Loads an .xls file into the reader's sheets in three layers. CompoundFile follows sector chains
 * to gather one named stream into a byte array; RecordStream cuts that array into records and
 * joins continuations; RecordReader takes fields and strings out of one record. readXls drives
 * them in two passes: the workbook's globals first, then each worksheet at the offset the globals
 * gave for it. The order matters, because cells refer by index to the attributes and shared
 * strings gathered in the first pass.
 */
#include "workbookreader.h"

#include <QBitArray>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QtEndian>
#include <cstring>

// The legacy .xls format: a compound file (a small file system of sectors)
// holding the "Workbook" stream of BIFF records. Read here rather than
// through a library, because the cached results of formulas and strings
// that run on over CONTINUE records must come back as the spreadsheet
// programs show them. Every offset and count read from the file is checked
// before it is followed.

namespace {

// Both markers end a chain in chain(). They also lie above the limit in sector(), so neither can
// be looked up as a real sector.
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;

quint16 u16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

quint32 u32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

// The streams of a compound file.
class CompoundFile
{
public:
    // Loads the tables in the order they depend on each other: allocation table, directory, mini
    // stream, mini allocation table. It must succeed before stream() is called. On failure it
    // returns false with the reason in why.
    bool open(const QByteArray &file, QString &why)
    {
        // The file is kept as a member because sector() hands out pointers into it.
        m_file = file;
        if (file.size() < 512) {
            why = QStringLiteral("文件太短");
            return false;
        }
        const char *h = file.constData();
        // Sector sizes are stored as powers of two: 9 gives 512 bytes and 12 gives 4096. The mini
        // sector shift must be 6, since chain() works with fixed 64-byte pieces.
        const int shift = u16(h + 0x1E);
        const int miniShift = u16(h + 0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6) {
            why = QStringLiteral("复合文件头无效");
            return false;
        }
        m_sectorSize = 1 << shift;
        m_miniCutoff = u32(h + 0x38);
        // Sectors after the header, with a partial last one counted. A file of 1536 bytes with
        // 512-byte sectors gives 1535 / 512 = 2.
        m_sectorCount = quint32((file.size() - m_sectorSize + m_sectorSize - 1) / m_sectorSize);
        // The sectors of the allocation table: 109 in the header, the rest
        // in a chain of DIFAT sectors.
        QList<quint32> fatSectors;
        const quint32 fatCount = u32(h + 0x2C);
        // The table cannot have more sectors than the file, and this also keeps the reserve for
        // m_fat below in proportion to the file's size.
        if (fatCount > m_sectorCount) {
            why = QStringLiteral("分配表无效");
            return false;
        }
        for (int i = 0; i < 109 && quint32(fatSectors.size()) < fatCount; ++i)
            fatSectors << u32(h + 0x4C + 4 * i);
        quint32 difat = u32(h + 0x44);
        // Runs only when the header's 109 places were not enough. If the chain ends too early, its
        // end marker makes sector() return null and the open fails.
        for (quint32 hops = 0; quint32(fatSectors.size()) < fatCount; ++hops) {
            const char *s = sector(difat);
            if (!s || hops > m_sectorCount) {
                why = QStringLiteral("分配表无效");
                return false;
            }
            // The last four bytes of a DIFAT sector hold the number of the next one, so a 512-byte
            // sector lists 127 table sectors, not 128.
            const int per = m_sectorSize / 4 - 1;
            for (int i = 0; i < per && quint32(fatSectors.size()) < fatCount; ++i)
                fatSectors << u32(s + 4 * i);
            difat = u32(s + 4 * per);
        }
        m_fat.reserve(qsizetype(fatCount) * (m_sectorSize / 4));
        // The table sectors are joined in listed order, so that m_fat.at(n) is the sector that
        // follows sector n. Skipping or reordering one would shift every later link.
        for (quint32 f : std::as_const(fatSectors)) {
            const char *s = sector(f);
            if (!s) {
                why = QStringLiteral("分配表无效");
                return false;
            }
            for (int i = 0; i < m_sectorSize / 4; ++i)
                m_fat << u32(s + 4 * i);
        }
        QByteArray dir;
        // The size is passed as -1 because the directory's length is not taken from the header;
        // the chain is followed to its end.
        if (!chain(m_fat, u32(h + 0x30), -1, false, dir)) {
            why = QStringLiteral("目录无效");
            return false;
        }
        for (qsizetype at = 0; at + 128 <= dir.size(); at += 128) {
            const char *e = dir.constData() + at;
            // The stored length is in bytes and counts the closing null. "Workbook" is stored as
            // 18, so 18 / 2 - 1 = 8 characters are taken. The cap of 64 keeps the name inside its
            // field, and the max() below covers a length of zero.
            const int nameBytes = std::min<int>(u16(e + 0x40), 64);
            Entry entry;
            entry.name = QString::fromUtf16(reinterpret_cast<const char16_t *>(e), std::max(0, nameBytes / 2 - 1));
            entry.type = quint8(e[0x42]);
            entry.start = u32(e + 0x74);
            entry.size = u32(e + 0x78);
            m_entries << entry;
        }
        // The first entry has to be the root (type 5), because its start and size locate the mini
        // stream rather than a stream of its own.
        if (m_entries.isEmpty() || m_entries.first().type != 5) {
            why = QStringLiteral("目录无效");
            return false;
        }
        // The mini stream holds the small streams in 64-byte pieces.
        if (!chain(m_fat, m_entries.first().start, m_entries.first().size, false, m_miniStream)) {
            why = QStringLiteral("小流无效");
            return false;
        }
        QByteArray miniFat;
        // An end marker here means the file has no mini allocation table, which is valid;
        // m_miniFat then stays empty.
        if (u32(h + 0x3C) != EndOfChain && !chain(m_fat, u32(h + 0x3C), -1, false, miniFat)) {
            why = QStringLiteral("小分配表无效");
            return false;
        }
        for (qsizetype i = 0; i + 4 <= miniFat.size(); i += 4)
            m_miniFat << u32(miniFat.constData() + i);
        return true;
    }

    // The stream of that name (any case); false when there is none or it
    // cannot be read.
    bool stream(const QString &name, QByteArray &out, QString &why) const
    {
        for (const Entry &e : m_entries) {
            // Type 2 is a stream. Storages and unused entries are passed over even if their name
            // matches.
            if (e.type != 2 || e.name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (e.size > quint64(WorkbookReader::MaxPartBytes)) {
                why = QStringLiteral("工作簿流太大");
                return false;
            }
            // The size alone decides where a stream lives: below the cutoff, its start is a mini
            // sector number to be followed in m_miniFat; otherwise it is an ordinary sector in
            // m_fat.
            const bool mini = e.size < m_miniCutoff;
            if (!chain(mini ? m_miniFat : m_fat, e.start, qint64(e.size), mini, out)) {
                why = QStringLiteral("工作簿流已损坏");
                return false;
            }
            return true;
        }
        why = QStringLiteral("没有工作簿流");
        return false;
    }

private:
    struct Entry
    {
        QString name;
        int type = 0;
        quint32 start = 0;
        quint64 size = 0;
    };

    // Returns a pointer to a whole sector inside m_file, or null for a reserved number or a sector
    // that does not fit in the file. The pointer lasts as long as m_file is left unchanged.
    const char *sector(quint32 n) const
    {
        // The header takes up the place of one sector, so sector 0 starts at 512 when sectors are
        // 512 bytes. The sum is done in 64 bits because a large n would overflow 32.
        const qint64 at = (qint64(n) + 1) * m_sectorSize;
        if (n >= 0xFFFFFFFA || at + m_sectorSize > m_file.size())
            return nullptr;
        return m_file.constData() + at;
    }

    // Follows a chain of sectors (mini sectors) and gathers size bytes, or
    // the whole chain when size is negative; false on a broken chain, one
    // that comes back to a sector it passed, or one too short.
    bool chain(const QList<quint32> &table, quint32 first, qint64 size, bool mini, QByteArray &out) const
    {
        out.clear();
        const int piece = mini ? 64 : m_sectorSize;
        if (size > WorkbookReader::MaxPartBytes)
            return false;
        if (size >= 0)
            out.reserve(qsizetype(size));
        // One bit for each table entry; meeting a set bit means the chain has looped, which would
        // otherwise never end when size is negative.
        QBitArray passed(table.size());
        // The step reads table.at(n) only after the body has checked n against the table's size.
        // With size 0 the body never runs and the result is empty.
        for (quint32 n = first; size < 0 || out.size() < size; n = table.at(n)) {
            if (n == EndOfChain || n == FreeSector)
                break;
            if (n >= quint32(table.size()) || passed.testBit(n) || out.size() > WorkbookReader::MaxPartBytes)
                return false;
            passed.setBit(n);
            if (mini) {
                // Mini sectors are counted from the start of the mini stream, with no header to
                // step over, unlike in sector().
                const qint64 at = qint64(n) * 64;
                if (at + 64 > m_miniStream.size())
                    return false;
                out.append(m_miniStream.constData() + at, 64);
            } else {
                const char *s = sector(n);
                if (!s)
                    return false;
                out.append(s, piece);
            }
        }
        if (size >= 0) {
            // Whole pieces are gathered, so the end is cut off: a 100-byte mini stream collects
            // 128 bytes and is trimmed to 100. A chain that ended before reaching size is an
            // error.
            if (out.size() < size)
                return false;
            out.truncate(qsizetype(size));
        }
        return true;
    }

    QByteArray m_file;
    int m_sectorSize = 512;
    quint32 m_miniCutoff = 4096;
    quint32 m_sectorCount = 0;
    QList<quint32> m_fat, m_miniFat;
    QList<Entry> m_entries;
    QByteArray m_miniStream;
};

// One record's data with the CONTINUE records that follow it, read as one
// run of bytes; a string's characters that reach a CONTINUE go on after a
// byte of their own that tells again whether they are one byte or two.
class RecordReader
{
public:
    // The breaks are offsets into data in rising order, one for the start of each joined CONTINUE.
    // The code page is used only for BIFF5 strings.
    RecordReader(const QByteArray &data, QList<qsizetype> breaks, const QByteArray &codepage)
        : m_data(data), m_breaks(std::move(breaks)), m_codepage(codepage)
    {
    }
    // Failure sticks: after one read past the end, later reads give zero or empty text and the
    // position stays put. Callers can therefore read several fields and test once.
    bool ok() const { return m_ok; }
    qsizetype left() const { return m_data.size() - m_pos; }
    quint8 byte()
    {
        if (!need(1))
            return 0;
        return quint8(m_data[m_pos++]);
    }
    quint16 word()
    {
        if (!need(2))
            return 0;
        m_pos += 2;
        return u16(m_data.constData() + m_pos - 2);
    }
    quint32 dword()
    {
        if (!need(4))
            return 0;
        m_pos += 4;
        return u32(m_data.constData() + m_pos - 4);
    }
    void skip(qint64 n)
    {
        if (n < 0 || !need(n))
            return;
        m_pos += n;
    }
    // An XLUnicodeString's body after its count (BIFF8), or bytes in the
    // workbook's code page (BIFF5).
    QString chars(int count, bool biff8)
    {
        if (!biff8) {
            if (!need(count))
                return {};
            m_pos += count;
            return decode8(m_data.mid(m_pos - count, count));
        }
        // The run count and the extra size stand before the characters, while the data they
        // describe comes after them. Both are skipped once the text is read, so the next string in
        // a shared string table starts at the right byte.
        const quint8 flags = byte();
        const bool rich = flags & 0x08, ext = flags & 0x04;
        const int runs = rich ? word() : 0;
        const qint64 extBytes = ext ? qint32(dword()) : 0;
        QString s = body(count, flags & 0x01);
        skip(qint64(runs) * 4);
        skip(extBytes);
        return s;
    }

private:
    // Every read passes through here before it moves m_pos, so the position never goes beyond the
    // data.
    bool need(qint64 n)
    {
        if (m_ok && n <= left())
            return true;
        m_ok = false;
        return false;
    }
    QString decode8(const QByteArray &bytes) const
    {
        // Falls back to Latin-1 when Qt has no decoder for the code page, so the text still comes
        // back, one character for each byte.
        QStringDecoder d(m_codepage.constData());
        return d.isValid() ? d(bytes) : QString::fromLatin1(bytes);
    }
    QString body(int count, bool wide)
    {
        QString s;
        s.reserve(count);
        for (int i = 0; i < count && m_ok; ++i) {
            // Drops breaks already passed, for instance inside skipped formatting data. The index
            // only moves forward, as m_pos never goes back.
            while (m_nextBreak < m_breaks.size() && m_breaks.at(m_nextBreak) < m_pos)
                ++m_nextBreak;
            // Exactly at a break, one flag byte comes before the next character and sets the width
            // from there on. If "abcde" breaks after "abc", the flag is read before "d", and "d"
            // and "e" may be two bytes each although "abc" was one.
            if (m_nextBreak < m_breaks.size() && m_breaks.at(m_nextBreak) == m_pos)
                wide = byte() & 0x01;
            if (wide) {
                s += QChar(char16_t(word()));
            } else {
                s += QChar(char16_t(byte()));
            }
        }
        return s;
    }

    QByteArray m_data;
    QList<qsizetype> m_breaks;
    QByteArray m_codepage;
    qsizetype m_pos = 0;
    qsizetype m_nextBreak = 0;   // the first break not behind m_pos
    bool m_ok = true;
};

// The ICU name of a Windows code page of a BIFF5 workbook.
QByteArray codepageName(int cp)
{
    switch (cp) {
    case 936: return "GBK";
    case 950: return "Big5";
    case 932: return "Shift_JIS";
    case 949: return "windows-949";
    case 10000: return "macintosh";
    default:
        // Code pages 1250 to 1258 are named by their number, so 1251 gives "windows-1251"; an
        // unknown one is read as windows-1252.
        return cp >= 1250 && cp <= 1258 ? "windows-" + QByteArray::number(cp) : QByteArray("windows-1252");
    }
}

QString errorText(int code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    // Any code not listed above also shows as #N/A.
    default: return QStringLiteral("#N/A");
    }
}

// Unpacks a number squeezed into 32 bits. Bit 1 marks a signed 30-bit integer, and bit 0 asks for
// a division by 100. The value 49383 is 12345 * 4 + 3, so both bits are set and the result is
// 123.45.
double rkValue(quint32 rk)
{
    double d = 0;
    if (rk & 0x02) {
        d = double(qint32(rk) >> 2);
    } else {
        // Without the integer bit, the upper 30 bits are the top of a double whose other bits are
        // zero: 0x3FF00000 gives 1.0, and 0x3FF00001 gives 0.01.
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&d, &bits, sizeof d);
    }
    return rk & 0x01 ? d / 100 : d;
}

// The stream cut into records from an offset: type, data and the offsets
// where its CONTINUE records begin.
struct Record
{
    quint16 type = 0;
    QByteArray data;
    QList<qsizetype> breaks;
};

class RecordStream
{
public:
    // Only a reference to the stream is held, so the byte array must outlive this object.
    explicit RecordStream(const QByteArray &s) : m_s(s) {}
    void seek(qint64 at) { m_at = at; }
    // The next record; false at the end or on a record that runs past it.
    bool next(Record &r, bool &broken)
    {
        broken = false;
        // Fewer than four bytes left counts as a normal end, so broken stays false. Callers must
        // look at broken to tell that from a record cut short.
        if (!header(r.type, m_len))
            return false;
        if (m_at + 4 + m_len > m_s.size()) {
            broken = true;
            return false;
        }
        r.data = m_s.mid(m_at + 4, m_len);
        r.breaks.clear();
        m_at += 4 + m_len;
        quint16 type = 0, len = 0;
        // Appends following CONTINUE records, noting where each begins in the joined data: a
        // record of 8224 bytes with a CONTINUE of 100 gives a break at 8224 and 8324 bytes in all.
        // A CONTINUE that runs past the end is left in place, and the next call reports it as
        // broken.
        while (header(type, len) && type == 0x003C && m_at + 4 + len <= m_s.size()) {
            r.breaks << r.data.size();
            r.data += m_s.mid(m_at + 4, len);
            m_at += 4 + len;
            if (r.data.size() > WorkbookReader::MaxPartBytes) {
                broken = true;
                return false;
            }
        }
        return true;
    }

private:
    bool header(quint16 &type, quint16 &len) const
    {
        if (m_at < 0 || m_at + 4 > m_s.size())
            return false;
        type = u16(m_s.constData() + m_at);
        len = u16(m_s.constData() + m_at + 2);
        return true;
    }
    const QByteArray &m_s;
    qint64 m_at = 0;
    quint16 m_len = 0;
};

} // namespace

bool WorkbookReader::readXls(const QString &path)
{
    const QString damaged = QStringLiteral("不是有效的Excel 97-2003工作簿（.xls），或已损坏");
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(path, f.errorString());
    if (f.size() > MaxPartBytes)
        return fail(path, QStringLiteral("文件太大"));
    CompoundFile cf;
    QByteArray book;
    QString why;
    // BIFF8 workbooks name their stream "Workbook" and BIFF5 ones "Book", so the second is tried
    // when the first fails. The message carries the reason of the last attempt.
    if (!cf.open(f.readAll(), why) || (!cf.stream(QStringLiteral("Workbook"), book, why)
                                       && !cf.stream(QStringLiteral("Book"), book, why)))
        return fail(path, damaged + QStringLiteral("：") + why);

    // The workbook's globals: code page, date system, formats, cell
    // attributes, the sheets and the shared strings.
    RecordStream records(book);
    Record r;
    bool broken = false;
    bool biff8 = true, date1904 = false, first = true;
    QByteArray codepage = "windows-1252";
    QHash<int, bool> formatIsDate;
    // Position matters here: a cell's xf field is an index into this list, so each XF record must
    // add exactly one entry.
    QList<int> xfFormat;
    struct SheetRef
    {
        // Offset of the sheet's BOF record from the start of the workbook stream.
        qint64 at;
        bool hidden;
        QString name;
    };
    QList<SheetRef> sheetRefs;
    QStringList shared;
    while (records.next(r, broken)) {
        // A new reader is made for each record, so a CODEPAGE record takes effect from the record
        // after it.
        RecordReader in(r.data, r.breaks, codepage);
        // The first record must be a BOF, whose leading word gives the version. That fixes biff8,
        // on which the layout of the strings in later records depends.
        if (first) {
            first = false;
            if (r.type != 0x0809 || r.data.size() < 4)
                return fail(path, damaged);
            const quint16 version = in.word();
            biff8 = version == 0x0600;
            if (!biff8 && version != 0x0500)
                return fail(path, QStringLiteral("不支持的Excel版本（早于Excel 5.0）"));
            continue;
        }
        // Stops at the end of the globals; the sheets' own records follow in the same stream and
        // are reached by seek() instead.
        if (r.type == 0x000A)   // EOF
            break;
        switch (r.type) {
        case 0x002F: return fail(path, QStringLiteral("工作簿有密码保护"));
        case 0x0042: {   // CODEPAGE
            const int cp = in.word();
            // 1200 stands for UTF-16, which is usual in BIFF8 and needs no decoder, so the code
            // page is left as it was.
            if (!biff8 || cp != 1200)
                codepage = codepageName(cp);
            break;
        }
        case 0x0022: date1904 = in.word() == 1; break;
        case 0x041E: {   // FORMAT
            const int id = in.word();
            // The length of the format code takes two bytes in BIFF8 and one in BIFF5. Reading the
            // wrong width would misplace the text.
            const int n = biff8 ? in.word() : in.byte();
            const QString code = in.chars(n, biff8);
            formatIsDate.insert(id, isDateFormatCode(code));
            break;
        }
        case 0x00E0: {   // XF
            // The first word is read only to get past it; the second is the number format's id.
            in.word();
            xfFormat << in.word();
            break;
        }
        case 0x0085: {   // BOUNDSHEET
            const qint64 at = in.dword();
            const int state = in.byte();
            const int kind = in.byte();
            const QString name = in.chars(in.byte(), biff8);
            if (kind == 0)   // worksheets; charts and macros hold no cells
                sheetRefs << SheetRef{at, (state & 0x03) != 0, name};
            break;
        }
        case 0x00FC: {   // SST
            // The first count, of all uses in the workbook, is passed over; the second is the
            // number of distinct strings stored here.
            in.dword();
            const quint32 unique = in.dword();
            if (unique > quint32(MaxSharedStrings))
                return fail(path, QStringLiteral("共享字符串太多（超过%1个）").arg(MaxSharedStrings));
            // A string takes at least three bytes, two for its count and one for its flags. With
            // 300 bytes left, room is made for at most 100 strings, whatever count the file
            // claims.
            shared.reserve(qsizetype(std::min<qint64>(unique, in.left() / 3)));
            for (quint32 i = 0; i < unique && in.ok(); ++i)
                shared << in.chars(in.word(), true);
            break;
        }
        default: break;
        }
        if (!in.ok())
            return fail(path, damaged);
    }
    // If first is still set, the stream held no complete record at all.
    if (broken || first)
        return fail(path, damaged);
    // Maps a cell's attributes to its format id and then to a yes or no. A format defined in the
    // workbook wins over the built-in meaning of the same id, and an index outside the list counts
    // as no date.
    const auto isDate = [&](int xf) {
        const int id = xf >= 0 && xf < xfFormat.size() ? xfFormat.at(xf) : -1;
        return id >= 0 && (formatIsDate.contains(id) ? formatIsDate.value(id) : isBuiltInDate(id));
    };
    const auto number = [&](double d, int xf) -> QVariant {
        // The 1904 date system starts 1462 days later than the 1900 one, so day 0 there becomes
        // 1462, which is 1 January 1904. Numbers that are not dates are left unshifted.
        return isDate(xf) ? dateValue(date1904 ? d + 1462 : d) : QVariant(d);
    };

    for (const SheetRef &ref : std::as_const(sheetRefs)) {
        Sheet sheet;
        sheet.name = ref.name;
        sheet.hidden = ref.hidden;
        const QString cellDamaged = QStringLiteral("工作表“%1”的单元格已损坏").arg(sheet.name);
        records.seek(ref.at);
        // The offset came from the file, so it has to land on a BOF. Consuming that record here is
        // why depth starts at 1.
        if (!records.next(r, broken) || r.type != 0x0809)
            return fail(path, cellDamaged);
        int depth = 1;   // a chart inside the sheet has BOF and EOF of its own
        int stringRow = -1, stringColumn = -1;   // a formula whose text result follows
        // Stores a text, or sets why and returns false. Empty text succeeds without storing a
        // cell. Rows and columns count from 0 in the records, so the messages add 1 to the row.
        const auto putText = [&](int row, int column, const QString &text) {
            if (text.isEmpty())
                return true;
            if (text.size() > MaxCellChars) {
                why = QStringLiteral("第%1行第%2列：单元格内容太长").arg(row + 1).arg(columnName(column));
                return false;
            }
            if (const QString bad = badText(text); !bad.isEmpty()) {
                why = QStringLiteral("第%1行第%2列：%3").arg(row + 1).arg(columnName(column), bad);
                return false;
            }
            return put(sheet, row, column, text, &why);
        };
        while (depth > 0 && records.next(r, broken)) {
            RecordReader in(r.data, r.breaks, codepage);
            bool ok = true;
            if (r.type == 0x0809) {
                ++depth;
                continue;
            }
            if (r.type == 0x000A) {
                --depth;
                continue;
            }
            // Records of an embedded chart are passed over, as its own cell-like records would
            // otherwise overwrite the sheet's cells.
            if (depth > 1)
                continue;
            // Row, column and attribute index open each single-cell record and take six bytes,
            // which is why the raw values below are found at offset 6.
            const auto cellHead = [&in](int &row, int &column, int &xf) {
                row = in.word();
                column = in.word();
                xf = in.word();
            };
            int row = 0, column = 0, xf = 0;
            switch (r.type) {
            case 0x0203:   // NUMBER
                cellHead(row, column, xf);
                if (r.data.size() >= 14) {
                    double d;
                    std::memcpy(&d, r.data.constData() + 6, sizeof d);
                    ok = put(sheet, row, column, number(d, xf), &why);
                }
                break;
            case 0x027E:   // RK
                cellHead(row, column, xf);
                ok = put(sheet, row, column, number(rkValue(in.dword()), xf), &why);
                break;
            case 0x00BD: {   // MULRK
                row = in.word();
                column = in.word();
                // After the first column come pairs of attribute and number, six bytes each, then
                // a closing word with the last column. Asking for 8 bytes leaves that word alone:
                // three cells leave 20, 14 and 8 bytes before each turn, then 2, which stops the
                // loop.
                for (; in.ok() && in.left() >= 8 && ok; ++column) {
                    xf = in.word();
                    const quint32 rk = in.dword();
                    ok = put(sheet, row, column, number(rkValue(rk), xf), &why);
                }
                break;
            }
            case 0x00FD: {   // LABELSST
                cellHead(row, column, xf);
                const quint32 k = in.dword();
                // A failed read returns 0, which could pass for a valid index, so ok() is asked
                // before k is used.
                if (in.ok() && k >= quint32(shared.size()))
                    return fail(path, QStringLiteral("共享字符串序号 %1 超出范围（共 %2 个）").arg(k).arg(shared.size()));
                if (in.ok())
                    ok = putText(row, column, shared.at(k));
                break;
            }
            case 0x0204:   // LABEL
            case 0x00D6: {   // RSTRING
                cellHead(row, column, xf);
                const int n = in.word();
                const QString text = in.chars(n, biff8);
                if (in.ok())
                    ok = putText(row, column, text);
                break;
            }
            case 0x0205: {   // BOOLERR
                cellHead(row, column, xf);
                const int v = in.byte();
                // The second byte tells what the first one means: 7 with the flag set gives
                // #DIV/0!, while 1 without it gives TRUE.
                const bool error = in.byte();
                ok = putText(row, column, error ? errorText(v) : v ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                break;
            }
            case 0x0006: {   // FORMULA with the result saved with it
                cellHead(row, column, xf);
                if (r.data.size() < 14)
                    break;
                const char *v = r.data.constData() + 6;
                // An ordinary number never has 0xFFFF in its top two bytes, so that pattern marks
                // another kind of result. The first byte then gives the kind and the third the
                // value; kinds other than 0, 1 and 2 store nothing.
                if (u16(v + 6) != 0xFFFF) {
                    double d;
                    std::memcpy(&d, v, sizeof d);
                    ok = put(sheet, row, column, number(d, xf), &why);
                } else if (v[0] == 0) {
                    // The position is kept across records, since others, such as a shared formula,
                    // may stand between the formula and its text.
                    stringRow = row;   // the text comes in the STRING record
                    stringColumn = column;
                } else if (v[0] == 1) {
                    ok = putText(row, column, v[2] ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
                } else if (v[0] == 2) {
                    ok = putText(row, column, errorText(quint8(v[2])));
                }
                break;
            }
            case 0x0207: {   // STRING: the text result of the formula before
                const int n = in.word();
                const QString text = in.chars(n, biff8);
                if (in.ok() && stringRow >= 0)
                    ok = putText(stringRow, stringColumn, text);
                // Cleared after use, so that a later STRING without a formula of its own cannot
                // overwrite this cell.
                stringRow = stringColumn = -1;
                break;
            }
            default: break;
            }
            // Tested before ok, because a record cut short yields zeros for its missing fields,
            // and a complaint from put() about such a cell would hide the real cause.
            if (!in.ok())
                return fail(path, cellDamaged);
            if (!ok)
                return fail(path, why);
        }
        // A depth above 0 means the stream ended before the sheet's own EOF record, so cells may
        // be lacking and the sheet is refused.
        if (broken || depth > 0)
            return fail(path, cellDamaged);
        sheet.finish();
        m_sheets << sheet;
    }
    return true;
}
