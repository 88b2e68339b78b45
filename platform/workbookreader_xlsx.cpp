#include "workbookreader.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <memory>
#include <zip.h>

namespace {
using ZipPtr = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// Reads one part of the package whole, refusing parts larger than the
// limit (a packed bomb) and parts whose data does not check out.
bool readPart(zip_t *zip, const QString &name, QByteArray &out, QString &why, bool required = true)
{
    out.clear();
    const QByteArray n = name.toUtf8();
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(zip, n.constData(), 0, &st) != 0) {
        if (required)
            why = QStringLiteral("缺少 %1").arg(name);
        return !required;
    }
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > quint64(WorkbookReader::MaxPartBytes)) {
        why = QStringLiteral("%1 太大").arg(name);
        return false;
    }
    zip_file_t *f = zip_fopen_index(zip, st.index, 0);
    if (!f) {
        why = QStringLiteral("%1 无法解压：%2").arg(name, QString::fromUtf8(zip_strerror(zip)));
        return false;
    }
    out.resize(qsizetype(st.size));
    zip_int64_t got = 0;
    while (got < zip_int64_t(st.size)) {
        const zip_int64_t k = zip_fread(f, out.data() + got, st.size - got);
        if (k <= 0)
            break;
        got += k;
    }
    // One more read reports a checksum error at the end of the data.
    char extra;
    const zip_int64_t tail = zip_fread(f, &extra, 1);
    zip_fclose(f);
    if (got != zip_int64_t(st.size) || tail != 0) {
        why = QStringLiteral("%1 已损坏或不完整").arg(name);
        return false;
    }
    return true;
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
            if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference) {
                xml.raiseError(QStringLiteral("含有不允许的DTD或实体"));
                return false;
            }
            if (t == QXmlStreamReader::StartElement) {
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
    bool isStart(const char *name) const { return xml.isStartElement() && xml.name() == QLatin1String(name); }
    bool isEnd(const char *name) const { return xml.isEndElement() && xml.name() == QLatin1String(name); }
    QString attr(const char *name) const { return xml.attributes().value(QLatin1String(name)).toString(); }
    // The text of the current element (its children's texts joined);
    // false when it is too long.
    bool text(QString &out)
    {
        out = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        --depth;
        if (out.size() > WorkbookReader::MaxCellChars) {
            xml.raiseError(QStringLiteral("单元格内容太长"));
            return false;
        }
        return !xml.hasError();
    }
    // The text of a string item: its runs' texts joined, without the
    // phonetic guides; reads up to the end of the element named end.
    QString runs(const char *end)
    {
        QString s, t;
        while (next() && !isEnd(end)) {
            if (isStart("rPh")) {
                if (!text(t))
                    break;
            } else if (isStart("t")) {
                if (!text(t))
                    break;
                s += t;
                if (s.size() > WorkbookReader::MaxCellChars) {
                    xml.raiseError(QStringLiteral("单元格内容太长"));
                    break;
                }
            }
        }
        return s;
    }
    QString error(const QString &part) const
    {
        return QStringLiteral("%1 格式错误（%2，第%3行）").arg(part, xml.errorString()).arg(xml.lineNumber());
    }
    QXmlStreamReader xml;
    int depth = 0;
};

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
    code.remove(noise);
    code = code.toLower();
    if (code.contains(QLatin1String("general")))
        return false;
    for (QChar ch : code)
        if (ch == QLatin1Char('y') || ch == QLatin1Char('d') || ch == QLatin1Char('h') || ch == QLatin1Char('s')
            || ch == QLatin1Char('m') || ch.unicode() == 0x5E74 /* 年 */ || ch.unicode() == 0x6708 /* 月 */
            || ch.unicode() == 0x65E5 /* 日 */)
            return true;
    return false;
}

bool WorkbookReader::isBuiltInDate(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

bool WorkbookReader::readXlsx(const QString &path)
{
    int err = 0;
    zip_t *raw = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    if (!raw) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        const QString why = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return fail(path, QStringLiteral("不是有效的Excel工作簿，压缩包已损坏或不完整（%1）").arg(why));
    }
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
                if (!x.attr("state").isEmpty() && x.attr("state") != QLatin1String("visible"))
                    hidden.insert(x.attr("name"));
            }
        if (x.xml.hasError())
            return fail(path, x.error(QStringLiteral("xl/workbook.xml")));
    }
    if (sheetRefs.isEmpty())
        return fail(path, QStringLiteral("工作簿中没有工作表"));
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
    if (!readPart(zip.get(), QStringLiteral("xl/sharedStrings.xml"), data, why, false))
        return fail(path, why);
    if (!data.isEmpty()) {
        SafeXml x(data);
        while (x.next()) {
            if (!x.isStart("si"))
                continue;
            if (shared.size() >= MaxSharedStrings)
                return fail(path, QStringLiteral("共享字符串太多（超过%1个）").arg(MaxSharedStrings));
            shared << x.runs("si");
        }
        if (x.xml.hasError())
            return fail(path, x.error(QStringLiteral("xl/sharedStrings.xml")));
    }

    // Which cell styles show dates.
    QList<bool> styleIsDate;
    if (!readPart(zip.get(), QStringLiteral("xl/styles.xml"), data, why, false))
        return fail(path, why);
    if (!data.isEmpty()) {
        SafeXml x(data);
        QSet<int> customDates;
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
                const int id = x.attr("numFmtId").toInt();
                styleIsDate << (isBuiltInDate(id) || customDates.contains(id));
            }
        }
        if (x.xml.hasError())
            return fail(path, x.error(QStringLiteral("xl/styles.xml")));
    }

    for (const auto &[name, rid] : sheetRefs) {
        const QString part = targets.value(rid);
        if (part.isEmpty())
            return fail(path, QStringLiteral("找不到工作表“%1”").arg(name));
        if (!readPart(zip.get(), part, data, why))
            return fail(path, QStringLiteral("找不到工作表“%1”（%2）").arg(name, why));
        Sheet sheet;
        sheet.name = name;
        sheet.hidden = hidden.contains(name);
        if (!readSheetXml(data, shared, styleIsDate, sheet, why))
            return fail(path, QStringLiteral("%1 格式错误（%2）").arg(part, why));
        data.clear();
        sheet.finish();
        m_sheets << sheet;
    }
    return true;
}
