// Windows destroyed while shown, with a cell of one of their grids being
// edited in place: the window goes without a crash, and what was typed is
// written nowhere, neither into the grids nor into the database.
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>
#include <arrangementpage.h>
#include <combinedsearchdialog.h>
#include <coremodules.h>
#include <customtitlesdialog.h>
#include <dbsnapshot.h>
#include <editortest.h>
#include <listgestures.h>
#include <personalcalendarwindow.h>
#include <productlineframe.h>
#include <productpicker.h>
#include <productsearch.h>
#include <salesbilleditor.h>
#include <saleswindows.h>
#include <session.h>
#include <shippedwindows.h>
#include <sqlquery.h>
#include <windowregistry.h>

namespace {

// The widget holding the focus, when it is a cell's editor of grid: the
// view's own or a box laid over its viewport.
QWidget *cellEditorOf(QTableWidget *grid)
{
    QWidget *f = QApplication::focusWidget();
    return f && grid->viewport()->isAncestorOf(f) ? f : nullptr;
}

// Clicks the cells of a grid's row one after another until one opens a
// cell editor; the editor, or nothing.
QWidget *clickUntilEditing(QTableWidget *grid, int row)
{
    for (int c = 0; c < grid->columnCount(); ++c) {
        const QRect cell = grid->visualRect(grid->model()->index(row, c));
        if (!cell.isValid() || !grid->viewport()->rect().contains(cell.center()))
            continue;
        ListGestures::clickAt(grid->viewport(), cell.center());
        if (QWidget *e = cellEditorOf(grid); e && e->isVisible())
            return e;
    }
    return nullptr;
}

bool activate(QWidget *w)
{
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

} // namespace

class TestCellEditorDropped : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

    // The window of the row, shown and active, with a cell editor open and
    // something typed into it; the grid edited is handed back.
    std::unique_ptr<QWidget> editing(const QString &window, QTableWidget **grid)
    {
        if (window == QLatin1String("custom titles")) {
            dbcheck::exec(QStringLiteral("INSERT INTO TllMyFiled_f (iID,iSerNo,sFieldName,sFieldNameAli,iNo,iCustomField) "
                                         "VALUES (9903100,9903,'sSelf1','自定义1',100,1)"));
            auto w = std::make_unique<CustomTitlesDialog>();
            w->ModuleNo = 9903;
            w->show();
            if (!activate(w.get()))
                return {};
            *grid = w->SG_Main;
            const QRect cell = w->SG_Main->visualItemRect(w->SG_Main->item(0, CustomTitlesDialog::NewColumn));
            ListGestures::doubleClickAt(w->SG_Main->viewport(), cell.center());
            return w;
        }
        if (window == QLatin1String("product picker")) {
            auto p = std::make_unique<ProductPicker>();
            // Stock comes in; one line picked before, in the classic grid.
            session().ExtendedLineMode = 0;
            p->ModuleNo = Module::StockIn;
            p->LineTable = QStringLiteral("tjInpoProLit");
            p->SourceTable = QStringLiteral("qvhproductinfo");
            QTableWidget *g = p->lineGrid();
            g->setColumnCount(16);
            g->setRowCount(5);
            const QStringList line = {"", "", "", "1", "CP251116-000001", "激光打印机", "A4黑白", "台", "1", "1180", "1180", "1180"};
            for (int c = 0; c < line.size(); ++c)
                g->setItem(4, c, new QTableWidgetItem(line.at(c)));
            p->LastRow = 4;
            p->show();
            if (!activate(p.get()))
                return {};
            *grid = g;
            clickUntilEditing(g, 4);
            return p;
        }
        if (window == QLatin1String("sales bill lines")) {
            SalesWindows::registerWindows();
            auto e = std::make_unique<SalesBillEditor>();
            e->ModuleNo = Module::SalesBill;
            e->RequestedModuleNo = Module::SalesBill;
            e->SortTypeNo = 6410;
            e->RecordId = 3;
            e->RightsText = QString(20, QLatin1Char('1'));
            e->rolesApplied();
            e->show();
            if (!activate(e.get()))
                return {};
            *grid = e->frame()->grid();
            clickUntilEditing(*grid, 1);
            return e;
        }
        if (window == QLatin1String("calendar legend")) {
            auto w = std::make_unique<PersonalCalendarWindow>();
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            w->resize(1100, 760);
            w->show();
            if (!activate(w.get()))
                return {};
            w->selectPage(PersonalCalendarWindow::Arrangements);
            ArrangementPage *page = w->arrangementPage;
            *grid = page->sgColor;
            // A click on the legend cell chosen before edits its caption (the
            // double click before it asks for a colour, cancelled here).
            run.modal->then([](QDialog *) { return int(QDialog::Rejected); });
            const QPoint cell = page->sgColor->visualItemRect(page->sgColor->item(0, 5)).center();
            ListGestures::doubleClickAt(page->sgColor->viewport(), cell);
            ListGestures::clickAt(page->sgColor->viewport(), cell);
            return w;
        }
        if (window == QLatin1String("combined search")) {
            auto d = std::make_unique<CombinedSearchDialog>();
            d->ModuleNo = Module::Customer;
            d->show();
            if (!activate(d.get()))
                return {};
            *grid = d->SG_Main;
            // A click on a condition's row lays its boxes over it; the value
            // is typed into its box.
            ListGestures::clickAt(d->SG_Main->viewport(), d->SG_Main->visualRect(d->SG_Main->model()->index(0, 2)).center());
            QWidget *value = d->CbB_SearchTxt;
            ListGestures::clickAt(value, QPoint(8, value->height() / 2));
            return d;
        }
        return {};
    }

private slots:
    void init()
    {
        registerShippedWindows();
        QVERIFY(run.start());
        session().QuantityFormat = QStringLiteral("0");
        session().MoneyFormat = QStringLiteral("0.00");
        for (auto &s : session().ProductLineColumns.Switches)
            s = 1;
    }
    void cleanup() { run.stop(); }

    void destroyedWhileEditing_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("custom titles") << "custom titles";          // the grid's own editor
        QTest::newRow("product picker") << "product picker";        // boxes laid over the lines
        QTest::newRow("sales bill lines") << "sales bill lines";    // a line document's frame
        QTest::newRow("combined search") << "combined search";      // a condition's value box
        QTest::newRow("calendar legend") << "calendar legend";      // a category's caption
    }
    void destroyedWhileEditing()
    {
        QFETCH(QString, window);
        QTableWidget *grid = nullptr;
        std::unique_ptr<QWidget> w = editing(window, &grid);
        QVERIFY(w && grid);
        QWidget *editor = cellEditorOf(grid);
        QVERIFY2(editor && editor->isVisible(), "no cell editor open");
        QTest::keyClicks(editor, QStringLiteral("7"));
        const QStringList stored = dbcheck::wholeDatabase();
        int writes = 0;
        for (QAbstractItemView *view : w->findChildren<QAbstractItemView *>()) {
            if (view->model())
                connect(view->model(), &QAbstractItemModel::dataChanged, this, [&writes] { ++writes; });
        }
        w.reset();
        QCoreApplication::processEvents();
        QCOMPARE(writes, 0);
        QCOMPARE(dbcheck::wholeDatabase(), stored);
    }
};

QTEST_MAIN(TestCellEditorDropped)
#include "tst_celleditordropped.moc"
