/*
 * Builds a window around one plain text editor whose content can be printed, saved, copied and,
 * for partner modules, changed at the recipient lines. The constructor creates all controls with
 * both optional panels hidden, applies the stored font size and then connects the signals. The
 * panels depend on the requested module number, so that number has to be set before rolesApplied()
 * runs. Printing, saving and replacing all work on the editor's current document, including what
 * the user typed into it. The font size and the envelope footer text are kept in the user
 * settings.
 */
#include "textprintwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <clock.h>
#include <moduletraitsregistry.h>
#include <pdftextrepair.h>
#include <QSaveFile>
#include <QScreen>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <dialogs.h>
#include <filechooser.h>
#include <memory>
#include <modalrunner.h>
#include <reportdocument.h>
#include <waitcursor.h>
#include <quickviewranges.h>
#include <usersettings.h>

namespace {
QToolButton *printButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}
} // namespace

bool TextPrintWindow::isPartnerModule(int moduleNo)
{
    return QuickViewRanges::isPartner(moduleNo);
}

TextPrintWindow::TextPrintWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FmLVDatePrint"));
    // The window deletes itself once closed, so whoever opened it must not use a plain pointer to
    // it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("数据打印"));
    resize(800, 600);
    // Subtracting the window's own centre from the screen's gives the top left corner that centres
    // it.
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    SBtn_Close = printButton(this, "SBtn_Close", QStringLiteral("退出"));
    SBtn_Refresh = printButton(this, "SBtn_Refresh", QStringLiteral("刷新"));
    SBtn_Print = printButton(this, "SBtn_Print", QStringLiteral("打印"));
    SBtn_Save = printButton(this, "SBtn_Save", QStringLiteral("保存"));
    SBtn_Copy = printButton(this, "SBtn_Copy", QStringLiteral("复制"));
    SBtn_SelectAll = printButton(this, "SBtn_SelectAll", QStringLiteral("全选"));
    for (QToolButton *b : {SBtn_Close, SBtn_Refresh, SBtn_Print, SBtn_Save, SBtn_Copy, SBtn_SelectAll})
        bar->addWidget(b);
    bar->addWidget(new QLabel(QStringLiteral("字体大小："), this));
    SEdt_FontSize = new QSpinBox(this);
    SEdt_FontSize->setObjectName(QStringLiteral("SEdt_FontSize"));
    SEdt_FontSize->setRange(1, 999);   // sizes below 1 cannot be shown
    SEdt_FontSize->setValue(9);
    bar->addWidget(SEdt_FontSize);

    Pnl_Replace = new QWidget(this);
    Pnl_Replace->setObjectName(QStringLiteral("Pnl_Replace"));
    auto *rep = new QHBoxLayout(Pnl_Replace);
    rep->setContentsMargins(0, 0, 0, 0);
    ChB_OnlyEmpty = new QCheckBox(QStringLiteral("仅替换无联系人"), Pnl_Replace);
    ChB_OnlyEmpty->setObjectName(QStringLiteral("ChB_OnlyEmpty"));
    Edt_Replace = new QLineEdit(QStringLiteral("替换联系人名"), Pnl_Replace);
    Edt_Replace->setObjectName(QStringLiteral("Edt_Replace"));
    SBtn_Replace = printButton(Pnl_Replace, "SBtn_Replace", QStringLiteral("替换"));
    rep->addWidget(ChB_OnlyEmpty);
    rep->addWidget(Edt_Replace);
    rep->addWidget(SBtn_Replace);
    bar->addWidget(Pnl_Replace);
    // Stays hidden until rolesApplied() knows the module.
    Pnl_Replace->hide();
    bar->addStretch();
    v->addLayout(bar);

    REM_Date = new QPlainTextEdit(this);
    REM_Date->setObjectName(QStringLiteral("REM_Date"));
    REM_Date->setLineWrapMode(QPlainTextEdit::NoWrap);
    REM_Date->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    REM_Date->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->addWidget(REM_Date, 1);

    Pnl_SaleBill = new QWidget(this);
    Pnl_SaleBill->setObjectName(QStringLiteral("Pnl_SaleBill"));
    auto *bill = new QHBoxLayout(Pnl_SaleBill);
    bill->addWidget(new QLabel(QStringLiteral("客户销售单信封底部附加信息："), Pnl_SaleBill));
    Edt_SaleBillInfo = new QLineEdit(Pnl_SaleBill);
    Edt_SaleBillInfo->setObjectName(QStringLiteral("Edt_SaleBillInfo"));
    SBtn_SaveSet = printButton(Pnl_SaleBill, "SBtn_SaveSet", QStringLiteral("保存设置"));
    bill->addWidget(Edt_SaleBillInfo, 1);
    bill->addWidget(SBtn_SaveSet);
    v->addWidget(Pnl_SaleBill);
    Pnl_SaleBill->hide();

    // Read before the signals are connected, so that loading the size does not write it back.
    // Blank or non-numeric text leaves the 9 set above, and the spin box pulls other numbers into
    // its range: 0 becomes 1 and 1200 becomes 999.
    const QString stored = UserSettings::read(QStringLiteral("prtxtfs"));
    if (!stored.trimmed().isEmpty()) {
        bool ok = false;
        const int size = stored.trimmed().toInt(&ok);
        if (ok)
            SEdt_FontSize->setValue(size);
    }
    // Needed here because the spin box is not connected yet, so its value has not reached the
    // editor.
    SetFontSize(SEdt_FontSize->text());

    connect(SBtn_Close, &QToolButton::clicked, this, &QWidget::close);
    connect(SBtn_Print, &QToolButton::clicked, this, &TextPrintWindow::PrintText);
    connect(SBtn_Save, &QToolButton::clicked, this, &TextPrintWindow::SaveText);
    connect(SBtn_Copy, &QToolButton::clicked, REM_Date, &QPlainTextEdit::copy);
    connect(SBtn_SelectAll, &QToolButton::clicked, REM_Date, &QPlainTextEdit::selectAll);
    connect(SBtn_Replace, &QToolButton::clicked, this, &TextPrintWindow::ReplaceRecipients);
    connect(Edt_Replace, &QLineEdit::returnPressed, this, &TextPrintWindow::ReplaceRecipients);
    // Each change of the size is stored and applied at once, whereas the footer text is stored
    // only by its own button.
    connect(SEdt_FontSize, &QSpinBox::textChanged, this, [this](const QString &t) {
        UserSettings::write(QStringLiteral("prtxtfs"), t);
        SetFontSize(t);
    });
    connect(SBtn_SaveSet, &QToolButton::clicked, this, [this] {
        UserSettings::write(QStringLiteral("prtxtsalebillinfo"), Edt_SaleBillInfo->text());
    });
}

