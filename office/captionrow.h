#pragma once
#include <QList>
#include <QString>

class QWidget;

// A row of captioned controls outside an editor's print panel (the state
// and the category above the form, the approver's bar of a report): each
// caption is its control's buddy, a button sits right of its control.
class CaptionRow
{
public:
    struct Item
    {
        QString caption;
        QWidget *control = nullptr;
        QWidget *button = nullptr;
        int stretch = 0;
    };
    static QWidget *make(QWidget *parent, const QString &objectName, const QList<Item> &items);
};
