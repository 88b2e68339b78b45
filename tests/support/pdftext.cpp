/*
 * Gets text out of a PDF through an external program and supplies both ends of a character check:
 * gb2312Lines makes the text to print, read extracts it again, and wrongCharacters compares the
 * two. A failed read fails the running test and yields an empty string, which wrongCharacters
 * would report as every non-space character missing.
 */
#include "pdftext.h"

#include <QProcess>
#include <QSet>
#include <QStringDecoder>
#include <QTest>

QString PdfText::read(const QString &pdf, const QStringList &options)
{
    QProcess reader;
    // The final "-" sends the text to standard output, where it is collected below instead of in a
    // file.
    reader.start(QStringLiteral("pdftotext"),
                 QStringList{QStringLiteral("-enc"), QStringLiteral("UTF-8")} + options + QStringList{pdf, QStringLiteral("-")});
    QByteArray why;
    if (!reader.waitForStarted())
        why = "pdftotext could not be started (" + reader.errorString().toUtf8()
              + "); it comes with poppler-utils, which scripts/deps.sh installs";
    else if (!reader.waitForFinished(30000)) {
        reader.kill();
        // Waits for the killed process to end, so that the QProcess is not destroyed while it
        // still runs.
        reader.waitForFinished();
        why = "pdftotext did not finish within 30 s on " + pdf.toUtf8();
    }
    else if (reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0)
        why = "pdftotext failed on " + pdf.toUtf8() + ": " + reader.readAllStandardError().trimmed();
    if (!why.isEmpty()) {
        QTest::qFail(why.constData(), __FILE__, __LINE__);
        return {};
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}

QStringList PdfText::gb2312Lines(int perLine)
{
    QString all;
    for (char c = '!'; c <= '~'; ++c)
        all += QLatin1Char(c);
    // Rows 1-9 are symbols, 16-87 hanzi; cells the code leaves empty decode
    // to private-use characters and are left out.
    QStringDecoder gbk("GBK");
    // A lead byte is the row number plus 0xA0: 0xA1 is row 1, 0xB0 row 16 and 0xF7 row 87. The
    // bytes 0xAA to 0xAF, rows 10 to 15, are skipped.
    for (int row = 0xA1; row <= 0xF7; ++row) {
        if (row > 0xA9 && row < 0xB0)
            continue;
        for (int cell = 0xA1; cell <= 0xFE; ++cell) {
            const QString c = gbk(QByteArray{char(row), char(cell)});
            if (c.size() == 1 && !c.at(0).isSpace() && c.at(0).category() != QChar::Other_PrivateUse
                && c.at(0) != QChar::ReplacementCharacter)
                all += c;
        }
    }
    QStringList lines;
    // perLine must be above zero, or the loop would not advance. The last line holds what remains:
    // 94 characters at 40 a line give 40, 40 and 14.
    for (qsizetype i = 0; i < all.size(); i += perLine)
        lines << all.mid(i, perLine);
    return lines;
}

QString PdfText::wrongCharacters(const QString &printed, const QString &extracted)
{
    QSet<uint> got;
    QString wrong;
    for (uint u : extracted.toUcs4()) {
        got.insert(u);
        const bool radical = u >= 0x2E80 && u <= 0x2FDF;
        const bool compatibility = u >= 0xF900 && u <= 0xFAFF;
        // Such a sign is wrong only if it was not printed itself. When U+4E00 comes back as
        // U+2F00, the result holds U+2F00 from this loop and U+4E00 from the next.
        if ((radical || compatibility) && !printed.contains(QString::fromUcs4(reinterpret_cast<const char32_t *>(&u), 1)))
            wrong += QString::fromUcs4(reinterpret_cast<const char32_t *>(&u), 1);
    }
    // Only presence is checked, not order or number; a missing character is listed as often as it
    // was printed.
    for (uint u : printed.toUcs4())
        if (!QChar::isSpace(u) && !got.contains(u))
            wrong += QString::fromUcs4(reinterpret_cast<const char32_t *>(&u), 1);
    return wrong;
}
