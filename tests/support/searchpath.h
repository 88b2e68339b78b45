#pragma once
#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// A search path of its own while it lives: a temporary folder holding empty
// programs of the given names, and the old path back at the end.
class SearchPath
{
public:
    explicit SearchPath(const QStringList &programs)
        : m_old(qgetenv("PATH"))
    {
        for (const QString &name : programs) {
            if (name.isEmpty())
                continue;
            QFile f(m_dir.filePath(name));
            if (f.open(QIODevice::WriteOnly)) {
                f.write("#!/bin/sh\n");
                f.close();
            }
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        qputenv("PATH", m_dir.path().toLocal8Bit());
    }
    ~SearchPath() { qputenv("PATH", m_old); }
    SearchPath(const SearchPath &) = delete;
    SearchPath &operator=(const SearchPath &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString program(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};
