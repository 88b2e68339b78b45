/*
 * Writes a fixed set of sample entries into the schedule, but only while its table has no rows.
 * Each entry's day offsets are turned into dates counted from today, and the entry is saved
 * through ScheduleStore with admin as owner and creator.
 */
#include "calendardemo.h"

#include "calendarmodules.h"
#include "schedulestore.h"

#include <clock.h>
#include <modulecounter.h>
#include <sqlquery.h>
#include <remindertimes.h>

namespace {
struct DemoEntry
{
    const char *hint;
    const char *place;
    const char *content;
    int startDay;  // days from today
    QTime time;
    int endDay;    // days from today; the last day of an arrangement
    int kind;      // ScheduleEntry::SingleDay or a colour category
    bool ended;
};
} // namespace

bool CalendarDemo::fill(QString *error)
{
    // Only an empty schedule gets the demonstration: entries a user made
    // stay as they are.
    bool ok = false;
    const int rows = SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tCanc"), {}, &ok).toInt();
    if (!ok || rows > 0) {
        if (!ok && error)
            *error = QStringLiteral("tCanc is not readable");
        // A schedule that already has rows counts as success with nothing written; only an
        // unreadable table gives false.
        return ok;
    }
    static const DemoEntry entries[] = {
        {"整理上周销售报表", "办公室", "汇总上周销售单与回款，发给总经理。", -1, QTime(9, 0), -1,
         ScheduleEntry::SingleDay, true},
        {"部门例会", "一号会议室", "一、上周工作回顾\n二、本周工作安排", 0, QTime(9, 30), 0, ScheduleEntry::SingleDay,
         false},
        {"拜访上海瑞丰科技", "客户公司", "带上新产品资料，商谈第二批打印机的报价。", 1, QTime(14, 0), 1,
         ScheduleEntry::SingleDay, false},
        {"电话回访老客户", "办公室", "回访上月购买硒鼓的客户，了解使用情况。", 3, QTime(10, 0), 3,
         ScheduleEntry::SingleDay, false},
        {"华东区市场调研", "杭州、苏州", "走访经销商，收集竞争产品的价格。", -1, QTime(8, 30), 2, 2, false},
        {"年度产品展会", "国际展览中心", "布展、接待客户、收集线索。", 6, QTime(9, 0), 8, 5, false},
    };
    const QDate today = Clock::today();
    const QString user = QStringLiteral("admin");
    ScheduleStore store([] { return ModuleCounter::next(CalendarModules::Schedule); });
    for (const DemoEntry &d : entries) {
        ScheduleEntry e;
        e.hint = QString::fromUtf8(d.hint);
        e.place = QString::fromUtf8(d.place);
        e.content = QString::fromUtf8(d.content);
        e.exec = QDateTime(today.addDays(d.startDay), d.time);
        // The end takes the start's time of day: offsets -1 and 2 with 8:30 run from yesterday
        // 8:30 to the day after tomorrow 8:30.
        e.to = QDateTime(today.addDays(d.endDay), d.time);
        // Worked out from exec, so exec has to be set first; alertKind keeps the default of
        // ScheduleEntry.
        e.alert = ReminderTimes::before(e.alertKind, e.exec);
        e.kind = d.kind;
        e.owner = e.creator = user;
        e.state = d.ended ? ScheduleEntry::ended() : ScheduleEntry::running();
        // The first entry that cannot be saved ends the fill and passes on the store's message.
        if (!store.save(e, {user})) {
            if (error)
                *error = store.error();
            return false;
        }
    }
    return true;
}
