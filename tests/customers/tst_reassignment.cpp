// Who looks after which partner: the hand-over of a departing user's
// partners as a table of owner lists, the quick lists, and the
// reassignment window as a manager drives it (changes one by one, drops
// onto a user, releases to the pool, dealers, preloaded names with commas).
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <combinedqueryform.h>
#include <customermodules.h>
#include <editortest.h>
#include <failingwrites.h>
#include <logwatch.h>
#include <modalscript.h>
#include <ownerreassignment.h>
#include <reassignmentwindow.h>
#include <session.h>
#include <shippedwindows.h>
#include <sqlquery.h>
#include <testenv.h>
#include <usersettings.h>
#include <windowopeners.h>

namespace {
// Base of the ids the cases give their own partners. Cases add small offsets, up to 119 in
// quickListCountsItsRows, and read owners back by the same id, so the range must stay free of rows
// the test database already holds.
constexpr int FirstId = 900001;
const QString Pool = CustomerModules::SharedPool;

// Inserts one partner straight into the table, so a case starts from exact owner values. An empty
// string and a null QVariant are stored as different things, and without lastContact the partner
// counts as never contacted. QVERIFY returns from this helper alone: after a failed insert the
// case is marked failed, but its remaining lines still run.
void addPartner(const QString &table, int id, const QString &name, const QVariant &salesman, const QVariant &service,
                const QString &sortNo = QStringLiteral("0001"), const QVariant &lastContact = QVariant())
{
    // The table name is put into the text because SQL cannot bind an identifier, while the names
    // and dates travel as bound values. So a name holding a comma or a quote needs no escaping.
    QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO %1 (iID, sNo, sSortNo, sSortName, sName, sResponPeople, sWritePeople, "
                                         "dDate, dReserve2) VALUES (:id, :no, :sort, '测试类', :name, :s, :w, '2026-01-01 00:00:00', :last)")
                              .arg(table),
                          {{"id", id}, {"no", QStringLiteral("T-%1").arg(id)}, {"sort", sortNo}, {"name", name},
                           {"s", salesman}, {"w", service}, {"last", lastContact}}));
}

// Reads one owner column back from the database, so a case checks what was stored and not what the
// window shows. toString() turns a NULL into an empty string, so a comparison with "" cannot tell
// the two apart.
QString owner(const QString &table, int id, const char *column)
{
    return SqlQuery::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE iID=:id").arg(QLatin1String(column), table), {{"id", id}})
        .toString();
}

// Counts back from the current date. A fixed date would grow older with the calendar and push the
// 29-day row of quickLists past the 30-day limit.
QString daysAgo(int days)
{
    return SqlQuery::dateText(QDate::currentDate().addDays(-days));
}

// Column 0 of the top-level rows, in the order shown. Cases that compare the result unsorted
// therefore check the order of the list too.
QStringList rowNames(const QTreeWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names << list->topLevelItem(i)->text(0);
    return names;
}

// Finds the first row whose name matches exactly, or nullptr. Callers that use the result directly
// rely on a rowNames check just before; dropOntoUser also passes the pointer to QVERIFY as a plain
// "is it listed".
QTreeWidgetItem *row(QTreeWidget *list, const QString &name)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == name)
            return list->topLevelItem(i);
    return nullptr;
}
} // namespace

// Tests the reassignment rules on two levels. The first cases call OwnerReassignment directly on
// seeded rows; the later ones set the public fields of ReassignmentWindow, call rolesApplied() to
// fill it, then press its buttons or call its methods and read the owners back from the table. Qt
// Test runs init() and cleanup() around each data row, which lets the cases use the same ids
// again.
class TestReassignment : public QObject
{
    Q_OBJECT
    EditorTest::Run run;
    // Borrowed from run and set anew by init(). cleanup() deletes the object through run.env, so
    // this pointer is valid only between the two.
    TestEnv *env = nullptr;

private slots:
    // The program's windows are registered once for every case: the
    // registry is kept between cases, as registering again would change
    // the schema's stamp.
    void initTestCase() { registerShippedWindows(); }
    // When the check in here fails, Qt Test skips the case itself, so the cases use env without
    // testing it.
    void init()
    {
        QVERIFY(run.start());
        env = run.env;
    }
    // Runs after a failed case too. The modal script is dropped before the environment is deleted,
    // and run.env is set to null so that no pointer to the deleted object stays in run.
    void cleanup()
    {
        run.modal.reset();
        delete run.env;
        run.env = nullptr;
    }