// The footer text is loaded only where its panel is shown, and each call replaces what was typed
// there but not stored.
void TextPrintWindow::rolesApplied()
{
    Pnl_Replace->setVisible(isPartnerModule(RequestedModuleNo));
    const bool footer = ModuleTraitsRegistry::get(RequestedModuleNo).List.EnvelopeFooter;
    Pnl_SaleBill->setVisible(footer);
    if (footer)
        Edt_SaleBillInfo->setText(UserSettings::read(QStringLiteral("prtxtsalebillinfo")));
}

void TextPrintWindow::SetFontSize(const QString &text)
{
    bool ok = false;
    int size = text.trimmed().toInt(&ok);
    // A font needs a positive point size, so text that is no number, or one below 1, falls back to
    // 9.
    if (!ok || size < 1)
        size = 9;
    QFont f = REM_Date->font();
    f.setPointSize(size);
    REM_Date->setFont(f);
}

void TextPrintWindow::PrintText()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dlg(&printer, this);
    dlg.setObjectName(QStringLiteral("PrintDialog1"));
    // Cancelling leaves before anything is copied or printed.
    if (ModalRunner::run(&dlg) != QDialog::Accepted)
        return;
    printer.setDocName(Clock::today().toString(QStringLiteral("yyyy-MM-dd")));
    WaitCursor wait;
    // Printed in the reports' face at the size chosen here, so that a PDF
    // printed from this window keeps its text (see ReportDocument::songFont).
    std::unique_ptr<QTextDocument> copy(REM_Date->document()->clone());
    // The fonts are changed on a clone, so the editor keeps its own face and undo history.
    copy->setDefaultFont(ReportDocument::songFont(REM_Date->font().pointSize()));
    ReportDocument::usePrintFaces(*copy);
    copy->print(&printer);
    // Printed to a PDF file: names with rare characters stay searchable.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        // The repair works on the written file, so it has to follow print(). Output to a real
        // printer has no such file and skips it.
        QStringList drawn;
        PdfTextRepair::collect(copy->toPlainText(), drawn);
        PdfTextRepair::repairFile(printer.outputFileName(), drawn);
    }
}

