/*
 * Scales the slice by target over measured time: 40 ms turns 16 into 8.
 */
#include "turnsizedslice.h"

#include <algorithm>

void TurnSizedSlice::took(qint64 turnNs)
{
    const double scale = double(TargetNs) / double(std::max<qint64>(turnNs, 1));
    m_size = std::clamp(int(m_size * std::clamp(scale, 0.25, 2.0)), 1, m_most);
}
