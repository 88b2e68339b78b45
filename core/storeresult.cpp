/*
 * Turns an outcome into the user's message, with the standard database text as fallback.
 */
#include "storeresult.h"

#include <sqlerrortext.h>

QString StoreResult::message() const
{
    switch (outcome) {
    case Ok:
        return QString();
    case Missing:
        return QStringLiteral("这条记录已经不存在（可能已被删除），不能保存！");
    case BadValue:
        return QStringLiteral("[") + field + QStringLiteral("]不是有效的数值或日期，请改正后再保存！");
    case Refused:
    case Failed:
        if (!text.isEmpty())
            return text;
        // A refusal or failure without a text leaves the switch for the standard message.
        break;
    case NoCounter:
    case DbError:
        break;
    }
    return SqlErrorText::standard();
}

StoreResult StoreResult::databaseError()
{
    return failed(SqlErrorText::standard());
}
