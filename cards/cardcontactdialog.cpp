/*
 * Edits one contact person of a card by placing the contact frame in a record dialog. The frame
 * holds the input, CardContactStore maps it to and from table columns, and the hooks below pass
 * the result between them and the inherited save and load.
 */
#include "cardcontactdialog.h"

#include "cardcontactframe.h"
#include "cardcontactstore.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <coremodules.h>

CardContactDialog::CardContactDialog(int cardId, QWidget *parent)
    : CardDialog(QStringLiteral("tCustoms"), Module::CardContact, parent)
{
    CardId = cardId;
    setObjectName(QStringLiteral("TfrmEditCust"));
    setWindowTitle(QStringLiteral("新建联系人"));
    store().setCategoryColumns(QString(), QString());
    fraCustoms = new CardContactFrame(this);
    body()->addWidget(fraCustoms, 1);
    fraCustoms->fillLists();
    resize(560, 380);
}

bool CardContactDialog::checkBeforeSave()
{
    return fraCustoms->checkInput();
}

void CardContactDialog::beforeWrite(RecordSave &save)
{
    // The map holds the card's id but not the contact's own iID. Each column gets both a field
    // definition and a value under the same name.
    const QVariantMap columns = CardContactStore::columns(fraCustoms->contact(RecordId, CardId));
    for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
        // The birthday is eight digits of text, not a date column.
        store().addField(RecordField(it.key(), it.key() == QLatin1String("icusID") ? RecordField::Integer
                                                                                    : RecordField::Text));
        save.values.insert(it.key(), it.value());
    }
}

void CardContactDialog::afterLoad(const QVariantMap &row)
{
    setWindowTitle(QStringLiteral("修改联系人资料"));
    // A row without a positive card id keeps the one given to the constructor.
    CardContact c = CardContactStore::fromRow(row);
    // The contact stays with its card.
    if (c.cardId > 0)
        CardId = c.cardId;
    fraCustoms->setContact(c);
}
