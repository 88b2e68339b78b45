// The card folder's window and dialogs driven as a user would: the tree and
// the drawn grid, columns per row, moving by drag and drop, deleting, the
// card editor with its free rows and contact, the contact, fee and contact
// log dialogs, search and sharing between two users, and pictures of each.
#include "cardfixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QLabel>
#include <QAbstractButton>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <attachments.h>
#include <cardcontactdialog.h>
#include <cardcontactframe.h>
#include <carddelegate.h>
#include <cardeditor.h>
#include <cardfeeeditor.h>
#include <cardmoney.h>
#include <cardstore.h>
#include <cardfolderwindow.h>
#include <cardgridmodel.h>
#include <cardlogeditor.h>
#include <clock.h>
#include <cardswindows.h>
#include <listgestures.h>
#include <logwatch.h>
#include <modalrunner.h>
#include <optionaldateedit.h>
#include <session.h>
#include <shellopener.h>
#include <sqlquery.h>
#include <testenv.h>
#include <windowregistry.h>

namespace {
int count(const QString &sql, const QVariantMap &params = {})
{
    return SqlQuery::scalar(sql, params).toInt();
}

void addCards(int n, const QString &owner = QStringLiteral("admin"), const QString &sortNo = QStringLiteral("0001"))
{
    for (int i = 1; i <= n; ++i) {
        QVariantMap v{{"id", i}, {"name", QStringLiteral("名片%1").arg(i)}, {"owner", owner}, {"sort", sortNo}};
        QString cols = "iID, sName, sCom, sUser, sSortNo, iShare, dtCreate", vals = ":id, :name, '有限公司', :owner, :sort, 0, '2026-01-01 00:00:00'";
        // Eight filled items on every card.
        for (int k = 1; k <= 8; ++k) {
            cols += QStringLiteral(", sDef%1, sValue%1").arg(k);
            vals += QStringLiteral(", '条目%1:', '值%1'").arg(k);
        }
        QVERIFY(SqlQuery::run(QStringLiteral("INSERT INTO tComs (%1) VALUES (%2)").arg(cols, vals), v));
    }
}

// "报价.txt" (its text "quote") stored as an attachment of card 1.
void attachQuote(const QTemporaryDir &dir)
{
    QFile source(dir.filePath("报价.txt"));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write("quote");
    source.close();
    QString stored;
    Attachments::storeClientFile(source.fileName(), stored);
    QVERIFY(!stored.isEmpty());
    QVERIFY(CardStore::addAttachment(stored, 1, "报价.txt", QDateTime::currentDateTime()));
}

template <typename T>
T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qWarning("no control %s", name);
    return c;
}

// The rows of a picture test: normal and doubled font size.
void fontScales()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("normal font") << 1;
    QTest::newRow("doubled font") << 2;
}

// Sets the application font to the test row's scale; returns the scale.
int scaleFont()
{
    QFETCH(int, scale);
    QFont f = QApplication::font();
    f.setPointSizeF(f.pointSizeF() * scale);
    QApplication::setFont(f);
    return scale;
}

void setSession(const QString &user)
{
    session().CurrentUserName = user;
}
// Types a new card as a user would and saves it with Ctrl+S.
void fillNewCard(CardEditor *e, DialogRecorder &dialogs, int scale)
{
    e->show();
    QCOMPARE(e->itemRows().size(), 5);
    QCOMPARE(e->windowTitle(), QString("新增名片信息"));
    // The short name takes no blanks.
    QTest::keyClicks(e->edtName, "Yuan hang");
    QCOMPARE(e->edtName->text(), QString("Yuanhang"));
    e->edtName->setText("远航");
    e->cbProvence->setCurrentText("吉林");
    e->fillCities();
    QCOMPARE(e->cbCity->count(), 10);
    QTest::keyClicks(e->findChild<QLineEdit *>("edtItem1"), "021-5555'1");
    for (int i = 0; i < 5; ++i)
        QVERIFY(e->addItemRow("其他：", "x"));
    QVERIFY(!e->addItemRow("其他：", "y"));
    QCOMPARE(dialogs.lastText(), QString("最多10个自选项目"));
    e->fraCustoms->edtName->setText("张三");
    QCOMPARE(e->fraCustoms->edtPinyin->text(), QString("ZS"));
    TestEnv::lookAt(e, QStringLiteral("cards_editor_x%1").arg(scale));
    e->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(e));
    QTest::keyClick(e, Qt::Key_S, Qt::ControlModifier);
    QVERIFY2(e->result() == QDialog::Accepted, qPrintable(dialogs.texts().join('|')));
}
} // namespace

class TestCardFolder : public QObject
{
    Q_OBJECT
    TestEnv *env = nullptr;
    // The font every test starts from: a picture test doubles it.
    QFont m_normalFont;

private slots:
    void initTestCase()
    {
        CardsWindows::registerWindows();
        m_normalFont = QApplication::font();
    }
    void init()
    {
        env = new TestEnv;
        QVERIFY(env->startProgram());
        env->loginAdmin();
        CardFixture::emptyFolder();
    }
    void cleanup()
    {
        ModalRunner::setRunner({});
        QApplication::setFont(m_normalFont);
        delete env;
    }

