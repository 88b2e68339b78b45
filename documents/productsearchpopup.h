#pragma once
#include "productsearch.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class ProductLineModel;

// The quick product search that drops down under the line frame's current
// cell in the extended line mode: at most fifteen products found by number,
// name, size (规格), model, barcode, maker or pinyin code, taken straight
// into the frame's lines one after the other. One window for the run.
class ProductSearchPopup : public QWidget
{
    Q_OBJECT
public:
    explicit ProductSearchPopup(QWidget *parent = nullptr);
    // The one window of the run, created on first use.
    static ProductSearchPopup *instance();

    // The lines of the frame the popup drops down from: the picked
    // products are added to them.
    QPointer<ProductLineModel> Lines;
    int ModuleNo = 0;
    QString RightsText;
    int Tag = 0;          // the frame's current row while shown
    ProductSearch Search;

    // The frame's column list plus "当前库存" (copied in before each show).
    QTreeWidget *columns() const { return LV_ListTitleSet; }
    void LayoutResultGrid();
    // Kind ProductSearch::Quick ("查询") or ProductSearch::Typing; the
    // number of products listed, -1 on failure.
    int SearchProducts(int Kind, const QString &Text);
    void PickIntoFrame();
    void hidePopup();
    QTableWidget *resultGrid() const { return SG_ProList_New_Search; }
    QLineEdit *searchBox() const { return CbB_SearchTxt; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    QString resultValue(int row, const QString &field) const;

    QLineEdit *CbB_SearchTxt;
    QToolButton *SBtn_ListSearch;
    QToolButton *SBtn_Hide;
    QCheckBox *CHb_CanSname;
    QCheckBox *Chb_pinyin;
    QTableWidget *SG_ProList_New_Search;
    QTreeWidget *LV_ListTitleSet;
    int m_minLength = 3;
};
