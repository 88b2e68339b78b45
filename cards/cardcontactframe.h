#pragma once
#include "cardcontact.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class OptionalDateEdit;

// "  联系人信息": the fields of one contact person of a card. The card
// editor and the contact dialog embed it and save what it holds.
class CardContactFrame : public QFrame
{
    Q_OBJECT
public:
    explicit CardContactFrame(QWidget *parent = nullptr);

    // Department, position and blood-type lists from their lookup lists.
    void fillLists();
    void setContact(const CardContact &c);
    // The fields as a contact of the given id and card.
    CardContact contact(int id, int cardId) const;
    // Tells the user what is missing or wrong; false stops the save.
    bool checkInput() const;
    // The birthday as the frame shows it ("" when cleared).
    QString birthText() const;
    void setSex(const QString &sex);
    QString sex() const { return m_sex; }

    QLabel *lblTitle;
    QLineEdit *edtName;
    QToolButton *imgSex;
    QLineEdit *edtPinyin;
    QComboBox *cbDept, *cbDuty, *cbBlood;
    QLineEdit *edtMail;
    OptionalDateEdit *dtBirth;
    QPushButton *btnToday, *btnClear;
    QLineEdit *edtTel, *edtICQ, *edtPhone, *edtFax, *edtHome, *edtMobel, *edtAddr1, *edtCode, *edtMemo;

private:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QString m_sex = QStringLiteral("男");
};
