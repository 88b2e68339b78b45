/*
 * Lets characters beyond the 16-bit plane be copied and searched in a PDF written by Qt, by adding
 * them to the character maps of its fonts. The collect methods gather those characters in drawing
 * order; repair walks the pages, lists the glyphs shown that no map names, and pairs the two lists
 * by position. The caller must therefore collect everything in the order it was drawn. When the
 * lists do not fit together the bytes come back unchanged; otherwise the new maps are appended as
 * an update, which repairFile writes back to disk.
 */
#include "pdftextrepair.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QtEndian>

// Such a character takes two UTF-16 units and becomes one entry: U+20BB7 is D842 DFB7. The loop
// stops one unit early so that i + 1 stays valid, and a lone surrogate adds nothing. Entries are
// appended, so several texts can share one list.
void PdfTextRepair::collect(const QString &text, QStringList &drawn)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate()) {
            drawn << text.mid(i, 2);
            ++i;
        }
    }
}

namespace {
// A device that draws nothing and keeps the texts drawn on it, in order,
// as a PDF writer receives them.
class TextEngine : public QPaintEngine
{
public:
    // AllFeatures tells the painter that the engine handles everything itself, so drawing reaches
    // it without being emulated by other means first.
    explicit TextEngine(QStringList &drawn) : QPaintEngine(AllFeatures), m_drawn(drawn) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF &, const QTextItem &item) override { PdfTextRepair::collect(item.text(), m_drawn); }
    Type type() const override { return User; }

private:
    QStringList &m_drawn;
};

class TextDevice : public QPaintDevice
{
public:
    explicit TextDevice(QStringList &drawn) : m_engine(drawn) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    // QPainter asks for these before it draws. No pixels exist behind them; they only have to
    // describe a plausible, large surface at 96 dpi.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 100000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        // Qt divides this by the same scale to get the device pixel ratio, so it stands for 1.
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 1000;
        }
    }

private:
    // Mutable because paintEngine is const yet must return a pointer through which the painter
    // changes the engine.
    mutable TextEngine m_engine;
};
} // namespace

// Replays the recorded drawing on the text device; every text item in it ends up in the other
// collect. Pictures of several pages must be passed in page order, with the same list.
void PdfTextRepair::collect(const QPicture &drawing, QStringList &drawn)
{
    TextDevice device(drawn);
    QPainter p(&device);
    p.drawPicture(0, 0, drawing);
}

// True for a lone surrogate too, for which collect adds no entry, so true does not promise that
// something will be collected.
bool PdfTextRepair::outsidePlane(const QString &text)
{
    for (const QChar c : text)
        if (c.isSurrogate())
            return true;
    return false;
}

namespace {

// The objects of a PDF as Qt writes it: one cross-reference table, direct
// objects, streams with their length given directly or by reference.
class PdfFile
{
public:
    explicit PdfFile(const QByteArray &data) : m_data(data) {}

