/*
 * Turns a workbook or text file into sparse sheets and formats their values as text. read() resets
 * the state and picks a parser by the file's first bytes, then by its suffix; readCsv() decodes
 * the bytes, splits them into fields and appends one sheet. Cells are counted over the whole file
 * by the reader's put() and stored by the sheet's own. A sheet needs finish() before lookups,
 * because value() and row() rely on a binary search. A refusal in read() or readCsv() goes through
 * fail(), which drops the sheets and leaves the message for errorString().
 */
#include "workbookreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

namespace {

// Text that a Chinese program wrote in GBK holds characters of GB2312 (both
// bytes from 0xA1) nearly only; Big5 or Shift-JIS text read as GBK gives
// many pairs outside it, and would be taken as wrong characters.
bool looksLikeGbk(const QByteArray &bytes)
{
    qsizetype pairs = 0, outside = 0;
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
        const auto lead = quint8(bytes[i]);
        if (lead < 0x80)
            continue;
        // The second byte is consumed with its lead, or it would be taken for the lead of another
        // pair and shift all that follow.
        const auto trail = quint8(bytes[++i]);
        ++pairs;
        if (lead < 0xA1 || lead > 0xF7 || trail < 0xA1 || trail == 0xFF)
            ++outside;
    }
    // Up to a tenth of the pairs may lie outside: 10 of 100 pass, 11 do not. Text without pairs
    // passes.
    return outside * 10 <= pairs;
}

} // namespace

bool WorkbookReader::fail(const QString &path, const QString &reason)
{
    // Sheets already filled go too, so a failed read leaves none behind. The false returned lets
    // callers end with "return fail(...)".
    m_sheets.clear();
    m_error = QStringLiteral("不能读取文件 \"%1\"：%2")
                  .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason);
    return false;
}

bool WorkbookReader::put(Sheet &sheet, int row, int column, const QVariant &value, QString *why)
{
    if (!value.isValid())
        return true;
    // The count runs over all sheets of one read(), and a cell given twice counts twice. Empty
    // values returned above cost nothing.
    if (++m_cellsRead > MaxCells) {
        if (why)
            *why = QStringLiteral("单元格太多（超过%1个）").arg(MaxCells);
        return false;
    }
    sheet.put(row, column, value);
    return true;
}

void WorkbookReader::Sheet::put(int row, int column, const QVariant &value)
{
    if (!value.isValid())
        return;
    if (!m_cells.isEmpty()) {
        const Cell &last = m_cells.last();
        // An equal position also clears the flag, so that finish() gets to drop the duplicate.
        if (last.row > row || (last.row == row && last.column >= column))
            m_ordered = false;
    }
    m_cells.append(Cell{row, column, value});
}

void WorkbookReader::Sheet::finish()
{
    if (m_ordered)
        return;
    // A cell given twice keeps its last value, as it would when written
    // over in place.
    std::stable_sort(m_cells.begin(), m_cells.end(), [](const Cell &a, const Cell &b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    // Packs the cells in place, kept being the number of slots filled. For A1, A1 again and B1,
    // the second A1 overwrites slot 0, B1 moves from 2 to slot 1, and the list is cut to 2. The
    // test against i avoids moving a cell onto itself.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        if (kept > 0 && m_cells[kept - 1].row == m_cells[i].row && m_cells[kept - 1].column == m_cells[i].column)
            m_cells[kept - 1] = std::move(m_cells[i]);
        else if (kept++ != i)
            m_cells[kept - 1] = std::move(m_cells[i]);
    }
    m_cells.resize(kept);
    m_ordered = true;
}

qsizetype WorkbookReader::Sheet::firstOf(int row, int column) const
{
    // Gives the index of the first cell at or after the position, or the list's size when there is
    // none, so callers check the index before using it.
    const auto it = std::lower_bound(m_cells.begin(), m_cells.end(), std::pair{row, column},
                                     [](const Cell &c, const std::pair<int, int> &k) {
                                         return c.row != k.first ? c.row < k.first : c.column < k.second;
                                     });
    return it - m_cells.begin();
}

QVariant WorkbookReader::Sheet::value(int row, int column) const
{
    const qsizetype i = firstOf(row, column);
    if (i < m_cells.size() && m_cells[i].row == row && m_cells[i].column == column)
        return m_cells[i].value;
    return {};
}

QList<QVariant> WorkbookReader::Sheet::row(int row, int columns) const
{
    const qsizetype first = firstOf(row, 0);
    qsizetype end = first;
    while (end < m_cells.size() && m_cells[end].row == row && m_cells[end].column < columns)
        ++end;
    // Sized once: a large import keeps a list per row, so no room to grow.
    QList<QVariant> cells(end > first ? m_cells[end - 1].column + 1 : 0);
    // Gaps stay invalid: cells in columns 0 and 3 give a list of four with 1 and 2 empty.
    for (qsizetype i = first; i < end; ++i)
        cells[m_cells[i].column] = m_cells[i].value;
    return cells;
}

bool WorkbookReader::read(const QString &path)
{
    m_sheets.clear();
    m_error.clear();
    m_cellsRead = 0;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(path, f.errorString());
    // peek() leaves the read position at the start, so readCsv() still gets the whole file. Since
    // content is tested before the suffix, a workbook renamed to .csv is still read as a workbook.
    const QByteArray head = f.peek(8);
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06")) {
        f.close();
        return readXlsx(path);
    }
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        f.close();
        return readXls(path);
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt")) {
        // Checked before readAll(), which would take the whole file into memory.
        if (f.size() > MaxPartBytes)
            return fail(path, QStringLiteral("文件太大"));
        return readCsv(path, f.readAll());
    }
    // The suffix only chooses the wording here; the content has already ruled the file out.
    if (suffix == QLatin1String("xls"))
        return fail(path, QStringLiteral("不是Excel 97-2003工作簿（.xls）"));
    return fail(path, QStringLiteral("不是Excel工作簿（.xlsx）或已损坏"));
}

