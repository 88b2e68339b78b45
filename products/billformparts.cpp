/*
 * Static helpers that bill editors call for their title, fax lines, discount box, number check,
 * PDF output and closing animation. They keep no state of their own: remembered values go through
 * DM, and the discount choice lives in the session. With ExtendedLineMode 0 that choice is
 * ShowDiscount plus a stored value, otherwise it is a column switch in the session only.
 * showDiscountBox() sets the state up when an editor opens, and discountBoxClicked() changes it
 * afterwards.
 */
#include "billformparts.h"

#include "tframeditselpro.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPdfWriter>
#include <QTextDocument>
#include <QLabel>
#include <QLineEdit>
#include <dialogs.h>
#include <session.h>
#include <tdm.h>
#include <tdmnormal.h>

// Without DM the result is an empty string, the same as for an empty value, so callers treat empty
// as "not set".
QString BillFormParts::reg(const QString &name)
{
    return DM ? DM->ReadRegString(name) : QString();
}

void BillFormParts::setReg(const QString &name, const QString &value)
{
    if (DM)
        DM->WriteRegString(name, value);
}

QLabel *BillFormParts::titleLabel(QWidget *parent, const QString &text, const QString &tip)
{
    auto *title = new QLabel(text, parent);
    title->setObjectName(QStringLiteral("Lbl_Title"));
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(16);
    font.setBold(true);
    title->setFont(font);
    title->setToolTip(tip);
    return title;
}

void BillFormParts::faxHeader(bool on, QLineEdit *to, QLineEdit *from, const QString &contact)
{
    // The remembered sender replaces whatever the line held, while a recipient already typed is
    // kept. The bare sender prefix appears only when the remembered text is blank.
    if (on) {
        from->setText(reg(QStringLiteral("s6017faxc")));
        to->show();
        from->show();
        if (to->text().trimmed().isEmpty())
            to->setText(QStringLiteral("[传真给]：") + contact);
        if (from->text().trimmed().isEmpty())
            from->setText(QStringLiteral("[传真来自]："));
        return;
    }
    // Stored before the clear() below, which would otherwise leave an empty string to remember.
    setReg(QStringLiteral("s6017faxc"), from->text());
    to->clear();
    from->clear();
    to->hide();
    from->hide();
}

void BillFormParts::showDiscountBox(QCheckBox *box)
{
    Session &s = session();
    if (s.ExtendedLineMode == 0) {
        // Only a stored "0" hides the discount; an empty value leaves it shown.
        const bool hide = reg(QStringLiteral("qvsyzkjg")) == QLatin1String("0");
        box->setChecked(hide);
        s.ShowDiscount = hide ? 0 : 1;
        return;
    }
    auto &sw = s.ProductLineColumns;
    box->setVisible(sw.on(2));
    // Index 12 is the working copy of the discount switch at index 1. A click changes the copy
    // alone, so the setting itself survives and the next editor starts from it again.
    sw.Switches[12] = sw.Switches[1];
    box->setText(QStringLiteral("不打印折扣价"));
}

void BillFormParts::discountBoxClicked(QCheckBox *box, TFramEditSelPro *frame)
{
    if (session().ExtendedLineMode == 0) {
        session().ShowDiscount = box->isChecked() ? 0 : 1;
        setReg(QStringLiteral("qvsyzkjg"), box->isChecked() ? QStringLiteral("0") : QStringLiteral("1"));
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
    // Without dmNormal nothing can be looked up, so the number is accepted without a question.
    if (!dmNormal)
        return true;
    QString message;
    dmNormal->DuplicateNumberText(number->text().trimmed(), table, moduleNo, 0, message);
    if (message.isEmpty())
        return true;
    const DialogCall::Answer a = Dialogs::askYesNoCancel(
        message + QStringLiteral("，重新编号？") + QLatin1Char('\n')
            + QStringLiteral("是[Yes]:自动重新编号,否[No]就用此编号,取消[Cancle]放弃保存"),
        QStringLiteral("提示:") + message);
    if (a == DialogCall::Cancel)
        return false;
    if (a == DialogCall::Yes)
        number->clear();
    return true;
}

bool BillFormParts::htmlToPdf(const QString &html, const QString &path)
{
    QTextDocument doc;
    doc.setHtml(html);
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    pdf.setTitle(QStringLiteral("打印"));
    doc.print(&pdf);
    return QFile::exists(path);
}

void BillFormParts::glideAway(QWidget *window, int shrinkHeight, int shrinkWidth)
{
    // The slide is measured against the parent's top-level window; without a parent, or when
    // already hidden, the window stays as it is.
    QWidget *main = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!main || !window->isVisible())
        return;
    const int T = main->y() + 140, L = main->x() + 185;
    if (T <= 0)
        return;
    QRect g = window->geometry();
    if (g.top() < T)
        g.moveTop(T + 10);
    // With T 140, L 185 and a window at top 540, left 685, both steps are 20: after 20 rounds the
    // top is 140 and the left 285, and moveLeft(L) covers the rest. A window moved to T + 10 has
    // 10 / 20 = 0, which qMax raises to 1 so that the loop ends.
    const int stepY = qMax(1, (g.top() - T) / 20), stepX = (g.left() - L) / 25;
    while (g.top() > T) {
        g.moveTop(qMax(T, g.top() - stepY));
        g.moveLeft(g.left() - stepX);
        window->setGeometry(g);
        // Lets each step be painted, while holding back clicks and keys until the animation is
        // over.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    g.moveLeft(L);
    // Only the width ends this loop, so shrinkWidth must be above 0. The sizes are counted in g,
    // not read back from the window, so a minimum size of the widget cannot stall it.
    while (g.width() > 5) {
        g.setHeight(qMax(1, g.height() - shrinkHeight));
        g.setWidth(qMax(1, g.width() - shrinkWidth));
        window->setGeometry(g);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (g.width() <= 1)
            break;
    }
}
