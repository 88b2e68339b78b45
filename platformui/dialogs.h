#pragma once
#include <QList>
#include <QString>

class QWidget;

// What a shared dialog was asked to show and what the user answered.
struct DialogCall
{
    // Notice: an OK box with the question icon.
    enum Kind { Info, Error, Warning, YesNo, YesNoCancel, YesCancel, OkCancel, Notice };
    enum Answer { Ok, Yes, No, Cancel };
    Kind kind = Info;
    QString title;
    QString text;
    bool defaultNo = false;
    Answer answer = Ok;
    bool warningIcon = false;   // a question shown with the warning icon
};

// Whoever puts a message box in front of the user. The program uses the
// Qt one; tests install a DialogRecorder.
class DialogHandler
{
public:
    virtual ~DialogHandler() = default;
    virtual DialogCall::Answer show(const DialogCall &call) = 0;
};

// Every message box of the program goes through here.
class Dialogs
{
public:
    static void info(const QString &text, const QString &title = QStringLiteral("提示"));
    static void error(const QString &text, const QString &title = QStringLiteral("错误"));
    static void warning(const QString &text, const QString &title = QStringLiteral("警告！"));
    // A notice that shows the question icon, with OK alone.
    static void notice(const QString &text, const QString &title = QStringLiteral("提示"));
    // A failed database access: the standard message, or a message that
    // carries a code of its own; both shown as an error.
    static void dbError();
    static void dbError(const QString &text, const QString &title = QStringLiteral("错误"));
    // Yes/No; true for Yes. Destructive questions preselect No; those
    // that warn of lost data show the warning icon in place of the question.
    static bool confirm(const QString &text, const QString &title = QStringLiteral("提示"),
                        bool defaultNo = false, bool warningIcon = false);
    static DialogCall::Answer askYesNoCancel(const QString &text,
                                             const QString &title = QStringLiteral("提示"));
    // Yes/Cancel; true for Yes.
    static bool confirmOrCancel(const QString &text, const QString &title = QStringLiteral("提示"));
    // OK/Cancel; true for OK. Deletes show the warning icon.
    static bool okOrCancel(const QString &text, const QString &title = QStringLiteral("提示"),
                           bool warningIcon = false, bool cancelPreselected = false);

    // nullptr restores the Qt message boxes. The handler is not owned.
    static void setHandler(DialogHandler *handler);
    static DialogHandler *handler();

private:
    static DialogCall::Answer run(DialogCall call);
};

// Records every call and answers from a queue (when it is empty: Yes to a
// question with Yes, OK to any other).
class DialogRecorder : public DialogHandler
{
public:
    DialogRecorder();
    ~DialogRecorder() override;
    DialogCall::Answer show(const DialogCall &call) override;

    void answerNext(DialogCall::Answer a) { m_answers << a; }
    const QList<DialogCall> &calls() const { return m_calls; }
    QStringList texts() const;
    QString lastText() const { return m_calls.isEmpty() ? QString() : m_calls.last().text; }
    void clear() { m_calls.clear(); m_answers.clear(); }

private:
    QList<DialogCall> m_calls;
    QList<DialogCall::Answer> m_answers;
    DialogHandler *m_previous = nullptr;
};
