#pragma once
// A window opened while one of its tables cannot be read, and what its
// save then must do: nothing but refuse.
#include <QTest>
#include <dbsnapshot.h>
#include <dialogs.h>
#include <functional>
#include <logwatch.h>

namespace unreadable {

// What open() returns, opened while table is renamed away; the failed
// read is expected in the log, and the table is back afterwards.
template <class Open>
auto openWithout(const QString &table, Open open)
{
    dbcheck::exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" RENAME TO qv_gone"));
    decltype(open()) window;
    {
        LogWatch::Expect failed(QStringLiteral("no such table: ") + table);
        window = open();
    }
    dbcheck::exec(QStringLiteral("ALTER TABLE qv_gone RENAME TO ") + table);
    return window;
}

// save() is refused with the standard database error and the advice to
// open the window again, as the one message shown, and nothing stored
// changes.
inline void refusedUnchanged(const std::function<bool()> &save, DialogRecorder &dialogs)
{
    const QStringList stored = dbcheck::wholeDatabase();
    dialogs.clear();
    QVERIFY(!save());
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("访问数据库出现错误！\n请关闭窗口后重新打开。")});
    QCOMPARE(dbcheck::wholeDatabase(), stored);
}

} // namespace unreadable
