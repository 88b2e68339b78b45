/*
 * Checks the text scrambler with round trips, malformed digit strings and fixed strings whose
 * plain text was worked out by hand. A scrambled text is a row of hex pairs: a random start value,
 * then one pair for each GBK byte, each chained to the pair before it. Because the start is
 * random, scrambled output is judged by its length, its case and the way back, while unscrambling
 * is compared with fixed results. Each _data slot fills the table that the slot of the same name
 * runs through row by row.
 */
#include <QTest>

#include <textscrambler.h>

class TestTextScrambler : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void everyByteComesBack();
    void badInputGivesNothing_data();
    void badInputGivesNothing();
    void emptyKeyIsThePasswordKey();
    void knownTexts_data();
    void knownTexts();
    void dataModuleEntryPoints();
};

void TestTextScrambler::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    // The expected length is 2 + 2 x GBK bytes: admin123 has 8 bytes and gives 18 digits, 客 has 2
    // and gives 6. A text of blanks and control characters gives 0, without even a start value.
    QTest::addColumn<int>("digits");
    QTest::newRow("ascii") << "admin123" << TextScrambler::PasswordKey << 18;
    QTest::newRow("one char") << "a" << TextScrambler::CatalogueKey << 4;
    QTest::newRow("one chinese char") << "客" << TextScrambler::CatalogueKey << 6;
    QTest::newRow("chinese caption") << "我的客户单位" << TextScrambler::CatalogueKey << 26;
    QTest::newRow("blanks kept") << "  a b  " << TextScrambler::MessageKey << 16;
    QTest::newRow("longer than key") << "abcdefghijklmnopqrstuvwxyz" << "k" << 54;
    QTest::newRow("blank only") << "   " << TextScrambler::PasswordKey << 0;
    // Only blanks and control characters count as nothing; the ideographic
    // space is a character (two GBK bytes).
    QTest::newRow("ideographic spaces only") << "\u3000\u3000" << TextScrambler::CatalogueKey << 10;
    QTest::newRow("tab and line break only") << "\t\r\n" << TextScrambler::PasswordKey << 0;
    QTest::newRow("empty") << "" << TextScrambler::PasswordKey << 0;
}

void TestTextScrambler::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(int, digits);
    const QString s = TextScrambler::scramble(text, key);
    QCOMPARE(s.size(), digits);
    QVERIFY(s == s.toUpper());
    // Nothing was written for such a text, so its blanks cannot be brought back.
    if (digits == 0)
        return;
    QCOMPARE(TextScrambler::unscramble(s, key).value_or("<bad>"), text);
    // The start value is random, so repeated scrambles differ but agree.
    QString other;
    // The empty string forces a first pass, and the loop ends at the first differing result. Up to
    // 20 draws keep a repeated start value from failing the test by chance.
    for (int i = 0; i < 20 && (other.isEmpty() || other == s); ++i)
        other = TextScrambler::scramble(text, key);
    QVERIFY(other != s);
    QCOMPARE(TextScrambler::unscramble(other, key).value_or("<bad>"), text);
}

void TestTextScrambler::everyByteComesBack()
{
    // Bytes 1..254 survive unchanged; the algorithm keeps its mod-255 rule.
    QByteArray all;
    for (int b = 0x20; b < 0x7f; ++b)
        all += char(b);
    const QString text = QString::fromLatin1(all);
    // The repeats begin the chain at different random start values, so the mod-255 wrap falls on
    // different characters.
    for (int i = 0; i < 50; ++i)
        QCOMPARE(TextScrambler::unscrambleOrEmpty(TextScrambler::scramble(text, "Key"), "Key"), text);
}

void TestTextScrambler::badInputGivesNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("non-hex pair") << "A1ZZ" << false;
    QTest::newRow("start value only") << "A1" << false;
    QTest::newRow("sign inside") << "A1+1" << false;
    QTest::newRow("one character") << "A" << false;
    QTest::newRow("non-hex start value") << "ZZ11" << false;
    QTest::newRow("blank inside a pair") << "A1 1" << false;
    // A single digit right after the start value counts as a whole byte, so the G is what makes
    // this fail, not the odd length.
    QTest::newRow("lone non-hex digit") << "A1G" << false;
    QTest::newRow("full-width digits") << "１０１Ａ" << false;
    QTest::newRow("odd length ignores last") << (TextScrambler::scramble("ab", "k") + "F") << true;
}

void TestTextScrambler::badInputGivesNothing()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(TextScrambler::unscramble(text, "k").has_value(), valid);
    if (valid)
        QCOMPARE(TextScrambler::unscrambleOrEmpty(text, "k"), QString("ab"));
    else
        QCOMPARE(TextScrambler::unscrambleOrEmpty(text, "k"), QString());
}

void TestTextScrambler::emptyKeyIsThePasswordKey()
{
    const QString s = TextScrambler::scramble("密码 pw", QString());
    QCOMPARE(TextScrambler::unscrambleOrEmpty(s, TextScrambler::PasswordKey), QString("密码 pw"));
    QCOMPARE(TextScrambler::unscrambleOrEmpty(TextScrambler::scramble("x", TextScrambler::PasswordKey), ""),
             QString("x"));
}

void TestTextScrambler::knownTexts_data()
{
    // Worked by hand with the key "k" (0x6B): each byte is
    // ((previous + byte) mod 255) xor 0x6B, the start value first.
    QTest::addColumn<QString>("scrambled");
    QTest::addColumn<QString>("plain");
    QTest::newRow("one letter") << "101A" << "a";
    QTest::newRow("lower-case digits") << "101a" << "a";
    QTest::newRow("two letters") << "101A17" << "ab";
    QTest::newRow("odd length ignores the last digit") << "101A174" << "ab";
    // The lone 1 is read as 0x01: xor 0x6B gives 0x6A, and 0x6A - 0x10 is 0x5A, the letter Z.
    QTest::newRow("one digit after the start value") << "101" << "Z";
    QTest::newRow("zero byte after 255 survives") << "FF6B" << QString(QChar(0));
    // 0x7B xor 0x6B is 0x10, the start value itself. On the way back a difference of 0 or less
    // gets 255 added, so 0 becomes 255; in the row above, 0 - 255 + 255 gives 0 again.
    QTest::newRow("zero byte after another value comes back as 255")
        << "107B" << TextScrambler::fromGbk(QByteArray(1, char(0xFF)));
    // 0xDB xor 0x6B is 0xB0, less 0 for the start. 0x16 xor 0x6B is 125, and 125 - 219 + 255 =
    // 161, or 0xA1. B0 A1 is 啊 in GBK.
    QTest::newRow("chinese, two bytes") << "00DB16" << "啊";
}

void TestTextScrambler::knownTexts()
{
    QFETCH(QString, scrambled);
    QFETCH(QString, plain);
    QCOMPARE(TextScrambler::unscramble(scrambled, "k").value_or("<bad>"), plain);
}

void TestTextScrambler::dataModuleEntryPoints()
{
    const QString scrambled = TextScrambler::scramble("客户 A", "");
    QCOMPARE(scrambled.size(), 2 + 2 * 6);
    QCOMPARE(TextScrambler::unscrambleOrEmpty(scrambled, TextScrambler::PasswordKey), QString("客户 A"));
    // A bad stored text reads as empty, never as the previous value.
    for (const QString &bad : {QString("A1"), QString("A1ZZ")})
        QCOMPARE(TextScrambler::unscrambleOrEmpty(bad, ""), QString());
}

QTEST_MAIN(TestTextScrambler)
#include "tst_textscrambler.moc"
