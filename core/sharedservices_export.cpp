/*
 * Writes lists and grids to workbooks, converts text between plain, HTML and rich-edit forms,
 * keeps the users of shared records and works out reminder times. Both exports follow one path:
 * choose a file, describe the cells through callbacks, then let writeAndOffer write the workbook
 * and offer to open it. That last step goes through dmNormal, so the service object must exist
 * before an export starts.
 */
#include "sharedservices.h"

#include "session.h"
#include "shareuserstore.h"
#include "shellopener.h"

#include <QDir>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <dialogs.h>
#include <filechooser.h>
#include <waitcursor.h>
#include <workbookwriter.h>

namespace {
const QString XlsxFilter = QStringLiteral("Excel文件|*.xlsx");

QString withXlsx(QString path)
{
    // The ending is tested without regard to case, so "A.XLSX" stays as it is and "A" becomes
    // "A.xlsx". An empty path stays empty and keeps its meaning of no choice.
    if (!path.isEmpty() && !path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    return path;
}

// Writes the table and tells the user where it went; false (after the
// message) when the workbook could not be written.
bool writeAndOffer(const QString &path, WorkbookWriter::Table table)
{
    // The table is the function's own copy, so setting the session's formats here leaves the
    // caller's table alone.
    table.moneyFormat = session().MoneyFormat;
    table.quantityFormat = session().QuantityFormat;
    QString error;
    bool ok;
    {
        // The inner block ends the wait cursor before a message or question appears.
        WaitCursor wait;
        ok = WorkbookWriter::writeTable(path, table, &error);
    }
    if (!ok) {
        Dialogs::error(error, QStringLiteral("错误提示"));
        return false;
    }
    dmNormal->OfferWrittenFile(path);
    return true;
}
} // namespace

void SharedServices::OfferWrittenFile(const QString &Path)
{
    const QString shown = QDir::toNativeSeparators(Path);
    if (Dialogs::confirm(QStringLiteral("成功保存到\"") + shown + QStringLiteral("\"，是否要打开来看？"),
                         session().ProductTitle))
        ShellOpener::openPath(Path);
}

bool SharedServices::ExportListViewToExcel(QTreeWidget *ListView, const QString &FileName, const QList<int> &Kinds)
{
    const QString proposed = FileName.trimmed().isEmpty() ? QString() : FileName + QStringLiteral(".xlsx");
    QString path = FileChooser::choose(ListView, QStringLiteral("SaveDialog1"), XlsxFilter, proposed, true,
                                       QStringLiteral("xlsx"));
    // An empty first answer brings the chooser up again with a ready file name; only a second
    // empty answer ends the export.
    if (path.isEmpty())
        path = FileChooser::choose(ListView, QStringLiteral("SaveDialog1"), XlsxFilter,
                                   QStringLiteral("未命名.xlsx"), true, QStringLiteral("xlsx"));
    if (path.isEmpty())
        return false;
    WorkbookWriter::Table table;
    for (int c = 0; c < ListView->columnCount(); ++c)
        table.headers << ListView->headerItem()->text(c);
    // Only top-level items become rows; child items are not written.
    table.rowCount = ListView->topLevelItemCount();
    // The callback reads the widget while the workbook is being written, so the list must stay
    // alive and unchanged until writeAndOffer returns.
    table.cell = [ListView](int r, int c) -> QVariant { return ListView->topLevelItem(r)->text(c); };
    table.kinds = Kinds;
    return writeAndOffer(withXlsx(path), table);
}

bool SharedServices::ExportGridToExcel(QTableWidget *Grid, const QString &FileName, const QList<int> &Kinds)
{
    const QString proposed = FileName.trimmed().isEmpty() ? QString() : FileName + QStringLiteral(".xlsx");
    const QString path = FileChooser::choose(Grid, QStringLiteral("SaveDialog1"), XlsxFilter, proposed, true,
                                             QStringLiteral("xlsx"));
    if (path.isEmpty())
        return false;
    WorkbookWriter::Table table;
    for (int c = 0; c < Grid->columnCount(); ++c) {
        const QTableWidgetItem *h = Grid->horizontalHeaderItem(c);
        // A column without a header item gets its number counted from 1, so column 0 is headed
        // "1".
        table.headers << (h ? h->text() : QString::number(c + 1));
    }
    table.rowCount = Grid->rowCount();
    table.cell = [Grid](int r, int c) -> QVariant {
        const QTableWidgetItem *it = Grid->item(r, c);
        // A grid cell that was never filled has no item and is written as empty text.
        return it ? it->text() : QString();
    };
    table.kinds = Kinds;
    return writeAndOffer(withXlsx(path), table);
}

void SharedServices::TextToHtmlLines(const QString &Text, int, QString &Html)
{
    Html.clear();
    if (Text.trimmed().isEmpty())
        return;
    // "\r\n" stands first in the pattern so that a pair counts as one break; otherwise it would
    // split twice and add an empty line. "a\r\nb\n" splits into "a", "b" and "", loses the last
    // part and becomes "a <br /> \r\nb <br /> ".
    QStringList lines = Text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();   // the line break after the last line ends it, it starts none
    for (QString &l : lines)
        l += QStringLiteral(" <br /> ");
    Html = lines.join(QStringLiteral("\r\n"));
}

namespace {
// A "甜" of the text itself travels as its character reference, which the
// rich text reads back as the character; the bare "甜" marks a ";}".
const QString Sweet = QStringLiteral("甜");
const QString SweetRef = QStringLiteral("&#29980;");
const QString Marker = QStringLiteral(";}");
} // namespace

void SharedServices::RichEditToText(QTextEdit *RichEdit, QString &Text)
{
    Text = RichEdit->toHtml();
    // The order matters: the text's own characters must become references before the markers are
    // put in. The other way round, the fresh markers would be turned into references too, and
    // TextToRichEdit could not restore the ";}" pairs.
    Text.replace(Sweet, SweetRef);
    Text.replace(Marker, Sweet);
}

void SharedServices::TextToRichEdit(QTextEdit *RichEdit, const QString &Text)
{
    QString html = Text;
    // Undoes only the marker step. The references are left for setHtml, which reads them as the
    // character, so the ";}" pairs of the style sheet are whole again before parsing.
    html.replace(Sweet, Marker);
    RichEdit->setHtml(html);
}

void SharedServices::ReplaceAllText(QString &S, const QString &Find, const QString &Replace)
{
    // QString treats an empty search text as matching between all characters, so without this test
    // Replace would be inserted throughout S.
    if (Find.isEmpty())
        return;
    S.replace(Find, Replace);
}

bool SharedServices::LoadShareUsers(const QString &RecordId, const QString &TableName, QString &Users)
{
    const std::optional<QStringList> names = ShareUserStore::users(TableName, RecordId);
    if (!names)
        Dialogs::dbError();
    // A failed read empties Users and returns false; a record without users also gives empty text,
    // but returns true.
    Users = names.value_or(QStringList()).join(QLatin1Char(','));
    return names.has_value();
}

bool SharedServices::SaveShareUsers(const QString &RecordId, const QString &Users, const QString &TableName)
{
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    const QStringList names = Users.split(separators, Qt::SkipEmptyParts);
    // Nothing to add is a success, and existing rows stay, since saving only ever adds.
    if (names.isEmpty())
        return true;
    if (!ShareUserStore::add(TableName, RecordId, names)) {
        Dialogs::dbError();
        return false;
    }
    return true;
}

QDateTime SharedServices::RemindTimeBefore(int Kind, const QDateTime &When)
{
    // Indexed by Kind: 0 and 1 give the time itself, 2 to 4 minutes, 5 and 6 hours, 7 to 9 days.
    // Kind 4 with 10:00 gives 09:30.
    static const qint64 seconds[] = {0, 0, 5 * 60, 10 * 60, 30 * 60, 3600, 2 * 3600,
                                     86400, 3 * 86400, 7 * 86400};
    // The range test must come before the table is indexed; a Kind outside it gives an invalid
    // date-time.
    if (Kind < 0 || Kind > 9)
        return QDateTime();
    // Days are subtracted as elapsed seconds, so across a daylight-saving change the local hour
    // can shift.
    return When.addSecs(-seconds[Kind]);
}
