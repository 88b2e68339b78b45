#pragma once
#include <recordeditor.h>

#include <QList>
#include <QPair>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;

// What the editors of clues, plans, promotions and gifts share beyond the
// record frame: laying out their kinds of fields on the print panel, and
// amounts that must be numbers when saved (a blank or non-numeric amount
// is refused naming the field before anything is written).
class MarketingEditor : public RecordEditor
{
    Q_OBJECT
protected:
    MarketingEditor(const QString &table, int numberModule, QWidget *parent = nullptr);

    // An editable combo over a lookup list (or a fixed list below 0); with
    // a dots name, its "..." button opens the lookup-list window.
    QComboBox *listField(const char *name, const char *label, int row, int pair, int typeId,
                         const char *dots = nullptr, int span = 1);
    // An editable combo of every department's name (list 6047 by name).
    QComboBox *departmentField(const char *name, const char *label, int row, int pair, const char *dots = nullptr);
    QDateEdit *dateField(const char *name, const char *label, int row, int pair);
    QLineEdit *textField(const char *name, const char *label, int row, int pair, int span = 1);
    // A login user picked with the button named button (one user).
    QLineEdit *personField(const char *name, const char *label, int row, int pair, const char *button);
    // An amount edit followed by its unit ("元", "天"; none when empty).
    QLineEdit *amountField(const char *name, const char *label, int row, int pair, const char *unit = "");
    QPlainTextEdit *memoField(const char *name, const char *label, int row, int pair, int span = 2);

    // The amount in edit must be a number when saved; title names it.
    void requireNumber(QLineEdit *edit, const QString &title);
    bool checkBeforeSave() override;

private:
    QList<QPair<QLineEdit *, QString>> m_numbers;
};
