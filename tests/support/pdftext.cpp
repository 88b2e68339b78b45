#include "pdftext.h"

#include <QProcess>
#include <QTest>

QString PdfText::read(const QString &pdf, const QStringList &options)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 QStringList{QStringLiteral("-enc"), QStringLiteral("UTF-8")} + options + QStringList{pdf, QStringLiteral("-")});
    QByteArray why;
    if (!reader.waitForStarted())
        why = "pdftotext could not be started (" + reader.errorString().toUtf8()
              + "); it comes with poppler-utils, which scripts/deps.sh installs";
    else if (!reader.waitForFinished(30000)) {
        reader.kill();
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
