// The quote's rules without a window: vocabularies, the expected amount,
// the sales bill it may become, exchange rates, the own-company blocks of
// the print variants and the HTML template.
#include <QTest>
#include <exchangerate.h>
#include <owncompanyblock.h>
#include <quoterules.h>
#include <quotetemplate.h>
#include <sqlquery.h>
#include <testenv.h>

// Runs the quote rules on plain values and compares what they return, mostly as QtTest pairs: a
// slot ending in _data fills a table, and the slot of the same name runs once per row and fetches
// the columns by name. Enumerations travel through the tables as int and are cast back before the
// call. Nothing is shared between the slots, so they may run in any order. markQuoteClosed is the
// one slot that needs a database and starts its own TestEnv for it.
class TestQuoteRules : public QObject
{
    Q_OBJECT

private slots:
    void chanceRate_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("rate of the list") << "60%" << "60%";
        QTest::newRow("deal") << "成交" << "成交";
        QTest::newRow("lost") << "00%" << "00%";
        // Blanks around a stored rate are trimmed before it is looked up, so " 30% " is found as
        // "30%". A value that is not in the list, such as 65%, comes back empty instead of being
        // shown as stored.
        QTest::newRow("padded") << " 30% " << "30%";
        QTest::newRow("not of the list") << "65%" << "";
        QTest::newRow("empty") << "" << "";
    }
    void chanceRate()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(QuoteRules::chanceRateOf(stored), shown);
        QCOMPARE(QuoteRules::chanceRates().size(), 11);
        // The position matters as well as the text: 成交 has to stay at index 9 of the 11 entries.
        QCOMPARE(QuoteRules::chanceRates().at(9), QStringLiteral("成交"));
    }

    void state_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QString>("saved");
        QTest::newRow("open") << "进行中" << false << "进行中";
        QTest::newRow("finished") << "已完成" << true << "已完成";
        // Two words count as ended, but one is written: 已结束 is read as true, and true is saved as
        // 已完成. A blank state reads as open and is saved as 进行中.
        QTest::newRow("ended (older word)") << "已结束" << true << "已完成";
        QTest::newRow("blank") << "" << false << "进行中";
    }
    void state()
    {
        QFETCH(QString, stored);
        QFETCH(bool, ended);
        QFETCH(QString, saved);
        QCOMPARE(QuoteRules::ended(stored), ended);
        // The stored word goes through the bool and back, which is how the older word turns into
        // the current one.
        QCOMPARE(QuoteRules::stateText(QuoteRules::ended(stored)), saved);
    }

    // The expected amount a save writes; text that is no number is refused.
    void expectedAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("written");
        QTest::newRow("blank takes the total") << "" << true << "4450.00";
        QTest::newRow("zero takes the total") << "0" << true << "4450.00";
        // Zero is judged by value after trimming, so "0" and " 0.00 " both give way to the total
        // 4450.00. A typed amount other than zero is kept as text: "5000" does not become
        // "5000.00".
        QTest::newRow("0.00 takes the total") << " 0.00 " << true << "4450.00";
        QTest::newRow("typed amount stays") << "5000" << true << "5000";
        QTest::newRow("letters refused") << "五千" << false << "";
        QTest::newRow("two dots refused") << "1.2.3" << false << "";
    }
    void expectedAmount()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QString, written);
        QString result, refusal;
        QCOMPARE(QuoteRules::expectedAmount(typed, QStringLiteral("4450.00"), &result, &refusal), ok);
        if (ok) {
            QCOMPARE(result, written);
        } else {
            // A refusal must leave the result empty, so no half-read amount can be written, and
            // its message has to name the field.
            QVERIFY(result.isEmpty());
            QVERIFY(refusal.contains(QStringLiteral("[预计金额]")));
        }
    }

    // Which sales bill "转销售单" creates, and what it refuses.
    void conversion_data()
    {
        QTest::addColumn<bool>("ended");
        QTest::addColumn<QList<int>>("tree");
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("check");
        const int go = int(QuoteRules::Conversion::Go), ended = int(QuoteRules::Conversion::Ended),
                  noRight = int(QuoteRules::Conversion::NoRight);
        // 6025 is preferred when the tree holds both modules; 6102 is taken when 6025 is missing.
        QTest::newRow("both in the tree") << false << QList<int>{6025, 6102} << 6025 << go;
        QTest::newRow("only the own view") << false << QList<int>{6102} << 6102 << go;
        QTest::newRow("no sales bills") << false << QList<int>{6017} << 0 << noRight;
        // The ended state is judged before the rights: the module is 0 although 6025 is in the
        // tree, and the check answers Ended. With an empty tree as well, Ended still wins over
        // NoRight.
        QTest::newRow("ended quote") << true << QList<int>{6025} << 0 << ended;
        QTest::newRow("ended, no sales bills") << true << QList<int>{} << 0 << ended;
    }
    void conversion()
    {
        QFETCH(bool, ended);
        QFETCH(QList<int>, tree);
        QFETCH(int, module);
        QFETCH(int, check);
        // The rule asks for each module through a function, so the test answers from a plain list
        // and needs no user or rights. The module found is then handed to checkConversion, where 0
        // on an open quote means NoRight.
        const int m = QuoteRules::saleBillModule(ended, [&tree](int n) { return tree.contains(n); });
        QCOMPARE(m, module);
        QCOMPARE(int(QuoteRules::checkConversion(ended, m)), check);
    }

    // Both directions, a rate of 0 refused in both, no direction, blank
    // and nonsense rates.
    void exchangeRate_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("to foreign") << 0 << "7.2" << int(ExchangeRate::Go) << 7.2 << "";
        // The five decimals have to come through unrounded.
        QTest::newRow("to local") << 1 << "6.98765" << int(ExchangeRate::Go) << 6.98765 << "";
        QTest::newRow("to foreign at 0") << 0 << "0" << int(ExchangeRate::Zero) << 0.0 << "汇率不能为0，请重新输入！";
        QTest::newRow("to local at 0.000") << 1 << "0.000" << int(ExchangeRate::Zero) << 0.0
                                           << "汇率不能为0，请重新输入！";
        QTest::newRow("no direction") << -1 << "7.2" << int(ExchangeRate::NoDirection) << 0.0
                                      << "请先选择转外汇或转人民币！";
        // A blank rate is refused without a message, and Go has none either. A caller therefore
        // has to look at the outcome; an empty message does not mean that the rate was accepted.
        QTest::newRow("blank rate") << 0 << " " << int(ExchangeRate::Blank) << 0.0 << "";
        // The comma is not read as a decimal mark, so "7,2" is refused and does not become 7.2 or
        // 72.
        QTest::newRow("not a number") << 1 << "7,2" << int(ExchangeRate::NotANumber) << 0.0
                                      << "汇率必须是数字，请重新输入！";
    }
    void exchangeRate()
    {
        QFETCH(int, direction);
        QFETCH(QString, rate);
        QFETCH(int, outcome);
        QFETCH(double, value);
        QFETCH(QString, message);
        // No row has a rate of -1, so finding -1 afterwards proves that check left the variable
        // alone on a refusal.
        double r = -1;
        QCOMPARE(int(ExchangeRate::check(ExchangeRate::Direction(direction), rate, &r)), outcome);
        if (outcome == ExchangeRate::Go)
            QCOMPARE(r, value);
        else
            QCOMPARE(r, -1.0);
        QCOMPARE(ExchangeRate::message(ExchangeRate::Outcome(outcome)), message);
    }

    // The own-company block of each print variant from what the pickers
    // returned ("" for a cancelled pick).
    void ownCompanyBlock_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("block");
        // A picked account is one text with commas between name, number and bank. The blanks
        // inside the number are part of it and are printed.
        const QString acc = QStringLiteral("基本户,3100 2233 4455,工商银行浦东支行");
        const QString accLines = QStringLiteral("账  户：基本户\n账  号：3100 2233 4455\n开户行：工商银行浦东支行");
        QTest::newRow("account") << int(OwnCompanyBlock::Account) << acc << "" << accLines;
        QTest::newRow("account cancelled") << int(OwnCompanyBlock::Account) << "" << "" << "";
        // For this variant the company pick is the bare tax number. Its line ends with a line
        // break, while the account lines alone end without one.
        QTest::newRow("account and tax") << int(OwnCompanyBlock::AccountAndTax) << acc << "91310000MA1"
                                         << accLines + QStringLiteral("\n税  号：91310000MA1\n");
        // With both picks cancelled the tax label is still printed, with nothing after it, and no
        // line break precedes it because the account block is empty.
        QTest::newRow("tax, both cancelled") << int(OwnCompanyBlock::AccountAndTax) << "" << ""
                                             << QStringLiteral("税  号：\n");
        // The pick holds five fields, of which the first four are printed; the last, DW-1, must
        // not appear in the block.
        QTest::newRow("contact") << int(OwnCompanyBlock::Contact) << ""
                                 << "瑞丰科技,上海市长宁路1号,021-1234,021-5678,DW-1"
                                 << QStringLiteral("名称：瑞丰科技\n地址：上海市长宁路1号\n电话：021-1234  传真：021-5678");
        QTest::newRow("contact cancelled") << int(OwnCompanyBlock::Contact) << "" << "" << "";
        // Here the pick has six fields: the tax number 9131X comes fifth, ahead of DW-1, but is
        // printed first, above the name. DW-1 is again left out.
        QTest::newRow("contact, tax and account")
            << int(OwnCompanyBlock::ContactTaxAccount) << acc << "瑞丰科技,上海市长宁路1号,021-1234,021-5678,9131X,DW-1"
            << accLines
                   + QStringLiteral("\n税  号：9131X\n名  称：瑞丰科技\n地  址：上海市长宁路1号\n"
                                    "电  话：021-1234  传  真：021-5678\n");
        // A cancelled company adds nothing at all, not even the tax label that AccountAndTax
        // prints in the same case.
        QTest::newRow("contact, tax and account: company cancelled")
            << int(OwnCompanyBlock::ContactTaxAccount) << acc << "" << accLines;
    }
    void ownCompanyBlock()
    {
        QFETCH(int, variant);
        QFETCH(QString, account);
        QFETCH(QString, company);
        QFETCH(QString, block);
        const auto v = OwnCompanyBlock::Variant(variant);
        // The account lines are built first because withTaxNumber and withContactAndTax append to
        // them. A variant that needs no account starts from an empty text.
        const QString accountBlock = OwnCompanyBlock::needsAccount(v) ? OwnCompanyBlock::accountLines(account) : QString();
        QString got;
        switch (v) {
        case OwnCompanyBlock::Account:
            got = accountBlock;
            break;
        case OwnCompanyBlock::AccountAndTax:
            got = OwnCompanyBlock::withTaxNumber(accountBlock, company);
            break;
        case OwnCompanyBlock::Contact:
            got = OwnCompanyBlock::contactLines(company);
            break;
        case OwnCompanyBlock::ContactTaxAccount:
            got = OwnCompanyBlock::withContactAndTax(accountBlock, company);
            break;
        case OwnCompanyBlock::Plain:
            break;
        }
        QCOMPARE(got, block);
    }

    // The placeholders of the HTML template: every occurrence, values
    // escaped, a quote never saved keeps its header placeholders, and a
    // value that looks like a placeholder stays as typed.
    void htmlTemplate_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("filled");
        const QString header = QStringLiteral("<p>[报价单号]|[相关单位]|[联系人]|[报价日期]|[报价方式]|[业务员]</p>");
        // The customer's name is escaped, so its <b> is shown as text, and the date loses its
        // time: 2026-03-04 10:30:00 is printed as 2026-03-04.
        QTest::newRow("header") << true << header
                                << QStringLiteral("<p>BJ-1|A&amp;B &lt;b&gt;公司|王五|2026-03-04|传真|张明</p>");
        QTest::newRow("header of a quote never saved") << false << header << header;
        QTest::newRow("every occurrence") << true << "[总额]/[总额] [总数] [折后总额] [金额大写]"
                                          << "100.00/100.00 3 90.00 玖拾元整";
        // Each line of the memo, the last one included, is followed by a break tag, and the lines
        // are joined by a carriage return and line feed. Escaping comes before the tags are added,
        // otherwise they would be escaped too.
        QTest::newRow("notes by line") << true << "[备注说明]" << "第一行 <br /> \r\n&lt;script&gt; <br /> ";
        // The product lists are filled even for a quote never saved, and their markup goes in
        // unescaped. Both English spellings of the placeholder give the bilingual list.
        QTest::newRow("both product lists") << false << "[产品明细]#[PRODUCTLIST]#[PRODUCT LIST]"
                                            << "<t>cn</t>#<t>en</t>#<t>en</t>";
        // The address itself contains [总额]. It must come out as "[总额]路" and not as "100.00路", so
        // inserted values may not be searched for placeholders again.
        QTest::newRow("address and telephone") << true << "[联系地址] [联系电话]" << "[总额]路 021";
        QTest::newRow("no placeholders") << true << "<html>报价</html>" << "<html>报价</html>";
    }
    void htmlTemplate()
    {
        QFETCH(bool, saved);
        QFETCH(QString, page);
        QFETCH(QString, filled);
        QVariantMap row;
        // A quote never saved is passed as an empty row; the totals below are set in both cases.
        if (saved) {
            row.insert("sNo", "BJ-1");
            row.insert("sCustom", "A&B <b>公司");
            row.insert("sCusLM", "王五");
            row.insert("dDate", "2026-03-04 10:30:00");
            row.insert("sType", "传真");
            row.insert("sEmsale", "张明");
            row.insert("sMemo", "第一行\n<script>");
            row.insert("sInProAdd", "[总额]路");
            row.insert("sPhoneCust", "021");
        }
        QuoteTemplate::Totals t;
        t.amount = "100.00";
        t.quantity = "3";
        t.discounted = "90.00";
        t.moneyWords = "玖拾元整";
        t.linesHtml = "<t>cn</t>";
        t.linesHtmlBilingual = "<t>en</t>";
        QCOMPARE(QuoteTemplate::fill(page, row, t), filled);
    }

    // The won mark of a quote, and a quote that is not there.
    void markQuoteClosed()
    {
        TestEnv env;
        // The environment has to be up before the first statement. Its database must hold the
        // quotes 1 and 2, which are marked below, and no quote 999.
        QVERIFY(env.startProgram());
        QVERIFY(QuoteRules::markQuoteClosed(1));
        // One call writes both the state and the chance rate; joining the two columns lets a
        // single query check them together.
        QCOMPARE(SqlQuery::scalar("SELECT shabitus || '/' || sChancerate FROM tlsalechance WHERE iID=1").toString(),
                 QStringLiteral("已完成/成交"));
        QString error;
        QVERIFY(!QuoteRules::markQuoteClosed(999, &error));
        QVERIFY(!error.isEmpty());
        bool noQuote = false;
        QVERIFY(!QuoteRules::markQuoteClosed(999, &error, &noQuote));
        QVERIFY(noQuote);
        // noQuote is still true from the call before, so this also checks that a success sets it
        // back to false.
        QVERIFY(QuoteRules::markQuoteClosed(2, &error, &noQuote));
        QVERIFY(!noQuote);
    }
};

QTEST_MAIN(TestQuoteRules)
#include "tst_quoterules.moc"
