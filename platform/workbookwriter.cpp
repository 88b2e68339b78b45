/*
 * Builds a workbook with libxlsxwriter in a temporary file and moves it to its path in close().
 * open() creates the file and the book, the write functions fill the current sheet, adding one if
 * there is none, and write() picks text, number or date by the column's kind. Write errors are not
 * returned: fail() keeps the first in m_error, and close() replaces the target only if none was
 * recorded. writeTable runs the whole sequence for a single sheet.
 */
#include "workbookwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cerrno>
#include <sys/stat.h>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <xlsxwriter.h>

namespace {
// Excel holds at most this many characters in a cell.
constexpr qsizetype MaxCellText = 32767;

QString fileNamed(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}
} // namespace

WorkbookWriter::WorkbookWriter(const QString &path) : m_path(path) {}

WorkbookWriter::~WorkbookWriter()
{
    // workbook_close is also what frees the book. It writes to the temporary path, so the file is
    // removed only after it.
    if (m_book) {
        // Not closed: the partial workbook is thrown away.
        workbook_close(m_book);
        m_book = nullptr;
    }
    // Empty once close() has renamed or removed the file, so a finished workbook is not touched
    // here.
    if (!m_tempPath.isEmpty())
        QFile::remove(m_tempPath);
}

void WorkbookWriter::fail(const QString &reason)
{
    // The first reason stays, as later failures are often only its consequences.
    if (m_error.isEmpty())
        m_error = QStringLiteral("不能写入文件 \"%1\"：%2").arg(fileNamed(m_path), reason);
}

bool WorkbookWriter::open(bool constantMemory)
{
    m_error.clear();
    const QFileInfo target(m_path);
    // Checked up front because rename() asks for write access to the folder, not to the file it
    // replaces, so a read-only workbook would be overwritten.
    if (target.exists() && !target.isWritable()) {
        fail(QStringLiteral("文件是只读的或正被其他程序使用"));
        return false;
    }
    // The temporary name is made (and kept free) in the target's folder, so
    // the final rename stays on one file system.
    QTemporaryFile tmp(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName()
                       + QStringLiteral(".XXXXXX.xlsx"));
    // The library opens the file again by name, so it must outlast tmp; from here close() or the
    // destructor removes it.
    tmp.setAutoRemove(false);
    if (!tmp.open()) {
        fail(QStringLiteral("文件夹不存在或不可写（%1）").arg(tmp.errorString()));
        return false;
    }
    // Recorded before the book is created, so that the destructor also removes the file when
    // creation fails.
    m_tempPath = tmp.fileName();
    tmp.close();
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    // Lets the package grow past the 4 GiB limits of the plain zip format.
    options.use_zip64 = LXW_TRUE;
    const QByteArray name = QFile::encodeName(m_tempPath);
    m_book = workbook_new_opt(name.constData(), &options);
    if (!m_book) {
        fail(QStringLiteral("无法创建工作簿"));
        return false;
    }
    return true;
}

bool WorkbookWriter::addSheet(const QString &name)
{
    if (!m_book)
        return false;
    // Excel allows 31 characters in a sheet name. The cut is made before the conversion to UTF-8,
    // so it counts characters of the QString, not bytes; a null name leaves the naming to the
    // library.
    const QByteArray n = name.isEmpty() ? QByteArray() : name.left(31).toUtf8();
    m_sheet = workbook_add_worksheet(m_book, n.isEmpty() ? nullptr : n.constData());
    if (!m_sheet) {
        fail(QStringLiteral("工作表名称无效：%1").arg(name));
        return false;
    }
    // Tells close() whether the workbook has any sheet yet.
    ++m_sheets;
    // Carries out what hideSheet() put off: a hidden sheet cannot be the one shown on opening, and
    // its successor did not exist at that time.
    if (m_activateNext) {
        worksheet_activate(m_sheet);
        m_activateNext = false;
    }
    return true;
}

