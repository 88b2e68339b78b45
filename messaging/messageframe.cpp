/*
 * Puts the fields of a frame together into the bytes that go over the wire, and packs and unpacks
 * the sender, recipients and body held in field B.
 */
#include "messageframe.h"

#include <textscrambler.h>

const QByteArray MessageFrame::Prefix = QByteArrayLiteral("QV%@");
const QByteArray MessageFrame::Separator = QByteArrayLiteral("@U");
const QByteArray MessageFrame::EndMarker = QByteArrayLiteral("$&%@");

QByteArray MessageFrame::encode() const
{
    return encode(command, fieldA, fieldB, trailer);
}

QByteArray MessageFrame::encode(char command, const QString &fieldA, const QString &fieldB, const QString &trailer)
{
    QByteArray out = Prefix;
    out += command;
    out += TextScrambler::toGbk(fieldA);
    out += Separator;
    out += TextScrambler::toGbk(fieldB);
    out += EndMarker;
    // An empty trailer adds nothing, so the frame then stops at the end marker.
    out += TextScrambler::toGbk(trailer);
    return out;
}

MessageText MessageText::split(const QString &fieldB)
{
    MessageText m;
    // The first "]:" closes the header, so the body may contain more of them. "[A To B, C]:hi"
    // gives sender "A", recipients "B, C" and body "hi"; without " To " the whole header is the
    // sender.
    const qsizetype close = fieldB.indexOf(QLatin1String("]:"));
    if (!fieldB.startsWith(QLatin1Char('[')) || close < 0)
        return m;
    const QString header = fieldB.mid(1, close - 1);
    const qsizetype to = header.indexOf(QLatin1String(" To "));
    m.sender = to < 0 ? header : header.left(to);
    m.recipients = to < 0 ? QString() : header.mid(to + 4);
    m.body = fieldB.mid(close + 2);
    m.wellFormed = true;
    return m;
}

QString MessageText::build(const QString &sender, const QString &recipients, const QString &body)
{
    return QLatin1Char('[') + sender + QStringLiteral(" To ") + recipients + QStringLiteral("]:") + body;
}
