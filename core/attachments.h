#pragma once
#include <QString>

class QTreeWidget;

// The attached files of records and the small-settings rows (table inisys)
// that list them and the user's links, with the attachment store and the
// client file folder under the data folder. List views are QTreeWidgets:
// an item's ItemRoles::Data of column 0 is the row's iID, its sub-items are
// columns 1, 2, 3.
class Attachments
{
public:
    // Largest iID above 0; 0 for none, -1 after a database error.
    static int maxRowId(const QString &TableName = QString(), const QString &FieldName = QString());
    // Kind >= 0 inserts row Id; -1 renames row Id; -21 makes row Id the
    // user's only default e-mail address.
    static bool writeRow(const QString &Name, const QString &Memo, int IPara2, int Id, int Kind);
    static void listLinks(QTreeWidget *ListView, int Kind);
    static bool deleteRow(int Id);

    // Mode -1 keeps an empty list hidden.
    static void list(QTreeWidget *ListView, int Kind, int OwnerId, int Mode);
    // The new iID, -1 after a database error.
    static int addRow(const QString &FileName, const QString &StoredPart, int OwnerId, int Kind, int IPara3,
                      int Ignored = 0);
    // Copies a file into the store with its row, as one unit. StoredName:
    // "yyyymm" + six-digit iID (module > 0) or the time-stamp id (module
    // <= 0, folder Update); empty when nothing was stored.
    static void store(const QString &SourceFile, int OwnerId, int ModuleNo, int Mode, QString &StoredName);
    // Copies a stored file out: to FileName itself when ToGivenPath, else
    // into a private temporary folder of its own. An existing target is
    // kept unless Replace (an existing private copy is simply reused).
    // False, with a message, when the copy could not be made.
    static bool fetch(const QString &StoredPart, const QString &FileName, bool ToGivenPath, bool ShowProgress,
                      int AttachmentId, int ModuleNo, QString &DestPath, bool Replace = false);
    // 0 deleted, 1 empty name, 2 no such file, 3 the file stays.
    static int deleteFile(const QString &StoredFileName);
    // The attachment commands of an editor's attachment list: 1 add, 101
    // add a contact photo, 2 open, 3 save as, 4 / -4 delete, 5 unlink.
    static void command(QTreeWidget *ListView, int OwnerId, int ModuleNo, int Command, QString &PhotoFile);
    // The folder CltFile keyed by time-stamp ids.
    static void storeClientFile(const QString &SourceFile, QString &StoredName);
    static bool fetchClientFile(const QString &StoredName, const QString &FileName, bool ToGivenPath, bool ShowProgress,
                                QString &DestPath);
    // 0 to 9 by the lower-cased extension with its dot.
    static int fileIconIndex(const QString &Ext);
};
