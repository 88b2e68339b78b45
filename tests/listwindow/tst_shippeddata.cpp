// What a new database holds for a newcomer: every module's catalogue row
// opens its own editor and list, the module relations give each list the
// related tabs its editors link, lookup lists hold each entry once, and the
// demonstration schedule and cards are rows as their windows save them.
#include <QSqlRecord>
#include <QTest>
#include <cardcontactstore.h>
#include <cardstore.h>
#include <formlauncher.h>
#include <modulecatalogue.h>
#include <relatedtabs.h>
#include <schedulestore.h>
#include <session.h>
#include <shippedwindows.h>
#include <sqlquery.h>
#include <testenv.h>
#include <windowregistry.h>

namespace {
QSet<QString> columnsOf(const QString &table)
{
    QSet<QString> columns;
    SqlQuery q(QStringLiteral("SELECT name FROM pragma_table_info(:t)"));
    q.bind(QStringLiteral("t"), table);
    if (q.open())
        while (q.next())
            columns.insert(q.str(QStringLiteral("name")).toLower());
    return columns;
}

QVariantMap rowOf(const QString &sql, int id)
{
    QVariantMap row;
    SqlQuery q(sql);
    q.bind(QStringLiteral("id"), id);
    if (q.open() && q.next()) {
        const QSqlRecord r = q.query().record();
        for (int i = 0; i < r.count(); ++i)
            row.insert(r.fieldName(i), q.value(i));
    }
    return row;
}

QList<int> idsOf(const QString &sql)
{
    QList<int> ids;
    SqlQuery q(sql);
    if (q.open())
        while (q.next())
            ids << q.value(0).toInt();
    return ids;
}
} // namespace

class TestShippedData : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;