    // Has to succeed before object or stream is used, since both find their bytes through the
    // offsets filled in here. False means the layout is not the expected one.
    bool readTable()
    {
        const qsizetype at = m_data.lastIndexOf("startxref");
        if (at < 0)
            return false;
        bool ok = false;
        // Skips the 9 letters of the keyword and takes the first line after it, the offset of the
        // table.
        m_xref = m_data.mid(at + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
        if (!ok || m_xref <= 0 || m_xref >= m_data.size() || !m_data.mid(m_xref).startsWith("xref"))
            return false;
        qsizetype pos = m_data.indexOf('\n', m_xref) + 1;
        // Subsections "first count", then count lines of 20 bytes.
        while (pos > 0 && pos < m_data.size() && !m_data.mid(pos, 7).startsWith("trailer")) {
            const qsizetype end = m_data.indexOf('\n', pos);
            if (end < 0)
                return false;
            const QList<QByteArray> head = m_data.mid(pos, end - pos).trimmed().split(' ');
            if (head.size() != 2)
                return false;
            const int first = head[0].toInt();
            const int count = head[1].toInt();
            pos = end + 1;
            for (int i = 0; i < count; ++i, pos += 20) {
                // An entry is a ten-digit offset, a space, a five-digit generation, a space and
                // the letter, which puts the letter at index 17: "0000000015 00000 n". The size
                // check keeps that index valid. Entries marked free are left out, so object
                // returns nothing for them.
                const QByteArray line = m_data.mid(pos, 20);
                if (line.size() < 18)
                    return false;
                if (line.at(17) == 'n')
                    m_offsets.insert(first + i, line.left(10).toLongLong());
            }
        }
        const qsizetype trailer = m_data.indexOf("trailer", m_xref);
        if (trailer < 0)
            return false;
        m_trailer = m_data.mid(trailer, m_data.indexOf("startxref", trailer) - trailer);
        return true;
    }

    QByteArray trailer() const { return m_trailer; }
    qint64 xrefOffset() const { return m_xref; }

    // The object's text up to its stream or its end.
    QByteArray object(int number) const
    {
        const qint64 at = m_offsets.value(number, -1);
        if (at < 0)
            return {};
        const qsizetype end = m_data.indexOf("endobj", at);
        if (end < 0)
            return {};
        // Cut before the stream so that searches for keys never run into its binary data, then
        // past "12 0 obj", leaving the bare body. For an object that is just a number, this is the
        // number's text.
        QByteArray text = m_data.mid(at, end - at);
        const qsizetype stream = text.indexOf("stream");
        if (stream >= 0)
            text.truncate(stream);
        const qsizetype body = text.indexOf("obj");
        return body < 0 ? QByteArray() : text.mid(body + 3);
    }

    QByteArray stream(int number) const
    {
        const qint64 at = m_offsets.value(number, -1);
        const QByteArray dict = object(number);
        if (at < 0 || dict.isEmpty())
            return {};
        qsizetype start = m_data.indexOf("stream", at);
        if (start < 0)
            return {};
        // Past the keyword and its line end, which may be CR LF or LF alone; the data starts right
        // behind it.
        start += 6;
        if (m_data.at(start) == '\r')
            ++start;
        if (m_data.at(start) == '\n')
            ++start;
        static const QRegularExpression lengthRe(QStringLiteral("/Length\\s+(\\d+)(\\s+0\\s+R)?"));
        const QRegularExpressionMatch m = lengthRe.match(QString::fromLatin1(dict));
        if (!m.hasMatch())
            return {};
        // In "/Length 13 0 R" the captured 13 is an object number, and that object's body holds
        // the length.
        qint64 length = m.captured(1).toLongLong();
        if (!m.captured(2).isEmpty())
            length = object(int(length)).trimmed().toLongLong();
        const QByteArray raw = m_data.mid(start, length);
        if (!dict.contains("/FlateDecode"))
            return raw;
        // qUncompress takes a size hint in front and grows as it needs.
        QByteArray sized(4, '\0');
        qToBigEndian<quint32>(quint32(raw.size() * 4 + 64), sized.data());
        return qUncompress(sized + raw);
    }

    // The number an entry names by reference: "/Key 12 0 R".
    static int reference(const QByteArray &dict, const char *key)
    {
        // Gives -1 when the key is missing or its value is written directly. Objects are numbered
        // from 1, so -1 finds nothing when passed on to object.
        const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(QLatin1String(key)));
        const QRegularExpressionMatch m = re.match(QString::fromLatin1(dict));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    static QList<int> references(const QByteArray &text)
    {
        static const QRegularExpression re(QStringLiteral("(\\d+)\\s+0\\s+R"));
        QList<int> out;
        for (auto it = re.globalMatch(QString::fromLatin1(text)); it.hasNext();)
            out << it.next().captured(1).toInt();
        return out;
    }

private:
    // Only a reference: the bytes given to the constructor must outlive this object.
    const QByteArray &m_data;
    QMap<int, qint64> m_offsets;
    qint64 m_xref = 0;
    QByteArray m_trailer;
};

// The dictionary that follows key ("/Font << ... >>"), without nesting.
QByteArray subDictionary(const QByteArray &dict, const char *key)
{
    const qsizetype at = dict.indexOf(key);
    if (at < 0)
        return {};
    const qsizetype open = dict.indexOf("<<", at);
    const qsizetype close = dict.indexOf(">>", open);
    return open < 0 || close < 0 ? QByteArray() : dict.mid(open + 2, close - open - 2);
}

// The glyphs a character map names (a value of 0 names none).
QSet<int> namedGlyphs(const QByteArray &cmap)
{
    QSet<int> named;
    static const QRegularExpression hexRe(QStringLiteral("<([0-9A-Fa-f]+)>"));
    const QString text = QString::fromLatin1(cmap);
    // Returns the texts between each pair of markers, and stops at a section that is never closed.
    const auto sections = [&text](const QString &begin, const QString &end) {
        QStringList out;
        qsizetype from = 0;
        while ((from = text.indexOf(begin, from)) >= 0) {
            const qsizetype stop = text.indexOf(end, from);
            if (stop < 0)
                break;
            out << text.mid(from + begin.size(), stop - from - begin.size());
            from = stop;
        }
        return out;
    };
    for (const QString &section : sections(QStringLiteral("beginbfrange"), QStringLiteral("endbfrange"))) {
        for (const QString &line : section.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QList<uint> values;
            for (auto it = hexRe.globalMatch(line); it.hasNext();)
                values << it.next().captured(1).toUInt(nullptr, 16);
            if (values.size() < 3)
                continue;
            // A range has two forms. "<0005> <0007> [<0041> <0000> <0043>]" lists a value per
            // glyph, so i = 2 and 4 name glyphs 5 and 7 while 6 stays unnamed. "<0005> <0007>
            // <0041>" counts up from one value and names all three.
            if (line.contains(QLatin1Char('['))) {
                for (int i = 2; i < values.size(); ++i)
                    if (values[i] != 0)
                        named.insert(int(values[0]) + i - 2);
            } else if (values[2] != 0) {
                for (uint g = values[0]; g <= values[1]; ++g)
                    named.insert(int(g));
            }
        }
    }
    for (const QString &section : sections(QStringLiteral("beginbfchar"), QStringLiteral("endbfchar"))) {
        for (const QString &line : section.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            QList<uint> values;
            for (auto it = hexRe.globalMatch(line); it.hasNext();)
                values << it.next().captured(1).toUInt(nullptr, 16);
            if (values.size() >= 2 && values[1] != 0)
                named.insert(int(values[0]));
        }
    }
    return named;
}

// Glyph numbers mean something only within their font: glyph 5 of two fonts can be two characters,
// so both numbers form the key.
struct Glyph
{
    int font;    // the font object
    int glyph;
    bool operator==(const Glyph &o) const { return font == o.font && glyph == o.glyph; }
};
// Lets Glyph be a QHash key; it must hash the same fields that operator== compares.
size_t qHash(const Glyph &g, size_t seed = 0) { return qHashMulti(seed, g.font, g.glyph); }

// What is known of one font object: the object number of its character map, -1 without one, and
// the glyphs that map already names.
struct Font
{
    int toUnicode = -1;
    QSet<int> named;
};

// The form a character map expects for a value, four digits for each UTF-16 unit: U+20BB7 becomes
// D842DFB7.
QByteArray utf16Hex(const QString &s)
{
    QByteArray out;
    for (const QChar c : s)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out;
}

} // namespace

// The result is either the input itself or the input with bytes appended, never a shorter or
// altered file. repairFile relies on this when it compares sizes.
QByteArray PdfTextRepair::repair(const QByteArray &pdf, const QStringList &drawn)
{
    if (drawn.isEmpty())
        return pdf;
    PdfFile file(pdf);
    if (!file.readTable())
        return pdf;
    const int root = PdfFile::reference(file.trailer(), "Root");
    QList<int> pending{PdfFile::reference(file.object(root), "Pages")};
    QList<int> pages;
    while (!pending.isEmpty()) {
        const int n = pending.takeFirst();
        const QByteArray dict = file.object(n);
        if (dict.contains("/Kids")) {
            const qsizetype open = dict.indexOf('[', dict.indexOf("/Kids"));
            const qsizetype close = dict.indexOf(']', open);
            // Kids go in front of what is still waiting, so the tree is walked depth first: with A
            // and B pending and A holding 1 and 2, the order is 1, 2, B. Putting them at the end
            // would mix up the pages and with them the pairing.
            pending = PdfFile::references(dict.mid(open, close - open)) + pending;
        } else {
            pages << n;
        }
    }

    // The unnamed glyphs in the order the pages show them.
    QHash<int, Font> fonts;
    QList<Glyph> unnamed;
    // Three alternatives in one pattern keep font changes and text in stream order: "/F1 12 Tf"
    // selects a font, "<0003> Tj" shows a string, "[<0003> -20 <0004>] TJ" shows several with
    // adjustments between them.
    static const QRegularExpression textRe(
        QStringLiteral("/([^\\s/\\[\\]<>()]+)\\s+[-+.\\d]+\\s+Tf|<([0-9A-Fa-f\\s]*)>\\s*Tj|\\[([^\\]]*)\\]\\s*TJ"));
    static const QRegularExpression hexRe(QStringLiteral("<([0-9A-Fa-f\\s]*)>"));
    static const QRegularExpression fontRe(QStringLiteral("/([^\\s/<>\\[\\]]+)\\s+(\\d+)\\s+0\\s+R"));
    for (const int page : std::as_const(pages)) {
        const QByteArray dict = file.object(page);
        const int resourcesRef = PdfFile::reference(dict, "Resources");
        const QByteArray resources = resourcesRef >= 0 ? file.object(resourcesRef) : dict;
        QHash<QString, int> names;
        for (auto it = fontRe.globalMatch(QString::fromLatin1(subDictionary(resources, "/Font"))); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int n = m.captured(2).toInt();
            names.insert(m.captured(1), n);
            // Pages usually share fonts, so a font's map is read only the first time it turns up.
            if (!fonts.contains(n)) {
                Font f;
                f.toUnicode = PdfFile::reference(file.object(n), "ToUnicode");
                if (f.toUnicode >= 0)
                    f.named = namedGlyphs(file.stream(f.toUnicode));
                fonts.insert(n, f);
            }
        }
        QList<int> contents;
        const qsizetype at = dict.indexOf("/Contents");
        if (at >= 0) {
            // Either an array of streams or a single reference. In the single case the rest of the
            // dictionary still follows and may hold other references, so only the first one
            // counts.
            const QByteArray rest = dict.mid(at + 9).trimmed();
            contents = rest.startsWith('[') ? PdfFile::references(rest.left(rest.indexOf(']')))
                                            : PdfFile::references(rest).mid(0, 1);
        }
        // Set outside the stream loop because a page's streams continue one another: a font chosen
        // in one still applies in the next. A new page starts without a font.
        int font = -1;
        for (const int c : std::as_const(contents)) {
            const QString text = QString::fromLatin1(file.stream(c));
            for (auto it = textRe.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                if (!m.captured(1).isEmpty()) {
                    font = names.value(m.captured(1), -1);
                    continue;
                }
                QStringList hexes;
                // Tests the start and not the text, because an empty "<>" shown with Tj also
                // matches this alternative.
                if (m.capturedStart(2) >= 0)
                    hexes << m.captured(2);
                else
                    for (auto h = hexRe.globalMatch(m.captured(3)); h.hasNext();)
                        hexes << h.next().captured(1);
                // For an unknown font name the key is -1, and the lookup adds a default entry
                // without a map, so its text is skipped.
                const Font &f = fonts[font];
                if (f.toUnicode < 0)
                    continue;
                for (QString hex : std::as_const(hexes)) {
                    // PDF allows white space inside a hex string; left in, it would shift the cut
                    // into groups of four.
                    hex.remove(QLatin1Char(' ')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
                    // Each glyph is a two-byte code: "00030011" is glyphs 3 and 17.
                    for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) {
                        const int glyph = hex.mid(i, 4).toInt(nullptr, 16);
                        // A character no font has is drawn as glyph 0; it keeps
                        // its place in the pairing but cannot be named.
                        if (!f.named.contains(glyph))
                            unnamed.append({font, glyph});
                    }
                }
            }
        }
    }
    // Position is the only link between the lists, so one glyph too many or too few could shift
    // every pair after it. A file that already carries such an update also ends here, since its
    // last table lists only the maps and no page is found.
    if (unnamed.size() != drawn.size())
        return pdf;

    // Each glyph must stand for one character wherever it is drawn.
    QHash<Glyph, QString> pairs;
    for (int i = 0; i < unnamed.size(); ++i) {
        // Glyph 0 can stand for different characters in one file, which would look like a
        // contradiction below.
        if (unnamed[i].glyph == 0)
            continue;
        const auto it = pairs.constFind(unnamed[i]);
        // One glyph with two characters proves the pairing wrong, so nothing from it is used.
        if (it != pairs.cend() && *it != drawn[i])
            return pdf;
        pairs.insert(unnamed[i], drawn[i]);
    }
    // Sorted maps put the fonts and glyphs out in ascending order, so the same input gives the
    // same bytes.
    QMap<int, QMap<int, QString>> byFont;
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it)
        byFont[it.key().font].insert(it.key().glyph, it.value());

