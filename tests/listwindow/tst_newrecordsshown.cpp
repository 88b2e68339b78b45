// A record a user has just saved shows in the list he saved it from: for
// every module whose list opens on the dates of a view (this week, today)
// or on every record, a new record saved through "新增" and the editor's
// defaults is in the list when the editor closes, and in the list as it
// opens again. A record saved in a related tab below shows what it changed
// on the upper row at once.
#include "listwindowfixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <coremodules.h>
#include <editortest.h>
#include <transfereditor.h>
#include <listrowsmodel.h>
#include <relatedrecordspanel.h>
#include <QTableWidget>
#include <functional>
#include <modalscript.h>
#include <moduleview.h>
#include <moduleviews.h>
#include <moduletraitsregistry.h>
#include <shippedwindows.h>
#include <testenv.h>
#include <windowregistry.h>

using namespace ListWindowFixture;

namespace {
// The least a user types for the editor to save: a text in each empty
// field ("1" in an amount), then, when it still refuses, the first entry
// of each empty list.
void fillWhatIsAsked(QWidget *editor, bool lists)
{
    for (QLineEdit *e : editor->findChildren<QLineEdit *>()) {
        if (!e->isVisibleTo(editor) || !e->text().isEmpty() || qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            continue;
        e->setText(e->objectName().startsWith(QStringLiteral("Edt_f")) ? QStringLiteral("1") : QStringLiteral("测试"));
    }
    for (QPlainTextEdit *t : editor->findChildren<QPlainTextEdit *>())
        if (t->isVisibleTo(editor) && t->toPlainText().isEmpty())
            t->setPlainText(QStringLiteral("测试"));
    for (QTextEdit *t : editor->findChildren<QTextEdit *>())
        if (t->isVisibleTo(editor) && t->toPlainText().isEmpty())
            t->setPlainText(QStringLiteral("测试"));
    if (!lists)
        return;
    for (QComboBox *c : editor->findChildren<QComboBox *>())
        if (c->isVisibleTo(editor) && c->currentText().isEmpty() && c->count() > 1)
            c->setCurrentIndex(1);
}

// What the editors that save nothing without a product or an account need
// chosen, each picker answered as a user answers it.
void chooseWhatIsNeeded(int module, QDialog *editor, ModalScript &modal)
{
    const auto click = [editor](const char *button) {
        if (auto *b = editor->findChild<QAbstractButton *>(QString::fromLatin1(button)))
            b->click();
    };
    const int product = SqlQuery::scalar(QStringLiteral("SELECT MIN(iID) FROM qvhproductinfo")).toInt();
    switch (module) {
    case 6085:   // a price change: the product
        modal.then(EditorTest::pick(QString(), product));
        click("SBtn_Product");
        break;
    case 6098:   // a warehouse transfer: the product and the warehouse it goes to
        modal.then(EditorTest::pick(QString(), product));
        click("SBtn_Product");
        static_cast<TransferEditor *>(editor)->chooseTarget(QStringLiteral("0002"), QStringLiteral("0002|北京分仓"));
        break;
    case 6099: { // a transfer: the two accounts
        QList<int> accounts;
        SqlQuery q(QStringLiteral("SELECT iID FROM tlledgermanage WHERE shabitus='使用中' AND sType<>'业务单位预存货款' "
                                  "ORDER BY iID LIMIT 2"));
        if (q.open())
            while (q.next())
                accounts << q.value(0).toInt();
        if (accounts.size() < 2)
            return;
        modal.then(EditorTest::pick(QString(), accounts.at(0))).then(EditorTest::pick(QString(), accounts.at(1)));
        click("SBtn_sLegSour");
        click("SBtn_sLegNow");
        editor->findChild<QLineEdit *>(QStringLiteral("Edt_fMoney"))->setText(QStringLiteral("1"));
        break;
    }
    default:
        break;
    }
}

int lastId(const QString &table)
{
    return SqlQuery::scalar(QStringLiteral("SELECT COALESCE(MAX(iID),0) FROM ") + table).toInt();
}

// The keys the list shows, every row of the grid read.
QList<int> shownKeys(ModuleListWindow *w)
{
    ListRowsModel *rows = w->rowsModel();
    while (rows->canFetchMore({}))
        rows->fetchMore({});
    QList<int> keys;
    for (int r = 0; r < rows->rowCount(); ++r)
        keys << rows->keyAt(r);
    return keys;
}
} // namespace

class TestNewRecordsShown : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

private slots:
    void init()
    {
        registerShippedWindows();
        QVERIFY(run.start());
    }
    void cleanup() { run.stop(); }

