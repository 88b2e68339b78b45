/*
 * Shows the small shared windows and panels and compares sizes, texts, stored settings and single
 * pixels with fixed expected values. Dialogs are either shown directly or run modally with a
 * script that answers them, and the paint routines draw into images whose background is known
 * beforehand. A new program environment is made before each test and removed after it, so settings
 * and recorded dialogs start afresh. Cursor and open handler are application-wide, so the tests
 * check or reset them before they end.
 */
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <QDir>
#include <QFile>
#include <filekindicons.h>
#include <shellopener.h>
#include <modalscript.h>
#include <signpictures.h>
#include <testenv.h>
#include <silenceablenotice.h>
#include <deletingnotice.h>
#include <copyprogressdialog.h>
#include <ownerdrawnpanel.h>
#include <usersettings.h>
#include <panelpainter.h>

namespace {

// The settings name under which notice 20001 keeps its tick; the test of known numbers compares it
// with valueName.
const QString kValue = QStringLiteral("qvmymesdlg20001");

// Takes a colour with red in the lowest byte, so the hex digits read blue, green, red: 0xD5CDBE
// gives red BE, green CD and blue D5. Passing the number to QColor directly would swap red and
// blue.
QColor bgr(quint32 v)
{
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

// Pictures of the windows for looking at, when QUENDA_LOOK_DIR names a folder.
void keep(QWidget *w, const QString &name)
{
    QVERIFY(TestEnv::lookAt(w, name));
}

// Connects the routine to a panel's paint signal, renders the panel and returns the picture.
QImage paintPanel(int w, int h, void (*routine)(QWidget *, QPainter &), const QColor &colour = Qt::white)
{
    OwnerDrawnPanel panel;
    panel.resize(w, h);
    panel.setColor(colour);
    QObject::connect(&panel, &OwnerDrawnPanel::OnPaint, &panel, routine);
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(1, 2, 3)); // a background the routines never paint
    // DrawChildren without the window background flag keeps the panel from filling the image
    // first. Pixels the routine leaves out therefore keep the colour (1, 2, 3) and can be told
    // apart.
    panel.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

} // namespace

class TestSharedDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void noticeRemembersDontShowAgain_data();
    void noticeRemembersDontShowAgain();
    void noticeOnlyRemembersKnownNumbers();
    void noticeLooksRight();
    void noticeShowsLongTextWhole_data();
    void noticeShowsLongTextWhole();
    void deletedNoticeClosesItself();
    void deletedNoticeEndsModalRun();
    void progressWindow();
    void windowsSitOnTheDesktopCentre_data();
    void windowsSitOnTheDesktopCentre();
    void splitterGrip();
    void tabStrip();
    void flatPanel();
    void roundPanel();
    void panelForwardsMouse();
    void signAndFileIcons();
    void shellOpenerTellsWhatDidNotOpen_data();
    void shellOpenerTellsWhatDidNotOpen();

private:
    // Made in init and deleted in cleanup, which QtTest calls around each test function and each
    // data row.
    TestEnv *m_env = nullptr;
};

void TestSharedDialogs::init()
{
    m_env = new TestEnv;
    QVERIFY(m_env->startProgram());
}

void TestSharedDialogs::cleanup()
{
    delete m_env;
    m_env = nullptr;
}

void TestSharedDialogs::noticeRemembersDontShowAgain_data()
{
    QTest::addColumn<QString>("stored");   // value before the notice
    QTest::addColumn<bool>("click");       // the box is clicked once
    QTest::addColumn<int>("result");       // how the notice is closed
    QTest::addColumn<bool>("checkedAtShow");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("confirmed");
    // The tick is stored at the click, however the notice is closed: ticked and cancelled still
    // leaves "1". The way of closing decides the return value alone. In the third row a stored "1"
    // starts the box ticked, and the click turns it to "0".
    QTest::newRow("ticked and confirmed") << "" << true << int(QDialog::Accepted) << false << "1" << true;
    QTest::newRow("ticked and cancelled") << "0" << true << int(QDialog::Rejected) << false << "1" << false;
    QTest::newRow("unticked and cancelled") << "1" << true << int(QDialog::Rejected) << true << "0" << false;
    QTest::newRow("left alone") << "0" << false << int(QDialog::Accepted) << false << "0" << true;
}

