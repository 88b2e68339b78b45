/*
 * Turns the values of a saved letter or visit into the message offered to the people concerned.
 * Both functions fill receivers, kind, ask and text, and hand back an untouched message when the
 * receiver is blank.
 */
#include "frontdesknotes.h"

AfterSaveMessage FrontDeskNotes::letter(const Letter &l)
{
    AfterSaveMessage m;
    const QString addressee = l.addressee.trimmed();
    if (addressee.isEmpty())
        return m;
    m.receivers = addressee;
    m.kind = QStringLiteral("收到信函");
    m.ask = true;
    // The labels keep their characters: ASCII colons, and a full-width one
    // after the date's.
    m.text = QStringLiteral("收到[") + addressee + QStringLiteral("]信函") + QStringLiteral(" [寄信人]:") + l.sender.trimmed()
             + QStringLiteral(" [寄信单位]:") + l.senderCompany.trimmed() + QStringLiteral(" [日期]：")
             + l.date.toString(QStringLiteral("yyyy-MM-dd"));
    return m;
}

AfterSaveMessage FrontDeskNotes::visit(const Visit &v)
{
    AfterSaveMessage m;
    if (v.visited.trimmed().isEmpty())
        return m;
    // The blank test trims a copy; the names themselves go on as typed, while a letter's addressee
    // is trimmed.
    m.receivers = v.visited;
    m.kind = QStringLiteral("前台来访");
    m.ask = true;
    m.text = QStringLiteral("[") + v.state + QStringLiteral("]前台来访:") + v.purpose + QStringLiteral(" [来访人]:") + v.visitor
             + QStringLiteral(" [单位]:") + v.company + QStringLiteral(" [来访时间]:")
             + v.arrival.date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" ")
             + v.arrival.time().toString(QStringLiteral("hh:mm"));
    return m;
}