QVariant WorkbookReader::cell(int sheet, int row, int column) const
{
    // Only the lower bounds of row and column need a test: a position past the last cell is simply
    // not found by the sheet.
    if (sheet < 0 || sheet >= m_sheets.size() || row < 0 || column < 0)
        return {};
    return m_sheets[sheet].value(row, column);
}

QString WorkbookReader::text(int sheet, int row, int column) const
{
    return textOf(cell(sheet, row, column));
}

QString WorkbookReader::textOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double: {
        const double d = value.toDouble();
        // Whole numbers below 1e15 fit a qint64 exactly, so 3.0 gives "3". Others get 15
        // significant digits, which hides binary rounding: 0.1 + 0.2 shows as "0.3".
        if (std::abs(d) < 1e15 && d == std::floor(d))
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("yyyy-MM-dd"))
                                        : dt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    default:
        return value.toString();
    }
}

QString WorkbookReader::decodeEscapes(const QString &text)
{
    qsizetype at = text.indexOf(QLatin1String("_x"));
    if (at < 0)
        return text;
    const auto hex = [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
               || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    };
    QString out;
    qsizetype from = 0;
    for (; at >= 0; at = text.indexOf(QLatin1String("_x"), at)) {
        if (at + 6 < text.size() && text.at(at + 6) == QLatin1Char('_')
            && hex(text.at(at + 2)) && hex(text.at(at + 3)) && hex(text.at(at + 4)) && hex(text.at(at + 5))) {
            // Copies the text since the last escape, then the one UTF-16 unit the four digits
            // name. The search goes on behind the escape, so decoded text is not decoded again:
            // "_x005F_x000D_" becomes "_x000D_".
            out += QStringView(text).sliced(from, at - from);
            out += QChar(char16_t(QStringView(text).sliced(at + 2, 4).toUShort(nullptr, 16)));
            at += 7;
            from = at;
        } else {
            // Not an escape: from stays put, so these characters are copied with the next stretch.
            at += 2;
        }
    }
    out += QStringView(text).sliced(from);
    return out;
}

QString WorkbookReader::badText(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A proper pair is stepped over as one, so its low half is not reported as lone.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            return QStringLiteral("含有不成对的代理项字符 U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
        }
    }
    return {};
}

QString WorkbookReader::columnName(int column)
{
    QString name;
    // Letters count from 1 with no zero digit, hence the c - 1 in both places. Column 27 starts as
    // c = 28, gives "B", goes on with c = 1, gives "A", and ends as "AB".
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(char16_t(u'A' + (c - 1) % 26)));
    return name;
}

QDateTime WorkbookReader::dateOfSerial(double serial)
{
    const QVariant v = dateValue(serial);
    return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
}

