#pragma once
#include <QRegularExpression>

// Fails the running test on every warning (or worse) that one of the
// program's own logging categories ("quenda.*") writes: a failed statement,
// a parameter the statement does not name, a missing window registration.
// Installed by TestEnv; a test that provokes such a warning on purpose says
// so with an Expect for the time it runs (QTest::ignoreMessage alone is not
// enough: this watch sees the warning first).
class LogWatch
{
public:
    // Puts the watch on top of the test library's message handler; call it
    // while a test runs (TestEnv does). Calling it again does nothing.
    static void install();
    // How many failures the watch has raised so far.
    static int failuresRaised();

    enum Need { MustAppear, MayAppear };
    // While alive, warnings of the program that match the pattern are
    // expected: they are counted and only written down. When it ends without
    // having seen one (and one must appear), the test fails.
    class Expect
    {
    public:
        explicit Expect(const QRegularExpression &pattern, Need need = MustAppear);
        explicit Expect(const QString &pattern, Need need = MustAppear) : Expect(QRegularExpression(pattern), need) {}
        ~Expect();
        Expect(const Expect &) = delete;
        Expect &operator=(const Expect &) = delete;
        int seen() const { return m_seen; }

    private:
        friend class LogWatch;
        QRegularExpression m_pattern;
        Need m_need = MustAppear;
        int m_seen = 0;
    };

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);
};
