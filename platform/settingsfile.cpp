#include "settingsfile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

void SettingsFile::load(const QString &path)
{
    m_lines.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&f);
    while (!in.atEnd())
        m_lines << in.readLine();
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
