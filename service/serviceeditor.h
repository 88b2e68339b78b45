#pragma once
#include <recordeditor.h>

#include <optional>

class QAbstractButton;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTimeEdit;
class OptionalDateEdit;

// What the service order, feedback and revisit editors share beyond the
// record frame: their kinds of fields on the print panel (lookup combos,
// people, date and time pairs that may be blank), and the partner a
// customer, dealer or supplier link stands for, read by its id.
class ServiceEditor : public RecordEditor
{
    Q_OBJECT
protected:
    ServiceEditor(const QString &table, int numberModule, QWidget *parent = nullptr);

    // An editable combo over a lookup list (or a fixed list below 0); with
    // a dots name, its "..." button opens the lookup-list window.
    QComboBox *listField(const char *name, const char *label, int row, int pair, int typeId,
                         const char *dots = nullptr, int span = 1);
    // The same with a button elsewhere (on the tool bar) opening the list.
    QComboBox *listField(const char *name, const char *label, int row, int pair, int typeId, QAbstractButton *opener,
                         int span = 1, bool besideIt = false);
    // A bold title over the print panel's whole width on row.
    void sectionTitle(const char *name, const char *text, int row);
    QLineEdit *textField(const char *name, const char *label, int row, int pair, int span = 1);
    // Login users picked with the button named button (mode 1 one user, n
    // at most n); readOnly edits change only through the button.
    QLineEdit *personField(const char *name, const char *label, int row, int pair, const char *button, int mode = 1,
                           bool readOnly = false);
    // A date box with its time box beside it, for one date-time column;
    // optional boxes may stay blank (stored as no date).
    struct DateTime
    {
        QDateEdit *date = nullptr;
        QTimeEdit *time = nullptr;
    };
    DateTime dateTimeField(const char *dateName, const char *timeName, const char *label, int row, int pair,
                           bool optional);

    // A save needs a subject and a status: false, after telling which is
    // missing, when one is blank.
    static bool subjectAndStatusGiven(const QComboBox *subject, const QComboBox *status);

    // The partner of a link: its name, main contact, phone and address,
    // read by id from the table of its kind (customer, dealer, supplier).
    struct Partner
    {
        QString name, contact, phone, fax, address, email, web;
    };
    // Nothing when there is no such partner; a failed read is told.
    static std::optional<Partner> partnerOf(int moduleNo, int id);
    // The partner's table by its module; empty for any other module.
    static QString partnerTable(int moduleNo);
};
