#pragma once
#include <aftersavemessage.h>

#include <QDate>
#include <QDateTime>
#include <QString>

// The notes the front desk's registers file after a save: a letter's
// addressee hears of his letter, the staff visited of their visitor. Each
// is asked about first; none without a receiver.
class FrontDeskNotes
{
public:
    struct Letter
    {
        QString addressee;
        QString sender;
        QString senderCompany;
        QDate date;
    };
    static AfterSaveMessage letter(const Letter &l);

    struct Visit
    {
        QString visited;     // one or more login names, as typed
        QString state;
        QString purpose;
        QString visitor;
        QString company;
        QDateTime arrival;
    };
    static AfterSaveMessage visit(const Visit &v);
};
