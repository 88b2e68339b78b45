/*
 * Works out which rights the grid offers for a module and turns them into rows and back. kind()
 * and label() read the module's traits; rows() builds the checked rows from a stored rights row,
 * and apply() writes the edited rows back into the rights text and the integer columns.
 */
#include "rightsgrid.h"

#include <QHash>
#include <moduletraitsregistry.h>
#include <rightsstring.h>

// RowsOnly is tested before the sign of the number, so a module numbered -1001 can still have rows
// if its traits say RowsOnly. With another panel value, a number of 0 or below gives Nothing.
RightsGrid::Kind RightsGrid::kind(int m)
{
    const RightsTraits::Panel panel = ModuleTraitsRegistry::get(m).Rights.Grid;
    if (panel == RightsTraits::Panel::RowsOnly)
        return RowsOnly;
    if (m <= 0 || panel == RightsTraits::Panel::Nothing)
        return Nothing;
    return panel == RightsTraits::Panel::CategoryOnly ? CategoryOnly : RowsAndCategory;
}

bool RightsGrid::hasRows(int m)
{
    return kind(m) == RowsOnly || kind(m) == RowsAndCategory;
}

bool RightsGrid::hasCategory(int m)
{
    return kind(m) == CategoryOnly || kind(m) == RowsAndCategory;
}

// An empty label is the signal by which rows() leaves a right out.
QString RightsGrid::label(int m, int position)
{
    const ModuleTraits &traits = ModuleTraitsRegistry::get(m);
    switch (position) {
    case RightsString::New: return QStringLiteral("新增");
    case RightsString::Edit: return QStringLiteral("编辑");
    case RightsString::Delete: return QStringLiteral("删除");
    case RightsString::Print: return traits.Rights.NoPrintOrExport ? QString() : QStringLiteral("打印");
    case RightsString::Export: return traits.Rights.NoPrintOrExport ? QString() : QStringLiteral("导出");
    // Granted where the module's list offers the workbook import.
    case RightsString::Import: return traits.List.Importable ? QStringLiteral("导入") : QString();
    default: return traits.Rights.Labels.value(position);
    }
}

QList<RightsGridRow> RightsGrid::rows(int m, const QString &rights, const QHash<QString, int> &columns)
{
    QList<RightsGridRow> out;
    if (!hasRows(m))
        return out;
    // The order in which the grid lists the rights, with their columns.
    static const QList<QPair<int, const char *>> order = {
        {RightsString::New, "iNew"},         {RightsString::Edit, "iEdit"},
        {RightsString::Delete, "iDelete"},   {RightsString::Print, "iPrint"},
        {RightsString::Export, "iExport"},   {RightsString::Import, "iReserve1"},
        {RightsString::EditSummary, ""},     {RightsString::SeeCosts, ""},
        {RightsString::OwnRecordsOnly, ""},  {RightsString::Audit, ""},
        {RightsString::ZeroStock, ""},       {RightsString::SeePrices, ""},
    };
    // Rights that are not offered are skipped, so a row's index is not its position in the rights
    // text; use row.position.
    for (const auto &[position, column] : order) {
        const QString text = label(m, position);
        if (text.isEmpty())
            continue;
        RightsGridRow row{text, QString::fromLatin1(column), false, position};
        // A right with a column is read from the column, not from the text, and counts as granted
        // at exactly 1. A missing column reads as 0.
        row.checked = row.column.isEmpty() ? RightsString::granted(rights, position)
                                           : columns.value(row.column) == 1;
        out << row;
    }
    return out;
}

QString RightsGrid::apply(const QString &rights, const QList<RightsGridRow> &rows,
                          QList<QPair<QString, int>> *columns)
{
    // Starts from the old text, so rights without a row keep their characters.
    QString text = rights;
    for (const RightsGridRow &row : rows) {
        // Rights with a column are set in the text too, so both agree after saving. A checked
        // print row also yields {"iPrint", 1}.
        RightsString::setFlag(text, row.position, row.checked);
        if (columns && !row.column.isEmpty())
            columns->append({row.column, row.checked ? 1 : 0});
    }
    return text;
}
