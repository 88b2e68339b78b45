#pragma once
// Test windows, a fake main window and catalogue helpers for the tests of
// the module dispatcher and the window openers.
#include <QDialog>
#include <QTimer>
#include <QTreeWidget>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <QTest>

#include <mainwindowhost.h>
#include <modalrunner.h>
#include <modulecatalogue.h>
#include <moduleform.h>
#include <modulelistsetup.h>
#include <session.h>
#include <shippedwindows.h>
#include <singlewindows.h>
#include <sqlquery.h>
#include <testenv.h>
#include <windowregistry.h>

// What a form looked like when it was shown.
struct FormSeen
{
    QString kind;
    QString objectName;
    int ModuleNo = 0, RequestedModuleNo = 0, SortTypeNo = 0, RecordId = 0, ParentId = 0, ParentModuleNo = 0;
    int OpenMode = 0, WorkFlowActId = 0;
    QString PresetCategory, RightsText, TableName, KeyColumn, SortNoField, Caption, ModuleFilter, title;
    QVariantMap FilterParams;
    bool modal = false;
};

inline QList<FormSeen> &formsSeen()
{
    static QList<FormSeen> s;
    return s;
}

inline FormSeen snapshot(QWidget *w, const QString &kind, bool modal)
{
    FormSeen s;
    s.kind = kind;
    s.objectName = w->objectName();
    s.title = w->windowTitle();
    s.modal = modal;
    if (auto *f = dynamic_cast<ModuleForm *>(w)) {
        s.ModuleNo = f->ModuleNo;
        s.RequestedModuleNo = f->RequestedModuleNo;
        s.SortTypeNo = f->SortTypeNo;
        s.RecordId = f->RecordId;
        s.ParentId = f->ParentId;
        s.ParentModuleNo = f->ParentModuleNo;
        s.OpenMode = f->OpenMode;
        s.WorkFlowActId = f->WorkFlowActId;
        s.PresetCategory = f->PresetCategory;
        s.RightsText = f->RightsText;
        s.TableName = f->TableName;
        s.KeyColumn = f->KeyColumn;
        s.SortNoField = f->SortNoField;
        s.Caption = f->Caption;
        s.ModuleFilter = f->ModuleFilter;
        s.FilterParams = f->FilterParams;
    }
    return s;
}

// A modal editor or tool; the modal runner below decides how it closes.
class TestDialog : public QDialog, public ModuleForm
{
public:
    explicit TestDialog(const QString &kind, QWidget *parent = nullptr)
        : QDialog(parent), kind(kind) {}
    QString kind;
};

// A module window with a tab.
class TestWindow : public QWidget, public ModuleForm
{
public:
    explicit TestWindow(const QString &kind, QWidget *parent = nullptr)
        : QWidget(parent), kind(kind) {}
    QString kind;
    void rolesApplied() override { ++rolesAppliedCount; }
    int rolesAppliedCount = 0;
};

// The generic module list window.
class TestListWindow : public TestWindow, public ModuleListForm
{
public:
    using TestWindow::TestWindow;
    void setListSetup(const ModuleListSetup &s) override { setup = s; }
    ModuleListSetup setup;
};

// The main window as the dispatcher sees it.
class FakeHost : public MainWindowHost
{
public:
    QList<QPointer<QWidget>> tabs;
    QStringList captions;
    QList<int> showModes;
    QList<int> activated;
    QList<QWidget *> shown;

    void addModuleWindow(QWidget *window, const QString &caption, int showMode) override
    {
        QCOMPARE(session().OpenWindowList.size(), tabs.size() + 1);
        tabs << window;
        captions << caption;
        showModes << showMode;
    }
    void activateTab(int index) override { activated << index; }
    QWidget *tabWindow(int index) const override { return tabs.value(index).data(); }
    void showWindow(QWidget *window) override { shown << window; }
    QWidget *windowArea() const override { return nullptr; }
    QTreeWidget *moduleTree() const override { return tree; }
    void runAutoBackupClock(bool run) override
    {
        if (backupClock)
            run ? backupClock->start() : backupClock->stop();
    }
    QTreeWidget *tree = nullptr;
    QTimer *backupClock = nullptr;
    // The user closes the window of tab i.
    void closeTab(int i)
    {
        delete tabs.takeAt(i).data();
        captions.removeAt(i);
        session().OpenWindowList.removeAt(i);
    }
    ~FakeHost() override
    {
        for (const QPointer<QWidget> &w : tabs)
            delete w.data();
    }
};

