#pragma once
#include <QObject>

// Tab and Shift+Tab leave a date or time box at once for the next field,
// instead of stepping through the box's day, month and year first (and an
// empty optional date box never holds the focus).
class TabOutFilter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
