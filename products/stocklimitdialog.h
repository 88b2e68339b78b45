#pragma once
#include <QDialog>
#include <moduleform.h>

class CategoryComboBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "批量调整产品库存警戒": sets the lower or upper stock-warning limit of a
// whole warehouse category at once (StockLimitBatch). It asks before it
// writes and tells how many product records changed.
class StockLimitDialog : public QDialog, public ModuleForm
{
    Q_OBJECT
public:
    explicit StockLimitDialog(QWidget *parent = nullptr);

    CategoryComboBox *Cbb_sSortName = nullptr;
    QLabel *Lbl_sSortNo = nullptr;
    QComboBox *CBB_ProwhMinMax = nullptr;
    QLineEdit *Edit_wancount = nullptr;
    QPushButton *Btn_Run = nullptr;     // "执行修改"
    QLabel *Lbl_Done = nullptr;         // "成功修改完毕"

    void run();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_filled = false;
};