    // The hand-over of one role replaces the leaver where he holds it and
    // keeps his co-owners; of both roles, it gives every partner whose
    // salesman or service person is the leaver alone to the successor in
    // both roles (it used to change only the roles he held, and to rewrite
    // lists of several names) and leaves lists of several names as they
    // are. It reaches every category under the limit.
    void handOver_data()
    {
        // The data rows below stream their values in exactly this column order, and the types must
        // match: a plain string literal is stored as QString, which fits the text columns.
        QTest::addColumn<int>("roles");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("sortNo");
        QTest::addColumn<QString>("salesman");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("salesmanAfter");
        QTest::addColumn<QString>("serviceAfter");
        QTest::addColumn<int>("changed");
        const int S = OwnerReassignment::Salesman, W = OwnerReassignment::ServicePerson, B = OwnerReassignment::BothRoles;
        // The return type has to be spelled out: a deduced one would drop the reference, and
        // QTestData cannot be copied.
        const auto r = [](const char *n) -> QTestData & { return QTest::newRow(n); };
        // Read a row as roles, category limit, the partner's category, salesman and service person
        // before, the same two after, and the number of partners changed.
        r("salesman: single owner") << S << "" << "0001" << "张三" << "李四" << "王五" << "李四" << 1;
        r("salesman: first of co-owners") << S << "" << "0001" << "张三,赵六" << "" << "王五,赵六" << "" << 1;
        r("salesman: middle of three") << S << "" << "0001" << "赵六,张三,孙七" << "" << "赵六,王五,孙七" << "" << 1;
        // Plain replacement would give "王五,王五"; the successor must be listed once.
        r("salesman: successor already co-owner") << S << "" << "0001" << "张三,王五" << "" << "王五" << "" << 1;
        // Names count as whole entries between commas. Replacing the text 张三 inside 张三丰 would
        // produce 王五丰, a different user.
        r("salesman: a longer name is another user") << S << "" << "0001" << "张三丰" << "" << "张三丰" << "" << 0;
        r("salesman: leaver only service person") << S << "" << "0001" << "李四" << "张三" << "李四" << "张三" << 0;
        r("service: leaver service person") << W << "" << "0001" << "张三" << "张三" << "张三" << "王五" << 1;
        r("both: leaver in both roles") << B << "" << "0001" << "张三" << "张三" << "王五" << "王五" << 1;
        // The salesman 李四 gives way as well, though he is not the leaver: the leaver alone in one
        // role is enough to move both.
        r("both: leaver only service person") << B << "" << "0001" << "李四" << "张三" << "王五" << "王五" << 1;
        // Here the leaver shares the salesman list and is absent from the service role, so he
        // holds neither role alone and nothing moves.
        r("both: leaver co-owner, other service") << B << "" << "0001" << "李四,张三" << "赵六" << "李四,张三" << "赵六" << 0;
        r("both: leaver alone as service, co-owners sell") << B << "" << "0001" << "赵六,孙七" << "张三" << "王五" << "王五" << 1;
        r("salesman: last of co-owners") << S << "" << "0001" << "赵六,张三" << "" << "赵六,王五" << "" << 1;
        r("salesman: beside a longer name") << S << "" << "0001" << "张三丰,张三" << "" << "张三丰,王五" << "" << 1;
        // Replacing both entries gives "王五,赵六,王五"; the repeat is dropped and the first position
        // kept, which leaves "王五,赵六".
        r("salesman: listed twice") << S << "" << "0001" << "张三,赵六,张三" << "" << "王五,赵六" << "" << 1;
        r("service: first of co-owners") << W << "" << "0001" << "张三" << "张三,赵六" << "张三" << "王五,赵六" << 1;
        r("both: co-owner in both roles") << B << "" << "0001" << "赵六,张三" << "张三,孙七" << "赵六,张三" << "张三,孙七" << 0;
        r("both: another category branch") << B << "0001" << "0002" << "张三" << "张三" << "张三" << "张三" << 0;
        // With no role chosen the result is a count of 0, which differs from the empty result of a
        // refused hand-over.
        r("none ticked") << 0 << "" << "0001" << "张三" << "张三" << "张三" << "张三" << 0;
        // The limit is a prefix of the category number: "000201" begins with "00". In the next row
        // "0002" does not begin with "0001", so that partner stays as it is.
        r("category under the limit") << S << "00" << "000201" << "张三" << "" << "王五" << "" << 1;
        r("another category branch") << S << "0001" << "0002" << "张三" << "" << "张三" << "" << 0;
    }
    void handOver()
    {
        QFETCH(int, roles);
        QFETCH(QString, prefix);
        QFETCH(QString, sortNo);
        QFETCH(QString, salesman);
        QFETCH(QString, service);
        QFETCH(QString, salesmanAfter);
        QFETCH(QString, serviceAfter);
        QFETCH(int, changed);
        addPartner("tlcustomercom", FirstId, "甲公司", salesman, service, sortNo);
        // A customer of someone else is never touched.
        addPartner("tlcustomercom", FirstId + 1, "乙公司", "李四", "李四", sortNo);
        // The module number decides the table: 6061 works on tlcustomercom, 7002 on tjsupplcust.
        OwnerReassignment r(6061);
        r.setCategoryPrefix(prefix);
        // A partner changed in both roles is one partner handed over.
        QCOMPARE(r.handOver("张三", "王五", roles), std::optional<int>(changed));
        QCOMPARE(owner("tlcustomercom", FirstId, "sResponPeople"), salesmanAfter);
        QCOMPARE(owner("tlcustomercom", FirstId, "sWritePeople"), serviceAfter);
        QCOMPARE(owner("tlcustomercom", FirstId + 1, "sResponPeople"), QStringLiteral("李四"));
        QCOMPARE(owner("tlcustomercom", FirstId + 1, "sWritePeople"), QStringLiteral("李四"));
    }

