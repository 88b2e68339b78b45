// Every related tab of every module, as the shipped data relates them: a
// click on its "新增" button and a double click on one of its rows open the
// editor that the related module's own list opens, never the notice that the
// function is missing.
#include "listwindowfixture.h"

#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <listgestures.h>
#include <QToolButton>
#include <editorroute.h>
#include <editortest.h>
#include <formlauncher.h>
#include <moduledispatcher.h>
#include <moduletraitsregistry.h>
#include <moduleviews.h>
#include <modalrunner.h>
#include <listrowsmodel.h>
#include <relatedrecordspanel.h>
#include <relatedtabs.h>
#include <shippedwindows.h>
#include <testenv.h>
#include <windowregistry.h>

using namespace ListWindowFixture;

namespace {
// What one modal run showed: the editor's class and the record it opened.
struct Opened
{
    QString editor;
    int recordId = -2;
};

// The class of the editor that the module's own records open in.
QString editorOf(int moduleNo)
{
    const EditorRoute *route = WindowRegistry::instance().route(moduleNo);
    const bool own = route && FormLauncher::hasEditor(moduleNo, route->Editor);
    std::unique_ptr<QWidget> w(own ? FormLauncher::createEditor(moduleNo, route->Editor)
                                   : FormLauncher::create(ModuleDispatcher::GenericEditWindow));
    return QString::fromLatin1(w->metaObject()->className());
}

// The modules whose lists show related tabs: those of the relations table
// and the personal views with fixed tabs.
QList<QPair<int, int>> listsWithTabs()
{
    QList<QPair<int, int>> lists;
    SqlQuery q(QStringLiteral("SELECT DISTINCT a.iPKSerNo FROM TllTableReTable AS a, TllMyTable_f AS b "
                              "WHERE b.iSerNo=a.iPKSerNo ORDER BY a.iPKSerNo"));
    if (!q.open())
        return lists;
    while (q.next())
        lists << qMakePair(q.integer(QStringLiteral("iPKSerNo")), q.integer(QStringLiteral("iPKSerNo")));
    for (const ModuleView &v : ModuleViews::all())
        if (!ModuleTraitsRegistry::get(v.ViewNo).List.ViewTabs.isEmpty())
            lists << qMakePair(v.ViewNo, v.BaseNo);
    return lists;
}
} // namespace

class TestRelatedOpen : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    QList<Opened> opened;

private slots:
    void init()
    {
        registerShippedWindows();
        QVERIFY(run.start());
        session().CurrentUserGroupNo = 1;
        // Each editor is closed at once; what it was is kept.
        ModalRunner::setRunner([this](QDialog *d) {
            const ModuleForm *f = dynamic_cast<ModuleForm *>(d);
            opened << Opened{QString::fromLatin1(d->metaObject()->className()), f ? f->RecordId : -2};
            return int(QDialog::Rejected);
        });
    }
    void cleanup() { run.stop(); }

    void everyTabOpensItsRecords()
    {
        const QList<QPair<int, int>> lists = listsWithTabs();
        QVERIFY(lists.size() >= 20);
        QStringList wrong;
        int tried = 0;
        for (const auto &[requested, base] : lists) {
            std::unique_ptr<ModuleListWindow> w(openModule(requested, base, 0));
            w->show();
            showAll(w.get());
            if (w->rowsModel()->rowCount() > 0)
                w->DB_Main->setCurrentIndex(w->rowsModel()->index(0, 0));
            w->ShowRelatedPanel(true);
            RelatedRecordsPanel *p = w->RelatedPanel;
            const QList<RelatedTab> tabs = p->tabs();
            for (int t = 1; t < tabs.size(); ++t) {
                const RelatedTab &tab = tabs.at(t);
                const QString where = QStringLiteral("%1/%2 %3").arg(requested).arg(tab.moduleNo).arg(tab.caption);
                p->setCurrentTab(t);
                if (p->Nb_CenterBottom->currentIndex() == 2)
                    p->ToggleView(false);
                if (WindowRegistry::instance().isLineView(tab.moduleNo)) {
                    // Lines are added and edited in their document only.
                    if (p->Sbtn_New->isEnabled())
                        wrong << where + QStringLiteral(": adds lines");
                    continue;
                }
                const QString editor = editorOf(tab.moduleNo);
                // What the click opened, one editor of the module for the
                // record, without a word.
                const auto check = [&](const QString &what, int id) {
                    const Opened got = opened.value(0);
                    if (opened.size() != 1 || got.editor != editor || got.recordId != id
                        || !run.env->dialogs.texts().isEmpty())
                        wrong << QStringLiteral("%1: %2 opens %3 %4, says %5")
                                     .arg(where, what, opened.isEmpty() ? QStringLiteral("nothing") : got.editor)
                                     .arg(got.recordId)
                                     .arg(run.env->dialogs.texts().join(QLatin1Char('|')));
                    run.env->dialogs.clear();
                    opened.clear();
                };
                run.env->dialogs.clear();
                opened.clear();
                p->Sbtn_New->click();
                check(p->Sbtn_New->text(), 0);
                ++tried;
                if (p->rowCount() == 0)
                    continue;
                ListGestures::doubleClickRow(p->DBGrid_CenterBottom, 0);
                check(QStringLiteral("row"), p->rowId(0));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
        QVERIFY(tried >= 50);
    }
};

QTEST_MAIN(TestRelatedOpen)
#include "tst_relatedopen.moc"
