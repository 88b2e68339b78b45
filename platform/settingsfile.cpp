#include "settingsfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTextStream>
#include <algorithm>

namespace {

// The encoding the file's mark names, and the mark's length; UTF-8 (with
// or without its mark) otherwise. Windows editors save UTF-16 with a mark.
QStringConverter::Encoding encodingOf(const QByteArray &head, int *markBytes)
{
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
        *markBytes = 2;
        return head.startsWith("\xFF") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
    }
    *markBytes = head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    return QStringConverter::Utf8;
}

// Where the next line ends in bytes of the encoding (a UTF-16 line end is
// two bytes at an even place), -1 when not in bytes from `from` on.
qsizetype lineEnd(const QByteArray &bytes, qsizetype from, QStringConverter::Encoding encoding)
{
    if (encoding == QStringConverter::Utf8)
        return bytes.indexOf('\n', from);
    const QByteArrayView end = encoding == QStringConverter::Utf16LE ? QByteArrayView("\n\0", 2) : QByteArrayView("\0\n", 2);
    for (qsizetype at = bytes.indexOf(end, from); at >= 0; at = bytes.indexOf(end, at + 1)) {
        if ((at - from) % 2 == 0)
            return at;
    }
    return -1;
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
    int mark = 0;
    const QStringConverter::Encoding encoding = encodingOf(f.peek(3), &mark);
    f.skip(mark);
    const int unit = encoding == QStringConverter::Utf8 ? 1 : 2;
    // Bytes, not characters, bound a line while it is read: a character
    // takes at most four. A longer line is passed over a piece at a time;
    // only its start is kept, for its key.
    const qsizetype limit = 4 * (MaxLineChars + 1);
    QByteArray line;
    bool passing = false;
    const auto endLine = [&] {
        QString text = QStringDecoder(encoding)(line);
        while (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        if (passing || text.size() > MaxLineChars)
            tooLong << keyOf(text);
        else
            m_lines << text;
        line.clear();
        passing = false;
    };
    QByteArray piece;
    while (!f.atEnd()) {
        piece += f.read(64 * 1024);
        // A UTF-16 piece ends on a whole unit; its odd byte waits for the next.
        const qsizetype whole = piece.size() - piece.size() % unit;
        qsizetype from = 0;
        while (from < whole) {
            const qsizetype nl = lineEnd(QByteArray::fromRawData(piece.constData(), whole), from, encoding);
            const qsizetype to = nl < 0 ? whole : nl;
            if (!passing) {
                line.append(piece.constData() + from, std::min(to - from, limit - line.size()));
                passing = line.size() >= limit;
            }
            if (nl < 0)
                break;
            endLine();
            from = nl + unit;
        }
        piece.remove(0, whole);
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
