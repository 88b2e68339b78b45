#include "killsweep.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <deque>
#include <memory>

namespace {

const char *shim()
{
#ifdef KILL_MOMENTS
    return KILL_MOMENTS;
#else
    return "";
#endif
}

// holdGo: the file whose making lets a child held at killAt go on (empty:
// the child is killed there).
std::unique_ptr<QProcess> start(const KillSweep::Child &child, int killAt, const QString &report,
                                const QString &holdGo = QString())
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = child.env;
    env.insert(QStringLiteral("LD_PRELOAD"), QString::fromLocal8Bit(shim()));
    env.insert(QStringLiteral("QV_KILL_DIR"), child.folder);
    env.insert(QStringLiteral("QV_KILL_AT"), QString::number(child.kill && holdGo.isEmpty() ? killAt : 0));
    if (!holdGo.isEmpty()) {
        env.insert(QStringLiteral("QV_HOLD_AT"), QString::number(killAt));
        env.insert(QStringLiteral("QV_HOLD_GO"), holdGo);
    }
    if (!report.isEmpty())
        env.insert(QStringLiteral("QV_KILL_REPORT"), report);
    p->setProcessEnvironment(env);
    p->start(child.program, child.args);
    return p;
}

KillSweep::Result finish(QProcess &p, int killAt)
{
    KillSweep::Result r;
    r.killAt = killAt;
    // As long as the child takes: on a busy machine a start takes many
    // times what it takes on an idle one, and a child given up on would
    // fail the test for the machine's load. A child that never ends is
    // the test's own time limit's to stop.
    p.waitForFinished(-1);
    r.killed = p.exitStatus() == QProcess::CrashExit;
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace

bool KillSweep::available()
{
    return QFile::exists(QString::fromLocal8Bit(shim()));
}

KillSweep::Result KillSweep::run(const Child &child, int killAt, int *moments)
{
    QTemporaryDir dir;
    const QString report = dir.filePath(QStringLiteral("moments"));
    auto p = start(child, killAt, report);
    Result r = finish(*p, killAt);
    if (moments) {
        QFile f(report);
        *moments = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : -1;
    }
    return r;
}

void KillSweep::sweep(int last, const std::function<Child(int)> &make, const std::function<void(const Result &)> &check,
                      int parallel)
{
    std::deque<std::pair<int, std::unique_ptr<QProcess>>> running;
    int next = 1;
    while (next <= last || !running.empty()) {
        while (next <= last && int(running.size()) < parallel) {
            running.emplace_back(next, start(make(next), next, QString()));
            ++next;
        }
        auto [k, p] = std::move(running.front());
        running.pop_front();
        check(finish(*p, k));
    }
}

void KillSweep::holdSweep(int last, const std::function<Child(int)> &make, const std::function<void(int)> &whileHeld,
                          const std::function<void(const Result &)> &check, int parallel)
{
    QTemporaryDir gates;
    const auto go = [&gates](int k) { return gates.filePath(QStringLiteral("go%1").arg(k)); };
    std::deque<std::pair<int, std::unique_ptr<QProcess>>> running;
    int next = 1;
    while (next <= last || !running.empty()) {
        while (next <= last && int(running.size()) < parallel) {
            running.emplace_back(next, start(make(next), next, QString(), go(next)));
            ++next;
        }
        auto [k, p] = std::move(running.front());
        running.pop_front();
        // Standard error is read here only while waiting for the hold; what
        // comes later stays for the result.
        QByteArray err;
        p->setReadChannel(QProcess::StandardError);
        while (!err.contains("held at") && p->state() != QProcess::NotRunning && p->waitForReadyRead(-1))
            err += p->readAllStandardError();
        whileHeld(k);
        QFile(go(k)).open(QIODevice::WriteOnly);
        Result r = finish(*p, k);
        r.err.prepend(err);
        check(r);
    }
}

KillSweep::Child KillSweep::program(const QString &program, const QStringList &args, const QString &folder)
{
    Child c{program, args, folder};
    c.env.insert(QStringLiteral("QUENDA_HOME"), folder);
    c.env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("-config"));
    c.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return c;
}
