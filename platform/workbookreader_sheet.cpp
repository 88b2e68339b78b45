#include "workbookreader.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <cstring>
#include <optional>

// The worksheet part holds nearly all of a workbook's bytes, so it is read
// by this small scanner of its few elements (row, c, v, f, is/t, rPh)
// instead of a general XML reader, several times faster on large lists; so
// are the shared strings (si, t, rPh). Both are read a piece at a time, so
// that memory follows the cells and strings, not the bytes they unpack to.
// It refuses what a general reader would (unbalanced or unknown markup,
// unknown entities) and also DTDs, deep nesting and over-long texts.

namespace {
class SheetScanner
{
public:
    // The part is read a piece at a time (the source says why it fails).
    explicit SheetScanner(const WorkbookReader::PartSource &source) : more(source) { reset(); }

    struct Tag
    {
        QByteArray name;   // without a namespace prefix
        bool closing = false, empty = false;
        QList<QPair<QByteArray, QString>> attrs;
        QString attr(const char *n) const
        {
            for (const auto &[k, v] : attrs)
                if (k == n)
                    return v;
            return {};
        }
    };

    // Reads up to the next tag; the text before it is appended to text when
    // capture is set. False at the end of the data or on an error.
    bool next(Tag &tag, QString *text)
    {
        if (!error.isEmpty() || !fill(Lookahead))
            return false;
        const char *lt = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
        while (!lt && !done) {
            // Text longer than the look-ahead: too long for a cell, or
            // space between elements, which is passed over.
            if (text)
                return fail(QStringLiteral("单元格内容太长"));
            p = end;
            if (!fill(Lookahead))
                return false;
            lt = static_cast<const char *>(std::memchr(p, '<', size_t(end - p)));
        }
        if (!lt) {
            if (!stack.isEmpty())
                return fail(QStringLiteral("内容不完整"));
            p = end;
            return false;
        }
        if (text && lt > p && !appendText(p, lt, *text))
            return false;
        p = lt + 1;
        if (p < end && *p == '?') {   // declaration
            QByteArray declaration;
            return skipPast("?>", &declaration) && declare(declaration) && next(tag, text);
        }
        if (p < end && *p == '!') {
            if (startsWith("!--"))
                return skipPast("-->", nullptr) && next(tag, text);
            if (startsWith("![CDATA[")) {
                p += 8;
                QByteArray data;
                if (!skipPast("]]>", text ? &data : nullptr))
                    return false;
                if (text)
                    text->append(decode(data.constData(), data.size()));
                return next(tag, text);
            }
            return fail(QStringLiteral("含有不允许的DTD或实体"));
        }
        tag = Tag();
        if (p < end && *p == '/') {
            tag.closing = true;
            ++p;
        }
        const char *nameStart = p;
        while (p < end && !isSpace(*p) && *p != '>' && *p != '/')
            ++p;
        QByteArray full(nameStart, p - nameStart);
        if (full.isEmpty())
            return fail(QStringLiteral("标记无效"));
        const qsizetype colon = full.indexOf(':');
        tag.name = colon >= 0 ? full.mid(colon + 1) : full;
        while (true) {
            while (p < end && isSpace(*p))
                ++p;
            if (p >= end)
                return fail(QStringLiteral("内容不完整"));
            if (*p == '>') {
                ++p;
                break;
            }
            if (*p == '/' && p + 1 < end && p[1] == '>' && !tag.closing) {
                tag.empty = true;
                p += 2;
                break;
            }
            if (tag.closing)
                return fail(QStringLiteral("结束标记无效"));
            const char *k = p;
            while (p < end && *p != '=' && !isSpace(*p) && *p != '>')
                ++p;
            QByteArray key(k, p - k);
            while (p < end && isSpace(*p))
                ++p;
            if (p >= end || *p != '=')
                return fail(QStringLiteral("属性无效"));
            ++p;
            while (p < end && isSpace(*p))
                ++p;
            if (p >= end || (*p != '"' && *p != '\''))
                return fail(QStringLiteral("属性无效"));
            const char quote = *p++;
            const char *v = static_cast<const char *>(std::memchr(p, quote, size_t(end - p)));
            if (!v)
                return fail(QStringLiteral("内容不完整"));
            QString value;
            if (!appendText(p, v, value))
                return false;
            p = v + 1;
            const qsizetype kc = key.indexOf(':');
            tag.attrs << qMakePair(kc >= 0 && !key.startsWith("xmlns") ? key.mid(kc + 1) : key, value);
        }
        if (tag.closing) {
            if (stack.isEmpty() || stack.last() != full)
                return fail(QStringLiteral("结束标记不配对"));
            stack.removeLast();
        } else if (!tag.empty) {
            stack << full;
            if (stack.size() > WorkbookReader::MaxDepth)
                return fail(QStringLiteral("元素嵌套太深"));
        }
        return true;
    }

