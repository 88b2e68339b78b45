#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// The notice board's rows (tlannounce) for its filler, by mode: 0 pinned,
// 1 since a date, 2 the newest Count, 3 a search in title and text, 4 a
// category; all within the allowed category prefix. No widgets.
class AnnouncementQuery
{
public:
    struct Row
    {
        QString id, import, pri, state, date, title, dept, by, memo;
    };
    static constexpr const char *Pinned = "置顶";
    static bool knows(int mode) { return mode >= 0 && mode <= 4; }
    // Empty optional when the board cannot be read.
    static std::optional<QList<Row>> load(int mode, const QString &search, const QDateTime &since, int count,
                                          const QString &sortPrefix);
};