    // A hand-over the database refuses halfway changes nothing.
    void handOverAllOrNothing()
    {
        for (int i = 0; i < 3; ++i)
            addPartner("tjsupplcust", FirstId + i, QStringLiteral("供应商%1").arg(i), "张三", "");
        // Set after the inserts above, so that they are not refused themselves. The 2 lets one
        // write through and refuses the second, which leaves a first change that has to be undone.
        failingwrites::failOnWrite({"tjsupplcust"}, 2);
        {
            LogWatch::Expect refused(QStringLiteral("refused"));
            // handOver returns an optional, so the "!" asks whether it is empty. A hand-over that
            // ran and changed nothing would hold 0 and fail this check.
            QVERIFY(!OwnerReassignment(7002).handOver("张三", "王五", OwnerReassignment::Salesman));
        }
        failingwrites::stopFailing({"tjsupplcust"});
        for (int i = 0; i < 3; ++i)
            QCOMPARE(owner("tjsupplcust", FirstId + i, "sResponPeople"), QStringLiteral("张三"));
        // The same call now succeeds. The count of 3 shows again that the refused run kept
        // nothing: one surviving change would have left 2 partners to hand over.
        QCOMPARE(OwnerReassignment(7002).handOver("张三", "王五", OwnerReassignment::Salesman), std::optional<int>(3));
    }

