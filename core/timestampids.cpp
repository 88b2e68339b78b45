#include "timestampids.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <clock.h>

QString TimeStampIds::next()
{
    // Ids made within one millisecond stay unique and rising: the random
    // part grows, and past 98 the next millisecond's stamp is taken, so the
    // last two digits never leave 00..98.
    static QDateTime lastStamp;
    static int lastRandom = -1;
    QDateTime stamp = Clock::now();
    int rnd = int(QRandomGenerator::global()->bounded(99));
    if (lastStamp.isValid() && (stamp < lastStamp || (stamp == lastStamp && rnd <= lastRandom))) {
        stamp = lastStamp;
        rnd = lastRandom + 1;
        if (rnd > 98) {
            stamp = stamp.addMSecs(1);
            rnd = 0;
        }
    }
    lastStamp = stamp;
    lastRandom = rnd;
    return stamp.toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral("%1").arg(rnd, 2, 10, QLatin1Char('0'));
}
