// The quote editor on the demonstration quotes: loading, saving the header
// with its lines in one transaction, its refusals, the price-list load, the
// exchange-rate tool, the conversion into a sales bill and the prints.
#include <shippedwindows.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <billformparts.h>
#include <groupmoduletree.h>
#include <listgestures.h>
#include <logwatch.h>
#include <modalscript.h>
#include <productlinemodel.h>
#include <quotetemplate.h>
#include <rightsstore.h>
#include <saleswindows.h>
#include <session.h>
#include <shellopener.h>
#include <sqlquery.h>
#include <pdftext.h>
#include <testenv.h>
#include <exchangeratepanel.h>
#include <quoteeditor.h>
#include <quotestage.h>
#include <productlineframe.h>
#include <recordpicker.h>
#include <windowregistry.h>
#include <usersettings.h>
#include <recordopener.h>

namespace {
// The rights a test gets unless it passes its own string. printNeedsRight() passes one with a '0'
// in it to see a right refused.
const QString kAll = QStringLiteral("111111111111111111111");

// Builds the editor the way a caller would: the form fields first, then rolesApplied(), which acts
// on them, then show(), without which the isVisible() checks would all be false. Record 0 is a new
// quote. parentModule and parentId name the record a new quote starts from; 0 and -1 stand for
// none.
std::unique_ptr<QuoteEditor> open(int recordId, int parentModule = 0, int parentId = -1,
                                        const QString &rights = kAll)
{
    auto e = std::make_unique<QuoteEditor>();
    e->ModuleNo = 6017;
    e->RequestedModuleNo = 6017;
    e->SortTypeNo = 6409;
    e->RecordId = recordId;
    e->RightsText = rights;
    e->ParentModuleNo = parentModule;
    e->ParentId = parentId;
    e->rolesApplied();
    e->show();
    return e;
}

// For statements without bound values; tests that bind some call SqlQuery::scalar() themselves.
// The QVariant is returned unconverted so that a test can tell NULL from 0, as
// olderDatabaseGetsStageKeys() does.
QVariant one(const QString &sql)
{
    return SqlQuery::scalar(sql);
}

// A picker step that hands back one record.
ModalScript::Step pick(const QString &ids, const QString &names, int module = 0)
{
    // Captures by value, because the step runs later, when the click under test opens its picker,
    // and the caller's arguments may be gone by then.
    return [ids, names, module](QDialog *d) {
        auto *p = qobject_cast<RecordPicker *>(d);
        // A dialog of another kind is cancelled instead of being filled, so a wrong window shows
        // up as missing results in the test.
        if (!p)
            return int(QDialog::Rejected);
        p->PickIds = ids;
        p->PickNames = names;
        if (module > 0)
            p->PickModuleNo = module;
        return int(QDialog::Accepted);
    };
}

QString lineValue(QuoteEditor *e, int row, const char *field)
{
    return e->frame()->lines()->line(row).value(QString::fromLatin1(field));
}

// A sales-bill editor that only records what it was opened with.
class BillProbe : public QDialog, public ModuleForm
{
public:
    // The object name is what ModalScript lists in seen; toSaleBill() looks for it there to learn
    // whether a bill was opened.
    explicit BillProbe(QWidget *parent) : QDialog(parent) { setObjectName(QStringLiteral("BillProbe")); }
    // Copies just the ModuleForm part of the dialog, at the moment the opener has filled in its
    // fields.
    void rolesApplied() override { seen = *this; }
    // Static, so it outlives the dialog and can be checked after the window is closed. For the
    // same reason it keeps the values of the previous opening, and tests reset it before the
    // opening they want to check.
    static inline ModuleForm seen;
};
} // namespace

// Each test, and each data row of it, runs between init() and cleanup() on a new environment. That
// is why the tests can count on four stored quotes, a counter of 4 and 5 as the next id, whatever
// an earlier test wrote. Windows that run modally are answered by steps queued in modal before the
// click that opens them, message boxes by answers queued in env->dialogs.
class TestQuoteEditor : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;
    std::unique_ptr<ModalScript> modal;
    // The addresses the program asked the desktop to open. The handler set in init() collects them
    // and reports success, so no outside program starts during a test.
    QList<QUrl> opened;

    // Read from the session at the time of the call, after loginAdmin(), so that the licence rows
    // a test changes are those of the user who is logged in.
    int group() const { return session().CurrentUserGroupNo; }