void TestSharedDialogs::noticeRemembersDontShowAgain()
{
    QFETCH(QString, stored);
    QFETCH(bool, click);
    QFETCH(int, result);
    QFETCH(bool, checkedAtShow);
    QFETCH(QString, after);
    QFETCH(bool, confirmed);
    UserSettings::write(kValue, stored);
    // The answer is queued before confirm is called, because confirm runs the notice modally and
    // returns only when it is closed. The function may use the local variables by reference since
    // it runs within that call.
    ModalScript script;
    bool shownChecked = false;
    QString valueRightAfterClick;
    script.then([&](QDialog *d) {
        auto *dlg = qobject_cast<SilenceableNotice *>(d);
        dlg->show();
        // Read before the click, so it shows what the stored value did to the box. In the row with
        // "1" it also proves that the notice still appears.
        shownChecked = dlg->CHB_NoRemind->isChecked();
        if (click) {
            // Aims at the box at the left edge, at half height. The centre of the widget may lie
            // beyond the caption, where a click does not toggle it.
            QTest::mouseClick(dlg->CHB_NoRemind, Qt::LeftButton, {}, QPoint(4, dlg->CHB_NoRemind->height() / 2));
            // Read while the notice is still open, which tells saving at the click from saving at
            // the close.
            valueRightAfterClick = UserSettings::read(kValue);
        }
        dlg->done(result);
        return result;
    });
    QCOMPARE(SilenceableNotice::confirm("提醒：附件将上传到附件文件夹", 20001), confirmed);
    QCOMPARE(shownChecked, checkedAtShow);
    if (click)
        QCOMPARE(valueRightAfterClick, after);
    QCOMPARE(UserSettings::read(kValue), after);
    QVERIFY(m_env->dialogs.calls().isEmpty());
}

void TestSharedDialogs::noticeOnlyRemembersKnownNumbers()
{
    SilenceableNotice dlg;
    // A number with no settings name: the box can be clicked, but nothing is stored, and notice
    // 20001 must not pick up the tick either.
    dlg.DialogNo = 555;
    dlg.show();
    dlg.CHB_NoRemind->click();
    QVERIFY(SilenceableNotice::valueName(555).isEmpty());
    QCOMPARE(SilenceableNotice::valueName(20001), kValue);
    QCOMPARE(UserSettings::read(kValue), QString());
}

