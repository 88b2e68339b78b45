#pragma once

// The threads the program starts for work of its own (filling a text index
// on several threads, folding the log back beside a progress window) give
// way to the thread that paints the windows: on a busy machine the painting
// thread waits for a processor behind every thread of the program that
// wants one, and a progress window left unpainted looks like a hang.
class BackgroundThread
{
public:
    // How much lower than the program's own a background thread's
    // scheduling priority is (the "nice" value's steps): about a third of
    // the painting thread's share where both want a processor, all of a
    // processor nobody else wants. Not lower: on a machine busy with other
    // programs' work, a thread ten steps down gets a few hundredths of a
    // processor, and a fill of minutes would take an hour.
    static constexpr int NiceSteps = 5;

    // Lowers the calling thread's scheduling priority by NiceSteps; true
    // when the system took it (Linux: the thread's own nice value).
    static bool yieldToWindows();
    // The calling thread's nice value (0 where the system has none).
    static int niceOfThisThread();
};
