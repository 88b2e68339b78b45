#include "workbookreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>

bool WorkbookReader::fail(const QString &path, const QString &reason)
{
    m_sheets.clear();
    m_error = QStringLiteral("不能读取文件 \"%1\"：%2")
                  .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), reason);
    return false;
}

void WorkbookReader::put(Sheet &sheet, int row, int column, const QVariant &value)
{
    if (!value.isValid())
        return;
    if (sheet.rows.size() <= row)
        sheet.rows.resize(row + 1);
    QList<QVariant> &cells = sheet.rows[row];
    if (cells.size() <= column) {
        if (cells.capacity() <= column)
            cells.reserve(std::max<qsizetype>(column + 1, row > 0 ? sheet.rows[row - 1].size() : 8));
        cells.resize(column + 1);
    }
    cells[column] = value;
}

bool WorkbookReader::read(const QString &path)
{
    m_sheets.clear();
    m_error.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(path, f.errorString());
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
        if (f.size() > MaxPartBytes)
            return fail(path, QStringLiteral("文件太大"));
        return readCsv(path, f.readAll());
    }
    if (suffix == QLatin1String("xls"))
        return fail(path, QStringLiteral("不是Excel 97-2003工作簿（.xls）"));
    return fail(path, QStringLiteral("不是Excel工作簿（.xlsx）或已损坏"));
}

QVariant WorkbookReader::cell(int sheet, int row, int column) const
{
    if (sheet < 0 || sheet >= m_sheets.size() || row < 0 || column < 0)
        return {};
    const Sheet &s = m_sheets[sheet];
    if (row >= s.rows.size() || column >= s.rows[row].size())
        return {};
    return s.rows[row][column];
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

QDateTime WorkbookReader::dateOfSerial(double serial)
{
    const QVariant v = dateValue(serial);
    return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
}

QVariant WorkbookReader::dateValue(double serial)
{
    static const QDate epoch(1899, 12, 30);
    double day = std::floor(serial);
    if (day < 61)
        day += 1;
    const int ms = int(std::llround((serial - std::floor(serial)) * 86400000.0));
    const QDate date = epoch.addDays(qint64(day));
    if (ms == 0)
        return date;
    if (ms >= 86400000)
        return date.addDays(1);
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(ms));
}

bool WorkbookReader::readCsv(const QString &path, const QByteArray &bytes)
{
    QString text;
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
            text = gbk(bytes);
            if (gbk.hasError())
                return fail(path, QStringLiteral("不能识别文本的编码（既不是UTF-8也不是GBK）"));
        }
    }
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
    auto endField = [&] {
        if (!field.isEmpty() || wasQuoted)
            put(sheet, row, column, field);
        field.clear();
        wasQuoted = false;
        ++column;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text[i];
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
            endField();
        } else if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r')) {
            if (ch == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            endField();
            ++row;
            column = 0;
        } else {
            field += ch;
        }
        if (row >= MaxRows || column >= MaxColumns)
            return fail(path, QStringLiteral("行或列太多"));
    }
    if (quoted)
        return fail(path, QStringLiteral("引号没有结束"));
    if (!field.isEmpty() || wasQuoted || column > 0)
        endField();
    m_sheets << sheet;
    return true;
}
