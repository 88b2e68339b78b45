/*
 * Puts a printable title and a row of two fax boxes into a window's grid. A double click on the
 * title is only signalled; the owner answers by calling editTitle with the setting name it also
 * gives to restoreTitle. The fax boxes stay hidden until showFax, and the sender is kept in the
 * user settings between uses.
 */
#include "printheader.h"

#include <QEvent>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <modalrunner.h>
#include <usersettings.h>

namespace {
const QString kSender = QStringLiteral("s6017faxc");
} // namespace

PrintHeader::PrintHeader(QWidget *panel, QGridLayout *grid, int row, int columns, const QString &standardTitle,
                         const QString &titleHint, const QString &faxFromName)
    : QObject(panel), m_standard(standardTitle)
{
    m_title = new QLabel(standardTitle, panel);
    m_title->setObjectName(QStringLiteral("Lbl_Title"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont f = m_title->font();
    f.setPointSize(16);
    f.setBold(true);
    m_title->setFont(f);
    m_title->setToolTip(titleHint);
    // A QLabel has no double-click signal, so its events are watched instead.
    m_title->installEventFilter(this);
    grid->addWidget(m_title, row, 0, 1, columns);
    m_faxTo = new QLineEdit(panel);
    m_faxTo->setObjectName(QStringLiteral("Edt_FaxTo"));
    m_faxTo->setToolTip(QStringLiteral("如果您需要打印，此处可以填写[传真给]："));
    m_faxFrom = new QLineEdit(panel);
    m_faxFrom->setObjectName(faxFromName);
    m_faxFrom->setToolTip(QStringLiteral("如果您需要打印，此处可以填写[传真来自]："));
    grid->addWidget(m_faxTo, row + 1, 0, 1, columns / 2);
    // The sender box takes the odd column: 5 columns split into 2 and 3.
    grid->addWidget(m_faxFrom, row + 1, columns / 2, 1, columns - columns / 2);
    m_faxTo->hide();
    m_faxFrom->hide();
}

void PrintHeader::restoreTitle(const QString &valueName)
{
    const QString t = UserSettings::read(valueName).trimmed();
    m_title->setText(t.isEmpty() ? m_standard : t);
}

void PrintHeader::editTitle(const QString &valueName)
{
    QInputDialog box(m_title->window());
    box.setObjectName(QStringLiteral("InputTitle"));
    box.setWindowTitle(QStringLiteral("编辑"));
    box.setLabelText(QStringLiteral(" "));
    // Editing starts from the standard title, not from the one shown.
    box.setTextValue(m_standard);
    if (ModalRunner::run(&box) != QDialog::Accepted)
        return;
    const QString text = box.textValue().trimmed();
    // A blank title changes neither the setting nor the label.
    if (text.isEmpty())
        return;
    UserSettings::write(valueName, text);
    m_title->setText(text);
}

int PrintHeader::showFax(const QString &recipient)
{
    m_faxFrom->setText(UserSettings::read(kSender));
    m_faxTo->show();
    m_faxFrom->show();
    // A recipient already typed is kept.
    if (m_faxTo->text().trimmed().isEmpty())
        m_faxTo->setText(recipient);
    if (m_faxFrom->text().trimmed().isEmpty())
        m_faxFrom->setText(QStringLiteral("[传真来自]："));
    // The height of one box plus 4 pixels.
    return m_faxTo->sizeHint().height() + 4;
}

void PrintHeader::hideFax()
{
    m_faxTo->hide();
    m_faxFrom->hide();
    // Must be stored before the boxes are cleared, since showFax reads it back.
    UserSettings::write(kSender, m_faxFrom->text());
    m_faxTo->clear();
    m_faxFrom->clear();
}

void PrintHeader::rememberSender()
{
    // Unlike hideFax, leaves the stored sender alone when the box is blank.
    if (!m_faxFrom->text().trimmed().isEmpty())
        UserSettings::write(kSender, m_faxFrom->text().trimmed());
}

bool PrintHeader::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_title && event->type() == QEvent::MouseButtonDblClick) {
        emit titleDoubleClicked();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
