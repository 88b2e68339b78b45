#pragma once
#include <QtGlobal>

// How much of a long piece of work the next turn of a window's event loop
// takes on: sized from how long the whole of the last turn took (its
// statement and the showing of what it read), so that a turn stays short
// on a slow or busy machine, and a fast one is not held back by slices
// too small. It grows and shrinks in steps, so that one odd turn moves it
// little.
class TurnSizedSlice
{
public:
    static constexpr qint64 TargetNs = 20'000'000;

    explicit TurnSizedSlice(int first = 16, int most = 4096) : m_size(first), m_most(most) {}
    int size() const { return m_size; }
    // The last turn, with a slice of size(), took this long.
    void took(qint64 turnNs);

private:
    int m_size;
    int m_most;
};