void TestSharedDialogs::noticeLooksRight()
{
    SilenceableNotice dlg;
    dlg.Lbl_info->setText("提醒：附件将上传到附件文件夹(此附件文件夹非保密)\n您真的要添加附件[产品 报价单 2024.doc]吗?是[Yes]\n"
                          "----- 特别说明：文件不能为空 -----");
    dlg.DialogNo = 20001;
    dlg.show();
    QCOMPARE(dlg.size(), QSize(374, 178));
    QCOMPARE(dlg.windowTitle(), QString("提示"));
    QCOMPARE(dlg.BitBtn1->text(), QString("确定"));
    QCOMPARE(dlg.BitBtn2->text(), QString("取消"));
    QCOMPARE(dlg.CHB_NoRemind->text(), QString("我明白了,不再提示"));
    QCOMPARE(dlg.findChild<QLabel *>("Lbl_info"), dlg.Lbl_info);
    // Everything fits inside the window.
    for (QWidget *w : {static_cast<QWidget *>(dlg.Lbl_info), static_cast<QWidget *>(dlg.BitBtn1),
                       static_cast<QWidget *>(dlg.BitBtn2), static_cast<QWidget *>(dlg.CHB_NoRemind)})
        QVERIFY2(dlg.rect().contains(w->geometry()), qPrintable(w->objectName()));
    // Asks how high the wrapped text would be at the label's width; more than the label's height
    // would mean cut-off lines.
    QVERIFY(dlg.Lbl_info->heightForWidth(dlg.Lbl_info->width()) <= dlg.Lbl_info->height());
    keep(&dlg, "notice");
    QTest::mouseClick(dlg.BitBtn1, Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
}

void TestSharedDialogs::noticeShowsLongTextWhole_data()
{
    const QString head = "提醒：附件将上传到附件文件夹(此附件文件夹非保密)\n您真的要添加附件[";
    const QString tail = "]吗?是[Yes]\n----- 特别说明：文件不能为空 -----";
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taller");
    QTest::newRow("long latin file name")
        << head + "Quarterly_Sales_Report_of_the_East_China_Region_2024_final_version_v3.docx" + tail << false;
    QTest::newRow("long chinese file name")
        << head + "关于二零二四年度华东地区重点客户销售合同执行情况及下一年度市场拓展计划的详细分析报告（最终修订版）.doc" + tail
        << false;
    // The folder name has 22 characters, repeated 12 times 264, which is more than the label holds
    // at its normal size. This row alone expects the window to grow; the two long file names must
    // still fit.
    QTest::newRow("path longer than the label holds")
        << head + "/home/user/" + QString("very_long_folder_name_").repeated(12) + "合同.doc" + tail << true;
}

void TestSharedDialogs::noticeShowsLongTextWhole()
{
    QFETCH(QString, text);
    QFETCH(bool, taller);
    SilenceableNotice dlg;
    dlg.Lbl_info->setText(text);
    dlg.DialogNo = 20001;
    dlg.show();
    QLabel *label = dlg.Lbl_info;
    // Nothing is lost: the shown text is the text, and every line fits the
    // label's width and the label's height.
    QCOMPARE(label->text().remove(QChar(0x200B)), text);
    // The height of 10000 leaves room for any number of lines, so the width is the thing tested: a
    // stretch without a place to wrap would come out wider than the label.
    const QRect needed =
        label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
    QVERIFY2(needed.width() <= label->width(), qPrintable(QString::number(needed.width())));
    QVERIFY(label->heightForWidth(label->width()) <= label->height());
    QVERIFY(dlg.rect().contains(label->geometry()));
    QVERIFY(dlg.rect().contains(dlg.BitBtn1->geometry()));
    QCOMPARE(dlg.width(), 374);
    // The normal height is 178, and the width stays at 374 in either case, so extra text may only
    // add height.
    QCOMPARE(dlg.height() > 178, taller);
    keep(&dlg, QString("notice-") + QTest::currentDataTag());
    // Shown again, it looks the same.
    const QString shown = label->text();
    const QSize size = dlg.size();
    dlg.hide();
    dlg.show();
    QCOMPARE(label->text(), shown);
    QCOMPARE(dlg.size(), size);
}

void TestSharedDialogs::deletedNoticeClosesItself()
{
    QElapsedTimer clock;
    // Started before the notice exists, so the measured time cannot be shorter than the notice's
    // own.
    clock.start();
    auto *notice = new DeletingNotice;
    notice->show();
    QCOMPARE(notice->size(), QSize(195, 91));
    QCOMPARE(notice->windowTitle(), QString("删除"));
    QCOMPARE(notice->Label1->text(), QString("删除中……"));
    QCOMPARE(notice->Label1->pos(), QPoint(25, 41));
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QCOMPARE(notice->currentFrame(), 2);
    keep(notice, "deleting");
    // The animation's first step (200 ms) comes before the close (1 s),
    // however late a busy machine lets the test look; the close comes no
    // earlier than its second.
    QTRY_VERIFY_WITH_TIMEOUT(notice->currentFrame() != 2 || !notice->isVisible(), 5000);
    QVERIFY(notice->currentFrame() != 2);
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 5000);
    // 900 and not 1000, which leaves some room for a timer that fires slightly early.
    QVERIFY(clock.elapsed() >= 900);
    // The wait cursor belongs to the whole application. It must be given back at the close
    // already, not just when the object is deleted.
    QVERIFY(!QGuiApplication::overrideCursor());
    delete notice;
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestSharedDialogs::deletedNoticeEndsModalRun()
{
    // Shown modally, as the delete commands do: the run returns by itself.
    QElapsedTimer clock;
    clock.start();
    DeletingNotice notice;
    ModalRunner::run(&notice);
    QVERIFY(clock.elapsed() >= 900);
    // The upper limit is loose for slow machines, but shows that the run ended by the notice's own
    // timer, as nobody answers it here.
    QVERIFY(clock.elapsed() < 3000);
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestSharedDialogs::progressWindow()
{
    // Created on the heap because closing frees it. The QPointer turns null at that moment, so the
    // last check can look at it without touching a deleted window.
    QPointer<CopyProgressDialog> w = new CopyProgressDialog;
    w->show();
    QCOMPARE(w->size(), QSize(313, 46));
    QCOMPARE(w->windowTitle(), QString("进度"));
    QCOMPARE(w->ProgressBar1->geometry(), QRect(16, 16, 281, 17));
    QCOMPARE(w->ProgressBar1->maximum(), 100);
    QVERIFY(w->Button1->isHidden());
    w->ProgressHandler(60);
    QCOMPARE(w->ProgressBar1->value(), 60);
    // The bar starts at (16, 16), so (5, 5) is plain window background.
    QCOMPARE(w->grab().toImage().pixelColor(5, 5), QColor(0xE2, 0xE2, 0xC7));
    keep(w, "progress");
    w->close();
    QTRY_VERIFY(w.isNull()); // closing frees it
}

void TestSharedDialogs::windowsSitOnTheDesktopCentre_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("notice") << "notice";
    QTest::newRow("deleting") << "deleting";
    QTest::newRow("progress") << "progress";
}

void TestSharedDialogs::windowsSitOnTheDesktopCentre()
{
    QFETCH(QString, window);
    // Opened from a window in a corner, they still sit in the middle.
    QWidget owner;
    // A dialog is normally centred over its parent, which would put it near the corner. The small
    // owner there makes that placement differ clearly from the middle of the desktop.
    owner.setGeometry(0, 0, 160, 90);
    owner.show();
    QDialog *dlg = window == "notice" ? static_cast<QDialog *>(new SilenceableNotice(&owner))
                   : window == "deleting" ? static_cast<QDialog *>(new DeletingNotice(&owner))
                                          : static_cast<QDialog *>(new CopyProgressDialog(&owner));
    // The test deletes the dialog itself, so a window that frees itself on closing must not do so
    // here as well.
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    dlg->show();
    const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(dlg->frameGeometry().center(), desk.center());
    delete dlg;
    // The dialog was deleted while still open. For the deleting notice this means that its
    // destruction has to give back the wait cursor too.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestSharedDialogs::splitterGrip()
{
    QWidget splitter;
    splitter.resize(5, 100);
    QImage img(5, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        PanelPainter::paintSplitterGrip(&splitter, p);
    }
    const QColor grip = bgr(0x969696);
    // Step 3, top 35: eleven strokes, the first from (1, 35), the last
    // ending just before (4, 68).
    QCOMPARE(img.pixelColor(1, 35), grip);
    QCOMPARE(img.pixelColor(3, 37), grip);
    QCOMPARE(img.pixelColor(1, 65), grip);
    QCOMPARE(img.pixelColor(3, 67), grip);
    QCOMPARE(img.pixelColor(4, 68), QColor(Qt::white));
    QCOMPARE(img.pixelColor(1, 34), QColor(Qt::white));
    QCOMPARE(img.pixelColor(1, 68), QColor(Qt::white));
    QCOMPARE(img.pixelColor(0, 50), QColor(Qt::white));
}

void TestSharedDialogs::tabStrip()
{
    QLabel image;
    image.resize(301, 30);
    // Three titles, split at the semicolon and at the blank. On a width of 301 the tabs are 100
    // apart, which puts the separators at 0, 100, 200 and 300; the selected index counts from 0,
    // so 1 is the tab between 100 and 200.
    PanelPainter::drawTabStrip(&image, "客户;联系人 商机", 1);
    const QImage img = image.pixmap().toImage();
    QCOMPARE(img.size(), QSize(301, 30));
    const QColor sep = bgr(0xCBCBCB);
    for (int x : {0, 100, 200, 300})
        QCOMPARE(img.pixelColor(x, 28), sep);
    QCOMPARE(img.pixelColor(50, 28), QColor(Qt::white));
    // The selected tab's shading, row by row, and its edge pixels.
    QCOMPARE(img.pixelColor(103, 0), bgr(0xD5CDBE));
    QCOMPARE(img.pixelColor(103, 24), bgr(0xB4ADA1));
    QCOMPARE(img.pixelColor(101, 12), bgr(0xEAE7E2));
    QCOMPARE(img.pixelColor(199, 24), bgr(0xBFB9AE));
    QCOMPARE(img.pixelColor(200, 10), sep);
    // The shading ends at row 24; one row below, the selected tab is white like the others.
    QCOMPARE(img.pixelColor(150, 25), QColor(Qt::white));
    keep(&image, "tabstrip");

    QLabel empty;
    empty.resize(50, 20);
    // Without titles the label still gets a picture, and its corner is white, with no separator at
    // the left edge.
    PanelPainter::drawTabStrip(&empty, "", 0);
    QCOMPARE(empty.pixmap().toImage().pixelColor(0, 0), QColor(Qt::white));
}

void TestSharedDialogs::flatPanel()
{
    // The panel's own colour is a light grey, yet (10, 10) must come out white, so the inside is
    // not filled with the panel colour.
    const QImage img = paintPanel(40, 30, &PanelPainter::paintFlatPanel, QColor(0xEE, 0xEE, 0xEE));
    QCOMPARE(img.pixelColor(0, 0), bgr(0xFDFDFD));
    QCOMPARE(img.pixelColor(0, 10), bgr(0xFDFDFD));
    QCOMPARE(img.pixelColor(1, 0), bgr(0xCBCBCB));
    QCOMPARE(img.pixelColor(38, 0), bgr(0xCBCBCB));
    QCOMPARE(img.pixelColor(1, 1), bgr(0x989898));
    // The nested outlines end at different corners: the dark one at (37, 27), the light one at
    // (38, 28). The last pixel (39, 29) is never painted and keeps the background.
    QCOMPARE(img.pixelColor(37, 27), bgr(0x989898));
    QCOMPARE(img.pixelColor(10, 10), QColor(Qt::white));
    QCOMPARE(img.pixelColor(38, 28), bgr(0xFDFDFD));
    QCOMPARE(img.pixelColor(39, 29), QColor(1, 2, 3));
}

void TestSharedDialogs::roundPanel()
{
    OwnerDrawnPanel panel;
    panel.resize(120, 60);
    connect(&panel, &OwnerDrawnPanel::OnPaint, &panel, &PanelPainter::paintRoundPanel);
    QImage img(120, 60, QImage::Format_RGB32);
    img.fill(QColor(1, 2, 3));
    panel.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    QCOMPARE(img.pixelColor(60, 0), bgr(0xCBCBCB));
    QCOMPARE(img.pixelColor(60, 1), bgr(0x989898));
    QCOMPARE(img.pixelColor(60, 30), QColor(Qt::white));
    QCOMPARE(img.pixelColor(0, 30), bgr(0xFDFDFD));
    QCOMPARE(img.pixelColor(119, 30), bgr(0xFDFDFD));
    QCOMPARE(img.pixelColor(60, 59), bgr(0xFDFDFD));
    // The corner outside the rounding stays untouched, so whatever lies behind the panel shows
    // through there.
    QCOMPARE(img.pixelColor(0, 0), QColor(1, 2, 3));

    QWidget host;
    host.resize(300, 140);
    QPalette pal = host.palette();
    // A tinted window behind both panels makes unpainted corners visible in the kept picture.
    pal.setColor(QPalette::Window, QColor(0xE8, 0xEC, 0xF2));
    host.setPalette(pal);
    host.setAutoFillBackground(true);
    auto *round = new OwnerDrawnPanel(&host);
    round->setGeometry(10, 10, 130, 120);
    connect(round, &OwnerDrawnPanel::OnPaint, round, &PanelPainter::paintRoundPanel);
    auto *flat = new OwnerDrawnPanel(&host);
    flat->setGeometry(160, 10, 130, 120);
    connect(flat, &OwnerDrawnPanel::OnPaint, flat, &PanelPainter::paintFlatPanel);
    keep(&host, "panels");
}

void TestSharedDialogs::panelForwardsMouse()
{
    OwnerDrawnPanel panel;
    QList<OwnerDrawnPanel *> entered, left;
    connect(&panel, &OwnerDrawnPanel::OnMouseEnter, this, [&](OwnerDrawnPanel *p) { entered << p; });
    connect(&panel, &OwnerDrawnPanel::OnMouseLeave, this, [&](OwnerDrawnPanel *p) { left << p; });
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // sendEvent delivers at once, so both lists are filled when it returns and no event loop has
    // to run. Each signal has to hand over the panel that sent it.
    QCoreApplication::sendEvent(&panel, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&panel, &leave);
    QCOMPARE(entered, QList<OwnerDrawnPanel *>{&panel});
    QCOMPARE(left, QList<OwnerDrawnPanel *>{&panel});
}

void TestSharedDialogs::signAndFileIcons()
{
    QLabel big, small;
    big.resize(48, 48);
    small.resize(16, 16);
    QWidget sheet;
    sheet.resize(420, 130);
    sheet.setAutoFillBackground(true);
    for (int i = 0; i < SignPictures::Count; ++i) {
        PanelPainter::drawSignImage(&big, i, false);
        PanelPainter::drawSignImage(&small, i, true);
        const QImage b = big.pixmap().toImage();
        // A white corner and a coloured point near the top show that a sign was drawn on a white
        // ground without filling it. The small picture is probed at roughly the same relative
        // place.
        QCOMPARE(b.pixelColor(0, 0), QColor(Qt::white));
        QVERIFY(b.pixelColor(24, 8) != QColor(Qt::white));
        QVERIFY(small.pixmap().toImage().pixelColor(8, 3) != QColor(Qt::white));
        auto *l = new QLabel(&sheet);
        l->setGeometry(8 + i * 56, 8, 48, 48);
        l->setPixmap(big.pixmap());
        auto *s = new QLabel(&sheet);
        // The small sign is centred below the big one: 8 + (48 - 16) / 2 = 24.
        s->setGeometry(24 + i * 56, 60, 16, 16);
        s->setPixmap(small.pixmap());
    }
    for (int i = 0; i < FileKindIcons::Count; ++i) {
        auto *l = new QLabel(&sheet);
        l->setGeometry(8 + i * 40, 88, 32, 32);
        l->setPixmap(FileKindIcons::picture(i, 32));
    }
    // Number 9 draws no sign. The label still holds the loop's last picture, so a white middle
    // proves that it was replaced and not left standing.
    PanelPainter::drawSignImage(&big, 9, false);
    QCOMPARE(big.pixmap().toImage().pixelColor(24, 24), QColor(Qt::white));
    keep(&sheet, "signs");
}

void TestSharedDialogs::shellOpenerTellsWhatDidNotOpen_data()
{
    QTest::addColumn<QString>("target");   // "{d}" the data folder
    QTest::addColumn<bool>("opens");       // the desktop has a program for it
    QTest::addColumn<QString>("told");
    QTest::newRow("opened: nothing said") << "{d}/单据.htm" << true << "";
    QTest::newRow("bill page, no browser") << "{d}/单据.htm" << false << "没有找到网页浏览器，无法打开：{d}/单据.htm";
    QTest::newRow("web page, no browser") << "https://example.com/" << false
                                          << "没有找到网页浏览器，无法打开：https://example.com/";
    QTest::newRow("workbook, no program") << "{d}/客户.xlsx" << false << "没有找到可以打开它的程序：{d}/客户.xlsx";
    // The handler would accept this one, but the file is not created below, so the user must be
    // told that it cannot be found.
    QTest::newRow("missing file") << "{d}/不存在.xlsx" << true << "找不到：{d}/不存在.xlsx";
}

void TestSharedDialogs::shellOpenerTellsWhatDidNotOpen()
{
    QFETCH(QString, target);
    QFETCH(bool, opens);
    QFETCH(QString, told);
    // The message shows the path with the platform's separators while the address is built with
    // forward slashes, so "{d}" is replaced differently in the two texts.
    const QString dir = QDir::toNativeSeparators(m_env->dataDir());
    target.replace("{d}", m_env->dataDir());
    told.replace("{d}", dir);
    // Empty files are enough here, as nothing reads them; they have to exist so that these rows do
    // not end as missing files.
    for (const char *name : {"单据.htm", "客户.xlsx"}) {
        QFile f(m_env->dataDir() + "/" + QString::fromUtf8(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    int asked = 0;
    // Stands in for the desktop, so no real program is started; its answer decides whether a
    // program was found.
    ShellOpener::setHandler([&](const QUrl &) {
        ++asked;
        return opens;
    });
    const QUrl url = target.startsWith("http") ? QUrl(target) : QUrl::fromLocalFile(target);
    const bool result = ShellOpener::open(url);
    // Removed before the comparisons, since a failing one leaves the function at once and the
    // handler would keep references to locals that are gone.
    ShellOpener::setHandler({});
    // Success needs both a willing desktop and nothing to report: the missing file has opens set
    // and must still return false.
    QCOMPARE(result, opens && told.isEmpty());
    QCOMPARE(m_env->dialogs.texts(), told.isEmpty() ? QStringList{} : QStringList{told});
}

QTEST_MAIN(TestSharedDialogs)
#include "tst_shareddialogs.moc"
