#pragma once
#include <QElapsedTimer>
#include <QString>
#include <memory>

class QProgressDialog;

// The window of a long start: while an UpgradeProgress lives, what the work
// reports through LongWork shows in a progress window, which appears once
// one piece of the work has lasted half a second (or all of them together a
// second and a half). A first start on a large file of an
// earlier version (its indexes built) then shows what it does from its first
// second instead of looking like a hang.
class UpgradeProgress
{
public:
    UpgradeProgress();
    ~UpgradeProgress();
    UpgradeProgress(const UpgradeProgress &) = delete;
    UpgradeProgress &operator=(const UpgradeProgress &) = delete;

    // Whether the window was shown (for the tests).
    bool shown() const { return m_shown; }

private:
    void show(const QString &what, qint64 done, qint64 total);
    std::unique_ptr<QProgressDialog> m_dialog;
    QElapsedTimer m_since;
    QElapsedTimer m_work;   // since the current piece of work began
    QString m_what;
    bool m_shown = false;
};
