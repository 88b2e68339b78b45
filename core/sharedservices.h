#pragma once
#include <sqlcondition.h>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTime>
#include <QVariantMap>
#include <optional>
#include <QString>
#include <settingsfile.h>

class QComboBox;
class QLabel;
class QPainter;
class QTreeWidget;
class QWidget;

// The first of the two long-lived service objects: the program (data)
// folder, the settings file "Settings.ini" and the server values read from
// it. Later services of this object are added beside these.
class SharedServices : public QObject
{
    Q_OBJECT
public:
    explicit SharedServices(QObject *parent = nullptr);
    ~SharedServices() override;

    QString ServerHost;
    QString PhonePort;
    QString ChatPort;
    QString LoginName;
    // The application-server transport: configured only, never called.
    int TransportPort = 8208;
    QString TransportHost;

    SettingsFile SettingsList;

    void LoadNetworkSettings();
    // Address of a host name, empty when it does not resolve.
    static QString ResolveHostAddress(const QString &hostName);

    // 0 shows the database tool, 1 arms today's automatic backup, 2 runs it
    // when its time has come.
    void AutoBackupStep(int Step);
    int AutoBackupState = 0;
    QTime AutoBackupTime;
};

extern SharedServices *dmNormal;