    // The fonts' character maps again, with the pairs added, as an update
    // appended to the file.
    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    QMap<int, qint64> written;
    for (auto f = byFont.cbegin(); f != byFont.cend(); ++f) {
        const int map = fonts.value(f.key()).toUnicode;
        // The stream arrives unpacked and is written back that way, which is why the new
        // dictionary has a length but no filter.
        QByteArray cmap = file.stream(map);
        const qsizetype end = cmap.indexOf("endcmap");
        if (end < 0)
            return pdf;
        QByteArray added;
        const QList<int> glyphs = f.value().keys();
        // A section holds at most 100 pairs.
        for (int i = 0; i < glyphs.size(); i += 100) {
            // 250 glyphs give sections of 100, 100 and 50.
            const QList<int> part = glyphs.mid(i, 100);
            added += QByteArray::number(part.size()) + " beginbfchar\n";
            for (const int g : part)
                added += '<' + QByteArray::number(g, 16).rightJustified(4, '0').toUpper() + "> <"
                         + utf16Hex(f.value().value(g)) + ">\n";
            added += "endbfchar\n";
        }
        cmap.insert(end, added);
        // The size before appending is the offset at which the object will start. It keeps its old
        // number, so readers take this later definition and the fonts' references stay valid.
        written.insert(map, out.size());
        out += QByteArray::number(map) + " 0 obj\n<< /Length " + QByteArray::number(cmap.size()) + " >>\nstream\n" + cmap
               + "\nendstream\nendobj\n";
    }
    const qint64 xref = out.size();
    out += "xref\n";
    // Each map gets a subsection of its own, "12 1", because the numbers need not be consecutive.
    // Its entry must be exactly 20 bytes, hence the space before the line break.
    for (auto it = written.cbegin(); it != written.cend(); ++it)
        out += QByteArray::number(it.key()) + " 1\n" + QByteArray::number(it.value()).rightJustified(10, '0')
               + " 00000 n \n";
    static const QRegularExpression sizeRe(QStringLiteral("/Size\\s+(\\d+)"));
    const QString trailer = QString::fromLatin1(file.trailer());
    const int info = PdfFile::reference(file.trailer(), "Info");
    // No object number is new, so the size is carried over. /Prev leads to the old table, where
    // readers find every object that was not replaced.
    out += "trailer\n<<\n/Size " + sizeRe.match(trailer).captured(1).toLatin1() + "\n/Root " + QByteArray::number(root)
           + " 0 R\n" + (info >= 0 ? "/Info " + QByteArray::number(info) + " 0 R\n" : QByteArray()) + "/Prev "
           + QByteArray::number(file.xrefOffset()) + "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// True means the file is in order to use, not that it was changed: it also covers an empty list
// and a repair that did not fit. False is left for a file that cannot be read or written.
bool PdfTextRepair::repairFile(const QString &path, const QStringList &drawn)
{
    if (drawn.isEmpty())
        return true;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pdf = in.readAll();
    in.close();
    const QByteArray fixed = repair(pdf, drawn);
    // An update only adds bytes, so equal size means nothing changed and the file need not be
    // written.
    if (fixed.size() == pdf.size())
        return true;
    // QSaveFile writes to a temporary file and replaces the original on commit, so a failed write
    // leaves the old PDF intact.
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(fixed) == fixed.size() && out.commit();
}
