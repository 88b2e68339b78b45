// The product searches through the product table's text index find exactly
// what the plain LIKE statements find, in the same order, and the index
// follows every write.
#include <QtTest>
#include <productsearch.h>
#include <productswindows.h>
#include <schemainstaller.h>
#include <sqlquery.h>
#include <substringsearch.h>
#include <testenv.h>
#include <transactionguard.h>

namespace {
// These four lists are the reference for which columns each search reads. They are written out
// here, not asked of ProductSearch, so a column added to or dropped from a search has to be
// changed here as well. Their order has no effect, because the tests built from them are joined
// with OR.
const char *const kClassic[] = {"sNo", "sName", "specif", "sSpelling", "sReserve1", "sUnit"};
const char *const kExtended[] = {"sNo",    "sName",  "specif",  "sSpelling", "sBarcode",  "scomponent", "smodel",
                                 "sSize",  "splace", "sfactory", "sBatchNo", "svalidity", "sReserve1",  "sUnit"};
const char *const kTyping[] = {"sSpelling", "sNo"};
const char *const kQuick[] = {"sNo", "sSpelling", "sName", "specif", "smodel", "sBarcode", "sfactory"};

// The ids a statement lists, in its order.
QList<int> ids(const QString &sql, const QVariantMap &params)
{
    // A statement that fails to open gives {-1}, which can't be confused with an empty list, the
    // answer of a statement that ran and found nothing.
    SqlQuery q(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bind(it.key(), it.value());
    QList<int> out;
    if (!q.open())
        return {-1};
    while (q.next())
        out << q.integer(QStringLiteral("iID"));
    return out;
}

// What the plain statement (every column read row by row) lists.
QList<int> plain(int kind, bool extended, bool exact, const QString &text)
{
    // The kind decides before the extended flag does: Typing and Quick have their own columns, and
    // extended only chooses between the two lists for the other kinds.
    QStringList columns;
    if (kind == ProductSearch::Typing)
        for (const char *c : kTyping)
            columns << QLatin1String(c);
    else if (kind == ProductSearch::Quick)
        for (const char *c : kQuick)
            columns << QLatin1String(c);
    else if (extended)
        for (const char *c : kExtended)
            columns << QLatin1String(c);
    else
        for (const char *c : kClassic)
            columns << QLatin1String(c);
    // Exact counts only for ByText with some text. "P1" then gives sNo='P1' OR sName='P1' and so
    // on, while the same flag with Typing or Quick still means a substring.
    const bool equal = exact && !text.isEmpty() && kind == ProductSearch::ByText;
    QStringList tests;
    // Every column test names the same parameter :v, so one bound value serves however many
    // columns there are.
    for (const QString &c : std::as_const(columns))
        tests << c + (equal ? QStringLiteral("=:v") : QStringLiteral(" LIKE :v"));
    // There are three cases. An equality takes the text as it is; an exact search for nothing
    // gives LIKE '', which only empty strings satisfy; the rest becomes %text%. A typed % or _ is
    // not escaped and stays a wildcard. Empty text that is not exact gives %%, which matches every
    // value except NULL.
    const QString value = equal ? text : exact && kind == ProductSearch::ByText ? QStringLiteral("") : QLatin1Char('%') + text + QLatin1Char('%');
    // iID settles the order among rows sharing a sSortNo. Without it the 50 rows kept by the
    // limit, and their order, could differ between two correct statements, and the list comparison
    // would fail by chance.
    return ids(QStringLiteral("SELECT iID FROM qvhproductinfo WHERE ") + tests.join(QStringLiteral(" OR "))
                   + QStringLiteral(" ORDER BY sSortNo, iID LIMIT 50"),
               {{QStringLiteral("v"), value}});
}

// Returns what SqlQuery::run reports, so callers wrap it in QVERIFY. The sort number also becomes
// the warehouse, since :s is used twice. Leaving out the model binds a null value, not an empty
// string.
bool addProduct(int id, const QString &sortNo, const QString &no, const QString &name, const QString &specif,
                const QString &spelling, const QVariant &model = QVariant(QMetaType(QMetaType::QString)))
{
    return SqlQuery::run(QStringLiteral("INSERT INTO qvhproductinfo (iID,sSortNo,sNo,sName,specif,sSpelling,smodel,"
                                           "sunit,sReserve1,swarehouse) VALUES (:i,:s,:n,:m,:p,:y,:o,'个','耗材',:s)"),
                            {{QStringLiteral("i"), id},
                             {QStringLiteral("s"), sortNo},
                             {QStringLiteral("n"), no},
                             {QStringLiteral("m"), name},
                             {QStringLiteral("p"), specif},
                             {QStringLiteral("y"), spelling},
                             {QStringLiteral("o"), model}});
}
} // namespace

// QTest runs the slots in the order they are declared, and all of them share one database. The
// order matters: builtOnStart drops the index and its triggers, restarts the program and leaves
// its products in the table, so it comes after the tests that count on the index made at the first
// start.
class TestProductSearch : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestEnv> env;

