/*
 * Describes a list view or grid as a table whose cells are fetched through a callback, then passes
 * it to one shared routine that writes the workbook, reports an error or offers to open the
 * result. The callbacks hold the widget's pointer, so the widget must outlive the write and keep
 * its rows until then. The HTML export copies the texts first and involves no file.
 */
#include "listexport.h"

#include "documentutils.h"
#include "session.h"
#include "shellopener.h"

#include <QDir>
#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>
#include <dialogs.h>
#include <filechooser.h>
#include <waitcursor.h>
#include <workbookwriter.h>

namespace {
const QString XlsxFilter = QStringLiteral("Excel文件|*.xlsx");

QString withXlsx(QString path)
{
    // The ending is compared without regard to case: LIST.XLSX stays as it is, while list.xls
    // becomes list.xls.xlsx.
    if (!path.isEmpty() && !path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    return path;
}

// Writes the table and tells the user where it went; false (after the
// message) when the workbook could not be written.
bool writeAndOffer(const QString &path, WorkbookWriter::Table table)
{
    table.moneyFormat = session().MoneyFormat;
    table.quantityFormat = session().QuantityFormat;
    QString error;
    bool ok;
    {
        // The inner block ends the wait cursor before a message box can appear.
        WaitCursor wait;
        ok = WorkbookWriter::writeTable(path, table, &error);
    }
    if (!ok) {
        Dialogs::error(error, QStringLiteral("错误提示"));
        return false;
    }
    ListExport::offerWrittenFile(path);
    // The result reports the written workbook, whether or not the user chose to open it.
    return true;
}
} // namespace

bool ListExport::listViewToExcel(QTreeWidget *ListView, const QString &FileName, const QList<int> &Kinds)
{
    const QString proposed = FileName.trimmed().isEmpty() ? QString() : FileName + QStringLiteral(".xlsx");
    QString path = FileChooser::choose(ListView, QStringLiteral("SaveDialog1"), XlsxFilter, proposed, true,
                                       QStringLiteral("xlsx"));
    // An empty answer to the first dialog brings up a second one with a fixed name; only an empty
    // answer there ends the export. The grid export asks once.
    if (path.isEmpty())
        path = FileChooser::choose(ListView, QStringLiteral("SaveDialog1"), XlsxFilter, QStringLiteral("未命名.xlsx"),
                                   true, QStringLiteral("xlsx"));
    if (path.isEmpty())
        return false;
    WorkbookWriter::Table table;
    for (int c = 0; c < ListView->columnCount(); ++c)
        table.headers << ListView->headerItem()->text(c);
    // Only top-level items become rows; child items are left out.
    table.rowCount = ListView->topLevelItemCount();
    table.cell = [ListView](int r, int c) -> QVariant { return ListView->topLevelItem(r)->text(c); };
    table.kinds = Kinds;
    return writeAndOffer(withXlsx(path), table);
}

bool ListExport::gridToExcel(QTableWidget *Grid, const QString &FileName, const QList<int> &Kinds)
{
    const QString proposed = FileName.trimmed().isEmpty() ? QString() : FileName + QStringLiteral(".xlsx");
    const QString path
        = FileChooser::choose(Grid, QStringLiteral("SaveDialog1"), XlsxFilter, proposed, true, QStringLiteral("xlsx"));
    if (path.isEmpty())
        return false;
    WorkbookWriter::Table table;
    for (int c = 0; c < Grid->columnCount(); ++c) {
        const QTableWidgetItem *h = Grid->horizontalHeaderItem(c);
        // A column without a header item is headed by its 1-based number, so column 0 reads 1.
        table.headers << (h ? h->text() : QString::number(c + 1));
    }
    table.rowCount = Grid->rowCount();
    table.cell = [Grid](int r, int c) -> QVariant {
        const QTableWidgetItem *it = Grid->item(r, c);
        // A cell that was not filled has no item and is exported as empty text.
        return it ? it->text() : QString();
    };
    table.kinds = Kinds;
    return writeAndOffer(withXlsx(path), table);
}

void ListExport::offerWrittenFile(const QString &Path)
{
    const QString shown = QDir::toNativeSeparators(Path);
    // The native form of the path is for display only; the path is opened as it was passed in.
    if (Dialogs::confirm(QStringLiteral("成功保存到\"") + shown + QStringLiteral("\"，是否要打开来看？"),
                         session().ProductTitle))
        ShellOpener::openPath(Path);
}

QString ListExport::listViewToHtml(QTreeWidget *ListView, int WidthMode, int Bilingual)
{
    WaitCursor wait;
    QStringList captions;
    QList<QStringList> rows;
    // A null list leaves captions and rows empty, and the conversion below still runs.
    if (ListView) {
        const QTreeWidgetItem *head = ListView->headerItem();
        for (int c = 0; c < ListView->columnCount(); ++c)
            captions << head->text(c);
        for (int i = 0; i < ListView->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = ListView->topLevelItem(i);
            QStringList row;
            for (int c = 0; c < ListView->columnCount(); ++c)
                row << item->text(c);
            rows << row;
        }
    }
    return DocumentUtils::listToHtml(captions, rows, WidthMode, Bilingual);
}
