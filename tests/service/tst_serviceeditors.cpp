// The service order, feedback and revisit editors as a user drives them:
// what a new record shows and saves, the partner and knowledge-base picks
// kept by id, the fee total, the feedback's status dialogs, the notes and
// questions after a save, failed saves, and the service order's prints.
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QtTest>
#include <billformparts.h>
#include <dbsnapshot.h>
#include <documentutils.h>
#include <editortest.h>
#include <failingwrites.h>
#include <feedbackeditor.h>
#include <logwatch.h>
#include <optionaldateedit.h>
#include <pdftext.h>
#include <recordpicker.h>
#include <revisiteditor.h>
#include <serviceordereditor.h>
#include <serviceordertemplate.h>
#include <shellopener.h>
#include <shippedwindows.h>
#include <sqlquery.h>

namespace {
// Answers the record picker with one record of module.
ModalScript::Step pickOf(int module, int id)
{
    return [module, id](QDialog *d) {
        auto *p = qobject_cast<RecordPicker *>(d);
        if (!p)
            return int(QDialog::Rejected);
        p->PickNames = QStringLiteral("ignored, text");
        p->PickIds = QString::number(id);
        p->PickModuleNo = module;
        return int(QDialog::Accepted);
    };
}

template <class E> std::unique_ptr<E> openNew(int module, int parentModule = 0, int parentId = -1,
                                              const QString &rights = EditorTest::AllRights)
{
    return EditorTest::open<E>(module, 6046, 0, rights, parentModule, parentId);
}

QString one(const QString &sql, const QVariantMap &params = {})
{
    return dbcheck::text(sql, params);
}

QLineEdit *numberEdit(QWidget *editor)
{
    return editor->findChild<QLineEdit *>(QStringLiteral("Edt_sNo"));
}

int count(const QString &sql, const QVariantMap &params = {})
{
    return dbcheck::number(sql, params);
}
} // namespace

class TestServiceEditors : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    QList<QUrl> opened;

