#include "reportdocument.h"

#include <QAbstractItemModel>
#include <QMarginsF>
#include <QPageSize>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

ReportDocument::ReportDocument()
    : Layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter)
{
    Title.font = songFont(12, true);
    PageHeader.font = songFont(9);
    PageFooter.font = songFont(9);
    CellFont = songFont(9);
    PageHeader.place = Left;
    Lead.font = songFont(10);
    Lead.place = Left;
    Summary.font = songFont(10);
    Summary.place = Left;
}

void ReportDocument::setRows(const QList<QStringList> &rows)
{
    auto held = std::make_shared<QList<QStringList>>(rows);
    m_rowCount = int(rows.size());
    m_cell = [held](int r, int c) { return c < held->at(r).size() ? held->at(r).at(c) : QString(); };
}

void ReportDocument::setRowSource(int rowCount, std::function<QString(int, int)> cell)
{
    m_rowCount = rowCount;
    m_cell = std::move(cell);
}

void ReportDocument::setModel(const QAbstractItemModel *model)
{
    Headers.clear();
    for (int c = 0; c < model->columnCount(); ++c)
        Headers << model->headerData(c, Qt::Horizontal).toString();
    setRowSource(model->rowCount(), [model](int r, int c) { return model->index(r, c).data().toString(); });
}

QFont ReportDocument::songFont(int points, bool bold)
{
    QFont f;
    // 宋体 where it is installed, else the Ming face of AR PL. The Noto CJK
    // faces come last: their character maps give many common characters (页,
    // 文, 人, 日 ...) the very glyph of a radical sign, and the PDF writer then
    // names the radical in the file's text, so copying or searching the PDF
    // finds "⻚" where "页" was printed; digits that follow Latin letters
    // ("XS-261213") lose their text altogether. AR PL UMing keeps them apart.
    f.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"),
                   QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

namespace {
// The faces a family list falls to when its own are not installed; the
// report faces go before them.
bool fallsToNoto(const QString &family)
{
    static const QStringList generic = {QStringLiteral("serif"), QStringLiteral("sans-serif"), QStringLiteral("sans"),
                                        QStringLiteral("monospace"), QStringLiteral("cursive"), QStringLiteral("fantasy"),
                                        QStringLiteral("system-ui")};
    return (family.startsWith(QLatin1String("Noto"), Qt::CaseInsensitive) && family.contains(QLatin1String("CJK")))
           || generic.contains(family.trimmed(), Qt::CaseInsensitive);
}

QStringList withPrintFaces(const QStringList &families)
{
    const QStringList song = ReportDocument::songFont(10).families();
    QStringList out;
    bool placed = false;
    for (const QString &f : families) {
        if (!placed && fallsToNoto(f)) {
            out += song;
            placed = true;
        }
        if (!out.contains(f, Qt::CaseInsensitive))
            out << f;
    }
    if (!placed)
        for (const QString &f : song)
            if (!out.contains(f, Qt::CaseInsensitive))
                out << f;
    return out;
}
} // namespace

void ReportDocument::usePrintFaces(QTextDocument &doc)
{
    QFont base = doc.defaultFont();
    base.setFamilies(withPrintFaces(base.families()));
    doc.setDefaultFont(base);
    // Gathered first: a change of format joins and splits the fragments.
    struct Change
    {
        int from, to;
        QStringList faces;
    };
    QList<Change> changes;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment part = it.fragment();
            const QTextCharFormat format = part.charFormat();
            if (!format.hasProperty(QTextFormat::FontFamilies))
                continue;
            const QStringList families = format.fontFamilies().toStringList();
            const QStringList faces = withPrintFaces(families);
            if (faces != families)
                changes.append({part.position(), part.position() + part.length(), faces});
        }
    }
    QTextCursor cursor(&doc);
    for (const Change &c : std::as_const(changes)) {
        QTextCharFormat change;
        change.setFontFamilies(c.faces);
        cursor.setPosition(c.from);
        cursor.setPosition(c.to, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(change);
    }
}

QString ReportDocument::footerText(int page) const
{
    return PageNumbers ? PageFooter.text + PageNumberFormat.arg(page) : PageFooter.text;
}
