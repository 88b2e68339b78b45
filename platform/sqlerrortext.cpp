/*
 * Turns SQLite result codes and driver errors into Chinese sentences for the user, with forUser()
 * taking the code out of a QSqlError and passing it to forCode().
 */
#include "sqlerrortext.h"

#include <QDir>
#include <QSqlError>

QString SqlErrorText::forUser(const QSqlError &error)
{
    return error.nativeErrorCode().isEmpty() ? QStringLiteral("数据库操作出现错误")
                                             : forCode(error.nativeErrorCode().toInt());
}

// An extended code is matched by its primary part: 2067, a broken UNIQUE rule, gives 2067 & 0xff =
// 19 and so the constraint sentence.
QString SqlErrorText::forCode(int code)
{
    // SQLite's primary result code is the low byte of the extended one.
    switch (code & 0xff) {
    case 5: case 6: return QStringLiteral("数据库正被占用，请稍后再试");
    case 8: return QStringLiteral("数据库文件是只读的，无法写入");
    case 10: return QStringLiteral("读写数据库文件出错");
    case 11: case 26: return QStringLiteral("数据库文件已损坏");
    case 13: return QStringLiteral("磁盘已满，数据无法写入");
    case 18: return QStringLiteral("数据太大，无法保存");
    case 19: return QStringLiteral("数据不符合数据库的约束（值重复或缺少必填的值）");
    case 20: return QStringLiteral("数据类型不符");
    default: break;
    }
    // Shows the code as given, not the masked one, so an extended code keeps its detail.
    return QStringLiteral("数据库操作出现错误（错误代码%1）").arg(code);
}

QString SqlErrorText::diskFull(const QString &folder, const QString &consequence)
{
    return QStringLiteral("磁盘已满：“") + QDir::toNativeSeparators(folder) + QStringLiteral("”所在的磁盘没有剩余空间，")
           + consequence;
}

QString SqlErrorText::standard()
{
    return QStringLiteral("访问数据库出现错误！");
}
