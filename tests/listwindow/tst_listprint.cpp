// Printing and exporting the module list window in each display style, the
// related grid's print and the plain-text print window.
#include "listwindowfixture.h"
#include "modalscript.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrintDialog>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <coremodules.h>
#include <shippedwindows.h>
#include <listprintexport.h>
#include <listprinttab.h>
#include <listrowsmodel.h>
#include <reportpreview.h>
#include <reportpreviewdialog.h>
#include <reportpreviewview.h>
#include <reportrenderer.h>
#include <rightsstring.h>
#include <shellopener.h>
#include <singlewindows.h>
#include <pdftext.h>
#include <testenv.h>
#include <textprintwindow.h>
#include <workbookreader.h>
#include <usersettings.h>
#include <windowopeners.h>

using namespace ListWindowFixture;

namespace {
// Every right, and every record (position 5 would limit the list to the
// user's own records).
const QString AllRights = QStringLiteral("11110111111111111111111111");

// The position counts from 1, as rights are numbered, so rightsWithout(15) clears index 14 of the
// string. It works on a copy and leaves AllRights as it is. The position must lie within the
// string.
QString rightsWithout(int position)
{
    QString r = AllRights;
    r[position - 1] = QLatin1Char('0');
    return r;
}

// What the preview showed: its toolbar actions and page count.
struct SeenPreview
{
    QStringList actions;
    int pages = -1;
    QString lookName;   // saved as a picture under this name when set
};

// Gives a script step that reads the open preview and then rejects it, which lets the blocked
// print call return. The step holds a reference to seen, so seen has to outlive the script that
// runs it; the tests declare it before the ModalScript for that reason.
ModalScript::Step lookAtPreview(SeenPreview &seen)
{
    return [&seen](QDialog *d) {
        // The object names are taken, not the texts, because the tests compare them with the
        // action names ReportPreviewDialog declares.
        for (QAction *a : d->findChild<QToolBar *>()->actions())
            seen.actions << a->objectName();
        auto *w = d->findChild<ReportPreviewView *>();
        seen.pages = w->pageCount();
        if (!seen.lookName.isEmpty())
            TestEnv::lookAt(d, seen.lookName);
        return int(QDialog::Rejected);
    };
}

int columnNamed(ListRowsModel *m, const QString &name)
{
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->columnName(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}
} // namespace

// Each test gets its own environment, database and login from init. Printing and exporting open
// modal dialogs that would block the test, so a ModalScript is set up beforehand: its steps run in
// the order they were queued, one for each dialog, and script.seen keeps the dialogs' names.
// Message boxes are recorded by env->dialogs instead. Most checks come in pairs: the report as
// built by the program, and what a dialog, a workbook or a PDF made from it then holds.
class TestListPrint : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;
    // Addresses the program asked to have opened; the handler set in init collects them here so
    // that nothing is started on the desktop.
    QList<QUrl> opened;

private slots:
    // Qt Test runs this before each test function and again before each data row, so changes to
    // rows, rights or settings made by one row are not carried on in the fixture members. The
    // program has to be started before the login, and the session values and rights are set on top
    // of that login.
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        // Which lists are of partners is what the customers folder declares.
        registerShippedRoutes();
        env->loginAdmin();
        session().CurrentUserGroupNo = 1;
        // The printed footers are expected to carry this text: after the user's own footer text in
        // the db grid and the related grid, and before the page number in the other two styles.
        session().ReportFooterText = QStringLiteral("某某公司");
        grant(6061, AllRights);
        opened.clear();
        ShellOpener::setHandler([this](const QUrl &u) {
            opened << u;
            return true;
        });
    }
    // The order matters: the opener's handler, which captures this object, is taken out first,
    // then the shared windows go while the environment they were opened in still exists, and the
    // environment is deleted last.
    void cleanup()
    {
        ShellOpener::setHandler({});
        SingleWindows::clear();
        delete env;
        env = nullptr;
    }

    // The dialogs column is the exact sequence expected: the db grid goes straight to the preview,
    // the other two styles ask for the page setup first.
    void printEachStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("dialogs");
        QTest::newRow("db grid") << 0 << QStringList{QStringLiteral("ReportPreview")};
        QTest::newRow("fixed-column grid") << 1 << QStringList{QStringLiteral("ReportPageSetup"), QStringLiteral("ReportPreview")};
        QTest::newRow("list view") << 2 << QStringList{QStringLiteral("ReportPageSetup"), QStringLiteral("ReportPreview")};
    }
    // Builds the report directly with listReport, checks its parts, then runs the real command and
    // compares the preview's page count with a separate layout of the same report. Last it writes
    // the report as a PDF and reads the text back.
    void printEachStyle()
    {
        QFETCH(int, style);
        QFETCH(QStringList, dialogs);
        // A name with characters outside the Basic Multilingual Plane.
        const QString rare = QStringLiteral("𠮷野家 表情😀 公司111");
        // Changing every third customer spreads the name through the list, so it also falls within
        // the 50 rows that the paged styles print. It must happen before the window is opened and
        // loads its rows.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sName=:n WHERE iID % 3 = 0"), {{QStringLiteral("n"), rare}}));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, style));
        showAll(w.get());
        ListPrintTab *tab = w->Printing->TabS_Print;
        tab->Edt_PrintSet_PageHead->setText(QStringLiteral("页眉文字"));
        tab->Edt_PrintSet_PageFoot->setText(QStringLiteral("页脚文字"));
        // The arguments are the places of title, page header and page footer, in that order. Three
        // different values are used so that a mix-up between them would show in the checks for
        // style 0.
        tab->setPlaces(ReportDocument::Right, ReportDocument::Centre, ReportDocument::Left);
        const QString caption = w->printCaption();
        QVERIFY(caption.startsWith(QStringLiteral("所有客户[客户单位]")));

        const ReportDocument doc = w->Printing->listReport();
        if (style == 0) {
            QCOMPARE(doc.ReportTitle, QStringLiteral("客户单位-[打印]"));
            QCOMPARE(doc.Title.text, caption);
            QCOMPARE(doc.Title.place, ReportDocument::Right);
            QCOMPARE(doc.PageHeader.text, QStringLiteral("页眉文字"));
            QCOMPARE(doc.PageHeader.place, ReportDocument::Centre);
            // The footer joins the text from the tab and the session's footer text with two
            // spaces. With no text of one's own the two spaces still lead, as relatedGridPrint
            // expects.
            QCOMPARE(doc.PageFooter.text, QStringLiteral("页脚文字  某某公司"));
            QCOMPARE(doc.PageFooter.place, ReportDocument::Left);
            QVERIFY(!doc.PageNumbers);
            QCOMPARE(doc.RowNumberTitle, QStringLiteral("序号"));
            QCOMPARE(doc.rowCount(), 360);   // every row, not only those scrolled to
        } else {
            // The texts and places set on the tab don't reach these two styles: the caption
            // becomes the page header, the title stays empty, and header and footer are both
            // centred.
            QCOMPARE(doc.ReportTitle, QStringLiteral("打印"));
            QVERIFY(doc.Title.text.isEmpty());
            QCOMPARE(doc.PageHeader.text, caption);
            QCOMPARE(doc.PageHeader.place, ReportDocument::Centre);
            // The page number is worked into the footer for the page asked for, so footerText(2)
            // ends in 第2页.
            QCOMPARE(doc.footerText(2), QStringLiteral("某某公司 第2页"));
            QCOMPARE(doc.PageFooter.place, ReportDocument::Centre);
            QCOMPARE(doc.rowCount(), 50);   // the page shown
            // The fixed-column grid numbers its rows itself.
            QCOMPARE(doc.RowNumberTitle, style == 1 ? QString() : QStringLiteral("No"));
            if (style == 1)
                QCOMPARE(doc.Headers.first(), QStringLiteral("No"));
        }
        QVERIFY(doc.Headers.contains(QStringLiteral("客户名称")) || doc.Headers.size() > 2);

        SeenPreview seen;
        seen.lookName = QStringLiteral("list_preview%1").arg(style);
        ModalScript script;
        // The db grid opens no page setup. An answer queued for it would be used up by the
        // preview, and lookAtPreview would never get to see the dialog.
        if (style != 0)
            script.answer(QDialog::Accepted);
        script.then(lookAtPreview(seen));
        // This returns once the dialogs are closed, so the whole script has to be queued before
        // the call.
        w->Printing->PrintList();
        QCOMPARE(script.seen, dialogs);
        ReportRenderer r(doc);
        // layout() gives the number of pages, here for the document built before the command ran;
        // equal counts show that the preview was given a report of the same length.
        QCOMPARE(seen.pages, r.layout());
        QVERIFY(seen.actions.contains(QLatin1String(ReportPreviewDialog::ExportActionName)));
        if (style == 0) {
            // Printing the db grid leaves the settings panel open at its print tab. isHidden reads
            // the widget's own flag and so doesn't depend on the window being on the screen, as
            // isVisible would.
            QVERIFY(!w->Pnl_Right->isHidden());
            QVERIFY(!tab->isHidden());
            QVERIFY(w->Pnl_CenterTop->isHidden());
        }
        // Every character printed extracts as itself.
        const QString pdf = env->root() + QStringLiteral("/list_style%1.pdf").arg(style);
        QVERIFY(ReportRenderer::writePdf(doc, pdf));
        const QString text = PdfText::read(pdf);
        // The name is looked for by its first three characters, which start with one that takes
        // two UTF-16 units; wrongCharacters then goes through the full name, the emoji included.
        // On failure the start of the extracted text is shown.
        QVERIFY2(text.contains(QStringLiteral("𠮷野家")), qPrintable(text.left(400)));
        const QString wrong = PdfText::wrongCharacters(rare, text);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("not extracted as printed: ") + wrong));
        // Keeps a copy for looking at by eye when the variable names a folder. QFile::copy doesn't
        // overwrite, so a copy from an earlier run stays there.
        if (qEnvironmentVariableIsSet("QUENDA_LOOK_DIR"))
            QFile::copy(pdf, qEnvironmentVariable("QUENDA_LOOK_DIR") + QStringLiteral("/list_style%1.pdf").arg(style));
    }

    // Follows the caption from the list to the box in the settings panel in both orders: list
    // first and panel second, then with the panel already open.
    void captionBoxShowsTheListsCaption()
    {
        // Set while the settings panel is closed, the caption is in its box
        // once the panel opens; with the panel open, the next list's goes in
        // at once.
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        // The check below uses isVisible, which is true only when the window itself is shown as
        // well, so the window is shown and waited for.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        showAll(w.get());
        QVERIFY(w->Pnl_Right->isHidden());
        w->TBtn_Print->menu()->findChild<QAction *>(QStringLiteral("MMN_PE_PrintSET"))->trigger();
        QVERIFY(w->Mm_PrSetCapt->isVisible());
        QVERIFY2(w->Mm_PrSetCapt->toPlainText().startsWith(QStringLiteral("所有客户[客户单位]\n制表人:")),
                 qPrintable(w->Mm_PrSetCapt->toPlainText()));
        QTreeWidgetItem *category = w->TV_Left->topLevelItem(0)->child(0);
        QVERIFY(category);
        w->TV_Left->setCurrentItem(category);
        // Selecting the node and filtering by it are separate steps here; the caption is expected
        // to start with the text of the node selected, followed by the module's name in brackets.
        w->FilterByCategory();
        QVERIFY2(w->Mm_PrSetCapt->toPlainText().startsWith(category->text(0) + QStringLiteral("[客户单位]\n")),
                 qPrintable(w->Mm_PrSetCapt->toPlainText()));
        QCOMPARE(w->printCaption(), w->Mm_PrSetCapt->toPlainText());
    }

    // Sets off each command by its own action or button and counts the dialogs that follow, which
    // proves that the command is connected without printing or saving anything.
    void commandsReachPrintAndExport()
    {
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 2));
        showAll(w.get());
        ModalScript script;   // every dialog is cancelled
        QStringList &seen = script.seen;
        QMenu *menu = w->TBtn_Print->menu();
        auto action = [&](const char *name) { return menu->findChild<QAction *>(QLatin1String(name)); };
        QVERIFY(action("MMN_PE_PrintList") && action("MMN_PE_Export") && action("MMN_PE_PrintSET"));
        QCOMPARE(action("MMN_PE_PrintList")->text(), QStringLiteral("打印(并可另存Excel)"));
        action("MMN_PE_PrintList")->trigger();
        w->findChild<QToolButton *>(QStringLiteral("SBtn_PrintList"))->click();
        w->PMN_MainList->findChild<QAction *>(QStringLiteral("PMN_MainList_Print"))->trigger();
        w->Printing->TabS_Print->SBtn_PrintDBList->click();
        // Four commands, four previews. The previews are counted by name because this style also
        // asks for the page setup, and cancelling that doesn't keep the preview from opening.
        QCOMPARE(seen.count(QStringLiteral("ReportPreview")), 4);
        // seen is a reference to the script's own list, so clearing it starts the count afresh for
        // the export commands.
        seen.clear();
        action("MMN_PE_Export")->trigger();
        w->TBtn_Export->click();
        w->findChild<QToolButton *>(QStringLiteral("SBtn_ExportListText"))->click();
        // The list view's export asks twice (the second time "未命名").
        QCOMPARE(seen.count(QStringLiteral("SaveDialog1")), 6);
        // The command switches the panel over, so the state before is noted and the opposite
        // expected, whichever it was.
        const bool before = w->Pnl_Right->isHidden();
        action("MMN_PE_PrintSET")->trigger();
        QCOMPARE(w->Pnl_Right->isHidden(), !before);
    }

    // Position 14 is the right to print and 15 the right to export. Without 15 the preview still
    // opens but lacks its save and export actions; without 14 there is no preview at all, only a
    // refusal.
    void rightsDecidePrintAndPreview_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<bool>("full");
        QTest::newRow("all") << AllRights << true << true;
        QTest::newRow("no export right") << rightsWithout(15) << true << false;
        QTest::newRow("no print right") << rightsWithout(14) << false << false;
    }
    void rightsDecidePrintAndPreview()
    {
        QFETCH(QString, rights);
        QFETCH(bool, printed);
        QFETCH(bool, full);
        grant(6061, rights);
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 0));
        showAll(w.get());
        // Drops messages recorded while the window was opened, so that the count below covers
        // PrintList alone.
        env->dialogs.clear();
        SeenPreview seen;
        ModalScript script;
        script.then(lookAtPreview(seen));
        w->Printing->PrintList();
        // Style 0 asks for no page setup, so a permitted print shows exactly one dialog. A refused
        // one shows none and gives one message instead.
        QCOMPARE(script.seen.size(), printed ? 1 : 0);
        QCOMPARE(env->dialogs.calls().size(), printed ? 0 : 1);
        if (!printed) {
            QCOMPARE(env->dialogs.lastText(), RightsString::refusalMessage(RightsString::Print));
            return;
        }
        QCOMPARE(seen.actions.contains(QLatin1String(ReportPreviewDialog::SaveActionName)), full);
        QCOMPARE(seen.actions.contains(QLatin1String(ReportPreviewDialog::ExportActionName)), full);
    }

    // The db grid exports all 360 customers, the two paged styles the 50 rows of the page shown.
    void exportEachStyle_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("rows");
        QTest::newRow("db grid: every row") << 0 << 360;
        QTest::newRow("fixed-column grid: the page") << 1 << 50;
        QTest::newRow("list view: the page") << 2 << 50;
    }
    // Exports through the file dialog, then opens the workbook and checks its size and the type of
    // two columns: a phone number must stay text and an amount must be a number.
    void exportEachStyle()
    {
        QFETCH(int, style);
        QFETCH(int, rows);
        // All rows get the same values, so the first data row can be checked whatever the sort
        // order. The phone number starts with a zero, which would be lost if it were written as a
        // number.
        SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sPhone='0101234', fmarkmoney=1234.5"));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, style));
        showAll(w.get());
        QCOMPARE(w->Printing->exportName(), QStringLiteral("所有客户"));
        const QString path = env->root() + QStringLiteral("/导出%1.xlsx").arg(style);
        QString proposed;
        ModalScript script;
        // Notes the name the dialog proposes before choosing another path; after selectFile the
        // proposal could no longer be read.
        script.then([&](QDialog *d) {
            proposed = QFileInfo(static_cast<QFileDialog *>(d)->selectedFiles().value(0)).fileName();
            static_cast<QFileDialog *>(d)->selectFile(path);
            return int(QDialog::Accepted);
        });
        // Answers the question whether to open the workbook. It is queued ahead because the
        // question comes up inside ExportList.
        env->dialogs.answerNext(DialogCall::Yes);
        w->Printing->ExportList();
        QCOMPARE(proposed, QStringLiteral("所有客户.xlsx"));
        // Every style says where the workbook went before it is opened.
        QCOMPARE(env->dialogs.lastText(),
                 QStringLiteral("成功保存到\"%1\"，是否要打开来看？").arg(QDir::toNativeSeparators(path)));
        // Yes leads to one address being handed to the handler from init.
        QCOMPARE(opened.size(), 1);
        WorkbookReader r;
        QVERIFY2(r.read(path), qPrintable(r.errorString()));
        // One row more than the data, for the titles: 361 for the db grid and 51 for a page.
        QCOMPARE(r.sheets()[0].rowCount(), rows + 1);
        const QList<QVariant> titles = r.sheets()[0].row(0, WorkbookReader::MaxColumns);
        // The sheet shows the columns' display titles, so each title is matched to sFieldNameAli
        // first and the column then recognised by its field name. -1 means that the column isn't
        // in the sheet.
        int phone = -1, money = -1;
        for (int c = 0; c < titles.size(); ++c) {
            const QList<ListColumn> cols = w->checkedColumns();
            for (const ListColumn &lc : cols)
                if (lc.sFieldNameAli == titles[c].toString()) {
                    if (lc.sFieldName.compare(QLatin1String("sPhone"), Qt::CaseInsensitive) == 0)
                        phone = c;
                    if (lc.sFieldName.compare(QLatin1String("fmarkmoney"), Qt::CaseInsensitive) == 0)
                        money = c;
                }
        }
        if (phone >= 0)
            QCOMPARE(r.cell(0, 1, phone), QVariant(QStringLiteral("0101234")));   // keeps its zero
        if (money >= 0)
            QCOMPARE(r.cell(0, 1, money), QVariant(1234.5));   // a number
        // Either column may be missing from a style's sheet and its check is then skipped; this
        // makes sure that at least one of them was really compared.
        QVERIFY(phone >= 0 || money >= 0);
    }

    // With no rows the export ends before the file dialog and without any message. With no node
    // selected, the proposed name falls back to the module's name followed by 未命名.
    void emptyDbGridExportsNothing()
    {
        SqlQuery::run(QStringLiteral("DELETE FROM tlcustomercom"));
        std::unique_ptr<ModuleListWindow> w(openModule(6061, 6061, 0));
        showAll(w.get());
        ModalScript script;
        w->TV_Left->setCurrentItem(nullptr);
        QCOMPARE(w->Printing->exportName(), QStringLiteral("客户单位未命名"));
        w->Printing->ExportList();
        QVERIFY(script.seen.isEmpty());
        QVERIFY(env->dialogs.calls().isEmpty());
    }

    // The first row has the export right but not the print right: exporting is offered in the
    // preview, so it doesn't help when printing itself is refused.
    void relatedGridPrint_data()
    {
        QTest::addColumn<int>("iPrint");
        QTest::addColumn<int>("iExport");
        QTest::newRow("no print right") << 0 << 1;
        QTest::newRow("print, no export") << 1 << 0;
        QTest::newRow("print and export") << 1 << 1;
    }
    void relatedGridPrint()
    {
        QFETCH(int, iPrint);
        QFETCH(int, iExport);
        // The user's name is printed at the end of the footer, after 制表人.
        session().CurrentUserDbName = QStringLiteral("张明");
        // The cells are left empty, since the report's texts, its row count and the dialogs are
        // what is checked.
        QStandardItemModel model(3, 2);
        model.setHorizontalHeaderLabels({QStringLiteral("联系人"), QStringLiteral("电话")});
        QTableView grid;
        grid.setModel(&model);
        const ReportDocument doc = ListPrintExport::relatedGridReport(&grid, QStringLiteral("联系人"));
        // The db grid's report puts the module's name before the dash; here nothing precedes it.
        QCOMPARE(doc.ReportTitle, QStringLiteral("-[打印]"));
        QCOMPARE(doc.Title.text, QStringLiteral("联系人"));
        QCOMPARE(doc.PageFooter.text, QStringLiteral("  某某公司  打印日期：") + QDate::currentDate().toString("yyyy-MM-dd")
                                          + QStringLiteral(" 制表人:张明"));
        QCOMPARE(doc.rowCount(), 3);
        SeenPreview seen;
        ModalScript script;
        script.then(lookAtPreview(seen));
        ListPrintExport::PrintRelatedGrid(&grid, QStringLiteral("联系人"), iPrint, iExport, nullptr);
        if (!iPrint) {
            QVERIFY(script.seen.isEmpty());
            QCOMPARE(env->dialogs.lastText(),
                     QStringLiteral("您没有被授予打印此记录的权限\r，请先到辅助系统之[系统用户授权]模块授权后再使用"));
            return;
        }
        QCOMPARE(seen.actions.contains(QLatin1String(ReportPreviewDialog::ExportActionName)), iExport == 1);
    }

    // The list goes to the shared text window as lines of cells divided by tabs, titles first. The
    // hidden column is left out of titles and rows alike, an empty last cell still leaves its tab
    // (乙 and a tab), and no line break follows the last row.
    void listExportedAsText()
    {
        registerGenericWindows();
        QTreeWidget lv;
        lv.setHeaderLabels({QStringLiteral("名称"), QStringLiteral("隐藏"), QStringLiteral("数量")});
        lv.setColumnHidden(1, true);
        new QTreeWidgetItem(&lv, {QStringLiteral("甲"), QStringLiteral("x"), QStringLiteral("3")});
        new QTreeWidgetItem(&lv, {QStringLiteral("乙"), QStringLiteral("y"), QString()});
        ListPrintExport::ExportListText(&lv);
        auto *w = qobject_cast<TextPrintWindow *>(SingleWindows::find(QStringLiteral("TFmLVDatePrint")));
        QVERIFY(w);
        QCOMPARE(w->REM_Date->toPlainText(), QStringLiteral("名称\t数量\n甲\t3\n乙\t"));
    }

    // ---- the plain-text print window ----

    void textWindowReplacesRecipients_data()
    {
        QTest::addColumn<bool>("onlyEmpty");
        QTest::addColumn<QStringList>("recipients");   // of the three blocks after 替换
        QTest::newRow("every recipient") << false << QStringList{"        王经理", "        王经理", "        王经理"};
        QTest::newRow("only empty ones") << true << QStringList{"    张三", "        王经理", "    李四"};
    }
    void textWindowReplacesRecipients()
    {
        QFETCH(bool, onlyEmpty);
        QFETCH(QStringList, recipients);
        auto *w = new TextPrintWindow;
        // rolesApplied decides by the module number which panel to show, so the number is set
        // first: customers get the replace panel, the sales bill its own.
        w->RequestedModuleNo = 6061;
        w->rolesApplied();
        QVERIFY(!w->Pnl_Replace->isHidden());
        QVERIFY(w->Pnl_SaleBill->isHidden());
        QString text;   // the first line stays empty, as the window starts
        const QStringList names = {QStringLiteral("    张三"), QStringLiteral("   "), QStringLiteral("    李四")};
        for (const QString &n : names)
            text += QStringLiteral("\n    公司\n    地址\n    邮编\n    电话\n") + n + QStringLiteral("\n\n------\n");
        w->REM_Date->setPlainText(text);
        w->ChB_OnlyEmpty->setChecked(onlyEmpty);
        w->Edt_Replace->setText(QStringLiteral("王经理"));
        // Return in the edit box starts the replacement, so the key's connection is tested along
        // with it.
        QTest::keyClick(w->Edt_Replace, Qt::Key_Return);
        const QStringList lines = w->REM_Date->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 25);
        for (int b = 0; b < 3; ++b) {
            QCOMPARE(lines[5 + 8 * b], recipients[b]);
            QCOMPARE(lines[4 + 8 * b], QStringLiteral("    电话"));
        }
        // Four lines or fewer stay as they are.
        w->REM_Date->setPlainText(QStringLiteral("a\nb\nc\n"));
        w->ReplaceRecipients();
        QCOMPARE(w->REM_Date->toPlainText(), QStringLiteral("a\nb\nc\n"));
        delete w;
    }

    // The ending is compared with its case: 列表.TXT doesn't count as having .txt and is written as
    // 列表.TXT.txt.
    void textWindowSavesTxt_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("txt") << "列表.txt" << "列表.txt";
        QTest::newRow("capitals get .txt") << "列表.TXT" << "列表.TXT.txt";
        QTest::newRow("no extension") << "列表" << "列表.txt";
    }
    void textWindowSavesTxt()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        TextPrintWindow w;
        // The window lives on the stack, so it must not be deleted by Qt when it closes.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.REM_Date->setPlainText(QStringLiteral("第一行\n第二行"));
        QString proposed;
        ModalScript script;
        script.then([&](QDialog *d) {
            auto *fd = static_cast<QFileDialog *>(d);
            proposed = QFileInfo(fd->selectedFiles().value(0)).fileName();
            // With the dialog's own suffix taken away the dialog adds nothing, so an added .txt
            // can only come from SaveText.
            fd->setDefaultSuffix(QString());
            fd->selectFile(env->root() + QLatin1Char('/') + chosen);
            return int(QDialog::Accepted);
        });
        QVERIFY(w.SaveText());
        QCOMPARE(proposed, QStringLiteral("数据打印.txt"));
        QFile f(env->root() + QLatin1Char('/') + written);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is opened without the text flag, so the line ends are seen as written: a
        // carriage return and line feed after each line, the last one included.
        QCOMPARE(QString::fromUtf8(f.readAll()), QStringLiteral("第一行\r\n第二行\r\n"));
    }

    // Prints through the real button and print dialog into a PDF and reads the text back, to show
    // that Chinese text and rare characters are still text in the printout.
    void textWindowPrintsItsText()
    {
        TextPrintWindow w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        const QString text = QStringLiteral("第1页 客户文件 制表人 日期 银行");
        // Every character prints as text that reads back as itself.
        const QStringList lines = PdfText::gb2312Lines(40);
        // Names outside the Basic Multilingual Plane too.
        const QString rare = QStringLiteral("𠮷野家 表情😀 公司111");
        w.REM_Date->setPlainText(text + QStringLiteral("\nXS-261213-000005\n") + lines.join(QLatin1Char('\n')) + QLatin1Char('\n') + rare);
        const QString pdf = env->root() + QStringLiteral("/文本.pdf");
        ModalScript script;
        script.then([&](QDialog *d) {
            // A file name ending in .pdf makes QPrinter write a PDF instead of using a printer.
            qobject_cast<QPrintDialog *>(d)->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        w.findChild<QToolButton *>(QStringLiteral("SBtn_Print"))->click();
        QCOMPARE(script.seen, QStringList{QStringLiteral("PrintDialog1")});
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("%PDF"));
        // (followed by the page number the printout adds)
        const QString out = PdfText::read(pdf).simplified();
        QVERIFY2(out.startsWith(text + QStringLiteral(" XS-261213-000005")), qPrintable(out.left(200)));
        const QString wrong = PdfText::wrongCharacters(lines.join(QString()) + rare, out);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("not extracted as printed: ") + wrong));
        QVERIFY2(out.contains(rare), qPrintable(out.right(200)));
    }

    void textWindowFontSizeAndSettings()
    {
        // Both settings are written before the window is made, since it takes its font size from
        // them when it is constructed.
        UserSettings::write(QStringLiteral("prtxtfs"), QStringLiteral("14"));
        UserSettings::write(QStringLiteral("prtxtsalebillinfo"), QStringLiteral("谢谢惠顾"));
        TextPrintWindow w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(w.SEdt_FontSize->value(), 14);
        QCOMPARE(w.REM_Date->font().pointSize(), 14);
        // A change in the spin box reaches both the text's font and the stored setting at once,
        // with no save button involved.
        w.SEdt_FontSize->setValue(11);
        QCOMPARE(w.REM_Date->font().pointSize(), 11);
        QCOMPARE(UserSettings::read(QStringLiteral("prtxtfs")), QStringLiteral("11"));
        // Text that isn't a number gives the size 9.
        w.SetFontSize(QStringLiteral("abc"));
        QCOMPARE(w.REM_Date->font().pointSize(), 9);
        w.RequestedModuleNo = Module::SalesBill;
        w.rolesApplied();
        QVERIFY(!w.Pnl_SaleBill->isHidden());
        QVERIFY(w.Pnl_Replace->isHidden());
        QCOMPARE(w.Edt_SaleBillInfo->text(), QStringLiteral("谢谢惠顾"));
        w.Edt_SaleBillInfo->setText(QStringLiteral("欢迎再来"));
        // The text for the sales bill, unlike the font size, is saved here through the button.
        w.SBtn_SaveSet->click();
        QCOMPARE(UserSettings::read(QStringLiteral("prtxtsalebillinfo")), QStringLiteral("欢迎再来"));
        w.REM_Date->setPlainText(QStringLiteral("复制这段"));
        // The copy follows a select-all, so that the clipboard can be compared with the whole
        // text.
        w.SBtn_SelectAll->click();
        w.SBtn_Copy->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("复制这段"));
    }

    // Two calls must share one window: the second adds its title and text, each on a line of its
    // own, below what is there. Closing the window must free it and take it out of SingleWindows.
    void textWindowIsSharedAndFreedOnClose()
    {
        registerGenericWindows();
        WindowOpeners::showTextPrint(QString(), 0, QStringLiteral("第一份"));
        // A QPointer becomes null when its widget is destroyed, so the test can see the window go
        // without touching freed memory.
        QPointer<QWidget> first = SingleWindows::find(QStringLiteral("TFmLVDatePrint"));
        QVERIFY(first);
        // With an empty title the window keeps its standard caption, and no title line is put
        // before the text.
        QCOMPARE(first->windowTitle(), QStringLiteral("数据打印"));
        QCOMPARE(first->size(), QSize(800, 600));
        WindowOpeners::showTextPrint(QStringLiteral("标题"), 1, QStringLiteral("第二份"));
        QCOMPARE(SingleWindows::find(QStringLiteral("TFmLVDatePrint")), first.data());
        auto *print = qobject_cast<TextPrintWindow *>(first.data());
        QCOMPARE(print->REM_Date->toPlainText(), QStringLiteral("第一份\n标题\n第二份"));
        QVERIFY(TestEnv::lookAt(first, QStringLiteral("text_print")));
        print->SBtn_Close->click();
        // Deletion on close is left to the event loop, so this check keeps processing events until
        // the pointer is null or the time runs out.
        QTRY_VERIFY(first.isNull());
        QVERIFY(!SingleWindows::find(QStringLiteral("TFmLVDatePrint")));
    }
};

QTEST_MAIN(TestListPrint)
#include "tst_listprint.moc"
