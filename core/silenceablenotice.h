#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QShowEvent;

// A notice with OK and Cancel and a box "don't show this again" that is
// remembered per user under a value name of its notice number.
class SilenceableNotice : public QDialog
{
    Q_OBJECT
public:
    explicit SilenceableNotice(QWidget *parent = nullptr);

    // The notice number; only numbers with a value name are remembered.
    int DialogNo = 0;
    // The per-user value that remembers the notice, empty when none.
    static QString valueName(int dialogNo);
    // Shows the notice modally; true when the user pressed OK.
    static bool confirm(const QString &Text, int DialogNo);

    QLabel *Lbl_info = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QCheckBox *CHB_NoRemind = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void fitText();
    void CHB_NoRemindClick(bool checked);
};