QString TextPrintWindow::TextFileName(const QString &chosen)
{
    // The test is case-sensitive: "a.txt" stays as it is, while "a" becomes "a.txt" and "a.TXT"
    // becomes "a.TXT.txt".
    return chosen.endsWith(QLatin1String(".txt")) ? chosen : chosen + QStringLiteral(".txt");
}

bool TextPrintWindow::SaveText()
{
    const QString chosen = FileChooser::choose(this, QStringLiteral("SaveDialog1"), QStringLiteral("文本.txt|*.txt"),
                                               windowTitle() + QStringLiteral(".txt"), true);
    if (chosen.isEmpty())
        return false;
    const QString path = TextFileName(chosen);
    // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed save
    // leaves an existing file as it was.
    QSaveFile f(path);
    // The editor separates lines by a bare line feed and ends without one: "a", "b" is written as
    // "a\r\nb\r\n", and an empty text as a single line end.
    const QByteArray bytes = REM_Date->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8() + "\r\n";
    // The checks stop at the first failure; a short write counts as one, and commit() is then
    // never reached.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        Dialogs::error(QStringLiteral("不能保存文件 \"%1\"：%2").arg(path, f.errorString()), QStringLiteral("错误提示"));
        return false;
    }
    return true;
}

void TextPrintWindow::ReplaceRecipients()
{
    QTextDocument *doc = REM_Date->document();
    const int lines = doc->blockCount();
    if (lines <= 4)
        return;
    WaitCursor wait;
    // The eight spaces indent the name, and they are written even when the replacement field is
    // empty.
    const QString replacement = QString(8, QLatin1Char(' ')) + Edt_Replace->text();
    QTextCursor c(doc);
    // Groups all replacements into one undo step.
    c.beginEditBlock();
    // Blocks count from 0 and the text repeats every eight lines, so the recipient is the sixth
    // line of each group. The last block is never touched: 17 blocks change numbers 5 and 13,
    // while 6 blocks change none.
    for (int i = 5; i < lines - 1; i += 8) {
        const QTextBlock block = doc->findBlockByNumber(i);
        // With the box ticked, a line holding anything but blanks keeps its recipient.
        if (ChB_OnlyEmpty->isChecked() && !block.text().trimmed().isEmpty())
            continue;
        c.setPosition(block.position());
        // The selection stops before the block's end, so only the text is swapped. The number of
        // blocks stays the same, which keeps the line count and the step of eight valid throughout
        // the loop.
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.insertText(replacement);
    }
    c.endEditBlock();
}

QString TextPrintWindow::printText() const
{
    return REM_Date->toPlainText();
}

void TextPrintWindow::setPrintText(const QString &text)
{
    // Replaces the whole document and clears its undo history, so earlier edits cannot be brought
    // back.
    REM_Date->setPlainText(text);
}
