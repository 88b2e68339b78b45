/*
 * Lays out captions, controls and optional buttons in one horizontal line.
 */
#include "captionrow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

QWidget *CaptionRow::make(QWidget *parent, const QString &objectName, const QList<Item> &items)
{
    auto *row = new QWidget(parent);
    row->setObjectName(objectName);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    bool first = true;
    for (const Item &i : items) {
        if (!first)
            line->addSpacing(12);
        first = false;
        auto *caption = new QLabel(i.caption, row);
        caption->setBuddy(i.control);
        line->addWidget(caption);
        // The row takes over controls that the caller made, so they are shown and deleted with it.
        // A control must not be null, while a null button is skipped.
        i.control->setParent(row);
        line->addWidget(i.control, i.stretch);
        if (i.button) {
            i.button->setParent(row);
            line->addWidget(i.button);
        }
    }
    return row;
}
