#pragma once
#include <QByteArray>
#include <QMetaType>
#include <QString>

// One frame of the message channel: "QV%@" + command letter + field A +
// "@U" + field B + "$&%@", in GBK, followed on the server's presence frames
// by the name of the user who came or went.
struct MessageFrame
{
    char command = 0;
    QString fieldA;
    QString fieldB;
    QString trailer;

    static const QByteArray Prefix;     // "QV%@"
    static const QByteArray Separator;  // "@U"
    static const QByteArray EndMarker;  // "$&%@"

    QByteArray encode() const;
    static QByteArray encode(char command, const QString &fieldA, const QString &fieldB,
                             const QString &trailer = QString());
};

// Field B of a message: "[" + sender + " To " + recipient names + "]:" +
// body. The header lies between the leading "[" and the first "]:".
struct MessageText
{
    bool wellFormed = false;
    QString sender;
    QString recipients;
    QString body;

    static MessageText split(const QString &fieldB);
    static QString build(const QString &sender, const QString &recipients, const QString &body);
    QString text() const { return build(sender, recipients, body); }
};

Q_DECLARE_METATYPE(MessageText)
