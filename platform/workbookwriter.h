#pragma once
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QStringList>
#include <functional>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

// Writes an .xlsx workbook. Cells are addressed (row, column) from 0.
// Numbers stay numbers (with the money or quantity number format), dates
// are dates, text is text (also text that looks like a number). The
// workbook is written to a temporary file beside the target and renamed
// onto it only when complete, so a failure never leaves a half-written file
// under the chosen name. In constant-memory mode rows must be written in
// order; each finished row is flushed to disk.
class WorkbookWriter
{
public:
    enum Kind { Text, Number, Money, Quantity, Date, DateTime };

    explicit WorkbookWriter(const QString &path);
    ~WorkbookWriter();   // discards an unfinished workbook
    WorkbookWriter(const WorkbookWriter &) = delete;
    WorkbookWriter &operator=(const WorkbookWriter &) = delete;

    // Number formats of money and quantities (the session's, e.g. "0.00").
    QString MoneyFormat = QStringLiteral("0.00");
    QString QuantityFormat = QStringLiteral("0");
    QString DateFormat = QStringLiteral("yyyy-mm-dd");
    QString DateTimeFormat = QStringLiteral("yyyy-mm-dd hh:mm:ss");

    bool open(bool constantMemory = false);
    // A new worksheet that the following cells go to ("Sheet1"... when
    // the name is empty).
    bool addSheet(const QString &name = QString());
    // Hides the current worksheet; the sheet added next is the one the
    // workbook opens on.
    void hideSheet();

    void writeText(int row, int column, const QString &text);
    void writeNumber(int row, int column, double value, Kind kind = Number);
    void writeDate(int row, int column, const QDateTime &value, bool withTime = false);
    // A formula ("=A1*2") with the result a reader sees until the workbook
    // is calculated again: a number, or else the value's text.
    void writeFormula(int row, int column, const QString &formula, const QVariant &result);
    // By the kind: Text writes the value's text; the number kinds write a
    // number when the value reads as one (else its text); the date kinds a
    // date when it reads as one. Null and empty values leave the cell empty.
    void write(int row, int column, const QVariant &value, Kind kind);
    void setRowHeight(int row, double points);
    void setColumnWidth(int column, double characters);

    // Finishes the workbook and puts it at the path; false with
    // errorString() set (naming the file) when anything failed.
    bool close();
    QString errorString() const { return m_error; }

    // One sheet: a title row, then rows of values written by their column's
    // kind (missing kinds are text). Written in constant-memory mode.
    struct Table
    {
        QStringList headers;
        int rowCount = 0;
        std::function<QVariant(int row, int column)> cell;
        QList<int> kinds;
        QString moneyFormat = QStringLiteral("0.00");
        QString quantityFormat = QStringLiteral("0");
        double titleRowHeight = 0;   // points; 0 leaves the default
        double columnWidth = 0;      // characters; 0 leaves the default
    };
    static bool writeTable(const QString &path, const Table &table, QString *error);

    // Excel's day number of a date and time (1900 date system, which counts
    // a 29th of February 1900); -1 before 1899-12-31, which has none.
    static double serialOf(const QDateTime &value);
    // The day number of a date, a date and time, or a text in the stored
    // form "yyyy-MM-dd" or "yyyy-MM-dd hh:mm:ss"; false for anything else
    // and for dates before 1899-12-31.
    static bool serialOfValue(const QVariant &value, double &serial);

private:
    lxw_format *format(Kind kind);
    void fail(const QString &reason);

    QString m_path, m_tempPath, m_error;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    lxw_format *m_formats[6] = {};
    int m_sheets = 0;
    bool m_activateNext = false;
};
