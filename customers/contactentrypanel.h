#pragma once
#include "developmentcontacts.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class CategoryComboBox;
class OptionalDateEdit;

// The quick contact entry of a developing customer: a related quote, a
// phrase list that fills the content, the next contact date, subject and
// way of contact. Saving writes one business contact; the panel does not
// move on by itself (the window does, after a save that worked).
class ContactEntryPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ContactEntryPanel(QWidget *parent = nullptr);

    // Finds the category "客户开发" and fills the category list (first show).
    void prepareCategories();
    // Empties the entry for a new contact (the links stay as they are).
    void clearEntry();
    // The customer the next entry is for; hasRecords selects "跟单" over
    // "初次". Every link but the customer is reset.
    void setCustomer(int id, const QString &name, const QString &mainContact, bool hasRecords);
    int customerId() const { return m_entry.customerId; }
    int linkedQuoteId() const { return m_entry.quoteId; }

    // Checks and saves; the saved contact, or nothing when a check refused
    // or the database failed (both told to the user).
    std::optional<DevelopmentContacts::Saved> save();
    // What the last successful save wrote (for the record list).
    const DevelopmentContacts::Entry &lastEntry() const { return m_entry; }

    QLineEdit *Edt_sRelChance;
    QToolButton *SpeedButton21;   // picks the related quote
    QComboBox *CBB_LXCYYJ;        // phrases
    QToolButton *SpeedButton10;   // "清空"
    QCheckBox *CHb_NextBus;
    OptionalDateEdit *DTP_dBegDateNext;
    QPlainTextEdit *Cbb_sMemo;
    QGroupBox *RadGp_BusZT, *RadGp_BusFS;
    QButtonGroup *subjects, *ways;
    QPushButton *BitBtn_SaveBusiness;
    CategoryComboBox *Cbb_sSortName;  // kept out of sight

private:
    void pickQuote();
    QString DevelopmentCategory;
    DevelopmentContacts::Entry m_entry;
};