    // Every module of the catalogue whose list is the generic one, with an
    // editor of its own, that opens on a range of dates or on every record.
    void savedRecordShowsInItsList_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("base");   // the module of a personal view's records
        TestEnv probe;
        registerShippedWindows();
        QVERIFY(probe.startProgram());
        const WindowRegistry &r = WindowRegistry::instance();
        using Opening = ListTraits::Opening;
        SqlQuery q(QStringLiteral("SELECT iSerNo FROM TllMyTable_f WHERE ishow=1 AND iSerNo>0 ORDER BY iSerNo"));
        QVERIFY(q.open());
        int rows = 0;
        while (q.next()) {
            const int m = q.value(0).toInt();
            const ModuleView *view = ModuleViews::find(m);
            const int base = view ? view->BaseNo : m;
            const std::optional<CatalogueRow> row = ModuleCatalogue::read(base);
            if (!row || row->sTableName.isEmpty() || r.ownWindow(m) || r.specialList(m) || r.isLineView(m)
                || !r.route(base) || !r.editor(base))
                continue;
            const Opening opens = ModuleTraitsRegistry::get(m).List.Opens;
            if (opens != Opening::ThisWeek && opens != Opening::Today && opens != Opening::Search
                && opens != Opening::PartnersToContact)
                continue;
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(m).arg(row->sTableNameAli))) << m << base;
            ++rows;
        }
        // The cars, which list every car, and the modules of this week.
        QVERIFY(rows > 30);
        WindowRegistry::instance().clear();
    }
    void savedRecordShowsInItsList()
    {
        QFETCH(int, module);
        QFETCH(int, base);
        const CatalogueRow row = *ModuleCatalogue::read(base);
        std::unique_ptr<ModuleListWindow> w(openModule(module, base, 0));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QList<int> before = shownKeys(w.get());
        const int last = lastId(row.sTableName);

        // "新增", the editor's defaults and what it asks for, "保存".
        QStringList refusals;
        run.modal->then([&](QDialog *editor) {
            editor->show();
            auto *save = editor->findChild<QAbstractButton *>(QStringLiteral("SBtn_Save"));
            if (!save)
                return int(QDialog::Rejected);
            chooseWhatIsNeeded(base, editor, *run.modal);
            for (int round = 0; round < 3 && lastId(row.sTableName) == last; ++round) {
                if (round > 0)
                    fillWhatIsAsked(editor, round > 1);
                run.env->dialogs.clear();
                QTest::mouseClick(save, Qt::LeftButton);
                refusals << run.env->dialogs.texts();
            }
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(w->TBtn_New, Qt::LeftButton);
        const int saved = lastId(row.sTableName);
        QVERIFY2(saved > last, qPrintable(refusals.join(QStringLiteral(" | "))));
        QVERIFY2(shownKeys(w.get()).contains(saved), qPrintable(QStringLiteral("after the save, %1 rows").arg(w->MatchingRows)));

        // The list as it opens again; a personal view of partners opens
        // on those to contact today, which a new partner is not yet.
        if (ModuleTraitsRegistry::get(module).List.Opens == ListTraits::Opening::PartnersToContact)
            return;
        w.reset(openModule(module, base, 0));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY2(shownKeys(w.get()).contains(saved), qPrintable(QStringLiteral("as it opens, %1 rows").arg(w->MatchingRows)));
        if (module == Module::Vehicle) {
            // Every car, the demonstration cars among them, none of which
            // has a date of registration this week.
            QCOMPARE(w->MatchingRows, SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM tlcarmang")).toInt());
            QVERIFY(before.size() >= 3);
            TestEnv::lookAt(w.get(), QStringLiteral("cars_list"));
        }
    }

    // A transfer saved from an account's "转账" tab shows the new balances
    // of both accounts it moved money between, in each display of the list,
    // without "刷新".
    void upperRowAfterRelatedSave_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("grid") << 0;
        QTest::newRow("paged grid") << 1;
        QTest::newRow("list view") << 2;
    }
    void upperRowAfterRelatedSave()
    {
        QFETCH(int, style);
        const int account = SqlQuery::scalar(QStringLiteral("SELECT MIN(iID) FROM tlledgermanage")).toInt();
        const int other = SqlQuery::scalar(QStringLiteral("SELECT MAX(iID) FROM tlledgermanage")).toInt();
        QVERIFY(account > 0 && other != account);
        SqlQuery::run(QStringLiteral("UPDATE tlledgermanage SET fremain=1000 WHERE iID IN (:a,:b)"),
                      {{QStringLiteral("a"), account}, {QStringLiteral("b"), other}});
        std::unique_ptr<ModuleListWindow> w(openModule(6028, 6028, style));
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QList<ListColumn> cols = w->checkedColumns();
        int balance = -1;
        for (int c = 0; c < cols.size(); ++c)
            if (cols.at(c).sFieldName.compare(QStringLiteral("fremain"), Qt::CaseInsensitive) == 0)
                balance = c;
        QVERIFY(balance >= 0);
        // An account's row (its key kept under Qt::UserRole), what it shows
        // of the balance, and where a click chooses it.
        const auto shown = [&](int key) -> QString {
            if (style == 0) {
                for (int r = 0; r < w->rowsModel()->rowCount(); ++r)
                    if (w->rowsModel()->keyAt(r) == key)
                        return w->rowsModel()->index(r, balance).data().toString();
            } else if (style == 1) {
                for (int r = 0; r < w->SG_Main->rowCount(); ++r)
                    if (w->SG_Main->item(r, 0)->data(Qt::UserRole).toInt() == key)
                        return w->SG_Main->item(r, balance + 1)->text();
            } else {
                for (int i = 0; i < w->LV_Main->topLevelItemCount(); ++i)
                    if (w->LV_Main->topLevelItem(i)->data(0, Qt::UserRole).toInt() == key)
                        return w->LV_Main->topLevelItem(i)->text(balance);
            }
            return QStringLiteral("not shown");
        };
        if (style == 0) {
            int r = 0;
            while (r < w->rowsModel()->rowCount() && w->rowsModel()->keyAt(r) != account)
                ++r;
            QVERIFY(r < w->rowsModel()->rowCount());
            const QModelIndex cell = w->rowsModel()->index(r, 0);
            w->DB_Main->scrollTo(cell);
            QTest::mouseClick(w->DB_Main->viewport(), Qt::LeftButton, {}, w->DB_Main->visualRect(cell).center());
        } else if (style == 1) {
            int r = 0;
            while (r < w->SG_Main->rowCount() && w->SG_Main->item(r, 0)->data(Qt::UserRole).toInt() != account)
                ++r;
            QVERIFY(r < w->SG_Main->rowCount());
            w->SG_Main->scrollToItem(w->SG_Main->item(r, 1));
            QTest::mouseClick(w->SG_Main->viewport(), Qt::LeftButton, {},
                              w->SG_Main->visualItemRect(w->SG_Main->item(r, 1)).center());
        } else {
            QTreeWidgetItem *item = nullptr;
            for (int i = 0; i < w->LV_Main->topLevelItemCount() && !item; ++i)
                if (w->LV_Main->topLevelItem(i)->data(0, Qt::UserRole).toInt() == account)
                    item = w->LV_Main->topLevelItem(i);
            QVERIFY(item);
            w->LV_Main->scrollToItem(item);
            QTest::mouseClick(w->LV_Main->viewport(), Qt::LeftButton, {}, w->LV_Main->visualItemRect(item).center());
        }
        QCOMPARE(w->currentRecordId(), account);
        QCOMPARE(shown(account).toDouble(), 1000.0);
        QCOMPARE(shown(other).toDouble(), 1000.0);
        // The "转账" tab and its "添加记录"; the transfer moves 100 from the
        // account to the other one.
        RelatedRecordsPanel *panel = w->RelatedPanel;
        int tab = -1;
        for (int t = 0; t < panel->tabs().size(); ++t)
            if (panel->tabs().at(t).moduleNo == 6099)
                tab = t;
        QVERIFY(tab > 0);
        panel->setCurrentTab(tab);
        run.modal->then([&](QDialog *editor) {
            SqlQuery::run(QStringLiteral("UPDATE tlledgermanage SET fremain=fremain-100 WHERE iID=:a"), {{QStringLiteral("a"), account}});
            SqlQuery::run(QStringLiteral("UPDATE tlledgermanage SET fremain=fremain+100 WHERE iID=:b"), {{QStringLiteral("b"), other}});
            if (auto *f = dynamic_cast<ModuleForm *>(editor))
                f->SavedResult = ModuleForm::Saved;
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(panel->Sbtn_New, Qt::LeftButton);
        QCOMPARE(run.modal->seen.size(), 1);
        QCOMPARE(w->currentRecordId(), account);
        QCOMPARE(shown(account).toDouble(), 900.0);
        QCOMPARE(shown(other).toDouble(), 1100.0);
    }
};

QTEST_MAIN(TestNewRecordsShown)
#include "tst_newrecordsshown.moc"
