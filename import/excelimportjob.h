#pragma once
#include "excelimportrules.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <clock.h>
#include <functional>
#include <workbookreader.h>

// A worksheet row that cannot be taken, and why.
struct ImportRefusal
{
    int row = 0;          // worksheet row number, from 1
    QString column;       // the column's title
    QString reason;
};

// A worksheet row ready to be written: its cells and the bound value of
// every ticked entry (by entry index).
struct ImportRow
{
    int row = 0;          // worksheet row number, from 1
    QList<QVariant> cells;   // the cells of the columns not imported (by entry index)
    QVariantList values;
    // What each column shows: the value written for ticked entries (the
    // automatic number included), the cell's text for the others.
    QStringList texts(const QList<ImportEntry> &entries) const;
    QString number;       // the automatic number given to it (empty without)
    bool ticked = true;   // chosen in the duplicates list
};

// One workbook import of one module, without any widget: writes the
// template, checks the title row, converts the rows (reporting every row
// it refuses), and writes the good rows with automatic numbers, the
// duplicate test, the category, the partner link and the owner fields.
// Each write is one transaction over one prepared statement: it is taken
// whole or, after a failure or a cancel, not at all.
class ExcelImportJob
{
public:
    ExcelImportJob(const QString &table, int moduleNo, int categoryTypeId);

    QList<ImportEntry> entries;
    QString categoryCode;          // the import category's code
    QString categoryName;          // and its name
    bool numbering = false;
    QString criterionColumn;       // the duplicate test's column (empty: none)
    QString criterionTitle;
    QString ownerName;             // CurrentUserDbName, for the owner fields
    QDate today = Clock::today();

    // A workbook whose first row holds every entry's title; false with the
    // reason (naming the file) when it could not be written.
    static bool writeTemplate(const QString &path, const QList<ImportEntry> &entries, QString *error);

    // The worksheet to import: the first one that is not hidden.
    static int dataSheet(const WorkbookReader &reader);

    // Compares row 1 with the titles: ticks the entries that match, unticks
    // the others and logs each mismatch. True when all match.
    bool scanHeader(const WorkbookReader::Sheet &sheet);

    // Converts the rows below the titles: good rows go to rows(), bad ones
    // to refusals(). An empty row is skipped; the tenth in a row ends the
    // sheet (later rows are then reported as refused).
    void prepare(const WorkbookReader::Sheet &sheet);
    const QList<ImportRow> &rows() const { return m_rows; }
    const QList<ImportRefusal> &refusals() const { return m_refusals; }
    // The index of the entry that every row must fill (the first ticked
    // one after the number), -1 when none is ticked.
    int keyEntry() const;

    struct Result
    {
        enum Outcome { Done, Cancelled, Failed };
        Outcome outcome = Done;
        int imported = 0;        // rows inserted (or updated, for an overwrite)
        int duplicates = 0;      // rows held back as duplicates
        int failedRow = 0;       // the worksheet row whose statement failed
        QString error;
    };
    // Called before each row with the rows done and the total; false cancels.
    using Progress = std::function<bool(int done, int total)>;

    // Inserts the prepared rows that are not duplicates; duplicates are kept
    // in duplicates().
    Result write(const Progress &progress = {});
    QList<ImportRow> &duplicates() { return m_duplicates; }
    // The ticked duplicates as new rows, or overwriting the rows of the
    // import's category that match them on the criterion. The list is
    // emptied after a successful write.
    Result writeDuplicates(bool overwrite, const Progress &progress = {});

    QStringList log;

    // Why rows of the module may not be imported (its saves book money or
    // stock, which imported rows would not); empty when they may.
    static QString bookingRefusal(int moduleNo);

private:
    enum class Mode { Import, AsNew, Overwrite };
    Result run(QList<ImportRow> &rows, Mode mode, const Progress &progress);
    bool criterionCompared() const;
    int entryIndex(const QString &column) const;
    QString rowLine(const ImportRow &row) const;

    QString m_table;
    int m_moduleNo = 0;
    int m_categoryTypeId = 0;
    QList<ImportRow> m_rows, m_duplicates;
    QList<ImportRefusal> m_refusals;
};
