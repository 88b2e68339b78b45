#include "startpagemap.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStringDecoder>

Q_DECLARE_LOGGING_CATEGORY(lcStartPages)

namespace {
// The closing tip of the page an earlier version shipped: its copy gains the
// map just above it.
const QString kOldOwnTip = QStringLiteral("<p class=\"tip\">提示：点击链接即可打开对应模块");

// The picture the module tree draws its groups with.
constexpr int FolderPicture = 14;

// The caption of the top group that a code lies in, empty when the
// catalogue has none.
QString topGroupCaption(const QList<ModuleTree::Row> &catalogue, const QString &code)
{
    for (const ModuleTree::Row &c : catalogue)
        if (c.level <= 1 && c.code == code.left(2))
            return c.caption.trimmed();
    return {};
}

QString link(const ModuleTree::Row &r)
{
    return QStringLiteral("<a href=\"VAREX:%1\">%2</a>").arg(r.module).arg(r.caption.trimmed().toHtmlEscaped());
}
} // namespace

QString StartPageMap::html(const QList<ModuleTree::Row> &rows, const QList<ModuleTree::Row> &catalogue)
{
    QString out = QStringLiteral("<p class=\"h\">全部功能</p>\n<table cellpadding=\"4\" cellspacing=\"0\">\n");
    QStringList members;
    QString group;
    QString groupCode;
    bool open = false;
    const auto flush = [&] {
        if (open)
            out += QStringLiteral("<tr><td valign=\"top\" nowrap><b>%1</b></td><td valign=\"top\">%2</td></tr>\n")
                       .arg(group, members.join(QStringLiteral(" &nbsp;|&nbsp; ")));
        open = false;
        group.clear();
        members.clear();
    };
    const auto start = [&](const QString &caption, const QString &code) {
        flush();
        group = caption;
        groupCode = code;
        open = true;
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ModuleTree::Row &r = rows.at(i);
        // A node with deeper nodes after it is a group: it opens nothing, so
        // it is a heading, not a link a user would click in vain.
        const bool hasMembers = i + 1 < rows.size() && rows.at(i + 1).level > r.level;
        const bool heading = hasMembers || r.iconIndex == FolderPicture;
        // A group with nothing under it for this user offers nothing.
        if (heading && !hasMembers)
            continue;
        const QString text = heading ? r.caption.trimmed().toHtmlEscaped() : link(r);
        // The first two levels are the tree's top: its groups, set in bold
        // by their row.
        if (r.level <= 1) {
            start(text, r.code);
            continue;
        }
        // A module granted without its group is still headed by the group's
        // caption; one whose group the catalogue lacks gets a row of its own.
        if (!open || !r.code.startsWith(groupCode)) {
            const QString owner = topGroupCaption(catalogue, r.code);
            if (owner.isEmpty()) {
                start(text, r.code);
                continue;
            }
            start(owner.toHtmlEscaped(), r.code.left(2));
        }
        members << (heading ? QStringLiteral("<b>%1</b>").arg(text) : text);
    }
    flush();
    return out + QStringLiteral("</table>\n");
}

QString StartPageMap::completed(const QString &page, const QList<ModuleTree::Row> &rows,
                                const QList<ModuleTree::Row> &catalogue)
{
    const QString map = beginMark() + QLatin1Char('\n') + html(rows, catalogue) + endMark();
    const qsizetype begin = page.indexOf(beginMark());
    const qsizetype end = begin < 0 ? -1 : page.indexOf(endMark(), begin);
    if (begin >= 0 && end >= 0) {
        QString out = page;
        return out.replace(begin, end + endMark().size() - begin, map);
    }
    const qsizetype tip = page.indexOf(kOldOwnTip);
    if (tip < 0)
        return page;
    QString out = page;
    return out.insert(tip, map + QLatin1Char('\n'));
}

bool StartPageMap::completeFile(const QString &pageFile, int groupNo)
{
    const QFileInfo info(pageFile);
    // A page the company made read-only is left as it is.
    if (!info.exists() || !info.isWritable())
        return true;
    const std::optional<QList<ModuleTree::Row>> rows = ModuleTree::read(
        QString::number(groupNo), QStringLiteral("sOwnerSortNo"), QStringLiteral("sTableNameAli"),
        ModuleTree::GroupModules, QString());
    const std::optional<QList<ModuleTree::Row>> catalogue = ModuleTree::read(
        QStringLiteral("TllMyTable_f"), QStringLiteral("sOwnerSortNo"), QStringLiteral("sTableNameAli"),
        ModuleTree::WholeCatalogue, QString());
    if (!rows || !catalogue)
        return false;
    QFile in(pageFile);
    if (!in.open(QIODevice::ReadOnly)) {
        qCWarning(lcStartPages).noquote() << "cannot read the start page" << pageFile << in.errorString();
        return false;
    }
    const QByteArray bytes = in.readAll();
    in.close();
    // Our own page is UTF-8; a page in another encoding is a company's own.
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString page = decode(bytes);
    if (decode.hasError())
        return true;
    const QString done = completed(page, *rows, *catalogue);
    if (done == page)
        return true;
    QSaveFile out(pageFile);
    const QByteArray written = done.toUtf8();
    if (!out.open(QIODevice::WriteOnly) || out.write(written) != written.size() || !out.commit()) {
        qCWarning(lcStartPages).noquote() << "cannot write the map into the start page" << pageFile << out.errorString();
        return false;
    }
    return true;
}
