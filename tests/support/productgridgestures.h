#pragma once
// "选择产品" of a document's line frame as the user gives it: the button, a
// double-click on a line, or one beside the lines; and a product picker that
// stands in for the products folder's, to see what it was told.
#include <QDialog>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <listgestures.h>
#include <productlineframe.h>
#include <productpickerform.h>
#include <windowregistry.h>

namespace ProductGridGestures {

// Picks nothing; its grid is the one the line pickers copy the lines into.
struct PickerProbe : QDialog, ProductPickerForm
{
    PickerProbe()
    {
        setObjectName(QStringLiteral("FmCurrency"));
        (new QTableWidget(this))->setObjectName(QStringLiteral("SG_Main"));
    }
    QTableWidget *lineGrid() override { return findChild<QTableWidget *>(QStringLiteral("SG_Main")); }
};

// Registered under the picker's window name (the registry is cleared by the
// test's cleanup).
inline void registerPickerProbe()
{
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmCurrency"),
                                             [](QWidget *) -> QWidget * { return new PickerProbe; });
}

// The gestures of the table rows: "button", "on a line" (a shown cell of the
// grid's last row) or "beside the lines"; false when the gesture could not be
// given.
inline bool addProducts(ProductLineFrame *frame, const QString &gesture)
{
    QTableWidget *grid = frame->grid();
    if (gesture == QLatin1String("button")) {
        QTest::mouseClick(frame->findChild<QToolButton *>(QStringLiteral("SBtn_AddPro")), Qt::LeftButton);
        return true;
    }
    if (gesture == QLatin1String("on a line")) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QRect cell = grid->visualRect(grid->model()->index(grid->rowCount() - 1, c));
            if (cell.isValid() && grid->viewport()->rect().contains(cell.center())) {
                ListGestures::doubleClickAt(grid->viewport(), cell.center());
                return true;
            }
        }
        return false;
    }
    return ListGestures::doubleClickEmpty(grid);
}

} // namespace ProductGridGestures
