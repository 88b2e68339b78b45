#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <rowset.h>

// Record operations of the module list: deleting records with everything
// that hangs on them, and moving records to another category.
class ListRecordOps
{
public:
    // Refused: a rule of the record kept it (refusal says why).
    enum Failure { None, RecordRow, LineRows, Attachments, AttachmentFile, Transaction, Refused };

    // The product-line table deleted with a module's records (empty: none).
    static QString lineTable(int moduleNo);
    // Where the attachment store keeps a stored file:
    // <data>/qvmyfile/qv<module>/<yyyy>/<mm>/<module><yyyymm><iID as 6 digits>.
    static QString attachmentPath(int moduleNo, const QString &yyyymm, int attachmentId);

    // Deletes the records, their detail lines ("iFK" + module), their
    // attachment rows and files, all or nothing: on failure nothing changes
    // and failure says which step failed. An attachment file that cannot be
    // removed (no permission, in use, not a file) keeps its records; it is
    // named in blockedFile (failure AttachmentFile) for the caller to tell; a
    // record's rule that refused its deletion leaves its message in refusal.
    // Taking the attachments along is a deliberate departure from deleting
    // the rows alone: files left behind would belong to no record and could
    // never be reached or removed again.
    static bool deleteRecords(const QString &table, const QString &keyColumn, int moduleNo,
                              const QList<int> &ids, Failure *failure = nullptr, QString *blockedFile = nullptr,
                              QString *refusal = nullptr);
    // Sets category code and name (and for products the warehouse, the
    // node's text) of one record.
    static bool setRecordCategory(const QString &table, int requestedModuleNo, int id, const QString &code,
                                  const QString &text);
    static bool tableExists(const QString &table);
    // Every column of one record (no row when it is gone; nothing on a
    // database error or a table name that is not a plain name).
    static std::optional<RowSet> record(const QString &table, int id);
};
