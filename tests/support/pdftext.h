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
};
