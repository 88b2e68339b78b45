#include "settingsfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextStream>
#include <algorithm>

namespace {

// The encoding the file's mark names; UTF-8 (with or without its mark)
// otherwise. Windows editors save UTF-16 with a mark.
QStringConverter::Encoding encodingOf(const QByteArray &head)
{
    if (head.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (head.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return QStringConverter::Utf8;
}

// The key of a refused line, as far as it shows one.
QString keyOf(const QString &line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return line.left(eq >= 0 ? std::min<qsizetype>(eq, 64) : 64).trimmed();
}

} // namespace

void SettingsFile::load(const QString &path, QStringList *refused)
{
    m_lines.clear();
    QStringList tooLong;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Decoded a piece at a time (the mark is dropped); a line grows only up
    // to the bound, the rest of a longer one is passed over.
    QStringDecoder decode(encodingOf(f.peek(2)));
    QString line;
    bool passing = false;
    const auto endLine = [&] {
        while (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (passing)
            passing = false;
        else if (line.size() > MaxLineChars)
            tooLong << keyOf(line);
        else
            m_lines << line;
        line.clear();
    };
    while (!f.atEnd()) {
        const QString piece = decode(f.read(64 * 1024));
        for (qsizetype from = 0; from < piece.size();) {
            const qsizetype nl = piece.indexOf(QLatin1Char('\n'), from);
            const qsizetype to = nl < 0 ? piece.size() : nl;
            if (!passing) {
                line += QStringView(piece).mid(from, to - from);
                // One more character than the bound may still be a '\r'.
                if (line.size() > MaxLineChars + 1) {
                    tooLong << keyOf(line);
                    line.clear();
                    passing = true;
                }
            }
            if (nl < 0)
                break;
            endLine();
            from = nl + 1;
        }
    }
    if (!line.isEmpty() || passing)
        endLine();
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
