#pragma once
#include <QDialog>

class QLabel;

// "本机信息": what the program runs on (version, Qt, database file and its
// size, platform), for the administrator who reports a problem.
class SystemInfoDialog : public QDialog
{
    Q_OBJECT
public:
    explicit SystemInfoDialog(QWidget *parent = nullptr);
    // Label and value pairs, in the order shown.
    static QList<QPair<QString, QString>> facts();
};
