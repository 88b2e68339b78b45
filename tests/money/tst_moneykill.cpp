// A program saving receipts and transfers is killed at random moments;
// after each restart every balance and bill sum still equals what the
// stored documents book, and the file is sound.
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <dbconnection.h>
#include <testenv.h>

#include "moneyfixture.h"
#include <databaseopener.h>

class TestMoneyKill : public QObject
{
    Q_OBJECT

private slots:
    void killedWhileSaving()
    {
#ifndef MONEY_CHILD
        QSKIP("the money child program is not built");
#else
        TestEnv env;
        QVERIFY(env.startProgram());
        env.loginAdmin();
        moneyfixture::addAccountsAndBills();
        const QString database = DbConnection::path();
        QRandomGenerator random(1213);
        int saves = 0;
        for (int round = 0; round < 8; ++round) {
            // The child needs the file for itself.
            DbConnection::close();
            QProcess child;
            child.start(QStringLiteral(MONEY_CHILD), {database, QString::number(round + 1)});
            QVERIFY(child.waitForStarted());
            // Its first save comes as late as a busy machine makes it.
            QVERIFY(child.waitForReadyRead(-1));
            QThread::msleep(20 + random.bounded(400));
            child.kill();
            QVERIFY(child.waitForFinished());
            saves += child.readAllStandardOutput().count("saved");
            QVERIFY(DatabaseOpener::open(1));
            QCOMPARE(SqlQuery::scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            moneyfixture::verifyConservation();
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(saves > 20);
#endif
    }
};

QTEST_MAIN(TestMoneyKill)
#include "tst_moneykill.moc"
