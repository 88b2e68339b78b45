/*
 * Makes input widgets for entry dialogs and turns a typed amount into columns of the record to be
 * saved. amountRow() filters characters during typing, amount() judges the finished text, and
 * writeCommon() takes the number that results, with whatever sign the caller gave it.
 */
#include "cardentryfields.h"

#include "cardmoney.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <clock.h>
#include <dialogs.h>
#include <recordstore.h>
#include <session.h>

namespace CardEntryFields {

QDateEdit *dateEdit(QWidget *parent, const char *name)
{
    auto *d = new QDateEdit(Clock::today(), parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy年M月d日"));
    return d;
}

QWidget *amountRow(QWidget *parent, QLineEdit **edit)
{
    auto *row = new QWidget(parent);
    auto *e = new QLineEdit(QStringLiteral("0"), row);
    e->setObjectName(QStringLiteral("edtFee"));
    // The pattern checks characters, not the form of a number: "1..2" or an empty field can be
    // entered, so amount() still has to parse the text.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), e));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(e, 1);
    line->addWidget(new QLabel(QStringLiteral("元"), row));
    *edit = e;
    return row;
}

QPlainTextEdit *memo(QWidget *parent, const char *name)
{
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QString::fromLatin1(name));
    m->setTabChangesFocus(true);
    // setPlainText() fires textChanged again; that inner call finds 255 characters and does
    // nothing. A paste that makes 300 is cut to the first 255.
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [m] {
        const QString t = m->toPlainText();
        if (t.size() > 255) {
            m->setPlainText(t.left(255));
            m->moveCursor(QTextCursor::End);
        }
    });
    m->setMaximumHeight(m->fontMetrics().height() * 4 + 10);
    return m;
}

// "12.5" comes back as 125000. The message is shown in here, so a caller just tests for a value.
std::optional<qint64> amount(const QLineEdit *edit)
{
    const auto a = CardMoney::parse(edit->text());
    if (!a || *a < 0) {
        Dialogs::warning(QStringLiteral("费用必须是数字，例如 12.5"), session().ProductTitle);
        return std::nullopt;
    }
    return a;
}

void writeCommon(RecordStore &store, RecordSave &save, const QString &linkColumn, int cardId,
                 const QString &amountColumn, qint64 amount)
{
    store.addField(RecordField(linkColumn, RecordField::Integer));
    store.addField(RecordField(amountColumn, RecordField::Real));
    store.addField(RecordField(QStringLiteral("sUser")));
    save.values.insert(linkColumn, cardId);
    save.values.insert(amountColumn, CardMoney::toStored(amount));
    save.values.insert(QStringLiteral("sUser"), session().CurrentUserName);
}

} // namespace CardEntryFields
