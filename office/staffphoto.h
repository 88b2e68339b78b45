#pragma once
#include <QString>
#include <QTemporaryDir>
#include <memory>

// The photo of a staff record, without widgets. The file lives in the
// client-file store under a fresh time-stamp id (sPhotoID); the record
// also keeps the chosen file's own name (sPhotoName). A newly chosen photo
// is always stored anew, whatever its name, and the file it replaces
// leaves the store once the record is written; a photo is shown from a
// private temporary copy.
class StaffPhoto
{
public:
    StaffPhoto();
    ~StaffPhoto();

    // After loading a record.
    void load(const QString &storedId, const QString &storedName);
    // The user chose a file, or cleared the photo.
    void choose(const QString &path);
    void clear();
    // A new record starts without a photo.
    void reset();

    bool hasPhoto() const { return !m_source.isEmpty(); }
    const QString &source() const { return m_source; }
    const QString &storedId() const { return m_storedId; }
    const QString &storedName() const { return m_storedName; }

    // Before the record is written: stores a chosen file and gives the
    // values of sPhotoID and sPhotoName. False when the file could not be
    // stored (nothing is then written).
    bool prepare(QString *photoId, QString *photoName);
    // The record was written: the replaced or removed file leaves the store.
    void committed();
    // The record was not written: the copy stored for it goes again.
    void abandoned();

    // A private copy of the stored photo to show; empty when there is none
    // or it could not be fetched.
    QString localCopy();

    static QString storePath(const QString &storedId);

private:
    QString m_source;      // stored name after a load, the chosen path after a choice
    QString m_storedId;
    QString m_storedName;
    bool m_chosen = false;
    QString m_pendingId;   // stored by prepare(), not yet committed
    QString m_replacedId;  // to remove once committed
    std::unique_ptr<QTemporaryDir> m_temp;
};