    // Runs the statement ProductSearch builds and returns its ids, or {-1} if it fails to open.
    // common is the bound above which a text counts as common; sql, if given, receives the
    // statement so a test can see whether it names the index.
    QList<int> found(int kind, bool extended, bool exact, const QString &text, int common,
                     QString *sql = nullptr)
    {
        ProductSearch s;
        s.Extended = extended;
        s.Exact = exact;
        s.CommonCandidates = common;
        const ProductSearch::Statement st = s.build(text, QString(), kind);
        if (sql)
            *sql = st.sql;
        return ids(st.sql, st.params);
    }

private slots:
    void initTestCase()
    {
        env = std::make_unique<TestEnv>();
        ProductsWindows::registerWindows();
        QVERIFY(env->startProgram());
        // The fixture goes in through the index's triggers, beside the
        // demonstration products, which the first start indexed.
        const struct
        {
            // A nullptr is stored as NULL and "" as an empty string, which LIKE tells apart: '%%'
            // matches the empty string but not NULL. Sort numbers repeat and don't rise with the
            // ids, so a result in plain id order would be noticed.
            const char *sortNo, *no, *name, *specif, *spelling, *model;
        } rows[] = {{"0001", "XG-100", "硒鼓", "A4", "XG", nullptr},
                    {"0002", "xg-200", "彩色硒鼓盒", "规格50%", "CSXGH", "M-硒鼓"},
                    {"0001", "AB_12", "打印机", "100%棉", "DYJ", "say \"hi\""},
                    {"0003", "P1", "复印纸 A4", "", "FYZA4", "back\\slash"},
                    {"0001", "Q9", "", nullptr, nullptr, nullptr},
                    {"0002", "ZZ-9", "Éclair 墨盒", "éclair", "ECLAIR", "ÉCLAIR"},
                    {"00AB", "W-1", "纸盒", "A", "ZH", nullptr},
                    {"00ab", "W-2", "纸箱", "B", "ZX", nullptr},
                    {"0001a", "W-3", "纸袋", "C", "ZD", nullptr}};
        // Each group of test rows has its own range of ids: 900001 to 900009 here, then 910000,
        // 920001 and 930001 upwards. New rows must stay clear of these, as the ids are set by
        // hand.
        int id = 900001;
        for (const auto &r : rows) {
            const auto text = [](const char *t) {
                return t ? QVariant(QString::fromUtf8(t)) : QVariant(QMetaType(QMetaType::QString));
            };
            QVERIFY(SqlQuery::run(
                QStringLiteral("INSERT INTO qvhproductinfo (iID,sSortNo,sNo,sName,specif,sSpelling,smodel,sunit,"
                               "sReserve1,swarehouse) VALUES (:i,:s,:n,:m,:p,:y,:o,'个','耗材',:s)"),
                {{QStringLiteral("i"), id++},
                 {QStringLiteral("s"), QString::fromUtf8(r.sortNo)},
                 {QStringLiteral("n"), QString::fromUtf8(r.no)},
                 {QStringLiteral("m"), text(r.name)},
                 {QStringLiteral("p"), text(r.specif)},
                 {QStringLiteral("y"), text(r.spelling)},
                 {QStringLiteral("o"), text(r.model)}}));
        }
        // More paper than one page holds, in three warehouses.
        for (int i = 0; i < 120; ++i)
            QVERIFY(addProduct(910000 + i, QStringLiteral("000%1").arg(3 - i % 3), QStringLiteral("ZP-%1").arg(i),
                               QStringLiteral("纸张%1").arg(i), QStringLiteral("A%1").arg(i % 5),
                               QStringLiteral("ZZ%1").arg(i)));
    }
    void cleanupTestCase() { env.reset(); }

