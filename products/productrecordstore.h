#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// One row of the product table, without widgets: which columns a save
// writes (by database version and line mode), loading by id and saving
// with the record counter, all in one transaction.
class ProductRecordStore
{
public:
    struct Result
    {
        bool ok = false;
        qint64 id = 0;
        QString error;
    };

    // The columns the editor writes, iID first.
    static QStringList columns(int dataStructureVersion, int lineMode);
    static bool isNumber(const QString &column);
    // Empty map when no row has the id; ok is false on a database error.
    static QVariantMap load(qint64 id, bool *ok = nullptr);
    // id <= 0 inserts a row with a new id from the product counter; a blank
    // number then becomes "CP" + yymmdd + "-" + that id. Texts are trimmed.
    static Result save(qint64 id, QVariantMap values, int dataStructureVersion, int lineMode,
                       const QDate &today = QDate::currentDate());
};
