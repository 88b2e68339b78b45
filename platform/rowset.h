#pragma once
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The rows one statement returned, read at once: what a store hands to a
// window that only shows them. Field names match without regard to case,
// as the driver's do.
struct RowSet
{
    QStringList fields;
    QList<QVariantList> rows;

    qsizetype size() const { return rows.size(); }
    bool isEmpty() const { return rows.isEmpty(); }
    int indexOf(const QString &field) const;
    QVariant value(qsizetype row, const QString &field) const;
    QString text(qsizetype row, const QString &field) const { return value(row, field).toString(); }
    int integer(qsizetype row, const QString &field) const { return value(row, field).toInt(); }
    QDateTime dateTime(qsizetype row, const QString &field) const;

    // Runs sql with its bound values and keeps at most limit rows (0: all);
    // nothing when the statement fails (the data layer logs it; error gets
    // the driver's text).
    static std::optional<RowSet> read(const QString &sql, const QVariantMap &params = {}, int limit = 0,
                                      QString *error = nullptr);
};
