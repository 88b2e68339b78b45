// The message and voice server of an office: start it on one machine and
// point every program at it (Settings.ini: ServerIP, ChatPort, PhonePort).
#include "messageserver.h"
#include "voiceserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Both servers run on this one thread and its event loop. The start calls only open the listening
// sockets, and clients are served once exec runs. When either start fails, the program ends with
// code 1 before that.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quenda-messageserver"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Message and voice server for the quenda client."));
    parser.addHelpOption();
    const QCommandLineOption chatPort(QStringLiteral("chat-port"), QStringLiteral("Port of the messages."),
                                      QStringLiteral("port"), QStringLiteral("8017"));
    const QCommandLineOption phonePort(QStringLiteral("phone-port"), QStringLiteral("Port of the voice calls."),
                                       QStringLiteral("port"), QStringLiteral("8303"));
    const QCommandLineOption listen(QStringLiteral("listen"), QStringLiteral("Address to listen on."),
                                    QStringLiteral("address"), QStringLiteral("0.0.0.0"));
    const QCommandLineOption logonTimeout(QStringLiteral("logon-timeout"),
                                          QStringLiteral("Seconds a connection may take to log on."), QStringLiteral("seconds"),
                                          QString::number(MessageServer::LogonTimeoutMs / 1000));
    parser.addOptions({chatPort, phonePort, listen, logonTimeout});
    // On --help, or on an option it does not know, process ends the program itself, so no port is
    // opened.
    parser.process(app);

    QTextStream err(stderr);
    const QHostAddress address(parser.value(listen));
    MessageServer messages;
    // toInt gives 0 for text that is not a number, and qMax raises that to one second, so "abc"
    // becomes 1000 ms while the default "15" becomes 15000 ms.
    messages.setLogonTimeout(qMax(1, parser.value(logonTimeout).toInt()) * 1000);
    // Declared after messages so that it is destroyed first: the roster set below keeps a
    // reference to messages.
    VoiceServer voice;
    if (!messages.start(address, quint16(parser.value(chatPort).toUInt()))) {
        err << "messages: " << messages.errorString() << Qt::endl;
        return 1;
    }
    if (!voice.start(address, quint16(parser.value(phonePort).toUInt()))) {
        err << "voice: " << voice.errorString() << Qt::endl;
        return 1;
    }
    // A call is answered from where its callee is logged on for messages.
    voice.setRoster([&messages](const QString &name, const QHostAddress &from) { return messages.onLineFrom(name, from); });
    // The ports are read back from the listening sockets, so with port 0 the number the system
    // picked is printed.
    err << "messages on port " << messages.port() << ", voice calls on port " << voice.port() << Qt::endl;
    return QCoreApplication::exec();
}
