#pragma once
#include <QString>
#include <QVariantMap>
#include <functional>

// A document's print through the user's HTML template: the template kept
// in myreport2/ywdj of the data folder under its base name ("bjd01.htm",
// else "bjd01.html"), the plain template shipped with the program, the
// saved record's row read from the document's table, the document's own
// fill step, and the page written beside the template ("temp_bjd01.htm").
// What goes wrong is told to the user here, once for every document.
class TemplatePrint
{
public:
    // What follows when the saved record's row cannot be read (after the
    // message): the print stops, the template is handed on as it stands,
    // or it is filled as for a record never saved.
    enum class Unread { Stop, AsItStands, WithoutRow };

    TemplatePrint(const QString &baseName, const QString &table, const QString &readError,
                  Unread unread = Unread::Stop);

    static QString folder();
    // Where the template of baseName is, and where its filled page goes.
    static QString templatePath(const QString &baseName);
    static QString outputPath(const QString &baseName);
    QString templatePath() const { return templatePath(m_baseName); }
    QString outputPath() const { return outputPath(m_baseName); }
    // Puts the plain template into the folder when neither its ".htm" nor
    // its ".html" is there; a template the user changed is never replaced.
    bool installPlainTemplate() const;

    // The document's values put into the template's page; row is empty
    // for a record never saved.
    using Fill = std::function<QString(const QString &page, const QVariantMap &row)>;
    // The template at path filled for the record. False (told) when the
    // template cannot be read, or the row cannot be read and the print
    // stops then.
    bool fill(const QString &path, int recordId, const Fill &fill, QString *html) const;
    // The whole print: the plain template put in place, filled, written
    // out and handed to the system's program. False (told) when it stopped.
    bool print(int recordId, const Fill &fill) const;

private:
    QString m_baseName;
    QString m_table;
    QString m_readError;
    Unread m_unread;
};