void WorkbookWriter::hideSheet()
{
    if (!m_sheet)
        return;
    m_activateNext = true;
    worksheet_hide(m_sheet);
}

// Formats are made at first use and kept per kind, so thousands of cells share one. A change to
// MoneyFormat or its like has no effect once a cell of that kind has been written.
lxw_format *WorkbookWriter::format(Kind kind)
{
    if (lxw_format *f = m_formats[kind])
        return f;
    lxw_format *f = workbook_add_format(m_book);
    switch (kind) {
    // The "@" format makes Excel treat the cell as text even when it is edited later, so a code
    // such as 007 keeps its zeros.
    case Text: format_set_num_format(f, "@"); break;
    case Money: format_set_num_format(f, MoneyFormat.toUtf8().constData()); break;
    case Quantity: format_set_num_format(f, QuantityFormat.toUtf8().constData()); break;
    case Date: format_set_num_format(f, DateFormat.toUtf8().constData()); break;
    case DateTime: format_set_num_format(f, DateTimeFormat.toUtf8().constData()); break;
    case Number: break;
    }
    m_formats[kind] = f;
    return f;
}

void WorkbookWriter::writeText(int row, int column, const QString &text)
{
    // The first cell may come without an addSheet() call; if no sheet can be made, the cell is
    // dropped.
    if (!m_sheet && !addSheet())
        return;
    if (text.isEmpty())
        return;
    // A text that reads like an "_xHHHH_" escape has its underscore
    // escaped, or a reader would decode it into another character.
    static const QRegularExpression escapeLike(QStringLiteral("_(x[0-9A-Fa-f]{4}_)"));
    QString plain = text.size() > MaxCellText ? text.left(MaxCellText) : text;
    // The plain search spares most texts the regular expression. "_x0041_" is written as
    // "_x005F_x0041_", which a reader decodes back to "_x0041_" instead of "A".
    if (plain.contains(QLatin1String("_x")))
        plain.replace(escapeLike, QStringLiteral("_x005F_\\1"));
    const QByteArray utf8 = plain.toUtf8();
    const lxw_error e = worksheet_write_string(m_sheet, row, lxw_col_t(column), utf8.constData(), format(Text));
    if (e != LXW_NO_ERROR)
        fail(QString::fromUtf8(lxw_strerror(e)));
}

void WorkbookWriter::writeNumber(int row, int column, double value, Kind kind)
{
    if (!m_sheet && !addSheet())
        return;
    // Number and Text go without a format, so the value shows in the General style.
    lxw_format *f = kind == Number || kind == Text ? nullptr : format(kind);
    const lxw_error e = worksheet_write_number(m_sheet, row, lxw_col_t(column), value, f);
    if (e != LXW_NO_ERROR)
        fail(QString::fromUtf8(lxw_strerror(e)));
}

void WorkbookWriter::writeFormula(int row, int column, const QString &formula, const QVariant &result)
{
    if (!m_sheet && !addSheet())
        return;
    const QByteArray f = formula.toUtf8();
    // The result is stored beside the formula, as the library does not calculate. The temporary
    // UTF-8 text lives until the call ends, which is long enough.
    const lxw_error e = result.typeId() == QMetaType::Double || result.typeId() == QMetaType::Int
                            ? worksheet_write_formula_num(m_sheet, row, lxw_col_t(column), f.constData(), nullptr,
                                                          result.toDouble())
                            : worksheet_write_formula_str(m_sheet, row, lxw_col_t(column), f.constData(), nullptr,
                                                          result.toString().toUtf8().constData());
    if (e != LXW_NO_ERROR)
        fail(QString::fromUtf8(lxw_strerror(e)));
}

