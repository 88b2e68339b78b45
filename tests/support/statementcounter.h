#pragma once
#include <QByteArray>

// Counts the statements the program's open connection runs (those SQLite
// runs inside others too) that begin with, or hold, a text, while it
// lives: a test sees which reads a step repeats and which it spares.
class StatementCounter
{
public:
    enum Match { Begins, Holds };
    explicit StatementCounter(const QByteArray &text, Match match = Begins);
    ~StatementCounter();
    StatementCounter(const StatementCounter &) = delete;
    StatementCounter &operator=(const StatementCounter &) = delete;

    int seen = 0;

private:
    static int traced(unsigned, void *self, void *statement, void *);
    QByteArray m_text;
    Match m_match;
};
