/*
 * Reads the settings file of the data folder when the object is built and derives the server
 * values from it. The constructor also publishes the object through dmNormal, which other code
 * uses to reach it. The loaded values stay in the object, and the status text goes to the session.
 */
#include "sharedservices.h"

#include "session.h"

#include <QHostAddress>
#include <QHostInfo>
#include <datafolder.h>
#include <dialogs.h>

SharedServices *dmNormal = nullptr;

SharedServices::SharedServices(QObject *parent)
    : QObject(parent)
{
    // The folder must be known before the settings are loaded, because their path is built from
    // it.
    ExeFolder = DataFolder::path();
    LoadNetworkSettings();
    dmNormal = this;
}

SharedServices::~SharedServices()
{
    // Only the object that dmNormal still points to clears it, so destroying an older one leaves a
    // newer one reachable.
    if (dmNormal == this)
        dmNormal = nullptr;
}

void SharedServices::SettingValue(const QString &name, const QString &defaultValue, QString &value) const
{
    value = SettingsList.value(name, defaultValue);
}

QString SharedServices::SettingValue(const QString &name, const QString &defaultValue) const
{
    return SettingsList.value(name, defaultValue);
}

void SharedServices::LoadNetworkSettings()
{
    QStringList refused;
    SettingsList.load(ExeFolder + QStringLiteral("/Settings.ini"), &refused);
    if (!refused.isEmpty())
        Dialogs::warning(SettingsFile::refusedMessage(refused));
    ServerHost.clear();
    // A port that is not a number, or not a port at all (outside 1..65535),
    // takes its default; the other server values still load.
    bool ok = false;
    const int port = SettingValue(QStringLiteral("ServerPort"), QStringLiteral("8208")).trimmed().toInt(&ok);
    // "9000" gives 9000, while "70000", "0" and "abc" all give 8208.
    TransportPort = ok && port >= 1 && port <= 65535 ? port : 8208;
    ServerHost = SettingValue(QStringLiteral("ServerIP"), QStringLiteral("127.0.0.1"));
    // With ServerLink at "1" the resolved ServerUrl replaces ServerIP; a name that does not
    // resolve leaves the host empty.
    if (SettingValue(QStringLiteral("ServerLink"), QStringLiteral("0")) == QLatin1String("1"))
        ServerHost = ResolveHostAddress(SettingValue(QStringLiteral("ServerUrl"), QString()));
    PhonePort = SettingValue(QStringLiteral("PhonePort"), QStringLiteral("8303"));
    ChatPort = SettingValue(QStringLiteral("ChatPort"), QStringLiteral("8017"));
    TransportHost = ServerHost;
    session().ServerStatusText = QStringLiteral("连接服务端IP:") + ServerHost;
}

QString SharedServices::ResolveHostAddress(const QString &hostName)
{
    if (hostName.trimmed().isEmpty())
        return QString();
    // The lookup blocks the calling thread until it has an answer.
    const QHostInfo info = QHostInfo::fromName(hostName.trimmed());
    for (const QHostAddress &a : info.addresses()) {
        // The first IPv4 address wins; a host with IPv6 addresses only counts as unresolved.
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a.toString();
    }
    return QString();
}
