#pragma once
#include <QString>
#include <QStringList>

// The text a reader takes out of a printed PDF, through pdftotext
// (poppler-utils, which scripts/deps.sh installs). A reader that is missing,
// hangs or fails fails the running test with the reason, so a print test
// never passes without having read its file.
class PdfText
{
public:
    // The text of every page as UTF-8; options go before the file
    // (e.g. "-layout"). Empty after a failure.
    static QString read(const QString &pdf, const QStringList &options = {});
    // Every character of GB2312 (symbols and hanzi) and printable ASCII, in
    // lines of at most perLine characters, for a print to give back whole.
    static QStringList gb2312Lines(int perLine);
    // The characters of printed that the extracted text lacks, and the
    // radical signs and compatibility ideographs it holds in their place.
    static QString wrongCharacters(const QString &printed, const QString &extracted);
};
