#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <functional>

// Reads a workbook: .xlsx (shared and inline strings, numbers, dates kept
// as day numbers with a date format, formulas as their cached values),
// legacy .xls, and .csv text (UTF-8 with or without BOM, else GBK). The
// format is told by the file's first bytes, the extension only separates
// text files. A damaged or hostile file is refused as a whole with a
// message naming it; nothing is returned half.
class WorkbookReader
{
public:
    // A sheet keeps only the cells it holds: memory follows the cells
    // present, not the width or height they are spread over.
    class Sheet
    {
    public:
        QString name;
        bool hidden = false;   // hidden by the workbook's author

        // Rows up to the last one that holds a cell.
        int rowCount() const { return m_cells.isEmpty() ? 0 : m_cells.last().row + 1; }
        qsizetype cellCount() const { return m_cells.size(); }
        // The cell's value (from 0): QString, double, QDate (a whole day),
        // QDateTime, or invalid (empty or outside the sheet).
        QVariant value(int row, int column) const;
        // The row's cells in its first columns, as long as the last filled
        // one among them.
        QList<QVariant> row(int row, int columns) const;
        // Sets a cell (an invalid value sets nothing); finish() once all
        // are put.
        void put(int row, int column, const QVariant &value);
        void finish();

        struct Cell
        {
            int row, column;
            QVariant value;
        };

    private:
        qsizetype firstOf(int row, int column) const;
        QList<Cell> m_cells;   // by row and column once finished
        bool m_ordered = true;
    };

    bool read(const QString &path);
    // A part of a package read a piece at a time: the next piece into its
    // argument (empty at the part's end); false when the part is damaged.
    using PartSource = std::function<bool(QByteArray &)>;
    QString errorString() const { return m_error; }
    const QList<Sheet> &sheets() const { return m_sheets; }

    // The cell's value, invalid when empty or outside the sheet.
    QVariant cell(int sheet, int row, int column) const;
    // The cell as the user sees it: numbers without needless decimals,
    // dates "yyyy-MM-dd" (with the time when it has one), empty as "".
    QString text(int sheet, int row, int column) const;
    static QString textOf(const QVariant &value);
    // The text of an .xlsx string with its "_xHHHH_" escapes decoded
    // ("_x000D_" a carriage return, "_x005F_" an underscore).
    static QString decodeEscapes(const QString &text);
    // Why text cannot be taken (a lone surrogate), empty when it can.
    static QString badText(const QString &text);
    // "A", "B", ... "XFD" for columns from 0.
    static QString columnName(int column);
    // The date of Excel's day number (1900 date system).
    static QDateTime dateOfSerial(double serial);
    // A day number as a cell value: a QDate for a whole day, else a QDateTime.
    static QVariant dateValue(double serial);

    // Limits beyond which a file is refused as damaged.
    static constexpr qint64 MaxPartBytes = 512LL * 1024 * 1024;   // one unpacked part
    static constexpr int MaxDepth = 64;                           // element nesting
    static constexpr qsizetype MaxCellChars = 1024 * 1024;        // one cell's text
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;
    // What one file may hold in all, so that a small packed file cannot
    // take the memory of the machine.
    static constexpr qsizetype MaxCells = 4000000;
    static constexpr qsizetype MaxSharedStrings = 1000000;

private:
    bool readXlsx(const QString &path);
    bool readXls(const QString &path);
    bool readCsv(const QString &path, const QByteArray &bytes);
    bool fail(const QString &path, const QString &reason);
    // One worksheet part's cells; false with why set when it is refused.
    bool readSheetXml(const PartSource &source, const QStringList &shared, const QList<bool> &styleIsDate,
                      Sheet &sheet, QString &why);
    // The shared strings part; false with why set when it is refused.
    bool readSharedXml(const PartSource &source, QStringList &shared, QString &why);
    static bool cellValue(const QString &type, const QString &text, int style, const QStringList &shared,
                          const QList<bool> &styleIsDate, QVariant &value, QString &why);
    // "AB12" -> column 27 (from 0) and row 11; false when not a reference.
    static bool parseCellRef(const QString &ref, int &row, int &column);
    // Whether a number format shows a date or time: a format code, or the
    // number of a built-in format.
    static bool isDateFormatCode(QString code);
    static bool isBuiltInDate(int id);
    // Puts a cell, counting it against MaxCells; false (why set) beyond.
    bool put(Sheet &sheet, int row, int column, const QVariant &value, QString *why = nullptr);
    qsizetype m_cellsRead = 0;

    QString m_error;
    QList<Sheet> m_sheets;
};

// Cells move by their bytes, so a growing sheet is reallocated in place
// rather than copied beside itself.
Q_DECLARE_TYPEINFO(WorkbookReader::Sheet::Cell, Q_RELOCATABLE_TYPE);