namespace {
// Excel's day number of a date: days since 1899-12-30 from March 1900 on;
// before it one less, as the calendar counts a 29th of February 1900 that
// never was (1900-01-01 is day 1, 1899-12-31 day 0). Earlier dates have
// none.
bool daySerial(const QDate &date, double &serial)
{
    static const QDate epoch(1899, 12, 30);
    if (!date.isValid() || date < QDate(1899, 12, 31))
        return false;
    // 1900-01-01 is 2 days after the epoch and gives 1; 1900-02-28 is 60 days after and gives 59;
    // 1900-03-01 is 61 days after and stays 61. The number 60 is left to the day that never was.
    const qint64 days = epoch.daysTo(date);
    serial = double(days < 61 ? days - 1 : days);
    return true;
}
} // namespace

// The time of day is the fraction: noon on 1900-01-01 is 1.5. Date and time are taken as the value
// shows them, without a time zone conversion. Valid results start at 0, so -1 is unmistakable.
double WorkbookWriter::serialOf(const QDateTime &value)
{
    double day = 0;
    if (!daySerial(value.date(), day))
        return -1;
    return day + value.time().msecsSinceStartOfDay() / 86400000.0;
}

// The serial means something only when true is returned; on false it may have been changed, for
// instance to -1.
bool WorkbookWriter::serialOfValue(const QVariant &value, double &serial)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        return daySerial(value.toDate(), serial);
    case QMetaType::QDateTime:
        serial = serialOf(value.toDateTime());
        return value.toDateTime().isValid() && serial >= 0;
    case QMetaType::QString: {
        // The stored form "yyyy-MM-dd[ hh:mm:ss]", read without the cost of
        // a general date parser (lists hold many of them).
        const QString s = value.toString();
        const QStringView v = QStringView(s).trimmed();
        // Only the lengths of the two stored forms pass, which also keeps each index used below
        // within the text.
        if (v.size() != 10 && v.size() != 19)
            return false;
        // Reads len digits from a fixed position and fails on any other character, so signs and
        // blanks within a field are refused.
        auto num = [&v](int from, int len, int &out) {
            out = 0;
            for (int i = from; i < from + len; ++i) {
                if (!v[i].isDigit())
                    return false;
                out = out * 10 + v[i].digitValue();
            }
            return true;
        };
        int y, m, d, hh = 0, mm = 0, ss = 0;
        if (!num(0, 4, y) || v[4] != QLatin1Char('-') || !num(5, 2, m) || v[7] != QLatin1Char('-') || !num(8, 2, d))
            return false;
        if (v.size() == 19 && (!num(11, 2, hh) || !num(14, 2, mm) || !num(17, 2, ss)))
            return false;
        // QDate is invalid for a day such as February 30, and daySerial refuses it, so there is no
        // separate check of month and day.
        if (hh > 23 || mm > 59 || ss > 59 || !daySerial(QDate(y, m, d), serial))
            return false;
        // For example 18:00:00 is 64800 seconds and adds 0.75.
        serial += (hh * 3600 + mm * 60 + ss) / 86400.0;
        return true;
    }
    default:
        return false;
    }
}

void WorkbookWriter::writeDate(int row, int column, const QDateTime &value, bool withTime)
{
    double serial = 0;
    // A date without a day number is kept as text; an invalid one has an empty text, for which
    // writeText leaves the cell empty.
    if (!serialOfValue(value, serial))
        return writeText(row, column, value.toString(withTime ? QStringLiteral("yyyy-MM-dd hh:mm:ss")
                                                               : QStringLiteral("yyyy-MM-dd")));
    // Without withTime the cell still holds the time's fraction and only its format hides it,
    // unlike write(), which picks the format by the value.
    writeNumber(row, column, serial, withTime ? DateTime : Date);
}

