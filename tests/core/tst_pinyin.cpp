/*
 * Checks how Chinese characters are turned into pinyin initials, first by GBK code, then by the
 * first character of a text, then over a whole text. Data functions supply rows and the slot of
 * the same name without _data runs once per row. The expected initials are written out here, so a
 * changed range in the library shows up as a failed row. No state is kept between rows, and
 * unknown input is expected to give a blank, not an error.
 */
#include <QTest>

#include <chinesepinyin.h>
#include <textscrambler.h>

namespace {
QString fromCode(int code)
{
    // Splits the code into lead and trail byte, high byte first as GBK stores them: 0xB0A1 becomes
    // B0 then A1.
    QByteArray b;
    b.append(char(code >> 8));
    b.append(char(code & 0xFF));
    return TextScrambler::fromGbk(b);
}
} // namespace

class TestPinyin : public QObject
{
    Q_OBJECT
private slots:
    void rangeBounds_data();
    void rangeBounds();
    void initialOfCharacter_data();
    void initialOfCharacter();
    void initialsOfText_data();
    void initialsOfText();
};

// Both ends of every range, and the codes just outside the table.
void TestPinyin::rangeBounds_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("initial");
    const struct { char l; int from, to; } ranges[] = {
        {'A', 0xB0A1, 0xB0C4}, {'B', 0xB0C5, 0xB2C0}, {'C', 0xB2C1, 0xB4ED}, {'D', 0xB4EE, 0xB6E9},
        {'E', 0xB6EA, 0xB7A1}, {'F', 0xB7A2, 0xB8C0}, {'G', 0xB8C1, 0xB9FD}, {'H', 0xB9FE, 0xBBF6},
        {'J', 0xBBF7, 0xBFA5}, {'K', 0xBFA6, 0xC0AB}, {'L', 0xC0AC, 0xC2E7}, {'M', 0xC2E8, 0xC4C2},
        {'N', 0xC4C3, 0xC5B5}, {'O', 0xC5B6, 0xC5BD}, {'P', 0xC5BE, 0xC6D9}, {'Q', 0xC6DA, 0xC8BA},
        {'R', 0xC8BB, 0xC8F5}, {'S', 0xC8F6, 0xCBF9}, {'T', 0xCBFA, 0xCDD9}, {'W', 0xCDDA, 0xCEF3},
        {'X', 0xCEF4, 0xD1B8}, {'Y', 0xD1B9, 0xD4D0}, {'Z', 0xD4D1, 0xD7F9},
    };
    // Each range gives two rows, so a bound that moves by one code fails at that end. The code
    // right after one range starts the next, for instance 0xB0C4 is still A and 0xB0C5 is already
    // B.
    for (const auto &r : ranges) {
        QTest::addRow("%c from %X", r.l, r.from) << r.from << QString(QLatin1Char(r.l));
        QTest::addRow("%c to %X", r.l, r.to) << r.to << QString(QLatin1Char(r.l));
    }
    QTest::newRow("below the table") << 0xB0A0 << " ";
    QTest::newRow("after Z (second level)") << 0xD7FA << " ";
    QTest::newRow("second level") << 0xE4A1 << " ";
}

void TestPinyin::rangeBounds()
{
    QFETCH(int, code);
    QFETCH(QString, initial);
    QCOMPARE(QString(ChinesePinyin::initialOfCode(code)), initial);
    // The same through the character that the code stands for (codes whose
    // trail byte has no character in GBK are only checked as codes).
    const QString ch = fromCode(code);
    // Hex digits are turned back into bytes, 0xB0A1 to "b0a1" to B0 A1, and must equal what the
    // character encodes to. If the round trip differs, the character does not stand for this code
    // and the second check is left out.
    if (TextScrambler::toGbk(ch) == QByteArray::fromHex(QByteArray::number(code, 16)))
        QCOMPARE(QString(ChinesePinyin::PinyinInitial(ch)), initial);
}

void TestPinyin::initialOfCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("initial");
    QTest::newRow("张") << "张" << "Z";
    QTest::newRow("啊 (first of A)") << "啊" << "A";
    QTest::newRow("王") << "王" << "W";
    QTest::newRow("李") << "李" << "L";
    QTest::newRow("焱 (second level, own answer)") << "焱" << "Y";
    QTest::newRow("淼 (second level, own answer)") << "淼" << "M";
    QTest::newRow("鑫 (second level, own answer)") << "鑫" << "X";
    // The three characters with an answer of their own match as a whole text; one more letter
    // behind them and the lookup gives a blank.
    QTest::newRow("焱 only as the whole text") << "焱a" << " ";
    QTest::newRow("other second-level character") << "璇" << " ";
    QTest::newRow("GBK outside GB2312 (丂)") << "丂" << " ";
    QTest::newRow("not in GBK at all") << "😀" << " ";
    QTest::newRow("ASCII") << "a" << " ";
    QTest::newRow("empty") << "" << " ";
    QTest::newRow("first character counts") << "王五" << "W";
}

void TestPinyin::initialOfCharacter()
{
    QFETCH(QString, text);
    QFETCH(QString, initial);
    QCOMPARE(QString(ChinesePinyin::PinyinInitial(text)), initial);
}

void TestPinyin::initialsOfText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("initials");
    QTest::newRow("letters, Chinese, digit") << "ab张3" << "ABZ3";
    QTest::newRow("company name") << "北京华联商贸有限公司" << "BJHLSMYXGS";
    QTest::newRow("mixed with blanks and signs") << "李 四-2号" << "L S-2H";
    QTest::newRow("second-level names") << "张鑫" << "ZX";
    QTest::newRow("outside GB2312 gives a blank") << "丂a" << " A";
    // The full-width comma is a GBK character whose code lies below the table, so it yields a
    // blank and is not dropped.
    QTest::newRow("full-width comma") << "甲，乙" << "J Y";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("upper case kept") << "ABC" << "ABC";
}

void TestPinyin::initialsOfText()
{
    QFETCH(QString, text);
    QFETCH(QString, initials);
    // The output starts with a leftover so that appending to it, or leaving it alone for an empty
    // text, would fail the comparison.
    QString out = QStringLiteral("old");
    ChinesePinyin::PinyinInitials(text, out);
    QCOMPARE(out, initials);
    QCOMPARE(ChinesePinyin::PinyinInitials(text), initials);
}

QTEST_GUILESS_MAIN(TestPinyin)
#include "tst_pinyin.moc"
