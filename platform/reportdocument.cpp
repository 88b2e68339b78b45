#include "reportdocument.h"

#include <QAbstractItemModel>
#include <QMarginsF>
#include <QPageSize>
#include <memory>

ReportDocument::ReportDocument()
    : Layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter)
{
    Title.font = songFont(12, true);
    PageHeader.font = songFont(9);
    PageFooter.font = songFont(9);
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
    // finds "⻚" where "页" was printed. AR PL UMing keeps them apart.
    f.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"),
                   QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

QString ReportDocument::footerText(int page) const
{
    return PageNumbers ? PageFooter.text + PageNumberFormat.arg(page) : PageFooter.text;
}
