#pragma once
#include <QDateEdit>

// A date box that can also hold no date: it then shows blank and reads
// as an invalid QDate. Picking or typing a date fills it; clear() (also
// the Delete key on a selected box) empties it again.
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
