/*
 * Unpacks an .xlsx package with libzip and appends its worksheets to m_sheets in workbook order.
 * readXlsx first maps sheet names to part names through the workbook and its relations, then loads
 * the shared strings and the date styles, since readSheetXml needs both to make sense of a sheet's
 * cells. Small parts are read whole by readPart and walked with SafeXml; the shared strings and
 * sheets flow from PartReader to their parsers piece by piece. Package errors collect in one
 * string, why, which takes precedence over a parser's own message.
 */
#include "workbookreader.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <memory>
#include <zip.h>

namespace {
using ZipPtr = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// Whether the package has the part; false (why set) when it must.
bool findPart(zip_t *zip, const QString &name, zip_stat_t &st, QString &why, bool required)
{
    zip_stat_init(&st);
    if (zip_stat(zip, name.toUtf8().constData(), 0, &st) == 0)
        return true;
    // A missing optional part leaves why untouched, so a caller may still take an empty why to
    // mean that the package itself raised no error.
    if (required)
        why = QStringLiteral("缺少 %1").arg(name);
    return false;
}

// One part of the package, unpacked a piece at a time, so that a part that
// unpacks large never lies in memory whole; a part larger than the limit
// (a packed bomb) or whose data does not check out is refused.
class PartReader
{
public:
    // Takes the entry's index and size from a findPart on the same archive. The archive and the
    // why string must outlive the reader, which keeps a reference to why.
    PartReader(zip_t *zip, const zip_stat_t &st, const QString &name, QString &why)
        : m_zip(zip), m_name(name), m_why(why), m_size(st.size)
    {
        // The size counts only when libzip flags it as known. It is what the archive states;
        // next() holds the unpacked data to it.
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > quint64(WorkbookReader::MaxPartBytes)) {
            m_why = QStringLiteral("%1 太大").arg(name);
            return;
        }
        m_file = zip_fopen_index(zip, st.index, 0);
        if (!m_file)
            m_why = QStringLiteral("%1 无法解压：%2").arg(name, QString::fromUtf8(zip_strerror(zip)));
    }
    // The open part must be closed before its archive is discarded; readXlsx gets this by
    // declaring its readers after the archive, so they are destroyed first.
    ~PartReader()
    {
        if (m_file)
            zip_fclose(m_file);
    }
    bool ok() const { return m_file != nullptr; }
    // The next piece; empty at the end, false (why set) when damaged.
    bool next(QByteArray &piece)
    {
        piece.clear();
        if (!m_file)
            return false;
        // If each read is filled, a 10 MiB part comes as 4, 4 and 2 MiB. Then left is 0, one byte
        // is still asked for, and the read of 0 bytes gives the empty piece that marks the end.
        const qint64 left = qint64(m_size) - m_got;
        piece.resize(qsizetype(std::min<qint64>(Piece, std::max<qint64>(left, 1))));
        // One read past the end reports a checksum error at the end.
        const zip_int64_t k = zip_fread(m_file, piece.data(), zip_uint64_t(piece.size()));
        // Refused are a read error, more data than the stated size, and an end that comes before
        // that size is reached.
        if (k < 0 || m_got + k > qint64(m_size) || (k == 0 && m_got != qint64(m_size))) {
            m_why = QStringLiteral("%1 已损坏或不完整").arg(m_name);
            piece.clear();
            return false;
        }
        m_got += k;
        piece.truncate(qsizetype(k));
        return true;
    }
    // The returned function holds this reader's address, so it may be called only while the reader
    // lives.
    WorkbookReader::PartSource source()
    {
        return [this](QByteArray &piece) { return next(piece); };
    }
    // The whole part, for the small ones.
    bool readAll(QByteArray &out)
    {
        out.clear();
        QByteArray piece;
        do {
            if (!next(piece))
                return false;
            out += piece;
        } while (!piece.isEmpty());
        return true;
    }

private:
    static constexpr qint64 Piece = 4 * 1024 * 1024;
    zip_t *m_zip;
    QString m_name;
    QString &m_why;
    quint64 m_size;
    zip_file_t *m_file = nullptr;
    // Bytes handed out so far; next() keeps it from passing m_size.
    qint64 m_got = 0;
};

// The parts read whole (the workbook, its relations, the styles) are small
// in any real file.
constexpr quint64 MaxWholePartBytes = 64 * 1024 * 1024;