private slots:
    void init()
    {
        env = new TestEnv;
        registerShippedWindows();
        QVERIFY(env->startProgram());
        env->loginAdmin();
    }
    void cleanup()
    {
        delete env;
        env = nullptr;
    }

    // A module with an editor of its own is marked in its catalogue row as
    // one with its own forms, and its list opens from the row unless it has
    // a window of its own: else the dispatcher would open the generic grid
    // editor, or nothing.
    void everyOwnEditorOpensFromItsRow()
    {
        const WindowRegistry &r = WindowRegistry::instance();
        QStringList wrong;
        for (const EditorRoute &route : r.routes()) {
            // Modules kept out of every list (ishow 0) open from their
            // documents only.
            const std::optional<CatalogueRow> row = ModuleCatalogue::read(route.ModuleNo);
            if (!row || row->ishow != 1 || !FormLauncher::hasEditor(route.ModuleNo, route.Editor))
                continue;
            const bool ownList = r.ownWindow(route.ModuleNo) || r.specialList(route.ModuleNo)
                                 || r.isLineView(route.ModuleNo);
            if (row->iMysys != 2 || (!ownList && row->iExoFM != 1))
                wrong << QStringLiteral("%1 %2: iMysys %3 iExoFM %4")
                             .arg(route.ModuleNo).arg(route.Editor).arg(row->iMysys).arg(row->iExoFM);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // A module with a window of its own opens that window: its catalogue
    // row marks it as one with its own forms and not as a generic list,
    // which would otherwise open first and stand in the window's place
    // (the journal's "新增" then opened nothing).
    void everyOwnWindowOpensFromItsRow()
    {
        const WindowRegistry &r = WindowRegistry::instance();
        QStringList wrong;
        int own = 0;
        SqlQuery q(QStringLiteral("SELECT iSerNo FROM TllMyTable_f WHERE ishow=1 ORDER BY iSerNo"));
        QVERIFY(q.open());
        while (q.next()) {
            const int module = q.integer(QStringLiteral("iSerNo"));
            if (!r.ownWindow(module))
                continue;
            ++own;
            const std::optional<CatalogueRow> row = ModuleCatalogue::read(module);
            QVERIFY(row);
            if (row->iMysys != 2 || row->iExoFM >= 1)
                wrong << QStringLiteral("%1: iMysys %2 iExoFM %3").arg(module).arg(row->iMysys).arg(row->iExoFM);
        }
        QVERIFY(own > 0);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
    }

    // Each master an editor links its record to (by the column iFK + the
    // master's number) lists that module among its related tabs; and every
    // relation names a column its related table has, so the tab's records
    // can be read.
    void relationsFollowTheEditorsLinks()
    {
        const WindowRegistry &r = WindowRegistry::instance();
        QStringList missing;
        for (const EditorRoute &route : r.routes()) {
            const std::optional<CatalogueRow> detail = ModuleCatalogue::read(route.ModuleNo);
            if (!detail || detail->ishow != 1 || detail->sTableName.isEmpty())
                continue;
            const QSet<QString> columns = columnsOf(detail->sTableName);
            for (int master : route.Parents) {
                const std::optional<CatalogueRow> m = ModuleCatalogue::read(master);
                if (!m || m->sTableName.isEmpty() || !columns.contains(QStringLiteral("ifk%1").arg(master)))
                    continue;
                if (SqlQuery::scalar(QStringLiteral("SELECT COUNT(*) FROM TllTableReTable WHERE iPKSerNo=:m AND iFKSerNo=:d"),
                                     {{QStringLiteral("m"), master}, {QStringLiteral("d"), route.ModuleNo}})
                        .toInt() != 1)
                    missing << QStringLiteral("%1 -> %2").arg(master).arg(route.ModuleNo);
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));

        QStringList unreadable;
        SqlQuery q(QStringLiteral("SELECT iPKSerNo, iFKSerNo, sFKField FROM TllTableReTable ORDER BY iPKSerNo, iNo"));
        QVERIFY(q.open());
        while (q.next()) {
            const int master = q.integer(QStringLiteral("iPKSerNo"));
            const int related = q.integer(QStringLiteral("iFKSerNo"));
            const std::optional<CatalogueRow> d = ModuleCatalogue::read(related);
            const QString link = QStringLiteral("iFK%1").arg(master);
            if (!d || !columnsOf(d->sTableName).contains(link.toLower())
                || q.str(QStringLiteral("sFKField")).compare(link, Qt::CaseInsensitive) != 0)
                unreadable << QStringLiteral("%1 -> %2").arg(master).arg(related);
        }
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("; "))));
    }

    // The account list shows an account's receipts, slips and transfers.
    void accountsListTheirMoneyDocuments()
    {
        QStringList captions;
        for (const RelatedTab &t : RelatedTabs::forModule(6028, QStringLiteral("tlledgermanage"), session().CurrentUserGroupNo, 1))
            captions << QString::number(t.moduleNo);
        QCOMPARE(captions, (QStringList{"-1", "6079", "6031", "6099"}));
    }

    // A lookup list offers each entry once, and each code means one entry.
    void lookupListsHoldEachEntryOnce()
    {
        QStringList twice;
        for (const char *column : {"sName", "sSortNo"}) {
            SqlQuery q(QStringLiteral("SELECT iTypeID, %1 AS v FROM TllMyBaseInfo WHERE TRIM(COALESCE(%1,''))<>'' "
                                      "GROUP BY iTypeID, %1 HAVING COUNT(*)>1 ORDER BY iTypeID")
                           .arg(QLatin1String(column)));
            QVERIFY(q.open());
            while (q.next())
                twice << QStringLiteral("%1 %2 %3").arg(q.integer(QStringLiteral("iTypeID"))).arg(QLatin1String(column), q.str(QStringLiteral("v")));
        }
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QStringLiteral("; "))));
    }

    // The demonstration schedule: appointments and arrangements the
    // administrator takes part in, stored as the store stores them (saving
    // each loaded entry again changes nothing).
    void demonstrationScheduleIsSavedEntries()
    {
        const QList<int> ids = idsOf(QStringLiteral("SELECT sID FROM tCanc ORDER BY sID"));
        QVERIFY(ids.size() >= 4);
        int arrangements = 0;
        const QString sql = QStringLiteral("SELECT * FROM tCanc WHERE sID=:id");
        for (int id : ids) {
            const std::optional<ScheduleEntry> e = ScheduleStore::load(id);
            QVERIFY(e);
            QVERIFY(!e->hint.isEmpty());
            QCOMPARE(ScheduleStore::participants(id).value_or(QStringList()), QStringList{QStringLiteral("admin")});
            if (e->isMultiDay()) {
                ++arrangements;
                QVERIFY(e->to.date() > e->exec.date());
            }
            const QVariantMap before = rowOf(sql, id);
            ScheduleEntry again = *e;
            ScheduleStore store([] { return -1; });
            QVERIFY(store.save(again, {QStringLiteral("admin")}));
            QCOMPARE(rowOf(sql, id), before);
        }
        QVERIFY(arrangements >= 1);
        QVERIFY(arrangements < ids.size());
        // New entries take numbers after the demonstration's.
        QCOMPARE(ModuleCatalogue::read(5005)->iValue, ids.last());
    }

    // The demonstration cards: each with its own contact person, stored as
    // the card editor stores them.
    void demonstrationCardsHaveTheirContact()
    {
        const QList<int> ids = idsOf(QStringLiteral("SELECT iID FROM tComs ORDER BY iID"));
        QVERIFY(ids.size() >= 3);
        const QString sql = QStringLiteral("SELECT * FROM tComs WHERE iID=:id");
        for (int id : ids) {
            CardRecord card;
            int contactId = 0;
            QVERIFY(CardStore::load(id, &card, &contactId));
            QVERIFY(!card.items.isEmpty());
            QCOMPARE(card.owner, QStringLiteral("admin"));
            CardContact contact;
            QVERIFY(CardContactStore::load(contactId, &contact) == CardContactStore::Outcome::Ok);
            QCOMPARE(contact.cardId, id);
            QCOMPARE(contact.name, card.name);
            const QVariantMap before = rowOf(sql, id);
            QVERIFY(CardStore::save(card, contact, QStringLiteral("admin"), QDate::currentDate()).ok());
            QCOMPARE(rowOf(sql, id), before);
        }
        QCOMPARE(ModuleCatalogue::read(5001)->iValue, ids.last());
    }
};

QTEST_MAIN(TestShippedData)
#include "tst_shippeddata.moc"
