// Amounts in cents agree with exact decimal arithmetic at every size a
// field, a product of two fields or a sum of them reaches: a line's amount
// is the exact product rounded once, half away from zero, and nothing
// wraps past 64 bits. The expected figures were worked out with exact
// decimals.
#include <QTest>

#include <moneyamount.h>

class TestMoneyAmount : public QObject
{
    Q_OBJECT
private slots:
    void productIsRoundedOnce_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        // Just below a tie: the exact product is 96014516.454999.
        QTest::newRow("below a tie") << "879.903" << "109119.433" << "96014516.45";
        QTest::newRow("below a tie, billions") << "57500.009" << "87307.22" << "5020165935.76";
        QTest::newRow("just above a tie") << "879.903" << "109110.567" << "96006715.24";
        QTest::newRow("on a tie") << "879.903" << "109115" << "96010615.85";
        QTest::newRow("tie of a cent") << "0.5" << "0.01" << "0.01";
        QTest::newRow("negative tie away from zero") << "-0.5" << "0.01" << "-0.01";
        QTest::newRow("negative quantity") << "-3" << "2.675" << "-8.03";
        QTest::newRow("many decimals") << "12.345678" << "0.12345678" << "1.52";
        QTest::newRow("whole cents stay") << "1000" << "999999999.99" << "999999999990.00";
        QTest::newRow("beyond 64-bit cents") << "100000000" << "930000000" << "93000000000000000.00";
        QTest::newRow("largest typed values") << "1000000000" << "1000000000" << "1000000000000000000.00";
        QTest::newRow("largest with cents") << "999999999.99" << "999999999.99" << "999999999980000000.00";
        QTest::newRow("largest with six decimals")
            << "999999999.999999" << "999999999.999999" << "999999999999998000.00";
        QTest::newRow("blank counts as nothing") << "" << "5" << "0.00";
        QTest::newRow("not a number counts as nothing") << "abc" << "5" << "0.00";
    }
    void productIsRoundedOnce()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, amount);
        QCOMPARE(MoneyAmount::text(MoneyAmount::product(quantity, price)), amount);
        QCOMPARE(MoneyAmount::text(MoneyAmount::product(price, quantity)), amount);
    }

    // The cost of lines is summed whole and rounded once: 1.005 twice is
    // 2.01, where each line rounded first would give 2.02.
    void sumOfProductsIsRoundedOnce_data()
    {
        QTest::addColumn<QStringList>("factors");   // quantity, price, quantity, price...
        QTest::addColumn<QString>("sum");
        QTest::newRow("two half cents") << QStringList{"3", "0.335", "3", "0.335"} << "2.01";
        QTest::newRow("one half cent") << QStringList{"3", "0.335"} << "1.01";
        QTest::newRow("below a tie") << QStringList{"879.903", "109119.433", "1", "0.000001"} << "96014516.46";
        QTest::newRow("signs cancel") << QStringList{"-3", "0.335", "3", "0.335"} << "0.00";
        QTest::newRow("negative tie") << QStringList{"-1", "0.005"} << "-0.01";
        QTest::newRow("largest lines") << QStringList{"1000000000", "1000000000", "999999999.99", "999999999.99"}
                                       << "1999999999980000000.00";
        QTest::newRow("none") << QStringList{} << "0.00";
        // Factors with more than sixteen decimals between them: cut or
        // rounded there first, the sum would land on the tie above.
        QTest::newRow("eighteen decimals below a tie") << QStringList{"0.004999999999999999", "1"} << "0.00";
        QTest::newRow("a tiny negative line below a tie")
            << QStringList{"1.005", "1", "-0.000000001", "0.000000001"} << "1.00";
        QTest::newRow("many decimals on a tie") << QStringList{"0.0025", "2", "0.00000000000000000001", "0"} << "0.01";
    }
    void sumOfProductsIsRoundedOnce()
    {
        QFETCH(QStringList, factors);
        QFETCH(QString, sum);
        QList<std::pair<QString, QString>> pairs;
        for (qsizetype i = 0; i + 1 < factors.size(); i += 2)
            pairs.append({factors.at(i), factors.at(i + 1)});
        QCOMPARE(MoneyAmount::text(MoneyAmount::roundedSumOfProducts(pairs)), sum);
    }

    // Every stored money figure is at most 9,999,999,999,999.99 either way.
    void oneLimit_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("within");
        QTest::newRow("the limit") << "9999999999999.99" << true;
        QTest::newRow("a cent above") << "10000000000000.00" << false;
        QTest::newRow("the negative limit") << "-9999999999999.99" << true;
        QTest::newRow("a cent below it") << "-10000000000000.00" << false;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("far beyond") << "1000000000000000000.00" << false;
    }
    void oneLimit()
    {
        QFETCH(QString, amount);
        QFETCH(bool, within);
        QCOMPARE(MoneyAmount::withinLimit(MoneyAmount::fromText(amount).value()), within);
        QVERIFY(MoneyAmount::tooLargeText().contains(QStringLiteral("9,999,999,999,999.99")));
    }

    // Stored values and texts of any size read as their own digits: from
    // 9.22 x 10^16 yuan on, 64-bit cents wrapped to a negative amount, and
    // from 9.3 x 10^18 on they read as nothing.
    void wideAmountsKeepTheirDigits_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("small") << 1234.5 << "1234.50";
        QTest::newRow("2.675 stands for itself") << 2.675 << "2.68";
        QTest::newRow("negative") << -0.05 << "-0.05";
        QTest::newRow("largest field") << 9999999999999.99 << "9999999999999.99";
        QTest::newRow("64-bit cents wrap here") << 92233720368547758.0 << "92233720368547760.00";
        QTest::newRow("one line of the largest") << 93000000000000000.0 << "93000000000000000.00";
        QTest::newRow("beyond 9.3e18") << 9.3e18 << "9300000000000000000.00";
        QTest::newRow("a trillion lines") << 1e20 << "100000000000000000000.00";
        QTest::newRow("negative wide") << -9.3e18 << "-9300000000000000000.00";
    }
    void wideAmountsKeepTheirDigits()
    {
        QFETCH(double, stored);
        QFETCH(QString, text);
        const MoneyAmount::Cents c = MoneyAmount::fromStored(stored);
        QCOMPARE(MoneyAmount::text(c), text);
        QVERIFY((c > 0) == (stored > 0));
        QCOMPARE(MoneyAmount::fromText(text).value_or(-1) == c, true);
        QCOMPARE(MoneyAmount::fromValue(QVariant(text)) == c, true);
        QCOMPARE(MoneyAmount::fromStored(MoneyAmount::toStored(c)) == c, true);
    }

    void typedAmounts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read");   // empty: refused
        QTest::newRow("blank") << "" << "0.00";
        QTest::newRow("cents") << "-12.3" << "-12.30";
        QTest::newRow("thirteen digits") << "9999999999999.99" << "9999999999999.99";
        // Size is the limit's to judge: a figure shown from an older file
        // reads as itself.
        QTest::newRow("fourteen digits") << "99999999999999.99" << "99999999999999.99";
        QTest::newRow("eighteen digits") << "930000000000000000.01" << "930000000000000000.01";
        QTest::newRow("three decimals are refused") << "1.005" << "";
        QTest::newRow("minus inside") << "1-2" << "";
        QTest::newRow("a point alone") << "." << "";
    }
    void typedAmounts()
    {
        QFETCH(QString, typed);
        QFETCH(QString, read);
        const std::optional<MoneyAmount::Cents> c = MoneyAmount::parse(typed);
        QCOMPARE(c ? MoneyAmount::text(*c) : QString(), read);
    }

    // One limit for every amount: 15 significant digits, either sign; a
    // field refuses only the keys that would take its figure beyond it.
    void limit_data()
    {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<bool>("within");
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("the limit") << "9999999999999.99" << true;
        QTest::newRow("a cent above") << "10000000000000.00" << false;
        QTest::newRow("the negative limit") << "-9999999999999.99" << true;
        QTest::newRow("a cent below") << "-10000000000000" << false;
        QTest::newRow("storable yet beyond") << "70368744177663.99" << false;
        QTest::newRow("beyond 64-bit cents") << "93000000000000000" << false;
    }
    void limit()
    {
        QFETCH(QString, figure);
        QFETCH(bool, within);
        QCOMPARE(MoneyAmount::withinLimit(MoneyAmount::fromText(figure).value()), within);
        QCOMPARE(MoneyAmount::typable(figure), within);
        QCOMPARE(MoneyAmount::Limit, MoneyAmount::fromText("9999999999999.99").value());
    }
    void typableLeavesFormToTheSave()
    {
        for (const char *t : {"", "-", ".", "1.", "1.234", "1-2"})
            QVERIFY2(MoneyAmount::typable(QString::fromLatin1(t)), t);
    }

    // A stored figure is shown from its cents, rounded once from the double
    // (never from the double's own digits nor a 15-digit text of it).
    void storedText_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("sixteen digits") << QVariant(12345669999876.54) << "12345669999876.54";
        QTest::newRow("sixteen digits, price") << QVariant(1234567890123.456) << "1234567890123.46";
        QTest::newRow("beyond 10^15") << QVariant(408011985357645.60) << "408011985357645.60";
        QTest::newRow("beyond 64-bit cents") << QVariant(93000000000000000.0) << "93000000000000000.00";
        QTest::newRow("half a cent") << QVariant(1.005) << "1.01";
        QTest::newRow("as text") << QVariant(QStringLiteral("12345669999876.54")) << "12345669999876.54";
        QTest::newRow("negative") << QVariant(-0.05) << "-0.05";
    }
    void storedText()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        QCOMPARE(MoneyAmount::storedText(stored), shown);
    }

    // No implicit way out of the cents type: narrowing must be spelt.
    void centsDoNotNarrow()
    {
        static_assert(!std::is_convertible_v<MoneyAmount::Cents, qint64>);
        static_assert(!std::is_convertible_v<MoneyAmount::Cents, double>);
        static_assert(!std::is_constructible_v<MoneyAmount::Cents, double>);
        static_assert(std::is_convertible_v<qint64, MoneyAmount::Cents>);
        const MoneyAmount::Cents wide = MoneyAmount::fromText("93000000000000000.01").value();
        QCOMPARE(MoneyAmount::text(wide * 2 - wide), QStringLiteral("93000000000000000.01"));
        QVERIFY(wide > 0 && -wide < 0);
    }
};

QTEST_MAIN(TestMoneyAmount)
#include "tst_moneyamount.moc"