    bool fail(const QString &why)
    {
        if (error.isEmpty())
            error = why;
        p = end;
        done = true;
        return false;
    }

    // Whether text since the last call held bytes that are no text in the
    // part's encoding (each such byte became U+FFFD).
    bool takeBadBytes() { return std::exchange(badBytes, false); }
    QString encoding() const { return encodingName; }

    QString error;
    QList<QByteArray> stack;

private:
    // The XML declaration names the encoding of the part's texts: UTF-8
    // when it names none. Only encodings whose markup is ASCII can be
    // scanned bytewise; others (UTF-16) are refused.
    bool declare(const QByteArray &declaration)
    {
        static const QRegularExpression named(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._:-]+)[\"']"));
        const QRegularExpressionMatch m = named.match(QString::fromLatin1(declaration));
        if (!declaration.startsWith("?xml") || !m.hasMatch())
            return true;
        const QString name = m.captured(1);
        encodingName = name.toUpper();
        if (encodingName == QLatin1String("UTF-8") || encodingName == QLatin1String("UTF8"))
            return true;
        if (encodingName.startsWith(QLatin1String("UTF-16")) || encodingName.startsWith(QLatin1String("UTF-32"))
            || encodingName.startsWith(QLatin1String("UCS")))
            return fail(QStringLiteral("不支持文本编码“%1”，请在Excel中另存为标准的.xlsx文件").arg(name));
        decoder.emplace(name.toLatin1().constData(), QStringDecoder::Flag::Stateless);
        if (!decoder->isValid())
            return fail(QStringLiteral("无法识别文本编码“%1”").arg(name));
        return true;
    }
    QString decode(const char *from, qsizetype n)
    {
        if (!decoder) {
            if (!QByteArrayView(from, n).isValidUtf8())
                badBytes = true;
            return QString::fromUtf8(from, n);
        }
        QString out = decoder->decode(QByteArrayView(from, n));
        if (decoder->hasError()) {
            badBytes = true;
            decoder->resetState();
        }
        return out;
    }
    std::optional<QStringDecoder> decoder;
    QString encodingName = QStringLiteral("UTF-8");
    bool badBytes = false;

    // A tag with its text before it lies within this many bytes, or the
    // text is too long for a cell anyway; read pieces keep this much ahead.
    static constexpr qsizetype Lookahead = 4 * WorkbookReader::MaxCellChars + 64 * 1024;

    void reset()
    {
        p = buf.constData();
        end = p + buf.size();
    }
    // Makes at least want bytes lie ahead, unless the part ends sooner.
    bool fill(qsizetype want)
    {
        if (end - p >= want || done)
            return true;
        buf.remove(0, p - buf.constData());
        while (buf.size() < 2 * want && !done) {
            QByteArray piece;
            if (!more(piece)) {
                done = true;
                reset();
                return fail(QStringLiteral("内容不完整"));
            }
            if (piece.isEmpty())
                done = true;
            buf.append(piece);
        }
        reset();
        return true;
    }
    static bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }
    bool startsWith(const char *s) const
    {
        const size_t n = std::strlen(s);
        return size_t(end - p) >= n && std::memcmp(p, s, n) == 0;
    }
    // Moves past the marker; what lies before it goes to kept when set.
    bool skipPast(const char *marker, QByteArray *kept)
    {
        const size_t n = std::strlen(marker);
        while (true) {
            for (const char *q = p; q + n <= end; ++q)
                if (std::memcmp(q, marker, n) == 0) {
                    if (kept)
                        kept->append(p, q - p);
                    p = q + n;
                    return true;
                }
            if (done)
                return fail(QStringLiteral("内容不完整"));
            // The last bytes may begin the marker.
            const char *stop = end - std::min<qsizetype>(qsizetype(n) - 1, end - p);
            if (kept) {
                kept->append(p, stop - p);
                if (kept->size() > 4 * WorkbookReader::MaxCellChars)
                    return fail(QStringLiteral("单元格内容太长"));
            }
            p = stop;
            if (!fill(Lookahead))
                return false;
        }
    }
    // Appends the text with its entities resolved.
    bool appendText(const char *from, const char *to, QString &out)
    {
        if (out.size() + (to - from) > 4 * WorkbookReader::MaxCellChars)
            return fail(QStringLiteral("单元格内容太长"));
        const char *amp = static_cast<const char *>(std::memchr(from, '&', size_t(to - from)));
        if (!amp) {
            out.append(decode(from, to - from));
            return true;
        }
        out.append(decode(from, amp - from));
        while (amp < to) {
            const char *semi = static_cast<const char *>(std::memchr(amp, ';', size_t(to - amp)));
            if (!semi || semi - amp > 12)
                return fail(QStringLiteral("实体无效"));
            const QByteArray ent(amp + 1, semi - amp - 1);
            if (ent == "amp") out += QLatin1Char('&');
            else if (ent == "lt") out += QLatin1Char('<');
            else if (ent == "gt") out += QLatin1Char('>');
            else if (ent == "quot") out += QLatin1Char('"');
            else if (ent == "apos") out += QLatin1Char('\'');
            else if (ent.startsWith('#')) {
                bool ok = false;
                const uint code = ent.startsWith("#x") ? ent.mid(2).toUInt(&ok, 16) : ent.mid(1).toUInt(&ok, 10);
                if (!ok || code == 0 || code > 0x10FFFF)
                    return fail(QStringLiteral("实体无效"));
                if (code >= 0xD800 && code <= 0xDFFF) {
                    // Kept as it is, so that the cell holding it is refused
                    // by name.
                    out += QChar(char16_t(code));
                } else {
                    const char32_t c = code;
                    out += QString::fromUcs4(&c, 1);
                }
            } else {
                return fail(QStringLiteral("含有不允许的DTD或实体"));
            }
            const char *nextAmp = static_cast<const char *>(std::memchr(semi + 1, '&', size_t(to - semi - 1)));
            const char *stop = nextAmp ? nextAmp : to;
            out.append(decode(semi + 1, stop - semi - 1));
            amp = stop;
        }
        return true;
    }

    QByteArray buf;
    bool done = false;   // the whole part is in buf
    WorkbookReader::PartSource more;
    const char *p = nullptr, *end = nullptr;
};
} // namespace

