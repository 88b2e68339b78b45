// Field declarations that once needed hand code in the editors: a check
// box kept as two texts, the code or name of a "code|name" combo, and a
// column computed at save.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTimeEdit>
#include <QtTest>
#include <QStyle>
#include <QStyleOptionFrame>
#include <editorfield.h>
#include <moneyamount.h>
#include <optionaldateedit.h>

class TestEditorFields : public QObject
{
    Q_OBJECT

private slots:
    // A money field refuses the key that would take its figure beyond the
    // limit: it keeps what it held, and what the field reads is that.
    // Keys that make no figure yet, or make it smaller, pass.
    void moneyKeysStopAtTheLimit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        QTest::newRow("up to the limit") << "" << "9999999999999.99" << "9999999999999.99";
        QTest::newRow("a fourteenth digit") << "" << "99999999999999" << "9999999999999";
        QTest::newRow("a third decimal below the limit") << "9999999999999.99" << "4" << "9999999999999.994";
        QTest::newRow("a third decimal rounding past it") << "9999999999999.99" << "5" << "9999999999999.99";
        QTest::newRow("negative") << "" << "-10000000000000" << "-1000000000000";
        QTest::newRow("small amounts") << "" << "999999.99" << "999999.99";
        QTest::newRow("a start of a figure") << "" << "-." << "-.";
    }
    void moneyKeysStopAtTheLimit()
    {
        QFETCH(QString, before);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        QLineEdit edit;
        EditorField f(QStringLiteral("fMoney"), &edit);
        f.money();
        edit.setText(before);
        edit.setCursorPosition(int(before.size()));
        QTest::keyClicks(&edit, keys);
        QCOMPARE(edit.text(), after);
        QCOMPARE(f.read().toString(), after);
        // The box is wide enough for every digit of the largest amount.
        edit.setText(QStringLiteral("-9999999999999.99"));
        edit.resize(edit.minimumWidth(), edit.sizeHint().height());
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QStyleOptionFrame option;
        option.initFrom(&edit);
        const QRect text = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
        QVERIFY2(edit.fontMetrics().horizontalAdvance(edit.text()) <= text.width(),
                 qPrintable(QStringLiteral("%1 in %2").arg(edit.fontMetrics().horizontalAdvance(edit.text())).arg(text.width())));
    }

    // A figure from an older file beyond the limit shows its exact cents;
    // typing into it cannot make it larger, deleting makes it smaller.
    void olderFigureBeyondTheLimit()
    {
        QLineEdit edit;
        EditorField f(QStringLiteral("fMoney"), &edit);
        f.money();
        f.show(93000000000000000.0);
        QCOMPARE(edit.text(), QStringLiteral("93000000000000000.00"));
        f.show(408011985357645.60);
        QCOMPARE(edit.text(), QStringLiteral("408011985357645.60"));
        edit.setCursorPosition(int(edit.text().size()));
        QTest::keyClick(&edit, Qt::Key_5);
        QCOMPARE(edit.text(), QStringLiteral("408011985357645.60"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("408011985357645.6"));
    }

    // Stored text -> tick -> text written back; an unknown text shows unticked.
    void checkBoxAsTwoTexts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("written");
        QTest::newRow("on") << "同意发货" << true << "同意发货";
        QTest::newRow("off") << "不可发货" << false << "不可发货";
        QTest::newRow("empty") << "" << false << "不可发货";
        QTest::newRow("other text") << "付款完成" << false << "不可发货";
    }
    void checkBoxAsTwoTexts()
    {
        QFETCH(QString, stored);
        QFETCH(bool, ticked);
        QFETCH(QString, written);
        QCheckBox box;
        box.setChecked(!ticked);
        EditorField f(QStringLiteral("sAlProd"), &box);
        f.checkTexts(QStringLiteral("同意发货"), QStringLiteral("不可发货"));
        f.show(stored);
        QCOMPARE(box.isChecked(), ticked);
        QCOMPARE(f.read().toString(), written);
        f.reset(QString());
        QVERIFY(!box.isChecked());
    }

    // A "code|name" combo keeps the part declared and selects the item of
    // a stored part; a part no item has selects none.
    void codeNameCombo_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("read");
        QTest::newRow("code") << int(EditorField::Code) << "0002" << 1 << "0002";
        QTest::newRow("name") << int(EditorField::Name) << "销售部" << 1 << "销售部";
        QTest::newRow("unknown code") << int(EditorField::Code) << "0009" << -1 << "";
        QTest::newRow("whole item") << int(EditorField::Whole) << "0001|财务部" << 0 << "0001|财务部";
    }
    void codeNameCombo()
    {
        QFETCH(int, part);
        QFETCH(QString, stored);
        QFETCH(int, index);
        QFETCH(QString, read);
        QComboBox combo;
        combo.addItems({QStringLiteral("0001|财务部"), QStringLiteral("0002|销售部")});
        EditorField f(QStringLiteral("sDept"), &combo);
        f.part(EditorField::Part(part));
        f.show(stored);
        QCOMPARE(combo.currentIndex(), index);
        QCOMPARE(f.read().toString(), read);
    }

    // A computed column has no control: loads leave it alone, the save
    // writes what it computes then.
    // A stored money figure shows its own cents, rounded once on the
    // decimal the REAL stands for, whatever its size.
    void moneyShownFromItsCents_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a tie held below it") << QVariant(2.675) << "2.68";
        QTest::newRow("another") << QVariant(1.005) << "1.01";
        QTest::newRow("negative tie") << QVariant(-0.125) << "-0.13";
        QTest::newRow("sixteen digits") << QVariant(33333333333333.33) << "33333333333333.33";
        QTest::newRow("text") << QVariant(QStringLiteral("12.5")) << "12.50";
        QTest::newRow("blank stays blank") << QVariant(QString()) << "";
    }
    void moneyShownFromItsCents()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QLineEdit edit;
        EditorField f(QStringLiteral("fMoney"), &edit);
        f.money();
        f.show(stored);
        QCOMPARE(edit.text(), shown);
    }

    void computedColumn()
    {
        int calls = 0;
        EditorField f(QStringLiteral("fReserve2"), nullptr);
        f.computed([&calls] { return ++calls * 10.0; });
        f.show(QStringLiteral("99"));
        f.reset(QStringLiteral("admin"));
        QCOMPARE(calls, 0);
        QCOMPARE(f.read().toDouble(), 10.0);
        QCOMPARE(f.read().toDouble(), 20.0);
        QCOMPARE(f.recordField().kind, RecordField::Real);
    }

    // A date box and a time box make one date-and-time column; an empty
    // optional date writes no date at all.
    void dateWithTime()
    {
        QDateEdit day;
        QTimeEdit time;
        EditorField f(QStringLiteral("dBegDate"), &day);
        f.withTime(&time);
        f.show(QStringLiteral("2026-03-04 09:30:00"));
        QCOMPARE(day.date(), QDate(2026, 3, 4));
        QCOMPARE(time.time(), QTime(9, 30));
        time.setTime(QTime(14, 5));
        QCOMPARE(f.read().toDateTime(), QDateTime(QDate(2026, 3, 4), QTime(14, 5)));
        OptionalDateEdit optional;
        EditorField g(QStringLiteral("dEndDate"), &optional);
        g.withTime(&time);
        g.show(QVariant());
        QVERIFY(optional.isEmpty());
        QVERIFY(g.read().isNull());
    }
};

QTEST_MAIN(TestEditorFields)
#include "tst_editorfields.moc"