QVariant WorkbookReader::dateValue(double serial)
{
    static const QDate epoch(1899, 12, 30);
    double day = std::floor(serial);
    // The 1900 system counts a February 29 that never was, as day 60. From 61 on the epoch fits as
    // it is; earlier days need one more: serial 1 becomes 2 days after the epoch, 1900-01-01.
    if (day < 61)
        day += 1;
    // The fraction is the time of day: 45000.5 gives 43200000 ms, noon.
    const int ms = int(std::llround((serial - std::floor(serial)) * 86400000.0));
    const QDate date = epoch.addDays(qint64(day));
    if (ms == 0)
        return date;
    // A fraction just below 1 can round up to a full day, which is no valid QTime; it becomes
    // midnight of the next day.
    if (ms >= 86400000)
        return date.addDays(1);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(ms));
}

bool WorkbookReader::readCsv(const QString &path, const QByteArray &bytes)
{
    QString text;
    // A byte order mark settles the encoding, and an error after it is final. Without one UTF-8 is
    // tried first, and GBK only once that fails.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8(bytes.mid(3));
        if (utf8.hasError())
            return fail(path, QStringLiteral("不是有效的UTF-8文本"));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        text = utf16(bytes.mid(2));
        if (utf16.hasError())
            return fail(path, QStringLiteral("不是有效的UTF-16文本"));
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8(bytes);
        if (utf8.hasError()) {
            QStringDecoder gbk("GBK");
            if (!gbk.isValid())
                return fail(path, QStringLiteral("不能识别文本的编码"));
            if (!looksLikeGbk(bytes))
                return fail(path, QStringLiteral("不能识别文本的编码（不是UTF-8，也不像GBK，可能是Big5或Shift-JIS），请另存为UTF-8后再导入"));
            text = gbk(bytes);
            if (gbk.hasError())
                return fail(path, QStringLiteral("不能识别文本的编码（既不是UTF-8也不是GBK）"));
        }
    }
    // A NUL character marks binary data that happened to decode.
    if (text.contains(QChar(0)))
        return fail(path, QStringLiteral("不是文本文件"));
    // A tab-separated text has tabs and no commas in its first line.
    const QString first = text.section(QLatin1Char('\n'), 0, 0);
    const QChar sep = first.contains(QLatin1Char('\t')) && !first.contains(QLatin1Char(','))
                          ? QLatin1Char('\t') : QLatin1Char(',');
    Sheet sheet;
    sheet.name = QFileInfo(path).completeBaseName();
    int row = 0, column = 0;
    QString field;
    bool quoted = false, wasQuoted = false;
    QString why;
    // Stores the field at the current position, then clears it and moves one column on, also when
    // nothing was stored, so "a,,b" puts b in column 2. A quoted empty field is stored as an empty
    // text, an unquoted one not at all.
    auto endField = [&] {
        bool ok = true;
        if (!field.isEmpty() || wasQuoted) {
            // The limits of a worksheet, so that a text file holds what a
            // workbook could; a final line break opens no row.
            if (row >= MaxRows || column >= MaxColumns) {
                why = QStringLiteral("行或列太多");
                ok = false;
            } else if (field.size() > MaxCellChars) {
                why = QStringLiteral("第%1行第%2列：单元格内容太长").arg(row + 1).arg(columnName(column));
                ok = false;
            } else if (const QString bad = badText(field); !bad.isEmpty()) {
                why = QStringLiteral("第%1行第%2列：%3").arg(row + 1).arg(columnName(column), bad);
                ok = false;
            } else {
                ok = put(sheet, row, column, field, &why);
            }
        }
        field.clear();
        wasQuoted = false;
        ++column;
        return ok;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
        // Inside quotes separators and line breaks are plain text, and a doubled quote stands for
        // one: "a""b" reads as a"b.
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                    field += ch;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += ch;
            }
        } else if (ch == QLatin1Char('"') && field.isEmpty()) {
            quoted = wasQuoted = true;
        } else if (ch == sep) {
            if (!endField())
                return fail(path, why);
        } else if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
            // CR LF counts as one line break, or each line would be followed by an empty row.
            if (ch == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            if (!endField())
                return fail(path, why);
            ++row;
            column = 0;
        } else {
            field += ch;
        }
        // Tested at every character, so an unclosed quote cannot gather the rest of a large file
        // into one field.
        if (field.size() > MaxCellChars)
            return fail(path, QStringLiteral("第%1行第%2列：单元格内容太长").arg(row + 1).arg(columnName(column)));
    }
    if (quoted)
        return fail(path, QStringLiteral("引号没有结束"));
    // Closes a last line that has no line break. After a final break all three conditions are
    // false.
    if ((!field.isEmpty() || wasQuoted || column > 0) && !endField())
        return fail(path, why);
    // The cells came in row and column order, so nothing is sorted here. The sheet joins the list
    // only after the whole text was accepted.
    sheet.finish();
    m_sheets << sheet;
    return true;
}
