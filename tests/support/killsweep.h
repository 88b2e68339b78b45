#pragma once
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

// Kills a child program at every moment it changes the files of a folder:
// each write, sync, rename, removal, truncation and creation (see
// killmoments/killmoments.cpp). A first run to the end counts the moments;
// then one run per moment, each on a folder of its own, several at once.
class KillSweep
{
public:
    struct Child
    {
        QString program;
        QStringList args;
        QString folder; // the folder whose changes are counted
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        bool kill = true; // false: runs to its end, whatever k
    };
    struct Result
    {
        int killAt = 0;
        bool killed = false;
        int exitCode = -1;
        QByteArray out; // standard output
        QByteArray err; // standard error (where the kill library tells the moment)
    };

    // The program started on the data folder `folder` (its configuration
    // beside it), offscreen; the changes of that folder are counted.
    static Child program(const QString &program, const QStringList &args, const QString &folder);
    // Whether the library that counts the moments was built.
    static bool available();
    // Runs child to its end, counting; *moments is how many there were.
    static Result run(const Child &child, int killAt, int *moments = nullptr);
    // For k = 1 .. last: make(k) prepares the folder and names the child,
    // which is killed right after its kth moment; check(result) is called
    // for each in the order of k. `parallel` children run at once.
    static void sweep(int last, const std::function<Child(int)> &make,
                      const std::function<void(const Result &)> &check, int parallel = 4);
    // The same, but each child is held right after its kth moment, while
    // whileHeld(k) runs, and then goes on to its end.
    static void holdSweep(int last, const std::function<Child(int)> &make, const std::function<void(int)> &whileHeld,
                          const std::function<void(const Result &)> &check, int parallel = 4);
};
