/*
 * Spaces clock reads by measured step time: quick steps widen the gap 1, 2, 4 up to m_most, a slow
 * average resets it.
 */
#include "pacedlooks.h"

#include <algorithm>

PacedLooks::PacedLooks(int most)
    : m_most(std::max(1, most))
{
}

bool PacedLooks::spent(const QElapsedTimer &took, qint64 budgetNs)
{
    if (++m_since < m_every)
        return false;
    const qint64 now = took.nsecsElapsed();
    const bool slow = now - m_lastLookNs > SlowStepNs * m_since;
    m_every = slow ? 1 : std::min(m_every * 2, m_most);
    m_since = 0;
    m_lastLookNs = now;
    return now >= budgetNs;
}
