#pragma once
#include <QString>
#include <functional>

// Where attached and client files live under the data folder, and the one
// way files are copied in and out: through a temporary name beside the
// target, so that a target name never holds a half-written file.
class AttachmentStore
{
public:
    // Folder names, spelt once (file names are case-sensitive).
    static constexpr const char *StoreFolder = "qvmyfile";
    static constexpr const char *UpdateFolder = "Update";
    static constexpr const char *ClientFolder = "CltFile";

    explicit AttachmentStore(const QString &root);

    // The last six digits of an id, with leading zeros.
    static QString sixDigits(int id);
    // Module number + "yyyymm" + six-digit id.
    static QString storedName(int moduleNo, const QString &yyyymm, int id);
    // root/qvmyfile/qv<module>/yyyy/mm
    QString attachmentFolder(int moduleNo, const QString &yyyymm) const;
    // Full path of a stored name; empty when the name is too short to
    // hold a module number, a month and an id.
    QString attachmentPath(const QString &storedFileName) const;
    QString updateFolder() const;
    // root/CltFile/<first six characters>
    QString clientFolder(const QString &id) const;

    enum class Result { Ok, SourceMissing, SourceUnreadable, TargetExists, FolderFailed, WriteFailed };
    using Progress = std::function<void(int percent)>;

    // Copies source to a new temporary file in targetFolder (created when
    // missing); *tempPath names it. Nothing is left behind on failure.
    static Result copyToTemp(const QString &source, const QString &targetFolder, QString *tempPath,
                             const Progress &progress = {}, QString *why = nullptr);
    // Gives the temporary copy its final name. Without replace an existing
    // target stays and the copy is dropped. The copy is removed on failure.
    static Result place(const QString &tempPath, const QString &target, bool replace);
    // Both steps.
    static Result copy(const QString &source, const QString &target, bool replace,
                       const Progress &progress = {}, QString *why = nullptr);
    // True when both files exist and hold the same bytes.
    static bool sameContent(const QString &a, const QString &b);
    // A message for the user; empty for Ok.
    static QString message(Result result, const QString &source, const QString &target,
                           const QString &why = QString());

private:
    QString m_root;
};
