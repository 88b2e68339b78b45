#pragma once
#include <QObject>

class QLineEdit;

// Refuses a key typed into a money field that would make its figure
// larger than the program stores: the field keeps what it held. Deleting
// passes, so that an older, larger figure can still be made smaller.
class MoneyKeyLimit : public QObject
{
    Q_OBJECT
public:
    explicit MoneyKeyLimit(QLineEdit *edit);
    // The text the edit would hold once typed is put in place of its
    // selection, or at its cursor.
    static QString afterTyping(const QString &text, int cursor, int selectionStart, int selectionLength,
                               const QString &typed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_edit;
};