void WorkbookWriter::write(int row, int column, const QVariant &value, Kind kind)
{
    if (value.isNull())
        return;
    switch (kind) {
    case Number:
    case Money:
    case Quantity: {
        bool ok = false;
        // Text is read by the C locale's rules: " 12.50 " becomes 12.5, while "1,234.50" is no
        // number and is written as text. An empty text fails too and leaves the cell empty.
        const double d = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                              : value.toDouble(&ok);
        if (ok)
            writeNumber(row, column, d, kind);
        else
            writeText(row, column, value.toString());
        return;
    }
    case Date:
    case DateTime: {
        double serial = 0;
        if (serialOfValue(value, serial))
            // A value with a time of day keeps it in sight whatever the
            // column's kind; midnight shows as the date alone, as in lists.
            writeNumber(row, column, serial, serial != std::floor(serial) ? DateTime : Date);
        else
            writeText(row, column, value.toString());
        return;
    }
    case Text:
        writeText(row, column, value.toString());
        return;
    }
}

void WorkbookWriter::setRowHeight(int row, double points)
{
    // In constant-memory mode the height has to be set before the row is flushed, so writeTable
    // does it ahead of the title cells.
    if (m_sheet || addSheet())
        worksheet_set_row(m_sheet, row, points, nullptr);
}

void WorkbookWriter::setColumnWidth(int column, double characters)
{
    if (m_sheet || addSheet())
        worksheet_set_column(m_sheet, lxw_col_t(column), lxw_col_t(column), characters, nullptr);
}

bool WorkbookWriter::close()
{
    if (!m_book)
        return false;
    // A workbook must hold at least one sheet to be a valid file.
    if (m_sheets == 0)
        addSheet();
    const lxw_error e = workbook_close(m_book);
    // The book is freed even when closing fails; clearing the pointer keeps the destructor from
    // closing it a second time and makes another close() return false.
    m_book = nullptr;
    if (e != LXW_NO_ERROR)
        fail(QString::fromUtf8(lxw_strerror(e)));
    // An error from any earlier write also stops the replacement, so the workbook already at the
    // path stays as it was.
    if (m_error.isEmpty()) {
        // The temporary file was made for the owner alone; the workbook
        // gets the mode any new file of the user gets.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(QFile::encodeName(m_tempPath).constData(), 0666 & ~mask);
        // rename() replaces an existing workbook in one step.
        if (std::rename(QFile::encodeName(m_tempPath).constData(), QFile::encodeName(m_path).constData()) != 0)
            fail(QString::fromLocal8Bit(std::strerror(errno)));
        else
            m_tempPath.clear();
    }
    // Still set here means the file was not moved into place.
    if (!m_tempPath.isEmpty()) {
        QFile::remove(m_tempPath);
        m_tempPath.clear();
    }
    return m_error.isEmpty();
}

bool WorkbookWriter::writeTable(const QString &path, const Table &table, QString *error)
{
    WorkbookWriter w(path);
    w.MoneyFormat = table.moneyFormat;
    w.QuantityFormat = table.quantityFormat;
    // Constant memory dictates the order below: the title row first, then the data rows from the
    // top down. If this line fails, the destructor of w tidies up.
    bool ok = w.open(true) && w.addSheet();
    if (ok) {
        if (table.titleRowHeight > 0)
            w.setRowHeight(0, table.titleRowHeight);
        if (table.columnWidth > 0)
            for (int c = 0; c < table.headers.size(); ++c)
                w.setColumnWidth(c, table.columnWidth);
        for (int c = 0; c < table.headers.size(); ++c)
            w.writeText(0, c, table.headers[c]);
        // Row r of the table goes to sheet row r + 1, below the titles. The loop stops at the
        // first error, so cell() is not asked for rows that would be thrown away.
        for (int r = 0; r < table.rowCount && w.m_error.isEmpty(); ++r)
            for (int c = 0; c < table.headers.size(); ++c)
                w.write(r + 1, c, table.cell(r, c), c < table.kinds.size() ? Kind(table.kinds[c]) : Text);
        // Called after a failed write as well: it then removes the temporary file and returns
        // false.
        ok = w.close();
    }
    if (!ok && error)
        *error = w.errorString();
    return ok;
}
