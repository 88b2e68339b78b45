#pragma once
#include <QString>
#include <optional>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
struct RecordSave;
class RecordStore;

// What the fee and contact-log dialogs share: their field makers, the
// amount check and the columns both write besides their fields.
namespace CardEntryFields {
QDateEdit *dateEdit(QWidget *parent, const char *name);
// An amount edit "edtFee" preset "0" that takes digits, "." and control
// keys, followed by "元".
QWidget *amountRow(QWidget *parent, QLineEdit **edit);
// At most 255 characters.
QPlainTextEdit *memo(QWidget *parent, const char *name);
// The typed amount in ten-thousandths; a message and nothing when it is
// not a number.
std::optional<qint64> amount(const QLineEdit *edit);
// Writes the card link, the amount column and the saving user.
void writeCommon(RecordStore &store, RecordSave &save, const QString &linkColumn, int cardId,
                 const QString &amountColumn, qint64 amount);
} // namespace CardEntryFields
