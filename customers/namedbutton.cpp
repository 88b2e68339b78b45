/*
 * Builds a flat, text-only tool button that belongs to its parent and carries a findable object
 * name.
 */
#include "namedbutton.h"

#include <QToolButton>

QToolButton *NamedButton::make(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}
