#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// The reads and the two changes of the business-contact calendar on the
// contacts (tlsalebusin) and the open quotes (tlsalechance). The contacts
// are those of one salesman or of one category branch; every value is
// bound, never spliced into the statement.
class BusinessContactQuery
{
public:
    struct Contact
    {
        int id = 0;
        QString name, type, performer, company, contact, memo, state;
        QDateTime begins;
    };
    struct Quote
    {
        int id = 0;
        QString customer;
        double amount = 0;
    };

    // The code no category has: a group granted none sees nothing.
    static QString noCategory() { return QStringLiteral("DHFLIXYUFLIF"); }

    // Only the contacts this salesman performs (empty: no such limit).
    void setPerformer(const QString &name) { m_performer = name; }
    // Only the contacts of this category branch (used without a performer).
    void setCategory(const QString &code) { m_category = code; }
    QString performer() const { return m_performer; }

    // Contacts from the first day's midnight to the end of the last day.
    bool period(const QDate &from, const QDate &to, QList<Contact> *out, bool newestFirst = false) const;
    // At most 50 contacts whose subject, company or contact person holds
    // the text, newest first.
    bool search(const QString &text, QList<Contact> *out) const;
    // Open quotes ("进行中") of a salesman, or of everybody for an empty
    // name, newest first.
    static bool openQuotes(const QString &salesman, QList<Quote> *out);

    static bool end(int id);
    static bool remove(int id);

private:
    QString condition() const;
    bool read(class SqlQuery &q, QList<Contact> *out) const;
    QString m_performer;
    QString m_category;
};
