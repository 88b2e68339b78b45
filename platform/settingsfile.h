#pragma once
#include <QString>
#include <QStringList>

// "Settings.ini": plain name=value lines without sections. A lookup takes the
// first line whose name equals the key, ignoring letter case.
class SettingsFile
{
public:
    // A line longer than this is no setting of ours (a value is a host, a
    // port, a path or a time): it is refused.
    static constexpr qsizetype MaxLineChars = 4096;

    // Missing file: an empty list, so every key takes its default. A line
    // past MaxLineChars is not kept (its key takes its default) and its key
    // is added to refused; reading it costs no more than reading the file's
    // bytes.
    void load(const QString &path, QStringList *refused = nullptr);
    // "设置文件…的值太长…" naming the refused keys.
    static QString refusedMessage(const QStringList &keys);
    void setLines(const QStringList &lines) { m_lines = lines; }
    const QStringList &lines() const { return m_lines; }
    // The value of Name, or Default when the key is missing or its value empty.
    QString value(const QString &name, const QString &defaultValue) const;
    // Replaces the first line of the key (or appends one) and writes the file.
    bool setValue(const QString &path, const QString &name, const QString &value);
    // The same in memory only; save() writes the lines in one go.
    void set(const QString &name, const QString &value);
    bool save(const QString &path) const;

private:
    int indexOf(const QString &name) const;
    QStringList m_lines;
};