// Reads one small part whole.
bool readPart(zip_t *zip, const QString &name, QByteArray &out, QString &why, bool required = true)
{
    // Cleared first, so a missing optional part gives true with empty data, which is how readXlsx
    // sees that there are no styles.
    out.clear();
    zip_stat_t st;
    if (!findPart(zip, name, st, why, required))
        return !required;
    if (st.size > MaxWholePartBytes) {
        why = QStringLiteral("%1 太大").arg(name);
        return false;
    }
    PartReader part(zip, st, name, why);
    return part.ok() && part.readAll(out);
}

// Guards every part's reader: no DTD (entity bombs), bounded nesting.
class SafeXml
{
public:
    explicit SafeXml(const QByteArray &data) : xml(data) {}
    // The next start or end element; false at the end or on an error.
    bool next()
    {
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType t = xml.readNext();
            // Raising the error makes hasError() true, which lets callers tell a refusal from the
            // normal end of the part, as next() returns false for both.
            if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference) {
                xml.raiseError(QStringLiteral("含有不允许的DTD或实体"));
                return false;
            }
            if (t == QXmlStreamReader::StartElement) {
                // The root element is at depth 1, so MaxDepth nested elements pass and one more is
                // refused.
                if (++depth > WorkbookReader::MaxDepth) {
                    xml.raiseError(QStringLiteral("元素嵌套太深"));
                    return false;
                }
                return true;
            }
            if (t == QXmlStreamReader::EndElement) {
                --depth;
                return true;
            }
        }
        return false;
    }
    // Compares the local name, so an element written with a namespace prefix matches as well.
    bool isStart(const char *name) const { return xml.isStartElement() && xml.name() == QLatin1String(name); }
    bool isEnd(const char *name) const { return xml.isEndElement() && xml.name() == QLatin1String(name); }
    QString attr(const char *name) const { return xml.attributes().value(QLatin1String(name)).toString(); }
    QString error(const QString &part) const
    {
        return QStringLiteral("%1 格式错误（%2，第%3行）").arg(part, xml.errorString()).arg(xml.lineNumber());
    }
    QXmlStreamReader xml;
    int depth = 0;
};

// Turns a relationship's target into a name within the archive: "worksheets/sheet1.xml" becomes
// "xl/worksheets/sheet1.xml", "/xl/worksheets/sheet1.xml" only loses its slash, and "../a.xml"
// becomes "a.xml", as the targets are relative to the xl folder.
QString partPath(const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QString t = target;
    while (t.startsWith(QLatin1String("../")))
        t = t.mid(3);
    return target.startsWith(QLatin1String("../")) ? t : QStringLiteral("xl/") + t;
}
} // namespace

bool WorkbookReader::isDateFormatCode(QString code)
{
    // Quoted texts, escaped characters and [colour]/[locale] parts say nothing.
    static const QRegularExpression noise(QStringLiteral("\"[^\"]*\"|\\\\.|\\[[^\\]]*\\]"));
    // Without this a letter in a literal would count: 0.00"d" becomes 0.00 and is a number, while
    // yyyy"y" keeps its yyyy and is a date.
    code.remove(noise);
    code = code.toLower();
    if (code.contains(QLatin1String("general")))
        return false;
    // One date or time letter is enough; m serves for months and minutes alike.
    for (QChar ch : code)
        if (ch == QLatin1Char('y') || ch == QLatin1Char('d') || ch == QLatin1Char('h') || ch == QLatin1Char('s')
            || ch == QLatin1Char('m') || ch.unicode() == 0x5E74 /* 年 */ || ch.unicode() == 0x6708 /* 月 */
            || ch.unicode() == 0x65E5 /* 日 */)
            return true;
    return false;
}

