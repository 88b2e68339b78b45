/*
 * Helpers for bill editors that keep no state of their own. The two discount-box methods share the
 * session's discount setting or line-column switches: one prepares the box when the editor shows,
 * the other writes a click back, and both take separate paths for classic and extended lines. The
 * remaining two stand alone: a refused number becomes a three-way question, and filled HTML
 * becomes a PDF whose text is then repaired.
 */
#include "billformparts.h"

#include "productlineframe.h"

#include <QCheckBox>
#include <QFile>
#include <QPdfWriter>
#include <QTextDocument>
#include <QLineEdit>
#include <dialogs.h>
#include <pdftextrepair.h>
#include <reportdocument.h>
#include <session.h>
#include <storeresultnotice.h>
#include <usersettings.h>
#include <duplicatenumber.h>

void BillFormParts::showDiscountBox(QCheckBox *box)
{
    Session &s = session();
    if (s.ExtendedLineMode == 0) {
        // Only the stored text "0" checks the box and sets ShowDiscount to 0; any other value
        // leaves it unchecked with ShowDiscount at 1.
        const bool hide = UserSettings::read(QStringLiteral("qvsyzkjg")) == QLatin1String("0");
        box->setChecked(hide);
        s.ShowDiscount = hide ? 0 : 1;
        return;
    }
    auto &sw = s.ProductLineColumns;
    box->setVisible(sw.on(2));
    sw.Switches[12] = sw.Switches[1];
    box->setText(QStringLiteral("不打印折扣价"));
}

void BillFormParts::discountBoxClicked(QCheckBox *box, ProductLineFrame *frame)
{
    if (session().ExtendedLineMode == 0) {
        session().ShowDiscount = box->isChecked() ? 0 : 1;
        UserSettings::write(QStringLiteral("qvsyzkjg"), box->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
        frame->SetPriceColumns(box->isChecked() ? 0 : 1);
        return;
    }
    auto &sw = session().ProductLineColumns;
    if (box->isChecked()) {
        sw.Switches[12] = 0;
        Dialogs::info(QStringLiteral("不显示折扣价，那么默认：折扣价=销售单价！\n如果您单位的业务不需要处理折扣价，那么可以在产品库存模快统一设置"));
    } else {
        sw.Switches[12] = 1;
    }
}

bool BillFormParts::askDuplicateNumber(QLineEdit *number, const QString &table, int moduleNo)
{
    const QString message = StoreResultNotice::refusal(DuplicateNumber::check(number->text().trimmed(), table, moduleNo));
    if (message.isEmpty())
        return true;
    const DialogCall::Answer a = Dialogs::askYesNoCancel(
        message + QStringLiteral("，重新编号？") + QLatin1Char('\n')
            + QStringLiteral("是[Yes]:自动重新编号,否[No]就用此编号,取消[Cancle]放弃保存"),
        QStringLiteral("提示:") + message);
    if (a == DialogCall::Cancel)
        return false;
    // The empty field is the signal: LineDocumentEditor::writeLinesWith takes a blank number as
    // one to build from the new id. No leaves the typed number in place.
    if (a == DialogCall::Yes)
        number->clear();
    return true;
}

bool BillFormParts::htmlToPdf(const QString &html, const QString &path)
{
    QTextDocument doc;
    doc.setHtml(html);
    // A template may name faces whose PDFs lose their text.
    ReportDocument::usePrintFaces(doc);
    {
        // The inner scope destroys the writer, and so closes the file, before repairFile works on
        // the same path.
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        pdf.setTitle(QStringLiteral("打印"));
        doc.print(&pdf);
    }
    // The document's rare characters, in the order its pages show them.
    QStringList drawn;
    PdfTextRepair::collect(doc.toPlainText(), drawn);
    PdfTextRepair::repairFile(path, drawn);
    return QFile::exists(path);
}
