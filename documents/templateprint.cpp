/*
 * Prints one record as an HTML page: print() makes sure a template is in place, fill() joins the
 * template with the record's row through the caller's fill step, and the page is then written to
 * disk and opened. A step that ends the print has already told the user why, so a caller that gets
 * false need not show another message.
 */
#include "templateprint.h"

#include "htmltemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <datafolder.h>
#include <dialogs.h>
#include <shellopener.h>

Q_LOGGING_CATEGORY(lcTemplatePrint, "quenda.products.print")

TemplatePrint::TemplatePrint(const QString &baseName, const QString &table, const QString &readError, Unread unread)
    : m_baseName(baseName), m_table(table), m_readError(readError), m_unread(unread)
{
}

QString TemplatePrint::folder()
{
    return DataFolder::file(QStringLiteral("myreport2/ywdj"));
}

QString TemplatePrint::templatePath(const QString &baseName)
{
    const QString htm = folder() + QLatin1Char('/') + baseName + QStringLiteral(".htm");
    const QString html = htm + QLatin1Char('l');
    // ".htm" wins when both files exist. When neither does, the ".htm" path is returned all the
    // same, and the read that follows fails on that name.
    if (!QFileInfo::exists(htm) && QFileInfo::exists(html))
        return html;
    return htm;
}

QString TemplatePrint::outputPath(const QString &baseName)
{
    return folder() + QStringLiteral("/temp_") + baseName + QStringLiteral(".htm");
}

bool TemplatePrint::installPlainTemplate() const
{
    if (!QDir().mkpath(folder()))
        return false;
    const QString target = folder() + QLatin1Char('/') + m_baseName + QStringLiteral(".htm");
    if (QFileInfo::exists(target) || QFileInfo::exists(target + QLatin1Char('l')))
        return true;
    // QFileInfo::exists() is also false for a link whose target is gone, and QFile::copy() refuses
    // a name already taken, so such a leftover goes first.
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(":/templates/") + m_baseName + QStringLiteral(".htm"), target)) {
        qCWarning(lcTemplatePrint) << "cannot put the print template" << target;
        return false;
    }
    // A copy out of the resources is read-only; the owner needs write access to change the
    // template.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

bool TemplatePrint::fill(const QString &path, int recordId, const Fill &fill, QString *html) const
{
    html->clear();
    QString page, message;
    if (!HtmlTemplate::read(path, &page, &message)) {
        Dialogs::info(message);
        return false;
    }
    QVariantMap row;
    if (!HtmlTemplate::readRow(m_table, recordId, &row)) {
        Dialogs::dbError(m_readError);
        if (m_unread == Unread::Stop)
            return false;
        if (m_unread == Unread::AsItStands) {
            *html = page;
            return true;
        }
        // WithoutRow goes on with an empty row, whatever the failed read left in it.
        row.clear();
    }
    *html = fill(page, row);
    return true;
}

bool TemplatePrint::print(int recordId, const Fill &fill) const
{
    installPlainTemplate();
    QString html;
    // The parameter fill hides the method of that name, hence this->.
    if (!this->fill(templatePath(), recordId, fill, &html))
        return false;
    const QString out = outputPath();
    QString message;
    if (!HtmlTemplate::write(out, html, &message)) {
        Dialogs::error(message);
        return false;
    }
    ShellOpener::openPath(out);
    return true;
}