// How the modal windows of a test close: saved (SavedResult 10 and OK) or
// cancelled; every shown modal window is recorded.
struct ModalPlan
{
    bool save = false;
    int acceptResult = QDialog::Rejected;
    std::function<void(QDialog *)> whileOpen;
};

inline ModalPlan &modalPlan()
{
    static ModalPlan p;
    return p;
}

inline void installModalRunner()
{
    ModalRunner::setRunner([](QDialog *d) {
        auto *t = dynamic_cast<TestDialog *>(d);
        formsSeen() << snapshot(d, t ? t->kind : QString(), true);
        if (modalPlan().whileOpen)
            modalPlan().whileOpen(d);
        if (auto *f = dynamic_cast<ModuleForm *>(d); f && modalPlan().save)
            f->SavedResult = ModuleForm::Saved;
        return modalPlan().acceptResult;
    });
}

inline void registerDialog(const QString &name)
{
    WindowRegistry::instance().registerNamed(name, [name](QWidget *p) { return new TestDialog(name, p); });
}

inline void registerWindow(const QString &name)
{
    WindowRegistry::instance().registerNamed(name, [name](QWidget *p) { return new TestWindow(name, p); });
}

inline void registerListWindow()
{
    WindowRegistry::instance().registerNamed(QStringLiteral("TFmMyFormModal_f2"), [](QWidget *p) {
        return new TestListWindow(QStringLiteral("TFmMyFormModal_f2"), p);
    });
}

// Catalogue row of a module (texts stored scrambled) and the rights rows
// of group 1 for the numbers that may be asked for.
struct ModuleRow
{
    int serNo = 0;
    QString table, caption, key = QStringLiteral("iID"), sortField = QStringLiteral("sSortNo");
    int kind = 0, listFlag = 0, filterMode = 0, sortType = 0, icon = 0;
    QString filter, sqlText, dll, fun, topic;
};

inline void addModule(const ModuleRow &m, const QList<int> &rightsFor = {}, const QString &rights = QStringLiteral("000000000111111000000"))
{
    auto sc = [](const QString &t) { return ModuleCatalogue::scramble(t); };
    QVERIFY(SqlQuery::run(
        QStringLiteral("INSERT OR REPLACE INTO TllMyTable_f (iSerNo, sTableName, sTableNameAli, sIDName, sSortNoName, "
                       "sOwnerSortNo, iMgIndex, iSortTypeNo, iFilterOrSqlTxt, sFilter, sSqlTxt, iMysys, sDllName, sDllFun, "
                       "iExoFM, sTopicName) VALUES (:n, :t, :c, :k, :s, '', :i, :st, :fm, :f, :q, :kind, :dll, :fun, :lf, :tp)"),
        {{"n", m.serNo}, {"t", sc(m.table)}, {"c", sc(m.caption)}, {"k", sc(m.key)}, {"s", sc(m.sortField)},
         {"i", m.icon}, {"st", m.sortType}, {"fm", m.filterMode}, {"f", sc(m.filter)}, {"q", sc(m.sqlText)},
         {"kind", m.kind}, {"dll", sc(m.dll)}, {"fun", sc(m.fun)}, {"lf", m.listFlag}, {"tp", sc(m.topic)}}));
    QList<int> numbers = rightsFor.isEmpty() ? QList<int>{m.serNo} : rightsFor;
    for (int n : numbers) {
        // The test's rights replace whatever the seed data granted.
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM tllSysUserLicense WHERE iSerNo=:n AND iUserGroupNo=1"),
                                 {{"n", n}}));
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tllSysUserLicense (iSerNo, iUserGroupNo, sPara1) VALUES (:n, 1, :r)"),
                                 {{"n", n}, {"r", rights}}));
    }
}

// Clears what one test left behind; the shipped routes and hooks stay, with
// no window behind them until a test registers a stand-in.
inline void resetDispatchWorld()
{
    SingleWindows::clear();
    WindowRegistry::instance().clear();
    registerShippedRoutes();
    formsSeen().clear();
    modalPlan() = ModalPlan{};
    session().OpenWindowList.clear();
}

// A started program with the administrator logged in, the fake main window
// and the recording modal runner; stop() leaves nothing behind.
class DispatchWorld
{
public:
    void start()
    {
        env = std::make_unique<TestEnv>();
        QVERIFY(env->startProgram());
        env->loginAdmin();
        resetDispatchWorld();
        host = std::make_unique<FakeHost>();
        session().MainHost = host.get();
        installModalRunner();
    }
    void stop()
    {
        resetDispatchWorld();
        host.reset();
        session().MainHost = nullptr;
        ModalRunner::setRunner({});
        env.reset();
    }
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<FakeHost> host;
};
