/*
 * Turns worksheet cells into values ready to bind, and dates into the text form that
 * SqlQuery::dateText writes. convert picks a rule by the column's kind and leaves written dates to
 * dateOfText, while numberText cleans typed numbers before they are parsed. A refused cell gives
 * false and a message quoting at most 40 characters of it. Nothing is kept between calls.
 */
#include "importcellvalue.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <sqlquery.h>
#include <workbookreader.h>

namespace {
// Full-width digits and signs as ASCII, separators and blanks dropped.
QString numberText(const QString &text)
{
    // NFKC folding turns full-width digits, commas and ideographic blanks into their ASCII forms,
    // so the plain removals below catch them too: “１，２００” becomes 1200.
    QString s = text.normalized(QString::NormalizationForm_KC).trimmed();
    s.remove(QLatin1Char(','));
    s.remove(QLatin1Char(' '));
    if (s.startsWith(QChar(0x00A5)) || s.startsWith(QChar(0xFFE5)) || s.startsWith(QLatin1Char('$')))
        s.remove(0, 1);
    return s;
}

// Day numbers Excel can show as dates (1900-01-01 to 9999-12-31).
bool plausibleSerial(double v)
{
    // The upper bound is exclusive so that a time of day on the last day, such as 2958465.5, still
    // passes.
    return v >= 1 && v < 2958466;
}
} // namespace

QDateTime ImportCellValue::dateOfText(const QString &text)
{
    const QString s = text.normalized(QString::NormalizationForm_KC).trimmed();
    if (s.isEmpty())
        return {};
    QDateTime dt = SqlQuery::parseDate(s);
    // Results for texts of 11 to 18 characters are not taken from parseDate; “2024-3-5 8:30” has
    // 13 and goes on to the pattern below, which reads its time explicitly.
    if (dt.isValid() && (s.size() <= 10 || s.size() >= 19))
        return dt;
    static const QRegularExpression written(QStringLiteral(
        "^(\\d{4})\\s*[-/.年]\\s*(\\d{1,2})\\s*[-/.月]\\s*(\\d{1,2})\\s*日?"
        "(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    const QRegularExpressionMatch m = written.match(s);
    if (m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!d.isValid())
            return {};
        QTime t(0, 0);
        // Seconds may be missing: the empty capture converts to 0, so 8:30 becomes 8:30:00.
        if (!m.captured(4).isEmpty())
            t = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        return t.isValid() ? QDateTime(d, t) : QDateTime();
    }
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    const QRegularExpressionMatch c = compact.match(s);
    if (c.hasMatch()) {
        const QDate d(c.captured(1).toInt(), c.captured(2).toInt(), c.captured(3).toInt());
        return d.isValid() ? d.startOfDay() : QDateTime();
    }
    return {};
}

bool ImportCellValue::convert(const QVariant &cell, ImportEntry::Kind kind, QVariant *out, QString *reason)
{
    const bool isText = cell.typeId() == QMetaType::QString;
    const bool isNumber = cell.typeId() == QMetaType::Double;
    const bool isDate = cell.typeId() == QMetaType::QDate || cell.typeId() == QMetaType::QDateTime;
    const QString text = WorkbookReader::textOf(cell).trimmed();
    switch (kind) {
    case ImportEntry::Text:
    case ImportEntry::None:
        *out = text;
        return true;
    case ImportEntry::Integer:
    case ImportEntry::Real: {
        const bool integer = kind == ImportEntry::Integer;
        // Blank is settled before the type is looked at, because an empty cell would otherwise
        // fail as not a number.
        if (text.isEmpty()) {
            *out = integer ? QVariant(0) : QVariant(0.0);
            return true;
        }
        double v = 0;
        bool ok = false;
        if (isNumber) {
            v = cell.toDouble();
            ok = true;
        } else if (isText) {
            v = QLocale::c().toDouble(numberText(text), &ok);
        }
        ok = ok && std::isfinite(v);
        // The limit lies below 2^53, so each whole number that passes is held exactly by the
        // double and fits qint64. “1,200” passes as 1200, while 12.5 is refused.
        if (integer && (!ok || v != std::floor(v) || std::abs(v) > 9.0e15)) {
            *reason = QStringLiteral("“%1”不是整数").arg(text.left(40));
            return false;
        }
        if (!ok) {
            *reason = QStringLiteral("“%1”不是数字").arg(text.left(40));
            return false;
        }
        *out = integer ? QVariant(qint64(v)) : QVariant(v);
        return true;
    }
    case ImportEntry::Date: {
        if (text.isEmpty()) {
            *out = QVariant(QMetaType(QMetaType::QString));
            return true;
        }
        QDateTime dt;
        if (isDate)
            dt = cell.typeId() == QMetaType::QDate ? cell.toDate().startOfDay() : cell.toDateTime();
        else if (isNumber && plausibleSerial(cell.toDouble()))
            dt = WorkbookReader::dateOfSerial(cell.toDouble());
        else if (isText)
            dt = dateOfText(text);
        if (!dt.isValid()) {
            *reason = QStringLiteral("日期格式有误(“%1”)").arg(text.left(40));
            return false;
        }
        *out = SqlQuery::dateText(dt);
        return true;
    }
    }
    // Reached only for a kind outside the cases above; reason is then left untouched.
    return false;
}
