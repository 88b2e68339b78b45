#pragma once
#include <QElapsedTimer>
#include <QtGlobal>

// When a step-by-step read looks at its clock to end at its budget: after
// every step while steps are slow (their pages read from the disk, a good
// part of a millisecond each on a file out of the system's cache), after
// twice as many steps at each look while they stay quick, up to most. A
// look then costs little beside quick steps, and a budget is overshot by
// about one slow step rather than by a whole run of them. Every read
// begins looking after each step: the first pages of a turn are the ones
// most likely read from the disk.
class PacedLooks
{
public:
    explicit PacedLooks(int most);

    // Counts one step taken; true once a look at took finds budgetNs spent.
    bool spent(const QElapsedTimer &took, qint64 budgetNs);

    // A step slower than this is taken to have waited for the disk.
    static constexpr qint64 SlowStepNs = 20000;

private:
    int m_most;
    int m_every = 1;
    int m_since = 0;
    qint64 m_lastLookNs = 0;
};