bool WorkbookReader::readSheetXml(const PartSource &source, const QStringList &shared, const QList<bool> &styleIsDate,
                                  Sheet &sheet, QString &why)
{
    SheetScanner x(source);
    SheetScanner::Tag tag;
    int row = -1, column = -1;
    // The cell being read.
    bool inCell = false, inInline = false, inPhonetic = false;
    QString cellType, value, inlineText;
    QString *capture = nullptr;
    int style = 0;
    bool hasValue = false, hasInline = false;
    QSet<QString> texts;
    auto cellError = [&](const QString &e) {
        why = e;
        return false;
    };
    while (x.next(tag, capture)) {
        const QByteArray &n = tag.name;
        if (!tag.closing && n == "row") {
            const QString r = tag.attr("r");
            row = r.isEmpty() ? row + 1 : r.toInt() - 1;
            if (row < 0 || row >= MaxRows)
                return cellError(QStringLiteral("行号无效"));
            column = -1;
        } else if (!tag.closing && n == "c") {
            const QString ref = tag.attr("r");
            int r = row;
            if (ref.isEmpty())
                ++column;
            else if (!parseCellRef(ref, r, column) || (row >= 0 && r != row))
                return cellError(QStringLiteral("单元格地址无效：%1").arg(ref.left(20)));
            if (row < 0 || column >= MaxColumns)
                return cellError(QStringLiteral("单元格地址无效"));
            cellType = tag.attr("t");
            style = tag.attr("s").toInt();
            x.takeBadBytes();
            value.clear();
            inlineText.clear();
            hasValue = hasInline = false;
            inCell = !tag.empty;
        } else if (inCell && n == "v") {
            if (tag.closing) {
                capture = nullptr;
                hasValue = true;
            } else if (!tag.empty) {
                value.clear();
                capture = &value;
            }
        } else if (inCell && n == "f") {
            // The formula itself is not read: its cached value is in <v>.
        } else if (inCell && n == "is") {
            inInline = !tag.closing && !tag.empty;
            hasInline = true;
        } else if (inInline && n == "rPh") {
            inPhonetic = !tag.closing && !tag.empty;
        } else if (inInline && !inPhonetic && n == "t") {
            capture = tag.closing || tag.empty ? nullptr : &inlineText;
        } else if (inCell && tag.closing && n == "c") {
            inCell = false;
            if (x.takeBadBytes())
                return cellError(QStringLiteral("第%1行第%2列：内容不是有效的%3编码文本")
                                     .arg(row + 1)
                                     .arg(columnName(column), x.encoding()));
            QVariant v;
            if (hasInline) {
                v = inlineText;
            } else if (hasValue) {
                if (!cellValue(cellType, value, style, shared, styleIsDate, v, why))
                    return false;
            }
            if (v.typeId() == QMetaType::QString) {
                QString text = decodeEscapes(v.toString());
                if (const QString bad = badText(text); !bad.isEmpty())
                    return cellError(QStringLiteral("第%1行第%2列：%3").arg(row + 1).arg(columnName(column), bad));
                if (cellType != QLatin1String("s") && !text.isEmpty()) {
                    // A text written in the cell itself is kept once, so a
                    // sheet that repeats it in every cell holds it once.
                    if (const auto known = texts.constFind(text); known != texts.cend())
                        text = *known;
                    else if (texts.size() < 100000 && text.size() <= 64)
                        texts.insert(text);
                }
                v = text.isEmpty() ? QVariant() : QVariant(text);
            }
            if (!put(sheet, row, column, v, &why))
                return false;
        }
        if ((capture && capture->size() > MaxCellChars) || (inlineText.size() > MaxCellChars))
            return cellError(QStringLiteral("单元格内容太长"));
    }
    if (!x.error.isEmpty())
        return cellError(x.error);
    return true;
}

