/*
 * Reads and writes single flags of a rights text by 1-based position. granted() and refused() both
 * build on flag() and are not opposites: where the text is too short, both are false.
 */
#include "rightsstring.h"

const QString RightsString::NewRow = QStringLiteral("00000000011111100");
// The zeros are written out so that refused() is true as well, which it would not be for an empty
// text.
const QString RightsString::NoRow = QStringLiteral("000000000000000000000");

QChar RightsString::flag(const QString &rights, int position)
{
    // The range check comes before at(), which must not be called outside the text; position 1
    // reads index 0.
    return position >= 1 && position <= rights.size() ? rights.at(position - 1) : QChar();
}

bool RightsString::granted(const QString &rights, int position)
{
    return flag(rights, position) == QLatin1Char('1');
}

bool RightsString::refused(const QString &rights, int position)
{
    return flag(rights, position) == QLatin1Char('0');
}

QString RightsString::refusalMessage(int position)
{
    const auto named = [](const char *right) {
        return QStringLiteral("您没有该模块[%1]权限，请到[辅助系统]之[用户授权]模块授权后使用！")
            .arg(QString::fromUtf8(right));
    };
    switch (position) {
    case Audit: return named("审核");
    case Import: return named("导入");
    case Use: return QStringLiteral("您没有使用此模块权限，请到[辅助系统]之[用户授权]模块授权后使用！");
    case New: return named("新增");
    case Edit: return named("编辑");
    case Delete: return named("删除");
    case Print: return named("打印");
    case Export: return named("导出");
    default: return QString();
    }
}

QString RightsString::padForEditing(const QString &stored)
{
    // Position 17 of a 16-character text is neither granted nor refused; the added '0' makes it
    // refused. Other lengths stay as they are.
    return stored.size() == 16 ? stored + QLatin1Char('0') : stored;
}

void RightsString::setFlag(QString &rights, int position, bool on)
{
    if (position >= 1 && position <= rights.size())
        rights[position - 1] = on ? QLatin1Char('1') : QLatin1Char('0');
}