// Number format ids that a file may use without defining them in a numFmt element, so
// isDateFormatCode never gets a code to judge. Both ends of each range count.
bool WorkbookReader::isBuiltInDate(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

bool WorkbookReader::readXlsx(const QString &path)
{
    int err = 0;
    zip_t *raw = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!raw) {
        // A failed zip_open leaves no archive to ask, only a code. The message is copied into a
        // QString before zip_error_fini releases it.
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        const QString why = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return fail(path, QStringLiteral("不是有效的Excel工作簿，压缩包已损坏或不完整（%1）").arg(why));
    }
    // Every return below releases the archive through this pointer; discarding suits it, as
    // nothing is changed.
    ZipPtr zip(raw, &zip_discard);
    QString why;
    QByteArray data;

    // Sheet names in workbook order and where their parts are.
    if (!readPart(zip.get(), QStringLiteral("xl/workbook.xml"), data, why))
        return fail(path, why);
    QList<QPair<QString, QString>> sheetRefs;   // name, relationship id
    QSet<QString> hidden;                       // names of hidden sheets
    {
        SafeXml x(data);
        while (x.next())
            if (x.isStart("sheet")) {
                sheetRefs << qMakePair(x.attr("name"), x.xml.attributes().value(QLatin1String("r:id")).toString());
                // No state means visible; any value other than "visible" hides the sheet,
                // "veryHidden" as much as "hidden".
                if (!x.attr("state").isEmpty() && x.attr("state") != QLatin1String("visible"))
                    hidden.insert(x.attr("name"));
            }
        if (x.xml.hasError())
            return fail(path, x.error(QStringLiteral("xl/workbook.xml")));
    }
    if (sheetRefs.isEmpty())
        return fail(path, QStringLiteral("工作簿中没有工作表"));
    // Relationship id to part name, the link between a sheet's entry in the workbook and its data.
    QHash<QString, QString> targets;
    if (!readPart(zip.get(), QStringLiteral("xl/_rels/workbook.xml.rels"), data, why))
        return fail(path, why);
    {
        SafeXml x(data);
        while (x.next())
            if (x.isStart("Relationship"))
                targets.insert(x.attr("Id"), partPath(x.attr("Target")));
        if (x.xml.hasError())
            return fail(path, x.error(QStringLiteral("xl/_rels/workbook.xml.rels")));
    }

    QStringList shared;
    zip_stat_t st;
    const QString sharedName = QStringLiteral("xl/sharedStrings.xml");
    // Optional, as a workbook need not have shared strings; the list then stays empty.
    if (findPart(zip.get(), sharedName, st, why, false)) {
        PartReader part(zip.get(), st, sharedName, why);
        if (!part.ok())
            return fail(path, why);
        // The parser explains itself in bad, the PartReader in why. When why is set the data broke
        // off first, and the parser's complaint only follows from that.
        QString bad;
        if (!readSharedXml(part.source(), shared, bad))
            return fail(path, why.isEmpty() ? QStringLiteral("%1 格式错误（%2）").arg(sharedName, bad) : why);
    }

    // Which cell styles show dates.
    QList<bool> styleIsDate;
    if (!readPart(zip.get(), QStringLiteral("xl/styles.xml"), data, why, false))
        return fail(path, why);
    if (!data.isEmpty()) {
        SafeXml x(data);
        // One pass is enough because the number formats stand before cellXfs in a styles part, so
        // the set is filled when the xf elements look ids up.
        QSet<int> customDates;
        // Other lists in the part hold xf elements too. Cells number their styles by position
        // within cellXfs, so counting an xf from elsewhere would shift the entries after it.
        bool inXfs = false;
        while (x.next()) {
            if (x.isStart("numFmt")) {
                if (isDateFormatCode(x.attr("formatCode")))
                    customDates.insert(x.attr("numFmtId").toInt());
            } else if (x.isStart("cellXfs")) {
                inXfs = true;
            } else if (x.isEnd("cellXfs")) {
                inXfs = false;
            } else if (inXfs && x.isStart("xf")) {
                // One entry is added per xf, so the position is the style number: with ids 0 and
                // 14, style 0 is no date and style 1 is. A missing id reads as 0, which is no
                // date.
                const int id = x.attr("numFmtId").toInt();
                styleIsDate << (isBuiltInDate(id) || customDates.contains(id));
            }
        }
        if (x.xml.hasError())
            return fail(path, x.error(QStringLiteral("xl/styles.xml")));
    }

    for (const auto &[name, rid] : sheetRefs) {
        const QString part = targets.value(rid);
        // An id without a relationship yields an empty name here, and the whole read fails rather
        // than skip the sheet.
        if (part.isEmpty())
            return fail(path, QStringLiteral("找不到工作表“%1”").arg(name));
        if (!findPart(zip.get(), part, st, why, true))
            return fail(path, QStringLiteral("找不到工作表“%1”（%2）").arg(name, why));
        PartReader reader(zip.get(), st, part, why);
        if (!reader.ok())
            return fail(path, QStringLiteral("找不到工作表“%1”（%2）").arg(name, why));
        Sheet sheet;
        sheet.name = name;
        sheet.hidden = hidden.contains(name);
        QString bad;
        // The sheet is parsed while it is unpacked, so damage may show only after many cells; the
        // sheet is stored only once it has been read to the end.
        if (!readSheetXml(reader.source(), shared, styleIsDate, sheet, bad))
            return fail(path, why.isEmpty() ? QStringLiteral("%1 格式错误（%2）").arg(part, bad) : why);
        sheet.finish();
        m_sheets << sheet;
    }
    return true;
}
