/*
 * Tests a number and lists the numbers from one table of ranges, so an entry added there changes
 * both answers.
 */
#include "knownmodules.h"

#include <QStringList>
#include <utility>

namespace {
// Inclusive ranges; single numbers are ranges of one. The navigation page
// (-1) is opened as a module too.
constexpr std::pair<int, int> kKnown[] = {
    {-6070, -6070}, {-6050, -6044}, {-6042, -6042}, {-6039, -6039}, {-6027, -6027},
    {-6021, -6020}, {-5004, -5004}, {-1882, -1881}, {-1800, -1800}, {-1100, -1100},
    {-1009, -1009}, {-1006, -1000}, {-1, -1},
    {1601, 1602},   {4970, 4970},   {4990, 4990},   {5001, 5006},   {6012, 6013},
    {6015, 6019},   {6022, 6026},   {6028, 6038},   {6040, 6041},   {6043, 6043},
    {6051, 6069},   {6071, 6076},   {6079, 6079},   {6081, 6083},   {6085, 6092},
    {6094, 6096},   {6098, 6106},   {6108, 6114},   {6122, 6122},   {7001, 7007},
    {7010, 7020},
};
} // namespace

bool KnownModules::contains(int moduleNo)
{
    // Both ends of a range count: 6069 and 6071 are found, but 6070 lies between two ranges and is
    // not.
    for (const auto &[from, to] : kKnown)
        if (moduleNo >= from && moduleNo <= to)
            return true;
    return false;
}

QString KnownModules::listText()
{
    QStringList parts;
    // Ranges are spelled out number by number, so 6040 to 6041 gives qv6040,qv6041; a negative
    // number keeps its sign, as in qv-1.
    for (const auto &[from, to] : kKnown)
        for (int n = from; n <= to; ++n)
            parts << QStringLiteral("qv") + QString::number(n);
    return parts.join(QLatin1Char(','));
}
