/*
 * Answers from g_fixed while it is valid, else from the system clock; today() and time() go
 * through now().
 */
#include "clock.h"

namespace {
QDateTime g_fixed;
} // namespace

QDateTime Clock::now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

QDate Clock::today()
{
    return now().date();
}

QTime Clock::time()
{
    return now().time();
}

void Clock::set(const QDateTime &fixed)
{
    g_fixed = fixed;
}