bool WorkbookReader::cellValue(const QString &type, const QString &t, int style, const QStringList &shared,
                               const QList<bool> &styleIsDate, QVariant &value, QString &why)
{
    const QStringView text = QStringView(t).trimmed();
    if (type == QLatin1String("s")) {
        bool ok = false;
        const int k = text.toInt(&ok);
        if (!ok || k < 0 || k >= shared.size()) {
            why = QStringLiteral("共享字符串序号 %1 超出范围（共 %2 个）").arg(text.left(20)).arg(shared.size());
            return false;
        }
        value = shared[k];
    } else if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("inlineStr")) {
        value = t;
    } else if (type == QLatin1String("b")) {
        value = text == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else if (type == QLatin1String("d")) {
        const QDateTime dt = QDateTime::fromString(text.toString(), Qt::ISODate);
        value = dt.isValid() ? QVariant(dt) : QVariant(t);
    } else if (text.isEmpty()) {
        // A formula whose result was never saved: an empty cell, as the
        // spreadsheet programs show it before they recalculate.
        value = QVariant();
    } else {
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok) {
            why = QStringLiteral("数值无效：%1").arg(t.left(40));
            return false;
        }
        value = style >= 0 && style < styleIsDate.size() && styleIsDate[style] ? dateValue(d) : QVariant(d);
    }
    return true;
}

bool WorkbookReader::parseCellRef(const QString &ref, int &row, int &column)
{
    int i = 0, c = 0, r = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > MaxColumns)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit())
            return false;
        r = r * 10 + ref[i].digitValue();
        if (r > MaxRows)
            return false;
    }
    if (r < 1)
        return false;
    row = r - 1;
    column = c - 1;
    return true;
}


bool WorkbookReader::readSharedXml(const PartSource &source, QStringList &shared, QString &why)
{
    SheetScanner x(source);
    SheetScanner::Tag tag;
    bool inItem = false;
    int phonetic = 0;   // inside a phonetic guide, whose text is not the string's
    QString item, *capture = nullptr;
    while (x.next(tag, capture)) {
        const QByteArray &n = tag.name;
        if (n == "si") {
            if (!tag.closing) {
                if (shared.size() >= MaxSharedStrings) {
                    why = QStringLiteral("共享字符串太多（超过%1个）").arg(MaxSharedStrings);
                    return false;
                }
                item.clear();
                phonetic = 0;
                inItem = !tag.empty;
                x.takeBadBytes();
                if (tag.empty)
                    shared << QString();
            } else {
                if (x.takeBadBytes()) {
                    why = QStringLiteral("共享字符串第%1项：内容不是有效的%2编码文本").arg(shared.size() + 1).arg(x.encoding());
                    return false;
                }
                shared << item;
                inItem = false;
            }
            capture = nullptr;
        } else if (inItem && n == "rPh" && !tag.empty) {
            phonetic += tag.closing ? -1 : 1;
        } else if (inItem && n == "t" && phonetic == 0) {
            capture = tag.closing || tag.empty ? nullptr : &item;
        }
        if (item.size() > MaxCellChars) {
            why = QStringLiteral("单元格内容太长");
            return false;
        }
    }
    if (!x.error.isEmpty()) {
        why = x.error;
        return false;
    }
    return true;
}