    // Each text in each kind of search, with the index narrowing the rows
    // (or, above the bound of common texts, walking them in order).
    void sameAsPlain_data()
    {
        // The values streamed into each row must have exactly the column's type, or QTest aborts.
        // That is why the enumerators are turned into int before they are used.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("text");
        const int byText = ProductSearch::ByText;
        // A trigram index holds pieces of three characters, so a text of one or two can't be found
        // by a simple MATCH. These short texts need another way through the index and are tested
        // apart from the longer ones.
        QTest::newRow("two Chinese characters") << byText << false << false << "硒鼓";
        QTest::newRow("one Chinese character") << byText << false << false << "硒";
        // All 120 paper rows have this character, far more than the 50 a page holds. The case
        // therefore checks which rows the limit keeps, not just their order.
        QTest::newRow("one character on more than a page") << byText << false << false << "纸";
        QTest::newRow("long text on more than a page") << byText << false << false << "纸张1";
        QTest::newRow("ASCII in the other case") << byText << false << false << "xg";
        QTest::newRow("ASCII with a dash") << byText << false << false << "XG-2";
        QTest::newRow("digits") << byText << false << false << "100";
        QTest::newRow("one digit") << byText << false << false << "9";
        QTest::newRow("percent typed") << byText << false << false << "0%";
        QTest::newRow("percent alone") << byText << false << false << "%";
        // The underscore stands for any one character, so the expected rows are those of LIKE
        // '%B_1%', AB_12 among them. A lookup that took the text literally could miss rows.
        QTest::newRow("underscore typed") << byText << false << false << "B_1";
        // Among the paper rows this matches 纸张10, 纸张20 and so on to 纸张90, and 纸张100 to 纸张109: 19
        // rows. Only the part before the underscore is long enough to be worth looking up.
        QTest::newRow("underscore between texts") << byText << false << false << "纸张_0";
        QTest::newRow("empty text") << byText << false << false << "";
        // The expected list is empty here, which is a valid answer; a failed statement would have
        // given {-1}.
        QTest::newRow("nothing has it") << byText << false << false << "不存在的";
        QTest::newRow("two characters nothing has") << byText << false << false << "镭射";
        QTest::newRow("space inside") << byText << false << false << "纸 A4";
        // A two-character text at the end of a value begins no three-character piece, and a value
        // that is just "A4" has no piece at all. Looking only for pieces that start with the text
        // would lose these rows.
        QTest::newRow("at the end of a value") << byText << false << false << "A4";
        // Only smodel of product 900002 holds this text, and smodel is not among the classic
        // columns, so that product must be absent here and present in the extended case that
        // follows.
        QTest::newRow("only in extended columns, classic") << byText << false << false << "M-硒";
        QTest::newRow("only in extended columns, extended") << byText << true << false << "M-硒";
        // Double quotes delimit strings in an FTS5 query, so a typed one must not end the string
        // early.
        QTest::newRow("double quote") << byText << true << false << "\"hi\"";
        QTest::newRow("backslash") << byText << true << false << "k\\s";
        // SQLite's LIKE folds case for ASCII letters only: ÉCL matches ÉCLAIR and Éclair, but not
        // éclair. An index that folds more letters may offer extra rows, which the LIKE test has
        // to weed out.
        QTest::newRow("accented capital (LIKE keeps its case)") << byText << true << false << "ÉCL";
        QTest::newRow("accented, one character") << byText << true << false << "é";
        QTest::newRow("exact") << byText << false << true << "P1";
        // Equality is used here in place of LIKE, whose ASCII folding would have accepted P1 for
        // p1.
        QTest::newRow("exact, other case") << byText << false << true << "p1";
        QTest::newRow("exact, empty") << byText << false << true << "";
        // The paper rows ZZ1, ZZ10 to ZZ19 and ZZ100 to ZZ119 match, 31 in all.
        QTest::newRow("typing, pinyin") << int(ProductSearch::Typing) << true << false << "ZZ1";
        QTest::newRow("typing, number") << int(ProductSearch::Typing) << true << false << "XG";
        QTest::newRow("quick") << int(ProductSearch::Quick) << true << false << "硒鼓";
        QTest::newRow("quick, model") << int(ProductSearch::Quick) << true << false << "say";
    }
    void sameAsPlain()
    {
        QFETCH(int, kind);
        QFETCH(bool, extended);
        QFETCH(bool, exact);
        QFETCH(QString, text);
        const QList<int> expected = plain(kind, extended, exact, text);
        // Without this check, two statements that both failed would each give {-1} and compare as
        // equal.
        QVERIFY(!expected.contains(-1));
        // The answer must not depend on the bound. Raising it from 0 to 2000 moves a text such as
        // 纸, with over 120 rows, from common to rare, so both ways of searching are held to the
        // same list.
        for (int common : {0, 3, 2000})
            QCOMPARE(found(kind, extended, exact, text, common), expected);
    }

