#pragma once
#include "recordstore.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class QDateTimeEdit;

// One column of an editor and the control that shows it. The control's
// type decides how a value moves: line edits, combo boxes and text edits
// carry text, spin boxes numbers, date edits dates (an OptionalDateEdit
// may be empty), check boxes 1 or 0 (or two texts), labels read-only text;
// a computed column has no control. Declared once
// per column with RecordEditor::field() and refined by chaining:
//
//     field("fcountra", Edt_fcountra).title("行驶公里数").startsAs("0").money();
class EditorField
{
public:
    enum NewValue { Fixed, Today, CurrentUser };
    // What a "code|name" combo keeps of its item.
    enum Part { Whole, Code, Name };

    EditorField(const QString &column, QWidget *control);

    // Names the field in messages (defaults to the column).
    EditorField &title(const QString &text);
    // The value a new record starts with (empty by default).
    EditorField &startsAs(const QVariant &value);
    // A new record starts with today's date.
    EditorField &today();
    // A new record starts with the current user's name.
    EditorField &currentUser();
    // Shown with two decimals ("0.00") after a load.
    EditorField &money();
    // Written when the record is inserted, never by an update (a value
    // that others raise in place, such as a read counter).
    EditorField &insertOnly();
    // Overrides the kind taken from the column's first letter.
    EditorField &kind(RecordField::Kind k);
    // A check box kept as one of two texts: on when ticked, off when not;
    // a stored text other than on shows unticked.
    EditorField &checkTexts(const QString &on, const QString &off);
    // A combo of "code|name" items keeps the code or the name of its item;
    // a stored value selects the item that has it.
    EditorField &part(Part p);
    // A column with no control of its own: its value is computed when the
    // record is written.
    EditorField &computed(std::function<QVariant()> value);
    // A date box paired with a time box for one column: the date from the
    // field's control, the time of day from timeBox.
    EditorField &withTime(QDateTimeEdit *timeBox);

    const QString &column() const { return m_field.column; }
    QWidget *control() const { return m_control; }
    RecordField recordField() const { return m_field; }

    // The control's value as it is handed to the store.
    QVariant read() const;
    // Shows a stored value.
    void show(const QVariant &stored);
    // Puts the new-record value.
    void reset(const QString &currentUserName);

private:
    void put(const QVariant &stored, bool money);

    RecordField m_field;
    QPointer<QWidget> m_control;
    QVariant m_start;
    NewValue m_new = Fixed;
    bool m_money = false;
    QString m_on, m_off;
    Part m_part = Whole;
    std::function<QVariant()> m_compute;
    QPointer<QDateTimeEdit> m_time;
};
