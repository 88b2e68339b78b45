// The small office registers: purchase requisitions, managed documents,
// certificates and honours, and meetings with their text printout.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <certificateeditor.h>
#include <editortest.h>
#include <manageddocumenteditor.h>
#include <meetingeditor.h>
#include <optionaldateedit.h>
#include <pdftext.h>
#include <purchaserequisitioneditor.h>
#include <shippedwindows.h>
#include <singlewindows.h>
#include <sqlquery.h>
#include <testenv.h>
#include <officewindows.h>

namespace {
QString column(const QString &table, const QString &name, int id)
{
    return SqlQuery::scalar(QStringLiteral("SELECT ") + name + QStringLiteral(" FROM ") + table
                                + QStringLiteral(" WHERE iID=:i"),
                            {{"i", id}})
        .toString();
}

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}
} // namespace

class TestOfficeRegisters : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    TestEnv *env = nullptr;

private slots:
    // The prefixes of the numbers the editors propose.
    void initTestCase() { OfficeWindows::registerTraits(); }
    void init()
    {
        QVERIFY(run.start());
        env = run.env;
    }
    void cleanup() { run.stop(); }

    // ---- purchase requisitions ----

    // A new requisition loads its lists at once; pressing "载入可选信息"
    // again lists no entry twice and keeps what is shown.
    void requisitionListsLoadOnce()
    {
        auto e = EditorTest::open<PurchaseRequisitionEditor>(6096, 6047, 0);
        QVERIFY(e->pickListsLoaded());
        auto *item = static_cast<QComboBox *>(e->control(QStringLiteral("sProA")));
        const int entries = item->count();
        QCOMPARE(entries, 3);
        item->setEditText(QStringLiteral("订书机"));
        e->Sbtn_InBaInfo->click();
        e->Sbtn_InBaInfo->click();
        QCOMPARE(item->count(), entries);
        QCOMPARE(item->currentText(), QStringLiteral("订书机"));

        auto opened = EditorTest::open<PurchaseRequisitionEditor>(6096, 6047, 1);
        QVERIFY(!opened->pickListsLoaded());
        auto *shown = static_cast<QComboBox *>(opened->control(QStringLiteral("sProA")));
        QCOMPARE(shown->count(), 0);
        QCOMPARE(shown->currentText(), QStringLiteral("复印纸"));
        QCOMPARE(static_cast<QLineEdit *>(opened->control(QStringLiteral("fCeCouB")))->text(), QStringLiteral("8.00"));
        QVERIFY(TestEnv::lookAt(opened.get(), QStringLiteral("purchase_requisition")));
    }

    // Only row A filled: the other rows are saved empty, with 0 and today;
    // a quantity that is not a number is refused naming its row; no
    // department asks for one.
    void requisitionSave_data()
    {
        QTest::addColumn<bool>("department");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("message");
        QTest::newRow("row A") << true << "12" << "信息已经保存！";
        QTest::newRow("blank quantity") << true << "" << "信息已经保存！";
        QTest::newRow("quantity not a number") << true << "12箱" << "[A请购数量]不是有效的数值或日期，请改正后再保存！";
        QTest::newRow("no department") << false << "12" << "请您先选择部门";
    }
    void requisitionSave()
    {
        QFETCH(bool, department);
        QFETCH(QString, asked);
        QFETCH(QString, message);
        auto e = EditorTest::open<PurchaseRequisitionEditor>(6096, 6047, 0);
        if (!department)
            e->findChild<QComboBox *>(QStringLiteral("Cbb_sSortName"))->setCurrentIndex(-1);
        static_cast<QComboBox *>(e->control(QStringLiteral("sProA")))->setEditText(QStringLiteral("签字笔"));
        static_cast<QLineEdit *>(e->control(QStringLiteral("fApCouA")))->setText(asked);
        const bool saved = message == QStringLiteral("信息已经保存！");
        QCOMPARE(e->saveClicked(), saved);
        QCOMPARE(env->dialogs.lastText(), message);
        QCOMPARE(SqlQuery::scalar("SELECT COUNT(*) FROM tlappbuyofpro").toInt(), saved ? 2 : 1);
        if (!saved)
            return;
        QCOMPARE(column("tlappbuyofpro", "sProA", 2), QStringLiteral("签字笔"));
        QCOMPARE(column("tlappbuyofpro", "fApCouA", 2).toDouble(), asked.toDouble());
        QCOMPARE(column("tlappbuyofpro", "sProE", 2), QString());
        QCOMPARE(column("tlappbuyofpro", "fCeCouD", 2).toDouble(), 0.0);
        QCOMPARE(column("tlappbuyofpro", "dDateC", 2), today());
        QCOMPARE(column("tlappbuyofpro", "sSortName", 2), QStringLiteral("总经理办公室"));
    }

    // ---- managed documents ----

    // The last-edit date stays as set; several authors are one text; the
    // document's text prints inside the form.
    void managedDocument()
    {
        auto e = EditorTest::open<ManagedDocumentEditor>(6016, 6513, 0);
        const QString number = e->findChild<QLineEdit *>(QStringLiteral("Edt_sNo"))->text();
        QCOMPARE(number, QStringLiteral("WD-") + QDate::currentDate().toString(QStringLiteral("yyMMdd")) + "-000002");
        e->Edt_sName->setText(QStringLiteral("合同管理办法"));
        e->DTP_dlastedit->setDate(QDate(2025, 1, 31));
        run.modal->then([](QDialog *d) {
            d->setProperty("UserNames", QStringLiteral("张明,李静"));
            return int(QDialog::Rejected);
        });
        e->Edt_sAuthor->setText(QStringLiteral("张明,李静"));
        e->Cbb_sMemo->setPlainText(QStringLiteral("第一条 合同须经法务审核。"));
        e->findChild<QLineEdit *>(QStringLiteral("Edt_sNo"))->clear();
        QVERIFY(e->saveClicked());
        QCOMPARE(column("tlmanagedoc", "sNo", 2), QStringLiteral("2"));
        QCOMPARE(column("tlmanagedoc", "dlastedit", 2), QStringLiteral("2025-01-31 00:00:00"));
        QCOMPARE(column("tlmanagedoc", "sAuthor", 2), QStringLiteral("张明,李静"));
        const QString pdf = env->root() + QStringLiteral("/doc.pdf");
        QVERIFY(e->printPanelToPdf(pdf));
        // (the form's face may come back as radicals, which read as the
        // characters they stand for)
        const QString text = PdfText::read(pdf).normalized(QString::NormalizationForm_KC).simplified();
        QVERIFY2(text.contains(QStringLiteral("第一条 合同须经法务审核。")), qPrintable(text));
        QVERIFY(!e->LV_Print->isVisibleTo(e.get()));
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("managed_document")));
    }

    // ---- certificates ----

    // Opened from an own company the certificate is that company's; the
    // link follows the name shown: typed by hand it links the company of
    // that name, or none. Keeping the old link under a typed name would
    // file the certificate under a company it does not name.
    void certificateCompanyLink_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("link");
        QTest::newRow("as opened") << QString() << 2;
        QTest::newRow("another company's name") << "上海瑞丰科技有限公司" << 1;
        QTest::newRow("no company's name") << "华东分公司" << -1;
        QTest::newRow("cleared") << "" << -1;
    }
    void certificateCompanyLink()
    {
        QFETCH(QString, typed);
        QFETCH(int, link);
        auto e = EditorTest::openFrom<CertificateEditor>(6094, 6513, 0, 6063, 2);
        QCOMPARE(e->Edt_sCompany->text(), QStringLiteral("上海瑞丰科技有限公司北京分公司"));
        QCOMPARE(e->DTP_dBegDate->date(), QDate::currentDate());
        QVERIFY(e->DTP_dEndDate->isEmpty());
        QVERIFY(!e->findChild<QToolButton *>(QStringLiteral("Sbtn_Print"))->isVisibleTo(e.get()));
        e->Edt_sName->setText(QStringLiteral("ISO9001 认证"));
        if (!typed.isNull()) {
            // As typed by hand.
            e->Edt_sCompany->setText(typed);
            emit e->Edt_sCompany->textEdited(typed);
        }
        QVERIFY(e->saveClicked());
        QCOMPARE(column("tlcerthonor", "iFK6063", 2).toInt(), link);
        QCOMPARE(column("tlcerthonor", "sCompany", 2),
                 typed.isNull() ? QStringLiteral("上海瑞丰科技有限公司北京分公司") : typed);
        e->newClicked();
        QCOMPARE(e->parentId(6063), -1);
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("certificate")));
    }

    // ---- meetings ----

    // The printout's lines come from the controls as shown; an empty start
    // or end prints empty. Lines end in LF: broken by a bare CR they would
    // print run together as one line here.
    void meetingPrintText()
    {
        auto e = EditorTest::open<MeetingEditor>(6043, 6513, 1);
        QCOMPARE(e->DTP_dBegdateTime->time(), QTime(9, 0));
        e->Edt_fmoney->setText(QStringLiteral("300"));
        e->DTP_denddate->clear();
        const QString day = QDate::currentDate().addDays(-7).toString(QStringLiteral("yyyy-MM-dd"));
        const QString no = e->findChild<QLineEdit *>(QStringLiteral("Edt_sNo"))->text();
        QCOMPARE(e->printText(), QStringList({"【编    号】：" + no + " 【状态】：已召开 【类别】：总部",
                                              "【会议主题】：周例会 【会议方式】：现场会议",
                                              "【主办部门】：总经理办公室 【费用】：300 【会议地点】：一号会议室",
                                              "【参会人员】：张明,李静,王芳",
                                              "【开始时间】：" + day + " 09-00 【结束时间】：",
                                              "【主 持 人】：admin 【记录日期】：" + day,
                                              "【会议结论】：下周完成季度回款目标", "【会议记录】："})
                                     .join('\n'));
    }

    // A new meeting without times stores none; printed through the text
    // print window, its lines and minutes read back from the PDF.
    void meetingPrintsThroughTextWindow()
    {
        registerShippedWindows();
        auto e = EditorTest::open<MeetingEditor>(6043, 6513, 0);
        QVERIFY(e->DTP_dbegdate->isEmpty());
        QCOMPARE(e->Edt_fmoney->text(), QStringLiteral("0"));
        e->Cbb_sName->setEditText(QStringLiteral("新品发布筹备会"));
        e->Cbb_sMemo->setPlainText(QStringLiteral("一、确定发布日期"));
        QVERIFY(e->saveClicked());
        QVERIFY(SqlQuery::scalar("SELECT dBegDate FROM tlmeetimang WHERE iID=2").isNull());
        e->printClicked();
        QWidget *w = SingleWindows::find(QStringLiteral("TFmLVDatePrint"));
        QVERIFY(w && w->isVisible());
        const QString shown = w->findChild<QPlainTextEdit *>(QStringLiteral("REM_Date"))->toPlainText();
        QVERIFY2(shown.endsWith(QStringLiteral("【会议记录】：\n一、确定发布日期")), qPrintable(shown));
        QVERIFY(!shown.contains(QStringLiteral("1899")));
        const QString pdf = env->root() + QStringLiteral("/会议.pdf");
        run.modal->then([&](QDialog *d) {
            qobject_cast<QPrintDialog *>(d)->printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
        w->findChild<QToolButton *>(QStringLiteral("SBtn_Print"))->click();
        const QString text = PdfText::read(pdf).simplified();
        QVERIFY2(text.contains(QStringLiteral("【会议主题】：新品发布筹备会 【会议方式】：")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("【开始时间】： 【结束时间】：")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("一、确定发布日期")), qPrintable(text));
        QVERIFY(TestEnv::lookAt(e.get(), QStringLiteral("meeting")));
        QVERIFY(TestEnv::lookAt(w, QStringLiteral("meeting_print")));
        w->close();
    }
};

QTEST_MAIN(TestOfficeRegisters)
#include "tst_officeregisters.moc"
