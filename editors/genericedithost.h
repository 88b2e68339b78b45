#pragma once
#include <QDate>
#include <QList>
#include <QString>

class QLineEdit;

// What the cell editors of the generic edit window need from it: the
// entries being edited, the pickers of categories and linked records, and
// where a typed or picked value goes. The window implements it, so that the
// cell editors need not know the window.
class GenericEditHost
{
public:
    // One catalogue row and the value being edited.
    struct Entry
    {
        int id = 0;
        QString fieldName;
        int fieldType = 1;      // -1 date, 0 number, 1 text, 2 list, 3 category
        QString fieldSort;      // list type, category type, or 0/1 integer/real
        int no = 0;
        int relatedModule = 0;  // iRelSrNo, then the module picked
        QString linkId;         // the picked record's id
        QString title;          // "[" + title + "]"
        QString value;
        bool picked = false;    // a date was picked in this window
        bool empty = false;     // the record has no value for it
    };

    virtual const QList<Entry> &entries() const = 0;
    virtual void PickCategory(int entryIndex, QLineEdit *box) = 0;
    virtual void PickRelated(int entryIndex, QLineEdit *box) = 0;
    virtual void EntryEdited(int entryIndex, const QString &text, bool datePicked) = 0;
    virtual QDate LastPickedDate() const = 0;
    virtual void SetLastPickedDate(const QDate &d) = 0;
    virtual void MoveAfterEnter() = 0;

protected:
    ~GenericEditHost() = default;
};
