#include "substringsearch.h"

#include "sqlident.h"
#include "tadoqueryex.h"

bool SubstringSearch::indexable(const QString &text)
{
    // The index counts characters, not UTF-16 units.
    return text.toUcs4().size() >= 3;
}

QString SubstringSearch::matchExpression(const QString &text, const QString &column)
{
    if (!indexable(text))
        return QString();
    // The index keeps no positions: every trigram of the text must occur in
    // the row (in the column). Each trigram is a quoted string, quotes doubled.
    const QList<uint> chars = text.toUcs4();
    QStringList grams;
    for (qsizetype i = 0; i + 3 <= chars.size(); ++i) {
        QString g = QString::fromUcs4(reinterpret_cast<const char32_t *>(chars.constData() + i), 3);
        g.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        const QString quoted = QLatin1Char('"') + g + QLatin1Char('"');
        if (!grams.contains(quoted))
            grams << quoted;
    }
    const QString all = grams.join(QStringLiteral(" AND "));
    if (column.isEmpty())
        return all;
    return QStringLiteral("{") + column + QStringLiteral("} : (") + all + QLatin1Char(')');
}

QString SubstringSearch::candidateIds(const QString &table, const QString &placeholder, int limit)
{
    const QString fts = table + QStringLiteral("_fts");
    QString sql = QStringLiteral("SELECT rowid FROM ") + fts + QStringLiteral(" WHERE ") + fts + QStringLiteral(" MATCH :")
                  + placeholder;
    if (limit > 0)
        sql += QStringLiteral(" LIMIT ") + QString::number(limit);
    return sql;
}

QString SubstringSearch::containsPattern(const QString &text)
{
    return QLatin1Char('%') + SqlIdent::escapeLike(text) + QLatin1Char('%');
}

bool SubstringSearch::common(const QString &table, const QString &match, int limit, bool *ok)
{
    bool fine = false;
    const QVariant n = TADOQueryEx::scalar(QStringLiteral("SELECT COUNT(*) FROM (")
                                               + candidateIds(table, QStringLiteral("m"), limit + 1) + QLatin1Char(')'),
                                           {{QStringLiteral("m"), match}}, &fine);
    if (!fine && ok)
        *ok = false;
    return n.toInt() > limit;
}
