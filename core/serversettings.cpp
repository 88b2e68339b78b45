/*
 * Loads the settings file and derives the server address and the ports from it, passing the final
 * address on to the transport host and the session's status text.
 */
#include "serversettings.h"

#include "hostaddresses.h"
#include "session.h"

#include <datafolder.h>
#include <dialogs.h>

void ServerSettings::load()
{
    QStringList refused;
    SettingsList.load(DataFolder::path() + QStringLiteral("/Settings.ini"), &refused);
    if (!refused.isEmpty())
        Dialogs::warning(SettingsFile::refusedMessage(refused));
    ServerHost.clear();
    // A port that is not a number, or not a port at all (outside 1..65535),
    // takes its default; the other server values still load.
    bool ok = false;
    const int port = SettingsList.value(QStringLiteral("ServerPort"), QStringLiteral("8208")).trimmed().toInt(&ok);
    // "70000" or "abc" gives 8208, while " 9000 " is trimmed and accepted.
    TransportPort = ok && port >= 1 && port <= 65535 ? port : 8208;
    ServerHost = SettingsList.value(QStringLiteral("ServerIP"), QStringLiteral("127.0.0.1"));
    // Only the exact value "1" replaces the fixed address with the resolved ServerUrl. This must
    // precede the copies into TransportHost and the status text.
    if (SettingsList.value(QStringLiteral("ServerLink"), QStringLiteral("0")) == QLatin1String("1"))
        ServerHost = resolveHostAddress(SettingsList.value(QStringLiteral("ServerUrl"), QString()));
    PhonePort = SettingsList.value(QStringLiteral("PhonePort"), QStringLiteral("8303"));
    ChatPort = SettingsList.value(QStringLiteral("ChatPort"), QStringLiteral("8017"));
    TransportHost = ServerHost;
    session().ServerStatusText = QStringLiteral("连接服务端IP:") + ServerHost;
}

void ServerSettings::reset()
{
    // load() does not touch the login name, so it is cleared here.
    LoginName.clear();
    load();
}

QString ServerSettings::resolveHostAddress(const QString &hostName)
{
    return HostAddresses::resolve(hostName);
}
