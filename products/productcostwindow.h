#pragma once
#include "productcosting.h"

#include <QDialog>
#include <moduleform.h>

class QLabel;
class QPushButton;
class QTreeWidget;

// "产品成本核算分析工具": lists the product records, computes their weighted
// average cost (ProductCosting) for review and writes the ticked results.
// Computing and saving show a progress dialog that can be cancelled; a
// cancelled save writes nothing.
class ProductCostWindow : public QDialog, public ModuleForm
{
    Q_OBJECT
public:
    enum Column { NoColumn = 1, NameColumn, LastStockColumn, CostColumn, LastDateColumn, AmountColumn,
                  QuantityColumn, NewCostColumn, StockColumn };

    explicit ProductCostWindow(QWidget *parent = nullptr);

    QTreeWidget *LV_Main = nullptr;
    QLabel *Lbl_Date = nullptr;
    QLabel *Lbl_Formula = nullptr;
    QPushButton *Btn_Fetch = nullptr;    // "提取产品"
    QPushButton *Btn_Compute = nullptr;  // "核算成本"
    QPushButton *Btn_Save = nullptr;     // "保存结果"

    void fetch();
    void compute();
    void save();

private:
    void showRow(int i);
    ProductCosting m_costing;
};
