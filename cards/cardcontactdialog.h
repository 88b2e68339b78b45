#pragma once
#include "carddialog.h"

class CardContactFrame;

// "新建联系人" / "修改联系人资料": a further contact person of a card. A new
// contact takes its id when it is saved, so a cancelled dialog uses none.
class CardContactDialog : public CardDialog
{
    Q_OBJECT
public:
    explicit CardContactDialog(int cardId, QWidget *parent = nullptr);

    CardContactFrame *fraCustoms;

protected:
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
};
