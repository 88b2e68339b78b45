#include "upgradeprogress.h"

#include <QApplication>
#include <QProgressDialog>
#include <longwork.h>

namespace {
// One piece of work this long, or several pieces this long together, show
// the window; quick upgrade steps of a small file never do.
constexpr int kShowAfterMs = 500;
constexpr int kShowAfterAllMs = 1500;
constexpr int kSteps = 1000;
} // namespace

UpgradeProgress::UpgradeProgress()
{
    m_since.start();
    LongWork::setReporter([this](const QString &what, qint64 done, qint64 total) { show(what, done, total); });
}

UpgradeProgress::~UpgradeProgress()
{
    LongWork::setReporter({});
}

void UpgradeProgress::show(const QString &what, qint64 done, qint64 total)
{
    if (what != m_what) {
        m_what = what;
        m_work.start();
    }
    if (!m_dialog) {
        const bool long_ = m_work.elapsed() >= kShowAfterMs || m_since.elapsed() >= kShowAfterAllMs;
        if (!long_ || !qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        m_dialog = std::make_unique<QProgressDialog>();
        m_dialog->setWindowTitle(QStringLiteral("数据库升级"));
        m_dialog->setCancelButton(nullptr);
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumWidth(420);
        m_dialog->show();
        m_shown = true;
    }
    m_dialog->setLabelText(QStringLiteral("正在升级数据库（") + what + QStringLiteral("），请稍候……\n数据较多时需要几分钟，请不要关闭程序。"));
    // A statement that cannot say how far it got shows a moving bar.
    if (total > 0) {
        m_dialog->setMaximum(kSteps);
        m_dialog->setValue(int(std::min<qint64>(kSteps, done * kSteps / total)));
    } else {
        m_dialog->setMaximum(0);
        m_dialog->setValue(int(done % 100));
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