    // A warehouse, alone or with a text, and the user's category limit: the
    // same rows as the LIKE test of the code alone.
    void warehouses_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("text");
        const int byCategory = ProductSearch::ByCategory, byText = ProductSearch::ByText;
        QTest::newRow("one warehouse") << byCategory << "0002" << "" << "";
        // The code is a prefix: 0001 takes in product 900009 under 0001a too.
        QTest::newRow("code begins others") << byCategory << "0001" << "" << "";
        // LIKE ignores the case of ASCII letters, so 00aB must list both 00AB and 00ab.
        QTest::newRow("code with letters, either case") << byCategory << "00aB" << "" << "";
        QTest::newRow("under a limit") << byCategory << "000" << "0003" << "";
        // A plain text search ignores the chosen category 0001. Only the limit applies, so the
        // rows come from 0002.
        QTest::newRow("text under a limit") << byText << "0001" << "0002" << "纸";
        QTest::newRow("text under a limit with letters") << byText << "0001" << "00A" << "纸";
        // A negative kind marks a text search that stays inside the chosen warehouse. The test
        // turns it into LinkWarehouse and passes the absolute value on to build.
        QTest::newRow("text in the chosen warehouse") << -byText << "0001" << "" << "纸";
    }
    void warehouses()
    {
        QFETCH(int, kind);
        QFETCH(QString, code);
        QFETCH(QString, limit);
        QFETCH(QString, text);
        ProductSearch s;
        s.CategoryCode = code;
        s.LinkWarehouse = kind < 0;
        if (!limit.isEmpty())
            s.setCategoryLimit(limit);
        const ProductSearch::Statement st = s.build(text, QString(), std::abs(kind));
        QStringList tests;
        QVariantMap params;
        // The negative kind also differs from ByText, so the linked text search gets the category
        // test along with the real category searches.
        if (kind != ProductSearch::ByText) {
            tests << QStringLiteral("sSortNo LIKE :c");
            params.insert(QStringLiteral("c"), code + QLatin1Char('%'));
        }
        if (!text.isEmpty()) {
            QStringList columns;
            for (const char *c : kClassic)
                columns << QLatin1String(c) + QStringLiteral(" LIKE :t");
            // The brackets are needed because AND binds tighter than OR; without them the category
            // and the limit would apply to the last column only.
            tests << QLatin1Char('(') + columns.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            params.insert(QStringLiteral("t"), QLatin1Char('%') + text + QLatin1Char('%'));
        }
        if (!limit.isEmpty()) {
            tests << QStringLiteral("sSortNo LIKE :l");
            params.insert(QStringLiteral("l"), limit + QLatin1Char('%'));
        }
        const QList<int> expected = ids(QStringLiteral("SELECT iID FROM qvhproductinfo WHERE ")
                                            + tests.join(QStringLiteral(" AND "))
                                            + QStringLiteral(" ORDER BY sSortNo, iID LIMIT 50"),
                                        params);
        // Each case must list something, or agreement on an empty page would prove nothing about
        // the category or the limit.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(ids(st.sql, st.params), expected);
    }

    // A rare text is looked up in the index, a common one is not.
    void indexUsed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("narrowed");
        QTest::newRow("rare long") << "彩色硒" << true;
        QTest::newRow("rare short") << "硒鼓" << true;
        // Having no rows counts as rare: the index can show at once that nothing matches, where a
        // walk would read the whole table.
        QTest::newRow("found nowhere") << "镭射" << true;
        // The 120 paper rows exceed the bound of 50 that indexUsed passes, so the statement must
        // not name the index.
        QTest::newRow("common") << "纸张" << false;
        // A lone wildcard leaves no characters to look up.
        QTest::newRow("no literal text") << "%" << false;
    }
    void indexUsed()
    {
        QFETCH(QString, text);
        QFETCH(bool, narrowed);
        QString sql;
        found(ProductSearch::ByText, false, false, text, 50, &sql);
        QCOMPARE(sql.contains(QStringLiteral("qvhproductinfo_fts")), narrowed);
    }

    // Changes, deletions and a rolled-back write: the index holds what the
    // table holds, at once.
    void indexFollowsWrites()
    {
        QVERIFY(addProduct(920001, QStringLiteral("0001"), QStringLiteral("TMP-1"), QStringLiteral("激光碳粉"),
                           QStringLiteral("1kg"), QStringLiteral("JGTF")));
        QCOMPARE(found(ProductSearch::ByText, false, false, QStringLiteral("碳粉"), 2000), QList<int>{920001});
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE qvhproductinfo SET sName='喷墨墨水' WHERE iID=920001")));
        // The old name must leave the index as the new one enters it. The next two searches look
        // for the new name with two characters and with four, since short and long texts are
        // looked up differently.
        QCOMPARE(found(ProductSearch::ByText, false, false, QStringLiteral("碳粉"), 2000), QList<int>());
        QCOMPARE(found(ProductSearch::ByText, false, false, QStringLiteral("墨水"), 2000), QList<int>{920001});
        QCOMPARE(found(ProductSearch::ByText, false, false, QStringLiteral("喷墨墨水"), 2000), QList<int>{920001});
        // A change of other columns (the stock) leaves the index alone.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE qvhproductinfo SET fwhnow=fwhnow+5 WHERE iID=920001")));
        QCOMPARE(found(ProductSearch::ByText, false, false, QStringLiteral("喷墨墨水"), 2000), QList<int>{920001});
        QVERIFY(SqlQuery::run(QStringLiteral("DELETE FROM qvhproductinfo WHERE iID=920001")));
        QCOMPARE(found(ProductSearch::ByText, false, false, QStringLiteral("墨水"), 2000), QList<int>());
        {
            // Nothing in this block commits, so the product lasts only until the guard goes out of
            // scope. The search inside must already find it, because the triggers write in the
            // same transaction.
            TransactionGuard tx;
            QVERIFY(addProduct(920002, QStringLiteral("0001"), QStringLiteral("TMP-2"), QStringLiteral("回滚的产品"),
                               QString(), QString()));
            QCOMPARE(found(ProductSearch::ByText, false, false, QStringLiteral("回滚的"), 2000), QList<int>{920002});
        }
        // The index is asked directly. A search through the product table could hide an entry left
        // behind, as the row it points to is gone. Three characters are the shortest text a
        // trigram MATCH can find.
        QCOMPARE(SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM qvhproductinfo_fts WHERE qvhproductinfo_fts "
                                                    "MATCH '\"回滚的\"'"))
                     .toInt(),
                 0);
        // This insert is an FTS5 command and stores no row. It fails if the index structure is
        // inconsistent, so a true result shows that the writes above left it sound.
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO qvhproductinfo_fts (qvhproductinfo_fts, rank) VALUES "
                                                "('integrity-check', 0)")));
    }

    // A database without the index (or with one laid out otherwise) gets it
    // at the next start, filled from the rows it already holds. Until then
    // an index that differs only in keeping per-row token counts still
    // names its columns.
    void builtOnStart_data()
    {
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<int>("product");
        QTest::addColumn<bool>("columnsKnown");
        // This layout covers one column and reads its text from the product table, so its columns
        // must not be reported as those of a usable index.
        QTest::newRow("over the table's own rows")
            << "sName, content='qvhproductinfo', content_rowid='iID', tokenize='trigram'" << 930001 << false;
        // All the columns are right here and only the upkeep of token counts differs. Each case
        // adds its own product id because the row from the case before is still in the table.
        QTest::newRow("with per-row token counts")
            << ProductSearch::indexedColumns().join(QStringLiteral(", "))
                   + QStringLiteral(", content='', tokenize='trigram', detail='column'")
            << 930002 << true;
    }
    void builtOnStart()
    {
        QFETCH(QString, earlier);
        QFETCH(int, product);
        QFETCH(bool, columnsKnown);
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE qvhproductinfo_fts_terms")));
        QVERIFY(SqlQuery::run(QStringLiteral("DROP TABLE qvhproductinfo_fts")));
        // With the triggers gone, the product added below reaches the table but not the index.
        // Only filling the index at the next start can make it searchable there.
        for (const char *t : {"ins", "del", "upd"})
            QVERIFY(SqlQuery::run(QStringLiteral("DROP TRIGGER tr_qvhproductinfo_fts_") + QLatin1String(t)));
        QVERIFY(SqlQuery::run(QStringLiteral("CREATE VIRTUAL TABLE qvhproductinfo_fts USING fts5(") + earlier
                              + QLatin1Char(')')));
        QCOMPARE(SubstringSearch::indexedColumns(QStringLiteral("qvhproductinfo")).isEmpty(), !columnsKnown);
        QVERIFY(addProduct(product, QStringLiteral("0002"), QStringLiteral("OLD-") + QString::number(product),
                           QStringLiteral("旧库里的硒鼓"), QString(), QString()));
        QString sql;
        QCOMPARE(found(ProductSearch::ByText, false, false, QStringLiteral("旧库里"), 2000, &sql),
                 plain(ProductSearch::ByText, false, false, QStringLiteral("旧库里")));
        // The right rows must come from the table alone for now: the replaced index was never
        // filled, so narrowing by it would lose them.
        QVERIFY(!sql.contains(QStringLiteral("_fts")));

        env->stopProgram();
        QVERIFY(env->startProgram());
        QCOMPARE(found(ProductSearch::ByText, false, false, QStringLiteral("旧库里"), 2000, &sql),
                 plain(ProductSearch::ByText, false, false, QStringLiteral("旧库里")));
        // Agreement with the plain statement would also hold if both lists were empty; this shows
        // that the product added before the restart is really found.
        QVERIFY(found(ProductSearch::ByText, false, false, QStringLiteral("旧库里"), 2000).contains(product));
        QVERIFY(sql.contains(QStringLiteral("_fts")));
        QCOMPARE(SubstringSearch::indexedColumns(QStringLiteral("qvhproductinfo")), ProductSearch::indexedColumns());
        // The column names alone can't show that the index was replaced, since the second earlier
        // layout has the same ones. The stored CREATE statement can, as neither earlier layout
        // sets columnsize=0.
        QVERIFY(SqlQuery::scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name='qvhproductinfo_fts'"))
                    .toString()
                    .contains(QStringLiteral("columnsize=0")));
        QCOMPARE(found(ProductSearch::ByText, false, false, QStringLiteral("硒鼓"), 2000),
                 plain(ProductSearch::ByText, false, false, QStringLiteral("硒鼓")));
        // The demonstration products were indexed too.
        QVERIFY(SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM qvhproductinfo_fts WHERE qvhproductinfo_fts "
                                                   "MATCH '\"笔记本\"'"))
                    .toInt()
                > 0);
    }
};

QTEST_MAIN(TestProductSearch)
#include "tst_productsearch.moc"
