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

std::unique_ptr<QProcess> start(const KillSweep::Child &child, int killAt, const QString &report)
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = child.env;
    env.insert(QStringLiteral("LD_PRELOAD"), QString::fromLocal8Bit(shim()));
    env.insert(QStringLiteral("QV_KILL_DIR"), child.folder);
    env.insert(QStringLiteral("QV_KILL_AT"), QString::number(child.kill ? killAt : 0));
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
    p.waitForFinished(120000);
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

KillSweep::Child KillSweep::program(const QString &program, const QStringList &args, const QString &folder)
{
    Child c{program, args, folder};
    c.env.insert(QStringLiteral("QUENDA_HOME"), folder);
    c.env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("-config"));
    c.env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return c;
}
