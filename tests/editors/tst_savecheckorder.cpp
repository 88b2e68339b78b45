// The shipped editors' save, pressed with the mouse on a new record: the
// checks an editor makes of its own fields ahead of the category come
// first, and a refusal for the category takes the user to it (the focus in
// the category combo, or the category picker open).
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <editortest.h>
#include <session.h>
#include <shippedwindows.h>
#include <sqlquery.h>
#include <testenv.h>

namespace {
// Empties a control of the editor: a combo shows no item, a text box no text.
bool blank(QWidget *w)
{
    // Resetting the index alone is not enough for an editable combo, whose text need not belong to
    // a listed item, so that text is emptied too. The result is read back from the combo, so a
    // control that still shows something counts as not blanked.
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->setEditText(QString());
        return c->currentText().isEmpty();
    }
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->clear();
        return true;
    }
    if (auto *t = qobject_cast<QPlainTextEdit *>(w)) {
        t->clear();
        return true;
    }
    // A control of another type, such as a check box, cannot be blanked here; false makes the
    // calling row fail with the control's name instead of passing untested.
    return false;
}

// Puts text into a control; "*" into a combo chooses its first item.
bool fill(QWidget *w, const QString &text)
{
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        if (text == QLatin1String("*")) {
            // The pattern asks for at least one character, so a blank first item is passed over.
            // With no match findText gives -1, the combo shows nothing, and the function returns
            // false.
            c->setCurrentIndex(c->findText(QStringLiteral("?*"), Qt::MatchWildcard));
            return !c->currentText().isEmpty();
        }
        // An editable combo takes the text as typed. A fixed one can show a listed item only:
        // unknown text gives index -1, and the comparison below then reports the failure.
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
        return c->currentText() == text;
    }
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(text);
        return true;
    }
    if (auto *t = qobject_cast<QPlainTextEdit *>(w)) {
        t->setPlainText(text);
        return true;
    }
    return false;
}
} // namespace

// Each data row opens one editor, puts its controls into a known state and presses save once. What
// the user was told is read from the dialog record in run.env, and the windows that opened from
// run.modal.
class TestSaveCheckOrder : public QObject
{
    Q_OBJECT
    EditorTest::Run run;

private slots:
    void init()
    {
        registerShippedWindows();
        QVERIFY(run.start());
        session().CurrentUserGroupNo = 1;
    }
    void cleanup() { run.stop(); }

