#pragma once
#include <QString>
#include <QStringList>

// The announcements' rows as the board reads the granted category and
// deletes them, without widgets.
class AnnouncementStore
{
public:
    // What the user's group may see of the board.
    struct Grant
    {
        QString prefix;      // category-code prefix of every query; empty = all
        QString name;        // name of the granted category
        QString label;       // the rights label above the board
        bool dbError = false;
    };
    // A prefix that matches no category.
    static QString noCategoryPrefix() { return QStringLiteral("XTenjMLKtlidl03"); }
    static Grant grantedCategory(int groupNo, int moduleNo);

    // Who is told of a new announcement: every user who may log in but the
    // publisher, once each, in the users' order, joined by commas.
    static QString noticeReceivers(const QString &publisher);

    // Deletes an announcement with its attachment rows and stored files, all
    // or nothing. False (nothing deleted) on a database error or when a
    // stored file cannot be removed; blockedFile then names that file.
    static bool remove(int id, QString *blockedFile = nullptr);
};
