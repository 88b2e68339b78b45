#pragma once
#include <QDateEdit>

// A date box that can also hold no date: it then shows blank and reads
// as an invalid QDate. Picking or typing a date fills it; clear() (also
// the Delete key on a selected box) empties it again.
//
// Two deliberate departures from a box that always holds a date, in every
// editor: passing through an empty box (focus in and out) writes nothing
// into it, and an empty date is stored as NULL rather than as the zero
// day 1899-12-30, which would show and sort as a real date. A stored
// 1899-12-30 from older files still reads as empty.
class OptionalDateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit OptionalDateEdit(QWidget *parent = nullptr);

    bool isEmpty() const { return date() == minimumDate(); }
    // An invalid date empties the box.
    void setOptionalDate(const QDate &d);
    QDate optionalDate() const { return isEmpty() ? QDate() : date(); }
    void clear() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
