#pragma once
#include <QDate>
#include <QString>

// One contact person of a business card (a row of tCustoms).
struct CardContact
{
    int id = 0;        // 0: not saved yet; the save takes the next id
    int cardId = 0;
    QString name;
    QString sex = QStringLiteral("男");
    QString pinyin;
    QString dept, duty, mail, blood, tel, icq, phone, fax, home, mobile, addr, code, memo;
    QDate birth;       // invalid: no birthday
};
