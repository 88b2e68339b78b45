/*
 * Tracks one record's photo through loading, choosing, clearing and saving, so that the file store
 * and the database row change together. Saving takes two steps: prepare() stores a new file and
 * notes which one it replaces, then committed() deletes the old file or abandoned() deletes the
 * new one. Until the outcome is known, both files exist.
 */
#include "staffphoto.h"

#include <QFile>
#include <QFileInfo>
#include <attachmentstore.h>
#include <datafolder.h>
#include <attachments.h>

StaffPhoto::StaffPhoto() = default;
StaffPhoto::~StaffPhoto() = default;

QString StaffPhoto::storePath(const QString &storedId)
{
    if (storedId.trimmed().isEmpty())
        return {};
    return AttachmentStore(DataFolder::path()).clientFolder(storedId) + QLatin1Char('/') + storedId;
}

// Also drops any pending ids, so call it only after a running save has been ended by committed()
// or abandoned().
void StaffPhoto::load(const QString &storedId, const QString &storedName)
{
    m_storedId = storedId;
    m_storedName = storedName;
    m_source = storedName;
    m_chosen = false;
    m_pendingId.clear();
    m_replacedId.clear();
}

void StaffPhoto::choose(const QString &path)
{
    m_source = path;
    m_chosen = true;
}

void StaffPhoto::clear()
{
    m_source.clear();
    m_chosen = false;
}

void StaffPhoto::reset()
{
    load(QString(), QString());
}

bool StaffPhoto::prepare(QString *photoId, QString *photoName)
{
    m_pendingId.clear();
    m_replacedId.clear();
    // An empty m_source means no photo, both here and in committed().
    if (m_source.isEmpty()) {
        // The photo was cleared: the record loses it, the store its file.
        m_replacedId = m_storedId;
        photoId->clear();
        photoName->clear();
        return true;
    }
    if (!m_chosen) {
        *photoId = m_storedId;
        *photoName = m_storedName;
        return true;
    }
    QString stored;
    Attachments::storeClientFile(m_source, stored);
    if (stored.isEmpty() || !QFileInfo(storePath(stored)).isFile())
        return false;
    // With A stored and B just added, pending is B and replaced is A: committed() removes A and
    // keeps B, abandoned() removes B and keeps A.
    m_pendingId = stored;
    m_replacedId = m_storedId;
    *photoId = stored;
    *photoName = QFileInfo(m_source).fileName();
    return true;
}

void StaffPhoto::committed()
{
    if (!m_replacedId.isEmpty() && m_replacedId != m_pendingId)
        QFile::remove(storePath(m_replacedId));
    if (m_source.isEmpty()) {
        m_storedId.clear();
        m_storedName.clear();
    } else if (!m_pendingId.isEmpty()) {
        m_storedId = m_pendingId;
        m_storedName = QFileInfo(m_source).fileName();
        m_chosen = false;
    }
    m_pendingId.clear();
    m_replacedId.clear();
}

// The choice itself stays in place, so another prepare() stores the chosen file afresh.
void StaffPhoto::abandoned()
{
    if (!m_pendingId.isEmpty())
        QFile::remove(storePath(m_pendingId));
    m_pendingId.clear();
    m_replacedId.clear();
}

QString StaffPhoto::localCopy()
{
    if (m_chosen)
        return m_source;
    if (m_storedId.isEmpty())
        return {};
    // A folder of its own for every record shown: no older file of the
    // same name elsewhere can stand in for this photo.
    m_temp = std::make_unique<QTemporaryDir>();
    if (!m_temp->isValid())
        return {};
    const QString name = m_storedName.isEmpty() ? m_storedId : QFileInfo(m_storedName).fileName();
    const QString target = m_temp->filePath(name);
    QString dest;
    if (!Attachments::fetchClientFile(m_storedId, target, true, false, dest) || !QFileInfo(target).isFile())
        return {};
    return target;
}
