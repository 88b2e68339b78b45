#pragma once
#include <QDialog>

class QProgressBar;
class QPushButton;

// The small progress window shown while a file is copied; frees itself
// when closed.
class CopyProgressDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CopyProgressDialog(QWidget *parent = nullptr);

    // Called with a percentage by the copy; keeps the window painted.
    void ProgressHandler(int Percent);

    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *Button1 = nullptr;
};
