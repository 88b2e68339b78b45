#include "settingsfile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>

void SettingsFile::load(const QString &path, QStringList *refused)
{
    m_lines.clear();
    QStringList tooLong;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    // Bytes, not characters, bound a line here: a UTF-8 character takes at
    // most four.
    const qint64 limit = 4 * MaxLineChars + 2;
    while (!f.atEnd()) {
        QByteArray line = f.readLine(limit);
        if (line.size() >= limit - 1 && !line.endsWith('\n')) {
            // Passed over a piece at a time; only its key is kept.
            const qsizetype eq = line.indexOf('=');
            tooLong << QString::fromUtf8(eq >= 0 ? line.left(std::min<qsizetype>(eq, 64)) : line.left(64)).trimmed();
            while (!f.atEnd() && !f.readLine(limit).endsWith('\n')) {
            }
            continue;
        }
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        const QString text = QString::fromUtf8(line);
        if (text.size() > MaxLineChars) {
            tooLong << text.left(std::max<qsizetype>(0, std::min<qsizetype>(text.indexOf(QLatin1Char('=')), 64)));
            continue;
        }
        m_lines << text;
    }
    if (refused)
        *refused = tooLong;
}

QString SettingsFile::refusedMessage(const QStringList &refused)
{
    QStringList keys;
    for (const QString &k : refused)
        keys << QLatin1Char('[') + k + QLatin1Char(']');
    return QStringLiteral("设置文件Settings.ini中%1的值太长（超过%2个字符），不是有效的设置，已忽略，程序使用默认值。")
        .arg(keys.join(QStringLiteral("、")))
        .arg(MaxLineChars);
}

int SettingsFile::indexOf(const QString &name) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        if (line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString SettingsFile::value(const QString &name, const QString &defaultValue) const
{
    const int i = indexOf(name);
    if (i < 0)
        return defaultValue;
    const QString &line = m_lines.at(i);
    const QString v = line.mid(line.indexOf(QLatin1Char('=')) + 1);
    return v.isEmpty() ? defaultValue : v;
}

void SettingsFile::set(const QString &name, const QString &value)
{
    const QString line = name + QLatin1Char('=') + value;
    const int i = indexOf(name);
    if (i < 0)
        m_lines << line;
    else
        m_lines[i] = line;
}

bool SettingsFile::setValue(const QString &path, const QString &name, const QString &value)
{
    set(name, value);
    return save(path);
}

bool SettingsFile::save(const QString &path) const
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&f);
    for (const QString &l : m_lines)
        out << l << '\n';
    out.flush();
    return f.commit();
}
