#pragma once
#include <QDialog>
#include <QFileDialog>
#include <QList>
#include <QStringList>
#include <functional>
#include <modalrunner.h>

// Plays the user in front of modal windows: each window that is run takes
// the next step of the script (Rejected when the script is used up), and
// its objectName is recorded.
class ModalScript
{
public:
    using Step = std::function<int(QDialog *)>;

    ModalScript()
    {
        ModalRunner::setRunner([this](QDialog *d) {
            seen << d->objectName();
            if (steps.isEmpty())
                return int(QDialog::Rejected);
            return steps.takeFirst()(d);
        });
    }
    ~ModalScript() { ModalRunner::setRunner({}); }
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

    ModalScript &then(Step s)
    {
        steps << std::move(s);
        return *this;
    }
    // A file dialog answered with a path.
    ModalScript &chooseFile(const QString &path)
    {
        return then([path](QDialog *d) {
            auto *fd = qobject_cast<QFileDialog *>(d);
            if (!fd)
                return int(QDialog::Rejected);
            fd->selectFile(path);
            return int(QDialog::Accepted);
        });
    }
    ModalScript &answer(int result)
    {
        return then([result](QDialog *) { return result; });
    }

    QList<Step> steps;
    QStringList seen;
};
