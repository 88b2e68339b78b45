/*
 * Items keep their whole "code|name" text, and the code is cut away only for the moment of
 * painting.
 */
#include "categorycombobox.h"

#include "categoryitemdelegate.h"

#include <QPaintEvent>
#include <QStylePainter>

CategoryComboBox::CategoryComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setItemDelegate(new CategoryItemDelegate(this));
}

QString CategoryComboBox::currentCode() const
{
    return currentText().section(QLatin1Char('|'), 0, 0);
}

void CategoryComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // Only this local option changes, so currentText() still carries the code that currentCode()
    // reads.
    opt.currentText = CategoryItemDelegate::nameOf(opt.currentText);
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}