    // Opening shows the tree with the first node open and the bin last;
    // the grid stays empty until a node is clicked or "刷新" pressed.
    void openingAndRefresh()
    {
        addCards(7);
        const auto factory = WindowRegistry::instance().named(QStringLiteral("TfrmCusMain"));
        QVERIFY(factory);
        QWidget *w = factory(nullptr);
        auto *win = qobject_cast<CardFolderWindow *>(w);
        QVERIFY(win);
        win->show();
        QTreeWidget *tree = win->tvCustom;
        QVERIFY(tree->topLevelItem(0)->isExpanded());
        QCOMPARE(tree->topLevelItem(tree->topLevelItemCount() - 1)->text(0), QString("回收站"));
        QCOMPARE(win->model()->cardCount(), 0);
        QTest::mouseClick(win->btnRefresh, Qt::LeftButton);
        QCOMPARE(win->model()->cardCount(), 7);
        QCOMPARE(win->CurrentCardId, QString("1"));
        // Seven cards three a row: three rows, the last with one card.
        QCOMPARE(win->model()->rowCount(), 3);
        QCOMPARE(win->model()->columnCount(), 4);
        QVERIFY(win->model()->flags(win->model()->index(2, 1)) & Qt::ItemIsSelectable);
        QCOMPARE(win->model()->flags(win->model()->index(2, 2)), Qt::NoItemFlags);
        QCOMPARE(win->model()->flags(win->model()->index(0, 0)), Qt::NoItemFlags);
        // The current cell stays where it was after a refresh.
        win->sgCus->setCurrentIndex(win->model()->index(1, 2));
        QCOMPARE(win->CurrentCardId, QString("5"));
        win->refresh();
        QCOMPARE(win->CurrentCardId, QString("5"));
        QVERIFY(TestEnv::lookAt(win, "cards_folder"));
        delete win;
    }

