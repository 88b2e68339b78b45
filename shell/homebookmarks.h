#pragma once
#include <QString>
#include <coremodules.h>

// The user's web bookmarks and mail sites on the home page (inisys rows of
// kinds 80 and 21), without widgets.
class HomeBookmarks
{
public:
    static constexpr int Bookmark = InisysKind::Bookmark;
    static constexpr int MailSite = InisysKind::MailSite;

    // The address of the user's default mail site; empty for none or after
    // a database error.
    static QString defaultMailUrl(int userId);
    // Saves a bookmark or a mail site (made the user's only default) and
    // returns its id. A blank name is stored as "未命名" ("未命名邮箱" for
    // a mail site). -1 after an error, which the data layer has logged.
    static int save(int kind, const QString &name, const QString &address);
    // Makes row id the user's default mail site. A bookmark stays a
    // bookmark: a mail-site row with its name and address becomes the
    // default. A deliberate departure from flagging the bookmark itself:
    // the default is looked up among mail sites only, so a flagged
    // bookmark would never be found again. False after an error.
    static bool makeDefault(int id);
};
