#pragma once
#include <QDialog>
#include <moduleform.h>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

// The data initialisation wizard (module -1006): after the administrator's
// password it empties the tables of the chosen modules and resets their
// counters, then points to the first lists to fill. Its steps only move
// forward.
class DataInitWizard : public QDialog, public ModuleForm
{
    Q_OBJECT
public:
    explicit DataInitWizard(QWidget *parent = nullptr);

    int page() const;
    void checkPassword();
    void ListModules();
    void ClearModules();
    void openCustomers();
    void openProducts();
    // "添加本单位信息": the own company entered in its editor.
    void SBtn_SetMyComClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    QWidget *buildPage0();
    QWidget *buildPage1();
    QWidget *buildPage2();
    QWidget *buildPage3();
    QWidget *buildPage7();
    void showPage(int index);
    int customerModule() const;
    // How the main window opens module windows (its show mode).
    int windowShowMode() const;

    QStackedWidget *PCtrl_main = nullptr;
    QCheckBox *ChB_Agree = nullptr;
    QPushButton *BitBtn_Next0 = nullptr;
    QLabel *Lbl_PassPrompt = nullptr;
    QLineEdit *Edt_PassWord = nullptr;
    QPushButton *BitBtn_Check = nullptr;
    QLabel *Lbl_PassState = nullptr;
    QPushButton *BitBtn_Next1 = nullptr;
    QTreeWidget *LV_Modules = nullptr;
    QPlainTextEdit *Mem_main = nullptr;
    QPushButton *BitBtn_Run = nullptr;
    QLabel *Lbl_Done = nullptr;
    QPushButton *SBtn_SetMyCom = nullptr;
    QPushButton *BitBtn_Next3 = nullptr;
    QPushButton *BitBtn_Customers = nullptr;
    QPushButton *BitBtn_Products = nullptr;
    bool m_shown = false;
};