    // A click in the category tree reloads the cards of the node under it,
    // or beside the nodes of the node that stays current (the top one when
    // none is); a double-click in the grid opens the card under it, or below
    // the cards the current one, and on an empty grid nothing. Cards 1 and
    // 3 are in the first category, card 2 in the bin, which is current
    // before the tree's click.
    void folderClicks_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("shown");   // the tree: the current card after; the grid: the card opened
        QTest::newRow("tree, on a node") << "tree" << "row" << "1";
        QTest::newRow("tree, beside the nodes") << "tree" << "beside" << "2";
        QTest::newRow("tree, beside the nodes, none current") << "tree" << "none" << "1";
        QTest::newRow("area tree, beside the nodes") << "area" << "beside" << "1";
        QTest::newRow("grid, on a card") << "grid" << "row" << "3";
        QTest::newRow("grid, below the cards") << "grid" << "beside" << "1";
        QTest::newRow("grid, empty") << "grid" << "empty" << "";
    }
    void folderClicks()
    {
        QFETCH(QString, control);
        QFETCH(QString, where);
        QFETCH(QString, shown);
        addCards(3);
        QVERIFY(SqlQuery::run("UPDATE tComs SET sSortNo='98' WHERE iID=2"));
        CardFolderWindow win;
        win.resize(1200, 900);
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        QTreeWidget *tree = win.tvCustom;
        QTreeWidgetItem *bin = tree->topLevelItem(tree->topLevelItemCount() - 1);
        QStringList opened;
        ModalRunner::setRunner([&opened](QDialog *d) {
            if (auto *e = qobject_cast<CardEditor *>(d))
                opened << d->objectName() + QString::number(e->RecordId);
            return int(QDialog::Rejected);
        });
        if (control == QLatin1String("area")) {
            // The area view lists every visible card under its root, which
            // stays current.
            win.Image1->setCurrentIndex(2);
            QCOMPARE(win.tvArea->currentItem(), win.tvArea->topLevelItem(0));
            QCOMPARE(win.model()->cardCount(), 0);
            QVERIFY(ListGestures::clickEmpty(win.tvArea));
            QCOMPARE(win.model()->cardCount(), 3);
            QCOMPARE(win.CurrentCardId, shown);
            QCOMPARE(win.tvArea->currentItem(), win.tvArea->topLevelItem(0));
        } else if (control == QLatin1String("tree")) {
            tree->setCurrentItem(where == QLatin1String("none") ? nullptr : bin);
            if (where == QLatin1String("row"))
                ListGestures::clickRow(tree, tree->topLevelItem(0));
            else
                QVERIFY(ListGestures::clickEmpty(tree));
            QCOMPARE(win.CurrentCardId, shown);
            QCOMPARE(tree->currentItem(), where == QLatin1String("beside") ? bin : tree->topLevelItem(0));
        } else {
            QTest::mouseClick(win.btnRefresh, Qt::LeftButton);
            QCOMPARE(win.model()->cardCount(), 2);
            QCOMPARE(win.CurrentCardId, QString("1"));
            if (where == QLatin1String("empty")) {
                ListGestures::clickRow(tree, bin);
                QVERIFY(SqlQuery::run("DELETE FROM tComs WHERE iID=2"));
                QTest::mouseClick(win.btnRefresh, Qt::LeftButton);
                QCOMPARE(win.model()->cardCount(), 0);
            }
            if (where == QLatin1String("row"))
                ListGestures::doubleClickAt(win.sgCus->viewport(), win.sgCus->visualRect(win.model()->index(0, 2)).center());
            else
                QVERIFY(ListGestures::doubleClickEmpty(win.sgCus));
            QCOMPARE(opened, shown.isEmpty() ? QStringList() : QStringList{QStringLiteral("TfrmEditAddr") + shown});
        }
        QCOMPARE(env->dialogs.texts(), QStringList());
    }

    // "-" stops at one card a row, "+" at ten.
    void columnsPerRow()
    {
        addCards(7);
        CardFolderWindow win;
        win.show();
        win.refresh();
        QTest::mouseClick(win.SpeedButton2, Qt::LeftButton);
        QTest::mouseClick(win.SpeedButton2, Qt::LeftButton);
        QCOMPARE(win.columnsPerRow(), 1);
        QTest::mouseClick(win.SpeedButton2, Qt::LeftButton);
        QCOMPARE(win.columnsPerRow(), 1);
        QCOMPARE(win.model()->rowCount(), 7);
        for (int i = 0; i < 12; ++i)
            QTest::mouseClick(win.SpeedButton3, Qt::LeftButton);
        QCOMPARE(win.columnsPerRow(), 10);
        QCOMPARE(win.model()->rowCount(), 1);
    }

    // A card of 145 pixels shows its name, company and six of eight items.
    void cardDrawing()
    {
        QCOMPARE(CardDelegate::linesShown(145, 16), 7);
        QCOMPARE(CardDelegate::linesShown(40, 16), 1);
        addCards(2);
        CardFolderWindow win;
        win.resize(700, 400);
        win.show();
        win.refresh();
        QImage cell(200, 145, QImage::Format_RGB32);
        cell.fill(Qt::white);
        QPainter p(&cell);
        QStyleOptionViewItem o;
        o.rect = cell.rect();
        o.font = win.sgCus->font();
        o.palette = win.sgCus->palette();
        CardDelegate d;
        d.paint(&p, o, win.model()->index(0, 1));
        p.end();
        // The title band is silver on an unselected card, the card white.
        QCOMPARE(cell.pixelColor(100, 8), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(cell.pixelColor(3, 140), QColor(Qt::white));
        QVERIFY(TestEnv::lookAt(win.sgCus, "cards_grid"));
    }

    // Dragging a range with empty cells moves only the cards; the bin node
    // takes them and a category node gives them back.
    void dragToBinAndBack()
    {
        addCards(7);
        CardFolderWindow win;
        win.show();
        win.refresh();
        QModelIndexList range;
        for (int r = 1; r <= 2; ++r)
            for (int c = 1; c <= 3; ++c)
                range << win.model()->index(r, c);
        std::unique_ptr<QMimeData> data(win.model()->mimeData(range));
        QCOMPARE(data->data(CardGridModel::MimeType), QByteArray("4,7,5,6"));
        QTreeWidget *tree = win.tvCustom;
        QTreeWidgetItem *bin = tree->topLevelItem(tree->topLevelItemCount() - 1);
        win.moveCardsTo({4, 7, 5, 6}, bin);
        QCOMPARE(count("SELECT COUNT(*) FROM tComs WHERE sSortNo='98'"), 4);
        tree->setCurrentItem(bin);
        win.refresh();
        QCOMPARE(win.model()->cardCount(), 4);
        win.moveCardsTo({5}, tree->topLevelItem(1));
        QCOMPARE(SqlQuery::scalar("SELECT sSortNo FROM tComs WHERE iID=5").toString(), QString("0002"));
    }

    // Deleting asks first, deletes the card and its contacts and keeps its
    // fees; another user's shared card is deleted too.
    void deleting()
    {
        addCards(2);
        QVERIFY(SqlQuery::run("UPDATE tComs SET sUser='王芳', iShare=1 WHERE iID=2"));
        QVERIFY(SqlQuery::run("INSERT INTO tFee (iID, dtLink, sHint, cPrice) VALUES (1, 1, '餐费', -5)"));
        CardFolderWindow win;
        win.show();
        win.refresh();
        env->dialogs.answerNext(DialogCall::No);
        win.deleteCurrentCard();
        QCOMPARE(count("SELECT COUNT(*) FROM tComs"), 2);
        env->dialogs.answerNext(DialogCall::Yes);
        win.deleteCurrentCard();
        QCOMPARE(env->dialogs.lastText(), QString("已经删除！"));
        QCOMPARE(count("SELECT COUNT(*) FROM tComs"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM tFee"), 1);
        QCOMPARE(win.CurrentCardId, QString("2"));
        env->dialogs.answerNext(DialogCall::Yes);
        win.deleteCurrentCard();
        QCOMPARE(env->dialogs.lastText(), QString("已经删除！"));
        QCOMPARE(count("SELECT COUNT(*) FROM tComs"), 0);
    }

    // "附件另存为" asks for a folder ("选择目录") and copies the attachment
    // into it under its own name (it used to ask for a file and copy the
    // file beside the program instead).
    void attachmentSavedIntoAFolder()
    {
        addCards(1);
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("out")));
        attachQuote(dir);
        CardFolderWindow win;
        win.show();
        win.refresh();
        QCOMPARE(win.lvAtt->topLevelItemCount(), 1);
        win.lvAtt->setCurrentItem(win.lvAtt->topLevelItem(0));
        const QString target = dir.filePath("out");
        QString title;
        ModalRunner::setRunner([&](QDialog *d) {
            auto *fd = qobject_cast<QFileDialog *>(d);
            if (!fd || fd->fileMode() != QFileDialog::Directory)
                return int(QDialog::Rejected);
            title = fd->windowTitle();
            fd->selectFile(target);
            return int(QDialog::Accepted);
        });
        QAction *saveAs = nullptr;
        for (QAction *a : win.lvAtt->findChildren<QAction *>())
            if (a->text() == QStringLiteral("附件另存为(&A)..."))
                saveAs = a;
        QVERIFY(saveAs);
        saveAs->trigger();
        QCOMPARE(title, QStringLiteral("选择目录"));
        QFile copy(QDir(target).filePath("报价.txt"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("quote"));
        QCOMPARE(env->dialogs.lastText(), QStringLiteral("附件已经保存到") + target);
    }

    // A double-click on a file opens it; beside the files it adds one; on
    // the hint below the list it opens the chosen file, or adds one when
    // none is chosen.
    void attachmentDoubleClicks_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("opens");
        QTest::newRow("on a file") << "file" << false << true;
        QTest::newRow("beside the files") << "beside" << true << false;
        QTest::newRow("hint, a file chosen") << "hint" << true << true;
        QTest::newRow("hint, none chosen") << "hint" << false << false;
    }
    void attachmentDoubleClicks()
    {
        QFETCH(QString, where);
        QFETCH(bool, chosen);
        QFETCH(bool, opens);
        addCards(1);
        QTemporaryDir dir;
        attachQuote(dir);
        CardFolderWindow win;
        win.show();
        win.refresh();
        QCOMPARE(win.lvAtt->topLevelItemCount(), 1);
        if (chosen)
            win.lvAtt->setCurrentItem(win.lvAtt->topLevelItem(0));
        QList<QUrl> opened;
        ShellOpener::setHandler([&opened](const QUrl &u) {
            opened << u;
            return true;
        });
        QStringList asked;
        ModalRunner::setRunner([&asked](QDialog *d) {
            asked << d->objectName();
            return int(QDialog::Rejected);
        });
        if (where == QLatin1String("file"))
            ListGestures::doubleClickRow(win.lvAtt, win.lvAtt->topLevelItem(0));
        else if (where == QLatin1String("beside"))
            QVERIFY(ListGestures::doubleClickEmpty(win.lvAtt));
        else
            ListGestures::doubleClickAt(win.findChild<QLabel *>(QStringLiteral("lblAttHint")));
        ShellOpener::setHandler({});
        QCOMPARE(opened.size(), opens ? 1 : 0);
        QCOMPARE(asked, opens ? QStringList() : QStringList{QStringLiteral("OpenDialog1")});
        QCOMPARE(env->dialogs.texts(), QStringList());
    }

    // The letter list refreshes the grid on a click, below the letters too,
    // with its current letter (keys move it without refreshing); the date
    // tree fills the grid on every change of its chosen node, by the mouse
    // or the keys, and a click on the chosen node changes nothing. Card 1
    // is "A", cards 2 and 3 are "B"; card 2 was made today, card 3
    // yesterday, card 1 two days before.
    void letterAndDateViews_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("steps");   // space-separated: "row<N>", "beside", "down"
        QTest::addColumn<QString>("cards");   // the cards the grid shows after each step, '|'-separated
        QTest::newRow("letter, a click on a letter") << "letter" << "row1" << "2,3";
        QTest::newRow("letter, keys then a click below") << "letter" << "row0 down beside" << "1|1|2,3";
        QTest::newRow("letter, a click below with no letter") << "letter" << "beside" << "";
        QTest::newRow("date, a click on a node") << "date" << "row1" << "3";
        QTest::newRow("date, keys down the nodes") << "date" << "row0 down down" << "2|3|1,2,3";
        QTest::newRow("date, the chosen node again") << "date" << "row0 row0" << "2|2";
    }
    void letterAndDateViews()
    {
        QFETCH(QString, control);
        QFETCH(QString, steps);
        QFETCH(QString, cards);
        Clock::set(QDateTime(QDate(2026, 1, 3), QTime(10, 0)));
        const auto clock = qScopeGuard([] { Clock::set({}); });
        addCards(3);
        QVERIFY(SqlQuery::run("UPDATE tComs SET sPinyin=CASE iID WHEN 1 THEN 'AN' ELSE 'BO' END"));
        QVERIFY(SqlQuery::run("UPDATE tComs SET dtCreate=CASE iID WHEN 2 THEN '2026-01-03 00:00:00' "
                              "WHEN 3 THEN '2026-01-02 00:00:00' ELSE '2026-01-01 00:00:00' END"));
        CardFolderWindow win;
        win.resize(1200, 900);
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        QAbstractItemView *view = win.lbLetter;
        if (control == QLatin1String("letter")) {
            win.Image1->setCurrentIndex(1);
        } else {
            // The date tree is hidden in the window's design.
            win.tvTime->show();
            view = win.tvTime;
        }
        QVERIFY(view->isVisible());
        QCOMPARE(win.model()->cardCount(), 0);
        const QStringList expected = cards.split(QLatin1Char('|'));
        const QStringList gestures = steps.split(QLatin1Char(' '));
        for (int i = 0; i < gestures.size(); ++i) {
            const QString &step = gestures.at(i);
            if (step == QLatin1String("beside"))
                QVERIFY(ListGestures::clickEmpty(view));
            else if (step == QLatin1String("down"))
                QTest::keyClick(view, Qt::Key_Down);
            else
                ListGestures::clickRow(view, step.mid(3).toInt());
            QStringList shown;
            for (int r = 0; r < win.model()->rowCount(); ++r)
                for (int c = 0; c < win.model()->columnCount(); ++c)
                    if (const int id = win.model()->index(r, c).data(CardGridModel::CardIdRole).toInt())
                        shown << QString::number(id);
            shown.sort();
            QCOMPARE(shown.join(QLatin1Char(',')), expected.value(i));
        }
        QCOMPARE(env->dialogs.texts(), QStringList());
    }

    // The contact log is changed by "修改" only: a double-click on an
    // entry opens nothing, while "修改" opens the chosen entry.
    void contactLogChangesByModifyOnly()
    {
        addCards(1);
        CardLogEditor entry(1);
        entry.RecordId = 0;
        entry.show();
        entry.memSubject->setPlainText("拜访");
        QVERIFY(entry.saveAndClose());
        CardFolderWindow win;
        win.resize(1200, 900);
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        QTest::mouseClick(win.btnRefresh, Qt::LeftButton);
        QCOMPARE(win.CurrentCardId, QString("1"));
        QTest::mouseClick(win.findChild<QAbstractButton *>(QStringLiteral("RzBmpButton3")), Qt::LeftButton);
        QVERIFY(win.lvWork->isVisible());
        QTreeWidgetItem *row = win.lvWork->topLevelItem(0);
        QVERIFY(row);
        QStringList opened;
        ModalRunner::setRunner([&opened](QDialog *d) {
            if (auto *e = qobject_cast<CardLogEditor *>(d))
                opened << QString::number(e->RecordId);
            return int(QDialog::Rejected);
        });
        ListGestures::doubleClickRow(win.lvWork, row);
        QCOMPARE(opened, QStringList());
        QVERIFY(win.btnModify->isEnabled());
        QTest::mouseClick(win.btnModify, Qt::LeftButton);
        QCOMPARE(opened, QStringList{QString::number(entry.RecordId)});
        QCOMPARE(env->dialogs.texts(), QStringList());
    }

    // A new card through the editor: five rows to start, ten at most, the
    // contact saved with it; pictures at normal and doubled font size.
    void cardEditor_data()
    {
        fontScales();
    }
    void cardEditor()
    {
        const int scale = scaleFont();
        CardFolderWindow win;
        win.show();
        ModalRunner::setRunner([&](QDialog *d) -> int {
            auto *e = qobject_cast<CardEditor *>(d);
            if (!e)
                return QDialog::Rejected;
            fillNewCard(e, env->dialogs, scale);
            return e->result();
        });
        QTest::mouseClick(win.btnNew, Qt::LeftButton);
        QCOMPARE(count("SELECT COUNT(*) FROM tComs WHERE sName='远航' AND sValue1='021-5555''1' AND sUser='admin'"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM tCustoms c JOIN tComs k ON c.iID=k.ilmID AND c.icusID=k.iID "
                       "WHERE c.sName='张三' AND c.sSex='男'"),
                 1);
        QCOMPARE(win.model()->cardCount(), 1);
        QVERIFY(TestEnv::lookAt(&win, QStringLiteral("cards_folder_x%1").arg(scale)));
    }

    // The small dialogs at normal and doubled font size: each shows all its
    // fields whole.
    void dialogPictures_data()
    {
        fontScales();
    }
    void dialogPictures()
    {
        const int scale = scaleFont();
        addCards(1);
        CardFeeEditor fee(1);
        CardLogEditor log(1);
        CardContactDialog contact(1);
        const QList<std::pair<CardDialog *, QString>> dialogs{{&fee, "fee"}, {&log, "log"}, {&contact, "contact"}};
        for (const auto &[d, name] : dialogs) {
            d->RecordId = 0;
            d->show();
            QCoreApplication::processEvents();
            const QSize need = d->minimumSizeHint();
            QVERIFY2(d->width() >= need.width() && d->height() >= need.height(), qPrintable(name));
            QVERIFY(TestEnv::lookAt(d, QStringLiteral("cards_%1_x%2").arg(name).arg(scale)));
        }
    }

    // Fees: a typed amount that is no number is refused; an expense is
    // stored negative and shown back as typed, one of 0 included.
    void feeEditor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<double>("stored");
        QTest::newRow("expense") << "12.5" << "支出" << true << -12.5;
        QTest::newRow("income") << "30" << "收入" << true << 30.0;
        QTest::newRow("empty is 0") << "" << "收入" << true << 0.0;
        QTest::newRow("expense of 0") << "0" << "支出" << true << 0.0;
        QTest::newRow("empty expense") << "" << "支出" << true << 0.0;
        QTest::newRow("income of 0") << "0" << "收入" << true << 0.0;
        QTest::newRow("expense under a cent") << "0.0001" << "支出" << true << -0.0001;
        QTest::newRow("two points") << "1.2.3" << "支出" << false << 0.0;
    }
    void feeEditor()
    {
        QFETCH(QString, typed);
        QFETCH(QString, direction);
        QFETCH(bool, saved);
        QFETCH(double, stored);
        addCards(1);
        const int counter = count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=5003");
        CardFeeEditor e(1);
        e.RecordId = 0;
        e.show();
        e.edtHint->setText("餐费");
        e.edtFee->setText(typed);
        e.cbDirection->setCurrentText(direction);
        QCOMPARE(e.saveAndClose(), saved);
        if (!saved) {
            QCOMPARE(env->dialogs.calls().last().kind, DialogCall::Warning);
            QCOMPARE(count("SELECT COUNT(*) FROM tFee"), 0);
            QCOMPARE(count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=5003"), counter);
            return;
        }
        QCOMPARE(SqlQuery::scalar("SELECT cPrice FROM tFee WHERE dtLink=1 AND sUser='admin'").toDouble(), stored);
        CardFeeEditor again(1);
        again.RecordId = e.RecordId;
        again.show();
        QCOMPARE(again.windowTitle(), QString("修改费用"));
        QCOMPARE(again.edtFee->text(), typed.isEmpty() ? QString("0") : typed);
        QCOMPARE(again.cbDirection->currentText(), direction);
        // Saved again with the other direction, the entry turns with it.
        const QString other = direction == QStringLiteral("支出") ? QStringLiteral("收入") : QStringLiteral("支出");
        again.cbDirection->setCurrentText(other);
        QVERIFY(again.saveAndClose());
        CardFeeEditor third(1);
        third.RecordId = e.RecordId;
        third.show();
        QCOMPARE(third.cbDirection->currentText(), other);
        QCOMPARE(count("SELECT COUNT(*) FROM tFee"), 1);
    }

    // Rows written without the expense mark (by another program or before
    // it) read by their sign; the mark only settles an amount of 0.
    void feeDirectionOfStoredRows_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QVariant>("mark");
        QTest::addColumn<bool>("expense");
        QTest::newRow("negative, no mark") << -30.0 << QVariant() << true;
        QTest::newRow("positive, no mark") << 30.0 << QVariant() << false;
        QTest::newRow("zero, no mark") << 0.0 << QVariant() << false;
        QTest::newRow("zero, expense") << 0.0 << QVariant(1) << true;
        QTest::newRow("zero, income") << 0.0 << QVariant(0) << false;
        QTest::newRow("negative beats an income mark") << -5.0 << QVariant(0) << true;
        QTest::newRow("positive beats an expense mark") << 5.0 << QVariant(1) << false;
    }
    void feeDirectionOfStoredRows()
    {
        QFETCH(double, price);
        QFETCH(QVariant, mark);
        QFETCH(bool, expense);
        addCards(1);
        QVERIFY(SqlQuery::run("INSERT INTO tFee (iID, dtLink, sHint, cPrice, iExpense) VALUES (7, 1, '餐费', :p, :m)",
                              {{"p", price}, {"m", mark}}));
        CardFeeEditor e(1);
        e.RecordId = 7;
        e.show();
        QCOMPARE(e.cbDirection->currentText(), expense ? QString("支出") : QString("收入"));
        QCOMPARE(e.edtFee->text(), CardMoney::text(CardMoney::fromStored(price < 0 ? -price : price)));
    }

    // The log: "事项" is required; an empty amount stores 0; editing keeps
    // the entry's id and card and the saver becomes its user.
    void logEditor()
    {
        addCards(1);
        CardLogEditor e(1);
        e.RecordId = 0;
        e.show();
        e.edtFee->clear();
        QVERIFY(!e.saveAndClose());
        QCOMPARE(env->dialogs.lastText(), QString("请输入事项"));
        e.memSubject->setPlainText("拜访");
        QVERIFY(e.saveAndClose());
        const int id = e.RecordId;
        QCOMPARE(count("SELECT COUNT(*) FROM tCustomWork WHERE iID=:i AND lmID=1 AND cFee=0", {{"i", id}}), 1);
        setSession("王芳");
        CardLogEditor edit(1);
        edit.RecordId = id;
        edit.show();
        edit.memSubject->setPlainText("回访");
        QVERIFY(edit.saveAndClose());
        QCOMPARE(count("SELECT COUNT(*) FROM tCustomWork WHERE iID=:i AND lmID=1 AND sUser='王芳' AND sSubject='回访'",
                       {{"i", id}}),
                 1);
    }

    // Opening the contact dialog takes no id; a saved contact keeps its id.
    void contactDialog()
    {
        addCards(1);
        const int before = count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=5002");
        {
            CardContactDialog cancelled(1);
            cancelled.RecordId = 0;
            cancelled.show();
            cancelled.reject();
        }
        QCOMPARE(count("SELECT iValue FROM TllMyTable_f WHERE iSerNo=5002"), before);
        CardContactDialog d(1);
        d.RecordId = 0;
        d.show();
        d.fraCustoms->edtName->setText("李四");
        QTest::mouseClick(d.fraCustoms->imgSex, Qt::LeftButton);
        QTest::keyClicks(d.fraCustoms->dtBirth, "-");
        d.fraCustoms->dtBirth->setDate(QDate(1988, 8, 8));
        QVERIFY(TestEnv::lookAt(&d, "cards_contact"));
        QVERIFY(d.saveAndClose());
        QCOMPARE(count("SELECT COUNT(*) FROM tCustoms WHERE icusID=1 AND sSex='女' AND dtBirth='19880808' AND sPinyin='LS'"), 1);
        CardContactDialog edit(1);
        edit.RecordId = d.RecordId;
        edit.show();
        QCOMPARE(edit.windowTitle(), QString("修改联系人资料"));
        QCOMPARE(edit.fraCustoms->dtBirth->date(), QDate(1988, 8, 8));
        QCOMPARE(edit.fraCustoms->sex(), QString("女"));
    }

    // Two users as new users would go: the owner enters a card with its
    // contact, adds a second contact, a contact-log entry and a fee through
    // the detail area, shares it; the colleague finds it and sees its
    // details; the owner moves it to the bin and back. Every window is
    // grabbed at normal and doubled font size, and no label or button of
    // the folder is narrower than its text.
    void twoUsersWalk_data()
    {
        fontScales();
    }
    void twoUsersWalk()
    {
        const int scale = scaleFont();
        const auto picture = [scale](QWidget *w, const QString &name) {
            QCoreApplication::processEvents();
            QVERIFY(TestEnv::lookAt(w, QStringLiteral("cards_walk_%1_x%2").arg(name).arg(scale)));
        };
        // Texts that do not fit are cut off: every shown label and button
        // is at least as wide as its text needs.
        const auto nothingCut = [](QWidget *w, const QString &where) {
            for (QWidget *c : w->findChildren<QWidget *>()) {
                if (!c->isVisibleTo(w) || !(qobject_cast<QLabel *>(c) || qobject_cast<QAbstractButton *>(c)))
                    continue;
                if (auto *l = qobject_cast<QLabel *>(c); l && (l->wordWrap() || l->text().isEmpty()))
                    continue;
                QVERIFY2(c->width() >= c->minimumSizeHint().width(),
                         qPrintable(QStringLiteral("%1: %2 is %3 wide, needs %4").arg(where, c->objectName())
                                        .arg(c->width()).arg(c->minimumSizeHint().width())));
            }
        };
        {
            CardFolderWindow mine;
            mine.show();
            ModalRunner::setRunner([&](QDialog *d) -> int {
                if (auto *e = qobject_cast<CardEditor *>(d)) {
                    fillNewCard(e, env->dialogs, scale);
                    return e->result();
                }
                auto *dialog = qobject_cast<CardDialog *>(d);
                if (!dialog)
                    return QDialog::Rejected;
                dialog->show();
                if (auto *c = qobject_cast<CardContactDialog *>(d)) {
                    c->fraCustoms->edtName->setText("李四");
                    c->fraCustoms->edtMobel->setText("13912345678");
                } else if (auto *l = qobject_cast<CardLogEditor *>(d)) {
                    l->memSubject->setPlainText("展会上交换名片");
                    l->edtFee->setText("20");
                } else if (auto *fee = qobject_cast<CardFeeEditor *>(d)) {
                    fee->edtHint->setText("请客户吃饭");
                    fee->edtFee->setText("186.5");
                }
                picture(d, d->objectName());
                nothingCut(d, d->objectName());
                return dialog->saveAndClose() ? QDialog::Accepted : QDialog::Rejected;
            });
            QTest::mouseClick(mine.btnNew, Qt::LeftButton);
            mine.tvCustom->setCurrentItem(mine.tvCustom->topLevelItem(0));
            mine.refresh();
            QCOMPARE(mine.model()->cardCount(), 1);
            mine.sgCus->setCurrentIndex(mine.model()->index(0, 1));
            QVERIFY(!mine.CurrentCardId.isEmpty());
            mine.setDetailPage(1);
            mine.detailNew(1);
            QCOMPARE(mine.lvWork->topLevelItemCount(), 2);
            picture(&mine, "contacts");
            mine.setDetailPage(3);
            mine.detailNew(3);
            QCOMPARE(mine.lvWork->topLevelItemCount(), 2);   // the entry and its total
            mine.setDetailPage(4);
            mine.detailNew(4);
            QCOMPARE(mine.lvWork->topLevelItem(0)->text(3), QString("-186.5"));
            // The fee list has its own five columns (none left from the
            // log's six), each wide enough for its values.
            QCOMPARE(mine.lvWork->columnCount(), 5);
            for (int c = 0; c < 5; ++c)
                for (int r = 0; r < mine.lvWork->topLevelItemCount(); ++r)
                    QVERIFY(mine.lvWork->columnWidth(c)
                            > mine.lvWork->fontMetrics().horizontalAdvance(mine.lvWork->topLevelItem(r)->text(c))
                                  + (c == 0 ? mine.lvWork->iconSize().width() : 0));
            picture(&mine, "fees");
            mine.setShared(true);
            mine.setDetailPage(0);
            QCOMPARE(mine.lbSummary->item(2)->text(), QString("联 系 人\t2 位"));
            QCoreApplication::processEvents();
            QVERIFY2(mine.lbSummary->visualItemRect(mine.lbSummary->item(4)).bottom()
                         <= mine.lbSummary->viewport()->height(),
                     qPrintable(QStringLiteral("%1 %2").arg(mine.lbSummary->visualItemRect(mine.lbSummary->item(4)).bottom())
                                    .arg(mine.lbSummary->viewport()->height())));
            picture(&mine, "owner");
            nothingCut(&mine, "owner");
        }
        const int card = count("SELECT iID FROM tComs WHERE sName='远航'");
        QCOMPARE(count("SELECT iShare FROM tComs WHERE iID=:c", {{"c", card}}), 1);

        setSession("王芳");
        {
            CardFolderWindow theirs;
            theirs.show();
            QTest::mouseClick(theirs.btnFind, Qt::LeftButton);
            theirs.edtSearch->setText("李四");
            QTest::mouseClick(theirs.btnSerch, Qt::LeftButton);
            QCOMPARE(theirs.model()->cardCount(), 1);
            QCOMPARE(theirs.CurrentCardId, QString::number(card));
            theirs.setDetailPage(0);
            QCOMPARE(theirs.lbSummary->item(4)->text(), QString("相关费用\t1 项\t-186.5元"));
            picture(&theirs, "colleague");
            nothingCut(&theirs, "colleague");
        }

        setSession("admin");
        CardFolderWindow mine;
        mine.show();
        QTreeWidget *tree = mine.tvCustom;
        QTreeWidgetItem *bin = tree->topLevelItem(tree->topLevelItemCount() - 1);
        mine.moveCardsTo({card}, bin);
        tree->setCurrentItem(bin);
        mine.refresh();
        QCOMPARE(mine.model()->cardCount(), 1);
        picture(&mine, "bin");
        mine.moveCardsTo({card}, tree->topLevelItem(0));
        QCOMPARE(mine.model()->cardCount(), 0);
        tree->setCurrentItem(tree->topLevelItem(0));
        mine.refresh();
        QCOMPARE(mine.model()->cardCount(), 1);
        picture(&mine, "restored");
    }

    // Two users: a card is shared by its owner, found by the colleague's
    // search, and the colleague may not change its sharing; the details
    // count its contacts and fees.
    void sharingAndSearch()
    {
        addCards(3);
        QVERIFY(SqlQuery::run("INSERT INTO tCustoms (iID, icusID, sName) VALUES (1, 2, '赵六'), (2, 2, '赵七')"));
        QVERIFY(SqlQuery::run("INSERT INTO tFee (iID, dtLink, sHint, cPrice) VALUES (1, 2, '餐费', -30), (2, 2, '回款', 50)"));
        {
            CardFolderWindow mine;
            mine.show();
            mine.refresh();
            mine.sgCus->setCurrentIndex(mine.model()->index(0, 2));
            QCOMPARE(mine.lbSummary->count(), 5);
            QCOMPARE(mine.lbSummary->item(2)->text(), QString("联 系 人\t2 位"));
            mine.setShared(true);
            QCOMPARE(count("SELECT iShare FROM tComs WHERE iID=2"), 1);
        }
        setSession("王芳");
        CardFolderWindow theirs;
        theirs.show();
        QTest::mouseClick(theirs.btnFind, Qt::LeftButton);
        theirs.edtSearch->setText("赵");
        QTest::mouseClick(theirs.btnSerch, Qt::LeftButton);
        QCOMPARE(theirs.model()->cardCount(), 1);
        QCOMPARE(theirs.CurrentCardId, QString("2"));
        QCOMPARE(theirs.tvCustom->currentItem()->text(0), QString("搜索结果"));
        theirs.setShared(false);
        QCOMPARE(env->dialogs.lastText(), QString("不能对非自己创建的客户设置共享属性"));
        theirs.setDetailPage(4);
        QCOMPARE(theirs.lvWork->topLevelItemCount(), 3);
        QCOMPARE(theirs.lvWork->topLevelItem(2)->text(3), QString("20"));
        QVERIFY(TestEnv::lookAt(&theirs, "cards_search_fees"));
        // Nothing found still selects the result node.
        theirs.edtSearch->setText("' OR '1'='1");
        theirs.search();
        QCOMPARE(theirs.model()->cardCount(), 0);
        QCOMPARE(env->dialogs.lastText(), QString("没有找到合乎条件的联系人"));
        // Another node removes the result node.
        QVERIFY(QTest::qWaitForWindowExposed(&theirs));
        ListGestures::clickRow(theirs.tvCustom, theirs.tvCustom->topLevelItem(0));
        QCOMPARE(theirs.tvCustom->findItems("搜索结果", Qt::MatchExactly).size(), 0);
    }
};

QTEST_MAIN(TestCardFolder)
#include "tst_cardfolder.moc"
