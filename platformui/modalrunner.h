#pragma once
#include <functional>

class QDialog;

// The one place where modal windows are run, so that tests can drive an
// editor instead of blocking in its event loop.
class ModalRunner
{
public:
    using Runner = std::function<int(QDialog *)>;
    static int run(QDialog *dialog);
    // An empty runner restores QDialog::exec().
    static void setRunner(Runner runner);
};
