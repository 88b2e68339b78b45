/*
 * Brings rows of an Excel sheet into one database table. scanHeader ticks the entries whose titles
 * match, prepare converts the cells into m_rows and notes refusals, and write inserts those rows,
 * setting aside in m_duplicates the ones already present. writeDuplicates then sends the ticked
 * duplicates through again, as updates or as new rows. Both writes share run, which does its work
 * in one transaction. The entries, with their ticks, tie the steps together: a row's values are
 * indexed by entry position, so the list must not be reordered between prepare and writing.
 */
#include "excelimportjob.h"

#include "importcellvalue.h"
#include "listcolumncatalogue.h"

#include <QSqlError>
#include <bulkstatement.h>
#include <dbconnection.h>
#include <documentnumber.h>
#include <moduletraitsregistry.h>
#include <sqlerrortext.h>
#include <sqlident.h>
#include <sqlquery.h>
#include <transactionguard.h>
#include <workbookwriter.h>

#include <optional>

namespace {
// This many consecutive empty rows end the data; shorter gaps are skipped.
constexpr int EmptyRowsEnd = 10;

// The statement ran (its failure is logged by it); if not, error says why.
bool ran(BulkStatement &q, QString *error)
{
    if (q.run())
        return true;
    *error = SqlErrorText::forUser(q.lastError());
    return false;
}

bool same(const QString &a, const QLatin1String &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// An empty cell or one of blanks only (numbers and dates are never blank).
bool blank(const QVariant &cell)
{
    return !cell.isValid() || (cell.typeId() == QMetaType::QString && cell.toString().trimmed().isEmpty());
}

// Row lines listed in the log; the rest are counted.
constexpr int LoggedRows = 10000;
} // namespace

// Ticked entries give their converted value, the others their raw cell, which matches how prepare
// splits a row. Both lists may be shorter than entries; value() then yields an invalid variant
// instead of reading past the end.
QStringList ImportRow::texts(const QList<ImportEntry> &entries) const
{
    QStringList out;
    for (int c = 0; c < entries.size(); ++c) {
        const QVariant v = entries.at(c).ticked ? values.value(c) : cells.value(c);
        out << WorkbookReader::textOf(v).trimmed();
    }
    return out;
}

ExcelImportJob::ExcelImportJob(const QString &table, int moduleNo, int categoryTypeId)
    : m_table(table), m_moduleNo(moduleNo), m_categoryTypeId(categoryTypeId)
{
}

// Writes the titles into the first row in entry order, the layout that scanHeader compares
// against.
bool ExcelImportJob::writeTemplate(const QString &path, const QList<ImportEntry> &entries, QString *error)
{
    WorkbookWriter w(path);
    if (!w.open() || !w.addSheet(QStringLiteral("模版"))) {
        *error = w.errorString();
        return false;
    }
    for (int c = 0; c < entries.size(); ++c) {
        w.writeText(0, c, entries.at(c).title);
        // A width of 140 gives 20; a width of 35 would give 5 and is raised to 8.
        w.setColumnWidth(c, std::max(8, entries.at(c).width / 7));
    }
    if (!w.close()) {
        *error = w.errorString();
        return false;
    }
    return true;
}

// Picks the first visible sheet. If all are hidden it falls back to the first one, and a workbook
// without sheets gives -1.
int ExcelImportJob::dataSheet(const WorkbookReader &reader)
{
    for (int i = 0; i < reader.sheets().size(); ++i)
        if (!reader.sheets().at(i).hidden)
            return i;
    return reader.sheets().isEmpty() ? -1 : 0;
}

// Each title must stand in its own column, compared exactly after trimming. A mismatch unticks
// that entry alone, so the others can still be imported although the result is false.
bool ExcelImportJob::scanHeader(const WorkbookReader::Sheet &sheet)
{
    log.clear();
    bool all = true;
    const QList<QVariant> titles = sheet.row(0, int(entries.size()));
    for (int c = 0; c < entries.size(); ++c) {
        ImportEntry &e = entries[c];
        const QString text = WorkbookReader::textOf(titles.value(c)).trimmed();
        e.ticked = text == e.title;
        if (!e.ticked) {
            all = false;
            // Both texts go into one arg() call, so a cell that itself contains "%3" is shown as
            // it is and not replaced by the title.
            log << QStringLiteral("第%1列的%2 必须改为[%3]").arg(c + 1).arg(text, e.title);
        }
    }
    if (all)
        log.prepend(QStringLiteral("====扫描结束，数据符合导入格式要求，可以导入===="));
    return all;
}

// With sNo, sName and dDate ticked this gives the position of sName; sNo is taken when it is the
// sole ticked column. Nothing ticked gives -1, and prepare then yields no rows.
int ExcelImportJob::keyEntry() const
{
    // The number is often left blank (numbered by the import, or given
    // later): a row is told by its first other column.
    int first = -1;
    for (int c = 0; c < entries.size(); ++c) {
        if (!entries.at(c).ticked)
            continue;
        if (entries.at(c).column.compare(QLatin1String("sNo"), Qt::CaseInsensitive) != 0)
            return c;
        if (first < 0)
            first = c;
    }
    return first;
}

// An unticked entry counts as absent, so run does not take a value from a column whose title
// failed the scan.
int ExcelImportJob::entryIndex(const QString &column) const
{
    for (int c = 0; c < entries.size(); ++c)
        if (entries.at(c).ticked && entries.at(c).column.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// The compared value comes from the imported row, so the criterion must be a ticked column as well
// as a chosen one.
bool ExcelImportJob::criterionCompared() const
{
    return !criterionColumn.isEmpty() && entryIndex(criterionColumn) >= 0;
}

// Starts afresh on rows, refusals and duplicates, but adds to the log that scanHeader began. The
// ticks must be settled before this, since they decide which cells are converted and which row
// counts as empty.
void ExcelImportJob::prepare(const WorkbookReader::Sheet &sheet)
{
    m_rows.clear();
    m_refusals.clear();
    m_duplicates.clear();
    const int key = keyEntry();
    if (key < 0)
        return;
    auto cellOf = [](const QList<QVariant> &cells, int c) { return c < cells.size() ? cells.at(c) : QVariant(); };
    // Unticked columns are ignored: a row with data in those alone is empty.
    auto emptyRow = [&](const QList<QVariant> &cells) {
        for (int c = 0; c < entries.size(); ++c)
            if (entries.at(c).ticked && !blank(cellOf(cells, c)))
                return false;
        return true;
    };
    int emptyRun = 0;
    const int columns = int(entries.size());
    // A row's values reach to its last imported entry: a template has many
    // more entries than a workbook fills, and every row keeps its list.
    qsizetype valueSlots = 0;
    // The last ticked entry wins: with 40 entries and ticks at 0, 2 and 5, each row keeps 6
    // values.
    for (qsizetype c = 0; c < entries.size(); ++c)
        if (entries.at(c).ticked)
            valueSlots = c + 1;
    for (int i = 1; i < sheet.rowCount(); ++i) {
        const QList<QVariant> cells = sheet.row(i, columns);
        // Rows are indexed from 0 with the titles at 0, so index 1 is reported as row 2, as Excel
        // shows it.
        const int rowNo = i + 1;
        if (emptyRow(cells)) {
            log << QString();
            // An empty first data row suggests the wrong column was filled, so the hint names the
            // key column by its title in the sheet.
            if (i == 1)
                log << QString() << QString() << QStringLiteral("【特别提示】：")
                    << QStringLiteral("    *** 请确认您的Excel中【") + WorkbookReader::textOf(sheet.value(0, key))
                           + QStringLiteral("】列是否有数据？？？ ***")
                    << QString();
            // The first nine empty rows of a gap are skipped and the tenth ends the import.
            if (++emptyRun < EmptyRowsEnd)
                continue;
            log << QStringLiteral("****************") << QStringLiteral("*** 导入结束 ***") << QStringLiteral("****************");
            // Rows after the gap are not taken: say so before anything is written.
            for (int j = i + 1; j < sheet.rowCount(); ++j) {
                // One refusal, at the first filled row after the gap, stands for all that follow,
                // so the search stops there.
                if (!emptyRow(sheet.row(j, columns))) {
                    m_refusals << ImportRefusal{j + 1, entries.at(key).title,
                                               QStringLiteral("前面有连续%1个空行，此行及以后各行未导入").arg(EmptyRowsEnd)};
                    break;
                }
            }
            break;
        }
        // Any filled row restarts the count, so scattered empty rows do not add up.
        emptyRun = 0;
        ImportRow row;
        row.row = rowNo;
        // The imported columns are shown from their values; only the
        // others need their cells, so a large import keeps no cell twice.
        for (qsizetype c = cells.size() - 1; c >= 0; --c) {
            // Searching from the right finds the last unticked cell with content. If that is
            // position 3, the list gets 4 slots, and the ticked ones among them stay invalid.
            // Without such a cell the list stays empty.
            if (c < entries.size() && !entries.at(c).ticked && cells.at(c).isValid()) {
                row.cells = QList<QVariant>(c + 1);
                for (qsizetype k = 0; k <= c; ++k)
                    if (!entries.at(k).ticked)
                        row.cells[k] = cells.at(k);
                break;
            }
        }
        row.values = QVariantList(valueSlots);
        bool good = true;
        for (int c = 0; c < entries.size(); ++c) {
            const ImportEntry &e = entries.at(c);
            if (!e.ticked)
                continue;
            const QVariant cell = cellOf(cells, c);
            QVariant value;
            QString why;
            // A refusal does not end the loop over the columns, so one row can report several bad
            // cells at once; the row is dropped afterwards.
            if (!ImportCellValue::convert(cell, e.kind, &value, &why)) {
                m_refusals << ImportRefusal{rowNo, e.title, why};
                good = false;
            } else if (e.kind == ImportEntry::Date && value.toString().isEmpty()
                       && same(e.column, QLatin1String("dDate"))) {
                // An empty dDate becomes today's date, while other date columns stay empty. As
                // this branch comes before the required test, a blank dDate is not refused even
                // when it is the key column.
                value = SqlQuery::dateText(today);
            } else if (blank(cell) && (c == key || same(e.column, QLatin1String("sName")))) {
                // The key column and sName must be filled; other ticked columns may be blank.
                m_refusals << ImportRefusal{rowNo, e.title, QStringLiteral("必须填写")};
                good = false;
            }
            row.values[c] = value;
        }
        if (good)
            m_rows << std::move(row);
    }
}

QString ExcelImportJob::rowLine(const ImportRow &row) const
{
    QString line;
    for (int c = 0; c < entries.size(); ++c)
        if (entries.at(c).ticked)
            line += QLatin1Char(' ') + WorkbookReader::textOf(row.values.value(c));
    return line;
}

// Passes m_rows itself, so the numbers given by run are kept in those rows.
ExcelImportJob::Result ExcelImportJob::write(const Progress &progress)
{
    Result r = run(m_rows, Mode::Import, progress);
    if (r.outcome == Result::Done) {
        log << QString() << QStringLiteral("=== 已导入记录：%1 行===").arg(r.imported) << QString()
            << QStringLiteral("------------------------------------------")
            << QStringLiteral("=== 重复记录数: %1 ===").arg(r.duplicates)
            << QStringLiteral("------------------------------------------");
    }
    return r;
}

// Takes the ticked duplicates alone. Once they are written the whole list is cleared, unticked
// rows included; after a failure or a cancel it is kept, so the user can try again.
ExcelImportJob::Result ExcelImportJob::writeDuplicates(bool overwrite, const Progress &progress)
{
    if (m_duplicates.isEmpty()) {
        log << QStringLiteral("*** 无记录，导入结束 ***");
        return {};
    }
    QList<ImportRow> chosen;
    for (const ImportRow &row : std::as_const(m_duplicates))
        if (row.ticked)
            chosen << row;
    Result r = run(chosen, overwrite ? Mode::Overwrite : Mode::AsNew, progress);
    if (r.outcome == Result::Done) {
        if (!overwrite)
            log << QStringLiteral("===== 记录数：%1 =====").arg(chosen.size());
        m_duplicates.clear();
    }
    return r;
}

// Settles everything that is the same for all rows first: the checks, the column lists, the SQL
// text and the placeholder positions. Then it opens the transaction, prepares the statements and
// goes through the rows, and last it moves the counter and commits. The rows are taken by
// reference because numbering changes them.
ExcelImportJob::Result ExcelImportJob::run(QList<ImportRow> &rows, Mode mode, const Progress &progress)
{
    Result r;
    // Row 0 means that no single sheet row is to blame.
    auto fail = [&](const QString &why, int row = 0) {
        r.outcome = Result::Failed;
        r.error = why;
        r.failedRow = row;
        return r;
    };
    if (const QString refused = bookingRefusal(m_moduleNo); !refused.isEmpty())
        return fail(refused);
    // The table name is put into the SQL as text, so one that SqlIdent rejects is handled like a
    // table that does not exist.
    const QStringList columns = SqlIdent::isValid(m_table) ? ListColumnCatalogue::tableColumns(m_table) : QStringList();
    if (columns.isEmpty())
        return fail(QStringLiteral("表[%1]不存在").arg(m_table));
    auto has = [&](const QString &c) { return columns.contains(c, Qt::CaseInsensitive); };

    // Columns the import decides itself, and the entries written beside them.
    const ModuleTraits &traits = ModuleTraitsRegistry::get(m_moduleNo);
    const bool product = traits.CategoryIsWarehouse;
    const int sortNameEntry = entryIndex(QStringLiteral("sSortName"));
    const int numberEntry = entryIndex(QStringLiteral("sNo"));
    const int criterionEntry = criterionCompared() ? entryIndex(criterionColumn) : -1;
    QStringList owners;
    if (mode != Mode::Overwrite)
        owners = traits.Import.OwnerColumns;
    // Traits may name owner columns this table lacks; left in, they would make the INSERT fail.
    owners.erase(std::remove_if(owners.begin(), owners.end(), [&](const QString &c) { return !has(c); }), owners.end());
    const ImportPartnerLink link = ExcelImportRules::partnerLink(m_moduleNo);
    const int linkEntry = link.valid() ? entryIndex(link.nameColumn) : -1;
    // The link is filled for new rows alone, and needs the name column ticked, the link column in
    // this table and an existing partner table.
    const bool writeLink = mode != Mode::Overwrite && linkEntry >= 0 && has(link.linkColumn)
                           && !ListColumnCatalogue::tableColumns(link.partnerTable).isEmpty();
    // These columns get their values from run. An entry for one of them is kept out of the written
    // list below, since a column may stand just once in the statement.
    QStringList fixed{QStringLiteral("iID"), QStringLiteral("sSortNo")};
    const bool sortName = has(QStringLiteral("sSortName"));
    if (sortName)
        fixed << QStringLiteral("sSortName");
    if (product)
        fixed << QStringLiteral("swarehouse");
    if (writeLink)
        fixed << link.linkColumn;
    fixed << owners;
    QList<int> written;
    for (int c = 0; c < entries.size(); ++c) {
        const ImportEntry &e = entries.at(c);
        if (!e.ticked || fixed.contains(e.column, Qt::CaseInsensitive) || !has(e.column))
            continue;
        // The criterion already matches the record being updated, and under automatic numbering
        // the record keeps its old number.
        if (mode == Mode::Overwrite && (c == criterionEntry || (numbering && c == numberEntry)))
            continue;
        written << c;
    }
    // Without a criterion the UPDATE would have nothing to find its record by.
    if (mode == Mode::Overwrite && criterionEntry < 0)
        return fail(QStringLiteral("没有选择重复记录判断依据"));

    // The statement's placeholders in their order: values are bound by
    // position, found once here rather than by name on every row.
    QStringList order;
    QString sql;
    if (mode == Mode::Overwrite) {
        QStringList sets{QStringLiteral("sSortNo")};
        if (sortName)
            sets << QStringLiteral("sSortName");
        if (product)
            sets << QStringLiteral("swarehouse");
        for (int c : std::as_const(written))
            sets << entries.at(c).column;
        QStringList assignments;
        for (const QString &c : std::as_const(sets)) {
            // Each column gives a placeholder of its own name behind an "a", as in
            // sSortNo=:asSortNo, and takes the next place in order.
            assignments << c + QStringLiteral("=:a") + c;
            order << c;
        }
        // The two conditions stand last in the statement, so they must be last here too; otherwise
        // values would be bound to the wrong placeholders.
        order << QStringLiteral("criterion") << QStringLiteral("category");
        sql = QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") + assignments.join(QLatin1Char(','))
              + QStringLiteral(" WHERE ") + DbConnection::caseInsensitiveEquals(criterionColumn, QStringLiteral(":acriterion"))
              + QStringLiteral(" AND (sSortNo LIKE :acategory)");
    } else {
        order = fixed;
        for (int c : std::as_const(written))
            order << entries.at(c).column;
        QStringList params;
        for (const QString &c : std::as_const(order))
            params << QStringLiteral(":a") + c;
        sql = QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") + order.join(QLatin1Char(','))
              + QStringLiteral(") VALUES(") + params.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // Gives -1 for a name not in the statement, which the row loop tests for the optional columns.
    // An INSERT with sSortName but no warehouse, link or owners has iID at 0, sSortNo at 1,
    // sSortName at 2 and the first entry at 3.
    auto slot = [&](const QString &name) { return int(order.indexOf(name)); };
    const int slotSortNo = slot(QStringLiteral("sSortNo")), slotSortName = slot(QStringLiteral("sSortName")),
              slotWarehouse = slot(QStringLiteral("swarehouse")), slotId = slot(QStringLiteral("iID")),
              slotCriterion = slot(QStringLiteral("criterion")), slotCategory = slot(QStringLiteral("category")),
              slotLink = writeLink ? slot(link.linkColumn) : -1;
    QList<int> slotOwners, slotWritten;
    for (const QString &o : std::as_const(owners))
        slotOwners << slot(o);
    for (int c : std::as_const(written))
        slotWritten << slot(entries.at(c).column);

    // Declared before the transaction guard and so destroyed after it. The statements, declared
    // later, are gone before the guard on every return.
    const DbConnection::BulkWriteCache cache;
    TransactionGuard tx;
    if (!tx.active())
        return fail(QStringLiteral("不能开始事务"));
    QString error;
    // Statements that are not needed are never prepared (nor run).
    BulkStatement write(sql);
    // Each one is created under the same condition that guards its use in the row loop, so the
    // conditions must be changed together.
    std::optional<BulkStatement> duplicate, category, partner;
    if (mode == Mode::Import && criterionEntry >= 0)
        duplicate.emplace(QStringLiteral("SELECT 1 FROM ") + m_table + QStringLiteral(" WHERE ")
                          + DbConnection::caseInsensitiveEquals(criterionColumn, QStringLiteral(":asTpPara"))
                          + QStringLiteral(" AND (sSortNo LIKE :asSortNo) LIMIT 1"));
    if (sortNameEntry >= 0)
        category.emplace(QStringLiteral("SELECT sSortNo FROM TllMyBaseInfo WHERE (sName=:aName) AND "
                                        "(iTypeID=:aiTypeID) AND (sSortNo LIKE :asSortNo) ORDER BY sSortNo LIMIT 1"));
    if (writeLink)
        partner.emplace(QStringLiteral("SELECT b.iID FROM ") + link.partnerTable
                        + QStringLiteral(" AS b WHERE (b.sName=:aName) ORDER BY b.iID LIMIT 1"));
    if (!write.isValid())
        return fail(SqlErrorText::forUser(write.lastError()));
    // Goes by pointer to avoid copying the statements, and finds faulty SQL before the first row
    // is written.
    for (const std::optional<BulkStatement> *q : {&duplicate, &category, &partner}) {
        if (*q && !(*q)->isValid())
            return fail(SqlErrorText::forUser((*q)->lastError()));
    }

    // Ids and numbers run on from the module's counter; the counter is
    // moved once, in the same transaction, when the rows are written.
    int counter = 0;
    // Overwriting creates no records, so it needs neither ids nor the module's counter.
    if (mode != Mode::Overwrite) {
        bool ok = false;
        const QVariant v = SqlQuery::scalar(QStringLiteral("SELECT iValue FROM TllMyTable_f WHERE iSerNo=:m"),
                                               {{QStringLiteral("m"), m_moduleNo}}, &ok);
        if (!ok || !v.isValid())
            return fail(QStringLiteral("模块[%1]没有记录计数器").arg(m_moduleNo));
        counter = v.toInt();
    }
    int numberCounter = counter;
    const QString prefix = ExcelImportRules::numberPrefix(m_moduleNo);
    // A code of 0102 becomes 0102%, which covers that category and those below it, such as 010203,
    // but not 0103.
    const QString categoryLike = categoryCode + QLatin1Char('%');
    const int counterStart = counter;
    QHash<QString, QString> categories;   // name -> code
    QHash<QString, int> partners;         // name -> id

    for (int i = 0; i < rows.size(); ++i) {
        // Asked before each row; an answer of false undoes the rows written so far in this run.
        if (progress && !progress(i, rows.size())) {
            tx.rollback();
            r.outcome = Result::Cancelled;
            return r;
        }
        ImportRow &row = rows[i];
        // Numbers are given in the first import alone: a duplicate written later as a new record
        // keeps the one it got here.
        if (mode == Mode::Import && numbering) {
            row.number = prefix + today.toString(QStringLiteral("yyMMdd")) + QLatin1Char('-')
                         + DocumentNumber::counterText(++numberCounter);
            // Must come before the duplicate test and the binding, as both read the row's values.
            // When sNo is not ticked the number stays in row.number alone.
            if (numberEntry >= 0)
                row.values[numberEntry] = row.number;
        }
        // The chosen category applies unless the row names one that is found under it.
        QString code = categoryCode, name = categoryName;
        if (sortNameEntry >= 0) {
            const QString wanted = row.values.at(sortNameEntry).toString();
            if (!wanted.isEmpty()) {
                auto it = categories.constFind(wanted);
                if (it == categories.cend()) {
                    category->bind(0, wanted);
                    category->bind(1, m_categoryTypeId);
                    category->bind(2, categoryLike);
                    if (!ran(*category, &error))
                        return fail(QStringLiteral("第%1行：%2").arg(row.row).arg(error), row.row);
                    // A name that is not found is remembered with an empty code, so it is looked
                    // up once and its rows fall back to the chosen category. Five hundred rows
                    // with the same name cost one query.
                    it = categories.insert(wanted, category->found() ? category->value(0).toString().trimmed() : QString());
                }
                if (!it->isEmpty()) {
                    code = *it;
                    name = wanted;
                }
            }
        }
        if (mode == Mode::Import && criterionEntry >= 0) {
            // Rows with an empty criterion are not compared, or all of them could match one
            // another's blank.
            const QString value = row.values.at(criterionEntry).toString();
            if (!value.isEmpty()) {
                duplicate->bind(0, value);
                duplicate->bind(1, categoryLike);
                if (!ran(*duplicate, &error))
                    return fail(QStringLiteral("第%1行：%2").arg(row.row).arg(error), row.row);
                if (duplicate->found()) {
                    QStringList texts;
                    for (const QString &t : row.texts(entries))
                        if (!t.isEmpty())
                            texts << QLatin1Char(' ') + t;
                    log << QStringLiteral("***未导入 [") + criterionTitle + QStringLiteral("]重复记录 ") + texts.join(QString());
                    // The copy holds the converted values and the number, so it can be written
                    // later without reading the sheet again. Skipping the rest of the loop also
                    // means it uses up no id.
                    m_duplicates << row;
                    ++r.duplicates;
                    continue;
                }
            }
        }
        write.bind(slotSortNo, code);
        if (slotSortName >= 0)
            write.bind(slotSortName, name);
        if (slotWarehouse >= 0) {
            // The warehouse is taken from the sheet even if no category has that name: sSortName
            // then gets the chosen category's name, while swarehouse keeps the text from the cell.
            const QString warehouse = sortNameEntry >= 0 ? row.values.at(sortNameEntry).toString() : QString();
            write.bind(slotWarehouse, warehouse.isEmpty() ? QStringLiteral("未分仓库") : warehouse);
        }
        for (int w = 0; w < written.size(); ++w)
            write.bind(slotWritten.at(w), row.values.at(written.at(w)));
        if (mode == Mode::Overwrite) {
            write.bind(slotCriterion, row.values.at(criterionEntry));
            write.bind(slotCategory, categoryLike);
        } else {
            // The counter holds the last id used, so from 100 the first new record gets 101.
            write.bind(slotId, ++counter);
            for (int o : std::as_const(slotOwners))
                write.bind(o, ownerName);
            if (writeLink) {
                const QString partnerName = row.values.at(linkEntry).toString();
                auto it = partners.constFind(partnerName);
                if (it == partners.cend()) {
                    partner->bind(0, partnerName);
                    if (!ran(*partner, &error))
                        return fail(QStringLiteral("第%1行：%2").arg(row.row).arg(error), row.row);
                    // A name without a partner is stored as -1, and that value goes into the link
                    // column of each row naming it.
                    it = partners.insert(partnerName, partner->found() ? partner->value(0).toInt() : -1);
                }
                write.bind(slotLink, *it);
            }
        }
        if (!ran(write, &error))
            return fail(QStringLiteral("第%1行：%2").arg(row.row).arg(error), row.row);
        // An UPDATE can change several records or none, so its real count is added; an INSERT
        // stands for one.
        r.imported += mode == Mode::Overwrite ? int(write.changes()) : 1;
        if (r.imported <= LoggedRows)
            log << rowLine(row);
    }
    // For inserts, 10050 records give 10000 row lines and a last line counting the other 50.
    if (r.imported > LoggedRows)
        log << QStringLiteral("……(其余%1行略)").arg(r.imported - LoggedRows);
    // Skipped when no id was used. The condition on iValue lets the counter move up but not back,
    // should it already stand higher.
    if (mode != Mode::Overwrite && counter != counterStart) {
        SqlQuery moved(QStringLiteral("UPDATE TllMyTable_f SET iValue=:v WHERE iSerNo=:m AND COALESCE(iValue,0)<:v"));
        moved.bind(QStringLiteral("v"), counter).bind(QStringLiteral("m"), m_moduleNo);
        if (!moved.exec())
            return fail(QStringLiteral("更新记录计数器出现错误：") + SqlErrorText::forUser(moved.query().lastError()));
    }
    // Success is reported after the commit alone; earlier returns leave the guard without one.
    if (!tx.commit())
        return fail(QStringLiteral("不能提交事务"));
    return r;
}

// An empty text means the module may be imported. run asks this before anything else, so a refused
// module causes no database work there.
QString ExcelImportJob::bookingRefusal(int moduleNo)
{
    if (!ModuleTraitsRegistry::get(moduleNo).BooksOnSave)
        return {};
    return QStringLiteral("此模块的单据保存时要记账(账户余额、销售单收款或开票、库存)，从Excel导入的行不会记账，"
                          "因此不能导入，请在编辑窗口中逐笔录入！");
}
