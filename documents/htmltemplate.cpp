/*
 * Collects values by placeholder and puts them into a template page when fill is called. The
 * setters escape what they are given, except markup, which stores its text unchanged. All of them
 * insert into the same hash, so a later value for a placeholder replaces the earlier one. The
 * static functions read the template, write the finished page and fetch the record whose columns
 * supply values.
 */
#include "htmltemplate.h"

#include "linenumber.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <sqlident.h>
#include <sqlquery.h>
#include <texttools.h>

void HtmlTemplate::text(const QString &placeholder, const QString &value)
{
    m_values.insert(placeholder, value.toHtmlEscaped());
}

void HtmlTemplate::column(const QString &placeholder, const QVariantMap &row, const QString &column, bool trim)
{
    const QString v = row.value(column).toString();
    text(placeholder, trim ? v.trimmed() : v);
}

void HtmlTemplate::date(const QString &placeholder, const QVariant &value)
{
    const QDateTime d = SqlQuery::parseDate(value);
    text(placeholder, d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString());
}

void HtmlTemplate::money(const QString &placeholder, const QVariant &value)
{
    // A null or non-numeric value converts to 0 and is formatted as such.
    text(placeholder, LineNumber::format(value.toDouble(), QStringLiteral("0.00")));
}

void HtmlTemplate::lines(const QString &placeholder, const QString &value)
{
    QString html;
    // Escaping has to come before the line breaks are added, or the break tags would be escaped as
    // well.
    TextTools::toHtmlLines(value.toHtmlEscaped(), 0, html);
    m_values.insert(placeholder, html);
}

void HtmlTemplate::markup(const QString &placeholder, const QString &html)
{
    m_values.insert(placeholder, html);
}

void HtmlTemplate::totals(const Totals &t, bool bilingual)
{
    const QString hidden = QStringLiteral("未授权察看价格");
    text(QStringLiteral("[总数]"), t.quantity);
    // Only the amounts are withheld here. Whether linesHtml contains prices was settled when that
    // table was built.
    text(QStringLiteral("[总额]"), t.prices ? t.amount : hidden);
    text(QStringLiteral("[折后总额]"), t.prices ? t.discounted : hidden);
    text(QStringLiteral("[金额大写]"), t.prices ? t.moneyWords : QString());
    markup(QStringLiteral("[产品明细]"), t.linesHtml);
    if (bilingual) {
        markup(QStringLiteral("[PRODUCTLIST]"), t.linesHtmlBilingual);
        markup(QStringLiteral("[PRODUCT LIST]"), t.linesHtmlBilingual);
    }
}

QString HtmlTemplate::fill(const QString &page) const
{
    if (m_values.isEmpty())
        return page;
    QStringList names;
    // Unescaped, the brackets would form a character class, and "[总数]" would match a single 总 or
    // 数.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        names << QRegularExpression::escape(it.key());
    // The longest name first, so that a name holding another wins.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    const QRegularExpression any(names.join(QLatin1Char('|')));
    QString out;
    qsizetype from = 0;
    // Text between matches is copied from the page unchanged. In "A[总数]B" with the value 5, the
    // match spans 1 to 5: "A" is copied, "5" added, from becomes 5 and the closing mid() adds "B".
    for (auto it = any.globalMatch(page); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += page.mid(from, m.capturedStart() - from);
        out += m_values.value(m.captured());
        from = m.capturedEnd();
    }
    out += page.mid(from);
    return out;
}

bool HtmlTemplate::read(const QString &path, QString *page, QString *message)
{
    QFile f(path);
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) {
        *message = QStringLiteral("未找到打印文件：") + path;
        return false;
    }
    *page = QString::fromUtf8(f.readAll());
    return true;
}

bool HtmlTemplate::write(const QString &path, const QString &html, QString *message)
{
    QSaveFile out(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves an earlier file at
    // this path as it was.
    if (!out.open(QIODevice::WriteOnly) || out.write(html.toUtf8()) < 0 || !out.commit()) {
        *message = QStringLiteral("保存打印文件失败：") + path;
        return false;
    }
    return true;
}

bool HtmlTemplate::readRow(const QString &table, int id, QVariantMap *row)
{
    row->clear();
    // A table name cannot be bound like the id and goes into the statement text itself, so it has
    // to pass this check first.
    if (!SqlIdent::isValid(table))
        return false;
    SqlQuery q(QStringLiteral("SELECT * FROM %1 WHERE iID=:aiID").arg(table));
    q.bind(QStringLiteral("aiID"), id);
    if (!q.open())
        return false;
    if (q.next()) {
        const QSqlRecord r = q.query().record();
        for (int c = 0; c < r.count(); ++c)
            row->insert(r.fieldName(c), q.value(c));
    }
    return true;
}