    void refusals_data()
    {
        QTest::addColumn<int>("module");
        QTest::addColumn<QStringList>("blanked");   // controls emptied before the save
        QTest::addColumn<QStringList>("filled");    // control=text
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("focus");         // the control that has the focus after it
        QTest::addColumn<QString>("opened");        // the modal window it opened
        // Where an editor has a check of its own before the category, blanking both fields must
        // bring up that check. Blanking the category alone, with the other field filled, must
        // bring up the category's refusal.
        const QStringList category{"Cbb_sSortName"};
        QTest::newRow("contact: the name before the category")
            << 6067 << QStringList{"Cbb_sSortName", "Edt_sName"} << QStringList{} << "请您先录入姓名" << "Edt_sName" << "";
        QTest::newRow("contact: then the category")
            << 6067 << category << QStringList{"Edt_sName=李丽"} << "请您先选择类别" << "Cbb_sSortName" << "";
        QTest::newRow("call note: the content before the category")
            << 6114 << QStringList{"Cbb_sSortName", "Memo_sMemo"} << QStringList{} << "请您先录入内容" << "Memo_sMemo" << "";
        QTest::newRow("call note: then the category picker")
            << 6114 << category << QStringList{"Memo_sMemo=客户来电"} << "请您先选择类别" << "" << "FmBaseInfoSet";
        QTest::newRow("partner: the category")
            << 6061 << category << QStringList{"Edt_sName=杭州新港贸易"} << "类别不能为空" << "Cbb_sSortName" << "";
        QTest::newRow("product: the warehouse")
            << 7003 << category << QStringList{"Edt_sName=订书机"} << "请您先选择仓库" << "Cbb_sSortName" << "";
        QTest::newRow("business contact: the category picker")
            << 6019 << category << QStringList{} << "请您先选择类别" << "" << "FmBaseInfoSet";
        // An empty focus column means the focus is not compared for this row. An empty opened
        // column is still checked: it demands that no modal window was seen.
        QTest::newRow("revisit: the status before the category")
            << 6056 << QStringList{"Cbb_sSortName", "Cbb_sHabitus"} << QStringList{} << "请您先选择状态" << "" << "";
        QTest::newRow("account: the type before the category")
            << 6028 << QStringList{"Cbb_sSortName", "Cbb_sType"} << QStringList{} << "请您先选择账户类型" << "" << "";
        QTest::newRow("staff change: the type before the department")
            << 6095 << QStringList{"Cbb_sSortName", "Cbb_sType"} << QStringList{} << "请您先选类型" << "Cbb_sType" << "";
        // The star takes whichever type the combo lists first, so the row does not depend on the
        // wording of the types.
        QTest::newRow("staff change: then the department")
            << 6095 << category << QStringList{"Cbb_sType=*"} << "请您先选择部门" << "Cbb_sSortName" << "";
        QTest::newRow("sales receipt: the bill before the category")
            << 6079 << QStringList{"Cbb_sSortName", "Edt_sName"} << QStringList{} << "请您先选择销售单" << "" << "";
    }
    void refusals()
    {
        QFETCH(int, module);
        QFETCH(QStringList, blanked);
        QFETCH(QStringList, filled);
        QFETCH(QString, told);
        QFETCH(QString, focus);
        QFETCH(QString, opened);
        const int sortType =
            SqlQuery::scalar(QStringLiteral("SELECT iSortTypeNo FROM TllMyTable_f WHERE iSerNo=:m"), {{"m", module}})
                .toInt();
        // The pointer owns the editor, so it is also destroyed when a QVERIFY below leaves the
        // function early.
        const std::unique_ptr<QWidget> e = EditorTest::openRegistered(module, sortType);
        QVERIFY(e);
        // Qt reports a focus widget only for the active window, so the focus checks need the
        // editor to be active first.
        e->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(e.get()));
        for (const QString &f : filled) {
            // The entry is cut at its first equals sign and the rest is taken whole, so a text may
            // itself contain one.
            QWidget *w = e->findChild<QWidget *>(f.section('=', 0, 0));
            QVERIFY2(w && fill(w, f.section('=', 1)), qPrintable(f));
        }
        for (const QString &name : blanked) {
            QWidget *w = e->findChild<QWidget *>(name);
            QVERIFY2(w && blank(w), qPrintable(name));
        }
        auto *save = e->findChild<QToolButton *>(QStringLiteral("SBtn_Save"));
        QVERIFY(save);
        // The focus starts on a control that no check names.
        save->setFocus();
        QCOMPARE(QApplication::focusWidget(), save);
        // Whatever was recorded while the editor was opened and filled is dropped, so the checks
        // below see the effects of the click alone.
        run.env->dialogs.clear();
        run.modal->seen.clear();
        QTest::mouseClick(save, Qt::LeftButton);
        // Comparing the whole list also proves that the save stopped at its first refusal: a
        // second message would make the list longer.
        QCOMPARE(run.env->dialogs.texts(), QStringList{told});
        QCOMPARE(run.env->dialogs.calls().first().title, QStringLiteral("提示"));
        if (!focus.isEmpty()) {
            QVERIFY(QApplication::focusWidget());
            QWidget *expected = e->findChild<QWidget *>(focus);
            QVERIFY(expected);
            // A compound control may hand the focus to a child, such as the edit part of a combo,
            // so a focused descendant of the expected control counts as well.
            QVERIFY2(QApplication::focusWidget() == expected || expected->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(QApplication::focusWidget()->objectName()));
        }
        QCOMPARE(run.modal->seen, opened.isEmpty() ? QStringList{} : QStringList{opened});
        // The editor was opened on a new record, and an id below 1 shows that the refused save did
        // not turn it into a stored one.
        QVERIFY(dynamic_cast<ModuleForm *>(e.get())->RecordId < 1);
    }
};

QTEST_MAIN(TestSaveCheckOrder)
#include "tst_savecheckorder.moc"
