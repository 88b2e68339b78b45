#pragma once
#include "carddialog.h"
#include "cardcontact.h"
#include "carditems.h"

#include <QList>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class CardContactFrame;

// "新增名片信息" / "修改名片资料": a business card with up to ten free
// label:value rows and the card's own contact person below. RecordId 0
// starts a new card; the owner stays the one who created the card.
class CardEditor : public CardDialog
{
    Q_OBJECT
public:
    explicit CardEditor(QWidget *parent = nullptr);

    // Adds a free row; refused with "最多10个自选项目" beyond ten.
    bool addItemRow(const QString &label, const QString &value);
    QList<CardItem> itemRows() const;
    // The cities of a province as the card editor offers them.
    static QStringList citiesOf(const QString &province);
    void fillCities();
    int contactId() const { return m_contactId; }

    QLineEdit *edtName;
    QLineEdit *edtCom;
    QComboBox *cbCountry, *cbProvence, *cbCity;
    QToolButton *SpeedButton1;      // "新增条目"
    QMenu *pmItems;
    CardContactFrame *fraCustoms;

protected:
    void afterNewRecord() override;
    bool checkBeforeSave() override;
    void beforeWrite(RecordSave &save) override;
    void afterLoad(const QVariantMap &row) override;
    void afterSave(bool inserted) override;

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void clearItemRows();

    QWidget *m_company = nullptr;
    QGridLayout *m_itemGrid = nullptr;
    QList<QLabel *> m_itemLabels;
    QList<QLineEdit *> m_itemEdits;
    int m_contactId = 0;
    CardContact m_saving;
};