    // The quick lists: never contacted (no date), unassigned (empty
    // salesman), past the protection period (contacted N days ago or
    // earlier) within the category limit, and the pool in every category.
    void quickLists_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("listed");
        // Both names lack a contact date and lie under "0001"; 未联系 in "000101" counts because the
        // limit is a prefix. 他类未联系 has no date either, but its category "0002" keeps it out.
        QTest::newRow("never contacted") << int(OwnerReassignment::NeverContacted) << QStringList{"未联系", "未分配"};
        QTest::newRow("unassigned") << int(OwnerReassignment::Unassigned) << QStringList{"未分配", "30天前"};
        // With 30 days of protection the partner contacted exactly 30 days ago is listed, the one
        // from 29 days ago is not, and the pool partner from 40 days ago is.
        QTest::newRow("past protection") << int(OwnerReassignment::PastProtection) << QStringList{"30天前", "共享旧"};
        // 共享他类 lies in "0002" and is still listed, as the pool ignores the category limit.
        QTest::newRow("pool") << int(OwnerReassignment::Pool) << QStringList{"共享旧", "共享他类"};
        QTest::newRow("none") << int(OwnerReassignment::NoList) << QStringList{};
    }
    void quickLists()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, listed);
        // Moves the customers already in the table out of the branch the lists are limited to, so
        // that the expected names can be exact.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sSortNo='0002' WHERE sSortNo LIKE '0001%'")));
        // The category change does not hide rows from the pool list, so customers already in the
        // pool need another owner.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sResponPeople='张明' WHERE sResponPeople=:pool"),
                              {{"pool", Pool}}));
        addPartner("tlcustomercom", FirstId, "未联系", "张三", "", "000101");
        addPartner("tlcustomercom", FirstId + 1, "未分配", "", "", "0001");
        addPartner("tlcustomercom", FirstId + 2, "30天前", "", "", "0001", daysAgo(30));
        addPartner("tlcustomercom", FirstId + 3, "29天前", "张三", "", "0001", daysAgo(29));
        addPartner("tlcustomercom", FirstId + 4, "共享旧", Pool, "", "0001", daysAgo(40));
        addPartner("tlcustomercom", FirstId + 5, "共享他类", Pool, "", "0002", daysAgo(2));
        addPartner("tlcustomercom", FirstId + 6, "他类未联系", QVariant(), "", "0002");
        OwnerReassignment r(6061);
        r.setCategoryPrefix("0001");
        const auto got = r.quickList(OwnerReassignment::QuickList(mode), 30);
        QVERIFY(got);
        QStringList names;
        for (qsizetype i = 0; i < got->rows.size(); ++i)
            names << got->rows.text(i, "sName");
        // Both sides are sorted because this case checks which partners are listed, not their
        // order.
        names.sort();
        listed.sort();
        QCOMPARE(names, listed);
        QCOMPARE(got->total, listed.size());
    }

    // The counter tells the rows the list returned, never more than it
    // shows.
    void quickListCountsItsRows()
    {
        // Gives the customers who had no salesman an owner, so the 120 added below are the
        // unassigned ones.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sResponPeople='张明' WHERE sResponPeople=''")));
        for (int i = 0; i < 120; ++i)
            addPartner("tlcustomercom", FirstId + i, QStringLiteral("未分配%1").arg(i), "", "");
        const auto got = OwnerReassignment(6061).quickList(OwnerReassignment::Unassigned, 30);
        QVERIFY(got);
        // 120 partners qualify and 100 come back. The total is then 100 as well, so the label
        // reads [100/100] and not [100/120].
        QCOMPARE(got->rows.size(), OwnerReassignment::QuickListLimit);
        QCOMPARE(OwnerReassignment::quickCountLabel(got->total), QStringLiteral("[100/100]条记录"));
    }

    // Below the limit a label shows one number; from the limit on it shows the rows listed and the
    // total. The quick lists switch at 100, the combined search at 1000, so 99 and 999 are the
    // last values in the short form.
    void countLabels()
    {
        QCOMPARE(OwnerReassignment::quickCountLabel(99), QStringLiteral("[99]条记录"));
        QCOMPARE(OwnerReassignment::quickCountLabel(250), QStringLiteral("[100/250]条记录"));
        QCOMPARE(OwnerReassignment::combinedCountLabel(999), QStringLiteral("[999]条记录"));
        QCOMPARE(OwnerReassignment::combinedCountLabel(1000), QStringLiteral("[1000/1000]条记录"));
    }

    // Page 0: three salesmen for the ticked customers, the service person
    // kept; a row whose update failed stays, ticked, with the message.
    void changeTickedPartners()
    {
        for (int i = 0; i < 3; ++i)
            addPartner("tlcustomercom", FirstId + i, QStringLiteral("客户%1").arg(i), "张三", "李四");
        ReassignmentWindow w;
        w.ModuleNo = 6061;
        w.SelectedIds = QStringLiteral("%1,%2,%3").arg(FirstId).arg(FirstId + 1).arg(FirstId + 2);
        w.SelectedNames = QStringLiteral("客户0,客户1,客户2");
        // The fields above must be set first: this call fills the window from them.
        w.rolesApplied();
        QCOMPARE(w.PCtrl_Main->currentIndex(), 0);
        QCOMPARE(rowNames(w.LV_SelCust), (QStringList{"客户0", "客户1", "客户2"}));
        // The preloaded rows start ticked, so clearing this one leaves two customers for the save.
        row(w.LV_SelCust, "客户2")->setCheckState(0, Qt::Unchecked);

        // Empties the recorded messages, so that lastText() below can come from this save alone.
        env->dialogs.clear();
        w.saveChanges();
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("请先选择是需要转给业务员还是客服人员"));

        w.CHb_ChangeEm->setChecked(true);
        w.Edt_EmSale->setText("王五,赵六,孙七");
        // Two rows are ticked and each is written on its own: 客户0 goes through and 客户1 is refused.
        // Unlike the hand-over, the change that succeeded is kept.
        failingwrites::failOnWrite({"tlcustomercom"}, 2);
        {
            LogWatch::Expect refused(QStringLiteral("refused"));
            w.saveChanges();
        }
        failingwrites::stopFailing({"tlcustomercom"});
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("访问数据出现错误20090316-客户变更业务员或客服人员！"));
        QCOMPARE(owner("tlcustomercom", FirstId, "sResponPeople"), QStringLiteral("王五,赵六,孙七"));
        QCOMPARE(owner("tlcustomercom", FirstId, "sWritePeople"), QStringLiteral("李四"));
        QCOMPARE(owner("tlcustomercom", FirstId + 1, "sResponPeople"), QStringLiteral("张三"));
        QCOMPARE(owner("tlcustomercom", FirstId + 2, "sResponPeople"), QStringLiteral("张三"));
        // 客户0 was saved and left the list; 客户1 failed and 客户2 was not ticked, so both remain.
        QCOMPARE(rowNames(w.LV_SelCust), (QStringList{"客户1", "客户2"}));
        QVERIFY(!w.CHb_ChangeEm->isChecked());
        // isHidden() is used because the window was not shown by this case: isVisible() would be
        // false for its children whether they are hidden or not.
        QVERIFY(w.Edt_EmSale->isHidden());

        // Only the service person now, for the row that failed.
        row(w.LV_SelCust, "客户1")->setCheckState(0, Qt::Checked);
        w.Chb_ChangWriter->setChecked(true);
        w.Edt_WritePeople->setText("周八");
        w.saveChanges();
        QCOMPARE(owner("tlcustomercom", FirstId + 1, "sResponPeople"), QStringLiteral("张三"));
        QCOMPARE(owner("tlcustomercom", FirstId + 1, "sWritePeople"), QStringLiteral("周八"));
        QCOMPARE(rowNames(w.LV_SelCust), QStringList{"客户2"});
        QVERIFY(TestEnv::lookAt(&w, "reassignment_change"));
    }

    // "用组合查询来选择客户" lists the customers whose condition holds,
    // run with the values the condition names; a cancelled search keeps
    // the customers already picked.
    void combinedSearchPicksCustomers_data()
    {
        QTest::addColumn<QString>("rows");   // the search's condition rows; empty: cancelled
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("count");
        QTest::newRow("name equal to") << "1,(,单位名称,全等于,客户1,),结束,sName,0" << QStringList{"客户1"} << "[1]条记录";
        QTest::newRow("name like") << "1,(,单位名称,右模糊,客户,),结束,sName,0" << QStringList{"客户0", "客户1", "客户2"}
                                   << "[3]条记录";
        QTest::newRow("cancelled") << "" << QStringList{"客户0", "客户2"} << "";
    }
    void combinedSearchPicksCustomers()
    {
        QFETCH(QString, rows);
        QFETCH(QStringList, listed);
        QFETCH(QString, count);
        // Puts 旧 in front of the names already stored, so that only the rows added below can equal
        // 客户1 or begin with 客户.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sName='旧' || sName")));
        for (int i = 0; i < 3; ++i)
            addPartner("tlcustomercom", FirstId + i, QStringLiteral("客户%1").arg(i), "张三", "李四");
        ReassignmentWindow w;
        w.ModuleNo = 6061;
        // 客户0 and 客户2 are preloaded on purpose. The search for 客户1 alone shows that a result
        // replaces the list, and the cancelled one that these two survive.
        w.SelectedIds = QStringLiteral("%1,%2").arg(FirstId).arg(FirstId + 2);
        w.SelectedNames = QStringLiteral("客户0,客户2");
        w.rolesApplied();
        // Queued before the click, because the click opens a modal dialog and does not return
        // until this script has answered it. rows is captured by value, and both returns are int,
        // as a lambda with a deduced type needs.
        run.modal->then([rows](QDialog *d) {
            if (rows.isEmpty())
                return int(QDialog::Rejected);
            dynamic_cast<CombinedQueryForm *>(d)->ConditionText = rows;
            d->show();
            d->findChild<QToolButton *>(QStringLiteral("SBtn_Save"))->click();
            return d->result();
        });
        env->dialogs.clear();
        w.Sbtn_mutilsearch->click();
        QCOMPARE(env->dialogs.calls().size(), 0);
        QStringList names = rowNames(w.LV_SelCust);
        names.sort();
        QCOMPARE(names, listed);
        // The cancelled row leaves its count empty, and the label is then not checked.
        if (!count.isEmpty())
            QCOMPARE(w.Lbl_KS_Count->text(), count);
    }

    // Names holding "," keep their partners: the names are read by id.
    void preloadedNamesWithCommas()
    {
        addPartner("tjsupplcust", FirstId, "甲,乙联合公司", "张三", "");
        addPartner("tjsupplcust", FirstId + 1, "丙公司", "张三", "");
        ReassignmentWindow w;
        w.ModuleNo = 7002;
        w.SelectedIds = QStringLiteral("%1,%2").arg(FirstId).arg(FirstId + 1);
        // Split at the commas this gives three pieces for two ids, and the second id would be
        // shown as 乙联合公司. Hence the names are looked up by id.
        w.SelectedNames = QStringLiteral("甲,乙联合公司,丙公司");
        w.rolesApplied();
        QCOMPARE(rowNames(w.LV_SelCust), (QStringList{"甲,乙联合公司", "丙公司"}));
        // The id travels with the row in Qt::UserRole, and it must still belong to the name shown
        // beside it.
        QCOMPARE(w.LV_SelCust->topLevelItem(1)->data(0, Qt::UserRole).toInt(), FirstId + 1);
        QCOMPARE(w.SBtn_SelCust->text(), QStringLiteral("选择供应商"));
        // Suppliers have no quick lists and no pool page, yet release to it.
        QVERIFY(!w.PCtrl_Main->isTabVisible(1));
        QVERIFY(!w.PCtrl_Main->isTabVisible(3));
        // Both rows are still ticked from the preload, so both go to the pool and leave the list.
        w.releasePicked();
        QCOMPARE(owner("tjsupplcust", FirstId, "sResponPeople"), Pool);
        QCOMPARE(owner("tjsupplcust", FirstId + 1, "sResponPeople"), Pool);
        QVERIFY(rowNames(w.LV_SelCust).isEmpty());
    }

    // Dropping quick-list rows onto a user: one row leaves the list, two
    // reload it; a drop beside the users is refused.
    void dropOntoUser()
    {
        // Gives customers without a salesman to admin, so the list holds just the three added
        // below and can be compared name by name.
        QVERIFY(SqlQuery::run(QStringLiteral("UPDATE tlcustomercom SET sResponPeople='admin' WHERE sResponPeople=''")));
        for (int i = 0; i < 3; ++i)
            addPartner("tlcustomercom", FirstId + i, QStringLiteral("未分%1").arg(i), "", "");
        // Written before the window is created, as the window takes its number of protection days
        // from this setting.
        UserSettings::write(ReassignmentWindow::ProtectionKey, QStringLiteral("45"));
        ReassignmentWindow w;
        w.ModuleNo = 6061;
        // With an open mode and no selected ids the window starts on the quick-list page, with the
        // list already loaded and its button pressed.
        w.OpenMode = OwnerReassignment::Unassigned;
        w.rolesApplied();
        QCOMPARE(w.PCtrl_Main->currentIndex(), 1);
        QCOMPARE(w.SEdt_KS_baohuqi->value(), 45);
        QVERIFY(w.SBtn_KS_Cust_UnFp->isChecked());
        QCOMPARE(rowNames(w.LV_KS_CustList), (QStringList{"未分0", "未分1", "未分2"}));
        QCOMPARE(w.Lbl_KS_Count->text(), QStringLiteral("[3]条记录"));
        QVERIFY(w.LV_KS_Emsales->topLevelItemCount() > 0);
        QTreeWidgetItem *admin = nullptr;
        for (int i = 0; i < w.LV_KS_Emsales->topLevelItemCount(); ++i)
            if (w.LV_KS_Emsales->topLevelItem(i)->text(0) == "admin")
                admin = w.LV_KS_Emsales->topLevelItem(i);
        QVERIFY(admin);

        env->dialogs.clear();
        // A null item stands for a drop that hit no user. It ends in a message, and the three rows
        // are still there for the next step.
        w.dropOnUser(nullptr);
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("请在右面选中要接手的人！"));

        row(w.LV_KS_CustList, "未分0")->setSelected(true);
        w.dropOnUser(admin);
        QCOMPARE(owner("tlcustomercom", FirstId, "sResponPeople"), QStringLiteral("admin"));
        QCOMPARE(rowNames(w.LV_KS_CustList), (QStringList{"未分1", "未分2"}));
        QCOMPARE(w.Lbl_KS_User->text(), QStringLiteral("admin"));
        // The drop ticks the salesman box and leaves it ticked, unlike saveChanges(), which clears
        // it.
        QVERIFY(w.CHb_ChangeEm->isChecked());

        // Two rows remain, so this drop takes the path that reloads the list. The reload finds no
        // unassigned customer, which brings the counter to 0.
        w.LV_KS_CustList->selectAll();
        w.dropOnUser(admin);
        QCOMPARE(owner("tlcustomercom", FirstId + 2, "sResponPeople"), QStringLiteral("admin"));
        QVERIFY(rowNames(w.LV_KS_CustList).isEmpty());
        QCOMPARE(w.Lbl_KS_Count->text(), QStringLiteral("[0]条记录"));

        // The pool page, reached by changing the page.
        addPartner("tlcustomercom", FirstId + 3, "池中客户", Pool, "");
        // The pool customer was added after the window had been filled, so it can be listed only
        // if changing the page reads the pool from the database.
        w.PCtrl_Main->setCurrentIndex(3);
        QVERIFY(row(w.LV_CustShare, "池中客户"));
        w.PCtrl_Main->setCurrentIndex(1);
        QVERIFY(TestEnv::lookAt(&w, "reassignment_quick"));
    }

    // Page 2 as a manager uses it: the checks, then the hand-over.
    void handOverPage()
    {
        addPartner("tlcustomercom", FirstId, "交接客户", "张三,李四", "张三");
        ReassignmentWindow w;
        w.ModuleNo = 6061;
        w.rolesApplied();
        env->dialogs.clear();
        // The checks run in a fixed order: leaver missing, successor missing, both the same. The
        // steps below fill in one thing at a time to reach the next message.
        w.handOver();
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("请先选择离职人员！"));
        w.Lbl_Leaver->setText("张三");
        w.handOver();
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("请先选择接手人！"));
        w.Lbl_Successor->setText("张三");
        w.handOver();
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("离职人员和接手人不能相同！"));
        w.Lbl_Successor->setText("王五");
        // The salesman box is not touched here; it starts ticked, so this makes it both roles. 李四
        // loses his share as salesman, because 张三 was the service person alone.
        w.Chb_LZ_KF->setChecked(true);
        w.handOver();
        // The leaver was its service person alone: the successor takes both roles.
        QCOMPARE(owner("tlcustomercom", FirstId, "sResponPeople"), QStringLiteral("王五"));
        QCOMPARE(owner("tlcustomercom", FirstId, "sWritePeople"), QStringLiteral("王五"));
        QVERIFY(!w.Pnl_LZ_Done->isHidden());
        // After a hand-over the page returns to its starting state: salesman ticked, service
        // person not, and no leaver named.
        QVERIFY(w.Chb_LZ_YW->isChecked());
        QVERIFY(!w.Chb_LZ_KF->isChecked());
        QVERIFY(w.Lbl_Leaver->text().isEmpty());
        QVERIFY(TestEnv::lookAt(&w, "reassignment_handover"));
        w.SBtn_LZJJ_okback->click();
        QVERIFY(w.Pnl_LZ_Done->isHidden());
    }

    // The core's opener (used by the list window's tools and the start
    // page) runs this window with the mode: the pool page for -4.
    void openedThroughTheCore()
    {
        ReassignmentWindow *seen = nullptr;
        // Starts at a value no page has, so a script that did not run cannot pass for a page.
        int page = -1;
        // The page is read inside the script, while the window is open. Afterwards the pointer is
        // only tested for null and not followed, since the window may be gone. Capturing by
        // reference works because the opener returns after the script has run.
        run.modal->then([&](QDialog *d) {
            seen = qobject_cast<ReassignmentWindow *>(d);
            page = seen ? seen->PCtrl_Main->currentIndex() : -1;
            return int(QDialog::Rejected);
        });
        WindowOpeners::openCustomerReassign(QString(), QString(), 6061, -4);
        QVERIFY(seen);
        QCOMPARE(page, 3);
    }
};

QTEST_MAIN(TestReassignment)
#include "tst_reassignment.moc"
