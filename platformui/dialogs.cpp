/*
 * Turns a DialogCall into a message box and the button pressed into an Answer. The static
 * functions of Dialogs pack their arguments into a call, and run() passes it to the installed
 * handler, or to the Qt one while none is set. DialogRecorder installs itself for its lifetime and
 * answers at once, without a box. The installed handler is a single global pointer, so a change of
 * it holds for every later call.
 */
#include "dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <sqlerrortext.h>

namespace {

class QtDialogHandler : public DialogHandler
{
public:
    // Blocks until the box is closed. Each question kind returns from its own branch; Info, Error,
    // Warning and Notice fall through to the lone OK at the end. Every branch sets an escape
    // button, so that Esc gives a definite answer too.
    DialogCall::Answer show(const DialogCall &call) override
    {
        QMessageBox box(QApplication::activeWindow());
        // A box asked without a title shows none: an empty one would show
        // the program's file name instead.
        box.setWindowTitle(call.title.isEmpty() ? QStringLiteral(" ") : call.title);
        // Stored texts break lines with a bare CR, which a label would show as a blank.
        QString shown = call.text;
        // The pairs go first: "a\r\nb" becomes "a\nb", where replacing the single CR first would
        // leave two line breaks.
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        // Left to detect the format, Qt would render a text that looks like markup as rich text.
        box.setTextFormat(Qt::PlainText);
        box.setText(shown);
        switch (call.kind) {
        case DialogCall::Info: box.setIcon(QMessageBox::Information); break;
        case DialogCall::Error: box.setIcon(QMessageBox::Critical); break;
        case DialogCall::Warning: box.setIcon(QMessageBox::Warning); break;
        // Takes the questions and Notice; warningIcon has no effect on the kinds above.
        default: box.setIcon(call.warningIcon ? QMessageBox::Warning : QMessageBox::Question); break;
        }
        if (call.kind == DialogCall::OkCancel) {
            QPushButton *ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
            QPushButton *cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
            box.setDefaultButton(call.defaultNo ? cancel : ok);
            box.setEscapeButton(cancel);
            box.exec();
            // The buttons are custom ones, for which exec() returns no standard button value, so
            // the answer is read by comparing pointers.
            return box.clickedButton() == ok ? DialogCall::Ok : DialogCall::Cancel;
        }
        if (call.kind == DialogCall::YesCancel) {
            QPushButton *yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
            QPushButton *cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
            box.setDefaultButton(yes);
            box.setEscapeButton(cancel);
            box.exec();
            return box.clickedButton() == yes ? DialogCall::Yes : DialogCall::Cancel;
        }
        if (call.kind == DialogCall::YesNo || call.kind == DialogCall::YesNoCancel) {
            QPushButton *yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
            QPushButton *no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
            QPushButton *cancel = nullptr;
            if (call.kind == DialogCall::YesNoCancel)
                cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
            box.setDefaultButton(call.defaultNo ? no : yes);
            // Without a Cancel button, Esc counts as No.
            box.setEscapeButton(cancel ? cancel : no);
            box.exec();
            if (box.clickedButton() == yes)
                return DialogCall::Yes;
            if (cancel && box.clickedButton() == cancel)
                return DialogCall::Cancel;
            return DialogCall::No;
        }
        QPushButton *ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        box.exec();
        return DialogCall::Ok;
    }
};

QtDialogHandler g_qtHandler;
DialogHandler *g_handler = nullptr;

} // namespace

DialogCall::Answer Dialogs::run(DialogCall call)
{
    return (g_handler ? g_handler : &g_qtHandler)->show(call);
}

void Dialogs::info(const QString &text, const QString &title)
{
    // The braces follow DialogCall's field order, title before text, the reverse of the
    // parameters; both are QString, so a swap would still compile.
    run({DialogCall::Info, title, text});
}

void Dialogs::error(const QString &text, const QString &title)
{
    run({DialogCall::Error, title, text});
}

void Dialogs::warning(const QString &text, const QString &title)
{
    run({DialogCall::Warning, title, text});
}

void Dialogs::notice(const QString &text, const QString &title)
{
    run({DialogCall::Notice, title, text});
}

void Dialogs::dbError()
{
    dbError(SqlErrorText::standard());
}

void Dialogs::dbError(const QString &text, const QString &title)
{
    error(text, title);
}

bool Dialogs::confirm(const QString &text, const QString &title, bool defaultNo, bool warningIcon)
{
    // The fourth value is defaultNo. warningIcon is set by name because answer lies between the
    // two.
    DialogCall call{DialogCall::YesNo, title, text, defaultNo};
    call.warningIcon = warningIcon;
    return run(call) == DialogCall::Yes;
}

DialogCall::Answer Dialogs::askYesNoCancel(const QString &text, const QString &title)
{
    return run({DialogCall::YesNoCancel, title, text});
}

bool Dialogs::confirmOrCancel(const QString &text, const QString &title)
{
    return run({DialogCall::YesCancel, title, text}) == DialogCall::Yes;
}

bool Dialogs::okOrCancel(const QString &text, const QString &title, bool warningIcon, bool cancelPreselected)
{
    // cancelPreselected travels in defaultNo, which the OkCancel branch reads as Cancel being the
    // default button.
    DialogCall call{DialogCall::OkCancel, title, text, cancelPreselected};
    call.warningIcon = warningIcon;
    return run(call) == DialogCall::Ok;
}

void Dialogs::setHandler(DialogHandler *handler)
{
    g_handler = handler;
}

DialogHandler *Dialogs::handler()
{
    return g_handler;
}

DialogRecorder::DialogRecorder()
    : m_previous(Dialogs::handler())
{
    Dialogs::setHandler(this);
}

DialogRecorder::~DialogRecorder()
{
    // Recorders nest and must end in reverse order: the inner one hands back to the outer. A
    // handler set since then stays in place.
    if (Dialogs::handler() == this)
        Dialogs::setHandler(m_previous);
}

DialogCall::Answer DialogRecorder::show(const DialogCall &call)
{
    // The call is const, so the answer is stored in a copy. A queued answer is returned whatever
    // the kind: after answerNext(No), a first confirm() gives false, and a second, with the queue
    // empty, gives true.
    DialogCall c = call;
    if (!m_answers.isEmpty())
        c.answer = m_answers.takeFirst();
    else
        c.answer = (call.kind == DialogCall::YesNo || call.kind == DialogCall::YesNoCancel
                    || call.kind == DialogCall::YesCancel)
                       ? DialogCall::Yes : DialogCall::Ok;
    m_calls << c;
    return c.answer;
}

QStringList DialogRecorder::texts() const
{
    QStringList out;
    for (const DialogCall &c : m_calls)
        out << c.text;
    return out;
}
