/*
 * Runs a dialog through the runner stored here, or its own exec() without one.
 */
#include "modalrunner.h"

#include <QDialog>

namespace {
ModalRunner::Runner g_runner;
}

int ModalRunner::run(QDialog *dialog)
{
    if (g_runner)
        return g_runner(dialog);
    return dialog->exec();
}

void ModalRunner::setRunner(Runner runner)
{
    g_runner = std::move(runner);
}