private slots:
    void initTestCase() { registerShippedWindows(); }
    void init()
    {
        QVERIFY(run.start());
        opened.clear();
        ShellOpener::setHandler([this](const QUrl &u) {
            opened << u;
            return true;
        });
    }
    void cleanup()
    {
        ShellOpener::setHandler({});
        run.stop();
    }

    // Opened from a customer, a new order shows the customer's name,
    // contact, phone and address, and saves the link; it tells its save in
    // the window and leaves the result for its opener.
    void orderFromCustomer()
    {
        const QVariantMap c{{"i", 1}};
        auto e = openNew<ServiceOrderEditor>(6012, 6061, 1);
        QCOMPARE(e->Edt_sCompanyCus->text(), one("SELECT sName FROM tlcustomercom WHERE iID=:i", c));
        QCOMPARE(e->Edt_sLmCus->text(), one("SELECT sMainlm FROM tlcustomercom WHERE iID=:i", c));
        QCOMPARE(e->Edt_sPhoneCus->text(), one("SELECT sPhone FROM tlcustomercom WHERE iID=:i", c));
        QCOMPARE(e->Edt_sBookAddr->text(), one("SELECT sAddress FROM tlcustomercom WHERE iID=:i", c));
        QCOMPARE(e->Cbb_sHabitus->currentText(), QStringLiteral("受理中"));
        QCOMPARE(e->Edt_sEmAgent->text(), QStringLiteral("admin"));
        QVERIFY(numberEdit(e.get())->text().startsWith(QStringLiteral("FW-")));
        run.env->dialogs.clear();
        QVERIFY(!e->saveClicked());
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("请您先录入主题"));
        e->Cbb_sName->setEditText(QStringLiteral("设备维修"));
        run.env->dialogs.clear();
        QVERIFY(e->saveClicked());
        QVERIFY(!run.env->dialogs.texts().contains(QStringLiteral("信息已经保存！")));
        QVERIFY(e->findChild<QLabel *>(QStringLiteral("Lbl_SaveHit"))->isVisible());
        QCOMPARE(e->SavedResult, int(ModuleForm::Saved));
        QCOMPARE(one("SELECT iFK6061 || '|' || iFK6066 || '|' || sHabitus FROM tlserforcust WHERE iID=:i",
                     {{"i", e->RecordId}}),
                 QStringLiteral("1|-1|受理中"));
    }

    // The partner pick takes the partner by its id: a dealer after a
    // customer swaps the links and the caption; a supplier is no partner
    // of an order and changes nothing; a cancelled pick keeps the texts
    // and links no partner.
    void orderPartnerPick()
    {
        auto e = openNew<ServiceOrderEditor>(6012, 6061, 1);
        run.modal->then(pickOf(6066, 1));
        e->SBtn_RelCusCom->click();
        QCOMPARE(e->customerId(), -1);
        QCOMPARE(e->dealerId(), 1);
        QCOMPARE(e->findChild<QLabel *>(QStringLiteral("Lbl_sCompanyCus"))->text(), QStringLiteral("经 销 商："));
        QCOMPARE(e->Edt_sCompanyCus->text(), one("SELECT sName FROM tlsalecustom WHERE iID=1"));
        run.modal->then(pickOf(7002, 1));
        e->SBtn_RelCusCom->click();
        QCOMPARE(e->dealerId(), 1);
        QCOMPARE(e->Edt_sCompanyCus->text(), one("SELECT sName FROM tlsalecustom WHERE iID=1"));
    }

    // Cancelling the partner picker of an order, a feedback or a revisit
    // opened from a customer keeps the shown partner and links none.
    void partnerPickCancelled_data()
    {
        QTest::addColumn<int>("module");
        QTest::newRow("service order") << 6012;
        QTest::newRow("feedback") << 6022;
        QTest::newRow("revisit") << 6056;
    }
    void partnerPickCancelled()
    {
        QFETCH(int, module);
        std::unique_ptr<ServiceEditor> e;
        QToolButton *button = nullptr;
        QLineEdit *partner = nullptr;
        if (module == 6012) {
            auto o = openNew<ServiceOrderEditor>(module, 6061, 1);
            button = o->SBtn_RelCusCom;
            partner = o->Edt_sCompanyCus;
            e = std::move(o);
        } else if (module == 6022) {
            auto f = openNew<FeedbackEditor>(module, 6061, 1);
            button = f->Sbtn_sCustCom;
            partner = f->Edt_sCustCom;
            e = std::move(f);
        } else {
            auto r = openNew<RevisitEditor>(module, 6061, 1);
            button = r->SBtn_RelCusCom;
            partner = r->Edt_sCompanyCus;
            e = std::move(r);
        }
        const QString name = one("SELECT sName FROM tlcustomercom WHERE iID=1");
        QCOMPARE(partner->text(), name);
        QCOMPARE(e->parentId(6061), 1);
        run.modal->answer(QDialog::Rejected);
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(partner->text(), name);
        for (int m : {6061, 6066, 7002})
            QCOMPARE(e->parentId(m), -1);
    }

    // The total is the exact sum of the five fees; a typed total stays
    // until a fee changes; a loaded order shows the sum of its fees.
    void orderFees()
    {
        auto e = openNew<ServiceOrderEditor>(6012);
        QCOMPARE(e->Edt_fSerMoney->text(), QStringLiteral("0.00"));
        e->Edt_fItem[0]->setText(QStringLiteral("10"));
        e->Edt_fItem[1]->setText(QStringLiteral("20.5"));
        QCOMPARE(e->Edt_fSerMoney->text(), QStringLiteral("30.50"));
        e->Edt_fItem[2]->setText(QStringLiteral("0.1"));
        e->Edt_fItem[3]->setText(QStringLiteral("0.2"));
        QCOMPARE(e->Edt_fSerMoney->text(), QStringLiteral("30.80"));
        e->Edt_fSerMoney->setText(QStringLiteral("99"));
        e->Edt_fItem[4]->setText(QStringLiteral("-"));   // no amount yet: the total stays
        QCOMPARE(e->Edt_fSerMoney->text(), QStringLiteral("99"));
        e->Cbb_sName->setEditText(QStringLiteral("设备维修"));
        run.env->dialogs.clear();
        QVERIFY(!e->saveClicked());
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("[费用5]不是有效的数值！"));
        e->Edt_fItem[4]->setText(QStringLiteral("0"));
        QCOMPARE(e->Edt_fSerMoney->text(), QStringLiteral("30.80"));
        QVERIFY(e->saveClicked());
        const int id = e->RecordId;
        QCOMPARE(one("SELECT fSerMoney FROM tlserforcust WHERE iID=:i", {{"i", id}}), QStringLiteral("30.8"));
        dbcheck::exec(QStringLiteral("UPDATE tlserforcust SET fSerMoney=500 WHERE iID=:i"), {{"i", id}});
        auto again = EditorTest::open<ServiceOrderEditor>(6012, 6046, id);
        QCOMPARE(again->Edt_fSerMoney->text(), QStringLiteral("30.80"));
        QCOMPARE(again->Edt_fItem[1]->text(), QStringLiteral("20.50"));
    }

    // A knowledge-base entry whose subject holds a blank and a comma gives
    // the item its whole subject and the row its fee.
    void orderFeeItemFromKnowledgeBase()
    {
        dbcheck::exec(QStringLiteral("INSERT INTO tlservhelplib (iID, sName, fmoney, sHabitus) VALUES (77, '上门 维修,加急', 50, '有效')"));
        auto e = openNew<ServiceOrderEditor>(6012);
        e->Edt_fItem[0]->setText(QStringLiteral("12.5"));
        run.modal->then(pickOf(6054, 77));
        e->Sbtn_sItem[1]->click();
        QCOMPARE(e->Edt_sItem[1]->text(), QStringLiteral("上门 维修,加急"));
        QCOMPARE(e->Edt_fItem[1]->text(), QStringLiteral("50.00"));
        QCOMPARE(e->Edt_fSerMoney->text(), QStringLiteral("62.50"));
        QCOMPARE(run.modal->seen.last(), QStringLiteral("frmSelPerson"));
    }

    // Blank start and end times are stored as no date; a blank number
    // is numbered from the new id and looked for among the others like
    // a typed one.
    void orderBlankDatesAndNumber()
    {
        auto e = openNew<ServiceOrderEditor>(6012);
        QVERIFY(qobject_cast<OptionalDateEdit *>(e->DTP_dBegdate)->isEmpty());
        e->Cbb_sName->setEditText(QStringLiteral("设备维修"));
        numberEdit(e.get())->clear();
        run.env->dialogs.clear();
        QVERIFY(e->saveClicked());
        const QVariantMap id{{"i", e->RecordId}};
        QCOMPARE(count("SELECT COUNT(*) FROM tlserforcust WHERE iID=:i AND dBegdate IS NULL AND dEnddate IS NULL", id), 1);
        const QString number = one("SELECT sNo FROM tlserforcust WHERE iID=:i", id);
        QVERIFY2(number.startsWith(QStringLiteral("FW-")) && number.endsWith(QString::number(e->RecordId)), qPrintable(number));

        // A typed number that is taken is asked about: Cancel saves
        // nothing, Yes numbers the order from its new id.
        const QString taken = one("SELECT sNo FROM tlserforcust WHERE iID=1");
        auto next = openNew<ServiceOrderEditor>(6012);
        next->Cbb_sName->setEditText(QStringLiteral("安装调试"));
        numberEdit(next.get())->setText(taken);
        run.env->dialogs.clear();
        run.env->dialogs.answerNext(DialogCall::Cancel);
        const int before = count("SELECT COUNT(*) FROM tlserforcust");
        QVERIFY(!next->saveClicked());
        QVERIFY(run.env->dialogs.lastText().startsWith(QStringLiteral("编号[") + taken + QStringLiteral("]已经存在")));
        QCOMPARE(count("SELECT COUNT(*) FROM tlserforcust"), before);
        run.env->dialogs.answerNext(DialogCall::Yes);
        QVERIFY(next->saveClicked());
        QCOMPARE(count("SELECT COUNT(*) FROM tlserforcust WHERE sNo=:n", {{"n", taken}}), 1);
        QVERIFY(one("SELECT sNo FROM tlserforcust WHERE iID=:i", {{"i", next->RecordId}})
                    .endsWith(QString::number(next->RecordId)));

        // A blank number whose number made from the new id is held by
        // another order: nothing saved, the id not used, the user told.
        auto third = openNew<ServiceOrderEditor>(6012);
        third->Cbb_sName->setEditText(QStringLiteral("定期保养"));
        const QString proposed = numberEdit(third.get())->text();
        dbcheck::exec(QStringLiteral("UPDATE tlserforcust SET sNo=:n WHERE iID=2"), {{"n", proposed}});
        numberEdit(third.get())->clear();
        const int counter = count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6012");
        run.env->dialogs.clear();
        {
            LogWatch::Expect stopped(QStringLiteral("stopped by a further write"));
            QVERIFY(!third->saveClicked());
        }
        QVERIFY(third->isNewRecord());
        QCOMPARE(run.env->dialogs.lastText(),
                 QStringLiteral("编号[") + proposed + QStringLiteral("]已经存在定期保养，请录入编号后再保存").replace(
                     QStringLiteral("定期保养，"), one("SELECT sName FROM tlserforcust WHERE iID=2") + QStringLiteral("，")));
        QCOMPARE(count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=6012"), counter);
        numberEdit(third.get())->setText(QStringLiteral("FW-手工-001"));
        QVERIFY(third->saveClicked());
    }

    // From the dispatch board the order shows the board's staff and day,
    // which its save writes.
    void orderKeepsTheBoardsBooking()
    {
        auto e = std::make_unique<ServiceOrderEditor>();
        e->ModuleNo = 6012;
        e->SortTypeNo = 6046;
        e->RecordId = 1;
        e->RightsText = EditorTest::AllRights;
        e->KeepBooking = 1;
        e->PresetStaff = QStringLiteral("张明");
        e->PresetBooking = QDateTime(QDate(2026, 11, 20), QTime(0, 0));
        e->rolesApplied();
        e->show();
        QCOMPARE(e->Edt_sSerLM->text(), QStringLiteral("张明"));
        QCOMPARE(e->DTP_dBookTime->time(), QTime(0, 0));
        QVERIFY(e->saveClicked());
        QCOMPARE(one("SELECT sSerLM || '|' || dBook FROM tlserforcust WHERE iID=1"), QStringLiteral("张明|2026-11-20 00:00:00"));
    }

    // The notes after a save: the acceptor tells every one of the staff;
    // with the box cleared nobody is told.
    void orderNotes()
    {
        const auto notes = [] { return count("SELECT COUNT(*) FROM tMemos WHERE sMemo LIKE '%服务请求:打印机卡纸%'"); };
        auto e = openNew<ServiceOrderEditor>(6012);
        e->Cbb_sName->setEditText(QStringLiteral("打印机卡纸"));
        e->Edt_sSerLM->setText(QStringLiteral("张明,李静"));
        const int before = notes();
        QVERIFY(e->saveClicked());
        QCOMPARE(count("SELECT COUNT(*) FROM tMemos WHERE sMemo LIKE '%服务请求:打印机卡纸%' AND sEmRece IN ('张明', '李静')"), 2);
        QVERIFY(notes() > before);
        const int after = notes();
        e->findChild<QCheckBox *>(QStringLiteral("CHB_AutoMsgRmd"))->setChecked(false);
        QVERIFY(e->saveClicked());
        QCOMPARE(notes(), after);
    }

    // The HTML print fills the template from the saved order, the total in
    // capital numerals; it needs the print right; a missing template is
    // told and nothing is written or opened. The filled page and the
    // direct print read back from PDF.
    void orderPrints()
    {
        // The customer's name holds characters outside the Basic Multilingual
        // Plane, which both prints give back as themselves.
        dbcheck::exec(QStringLiteral("UPDATE tlserforcust SET sCompanyCus='A&B <i>仪器</i>𠮷野家😀', fItem01=80, fItem02=60, fSerMoney=140 "
                                     "WHERE iID=4"));
        auto refused = EditorTest::open<ServiceOrderEditor>(6012, 6046, 4, QStringLiteral("11111111111110111"));
        refused->printHtml();
        QVERIFY(opened.isEmpty());
        QVERIFY(!QFile::exists(ServiceOrderTemplate::print().outputPath()));

        auto e = EditorTest::open<ServiceOrderEditor>(6012, 6046, 4);
        run.env->dialogs.clear();
        e->printHtml();
        QCOMPARE(opened.size(), 1);
        QFile out(ServiceOrderTemplate::print().outputPath());
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QString page = QString::fromUtf8(out.readAll());
        QVERIFY(page.contains(DocumentUtils::moneyToChinese(140)));
        QVERIFY(page.contains(QStringLiteral("A&amp;B &lt;i&gt;仪器&lt;/i&gt;𠮷野家😀")));
        QVERIFY(!page.contains(QStringLiteral("[金额大写]")));
        const QString pdf = qEnvironmentVariable("QUENDA_LOOK_DIR", run.env->root()) + QStringLiteral("/service_html.pdf");
        QVERIFY(BillFormParts::htmlToPdf(page, pdf));
        const QString printed = PdfText::read(pdf).remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
        for (const QString &t : {QStringLiteral("服务单"), QStringLiteral("A&B<i>仪器</i>𠮷野家😀"), QStringLiteral("上门维修"),
                                 QStringLiteral("140.00"), one("SELECT sNo FROM tlserforcust WHERE iID=4")})
            QVERIFY2(printed.contains(t), qPrintable(t + QStringLiteral(" not printed:\n") + printed));

        const QString panel = run.env->root() + QStringLiteral("/service_panel.pdf");
        QVERIFY(e->printPanelToPdf(panel));
        const QString direct = PdfText::read(panel).remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
        for (const QString &t : {QStringLiteral("服务单"), QStringLiteral("140.00"), QStringLiteral("更换电源模块"),
                                 QStringLiteral("A&B<i>仪器</i>𠮷野家😀")})
            QVERIFY2(direct.contains(t), qPrintable(t + QStringLiteral(" not printed:\n") + direct));

        opened.clear();
        QVERIFY(QFile::remove(ServiceOrderTemplate::print().templatePath()));
        QFile::remove(ServiceOrderTemplate::print().outputPath());
        QString html;
        const QString missing = TemplatePrint::folder() + QStringLiteral("/nothere.htm");
        QVERIFY(!e->FillHtmlTemplate(missing, html));
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("未找到打印文件：") + missing);
    }

    // The handler moves a feedback on when saving: Yes to the revisit,
    // No to done, Cancel keeps it (and still saves); without a result the
    // handler saves nothing.
    void feedbackHandling_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("stored");
        QTest::newRow("yes") << int(DialogCall::Yes) << "已处理待回访";
        QTest::newRow("no") << int(DialogCall::No) << "已处理已完成";
        QTest::newRow("cancel") << int(DialogCall::Cancel) << "已受理待处理";
    }
    void feedbackHandling()
    {
        QFETCH(int, answer);
        QFETCH(QString, stored);
        auto e = EditorTest::open<FeedbackEditor>(6022, 6046, 1);
        QCOMPARE(e->Cbb_shabitus->currentText(), QStringLiteral("已受理待处理"));
        e->Edt_sEmdealw->setText(QStringLiteral("admin"));
        run.env->dialogs.clear();
        QVERIFY(!e->saveClicked());
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("请您先录入处理结果"));
        QCOMPARE(one("SELECT sEmdealw FROM tllawsuit WHERE iID=1"), QStringLiteral("张明"));
        e->Cbb_sReslw->setEditText(QStringLiteral("已解决"));
        run.env->dialogs.clear();
        run.env->dialogs.answerNext(DialogCall::Answer(answer));
        QVERIFY(e->saveClicked());
        QVERIFY(run.env->dialogs.calls().first().text.startsWith(QStringLiteral("您是否需要将状态置为[已处理待回访]?")));
        QCOMPARE(one("SELECT shabitus FROM tllawsuit WHERE iID=1"), stored);
        QVERIFY(run.env->dialogs.texts().contains(QStringLiteral("信息已经保存！")));
        // No handling time given: stored as no date.
        QCOMPARE(count("SELECT COUNT(*) FROM tllawsuit WHERE iID=1 AND dDealw IS NULL"), 1);
    }

    // Opened from a supplier, a feedback names it and links it alone; a
    // partner picked later is read by id, its name whole.
    void feedbackPartner()
    {
        auto e = openNew<FeedbackEditor>(6022, 7002, 1);
        QCOMPARE(e->Edt_sCustCom->text(), one("SELECT sName FROM tjsupplcust WHERE iID=1"));
        QCOMPARE(e->Edt_sCustLM->text(), one("SELECT sMainlm FROM tjsupplcust WHERE iID=1"));
        e->Cbb_sName->setEditText(QStringLiteral("产品质量"));
        QVERIFY(e->saveClicked());
        QCOMPARE(one("SELECT iFK6061 || '|' || iFK6066 || '|' || iFK7002 FROM tllawsuit WHERE iID=:i", {{"i", e->RecordId}}),
                 QStringLiteral("-1|-1|1"));
        dbcheck::exec(QStringLiteral("UPDATE tlcustomercom SET sName='华信, 科技 有限公司', sMainlm='刘 工', sPhone='021 1234' "
                                     "WHERE iID=2"));
        run.modal->then(pickOf(6061, 2));
        e->Sbtn_sCustCom->click();
        QCOMPARE(e->Edt_sCustCom->text(), QStringLiteral("华信, 科技 有限公司"));
        QCOMPARE(e->Edt_sCustLM->text(), QStringLiteral("刘 工"));
        QCOMPARE(e->Edt_sReserve1->text(), QStringLiteral("021 1234"));
        QVERIFY(e->saveClicked());
        QCOMPARE(one("SELECT iFK6061 || '|' || iFK7002 FROM tllawsuit WHERE iID=:i", {{"i", e->RecordId}}),
                 QStringLiteral("2|-1"));
    }

    // A save the database refuses keeps no id and tells no success; the
    // next save inserts the record (it does not update a missing row), and
    // the question about a note comes only after a save that worked (a note
    // about a record that was not stored reports a failure as success).
    void failedSaveStaysNew_data()
    {
        QTest::addColumn<int>("module");
        QTest::newRow("feedback") << 6022;
        QTest::newRow("revisit") << 6056;
    }
    void failedSaveStaysNew()
    {
        QFETCH(int, module);
        const QString table = module == 6022 ? QStringLiteral("tllawsuit") : QStringLiteral("tlrevisit");
        std::unique_ptr<ServiceEditor> e;
        if (module == 6022) {
            auto f = openNew<FeedbackEditor>(module);
            f->Cbb_sName->setEditText(QStringLiteral("建议"));
            f->Edt_sEmByLaw->setText(QStringLiteral("张明"));
            e = std::move(f);
        } else {
            auto r = openNew<RevisitEditor>(module);
            r->Cbb_sName->setEditText(QStringLiteral("服务是否及时？"));
            r->findChild<QLineEdit *>(QStringLiteral("Edt_RemdSenPro"))->setText(QStringLiteral("张明"));
            e = std::move(r);
        }
        const int rows = count(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        failingwrites::failOnWrite({table}, 1);
        run.env->dialogs.clear();
        {
            LogWatch::Expect refused(QStringLiteral("refused"));
            QVERIFY(!e->saveClicked());
        }
        QVERIFY(e->isNewRecord());
        QVERIFY(!run.env->dialogs.texts().contains(QStringLiteral("信息已经保存！")));
        for (const DialogCall &c : run.env->dialogs.calls())
            QVERIFY2(!c.text.startsWith(QStringLiteral("需要向[")), qPrintable(c.text));
        QCOMPARE(run.env->dialogs.calls().size(), 1);
        failingwrites::stopFailing({table});
        run.env->dialogs.clear();
        run.env->dialogs.answerNext(DialogCall::Ok);
        run.env->dialogs.answerNext(DialogCall::No);
        QVERIFY(e->saveClicked());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ") + table), rows + 1);
        QVERIFY(run.env->dialogs.texts().contains(QStringLiteral("信息已经保存！")));
        QVERIFY(run.env->dialogs.lastText().startsWith(QStringLiteral("需要向[张明]发送[")));
        QCOMPARE(count("SELECT COUNT(*) FROM tMemos WHERE sEmRece='张明' AND sMemo LIKE '%服务是否及时%'"), 0);
    }

    // Linking a completed service order takes its number, partner and
    // partner links; only completed orders are offered.
    void revisitOfAnOrder()
    {
        dbcheck::exec(QStringLiteral("UPDATE tlserforcust SET iFK6061=57, iFK6066=-1 WHERE iID=4"));
        auto e = openNew<RevisitEditor>(6056, 6061, 1);
        QString condition;
        run.modal->then([&condition](QDialog *d) {
            auto *p = qobject_cast<RecordPicker *>(d);
            condition = p ? p->objectName() : QString();
            return pickOf(6012, 4)(d);
        });
        e->SBtn_sServi->click();
        QCOMPARE(e->Edt_sServi->text(), one("SELECT sNo FROM tlserforcust WHERE iID=4"));
        QCOMPARE(e->Edt_sCompanyCus->text(), one("SELECT sCompanyCus FROM tlserforcust WHERE iID=4"));
        QCOMPARE(e->Edt_sLmCus->text(), one("SELECT sLmCus FROM tlserforcust WHERE iID=4"));
        e->Cbb_sHabitus->setEditText(QStringLiteral("已取消"));
        run.env->dialogs.clear();
        QVERIFY(!e->saveClicked());
        QCOMPARE(run.env->dialogs.lastText(), QStringLiteral("请您先选择状态"));
        e->Cbb_sHabitus->setEditText(QStringLiteral("已完成"));
        QVERIFY(e->saveClicked());
        QCOMPARE(one("SELECT iFk6012 || '|' || iFK6061 || '|' || iFK6066 || '|' || iFk7002 FROM tlrevisit WHERE iID=:i",
                     {{"i", e->RecordId}}),
                 QStringLiteral("4|57|-1|-1"));

        // Opened from the order itself, the revisit starts with its data.
        auto fromOrder = openNew<RevisitEditor>(6056, 6012, 4);
        QCOMPARE(fromOrder->Edt_sServi->text(), one("SELECT sNo FROM tlserforcust WHERE iID=4"));
        QCOMPARE(fromOrder->serviceOrderId(), 4);
    }

    // "新增" drops the four links of a revisit but keeps its service
    // number, which a reopened revisit shows as stored; a cancelled order
    // pick takes both the number and the link away.
    void revisitServiceNumber()
    {
        dbcheck::exec(QStringLiteral("UPDATE tlserforcust SET iFK6061=57, iFK6066=-1 WHERE iID=4"));
        const QString number = one("SELECT sNo FROM tlserforcust WHERE iID=4");
        auto e = openNew<RevisitEditor>(6056, 6012, 4);
        QCOMPARE(e->parentId(6061), 57);
        QTest::mouseClick(e->findChild<QToolButton *>(QStringLiteral("SBtn_New")), Qt::LeftButton);
        QCOMPARE(e->Edt_sServi->text(), number);
        for (int m : {6061, 6066, 7002, 6012})
            QCOMPARE(e->parentId(m), -1);
        QVERIFY(e->saveClicked());
        QCOMPARE(one("SELECT sServi || '|' || iFk6012 || '|' || iFK6061 FROM tlrevisit WHERE iID=:i",
                     {{"i", e->RecordId}}),
                 number + QStringLiteral("|-1|-1"));
        auto again = EditorTest::open<RevisitEditor>(6056, 6046, e->RecordId, EditorTest::AllRights, 0, -1);
        QCOMPARE(again->Edt_sServi->text(), number);

        run.modal->then(pickOf(6012, 4));
        QTest::mouseClick(again->SBtn_sServi, Qt::LeftButton);
        QCOMPARE(again->serviceOrderId(), 4);
        run.modal->then([](QDialog *) { return int(QDialog::Rejected); });
        QTest::mouseClick(again->SBtn_sServi, Qt::LeftButton);
        QCOMPARE(again->Edt_sServi->text(), QString());
        QCOMPARE(again->serviceOrderId(), -1);
    }
};

QTEST_MAIN(TestServiceEditors)
#include "tst_serviceeditors.moc"
