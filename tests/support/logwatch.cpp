/*
 * Sits on top of the earlier Qt message handler and turns serious messages in the program's own
 * categories into test failures, unless a live Expect claims them. Expects add themselves to a
 * shared list on construction and leave it on destruction; the handler searches that list under
 * the mutex. Either way the message still goes on to the earlier handler.
 */
#include "logwatch.h"

#include <QList>
#include <QMutex>
#include <QTest>

namespace {
QtMessageHandler g_previous = nullptr;
QList<LogWatch::Expect *> g_expected;
QMutex g_mutex;
int g_failures = 0;

bool isProgramCategory(const char *category)
{
    // The seven characters include the dot, so "quenda.sql" matches while "quenda" and
    // "quendax.sql" do not.
    return category && qstrncmp(category, "quenda.", 7) == 0;
}
} // namespace

void LogWatch::install()
{
    QMutexLocker lock(&g_mutex);
    const QtMessageHandler previous = qInstallMessageHandler(&LogWatch::handle);
    // On a repeated install Qt hands back this very handler; storing it would make handle call
    // itself without end.
    if (previous != &LogWatch::handle)
        g_previous = previous;
}

int LogWatch::failuresRaised()
{
    return g_failures;
}

void LogWatch::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool serious = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
    if (serious && isProgramCategory(context.category)) {
        bool expected = false;
        {
            // QMutex is not recursive, so the lock ends before the message is passed on: a handler
            // that logged again would otherwise deadlock here.
            QMutexLocker lock(&g_mutex);
            for (Expect *e : std::as_const(g_expected)) {
                if (e->m_pattern.match(message).hasMatch()) {
                    ++e->m_seen;
                    expected = true;
                    // The first match in order of construction takes the message, so of two
                    // overlapping Expects only the older one counts it.
                    break;
                }
            }
        }
        if (expected) {
            // Written down as usual (QTest::ignoreMessage still applies).
            if (g_previous)
                g_previous(type, context, message);
            return;
        }
        if (g_previous)
            g_previous(type, context, message);
        ++g_failures;
        const QByteArray why = "the program logged a warning (" + QByteArray(context.category) + "): " + message.toUtf8();
        QTest::qFail(why.constData(), context.file ? context.file : __FILE__, context.file ? context.line : __LINE__);
        return;
    }
    if (g_previous)
        g_previous(type, context, message);
}

LogWatch::Expect::Expect(const QRegularExpression &pattern, Need need)
    : m_pattern(pattern), m_need(need)
{
    // install locks the same mutex, so it has to finish before the lock below is taken.
    LogWatch::install();
    QMutexLocker lock(&g_mutex);
    g_expected.append(this);
}

LogWatch::Expect::~Expect()
{
    {
        QMutexLocker lock(&g_mutex);
        g_expected.removeOne(this);
    }
    if (m_seen == 0 && m_need == MustAppear) {
        const QByteArray why = "an expected warning of the program did not appear: " + m_pattern.pattern().toUtf8();
        QTest::qFail(why.constData(), __FILE__, __LINE__);
    }
}