private slots:
    void init()
    {
        env = new TestEnv;
        registerShippedRoutes();
        QVERIFY(env->startProgram());
        env->loginAdmin();
        modal = std::make_unique<ModalScript>();
        opened.clear();
        ShellOpener::setHandler([this](const QUrl &u) {
            opened << u;
            return true;
        });
        // The session is shared by the whole process, so the line mode is put back to classic
        // here. Tests that run in both modes set theirs after this.
        session().ExtendedLineMode = 0;
    }
    void cleanup()
    {
        // The handler captures this test object and writes to opened, so it is taken away first.
        // The environment goes last, after the dialog script and the registered windows.
        ShellOpener::setHandler({});
        modal.reset();
        // The registry is one object for the whole process. Without this the BillProbe registered
        // for module 6025 or 6019 would still be there for later tests, which expect the real
        // editors or none.
        WindowRegistry::instance().clear();
        delete env;
    }

    void loadQuotes_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("toSaleBill");
        QTest::addColumn<QString>("expected");
        // Quote 1 has 2 pieces at 1480 and 5 at 298 after discount, which makes 2960 + 1490 =
        // 4450.00.
        QTest::newRow("open quote") << 1 << "60%" << false << 2 << true << "4450.00";
        QTest::newRow("won quote") << 3 << "成交" << true << 1 << false << "2980.00";
        QTest::newRow("lost quote of a dealer") << 4 << "00%" << true << 1 << false << "5360.00";
    }
    void loadQuotes()
    {
        QFETCH(int, id);
        QFETCH(QString, rate);
        QFETCH(bool, ended);
        QFETCH(int, lines);
        QFETCH(bool, toSaleBill);
        QFETCH(QString, expected);
        auto e = open(id);
        QCOMPARE(e->Cbb_sChancerate->currentText(), rate);
        QCOMPARE(e->ChB_sHab->isChecked(), ended);
        QCOMPARE(e->frame()->lines()->lineCount(), lines);
        // The way to a sales bill is offered for the open quote alone; the won and the lost one
        // are both ended and hide it.
        QCOMPARE(e->SBtn_ToSaleBill->isVisible(), toSaleBill);
        QVERIFY(!e->Sbtn_FromPriForm->isVisible());
        // Tied to the rate and not to the ended mark: quote 4 is ended as well, but lost, and must
        // not show the label.
        QCOMPARE(e->Lbl_Deal->isVisible(), rate == QStringLiteral("成交"));
        QCOMPARE(e->Edt_fchancemoney->text(), expected);
        // Filling the fields must not count as editing, or a quote that was just opened would ask
        // to be saved.
        QVERIFY(!e->hasUnsavedEdits());
        if (id == 4)
            QCOMPARE(e->dealerId(), 1);
        if (id == 1) {
            QCOMPARE(e->customerId(), 1);
            QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("quote")));
            e->PCtrl_Botm->setCurrentIndex(1);
            e->SBtn_ChanEXcRClick();
            QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("quote_summary_rate")));
        }
    }

    // A quote that cannot be read is told as an error with its own code.
    void loadFails()
    {
        QVERIFY(SqlQuery::run("ALTER TABLE tlsalechance RENAME TO gone"));
        // Set up before open(), since the failing read is logged while the editor loads.
        LogWatch::Expect failed(QStringLiteral("tlsalechance"));
        auto e = open(1);
        // Compares the full list, so a second message following the first failure would fail the
        // test too.
        QCOMPARE(env->dialogs.texts(), QStringList{"访问数据出现错误940712！"});
        QCOMPARE(int(env->dialogs.calls().last().kind), int(DialogCall::Error));
        QCOMPARE(env->dialogs.calls().last().title, QStringLiteral("错误"));
    }

    // A quote started from a customer fills its lines from the effective
    // price list; the save writes the header and the lines together, the
    // expected amount 0 becoming the discounted total.
    void newQuoteFromPriceList_data()
    {
        QTest::addColumn<int>("lineMode");
        QTest::newRow("classic lines") << 0;
        QTest::newRow("extended lines") << 1;
    }
    void newQuoteFromPriceList()
    {
        QFETCH(int, lineMode);
        session().ExtendedLineMode = lineMode;
        // Module 6061 with id 1 makes the quote start from customer 1, whose name must appear as
        // the party without being typed.
        auto e = open(0, 6061, 1);
        const QString customer = one("SELECT sName FROM tlcustomercom WHERE iID=1").toString();
        QCOMPARE(e->Edt_sCustom->text(), customer);
        QVERIFY(e->Sbtn_FromPriForm->isVisible());
        QVERIFY(!e->SBtn_ToSaleBill->isVisible());
        // Queued before the click, because the picker opens and has to be answered while
        // Sbtn_FromPriFormClick() is still running.
        modal->then(pick("1", "办公设备标准价格表"));
        e->Sbtn_FromPriFormClick();
        QCOMPARE(e->frame()->lines()->lineCount(), 3);
        QCOMPARE(e->Edt_fRealTotalMoney->text(), QStringLiteral("2398.00"));
        // Loading a price list leaves the expected amount at 0, unlike typing into a cell, which
        // sets it at once (see typedCellSetsExpectedAmount()). Here it is the save that turns 0
        // into 2398.
        QCOMPARE(e->Edt_fchancemoney->text(), QStringLiteral("0"));
        QVERIFY(e->saveClicked());
        QCOMPARE(e->RecordId, 5);
        const QString number = QStringLiteral("BJ-") + QDate::currentDate().toString("yyMMdd") + QStringLiteral("-000005");
        // The header is compared as one joined text. In SQLite joining with NULL gives NULL, so a
        // single column left unwritten makes the whole comparison fail.
        QCOMPARE(one("SELECT sNo || '|' || fchancemoney || '|' || fRealTotalMoney || '|' || shabitus || '|' || iFK6061 "
                     "|| '|' || sBigMoney FROM tlsalechance WHERE iID=5").toString(),
                 number + QStringLiteral("|2398.0|2398.0|进行中|1|贰仟叁佰玖拾捌元零角零分"));
        // Each line also carries the number of its quote and the name of the customer. The count
        // reaches 3 only when all the loaded lines have both and point to quote 5.
        QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tlsalchprolit WHERE iFK6017=5 AND sSortInfo=:n AND sReserve2=:c",
                                     {{"n", number}, {"c", customer}})
                     .toInt(),
                 3);
        // Once saved, the quote is a stored one and the two buttons change places: no more price
        // list to load, but a sales bill to make.
        QVERIFY(!e->Sbtn_FromPriForm->isVisible());
        QVERIFY(e->SBtn_ToSaleBill->isVisible());
        QVERIFY(e->findChild<QLabel *>("Lbl_SaveHit")->isVisible());
        QCOMPARE(e->SavedResult, 10);
        QVERIFY(!e->hasUnsavedEdits());
    }

    // A quote opened from a market clue shows the clue's subject and keeps
    // its link; one opened from a dealer fills the party from the dealer.
    void openedFromParent_data()
    {
        QTest::addColumn<int>("parentModule");
        QTest::addColumn<QString>("column");
        QTest::newRow("market clue") << 6087 << "iFK6087";
        QTest::newRow("dealer") << 6066 << "iFK6066";
    }
    void openedFromParent()
    {
        QFETCH(int, parentModule);
        QFETCH(QString, column);
        if (parentModule == 6087) {
            if (one("SELECT COUNT(*) FROM sqlite_master WHERE name='tlmarketclue'").toInt() == 0)
                QSKIP("no market clues in this database");
            QVERIFY(SqlQuery::run("INSERT INTO tlmarketclue (iID, sName, shabitus) VALUES (77, '展会线索', '进行中')"));
        }
        // Clue 77 is the row inserted above; dealer 2 is already among the demonstration data.
        const int parent = parentModule == 6087 ? 77 : 2;
        auto e = open(0, parentModule, parent);
        // The clue supplies a subject but the test types the party itself, whereas the dealer
        // fills in both name and telephone.
        if (parentModule == 6087) {
            QCOMPARE(e->Edt_sMarktClue->text(), QStringLiteral("展会线索"));
            e->Edt_sCustom->setText(QStringLiteral("展会客户"));
        } else {
            QCOMPARE(e->Edt_sCustom->text(), one("SELECT sName FROM tlsalecustom WHERE iID=2").toString());
            QCOMPARE(e->Edt_sPhoneCust->text(), one("SELECT sPhone FROM tlsalecustom WHERE iID=2").toString());
        }
        QVERIFY(e->saveClicked());
        QCOMPARE(one(QStringLiteral("SELECT %1 FROM tlsalechance WHERE iID=5").arg(column)).toInt(), parent);
        // "新增" starts without the links.
        e->newClicked();
        // -1 stands for no link. If the ids survived, the next quote saved from this window would
        // be tied to the old clue or dealer.
        QCOMPARE(e->marketClueId(), -1);
        QCOMPARE(e->dealerId(), -1);
        QVERIFY(e->Edt_sCustom->text().isEmpty());
    }

    // A number emptied by the user is the one proposed once the save took
    // its id: the new id plus one, also when someone else took an id
    // meanwhile.
    void blankNumberFromTakenId()
    {
        auto e = open(0);
        e->findChild<QLineEdit *>("Edt_sNo")->clear();
        e->Edt_sCustom->setText(QStringLiteral("临时客户"));
        // Plays the other user. The counter was 4 when the editor opened and is now 5, so the save
        // takes 6 as its id, and the number proposed after that ends in 000007.
        QVERIFY(SqlQuery::run("UPDATE TllMyTable_f SET iValue=iValue+1 WHERE iSerNo=6017"));
        QVERIFY(e->saveClicked());
        QCOMPARE(e->RecordId, 6);
        const QString number = QStringLiteral("BJ-") + QDate::currentDate().toString("yyMMdd") + QStringLiteral("-000007");
        QCOMPARE(one("SELECT sNo FROM tlsalechance WHERE iID=6").toString(), number);
        QCOMPARE(e->findChild<QLineEdit *>("Edt_sNo")->text(), number);
    }

    // Amounts that are no number are refused with a message before any id
    // is taken or any row written.
    void refusedAmounts_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("competitor");
        QTest::addColumn<QString>("message");
        QTest::newRow("expected amount") << "五千" << "0" << "[预计金额]";
        // The expected amount is valid in this row, so the refusal has to come from the
        // competitor's price. "1.2.3" starts like a number and must still be refused as a whole.
        QTest::newRow("competitor's price") << "100" << "1.2.3" << "[对手报价]";
    }
    void refusedAmounts()
    {
        QFETCH(QString, expected);
        QFETCH(QString, competitor);
        QFETCH(QString, message);
        auto e = open(0);
        e->Edt_sCustom->setText(QStringLiteral("临时客户"));
        e->Edt_fchancemoney->setText(expected);
        e->Edt_fPrcMnta->setText(competitor);
        QVERIFY(!e->saveClicked());
        QVERIFY(env->dialogs.lastText().contains(message));
        // Rows and counter are both still 4, and the record below 1: the check comes before the
        // save takes an id, so a corrected quote can still become number 5.
        QCOMPARE(one("SELECT COUNT(*) FROM tlsalechance").toInt(), 4);
        QCOMPARE(one("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6017").toInt(), 4);
        QVERIFY(e->RecordId < 1);
    }

    // Loading a price list into a quote keeps the lines already picked and
    // adds the list's lines after them, in both line modes.
    void priceListAddsToPickedLines_data() { newQuoteFromPriceList_data(); }
    void priceListAddsToPickedLines()
    {
        QFETCH(int, lineMode);
        session().ExtendedLineMode = lineMode;
        auto e = open(0, 6061, 1);
        // A line as if the user had picked it before: 2 pieces at 10 without discount, so both
        // totals are 20.
        ProductLine picked;
        picked.id = QStringLiteral("0");
        picked.rowNo = QStringLiteral("1");
        for (const auto &[field, text] : {std::pair{"sNo", "PICKED-1"}, {"sName", "已选产品"}, {"iNumber", "2"},
                                          {"fEachPrice", "10"}, {"fDisPrice", "10"}, {"fTotalPrice", "20"}, {"fRealTotalPrice", "20"}})
            picked.setValue(QString::fromLatin1(field), QString::fromUtf8(text));
        e->frame()->lines()->appendLine(picked);
        modal->then(pick("1", "办公设备标准价格表"));
        e->Sbtn_FromPriFormClick();
        ProductLineModel *m = e->frame()->lines();
        QCOMPARE(m->lineCount(), 4);
        QCOMPARE(m->line(0).value("sNo"), QStringLiteral("PICKED-1"));
        // Rows are numbered through from 1 to 4. The list's own lines must not bring their old
        // numbers along, which would give row 1 twice.
        for (int i = 0; i < m->lineCount(); ++i)
            QCOMPARE(m->line(i).rowNo, QString::number(i + 1));
        // The picked line's 20 plus the 2398 of the price list.
        QCOMPARE(e->Edt_fRealTotalMoney->text(), QStringLiteral("2418.00"));
    }

    // A line that cannot be written undoes the whole save: no quote, no
    // lines, the counter as it was and the record still new; the next save
    // writes it all.
    void failedLinesUndoTheSave()
    {
        auto e = open(0, 6061, 2);
        modal->then(pick("1", "办公设备标准价格表"));
        e->Sbtn_FromPriFormClick();
        // Refuses only the line with row number 3 and lets 1 and 2 pass. The save can therefore
        // fail with part of its work done, and the counts below test that this part is undone.
        QVERIFY(SqlQuery::run("CREATE TRIGGER refuse_lines BEFORE INSERT ON tlsalchprolit "
                                 "WHEN new.iRowNo = 3 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        {
            // The braces limit the expectation to the failing save. The second save, after the
            // trigger is dropped, runs without it.
            LogWatch::Expect deliberate(QStringLiteral("refused|statement failed|save failed|stopped by a further write"),
                                        LogWatch::MayAppear);
            // Lets one warning with any text pass. Qt Test would also fail the test if no such
            // warning came.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
            QVERIFY(!e->saveClicked());
        }
        QCOMPARE(one("SELECT COUNT(*) FROM tlsalechance").toInt(), 4);
        QCOMPARE(one("SELECT COUNT(*) FROM tlsalchprolit WHERE iFK6017 > 4").toInt(), 0);
        QCOMPARE(one("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6017").toInt(), 4);
        QVERIFY(e->RecordId < 1);
        // The database is back to its old state but the editor keeps its three lines, so the user
        // can save again without entering them anew.
        QCOMPARE(e->frame()->lines()->lineCount(), 3);
        QVERIFY(SqlQuery::run("DROP TRIGGER refuse_lines"));
        QVERIFY(e->saveClicked());
        // Id 5 and not 6: the counter was undone together with the rows, so the failed attempt
        // leaves no gap.
        QCOMPARE(e->RecordId, 5);
        QCOMPARE(one("SELECT COUNT(*) FROM tlsalchprolit WHERE iFK6017=5").toInt(), 3);
    }

    // With "发消息" ticked the named colleagues get a note of the saved quote.
    void messageAfterSave()
    {
        auto e = open(1);
        e->findChild<QCheckBox *>("CHB_AutoMsgRmd")->setChecked(true);
        e->findChild<QLineEdit *>("Edt_RemdSenPro")->setText(QStringLiteral("李静"));
        QVERIFY(e->saveClicked());
        // Date and party are taken from the editor's own fields, so only the amount and the
        // wording of the note are fixed here.
        const QString text = e->DTP_dDate->date().toString("yy-MM-dd") + QStringLiteral("[报价单]4450.00元 对方:")
                             + e->Edt_sCustom->text();
        QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tMemos WHERE sEmRece='李静' AND sMemo=:t", {{"t", text}}).toInt(),
                 1);
        // Saving also remembers the tick as a setting of the user.
        QCOMPARE(UserSettings::read(QStringLiteral("qvmsgsalechanauto")), QStringLiteral("1"));
    }

    // Ending the quote and a rate that is not of the list.
    void saveEndedQuote()
    {
        // Stores two values the editor does not write itself in this test: another word for an
        // ended quote and a rate that is not in its list. The first must still load as ended, the
        // second as no choice.
        QVERIFY(SqlQuery::run("UPDATE tlsalechance SET sChancerate='65%', shabitus='已结束' WHERE iID=2"));
        auto e = open(2);
        QVERIFY(e->ChB_sHab->isChecked());
        QCOMPARE(e->Cbb_sChancerate->currentIndex(), -1);
        QVERIFY(!e->SBtn_ToSaleBill->isVisible());
        e->ChB_sHab->setChecked(false);
        QVERIFY(e->hasUnsavedEdits());
        QVERIFY(e->saveClicked());
        // With nothing chosen the save clears the odd rate instead of keeping it. COALESCE lets
        // the check accept both NULL and an empty text.
        QCOMPARE(one("SELECT shabitus || '|' || COALESCE(sChancerate, '') FROM tlsalechance WHERE iID=2").toString(),
                 QStringLiteral("进行中|"));
        QVERIFY(e->SBtn_ToSaleBill->isVisible());
        e->ChB_sHab->setChecked(true);
        QVERIFY(e->saveClicked());
        // The word for ended is written in its present form, 已完成, and not as the 已结束 the row held
        // before; both load with the box ticked.
        QCOMPARE(one("SELECT shabitus FROM tlsalechance WHERE iID=2").toString(), QStringLiteral("已完成"));
        QVERIFY(!e->SBtn_ToSaleBill->isVisible());
    }

    // A quote keeps its stage by the stage's key: renamed, the stage keeps
    // the quote; a stage chosen anew is keyed by its name; a name of no
    // stage keeps no key.
    void stageKeptByKey()
    {
        // Looks a stage up by its present name. Both keys are therefore fetched before the
        // renaming below, after which the old name would find nothing and give 0.
        const auto stage = [](const char *name) {
            return one(QStringLiteral("SELECT IDinfo FROM TllMyBaseInfo WHERE iTypeID=6258 AND sName='%1'").arg(QString::fromUtf8(name))).toInt();
        };
        const int talks = stage("商务谈判"), signing = stage("签约");
        QVERIFY(talks > 0 && signing > 0);
        QVERIFY(SqlQuery::run("UPDATE tlsalechance SET sSaleFlow='商务谈判', iSaleFlow=:k WHERE iID=2", {{"k", talks}}));
        // Renames the stage only. The quote still holds the old text, which now matches no stage,
        // so a save that looked the key up by name would lose it.
        QVERIFY(SqlQuery::run("UPDATE TllMyBaseInfo SET sName='价格谈判' WHERE IDinfo=:k", {{"k", talks}}));
        const auto key = [] { return one("SELECT iSaleFlow FROM tlsalechance WHERE iID=2").toInt(); };
        auto e = open(2);
        QCOMPARE(e->Cbb_sSaleFlow->currentText(), QStringLiteral("商务谈判"));
        QVERIFY(e->saveClicked());
        QCOMPARE(key(), talks);
        // Typed with spaces around it, which must be ignored when the name is matched to its
        // stage.
        e->Cbb_sSaleFlow->setEditText(QStringLiteral(" 签约 "));
        QVERIFY(e->saveClicked());
        QCOMPARE(key(), signing);
        e->Cbb_sSaleFlow->setEditText(QStringLiteral("没有的阶段"));
        QVERIFY(e->saveClicked());
        // toInt() gives 0 for NULL as well as for 0, so either way of storing no key passes.
        QCOMPARE(key(), 0);
    }

    // A database of an earlier version gets the key at the next start: its
    // quotes keyed by their stage names, the funnel's old indexes replaced,
    // whether the column is missing or was added empty when the file was
    // brought up to date.
    void olderDatabaseGetsStageKeys_data()
    {
        QTest::addColumn<bool>("columnMissing");
        QTest::newRow("column missing") << true;
        QTest::newRow("column added empty") << false;
    }
    void olderDatabaseGetsStageKeys()
    {
        QFETCH(bool, columnMissing);
        // Rebuilds the older state step by step. The new indexes go first, because SQLite refuses
        // to drop a column that an index still uses. Quote 1 gets a known stage with spaces around
        // it, quote 2 a name that belongs to no stage.
        for (const char *sql : {"DROP INDEX ix_tlsalechance_stage", "DROP INDEX ix_tlsalechance_stagedate",
                                "UPDATE tlsalechance SET iSaleFlow=NULL",
                                "CREATE INDEX ix_tlsalechance_funnel ON tlsalechance (shabitus, dDate, sSaleFlow)",
                                "UPDATE tlsalechance SET sSaleFlow=' 签约 ' WHERE iID=1",
                                "UPDATE tlsalechance SET sSaleFlow='没有的阶段' WHERE iID=2"})
            QVERIFY2(SqlQuery::run(QString::fromUtf8(sql)), sql);
        if (columnMissing)
            QVERIFY(SqlQuery::run("ALTER TABLE tlsalechance DROP COLUMN iSaleFlow"));
        QString error;
        QVERIFY2(QuoteStage::ensureKeys(&error), qPrintable(error));
        QCOMPARE(one("SELECT iSaleFlow FROM tlsalechance WHERE iID=1").toInt(),
                 one("SELECT IDinfo FROM TllMyBaseInfo WHERE iTypeID=6258 AND sName='签约'").toInt());
        // Asks for NULL itself and not just for 0: a name without a stage leaves the column empty.
        QVERIFY(one("SELECT iSaleFlow FROM tlsalechance WHERE iID=2").isNull());
        // Lists the indexes on either stage column. The old funnel index contains sSaleFlow, so it
        // would appear here if it had survived beside the new ones.
        QCOMPARE(one("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type='index' AND name LIKE "
                     "'ix_tlsalechance_%' AND (sql LIKE '%iSaleFlow%' OR sql LIKE '%sSaleFlow%') ORDER BY name)").toString(),
                 QStringLiteral("ix_tlsalechance_stage,ix_tlsalechance_stagedate"));
        // Done once: a quote left without a key later is the funnel's to match.
        QVERIFY(SqlQuery::run("UPDATE tlsalechance SET iSaleFlow=NULL WHERE iID=1"));
        // The quote's stage name still matches, so a second run that keyed again would fill the
        // column. It stays NULL because the keys already exist.
        QVERIFY(QuoteStage::ensureKeys(&error));
        QVERIFY(one("SELECT iSaleFlow FROM tlsalechance WHERE iID=1").isNull());
    }

    // Typing a line cell sets the expected amount to the discounted total.
    void typedCellSetsExpectedAmount()
    {
        auto e = open(1);
        // An amount that no sum of the lines gives, so the check below shows it was replaced.
        e->Edt_fchancemoney->setText(QStringLiteral("9999"));
        QString refusal;
        QVERIFY(e->frame()->lines()->setText(0, QStringLiteral("iNumber"), QStringLiteral("3"), &refusal));
        // The text was set on the model directly and not typed into the grid, so the signal that
        // follows a typed cell is sent by hand.
        emit e->frame()->cellEdited();
        // 3 pieces at 1480 and 5 at 298: 4440 + 1490 = 5930.
        QCOMPARE(e->Edt_fchancemoney->text(), QStringLiteral("5930.00"));
        QCOMPARE(e->Edt_fRealTotalMoney->text(), QStringLiteral("5930.00"));
    }

    // The exchange-rate tool on the lines of quote 1 (1580 / 1480 and
    // 320 / 298): both directions with rounding, 0 and no direction refused.
    void exchangeRate_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<QString>("message");
        // Divides by the rate and rounds to two places: 1480 / 7.2 = 205.555… gives 205.56 and 298
        // / 7.2 = 41.388… gives 41.39.
        QTest::newRow("to foreign") << "7.2" << 0 << QStringList{"219.44", "205.56", "44.44", "41.39"} << "";
        // Multiplies by the rate: 298 * 6.5 = 1937.00.
        QTest::newRow("to local") << "6.5" << 1 << QStringList{"10270.00", "9620.00", "2080.00", "1937.00"} << "";
        QTest::newRow("to foreign at 0") << "0" << 0 << QStringList{"1580.00", "1480.00", "320.00", "298.00"}
                                         << "汇率不能为0，请重新输入！";
        // A rate of 0 is refused in this direction as well, where it would not fail as a division
        // but turn each price into 0.
        QTest::newRow("to local at 0") << "0" << 1 << QStringList{"1580.00", "1480.00", "320.00", "298.00"}
                                       << "汇率不能为0，请重新输入！";
        QTest::newRow("no direction") << "7.2" << -1 << QStringList{"1580.00", "1480.00", "320.00", "298.00"}
                                      << "请先选择转外汇或转人民币！";
    }
    void exchangeRate()
    {
        QFETCH(QString, rate);
        QFETCH(int, direction);
        QFETCH(QStringList, prices);
        QFETCH(QString, message);
        auto e = open(1);
        QVERIFY(e->SBtn_ChanEXcR->isVisible());
        e->SBtn_ChanEXcRClick();
        QVERIFY(e->Pnl_ExcRate->isVisible());
        QTest::keyClicks(e->Pnl_ExcRate->SpEdt_Excrate, QString());
        // Selects the old rate so that the typed one replaces it instead of being added to it.
        e->Pnl_ExcRate->SpEdt_Excrate->selectAll();
        QTest::keyClicks(e->Pnl_ExcRate->SpEdt_Excrate, rate);
        // The rate is remembered while it is typed, before any conversion, so even a rate refused
        // afterwards is kept.
        QCOMPARE(UserSettings::read(QStringLiteral("qvbjdexcrate")), rate);
        // For direction -1 neither button is checked here, which is the case the last row refuses.
        if (direction == 0)
            e->Pnl_ExcRate->RBtn_RMB_Z_WH->setChecked(true);
        if (direction == 1)
            e->Pnl_ExcRate->RBtn_WH_Z_RMB->setChecked(true);
        // Empties the record of messages, so that an empty last text below means the conversion
        // itself said nothing.
        env->dialogs.clear();
        e->Pnl_ExcRate->SBtn_ProLitExcRateClick();
        QCOMPARE(env->dialogs.lastText(), message);
        QCOMPARE((QStringList{lineValue(e.get(), 0, "fEachPrice"), lineValue(e.get(), 0, "fdisprice"),
                              lineValue(e.get(), 1, "fEachPrice"), lineValue(e.get(), 1, "fdisprice")}),
                 prices);
        // A successful conversion takes the direction back. A second click then asks for a
        // direction instead of converting the converted prices once more.
        if (message.isEmpty())
            QVERIFY(!e->Pnl_ExcRate->RBtn_RMB_Z_WH->isChecked() && !e->Pnl_ExcRate->RBtn_WH_Z_RMB->isChecked());
        e->Pnl_ExcRate->SBtn_CloseExcRateClick();
        QVERIFY(!e->Pnl_ExcRate->isVisible());
    }

    // "转销售单": an ended quote and unsaved edits stop or ask first; the
    // sales bill opens on the quote with the user's own rights, and the
    // quote stays open until that bill is saved.
    void toSaleBill_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("billOpened");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        const int yes = DialogCall::Yes, no = DialogCall::No, cancel = DialogCall::Cancel;
        // The answers are given in the order the questions come. With unsaved edits the first one
        // is about saving and the second confirms the bill; without edits there is only the
        // confirmation.
        QTest::newRow("converted") << "" << QList<int>{yes} << true << "进行中" << "直接从此商机报价单生成[销售单]";
        QTest::newRow("not confirmed") << "" << QList<int>{no} << false << "进行中" << "直接从此商机报价单生成[销售单]";
        // The box is ticked but not saved. The mark on the screen is enough to stop the
        // conversion, with no question asked, while the stored state stays as it was.
        QTest::newRow("ended, not saved") << "end" << QList<int>{} << false << "进行中"
                                          << "此商机报价单已经完成了(已结束)";
        QTest::newRow("unsaved edits: cancel") << "memo" << QList<int>{cancel} << false << "进行中" << "尚未保存";
        QTest::newRow("unsaved edits: save first") << "memo" << QList<int>{yes, yes} << true << "进行中"
                                                   << "直接从此商机报价单生成[销售单]";
        QTest::newRow("unsaved edits: drop them") << "memo" << QList<int>{no, yes} << true << "进行中"
                                                  << "直接从此商机报价单生成[销售单]";
    }
    void toSaleBill()
    {
        QFETCH(QString, edit);
        QFETCH(QList<int>, answers);
        QFETCH(bool, billOpened);
        QFETCH(QString, state);
        QFETCH(QString, message);
        // Differs from the kAll the quote is opened with, so finding it in the probe proves that
        // the rights were read from the user's group for module 6025 and not handed on from the
        // quote.
        const QString rights = QStringLiteral("11101111111011000");
        QVERIFY(SqlQuery::run("UPDATE tllSysUserLicense SET sPara1=:r WHERE iSerNo=6025 AND iUserGroupNo=:g",
                                 {{"r", rights}, {"g", group()}}));
        WindowRegistry::instance().registerEditor(6025, [](QWidget *parent) { return new BillProbe(parent); });
        BillProbe::seen = ModuleForm();
        auto e = open(1);
        QVERIFY(e->SBtn_ToSaleBill->isVisible());
        if (edit == QLatin1String("end"))
            e->ChB_sHab->setChecked(true);
        if (edit == QLatin1String("memo"))
            e->Cbb_sMemo->setPlainText(QStringLiteral("改过的备注"));
        for (int a : answers)
            env->dialogs.answerNext(DialogCall::Answer(a));
        e->SBtn_ToSaleBillClick();
        // Searches all messages together, since a row with unsaved edits brings up two questions.
        QVERIFY(env->dialogs.texts().join('\n').contains(message));
        QCOMPARE(modal->seen.contains(QStringLiteral("BillProbe")), billOpened);
        QCOMPARE(e->isVisible(), !billOpened);
        if (billOpened) {
            QCOMPARE(BillProbe::seen.ParentId, 1);
            QCOMPARE(BillProbe::seen.ParentModuleNo, 6017);
            QCOMPARE(BillProbe::seen.RecordId, 0);
            QCOMPARE(BillProbe::seen.RequestedModuleNo, 6025);
            QCOMPARE(BillProbe::seen.RightsText, rights);
        }
        // The state is the same in all rows: the probe saves no bill, and opening one alone must
        // not end the quote.
        QCOMPARE(one("SELECT shabitus FROM tlsalechance WHERE iID=1").toString(), state);
        // True only for the answers yes, yes. Two answers alone are not enough, because no, yes
        // also has two and drops the edited memo.
        const bool saved = answers.size() == 2 && answers.first() == DialogCall::Yes;
        QCOMPARE(one("SELECT COALESCE(sMemo, '') FROM tlsalechance WHERE iID=1").toString(),
                 saved ? QStringLiteral("改过的备注") : QStringLiteral("含送货上门和安装调试。"));
    }

    // The whole road through the real sales-bill editor: the quote is won
    // only when the bill made from it is saved; a bill closed unsaved
    // leaves the quote open.
    void toSaleBillAndBack_data()
    {
        QTest::addColumn<bool>("saveBill");
        QTest::addColumn<QString>("state");
        QTest::newRow("bill saved") << true << "已完成|成交";
        QTest::newRow("bill closed unsaved") << false << "进行中|60%";
    }
    void toSaleBillAndBack()
    {
        QFETCH(bool, saveBill);
        QFETCH(QString, state);
        SalesWindows::registerWindows();
        if (!WindowRegistry::instance().editor(6025))
            QSKIP("the sales-bill editor is not built in");
        auto e = open(1);
        env->dialogs.answerNext(DialogCall::Yes);
        // -1 tells a step that never ran from a bill that opened without lines.
        int lines = -1;
        modal->then([&](QDialog *d) {
            auto *bill = dynamic_cast<RecordEditor *>(d);
            if (!bill)
                return int(QDialog::Rejected);
            d->show();
            if (auto *view = d->findChild<ProductLineFrame *>())
                lines = view->lines()->lineCount();
            // Closes the bill unsaved, after its lines were counted, so both rows check that the
            // quote's lines were handed over.
            if (!saveBill)
                return int(QDialog::Rejected);
            d->findChild<QLineEdit *>(QStringLiteral("Edt_sSaleCompany"))->setText(QStringLiteral("上海瑞丰科技有限公司"));
            // Accepted is returned only if the bill was really saved, so the quote editor cannot
            // take a refused save for a finished bill.
            return bill->saveClicked() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        e->SBtn_ToSaleBillClick();
        QCOMPARE(lines, 2);
        QVERIFY(!e->isVisible());
        // State and rate change together: a saved bill makes them ended and won, an unsaved one
        // leaves the quote at 60%.
        QCOMPARE(one("SELECT shabitus || '|' || sChancerate FROM tlsalechance WHERE iID=1").toString(), state);
        QCOMPARE(one("SELECT COUNT(*) FROM tlsalebill WHERE iFk6017=1").toInt(), saveBill ? 1 : 0);
    }

    // Follow-up contacts: listed newest first, opened with the user's own
    // rights of the business contacts, from "添加", a double-click on a
    // contact, and as a new one from a double-click beside the contacts
    // (the contact chosen before notwithstanding).
    void businessContacts()
    {
        // Two contacts of quote 1 and one of quote 2, which must not be listed. The newer of the
        // two has the higher id, 91, and is expected on top.
        QVERIFY(SqlQuery::run("INSERT INTO tlsalebusin (iID, sName, sType, performer, sMemo, dBegDate, iFK6017) VALUES "
                                 "(90, '电话确认', '电话', '张明', '客户要求延期', '2026-01-05 00:00:00', 1), "
                                 "(91, '上门演示', '拜访', '张明', '', '2026-02-10 00:00:00', 1), "
                                 "(92, '别的报价', '电话', '李静', '', '2026-02-11 00:00:00', 2)"));
        const QString rights = QStringLiteral("11011111111011000");
        QVERIFY(SqlQuery::run("UPDATE tllSysUserLicense SET sPara1=:r WHERE iSerNo=6019 AND iUserGroupNo=:g",
                                 {{"r", rights}, {"g", group()}}));
        // The follow-up page needs at least this version here; oldDatabaseHasNoFollowUps() sets
        // 1011 and finds the page hidden.
        session().DataStructureVersion = 1012;
        WindowRegistry::instance().registerEditor(6019, [](QWidget *parent) { return new BillProbe(parent); });
        auto e = open(1);
        QTabWidget *pages = e->PCtrl_Botm;
        QVERIFY(pages->isTabVisible(pages->indexOf(e->Tab_Business)));
        pages->setCurrentWidget(e->Tab_Business);
        QCOMPARE(e->LV_Business->topLevelItemCount(), 2);
        QCOMPARE(e->LV_Business->topLevelItem(0)->text(2), QStringLiteral("上门演示"));
        QVERIFY(e->LV_Business->topLevelItem(1)->toolTip(0).contains(QStringLiteral("【备注说明】：客户要求延期")));
        // Adding a contact opens the editor with record 0 and the quote as its parent.
        QTest::mouseClick(e->SpeedButton2, Qt::LeftButton);
        QCOMPARE(BillProbe::seen.RightsText, rights);
        QCOMPARE(BillProbe::seen.ParentId, 1);
        QCOMPARE(BillProbe::seen.RecordId, 0);
        BillProbe::seen = ModuleForm();
        // The second row is the older contact, 90. Its id must arrive as the record, with the
        // quote still given as the parent.
        ListGestures::doubleClickRow(e->LV_Business, e->LV_Business->topLevelItem(1));
        QCOMPARE(BillProbe::seen.RecordId, 90);
        QCOMPARE(BillProbe::seen.ParentId, 1);
        BillProbe::seen = ModuleForm();
        // A value that no opening here produces, so the 0 expected below can only come from the
        // double-click beside the contacts and not from a form that was merely reset.
        BillProbe::seen.RecordId = -5;   // nothing opened yet
        QVERIFY(ListGestures::doubleClickEmpty(e->LV_Business));
        QCOMPARE(BillProbe::seen.RecordId, 0);
        QCOMPARE(BillProbe::seen.ParentId, 1);
        QCOMPARE(BillProbe::seen.RightsText, rights);
    }

    void oldDatabaseHasNoFollowUps()
    {
        session().DataStructureVersion = 1011;
        auto e = open(1);
        QVERIFY(!e->PCtrl_Botm->isTabVisible(e->PCtrl_Botm->indexOf(e->Tab_Business)));
    }

    // Each report variant printed to PDF: what the printed panel showed
    // (the quote, its lines and totals, and the block of the own company
    // the variant adds), and the PDF read back as text.
    void printVariants_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("absent");
        // The totals of quote 1: 2 + 5 = 7 pieces, 2 * 1580 + 5 * 320 = 4760 before and 4450 after
        // discount.
        const QStringList quote{"报 价 单", "激光打印机", "硒鼓", "[合计信息]", "总数：7", "总额：4760.00",
                                "折后总额：4450.00"};
        QTest::newRow("plain") << int(OwnCompanyBlock::Plain) << QStringList{} << quote << QStringList{"账  户", "税  号"};
        // A pick is written as the id, a bar, and the values of the record separated by commas.
        QTest::newRow("contact") << int(OwnCompanyBlock::Contact)
                                 << QStringList{"1|上海瑞丰科技有限公司,上海市长宁区1号,021-61234567,021-61234568,DW-1"}
                                 << quote + QStringList{"名称：上海瑞丰科技有限公司", "传真：021-61234568"}
                                 << QStringList{"税  号"};
        // This variant asks twice, for the account and for the tax number. The empty pick cancels
        // the first question, which must leave out the account only and not stop the print.
        QTest::newRow("tax number, account cancelled") << int(OwnCompanyBlock::AccountAndTax)
                                                       << QStringList{"", "1|91310000MA1FL0XX"}
                                                       << quote + QStringList{"税  号：91310000MA1FL0XX"}
                                                       << QStringList{"账  户"};
    }
    void printVariants()
    {
        QFETCH(int, variant);
        QFETCH(QStringList, picks);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, absent);
        auto e = open(1);
        // The pickers run for the print and again for its PDF.
        for (int round = 0; round < 2; ++round)
            for (const QString &p : picks)
                modal->then(p.isEmpty() ? ModalScript::Step([](QDialog *) { return int(QDialog::Rejected); })
                                        : pick(p.section('|', 0, 0), p.section('|', 1)));
        const QString text = e->variantPrint(OwnCompanyBlock::Variant(variant)).text();
        // The file goes to the folder named by the environment variable, to be looked at
        // afterwards, or else into the test's own folder.
        const QString pdf = qEnvironmentVariable("QUENDA_LOOK_DIR", env->root()) + QStringLiteral("/quote_")
                            + QString::number(variant) + QStringLiteral(".pdf");
        QVERIFY(e->variantToPdf(OwnCompanyBlock::Variant(variant), pdf));
        QVERIFY(QFile(pdf).size() > 1000);
        const QString printed = PdfText::read(pdf, {QStringLiteral("-layout")});
        // Looks only for the part after the last full-width colon, since the layout of the PDF may
        // set caption and value apart: 传真：021-61234568 is searched as 021-61234568. A text without
        // a colon is searched whole. The last of texts is the line the variant adds.
        for (const QString &t : {QStringLiteral("激光打印机"), QStringLiteral("[合计信息]"), QStringLiteral("4450.00"),
                                 one("SELECT sNo FROM tlsalechance WHERE iID=1").toString(), texts.last()})
            QVERIFY2(printed.contains(t.section(QStringLiteral("："), -1)), qPrintable(t + QStringLiteral(" not printed:\n") + printed));
        QVERIFY(!printed.contains(QStringLiteral("第1页")));
        for (const QString &t : texts)
            QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" missing in:\n") + text));
        for (const QString &t : absent)
            QVERIFY2(!text.contains(t), qPrintable(t));
    }

    // Without the right neither print gets as far as a dialog or an opened file.
    void printNeedsRight()
    {
        auto e = open(1, 0, -1, QStringLiteral("11111111111110111"));
        e->PMN_P_PrintClick();
        e->PMN_P_ZDY_Html01Click();
        QCOMPARE(modal->seen, QStringList{});
        QVERIFY(opened.isEmpty());
    }

    // The HTML print: a fresh data folder gets the plain template, which
    // prints the quote; a missing template is told; the user's own one is
    // filled with escaped values and opened.
    void htmlPrint()
    {
        // Characters outside the Basic Multilingual Plane extract as themselves.
        QVERIFY(SqlQuery::run("UPDATE tlsalechance SET sCustom='A&B <i>贸易</i>𠮷野家😀' WHERE iID=1"));
        // Opened after the change above, so that the editor loads the name with its markup
        // characters.
        auto e = open(1);
        env->dialogs.clear();
        e->PMN_P_ZDY_Html01Click();
        QCOMPARE(env->dialogs.lastText(), QString());
        QCOMPARE(opened.size(), 1);
        // The template is there although the test put none into the folder: the first print
        // created it.
        QCOMPARE(QuoteTemplate::print().templatePath(), TemplatePrint::folder() + QStringLiteral("/bjd01.htm"));
        QFile plain(QuoteTemplate::print().outputPath());
        QVERIFY(plain.open(QIODevice::ReadOnly));
        const QString pdf = qEnvironmentVariable("QUENDA_LOOK_DIR", env->root()) + QStringLiteral("/quote_html.pdf");
        const QString filled = QString::fromUtf8(plain.readAll());
        QVERIFY(filled.contains(QStringLiteral("<td>") + one("SELECT sNo FROM tlsalechance WHERE iID=1").toString()));
        QVERIFY(BillFormParts::htmlToPdf(filled, pdf));
        // The PDF keeps the texts, the digits of the number among them.
        const QString printed = PdfText::read(pdf, {QStringLiteral("-layout")}).remove(QLatin1Char(' '));
        // Spaces were removed from the extracted text, so the expected texts have none either: the
        // customer's "A&B <i>" is searched as "A&B<i>".
        const QString number = QStringLiteral("报价单号：") + one("SELECT sNo FROM tlsalechance WHERE iID=1").toString();
        for (const QString &t : {number, QStringLiteral("相关单位：A&B<i>贸易</i>𠮷野家😀"),
                                 QStringLiteral("激光打印机"), QStringLiteral("4450.00")})
            QVERIFY2(printed.contains(t), qPrintable(t + QStringLiteral(" not printed:\n") + printed));
        // A placeholder still readable in the print would mean that its value was not filled in.
        QVERIFY(!printed.contains(QStringLiteral("[报价单号]")));
        opened.clear();

        QString html;
        const QString missing = TemplatePrint::folder() + QStringLiteral("/nothere.htm");
        QVERIFY(!e->FillHtmlTemplate(missing, html));
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("未找到打印文件：") + missing);
        QVERIFY(opened.isEmpty());
        // The .htm file is removed so that the template with the ending .html, written next, is
        // the one found.
        QVERIFY(QFile::remove(TemplatePrint::folder() + QStringLiteral("/bjd01.htm")));
        QFile t(TemplatePrint::folder() + QStringLiteral("/bjd01.html"));
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write(QStringLiteral("<h1>[报价单号]</h1><p>[相关单位]</p>[产品明细]<p>[金额大写]</p>").toUtf8());
        t.close();
        QCOMPARE(QuoteTemplate::print().templatePath(), t.fileName());
        e->PMN_P_ZDY_Html01Click();
        QCOMPARE(opened.size(), 1);
        QFile out(QuoteTemplate::print().outputPath());
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(out.readAll());
        // The name arrives as text and not as markup: & and the angle brackets are escaped, so the
        // italics tag is shown and has no effect.
        QVERIFY(page.contains(QStringLiteral("<p>A&amp;B &lt;i&gt;贸易&lt;/i&gt;𠮷野家😀</p>")));
        QVERIFY(page.contains(QStringLiteral("激光打印机")));
        QVERIFY(page.contains(QStringLiteral("肆仟肆佰伍拾零元零角零分")));
        QVERIFY(page.contains(one("SELECT sNo FROM tlsalechance WHERE iID=1").toString()));
    }

    // Title, fax header and discount display are the user's settings.
    void titleFaxAndDiscount()
    {
        auto e = open(1);
        // A title of nothing but spaces counts as none, and the standard heading is shown.
        modal->then([](QDialog *d) {
            auto *box = qobject_cast<QInputDialog *>(d);
            if (box)
                box->setTextValue(QStringLiteral("   "));
            return int(QDialog::Accepted);
        });
        e->Lbl_TitleDblClick();
        QCOMPARE(e->Lbl_Title->text(), QStringLiteral("报 价 单"));
        // Spaces around a real title are cut off before it is shown and stored.
        modal->then([](QDialog *d) {
            auto *box = qobject_cast<QInputDialog *>(d);
            if (box)
                box->setTextValue(QStringLiteral(" 报价函 "));
            return int(QDialog::Accepted);
        });
        e->Lbl_TitleDblClick();
        QCOMPARE(e->Lbl_Title->text(), QStringLiteral("报价函"));
        QCOMPARE(UserSettings::read(QStringLiteral("qvbjdtitle")), QStringLiteral("报价函"));

        e->CHB_ShowFaxT->setChecked(true);
        // setChecked() does not send the clicked signal, so the click handler is called by hand
        // here and for the discount box below.
        e->CHB_ShowFaxTClick();
        QVERIFY(e->Edt_FaxTo->isVisible());
        QVERIFY(e->Edt_FaxTo->text().startsWith(QStringLiteral("[传真给]：") + e->Edt_sCusLM->text()));
        e->Edt_FaxcFrom->setText(QStringLiteral("[传真来自]：瑞丰 张明"));
        QVERIFY(e->saveClicked());
        QCOMPARE(UserSettings::read(QStringLiteral("s6017faxc")), QStringLiteral("[传真来自]：瑞丰 张明"));
        e->CHB_ShowFaxT->setChecked(false);
        e->CHB_ShowFaxTClick();
        QVERIFY(!e->Edt_FaxTo->isVisible());

        e->CHB_showzkj->setChecked(true);
        e->CHB_showzkjClick();
        // The setting runs opposite to the box: ticked stores 0.
        QCOMPARE(session().ShowDiscount, 0);
        QCOMPARE(UserSettings::read(QStringLiteral("qvsyzkjg")), QStringLiteral("0"));
        // A second editor must come up with the stored title and the ticked box, which shows that
        // they belong to the user and not to the quote or its window.
        auto again = open(1);
        QVERIFY(again->CHB_showzkj->isChecked());
        QCOMPARE(again->Lbl_Title->text(), QStringLiteral("报价函"));
    }

    // The record opener reaches the quote editor for the quote and for
    // the user's own quotes.
    void openThroughRegistry()
    {
        SalesWindows::registerWindows();
        QString shown;
        // Reads the customer while the dialog exists; it is closed again, unsaved, before open()
        // returns.
        modal->then([&shown](QDialog *d) {
            d->show();
            shown = d->findChild<QLineEdit *>("Edt_sCustom")->text();
            return int(QDialog::Rejected);
        });
        // The record is asked for under module 6103 as well as 6017, and the window that opens
        // must still be the quote editor, on record 2.
        RecordOpener::open(-1, 6017, 6103, 2, QString(), kAll, 0);
        QCOMPARE(modal->seen, QStringList{QStringLiteral("FmEditSaleChance")});
        QCOMPARE(shown, one("SELECT sCustom FROM tlsalechance WHERE iID=2").toString());
    }
};

QTEST_MAIN(TestQuoteEditor)
#include "tst_quoteeditor.moc"
